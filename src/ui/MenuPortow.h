#pragma once

#include "TNazwaPortu.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

/// The port items of the connection menu, built from the port lists: COM ports in text order,
/// a separator, then the FTDI adapters.
class MenuPortow
{
public:
    /// Tags from here on name FTDI devices by their index in the device list.
    static constexpr int PierwszyTagFtdi = 1024;
    static constexpr int TagSeparatora = -1;

    struct Pozycja
    {
        QString podpis;
        int tag = 0;
        bool zaznaczona = false;
        bool separator = false;
    };

    /// porty: names like "COM3" in any order; nazwa: the friendly name of a COM number (may be
    /// empty); biezacyPort: the port in use; numerSeryjny: the stored FTDI serial number.
    static std::vector<Pozycja> Zbuduj(QStringList porty, const std::function<QString(int)>& nazwa, int biezacyPort,
                                       const std::vector<TNazwaPortu>& ftdi, const QString& numerSeryjny);
    /// The COM number of a port name: the text behind its first three characters, 0 when that
    /// is not a number.
    static int NumerPortu(const QString& port);
    /// An item's caption as chosen: without its first "&".
    static QString PodpisWybrany(QString podpis);
};
