#pragma once

#include "ObdPid.h"
#include "TJednostka.h"

#include <QString>
#include <array>
#include <cstdint>

/// State that a live-parameter display keeps inside its own copy of the parameter;
/// the tables leave it zero. The first number is the display's marker colour.
struct TStanWyswietlania
{
    std::array<std::int32_t, 5> Liczby{};
    std::uint8_t Bajt = 0;

    bool operator==(const TStanWyswietlania&) const = default;
};

/// Where a live parameter's value comes from.
enum class ZrodloParametru : std::int32_t {
    RamkaPokazany = 0,  // live-data frame, shown from the start
    RamkaUkryty = 1,  // live-data frame, hidden at first
    Obd = 2,  // OBD-II value described by Pid
};

/// One live parameter: a value the controller (or the OBD adapter) reports while the engine runs.
struct TParametrBiezacy
{
    std::int32_t Source = 0;  // see ZrodloParametru
    std::int32_t Id = 0;  // parameter number, equal to the table key
    QString Format;  // number pattern for the shown value
    std::int32_t Spare1 = 0;  // carried along unchanged
    std::int32_t Spare2 = 0;
    TJednostka Unit;
    std::int32_t Spare3 = 0;
    double Value = 0.0;  // current value in shown units (raw * Scale)
    bool Shown = false;
    TStanWyswietlania DisplayState;
    ObdPid Pid;  // meaningful only for Source 2
    double Scale = 0.0;  // raw frame value to Value

    bool operator==(const TParametrBiezacy&) const = default;
};
