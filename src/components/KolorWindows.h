#pragma once

#include <QColor>
#include <cstdint>

/// Colours kept as Windows colour values 0x00BBGGRR (red in the low byte), as the registry,
/// the channel records and the status table store them, turned into a QColor.
inline QColor kolorWindows(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFFu), static_cast<int>((bgr >> 8) & 0xFFu),
                  static_cast<int>((bgr >> 16) & 0xFFu));
}
