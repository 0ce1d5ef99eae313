#pragma once

#include "Zegar.h"

/// The window tests' clock: the program's manual clock, which a window given it through
/// OtoczenieOkna::zegar runs all its timers and its reading of the time on.
using ZegarTestowy = ZegarReczny;
