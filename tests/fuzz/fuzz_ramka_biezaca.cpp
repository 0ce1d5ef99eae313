// The live-data frame decoder, as the engine reads every frame: status bits, each live
// parameter, the fuel level, the injector pairs, the map-learning row written into the image,
// the autocalibration block, the map chart's raw values and the whole snapshot.

#include "DekoderRamkiBiezacej.h"
#include "ObrazSterownika.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const DekoderRamkiBiezacej r({data, size});
    volatile int suma = r.Tryb() + r.FlagaPaliwa() + r.FlagaBledu() + r.Stacyjka() + r.Flaga2() + r.Flaga3()
        + r.Wyroznienie() + r.WidokNapiec() + r.Typ() + r.Flagi() + r.B();
    for (int id = 0; id < 64; ++id) {
        const auto w = r.Parametr(id, 0.1, id % 12);
        suma = suma + w.jest + static_cast<int>(w.wartosc);
    }
    if (const auto paliwo = r.PoziomPaliwa())
        suma = suma + *paliwo;
    for (int wierszy : {0, 1, 8, 64}) {
        for (const auto& p : r.Wtryski(wierszy))
            suma = suma + static_cast<int>(p.lewa + p.prawa);
    }
    if (const auto wiersz = r.Mapa()) {
        static std::array<std::uint8_t, ObrazSterownika::Rozmiar> obraz{};
        suma = suma + DekoderRamkiBiezacej::ZapiszWierszMapy(obraz, *wiersz);
    }
    if (const auto k = r.Kalibracja()) {
        for (int cylindrow : {3, 4, 6, 8})
            suma = suma
                + DekoderRamkiBiezacej::TypWtrysku(k->maskaFaz, cylindrow, r.slowo(DekoderRamkiBiezacej::Parametr1));
    }
    const ObrazRamkiBiezacej o = r.Obraz([](int id) -> std::optional<double> { return id % 3 ? 0.1 : 1.0; }, 5);
    suma = suma + static_cast<int>(o.wtryski.size()) + o.wykresMapy.sa + o.wykresMapy.znacznikBloku4
        + o.wykresMapy.rodzajBloku4 + o.poziomPaliwa + static_cast<int>(o.ramka.size());
    if (o.wierszMapy)
        suma = suma + static_cast<int>(o.wierszMapy->komorki.size());
    (void)suma;
    return 0;
}
