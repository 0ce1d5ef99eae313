/*
 * Checks web addresses, e-mail addresses and local paths, then hands them to the system URL opener
 * or to a detached process start. Both of these are reached through replaceable function objects.
 * Each public call returns false without calling out when its check fails.
 */
#include "Powloka.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

QUrl Powloka::AdresWww(const QString& adres)
{
    QString tekst = adres.trimmed();
    if (tekst.isEmpty())
        return {};
    if (!tekst.contains(QStringLiteral("://")))
        tekst.prepend(QStringLiteral("http://"));
    const QUrl url(tekst, QUrl::StrictMode);
    const QString schemat = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()
        || (schemat != QLatin1String("http") && schemat != QLatin1String("https")))
        return {};
    return url;
}

QUrl Powloka::AdresPoczty(const QString& adres)
{
    // Accepts exactly one plain address with a dotted domain that ends in at least two letters, so
    // lists or query parts get no link.
    static const QRegularExpression wzor(QStringLiteral("^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}$"));
    const QString tekst = adres.trimmed();
    if (!wzor.match(tekst).hasMatch())
        return {};
    return QUrl(QStringLiteral("mailto:") + tekst);
}

bool Powloka::OtworzWww(const QString& adres)
{
    const QUrl url = AdresWww(adres);
    return !url.isEmpty() && Otwieracz()(url);
}

bool Powloka::OtworzPoczte(const QString& adres)
{
    const QUrl url = AdresPoczty(adres);
    return !url.isEmpty() && Otwieracz()(url);
}

bool Powloka::OtworzSciezke(const QString& sciezka)
{
    if (sciezka.isEmpty() || !QFileInfo::exists(sciezka))
        return false;
    // Made absolute, so a relative path resolves against the current working folder.
    return Otwieracz()(QUrl::fromLocalFile(QFileInfo(sciezka).absoluteFilePath()));
}

bool Powloka::Uruchom(const QString& program)
{
    const QFileInfo plik(program);
    if (!plik.isFile())
        return false;
    // Passes no arguments and uses the program's own folder as the working folder.
    return Uruchamiacz()(plik.absoluteFilePath(), plik.absolutePath());
}

std::function<bool(const QUrl&)>& Powloka::Otwieracz()
{
    // A function-local static that is built on first use; assigning through the returned reference
    // replaces it for every later call.
    static std::function<bool(const QUrl&)> otwieracz = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return otwieracz;
}

std::function<bool(const QString&, const QString&)>& Powloka::Uruchamiacz()
{
    static std::function<bool(const QString&, const QString&)> uruchamiacz =
        [](const QString& program, const QString& folder) { return QProcess::startDetached(program, {}, folder); };
    return uruchamiacz;
}
