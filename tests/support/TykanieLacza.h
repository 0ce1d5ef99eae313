#pragma once

#include "DostepTestowyLacza.h"
#include "PortEmulatora.h"
#include "TSterownik.h"

#include <QCoreApplication>

/// One link tick, followed by what the wire carried meanwhile and by the window's queued work;
/// the test drives the ticks itself.
inline void tyknijLacze(TSterownik& sterownik, PortEmulatora& port)
{
    DostepTestowyLacza::Tyknij(sterownik);
    port.DostarczWszystko();
    QCoreApplication::processEvents();
}

/// Link ticks until the condition holds or the ticks run out, each after `przedTyknieciem` (a
/// window's clock moving on with the link, say); whether the condition holds in the end.
template <typename Warunek, typename Krok>
bool tykajLacze(TSterownik& sterownik, PortEmulatora& port, Warunek warunek, int ticks, Krok przedTyknieciem)
{
    for (int i = 0; i < ticks && !warunek(); ++i) {
        przedTyknieciem();
        tyknijLacze(sterownik, port);
    }
    return warunek();
}

/// Link ticks until the condition holds or the ticks run out; whether it holds in the end.
template <typename Warunek>
bool tykajLacze(TSterownik& sterownik, PortEmulatora& port, Warunek warunek, int ticks)
{
    return tykajLacze(sterownik, port, warunek, ticks, [] {});
}
