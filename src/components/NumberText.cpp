#include "NumberText.h"

#include "WartoscPokazywana.h"

#include <QLocale>
#include <optional>

namespace NumberText {

QChar Separator()
{
    // Asking a locale for its decimal point builds a text each time (for the system locale through
    // the platform); every value of every live frame needs it, yet it changes only with the locale.
    thread_local std::optional<QLocale> znany;
    thread_local QChar separator;
    const QLocale biezacy;
    if (!znany || *znany != biezacy) {
        const QString punkt = biezacy.decimalPoint();
        separator = punkt.isEmpty() ? QChar(u'.') : punkt.front();
        znany = biezacy;
    }
    return separator;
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
