/*
 * Exercises the live parameter display: the shared value formatter, when the display rebuilds its
 * value text, the marker, name and value column percentages, marker clicks and legend drawing,
 * font-driven height, and what the value label leaves on screen. Most tests use a fixture display
 * with parameter 3, format "0" and unit "[kPa]", whose outgoing messages land in a recorder. The
 * window tests put the display inside a laid-out window and count layout requests and paints with
 * an application-wide event filter. The pixel tests grab the screen and compare it with a separate
 * plain QLabel that copies the value label's font, palette, alignment, margins and size.
 */
#include "LTVisualParamControl.h"

#include "LocaleTestu.h"
#include "WindowsColour.h"
#include "WygladKontrolek.h"
#include "ZapisKomunikatow.h"
#include "ZdarzeniaKontrolek.h"

#include <QBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Fills only the id, number format and unit text that these tests read. Every other field keeps
// its default.
TParametrBiezacy parametr(int id, const QString& format, const QString& jednostka)
{
    TParametrBiezacy p;
    p.Id = id;
    p.Format = format;
    p.Unit.Text = jednostka;
    return p;
}

TEST(LTVisualParamControlTekst, ValueTextByUnitVoltageModeAndStyle)
{
    struct Przypadek
    {
        const char* format;
        double wartosc;
        bool jednostka;
        bool napiecie;
        int styl;
        const char* tekst;
    };
    // Each row holds the format, the value, whether the unit is shown, voltage mode, style and the
    // expected text. For example, 1.25 with format "0.0" must come out as "1.3".
    const Przypadek przypadki[] = {
        {"0", 2150.4, true, false, 0, "2150 [rpm]"},
        {"0.0", 1.25, true, false, 1, "1.3 [bar]"},
        {"0", 12.345, true, true, 0, "12.35 [V]"},  // voltage mode: two decimals whatever the format
        {"0.000", 3.0, true, true, 1, "3.00 [V]"},
        {"0", 12.345, true, true, 2, "12 [bar]"},  // style 2 keeps its own text
        {"0.0", 7.04, false, false, 0, "7.0"},  // injector rows: the bare number
        {"0.0", 7.04, false, true, 0, "7.0"},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        // The unit is taken as everything after the first space of the expected text, so "2150
        // [rpm]" gives "[rpm]" and "7.0" gives an empty unit.
        const QString jednostka = QString::fromLatin1(p.tekst).section(u' ', 1);
        // In voltage mode with a style other than 2, the parameter gets "[bar]". An expected "[V]"
        // therefore has to come from voltage mode itself, while the style 2 row keeps its own
        // "[bar]".
        const auto par = parametr(1, QString::fromLatin1(p.format), p.napiecie && p.styl != 2 ? "[bar]" : jednostka);
        EXPECT_EQ(WygladKontrolek::TekstWartosci(par, p.wartosc, p.jednostka, p.napiecie, p.styl).toStdString(),
                  p.tekst);
    }
}

// The display is built with no parent, so it becomes its own top-level window in the tests that
// show it.
struct Wyswietlacz : ::testing::Test
{
    LTVisualParamControl kontrolka{nullptr, 0};
    ZapisKomunikatow zapis;

    void SetUp() override
    {
        kontrolka.UstawParametr(parametr(3, QStringLiteral("0"), QStringLiteral("[kPa]")));
        // Every message the display sends goes to the recorder, so a test can read zapis.lista
        // afterwards.
        kontrolka.OnKomunikat = zapis.odbiorca();
    }
    // Children are found by object name ("wartosc", "nazwa", "znacznik"), and findChild gives
    // nullptr when no such child exists.
    QLabel* etykieta(const char* nazwa) const { return kontrolka.findChild<QLabel*>(QString::fromLatin1(nazwa)); }
    QWidget* znacznik() const { return kontrolka.findChild<QWidget*>(QStringLiteral("znacznik")); }
};

TEST_F(Wyswietlacz, TheSameValueTwiceBuildsTheTextOnce)
{
    kontrolka.SetValue(101.0);
    EXPECT_EQ(kontrolka.TekstWartosci(), QStringLiteral("101 [kPa]"));
    // Writing over the label by hand shows whether the next SetValue rebuilt the text. The text
    // stays "marked" for an equal 101.0, and 102.0 replaces it.
    etykieta("wartosc")->setText(QStringLiteral("marked"));
    kontrolka.SetValue(101.0);
    EXPECT_EQ(kontrolka.TekstWartosci(), QStringLiteral("marked"));
    kontrolka.SetValue(102.0);
    EXPECT_EQ(kontrolka.TekstWartosci(), QStringLiteral("102 [kPa]"));
}

TEST_F(Wyswietlacz, VoltageModeShowsTheSameValueAgainInVolts)
{
    kontrolka.SetValue(4.5);
    kontrolka.SetVoltageMode(true);
    // The same 4.5 gives "4.50 [V]" once voltage mode is on. The mode takes part in deciding
    // whether to rebuild, not only the value.
    kontrolka.SetValue(4.5);
    EXPECT_EQ(kontrolka.TekstWartosci(), QStringLiteral("4.50 [V]"));
    kontrolka.SetVoltageMode(false);
    kontrolka.SetValue(4.5);
    // Back out of voltage mode, format "0" rounds the same 4.5 to "5 [kPa]".
    EXPECT_EQ(kontrolka.TekstWartosci(), QStringLiteral("5 [kPa]"));
}

TEST_F(Wyswietlacz, FirstValueIsShownWhateverItIs)
{
    // -1 and -999 were once markers for "nothing shown yet"; as real values they still show.
    kontrolka.SetValue(-1.0);
    // The very first value builds a text even when it is -1. After voltage mode is switched on,
    // -999 shows with two decimals.
    EXPECT_EQ(kontrolka.TekstWartosci(), QStringLiteral("-1 [kPa]"));
    kontrolka.SetVoltageMode(true);
    kontrolka.SetValue(-999.0);
    EXPECT_EQ(kontrolka.TekstWartosci(), QStringLiteral("-999.00 [V]"));
}

TEST_F(Wyswietlacz, NewUnitAfterTranslationShowsTheLastValueNeverASentinel)
{
    // Never given a value: it stays empty.
    kontrolka.OdswiezJednostke(QStringLiteral("[hPa]"));
    // A unit change before any SetValue formats nothing, so the text stays empty.
    EXPECT_TRUE(kontrolka.TekstWartosci().isEmpty());
    // Voltage mode armed but no new value yet: the last real value, not a placeholder.
    kontrolka.SetValue(7.0);
    // Voltage mode is switched on and off with no value in between. The unit change must then
    // re-render the last real value, 7, with "[psi]".
    kontrolka.SetVoltageMode(true);
    kontrolka.SetVoltageMode(false);
    kontrolka.OdswiezJednostke(QStringLiteral("[psi]"));
    EXPECT_EQ(kontrolka.TekstWartosci(), QStringLiteral("7 [psi]"));
    // The unit change is also written into the stored parameter, not only into the label.
    EXPECT_EQ(kontrolka.Parametr().Unit.Text, QStringLiteral("[psi]"));
}

// A value shown again after what its text is made of changed gets the text made anew, not the one
// it had before.
TEST_F(Wyswietlacz, AValueShownAgainAfterItsTextChangedItsMakingGetsTheNewText)
{
    // Each change names a setting, the format to start from, one lambda that applies the change
    // and one that undoes it, and the texts expected with and without it.
    struct Zmiana
    {
        const char* nazwa;
        const char* format;
        std::function<void()> zmien;
        std::function<void()> cofnij;
        const char* tekstPrzed;
        const char* tekstPo;
    };
    const auto format = [&](const char* f) {
        kontrolka.UstawParametr(parametr(3, QString::fromLatin1(f), QStringLiteral("[kPa]")));
    };
    // The cases start from the C locale, so every case but the Polish one expects a decimal point.
    testsupport::ZmianaLocale locale(QLocale::c());
    const Zmiana zmiany[] = {
        {"another format", "0", [&] { format("0.0"); }, [&] { format("0"); }, "101 [kPa]", "101.2 [kPa]"},
        {"another unit", "0", [&] { kontrolka.OdswiezJednostke(QStringLiteral("[psi]")); },
         [&] { kontrolka.OdswiezJednostke(QStringLiteral("[kPa]")); }, "101 [kPa]", "101 [psi]"},
        {"without the unit", "0", [&] { kontrolka.SetShowUnit(false); }, [&] { kontrolka.SetShowUnit(true); },
         "101 [kPa]", "101"},
        {"voltage mode", "0", [&] { kontrolka.SetVoltageMode(true); }, [&] { kontrolka.SetVoltageMode(false); },
         "101 [kPa]", "101.20 [V]"},
        {"a decimal comma", "0.0", [&] { locale.Ustaw(QLocale(QLocale::Polish, QLocale::Poland)); },
         [&] { locale.Ustaw(QLocale::c()); }, "101.2 [kPa]", "101,2 [kPa]"},
    };
    for (const auto& z : zmiany) {
        SCOPED_TRACE(z.nazwa);
        // Each case sets its starting format first, because the format case itself changes the
        // format.
        format(z.format);
        kontrolka.SetValue(101.2);
        // Showing 99.0 after 101.2 makes 101.2 a value seen before. The check after the change
        // therefore proves that an earlier text for it is not reused: in voltage mode it must
        // become "101.20 [V]", not "101 [kPa]".
        kontrolka.SetValue(99.0);
        z.zmien();
        kontrolka.SetValue(101.2);
        EXPECT_EQ(kontrolka.TekstWartosci(), QString::fromLatin1(z.tekstPo));
        z.cofnij();
        // The same back-and-forth after undoing brings back the original text and leaves the
        // display as the next case expects.
        kontrolka.SetValue(99.0);
        kontrolka.SetValue(101.2);
        EXPECT_EQ(kontrolka.TekstWartosci(), QString::fromLatin1(z.tekstPrzed));
    }
}

TEST_F(Wyswietlacz, LayoutsChangeOnlyBetweenWithAndWithoutMarker)
{
    using K = WygladKontrolek::Kolumny;
    // A step calls one layout method through a member pointer and expects the marker, name and
    // value percentages and whether the marker is shown.
    struct Krok
    {
        void (LTVisualParamControl::*uklad)();
        K kolumny;
        bool znacznik;
        const char* nazwa;
    };
    // The steps run in order on one display, so each result depends on the layouts before it. On a
    // fresh display wide and centred both keep 8/55/37. Each no-marker step gives 0/50/50. Wide
    // after a no-marker layout gives 8/51/41, and centred called while the marker is shown keeps
    // those columns. Centred straight after a no-marker layout gives 20/30/50.
    const Krok kroki[] = {
        {&LTVisualParamControl::LayoutWide, {8, 55, 37}, true, "wide on a fresh display"},
        {&LTVisualParamControl::LayoutCentred, {8, 55, 37}, true, "centred on a fresh display"},
        {&LTVisualParamControl::LayoutNoMarker2, {0, 50, 50}, false, "no marker 2"},
        {&LTVisualParamControl::LayoutNoMarker, {0, 50, 50}, false, "no marker when already without"},
        {&LTVisualParamControl::LayoutWide, {8, 51, 41}, true, "wide"},
        {&LTVisualParamControl::LayoutCentred, {8, 51, 41}, true, "centred when already with marker"},
        {&LTVisualParamControl::LayoutNoMarker, {0, 50, 50}, false, "no marker"},
        {&LTVisualParamControl::LayoutCentred, {20, 30, 50}, true, "centred"},
    };
    for (const auto& k : kroki) {
        SCOPED_TRACE(k.nazwa);
        (kontrolka.*k.uklad)();
        EXPECT_EQ(kontrolka.KolumnyUkladu(), k.kolumny);
        EXPECT_EQ(kontrolka.MaZnacznik(), k.znacznik);
        // The marker widget is hidden exactly in the steps whose layout has no marker.
        EXPECT_EQ(znacznik()->isHidden(), !k.znacznik);
    }
}

TEST_F(Wyswietlacz, ColumnsShareTheWidthInPercent)
{
    kontrolka.resize(400, 20);
    kontrolka.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kontrolka));
    struct Przypadek
    {
        void (LTVisualParamControl::*uklad)();
        int znacznik;
        int nazwa;
        int wartosc;
    };
    // At 400 pixels, 8/55/37 gives 32/220/148, 0/50/50 gives 200/200, and 20/30/50 gives
    // 80/120/200, each allowed one pixel off.
    const Przypadek przypadki[] = {
        {&LTVisualParamControl::LayoutWide, 32, 220, 148},  // fresh: 8/55/37
        {&LTVisualParamControl::LayoutNoMarker, 0, 200, 200},
        {&LTVisualParamControl::LayoutCentred, 80, 120, 200},
    };
    for (const auto& p : przypadki) {
        (kontrolka.*p.uklad)();
        // activate() applies the layout at once, so the widths can be read without running the
        // event loop.
        kontrolka.layout()->activate();
        // With no marker, the hidden marker's width is not checked.
        if (p.znacznik > 0) {
            EXPECT_NEAR(znacznik()->width(), p.znacznik, 1);
        }
        EXPECT_NEAR(etykieta("nazwa")->width(), p.nazwa, 1);
        EXPECT_NEAR(etykieta("wartosc")->width(), p.wartosc, 1);
    }
    // The last layout in the list is centred, which leaves the name label centred horizontally.
    EXPECT_EQ(etykieta("nazwa")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(Wyswietlacz, ColumnsFollowTheDisplaysWidthAndFontSize)
{
    kontrolka.resize(400, 20);
    kontrolka.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kontrolka));
    kontrolka.SetValue(101.0);
    struct Przypadek
    {
        int szerokosc;
        int znacznik;
        int nazwa;
        int wartosc;
    };
    // Fresh: 8/55/37.
    const Przypadek przypadki[] = {{400, 32, 220, 148}, {200, 16, 110, 74}, {300, 24, 165, 111}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.szerokosc);
        kontrolka.resize(p.szerokosc, kontrolka.height());
        // The resize reaches the layout only through the event loop.
        QCoreApplication::processEvents();
        EXPECT_NEAR(znacznik()->width(), p.znacznik, 1);
        EXPECT_NEAR(etykieta("nazwa")->width(), p.nazwa, 1);
        EXPECT_NEAR(etykieta("wartosc")->width(), p.wartosc, 1);
        // The value label's right edge is the display's last pixel column, so the columns fill the
        // width with no gap on the right.
        EXPECT_EQ(etykieta("wartosc")->geometry().right(), p.szerokosc - 1);
    }
    // A larger font makes a taller display; the labels fill it above the etched edge.
    kontrolka.SetFontSize(16);
    QCoreApplication::processEvents();
    EXPECT_EQ(etykieta("nazwa")->height(), kontrolka.height() - 2);
    EXPECT_EQ(etykieta("wartosc")->height(), kontrolka.height() - 2);
    // The value label is at least one line of its bold font tall.
    EXPECT_GE(etykieta("wartosc")->height(), QFontMetrics(etykieta("wartosc")->font()).height());
}

// Live values change ten times a second: a new value is drawn in its own label, and the window
// the display sits in is not laid out again for it.
TEST(LTVisualParamControlWOknie, ANewValueIsDrawnWithoutLayingOutTheWindow)
{
    // Counts LayoutRequest events on the window and Paint events on the value label. It returns
    // false, so every event still reaches its target.
    struct Licznik : QObject
    {
        QObject* okno = nullptr;
        QObject* etykieta = nullptr;
        int uklady = 0;
        int malowania = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == okno && e->type() == QEvent::LayoutRequest)
                ++uklady;
            if (o == etykieta && e->type() == QEvent::Paint)
                ++malowania;
            return false;
        }
    };
    QWidget okno;
    auto* uklad = new QVBoxLayout(&okno);
    auto* kontrolka = new LTVisualParamControl(&okno, 0);
    kontrolka->UstawParametr(parametr(1, QStringLiteral("0"), QStringLiteral("[rpm]")));
    uklad->addWidget(kontrolka);
    // A second widget under the display in a vertical layout gives the window a layout that any
    // change to the display's size needs would disturb.
    uklad->addWidget(new QLabel(QStringLiteral("below"), &okno));
    okno.resize(260, 80);
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    kontrolka->SetValue(800.0);
    // The first value and the layout work it causes settle before counting starts.
    QCoreApplication::processEvents();

    Licznik licznik;
    licznik.okno = &okno;
    licznik.etykieta = kontrolka->findChild<QLabel*>(QStringLiteral("wartosc"));
    // An application-wide filter sees the events of every object, so one filter watches both the
    // window and the label.
    qApp->installEventFilter(&licznik);
    // 99999 is far wider than 810 and 7 far narrower. Text width must not make the window lay out
    // again.
    for (double obroty : {810.0, 1250.0, 99999.0, 7.0}) {
        SCOPED_TRACE(obroty);
        const int malowaniaPrzed = licznik.malowania;
        kontrolka->SetValue(obroty);
        QCoreApplication::processEvents();
        // The expected text uses no decimals, as format "0" does, so 1250 becomes "1250 [rpm]".
        EXPECT_EQ(kontrolka->TekstWartosci(), QString::number(obroty, 'f', 0) + QStringLiteral(" [rpm]"));
        EXPECT_GT(licznik.malowania, malowaniaPrzed) << "the new value was not drawn";
    }
    qApp->removeEventFilter(&licznik);
    // Checked once after the loop, so no layout request may come from any of the four values.
    EXPECT_EQ(licznik.uklady, 0) << "a new value laid out the window";
}

TEST_F(Wyswietlacz, MarkerClickAsksForTheChannelSettings)
{
    kontrolka.SetColour(0x00FF00);
    kontrolka.resize(200, 20);
    kontrolka.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kontrolka));
    QTest::mouseClick(znacznik(), Qt::LeftButton);
    // A single click gives exactly one message.
    ASSERT_EQ(zapis.lista.size(), 1u);
    const auto& k = zapis.lista[0];
    EXPECT_EQ(k.nadawca, Nadawca::Kontrolki);
    EXPECT_EQ(k.kod, ZdarzenieKontrolki::KlikZnacznika);
    // The number is the parameter id set in SetUp, and the value is the colour set above.
    EXPECT_EQ(k.numer, 3);
    EXPECT_EQ(k.wartosc, 0x00FF00);
    EXPECT_EQ(k.obiekt, nullptr);
    EXPECT_FALSE(k.zDanymi);
    // A click on the name is no marker click.
    QTest::mouseClick(etykieta("nazwa"), Qt::LeftButton);
    // The click on the name label adds nothing to the recorder.
    EXPECT_EQ(zapis.lista.size(), 1u);
}

TEST_F(Wyswietlacz, MarkerDrawsTheLegendLineOnlyWhileTheChannelIsVisible)
{
    kontrolka.resize(400, 20);
    // Colours carry red in the low byte, so 0xFF0000 draws as QColor(0, 0, 255) and 0x0000FF as
    // QColor(255, 0, 0).
    kontrolka.SetColour(0xFF0000);  // blue
    kontrolka.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kontrolka));
    QWidget* box = znacznik();
    // The box sits 2 pixels in from the sides and 1 from top and bottom; the line crosses its middle.
    const QRect pole = box->rect().adjusted(2, 1, -2, -1);
    // One point lies at the middle of the box and another on its left edge two pixels down, where
    // the grey frame runs.
    const QPoint linia(pole.left() + pole.width() / 2, pole.top() + pole.height() / 2);
    const QPoint ramka(pole.left(), pole.top() + 2);

    QImage obraz = box->grab().toImage();
    // Before the channel is made visible, the middle of the box is white and carries no legend
    // line.
    EXPECT_EQ(obraz.pixelColor(linia), QColor(Qt::white));
    EXPECT_EQ(obraz.pixelColor(ramka), QColor(0xC0, 0xC0, 0xC0));

    kontrolka.SetScopeVisible(true);
    // PaintMarker is called after SetScopeVisible so that the marker is redrawn with the line.
    kontrolka.PaintMarker();
    obraz = box->grab().toImage();
    EXPECT_EQ(obraz.pixelColor(linia), QColor(0, 0, 255));
    // The line is two pixels thick: the middle row and the row below it take the colour, and the
    // rows just above and two below stay white.
    EXPECT_EQ(obraz.pixelColor(linia + QPoint(0, 1)), QColor(0, 0, 255));
    EXPECT_EQ(obraz.pixelColor(linia + QPoint(0, 2)), QColor(Qt::white));
    EXPECT_EQ(obraz.pixelColor(linia - QPoint(0, 1)), QColor(Qt::white));

    kontrolka.SetColour(0x0000FF);  // red
    // While the channel is visible, SetColour alone redraws the line in the new colour.
    EXPECT_EQ(box->grab().toImage().pixelColor(linia), QColor(255, 0, 0));
}

TEST_F(Wyswietlacz, FontSizeSetsTheHeight)
{
    kontrolka.SetFontSize(15);
    QFont pogrubiona = etykieta("wartosc")->font();
    EXPECT_TRUE(pogrubiona.bold());
    EXPECT_EQ(pogrubiona.pointSize(), 15);
    EXPECT_EQ(etykieta("nazwa")->font().pointSize(), 15);
    // The display's height is the bold value font's line height plus 3 pixels.
    EXPECT_EQ(kontrolka.height(), QFontMetrics(pogrubiona).height() + 3);
}

TEST_F(Wyswietlacz, NameAndDestruction)
{
    // Before SetName the display shows "Pn".
    EXPECT_EQ(kontrolka.Nazwa(), QStringLiteral("Pn"));
    kontrolka.SetName(QStringLiteral("MAP"));
    EXPECT_EQ(kontrolka.Nazwa(), QStringLiteral("MAP"));
}

}  // namespace

namespace {

// A plain label set up as the display's value label is, drawing the given text: what the value
// label itself showed before it kept pictures of its texts.
QImage rysunekEtykiety(const QLabel& wzor, const QString& tekst)
{
    QLabel etykieta;
    // Plain text, so the value is drawn as written and never read as rich text.
    etykieta.setTextFormat(Qt::PlainText);
    etykieta.setAutoFillBackground(true);
    etykieta.setFont(wzor.font());
    // Every colour, not only those set on the label itself (it inherits the display's).
    QPalette paleta = wzor.palette();
    // Marking every role as set makes the copy use the value label's full palette, including
    // colours the value label only inherits from the display.
    paleta.setResolveMask(~QPalette::ResolveMask(0));
    etykieta.setPalette(paleta);
    etykieta.setEnabled(wzor.isEnabled());
    etykieta.setAlignment(wzor.alignment());
    etykieta.setContentsMargins(wzor.contentsMargins());
    etykieta.resize(wzor.size());
    etykieta.setText(tekst);
    // grab() has the label paint itself off screen into a pixmap, the picture the shown label must
    // match.
    return etykieta.grab().toImage();
}

}  // namespace

// The value label keeps pictures of the texts it drew last and copies one when its text comes
// back; what the window shows must be the label's own drawing of the text, whatever the order of
// the values and after any change of the label's look.
TEST_F(Wyswietlacz, AValueShownAgainLooksAsTheLabelDrawsIt)
{
    // Format "0.00" gives texts such as "0.44 [Bar]", close enough in width to be redrawn over one
    // another.
    kontrolka.UstawParametr(parametr(3, QStringLiteral("0.00"), QStringLiteral("[Bar]")));
    kontrolka.resize(300, 20);
    kontrolka.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kontrolka));
    QLabel* wartosc = etykieta("wartosc");
    const auto sprawdz = [&](const char* krok) {
        SCOPED_TRACE(krok);
        QCoreApplication::processEvents();
        // What the screen holds (a grab would have the label draw itself once more).
        const QRect pole(wartosc->mapTo(&kontrolka, QPoint(0, 0)), wartosc->size());
        // grabWindow reads the pixels already on screen. Both images are converted to RGB32 so
        // that only pixel colours are compared.
        const QImage widac = kontrolka.screen()
                                 ->grabWindow(kontrolka.winId(), pole.x(), pole.y(), pole.width(), pole.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(widac == rysunekEtykiety(*wartosc, kontrolka.TekstWartosci()).convertToFormat(QImage::Format_RGB32))
            << kontrolka.TekstWartosci().toStdString();
    };
    // Back and forth among a few texts, as a pressure at idle does; then more texts than are kept.
    for (double v : {0.44, 0.45, 0.44, 0.43, 0.45, 0.44, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 0.44}) {
        // Each value is checked on screen right after it is set, so a stale picture left from an
        // earlier value would fail at that step.
        kontrolka.SetValue(v);
        sprawdz(qPrintable(QString::number(v)));
    }
    // A new look: both texts, shown just before the change, are drawn with it.
    const std::pair<const char*, std::function<void()>> zmiany[] = {
        {"larger font", [&] { kontrolka.SetFontSize(14); }},
        {"narrower", [&] { kontrolka.resize(200, kontrolka.height()); }},
        {"disabled", [&] { kontrolka.setEnabled(false); }},
        {"other colours",
         [&] {
             QPalette paleta = kontrolka.palette();
             paleta.setColor(QPalette::WindowText, Qt::darkRed);
             paleta.setColor(QPalette::Window, Qt::yellow);
             kontrolka.setPalette(paleta);
         }},
        {"centred, as the injector rows have it", [&] { wartosc->setAlignment(Qt::AlignCenter); }},
    };
    for (const auto& [nazwa, zmiana] : zmiany) {
        SCOPED_TRACE(nazwa);
        // Showing 0.45 and then 0.44 before the change makes both texts ones the label last drew
        // with the old look.
        kontrolka.SetValue(0.45);
        kontrolka.SetValue(0.44);
        QCoreApplication::processEvents();
        // The changes are never undone, so each later case runs with all the earlier ones still in
        // force.
        zmiana();
        kontrolka.SetValue(0.45);
        sprawdz("the text shown before the last");
        kontrolka.SetValue(0.44);
        // Both texts, drawn again after the change, must match a fresh label drawn with the new
        // look.
        sprawdz("the text shown last");
    }
}

// A display the panel hides (a parameter it does not show) still gets every frame but makes no
// text for it; shown again, it shows the last value it got, in the mode of that value.
TEST(LTVisualParamControlWOknie, AHiddenDisplayShowsTheLastValueOnceShown)
{
    QWidget okno;
    auto* uklad = new QVBoxLayout(&okno);
    auto* kontrolka = new LTVisualParamControl(&okno, 0);
    uklad->addWidget(kontrolka);
    kontrolka->UstawParametr(parametr(2, QStringLiteral("0"), QStringLiteral("[kPa]")));
    okno.resize(300, 40);
    okno.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&okno));
    // The value label is looked up by name so that the screen can be compared at its exact
    // rectangle.
    QLabel* wartosc = kontrolka->findChild<QLabel*>(QStringLiteral("wartosc"));
    kontrolka->SetValue(50.0);
    QCoreApplication::processEvents();
    // The display has shown a value before it is hidden, so every step tests a return to a shown
    // state.
    ASSERT_EQ(wartosc->text(), QStringLiteral("50 [kPa]"));

    struct Krok
    {
        const char* nazwa;
        std::function<void()> ukryty;
        const char* tekst;
    };
    // The steps run in order on one display. While it is hidden, only the last value set counts:
    // 99.6 becomes "100 [kPa]", even when 7.0 came just before it.
    const Krok kroki[] = {
        {"a few values",
         [&] {
             for (double v : {101.0, 150.4, 99.6})
                 kontrolka->SetValue(v);
         },
         "100 [kPa]"},
        {"back to the value shown before",
         [&] {
             kontrolka->SetValue(7.0);
             kontrolka->SetValue(99.6);
         },
         "100 [kPa]"},
        {"voltage mode",
         [&] {
             kontrolka->SetVoltageMode(true);
             kontrolka->SetValue(4.5);
         },
         "4.50 [V]"},
        {"out of voltage mode, same value",
         [&] {
             kontrolka->SetVoltageMode(false);
             kontrolka->SetValue(4.5);
         },
         "5 [kPa]"},
    };
    for (const auto& k : kroki) {
        SCOPED_TRACE(k.nazwa);
        // Processing events after hide() makes sure the display is really hidden before the values
        // arrive.
        kontrolka->hide();
        QCoreApplication::processEvents();
        k.ukryty();
        // TekstWartosci already gives the text of the last value while the display is still
        // hidden.
        EXPECT_EQ(kontrolka->TekstWartosci(), QString::fromLatin1(k.tekst));
        kontrolka->show();
        // The layout the display's return asks for, then its paint.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // What the screen holds, not only the label's text.
        const QRect pole(wartosc->mapTo(&okno, QPoint(0, 0)), wartosc->size());
        const QImage widac = okno.screen()
                                 ->grabWindow(okno.winId(), pole.x(), pole.y(), pole.width(), pole.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        // The expected picture is a plain label drawing the expected text with the value label's
        // current look.
        const QImage wzor = rysunekEtykiety(*wartosc, QString::fromLatin1(k.tekst));
        EXPECT_TRUE(widac == wzor.convertToFormat(QImage::Format_RGB32));
        EXPECT_EQ(kontrolka->TekstWartosci(), QString::fromLatin1(k.tekst));
    }
}

// Only a new text is drawn: a value that gives the text already shown leaves the label alone.
TEST(LTVisualParamControlWOknie, OnlyAValueWithANewTextRepaintsItsLabel)
{
    // Counts the Paint events the value label receives and lets each one through.
    struct Malowania : QObject
    {
        QObject* etykieta = nullptr;
        int liczba = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == etykieta && e->type() == QEvent::Paint)
                ++liczba;
            return false;
        }
    } malowania;
    LTVisualParamControl kontrolka(nullptr, 0);
    kontrolka.UstawParametr(parametr(2, QStringLiteral("0"), QStringLiteral("[kPa]")));
    kontrolka.resize(260, 20);
    kontrolka.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kontrolka));
    kontrolka.SetValue(101.0);
    QCoreApplication::processEvents();
    // The filter target is set only after the first value has been drawn, so the first paints are
    // not counted.
    malowania.etykieta = kontrolka.findChild<QLabel*>(QStringLiteral("wartosc"));
    qApp->installEventFilter(&malowania);
    struct Krok
    {
        double wartosc;
        const char* tekst;
        bool malowana;
    };
    // With format "0", 101.2 and 100.6 both round to "101", so they cause no paint. 102.0 paints,
    // then 101.0 paints again because the text differs from "102". A second 101.0 does not paint.
    const Krok kroki[] = {
        {101.2, "101 [kPa]", false}, {100.6, "101 [kPa]", false}, {102.0, "102 [kPa]", true},
        {101.0, "101 [kPa]", true},  {101.0, "101 [kPa]", false},
    };
    for (const auto& k : kroki) {
        SCOPED_TRACE(k.wartosc);
        const int przed = malowania.liczba;
        kontrolka.SetValue(k.wartosc);
        QCoreApplication::processEvents();
        EXPECT_EQ(kontrolka.TekstWartosci(), QString::fromLatin1(k.tekst));
        // Only whether any paint happened is compared, not how many paints there were.
        EXPECT_EQ(malowania.liczba > przed, k.malowana);
    }
    qApp->removeEventFilter(&malowania);
}
