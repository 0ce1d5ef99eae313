/*
 * Tests ScopeChannelTable::Rows, which builds a controller's channel rows from
 * ScopeControllerTraits. The first two fields are the family and the cylinder count. There is a
 * fixed set of rows whose keys depend on the three flags, followed by petrol and gas injector rows
 * in pairs whose count depends on family and cylinders.
 */
#include "ScopeChannelTable.h"

#include <gtest/gtest.h>

namespace {

// Keeps the rows' order, so the comparison checks order as well as membership.
std::vector<int> keys(const std::vector<ScopeChannelRow>& rows)
{
    std::vector<int> k;
    for (const auto& r : rows)
        k.push_back(r.key);
    return k;
}

}  // namespace

TEST(ScopeChannelTable, FixedRowsFollowTheControllerGroups)
{
    struct Case
    {
        ScopeControllerTraits traits;
        std::vector<int> keys;
    };
    // With every flag clear there are 11 fixed rows. The middle flag adds key 8 after 7, and the
    // last flag adds 12. Key 19 appears only with all three flags set.
    const Case cases[] = {
        {{0, 0, false, false, false}, {-2, -1, 1, 2, 3, 4, 7, 9, 5, 6, 11}},
        {{0, 0, true, true, true}, {-2, -1, 1, 2, 3, 4, 7, 8, 9, 5, 6, 11, 12, 19}},
        {{0, 0, false, true, false}, {-2, -1, 1, 2, 3, 4, 7, 8, 9, 5, 6, 11}},
        {{12, 5, false, false, true}, {-2, -1, 1, 2, 3, 4, 7, 9, 5, 6, 11, 12}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keys(ScopeChannelTable::Rows(c.traits)), c.keys);

    const auto rows = ScopeChannelTable::Rows({0, 0, true, true, true});
    // With all flags set, index 9 is key 5, after -2, -1, 1, 2, 3, 4, 7, 8, 9.
    const ScopeChannelRow reducer = rows[9];
    EXPECT_EQ(reducer.key, 5);
    EXPECT_EQ(reducer.kind, 11);
    EXPECT_EQ(reducer.offset, 29);
    EXPECT_EQ(reducer.addend, -128);
    EXPECT_EQ(rows[0].kind, -2);
    EXPECT_EQ(rows[0].offset, 8);
    EXPECT_EQ(rows[3].kind, 10);  // engine load is one byte
}

TEST(ScopeChannelTable, InjectorPairsByFamily)
{
    struct Case
    {
        int family;
        int cylinders;
        int pairs;
        int firstPetrolOffset;
    };
    // Family 8 with 6 cylinders gives 4 pairs starting at 36. Family 12 gives one pair per
    // cylinder for 4, 6 or 8 cylinders, starting at 44. Any other case gives none.
    const Case cases[] = {{8, 6, 4, 36}, {12, 4, 4, 44}, {12, 6, 6, 44}, {12, 8, 8, 44},
                          {12, 5, 0, 0}, {12, 3, 0, 0},  {7, 4, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "family " << c.family << " cylinders " << c.cylinders);
        const auto rows = ScopeChannelTable::Rows({c.family, c.cylinders, false, false, false});
        ASSERT_EQ(rows.size(), 11u + 2u * c.pairs);
        for (int j = 0; j < c.pairs; ++j) {
            const ScopeChannelRow petrol = rows[11 + 2 * j];
            const ScopeChannelRow gas = rows[12 + 2 * j];
            EXPECT_EQ(petrol.key, 20 + j);
            EXPECT_EQ(petrol.kind, 110);
            // Each pair spans 4 bytes. For family 12, pair 2 reads petrol at 52 and gas at 54.
            EXPECT_EQ(petrol.offset, c.firstPetrolOffset + 4 * j);
            EXPECT_EQ(gas.key, 28 + j);
            EXPECT_EQ(gas.kind, 11);
            EXPECT_EQ(gas.offset, c.firstPetrolOffset + 4 * j + 2);
        }
    }
}
