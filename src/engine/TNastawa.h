#pragma once

#include "TJednostka.h"

#include <QString>
#include <cstdint>

/// One controller setting: its raw value, the limits and flags the controller reports,
/// and how the raw value is shown.
struct TNastawa
{
    std::int32_t Address = 0;  // 0..255; the raw byte lives at this index of the image's settings block
    std::int32_t Value = 0;  // raw value as the controller stores it
    std::uint8_t Flags = 0;  // descriptor flags; 0: the controller has no such setting, its editor is hidden
    std::int32_t Min = 0;  // smallest raw value the user may choose
    std::int32_t Max = 0;  // largest raw value the user may choose
    double Scale = 0.0;  // shown = (Value + Offset) * Scale
    std::int32_t Offset = 0;
    TJednostka Unit;
    std::uint8_t FlagsHigh = 0;  // Flags & 0xF0, kept in place
    std::uint8_t FlagsLow = 0;  // Flags & 0x0F
    QString Format;  // number pattern such as "0" or "0.000"
    bool UseFormat = false;  // false: plain shortest decimal text

    bool operator==(const TNastawa&) const = default;
};
