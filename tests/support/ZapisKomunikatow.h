#pragma once

#include <utility>
#include <vector>

/// A test's record of the engine's messages to the window (code, number), as the fixtures with
/// an engine on the emulator keep it, and the two questions tests ask of it.
namespace testsupport {

using ZapisKomunikatow = std::vector<std::pair<int, int>>;

/// Whether a message of this code is in the record.
inline bool otrzymano(const ZapisKomunikatow& zapis, int kod)
{
    for (const auto& [k, n] : zapis)
        if (k == kod)
            return true;
    return false;
}

/// The numbers of every message of this code in the record, in order.
inline std::vector<int> numery(const ZapisKomunikatow& zapis, int kod)
{
    std::vector<int> wynik;
    for (const auto& [k, n] : zapis)
        if (k == kod)
            wynik.push_back(n);
    return wynik;
}

}  // namespace testsupport
