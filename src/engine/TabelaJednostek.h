#pragma once

#include "TJednostka.h"

#include <map>

/// The engine's units at start: numbers 0 to 12, factor 0.0, texts empty until a language is loaded.
namespace TabelaJednostek {

inline constexpr int Liczba = 13;

std::map<int, TJednostka> Zbuduj();

}  // namespace TabelaJednostek
