#include "ObrazSterownika.h"
#include "TWykres3D.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

/// Both maps filled the way a learnt car fills them, a multiplier curve, a 1280 x 800 chart in
/// the 3D view at full elevation.
struct Stanowisko
{
    std::vector<std::uint8_t> obraz = std::vector<std::uint8_t>(ObrazSterownika::Rozmiar, 0);
    ZegarReczny zegar;
    std::unique_ptr<TWykres3D> wykres = std::make_unique<TWykres3D>();

    Stanowisko()
    {
        for (int c = 0; c < 20; ++c)
            for (int r = 0; r < 25; ++r) {
                const int v = 20 + r * 5 + c * 2;
                obraz[ObrazSterownika::MapaBenzyny + ObrazSterownika::Komorka(c, r)] = static_cast<std::uint8_t>(v);
                obraz[ObrazSterownika::MapaGazu + ObrazSterownika::Komorka(c, r)] =
                    static_cast<std::uint8_t>(v + static_cast<int>(4 * std::sin(c + r)));
            }
        obraz[ObrazSterownika::Nastawy + 65] = 100;
        obraz[ObrazSterownika::Nastawy + 66] = 80;
        obraz[ObrazSterownika::Nastawy + 67] = 120;
        obraz[ObrazSterownika::Nastawy + 94] = 200;
        obraz[ObrazSterownika::Nastawy + 95] = 110;
        wykres->resize(1280, 800);
        wykres->UstawObraz(obraz);
        wykres->UstawZegar(zegar);
        wykres->Model().PrzeliczMnoznik(64, 32, false);
        wykres->UstawWidok(2);
        // The box rises to full elevation on the chart's own clock.
        while (wykres->ObrotAktywny())
            zegar.Przesun(30);
        wykres->OdswiezMapy();
    }
};

void BM_Paint3D(benchmark::State& state)
{
    Stanowisko s;
    for (auto _ : state) {
        s.wykres->Rysuj();
        benchmark::DoNotOptimize(s.wykres->ObrazRoboczy().constBits());
    }
}
BENCHMARK(BM_Paint3D)->Unit(benchmark::kMillisecond);

/// One rotation step: the static layer with the 3D frame is rebuilt, then the picture composed.
void BM_RotationStep3D(benchmark::State& state)
{
    Stanowisko s;
    for (auto _ : state) {
        s.wykres->RysujStatyczne();
        s.wykres->Rysuj();
        benchmark::DoNotOptimize(s.wykres->ObrazRoboczy().constBits());
    }
}
BENCHMARK(BM_RotationStep3D)->Unit(benchmark::kMillisecond);

/// A live frame in the 2D (1) or power (3) view: the working picture composed again over the static one.
void BM_LiveFrame(benchmark::State& state)
{
    Stanowisko s;
    s.wykres->UstawWidok(static_cast<int>(state.range(0)));
    const bool swiezeStrony = state.range(1) != 0;
    for (auto _ : state) {
        if (swiezeStrony) {
            // Free memory goes back to the system, so a new large block comes as untouched pages.
            state.PauseTiming();
            malloc_trim(0);
            state.ResumeTiming();
        }
        s.wykres->Rysuj();
        benchmark::DoNotOptimize(s.wykres->ObrazRoboczy().constBits());
    }
}
BENCHMARK(BM_LiveFrame)
    ->ArgNames({"view", "freshPages"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond);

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
