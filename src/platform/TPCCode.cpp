#include "TPCCode.h"

#include <QSysInfo>

QString TPCCode::Pobierz()
{
    return fromMachineId(QSysInfo::machineUniqueId());
}

QString TPCCode::fromMachineId(const QByteArray& machineId)
{
    // Windows reports the machine GUID with dashes, Linux the machine-id without them.
    QString id = QString::fromLatin1(machineId);
    id.remove(QLatin1Char('-'));
    return id;
}
