#include "DekoderRamkiBiezacej.h"

#include <algorithm>

namespace {

enum class Odczyt {
    Skalowany,      // raw × scale, the display's mode untouched
    SkalowanyNormalny,  // raw × scale, the display in normal mode
    Minus128,       // word − 128 unscaled, the display in normal mode
};

enum class WNapieciu {
    JakNormalnie,
    NapiecieZTrybem,   // word × 0.005, the display in voltage mode
    NapiecieBezTrybu,  // word × 0.005, the display's mode untouched
};

struct OpisParametru
{
    int id;
    bool wzgledemB;  // offset counted from B, else from the frame's start
    int przesuniecie;
    int rozmiar;     // 1 byte, 2 word
    Odczyt odczyt;
    WNapieciu napiecie;
};

constexpr OpisParametru kParametry[] = {
    {1, false, DekoderRamkiBiezacej::Parametr1, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
    {2, false, DekoderRamkiBiezacej::Parametr2, 1, Odczyt::Skalowany, WNapieciu::JakNormalnie},
    {3, true, 1, 2, Odczyt::SkalowanyNormalny, WNapieciu::NapiecieZTrybem},
    {4, true, 3, 2, Odczyt::SkalowanyNormalny, WNapieciu::NapiecieZTrybem},
    {7, true, 5, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
    {8, true, 7, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
    {9, true, 9, 1, Odczyt::Skalowany, WNapieciu::NapiecieBezTrybu},
    {5, true, 11, 2, Odczyt::Minus128, WNapieciu::NapiecieZTrybem},
    {6, true, 13, 2, Odczyt::Minus128, WNapieciu::NapiecieZTrybem},
    {11, true, 15, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
    {12, true, 17, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
    {19, true, 19, 2, Odczyt::Minus128, WNapieciu::NapiecieZTrybem},
    {14, true, 21, 2, Odczyt::Minus128, WNapieciu::NapiecieZTrybem},
    {16, true, 25, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
    {17, true, 27, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
    {18, true, 29, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
};

constexpr int ParametrZObrotami8 = 8;
constexpr int PierwszyModelZParametrem8 = 5;
constexpr int PrzesunieciePoziomuPaliwa = 10;  // from B
constexpr int RodzajMapyBenzyny = 2;
constexpr int RodzajMapyGazu = 3;
constexpr int PoczatekMapyBenzyny = 0;
constexpr int PoczatekMapyGazu = 1024;

}  // namespace

DekoderRamkiBiezacej::DekoderRamkiBiezacej(std::span<const std::uint8_t> ramka) : m_ramka(ramka)
{
    // The chain of blocks after byte 7, each behind its own length byte.
    m_b = PoczatekBloku1 + bajt(DlugoscBloku1);
    m_m = bajt(m_b);
    m_n3 = m_b + m_m + 1;
    m_n = bajt(m_n3);
    const int p4 = m_n3 + m_n + 1;
    m_q5 = p4 + bajt(p4) + 1;
    m_q = bajt(m_q5);
    m_r0 = m_q5 + m_q + 1;
    m_r = bajt(m_r0);
}

int DekoderRamkiBiezacej::bajt(int i) const
{
    return i >= 0 && static_cast<std::size_t>(i) < m_ramka.size() ? m_ramka[static_cast<std::size_t>(i)] : 0;
}

int DekoderRamkiBiezacej::slowo(int i) const
{
    return bajt(i) | (bajt(i + 1) << 8);
}

bool DekoderRamkiBiezacej::blokWRamce(int poczatek, int dlugosc) const
{
    return poczatek >= 0 && dlugosc >= 0 && static_cast<std::size_t>(poczatek) + static_cast<std::size_t>(dlugosc) <= m_ramka.size();
}

DekoderRamkiBiezacej::Wartosc DekoderRamkiBiezacej::Parametr(int id, double skala, int indeksModelu) const
{
    const auto it = std::find_if(std::begin(kParametry), std::end(kParametry),
                                 [id](const OpisParametru& p) { return p.id == id; });
    if (it == std::end(kParametry))
        return {};
    const int gdzie = it->wzgledemB ? m_b + it->przesuniecie : it->przesuniecie;
    Wartosc w;
    w.jest = true;
    if (WidokNapiec() && it->napiecie != WNapieciu::JakNormalnie) {
        w.wartosc = slowo(gdzie) * JednostkaNapiecia;
        w.ustawTryb = it->napiecie == WNapieciu::NapiecieZTrybem;
        w.napiecie = w.ustawTryb;
        return w;
    }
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
    if (id == ParametrZObrotami8 && indeksModelu < PierwszyModelZParametrem8)
        w.wartosc = 0.0;
    return w;
}

std::optional<int> DekoderRamkiBiezacej::PoziomPaliwa() const
{
    if (WidokNapiec())
        return std::nullopt;
    return bajt(m_b + PrzesunieciePoziomuPaliwa);
}

std::vector<DekoderRamkiBiezacej::ParaWtrysku> DekoderRamkiBiezacej::Wtryski(int wierszy) const
{
    std::vector<ParaWtrysku> pary(static_cast<std::size_t>(std::max(0, wierszy)));
    const int poczatek = m_n3 + 1;
    // Only pairs inside block 3 and inside the frame are read; a short block leaves the
    // remaining rows at zero instead of reading the following blocks as injection times.
    const int wBloku = blokWRamce(poczatek, m_n) ? m_n / 4 : std::max(0, static_cast<int>(m_ramka.size()) - poczatek) / 4;
    for (int k = 0; k < wierszy && k < std::min(wBloku, m_n / 4); ++k) {
        const int o = poczatek + 4 * k;
        pary[static_cast<std::size_t>(k)] = {slowo(o) * JednostkaCzasuWtrysku, slowo(o + 2) * JednostkaPrawejWartosci};
    }
    return pary;
}

std::optional<DekoderRamkiBiezacej::WierszMapy> DekoderRamkiBiezacej::Mapa() const
{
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
    return Autokalibracja{wBloku(1), wBloku(5), wBloku(12)};
}

int DekoderRamkiBiezacej::ZapiszWierszMapy(std::span<std::uint8_t> obraz, const WierszMapy& wiersz)
{
    int poczatek = 0;
    if (wiersz.rodzaj == RodzajMapyBenzyny)
        poczatek = PoczatekMapyBenzyny;
    else if (wiersz.rodzaj == RodzajMapyGazu)
        poczatek = PoczatekMapyGazu;
    else
        return 0;
    if (wiersz.indeks < 0 || wiersz.indeks >= KolumnMapy)
        return 0;
    const int ile = std::min<int>(static_cast<int>(wiersz.komorki.size()), KomorekKolumnyMapy);
    const std::size_t kolumna = static_cast<std::size_t>(poczatek + wiersz.indeks * KomorekKolumnyMapy);
    if (kolumna + static_cast<std::size_t>(ile) > obraz.size())
        return 0;
    std::copy_n(wiersz.komorki.begin(), ile, obraz.begin() + static_cast<std::ptrdiff_t>(kolumna));
    return ile;
}

int DekoderRamkiBiezacej::TypWtrysku(int maskaFaz, int cylindrow, double obroty)
{
    if (!(obroty > 300.0 && obroty < 1500.0))
        return 0;
    int liczba = 0;
    for (int i = 0; i < cylindrow && i < 32; ++i)
        if ((maskaFaz & (1 << i)) == 0)
            ++liczba;
    if (liczba == 1)
        return 42;
    if (liczba == cylindrow / 2)
        return 43;
    if (liczba == cylindrow)
        return 44;
    return 0;
}
