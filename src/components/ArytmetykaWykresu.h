#pragma once

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

/// Real arithmetic of the map chart. The controller's tables were always built with the x87's
/// extended precision and truncation towards zero, so 25 x 0.6 gives 14 and 50 x 1.98 gives 98;
/// a table entry can come out one lower than the exact value. The chart must produce the same
/// bytes, so its formulas multiply in long double with constants written as doubles (0.6, never
/// 0.6L) and convert to integers only through these helpers.
namespace ArytmetykaWykresu {

static_assert(std::numeric_limits<long double>::digits >= 64,
              "the chart's tables need a 64-bit mantissa (x87 extended precision)");

using Rzecz = long double;

/// Towards zero; nullopt for a value that is not finite or does not fit an int (where the
/// original arithmetic raised an invalid-operation fault).
inline std::optional<int> ObetnijSprawdz(Rzecz v)
{
    if (!std::isfinite(v))
        return std::nullopt;
    const Rzecz t = std::trunc(v);
    if (t < static_cast<Rzecz>(INT_MIN) || t > static_cast<Rzecz>(INT_MAX))
        return std::nullopt;
    return static_cast<int>(t);
}

/// Towards zero, saturating at the int limits; NaN gives 0.
inline int Obetnij(Rzecz v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<Rzecz>(INT_MAX))
        return INT_MAX;
    if (v <= static_cast<Rzecz>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(v);
}

/// A product or quotient rounded to a double where the formula says so.
inline Rzecz DoDouble(Rzecz v)
{
    return static_cast<Rzecz>(static_cast<double>(v));
}

inline int Ogranicz(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

/// Fills a byte table from a curve of points 0..ostatni (a point with y 0 is empty): between each
/// pair of neighbouring used points every entry gets the straight line's value, truncated and held
/// to a byte. The slope is stored as a double, so a whole-number entry can come out one lower.
/// koniecOstatniego, when set, stretches the last segment to that entry.
template <typename PunktFn, typename UstawFn>
void WypelnijOdcinkami(int ostatni, PunktFn punkt, std::optional<int> koniecOstatniego, UstawFn ustaw)
{
    int g = 0;
    for (int l = 1; l <= ostatni; ++l) {
        const auto pl = punkt(l);
        if (pl.y == 0)
            continue;
        const auto pg = punkt(g);
        if (pl.x > pg.x) {
            const Rzecz nachylenie = DoDouble(static_cast<Rzecz>(pg.y - pl.y) / static_cast<Rzecz>(pl.x - pg.x));
            const int doX = l == ostatni && koniecOstatniego ? *koniecOstatniego : pl.x;
            for (int m = pg.x; m <= doX; ++m) {
                const Rzecz v = static_cast<Rzecz>(pg.y) - static_cast<Rzecz>(m - pg.x) * nachylenie;
                ustaw(m, Ogranicz(Obetnij(v), 0, 255));
            }
        }
        g = l;
    }
}

}  // namespace ArytmetykaWykresu
