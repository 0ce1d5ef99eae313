#pragma once

#include <QString>

/// One oscilloscope channel: which frame byte it shows, how that byte decodes and how the trace
/// looks. A channel is identified by its key.
struct wykres
{
    int key = 0;  // live-parameter number; -1 fuel-state bar, -2 error bar
    QString name;  // short live-parameter name; empty for the bars
    QString unit;  // appended to shown values; empty for the bars
    int offset = 0;  // byte offset of the value in a frame
    int kind = 0;  // decoding kind, see ScopeModel::DecodeValue
    int colour = 0;  // Windows colour value 0x00BBGGRR
    double factor = 0.0;  // physical value = (raw + addend) x factor
    double gain = 0.0;  // vertical display gain of the trace
    bool visible = false;
    QString format;  // number pattern of shown values, e.g. "0.0"
    int addend = 0;  // -128 for temperatures
    int position = 0;  // baseline in percent of the plot height (manual arrangement)
    int labelX = 0;  // where the last redraw placed the value label
    int labelY = 0;
};
