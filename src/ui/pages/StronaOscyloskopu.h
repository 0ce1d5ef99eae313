#pragma once

#include "ScopeChannelTable.h"
#include "StronaOkna.h"
#include "TParametrBiezacy.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ProgramSettings;
class QFile;
class QPushButton;
class QToolButton;
class QWidget;
class TFrmUstawieniaWykresow;
class TFrmUstawieniaWykresu;
class TModulJezyka;
class TScope;
class Zegar;

/// The oscilloscope page: the channels an identification builds and their stored look, the
/// toolbar (arrangement, zero axis, pause, zoom, clearing), the chart-settings windows' events,
/// the view the autocalibration page borrows, the fast recording of the controller's own
/// oscilloscope and the CSV and picture exports. Opening and saving recordings are the
/// window's file work; the page's two buttons for them ask the window.
class StronaOscyloskopu : public QObject, public StronaOkna
{
public:
    /// The folders the export dialogs open in.
    enum class Folder { Oscyloskop, Obrazy };

    /// What the page asks of the main window.
    struct Okno
    {
        /// Whether a controller is connected.
        std::function<bool()> polaczony;
        /// Whether the window shows a file rather than a controller.
        std::function<bool()> trybPliku;
        /// The window's language; null before it is loaded.
        std::function<TModulJezyka*()> jezyk;
        /// A message text of the current language.
        std::function<QString(int numer)> komunikat;
        /// What of the identified controller decides its channel list.
        std::function<ScopeControllerTraits()> cechySterownika;
        /// The live-data frame's period (ms) and length (bytes) of the identified controller.
        std::function<std::pair<int, int>()> ramkaBiezaca;
        /// A live parameter as the engine describes it.
        std::function<TParametrBiezacy(int parametr)> parametr;
        /// The displays of parameter n take a colour and (when given) the channel's visibility.
        std::function<void(int parametr, std::optional<int> kolor, std::optional<bool> widoczny)> wygladWyswietlacza;
        /// Every display takes the colour and the visibility the function gives for its parameter.
        std::function<void(const std::function<std::pair<int, bool>(int parametr)>& wyglad)> wygladWyswietlaczy;
        /// The value under the cursor of a browsed recording, shown on the side panel.
        std::function<void(int parametr, bool bladFlaga, double wartosc, int stanPaliwa, int stacyjka)> odczytKursora;
        /// What the channel settings windows report (sender 3), as every control reports it.
        std::function<void(int nadawca, int kod, int numer, int wartosc)> zdarzenieKontrolki;
        /// Asks the user where to save, in the folder kept for that kind of file; empty: cancelled.
        std::function<QString(Folder folder, const QString& nazwa, const QString& filtr, const QString& rozszerzenie)>
            plikDoZapisu;
        /// The folder of a file just saved becomes that kind's folder.
        std::function<void(Folder folder, const QString& plik)> zapamietajFolder;
        /// make_model_yyyymmdd_hhmmss of the car shown, now.
        std::function<QString()> domyslnaNazwa;
        /// Starts (true) or stops the controller's own oscilloscope.
        std::function<void(bool wlaczony)> oscyloskopSterownika;
        /// The toolbar's open and save buttons: the window's file work.
        std::function<void()> otworzNagranie;
        std::function<void()> zapiszNagranie;
        /// Whether the oscilloscope page is the shown one.
        std::function<bool()> stronaWidoczna;
    };

    /// A channel's appearance when nothing is stored for it.
    struct UstawieniaKanalu
    {
        bool widoczny = true;
        int pozycja = 0;
        int kolor = 0;
        double wzmocnienie = 1.0;
    };
    static UstawieniaKanalu DomyslneUstawieniaKanalu(int parametr);

    /// Builds the toolbar, the oscilloscope's panel and the oscilloscope into the page, and the
    /// channel settings windows (windows of the page's own window); the focus timer runs on
    /// `zegar`, the channels' look is stored in `ustawienia`.
    StronaOscyloskopu(QWidget* strona, Zegar& zegar, ProgramSettings& ustawienia, Okno okno);
    ~StronaOscyloskopu() override;

    TScope* Oscyloskop() const { return m_oscyloskop; }
    /// The one-channel settings window (a display's marker) and the all-channels one (toolbar).
    TFrmUstawieniaWykresu* OknoKanalu() const { return m_oknoKanalu; }
    TFrmUstawieniaWykresow* OknoKanalow() const { return m_oknoKanalow; }

    /// The stored zero axis and arrangement (values "18" and "17"), at start.
    void UstawStart(bool osZerowa, int rozmieszczenie);

    /// Channels for the identified controller's parameter list; another list keeps them.
    void UstawKanaly(int typListy);
    /// Channels after an identification: built, the arrangement applied again, and reduced at
    /// once when `kalibracja` (the autocalibration page shows them).
    void UstawKanalyPoIdentyfikacji(int typListy, bool kalibracja);
    /// Events 40 to 44, 72 and 73 of the channel windows and the displays' markers.
    void ZdarzenieKanalu(int kod, int numer, int wartosc);
    /// Clicks again whichever arrangement button is down.
    void PonowRozmieszczenie();
    /// The automatic arrangement, as its button does it.
    void RozmiescAutomatycznie();
    /// The oscilloscope takes the key focus a moment later, if its page is shown then.
    void UstawFokus();
    bool FokusCzeka() const { return m_fokus.isActive(); }

    /// The autocalibration page borrows the oscilloscope's panel into `panel`, without the
    /// toolbar: only its channels show, at gain 1; the view is remembered once until the
    /// oscilloscope page takes the panel back.
    void Pozycz(QWidget* panel);
    /// The oscilloscope page takes its panel and toolbar back: the remembered view returns.
    void Odbierz();
    /// The page was brought to the front.
    void Pokazana() override;

    /// One live-data frame into the capture, drawn when `rysuj`; true when this frame made the
    /// capture drop its oldest frame for the first time.
    bool DopiszRamke(const std::uint8_t* dane, int dlugosc, bool rysuj);
    /// A file became the source: the capture is no longer paused, as a loaded recording never
    /// is, and the stop/run button shows it.
    void PlikZrodlem();
    /// Engine message 132: one fast oscilloscope block, appended while the fast recording runs.
    void BlokSzybkiegoOscyloskopu(const std::uint8_t* dane, int dlugosc);
    bool SzybkiZapis() const { return m_szybkiZapis; }
    /// The CSV lines of the frames the oscilloscope holds (header first); empty without frames.
    QStringList WierszeCsv() const;

private:
    void ZbudujNarzedzia(QWidget* narzedzia);
    void ZapamietajSkale();
    void PrzywrocSkale();
    void UstawKanal(int parametr, int rodzaj, int offset, double wspolczynnik, int dodatek);
    void ZapiszUstawieniaKanalu(int parametr, double wzmocnienie, bool widoczny, int kolor, int pozycja);
    void ZapiszRejestrW(int parametr, int wlasciwosc, double wartosc);
    int OdczytajPozycjeKanalu(int parametr) const;
    void UstawPauze(bool pauza);
    /// The stop/run button shows whether the capture is paused.
    void PokazPauze();
    void PokazUstawieniaKanalu(int n);
    void PokazUstawieniaKanalow();
    void Wyczysc();
    void PrzelaczOsZerowa();
    void Pauza();
    void RozmiescRecznie();
    void RozmiescNaJednym();
    void DajFokusOscyloskopowi();
    void EksportujCsv();
    void EksportujObraz();
    void SzybkiZapisPrzelacz();

    QWidget* m_strona;
    ProgramSettings& m_ustawienia;
    Okno m_okno;
    QWidget* m_narzedzia = nullptr;
    QWidget* m_panel = nullptr;
    TScope* m_oscyloskop = nullptr;
    TFrmUstawieniaWykresu* m_oknoKanalu = nullptr;
    TFrmUstawieniaWykresow* m_oknoKanalow = nullptr;
    QTimer m_fokus;

    QToolButton* m_reczne = nullptr;
    QToolButton* m_automatyczne = nullptr;
    QToolButton* m_naJednym = nullptr;
    QToolButton* m_zZerem = nullptr;
    QToolButton* m_bezZera = nullptr;
    QToolButton* m_pauza = nullptr;
    QPushButton* m_szybki = nullptr;

    /// 0 manual, 1 automatic, 2 all on one line (value "17").
    int m_rozmieszczenie = 1;
    bool m_szybkiZapis = false;
    std::unique_ptr<QFile> m_plikSzybki;

    /// The view the autocalibration page replaced.
    struct WidokKalibracji
    {
        std::vector<int> widoczne;
        std::array<int, 4> wzmocnienia{};  // channels 1, 7, 8 and 20
        bool zapamietany = false;
    };
    WidokKalibracji m_widokKalibracji;
};
