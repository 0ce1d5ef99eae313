#pragma once

#include <QString>
#include <QUrl>
#include <functional>

/// The system shell's "open" for the program's documents, folders and the maker's links. Only
/// web addresses, e-mail addresses and local paths the program itself names pass; nothing is
/// ever run through a command line built from a text.
class Powloka
{
public:
    /// A web address (http or https; "http://" is put in front when no scheme is given).
    static bool OtworzWww(const QString& adres);
    /// A "mailto:" link to one plain e-mail address.
    static bool OtworzPoczte(const QString& adres);
    /// A local file or folder; false when it does not exist.
    static bool OtworzSciezke(const QString& sciezka);
    /// Starts a program file with its folder as working folder; false when it does not exist.
    static bool Uruchom(const QString& program);

    /// The web address as it is opened, or an empty URL when it is refused.
    static QUrl AdresWww(const QString& adres);
    static QUrl AdresPoczty(const QString& adres);

    /// What opens a URL and what starts a program (tests stand in for the system).
    static std::function<bool(const QUrl&)>& Otwieracz();
    static std::function<bool(const QString& program, const QString& folder)>& Uruchamiacz();
};
