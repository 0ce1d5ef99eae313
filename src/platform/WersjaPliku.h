#pragma once

#include <QString>
#include <cstdint>

/// The program's own version as the build stamped it.
struct WersjaPliku
{
    QString buildDate;  ///< the compiler's date text, e.g. "Feb  2 2012"
    QString buildTime;  ///< the compiler's time text, e.g. "10:34:32"
    QString fileVersion;  ///< e.g. "1.0.0.34"
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t release = 0;
    std::int32_t build = 0;
};
