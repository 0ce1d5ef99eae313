#pragma once

#include <QString>
#include <span>

/// How a program setting value is stored and what its default is.
enum class SettingKind {
    Integer,
    Boolean,  ///< stored as the integer 1 or 0; any number but 0 reads as true
    Text,
    DataFolder,  ///< text whose default is the program's data folder
};

/// When a value is written without the user choosing it.
enum class SettingCreation {
    FirstStart,  ///< written with the defaults when the key is created, and whenever it is missing
    WhenMissing,  ///< not part of the first start, written with its default when missing at a start
    LanguageModule,  ///< the language module writes it; a start only repairs a value of the wrong kind
};

/// One of the numbered values "0" to "23" under the program's key.
struct ProgramSettingValue
{
    const char* name;
    SettingKind kind;
    int defaultNumber;  ///< integer and boolean values
    const char* defaultText;  ///< text values
    SettingCreation creation;
    const char* meaning;
};

/// The numbered values; entry i is value "i".
std::span<const ProgramSettingValue> programSettingValues();
/// The order in which a first start writes its values.
std::span<const char* const> firstStartOrder();

/// Named values of the program's windows, each followed by a decimal number.
namespace settingnames {
/// An oscilloscope channel's property k (1 visible, 2 position, 3 colour, 4 gain) of live parameter n.
QString channel(int parameter, int property);
/// A big-gauge window's geometry and value colour for live parameter n.
QString gaugeWidth(int parameter);
QString gaugeHeight(int parameter);
QString gaugeTop(int parameter);
QString gaugeLeft(int parameter);
QString gaugeColour(int parameter);
}  // namespace settingnames
