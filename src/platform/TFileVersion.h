#pragma once

#include "WersjaPliku.h"

/// Reads the program's own version, which the build writes into a generated header
/// (there is no version resource outside Windows).
class TFileVersion
{
public:
    WersjaPliku GetVersion() const;

    /// A version text split at its first three dots; a part that is not a number counts 0.
    static WersjaPliku fromText(const QString& fileVersion);
};
