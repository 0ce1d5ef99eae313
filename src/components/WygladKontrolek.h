#pragma once

#include "TParametrBiezacy.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

/// What the one-item displays show, decided without a window: value texts, status colours,
/// the injector name style and the column layouts.
namespace WygladKontrolek {

// Windows colour values 0x00BBGGRR.
inline constexpr std::uint32_t Czarny = 0x000000;
inline constexpr std::uint32_t Bialy = 0xFFFFFF;
inline constexpr std::uint32_t Czerwony = 0x0000FF;
inline constexpr std::uint32_t KolorWyroznienia = 0x213AC9;
inline constexpr std::uint32_t KolorRamkiZnacznika = 0xC0C0C0;

/// The value text of a live-parameter display. A display of style 2 keeps its own format in
/// voltage mode; without unit (the injector rows) the bare number is shown in every mode.
QString TekstWartosci(const TParametrBiezacy& parametr, double wartosc, bool pokazJednostke, bool trybNapiecia,
                      int styl);

/// One row of the status light's table.
struct WygladStatusu
{
    std::uint32_t Tlo;
    std::uint32_t Czcionka;
};
/// The status light's 17 indexed looks; an index outside 0..16 has no look of its own.
inline constexpr int LiczbaStatusow = 17;
std::optional<WygladStatusu> Status(int indeks);
/// The colour index a status state 0..4 shows; other states show nothing new.
std::optional<int> IndeksStanu(int stan);

/// How the gas injector's name is written in an injector row.
struct StylNazwy
{
    bool Pogrubiona = false;
    bool Przekreslona = false;
    std::uint32_t Kolor = Czarny;

    bool operator==(const StylNazwy&) const = default;
};
StylNazwy StylNazwyWtryskiwacza(bool wlaczony, bool wyroznienie);

/// Column widths in percent of a live-parameter display: marker, name, value (0 = no marker).
using Kolumny = std::array<int, 3>;
inline constexpr Kolumny KolumnyPoczatkowe{8, 55, 37};
inline constexpr Kolumny KolumnySzerokie{8, 51, 41};
inline constexpr Kolumny KolumnyWysrodkowane{20, 30, 50};
inline constexpr Kolumny KolumnyBezZnacznika{0, 50, 50};

/// The hexadecimal identifier an OBD row shows ("0x0C").
QString TekstIdPidu(int pid);

}  // namespace WygladKontrolek
