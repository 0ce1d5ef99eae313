#pragma once

#include "InformacjePlikOrvoImg.h"
#include "MarkiIModele.h"
#include "SettingsAtStart.h"
#include "WersjaPliku.h"

#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class LTCarInfoControl;
class LTCzasWtrysku;
class LTKontrolkaNastawy1;
class LTVisualParamControl;
class LTVisualStatusControl;
class PowerEvents;
class ProgramSettings;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSystemTrayIcon;
class QLabel;
class QMenu;
class QTabWidget;
class QTableWidget;
class QTextEdit;
class TComsName;
class TFileVersion;
class TModulJezyka;
class TScope;
class TSilnikAplikacji;

class TFrmAKPoczatek;
class TFrmAkObroty;
class TFrmAktualizacjaOprogramowania;
class TFrmAkWtr;
class TFrmAutokalibracjaInfo;
class TFrmKorektyWtryskiwaczy;
class TFrmOdczytUstawien;
class TFrmOpoznieniePrzelaczenia;
class TFrmRamkiZamrozone;
class TFrmSzybkiStart;
class TFrmUstawieniaAA;
class TFrmUstawieniaDzwieku;
class TFrmUstawieniaObrotow;
class TFrmUstawieniaWykresow;
class TFrmUstawieniaWykresu;
class TFrmWpg;
class TFrmWykrywanieTypuWtrysku;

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
    static inline const QString RozszerzenieOscyloskopu = QStringLiteral(".orvoscope");
    static inline const QString RozszerzenieUstawien = QStringLiteral(".orvoset");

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

    // --- timers (handlers called directly by tests) ---
    void tmrRozruchTimer();
    void ApplicationEvents1Idle();
    void tmrResizeTimer();
    void tmrBledyTimer();
    void tmrOstrzezenieTimer();
    void tmrKomunikatNastawyTimer();
    void tmrCzyscKomunikatTimer();
    void tmrFlgBledowTimer();
    void tmrAktualizacjaTimer();

    // --- engine link ---
    void ObsluzKomunikat(int sender, int code, int number, int value, void* object, const std::uint8_t* data,
                         int length);
    void WyslijDoSilnika(int code, int number = 0, int value = 0, void* object = nullptr,
                         const std::uint8_t* data = nullptr, int length = 0);
    void DopiszLogSterownika(const QString& tekst, std::uint32_t kolor);
    void PokazBrakPolaczenia();
    /// The system is going to sleep / has woken up.
    void UsypianieSystemu();
    void WybudzenieSystemu();
    void Zakocz1Click();
    /// The menu item that deletes every stored program setting at the next close.
    void SkasujUstawieniaClick();

    // --- generated controls ---
    LTVisualStatusControl* UtworzKontrolkeStatusu(int rodzaj, QWidget* rodzic, Qt::Alignment wyrownanie,
                                                  const QString& nazwa);
    LTVisualParamControl* UtworzKontrolkeParametru(int styl, int id, QWidget* rodzic);
    LTCzasWtrysku* UtworzCzasWtrysku(int idLewy, int idPrawy);
    LTKontrolkaNastawy1* UtworzKontrolkeNastawy(int styl, int adres, QWidget* rodzic);
    LTCarInfoControl* UtworzInformacjeAuta(int styl, int rodzaj, QWidget* rodzic, int szerokosc);
    void UstawWidocznoscNastawAdaptacji();
    void UstawLiczbeWtryskiwaczy(int liczba);
    void PokazCzasyWtrysku(int liczba);
    QString TekstParametru(int id) const;
    void OdswiezMenuWskaznikow();
    void PrzelaczNaBenzyne();
    void imgCentralkaMouseMove(QPoint pozycja);
    void imgCentralkaMouseDown();
    /// Whether a point of the central-unit picture control lies in the click area of the
    /// 104 x 84 picture centred in a control of that size.
    static bool WObszarzeCentralki(QPoint pozycja, QSize rozmiarKontrolki);
    /// The font size the layout fitting stops at when nothing fits.
    static constexpr int NajmniejszaCzcionka = 6;
    static constexpr int NajwiekszaCzcionka = 19;

    // --- program settings ---
    void WczytajUstawieniaRejestru();
    ProgramSettings& Ustawienia() const { return *m_ustawienia; }

    // --- what other parts of the window and the tests read ---
    TSilnikAplikacji* Silnik() const { return m_silnik.get(); }
    TModulJezyka* Jezyk() const { return m_jezyk.get(); }
    TScope* Oscyloskop() const { return m_oscyloskop; }
    const SettingsAtStart& UstawieniaStartowe() const { return m_start; }
    const MarkiIModele& Marki() const { return m_marki; }
    LTKontrolkaNastawy1* Edytor(int adres) const;
    LTVisualParamControl* WyswietlaczParametru(int id) const;

    const std::vector<LTVisualStatusControl*>& ListaStatusow() const { return m_statusy; }
    const std::vector<LTVisualParamControl*>& ListaParametrow() const { return m_parametry; }
    const std::vector<LTCzasWtrysku*>& ListaWtryskow() const { return m_wtryski; }
    const std::vector<LTKontrolkaNastawy1*>& ListaNastaw() const { return m_nastawy; }
    const std::vector<LTCarInfoControl*>& ListaInformacjiAuta() const { return m_informacjeAuta; }

    // Main-window state (read and changed by the window's other parts).
    bool layoutBlocked = true;
    bool changeHistoryOn = true;
    int storedPortNumber = -1;
    QString storedPortCaption;
    QString storedFtdiSerial;
    bool portChosen = false;
    bool autoSearch = false;
    bool beepOnErrors = true;
    int kmPerWorkHour = 50;
    std::array<int, 4> ownVersion{};
    bool deleteAllSettingsRequest = false;
    bool manualUpdateCheck = false;
    QString messagePanelText;
    QString baseCaption;
    QString computerIdentity;
    bool offlineFileMode = false;
    bool calibrationRunning = false;
    bool uploadBusy = false;
    bool freezeReadPending = false;
    bool liveErrorFlag = false;
    bool newFirmwareNotice = false;
    bool ftdiWarningShown = false;
    QString ftdiWarningArg1;
    QString ftdiWarningArg2;
    QString settingsFolder;
    QString scopeFolder;
    QString pictureFolder;
    /// The side panel's layout measures of the last layout: font size, label width, edit width.
    int layoutFontSize = 0;
    int layoutLabelWidth = 0;
    int layoutEditWidth = 0;
    /// Whether the last mouse position over the central-unit picture was inside its click area.
    bool centralUnitHot = false;
    /// The linked RPM editors' last event (126 or 127), shown by tmrKomunikatNastawy.
    int pendingSettingWarning = 0;
    /// The file filters and default extensions of the settings and scope file dialogs.
    QString scopeFileFilter;
    QString settingsFileFilter;

    // Timers.
    QTimer tmrResize;
    QTimer tmrBledy;
    QTimer tmrOstrzezenie;
    QTimer tmrInformacjeAutaZapis;
    QTimer tmrRozruch;
    QTimer tmrKomunikatNastawy;
    QTimer tmrCzyscKomunikat;
    QTimer tmrFlgBledow;
    QTimer tmrFirmware;
    QTimer tmrAlgorytm;
    QTimer tmrAktualizacja;
    QTimer tmrKalibracjaPrzycisk;
    QTimer tmrFokusOscyloskopu;
    QTimer tmrAktualizacjaPrzyciskONLINE;
    /// Exists without a handler and is never started.
    QTimer tmrOrvoStandard;

    // Named parts of the window.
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
    QWidget* pnlBocznyGlowny = nullptr;
    QWidget* pnlCentralkaStanPolaczenia = nullptr;
    QLabel* imgCentralka = nullptr;
    QWidget* scrbxParametryBiezace = nullptr;
    QWidget* pnlCzasWtryskuNaglowek = nullptr;
    QWidget* pnlCzasWtryskuKontrolki = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* pnlKomunikaty = nullptr;
    std::array<QWidget*, 8> pInfo{};  ///< pInfo1 .. pInfo8
    QWidget* pnlReduktor = nullptr;
    QWidget* pnlSrednicaDyszy = nullptr;
    QWidget* grdpnlParametryG1 = nullptr;
    QComboBox* cbxCzasDoPrzegladu = nullptr;
    QWidget* grdpnlUstawieniaAuta = nullptr;
    QWidget* grdpnlKonfiguracjaInstalacji = nullptr;
    QWidget* pnlAdaptacja = nullptr;
    QWidget* grdpnlPrzelaczenieGaz = nullptr;
    QWidget* grdpnlPrzelaczenieBenzyna = nullptr;
    QWidget* grdpnlKalibracja = nullptr;
    QTextEdit* rchEdtHint = nullptr;
    QWidget* pnlAutokalibracja = nullptr;
    QTabWidget* pgctrlMapa = nullptr;
    QWidget* pnlMapa = nullptr;
    QWidget* pnlOscyloskop = nullptr;
    QWidget* pnlNarzedziaOscyloskop = nullptr;
    QTextEdit* redtLogiSterownik = nullptr;
    QTextEdit* memBledyBiezace = nullptr;
    QTextEdit* memBledyZarejestrowane = nullptr;
    QWidget* btnRamkiZamrozone = nullptr;
    QTableWidget* advgridOBD = nullptr;
    QWidget* pnlFirmWare = nullptr;
    QMenu* menuJezyk = nullptr;
    QMenu* menuWskazniki = nullptr;
    QAction* menuPolaczRozlacz = nullptr;
    QAction* menuAutoWyszukiwanie = nullptr;
    QAction* menuSprawdzAktualizacje = nullptr;

    // Long-lived windows (created in FormCreate, freed in FormDestroy).
    TFrmAkWtr* FrmAkWtr = nullptr;
    TFrmAkObroty* FrmAkObroty = nullptr;
    TFrmUstawieniaWykresu* FrmUstawieniaWykresu = nullptr;
    TFrmWpg* FrmWpg = nullptr;
    TFrmWykrywanieTypuWtrysku* FrmWykrywanieTypuWtrysku = nullptr;
    TFrmUstawieniaAA* FrmUstawieniaAA = nullptr;
    TFrmUstawieniaDzwieku* FrmUstawieniaDzwieku = nullptr;
    TFrmUstawieniaObrotow* FrmUstawieniaObrotow = nullptr;
    TFrmOpoznieniePrzelaczenia* FrmOpoznieniePrzelaczenia = nullptr;
    TFrmSzybkiStart* FrmSzybkiStart = nullptr;
    TFrmOdczytUstawien* FrmOdczytUstawien = nullptr;
    TFrmAktualizacjaOprogramowania* FrmAktualizacjaOprogramowania = nullptr;
    TFrmRamkiZamrozone* FrmRamkiZamrozone = nullptr;
    TFrmKorektyWtryskiwaczy* FrmKorektyWtryskiwaczy = nullptr;
    TFrmAutokalibracjaInfo* FrmAutokalibracjaInfo = nullptr;
    TFrmAKPoczatek* FrmAKPoczatek = nullptr;
    TFrmUstawieniaWykresow* FrmUstawieniaWykresow = nullptr;

    // --- firmware page, service page and update check ---
    /// Builds the firmware page's and the service page's controls and the update check's tray icon.
    void ZbudujStroneFirmware();
    void ZbudujStroneSerwisowa();
    void OdswiezStroneFirmware(bool pokaz);
    void Aktulizacjaoprogramowania1Click();
    void btnWgrajAktualizacjeClick();
    void tmrFirmwareTimer();
    void WgrajWybranaAktualizacje();
    void tmrAktualizacjaPrzyciskONLINETimer();
    /// Messages 110 (start), 111 (page acknowledged) and 112 (end) of a firmware upload.
    void PostepAktualizacji(int code, int number);
    QString NazwaModeluObrazu(const InformacjePlikOrvoImg& obraz) const;
    QString WersjaObrazu(const InformacjePlikOrvoImg& obraz) const;
    void advsgridInformacjeSterownikResize();
    void advSgridDostepneAkutalizacjeResize();
    /// Alt+F8: asks for the service code and shows the service page when it matches.
    void OtworzTrybSerwisowy();
    void atbsAdminModeShow();
    void btbtnWyslijRamkeClick();
    void redtLogiSterownikChange();
    void redtLogiSterownikDblClick();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void Button8Click();
    /// The update check: downloads "dsinfo.txt" and announces a newer release.
    void SprawdzAktualizacje();
    void Sprawdakutalizacje1Click();
    /// A click on the tray icon or its balloon: opens the download link once the user agrees.
    void TrayIcon1BalloonClick();

    /// Folders searched for firmware images; empty: "FirmWare" beside the program, then in the
    /// user's data folder.
    QStringList firmwareFolders;
    /// The image of each row of the image grid, until the next refresh.
    std::vector<InformacjePlikOrvoImg> firmwareRows;
    /// The live data report petrol mode.
    bool petrolMode = false;
    bool serviceMode = false;
    bool logAutoScroll = true;
    bool fastScope = false;
    bool injectorBoxesEnabled = false;
    /// Asks for the service code; the default shows the password window.
    std::function<QString()> askServiceCode;
    QString updateLink;
    QString updateBalloonText;
    QTableWidget* advsgridInformacjeSterownik = nullptr;
    QTableWidget* advSgridDostepneAkutalizacje = nullptr;
    QGroupBox* GroupBox7 = nullptr;
    QProgressBar* pbarPostepAktualizacji = nullptr;
    QPushButton* btnWgrajAktualizacje = nullptr;
    QLineEdit* edtRamkaDanych = nullptr;
    QPushButton* btbtnWyslijRamke = nullptr;
    QLabel* pnlSesja = nullptr;
    std::array<QCheckBox*, 4> serviceChecks{};  ///< CheckBox1 .. CheckBox4
    QPushButton* Button7 = nullptr;
    QSystemTrayIcon* TrayIcon1 = nullptr;

protected:
    void showEvent(QShowEvent* zdarzenie) override;
    void closeEvent(QCloseEvent* zdarzenie) override;
    void resizeEvent(QResizeEvent* zdarzenie) override;
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    void ZbudujOkno();
    void ZbudujMenu();
    void UstawTimery();
    void UtworzKontrolki();
    void PolaczEdytoryObrotow();
    void advPageControlChange();
    void StanPolaczenia(int numer);
    void Rozlaczono();
    void PokazStatus(LTVisualStatusControl* kontrolka, int stan, const QString& tekst);
    void Slad(const QString& krok) const;
    QString TekstKomunikatu(int numer) const;
    QRect EkranOkna() const;

    OtoczenieOkna m_otoczenie;
    std::shared_ptr<ProgramSettings> m_ustawienia;
    SettingsAtStart m_start;
    bool m_utworzone = false;
    bool m_pokazane = false;
    bool m_zniszczone = false;
    bool m_ukladTrwa = false;
    bool m_pierwszaBezczynnosc = false;
    bool m_pozycjaZapamietana = false;

    std::unique_ptr<TSilnikAplikacji> m_silnik;
    std::unique_ptr<TModulJezyka> m_jezyk;
    std::unique_ptr<TComsName> m_porty;
    std::unique_ptr<TFileVersion> m_wersja;
    WersjaPliku m_wersjaPliku;
    TScope* m_oscyloskop = nullptr;
    std::unique_ptr<QImage> m_bitmapa;
    PowerEvents* m_zasilanie = nullptr;
    MarkiIModele m_marki;

    // The owning lists: the window frees their items in FormDestroy.
    std::vector<LTVisualStatusControl*> m_statusy;
    std::vector<LTVisualParamControl*> m_parametry;
    std::vector<LTCzasWtrysku*> m_wtryski;
    std::vector<LTKontrolkaNastawy1*> m_nastawy;
    std::vector<LTCarInfoControl*> m_informacjeAuta;
    std::vector<QPointer<QWidget>> m_wskazniki;  // big-gauge windows

    LTVisualStatusControl* m_ltstatPolaczenie = nullptr;
    LTVisualStatusControl* m_ltstatTrybPracy = nullptr;
    LTVisualStatusControl* m_ltstatStacyjka = nullptr;
    // The displays shown or hidden by the identified model's capabilities.
    LTVisualParamControl* m_parametr19 = nullptr;
    LTVisualParamControl* m_parametr12 = nullptr;
    LTVisualParamControl* m_parametr8 = nullptr;
};
