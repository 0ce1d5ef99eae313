#pragma once

#include "Zegar.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>

class LTKontrolkaNastawy1;
struct ObrazRamkiBiezacej;
class QPainter;
class QTabWidget;
class QWidget;
class TModulJezyka;
class TSilnikAplikacji;
class TWykres3D;

/// The maps page: the six view tabs over the map chart, the chart's owner that turns each of
/// its edits into an engine command or a question, the algorithm change that waits for petrol,
/// and the marks of corrections in use (the corrections tab, the setting-9 editor).
class StronaMap : public QObject
{
public:
    /// What the page asks of the main window.
    struct Okno
    {
        /// An engine command with sender 0.
        std::function<void(int kod, int numer, int wartosc)> wyslij;
        /// The warning that no controller is connected.
        std::function<void()> brakPolaczenia;
        /// The message panel's text (empty clears it).
        std::function<void(const QString& tekst)> komunikat;
        /// Saves the settings to a file as the menu item does.
        std::function<void()> zapiszUstawienia;
        /// Opens the auto-adaptation settings window.
        std::function<void()> ustawieniaAA;
        /// The chart's "Kalibracja" button: the calibration page and its start.
        std::function<void()> kalibracja;
        /// The window's editor of a setting, or null (the corrections mark setting 9's).
        std::function<LTKontrolkaNastawy1*(int adres)> edytor;
        /// The window's clock, which the page's and the chart's timers run on.
        Zegar* zegar = &Zegar::Systemowy();
    };

    /// The views in tab order; a tab's index is the chart's view.
    enum Zakladka : int { Slupki = 0, Wykres2D = 1, Wykres3D = 2, Moc = 3, Tabela = 4, Korekty = 5 };
    static constexpr int LiczbaZakladek = 6;

    /// Builds the view tabs and the chart panel into the page and the chart into the panel,
    /// on the controller image of the engine's link.
    StronaMap(QWidget* strona, TSilnikAplikacji& silnik, TModulJezyka& jezyk, Okno okno);
    ~StronaMap() override;

    TWykres3D* Wykres() const { return m_wykres; }
    QTabWidget* Zakladki() const { return m_zakladki; }
    QWidget* Panel() const { return m_panel; }
    const QTimer& TimerAlgorytmu() const { return m_tmrAlgorytm; }

    /// The chart follows the active tab.
    void ZmianaZakladki();
    /// The table tab became visible.
    void TabelaPokazana();
    /// Paints one tab; the corrections tab turns light red while a correction table is in use.
    void RysujZakladke(QPainter& malarz, int indeks, const QRect& prostokat, bool aktywna) const;
    /// The fill colour (0x00BBGGRR) of a tab over the face colour.
    static unsigned KolorZakladki(int indeks, int flagiKorekt, unsigned kolorTwarzy);

    /// The chart's owner callback.
    void ZdarzenieWykresu(int rodzaj, int pierwsza, int druga);
    /// The controller's algorithm changes once it runs on petrol.
    void UruchomAlgorytm(int algorytm);
    /// Marks the setting-9 editor while an injector correction is in use.
    void AktualizujKontrolkeKorekt() const;

    /// The chart redraws from the controller image.
    void OdswiezMapy();
    /// After a settings read: the chart takes the active tab's view and redraws.
    void NastawyOdczytane();
    /// One live-data frame: the corrections tab is repainted when the flags change; the chart
    /// takes the frame when it is showing (the maps or the calibration page).
    void RamkaBiezaca(const ObrazRamkiBiezacej& ramka, bool doWykresu);
    /// The petrol, gas and difference series colours (0x00BBGGRR).
    void UstawKolory(const std::array<int, 3>& kolory);
    /// A model was identified: outside group 2 the chart's cursor takes mode 1.
    void PokazModel();

    /// A controller was identified: its maps are still to be read, and the correction grid
    /// takes the size of its RPM-by-load table.
    void NowySterownik();
    /// The petrol map (true) or the gas map (false) of the identified controller was read.
    void MapaOdczytana(bool benzyny);

    /// The chart numbers the RPM-correction cells with its own 25 rows per column; the link
    /// walks the controller's own column and row counts. The cell in the controller's walk, -1
    /// when the chart's cell lies outside the controller's table.
    static int KomorkaSterownika(int komorkaWykresu, int kolumnySterownika, int wierszeSterownika);

private:
    /// A file opened into the engine: the chart follows its model and its maps.
    void ObserwujPlik();
    /// The image's maps and settings came from one file.
    void MapyZPliku();
    void TykAlgorytmu();
    void KorekcjaObrotow(int pierwsza, int liczba);
    void PlaskiMnoznik(int wartosc);
    bool Polaczony() const;
    QString Komunikat(int numer) const;

    TSilnikAplikacji& m_silnik;
    TModulJezyka& m_jezyk;
    Okno m_okno;
    QTabWidget* m_zakladki = nullptr;
    QWidget* m_panel = nullptr;
    TWykres3D* m_wykres = nullptr;
    QTimer m_tmrAlgorytm;
    int m_zadanyAlgorytm = 0;
    int m_ostatnieFlagiKorekt = 0;
    bool m_benzynaOdczytana = false;
    bool m_gazOdczytany = false;
    /// The page is making a change of the engine's image itself.
    bool m_wlasnaZmiana = false;
};
