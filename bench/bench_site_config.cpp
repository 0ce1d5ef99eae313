#include "SiteConfig.h"

#include <benchmark/benchmark.h>

// Start-up reads the site file once; this keeps an eye on the lookup every frame makes.
static void BM_ScrambleTableLookup(benchmark::State& state)
{
    const SiteConfig config;
    unsigned sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 256; ++i)
            sum += config.tablicaKluczy()[static_cast<std::size_t>(i)];
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ScrambleTableLookup);

BENCHMARK_MAIN();
