/*
 * Checks FiltrMapy, which builds the chart's copies of the two maps from an image. It leaves
 * implausible cells out of the copies, smooths them and fills their holes, and counts a histogram
 * per decade. It also returns a mixture hint, advice flags and whether the static layer must be
 * repainted. Each case builds a fresh ObrazTestowy and FiltrMapy, writes cells through mapaA/mapaB
 * or settings through nastawa, calls Przygotuj once and reads the copies and the result. Many
 * cases also check that the image's own bytes come back unchanged.
 */
#include "FiltrMapy.h"
#include "AdresyNastaw.h"
#include "ObrazTestowy.h"

#include <gtest/gtest.h>

namespace {

// A temperature of -128 is the "no temperature yet" case of the advice test, so tests that pass no
// temperature get no cold-reducer notice. The default button state is an empty StanPrzyciskow.
FiltrMapy::Wynik przygotuj(ObrazTestowy& t, FiltrMapy& f, int temperatura = -128, FiltrMapy::StanPrzyciskow p = {})
{
    return f.Przygotuj(t.obraz, temperatura, p);
}

}  // namespace

// Implausible cells are left out of what the chart shows, never out of the image: the image is
// the controller's or a file's, and what is saved or sent from it must be what it brought.
TEST(FiltrMapy, OutlyingEdgeCellsAreLeftOutOnlyWhenTheRowHasEnoughData)
{
    // With three middle cells of 100 the row mean is 100, so the limits are 70 and 130. 69 and 131
    // fall outside and are cleared in the copy, while 70 and 130 stay. With only two middle cells
    // no mean is taken, so even 20 and 200 stay.
    struct Case
    {
        const char* name;
        int cellsInRow;  // non-zero cells among columns 2..9, each 100
        int col0, col1;
        int after0, after1;
    } const cases[] = {
        {"two cells give no mean", 2, 20, 200, 20, 200},
        {"three cells: below 70 % and above 130 % cleared", 3, 69, 131, 0, 0},
        {"three cells: 70 and 130 kept", 3, 70, 130, 70, 130},
    };
    for (const auto& c : cases) {
        ObrazTestowy t;
        FiltrMapy f;
        const int r = 10;
        // With three cells these land in columns 3, 5 and 7, so no two of them are neighbours.
        for (int k = 0; k < c.cellsInRow; ++k)
            t.mapaA(3 + 2 * k, r) = 100;  // not neighbours of each other or of the edge cells: nothing smooths them
        t.mapaA(0, r) = static_cast<std::uint8_t>(c.col0);
        t.mapaA(1, r) = static_cast<std::uint8_t>(c.col1);
        przygotuj(t, f);
        EXPECT_EQ(f.KopiaA(0, r), c.after0) << c.name;
        EXPECT_EQ(f.KopiaA(1, r), c.after1) << c.name;
        EXPECT_EQ(t.mapaA(0, r), c.col0) << c.name << ": the image keeps the cell";
        EXPECT_EQ(t.mapaA(1, r), c.col1) << c.name << ": the image keeps the cell";
    }
}

// In row 0 the cut falls between 50 and 51: 51 and 60 are cleared and 50 stays. A large value in
// row 1 shows the rule reaches no further.
TEST(FiltrMapy, LowestLoadRowAbove5msIsLeftOutOfBothMaps)
{
    ObrazTestowy t;
    FiltrMapy f;
    t.mapaA(5, 0) = 51;
    t.mapaB(6, 0) = 60;
    t.mapaA(7, 0) = 50;
    t.mapaB(7, 1) = 90;  // only row 0 is checked
    // The whole byte vector is copied, so the last check covers every map and setting, not only
    // the touched cells.
    const auto przed = t.bajty;
    przygotuj(t, f);
    EXPECT_EQ(f.KopiaA(5, 0), 0);
    EXPECT_EQ(f.KopiaB(6, 0), 0);
    EXPECT_EQ(f.KopiaA(7, 0), 50);
    EXPECT_EQ(f.KopiaB(7, 1), 90);
    EXPECT_EQ(t.bajty, przed) << "the image is the controller's or a file's: the chart changes none of it";
}

// The smoothed cell is 40 in row 1, between `below` in row 0 and 80 in row 2. With 50 below, the
// vertical pair averages (50 + 80) / 2 = 65. With 60 below, row 0's cell is left out as
// implausible, no pair is left, and 40 stays.
TEST(FiltrMapy, SmoothingReadsTheMapsWithoutTheirImplausibleCells)
{
    struct Case
    {
        const char* name;
        int below;  // row 0 under the smoothed cell of row 1
        int expected;  // the smoothed cell in the copy
    } const cases[] = {
        {"a plausible neighbour takes part", 50, 65},  // (50 + 80) / 2
        {"an implausible one does not", 60, 40},  // no vertical pair left: the cell stays
    };
    for (const auto& c : cases) {
        ObrazTestowy t;
        FiltrMapy f;
        const int col = 12;
        t.mapaA(col, 0) = static_cast<std::uint8_t>(c.below);
        t.mapaA(col, 1) = 40;
        t.mapaA(col, 2) = 80;
        przygotuj(t, f);
        EXPECT_EQ(f.KopiaA(col, 1), c.expected) << c.name;
        EXPECT_EQ(t.mapaA(col, 0), c.below) << c.name << ": the image keeps the cell";
    }
}

// One centre cell in map B gets four neighbours. A pair of neighbours takes part only when both
// are non-zero. A non-empty centre changes only when it is more than a small distance from the
// pair's mean: 40 beside 42 and 44 (mean 43) stays, while 40 beside 60 and 62 becomes 61. With
// both pairs present, the two means are averaged: (61 + 81) / 2 = 71. A hole takes (32 + 42) / 2 =
// 37 from two pairs, or 32 from the one horizontal pair.
TEST(FiltrMapy, SmoothingAndHoleFillingChangeOnlyTheCopy)
{
    struct Case
    {
        const char* name;
        int centre, left, right, above, below;
        int expected;
    } const cases[] = {
        {"isolated cell kept", 40, 0, 0, 0, 0, 40},
        {"far from horizontal neighbours", 40, 60, 62, 0, 0, 61},
        {"within 0.5 ms of neighbours", 40, 42, 44, 0, 0, 40},
        {"one neighbour only", 40, 60, 0, 0, 0, 40},
        {"both directions averaged", 40, 60, 62, 80, 82, 71},
        {"hole filled from both directions", 0, 30, 34, 40, 44, 37},
        {"hole filled from one direction", 0, 30, 34, 0, 44, 32},
        {"hole without a pair stays empty", 0, 30, 0, 40, 0, 0},
    };
    for (const auto& c : cases) {
        ObrazTestowy t;
        FiltrMapy f;
        const int col = 12, row = 10;
        t.mapaB(col, row) = static_cast<std::uint8_t>(c.centre);
        t.mapaB(col - 1, row) = static_cast<std::uint8_t>(c.left);
        t.mapaB(col + 1, row) = static_cast<std::uint8_t>(c.right);
        t.mapaB(col, row + 1) = static_cast<std::uint8_t>(c.above);
        t.mapaB(col, row - 1) = static_cast<std::uint8_t>(c.below);
        przygotuj(t, f);
        EXPECT_EQ(f.KopiaB(col, row), c.expected) << c.name;
        EXPECT_EQ(t.mapaB(col, row), c.centre) << c.name;
    }
}

// Wide is set by petrol above 200 (201 sets it, 200 does not), or by gas above 200 in a cell with
// no petrol. Gas of 230 beside petrol of 150 does not set it.
TEST(FiltrMapy, HistogramCountsGasInTheDecadeOfPetrolAndSetsTheWideRange)
{
    struct Case
    {
        const char* name;
        int a, b;
        bool wide;
    } const cases[] = {
        {"petrol above 20 ms", 201, 0, true},
        {"gas above 20 ms without petrol", 0, 230, true},
        {"gas above 20 ms beside petrol", 150, 230, false},
        {"20 ms exactly", 200, 200, false},
    };
    for (const auto& c : cases) {
        ObrazTestowy t;
        FiltrMapy f;
        t.mapaA(15, 20) = static_cast<std::uint8_t>(c.a);
        t.mapaB(15, 20) = static_cast<std::uint8_t>(c.b);
        const auto w = przygotuj(t, f);
        EXPECT_EQ(f.Szeroki(), c.wide) << c.name;
        EXPECT_EQ(w.odswiez, c.wide) << c.name;  // nothing else differs from the start
    }

    // Gas beside petrol is counted in petrol's decade: 230 beside 150 goes to decade 15, and
    // decade 23 stays empty. Gas of 47 with no petrol goes to its own decade 4, which becomes the
    // lowest decade; 15 is the highest.
    ObrazTestowy t;
    FiltrMapy f;
    t.mapaA(15, 20) = 150;
    t.mapaB(15, 20) = 230;
    t.mapaB(18, 20) = 47;
    przygotuj(t, f);
    EXPECT_EQ(f.LiczbaA(15), 1);
    EXPECT_EQ(f.SumaA(15), 150);
    EXPECT_EQ(f.LiczbaB(15), 1);
    EXPECT_EQ(f.SumaB(15), 230);
    EXPECT_EQ(f.LiczbaB(4), 1);
    EXPECT_EQ(f.SumaB(23), 0);
    EXPECT_EQ(f.NajnizszaDekada(), 4);
    EXPECT_EQ(f.NajwyzszaDekada(), 15);
}

// Each cell pairs a petrol value a with a gas value b, and the hint follows the mean of a - b per
// region. Region 1 needs more than one pair, so a single pair 50 apart gives nothing. Means of 4
// and -4 give hint 1, while 3.5, truncated to 3, gives none. Region 2 starts at row 14 and takes
// columns up to 11. Four pairs with mean 6 or -6 give hint 2; once one of them sits in row 13, the
// three left give no hint.
TEST(FiltrMapy, MixtureHintFromTheTwoRegions)
{
    struct Cell
    {
        int c, r, a, b;
    };
    struct Case
    {
        const char* name;
        std::vector<Cell> cells;
        int hint;
    } const cases[] = {
        {"one pair in region 1", {{1, 1, 100, 50}}, 0},
        {"region 1 mean 4 rich", {{1, 1, 104, 100}, {3, 3, 104, 100}}, 1},
        {"region 1 mean -4", {{1, 1, 96, 100}, {3, 3, 96, 100}}, 1},
        {"region 1 mean 3.5 truncates to 3, region 2 empty", {{1, 1, 104, 100}, {3, 3, 103, 100}}, 0},
        {"region 2 mean 6",
         {{1, 1, 100, 100},
          {3, 3, 100, 100},
          {2, 14, 106, 100},
          {4, 16, 106, 100},
          {6, 18, 106, 100},
          {8, 20, 106, 100}},
         2},
        {"region 2 starts at row 14: row 13 is outside",
         {{1, 1, 100, 100},
          {3, 3, 100, 100},
          {2, 13, 106, 100},
          {4, 16, 106, 100},
          {6, 18, 106, 100},
          {8, 20, 106, 100}},
         0},
        {"region 2 mean -6 over columns up to 11",
         {{1, 1, 100, 100}, {3, 3, 100, 100}, {11, 14, 94, 100}, {4, 16, 94, 100}, {6, 18, 94, 100}, {8, 24, 94, 100}},
         2},
    };
    for (const auto& c : cases) {
        ObrazTestowy t;
        FiltrMapy f;
        for (const auto& k : c.cells) {
            t.mapaA(k.c, k.r) = static_cast<std::uint8_t>(k.a);
            t.mapaB(k.c, k.r) = static_cast<std::uint8_t>(k.b);
        }
        EXPECT_EQ(przygotuj(t, f).podpowiedz, c.hint) << c.name;
    }
}

// The five columns write settings 0, 8, 61, 63 and 95 through their names. With the ORVO
// algorithm, flags 0x1, 0x2 and 0x4 come up, and setting 61 = 4 drops 0x1. A reducer at 49 raises
// 0x8 while 60 does not, and setting 8 = 1 silences it. Flat multipliers of 131 and 79 raise 0x10
// and 0x20, but only while setting 0 is clear.
TEST(FiltrMapy, AdviceFlagsFollowTheSettingsAndTheReducerTemperature)
{
    struct Case
    {
        const char* name;
        int s0, s8, s61, s63, s95;
        int temperature;
        int flags;
    } const cases[] = {
        {"standard algorithm, warm", 0, 0, 0, 0, 100, 60, 0},
        {"ORVO without maps", 0, 0, 0, 1, 100, 60, 0x1 | 0x2 | 0x4},
        {"ORVO, advice off by setting 61", 0, 0, 4, 1, 100, 60, 0x2 | 0x4},
        {"cold reducer", 0, 0, 0, 0, 100, 49, 0x8},
        {"no temperature yet", 0, 0, 0, 0, 100, -128, 0},
        {"cold reducer, notice off", 0, 1, 0, 0, 100, 20, 0},
        {"high flat multiplier", 0, 0, 4, 1, 131, 60, 0x2 | 0x4 | 0x10},
        {"low flat multiplier", 0, 0, 4, 1, 79, 60, 0x2 | 0x4 | 0x20},
        {"multiplier advice needs setting 0 clear", 1, 0, 4, 1, 131, 60, 0x2 | 0x4},
    };
    for (const auto& c : cases) {
        ObrazTestowy t;
        FiltrMapy f;
        t.nastawa(AdresNastawy::TypSilnika) = static_cast<std::uint8_t>(c.s0);
        t.nastawa(AdresNastawy::RodzajPaliwa) = static_cast<std::uint8_t>(c.s8);
        t.nastawa(AdresNastawy::OpcjePorad) = static_cast<std::uint8_t>(c.s61);
        t.nastawa(AdresNastawy::Algorytm) = static_cast<std::uint8_t>(c.s63);
        t.nastawa(AdresNastawy::MnoznikPlaski) = static_cast<std::uint8_t>(c.s95);
        przygotuj(t, f, c.temperature);
        EXPECT_EQ(f.Porady(), c.flags) << c.name;
    }
}

// Once the drawn advice is stored, the same input needs no repaint. A one-degree change does, so
// the temperature is part of what the static layer shows.
TEST(FiltrMapy, RepaintsOnlyWhenWhatTheStaticLayerShowsChanged)
{
    ObrazTestowy t;
    FiltrMapy f;
    EXPECT_TRUE(przygotuj(t, f, 30).odswiez);  // the cold notice is new
    f.UstawPoradyNarysowane(f.Porady());
    EXPECT_FALSE(przygotuj(t, f, 30).odswiez);  // same temperature
    EXPECT_TRUE(przygotuj(t, f, 31).odswiez);  // one degree more: drawn again
    f.UstawPoradyNarysowane(f.Porady());
    EXPECT_FALSE(przygotuj(t, f, 31).odswiez);

    // button states that differ from the settings and the stored hint repaint every time
    t.nastawa(AdresNastawy::Adaptacja) = 2;
    // The same button state repaints with Adaptacja at 2 but not at 1, so the first field is
    // compared against that setting. The third field is compared against the stored hint in the
    // same way: 2 repaints and 1 does not.
    EXPECT_TRUE(przygotuj(t, f, 31, {true, false, 0}).odswiez);
    t.nastawa(AdresNastawy::Adaptacja) = 1;
    EXPECT_FALSE(przygotuj(t, f, 31, {true, false, 0}).odswiez);
    EXPECT_TRUE(przygotuj(t, f, 31, {true, true, 2}).odswiez);
    EXPECT_FALSE(przygotuj(t, f, 31, {true, true, 1}).odswiez);
}

TEST(FiltrMapy, WithoutAnImageNothingIsReadOrWritten)
{
    // A 100-byte image is too short for MaObraz. Przygotuj then returns hint 0 and the copies stay
    // at zero.
    ObrazWykresu brak;
    std::vector<std::uint8_t> zaKrotki(100, 0);
    brak.UstawObraz(zaKrotki);
    EXPECT_FALSE(brak.MaObraz());
    FiltrMapy f;
    EXPECT_EQ(f.Przygotuj(brak, -128, {}).podpowiedz, 0);
    EXPECT_EQ(f.KopiaA(0, 0), 0);
}
