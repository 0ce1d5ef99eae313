#include "NumberText.h"

#include "WartoscPokazywana.h"

#include <QLocale>

namespace NumberText {

QChar Separator()
{
    const QString punkt = QLocale().decimalPoint();
    return punkt.isEmpty() ? QChar(u'.') : punkt.front();
}

QString FormatFloat(const QString& pattern, double value)
{
    return WartoscPokazywana::FormatujLiczbe(pattern, value, Separator());
}

QString FloatToStr(double value)
{
    return WartoscPokazywana::FormatujLiczbe(QString(), value, Separator());
}

}  // namespace NumberText
