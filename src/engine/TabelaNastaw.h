#pragma once

#include "TJednostka.h"
#include "TNastawa.h"

#include <map>

/// The engine's settings at start: what editors and files work with before a controller has
/// answered, and the scales, offsets, units and formats that stay in force afterwards.
namespace TabelaNastaw {

inline constexpr int Liczba = 117;

/// Units are copied from jednostki as they are now.
std::map<int, TNastawa> Zbuduj(const std::map<int, TJednostka>& jednostki);

}  // namespace TabelaNastaw
