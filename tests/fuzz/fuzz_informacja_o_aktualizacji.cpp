// The update server's information file: the line read into number, title and link, and the
// check that decides whether the link may be handed to the browser.

#include "FuzzWspolne.h"
#include "InformacjaOAktualizacji.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    const InformacjaOAktualizacji info = InformacjaOAktualizacji::Czytaj(FuzzWspolne::Tablica({data, size}));
    (void)info.CzyNowsza();
    (void)InformacjaOAktualizacji::CzyBezpiecznyLink(info.link);
    return 0;
}
