#pragma once

/// The numbered program settings, each named once: the name of value "n" in the settings store.
/// The numbers are the stored names and never change; ProgramSettingValues describes each.
namespace KluczUstawien {
inline constexpr char Jezyk[] = "0";
inline constexpr char Zarezerwowany1[] = "1";
inline constexpr char PodpisPortu[] = "2";
inline constexpr char NumerPortu[] = "3";
inline constexpr char AutoWyszukiwanie[] = "4";
inline constexpr char PamietajPozycje[] = "5";
inline constexpr char PamietajRozmiar[] = "6";
inline constexpr char Lewo[] = "7";
inline constexpr char Gora[] = "8";
inline constexpr char Szerokosc[] = "9";
inline constexpr char Wysokosc[] = "10";
inline constexpr char DzwiekBledow[] = "11";
inline constexpr char NumerSeryjnyFtdi[] = "12";
inline constexpr char Zarezerwowany13[] = "13";
inline constexpr char KolorBenzyny[] = "14";
inline constexpr char KolorGazu[] = "15";
inline constexpr char KolorRoznicy[] = "16";
inline constexpr char UkladOscyloskopu[] = "17";
inline constexpr char OsZerowa[] = "18";
inline constexpr char FolderUstawien[] = "19";
inline constexpr char FolderNagran[] = "20";
inline constexpr char FolderObrazow[] = "21";
inline constexpr char SprawdzanieAktualizacji[] = "22";
inline constexpr char KomunikatOFirmware[] = "23";
}  // namespace KluczUstawien
