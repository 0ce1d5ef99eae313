// What the emulated controller stores of an RPM-correction write: the frame carries every cell
// of its table from the first one named, and only as many as the write's count says are taken.

#include "EmulatorSterownika.h"
#include "Ramka.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::size_t komorka(int c, int r)
{
    return static_cast<std::size_t>(c * 32 + r);
}

/// An RPM-correction write request as the program builds it: first cell, count, then the cells from the
/// first one on in the controller's walk (column after column), each holding `wartosc`.
std::vector<std::uint8_t> Zapis(int pierwsza, int liczba, int komorek, std::uint8_t wartosc)
{
    std::vector<std::uint8_t> f = {0x55,
                                   0,
                                   0,
                                   0,
                                   Ramka::Typy::Zapis,
                                   Ramka::Podtypy::KorekcjaObrotow,
                                   static_cast<std::uint8_t>(pierwsza & 0xFF),
                                   static_cast<std::uint8_t>(pierwsza >> 8),
                                   static_cast<std::uint8_t>(liczba & 0xFF),
                                   static_cast<std::uint8_t>(liczba >> 8)};
    for (int k = pierwsza; k < komorek; ++k)
        f.push_back(wartosc);
    const std::size_t dlugosc = f.size() - 6;
    f[1] = static_cast<std::uint8_t>((dlugosc >> 8) & 3);
    f[3] = static_cast<std::uint8_t>(dlugosc & 0xFF);
    unsigned suma = 0;
    for (auto b : f)
        suma += b;
    f[2] = static_cast<std::uint8_t>((256 - (suma & 0xFF)) & 0xFF);
    return f;
}

}  // namespace

TEST(ZapisKorekcjiObrotow, OnlyTheCellsTheCountNamesChange)
{
    struct Przypadek
    {
        const char* nazwa;
        int pierwsza;
        int liczba;
    };
    constexpr int Wiersze = EmulatorSterownika::Wiersze;
    constexpr int Komorek = EmulatorSterownika::Kolumny * Wiersze;
    const Przypadek przypadki[] = {
        {"the whole table", 0, Komorek},  {"a run inside the third column", 2 * Wiersze + 3, 4},
        {"the first cells only", 0, 126}, {"the last cell", Komorek - 1, 1},
        {"a count of nothing", 5, 0},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EmulatorSterownika e{6};  // generation 6 takes writes as they come, unscrambled
        e.korekcjaObrotow.fill(100);
        const auto odpowiedz = e.Odbierz(Zapis(p.pierwsza, p.liczba, Komorek, 120));
        ASSERT_EQ(e.zadania.size(), 1u);
        EXPECT_FALSE(odpowiedz.empty()) << "the write was not acknowledged";
        for (int c = 0; c < EmulatorSterownika::Kolumny; ++c)
            for (int r = 0; r < Wiersze; ++r) {
                const int k = c * Wiersze + r;
                const bool wZapisie = k >= p.pierwsza && k < p.pierwsza + p.liczba;
                ASSERT_EQ(e.korekcjaObrotow[komorka(c, r)], wZapisie ? 120 : 100) << "cell " << k;
            }
    }
}
