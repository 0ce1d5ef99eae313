#pragma once

#include <cstdint>

/// One OBD-II service-01 PID as the OBD adapter driver describes it; OBD live parameters carry a copy.
struct ObdPid
{
    std::int32_t Reserved = 0;
    std::int32_t Service = 0;   // 1: OBD-II service 01
    std::int32_t Pid = 0;       // PID number, also the driver's table key
    std::int32_t Bytes = 0;     // data bytes of the adapter's reply
    double Minimum = 0.0;
    double Maximum = 0.0;
    std::int32_t Formula = 0;   // conversion kind 0..4
    double Value = 0.0;         // last converted value
    bool Supported = false;     // the car reports the PID as supported
    bool Selected = false;      // the PID is polled

    bool operator==(const ObdPid&) const = default;
};
