#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

/// The oscilloscope's recorded frames as a CSV table: a header of parameter names and one
/// line per frame, fields separated by ";" without quoting.
class EksportCsv
{
public:
    /// Live parameters named in the header, in column order (after the working-mode column).
    static constexpr std::array<int, 26> ParametryNaglowka = {1,  2,  3,  4,  7,  8,  9,  5,  6,  11, 20, 28, 21,
                                                              29, 22, 30, 23, 31, 24, 32, 25, 33, 26, 34, 27, 35};
    static inline const QString Separator = QStringLiteral(";");

    /// The header line: the working-mode caption, then the long name of each header parameter.
    static QString Naglowek(const QString& trybPracy, const std::function<QString(int)>& nazwaParametru);
    /// One frame's line; nothing for a frame without an injector block (byte 18 is 0).
    /// Numbers with a fraction use the locale's decimal separator.
    static std::optional<QString> Wiersz(std::span<const std::uint8_t> ramka, const QLocale& jezyk);
    /// The header followed by the lines of the first liczbaRamek frames of the buffer.
    static QStringList Wiersze(const QString& naglowek, std::span<const std::uint8_t> bufor, int rozmiarRamki,
                               int liczbaRamek, const QLocale& jezyk);
    /// The lines joined with CR LF after each, as 8-bit text.
    static QByteArray Tekst(const QStringList& wiersze);

private:
    // Fixed frame offsets of the exported values.
    static constexpr std::size_t StanPaliwa = 8;
    static constexpr std::size_t Obroty = 12;
    static constexpr std::size_t Obciazenie = 14;
    static constexpr std::size_t DlugoscBloku = 18;  // M: bytes before the injector block's length
    static constexpr std::size_t Map = 19;
    static constexpr std::size_t CisnienieGazu = 21;
    static constexpr std::size_t Sonda1 = 23;
    static constexpr std::size_t Sonda2 = 25;
    static constexpr std::size_t PoziomGazu = 27;
    static constexpr std::size_t TempReduktora = 29;
    static constexpr std::size_t TempGazu = 31;
    static constexpr std::size_t Akumulator = 33;
    static constexpr std::size_t PierwszyWtrysk = 20;  // + M: first petrol time, gas time 2 bytes later
    static constexpr std::size_t KrokWtrysku = 4;
};
