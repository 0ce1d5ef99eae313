/*
 * Maps COM numbers to device paths and back by a fixed table of Linux device families, a plain
 * COMn name on Windows, and Linux aliases read from the settings' alias group. devicePath and
 * comNumber try the fixed rule first and fall back to the aliases, which are parsed afresh from
 * the settings on each call. Numbers are accepted only in one canonical spelling, so "COM05" or
 * "COM+5" match nothing.
 */
#include "SerialDeviceNames.h"
#include "ProgramSettings.h"

#include <QDir>
#include <QStringList>
#include <QtGlobal>

namespace {

// One family of Linux serial devices: prefix<k> is COM firstCom + k for k below count.
struct Family
{
    const char* prefix;
    int firstCom;
    int count;
};

// The ranges follow on from each other: COM 1–256, 257–512 and 513–895; the last count stops short
// so that no fixed device covers the alias range.
constexpr Family LinuxFamilies[] = {
    {"/dev/ttyS", 1, 256},
    {"/dev/ttyUSB", 257, 256},
    {"/dev/ttyACM", 513, 383},  // up to COM 895, where the aliases begin
};

constexpr const char* WindowsDevicePrefix = "\\\\.\\";

/// A decimal number written the one way the rule writes it: digits only, no leading zero, at most four.
std::optional<int> canonicalNumber(QStringView text)
{
    // Rejects "", more than four characters, and a leading zero except in "0" itself, so each
    // number has one spelling; four digits cap n at 9999, so the sum cannot overflow.
    if (text.isEmpty() || text.size() > 4 || (text.size() > 1 && text.front() == QLatin1Char('0')))
        return std::nullopt;
    int n = 0;
    for (QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        n = n * 10 + (c.unicode() - '0');
    }
    return n;
}

/// "COM<n>" without regard to case, n in the COM range.
std::optional<int> plainComName(QStringView name)
{
    if (!name.startsWith(QLatin1String("COM"), Qt::CaseInsensitive))
        return std::nullopt;
    const auto n = canonicalNumber(name.mid(3));
    if (!n || *n < SerialDeviceNames::FirstCom || *n > SerialDeviceNames::LastCom)
        return std::nullopt;
    return n;
}

QString aliasKey(const QString& name)
{
    return QString::fromLatin1(SerialDeviceNames::AliasGroup) + QLatin1Char('/') + name;
}

}  // namespace

std::optional<QString> SerialDeviceNames::fixedDevicePath(int com, System system)
{
    if (system == System::Windows) {
        // On Windows each number from 1 to 1023 maps straight to COMn, the alias range included.
        if (com < FirstCom || com > LastCom)
            return std::nullopt;
        return QStringLiteral("COM%1").arg(com);
    }
    for (const Family& f : LinuxFamilies) {
        // For example, COM 260 falls in the second family: 260 - 257 = 3 gives /dev/ttyUSB3.
        if (com >= f.firstCom && com < f.firstCom + f.count)
            return QString::fromLatin1(f.prefix) + QString::number(com - f.firstCom);
    }
    return std::nullopt;
}

std::optional<int> SerialDeviceNames::fixedComNumber(const QString& devicePath, System system)
{
    if (system == System::Windows)
        return comNumberOfName(devicePath);
    for (const Family& f : LinuxFamilies) {
        const QLatin1String prefix(f.prefix);
        if (!devicePath.startsWith(prefix))
            continue;
        // The suffix must be canonical and below the family's count, so /dev/ttyACM383 and
        // /dev/ttyS01 both give nothing.
        const auto k = canonicalNumber(QStringView(devicePath).mid(prefix.size()));
        if (k && *k < f.count)
            return f.firstCom + *k;
    }
    return std::nullopt;
}

bool SerialDeviceNames::isValidAliasPath(const QString& path)
{
    if (path.size() < 2 || !path.startsWith(QLatin1Char('/')))
        return false;
    for (QChar c : path) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    // "/tmp/../etc/x", "//x" or "/dev/pts/" are not plain device paths.
    return QDir::cleanPath(path) == path;
}

std::map<int, QString> SerialDeviceNames::aliases(const ProgramSettings& settings, System system)
{
    std::map<int, QString> out;
    if (system == System::Windows)
        return out;
    for (const QString& name : settings.valueNames(QString::fromLatin1(AliasGroup))) {
        const auto com = plainComName(name);
        // Only names spelt as canonical COM numbers from 896 to 1023 qualify; "com900" counts too,
        // because the prefix ignores case.
        if (!com || *com < FirstAlias || *com > LastAlias) {
            qWarning("settings: port alias \"%s\" ignored: aliases are COM%d to COM%d", qPrintable(name), FirstAlias,
                     LastAlias);
            continue;
        }
        const QString path = settings.readText(aliasKey(name));
        if (!isValidAliasPath(path)) {
            // The text itself stays out of the log: it may hold anything, line breaks included.
            qWarning("settings: port alias \"%s\" ignored: its value is not an absolute device path", qPrintable(name));
            continue;
        }
        // A duplicate can come from names that differ only in letter case, such as COM900 and
        // com900; the first one listed by valueNames wins.
        if (!out.emplace(*com, path).second)
            qWarning("settings: port alias \"%s\" ignored: COM%d is set twice", qPrintable(name), *com);
    }
    return out;
}

std::optional<QString> SerialDeviceNames::devicePath(int com, const ProgramSettings& settings, System system)
{
    if (auto path = fixedDevicePath(com, system))
        return path;
    if (system == System::Windows || com < FirstAlias || com > LastAlias)
        return std::nullopt;
    const auto all = aliases(settings, system);
    const auto it = all.find(com);
    if (it == all.end())
        return std::nullopt;
    return it->second;
}

std::optional<int> SerialDeviceNames::comNumber(const QString& devicePath, const ProgramSettings& settings,
                                                System system)
{
    if (auto com = fixedComNumber(devicePath, system))
        return com;
    // The map iterates by ascending COM number, so when two aliases name one path the lowest
    // number is returned.
    for (const auto& [com, path] : aliases(settings, system)) {
        if (path == devicePath)
            return com;
    }
    return std::nullopt;
}

std::optional<int> SerialDeviceNames::comNumberOfName(const QString& name)
{
    QStringView view(name);
    if (view.startsWith(QLatin1String(WindowsDevicePrefix)))
        view = view.mid(4);
    return plainComName(view);
}

std::optional<QString> SerialDeviceNames::resolve(const QString& deviceName, const ProgramSettings& settings,
                                                  System system)
{
    // A recognised port name takes precedence; if its number has no device, the result is nothing
    // rather than the name taken as a path.
    if (const auto com = comNumberOfName(deviceName))
        return devicePath(*com, settings, system);
    if (system == System::Linux && deviceName.startsWith(QLatin1Char('/')))
        return deviceName;
    return std::nullopt;
}
