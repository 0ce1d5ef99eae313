#pragma once

#include <vector>

/// One row of the oscilloscope's channel list for the known parameter list.
struct ScopeChannelRow
{
    int key;  // live-parameter number, -1 / -2 for the two state bars
    int kind;  // decoding kind
    int offset;  // fixed frame offset
    int addend;
};

/// What decides which rows a controller gets.
struct ScopeControllerTraits
{
    int family = 0;  // controller family (8 or 12 carry injector pairs)
    int cylinders = 0;  // used by family 12
    bool group1 = false;  // LPG controller temperature present
    bool group2 = false;  // second lambda probe present
    bool group3 = false;  // rail pressure present
};

/// The channel list of parameter-list type 0, in drawing order. Names, units, formats and
/// factors come from the live-parameter table of the caller.
struct ScopeChannelTable
{
    static std::vector<ScopeChannelRow> Rows(const ScopeControllerTraits& traits);
};
