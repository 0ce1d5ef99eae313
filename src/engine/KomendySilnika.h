#pragma once

#include "KomunikatyLacza.h"

/// The main window's commands to the engine (sender Okno), each named once. Every command the
/// controller link obeys is passed on with its own code, so those names are the link's; the
/// others the engine answers itself. The engine's reports to the window (sender Silnik) are the
/// link's reports (KomunikatLacza), the OBD driver's events (ZdarzenieObd) and RozlaczObd.
namespace KomendaSilnika {
using namespace KomendaLacza;
inline constexpr int RozlaczZOkna = 0;  // passed on as Rozlacz
inline constexpr int WybierzPidObd = 4;  // number: the PID
inline constexpr int OdznaczPidObd = 5;  // number: the PID
inline constexpr int PolaczObd = 13;  // number: the port, value: the protocol
inline constexpr int RozlaczObd = 14;  // answered with message RozlaczObd
inline constexpr int LogiRamekBiezacych = 51;  // number: on (not 0) or off
inline constexpr int NapieciaPrzetwornikow = 53;  // number: on (not 0) or off
}  // namespace KomendaSilnika

/// The engine's own report to the window beside the link's and the OBD driver's.
namespace KomunikatSilnika {
inline constexpr int RozlaczonoObd = KomendaSilnika::RozlaczObd;
/// The value of reports InformacjeAuta and Bledy that bring an opened file's blocks (data: the
/// block itself, without a frame's header) rather than a controller's reply.
inline constexpr int WartoscZPliku = 2;
}  // namespace KomunikatSilnika
