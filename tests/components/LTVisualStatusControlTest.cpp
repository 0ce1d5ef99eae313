/*
 * Tests LTVisualStatusControl, a coloured status light. UstawKolor(index, caption) takes
 * background and font colour from a fixed table, read through windowsColour. UstawStatus maps a
 * state to a table index and clears the caption. The widget also paints its panel, passes clicks
 * to OnClick and shrinks an overlong caption's font. Each test builds its own control, but steps
 * inside a test run in order, because some checks rely on the colour an earlier step left behind.
 */
#include "LTVisualStatusControl.h"

#include "WindowsColour.h"
#include "WygladKontrolek.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One expected row: the index passed to UstawKolor, the background as a Windows colour value, and
// whether the font must be white rather than black. The value is converted by windowsColour before
// comparing.
struct WierszTabeli
{
    int indeks;
    std::uint32_t tlo;  // Windows colour value
    bool bialaCzcionka;
};

// The whole status table, as the side panel relies on it.
constexpr WierszTabeli Tabela[] = {
    {0, 0x0000FF, false},  {1, 0xA4A0A0, false},  {2, 0x00FF00, false}, {3, 0x0079F2, false},  {4, 0x800080, true},
    {5, 0xFF00FF, false},  {6, 0xFFFF00, false},  {7, 0xC0C0C0, false}, {8, 0x00FF00, false},  {9, 0x0000FF, false},
    {10, 0x00FF00, false}, {11, 0x0000FF, false}, {12, 0x800080, true}, {13, 0x00FF00, false}, {14, 0x800080, true},
    {15, 0x800080, true},  {16, 0xFBD2CA, false},
};

// Walks indices 0 to 16 in order on one control. SCOPED_TRACE tags each failure with its index,
// and the caption "s<index>" checks that the caption is stored together with the colour.
TEST(LTVisualStatusControl, ColourTableGivesEveryIndexItsPanelAndFontColour)
{
    LTVisualStatusControl kontrolka;
    for (const auto& w : Tabela) {
        SCOPED_TRACE(w.indeks);
        kontrolka.UstawKolor(w.indeks, QStringLiteral("s%1").arg(w.indeks));
        EXPECT_EQ(kontrolka.KolorTla(), windowsColour(w.tlo));
        EXPECT_EQ(kontrolka.KolorCzcionki(), w.bialaCzcionka ? QColor(Qt::white) : QColor(Qt::black));
        EXPECT_EQ(kontrolka.Indeks(), w.indeks);
        EXPECT_EQ(kontrolka.Napis(), QStringLiteral("s%1").arg(w.indeks));
    }
}

TEST(LTVisualStatusControl, TheSameStateAgainKeepsItsLookAndAChangedOneShowsAtOnce)
{
    // A fresh light's index is 0 and its caption empty; state 0 given so still takes its colour.
    LTVisualStatusControl kontrolka;
    kontrolka.UstawKolor(0, QString());
    EXPECT_EQ(kontrolka.KolorTla(), windowsColour(0x0000FF));
    struct Krok
    {
        int indeks;
        const char* napis;
        std::uint32_t tlo;
        bool bialaCzcionka;
    };
    // Steps alternate repeats and changes: the same index and caption twice, a new caption with
    // the same index, a new index with the same caption, then back to 4. Each step must show its
    // own colours at once, whichever of the two changed.
    const Krok kroki[] = {
        {4, "waiting", 0x800080, true},   {4, "waiting", 0x800080, true}, {4, "czekanie", 0x800080, true},
        {6, "czekanie", 0xFFFF00, false}, {6, "gas", 0xFFFF00, false},    {4, "gas", 0x800080, true},
    };
    for (const auto& k : kroki) {
        SCOPED_TRACE(testing::Message() << k.indeks << " " << k.napis);
        kontrolka.UstawKolor(k.indeks, QString::fromLatin1(k.napis));
        EXPECT_EQ(kontrolka.Indeks(), k.indeks);
        EXPECT_EQ(kontrolka.Napis(), QString::fromLatin1(k.napis));
        EXPECT_EQ(kontrolka.KolorTla(), windowsColour(k.tlo));
        EXPECT_EQ(kontrolka.KolorCzcionki(), k.bialaCzcionka ? QColor(Qt::white) : QColor(Qt::black));
    }
}

// windowsColour reads the value with red in the low byte and blue in the high one. So 0x0000FF is
// pure red, 0xFF0000 pure blue, and 0x0079F2 gives R = 0xF2, G = 0x79, B = 0x00.
TEST(LTVisualStatusControl, WindowsColourValuesHaveRedInTheLowByte)
{
    EXPECT_EQ(windowsColour(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(windowsColour(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(windowsColour(0x0079F2), QColor(0xF2, 0x79, 0x00));
}

TEST(LTVisualStatusControl, IndexOutsideTheTableKeepsTheColourButTakesCaptionAndBlackFont)
{
    LTVisualStatusControl kontrolka;
    kontrolka.UstawKolor(4, QStringLiteral("waiting"));  // purple with white text
    // Both values lie just outside the table: 17 is one past the last row 16, and -1 is one below
    // 0. Index 4 set first makes the kept purple background and the change to a black font
    // visible.
    for (int indeks : {17, -1}) {
        SCOPED_TRACE(indeks);
        kontrolka.UstawKolor(indeks, QStringLiteral("other"));
        EXPECT_EQ(kontrolka.KolorTla(), windowsColour(0x800080));
        EXPECT_EQ(kontrolka.KolorCzcionki(), QColor(Qt::black));
        EXPECT_EQ(kontrolka.Napis(), QStringLiteral("other"));
        EXPECT_EQ(kontrolka.Indeks(), indeks);
    }
}

// UstawStatus maps states 0..4 to table indices 0, 3, 7, 9 and 11 and empties the caption. State 5
// is only stored in Stan(), leaving the index and caption from the previous UstawKolor.
TEST(LTVisualStatusControl, StatesShowTheirIndexWithoutCaptionOtherStatesAreOnlyStored)
{
    struct Przypadek
    {
        int stan;
        int indeks;
    };
    const Przypadek przypadki[] = {{0, 0}, {1, 3}, {2, 7}, {3, 9}, {4, 11}};
    LTVisualStatusControl kontrolka;
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.stan);
        // Index 16 with a caption is set before each state, so a pass shows that the status both
        // changed the index and emptied the caption.
        kontrolka.UstawKolor(16, QStringLiteral("file"));
        kontrolka.UstawStatus(p.stan);
        EXPECT_EQ(kontrolka.Stan(), p.stan);
        EXPECT_EQ(kontrolka.Indeks(), p.indeks);
        // The expected background is read from WygladKontrolek::Status for the mapped index and
        // converted through windowsColour, not written as a constant.
        EXPECT_EQ(kontrolka.KolorTla(), windowsColour(WygladKontrolek::Status(p.indeks)->Tlo));
        EXPECT_TRUE(kontrolka.Napis().isEmpty());
    }
    kontrolka.UstawKolor(2, QStringLiteral("connected"));
    kontrolka.UstawStatus(5);
    EXPECT_EQ(kontrolka.Stan(), 5);
    EXPECT_EQ(kontrolka.Indeks(), 2);
    EXPECT_EQ(kontrolka.Napis(), QStringLiteral("connected"));
}

TEST(LTVisualStatusControl, PictureShowsThePanelColour)
{
    LTVisualStatusControl kontrolka;
    kontrolka.resize(120, 30);
    kontrolka.UstawKolor(3, QStringLiteral("P"));  // petrol: orange
    // grab() renders the widget into a pixmap. Pixel (12, 15) on a 120 x 30 control is at mid
    // height, left of a one-letter caption.
    const QImage obraz = kontrolka.grab().toImage();
    // Left of the centred caption, inside the bevel.
    EXPECT_EQ(obraz.pixelColor(12, 15), QColor(0xF2, 0x79, 0x00));
    kontrolka.UstawKolor(6, QStringLiteral("G"));  // gas: aqua
    // 0xFFFF00 as a Windows value is aqua (0, 255, 255). The second grab shows the new colour with
    // no explicit update call between.
    EXPECT_EQ(kontrolka.grab().toImage().pixelColor(12, 15), QColor(0x00, 0xFF, 0xFF));
}

TEST(LTVisualStatusControl, ClickReachesTheOwner)
{
    LTVisualStatusControl kontrolka;
    kontrolka.resize(120, 30);
    int klikniecia = 0;
    // OnClick is a callable the owner assigns; this lambda counts its calls by reference.
    kontrolka.OnClick = [&] { ++klikniecia; };
    QTest::mouseClick(&kontrolka, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_EQ(klikniecia, 1);
}

}  // namespace

// A caption keeps both its ends: one wider than the light takes a smaller font until it fits,
// one that fits keeps the light's own size; a light as tall as WysokoscNapisu holds the line.
TEST(LTVisualStatusControl, ACaptionWiderThanItsLightGivesWayInSizeNotAtItsEnds)
{
    LTVisualStatusControl kontrolka;
    kontrolka.resize(256, 30);
    // The control is shown so the child label gets real geometry, and a caption's fit can be
    // measured against its contentsRect.
    kontrolka.show();
    // The caption is drawn by a child QLabel found with findChild. The test stops if there is
    // none, so the later dereferences are never reached with null.
    auto* napis = kontrolka.findChild<QLabel*>();
    ASSERT_NE(napis, nullptr);
    const struct
    {
        const char* tekst;
        bool mniejsza;
    } przypadki[] = {
        {"Connected", false},
        {"Searching for the controller on port COM12 (7)", true},
        {"Readout from file", false},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.tekst);
        // Index 2 each time, so only the caption changes between cases. Only the long one may take
        // a smaller point size, never below 7.
        kontrolka.UstawKolor(2, QString::fromLatin1(c.tekst));
        const QFont f = napis->font();
        EXPECT_EQ(f.pointSize() < kontrolka.font().pointSize(), c.mniejsza) << f.pointSize() << " pt";
        EXPECT_GE(f.pointSize(), 7);
        // Whatever size is chosen, the text's advance in that font must fit inside the label's
        // content width, so neither end of the caption is cut.
        EXPECT_LE(QFontMetrics(f).horizontalAdvance(napis->text()), napis->contentsRect().width());
    }
    // Wider again, the long caption is written at the light's own size.
    kontrolka.resize(700, 30);
    // After widening to 700 px the long caption fits again, and the test expects the shrink to be
    // undone on resize.
    EXPECT_EQ(napis->font().pointSize(), kontrolka.font().pointSize());
    EXPECT_GE(kontrolka.WysokoscNapisu(), QFontMetrics(kontrolka.font()).height());
}
