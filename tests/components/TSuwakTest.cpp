/*
 * Tests a vertical slider whose value is clamped to -50..50: how values map to thumb heights and
 * back, clamping in UstawWartosc, mouse drags that start only on the thumb, arrow-key steps, and
 * the disabled state. The fixture makes the slider 74 by 300 pixels, so the thumb's centre column
 * is x 37. It also counts every OnZmiana callback in zmiany, so each test can check how many
 * changes were reported.
 */
#include "TSuwak.h"

#include "LocaleTestu.h"

#include <QLocale>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Suwak : ::testing::Test
{
    // The C locale keeps the decimal point in Tekst's output a full stop, as the expected strings
    // need.
    const testsupport::ZmianaLocale locale{QLocale::c()};
    QWidget okno;
    TSuwak* suwak = nullptr;
    int zmiany = 0;

    void SetUp() override
    {
        okno.resize(200, 300);
        suwak = new TSuwak(&okno);
        suwak->setGeometry(0, 0, 74, 300);
        suwak->OnZmiana = [this](TSuwak*) { ++zmiany; };
        okno.show();
    }
    // The thumb centre for the current value, so a press lands on the thumb whatever value the
    // test has set.
    QPoint kciuk() const { return {37, TSuwak::PozycjaSuwaka(300, suwak->Wartosc())}; }
};

}  // namespace

TEST(TSuwakGeometry, ThumbPositionAndDragValue)
{
    // Height 300: track bottom 266, length 242.
    struct Case
    {
        int wartosc, y;
    };
    // Each step is 2.42 pixels of the 242-pixel track, so value 1 lies between 142 and 143 and is
    // expected at 142.
    const Case cases[] = {{-50, 266}, {0, 145}, {50, 24}, {1, 142}};
    for (const auto& c : cases)
        EXPECT_EQ(TSuwak::PozycjaSuwaka(300, c.wartosc), c.y) << c.wartosc;
    struct Drag
    {
        int y, wartosc;
    };
    // Positions past either track end clamp to the limits; 143 maps back to 0 and 142 to 1.
    const Drag drags[] = {{0, 50}, {24, 50}, {145, 0}, {266, -50}, {400, -50}, {143, 0}, {142, 1}};
    for (const auto& d : drags)
        EXPECT_EQ(TSuwak::WartoscZPozycji(300, d.y), d.wartosc) << d.y;
}

TEST_F(Suwak, SetValueClampsAndReports)
{
    suwak->UstawWartosc(80);
    EXPECT_EQ(suwak->Wartosc(), 50);
    // Tekst shows tenths with a space on each side, so 50 reads as 5.0.
    EXPECT_EQ(TSuwak::Tekst(suwak->Wartosc()), " 5.0 ");
    EXPECT_EQ(zmiany, 1);
    suwak->UstawWartosc(-51);
    EXPECT_EQ(suwak->Wartosc(), -50);
    EXPECT_EQ(TSuwak::Tekst(-5), " -0.5 ");
}

TEST_F(Suwak, DragBeyondTheTrackEnds)
{
    QTest::mousePress(suwak, Qt::LeftButton, Qt::NoModifier, kciuk());
    QTest::mouseMove(suwak, QPoint(37, 2));
    EXPECT_EQ(suwak->Wartosc(), 50);
    QTest::mouseMove(suwak, QPoint(37, 299));
    EXPECT_EQ(suwak->Wartosc(), -50);
    QTest::mouseRelease(suwak, Qt::LeftButton, Qt::NoModifier, QPoint(37, 299));
    // After release, moves must neither change the value nor report.
    const int poZwolnieniu = zmiany;
    QTest::mouseMove(suwak, QPoint(37, 10));
    EXPECT_EQ(suwak->Wartosc(), -50);
    EXPECT_EQ(zmiany, poZwolnieniu);
    // A press beside the thumb does not start a drag.
    QTest::mousePress(suwak, Qt::LeftButton, Qt::NoModifier, QPoint(5, 100));
    QTest::mouseMove(suwak, QPoint(5, 10));
    EXPECT_EQ(suwak->Wartosc(), -50);
}

TEST_F(Suwak, KeysStepAndReportAtTheLimitToo)
{
    suwak->UstawWartosc(49);
    zmiany = 0;
    EXPECT_TRUE(suwak->KeyDown(Qt::Key_Up));
    EXPECT_EQ(suwak->Wartosc(), 50);
    // At the limit, Up still returns true and reports, though the value stays 50.
    EXPECT_TRUE(suwak->KeyDown(Qt::Key_Up));
    EXPECT_EQ(suwak->Wartosc(), 50);
    EXPECT_EQ(zmiany, 2);
    EXPECT_TRUE(suwak->KeyDown(Qt::Key_Down));
    EXPECT_EQ(suwak->Wartosc(), 49);
    // Left is not handled: KeyDown returns false and reports nothing.
    EXPECT_FALSE(suwak->KeyDown(Qt::Key_Left));
    EXPECT_EQ(zmiany, 3);
}

TEST_F(Suwak, DisabledSliderIgnoresEverythingAndDrawsNoGrips)
{
    suwak->UstawWlaczony(false);
    zmiany = 0;
    QTest::mousePress(suwak, Qt::LeftButton, Qt::NoModifier, kciuk());
    QTest::mouseMove(suwak, QPoint(37, 2));
    EXPECT_FALSE(suwak->KeyDown(Qt::Key_Up));
    EXPECT_EQ(suwak->Wartosc(), 0);
    EXPECT_EQ(zmiany, 0);
    const QImage obraz = suwak->grab().toImage();
    const QColor twarz = suwak->palette().color(QPalette::Button);
    // The grip rectangle's centre is purple when enabled; disabled the thumb is face-coloured.
    EXPECT_EQ(obraz.pixelColor(37, kciuk().y()), twarz);
    suwak->UstawWlaczony(true);
    const QColor uchwyt = suwak->grab().toImage().pixelColor(37, kciuk().y());
    EXPECT_TRUE(uchwyt == QColor(128, 0, 128) || uchwyt == QColor(255, 160, 0)) << uchwyt.name().toStdString();
}
