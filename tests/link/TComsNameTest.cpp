/*
 * Checks how TComsName builds its port lists. System serial ports that carry a fixed COM number
 * are listed, along with their descriptions. Aliases stored under "Ports/COMn" in the settings are
 * listed only while their absolute target path exists. FTDI adapters are read from the D2XX
 * library that is passed in. Each test gets its own settings file in a temporary directory, so no
 * test sees another's aliases.
 */
#include "TComsName.h"
#include "FakeFtd2xxFixture.h"
#include "ProgramSettings.h"
#include "PseudoTerminal.h"
#include "SerialDeviceNames.h"
#include "UstawieniaProgramuTestu.h"

#include <QFile>

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TComsNameTest : public ::testing::Test
{
protected:
    // Every test writes aliases through these settings, so the settings key must exist before any
    // test body runs.
    void SetUp() override { ASSERT_TRUE(settings->createKey()); }

    QTemporaryDir dir;
    // The settings file lives in the fixture's temporary directory, so each test starts with no
    // "Ports/" aliases.
    std::shared_ptr<ProgramSettings> settings =
        std::make_shared<ProgramSettings>(dir.filePath(QStringLiteral("settings.ini")));
};

}  // namespace

TEST_F(TComsNameTest, ListsTheSystemsPortsThatHaveANumber)
{
    QStringList expected;
    std::map<int, QString> descriptions;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        // A port without a fixed COM number is skipped, so the expected list holds only names like
        // "COM3".
        if (const auto com = SerialDeviceNames::fixedComNumber(info.systemLocation())) {
            expected << QStringLiteral("COM%1").arg(*com);
            // Only non-empty descriptions are expected in FriendlyNames, keyed by the COM number.
            if (!info.description().isEmpty())
                descriptions[*com] = info.description();
        }
    }
    TComsName names(settings);
    EXPECT_EQ(names.ListPorts(), expected);
    // With no aliases in the settings, the registry listing matches the system listing exactly.
    EXPECT_EQ(names.ListRegistryPorts(), expected);
    EXPECT_EQ(names.FriendlyNames(), descriptions);
    // A TComsName built without a library path lists no FTDI adapters.
    EXPECT_TRUE(names.ListFtdiDevices().empty());
}

TEST_F(TComsNameTest, AnAliasIsListedWhileItsDeviceExists)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    // The alias names a link of this test's own, so that when it goes no other test's new
    // pseudo-terminal can take its place under the same name.
    const QString link = dir.filePath(QStringLiteral("tty-link"));
    ASSERT_TRUE(QFile::link(pty.slavePath(), link));
    ASSERT_TRUE(settings->writeText(QStringLiteral("Ports/COM900"), link));
    // An alias whose target does not exist is left out.
    ASSERT_TRUE(settings->writeText(QStringLiteral("Ports/COM901"), dir.filePath(QStringLiteral("gone"))));
    // An alias whose target is not an absolute path is also left out.
    ASSERT_TRUE(settings->writeText(QStringLiteral("Ports/COM902"), QStringLiteral("not/absolute")));

    TComsName names(settings);
    const QStringList& list = names.ListPorts();
    EXPECT_TRUE(list.contains(QStringLiteral("COM900"))) << qPrintable(list.join(QLatin1Char(',')));
    EXPECT_FALSE(list.contains(QStringLiteral("COM901")));
    EXPECT_FALSE(list.contains(QStringLiteral("COM902")));
    // For an alias, FriendlyName gives the target path. An unknown number gives an empty string.
    EXPECT_EQ(names.FriendlyName(900), link);
    EXPECT_EQ(names.FriendlyName(899), QString());

    // The device goes: the next listing refills the same list without it; the name stays known.
    ASSERT_TRUE(QFile::remove(link));
    // ListRegistryPorts returns a reference to the same list that ListPorts returned, refilled in
    // place. The reference held in list therefore already shows the removal.
    EXPECT_EQ(&names.ListRegistryPorts(), &list);
    EXPECT_FALSE(list.contains(QStringLiteral("COM900")));
    EXPECT_EQ(names.FriendlyName(900), link);
}

TEST_F(TComsNameTest, WithoutSettingsOfItsOwnItUsesTheRunsSettings)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    ASSERT_TRUE(settings->writeText(QStringLiteral("Ports/COM1000"), pty.slavePath()));
    // While ustawieniaPrzebiegu lives, these settings are the run's settings, so the default-built
    // TComsName below sees the COM1000 alias.
    const testsupport::ZmianaUstawienProgramu ustawieniaPrzebiegu(settings);

    TComsName names;
    EXPECT_TRUE(names.ListRegistryPorts().contains(QStringLiteral("COM1000")));
}

TEST_F(TComsNameTest, ListsTheFtdiAdaptersOfTheLibraryAndNoneWithoutIt)
{
    fake_ftd2xx_reset();
    struct Reset
    {
        // The destructor clears the fake library's devices even when an ASSERT below returns
        // early, so later tests start empty.
        ~Reset() { fake_ftd2xx_reset(); }
    } reset;
    fake_ftd2xx_add_device("FT0001", "Gas link");
    // An adapter with an empty description is reported as "USB<->Serial", as checked at list[1].
    fake_ftd2xx_add_device("FT0002", "");

    TComsName names(settings, fakeFtd2xx());
    auto list = names.ListFtdiDevices();
    ASSERT_EQ(list.size(), 2u);
    // index is the adapter's position in the library's device list, in the order the devices were
    // added.
    EXPECT_EQ(list[0].index, 0);
    EXPECT_EQ(list[0].description, QStringLiteral("Gas link"));
    EXPECT_EQ(list[0].serial, QStringLiteral("FT0001"));
    EXPECT_EQ(list[1].index, 1);
    EXPECT_EQ(list[1].description, QStringLiteral("USB<->Serial"));
    EXPECT_EQ(list[1].serial, QStringLiteral("FT0002"));

    // Every call reads the library again: an adapter plugged in since shows.
    fake_ftd2xx_add_device("FT0003", "Third");
    list = names.ListFtdiDevices();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].serial, QStringLiteral("FT0003"));

    // Without the library, or with one lacking an entry point: no adapters, COM ports as before.
    for (const QString& library : {missingFtd2xx(), fakeFtd2xxIncomplete()}) {
        SCOPED_TRACE(qPrintable(library));
        TComsName without(settings, library);
        EXPECT_TRUE(without.ListFtdiDevices().empty());
        EXPECT_EQ(without.ListRegistryPorts(), names.ListRegistryPorts());
    }
}
