#pragma once

#include <QString>
#include <cstdint>
#include <functional>

/// One log line with its colour as a Windows colour value 0x00BBGGRR (255 is red).
using TOnTekst = std::function<void(const QString& text, std::uint32_t colour)>;

/// Colours of the link's log lines.
namespace KolorLogu {
inline constexpr std::uint32_t Blad = 255;  // failures
inline constexpr std::uint32_t Odbior = 0xFF0000;  // received frames, request names, search steps
inline constexpr std::uint32_t Nadawanie = 0x808000;  // sent frames
inline constexpr std::uint32_t Polaczenie = 0xC0DCC0;  // connection procedure, receive-buffer positions
}  // namespace KolorLogu
