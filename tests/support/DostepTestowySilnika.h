#pragma once

#include "TSilnikAplikacji.h"
#include "TSterownik.h"

/// Tests' way to the link the engine owns: to put a stand-in port, port list or clock under it,
/// to drive its ticks, and to read what it keeps. The engine's own callers never reach the link.
struct DostepTestowySilnika
{
    static TSterownik& Sterownik(TSilnikAplikacji& silnik) { return *silnik.m_sterownik; }
    static const TSterownik& Sterownik(const TSilnikAplikacji& silnik) { return *silnik.m_sterownik; }
};
