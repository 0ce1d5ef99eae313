#pragma once

#include "HistoriaZmian.h"
#include "ListaKontrolek.h"
#include "LogikaNastawy.h"
#include "MarkiIModele.h"
#include "OtoczenieOkna.h"
#include "RegulyNastaw.h"
#include "SettingsAtStart.h"
#include "StanOkna.h"
#include "StanSterownika.h"
#include "StronyOkna.h"
#include "WersjaPliku.h"
#include "ZdarzeniaOkna.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <vector>

class LTKontrolkaNastawy1;
class MenuPolaczenia;
class OknaProgramu;
class PanelBoczny;
class PlikiOkna;
class PowerEvents;
class QAction;
class QLabel;
class QMenu;
class QPainter;
class QTabWidget;
class QTableWidget;
class SprawdzanieAktualizacji;
class StronaBledow;
class StronaFirmware;
class StronaKalibracji;
class StronaMap;
class StronaNastaw;
class StronaOscyloskopu;
class StronaParametrowAuta;
class StronaSerwisu;
class TFileVersion;
class TFrmKalibracjaWybor;
class TFrmSterownikInfo;
class TModulJezyka;
class TScope;
class TSilnikAplikacji;

/// The main window, the switchboard between the engine and the pages: builds them and the generated
/// controls, connects, routes the engine's messages to the pages and shuts everything down in order.
class TFrmGui : public QMainWindow
{
public:
    // --- lifecycle ---
    /// The product's names, as the caption and the About window show them.
    static inline const QString KodEdycji = QStringLiteral("ORVO");
    static inline const QString NazwaProduktu = QStringLiteral("FUMAREX Dose Studio");

    /// Builds the engine, language module, pages and controls; showing the window connects.
    explicit TFrmGui(OtoczenieOkna otoczenie = {}, QWidget* parent = nullptr);
    ~TFrmGui() override;

    // --- what the program entry hands the window ---
    /// MenuPolaczenia's automatic-search window.
    void UtworzOknoAutoWyszukiwania();
    /// The calibration choice window; created by the program entry, not owned here.
    QPointer<TFrmKalibracjaWybor> FrmKalibracjaWybor;

    // --- the engine link and the rooms others reach ---
    /// The engine, with its read-only views of the link and the application state.
    TSilnikAplikacji* Silnik() const { return m_silnik.get(); }
    TModulJezyka* Jezyk() const { return m_jezyk.get(); }

    /// Back to before the first identification once the line is gone (a disconnect keeps it all
    /// on screen): settings windows close, the gauge menu, register, history read and OBD PIDs go,
    /// a calibration left running ends on its page and the settings page is shown again.
    void WrocDoStanuPoczatkowego();

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void closeEvent(QCloseEvent* zdarzenie) override;
    void resizeEvent(QResizeEvent* zdarzenie) override;

private:
    // --- lifecycle ---
    void FormCreate();
    /// Shows the window at its stored place and starts the connection.
    void FormShow();
    /// The close question; true lets the window close (and disconnects).
    bool FormCloseQuery();
    void FormDestroy();
    /// The system is going to sleep / has woken up.
    void UsypianieSystemu();
    void WybudzenieSystemu();
    /// The menu item that deletes every stored program setting at the next close.
    void SkasujUstawieniaPrzyZamknieciu();
    void WczytajUstawieniaRejestru();
    /// Translates the main window, and every dialog before it is shown.
    void TlumaczOkno();
    /// The language changed: the texts the window builds itself, then its open dialogs.
    void JezykZmieniony();

    // --- engine link ---
    /// Every numbered message the window hears: the engine's and its own controls'.
    void ObsluzKomunikat(int sender, int code, int number, int value, void* object, const std::uint8_t* data,
                         int length);
    /// The window shows a file rather than a controller (the engine's data come from a file).
    bool TrybPliku() const;
    TScope* Oscyloskop() const;
    void WyslijDoSilnika(int code, int number = 0, int value = 0, void* object = nullptr,
                         const std::uint8_t* data = nullptr, int length = 0);
    void DopiszLogSterownika(const QString& tekst, std::uint32_t kolor);
    void PokazBrakPolaczenia();
    /// A request the link gave up on (a refused write, an unanswered tightness test).
    void PokazOdmoweLacza(int numerTekstu);
    /// The system refuses this user the chosen port: the message panel says so.
    void PokazOdmoweDostepuDoPortu(int port);
    /// The link refused the write of this request level.
    void ZapisOdrzucony(int poziom);
    /// Names the refused blocks once the link has no block write left to send.
    void PokazNiezapisaneBloki();

    // --- generated controls, control events, pages and keys ---
    /// The setting editor of an address, if the window made one.
    LTKontrolkaNastawy1* Edytor(int adres) const;
    LTKontrolkaNastawy1* UtworzKontrolkeNastawy(RodzajEdytora rodzaj, int adres, QWidget* rodzic);
    void PrzelaczNaBenzyne();
    /// Events of the program's own controls and dialogs (sender 3).
    void ObsluzZdarzenieKontrolki(int code, int number, int value, void* object, const std::uint8_t* data, int length);
    void ZmianaNastawy(int adres, int wartosc);
    /// A setting changed with no controller: the editor is put back and the user told, after its step.
    void NastawaBezPolaczenia(int adres, int wartosc);
    void CofnijNastawyBezPolaczenia();
    void PrzyciskNastawy(int adres);
    void ZdarzenieAutokalibracji(int numer);
    void PokazPodpowiedz(int sekcja, int numer);
    void advPageControlChanging();
    /// Always allowed; the calibration page borrows the oscilloscope panel and gives it back.
    void advPageControlCanChange(QWidget* zStrony, QWidget* naStrone);
    void advPageControlChange();
    void advPageControlDrawTab(QPainter& malarz, int indeks, const QRect& prostokat, bool aktywna);
    ZdarzeniaOkna::Strona StronaAktywna() const;
    void FormKeyDown(int klawisz, Qt::KeyboardModifiers modyfikatory);
    /// A key released anywhere in the main window: F1 switches to petrol while connected.
    void FormKeyUp(int klawisz, Qt::KeyboardModifiers modyfikatory);

    // --- menus ---
    /// The factory-settings button and the controller menu.
    void ZbudujPolecenia();
    void menuInfoSterownikClick();
    void Aktulizacjaoprogramowania1Click();

    // Building the window and its rooms, in the steps FormCreate takes.
    void ZbudujOknaIOscyloskop();
    void UtworzJezykISilnik();
    void ZbudujStronyIKontrolki();
    /// The About window's logo, the program's icon and the car makes and models.
    void WczytajZasobyProgramu();
    void FormResize();
    void Zakocz1Click();
    void ZbudujOkno();
    void ZbudujMenu();
    /// The files' class and the File menu's save and open entries.
    void ZbudujMenuPlikow(QMenu* plik);
    void UstawTimery();
    void UtworzKontrolki();
    void PolaczEdytoryObrotow();
    void PolaczZdarzeniaOkna();
    void ZbudujPanelBoczny(QWidget* srodek);
    void UtworzStroneParametrowAuta();
    void ZbudujStroneNastaw();
    void ZbudujStroneBledow();
    void ZbudujStroneOscyloskopu();
    void ZbudujStroneFirmware();
    void ZbudujStroneSerwisowa();
    void UtworzStroneMap();
    void PodlaczKalibracje();
    void UtworzOknaProgramu();
    /// Makes the calibration page the shown one, running the page-change handlers.
    void PokazStroneKalibracji();
    /// The pages a running calibration hides (car parameters, settings, maps, oscilloscope, errors).
    void PokazPozostaleStrony(bool widoczne);

    // Timers.
    void ApplicationEvents1Idle();
    void tmrOstrzezenieTimer();
    void tmrKomunikatNastawyTimer();
    void tmrCzyscKomunikatTimer();
    /// Connects, or opens the file named on the command line, once the window is up.
    void tmrRozruchTimer();
    /// Lays the side panel and the pages' measured parts out for the window's size and texts.
    void tmrResizeTimer();
    /// Clears the message panel 4 s after the first call of a quiet spell.
    void CzyscKomunikatPozniej();
    /// Shows a message in the panel anew: a clearing delay begun before it does not take it away.
    void PokazKomunikatPanelu(const QString& tekst);

    // The engine's messages, live data, state texts, change history.
    void StanPolaczenia(int numer);
    void Rozlaczono();
    /// Live data stopped or a file became the source: the live displays show rest.
    void BrakDanychBiezacych();
    /// The engine's messages (sender 1) other than the connection state and the disconnect.
    void KomunikatSilnika(int code, int number, int value, const std::uint8_t* data, int length);
    void AktywneWtryskiwacze(int maska);
    void Identyfikacja();
    void NastawyOdczytane();
    void HistoriaOdczytana(const std::uint8_t* data, int length);
    void NastawaZapisana();
    /// Limits, locks and visibility of the setting editors as the engine decided them.
    void PokazStanEdytorow(const std::vector<RegulyNastaw::StanEdytora>& stany);
    void ObslugiwanePidy(int number, const std::uint8_t* data, int length);
    /// A live-data frame to the side panel, the maps, the calibration and the oscilloscope.
    void RamkaBiezaca();
    void PokazKomunikatStanu(int typ, int flagi);
    QString NazwaBledu(int kod) const;
    void DopiszRejestrStanuPracy(const QString& tekst);
    void ZapiszZmianeWHistorii(RodzajZmiany rodzaj);
    /// The controller information window's contents (OknaProgramu shows it).
    void WypelnijInformacjeSterownika(TFrmSterownikInfo& okno) const;
    /// The side panel's and the map chart's parts that depend on the identified model.
    void PokazWyswietlaczeModelu();
    QString TekstKomunikatu(int numer) const;

    // The rooms.
    PanelBoczny* m_boczny = nullptr;
    StronaParametrowAuta* m_parametryAuta = nullptr;
    StronaNastaw* m_stronaNastaw = nullptr;
    StronaKalibracji* m_kalibracja = nullptr;
    std::unique_ptr<StronaMap> m_mapy;
    std::unique_ptr<StronaOscyloskopu> m_oscyloskop;
    StronaBledow* m_bledy = nullptr;
    StronaSerwisu* m_serwis = nullptr;
    std::unique_ptr<StronaFirmware> m_firmware;
    OknaProgramu* m_okna = nullptr;
    PlikiOkna* m_pliki = nullptr;
    MenuPolaczenia* m_polaczenie = nullptr;
    SprawdzanieAktualizacji* m_aktualizacje = nullptr;
    QWidget* m_poprzedniaStrona = nullptr;
    /// The pages told of their tab shown and hidden and of the language, in this order.
    std::vector<StronaNaZakladce> m_listaStron;

    // Named parts of the window; the pages' own controls are the pages'.
    QTabWidget* advPageControl = nullptr;
    StronyOkna m_strony;
    QLabel* pnlKomunikaty = nullptr;
    QTableWidget* advgridOBD = nullptr;
    QMenu* menuJezyk = nullptr;
    QMenu* menuWskazniki = nullptr;
    QAction* menuSprawdzAktualizacje = nullptr;
    QTimer tmrResize;
    QTimer tmrRozruch;
    QTimer tmrCzyscKomunikat;
    QTimer tmrOstrzezenie;
    QTimer tmrKomunikatNastawy;
    StanOkna m_stanOkna;
    QStringList m_niezapisaneBloki;  // blocks the link refused since the last message about it
    bool m_odmowaZapisuCzeka = false;  // that message is queued
    /// A gas-level preset is half sent; a threshold confirmed meanwhile refreshes its window after.
    bool m_presetWpgWysylany = false;
    bool m_odswiezWpgPotem = false;
    bool m_utworzone = false;
    bool m_pokazane = false;
    bool m_zniszczone = false;
    bool m_ukladTrwa = false;
    bool m_pierwszaBezczynnosc = false;
    bool m_pozycjaZapamietana = false;
    /// When the running message-clearing delay began, on the window's clock.
    qint64 m_czyscKomunikatOd = 0;
    HistoriaZmian m_historia;
    StanSterownika m_stan;
    OtoczenieOkna m_otoczenie;
    std::shared_ptr<ProgramSettings> m_ustawienia;
    SettingsAtStart m_start;
    Zegar& m_zegar;
    std::unique_ptr<TSilnikAplikacji> m_silnik;
    std::unique_ptr<TModulJezyka> m_jezyk;
    std::unique_ptr<TFileVersion> m_wersja;
    WersjaPliku m_wersjaPliku;
    PowerEvents* m_zasilanie = nullptr;
    MarkiIModele m_marki;
    /// The setting editors; the window frees them in FormDestroy.
    ListaKontrolek<LTKontrolkaNastawy1> m_nastawy;
    /// Settings changed without a connection whose editors wait to be put back.
    std::vector<int> m_nastawyBezPolaczenia;
};
