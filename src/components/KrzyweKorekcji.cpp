/*
 * Three 8-point correction curves share one KrzywaPunktow whose base is switched between 128, 144
 * and 160, and each method works on the curve of the current base. Edits end in PrzeliczKorekte,
 * which sorts the free points, reports the changed settings, rebuilds the 256-entry working table
 * through UstawKorekcje and reports it under the checked curve's code; Zeruj and ZmienY go through
 * it. WUzyciu instead reads the settings of any base directly, without switching.
 */
#include "KrzyweKorekcji.h"

#include "ArytmetykaWykresu.h"

using ArytmetykaWykresu::Ogranicz;

namespace {

constexpr int Ostatni = KrzyweKorekcji::LiczbaPunktow - 1;
constexpr int WpisyTablicy = 256;

}  // namespace

// BazaKrzywej and TypKrzywej are inverses of each other over the three curves.
int KrzyweKorekcji::BazaKrzywej(int typ)
{
    switch (typ) {
    case 0:
        return BazaCisnienia;
    case 1:
        return BazaTemperaturyReduktora;
    case 2:
        return BazaTemperaturyGazu;
    default:
        return 0;
    }
}

int KrzyweKorekcji::TypKrzywej(int baza)
{
    switch (baza) {
    case BazaCisnienia:
        return 0;
    case BazaTemperaturyReduktora:
        return 1;
    case BazaTemperaturyGazu:
        return 2;
    default:
        return -1;
    }
}

void KrzyweKorekcji::WybierzKrzywa(int typ)
{
    const int baza = BazaKrzywej(typ);
    if (baza == 0)
        return;
    // Code 144 + type goes out before the base switches.
    obraz_.Powiadom(ZdarzenieWykresu::WybranaKrzywa, KodPierwszejKrzywej + typ, 0);
    wybrany_ = -1;
    baza_ = baza;
}

void KrzyweKorekcji::PrzeliczKorekte(int pierwszy, int liczba, int kodZaznaczonej)
{
    // Base 0 means no curve is selected.
    if (baza_ < BazaCisnienia)
        return;
    // A point that changed places changes the whole block.
    if (sortujWolne()) {
        pierwszy = 0;
        liczba = LiczbaPunktow;
    }
    // For example base 144 with point 3 alone reports settings 150 and 151.
    obraz_.Powiadom(ZdarzenieWykresu::Nastawy, baza_ + 2 * pierwszy, 2 * liczba);
    przeliczTablice();
    if (kodZaznaczonej != 0)
        obraz_.Powiadom(ZdarzenieWykresu::TablicaKorekcji, kodZaznaczonej, 0);
}

void KrzyweKorekcji::przeliczTablice()
{
    ArytmetykaWykresu::WypelnijOdcinkami(
        Ostatni, [this](int i) { return PunktKrzywej(i); }, std::nullopt,
        [this](int m, int v) { obraz_.UstawKorekcje(m, v); });
    // Before the first point and after the last the table holds their values.
    const Punkt p0 = PunktKrzywej(0);
    // For example a first point at x 98 fills entries 0..97 with its y.
    for (int m = 0; m < p0.x; ++m)
        obraz_.UstawKorekcje(m, p0.y);
    const Punkt p7 = PunktKrzywej(Ostatni);
    // From the last point's x to 255 the table holds its y; a last x of 255 needs nothing more.
    if (p7.x != WpisyTablicy - 1)
        for (int m = p7.x; m < WpisyTablicy; ++m)
            obraz_.UstawKorekcje(m, p7.y);
}

void KrzyweKorekcji::Zeruj(int baza, int kodZaznaczonej)
{
    if (TypKrzywej(baza) < 0)
        return;
    baza_ = baza;
    // All 16 settings of the curve are cleared before the ends are set.
    for (int s = baza; s < baza + 2 * LiczbaPunktow; ++s)
        obraz_.UstawNastawe(s, 0);
    // The pressure curve spans 0..255 and the temperature curves 98..228, both ends at 128.
    UstawPunkt(0, {MinX(baza), BrakKorekty});
    UstawPunkt(Ostatni, {MaxX(baza), BrakKorekty});
    PrzeliczKorekte(0, LiczbaPunktow, kodZaznaczonej);
}

void KrzyweKorekcji::ZmienY(int krok, int kodZaznaczonej)
{
    if (wybrany_ < 0) {
        przesunWszystkieY(krok, MinY, MaxY);
        PrzeliczKorekte(0, LiczbaPunktow, kodZaznaczonej);
        return;
    }
    const Punkt p = PunktKrzywej(wybrany_);
    // An empty selected point stays empty, since giving it a y would make it a point.
    if (p.y == 0)
        return;
    UstawPunkt(wybrany_, {p.x, Ogranicz(p.y + krok, MinY, MaxY)});
    PrzeliczKorekte(wybrany_, 1, kodZaznaczonej);
}

bool KrzyweKorekcji::WUzyciu(int baza) const
{
    if (TypKrzywej(baza) < 0)
        return false;
    // the pressure curve is switched by its first y, the temperature curves by their first x
    const int wlacznik = baza == BazaCisnienia ? baza + 1 : baza;
    if (obraz_.Nastawa(wlacznik) == 0)
        return false;
    for (int i = 0; i < LiczbaPunktow; ++i) {
        const int y = obraz_.Nastawa(baza + 2 * i + 1);
        // One point off the neutral 128 is enough to count the curve as in use.
        if (y != 0 && y != BrakKorekty)
            return true;
    }
    return false;
}
