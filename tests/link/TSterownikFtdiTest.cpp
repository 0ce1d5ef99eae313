// The controller link through an FTDI adapter: TSterownik with the real TFtdi over the fake
// D2XX library, whose device is wired to the controller emulator.

#include "DostepTestowyLacza.h"
#include "FakeFtd2xxFixture.h"
#include "MostFtdiEmulatora.h"
#include "Nasluch.h"
#include "TFtdi.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// A TSterownik whose FTDI port is the real adapter class over the fake library (the COM side
/// stays the in-process emulator port, unused for port numbers from 1024).
class SterownikFtdiTest : public FakeFtd2xxTest
{
protected:
    void SetUp() override
    {
        FakeFtd2xxTest::SetUp();
        s = std::make_unique<StanowiskoLaczaFixture>();
        s->ster.Zegar().stop();
        DostepTestowyLacza::UstawPrzerwePoZamknieciu(s->ster, 0);
        most = std::make_unique<MostFtdiEmulatora>(s->model);
    }
    void TearDown() override
    {
        // The link closes its device through the library before the fake forgets it.
        s.reset();
        most.reset();
        FakeFtd2xxTest::TearDown();
    }

    void adapter(const QString& library) { s->ster.UstawPortFtdi(std::make_unique<TFtdi>(library)); }
    void polacz(int port)
    {
        s->ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::Polacz, port, 0, nullptr, nullptr, 0);
    }
    int tykaj(int ileTykniec, int untilMessage)
    {
        for (int t = 0; t < ileTykniec; ++t) {
            if (s->ile(untilMessage) > 0)
                return t;
            DostepTestowyLacza::Tyknij(s->ster);
        }
        return ileTykniec;
    }

    std::unique_ptr<StanowiskoLaczaFixture> s;
    std::unique_ptr<MostFtdiEmulatora> most;
};

}  // namespace

TEST_F(SterownikFtdiTest, TheStoredSerialChoosesTheDeviceElseTheFirstAndTheControllerAnswersThroughIt)
{
    struct Case
    {
        const char* stored;
        int port;
        int opened;  // the device that must carry the link
    };
    const Case cases[] = {
        {"FT0002", 1024, 1},  // the port number alone would name device 0
        {"FT0003", 1025, 2}, {"FT0001", 1026, 0}, {"GONE", 1025, 0},  // not plugged in: the first device
        {"", 1024, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        fake_ftd2xx_add_device("FT0001", "First");
        fake_ftd2xx_add_device("FT0002", "Second");
        fake_ftd2xx_add_device("FT0003", "Third");
        adapter(fakeFtd2xx());
        // Only the device that should be opened has the controller behind it.
        most->Podlacz(c.opened);

        s->ster.UstawNumerSeryjnyFtdi(QString::fromLatin1(c.stored));
        polacz(c.port);
        EXPECT_EQ(fake_ftd2xx_open_device(), c.opened);
        EXPECT_TRUE(
            s->logi.contains(QStringLiteral("Otwieranie portu FTDI  :  %1").arg(QString::fromLatin1(c.stored))));
        EXPECT_EQ(s->ster.Stan().BiezacyPort, c.port);
        EXPECT_TRUE(DostepTestowyLacza::SerialConnected(s->ster));

        // The line as the controller wants it: 8 data bits, one stop bit, odd parity, 19200 baud.
        const FakeFtd2xxState st = state(c.opened);
        EXPECT_EQ(st.wordLength, 8u);
        EXPECT_EQ(st.stopBits, 0u);
        EXPECT_EQ(st.parity, 1u);
        EXPECT_EQ(st.divisor, 156u);
        EXPECT_EQ(st.resetCount, 1);

        // The whole connection procedure runs over the adapter.
        tykaj(300, KomunikatLacza::PolaczenieGotowe);
        ASSERT_FALSE(s->model.zadania.empty());
        EXPECT_EQ(s->model.zadania.front().typ, Ramka::Typy::Informacje);  // identification first
        EXPECT_EQ(s->ile(KomunikatLacza::Identyfikacja), 1);
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(s->ster).GeneracjaProtokolu, s->model.generacja);
        EXPECT_EQ(s->ile(KomunikatLacza::PolaczenieGotowe), 1);
        // ... and its last read is answered.
        tykaj(20, 124);
        EXPECT_EQ(s->ile(KomunikatLacza::KorektaObrotow), 1);
    }
}

TEST_F(SterownikFtdiTest, DisconnectClosesTheDeviceAndNothingReachesItsStaleHandle)
{
    fake_ftd2xx_add_device("FT0001", "First");
    adapter(fakeFtd2xx());
    most->Podlacz(0);
    s->ster.UstawNumerSeryjnyFtdi(QStringLiteral("FT0001"));
    polacz(1024);
    tykaj(5, KomunikatLacza::Identyfikacja);
    ASSERT_EQ(s->ile(KomunikatLacza::Identyfikacja), 1);

    s->ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::Rozlacz, 0, 0, nullptr, nullptr, 0);
    EXPECT_EQ(state(0).open, 0);
    EXPECT_EQ(state(0).closeCount, 1);
    EXPECT_EQ(s->ile(KomunikatLacza::Rozlaczony), 1);
    EXPECT_FALSE(DostepTestowyLacza::SerialConnected(s->ster));
    EXPECT_EQ(DostepTestowyLacza::SerialWrite(s->ster, reinterpret_cast<const std::uint8_t*>("x"), 1), -1);
    // A second close (a reconnect closes first) does not reach the library with the old handle.
    DostepTestowyLacza::SerialClose(s->ster);
    EXPECT_EQ(fake_ftd2xx_stale_handle_calls(), 0u);
    EXPECT_EQ(state(0).closeCount, 1);
}

TEST_F(SterownikFtdiTest, WithoutACompleteLibraryTheAdapterPortDoesNotOpen)
{
    for (const QString& library : {missingFtd2xx(), fakeFtd2xxIncomplete()}) {
        SCOPED_TRACE(qPrintable(library));
        TearDown();
        SetUp();
        fake_ftd2xx_add_device("FT0001", "First");
        adapter(library);
        s->ster.UstawNumerSeryjnyFtdi(QStringLiteral("FT0001"));

        EXPECT_FALSE(DostepTestowyLacza::SerialOpen(s->ster, 1024, 19200, 8, 1, 1));
        EXPECT_EQ(s->logi.back(), QStringLiteral("Nie można otworzyć portu FTDI 0 :  FT0001"));
        EXPECT_EQ(s->kolory.back(), KolorLogu::Blad);
        EXPECT_EQ(fake_ftd2xx_open_device(), -1);
        EXPECT_EQ(state(0).openCount, 0);
        EXPECT_FALSE(DostepTestowyLacza::SerialConnected(s->ster));
    }
}
