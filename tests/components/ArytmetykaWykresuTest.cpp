#include "ArytmetykaWykresu.h"

#include <gtest/gtest.h>

#include <climits>

using namespace ArytmetykaWykresu;

// The chart's tables must come out byte for byte as the controller's own tools built them:
// products in extended precision of a double constant, truncated towards zero.
TEST(ArytmetykaWykresu, ProductsOfDoubleConstantsTruncateAsInExtendedPrecision)
{
    struct Case
    {
        int a;
        double k;
        int expected;
    } const cases[] = {
        {25, 0.6, 14},  // rows of the upper load region start at 14, not 15
        {50, 1.98, 98},  // a temperature byte of 148 is x 98 on the correction axis
        {20, 0.7, 13},  // 14 in double arithmetic
        {4000, 0.005, 20}, {10, 0.1, 1}, {-7, 1.5, -10},  // towards zero, not down
    };
    for (const auto& c : cases)
        EXPECT_EQ(Obetnij(static_cast<Rzecz>(c.a) * c.k), c.expected) << c.a << " x " << c.k;
    // the same products in double arithmetic round up to the whole number
    EXPECT_EQ(static_cast<int>(25 * 0.6), 15);
    EXPECT_EQ(static_cast<int>(50 * 1.98), 99);
}

TEST(ArytmetykaWykresu, ConversionsOutsideTheIntRangeAreCaught)
{
    EXPECT_FALSE(ObetnijSprawdz(std::numeric_limits<Rzecz>::infinity()));
    EXPECT_FALSE(ObetnijSprawdz(std::numeric_limits<Rzecz>::quiet_NaN()));
    EXPECT_FALSE(ObetnijSprawdz(static_cast<Rzecz>(INT_MAX) + 1));
    EXPECT_EQ(ObetnijSprawdz(-2.9L), -2);
    EXPECT_EQ(Obetnij(1e30L), INT_MAX);
    EXPECT_EQ(Obetnij(-1e30L), INT_MIN);
    EXPECT_EQ(Obetnij(std::numeric_limits<Rzecz>::quiet_NaN()), 0);
}
