#pragma once

#include <cstddef>
#include <cstdint>

/// Byte layout of a controller frame (both directions) and the frame types of the protocol.
namespace Ramka {

inline constexpr std::uint8_t BajtStartowy = 0x55;

inline constexpr std::size_t Start = 0;
inline constexpr std::size_t Losowy = 1;  // random bits; low bits carry the high bits of the length
inline constexpr std::size_t Suma = 2;  // makes the byte sum of the whole frame 0
inline constexpr std::size_t Dlugosc = 3;  // payload length, low 8 bits
inline constexpr std::size_t Typ = 4;
inline constexpr std::size_t Podtyp = 5;
inline constexpr std::size_t Naglowek = 6;  // the payload starts here

inline constexpr int MaksLadunekNadawania = 511;  // one high length bit on transmit
inline constexpr int MaksLadunekOdbioru = 1023;  // two high length bits on receive
inline constexpr std::size_t RozmiarBuforaNadawania = 1024;
inline constexpr std::size_t RozmiarBuforaOdbioru = 1028;
inline constexpr int MaksOczekujacych = 1024;  // more waiting bytes than this is an overflow

/// Payload length that a received header declares.
constexpr int DlugoscLadunku(std::uint8_t losowy, std::uint8_t dlugosc)
{
    return ((losowy & 3) << 8) + dlugosc;
}

/// Request types; a reply carries the request type with bit 0x20 set.
namespace Typy {
inline constexpr int Informacje = 0x00;
inline constexpr int Odczyt = 0x02;
inline constexpr int Zapis = 0x04;
inline constexpr int Biezace = 0x06;
inline constexpr int Komenda = 0x08;
inline constexpr int OdczytObd = 0x2C;

inline constexpr int OdpInformacje = 0x20;
inline constexpr int OdpOdczyt = 0x22;
inline constexpr int OdpZapis = 0x24;
inline constexpr int OdpBiezace = 0x26;
inline constexpr int OdpKomenda = 0x28;
inline constexpr int OdpObd = 0x8C;
}  // namespace Typy

/// Subtypes of the requests for information (type 0x00), reads (0x02), writes (0x04) and the
/// OBD read (0x2C); a reply carries the subtype of its request. Where a read and a write of the
/// same block differ, the name says which it is.
namespace Podtypy {
inline constexpr int Identyfikacja = 0x00;
inline constexpr int Bledy = 0x02;
inline constexpr int InformacjeAuta = 0x70;  // read and write
inline constexpr int Historia = 0x50;  // the change-history read
inline constexpr int RekordHistorii = 0x5F;  // one change-history record written
inline constexpr int StronaSurowa = 0xFF;  // boot-loader page write, never scrambled
inline constexpr int Mnoznik2D = 0xB0;  // read and write
inline constexpr int MapaBenzyny = 0xC0;  // read and write
inline constexpr int MapaGazu = 0xD0;  // read and write
inline constexpr int WartosciNastaw = 0x80;  // the settings read: every setting's value
inline constexpr int Nastawy = 0x8F;  // the settings-block write: first address, count, values
inline constexpr int OdczytKorekcjiObrotow = 0xA0;  // the whole RPM-correction table
inline constexpr int KorekcjaObrotow = 0xAF;  // the RPM-correction write, from a first cell on
inline constexpr int KorektyOd = 0x90;  // one of sixteen corrections blocks, read and write
inline constexpr int KorektyDo = 0x9F;
inline constexpr int Wzor = 0xE0;
// The setting descriptor blocks 0 .. 3 (the identification says how many there are).
inline constexpr int PierwszyBlokOpisow = 0x60;
inline constexpr int OstatniBlokOpisow = 0x63;
// The eight 256-byte pages of the freeze frames and of the oscilloscope.
inline constexpr int PierwszaRamkaZamrozona = 0x10;
inline constexpr int OstatniaRamkaZamrozona = 0x17;
inline constexpr int PierwszaStronaOscyloskopu = 0x00;
inline constexpr int OstatniaStronaOscyloskopu = 0x07;
inline constexpr int PidyObd = 0x87;  // the supported OBD PIDs
inline constexpr int Bootloader = 0xFF;  // live-data frame from the boot loader
}  // namespace Podtypy

/// Subtypes of the commands (type 0x08); the reply (0x28) carries the command's subtype.
namespace Komendy {
inline constexpr int TrybPracy = 1;  // the operating-mode change
inline constexpr int AktywneWtryskiwacze = 2;  // payload: the mask; the reply: the mask taken
inline constexpr int NastawyDomyslne = 3;
inline constexpr int Kalibracja = 4;  // payload: the autocalibration's option byte, 0 stops it
inline constexpr int WejscieDoBootloadera = 5;  // payload: the session byte; no reply
inline constexpr int KasujMapeBenzyny = 6;
inline constexpr int KasujMapeGazu = 7;
inline constexpr int KasujBledy = 9;
inline constexpr int Rozkaz11 = 11;  // payload: the value byte of the engine's command Rozkaz8_11
inline constexpr int WyjscieZBootloadera = 12;  // payload: the session byte; no reply
inline constexpr int PlaskiMnoznik = 13;  // payload: the value
inline constexpr int ZmianaAlgorytmu = 14;  // payload: the algorithm
inline constexpr int KasujMnoznik2D = 15;  // payload: the value every cell takes
inline constexpr int KasujKorekcjeObrotow = 16;  // payload: the value every cell takes
inline constexpr int TestBrzeczyka = 17;
inline constexpr int KasujHistorie = 18;  // payload: the session byte
inline constexpr int TestSzczelnosci = 20;
inline constexpr int UstawieniaKalibracji = 21;  // payload: the value
}  // namespace Komendy

/// The live-data request's subtype: the map mode in the low four bits, and what else the
/// controller is to put into the frame.
namespace PodtypBiezacych {
inline constexpr int MaskaTrybuMapy = 0x0F;
inline constexpr int TrybMapyAuto = 0x0A;  // set after the first live-data frame
inline constexpr int NapieciaPrzetwornikow = 0x10;
inline constexpr int DaneKalibracji = 0x20;
inline constexpr int DanePoziomuGazu = 0x40;
}  // namespace PodtypBiezacych

/// Identification reply: frame byte numbers of the values the link keeps.
namespace Ident {
inline constexpr std::size_t Bootloader = 6;  // payload byte 0: not 0 from the boot loader
inline constexpr std::size_t Seria = 11;  // the reply counts only when this is 1
inline constexpr std::size_t Generacja = 53;
inline constexpr std::size_t LiczbaBlokow = 78;
inline constexpr std::size_t DlugoscMnoznikaNiski = 79;
inline constexpr std::size_t DlugoscMnoznikaWysoki = 80;
inline constexpr std::size_t Kolumny = 83;
inline constexpr std::size_t Wiersze = 84;
}  // namespace Ident

inline constexpr int GeneracjaSzyfrowania = 7;  // scrambling is in force from this generation

}  // namespace Ramka
