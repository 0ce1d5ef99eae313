#pragma once

#include <QString>

/// The simulator's key of the current user ("Software\Symulator"; on Linux an INI file in the
/// user's config folder): while it exists, the map chart hands a simulator the fuel state and
/// the flat multiplier through it.
class UstawieniaSymulatora
{
public:
    /// Whether the key exists; asking does not create it.
    static bool Istnieje();
    /// Creates the key when missing and writes "Paliwo" and "Mnoznik"; a failed write ends the
    /// writing, and nothing is reported.
    static void Zapisz(int paliwo, int mnoznik);
    /// An INI file in place of the key (tests); empty brings back the user's key.
    static void UstawPlik(const QString& plik);
};
