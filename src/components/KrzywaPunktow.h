#pragma once

#include "ObrazWykresu.h"

/// A curve of points kept in the settings as (x, y) pairs from a base setting on, with its
/// selected point: what the multiplier curve and the correction curves share. Points 0 and the
/// last are the curve's ends, the ones between are free.
class KrzywaPunktow
{
public:
    struct Punkt
    {
        int x = 0;
        int y = 0;  // 0: empty
    };

    /// Point i; empty while the curve has no base setting or i is outside it.
    Punkt PunktKrzywej(int i) const;
    void UstawPunkt(int i, Punkt p);

    /// Selected point, or -1.
    int Wybrany() const { return wybrany_; }
    void UstawWybrany(int i) { wybrany_ = (i >= 0 && i < miejsca_) ? i : -1; }

    /// How many points the curve has room for.
    int Miejsca() const { return miejsca_; }
    /// A free slot a new point may take; the multiplier also counts a point at x 0 as empty.
    bool Pusty(int i) const;

protected:
    enum class Pustka { BezY, BezXLubY };

    KrzywaPunktow(ObrazWykresu& obraz, int miejsca, int baza, int wybrany, Pustka pustka)
        : obraz_(obraz), baza_(baza), wybrany_(wybrany), miejsca_(miejsca), pustka_(pustka)
    { }

    /// Orders the used free points by x, each step swapping a point with the next used one
    /// after it; the selection stays on its point. True when any point moved.
    bool sortujWolne();
    /// y of every used point by the step, within min..max.
    void przesunWszystkieY(int krok, int min, int max);

    ObrazWykresu& obraz_;
    int baza_;
    int wybrany_;

private:
    int miejsca_;
    Pustka pustka_;
};
