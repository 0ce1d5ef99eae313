// The generated controls (the setting editors and the layout that fits them), the events of the
// program's own controls and dialogs, page switching and the window's keys.

#include "TFrmGui.h"

#include "AdresyNastaw.h"

#include "KomendySilnika.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "OknaProgramu.h"
#include "PanelBoczny.h"
#include "PlikiOkna.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "StronaBledow.h"
#include "StronaKalibracji.h"
#include "StronaMap.h"
#include "StronaNastaw.h"
#include "StronaOscyloskopu.h"
#include "StronaParametrowAuta.h"
#include "StylZakladek.h"
#include "TFrmAKPoczatek.h"
#include "TFrmOpoznieniePrzelaczenia.h"
#include "TFrmSzybkiStart.h"
#include "TFrmUstawieniaAA.h"
#include "TFrmUstawieniaDzwieku.h"
#include "TFrmUstawieniaObrotow.h"
#include "TFrmWpg.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TSuwak.h"
#include "TWykres3D.h"
#include "UkladPaneli.h"
#include "WindowsColour.h"
#include "ZdarzeniaKontrolek.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMetaObject>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <algorithm>
#include <functional>
#include <utility>

namespace {

namespace Tekst {
constexpr int Tytul = 0;
constexpr int ZmianaAlgorytmu = 25;
constexpr int PrzewodWpg = 51;
constexpr int NieObslugiwane = 53;
}  // namespace Tekst

// Passes every key pressed anywhere in the main window to FormKeyDown before the focused
// control sees it, as the window's key preview did; the key still goes on to the control.
class PodgladKlawiszy : public QObject
{
public:
    /// naKlawisz: the key, its modifiers and whether it was pressed (else released).
    using NaKlawisz = std::function<void(int klawisz, Qt::KeyboardModifiers modyfikatory, bool wcisniety)>;
    PodgladKlawiszy(QWidget* okno, NaKlawisz naKlawisz) : QObject(okno), m_okno(okno), m_naKlawisz(std::move(naKlawisz))
    { }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        const bool wcisniety = zdarzenie->type() == QEvent::KeyPress;
        if ((!wcisniety && zdarzenie->type() != QEvent::KeyRelease) || !obiekt->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(obiekt);
        // A key reaches the filter once per widget it is offered to; take it at the first,
        // which is the focused control, or the window itself when no control has the focus.
        // The window's own focus child is asked, not the application's: a modal dialog opened
        // by the key leaves the application without a focused widget until the window is
        // active again, and the key then goes on up to the window.
        QWidget* fokus = m_okno->focusWidget();
        if (widget->window() != m_okno || widget != (fokus ? fokus : m_okno))
            return false;
        const auto* klawisz = static_cast<QKeyEvent*>(zdarzenie);
        if (wcisniety || !klawisz->isAutoRepeat())
            m_naKlawisz(klawisz->key(), klawisz->modifiers(), wcisniety);
        return false;
    }

private:
    QWidget* m_okno;
    NaKlawisz m_naKlawisz;
};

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
struct OpisNastawy
{
    Rodzic rodzic;
    int adres;
    RodzajEdytora rodzaj;
};
constexpr OpisNastawy kNastawy[] = {
    {Rodzic::UstawieniaAuta, 0, RodzajEdytora::Lista},
    {Rodzic::UstawieniaAuta, 4, RodzajEdytora::ListaZPrzyciskiem},
    {Rodzic::UstawieniaAuta, 1, RodzajEdytora::Liczba},
    {Rodzic::UstawieniaAuta, 5, RodzajEdytora::Lista},
    {Rodzic::UstawieniaAuta, 2, RodzajEdytora::Liczba},
    {Rodzic::UstawieniaAuta, 6, RodzajEdytora::Lista},
    {Rodzic::UstawieniaAuta, 3, RodzajEdytora::LiczbaZPrzyciskiem},
    {Rodzic::UstawieniaAuta, 7, RodzajEdytora::Liczba},
    {Rodzic::KonfiguracjaInstalacji, 8, RodzajEdytora::Lista},
    {Rodzic::KonfiguracjaInstalacji, 12, RodzajEdytora::Lista},
    {Rodzic::KonfiguracjaInstalacji, 63, RodzajEdytora::Lista},
    {Rodzic::KonfiguracjaInstalacji, 13, RodzajEdytora::Lista},
    {Rodzic::KonfiguracjaInstalacji, 9, RodzajEdytora::ListaZPrzyciskiem},
    {Rodzic::KonfiguracjaInstalacji, 15, RodzajEdytora::ListaZPrzyciskiem},
    {Rodzic::Adaptacja, 184, RodzajEdytora::ListaZPrzyciskiem},
    {Rodzic::Adaptacja, 176, RodzajEdytora::Liczba},
    {Rodzic::KonfiguracjaInstalacji, 39, RodzajEdytora::ListaZPrzyciskiem},
    {Rodzic::PrzelaczenieGaz, 32, RodzajEdytora::Liczba},
    {Rodzic::PrzelaczenieGaz, 36, RodzajEdytora::Liczba},
    {Rodzic::PrzelaczenieGaz, 33, RodzajEdytora::Liczba},
    {Rodzic::PrzelaczenieGaz, 125, RodzajEdytora::Lista},
    {Rodzic::PrzelaczenieGaz, 37, RodzajEdytora::Lista},
    {Rodzic::PrzelaczenieGaz, 34, RodzajEdytora::LiczbaZPrzyciskiem},
    {Rodzic::PrzelaczenieGaz, 35, RodzajEdytora::Liczba},
    {Rodzic::PrzelaczenieGaz, 177, RodzajEdytora::ListaZPrzyciskiem},
    {Rodzic::OpoznieniePrzelaczenia, 38, RodzajEdytora::Liczba},
    {Rodzic::PrzelaczenieBenzyna, 40, RodzajEdytora::Liczba},
    {Rodzic::PrzelaczenieBenzyna, 44, RodzajEdytora::Liczba},
    {Rodzic::PrzelaczenieBenzyna, 41, RodzajEdytora::Liczba},
    {Rodzic::PrzelaczenieBenzyna, 45, RodzajEdytora::Liczba},
    {Rodzic::PrzelaczenieBenzyna, 42, RodzajEdytora::Liczba},
    {Rodzic::PrzelaczenieBenzyna, 46, RodzajEdytora::Liczba},
    {Rodzic::PrzelaczenieBenzyna, 183, RodzajEdytora::Liczba},
    {Rodzic::PrzelaczenieBenzyna, 182, RodzajEdytora::Liczba},
    {Rodzic::SrednicaDyszy, 11, RodzajEdytora::Liczba},
    {Rodzic::Kalibracja, 48, RodzajEdytora::Liczba},
    {Rodzic::Kalibracja, 49, RodzajEdytora::Liczba},
    {Rodzic::UstawieniaDzwieku, 180, RodzajEdytora::Lista},
    {Rodzic::UstawieniaObrotow, 181, RodzajEdytora::Lista},
    {Rodzic::SzybkiStart, 178, RodzajEdytora::Liczba},
    {Rodzic::UstawieniaAA, 187, RodzajEdytora::Liczba},
};

// Editors with measures of their own in the layout: font size, label width, edit width.
struct StaleWymiary
{
    int adres;
    int czcionka;
    int etykieta;
    int pole;
};
constexpr StaleWymiary kStaleWymiary[] = {
    {180, 11, 100, 150}, {181, 11, 150, 50}, {38, 9, 150, 50}, {178, 9, 150, 50}, {187, 9, 150, 50},
};

/// The editor's own measures, if it has them.
const StaleWymiary* staleWymiary(const LTKontrolkaNastawy1& e)
{
    const auto s = std::find_if(std::begin(kStaleWymiary), std::end(kStaleWymiary),
                                [&e](const StaleWymiary& w) { return w.adres == e.Numer(); });
    return s != std::end(kStaleWymiary) ? s : nullptr;
}

// The room right of the Settings page editors' longest name when they grow.
constexpr int ZapasEtykietyEdytora = 5;

// The calibration page's line of editors keeps at least one editor's height.
constexpr int WysokoscLiniiEdytorow = 30;

/// Whether the controller has a setting (its flags are not 0).
bool IstniejeNastawa(const TSilnikAplikacji* silnik, int adres)
{
    return silnik && silnik->OdczytajNastawe(adres).Flags != 0;
}

}  // namespace

void TFrmGui::PolaczZdarzeniaOkna()
{
    // The OBD connection group box of the settings page.
    m_stronaNastaw->UtworzGrupePolaczeniaObd();

    m_listaStron = {{m_strony.atbsParametryAuta, m_parametryAuta},
                    {m_strony.atbsNastawy, m_stronaNastaw},
                    {m_strony.atbsKalibracja, m_kalibracja},
                    {m_strony.atbsOscyloskop, m_oscyloskop.get()}};
    m_poprzedniaStrona = advPageControl->currentWidget();
    connect(advPageControl, &QTabWidget::currentChanged, this, [this](int) {
        QWidget* nowa = advPageControl->currentWidget();
        advPageControlChanging();
        advPageControlCanChange(m_poprzedniaStrona, nowa);
        for (const StronaNaZakladce& s : m_listaStron)
            if (s.zakladka == m_poprzedniaStrona && nowa != m_poprzedniaStrona)
                s.strona->Ukryta();
        m_poprzedniaStrona = nowa;
        advPageControlChange();
        for (const StronaNaZakladce& s : m_listaStron)
            if (s.zakladka == nowa)
                s.strona->Pokazana();
    });
    qApp->installEventFilter(
        new PodgladKlawiszy(this, [this](int klawisz, Qt::KeyboardModifiers modyfikatory, bool wcisniety) {
            if (wcisniety)
                FormKeyDown(klawisz, modyfikatory);
            else
                FormKeyUp(klawisz, modyfikatory);
        }));
    StylZakladek::Zainstaluj(advPageControl->tabBar(),
                             [this](QPainter& malarz, int indeks, const QRect& prostokat, bool aktywna) {
                                 advPageControlDrawTab(malarz, indeks, prostokat, aktywna);
                             });
}

// ---------------------------------------------------------------------------------------------
// Control events

void TFrmGui::ObsluzZdarzenieKontrolki(int code, int number, int value, void* object, const std::uint8_t* dane,
                                       int length)
{
    switch (code) {
    case ZdarzenieKontrolki::ZmianaNastawy:
        ZmianaNastawy(number, value);
        break;
    case ZdarzenieKontrolki::PrzyciskNastawy:
        PrzyciskNastawy(number);
        break;
    case ZdarzenieKontrolki::Wtryskiwacz:
        m_boczny->PrzelaczWtryskiwacz(dane, length);
        break;
    case ZdarzenieKontrolki::FokusNastawy:
        m_stanOkna.lastHintId = value;
        PokazPodpowiedz(number, value);
        break;
    case ZdarzenieKontrolki::SurowaStrona:
        WyslijDoSilnika(KomendaSilnika::ZapiszSurowaStrone, number, value, object, dane, length);
        break;
    case ZdarzenieKontrolki::Autokalibracja:
        ZdarzenieAutokalibracji(number);
        break;
    case ZdarzenieKontrolki::JezykZmieniony:
        JezykZmieniony();
        break;
    case ZdarzenieKontrolki::ZamknietyWskaznik:
        m_okna->ZamknietoDuzyWskaznik(number);
        break;
    case ZdarzenieKontrolki::TekstInformacjiAuta:
        m_parametryAuta->InformacjeZmienione();
        break;
    case ZdarzenieKontrolki::ListaInformacjiAuta:
        m_parametryAuta->MarkaWybrana(number);
        break;
    default:
        break;
    }
}

void TFrmGui::ZmianaNastawy(int adres, int wartosc)
{
    using Z = ZdarzeniaOkna;
    // Without a controller the engine keeps no change and writes none, so nothing that
    // follows from the setting may happen either (rows, presets, the algorithm's question).
    if (!m_silnik || !m_silnik->CzyPolaczony()) {
        NastawaBezPolaczenia(adres, wartosc);
        return;
    }
    if (adres == AdresNastawy::PolaczenieObd) {
        if (const auto widoczny = Z::WidocznoscObd(wartosc))
            m_stronaNastaw->PolaczenieObd(*widoczny);
    } else if (adres == AdresNastawy::LiczbaCylindrow) {
        m_boczny->UstawLiczbeWtryskiwaczy(wartosc);
    } else if (adres == AdresNastawy::Algorytm) {
        LTKontrolkaNastawy1* e63 = Edytor(AdresNastawy::Algorytm);
        if (e63)
            e63->hide();
        const bool startWidoczny = m_okna->AKPoczatek()->isVisible();
        QWidget* wlasciciel = startWidoczny ? static_cast<QWidget*>(m_okna->AKPoczatek()) : this;
        switch (Prompts::instance().yesNoCancel(wlasciciel, TekstKomunikatu(Tekst::Tytul),
                                                TekstKomunikatu(Tekst::ZmianaAlgorytmu))) {
        case Prompts::Answer::Yes:
            if (startWidoczny)
                m_okna->AKPoczatek()->hide();
            m_pliki->Zapiszustawieniazpliku1Click();
            if (startWidoczny)
                m_okna->AKPoczatek()->show();
            m_mapy->UruchomAlgorytm(wartosc);
            break;
        case Prompts::Answer::No:
            m_mapy->UruchomAlgorytm(wartosc);
            break;
        case Prompts::Answer::Cancel: {
            // The change may come from the start window's editor as well as from the main
            // window's: both show again the algorithm the controller holds, which nothing changed.
            const int wTabeli = m_silnik->OdczytajNastawe(AdresNastawy::Algorytm).Value;
            if (e63) {
                e63->Nastawa().Value = wTabeli;
                e63->Odswiez();
            }
            m_kalibracja->OdswiezOknoStartu();
            break;
        }
        default:
            break;
        }
        if (e63) {
            e63->show();
            m_stronaNastaw->UstawWidocznoscNastawAdaptacji(e63->Nastawa().Value);
        }
    }

    const std::vector<Z::Komenda> komendy = Z::KomendyNastawy(adres, wartosc);
    // The link goes on while the wiring warning waits, and the controller may confirm a
    // threshold before the preset itself has reached the engine: the gas-level window, which
    // a confirmed threshold refreshes, would then show the old sensor from the engine's copy.
    const bool presetWpg = adres == AdresNastawy::CzujnikPoziomuGazu;
    if (presetWpg)
        m_presetWpgWysylany = true;
    for (const Z::Komenda& k : komendy) {
        // The warning about the gas-level sensor wiring comes after the thresholds and before
        // the setting itself.
        if (presetWpg && wartosc == Z::WpgZOstrzezeniem && k.kod == KomendaSilnika::ZmianaNastawy) {
            QWidget* wlasciciel = m_okna->Wpg()->isVisible() ? static_cast<QWidget*>(m_okna->Wpg()) : this;
            Prompts::instance().warning(wlasciciel, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(Tekst::PrzewodWpg));
        }
        WyslijDoSilnika(k.kod, k.numer, k.wartosc);
    }
    if (presetWpg) {
        m_presetWpgWysylany = false;
        if (m_odswiezWpgPotem) {
            m_odswiezWpgPotem = false;
            if (m_okna->Wpg()->isVisible())
                m_okna->PokazWpg();
        }
    }
}

void TFrmGui::NastawaBezPolaczenia(int adres, int wartosc)
{
    // A report of the value the engine holds already (a key released in a value box, a window
    // handing its value back) loses nothing and is not worth a word.
    if (!m_silnik || wartosc == m_silnik->OdczytajNastawe(adres).Value)
        return;
    if (std::find(m_nastawyBezPolaczenia.begin(), m_nastawyBezPolaczenia.end(), adres) == m_nastawyBezPolaczenia.end())
        m_nastawyBezPolaczenia.push_back(adres);
    // The editor is still inside its step (it moves the linked RPM editor's limit after the
    // report), so it is put back once the step is over; several reports give one notice.
    if (m_nastawyBezPolaczenia.size() == 1)
        QMetaObject::invokeMethod(
            this, [this] { CofnijNastawyBezPolaczenia(); }, Qt::QueuedConnection);
}

void TFrmGui::CofnijNastawyBezPolaczenia()
{
    const std::vector<int> adresy = std::exchange(m_nastawyBezPolaczenia, {});
    if (m_zniszczone || adresy.empty())
        return;
    // Every editor of the setting, in the window or in a window hosting it, shows again the
    // value the controller had when it was last read.
    for (int adres : adresy) {
        const int wartosc = m_silnik->OdczytajNastawe(adres).Value;
        for (LTKontrolkaNastawy1* e :
             findChildren<LTKontrolkaNastawy1*>(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(adres))) {
            // An editor a hosting window hid while it shows the setting itself stays hidden.
            const bool ukryty = e->isHidden();
            e->UstawWartosc(wartosc);
            if (ukryty && !e->isHidden())
                e->hide();
        }
    }
    // The linked RPM pair holds each other's values as limits, as after a settings read.
    const auto zmieniona = [&adresy](int adres) {
        return std::find(adresy.begin(), adresy.end(), adres) != adresy.end();
    };
    const LTKontrolkaNastawy1* e36 = Edytor(AdresNastawy::ObrotyPrzelaczenia);
    const LTKontrolkaNastawy1* e44 = Edytor(AdresNastawy::MinimalneObrotyGazu);
    if (e36 && e44 && (zmieniona(AdresNastawy::ObrotyPrzelaczenia) || zmieniona(AdresNastawy::MinimalneObrotyGazu))) {
        const auto granice = RegulyNastaw::GraniceObrotow(e36->Nastawa().Value, e44->Nastawa().Value);
        PokazStanEdytorow({granice.begin(), granice.end()});
    }
    PokazBrakPolaczenia();
}

void TFrmGui::PrzyciskNastawy(int adres)
{
    using O = ZdarzeniaOkna::OknoPrzycisku;
    const O okno = ZdarzeniaOkna::OknoDlaPrzycisku(adres, [this](int a) { return IstniejeNastawa(m_silnik.get(), a); });
    switch (okno) {
    case O::NieObslugiwane:
        Prompts::instance().warning(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(Tekst::NieObslugiwane));
        break;
    case O::UstawieniaObrotow:
        m_okna->PokazUstawieniaObrotow();
        break;
    case O::WykrywanieTypuWtrysku:
        m_okna->PokazWykrywanieTypuWtrysku();
        break;
    case O::KorektyWtryskiwaczy:
        m_okna->PokazKorektyWtryskiwaczy();
        break;
    case O::Wpg:
        m_okna->PokazWpg();
        break;
    case O::OpoznieniePrzelaczenia:
        m_okna->PokazOpoznieniePrzelaczenia();
        break;
    case O::UstawieniaDzwieku:
        m_okna->PokazUstawieniaDzwieku();
        break;
    case O::SzybkiStart:
        m_okna->PokazSzybkiStart();
        break;
    case O::UstawieniaAA:
        m_okna->PokazUstawieniaAA();
        break;
    case O::Brak:
        break;
    }
}

void TFrmGui::ZdarzenieAutokalibracji(int numer)
{
    m_kalibracja->ZdarzenieAutokalibracji(numer);
}

void TFrmGui::PokazPodpowiedz(int sekcja, int numer)
{
    m_stronaNastaw->PokazPodpowiedz(m_jezyk ? m_jezyk->TekstDodatkowy(sekcja, numer) : QString());
}

// ---------------------------------------------------------------------------------------------
// Pages

ZdarzeniaOkna::Strona TFrmGui::StronaAktywna() const
{
    using S = ZdarzeniaOkna::Strona;
    const QWidget* w = advPageControl->currentWidget();
    if (w == m_strony.atbsParametryAuta)
        return S::ParametryAuta;
    if (w == m_strony.atbsKalibracja)
        return S::Kalibracja;
    if (w == m_strony.atbsMapy)
        return S::Mapy;
    if (w == m_strony.atbsOscyloskop)
        return S::Oscyloskop;
    if (w == m_strony.atbsObd)
        return S::Obd;
    if (w == m_strony.atbsAdminMode)
        return S::Serwis;
    if (w == m_strony.atbsFirmWare)
        return S::FirmWare;
    if (w == m_strony.atbsBledy)
        return S::Bledy;
    return S::Nastawy;
}

void TFrmGui::advPageControlChanging()
{
    setUpdatesEnabled(false);
}

void TFrmGui::advPageControlCanChange(QWidget* zStrony, QWidget* naStrone)
{
    (void)zStrony;
    if (naStrone == m_strony.atbsKalibracja)
        m_oscyloskop->Pozycz(m_kalibracja->pnlAutokalibracja);
    else if (naStrone == m_strony.atbsOscyloskop)
        m_oscyloskop->Odbierz();
}

void TFrmGui::advPageControlChange()
{
    setUpdatesEnabled(true);
    setUpdatesEnabled(false);
    const ZdarzeniaOkna::SkutkiStrony skutki = ZdarzeniaOkna::SkutkiZmianyStrony(StronaAktywna());
    // The error memory is read only while its page is seen.
    if (skutki.czytajBledy)
        m_bledy->CzytajTeraz();
    else
        m_bledy->ZatrzymajOdczyt();
    if (skutki.trybDanych)
        WyslijDoSilnika(*skutki.trybDanych);
    if (skutki.rozmieszczenieAutomatyczne)
        m_oscyloskop->RozmiescAutomatycznie();
    if (skutki.ukladOscyloskopu) {
        m_oscyloskop->PonowRozmieszczenie();
        m_oscyloskop->UstawFokus();
    }
    m_boczny->UstawSzerokieWyswietlacze(skutki.szerokieWyswietlacze);
    setUpdatesEnabled(true);
    if (skutki.rozmiarNastawy11)
        m_parametryAuta->Pokazana();
}

void TFrmGui::advPageControlDrawTab(QPainter& malarz, int indeks, const QRect& prostokat, bool aktywna)
{
    const QColor twarz = palette().color(QPalette::Button);
    const unsigned kolorTwarzy = static_cast<unsigned>(twarz.red()) | (static_cast<unsigned>(twarz.green()) << 8)
        | (static_cast<unsigned>(twarz.blue()) << 16);
    const bool bledy = indeks >= 0 && advPageControl->widget(indeks) == m_strony.atbsBledy;
    const unsigned tlo = ZdarzeniaOkna::KolorTlaZakladki(bledy, m_boczny->BladBiezacy(), kolorTwarzy);
    QColor tekst = indeks >= 0 ? advPageControl->tabBar()->tabTextColor(indeks) : QColor();
    if (!tekst.isValid())
        tekst = palette().color(QPalette::WindowText);
    StylZakladek::RysujZakladke(malarz, prostokat, aktywna, tlo,
                                indeks >= 0 ? advPageControl->tabText(indeks) : QString(),
                                advPageControl->tabBar()->font(), tekst);
}

// ---------------------------------------------------------------------------------------------
// Keys

void TFrmGui::FormKeyDown(int klawisz, Qt::KeyboardModifiers modyfikatory)
{
    using C = ZdarzeniaOkna::CelKlawisza;
    TSuwak* suwak = m_kalibracja->Suwak();
    const bool suwakWidoczny = suwak && suwak->isVisible();
    for (C cel : ZdarzeniaOkna::CeleKlawisza(StronaAktywna(), klawisz, modyfikatory, suwakWidoczny)) {
        switch (cel) {
        case C::Oscyloskop:
            if (TScope* oscyloskop = Oscyloskop())
                oscyloskop->KeyDown(klawisz, modyfikatory);
            break;
        case C::OtworzOscyloskop:
            m_pliki->SpeedButton7Click();
            break;
        case C::OtworzUstawienia:
            m_pliki->Odczytajzpliku1Click();
            break;
        case C::ZapiszOscyloskop:
            m_pliki->SpeedButton9Click();
            break;
        case C::ZapiszUstawienia:
            m_pliki->Zapiszustawieniazpliku1Click();
            break;
        case C::Wykres:
            if (m_mapy)
                m_mapy->Wykres()->KeyDown(klawisz, modyfikatory);
            break;
        case C::Suwak:
            suwak->KeyDown(klawisz, modyfikatory);
            break;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The main window's generated controls: the setting editors, and the layout that fits them, the car-information fields
// and the side panel to the window.

void TFrmGui::UtworzKontrolki()
{
    m_boczny->UtworzKontrolki(*m_silnik, *m_jezyk);

    auto rodzic = [this](Rodzic r) -> QWidget* {
        switch (r) {
        case Rodzic::UstawieniaAuta:
            return m_stronaNastaw->UstawieniaAuta();
        case Rodzic::KonfiguracjaInstalacji:
            return m_stronaNastaw->KonfiguracjaInstalacji();
        case Rodzic::Adaptacja:
            return m_stronaNastaw->Adaptacja();
        case Rodzic::PrzelaczenieGaz:
            return m_stronaNastaw->PrzelaczenieGaz();
        case Rodzic::OpoznieniePrzelaczenia:
            return m_okna->OpoznieniePrzelaczenia()->Panel1;
        case Rodzic::PrzelaczenieBenzyna:
            return m_stronaNastaw->PrzelaczenieBenzyna();
        case Rodzic::SrednicaDyszy:
            return m_parametryAuta->PanelDyszy();
        case Rodzic::Kalibracja:
            return m_kalibracja->grdpnlKalibracja;
        case Rodzic::UstawieniaDzwieku:
            return m_okna->UstawieniaDzwieku()->GridPanel1;
        case Rodzic::UstawieniaObrotow:
            return m_okna->UstawieniaObrotow()->GridPanel1;
        case Rodzic::SzybkiStart:
            return m_okna->SzybkiStart()->Panel1;
        case Rodzic::UstawieniaAA:
            return m_okna->UstawieniaAA()->Panel1;
        }
        return nullptr;
    };
    for (const auto& n : kNastawy)
        UtworzKontrolkeNastawy(n.rodzaj, n.adres, rodzic(n.rodzic));

    m_parametryAuta->UtworzPola();
}

LTKontrolkaNastawy1* TFrmGui::UtworzKontrolkeNastawy(RodzajEdytora rodzaj, int adres, QWidget* rodzic)
{
    auto* e = new LTKontrolkaNastawy1(rodzic);
    e->UstawZegar(m_zegar);
    TNastawa n = m_silnik->OdczytajNastawe(adres);
    n.Address = adres;  // a setting missing from the table still names its editor
    e->UstawNastawe(rodzaj, n);
    e->setObjectName(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(adres));
    e->OnKomunikat = [this](int s, int c, int nr, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, nr, v, o, d, l);
    };
    DodajDoPanelu(rodzic, e);
    m_nastawy.Dodaj(std::unique_ptr<LTKontrolkaNastawy1>(e));
    return e;
}

void TFrmGui::PolaczEdytoryObrotow()
{
    LTKontrolkaNastawy1* przelaczenie = Edytor(AdresNastawy::ObrotyPrzelaczenia);
    LTKontrolkaNastawy1* minimum = Edytor(AdresNastawy::MinimalneObrotyGazu);
    if (!przelaczenie || !minimum)
        return;
    przelaczenie->UstawPartnera(minimum);
    minimum->UstawPartnera(przelaczenie);
    const auto granice = RegulyNastaw::GraniceObrotow(przelaczenie->Nastawa().Value, minimum->Nastawa().Value);
    PokazStanEdytorow({granice.begin(), granice.end()});
}

LTKontrolkaNastawy1* TFrmGui::Edytor(int adres) const
{
    for (LTKontrolkaNastawy1* e : m_nastawy)
        if (e->Numer() == adres)
            return e;
    return nullptr;
}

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
    if (m_ukladTrwa)
        return;
    m_ukladTrwa = true;
    tmrResize.stop();
    setUpdatesEnabled(false);

    m_parametryAuta->DopasujSrednicaDyszy();
    m_kalibracja->grdpnlKalibracja->setFixedHeight(
        std::max(WysokoscLiniiEdytorow, m_stronaNastaw->UstawieniaAuta()->height() / 4));

    // The side panel fits its font to its height; the labels take the widest editor name. A
    // window wider than its own size lends the panel the difference where its names need it:
    // the pages keep at least the room they have at the program's own size.
    const auto [rozmiar, etykieta, pole] = m_boczny->DopasujUklad(
        [this](int r) {
            int szerokosc = 0;
            for (const LTKontrolkaNastawy1* e : m_nastawy)
                szerokosc = std::max(szerokosc, e->SzerokoscNazwy(r));
            return szerokosc;
        },
        PanelBoczny::Szerokosc + std::max(0, width() - StanOkna::SzerokoscWlasna));
    m_parametryAuta->UlozPola(rozmiar, etykieta, pole);
    for (LTKontrolkaNastawy1* e : m_nastawy) {
        if (const StaleWymiary* stale = staleWymiary(*e))
            e->UstawRozmiar(stale->czcionka, stale->etykieta, stale->pole);
        else
            e->UstawRozmiar(rozmiar, etykieta, pole);
    }
    // A wordier language shrinks the side panel's font below reading size; where the Settings
    // page has the room, its editors take the largest size up to that one at which the page
    // still holds them whole.
    std::vector<LTKontrolkaNastawy1*> edytoryStrony;
    for (LTKontrolkaNastawy1* e : m_nastawy)
        if (m_strony.atbsNastawy->isAncestorOf(e) && !staleWymiary(*e))
            edytoryStrony.push_back(e);
    // Plain copies: structured bindings cannot be captured by the older compilers we build with.
    const int etykietaPanelu = etykieta;
    const int polePanelu = pole;
    const auto ustawEdytoryStrony = [&](int r) {
        int nazwy = 0;
        for (const LTKontrolkaNastawy1* e : edytoryStrony)
            nazwy = std::max(nazwy, e->SzerokoscNazwy(r));
        QFont czcionka = font();
        czcionka.setPointSize(r);
        const int wartosci = QFontMetrics(czcionka).horizontalAdvance(m_jezyk ? m_jezyk->NajdluzszaOpcja() : QString());
        for (LTKontrolkaNastawy1* e : edytoryStrony)
            e->UstawRozmiar(r, std::max(etykietaPanelu, nazwy + ZapasEtykietyEdytora), std::max(polePanelu, wartosci));
    };
    for (int r = rozmiar + 1; r <= PanelBoczny::CzytelnaCzcionka; ++r) {
        ustawEdytoryStrony(r);
        if (!m_stronaNastaw->MiesciEdytory()) {
            ustawEdytoryStrony(r - 1);
            break;
        }
    }
    m_stronaNastaw->DopasujKolumny();
    advgridOBD->setColumnWidth(1,
                               std::max(0,
                                        advgridOBD->width() - advgridOBD->columnWidth(0) - advgridOBD->columnWidth(2)
                                            - advgridOBD->columnWidth(3) - 25));
    setUpdatesEnabled(true);
    m_ukladTrwa = false;
}
