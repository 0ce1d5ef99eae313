#pragma once

#include "HistoriaZmian.h"

#include "MarkiIModele.h"
#include "SterownikInformacje.h"
#include "SettingsAtStart.h"
#include "StanSterownika.h"
#include "WersjaPliku.h"
#include "ZdarzeniaOkna.h"

#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class LTKontrolkaNastawy1;
class PowerEvents;
class ProgramSettings;
class Zegar;
class QAction;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QMenu;
class QPainter;
class QTabWidget;
class QTableWidget;
class TComsName;
class TFileVersion;
class TModulJezyka;
class TScope;
class TWykres3D;
class StronaMap;
class PanelBoczny;
class PlikiOkna;
class StronaBledow;
class StronaSerwisu;
class StronaFirmware;
class OknaProgramu;
class StronaNastaw;
class StronaOscyloskopu;
class StronaParametrowAuta;
class SprawdzanieAktualizacji;
class TSilnikAplikacji;

class MenuPolaczenia;
class TFrmKalibracjaWybor;
class StronaKalibracji;
class TFrmSterownikInfo;
struct TNastawa;

/// What the main window starts from; the defaults are the user's own. Tests and ./run put a
/// settings file, language folders and a data folder of their own here.
struct OtoczenieOkna
{
    std::shared_ptr<ProgramSettings> ustawienia;  ///< null: ProgramSettings::instance()
    QStringList folderyJezykow;                   ///< empty: TModulJezyka::domyslneFoldery()
    QString folderDanych;                         ///< empty: ProgramSettings::dataFolder()
    QString bibliotekaObd;                        ///< empty: the system's D2XX library
    QStringList argumenty;                        ///< the command line without the program
    bool uspienieSystemu = true;                  ///< listen to the system's sleep and wake-up
    /// Told each step of creation and destruction by name (tests).
    std::function<void(const QString& krok)> slad;
    /// Told every command the window sends to the engine, before the engine gets it (tests).
    std::function<void(int code, int number)> podgladKomend;
    /// The same with the value and data of each command (tests).
    std::function<void(int code, int number, int value, const std::uint8_t* data, int length)> podgladKomendPelny;
    /// The clock the window runs on: its timers, its pages' and its editors' timers and its
    /// reading of the time; null: the wall clock (tests move a manual clock on themselves).
    Zegar* zegar = nullptr;
};

/// The main window: builds the engine, the language module and every generated control at
/// start, connects to the controller, routes the engine's messages to the controls and shuts
/// everything down in order.
class TFrmGui : public QMainWindow
{
public:
    /// Product texts of this edition.
    static inline const QString KodEdycji = QStringLiteral("ORVO");
    static inline const QString NazwaProduktu = QStringLiteral("FUMAREX Dose Studio");

    explicit TFrmGui(OtoczenieOkna otoczenie = {}, QWidget* parent = nullptr);
    ~TFrmGui() override;

    // --- lifecycle ---
    void FormCreate();
    void FormShow();
    /// The close question; true lets the window close (and disconnects).
    bool FormCloseQuery();
    void FormDestroy();
    void FormResize();

    // --- engine link ---
    void ObsluzKomunikat(int sender, int code, int number, int value, void* object, const std::uint8_t* data,
                         int length);
    void WyslijDoSilnika(int code, int number = 0, int value = 0, void* object = nullptr,
                         const std::uint8_t* data = nullptr, int length = 0);
    void DopiszLogSterownika(const QString& tekst, std::uint32_t kolor);
    void PokazBrakPolaczenia();
    /// A request the link gave up on (a refused write, an unanswered tightness test).
    void PokazOdmoweLacza(int numerTekstu);
    /// The link refused the write of this request level.
    void ZapisOdrzucony(int poziom);
    /// Names the refused blocks once the link has no block write left to send.
    void PokazNiezapisaneBloki();
    /// The system is going to sleep / has woken up.
    void UsypianieSystemu();
    void WybudzenieSystemu();
    void Zakocz1Click();
    /// The menu item that deletes every stored program setting at the next close.
    void SkasujUstawieniaClick();

    // --- generated controls ---
    LTKontrolkaNastawy1* UtworzKontrolkeNastawy(int styl, int adres, QWidget* rodzic);
    void PrzelaczNaBenzyne();

    // --- program settings ---
    void WczytajUstawieniaRejestru();
    ProgramSettings& Ustawienia() const { return *m_ustawienia; }

    // --- what other parts of the window and the tests read ---
    TSilnikAplikacji* Silnik() const { return m_silnik.get(); }
    TModulJezyka* Jezyk() const { return m_jezyk.get(); }
    TScope* Oscyloskop() const;
    StronaOscyloskopu* OscyloskopStrona() const { return m_oscyloskop; }
    const SettingsAtStart& UstawieniaStartowe() const { return m_start; }
    const MarkiIModele& Marki() const { return m_marki; }
    LTKontrolkaNastawy1* Edytor(int adres) const;
    /// The side panel: lights, live displays, injector rows, the central unit.
    PanelBoczny* Boczny() const { return m_boczny; }

    const std::vector<LTKontrolkaNastawy1*>& ListaNastaw() const { return m_nastawy; }

    /// Read only: resizing lays nothing out until the start-up timer has run; a layout or the
    /// message panel's clearing is due; the own version numbers; the new-firmware notice.
    bool UkladZablokowany() const { return layoutBlocked; }
    bool UkladCzeka() const { return tmrResize.isActive(); }
    bool CzyszczenieKomunikatuCzeka() const { return tmrCzyscKomunikat.isActive(); }
    const std::array<int, 4>& WlasnaWersja() const { return ownVersion; }
    bool PowiadomienieOFirmware() const { return newFirmwareNotice; }

    // --- translation ---
    /// The event the language module sends after it translated the main window.
    static constexpr int ZdarzenieJezykZmieniony = 108;
    /// Hands the module the main window and the own controls' rules, has every dialog
    /// translated before it is shown, and translates the main window.
    void TlumaczOkno();
    /// The language changed: the texts the window builds itself, then its open dialogs.
    void JezykZmieniony();

    // --- the autocalibration page (StronaKalibracji), the change history, the controller's state ---
    StronaKalibracji* Kalibracja() const { return m_kalibracja; }
    /// Created by the program entry, not owned here.
    QPointer<TFrmKalibracjaWybor> FrmKalibracjaWybor;
    const HistoriaZmian& Historia() const { return m_historia; }
    const StanSterownika& Stan() const { return m_stan; }

    // --- settings files and scope recordings (PlikiOkna) ---
    PlikiOkna* Pliki() const { return m_pliki; }
    /// Whether the window shows a settings file or a recording rather than a controller.
    bool TrybPliku() const { return offlineFileMode; }
    void dragEnterEvent(QDragEnterEvent* zdarzenie) override;
    void dropEvent(QDropEvent* zdarzenie) override;

    // --- firmware page, service page and update check ---
    /// Builds the firmware page's and the service page's controls.
    void ZbudujStroneFirmware();
    void ZbudujStroneSerwisowa();
    void Aktulizacjaoprogramowania1Click();
    SprawdzanieAktualizacji* Aktualizacje() const { return m_aktualizacje; }

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void closeEvent(QCloseEvent* zdarzenie) override;
    void resizeEvent(QResizeEvent* zdarzenie) override;

public:
    // --- program windows, setting-hosting windows and big gauges (OknaProgramu) ---
    OknaProgramu* Okna() const { return m_okna; }

    /// The factory-settings button and the controller menu.
    void ZbudujPolecenia();
    void menuInfoSterownikClick();
    /// A key released anywhere in the main window: F1 switches to petrol while connected.
    void FormKeyUp(int klawisz, Qt::KeyboardModifiers modyfikatory);

    /// A copy of a setting as the engine holds it.
    TNastawa PobierzNastawe(int adres) const;

    // --- car-parameters page (StronaParametrowAuta) and settings page (StronaNastaw) ---
    StronaParametrowAuta* ParametryAuta() const { return m_parametryAuta; }
    StronaNastaw* Nastawy() const { return m_stronaNastaw; }

    // --- errors page (StronaBledow) ---
    StronaBledow* Bledy() const { return m_bledy; }

    // --- service page (StronaSerwisu) ---
    StronaSerwisu* Serwis() const { return m_serwis; }
    // --- firmware page (StronaFirmware) ---
    StronaFirmware* Firmware() const { return m_firmware; }

    // --- maps page (StronaMap) ---
    StronaMap* Mapy() const { return m_mapy; }

    // --- control events, pages and keys ---
public:
    /// Events of the program's own controls and dialogs (sender 3).
    void ObsluzZdarzenieKontrolki(int code, int number, int value, void* object, const std::uint8_t* data,
                                  int length);
    void ZmianaNastawy(int adres, int wartosc);
    void PrzyciskNastawy(int adres);
    void ZdarzenieAutokalibracji(int numer);
    void PokazPodpowiedz(int sekcja, int numer);
    /// Whether the controller has a setting (its flags are not 0).
    bool IstniejeNastawa(int adres) const;

    void advPageControlChanging();
    /// Always allowed; moves the oscilloscope panel when the calibration page borrows it or
    /// the oscilloscope page takes it back.
    void advPageControlCanChange(QWidget* zStrony, QWidget* naStrone);
    void advPageControlChange();
    /// Paints one tab of the page control.
    void advPageControlDrawTab(QPainter& malarz, int indeks, const QRect& prostokat, bool aktywna);
    void FormKeyDown(int klawisz, Qt::KeyboardModifiers modyfikatory);
    ZdarzeniaOkna::Strona StronaAktywna() const;

    /// The program entry creates the automatic-search window through this (MenuPolaczenia's).
    void UtworzOknoAutoWyszukiwania();
    /// The connection menu, with the port, serial number and search switch the link starts with.
    const MenuPolaczenia& Polaczenie() const { return *m_polaczenie; }

private:
    void UtworzStroneMap();
    /// Creates the program windows and hands them the calls they make into the main window.
    void UtworzOknaProgramu();
    OknaProgramu* m_okna = nullptr;
    /// Builds the side panel into the window's central widget.
    void ZbudujPanelBoczny(QWidget* srodek);
    PanelBoczny* m_boczny = nullptr;
    StronaMap* m_mapy = nullptr;
    StronaSerwisu* m_serwis = nullptr;
    StronaFirmware* m_firmware = nullptr;
    StronaBledow* m_bledy = nullptr;
    StronaParametrowAuta* m_parametryAuta = nullptr;
    StronaNastaw* m_stronaNastaw = nullptr;
    SprawdzanieAktualizacji* m_aktualizacje = nullptr;
    void UtworzStroneParametrowAuta();
    void ZbudujStroneNastaw();
    void ZbudujStroneBledow();
    void ZbudujStroneOscyloskopu();
    QStringList m_niezapisaneBloki;     // blocks the link refused since the last message about it
    bool m_odmowaZapisuCzeka = false;   // that message is queued
    void PolaczZdarzeniaOkna();
    /// Hands the autocalibration page the calls it makes into the main window.
    void PodlaczKalibracje();
    /// Makes the calibration page the shown one, running the page-change handlers.
    void PokazStroneKalibracji();
    StronaKalibracji* m_kalibracja = nullptr;
    QWidget* m_poprzedniaStrona = nullptr;

private:
    void ZbudujOkno();
    void ZbudujMenu();
    void UstawTimery();
    void ApplicationEvents1Idle();
    void tmrOstrzezenieTimer();
    void tmrKomunikatNastawyTimer();
    void tmrCzyscKomunikatTimer();
    QTimer tmrOstrzezenie;
    QTimer tmrKomunikatNastawy;
    /// Exists without a handler and is never started.
    QTimer tmrOrvoStandard;
    /// The start-up timer: connects (or opens the file named on the command line) once the
    /// window is up.
    void tmrRozruchTimer();
    /// Lays the side panel and the pages' measured parts out for the window's size and texts.
    void tmrResizeTimer();
    MenuPolaczenia* m_polaczenie = nullptr;

    // The window's own state.
    bool layoutBlocked = true;
    bool changeHistoryOn = true;
    std::array<int, 4> ownVersion{};
    bool deleteAllSettingsRequest = false;
    QString messagePanelText;
    QString baseCaption;
    QString computerIdentity;
    bool newFirmwareNotice = false;
    /// The old FTDI driver warning shows once a run.
    bool ftdiWarningShown = false;
    /// The linked RPM editors' last event (126 or 127), shown by tmrKomunikatNastawy.
    int pendingSettingWarning = 0;
    /// The hint shown last, shown again in a new language.
    int lastHintId = 0;
    QTimer tmrResize;
    QTimer tmrRozruch;
    QTimer tmrCzyscKomunikat;

    // Named parts of the window; the pages' own controls are the pages'.
    QTabWidget* advPageControl = nullptr;
    QWidget* atbsParametryAuta = nullptr;
    QWidget* atbsNastawy = nullptr;
    QWidget* atbsKalibracja = nullptr;
    QWidget* atbsMapy = nullptr;
    QWidget* atbsOscyloskop = nullptr;
    QWidget* atbsObd = nullptr;
    QWidget* atbsAdminMode = nullptr;
    QWidget* atbsFirmWare = nullptr;
    QWidget* atbsBledy = nullptr;
    QLabel* pnlKomunikaty = nullptr;
    QTableWidget* advgridOBD = nullptr;
    QMenu* menuJezyk = nullptr;
    QMenu* menuWskazniki = nullptr;
    QAction* menuSprawdzAktualizacje = nullptr;
    void UtworzKontrolki();
    void PolaczEdytoryObrotow();
    void StanPolaczenia(int numer);
    void Rozlaczono();
    void Slad(const QString& krok) const;
    QString TekstKomunikatu(int numer) const;
    QRect EkranOkna() const;
    /// Milliseconds on the window's clock.
    qint64 Teraz() const;
    /// Clears the message panel 4 s after the first call of a quiet spell; later calls within
    /// it start nothing new.
    void CzyscKomunikatPozniej();

    // --- engine messages, live data, state texts, change history ---
    /// The engine's messages (sender 1) other than the connection state and the disconnect.
    void KomunikatSilnika(int code, int number, int value, const std::uint8_t* data, int length);
    void AktywneWtryskiwacze(int maska);
    void Identyfikacja();
    void NastawyOdczytane();
    void HistoriaOdczytana(const std::uint8_t* data, int length);
    void NastawaZapisana(int adres);
    void ObslugiwanePidy(int number, const std::uint8_t* data, int length);
    /// Decodes one live-data frame into the status, the displays, the injector rows, the maps
    /// in the controller image, the autocalibration state and the oscilloscope.
    void RamkaBiezaca(const std::uint8_t* data, int length);
    void PokazKomunikatStanu(int typ, int flagi);
    QString NazwaBledu(int kod) const;
    void DopiszRejestrStanuPracy(const QString& tekst);
    void ZapiszZmianeWHistorii(int rodzaj);
    QString NazwaModeluSterownika() const;
    QString WersjaOprogramowaniaSterownika() const;
    /// The controller information window's contents (OknaProgramu shows it).
    void WypelnijInformacjeSterownika(TFrmSterownikInfo& okno) const;
    /// The side panel's and the map chart's parts that depend on the identified model.
    void PokazWyswietlaczeModelu();
    HistoriaZmian m_historia;
    StanSterownika m_stan;

    OtoczenieOkna m_otoczenie;
    std::shared_ptr<ProgramSettings> m_ustawienia;
    SettingsAtStart m_start;
    bool m_utworzone = false;
    bool m_pokazane = false;
    bool m_zniszczone = false;
    /// Creates the files' class and the File menu's entries that save and open files.
    void ZbudujMenuPlikow(QMenu* plik);
    PlikiOkna* m_pliki = nullptr;
    /// Set by the files when the window shows one; cleared by the next identification.
    bool offlineFileMode = false;
    bool m_ukladTrwa = false;
    bool m_pierwszaBezczynnosc = false;
    bool m_pozycjaZapamietana = false;
    Zegar& m_zegar;
    /// When the running message-clearing delay began, on the window's clock.
    qint64 m_czyscKomunikatOd = 0;

    std::unique_ptr<TSilnikAplikacji> m_silnik;
    std::unique_ptr<TModulJezyka> m_jezyk;
    std::unique_ptr<TComsName> m_porty;
    std::unique_ptr<TFileVersion> m_wersja;
    WersjaPliku m_wersjaPliku;
    StronaOscyloskopu* m_oscyloskop = nullptr;
    std::unique_ptr<QImage> m_bitmapa;
    PowerEvents* m_zasilanie = nullptr;
    MarkiIModele m_marki;

    // The owning lists: the window frees their items in FormDestroy.
    std::vector<LTKontrolkaNastawy1*> m_nastawy;
};
