#pragma once

#include <QString>
#include <array>
#include <cstdint>

/// Work time as the controller counts it.
struct CzasPracy
{
    std::int32_t Godziny = 0;  // 16-bit in the frame, high byte first
    std::int32_t Minuty = 0;
    std::int32_t Sekundy = 0;

    bool operator==(const CzasPracy&) const = default;
};

/// What the connected controller said about itself in its identification reply.
struct SterownikInformacje
{
    std::int32_t Bajt47 = 0;
    std::int32_t IndeksModelu = 0;
    std::int32_t WersjaCzwarta = 0;  // shown only when not 0
    std::int32_t WersjaPierwsza = 0;
    std::int32_t LiczbaCylindrow = 8;  // second version number, also the cylinder count
    std::int32_t SeriaModelu = 0;
    QString DataProdukcji;
    std::int32_t BajtBootloadera = 0;  // set only by a boot loader's reply
    QString NazwaSterownika;
    std::array<std::int32_t, 5> Bajty48_52{};
    /// Identification byte 51: the upper limit of settings 1 and 2 (the cylinder counts).
    std::int32_t GranicaCylindrow() const { return Bajty48_52[51 - 48]; }
    std::int32_t GeneracjaProtokolu = 0;  // third version number; scrambling from 7
    QString DataOprogramowania;
    QString CzasOprogramowania;
    std::array<std::int32_t, 4> WymaganaWersjaProgramu{};
    CzasPracy CzasPracyBenzyna;
    CzasPracy CzasPracyGaz;
    std::int32_t MaskaWtryskiwaczy = 0;
    std::int32_t RodzinaSterownika = 0;
    std::int32_t Bajt77 = 0;
    std::int32_t LiczbaBlokowNastaw = 0;
    std::int32_t DlugoscMnoznika2D = 0;
    std::int32_t Bajty81_82 = 0;
    std::int32_t LiczbaKolumnMapy = 0;
    std::int32_t LiczbaWierszyMapy = 0;
    std::array<std::int32_t, 5> Bajty85_89{};
    std::int32_t TypListyParametrow = 0;  // 0: the parameter list this program knows
    std::int32_t Bajt76 = 0;
    std::int32_t DlugoscRamkiBiezacej = 0;
    std::int32_t OkresRamkiBiezacej = 0;  // milliseconds

    bool operator==(const SterownikInformacje&) const = default;
};
