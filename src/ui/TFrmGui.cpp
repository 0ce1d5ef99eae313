// The main window, the switchboard: building it and its rooms, what each page and program
// window may ask of the window, the menus, the language, the timers and the shutdown.

#include "TFrmGui.h"
#include "AdresyNastaw.h"

#include "IkonaProgramu.h"
#include "KomendySilnika.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "MenuPolaczenia.h"
#include "OknaProgramu.h"
#include "PanelBoczny.h"
#include "PlikiOkna.h"
#include "PodpisyOkien.h"
#include "PowerEvents.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "SprawdzanieAktualizacji.h"
#include "StronaBledow.h"
#include "StronaFirmware.h"
#include "StronaKalibracji.h"
#include "StronaMap.h"
#include "StronaNastaw.h"
#include "StronaOscyloskopu.h"
#include "StronaParametrowAuta.h"
#include "StronaSerwisu.h"
#include "TFileVersion.h"
#include "TFrmAKPoczatek.h"
#include "TFrmKalibracjaWybor.h"
#include "TModulJezyka.h"
#include "TPCCode.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TWykres3D.h"
#include "TlumaczenieKontrolek.h"
#include "UkladPaneli.h"
#include "WindowPlacement.h"
#include "WindowsColour.h"
#include "ZdarzeniaKontrolek.h"
#include "Zegar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The surroundings' watchers of the commands (tests) hear every command the engine obeys.
void PodgladajKomendy(TSilnikAplikacji& silnik, const OtoczenieOkna& o)
{
    if (!o.podgladKomend && !o.podgladKomendPelny)
        return;
    silnik.PodgladKomend = [podglad = o.podgladKomend, pelny = o.podgladKomendPelny](int c, int n, int v,
                                                                                     const std::uint8_t* d, int l) {
        if (podglad)
            podglad(c, n);
        if (pelny)
            pelny(c, n, v, d, l);
    };
}

// Message texts (K family).
namespace Tekst {
constexpr int Tytul = 0;
constexpr int BrakPolaczenia = 3;
constexpr int ZamknijProgram = 10;
constexpr int StarySterownikFtdi = 37;
constexpr int ObrotyPonizejMinimum = 42;
constexpr int ObrotyPowyzejProgu = 43;
constexpr int SkasowacUstawienia = 50;
}  // namespace Tekst

constexpr int KrokowPolaczenia = 10;

constexpr int KolorBleduZakladki = 255;

/// The oscilloscope page's channel events.
bool ZdarzenieKanalu(int kod)
{
    using namespace ZdarzenieKontrolki;
    return kod == KlikZnacznika || kod == KolorKanalu || kod == KanalWidoczny || kod == KanalNiewidoczny
        || kod == PozycjaKanalu || kod == WzmocnienieKanalu || kod == DomyslneKanalu;
}

// The pages in tab order with their text numbers.
struct OpisStrony
{
    const char* nazwa;
    int tag;
    const char* podpis;
};

constexpr OpisStrony kStrony[] = {
    {"atbsParametryAuta", 50, "Car parameters "},
    {"atbsNastawy", 51, "Settings"},
    {"atbsKalibracja", 52, "Calibration"},
    {"atbsMapy", 54, "Map"},
    {"atbsOscyloskop", 55, "Oscilloscope"},
    {"atbsObd", 57, "Obd "},
    {"atbsAdminMode", -1, "SERWIS"},
    {"atbsFirmWare", 59, "Firmware"},
    {"atbsBledy", 53, "Errors "},
};

// The autocalibration start window's memo shows this message.
constexpr int KomunikatStartuAutokalibracji = 38;

void ustawPamiec(QWidget* okno, const QString& tekst)
{
    QObject* pamiec = okno->findChild<QObject*>(QStringLiteral("Memo1"));
    if (auto* t = qobject_cast<QTextEdit*>(pamiec))
        t->setPlainText(tekst);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(pamiec))
        p->setPlainText(tekst);
}

// Component texts by Tag.
namespace Tag {
constexpr int Sterownik = 12;
constexpr int Informacje = 13;
constexpr int AktualizacjaOprogramowania = 14;
}  // namespace Tag

/// The screen a window is on, or the first one.
QRect EkranOkna(const QWidget& okno)
{
    const QScreen* ekran = okno.screen() ? okno.screen() : QGuiApplication::primaryScreen();
    return ekran ? ekran->geometry() : QRect(0, 0, 1024, 768);
}

/// A copy of a setting as the engine holds it, with its address.
TNastawa NastawaSilnika(const TSilnikAplikacji& silnik, int adres)
{
    TNastawa n = silnik.OdczytajNastawe(adres);
    n.Address = adres;
    return n;
}

}  // namespace

TFrmGui::TFrmGui(OtoczenieOkna otoczenie, QWidget* parent)
    : QMainWindow(parent), m_otoczenie(std::move(otoczenie)),
      m_zegar(m_otoczenie.zegar ? *m_otoczenie.zegar : Zegar::Systemowy())
{
    m_ustawienia = m_otoczenie.ustawienia ? m_otoczenie.ustawienia : ProgramSettings::instance();
    setObjectName(QStringLiteral("FrmGui"));
    new PodpisyOkien(this);
    ZbudujOkno();
    ZbudujMenu();
    UstawTimery();

    // Pages hidden at start; the settings page is the active one.
    advPageControl->setTabVisible(advPageControl->indexOf(m_strony.atbsAdminMode), false);
    advPageControl->setTabVisible(advPageControl->indexOf(m_strony.atbsFirmWare), false);
    advPageControl->setTabVisible(advPageControl->indexOf(m_strony.atbsObd), false);
    advPageControl->setCurrentWidget(m_strony.atbsNastawy);
    advPageControl->tabBar()->setTabTextColor(advPageControl->indexOf(m_strony.atbsBledy),
                                              windowsColour(KolorBleduZakladki));
    pnlKomunikaty->show();
    pnlKomunikaty->clear();

    if (m_otoczenie.uspienieSystemu) {
        m_zasilanie = new PowerEvents(this);
        connect(m_zasilanie, &PowerEvents::suspending, this, [this] { UsypianieSystemu(); });
        connect(m_zasilanie, &PowerEvents::resumed, this, [this] { WybudzenieSystemu(); });
    }
    FormCreate();
}

TFrmGui::~TFrmGui()
{
    FormDestroy();
}

QString TFrmGui::TekstKomunikatu(int numer) const
{
    return m_jezyk ? m_jezyk->Komunikat(numer) : QString();
}

void TFrmGui::ZbudujOkno()
{
    auto* srodek = new QWidget(this);
    auto* rozklad = new QVBoxLayout(srodek);
    rozklad->setContentsMargins(2, 2, 2, 2);
    auto* gora = new QHBoxLayout;
    rozklad->addLayout(gora, 1);
    pnlKomunikaty = new QLabel(srodek);
    pnlKomunikaty->setObjectName(QStringLiteral("pnlKomunikaty"));
    rozklad->addWidget(pnlKomunikaty);
    setCentralWidget(srodek);

    // The side panel builds its own containers; its lights, displays and rows come at start.
    ZbudujPanelBoczny(srodek);
    gora->addWidget(m_boczny->Panel());

    advPageControl = new QTabWidget(srodek);
    advPageControl->setObjectName(QStringLiteral("advPageControl"));
    gora->addWidget(advPageControl, 1);
    QWidget** const strony[] = {&m_strony.atbsParametryAuta, &m_strony.atbsNastawy,    &m_strony.atbsKalibracja,
                                &m_strony.atbsMapy,          &m_strony.atbsOscyloskop, &m_strony.atbsObd,
                                &m_strony.atbsAdminMode,     &m_strony.atbsFirmWare,   &m_strony.atbsBledy};
    static_assert(std::extent_v<decltype(strony)> == std::size(kStrony));
    for (std::size_t i = 0; i < std::size(kStrony); ++i) {
        const OpisStrony& s = kStrony[i];
        QWidget* strona = UtworzPanel(advPageControl, s.nazwa);
        strona->setProperty("Tag", s.tag);
        *strony[i] = strona;
        advPageControl->addTab(strona, QString::fromLatin1(s.podpis));
    }

    // Car parameters: the page builds its own controls once the engine and the language are
    // there (FormCreate). Settings: the editor panels and the hint panel are the page's own.
    ZbudujStroneNastaw();

    // The autocalibration page builds its own controls; the editors of settings 48 and 49 and
    // the borrowed oscilloscope go into its panels.
    m_kalibracja = new StronaKalibracji(m_strony.atbsKalibracja, m_zegar);
    m_strony.atbsKalibracja->layout()->addWidget(m_kalibracja);

    // Maps: the view tabs and the chart's panel are the maps page's own (FormCreate).

    // Oscilloscope: the page builds its toolbar and panel (FormCreate).

    advgridOBD = new QTableWidget(1, 4, m_strony.atbsObd);
    advgridOBD->setObjectName(QStringLiteral("advgridOBD"));
    m_strony.atbsObd->layout()->addWidget(advgridOBD);

    ZbudujStroneBledow();

    resize(StanOkna::SzerokoscWlasna, StanOkna::WysokoscWlasna);
}

void TFrmGui::ZbudujMenu()
{
    // Captions are the texts of the Tags (section 4 of the language file); the ones given here
    // show only until the first translation.
    const auto menu = [this](const char* nazwa, const char* podpis, int tag) {
        QMenu* m = menuBar()->addMenu(QString::fromLatin1(podpis));
        m->setObjectName(QString::fromLatin1(nazwa));
        m->setProperty("Tag", tag);
        return m;
    };
    const auto pozycja = [](QMenu* m, const char* nazwa, const char* podpis, int tag) {
        QAction* a = m->addAction(QString::fromLatin1(podpis));
        a->setObjectName(QString::fromLatin1(nazwa));
        a->setProperty("Tag", tag);
        return a;
    };
    QMenu* plik = menu("Plik1", "File", 2);
    QAction* skasuj = pozycja(plik, "Skasujwszystkiezapisaneustawienia1", "Delete all program settings", 11);
    connect(skasuj, &QAction::triggered, this, [this] { SkasujUstawieniaPrzyZamknieciu(); });
    QAction* zakoncz = pozycja(plik, "Zakocz1", "Exit", 9);
    connect(zakoncz, &QAction::triggered, this, [this] { Zakocz1Click(); });
    ZbudujMenuPlikow(plik);

    MenuPolaczenia::Okno polaczenie;
    polaczenie.silnik = [this] { return m_silnik.get(); };
    polaczenie.numerSeryjnySilnika = [this](const QString& numer) { m_silnik->WybierzAdapterFtdi(numer); };
    polaczenie.wyslij = [this](int kod, int numer) { WyslijDoSilnika(kod, numer); };
    polaczenie.tekstKomponentu = [this](int tag) { return m_jezyk->TekstKomponentu(tag); };
    polaczenie.tlumacz = [this](QWidget* okno) { m_jezyk->Tlumacz(okno); };
    polaczenie.pokazSwiatloPolaczenia = [this] { m_boczny->PokazSwiatloPolaczenia(); };
    m_polaczenie = new MenuPolaczenia(this, menuBar(), *m_ustawienia, std::move(polaczenie));

    menuWskazniki = menu("menuWskazniki", "Gauges", 19);
    menuJezyk = menu("menuJezyk", "Language", 1);

    QMenu* pomoc = menu("Pomoc1", "Help", 3);
    menuSprawdzAktualizacje = pozycja(pomoc, "Sprawdakutalizacje1", "Check for updates", 25);
    menuSprawdzAktualizacje->setVisible(false);
    m_aktualizacje = new SprawdzanieAktualizacji(this, m_zegar,
                                                 {[this](int numer) { return m_jezyk->Komunikat(numer); },
                                                  [this](int numer) { return m_jezyk->TekstDialogu(numer); },
                                                  m_otoczenie.zasobnikSystemowy});
    connect(menuSprawdzAktualizacje, &QAction::triggered, this, [this] { m_aktualizacje->Sprawdakutalizacje1Click(); });
}

void TFrmGui::ZbudujMenuPlikow(QMenu* plik)
{
    PlikiOkna::Okno okno;
    okno.silnik = [this]() -> TSilnikAplikacji& { return *m_silnik; };
    okno.jezyk = [this]() -> TModulJezyka& { return *m_jezyk; };
    okno.komunikat = [this](int numer) { return TekstKomunikatu(numer); };
    okno.oknoOdczytu = [this] { return m_okna->OdczytUstawien(); };
    okno.zablokujEdytory = [this] { m_stan.edytoryZablokowane = true; };
    okno.edytory = [this]() -> const std::vector<LTKontrolkaNastawy1*>& { return m_nastawy; };
    okno.edytor = [this](int adres) { return Edytor(adres); };
    okno.widocznoscNastawAdaptacji = [this](int algorytm) { m_stronaNastaw->UstawWidocznoscNastawAdaptacji(algorytm); };
    okno.liczbaWtryskiwaczy = [this](int liczba) { m_boczny->UstawLiczbeWtryskiwaczy(liczba); };
    okno.czasyWtrysku = [this](int liczba) { m_boczny->PokazCzasyWtrysku(liczba); };
    okno.waskieWyswietlacze = [this] { m_boczny->UstawSzerokieWyswietlacze(false); };
    okno.stanPolaczenia = [this](int stan) { m_boczny->PokazStanPolaczenia(stan); };
    okno.oscyloskop = [this]() -> StronaOscyloskopu& { return *m_oscyloskop; };
    okno.markaIModel = [this] { return m_parametryAuta->MarkaIModel(); };
    okno.zablokujInformacjeAuta = [this] { m_parametryAuta->UstawKontrolkiNastaw(true); };
    okno.aktualizujCzasPracy = [this] { m_parametryAuta->AktualizujCzasPracy(); };
    okno.stronaBledow = [this](bool widoczna) {
        advPageControl->setTabVisible(advPageControl->indexOf(m_strony.atbsBledy), widoczna);
    };
    okno.rejestr = [this] { return m_bledy->Rejestr(); };
    okno.ustawRejestr = [this](const QString& tekst) { m_bledy->UstawRejestr(tekst); };
    okno.ukryjNastawyFabryczne = [this] { m_stronaNastaw->UkryjPrzyciskFabryczny(); };
    okno.podpisZPlikiem = [this](const QString& nazwa) {
        setWindowTitle(m_stanOkna.baseCaption + QStringLiteral("   ") + QStringLiteral(" [")
                       + QDir::toNativeSeparators(nazwa) + QLatin1Char(']'));
    };
    okno.zablokujOdswiezanie = [this](bool zablokuj) { setUpdatesEnabled(!zablokuj); };
    okno.aktualizujKorekty = [this] { m_mapy->AktualizujKontrolkeKorekt(); };
    okno.uloz = [this] { tmrResizeTimer(); };
    okno.pokazStrone = [this](ZdarzeniaOkna::Strona strona) {
        advPageControl->setCurrentWidget(strona == ZdarzeniaOkna::Strona::Oscyloskop ? m_strony.atbsOscyloskop
                                                                                     : m_strony.atbsMapy);
    };
    okno.nazwaProduktu = NazwaProduktu;
    m_pliki = new PlikiOkna(this, *m_ustawienia, std::move(okno));

    m_pliki->DodajDoMenu(plik);
}

void TFrmGui::UtworzOknoAutoWyszukiwania()
{
    m_polaczenie->UtworzOknoAutoWyszukiwania();
}

void TFrmGui::UstawTimery()
{
    struct OpisTimera
    {
        QTimer TFrmGui::*timer;
        int okres;
        void (TFrmGui::*obsluga)();
    };
    // A timer without a handler here is connected by the page that starts it (firmware,
    // algorithm, calibration button).
    const OpisTimera timery[] = {
        {&TFrmGui::tmrResize, 10, &TFrmGui::tmrResizeTimer},
        {&TFrmGui::tmrOstrzezenie, 1000, &TFrmGui::tmrOstrzezenieTimer},
        {&TFrmGui::tmrRozruch, 100, &TFrmGui::tmrRozruchTimer},
        {&TFrmGui::tmrKomunikatNastawy, 50, &TFrmGui::tmrKomunikatNastawyTimer},
        {&TFrmGui::tmrCzyscKomunikat, 4000, nullptr},
    };
    for (const auto& t : timery) {
        QTimer& timer = this->*(t.timer);
        timer.setInterval(t.okres);
        if (t.obsluga)
            connect(&timer, &QTimer::timeout, this, [this, f = t.obsluga] { (this->*f)(); });
        m_zegar.Przejmij(timer);
    }
    // The clearing falls due on the window's clock; the timer only looks at it.
    connect(&tmrCzyscKomunikat, &QTimer::timeout, this, [this] {
        if (m_zegar.Teraz() - m_czyscKomunikatOd >= tmrCzyscKomunikat.interval())
            tmrCzyscKomunikatTimer();
    });
}

void TFrmGui::CzyscKomunikatPozniej()
{
    if (!tmrCzyscKomunikat.isActive()) {
        m_czyscKomunikatOd = m_zegar.Teraz();
        tmrCzyscKomunikat.start();
        return;
    }
    // The delay runs on from its start, as the form's timer did when enabled again: live frames
    // ask for it ten times a second, and starting it afresh each time would keep a stale
    // message for as long as the controller sends. They also see it fall due.
    if (m_zegar.Teraz() - m_czyscKomunikatOd >= tmrCzyscKomunikat.interval())
        tmrCzyscKomunikatTimer();
}

void TFrmGui::PokazKomunikatPanelu(const QString& tekst)
{
    // A message shown anew is cleared 4 s after it stops, not by a delay begun before it.
    tmrCzyscKomunikat.stop();
    m_stanOkna.messagePanelText = tekst;
    pnlKomunikaty->setText(tekst);
}

void TFrmGui::BrakDanychBiezacych()
{
    // The engine may announce while the window is taken apart.
    if (m_zniszczone || !m_utworzone)
        return;
    m_okna->BrakDanychBiezacych();
    if (m_oscyloskop && m_silnik->Stan().ZPliku())
        m_oscyloskop->PlikZrodlem();
    // The controller's state message was the last frame's; no frame will clear it now. Any
    // other message (a refused port, the freeze frames' reading) stays.
    if (!m_stanOkna.controllerMessageText.isEmpty() && pnlKomunikaty->text() == m_stanOkna.controllerMessageText) {
        tmrCzyscKomunikat.stop();
        pnlKomunikaty->clear();
        m_stanOkna.messagePanelText.clear();
    }
    m_stanOkna.controllerMessageText.clear();
}

// ---------------------------------------------------------------------------------------------
// Start

void TFrmGui::FormCreate()
{
    ZbudujOknaIOscyloskop();

    // Program settings. Whatever the start stores (missing defaults, the language module's
    // choices) reaches the file in one write when the window is built, not one write each.
    const ProgramSettings::Batch zapisyStartu(*m_ustawienia);
    WczytajUstawieniaRejestru();

    UtworzJezykISilnik();
    ZbudujStronyIKontrolki();

    // Language files: the first start writes the built-in English file and chooses it.
    if (!m_jezyk->SaJezyki()) {
        if (m_jezyk->ZapiszWbudowanyJezyk(menuJezyk) == TModulJezyka::WynikPierwszegoStartu::BrakZasobu)
            return;
    }
    TlumaczOkno();

    WczytajZasobyProgramu();
}

void TFrmGui::ZbudujOknaIOscyloskop()
{
    // Long-lived windows, owned by the main window.
    UtworzOknaProgramu();
    ZbudujStroneFirmware();
    ZbudujStroneSerwisowa();

    // The map slider, in the autocalibration page's panel, hidden.
    m_kalibracja->UtworzSuwak();

    // Branding.
    setAcceptDrops(true);

    // The open dialogs share the save dialogs' filters; the title is the product name.

    // The version and the caption.
    m_wersja = std::make_unique<TFileVersion>();
    m_wersjaPliku = m_wersja->GetVersion();
    m_stanOkna.baseCaption = NazwaProduktu + QStringLiteral("  ver. ") + m_wersjaPliku.fileVersion;
    setWindowTitle(m_stanOkna.baseCaption);

    // The oscilloscope.
    ZbudujStroneOscyloskopu();
}

void TFrmGui::UtworzJezykISilnik()
{
    // The language module and its menu.
    const std::shared_ptr<ProgramSettings> ustawienia = m_ustawienia;
    LanguageSettings jezykUstawienia{
        [ustawienia](const QString& nazwa, int domyslna) { return ustawienia->readInt(nazwa, domyslna); },
        [ustawienia](const QString& nazwa, int wartosc) { ustawienia->writeInt(nazwa, wartosc); }};
    m_jezyk = m_otoczenie.folderyJezykow.isEmpty()
        ? std::make_unique<TModulJezyka>(jezykUstawienia)
        : std::make_unique<TModulJezyka>(jezykUstawienia, m_otoczenie.folderyJezykow);
    m_jezyk->WypelnijMenuJezykow(menuJezyk);

    // The engine.
    m_silnik = m_otoczenie.bibliotekaObd.isEmpty() ? std::make_unique<TSilnikAplikacji>()
                                                   : std::make_unique<TSilnikAplikacji>(m_otoczenie.bibliotekaObd);
    m_silnik->OnKomunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    m_silnik->ObserwujStan([this](StanAplikacji::Zmiana zmiana) {
        if (zmiana == StanAplikacji::Zmiana::BrakDanychBiezacych)
            BrakDanychBiezacych();
        else if (zmiana == StanAplikacji::Zmiana::ParametryBiezace)
            RamkaBiezaca();
    });
    PodgladajKomendy(*m_silnik, m_otoczenie);
    m_jezyk->Silnik = m_silnik.get();
    m_jezyk->ZnakEdycji = KodEdycji;
    m_jezyk->OpcjeZnaczone = {4, 5, 0};
    m_jezyk->OpcjaZastepcza.clear();
}

void TFrmGui::ZbudujStronyIKontrolki()
{
    // The car-parameters page with its service-interval list.
    UtworzStroneParametrowAuta();

    // The maps page with the map chart in pnlMapa, on TSterownik's image, and its colours.
    UtworzStroneMap();

    // The program's own version numbers.
    m_stanOkna.ownVersion = {m_wersjaPliku.major, m_wersjaPliku.minor, m_wersjaPliku.release, m_wersjaPliku.build};

    // The port lister and the owning lists.
    // The adapters are listed through the same D2XX library as the OBD driver uses.
    m_silnik->UtworzListePortow(m_ustawienia, m_otoczenie.bibliotekaObd);

    // The generated controls.
    UtworzKontrolki();
    m_stronaNastaw->UstawWidocznoscNastawAdaptacji(m_silnik->OdczytajNastawe(AdresNastawy::Algorytm).Value);
    PolaczEdytoryObrotow();
    PolaczZdarzeniaOkna();
    // From here on every control the handler touches exists, even when a first start without
    // the built-in language file ends the creation early.
    m_utworzone = true;

    // This computer's identity for the change history.
    m_stanOkna.computerIdentity = TPCCode::Pobierz().trimmed();

    // Whether FormShow places the window at its stored position.
    m_pozycjaZapamietana =
        WindowPlacement::atStart(m_ustawienia->storedPlacement(), EkranOkna(*this)).position.has_value();

    // More long-lived windows; the file dialogs' folders.
    m_okna->UtworzOknaKalibracji();
    PodlaczKalibracje();
    // The file dialogs' folders are kept by the files (PlikiOkna).
    m_okna->Podlacz(menuBar(), menuSprawdzAktualizacje,
                    {m_start.petrolColour, m_start.gasColour, m_start.differenceColour});
    ZbudujPolecenia();
}

void TFrmGui::WczytajZasobyProgramu()
{
    // The About window's logo.
    m_okna->WczytajLogo();

    // The program's icon, which the tray icon takes as well.
    QApplication::setWindowIcon(IkonaProgramu());
    setWindowIcon(QApplication::windowIcon());

    // Car makes and models.
    if (!m_marki.WczytajZasoby())
        qWarning("The built-in car makes and models are missing.");
    m_parametryAuta->WypelnijMarki();
}

void TFrmGui::WczytajUstawieniaRejestru()
{
    const QString folder = m_otoczenie.folderDanych.isEmpty() ? ProgramSettings::dataFolder()
                                                              : m_otoczenie.folderDanych;
    m_start = m_ustawienia->loadAll(folder);
    m_polaczenie->WczytajUstawienia(m_start);
    m_boczny->UstawSygnalBledow(m_start.beepOnErrors);
    m_pliki->UstawFoldery({m_start.settingsFolder, m_start.scopeFolder, m_start.pictureFolder});
    m_stanOkna.newFirmwareNotice = m_start.newFirmwareMessage;
    // The layout buttons and the zero axis of the oscilloscope page; the chart colours reach the
    // map chart with the maps page.
    m_oscyloskop->UstawStart(m_start.zeroAxis, m_start.scopeArrangement);
}

void TFrmGui::showEvent(QShowEvent* zdarzenie)
{
    QMainWindow::showEvent(zdarzenie);
    if (!m_pokazane) {
        m_pokazane = true;
        FormShow();
    }
}

void TFrmGui::FormShow()
{
    const QRect ekran = EkranOkna(*this);
    const WindowPlacement::AtStart miejsce = WindowPlacement::atStart(m_ustawienia->storedPlacement(), ekran);
    if (miejsce.size)
        resize(*miejsce.size);
    if (miejsce.position && m_pozycjaZapamietana)
        move(*miejsce.position);
    else
        move(ekran.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
    if (miejsce.maximised)
        setWindowState(windowState() | Qt::WindowMaximized);

    advPageControlChange();
    // The error page's grid is laid out again with the errors page.

    // Editors living outside the settings page take the last layout's measures.
    const PanelBoczny::Uklad& uklad = m_boczny->OstatniUklad();
    if (uklad.czcionka > 0)
        for (int adres : {AdresNastawy::SrednicaDyszy, AdresNastawy::PrzelaczenieCylindrow,
                          AdresNastawy::TemperaturaSzybkiegoStartu})
            if (LTKontrolkaNastawy1* e = Edytor(adres))
                e->UstawRozmiar(uklad.czcionka, uklad.etykieta, uklad.pole);

    tmrRozruch.start();
}

void TFrmGui::tmrRozruchTimer()
{
    tmrRozruch.stop();

    m_silnik->RozpocznijLaczenie(m_polaczenie->Port(), m_polaczenie->NumerSeryjnyFtdi(), m_polaczenie->AutoSzukanie());

    const QString plik = m_otoczenie.argumenty.value(0);
    // A file named on the command line is opened offline (no controller is connected yet, so
    // a settings file opens into the program); the program does not connect. The file's page
    // comes to the front, as after a dropped file.
    if (!m_pliki->OtworzPlik(plik))
        WyslijDoSilnika(KomendaSilnika::Polacz, m_polaczenie->Port());

    menuSprawdzAktualizacje->setVisible(true);
    if (m_start.startupUpdateCheck)
        m_aktualizacje->SprawdzPoStarcie();
    m_stanOkna.layoutBlocked = false;

    // The application's first idle moment after start-up starts one layout.
    QMetaObject::invokeMethod(
        this, [this] { ApplicationEvents1Idle(); }, Qt::QueuedConnection);
}

void TFrmGui::ApplicationEvents1Idle()
{
    if (m_pierwszaBezczynnosc || tmrRozruch.isActive())
        return;
    m_pierwszaBezczynnosc = true;
    tmrResize.start();
}

void TFrmGui::resizeEvent(QResizeEvent* zdarzenie)
{
    QMainWindow::resizeEvent(zdarzenie);
    FormResize();
}

void TFrmGui::FormResize()
{
    if (!m_stanOkna.layoutBlocked)
        tmrResize.start();
}

// ---------------------------------------------------------------------------------------------
// End

void TFrmGui::closeEvent(QCloseEvent* zdarzenie)
{
    if (FormCloseQuery()) {
        // A recording still being read is not shown in a closed window.
        m_pliki->PorzucNagranie();
        zdarzenie->accept();
    } else {
        zdarzenie->ignore();
    }
}

void TFrmGui::Zakocz1Click()
{
    close();
}

void TFrmGui::SkasujUstawieniaPrzyZamknieciu()
{
    m_stanOkna.deleteAllSettingsRequest = true;
    close();
}

bool TFrmGui::FormCloseQuery()
{
    const QString pytanie =
        TekstKomunikatu(m_stanOkna.deleteAllSettingsRequest ? Tekst::SkasowacUstawienia : Tekst::ZamknijProgram);
    // A running autocalibration is offered to be stopped first.
    if (m_kalibracja->Trwa())
        m_kalibracja->Stop();
    if (!Prompts::instance().question(this, TekstKomunikatu(Tekst::Tytul), pytanie)) {
        m_stanOkna.deleteAllSettingsRequest = false;
        return false;
    }
    if (m_ustawienia->keyExists()) {
        m_ustawienia->storePlacement(frameGeometry(), size(), isMaximized(), EkranOkna(*this));
        if (m_stanOkna.deleteAllSettingsRequest)
            m_ustawienia->deleteKey();
    }
    WyslijDoSilnika(KomendaSilnika::RozlaczZOkna);
    return true;
}

void TFrmGui::FormDestroy()
{
    if (m_zniszczone || !m_silnik)
        return;
    m_zniszczone = true;
    m_listaStron.clear();
    m_okna->UsunOkna();
    m_mapy.reset();
    m_kalibracja->UsunSuwak();
    m_firmware.reset();  // with its window and the firmware panel moved into it
    m_bledy->ZatrzymajOdczyt();
    m_oscyloskop.reset();
    m_wersja.reset();
    m_jezyk.reset();
    m_boczny->UsunKontrolki();
    m_nastawy.Zwolnij();
    if (m_parametryAuta)
        m_parametryAuta->UsunPola();
    m_okna->UsunDuzeWskazniki();
    m_silnik.reset();
    m_okna->UsunOknaNastaw();
    for (QTimer* t : {&tmrResize, &tmrOstrzezenie, &tmrRozruch, &tmrKomunikatNastawy, &tmrCzyscKomunikat})
        t->stop();
    m_aktualizacje->Zatrzymaj();
    m_kalibracja->Zatrzymaj();
}

// ---------------------------------------------------------------------------------------------
// Sleep and wake-up

void TFrmGui::UsypianieSystemu()
{
    m_silnik->WstrzymajLaczenie();
    WyslijDoSilnika(KomendaSilnika::Rozlacz);
}

void TFrmGui::WybudzenieSystemu()
{
    WyslijDoSilnika(KomendaSilnika::Polacz, m_polaczenie->Port());
}

// ---------------------------------------------------------------------------------------------
// Timers

void TFrmGui::tmrOstrzezenieTimer()
{
    if (!winId())
        return;
    tmrOstrzezenie.stop();
    if (m_stanOkna.ftdiWarningShown)
        return;
    m_stanOkna.ftdiWarningShown = true;
    // The text has no placeholders, and the two values the engine sends with the identification
    // are always 0: the warning shows the text alone.
    Prompts::instance().warning(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(Tekst::StarySterownikFtdi));
}

void TFrmGui::tmrKomunikatNastawyTimer()
{
    tmrKomunikatNastawy.stop();
    const int tekst = m_stanOkna.pendingSettingWarning == ZdarzenieKontrolki::GranicaObrotowPrzelaczenia
        ? Tekst::ObrotyPonizejMinimum
        : m_stanOkna.pendingSettingWarning == ZdarzenieKontrolki::GranicaMinimalnychObrotow ? Tekst::ObrotyPowyzejProgu
                                                                                            : -1;
    m_stanOkna.pendingSettingWarning = 0;
    if (tekst >= 0)
        Prompts::instance().warning(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(tekst));
}

void TFrmGui::tmrCzyscKomunikatTimer()
{
    if (m_bledy->CzekaNaRamki())
        return;
    pnlKomunikaty->clear();
    m_stanOkna.messagePanelText.clear();
    tmrCzyscKomunikat.stop();
}

// ---------------------------------------------------------------------------------------------
// Engine

void TFrmGui::WyslijDoSilnika(int code, int number, int value, void* object, const std::uint8_t* dane, int length)
{
    if (m_silnik)
        m_silnik->ObsluzKomunikat(Nadawca::Okno, code, number, value, object, dane, length);
}

bool TFrmGui::TrybPliku() const
{
    return m_silnik && m_silnik->Stan().ZPliku();
}

void TFrmGui::PokazBrakPolaczenia()
{
    Prompts::instance().warning(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(Tekst::BrakPolaczenia));
}

void TFrmGui::DopiszLogSterownika(const QString& tekst, std::uint32_t kolor)
{
    m_serwis->DopiszLog(tekst, kolor);
}

void TFrmGui::ObsluzKomunikat(int sender, int code, int number, int value, void* object, const std::uint8_t* dane,
                              int length)
{
    (void)object;
    if (m_zniszczone || !m_utworzone)
        return;
    // A message can store many values (the oscilloscope channels at identification): one
    // write of the settings, so the link's tick is not held up by the disk.
    ProgramSettings::Batch partia(*m_ustawienia);
    if (sender == Nadawca::Silnik) {
        switch (code) {
        case KomunikatLacza::StanPolaczenia:
            StanPolaczenia(number);
            break;
        case KomunikatLacza::Rozlaczony:
            Rozlaczono();
            break;
        case KomunikatLacza::SzukanieNaPorcie:
            m_polaczenie->PokazWyszukiwaniePortu(number);
            break;
        case KomunikatLacza::StartAktualizacji:
        case KomunikatLacza::StronaPotwierdzona:
        case KomunikatLacza::KoniecAktualizacji:
            m_firmware->Postep(code, number);
            break;
        default:
            KomunikatSilnika(code, number, value, dane, length);
            break;
        }
    } else if (sender == Nadawca::Kontrolki && ZdarzenieKanalu(code)) {
        m_oscyloskop->ZdarzenieKanalu(code, number, value);
    } else if (sender == Nadawca::Kontrolki
               && (code == ZdarzenieKontrolki::GranicaObrotowPrzelaczenia
                   || code == ZdarzenieKontrolki::GranicaMinimalnychObrotow)) {
        m_stanOkna.pendingSettingWarning = code;
        // The warning comes after the editor has lost the focus, so its stepping stops.
        m_stronaNastaw->FokusNaPodpowiedz();
        tmrKomunikatNastawy.start();
    } else if (sender == Nadawca::Kontrolki) {
        ObsluzZdarzenieKontrolki(code, number, value, object, dane, length);
    }
    // The other events of the program's own controls are handled with their pages.
}

void TFrmGui::StanPolaczenia(int numer)
{
    switch (numer) {
    case StanPolaczenia::Wylaczone:
        m_boczny->PokazSwiatloPolaczenia();
        m_polaczenie->UstawPolaczony(false);
        if (!TrybPliku())
            m_boczny->PokazStanPolaczenia(StanSwiatla::StanRozlaczony);
        break;
    case StanPolaczenia::Laczenie: {
        if (m_firmware && m_firmware->WysylanieTrwa())
            break;
        m_bledy->ZatrzymajOdczyt();
        m_polaczenie->UstawPolaczony(true);
        // The link looks for the controller again after its live data stopped (it no longer
        // answers, or it started afresh): the last values are no car's any more, so the panel
        // shows none, as after a disconnect, until live data come again.
        if (m_boczny->PokazLaczenie(m_silnik->Lacze().KrokPolaczenia, KrokowPolaczenia)) {
            setUpdatesEnabled(false);
            m_boczny->WartosciSpoczynkowe();
            setUpdatesEnabled(true);
        }
        break;
    }
    case StanPolaczenia::Aplikacja:
        m_polaczenie->UstawPolaczony(true);
        // The connection shows its end in the register once, when the picture takes over.
        if (m_boczny->PokazDaneBiezace())
            DopiszRejestrStanuPracy(m_jezyk->TekstStatusu(StanSwiatla::StanLaczenie));
        m_bledy->WznowOdczyt();
        break;
    case StanPolaczenia::Bootloader:
        m_polaczenie->UstawPolaczony(true);
        m_boczny->PokazBootloader();
        break;
    default:
        break;
    }
}

void TFrmGui::Rozlaczono()
{
    // Updates stay off while the displays change; turning them on again posts one repaint,
    // which the event loop does after the engine's call has returned. Nothing here runs the
    // event loop, so no other message reaches the window before this one is finished.
    setUpdatesEnabled(false);
    // A file that is the source keeps its name in the caption: its data are still what shows.
    if (!TrybPliku())
        setWindowTitle(m_stanOkna.baseCaption);
    m_polaczenie->Rozlaczono();
    m_boczny->Rozlaczono(TrybPliku());
    setUpdatesEnabled(true);
}

void TFrmGui::WrocDoStanuPoczatkowego()
{
    // The windows that edit a controller's settings, as a new identification closes them.
    m_okna->ZamknijOknaNastaw();
    m_firmware->ZamknijOkno();
    m_okna->UsunMenuWskaznikow();
    m_bledy->CzyscRejestr();
    m_stan = StanSterownika{};
    m_historia = HistoriaZmian{};
    m_niezapisaneBloki.clear();
    // The OBD PIDs of the last controller, down to the bare header row.
    advgridOBD->clearContents();
    advgridOBD->setRowCount(1);
    // A calibration the line took with it ends on the page alone (nothing is left to send it to),
    // the oscilloscope holds neither channel nor capture of the last controller, the pages come
    // back and the settings page is the shown one again, as at the start.
    m_kalibracja->WrocDoStanuPoczatkowego();
    Oscyloskop()->Reset();
    PokazPozostaleStrony(true);
    advPageControl->setCurrentWidget(m_strony.atbsNastawy);
}

void TFrmGui::PokazPozostaleStrony(bool widoczne)
{
    for (QWidget* strona : {m_strony.atbsParametryAuta, m_strony.atbsNastawy, m_strony.atbsMapy,
                            m_strony.atbsOscyloskop, m_strony.atbsBledy})
        advPageControl->setTabVisible(advPageControl->indexOf(strona), widoczne);
}

// ---------------------------------------------------------------------------------------------
// The main window's translation: handing the module what it needs, and the language-changed event.

void TFrmGui::TlumaczOkno()
{
    m_jezyk->OknoGlowne = this;
    m_jezyk->RegulyKontrolek = TlumaczenieKontrolek::Reguly();
    m_jezyk->PoTlumaczeniuOknaGlownego = [this] {
        ObsluzKomunikat(Nadawca::Kontrolki, ZdarzenieKontrolki::JezykZmieniony, 0, 0, nullptr, nullptr, 0);
    };
    // Every window of the program shows the current language before it is shown, also one
    // created later that its opener did not translate.
    m_jezyk->TlumaczOknaPrzedPokazaniem();
    m_jezyk->Tlumacz(this);
}

void TFrmGui::JezykZmieniony()
{
    m_aktualizacje->JezykZmieniony();
    m_okna->JezykZmieniony();
    m_stronaNastaw->CzyscPodpowiedz();
    PokazPodpowiedz(3, m_stanOkna.lastHintId);  // hints are section 3 texts
    // Every window follows the language at once, open or hidden; a window renews what it
    // builds itself on the module's QEvent::LanguageChange.
    m_jezyk->TlumaczWszystkieOkna();
    for (const StronaNaZakladce& s : m_listaStron)
        s.strona->JezykZmieniony();
    if (m_okna->AKPoczatek())
        ustawPamiec(m_okna->AKPoczatek(), m_jezyk->Komunikat(KomunikatStartuAutokalibracji));
    if (!m_stanOkna.layoutBlocked)
        tmrResize.start();
    if (m_bledy)
        m_bledy->CzyscRejestr();
    if (TScope* oscyloskop = Oscyloskop())
        oscyloskop->Refresh();
}

// ---------------------------------------------------------------------------------------------
// The main window's buttons and menu items that reach the controller's own windows and commands: factory settings,
// erasing errors, the controller menu, and the keys handled when they are released.

void TFrmGui::ZbudujPolecenia()
{
    const auto tekst = [this](int tag) { return m_jezyk ? m_jezyk->TekstKomponentu(tag) : QString(); };
    const auto podpowiedz = [this](int tag) { return m_jezyk ? m_jezyk->Podpowiedz(tag) : QString(); };

    // Factory settings, at the foot of the settings page beside the hints.
    m_stronaNastaw->UtworzPrzyciskFabryczny();

    // The controller menu: its information window with the change history, and its firmware.
    auto* menuSterownik = new QMenu(tekst(Tag::Sterownik), this);
    menuSterownik->setObjectName(QStringLiteral("menuSterownik"));
    menuSterownik->menuAction()->setProperty(TModulJezyka::WlasciwoscTag, Tag::Sterownik);
    menuBar()->insertMenu(menuWskazniki->menuAction(), menuSterownik);
    const auto pozycja = [&](const char* nazwa, int tag, void (TFrmGui::*obsluga)()) {
        QAction* a = menuSterownik->addAction(tekst(tag));
        a->setObjectName(QString::fromLatin1(nazwa));
        a->setProperty(TModulJezyka::WlasciwoscTag, tag);
        a->setToolTip(podpowiedz(tag));
        connect(a, &QAction::triggered, this, [this, obsluga] { (this->*obsluga)(); });
    };
    pozycja("menuInfoSterownik", Tag::Informacje, &TFrmGui::menuInfoSterownikClick);
    pozycja("Aktulizacjaoprogramowania1", Tag::AktualizacjaOprogramowania, &TFrmGui::Aktulizacjaoprogramowania1Click);
}

void TFrmGui::menuInfoSterownikClick()
{
    m_okna->PokazInformacjeSterownika();
}

void TFrmGui::FormKeyUp(int klawisz, Qt::KeyboardModifiers modyfikatory)
{
    // F1 switches to petrol, but only while a controller answers; otherwise the key does nothing.
    if (klawisz == Qt::Key_F1 && !(modyfikatory & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier))
        && m_silnik && m_silnik->CzyPolaczony())
        PrzelaczNaBenzyne();
}

// ---------------------------------------------------------------------------------------------
// The side panel's place in the window: what it may ask of the window.

void TFrmGui::ZbudujPanelBoczny(QWidget* srodek)
{
    PanelBoczny::Okno okno;
    okno.wyslij = [this](int kod, int numer) { WyslijDoSilnika(kod, numer); };
    okno.zdarzenie = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    okno.naBenzyne = [this] { PrzelaczNaBenzyne(); };
    okno.kalibracjaTrwa = [this] { return m_kalibracja->Trwa(); };
    okno.czyscPodpowiedz = [this] { m_stronaNastaw->CzyscPodpowiedz(); };
    okno.poziomGazu = [this](int poziom) { m_okna->PokazPoziomWpg(poziom); };
    okno.pokazWpg = [this] { m_okna->PokazWpg(); };
    okno.liczbaCylindrow = [this] {
        const LTKontrolkaNastawy1* e = Edytor(AdresNastawy::LiczbaCylindrow);
        return e ? e->Nastawa().Value : 0;
    };
    m_boczny = new PanelBoczny(srodek, m_zegar, std::move(okno));
}

// ---------------------------------------------------------------------------------------------
// The car-parameters and settings pages' place in the window: what they may ask of the window.

void TFrmGui::ZbudujStroneNastaw()
{
    StronaNastaw::Okno okno;
    okno.wyslij = [this](int kod) { WyslijDoSilnika(kod); };
    okno.polaczony = [this] { return m_silnik && m_silnik->CzyPolaczony(); };
    okno.brakPolaczenia = [this] { PokazBrakPolaczenia(); };
    okno.jezyk = [this] { return m_jezyk.get(); };
    okno.edytor = [this](int adres) { return Edytor(adres); };
    okno.nastawa = [this](int adres) { return m_silnik->OdczytajNastawe(adres); };
    m_stronaNastaw = new StronaNastaw(m_strony.atbsNastawy, std::move(okno));
}

void TFrmGui::UtworzStroneParametrowAuta()
{
    StronaParametrowAuta::Okno okno;
    okno.wyslij = [this](int kod, int numer, int wartosc, const std::uint8_t* dane, int dlugosc) {
        WyslijDoSilnika(kod, numer, wartosc, nullptr, dane, dlugosc);
    };
    okno.zdarzenie = [this](int s, int k, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, k, n, v, o, d, l);
    };
    okno.edytor = [this](int adres) { return Edytor(adres); };
    okno.miaryUkladu = [this] {
        const PanelBoczny::Uklad& u = m_boczny->OstatniUklad();
        return std::array<int, 3>{u.czcionka, u.etykieta, u.pole};
    };
    okno.zablokujOdswiezanie = [this](bool zablokuj) { setUpdatesEnabled(!zablokuj); };
    okno.brakPolaczenia = [this] { PokazBrakPolaczenia(); };
    m_parametryAuta =
        new StronaParametrowAuta(m_strony.atbsParametryAuta, *m_silnik, *m_jezyk, m_marki, m_zegar, std::move(okno));
}

// ---------------------------------------------------------------------------------------------
// The main window's side of the autocalibration page: the calls the page makes into the window and the switch to the
// page.

void TFrmGui::PodlaczKalibracje()
{
    GospodarzKalibracji& g = m_kalibracja->Gospodarz;
    g.Jezyk = [this] { return m_jezyk.get(); };
    g.Polaczony = [this] { return m_silnik && m_silnik->CzyPolaczony(); };
    g.PokazBrakPolaczenia = [this] { PokazBrakPolaczenia(); };
    g.WyslijDoSilnika = [this](int kod, int numer, int wartosc) { WyslijDoSilnika(kod, numer, wartosc); };
    g.OnKomunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    g.Edytor = [this](int adres) { return Edytor(adres); };
    g.WartoscNastawy = [this](int adres) { return m_silnik->OdczytajNastawe(adres).Value; };
    g.WersjaProtokolu = [this] { return m_silnik->WersjaProtokolu(); };
    g.DopiszRejestrStanuPracy = [this](const QString& tekst) { DopiszRejestrStanuPracy(tekst); };
    g.ZapiszZmianeWHistorii = [this](RodzajZmiany rodzaj) { ZapiszZmianeWHistorii(rodzaj); };
    g.PokazPozostaleStrony = [this](bool widoczne) { PokazPozostaleStrony(widoczne); };
    g.UstawCzasyWtrysku = [this](bool wlaczone) { m_boczny->UstawCzasyWtrysku(wlaczone); };
    g.WlaczWszystkieWtryskiwacze = [this] { m_boczny->WlaczWszystkieWtryskiwacze(); };
    g.PokazStroneKalibracji = [this] { PokazStroneKalibracji(); };
    g.PokazMapy = [this] {
        m_mapy->Zakladki()->setCurrentIndex(0);  // the bar view
        advPageControl->setCurrentWidget(m_strony.atbsMapy);
    };
    g.ZablokujOdswiezanie = [this](bool zablokuj) { setUpdatesEnabled(!zablokuj); };
    g.MiaryUkladu = [this] {
        const PanelBoczny::Uklad& u = m_boczny->OstatniUklad();
        return std::array<int, 3>{u.czcionka, u.etykieta, u.pole};
    };
    g.OknoWyboru = [this] { return FrmKalibracjaWybor.data(); };
    m_kalibracja->PodlaczOkna(m_okna->AKPoczatek(), m_okna->AutokalibracjaInfo());
}

void TFrmGui::PokazStroneKalibracji()
{
    // Choosing the page runs the page-change handlers (the oscilloscope moves in); a page
    // already shown runs them here.
    if (advPageControl->currentWidget() != m_strony.atbsKalibracja) {
        advPageControl->setCurrentWidget(m_strony.atbsKalibracja);
    } else {
        advPageControlCanChange(m_strony.atbsKalibracja, m_strony.atbsKalibracja);
        advPageControlChange();
    }
}

// ---------------------------------------------------------------------------------------------
// The main window's side of the maps page: the calls the page makes into the window; the page itself is StronaMap.

void TFrmGui::UtworzStroneMap()
{
    StronaMap::Okno okno;
    okno.wyslij = [this](int kod, int numer, int wartosc) { WyslijDoSilnika(kod, numer, wartosc); };
    okno.brakPolaczenia = [this] { PokazBrakPolaczenia(); };
    okno.komunikat = [this](const QString& tekst) { pnlKomunikaty->setText(tekst); };
    okno.zapiszUstawienia = [this] { m_pliki->Zapiszustawieniazpliku1Click(); };
    okno.ustawieniaAA = [this] { m_okna->PokazUstawieniaAA(); };
    okno.kalibracja = [this] {
        // A file shown offline has no controller to calibrate.
        if (TrybPliku())
            return;
        PokazStroneKalibracji();
        m_oscyloskop->UstawFokus();
        m_kalibracja->Start();
    };
    okno.edytor = [this](int adres) { return Edytor(adres); };
    okno.zegar = &m_zegar;
    m_mapy = std::make_unique<StronaMap>(m_strony.atbsMapy, *m_silnik, *m_jezyk, std::move(okno));
    m_mapy->UstawKolory(m_okna->KoloryWykresu());
    // The calibration page reads the corrections in use and resets the multiplier at its end.
    GospodarzKalibracji& kalibracja = m_kalibracja->Gospodarz;
    kalibracja.FlagiKorekt = [this] { return m_mapy->Wykres()->FlagiKorekt(); };
    kalibracja.UstawDomyslnyMnoznik = [this] { m_mapy->Wykres()->UstawDomyslnyMnoznik(); };
}

// ---------------------------------------------------------------------------------------------
// The oscilloscope page's place in the window: what it may ask of the window, and the window's side of the page's work
// (the side panel's displays, the settings windows, the file dialogs).

TScope* TFrmGui::Oscyloskop() const
{
    return m_oscyloskop ? m_oscyloskop->Oscyloskop() : nullptr;
}

void TFrmGui::ZbudujStroneOscyloskopu()
{
    using Folder = StronaOscyloskopu::Folder;
    StronaOscyloskopu::Okno okno;
    okno.polaczony = [this] { return m_silnik->CzyPolaczony(); };
    okno.trybPliku = [this] { return TrybPliku(); };
    okno.jezyk = [this] { return m_jezyk.get(); };
    okno.komunikat = [this](int numer) { return TekstKomunikatu(numer); };
    okno.cechySterownika = [this] {
        ScopeControllerTraits cechy;
        cechy.family = m_silnik->Informacje().RodzinaSterownika;
        cechy.cylinders = m_silnik->Informacje().LiczbaCylindrow;
        cechy.group1 = m_silnik->CzyModelZGrupy1();
        cechy.group2 = m_silnik->CzyModelZGrupy2();
        cechy.group3 = m_silnik->CzyModelZGrupy3();
        return cechy;
    };
    okno.ramkaBiezaca = [this] {
        return std::pair{m_silnik->Informacje().OkresRamkiBiezacej, m_silnik->Informacje().DlugoscRamkiBiezacej};
    };
    okno.parametr = [this](int n) { return m_silnik->OdczytajParametrBiezacy(n); };
    okno.wygladWyswietlacza = [this](int n, std::optional<int> kolor, std::optional<bool> widoczny) {
        LTVisualParamControl* d = m_boczny->WyswietlaczParametru(n);
        if (!d)
            return;
        if (kolor)
            d->SetColour(static_cast<std::uint32_t>(*kolor));
        if (widoczny) {
            d->SetScopeVisible(*widoczny);
            d->PaintMarker();
        }
    };
    okno.wygladWyswietlaczy = [this](const std::function<std::pair<int, bool>(int)>& wyglad) {
        auto ustaw = [&wyglad](LTVisualParamControl* d) {
            const auto [kolor, widoczny] = wyglad(d->Parametr().Id);
            d->SetColour(static_cast<std::uint32_t>(kolor));
            d->SetScopeVisible(widoczny);
            d->PaintMarker();
        };
        for (LTVisualParamControl* d : m_boczny->ListaParametrow())
            ustaw(d);
        for (LTCzasWtrysku* w : m_boczny->ListaWtryskow())
            for (LTVisualParamControl* d : {w->Lewy(), w->Prawy()})
                ustaw(d);
    };
    okno.odczytKursora = [this](int klucz, bool bladFlaga, double wartosc, int stanPaliwa, int stacyjka) {
        m_boczny->PokazOdczyt(klucz, wartosc, stanPaliwa, stacyjka);
        if (bladFlaga != m_boczny->BladBiezacy()) {
            m_boczny->UstawBladBiezacy(bladFlaga);
            advPageControl->update();
        }
    };
    okno.zdarzenieKontrolki = [this](int nadawca, int kod, int numer, int wartosc) {
        ObsluzKomunikat(nadawca, kod, numer, wartosc, nullptr, nullptr, 0);
    };
    const auto folderPlikow = [](Folder folder) {
        return folder == Folder::Obrazy ? PlikiOkna::Folder::Obrazy : PlikiOkna::Folder::Oscyloskop;
    };
    okno.plikDoZapisu = [this, folderPlikow](Folder folder, const QString& nazwa, const QString& filtr,
                                             const QString& rozszerzenie) {
        return m_pliki->Dialogi().zapisz(this, m_pliki->KatalogDialogu(folderPlikow(folder)), nazwa, filtr,
                                         rozszerzenie);
    };
    okno.zapamietajFolder = [this, folderPlikow](Folder folder, const QString& plik) {
        m_pliki->ZapamietajKatalog(folderPlikow(folder), plik);
    };
    okno.domyslnaNazwa = [this] { return m_pliki->DomyslnaNazwa(); };
    okno.oscyloskopSterownika = [this](bool wlaczony) { m_silnik->OscyloskopSterownika(wlaczony); };
    okno.otworzNagranie = [this] { m_pliki->SpeedButton7Click(); };
    okno.zapiszNagranie = [this] { m_pliki->SpeedButton9Click(); };
    okno.stronaWidoczna = [this] { return advPageControl->currentWidget() == m_strony.atbsOscyloskop; };
    m_oscyloskop =
        std::make_unique<StronaOscyloskopu>(m_strony.atbsOscyloskop, m_zegar, *m_ustawienia, std::move(okno));
}

// ---------------------------------------------------------------------------------------------
// The errors page's place in the window: what it may ask of the window.

void TFrmGui::ZbudujStroneBledow()
{
    StronaBledow::Okno okno;
    okno.wyslij = [this](int kod) { WyslijDoSilnika(kod); };
    okno.polaczony = [this] { return m_silnik && m_silnik->CzyPolaczony(); };
    okno.brakPolaczenia = [this] { PokazBrakPolaczenia(); };
    okno.jezyk = [this] { return m_jezyk.get(); };
    okno.komunikat = [this](int numer) { return TekstKomunikatu(numer); };
    okno.nazwaBledu = [this](int kod) { return NazwaBledu(kod); };
    okno.trybSerwisowy = [this] {
        return advPageControl->isTabVisible(advPageControl->indexOf(m_strony.atbsAdminMode));
    };
    okno.pokazKomunikat = [this](const QString& tekst) {
        m_stanOkna.messagePanelText = tekst;
        pnlKomunikaty->setText(m_stanOkna.messagePanelText);
    };
    okno.czyscKomunikat = [this] { tmrCzyscKomunikatTimer(); };
    okno.liczbaCylindrow = [this] { return m_silnik->Informacje().LiczbaCylindrow; };
    okno.oknoRamek = [this] { return m_okna->RamkiZamrozone(); };
    okno.czasZapisu = [this]() -> std::optional<double> {
        TScope* oscyloskop = Oscyloskop();
        if (!oscyloskop || oscyloskop->Model().Count() <= 0 || oscyloskop->Model().Paused())
            return std::nullopt;
        // The capture's time, which goes on when a full capture drops its oldest frames.
        const ScopeModel& m = oscyloskop->Model();
        return (static_cast<double>(m.Count()) + m.DroppedFrames()) * m.SamplePeriod() * 0.001;
    };
    m_bledy = new StronaBledow(m_strony.atbsBledy, advPageControl, m_zegar, std::move(okno));
}

void TFrmGui::DopiszRejestrStanuPracy(const QString& tekst)
{
    m_bledy->DopiszRejestr(tekst);
}

// ---------------------------------------------------------------------------------------------
// The service page's place in the window: what it may ask of the window.

void TFrmGui::ZbudujStroneSerwisowa()
{
    StronaSerwisu::Okno okno;
    okno.wyslij = [this](int kod, int numer, int wartosc, const std::uint8_t* dane, int dlugosc) {
        WyslijDoSilnika(kod, numer, wartosc, nullptr, dane, dlugosc);
    };
    okno.polaczony = [this] { return m_silnik->CzyPolaczony(); };
    okno.wBootloaderze = [this] { return m_silnik->CzyWBootloaderze(); };
    okno.szybkiOscyloskop = [this](bool wlaczony) { m_silnik->OscyloskopSterownika(wlaczony); };
    okno.komunikat = [this](int numer) { return m_jezyk->Komunikat(numer); };
    okno.brakPolaczenia = [this] { PokazBrakPolaczenia(); };
    okno.statusLaczenia = [this] { m_boczny->PokazStanPolaczenia(StanSwiatla::StanLaczenie); };
    okno.wgrajAktualizacje = [this] { m_firmware->Wgraj(); };
    okno.dodatkoweParametry = [this](bool pokaz) {
        setUpdatesEnabled(false);
        m_boczny->PokazDodatkoweParametry(pokaz);
        setUpdatesEnabled(true);
        // More or fewer displays: the panel fits its rows and font to them again.
        tmrResize.start();
    };
    okno.ramkiZamrozone = [this] { m_bledy->KliknijRamki(); };
    okno.czasyWtrysku = [this](bool wlaczone) { m_boczny->UstawCzasyWtrysku(wlaczone); };
    okno.wszystkieWtryskiwacze = [this] { m_boczny->WlaczWszystkieWtryskiwacze(); };
    okno.zapisOscyloskopu = [this]() -> ScopeModel* { return Oscyloskop() ? &Oscyloskop()->Model() : nullptr; };
    okno.pokazNastawy = [this] { advPageControl->setCurrentWidget(m_strony.atbsNastawy); };
    okno.logLacza = [this](bool chciany) {
        if (chciany)
            m_silnik->UstawOnTekst(
                [this](const QString& tekst, std::uint32_t kolor) { DopiszLogSterownika(tekst, kolor); });
        else
            m_silnik->UstawOnTekst(nullptr);
    };
    m_serwis = new StronaSerwisu(m_strony.atbsAdminMode, advPageControl, std::move(okno));
}

// ---------------------------------------------------------------------------------------------
// The firmware page's place in the window: what it may ask of the window.

void TFrmGui::ZbudujStroneFirmware()
{
    StronaFirmware::Okno okno;
    okno.polaczony = [this] { return m_silnik->CzyPolaczony(); };
    okno.wBootloaderze = [this] { return m_silnik->CzyWBootloaderze(); };
    okno.informacje = [this]() -> const SterownikInformacje& { return m_silnik->Informacje(); };
    okno.naBenzynie = [this] { return m_silnik->Stan().RamkaBiezaca().NaBenzynie(); };
    okno.naBenzyne = [this] { WyslijDoSilnika(KomendaSilnika::TrybPracy); };
    okno.wgraj = [this](const QString& sciezka) { m_silnik->WgrajOprogramowanie(sciezka); };
    okno.zapiszZmiane = [this] { ZapiszZmianeWHistorii(RodzajZmiany::Oprogramowanie); };
    okno.komunikat = [this](int numer) { return m_jezyk->Komunikat(numer); };
    okno.tekstDialogu = [this](int numer) { return m_jezyk->TekstDialogu(numer); };
    // The captions are built before the language is loaded; it names them by their tags later.
    okno.tekstKomponentu = [this](int tag) { return m_jezyk ? m_jezyk->TekstKomponentu(tag) : QString(); };
    okno.tekst14 = [this](int numer) { return m_jezyk->Tekst14(numer); };
    okno.panelKomunikatow = [this](const QString& tekst) { pnlKomunikaty->setText(tekst); };
    okno.czyscKomunikat = [this] { tmrCzyscKomunikatTimer(); };
    okno.zegar = &m_zegar;
    // The panel is built on the firmware tab; the page moves it into its window.
    QWidget* panel = UtworzPanel(m_strony.atbsFirmWare, "pnlFirmWare");
    m_strony.atbsFirmWare->layout()->addWidget(panel);
    m_firmware = std::make_unique<StronaFirmware>(this, panel, std::move(okno));
}

void TFrmGui::Aktulizacjaoprogramowania1Click()
{
    if (!m_silnik->CzyPolaczony()) {
        PokazBrakPolaczenia();
        return;
    }
    m_firmware->Odswiez(true);
}

// ---------------------------------------------------------------------------------------------
// The program windows' place in the main window: what they and the setting-hosting windows may ask of it.

// ---------------------------------------------------------------------------------------------
// Linking the windows

void TFrmGui::UtworzOknaProgramu()
{
    OknaProgramu::Okno okno;
    okno.komunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    okno.edytor = [this](int adres) { return Edytor(adres); };
    okno.nastawa = [this](int adres) { return NastawaSilnika(*m_silnik, adres); };
    okno.trybOffline = [this] { return TrybPliku(); };
    okno.ustawienieWpg = [this](bool w) { m_silnik->UstawienieWpg(w); };
    okno.zablokujWtryskiwacz = [this](int p, bool z) { m_boczny->ZablokujWtryskiwacz(p, z); };
    okno.wyslij = [this](int kod, int numer) { WyslijDoSilnika(kod, numer); };
    okno.zablokujOdswiezanie = [this](bool z) { setUpdatesEnabled(!z); };
    okno.jezyk = [this] { return m_jezyk.get(); };
    okno.silnik = [this] { return m_silnik.get(); };
    okno.brakPolaczenia = [this] { PokazBrakPolaczenia(); };
    okno.tekstKomunikatu = [this](int numer) { return TekstKomunikatu(numer); };
    okno.tekstParametru = [this](int id) { return m_boczny->TekstParametru(id); };
    okno.parametryWskaznikow = [this] {
        std::vector<int> wynik;
        for (LTVisualParamControl* d : m_boczny->ListaParametrow()) {
            const TParametrBiezacy& p = d->Parametr();
            if (p.Source != static_cast<int>(ZrodloParametru::Obd) && !d->isHidden())
                wynik.push_back(p.Id);
        }
        return wynik;
    };
    okno.poziomCentralki = [this] { return m_boczny->PoziomCentralki(); };
    okno.katalogi = [this] { return m_pliki->Foldery(); };
    okno.ustawKatalogi = [this](const std::array<QString, 3>& k) { m_pliki->UstawFoldery(k); };
    okno.ustawPowiadomienia = [this](bool sygnal, bool firmware) {
        m_boczny->UstawSygnalBledow(sygnal);
        m_stanOkna.newFirmwareNotice = firmware;
    };
    okno.koloryZmienione = [this] {
        if (m_mapy)
            m_mapy->UstawKolory(m_okna->KoloryWykresu());
    };
    okno.wypelnijInformacjeSterownika = [this](TFrmSterownikInfo& o) { WypelnijInformacjeSterownika(o); };
    okno.wersja = [this] { return m_wersjaPliku; };
    okno.nazwaProduktu = NazwaProduktu;
    okno.zegar = &m_zegar;
    m_okna = new OknaProgramu(this, *m_ustawienia, menuWskazniki, std::move(okno));
}
