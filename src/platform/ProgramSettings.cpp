/*
 * Stores the program's settings in a QSettings INI file (off Windows, or when a file is given) or
 * in the current user's registry key, and reads them back tolerantly. Numbers are parsed from
 * their text, comma-split lists are joined again, and values of the wrong kind are replaced by
 * defaults. Every read and write first checks that the key exists, so no read or write creates the
 * key. A Batch shares one QSettings and one existence check across many calls, and syncs once when
 * the outermost Batch ends. loadAll runs the start-up pass over the value table; the placement,
 * channel and gauge helpers work on named values.
 */
#include "ProgramSettings.h"

#include "KluczeUstawien.h"
#include "ProgramSettingValues.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QVariant>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

// The key "Software\Fumarex\Fumarex System" of the current user.
constexpr const char* Firma = "Fumarex";
constexpr const char* Program = "Fumarex System";
#ifdef Q_OS_WIN
// The parent key is opened directly, so the program key can be checked for and deleted without
// being created.
constexpr const char* KluczFirmy = "HKEY_CURRENT_USER\\Software\\Fumarex";
#endif

// The data folder's name in the user's documents folder.
constexpr const char* FolderDanych = "fumarex";

// Window placement values.
const QString PamietajPozycje = QString::fromLatin1(KluczUstawien::PamietajPozycje);
const QString PamietajRozmiar = QString::fromLatin1(KluczUstawien::PamietajRozmiar);
const QString Lewo = QString::fromLatin1(KluczUstawien::Lewo);
const QString Gora = QString::fromLatin1(KluczUstawien::Gora);
const QString Szerokosc = QString::fromLatin1(KluczUstawien::Szerokosc);
const QString Wysokosc = QString::fromLatin1(KluczUstawien::Wysokosc);

/// Whether the key already holds the value as the text it would store. A number or a text is
/// stored as its text; anything else the key holds (a list, a rectangle) is written over.
bool Przechowuje(const QSettings& settings, const QString& name, const QVariant& value)
{
    const auto tekstem = [](const QVariant& v) {
        // Only Int and QString count as stored as text. A value of any other type, such as a bool
        // or a double, is never taken as already present and is always written.
        return v.typeId() == QMetaType::Int || v.typeId() == QMetaType::QString;
    };
    if (!tekstem(value))
        return false;
    const QVariant stored = settings.value(name);
    // A value read back from an INI file is a QString, so comparing texts lets an int 5 match a
    // stored "5". A missing, invalid value never matches.
    return stored.isValid() && tekstem(stored) && stored.toString() == value.toString();
}

std::shared_ptr<ProgramSettings>& current()
{
    // A function-local static, filled lazily by instance. setInstance can replace it, for example
    // with an object built on another INI file.
    static std::shared_ptr<ProgramSettings> settings;
    return settings;
}

}  // namespace

ProgramSettings::ProgramSettings()
{
#ifndef Q_OS_WIN
    // A temporary QSettings yields the per-user INI path. Keeping that path makes every later call
    // take the INI file branch.
    m_iniFile =
        QSettings(QSettings::IniFormat, QSettings::UserScope, QString::fromLatin1(Firma), QString::fromLatin1(Program))
            .fileName();
#endif
}

// The path is made absolute, so a later change of working directory does not move the file.
ProgramSettings::ProgramSettings(const QString& iniFile) : m_iniFile(QFileInfo(iniFile).absoluteFilePath()) { }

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

// The owning form keeps its QSettings alive for the handle's lifetime. The shared form only points
// at the batch's object, which the ProgramSettings owns.
ProgramSettings::Handle::Handle(std::unique_ptr<QSettings> own) : m_own(std::move(own)), m_settings(m_own.get()) { }
ProgramSettings::Handle::Handle(QSettings* shared) : m_settings(shared) { }
ProgramSettings::Handle::Handle(Handle&&) noexcept = default;
ProgramSettings::Handle::~Handle() = default;

ProgramSettings::Handle ProgramSettings::open() const
{
    // Every read of a batch goes through one QSettings: each fresh one looks at the file again.
    if (m_batchDepth > 0 && !m_batch)
        m_batch = create();
    // Inside a batch, every handle points at the same m_batch, created by the first open. Outside
    // a batch, each call gets a fresh QSettings that dies with its handle.
    if (m_batch)
        return Handle(m_batch.get());
    return Handle(create());
}

std::unique_ptr<QSettings> ProgramSettings::create() const
{
    if (!m_iniFile.isEmpty())
        return std::make_unique<QSettings>(m_iniFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(Firma),
                                       QString::fromLatin1(Program));
}

bool ProgramSettings::keyExists() const
{
    // A batch asks the file system once: each of its reads asks first, and only the program
    // itself creates or deletes the key while one runs.
    if (m_batchDepth > 0 && m_keyExistsInBatch)
        return *m_keyExistsInBatch;
    // Only the first check inside a batch is cached. createKey and deleteKey reset the cache,
    // because they change the answer.
    const bool exists = keyExistsNow();
    if (m_batchDepth > 0)
        m_keyExistsInBatch = exists;
    return exists;
}

bool ProgramSettings::keyExistsNow() const
{
    if (!m_iniFile.isEmpty())
        return QFileInfo(m_iniFile).isFile();
#ifdef Q_OS_WIN
    // Opening the key through QSettings would create it; ask its parent instead.
    return QSettings(QString::fromLatin1(KluczFirmy), QSettings::NativeFormat)
        .childGroups()
        .contains(QString::fromLatin1(Program), Qt::CaseInsensitive);
#else
    // Off Windows with no INI file, the key counts as missing, so reads return defaults and writes
    // are refused.
    return false;
#endif
}

bool ProgramSettings::createKey()
{
    if (keyExists())
        return true;
    // The cached "missing" answer is dropped before creating the key, so the closing keyExists
    // looks again.
    m_keyExistsInBatch.reset();
    if (!m_iniFile.isEmpty()) {
        if (!QDir().mkpath(QFileInfo(m_iniFile).absolutePath()))
            return false;
        QFile file(m_iniFile);
        // Append opens the file without truncating it. An empty file is enough for the key to
        // count as existing.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
        file.close();
        return keyExists();
    }
    // The registry keeps a key once a value was written under it, even after the value goes.
    auto settings = open();
    const QString probe = QStringLiteral("~create");
    // Writing a probe value and then removing it leaves the registry key itself in place, with no
    // values in it.
    settings->setValue(probe, 0);
    settings->remove(probe);
    settings->sync();
    return keyExists();
}

bool ProgramSettings::deleteKey()
{
    // Values kept by a running batch go with the key, never back into it.
    if (m_batch) {
        // Clearing and syncing the batch's QSettings first keeps its unsynced values from being
        // written back when the batch ends.
        m_batch->clear();
        m_batch->sync();
        m_batch.reset();
    }
    if (!keyExists())
        return true;
    if (!m_iniFile.isEmpty()) {
        {
            // Empty the cached copy too, so no later write of this process brings old values back.
            auto settings = open();
            settings->clear();
            settings->sync();
        }
        // The file is removed only after the clear. The existence cache is then reset, so the
        // final check reads the file system.
        QFile::remove(m_iniFile);
        m_keyExistsInBatch.reset();
        return !keyExists();
    }
#ifdef Q_OS_WIN
    QSettings parent(QString::fromLatin1(KluczFirmy), QSettings::NativeFormat);
    parent.remove(QString::fromLatin1(Program));
    parent.sync();
    m_keyExistsInBatch.reset();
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
    // A line stored with commas reads as a list and is never taken as a number.
    if (!v.isValid() || v.typeId() == QMetaType::QStringList)
        return std::nullopt;
    bool ok = false;
    // Whitespace around the text is ignored: " 42 " gives 42, while "4x" or an empty text gives
    // nullopt, so the callers fall back to their defaults.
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
    // Any non-zero number is true: "2" reads as true, "0" as false, and text that is not a number
    // gives the default.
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
    if (group.isEmpty())
        return settings->childKeys();
    // Inside a batch the handle is the shared QSettings, so the group must be left again before
    // returning.
    settings->beginGroup(group);
    const QStringList names = settings->childKeys();
    settings->endGroup();
    return names;
}

ProgramSettings::Batch::Batch(ProgramSettings& settings) : m_settings(settings)
{
    // Batches nest; only the end of the outermost one flushes.
    ++m_settings.m_batchDepth;
}

ProgramSettings::Batch::~Batch()
{
    // Inner batches only count down. The outermost one clears the existence cache, then syncs and
    // drops the shared QSettings if an open created it.
    if (--m_settings.m_batchDepth > 0)
        return;
    m_settings.m_keyExistsInBatch.reset();
    if (!m_settings.m_batch)
        return;
    m_settings.m_batch->sync();
    m_settings.m_batch.reset();
}

bool ProgramSettings::write(const QString& name, const QVariant& value)
{
    // An empty name or a missing key refuses the write, so writing never creates the key.
    if (name.isEmpty() || !keyExists())
        return false;
    // Other QSettings of the same key share a batch's unsaved values, so reads see them.
    auto settings = open();
    // Storing a value already there would still rewrite the whole file.
    if (Przechowuje(*settings, name, value))
        return true;
    settings->setValue(name, value);
    // Inside a batch the value stays unsynced until the outermost Batch ends; outside a batch it
    // is synced at once.
    if (m_batchDepth == 0)
        settings->sync();
    return settings->status() == QSettings::NoError;
}

bool ProgramSettings::writeInt(const QString& name, int value)
{
    return write(name, value);
}

bool ProgramSettings::writeBool(const QString& name, bool value)
{
    // Booleans are stored as the integers 1 and 0, which readBool reads back as non-zero or zero.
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
    // Without an INI file, this is the name QSettings gives the registry key.
    return open()->fileName();
}

int ProgramSettings::readIntChecked(const QString& name, int defaultValue, bool writeWhenMissing)
{
    if (!keyExists())
        return defaultValue;
    // There are three outcomes. A missing key returns the default and writes nothing. A missing
    // value returns the default and stores it only when writeWhenMissing is set. A stored value
    // that is not a whole number is logged and overwritten with the default in both modes: "abc"
    // with default 7 logs, stores 7 and returns 7.
    if (!contains(name)) {
        if (writeWhenMissing)
            write(name, defaultValue);
        return defaultValue;
    }
    if (const auto n = intValue(name))
        return *n;
    qWarning("settings: value \"%s\" is \"%s\", not a whole number; its default %d is stored in its place",
             qPrintable(name), qPrintable(readText(name)), defaultValue);
    write(name, defaultValue);
    return defaultValue;
}

int ProgramSettings::readIntStoringDefault(const QString& name, int defaultValue)
{
    return readIntChecked(name, defaultValue, true);
}

QString ProgramSettings::readTextStoringDefault(const QString& name, const QString& defaultValue)
{
    if (!keyExists())
        return defaultValue;
    // Any stored value reads as text, so only a missing one needs its default.
    if (!contains(name)) {
        write(name, defaultValue);
        return defaultValue;
    }
    return readText(name, defaultValue);
}

int ProgramSettings::readIntRepairing(const QString& name, int defaultValue)
{
    // This differs from readIntStoringDefault only in leaving a missing value missing.
    return readIntChecked(name, defaultValue, false);
}

QString ProgramSettings::documentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // An empty documents location falls back to the home folder. The result always ends in a
    // slash, so a folder name can be appended to it.
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QDir::cleanPath(folder) + QLatin1Char('/');
}

QString ProgramSettings::dataFolder()
{
    return documentsFolder() + QString::fromLatin1(FolderDanych);
}

void ProgramSettings::writeFirstStartDefaults(const QString& dataFolder)
{
    const auto values = programSettingValues();
    auto settings = open();
    for (const char* name : firstStartOrder()) {
        // A key's text is its index in the value table: "12" picks entry 12.
        const auto& v = values[QString::fromLatin1(name).toUInt()];
        switch (v.kind) {
        case SettingKind::Integer:
        case SettingKind::Boolean:
            settings->setValue(QString::fromLatin1(v.name), v.defaultNumber);
            break;
        case SettingKind::Text:
            settings->setValue(QString::fromLatin1(v.name), QString::fromUtf8(v.defaultText));
            break;
        case SettingKind::DataFolder:
            settings->setValue(QString::fromLatin1(v.name), dataFolder);
            break;
        }
    }
    // A single sync after all the values, whether or not a batch is running.
    settings->sync();
}

SettingsAtStart ProgramSettings::loadAll(const QString& dataFolder)
{
    SettingsAtStart s;
    // cleanPath removes a trailing slash and doubled separators, so the stored folder is
    // normalised.
    s.dataFolder = QDir::cleanPath(dataFolder);
    // The documents folder may not exist on a fresh Linux account, so the whole path is made.
    if (!s.dataFolder.isEmpty() && !QDir().mkpath(s.dataFolder))
        qWarning("settings: cannot create the data folder %s", qPrintable(s.dataFolder));

    // Defaults are written only when the key was missing and creating it succeeded. If creating it
    // fails, firstStart and keyOpened both stay false.
    if (!keyExists() && createKey()) {
        writeFirstStartDefaults(s.dataFolder);
        s.firstStart = true;
    }
    s.keyOpened = keyExists();
    // This is read before the loop below, so the port counts as chosen only if both values were
    // already stored, which includes a first start's defaults.
    s.portChosen = contains(QString::fromLatin1(KluczUstawien::NumerPortu))
        && contains(QString::fromLatin1(KluczUstawien::PodpisPortu));

    // Every missing or repaired value is one write; storing them together costs one write of
    // the key instead of one per value.
    Batch together(*this);
    const auto values = programSettingValues();
    std::array<int, 24> numbers{};
    std::array<QString, 24> texts{};
    for (std::size_t i = 0; i < values.size() && i < numbers.size(); ++i) {
        const auto& v = values[i];
        const QString name = QString::fromLatin1(v.name);
        switch (v.kind) {
        case SettingKind::Integer:
        case SettingKind::Boolean:
            // The language value is only repaired, never stored when missing. Every other number
            // gets its default written when it is absent.
            numbers[i] = readIntChecked(name, v.defaultNumber, v.creation != SettingCreation::LanguageModule);
            break;
        case SettingKind::Text:
            texts[i] = readTextStoringDefault(name, QString::fromUtf8(v.defaultText));
            break;
        case SettingKind::DataFolder:
            texts[i] = readTextStoringDefault(name, s.dataFolder);
            break;
        }
    }

    // Results are picked by table position, which equals the key number.
    s.portCaption = texts[2];
    s.portNumber = numbers[3];
    s.autoSearch = numbers[4] != 0;
    s.beepOnErrors = numbers[11] != 0;
    s.ftdiSerial = texts[12];
    s.petrolColour = numbers[14];
    s.gasColour = numbers[15];
    s.differenceColour = numbers[16];
    s.scopeArrangement = numbers[17];
    s.zeroAxis = numbers[18] != 0;
    s.settingsFolder = texts[19];
    s.scopeFolder = texts[20];
    s.pictureFolder = texts[21];
    s.startupUpdateCheck = numbers[22] != 0;
    s.newFirmwareMessage = numbers[23] != 0;
    return s;
}

StoredPlacement ProgramSettings::storedPlacement() const
{
    StoredPlacement p;
    if (!keyExists())
        return p;
    // Only exactly 1 turns remembering on. A value of 2 or a missing value leaves it off, unlike
    // readBool.
    p.rememberPosition = intValue(PamietajPozycje) == 1;
    p.rememberSize = intValue(PamietajRozmiar) == 1;
    // Each coordinate stays nullopt when it is missing or not a number, so a caller can tell an
    // unset edge from 0.
    p.left = intValue(Lewo);
    p.top = intValue(Gora);
    p.width = intValue(Szerokosc);
    p.height = intValue(Wysokosc);
    return p;
}

bool ProgramSettings::storePlacement(const QRect& frame, const QSize& inner, bool maximised, const QRect& screen)
{
    if (!keyExists())
        return false;
    // The remember flags are read from storage here, so only what the stored flags allow is
    // written.
    const StoredPlacement stored = storedPlacement();
    const auto placement = WindowPlacement::atClose(frame, inner, maximised, screen);
    bool ok = true;
    if (stored.rememberPosition) {
        // Each write runs even after an earlier one fails, and ok ends false if any of them
        // failed.
        ok = writeInt(Lewo, placement.position.x()) && ok;
        ok = writeInt(Gora, placement.position.y()) && ok;
    }
    if (stored.rememberSize) {
        ok = writeInt(Szerokosc, placement.size.width()) && ok;
        ok = writeInt(Wysokosc, placement.size.height()) && ok;
    }
    return ok;
}

bool ProgramSettings::writeChannelValue(int parameter, int property, double value)
{
    // Only properties 1 to 4 have names; any other property is rejected before writing.
    if (property < 1 || property > 4)
        return false;
    if (!std::isfinite(value)) {
        qWarning("settings: channel value %s not stored: it is not a number",
                 qPrintable(settingnames::channel(parameter, property)));
        return false;
    }
    // Cut towards zero, kept within what an integer value holds.
    const double whole =
        std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max()));
    return writeInt(settingnames::channel(parameter, property), static_cast<int>(whole));
}

int ProgramSettings::channelPosition(int parameter)
{
    return readIntRepairing(settingnames::channel(parameter, 2), 0);
}

ProgramSettings::GaugePlacement ProgramSettings::readGaugePlacement(int parameter)
{
    GaugePlacement p;
    // A missing value keeps GaugePlacement's own default; a value that is not a number is
    // overwritten with that default.
    p.width = readIntRepairing(settingnames::gaugeWidth(parameter), p.width);
    p.height = readIntRepairing(settingnames::gaugeHeight(parameter), p.height);
    p.top = readIntRepairing(settingnames::gaugeTop(parameter), p.top);
    p.left = readIntRepairing(settingnames::gaugeLeft(parameter), p.left);
    return p;
}

bool ProgramSettings::writeGaugePlacement(int parameter, const GaugePlacement& placement)
{
    // Outside a batch, each of the four writes syncs on its own, and all four are attempted even
    // if one fails.
    bool ok = writeInt(settingnames::gaugeWidth(parameter), placement.width);
    ok = writeInt(settingnames::gaugeHeight(parameter), placement.height) && ok;
    ok = writeInt(settingnames::gaugeTop(parameter), placement.top) && ok;
    ok = writeInt(settingnames::gaugeLeft(parameter), placement.left) && ok;
    return ok;
}

int ProgramSettings::readGaugeColour(int parameter)
{
    // When the colour is missing, 0 is returned and nothing is stored.
    return readIntRepairing(settingnames::gaugeColour(parameter), 0);
}

bool ProgramSettings::writeGaugeColour(int parameter, int colour)
{
    return writeInt(settingnames::gaugeColour(parameter), colour);
}
