/*
 * Tests of the TFrmWpg window. The lamps show the level, and the voltage text uses the user's
 * decimal separator and is written only when the value changes. Four level editors stack in the
 * grid with setting 16 on top. Opened from the main window, the window takes over sensor setting
 * 15 with levels 16 to 19, hands the choice back on close, and locks every editor while a settings
 * file is open.
 */
#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknaTestowe.h"

#include "TFrmWpg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>

namespace {

using Kolory = std::array<int, 5>;
// One-letter names for the lamp colour constants keep the table below readable.
constexpr int S = TFrmWpg::Srebrny;
constexpr int G = TFrmWpg::Zielony;
constexpr int R = TFrmWpg::Czerwony;

}  // namespace

TEST(TFrmWpg, LampsFollowTheLevelAndIgnoreLevelsOutsideOneToFive)
{
    TFrmWpg okno;
    struct Przypadek
    {
        int poziom;
        Kolory kolory;  // reserve, lamp 1 .. lamp 4
    };
    // Level 1 turns the reserve red with all lamps silver. A level n from 2 to 5 turns lamps 1 to
    // n-1 green: level 4, for example, gives lamps 1 to 3 green. Levels 0, 6 and -1 keep the
    // colours of the previous level.
    const Przypadek przypadki[] = {
        {1, {R, S, S, S, S}}, {2, {S, G, S, S, S}}, {3, {S, G, G, S, S}}, {4, {S, G, G, G, S}},
        {5, {S, G, G, G, G}}, {0, {S, G, G, G, G}},  // 0 leaves the lamps
        {3, {S, G, G, S, S}}, {0, {S, G, G, S, S}}, {6, {S, G, G, S, S}}, {-1, {S, G, G, S, S}},
    };
    for (const auto& p : przypadki) {
        okno.UstawPoziom(p.poziom);
        EXPECT_EQ(okno.KoloryLampekTeraz, p.kolory) << p.poziom;
    }
}

TEST(TFrmWpg, VoltageIsShownOnceWithTheUsersSeparator)
{
    TFrmWpg okno;
    okno.UstawNapiecie(1.5);
    EXPECT_EQ(okno.Panel1->text(), QStringLiteral("1") + QLocale().decimalPoint() + QStringLiteral("5 [V]"));
    okno.UstawNapiecie(1.5);
    // ZapisowNapiecia counts writes, so repeating 1.5 must leave it at 1; 0.0 then writes "0 [V]"
    // without a separator.
    EXPECT_EQ(okno.ZapisowNapiecia, 1);
    okno.UstawNapiecie(0.0);
    EXPECT_EQ(okno.Panel1->text(), QStringLiteral("0 [V]"));
    EXPECT_EQ(okno.ZapisowNapiecia, 2);
}

TEST(TFrmWpg, LevelEditorsStackFromSetting16AtTheTop)
{
    TFrmWpg okno;
    TNastawa n[4];
    for (int i = 0; i < 4; ++i) {
        n[i].Address = 16 + i;
        n[i].Flags = 1;
    }
    // Row 0 of the grid must hold setting 16 and row 3 setting 19, each as a number editor.
    okno.WczytajNastawy(n[0], n[1], n[2], n[3]);
    auto* siatka = qobject_cast<QGridLayout*>(okno.GridPanel1->layout());
    ASSERT_NE(siatka, nullptr);
    for (int wiersz = 0; wiersz < 4; ++wiersz) {
        auto* e = qobject_cast<LTKontrolkaNastawy1*>(siatka->itemAtPosition(wiersz, 0)->widget());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Numer(), 16 + wiersz);
        EXPECT_EQ(e->Rodzaj(), RodzajEdytora::Liczba);
    }
}

using TFrmWpgOkno = OknaTestowe;

TEST_F(TFrmWpgOkno, TakesOverTheSensorEditorAndHandsTheChosenOptionBack)
{
    utworz();
    // Limits 0..2: the window's list is translated on show from the setting's own limits.
    nastawa(15, 0, 0, 2);
    opcje(15, 3);
    for (int a = 16; a <= 19; ++a)
        nastawa(a, 100 + a);
    LTKontrolkaNastawy1* glowny = edytorNastawy(*okno, 15);
    ASSERT_FALSE(glowny->isHidden());

    ASSERT_NO_FATAL_FAILURE(przyciskEdytora(15));
    TFrmWpg* w = Pokoj<OknaProgramu>(*okno).Wpg();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(glowny->isHidden());
    // E[0] shows setting 19 and E[3] setting 16, so E runs from the highest level address down,
    // with E[4] as the sensor list.
    EXPECT_EQ(w->E[0]->Nastawa().Value, 119);
    EXPECT_EQ(w->E[3]->Nastawa().Value, 116);
    ASSERT_EQ(w->E[4]->Lista()->count(), 3);
    EXPECT_FALSE(zablokowany(w->E[4]));

    wybierz(w->E[4], 2);
    EXPECT_EQ(w->E[4]->Nastawa().Value, 2);
    EXPECT_EQ(glowny->Nastawa().Value, 0);  // the main window's editor waits for the close
    // Closing hands the choice back: the main editor shows again and its list moves to index 2.
    w->close();
    EXPECT_FALSE(glowny->isHidden());
    EXPECT_EQ(glowny->Nastawa().Value, 2);
    EXPECT_EQ(glowny->Lista()->currentIndex(), 2);
}

TEST_F(TFrmWpgOkno, EveryEditorIsLockedWhileWorkingFromAFile)
{
    utworz();
    for (int a = 15; a <= 19; ++a)
        nastawa(a, 1);
    opcje(15, 2);
    otworzPlikUstawien({{15, 1}, {16, 1}, {17, 1}, {18, 1}, {19, 1}});
    ASSERT_NO_FATAL_FAILURE(przyciskEdytora(15));
    // All five editors, the sensor list included, must be locked.
    for (LTKontrolkaNastawy1* e : Pokoj<OknaProgramu>(*okno).Wpg()->E)
        EXPECT_TRUE(zablokowany(e)) << e->Numer();
    Pokoj<OknaProgramu>(*okno).Wpg()->close();
}
