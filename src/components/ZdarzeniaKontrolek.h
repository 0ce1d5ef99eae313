#pragma once

#include "KomunikatyLacza.h"

/// Events of the program's own controls and windows (sender Nadawca::Kontrolki), each named
/// once; the main window acts on them. Where an event asks for an engine command of the same
/// meaning, it carries that command's code.
namespace ZdarzenieKontrolki {
inline constexpr int ZmianaNastawy = 2;  // number: address, value: the new raw value
inline constexpr int PrzyciskNastawy = 3;  // number: address; the "..." button
inline constexpr int KlikZnacznika = 40;  // a live display's marker or channel window
inline constexpr int KolorKanalu = 41;
inline constexpr int KanalWidoczny = 42;
inline constexpr int KanalNiewidoczny = 43;
inline constexpr int PozycjaKanalu = 44;
inline constexpr int Wtryskiwacz = 45;  // an injector row's switch
inline constexpr int FokusNastawy = 66;  // number: language section, value: address
inline constexpr int WzmocnienieKanalu = 72;
inline constexpr int DomyslneKanalu = 73;
inline constexpr int SurowaStrona = 78;  // the console's raw page
inline constexpr int Autokalibracja = 107;  // number: the option byte, 0 stops
inline constexpr int JezykZmieniony = 108;
inline constexpr int ZamknietyWskaznik = 109;  // number: the big gauge's parameter
inline constexpr int TekstInformacjiAuta = 113;
inline constexpr int GranicaObrotowPrzelaczenia = 126;  // setting 36 stepped onto its partner
inline constexpr int GranicaMinimalnychObrotow = 127;  // setting 44 stepped onto its partner
inline constexpr int ListaInformacjiAuta = 133;  // a make or model chosen
}  // namespace ZdarzenieKontrolki
