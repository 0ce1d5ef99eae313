#pragma once

#include "EmulatorSterownika.h"

#include <QByteArray>

namespace obrazyfirmware {

inline constexpr int Naglowek = 32;
inline constexpr int Cialo = 57344;

struct Obraz
{
    const char* nazwa;
    int seria;
    int wersja;
    int rok, miesiac, dzien;
};

/// A firmware image for the emulator's controller (bytes 17 to 20 = 0, 2, 4, series); a whole
/// program carries its version and build date at its end, as the header names them.
inline QByteArray obraz(const Obraz& o, int cialo = Cialo)
{
    QByteArray b(Naglowek, '\0');
    b[18] = 2;
    b[19] = 4;
    b[20] = static_cast<char>(o.seria);
    b[21] = static_cast<char>(o.wersja);
    b[22] = static_cast<char>(o.rok);
    b[23] = static_cast<char>(o.miesiac);
    b[24] = static_cast<char>(o.dzien);
    b[25] = 8;
    for (int i = 0; i < cialo; ++i)
        b.append(static_cast<char>((i * 7 + i / 256) & 0xFF));
    if (cialo >= Cialo) {
        constexpr int Rekord = Naglowek + EmulatorSterownika::RekordWersji;
        for (int i = 0; i < 7; ++i)
            b[Rekord + i] = b[21 + i];
    }
    return b;
}

}  // namespace obrazyfirmware
