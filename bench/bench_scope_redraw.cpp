#include "ScopeChannelTable.h"
#include "TScope.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// The machine is shared and timings are noisy: the fastest repetition is the figure compared.
double fastest(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

constexpr int FrameSize = 128;
constexpr int Frames = ScopeModel::Pojemnosc / FrameSize;  // a full buffer: 81,920 frames

/// A drive of 8192 seconds: slowly changing values with noise, the way a car produces them.
std::vector<std::uint8_t> recording()
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(Frames) * FrameSize, 0);
    std::mt19937 gen(1);
    std::uniform_int_distribution<int> noise(-6, 6);
    for (int f = 0; f < Frames; ++f) {
        std::uint8_t* p = bytes.data() + static_cast<std::size_t>(f) * FrameSize;
        const double phase = f / 300.0;
        p[8] = static_cast<std::uint8_t>((f / 5000) % 4 == 0 ? 0 : 3) | ((f % 7000) < 50 ? 0x20 : 0);
        p[9] = 1;
        for (int off = 12; off + 1 < FrameSize; off += 2) {
            const int v = std::clamp(static_cast<int>(400 + 300 * std::sin(phase + off)) + noise(gen), 0, 1023);
            p[off] = static_cast<std::uint8_t>(v & 0xFF);
            p[off + 1] = static_cast<std::uint8_t>(v >> 8);
        }
        p[14] =
            static_cast<std::uint8_t>(std::clamp(128 + static_cast<int>(100 * std::sin(phase)) + noise(gen), 0, 255));
    }
    return bytes;
}

/// A 1920 x 1000 scope holding the full recording, every channel of an 8-cylinder controller visible.
std::unique_ptr<TScope> makeScope(int zoom)
{
    static const std::vector<std::uint8_t> bytes = recording();
    auto scope = std::make_unique<TScope>();
    scope->resize(1920, 1000);
    const auto rows = ScopeChannelTable::Rows({12, 8, true, true, true});
    int colour = 0x102030;
    for (const ScopeChannelRow& r : rows) {
        const bool bar = r.key < 0;
        scope->AddChannel(r.key, bar ? QString() : QStringLiteral("P%1").arg(r.key), QString(), r.kind, r.offset,
                          bar ? 0xFFFF : colour, 1.0, 1.0, true, QStringLiteral("0"), r.addend);
        colour = (colour * 7 + 0x1F3D5B) & 0xFFFFFF;
    }
    scope->SetFrameSize(FrameSize);
    scope->SetSamplePeriod(100);
    scope->LoadRecording(static_cast<int>(bytes.size()), bytes.data());
    while (scope->Model().Zoom() < zoom)
        scope->KeyDown(Qt::Key_Up);
    scope->Redraw();
    // Somewhere in the middle, within the reachable scroll range.
    const ScopeModel& m = scope->Model();
    const int limit = std::max(m.BrowsableCount() - m.PlotWidth() * m.Zoom(), 0);
    scope->Model().SetScroll(std::min(m.BrowsableCount() / 3, limit));
    scope->Redraw();  // builds what the first redraw of a recording builds once
    return scope;
}

void BM_Redraw(benchmark::State& state)
{
    const auto scope = makeScope(static_cast<int>(state.range(0)));
    state.counters["channels"] = static_cast<double>(scope->Model().Channels().size());
    for (auto _ : state) {
        scope->Redraw();
        benchmark::DoNotOptimize(scope->BackBuffer().constBits());
    }
}
BENCHMARK(BM_Redraw)
    ->ArgName("zoom")
    ->Arg(1)
    ->Arg(2)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);

// The first redraw after loading a recording, summaries included.
void BM_FirstRedrawAfterLoad(benchmark::State& state)
{
    static const std::vector<std::uint8_t> bytes = recording();
    const auto scope = makeScope(200);
    for (auto _ : state) {
        scope->LoadRecording(static_cast<int>(bytes.size()), bytes.data());
        while (scope->Model().Zoom() < 200)
            scope->Model().ZoomOut();
        scope->Redraw();
    }
}
BENCHMARK(BM_FirstRedrawAfterLoad)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);

// One live frame arriving while the oscilloscope page records: the running capture follows its
// newest frame at zoom 1 (a redraw per frame). "moved" moves the plot along and draws the new
// columns; "full" draws the whole picture, as every frame did before.
void BM_LiveFrame(benchmark::State& state)
{
    static const std::vector<std::uint8_t> bytes = recording();
    const bool moved = state.range(0) != 0;
    TScope scope;
    scope.resize(1920, 1000);
    const auto rows = ScopeChannelTable::Rows({12, 8, true, true, true});
    int colour = 0x102030;
    for (const ScopeChannelRow& r : rows) {
        const bool bar = r.key < 0;
        scope.AddChannel(r.key, bar ? QString() : QStringLiteral("P%1").arg(r.key), QString(), r.kind, r.offset,
                         bar ? 0xFFFF : colour, 1.0, 1.0, true, QStringLiteral("0"), r.addend);
        colour = (colour * 7 + 0x1F3D5B) & 0xFFFFFF;
    }
    scope.StartCapture(100, FrameSize);
    int f = 0;
    const auto next = [&f]() { return bytes.data() + static_cast<std::size_t>(f++ % Frames) * FrameSize; };
    for (int k = 0; k < 5000; ++k)
        scope.AppendFrame(next(), FrameSize, false);
    scope.Redraw();
    scope.Redraw();
    const int w = scope.Model().PlotWidth();
    int scroll = 0;
    for (auto _ : state) {
        if (moved) {
            scope.AppendFrame(next(), FrameSize, true);
        } else {
            // A view one frame off the newest end is drawn whole; so is the next one back at the end.
            scope.AppendFrame(next(), FrameSize, false);
            scroll = 1 - scroll;
            scope.Model().SetScroll(scroll);
            scope.Redraw();
        }
        benchmark::DoNotOptimize(scope.BackBuffer().constBits());
        if ((scope.LastRedrawColumns() < w) != moved) {
            state.SkipWithError("the redraw did not take the path measured");
            break;
        }
    }
    state.counters["columns"] = scope.LastRedrawColumns();
}
BENCHMARK(BM_LiveFrame)
    ->ArgName("moved")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", fastest)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
