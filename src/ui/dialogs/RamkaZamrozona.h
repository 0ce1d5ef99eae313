#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

/// One decoded freeze-frame record: the engine's state when an error occurred.
struct TRamkaZamrozona
{
    int KodBledu = 0;
    int Bajt1 = 0;
    int Godziny = 0;
    int Minuty = 0;
    int Sekundy = 0;
    int Obroty = 0;
    double Map = 0.0;
    double CisnienieGazu = 0.0;
    double Lambda1 = 0.0;
    double Lambda2 = 0.0;
    int TemperaturaReduktora = 0;
    int TemperaturaGazu = 0;
    int Obciazenie = 0;
    std::array<int, 3> Bajty15_17{};
    std::array<double, 16> Wtryski{};  ///< for each of 8 cylinders the first and the second time

    /// Decodes one 64-byte record: the times of every cylinder the controller has (the first
    /// four always, an odd count included); those above it stay 0.0.
    static TRamkaZamrozona Dekoduj(std::span<const std::uint8_t> rekord, int cylindrow);

    /// Every non-empty record of the area (error code neither 0 nor 255), in area order.
    static std::vector<TRamkaZamrozona> DekodujObszar(std::span<const std::uint8_t> obszar, int rozmiarRekordu,
                                                      int cylindrow);
};
