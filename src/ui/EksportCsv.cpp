/*
 * Turns a buffer of fixed-size frames into CSV text. Naglowek builds the header from a mode name
 * and parameter names. Wiersz decodes one frame into scaled readings followed by injection pairs.
 * Wiersze cuts the buffer into frames, skipping those whose length byte is zero. Tekst encodes
 * each line to Windows-1250 and ends it with CRLF.
 */
#include "EksportCsv.h"

#include "Windows1250.h"

namespace {

// A read past the frame gives 0 instead of failing, so a short frame yields zeros.
int bajt(std::span<const std::uint8_t> r, std::size_t i)
{
    return i < r.size() ? r[i] : 0;
}

// Low byte first: bytes 0x10, 0x27 give 16 + 256*39 = 10000.
int slowo(std::span<const std::uint8_t> r, std::size_t i)
{
    return bajt(r, i) + 256 * bajt(r, i + 1);
}

// The locale supplies the decimal separator.
QString liczba(double v, const QLocale& jezyk)
{
    // Fifteen significant digits without trailing zeros, as a plain float-to-text gives.
    return jezyk.toString(v, 'g', 15);
}

}  // namespace

QString EksportCsv::Naglowek(const QString& trybPracy, const std::function<QString(int)>& nazwaParametru)
{
    QStringList pola{trybPracy};
    for (int p : ParametryNaglowka)
        pola << nazwaParametru(p);
    return pola.join(Separator);
}

std::optional<QString> EksportCsv::Wiersz(std::span<const std::uint8_t> r, const QLocale& jezyk)
{
    const int m = bajt(r, DlugoscBloku);
    // A zero length byte produces no line for this frame.
    if (m == 0)
        return std::nullopt;
    QStringList pola;
    // StanPaliwa keeps only its low two bits; Obroty word 250 gives 2500; temperatures lose an
    // offset of 128, so word 150 gives 22.
    pola << QString::number(bajt(r, StanPaliwa) & 3) << QString::number(slowo(r, Obroty) * 10)
         << QString::number(bajt(r, Obciazenie)) << liczba(slowo(r, Map) * 0.01, jezyk)
         << liczba(slowo(r, CisnienieGazu) * 0.01, jezyk) << liczba(slowo(r, Sonda1) * 0.005, jezyk)
         << liczba(slowo(r, Sonda2) * 0.005, jezyk) << liczba(bajt(r, PoziomGazu) * 0.02, jezyk)
         << QString::number(slowo(r, TempReduktora) - 128) << QString::number(slowo(r, TempGazu) - 128)
         << liczba(slowo(r, Akumulator) * 0.005, jezyk);

    const std::size_t poczatek = PierwszyWtrysk + static_cast<std::size_t>(m);
    // The pair count byte follows the m bytes after DlugoscBloku and holds four per pair: byte 12
    // means 3 pairs.
    int pary = bajt(r, DlugoscBloku + 1 + static_cast<std::size_t>(m)) / 4;
    // A length byte that points past the frame would export bytes that are not there: only
    // the pairs that lie wholly inside the frame are written.
    while (pary > 0 && poczatek + KrokWtrysku * static_cast<std::size_t>(pary) > r.size())
        --pary;
    for (int k = 0; k < pary; ++k) {
        const std::size_t o = poczatek + KrokWtrysku * static_cast<std::size_t>(k);
        // The first word is scaled by 0.004 and the second by 0.1, each to two decimals: 2500
        // gives 10.00, 123 gives 12.30.
        pola << jezyk.toString(slowo(r, o) * 0.004, 'f', 2) << jezyk.toString(slowo(r, o + 2) * 0.1, 'f', 2);
    }
    return pola.join(Separator);
}

QStringList EksportCsv::Wiersze(const QString& naglowek, std::span<const std::uint8_t> bufor, int rozmiarRamki,
                                int liczbaRamek, const QLocale& jezyk)
{
    QStringList wiersze{naglowek};
    // A non-positive frame size leaves only the header.
    if (rozmiarRamki <= 0)
        return wiersze;
    const std::size_t rozmiar = static_cast<std::size_t>(rozmiarRamki);
    for (int f = 0; f < liczbaRamek; ++f) {
        const std::size_t od = rozmiar * static_cast<std::size_t>(f);
        // Ends at the first frame that does not fit wholly, even when liczbaRamek counts more.
        if (od + rozmiar > bufor.size())
            break;
        if (auto w = Wiersz(bufor.subspan(od, rozmiar), jezyk))
            wiersze << *w;
    }
    return wiersze;
}

QByteArray EksportCsv::Tekst(const QStringList& wiersze)
{
    QByteArray out;
    // Every line, the last included, ends with CRLF.
    for (const QString& w : wiersze)
        out += Windows1250::zakoduj(w) + "\r\n";
    return out;
}
