#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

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

}  // namespace FuzzWspolne
