/*
 * Builds trend polylines from screen points. Linia chooses by degree: 0 returns the points as
 * given, and 1 gives a closed-form least-squares line through the first and last x. Degree 2 or
 * more drops points with a zero coordinate, may swap axes, and keeps the first MaksPunktow points.
 * It then fits the polynomial with Wielomian and samples it at every integer between the first and
 * last kept u. Any arithmetic failure gives an empty or shortened line.
 */
#include "Trend.h"

#include "ArytmetykaWykresu.h"

#include <cmath>
#include <cstddef>

using ArytmetykaWykresu::ObetnijSprawdz;
using ArytmetykaWykresu::Rzecz;

namespace {

using Punkt = Trend::Punkt;

// Fits y = a + b·x. The endpoints use the first and last points in input order, not the smallest
// and largest x. Example: (0,0),(2,2) gives d = 2·4 − 4 = 4, a = 0 and b = 1, so the result is
// (0,0),(2,2).
std::vector<Punkt> prosta(const std::vector<Punkt>& p)
{
    Rzecz sx = 0, sxx = 0, sy = 0, sxy = 0;
    for (const auto& q : p) {
        const Rzecz x = q.x;
        const Rzecz y = q.y;
        sx += x;
        sxx += x * x;
        sy += y;
        sxy += x * y;
    }
    const Rzecz n = static_cast<Rzecz>(p.size());
    const Rzecz d = n * sxx - sx * sx;
    // Zero when every x is equal, including the case of a single point.
    if (d == 0)
        return {};
    const Rzecz a = (sxx * sy - sx * sxy) / d;
    const Rzecz b = (n * sxy - sx * sy) / d;
    const auto y1 = ObetnijSprawdz(p.front().x * b + a);
    const auto y2 = ObetnijSprawdz(p.back().x * b + a);
    if (!y1 || !y2)
        return {};
    return {{p.front().x, *y1}, {p.back().x, *y2}};
}

// c0 + c1·u + c2·u² + …; c must not be empty.
Rzecz wartosc(const std::vector<Rzecz>& c, Rzecz u)
{
    Rzecz w = c[0];
    for (std::size_t j = 1; j < c.size(); ++j)
        w += c[j] * std::pow(u, static_cast<Rzecz>(j));
    return w;
}

}  // namespace

std::vector<long double> Trend::Wielomian(const std::vector<Punkt>& uw, int stopien)
{
    if (uw.size() < 2 || stopien < 1)
        return {};
    // k unknowns c0..ck−1. a[i][j] holds Σx^(i+j) and r[i] holds Σx^i·y. The matrix is symmetric,
    // so each sum fills both halves.
    const auto k = static_cast<std::size_t>(stopien) + 1;
    std::vector<std::vector<Rzecz>> a(k, std::vector<Rzecz>(k, 0));
    std::vector<Rzecz> r(k, 0);
    for (std::size_t i = 0; i < k; ++i) {
        for (std::size_t j = i; j < k; ++j) {
            Rzecz s = 0;
            for (const auto& p : uw)
                s += std::pow(static_cast<Rzecz>(p.x), static_cast<Rzecz>(i))
                    * std::pow(static_cast<Rzecz>(p.x), static_cast<Rzecz>(j));
            a[i][j] = s;
            a[j][i] = s;
        }
        Rzecz s = 0;
        for (const auto& p : uw)
            s += std::pow(static_cast<Rzecz>(p.x), static_cast<Rzecz>(i)) * p.y;
        r[i] = s;
    }
    for (std::size_t i = 0; i + 1 < k; ++i) {
        // A row is swapped only when the diagonal is exactly zero. The row with the largest
        // absolute value below it in that column is chosen.
        if (a[i][i] == 0) {
            std::size_t najw = i;
            for (std::size_t w = i + 1; w < k; ++w)
                if (std::fabs(a[w][i]) > std::fabs(a[najw][i]))
                    najw = w;
            std::swap(a[i], a[najw]);
            std::swap(r[i], r[najw]);
        }
        if (a[i][i] == 0)
            return {};  // singular: too few distinct points for this degree
        for (std::size_t j = i + 1; j < k; ++j) {
            const Rzecz c = a[j][i] / a[i][i];
            a[j][i] = 0;
            for (std::size_t q = i + 1; q < k; ++q)
                a[j][q] -= c * a[i][q];
            r[j] -= c * r[i];
        }
    }
    std::vector<Rzecz> c(k, 0);
    // Back substitution from the last unknown upward. A non-finite coefficient empties the result.
    for (std::size_t i = k; i-- > 0;) {
        if (a[i][i] == 0)
            return {};
        Rzecz s = r[i];
        for (std::size_t q = i + 1; q < k; ++q)
            s -= a[i][q] * c[q];
        c[i] = s / a[i][i];
        if (!std::isfinite(c[i]))
            return {};
    }
    return c;
}

std::vector<Trend::Punkt> Trend::Linia(const std::vector<Punkt>& punkty, int stopien, const Uklad& uklad)
{
    if (punkty.empty() || stopien < 0)
        return {};
    if (stopien == 0)
        return punkty;
    if (stopien == 1)
        return prosta(punkty);

    std::vector<Punkt> uw;
    for (const auto& p : punkty) {
        // Points with a zero coordinate are never fitted. This applies only to degree 2 and above.
        if (p.x == 0 || p.y == 0)
            continue;
        uw.push_back(uklad.zamiana ? Punkt{p.y, p.x} : p);
        if (static_cast<int>(uw.size()) == MaksPunktow)
            break;
    }
    const auto c = Wielomian(uw, stopien);
    if (c.empty())
        return {};

    std::vector<Punkt> linia;
    // In plain layout, u0 greater than u1 draws nothing. In swapped layout the line runs downward
    // and stops before u1.
    const int u0 = uw.front().x;
    const int u1 = uw.back().x;
    if (uklad.zamiana) {
        for (int u = u0; u > u1; --u) {
            const auto x = ObetnijSprawdz(wartosc(c, u));
            if (!x)
                break;  // an arithmetic failure ends the line where it is
            linia.push_back({*x, u});
        }
        return linia;
    }
    // The plot's top row, e.g. bottom 300 and height 200 give 101.
    const int gora = uklad.dolWykresu - uklad.wysokoscWykresu + 1;
    for (int u = u0; u <= u1; ++u) {
        const Rzecz w = wartosc(c, u);
        if (!std::isfinite(w))
            break;
        int y = 0;
        if (uklad.przytnij && w > uklad.dolWykresu)
            continue;  // below the plot (screen y grows downwards)
        if (uklad.przytnij && w < gora) {
            y = gora;
        } else {
            const auto t = ObetnijSprawdz(w);
            if (!t)
                break;
            y = *t;
        }
        linia.push_back({u, y});
    }
    return linia;
}
