#pragma once

#include <QChar>
#include <QString>

/// Number texts as the program shows them, with the user's decimal separator: every shown
/// value goes through the one formatter of WartoscPokazywana.
namespace NumberText {

/// The decimal separator of the user's locale.
QChar Separator();
/// Pattern of '0' (digit always shown) and '#' (digit shown when not a trailing zero), with at
/// most one '.'; rounding is half away from zero.
QString FormatFloat(const QString& pattern, double value);
/// Up to 15 significant digits, no trailing zeros.
QString FloatToStr(double value);

}  // namespace NumberText
