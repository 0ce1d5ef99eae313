#pragma once

#include "HistoriaZmian.h"
#include "StronaOkna.h"
#include "TOnKomunikat.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>

class LTKontrolkaNastawy1;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class TFrmAKPoczatek;
class TFrmAutokalibracjaInfo;
class TFrmKalibracjaWybor;
class TModulJezyka;
class TSuwak;
class Zegar;

/// What the autocalibration page asks of the main window, as named calls.
struct GospodarzKalibracji
{
    std::function<TModulJezyka*()> Jezyk;
    std::function<bool()> Polaczony;
    std::function<void()> PokazBrakPolaczenia;
    std::function<void(int kod, int numer, int wartosc)> WyslijDoSilnika;
    /// The main window's message handler (the page's events go there as sender 3).
    TOnKomunikat OnKomunikat;
    /// The main window's editor of a setting, or null.
    std::function<LTKontrolkaNastawy1*(int adres)> Edytor;
    /// A setting's raw value in the engine's table.
    std::function<int(int adres)> WartoscNastawy;
    std::function<int()> WersjaProtokolu;
    /// The map chart's correction flags (not 0: the injection corrections are not the defaults);
    /// unset while there is no chart.
    std::function<int()> FlagiKorekt;
    /// The map chart's multiplier back to its default after a calibration; unset without a chart.
    std::function<void()> UstawDomyslnyMnoznik;
    std::function<void(const QString&)> DopiszRejestrStanuPracy;
    std::function<void(RodzajZmiany rodzaj)> ZapiszZmianeWHistorii;
    /// Shows or hides the tabs a running calibration keeps out of reach.
    std::function<void(bool widoczne)> PokazPozostaleStrony;
    /// Enables or disables the injector rows' switches.
    std::function<void(bool)> UstawCzasyWtrysku;
    std::function<void()> WlaczWszystkieWtryskiwacze;
    /// Makes the calibration page the shown page, as a page change does.
    std::function<void()> PokazStroneKalibracji;
    /// Opens the maps page on its bar view.
    std::function<void()> PokazMapy;
    std::function<void(bool)> ZablokujOdswiezanie;
    /// Font size, label width and edit width of the side panel's last layout.
    std::function<std::array<int, 3>()> MiaryUkladu;
    /// The question window the program entry created; may be missing.
    std::function<TFrmKalibracjaWybor*()> OknoWyboru;
};

/// The autocalibration page: starts the controller's calibration through the start window,
/// follows its states in the live data (progress, stage, questions, the end or an error),
/// stops it, and holds the slider that shifts setting 55 after the calibration.
class StronaKalibracji : public QWidget, public StronaOkna
{
public:
    static constexpr int PrzyciskZablokowanyMs = 4000;

    /// The page's timer runs on `zegar`.
    StronaKalibracji(QWidget* rodzic, Zegar& zegar);
    ~StronaKalibracji() override;

    GospodarzKalibracji Gospodarz;

    /// The start and information windows, which the main window creates and frees.
    void PodlaczOkna(TFrmAKPoczatek* start, TFrmAutokalibracjaInfo* informacja);
    /// The slider at the right of pnlAutokalibracja, hidden; moving it writes setting 55.
    TSuwak* UtworzSuwak();
    void UsunSuwak();
    TSuwak* Suwak() const { return m_suwak; }

    void Start();
    void Stop();
    void Zakoncz(bool wyslijStop);
    /// Mode 0 hides the slider; mode 1 puts it back to 0 first; another mode keeps its value.
    void PokazSuwak(int tryb, bool wlaczony);
    void ZmianaSuwaka();
    void Pokazana() override;
    void Ukryta() override;
    QString TekstFlag(int flagi);
    /// Event 107 of the main window: the calibration's start (the option byte) or stop (0).
    void ZdarzenieAutokalibracji(int numer);
    /// One live frame's calibration state and flags while a calibration runs.
    void PokazPostep(int stan, int flagi);
    /// The controller runs a calibration the window did not start: follow it.
    void Przejmij();
    /// The raw value of setting 55 the slider moves around.
    void UstawPodstaweSuwaka(int wartosc) { m_podstawaSuwaka = wartosc; }
    /// Setting 63 read again while the start window is open.
    void OdswiezOknoStartu();
    void JezykZmieniony() override;
    /// The page as a new window has it: a calibration still shown as running ends here alone,
    /// with nothing sent and no window or register touched.
    void WrocDoStanuPoczatkowego();
    /// Stops the page's timer when the main window goes.
    void Zatrzymaj();

    bool Trwa() const { return m_trwa; }
    bool ZatrzymanaPrzezUzytkownika() const { return m_zatrzymanaPrzezUzytkownika; }
    /// Holds the start button back after a calibration ends.
    const QTimer& TimerPrzycisku() const { return tmrKalibracjaPrzycisk; }

    /// Hosts the main window's editors of settings 48 and 49.
    QWidget* grdpnlKalibracja = nullptr;
    /// Hosts the slider and, while the page shows, the oscilloscope.
    QWidget* pnlAutokalibracja = nullptr;

private:
    /// The start button is usable again once the controller has surely left the calibration.
    void tmrKalibracjaPrzyciskTimer();
    void Dalej(int opcje);
    void PokazBlokade(bool trwa);
    void ZablokujEdytory(bool zablokuj);
    void Pytanie(int flagi, const QString& tekstFlag);
    void PokazInformacje(void (TFrmAutokalibracjaInfo::*tryb)(const QString&), const QString& tekst);
    TModulJezyka* Jezyk() const;
    TFrmKalibracjaWybor* OknoWyboru() const;

    QLabel* Panel13 = nullptr;
    QPushButton* btnAutoKalibracjaStart = nullptr;
    QPushButton* btnAutoKalibracjaStop = nullptr;
    QGroupBox* GroupBox8 = nullptr;
    QProgressBar* pbarAutoKalibracja = nullptr;
    QProgressBar* pbarKalibracjaMini = nullptr;
    QLabel* pnlEtapyKalibracji = nullptr;
    QPointer<TFrmAKPoczatek> m_start;
    QPointer<TFrmAutokalibracjaInfo> m_informacja;
    QTimer tmrKalibracjaPrzycisk;
    TSuwak* m_suwak = nullptr;
    bool m_trwa = false;
    bool m_zatrzymanaPrzezUzytkownika = false;
    /// The slider stage was reached during this calibration.
    bool m_etapSuwaka = false;
    int m_podstawaSuwaka = 0;
    /// Frames to wait before a question is asked again.
    int m_opoznieniePytania = 0;
};
