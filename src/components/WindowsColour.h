#pragma once

#include <QColor>
#include <QRgb>

/// Colour values of channel records, settings and registry values keep red in the low byte
/// (0x00BBGGRR); Qt wants red high. Every drawing converts through here.
constexpr QRgb windowsColourToRgb(int value)
{
    return qRgb(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline QColor windowsColour(int value)
{
    return QColor::fromRgb(windowsColourToRgb(value));
}
