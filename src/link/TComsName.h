#pragma once

#include "TNazwaPortu.h"

#include <QStringList>
#include <map>
#include <memory>
#include <vector>

class ListaFtdi;
class ProgramSettings;

/// The serial ports of this machine for the connection menu and the automatic search: COM port
/// names ("COM3") with a readable description per number, and the connected FTDI adapters.
/// Ports are those the system reports that have a COM number (see SerialDeviceNames), then the
/// aliases of the settings group "Ports" whose device exists at the time of listing.
class TComsName
{
public:
    /// Aliases come from the run's settings (ProgramSettings::instance()) at each listing.
    TComsName();
    explicit TComsName(std::shared_ptr<const ProgramSettings> settings);
    /// With the FTDI adapter library at this path instead of the system's.
    TComsName(std::shared_ptr<const ProgramSettings> settings, const QString& sciezkaBibliotekiFtdi);
    ~TComsName();
    TComsName(const TComsName&) = delete;
    TComsName& operator=(const TComsName&) = delete;

    /// The COM ports with the friendly names refreshed. The list stays this object's and is
    /// refilled by every listing call; sorting is the caller's business.
    const QStringList& ListPorts();
    /// The same list without refreshing the friendly names (the automatic search).
    const QStringList& ListRegistryPorts();
    /// The connected FTDI adapters (index, description, serial number); empty without the
    /// adapter library.
    std::vector<TNazwaPortu> ListFtdiDevices();

    /// Refreshes the descriptions: the system's device description, for an alias its device path.
    /// Entries are replaced, never removed.
    void BuildFriendlyNames();
    /// The description of COM port n; empty when none is known.
    QString FriendlyName(int com) const;
    const std::map<int, QString>& FriendlyNames() const { return m_friendlyNames; }

private:
    const ProgramSettings& settings() const;

    std::shared_ptr<const ProgramSettings> m_settings;  // null: the run's settings
    QStringList m_ports;
    std::map<int, QString> m_friendlyNames;
    std::unique_ptr<ListaFtdi> m_ftdi;  // loaded once, like the adapter's own library
};
