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

/// Subtypes with a meaning of their own in the codec.
namespace Podtypy {
inline constexpr int Identyfikacja = 0x00;
inline constexpr int Bledy = 0x02;
inline constexpr int InformacjeAuta = 0x70;
inline constexpr int RekordHistorii = 0x5F;
inline constexpr int StronaSurowa = 0xFF;  // boot-loader page write, never scrambled
inline constexpr int Mnoznik2D = 0xB0;
inline constexpr int MapaBenzyny = 0xC0;
inline constexpr int MapaGazu = 0xD0;
inline constexpr int Nastawy = 0x8F;
inline constexpr int KorekcjaObrotow = 0xAF;
inline constexpr int KorektyOd = 0x90;
inline constexpr int KorektyDo = 0x9F;
inline constexpr int Wzor = 0xE0;
inline constexpr int Bootloader = 0xFF;  // live-data frame from the boot loader
}  // namespace Podtypy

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
