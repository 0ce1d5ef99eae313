/*
 * Holds the map chart's state apart from any window, over a shared controller image (obraz_) that
 * the filter, multiplier and correction-curve cores all read. Button presses and view changes
 * update the 28 button records and turn into notifications sent through obraz_ or calls on those
 * cores. Each live-data frame passes through OdbiorRamki, which fills the probe history rings and
 * the cursor and tells the caller whether to compose, prepare maps or redraw only the history. The
 * rotation moves one unit per KrokObrotu tick toward targets set by UstawCelObrotu.
 */
#include "MapaModel.h"

#include "AdresyNastaw.h"
#include "DekoderRamkiBiezacej.h"

#include "ArytmetykaWykresu.h"

#include <algorithm>

using ArytmetykaWykresu::Obetnij;
using ArytmetykaWykresu::Ogranicz;
using ArytmetykaWykresu::Rzecz;

namespace {

// Packs the channels with red in the low byte, green in the next and blue in the third, so Rgb(0,
// 166, 0) is 166 << 8 = 42496; Odcien unpacks in the same order.
constexpr int Rgb(int r, int g, int b)
{
    return r | (g << 8) | (b << 16);
}

constexpr int Benzyna = Rgb(255, 0, 0);
constexpr int Gaz = Rgb(0, 0, 255);
constexpr int Roznica = Rgb(0, 166, 0);

// One row of the button table: tekst indexes teksty_ (button 0 has 9, "Kalibracja"), and only rows
// with poziom 0 react to NacisnijPrzycisk.
struct OpisPrzycisku
{
    int tekst, grupa, poziom, kolor;
    bool zaznaczony;
};

// The 28 buttons in list order; -1 in the colour stands for the petrol colour, -2 for the gas colour.
constexpr OpisPrzycisku OpisyPrzyciskow[MapaModel::LiczbaPrzyciskow] = {
    {9, 1, 0, 0, false},
    {10, 1, 0, 0, false},
    {11, 1, 0, 0, false},
    {12, 0, 0, 0, false},
    {13, 3, 0, 0, true},
    {14, 3, 0, 0, false},
    {15, 0, 0, 0, false},
    {16, 4, 0, -1, true},
    {17, 4, 0, -2, true},
    {18, 4, 7, Rgb(254, 145, 24), false},
    {5, 4, 0, Rgb(128, 0, 128), true},
    {19, 4, 7, Rgb(128, 0, 0), false},
    {20, 4, 7, Rgb(0, 128, 128), false},
    {21, 4, 7, Rgb(255, 0, 255), false},
    {23, 3, 0, 0, false},
    {24, 4, 7, Rgb(0, 255, 0), false},
    {25, 4, 0, Rgb(0, 255, 0), true},
    {26, 4, 0, Rgb(0, 255, 0), false},
    {27, 4, 0, Rgb(0, 255, 0), false},
    {28, 4, 7, Rgb(0, 255, 0), false},
    {29, 4, 7, Rgb(0, 255, 0), false},
    {34, 0, 0, 0, false},
    {35, 3, 0, 0, false},
    {36, 3, 0, 0, false},
    {30, 0, 0, 0, false},
    {31, 5, 0, -1, false},
    {32, 5, 0, -2, false},
    {33, 5, 0, Rgb(255, 0, 0), false},
};

// Only these 37 entries fill teksty_ from index 0; the remaining slots up to LiczbaTekstow stay
// empty strings until UstawTeksty.
const char* const DomyslneTeksty[] = {
    "Obroty[obr/min]",
    "Obciążenie[%]",
    "Czas[ms]",
    "Ciśnienie[Bar]",
    "Moc[%]",
    "Mnożnik",
    "Mieszanka bogata",
    "Mieszanka uboga",
    "Skład mieszanki",
    "Kalibracja",
    "Ustaw",
    "Adaptacja",
    "ALGORYTM",
    "Standard",
    "ORVO",
    "WYKRESY",
    "Benzyna",
    "Gaz",
    "Wzorcowa",
    "Cis. gazu bw",
    "Cis. gazu",
    "Tg / Tb",
    "KOREKTY",
    "od obrotów",
    "Emu. ciś. listwy",
    "od tem. red.",
    "od tem. gazu",
    "od ciś. gazu",
    "Kor. 4",
    "Kor. 5",
    "KASUJ",
    "Mapę benzyny",
    "Mapę gazu",
    "Korektę",
    "WIDOK",
    "Tabela",
    "Sonda",
};

constexpr int ZnacznikOdswiezenia = DekoderRamkiBiezacej::ZnacznikNowychWierszyMapy;
constexpr int KomorkaNeutralna = 100;  // RPM-by-load factor without a correction

}  // namespace

MapaModel::MapaModel()
{
    for (int i = 0; i < LiczbaPrzyciskow; ++i) {
        const auto& o = OpisyPrzyciskow[i];
        auto& p = przyciski_[static_cast<std::size_t>(i)];
        p.tekst = o.tekst;
        p.grupa = o.grupa;
        p.poziom = o.poziom;
        p.zaznaczony = o.zaznaczony;
        // Zero and the negative placeholders all become 0 here; the placeholder rows (7, 8, 25,
        // 26) get their colours from the UstawKolor calls below.
        p.kolor = o.kolor > 0 ? o.kolor : 0;
    }
    int i = 0;
    for (const char* t : DomyslneTeksty)
        teksty_[static_cast<std::size_t>(i++)] = QString::fromUtf8(t);
    UstawKolorBenzyny(Benzyna);
    UstawKolorGazu(Gaz);
    UstawKolorRoznicy(Roznica);
    // The colour setters mark the model dirty, so the flag is cleared again to leave a new model
    // clean.
    brudny_ = false;
}

void MapaModel::UstawOdbiorce(OnZdarzenieWykresu odbiorca, void* daneUzytkownika, void* wykres)
{
    obraz_.UstawOdbiorce(std::move(odbiorca), daneUzytkownika, wykres);
}

bool MapaModel::Zaznaczony(int i) const
{
    return i >= 0 && i < LiczbaPrzyciskow && przyciski_[static_cast<std::size_t>(i)].zaznaczony;
}

void MapaModel::UstawTrybKursora(int tryb)
{
    trybKursora_ = std::clamp(tryb, 0, 2);
    brudny_ = true;
}

void MapaModel::UstawWidok(int widok)
{
    widok_ = widok;
    if (widok == Wykres3D)
        obrotWlaczony_ = true;
    if (widok != Korekty)
        return;
    // Each curve button becomes available (stan 1) or not (stan 2) from the algorithm, controller
    // level and capability bits; an unavailable button is also unchecked, so the chain below only
    // sees buttons that can be used.
    const int s63 = obraz_.Nastawa(AdresNastawy::Algorytm);
    const int s117 = obraz_.Nastawa(AdresNastawy::PoziomSterownika);
    const int s119 = obraz_.Nastawa(AdresNastawy::MozliwosciSterownika);
    const auto dostepny = [this](int i, bool tak) {
        auto& p = przyciski_[static_cast<std::size_t>(i)];
        p.stan = tak ? 1 : 2;
        if (!tak)
            p.zaznaczony = false;
    };
    dostepny(PrzOdObrotow, s63 == 0 || s117 >= 13);
    dostepny(15, (s119 & 0x1) != 0);
    dostepny(PrzTemperaturaReduktora, (s119 & 0x2) != 0);
    dostepny(PrzTemperaturaGazu, (s119 & 0x4) != 0);
    dostepny(PrzCisnienieGazu, (s119 & 0x8) != 0 && s117 > 12);
    // The first checked curve button picks the curve; with none checked, the RPM button is checked
    // only when it is available.
    if (Zaznaczony(PrzTemperaturaReduktora))
        korekcje_.WybierzKrzywa(1);
    else if (Zaznaczony(PrzTemperaturaGazu))
        korekcje_.WybierzKrzywa(2);
    else if (Zaznaczony(PrzCisnienieGazu))
        korekcje_.WybierzKrzywa(0);
    else
        przyciski_[PrzOdObrotow].zaznaczony = przyciski_[PrzOdObrotow].stan == 1;
}

bool MapaModel::Kliknij(int x, int y)
{
    bool trafiony = false;
    for (int i = 0; i < LiczbaPrzyciskow; ++i) {
        const auto& p = przyciski_[static_cast<std::size_t>(i)];
        // Bounds are strict, so a click on a border misses; overlapping buttons are all pressed,
        // in list order.
        if (p.pokazany && p.left < x && x < p.right && p.top < y && y < p.bottom) {
            NacisnijPrzycisk(i);
            trafiony = true;
        }
    }
    return trafiony;
}

void MapaModel::NacisnijPrzycisk(int i)
{
    // Rows with poziom 7 are display-only and ignore presses.
    if (i < 0 || i >= LiczbaPrzyciskow || przyciski_[static_cast<std::size_t>(i)].poziom != 0)
        return;
    auto& p = przyciski_[static_cast<std::size_t>(i)];
    p.zaznaczony = !p.zaznaczony;
    if (i == PrzStandard || i == PrzOrvo)
        przyciski_[i == PrzStandard ? PrzOrvo : PrzStandard].zaznaczony = false;
    // Buttons 14 to 18 act as a radio group: whatever the toggle did, only the pressed button ends
    // up checked, so pressing a checked one leaves it checked.
    if (i >= PrzOdObrotow && i <= PrzCisnienieGazu)
        for (int k = PrzOdObrotow; k <= PrzCisnienieGazu; ++k)
            przyciski_[static_cast<std::size_t>(k)].zaznaczony = k == i;

    if (widok_ == Wykres3D) {
        obrotWlaczony_ = true;
    } else {
        // Outside the 3D view the angles jump to 100 and 25, the constructor's targets, so
        // KrokObrotu finds nothing to do unless new targets are set.
        obrotWlaczony_ = false;
        elewacja_ = 100;
        azymut_ = 25;
    }

    const int s63 = obraz_.Nastawa(AdresNastawy::Algorytm);
    switch (i) {
    case PrzKalibracja:
        obraz_.Powiadom(ZdarzenieWykresu::Kalibracja, 0, 0);
        break;
    case PrzUstaw:
        DopasujMnoznik();
        break;
    case PrzAdaptacja:
        if (s63 == 1)
            obraz_.Powiadom(ZdarzenieWykresu::Adaptacja, 0, 0);
        break;
    case PrzStandard:
    case PrzOrvo: {
        const int zadany = i == PrzStandard ? 0 : 1;
        // The notification goes out only when the requested algorithm differs from the stored
        // setting; otherwise the press just updates the checkmarks.
        if (zadany != s63)
            obraz_.Powiadom(ZdarzenieWykresu::Algorytm, zadany, 0);
        break;
    }
    case PrzTemperaturaReduktora:
        korekcje_.WybierzKrzywa(1);
        break;
    case PrzTemperaturaGazu:
        korekcje_.WybierzKrzywa(2);
        break;
    case PrzCisnienieGazu:
        korekcje_.WybierzKrzywa(0);
        break;
    case PrzTabela:
        ++licznikTabeli_;
        break;
    case PrzKasujBenzyne:
        obraz_.Powiadom(ZdarzenieWykresu::KasujMapeBenzyny, 0, 0);
        break;
    case PrzKasujGaz:
        obraz_.Powiadom(ZdarzenieWykresu::KasujMapeGazu, 0, 0);
        break;
    case PrzKasujKorekte:
        ZerujKorekte();
        break;
    default:
        break;
    }
}

void MapaModel::UstawWskazniki()
{
    const int s63 = obraz_.Nastawa(AdresNastawy::Algorytm);
    przyciski_[PrzStandard].zaznaczony = s63 == 0;
    przyciski_[PrzOrvo].zaznaczony = s63 == 1;
    // The Ustaw button mirrors whether a hint is stored, not its own last press.
    przyciski_[PrzUstaw].zaznaczony = podpowiedz_ != 0;
    przyciski_[PrzAdaptacja].zaznaczony = obraz_.Nastawa(AdresNastawy::Adaptacja) != 0;
}

void MapaModel::UstawCelObrotu(int elewacja, int azymut)
{
    celElewacji_ = elewacja;
    celAzymutu_ = azymut;
    obrotWlaczony_ = true;
}

bool MapaModel::KrokObrotu()
{
    // Each axis moves by one unit per tick, so going from (0, 25) to (100, 25) takes 100 true
    // ticks and the next tick returns false and stops the rotation.
    if (elewacja_ == celElewacji_ && azymut_ == celAzymutu_) {
        obrotWlaczony_ = false;
        return false;
    }
    if (elewacja_ != celElewacji_)
        elewacja_ += elewacja_ < celElewacji_ ? 1 : -1;
    if (azymut_ != celAzymutu_)
        azymut_ += azymut_ < celAzymutu_ ? 1 : -1;
    return true;
}

FiltrMapy::Wynik MapaModel::PrzygotujMapy()
{
    FiltrMapy::StanPrzyciskow stan;
    stan.adaptacja = Zaznaczony(PrzAdaptacja);
    stan.podpowiedz = Zaznaczony(PrzUstaw);
    stan.podpowiedzWykresu = podpowiedz_;
    return filtr_.Przygotuj(obraz_, temperaturaReduktora_, stan);
}

bool MapaModel::DopasujMnoznik()
{
    const auto& r1 = filtr_.Region1();
    const auto& r2 = filtr_.Region2();
    return mnoznik_.DopasujMnoznik({r1.pary, r1.suma, r2.pary, r2.suma, podpowiedz_}, Szeroki());
}

int MapaModel::KodZaznaczonejKrzywej() const
{
    if (Zaznaczony(PrzTemperaturaReduktora))
        return 145;
    if (Zaznaczony(PrzTemperaturaGazu))
        return 146;
    if (Zaznaczony(PrzCisnienieGazu))
        return 144;
    return 0;
}

int MapaModel::BazaZaznaczonejKrzywej() const
{
    const int kod = KodZaznaczonejKrzywej();
    // Subtracting KodPierwszejKrzywej turns the code into the index BazaKrzywej expects; 0 means
    // no curve and has no base.
    return kod == 0 ? 0 : KrzyweKorekcji::BazaKrzywej(kod - KrzyweKorekcji::KodPierwszejKrzywej);
}

void MapaModel::ZerujKorekte()
{
    // The RPM-by-load table wins when its button is checked: the owner is asked to fill it with
    // the neutral cell value 100, and no curve is touched.
    if (Zaznaczony(PrzOdObrotow)) {
        obraz_.Powiadom(ZdarzenieWykresu::ZerujKorekcjeObrotow, KomorkaNeutralna, 0);
        return;
    }
    const int baza = BazaZaznaczonejKrzywej();
    if (baza != 0)
        korekcje_.Zeruj(baza, KodZaznaczonejKrzywej());
}

int MapaModel::FlagiKorekt() const
{
    int f = 0;
    for (int i = 0; i < AdresNastawy::KorektWtryskiwaczy; ++i) {
        // Bit 0x1 is set by any flow correction differing from 128; bit 0x2 is set by any time
        // correction that is neither 0 nor 128.
        if (obraz_.Nastawa(AdresNastawy::PierwszaKorektaPrzeplywu + i) != 128)
            f |= 0x1;
        const int czas = obraz_.Nastawa(AdresNastawy::PierwszaKorektaCzasu + i);
        if (czas != 0 && czas != 128)
            f |= 0x2;
    }
    if (obraz_.Nastawa(AdresNastawy::WylaczoneWtryskiwacze) != 0)
        f |= 0x4;
    if (obraz_.Nastawa(AdresNastawy::BlokadaDotryskow) != 0)
        f |= 0x8;
    // Bit 0x100 is set when any cell of the RPM-by-load grid differs from the neutral 100.
    if (!obraz_.SiatkaRowna(ObrazWykresu::Siatka::KorekcjaObrotow, ObrazWykresu::Kolumny, ObrazWykresu::Wiersze,
                            KomorkaNeutralna))
        f |= 0x100;
    if (korekcje_.WUzyciu(KrzyweKorekcji::BazaCisnienia))
        f |= 0x200;
    if (korekcje_.WUzyciu(KrzyweKorekcji::BazaTemperaturyReduktora))
        f |= 0x400;
    if (korekcje_.WUzyciu(KrzyweKorekcji::BazaTemperaturyGazu))
        f |= 0x800;
    return f;
}

void MapaModel::UstawTabliceSterownika(int kolumny, int wiersze)
{
    kolumnySterownika_ = std::clamp(kolumny, 0, ObrazWykresu::Kolumny);
    wierszeSterownika_ = std::clamp(wiersze, 0, ObrazWykresu::Wiersze);
    // When either count is 0 both are set to 0, so (5, 0) leaves no table and kolumnySterownika_
    // alone tells whether one was given.
    if (kolumnySterownika_ == 0 || wierszeSterownika_ == 0)
        kolumnySterownika_ = wierszeSterownika_ = 0;
}

bool MapaModel::KomorkaSterownika(int c, int r) const
{
    if (c < 0 || r < 0 || c >= ObrazWykresu::Kolumny || r >= ObrazWykresu::Wiersze)
        return false;
    // Before any controller told its table, the whole grid is the chart's to edit.
    if (kolumnySterownika_ == 0)
        return true;
    return c < kolumnySterownika_ && r < wierszeSterownika_;
}

int MapaModel::ZakresX() const
{
    return (obraz_.Nastawa(AdresNastawy::OpcjeMapy) & 0x1) != 0 || Szeroki() ? KrzywaMnoznika::ZakresSzeroki
                                                                             : KrzywaMnoznika::ZakresWaski;
}

MapaModel::WynikRamki MapaModel::OdbiorRamki(const ObrazRamkiBiezacej::DaneWykresuMapy& d, bool widoczny)
{
    WynikRamki w;
    if (!d.sa)
        return w;

    // The history and these values are stored even while the chart is hidden, so the history strip
    // has no gap when it is shown again.
    temperaturaReduktora_ = d.temperaturaReduktora - 128;
    bitPaliwa_ = d.bitPaliwa;
    const auto i = static_cast<std::size_t>(pozycjaHistorii_);
    // Each probe value is divided by 4 and kept in one byte, so 1000 is stored as 250; the write
    // position wraps after 600 entries.
    historiaA_[i] = static_cast<std::uint8_t>((d.sonda1 / 4) & 0xFF);
    historiaB_[i] = static_cast<std::uint8_t>((d.sonda2 / 4) & 0xFF);
    pozycjaHistorii_ = (pozycjaHistorii_ + 1) % DlugoscHistorii;

    if (!widoczny)
        return w;

    const Kursor poprzedni = kursor_;
    ustawKursor(d);
    if (!(kursor_ == poprzedni)) {
        w.kursorZmieniony = true;
        w.poprzedni = poprzedni;
    }

    // On a refresh-marked frame, block kinds 2 and 12 ask for composing plus map preparation,
    // other kinds redraw only the history when a cursor mode is set, and with mode 0 nothing
    // happens; any other frame asks for composing.
    if (d.znacznikBloku4 == ZnacznikOdswiezenia) {
        if (d.rodzajBloku4 == 2 || d.rodzajBloku4 == 12)
            w.dzialanie = WynikRamki::Dzialanie::KomponujIPrzygotuj;
        else if (trybKursora_ != 0)
            w.dzialanie = WynikRamki::Dzialanie::Historia;
    } else {
        w.dzialanie = WynikRamki::Dzialanie::Komponuj;
    }
    return w;
}

void MapaModel::ustawKursor(const ObrazRamkiBiezacej::DaneWykresuMapy& d)
{
    Kursor k;
    k.czas = std::min(ZakresX(), d.czasBenzyny);
    int obciazenie = d.obciazenie;
    // With bit 1 of the map options the word-sized load is used instead, halved when the engine
    // type setting is 1; either way the load is capped at 100.
    if ((obraz_.Nastawa(AdresNastawy::OpcjeMapy) & 0x2) != 0) {
        obciazenie = d.obciazenieSlowo;
        if (obraz_.Nastawa(AdresNastawy::TypSilnika) == 1)
            obciazenie /= 2;
    }
    k.obciazenie = std::min(obciazenie, 100);
    // Raw speed is scaled by 0.4 and capped at 256, so 500 gives 200.
    k.obroty = std::min(Obetnij(static_cast<Rzecz>(d.obrotySurowe) * 0.4), 256);
    // An unchanged cursor returns early, which also leaves the live correction value as it was.
    if (k == kursor_)
        return;
    kursor_ = k;
    if (widok_ != Korekty)
        return;
    int x = korekcjaNaZywo_;
    if (Zaznaczony(PrzTemperaturaReduktora))
        x = Obetnij(static_cast<Rzecz>(d.temperaturaReduktora - 98) * 1.98);
    else if (Zaznaczony(PrzTemperaturaGazu))
        x = Obetnij(static_cast<Rzecz>(d.temperaturaGazu - 98) * 1.98);
    else if (Zaznaczony(PrzCisnienieGazu))
        x = d.cisnienieGazu;
    korekcjaNaZywo_ = Ogranicz(x, 0, 256);
}

int MapaModel::Historia(int pierscien, int i) const
{
    // Any index outside 0..599 reads as 0; a ring number other than 0 reads ring B.
    if (i < 0 || i >= DlugoscHistorii)
        return 0;
    return (pierscien == 0 ? historiaA_ : historiaB_)[static_cast<std::size_t>(i)];
}

int MapaModel::Odcien(int kolor, int o)
{
    // The offset is added to each channel separately and clamped, so red Rgb(255, 0, 0) with 80
    // gives (255, 80, 80).
    const int r = Ogranicz((kolor & 0xFF) + o, 0, 255);
    const int g = Ogranicz(((kolor >> 8) & 0xFF) + o, 0, 255);
    const int b = Ogranicz(((kolor >> 16) & 0xFF) + o, 0, 255);
    return Rgb(r, g, b);
}

void MapaModel::UstawKolorBenzyny(int kolor)
{
    // Stores the colour with its +80 and +160 shades and copies it to the petrol button and the
    // petrol-map clear button, which were left at 0 by the constructor.
    kolorBenzyny_ = {kolor, Odcien(kolor, 80), Odcien(kolor, 160)};
    przyciski_[PrzBenzyna].kolor = kolor;
    przyciski_[PrzKasujBenzyne].kolor = kolor;
    brudny_ = true;
}

void MapaModel::UstawKolorGazu(int kolor)
{
    kolorGazu_ = {kolor, Odcien(kolor, 80), Odcien(kolor, 160)};
    przyciski_[PrzGaz].kolor = kolor;
    przyciski_[PrzKasujGaz].kolor = kolor;
    brudny_ = true;
}

void MapaModel::UstawKolorRoznicy(int kolor)
{
    // The difference colour belongs to no button, so only its shades are stored.
    kolorRoznicy_ = {kolor, Odcien(kolor, 80), Odcien(kolor, 160)};
    brudny_ = true;
}
