// Sending: golden frames, scrambling, the data-write payloads and the link primitives.

#include "DostepTestowyLacza.h"
#include "KodekRamki.h"
#include "KonfiguracjaStanowiskaTestu.h"
#include "Nasluch.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using testsupport::hex;

namespace {

// stanowisko is declared before s, so the XOR scramble table is configured before the link fixture
// is built and stays in force until after s is destroyed.
struct Nadawanie : ::testing::Test
{
    // Scramble table with easily computed keys: table[i] = i XOR 0x3C.
    testsupport::ZmianaKonfiguracjiStanowiska stanowisko{testsupport::konfiguracjaZTablicaXor(0x3C)};

    // Returns a copy of everything the fixture's port captured, so a vector taken here is
    // unaffected by later sends or clears.
    std::vector<std::uint8_t> wyslane() const { return s.port->wyslane; }

    StanowiskoLaczaFixture s;
};

/// A port that fails every call, as a real port whose device vanished.
struct PortZawodny : PortSzeregowy
{
    // Connected reports true so the link goes on to the other calls, each of which throws a
    // PortException with code 5.
    bool Connected() override { return true; }
    int Read(std::uint8_t*, int) override { throw PortException("Error reading (Error: 5)", 5); }
    int Write(const std::uint8_t*, int) override { throw PortException("Error writing (Error: 5)", 5); }
    int InQueCount() override { throw PortException("Error ClearCommError (Error: 5)", 5); }
    int PurgeRx() override { throw PortException("Error purging (Error: 5)", 5); }
    int PurgeTx() override { throw PortException("Error purging (Error: 5)", 5); }
};

}  // namespace

TEST_F(Nadawanie, GoldenFrames)
{
    struct Case
    {
        const char* name;
        int generation, type, subtype;
        // At most seven arguments, the number Wyslij takes and the array a holds.
        std::vector<int> args;
        // The whole expected wire frame: 55, byte 1, checksum, length, type, subtype, payload; its
        // bytes sum to 0 modulo 256, e.g. 55+A4+FE+00+08+01 = 0x200.
        const char* frame;
    };
    // In the scrambled case key = table[0xA4] = 0x98, so 10^98 = 88; each later byte is XORed with
    // the previous plain byte, 20^10 = 30 and 30^20 = 10; the checksum A9 is then taken over 88 30
    // 10.
    const Case cases[] = {
        {"empty payload", 0, 8, 1, {}, "55 A4 FE 00 08 01"},
        {"write below generation 7 stays plain", 6, 4, 0x8F, {0x10, 0x20, 0x30}, "55 A4 11 03 04 8F 10 20 30"},
        {"generation 7 write is scrambled, checksum over scrambled bytes",
         7,
         4,
         0x8F,
         {0x10, 0x20, 0x30},
         "55 A4 A9 03 04 8F 88 30 10"},
        {"page write 0xFF is never scrambled", 7, 4, 0xFF, {0x10, 0x20, 0x30}, "55 A4 A1 03 04 FF 10 20 30"},
        {"reads are never scrambled", 9, 2, 0x8F, {0x10, 0x20, 0x30}, "55 A4 13 03 02 8F 10 20 30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The port accumulates everything written, so each case starts from an empty capture.
        s.port->wyslane.clear();
        DostepTestowyLacza::Wnetrze(s.ster).GeneracjaProtokolu = c.generation;
        // Arguments the case leaves out stay -1, which Wyslij treats as not given: with none given
        // the payload is empty, as in the first case.
        int a[7] = {-1, -1, -1, -1, -1, -1, -1};
        for (std::size_t i = 0; i < c.args.size(); ++i)
            a[i] = c.args[i];
        EXPECT_EQ(DostepTestowyLacza::Wyslij(s.ster, c.type, c.subtype, a[0], a[1], a[2], a[3], a[4], a[5], a[6]), 0);
        EXPECT_EQ(wyslane(), hex(c.frame));
    }
}

TEST_F(Nadawanie, LongPayloadCarriesTheNinthLengthBit)
{
    // The payload goes straight into the send buffer after its six header bytes, and Nadawanie
    // sends what is there.
    for (int i = 0; i < 300; ++i)
        DostepTestowyLacza::Wnetrze(s.ster).BuforNadawania[6 + static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(i);
    // Setting every random bit shows which of them survive in byte 1.
    s.losowa = 0xFF;
    ASSERT_EQ(DostepTestowyLacza::Nadawanie(s.ster, Ramka::Typy::Odczyt, 0x10, 300), 0);
    const auto f = wyslane();
    ASSERT_EQ(f.size(), 306u);
    EXPECT_EQ(f[1], 0xFD);  // random bits 0xFC, length bit 8 set, bit 1 clear
    // 44 = 0x2C, the low byte of 300 = 0x12C.
    EXPECT_EQ(f[3], 44);
    unsigned sum = 0;
    for (auto b : f)
        sum += b;
    // A read is not scrambled, and the checksum in byte 2 still brings the sum of all 306 bytes to
    // 0 modulo 256.
    EXPECT_EQ(sum % 256, 0u);
}

TEST_F(Nadawanie, LogShowsThePlainFrameWithZeroChecksum)
{
    // Generation 7 scrambles this write on the wire, yet the log line shows the payload 10 20 30
    // as given and 00 where the checksum goes.
    DostepTestowyLacza::Wnetrze(s.ster).GeneracjaProtokolu = 7;
    DostepTestowyLacza::Wyslij(s.ster, Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy, 0x10, 0x20, 0x30);
    ASSERT_EQ(s.logi.size(), 1);
    EXPECT_EQ(s.logi[0], QStringLiteral("    TX: 55 A4 00 03   04 8F   10 20 30"));
    EXPECT_EQ(s.kolory[0], 0x808000u);
}

// Zrzut appends two spaces after the length byte (index 3) and after the subtype byte (index 5),
// and each byte brings its own leading space, so a frame that stops right there ends in two spaces
// and a longer one shows three-space gaps.
TEST(ZrzutRamki, BlanksFollowTheLengthAndSubtypeBytesOnlyWhereTheFrameReachesThem)
{
    struct Przypadek
    {
        std::vector<std::uint8_t> bajty;
        const char* tekst;
    };
    const Przypadek przypadki[] = {
        {{}, "    RX:"},
        {{0x55, 0xA4, 0x0F}, "    RX: 55 A4 0F"},
        {{0x55, 0xA4, 0x0F, 0xE0}, "    RX: 55 A4 0F E0  "},
        {{0x55, 0xA4, 0x0F, 0xE0, 0x04, 0xBC}, "    RX: 55 A4 0F E0   04 BC  "},
        {{0x55, 0x00, 0xFF, 0x01, 0x04, 0x8F, 0x9A}, "    RX: 55 00 FF 01   04 8F   9A"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(KodekRamki::Zrzut("    RX:", p.bajty), QString::fromLatin1(p.tekst));
}

// Biezace requests are sent without a log line until UstawLogiParametrowBiezacych(true) turns
// their logging on.
TEST_F(Nadawanie, LiveDataRequestsAreLoggedOnlyWhenAsked)
{
    DostepTestowyLacza::Wyslij(s.ster, Ramka::Typy::Biezace, 0x0A);
    EXPECT_TRUE(s.logi.isEmpty());
    s.ster.UstawLogiParametrowBiezacych(true);
    DostepTestowyLacza::Wyslij(s.ster, Ramka::Typy::Biezace, 0x0A);
    EXPECT_EQ(s.logi.size(), 1);
}

TEST_F(Nadawanie, WyslijKeepsBufferBytesBeforeTheLastArgument)
{
    DostepTestowyLacza::Wnetrze(s.ster).BuforNadawania[6] = 0x77;
    // The first two arguments are -1, so buffer byte 6 keeps 0x77 and byte 7 keeps whatever it
    // held; the payload still runs through the third argument, making a 9-byte frame.
    DostepTestowyLacza::Wyslij(s.ster, Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy, -1, -1, 5);
    const auto f = wyslane();
    ASSERT_EQ(f.size(), 9u);
    EXPECT_EQ(f[6], 0x77);
    EXPECT_EQ(f[8], 0x05);
}

TEST_F(Nadawanie, ClosedLinkSendsNothing)
{
    // With the port closed, Wyslij returns -1 without writing, and Odbior still reports true.
    s.port->otwarty = false;
    EXPECT_EQ(DostepTestowyLacza::Wyslij(s.ster, Ramka::Typy::Informacje, Ramka::Podtypy::Identyfikacja, 1), -1);
    EXPECT_TRUE(wyslane().empty());
    EXPECT_TRUE(DostepTestowyLacza::Odbior(s.ster));
}

TEST_F(Nadawanie, DataWritePayloads)
{
    auto& ster = s.ster;
    // A 2-column, 3-row table; both grids are filled with 0x10*c + r or 0x20*c + r so that each
    // byte names its cell.
    DostepTestowyLacza::Stan(ster).LiczbaKolumn = 2;
    DostepTestowyLacza::Stan(ster).LiczbaWierszy = 3;
    for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 3; ++r) {
            DostepTestowyLacza::Stan(ster)
                .ObrazSterownika[ObrazSterownika::MapaBenzyny + ObrazSterownika::Komorka(c, r)] =
                static_cast<std::uint8_t>(0x10 * c + r);
            DostepTestowyLacza::Stan(ster)
                .ObrazSterownika[ObrazSterownika::KorekcjaObrotow + ObrazSterownika::Komorka(c, r)] =
                static_cast<std::uint8_t>(0x20 * c + r);
        }
    for (int a = 0; a < 4; ++a)
        DostepTestowyLacza::Stan(ster).ObrazSterownika[ObrazSterownika::Nastawy + 10 + static_cast<std::size_t>(a)] =
            static_cast<std::uint8_t>(0xA0 + a);
    DostepTestowyLacza::Stan(ster).RekordHistorii[0] = 0xE8;
    DostepTestowyLacza::Wnetrze(ster).BuforStrony[0] = 0x1FF;  // only the low byte goes out
    DostepTestowyLacza::Wnetrze(ster).BuforStrony[1] = 0x02;

    struct Case
    {
        const char* name;
        int type, subtype, argument, count;
        const char* payload;  // nullptr: nothing is sent and 0 is returned
    };
    // Word-sized headers go out low byte first: settings from 10, three bytes, give 0A 00 03 00
    // ahead of the data. The map has no header and lists column 0's rows before column 1's. The
    // RPM-correction header is followed by six bytes, the size of the 2×3 table, not by count
    // bytes, just as the 16×12 case below sends 192. A raw page sends one argument byte, then
    // count page bytes.
    const Case cases[] = {
        {"petrol map in the map walk", 4, 0xC0, 0, 0, "00 01 02 10 11 12"},
        {"settings block", 4, 0x8F, 10, 3, "0A 00 03 00 A0 A1 A2"},
        {"RPM correction from cell 2", 4, 0xAF, 2, 4, "02 00 04 00 02 20 21 22 00 00"},
        {"history record", 4, 0x5F, 0x40, 2, "40 00 02 00 E8 00"},
        {"raw page", 4, 0xFF, 7, 2, "07 FF 02"},
        {"pattern write sends nothing", 4, 0xE0, 0, 0, nullptr},
        {"unknown subtype sends nothing", 4, 0x33, 0, 0, nullptr},
        {"not a write", 2, 0xC0, 0, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.port->wyslane.clear();
        // Every case returns 0, including those that send nothing.
        EXPECT_EQ(DostepTestowyLacza::WyslijZapisDanych(ster, c.type, c.subtype, c.argument, c.count), 0);
        if (!c.payload) {
            EXPECT_TRUE(wyslane().empty());
            continue;
        }
        const auto f = wyslane();
        ASSERT_GE(f.size(), 6u);
        EXPECT_EQ(std::vector<std::uint8_t>(f.begin() + 6, f.end()), hex(c.payload));
    }
}

TEST_F(Nadawanie, WritesThatDoNotFitAreRefusedNotTruncated)
{
    auto& ster = s.ster;
    struct Case
    {
        const char* name;
        int columns, rows, subtype, argument, count;
    };
    const Case cases[] = {
        {"map of 640 cells", 32, 20, 0xC0, 0, 0},
        {"RPM correction of 532 cells", 28, 19, 0xAF, 0, 10},
        // A deliberate departure that mends a fault: the RPM-correction write's rule sends it
        // whatever its start cell and count, so a run starting or ending past the controller's
        // own table (or the chart's whole grid sent to a smaller table) would land in cells the
        // controller does not have, or in other cells than the ones edited. Here it is refused.
        {"RPM correction starting past the controller's table", 16, 12, 0xAF, 228, 1},
        {"RPM correction running past the controller's table", 16, 12, 0xAF, 180, 13},
        {"RPM correction of the chart's whole grid on a smaller table", 16, 12, 0xAF, 0, 500},
        {"RPM correction before the table", 16, 12, 0xAF, -1, 2},
        {"settings past the settings block", 16, 12, 0x8F, 200, 100},
        {"negative count", 16, 12, 0x8F, 0, -1},
        {"history record larger than its buffer", 16, 12, 0x5F, 0, 33},
        {"corrections larger than their block", 16, 12, 0x90, 0, 257},
        {"page larger than the page buffer", 16, 12, 0xFF, 0, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.port->wyslane.clear();
        s.logi.clear();
        s.kolory.clear();
        DostepTestowyLacza::Stan(ster).LiczbaKolumn = c.columns;
        DostepTestowyLacza::Stan(ster).LiczbaWierszy = c.rows;
        // Each refusal returns -1, writes nothing and logs exactly one line in colour 255.
        EXPECT_EQ(DostepTestowyLacza::WyslijZapisDanych(ster, Ramka::Typy::Zapis, c.subtype, c.argument, c.count), -1);
        EXPECT_TRUE(wyslane().empty());
        ASSERT_EQ(s.kolory.size(), 1u);
        EXPECT_EQ(s.kolory[0], 255u);
    }
    // A run that ends on the table's last cell goes out.
    DostepTestowyLacza::Stan(ster).LiczbaKolumn = 16;
    DostepTestowyLacza::Stan(ster).LiczbaWierszy = 12;
    s.port->wyslane.clear();
    // Cells 180 to 191 end on the last cell of a 16×12 table, so this goes out: 6 frame-header
    // bytes, 4 write-header bytes and 192 table bytes.
    EXPECT_EQ(DostepTestowyLacza::WyslijZapisDanych(ster, Ramka::Typy::Zapis, Ramka::Podtypy::KorekcjaObrotow, 180, 12),
              0);
    EXPECT_EQ(wyslane().size(), 6u + 4u + 192u);
    // The largest map that fits still goes out whole.
    DostepTestowyLacza::Stan(ster).LiczbaKolumn = 31;
    DostepTestowyLacza::Stan(ster).LiczbaWierszy = 16;
    s.port->wyslane.clear();
    EXPECT_EQ(DostepTestowyLacza::WyslijZapisDanych(ster, Ramka::Typy::Zapis, Ramka::Podtypy::MapaGazu, 0, 0), 0);
    EXPECT_EQ(wyslane().size(), 6u + 496u);
}

TEST_F(Nadawanie, PrimitivesChooseThePortAndTurnFailuresIntoValues)
{
    auto& ster = s.ster;
    ster.UstawPortFtdi(std::make_unique<PortZawodny>());
    std::uint8_t b[8] = {};

    // Port 3 routes calls to the fixture's emulator port: nothing is queued, and PurgeRx reports
    // 1.
    DostepTestowyLacza::Wnetrze(ster).OstatniPort = 3;  // COM: the emulator's port
    EXPECT_EQ(DostepTestowyLacza::SerialInQueCount(ster), 0);
    EXPECT_EQ(DostepTestowyLacza::SerialPurgeRx(ster), 1);

    // Port 1024 routes calls to the failing FTDI port, and every exception it throws comes back as
    // 0.
    DostepTestowyLacza::Wnetrze(ster).OstatniPort = 1024;  // FTDI: the failing port
    EXPECT_EQ(DostepTestowyLacza::SerialRead(ster, b, 8), 0);
    EXPECT_EQ(DostepTestowyLacza::SerialWrite(ster, b, 8), 0);
    EXPECT_EQ(DostepTestowyLacza::SerialInQueCount(ster), 0);
    EXPECT_EQ(DostepTestowyLacza::SerialPurgeRx(ster), 0);
    EXPECT_EQ(DostepTestowyLacza::SerialPurgeTx(ster), 0);

    // With no FTDI port at all, the primitives report not connected and -1, and so does a whole
    // send.
    ster.UstawPortFtdi(nullptr);
    EXPECT_FALSE(DostepTestowyLacza::SerialConnected(ster));
    EXPECT_EQ(DostepTestowyLacza::SerialRead(ster, b, 8), -1);
    EXPECT_EQ(DostepTestowyLacza::Nadawanie(ster, Ramka::Typy::Informacje, Ramka::Podtypy::Identyfikacja, 0), -1);
}
