/*
 * Exercises the D2XX wrappers against a fake library. BibliotekaD2xx loads one set of entry
 * points, and TFtdi, ListaFtdi and TSerialComs each load through it. TFtdi opens a device by index
 * and drives it: configure, write, read, purge, close. A missing or incomplete library leaves
 * every wrapper unavailable and every call failing. A closed or replaced handle is forgotten, so
 * the fake's count of stale-handle calls stays zero.
 */
#include "TFtdi.h"
#include "FakeFtd2xxFixture.h"
#include "ListaFtdi.h"
#include "TSerialComs.h"

#include <memory>

namespace {

using TFtdiTest = FakeFtd2xxTest;

TEST_F(TFtdiTest, LoadsTheLibraryForEveryUser)
{
    EXPECT_TRUE(TFtdi(fakeFtd2xx()).Dostepna());
    EXPECT_TRUE(ListaFtdi(fakeFtd2xx()).Dostepna());
    EXPECT_TRUE(TSerialComs(fakeFtd2xx(), 0).Dostepna());
    // An empty Blad() is how a fully loaded entry-point set reports success.
    EXPECT_TRUE(BibliotekaD2xx(BibliotekaD2xx::Zestaw::Adapter, fakeFtd2xx()).Blad().isEmpty());
}

TEST_F(TFtdiTest, LibraryMissingOrLackingOneEntryPointLeavesOnlyComPorts)
{
    fake_ftd2xx_add_device("FT1", "Adapter");
    for (const QString& path : {fakeFtd2xxIncomplete(), missingFtd2xx()}) {
        SCOPED_TRACE(path.toStdString());
        for (auto zestaw : {BibliotekaD2xx::Zestaw::Adapter, BibliotekaD2xx::Zestaw::PortObd,
                            BibliotekaD2xx::Zestaw::ListaUrzadzen}) {
            // Each Zestaw is refused on its own when any of its entry points is absent.
            BibliotekaD2xx biblioteka(zestaw, path);
            EXPECT_FALSE(biblioteka.Dostepna());
            EXPECT_FALSE(biblioteka.Blad().isEmpty());
            // Nothing half-loaded is left to call.
            EXPECT_EQ(biblioteka.f().Open, nullptr);
            EXPECT_EQ(biblioteka.f().ListDevices, nullptr);
        }

        TFtdi ftdi(path);
        EXPECT_FALSE(ftdi.Dostepna());
        // Without the library, every TFtdi call fails: Read, Write and InQueCount give -1, and
        // Open gives a non-Ok status.
        EXPECT_NE(ftdi.Open(0), d2xx::Ok);
        EXPECT_FALSE(ftdi.Otwarty());
        EXPECT_FALSE(ftdi.Connected());
        std::uint8_t b[4] = {};
        EXPECT_EQ(ftdi.Read(b, 4), -1);
        EXPECT_EQ(ftdi.Write(b, 4), -1);
        EXPECT_EQ(ftdi.InQueCount(), -1);
        EXPECT_FALSE(ftdi.GetWersjaSterownikaFtdi().has_value());

        EXPECT_TRUE(ListaFtdi(path).Urzadzenia().empty());
        TSerialComs port(path, 0);
        EXPECT_FALSE(port.Open(1024, 38400, d2xx::Bits8, d2xx::ParityNone, d2xx::StopBits1));
    }
    // None of the attempts above left a fake device open.
    EXPECT_EQ(fake_ftd2xx_open_device(), -1);
    // The error text names the missing entry point, here FT_GetDeviceInfoDetail.
    EXPECT_NE(BibliotekaD2xx(BibliotekaD2xx::Zestaw::Adapter, fakeFtd2xxIncomplete())
                  .Blad()
                  .indexOf(QStringLiteral("FT_GetDeviceInfoDetail")),
              -1);
}

TEST_F(TFtdiTest, OpensConfiguresAndCarriesBytesBothWays)
{
    fake_ftd2xx_add_device("FT1", "First");
    fake_ftd2xx_add_device("FT2", "Second");
    fake_ftd2xx_set_driver_version(0x00020812);
    TFtdi ftdi(fakeFtd2xx());

    ASSERT_EQ(ftdi.Open(1), d2xx::Ok);
    // Open takes the library's device index, so Open(1) reaches the second device added.
    EXPECT_EQ(fake_ftd2xx_open_device(), 1);
    EXPECT_EQ(ftdi.SetDataCharacteristics(d2xx::Bits8, d2xx::StopBits1, d2xx::ParityOdd), d2xx::Ok);
    EXPECT_EQ(ftdi.SetNonStandardBaudRate(19200), d2xx::Ok);
    EXPECT_EQ(ftdi.ResetDevice(), d2xx::Ok);
    const FakeFtd2xxState s = state(1);
    EXPECT_EQ(s.wordLength, 8u);
    EXPECT_EQ(s.stopBits, 0u);
    EXPECT_EQ(s.parity, 1u);
    // The divisor is 3000000 / baud, truncated: 3000000 / 19200 = 156.25 gives 156.
    EXPECT_EQ(s.divisor, 156u);
    EXPECT_EQ(s.resetCount, 1);
    EXPECT_TRUE(ftdi.Connected());

    const std::vector<unsigned char> out = {0x55, 0x00, 0xAA, 0x0D};
    EXPECT_EQ(ftdi.Write(out.data(), 4), 4);
    EXPECT_EQ(written(1), out);
    EXPECT_TRUE(written(0).empty());

    const unsigned char in[] = {0x01, 0x02, 0x03, 0x04, 0x05};
    fake_ftd2xx_feed(1, in, 5);
    EXPECT_EQ(ftdi.InQueCount(), 5);
    std::uint8_t buffer[8] = {};
    EXPECT_EQ(ftdi.Read(buffer, 3), 3);
    EXPECT_EQ(buffer[2], 0x03);
    EXPECT_EQ(ftdi.InQueCount(), 2);
    // PurgeRx sends mask 1 and PurgeTx sends mask 2. After PurgeRx, the two unread bytes are gone.
    EXPECT_EQ(ftdi.PurgeRx(), 0);
    EXPECT_EQ(state(1).lastPurgeMask, 1u);
    EXPECT_EQ(ftdi.InQueCount(), 0);
    EXPECT_EQ(ftdi.PurgeTx(), 0);
    EXPECT_EQ(state(1).lastPurgeMask, 2u);

    // The driver version is passed through unchanged from the library.
    EXPECT_EQ(ftdi.GetWersjaSterownikaFtdi(), 0x00020812u);
    std::uint32_t count = 0;
    EXPECT_EQ(ftdi.CreateDeviceInfoList(count), d2xx::Ok);
    EXPECT_EQ(count, 2u);
    // No call reached the library with a handle it had already closed.
    EXPECT_EQ(fake_ftd2xx_stale_handle_calls(), 0u);
}

TEST_F(TFtdiTest, ClosedHandleIsForgottenAndNeverReachesTheLibrary)
{
    fake_ftd2xx_add_device("FT1", "First");
    TFtdi ftdi(fakeFtd2xx());
    ASSERT_EQ(ftdi.Open(0), d2xx::Ok);
    EXPECT_EQ(ftdi.Close(), d2xx::Ok);
    EXPECT_FALSE(ftdi.Otwarty());

    EXPECT_FALSE(ftdi.Connected());
    std::uint8_t b[2] = {1, 2};
    EXPECT_EQ(ftdi.Read(b, 2), -1);
    EXPECT_EQ(ftdi.Write(b, 2), -1);
    EXPECT_EQ(ftdi.InQueCount(), -1);
    EXPECT_NE(ftdi.PurgeRx(), 0);
    // After Close, calls fail inside TFtdi without reaching the library, which the stale-handle
    // count of zero confirms.
    EXPECT_NE(ftdi.ResetDevice(), d2xx::Ok);
    EXPECT_NE(ftdi.SetNonStandardBaudRate(19200), d2xx::Ok);
    EXPECT_FALSE(ftdi.GetWersjaSterownikaFtdi().has_value());
    // A second close (the link closes on every reconnect) does not call the library again.
    EXPECT_NE(ftdi.Close(), d2xx::Ok);
    // Device 0 was closed exactly once, although Close was called twice.
    EXPECT_EQ(state(0).closeCount, 1);
    EXPECT_EQ(fake_ftd2xx_stale_handle_calls(), 0u);
}

TEST_F(TFtdiTest, ReopenClosesTheDeviceStillOpenAndDestructorCloses)
{
    fake_ftd2xx_add_device("FT1", "First");
    fake_ftd2xx_add_device("FT2", "Second");
    auto ftdi = std::make_unique<TFtdi>(fakeFtd2xx());
    ASSERT_EQ(ftdi->Open(0), d2xx::Ok);
    // Opening a second device first closes the one still open, so device 0 shows one close.
    ASSERT_EQ(ftdi->Open(1), d2xx::Ok);
    EXPECT_EQ(state(0).closeCount, 1);
    EXPECT_EQ(fake_ftd2xx_open_device(), 1);
    // An index the library does not know fails and leaves nothing open.
    EXPECT_NE(ftdi->Open(5), d2xx::Ok);
    EXPECT_FALSE(ftdi->Otwarty());
    EXPECT_EQ(fake_ftd2xx_open_device(), -1);

    ASSERT_EQ(ftdi->Open(0), d2xx::Ok);
    // Destroying TFtdi closes the device it holds.
    ftdi.reset();
    EXPECT_EQ(fake_ftd2xx_open_device(), -1);
    EXPECT_EQ(fake_ftd2xx_stale_handle_calls(), 0u);
}

TEST_F(TFtdiTest, UnpluggedAdapterIsNotConnected)
{
    fake_ftd2xx_add_device("FT1", "First");
    TFtdi ftdi(fakeFtd2xx());
    ASSERT_EQ(ftdi.Open(0), d2xx::Ok);
    fake_ftd2xx_unplug(0);
    EXPECT_FALSE(ftdi.Connected());
    // Once the adapter is unplugged, InQueCount gives -1, while Read and Write give 0 bytes rather
    // than -1 as they do on a closed handle.
    EXPECT_EQ(ftdi.InQueCount(), -1);
    std::uint8_t b[2] = {};
    EXPECT_EQ(ftdi.Read(b, 2), 0);
    EXPECT_EQ(ftdi.Write(b, 2), 0);
}

TEST_F(TFtdiTest, NonStandardBaudRateUsesTheClockDivisor)
{
    fake_ftd2xx_add_device("FT1", "First");
    TFtdi ftdi(fakeFtd2xx());
    ASSERT_EQ(ftdi.Open(0), d2xx::Ok);
    struct Case
    {
        int baud;
        d2xx::Status status;
        unsigned divisor;  // what the device holds afterwards
    };
    // Each rejected rate leaves the last accepted divisor, 312 from 9600, in place. For 40,
    // 3000000 / 40 = 75000 exceeds 65535. The top rate, 3000000, divides to 1.
    const Case cases[] = {
        {19200, d2xx::Ok, 156},
        {38400, d2xx::Ok, 78},
        {9600, d2xx::Ok, 312},
        {0, d2xx::InvalidParameter, 312},  // no division by zero
        {-5, d2xx::InvalidParameter, 312},
        {40, d2xx::InvalidParameter, 312},  // 75000 does not fit the divisor's 16 bits
        {3000000, d2xx::Ok, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baud);
        EXPECT_EQ(ftdi.SetNonStandardBaudRate(c.baud), c.status);
        EXPECT_EQ(state(0).divisor, c.divisor);
    }
}

}  // namespace
