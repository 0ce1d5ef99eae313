#pragma once

#include <QByteArray>
#include <QString>

/// The update server's "dsinfo.txt": "release number;title;download link" in one 8-bit line.
struct InformacjaOAktualizacji
{
    /// This release's own number; a greater one announces a newer release.
    static constexpr int WersjaWlasna = 34;
    /// Bytes of the file that are read.
    static constexpr qsizetype NajwiecejBajtow = 199;

    int numer = 0;  // 0 when the first field is not a number
    QString tytul;
    QString link;  // everything after the second ";"

    /// Reads the first 199 bytes up to the first zero byte. A missing ";" leaves the fields
    /// before it empty (number 0) and the rest of the line becomes the link.
    static InformacjaOAktualizacji Czytaj(const QByteArray& plik);
    bool CzyNowsza() const { return numer > WersjaWlasna; }
    /// Whether the link is a web address the program may hand to the browser (http or https
    /// with a host); anything else is never opened.
    static bool CzyBezpiecznyLink(const QString& link);
};
