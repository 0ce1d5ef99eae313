/*
 * Tests three static helpers of the service console: parsing a typed line of hex bytes, matching a
 * service code against two bytes of a site key block, and formatting one line of a frame dump. The
 * cases are fed straight to each function, with no console object.
 */
#include "KonsolaSerwisowa.h"

#include <gtest/gtest.h>

using Bajty = std::vector<std::uint8_t>;

TEST(KonsolaSerwisowa, ConsoleEntryBytes)
{
    struct Case
    {
        const char* wpis;
        Bajty bajty;
    };
    // The line is split at every blank and each token is read as hex. Tokens that do not parse,
    // signed tokens and empty tokens give 0, 0x1FF comes out as 0xFF, and at most 12 bytes are
    // kept. A line with no blank gives no bytes.
    const Case cases[] = {
        {"55 aa 03", {0x55, 0xAA, 0x03}},
        {"55", {}},  // no blank, no bytes
        {"", {}},
        {"55 zz 03", {0x55, 0x00, 0x03}},
        {"55 -1 +2", {0x55, 0x00, 0x00}},
        {"55  03", {0x55, 0x00, 0x03}},  // the empty token between two blanks
        {"1ff 03", {0xFF, 0x03}},
        {"01 02 03 04 05 06 07 08 09 0a 0b 0c 0d", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KonsolaSerwisowa::BajtyWpisu(QString::fromLatin1(c.wpis)), c.bajty) << c.wpis;
}

TEST(KonsolaSerwisowa, ServiceCodeComesFromTheKeyBlock)
{
    SiteConfig::KeyBlock klucze{};
    klucze[KonsolaSerwisowa::BajtKoduWysoki] = 0x0A;
    klucze[KonsolaSerwisowa::BajtKoduNiski] = 0xF3;
    struct Case
    {
        const char* wpis;
        bool pasuje;
    };
    // Only the two key bytes written as exactly four upper-case hex digits match. Lower case, a
    // wrong length or a different value is refused.
    const Case cases[] = {{"0AF3", true}, {"0af3", false}, {"0AF", false}, {"0AF30", false},
                          {"", false},    {"AF30", false}, {"0AF4", false}};
    for (const auto& c : cases)
        EXPECT_EQ(KonsolaSerwisowa::CzyKodSerwisowy(QString::fromLatin1(c.wpis), klucze), c.pasuje) << c.wpis;
    SiteConfig::KeyBlock inne = klucze;
    inne[0] = 0x77;  // the other bytes do not matter
    EXPECT_TRUE(KonsolaSerwisowa::CzyKodSerwisowy(QStringLiteral("0AF3"), inne));
}

TEST(KonsolaSerwisowa, DumpLineMarkerNumberBytesAndSum)
{
    // A dump line has a marker when bytes 19 and 20, low byte first, read as hundredths above
    // 3.00. It then has a seven-digit number, 90 bytes and their sum modulo 256.
    std::vector<std::uint8_t> ramka(128, 0);
    ramka[0] = 0xAB;
    ramka[89] = 0x02;
    ramka[90] = 0xFF;  // past the dumped bytes
    ramka[19] = 0x2D;  // 301 x 0.01 = 3.01 > 3.0
    ramka[20] = 0x01;
    const QString linia = KonsolaSerwisowa::LiniaZrzutu(42, ramka);
    EXPECT_TRUE(linia.startsWith(QStringLiteral("---> 0000042 = 0xAB 0x00 ")));
    EXPECT_EQ(linia.count(QStringLiteral("0x")), 90);
    // The sum covers bytes 0 to 89 only, so the 0xFF at byte 90 is left out: (171 + 45 + 1 + 2) %
    // 256 = 219.
    EXPECT_TRUE(linia.endsWith(QStringLiteral("0x02    = ") + QString::number((0xAB + 0x2D + 0x01 + 0x02) % 256)));

    ramka[19] = 0x2C;  // exactly 3.00: no marker
    EXPECT_TRUE(KonsolaSerwisowa::LiniaZrzutu(0, ramka).startsWith(QStringLiteral("0000000 = ")));
    // A frame shorter than 90 bytes reads as zeros past its end.
    const std::vector<std::uint8_t> krotka{1, 2};
    EXPECT_TRUE(KonsolaSerwisowa::LiniaZrzutu(1, krotka).endsWith(QStringLiteral("   = 3")));
}
