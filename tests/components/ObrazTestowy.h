#pragma once

#include "DekoderRamkiBiezacej.h"
#include "ObrazSterownika.h"
#include "ObrazWykresu.h"

#include <cstdint>
#include <ostream>
#include <tuple>
#include <vector>

/// One owner notification of the map chart.
struct Zgloszenie
{
    int rodzaj;
    int pierwsza;
    int druga;
    bool operator==(const Zgloszenie&) const = default;
};

inline void PrintTo(const Zgloszenie& z, std::ostream* out)
{
    *out << '{' << z.rodzaj << ", " << z.pierwsza << ", " << z.druga << '}';
}

/// A zeroed controller image wired to a chart core whose notifications are recorded.
struct ObrazTestowy
{
    std::vector<std::uint8_t> bajty = std::vector<std::uint8_t>(ObrazSterownika::Rozmiar, 0);
    ObrazWykresu obraz;
    std::vector<Zgloszenie> zgloszenia;
    int wykres = 0;  // stands in for the chart object
    int dane = 0;  // stands in for the owner's user data

    ObrazTestowy()
    {
        obraz.UstawObraz(bajty);
        obraz.UstawOdbiorce(
            [this](void* d, void* w, int rodzaj, int a, int b) {
                if (d == &dane && w == &wykres)
                    zgloszenia.push_back({rodzaj, a, b});
            },
            &dane, &wykres);
    }
    ObrazTestowy(const ObrazTestowy&) = delete;

    std::uint8_t& nastawa(int s) { return bajty[ObrazSterownika::Nastawy + static_cast<std::size_t>(s)]; }
    std::uint8_t& mapaA(int c, int r) { return bajty[ObrazSterownika::MapaBenzyny + ObrazSterownika::Komorka(c, r)]; }
    std::uint8_t& mapaB(int c, int r) { return bajty[ObrazSterownika::MapaGazu + ObrazSterownika::Komorka(c, r)]; }
    int mnoznik2D(int m) const { return bajty[ObrazSterownika::Mnoznik2D + static_cast<std::size_t>(m)]; }
    int korekcja(int m) const { return bajty[ObrazSterownika::Korekcje + static_cast<std::size_t>(m)]; }
};

/// A live-data frame with block 3 at 8 (no extra header bytes) and an empty block 4
/// unless `marker` is given.
inline std::vector<std::uint8_t> ramka(int speedRaw, int load, int petrolTime, int marker = -1, int markerKind = 0)
{
    std::vector<std::uint8_t> b(64, 0);
    b[4] = DekoderRamkiBiezacej::TypRamkiBiezacej;
    b[7] = 0;
    b[12] = static_cast<std::uint8_t>(speedRaw & 0xFF);
    b[13] = static_cast<std::uint8_t>(speedRaw >> 8);
    b[14] = static_cast<std::uint8_t>(load);
    b[17] = static_cast<std::uint8_t>(petrolTime);
    const int B = 8;
    b[B] = 20;  // block 3 length
    const int p1 = B + 1 + 20;  // block 4 length byte
    b[static_cast<std::size_t>(p1)] = 3;
    const int p2 = p1 + 3 + 2;
    if (marker >= 0) {
        b[static_cast<std::size_t>(p2)] = static_cast<std::uint8_t>(marker);
        b[static_cast<std::size_t>(p2 + 2)] = static_cast<std::uint8_t>(markerKind);
    }
    return b;
}
