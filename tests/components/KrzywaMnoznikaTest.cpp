/*
 * Checks KrzywaMnoznika, which keeps a curve of 16 points in the settings. Point i has its x at 64
 * + 2i and its y at 65 + 2i, and point 15 is the end point. Recalculation sorts and mends the
 * points, then fills the first 256 entries of the 2D multiplier table from them. Each change is
 * reported into zgloszenia as an event, first address and count, so the order and ranges of
 * reports are checked as closely as the values. Other tests cover the default curve, the
 * intermediate value, the flat multiplier and its adjustment from the map statistics.
 */
#include "KrzywaMnoznika.h"
#include "AdresyNastaw.h"
#include "ObrazTestowy.h"
#include "ZdarzenieWykresu.h"

#include <gtest/gtest.h>

namespace {

using P = KrzywaMnoznika::Punkt;

// Values are truncated to a byte, which the default-curve case relies on for the oversized 327.
void punkt(ObrazTestowy& t, int i, int x, int y)
{
    t.nastawa(AdresNastawy::PierwszyPunktMnoznika + 2 * i) = static_cast<std::uint8_t>(x);
    t.nastawa(AdresNastawy::MnoznikPunktu0 + 2 * i) = static_cast<std::uint8_t>(y);
}

void expectPunkt(const KrzywaMnoznika& k, int i, int x, int y)
{
    EXPECT_EQ(k.PunktKrzywej(i).x, x) << "point " << i;
    EXPECT_EQ(k.PunktKrzywej(i).y, y) << "point " << i;
}

}  // namespace

TEST(KrzywaMnoznika, TableFollowsTheTruncatedDoubleSlope)
{
    ObrazTestowy t;
    KrzywaMnoznika k(t.obraz);
    punkt(t, 0, 0, 120);
    punkt(t, 5, 100, 110);
    punkt(t, 15, 200, 100);
    // The points run (0, 120), (100, 110) and (200, 100). Entries past the end point continue the
    // last segment's fall, so 255 gives 94. The settings report comes before the table report.
    k.PrzeliczMnoznik(AdresNastawy::PierwszyPunktMnoznika, 32, false);
    struct Case
    {
        int entry, value;
    } const cases[] = {{0, 120}, {10, 118}, {99, 110}, {100, 110}, {110, 108}, {199, 100}, {200, 99}, {255, 94}};
    for (const auto& c : cases)
        EXPECT_EQ(t.mnoznik2D(c.entry), c.value) << "entry " << c.entry;
    EXPECT_EQ(t.zgloszenia,
              (std::vector<Zgloszenie>{{ZdarzenieWykresu::Nastawy, AdresNastawy::PierwszyPunktMnoznika, 32},
                                       {ZdarzenieWykresu::TablicaMnoznika, 0, 256}}));
    // only the first 256 bytes of the 2D table belong to the curve
    EXPECT_EQ(t.bajty[ObrazSterownika::Mnoznik2D + 256], 0);
}

TEST(KrzywaMnoznika, EntriesBeyondTheLastInnerPointKeepTheirValues)
{
    ObrazTestowy t;
    KrzywaMnoznika k(t.obraz);
    t.bajty[ObrazSterownika::Mnoznik2D + 150] = 77;
    punkt(t, 0, 0, 100);
    punkt(t, 3, 100, 100);
    // With a y of 0 the end point draws no segment, so entries past point 3's x of 100 keep what
    // they held; entry 150 stays 77.
    punkt(t, 15, 200, 0);  // an empty end point draws no segment
    k.PrzeliczMnoznik(70, 2, false);
    EXPECT_EQ(t.mnoznik2D(100), 100);
    EXPECT_EQ(t.mnoznik2D(150), 77);
    EXPECT_EQ(
        t.zgloszenia,
        (std::vector<Zgloszenie>{{ZdarzenieWykresu::Nastawy, 70, 2}, {ZdarzenieWykresu::TablicaMnoznika, 0, 256}}));
}

TEST(KrzywaMnoznika, NormalisationReportsTheWholeCurve)
{
    struct Case
    {
        const char* name;
        std::vector<std::array<int, 3>> points;  // index, x, y
        int first, count;
        bool changed;
        Zgloszenie settings;
    } const cases[] = {
        {"end point at 230 moves to 255", {{0, 0, 100}, {15, 230, 100}}, 94, 1, false, {0, 64, 32}},
        {"end point below 200 moves to 200", {{0, 0, 100}, {15, 150, 100}}, 94, 1, false, {0, 64, 32}},
        {"point 0 moved back to 0", {{0, 5, 100}, {15, 200, 100}}, 64, 1, false, {0, 64, 32}},
        {"nothing to mend", {{0, 0, 100}, {3, 50, 90}, {15, 200, 100}}, 71, 1, false, {0, 71, 1}},
        {"caller's change", {{0, 0, 100}, {3, 50, 90}, {15, 200, 100}}, 70, 2, true, {0, 64, 32}},
        {"caller's change below the curve is reported as given",
         {{0, 0, 100}, {15, 200, 100}},
         24,
         1,
         true,
         {0, 24, 1}},
        {"point past the end emptied", {{0, 0, 100}, {4, 210, 90}, {15, 200, 100}}, 72, 2, false, {0, 64, 32}},
        {"x without y cleared", {{0, 0, 100}, {4, 80, 0}, {15, 200, 100}}, 72, 2, false, {0, 64, 32}},
    };
    for (const auto& c : cases) {
        ObrazTestowy t;
        KrzywaMnoznika k(t.obraz);
        for (const auto& p : c.points)
            punkt(t, p[0], p[1], p[2]);
        k.PrzeliczMnoznik(c.first, c.count, c.changed);
        ASSERT_EQ(t.zgloszenia.size(), 2u) << c.name;
        EXPECT_EQ(t.zgloszenia[0], c.settings) << c.name;
        EXPECT_EQ(t.zgloszenia[1], (Zgloszenie{ZdarzenieWykresu::TablicaMnoznika, 0, 256})) << c.name;
    }
}

TEST(KrzywaMnoznika, SortingSwapsPointsAndTheSelectionFollows)
{
    // Two neighbouring free points out of order, the first pair and the last pair; the second
    // of them is selected.
    for (const int i : {1, 13}) {
        SCOPED_TRACE(i);
        ObrazTestowy t;
        KrzywaMnoznika k(t.obraz);
        punkt(t, 0, 0, 100);
        punkt(t, i, 150, 90);
        punkt(t, i + 1, i == 1 ? 80 : 120, 110);
        punkt(t, 15, 200, 100);
        k.UstawWybrany(i + 1);
        k.PrzeliczMnoznik(64 + 2 * (i + 1), 1, false);
        expectPunkt(k, i, i == 1 ? 80 : 120, 110);
        expectPunkt(k, i + 1, 150, 90);
        EXPECT_EQ(k.Wybrany(), i);
        EXPECT_EQ(t.zgloszenia.front(), (Zgloszenie{0, 64, 32}));
    }
}

TEST(KrzywaMnoznika, EndPointFollowsTheRangeBeforeDrawing)
{
    {
        ObrazTestowy t;
        KrzywaMnoznika k(t.obraz);
        punkt(t, 0, 0, 100);
        punkt(t, 15, 200, 100);
        // With the narrow range nothing changes and false comes back. The wide range moves the end
        // point from 200 to 255.
        EXPECT_FALSE(k.DopasujZakres(false));
        EXPECT_TRUE(k.DopasujZakres(true));
        expectPunkt(k, 15, 255, 100);
        EXPECT_EQ(t.zgloszenia.front(), (Zgloszenie{0, 64, 32}));
    }
    {
        // the wide range switched off: points at 20 ms and beyond go
        ObrazTestowy t;
        KrzywaMnoznika k(t.obraz);
        punkt(t, 0, 0, 100);
        punkt(t, 3, 150, 100);
        punkt(t, 4, 200, 100);
        punkt(t, 5, 230, 100);
        punkt(t, 15, 255, 100);
        EXPECT_TRUE(k.DopasujZakres(false));
        expectPunkt(k, 3, 150, 100);
        expectPunkt(k, 4, 0, 0);
        expectPunkt(k, 5, 0, 0);
        expectPunkt(k, 15, 200, 100);
        EXPECT_EQ(t.zgloszenia.front(), (Zgloszenie{0, 64, 32}));
    }
    {
        ObrazTestowy t;
        KrzywaMnoznika k(t.obraz);
        // A map option of 1 takes the end point to 255 even with the narrow range asked for, but
        // only with algorithm 0.
        t.nastawa(AdresNastawy::OpcjeMapy) = 1;
        punkt(t, 15, 200, 100);
        t.nastawa(AdresNastawy::Algorytm) = 1;  // the flat multiplier keeps its own end point
        EXPECT_FALSE(k.DopasujZakres(false));
        t.nastawa(AdresNastawy::Algorytm) = 0;
        EXPECT_TRUE(k.DopasujZakres(false));
        expectPunkt(k, 15, 255, 100);
    }
}

TEST(KrzywaMnoznika, DefaultCurve)
{
    struct Case
    {
        const char* name;
        int y0, u;
        bool wide;
        std::vector<std::array<int, 3>> points;  // index, x, y
        int range;
    } const cases[] = {
        {"lean", 90, 4000, false, {{1, 20, 90}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {15, 200, 90}}, 200},
        {"rich", 130, 4000, false, {{1, 20, 130}, {2, 26, 128}, {3, 60, 115}, {4, 120, 100}, {15, 200, 100}}, 200},
        {"wide", 90, 4000, true, {{1, 20, 90}, {15, 255, 90}}, 255},
        // 0.005 x 65535 is 327: no byte holds it, the point beyond the end is emptied
        {"settings 52/53 too large", 130, 65535, false, {{1, 0, 0}, {2, 0, 0}, {3, 60, 115}, {15, 200, 100}}, 200},
    };
    for (const auto& c : cases) {
        ObrazTestowy t;
        KrzywaMnoznika k(t.obraz);
        t.nastawa(AdresNastawy::MnoznikPunktu0) = static_cast<std::uint8_t>(c.y0);
        t.nastawa(52) = static_cast<std::uint8_t>(c.u & 0xFF);
        t.nastawa(53) = static_cast<std::uint8_t>(c.u >> 8);
        for (int s = 66; s <= 93; ++s)
            t.nastawa(s) = 7;  // leftovers of an older curve
        k.UstawDomyslnyMnoznik(c.wide);
        EXPECT_EQ(k.ZakresX(), c.range) << c.name;
        for (const auto& p : c.points)
            expectPunkt(k, p[0], p[1], p[2]);
        expectPunkt(k, 0, 0, c.y0);
        EXPECT_EQ(t.nastawa(80), 0) << c.name;
        EXPECT_EQ(t.zgloszenia.front(), (Zgloszenie{0, 64, 32})) << c.name;
    }
}

TEST(KrzywaMnoznika, DefaultCurveWithTheFlatAlgorithmOnlySetsTheRange)
{
    ObrazTestowy t;
    KrzywaMnoznika k(t.obraz);
    t.nastawa(AdresNastawy::Algorytm) = 1;
    t.nastawa(AdresNastawy::OpcjeMapy) = 1;
    t.nastawa(AdresNastawy::PierwszyPunktMnoznika + 2) = 7;
    k.UstawDomyslnyMnoznik(false);
    // With the flat algorithm and map option 1 only the range changes to 255. Nothing is written
    // or reported.
    EXPECT_EQ(k.ZakresX(), 255);
    EXPECT_EQ(t.nastawa(AdresNastawy::PierwszyPunktMnoznika + 2), 7);
    EXPECT_TRUE(t.zgloszenia.empty());
}

TEST(KrzywaMnoznika, IntermediateValue)
{
    struct Case
    {
        int s54, s65, u, s28;
        std::optional<int> expected;
    } const cases[] = {
        {0, 100, 800, 0, 100},  // r = 0: u / 8
        {100, 100, 800, 50, 50},  // r = 1: setting 28
        {50, 100, 800, 60, 80},  // half of each
        {0, 100, 4000, 0, 255},  // 500 capped
        {200, 100, 800, 0, 0},  // negative
        {30, 0, 800, 0, std::nullopt},  // no curve yet: no quotient
    };
    for (const auto& c : cases) {
        ObrazTestowy t;
        KrzywaMnoznika k(t.obraz);
        t.nastawa(AdresNastawy::ProporcjaMnoznika) = static_cast<std::uint8_t>(c.s54);
        t.nastawa(AdresNastawy::MnoznikPunktu0) = static_cast<std::uint8_t>(c.s65);
        t.nastawa(52) = static_cast<std::uint8_t>(c.u & 0xFF);
        t.nastawa(53) = static_cast<std::uint8_t>(c.u >> 8);
        t.nastawa(AdresNastawy::OdniesienieMnoznika) = static_cast<std::uint8_t>(c.s28);
        EXPECT_EQ(k.ObliczWartoscPosrednia(), c.expected) << c.s54 << "/" << c.s65;
    }
}

TEST(KrzywaMnoznika, FlatMultiplier)
{
    ObrazTestowy t;
    KrzywaMnoznika k(t.obraz);
    punkt(t, 0, 0, 100);
    punkt(t, 3, 60, 110);
    punkt(t, 15, 200, 100);
    t.nastawa(52) = 0x20;
    t.nastawa(53) = 0x03;  // u = 800
    EXPECT_FALSE(k.UstawMnoznik(120, false));  // standard algorithm: nothing
    expectPunkt(k, 3, 60, 110);

    // With the flat algorithm, the intermediate value is stored first from the old y0 and s54 of
    // 0: 800 / 8 = 100. Then y0 and the end y become 120, the end point moves to 255, and the
    // inner points are emptied. Both adaptation settings go back to 128, and event 14 reports the
    // new value.
    t.nastawa(AdresNastawy::Algorytm) = 1;
    t.nastawa(AdresNastawy::AdaptacjaObrotowBiegu) = 140;
    EXPECT_TRUE(k.UstawMnoznik(120, true));
    EXPECT_EQ(t.nastawa(AdresNastawy::MnoznikPosredni), 100);  // computed with the old y0 of 100
    expectPunkt(k, 0, 0, 120);
    expectPunkt(k, 3, 0, 0);
    expectPunkt(k, 15, 255, 120);
    EXPECT_EQ(t.nastawa(AdresNastawy::AdaptacjaObrotowBiegu), 128);
    EXPECT_EQ(t.nastawa(AdresNastawy::AdaptacjaSkladuMieszanki), 128);
    EXPECT_EQ(t.zgloszenia, (std::vector<Zgloszenie>{{14, 120, 0}}));
}

TEST(KrzywaMnoznika, AdjustmentFromTheMapStatistics)
{
    struct Case
    {
        const char* name;
        int f;
        int s1, n1, s2, n2;
        int s55;
        int expectedFlat;  // -1: not set
        int expected55;
    } const cases[] = {
        {"region 2 mean 20", 100, 0, 0, 80, 4, 120, 90, 120},
        {"region 2 mean 21", 100, 0, 0, 84, 4, 120, 89, 120},
        {"region 2 mean -150", 100, 0, 0, -600, 4, 120, 175, 120},
        {"f 120, mean 7.5", 120, 0, 0, 30, 4, 120, 116, 120},
        {"clamped to 250", 200, 0, 0, -800, 4, 120, 250, 120},
        {"clamped to 50", 100, 0, 0, 800, 4, 120, 50, 120},
        {"region 1 mean 4.5 leans", 100, 9, 2, 0, 0, 120, -1, 119},
        {"region 1 mean 3 keeps", 100, 6, 2, 0, 0, 120, -1, 120},
        {"region 1 mean -4 enriches", 100, -8, 2, 0, 0, 120, -1, 121},
        {"at the lower limit", 100, 9, 2, 0, 0, 70, -1, 70},
        {"at the upper limit", 100, -9, 2, 0, 0, 190, -1, 190},
        {"three pairs in region 2 are too few", 100, 0, 0, 60, 3, 120, -1, 120},
    };
    for (const auto& c : cases) {
        ObrazTestowy t;
        KrzywaMnoznika k(t.obraz);
        t.nastawa(AdresNastawy::Algorytm) = 1;
        t.nastawa(AdresNastawy::MnoznikPunktu0) = static_cast<std::uint8_t>(c.f);
        t.nastawa(AdresNastawy::MnoznikPlaski) = static_cast<std::uint8_t>(c.f);
        t.nastawa(AdresNastawy::KorektaMieszanki) = static_cast<std::uint8_t>(c.s55);
        EXPECT_TRUE(k.DopasujMnoznik({c.n1, c.s1, c.n2, c.s2, 1}, false)) << c.name;
        EXPECT_EQ(t.nastawa(AdresNastawy::KorektaMieszanki), c.expected55) << c.name;
        std::vector<Zgloszenie> expected;
        if (c.expectedFlat >= 0) {
            expected.push_back({14, c.expectedFlat, 0});
            EXPECT_EQ(t.nastawa(AdresNastawy::MnoznikPlaski), c.expectedFlat) << c.name;
        }
        expected.push_back({15, 0, 0});
        EXPECT_EQ(t.zgloszenia, expected) << c.name;
    }
}

TEST(KrzywaMnoznika, AdjustmentNeedsAHintAndTheFlatAlgorithm)
{
    ObrazTestowy t;
    KrzywaMnoznika k(t.obraz);
    t.nastawa(AdresNastawy::MnoznikPlaski) = 100;
    t.nastawa(AdresNastawy::KorektaMieszanki) = 120;
    // Algorithm 0 refuses the adjustment, and so does a hint of 0; neither changes or reports
    // anything.
    EXPECT_FALSE(k.DopasujMnoznik({2, 9, 4, 80, 1}, false));
    t.nastawa(AdresNastawy::Algorytm) = 1;
    EXPECT_FALSE(k.DopasujMnoznik({2, 9, 4, 80, 0}, false));
    EXPECT_EQ(t.nastawa(AdresNastawy::KorektaMieszanki), 120);
    EXPECT_TRUE(t.zgloszenia.empty());
}

TEST(KrzywaMnoznika, RaisingYValues)
{
    ObrazTestowy t;
    KrzywaMnoznika k(t.obraz);
    punkt(t, 0, 0, 255);
    punkt(t, 2, 50, 100);
    punkt(t, 15, 200, 1);
    k.UstawWybrany(2);
    // With a point selected only its y moves, and only y of point 2 is reported: address 65 + 2 x
    // 2 = 69, one byte.
    k.ZmienY(1, false);
    expectPunkt(k, 2, 50, 101);
    expectPunkt(k, 0, 0, 255);
    EXPECT_EQ(t.zgloszenia.front(), (Zgloszenie{0, 69, 1}));

    t.zgloszenia.clear();
    // With no selection every non-empty y moves, held to 1..255, and the whole curve is reported.
    k.UstawWybrany(-1);
    k.ZmienY(1, false);
    expectPunkt(k, 0, 0, 255);  // held at 255
    expectPunkt(k, 1, 0, 0);  // empty points stay empty
    expectPunkt(k, 2, 50, 102);
    k.ZmienY(-1, false);
    k.ZmienY(-1, false);
    expectPunkt(k, 15, 200, 1);  // held at 1
    EXPECT_EQ(t.zgloszenia.front(), (Zgloszenie{0, 64, 32}));
}
