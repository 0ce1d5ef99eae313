// The main window's own small windows: the program settings, About, warranty and history
// windows, the windows that host settings, the injector corrections, the auto-adaptation
// window, the big gauges, and the menu commands that send one command or open one thing.

#include "OknaProgramu.h"
#include "AdresyNastaw.h"
#include "KluczeUstawien.h"
#include "KomendySilnika.h"

#include "GospodarzOkna.h"
#include "Powloka.h"
#include "ProgramSettings.h"
#include "Prompts.h"
#include "SiteConfig.h"
#include "TFrmAKPoczatek.h"
#include "TFrmAbout.h"
#include "TFrmAkObroty.h"
#include "TFrmAkWtr.h"
#include "TFrmAutokalibracjaInfo.h"
#include "TFrmDuzyWskaznik.h"
#include "TFrmHistoriaZmian.h"
#include "TFrmKalkulatorDysz.h"
#include "TFrmKorektyWtryskiwaczy.h"
#include "TFrmOdczytUstawien.h"
#include "TFrmOpoznieniePrzelaczenia.h"
#include "TFrmOstrzezenieGwarancyjne.h"
#include "TFrmRamkiZamrozone.h"
#include "TFrmSterownikInfo.h"
#include "TFrmSzybkiStart.h"
#include "TFrmUstawieniaAA.h"
#include "TFrmUstawieniaDzwieku.h"
#include "TFrmUstawieniaObrotow.h"
#include "TFrmUstawieniaProgramu.h"
#include "TFrmWpg.h"
#include "TFrmWykrywanieTypuWtrysku.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextEdit>

namespace {

// Passed as the argument of the beep-test command in estBeepera1Click.
constexpr int NumerTestuBrzeczyka = 2;

namespace Tekst {
constexpr int Tytul = 0;
constexpr int BrakSterownikow = 47;
constexpr int SilnikPracuje = 48;
}  // namespace Tekst
constexpr int OpisWykrywaniaTypu = 46;

// Window captions from the dialog texts.
namespace Tytul {
constexpr int Wpg = 2;
constexpr int WykrywanieTypu = 41;
constexpr int UstawieniaDzwieku = 57;
constexpr int UstawieniaObrotow = 58;
constexpr int OpoznieniePrzelaczenia = 68;
constexpr int SzybkiStart = 69;
}  // namespace Tytul

// Stored adaptation settings are centred on this value, and PokazUstawieniaAA subtracts it. A
// stored 120 shows as -8, and 128 shows as 0.
constexpr int SrodekKorekty = 128;
// Index of the current parameter read in estszczelnoci1Click. A non-zero reading there blocks the
// tightness test.
constexpr int ObrotySilnika = 1;

// The maker's texts of the site configuration, with placeholders.
const QString KluczEmail = QStringLiteral("Maker/Email");
const QString KluczWww = QStringLiteral("Maker/Web");
const QString KluczLogo = QStringLiteral("Maker/Logo");
const QString DomyslnyEmail = QStringLiteral("service@example.com");
const QString DomyslnyWww = QStringLiteral("www.example.com");

// File names looked up inside the Drivers folder that FolderProgramu finds.
const QString InstalatorFtdi = QStringLiteral("install.exe");
const QString InstalatorPl2303 = QStringLiteral("PL2303_Prolific_DriverInstaller_v130.exe");

// Deletes a window and nulls the member it came from. Later null checks, as in ZamknijOknaNastaw
// or PokazNapiecieWpg, then skip it, and a second call deletes a null pointer, which does nothing.
template <typename T>
void usun(T*& okno)
{
    delete okno;
    okno = nullptr;
}

}  // namespace

OknaProgramu::OknaProgramu(QWidget* oknoGlowne, ProgramSettings& ustawienia, QMenu* menuWskazniki, Okno okno)
    : QObject(oknoGlowne), m_oknoGlowne(oknoGlowne), m_ustawienia(ustawienia), m_menuWskazniki(menuWskazniki),
      m_okno(std::move(okno))
{
    // Every small window runs through this member, which by default blocks in exec until the
    // dialog closes. The callers build their dialog on the stack and read its fields back after
    // this returns.
    uruchomModalnie = [](QDialog& d) { d.exec(); };
    m_akWtr = new TFrmAkWtr(oknoGlowne);
    m_akObroty = new TFrmAkObroty(oknoGlowne);
    m_wpg = new TFrmWpg(oknoGlowne);
    m_wykrywanie = new TFrmWykrywanieTypuWtrysku(oknoGlowne);
    m_aa = new TFrmUstawieniaAA(oknoGlowne);
    // The AA window gets the message callback here. The other setting-hosting windows get theirs
    // through Gospodarz in Podlacz.
    m_aa->OnKomunikat = m_okno.komunikat;
    m_dzwiek = new TFrmUstawieniaDzwieku(oknoGlowne);  // its beeper test: Podlacz
    m_obroty = new TFrmUstawieniaObrotow(oknoGlowne);
    m_opoznienie = new TFrmOpoznieniePrzelaczenia(oknoGlowne);
    m_szybkiStart = new TFrmSzybkiStart(oknoGlowne);
    m_odczytUstawien = new TFrmOdczytUstawien(oknoGlowne);
    m_ramki = new TFrmRamkiZamrozone(oknoGlowne);
}

// Must run before Podlacz, which writes Gospodarz into m_korekty and m_akPoczatek through these
// pointers.
void OknaProgramu::UtworzOknaKalibracji()
{
    m_korekty = new TFrmKorektyWtryskiwaczy(m_oknoGlowne);
    m_autokalibracjaInfo = new TFrmAutokalibracjaInfo(m_oknoGlowne);
    m_akPoczatek = new TFrmAKPoczatek(m_oknoGlowne);
}

// Deletes one group of windows and leaves each member null. UsunOknaNastaw deletes the other
// group, and the null-checking methods skip whatever is gone.
void OknaProgramu::UsunOkna()
{
    usun(m_korekty);
    usun(m_wpg);
    usun(m_wykrywanie);
    usun(m_ramki);
    usun(m_akWtr);
    usun(m_akObroty);
    usun(m_odczytUstawien);
}

// Deletes every gauge window still held, then forgets all entries. An entry whose data() is
// already null is ignored, because deleting a null pointer does nothing.
void OknaProgramu::UsunDuzeWskazniki()
{
    for (auto& w : m_wskazniki)
        delete w.data();
    m_wskazniki.clear();
}

void OknaProgramu::UsunOknaNastaw()
{
    usun(m_autokalibracjaInfo);
    usun(m_akPoczatek);
    usun(m_dzwiek);
    usun(m_obroty);
    usun(m_opoznienie);
    usun(m_szybkiStart);
    usun(m_aa);
}

void OknaProgramu::WczytajLogo()
{
    // On failure m_logo keeps what it held before, so OProgramie1Click shows that, which may be an
    // empty picture.
    if (!m_logo.load(QStringLiteral(":/LOGO"), "JPG"))
        qWarning("The built-in logo is missing or cannot be decoded.");
}

// ---------------------------------------------------------------------------------------------
// Linking the windows

void OknaProgramu::Podlacz(QMenuBar* pasek, QAction* pozycjaPomocy, const std::array<int, 3>& kolory)
{
    // The colours are kept for Ustawienia1Click, which edits and saves them, and the main window
    // is told of them at once.
    m_kolory = kolory;
    m_okno.koloryZmienione();

    // One set of callbacks is copied into each setting-hosting window. All of them then message,
    // edit, send commands and read settings through the same main-window functions.
    GospodarzOkna g;
    g.OnKomunikat = m_okno.komunikat;
    g.Edytor = m_okno.edytor;
    g.PobierzNastawe = m_okno.nastawa;
    g.TrybOffline = m_okno.trybOffline;
    g.UstawienieWPG = m_okno.ustawienieWpg;
    g.ZablokujWtryskiwacz = m_okno.zablokujWtryskiwacz;
    g.WyslijDoSilnika = m_okno.wyslij;
    g.ZablokujOdswiezanie = m_okno.zablokujOdswiezanie;
    g.zegar = m_okno.zegar;
    m_wpg->Gospodarz = g;
    m_wykrywanie->Gospodarz = g;
    m_aa->Gospodarz = g;
    m_korekty->Gospodarz = g;
    m_akPoczatek->Gospodarz = g;
    // The sound window's test button runs the same beep test as the hidden menu item.
    connect(m_dzwiek->Button1, &QPushButton::clicked, this, [this] { estBeepera1Click(); });

    // Menu items of this area; the hidden ones exist for the shortcuts of the tool bar. The
    // captions are the texts of the Tags.
    struct Pozycja
    {
        const char* nazwa;
        const char* tekst;
        int tag;
        void (OknaProgramu::*obsluga)();
        bool widoczna;
    };
    // Each row holds an object name, the caption shown until the first translation, the Tag, the
    // handler and whether the item is visible.
    static const Pozycja narzedzia[] = {
        {"Ustawienia1", "Program settings", 10, &OknaProgramu::Ustawienia1Click, true},
        {"estszczelnoci1", "Tightness test", 15, &OknaProgramu::estszczelnoci1Click, true},
        {"estBeepera1", "Beep test", 16, &OknaProgramu::estBeepera1Click, false},
        {"Kalkulatordysz1", "Jet calculator", 18, &OknaProgramu::Kalkulatordysz1Click, false},
    };
    static const Pozycja pomocy[] = {
        {"Dokumentacja1", "Documentation", 20, &OknaProgramu::Dokumentacja1Click, true},
        {"InstalacjasterownikwFTDI1", "FTDI drivers installation", 21, &OknaProgramu::InstalacjasterownikwFTDI1Click,
         true},
        {"InstalacjasterownikPL23031", "PL2303 drivers installation", 22,
         &OknaProgramu::InstalacjasterownikPL23031Click, true},
        // The history and the warranty warning share the texts of their tool-bar buttons.
        {"menuHistoriaZmian", "History", 192, &OknaProgramu::menuHistoriaZmianClick, false},
        {"menuOstrzezenie", "Guaranty warning", 402, &OknaProgramu::PokazOstrzezenieGwarancyjne, false},
        {"OProgramie1", "About", 23, &OknaProgramu::OProgramie1Click, true},
    };
    // The handler's member pointer is captured by value, so each action calls its own row's method
    // on this object.
    auto dodaj = [this](QMenu* menu, const Pozycja& p) {
        QAction* a = menu->addAction(QString::fromUtf8(p.tekst));
        a->setObjectName(QString::fromLatin1(p.nazwa));
        a->setProperty("Tag", p.tag);
        a->setVisible(p.widoczna);
        connect(a, &QAction::triggered, this, [this, f = p.obsluga] { (this->*f)(); });
    };
    // The menus are the main window's children, where the language module finds them.
    QMenu* menuNarzedzia = new QMenu(QStringLiteral("Tools"), m_oknoGlowne);
    menuNarzedzia->setObjectName(QStringLiteral("menuNarzedzia"));
    menuNarzedzia->setProperty("Tag", 17);
    // Inserted before the gauges menu, so Tools sits just before it on the bar.
    pasek->insertMenu(m_menuWskazniki->menuAction(), menuNarzedzia);
    for (const auto& p : narzedzia)
        dodaj(menuNarzedzia, p);
    QMenu* pomoc = nullptr;
    // The help menu is found among the help action's associated objects. If several menus are
    // found the last one wins, and if none is found the help items are not added at all.
    for (QObject* o : pozycjaPomocy->associatedObjects())
        if (auto* m = qobject_cast<QMenu*>(o))
            pomoc = m;
    if (pomoc)
        for (const auto& p : pomocy)
            dodaj(pomoc, p);
}

// ---------------------------------------------------------------------------------------------
// Setting-hosting windows

void OknaProgramu::PokazWpg()
{
    m_wpg->OnKomunikat = m_wpg->Gospodarz.OnKomunikat;
    // The four levels are passed from 4 down to 1, in the order WczytajNastawy takes them.
    m_wpg->WczytajNastawy(m_okno.nastawa(AdresNastawy::PoziomGazu4), m_okno.nastawa(AdresNastawy::PoziomGazu3),
                          m_okno.nastawa(AdresNastawy::PoziomGazu2), m_okno.nastawa(AdresNastawy::PoziomGazu1));
    // Translated at every opening: the editors have just taken their settings, whose names
    // they show.
    Jezyk().Tlumacz(m_wpg);
    m_wpg->setWindowTitle(Jezyk().TekstDialogu(Tytul::Wpg));
    // The current level is shown at once rather than waiting for the next PokazPoziomWpg.
    m_wpg->UstawPoziom(m_okno.poziomCentralki());
    m_wpg->show();
}

void OknaProgramu::PokazWykrywanieTypuWtrysku()
{
    // The callback comes from the host set in Podlacz, so Podlacz must have run before this window
    // opens.
    m_wykrywanie->OnKomunikat = m_wykrywanie->Gospodarz.OnKomunikat;
    Jezyk().Tlumacz(m_wykrywanie);
    m_wykrywanie->setWindowTitle(Jezyk().TekstDialogu(Tytul::WykrywanieTypu));
    // The description is set again at each opening, so it follows the current language.
    m_wykrywanie->Memo1->setPlainText(Jezyk().Komunikat(OpisWykrywaniaTypu));
    m_wykrywanie->show();
}

void OknaProgramu::PokazUstawieniaObrotow()
{
    m_obroty->setWindowTitle(Jezyk().TekstDialogu(Tytul::UstawieniaObrotow));
    m_obroty->show();
}

void OknaProgramu::PokazUstawieniaDzwieku()
{
    m_dzwiek->setWindowTitle(Jezyk().TekstDialogu(Tytul::UstawieniaDzwieku));
    m_dzwiek->show();
}

void OknaProgramu::PokazOpoznieniePrzelaczenia()
{
    m_opoznienie->setWindowTitle(Jezyk().TekstDialogu(Tytul::OpoznieniePrzelaczenia));
    m_opoznienie->show();
}

void OknaProgramu::PokazSzybkiStart()
{
    m_szybkiStart->setWindowTitle(Jezyk().TekstDialogu(Tytul::SzybkiStart));
    m_szybkiStart->show();
}

void OknaProgramu::PokazUstawieniaAA()
{
    m_aa->UstawWartosc1(m_okno.nastawa(AdresNastawy::AdaptacjaObrotowBiegu).Value - SrodekKorekty);
    m_aa->UstawWartosc2(m_okno.nastawa(AdresNastawy::AdaptacjaSkladuMieszanki).Value - SrodekKorekty);
    m_aa->show();
}

void OknaProgramu::PokazKorektyWtryskiwaczy()
{
    // The cylinder count comes from the engine's controller information at the moment the window
    // opens.
    TSilnikAplikacji& silnik = *m_okno.silnik();
    TFrmKorektyWtryskiwaczy* okno = m_korekty;
    okno->LiczbaCylindrow = silnik.Informacje().LiczbaCylindrow;
    TFrmKorektyWtryskiwaczy::Nastawy a;
    TFrmKorektyWtryskiwaczy::Nastawy b;
    // Fills two tables of Wtryskiwaczy settings each from consecutive addresses. Entry i of a
    // comes from PierwszaKorektaPrzeplywu + i, and entry i of b from PierwszaKorektaCzasu + i.
    for (int i = 0; i < TFrmKorektyWtryskiwaczy::Wtryskiwaczy; ++i) {
        a[static_cast<std::size_t>(i)] = m_okno.nastawa(AdresNastawy::PierwszaKorektaPrzeplywu + i);
        b[static_cast<std::size_t>(i)] = m_okno.nastawa(AdresNastawy::PierwszaKorektaCzasu + i);
    }
    okno->UstawKorektyA(a);
    okno->UstawKorektyB(b);
    Jezyk().Tlumacz(okno);
    // The two availabilities come from bits 1 and 0 of setting 118 as the engine reports them. Bit
    // 1 is passed inverted.
    okno->UstawDostepnosc(!silnik.CzyNastawa118Bit1(), silnik.CzyNastawa118Bit0());
    // The whole value of WylaczoneWtryskiwacze is passed as the mask.
    okno->UstawMaske(m_okno.nastawa(AdresNastawy::WylaczoneWtryskiwacze).Value);
    okno->show();
}

void OknaProgramu::ZamknijOknaNastaw()
{
    // Members may be null after UsunOkna or UsunOknaNastaw, hence the check. Only visible windows
    // are closed.
    for (QWidget* okno : std::initializer_list<QWidget*>{m_aa, m_obroty, m_dzwiek, m_wpg, m_wykrywanie,
                                                         m_autokalibracjaInfo, m_korekty, m_opoznienie, m_szybkiStart})
        if (okno && okno->isVisible())
            okno->close();
    // One waiting for a question to close is not to come back either.
    if (m_autokalibracjaInfo && m_autokalibracjaInfo->Czeka())
        m_autokalibracjaInfo->close();
}

void OknaProgramu::PokazTypWtrysku(int tekst)
{
    // Updates arrive with live data, and a hidden or deleted window ignores them.
    if (!m_wykrywanie || !m_wykrywanie->isVisible())
        return;
    if (auto* etykieta = m_wykrywanie->findChild<QLabel*>(QStringLiteral("lblWykryty")))
        etykieta->setText(tekst ? Jezyk().TekstDialogu(tekst) : QStringLiteral("-"));
}

void OknaProgramu::PokazNapiecieWpg(double napiecie)
{
    if (m_wpg && m_wpg->isVisible())
        m_wpg->UstawNapiecie(napiecie);
}

void OknaProgramu::PokazPoziomWpg(int poziom)
{
    if (m_wpg && m_wpg->isVisible())
        m_wpg->UstawPoziom(poziom);
}

void OknaProgramu::BrakDanychBiezacych()
{
    OdswiezDuzeWskazniki();
    // Hidden as well: the window keeps what it showed for its next opening.
    if (m_wpg)
        m_wpg->Spoczynek();
}

// ---------------------------------------------------------------------------------------------
// Small windows of the program

void OknaProgramu::Ustawienia1Click()
{
    // Built fresh for each opening and destroyed on return. Its fields are read only after the
    // modal run ends.
    TFrmUstawieniaProgramu okno(m_ustawienia, m_oknoGlowne);
    Jezyk().Tlumacz(&okno);
    // Indexes 0, 1 and 2 correspond to KolorBenzyny, KolorGazu and KolorRoznicy in the writes
    // below.
    for (int i = 0; i < 3; ++i)
        okno.UstawKolor(i, m_kolory[static_cast<std::size_t>(i)]);
    const std::array<QString, 3> katalogi = m_okno.katalogi();
    okno.edtSciezkaZapisuUstawien->setText(katalogi[0]);
    okno.edtSciezkaZapisuOscyloskopu->setText(katalogi[1]);
    okno.edtSciezkaScreenow->setText(katalogi[2]);
    okno.pnlAktualizacjaInternet->show();
    uruchomModalnie(okno);

    // Folders are written only when the window reports a change. The notification choices and
    // colours are applied and stored on every close, whichever way the window was closed.
    if (okno.FolderyZmienione()) {
        const std::array<QString, 3> nowe{okno.edtSciezkaZapisuUstawien->text(),
                                          okno.edtSciezkaZapisuOscyloskopu->text(), okno.edtSciezkaScreenow->text()};
        m_okno.ustawKatalogi(nowe);
        m_ustawienia.writeText(KluczUstawien::FolderUstawien, nowe[0]);
        m_ustawienia.writeText(KluczUstawien::FolderNagran, nowe[1]);
        m_ustawienia.writeText(KluczUstawien::FolderObrazow, nowe[2]);
        // The file dialogs start from these fields each time they open.
    }
    m_okno.ustawPowiadomienia(okno.CheckBox3->isChecked(), okno.CheckBox5->isChecked());
    for (int i = 0; i < 3; ++i)
        m_kolory[static_cast<std::size_t>(i)] = okno.Kolor(i);
    m_ustawienia.writeInt(KluczUstawien::KolorBenzyny, m_kolory[0]);
    m_ustawienia.writeInt(KluczUstawien::KolorGazu, m_kolory[1]);
    m_ustawienia.writeInt(KluczUstawien::KolorRoznicy, m_kolory[2]);
    m_okno.koloryZmienione();
}

void OknaProgramu::OProgramie1Click()
{
    TFrmAbout okno(m_oknoGlowne);
    Jezyk().Tlumacz(&okno);
    const SiteConfig& site = SiteConfig::instance();
    // The contact texts come from the site configuration, and the placeholders stand in when a key
    // is absent.
    okno.UstawKontakt(site.value(KluczEmail, DomyslnyEmail), site.value(KluczWww, DomyslnyWww));
    okno.AdvSmoothLabel1->setText(m_okno.nazwaProduktu);
    const WersjaPliku wersja = m_okno.wersja();
    okno.lblWersja->setText(wersja.fileVersion);
    okno.lblData->setText(wersja.buildDate);
    okno.lblGodzina->setText(wersja.buildTime);
    // A site's own logo file stands in for the built-in picture.
    QPixmap obraz = m_logo;
    const QString plikLogo = site.value(KluczLogo);
    if (!plikLogo.isEmpty()) {
        QPixmap wlasne;
        // When the site's file cannot be loaded, the built-in picture stays.
        if (wlasne.load(plikLogo))
            obraz = wlasne;
    }
    okno.Image1->setPixmap(obraz);
    uruchomModalnie(okno);
}

void OknaProgramu::PokazOstrzezenieGwarancyjne()
{
    TFrmOstrzezenieGwarancyjne okno(m_oknoGlowne);
    Jezyk().Tlumacz(&okno);
    okno.UstawAdres(SiteConfig::instance().value(KluczWww, DomyslnyWww));
    uruchomModalnie(okno);
}

void OknaProgramu::PokazInformacjeSterownika()
{
    // Without a connection it shows the no-connection notice and opens nothing.
    if (!m_okno.silnik()->CzyPolaczony()) {
        m_okno.brakPolaczenia();
        return;
    }
    TFrmSterownikInfo okno(m_oknoGlowne);
    Jezyk().Tlumacz(&okno);
    m_okno.wypelnijInformacjeSterownika(okno);
    uruchomModalnie(okno);
}

void OknaProgramu::menuHistoriaZmianClick()
{
    TFrmHistoriaZmian okno(m_oknoGlowne);
    Jezyk().Tlumacz(&okno);
    uruchomModalnie(okno);
}

void OknaProgramu::Kalkulatordysz1Click()
{
    TFrmKalkulatorDysz okno(m_oknoGlowne);
    Jezyk().Tlumacz(&okno);
    uruchomModalnie(okno);
}

// ---------------------------------------------------------------------------------------------
// Commands

void OknaProgramu::estszczelnoci1Click()
{
    TSilnikAplikacji& silnik = *m_okno.silnik();
    if (!silnik.CzyPolaczony()) {
        m_okno.brakPolaczenia();
        return;
    }
    // The test command is sent only when connected and when the ObrotySilnika parameter reads
    // zero; otherwise a warning shows instead.
    if (silnik.OdczytajParametrBiezacy(ObrotySilnika).Value != 0) {
        Prompts::instance().warning(m_oknoGlowne, m_okno.tekstKomunikatu(Tekst::Tytul),
                                    m_okno.tekstKomunikatu(Tekst::SilnikPracuje));
        return;
    }
    m_okno.wyslij(KomendaSilnika::TestSzczelnosci, 0);
}

void OknaProgramu::estBeepera1Click()
{
    m_okno.wyslij(KomendaSilnika::TestBrzeczyka, NumerTestuBrzeczyka);
}

// Looks beside the executable first, then in the per-user application data folder. When neither
// path exists it still returns the one beside the executable, so callers may get a path that does
// not exist.
QString OknaProgramu::FolderProgramu(const QString& nazwa)
{
    const QString obok = QDir(QCoreApplication::applicationDirPath()).filePath(nazwa);
    if (QFileInfo::exists(obok))
        return obok;
    const QString dane = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!dane.isEmpty() && QFileInfo::exists(QDir(dane).filePath(nazwa)))
        return QDir(dane).filePath(nazwa);
    return obok;
}

void OknaProgramu::Dokumentacja1Click()
{
    // A missing folder fails quietly, as the shell does.
    Powloka::OtworzSciezke(FolderProgramu(QStringLiteral("Docs")));
}

void OknaProgramu::InstalacjasterownikwFTDI1Click()
{
    // When Uruchom reports failure, for instance for a missing installer, the missing-drivers
    // warning shows.
    if (!Powloka::Uruchom(QDir(FolderProgramu(QStringLiteral("Drivers"))).filePath(InstalatorFtdi)))
        Prompts::instance().warning(m_oknoGlowne, m_okno.tekstKomunikatu(Tekst::Tytul),
                                    m_okno.tekstKomunikatu(Tekst::BrakSterownikow));
}

void OknaProgramu::InstalacjasterownikPL23031Click()
{
    if (!Powloka::Uruchom(QDir(FolderProgramu(QStringLiteral("Drivers"))).filePath(InstalatorPl2303)))
        Prompts::instance().warning(m_oknoGlowne, m_okno.tekstKomunikatu(Tekst::Tytul),
                                    m_okno.tekstKomunikatu(Tekst::BrakSterownikow));
}

// ---------------------------------------------------------------------------------------------
// Big gauges

void OknaProgramu::OdswiezMenuWskaznikow()
{
    // Starts from an empty menu with no gauges, since each gauge window belongs to an item that is
    // being rebuilt.
    UsunMenuWskaznikow();
    // Adds one checkable item per parameter id. The Tag keeps the id for PokazDuzyWskaznik,
    // ZamknietoDuzyWskaznik and JezykZmieniony.
    for (int id : m_okno.parametryWskaznikow()) {
        QAction* a = m_menuWskazniki->addAction(Jezyk().NazwaParametru(id));
        a->setProperty("Tag", id);
        // The Tag names the parameter, not a text of section 4; the language change renames it.
        TModulJezyka::ZostawTekst(a);
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a] { PokazDuzyWskaznik(a); });
    }
}

void OknaProgramu::UsunMenuWskaznikow()
{
    // Gauges are closed first, then deleted, and the menu is cleared last.
    ZamknijDuzeWskazniki();
    UsunDuzeWskazniki();
    m_menuWskazniki->clear();
}

void OknaProgramu::PokazDuzyWskaznik(QAction* pozycja)
{
    const int n = pozycja->property("Tag").toInt();
    // Only one gauge is opened per parameter. Picking it again only re-checks the item, because
    // triggering a checked checkable action unchecks it.
    for (TFrmDuzyWskaznik* w : DuzeWskazniki())
        if (w->Parametr() == n) {
            pozycja->setChecked(true);
            return;
        }
    pozycja->setChecked(true);

    auto* okno = new TFrmDuzyWskaznik(m_oknoGlowne);
    // Uses the value colour that ZapiszDPB stored for this parameter when its gauge last closed.
    okno->UstawKolorWartosci(OdczytajDPB(n));
    okno->setWindowTitle(Jezyk().NazwaParametru(n));
    okno->UstawParametr(n);
    okno->OnKomunikat = m_okno.komunikat;
    // The window reports its placement back, and it is stored per parameter through
    // ProgramSettings.
    okno->ZapiszPozycje = [this](int p, int w, int h, int t, int l) { ZapiszPozycjeWskaznika(p, w, h, t, l); };

    const auto [szerokosc, wysokosc, gora, lewo] = OdczytajPozycjeWskaznika(n);
    // A stored size of zero or less keeps the window's own size on that side. For example, stored
    // width 300 and height 0 on a 200x150 window gives 300x150.
    okno->resize(szerokosc > 0 ? szerokosc : okno->width(), wysokosc > 0 ? wysokosc : okno->height());
    // The stored position counts only when both top and left are above zero. With top 120 and left
    // 0, for example, the gauge is centred on the main window instead.
    if (gora > 0 && lewo > 0)
        okno->move(lewo, gora);
    else
        okno->move(m_oknoGlowne->frameGeometry().center() - okno->rect().center());
    okno->show();
    // Runs after the window is resized, placed and shown.
    okno->FormResize();
    m_wskazniki.emplace_back(okno);
}

void OknaProgramu::ZamknietoDuzyWskaznik(int parametr)
{
    // Every menu item with this parameter's Tag is unchecked, even when no gauge window for it is
    // found.
    for (QAction* a : m_menuWskazniki->actions())
        if (a->property("Tag").toInt() == parametr)
            a->setChecked(false);
    for (auto it = m_wskazniki.begin(); it != m_wskazniki.end(); ++it) {
        auto* okno = dynamic_cast<TFrmDuzyWskaznik*>(it->data());
        if (!okno || okno->Parametr() != parametr)
            continue;
        // The colour is saved before the entry is erased, so the next opening of this parameter
        // starts with it.
        ZapiszDPB(parametr, okno->KolorWartosci());
        // Erasing invalidates the iterator, hence the return right after.
        m_wskazniki.erase(it);
        // The window is still in its close handler; it goes once that has returned.
        okno->deleteLater();
        return;
    }
}

void OknaProgramu::ZamknijDuzeWskazniki()
{
    // Only visible gauges are closed. DuzeWskazniki has already left out entries whose window is
    // gone.
    for (TFrmDuzyWskaznik* w : DuzeWskazniki())
        if (w->isVisible())
            w->close();
}

void OknaProgramu::OdswiezDuzeWskazniki()
{
    for (TFrmDuzyWskaznik* w : DuzeWskazniki())
        if (w->isVisible())
            w->UstawWartosc(m_okno.tekstParametru(w->Parametr()));
}

void OknaProgramu::JezykZmieniony()
{
    // The open big gauges: the parameter's name, then their fonts fitted to it.
    for (TFrmDuzyWskaznik* w : DuzeWskazniki())
        if (w->isVisible()) {
            w->setWindowTitle(Jezyk().NazwaParametru(w->Parametr()));
            w->FormResize();
        }
    for (QAction* a : m_menuWskazniki->actions()) {
        // Only items that carry a parameter id as Tag are renamed; Tag gives nothing for the
        // others.
        const std::optional<int> id = TModulJezyka::Tag(a);
        if (id)
            a->setText(Jezyk().NazwaParametru(*id));
    }
}

std::vector<TFrmDuzyWskaznik*> OknaProgramu::DuzeWskazniki() const
{
    // Collects only live gauge windows. An entry whose pointer is null or is not a
    // TFrmDuzyWskaznik is left out.
    std::vector<TFrmDuzyWskaznik*> wynik;
    for (const auto& w : m_wskazniki)
        if (auto* okno = dynamic_cast<TFrmDuzyWskaznik*>(w.data()))
            wynik.push_back(okno);
    return wynik;
}

void OknaProgramu::ZapiszPozycjeWskaznika(int n, int szerokosc, int wysokosc, int gora, int lewo)
{
    // The arguments arrive as width, height, top, left, the same order that
    // OdczytajPozycjeWskaznika returns.
    m_ustawienia.writeGaugePlacement(n, {szerokosc, wysokosc, gora, lewo});
}

std::array<int, 4> OknaProgramu::OdczytajPozycjeWskaznika(int n) const
{
    const ProgramSettings::GaugePlacement p = m_ustawienia.readGaugePlacement(n);
    // Returned as width, height, top, left, matching the structured binding in PokazDuzyWskaznik.
    return {p.width, p.height, p.top, p.left};
}

int OknaProgramu::OdczytajDPB(int n) const
{
    return m_ustawienia.readGaugeColour(n);
}

void OknaProgramu::ZapiszDPB(int n, int kolor)
{
    m_ustawienia.writeGaugeColour(n, kolor);
}
