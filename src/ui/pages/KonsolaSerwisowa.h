#pragma once

#include "SiteConfig.h"

#include <QString>
#include <cstdint>
#include <span>
#include <vector>

/// The service page's pure parts: the console's byte entry, the access code and the lines of
/// the oscilloscope dump.
namespace KonsolaSerwisowa {

/// Most bytes one console entry sends.
inline constexpr std::size_t NajwiecejBajtow = 12;
/// Bytes of each oscilloscope frame the dump writes.
inline constexpr std::size_t BajtowZrzutu = 90;
/// The key block's bytes the access code is built from.
inline constexpr std::size_t BajtKoduWysoki = 14;
inline constexpr std::size_t BajtKoduNiski = 15;

/// Hexadecimal bytes separated by single blanks; an invalid token gives 0, an entry without
/// any blank gives nothing, at most 12 bytes are kept.
std::vector<std::uint8_t> BajtyWpisu(const QString& wpis);

/// Whether a typed text (already upper-cased by the password window) is the service code:
/// two bytes of the site's key block as four upper-case hexadecimal digits.
bool CzyKodSerwisowy(const QString& wpisany, const SiteConfig::KeyBlock& klucze);

/// One dump line of frame k: "---> " when the value at bytes 19-20 (low byte first) x 0.01
/// is above 3.0, k as seven digits, " = ", the first 90 bytes as "0xHH ", "   = " and their sum
/// modulo 256. Bytes past the frame's end count as 0.
QString LiniaZrzutu(int k, std::span<const std::uint8_t> ramka);

}  // namespace KonsolaSerwisowa
