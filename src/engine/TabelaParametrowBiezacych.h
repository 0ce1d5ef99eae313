#pragma once

#include "ObdPid.h"
#include "TJednostka.h"
#include "TParametrBiezacy.h"

#include <functional>
#include <map>

/// The engine's live parameters at start: ids 1 to 12, 14 and 16 to 44.
namespace TabelaParametrowBiezacych {

inline constexpr int Liczba = 42;

/// Gives the OBD driver's record of a PID; the OBD entries carry a copy of it.
using PobieraczPid = std::function<ObdPid(int pid)>;

/// Units are copied from jednostki as they are now. Without pobierzPid an OBD entry's
/// Pid record carries only its PID number.
std::map<int, TParametrBiezacy> Zbuduj(const std::map<int, TJednostka>& jednostki, const PobieraczPid& pobierzPid = {});

}  // namespace TabelaParametrowBiezacych
