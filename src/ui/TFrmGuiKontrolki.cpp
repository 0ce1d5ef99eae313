// The main window's generated controls: the setting editors, and the layout that fits them,
// the car-information fields and the side panel to the window.

#include "TFrmGui.h"
#include "KomendySilnika.h"

#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "OknaProgramu.h"
#include "PanelBoczny.h"
#include "StronaKalibracji.h"
#include "TFrmOpoznieniePrzelaczenia.h"
#include "TFrmSzybkiStart.h"
#include "TFrmUstawieniaAA.h"
#include "TFrmUstawieniaDzwieku.h"
#include "TFrmUstawieniaObrotow.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "StronaKalibracji.h"
#include "StronaNastaw.h"
#include "StronaParametrowAuta.h"
#include "UkladPaneli.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QTableWidget>
#include <algorithm>

namespace {

// The setting editors in creation order; the parent is a member of the window or the host
// panel of one of its windows.
enum class Rodzic {
    UstawieniaAuta,
    KonfiguracjaInstalacji,
    Adaptacja,
    PrzelaczenieGaz,
    OpoznieniePrzelaczenia,
    PrzelaczenieBenzyna,
    SrednicaDyszy,
    Kalibracja,
    UstawieniaDzwieku,
    UstawieniaObrotow,
    SzybkiStart,
    UstawieniaAA,
};
// One row of kNastawy: the host widget of the editor (rodzic), the setting it edits (adres) and
// the style handed to UstawNastawe (styl).
struct OpisNastawy
{
    Rodzic rodzic;
    int adres;
    int styl;
};
// UtworzKontrolki creates the editors in this row order, so the order within one parent is the
// order they are added to its panel. No address appears twice, which matters because Edytor
// returns the first editor with a matching number.
constexpr OpisNastawy kNastawy[] = {
    {Rodzic::UstawieniaAuta, 0, 0},   {Rodzic::UstawieniaAuta, 4, 4},   {Rodzic::UstawieniaAuta, 1, 1},
    {Rodzic::UstawieniaAuta, 5, 0},   {Rodzic::UstawieniaAuta, 2, 1},   {Rodzic::UstawieniaAuta, 6, 0},
    {Rodzic::UstawieniaAuta, 3, 5},   {Rodzic::UstawieniaAuta, 7, 1},
    {Rodzic::KonfiguracjaInstalacji, 8, 0},  {Rodzic::KonfiguracjaInstalacji, 12, 0},
    {Rodzic::KonfiguracjaInstalacji, 63, 0}, {Rodzic::KonfiguracjaInstalacji, 13, 0},
    {Rodzic::KonfiguracjaInstalacji, 9, 4},  {Rodzic::KonfiguracjaInstalacji, 15, 4},
    {Rodzic::Adaptacja, 184, 4},      {Rodzic::Adaptacja, 176, 1},
    {Rodzic::KonfiguracjaInstalacji, 39, 4},
    {Rodzic::PrzelaczenieGaz, 32, 1}, {Rodzic::PrzelaczenieGaz, 36, 1}, {Rodzic::PrzelaczenieGaz, 33, 1},
    {Rodzic::PrzelaczenieGaz, 125, 0}, {Rodzic::PrzelaczenieGaz, 37, 0}, {Rodzic::PrzelaczenieGaz, 34, 5},
    {Rodzic::PrzelaczenieGaz, 35, 1}, {Rodzic::PrzelaczenieGaz, 177, 4},
    {Rodzic::OpoznieniePrzelaczenia, 38, 1},
    {Rodzic::PrzelaczenieBenzyna, 40, 1}, {Rodzic::PrzelaczenieBenzyna, 44, 1},
    {Rodzic::PrzelaczenieBenzyna, 41, 1}, {Rodzic::PrzelaczenieBenzyna, 45, 1},
    {Rodzic::PrzelaczenieBenzyna, 42, 1}, {Rodzic::PrzelaczenieBenzyna, 46, 1},
    {Rodzic::PrzelaczenieBenzyna, 183, 1}, {Rodzic::PrzelaczenieBenzyna, 182, 1},
    {Rodzic::SrednicaDyszy, 11, 1},
    {Rodzic::Kalibracja, 48, 1},      {Rodzic::Kalibracja, 49, 1},
    {Rodzic::UstawieniaDzwieku, 180, 0},
    {Rodzic::UstawieniaObrotow, 181, 0},
    {Rodzic::SzybkiStart, 178, 1},
    {Rodzic::UstawieniaAA, 187, 1},
};

// Editors with measures of their own in the layout: font size, label width, edit width.
struct StaleWymiary
{
    // Matched against each editor's Numer() in tmrResizeTimer. The next three fields are passed to
    // UstawRozmiar as font size, label width and edit width, in that order.
    int adres;
    int czcionka;
    int etykieta;
    int pole;
};
// These addresses are the kNastawy rows hosted by the separate windows: 180 sound, 181 revs, 38
// switch delay, 178 quick start and 187 AA settings. They keep these measures instead of the side
// panel's fitted ones.
constexpr StaleWymiary kStaleWymiary[] = {
    {180, 11, 100, 150}, {181, 11, 150, 50}, {38, 9, 150, 50}, {178, 9, 150, 50}, {187, 9, 150, 50},
};

// The calibration page's line of editors keeps at least one editor's height.
constexpr int WysokoscLiniiEdytorow = 30;

}  // namespace

void TFrmGui::UtworzKontrolki()
{
    // The side panel's controls are built first, then one editor per kNastawy row, then the
    // car-parameter fields.
    m_boczny->UtworzKontrolki(*m_silnik, *m_jezyk);

    // Maps each Rodzic to the widget that hosts its editors. The windows reached through m_okna
    // give their own panel, and the settings, car-parameter and calibration pages give their
    // members, so all of these must already exist when UtworzKontrolki runs. The trailing nullptr
    // is reached only for a value outside the enum, and that null parent is passed on to
    // UtworzKontrolkeNastawy.
    auto rodzic = [this](Rodzic r) -> QWidget* {
        switch (r) {
        case Rodzic::UstawieniaAuta: return m_stronaNastaw->UstawieniaAuta();
        case Rodzic::KonfiguracjaInstalacji: return m_stronaNastaw->KonfiguracjaInstalacji();
        case Rodzic::Adaptacja: return m_stronaNastaw->Adaptacja();
        case Rodzic::PrzelaczenieGaz: return m_stronaNastaw->PrzelaczenieGaz();
        case Rodzic::OpoznieniePrzelaczenia: return m_okna->OpoznieniePrzelaczenia()->Panel1;
        case Rodzic::PrzelaczenieBenzyna: return m_stronaNastaw->PrzelaczenieBenzyna();
        case Rodzic::SrednicaDyszy: return m_parametryAuta->PanelDyszy();
        case Rodzic::Kalibracja: return m_kalibracja->grdpnlKalibracja;
        case Rodzic::UstawieniaDzwieku: return m_okna->UstawieniaDzwieku()->GridPanel1;
        case Rodzic::UstawieniaObrotow: return m_okna->UstawieniaObrotow()->GridPanel1;
        case Rodzic::SzybkiStart: return m_okna->SzybkiStart()->Panel1;
        case Rodzic::UstawieniaAA: return m_okna->UstawieniaAA()->Panel1;
        }
        return nullptr;
    };
    // The row fields go out in the order UtworzKontrolkeNastawy takes them: style, address, then
    // parent.
    for (const auto& n : kNastawy)
        UtworzKontrolkeNastawy(n.styl, n.adres, rodzic(n.rodzic));

    m_parametryAuta->UtworzPola();
}

// Builds one editor. It gets the shared clock and the setting read from the engine, and its object
// name is PrefiksNazwy plus the address, so address 38 gives PrefiksNazwy followed by "38". Its
// messages go to ObsluzKomunikat, it is added to its parent's panel, and ownership moves into
// m_nastawy. The returned pointer is not owned by the caller.
LTKontrolkaNastawy1* TFrmGui::UtworzKontrolkeNastawy(int styl, int adres, QWidget* rodzic)
{
    auto* e = new LTKontrolkaNastawy1(rodzic);
    e->UstawZegar(m_zegar);
    TNastawa n = m_silnik->OdczytajNastawe(adres);
    n.Address = adres;  // a setting missing from the table still names its editor
    e->UstawNastawe(styl, n);
    e->setObjectName(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(adres));
    // The seven message arguments are forwarded unchanged.
    e->OnKomunikat = [this](int s, int c, int nr, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, nr, v, o, d, l);
    };
    DodajDoPanelu(rodzic, e);
    m_nastawy.Dodaj(std::unique_ptr<LTKontrolkaNastawy1>(e));
    return e;
}

// Couples the editors at 36 and 44 both ways. Each becomes the other's partner, 36 takes 44's
// value as its Min, and 44 takes 36's value as its Max. For example, with 44 at 1500 and 36 at
// 2000, 36 gets Min 1500 and 44 gets Max 2000. Nothing happens if either editor does not exist
// yet.
void TFrmGui::PolaczEdytoryObrotow()
{
    LTKontrolkaNastawy1* przelaczenie = Edytor(36);
    LTKontrolkaNastawy1* minimum = Edytor(44);
    if (!przelaczenie || !minimum)
        return;
    przelaczenie->UstawPartnera(minimum);
    minimum->UstawPartnera(przelaczenie);
    przelaczenie->Nastawa().Min = minimum->Nastawa().Value;
    minimum->Nastawa().Max = przelaczenie->Nastawa().Value;
}

// Linear search through m_nastawy that returns the first editor whose Numer() equals adres, or
// nullptr if none does.
LTKontrolkaNastawy1* TFrmGui::Edytor(int adres) const
{
    for (LTKontrolkaNastawy1* e : m_nastawy)
        if (e->Numer() == adres)
            return e;
    return nullptr;
}

// When there is no connection, the missing-connection notice is shown. When connected, the
// TrybPracy command is sent, except during a calibration, when nothing is sent.
void TFrmGui::PrzelaczNaBenzyne()
{
    if (!m_silnik->CzyPolaczony()) {
        PokazBrakPolaczenia();
        return;
    }
    if (!m_kalibracja->Trwa())
        WyslijDoSilnika(KomendaSilnika::TrybPracy);
}

void TFrmGui::tmrResizeTimer()
{
    // A call that arrives while a layout pass is running returns at once. Stopping the timer makes
    // one firing give one pass, and updates stay off until the end so the window repaints once.
    if (m_ukladTrwa)
        return;
    m_ukladTrwa = true;
    tmrResize.stop();
    setUpdatesEnabled(false);

    m_parametryAuta->DopasujSrednicaDyszy();
    // The calibration line is a quarter of the car-settings page's height, but never less than 30.
    // A page 200 high gives 50; a page 80 high gives 20, which is raised to 30.
    m_kalibracja->grdpnlKalibracja->setFixedHeight(std::max(WysokoscLiniiEdytorow, m_stronaNastaw->UstawieniaAuta()->height() / 4));

    // The side panel fits its font to its height; the labels take the widest editor name.
    const auto [rozmiar, etykieta, pole] = m_boczny->DopasujUklad([this](int r) {
        // Receives a candidate size r from DopasujUklad and returns the widest SzerokoscNazwy over
        // all editors, or 0 when there are none.
        int szerokosc = 0;
        for (const LTKontrolkaNastawy1* e : m_nastawy)
            szerokosc = std::max(szerokosc, e->SzerokoscNazwy(r));
        return szerokosc;
    });
    m_parametryAuta->UlozPola(rozmiar, etykieta, pole);
    // Editors listed in kStaleWymiary keep their fixed measures; every other editor takes the
    // fitted ones.
    for (LTKontrolkaNastawy1* e : m_nastawy) {
        const auto stale = std::find_if(std::begin(kStaleWymiary), std::end(kStaleWymiary),
                                        [e](const StaleWymiary& s) { return s.adres == e->Numer(); });
        if (stale != std::end(kStaleWymiary))
            e->UstawRozmiar(stale->czcionka, stale->etykieta, stale->pole);
        else
            e->UstawRozmiar(rozmiar, etykieta, pole);
    }
    // Column 1 of the OBD grid fills the width left after columns 0, 2 and 3 and a 25-pixel
    // margin, and is never below 0. A width of 600 with columns of 100, 80 and 80 gives 315.
    advgridOBD->setColumnWidth(1, std::max(0, advgridOBD->width() - advgridOBD->columnWidth(0) -
                                                   advgridOBD->columnWidth(2) - advgridOBD->columnWidth(3) - 25));
    setUpdatesEnabled(true);
    m_ukladTrwa = false;
}
