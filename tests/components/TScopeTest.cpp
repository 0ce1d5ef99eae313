#include "TScope.h"

#include "WindowsColour.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPen>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

constexpr int W = 410;
constexpr int H = 280;  // one value channel: band 200, baseline 240
constexpr int TraceColour = 0x0000FF;
constexpr int LoadOffset = 14;

/// A scope of W x H with both bars and one engine-load channel.
struct ScopeFixture : testing::Test
{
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

    EXPECT_TRUE(columnHas(60, 40, H - 32, 0xC0C0C0));  // grid
    EXPECT_FALSE(columnHas(59, 44, H - 44, 0xC0C0C0));
    EXPECT_EQ(pixel(W - 100, 100), rgb(0x808080));  // plot frame
    EXPECT_EQ(pixel(10, 100), rgb(0x808080));
    EXPECT_EQ(pixel(150, 40), rgb(0x808080));
    EXPECT_EQ(pixel(150, 140), rgb(TraceColour));  // 128 / 256 of the 200-pixel band above 240
    EXPECT_EQ(pixel(150, 139), rgb(0xFFFFFF));
    EXPECT_EQ(pixel(150, 42), rgb(0xFFFF00));  // fuel bar: gas
    EXPECT_EQ(pixel(150, 27), rgb(0xC0DCC0));  // error bar: no error
    // Scroll thumb at the left: the view opens on the oldest frames.
    EXPECT_EQ(pixel(50, 5), rgb(0xC0C0C0));
    EXPECT_EQ(pixel(200, 5), rgb(0xFFFFFF));
    EXPECT_EQ(pixel(200, 10), rgb(0xC0C0C0));  // track
    EXPECT_EQ(pixel(200, 12), rgb(0x808080));
}

// The dashed grid and the dotted zero axes look exactly as the painter draws such lines, at
// every size, in each channel's colour and under the channels drawn later.
TEST(ScopeLines, GridAndZeroAxesMatchThePaintersDashes)
{
    const int colours[] = {0x0000FF, 0x00A000, 0xA000A0};
    struct Size
    {
        int w, h;
    };
    for (const Size size : {Size{410, 280}, Size{613, 377}, Size{1019, 1001}}) {
        SCOPED_TRACE(size.w);
        TScope scope;
        scope.resize(size.w, size.h);
        for (int c = 0; c < 3; ++c)
            scope.AddChannel(c + 1, "C", "", 10, 14 + c, colours[c], 1.0, 1.0, true, "0", 0);
        std::vector<std::uint8_t> bytes(128 * 2000, 0);
        for (std::size_t f = 0; f < 2000; ++f)
            bytes[f * 128 + 14] = bytes[f * 128 + 15] = bytes[f * 128 + 16] = 128;
        scope.SetFrameSize(128);
        scope.SetSamplePeriod(100);
        ASSERT_EQ(scope.LoadRecording(static_cast<int>(bytes.size()), bytes.data()), ScopeModel::LoadResult::Loaded);

        // The reference: grid and axes drawn line by line by the painter, in the order of a redraw.
        const int band = (size.h - 80) / 3;
        QImage expected(size.w, size.h, QImage::Format_RGB32);
        expected.fill(windowsColourToRgb(0xFFFFFF));
        std::vector<int> traceRows;
        {
            QPainter p(&expected);
            QPen grid(windowsColour(0xC0C0C0));
            grid.setWidth(0);
            grid.setStyle(Qt::DashLine);
            p.setPen(grid);
            for (int x = 60; x < size.w - 110; x += 50)
                p.drawLine(x, 40, x, size.h - 32);
            for (int c = 0; c < 3; ++c) {
                QPen axis(windowsColour(colours[c]));
                axis.setWidth(0);
                axis.setStyle(Qt::DotLine);
                p.setPen(axis);
                const int y = 40 + band * (c + 1);
                p.drawLine(10, y, size.w - 100, y);
                traceRows.push_back(y - band / 2);  // 128 of 256
            }
        }
        int lines = 0, wrong = 0;
        for (int y = 41; y <= size.h - 32; ++y) {
            if (y == size.h - 40 || std::find(traceRows.begin(), traceRows.end(), y) != traceRows.end())
                continue;
            for (int x = 11; x < size.w - 100; ++x) {
                const QRgb want = expected.pixel(x, y) & 0xFFFFFF;
                const QRgb got = scope.BackBuffer().pixel(x, y) & 0xFFFFFF;
                lines += want != 0xFFFFFF;
                if (got != want && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << got << ", painter " << want;
            }
        }
        EXPECT_GT(lines, size.w);
        EXPECT_EQ(wrong, 0);
    }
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
    struct Call
    {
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
    EXPECT_EQ(pixel(100, 60), rgb(0xFFFFFF));  // never in the back buffer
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

// A scope that has drawn frame after frame must draw what a fresh scope draws from the same
// frames: the label font is remembered between frames and must follow longer and shorter texts,
// a new size and a new control font.
TEST(ScopeLabels, LongRecordingDrawsAsAFreshScopeAfterEveryChange)
{
    constexpr int FrameBytes = 128, WordOffset = 20;
    const auto frame = [](int value) {
        std::vector<std::uint8_t> f(FrameBytes, 0);
        f[8] = 3;
        f[14] = 100;
        f[WordOffset] = static_cast<std::uint8_t>(value & 0xFF);
        f[WordOffset + 1] = static_cast<std::uint8_t>(value >> 8);
        return f;
    };
    const auto setUp = [](TScope& s, QSize size, const QFont& font) {
        s.resize(size);
        s.setFont(font);
        s.AddChannel(1, "Load", "", 10, 14, 0x0000FF, 1.0, 1.0, true, "0", 0);
        s.AddChannel(2, "MAP", " kPa", 11, WordOffset, 0x008000, 1000.0, 1.0, true, "0", 0);
        s.StartCapture(100, FrameBytes);
    };

    QFont spaced = QApplication::font();
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 6);  // same point size, wider text
    struct Step
    {
        int value;
        QSize size;
        bool spacedFont;
    };
    const Step steps[] = {
        {1, {500, 300}, false},     {60000, {500, 300}, false}, {2, {500, 300}, false},
        {60000, {500, 300}, false}, {2, {640, 360}, false},     {2, {640, 360}, true},
        {60000, {640, 360}, true},  {2, {640, 360}, false},     {60000, {500, 300}, false},
    };
    TScope lived;
    setUp(lived, steps[0].size, QApplication::font());
    std::vector<std::vector<std::uint8_t>> frames;
    bool shrunk = false, full = false;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.value << " " << step.size.width() << " spaced " << step.spacedFont);
        const QFont font = step.spacedFont ? spaced : QApplication::font();
        lived.resize(step.size);
        lived.setFont(font);
        // Two frames, so the live view's divider lets one of them redraw.
        for (int k = 0; k < 2; ++k) {
            frames.push_back(frame(step.value));
            lived.AppendFrame(frames.back().data(), FrameBytes, true);
        }

        TScope fresh;
        setUp(fresh, step.size, font);
        for (const auto& f : frames)
            fresh.AppendFrame(f.data(), FrameBytes, false);
        for (int k = 0; k < 2 && fresh.BackBuffer().isNull(); ++k)
            fresh.Redraw();  // the first call may be held back by the divider

        EXPECT_EQ(lived.LabelFont(), fresh.LabelFont());
        ASSERT_EQ(lived.BackBuffer().size(), step.size);
        EXPECT_TRUE(lived.BackBuffer() == fresh.BackBuffer());
        const bool smaller = fresh.LabelFont().pointSizeF() < font.pointSizeF();
        shrunk = shrunk || smaller;
        full = full || !smaller;
    }
    EXPECT_TRUE(shrunk);  // the steps reach both a label that does not fit and labels that do
    EXPECT_TRUE(full);
}

// The oscilloscope's page may never have been shown when an identified controller's channels
// arrive: the control then has a child widget's first size, narrower than the room left and
// right of the plot. Each new channel redraws it all the same, with no plot column to draw in;
// a plot of one or two columns still draws its traces there.
TEST(ScopeNarrow, ChannelsAndFramesDrawWithoutPlotColumns)
{
    constexpr int Height = 280;  // two value channels: bands of 100, baselines 140 and 240
    constexpr int FrameBytes = 128;
    struct Case
    {
        int width;
        int traceColumn;  // x where both traces show, -1 when no column lies inside the plot's frame
    };
    const Case cases[] = {{1, -1}, {60, -1}, {100, -1}, {109, -1}, {110, -1}, {111, -1}, {112, -1}, {113, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        TScope scope;
        scope.resize(c.width, Height);
        // As the oscilloscope's page sets up the channels: each one is changed once it is added.
        scope.AddChannel(-2, "", "", -2, 8, 0xFFFF, 1.0, 1.0, true, "0", 0);
        scope.AddChannel(-1, "", "", -1, 8, 0xFFFF, 1.0, 1.0, true, "0", 0);
        scope.AddChannel(1, "RPM", "", 10, 12, 0x0000FF, 1.0, 1.0, true, "0", 0);
        scope.SetChannel(1, 0x0000FF, 0, 1.0, 1);
        scope.AddChannel(2, "Load", "", 10, 14, 0x008000, 1.0, 1.0, true, "0", 0);
        scope.SetChannel(2, 0x008000, 0, 1.0, 1);
        ASSERT_EQ(scope.BackBuffer().size(), QSize(std::max(c.width, 1), Height));

        scope.StartCapture(100, FrameBytes);
        std::vector<std::uint8_t> frame(FrameBytes, 0);
        frame[8] = 3;
        frame[12] = frame[14] = 128;
        for (int k = 0; k < 4; ++k)
            scope.AppendFrame(frame.data(), FrameBytes, true);
        ASSERT_EQ(scope.BackBuffer().size(), QSize(std::max(c.width, 1), Height));
        EXPECT_EQ(scope.GetChannel(1).labelX, c.width - 98);
        EXPECT_EQ(scope.GetChannel(1).labelY, 132);
        EXPECT_EQ(scope.GetChannel(2).labelY, 232);
        if (c.traceColumn >= 0) {
            EXPECT_EQ(scope.BackBuffer().pixel(c.traceColumn, 90) & 0xFFFFFF, rgb(0x0000FF));
            EXPECT_EQ(scope.BackBuffer().pixel(c.traceColumn, 190) & 0xFFFFFF, rgb(0x008000));
        }
    }
}

// A running capture with no channel to draw (none added yet, or every one hidden) still moves
// its plot along as frames arrive, with no cell to move.
TEST(ScopeEmpty, ACaptureWithoutChannelsScrolls)
{
    constexpr int FrameBytes = 128;
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "every channel hidden" : "no channel");
        TScope scope;
        scope.resize(300, 200);
        if (hidden)
            scope.AddChannel(1, "RPM", "", 10, 12, 0x0000FF, 1.0, 1.0, false, "0", 0);
        scope.StartCapture(100, FrameBytes);
        std::vector<std::uint8_t> frame(FrameBytes, 0);
        const int columns = ScopeModel::PlotWidthIn(scope.width());
        for (int f = 0; f < 3 * columns; ++f) {
            frame[12] = static_cast<std::uint8_t>(f);
            scope.AppendFrame(frame.data(), FrameBytes, true);
        }
        EXPECT_EQ(scope.Model().Count(), 3 * columns);
        EXPECT_LT(scope.LastRedrawColumns(), scope.Model().PlotWidth()) << "the plot was drawn anew, not moved";
    }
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

namespace {

/// Which trace, by channel index, owns each pixel when every segment of every trace is stored
/// one by one: a segment leaves out its end point and a step to the next column puts the first
/// half of the rise in the left column, the rest in the right.
class ReferenceTraces
{
public:
    ReferenceTraces(int width, int height) : w_(width), h_(height), owner_(static_cast<std::size_t>(width * height), -1)
    { }

    void polyline(const std::vector<QPoint>& points, int channel)
    {
        for (std::size_t k = 1; k < points.size(); ++k) {
            const QPoint a = points[k - 1], b = points[k];
            const int dy = b.y() - a.y();
            const int n = std::abs(dy);
            const int step = dy < 0 ? -1 : 1;
            if (a.x() == b.x()) {
                for (int j = 0; j < n; ++j)
                    set(a.x(), a.y() + step * j, channel);
                continue;
            }
            const int left = n <= 1 ? 1 : (n + 1) / 2;
            for (int j = 0; j < left; ++j)
                set(a.x(), a.y() + step * j, channel);
            for (int j = left; j < n; ++j)
                set(b.x(), a.y() + step * j, channel);
        }
    }

    int owner(int x, int y) const { return owner_[static_cast<std::size_t>(y * w_ + x)]; }

private:
    void set(int x, int y, int channel)
    {
        if (x >= 0 && x < w_ && y >= 0 && y < h_)
            owner_[static_cast<std::size_t>(y * w_ + x)] = channel;
    }

    int w_;
    int h_;
    std::vector<int> owner_;
};

}  // namespace

// Traces on one line overlap and cross, leave the picture at the top and bottom and jump a
// whole band; every pixel must come out as storing the segments one by one would leave it.
TEST(ScopeTraces, RedrawStoresThePixelsOfEverySegmentInChannelOrder)
{
    constexpr int Width = 700, Height = 400, FrameBytes = 128, FrameCount = 40000;
    struct Channel
    {
        int key, kind, offset, colour;
        double gain;
    };
    const Channel channels[] = {
        {1, 10, 14, 0x0000FF, 1.0},  // a byte
        {2, 12, 20, 0x00FF00, 2.0},  // a difference, both ways from the line
        {3, 3, 22, 0xFF0000, 1.0},  // one bit: jumps of a whole band
        {4, 11, 24, 0x800080, 4.0},  // a word, four times: out of the picture
    };
    TScope scope;
    scope.resize(Width, Height);
    scope.AddChannel(-2, "", "", -2, 8, 0xFFFF, 1.0, 1.0, true, "0", 0);
    scope.AddChannel(-1, "", "", -1, 8, 0xFFFF, 1.0, 1.0, true, "0", 0);
    for (const Channel& c : channels)
        scope.AddChannel(c.key, "C", "", c.kind, c.offset, c.colour, 1.0, c.gain, true, "0", 0);

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(FrameBytes) * FrameCount, 0);
    std::mt19937 gen(7);
    int level = 128;
    for (int f = 0; f < FrameCount; ++f) {
        std::uint8_t* p = bytes.data() + static_cast<std::size_t>(f) * FrameBytes;
        // Calm stretches and wild ones, so columns hold both short and tall spans.
        const int spread = (f / 700) % 3 == 0 ? 255 : 6;
        level = std::clamp(level + static_cast<int>(gen() % (2 * spread + 1)) - spread, 0, 255);
        p[8] = 3;
        p[14] = static_cast<std::uint8_t>(level);
        p[20] = static_cast<std::uint8_t>(gen() % 64 + level / 2);
        p[22] = static_cast<std::uint8_t>(gen());
        p[24] = static_cast<std::uint8_t>(gen());
        p[25] = static_cast<std::uint8_t>(gen() % 4);
    }
    scope.SetFrameSize(FrameBytes);
    scope.SetSamplePeriod(100);
    ASSERT_EQ(scope.LoadRecording(static_cast<int>(bytes.size()), bytes.data()), ScopeModel::LoadResult::Loaded);
    scope.SetShowZeroAxis(false);  // only the traces themselves in the colours looked at
    scope.ArrangeAllOnOne();

    struct View
    {
        int zoom, scroll;
    };
    const View views[] = {{1, 0}, {1, 20000}, {2, 9000}, {5, 3000}, {20, 700}, {50, 0}, {200, 0}};
    ScopeModel& model = scope.Model();
    for (const View& v : views) {
        while (model.Zoom() < v.zoom)
            ASSERT_TRUE(scope.KeyDown(Qt::Key_Up));
        ASSERT_EQ(model.Zoom(), v.zoom);
        model.SetScroll(v.scroll);
        scope.Redraw();

        const int w = model.PlotWidth();
        const int band = ScopeModel::BandHeight(model.Channels(), Height);
        const int baseline = model.FirstBaseline(Height, band);
        ReferenceTraces reference(Width, Height);
        std::vector<ScopeModel::Column> columns;
        for (int i = 0; i < static_cast<int>(model.Channels().size()); ++i) {
            if (model.Channels()[static_cast<std::size_t>(i)].key < 0)
                continue;
            std::vector<QPoint> points{{10, baseline - model.DecodeValue(i, 0, band)}};
            model.ValueColumns(i, model.StartColumn(), w, band, columns);
            for (int p = 0; p < w; ++p) {
                points.emplace_back(p + 10, baseline - columns[static_cast<std::size_t>(p)].min);
                if (v.zoom > 1)
                    points.emplace_back(p + 10, baseline - columns[static_cast<std::size_t>(p)].max);
            }
            reference.polyline(points, i);
        }

        int traced = 0, wrong = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const bool frame = ((x == 10 || x == Width - 100) && y >= 40 && y <= Height - 40)
                    || ((y == 40 || y == Height - 40) && x >= 10 && x <= Width - 100);
                if (frame)
                    continue;
                const QRgb got = scope.BackBuffer().pixel(x, y) & 0xFFFFFF;
                const int owner = reference.owner(x, y);
                bool ok = true;
                if (owner >= 0) {
                    ++traced;
                    ok = got == rgb(model.Channels()[static_cast<std::size_t>(owner)].colour);
                } else {
                    for (const Channel& c : channels)
                        ok = ok && got != rgb(c.colour);
                }
                if (!ok && ++wrong <= 5)
                    ADD_FAILURE() << "zoom " << v.zoom << " scroll " << v.scroll << ": pixel " << x << "," << y
                                  << " is " << std::hex << got << ", trace " << std::dec << owner;
            }
        EXPECT_GT(traced, w * 4) << "zoom " << v.zoom;
        EXPECT_EQ(wrong, 0) << "zoom " << v.zoom << " scroll " << v.scroll;
    }
}

// An identification sets every channel of the page at once. Drawn once after the last one, the
// picture must be what drawing after each channel left, whatever the channels' settings.
TEST_F(ScopeFixture, ChannelsSetInABatchDrawOnceTheSamePictureAsOneByOne)
{
    struct Setting
    {
        int key;
        int colour;
        double position;
        double gain;
        int visible;
    };
    struct Case
    {
        const char* name;
        std::vector<Setting> settings;
        int redraws;  // by the batch
    };
    const std::vector<Case> cases = {
        {"colours, gains and a hidden channel",
         {{-2, 0xFFFF, -1.0, -1.0, 1},
          {-1, 0xFFFF, -1.0, -1.0, 1},
          {2, 0x00FF00, 30.0, 2.0, 1},
          {5, 0x800080, 60.0, 1.0, 0},
          {6, 0xFF0000, 80.0, 4.0, 1}},
         1},
        {"one channel set twice, the second undoing the first",
         {{2, 0x00FF00, -1.0, -1.0, 0}, {2, TraceColour, -1.0, -1.0, 1}},
         1},
        {"only channels the scope does not have", {{77, 0, 50.0, 2.0, 0}, {78, 0, 10.0, 1.0, 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TScope oneByOne, batched;
        for (TScope* s : {&oneByOne, &batched}) {
            s->resize(W, H);
            s->AddChannel(-2, "", "", -2, 8, 0xFFFF, 1.0, 1.0, true, "0", 0);
            s->AddChannel(-1, "", "", -1, 8, 0xFFFF, 1.0, 1.0, true, "0", 0);
            s->AddChannel(2, "Load", "[%]", 10, LoadOffset, TraceColour, 0.5, 1.0, true, "0", 0);
            s->AddChannel(5, "MAP", "kPa", 11, 16, 0x008000, 0.1, 1.0, true, "0", 0);
            s->AddChannel(6, "Bit", "", 3, 20, 0x0000FF, 1.0, 1.0, true, "0", 0);
            s->SetFrameSize(128);
            s->SetSamplePeriod(100);
            ASSERT_EQ(s->LoadRecording(static_cast<int>(recording.size()), recording.data()),
                      ScopeModel::LoadResult::Loaded);
            s->ArrangeManual();
        }
        for (const Setting& t : c.settings)
            oneByOne.SetChannel(t.key, t.colour, t.position, t.gain, t.visible);
        const int before = batched.RedrawCount();
        {
            TScope::ChannelBatch outer(batched);
            {
                // A batch inside another leaves the drawing to the outer one.
                TScope::ChannelBatch inner(batched);
                for (const Setting& t : c.settings)
                    batched.SetChannel(t.key, t.colour, t.position, t.gain, t.visible);
            }
            EXPECT_EQ(batched.RedrawCount(), before);
        }
        EXPECT_EQ(batched.RedrawCount() - before, c.redraws);
        EXPECT_TRUE(batched.BackBuffer() == oneByOne.BackBuffer());
        for (const wykres& ch : oneByOne.Model().Channels()) {
            EXPECT_EQ(batched.GetChannel(ch.key).labelX, ch.labelX) << ch.key;
            EXPECT_EQ(batched.GetChannel(ch.key).labelY, ch.labelY) << ch.key;
        }
    }
}
