#include "ScopeModel.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

constexpr int C = ScopeModel::Pojemnosc;

std::vector<std::uint8_t> frame(int size, std::uint8_t fill)
{
    return std::vector<std::uint8_t>(static_cast<std::size_t>(size), fill);
}

/// A model holding a loaded recording of `frames` frames of `size` bytes from `bytes`.
void load(ScopeModel& m, const std::vector<std::uint8_t>& bytes, int size, int period = 100)
{
    m.SetFrameSize(size);
    m.SetSamplePeriod(period);
    ASSERT_EQ(m.LoadRecording(static_cast<int>(bytes.size()), bytes.data()), ScopeModel::LoadResult::Loaded);
}

using testsupport::losoweBajty;

/// Each of the w columns from column s holds the lowest and highest value of channel i over
/// the frames that the column shows at that zoom, as decoding every frame gives them.
void sprawdzKolumny(ScopeModel& m, int i, int s, int w, int zoom)
{
    std::vector<ScopeModel::Column> got;
    m.ValueColumns(i, s, w, 37, got);
    for (int p = 0; p < w; ++p) {
        int lo = INT_MAX, hi = INT_MIN;
        for (int f = (p + s) * zoom; f < (p + s + 1) * zoom; ++f) {
            const int d = m.DecodeValue(i, f, 37);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
        ASSERT_EQ(got[static_cast<std::size_t>(p)].min, lo) << "zoom " << zoom << " channel " << i << " column " << p;
        ASSERT_EQ(got[static_cast<std::size_t>(p)].max, hi) << "zoom " << zoom << " channel " << i << " column " << p;
    }
}

// A capture of 4000-byte frames (2621 of them: neither the small nor the large summary block
// divides it) with channels at both edges of a frame, whose reads reach the neighbouring frames.
constexpr int EdgeFrameSize = 4000;
void startCaptureWithEdgeChannels(ScopeModel& m, const char* a, const char* b, const char* c)
{
    constexpr int S = EdgeFrameSize;
    m.StartCapture(100, S);
    m.AddChannel(1, a, "", 10, 14, 0, 1.0, 1.0, true, "0", 0);
    m.AddChannel(2, b, "", 12, 0, 0, 1.0, 1.0, true, "0", 0);  // reads the byte before its frame
    m.AddChannel(3, c, "", 11, S - 1, 0, 1.0, 1.0, true, "0", 0);  // reads the byte after its frame
}

}  // namespace

TEST(ScopeModel, AFullCaptureKeepsTheNewestFrames)
{
    struct Case
    {
        int frameSize;
        int slotCount;
    };
    const Case cases[] = {{128, 81920}, {100, 104857}, {3000, 3495}, {C, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameSize);
        ScopeModel m;
        m.StartCapture(100, c.frameSize);
        // Frame k starts with the low byte of k, so the order shows in the buffer.
        auto f = frame(c.frameSize, 0x11);
        const auto append = [&](int k) {
            f[0] = static_cast<std::uint8_t>(k);
            ASSERT_TRUE(m.AppendFrame(f.data(), c.frameSize));
        };
        for (int k = 0; k < c.slotCount; ++k)
            append(k);
        EXPECT_EQ(m.Count(), c.slotCount);
        EXPECT_EQ(m.DroppedFrames(), 0);
        EXPECT_EQ(m.RecordedBytes(), c.slotCount * c.frameSize);

        append(c.slotCount);
        append(c.slotCount + 1);
        EXPECT_EQ(m.Count(), c.slotCount);
        EXPECT_EQ(m.DroppedFrames(), 2);
        EXPECT_EQ(m.RecordedBytes(), c.slotCount * c.frameSize);
        const auto slot = [&](int k) { return m.Buffer()[static_cast<std::size_t>(k) * c.frameSize]; };
        // Oldest first: frames 2 .. slotCount + 1.
        for (int k = 0; k < c.slotCount; ++k)
            ASSERT_EQ(slot(k), static_cast<std::uint8_t>(k + 2)) << k;
        EXPECT_EQ(m.Buffer()[static_cast<std::size_t>(c.slotCount) * c.frameSize - 1], 0x11);
    }
}

// Frames decoded, drawn column by column and saved are the same ones, in the same order,
// while a full capture drops its oldest frames, also across the point where it wraps.
TEST(ScopeModel, AFullCaptureDecodesDrawsAndSavesItsFramesInOrder)
{
    constexpr int S = EdgeFrameSize;
    const int held = C / S;
    ScopeModel m;
    startCaptureWithEdgeChannels(m, "x", "y", "z");
    const std::vector<std::uint8_t> bytes = losoweBajty(static_cast<std::size_t>(held + 900) * S, 11);
    const auto sent = [&](int n) { return bytes.data() + static_cast<std::size_t>(n) * S; };
    int appended = 0;
    const auto appendUpTo = [&](int n) {
        for (; appended < n; ++appended)
            ASSERT_TRUE(m.AppendFrame(sent(appended), S));
    };
    const auto columnsMatchDecoding = [&] {
        for (int zoom : ScopeModel::ZoomSteps) {
            while (m.Zoom() > zoom)
                m.ZoomIn();
            while (m.Zoom() < zoom)
                m.ZoomOut();
            m.SetPlotWidth(held / zoom + 3);
            m.SetScroll(0);
            const int s = m.StartColumn();
            const int w = m.PlotWidth();
            for (int i = 0; i < 3; ++i) {
                sprawdzKolumny(m, i, s, w, zoom);
                ASSERT_FALSE(::testing::Test::HasFatalFailure());
            }
        }
    };

    appendUpTo(held - 7);
    columnsMatchDecoding();  // summaries built before the capture is full
    for (int total : {held, held + 1, held + 333, held + 900}) {
        SCOPED_TRACE(total);
        appendUpTo(total);
        const int dropped = total - held;
        ASSERT_EQ(m.DroppedFrames(), dropped);
        ASSERT_EQ(m.Count(), held);
        // Frame f is the (dropped + f)-th frame sent.
        for (int f : {0, 1, held / 2, held - 1}) {
            EXPECT_EQ(m.DecodeValue(0, f, 0), sent(dropped + f)[14]) << f;
            if (f > 0) {
                EXPECT_EQ(m.DecodeValue(1, f, 0), sent(dropped + f)[0] - sent(dropped + f - 1)[S - 1]) << f;
            }
            if (f < held - 1) {
                EXPECT_EQ(m.DecodeValue(2, f, 0), sent(dropped + f)[S - 1] + 256 * sent(dropped + f + 1)[0]) << f;
            }
        }
        columnsMatchDecoding();
    }
    // Saving puts the frames in order in the buffer; what is drawn stays the same.
    ASSERT_TRUE(std::equal(m.Buffer(), m.Buffer() + static_cast<std::size_t>(held) * S, sent(900)));
    columnsMatchDecoding();
    // The capture goes on after that.
    std::vector<std::uint8_t> more(S, 0x5A);
    ASSERT_TRUE(m.AppendFrame(more.data(), S));
    EXPECT_EQ(m.DecodeValue(0, held - 1, 0), 0x5A);
    EXPECT_EQ(m.DecodeValue(0, 0, 0), sent(901)[14]);
    columnsMatchDecoding();
}

TEST(ScopeModel, TimesGoOnAfterTheOldestFramesAreDropped)
{
    constexpr int S = C / 10;  // ten frames fit
    ScopeModel m;
    m.StartCapture(100, S);
    m.SetPlotWidth(5);
    const auto f = frame(S, 1);
    for (int k = 0; k < 13; ++k)
        m.AppendFrame(f.data(), S);
    ASSERT_EQ(m.DroppedFrames(), 3);
    m.SetPaused(true);
    // Column 2 shows the held frame 2, which is the capture's frame 5: half a second in.
    EXPECT_EQ(m.CrosshairTimeText(2), "0.5 [s]        ");
    m.SetCursor(1, 10 + 2);
    EXPECT_DOUBLE_EQ(m.CursorTime(1), (m.StartColumn() + 2 + 3) * 0.1);
    EXPECT_EQ(m.MeasurementText(4), "0.4[s]");  // a difference, not a time

    // Clearing the plots starts the time again, and a loaded recording starts at 0.
    m.SetPaused(false);
    ASSERT_TRUE(m.ClearLive());
    EXPECT_EQ(m.DroppedFrames(), 0);
    m.SetPaused(true);
    EXPECT_EQ(m.CrosshairTimeText(2), "0.2 [s]        ");
    const auto rec = frame(S * 2, 7);
    load(m, rec, S);
    EXPECT_EQ(m.DroppedFrames(), 0);
    EXPECT_EQ(m.CrosshairTimeText(1), "0.1 [s]        ");
}

TEST(ScopeModel, AppendIsIgnoredWithoutFrameSizeOrWhilePaused)
{
    ScopeModel m;
    const auto f = frame(128, 1);
    EXPECT_FALSE(m.AppendFrame(f.data(), 128));  // never started: frame size 0
    EXPECT_EQ(m.Count(), 0);

    m.StartCapture(100, 128);
    m.SetPaused(true);
    EXPECT_FALSE(m.AppendFrame(f.data(), 128));
    EXPECT_EQ(m.Count(), 0);

    ScopeModel huge;  // a frame larger than the buffer never fits
    huge.StartCapture(100, C + 1);
    EXPECT_FALSE(huge.AppendFrame(f.data(), 128));
}

TEST(ScopeModel, ShortFrameIsZeroFilledNotReadPastItsEnd)
{
    ScopeModel m;
    m.StartCapture(100, 128);
    const auto full = frame(128, 0xAA);
    m.AppendFrame(full.data(), 128);
    m.ClearLive();  // slot 0 is written again, over the old bytes

    const std::vector<std::uint8_t> shortFrame(10, 0x55);
    ASSERT_TRUE(m.AppendFrame(shortFrame.data(), 10));
    EXPECT_EQ(m.Buffer()[9], 0x55);
    for (int k = 10; k < 128; ++k)
        ASSERT_EQ(m.Buffer()[k], 0) << k;

    ASSERT_TRUE(m.AppendFrame(nullptr, 0));  // an empty frame stores zeros
    EXPECT_EQ(m.Buffer()[128], 0);
    EXPECT_EQ(m.Count(), 2);

    const auto longFrame = frame(300, 0x77);  // only the frame size is stored
    ASSERT_TRUE(m.AppendFrame(longFrame.data(), 300));
    EXPECT_EQ(m.Buffer()[3 * 128 - 1], 0x77);
    EXPECT_EQ(m.Buffer()[3 * 128], 0);
}

TEST(ScopeModel, LoadingHonoursTheBufferSize)
{
    struct Case
    {
        int bytes;
        ScopeModel::LoadResult result;
        int browsable;
    };
    const Case cases[] = {
        {C, ScopeModel::LoadResult::Loaded, C / 128},
        {C + 1, ScopeModel::LoadResult::TooBig, 5},  // the earlier recording stays
        {128 * 10 + 50, ScopeModel::LoadResult::Loaded, 10},
        {100, ScopeModel::LoadResult::Loaded, 0},
        {0, ScopeModel::LoadResult::Ignored, 5},
    };
    // Copied from the caller's bytes, or handed over in a buffer filled away from the window.
    for (const bool handedOver : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.bytes);
            SCOPED_TRACE(handedOver ? "handed over" : "copied");
            ScopeModel m;
            const auto before = frame(128 * 5, 0x42);
            load(m, before, 128);
            m.ZoomOut();
            m.SetScroll(3);
            const auto bytes = frame(c.bytes, 0x99);
            ScopeModel::FrameBuffer frames = ScopeModel::NewBuffer();
            std::copy_n(bytes.begin(), std::min(c.bytes, ScopeModel::Pojemnosc), frames.get());
            const std::uint8_t* given = frames.get();
            EXPECT_EQ(handedOver ? m.LoadRecording(c.bytes, frames) : m.LoadRecording(c.bytes, bytes.data()), c.result);
            EXPECT_EQ(m.BrowsableCount(), c.browsable);
            if (c.result == ScopeModel::LoadResult::Loaded) {
                EXPECT_EQ(m.Zoom(), 1);
                EXPECT_EQ(m.LoadedBytes(), c.bytes);
                EXPECT_EQ(m.Buffer()[0], 0x99);
                if (c.bytes > 128) {
                    EXPECT_EQ(m.Buffer()[c.bytes - 1], 0x99);
                }
                // The model keeps the buffer it was given and hands back its own.
                if (handedOver) {
                    EXPECT_EQ(m.Buffer(), given);
                    ASSERT_TRUE(frames);
                    EXPECT_EQ(frames[0], 0x42);
                }
            } else {
                if (handedOver) {
                    EXPECT_EQ(frames.get(), given);
                }
                EXPECT_EQ(m.Zoom(), 2);
                EXPECT_EQ(m.Scroll(), 3);
                EXPECT_EQ(m.LoadedBytes(), 128 * 5);
                EXPECT_EQ(m.Buffer()[0], 0x42);
            }
        }
}

// Whatever filled the buffer before, a new capture finds every byte of it zero again (its
// frames are read from there before they are all written, and saved with it).
TEST(ScopeModel, ANewCaptureStartsOnAZeroedBuffer)
{
    constexpr int S = 3000;  // 3495 frames fill all but the last 760 bytes
    struct Case
    {
        const char* name;
        void (*fill)(ScopeModel&);
    };
    const Case cases[] = {
        {"a few frames",
         [](ScopeModel& m) {
             m.StartCapture(100, S);
             for (int k = 0; k < 5; ++k)
                 ASSERT_TRUE(m.AppendFrame(frame(S, 0xA5).data(), S));
         }},
        {"a full capture, read in order",
         [](ScopeModel& m) {
             m.StartCapture(100, S);
             const auto f = frame(S, 0xA5);
             for (int k = 0; k < C / S + 3; ++k)
                 ASSERT_TRUE(m.AppendFrame(f.data(), S));
             ASSERT_EQ(m.Buffer()[C / S * S - 1], 0xA5);
         }},
        {"one frame as large as the buffer",
         [](ScopeModel& m) {
             m.StartCapture(100, C);
             ASSERT_TRUE(m.AppendFrame(frame(C, 0xA5).data(), C));
         }},
        {"a recording copied", [](ScopeModel& m) { load(m, frame(C - 7, 0xA5), S); }},
        {"a recording handed over",
         [](ScopeModel& m) {
             ScopeModel::FrameBuffer frames = ScopeModel::NewBuffer();
             std::fill_n(frames.get(), C, 0xA5);
             m.SetFrameSize(S);
             ASSERT_EQ(m.LoadRecording(S * 2, frames), ScopeModel::LoadResult::Loaded);
         }},
        {"frames appended after a capture restarted",
         [](ScopeModel& m) {
             m.StartCapture(100, S);
             ASSERT_TRUE(m.AppendFrame(frame(S, 0xA5).data(), S));
             m.StartCapture(100, 128);
             ASSERT_TRUE(m.AppendFrame(frame(128, 0x5A).data(), 128));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopeModel m;
        c.fill(m);
        m.StartCapture(100, 64);
        const std::uint8_t* b = m.Buffer();
        const auto nonzero = std::find_if(b, b + C, [](std::uint8_t x) { return x != 0; });
        EXPECT_EQ(nonzero - b, C) << "first byte left from before";
    }
}

TEST(ScopeModel, LoadOpensOnTheOldestFramesAndLeavesLiveMode)
{
    ScopeModel m;
    m.StartCapture(100, 128);
    m.SetPaused(true);
    m.SetPlotWidth(300);
    m.SetCursor(1, 50);
    load(m, frame(128 * 1000, 0), 128);
    EXPECT_FALSE(m.Live());
    EXPECT_FALSE(m.Paused());
    EXPECT_EQ(m.Scroll(), 700);
    EXPECT_EQ(m.StartColumn(), 0);
    EXPECT_FALSE(m.CursorSet(1));

    load(m, frame(128 * 100, 0), 128);  // shorter than the plot: no negative scroll
    EXPECT_EQ(m.Scroll(), 0);
}

TEST(ScopeModel, FrameSizeZeroNeverDividesAndShowsNothing)
{
    ScopeModel m;
    const auto bytes = frame(1000, 1);
    m.SetPlotWidth(200);
    EXPECT_EQ(m.LoadRecording(1000, bytes.data()), ScopeModel::LoadResult::Ignored);
    EXPECT_EQ(m.BrowsableCount(), 0);

    // A recording whose frame size is then set to 0 by a damaged identification copy.
    m.SetFrameSize(100);
    ASSERT_EQ(m.LoadRecording(1000, bytes.data()), ScopeModel::LoadResult::Loaded);
    m.SetFrameSize(0);
    EXPECT_EQ(m.BrowsableCount(), 0);
    EXPECT_EQ(m.ViewFrameCount(), 0);
    EXPECT_EQ(m.StartColumn(), -200);
    m.AddChannel(1, "RPM", "", 11, 12, 0, 1.0, 1.0, true, "0", 0);
    EXPECT_EQ(m.DecodeValue(0, 0, 100), 0);
    const ScopeModel::Thumb t = m.ScrollThumb(310);
    EXPECT_EQ(t.left, 12);
    EXPECT_EQ(t.right, 208);
    m.ScrollLeft();
    m.ZoomOut();
    EXPECT_EQ(m.Scroll(), 0);
}

TEST(ScopeModel, DecodeValueByKind)
{
    struct Case
    {
        int kind;
        std::uint8_t before, at, after;  // bytes offset-1, offset, offset+1
        double gain;
        int height;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 0xA5, 0, 1, 0, 1},       {1, 0, 0xA5, 0, 1, 0, 0},         {7, 0, 0xA5, 0, 1, 0, 1},
        {7, 0, 0xA5, 0, 1, 30, 30},     {8, 0, 0x37, 0, 1, 0, 7},         {8, 0, 0x37, 0, 1, 100, 175},
        {9, 0, 0x37, 0, 1, 0, 3},       {9, 0, 0x37, 0, 2, 100, 150},     {10, 0, 200, 0, 1, 0, 200},
        {10, 0, 200, 0, 1, 100, 78},    {11, 0, 0x00, 0x04, 1, 0, 1024},  {11, 0, 0x00, 0x04, 1, 100, 100},
        {11, 0, 0x00, 0x04, 3, 10, 30}, {12, 30, 10, 0, 1, 0, -20},       {12, 30, 10, 0, 1, 256, -20},
        {12, 10, 30, 0, 1, 256, 20},    {110, 0, 0x00, 0x04, 1, 0, 1024}, {110, 0, 0x00, 0x04, 1, 100, 4},
        {13, 0, 0xFF, 0xFF, 1, 100, 0}, {-3, 0, 0xFF, 0xFF, 1, 100, 0},
    };
    constexpr int offset = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " height " << c.height);
        ScopeModel m;
        auto bytes = frame(128 * 3, 0);
        bytes[128 + offset - 1] = c.before;
        bytes[128 + offset] = c.at;
        bytes[128 + offset + 1] = c.after;
        load(m, bytes, 128);
        m.AddChannel(1, "x", "", c.kind, offset, 0, 1.0, c.gain, true, "0", 0);
        EXPECT_EQ(m.DecodeValue(0, 1, c.height), c.expected);
    }
}

TEST(ScopeModel, DecodingTheBarsSetsTheirColoursAndTheFrameState)
{
    struct Case
    {
        int kind;
        std::uint8_t byte8;
        std::uint8_t byte9;
        bool errorFlag;
        int errorColour;
        int fuelColour;
        int fuelState;
        int ignition;
    };
    const Case cases[] = {
        {-2, 0x20, 0, true, 0x0000FF, -1, 0, 0},  {-2, 0x40, 1, true, 0x0000FF, -1, 0, 1},
        {-2, 0x9F, 0, false, 0xC0DCC0, -1, 3, 0}, {-1, 0x00, 0, false, -1, 0x0079F2, 0, 0},
        {-1, 0x01, 3, false, -1, 0x800080, 1, 1}, {-1, 0x02, 0, false, -1, 0xFF00FF, 2, 0},
        {-1, 0x63, 0, false, -1, 0xFFFF00, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " byte " << int(c.byte8));
        ScopeModel m;
        auto bytes = frame(128, 0);
        bytes[8] = c.byte8;
        bytes[9] = c.byte9;
        load(m, bytes, 128);
        m.AddChannel(c.kind, "", "", c.kind, 8, 0xFFFF, 1.0, 1.0, true, "0", 0);
        EXPECT_EQ(m.DecodeValue(0, 0, 50), 0);
        EXPECT_EQ(m.FuelState(), c.fuelState);
        EXPECT_EQ(m.Ignition(), c.ignition);
        if (c.kind == -2) {
            EXPECT_EQ(m.ErrorFlag(), c.errorFlag);
            EXPECT_EQ(m.ErrorBarColour(), c.errorColour);
        } else {
            EXPECT_EQ(m.FuelBarColour(), c.fuelColour);
        }
    }
}

TEST(ScopeModel, DecodingNeverReadsOutsideTheBuffer)
{
    // Offsets from a damaged recording: the byte after the last frame, far past the buffer,
    // before the first frame. Every byte outside the buffer reads as 0.
    struct Case
    {
        int kind;
        int offset;
        int frameIndex;
        int expected;
    };
    const int last = C / 128 - 1;
    const Case cases[] = {
        {11, 127, last, 0xEE},  // high byte would be the first byte past the buffer
        {110, 127, last, 0xEE}, {10, 128, last, 0},  // the value byte itself past the buffer
        {10, 100000000, 0, 0},  {12, 0, 0, 0x01},  // byte before frame 0
        {10, -5, 0, 0},         {10, 0, last + 1, 0},  // frame beyond the buffer
        {10, 0, -1, 0},         {10, 0, INT_MAX, 0},
    };
    auto bytes = frame(C, 0);
    bytes[0] = 0x01;
    bytes[static_cast<std::size_t>(C) - 1] = 0xEE;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " offset " << c.offset << " frame " << c.frameIndex);
        ScopeModel m;
        load(m, bytes, 128);
        m.AddChannel(1, "x", "", c.kind, c.offset, 0, 1.0, 1.0, true, "0", 0);
        EXPECT_EQ(m.DecodeValue(0, c.frameIndex, 0), c.expected);
    }
}

TEST(ScopeModel, DecodingOutsideTheBufferLeavesTheStateAlone)
{
    ScopeModel m;
    auto bytes = frame(128, 0);
    bytes[8] = 0x63;
    bytes[9] = 1;
    load(m, bytes, 128);
    m.AddChannel(-2, "", "", -2, 8, 0, 1.0, 1.0, true, "0", 0);
    m.DecodeValue(0, 0, 0);
    m.DecodeValue(0, -1, 0);
    m.DecodeValue(0, C / 128, 0);
    EXPECT_TRUE(m.ErrorFlag());
    EXPECT_EQ(m.FuelState(), 3);
    EXPECT_EQ(m.Ignition(), 1);
}

// The drawing takes each column's range from summaries; it must match decoding every frame.
TEST(ScopeModel, ColumnRangesMatchDecodingEveryFrame)
{
    struct Kind
    {
        int kind;
        int offset;
        double gain;
    };
    const Kind kinds[] = {{3, 20, 1},   {8, 21, 2}, {9, 21, 1},   {10, 14, 1},  {11, 12, 1},
                          {11, 127, 3}, {12, 0, 1}, {110, 36, 5}, {10, 30, -2}, {99, 5, 1}};
    struct View
    {
        int scroll;
        int w;
    };
    for (int frameSize : {128, 8}) {
        SCOPED_TRACE(frameSize);
        ScopeModel m;
        const int frames = 5003;
        load(m, losoweBajty(static_cast<std::size_t>(frames) * frameSize, 7), frameSize);
        for (const Kind& k : kinds)
            m.AddChannel(1, "x", "", k.kind, k.offset % frameSize, 0, 1.0, k.gain, true, "0", 0);
        for (int zoom : ScopeModel::ZoomSteps) {
            while (m.Zoom() != zoom)
                m.ZoomOut();
            for (const View v :
                 {View{0, 400}, View{137, 61}, View{frames, 50}, View{-3 * frames, 80}, View{-82000, 30}}) {
                m.SetPlotWidth(v.w);
                m.SetScroll(v.scroll);
                const int s = m.StartColumn();
                for (int i = 0; i < static_cast<int>(m.Channels().size()); ++i) {
                    sprawdzKolumny(m, i, s, v.w, zoom);
                    ASSERT_FALSE(::testing::Test::HasFatalFailure());
                }
            }
        }
    }
}

TEST(ScopeModel, ColumnRangesFollowNewFramesAndTheRestart)
{
    ScopeModel m;
    m.StartCapture(100, 128);
    m.AddChannel(2, "load", "", 10, 14, 0, 1.0, 1.0, true, "0", 0);
    m.SetPlotWidth(100);
    for (int k = 0; k < 2; ++k)
        m.ZoomOut();  // 5
    m.ZoomOut();  // 10
    m.ZoomOut();  // 20
    m.ZoomOut();  // 50
    ASSERT_EQ(m.Zoom(), 50);
    auto f = frame(128, 10);
    for (int k = 0; k < 1000; ++k)
        m.AppendFrame(f.data(), 128);
    std::vector<ScopeModel::Column> cols;
    m.ValueColumns(0, 0, 20, 256, cols);
    EXPECT_EQ(cols[3].max, 10);

    // A frame written into a summarised block must show at once.
    f[14] = 250;
    m.ClearLive();
    m.AppendFrame(f.data(), 128);
    m.ValueColumns(0, 0, 20, 256, cols);
    EXPECT_EQ(cols[0].max, 250);
    EXPECT_EQ(cols[1].max, 10);
}

// The first zoomed-out view summarises every visible channel in one pass; channels asked for
// later, views reaching further and frames arriving meanwhile must still give each channel its
// own frames' range, also where the capture wraps and at its ends.
TEST(ScopeModel, ChannelsSummarisedTogetherMatchDecodingEveryFrame)
{
    constexpr int S = EdgeFrameSize;
    const int held = C / S;
    ScopeModel m;
    startCaptureWithEdgeChannels(m, "a", "b", "c");
    m.AddChannel(5, "e", "", 9, 21, 0, 1.0, 2.0, true, "0", 0);
    m.AddChannel(4, "d", "", 3, 20, 0, 1.0, 1.0, false, "0", 0);  // hidden until the end
    const std::vector<std::uint8_t> bytes = losoweBajty(static_cast<std::size_t>(held + 700) * S, 5);
    int appended = 0;
    const auto appendUpTo = [&](int n) {
        for (; appended < n; ++appended)
            ASSERT_TRUE(m.AppendFrame(bytes.data() + static_cast<std::size_t>(appended) * S, S));
    };
    const auto setZoom = [&](int zoom) {
        while (m.Zoom() > zoom)
            m.ZoomIn();
        while (m.Zoom() < zoom)
            m.ZoomOut();
    };
    // Channel `first` asks first, so the pass starts from a different channel each time.
    const auto check = [&](int zoom, int scroll, int w, int first, int channels) {
        setZoom(zoom);
        m.SetPlotWidth(w);
        m.SetScroll(scroll);
        const int s = m.StartColumn();
        for (int k = 0; k < channels; ++k) {
            sprawdzKolumny(m, (first + k) % channels, s, w, zoom);
            ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "scroll " << scroll << " width " << w;
        }
    };

    appendUpTo(1333);
    check(50, 700, 9, 2, 4);  // the visible channels summarised up to an older view's end
    check(200, 0, 12, 0, 4);  // then further, up to the newest frame
    appendUpTo(1334);
    check(10, 37, 60, 1, 4);  // one frame more: the last block is built again
    appendUpTo(1400);
    check(20, 0, 80, 3, 4);
    appendUpTo(held + 1);  // full: the oldest frames go
    check(50, 0, held / 50 + 3, 0, 4);
    appendUpTo(held + 333);
    check(200, 0, held / 200 + 3, 1, 4);
    check(10, 0, held / 10 + 3, 3, 4);
    // The hidden channel shown while new frames came: it is summarised from the start of the
    // held frames and the others from where they were, in the same pass.
    m.SetChannel(4, -1, -1.0, -1.0, 1);
    appendUpTo(held + 700);
    for (int zoom : {10, 20, 50, 100, 200})
        check(zoom, 0, held / zoom + 3, 4, 5);
    check(50, 250, 30, 2, 5);
}

TEST(ScopeModel, BarColoursFollowThePreviousColumnsFrames)
{
    ScopeModel m;
    const int frames = 600;
    auto bytes = losoweBajty(static_cast<std::size_t>(frames) * 128, 3);
    load(m, bytes, 128);
    m.AddChannel(-1, "", "", -1, 8, 0, 1.0, 1.0, true, "0", 0);
    m.AddChannel(-2, "", "", -2, 8, 0, 1.0, 1.0, true, "0", 0);
    for (int zoom : {1, 2, 5, 10}) {
        while (m.Zoom() != zoom)
            m.ZoomOut();
        for (int s : {-20, 0, 7, frames / zoom - 10}) {
            for (int i = 0; i < 2; ++i) {
                const auto colour = [&] { return i == 0 ? m.FuelBarColour() : m.ErrorBarColour(); };
                m.DecodeValue(i, 0, 10);
                std::vector<int> got;
                m.BarColumns(i, s, 40, got);
                m.DecodeValue(i, 0, 10);
                for (int p = 0; p < 40; ++p) {
                    ASSERT_EQ(got[static_cast<std::size_t>(p)], colour())
                        << "zoom " << zoom << " s " << s << " column " << p;
                    for (int f = (p + s) * zoom; f < (p + s + 1) * zoom; ++f)
                        m.DecodeValue(i, f, 10);
                }
            }
        }
    }
}

TEST(ScopeModel, ZoomSteps)
{
    struct Case
    {
        int zoom;
        int out;
        int in;
    };
    const Case cases[] = {{1, 2, 1},     {2, 5, 1},      {5, 10, 2},      {10, 20, 5}, {20, 50, 10},
                          {50, 100, 20}, {100, 200, 50}, {200, 200, 100}, {3, 200, 1}, {0, 200, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScopeModel::ZoomOutStep(c.zoom), c.out) << c.zoom;
        EXPECT_EQ(ScopeModel::ZoomInStep(c.zoom), c.in) << c.zoom;
    }
}

TEST(ScopeModel, ZoomMovesTheView)
{
    ScopeModel m;  // replay: to the oldest frames
    load(m, frame(128 * 5000, 0), 128);
    m.SetPlotWidth(100);
    m.ZoomOut();
    EXPECT_EQ(m.Scroll(), 5000 - 200);
    m.ZoomOut();
    EXPECT_EQ(m.Scroll(), 5000 - 500);
    for (int k = 0; k < 5; ++k)
        m.ZoomOut();
    EXPECT_EQ(m.Scroll(), 0);  // 100 x 100 columns exceed the frames

    ScopeModel live;  // running capture: stays on the newest frames and paints the next frame
    live.StartCapture(100, 128);
    live.SetPlotWidth(100);
    const auto f = frame(128, 0);
    for (int k = 0; k < 5000; ++k)
        live.AppendFrame(f.data(), 128);
    live.SetScroll(40);
    live.ZoomOut();
    EXPECT_EQ(live.Scroll(), 0);
    EXPECT_EQ(live.DividerCounter(), 2);
}

TEST(ScopeModel, ScrollStopsAtTheOldestAndNewestFrames)
{
    ScopeModel m;
    load(m, frame(128 * 1000, 0), 128);
    m.SetPlotWidth(100);
    m.SetScroll(0);
    for (int k = 0; k < 200; ++k)
        m.ScrollLeft();
    EXPECT_EQ(m.Scroll(), 900);
    for (int k = 0; k < 200; ++k)
        m.ScrollRight();
    EXPECT_EQ(m.Scroll(), 0);

    int lastX = 500;
    for (int x = 499; x > 0; --x)
        m.Drag(x, lastX);  // dragging left shows older frames
    EXPECT_EQ(m.Scroll(), 900);
    for (int x = 1; x < 400; ++x)
        m.Drag(x, lastX);
    EXPECT_EQ(m.Scroll(), 0);

    // Click on the scroll bar of a control 210 wide: left end oldest, right end newest.
    m.ScrollFromBar(10, 210);
    EXPECT_EQ(m.Scroll(), 900);
    m.ScrollFromBar(110, 210);
    EXPECT_EQ(m.Scroll(), 0);
    m.ScrollFromBar(60, 210);
    EXPECT_EQ(m.Scroll(), 450);
}

TEST(ScopeModel, ArrowKeysDoNothingWhenEverythingFitsOrWhileRunning)
{
    ScopeModel m;
    load(m, frame(128 * 150, 0), 128);
    m.SetPlotWidth(100);
    m.ZoomOut();  // 150 frames / 2 < 100 columns
    const int scroll = m.Scroll();
    m.ScrollLeft();
    EXPECT_EQ(m.Scroll(), scroll);

    ScopeModel live;
    live.StartCapture(100, 128);
    live.SetPlotWidth(10);
    const auto f = frame(128, 0);
    for (int k = 0; k < 500; ++k)
        live.AppendFrame(f.data(), 128);
    live.ScrollLeft();
    EXPECT_EQ(live.Scroll(), 0);
    live.SetPaused(true);
    live.ScrollLeft();
    EXPECT_EQ(live.Scroll(), 10);
}

TEST(ScopeModel, ClearLiveKeepsAPausedCapture)
{
    ScopeModel m;
    m.StartCapture(100, 128);
    const auto f = frame(128, 0);
    m.AppendFrame(f.data(), 128);
    m.SetPaused(true);
    EXPECT_FALSE(m.ClearLive());
    EXPECT_EQ(m.Count(), 1);
    m.SetPaused(false);
    m.ZoomOut();
    EXPECT_TRUE(m.ClearLive());
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(m.DividerCounter(), 2);
}

TEST(ScopeModel, RedrawDividerPaintsEveryZoomthRequestWhileRunning)
{
    ScopeModel m;
    m.StartCapture(100, 128);
    m.SetPlotWidth(10);
    for (int k = 0; k < 3; ++k)
        m.ZoomOut();  // 10; live: the next request paints
    ASSERT_TRUE(m.RedrawDue());
    m.RedrawDone();
    int painted = 0;
    for (int k = 0; k < 30; ++k) {
        if (m.RedrawDue()) {
            ++painted;
            m.RedrawDone();
        }
    }
    EXPECT_EQ(painted, 3);
    m.SetPaused(true);
    EXPECT_TRUE(m.RedrawDue());
}

TEST(ScopeModel, SetChannelChangesOnlyWhatIsGiven)
{
    ScopeModel m;
    m.AddChannel(7, "Lambda", "[V]", 11, 23, 0x800080, 0.005, 1.0, true, "0.00", 0);
    EXPECT_FALSE(m.SetChannel(8, 1, 50.0, 2.0, 0));
    EXPECT_EQ(m.GetChannel(7).colour, 0x800080);

    EXPECT_TRUE(m.SetChannel(7, -1, 30.9, -1.0, -1));
    wykres w = m.GetChannel(7);
    EXPECT_EQ(w.position, 30);
    EXPECT_EQ(w.colour, 0x800080);
    EXPECT_EQ(w.gain, 1.0);
    EXPECT_TRUE(w.visible);

    EXPECT_TRUE(m.SetChannel(7, 0xFF, -1.0, 4.0, 0));
    w = m.GetChannel(7);
    EXPECT_EQ(w.colour, 0xFF);
    EXPECT_EQ(w.position, 30);
    EXPECT_EQ(w.gain, 4.0);
    EXPECT_FALSE(w.visible);

    const wykres none = m.GetChannel(99);
    EXPECT_EQ(none.key, 0);
    EXPECT_EQ(none.colour, 0);
    EXPECT_EQ(none.gain, 0.0);
    EXPECT_FALSE(none.visible);
    EXPECT_TRUE(none.name.isEmpty());
}

TEST(ScopeModel, Texts)
{
    struct Case
    {
        int zoom;
        const char* timeBase;
    };
    const Case cases[] = {{1, "5 [s/dz]"}, {2, "10 [s/dz]"}, {200, "1000 [s/dz]"}};
    for (const Case& c : cases) {
        ScopeModel m;
        m.SetSamplePeriod(100);
        while (m.Zoom() != c.zoom)
            m.ZoomOut();
        EXPECT_EQ(m.TimeBaseText(), QString::fromLatin1(c.timeBase));
    }

    ScopeModel m;
    load(m, frame(128 * 1000, 0), 128);
    m.SetPlotWidth(500);
    m.SetScroll(500);  // s = 0: cursor x 10 + k is frame k
    EXPECT_EQ(m.StartColumn(), 0);
    EXPECT_EQ(m.MeasurementText(50), "5[s]");
    EXPECT_EQ(m.CrosshairTimeText(25), "2.5 [s]        ");
    EXPECT_EQ(m.CrosshairTimeText(-5), "0 [s]        ");

    EXPECT_EQ(m.CursorText(), "");
    m.SetCursor(1, 110);
    EXPECT_EQ(m.CursorText(), "K1 = 10.0 [s]");
    m.ClearCursors();
    m.SetCursor(2, 135);
    EXPECT_EQ(m.CursorText(), "K2 = 12.5 [s]");
    m.SetCursor(1, 135);
    EXPECT_EQ(m.CursorText(), "K1 = 12.5 [s]        K2 = 12.5 [s]        K2-K1 = 0.0 [s]");
    m.SetCursor(1, 60);
    EXPECT_EQ(m.CursorText(), "K1 = 5.0 [s]        K2 = 12.5 [s]        K2-K1 = 7.5 [s]");
    m.SetCursor(1, -1);  // set while no crosshair was known: time 0
    EXPECT_TRUE(m.CursorText().startsWith("K1 = 0.0 [s]"));

    m.SetTextLookup([](const QString& english) { return english == "K2 = " ? QString("Kursor 2 = ") : english; });
    m.ClearCursors();
    m.SetCursor(2, 135);
    EXPECT_EQ(m.CursorText(), "Kursor 2 = 12.5 [s]");
}

TEST(ScopeModel, CursorValueAppliesAddendAndFactor)
{
    ScopeModel m;
    auto bytes = frame(128 * 10, 0);
    bytes[4 * 128 + 29] = 0xC8;  // reducer temperature raw 200
    load(m, bytes, 128);
    m.AddChannel(5, "T", "[C]", 11, 29, 0, 1.0, 1.0, true, "0", -128);
    m.SetPlotWidth(5);
    m.SetScroll(5);
    ASSERT_EQ(m.StartColumn(), 0);
    EXPECT_DOUBLE_EQ(m.CursorValue(0, 4), 72.0);
    EXPECT_DOUBLE_EQ(m.CursorValue(0, 0), 0.0);  // at the start nothing is decoded
    EXPECT_EQ(m.ReadOutText(0, 72.0), "T=72[C]         ");
}
