#pragma once

#include <QString>

/// One FTDI adapter of the port list.
struct TNazwaPortu
{
    int index = 0;  ///< the device's index in the library's device list (0-based)
    QString description;  ///< "USB<->Serial" when the device reports none
    QString serial;
};
