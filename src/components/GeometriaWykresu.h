#pragma once

#include "przycisk.h"

#include <QPoint>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

/// Geometry of the map chart without a window: the layout of each view, the 3D projection, the
/// button panel, axis ticks and the hit tests of the mouse editing. The chart draws and edits
/// with what these return; tests check them as tables.
namespace GeometriaWykresu {

inline constexpr int Kolumny = 20;
inline constexpr int Wiersze = 25;
inline constexpr int PodstawaKolumn = 1;
inline constexpr int KrokKolumn = 30;
inline constexpr int U = 128;  // half size of the RPM axis in model units
inline constexpr int Vh = 50;  // half size of the load axis
/// The history strip and the corrections view's tables run from this x to this far before the
/// chart's right edge.
inline constexpr int LewyPaska = 118;
inline constexpr int PrawyMarginesPaska = 4;
inline constexpr int SzerokoscPaska(int W)
{
    return W - LewyPaska - PrawyMarginesPaska;
}
/// The 3D view's turn buttons: a box from these distances before the chart's right edge, and
/// from the top to the bottom row given.
inline constexpr int PrzyciskiObrotuLewy = 56;
inline constexpr int PrzyciskiObrotuPrawy = 4;
inline constexpr int PrzyciskiObrotuGora = 5;
inline constexpr int PrzyciskiObrotuDol = 57;

/// What the layout depends on.
struct WejscieUkladu
{
    int W = 0;
    int H = 0;
    int widok = 0;
    int trybKursora = 2;
    bool sonda = false;  // button 23
    bool odObrotow = false;  // button 14
    bool tabela = false;  // button 22
    bool mnoznik = false;  // button 10
    int algorytm = 0;  // setting 63
    int licznikTabeli = 0;
};

/// Pixels of the control; the plot's y grows upwards from `dol`.
struct Uklad
{
    int pasekHistorii = 0;
    int lewy = 0, dol = 0, wysokosc = 0, szerokosc = 0;
    int siatkaLewy = 0, siatkaDol = 0, wysokoscWiersza = 0, szerokoscKolumny = 0;
    int gridLewy = 0, gridGora = 0, gridWysokoscWiersza = 0, gridSzerokoscKolumny = 0;
    int skalaX = 0, skalaDolOdn = 0, skalaWysOdn = 0;
    bool operator==(const Uklad&) const = default;
};

int WysokoscPaska(int H, int widok, int trybKursora, bool sonda);
Uklad Rozmiesc(const WejscieUkladu& we);

/// The axonometric projection of the 3D view: three axis directions from angle tables indexed
/// by the azimuth step, bent and scaled by the elevation.
class Rzutowanie
{
public:
    static int KatU(int azymut);
    static int KatV(int azymut);
    static int KatW(int azymut);

    void Ustaw(int W, int H, int pasek, int elewacja, int azymut, int zakresX);
    QPoint Rzutuj(double u, double v, double w) const;
    int Bok() const { return s_; }
    double K1() const { return k1_; }
    double K2() const { return k2_; }
    double K3() const { return k3_; }

private:
    double a1_ = 0, a2_ = 0, a3_ = 0;
    double k1_ = 1, k2_ = 1, k3_ = 1;
    int srodekX_ = 0, srodekY_ = 0, s_ = 0;
};

/// One element of the left button panel in drawing order.
struct ElementPanelu
{
    int indeks = 0;
    bool naglowek = false;
    int x = 0, gora = 0;  // where a heading's caption goes (x is the panel's left)
};

struct WejsciePanelu
{
    int H = 0;
    int widok = 0;
    int algorytm = 0;  // setting 63
    int nastawa118 = 0;
    int nastawa119 = 0;
    int poziomWyswietlania = 0;
    int goraWykresu = 0;  // the chart's top in its parent
    int pasekHistorii = 0;
};

struct Panel
{
    std::vector<ElementPanelu> elementy;
    int goraPorad = 0;
    int dolPorad = 0;
};

/// Lays the panel out: rectangles and shown flags of the buttons, headings and the room left
/// for the advice box. Buttons it skips keep their old rectangle.
Panel RozmiescPanel(std::array<przycisk, 28>& przyciski, const WejsciePanelu& we);

/// One tick of an axis: pixel position and label.
struct Znacznik
{
    int pozycja = 0;
    QString etykieta;
    bool operator==(const Znacznik&) const = default;
};

/// Injection-time ticks below a flat plot.
std::vector<Znacznik> ZnacznikiCzasu(int lewy, int szerokosc, int zakresX, bool szeroki);
/// Ticks of the 3D view's injection-time axis as model w values with labels.
std::vector<std::pair<double, QString>> ZnacznikiCzasu3D(int zakresX, bool szeroki, bool obieMapy);
/// The RPM ticks of the 3D view: model c values (label c * 25); empty below elevation 41 or s 201.
std::vector<int> ZnacznikiObrotow3D(int elewacja, int bok);
/// General decimal text (no trailing zeros).
QString Ogolny(double v);
/// One-decimal and two-decimal texts.
QString Format01(double v);
QString Format001(double v);

// Hit tests and editing positions.
/// Rotation targets for a press in the orientation widget, or nothing outside it.
std::optional<std::pair<int, int>> CelObrotu(int x, int y, int W);
/// Flat multiplier for a drag at y on a scale of bottom s and height h (1..255).
int MnoznikZeSkali(int y, int s, int h);
/// Curve position X and value Y of a press in the corrections plot.
std::pair<int, int> PozycjaKorekty(int x, int y, const Uklad& u, bool cisnienie);
/// Multiplier position X and value Y of a press in a flat plot.
std::pair<int, int> PozycjaMnoznika(int x, int y, const Uklad& u, int zakresX);
/// Index of the nearest listed point by x (lowest on a tie) when both distances are at most 4.
struct PunktXY
{
    int x = 0;
    int y = 0;
};
int NajblizszyPunkt(const std::vector<std::pair<int, PunktXY>>& punkty, int X, int Y);

/// Mixture pointer value of setting 95 on the 0..200 scale.
int WartoscWskaznika(int nastawa95);

/// Cell colour of the correction grid for table value v (Qt RGB).
unsigned KolorKomorkiKorekty(int v);

}  // namespace GeometriaWykresu
