/*
 * Turns a list of COM port names and a list of devices into the items of the connection menu, and
 * parses port names and chosen captions. Zbuduj gives each COM item the number that NumerPortu
 * finds, then adds a separator, then one item per device in ftdi. At most one item is checked: the
 * COM port equal to biezacyPort, or else the first device whose serial equals numerSeryjny.
 */
#include "MenuPortow.h"

std::vector<MenuPortow::Pozycja> MenuPortow::Zbuduj(QStringList porty, const std::function<QString(int)>& nazwa,
                                                    int biezacyPort, const std::vector<TNazwaPortu>& ftdi,
                                                    const QString& numerSeryjny)
{
    std::vector<Pozycja> pozycje;
    bool zaznaczono = false;
    // Text order, as the user has always seen it: COM10 comes before COM3.
    porty.sort();
    for (const QString& port : porty) {
        const int n = NumerPortu(port);
        Pozycja p;
        // For example, "COM7" with friendly name X gives caption "Com7 - X" and tag 7. A name
        // whose tail is not a number gives tag 0.
        p.podpis = QStringLiteral("Com") + QString::number(n) + QStringLiteral(" - ") + (nazwa ? nazwa(n) : QString());
        p.tag = n;
        p.zaznaczona = n == biezacyPort;
        zaznaczono = zaznaczono || p.zaznaczona;
        pozycje.push_back(p);
    }
    pozycje.push_back({QStringLiteral("-"), TagSeparatora, false, true});
    for (std::size_t i = 0; i < ftdi.size(); ++i) {
        const TNazwaPortu& urzadzenie = ftdi[i];
        Pozycja p;
        p.podpis =
            urzadzenie.description + QStringLiteral(" - Urządzenie Ftdi <") + urzadzenie.serial + QLatin1Char('>');
        p.tag = PierwszyTagFtdi + static_cast<int>(i);
        // A device is checked only when no COM item was, so a matching COM port wins over a
        // matching serial number.
        if (!zaznaczono && urzadzenie.serial == numerSeryjny) {
            p.zaznaczona = true;
            zaznaczono = true;
        }
        pozycje.push_back(p);
    }
    return pozycje;
}

int MenuPortow::NumerPortu(const QString& port)
{
    bool ok = false;
    // For example, "COM12" gives 12 and "COMx" gives 0.
    const int n = port.mid(3).toInt(&ok, 10);
    return ok ? n : 0;
}

QString MenuPortow::PodpisWybrany(QString podpis)
{
    const qsizetype i = podpis.indexOf(QLatin1Char('&'));
    if (i >= 0)
        podpis.remove(i, 1);
    return podpis;
}
