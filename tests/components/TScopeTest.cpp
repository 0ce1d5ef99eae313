#include "TScope.h"

#include "WindowsColour.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int W = 410;
constexpr int H = 280;  // one value channel: band 200, baseline 240
constexpr int TraceColour = 0x0000FF;
constexpr int LoadOffset = 14;

/// A scope of W x H with both bars and one engine-load channel.
struct ScopeFixture : testing::Test {
    TScope scope;
    std::vector<std::uint8_t> recording;

    void SetUp() override
    {
        scope.resize(W, H);
        scope.AddChannel(-2, "", "", -2, 8, 0xFFFF, 1.0, 1.0, true, "0", 0);
        scope.AddChannel(-1, "", "", -1, 8, 0xFFFF, 1.0, 1.0, true, "0", 0);
        scope.AddChannel(2, "Load", "[%]", 10, LoadOffset, TraceColour, 0.5, 1.0, true, "0", 0);
        recording.assign(128 * 1000, 0);
        for (int f = 0; f < 1000; ++f) {
            recording[static_cast<std::size_t>(f) * 128 + 8] = 3;  // gas, no errors
            recording[static_cast<std::size_t>(f) * 128 + LoadOffset] = 128;
        }
    }

    void loadRecording()
    {
        scope.SetFrameSize(128);
        scope.SetSamplePeriod(100);
        ASSERT_EQ(scope.LoadRecording(static_cast<int>(recording.size()), recording.data()),
                  ScopeModel::LoadResult::Loaded);
    }

    QRgb pixel(int x, int y) const { return scope.BackBuffer().pixel(x, y) & 0xFFFFFF; }

    bool columnHas(int x, int y0, int y1, int colour) const
    {
        for (int y = y0; y <= y1; ++y)
            if (pixel(x, y) == (windowsColourToRgb(colour) & 0xFFFFFF))
                return true;
        return false;
    }
};

QRgb rgb(int windowsValue)
{
    return windowsColourToRgb(windowsValue) & 0xFFFFFF;
}

}  // namespace

TEST_F(ScopeFixture, RedrawPaintsGridFrameBarsAndTrace)
{
    loadRecording();
    const QImage& img = scope.BackBuffer();
    ASSERT_EQ(img.size(), QSize(W, H));

    EXPECT_TRUE(columnHas(60, 40, H - 32, 0xC0C0C0));   // grid
    EXPECT_FALSE(columnHas(59, 44, H - 44, 0xC0C0C0));
    EXPECT_EQ(pixel(W - 100, 100), rgb(0x808080));      // plot frame
    EXPECT_EQ(pixel(10, 100), rgb(0x808080));
    EXPECT_EQ(pixel(150, 40), rgb(0x808080));
    EXPECT_EQ(pixel(150, 140), rgb(TraceColour));       // 128 / 256 of the 200-pixel band above 240
    EXPECT_EQ(pixel(150, 139), rgb(0xFFFFFF));
    EXPECT_EQ(pixel(150, 42), rgb(0xFFFF00));           // fuel bar: gas
    EXPECT_EQ(pixel(150, 27), rgb(0xC0DCC0));           // error bar: no error
    // Scroll thumb at the left: the view opens on the oldest frames.
    EXPECT_EQ(pixel(50, 5), rgb(0xC0C0C0));
    EXPECT_EQ(pixel(200, 5), rgb(0xFFFFFF));
    EXPECT_EQ(pixel(200, 10), rgb(0xC0C0C0));           // track
    EXPECT_EQ(pixel(200, 12), rgb(0x808080));
}

TEST_F(ScopeFixture, ErrorBarTurnsRedAfterAFaultyFrame)
{
    for (int f = 500; f < 1000; ++f)
        recording[static_cast<std::size_t>(f) * 128 + 8] = 0x20 | 3;
    loadRecording();
    EXPECT_EQ(pixel(150, 27), rgb(0xC0DCC0));  // oldest frames
    scope.Model().SetScroll(0);
    scope.Redraw();
    EXPECT_EQ(pixel(150, 27), rgb(0x0000FF));  // newest frames
    // The pixel thumb moved to the right end.
    EXPECT_EQ(pixel(50, 5), rgb(0xFFFFFF));
    EXPECT_EQ(pixel(W - 103, 5), rgb(0xC0C0C0));
}

TEST_F(ScopeFixture, ZoomedColumnsDrawTheirWholeRange)
{
    for (int f = 0; f < 1000; ++f)
        recording[static_cast<std::size_t>(f) * 128 + LoadOffset] = f % 2 ? 255 : 0;
    loadRecording();
    EXPECT_TRUE(scope.KeyDown(Qt::Key_Up));
    ASSERT_EQ(scope.Model().Zoom(), 2);
    for (int y = 42; y < 240; y += 20)
        EXPECT_EQ(pixel(150, y), rgb(TraceColour)) << y;
}

TEST_F(ScopeFixture, CursorValuesReachTheOwnerOnlyInReplay)
{
    struct Call {
        int key;
        bool error;
        double value;
        int fuel;
        int ignition;
    };
    std::vector<Call> calls;
    scope.OnCursorValue = [&](int key, bool error, double value, int fuel, int ignition) {
        calls.push_back({key, error, value, fuel, ignition});
    };

    // Live, running and then paused: never.
    scope.StartCapture(100, 128);
    for (int f = 0; f < 400; ++f)
        scope.AppendFrame(recording.data() + static_cast<std::size_t>(f) * 128, 128, true);
    scope.MouseMove(Qt::NoButton, 100, 100);
    EXPECT_FALSE(scope.CurrentOverlay().crosshair);
    scope.SetPaused(true);
    scope.Redraw();
    scope.MouseMove(Qt::NoButton, 100, 100);
    EXPECT_TRUE(scope.CurrentOverlay().crosshair);
    EXPECT_TRUE(calls.empty());

    // Replay: once per value channel, with the frame's state.
    recording[static_cast<std::size_t>(90) * 128 + 8] = 0x40 | 1;
    recording[static_cast<std::size_t>(90) * 128 + 9] = 1;
    loadRecording();
    ASSERT_EQ(scope.Model().StartColumn(), 0);
    scope.MouseMove(Qt::NoButton, 100, 100);  // column 90
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].key, 2);
    EXPECT_DOUBLE_EQ(calls[0].value, 64.0);
    EXPECT_TRUE(calls[0].error);
    EXPECT_EQ(calls[0].fuel, 1);
    EXPECT_EQ(calls[0].ignition, 1);
    const TScope::Overlay& o = scope.CurrentOverlay();
    EXPECT_EQ(o.timeText, "9 [s]        ");
    ASSERT_EQ(o.readOuts.size(), 1u);
    EXPECT_EQ(o.readOuts[0].text, "Load=64[%]         ");
    EXPECT_EQ(o.readOuts[0].at, QPoint(W - 98, 232));
}

TEST_F(ScopeFixture, AllOnOneLineShowsOnlyTheTime)
{
    loadRecording();
    int calls = 0;
    scope.OnCursorValue = [&](int, bool, double, int, int) { ++calls; };
    scope.ArrangeAllOnOne();
    scope.MouseMove(Qt::NoButton, 100, 100);
    EXPECT_TRUE(scope.CurrentOverlay().crosshair);
    EXPECT_FALSE(scope.CurrentOverlay().timeText.isEmpty());
    EXPECT_TRUE(scope.CurrentOverlay().readOuts.empty());
    EXPECT_EQ(calls, 0);
    // All traces share the middle line: trunc(240 x 0.5) + 40 = 160, value 100 above it.
    EXPECT_EQ(pixel(150, 60), rgb(TraceColour));
}

TEST_F(ScopeFixture, KeysRedrawAndBringTheCrosshairBack)
{
    loadRecording();
    scope.MouseMove(Qt::NoButton, 100, 100);
    EXPECT_FALSE(scope.KeyDown(Qt::Key_A));
    EXPECT_TRUE(scope.CurrentOverlay().crosshair);

    EXPECT_TRUE(scope.KeyDown(Qt::Key_F3));
    EXPECT_TRUE(scope.CurrentOverlay().crosshair);
    EXPECT_EQ(scope.CurrentOverlay().crosshairAt, QPoint(100, 100));
    EXPECT_TRUE(scope.Model().CursorSet(1));
    EXPECT_TRUE(columnHas(100, 40, H - 40, 0x400040));  // K1 line

    EXPECT_TRUE(scope.KeyDown(Qt::Key_F5));
    EXPECT_FALSE(columnHas(100, 41, H - 41, 0x400040));

    for (int k = 0; k < 10; ++k)
        scope.KeyDown(Qt::Key_Up);
    EXPECT_EQ(scope.Model().Zoom(), 200);
    for (int k = 0; k < 10; ++k)
        scope.KeyDown(Qt::Key_Down);
    EXPECT_EQ(scope.Model().Zoom(), 1);
}

TEST_F(ScopeFixture, RightDragMeasuresTime)
{
    loadRecording();
    scope.MouseDown(Qt::RightButton, 100, 120);
    scope.MouseUp(Qt::RightButton, 150, 120);
    ASSERT_TRUE(scope.CurrentOverlay().measurement);
    EXPECT_EQ(scope.CurrentOverlay().measureText, "5[s]");
    EXPECT_EQ(scope.CurrentOverlay().measureTo, QPoint(150, 120));

    scope.Redraw();  // the next redraw removes it
    EXPECT_FALSE(scope.CurrentOverlay().measurement);
}

TEST_F(ScopeFixture, OverlayIsDrawnOverTheBackBuffer)
{
    loadRecording();
    scope.MouseMove(Qt::NoButton, 100, 100);
    const QImage shown = scope.grab().toImage();
    EXPECT_EQ(shown.pixel(100, 60) & 0xFFFFFF, 0x3F3F3Fu);  // C0C0C0 XOR white
    EXPECT_EQ(pixel(100, 60), rgb(0xFFFFFF));                 // never in the back buffer
}

TEST_F(ScopeFixture, UnknownChannelChangesNothingAndDoesNotRedraw)
{
    loadRecording();
    scope.MouseMove(Qt::NoButton, 100, 100);
    scope.SetChannel(77, 0, 50.0, 2.0, 0);
    EXPECT_TRUE(scope.CurrentOverlay().crosshair);
    scope.SetChannel(2, 0x00FF00, -1.0, -1.0, -1);
    EXPECT_FALSE(scope.CurrentOverlay().crosshair);
    EXPECT_EQ(pixel(150, 140), rgb(0x00FF00));
}

TEST_F(ScopeFixture, TooBigRecordingIsRefusedWithAMessage)
{
    loadRecording();
    QString text, caption;
    scope.OnMessage = [&](const QString& t, const QString& c) {
        text = t;
        caption = c;
    };
    std::vector<std::uint8_t> big(static_cast<std::size_t>(ScopeModel::Pojemnosc) + 1, 0);
    EXPECT_EQ(scope.LoadRecording(static_cast<int>(big.size()), big.data()), ScopeModel::LoadResult::TooBig);
    EXPECT_EQ(text, "File is to big");
    EXPECT_EQ(caption, "Warning");
    EXPECT_EQ(scope.Model().LoadedBytes(), static_cast<int>(recording.size()));
    EXPECT_EQ(pixel(150, 140), rgb(TraceColour));
}

TEST_F(ScopeFixture, LabelsShowOnlyWhileCapturing)
{
    scope.StartCapture(100, 128);
    scope.AppendFrame(recording.data(), 128, true);  // the divider skips the very first request
    EXPECT_TRUE(scope.BackBuffer().isNull());
    scope.AppendFrame(recording.data(), 128, true);
    const wykres w = scope.GetChannel(2);
    EXPECT_EQ(w.labelX, W - 98);
    EXPECT_EQ(w.labelY, 232);
    const auto labelDrawn = [&] {
        for (int x = W - 98; x < W; ++x)
            if (columnHas(x, 232, 250, TraceColour))
                return true;
        return false;
    };
    EXPECT_TRUE(labelDrawn());

    loadRecording();  // replay: the position is kept, the text is not drawn
    EXPECT_FALSE(labelDrawn());
    EXPECT_EQ(scope.GetChannel(2).labelY, 232);
}

TEST_F(ScopeFixture, ScreenshotIsAWindowsBitmap)
{
    loadRecording();
    QTemporaryDir dir;
    const QString file = dir.filePath("scope.bmp");
    ASSERT_TRUE(scope.SaveScreenshot(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(2), QByteArray("BM"));
    const QImage back(file);
    ASSERT_EQ(back.size(), QSize(W, H));
    EXPECT_EQ(back.pixel(150, 140) & 0xFFFFFF, rgb(TraceColour));
    EXPECT_FALSE(scope.SaveScreenshot(dir.filePath("missing/folder/scope.bmp")));
}
