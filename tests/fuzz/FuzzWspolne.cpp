#include "FuzzWspolne.h"

#include "SiteConfig.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace FuzzWspolne {

namespace {

void Cisza(QtMsgType, const QMessageLogContext&, const QString&) {}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

}  // namespace

void Przygotuj()
{
    static bool gotowe = false;
    if (gotowe)
        return;
    gotowe = true;
    static int argc = 1;
    static char nazwa[] = "fuzz";
    static char* argv[] = {nazwa, nullptr};
    // Kept to the end of the process: the libraries' own statics still use it while exiting.
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    qInstallMessageHandler(Cisza);
    SiteConfig::setInstance(SiteConfig());
}

QString Plik(std::span<const std::uint8_t> bytes, const char* rozszerzenie)
{
    static QString poprzedni;
    static unsigned long numer = 0;
    if (!poprzedni.isEmpty())
        QFile::remove(poprzedni);
    poprzedni = Folder().filePath(QStringLiteral("wejscie%1%2").arg(++numer).arg(QLatin1String(rozszerzenie)));
    QFile f(poprzedni);
    if (f.open(QIODevice::WriteOnly))
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return poprzedni;
}

}  // namespace FuzzWspolne
