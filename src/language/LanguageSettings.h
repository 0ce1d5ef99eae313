#pragma once

#include <QString>
#include <functional>

/// The language module's way into the program settings, where the chosen language is kept
/// (value "0"). The main window wires it to its settings store; an empty function behaves as a
/// settings key that cannot be opened: nothing is read and nothing is written.
struct LanguageSettings
{
    /// The integer value of a name, or the default when the value does not exist.
    std::function<int(const QString& name, int defaultValue)> readInt;
    /// Writes the value when the program's settings key exists; does nothing otherwise.
    std::function<void(const QString& name, int value)> writeInt;
};
