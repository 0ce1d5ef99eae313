#pragma once

#include "LogikaNastawy.h"

#include <ostream>

namespace LogikaNastawy {

/// Lets failing expectations show events as {code, number, value}.
inline void PrintTo(const Zdarzenie& z, std::ostream* out)
{
    *out << '{' << z.kod << ", " << z.numer << ", " << z.wartosc << '}';
}

}  // namespace LogikaNastawy
