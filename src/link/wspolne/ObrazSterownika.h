#pragma once

#include <cstddef>

/// Layout of the controller image: TSterownik's copy of everything read from or written to
/// the controller. Other subsystems read and edit these blocks in place.
namespace ObrazSterownika {

inline constexpr std::size_t Rozmiar = 11264;

inline constexpr std::size_t MapaBenzyny = 0;  // 32 x 32 cells
inline constexpr std::size_t MapaGazu = 1024;  // 32 x 32 cells
inline constexpr std::size_t MapaOdniesienia = 2048;  // reference map, 32 x 32 cells
inline constexpr std::size_t Nastawy = 3072;  // one byte per setting address 0..255
inline constexpr std::size_t Mnoznik2D = 3328;  // 512 bytes
inline constexpr std::size_t KorekcjaObrotow = 3840;  // RPM correction table, 32 x 32 cells
inline constexpr std::size_t Korekcje = 4864;  // corrections block, 256 bytes
inline constexpr std::size_t RamkiZamrozone = 5120;  // freeze frames, 8 pages of 256 bytes
inline constexpr std::size_t StronyOscyloskopu = 7168;  // oscilloscope pages, 8 pages of 256 bytes
inline constexpr std::size_t Zapas = 9216;  // spare, 2048 bytes

inline constexpr std::size_t RozmiarMapy = 1024;
inline constexpr std::size_t LiczbaNastaw = 256;
inline constexpr std::size_t RozmiarMnoznika2D = 512;
inline constexpr std::size_t RozmiarKorekcji = 256;
inline constexpr std::size_t RozmiarStrony = 256;
inline constexpr std::size_t LiczbaStron = 8;
inline constexpr std::size_t BokSiatki = 32;  // a map grid holds up to 32 columns and 32 rows

/// Offset of the cell of column c and row r inside a 32 x 32 grid: maps are stored column after column.
constexpr std::size_t Komorka(std::size_t c, std::size_t r)
{
    return c * BokSiatki + r;
}

/// Visits the used cells of a map in the order frames carry them, column after column with each
/// column's used rows packed: visit(k, komorka), k the place in the frame, komorka in the grid.
template <typename Visit>
constexpr void KomorkiRamki(int kolumny, int wiersze, Visit&& visit)
{
    std::size_t k = 0;
    for (int c = 0; c < kolumny; ++c)
        for (int r = 0; r < wiersze; ++r, ++k)
            visit(k, Komorka(static_cast<std::size_t>(c), static_cast<std::size_t>(r)));
}

}  // namespace ObrazSterownika
