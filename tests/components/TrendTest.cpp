#include "Trend.h"

#include <gtest/gtest.h>

#include <cmath>

using P = Trend::Punkt;

TEST(Trend, JoinedPointsAndStraightLines)
{
    struct Case
    {
        const char* name;
        std::vector<P> points;
        int degree;
        std::vector<P> line;
    } const cases[] = {
        {"joined as they are", {{5, 1}, {3, 9}, {7, 4}}, 0, {{5, 1}, {3, 9}, {7, 4}}},
        {"no points", {}, 1, {}},
        {"straight line", {{10, 20}, {20, 40}, {30, 60}}, 1, {{10, 20}, {30, 60}}},
        {"same x: no determinant", {{10, 20}, {10, 40}, {10, 60}}, 1, {}},
        {"first and last of the input order", {{30, 60}, {10, 20}, {20, 40}}, 1, {{30, 60}, {20, 40}}},
        {"two usable points are too few for a parabola", {{0, 5}, {3, 0}, {4, 4}}, 2, {}},
        {"one usable point", {{0, 5}, {3, 0}, {4, 4}, {5, 0}}, 2, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Trend::Linia(c.points, c.degree), c.line) << c.name;
}

TEST(Trend, CubicThroughACubeReproducesIt)
{
    const std::vector<P> points{{1, 1}, {2, 8}, {3, 27}, {4, 64}};
    const auto c = Trend::Wielomian(points, 3);
    ASSERT_EQ(c.size(), 4u);
    EXPECT_NEAR(static_cast<double>(c[0]), 0.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(c[1]), 0.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(c[2]), 0.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(c[3]), 1.0, 1e-9);
    const auto line = Trend::Linia(points, 3);
    ASSERT_EQ(line.size(), 4u);
    EXPECT_EQ(line.front().x, 1);
    EXPECT_EQ(line.back().x, 4);
    // values a hair below a whole number truncate one lower; within one of u cubed
    for (const auto& p : line)
        EXPECT_NEAR(p.y, p.x * p.x * p.x, 1);
}

TEST(Trend, SingularSystemDrawsNothing)
{
    // one u value cannot carry a parabola or a cubic
    EXPECT_TRUE(Trend::Linia({{2, 5}, {2, 6}, {2, 7}}, 2).empty());
    EXPECT_TRUE(Trend::Wielomian({{2, 5}, {2, 6}, {2, 7}}, 3).empty());
}

TEST(Trend, PolynomialIsClippedToThePlot)
{
    // a parabola w = u^2 over u 1..10, plot from y 10 (top) to 60 (bottom)
    std::vector<P> points;
    for (int u = 1; u <= 10; ++u)
        points.push_back({u, u * u});
    Trend::Uklad uklad;
    uklad.przytnij = true;
    uklad.dolWykresu = 60;
    uklad.wysokoscWykresu = 51;
    const auto line = Trend::Linia(points, 2, uklad);
    // u = 1..3 lie above the top (y < 10): held at the top; u = 8..10 below the bottom: skipped
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.front().x, 1);
    EXPECT_EQ(line.front().y, 10);
    EXPECT_EQ(line[2].y, 10);
    EXPECT_EQ(line.back().x, 7);
    EXPECT_NEAR(line.back().y, 49, 1);
}

TEST(Trend, SwappedRolesRunDownTheIndependentAxis)
{
    // x = 2y over y from 10 down to just above 4
    const std::vector<P> points{{20, 10}, {14, 7}, {8, 4}};
    Trend::Uklad uklad;
    uklad.zamiana = true;
    const auto line = Trend::Linia(points, 2, uklad);
    ASSERT_EQ(line.size(), 6u);
    EXPECT_EQ(line.front().y, 10);
    EXPECT_EQ(line.back().y, 5);
    for (const auto& p : line)
        EXPECT_NEAR(p.x, 2 * p.y, 1);
}

TEST(Trend, AtMostAHundredPointsTakePart)
{
    std::vector<P> points;
    for (int u = 1; u <= 100; ++u)
        points.push_back({u, 2 * u + 1});
    points.push_back({500, 1});  // beyond the hundredth: ignored, also as the end of the line
    const auto line = Trend::Linia(points, 2);
    ASSERT_EQ(line.size(), 100u);
    EXPECT_EQ(line.back().x, 100);
    EXPECT_NEAR(line.back().y, 201, 1);
}
