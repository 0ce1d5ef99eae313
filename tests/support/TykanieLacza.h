#pragma once

#include "PortEmulatora.h"
#include "TSterownik.h"

#include <QCoreApplication>

/// One link tick after another, each followed by what the wire carried meanwhile and by the
/// window's queued work, until the condition holds; the test drives the ticks itself.
template <typename Warunek>
bool tykajLacze(TSterownik& sterownik, PortEmulatora& port, Warunek warunek, int ticks)
{
    for (int i = 0; i < ticks && !warunek(); ++i) {
        sterownik.TimerPolaczenieOnTime();
        port.DostarczWszystko();
        QCoreApplication::processEvents();
    }
    return warunek();
}
