#pragma once

#include <vector>

/// Trend line of the map chart's power curves and full-load lines, worked out as a polyline:
/// the input points joined, a least-squares straight line, or a least-squares polynomial. The
/// chart draws the result (a move to the first point, lines to the rest); an empty result draws
/// nothing.
class Trend
{
public:
    struct Punkt
    {
        int x = 0;
        int y = 0;
        bool operator==(const Punkt&) const = default;
    };

    /// How a polynomial is laid out on the plot.
    struct Uklad
    {
        /// 3D view at an azimuth of 45 or less: x is fitted as a function of y.
        bool zamiana = false;
        /// Outside the 3D view values below the plot bottom are skipped and those above its top
        /// are held at the top.
        bool przytnij = false;
        int dolWykresu = 0;
        int wysokoscWykresu = 0;
        bool operator==(const Uklad&) const = default;
    };

    static constexpr int MaksPunktow = 100;

    /// Degree 0 joins the points, 1 fits a straight line, 2 or more a polynomial of that degree.
    static std::vector<Punkt> Linia(const std::vector<Punkt>& punkty, int stopien, const Uklad& uklad);
    static std::vector<Punkt> Linia(const std::vector<Punkt>& punkty, int stopien)
    {
        return Linia(punkty, stopien, Uklad());
    }

    /// Coefficients c0..cm of the least-squares polynomial of degree m through (u, w); empty when
    /// fewer than two points or the system is singular.
    static std::vector<long double> Wielomian(const std::vector<Punkt>& uw, int stopien);
};
