#include "WartoscPokazywana.h"

namespace WartoscPokazywana {

namespace {

// A result made only of zeros ("-0", "-0.000") is shown without its sign.
QString BezUjemnegoZera(QString tekst)
{
    if (tekst.startsWith(u'-')) {
        bool zeraTylko = true;
        for (qsizetype i = 1; i < tekst.size(); ++i) {
            const QChar c = tekst.at(i);
            if (c != u'0' && c != u'.') {
                zeraTylko = false;
                break;
            }
        }
        if (zeraTylko)
            tekst.remove(0, 1);
    }
    return tekst;
}

}  // namespace

QString FormatujLiczbe(const QString& wzor, double x, QChar separator)
{
    QString tekst;
    if (wzor.isEmpty()) {
        tekst = QString::number(x, 'g', 15);
    } else {
        const qsizetype kropka = wzor.indexOf(u'.');
        int stale = 0;      // '0' after the point: always shown
        int opcjonalne = 0; // '#' after the point: shown when not a trailing zero
        if (kropka >= 0) {
            for (qsizetype i = kropka + 1; i < wzor.size(); ++i) {
                if (wzor.at(i) == u'0')
                    ++stale;
                else if (wzor.at(i) == u'#')
                    ++opcjonalne;
            }
        }
        tekst = QString::number(x, 'f', stale + opcjonalne);
        if (opcjonalne > 0) {
            qsizetype koniec = tekst.size();
            int zdjete = 0;
            while (zdjete < opcjonalne && tekst.at(koniec - 1) == u'0') {
                --koniec;
                ++zdjete;
            }
            if (tekst.at(koniec - 1) == u'.')
                --koniec;
            tekst.truncate(koniec);
        }
    }
    tekst = BezUjemnegoZera(tekst);
    if (separator != u'.')
        tekst.replace(u'.', separator);
    return tekst;
}

double Liczba(const TNastawa& nastawa)
{
    return (static_cast<double>(nastawa.Value) + nastawa.Offset) * nastawa.Scale;
}

QString Tekst(const TNastawa& nastawa, QChar separator)
{
    const QString wzor = nastawa.UseFormat ? nastawa.Format : QString();
    return FormatujLiczbe(wzor, Liczba(nastawa), separator) + u' ' + nastawa.Unit.Text;
}

QString Tekst(const TParametrBiezacy& parametr, QChar separator)
{
    return FormatujLiczbe(parametr.Format, parametr.Value, separator) + u' ' + parametr.Unit.Text;
}

}  // namespace WartoscPokazywana
