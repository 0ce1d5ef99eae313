#include "ArchiwumZip.h"
#include "PlikOscyloskopu.h"
#include "ScopeModel.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace {

constexpr std::size_t LiczbaRamek = 81920;  // a full 10 MiB buffer of 128-byte frames
constexpr std::size_t RozmiarRamki = 128;

// Live-data frames change slowly from one to the next, like a recording of a running engine.
std::vector<std::uint8_t> ramki()
{
    std::vector<std::uint8_t> out(LiczbaRamek * RozmiarRamki);
    std::mt19937 los(1);
    std::array<std::uint8_t, RozmiarRamki> ramka{};
    for (std::size_t f = 0; f < LiczbaRamek; ++f) {
        for (std::size_t i = 0; i < RozmiarRamki; i += 5)
            ramka[i] = static_cast<std::uint8_t>(ramka[i] + (los() % 3) - 1);
        std::copy(ramka.begin(), ramka.end(), out.begin() + static_cast<std::ptrdiff_t>(f * RozmiarRamki));
    }
    return out;
}

struct Dane
{
    std::array<std::uint8_t, 512> identyfikacja{};
    std::array<std::uint8_t, 256> informacje{};
    std::array<std::uint8_t, ObrazSterownika::Rozmiar> obraz{};
    std::array<std::uint8_t, 512> bledy{};
    std::vector<std::uint8_t> nagranie = ramki();
    QByteArray haslo = ArchiwumZip::haslo({});
    QTemporaryDir dir;
    QString plik = dir.filePath(QStringLiteral("bench.orvoScope"));

    DaneOscyloskopu oscyloskop() const
    {
        return {DaneUstawien{identyfikacja, {}, informacje, obraz, QStringLiteral("note")}, bledy, nagranie,
                QStringLiteral("register")};
    }
};

Dane& dane()
{
    static Dane d;
    return d;
}

void ustawPrzeplyw(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations())
                            * static_cast<std::int64_t>(LiczbaRamek * RozmiarRamki));
}

void BM_ZapisNagrania(benchmark::State& state)
{
    Dane& d = dane();
    for (auto _ : state) {
        if (!PlikOscyloskopu::zapisz(d.plik, d.haslo, 0, d.oscyloskop()).ok())
            state.SkipWithError("write failed");
    }
    ustawPrzeplyw(state);
}
BENCHMARK(BM_ZapisNagrania)->Unit(benchmark::kMillisecond);

void BM_OdczytNagrania(benchmark::State& state)
{
    Dane& d = dane();
    if (!PlikOscyloskopu::zapisz(d.plik, d.haslo, 0, d.oscyloskop()).ok())
        state.SkipWithError("write failed");
    for (auto _ : state) {
        auto z = PlikOscyloskopu::odczytaj(d.plik, d.haslo);
        if (!z.ok() || z->ramki.size() != d.nagranie.size())
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(z);
    }
    ustawPrzeplyw(state);
}
BENCHMARK(BM_OdczytNagrania)->Unit(benchmark::kMillisecond);

// Opening a 10 MiB recording as the window does: read and unpacked straight into a buffer of the
// oscilloscope's size on the reading thread (the one the oscilloscope handed back at the opening
// before), which the window's oscilloscope then takes over. Goal: 60 ms for the whole.
void BM_OtwarcieNagrania(benchmark::State& state)
{
    Dane& d = dane();
    if (!PlikOscyloskopu::zapisz(d.plik, d.haslo, 0, d.oscyloskop()).ok())
        state.SkipWithError("write failed");
    ScopeModel model;
    model.SetFrameSize(static_cast<int>(RozmiarRamki));
    ScopeModel::FrameBuffer zapas;
    for (auto _ : state) {
        ScopeModel::FrameBuffer ramki = zapas ? std::move(zapas) : ScopeModel::NewBuffer();
        auto z = PlikOscyloskopu::odczytaj(d.plik, d.haslo,
                                           std::span(ramki.get(), static_cast<std::size_t>(ScopeModel::Pojemnosc)));
        if (!z.ok()) {
            state.SkipWithError("read failed");
            break;
        }
        if (model.LoadRecording(static_cast<int>(z->bajtyRamek), ramki) != ScopeModel::LoadResult::Loaded)
            state.SkipWithError("not loaded");
        benchmark::DoNotOptimize(model.Buffer());
        zapas = std::move(ramki);
    }
    ustawPrzeplyw(state);
}
BENCHMARK(BM_OtwarcieNagrania)->Unit(benchmark::kMillisecond);

// The window thread's share of an opening: the oscilloscope takes over the filled buffer.
void BM_NagranieDoOscyloskopu(benchmark::State& state)
{
    const auto& nagranie = dane().nagranie;
    ScopeModel model;
    model.SetFrameSize(static_cast<int>(RozmiarRamki));
    ScopeModel::FrameBuffer ramki = ScopeModel::NewBuffer();
    std::copy(nagranie.begin(), nagranie.end(), ramki.get());
    for (auto _ : state) {
        // The buffer handed back holds the frames of the round before: it is given again.
        model.LoadRecording(static_cast<int>(nagranie.size()), ramki);
        benchmark::DoNotOptimize(model.Buffer());
    }
    ustawPrzeplyw(state);
}
BENCHMARK(BM_NagranieDoOscyloskopu)->Unit(benchmark::kMicrosecond);

// Opening a small archive (a settings file) costs what its bytes cost, not the 64 MiB that
// the size limit allows.
void BM_OtwarcieMalegoArchiwum(benchmark::State& state)
{
    Dane& d = dane();
    const QString plik = d.dir.filePath(QStringLiteral("bench.orvoSet"));
    if (!PlikUstawien::zapisz(plik, d.haslo, 0, d.oscyloskop().ustawienia).ok())
        state.SkipWithError("write failed");
    for (auto _ : state) {
        auto a = ArchiwumZip::otworz(plik, d.haslo);
        if (!a.ok())
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(a);
    }
}
BENCHMARK(BM_OtwarcieMalegoArchiwum)->Unit(benchmark::kMicrosecond);

// The floor: deflate level 1 of the same frames in memory, without encryption or a file.
void BM_SamDeflatePoziom1(benchmark::State& state)
{
    const auto& wejscie = dane().nagranie;
    std::vector<Bytef> wyjscie(compressBound(static_cast<uLong>(wejscie.size())));
    for (auto _ : state) {
        uLongf n = static_cast<uLongf>(wyjscie.size());
        compress2(wyjscie.data(), &n, wejscie.data(), static_cast<uLong>(wejscie.size()), 1);
        benchmark::DoNotOptimize(n);
    }
    ustawPrzeplyw(state);
}
BENCHMARK(BM_SamDeflatePoziom1)->Unit(benchmark::kMillisecond);

void BM_SamInflate(benchmark::State& state)
{
    const auto& wejscie = dane().nagranie;
    std::vector<Bytef> spakowane(compressBound(static_cast<uLong>(wejscie.size())));
    uLongf n = static_cast<uLongf>(spakowane.size());
    compress2(spakowane.data(), &n, wejscie.data(), static_cast<uLong>(wejscie.size()), 1);
    std::vector<Bytef> wyjscie(wejscie.size());
    for (auto _ : state) {
        uLongf m = static_cast<uLongf>(wyjscie.size());
        uncompress(wyjscie.data(), &m, spakowane.data(), n);
        benchmark::DoNotOptimize(m);
    }
    ustawPrzeplyw(state);
}
BENCHMARK(BM_SamInflate)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
