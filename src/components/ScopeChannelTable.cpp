#include "ScopeChannelTable.h"

#include "DekoderRamkiBiezacej.h"

#include <array>

namespace {

enum class Present { Always, Group1, Group2, Group3 };

struct FixedRow
{
    ScopeChannelRow row;
    Present present;
};

using Uklad = DekoderRamkiBiezacej;

constexpr int KindErrorBar = -2;
constexpr int KindFuelBar = -1;
constexpr int KindByte = 10;
constexpr int KindWord = 11;
constexpr int KindInjectionTime = 110;

// A live parameter's channel reads it where the frames of list type 0 carry it, as wide as it is,
// and shows the unscaled ones with the same offset of 128.
constexpr ScopeChannelRow parameterRow(int key)
{
    const Uklad::OpisParametru& p = Uklad::Parametry[Uklad::IndeksOpisu(key)];
    return {key, p.rozmiar == 2 ? KindWord : KindByte, Uklad::PrzesuniecieTypu0(key),
            p.odczyt == Uklad::Odczyt::Minus128 ? -128 : 0};
}

constexpr std::array<FixedRow, 14> fixedRows{{
    {{KindErrorBar, KindErrorBar, Uklad::StatusA, 0}, Present::Always},
    {{KindFuelBar, KindFuelBar, Uklad::StatusA, 0}, Present::Always},
    {parameterRow(1), Present::Always},  // RPM
    {parameterRow(2), Present::Always},  // engine load
    {parameterRow(3), Present::Always},  // MAP
    {parameterRow(4), Present::Always},  // gas pressure
    {parameterRow(7), Present::Always},  // lambda probe 1
    {parameterRow(8), Present::Group2},  // lambda probe 2
    {parameterRow(9), Present::Always},  // gas level
    {parameterRow(5), Present::Always},  // reducer temperature
    {parameterRow(6), Present::Always},  // gas temperature
    {parameterRow(11), Present::Always},  // battery
    {parameterRow(12), Present::Group3},  // rail pressure
    {parameterRow(19), Present::Group1},  // LPG controller temperature
}};

constexpr int PetrolTimeKey = 20;
constexpr int GasTimeKey = 28;
constexpr int PetrolTimeKind = KindInjectionTime;
constexpr int GasTimeKind = KindWord;
constexpr int PairStride = Uklad::BajtowParyWtrysku;
constexpr int Family8 = 8;
constexpr int Family8Pairs = 4;
// Block 2's length in the two families' frames: it places block 3, the injector pairs.
constexpr int Family8PetrolOffset = Uklad::PierwszaParaTypu0(16);
constexpr int Family12 = 12;
constexpr int Family12PetrolOffset = Uklad::PierwszaParaTypu0(24);
constexpr int GasAfterPetrol = 2;  // the gas time follows the petrol time of the same cylinder

bool present(Present p, const ScopeControllerTraits& t)
{
    switch (p) {
    case Present::Always:
        return true;
    case Present::Group1:
        return t.group1;
    case Present::Group2:
        return t.group2;
    case Present::Group3:
        return t.group3;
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
    } else if (traits.family == Family12 && (traits.cylinders == 4 || traits.cylinders == 6 || traits.cylinders == 8)) {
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
