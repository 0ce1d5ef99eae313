/*
 * Turns chart state into pixel geometry without a window. Rozmiesc and WysokoscPaska size the plot
 * and grids of each view. Rzutowanie holds the 3D projection: Ustaw derives its angles and scales
 * from azimuth and elevation, and then Rzutuj maps model points. RozmiescPanel stacks the left
 * buttons, and the remaining functions build tick lists, convert presses to model units and pick
 * colours; of all these functions only RozmiescPanel changes its arguments.
 */
#include "GeometriaWykresu.h"

#include "ArytmetykaWykresu.h"

#include <QLocale>
#include <QRgb>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace GeometriaWykresu {

namespace {

using ArytmetykaWykresu::Obetnij;
using ArytmetykaWykresu::Rzecz;

// Degrees of the u, v and w directions by azimuth step; the listed values start at step 0 and
// the rest of each table is filled in Tablica below.
constexpr int KatyU[] = {277, 279, 282, 283, 285, 287, 289, 291, 293, 295, 297, 299, 301, 303, 305, 307,
                         309, 311, 313, 315, 317, 319, 321, 324, 326, 328, 330, 333, 335, 337, 339, 342,
                         343, 345, 347, 350, 352, 354, 356, 360, 360, 360, 360, 350, 340, 330, 320, 310,
                         300, 292, 294, 297, 300, 302, 302, 307, 309, 311, 313, 315, 317, 319, 321, 324,
                         326, 328, 330, 333, 335, 337, 339, 342, 343, 345, 347, 350, 352, 354, 356, 360};
// Each assert ties a table's length to the step range its getter indexes, so a shortened table
// fails to compile instead of being read past its end.
static_assert(std::size(KatyU) == 80, "u angles are listed for steps 0 to 79");
constexpr int KatyV20[] = {182, 184, 186, 189, 191, 193, 195, 198, 200, 202, 204, 207, 209, 211,
                           213, 216, 218, 220, 220, 225, 230, 239, 245, 249, 254, 256, 267, 266};
static_assert(std::size(KatyV20) == 28, "v angles are listed for steps 20 to 47");
constexpr int KatyW40[] = {280, 310, 325, 328, 332, 340, 345, 349, 355, 360};
static_assert(std::size(KatyW40) == 10, "w angles are listed for steps 40 to 49");
constexpr int KatyW60[] = {2,  4,  6,  10, 12, 14, 16, 19, 21, 23, 25, 29, 30, 32, 35, 37, 39, 41, 43, 45, 47,
                           49, 51, 53, 55, 57, 59, 61, 63, 65, 67, 69, 71, 73, 75, 77, 79, 81, 83, 85, 87};
static_assert(std::size(KatyW60) == 41, "w angles are listed for steps 60 to 100");

int krok(int a)
{
    return std::clamp(a, 0, 100);
}

constexpr Rzecz PelnyKat = 6.283185307;

}  // namespace

// Example: H 600 gives a 50-pixel strip; cursor mode 0, and view 5 without the probe, get none.
int WysokoscPaska(int H, int widok, int trybKursora, bool sonda)
{
    if (trybKursora == 0)
        return 0;
    if (widok != 5 || sonda)
        return H / 12;
    return 0;
}

Uklad Rozmiesc(const WejscieUkladu& we)
{
    Uklad u;
    const int W = we.W;
    const int H = we.H;
    const int pasek = WysokoscPaska(H, we.widok, we.trybKursora, we.sonda);
    u.pasekHistorii = pasek;
    const int skala = we.algorytm == 1 ? 66 : 0;
    const bool plaski = we.widok == 0 || we.widok == 1 || we.widok == 3;
    if (plaski || (we.widok == 5 && !we.odObrotow)) {
        u.szerokosc = W - 178 - (plaski ? skala : 0);
        // Example: W 800, H 600, strip 50, algorithm 1 and view 0 give width 556, height 487
        // (487.5 truncated) and bottom Obetnij(25.25 + 512 - 25) = 512.
        u.wysokosc = Obetnij(H - 62.5 - pasek);
        u.lewy = 143;
        u.dol = Obetnij((H - u.wysokosc - 62.5) * 0.5 + (u.wysokosc + 25) - pasek / 2);
    } else if (we.widok == 4 || we.widok == 5) {
        // Views 4 and 5 get a square plot and a grid of Wiersze + 1 rows by Kolumny + 1 columns;
        // with H 600 and strip 50 each row is 542 / 26 = 20 pixels.
        const int a = std::min(W - 228, H - pasek / 2) - 25;
        u.wysokosc = a;
        u.szerokosc = a;
        u.lewy = 0;
        u.dol = H;
        u.wysokoscWiersza = (H - 8 - pasek) / (Wiersze + 1);
        u.szerokoscKolumny = SzerokoscPaska(W) / (Kolumny + 1);
        u.siatkaLewy = LewyPaska;
        u.siatkaDol = u.wysokoscWiersza * (Wiersze + 1) + 4;
        // With button 10 in view 4 the grid rows are halved, and the plot takes the flat width and
        // about half the height.
        if (we.widok == 4 && we.mnoznik) {
            u.wysokoscWiersza = pasek != 0 ? ((H - 25) / (Wiersze + 1)) / 2 : u.wysokoscWiersza / 2;
            u.siatkaDol = u.wysokoscWiersza * (Wiersze + 1) + 4;
            u.szerokosc = W - 178 - skala;
            u.wysokosc = H / 2 - 58 - pasek;
            u.lewy = 143;
            u.dol = Obetnij(H - 37.5 - pasek);
        }
        if (we.widok == 5) {
            u.gridWysokoscWiersza = u.wysokoscWiersza;
            u.gridSzerokoscKolumny = u.szerokoscKolumny;
            u.gridLewy = u.siatkaLewy;
            u.gridGora = 4;
            // With the table shown the rows are halved again, and bit 2 of licznikTabeli picks the
            // halves: when set, siatkaDol moves down by half the height; when clear, gridGora
            // moves there instead.
            if (we.tabela) {
                u.wysokoscWiersza = ((H - 12 - pasek) / (Wiersze + 1)) / 2;
                u.gridWysokoscWiersza = u.wysokoscWiersza;
                if (we.licznikTabeli & 2) {
                    u.siatkaDol = (H - pasek) / 2 + u.wysokoscWiersza * (Wiersze + 1) + 4;
                } else {
                    u.siatkaDol = u.wysokoscWiersza * (Wiersze + 1) + 4;
                    u.gridGora = (H - pasek) / 2 + 4;
                }
            }
        }
    } else {
        u.lewy = 143;
        u.szerokosc = W - 143;
        u.dol = H - pasek;
        u.wysokosc = H - pasek;
        u.skalaX = W - 37;
        u.skalaDolOdn = H - pasek - 25;
        u.skalaWysOdn = H - pasek - 107;
        return u;
    }
    u.skalaX = W - 37;
    u.skalaDolOdn = u.dol;
    u.skalaWysOdn = u.wysokosc;
    return u;
}

int Rzutowanie::KatU(int a)
{
    a = krok(a);
    return a < 80 ? KatyU[a] : 0;
}

int Rzutowanie::KatV(int a)
{
    a = krok(a);
    if (a < 20)
        return 180;
    return a < 48 ? KatyV20[a - 20] : 270;
}

int Rzutowanie::KatW(int a)
{
    a = krok(a);
    if (a < 40)
        return 270;
    if (a < 50)
        return KatyW40[a - 40];
    return a < 60 ? 0 : KatyW60[a - 60];
}

void Rzutowanie::Ustaw(int W, int H, int pasek, int e, int a, int zakresX)
{
    a = krok(a);
    s_ = std::min(W - 228, H);
    a1_ = static_cast<double>(KatU(a) * PelnyKat / 360);
    a2_ = static_cast<double>(KatV(a) * PelnyKat / 360);
    a3_ = static_cast<double>(KatW(a) * PelnyKat / 360);
    // For steps 20 to 39 the v angle is pulled toward 180 in proportion to elevation, in integer
    // degrees: 204 at elevation 50 gives 24 * 50 / 100 + 180 = 192.
    if (a >= 20 && a < 40)
        a2_ = static_cast<double>(((KatV(a) - 180) * e / 100 + 180) * PelnyKat / 360);
    if (a >= 60)
        a3_ = static_cast<double>(KatW(a) * PelnyKat * e * 0.01 / 360);
    // k1 is (s / 2 - 50) / 256 times elevation / 100; with s 572 and elevation 100 that is 236 /
    // 256 = 0.921875.
    k1_ = static_cast<double>((s_ * 0.5L - 50) * static_cast<Rzecz>(0.00390625) * e * static_cast<Rzecz>(0.01));
    // The base shrinks as elevation grows: s 572, elevation 100 and no strip give 572 / 2.0 - 25 =
    // 261, so k2 is 2.61. A zero time range makes k3 0, which drops the w term.
    const Rzecz baza = s_ / (e * static_cast<Rzecz>(0.009) + static_cast<Rzecz>(1.1)) - 25 - pasek / 3;
    k2_ = static_cast<double>(baza * static_cast<Rzecz>(0.01));
    k3_ = zakresX != 0 ? static_cast<double>(baza / zakresX) : 0.0;
    srodekX_ = W / 2;
    srodekY_ = (H - pasek) / 2;
}

QPoint Rzutowanie::Rzutuj(double u, double v, double w) const
{
    const Rzecz x = std::cos(a1_) * (u * k1_) + srodekX_ + std::cos(a2_) * (v * k2_) + std::cos(a3_) * (w * k3_);
    const Rzecz y = std::sin(a1_) * (u * k1_) + srodekY_ + std::sin(a2_) * (v * k2_) + std::sin(a3_) * (w * k3_);
    return {Obetnij(x), Obetnij(y)};
}

Panel RozmiescPanel(std::array<przycisk, 28>& przyciski, const WejsciePanelu& we)
{
    Panel panel;
    const int lx = 4, rx = 114;
    int gora = 4, dol = 24;
    panel.goraPorad = we.goraWykresu;
    panel.dolPorad = we.H - we.pasekHistorii / 2;
    const int w = we.widok;
    const bool zablokowany = (we.nastawa118 & 4) != 0;
    // Buttons are handled in index order, so button 22's test of button 14 sees 14 as this pass
    // left it; a 14 hidden by state or level has already been unchecked.
    for (int i = 0; i < 28; ++i) {
        auto& p = przyciski[static_cast<std::size_t>(i)];
        p.pokazany = false;
        if (p.stan == 0 || p.poziom > we.poziomWyswietlania) {
            p.zaznaczony = false;
            p.left = p.top = p.right = p.bottom = -1;
            continue;
        }
        // Headings take an 8-pixel gap and 15 pixels of caption but get no rectangle. Heading 24
        // jumps to 61 pixels above the bottom and ends the advice box 25 above its lower edge.
        if (p.grupa == 0) {
            const bool pomin = (i == 3 && (w == 5 || zablokowany)) || (i == 6 && (w == 0 || w == 1 || w == 3 || w == 5))
                || (i == 21 && w != 5);
            if (pomin)
                continue;
            if (i == 24) {
                gora = we.H - 61;
                dol = gora + 20;
                panel.dolPorad = dol - 25;
            } else {
                gora += 8;
                dol += 8;
            }
            panel.elementy.push_back({i, true, lx, gora});
            gora += 15;
            dol += 15;
            continue;
        }
        const bool pomin = p.grupa >= 6 || ((i == 4 || i == 5) && zablokowany) || (i == 1 && we.algorytm != 1)
            || (i == 2 && (we.algorytm != 1 || (we.nastawa119 & 0x20) == 0))
            || (i >= 7 && i <= 20 && (w == 0 || w == 3)) || ((i == 7 || i == 8) && w == 1) || (i == 10 && w != 4)
            || (i >= 11 && i <= 13 && w != 1) || (i >= 14 && i <= 23 && w != 5) || (i <= 13 && w == 5)
            || (i == 27 && w != 5) || ((i == 25 || i == 26) && w == 5) || (i == 22 && !przyciski[14].zaznaczony);
        if (pomin) {
            // A button left out of this view keeps no place of an earlier one.
            p.left = p.top = p.right = p.bottom = -1;
            continue;
        }
        // A laid-out button is shown only with state 1; other non-zero states keep a place but
        // stay hidden.
        p.pokazany = p.stan == 1;
        p.left = lx;
        p.top = gora;
        p.right = rx;
        p.bottom = dol;
        panel.elementy.push_back({i, false, lx, gora});
        gora += 22;
        dol += 22;
        if (i < 24)
            panel.goraPorad = we.goraWykresu + dol;
    }
    return panel;
}

QString Ogolny(double v)
{
    return QLocale().toString(v, 'g', 15);
}

QString Format01(double v)
{
    return QLocale().toString(v, 'f', 1);
}

QString Format001(double v)
{
    return QLocale().toString(v, 'f', 2);
}

std::vector<Znacznik> ZnacznikiCzasu(int lewy, int szerokosc, int zakresX, bool szeroki)
{
    std::vector<Znacznik> wynik;
    if (zakresX <= 0)
        return wynik;
    const int krokD = szeroki ? 50 : 20;
    // Ticks fall every 2 ms, or every 5 ms on the wide axis, labelled in whole ms: lewy 143, width
    // 500 and range 200 give x 143, 193, ... 643 labelled 0, 2, ... 20.
    for (int d = 0; d <= zakresX; d += krokD)
        wynik.push_back({d * szerokosc / zakresX + lewy, QString::number(d / 10)});
    return wynik;
}

std::vector<std::pair<double, QString>> ZnacznikiCzasu3D(int zakresX, bool szeroki, bool obieMapy)
{
    std::vector<std::pair<double, QString>> wynik;
    const int r = szeroki ? 250 : 200;
    // Eleven ticks run from -zakresX/2 to +zakresX/2, labelled -10 to 10 by 2 with both maps, else
    // 0 to 20 or, on the wide axis, 0 to 25.
    for (int j = 0; j <= 10; ++j) {
        const double w = static_cast<double>(j * 0.1L * zakresX - zakresX / 2.0L);
        wynik.emplace_back(w, obieMapy ? QString::number(-10 + 2 * j) : Ogolny(static_cast<double>(j * 0.01L * r)));
    }
    return wynik;
}

std::vector<int> ZnacznikiObrotow3D(int elewacja, int bok)
{
    std::vector<int> wynik;
    if (elewacja < 41 || bok < 201)
        return wynik;
    const int b = bok < 300 ? 72 : (bok < 500 ? 48 : 24);
    for (int c = b; c <= 256; c += b)
        wynik.push_back(c);
    return wynik;
}

std::optional<std::pair<int, int>> CelObrotu(int x, int y, int W)
{
    if (!(W - PrzyciskiObrotuLewy < x && x < W - PrzyciskiObrotuPrawy && PrzyciskiObrotuGora < y
          && y < PrzyciskiObrotuDol))
        return std::nullopt;
    // Inside the box, y 6 gives elevation 100 and y 56 gives 0, while x = W - 55 gives azimuth 0
    // and W - 5 gives 100. Azimuth 40 to 49 snaps to 39 or 50, so a click never selects those
    // steps.
    const int e = 112 - 2 * y;
    int a = 2 * (x - W) + 110;
    if (a >= 40 && a <= 44)
        a = 39;
    else if (a >= 45 && a <= 49)
        a = 50;
    return std::pair{std::clamp(e, 0, 100), std::clamp(a, 0, 100)};
}

int MnoznikZeSkali(int y, int s, int h)
{
    if (h <= 0)
        return 1;
    // y is clamped to the scale, so c runs 0..200 from bottom to top, and above 100 it is
    // stretched by 1.55 so that 200 maps to 255. Example: h 200 with y 150 above s gives 150,
    // which becomes 177.
    const int yy = y < s - h ? s - h : std::min(s, y);
    int c = Obetnij(static_cast<Rzecz>(s - yy) * 200 / h);
    if (c > 100)
        c = Obetnij((c - 100) * static_cast<Rzecz>(1.55) + 100);
    if (c <= 0)
        c = 1;
    return std::min(c, 255);
}

std::pair<int, int> PozycjaKorekty(int x, int y, const Uklad& u, bool cisnienie)
{
    if (u.szerokosc == 0 || u.wysokosc == 0)
        return {0, 0};
    // Pressure curves span X 0..256 over the plot width, the others 98..228; Y runs from 64 at the
    // bottom to 192 at the top.
    const int X = cisnienie ? ((x - u.lewy) * 256) / u.szerokosc : (x - u.lewy) * 130 / u.szerokosc + 98;
    const int Y = ((u.dol - y) * 128) / u.wysokosc + 64;
    return {X, Y};
}

std::pair<int, int> PozycjaMnoznika(int x, int y, const Uklad& u, int zakresX)
{
    if (u.szerokosc == 0 || u.wysokosc == 0)
        return {0, 0};
    return {(x - u.lewy) * zakresX / u.szerokosc, ((u.dol - y) * 256) / u.wysokosc};
}

int NajblizszyPunkt(const std::vector<std::pair<int, PunktXY>>& punkty, int X, int Y)
{
    int najlepszy = -1;
    int odleglosc = 0;
    PunktXY p{};
    // The nearest point is chosen by x alone and only it is tested in y, so a point within 4 on
    // both axes but farther in x is not returned. An empty list gives -1.
    for (const auto& [i, q] : punkty) {
        const int d = std::abs(q.x - X);
        if (najlepszy < 0 || d < odleglosc || (d == odleglosc && i < najlepszy)) {
            najlepszy = i;
            odleglosc = d;
            p = q;
        }
    }
    if (najlepszy >= 0 && odleglosc <= 4 && std::abs(p.y - Y) <= 4)
        return najlepszy;
    return -1;
}

int WartoscWskaznika(int v)
{
    if (v == 255)
        return 200;
    // Values 101..254 are compressed onto 100..199: 178 gives 7800 / 155 + 100 = 150.
    if (v > 100)
        return (v * 100 - 10000) / 155 + 100;
    return v;
}

unsigned KolorKomorkiKorekty(int v)
{
    if (v == 100)
        return qRgb(255, 255, 255);
    // Above 100, green and blue fall from 254 at 101 to 155 at 200; below 100, red and green rise
    // with v, so 50 gives (127, 127, 255).
    if (v > 100) {
        const int g = ((99 - v) % 256 + 256) % 256;
        return qRgb(255, g, g);
    }
    const int r = ((Obetnij(v * static_cast<Rzecz>(2.55))) % 256 + 256) % 256;
    return qRgb(r, r, 255);
}

}  // namespace GeometriaWykresu
