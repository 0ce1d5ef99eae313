/*
 * Reads and writes curve points as pairs of image settings, x at base + 2i and y at base + 2i + 1,
 * and supplies the sort and the y shift both curve kinds use. Base 0 means no curve: reads then
 * return an empty point and writes are dropped, as they are for an index outside the curve. Every
 * write clamps x and y to 0..255, so a caller may pass out-of-range values.
 */
#include "KrzywaPunktow.h"

#include "ArytmetykaWykresu.h"

using ArytmetykaWykresu::Ogranicz;

namespace {

// Passes over the points before the sort gives up; a sort of 14 points needs far fewer.
constexpr int MaksPrzebiegowSortu = 10000;

}  // namespace

KrzywaPunktow::Punkt KrzywaPunktow::PunktKrzywej(int i) const
{
    if (baza_ == 0 || i < 0 || i >= miejsca_)
        return {};
    // For example base 64, point 3 is read from settings 70 and 71.
    return {obraz_.Nastawa(baza_ + 2 * i), obraz_.Nastawa(baza_ + 2 * i + 1)};
}

void KrzywaPunktow::UstawPunkt(int i, Punkt p)
{
    if (baza_ == 0 || i < 0 || i >= miejsca_)
        return;
    obraz_.UstawNastawe(baza_ + 2 * i, Ogranicz(p.x, 0, 255));
    obraz_.UstawNastawe(baza_ + 2 * i + 1, Ogranicz(p.y, 0, 255));
}

bool KrzywaPunktow::Pusty(int i) const
{
    const Punkt p = PunktKrzywej(i);
    // A point is empty when its y is 0, or, for the multiplier curve, also when its x is 0.
    return p.y == 0 || (pustka_ == Pustka::BezXLubY && p.x == 0);
}

bool KrzywaPunktow::sortujWolne()
{
    // The last free point is only ever the one a swap is made with.
    const int ostatniWolny = miejsca_ - 2;
    bool zmieniony = false;
    for (int przebieg = 0, i = 1; i < ostatniWolny && przebieg < MaksPrzebiegowSortu; ++i) {
        int j = i + 1;
        // Empty slots are skipped so each point is compared with the next used one.
        while (j < ostatniWolny && Pusty(j))
            ++j;
        if (!Pusty(j) && PunktKrzywej(i).x > PunktKrzywej(j).x) {
            const Punkt pi = PunktKrzywej(i);
            UstawPunkt(i, PunktKrzywej(j));
            UstawPunkt(j, pi);
            // The selection follows the point it was on, not the slot.
            if (wybrany_ == i)
                wybrany_ = j;
            else if (wybrany_ == j)
                wybrany_ = i;
            zmieniony = true;
            // Restarts at point 1 after every swap (the loop's ++i follows), with passes counted
            // against the limit.
            i = 0;
            ++przebieg;
        }
    }
    return zmieniony;
}

void KrzywaPunktow::przesunWszystkieY(int krok, int min, int max)
{
    for (int i = 0; i < miejsca_; ++i) {
        const Punkt p = PunktKrzywej(i);
        // Empty points keep y 0 so they stay empty.
        if (p.y != 0)
            UstawPunkt(i, {p.x, Ogranicz(p.y + krok, min, max)});
    }
}
