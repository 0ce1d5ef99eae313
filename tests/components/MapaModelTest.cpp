/*
 * Tests MapaModel, the model behind a map chart, working on a controller image of
 * ObrazSterownika::Rozmiar bytes. Each test builds a fresh Model, writes settings and table cells
 * straight into its bytes, then drives the model and checks returned values, button states and
 * notifications. The model reads those bytes after UstawObraz, and tests read back what it writes.
 * Notifications come through the callback given to UstawOdbiorce and are kept as Zgloszenie
 * triples in order, so one EXPECT_EQ compares a whole sequence. Live frames are built by ramka and
 * decoded by DekoderRamkiBiezacej before OdbiorRamki.
 */
#include "MapaModel.h"
#include "AdresyNastaw.h"
#include "DekoderRamkiBiezacej.h"
#include "ObrazSterownika.h"
#include "ObrazTestowy.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// A chart model over a zeroed image, notifications recorded.
struct Model
{
    // Zero-filled image of the full size. Tests write settings and cells here after construction
    // and expect the model to see them.
    std::vector<std::uint8_t> bajty = std::vector<std::uint8_t>(ObrazSterownika::Rozmiar, 0);
    MapaModel m;
    std::vector<Zgloszenie> zgloszenia;
    // Holds no data. Its address is the owner tag passed to UstawOdbiorce, and the callback
    // records only notifications carrying that address.
    int wykres = 0;

    Model()
    {
        m.UstawObraz(bajty);
        m.UstawOdbiorce(
            [this](void*, void* w, int k, int a, int b) {
                if (w == &wykres)
                    zgloszenia.push_back({k, a, b});
            },
            nullptr, &wykres);
    }
    // Setting s is one byte at offset s inside the settings block that starts at
    // ObrazSterownika::Nastawy.
    std::uint8_t& nastawa(int s) { return bajty[ObrazSterownika::Nastawy + static_cast<std::size_t>(s)]; }
};

}  // namespace

TEST(MapaModel, ButtonsNotifyTheOwner)
{
    // s63 is written to AdresNastawy::Algorytm before the press, and some presses depend on it.
    // Button 2 reports 16 only when it is 1, and button 4 reports 8 with 0 only when it is 1.
    struct Case
    {
        const char* name;
        int s63;
        int button;
        std::vector<Zgloszenie> reports;
    } const cases[] = {
        {"calibration", 0, 0, {{11, 0, 0}}},       {"adaptation with ORVO", 1, 2, {{16, 0, 0}}},
        {"adaptation with standard", 0, 2, {}},    {"ORVO requested", 0, 5, {{8, 1, 0}}},
        {"standard requested", 1, 4, {{8, 0, 0}}}, {"standard while standard", 0, 4, {}},
        {"erase petrol map", 0, 25, {{1, 0, 0}}},  {"erase gas map", 0, 26, {{2, 0, 0}}},
        {"never-shown button", 0, 9, {}},
    };
    for (const auto& c : cases) {
        // A new Model per case, so no checked state carries from one press to the next.
        Model t;
        t.nastawa(AdresNastawy::Algorytm) = static_cast<std::uint8_t>(c.s63);
        t.m.NacisnijPrzycisk(c.button);
        EXPECT_EQ(t.zgloszenia, c.reports) << c.name;
    }
}

TEST(MapaModel, ButtonCheckStatesAndGroups)
{
    Model t;
    // "Standard" pressed while checked unchecks it; the next rebuild checks it again
    t.m.NacisnijPrzycisk(MapaModel::PrzStandard);
    EXPECT_FALSE(t.m.Zaznaczony(MapaModel::PrzStandard));
    t.m.UstawWskazniki();
    EXPECT_TRUE(t.m.Zaznaczony(MapaModel::PrzStandard));
    EXPECT_FALSE(t.m.Zaznaczony(MapaModel::PrzOrvo));

    // Pressing PrzOrvo leaves PrzStandard unchecked, even after the rebuild above checked it.
    t.m.NacisnijPrzycisk(MapaModel::PrzOrvo);
    EXPECT_FALSE(t.m.Zaznaczony(MapaModel::PrzStandard));

    // the correction buttons are one radio group; pressing a checked one keeps it
    t.m.NacisnijPrzycisk(MapaModel::PrzOdObrotow);
    EXPECT_TRUE(t.m.Zaznaczony(MapaModel::PrzOdObrotow));
    EXPECT_FALSE(t.m.Zaznaczony(MapaModel::PrzTemperaturaReduktora));
    t.m.NacisnijPrzycisk(MapaModel::PrzOdObrotow);
    EXPECT_TRUE(t.m.Zaznaczony(MapaModel::PrzOdObrotow));
    t.m.NacisnijPrzycisk(MapaModel::PrzTemperaturaGazu);
    EXPECT_FALSE(t.m.Zaznaczony(MapaModel::PrzOdObrotow));
    // The correction table's base follows the chosen correction button: 160 with gas temperature
    // chosen.
    EXPECT_EQ(t.m.Korekcje().Baza(), 160);

    t.m.NacisnijPrzycisk(MapaModel::PrzTabela);
    // One press of PrzTabela on a fresh model leaves LicznikTabeli at 1.
    EXPECT_EQ(t.m.LicznikTabeli(), 1);
}

TEST(MapaModel, ClicksHitOnlyShownButtonsStrictlyInside)
{
    Model t;
    auto& p = t.m.Przyciski()[MapaModel::PrzKalibracja];
    // Edges are set by hand, and a hit must lie strictly between them. So x = 10 on the left edge
    // misses, while (11, 29), just inside left and bottom, hits.
    p.left = 10;
    p.top = 10;
    p.right = 50;
    p.bottom = 30;
    EXPECT_FALSE(t.m.Kliknij(20, 20));  // not shown
    p.pokazany = true;
    EXPECT_FALSE(t.m.Kliknij(10, 20));  // on the edge
    EXPECT_TRUE(t.m.Kliknij(11, 29));
    // The hit acts like pressing PrzKalibracja and reports 11, as in ButtonsNotifyTheOwner.
    EXPECT_EQ(t.zgloszenia, (std::vector<Zgloszenie>{{11, 0, 0}}));
}

TEST(MapaModel, CorrectionsViewSetsButtonAvailability)
{
    // s117 and s119 go to PoziomSterownika and MozliwosciSterownika, and a button is available
    // when its stan is 1. checkReducer pre-checks button 16 before UstawWidok(Korekty). It stays
    // checked only when offered: then the base is 144 and 12 is reported with 145. Otherwise
    // button 14 is checked when available and the base is 0.
    struct Case
    {
        const char* name;
        int s63, s117, s119;
        bool checkReducer;
        bool rpm, reducer, gasTemp, pressure;  // available
        bool rpmChecked;
        int base;
        std::vector<Zgloszenie> reports;
    } const cases[] = {
        {"ORVO below 13: no RPM table", 1, 12, 0, false, false, false, false, false, false, 0, {}},
        {"standard: RPM table checked", 0, 0, 0, false, true, false, false, false, true, 0, {}},
        {"reducer curve offered and checked", 0, 20, 0x0E, true, true, true, true, true, false, 144, {{12, 145, 0}}},
        {"pressure needs 117 above 12", 0, 12, 0x08, false, true, false, false, false, true, 0, {}},
        {"checked but not offered", 1, 20, 0x04, true, true, false, true, false, true, 0, {}},
    };
    for (const auto& c : cases) {
        Model t;
        t.nastawa(AdresNastawy::Algorytm) = static_cast<std::uint8_t>(c.s63);
        t.nastawa(AdresNastawy::PoziomSterownika) = static_cast<std::uint8_t>(c.s117);
        t.nastawa(AdresNastawy::MozliwosciSterownika) = static_cast<std::uint8_t>(c.s119);
        t.m.Przyciski()[MapaModel::PrzTemperaturaReduktora].zaznaczony = c.checkReducer;
        t.m.UstawWidok(MapaModel::Korekty);
        const auto& b = t.m.Przyciski();
        EXPECT_EQ(b[14].stan == 1, c.rpm) << c.name;
        EXPECT_EQ(b[16].stan == 1, c.reducer) << c.name;
        EXPECT_EQ(b[17].stan == 1, c.gasTemp) << c.name;
        EXPECT_EQ(b[18].stan == 1, c.pressure) << c.name;
        EXPECT_EQ(b[14].zaznaczony, c.rpmChecked) << c.name;
        EXPECT_EQ(t.m.Korekcje().Baza(), c.base) << c.name;
        EXPECT_EQ(t.zgloszenia, c.reports) << c.name;
    }
}

TEST(MapaModel, CorrectionResetButton)
{
    {
        Model t;
        t.m.Przyciski()[MapaModel::PrzTemperaturaReduktora].zaznaczony = false;
        t.m.NacisnijPrzycisk(MapaModel::PrzKasujKorekte);
        EXPECT_TRUE(t.zgloszenia.empty());  // nothing checked
    }
    {
        Model t;
        t.m.Przyciski()[MapaModel::PrzOdObrotow].zaznaczony = true;
        t.m.Przyciski()[MapaModel::PrzTemperaturaReduktora].zaznaczony = false;
        t.m.NacisnijPrzycisk(MapaModel::PrzKasujKorekte);
        // With only the RPM button checked, reset reports 10 with 100, the neutral RPM correction
        // value also used in the flag tests.
        EXPECT_EQ(t.zgloszenia, (std::vector<Zgloszenie>{{10, 100, 0}}));
    }
    {
        Model t;  // button 16 is checked at start
        t.m.NacisnijPrzycisk(MapaModel::PrzKasujKorekte);
        // With button 16 checked, reset gives two notifications in this order and sets the image
        // byte at Korekcje + 255 to 128.
        EXPECT_EQ(t.zgloszenia, (std::vector<Zgloszenie>{{0, 144, 16}, {13, 145, 0}}));
        EXPECT_EQ(t.bajty[ObrazSterownika::Korekcje + 255], 128);
    }
}

TEST(MapaModel, CorrectionFlags)
{
    struct Case
    {
        const char* name;
        int setting, value;
        int flags;
    } const cases[] = {
        {"injector correction", 100, 127, 0x1},
        {"first injector's correction", 96, 127, 0x1},
        {"last injector's correction", 103, 129, 0x1},
        {"second injector correction", 106, 5, 0x2},
        {"first injector's second correction", 104, 5, 0x2},
        {"last injector's second correction", 111, 5, 0x2},
        {"second injector correction neutral", 106, 128, 0},
        {"past the second corrections", 112, 5, 0},
        {"setting 179", 179, 1, 0x4},
        {"setting 29", 29, 1, 0x8},
    };
    for (const auto& c : cases) {
        Model t;
        // Each case starts from a neutral image: settings 96..103 at 128 and the chart's 20 x 25
        // RPM grid at 100. FlagiKorekt is therefore 0 until the case writes its setting, and the 7
        // at column 25 lies outside the grid and must not count.
        for (int s = 96; s <= 103; ++s)
            t.nastawa(s) = 128;
        for (int c2 = 0; c2 < 20; ++c2)
            for (int r = 0; r < 25; ++r)
                t.bajty[ObrazSterownika::KorekcjaObrotow + ObrazSterownika::Komorka(c2, r)] = 100;
        t.bajty[ObrazSterownika::KorekcjaObrotow + ObrazSterownika::Komorka(25, 3)] = 7;  // unused cell
        // One step either side of 128 on 96..103 sets 0x1. The value 5 on 104..111 sets 0x2, while
        // 128 on 106 and 5 on 112 set nothing.
        t.nastawa(c.setting) = static_cast<std::uint8_t>(c.value);
        EXPECT_EQ(t.m.FlagiKorekt(), c.flags) << c.name;
        // One grid cell at 101 adds 0x100, and settings 160 and 165 at 98 and 130 add 0x800. Both
        // are ORed onto the case's own flag.
        t.bajty[ObrazSterownika::KorekcjaObrotow + ObrazSterownika::Komorka(19, 24)] = 101;
        t.nastawa(160) = 98;
        t.nastawa(165) = 130;
        EXPECT_EQ(t.m.FlagiKorekt(), c.flags | 0x100 | 0x800) << c.name;
    }
}

// The RPM correction table counts as used when any cell of the chart's 20 x 25 grid differs
// from the neutral 100; the block's cells beyond the grid are no part of it.
TEST(MapaModel, RpmCorrectionFlagCoversTheChartGridOnly)
{
    struct Case
    {
        int c, r;
        bool flagged;
    } const cases[] = {
        {0, 0, true},   {0, 24, true},  {19, 0, true},   {19, 24, true},  {7, 13, true},
        {20, 0, false}, {0, 25, false}, {19, 25, false}, {20, 24, false}, {31, 31, false},
    };
    for (const auto& c : cases) {
        // 0, 99 and 255 test a value below and above the neutral 100 and both ends of a byte.
        for (const int wartosc : {0, 99, 255}) {
            Model t;
            for (int s = 96; s <= 103; ++s)
                t.nastawa(s) = 128;
            // Fills all 32 x 32 cells reachable by Komorka with 100, so the baseline is 0 and only
            // the one cell written next can change it.
            for (int c2 = 0; c2 < 32; ++c2)
                for (int r = 0; r < 32; ++r)
                    t.bajty[ObrazSterownika::KorekcjaObrotow + ObrazSterownika::Komorka(c2, r)] = 100;
            EXPECT_EQ(t.m.FlagiKorekt(), 0);
            t.bajty[ObrazSterownika::KorekcjaObrotow + ObrazSterownika::Komorka(c.c, c.r)] =
                static_cast<std::uint8_t>(wartosc);
            EXPECT_EQ(t.m.FlagiKorekt(), c.flagged ? 0x100 : 0) << c.c << "," << c.r << " = " << wartosc;
        }
    }
}

TEST(MapaModel, CursorModeIsCappedAtTwo)
{
    Model t;
    t.m.UstawBrudny(false);
    // The mode is capped at 2, and setting it marks the model dirty, though Brudny was just
    // cleared.
    t.m.UstawTrybKursora(5);
    EXPECT_EQ(t.m.TrybKursora(), 2);
    EXPECT_TRUE(t.m.Brudny());
}

TEST(MapaModel, HistoryRingWrapsAfter600Frames)
{
    Model t;
    auto b = ramka(0, 0, 0);
    for (int i = 0; i < 600; ++i) {
        b[8 + 5] = static_cast<std::uint8_t>(i & 0xFF);  // live parameter 7, low byte
        b[8 + 6] = static_cast<std::uint8_t>(i >> 8);
        // Each frame is recorded in history even with the chart hidden. 600 frames fill the ring
        // and bring PozycjaHistorii back to 0.
        t.m.OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy(), false);
    }
    EXPECT_EQ(t.m.PozycjaHistorii(), 0);
    // Column 599 holds 599 / 4 = 149, the raw value quartered and cut to a byte.
    EXPECT_EQ(t.m.Historia(0, 599), (599 / 4) & 0xFF);
    b[8 + 5] = 0x00;
    b[8 + 6] = 0x04;  // 1024 / 4 = 256: only the low byte is kept
    b[8 + 7] = 40;
    t.m.OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy(), false);
    EXPECT_EQ(t.m.Historia(0, 0), 0);
    // Byte 8 + 7 at 40 goes into history row 1 as 10, also quartered. The frame fills column 0 and
    // moves the position to 1.
    EXPECT_EQ(t.m.Historia(1, 0), 10);
    EXPECT_EQ(t.m.PozycjaHistorii(), 1);
}

TEST(MapaModel, FramesOfOtherTypesOrCutShortAreIgnored)
{
    Model t;
    auto b = ramka(0, 0, 0);
    b[4] = DekoderRamkiBiezacej::TypRamkiBiezacej - 1;  // not a live-data frame
    EXPECT_EQ(t.m.OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy(), true).dzialanie,
              MapaModel::WynikRamki::Dzialanie::Nic);
    b[4] = DekoderRamkiBiezacej::TypRamkiBiezacej;
    // A live-data frame cut to its first 20 bytes is ignored too, and ignored frames leave
    // PozycjaHistorii unmoved.
    EXPECT_EQ(
        t.m.OdbiorRamki(DekoderRamkiBiezacej(std::span<const std::uint8_t>(b).first(20)).WykresMapy(), true).dzialanie,
        MapaModel::WynikRamki::Dzialanie::Nic);
    EXPECT_EQ(t.m.PozycjaHistorii(), 0);
    // A decoder over an empty span also gives Nic.
    EXPECT_EQ(t.m.OdbiorRamki(DekoderRamkiBiezacej({}).WykresMapy(), true).dzialanie,
              MapaModel::WynikRamki::Dzialanie::Nic);
}

TEST(MapaModel, LiveCursorValues)
{
    // s31 and s0 go to OpcjeMapy and TypSilnika. Raw speed is scaled by 0.4 and capped at 256, so
    // 250 gives 100 and 700 gives 256, not 280. Load is capped at 100 and petrol time at 200. With
    // s31 at 2 the load is read from byte 8 + 1, halved when s0 is 1.
    struct Case
    {
        const char* name;
        int s31, s0;
        int speedRaw, load, load16, petrolTime;
        MapaModel::Kursor expected;
    } const cases[] = {
        {"speed above 640 raw held at 256", 0, 0, 700, 50, 0, 80, {256, 50, 80}},
        {"speed 0.4 per raw unit", 0, 0, 250, 50, 0, 80, {100, 50, 80}},
        {"load held at 100", 0, 0, 10, 130, 0, 80, {4, 100, 80}},
        {"petrol time held at the range", 0, 0, 10, 0, 0, 250, {4, 0, 200}},
        {"16-bit load", 2, 0, 10, 0, 90, 80, {4, 90, 80}},
        {"16-bit load halved", 2, 1, 10, 0, 90, 80, {4, 45, 80}},
    };
    for (const auto& c : cases) {
        Model t;
        t.nastawa(AdresNastawy::OpcjeMapy) = static_cast<std::uint8_t>(c.s31);
        t.nastawa(AdresNastawy::TypSilnika) = static_cast<std::uint8_t>(c.s0);
        auto b = ramka(c.speedRaw, c.load, c.petrolTime);
        b[8 + 1] = static_cast<std::uint8_t>(c.load16);
        const auto w = t.m.OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy(), true);
        EXPECT_TRUE(w.kursorZmieniony) << c.name;
        // The first frame after construction reports a changed cursor whose previous value is the
        // default Kursor.
        EXPECT_EQ(w.poprzedni, MapaModel::Kursor{}) << c.name;
        EXPECT_EQ(t.m.OstatniKursor(), c.expected) << c.name;
        // the same values again: nothing to redraw
        EXPECT_FALSE(t.m.OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy(), true).kursorZmieniony) << c.name;
    }
}

TEST(MapaModel, LiveCorrectionPositionInTheCorrectionsView)
{
    Model t;
    t.nastawa(AdresNastawy::MozliwosciSterownika) = 0x02;
    t.m.UstawWidok(MapaModel::Korekty);  // button 16 checked: reducer temperature
    auto b = ramka(10, 10, 10);
    b[8 + 11] = 148;  // 50 x 1.98 is 98 in extended precision
    t.m.OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy(), true);
    EXPECT_EQ(t.m.KorekcjaNaZywo(), 98);
    // The same frame also sets the reducer temperature, read here as 20.
    EXPECT_EQ(t.m.TemperaturaReduktora(), 20);
    b[8 + 11] = 60;  // below the axis: held at 0
    b[14] = 11;
    t.m.OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy(), true);
    EXPECT_EQ(t.m.KorekcjaNaZywo(), 0);
}

TEST(MapaModel, FrameMarkerDecidesTheRedraw)
{
    using D = MapaModel::WynikRamki::Dzialanie;
    // marker -1 means none, and kind is the marker's type. Marker 27 with kind 2 or 12 needs
    // composing and preparing. Another kind gives Historia, or Nic when cursor mode is 0. A hidden
    // chart gives Nic whatever the frame.
    struct Case
    {
        const char* name;
        int marker, kind, cursorMode;
        bool visible;
        D expected;
    } const cases[] = {
        {"no marker", -1, 0, 2, true, D::Komponuj},
        {"new map rows", 27, 2, 2, true, D::KomponujIPrzygotuj},
        {"new map rows, kind 12", 27, 12, 2, true, D::KomponujIPrzygotuj},
        {"other marker kind", 27, 3, 2, true, D::Historia},
        {"other marker kind without history", 27, 3, 0, true, D::Nic},
        {"hidden chart", -1, 0, 2, false, D::Nic},
    };
    for (const auto& c : cases) {
        Model t;
        t.m.UstawTrybKursora(c.cursorMode);
        auto b = ramka(10, 10, 10, c.marker, c.kind);
        EXPECT_EQ(t.m.OdbiorRamki(DekoderRamkiBiezacej(b).WykresMapy(), c.visible).dzialanie, c.expected) << c.name;
    }
}

TEST(MapaModel, SetAdjustsFromTheStatisticsOfTheLastPreparation)
{
    Model t;
    t.nastawa(AdresNastawy::Algorytm) = 1;
    t.nastawa(AdresNastawy::MnoznikPlaski) = 100;
    t.nastawa(AdresNastawy::MnoznikPunktu0) = 100;
    t.nastawa(AdresNastawy::KorektaMieszanki) = 120;
    // region 1 pairs (columns 1..4, rows 1..4) with petrol 0.5 ms richer
    auto cell = [&](std::size_t block, int c, int r, int v) {
        t.bajty[block + ObrazSterownika::Komorka(c, r)] = static_cast<std::uint8_t>(v);
    };
    cell(ObrazSterownika::MapaBenzyny, 1, 1, 105);
    cell(ObrazSterownika::MapaGazu, 1, 1, 100);
    cell(ObrazSterownika::MapaBenzyny, 3, 3, 105);
    cell(ObrazSterownika::MapaGazu, 3, 3, 100);
    // PrzygotujMapy compares the paired petrol and gas cells and suggests podpowiedz 1. The
    // suggestion is handed back with UstawPodpowiedz before PrzUstaw. PrzUstaw then lowers
    // KorektaMieszanki from 120 to 119 and reports 15.
    const auto w = t.m.PrzygotujMapy();
    EXPECT_EQ(w.podpowiedz, 1);
    t.m.UstawPodpowiedz(w.podpowiedz);
    t.m.NacisnijPrzycisk(MapaModel::PrzUstaw);
    EXPECT_EQ(t.nastawa(AdresNastawy::KorektaMieszanki), 119);
    EXPECT_EQ(t.zgloszenia, (std::vector<Zgloszenie>{{15, 0, 0}}));
}

TEST(MapaModel, ColoursAndTheirShades)
{
    Model t;
    EXPECT_EQ(t.m.KolorBenzyny()[1], 0x5050FF);  // red +80
    EXPECT_EQ(t.m.KolorGazu()[2], 0xFFA0A0);  // blue +160
    // Darkening 0x0A0A0A by 20 would take each channel below 0; the result is 0, so channels do
    // not wrap.
    EXPECT_EQ(MapaModel::Odcien(0x0A0A0A, -20), 0);
    t.m.UstawBrudny(false);
    t.m.UstawKolorGazu(0x123456);
    EXPECT_TRUE(t.m.Brudny());
    // UstawKolorGazu also recolours buttons 8 and 26 and marks the model dirty.
    EXPECT_EQ(t.m.Przyciski()[8].kolor, 0x123456);
    EXPECT_EQ(t.m.Przyciski()[26].kolor, 0x123456);
    // The caption is built with fromUtf8 so its non-ASCII letters compare correctly; entry 37 is
    // empty.
    EXPECT_EQ(t.m.Teksty()[1], QString::fromUtf8("Obciążenie[%]"));
    EXPECT_TRUE(t.m.Teksty()[37].isEmpty());
}

TEST(MapaModel, RotationMovesOneStepPerTick)
{
    Model t;
    // Target elevation 2, azimuth 24. Each KrokObrotu returns true while it still moves, and
    // elevation rises by one per tick. The third call finds the target reached, returns false and
    // turns rotation off.
    t.m.UstawCelObrotu(2, 24);
    EXPECT_TRUE(t.m.KrokObrotu());
    EXPECT_EQ(t.m.Elewacja(), 1);
    EXPECT_EQ(t.m.Azymut(), 24);
    EXPECT_TRUE(t.m.KrokObrotu());
    EXPECT_FALSE(t.m.KrokObrotu());
    EXPECT_FALSE(t.m.ObrotWlaczony());
}
