#include "ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

namespace {

// The key "Software\Fumarex\Fumarex System" of the current user.
constexpr const char* Firma = "Fumarex";
constexpr const char* Program = "Fumarex System";
#ifdef Q_OS_WIN
constexpr const char* KluczFirmy = "HKEY_CURRENT_USER\\Software\\Fumarex";
#endif

std::shared_ptr<ProgramSettings>& current()
{
    static std::shared_ptr<ProgramSettings> settings;
    return settings;
}

}  // namespace

ProgramSettings::ProgramSettings()
{
#ifndef Q_OS_WIN
    m_iniFile = QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(Firma),
                          QString::fromLatin1(Program))
                    .fileName();
#endif
}

ProgramSettings::ProgramSettings(const QString& iniFile) : m_iniFile(QFileInfo(iniFile).absoluteFilePath()) {}

ProgramSettings::~ProgramSettings() = default;

std::shared_ptr<ProgramSettings> ProgramSettings::instance()
{
    if (!current())
        current() = std::make_shared<ProgramSettings>();
    return current();
}

void ProgramSettings::setInstance(std::shared_ptr<ProgramSettings> settings)
{
    current() = std::move(settings);
}

std::unique_ptr<QSettings> ProgramSettings::open() const
{
    if (!m_iniFile.isEmpty())
        return std::make_unique<QSettings>(m_iniFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(Firma),
                                       QString::fromLatin1(Program));
}

bool ProgramSettings::keyExists() const
{
    if (!m_iniFile.isEmpty())
        return QFileInfo(m_iniFile).isFile();
#ifdef Q_OS_WIN
    // Opening the key through QSettings would create it; ask its parent instead.
    return QSettings(QString::fromLatin1(KluczFirmy), QSettings::NativeFormat)
        .childGroups()
        .contains(QString::fromLatin1(Program), Qt::CaseInsensitive);
#else
    return false;
#endif
}

bool ProgramSettings::createKey()
{
    if (keyExists())
        return true;
    if (!m_iniFile.isEmpty()) {
        if (!QDir().mkpath(QFileInfo(m_iniFile).absolutePath()))
            return false;
        QFile file(m_iniFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        file.close();
        return keyExists();
    }
    // The registry keeps a key once a value was written under it, even after the value goes.
    auto settings = open();
    const QString probe = QStringLiteral("~create");
    settings->setValue(probe, 0);
    settings->remove(probe);
    settings->sync();
    return keyExists();
}

bool ProgramSettings::deleteKey()
{
    if (!keyExists())
        return true;
    if (!m_iniFile.isEmpty()) {
        {
            // Empty the cached copy too, so no later write of this process brings old values back.
            auto settings = open();
            settings->clear();
            settings->sync();
        }
        QFile::remove(m_iniFile);
        return !keyExists();
    }
#ifdef Q_OS_WIN
    QSettings parent(QString::fromLatin1(KluczFirmy), QSettings::NativeFormat);
    parent.remove(QString::fromLatin1(Program));
    parent.sync();
#endif
    return !keyExists();
}

bool ProgramSettings::contains(const QString& name) const
{
    return keyExists() && open()->contains(name);
}

std::optional<int> ProgramSettings::intValue(const QString& name) const
{
    if (!keyExists())
        return std::nullopt;
    const QVariant v = open()->value(name);
    if (!v.isValid() || v.typeId() == QMetaType::QStringList)
        return std::nullopt;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

int ProgramSettings::readInt(const QString& name, int defaultValue) const
{
    return intValue(name).value_or(defaultValue);
}

bool ProgramSettings::readBool(const QString& name, bool defaultValue) const
{
    const auto n = intValue(name);
    return n ? *n != 0 : defaultValue;
}

QString ProgramSettings::readText(const QString& name, const QString& defaultValue) const
{
    if (!keyExists())
        return defaultValue;
    const QVariant v = open()->value(name);
    if (!v.isValid())
        return defaultValue;
    // An INI line with a comma reads back as a list; the stored text is the whole line.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QLatin1Char(','));
    return v.toString();
}

QStringList ProgramSettings::valueNames(const QString& group) const
{
    if (!keyExists())
        return {};
    auto settings = open();
    if (!group.isEmpty())
        settings->beginGroup(group);
    return settings->childKeys();
}

bool ProgramSettings::write(const QString& name, const QVariant& value)
{
    if (name.isEmpty() || !keyExists())
        return false;
    auto settings = open();
    settings->setValue(name, value);
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool ProgramSettings::writeInt(const QString& name, int value)
{
    return write(name, value);
}

bool ProgramSettings::writeBool(const QString& name, bool value)
{
    return write(name, value ? 1 : 0);
}

bool ProgramSettings::writeText(const QString& name, const QString& value)
{
    return write(name, value);
}

QString ProgramSettings::location() const
{
    if (!m_iniFile.isEmpty())
        return m_iniFile;
    return open()->fileName();
}
