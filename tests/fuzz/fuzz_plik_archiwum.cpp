// A settings file or a scope recording as it arrives from a customer: the whole file's bytes
// opened by both readers under this site's password.

#include "ArchiwumZip.h"
#include "FuzzWspolne.h"
#include "ObrazSterownika.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    const QString plik = FuzzWspolne::Plik({data, size});
    const QByteArray haslo = ArchiwumZip::hasloStrony();
    if (const auto u = PlikUstawien::odczytaj(plik, haslo)) {
        std::array<std::uint8_t, ObrazSterownika::Rozmiar> obraz{};
        u->wpiszDoObrazu(obraz);
    }
    (void)PlikOscyloskopu::odczytaj(plik, haslo);
    return 0;
}
