#pragma once

#include "AdresyNastaw.h"
#include "EmulatorSterownika.h"

#include <cstdint>

namespace testsupport {

/// The emulated controller's limits and value of one setting.
inline void ustawNastaweEmulatora(EmulatorSterownika& model, int adres, int min, int max, int wartosc)
{
    const auto a = static_cast<std::size_t>(adres);
    model.minima.at(a) = static_cast<std::uint8_t>(min);
    model.maksima.at(a) = static_cast<std::uint8_t>(max);
    model.nastawy.at(a) = static_cast<std::uint8_t>(wartosc);
}

/// The emulated controller on this algorithm, offering the user both of them.
inline void ustawAlgorytmEmulatora(EmulatorSterownika& model, int algorytm)
{
    ustawNastaweEmulatora(model, AdresNastawy::Algorytm, 0, 1, algorytm);
}

}  // namespace testsupport
