/*
 * Przygotuj runs the petrol and gas maps of the image through a fixed pipeline. It copies them
 * into mapaA_/mapaB_, blanks implausible cells there and starts the display copies from them. It
 * then smooths and hole-fills the copies, reading only the filtered maps, and rebuilds the
 * per-tenth histogram, both regions, the advice flags and the hint from the finished copies. Each
 * call overwrites the previous one's state, and cells are stored column-major at c * 32 + r.
 */
#include "FiltrMapy.h"
#include "AdresyNastaw.h"

#include "ArytmetykaWykresu.h"

#include <algorithm>
#include <cstdlib>

using ArytmetykaWykresu::Rzecz;
using Siatka = ObrazWykresu::Siatka;

namespace {

constexpr int Kol = ObrazWykresu::Kolumny;
constexpr int Wier = ObrazWykresu::Wiersze;
constexpr int Polowa = Kol / 2;
constexpr int MaksWierszaZero = 50;  // 5.0 ms: more at the lowest load is a learning fault
constexpr int ProgSzeroki = 200;  // 20.0 ms, the end of the narrow axis
constexpr int ProgWygladzania = 5;  // 0.5 ms

/// Mean of the two neighbours when both hold data, else 0.
int sasiedzi(int a, int b)
{
    // Example: 40 and 45 give 42 (integer division); 40 and 0 give 0, so a neighbour without data
    // leaves no estimate.
    return a != 0 && b != 0 ? (a + b) / 2 : 0;
}

using Mapa = std::array<std::uint8_t, 32 * 32>;

int komorkaKopii(const Mapa& k, int c, int r)
{
    return k[static_cast<std::size_t>(c * 32 + r)];
}

int poziomo(const Mapa& k, int c, int r)
{
    if (c <= 0 || c >= Kol - 1)
        return 0;
    return sasiedzi(komorkaKopii(k, c - 1, r), komorkaKopii(k, c + 1, r));
}

int pionowo(const Mapa& k, int c, int r)
{
    if (r <= 0 || r >= Wier - 1)
        return 0;
    return sasiedzi(komorkaKopii(k, c, r - 1), komorkaKopii(k, c, r + 1));
}

/// Mean (integer) and count of the non-zero cells of row r over columns 2 .. half - 1.
void sredniaWiersza(const Mapa& k, int r, int& srednia, int& liczba)
{
    int suma = 0;
    liczba = 0;
    // Columns 0 and 1 are left out, so the two edge cells odrzucKrance judges do not pull the mean
    // they are judged against.
    for (int c = 2; c < Polowa; ++c) {
        const int v = komorkaKopii(k, c, r);
        if (v != 0) {
            suma += v;
            ++liczba;
        }
    }
    srednia = liczba > 0 ? suma / liczba : 0;
}

void odrzucKrance(Mapa& k, int r)
{
    int srednia = 0;
    int liczba = 0;
    sredniaWiersza(k, r, srednia, liczba);
    // Two or fewer cells give no usable mean. Example: cells 40, 42 and 44 give mean 42 and the
    // band 29.4 to 54.6, so a column-0 cell of 60 is blanked and one of 50 stays.
    if (liczba <= 2)
        return;
    const Rzecz dol = static_cast<Rzecz>(srednia) * 0.7;
    const Rzecz gora = static_cast<Rzecz>(srednia) * 1.3;
    for (int c = 0; c < 2; ++c) {
        const Rzecz v = komorkaKopii(k, c, r);
        if (v < dol || v > gora)
            k[static_cast<std::size_t>(c * 32 + r)] = 0;
    }
}

}  // namespace

int FiltrMapy::komorka(const Kopia& k, int c, int r)
{
    if (c < 0 || c >= 32 || r < 0 || r >= 32)
        return 0;
    return k[static_cast<std::size_t>(c * 32 + r)];
}

int FiltrMapy::zDekady(const std::array<int, Dekady>& t, int dekada)
{
    return dekada >= 0 && dekada < Dekady ? t[static_cast<std::size_t>(dekada)] : 0;
}

// The implausible cells leave only what the chart works from: the maps in the image stay as the
// controller or the file holds them, so a file saved while it is shown keeps every cell it brought.
void FiltrMapy::usunOdstajace(const ObrazWykresu& obraz)
{
    for (int c = 0; c < Kol; ++c) {
        for (int r = 0; r < Wier; ++r) {
            const auto i = static_cast<std::size_t>(c * 32 + r);
            mapaA_[i] = static_cast<std::uint8_t>(obraz.Komorka(Siatka::MapaBenzyny, c, r));
            mapaB_[i] = static_cast<std::uint8_t>(obraz.Komorka(Siatka::MapaGazu, c, r));
        }
    }
    // The edge check and the row-0 cap act on mapaA_/mapaB_ before the copies are taken, so later
    // steps never see the dropped cells.
    for (int r = 0; r < Wier; ++r) {
        odrzucKrance(mapaA_, r);
        odrzucKrance(mapaB_, r);
        for (int c = 0; c < Kol; ++c) {
            const auto i = static_cast<std::size_t>(c * 32 + r);
            if (r == 0) {
                if (mapaA_[i] > MaksWierszaZero)
                    mapaA_[i] = 0;
                if (mapaB_[i] > MaksWierszaZero)
                    mapaB_[i] = 0;
            }
            kopiaA_[i] = mapaA_[i];
            kopiaB_[i] = mapaB_[i];
        }
    }
}

void FiltrMapy::wygladz(const Kopia& mapa, Kopia& kopia)
{
    for (int c = 0; c < Kol; ++c) {
        for (int r = 0; r < Wier; ++r) {
            const auto i = static_cast<std::size_t>(c * 32 + r);
            if (kopia[i] == 0)
                continue;
            const int h = poziomo(mapa, c, r);
            const int v = pionowo(mapa, c, r);
            // With both estimates d is their mean, with one it is that one. Example: h 40 and v 0
            // give d 40, and a cell of 50 differs by 10 and becomes 40. Neighbours come from mapa,
            // so one replacement does not spread through the pass.
            const int d = h != 0 && v != 0 ? (h + v) / 2 : h + v;
            if (d != 0 && std::abs(komorkaKopii(mapa, c, r) - d) > ProgWygladzania)
                kopia[i] = static_cast<std::uint8_t>(d);
        }
    }
}

void FiltrMapy::wypelnijDziury(const Kopia& mapa, Kopia& kopia)
{
    for (int c = 0; c < Kol; ++c) {
        for (int r = 0; r < Wier; ++r) {
            const auto i = static_cast<std::size_t>(c * 32 + r);
            // Neighbours are again read from mapa, so a hole beside another hole gets nothing from
            // it, and a hole with no usable pair stays 0.
            if (kopia[i] != 0)
                continue;
            const int h = poziomo(mapa, c, r);
            const int v = pionowo(mapa, c, r);
            kopia[i] = static_cast<std::uint8_t>(h != 0 && v != 0 ? (h + v) / 2 : h + v);
        }
    }
}

bool FiltrMapy::histogram()
{
    // Because it starts at 20, the lowest decade is never reported above 20; with no data the
    // result is lowest 20 and highest 0.
    najnizsza_ = 20;
    najwyzsza_ = 0;
    liczbaA_.fill(0);
    liczbaB_.fill(0);
    sumaA_.fill(0);
    sumaB_.fill(0);
    bool szeroki = false;
    for (int c = 0; c < Kol; ++c) {
        for (int r = 0; r < Wier; ++r) {
            const int a = KopiaA(c, r);
            const int b = KopiaB(c, r);
            if (a == 0 && b == 0)
                continue;
            // The decade is a tenth of A, or of B where A is empty, so A 57 gives decade 5. Byte
            // values give at most 25, which fits the 32 entries.
            const int k = (a != 0 ? a : b) / 10;
            const auto ki = static_cast<std::size_t>(k);
            najnizsza_ = std::min(najnizsza_, k);
            najwyzsza_ = std::max(najwyzsza_, k);
            if (a != 0) {
                sumaA_[ki] += a;
                liczbaA_[ki] += 1;
                szeroki = szeroki || a > ProgSzeroki;
            } else {
                szeroki = szeroki || b > ProgSzeroki;
            }
            if (b != 0) {
                // gas counted in the decade of the petrol time it replaces
                sumaB_[ki] += b;
                liczbaB_[ki] += 1;
            }
        }
    }
    return szeroki;
}

FiltrMapy::Region FiltrMapy::region(int c0, int c1, int r0, int r1) const
{
    // Bounds are inclusive; KopiaA/KopiaB give 0 outside the 32 by 32 store, so such cells count
    // for neither map.
    Region w;
    for (int c = c0; c <= c1; ++c) {
        for (int r = r0; r <= r1; ++r) {
            const int a = KopiaA(c, r);
            const int b = KopiaB(c, r);
            if (a != 0)
                ++w.komorkiA;
            if (b != 0)
                ++w.komorkiB;
            if (a != 0 && b != 0) {
                w.suma += a - b;
                ++w.pary;
            }
        }
    }
    return w;
}

void FiltrMapy::porady(const ObrazWykresu& obraz, int temperaturaReduktora)
{
    // The flags are rebuilt from zero on each call, and the repaint check compares them with what
    // the static layer last drew.
    porady_ = 0;
    const bool orvo = obraz.Nastawa(AdresNastawy::Algorytm) == 1;
    if (orvo) {
        if ((obraz.Nastawa(AdresNastawy::OpcjePorad) & 0x4) == 0)
            porady_ |= PoradaAlgorytm;
        // Fewer than three cells of a map in either region raises that map's low-data flag; like
        // the algorithm flag, this applies only when setting Algorytm is 1.
        if (region1_.komorkiA < 3 || region2_.komorkiA < 3)
            porady_ |= PoradaMaloBenzyny;
        if (region1_.komorkiB < 3 || region2_.komorkiB < 3)
            porady_ |= PoradaMaloGazu;
    }
    // -128 means no reading yet, so it never raises the temperature notice.
    if (temperaturaReduktora < 50 && temperaturaReduktora != -128 && obraz.Nastawa(AdresNastawy::RodzajPaliwa) == 0) {
        porady_ |= PoradaTemperatura;
        if (temperaturaReduktora != temperaturaPorady_) {
            // the notice shows the temperature, so the static layer must be drawn again
            poradyNarysowane_ = 0;
            temperaturaPorady_ = temperaturaReduktora;
        }
    }
    if (obraz.Nastawa(AdresNastawy::TypSilnika) == 0 && orvo) {
        if (obraz.Nastawa(AdresNastawy::MnoznikPlaski) > 130)
            porady_ |= PoradaMnoznikWysoki;
        if (obraz.Nastawa(AdresNastawy::MnoznikPlaski) < 80)
            porady_ |= PoradaMnoznikNiski;
    }
}

FiltrMapy::Wynik FiltrMapy::Przygotuj(const ObrazWykresu& obraz, int temperaturaReduktora,
                                      const StanPrzyciskow& przyciski)
{
    // Order matters: both smoothing and hole filling write the copies that usunOdstajace started
    // and read the filtered maps, and histogram and regions read the finished copies.
    usunOdstajace(obraz);
    wygladz(mapaA_, kopiaA_);
    wygladz(mapaB_, kopiaB_);
    wypelnijDziury(mapaA_, kopiaA_);
    wypelnijDziury(mapaB_, kopiaB_);
    const bool szeroki = histogram();

    region1_ = region(1, 4, 1, 4);
    // the upper 40 % of the load range; 25 x 0.6 truncates to row 14
    const int pierwszyWiersz = ArytmetykaWykresu::Obetnij(static_cast<Rzecz>(Wier) * 0.6);
    region2_ = region(2, Polowa + 1, pierwszyWiersz, Wier - 1);

    porady(obraz, temperaturaReduktora);

    Wynik w;
    // With fewer than 2 pairs in region 1 the hint is 0 without looking at region 2. A region-1
    // mean beyond 3 gives 1; otherwise at least 4 region-2 pairs with a mean beyond 5 give 2.
    // Means truncate, so a sum of 7 over 2 pairs is 3, not above 3.
    if (region1_.pary < 2)
        w.podpowiedz = 0;
    else if (std::abs(region1_.suma / region1_.pary) > 3)
        w.podpowiedz = 1;
    else if (region2_.pary < 4)
        w.podpowiedz = 0;
    else if (std::abs(region2_.suma / region2_.pary) > 5)
        w.podpowiedz = 2;

    // A repaint is needed when the flags differ from those drawn, a button differs from its
    // setting or from the chart's hint, or the wide axis changed; only then does szeroki_ take the
    // new value.
    const bool bezZmian = porady_ == poradyNarysowane_
        && (przyciski.adaptacja ? 1 : 0) == obraz.Nastawa(AdresNastawy::Adaptacja)
        && (przyciski.podpowiedz ? 1 : 0) == przyciski.podpowiedzWykresu && szeroki_ == szeroki;
    if (!bezZmian) {
        szeroki_ = szeroki;
        w.odswiez = true;
    }
    return w;
}
