/*
 * Turns controller state bytes into text and items. Komunikat walks the kKomunikaty rows of a type
 * and appends one KZ text per set flag bit; NazwaBledu maps error codes onto KZ numbers;
 * PoziomPaliwa reads a level from the highest low bit; PozycjeBledow expands the kBledy rows into
 * one item per error, reading its current bit and counter from the frame. The texts come only
 * through the caller's lookup, so nothing is kept between calls.
 */
#include "TekstyStanu.h"

namespace TekstyStanu {

namespace {

// One message row: `bitow` low flag bits are read, and bit n gives KZ text pierwszyKZ + n.
struct WierszKomunikatu
{
    int typ;
    int bitow;
    int pierwszyKZ;
};

// Types whose flag bits each add one KZ text, numbered from the first in bit order.
constexpr WierszKomunikatu kKomunikaty[] = {
    {1, 3, 53}, {10, 6, 1}, {20, 7, 10}, {141, 7, 31}, {151, 7, 31},
};

constexpr int TypWtryskiwaczy = 10;
constexpr int BitSpadkuCisnienia = 5;

// One row per run of items sharing a bit byte: type, first number, bit byte, first bit, count,
// first counter byte.
struct GrupaBledow
{
    int typ;
    int pierwszyNumer;
    int bajtBitow;
    int pierwszyBit;
    int ile;
    int pierwszyLicznik;
};

constexpr GrupaBledow kBledy[] = {
    {2, 1, 9, 0, 1, 16},  {1, 2, 9, 1, 3, 17},   {2, 10, 9, 4, 4, 20},  {1, 5, 10, 0, 4, 24}, {2, 14, 10, 4, 2, 28},
    {1, 9, 11, 0, 4, 32}, {1, 13, 12, 0, 8, 40}, {1, 21, 13, 0, 8, 48}, {2, 2, 14, 0, 8, 56},
};

}  // namespace

QString Komunikat(int typ, int flagi, const TekstKZ& kz, bool* spadekCisnienia)
{
    QString tekst;
    for (const WierszKomunikatu& w : kKomunikaty) {
        if (w.typ != typ)
            continue;
        for (int bit = 0; bit < w.bitow; ++bit) {
            if ((flagi & (1 << bit)) == 0)
                continue;
            // Type 10 bits 4 and 5 join with a plain space, every other text with " / ".
            const bool spacja = typ == TypWtryskiwaczy && (bit == 4 || bit == 5);
            tekst += spacja ? QStringLiteral(" ") : QStringLiteral(" / ");
            tekst += kz(w.pierwszyKZ + bit);
            if (typ == TypWtryskiwaczy && bit == BitSpadkuCisnienia && spadekCisnienia)
                *spadekCisnienia = true;
        }
    }
    // Only a leading " / " loses its first two characters, so " / A / B" becomes " A / B" with one
    // space left. A text that opens with a lone space keeps it. The size check keeps at(1) in
    // range.
    if (tekst.size() > 2 && tekst.at(1) == QLatin1Char('/'))
        tekst.remove(0, 2);
    return tekst;
}

QString NazwaBledu(int kod, const TekstKZ& kz)
{
    // Code 3 gives kz(23), code 11 gives kz(40), and code 0 or 24 gives its own number.
    if (kod >= 1 && kod <= 10)
        return kz(20 + kod);
    if (kod >= 11 && kod <= 23)
        return kz(29 + kod);
    return QString::number(kod);
}

int PoziomPaliwa(int bajt)
{
    // Bits above 4 are ignored: 0b10110 gives 5, 0b00110 gives 3, 0xE0 gives 0.
    for (int bit = 4; bit >= 0; --bit)
        if (bajt & (1 << bit))
            return bit + 1;
    return 0;
}

std::vector<PozycjaBledu> PozycjeBledow(std::span<const std::uint8_t> ramka)
{
    // Reads past the frame's end give 0, so a short frame still yields every item.
    const auto b = [&ramka](int i) {
        return static_cast<std::size_t>(i) < ramka.size() ? ramka[static_cast<std::size_t>(i)] : 0;
    };
    std::vector<PozycjaBledu> pozycje;
    // Row {2, 10, 9, 4, 4, 20} gives type-2 items 10 to 13. Their current flags are bits 4 to 7 of
    // byte 9, and their counters are bytes 20 to 23.
    for (const GrupaBledow& g : kBledy)
        for (int k = 0; k < g.ile; ++k)
            pozycje.push_back({g.typ, g.pierwszyNumer + k, (b(g.bajtBitow) & (1 << (g.pierwszyBit + k))) != 0,
                               b(g.pierwszyLicznik + k)});
    return pozycje;
}

}  // namespace TekstyStanu
