#pragma once

#include <QString>
#include <cstdint>

/// One unit of measure of the engine's unit table; settings and live parameters carry copies.
struct TJednostka
{
    std::int32_t Id = 0;  // unit number, equal to the table key (0 to 12)
    double Factor = 0.0;  // 0.0 in every entry; only carried along
    QString Text;  // shown text with its brackets ("[rpm]"); empty until a language is loaded

    bool operator==(const TJednostka&) const = default;
};

/// Unit 5 stands for "no unit": its text stays empty in every language.
inline constexpr std::int32_t JednostkaBezJednostki = 5;
