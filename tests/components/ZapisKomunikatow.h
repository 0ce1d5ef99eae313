#pragma once

#include "TOnKomunikat.h"

#include <cstdint>
#include <vector>

/// Records every message a control sends, copying its data bytes while they are valid.
struct ZapisKomunikatow
{
    struct Komunikat
    {
        int nadawca;
        int kod;
        int numer;
        int wartosc;
        void* obiekt;
        std::vector<std::uint8_t> dane;
        bool zDanymi;  // the data pointer was not null
    };
    std::vector<Komunikat> lista;

    TOnKomunikat odbiorca()
    {
        return
            [this](int nadawca, int kod, int numer, int wartosc, void* obiekt, const std::uint8_t* dane, int dlugosc) {
                Komunikat k{nadawca, kod, numer, wartosc, obiekt, {}, dane != nullptr};
                if (dane && dlugosc > 0)
                    k.dane.assign(dane, dane + dlugosc);
                lista.push_back(k);
            };
    }
};
