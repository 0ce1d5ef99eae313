#pragma once

#include "TModulJezyka.h"

#include <vector>

/// The language module's rules for the program's own controls (setting editors, live displays,
/// status lights, injector rows, OBD rows, car-information fields, the oscilloscope). The
/// module sits below the controls and cannot know them; whoever owns both hands these over
/// (TModulJezyka::RegulyKontrolek).
class TlumaczenieKontrolek
{
public:
    static std::vector<TModulJezyka::RegulaKontrolki> Reguly();
};
