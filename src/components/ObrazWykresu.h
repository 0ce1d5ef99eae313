#pragma once

#include "ZdarzenieWykresu.h"

#include <cstddef>
#include <cstdint>
#include <span>

/// The map chart's hold on the controller image and on its owner: bounds-checked reads and
/// writes of the blocks the chart uses, and the owner notification. Without an image of the
/// full size every read gives 0 and every write is dropped.
class ObrazWykresu {
public:
    enum class Siatka { MapaBenzyny, MapaGazu, KorekcjaObrotow };

    static constexpr int Kolumny = 20;
    static constexpr int Wiersze = 25;

    void UstawObraz(std::span<std::uint8_t> obraz);
    bool MaObraz() const { return !obraz_.empty(); }

    /// Setting s (0..255); 0 outside.
    int Nastawa(int s) const;
    /// Stores the low byte of v; settings outside 0..255 are not written.
    void UstawNastawe(int s, int v);
    /// Settings s (low byte) and s + 1 as one unsigned 16-bit value.
    int Nastawa16(int s) const;

    /// Cell of column c, row r (each 0..31) of a 32 x 32 grid block.
    int Komorka(Siatka siatka, int c, int r) const;
    void UstawKomorke(Siatka siatka, int c, int r, int v);
    /// Whether every cell of the first `kolumny` columns and `wiersze` rows (each 0..32) holds v.
    bool SiatkaRowna(Siatka siatka, int kolumny, int wiersze, int v) const;

    /// Entry m (0..255) of the 2D multiplier table; only its first 256 bytes belong to the chart.
    int Mnoznik2D(int m) const;
    void UstawMnoznik2D(int m, int v);
    /// Entry m (0..255) of the corrections working table.
    int Korekcja(int m) const;
    void UstawKorekcje(int m, int v);

    void UstawOdbiorce(OnZdarzenieWykresu odbiorca, void* daneUzytkownika, void* wykres);
    /// Calls the owner when one is set.
    void Powiadom(int rodzaj, int pierwsza, int druga) const;

private:
    int bajt(std::size_t offset) const;
    void ustawBajt(std::size_t offset, int v);

    std::span<std::uint8_t> obraz_;
    OnZdarzenieWykresu odbiorca_;
    void* dane_ = nullptr;
    void* wykres_ = nullptr;
};
