#pragma once

#include <QByteArray>
#include <QString>

/// Text of 8-bit bytes in the Windows-1250 (Central European) code page.
QString dekodujWindows1250(const QByteArray& bytes);
