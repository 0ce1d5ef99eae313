#include "TScope.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

// A running capture redraws by moving its plot along and drawing only the columns new frames
// changed. Whatever the frames, zoom, channels and arrangement, the picture must be the one a
// fresh scope draws from the same frames in one go.

namespace {

constexpr int Period = 100;

struct View
{
    QSize size;
    int zoom;
    int frameSize;
    bool zeroAxis;
    ScopeModel::Arrangement arrangement;
    bool oddChannels;  // values read across frame edges: a difference at offset 0, words past the frame
    bool hideMap;  // the word channel hidden
    std::vector<int> positions;  // manual baselines in percent, one per value channel
};

/// Frame f of a drive: values wander with sudden jumps; the state byte changes fuel and errors.
std::vector<std::uint8_t> frame(int f, int frameSize)
{
    std::mt19937 gen(static_cast<unsigned>(f) * 2654435761u + 17u);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(frameSize), 0);
    const auto walk = [f](int period, int spread) {
        const int phase = f % period;
        return std::clamp(phase < period / 2 ? phase * spread : (period - phase) * spread, 0, 255);
    };
    bytes[0] = static_cast<std::uint8_t>(gen() % 256);
    bytes[8] = static_cast<std::uint8_t>(((f / 37) % 4) | ((f / 53) % 3 == 0 ? 0x20 : 0));
    bytes[9] = static_cast<std::uint8_t>((f / 11) % 2);
    bytes[14] = static_cast<std::uint8_t>(f % 97 == 0 ? gen() % 256 : walk(120, 4));
    const int word = walk(300, 6) * 3 + static_cast<int>(gen() % 40);
    bytes[16] = static_cast<std::uint8_t>(word & 0xFF);
    bytes[17] = static_cast<std::uint8_t>(word >> 8);
    bytes[20] = static_cast<std::uint8_t>(gen());
    bytes[static_cast<std::size_t>(frameSize - 1)] = static_cast<std::uint8_t>(gen() % 256);
    return bytes;
}

void addChannels(TScope& scope, const View& s)
{
    scope.AddChannel(-2, "", "", -2, 8, 0xFFFF, 1.0, 1.0, true, "0", 0);
    scope.AddChannel(-1, "", "", -1, 8, 0xFFFF, 1.0, 1.0, true, "0", 0);
    scope.AddChannel(1, "Load", "%", 10, 14, 0x0000FF, 0.5, 1.0, true, "0.0", 0);
    scope.AddChannel(2, "MAP", " kPa", 11, 16, 0x008000, 0.1, 2.0, !s.hideMap, "0", 0);
    scope.AddChannel(3, "Bit", "", 3, 20, 0xFF0000, 1.0, 1.0, true, "0", 0);
    if (s.oddChannels) {
        scope.AddChannel(4, "Diff", "", 12, 0, 0x800080, 1.0, 4.0, true, "0", 0);
        scope.AddChannel(5, "Edge", "", 11, s.frameSize - 1, 0x008080, 1.0, 1.0, true, "0", 0);
        scope.AddChannel(6, "Far", "", 10, s.frameSize + 3, 0x404000, 1.0, 1.0, true, "0", 0);
    }
}

/// A capture as the window starts it: channels, then the capture, then the view's settings.
void prepare(TScope& scope, const View& s)
{
    scope.resize(s.size);
    addChannels(scope, s);
    scope.StartCapture(Period, s.frameSize);
    scope.SetShowZeroAxis(s.zeroAxis);
    switch (s.arrangement) {
    case ScopeModel::Arrangement::Manual:
        scope.ArrangeManual();
        break;
    case ScopeModel::Arrangement::AllOnOne:
        scope.ArrangeAllOnOne();
        break;
    case ScopeModel::Arrangement::Automatic:
        scope.ArrangeAutomatic();
        break;
    }
    for (std::size_t k = 0; k < s.positions.size(); ++k)
        scope.SetChannel(static_cast<int>(k) + 1, -1, s.positions[k], -1.0, -1);
    while (scope.Model().Zoom() < s.zoom)
        scope.KeyDown(Qt::Key_Up);
}

/// Draws a scope that holds frames 0 .. count - 1 in one redraw, as a fresh page would.
std::unique_ptr<TScope> fresh(const View& s, int count)
{
    auto scope = std::make_unique<TScope>();
    View other = s;
    other.size += QSize(1, 1);
    prepare(*scope, other);
    for (int f = 0; f < count; ++f) {
        const std::vector<std::uint8_t> bytes = frame(f, s.frameSize);
        scope->AppendFrame(bytes.data(), s.frameSize, false);
    }
    // Whatever it drew while being set up was of another size: this redraw starts afresh.
    scope->resize(s.size);
    // A running capture draws only every zoom-th request.
    const qint64 before = scope->BackBuffer().cacheKey();
    for (int k = 0; k <= s.zoom && scope->BackBuffer().cacheKey() == before; ++k)
        scope->Redraw();
    return scope;
}

struct Case
{
    const char* name;
    View setup;
    int unchecked;  // frames fed before the pictures are compared
    int checked;  // frames fed one by one after that, the picture compared after each redraw
    std::vector<std::pair<int, View>> changes;  // the view's settings changed before frame n
    bool moves = true;  // most redraws only move the plot along
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class ScopeLiveRedraw : public testing::TestWithParam<Case>
{ };

constexpr QSize Size{430, 300};
constexpr auto Automatic = ScopeModel::Arrangement::Automatic;
constexpr auto Manual = ScopeModel::Arrangement::Manual;
constexpr auto AllOnOne = ScopeModel::Arrangement::AllOnOne;
// A frame size that makes the buffer wrap after 5120 frames, more than the plot shows up to zoom 10.
constexpr int Wide = 2048;

}  // namespace

TEST_P(ScopeLiveRedraw, EveryRedrawEqualsAFreshOne)
{
    const Case& c = GetParam();
    View setup = c.setup;
    TScope lived;
    prepare(lived, setup);
    int redraws = 0, moved = 0;
    const int total = c.unchecked + c.checked;
    for (int f = 0; f < total; ++f) {
        for (const auto& [at, next] : c.changes) {
            if (at != f)
                continue;
            if (next.size != setup.size)
                lived.resize(next.size);
            while (lived.Model().Zoom() < next.zoom)
                lived.KeyDown(Qt::Key_Up);
            if (next.zeroAxis != setup.zeroAxis)
                lived.SetShowZeroAxis(next.zeroAxis);
            if (next.hideMap != setup.hideMap)
                lived.SetChannel(2, -1, -1.0, -1.0, next.hideMap ? 0 : 1);
            setup = next;
        }
        const std::vector<std::uint8_t> bytes = frame(f, setup.frameSize);
        const qint64 before = lived.BackBuffer().cacheKey();
        lived.AppendFrame(bytes.data(), setup.frameSize, true);
        if (f < c.unchecked || lived.BackBuffer().cacheKey() == before)
            continue;
        ++redraws;
        const int w = lived.Model().PlotWidth();
        if (lived.LastRedrawColumns() < w)
            ++moved;
        const auto reference = fresh(setup, f + 1);
        SCOPED_TRACE(testing::Message() << c.name << ": " << f + 1 << " frames, zoom " << setup.zoom << ", "
                                        << lived.LastRedrawColumns() << " of " << w << " columns drawn");
        ASSERT_EQ(lived.BackBuffer().size(), reference->BackBuffer().size());
        if (lived.BackBuffer() != reference->BackBuffer()) {
            int shown = 0;
            for (int y = 0; y < reference->BackBuffer().height() && shown < 5; ++y)
                for (int x = 0; x < reference->BackBuffer().width() && shown < 5; ++x)
                    if (lived.BackBuffer().pixel(x, y) != reference->BackBuffer().pixel(x, y)) {
                        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex
                                      << lived.BackBuffer().pixel(x, y) << ", fresh "
                                      << reference->BackBuffer().pixel(x, y);
                        ++shown;
                    }
            FAIL();
        }
        // What the redraw leaves for the owner and the read-outs is the same too.
        const ScopeModel& a = lived.Model();
        const ScopeModel& b = reference->Model();
        EXPECT_EQ(a.ErrorFlag(), b.ErrorFlag());
        EXPECT_EQ(a.FuelState(), b.FuelState());
        EXPECT_EQ(a.Ignition(), b.Ignition());
        EXPECT_EQ(a.FuelBarColour(), b.FuelBarColour());
        EXPECT_EQ(a.ErrorBarColour(), b.ErrorBarColour());
        EXPECT_EQ(lived.LabelFont(), reference->LabelFont());
        for (const wykres& ch : b.Channels()) {
            if (!ch.visible)
                continue;  // a hidden channel keeps where its label last stood
            EXPECT_EQ(lived.GetChannel(ch.key).labelX, ch.labelX);
            EXPECT_EQ(lived.GetChannel(ch.key).labelY, ch.labelY);
        }
    }
    EXPECT_GT(redraws, 3);
    // Most redraws of a running capture only move the plot along; a view reaching before the
    // oldest frame of a full buffer is drawn afresh each time once it wraps.
    if (c.moves)
        EXPECT_GT(moved * 2, redraws);
    else
        EXPECT_LT(moved * 2, redraws);
}

INSTANTIATE_TEST_SUITE_P(
    Captures, ScopeLiveRedraw,
    testing::Values(
        // From an empty capture: the trace comes in from the flat start, over the grid lines.
        Case{"zoom 1 from the start", {Size, 1, 128, true, Automatic, false, false, {}}, 0, 420, {}},
        Case{"zoom 2", {Size, 2, 128, true, Automatic, false, false, {}}, 300, 300, {}},
        Case{"zoom 5, values across frame edges", {Size, 5, 128, true, Automatic, true, false, {}}, 1000, 500, {}},
        // Columns summarised from blocks of frames.
        Case{"zoom 10", {Size, 10, 128, true, Automatic, true, false, {}}, 3000, 400, {}},
        Case{"zoom 50", {Size, 50, 128, true, Automatic, false, false, {}}, 15000, 1000, {}},
        Case{"zoom 200", {Size, 200, 128, true, Automatic, false, false, {}}, 30000, 1600, {}},
        Case{"no zero axes", {Size, 1, 128, false, Automatic, true, false, {}}, 200, 200, {}},
        // Baselines on the bars, on the plot frame, on one another and below the plot.
        Case{"manual baselines", {Size, 1, 128, true, Manual, true, false, {84, 90, 0, 50, 50, -10}}, 300, 250, {}},
        Case{"all on one line", {Size, 2, 128, true, AllOnOne, true, false, {}}, 300, 200, {}},
        // The buffer is full: the oldest frame makes room for each new one.
        Case{"wrapping at zoom 1", {Size, 1, Wide, true, Automatic, true, false, {}}, 5080, 120, {}},
        Case{"wrapping at zoom 10", {Size, 10, Wide, true, Automatic, true, false, {}}, 5000, 300, {}},
        // Wider than the buffer holds: once it wraps, the view starts before the oldest frame.
        Case{
            "wrapping wider than the buffer", {Size, 5, 8192, true, Automatic, false, false, {}}, 1250, 200, {}, false},
        // Changes of the view in between draw afresh, then moving on goes on from there.
        Case{"zoom, size, axes and a channel change on the way",
             {Size, 1, 128, true, Automatic, false, false, {}},
             200,
             900,
             {{320, {Size, 2, 128, true, Automatic, false, false, {}}},
              {520, {QSize(520, 340), 2, 128, true, Automatic, false, false, {}}},
              {700, {QSize(520, 340), 2, 128, false, Automatic, false, false, {}}},
              {850, {QSize(520, 340), 2, 128, false, Automatic, false, true, {}}}}}),
    [](const testing::TestParamInfo<Case>& parametr) {
        std::string name = parametr.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });
