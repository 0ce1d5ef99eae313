/*
 * Gives the map chart bounds-checked reads and writes of a controller image it holds as a span of
 * exactly ObrazSterownika::Rozmiar bytes. Reads index that span directly, while writes go through
 * the ZmianyObrazu callbacks, so a chart can edit an image owned elsewhere. The writable overload
 * builds callbacks that store into its own span, so both overloads end in the same state. An image
 * shorter than full size clears the span and the callbacks together. Owner notifications go to a
 * receiver set separately.
 */
#include "ObrazWykresu.h"

#include "ObrazSterownika.h"

#include <algorithm>

namespace {

std::size_t poczatek(ObrazWykresu::Siatka s)
{
    switch (s) {
    case ObrazWykresu::Siatka::MapaBenzyny:
        return ObrazSterownika::MapaBenzyny;
    case ObrazWykresu::Siatka::MapaGazu:
        return ObrazSterownika::MapaGazu;
    case ObrazWykresu::Siatka::KorekcjaObrotow:
        return ObrazSterownika::KorekcjaObrotow;
    }
    // Reached only for a value outside the enum's three named members; it then reads the petrol
    // map.
    return ObrazSterownika::MapaBenzyny;
}

bool wSiatce(int c, int r)
{
    const int bok = static_cast<int>(ObrazSterownika::BokSiatki);
    // Column and row are each checked against the same side length, so the grid is square.
    return c >= 0 && c < bok && r >= 0 && r < bok;
}

constexpr int TablicaWykresu = 256;  // entries of the multiplier and correction tables the chart writes

}  // namespace

void ObrazWykresu::UstawObraz(std::span<std::uint8_t> obraz)
{
    if (obraz.size() < ObrazSterownika::Rozmiar) {
        // A short image goes through the other overload with an empty span, which also drops any
        // earlier callbacks.
        UstawObraz(std::span<const std::uint8_t>{}, {});
        return;
    }
    const std::span<std::uint8_t> wlasny = obraz.first(ObrazSterownika::Rozmiar);
    // The lambdas keep the span's pointer, so the caller's buffer must outlive this hold or a
    // later UstawObraz call. Only the low byte is stored, so 0x1FF writes 0xFF.
    const auto wpisz = [wlasny](std::size_t offset, int v) { wlasny[offset] = static_cast<std::uint8_t>(v & 0xFF); };
    UstawObraz(
        wlasny,
        ZmianyObrazu{
            .nastawa = [wpisz](int s, int v) { wpisz(ObrazSterownika::Nastawy + static_cast<std::size_t>(s), v); },
            .korekcjaObrotow =
                [wpisz](int c, int r, int v) {
                    wpisz(ObrazSterownika::KorekcjaObrotow
                              + ObrazSterownika::Komorka(static_cast<std::size_t>(c), static_cast<std::size_t>(r)),
                          v);
                },
            .mnoznik2D = [wpisz](int m, int v) { wpisz(ObrazSterownika::Mnoznik2D + static_cast<std::size_t>(m), v); },
            .korekcja = [wpisz](int m, int v) { wpisz(ObrazSterownika::Korekcje + static_cast<std::size_t>(m), v); },
        });
}

void ObrazWykresu::UstawObraz(std::span<const std::uint8_t> obraz, ZmianyObrazu zmiany)
{
    const bool pelny = obraz.size() >= ObrazSterownika::Rozmiar;
    obraz_ = pelny ? obraz.first(ObrazSterownika::Rozmiar) : std::span<const std::uint8_t>{};
    // Callbacks are kept only with a full image, so an old receiver never outlives its image.
    zmiany_ = pelny ? std::move(zmiany) : ZmianyObrazu{};
}

int ObrazWykresu::bajt(std::size_t offset) const
{
    // The empty span after a short image makes every read here give 0.
    return offset < obraz_.size() ? obraz_[offset] : 0;
}

int ObrazWykresu::Nastawa(int s) const
{
    if (s < 0 || s >= static_cast<int>(ObrazSterownika::LiczbaNastaw))
        return 0;
    return bajt(ObrazSterownika::Nastawy + static_cast<std::size_t>(s));
}

void ObrazWykresu::UstawNastawe(int s, int v)
{
    if (s < 0 || s >= static_cast<int>(ObrazSterownika::LiczbaNastaw) || !zmiany_.nastawa)
        return;
    zmiany_.nastawa(s, v & 0xFF);
}

int ObrazWykresu::Nastawa16(int s) const
{
    // For example, settings 0x34 at s and 0x12 at s + 1 give 0x1234. For the last setting, s + 1
    // is out of range and reads 0.
    return Nastawa(s) | (Nastawa(s + 1) << 8);
}

int ObrazWykresu::Komorka(Siatka siatka, int c, int r) const
{
    if (!wSiatce(c, r))
        return 0;
    return bajt(poczatek(siatka) + ObrazSterownika::Komorka(static_cast<std::size_t>(c), static_cast<std::size_t>(r)));
}

bool ObrazWykresu::SiatkaRowna(Siatka siatka, int kolumny, int wiersze, int v) const
{
    const auto bok = static_cast<int>(ObrazSterownika::BokSiatki);
    kolumny = std::clamp(kolumny, 0, bok);
    wiersze = std::clamp(wiersze, 0, bok);
    // With no columns or no rows there is no cell to differ, so the answer is true for any v.
    if (kolumny == 0 || wiersze == 0)
        return true;
    // Without an image every cell reads 0.
    if (!MaObraz())
        return v == 0;
    // The rows of a column lie side by side; a live frame asks this of the whole grid.
    const std::span<const std::uint8_t> blok = obraz_.subspan(poczatek(siatka), ObrazSterownika::RozmiarMapy);
    for (int c = 0; c < kolumny; ++c) {
        const auto kolumna =
            blok.subspan(ObrazSterownika::Komorka(static_cast<std::size_t>(c), 0), static_cast<std::size_t>(wiersze));
        if (!std::all_of(kolumna.begin(), kolumna.end(), [v](std::uint8_t b) { return b == v; }))
            return false;
    }
    return true;
}

void ObrazWykresu::UstawKorekcjeObrotow(int c, int r, int v)
{
    if (!wSiatce(c, r) || !zmiany_.korekcjaObrotow)
        return;
    zmiany_.korekcjaObrotow(c, r, v & 0xFF);
}

int ObrazWykresu::Mnoznik2D(int m) const
{
    // Indexes past 255 read 0 even though the table in the image may be longer.
    return m >= 0 && m < TablicaWykresu ? bajt(ObrazSterownika::Mnoznik2D + static_cast<std::size_t>(m)) : 0;
}

void ObrazWykresu::UstawMnoznik2D(int m, int v)
{
    if (m >= 0 && m < TablicaWykresu && zmiany_.mnoznik2D)
        zmiany_.mnoznik2D(m, v & 0xFF);
}

int ObrazWykresu::Korekcja(int m) const
{
    return m >= 0 && m < TablicaWykresu ? bajt(ObrazSterownika::Korekcje + static_cast<std::size_t>(m)) : 0;
}

void ObrazWykresu::UstawKorekcje(int m, int v)
{
    if (m >= 0 && m < TablicaWykresu && zmiany_.korekcja)
        zmiany_.korekcja(m, v & 0xFF);
}

void ObrazWykresu::UstawOdbiorce(OnZdarzenieWykresu odbiorca, void* daneUzytkownika, void* wykres)
{
    // The two pointers are only stored here and passed back unchanged on each Powiadom call.
    odbiorca_ = std::move(odbiorca);
    dane_ = daneUzytkownika;
    wykres_ = wykres;
}

void ObrazWykresu::Powiadom(int rodzaj, int pierwsza, int druga) const
{
    if (odbiorca_)
        odbiorca_(dane_, wykres_, rodzaj, pierwsza, druga);
}
