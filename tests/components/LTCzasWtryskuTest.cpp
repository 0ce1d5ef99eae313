/*
 * Tests LTCzasWtrysku, a row for one cylinder. The row pairs a left and a right value display,
 * each built from a TParametrBiezacy made by `parametr`, with an on/off box and a gas name label.
 * The Wiersz fixture sets up cylinder j + 1 with parameters 20 + j and 28 + j and records the
 * row's reports. The tests cover the click report and its two data bytes, silence while updating
 * or when the program sets the box, the blocked look, the gas name style, value text and the row
 * height.
 */
#include "LTCzasWtrysku.h"

#include "LTVisualParamControl.h"
#include "WindowsColour.h"
#include "WygladKontrolek.h"
#include "ZapisKomunikatow.h"
#include "ZdarzeniaKontrolek.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TParametrBiezacy parametr(int id, const QString& format = QStringLiteral("0.0"))
{
    TParametrBiezacy p;
    p.Id = id;
    p.Format = format;
    // Every parameter gets unit 2 with text "[ms]", so a test can see that row values leave the
    // unit out.
    p.Unit.Id = 2;
    p.Unit.Text = QStringLiteral("[ms]");
    return p;
}

/// A row of cylinder j + 1 as the main window builds it, shown so that clicks reach it.
struct Wiersz : ::testing::Test
{
    LTCzasWtrysku wiersz;
    ZapisKomunikatow zapis;

    void przygotuj(int j)
    {
        // The left display gets parameter 20 + j and the right one 28 + j. For j = 4 that is 24
        // and 32.
        wiersz.UstawParametry(parametr(20 + j), parametr(28 + j));
        wiersz.OnKomunikat = zapis.odbiorca();
        wiersz.resize(300, 20);
        wiersz.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&wiersz));
    }
    QLabel* nazwaGazu() const { return wiersz.Prawy()->findChild<QLabel*>(QStringLiteral("nazwa")); }
};

TEST_F(Wiersz, ClickCarriesTheInjectorAndTheNewStateInTheDataBytes)
{
    struct Przypadek
    {
        int j;
        bool zaznaczonyPrzed;
        std::uint8_t wlaczony;
    };
    // The data bytes are the injector number j + 1 and the box's state after the click. A box
    // checked beforehand therefore gives 0, and an unchecked one gives 1.
    const Przypadek przypadki[] = {{0, true, 0}, {7, false, 1}, {3, true, 0}};
    przygotuj(0);
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.j);
        // Parameters are reset on the one shown row for each case, so the reported injector
        // follows the latest parameters rather than the j given to przygotuj.
        wiersz.UstawParametry(parametr(20 + p.j), parametr(28 + p.j));
        wiersz.UstawPrzelacznik(p.zaznaczonyPrzed);
        zapis.lista.clear();
        QTest::mouseClick(wiersz.Przelacznik(), Qt::LeftButton);
        ASSERT_EQ(zapis.lista.size(), 1u);
        const auto& k = zapis.lista[0];
        EXPECT_EQ(k.nadawca, Nadawca::Kontrolki);
        EXPECT_EQ(k.kod, ZdarzenieKontrolki::Wtryskiwacz);
        EXPECT_EQ(k.numer, 0);
        EXPECT_EQ(k.obiekt, nullptr);
        ASSERT_EQ(k.dane.size(), 2u);
        EXPECT_EQ(k.dane[0], p.j + 1);
        EXPECT_EQ(k.dane[1], p.wlaczony);
    }
}

TEST_F(Wiersz, NoEventWhileUpdatingOrWhenTheProgramSetsTheBox)
{
    przygotuj(2);
    wiersz.UstawPrzelacznik(false);
    // UstawPrzelacznik and setChecked both change the box without a report. The recorder stays
    // empty until the first click made while updating is off.
    wiersz.Przelacznik()->setChecked(true);
    EXPECT_TRUE(wiersz.Przelacznik()->isChecked());
    wiersz.UstawAktualizacje(true);
    QTest::mouseClick(wiersz.Przelacznik(), Qt::LeftButton);
    EXPECT_FALSE(wiersz.Przelacznik()->isChecked());
    EXPECT_TRUE(zapis.lista.empty());
    wiersz.UstawAktualizacje(false);
    QTest::mouseClick(wiersz.Przelacznik(), Qt::LeftButton);
    EXPECT_EQ(zapis.lista.size(), 1u);
}

TEST_F(Wiersz, BlockingShowsTheMarkHidesTheBoxAndStrikesTheGasName)
{
    przygotuj(1);
    // Blocking sets the mark text to "X", hides the box and turns Wlaczony false. It also makes
    // the gas name bold, struck out and red.
    wiersz.Zablokuj(true);
    EXPECT_EQ(wiersz.TekstX(), QStringLiteral("X"));
    EXPECT_TRUE(wiersz.Przelacznik()->isHidden());
    EXPECT_FALSE(wiersz.Wlaczony());
    EXPECT_TRUE(nazwaGazu()->font().strikeOut());
    EXPECT_TRUE(nazwaGazu()->font().bold());
    EXPECT_EQ(nazwaGazu()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // A highlight does not lift the blocked look.
    wiersz.UstawWartosci(true, 1.0, 2.0);
    EXPECT_TRUE(nazwaGazu()->font().strikeOut());

    // Unblocking clears the mark, shows the box, sets Wlaczony true and restores a plain black
    // name.
    wiersz.Zablokuj(false);
    EXPECT_TRUE(wiersz.TekstX().isEmpty());
    EXPECT_TRUE(wiersz.Przelacznik()->isVisibleTo(&wiersz));
    EXPECT_TRUE(wiersz.Wlaczony());
    EXPECT_FALSE(nazwaGazu()->font().strikeOut());
    EXPECT_FALSE(nazwaGazu()->font().bold());
    EXPECT_EQ(nazwaGazu()->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST(LTCzasWtryskuNazwa, GasNameStyleByStateAndHighlight)
{
    struct Przypadek
    {
        bool wlaczony;
        bool wyroznienie;
        WygladKontrolek::StylNazwy styl;
    };
    // An enabled name with a highlight uses colour 0x213AC9, and an enabled name without one uses
    // black. A disabled name uses the same style whether highlighted or not.
    const Przypadek przypadki[] = {
        {true, true, {true, false, 0x213AC9}},
        {true, false, {false, false, 0x000000}},
        {false, false, {true, true, 0x0000FF}},
        {false, true, {true, true, 0x0000FF}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.wlaczony << p.wyroznienie);
        EXPECT_EQ(WygladKontrolek::StylNazwyWtryskiwacza(p.wlaczony, p.wyroznienie), p.styl);
    }
}

TEST_F(Wiersz, ValuesAreBareNumbersAndHighlightColoursTheGasName)
{
    przygotuj(0);
    // With format "0.0", 3.26 is shown as "3.3" and 4.0 as "4.0", both without the "[ms]" unit.
    // The highlight colours the name with windowsColour(0x213AC9).
    wiersz.UstawWartosci(true, 3.26, 4.0);
    EXPECT_EQ(wiersz.Lewy()->TekstWartosci(), QStringLiteral("3.3"));
    EXPECT_EQ(wiersz.Prawy()->TekstWartosci(), QStringLiteral("4.0"));
    EXPECT_EQ(nazwaGazu()->palette().color(QPalette::WindowText), windowsColour(0x213AC9));
    // Voltage mode does not bring a unit into a row.
    wiersz.Prawy()->SetVoltageMode(true);
    // Voltage mode on the right display still gives the bare number. Without a highlight the name
    // is black.
    wiersz.UstawWartosci(false, 3.26, 4.0);
    EXPECT_EQ(wiersz.Prawy()->TekstWartosci(), QStringLiteral("4.0"));
    EXPECT_EQ(nazwaGazu()->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(Wiersz, ParametersNamesAndFontSize)
{
    przygotuj(4);
    EXPECT_EQ(wiersz.ParametrLewy(), 24);
    EXPECT_EQ(wiersz.ParametrPrawy(), 32);
    wiersz.UstawNazwy(QStringLiteral("P5"), QStringLiteral("G5"));
    EXPECT_EQ(wiersz.Lewy()->Nazwa(), QStringLiteral("P5"));
    EXPECT_EQ(wiersz.Prawy()->Nazwa(), QStringLiteral("G5"));
    wiersz.UstawRozmiarCzcionki(14);
    QFont pogrubiona = wiersz.font();
    pogrubiona.setPointSize(14);
    pogrubiona.setBold(true);
    // The row's height is the height of its font made bold at the new size, plus 6.
    EXPECT_EQ(wiersz.height(), QFontMetrics(pogrubiona).height() + 6);
}

}  // namespace
