/*
 * Checks the Windows-1250 table both ways. Every byte is compared against the system's iconv.
 * Polish text makes a round trip, and every byte decodes and encodes back to itself. Characters
 * outside the code page become question marks.
 */
#include "Windows1250.h"

#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// The system's own converter is an independent check of the table, byte by byte.
TEST(Windows1250, EveryDefinedByteMatchesIconv)
{
    iconv_t cd = iconv_open("UTF-16LE", "CP1250");
    if (cd == reinterpret_cast<iconv_t>(-1))
        GTEST_SKIP() << "iconv has no CP1250";
    int checked = 0;
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char outBuf[4] = {};
        char* pin = &in;
        char* pout = outBuf;
        size_t inLeft = 1, outLeft = sizeof outBuf;
        // Resets the converter's state before each byte, so a byte that failed leaves nothing
        // behind for the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &pin, &inLeft, &pout, &outLeft) == static_cast<size_t>(-1))
            continue;  // undefined in the code page
        // UTF-16LE puts the low byte first: the bytes 0x41 0x00 give 0x0041.
        const char16_t expected =
            static_cast<char16_t>(static_cast<unsigned char>(outBuf[0]) | (static_cast<unsigned char>(outBuf[1]) << 8));
        EXPECT_EQ(Windows1250::znak(static_cast<unsigned char>(b)), expected) << "byte " << b;
        // The reverse mapping must give back the same byte.
        EXPECT_EQ(static_cast<unsigned char>(Windows1250::znak(expected)), b) << "byte " << b;
        ++checked;
    }
    iconv_close(cd);
    // At most five of the 256 bytes may be undefined in iconv's table.
    EXPECT_GE(checked, 251);
}

TEST(Windows1250, PolishLettersSurviveARoundTrip)
{
    const QString tekst = QStringLiteral("Zażółć gęślą jaźń ŁÓDŹ € – „x”");
    const QByteArray bajty = Windows1250::zakoduj(tekst);
    // Every character here is one UTF-16 unit inside the code page, so each one becomes exactly
    // one byte.
    ASSERT_EQ(bajty.size(), tekst.size());
    EXPECT_EQ(static_cast<unsigned char>(bajty[2]), 0xBF);  // ż
    EXPECT_EQ(static_cast<unsigned char>(bajty[4]), 0xB3);  // ł, not its low byte 0x42
    EXPECT_EQ(Windows1250::dekoduj(bajty), tekst);
}

TEST(Windows1250, EveryByteSurvivesDecodeAndEncode)
{
    QByteArray wszystkie;
    for (int b = 0; b < 256; ++b)
        wszystkie.append(static_cast<char>(b));
    // Even bytes that iconv leaves undefined must come back unchanged.
    EXPECT_EQ(Windows1250::zakoduj(Windows1250::dekoduj(wszystkie)), wszystkie);
}

TEST(Windows1250, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(Windows1250::zakoduj(u"a\u0416b\U0001F600c"), QByteArray("a?b??c"));
}

}  // namespace
