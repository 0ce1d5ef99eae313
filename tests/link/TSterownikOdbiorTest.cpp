// Receive assembly: how deliveries of bytes become frames, tick by tick.

#include "DostepTestowyLacza.h"
#include "KonfiguracjaStanowiskaTestu.h"
#include "Nasluch.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes czesc(const Bytes& b, std::size_t from, std::size_t to)
{
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from),
                 b.begin() + static_cast<std::ptrdiff_t>(std::min(to, b.size())));
}

Bytes polacz(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A settings-values reply of 34 payload bytes: a 40-byte frame that reports message 60.
Bytes ramka40()
{
    return ramkaOdpowiedzi(Ramka::Typy::OdpOdczyt, Ramka::Podtypy::WartosciNastaw, Bytes(34, 0x11));
}

}  // namespace

TEST(Odbior, AssemblyCases)
{
    const Bytes f = ramka40();
    Bytes bad = f;
    bad[2] ^= 1;
    Bytes noStart = f;
    noStart[0] = 0xAA;
    // A header declaring 1023 payload bytes: 1029 would not fit the 1028-byte buffer.
    const Bytes huge = {0x55, 0x03, 0x00, 0xFF, 0x22, 0x80, 0, 0, 0, 0};
    // A 1010-byte frame of which 1000 bytes have arrived, then 40 more: 1040 would not fit.
    const Bytes big = ramkaOdpowiedzi(Ramka::Typy::OdpOdczyt, Ramka::Podtypy::WartosciNastaw, Bytes(1004, 0x22));

    struct Case
    {
        const char* name;
        std::vector<Bytes> ticks;  // bytes arriving before each tick (may be empty)
        std::vector<bool> results;  // Odbior's result per tick
        int handled;  // message-60 reports in the end
        int waitingAfter;  // bytes left in the driver after the last tick
        const char* logged;  // a red line that must appear (nullptr: none)
    };
    const Case cases[] = {
        {"whole frame", {f}, {true}, 1, 0, nullptr},
        {"five bytes are left in the driver", {czesc(f, 0, 5)}, {true}, 0, 5, nullptr},
        {"split 20 + 20: nothing is sent in the first tick",
         {czesc(f, 0, 20), czesc(f, 20, 40)},
         {false, true},
         1,
         0,
         "len < ile"},
        {"a tail under six bytes waits alone",
         {czesc(f, 0, 37), czesc(f, 37, 40), {}},
         {false, true, true},
         0,
         3,
         "len < ile"},
        {"bad checksum", {bad}, {true}, 0, 0, "Błędna suma kontrolna"},
        {"missing start byte", {noStart}, {true}, 0, 0, "Brak bajtu startowego 0x55"},
        {"more than 1024 bytes waiting", {polacz(f, Bytes(1000, 0))}, {true}, 0, 0, "Przekroczenie rozmiaru bufora"},
        {"two frames in one read: the second is dropped", {polacz(f, f)}, {true}, 1, 0, nullptr},
        {"declared length of 1029", {huge}, {true}, 0, 0, "Przekroczenie rozmiaru bufora"},
        {"a read that would not fit behind a partial frame",
         {czesc(big, 0, 1000), polacz(czesc(big, 1000, 1010), Bytes(30, 0))},
         {false, true},
         0,
         0,
         "Przekroczenie rozmiaru bufora"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StanowiskoLaczaFixture s;
        ASSERT_EQ(c.ticks.size(), c.results.size());
        for (std::size_t t = 0; t < c.ticks.size(); ++t) {
            if (!c.ticks[t].empty())
                s.port->Wstaw(c.ticks[t]);
            EXPECT_EQ(DostepTestowyLacza::Odbior(s.ster), c.results[t]) << "tick " << t;
        }
        EXPECT_EQ(s.ile(KomunikatLacza::Nastawy), c.handled);
        EXPECT_EQ(static_cast<int>(s.port->Dostepne()), c.waitingAfter);
        EXPECT_LE(DostepTestowyLacza::Wnetrze(s.ster).PozycjaBufora, static_cast<int>(Ramka::RozmiarBuforaOdbioru));
        if (c.logged)
            EXPECT_TRUE(s.logi.contains(QString::fromUtf8(c.logged))) << s.logi.join('\n').toStdString();
        else
            EXPECT_FALSE(s.kolory.end() != std::find(s.kolory.begin(), s.kolory.end(), 255u))
                << s.logi.join('\n').toStdString();
    }
}

TEST(Odbior, DiagnosticLinesCarryTheCounts)
{
    const Bytes f = ramka40();
    Bytes noStart = f;
    noStart[0] = 0xAA;
    struct Case
    {
        const char* name;
        Bytes bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"a cut frame",
         czesc(f, 0, 23),
         {QStringLiteral("len=23"), QStringLiteral("ile=40"), QStringLiteral("len < ile"),
          QStringLiteral("PozycjaBuf = 23")}},
        {"no start byte",
         noStart,
         {QStringLiteral("Brak bajtu startowego 0x55"), QStringLiteral("Pozycja Bufora = 40 len = 40")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StanowiskoLaczaFixture s;
        s.port->Wstaw(c.bytes);
        DostepTestowyLacza::Odbior(s.ster);
        EXPECT_EQ(s.logi, c.lines);
    }
}

TEST(Odbior, ReceivedFrameIsLoggedInBlue)
{
    StanowiskoLaczaFixture s;
    s.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpKomenda, Ramka::Komendy::PlaskiMnoznik, {0x00}));
    DostepTestowyLacza::Odbior(s.ster);
    ASSERT_FALSE(s.logi.isEmpty());
    EXPECT_TRUE(s.logi.last().startsWith(QStringLiteral("    RX: 55 ")));
    EXPECT_TRUE(s.logi.last().endsWith(QStringLiteral(" 01   28 0D   00")));
    EXPECT_EQ(s.kolory.back(), 0xFF0000u);
}

TEST(Odbior, ChecksumFailureDoesNotCountAsReply)
{
    StanowiskoLaczaFixture s;
    DostepTestowyLacza::Wnetrze(s.ster).LicznikBrakuOdpowiedzi = 7;
    auto f = ramkaOdpowiedzi(Ramka::Typy::OdpKomenda, Ramka::Komendy::PlaskiMnoznik, {0x00});
    f[2] ^= 0x10;
    s.port->Wstaw(f);
    DostepTestowyLacza::Odbior(s.ster);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).LicznikBrakuOdpowiedzi, 7);
    s.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpKomenda, Ramka::Komendy::PlaskiMnoznik, {0x00}));
    DostepTestowyLacza::Odbior(s.ster);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).LicznikBrakuOdpowiedzi, 0);
}

TEST(Odbior, LiveDataFrames)
{
    struct Case
    {
        const char* name;
        int subtype;
        std::vector<std::uint8_t> payload;
        std::vector<int> messages;  // codes in order (48 carries its number below)
        int number48;
        bool restarted;
        int step;  // the connection step after the frame, from step 7
    };
    // Live data start the next connection's steps from the first, with no one asking the link.
    const Case cases[] = {
        {"our session byte",
         0x0A,
         {0x5C, 1, 2, 3},
         {KomunikatLacza::StanPolaczenia, KomunikatLacza::RamkaBiezaca},
         StanPolaczenia::Aplikacja,
         false,
         1},
        {"from the boot loader",
         Ramka::Podtypy::Bootloader,
         {0x5C},
         {KomunikatLacza::StanPolaczenia},
         StanPolaczenia::Bootloader,
         false,
         7},
        {"wrong session byte restarts the connection", 0x0A, {0x5D, 1, 2}, {}, -1, true, 1},
        {"no session byte at all restarts the connection", 0x0A, {}, {}, -1, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StanowiskoLaczaFixture s;
        DostepTestowyLacza::Wnetrze(s.ster).BajtSesji = 0x5C;
        DostepTestowyLacza::Wnetrze(s.ster).LicznikBrakuOdpowiedzi = 5;
        DostepTestowyLacza::Wnetrze(s.ster).PodtypRamkiBiezacej = 0x30;
        DostepTestowyLacza::Stan(s.ster).KrokPolaczenia = 7;
        s.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpBiezace, c.subtype, c.payload));
        EXPECT_TRUE(DostepTestowyLacza::Odbior(s.ster));
        std::vector<int> codes;
        for (const auto& k : s.komunikaty) {
            codes.push_back(k.code);
            EXPECT_EQ(k.sender, Nadawca::Sterownik);
        }
        EXPECT_EQ(codes, c.messages);
        if (c.number48 >= 0) {
            EXPECT_EQ(s.ostatni(KomunikatLacza::StanPolaczenia)->number, c.number48);
        }
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).LicznikBrakuOdpowiedzi, 0);  // a live frame always counts
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).Zadania[Poziom::Identyfikacja] != 0, c.restarted);
        EXPECT_EQ(s.ster.Stan().KrokPolaczenia, c.step);
        EXPECT_TRUE(s.logi.filter(QStringLiteral("RX:")).isEmpty());  // live frames are not logged by default
        if (!c.messages.empty() && c.messages.back() == KomunikatLacza::RamkaBiezaca) {
            EXPECT_EQ(s.ostatni(KomunikatLacza::RamkaBiezaca)->data.size(), 6u + c.payload.size());
            EXPECT_EQ(DostepTestowyLacza::Wnetrze(s.ster).PodtypRamkiBiezacej, 0x3A);
        }
    }
}

// Fixed vectors for the descrambling of read replies, worked out from the controller's rule and
// not from either of our scramblers, so a misreading shared by the link and the emulator fails.
// The rule: key = table[frame byte 1]; for each frame position i from 6: t = byte XOR key,
// key = t, plain = t XOR (i AND 0xFF). Run backwards it gives the bytes the controller sends:
// t = plain XOR (i AND 0xFF), sent = t XOR key, key = t.
TEST(Odbior, ReadRepliesAreDescrambledWithFixedVectors)
{
    // By hand, plain 00 11 22 33 44 55 66 77 from frame position 6, key table[0x40] = 0x7C:
    //   i=6:  t = 00^06 = 06, sent = 06^7C = 7A     i=10: t = 44^0A = 4E, sent = 4E^3A = 74
    //   i=7:  t = 11^07 = 16, sent = 16^06 = 10     i=11: t = 55^0B = 5E, sent = 5E^4E = 10
    //   i=8:  t = 22^08 = 2A, sent = 2A^16 = 3C     i=12: t = 66^0C = 6A, sent = 6A^5E = 34
    //   i=9:  t = 33^09 = 3A, sent = 3A^2A = 10     i=13: t = 77^0D = 7A, sent = 7A^6A = 10
    // and the checksum 0x23 makes the bytes of the frame sum to 0.
    const char* ustawienia = "55 40 23 08 22 80  7A 10 3C 10 74 10 34 10";
    const char* bledy = "55 40 A3 08 20 02  7A 10 3C 10 74 10 34 10";  // the same bytes as an errors reply
    // 256 corrections bytes, plain byte k = k*k + 3k + 0x21 (low 8 bits). Byte 1 is 0x41: its
    // length bit selects table[0x41] = 0x7D, and the positions pass 255, where only their low
    // byte mixes in. First bytes by hand: i=6: t = 21^06 = 27, sent = 27^7D = 5A; i=7:
    // t = 25^07 = 22, sent = 22^27 = 05. The rest by the same steps, in a throwaway script.
    const char* korekty = "55 41 98 00 22 93 "
                          "5A0501190D7519311DF531196D25F9217D25E1592DF55931DD75F159CD4539C1"
                          "BD45C159CD75D9B15DF5B159EDA579A1FDA56199ADF599B19D75F1998D85B981"
                          "BD8581998D7599B19DF5B1996DA5F9A17DA5E159ADF559B1DD75F159CD45B9C1"
                          "3D45C159CD75D9315DF53159ED257921FD2561192DF519311D75F1190D053901"
                          "3D0501190D7519311DF531196D25F9217D25E1592DF55931DD75F159CD4539C1"
                          "BD45C159CD75D9B15DF5B159EDA579A1FDA56199ADF599B19D75F1998D85B981"
                          "BD8581998D7599B19DF5B1996DA5F9A17DA5E159ADF559B1DD75F159CD45B9C1"
                          "3D45C159CD75D9315DF53159ED257921FD2561192DF519311D75F1190D053901";
    Bytes korektyJawne(256);
    for (std::size_t k = 0; k < korektyJawne.size(); ++k)
        korektyJawne[k] = static_cast<std::uint8_t>(k * k + 3 * k + 0x21);

    using F = StanowiskoLaczaFixture;
    const auto zKomunikatu = [](int code) {
        return [code](const F& f) {
            const Komunikat* m = f.ostatni(code);
            return m && m->data.size() >= 6 ? Bytes(m->data.begin() + 6, m->data.end()) : Bytes{};
        };
    };
    struct Case
    {
        const char* name;
        int generation;
        Bytes frame;
        std::function<Bytes(const F&)> taken;  // the payload as the link handed it on
        Bytes expected;
    };
    const Case cases[] = {
        {"settings values, generation 7", 7, testsupport::hex(ustawienia), zKomunikatu(60),
         testsupport::hex("00 11 22 33 44 55 66 77")},
        {"settings values below generation 7 stay as sent", 6, testsupport::hex(ustawienia), zKomunikatu(60),
         testsupport::hex("7A 10 3C 10 74 10 34 10")},
        {"an errors reply is never scrambled", 7, testsupport::hex(bledy), zKomunikatu(61),
         testsupport::hex("7A 10 3C 10 74 10 34 10")},
        {"a corrections block longer than 250 bytes", 7, testsupport::hex(korekty),
         [](const F& f) {
             const auto at = f.ster.Stan().ObrazSterownika.begin() + ObrazSterownika::Korekcje;
             return Bytes(at, at + ObrazSterownika::RozmiarKorekcji);
         },
         korektyJawne},
    };
    // The scramble table of these vectors: table[i] = i XOR 0x3C, so table[0x40] = 0x7C and
    // table[0x41] = 0x7D.
    const testsupport::ZmianaKonfiguracjiStanowiska tablica(testsupport::konfiguracjaZTablicaXor(0x3C));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        F f(c.generation);
        f.identyfikuj();
        ASSERT_EQ(DostepTestowyLacza::Wnetrze(f.ster).GeneracjaProtokolu, c.generation);
        f.port->Wstaw(c.frame);
        EXPECT_TRUE(DostepTestowyLacza::Odbior(f.ster));
        EXPECT_EQ(c.taken(f), c.expected);
        EXPECT_TRUE(std::find(f.kolory.begin(), f.kolory.end(), 255u) == f.kolory.end())
            << f.logi.join('\n').toStdString();
    }
    // The log shows the frame as taken: checksum as received, payload descrambled.
    F f(7);
    f.identyfikuj();
    f.port->Wstaw(testsupport::hex(ustawienia));
    DostepTestowyLacza::Odbior(f.ster);
    EXPECT_TRUE(f.logi.contains(QStringLiteral("    RX: 55 40 23 08   22 80   00 11 22 33 44 55 66 77")))
        << f.logi.join('\n').toStdString();
}
