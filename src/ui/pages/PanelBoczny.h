#pragma once

#include "ListaKontrolek.h"
#include "TOnKomunikat.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

struct ObrazRamkiBiezacej;
class LTCzasWtrysku;
class LTVisualParamControl;
class LTVisualStatusControl;
class QLabel;
class QWidget;
class TModulJezyka;
class TSilnikAplikacji;
class Zegar;

/// The status lights' states; a state is its colour index and its status text.
namespace StanSwiatla {
inline constexpr int StanRozlaczony = 0;
inline constexpr int StanLaczenie = 1;
inline constexpr int StanDaneBiezace = 2;
inline constexpr int StanTrybu = 3;  // 3 + mode: petrol, waiting, switching over, gas
inline constexpr int StanStacyjkaWylaczona = 7;
inline constexpr int StanStacyjkaWlaczona = 8;
inline constexpr int StanBootloader = 15;
inline constexpr int StanPlik = 16;
}  // namespace StanSwiatla

/// The main window's side panel: the connection light or the central-unit picture, the
/// operating-mode and ignition lights, the live displays, the injector rows, the gas-level
/// lamp with its label, the fitting of their font to the panel's height and the beeper that sounds
/// while the live data report an error.
class PanelBoczny : public QObject
{
public:
    /// What the panel asks of the main window.
    struct Okno
    {
        /// An engine command with sender 0.
        std::function<void(int kod, int numer)> wyslij;
        /// Events of the displays and the injector rows, as the window handles every control's.
        TOnKomunikat zdarzenie;
        /// The operating-mode light or the central unit clicked: the switch to petrol.
        std::function<void()> naBenzyne;
        /// Whether an autocalibration runs (the central unit offers no click then).
        std::function<bool()> kalibracjaTrwa;
        /// The mouse went over the central unit: the settings page's hint is cleared.
        std::function<void()> czyscPodpowiedz;
        /// The gas level (0-5) of every live frame, for the gas-level window.
        std::function<void(int poziom)> poziomGazu;
        /// The gas-level lamp or its label clicked: the gas-level window.
        std::function<void()> pokazWpg;
        /// The cylinder count the setting-1 editor shows.
        std::function<int()> liczbaCylindrow;
    };

    /// The states of the central unit's lamp a live frame reports beside its mode.
    struct FlagiCentralki
    {
        bool stacyjka = false;
        bool paliwo = false;
        bool flaga2 = false;
    };

    /// The layout's measures: font size, label width, edit width (0 before the first layout).
    struct Uklad
    {
        int czcionka = 0;
        int etykieta = 0;
        int pole = 0;
    };

    /// The font size the layout fitting stops at when nothing fits.
    static constexpr int NajmniejszaCzcionka = 6;
    static constexpr int NajwiekszaCzcionka = 19;
    /// The size the panel's names and values are read at without effort: where they shrink
    /// below it in the panel's own width, a wider window lends the panel room.
    static constexpr int CzytelnaCzcionka = 9;
    /// The panel's own width, which it keeps unless its names need more and the window lends it.
    static constexpr int Szerokosc = 260;

    /// Builds the panel's containers and the central-unit picture (hidden) as a child of
    /// `rodzic`; the beeper's timer runs on `zegar`.
    PanelBoczny(QWidget* rodzic, Zegar& zegar, Okno okno);
    ~PanelBoczny() override;

    /// Creates the lights, the displays and the injector rows on the engine's parameters, and
    /// the gas-level lamp.
    void UtworzKontrolki(TSilnikAplikacji& silnik, TModulJezyka& jezyk);
    /// Frees every generated control and stops the beeper (the window's end).
    void UsunKontrolki();

    QWidget* Panel() const { return m_panel; }
    QWidget* PanelPolaczenia() const { return m_panelPolaczenia; }
    QLabel* Centralka() const { return m_centralka; }
    QWidget* PanelParametrow() const { return m_panelParametrow; }
    QWidget* PanelWtryskow() const { return m_panelWtryskow; }
    /// The gas-level lamp and its label at the panel's foot.
    QLabel* Lampka() const { return m_lampka; }
    QLabel* PodpisLampki() const { return m_podpisLampki; }

    const std::vector<LTVisualStatusControl*>& ListaStatusow() const { return m_statusy; }
    const std::vector<LTVisualParamControl*>& ListaParametrow() const { return m_parametry; }
    const std::vector<LTCzasWtrysku*>& ListaWtryskow() const { return m_wtryski; }
    /// The display of live parameter n, among the displays and the injector rows' halves.
    LTVisualParamControl* WyswietlaczParametru(int id) const;
    /// A parameter's value as the panel writes it, for the big gauges.
    QString TekstParametru(int id) const;

    // --- connection state ---
    /// The connection light shows this state with its status text.
    void PokazStanPolaczenia(int stan);
    /// The central-unit picture gives way to the connection light. True when the picture was
    /// showing, that is while live data were arriving.
    bool PokazSwiatloPolaczenia();
    /// Connecting: the state with the connection step, and the light instead of the picture.
    /// True when live data had been arriving until now.
    bool PokazLaczenie(int krok, int krokow);
    /// Live data come: the picture instead of the light. True when the light was showing.
    bool PokazDaneBiezace();
    /// The controller answers from its boot loader.
    void PokazBootloader();
    /// The controller is gone: every light and display at rest, the file state when a file is
    /// shown.
    void Rozlaczono(bool zPliku);
    /// No car behind the values: the central unit without level, the operating mode petrol,
    /// the ignition off, every display and injector row at 0; the lamp and the rows keep the
    /// state bits of the engine's last frame.
    void WartosciSpoczynkowe();
    /// A controller was identified: the central unit's level starts again.
    void NowySterownik() { m_poziomCentralki = 0; }

    // --- live frames ---
    /// The operating-mode and ignition lights.
    void PokazStany(int tryb, bool stacyjka);
    /// Every display but the style-2 ones takes its parameter's value from the frame.
    void PokazParametry(const ObrazRamkiBiezacej& ramka);
    /// The visible injector rows take their times.
    void PokazCzasy(const ObrazRamkiBiezacej& ramka);
    /// The central unit's level bars and lamp.
    void UstawStanCentralki(int bajtPaliwa, int tryb, FlagiCentralki flagi);
    /// The picture the boot loader shows: no level, the lamp lit.
    void RysujCentralke();
    int PoziomCentralki() const { return m_poziomCentralki; }
    /// The picture's last drawn lamp (-1: none drawn).
    int IkonaCentralki() const { return m_ikonaCentralki; }
    /// Whether a point of the central-unit picture control lies in the click area of the
    /// 104 x 84 picture centred in a control of that size.
    static bool WObszarzeCentralki(QPoint pozycja, QSize rozmiarKontrolki);

    /// The live error flag of a frame: the beeper sounds every second while it is set.
    void PokazBladBiezacy(bool flaga);
    /// The flag alone, as a browsed recording shows it.
    void UstawBladBiezacy(bool flaga) { m_bladBiezacy = flaga; }
    bool BladBiezacy() const { return m_bladBiezacy; }
    void UstawSygnalBledow(bool wlaczony) { m_sygnalBledow = wlaczony; }
    bool SygnalBledow() const { return m_sygnalBledow; }
    const QTimer& TimerBledow() const { return m_tmrFlgBledow; }
    /// A browsed recording's values: the display of parameter `klucz`, the two lights.
    void PokazOdczyt(int klucz, double wartosc, int stanPaliwa, int stacyjka);

    // --- the displays and the injector rows ---
    /// The displays that depend on the identified model's capabilities.
    void PokazWyswietlaczeModelu();
    /// The hidden frame parameters shown (below the others) or hidden again.
    void PokazDodatkoweParametry(bool pokaz);
    /// The displays' wide layout (a small window) or their usual one.
    void UstawSzerokieWyswietlacze(bool szerokie);
    /// The first n rows shown, each switch off; a switch that was on in a row past n reports it
    /// and the row is hidden.
    void UstawLiczbeWtryskiwaczy(int liczba);
    /// The first n rows shown, the others hidden.
    void PokazCzasyWtrysku(int liczba);
    /// Each row's switch follows its bit of the mask, without the rows' events.
    void UstawPrzelaczniki(int maska);
    /// The switches as UstawPrzelaczniki, and each row blocked by its bit of `zablokowane`.
    void UstawPrzelacznikiIBlokady(int maska, int zablokowane);
    /// The first n switches on, without the rows' events.
    void WlaczPierwsze(int liczba);
    /// Every injector of the cylinder count on: the controller gets the mask 2^n - 1 and the
    /// first n switches go on.
    void WlaczWszystkieWtryskiwacze();
    /// Enables or disables the switch of every injector row, without the rows' events.
    void UstawCzasyWtrysku(bool wlaczone);
    /// Shows or clears the blocked mark of every injector row whose gas time is parameter n.
    void ZablokujWtryskiwacz(int parametr, bool zablokowany);
    /// A row's switch was clicked (event 45): the rows follow the injector mode and the
    /// controller gets the new mask.
    void PrzelaczWtryskiwacz(const std::uint8_t* data, int length);

    // --- layout ---
    /// Fits one font size to the panel's height: the largest at which every visible display
    /// and row fits and the longest parameter name fits its column in a panel at most
    /// `najszersza` wide. The panel takes the width its names and values need at that size, at
    /// least its own and at most `najszersza`. The labels are as wide as the widest name at that
    /// size, `szerokoscNazw(rozmiar)` giving the editors' widest.
    Uklad DopasujUklad(const std::function<int(int rozmiar)>& szerokoscNazw, int najszersza = Szerokosc);
    const Uklad& OstatniUklad() const { return m_uklad; }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

private:
    LTVisualStatusControl* UtworzKontrolkeStatusu(int rodzaj, QWidget* rodzic, Qt::Alignment wyrownanie,
                                                  const QString& nazwa);
    LTVisualParamControl* UtworzKontrolkeParametru(int styl, int id, QWidget* rodzic);
    LTCzasWtrysku* UtworzCzasWtrysku(int idLewy, int idPrawy);
    void PokazStatus(LTVisualStatusControl* kontrolka, int stan, const QString& tekst);
    void UstawSzerokosc(int szerokosc);
    /// One font size tried by the layout fitting.
    struct Proba
    {
        int rozmiar;
        int etykieta;
        int pole;
        int szerokosc;
        bool miesci;
    };
    /// The state with its status text, looked up only when the light shows another state.
    void PokazStan(LTVisualStatusControl* kontrolka, int stan);
    void WskazCentralke(QPoint pozycja);
    void KliknijCentralke();
    void tmrFlgBledowTimer();

    Okno m_okno;
    TSilnikAplikacji* m_silnik = nullptr;
    TModulJezyka* m_jezyk = nullptr;

    QWidget* m_panel = nullptr;
    QWidget* m_panelPolaczenia = nullptr;
    QLabel* m_centralka = nullptr;
    QWidget* m_panelParametrow = nullptr;
    QWidget* m_naglowekWtryskow = nullptr;
    QWidget* m_panelWtryskow = nullptr;
    QWidget* m_panelLampy = nullptr;
    QLabel* m_lampka = nullptr;
    QLabel* m_podpisLampki = nullptr;

    // The owning lists: freed by UsunKontrolki.
    ListaKontrolek<LTVisualStatusControl> m_statusy;
    ListaKontrolek<LTVisualParamControl> m_parametry;
    ListaKontrolek<LTCzasWtrysku> m_wtryski;
    LTVisualStatusControl* m_ltstatPolaczenie = nullptr;
    LTVisualStatusControl* m_ltstatTrybPracy = nullptr;
    LTVisualStatusControl* m_ltstatStacyjka = nullptr;
    // The displays shown or hidden by the identified model's capabilities.
    LTVisualParamControl* m_parametr19 = nullptr;
    LTVisualParamControl* m_parametr12 = nullptr;
    LTVisualParamControl* m_parametr8 = nullptr;

    int m_poziomCentralki = 0;
    int m_ikonaCentralki = -1;
    // The central-unit pictures drawn so far, by level (0-5) and lamp (0-1): the lamp blinks
    // with the live frames and each picture is drawn once.
    std::array<QPixmap, 12> m_obrazyCentralki;
    int m_licznikGazu = 0;
    int m_licznikOczekiwania = 0;
    int m_licznikPaliwa = 0;
    int m_licznikFlagi2 = 0;
    /// Whether the last mouse position over the central-unit picture was inside its click area.
    bool m_centralkaAktywna = false;

    bool m_bladBiezacy = false;
    bool m_sygnalBledow = true;
    QTimer m_tmrFlgBledow;
    Uklad m_uklad;
};
