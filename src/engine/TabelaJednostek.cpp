#include "TabelaJednostek.h"

namespace TabelaJednostek {

namespace {

// Unit numbers; the language file gives their texts (0 rpm, 1 bar, 2 %, 3 degC, 4 V, 5 none,
// 6 ms, 7 mm, 8 s, 9 km/h, 10 g/s, 11 rev, 12 micro).
constexpr int kJednostki[Liczba] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

}  // namespace

std::map<int, TJednostka> Zbuduj()
{
    std::map<int, TJednostka> jednostki;
    for (const int id : kJednostki)
        jednostki[id] = TJednostka{id, 0.0, QString()};
    return jednostki;
}

}  // namespace TabelaJednostek
