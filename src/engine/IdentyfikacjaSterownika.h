#pragma once

#include "SterownikInformacje.h"

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

/// Byte numbers of the identification reply, counted from the frame's start byte
/// (payload byte k is frame byte k + 6).
namespace RamkaIdentyfikacji {

inline constexpr std::size_t Dane = 6;  // first payload byte; not 0 when the boot loader answers
inline constexpr std::size_t IndeksModelu = 7;
inline constexpr std::size_t WersjaCzwarta = 8;
inline constexpr std::size_t WersjaPierwsza = 9;
inline constexpr std::size_t LiczbaCylindrow = 10;
inline constexpr std::size_t SeriaModelu = 11;
inline constexpr std::size_t DataProdukcji = 12;  // year - 2000, month, day
inline constexpr std::size_t NazwaSterownika = 15;
inline constexpr std::size_t DlugoscNazwy = 32;
inline constexpr std::size_t Bajt47 = 47;
inline constexpr std::size_t BajtBootloadera = 48;  // boot loader replies only
inline constexpr std::size_t Bajty48_52 = 48;  // application replies
inline constexpr std::size_t GeneracjaProtokolu = 53;
inline constexpr std::size_t DataOprogramowania = 54;  // year - 2000, month, day
inline constexpr std::size_t CzasOprogramowania = 57;  // hour, minute, second
inline constexpr std::size_t WymaganaWersjaProgramu = 60;
inline constexpr std::size_t CzasPracyBenzyna = 64;  // hours (high byte first), minutes, seconds
inline constexpr std::size_t CzasPracyGaz = 68;
inline constexpr std::size_t MaskaWtryskiwaczy = 72;
inline constexpr std::size_t TypListyParametrow = 74;
inline constexpr std::size_t RodzinaSterownika = 75;
inline constexpr std::size_t Bajt76 = 76;
inline constexpr std::size_t Bajt77 = 77;
inline constexpr std::size_t LiczbaBlokowNastaw = 78;
inline constexpr std::size_t DlugoscMnoznika2D = 79;  // low byte first
inline constexpr std::size_t Bajty81_82 = 81;  // low byte first
inline constexpr std::size_t LiczbaKolumnMapy = 83;
inline constexpr std::size_t LiczbaWierszyMapy = 84;
inline constexpr std::size_t Bajty85_89 = 85;

}  // namespace RamkaIdentyfikacji

/// The engine's copy of the identification payload, which settings files carry.
namespace KopiaIdentyfikacji {

inline constexpr std::size_t Rozmiar = 512;
inline constexpr std::size_t DlugoscRamkiBiezacej = 200;
inline constexpr std::size_t OkresRamkiBiezacej = 201;

}  // namespace KopiaIdentyfikacji

using TKopiaIdentyfikacji = std::array<std::uint8_t, KopiaIdentyfikacji::Rozmiar>;

/// Live-data frame length and period of the parameter list this program knows (type 0).
inline constexpr std::int32_t DlugoscRamkiBiezacejTypu0 = 128;
inline constexpr std::int32_t OkresRamkiBiezacejTypu0 = 100;

/// Decoding of the controller's identification reply and the texts built from it.
namespace IdentyfikacjaSterownika {

/// Decodes a whole identification frame (start byte first, ramka.size() = frame length) into
/// info and the copy. Bytes past the frame's end read as 0. A boot loader's reply leaves every
/// field after the controller name as it was. Returns true when the boot loader answered.
bool Dekoduj(std::span<const std::uint8_t> ramka, SterownikInformacje& info, TKopiaIdentyfikacji& kopia);

/// "yyyy-MM-dd" of year 2000 + bajtRoku; an impossible date gives the midnight time "00:00:00".
QString TekstDaty(int bajtRoku, int miesiac, int dzien);
/// "hh:mm:ss"; an impossible time gives "00:00:00".
QString TekstCzasu(int godzina, int minuta, int sekunda);
/// An 8-bit (Windows-1250) text, trimmed of blanks and control characters at both ends when asked.
QString TekstOsmiobitowy(std::span<const std::uint8_t> bajty, bool przytnij);

/// "ORVO " followed by the model number configured for (series, index); "ORVO " alone
/// for a pair without a number.
QString BudujNazweModelu(int seria, int indeks);
/// The same text; the third argument has no effect.
QString NazwaModelu(int seria, int indeks, int nieuzywany = 0);
/// "a.b.d", or "a.b.d.c" when c is not 0.
QString TekstWersji(int a, int b, int c, int d);

/// The site configuration key of the model number of (series, index), e.g. "Models/Series1Index4";
/// empty for a pair that has no model number.
QString KluczNumeruModelu(int seria, int indeks);

}  // namespace IdentyfikacjaSterownika
