// The connection procedure against the in-process controller emulator: ticks from the connect
// command to the completion message (140) and to the first live-data frame (message 50), beside
// the fewest ticks the request order and the waits after each read allow.

#include "DostepTestowyLacza.h"
#include "EmulatorSterownika.h"
#include "KomunikatyLacza.h"
#include "PortEmulatora.h"
#include "TSterownik.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

/// Waits after each read of a fresh connection, in the order they go out, for a controller with
/// four descriptor blocks: identification, descriptor blocks 1-4, settings, errors, car
/// information, change history, petrol map, gas map, 2D multiplier; the RPM-correction read last.
constexpr int OczekiwaniaOdczytow[] = {1, 2, 2, 2, 2, 2, 1, 2, 3, 4, 4, 4};
constexpr int OczekiwanieKorektyObrotow = 4;

/// The tick on which the RPM-correction read can go out at the earliest (each request takes its
/// own tick plus its wait), and the tick on which the live-data reply can be handled: the live
/// request goes out after the last wait, and a reply is read one tick after its request.
constexpr int MinimumDo140()
{
    int tick = 1;
    for (int w : OczekiwaniaOdczytow)
        tick += 1 + w;
    return tick;
}
constexpr int MinimumDoRamkiBiezacej()
{
    return MinimumDo140() + OczekiwanieKorektyObrotow + 1 + 1;
}

struct Wynik
{
    int do140 = -1;
    int doRamki = -1;
};

Wynik Polacz()
{
    EmulatorSterownika model(7);
    TSterownik ster;
    auto port = std::make_unique<PortEmulatora>(model);
    ster.UstawPortCom(std::move(port));
    ster.Zegar().stop();  // ticks are driven here, not by the event loop
    Wynik w;
    int tick = 0;
    ster.OnKomunikat = [&](int, int code, int, int, void*, const std::uint8_t*, int) {
        if (code == KomunikatLacza::PolaczenieGotowe && w.do140 < 0)
            w.do140 = tick;
        if (code == KomunikatLacza::RamkaBiezaca && w.doRamki < 0)
            w.doRamki = tick;
    };
    ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::Polacz, 5, 0, nullptr, nullptr, 0);
    for (tick = 1; tick <= 1000 && w.doRamki < 0; ++tick)
        DostepTestowyLacza::Tyknij(ster);
    return w;
}

void BM_Connection(benchmark::State& state)
{
    Wynik w;
    for (auto _ : state) {
        w = Polacz();
        benchmark::DoNotOptimize(w);
    }
    const double min140 = MinimumDo140();
    const double minRamki = MinimumDoRamkiBiezacej();
    state.counters["ticks_to_140"] = w.do140;
    state.counters["min_ticks_to_140"] = min140;
    state.counters["ratio_140"] = w.do140 / min140;
    state.counters["ticks_to_live"] = w.doRamki;
    state.counters["min_ticks_to_live"] = minRamki;
    state.counters["ratio_live"] = w.doRamki / minRamki;
}

}  // namespace

BENCHMARK(BM_Connection)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
