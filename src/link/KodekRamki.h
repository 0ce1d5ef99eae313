#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <span>

/// Pure byte work on controller frames: checksum, scrambling of writes, descrambling of
/// read replies and the text dump used by the link's log.
namespace KodekRamki {

using TablicaKluczy = std::array<std::uint8_t, 256>;

/// Byte sum of the bytes, modulo 256.
std::uint8_t SumaBajtow(std::span<const std::uint8_t> bytes);
/// Checksum byte that makes the sum of the frame 0 (byte 2 must still be 0 when this is called).
std::uint8_t SumaKontrolna(std::span<const std::uint8_t> frame);

/// Scrambles the payload of a request frame in place; the key starts at table[frame byte 1]
/// and then follows the plain bytes.
void Szyfruj(std::span<std::uint8_t> frame, const TablicaKluczy& table);
/// Inverse of the controller's scrambling of read replies (type 0x22), in place.
void Deszyfruj(std::span<std::uint8_t> frame, const TablicaKluczy& table);

/// "    TX: 55 A4 00 01   08 01   00": prefix, then " XX" per byte, two more blanks after bytes 3 and 5.
QString Zrzut(const char* prefix, std::span<const std::uint8_t> frame);

/// Byte i of the span, 0 past its end: keeps the bounds check of every outside read in one place.
inline std::uint8_t bajt(std::span<const std::uint8_t> bytes, std::size_t i)
{
    return i < bytes.size() ? bytes[i] : 0;
}

}  // namespace KodekRamki
