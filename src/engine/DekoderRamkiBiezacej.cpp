/*
 * Decodes one live-data frame, held as a borrowed span. The constructor walks the chain of
 * length-prefixed blocks once and caches each block's length-byte offset and length. Every
 * accessor then reads through bajt and slowo, which give 0 outside the frame. Parametr finds a
 * value's position through the Parametry table. Wtryski, Mapa and Kalibracja read blocks 3, 5 and
 * 6 only where blokWRamce shows they fit, and Obraz gathers all of these into one snapshot. The
 * decoder keeps no copy, so the frame's bytes must outlive it; Obraz copies them into the
 * snapshot.
 */
#include "DekoderRamkiBiezacej.h"

#include <algorithm>

namespace {

using Odczyt = DekoderRamkiBiezacej::Odczyt;
using WNapieciu = DekoderRamkiBiezacej::WNapieciu;

// Parametr forces parameter id 8 to 0 on models whose index is below 5.
constexpr int ParametrZObrotami8 = 8;
constexpr int PierwszyModelZParametrem8 = 5;
// Map kinds taken from block 5's first byte, and where each kind starts in the controller image.
// 32 columns × 32 cells = 1024, so the gas map directly follows the petrol map.
constexpr int RodzajMapyBenzyny = 2;
constexpr int RodzajMapyGazu = 3;
constexpr int PoczatekMapyBenzyny = 0;
constexpr int PoczatekMapyGazu = 1024;

}  // namespace

DekoderRamkiBiezacej::DekoderRamkiBiezacej(std::span<const std::uint8_t> ramka) : m_ramka(ramka)
{
    // The chain of blocks after byte 7, each behind its own length byte.
    m_b = PoczatekBloku1 + bajt(DlugoscBloku1);
    // A length read past the frame's end is 0, so a short frame yields offsets beyond it instead
    // of a failure.
    m_m = bajt(m_b);
    // Example: byte 7 = 10 gives B = 18. If byte 18 is 4, block 2 fills bytes 19..22 and block 3's
    // length byte sits at 18 + 4 + 1 = 23.
    m_n3 = m_b + m_m + 1;
    m_n = bajt(m_n3);
    // Block 4's length is only used to skip the block; WykresMapy reads its first bytes directly.
    const int p4 = m_n3 + m_n + 1;
    m_q5 = p4 + bajt(p4) + 1;
    m_q = bajt(m_q5);
    m_r0 = m_q5 + m_q + 1;
    m_r = bajt(m_r0);
}

int DekoderRamkiBiezacej::bajt(int i) const
{
    // Negative or too-large offsets, such as those derived from a corrupt length chain, read as 0
    // rather than leaving the span.
    return i >= 0 && static_cast<std::size_t>(i) < m_ramka.size() ? m_ramka[static_cast<std::size_t>(i)] : 0;
}

int DekoderRamkiBiezacej::slowo(int i) const
{
    // Low byte first: bytes 0x34, 0x12 give 0x1234 = 4660.
    return bajt(i) | (bajt(i + 1) << 8);
}

bool DekoderRamkiBiezacej::blokWRamce(int poczatek, int dlugosc) const
{
    // The sum is taken in size_t so a large length cannot overflow int. A block that ends exactly
    // at the frame's end counts as inside.
    return poczatek >= 0 && dlugosc >= 0
        && static_cast<std::size_t>(poczatek) + static_cast<std::size_t>(dlugosc) <= m_ramka.size();
}

DekoderRamkiBiezacej::Wartosc DekoderRamkiBiezacej::Parametr(int id, double skala, int indeksModelu) const
{
    // An id missing from Parametry returns a value-initialised Wartosc.
    const OpisParametru* it = Opis(id);
    if (!it)
        return {};
    const int gdzie = it->wzgledemB ? m_b + it->przesuniecie : it->przesuniecie;
    Wartosc w;
    w.jest = true;
    // In voltage view, a parameter with a voltage role is read as a word whatever its rozmiar, in
    // 0.005 V steps; for example, word 1000 gives 5.0.
    if (WidokNapiec() && it->napiecie != WNapieciu::JakNormalnie) {
        w.wartosc = slowo(gdzie) * JednostkaNapiecia;
        w.ustawTryb = it->napiecie == WNapieciu::NapiecieZTrybem;
        w.napiecie = w.ustawTryb;
        return w;
    }
    // Minus128 ignores skala, so a raw 200 gives 72.
    const int surowa = it->rozmiar == 2 ? slowo(gdzie) : bajt(gdzie);
    switch (it->odczyt) {
    case Odczyt::Skalowany:
        w.wartosc = surowa * skala;
        break;
    case Odczyt::SkalowanyNormalny:
        w.wartosc = surowa * skala;
        w.ustawTryb = true;
        break;
    case Odczyt::Minus128:
        w.wartosc = surowa - 128;
        w.ustawTryb = true;
        break;
    }
    // This runs after scaling, so parameter 8 reads 0 below model index 5 whatever the frame
    // holds.
    if (id == ParametrZObrotami8 && indeksModelu < PierwszyModelZParametrem8)
        w.wartosc = 0.0;
    return w;
}

std::optional<int> DekoderRamkiBiezacej::PoziomPaliwa() const
{
    if (WidokNapiec())
        return std::nullopt;
    // The fuel level sits 10 bytes past B.
    return bajt(m_b + PrzesunieciePoziomuPaliwa);
}

std::vector<DekoderRamkiBiezacej::ParaWtrysku> DekoderRamkiBiezacej::Wtryski(int wierszy) const
{
    // A negative row count gives an empty vector.
    std::vector<ParaWtrysku> pary(static_cast<std::size_t>(std::max(0, wierszy)));
    const int poczatek = m_n3 + 1;
    // Only pairs inside block 3 and inside the frame are read; a short block leaves the
    // remaining rows at zero instead of reading the following blocks as injection times.
    const int wBloku = blokWRamce(poczatek, m_n) ? m_n / 4
                                                 : std::max(0, static_cast<int>(m_ramka.size()) - poczatek) / 4;
    // Rows are bounded both by the requested count and by the whole pairs the block holds. Each
    // pair is a word in 0.004 ms steps and a word in 0.1 steps; for example, word 1250 gives 5.0
    // ms.
    for (int k = 0; k < wierszy && k < std::min(wBloku, m_n / 4); ++k) {
        const int o = poczatek + 4 * k;
        pary[static_cast<std::size_t>(k)] = {slowo(o) * JednostkaCzasuWtrysku, slowo(o + 2) * JednostkaPrawejWartosci};
    }
    return pary;
}

std::optional<DekoderRamkiBiezacej::WierszMapy> DekoderRamkiBiezacej::Mapa() const
{
    // Block 5 holds the map kind, then the column index, then m_q − 2 cells. A zero length, or a
    // block running past the frame, means no row.
    if (m_q == 0 || !blokWRamce(m_q5 + 1, m_q))
        return std::nullopt;
    WierszMapy w;
    w.rodzaj = bajt(m_q5 + 1);
    w.indeks = bajt(m_q5 + 2);
    if (m_q > 2)
        w.komorki = m_ramka.subspan(static_cast<std::size_t>(m_q5 + 3), static_cast<std::size_t>(m_q - 2));
    return w;
}

std::optional<DekoderRamkiBiezacej::Autokalibracja> DekoderRamkiBiezacej::Kalibracja() const
{
    if (m_r == 0 || !blokWRamce(m_r0 + 1, m_r))
        return std::nullopt;
    // Bytes the block does not reach read as 0 (a block shorter than 12 bytes).
    const auto wBloku = [this](int i) { return i <= m_r ? bajt(m_r0 + i) : 0; };
    // These are block 6's bytes 1, 5 and 12, counted from its length byte.
    return Autokalibracja{wBloku(1), wBloku(5), wBloku(12)};
}

ObrazRamkiBiezacej::DaneWykresuMapy DekoderRamkiBiezacej::WykresMapy() const
{
    ObrazRamkiBiezacej::DaneWykresuMapy d;
    // A frame cut short would put zeros into the chart's history and cursor.
    if (bajt(TypRamki) != TypRamkiBiezacej || m_ramka.size() < static_cast<std::size_t>(m_b) + 14)
        return d;
    const auto przesuniecie = [this](int id) {
        const OpisParametru* p = Opis(id);
        // Ids 1 to 8, used below, all have entries in Parametry, so Opis returns a description for
        // each.
        return p->wzgledemB ? m_b + p->przesuniecie : p->przesuniecie;
    };
    d.sa = true;
    d.bitPaliwa = (bajt(StatusA) & BitPaliwaWykresu) != 0;
    d.obrotySurowe = slowo(przesuniecie(1));
    d.obciazenie = bajt(przesuniecie(2));
    d.obciazenieSlowo = slowo(przesuniecie(3));
    d.cisnienieGazu = slowo(przesuniecie(4));
    d.sonda1 = slowo(przesuniecie(7));
    d.sonda2 = slowo(przesuniecie(8));
    d.temperaturaReduktora = bajt(przesuniecie(5));
    d.temperaturaGazu = bajt(przesuniecie(6));
    // The last byte of block 1 in the frames the chart was made for.
    d.czasBenzyny = bajt(PoczatekBloku1 + DlugoscBloku1Typu0 - 1);
    // Block 4's length byte is m_n3 + m_n + 1, so its first byte is one further on.
    const int blok4 = m_n3 + m_n + 2;
    d.znacznikBloku4 = bajt(blok4);
    d.rodzajBloku4 = bajt(blok4 + 2);
    return d;
}

ObrazRamkiBiezacej DekoderRamkiBiezacej::Obraz(const Skala& skala, int indeksModelu) const
{
    ObrazRamkiBiezacej o;
    o.tryb = Tryb();
    o.stacyjka = Stacyjka();
    o.flagaPaliwa = FlagaPaliwa();
    o.flaga2 = Flaga2();
    o.obroty = Flaga3();
    o.wyroznienie = Wyroznienie();
    o.bladBiezacy = FlagaBledu();
    o.widokNapiec = WidokNapiec();
    o.typKomunikatu = Typ();
    o.flagiKomunikatu = Flagi();
    for (const OpisParametru& p : Parametry) {
        static_assert(ObrazRamkiBiezacej::ParametrowRamki > 19, "every id of the layout has its place");
        // A parameter gets a value only when the callback is set and returns a scale for its id;
        // otherwise its slot stays default.
        if (const std::optional<double> s = skala ? skala(p.id) : std::nullopt)
            o.parametry[static_cast<std::size_t>(p.id)] = Parametr(p.id, *s, indeksModelu);
    }
    o.poziomPaliwaZRamki = PoziomPaliwa();
    o.poziomPaliwa = o.poziomPaliwaZRamki.value_or(0);
    // Requests as many rows as block 3 holds whole 4-byte pairs; for example, a 10-byte block
    // gives 2.
    o.wtryski = Wtryski(m_n / BajtowParyWtrysku);
    if (const auto w = Mapa())
        o.wierszMapy = ObrazRamkiBiezacej::WierszMapy{w->rodzaj, w->indeks, {w->komorki.begin(), w->komorki.end()}};
    o.kalibracja = Kalibracja();
    o.wykresMapy = WykresMapy();
    o.ramka.assign(m_ramka.begin(), m_ramka.end());
    return o;
}

int DekoderRamkiBiezacej::ZapiszWierszMapy(std::span<std::uint8_t> obraz, const WierszMapy& wiersz)
{
    int poczatek = 0;
    // Only kinds 2 and 3 are written; any other kind writes nothing and returns 0.
    if (wiersz.rodzaj == RodzajMapyBenzyny)
        poczatek = PoczatekMapyBenzyny;
    else if (wiersz.rodzaj == RodzajMapyGazu)
        poczatek = PoczatekMapyGazu;
    else
        return 0;
    if (wiersz.indeks < 0 || wiersz.indeks >= KolumnMapy)
        return 0;
    const int ile = std::min<int>(static_cast<int>(wiersz.komorki.size()), KomorekKolumnyMapy);
    // Example: gas map column 5 starts at 1024 + 5 × 32 = 1184.
    const std::size_t kolumna = static_cast<std::size_t>(poczatek + wiersz.indeks * KomorekKolumnyMapy);
    // An image too small for the whole range writes nothing, not part of the range.
    if (kolumna + static_cast<std::size_t>(ile) > obraz.size())
        return 0;
    std::copy_n(wiersz.komorki.begin(), ile, obraz.begin() + static_cast<std::ptrdiff_t>(kolumna));
    return ile;
}

int DekoderRamkiBiezacej::TypWtrysku(int maskaFaz, int cylindrow, double obroty)
{
    // A speed outside the open range 300–1500, or a NaN speed, gives 0.
    if (!(obroty > 300.0 && obroty < 1500.0))
        return 0;
    int liczba = 0;
    // Counts cleared bits among the first cylindrow mask bits, capped at 32 so the shift stays
    // defined.
    for (int i = 0; i < cylindrow && i < 32; ++i)
        if ((maskaFaz & (1 << i)) == 0)
            ++liczba;
    // The checks run in this order. For example, 4 cylinders with mask 0b1100 have 2 = 4/2 cleared
    // bits, giving 43; with 2 cylinders, one cleared bit gives 42.
    if (liczba == 1)
        return 42;
    if (liczba == cylindrow / 2)
        return 43;
    if (liczba == cylindrow)
        return 44;
    return 0;
}
