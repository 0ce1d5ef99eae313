#include "TWykres3D.h"
#include "AdresyNastaw.h"
#include "DekoderRamkiBiezacej.h"

#include "LocaleTestu.h"
#include "ObrazSterownika.h"
#include "ObrazTestowy.h"
#include "UstawieniaSymulatora.h"
#include "WindowsColour.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct Wykres : ::testing::Test
{
    const testsupport::ZmianaLocale locale{QLocale::c()};
    std::vector<std::uint8_t> bajty = std::vector<std::uint8_t>(ObrazSterownika::Rozmiar, 0);
    // The chart's rotation and slow timers tick only when the test moves this clock on.
    ZegarReczny zegar;
    QWidget okno;
    TWykres3D* w = nullptr;
    std::vector<Zgloszenie> zgl;
    int dane = 0;

    void SetUp() override
    {
        okno.resize(800, 600);
        w = new TWykres3D(&okno);
        w->setGeometry(0, 0, 800, 600);
        w->UstawObraz(bajty);
        w->UstawZegar(zegar);
        w->UstawOdbiorce(
            [this](void* d, void* wykres, int rodzaj, int a, int b) {
                if (d == &dane && wykres == w)
                    zgl.push_back({rodzaj, a, b});
            },
            &dane);
        okno.show();
    }

    std::uint8_t& nastawa(int s) { return bajty[ObrazSterownika::Nastawy + static_cast<std::size_t>(s)]; }
    std::uint8_t& obroty(int c, int r)
    {
        return bajty[ObrazSterownika::KorekcjaObrotow + ObrazSterownika::Komorka(c, r)];
    }

    /// A click on the chart where nothing is drawn gives it the keyboard.
    void fokus()
    {
        QApplication::setActiveWindow(&okno);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() - 2, 2));
        ASSERT_TRUE(w->hasFocus());
    }
    /// A click on the centre of one of the chart's buttons.
    void kliknijPrzycisk(int i)
    {
        const przycisk& p = w->Model().Przyciski()[static_cast<std::size_t>(i)];
        ASSERT_TRUE(p.pokazany) << "button " << i << " is not shown";
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint((p.left + p.right) / 2, (p.top + p.bottom) / 2));
    }
    /// A click on a point of the multiplier curve as drawn (index in the drawn list) selects it
    /// and gives the chart the keyboard.
    void kliknijPunktMnoznika(std::size_t j)
    {
        QApplication::setActiveWindow(&okno);
        ASSERT_LT(j, w->PunktyMnoznika().size());
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->PunktyMnoznika()[j]);
        ASSERT_TRUE(w->hasFocus());
    }
    bool jest(int rodzaj) const
    {
        return std::any_of(zgl.begin(), zgl.end(), [&](const Zgloszenie& z) { return z.rodzaj == rodzaj; });
    }
    // Multiplier curve (0, 100), (80, 120), (200, 110) with its table.
    void krzywaMnoznika()
    {
        nastawa(AdresNastawy::PierwszyPunktMnoznika) = 0;
        nastawa(AdresNastawy::MnoznikPunktu0) = 100;
        nastawa(AdresNastawy::PierwszyPunktMnoznika + 2) = 80;
        nastawa(AdresNastawy::MnoznikPunktu0 + 2) = 120;
        nastawa(AdresNastawy::PierwszyPunktMnoznika + 30) = 200;
        nastawa(AdresNastawy::MnoznikPlaski) = 110;
        w->Model().PrzeliczMnoznik(64, 32, false);
        zgl.clear();
    }
    void widok(int v)
    {
        w->UstawWidok(v);
        zgl.clear();
    }
    int punktyMnoznika()
    {
        int n = 0;
        for (int i = 0; i < 16; ++i)
            n += nastawa(AdresNastawy::MnoznikPunktu0 + 2 * i) != 0 ? 1 : 0;
        return n;
    }
    QPoint wPlaszczyznie(int x01, int y256) const
    {
        const auto& u = w->Uklad();
        return {u.lewy + x01 * u.szerokosc / w->ZakresX(), u.dol - y256 * u.wysokosc / 256};
    }
};

}  // namespace

TEST_F(Wykres, KeysActOnlyWithTheFocus)
{
    krzywaMnoznika();
    widok(0);
    EXPECT_FALSE(w->KeyDown(Qt::Key_Up));
    EXPECT_EQ(nastawa(AdresNastawy::MnoznikPunktu0), 100);
    kliknijPunktMnoznika(1);
    ASSERT_EQ(w->Model().Mnoznik().Wybrany(), 1);
    EXPECT_TRUE(w->KeyDown(Qt::Key_Up));
    EXPECT_EQ(nastawa(AdresNastawy::MnoznikPunktu0 + 2), 121);
    EXPECT_EQ(nastawa(AdresNastawy::MnoznikPunktu0), 100);
    EXPECT_TRUE(jest(ZdarzenieWykresu::Nastawy));
    EXPECT_TRUE(jest(ZdarzenieWykresu::TablicaMnoznika));
    // No point selected (a click far from the curve): every non-empty point moves.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, wPlaszczyznie(120, 20));
    ASSERT_EQ(w->Model().Mnoznik().Wybrany(), -1);
    EXPECT_TRUE(w->KeyDown(Qt::Key_Down));
    EXPECT_EQ(nastawa(AdresNastawy::MnoznikPunktu0), 99);
    EXPECT_EQ(nastawa(AdresNastawy::MnoznikPunktu0 + 2), 120);
    EXPECT_EQ(nastawa(AdresNastawy::MnoznikPlaski), 109);
    w->hide();
    EXPECT_FALSE(w->KeyDown(Qt::Key_Up));
}

TEST_F(Wykres, MultiplierPointKeys)
{
    krzywaMnoznika();
    widok(1);
    kliknijPunktMnoznika(1);
    const auto& mn = w->Model().Mnoznik();
    ASSERT_EQ(mn.Wybrany(), 1);
    EXPECT_TRUE(w->KeyDown(Qt::Key_Left));
    EXPECT_EQ(nastawa(AdresNastawy::PierwszyPunktMnoznika + 2), 79);
    EXPECT_TRUE(w->KeyDown(Qt::Key_Home));
    EXPECT_EQ(mn.Wybrany(), 0);
    EXPECT_TRUE(w->KeyDown(Qt::Key_Left));  // an end point cannot move: only a beep
    EXPECT_EQ(nastawa(AdresNastawy::PierwszyPunktMnoznika), 0);
    EXPECT_TRUE(w->KeyDown(Qt::Key_End));
    EXPECT_EQ(mn.Wybrany(), 1);
    EXPECT_TRUE(w->KeyDown(Qt::Key_Delete));
    EXPECT_EQ(punktyMnoznika(), 2);
    EXPECT_EQ(mn.Wybrany(), 0);
    // Only the end points left: Insert puts point 1 at 10.0 ms with the mean of the ends.
    zgl.clear();
    EXPECT_TRUE(w->KeyDown(Qt::Key_Insert));
    EXPECT_EQ(nastawa(AdresNastawy::PierwszyPunktMnoznika + 2), 100);
    EXPECT_EQ(nastawa(AdresNastawy::MnoznikPunktu0 + 2), 105);
    EXPECT_EQ(mn.Wybrany(), 1);
    EXPECT_TRUE(jest(ZdarzenieWykresu::Nastawy));
}

TEST_F(Wykres, RightClickAddsAMultiplierPointOnlyWithTheStandardAlgorithm)
{
    krzywaMnoznika();
    widok(0);
    QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, wPlaszczyznie(150, 128));
    EXPECT_EQ(punktyMnoznika(), 4);
    const int i = w->Model().Mnoznik().Wybrany();
    ASSERT_GT(i, 0);
    EXPECT_NEAR(nastawa(AdresNastawy::PierwszyPunktMnoznika + 2 * i), 150, 2);
    EXPECT_TRUE(jest(ZdarzenieWykresu::TablicaMnoznika));
    // A left click near the point selects it, one far away selects none.
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, wPlaszczyznie(80, 120 * 256 / 256));
    EXPECT_EQ(w->Model().Mnoznik().Wybrany(), 1);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, wPlaszczyznie(120, 20));
    EXPECT_EQ(w->Model().Mnoznik().Wybrany(), -1);

    nastawa(AdresNastawy::Algorytm) = 1;
    widok(0);
    const int przed = punktyMnoznika();
    QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, wPlaszczyznie(60, 128));
    EXPECT_EQ(punktyMnoznika(), przed);
}

TEST_F(Wykres, MixturePointerDragSpansOneTo255)
{
    nastawa(AdresNastawy::Algorytm) = 1;
    nastawa(AdresNastawy::MnoznikPlaski) = 100;
    widok(0);
    const auto& u = w->Uklad();
    const int yWskaznika = 482 - 218;  // scale bottom 482, height 437: pointer of 1.00
    ASSERT_EQ(u.skalaDolOdn, 512);
    QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(u.skalaX, yWskaznika));
    QTest::mouseMove(w, QPoint(u.skalaX, 0));
    EXPECT_EQ(nastawa(AdresNastawy::MnoznikPlaski), 255);
    EXPECT_TRUE(std::find(zgl.begin(), zgl.end(), Zgloszenie{ZdarzenieWykresu::PlaskiMnoznik, 255, 0}) != zgl.end());
    QTest::mouseMove(w, QPoint(u.skalaX, 599));
    EXPECT_EQ(nastawa(AdresNastawy::MnoznikPlaski), 1);
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(u.skalaX, 599));
    QTest::mouseMove(w, QPoint(u.skalaX, 300));
    EXPECT_EQ(nastawa(AdresNastawy::MnoznikPlaski), 1);
}

namespace {

struct WykresKorekty : Wykres
{
    void SetUp() override
    {
        Wykres::SetUp();
        krzywaKorekcji();
    }
    void krzywaKorekcji()
    {
        nastawa(AdresNastawy::MozliwosciSterownika) = 0x0E;
        nastawa(AdresNastawy::PoziomSterownika) = 20;
        // Reducer-temperature curve: ends at 98 and 228, point 3 at 150 and point 2 at 149.
        nastawa(144) = 98;
        nastawa(145) = 128;
        nastawa(150) = 150;
        nastawa(151) = 140;
        nastawa(148) = 149;
        nastawa(149) = 130;
        nastawa(158) = 228;
        nastawa(159) = 128;
        widok(5);
        w->Model().PrzeliczKorekte(0, 8);
        zgl.clear();
    }
    int uzyte()
    {
        int n = 0;
        for (int i = 0; i < 8; ++i)
            n += nastawa(145 + 2 * i) != 0 ? 1 : 0;
        return n;
    }
};

}  // namespace

TEST_F(WykresKorekty, PointKeysSelectNeighboursMoveDeleteAndInsert)
{
    ASSERT_EQ(w->Model().BazaZaznaczonejKrzywej(), 144);
    // Drawn in the order of the used points 0, 2, 3 and 7: a click on point 3 selects it.
    QApplication::setActiveWindow(&okno);
    ASSERT_EQ(w->PunktyKorekty().size(), 4u);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->PunktyKorekty()[2]);
    ASSERT_TRUE(w->hasFocus());
    const auto& k = w->Model().Korekcje();
    ASSERT_EQ(k.Wybrany(), 3);
    // Its left neighbour sits one below: Left selects it instead of moving.
    EXPECT_TRUE(w->KeyDown(Qt::Key_Left));
    EXPECT_EQ(k.Wybrany(), 2);
    EXPECT_EQ(nastawa(150), 150);
    EXPECT_TRUE(w->KeyDown(Qt::Key_Left));
    EXPECT_EQ(nastawa(148), 148);
    EXPECT_TRUE(jest(ZdarzenieWykresu::TablicaKorekcji));
    EXPECT_TRUE(w->KeyDown(Qt::Key_Delete));
    EXPECT_EQ(uzyte(), 3);
    EXPECT_EQ(k.Wybrany(), 0);
    EXPECT_TRUE(w->KeyDown(Qt::Key_Insert));
    EXPECT_EQ(uzyte(), 4);
    EXPECT_EQ(k.Wybrany(), 1);
    EXPECT_EQ(nastawa(146), (98 + 150) / 2);
}

// The keys on a curve point, alike for the multiplier curve and the correction curves: each
// case selects a point as drawn, presses one key and checks what the key changed, reported and
// selected. A key that cannot act on the point is taken (true) with nothing changed.
TEST_F(WykresKorekty, CurvePointKeysOnBothCurves)
{
    enum Krzywa { Mnoznik, Korekta };
    struct Przypadek
    {
        const char* nazwa;
        Krzywa krzywa;
        std::size_t rysowany;  // the point's place among the drawn points, clicked to select it
        std::vector<int> przed;  // keys that take the selection on from there
        int klawisz;
        bool przyjety;
        int wybrany;
        std::vector<std::pair<int, int>> nastawy;  // settings the key changes, with their new values
        std::vector<Zgloszenie> zgloszenia;
    };
    namespace Z = ZdarzenieWykresu;
    // Multiplier: points 0 (0, 100), 1 (80, 120), 15 (200, 110), drawn in that order.
    // Reducer-temperature curve (code 145): points 0 (98), 2 (149), 3 (150), 7 (228), drawn in that
    // order; the last point stands on the plot's edge, where a click does not reach it.
    const std::vector<Przypadek> przypadki = {
        {"multiplier Right moves a free point",
         Mnoznik,
         1,
         {},
         Qt::Key_Right,
         true,
         1,
         {{66, 81}},
         {{Z::Nastawy, 66, 1}, {Z::TablicaMnoznika, 0, 256}}},
        {"multiplier Right on the end point", Mnoznik, 2, {}, Qt::Key_Right, true, 15, {}, {}},
        {"multiplier Left on the first point", Mnoznik, 0, {}, Qt::Key_Left, true, 0, {}, {}},
        {"multiplier End on the end point", Mnoznik, 2, {}, Qt::Key_End, true, 15, {}, {}},
        {"multiplier Home on the first point", Mnoznik, 0, {}, Qt::Key_Home, true, 0, {}, {}},
        {"multiplier End walks to the next point", Mnoznik, 0, {}, Qt::Key_End, true, 1, {}, {}},
        {"multiplier PageUp walks back", Mnoznik, 2, {}, Qt::Key_PageUp, true, 1, {}, {}},
        {"multiplier Delete on the end point", Mnoznik, 2, {}, Qt::Key_Delete, true, 15, {}, {}},
        {"multiplier Insert copies the selected point further on",
         Mnoznik,
         1,
         {},
         Qt::Key_Insert,
         true,
         2,
         {{68, 90}, {69, 120}},
         {{Z::Nastawy, 64, 32}, {Z::TablicaMnoznika, 0, 256}}},
        {"multiplier other key", Mnoznik, 1, {}, Qt::Key_A, false, 1, {}, {}},
        {"correction Right moves a free point",
         Korekta,
         2,
         {},
         Qt::Key_Right,
         true,
         3,
         {{150, 151}},
         {{Z::Nastawy, 150, 2}, {Z::TablicaKorekcji, 145, 0}}},
        {"correction Right onto a neighbour selects it", Korekta, 1, {}, Qt::Key_Right, true, 3, {}, {}},
        {"correction Right on the end point", Korekta, 2, {Qt::Key_End}, Qt::Key_Right, true, 7, {}, {}},
        {"correction Left on the first point", Korekta, 0, {}, Qt::Key_Left, true, 0, {}, {}},
        {"correction End on the end point", Korekta, 2, {Qt::Key_End}, Qt::Key_End, true, 7, {}, {}},
        {"correction Home on the first point", Korekta, 0, {}, Qt::Key_Home, true, 0, {}, {}},
        {"correction End walks to the next used point", Korekta, 0, {}, Qt::Key_End, true, 2, {}, {}},
        {"correction PageUp walks back over empty points", Korekta, 2, {Qt::Key_End}, Qt::Key_PageUp, true, 3, {}, {}},
        {"correction Delete on the end point", Korekta, 2, {Qt::Key_End}, Qt::Key_Delete, true, 7, {}, {}},
        {"correction Delete on the first point", Korekta, 0, {}, Qt::Key_Delete, true, 0, {}, {}},
        {"correction Up raises the selected point",
         Korekta,
         2,
         {},
         Qt::Key_Up,
         true,
         3,
         {{151, 141}},
         {{Z::Nastawy, 150, 2}, {Z::TablicaKorekcji, 145, 0}}},
        {"correction other key", Korekta, 2, {}, Qt::Key_A, false, 3, {}, {}},
    };
    QApplication::setActiveWindow(&okno);
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        std::fill(bajty.begin(), bajty.end(), 0);
        if (c.krzywa == Mnoznik) {
            krzywaMnoznika();
            widok(1);
            ASSERT_LT(c.rysowany, w->PunktyMnoznika().size());
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->PunktyMnoznika()[c.rysowany]);
        } else {
            krzywaKorekcji();
            ASSERT_LT(c.rysowany, w->PunktyKorekty().size());
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->PunktyKorekty()[c.rysowany]);
        }
        ASSERT_TRUE(w->hasFocus());
        for (const int k : c.przed)
            w->KeyDown(k);
        std::vector<std::uint8_t> oczekiwane(bajty.begin() + ObrazSterownika::Nastawy,
                                             bajty.begin() + ObrazSterownika::Nastawy + ObrazSterownika::LiczbaNastaw);
        for (const auto& [s, v] : c.nastawy)
            oczekiwane[static_cast<std::size_t>(s)] = static_cast<std::uint8_t>(v);
        zgl.clear();
        EXPECT_EQ(w->KeyDown(c.klawisz), c.przyjety);
        const int wybrany = c.krzywa == Mnoznik ? w->Model().Mnoznik().Wybrany() : w->Model().Korekcje().Wybrany();
        EXPECT_EQ(wybrany, c.wybrany);
        EXPECT_EQ(std::vector<std::uint8_t>(bajty.begin() + ObrazSterownika::Nastawy,
                                            bajty.begin() + ObrazSterownika::Nastawy + ObrazSterownika::LiczbaNastaw),
                  oczekiwane);
        EXPECT_EQ(zgl, c.zgloszenia);
    }
}

TEST_F(WykresKorekty, RightClickFillsTheFirstFreeSlotUntilAllAreUsed)
{
    const auto& u = w->Uklad();
    const QPoint punkt(u.lewy + u.szerokosc / 2, u.dol - u.wysokosc / 2);
    for (int n = 5; n <= 8; ++n) {
        QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, punkt + QPoint(n * 3, 0));
        EXPECT_EQ(uzyte(), n);
    }
    zgl.clear();
    QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, punkt);
    EXPECT_EQ(uzyte(), 8);
    EXPECT_FALSE(jest(ZdarzenieWykresu::Nastawy));
}

TEST_F(WykresKorekty, CorrectionGridKeysEditTheSelectionAndReportCells)
{
    kliknijPrzycisk(MapaModel::PrzOdObrotow);
    QTableWidget* siatka = w->SiatkaKorekcji();
    ASSERT_NE(siatka, nullptr);
    EXPECT_FALSE(siatka->isHidden());
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 25; ++r)
            obroty(c, r) = 100;
    obroty(0, 24) = 150;
    obroty(0, 23) = 150;
    obroty(1, 24) = 150;
    obroty(1, 23) = 150;
    // Grid rows and columns 1 and 2 picked with the mouse: table rows 24 and 23 of columns 0 and 1.
    QApplication::setActiveWindow(&okno);
    QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, siatka->visualItemRect(siatka->item(1, 1)).center());
    QTest::mouseClick(siatka->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      siatka->visualItemRect(siatka->item(2, 2)).center());
    zgl.clear();
    QTest::keyClick(siatka, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(obroty(0, 24), 150);
    EXPECT_TRUE(zgl.empty());
    QTest::keyClick(siatka, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(obroty(0, 24), 149);
    EXPECT_EQ(obroty(1, 23), 149);
    EXPECT_EQ(obroty(2, 24), 100);
    ASSERT_EQ(zgl.size(), 1u);
    EXPECT_EQ(zgl[0], (Zgloszenie{ZdarzenieWykresu::KomorkiKorekcjiObrotow, 23, 27}));
    EXPECT_EQ(siatka->item(1, 1)->text(), "49");
    zgl.clear();
    QTest::keyClick(siatka, Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(obroty(19, 0), 101);
    ASSERT_EQ(zgl.size(), 1u);
    // The run covers the whole 20 x 25 table, numbered column after column.
    EXPECT_EQ(zgl[0], (Zgloszenie{ZdarzenieWykresu::KomorkiKorekcjiObrotow, 0, 20 * 25}));
    // A plain arrow only moves the grid's own cursor.
    const auto przed = bajty;
    zgl.clear();
    QTest::keyClick(siatka, Qt::Key_Up);
    EXPECT_EQ(bajty, przed);
    EXPECT_TRUE(zgl.empty());

    // The grid belongs to the corrections view.
    w->UstawWidok(0);
    EXPECT_TRUE(siatka->isHidden());
}

TEST_F(WykresKorekty, NoCurveSelectedKeysDoNothing)
{
    // "od obrotów" takes the place of the curve buttons: no curve is selected.
    kliknijPrzycisk(MapaModel::PrzOdObrotow);
    ASSERT_FALSE(w->Model().Zaznaczony(MapaModel::PrzTemperaturaReduktora));
    fokus();
    const auto przed = bajty;
    EXPECT_FALSE(w->KeyDown(Qt::Key_Up));
    EXPECT_EQ(bajty, przed);
}

TEST_F(Wykres, TableDetailSwitchNeedsArming)
{
    widok(4);
    fokus();
    w->KeyDown(Qt::Key_1);
    EXPECT_FALSE(w->SzczegolyTabeli());
    w->KeyDown(Qt::Key_1, Qt::ControlModifier);
    EXPECT_FALSE(w->SzczegolyTabeli());
    w->KeyDown(Qt::Key_1);
    EXPECT_TRUE(w->SzczegolyTabeli());
    w->KeyDown(Qt::Key_1);
    EXPECT_FALSE(w->SzczegolyTabeli());
    w->KeyDown(Qt::Key_1);
    EXPECT_TRUE(w->SzczegolyTabeli());
    w->KeyDown(Qt::Key_Left);
    w->KeyDown(Qt::Key_1);
    EXPECT_FALSE(w->SzczegolyTabeli());
}

TEST_F(Wykres, RotationWidgetSetsTargetsThatTheTimerWalks)
{
    widok(2);
    EXPECT_TRUE(w->ObrotAktywny());
    EXPECT_EQ(w->Model().Elewacja(), 0);
    zegar.Przesun(29);
    EXPECT_EQ(w->Model().Elewacja(), 0);
    zegar.Przesun(1);
    EXPECT_EQ(w->Model().Elewacja(), 1);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(800 - 30, 30));
    EXPECT_TRUE(w->ObrotAktywny());
    zegar.Przesun(200 * 30);
    EXPECT_FALSE(w->ObrotAktywny());
    EXPECT_EQ(w->Model().Elewacja(), 52);
    EXPECT_EQ(w->Model().Azymut(), 50);
}

TEST_F(Wykres, PixelProbesOfPlotPanelAndHistoryStrip)
{
    widok(0);
    const auto& u = w->Uklad();
    const QImage& obraz = w->ObrazRoboczy();
    EXPECT_EQ(obraz.pixelColor(u.lewy + 7, u.dol - u.wysokosc / 2), QColor(246, 246, 255));
    // History strip below the plot.
    EXPECT_EQ(u.pasekHistorii, 50);
    EXPECT_EQ(obraz.pixelColor(700, 600 - 10), QColor(246, 246, 255));

    widok(2);
    const przycisk& benzyna = w->Model().Przyciski()[MapaModel::PrzBenzyna];
    ASSERT_TRUE(benzyna.pokazany);
    EXPECT_EQ(w->ObrazRoboczy().pixelColor(benzyna.left + 10, benzyna.top + 10),
              windowsColour(static_cast<std::uint32_t>(w->Model().KolorBenzyny()[0])));
    kliknijPrzycisk(MapaModel::PrzBenzyna);
    EXPECT_EQ(w->ObrazRoboczy().pixelColor(benzyna.left + 10, benzyna.top + 10), QColor(128, 128, 128));
}

TEST_F(Wykres, StaticPictureIsReusedUntilARebuildIsDue)
{
    widok(0);
    const qint64 klucz = w->ObrazStatyczny().cacheKey();
    // Live frames without the refresh marker compose the chart again on the same static picture.
    const auto b = ramka(1000, 40, 50);
    w->OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy());
    w->OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy());
    EXPECT_EQ(w->ObrazStatyczny().cacheKey(), klucz);
    // The algorithm changed under the chart: its buttons no longer agree, the next paint rebuilds.
    nastawa(AdresNastawy::Algorytm) = 1;
    w->OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy());
    EXPECT_NE(w->ObrazStatyczny().cacheKey(), klucz);
    EXPECT_TRUE(w->Model().Zaznaczony(MapaModel::PrzOrvo));
}

// ---------------------------------------------------------------- faults mended

TEST_F(Wykres, ALiveFrameStoresTheMixtureHintThatLightsAdjust)
{
    nastawa(AdresNastawy::Algorytm) = 1;
    widok(0);
    // Region 1: petrol 0.4 ms above gas in two cells: the mixture hint is 1.
    for (int c : {1, 3}) {
        bajty[ObrazSterownika::MapaBenzyny + ObrazSterownika::Komorka(c, c)] = 104;
        bajty[ObrazSterownika::MapaGazu + ObrazSterownika::Komorka(c, c)] = 100;
    }
    const auto b = ramka(1000, 40, 50, 27, 2);
    w->OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy());
    EXPECT_EQ(w->Model().Podpowiedz(), 1);
    // The next refresh finds the button out of step with the hint and rebuilds the panel.
    w->OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy());
    EXPECT_TRUE(w->Model().Zaznaczony(MapaModel::PrzUstaw));
}

TEST_F(Wykres, TheWideInjectionRangeTakesTheLiveCursorToo)
{
    nastawa(AdresNastawy::OpcjeMapy) = 1;
    widok(0);
    EXPECT_EQ(w->ZakresX(), 255);
    // The refresh marker without a map change: only the history strip is redrawn, the cursor stays.
    const auto b = ramka(1000, 40, 230, 27, 0);
    w->OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy());
    EXPECT_EQ(w->Model().OstatniKursor().czas, 230);
    // And the cursor line lies where the axis puts 23 ms.
    const auto& u = w->Uklad();
    QImage ekran(w->size(), QImage::Format_RGB32);
    w->render(&ekran);
    const int x = u.lewy + 230 * u.szerokosc / 255;
    EXPECT_NE(ekran.pixelColor(x, u.dol - u.wysokosc / 3), w->ObrazRoboczy().pixelColor(x, u.dol - u.wysokosc / 3));
}

TEST_F(Wykres, TheDefaultMultiplierIsShownAtOnce)
{
    widok(0);
    const qint64 przed = w->ObrazRoboczy().cacheKey();
    w->UstawDomyslnyMnoznik();
    EXPECT_NE(w->ObrazRoboczy().cacheKey(), przed);
}

TEST_F(Wykres, TheGridAndTheAdviceBoxGoWithTheChart)
{
    zegar.Przesun(1600);
    widok(5);
    kliknijPrzycisk(MapaModel::PrzOdObrotow);
    QPointer<QTableWidget> siatka = w->SiatkaKorekcji();
    QPointer<QTextEdit> porady = w->Porady();
    ASSERT_FALSE(siatka.isNull());
    ASSERT_FALSE(porady.isNull());
    delete w;
    w = nullptr;
    EXPECT_TRUE(siatka.isNull());
    EXPECT_TRUE(porady.isNull());
}

TEST_F(Wykres, AButtonLeftOutOfAViewLeavesNoTraceInIt)
{
    // Without the gas pressure curve "od ciś. gazu" is greyed in the corrections view; back in
    // the bars view the panel must look as if that view was never shown.
    nastawa(AdresNastawy::MozliwosciSterownika) = 0x02;
    widok(0);
    const QImage nowy = w->ObrazStatyczny().copy(0, 0, 118, 600);
    widok(5);
    const przycisk& cisnienie = w->Model().Przyciski()[MapaModel::PrzCisnienieGazu];
    ASSERT_EQ(cisnienie.stan, 2);
    ASSERT_GE(cisnienie.left, 0);
    widok(0);
    EXPECT_EQ(w->ObrazStatyczny().copy(0, 0, 118, 600), nowy);
}

TEST_F(Wykres, TheAdviceBoxShowsItsWholeWrappedText)
{
    nastawa(AdresNastawy::Algorytm) = 1;
    auto teksty = w->Model().Teksty();
    for (int i : {43, 44, 45})
        teksty[static_cast<std::size_t>(i)] =
            QStringLiteral("A long piece of advice that takes several lines in a narrow box");
    w->UstawTeksty(teksty);
    zegar.Przesun(1600);
    widok(0);
    w->OdswiezMapy();
    QTextEdit* porady = w->Porady();
    ASSERT_NE(porady, nullptr);
    ASSERT_FALSE(porady->isHidden());
    EXPECT_GE(porady->height(), static_cast<int>(porady->document()->size().height()));
}

TEST_F(WykresKorekty, GridSelectionsOverHeadersAndSeveralRangesCountTheirDataCells)
{
    kliknijPrzycisk(MapaModel::PrzOdObrotow);
    QTableWidget* siatka = w->SiatkaKorekcji();
    ASSERT_NE(siatka, nullptr);
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 25; ++r)
            obroty(c, r) = 100;
    const auto klik = [&](int wiersz, int kolumna, Qt::KeyboardModifiers m) {
        QTest::mouseClick(siatka->viewport(), Qt::LeftButton, m,
                          siatka->visualItemRect(siatka->item(wiersz, kolumna)).center());
    };
    struct Przypadek
    {
        const char* nazwa;
        std::vector<std::tuple<int, int, Qt::KeyboardModifiers>> kliki;  // grid row, column, keys held
        std::vector<std::pair<int, int>> komorki;  // table column, row raised
        Zgloszenie zgloszenie;
    } const przypadki[] = {
        // From the corner header down to grid row 2, column 2: table rows 24 and 23 of columns 0 and 1.
        {"over the headers",
         {{0, 0, Qt::NoModifier}, {2, 2, Qt::ShiftModifier}},
         {{0, 24}, {1, 23}},
         {ZdarzenieWykresu::KomorkiKorekcjiObrotow, 23, 27}},
        // Two single cells picked with Ctrl: table (0, 24) and (4, 20); one run covers both.
        {"two ranges",
         {{1, 1, Qt::NoModifier}, {5, 5, Qt::ControlModifier}},
         {{0, 24}, {4, 20}},
         {ZdarzenieWykresu::KomorkiKorekcjiObrotow, 24, 4 * 25 + 20 - 24 + 1}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        for (const auto& [wiersz, kolumna, m] : p.kliki)
            klik(wiersz, kolumna, m);
        zgl.clear();
        QTest::keyClick(siatka, Qt::Key_Up, Qt::ControlModifier);
        for (const auto& [c, r] : p.komorki)
            EXPECT_EQ(obroty(c, r), 101) << c << ", " << r;
        ASSERT_EQ(zgl.size(), 1u);
        EXPECT_EQ(zgl[0], p.zgloszenie);
        for (const auto& [c, r] : p.komorki)
            obroty(c, r) = 100;
    }
}

TEST_F(WykresKorekty, TheGridPaintsItsCellsAsTheChartsTables)
{
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 25; ++r)
            obroty(c, r) = 100;
    obroty(2, 24) = 101;
    kliknijPrzycisk(MapaModel::PrzOdObrotow);
    QTableWidget* siatka = w->SiatkaKorekcji();
    ASSERT_NE(siatka, nullptr);
    QApplication::setActiveWindow(&okno);
    QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {}, siatka->visualItemRect(siatka->item(1, 3)).center());
    ASSERT_TRUE(siatka->hasFocus());
    QImage obraz(siatka->viewport()->size(), QImage::Format_RGB32);
    siatka->viewport()->render(&obraz);
    const QColor twarz = siatka->palette().color(QPalette::Button);
    // A fixed cell in the button face, the corner text whole.
    const QRect rog = siatka->visualItemRect(siatka->item(0, 0));
    EXPECT_EQ(obraz.pixelColor(rog.right() - 1, rog.bottom() - 1), twarz);
    EXPECT_EQ(siatka->item(0, 0)->text(), QStringLiteral("ms/rpm"));
    // The focused selection: a magenta frame around the cell's own colour.
    const QRect wybrana = siatka->visualItemRect(siatka->item(1, 3));
    EXPECT_EQ(obraz.pixelColor(wybrana.left() + 1, wybrana.top() + 1), QColor(255, 0, 255));
    EXPECT_EQ(obraz.pixelColor(wybrana.right() - 3, wybrana.bottom() - 3),
              QColor::fromRgb(GeometriaWykresu::KolorKomorkiKorekty(101)));
    // Another data cell: its value's colour (white for 100).
    const QRect inna = siatka->visualItemRect(siatka->item(5, 8));
    EXPECT_EQ(obraz.pixelColor(inna.right() - 2, inna.bottom() - 2), QColor(Qt::white));
}

TEST(WykresSymulator, TheSlowTickTellsASimulatorWhoseKeyWasThereAtStart)
{
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("Symulator.ini"));
    UstawieniaSymulatora::UstawPlik(plik);
    std::vector<std::uint8_t> bajty(ObrazSterownika::Rozmiar, 0);
    bajty[ObrazSterownika::Nastawy + 95] = 117;
    auto ramkaPaliwa = ramka(1000, 40, 50);
    ramkaPaliwa[8] = 0x02;  // the fuel-state bit
    ZegarReczny zegar;
    {
        // No key at start: the chart keeps quiet and creates nothing.
        QWidget okno;
        auto* w = new TWykres3D(&okno);
        w->UstawObraz(bajty);
        w->UstawZegar(zegar);
        w->OdbiorRamki(DekoderRamkiBiezacej(ramkaPaliwa).WykresMapy());
        zegar.Przesun(1600);
        EXPECT_FALSE(QFile::exists(plik));
    }
    {
        QSettings(plik, QSettings::IniFormat).setValue(QStringLiteral("Inne"), 1);
        QWidget okno;
        auto* w = new TWykres3D(&okno);
        w->UstawObraz(bajty);
        w->UstawZegar(zegar);
        w->OdbiorRamki(DekoderRamkiBiezacej(ramkaPaliwa).WykresMapy());
        // Not before its 1.6 s are up.
        zegar.Przesun(1599);
        EXPECT_FALSE(QSettings(plik, QSettings::IniFormat).contains(QStringLiteral("Paliwo")));
        zegar.Przesun(1);
        QSettings s(plik, QSettings::IniFormat);
        EXPECT_EQ(s.value(QStringLiteral("Paliwo")).toInt(), 1);
        EXPECT_EQ(s.value(QStringLiteral("Mnoznik")).toInt(), 117);
    }
    UstawieniaSymulatora::UstawPlik({});
}
