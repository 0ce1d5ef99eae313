#pragma once

#include "HistoriaZmian.h"

#include "MarkiIModele.h"
#include "ScopeModel.h"
#include "SterownikInformacje.h"
#include "SettingsAtStart.h"
#include "UkladArchiwow.h"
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
class QDateTime;
class QDialog;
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
class StronaBledow;
class StronaSerwisu;
class StronaFirmware;
class OknaProgramu;
class StronaNastaw;
class StronaOscyloskopu;
class StronaParametrowAuta;
class SprawdzanieAktualizacji;
struct ZawartoscOscyloskopu;
struct PolaIdentyfikacji;
enum class BladArchiwum;
template <class T>
class Wynik;
class TSilnikAplikacji;
class QThread;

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
    static inline const QString RozszerzenieOscyloskopu = QString::fromLatin1(UkladArchiwow::RozszerzenieOscyloskopu);
    static inline const QString RozszerzenieUstawien = QString::fromLatin1(UkladArchiwow::RozszerzenieUstawien);

    /// What a file named on the command line is, by its extension in any case.
    enum class PlikStartowy { Brak, Oscyloskop, Ustawienia };
    static PlikStartowy RodzajPlikuStartowego(const QString& plik);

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

    // Main-window state (read and changed by the window's other parts).
    bool offlineFileMode = false;
    QString settingsFolder;
    QString scopeFolder;
    QString pictureFolder;
    /// The file filters and default extensions of the settings and scope file dialogs.
    QString scopeFileFilter;
    QString settingsFileFilter;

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

    // --- engine messages, live data, state texts, car information, change history, freeze frames ---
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
    void PokazPostepKalibracji();

    // --- the autocalibration page (its work is StronaKalibracji's) ---
    void btnAutoKalibracjaStartClick();
    void btnAutoKalibracjaStopClick();
    void atbsKalibracjaShow();
    void atbsKalibracjaHide();
    void tbarKalibracjaChange();
    void PokazSuwak(int tryb, bool wlaczony);
    /// Command 45 for the first n cylinders (n the setting-1 editor's value) and their switches on.
    void WlaczWszystkieWtryskiwacze();
    bool KalibracjaTrwa() const;
    /// The map chart's "Kalibracja" button: the calibration page, then its start button's work.
    void KalibracjaZWykresu();
    StronaKalibracji* Kalibracja() const { return m_kalibracja; }
    /// Created by the program entry, not owned here.
    QPointer<TFrmKalibracjaWybor> FrmKalibracjaWybor;
    void PokazKomunikatStanu(int typ, int flagi);
    QString NazwaBledu(int kod) const;
    void DopiszRejestrStanuPracy(const QString& tekst);
    void ZapiszZmianeWHistorii(int rodzaj);
    std::pair<int, int> PobierzWolneMiejsceHistorii();
    QString NazwaModeluSterownika() const;
    QString WersjaOprogramowaniaSterownika() const;
    /// The controller information window's contents (OknaProgramu shows it).
    void WypelnijInformacjeSterownika(TFrmSterownikInfo& okno) const;
    const HistoriaZmian& Historia() const { return m_historia; }

    QString lastControllerName;
    int portTag = 0;
    bool editorsLocked = false;
    int cylinderSetting = 0;
    bool onPetrol = true;
    bool ignitionOn = false;
    bool fuelStateFlag = false;
    bool stateFlag2 = false;
    bool stateFlag3 = false;
    bool highlightTimes = false;
    double rpmValue = 0.0;
    double wpgVoltage = 0.0;
    int calibrationState = 0;
    int injectorPhaseMask = 0;
    int calibrationFlags = 0;

    // --- settings files and scope recordings (the oscilloscope page is StronaOscyloskopu) ---
    void Zapiszustawieniazpliku1Click();
    void Odczytajzpliku1Click();
    void SpeedButton9Click();
    void SpeedButton7Click();
    /// Reads the recording away from the window, which stays responsive, and shows it when it
    /// has been read; a recording opened while another is read takes its place.
    void OtworzPlikOscyloskopu(const QString& plik);
    /// True while a recording that was opened is still being read.
    bool WczytujeNagranie() const { return m_watekNagrania != nullptr; }
    void OdczytajUstawieniaZPliku(const QString& plik);
    void CzytajNagranie(const QString& plik);
    /// The recording has been read (or could not be): shown, or its error told.
    /// `ramki` holds the frames in a buffer of the oscilloscope's size, filled by the reading
    /// thread, which the oscilloscope takes over.
    void NagranieOdczytane(const QString& plik, const Wynik<ZawartoscOscyloskopu>& wynik, ScopeModel::FrameBuffer& ramki);
    /// Loads a read recording into the window (the window is offline already).
    void ZastosujPlikOscyloskopu(const ZawartoscOscyloskopu& z, ScopeModel::FrameBuffer& ramki);
    /// The identification a file carries becomes the engine's, its working times included.
    void PrzyjmijIdentyfikacjePliku(const PolaIdentyfikacji& pola);
    /// A reader's or writer's failure, shown with its message.
    void PokazBladPliku(BladArchiwum blad);
    void UstawKatalogiDialogow();
    /// The folder of a file just used becomes the dialogs' folder and is stored as the given value.
    void ZapamietajKatalog(QString& katalog, const QString& wartosc, const QString& plik);
    /// A file's setting values into the table and the locked editors.
    void WczytajNastawyZPliku(const std::array<std::uint8_t, UkladArchiwow::RozmiarNastaw>& nastawy);
    /// make_model_yyyymmdd_hhmmss; "Mark" and "Model" stand in for empty texts.
    static QString DomyslnaNazwaPliku(const QString& marka, const QString& model, const QDateTime& czas);
    /// The file dialogs and the modal read-choice window; tests replace them. An empty name
    /// means cancelled.
    struct DialogiPlikow
    {
        std::function<QString(QWidget* rodzic, const QString& folder, const QString& nazwa, const QString& filtr,
                              const QString& rozszerzenie)>
            zapisz;
        std::function<QString(QWidget* rodzic, const QString& folder, const QString& filtr)> otworz;
        std::function<void(QDialog& okno)> modalnie;
    };
    DialogiPlikow dialogiPlikow;
    void dragEnterEvent(QDragEnterEvent* zdarzenie) override;
    void dropEvent(QDropEvent* zdarzenie) override;

    QAction* Zapiszustawieniazpliku1 = nullptr;
    QAction* Odczytajzpliku1 = nullptr;
    void ZbudujMenuPlikow(QMenu* plik);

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
    TWykres3D* Wykres() const;
    void AktualizujKontrolkeKorekt();
    /// The map chart takes the three chart colours.
    void UstawKoloryWykresu3D();
    /// The displays that depend on the model, and the chart's cursor mode outside group 2.
    void PokazWyswietlaczeModelu();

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
    void UsunStroneMap();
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
    /// Dropped files: acted on only when exactly one file is dropped.
    void WMDropFiles(const QStringList& pliki);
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

    // --- engine messages, live data, state texts, car information, change history, freeze frames ---
    HistoriaZmian m_historia;
    bool m_ostatniPodswietlenie = false;
    bool m_ostatniaStacyjka = false;
    bool m_ostatnieObroty = false;
    bool m_ostatniSpadekCisnienia = false;
    bool m_poprzedniBladBiezacy = false;

    OtoczenieOkna m_otoczenie;
    std::shared_ptr<ProgramSettings> m_ustawienia;
    SettingsAtStart m_start;
    bool m_utworzone = false;
    bool m_pokazane = false;
    bool m_zniszczone = false;
    /// Reads the recording being opened, null when none is; a child of the window.
    QThread* m_watekNagrania = nullptr;
    /// A recording opened while another was read: read next, the other one is not shown.
    QString m_nastepneNagranie;
    /// The window was closed while a recording was read: it is not shown.
    bool m_nagraniePorzucone = false;
    /// The buffer the oscilloscope handed back at the last opening, filled by the next one: its
    /// pages are the system's already, which fresh ones would cost the reading thread again.
    ScopeModel::FrameBuffer m_buforNagrania;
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
