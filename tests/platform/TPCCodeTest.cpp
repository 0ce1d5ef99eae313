/*
 * Checks that a computer's identity is its machine id with every dash removed, both for given ids
 * and for the id this computer reports.
 */
#include "TPCCode.h"

#include <QSysInfo>
#include <gtest/gtest.h>

TEST(TPCCode, EveryDashIsRemovedFromTheMachineId)
{
    struct Case
    {
        const char* machineId;
        const char* identity;
    };
    // Ids made only of dashes, or empty, give an empty identity; an id without dashes comes back
    // unchanged.
    const Case cases[] = {
        {"3f2504e0-4f89-11d3-9a0c-0305e82c3301", "3f2504e04f8911d39a0c0305e82c3301"},
        {"3f2504e04f8911d39a0c0305e82c3301", "3f2504e04f8911d39a0c0305e82c3301"},
        {"--a--b-", "ab"},
        {"-", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPCCode::fromMachineId(QByteArray(c.machineId)), QString::fromLatin1(c.identity)) << c.machineId;
}

TEST(TPCCode, ThisComputersIdentityIsItsMachineIdWithoutDashes)
{
    const QString id = TPCCode::Pobierz();
    EXPECT_FALSE(id.contains(QLatin1Char('-')));
    EXPECT_EQ(id, QString::fromLatin1(QSysInfo::machineUniqueId()).remove(QLatin1Char('-')));
}
