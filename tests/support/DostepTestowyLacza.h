#pragma once

#include "TSterownik.h"

/// Tests' way into the link's state, for a scenario that needs a state no command or reply gives
/// at that moment (a session byte, a request flag, a block of the image). Everything else reads
/// TSterownik::Stan() and uses the link's operations.
struct DostepTestowyLacza
{
    static StanLacza& Stan(TSterownik& s) { return s; }
};
