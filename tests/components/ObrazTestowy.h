#pragma once

#include "ObrazSterownika.h"
#include "ObrazWykresu.h"

#include <cstdint>
#include <ostream>
#include <tuple>
#include <vector>

/// One owner notification of the map chart.
struct Zgloszenie {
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
struct ObrazTestowy {
    std::vector<std::uint8_t> bajty = std::vector<std::uint8_t>(ObrazSterownika::Rozmiar, 0);
    ObrazWykresu obraz;
    std::vector<Zgloszenie> zgloszenia;
    int wykres = 0;   // stands in for the chart object
    int dane = 0;     // stands in for the owner's user data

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
