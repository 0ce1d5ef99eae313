#pragma once

#include <QByteArray>
#include <QString>

/// This computer's identity for the controller's change history: the system's machine id
/// without its dashes.
class TPCCode
{
public:
    /// Empty when the system has no machine id.
    static QString Pobierz();

    /// The identity made from a machine id as the system reports it.
    static QString fromMachineId(const QByteArray& machineId);
};
