#pragma once

#include "ZdarzenieWykresu.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

/// Where the chart's edits of an image it does not own go: the image's owner makes each change
/// (and tells whoever watches it). Values are bytes; an edit without a receiver is dropped.
struct ZmianyObrazu
{
    std::function<void(int adres, int wartosc)> nastawa;  // a setting's byte
    std::function<void(int kolumna, int wiersz, int wartosc)> korekcjaObrotow;  // a cell of the RPM correction
    std::function<void(int indeks, int wartosc)> mnoznik2D;  // an entry of the 2D multiplier
    std::function<void(int indeks, int wartosc)> korekcja;  // an entry of the corrections table
};

/// The map chart's hold on the controller image and on its owner: bounds-checked reads and
/// writes of the blocks the chart uses, and the owner notification. Without an image of the
/// full size every read gives 0 and every write is dropped.
class ObrazWykresu
{
public:
    enum class Siatka { MapaBenzyny, MapaGazu, KorekcjaObrotow };

    static constexpr int Kolumny = 20;
    static constexpr int Wiersze = 25;

    /// An image the chart's holder owns: the chart's edits are written into it.
    void UstawObraz(std::span<std::uint8_t> obraz);
    /// An image owned elsewhere, read through obraz; the chart's edits go to zmiany.
    void UstawObraz(std::span<const std::uint8_t> obraz, ZmianyObrazu zmiany);
    bool MaObraz() const { return !obraz_.empty(); }

    /// Setting s (0..255); 0 outside.
    int Nastawa(int s) const;
    /// Stores the low byte of v; settings outside 0..255 are not written.
    void UstawNastawe(int s, int v);
    /// Settings s (low byte) and s + 1 as one unsigned 16-bit value.
    int Nastawa16(int s) const;

    /// Cell of column c, row r (each 0..31) of a 32 x 32 grid block.
    int Komorka(Siatka siatka, int c, int r) const;
    /// The chart edits no grid but the RPM correction.
    void UstawKorekcjeObrotow(int c, int r, int v);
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

    std::span<const std::uint8_t> obraz_;
    ZmianyObrazu zmiany_;
    OnZdarzenieWykresu odbiorca_;
    void* dane_ = nullptr;
    void* wykres_ = nullptr;
};
