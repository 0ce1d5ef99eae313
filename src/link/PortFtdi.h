#pragma once

#include "TNazwaPortu.h"

#include <QString>
#include <vector>

/// Port numbers from 1024 up name FTDI adapters: 1024 + the device's index in the list.
/// Below that a number is a COM port.
namespace portftdi {

constexpr int PierwszyPort = 1024;

constexpr bool JestFtdi(int port)
{
    return port >= PierwszyPort;
}
constexpr int NumerPortu(int indeks)
{
    return PierwszyPort + indeks;
}
constexpr int Indeks(int port)
{
    return port - PierwszyPort;
}

/// The device index to open for any FTDI port number: the first device whose serial number
/// equals the stored one exactly, else 0 (the first device), since a port number alone goes
/// stale as adapters are plugged and unplugged.
int WybierzUrzadzenie(const std::vector<TNazwaPortu>& urzadzenia, const QString& zapisanyNumerSeryjny);

}  // namespace portftdi
