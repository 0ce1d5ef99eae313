#pragma once

#include "TNastawa.h"
#include "TParametrBiezacy.h"

#include <QChar>
#include <QString>

/// How settings and live parameters turn raw numbers into the texts the user sees.
namespace WartoscPokazywana {

/// The program's one number formatter: a number written by a pattern such as "0", "00" or
/// "0.000" (the zeros before the point are the fewest whole digits, with none a lone 0 is left
/// out; the zeros after the point fix the digits shown, a '#' there is a digit shown only when
/// not a trailing zero); an empty pattern gives the plain shortest decimal text (up to 15
/// significant digits, no trailing zeros). Halves round away from zero.
QString FormatujLiczbe(const QString& wzor, double x, QChar separator = u'.');

/// (Value + Offset) * Scale.
double Liczba(const TNastawa& nastawa);
/// The shown number formatted as UseFormat says, a blank, then the unit text.
QString Tekst(const TNastawa& nastawa, QChar separator = u'.');

/// A live parameter's current value formatted with its pattern, a blank, then the unit text.
QString Tekst(const TParametrBiezacy& parametr, QChar separator = u'.');

/// Flags 0 means the connected controller has no such setting, so its editor stays hidden.
inline bool CzyWidoczna(const TNastawa& nastawa)
{
    return nastawa.Flags != 0;
}

}  // namespace WartoscPokazywana
