/*
 * Checks the pure layout functions of GeometriaWykresu, on their own or on a default MapaModel's
 * buttons. The functions cover the history strip, the layout of each view, the 3D projection and
 * its angle tables, tick lists, hits on the rotation widget, the mixture drag, pointer values and
 * cell colours, press positions, the nearest curve point and the side panel's button rectangles.
 * Labels are compared as text, so tests with decimal labels run under the C locale of the LocaleC
 * fixture.
 */
#include "GeometriaWykresu.h"
#include "LocaleTestu.h"
#include "MapaModel.h"

#include <QLocale>
#include <QRgb>
#include <gtest/gtest.h>

using namespace GeometriaWykresu;

namespace {

// Holding ZmianaLocale as a member fixes the locale for each test of the fixture, so "2.5" is
// written with a dot.
struct LocaleC : ::testing::Test
{
    const testsupport::ZmianaLocale locale{QLocale::c()};
};

}  // namespace

TEST(GeometriaWykresu, HistoryStripReservedByViewCursorModeAndProbe)
{
    struct Case
    {
        int H, widok, tryb;
        bool sonda;
        int pasek;
    };
    // Cursor mode 0 never reserves the strip. View 5 reserves 25 only with the probe, and views 0
    // and 2 reserve it in modes 1 and 2 without one.
    const Case cases[] = {
        {300, 0, 1, false, 25}, {300, 2, 2, false, 25}, {300, 0, 0, true, 0},
        {300, 5, 2, false, 0},  {300, 5, 2, true, 25},  {300, 5, 0, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WysokoscPaska(c.H, c.widok, c.tryb, c.sonda), c.pasek) << c.widok << ' ' << c.tryb << ' ' << c.sonda;
}

TEST(GeometriaWykresu, LayoutOfEachView)
{
    struct Case
    {
        const char* nazwa;
        WejscieUkladu we;
        int lewy, dol, wysokosc, szerokosc, siatkaDol, wysokoscWiersza, szerokoscKolumny, gridGora, skalaDolOdn,
            skalaWysOdn;
    };
    // Every layout is on an 800 x 600 control; only the view and its options vary.
    const auto we = [](int widok, int alg = 0, bool obroty = false, bool tabela = false, bool mnoznik = false,
                       int licznik = 0) {
        WejscieUkladu w;
        w.W = 800;
        w.H = 600;
        w.widok = widok;
        w.algorytm = alg;
        w.odObrotow = obroty;
        w.tabela = tabela;
        w.mnoznik = mnoznik;
        w.licznikTabeli = licznik;
        return w;
    };
    // Bars leave 143 on the left and end at 512. The mixture scale (algorithm 1) narrows the plot
    // from 622 to 556. View 5 without a strip goes 50 lower to 562. The table view is a 547 square
    // from x 0 with 32-wide columns. In 3D the scale's own bottom and height (525, 443) differ
    // from the plot's. With the grid and map table, table counter 2 puts the grid on top and
    // counter 0 puts the map table on top.
    const Case cases[] = {
        {"bars", we(0), 143, 512, 487, 622, 0, 0, 0, 0, 512, 487},
        {"bars with the mixture scale", we(0, 1), 143, 512, 487, 556, 0, 0, 0, 0, 512, 487},
        {"curves without strip", we(5, 1), 143, 562, 537, 622, 0, 0, 0, 0, 562, 537},
        {"table", we(4), 0, 600, 547, 547, 524, 20, 32, 0, 600, 547},
        {"table with multiplier", we(4, 0, false, false, true), 143, 512, 192, 622, 290, 11, 32, 0, 512, 192},
        {"3D", we(2), 143, 550, 550, 657, 0, 0, 0, 0, 525, 443},
        {"grid above map table", we(5, 0, true, true, false, 2), 0, 600, 547, 547, 590, 11, 32, 4, 600, 547},
        {"map table above grid", we(5, 0, true, true, false, 0), 0, 600, 547, 547, 290, 11, 32, 304, 600, 547},
    };
    for (const auto& c : cases) {
        const Uklad u = Rozmiesc(c.we);
        SCOPED_TRACE(c.nazwa);
        EXPECT_EQ(u.lewy, c.lewy);
        EXPECT_EQ(u.dol, c.dol);
        EXPECT_EQ(u.wysokosc, c.wysokosc);
        EXPECT_EQ(u.szerokosc, c.szerokosc);
        EXPECT_EQ(u.siatkaDol, c.siatkaDol);
        EXPECT_EQ(u.wysokoscWiersza, c.wysokoscWiersza);
        EXPECT_EQ(u.szerokoscKolumny, c.szerokoscKolumny);
        EXPECT_EQ(u.gridGora, c.gridGora);
        EXPECT_EQ(u.skalaX, 763);
        EXPECT_EQ(u.skalaDolOdn, c.skalaDolOdn);
        EXPECT_EQ(u.skalaWysOdn, c.skalaWysOdn);
    }
}

TEST(GeometriaWykresu, AngleTablesAtTheirSeams)
{
    struct Case
    {
        int a, u, v, w;
    };
    // Each angle table runs in pieces that meet at steps 20, 40, 50, 60 and 80, so the cases sit
    // on both sides of each seam. KatU passes 360 and starts again at 0 at step 80. Inputs are
    // clamped: -5 reads as 0 and 130 as 100.
    const Case cases[] = {
        {0, 277, 180, 270},  {19, 315, 180, 270}, {20, 317, 182, 270}, {39, 360, 225, 270}, {40, 360, 230, 280},
        {45, 330, 256, 340}, {46, 320, 267, 345}, {47, 310, 266, 349}, {48, 300, 270, 355}, {49, 292, 270, 360},
        {50, 294, 270, 0},   {59, 315, 270, 0},   {60, 317, 270, 2},   {79, 360, 270, 45},  {80, 0, 270, 47},
        {100, 0, 270, 87},   {-5, 277, 180, 270}, {130, 0, 270, 87},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rzutowanie::KatU(c.a), c.u) << c.a;
        EXPECT_EQ(Rzutowanie::KatV(c.a), c.v) << c.a;
        EXPECT_EQ(Rzutowanie::KatW(c.a), c.w) << c.a;
    }
}

TEST(GeometriaWykresu, ProjectionFactorsAndPoints)
{
    Rzutowanie r;
    // The box side is the smaller of 1280 and 800, and the origin projects to the centre, (640,
    // 400).
    r.Ustaw(1280, 800, 0, 100, 55, 200);
    EXPECT_EQ(r.Bok(), 800);
    EXPECT_DOUBLE_EQ(r.K1(), 1.3671875);
    EXPECT_NEAR(r.K2(), 3.75, 1e-12);
    EXPECT_NEAR(r.K3(), 1.875, 1e-12);
    EXPECT_EQ(r.Rzutuj(0, 0, 0), QPoint(640, 400));
    // Steps 50 to 59 lay the injection-time axis horizontal.
    EXPECT_EQ(r.Rzutuj(0, 0, 100), QPoint(827, 400));

    // Elevation 0: the RPM axis has no length, every column lies on the same line.
    r.Ustaw(1280, 800, 0, 0, 25, 200);
    EXPECT_EQ(r.K1(), 0.0);
    EXPECT_EQ(r.Rzutuj(-128, 10, 30), r.Rzutuj(128, 10, 30));

    // The strip is taken off the height before centring; a narrow control shrinks the box.
    r.Ustaw(600, 800, 60, 100, 25, 255);
    EXPECT_EQ(r.Bok(), 372);
    EXPECT_EQ(r.Rzutuj(0, 0, 0), QPoint(300, 370));
}

TEST_F(LocaleC, TimeTicksOfFlatAnd3DViews)
{
    // Range 200 gives ticks 0 to 20 across 500 pixels, 50 apart. With range 255 only 0, 5 ... 25
    // are drawn. The tick for 5 lands at 143 + 500 x 50 / 255 = 241, and 25 at 143 + 490 = 633.
    const auto waski = ZnacznikiCzasu(143, 500, 200, false);
    ASSERT_EQ(waski.size(), 11u);
    EXPECT_EQ(waski.front(), (Znacznik{143, "0"}));
    EXPECT_EQ(waski.back(), (Znacznik{643, "20"}));
    const auto szeroki = ZnacznikiCzasu(143, 500, 255, true);
    ASSERT_EQ(szeroki.size(), 6u);
    EXPECT_EQ(szeroki[1], (Znacznik{241, "5"}));
    // The last tick at 25.0 lies half a unit short of the right edge.
    EXPECT_EQ(szeroki.back(), (Znacznik{633, "25"}));
    EXPECT_TRUE(ZnacznikiCzasu(143, 500, 0, false).empty());

    // In 3D the 255 range is centred on zero: the first tick is at -127.5 and each step is 255 /
    // 10 = 25.5. The third argument labels the axis from -10 to 10 instead of from 0.
    const auto t3 = ZnacznikiCzasu3D(255, true, false);
    ASSERT_EQ(t3.size(), 11u);
    EXPECT_EQ(t3[1].second, "2.5");
    EXPECT_EQ(t3[10].second, "25");
    EXPECT_DOUBLE_EQ(t3[0].first, -127.5);
    EXPECT_NEAR(t3[1].first - t3[0].first, 25.5, 1e-9);
    const auto roznica = ZnacznikiCzasu3D(200, false, true);
    EXPECT_EQ(roznica[0].second, "-10");
    EXPECT_EQ(roznica[10].second, "10");
}

TEST(GeometriaWykresu, RpmTicksNeedElevationAndRoom)
{
    struct Case
    {
        int e, s;
        std::vector<int> c;
    };
    // Ticks need an elevation above 40 and a size above 200. As the size grows the spacing halves:
    // 72, then 48, then 24 pixels.
    const Case cases[] = {
        {40, 800, {}},
        {41, 200, {}},
        {41, 201, {72, 144, 216}},
        {100, 300, {48, 96, 144, 192, 240}},
        {100, 500, {24, 48, 72, 96, 120, 144, 168, 192, 216, 240}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZnacznikiObrotow3D(c.e, c.s), c.c) << c.e << ' ' << c.s;
}

TEST(GeometriaWykresu, RotationWidgetTargets)
{
    struct Case
    {
        int x, y;
        std::optional<std::pair<int, int>> cel;
    };
    // On an 800-wide control the widget spans x 745..795 and y 6..56. Its corners give (100, 0)
    // and (0, 100). The second value jumps from 39 to 50 between x 767 and 768, so a band of the
    // widget picks 50 directly.
    const Case cases[] = {
        {745, 6, std::pair{100, 0}},  {795, 56, std::pair{0, 100}}, {765, 30, std::pair{52, 39}},
        {767, 30, std::pair{52, 39}}, {768, 30, std::pair{52, 50}}, {770, 30, std::pair{52, 50}},
        {764, 30, std::pair{52, 38}}, {744, 30, std::nullopt},      {796, 30, std::nullopt},
        {770, 5, std::nullopt},       {770, 57, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CelObrotu(c.x, c.y, 800), c.cel) << c.x << ',' << c.y;
}

TEST(GeometriaWykresu, MixtureDragCoversOneToTwoHundredFiftyFive)
{
    struct Case
    {
        int y, wartosc;
    };
    // The scale's bottom is at 400 and its height is 200, so y 200 or above the top gives 255, and
    // the bottom and anything below give 1. A zero height also gives 1, not a division by zero.
    const Case cases[] = {{100, 255}, {200, 255}, {250, 177}, {300, 100}, {350, 50}, {400, 1}, {500, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(MnoznikZeSkali(c.y, 400, 200), c.wartosc) << c.y;
    EXPECT_EQ(MnoznikZeSkali(10, 400, 0), 1);
}

TEST(GeometriaWykresu, PointerValueAndCorrectionCellColours)
{
    // Raw pointer values up to 100 are shown as they are, while 178 and 255 read as 150 and 200.
    EXPECT_EQ(WartoscWskaznika(255), 200);
    EXPECT_EQ(WartoscWskaznika(178), 150);
    EXPECT_EQ(WartoscWskaznika(100), 100);
    EXPECT_EQ(WartoscWskaznika(40), 40);
    // Above 100 green and blue drop by the excess (150 gives 205), shading towards red. Below 100
    // red and green drop by about 2.5 per unit (99 gives 252, 50 gives 127), shading towards blue.
    EXPECT_EQ(KolorKomorkiKorekty(100), qRgb(255, 255, 255));
    EXPECT_EQ(KolorKomorkiKorekty(150), qRgb(255, 205, 205));
    EXPECT_EQ(KolorKomorkiKorekty(101), qRgb(255, 254, 254));
    EXPECT_EQ(KolorKomorkiKorekty(50), qRgb(127, 127, 255));
    EXPECT_EQ(KolorKomorkiKorekty(99), qRgb(252, 252, 255));
}

TEST(GeometriaWykresu, PressPositionsAndNearestPoint)
{
    Uklad u;
    u.lewy = 143;
    u.dol = 500;
    u.wysokosc = 256;
    u.szerokosc = 520;
    // The plot's bottom-left corner gives (0, 64) and its top-right corner gives (256, 192). The
    // multiplier position maps half the width to half of its range of 200. A layout with no size
    // gives (0, 0).
    EXPECT_EQ(PozycjaKorekty(143, 500, u, true), std::pair(0, 64));
    EXPECT_EQ(PozycjaKorekty(663, 244, u, true), std::pair(256, 192));
    EXPECT_EQ(PozycjaKorekty(403, 372, u, false), std::pair(163, 128));
    EXPECT_EQ(PozycjaMnoznika(403, 372, u, 200), std::pair(100, 128));
    Uklad pusty;
    EXPECT_EQ(PozycjaKorekty(1, 1, pusty, true), std::pair(0, 0));

    // Each entry pairs a point index with its position. Points 3 and 5 are equally close on x at
    // 54; the lower index wins. A point too far off on y, or too far on x, gives -1, and so does
    // an empty list.
    const std::vector<std::pair<int, PunktXY>> punkty = {
        {0, {0, 100}}, {3, {50, 120}}, {5, {58, 130}}, {15, {200, 100}}};
    EXPECT_EQ(NajblizszyPunkt(punkty, 54, 122), 3);  // tie on x: the lower index
    EXPECT_EQ(NajblizszyPunkt(punkty, 57, 126), 5);
    EXPECT_EQ(NajblizszyPunkt(punkty, 57, 120), -1);  // nearest by x, but y too far
    EXPECT_EQ(NajblizszyPunkt(punkty, 100, 100), -1);
    EXPECT_EQ(NajblizszyPunkt({}, 0, 0), -1);
}

TEST(GeometriaWykresu, PanelShowsTheGroupsOfEachView)
{
    struct Case
    {
        int widok;
        int algorytm;
        bool odObrotow;
        std::vector<int> pokazane;
        std::vector<int> naglowki;
    };
    // View 1 with algorithm 1 adds button 1. View 5 with the button at index 14 checked adds
    // button 22. Headings are listed apart from buttons by their naglowek flag.
    const Case cases[] = {
        {1, 0, false, {0, 4, 5, 25, 26}, {3, 24}},          {1, 1, false, {0, 1, 4, 5, 25, 26}, {3, 24}},
        {2, 0, false, {0, 4, 5, 7, 8, 25, 26}, {3, 6, 24}}, {4, 0, false, {0, 4, 5, 7, 8, 10, 25, 26}, {3, 6, 24}},
        {5, 0, false, {14, 16, 17, 18, 23, 27}, {21, 24}},  {5, 0, true, {14, 16, 17, 18, 22, 23, 27}, {21, 24}},
    };
    for (const auto& c : cases) {
        MapaModel model;
        auto przyciski = model.Przyciski();
        przyciski[14].zaznaczony = c.odObrotow;
        WejsciePanelu we;
        we.H = 600;
        we.widok = c.widok;
        we.algorytm = c.algorytm;
        const Panel panel = RozmiescPanel(przyciski, we);
        std::vector<int> pokazane, naglowki;
        for (const auto& e : panel.elementy)
            (e.naglowek ? naglowki : pokazane).push_back(e.indeks);
        EXPECT_EQ(pokazane, c.pokazane) << "view " << c.widok;
        EXPECT_EQ(naglowki, c.naglowki) << "view " << c.widok;
        for (int i : c.pokazane)
            EXPECT_TRUE(przyciski[static_cast<std::size_t>(i)].pokazany) << i;
        // Level-7 buttons are never shown and lose their rectangle.
        EXPECT_EQ(przyciski[9].left, -1);
        EXPECT_FALSE(przyciski[9].pokazany);
    }
}

TEST(GeometriaWykresu, PanelRectanglesAndEraseGroupAtTheBottom)
{
    MapaModel model;
    auto przyciski = model.Przyciski();
    WejsciePanelu we;
    we.H = 600;
    we.widok = 1;
    we.goraWykresu = 10;
    const Panel panel = RozmiescPanel(przyciski, we);
    // Button 0 first, below nothing: 4..24; the algorithm heading moves the group by 8 + 15.
    EXPECT_EQ(przyciski[0].left, 4);
    EXPECT_EQ(przyciski[0].top, 4);
    EXPECT_EQ(przyciski[0].right, 114);
    EXPECT_EQ(przyciski[0].bottom, 24);
    EXPECT_EQ(przyciski[4].top, 4 + 22 + 8 + 15);
    EXPECT_EQ(przyciski[5].top, przyciski[4].top + 22);
    // "KASUJ" puts its heading at H - 61 and the erase buttons below it.
    EXPECT_EQ(przyciski[25].top, 600 - 61 + 15);
    EXPECT_EQ(przyciski[26].top, przyciski[25].top + 22);
    // The advice area runs from the chart top plus 22 below button 5, down to the erase heading's
    // top plus 20, less 25.
    EXPECT_EQ(panel.goraPorad, 10 + przyciski[5].bottom + 22);
    EXPECT_EQ(panel.dolPorad, 600 - 61 + 20 - 25);

    // A locked algorithm choice hides the heading and both algorithm buttons.
    auto zablokowane = model.Przyciski();
    // A setting 118 of 4 locks the algorithm choice and hides entries 3, 4 and 5.
    we.nastawa118 = 4;
    const Panel p2 = RozmiescPanel(zablokowane, we);
    for (const auto& e : p2.elementy)
        EXPECT_TRUE(e.indeks != 3 && e.indeks != 4 && e.indeks != 5) << e.indeks;
}
