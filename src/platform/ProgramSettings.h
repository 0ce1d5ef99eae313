#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

/// The program's own settings of the current user: named values (e.g. "3", "Ports/COM900") under
/// one key, which is an INI file in the user's config folder on Linux and the registry key on Windows.
/// Writes go only into a key that exists, so deleting all settings stays deleted until the next start.
class ProgramSettings
{
public:
    /// The program's key of the current user.
    ProgramSettings();
    /// An INI file in place of the user's key (tests, a portable setup); the file is the key.
    explicit ProgramSettings(const QString& iniFile);
    ~ProgramSettings();
    ProgramSettings(const ProgramSettings&) = delete;
    ProgramSettings& operator=(const ProgramSettings&) = delete;

    /// The settings of this run: the user's key until replaced.
    static std::shared_ptr<ProgramSettings> instance();
    /// Replaces the run's settings (tests, ./run); null brings back the user's key.
    static void setInstance(std::shared_ptr<ProgramSettings> settings);

    bool keyExists() const;
    /// Creates the key when missing; true when it exists afterwards.
    bool createKey();
    /// Removes the key with every value and group under it; true when it is gone.
    bool deleteKey();

    /// Whether a value exists; a name may carry a group, "Ports/COM900".
    bool contains(const QString& name) const;
    /// A whole number, or nothing when the value is missing or holds something else.
    std::optional<int> intValue(const QString& name) const;
    int readInt(const QString& name, int defaultValue) const;
    /// True when the stored number is not 0.
    bool readBool(const QString& name, bool defaultValue) const;
    QString readText(const QString& name, const QString& defaultValue = {}) const;
    /// Names of the values directly in a group ("" for the key itself).
    QStringList valueNames(const QString& group = {}) const;

    /// Each writes only into an existing key; false when it is missing or the write failed.
    bool writeInt(const QString& name, int value);
    /// Stored as 1 or 0.
    bool writeBool(const QString& name, bool value);
    bool writeText(const QString& name, const QString& value);

    /// Where the key lives: the INI file, or the registry path on Windows.
    QString location() const;

private:
    std::unique_ptr<QSettings> open() const;
    bool write(const QString& name, const QVariant& value);

    QString m_iniFile;  // empty: the registry key (Windows only)
};
