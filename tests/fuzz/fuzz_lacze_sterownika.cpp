// The controller link's receiver with the engine behind it: bytes as they come off the serial
// line go through frame assembly, the checksum, the descrambling, the reply table (every reply
// type writing into the controller image) and the engine's handling of each report.
//
// Input: as FuzzWspolne::PodajLinii takes it.

#include "FuzzWspolne.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    // No D2XX library behind this path: the OBD driver finds no adapter.
    TSilnikAplikacji silnik(QStringLiteral("/nonexistent/libftd2xx.so"));
    FuzzWspolne::PodajLinii(*silnik.Sterownik(), {data, size});
    return 0;
}
