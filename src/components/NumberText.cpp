#include "NumberText.h"

#include <QLocale>
#include <cmath>

namespace NumberText {

namespace {

QString decimalSeparator()
{
    return QLocale::system().decimalPoint();
}

}  // namespace

QString FormatFloat(const QString& pattern, double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const qsizetype point = pattern.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? pattern : pattern.left(point);
    const QString fraction = point < 0 ? QString() : pattern.mid(point + 1);
    const int minWhole = static_cast<int>(whole.count(QLatin1Char('0')));
    const int required = static_cast<int>(fraction.count(QLatin1Char('0')));
    const int decimals = required + static_cast<int>(fraction.count(QLatin1Char('#')));

    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(std::fabs(value) * scale) / scale;  // std::round: half away from zero
    const bool negative = value < 0 && rounded != 0.0;

    QString text = QString::number(rounded, 'f', decimals);
    QString intPart = text;
    QString fracPart;
    if (decimals > 0) {
        const qsizetype dot = text.indexOf(QLatin1Char('.'));
        intPart = text.left(dot);
        fracPart = text.mid(dot + 1);
        while (fracPart.size() > required && fracPart.endsWith(QLatin1Char('0')))
            fracPart.chop(1);
    }
    if (intPart == QLatin1String("0") && minWhole == 0)
        intPart.clear();
    while (intPart.size() < minWhole)
        intPart.prepend(QLatin1Char('0'));

    QString result = negative ? QStringLiteral("-") : QString();
    result += intPart;
    if (!fracPart.isEmpty())
        result += decimalSeparator() + fracPart;
    if (result.isEmpty() || result == QLatin1String("-"))
        result = QStringLiteral("0");
    return result;
}

QString FloatToStr(double value)
{
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), decimalSeparator());
    return text;
}

}  // namespace NumberText
