/*
 * Drives TObd against a scripted ELM327 on fake FTDI device 0, one timer tick at a time.
 * TObdTest::SetUp builds a fresh responder and driver and records every event code the driver
 * sends through OnKomunikat. Polacz opens and configures the adapter. Later ticks send the AT
 * initialisation, scan the supported-PID masks and then poll the selected, supported PIDs. Replies
 * count only once the '>' prompt arrives, reads never exceed RozmiarBufora, and silence past
 * LimitResetuMs stops the driver. Several tests call SetUp and TearDown per case to get a clean
 * adapter each time.
 */
#include "TObd.h"
#include "ElmResponder.h"
#include "FakeFtd2xxFixture.h"
#include "PortFtdi.h"

#include <functional>

namespace {

// This port number makes Polacz open FTDI device 0, as the open count on state(0) shows. COM
// numbers such as 3 or 0 fail with this driver.
constexpr int ObdPort = 1024;

/// An OBD adapter on FTDI device 0 answered by the scripted ELM327, and the driver's events.
class TObdTest : public FakeFtd2xxTest
{
protected:
    // Tests with several cases call SetUp again, so clearing events here keeps one case's codes
    // out of the next case.
    void SetUp() override
    {
        FakeFtd2xxTest::SetUp();
        events.clear();
        fake_ftd2xx_add_device("OBD0001", "ELM327 adapter");
        elm = std::make_unique<ElmResponder>();
        elm->Podlacz(0);
        obd = std::make_unique<TObd>(fakeFtd2xx(), 0);
        // Every event carries only a code: the sender is Obd and every other argument is zero or
        // null.
        obd->OnKomunikat = [this](int sender, int code, int number, int value, void* object, const std::uint8_t* data,
                                  int length) {
            EXPECT_EQ(sender, Nadawca::Obd);
            EXPECT_EQ(number, 0);
            EXPECT_EQ(value, 0);
            EXPECT_EQ(object, nullptr);
            EXPECT_EQ(data, nullptr);
            EXPECT_EQ(length, 0);
            events.push_back(code);
        };
    }
    void TearDown() override
    {
        // The driver is destroyed before the responder it talks to, then the fake library is
        // reset.
        obd.reset();
        elm.reset();
        FakeFtd2xxTest::TearDown();
    }

    /// Ticks until the condition holds; false when it did not within the limit.
    bool tickUntil(const std::function<bool()>& done, int limit = 1000)
    {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            obd->TimerObdOnTime();
        }
        return done();
    }
    int count(int code) const { return static_cast<int>(std::count(events.begin(), events.end(), code)); }
    bool polling() const { return obd->AktualnaFaza() == TObd::Odpytywanie; }

    std::unique_ptr<ElmResponder> elm;
    std::unique_ptr<TObd> obd;
    std::vector<int> events;
};

TEST_F(TObdTest, InitialisesTheAdapterAndScansSupportedPids)
{
    struct Case
    {
        int protocol;
        char found;  // what an automatic search finds
        std::vector<std::string> commands;
        bool can;
    };
    const std::vector<std::string> scan = {"0100", "0120", "0140"};
    const Case cases[] = {
        {0, '6', {"ATZ", "ATE0", "ATL0", "ATSP0", "0100", "ATDPN", "ATH0", "ATSH7E0"}, true},
        {0, '3', {"ATZ", "ATE0", "ATL0", "ATSP0", "0100", "ATDPN", "ATH0"}, false},
        {7, '3', {"ATZ", "ATE0", "ATL0", "ATSP7", "0100", "ATDPN", "ATH0", "ATSH7E0"}, true},
        {5, '6', {"ATZ", "ATE0", "ATL0", "ATSP5", "0100", "ATDPN", "ATH0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.protocol);
        // The fixture has already run SetUp once. Calling it here gives each case a fresh adapter,
        // and TearDown at the end of the case releases it.
        SetUp();
        // With protocol 0 (automatic), found is the protocol the adapter reports through ATDPN.
        elm->UstawWykrytyProtokol(c.found);
        elm->UstawMaske(0x00, 0xBE1FA813);

        // Opening sets 38400 baud with 8 data bits, no parity and one stop bit, and resets the
        // device once, as the state checks below show.
        obd->Polacz(ObdPort, c.protocol, TObd::PredkoscAdaptera);
        ASSERT_TRUE(obd->Dziala());
        const FakeFtd2xxState s = state(0);
        EXPECT_EQ(s.open, 1);
        EXPECT_EQ(s.baudRate, 38400u);
        EXPECT_EQ(s.wordLength, 8u);
        EXPECT_EQ(s.parity, 0u);
        EXPECT_EQ(s.stopBits, 0u);
        EXPECT_EQ(s.resetCount, 1);

        ASSERT_TRUE(tickUntil([this] { return polling(); }));
        std::vector<std::string> expected = c.commands;
        expected.insert(expected.end(), scan.begin(), scan.end());
        EXPECT_EQ(elm->Komendy(), expected);
        // CAN is chosen when the automatic search finds '6' or protocol 7 is asked for. Only then
        // is ATSH7E0 sent, so the header becomes "7E0" instead of "7DF".
        EXPECT_EQ(obd->Can(), c.can);
        EXPECT_EQ(elm->NaglowekCan(), c.can ? "7E0" : "7DF");
        ASSERT_GE(events.size(), 5u);
        // Codes 15, 16 and 17 come first, in that order.
        EXPECT_EQ((std::vector<int>(events.begin(), events.begin() + 3)), (std::vector<int>{15, 16, 17}));
        // Events 20 and 18 come in pairs while the last scan reply is awaited and once with it.
        EXPECT_GE(count(20), 1);
        EXPECT_EQ(count(20), count(18));
        // After the first three, the codes alternate as 20 then 18 to the end.
        for (std::size_t i = 3; i + 1 < events.size(); i += 2)
            EXPECT_EQ((std::vector<int>{events[i], events[i + 1]}), (std::vector<int>{20, 18}));
        TearDown();
    }
}

TEST_F(TObdTest, ScanMarksTheTablePidsTheCarReports)
{
    // Bits 28, 27 and 26 (PIDs 04, 05, 06) and bit 16 (PID 10) set, bit 24 (PID 08) clear.
    elm->UstawMaske(0x00, 0x1C010000);
    obd->Polacz(ObdPort, 0, TObd::PredkoscAdaptera);
    ASSERT_TRUE(tickUntil([this] { return polling(); }));
    struct Case
    {
        int pid;
        bool supported;
    };
    for (const Case& c : {Case{0x04, true}, Case{0x05, true}, Case{0x06, true}, Case{0x07, false}, Case{0x08, false},
                          Case{0x0D, false}, Case{0x10, true}}) {
        SCOPED_TRACE(c.pid);
        // PIDs 07, 08 and 0D have their bits clear in the mask, so they stay unsupported.
        EXPECT_EQ(obd->PobierzPid(c.pid)->Supported, c.supported);
    }
}

TEST_F(TObdTest, SupportedPidRepliesAreCheckedBeforeUse)
{
    struct Case
    {
        const char* name;
        int base;
        QByteArray reply;
        bool changes;
    };
    // Only a positive reply to the same base, with all eight hex mask digits, changes the table.
    // For base 0x20, the mask covers PIDs 21 to 40, none of which is in the table.
    const Case cases[] = {
        {"mask", 0x00, "41001C010000\r\r>", true},
        {"NO DATA", 0x00, "NODATA\r\r>", false},
        {"other base", 0x00, "41201C010000\r\r>", false},
        {"short mask", 0x00, "41001C01\r\r>", false},
        {"not hex", 0x00, "41001C01ZZ00\r\r>", false},
        {"empty", 0x00, "", false},
        {"base 0x20 reaches no table PID", 0x20, "4120FFFFFFFF\r\r>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TObd fresh(fakeFtd2xx(), 0);
        fresh.OdczytajPidyWspierane(c.base, c.reply);
        EXPECT_EQ(fresh.PobierzPid(0x04)->Supported, c.changes);
        EXPECT_EQ(fresh.PobierzPid(0x10)->Supported, c.changes);
        EXPECT_FALSE(fresh.PobierzPid(0x08)->Supported);
    }
}

TEST_F(TObdTest, DecodesEachFormulaAndRefusesRepliesOfOtherShape)
{
    TObd fresh(fakeFtd2xx(), 0);
    struct Case
    {
        int pid;
        QByteArray reply;
        std::optional<double> value;
    };
    // Worked values: 0x7B = 123, and 123 - 40 = 83. For load, 0x80 = 128 gives 128 * 100 / 255 =
    // 50.2, reported as 50. For fuel trim, 0xFF gives (25500 - 12800) / 128 = 99.21875. For air
    // flow, 0x01F4 = 500 gives 500 / 100 = 5.0. Lowercase hex is accepted too.
    const Case cases[] = {
        {0x04, "4104FF\r\r>", 100},  // load: A*100/255, whole numbers
        {0x04, "410480\r\r>", 50},
        {0x05, "41057B\r\r>", 83},  // temperature: A-40
        {0x0F, "410F00\r\r>", -40},
        {0x06, "410680\r\r>", 0},  // fuel trim: (A*100-12800)/128
        {0x07, "410700\r\r>", -100},
        {0x09, "4109FF\r\r>", 99.21875},
        {0x0D, "410D3C\r\r>", 60},  // speed: A
        {0x10, "411001F4\r\r>", 5.0},  // air flow: (256A+B)/100
        {0x10, "411001f4\r\r>", 5.0},
        {0x05, "NODATA\r\r>", std::nullopt},
        {0x05, "4105\r\r>", std::nullopt},
        {0x05, "4105", std::nullopt},
        {0x05, "410D7B\r\r>", std::nullopt},  // another PID's answer
        {0x05, "7F0112\r\r>", std::nullopt},  // a negative answer
        {0x10, "411001\r\r>", std::nullopt},  // B missing
        {0x05, "", std::nullopt},
        {0x42, "4142FF\r\r>", std::nullopt},  // not in the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        const auto v = fresh.DekodujPid(c.pid, c.reply);
        ASSERT_EQ(v.has_value(), c.value.has_value());
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.value);
        }
    }
    // UsunSpacje drops only the spaces and keeps the carriage returns and the prompt.
    EXPECT_EQ(TObd::UsunSpacje("41 10 01 F4 \r\r>"), QByteArray("411001F4\r\r>"));
}

TEST_F(TObdTest, PollsTheSelectedSupportedPidsThroughTheAdapter)
{
    // PID p is bit 32 - p: 04..09, 0D and 10 supported, 0F not.
    elm->UstawMaske(
        0x00, (1u << 28) | (1u << 27) | (1u << 26) | (1u << 25) | (1u << 24) | (1u << 23) | (1u << 19) | (1u << 16));
    elm->UstawPid(0x04, {0x80});
    elm->UstawPid(0x05, {0x7B});
    elm->UstawPid(0x06, {0xFF});
    elm->UstawPid(0x07, {0x00});
    elm->UstawPid(0x0D, {0x3C});
    elm->UstawPid(0x10, {0x01, 0xF4});
    // 08 and 0F are selected too, to show that selection alone does not lead to a poll.
    for (int pid : {0x04, 0x05, 0x06, 0x0D, 0x10, 0x08, 0x0F})
        obd->WybierzPid(pid, true);

    obd->Polacz(ObdPort, 0, TObd::PredkoscAdaptera);
    // Waiting for two code-25 events gives every selected PID time to be asked at least once.
    ASSERT_TRUE(tickUntil([this] { return count(25) >= 2; }));

    struct Case
    {
        int pid;
        double value;
    };
    for (const Case& c :
         {Case{0x04, 50}, Case{0x05, 83}, Case{0x06, 99.21875}, Case{0x0D, 60}, Case{0x10, 5.0}, Case{0x07, 0}}) {
        SCOPED_TRACE(c.pid);
        EXPECT_DOUBLE_EQ(obd->PobierzPid(c.pid)->Value, c.value);
    }
    // Selected but answered "NO DATA" (08), supported but not selected (07), selected but
    // unsupported (0F is not in the mask): only the first is asked.
    const auto& sent = elm->Komendy();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "0108"), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "0107"), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "010F"), sent.end());
    // The NO DATA answer for 08 leaves its starting value of 0.
    EXPECT_DOUBLE_EQ(obd->PobierzPid(0x08)->Value, 0);
}

TEST_F(TObdTest, NoDataKeepsTheLastValue)
{
    elm->UstawMaske(0x00, 1u << 27);
    elm->UstawPid(0x05, {0x7B});
    obd->WybierzPid(0x05, true);
    obd->Polacz(ObdPort, 0, TObd::PredkoscAdaptera);
    ASSERT_TRUE(tickUntil([this] { return count(25) >= 2; }));
    ASSERT_DOUBLE_EQ(obd->PobierzPid(0x05)->Value, 83);

    // After UsunPid, the responder answers 05 with NO DATA. The driver keeps asking but holds the
    // value 83.
    elm->UsunPid(0x05);
    const auto before = elm->Komendy().size();
    ASSERT_TRUE(tickUntil([this] { return count(25) >= 4; }));
    EXPECT_GT(elm->Komendy().size(), before);
    EXPECT_DOUBLE_EQ(obd->PobierzPid(0x05)->Value, 83);
}

TEST_F(TObdTest, ReplyInPiecesIsCompleteOnlyWithThePrompt)
{
    // The responder holds its replies until Wydaj releases a given number of bytes.
    elm->UstawWstrzymanie(true);
    obd->Polacz(ObdPort, 0, TObd::PredkoscAdaptera);
    obd->TimerObdOnTime();  // sends ATZ
    // Three bytes are released at a time, with two ticks after each release, until only the final
    // '>' is held.
    ASSERT_GT(elm->Wstrzymane(), 2u);
    while (elm->Wstrzymane() > 1) {
        elm->Wydaj(3);
        obd->TimerObdOnTime();
        obd->TimerObdOnTime();
    }
    EXPECT_EQ(count(16), 0);
    // Only the prompt completes the ATZ reply, so code 16 comes exactly once.
    elm->Wydaj(1);  // the prompt
    obd->TimerObdOnTime();
    obd->TimerObdOnTime();
    EXPECT_EQ(count(16), 1);
}

TEST_F(TObdTest, OverlongReplyStaysInsideTheBuffer)
{
    elm->UstawMilczenie(true);
    obd->Polacz(ObdPort, 0, TObd::PredkoscAdaptera);
    obd->TimerObdOnTime();  // sends ATZ
    // Three buffers' worth of bytes with no prompt must neither complete a reply nor cause a read
    // larger than RozmiarBufora.
    const std::string flood(3 * TObd::RozmiarBufora, 'x');
    fake_ftd2xx_feed(0, reinterpret_cast<const unsigned char*>(flood.data()), static_cast<unsigned>(flood.size()));
    obd->TimerObdOnTime();
    EXPECT_EQ(count(16), 0);
    EXPECT_LE(state(0).largestRead, static_cast<unsigned>(TObd::RozmiarBufora)) << "a read larger than a reply";
    const unsigned char prompt = '>';
    fake_ftd2xx_feed(0, &prompt, 1);
    obd->TimerObdOnTime();
    obd->TimerObdOnTime();
    // After the flood, the next prompt still completes the ATZ reply.
    EXPECT_EQ(count(16), 1);
}

TEST_F(TObdTest, AQueueCountBeyondAReplyNeverSizesARead)
{
    // The adapter's driver claims more waiting bytes than a reply can hold (up to INT_MAX from
    // a faulty one) while its queue holds only the adapter's short replies.
    struct Case
    {
        const char* name;
        unsigned claimed;
    };
    const Case cases[] = {
        {"one byte more than the reply buffer", TObd::RozmiarBufora + 1},
        {"a megabyte", 1u << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        elm->UstawMaske(0x00, 1u << 27);
        elm->UstawPid(0x05, {0x7B});
        obd->WybierzPid(0x05, true);
        // InQueCount reports the claimed count while the queue holds only the responder's short
        // replies.
        fake_ftd2xx_claim_waiting(0, c.claimed);

        obd->Polacz(ObdPort, 0, TObd::PredkoscAdaptera);
        ASSERT_TRUE(tickUntil([this] { return count(25) >= 2; }));
        EXPECT_DOUBLE_EQ(obd->PobierzPid(0x05)->Value, 83);
        const FakeFtd2xxState s = state(0);
        EXPECT_GT(s.largestRead, 0u);
        // Even so, every read stays within RozmiarBufora and the PID 05 value is still decoded as
        // 83.
        EXPECT_LE(s.largestRead, static_cast<unsigned>(TObd::RozmiarBufora));
        TearDown();
    }
}

TEST_F(TObdTest, SilentAdapterIsReportedAfterSevenSeconds)
{
    elm->UstawMilczenie(true);
    obd->Polacz(ObdPort, 0, TObd::PredkoscAdaptera);
    // Code 21 comes on exactly the tick at which LimitResetuMs has passed, with no earlier sign,
    // and Dziala turns false.
    const int ticks = TObd::LimitResetuMs / TObd::OkresMs;
    for (int i = 0; i < ticks - 1; ++i)
        obd->TimerObdOnTime();
    EXPECT_EQ(count(21), 0);
    EXPECT_TRUE(obd->Dziala());
    obd->TimerObdOnTime();
    EXPECT_EQ(count(21), 1);
    EXPECT_FALSE(obd->Dziala());
    EXPECT_EQ(events, (std::vector<int>{15, 21}));
}

TEST_F(TObdTest, PortThatDoesNotOpenIsReported)
{
    struct Case
    {
        const char* name;
        QString library;
        int port;
    };
    // A COM port (with 0 counted as COM1), a missing adapter index, a missing library and an
    // incomplete library each produce only code 21 and leave the driver stopped.
    const Case cases[] = {
        {"COM port", fakeFtd2xx(), 3},
        {"port 0 counts as COM1", fakeFtd2xx(), 0},
        {"no such adapter", fakeFtd2xx(), portftdi::NumerPortu(4)},
        {"no library", missingFtd2xx(), ObdPort},
        {"library without an entry point", fakeFtd2xxIncomplete(), ObdPort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TObd driver(c.library, 0);
        std::vector<int> seen;
        driver.OnKomunikat = [&seen](int, int code, int, int, void*, const std::uint8_t*, int) {
            seen.push_back(code);
        };
        driver.Polacz(c.port, 0, TObd::PredkoscAdaptera);
        EXPECT_EQ(seen, std::vector<int>{21});
        EXPECT_FALSE(driver.Dziala());
    }
    // None of these cases left a fake device open.
    EXPECT_EQ(fake_ftd2xx_open_device(), -1);
}

TEST_F(TObdTest, DisconnectStopsAndClosesEvenAfterTheAdapterIsPulled)
{
    obd->Polacz(ObdPort, 0, TObd::PredkoscAdaptera);
    obd->TimerObdOnTime();
    fake_ftd2xx_unplug(0);
    // Rozlacz closes the handle once even when the adapter has been pulled. A second Rozlacz does
    // not close it again.
    obd->Rozlacz();
    EXPECT_FALSE(obd->Dziala());
    EXPECT_EQ(state(0).closeCount, 1);
    EXPECT_EQ(fake_ftd2xx_open_device(), -1);
    obd->Rozlacz();
    EXPECT_EQ(state(0).closeCount, 1);
    EXPECT_EQ(fake_ftd2xx_stale_handle_calls(), 0u);
}

TEST_F(TObdTest, TableHoldsTheKnownPidsAndSelectionAddsUnknownOnes)
{
    struct Case
    {
        int pid, bytes;
        double minimum, maximum;
        int formula;
    };
    // The formula numbers follow the decoding test: 0 load, 1 temperature, 2 fuel trim, 3 speed, 4
    // air flow. The maximum 655 for air flow is 65535 / 100 = 655.35, cut to 655.
    const Case cases[] = {
        {0x04, 1, 0, 100, 0},      {0x05, 1, -40, 215, 1},    {0x06, 1, -100, 99.22, 2},
        {0x07, 1, -100, 99.22, 2}, {0x08, 1, -100, 99.22, 2}, {0x09, 1, -100, 99.22, 2},
        {0x0D, 1, 0, 255, 3},      {0x0F, 1, -40, 215, 1},    {0x10, 2, 0, 655, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pid);
        const auto p = obd->PobierzPid(c.pid);
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->Reserved, 0);
        EXPECT_EQ(p->Service, 1);
        EXPECT_EQ(p->Pid, c.pid);
        EXPECT_EQ(p->Bytes, c.bytes);
        EXPECT_DOUBLE_EQ(p->Minimum, c.minimum);
        EXPECT_DOUBLE_EQ(p->Maximum, c.maximum);
        EXPECT_EQ(p->Formula, c.formula);
        EXPECT_FALSE(p->Supported);
        EXPECT_FALSE(p->Selected);
    }
    // PID 0C is not in the table. Selecting it adds an entry that is selected but unsupported.
    EXPECT_FALSE(obd->PobierzPid(0x0C).has_value());
    obd->WybierzPid(0x0C, true);
    ASSERT_TRUE(obd->PobierzPid(0x0C).has_value());
    EXPECT_TRUE(obd->PobierzPid(0x0C)->Selected);
    EXPECT_FALSE(obd->PobierzPid(0x0C)->Supported);
    obd->WybierzPid(0x05, true);
    // Deselecting a table PID clears its Selected flag and keeps its entry.
    obd->WybierzPid(0x05, false);
    EXPECT_FALSE(obd->PobierzPid(0x05)->Selected);
}

}  // namespace
