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
        const QStringView calosc = kropka < 0 ? QStringView(wzor) : QStringView(wzor).left(kropka);
        const QStringView ulamek = kropka < 0 ? QStringView() : QStringView(wzor).mid(kropka + 1);
        const int cyfryCalosci = static_cast<int>(calosc.count(u'0'));  // '0' before the point: at least so many digits
        const int stale = static_cast<int>(ulamek.count(u'0'));  // '0' after the point: always shown
        const int opcjonalne =
            static_cast<int>(ulamek.count(u'#'));  // '#' after the point: shown when not a trailing zero
        // The exact decimal value of the double is rounded, halves away from zero, so a value
        // stored just below a half (3 x 0.005) rounds down wherever it is shown.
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
        const qsizetype poczatek = tekst.startsWith(u'-') ? 1 : 0;
        const qsizetype punkt = tekst.indexOf(u'.');
        const qsizetype cyfry = (punkt < 0 ? tekst.size() : punkt) - poczatek;
        if (cyfry < cyfryCalosci)
            tekst.insert(poczatek, QString(cyfryCalosci - cyfry, u'0'));
        else if (cyfryCalosci == 0 && cyfry == 1 && tekst.at(poczatek) == u'0')
            tekst.remove(poczatek, 1);
        if (tekst.isEmpty() || tekst == QLatin1String("-"))
            tekst = QStringLiteral("0");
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
