// The controller link's receiver with the engine behind it: bytes as they come off the serial
// line go through frame assembly, the checksum, the descrambling, the reply table (every reply
// type writing into the controller image) and the engine's handling of each report.
//
// Input: as FuzzWspolne::PodajLinii takes it, at most 2600 bytes (fuzz_lacze_sterownika.options):
// room for two frames of the largest size, or for a whole connection's reads (the longest seed).
//
// One engine serves the whole run (building one costs far more than an input's frames), and
// after every input it is put back as a new engine is: its state, the link's, the tables and the
// seeded image. So every input starts from a new engine's state and a finding reproduces alone.
// The reset comes after the input, not before it, so that what an input allocates is also freed
// within it and libFuzzer's per-input leak check finds the counts even.

#include "FuzzWspolne.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

namespace {

struct Silnik
{
    // No D2XX library behind this path: the OBD driver finds no adapter.
    TSilnikAplikacji silnik{QStringLiteral("/nonexistent/libftd2xx.so")};
    const TabeleSilnika tabele = silnik.Tabele();
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    // Kept to the end of the process, like the application object.
    static Silnik* s = new Silnik;
    TSterownik& ster = FuzzWspolne::LaczeSilnika(s->silnik);
    if (size > 0 && (data[0] & FuzzWspolne::PrzelacznikLogu))
        ster.OnTekst = [](const QString& tekst, std::uint32_t) { (void)tekst.size(); };
    else
        ster.OnTekst = nullptr;
    FuzzWspolne::PodajLinii(ster, {data, size});
    FuzzWspolne::LaczeSilnika(s->silnik).UstawPortCom(nullptr);
    s->silnik.PrzywrocStanPoczatkowy(s->tabele);
    return 0;
}
