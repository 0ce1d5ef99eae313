/*
 * Tests LTCarInfoControl, a car-information field that shows a drop-down list, an edit box, a
 * button or a pair of these depending on its kind. Setup sets the kind and number, which also give
 * the widget's object name. The PoleMarki fixture fills a list the way the main window does, with
 * updating switched on, so that only user actions reach the recorded handler. The remaining tests
 * cover typed text against text set by the program, the inverted enable call, and the sizes and
 * smallest font SetLayout applies.
 */
#include "LTCarInfoControl.h"

#include "ZapisKomunikatow.h"
#include "ZdarzeniaKontrolek.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(LTCarInfoControl, SetupNamesTheFieldAndShowsTheWidgetsOfItsKind)
{
    struct Przypadek
    {
        int rodzaj;
        bool lista;
        bool edycja;
        bool przycisk;
    };
    const Przypadek przypadki[] = {
        {0, true, false, false}, {1, false, true, false}, {2, true, false, true}, {3, false, true, true}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.rodzaj);
        LTCarInfoControl pole;
        pole.Setup(p.rodzaj, 7);
        EXPECT_EQ(pole.objectName(), QStringLiteral("LTCarInfo7"));
        EXPECT_EQ(pole.Numer(), 7);
        EXPECT_EQ(pole.Rodzaj(), p.rodzaj);
        EXPECT_EQ(pole.ListaRozwijana()->isVisibleTo(&pole), p.lista);
        EXPECT_EQ(pole.PoleEdycji()->isVisibleTo(&pole), p.edycja);
        EXPECT_EQ(pole.Przycisk()->isVisibleTo(&pole), p.przycisk);
    }
}

TEST(LTCarInfoControl, UnknownKindLeavesTheVisibilityAlone)
{
    LTCarInfoControl pole;
    pole.Setup(2, 1);
    // Kind 9 matches none of the four, so kind and number change but the list and button shown by
    // kind 2 stay visible.
    pole.Setup(9, 3);
    EXPECT_EQ(pole.Rodzaj(), 9);
    EXPECT_EQ(pole.Numer(), 3);
    EXPECT_TRUE(pole.ListaRozwijana()->isVisibleTo(&pole));
    EXPECT_FALSE(pole.PoleEdycji()->isVisibleTo(&pole));
    EXPECT_TRUE(pole.Przycisk()->isVisibleTo(&pole));
}

/// A make list filled as the main window fills it, shown so that the user can act on it.
struct PoleMarki : ::testing::Test
{
    LTCarInfoControl pole;
    ZapisKomunikatow zapis;

    void SetUp() override
    {
        // Kind 0, the list, with number 2.
        pole.Setup(0, 2);
        // Updating is switched on while the items are added, so the program's own changes to the
        // list report nothing.
        pole.UstawAktualizacje(true);
        pole.ListaRozwijana()->addItem(QStringLiteral("Alpha"), 11);
        pole.ListaRozwijana()->addItem(QStringLiteral("Beta"), 42);
        // Nothing is chosen, so the first Down key picks index 0, "Alpha".
        pole.ListaRozwijana()->setCurrentIndex(-1);
        pole.UstawAktualizacje(false);
        // The handler is attached only after filling, so the recorder starts empty.
        pole.OnKomunikat = zapis.odbiorca();
        pole.resize(300, 30);
        pole.show();
        // The window must be exposed before key events reach the list.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pole));
    }

    // The user picks the item below the current one with the keyboard.
    void wybierzNastepny()
    {
        pole.ListaRozwijana()->setFocus();
        QTest::keyClick(pole.ListaRozwijana(), Qt::Key_Down);
    }
};

TEST_F(PoleMarki, UserChoiceReportsTheMakeIdThenTheEdit)
{
    wybierzNastepny();
    ASSERT_EQ(zapis.lista.size(), 2u);
    EXPECT_EQ(zapis.lista[0].nadawca, Nadawca::Kontrolki);
    EXPECT_EQ(zapis.lista[0].kod, ZdarzenieKontrolki::ListaInformacjiAuta);
    // The report carries the item's data (11), not its index (0).
    EXPECT_EQ(zapis.lista[0].numer, 11);
    EXPECT_EQ(zapis.lista[0].wartosc, 0);
    // The list report is followed by a text report whose number is 0. After it, GetText returns
    // the chosen item's text.
    EXPECT_EQ(zapis.lista[1].kod, ZdarzenieKontrolki::TekstInformacjiAuta);
    EXPECT_EQ(zapis.lista[1].numer, 0);
    EXPECT_EQ(pole.GetText(), QStringLiteral("Alpha"));
    wybierzNastepny();
    ASSERT_EQ(zapis.lista.size(), 4u);
    // The second Down picks "Beta", whose data is 42.
    EXPECT_EQ(zapis.lista[2].numer, 42);
}

TEST_F(PoleMarki, ListEventsOffReportOnlyTheEditAndUpdatingReportsNothing)
{
    // With list events off, a user choice still reports the edit but not the make id.
    pole.UstawZdarzeniaListy(false);
    wybierzNastepny();
    ASSERT_EQ(zapis.lista.size(), 1u);
    EXPECT_EQ(zapis.lista[0].kod, ZdarzenieKontrolki::TekstInformacjiAuta);
    EXPECT_EQ(pole.GetText(), QStringLiteral("Alpha"));
    zapis.lista.clear();
    pole.UstawZdarzeniaListy(true);
    // While updating is on, even a user choice reports nothing. Once it is off, a choice made by
    // the program through setCurrentIndex reports nothing either.
    pole.UstawAktualizacje(true);
    wybierzNastepny();
    EXPECT_TRUE(zapis.lista.empty());
    pole.UstawAktualizacje(false);
    pole.ListaRozwijana()->setCurrentIndex(0);  // the program's own choice
    EXPECT_TRUE(zapis.lista.empty());
}

TEST_F(PoleMarki, NoSelectionGivesAnEmptyText)
{
    EXPECT_TRUE(pole.GetText().isEmpty());
}

TEST(LTCarInfoControl, TypingReportsTheEditButTheProgramsTextDoesNot)
{
    LTCarInfoControl pole;
    ZapisKomunikatow zapis;
    pole.Setup(1, 1);
    pole.OnKomunikat = zapis.odbiorca();
    pole.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pole));
    // setText is the program's text, so no report is expected; only typed keys are the user's.
    pole.PoleEdycji()->setText(QStringLiteral("WVW"));
    EXPECT_TRUE(zapis.lista.empty());
    QTest::keyClicks(pole.PoleEdycji(), QStringLiteral("Z1"));
    // Two keys typed give two text reports, each with number 0 and value 0.
    ASSERT_EQ(zapis.lista.size(), 2u);
    EXPECT_EQ(zapis.lista[0].kod, ZdarzenieKontrolki::TekstInformacjiAuta);
    EXPECT_EQ(zapis.lista[0].numer, 0);
    EXPECT_EQ(zapis.lista[0].wartosc, 0);
    pole.UstawAktualizacje(true);
    // Typing while updating still changes the text but adds no report.
    QTest::keyClicks(pole.PoleEdycji(), QStringLiteral("3"));
    EXPECT_EQ(zapis.lista.size(), 2u);
    EXPECT_EQ(pole.PoleEdycji()->text(), QStringLiteral("WVWZ13"));
}

TEST(LTCarInfoControl, LockingDisablesListAndEdit)
{
    LTCarInfoControl pole;
    // SetEnabled(true) leaves the list and edit box disabled and SetEnabled(false) enables them;
    // the test name calls this locking.
    pole.SetEnabled(true);
    EXPECT_FALSE(pole.ListaRozwijana()->isEnabled());
    EXPECT_FALSE(pole.PoleEdycji()->isEnabled());
    pole.SetEnabled(false);
    EXPECT_TRUE(pole.ListaRozwijana()->isEnabled());
    EXPECT_TRUE(pole.PoleEdycji()->isEnabled());
}

TEST(LTCarInfoControl, LayoutSizesAndTheSmallestFont)
{
    struct Przypadek
    {
        int rodzaj;
        int rozmiar;
        int uzyty;
    };
    // Sizes below 8 are raised to 8 (6 becomes 8), while 11 and 12 are kept. The used size reaches
    // the label and the edit box or list of the kind.
    const Przypadek przypadki[] = {{1, 6, 8}, {1, 12, 12}, {0, 6, 8}, {0, 11, 11}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.rodzaj << " " << p.rozmiar);
        LTCarInfoControl pole;
        pole.Setup(p.rodzaj, 4);
        pole.SetCaption(QStringLiteral("Engine code"));
        pole.SetLayout(p.rozmiar, 90, 120);
        const auto* etykieta = pole.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(etykieta, nullptr);
        EXPECT_EQ(etykieta->text(), QStringLiteral("Engine code"));
        EXPECT_EQ(etykieta->font().pointSize(), p.uzyty);
        // SetLayout(size, 90, 120) gives the label width 90, while the edit box's parent is
        // expected at 150 wide.
        EXPECT_EQ(etykieta->width(), 90);
        EXPECT_EQ(pole.PoleEdycji()->parentWidget()->width(), 150);
        if (p.rodzaj == 1) {
            EXPECT_EQ(pole.PoleEdycji()->font().pointSize(), p.uzyty);
            EXPECT_EQ(pole.PoleEdycji()->width(), 150);
            EXPECT_EQ(pole.Przycisk()->height(), pole.PoleEdycji()->sizeHint().height());
        } else {
            EXPECT_EQ(pole.ListaRozwijana()->font().pointSize(), p.uzyty);
        }
        const QFontMetrics miara(pole.Przycisk()->font());
        // The button's parent is as wide as "..." in the button's font plus 10.
        EXPECT_EQ(pole.Przycisk()->parentWidget()->width(), miara.horizontalAdvance(QStringLiteral("...")) + 10);
    }
}

}  // namespace
