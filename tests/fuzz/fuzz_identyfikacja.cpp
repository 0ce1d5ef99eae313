// The identification reply as the engine decodes it into the controller's information and the
// copy settings files carry, the fields read back from such a copy, and the car-information
// block's texts.

#include "BlokInformacjiAuta.h"
#include "FuzzWspolne.h"
#include "IdentyfikacjaSterownika.h"
#include "PlikUstawien.h"
#include "SterownikInformacje.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    const std::span<const std::uint8_t> b(data, size);
    SterownikInformacje info;
    TKopiaIdentyfikacji kopia{};
    IdentyfikacjaSterownika::Dekoduj(b, info, kopia);
    (void)PolaIdentyfikacji::z(kopia);

    std::array<std::uint8_t, UkladArchiwow::RozmiarIdentyfikacji> zPliku{};
    std::copy_n(b.begin(), std::min(b.size(), zPliku.size()), zPliku.begin());
    (void)PolaIdentyfikacji::z(zPliku);

    (void)BlokInformacjiAuta::Podziel(BlokInformacjiAuta::TekstBloku(b));
    (void)BlokInformacjiAuta::Podziel(BlokInformacjiAuta::TekstDoZera(b));
    (void)IdentyfikacjaSterownika::TekstOsmiobitowy(b, true);
    return 0;
}
