/*
 * Builds the COM port list and the per-number descriptions for the serial ports of this machine,
 * and passes FTDI adapter listing on to ListaFtdi. ListPorts refills m_ports and then refreshes
 * m_friendlyNames, while ListRegistryPorts only refills the list. Both get the aliases from the
 * settings anew on every call, so a change to the "Ports" group shows at the next listing.
 */
#include "TComsName.h"

#include "ListaFtdi.h"
#include "ProgramSettings.h"
#include "SerialDeviceNames.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <optional>

namespace {

QString portName(int com)
{
    return QStringLiteral("COM%1").arg(com);
}

/// The COM number of a device the system reports: the fixed rule, else an alias naming it.
std::optional<int> comNumber(const QSerialPortInfo& info, const std::map<int, QString>& aliases)
{
    // The fixed rule wins, so an alias that names a device the rule already numbers does not give
    // it a second number.
    if (const auto com = SerialDeviceNames::fixedComNumber(info.systemLocation()))
        return com;
    for (const auto& [com, path] : aliases) {
        if (path == info.systemLocation())
            return com;
    }
    return std::nullopt;
}

}  // namespace

TComsName::TComsName() : m_ftdi(std::make_unique<ListaFtdi>()) { }

TComsName::TComsName(std::shared_ptr<const ProgramSettings> settings)
    : m_settings(std::move(settings)), m_ftdi(std::make_unique<ListaFtdi>())
{ }

TComsName::TComsName(std::shared_ptr<const ProgramSettings> settings, const QString& sciezkaBibliotekiFtdi)
    : m_settings(std::move(settings)), m_ftdi(std::make_unique<ListaFtdi>(sciezkaBibliotekiFtdi))
{ }

TComsName::~TComsName() = default;

const ProgramSettings& TComsName::settings() const
{
    if (m_settings)
        return *m_settings;
    // Without injected settings, the run's settings are fetched on every call rather than kept.
    return *ProgramSettings::instance();
}

const QStringList& TComsName::ListPorts()
{
    ListRegistryPorts();
    BuildFriendlyNames();
    return m_ports;
}

const QStringList& TComsName::ListRegistryPorts()
{
    m_ports.clear();
    const auto aliases = SerialDeviceNames::aliases(settings());
    // A device outside the numbering rule (say /dev/ttyAMA0) has no COM number; an alias reaches it.
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const auto com = comNumber(info, aliases);
        // The contains test keeps a number reached twice to one entry, for example alias 7 naming
        // a reported /dev/ttyAMA0. That gives COM7 here, and the alias loop below skips it.
        if (com && !m_ports.contains(portName(*com)))
            m_ports << portName(*com);
    }
    // Like the system's list, an alias counts only while its device is there.
    for (const auto& [com, path] : aliases) {
        // An alias whose path is absent is left out, even though its number is configured.
        if (QFileInfo::exists(path) && !m_ports.contains(portName(com)))
            m_ports << portName(com);
    }
    return m_ports;
}

std::vector<TNazwaPortu> TComsName::ListFtdiDevices()
{
    return m_ftdi->Urzadzenia();
}

void TComsName::BuildFriendlyNames()
{
    const auto aliases = SerialDeviceNames::aliases(settings());
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const auto com = comNumber(info, aliases);
        // An empty description leaves any older entry in place, and nothing is erased, so a device
        // that is gone keeps its last description.
        if (com && !info.description().isEmpty())
            m_friendlyNames[*com] = info.description();
    }
    // Aliases are written last, so their path replaces the system's description for the same
    // number.
    for (const auto& [com, path] : aliases)
        m_friendlyNames[com] = path;
}

QString TComsName::FriendlyName(int com) const
{
    const auto it = m_friendlyNames.find(com);
    return it == m_friendlyNames.end() ? QString() : it->second;
}
