#pragma once

/// Priority levels of the controller requests. A request flag lives in TSterownik::Zadania at
/// its level; levels 41 and 46 keep their bytes in arrays of their own, 40 is the update mode,
/// 49 the oscilloscope mode and 50 (live data) is always due.
namespace Poziom {

inline constexpr int ZapisAuta = 1;
inline constexpr int ZapisNastaw = 2;
inline constexpr int ZapisBenzyny = 3;
inline constexpr int ZapisGazu = 4;
inline constexpr int ZapisMnoznika2D = 5;
inline constexpr int ZapisKorektyObrotow = 6;
inline constexpr int ZapisWzoru = 7;
inline constexpr int TrybPracy = 8;
inline constexpr int AktywneWtryskiwacze = 9;
inline constexpr int NastawyDomyslne = 10;
inline constexpr int Identyfikacja = 11;
inline constexpr int Deskryptory1 = 12;
inline constexpr int Deskryptory2 = 13;
inline constexpr int Deskryptory3 = 14;
inline constexpr int Deskryptory4 = 15;
inline constexpr int OdczytNastaw = 16;
inline constexpr int ZmianaNastawy = 17;
inline constexpr int PidyObd = 18;
inline constexpr int OdczytBledow = 19;
inline constexpr int KasowanieBledow = 20;
inline constexpr int OdczytAuta = 21;
inline constexpr int OdczytHistorii = 22;
inline constexpr int WejscieBootloadera = 23;
inline constexpr int WyjscieBootloadera = 24;
inline constexpr int StronaSurowa = 25;
inline constexpr int KasowanieBenzyny = 26;
inline constexpr int KasowanieGazu = 27;
inline constexpr int KasowanieMnoznika2D = 28;
inline constexpr int KasowanieKorektyObrotow = 29;
inline constexpr int OdczytBenzyny = 30;
inline constexpr int OdczytGazu = 31;
inline constexpr int OdczytMnoznika2D = 32;
inline constexpr int OdczytKorektyObrotow = 33;
inline constexpr int ZmianaAlgorytmu = 34;
inline constexpr int Rozkaz8_4 = 35;
inline constexpr int Rozkaz8_11 = 36;
inline constexpr int PlaskiMnoznik = 37;
inline constexpr int StartKalibracji = 38;
inline constexpr int UstawieniaKalibracji = 39;
inline constexpr int Aktualizacja = 40;
inline constexpr int NastawySpecjalne = 41;
inline constexpr int TestBrzeczyka = 42;
inline constexpr int TestSzczelnosci = 43;
inline constexpr int ZapisHistorii = 44;
inline constexpr int KasowanieHistorii = 45;
inline constexpr int RamkiZamrozone = 46;
inline constexpr int ZapisKorekt = 47;
inline constexpr int OdczytKorekt = 48;
inline constexpr int Oscyloskop = 49;
inline constexpr int RamkaBiezaca = 50;

inline constexpr int Liczba = 51;  // index 0 unused

/// Word flags: bit 0 requested, bit 1 sent; a completing reply keeps only bit 0.
/// Every other level is a one-shot byte flag (or, for 40, 49 and 50, no flag at all).
constexpr bool CzySlowo(int level)
{
    return (level >= 1 && level <= 22) || level == 26 || level == 27 || (level >= 30 && level <= 34) || level == 38
        || level == 39 || level == 44 || level == 47 || level == 48;
}

}  // namespace Poziom
