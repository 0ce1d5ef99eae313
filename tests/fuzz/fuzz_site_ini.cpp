// The site configuration file's bytes read over the built-in values, and every kind of value
// read back the way the program reads them. (Reading the file itself, with its size limit, is
// the ordinary tests' part.)

#include "FuzzWspolne.h"
#include "SiteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    SiteConfig config;
    config.loadBytes(QByteArrayView(data, static_cast<qsizetype>(size)));
    (void)config.tablicaKluczy();
    (void)config.blokKluczy();
    static const QString klucze[] = {QStringLiteral("update/server"), QStringLiteral("update/user"),
                                     QStringLiteral("models/series1index4"), QStringLiteral("maker/logo"),
                                     QStringLiteral("protocol/tablicakluczy")};
    for (const QString& klucz : klucze)
        (void)config.intValue(klucz, 0), (void)config.value(klucz);
    return 0;
}
