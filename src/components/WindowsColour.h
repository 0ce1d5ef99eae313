#pragma once

#include <QColor>
#include <QRgb>
#include <cstdint>

/// Colour values of channel records, settings, registry values and the status table keep red in
/// the low byte (0x00BBGGRR); Qt wants red high. Every drawing converts through here.
constexpr QRgb windowsColourToRgb(std::uint32_t value)
{
    return qRgb(static_cast<int>(value & 0xFFu), static_cast<int>((value >> 8) & 0xFFu),
                static_cast<int>((value >> 16) & 0xFFu));
}

inline QColor windowsColour(std::uint32_t value)
{
    return QColor::fromRgb(windowsColourToRgb(value));
}
