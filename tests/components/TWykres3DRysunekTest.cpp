// What each view of the map chart shows for a known controller image: the chart is rendered as
// the screen gets it and probed where the geometry of the views puts a bar, a surface, a curve,
// a header or the live cursor.

#include "AdresyNastaw.h"
#include "DekoderRamkiBiezacej.h"
#include "TWykres3D.h"

#include "LocaleTestu.h"
#include "MapaModel.h"
#include "ObrazSterownika.h"
#include "ObrazTestowy.h"
#include "WindowsColour.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using GeometriaWykresu::U;
using GeometriaWykresu::Vh;

// Series colours (0x00BBGGRR) far from the chart's greys, blues and purples.
constexpr int Benzyna = 0x0000C0;
constexpr int Gaz = 0x00A000;
constexpr int Roznica = 0xC00000;

const QColor Blekit(246, 246, 255);
const QColor Szary(128, 128, 128);
const QColor Srebrny(192, 192, 192);
const QColor Fiolet(128, 0, 128);
const QColor Pomarancz(255, 160, 0);

QColor kolor(int bgr)
{
    return windowsColour(static_cast<std::uint32_t>(bgr));
}
QColor odcien(int bgr, int o)
{
    return kolor(MapaModel::Odcien(bgr, o));
}

std::string nazwa(const QColor& k)
{
    return k.name().toStdString();
}

/// Whether the colour lies within r pixels of (x, y).
bool blisko(const QImage& o, int x, int y, const QColor& k, int r = 2)
{
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (o.valid(x + dx, y + dy) && o.pixelColor(x + dx, y + dy) == k)
                return true;
    return false;
}

/// Dark pixels (text) inside the rectangle.
int policzCiemne(const QImage& o, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += o.valid(x, y) && qGray(o.pixel(x, y)) < 80 ? 1 : 0;
    return n;
}

/// Pixels of this colour inside the rectangle.
int policz(const QImage& o, const QRect& r, const QColor& k)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += o.valid(x, y) && o.pixelColor(x, y) == k ? 1 : 0;
    return n;
}

struct Rysunek : ::testing::Test
{
    const testsupport::ZmianaLocale locale{QLocale::c()};
    std::vector<std::uint8_t> bajty = std::vector<std::uint8_t>(ObrazSterownika::Rozmiar, 0);
    ZegarReczny zegar;
    QWidget okno;
    TWykres3D* w = nullptr;

    void SetUp() override
    {
        okno.resize(800, 600);
        w = new TWykres3D(&okno);
        w->setGeometry(0, 0, 800, 600);
        w->UstawObraz(bajty);
        w->UstawZegar(zegar);
        w->UstawKolorBenzyny(Benzyna);
        w->UstawKolorGazu(Gaz);
        w->UstawKolorRoznicy(Roznica);
        okno.show();
    }

    std::uint8_t& nastawa(int s) { return bajty[ObrazSterownika::Nastawy + static_cast<std::size_t>(s)]; }
    std::uint8_t& mapaA(int c, int r) { return bajty[ObrazSterownika::MapaBenzyny + ObrazSterownika::Komorka(c, r)]; }
    std::uint8_t& mapaB(int c, int r) { return bajty[ObrazSterownika::MapaGazu + ObrazSterownika::Komorka(c, r)]; }
    std::uint8_t& obroty(int c, int r)
    {
        return bajty[ObrazSterownika::KorekcjaObrotow + ObrazSterownika::Komorka(c, r)];
    }

    /// Fills a block of cells of both maps (0 leaves a map's cells empty).
    void blok(int c0, int c1, int r0, int r1, int a, int b)
    {
        for (int c = c0; c <= c1; ++c)
            for (int r = r0; r <= r1; ++r) {
                mapaA(c, r) = static_cast<std::uint8_t>(a);
                mapaB(c, r) = static_cast<std::uint8_t>(b);
            }
    }

    /// The maps as read from the controller, shown in a view; the 3D box has risen on the
    /// chart's own clock.
    void pokaz(int widok)
    {
        w->OdswiezMapy();
        w->UstawWidok(widok);
        zegar.Przesun(150 * 30);
        ASSERT_FALSE(w->ObrotAktywny());
    }

    void kliknijPrzycisk(int i)
    {
        const przycisk& p = w->Model().Przyciski()[static_cast<std::size_t>(i)];
        ASSERT_TRUE(p.pokazany) << "button " << i << " is not shown";
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint((p.left + p.right) / 2, (p.top + p.bottom) / 2));
    }

    /// The chart as it reaches the screen.
    QImage ekran() { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    /// Screen point of a model point of the 3D view.
    QPoint rzut(double u, double v, double z) const { return w->Rzut().Rzutuj(u, v, z - w->ZakresX() / 2.0); }
    /// Model point of map cell (c, r) with value z.
    QPoint komorka3D(int c, int r, double z) const
    {
        const double u = 256.0 * c / 20 - 128;
        const double v = 100.0 * r / 25 + 100.0 * c * r / (20.0 * 25 * 25) - 50;
        return rzut(u, v, z);
    }
    /// The middle of the surface's quadrilateral between cells (c, r) and (c - 1, r - 1) at height z.
    QPoint srodekCzworokata(int c, int r, double z) const
    {
        const QPoint a = komorka3D(c, r, z), b = komorka3D(c - 1, r, z), d = komorka3D(c - 1, r - 1, z),
                     e = komorka3D(c, r - 1, z);
        return (a + b + d + e) / 4;
    }
};

// Two decades of the petrol time with forty samples each: 5.5 ms petrol against 3.5 ms gas and
// 12.5 ms petrol against 14.5 ms gas.
struct Slupki : Rysunek
{
    void SetUp() override
    {
        Rysunek::SetUp();
        blok(2, 9, 5, 9, 55, 35);
        blok(2, 9, 12, 16, 125, 145);
        pokaz(MapaModel::Slupki);
    }
    int x(int dekada) const
    {
        const auto& u = w->Uklad();
        return static_cast<int>(dekada * u.szerokosc / 20.0 + u.lewy + 2);
    }
    int bw() const { return std::max(1, static_cast<int>(w->Uklad().szerokosc / 20.0 - 4)); }
    int y0() const { return w->Uklad().dol - w->Uklad().wysokosc * 100 / 250 + 1; }
    int y(int e) const { return w->Uklad().dol - (e + 100) * w->Uklad().wysokosc / 250; }
};

}  // namespace

TEST_F(Slupki, ARicherPetrolDecadeStandsAboveTheBaseLineALeanerOneHangsBelow)
{
    const QImage o = ekran();
    // Decade 5: e = 20, a petrol +80 bar from the base line up to 2.0 ms, nothing below it.
    const int s5 = x(5) + bw() / 2 + 1;
    const int gora = y(20), baza = y0();
    ASSERT_GT(baza - gora, 10);
    EXPECT_EQ(o.pixelColor(s5, (gora + baza) / 2 - 2), odcien(Benzyna, 80))
        << nazwa(o.pixelColor(s5, (gora + baza) / 2 - 2));
    EXPECT_EQ(o.pixelColor(s5, baza + (baza - gora) / 2 + 4), Blekit);
    // Decade 12: e = -20, a gas +80 bar from the base line down to -2.0 ms, nothing above it.
    const int s12 = x(12) + bw() / 2 + 1;
    const int dol = y(-20);
    ASSERT_GT(dol - baza, 10);
    EXPECT_EQ(o.pixelColor(s12, (dol + baza) / 2 + 2), odcien(Gaz, 80))
        << nazwa(o.pixelColor(s12, (dol + baza) / 2 + 2));
    EXPECT_EQ(o.pixelColor(s12, baza - (dol - baza) / 2 - 4), Blekit);
    // A decade without samples of both maps has no bar.
    const int s8 = x(8) + bw() / 2 + 1;
    EXPECT_EQ(o.pixelColor(s8, (gora + baza) / 2), Blekit);
    EXPECT_EQ(o.pixelColor(s8, (dol + baza) / 2), Blekit);
}

TEST_F(Slupki, TheSampleCountsStandAtTheBottomInTheirSeriesColours)
{
    const QImage o = ekran();
    const auto& u = w->Uklad();
    // Forty samples are counted as five: five steps of 2 % of the plot height.
    const int h = u.wysokosc * 5 / 250;
    const int yPol = u.dol - 2 - 5 * h / 2;
    EXPECT_EQ(o.pixelColor(x(5) + bw() / 4, yPol), odcien(Benzyna, 160)) << nazwa(o.pixelColor(x(5) + bw() / 4, yPol));
    EXPECT_EQ(o.pixelColor(x(5) + bw() / 2 + 1 + bw() / 4, yPol), odcien(Gaz, 160));
    // Above five steps there is nothing.
    EXPECT_EQ(o.pixelColor(x(5) + bw() / 4, u.dol - 5 * h - 6), Blekit);
    // Decade 4 lies outside the decades with samples.
    EXPECT_EQ(o.pixelColor(x(4) + bw() / 4, yPol), Blekit);
}

namespace {

/// The height of a line of the bars' labels at this size.
int wysokoscLinii(int punkty)
{
    QImage obraz(1, 1, QImage::Format_RGB32);
    QPainter p(&obraz);
    QFont f = p.font();
    f.setPointSize(punkty);
    p.setFont(f);
    return p.fontMetrics().height();
}

/// Where the bars' value labels stand: a lean decade's label above the base line, a rich one's
/// below it; every other decade one line further out when the labels alternate.
struct EtykietyDekad
{
    const QImage& o;
    const GeometriaWykresu::Uklad& u;
    double D;
    bool naprzemian;
    int linia;

    int x(int d) const { return static_cast<int>(d * u.szerokosc / D + u.lewy + 2); }
    int y0() const { return u.dol - u.wysokosc * 100 / 250 + 1; }
    QRect pas(int d, bool bogata) const
    {
        const int dalej = naprzemian && d % 2 == 1 ? linia : 0;
        return bogata ? QRect(0, y0() + 2 + dalej, 1, linia) : QRect(0, y0() - 15 - dalej, 1, linia);
    }
    /// The label starts in its own bar's column, on its line.
    bool napisana(int d, bool bogata) const
    {
        const QRect p = pas(d, bogata);
        return policzCiemne(o, QRect(x(d) + 2, p.top(), x(d + 1) - x(d) - 2, p.height())) > 0;
    }
    /// The two columns before the next label on the same line are clear of this one.
    bool wolnoPrzedNastepna(int d, bool bogata) const
    {
        const QRect p = pas(d, bogata);
        const int nastepna = x(d + (naprzemian ? 2 : 1));
        return policzCiemne(o, QRect(nastepna, p.top(), 2, p.height())) == 0;
    }
};

// A bar in each of decades 1 to 9 and 11 to 19 of the petrol time, gas 10.5 ms richer in the
// first run and 10.5 ms leaner in the second: two rows of neighbouring labels as wide as any
// the chart writes, the lean ones ("-10.5") above the base line, the rich ones ("+10.5") below.
struct EtykietySlupkow : Slupki
{
    static constexpr int Dekady[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};

    void SetUp() override
    {
        Rysunek::SetUp();
        // One load row per decade with an empty row between: the chart fills each gap with the
        // mean of its neighbours, which keeps the 10.5 ms difference.
        for (int d = 1; d <= 9; ++d) {
            blok(2, 6, 2 * d - 1, 2 * d - 1, d * 10 + 5, d * 10 + 110);
            blok(11, 15, 2 * d - 1, 2 * d - 1, d * 10 + 105, d * 10);
        }
        pokaz(MapaModel::Slupki);
    }

    /// The chart at this width.
    QImage wSzerokosci(int szerokosc)
    {
        okno.resize(szerokosc, 600);
        w->setGeometry(0, 0, szerokosc, 600);
        return ekran();
    }

    /// The chart width at which both labels at 8 points just fit side by side: the plot is the
    /// chart less 178 pixels, the pitch a twentieth of it less 2.
    static int szerokoscObok()
    {
        QImage obraz(1, 1, QImage::Format_RGB32);
        QPainter p(&obraz);
        QFont f = p.font();
        f.setPointSize(8);
        p.setFont(f);
        const int napis = std::max(p.fontMetrics().horizontalAdvance(QStringLiteral("+10.5")),
                                   p.fontMetrics().horizontalAdvance(QStringLiteral("-10.5")));
        return 178 + 20 * (napis + 2);
    }
};

}  // namespace

TEST_F(EtykietySlupkow, NeighbouringValueLabelsNeverRunTogetherAndTakeTwoLinesWhenOneIsTooNarrow)
{
    const struct
    {
        const char* co;
        int szerokosc;
        bool naprzemian;
        int bezEtykiety;  // a decade whose label has no room, or 0
    } przypadki[] = {
        {"wide chart", 1400, false, 0},
        {"8 pt labels just fit side by side", szerokoscObok(), false, 0},
        {"a pixel of pitch less", szerokoscObok() - 20, true, 0},
        // The last decade's label has no second pitch before the plot ends.
        {"the narrowest plot that shows labels", 178 + 401, true, 19},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(std::string(c.co) + ", width " + std::to_string(c.szerokosc));
        const QImage o = wSzerokosci(c.szerokosc);
        ASSERT_GT(w->Uklad().szerokosc, 400);
        const EtykietyDekad e{o, w->Uklad(), 20.0, c.naprzemian, wysokoscLinii(8)};
        for (const int d : Dekady) {
            SCOPED_TRACE("decade " + std::to_string(d));
            EXPECT_EQ(e.napisana(d, d > 10), d != c.bezEtykiety);
            // Up to the next label of the same run on this line.
            const int nastepna = d + (c.naprzemian ? 2 : 1);
            if ((nastepna < 10) == (d < 10) && nastepna < 20) {
                EXPECT_TRUE(e.wolnoPrzedNastepna(d, d > 10));
            }
        }
    }
    // At 400 pixels and below the bars have no labels, on either line.
    const QImage o = wSzerokosci(178 + 400);
    for (const bool naprzemian : {false, true}) {
        const EtykietyDekad e{o, w->Uklad(), 20.0, naprzemian, wysokoscLinii(8)};
        for (const int d : Dekady)
            EXPECT_FALSE(e.napisana(d, d > 10)) << "decade " << d;
    }
}

namespace {

// The bars as the Maps page shows them in the program's window at its size on fresh settings
// (1024x720: a chart 754 px wide), with the wide injection range and the ORVO algorithm's scale
// beside the plot: 25.6 decades share a plot of 510 px. Petrol runs 1.5 ms leaner than gas in
// decades 2 to 10 and 1.5 ms richer in decades 13 to 21, the differences a warm car shows.
struct EtykietyWOknie : Rysunek
{
    static constexpr int Dekady[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20, 21};

    void SetUp() override
    {
        Rysunek::SetUp();
        nastawa(AdresNastawy::OpcjeMapy) = 1;
        nastawa(AdresNastawy::Algorytm) = 1;
        okno.resize(754, 600);
        w->setGeometry(0, 0, 754, 600);
        for (int d = 2; d <= 10; ++d)
            blok(2, 6, 2 * d - 3, 2 * d - 3, d * 10 + 5, d * 10 + 20);
        for (int d = 13; d <= 21; ++d)
            blok(11, 15, 2 * d - 25, 2 * d - 25, d * 10 + 5, d * 10 - 10);
        pokaz(MapaModel::Slupki);
    }
};

}  // namespace

TEST_F(EtykietyWOknie, TheBarsOfTheProgramsOwnWindowSizeKeepTheirValueLabels)
{
    const QImage o = ekran();
    ASSERT_EQ(w->ZakresX(), 255);
    ASSERT_EQ(w->Uklad().szerokosc, 510);
    // "+1.5" is wider than a pitch of 510 / 25.6 pixels at 8 points: every other label takes the
    // next line, and all keep the size the rest of the chart is written in.
    const EtykietyDekad e{o, w->Uklad(), 25.6, true, wysokoscLinii(8)};
    for (const int d : Dekady) {
        SCOPED_TRACE("decade " + std::to_string(d));
        EXPECT_TRUE(e.napisana(d, d > 10)) << "no value label";
        EXPECT_TRUE(e.wolnoPrzedNastepna(d, d > 10)) << "the label runs into the next one on its line";
    }
}

namespace {

// Fuel maps that rise by 0.4 ms a load row, the gas map 2.4 ms above the petrol map.
struct Linie : Rysunek
{
    void wypelnij(int ostatniWiersz)
    {
        for (int c = 0; c < 20; ++c)
            for (int r = 0; r <= ostatniWiersz; ++r) {
                mapaA(c, r) = static_cast<std::uint8_t>(40 + 4 * r);
                // Row 0 drops cells above 5.0 ms.
                mapaB(c, r) = r == 0 ? 0 : static_cast<std::uint8_t>(64 + 4 * r);
            }
    }
    int xCzasu(int t) const { return w->Uklad().lewy + t * w->Uklad().szerokosc / w->ZakresX(); }
};

}  // namespace

TEST_F(Linie, The2DViewDrawsEachMapsFullLoadLine)
{
    wypelnij(24);
    pokaz(MapaModel::Wykres2D);
    const QImage o = ekran();
    const auto& u = w->Uklad();
    for (int r : {6, 12, 18}) {
        SCOPED_TRACE(r);
        const int yy = static_cast<int>(u.dol - static_cast<double>(u.wysokosc) / 25 * r);
        EXPECT_TRUE(blisko(o, xCzasu(40 + 4 * r), yy, kolor(Benzyna)));
        EXPECT_TRUE(blisko(o, xCzasu(64 + 4 * r), yy, kolor(Gaz)));
        // Each line where its own map lies, not the other's.
        EXPECT_FALSE(blisko(o, xCzasu(40 + 4 * r), yy, kolor(Gaz)));
        EXPECT_FALSE(blisko(o, xCzasu(64 + 4 * r), yy, kolor(Benzyna)));
    }
}

TEST_F(Linie, ThePowerViewDrawsEachMapsPowerCurve)
{
    // Full-load row empty: the curve runs through the row means alone.
    wypelnij(20);
    pokaz(MapaModel::Moc);
    const QImage o = ekran();
    const auto& u = w->Uklad();
    // Above the sample counts at the bottom, whose frames are in the series colours too.
    for (int r : {7, 11, 16}) {
        SCOPED_TRACE(r);
        const int yy = static_cast<int>(u.dol - static_cast<double>(u.wysokosc) / 25 * 0.625 * r);
        EXPECT_TRUE(blisko(o, xCzasu(40 + 4 * r), yy, kolor(Benzyna)));
        EXPECT_TRUE(blisko(o, xCzasu(64 + 4 * r), yy, kolor(Gaz)));
        EXPECT_FALSE(blisko(o, xCzasu(64 + 4 * r), yy, kolor(Benzyna)));
    }
}

namespace {

// Both maps flat over the whole table: petrol 10.0 ms, gas 9.0 ms (row 0 keeps nothing above 5.0 ms).
struct Przestrzen : Rysunek
{
    void SetUp() override
    {
        Rysunek::SetUp();
        blok(0, 19, 1, 24, 100, 90);
    }
};

}  // namespace

TEST_F(Przestrzen, The3DViewShowsEachMapsSurfaceOrTheirDifference)
{
    pokaz(MapaModel::Wykres3D);
    ASSERT_EQ(w->Model().Elewacja(), 100);
    ASSERT_TRUE(w->Model().Zaznaczony(MapaModel::PrzBenzyna));
    ASSERT_TRUE(w->Model().Zaznaczony(MapaModel::PrzGaz));
    // Both series: one surface of A - B = 1.0 ms over the middle plane, in the difference's +160 shade.
    QPoint p = srodekCzworokata(10, 12, w->ZakresX() / 2.0 + 10);
    QImage o = ekran();
    EXPECT_EQ(o.pixelColor(p), odcien(Roznica, 160)) << nazwa(o.pixelColor(p));

    // Petrol alone: its surface at 10.0 ms, lightened by 256 - 100.
    kliknijPrzycisk(MapaModel::PrzGaz);
    zegar.Przesun(150 * 30);
    p = srodekCzworokata(10, 12, 100);
    o = ekran();
    EXPECT_EQ(o.pixelColor(p), odcien(Benzyna, 156)) << nazwa(o.pixelColor(p));

    // Gas alone: its surface at 9.0 ms.
    kliknijPrzycisk(MapaModel::PrzBenzyna);
    kliknijPrzycisk(MapaModel::PrzGaz);
    zegar.Przesun(150 * 30);
    ASSERT_FALSE(w->Model().Zaznaczony(MapaModel::PrzBenzyna));
    p = srodekCzworokata(10, 12, 90);
    o = ekran();
    EXPECT_EQ(o.pixelColor(p), odcien(Gaz, 166)) << nazwa(o.pixelColor(p));
}

TEST_F(Rysunek, The3DBoxShowsItsBackFacesEdgesGuidesAndOrientationMark)
{
    pokaz(MapaModel::Wykres3D);
    ASSERT_EQ(w->Model().Azymut(), 25);
    const QImage o = ekran();
    const double Wh = w->ZakresX() / 2.0;
    // The three back faces at azimuth 25: floor, the far RPM end and the full-load side.
    EXPECT_EQ(o.pixelColor(rzut(0, 0, 0)), Blekit);
    EXPECT_EQ(o.pixelColor(rzut(U, 0, Wh)), Blekit);
    EXPECT_EQ(o.pixelColor(rzut(0, Vh, Wh)), Blekit);
    // Front edges in grey: along the top of the idle side and up the near corner.
    EXPECT_TRUE(blisko(o, rzut(0, -Vh, 2 * Wh).x(), rzut(0, -Vh, 2 * Wh).y(), Szary, 1));
    EXPECT_TRUE(blisko(o, rzut(-U, 0, 2 * Wh).x(), rzut(-U, 0, 2 * Wh).y(), Szary, 1));
    // The multiplier 1.0 guide, solid silver in the plane of the multiplier curve.
    const QPoint g = rzut(-U, 20, 0.4 * w->ZakresX());
    EXPECT_TRUE(blisko(o, g.x(), g.y(), Srebrny, 1));
    // The orientation widget's green mark at azimuth 25, elevation 100.
    EXPECT_EQ(o.pixelColor(800 - 56 + 25 / 2 + 1, 55 - 100 / 2 + 1), QColor(0, 128, 0));
}

namespace {

struct Tabela : Rysunek
{
    /// The table view without the multiplier plot: the table takes the whole chart.
    void pokazTabele()
    {
        pokaz(MapaModel::Tabela);
        kliknijPrzycisk(MapaModel::PrzMnoznik);
        ASSERT_FALSE(w->Model().Zaznaczony(MapaModel::PrzMnoznik));
    }
    QRect komorka(int c, int r) const
    {
        const auto& u = w->Uklad();
        return QRect(QPoint(u.siatkaLewy + u.szerokoscKolumny * (c + 1), u.siatkaDol - (r + 1) * u.wysokoscWiersza),
                     QPoint(u.siatkaLewy + u.szerokoscKolumny * (c + 2), u.siatkaDol - r * u.wysokoscWiersza));
    }
    /// The cells of one block of 4 columns by 5 rows.
    QRect blokTabeli(int c0, int r0) const
    {
        return komorka(c0, r0 + 4).united(komorka(c0 + 3, r0)).adjusted(2, 2, -2, -2);
    }
};

}  // namespace

TEST_F(Tabela, HeadersNameTheColumnsAndRowsInTheButtonFace)
{
    pokazTabele();
    const QImage o = ekran();
    const QColor twarz = w->palette().color(QPalette::Button);
    const auto tekstIRamka = [&](int c, int r) {
        const QRect k = komorka(c, r).adjusted(2, 3, -2, -3);
        return std::pair{policz(o, k, twarz) * 3 > k.width() * k.height(), policzCiemne(o, k)};
    };
    // The corner, the column headers (600 ... 6300 rpm) and the row headers (4 ... 100 %).
    for (const auto& [c, r] : {std::pair{-1, 25}, {0, 25}, {19, 25}, {-1, 0}, {-1, 24}}) {
        SCOPED_TRACE(testing::Message() << c << ", " << r);
        const auto [tlo, tekst] = tekstIRamka(c, r);
        EXPECT_TRUE(tlo) << "the header cell is not in the button face";
        EXPECT_GT(tekst, 3) << "no text in the header cell";
    }
    // Different numbers look different.
    EXPECT_NE(o.copy(komorka(0, 25)), o.copy(komorka(1, 25)));
    EXPECT_NE(o.copy(komorka(-1, 0)), o.copy(komorka(-1, 1)));
}

TEST_F(Tabela, BlockAveragesOfTheDifferenceTakeTheColourOfTheRicherSide)
{
    blok(4, 7, 5, 9, 80, 60);  // petrol 2.0 ms richer
    blok(12, 15, 10, 14, 60, 80);  // gas 2.0 ms richer
    blok(0, 1, 20, 21, 70, 0);  // petrol only
    pokazTabele();
    const QImage o = ekran();
    EXPECT_GT(policz(o, blokTabeli(4, 5), kolor(Benzyna)), 5);
    EXPECT_EQ(policz(o, blokTabeli(4, 5), kolor(Gaz)), 0);
    EXPECT_GT(policz(o, blokTabeli(12, 10), kolor(Gaz)), 5);
    EXPECT_EQ(policz(o, blokTabeli(12, 10), kolor(Benzyna)), 0);
    // Cell backgrounds: hatched in the difference colour where both maps hold a value, in the
    // petrol colour where only petrol does, nothing where neither does.
    EXPECT_GT(policz(o, komorka(5, 7), odcien(Roznica, 80)), 3);
    EXPECT_GT(policz(o, komorka(0, 20), odcien(Benzyna, 80)), 3);
    EXPECT_EQ(policz(o, komorka(0, 20), odcien(Roznica, 80)), 0);
    EXPECT_EQ(policz(o, komorka(9, 2), odcien(Roznica, 80)), 0);
}

namespace {

// The reducer-temperature curve: 98 (-30 °C) at +9 %, 150 (22 °C) at +17 %, 228 (100 °C) at +9 %.
struct Korekty : Rysunek
{
    void SetUp() override
    {
        Rysunek::SetUp();
        nastawa(AdresNastawy::MozliwosciSterownika) = 0x0E;
        nastawa(AdresNastawy::PoziomSterownika) = 20;
        nastawa(144) = 98;
        nastawa(145) = 140;
        nastawa(146) = 150;
        nastawa(147) = 150;
        nastawa(158) = 228;
        nastawa(159) = 140;
        pokaz(MapaModel::Korekty);
        // The working table as the controller holds it for this curve.
        w->Model().PrzeliczKorekte(0, 8);
        w->OdswiezMapy();
    }
    QPoint punkt(int x, int y) const
    {
        const auto& u = w->Uklad();
        return {(x - 98) * u.szerokosc / 130 + u.lewy + 1,
                static_cast<int>(u.dol - u.wysokosc * (y - 64) * 0.0078125 + 1)};
    }
};

}  // namespace

TEST_F(Korekty, TheCurveLiesOnItsPercentAndTemperatureAxes)
{
    ASSERT_TRUE(w->Model().Zaznaczony(MapaModel::PrzTemperaturaReduktora));
    const QImage o = ekran();
    const auto& u = w->Uklad();
    // The plot's pale face and its solid 0 % line across the middle.
    EXPECT_EQ(o.pixelColor(u.lewy + 3, u.dol - u.wysokosc / 4), Blekit);
    for (int x = u.lewy + 5; x < u.lewy + 25; ++x)
        ASSERT_EQ(o.pixelColor(x, u.dol - u.wysokosc / 2), Srebrny) << x;
    // Each point a purple square where its temperature and percentage put it.
    for (const QPoint& p : {punkt(98, 140), punkt(150, 150), punkt(228, 140)})
        EXPECT_EQ(o.pixelColor(p), Fiolet) << p.x() << ", " << p.y();
    // And the thick curve between them.
    const QPoint srodek = (punkt(98, 140) + punkt(150, 150)) / 2;
    EXPECT_TRUE(blisko(o, srodek.x(), srodek.y(), Fiolet, 1) || blisko(o, srodek.x(), srodek.y(), Pomarancz, 1));
    // Nothing of the curve where a point of the opposite sign would lie.
    EXPECT_FALSE(blisko(o, punkt(150, 106).x(), punkt(150, 106).y(), Fiolet, 3));
}

TEST_F(Rysunek, TheMultiplierCurveRunsThroughItsPointsOnThePlot)
{
    nastawa(AdresNastawy::PierwszyPunktMnoznika) = 0;
    nastawa(AdresNastawy::MnoznikPunktu0) = 100;
    nastawa(AdresNastawy::PierwszyPunktMnoznika + 2) = 80;
    nastawa(AdresNastawy::MnoznikPunktu0 + 2) = 150;
    nastawa(AdresNastawy::PierwszyPunktMnoznika + 30) = 200;
    nastawa(AdresNastawy::MnoznikPlaski) = 110;
    w->Model().PrzeliczMnoznik(64, 32, false);
    pokaz(MapaModel::Wykres2D);
    const QImage o = ekran();
    const auto& u = w->Uklad();
    const auto punkt = [&](int x, int y) {
        return QPoint(static_cast<int>(x * u.szerokosc / 200.0 + u.lewy + 1),
                      static_cast<int>(u.dol - y * u.wysokosc * 0.004 + 1));
    };
    EXPECT_EQ(o.pixelColor(punkt(80, 150)), Fiolet);
    EXPECT_EQ(o.pixelColor(punkt(200, 110) - QPoint(2, 0)), Fiolet);
    const QPoint srodek = (punkt(80, 150) + punkt(200, 110)) / 2;
    EXPECT_TRUE(blisko(o, srodek.x(), srodek.y(), Fiolet, 1) || blisko(o, srodek.x(), srodek.y(), Pomarancz, 1));
    // A multiplier below 1.0 would hang under the 1.0 line: nothing there.
    EXPECT_FALSE(blisko(o, punkt(80, 50).x(), punkt(80, 50).y(), Fiolet, 3));
}

namespace {

struct KursorSiatkiCase
{
    const char* nazwa;
    int algorytm;
    bool tabela;
    int obciazenie, czas;
    const char* wiersz;  // the header of the row the live value falls in
};

void PrintTo(const KursorSiatkiCase& c, std::ostream* o)
{
    *o << c.nazwa;
}

struct KursorSiatki : Rysunek, ::testing::WithParamInterface<KursorSiatkiCase>
{ };

}  // namespace

// The horizontal cursor line falls inside the row whose header covers the live value, with the
// grid beside the chart and with the map table above it (smaller rows), for either algorithm.
TEST_P(KursorSiatki, TheCorrectionGridShowsTheLiveOperatingPointInItsOwnRow)
{
    const auto& c = GetParam();
    for (int k = 0; k < 20; ++k)
        for (int r = 0; r < 25; ++r)
            obroty(k, r) = 100;
    nastawa(AdresNastawy::Algorytm) = static_cast<std::uint8_t>(c.algorytm);
    nastawa(AdresNastawy::MozliwosciSterownika) = 0x0E;
    nastawa(AdresNastawy::PoziomSterownika) = 20;
    pokaz(MapaModel::Korekty);
    kliknijPrzycisk(MapaModel::PrzOdObrotow);
    if (c.tabela)
        kliknijPrzycisk(MapaModel::PrzTabela);
    QTableWidget* siatka = w->SiatkaKorekcji();
    ASSERT_NE(siatka, nullptr);
    ASSERT_TRUE(siatka->isVisible());
    const auto obraz = [&] {
        QImage i(siatka->viewport()->size(), QImage::Format_RGB32);
        siatka->viewport()->render(&i);
        return i;
    };
    int wiersz = -1;
    for (int r = 1; r < siatka->rowCount(); ++r)
        if (siatka->item(r, 0) && siatka->item(r, 0)->text() == QLatin1String(c.wiersz))
            wiersz = r;
    ASSERT_GE(wiersz, 0) << "no row headed " << c.wiersz;
    const QImage przed = obraz();
    // 2000 rpm (raw 200: position 80 of 256); the refresh marker without new map rows leaves the
    // chart as it is, so the overlay stays.
    const auto b = ramka(200, c.obciazenie, c.czas, 27, 0);
    w->OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy());
    const QImage po = obraz();
    // Where the horizontal line crosses a column far from the vertical one.
    const int x = siatka->columnViewportPosition(16) + siatka->columnWidth(16) / 2;
    int gora = -1, dol = -1;
    for (int y = 0; y < po.height(); ++y)
        if (po.pixelColor(x, y) != przed.pixelColor(x, y)) {
            if (gora < 0)
                gora = y;
            dol = y;
        }
    ASSERT_GE(gora, 0) << "no horizontal cursor line";
    const int wierszGora = siatka->rowViewportPosition(wiersz), wierszDol = wierszGora + siatka->rowHeight(wiersz) - 1;
    EXPECT_TRUE(gora >= wierszGora && dol <= wierszDol)
        << "line at " << gora << ".." << dol << ", row " << c.wiersz << " spans " << wierszGora << ".." << wierszDol;
    // The vertical line at the speed's column, inverted; beside it the grid is as it was.
    const int kolumna = siatka->horizontalHeader()->defaultSectionSize();
    const int xs = 21 * kolumna * 80 / 256;
    const int yw = siatka->rowViewportPosition(2) + 2;
    EXPECT_NE(po.pixelColor(xs, yw), przed.pixelColor(xs, yw));
    EXPECT_EQ(po.pixelColor(xs + kolumna + 2, yw), przed.pixelColor(xs + kolumna + 2, yw));
}

INSTANTIATE_TEST_SUITE_P(Rysunek, KursorSiatki,
                         ::testing::Values(KursorSiatkiCase{"Standard", 0, false, 40, 84, "8.8"},
                                           KursorSiatkiCase{"StandardLowTime", 0, false, 40, 30, "3.2"},
                                           KursorSiatkiCase{"Orvo", 1, false, 42, 80, "44"},
                                           KursorSiatkiCase{"OrvoHighLoad", 1, false, 90, 80, "92"},
                                           KursorSiatkiCase{"StandardWithTable", 0, true, 40, 84, "8.8"},
                                           KursorSiatkiCase{"OrvoWithTable", 1, true, 42, 80, "44"}),
                         [](const auto& i) { return std::string(i.param.nazwa); });

namespace {

// A live session: the maps as the bars benchmark fills them, a multiplier curve, and frames
// arriving one after another while the controller sends new map rows now and then. The chart
// keeps what a frame leaves unchanged (the thick lines, their fits) from one frame to the next;
// every frame's picture must be what a chart that never saw the earlier frames composes.
struct NaZywo : Rysunek
{
    std::vector<std::vector<std::uint8_t>> ramki;

    void SetUp() override
    {
        Rysunek::SetUp();
        mapy(0);
        nastawa(AdresNastawy::MnoznikPunktu0) = 100;
        nastawa(AdresNastawy::PierwszyPunktMnoznika + 2) = 80;
        nastawa(AdresNastawy::MnoznikPunktu0 + 2) = 120;
        nastawa(AdresNastawy::PierwszyPunktMnoznika + 30) = 200;
        nastawa(AdresNastawy::MnoznikPlaski) = 110;
        w->Model().PrzeliczMnoznik(64, 32, false);
        QApplication::processEvents();
        w->clearFocus();
    }

    void mapy(int przesuniecie)
    {
        for (int c = 0; c < 20; ++c)
            for (int r = 0; r < 25; ++r) {
                const int v = 20 + r * 5 + c * 2 + przesuniecie;
                mapaA(c, r) = static_cast<std::uint8_t>(v);
                mapaB(c, r) = static_cast<std::uint8_t>(v + static_cast<int>(4 * std::sin(c + r + przesuniecie)));
            }
    }

    /// A frame whose gas-time sample (the history strip's second line) moves between 0 and 50;
    /// the samples stay low enough for the strip's scale to hold from one compose to the next.
    void wyslij(std::vector<std::uint8_t> b)
    {
        b[15] = static_cast<std::uint8_t>(ramki.size() * 37 % 50 * 4);
        ramki.push_back(b);
        w->OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy());
    }

    /// The picture a chart composes on first sight of the maps and curve it shows: made now in
    /// the same view and colours over an empty controller image, hidden while the same frames
    /// came, then given the image as it is now and told the maps are new.
    QImage swiezy(int widok, int benzyna, int gaz)
    {
        std::vector<std::uint8_t> kopia(bajty.size(), 0);
        ZegarReczny zegar2;
        QWidget okno2;
        okno2.resize(okno.size());
        auto* s = new TWykres3D(&okno2);
        s->setGeometry(w->geometry());
        s->UstawObraz(kopia);
        s->UstawZegar(zegar2);
        s->UstawKolorBenzyny(benzyna);
        s->UstawKolorGazu(gaz);
        s->UstawKolorRoznicy(Roznica);
        s->UstawWidok(widok);
        zegar2.Przesun(150 * 30);
        for (const auto& b : ramki)
            s->OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy());
        std::copy(bajty.begin(), bajty.end(), kopia.begin());  // in place: the chart reads it there
        s->Model().PrzeliczMnoznik(64, 32, false);
        s->OdswiezMapy();
        return s->ObrazRoboczy().copy();
    }
};

/// Pixels that differ between two pictures of the same size and format (-1 when they are not).
int rozne(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != QImage::Format_RGB32 || b.format() != QImage::Format_RGB32)
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* wa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* wb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += wa[x] != wb[x] ? 1 : 0;
    }
    return n;
}

}  // namespace

TEST_F(NaZywo, EachLiveFrameShowsWhatAFreshChartComposes)
{
    // The 3D box turns up on every fresh chart, which is slow: it takes one change of maps.
    const struct
    {
        const char* co;
        int widok;
        std::vector<int> zmianyMap;
        bool noweKolory;
    } przypadki[] = {
        {"2D view", MapaModel::Wykres2D, {7, -5}, true},
        {"power view", MapaModel::Moc, {7, -5}, true},
        {"bars view", MapaModel::Slupki, {7, -5}, true},
        {"3D view", MapaModel::Wykres3D, {7}, false},
    };
    for (const auto& pr : przypadki) {
        SCOPED_TRACE(pr.co);
        mapy(0);
        w->UstawKolorBenzyny(Benzyna);
        w->UstawKolorGazu(Gaz);
        pokaz(pr.widok);
        int benzyna = Benzyna, gaz = Gaz;
        const auto sprawdz = [&](const char* krok) {
            SCOPED_TRACE(krok);
            ASSERT_FALSE(w->hasFocus());
            EXPECT_EQ(rozne(w->ObrazRoboczy(), swiezy(pr.widok, benzyna, gaz)), 0);
        };
        // Frames with the operating point moving: the same lines over a new history each time.
        for (int f = 0; f < 2; ++f) {
            wyslij(ramka(300 + 40 * f, 20 + 8 * f, 40 + 11 * f));
            sprawdz("steady maps");
        }
        // New map rows: the frame with the marker composes, then prepares the new maps; the
        // next frame shows them.
        for (int zmiana : pr.zmianyMap) {
            mapy(zmiana);
            wyslij(ramka(420, 48, 90, 27, 2));
            wyslij(ramka(430, 52, 92));
            sprawdz("maps changed");
            wyslij(ramka(440, 56, 94));
            sprawdz("maps kept");
        }
        if (!pr.noweKolory)
            continue;
        // The owner gives the series new colours between two frames; the chart's slow tick
        // redraws the legend in them.
        benzyna = 0x4080C0;
        gaz = 0x20A060;
        w->UstawKolorBenzyny(benzyna);
        w->UstawKolorGazu(gaz);
        zegar.Przesun(1600);
        wyslij(ramka(450, 60, 96));
        sprawdz("new colours");
        wyslij(ramka(460, 64, 98));
        sprawdz("new colours kept");
    }
}
