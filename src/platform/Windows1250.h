#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

/// Windows-1250 (Central European) 8-bit text, the code page of the controller's texts and of
/// the archives; table-based because not every Qt build ships this code page.
class Windows1250
{
public:
    /// One byte per UTF-16 code unit; a character the code page lacks becomes '?'.
    static QByteArray zakoduj(QStringView tekst);
    /// One character per byte; the five bytes the code page leaves undefined keep their value
    /// (U+0081 ...), so decoding and encoding again gives the same bytes.
    static QString dekoduj(QByteArrayView bajty);
    static char znak(char16_t c);
    static char16_t znak(unsigned char b);
};
