/*
 * Parses the update information line and checks whether its link is a web address that may be
 * opened.
 */
#include "InformacjaOAktualizacji.h"

#include "Windows1250.h"

#include <QUrl>

InformacjaOAktualizacji InformacjaOAktualizacji::Czytaj(const QByteArray& plik)
{
    QByteArray bajty = plik.left(NajwiecejBajtow);
    // Everything from the first zero byte on is dropped before the text is decoded as
    // Windows-1250.
    const qsizetype zero = bajty.indexOf('\0');
    if (zero >= 0)
        bajty.truncate(zero);
    const QString tekst = Windows1250::dekoduj(bajty);

    InformacjaOAktualizacji info;
    const qsizetype pierwszy = tekst.indexOf(QLatin1Char(';'));
    if (pierwszy < 0) {
        info.link = tekst.trimmed();
        return info;
    }
    bool ok = false;
    const int numer = tekst.left(pierwszy).trimmed().toInt(&ok, 10);
    info.numer = ok ? numer : 0;
    const qsizetype drugi = tekst.indexOf(QLatin1Char(';'), pierwszy + 1);
    if (drugi < 0) {
        info.link = tekst.mid(pierwszy + 1).trimmed();
        return info;
    }
    // The title is not trimmed. With "35;Nowa;x" the number is 35 and the title "Nowa", and a
    // third ";" stays in the link.
    info.tytul = tekst.mid(pierwszy + 1, drugi - pierwszy - 1);
    // The line usually ends with a line break, which is no part of the address.
    info.link = tekst.mid(drugi + 1).trimmed();
    return info;
}

bool InformacjaOAktualizacji::CzyBezpiecznyLink(const QString& link)
{
    // Strict parsing rejects malformed addresses, and an address without a host, such as a local
    // file, is refused.
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString schemat = url.scheme().toLower();
    return schemat == QStringLiteral("http") || schemat == QStringLiteral("https");
}
