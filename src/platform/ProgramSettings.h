#pragma once

#include "SettingsAtStart.h"
#include "WindowPlacement.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QRect;
class QSettings;
class QVariant;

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

    /// While one lives, writes are kept and stored all at once when the last one ends, so a
    /// handler that writes many values costs one write of the key. Reads see the kept values.
    class Batch
    {
    public:
        explicit Batch(ProgramSettings& settings);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ProgramSettings& m_settings;
    };

    // Values with defaults. A stored value of the wrong kind is replaced by the default, with a
    // warning in the log; nothing is written while the key is missing.

    /// A missing value gets its default written.
    int readIntStoringDefault(const QString& name, int defaultValue);
    QString readTextStoringDefault(const QString& name, const QString& defaultValue);
    /// A missing value stays missing.
    int readIntRepairing(const QString& name, int defaultValue);

    // The start and the end of a run.

    /// The user's documents folder followed by a separator.
    static QString documentsFolder();
    /// The program's data folder in the documents folder, without a trailing separator.
    static QString dataFolder();
    /// Reads every numbered value for the main window: creates the data folder, creates the key
    /// with its defaults when missing (a first start), writes each missing value with its default
    /// and repairs values of the wrong kind.
    SettingsAtStart loadAll(const QString& dataFolder);
    StoredPlacement storedPlacement() const;
    /// Stores the main window's position (of its frame) and inner size when the user asked for
    /// them to be remembered.
    bool storePlacement(const QRect& frame, const QSize& inner, bool maximised, const QRect& screen);

    // The oscilloscope channels' and big gauges' values of one live parameter.

    /// Channel property 1 to 4 (see settingnames::channel); the value's fraction is cut off.
    /// Other properties, or a value that is not a finite number, write nothing.
    bool writeChannelValue(int parameter, int property, double value);
    /// The stored position of a channel, 0 when missing.
    int channelPosition(int parameter);

    struct GaugePlacement
    {
        int width = -1;  ///< -1: missing, not applied
        int height = -1;
        int top = -1;
        int left = -1;
    };
    GaugePlacement readGaugePlacement(int parameter);
    bool writeGaugePlacement(int parameter, const GaugePlacement& placement);
    /// The value colour of a big gauge, 0 (black) when missing.
    int readGaugeColour(int parameter);
    bool writeGaugeColour(int parameter, int colour);

private:
    /// The key's QSettings: the running batch's own, or a fresh one. Every fresh QSettings of
    /// the file would store the batch's kept values at once, so reads go through the batch's.
    class Handle
    {
    public:
        explicit Handle(std::unique_ptr<QSettings> own);
        explicit Handle(QSettings* shared);
        Handle(Handle&&) noexcept;
        ~Handle();
        QSettings* operator->() const { return m_settings; }
        QSettings& operator*() const { return *m_settings; }

    private:
        std::unique_ptr<QSettings> m_own;
        QSettings* m_settings = nullptr;
    };
    std::unique_ptr<QSettings> create() const;
    Handle open() const;
    bool keyExistsNow() const;
    bool write(const QString& name, const QVariant& value);
    int readIntChecked(const QString& name, int defaultValue, bool writeWhenMissing);
    void writeFirstStartDefaults(const QString& dataFolder);

    QString m_iniFile;  // empty: the registry key (Windows only)
    int m_batchDepth = 0;
    mutable std::unique_ptr<QSettings> m_batch;  // the running batch's, with its writes not yet stored
    mutable std::optional<bool> m_keyExistsInBatch;
};
