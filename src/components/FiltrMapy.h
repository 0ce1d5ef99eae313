#pragma once

#include "ObrazWykresu.h"

#include <array>
#include <cstdint>

/// Prepares what the map chart shows of the petrol map (A) and the gas map (B): leaves out
/// implausible cells, builds smoothed and hole-filled copies for display, the
/// histogram by tenths, the comparison of the two maps in two regions, the advice flags and the
/// mixture hint.
class FiltrMapy
{
public:
    static constexpr int Dekady = 32;

    /// Advice flags, one advice text each.
    enum Porada : int {
        PoradaAlgorytm = 0x1,
        PoradaMaloBenzyny = 0x2,
        PoradaMaloGazu = 0x4,
        PoradaTemperatura = 0x8,
        PoradaMnoznikWysoki = 0x10,
        PoradaMnoznikNiski = 0x20,
    };

    /// Pairs of both maps in one region: count and sum of A - B, and the cells of each map.
    struct Region
    {
        int pary = 0;
        int suma = 0;
        int komorkiA = 0;
        int komorkiB = 0;
    };

    /// What the chart shows besides the maps, compared to decide a repaint.
    struct StanPrzyciskow
    {
        bool adaptacja = false;  // button 2 checked
        bool podpowiedz = false;  // button 1 checked
        int podpowiedzWykresu = 0;  // the mixture hint the chart holds (0, 1 or 2)
    };

    struct Wynik
    {
        int podpowiedz = 0;  // mixture hint 0, 1 or 2
        bool odswiez = false;  // the static layer (outside the corrections view) and the picture need a redraw
    };

    /// Runs the whole preparation on the image; `temperaturaReduktora` is that of the last frame
    /// (-128 none yet).
    Wynik Przygotuj(const ObrazWykresu& obraz, int temperaturaReduktora, const StanPrzyciskow& przyciski);

    /// Display copy of map A or B, cell (c, r) as in the image, 0 = no data.
    int KopiaA(int c, int r) const { return komorka(kopiaA_, c, r); }
    int KopiaB(int c, int r) const { return komorka(kopiaB_, c, r); }

    int LiczbaA(int dekada) const { return zDekady(liczbaA_, dekada); }
    int LiczbaB(int dekada) const { return zDekady(liczbaB_, dekada); }
    int SumaA(int dekada) const { return zDekady(sumaA_, dekada); }
    int SumaB(int dekada) const { return zDekady(sumaB_, dekada); }
    int NajnizszaDekada() const { return najnizsza_; }
    int NajwyzszaDekada() const { return najwyzsza_; }

    const Region& Region1() const { return region1_; }
    const Region& Region2() const { return region2_; }

    int Porady() const { return porady_; }
    /// The static layer records which advice texts it drew.
    void UstawPoradyNarysowane(int porady) { poradyNarysowane_ = porady; }

    /// Some cell above 20.0 ms; the multiplier axis then reaches 25.5 ms.
    bool Szeroki() const { return szeroki_; }

private:
    using Kopia = std::array<std::uint8_t, 32 * 32>;

    static int komorka(const Kopia& k, int c, int r);
    static int zDekady(const std::array<int, Dekady>& t, int dekada);
    void usunOdstajace(const ObrazWykresu& obraz);
    void wygladz(const Kopia& mapa, Kopia& kopia);
    void wypelnijDziury(const Kopia& mapa, Kopia& kopia);
    bool histogram();
    Region region(int c0, int c1, int r0, int r1) const;
    void porady(const ObrazWykresu& obraz, int temperaturaReduktora);

    // The maps without their implausible cells, which smoothing and hole filling read.
    Kopia mapaA_{};
    Kopia mapaB_{};
    Kopia kopiaA_{};
    Kopia kopiaB_{};
    std::array<int, Dekady> liczbaA_{};
    std::array<int, Dekady> liczbaB_{};
    std::array<int, Dekady> sumaA_{};
    std::array<int, Dekady> sumaB_{};
    int najnizsza_ = 20;
    int najwyzsza_ = 0;
    Region region1_;
    Region region2_;
    int porady_ = 0;
    int poradyNarysowane_ = 0;
    int temperaturaPorady_ = 0;
    bool szeroki_ = false;
};
