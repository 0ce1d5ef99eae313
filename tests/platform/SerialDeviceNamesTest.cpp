/*
 * These tests cover SerialDeviceNames, which turns COM numbers into device names and back. On
 * Windows, numbers 1 to 1023 are simply COMn. On Linux a fixed rule maps three bands to ttyS,
 * ttyUSB and ttyACM devices. Numbers above those bands, up to 1023, come only from aliases written
 * under the "Ports" group of a ProgramSettings. resolve takes a port name as given and returns the
 * device to open. The fixture creates the settings key before each test so that alias writes are
 * accepted.
 */
#include "SerialDeviceNames.h"
#include "ProgramSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using System = SerialDeviceNames::System;

class SerialDeviceNamesTest : public ::testing::Test
{
protected:
    // ProgramSettings refuses writes until its key exists, so without this every alias() call
    // would fail its assertion.
    void SetUp() override { ASSERT_TRUE(settings.createKey()); }
    void alias(const char* name, const QString& path)
    {
        // The name is stored exactly as given, with its case and any leading zero, so aliases()
        // has to decide which names to accept.
        ASSERT_TRUE(settings.writeText(QStringLiteral("Ports/") + QString::fromLatin1(name), path));
    }

    QTemporaryDir dir;
    // This must come after dir, because members are initialised in declaration order and the path
    // comes from dir.
    ProgramSettings settings{dir.filePath(QStringLiteral("settings.ini"))};
};

}  // namespace

// One table for both directions: a case with a number and a path must map each to the other;
// a case with only one of them must map it to nothing.
TEST_F(SerialDeviceNamesTest, FixedRuleBothWays)
{
    // Linux bands, traced from the table: COM n in 1..256 gives ttyS(n-1), so 4 gives ttyS3. n in
    // 257..512 gives ttyUSB(n-257). n in 513..895 gives ttyACM(n-513), so 895 gives ttyACM382.
    // Going back, ttyS256 would be 257 and ttyACM383 would be 896, both outside their band, so
    // each gives nothing. Leading zeros, signs, suffixes and missing digits are refused.
    struct Case
    {
        System system;
        std::optional<int> com;
        std::optional<QString> path;
    };
    const QString none;
    const Case cases[] = {
        {System::Linux, 1, QStringLiteral("/dev/ttyS0")},
        {System::Linux, 4, QStringLiteral("/dev/ttyS3")},
        {System::Linux, 256, QStringLiteral("/dev/ttyS255")},
        {System::Linux, 257, QStringLiteral("/dev/ttyUSB0")},
        {System::Linux, 512, QStringLiteral("/dev/ttyUSB255")},
        {System::Linux, 513, QStringLiteral("/dev/ttyACM0")},
        {System::Linux, 895, QStringLiteral("/dev/ttyACM382")},
        {System::Linux, 0, std::nullopt},
        {System::Linux, -1, std::nullopt},
        {System::Linux, 896, std::nullopt},  // alias range, nothing set
        {System::Linux, 1023, std::nullopt},
        {System::Linux, 1024, std::nullopt},  // FTDI
        {System::Linux, std::nullopt, QStringLiteral("/dev/ttyS256")},
        {System::Linux, std::nullopt, QStringLiteral("/dev/ttyS01")},
        {System::Linux, std::nullopt, QStringLiteral("/dev/ttyS")},
        {System::Linux, std::nullopt, QStringLiteral("/dev/ttyS-1")},
        {System::Linux, std::nullopt, QStringLiteral("/dev/ttyS1x")},
        {System::Linux, std::nullopt, QStringLiteral("/dev/ttyUSB256")},
        {System::Linux, std::nullopt, QStringLiteral("/dev/ttyACM383")},
        {System::Linux, std::nullopt, QStringLiteral("/dev/ttyAMA0")},
        {System::Linux, std::nullopt, QStringLiteral("/dev/pts/3")},
        {System::Linux, std::nullopt, QStringLiteral("ttyS0")},
        {System::Linux, std::nullopt, QStringLiteral("COM1")},
        {System::Windows, 1, QStringLiteral("COM1")},
        {System::Windows, 10, QStringLiteral("COM10")},
        {System::Windows, 1023, QStringLiteral("COM1023")},
        {System::Windows, 0, std::nullopt},
        {System::Windows, 1024, std::nullopt},
        {System::Windows, std::nullopt, QStringLiteral("COM0")},
        {System::Windows, std::nullopt, QStringLiteral("COM05")},
        {System::Windows, std::nullopt, QStringLiteral("/dev/ttyS0")},
    };
    // A number of -99 in the label marks a case with no COM number.
    for (const auto& c : cases) {
        const auto label = (c.system == System::Linux ? QStringLiteral("linux ") : QStringLiteral("windows "))
            + QString::number(c.com.value_or(-99)) + QLatin1Char(' ') + c.path.value_or(none);
        if (c.com) {
            EXPECT_EQ(SerialDeviceNames::fixedDevicePath(*c.com, c.system), c.path) << qPrintable(label);
        }
        if (c.path) {
            EXPECT_EQ(SerialDeviceNames::fixedComNumber(*c.path, c.system), c.com) << qPrintable(label);
        }
        // No alias is set in this test, so the settings-aware lookups must agree with the fixed
        // rule on every case that has both sides.
        if (c.com && c.path) {
            EXPECT_EQ(SerialDeviceNames::devicePath(*c.com, settings, c.system), c.path) << qPrintable(label);
            EXPECT_EQ(SerialDeviceNames::comNumber(*c.path, settings, c.system), c.com) << qPrintable(label);
        }
    }
}

// comNumberOfName takes "COM" in any case followed by 1..1023, with an optional "\\.\" prefix.
// Blanks, a suffix, zero, a sign, the "\\?\" prefix and other device names all give nothing.
TEST_F(SerialDeviceNamesTest, PortNamesAsTheLinkBuildsThem)
{
    struct Case
    {
        const char* name;
        std::optional<int> com;
    };
    const Case cases[] = {
        {"COM1", 1},     {"COM8", 8},   {"\\\\.\\COM10", 10}, {"Com5", 5},        {"com1023", 1023},
        {"COM1024", {}}, {"COM0", {}},  {"COM", {}},          {"COM-1", {}},      {"COM 5", {}},
        {"\\\\.\\", {}}, {"COM5x", {}}, {"LPT1", {}},         {"/dev/ttyS0", {}}, {"\\\\?\\COM5", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SerialDeviceNames::comNumberOfName(QString::fromLatin1(c.name)), c.com) << c.name;
}

// Only names COMn in the alias range are accepted: "com904" counts, but "COM0907", COM1 and
// COM1024 do not. The path must be absolute, non-empty, free of "..", free of a line break, and
// must not end in a slash. Names outside COMn, such as "Printer", are ignored.
TEST_F(SerialDeviceNamesTest, AliasesComeFromThePortsGroupAndBadOnesAreLeftOut)
{
    alias("COM900", QStringLiteral("/tmp/emulator-tty"));
    alias("com904", QStringLiteral("/dev/pts/7"));
    alias("COM1023", QStringLiteral("/dev/pts/9"));
    alias("COM901", QStringLiteral("relative/tty"));
    alias("COM902", QStringLiteral("/tmp/../etc/passwd"));
    alias("COM903", QString());
    alias("COM905", QStringLiteral("/dev/pts/5\n/etc/x"));
    alias("COM906", QStringLiteral("/dev/pts/"));
    alias("COM1", QStringLiteral("/dev/pts/1"));  // below the alias range: the fixed rule stays
    alias("COM1024", QStringLiteral("/dev/pts/2"));  // FTDI numbers are no aliases
    alias("COM0907", QStringLiteral("/dev/pts/3"));
    alias("Printer", QStringLiteral("/dev/lp0"));

    const std::map<int, QString> expected{{900, QStringLiteral("/tmp/emulator-tty")},
                                          {904, QStringLiteral("/dev/pts/7")},
                                          {1023, QStringLiteral("/dev/pts/9")}};
    EXPECT_EQ(SerialDeviceNames::aliases(settings), expected);

    EXPECT_EQ(SerialDeviceNames::devicePath(900, settings), QStringLiteral("/tmp/emulator-tty"));
    // COM901 had a relative path, which was rejected, and no fixed rule covers 901.
    EXPECT_EQ(SerialDeviceNames::devicePath(901, settings), std::nullopt);
    EXPECT_EQ(SerialDeviceNames::devicePath(1, settings), QStringLiteral("/dev/ttyS0"));
    EXPECT_EQ(SerialDeviceNames::comNumber(QStringLiteral("/dev/pts/7"), settings), 904);
    // The COM1 alias was ignored, so its path maps back to nothing; "/dev/pts/1" is not a
    // fixed-rule name either.
    EXPECT_EQ(SerialDeviceNames::comNumber(QStringLiteral("/dev/pts/1"), settings), std::nullopt);
    // The path of the rejected COM902 alias is not reduced to "/etc/passwd", so that path matches
    // no alias.
    EXPECT_EQ(SerialDeviceNames::comNumber(QStringLiteral("/etc/passwd"), settings), std::nullopt);

    // Windows names every port itself; aliases are a Linux matter.
    EXPECT_TRUE(SerialDeviceNames::aliases(settings, System::Windows).empty());
    // On Windows the alias is ignored and 900 maps to COM900 by the plain rule.
    EXPECT_EQ(SerialDeviceNames::devicePath(900, settings, System::Windows), QStringLiteral("COM900"));
}

// resolve parses COM names like comNumberOfName and then maps the number through devicePath. On
// Linux it also passes an absolute path through unchanged, while a relative path or an empty name
// gives nothing. On Windows only COM names resolve.
TEST_F(SerialDeviceNamesTest, ResolvesTheNamesGivenToTheSerialPort)
{
    alias("COM900", QStringLiteral("/tmp/emulator-tty"));
    struct Case
    {
        System system;
        const char* name;
        std::optional<QString> device;
    };
    const Case cases[] = {
        {System::Linux, "COM8", QStringLiteral("/dev/ttyS7")},
        {System::Linux, "\\\\.\\COM258", QStringLiteral("/dev/ttyUSB1")},
        {System::Linux, "\\\\.\\COM900", QStringLiteral("/tmp/emulator-tty")},
        {System::Linux, "\\\\.\\COM901", std::nullopt},
        {System::Linux, "/dev/pts/3", QStringLiteral("/dev/pts/3")},
        {System::Linux, "pts/3", std::nullopt},
        {System::Linux, "", std::nullopt},
        {System::Windows, "\\\\.\\COM10", QStringLiteral("COM10")},
        {System::Windows, "COM3", QStringLiteral("COM3")},
        {System::Windows, "/dev/pts/3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SerialDeviceNames::resolve(QString::fromLatin1(c.name), settings, c.system), c.device) << c.name;
}
