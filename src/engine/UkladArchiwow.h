#pragma once

#include <cstddef>

/// Layout of the settings file (".orvoSet") and of the scope recording (".orvoScope"):
/// entry names, the offsets inside the entry "set" and the size limits the readers enforce.
namespace UkladArchiwow {

inline constexpr const char* RozszerzenieUstawien = ".orvoSet";
inline constexpr const char* RozszerzenieOscyloskopu = ".orvoScope";

inline constexpr const char* WpisUstawien = "set";
inline constexpr const char* WpisRamek = "trs.trs";
inline constexpr const char* WpisRejestru = "rsp.rsp";

// Entry "set".
inline constexpr std::size_t Identyfikacja = 0;  // copy of the last identification payload
inline constexpr std::size_t Nastawy = 512;  // setting value by address
inline constexpr std::size_t InformacjeAuta = 768;  // car-information block
inline constexpr std::size_t MapaBenzyny = 1024;
inline constexpr std::size_t MapaGazu = 2048;
inline constexpr std::size_t KorekcjaObrotow = 3072;
inline constexpr std::size_t Mnoznik2D = 4096;
inline constexpr std::size_t Notatka = 4608;
inline constexpr std::size_t Bledy = 4863;  // scope recordings only: the errors reply

inline constexpr std::size_t RozmiarIdentyfikacji = 512;
inline constexpr std::size_t RozmiarNastaw = 256;
inline constexpr std::size_t RozmiarInformacjiAuta = 256;
inline constexpr std::size_t RozmiarMapy = 1024;
inline constexpr std::size_t RozmiarKorekcjiObrotow = 1024;
inline constexpr std::size_t RozmiarMnoznika2D = 512;
inline constexpr std::size_t RozmiarNotatki = 255;
inline constexpr std::size_t RozmiarBledow = 512;

inline constexpr std::size_t RozmiarUstawien = 4863;  // "set" of a settings file
inline constexpr std::size_t RozmiarOscyloskopu = 5375;  // "set" of a scope recording

// Entries are read with these hard limits whatever size the archive claims.
inline constexpr std::size_t LimitRamek = 10 * 1024 * 1024;  // the oscilloscope's whole buffer
inline constexpr std::size_t LimitRejestru = 1024 * 1024;
// A longer "set" than the program writes is read all the same; only its first bytes are used.
inline constexpr std::size_t LimitUstawien = 1024 * 1024;

// Bytes of the identification copy (copy byte k is byte k + 6 of the identification frame).
namespace Id {
inline constexpr std::size_t IndeksModelu = 1;
inline constexpr std::size_t WersjaCzwarta = 2;
inline constexpr std::size_t WersjaPierwsza = 3;
inline constexpr std::size_t LiczbaCylindrow = 4;
inline constexpr std::size_t SeriaModelu = 5;
inline constexpr std::size_t NazwaSterownika = 9;
inline constexpr std::size_t DlugoscNazwy = 32;
inline constexpr std::size_t GeneracjaProtokolu = 47;
inline constexpr std::size_t CzasPracyBenzyny = 58;  // hours (high byte first), minutes, seconds
inline constexpr std::size_t CzasPracyGazu = 62;
inline constexpr std::size_t TypListyParametrow = 68;
inline constexpr std::size_t RodzinaSterownika = 69;
inline constexpr std::size_t DlugoscRamki = 200;
inline constexpr std::size_t OkresRamki = 201;
}  // namespace Id

}  // namespace UkladArchiwow
