#pragma once

#include <QString>

/// Number texts as the program shows them: picture patterns such as "0.0" and the shortest
/// general form, both with the system's decimal separator.
namespace NumberText {

/// Pattern of '0' (digit always shown) and '#' (digit shown when not a trailing zero), with at
/// most one '.'; rounding is half away from zero.
QString FormatFloat(const QString& pattern, double value);
/// Up to 15 significant digits, no trailing zeros.
QString FloatToStr(double value);

}  // namespace NumberText
