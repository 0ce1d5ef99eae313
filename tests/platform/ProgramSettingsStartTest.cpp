/*
 * Tests ProgramSettings against an INI file inside a temporary directory. The cases cover loadAll
 * on a first start and on an older key, repair of values of the wrong kind, a key file that cannot
 * be created, window placement, per-channel and per-gauge values, and the settingnames helpers.
 * The fixture reads the file back with its own QSettings, so each expectation checks what was
 * really stored rather than what ProgramSettings reports. WarningLog collects the qWarning output
 * of a test, so a case can check which value names were warned about.
 */
#include "ProgramSettingValues.h"
#include "ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Collects the warnings logged while it lives.
class WarningLog
{
public:
    // Clears the lines left by any earlier instance, then installs collect and keeps the previous
    // handler so that the destructor can restore it.
    WarningLog() { lines().clear(), m_previous = qInstallMessageHandler(&collect); }
    ~WarningLog() { qInstallMessageHandler(m_previous); }
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    // The list is a function-local static because collect, a plain message-handler function, has
    // no object to reach. All instances share it.
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
    // A plain substring match. Tests search for a quoted name such as "\"14\"" so that a message
    // about "14" does not count as one about "1".
    bool mentions(const QString& text) const
    {
        for (const auto& l : lines())
            if (l.contains(text))
                return true;
        return false;
    }

private:
    static void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        // Only warnings are kept. Other message types are dropped and are not passed on to the
        // previous handler.
        if (type == QtWarningMsg)
            lines() << message;
    }
    QtMessageHandler m_previous = nullptr;
};

class ProgramSettingsStart : public ::testing::Test
{
protected:
    // What the key's file holds, as text, bypassing ProgramSettings.
    QString stored(const char* name) const
    {
        // An absent value maps to "<missing>", so a key that was never written differs from one
        // that holds an empty string.
        const QVariant v = QSettings(path, QSettings::IniFormat).value(QString::fromLatin1(name));
        return v.isValid() ? v.toString() : QStringLiteral("<missing>");
    }
    QStringList storedNames() const
    {
        // Sorted so that comparing the list does not depend on the order in which QSettings
        // returns the keys.
        QStringList names = QSettings(path, QSettings::IniFormat).allKeys();
        names.sort();
        return names;
    }
    void writeFile(const char* contents) const
    {
        // The key sits in a "config" subfolder that the new temporary directory does not have, so
        // the folder is made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contents);
    }

    QTemporaryDir dir;
    // This member is initialised from dir, which works only because dir is declared above it.
    QString path = dir.filePath(QStringLiteral("config/Fumarex System.ini"));
    // The documents folder does not exist yet, as on a fresh account.
    QString data = dir.filePath(QStringLiteral("Documents/fumarex"));
};

}  // namespace

TEST_F(ProgramSettingsStart, FirstStartWritesExactlyTheDefaults)
{
    ProgramSettings settings(path);
    const SettingsAtStart s = settings.loadAll(data);
    EXPECT_TRUE(s.keyOpened);
    EXPECT_TRUE(s.firstStart);
    EXPECT_TRUE(QFileInfo(data).isDir());
    EXPECT_EQ(s.dataFolder, data);

    struct Value
    {
        const char* name;
        QString text;
    };
    // Every default, as text. The three folder values "19" to "21" all default to the data folder.
    const Value expected[] = {
        {"1", ""},    {"2", ""},     {"3", "0"},         {"4", "1"},      {"5", "0"},  {"6", "0"},
        {"7", "0"},   {"8", "0"},    {"9", "0"},         {"10", "0"},     {"11", "0"}, {"12", "0"},
        {"13", ""},   {"14", "255"}, {"15", "16711680"}, {"16", "42496"}, {"17", "1"}, {"18", "1"},
        {"19", data}, {"20", data},  {"21", data},       {"22", "0"},     {"23", "1"},
    };
    QStringList names;
    for (const auto& v : expected) {
        EXPECT_EQ(stored(v.name), v.text) << v.name;
        names << QString::fromLatin1(v.name);
    }
    names.sort();
    // "0" is absent from the list. On a first start loadAll must write all these names and no
    // others.
    EXPECT_EQ(storedNames(), names) << "the language value \"0\" is the language module's to write";

    EXPECT_TRUE(s.portChosen);
    EXPECT_EQ(s.portNumber, 0);
    EXPECT_EQ(s.portCaption, QString());
    EXPECT_TRUE(s.autoSearch);
    EXPECT_FALSE(s.beepOnErrors);
    EXPECT_EQ(s.ftdiSerial, QStringLiteral("0"));
    EXPECT_EQ(s.petrolColour, 255);
    EXPECT_EQ(s.gasColour, 0xFF0000);
    EXPECT_EQ(s.differenceColour, 0xA600);
    EXPECT_EQ(s.scopeArrangement, 1);
    EXPECT_TRUE(s.zeroAxis);
    EXPECT_EQ(s.settingsFolder, data);
    EXPECT_EQ(s.scopeFolder, data);
    EXPECT_EQ(s.pictureFolder, data);
    EXPECT_FALSE(s.startupUpdateCheck);
    EXPECT_TRUE(s.newFirmwareMessage);

    // A second start finds everything in place and changes nothing.
    const SettingsAtStart again = ProgramSettings(path).loadAll(data);
    // The first start wrote every value, so this load is not a first start and adds no names.
    EXPECT_FALSE(again.firstStart);
    EXPECT_EQ(storedNames(), names);
}

TEST_F(ProgramSettingsStart, MissingValuesOfAnOlderKeyAreWrittenBackAndUsed)
{
    // An older release's key: no "2", "4", "11", "22", "23"; the user's own values stay.
    writeFile("[General]\n0=2\n3=900\n14=123\n17=0\n18=0\n19=/home/u/settings\n");
    ProgramSettings settings(path);
    const SettingsAtStart s = settings.loadAll(data);
    // The file already exists, so this is not a first start even though values are missing.
    EXPECT_FALSE(s.firstStart);

    struct Value
    {
        const char* name;
        const char* text;
    };
    // The values that were missing now hold their defaults. The ones the file held, such as
    // "3"=900 and "14"=123, are left as they were.
    const Value expected[] = {{"0", "2"},  {"2", ""},     {"3", "900"}, {"4", "1"},  {"11", "0"},
                              {"13", ""},  {"14", "123"}, {"17", "0"},  {"18", "0"}, {"19", "/home/u/settings"},
                              {"22", "0"}, {"23", "1"},   {"5", "0"},   {"10", "0"}};
    for (const auto& v : expected)
        EXPECT_EQ(stored(v.name), QString::fromLatin1(v.text)) << v.name;
    EXPECT_EQ(stored("20"), data);

    // portChosen follows whether "2" existed before this start, not after loadAll has written it.
    EXPECT_FALSE(s.portChosen) << "\"2\" was missing before the start wrote it";
    EXPECT_EQ(s.portNumber, 900);
    EXPECT_TRUE(s.autoSearch);
    EXPECT_FALSE(s.beepOnErrors);
    EXPECT_EQ(s.petrolColour, 123);
    EXPECT_EQ(s.scopeArrangement, 0);
    EXPECT_FALSE(s.zeroAxis);
    EXPECT_EQ(s.settingsFolder, QStringLiteral("/home/u/settings"));
    EXPECT_EQ(s.scopeFolder, data);
    EXPECT_FALSE(s.startupUpdateCheck);
    EXPECT_TRUE(s.newFirmwareMessage) << "a \"23\" written in this start is in force in this start";
}

TEST_F(ProgramSettingsStart, ValuesOfTheWrongKindAreRepairedWithAWarning)
{
    writeFile("[General]\n0=English\n3=COM5\n4=yes\n7=abc\n11=2\n14=red\n17=\n22=1.5\n12=12345\n2=COM5\n");
    WarningLog log;
    const SettingsAtStart s = ProgramSettings(path).loadAll(data);

    struct Case
    {
        const char* name;
        const char* storedAfter;
        bool warned;
    };
    // "0"=English becomes "1" with a warning. "11"=2 is kept without a warning, because any whole
    // number passes as a boolean. "12" is text, so anything is kept.
    const Case cases[] = {
        {"0", "1", true},  // the language module's value is repaired too, to its first Id
        {"3", "0", true},       {"4", "1", true},  {"7", "0", true},   {"14", "255", true},
        {"17", "1", true},      {"22", "0", true}, {"11", "2", false},  // any whole number is a valid boolean
        {"12", "12345", false},  // a text value holds anything
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stored(c.name), QString::fromLatin1(c.storedAfter)) << c.name;
        EXPECT_EQ(log.mentions(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.name))), c.warned) << c.name;
    }
    EXPECT_EQ(s.portNumber, 0);
    EXPECT_TRUE(s.autoSearch);
    EXPECT_TRUE(s.beepOnErrors);
    EXPECT_EQ(s.petrolColour, 255);
    EXPECT_EQ(s.scopeArrangement, 1);
    EXPECT_FALSE(s.startupUpdateCheck);
    EXPECT_TRUE(s.portChosen);

    // Once repaired, the next start is quiet.
    WarningLog second;
    ProgramSettings(path).loadAll(data);
    // The second WarningLog cleared the shared lines, so an empty list proves that the repaired
    // file loads with no warnings.
    EXPECT_TRUE(WarningLog::lines().isEmpty()) << qPrintable(WarningLog::lines().join(QLatin1Char('\n')));
}

TEST_F(ProgramSettingsStart, NothingIsWrittenWhileTheKeyIsMissing)
{
    // The key's folder cannot be made: a file stands in its place.
    const QString blocker = dir.filePath(QStringLiteral("blocked"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The path goes through a regular file, so its folder can never be made and the key cannot be
    // opened.
    const QString unreachable = blocker + QStringLiteral("/Fumarex System.ini");
    ProgramSettings settings(unreachable);
    const SettingsAtStart s = settings.loadAll(data);
    EXPECT_FALSE(s.keyOpened);
    EXPECT_FALSE(s.firstStart);
    EXPECT_FALSE(s.portChosen);
    // The run goes on with the defaults.
    EXPECT_EQ(s.gasColour, 0xFF0000);
    EXPECT_TRUE(s.autoSearch);
    EXPECT_EQ(s.settingsFolder, data);

    // The file at path does not exist in this test. Each read returns the default it is given, and
    // each write returns false. The last check shows that none of these calls created the file.
    ProgramSettings missing(path);
    EXPECT_EQ(missing.readIntStoringDefault(QStringLiteral("W00103"), 7), 7);
    EXPECT_EQ(missing.readTextStoringDefault(QStringLiteral("19"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_FALSE(missing.writeChannelValue(1, 3, 5.0));
    EXPECT_FALSE(missing.writeGaugePlacement(1, {100, 50, 10, 10}));
    EXPECT_FALSE(missing.writeGaugeColour(1, 255));
    EXPECT_FALSE(missing.storePlacement(QRect(10, 10, 800, 600), QSize(800, 600), false, QRect(0, 0, 1920, 1080)));
    EXPECT_EQ(missing.readGaugeColour(1), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(ProgramSettingsStart, PlacementIsStoredOnlyWhenRememberedAndDeleteAllRemovesItWithTheRest)
{
    ProgramSettings settings(path);
    settings.loadAll(data);
    const QRect screen(0, 0, 1920, 1080);

    // Neither remembered: nothing changes.
    ASSERT_TRUE(settings.storePlacement(QRect(100, 50, 800, 600), QSize(792, 570), false, screen));
    EXPECT_EQ(stored("7"), QStringLiteral("0"));
    EXPECT_EQ(stored("9"), QStringLiteral("0"));

    // Turning on "5" alone makes only the position remembered.
    ASSERT_TRUE(settings.writeInt(QStringLiteral("5"), 1));
    ASSERT_TRUE(settings.storePlacement(QRect(1500, -20, 800, 600), QSize(792, 570), false, screen));
    // The window at x 1500 with width 800 would pass the 1920-wide screen, so 1920 − 800 = 1120 is
    // stored. The y of −20 is stored as 0.
    EXPECT_EQ(stored("7"), QStringLiteral("1120"));
    EXPECT_EQ(stored("8"), QStringLiteral("0"));
    EXPECT_EQ(stored("9"), QStringLiteral("0")) << "the size is not remembered";

    ASSERT_TRUE(settings.writeInt(QStringLiteral("6"), 1));
    // A maximised frame at −8,−8 with both values remembered gives a stored position of 0 and a
    // size equal to the screen, 1920×1080.
    ASSERT_TRUE(settings.storePlacement(QRect(-8, -8, 1936, 1056), QSize(1920, 1026), true, screen));
    EXPECT_EQ(stored("7"), QStringLiteral("0"));
    EXPECT_EQ(stored("9"), QStringLiteral("1920"));
    EXPECT_EQ(stored("10"), QStringLiteral("1080"));
    // The next start opens it maximised.
    const auto start = WindowPlacement::atStart(settings.storedPlacement(), screen);
    EXPECT_TRUE(start.maximised);
    EXPECT_EQ(start.position, QPoint(0, 0));

    // Delete-all after the placement was stored: nothing survives, later writes stay out.
    ASSERT_TRUE(settings.deleteKey());
    EXPECT_FALSE(settings.storePlacement(QRect(100, 50, 800, 600), QSize(792, 570), false, screen));
    EXPECT_FALSE(settings.writeText(QStringLiteral("2"), QStringLiteral("COM3")));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(settings.storedPlacement().rememberPosition);

    // The next start is a first start again.
    const SettingsAtStart next = settings.loadAll(data);
    EXPECT_TRUE(next.firstStart);
    EXPECT_EQ(stored("5"), QStringLiteral("0"));
    EXPECT_EQ(stored("9"), QStringLiteral("0"));
}

TEST_F(ProgramSettingsStart, ChannelAndGaugeValuesOfOneLiveParameter)
{
    ProgramSettings settings(path);
    // createKey without loadAll leaves the key empty, so valueNames() can show whether a write
    // added anything.
    ASSERT_TRUE(settings.createKey());

    struct ChannelCase
    {
        int property;
        double value;
        const char* storedText;  // nullptr: nothing written
    };
    // Values are cut toward zero (85.9 gives 85, −2.9 gives −2) and capped at the largest int for
    // 1e12. The property numbers 0 and 5, and a NaN value, are refused and write nothing.
    const ChannelCase channel[] = {
        {1, 1.0, "1"},
        {2, 85.9, "85"},
        {3, -2.9, "-2"},
        {4, 1e12, "2147483647"},
        {0, 5.0, nullptr},
        {5, 5.0, nullptr},
        {2, std::numeric_limits<double>::quiet_NaN(), nullptr},
    };
    for (const auto& c : channel) {
        // The key is recreated for each case, so an empty valueNames() means this case wrote
        // nothing.
        ASSERT_TRUE(settings.deleteKey() && settings.createKey());
        EXPECT_EQ(settings.writeChannelValue(25, c.property, c.value), c.storedText != nullptr) << c.property;
        if (c.storedText)
            EXPECT_EQ(settings.readText(settingnames::channel(25, c.property)), QString::fromLatin1(c.storedText));
        else
            EXPECT_TRUE(settings.valueNames().isEmpty()) << c.property;
    }
    EXPECT_EQ(settings.channelPosition(7), 0);
    ASSERT_TRUE(settings.writeChannelValue(7, 2, 40.0));
    // channelPosition reads property 2: it gives 0 before any write and 40 after 40.0 is written
    // there.
    EXPECT_EQ(settings.channelPosition(7), 40);

    // A gauge never opened: all "not applied", and reading stores nothing.
    ASSERT_TRUE(settings.deleteKey() && settings.createKey());
    // −1 in each field means "not applied". Reading an unopened gauge must not store these values.
    const auto none = settings.readGaugePlacement(3);
    EXPECT_EQ(none.width, -1);
    EXPECT_EQ(none.height, -1);
    EXPECT_EQ(none.top, -1);
    EXPECT_EQ(none.left, -1);
    EXPECT_EQ(settings.readGaugeColour(3), 0);
    EXPECT_TRUE(settings.valueNames().isEmpty());

    // The fields are in the order width, height, top, left, as the read-back below confirms.
    ASSERT_TRUE(settings.writeGaugePlacement(3, {523, 166, 0, 200}));
    ASSERT_TRUE(settings.writeGaugeColour(3, 0xFF));
    EXPECT_EQ(settings.readText(QStringLiteral("WPBW3")), QStringLiteral("523"));
    EXPECT_EQ(settings.readText(QStringLiteral("WPBL3")), QStringLiteral("200"));
    const auto back = settings.readGaugePlacement(3);
    EXPECT_EQ(back.width, 523);
    EXPECT_EQ(back.height, 166);
    EXPECT_EQ(back.top, 0);
    EXPECT_EQ(back.left, 200);
    EXPECT_EQ(settings.readGaugeColour(3), 0xFF);

    WarningLog log;
    ASSERT_TRUE(settings.writeText(QStringLiteral("WPBT3"), QStringLiteral("top")));
    // Text that is not a number gives −1 for that field and a warning that names it, and the
    // stored value is rewritten to "−1".
    EXPECT_EQ(settings.readGaugePlacement(3).top, -1);
    EXPECT_TRUE(log.mentions(QStringLiteral("\"WPBT3\"")));
    EXPECT_EQ(settings.readText(QStringLiteral("WPBT3")), QStringLiteral("-1"));
}

TEST(ProgramSettingNames, PatternsOfChannelAndGaugeValues)
{
    struct Case
    {
        QString name;
        const char* expected;
    };
    // The channel number is padded to three digits and the property to two, so "W00103" is channel
    // 1, property 3. Channel 1000 simply widens to four digits.
    const Case cases[] = {
        {settingnames::channel(1, 3), "W00103"},   {settingnames::channel(25, 1), "W02501"},
        {settingnames::channel(123, 4), "W12304"}, {settingnames::channel(1000, 2), "W100002"},
        {settingnames::gaugeWidth(7), "WPBW7"},    {settingnames::gaugeHeight(7), "WPBH7"},
        {settingnames::gaugeTop(42), "WPBT42"},    {settingnames::gaugeLeft(42), "WPBL42"},
        {settingnames::gaugeColour(20), "DPB20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, QString::fromLatin1(c.expected));
}

TEST(ProgramSettingNames, DataFolderSitsInTheDocumentsFolderWithoutATrailingSeparator)
{
    // documentsFolder ends in '/', so dataFolder appends "fumarex" with no separator of its own
    // and no trailing one.
    EXPECT_TRUE(ProgramSettings::documentsFolder().endsWith(QLatin1Char('/')));
    EXPECT_EQ(ProgramSettings::dataFolder(), ProgramSettings::documentsFolder() + QStringLiteral("fumarex"));
}
