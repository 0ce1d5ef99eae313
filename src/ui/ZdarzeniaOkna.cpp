/*
 * Holds the main window's decision rules as static functions that use no widgets. A setting change
 * becomes a list of commands, with the gas-level preset table supplying the thresholds. The
 * injector check boxes are recomputed and packed into a bit mask. Page switches and keys are
 * mapped to effect records and key targets. Colours use the 0x00BBGGRR layout. No state is shared
 * between the functions.
 */
#include "ZdarzeniaOkna.h"
#include "KomendySilnika.h"

#include <algorithm>
#include <cmath>

namespace {

struct PresetWpg
{
    // The setting value that selects this preset.
    int wartosc;
    std::array<int, 4> progi;  // thresholds for commands 120, 119, 118, 117
};

// The gas-level indicator presets: sensor kinds with rising or falling resistance.
constexpr PresetWpg kPresetyWpg[] = {
    {0, {40, 25, 15, 5}},     {1, {5, 15, 25, 40}},     {2, {125, 95, 65, 35}}, {3, {35, 65, 95, 125}},
    {4, {200, 150, 100, 50}}, {5, {50, 100, 150, 200}}, {6, {25, 40, 80, 120}},
};

}  // namespace

std::optional<std::array<int, 4>> ZdarzeniaOkna::ProgiWpg(int wartosc)
{
    for (const auto& p : kPresetyWpg)
        if (p.wartosc == wartosc)
            return p.progi;
    return std::nullopt;
}

std::vector<ZdarzeniaOkna::Komenda> ZdarzeniaOkna::KomendyNastawy(int adres, int wartosc)
{
    std::vector<Komenda> komendy;
    // The algorithm setting produces no commands at all, not even the change itself.
    if (adres == AdresNastawy::Algorytm)
        return komendy;
    if (adres == AdresNastawy::CzujnikPoziomuGazu) {
        // Value 2 sends {120,125,0}, {119,95,0}, {118,65,0} and {117,35,0} before {ZmianaNastawy,
        // adres, 2}. A value without a preset sends only the change.
        if (const auto progi = ProgiWpg(wartosc))
            for (std::size_t i = 0; i < progi->size(); ++i)
                komendy.push_back({KomendyProgowWpg[i], (*progi)[i], 0});
    }
    komendy.push_back({KomendaSilnika::ZmianaNastawy, adres, wartosc});
    return komendy;
}

std::optional<bool> ZdarzeniaOkna::WidocznoscObd(int wartosc)
{
    // 0 and 2 hide the box, 1 shows it, and any other value leaves it as it is.
    switch (wartosc) {
    case 0:
    case 2:
        return false;
    case 1:
        return true;
    default:
        return std::nullopt;
    }
}

std::vector<bool> ZdarzeniaOkna::PrzelaczWtryskiwacze(std::vector<bool> stany, int m, int wiersz, bool stan)
{
    for (std::size_t i = 0; i < stany.size(); ++i) {
        const int numer = static_cast<int>(i) + 1;
        // With 4 rows, m = 1 and wiersz = 3, rows 1 and 3 are set. With m = 0 only row 3 is set. A
        // wiersz beyond the rows changes nothing unless m is 1 or 2.
        const bool objety = m == 2 || (m == 1 && numer % 2 == wiersz % 2) || numer == wiersz;
        if (objety)
            stany[i] = stan;
    }
    return stany;
}

int ZdarzeniaOkna::MaskaWtryskiwaczy(const std::vector<bool>& stany)
{
    int maska = 0;
    // At most 31 rows count, so the highest shift is 1 << 30. {on, off, on} gives 5.
    for (std::size_t i = 0; i < stany.size() && i < 31; ++i)
        if (stany[i])
            maska |= 1 << i;
    return maska;
}

ZdarzeniaOkna::SkutkiStrony ZdarzeniaOkna::SkutkiZmianyStrony(Strona aktywna)
{
    SkutkiStrony s;
    s.czytajBledy = aktywna == Strona::Bledy;
    // Serwis leaves trybDanych empty, so that page neither switches the data on nor off.
    if (aktywna == Strona::Mapy || aktywna == Strona::Kalibracja || aktywna == Strona::Nastawy)
        s.trybDanych = KomendaSilnika::DaneKalibracjiWlacz;
    else if (aktywna != Strona::Serwis)
        s.trybDanych = KomendaSilnika::DaneKalibracjiWylacz;
    s.rozmieszczenieAutomatyczne = aktywna == Strona::Kalibracja;
    s.ukladOscyloskopu = aktywna == Strona::Oscyloskop;
    s.szerokieWyswietlacze = aktywna == Strona::Oscyloskop;
    s.rozmiarNastawy11 = aktywna == Strona::ParametryAuta;
    return s;
}

std::vector<ZdarzeniaOkna::CelKlawisza>
ZdarzeniaOkna::CeleKlawisza(Strona aktywna, int klawisz, Qt::KeyboardModifiers modyfikatory, bool suwakWidoczny)
{
    std::vector<CelKlawisza> cele;
    // The page target comes first, then a Ctrl shortcut, then the slider.
    if (aktywna == Strona::Mapy)
        cele.push_back(CelKlawisza::Wykres);
    if (aktywna == Strona::Oscyloskop)
        cele.push_back(CelKlawisza::Oscyloskop);
    // Ctrl together with Alt does not count as a shortcut.
    const bool ctrl = modyfikatory.testFlag(Qt::ControlModifier) && !modyfikatory.testFlag(Qt::AltModifier);
    if (ctrl && klawisz == Qt::Key_O)
        cele.push_back(aktywna == Strona::Oscyloskop ? CelKlawisza::OtworzOscyloskop : CelKlawisza::OtworzUstawienia);
    if (ctrl && klawisz == Qt::Key_S)
        cele.push_back(aktywna == Strona::Oscyloskop ? CelKlawisza::ZapiszOscyloskop : CelKlawisza::ZapiszUstawienia);
    if (suwakWidoczny)
        cele.push_back(CelKlawisza::Suwak);
    return cele;
}

unsigned ZdarzeniaOkna::SkalujKolor(unsigned kolor, double wspolczynnik)
{
    unsigned wynik = 0;
    for (int przesuniecie : {0, 8, 16}) {
        // 0x00804020 scaled by 0.94 gives 32 → 30, 64 → 60 and 128 → 120, so the result is
        // 0x783C1E. The high byte is dropped. Factors above 1 stop each part at 255.
        const double skladowa = static_cast<double>((kolor >> przesuniecie) & 0xFFu) * wspolczynnik;
        const double ucieta = std::clamp(std::trunc(skladowa), 0.0, 255.0);
        wynik |= static_cast<unsigned>(ucieta) << przesuniecie;
    }
    return wynik;
}

unsigned ZdarzeniaOkna::KolorTlaZakladki(bool zakladkaBledow, bool flagaBledu, unsigned kolorTla)
{
    return zakladkaBledow && flagaBledu ? KolorBledowZakladki : kolorTla;
}
