/*
 * Tests how the fake D2XX library's devices are listed, how port numbers map to device indexes,
 * and how a stored serial picks a device. Each fixture test starts from an empty fake device list,
 * and the devices added with fake_ftd2xx_add_device are listed in the order they were added, from
 * index 0. The last test chains listing, serial choice and opening, then checks which fake device
 * was opened and which received the written byte.
 */
#include "ListaFtdi.h"
#include "FakeFtd2xxFixture.h"
#include "PortFtdi.h"
#include "TFtdi.h"

namespace {

using ListaFtdiTest = FakeFtd2xxTest;

TEST_F(ListaFtdiTest, ListsIndexDescriptionAndSerialOfEveryDevice)
{
    // The 63-character description and the 15-character serial of the third device are the long
    // texts checked below.
    const std::string longDescription(63, 'D');
    fake_ftd2xx_add_device("FT0001", "Gas link");
    fake_ftd2xx_add_device("FT0002", "");
    fake_ftd2xx_add_device("ABCDEFGHIJKLMNO", longDescription.c_str());

    const auto list = ListaFtdi(fakeFtd2xx()).Urzadzenia();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].index, 0);
    EXPECT_EQ(list[0].description, QStringLiteral("Gas link"));
    EXPECT_EQ(list[0].serial, QStringLiteral("FT0001"));
    EXPECT_EQ(list[1].index, 1);
    // The device added with an empty description is expected to be listed as "USB<->Serial".
    EXPECT_EQ(list[1].description, QStringLiteral("USB<->Serial"));
    EXPECT_EQ(list[1].serial, QStringLiteral("FT0002"));
    // Texts that fill the library's fields come through whole.
    EXPECT_EQ(list[2].index, 2);
    EXPECT_EQ(list[2].serial, QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_EQ(list[2].description, QString::fromStdString(longDescription));

    TFtdi ftdi(fakeFtd2xx());
    // The static overload lists from the library a TFtdi has already loaded and sees the same
    // three devices.
    EXPECT_EQ(ListaFtdi::Urzadzenia(ftdi.Biblioteka()).size(), 3u);
}

TEST_F(ListaFtdiTest, EmptyWithoutDevicesOrWithoutTheLibrary)
{
    EXPECT_TRUE(ListaFtdi(fakeFtd2xx()).Urzadzenia().empty());
    fake_ftd2xx_add_device("FT0001", "Gas link");
    // A device is present here, so the empty list comes from the library variant without the
    // per-index detail call, not from an empty bus.
    EXPECT_TRUE(ListaFtdi(fakeFtd2xxIncomplete()).Urzadzenia().empty());
    EXPECT_TRUE(ListaFtdi(missingFtd2xx()).Urzadzenia().empty());
}

TEST(PortFtdi, NumbersFrom1024NameDeviceIndexes)
{
    EXPECT_FALSE(portftdi::JestFtdi(1));
    EXPECT_FALSE(portftdi::JestFtdi(1023));
    // Port numbers are 1024 plus the device index, so 1024 is index 0 and index 2 becomes 1026 and
    // back.
    EXPECT_TRUE(portftdi::JestFtdi(1024));
    EXPECT_TRUE(portftdi::JestFtdi(1030));
    EXPECT_EQ(portftdi::NumerPortu(2), 1026);
    EXPECT_EQ(portftdi::Indeks(1026), 2);
}

TEST(PortFtdi, StoredSerialChoosesTheDeviceElseTheFirst)
{
    const std::vector<TNazwaPortu> devices = {
        {0, QStringLiteral("A"), QStringLiteral("FT0001")},
        {1, QStringLiteral("B"), QStringLiteral("FT0002")},
        {2, QStringLiteral("C"), QStringLiteral("FT0002")},
    };
    struct Case
    {
        const char* serial;
        int index;
    };
    // Serials are compared exactly, and the first matching device wins. A serial that matches
    // nothing falls back to index 0.
    const Case cases[] = {
        {"FT0002", 1},  // the first of two with that number
        {"FT0001", 0}, {"ft0002", 0},  // exact match only
        {"FT000", 0},  {"", 0},       {"MISSING", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        EXPECT_EQ(portftdi::WybierzUrzadzenie(devices, QString::fromLatin1(c.serial)), c.index);
    }
    // An empty device list also gives index 0.
    EXPECT_EQ(portftdi::WybierzUrzadzenie({}, QStringLiteral("FT0001")), 0);
}

TEST_F(ListaFtdiTest, OpensTheDeviceWithTheStoredSerialWhateverThePortNumber)
{
    fake_ftd2xx_add_device("FT0001", "A");
    fake_ftd2xx_add_device("FT0002", "B");
    fake_ftd2xx_add_device("FT0003", "C");
    TFtdi ftdi(fakeFtd2xx());
    struct Case
    {
        const char* stored;
        int opened;
    };
    // "GONE" matches no device, so the fallback index 0 is opened and receives the byte.
    for (const Case& c : {Case{"FT0003", 2}, Case{"FT0002", 1}, Case{"GONE", 0}}) {
        SCOPED_TRACE(c.stored);
        const int index =
            portftdi::WybierzUrzadzenie(ListaFtdi::Urzadzenia(ftdi.Biblioteka()), QString::fromLatin1(c.stored));
        ASSERT_EQ(ftdi.Open(index), d2xx::Ok);
        EXPECT_EQ(fake_ftd2xx_open_device(), c.opened);
        const unsigned char byte = 0x42;
        ftdi.Write(&byte, 1);
        EXPECT_EQ(written(c.opened), std::vector<unsigned char>{0x42});
    }
}

}  // namespace
