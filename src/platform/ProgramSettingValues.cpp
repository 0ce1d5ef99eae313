#include "ProgramSettingValues.h"

#include <array>

namespace {

using K = SettingKind;
using C = SettingCreation;

constexpr std::array<ProgramSettingValue, 24> Values{{
    {"0", K::Integer, 1, "", C::LanguageModule, "chosen language Id"},
    {"1", K::Text, 0, "", C::FirstStart, "reserved; read at start and not used"},
    {"2", K::Text, 0, "", C::FirstStart, "caption of the chosen port's menu item without its ampersand"},
    {"3", K::Integer, 0, "", C::FirstStart, "chosen port: n for COM port n, 1024 + i for the FTDI adapter at list index i"},
    {"4", K::Boolean, 1, "", C::WhenMissing, "automatic port search"},
    {"5", K::Integer, 0, "", C::FirstStart, "1 = remember the window position"},
    {"6", K::Integer, 0, "", C::FirstStart, "1 = remember the window size"},
    {"7", K::Integer, 0, "", C::FirstStart, "window left edge"},
    {"8", K::Integer, 0, "", C::FirstStart, "window top edge"},
    {"9", K::Integer, 0, "", C::FirstStart, "window width (screen width when maximised)"},
    {"10", K::Integer, 0, "", C::FirstStart, "window height (screen height when maximised)"},
    {"11", K::Boolean, 0, "", C::FirstStart, "beep while the live error flag is set"},
    {"12", K::Text, 0, "0", C::FirstStart, "serial number of the chosen FTDI adapter"},
    {"13", K::Text, 0, "", C::FirstStart, "reserved; never read"},
    {"14", K::Integer, 255, "", C::FirstStart, "colour of the petrol map (0x00BBGGRR)"},
    {"15", K::Integer, 0xFF0000, "", C::FirstStart, "colour of the gas map"},
    {"16", K::Integer, 0xA600, "", C::FirstStart, "colour of the petrol-gas difference"},
    {"17", K::Integer, 1, "", C::FirstStart, "oscilloscope arrangement: 0 manual, 1 automatic, 2 all on one line"},
    {"18", K::Integer, 1, "", C::FirstStart, "show the oscilloscope's zero axis"},
    {"19", K::DataFolder, 0, "", C::FirstStart, "last folder of settings files"},
    {"20", K::DataFolder, 0, "", C::FirstStart, "last folder of scope recordings and CSV exports"},
    {"21", K::DataFolder, 0, "", C::FirstStart, "last folder of oscilloscope pictures"},
    {"22", K::Integer, 0, "", C::FirstStart, "check for a new release after start-up"},
    {"23", K::Integer, 1, "", C::FirstStart, "show the message about newer firmware when a connection completes"},
}};

constexpr std::array<const char*, 22> FirstStart{"1",  "3",  "2",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12",
                                                 "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23"};

QString numbered(const char* prefix, int parameter)
{
    return QString::fromLatin1(prefix) + QString::number(parameter);
}

}  // namespace

std::span<const ProgramSettingValue> programSettingValues()
{
    return Values;
}

std::span<const char* const> firstStartOrder()
{
    return FirstStart;
}

namespace settingnames {

QString channel(int parameter, int property)
{
    return QString::asprintf("W%03d%02d", parameter, property);
}

QString gaugeWidth(int parameter)
{
    return numbered("WPBW", parameter);
}

QString gaugeHeight(int parameter)
{
    return numbered("WPBH", parameter);
}

QString gaugeTop(int parameter)
{
    return numbered("WPBT", parameter);
}

QString gaugeLeft(int parameter)
{
    return numbered("WPBL", parameter);
}

QString gaugeColour(int parameter)
{
    return numbered("DPB", parameter);
}

}  // namespace settingnames
