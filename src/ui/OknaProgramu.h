#pragma once

#include "TNastawa.h"
#include "TOnKomunikat.h"
#include "WersjaPliku.h"

#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <vector>

class LTKontrolkaNastawy1;
class ProgramSettings;
class QAction;
class QDialog;
class QMenu;
class QMenuBar;
class QWidget;
class TFrmAKPoczatek;
class TFrmAkObroty;
class TFrmAkWtr;
class TFrmAutokalibracjaInfo;
class TFrmDuzyWskaznik;
class TFrmKorektyWtryskiwaczy;
class TFrmOdczytUstawien;
class TFrmOpoznieniePrzelaczenia;
class TFrmRamkiZamrozone;
class TFrmSterownikInfo;
class TFrmSzybkiStart;
class TFrmUstawieniaAA;
class TFrmUstawieniaDzwieku;
class TFrmUstawieniaObrotow;
class TFrmWpg;
class TFrmWykrywanieTypuWtrysku;
class TModulJezyka;
class TSilnikAplikacji;
class Zegar;

/// The main window's long-lived program windows: the windows that host settings, the program
/// settings, About, warranty, history and jet-calculator windows, the Tools and Help menu
/// commands, and the big gauges with their menu. The windows belong to the main window (they
/// are its children, so the language module finds them by name); this class creates, opens
/// and frees them.
class OknaProgramu : public QObject
{
public:
    /// What the windows ask of the main window.
    struct Okno
    {
        /// The main window's message handler, which the windows' controls report to.
        TOnKomunikat komunikat;
        /// The main window's own editor of a setting, or null.
        std::function<LTKontrolkaNastawy1*(int adres)> edytor;
        /// A copy of a setting as the engine holds it.
        std::function<TNastawa(int adres)> nastawa;
        /// Whether a settings file is shown offline.
        std::function<bool()> trybOffline;
        /// Switches the gas-level data in the live frames on or off.
        std::function<void(bool wlacz)> ustawienieWpg;
        /// Shows or clears the blocked mark of the injector rows of one gas-time parameter.
        std::function<void(int parametr, bool zablokowany)> zablokujWtryskiwacz;
        /// An engine command with sender 0.
        std::function<void(int kod, int numer)> wyslij;
        /// Locks or unlocks the main window's repaints.
        std::function<void(bool zablokuj)> zablokujOdswiezanie;
        /// The window's language and engine; null before they are built.
        std::function<TModulJezyka*()> jezyk;
        std::function<TSilnikAplikacji*()> silnik;
        /// The warning that no controller is connected.
        std::function<void()> brakPolaczenia;
        /// A message text of the current language.
        std::function<QString(int numer)> tekstKomunikatu;
        /// The side panel's text of a live parameter.
        std::function<QString(int id)> tekstParametru;
        /// The live parameters the gauge menu offers, in the side panel's order.
        std::function<std::vector<int>()> parametryWskaznikow;
        /// The gas level the central-unit picture shows.
        std::function<int()> poziomCentralki;
        /// The folders the file dialogs start from: settings, recordings, pictures.
        std::function<std::array<QString, 3>()> katalogi;
        std::function<void(const std::array<QString, 3>& katalogi)> ustawKatalogi;
        /// The program settings window's beep-on-errors and new-firmware switches.
        std::function<void(bool sygnalBledow, bool nowyFirmware)> ustawPowiadomienia;
        /// The map chart colours changed.
        std::function<void()> koloryZmienione;
        /// Fills the controller information window.
        std::function<void(TFrmSterownikInfo& okno)> wypelnijInformacjeSterownika;
        /// The program's version, shown by About.
        std::function<WersjaPliku()> wersja;
        QString nazwaProduktu;
        Zegar* zegar = nullptr;
    };

    /// Creates the windows the generated controls are built into and the other windows of the
    /// start, children of `oknoGlowne`; the gauge menu is `menuWskazniki`.
    OknaProgramu(QWidget* oknoGlowne, ProgramSettings& ustawienia, QMenu* menuWskazniki, Okno okno);

    /// Runs a modal window to its end; tests replace it to drive the window and close it.
    std::function<void(QDialog& okno)> uruchomModalnie;

    /// The windows created late in the start: the injector corrections and the
    /// autocalibration's information and start windows.
    void UtworzOknaKalibracji();
    /// Hands the windows their host, the chart colours of the start, and adds the Tools menu
    /// (before the gauge menu) and this area's items of the Help menu, the menu that holds
    /// `pozycjaPomocy`.
    void Podlacz(QMenuBar* pasek, QAction* pozycjaPomocy, const std::array<int, 3>& kolory);
    /// The About window's logo, read once at start.
    void WczytajLogo();
    /// Frees the windows that host none of the main window's editors.
    void UsunOkna();
    /// Frees the big gauges.
    void UsunDuzeWskazniki();
    /// Frees the windows that host the main window's editors (after those editors).
    void UsunOknaNastaw();

    TFrmWpg* Wpg() const { return m_wpg; }
    TFrmWykrywanieTypuWtrysku* WykrywanieTypuWtrysku() const { return m_wykrywanie; }
    TFrmUstawieniaAA* UstawieniaAA() const { return m_aa; }
    TFrmUstawieniaDzwieku* UstawieniaDzwieku() const { return m_dzwiek; }
    TFrmUstawieniaObrotow* UstawieniaObrotow() const { return m_obroty; }
    TFrmOpoznieniePrzelaczenia* OpoznieniePrzelaczenia() const { return m_opoznienie; }
    TFrmSzybkiStart* SzybkiStart() const { return m_szybkiStart; }
    TFrmOdczytUstawien* OdczytUstawien() const { return m_odczytUstawien; }
    TFrmRamkiZamrozone* RamkiZamrozone() const { return m_ramki; }
    TFrmKorektyWtryskiwaczy* KorektyWtryskiwaczy() const { return m_korekty; }
    TFrmAutokalibracjaInfo* AutokalibracjaInfo() const { return m_autokalibracjaInfo; }
    TFrmAKPoczatek* AKPoczatek() const { return m_akPoczatek; }

    // --- setting-hosting windows ---
    void PokazWpg();
    void PokazWykrywanieTypuWtrysku();
    void PokazUstawieniaObrotow();
    void PokazUstawieniaDzwieku();
    void PokazOpoznieniePrzelaczenia();
    void PokazSzybkiStart();
    void PokazUstawieniaAA();
    void PokazKorektyWtryskiwaczy();
    /// Closes the windows that edit the previous controller's settings (a new identification).
    void ZamknijOknaNastaw();
    /// A live frame: the detected injection type's text (0: none), the gas-level voltage.
    void PokazTypWtrysku(int tekst);
    void PokazNapiecieWpg(double napiecie);
    void PokazPoziomWpg(int poziom);
    /// Live data stopped or a file became the source: the big gauges show the engine's values
    /// at rest and the gas-level window its lamps and voltage at rest.
    void BrakDanychBiezacych();

    // --- program windows and menu commands ---
    void Ustawienia1Click();
    void OProgramie1Click();
    void PokazOstrzezenieGwarancyjne();
    /// Fills and shows the controller information window (modal) while connected.
    void PokazInformacjeSterownika();
    void menuHistoriaZmianClick();
    void Kalkulatordysz1Click();
    void estszczelnoci1Click();
    void estBeepera1Click();
    void Dokumentacja1Click();
    void InstalacjasterownikwFTDI1Click();
    void InstalacjasterownikPL23031Click();
    /// Folders beside the program (Docs, Drivers), then in the user's data folder.
    static QString FolderProgramu(const QString& nazwa);
    /// The map chart colours (0x00BBGGRR) of values "14", "15" and "16": petrol, gas, difference.
    const std::array<int, 3>& KoloryWykresu() const { return m_kolory; }

    // --- big gauges ---
    /// Rebuilds the gauge menu from the side panel's displays, closing every gauge first.
    void OdswiezMenuWskaznikow();
    /// No controller's gauges: every big gauge closed (storing its place) and freed, the menu empty.
    void UsunMenuWskaznikow();
    /// A big-gauge menu item clicked; its Tag is the live parameter.
    void PokazDuzyWskaznik(QAction* pozycja);
    /// Code 109: a big gauge of parameter n has closed.
    void ZamknietoDuzyWskaznik(int parametr);
    /// Closes every visible big gauge, so each stores its geometry and colour.
    void ZamknijDuzeWskazniki();
    /// Each visible big gauge shows its parameter's text (after a live-data frame).
    void OdswiezDuzeWskazniki();
    /// The language changed: the gauges' captions and fonts, the gauge menu's names.
    void JezykZmieniony();
    std::vector<TFrmDuzyWskaznik*> DuzeWskazniki() const;
    void ZapiszPozycjeWskaznika(int n, int szerokosc, int wysokosc, int gora, int lewo);
    /// Width, height, top, left; -1 where missing.
    std::array<int, 4> OdczytajPozycjeWskaznika(int n) const;
    int OdczytajDPB(int n) const;
    void ZapiszDPB(int n, int kolor);

private:
    TModulJezyka& Jezyk() const { return *m_okno.jezyk(); }

    QWidget* m_oknoGlowne;
    ProgramSettings& m_ustawienia;
    QMenu* m_menuWskazniki;
    Okno m_okno;
    std::array<int, 3> m_kolory{255, 0xFF0000, 0xA600};
    QPixmap m_logo;
    std::vector<QPointer<QWidget>> m_wskazniki;

    TFrmAkWtr* m_akWtr = nullptr;
    TFrmAkObroty* m_akObroty = nullptr;
    TFrmWpg* m_wpg = nullptr;
    TFrmWykrywanieTypuWtrysku* m_wykrywanie = nullptr;
    TFrmUstawieniaAA* m_aa = nullptr;
    TFrmUstawieniaDzwieku* m_dzwiek = nullptr;
    TFrmUstawieniaObrotow* m_obroty = nullptr;
    TFrmOpoznieniePrzelaczenia* m_opoznienie = nullptr;
    TFrmSzybkiStart* m_szybkiStart = nullptr;
    TFrmOdczytUstawien* m_odczytUstawien = nullptr;
    TFrmRamkiZamrozone* m_ramki = nullptr;
    TFrmKorektyWtryskiwaczy* m_korekty = nullptr;
    TFrmAutokalibracjaInfo* m_autokalibracjaInfo = nullptr;
    TFrmAKPoczatek* m_akPoczatek = nullptr;
};
