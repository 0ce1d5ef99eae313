#pragma once

/// The numbered messages of the device links, each named once: who sends a message, the
/// commands the controller link obeys, what the controller link reports (with the numbers some
/// reports carry) and the OBD driver's events. The values are the numbers the subsystems speak
/// to each other and never change; code elsewhere spells a message by these names only.

/// Senders of the numbered messages.
namespace Nadawca {
inline constexpr int Okno = 0;  // the main window's commands to the engine
inline constexpr int Silnik = 1;  // the engine: commands to the link, reports to the window
inline constexpr int Sterownik = 2;  // the controller link's reports to the engine
inline constexpr int Kontrolki = 3;  // the program's own controls and windows
inline constexpr int Obd = 4;  // the OBD driver's events
}  // namespace Nadawca

/// Commands the controller link obeys (sender Silnik). The engine passes a window command of the
/// same code on as it is; the link turns each into a request for its tick.
namespace KomendaLacza {
inline constexpr int ZmianaNastawy = 2;  // number: address, value: the new value
inline constexpr int NastawyDomyslne = 8;
inline constexpr int ZapiszInformacjeAuta = 9;  // data: the 256-byte car-information block
inline constexpr int CzytajInformacjeAuta = 10;
inline constexpr int CzytajBledy = 11;
inline constexpr int KasujBledy = 12;
inline constexpr int Wtryskiwacze = 45;  // number: the active-injector mask
inline constexpr int Polacz = 46;  // number: the port
inline constexpr int Rozlacz = 47;
inline constexpr int TrybPracy = 59;
inline constexpr int CzytajHistorie = 64;
inline constexpr int ZapiszRekordHistorii = 67;  // number: record address, data: 32 bytes
inline constexpr int RamkaKonsoli = 74;  // number: byte count, data: the bytes; no link action
inline constexpr int WejdzDoBootloadera = 75;
inline constexpr int WyjdzZBootloadera = 76;
inline constexpr int ZapiszSurowaStrone = 78;  // number: page, value: byte count, data: the page
inline constexpr int BezAkcji80 = 80;  // reaches the link, which has no entry for it
inline constexpr int CzytajMapeBenzyny = 81;
inline constexpr int CzytajMapeGazu = 82;
inline constexpr int KasujMapeGazu = 85;
inline constexpr int KasujMapeBenzyny = 86;
inline constexpr int ZapiszMapeBenzyny = 87;
inline constexpr int ZapiszMapeGazu = 88;
inline constexpr int ZapiszMnoznik2D = 89;
inline constexpr int ZapiszKorekcjeObrotow = 90;  // number: first cell, value: cell count
inline constexpr int ZapiszWzor = 91;
inline constexpr int ZapiszBlokNastaw = 92;  // number: first address, value: count
inline constexpr int CzytajMnoznik2D = 93;
inline constexpr int ZmianaAlgorytmu = 95;  // number: the algorithm
inline constexpr int KasujMnoznik2D = 96;
inline constexpr int KasujKorekcjeObrotow = 97;
inline constexpr int Rozkaz8_11 = 98;  // number: the value byte of frame 8 / 11
inline constexpr int Rozkaz8_4 = 99;  // number: the value byte of frame 8 / 4
inline constexpr int DaneKalibracjiWlacz = 102;  // bit 0x20 of the live-data request on
inline constexpr int DaneKalibracjiWylacz = 103;  // and off
inline constexpr int CzytajNastawy = 104;
inline constexpr int PlaskiMnoznik = 106;  // number: the value
inline constexpr int Autokalibracja = 107;  // number: the option byte, 0 stops
inline constexpr int PierwszaNastawaSpecjalna = 114;  // 114 .. 120: number is the value of
inline constexpr int OstatniaNastawaSpecjalna = 120;  // setting 120, 121, 122, 19, 18, 17, 16
inline constexpr int PrzegladWlaczony = 114;  // the service reminder's settings among them
inline constexpr int PrzegladGodzinaNiska = 115;
inline constexpr int PrzegladGodzinaWysoka = 116;
inline constexpr int TestBrzeczyka = 122;  // number: the value
inline constexpr int CzytajKorekcjeObrotow = 123;
inline constexpr int KasujHistorie = 125;
inline constexpr int CzytajRamkiZamrozone = 128;
inline constexpr int ZapiszKorekty = 130;  // number: the corrections subtype
inline constexpr int CzytajKorekty = 131;  // number: the corrections subtype
inline constexpr int TestSzczelnosci = 134;
inline constexpr int CzytajNastawyIMnoznik = 135;
inline constexpr int UstawieniaKalibracji = 136;  // number: the value
}  // namespace KomendaLacza

/// Reports of the controller link (sender Sterownik); the engine passes them on to the window
/// with the same codes.
namespace KomunikatLacza {
inline constexpr int AktywneWtryskiwacze = 1;  // number: the mask the controller took
inline constexpr int StanPolaczenia = 48;  // number: one of StanPolaczenia below
inline constexpr int Rozlaczony = 49;
inline constexpr int RamkaBiezaca = 50;  // data: the live-data frame
inline constexpr int Identyfikacja = 54;  // number: frame length, data: the frame
inline constexpr int PierwszyBlokOpisow = 55;  // 55 .. 58: setting descriptor blocks 0 .. 3
inline constexpr int OstatniBlokOpisow = 58;
inline constexpr int Nastawy = 60;  // data: the setting values
inline constexpr int Bledy = 61;  // data: the errors frame
inline constexpr int BledySkasowane = 62;
inline constexpr int InformacjeAuta = 63;  // number: payload length, data: the frame
inline constexpr int Historia = 65;  // data: the change-history frame
inline constexpr int RekordHistoriiZapisany = 68;
inline constexpr int FabryczneOdtworzone = 69;
inline constexpr int InformacjeAutaZapisane = 70;
inline constexpr int NastawaZapisana = 71;  // number: the written address
inline constexpr int BajtSesji = 77;  // number: the new session byte
inline constexpr int StronaZapisana = 79;  // number, value: payload bytes 0 and 1
inline constexpr int MapaBenzyny = 83;
inline constexpr int MapaGazu = 84;
inline constexpr int Mnoznik2D = 94;
inline constexpr int Zarezerwowany105 = 105;  // routed to the window; no link sends it
inline constexpr int StartAktualizacji = 110;  // number: the last page of the image
inline constexpr int StronaPotwierdzona = 111;  // number: the page just acknowledged
inline constexpr int KoniecAktualizacji = 112;  // number: one of KoniecAktualizacji below
inline constexpr int SzukanieNaPorcie = 121;  // number: the port the search tries
inline constexpr int KorektaObrotow = 124;
inline constexpr int RamkiZamrozone = 129;  // number 2048, value 64, data: the pages
inline constexpr int BlokOscyloskopu = 132;  // number 2048, data: the pages
inline constexpr int Korekty = 137;  // data: the corrections frame
inline constexpr int PidyObd = 138;  // number: frame length, data: the frame
inline constexpr int AlgorytmZmieniony = 139;  // data: the frame
inline constexpr int PolaczenieGotowe = 140;
inline constexpr int ZapisOdrzucony = 141;  // number: the request's level
inline constexpr int TestSzczelnosciPorzucony = 142;
/// The system refuses this user the port of the connect command (number: the port); said once
/// per connect command, however often the link tries the port again.
inline constexpr int OdmowaDostepuDoPortu = 143;
}  // namespace KomunikatLacza

/// Numbers of message StanPolaczenia.
namespace StanPolaczenia {
inline constexpr int Wylaczone = 0;  // the automatic connection is off
inline constexpr int Laczenie = 1;  // a step changed, or no controller answers
inline constexpr int Aplikacja = 2;  // live data from the controller's application
inline constexpr int Bootloader = 15;  // the controller's boot loader answers
}  // namespace StanPolaczenia

/// Numbers of message KoniecAktualizacji.
namespace KoniecAktualizacji {
inline constexpr int Wyslana = 1;  // every page went out
inline constexpr int BrakPotwierdzenia = 2;  // a page was not acknowledged in time
inline constexpr int ZlyObraz = 3;  // the image file could not be read or has no body
inline constexpr int Przerwana = 4;  // the connection was restarted before the end
}  // namespace KoniecAktualizacji

/// Events of the OBD driver (sender Obd).
namespace ZdarzenieObd {
inline constexpr int StartInicjalizacji = 15;
inline constexpr int AdapterOdpowiedzial = 16;
inline constexpr int SzukanieProtokolu = 17;
inline constexpr int KoniecSkanu18 = 18;
inline constexpr int KoniecSkanu20 = 20;
inline constexpr int BrakAdaptera = 21;
inline constexpr int KoniecCyklu = 25;
}  // namespace ZdarzenieObd
