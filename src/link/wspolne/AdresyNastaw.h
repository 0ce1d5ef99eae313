#pragma once

/// The controller's setting addresses the program refers to by name: the index of a setting's
/// byte in the settings block and the key of its table entry. Each name says what the controller
/// does with the setting; settings that only the table describes are not named here.
namespace AdresNastawy {

inline constexpr int TypSilnika = 0;  // 1: turbocharged
inline constexpr int LiczbaCylindrow = 1;
inline constexpr int CylindryNaCewke = 2;
inline constexpr int SygnalObrotow = 3;
inline constexpr int TypWtryskuBenzyny = 4;
inline constexpr int CisnienieDoladowania = 7;  // only a turbocharged engine has it
inline constexpr int RodzajPaliwa = 8;
inline constexpr int TypWtryskiwaczy = 9;
inline constexpr int SrednicaDyszy = 11;  // edited on the car-parameters page, beside the car information
inline constexpr int CzujnikTemperaturyReduktora = 12;
inline constexpr int CzujnikTemperaturyGazu = 13;
inline constexpr int CzujnikPoziomuGazu = 15;
// The gas-level sensor's thresholds, lamp 4 down to lamp 1.
inline constexpr int PoziomGazu4 = 16;
inline constexpr int PoziomGazu3 = 17;
inline constexpr int PoziomGazu2 = 18;
inline constexpr int PoziomGazu1 = 19;
inline constexpr int MnoznikPosredni = 24;
inline constexpr int OdniesienieMnoznika = 28;
inline constexpr int BlokadaDotryskow = 29;
inline constexpr int OpcjeMapy = 31;  // bit 0: wide time range; bit 1: load from the 16-bit live value
inline constexpr int CzasPrzelaczenia = 34;
inline constexpr int ObrotyPrzelaczenia = 36;  // kept above MinimalneObrotyGazu
inline constexpr int PrzelaczenieCylindrow = 38;
inline constexpr int DzwiekPrzelaczenia = 39;
inline constexpr int MinimalneObrotyGazu = 44;
inline constexpr int TemperaturaKalibracji = 48;
inline constexpr int CisnienieKalibracji = 49;
inline constexpr int ProporcjaMnoznika = 54;
inline constexpr int KorektaMieszanki = 55;
inline constexpr int PolaczenieObd = 56;
inline constexpr int OpcjePorad = 61;  // bit 2: no advice about the algorithm
inline constexpr int Algorytm = 63;  // 0 standard, 1 adaptive
// The multiplier curve's 16 points: point i at (PierwszyPunktMnoznika + 2i, + 2i + 1) = (time, multiplier).
inline constexpr int PierwszyPunktMnoznika = 64;
inline constexpr int MnoznikPunktu0 = 65;
inline constexpr int MnoznikPlaski = 95;  // the multiplier of point 15, which the flat multiplier sets
inline constexpr int KorektWtryskiwaczy = 8;  // the length of each of the two runs below
inline constexpr int PierwszaKorektaPrzeplywu = 96;  // per-injector corrections, raw 128 is none
inline constexpr int PierwszaKorektaCzasu = 104;  // per-injector time corrections
inline constexpr int PoziomSterownika = 117;  // a level number the maps test
inline constexpr int PrzelacznikiOkien = 118;  // bits 0x01 and 0x02: what the injector-corrections window offers
inline constexpr int MozliwosciSterownika = 119;  // bits 0-3 correction curves, 0x20 adaptation, 0x40 freeze frames
inline constexpr int OkresPrzegladu = 120;
inline constexpr int TerminPrzegladuNiski = 121;  // the service target, low byte
inline constexpr int TerminPrzegladuWysoki = 122;
inline constexpr int TrybPrzelaczaniaWtryskiwaczy = 125;  // 1: rows of one parity together, 2: all rows
inline constexpr int UruchomieniaAwaryjne = 126;
inline constexpr int Zubozanie = 176;  // shown only with the standard algorithm
inline constexpr int SzybkiStart = 177;
inline constexpr int TemperaturaSzybkiegoStartu = 178;
inline constexpr int WylaczoneWtryskiwacze = 179;  // mask of gas injectors switched off for good
inline constexpr int TypBrzeczyka = 180;
inline constexpr int FiltrObrotow = 181;
inline constexpr int Adaptacja = 184;  // shown only with the adaptive algorithm
// What the adaptation found, in percent from raw 128.
inline constexpr int AdaptacjaObrotowBiegu = 185;  // idle RPM correction
inline constexpr int AdaptacjaSkladuMieszanki = 186;  // mixture composition correction

}  // namespace AdresNastawy
