/*
 * Tests KrzyweKorekcji against an ObrazTestowy image. The areas covered are choosing one of three
 * curves, building the correction table from its points, resetting a curve, keeping points in x
 * order, raising and lowering y, and deciding whether a curve is in use. Each case makes a fresh
 * image and an editor on its `obraz`. The helper writes points straight into the image's settings,
 * and each case then calls one editor method. The checks read back the correction table bytes, the
 * point values the editor returns and the reports the image recorded.
 */
#include "KrzyweKorekcji.h"
#include "ObrazTestowy.h"

#include <array>
#include <gtest/gtest.h>

namespace {

// Writes point i of the curve whose settings start at baza as two bytes: x at baza + 2i and y at
// the byte after it. On base 144, point 7 therefore lands at settings 158 and 159. Both values are
// cast to uint8_t, so anything outside 0..255 wraps.
void punkt(ObrazTestowy& t, int baza, int i, int x, int y)
{
    t.nastawa(baza + 2 * i) = static_cast<std::uint8_t>(x);
    t.nastawa(baza + 2 * i + 1) = static_cast<std::uint8_t>(y);
}

}  // namespace

TEST(KrzyweKorekcji, SelectingACurveNotifiesItsCode)
{
    struct Case
    {
        int type, base, code;
    } const cases[] = {{0, 128, 144}, {1, 144, 145}, {2, 160, 146}};
    for (const auto& c : cases) {
        ObrazTestowy t;
        KrzyweKorekcji k(t.obraz);
        // The selection is set before the curve is chosen so the case can show that choosing a
        // curve resets it to -1.
        k.UstawWybrany(3);
        k.WybierzKrzywa(c.type);
        EXPECT_EQ(k.Baza(), c.base);
        EXPECT_EQ(k.Wybrany(), -1);
        EXPECT_EQ(t.zgloszenia, (std::vector<Zgloszenie>{{12, c.code, 0}}));
    }
    ObrazTestowy t;
    KrzyweKorekcji k(t.obraz);
    // Type 3 is past the three known types: the base keeps its initial 0 and nothing is reported.
    k.WybierzKrzywa(3);
    EXPECT_EQ(k.Baza(), 0);
    EXPECT_TRUE(t.zgloszenia.empty());
}

TEST(KrzyweKorekcji, TablesOfExampleCurves)
{
    struct Entry
    {
        // Every table entry from first to last inclusive must hold value.
        int first, last, value;
    };
    struct Case
    {
        const char* name;
        int type;
        // Each point is {index, x, y}. Indices not listed keep the zero bytes of a fresh image.
        std::vector<std::array<int, 3>> points;
        std::vector<Entry> entries;
    } const cases[] = {
        {"reducer temperature",
         1,
         {{0, 98, 128}, {3, 150, 160}, {7, 228, 128}},
         {{0, 99, 128},
          {124, 124, 144},
          {149, 149, 159},
          {150, 150, 160},
          {151, 151, 159},
          {200, 200, 139},
          {227, 255, 128}}},
        {"gas pressure: the last entry comes from the slope",
         0,
         {{0, 0, 128}, {2, 100, 96}, {7, 255, 128}},
         {{50, 50, 111}, {100, 100, 96}, {200, 200, 116}, {255, 255, 127}}},
    };
    // Reducer temperature worked example: entry 124 lies halfway between x 98 and x 150, and 144
    // lies halfway between y 128 and y 160. Entries up to 99 and from 227 onwards stay at 128. Gas
    // pressure: the case name says entry 255 comes from the slope, which gives 127 rather than the
    // last point's 128.
    for (const auto& c : cases) {
        ObrazTestowy t;
        KrzyweKorekcji k(t.obraz);
        k.WybierzKrzywa(c.type);
        for (const auto& p : c.points)
            punkt(t, k.Baza(), p[0], p[1], p[2]);
        // Rebuilds from point 0 over 8 points. The third argument equals the selected type's code
        // (144 + type), so, as the rebuild test shows, the table is rebuilt in the reported way.
        k.PrzeliczKorekte(0, 8, 144 + c.type);
        for (const auto& e : c.entries)
            for (int m = e.first; m <= e.last; ++m)
                EXPECT_EQ(t.korekcja(m), e.value) << c.name << " entry " << m;
    }
}

TEST(KrzyweKorekcji, ResetGivesANeutralTableAndReportsTheWholeCurve)
{
    struct Case
    {
        int base, code, x0, x7;
    } const cases[] = {{144, 145, 98, 228}, {160, 146, 98, 228}, {128, 144, 0, 255}};
    for (const auto& c : cases) {
        ObrazTestowy t;
        KrzyweKorekcji k(t.obraz);
        // The 16 setting bytes of the curve and all 256 table entries are filled with marker
        // values, so the checks can see that reset rewrites each of them.
        for (int s = c.base; s < c.base + 16; ++s)
            t.nastawa(s) = 77;
        for (int m = 0; m < 256; ++m)
            t.bajty[ObrazSterownika::Korekcje + static_cast<std::size_t>(m)] = 5;
        k.Zeruj(c.base, c.code);
        // After reset every table entry is 128. The end points get x 98 and 228 on bases 144 and
        // 160, and x 0 and 255 on base 128. The six inner points get y 0, which the message calls
        // not in use.
        for (int m = 0; m < 256; ++m)
            ASSERT_EQ(t.korekcja(m), 128) << "entry " << m;
        EXPECT_EQ(k.PunktKrzywej(0).x, c.x0);
        EXPECT_EQ(k.PunktKrzywej(7).x, c.x7);
        for (int i = 1; i < KrzyweKorekcji::LiczbaPunktow - 1; ++i)
            EXPECT_EQ(k.PunktKrzywej(i).y, 0) << "point " << i << " left in use";
        // Reset reports the whole 16-byte block from base, then the curve's code.
        EXPECT_EQ(t.zgloszenia, (std::vector<Zgloszenie>{{0, c.base, 16}, {13, c.code, 0}}));
        EXPECT_EQ(t.nastawa(c.base + 16), 0);  // the next block is left alone
    }
}

TEST(KrzyweKorekcji, APointAddedOutOfOrderIsSortedAndTheSelectionFollows)
{
    // A point added by a right click in the first free slot, and the last two free points out of order.
    struct Przypadek
    {
        std::vector<std::array<int, 3>> punkty;  // point, x, y besides the ends at 98 and 228
        int wybrany, pierwszy;
        std::vector<std::array<int, 3>> oczekiwane;
        int oczekiwanyWybrany;
    };
    // First case: point 3 has x 150 and point 1 has x 200, so after sorting point 1 is (150,140)
    // and point 3 is (200,120). The selection on point 1 moves to 3 with its point. Second case:
    // points 5 and 6 swap, and the selection moves from 6 to 5.
    const Przypadek przypadki[] = {
        {{{3, 150, 140}, {1, 200, 120}}, 1, 1, {{1, 150, 140}, {3, 200, 120}}, 3},
        {{{5, 200, 130}, {6, 150, 140}}, 6, 6, {{5, 150, 140}, {6, 200, 130}}, 5},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.wybrany);
        ObrazTestowy t;
        KrzyweKorekcji k(t.obraz);
        k.WybierzKrzywa(1);
        // Drops the report from choosing the curve, so only the rebuild's reports are compared.
        t.zgloszenia.clear();
        // The end points are written as well: in a fresh image they would be zero.
        punkt(t, 144, 0, 98, 128);
        punkt(t, 144, 7, 228, 128);
        for (const auto& [i, x, y] : c.punkty)
            punkt(t, 144, i, x, y);
        k.UstawWybrany(c.wybrany);
        k.PrzeliczKorekte(c.pierwszy, 1, 145);
        for (const auto& [i, x, y] : c.oczekiwane) {
            EXPECT_EQ(k.PunktKrzywej(i).x, x) << "point " << i;
            EXPECT_EQ(k.PunktKrzywej(i).y, y) << "point " << i;
        }
        EXPECT_EQ(k.Wybrany(), c.oczekiwanyWybrany);
        // Although only point 1 is rebuilt, the reordering is reported as the whole 16-byte block
        // from base 144 followed by the code.
        EXPECT_EQ(t.zgloszenia, (std::vector<Zgloszenie>{{0, 144, 16}, {13, 145, 0}}));
    }
}

TEST(KrzyweKorekcji, RebuildWithoutACurveOrACheckedButton)
{
    ObrazTestowy t;
    KrzyweKorekcji k(t.obraz);
    // With no curve chosen the base is still 0, and the rebuild reports nothing.
    k.PrzeliczKorekte(0, 8, 145);  // no curve selected
    EXPECT_TRUE(t.zgloszenia.empty());
    k.WybierzKrzywa(2);
    t.zgloszenia.clear();
    punkt(t, 160, 0, 98, 128);
    punkt(t, 160, 7, 228, 128);
    k.PrzeliczKorekte(2, 1, 0);  // no curve button checked: the table is not reported
    // Only point 2 is reported: 2 bytes from 160 + 2·2 = 164. Code 0 adds no second report.
    EXPECT_EQ(t.zgloszenia, (std::vector<Zgloszenie>{{0, 164, 2}}));
}

TEST(KrzyweKorekcji, RaisingAndLoweringY)
{
    struct Case
    {
        const char* name;
        int selected;
        int step;
        int y0, y3;
        int expected0, expected3;
        std::vector<Zgloszenie> reports;
    } const cases[] = {
        {"selected point at the top stays", 3, 1, 128, 192, 128, 192, {{0, 150, 2}, {13, 145, 0}}},
        {"selected point lowered", 3, -1, 128, 150, 128, 149, {{0, 150, 2}, {13, 145, 0}}},
        {"all points, held at 64", -1, -1, 64, 100, 64, 99, {{0, 144, 16}, {13, 145, 0}}},
        {"selected empty point", 4, 1, 128, 150, 128, 150, {}},
    };
    for (const auto& c : cases) {
        ObrazTestowy t;
        KrzyweKorekcji k(t.obraz);
        k.WybierzKrzywa(1);
        t.zgloszenia.clear();
        punkt(t, 144, 0, 98, c.y0);
        punkt(t, 144, 3, 150, c.y3);
        punkt(t, 144, 7, 228, 128);
        k.UstawWybrany(c.selected);
        k.ZmienY(c.step, 145);
        EXPECT_EQ(k.PunktKrzywej(0).y, c.expected0) << c.name;
        EXPECT_EQ(k.PunktKrzywej(3).y, c.expected3) << c.name;
        // Point 4 was never written, so its y of 0 must survive every step.
        EXPECT_EQ(k.PunktKrzywej(4).y, 0) << c.name;
        EXPECT_EQ(t.zgloszenia, c.reports) << c.name;
    }
}

TEST(KrzyweKorekcji, CurvesInUse)
{
    struct Case
    {
        const char* name;
        int base;
        int switchSetting, switchValue;
        int ySetting, y;
        bool inUse;
    } const cases[] = {
        {"pressure curve with a correction", 128, 129, 128, 133, 140, true},
        {"pressure curve switched off by its first y", 128, 129, 0, 133, 140, false},
        {"temperature curve neutral", 144, 144, 98, 147, 128, false},
        {"temperature curve with a correction", 144, 144, 98, 147, 100, true},
        {"gas temperature curve switched off by its first x", 160, 160, 0, 163, 100, false},
    };
    for (const auto& c : cases) {
        ObrazTestowy t;
        KrzyweKorekcji k(t.obraz);
        t.nastawa(c.switchSetting) = static_cast<std::uint8_t>(c.switchValue);
        t.nastawa(c.ySetting) = static_cast<std::uint8_t>(c.y);
        EXPECT_EQ(k.WUzyciu(c.base), c.inUse) << c.name;
    }
}
