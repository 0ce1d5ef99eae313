#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

class TSterownik;

/// What every harness shares: a Qt application object, the built-in site values (never a
/// site.ini of the machine, so that a finding reproduces anywhere), silence instead of Qt's
/// warnings, and files to hand the readers that take a path.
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

/// Writes the bytes to a new file of the run's temporary folder (a new name each time: Qt
/// caches what it read by path) and returns its path; the file goes at the next call.
QString Plik(std::span<const std::uint8_t> bytes, const char* rozszerzenie = "");

/// Puts bytes on a link's line, on a port of its own, and receives them tick by tick.
/// Input: one byte of switches, then the line's bytes. The line is cut where each frame's header
/// says it ends, and each cut arrives before its own receive tick. With switch bit 0 set the
/// checksum byte of every cut is corrected first, so the fuzzer reaches the reply handlers; with
/// it clear the checksum check itself is fuzzed. Live frames carry session byte BajtSesji.
void PodajLinii(TSterownik& ster, std::span<const std::uint8_t> wejscie);
inline constexpr int BajtSesji = 0x5C;

}  // namespace FuzzWspolne
