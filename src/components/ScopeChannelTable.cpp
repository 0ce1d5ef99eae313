#include "ScopeChannelTable.h"

#include <array>

namespace {

enum class Present { Always, Group1, Group2, Group3 };

struct FixedRow {
    ScopeChannelRow row;
    Present present;
};

constexpr std::array<FixedRow, 14> fixedRows{{
    {{-2, -2, 8, 0}, Present::Always},     // error bar
    {{-1, -1, 8, 0}, Present::Always},     // fuel-state bar
    {{1, 11, 12, 0}, Present::Always},     // RPM
    {{2, 10, 14, 0}, Present::Always},     // engine load
    {{3, 11, 19, 0}, Present::Always},     // MAP
    {{4, 11, 21, 0}, Present::Always},     // gas pressure
    {{7, 11, 23, 0}, Present::Always},     // lambda probe 1
    {{8, 11, 25, 0}, Present::Group2},     // lambda probe 2
    {{9, 10, 27, 0}, Present::Always},     // gas level
    {{5, 11, 29, -128}, Present::Always},  // reducer temperature
    {{6, 11, 31, -128}, Present::Always},  // gas temperature
    {{11, 11, 33, 0}, Present::Always},    // battery
    {{12, 11, 35, 0}, Present::Group3},    // rail pressure
    {{19, 11, 37, -128}, Present::Group1}, // LPG controller temperature
}};

constexpr int PetrolTimeKey = 20;
constexpr int GasTimeKey = 28;
constexpr int PetrolTimeKind = 110;
constexpr int GasTimeKind = 11;
constexpr int PairStride = 4;
constexpr int Family8 = 8;
constexpr int Family8Pairs = 4;
constexpr int Family8PetrolOffset = 36;
constexpr int Family12 = 12;
constexpr int Family12PetrolOffset = 44;
constexpr int GasAfterPetrol = 2;  // the gas time follows the petrol time of the same cylinder

bool present(Present p, const ScopeControllerTraits& t)
{
    switch (p) {
    case Present::Always: return true;
    case Present::Group1: return t.group1;
    case Present::Group2: return t.group2;
    case Present::Group3: return t.group3;
    }
    return false;
}

}  // namespace

std::vector<ScopeChannelRow> ScopeChannelTable::Rows(const ScopeControllerTraits& traits)
{
    std::vector<ScopeChannelRow> rows;
    for (const FixedRow& f : fixedRows)
        if (present(f.present, traits))
            rows.push_back(f.row);

    int pairs = 0;
    int petrolOffset = 0;
    if (traits.family == Family8) {
        pairs = Family8Pairs;
        petrolOffset = Family8PetrolOffset;
    } else if (traits.family == Family12
               && (traits.cylinders == 4 || traits.cylinders == 6 || traits.cylinders == 8)) {
        pairs = traits.cylinders;
        petrolOffset = Family12PetrolOffset;
    }
    for (int j = 0; j < pairs; ++j) {
        const int offset = petrolOffset + PairStride * j;
        rows.push_back({PetrolTimeKey + j, PetrolTimeKind, offset, 0});
        rows.push_back({GasTimeKey + j, GasTimeKind, offset + GasAfterPetrol, 0});
    }
    return rows;
}
