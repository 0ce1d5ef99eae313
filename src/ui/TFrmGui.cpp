#include "TFrmGui.h"

#include "IkonaProgramu.h"
#include "LTKontrolkaNastawy1.h"
#include "MenuPolaczenia.h"
#include "OknaProgramu.h"
#include "PanelBoczny.h"
#include "PlikiOkna.h"
#include "PodpisyOkien.h"
#include "PowerEvents.h"
#include "ProgramSettings.h"
#include "StronaBledow.h"
#include "StronaKalibracji.h"
#include "StronaMap.h"
#include "StronaNastaw.h"
#include "StronaParametrowAuta.h"
#include "StronaSerwisu.h"
#include "SprawdzanieAktualizacji.h"
#include "Prompts.h"
#include "TComsName.h"
#include "TFileVersion.h"
#include "TModulJezyka.h"
#include "TPCCode.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "WindowPlacement.h"
#include "WindowsColour.h"
#include "Zegar.h"

#include "StronaFirmware.h"
#include "StronaOscyloskopu.h"
#include "UkladPaneli.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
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

// Engine commands the window sends.
namespace Komenda {
constexpr int Rozlacz = 0;
constexpr int Polacz = 46;
constexpr int Rozlaczenie = 47;
}  // namespace Komenda

// The program's own controls report as sender 3.
constexpr int NadawcaKontrolek = 3;

// Engine messages handled here.
namespace Wiadomosc {
constexpr int StanPolaczenia = 48;
constexpr int Rozlaczony = 49;
}  // namespace Wiadomosc

// Events of the program's own controls (sender 3).
namespace Zdarzenie {
constexpr int PonizejMinimumObrotow = 126;
constexpr int PowyzejProguPrzelaczenia = 127;
}  // namespace Zdarzenie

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

// Status displays' states.
constexpr int StanRozlaczony = 0;
constexpr int StanLaczenie = 1;
constexpr int StanDaneBiezace = 2;
constexpr int StanBootloader = 15;

constexpr int KolorBleduZakladki = 255;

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

template <typename T>
void usun(T*& okno)
{
    delete okno;
    okno = nullptr;
}

// Frees every item of an owning list.
template <typename T>
void zwolnij(std::vector<T*>& lista)
{
    for (T* k : lista)
        delete k;
    lista.clear();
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

void TFrmGui::Slad(const QString& krok) const
{
    if (m_otoczenie.slad)
        m_otoczenie.slad(krok);
}

QString TFrmGui::TekstKomunikatu(int numer) const
{
    return m_jezyk ? m_jezyk->Komunikat(numer) : QString();
}

QRect TFrmGui::EkranOkna() const
{
    const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
    return ekran ? ekran->geometry() : QRect(0, 0, 1024, 768);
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

    resize(1024, 720);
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
    connect(skasuj, &QAction::triggered, this, [this] { SkasujUstawieniaClick(); });
    QAction* zakoncz = pozycja(plik, "Zakocz1", "Exit", 9);
    connect(zakoncz, &QAction::triggered, this, [this] { Zakocz1Click(); });
    ZbudujMenuPlikow(plik);

    MenuPolaczenia::Okno polaczenie;
    polaczenie.sterownik = [this] { return m_silnik->Sterownik(); };
    polaczenie.porty = [this] { return m_porty.get(); };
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
    okno.liczbaWtryskiwaczy = [this](int liczba) { m_boczny->UstawLiczbeWtryskiwaczy(liczba); };
    okno.czasyWtrysku = [this](int liczba) { m_boczny->PokazCzasyWtrysku(liczba); };
    okno.waskieWyswietlacze = [this] { m_boczny->UstawSzerokieWyswietlacze(false); };
    okno.stanPolaczenia = [this](int stan) { m_boczny->PokazStanPolaczenia(stan); };
    okno.oscyloskop = [this]() -> StronaOscyloskopu& { return *m_oscyloskop; };
    okno.mapyZPliku = [this] { m_mapy->MapyZPliku(); };
    okno.odswiezMapy = [this] { m_mapy->OdswiezMapy(); };
    okno.markaIModel = [this] { return m_parametryAuta->MarkaIModel(); };
    okno.zablokujInformacjeAuta = [this] { m_parametryAuta->UstawKontrolkiNastaw(true); };
    okno.aktualizujCzasPracy = [this] { m_parametryAuta->AktualizujCzasPracy(); };
    okno.notatka = [this](const QString& tekst) { m_parametryAuta->UstawNotatke(tekst); };
    okno.stronaBledow = [this](bool widoczna) {
        advPageControl->setTabVisible(advPageControl->indexOf(m_strony.atbsBledy), widoczna);
    };
    okno.rejestr = [this] { return m_bledy->Rejestr(); };
    okno.ustawRejestr = [this](const QString& tekst) { m_bledy->UstawRejestr(tekst); };
    okno.ukryjNastawyFabryczne = [this] { m_stronaNastaw->UkryjPrzyciskFabryczny(); };
    okno.podpisZPlikiem = [this](const QString& nazwa) {
        setWindowTitle(m_stanOkna.baseCaption + QStringLiteral("   ") + QStringLiteral(" [") + QDir::toNativeSeparators(nazwa) +
                       QLatin1Char(']'));
    };
    okno.zablokujOdswiezanie = [this](bool zablokuj) { setUpdatesEnabled(!zablokuj); };
    okno.modelZmieniony = [this] { PokazWyswietlaczeModelu(); };
    okno.aktualizujKorekty = [this] { m_mapy->AktualizujKontrolkeKorekt(); };
    okno.uloz = [this] { tmrResizeTimer(); };
    okno.pokazStrone = [this](ZdarzeniaOkna::Strona strona) {
        advPageControl->setCurrentWidget(strona == ZdarzeniaOkna::Strona::Oscyloskop ? m_strony.atbsOscyloskop : m_strony.atbsMapy);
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
        {&TFrmGui::tmrOrvoStandard, 100, nullptr},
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
        if (Teraz() - m_czyscKomunikatOd >= tmrCzyscKomunikat.interval())
            tmrCzyscKomunikatTimer();
    });
}

qint64 TFrmGui::Teraz() const
{
    return m_zegar.Teraz();
}

void TFrmGui::CzyscKomunikatPozniej()
{
    if (!tmrCzyscKomunikat.isActive()) {
        m_czyscKomunikatOd = Teraz();
        tmrCzyscKomunikat.start();
        return;
    }
    // The delay runs on from its start, as the form's timer did when enabled again: live frames
    // ask for it ten times a second, and starting it afresh each time would keep a stale
    // message for as long as the controller sends. They also see it fall due.
    if (Teraz() - m_czyscKomunikatOd >= tmrCzyscKomunikat.interval())
        tmrCzyscKomunikatTimer();
}

void TFrmGui::PokazKomunikatPanelu(const QString& tekst)
{
    // A message shown anew is cleared 4 s after it stops, not by a delay begun before it.
    tmrCzyscKomunikat.stop();
    m_stanOkna.messagePanelText = tekst;
    pnlKomunikaty->setText(tekst);
}

// ---------------------------------------------------------------------------------------------
// Start

void TFrmGui::FormCreate()
{
    // Long-lived windows, owned by the main window.
    Slad(QStringLiteral("okna"));
    UtworzOknaProgramu();
    m_bitmapa = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
    ZbudujStroneFirmware();
    ZbudujStroneSerwisowa();

    // The map slider, in the autocalibration page's panel, hidden.
    Slad(QStringLiteral("suwak"));
    m_kalibracja->UtworzSuwak();

    // Branding.
    Slad(QStringLiteral("marka"));
    setAcceptDrops(true);

    // The open dialogs share the save dialogs' filters; the title is the product name.
    Slad(QStringLiteral("dialogi"));

    // The version and the caption.
    Slad(QStringLiteral("wersja"));
    m_wersja = std::make_unique<TFileVersion>();
    m_wersjaPliku = m_wersja->GetVersion();
    m_stanOkna.baseCaption = NazwaProduktu + QStringLiteral("  ver. ") + m_wersjaPliku.fileVersion;
    setWindowTitle(m_stanOkna.baseCaption);

    // The oscilloscope.
    Slad(QStringLiteral("oscyloskop"));
    ZbudujStroneOscyloskopu();

    // Program settings. Whatever the start stores (missing defaults, the language module's
    // choices) reaches the file in one write when the window is built, not one write each.
    Slad(QStringLiteral("ustawienia"));
    const ProgramSettings::Batch zapisyStartu(*m_ustawienia);
    WczytajUstawieniaRejestru();

    // The language module and its menu.
    Slad(QStringLiteral("jezyk"));
    const std::shared_ptr<ProgramSettings> ustawienia = m_ustawienia;
    LanguageSettings jezykUstawienia{
        [ustawienia](const QString& nazwa, int domyslna) { return ustawienia->readInt(nazwa, domyslna); },
        [ustawienia](const QString& nazwa, int wartosc) { ustawienia->writeInt(nazwa, wartosc); }};
    m_jezyk = m_otoczenie.folderyJezykow.isEmpty()
                  ? std::make_unique<TModulJezyka>(jezykUstawienia)
                  : std::make_unique<TModulJezyka>(jezykUstawienia, m_otoczenie.folderyJezykow);
    m_jezyk->WypelnijMenuJezykow(menuJezyk);

    // The engine.
    Slad(QStringLiteral("silnik"));
    m_silnik = m_otoczenie.bibliotekaObd.isEmpty() ? std::make_unique<TSilnikAplikacji>()
                                                   : std::make_unique<TSilnikAplikacji>(m_otoczenie.bibliotekaObd);
    m_silnik->OnKomunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    m_silnik->UstawOnTekst([this](const QString& tekst, std::uint32_t kolor) { DopiszLogSterownika(tekst, kolor); });
    PodgladajKomendy(*m_silnik, m_otoczenie);
    m_jezyk->Silnik = m_silnik.get();
    m_jezyk->ZnakEdycji = KodEdycji;
    m_jezyk->OpcjeZnaczone = {4, 5, 0};
    m_jezyk->OpcjaZastepcza.clear();

    // The car-parameters page with its service-interval list.
    Slad(QStringLiteral("przeglad"));
    UtworzStroneParametrowAuta();

    // The maps page with the map chart in pnlMapa, on TSterownik's image, and its colours.
    Slad(QStringLiteral("wykres"));
    UtworzStroneMap();

    // The program's own version numbers.
    Slad(QStringLiteral("numeryWersji"));
    m_stanOkna.ownVersion = {m_wersjaPliku.major, m_wersjaPliku.minor, m_wersjaPliku.release, m_wersjaPliku.build};

    // The port lister and the owning lists.
    Slad(QStringLiteral("porty"));
    // The adapters are listed through the same D2XX library as the OBD driver uses.
    m_porty = m_otoczenie.bibliotekaObd.isEmpty()
                  ? std::make_unique<TComsName>(m_ustawienia)
                  : std::make_unique<TComsName>(m_ustawienia, m_otoczenie.bibliotekaObd);

    // The generated controls.
    Slad(QStringLiteral("kontrolki"));
    UtworzKontrolki();
    m_stronaNastaw->UstawWidocznoscNastawAdaptacji();
    PolaczEdytoryObrotow();
    PolaczZdarzeniaOkna();
    // From here on every control the handler touches exists, even when a first start without
    // the built-in language file ends the creation early.
    m_utworzone = true;

    // This computer's identity for the change history.
    Slad(QStringLiteral("komputer"));
    m_stanOkna.computerIdentity = TPCCode::Pobierz().trimmed();

    // Whether FormShow places the window at its stored position.
    Slad(QStringLiteral("pozycja"));
    m_pozycjaZapamietana = WindowPlacement::atStart(m_ustawienia->storedPlacement(), EkranOkna()).position.has_value();

    // More long-lived windows; the file dialogs' folders.
    Slad(QStringLiteral("okna2"));
    m_okna->UtworzOknaKalibracji();
    PodlaczKalibracje();
    // The file dialogs' folders are kept by the files (PlikiOkna).
    m_okna->Podlacz(menuBar(), menuSprawdzAktualizacje,
                    {m_start.petrolColour, m_start.gasColour, m_start.differenceColour});
    ZbudujPolecenia();

    // Language files: the first start writes the built-in English file and chooses it.
    Slad(QStringLiteral("tlumaczenie"));
    if (!m_jezyk->SaJezyki()) {
        if (m_jezyk->ZapiszWbudowanyJezyk(menuJezyk) == TModulJezyka::WynikPierwszegoStartu::BrakZasobu)
            return;
    }
    TlumaczOkno();

    // The About window's logo.
    Slad(QStringLiteral("logo"));
    m_okna->WczytajLogo();

    // The program's icon, which the tray icon takes as well.
    Slad(QStringLiteral("ikona"));
    QApplication::setWindowIcon(IkonaProgramu());
    setWindowIcon(QApplication::windowIcon());

    // Car makes and models.
    Slad(QStringLiteral("marki"));
    if (!m_marki.WczytajZasoby())
        qWarning("The built-in car makes and models are missing.");
    m_parametryAuta->WypelnijMarki();
}

void TFrmGui::WczytajUstawieniaRejestru()
{
    const QString folder = m_otoczenie.folderDanych.isEmpty() ? ProgramSettings::dataFolder() : m_otoczenie.folderDanych;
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
    const QRect ekran = EkranOkna();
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
        for (int adres : {11, 38, 178})
            if (LTKontrolkaNastawy1* e = Edytor(adres))
                e->UstawRozmiar(uklad.czcionka, uklad.etykieta, uklad.pole);

    tmrRozruch.start();
}

void TFrmGui::tmrRozruchTimer()
{
    tmrRozruch.stop();

    TSterownik* sterownik = m_silnik->Sterownik();
    sterownik->UstawListePortow(m_porty.get());
    sterownik->UstawNumerSeryjnyFtdi(m_polaczenie->NumerSeryjnyFtdi());
    m_silnik->WybierzAdapterFtdi(m_polaczenie->NumerSeryjnyFtdi());
    sterownik->BiezacyPort = m_polaczenie->Port();
    sterownik->UstawAutoSzukanie(m_polaczenie->AutoSzukanie());
    sterownik->ProceduraPolaczenia();
    sterownik->AutoPolaczenie = true;

    const QString plik = m_otoczenie.argumenty.value(0);
    // A file named on the command line is opened offline (no controller is connected yet, so
    // a settings file opens into the program); the program does not connect. The file's page
    // comes to the front, as after a dropped file.
    if (!m_pliki->OtworzPlik(plik))
        WyslijDoSilnika(Komenda::Polacz, m_polaczenie->Port());

    menuSprawdzAktualizacje->setVisible(true);
    if (m_start.startupUpdateCheck)
        m_aktualizacje->SprawdzPoStarcie();
    m_stanOkna.layoutBlocked = false;

    // The application's first idle moment after start-up starts one layout.
    QMetaObject::invokeMethod(this, [this] { ApplicationEvents1Idle(); }, Qt::QueuedConnection);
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

void TFrmGui::SkasujUstawieniaClick()
{
    m_stanOkna.deleteAllSettingsRequest = true;
    close();
}

bool TFrmGui::FormCloseQuery()
{
    const QString pytanie = TekstKomunikatu(m_stanOkna.deleteAllSettingsRequest ? Tekst::SkasowacUstawienia : Tekst::ZamknijProgram);
    // A running autocalibration is offered to be stopped first.
    if (m_kalibracja->Trwa())
        m_kalibracja->Stop();
    if (!Prompts::instance().question(this, TekstKomunikatu(Tekst::Tytul), pytanie)) {
        m_stanOkna.deleteAllSettingsRequest = false;
        return false;
    }
    if (m_ustawienia->keyExists()) {
        m_ustawienia->storePlacement(frameGeometry(), size(), isMaximized(), EkranOkna());
        if (m_stanOkna.deleteAllSettingsRequest)
            m_ustawienia->deleteKey();
    }
    WyslijDoSilnika(Komenda::Rozlacz);
    return true;
}

void TFrmGui::FormDestroy()
{
    if (m_zniszczone || !m_silnik)
        return;
    m_zniszczone = true;
    Slad(QStringLiteral("~okna"));
    m_okna->UsunOkna();
    Slad(QStringLiteral("~wykres"));
    usun(m_mapy);
    m_kalibracja->UsunSuwak();
    usun(m_firmware);  // with its window and the firmware panel moved into it
    m_bitmapa.reset();
    Slad(QStringLiteral("~tmrBledy"));
    m_bledy->ZatrzymajOdczyt();
    Slad(QStringLiteral("~oscyloskop"));
    usun(m_oscyloskop);
    m_wersja.reset();
    m_porty.reset();
    Slad(QStringLiteral("~jezyk"));
    m_jezyk.reset();
    Slad(QStringLiteral("~listy"));
    m_boczny->UsunKontrolki();
    zwolnij(m_nastawy);
    if (m_parametryAuta)
        m_parametryAuta->UsunPola();
    m_okna->UsunDuzeWskazniki();
    Slad(QStringLiteral("~silnik"));
    m_silnik.reset();
    Slad(QStringLiteral("~okna2"));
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
    m_silnik->Sterownik()->AutoPolaczenie = false;
    WyslijDoSilnika(Komenda::Rozlaczenie);
}

void TFrmGui::WybudzenieSystemu()
{
    WyslijDoSilnika(Komenda::Polacz, m_polaczenie->Port());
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
    const int tekst = m_stanOkna.pendingSettingWarning == Zdarzenie::PonizejMinimumObrotow ? Tekst::ObrotyPonizejMinimum
                      : m_stanOkna.pendingSettingWarning == Zdarzenie::PowyzejProguPrzelaczenia ? Tekst::ObrotyPowyzejProgu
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
        case Wiadomosc::StanPolaczenia:
            StanPolaczenia(number);
            break;
        case Wiadomosc::Rozlaczony:
            Rozlaczono();
            break;
        case 121:
            m_polaczenie->PokazWyszukiwaniePortu(number);
            break;
        case 110:  // firmware upload: start, page acknowledged, end
        case 111:
        case 112:
            m_firmware->Postep(code, number);
            break;
        default:
            KomunikatSilnika(code, number, value, dane, length);
            break;
        }
    } else if (sender == NadawcaKontrolek && (code == 40 || code == 41 || code == 42 || code == 43 || code == 44 ||
                                              code == 72 || code == 73)) {
        m_oscyloskop->ZdarzenieKanalu(code, number, value);
    } else if (sender == NadawcaKontrolek && (code == Zdarzenie::PonizejMinimumObrotow || code == Zdarzenie::PowyzejProguPrzelaczenia)) {
        m_stanOkna.pendingSettingWarning = code;
        // The warning comes after the editor has lost the focus, so its stepping stops.
        m_stronaNastaw->FokusNaPodpowiedz();
        tmrKomunikatNastawy.start();
    } else if (sender == NadawcaKontrolek) {
        ObsluzZdarzenieKontrolki(code, number, value, object, dane, length);
    }
    // The other events of the program's own controls are handled with their pages.
}

void TFrmGui::StanPolaczenia(int numer)
{
    switch (numer) {
    case StanRozlaczony:
        m_boczny->PokazSwiatloPolaczenia();
        m_polaczenie->UstawPolaczony(false);
        if (!TrybPliku())
            m_boczny->PokazStanPolaczenia(StanRozlaczony);
        break;
    case StanLaczenie: {
        if (m_firmware && m_firmware->WysylanieTrwa())
            break;
        m_bledy->ZatrzymajOdczyt();
        m_polaczenie->UstawPolaczony(true);
        // The link looks for the controller again after its live data stopped (it no longer
        // answers, or it started afresh): the last values are no car's any more, so the panel
        // shows none, as after a disconnect, until live data come again.
        if (m_boczny->PokazLaczenie(m_silnik->Sterownik()->KrokPolaczenia, KrokowPolaczenia)) {
            setUpdatesEnabled(false);
            m_boczny->WartosciSpoczynkowe(m_stan.wyroznienie, {m_stan.stacyjka, m_stan.flagaPaliwa, m_stan.flaga2});
            setUpdatesEnabled(true);
        }
        break;
    }
    case StanDaneBiezace:
        m_polaczenie->UstawPolaczony(true);
        // The connection shows its end in the register once, when the picture takes over.
        if (m_boczny->PokazDaneBiezace())
            DopiszRejestrStanuPracy(m_jezyk->TekstStatusu(StanLaczenie));
        m_bledy->WznowOdczyt();
        m_silnik->Sterownik()->KrokPolaczenia = 1;
        break;
    case StanBootloader:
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
    setWindowTitle(m_stanOkna.baseCaption);
    m_polaczenie->Rozlaczono();
    m_boczny->Rozlaczono(m_stan.wyroznienie, TrybPliku(), {m_stan.stacyjka, m_stan.flagaPaliwa, m_stan.flaga2});
    setUpdatesEnabled(true);
}
