#pragma once

/// One OBD-II service-01 PID of the OBD adapter driver's table.
struct ObdPid
{
    int Reserved = 0;
    int Service = 0;
    int Pid = 0;
    int Bytes = 0;  ///< data bytes of the reply
    double Minimum = 0;
    double Maximum = 0;
    int Formula = 0;  ///< conversion kind 0..4, see TObd::DekodujPid
    double Value = 0;  ///< last converted value
    bool Supported = false;  ///< the car reports the PID as supported
    bool Selected = false;  ///< the PID is to be polled

    bool operator==(const ObdPid&) const = default;
};
