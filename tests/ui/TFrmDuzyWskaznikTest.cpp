/*
 * Tests for the large gauge windows opened from the gauges menu. The fixture builds the main
 * window at a fixed size and place, fills the menu, and returns the entry whose "Tag" is parameter
 * 1. Triggering that entry opens one gauge. Its size, place and value colour are stored when it
 * closes, when the menu is rebuilt or when the window starts afresh, and the next opening reuses
 * them. Two tests without a main window check font fitting and that an unchanged value text is not
 * written again.
 */
#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknaTestowe.h"

#include "TFrmDuzyWskaznik.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>

namespace {

// Finds the entry whose "Tag" property equals the parameter number, or returns null when none
// carries it, as before the menu is filled.
QAction* pozycjaMenu(QMenu* menu, int parametr)
{
    for (QAction* a : menu->actions())
        if (a->property("Tag").toInt() == parametr)
            return a;
    return nullptr;
}

}  // namespace

class TFrmDuzyWskaznikOkno : public OknaTestowe
{
protected:
    QAction* przygotuj()
    {
        utworz();
        // A fixed size and place give the centring checks a known centre to compare against.
        okno->resize(1000, 700);
        okno->move(100, 50);
        Pokoj<OknaProgramu>(*okno).OdswiezMenuWskaznikow();
        QAction* a = pozycjaMenu(kontrolkaOkna<QMenu>(*okno, "menuWskazniki"), 1);
        // EXPECT rather than ASSERT, since gtest's fatal assertions need a void function; each
        // caller asserts the result itself.
        EXPECT_NE(a, nullptr);
        return a;
    }
};

TEST_F(TFrmDuzyWskaznikOkno, FirstOpeningIsCentredWithTheFormsSizeAndASecondClickOpensNothing)
{
    QAction* a = przygotuj();
    ASSERT_NE(a, nullptr);
    a->trigger();
    ASSERT_EQ(Pokoj<OknaProgramu>(*okno).DuzeWskazniki().size(), 1u);
    TFrmDuzyWskaznik* w = Pokoj<OknaProgramu>(*okno).DuzeWskazniki()[0];
    EXPECT_TRUE(a->isChecked());
    EXPECT_EQ(w->Parametr(), 1);
    EXPECT_EQ(w->size(), QSize(507, 132));
    // Centred means the two frame centres lie within 4 pixels of each other (Manhattan distance),
    // which allows for rounding.
    EXPECT_LE((w->frameGeometry().center() - okno->frameGeometry().center()).manhattanLength(), 4);
    EXPECT_EQ(w->windowTitle(), okno->Jezyk()->NazwaParametru(1));

    a->trigger();
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).DuzeWskazniki().size(), 1u);
    EXPECT_TRUE(a->isChecked());
}

TEST_F(TFrmDuzyWskaznikOkno, ClosingStoresGeometryAndColourAndTheNextOpeningUsesThem)
{
    QAction* a = przygotuj();
    ASSERT_NE(a, nullptr);
    a->trigger();
    TFrmDuzyWskaznik* w = Pokoj<OknaProgramu>(*okno).DuzeWskazniki()[0];
    w->resize(640, 200);
    w->move(30, 40);
    w->WybierzKolor = [](const QColor&) { return std::optional<QColor>(QColor(0x12, 0x34, 0x56)); };
    w->pnlWartoscDblClick();
    // The picked colour with red 0x12, green 0x34 and blue 0x56 reads back as 0x563412, with red
    // in the low byte.
    EXPECT_EQ(w->KolorWartosci(), 0x563412);

    w->close();
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(Pokoj<OknaProgramu>(*okno).DuzeWskazniki().empty());
    // The stored record is {width, height, top, left}, so a window moved to x 30, y 40 reads back
    // as 640, 200, 40, 30.
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).OdczytajPozycjeWskaznika(1), (std::array<int, 4>{640, 200, 40, 30}));
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).OdczytajDPB(1), 0x563412);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    a->trigger();
    ASSERT_EQ(Pokoj<OknaProgramu>(*okno).DuzeWskazniki().size(), 1u);
    TFrmDuzyWskaznik* znow = Pokoj<OknaProgramu>(*okno).DuzeWskazniki()[0];
    EXPECT_EQ(znow->size(), QSize(640, 200));
    EXPECT_EQ(znow->pos(), QPoint(30, 40));
    EXPECT_EQ(znow->KolorWartosci(), 0x563412);
}

TEST_F(TFrmDuzyWskaznikOkno, TopZeroIsNotAppliedAndTheWindowOpensCentred)
{
    QAction* a = przygotuj();
    ASSERT_NE(a, nullptr);
    // The arguments are width 600, height 180, top 0 and left 25. Only the size is applied, and
    // the window opens centred.
    Pokoj<OknaProgramu>(*okno).ZapiszPozycjeWskaznika(1, 600, 180, 0, 25);
    a->trigger();
    TFrmDuzyWskaznik* w = Pokoj<OknaProgramu>(*okno).DuzeWskazniki()[0];
    EXPECT_EQ(w->size(), QSize(600, 180));
    EXPECT_LE((w->frameGeometry().center() - okno->frameGeometry().center()).manhattanLength(), 4);
}

TEST_F(TFrmDuzyWskaznikOkno, RebuildingTheMenuClosesAndStoresEveryGauge)
{
    QAction* a = przygotuj();
    ASSERT_NE(a, nullptr);
    a->trigger();
    Pokoj<OknaProgramu>(*okno).DuzeWskazniki()[0]->resize(700, 300);
    Pokoj<OknaProgramu>(*okno).OdswiezMenuWskaznikow();
    EXPECT_TRUE(Pokoj<OknaProgramu>(*okno).DuzeWskazniki().empty());
    // Element 0 is the width, taken from the resize just before the rebuild.
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).OdczytajPozycjeWskaznika(1)[0], 700);
}

// Starting afresh leaves no gauge of the last controller: each closes as a user closes it (its
// place stored), is freed, and the menu holds nothing until the next identification fills it.
TEST_F(TFrmDuzyWskaznikOkno, StartingAfreshClosesTheGaugesAndEmptiesTheMenu)
{
    QAction* a = przygotuj();
    ASSERT_NE(a, nullptr);
    a->trigger();
    QPointer<TFrmDuzyWskaznik> w = Pokoj<OknaProgramu>(*okno).DuzeWskazniki()[0];
    w->resize(700, 300);

    okno->WrocDoStanuPoczatkowego();
    // The gauge is freed by deferred deletion, so the QPointer becomes null only once posted
    // deletions run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(Pokoj<OknaProgramu>(*okno).DuzeWskazniki().empty());
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).OdczytajPozycjeWskaznika(1)[0], 700);
    EXPECT_TRUE(kontrolkaOkna<QMenu>(*okno, "menuWskazniki")->actions().isEmpty());
}

TEST(TFrmDuzyWskaznik, FontFitsThePanelAndASmallPanelKeepsThePreviousSize)
{
    QFont f;
    f.setBold(true);
    // The result is the largest pixel size that fits. At 500×90 the text height stays under 70,
    // and one pixel more reaches either that height or a width of 460. At 30×20 no size fits and
    // nothing is returned.
    const auto duzy = TFrmDuzyWskaznik::DopasujCzcionke(f, TFrmDuzyWskaznik::Wzor, QSize(500, 90));
    ASSERT_TRUE(duzy.has_value());
    f.setPixelSize(*duzy);
    EXPECT_LT(QFontMetrics(f).height(), 90 - 20);
    f.setPixelSize(*duzy + 1);
    const QFontMetrics wiekszy(f);
    EXPECT_TRUE(wiekszy.height() >= 70 || wiekszy.horizontalAdvance(TFrmDuzyWskaznik::Wzor) >= 460);
    EXPECT_FALSE(TFrmDuzyWskaznik::DopasujCzcionke(f, TFrmDuzyWskaznik::Wzor, QSize(30, 20)).has_value());

    TFrmDuzyWskaznik okno;
    okno.show();
    okno.FormResize();
    const int przed = okno.pnlWartosc->font().pixelSize();
    // No size fits a 20×10 panel, so FormResize keeps the font it already had.
    okno.pnlWartosc->setFixedSize(20, 10);
    okno.FormResize();
    EXPECT_EQ(okno.pnlWartosc->font().pixelSize(), przed);
}

TEST(TFrmDuzyWskaznik, SameValueTextIsNotWrittenAgain)
{
    TFrmDuzyWskaznik okno;
    okno.UstawWartosc(QStringLiteral("850 [rpm]"));
    // The label is overwritten behind UstawWartosc's back. Repeating the same value leaves "x",
    // which shows that a text equal to the last one written is skipped.
    okno.pnlWartosc->setText(QStringLiteral("x"));
    okno.UstawWartosc(QStringLiteral("850 [rpm]"));
    EXPECT_EQ(okno.pnlWartosc->text(), QStringLiteral("x"));
    okno.UstawWartosc(QStringLiteral("900 [rpm]"));
    EXPECT_EQ(okno.pnlWartosc->text(), QStringLiteral("900 [rpm]"));
}
