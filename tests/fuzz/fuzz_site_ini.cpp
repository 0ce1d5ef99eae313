// The site configuration file read over the built-in values, and every kind of value read
// back the way the program reads them.

#include "FuzzWspolne.h"
#include "SiteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    SiteConfig config;
    config.load(FuzzWspolne::Plik({data, size}, ".ini"));
    (void)config.tablicaKluczy();
    (void)config.blokKluczy();
    for (const char* klucz : {"Update/Host", "Update/Port", "Models/Series1Index4", "Maker/Name", "Protocol/Table"})
        (void)config.intValue(QString::fromLatin1(klucz), 0), (void)config.value(QString::fromLatin1(klucz));
    return 0;
}
