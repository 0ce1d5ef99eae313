// The main window's own small windows: the program settings, About, warranty and history
// windows, the windows that host settings, the injector corrections, the auto-adaptation
// window, the big gauges, and the menu commands that send one command or open one thing.

#include "TFrmGui.h"

#include "PanelBoczny.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "Powloka.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "SiteConfig.h"
#include "TFrmAKPoczatek.h"
#include "TFrmAbout.h"
#include "TFrmDuzyWskaznik.h"
#include "TFrmHistoriaZmian.h"
#include "TFrmKalkulatorDysz.h"
#include "TFrmKorektyWtryskiwaczy.h"
#include "TFrmOpoznieniePrzelaczenia.h"
#include "TFrmOstrzezenieGwarancyjne.h"
#include "TFrmRamkiZamrozone.h"
#include "TFrmSzybkiStart.h"
#include "TFrmUstawieniaAA.h"
#include "TFrmUstawieniaDzwieku.h"
#include "TFrmUstawieniaObrotow.h"
#include "TFrmUstawieniaProgramu.h"
#include "TFrmWpg.h"
#include "TFrmWykrywanieTypuWtrysku.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>

namespace {

namespace Komenda {
constexpr int TestBrzeczyka = 122;
constexpr int RamkiZamrozone = 128;
constexpr int TestSzczelnosci = 134;
}  // namespace Komenda
constexpr int NumerTestuBrzeczyka = 2;

namespace Tekst {
constexpr int Tytul = 0;
constexpr int BrakSterownikow = 47;
constexpr int SilnikPracuje = 48;
}  // namespace Tekst
constexpr int TekstCzytaniaRamek = 49;

// Window captions from the dialog texts.
namespace Tytul {
constexpr int Wpg = 2;
constexpr int WykrywanieTypu = 41;
constexpr int UstawieniaDzwieku = 57;
constexpr int UstawieniaObrotow = 58;
constexpr int OpoznieniePrzelaczenia = 68;
constexpr int SzybkiStart = 69;
}  // namespace Tytul

namespace Nastawa {
constexpr int Wpg = 15;
constexpr int ProgWpg1 = 16;
constexpr int KorektaObrotowBiegu = 185;
constexpr int KorektaMieszanki = 186;
constexpr int PierwszaKorektaPrzeplywu = 96;
constexpr int PierwszaKorektaCzasu = 104;
constexpr int MaskaWylaczonych = 179;
}  // namespace Nastawa
constexpr int SrodekKorekty = 128;
constexpr int ObrotySilnika = 1;

// The maker's texts of the site configuration, with placeholders.
const QString KluczEmail = QStringLiteral("Maker/Email");
const QString KluczWww = QStringLiteral("Maker/Web");
const QString KluczLogo = QStringLiteral("Maker/Logo");
const QString DomyslnyEmail = QStringLiteral("service@example.com");
const QString DomyslnyWww = QStringLiteral("www.example.com");

const QString InstalatorFtdi = QStringLiteral("install.exe");
const QString InstalatorPl2303 = QStringLiteral("PL2303_Prolific_DriverInstaller_v130.exe");

}  // namespace

// ---------------------------------------------------------------------------------------------
// Linking the windows

void TFrmGui::PodlaczOkna()
{
    petrolChartColour = m_start.petrolColour;
    gasChartColour = m_start.gasColour;
    differenceChartColour = m_start.differenceColour;
    UstawKoloryWykresu3D();
    if (!uruchomModalnie)
        uruchomModalnie = [](QDialog& okno) { okno.exec(); };

    GospodarzOkna g;
    g.OnKomunikat = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    g.Edytor = [this](int adres) { return Edytor(adres); };
    g.PobierzNastawe = [this](int adres) { return PobierzNastawe(adres); };
    g.TrybOffline = [this] { return offlineFileMode; };
    g.UstawienieWPG = [this](bool w) { UstawienieWPG(w); };
    g.ZablokujWtryskiwacz = [this](int p, bool z) { m_boczny->ZablokujWtryskiwacz(p, z); };
    g.WyslijDoSilnika = [this](int kod, int numer) { WyslijDoSilnika(kod, numer); };
    g.ZablokujOdswiezanie = [this](bool z) { setUpdatesEnabled(!z); };
    g.zegar = &m_zegar;
    FrmWpg->Gospodarz = g;
    FrmWykrywanieTypuWtrysku->Gospodarz = g;
    FrmUstawieniaAA->Gospodarz = g;
    FrmKorektyWtryskiwaczy->Gospodarz = g;
    FrmAKPoczatek->Gospodarz = g;
    connect(FrmUstawieniaDzwieku->Button1, &QPushButton::clicked, this, [this] { estBeepera1Click(); });

    // Menu items of this area; the hidden ones exist for the shortcuts of the tool bar. The
    // captions are the texts of the Tags.
    struct Pozycja
    {
        const char* nazwa;
        const char* tekst;
        int tag;
        void (TFrmGui::*obsluga)();
        bool widoczna;
    };
    static const Pozycja narzedzia[] = {
        {"Ustawienia1", "Program settings", 10, &TFrmGui::Ustawienia1Click, true},
        {"estszczelnoci1", "Tightness test", 15, &TFrmGui::estszczelnoci1Click, true},
        {"estBeepera1", "Beep test", 16, &TFrmGui::estBeepera1Click, false},
        {"Kalkulatordysz1", "Jet calculator", 18, &TFrmGui::Kalkulatordysz1Click, false},
    };
    static const Pozycja pomoc[] = {
        {"Dokumentacja1", "Documentation", 20, &TFrmGui::Dokumentacja1Click, true},
        {"InstalacjasterownikwFTDI1", "FTDI drivers installation", 21, &TFrmGui::InstalacjasterownikwFTDI1Click, true},
        {"InstalacjasterownikPL23031", "PL2303 drivers installation", 22, &TFrmGui::InstalacjasterownikPL23031Click,
         true},
        // The history and the warranty warning share the texts of their tool-bar buttons.
        {"menuHistoriaZmian", "History", 192, &TFrmGui::menuHistoriaZmianClick, false},
        {"menuOstrzezenie", "Guaranty warning", 402, &TFrmGui::menuOstrzezenieClick, false},
        {"OProgramie1", "About", 23, &TFrmGui::OProgramie1Click, true},
    };
    auto dodaj = [this](QMenu* menu, const Pozycja& p) {
        QAction* a = menu->addAction(QString::fromUtf8(p.tekst));
        a->setObjectName(QString::fromLatin1(p.nazwa));
        a->setProperty("Tag", p.tag);
        a->setVisible(p.widoczna);
        connect(a, &QAction::triggered, this, [this, f = p.obsluga] { (this->*f)(); });
    };
    QMenu* menuNarzedzia = new QMenu(QStringLiteral("Tools"), this);
    menuNarzedzia->setObjectName(QStringLiteral("menuNarzedzia"));
    menuNarzedzia->setProperty("Tag", 17);
    menuBar()->insertMenu(menuWskazniki->menuAction(), menuNarzedzia);
    for (const auto& p : narzedzia)
        dodaj(menuNarzedzia, p);
    QMenu* menuPomoc = nullptr;
    for (QObject* o : menuSprawdzAktualizacje->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            menuPomoc = m;
    if (menuPomoc)
        for (const auto& p : pomoc)
            dodaj(menuPomoc, p);
}

TNastawa TFrmGui::PobierzNastawe(int adres) const
{
    TNastawa n = m_silnik->OdczytajNastawe(adres);
    n.Address = adres;
    return n;
}

void TFrmGui::UstawienieWPG(bool wlacz)
{
    if (TSterownik* s = m_silnik->Sterownik())
        s->UstawienieWPG(wlacz);
}

// ---------------------------------------------------------------------------------------------
// Setting-hosting windows

void TFrmGui::PokazWpg()
{
    FrmWpg->OnKomunikat = FrmWpg->Gospodarz.OnKomunikat;
    FrmWpg->WczytajNastawy(PobierzNastawe(Nastawa::ProgWpg1), PobierzNastawe(Nastawa::ProgWpg1 + 1),
                           PobierzNastawe(Nastawa::ProgWpg1 + 2), PobierzNastawe(Nastawa::ProgWpg1 + 3));
    // Translated at every opening: the editors have just taken their settings, whose names
    // they show.
    m_jezyk->Tlumacz(FrmWpg);
    FrmWpg->setWindowTitle(m_jezyk->TekstDialogu(Tytul::Wpg));
    FrmWpg->UstawPoziom(m_boczny->PoziomCentralki());
    FrmWpg->show();
}

void TFrmGui::PokazWykrywanieTypuWtrysku()
{
    FrmWykrywanieTypuWtrysku->OnKomunikat = FrmWykrywanieTypuWtrysku->Gospodarz.OnKomunikat;
    m_jezyk->Tlumacz(FrmWykrywanieTypuWtrysku);
    FrmWykrywanieTypuWtrysku->setWindowTitle(m_jezyk->TekstDialogu(Tytul::WykrywanieTypu));
    FrmWykrywanieTypuWtrysku->Memo1->setPlainText(m_jezyk->Komunikat(46));
    FrmWykrywanieTypuWtrysku->show();
}

void TFrmGui::PokazUstawieniaObrotow()
{
    FrmUstawieniaObrotow->setWindowTitle(m_jezyk->TekstDialogu(Tytul::UstawieniaObrotow));
    FrmUstawieniaObrotow->show();
}

void TFrmGui::PokazUstawieniaDzwieku()
{
    FrmUstawieniaDzwieku->setWindowTitle(m_jezyk->TekstDialogu(Tytul::UstawieniaDzwieku));
    FrmUstawieniaDzwieku->show();
}

void TFrmGui::PokazOpoznieniePrzelaczenia()
{
    FrmOpoznieniePrzelaczenia->setWindowTitle(m_jezyk->TekstDialogu(Tytul::OpoznieniePrzelaczenia));
    FrmOpoznieniePrzelaczenia->show();
}

void TFrmGui::PokazSzybkiStart()
{
    FrmSzybkiStart->setWindowTitle(m_jezyk->TekstDialogu(Tytul::SzybkiStart));
    FrmSzybkiStart->show();
}

void TFrmGui::PokazUstawieniaAA()
{
    FrmUstawieniaAA->UstawWartosc1(PobierzNastawe(Nastawa::KorektaObrotowBiegu).Value - SrodekKorekty);
    FrmUstawieniaAA->UstawWartosc2(PobierzNastawe(Nastawa::KorektaMieszanki).Value - SrodekKorekty);
    FrmUstawieniaAA->show();
}

void TFrmGui::PokazKorektyWtryskiwaczy()
{
    TFrmKorektyWtryskiwaczy* okno = FrmKorektyWtryskiwaczy;
    okno->LiczbaCylindrow = m_silnik->Informacje.LiczbaCylindrow;
    TFrmKorektyWtryskiwaczy::Nastawy a;
    TFrmKorektyWtryskiwaczy::Nastawy b;
    for (int i = 0; i < TFrmKorektyWtryskiwaczy::Wtryskiwaczy; ++i) {
        a[static_cast<std::size_t>(i)] = PobierzNastawe(Nastawa::PierwszaKorektaPrzeplywu + i);
        b[static_cast<std::size_t>(i)] = PobierzNastawe(Nastawa::PierwszaKorektaCzasu + i);
    }
    okno->UstawKorektyA(a);
    okno->UstawKorektyB(b);
    m_jezyk->Tlumacz(okno);
    okno->UstawDostepnosc(!m_silnik->CzyNastawa118Bit1(), m_silnik->CzyNastawa118Bit0());
    okno->UstawMaske(PobierzNastawe(Nastawa::MaskaWylaczonych).Value);
    okno->show();
}

// ---------------------------------------------------------------------------------------------
// Small windows of the program

void TFrmGui::Ustawienia1Click()
{
    TFrmUstawieniaProgramu okno(*m_ustawienia, this);
    m_jezyk->Tlumacz(&okno);
    okno.UstawKolor(0, petrolChartColour);
    okno.UstawKolor(1, gasChartColour);
    okno.UstawKolor(2, differenceChartColour);
    okno.edtSciezkaZapisuUstawien->setText(settingsFolder);
    okno.edtSciezkaZapisuOscyloskopu->setText(scopeFolder);
    okno.edtSciezkaScreenow->setText(pictureFolder);
    okno.pnlAktualizacjaInternet->show();
    uruchomModalnie(okno);

    if (okno.FolderyZmienione()) {
        settingsFolder = okno.edtSciezkaZapisuUstawien->text();
        scopeFolder = okno.edtSciezkaZapisuOscyloskopu->text();
        pictureFolder = okno.edtSciezkaScreenow->text();
        m_ustawienia->writeText(QStringLiteral("19"), settingsFolder);
        m_ustawienia->writeText(QStringLiteral("20"), scopeFolder);
        m_ustawienia->writeText(QStringLiteral("21"), pictureFolder);
        // The file dialogs start from these fields each time they open.
    }
    m_boczny->UstawSygnalBledow(okno.CheckBox3->isChecked());
    newFirmwareNotice = okno.CheckBox5->isChecked();
    petrolChartColour = okno.Kolor(0);
    gasChartColour = okno.Kolor(1);
    differenceChartColour = okno.Kolor(2);
    m_ustawienia->writeInt(QStringLiteral("14"), petrolChartColour);
    m_ustawienia->writeInt(QStringLiteral("15"), gasChartColour);
    m_ustawienia->writeInt(QStringLiteral("16"), differenceChartColour);
    UstawKoloryWykresu3D();
}

void TFrmGui::OProgramie1Click()
{
    TFrmAbout okno(this);
    m_jezyk->Tlumacz(&okno);
    const SiteConfig& site = SiteConfig::instance();
    okno.UstawKontakt(site.value(KluczEmail, DomyslnyEmail), site.value(KluczWww, DomyslnyWww));
    okno.AdvSmoothLabel1->setText(NazwaProduktu);
    okno.lblWersja->setText(m_wersjaPliku.fileVersion);
    okno.lblData->setText(m_wersjaPliku.buildDate);
    okno.lblGodzina->setText(m_wersjaPliku.buildTime);
    // A site's own logo file stands in for the built-in picture.
    QPixmap obraz = logo;
    const QString plikLogo = site.value(KluczLogo);
    if (!plikLogo.isEmpty()) {
        QPixmap wlasne;
        if (wlasne.load(plikLogo))
            obraz = wlasne;
    }
    okno.Image1->setPixmap(obraz);
    uruchomModalnie(okno);
}

void TFrmGui::PokazOstrzezenieGwarancyjne()
{
    TFrmOstrzezenieGwarancyjne okno(this);
    m_jezyk->Tlumacz(&okno);
    okno.UstawAdres(SiteConfig::instance().value(KluczWww, DomyslnyWww));
    uruchomModalnie(okno);
}

void TFrmGui::menuOstrzezenieClick()
{
    PokazOstrzezenieGwarancyjne();
}

void TFrmGui::menuHistoriaZmianClick()
{
    TFrmHistoriaZmian okno(this);
    m_jezyk->Tlumacz(&okno);
    uruchomModalnie(okno);
}

void TFrmGui::Kalkulatordysz1Click()
{
    TFrmKalkulatorDysz okno(this);
    m_jezyk->Tlumacz(&okno);
    uruchomModalnie(okno);
}

// ---------------------------------------------------------------------------------------------
// Commands



void TFrmGui::estszczelnoci1Click()
{
    if (!m_silnik->CzyPolaczony()) {
        PokazBrakPolaczenia();
        return;
    }
    if (m_silnik->OdczytajParametrBiezacy(ObrotySilnika).Value != 0) {
        Prompts::instance().warning(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(Tekst::SilnikPracuje));
        return;
    }
    WyslijDoSilnika(Komenda::TestSzczelnosci);
}

void TFrmGui::estBeepera1Click()
{
    WyslijDoSilnika(Komenda::TestBrzeczyka, NumerTestuBrzeczyka);
}

QString TFrmGui::FolderProgramu(const QString& nazwa) const
{
    const QString obok = QDir(QCoreApplication::applicationDirPath()).filePath(nazwa);
    if (QFileInfo::exists(obok))
        return obok;
    const QString dane = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!dane.isEmpty() && QFileInfo::exists(QDir(dane).filePath(nazwa)))
        return QDir(dane).filePath(nazwa);
    return obok;
}

void TFrmGui::Dokumentacja1Click()
{
    // A missing folder fails quietly, as the shell does.
    Powloka::OtworzSciezke(FolderProgramu(QStringLiteral("Docs")));
}

void TFrmGui::InstalacjasterownikwFTDI1Click()
{
    if (!Powloka::Uruchom(QDir(FolderProgramu(QStringLiteral("Drivers"))).filePath(InstalatorFtdi)))
        Prompts::instance().warning(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(Tekst::BrakSterownikow));
}

void TFrmGui::InstalacjasterownikPL23031Click()
{
    if (!Powloka::Uruchom(QDir(FolderProgramu(QStringLiteral("Drivers"))).filePath(InstalatorPl2303)))
        Prompts::instance().warning(this, TekstKomunikatu(Tekst::Tytul), TekstKomunikatu(Tekst::BrakSterownikow));
}

// ---------------------------------------------------------------------------------------------
// Big gauges

void TFrmGui::PokazDuzyWskaznik(QAction* pozycja)
{
    const int n = pozycja->property("Tag").toInt();
    for (TFrmDuzyWskaznik* w : DuzeWskazniki())
        if (w->Parametr() == n) {
            pozycja->setChecked(true);
            return;
        }
    pozycja->setChecked(true);

    auto* okno = new TFrmDuzyWskaznik(this);
    okno->UstawKolorWartosci(OdczytajDPB(n));
    okno->setWindowTitle(m_jezyk->NazwaParametru(n));
    okno->UstawParametr(n);
    okno->OnKomunikat = [this](int s, int c, int nr, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, nr, v, o, d, l);
    };
    okno->ZapiszPozycje = [this](int p, int w, int h, int t, int l) { ZapiszPozycjeWskaznika(p, w, h, t, l); };

    const auto [szerokosc, wysokosc, gora, lewo] = OdczytajPozycjeWskaznika(n);
    okno->resize(szerokosc > 0 ? szerokosc : okno->width(), wysokosc > 0 ? wysokosc : okno->height());
    if (gora > 0 && lewo > 0)
        okno->move(lewo, gora);
    else
        okno->move(frameGeometry().center() - okno->rect().center());
    okno->show();
    okno->FormResize();
    m_wskazniki.emplace_back(okno);
}

void TFrmGui::ZamknietoDuzyWskaznik(int parametr)
{
    for (QAction* a : menuWskazniki->actions())
        if (a->property("Tag").toInt() == parametr)
            a->setChecked(false);
    for (auto it = m_wskazniki.begin(); it != m_wskazniki.end(); ++it) {
        auto* okno = dynamic_cast<TFrmDuzyWskaznik*>(it->data());
        if (!okno || okno->Parametr() != parametr)
            continue;
        ZapiszDPB(parametr, okno->KolorWartosci());
        m_wskazniki.erase(it);
        // The window is still in its close handler; it goes once that has returned.
        okno->deleteLater();
        return;
    }
}

void TFrmGui::ZamknijDuzeWskazniki()
{
    for (TFrmDuzyWskaznik* w : DuzeWskazniki())
        if (w->isVisible())
            w->close();
}

void TFrmGui::OdswiezDuzeWskazniki()
{
    for (TFrmDuzyWskaznik* w : DuzeWskazniki())
        if (w->isVisible())
            w->UstawWartosc(m_boczny->TekstParametru(w->Parametr()));
}

std::vector<TFrmDuzyWskaznik*> TFrmGui::DuzeWskazniki() const
{
    std::vector<TFrmDuzyWskaznik*> wynik;
    for (const auto& w : m_wskazniki)
        if (auto* okno = dynamic_cast<TFrmDuzyWskaznik*>(w.data()))
            wynik.push_back(okno);
    return wynik;
}

void TFrmGui::ZapiszPozycjeWskaznika(int n, int szerokosc, int wysokosc, int gora, int lewo)
{
    m_ustawienia->writeGaugePlacement(n, {szerokosc, wysokosc, gora, lewo});
}

std::array<int, 4> TFrmGui::OdczytajPozycjeWskaznika(int n) const
{
    const ProgramSettings::GaugePlacement p = m_ustawienia->readGaugePlacement(n);
    return {p.width, p.height, p.top, p.left};
}

int TFrmGui::OdczytajDPB(int n) const
{
    return m_ustawienia->readGaugeColour(n);
}

void TFrmGui::ZapiszDPB(int n, int kolor)
{
    m_ustawienia->writeGaugeColour(n, kolor);
}
