#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

class TSilnikAplikacji;
class TSterownik;

/// What every harness shares: a Qt application object, the built-in site values (never a
/// site.ini of the machine, so that a finding reproduces anywhere), silence instead of Qt's
/// warnings, and a link's line.
namespace FuzzWspolne {

/// Once per process; every harness calls it first.
void Przygotuj();

/// The input as a span and as Qt bytes.
inline std::span<const std::uint8_t> Bajty(const std::uint8_t* data, std::size_t size)
{
    return {data, size};
}
inline QByteArray Tablica(std::span<const std::uint8_t> b)
{
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

/// Puts bytes on a link's line, on a port of its own, and receives them tick by tick.
/// Input: one byte of switches, then the line's bytes. The line is cut where each frame's header
/// says it ends, and each cut arrives before its own receive tick. With switch bit 0 set the
/// checksum byte of every cut is corrected first, so the fuzzer reaches the reply handlers; with
/// it clear the checksum check itself is fuzzed. Switch bit 1 has live frames dumped into the log
/// as well (a log that nobody takes gets no dumps: see PrzelacznikLogu). Live frames carry session
/// byte BajtSesji.
void PodajLinii(TSterownik& ster, std::span<const std::uint8_t> wejscie);
/// The link the engine owns, which the harnesses put their line and clock under.
TSterownik& LaczeSilnika(TSilnikAplikacji& silnik);
inline constexpr int BajtSesji = 0x5C;

/// Switch bit 2: somebody takes the link's log, so its lines and frame dumps are built. Building
/// them for every input would take much of the run's time for code that reads the same bytes.
inline constexpr std::uint8_t PrzelacznikLogu = 0x04;

}  // namespace FuzzWspolne

/// The AddressSanitizer options every harness runs with.
#define ORVO_FUZZ_OPCJE_ASAN "intercept_tls_get_addr=0"
/// A harness that needs options of its own defines this, returning the shared ones and its own.
extern "C" const char* OpcjeAsanHarnessu();
