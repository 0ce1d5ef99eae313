/*
 * Tests NumberText::FormatFloat and FloatToStr. FormatFloat rounds and pads a value to the
 * decimals its pattern asks for, and FloatToStr prints a value without trailing zeros. Both use
 * the decimal separator of the current locale, which testsupport::ZmianaLocale switches. Both must
 * pick up the new separator after every switch.
 */
#include "NumberText.h"

#include "LocaleTestu.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(NumberText, FormatFloatPatterns)
{
    struct Case
    {
        const char* pattern;
        double value;
        const char* text;
    };
    // Halves round away from zero: 72.5 gives 73 and -2.5 gives -3. 1.005 is held as a double just
    // below 1.005, so it gives 1.00. -0.04 rounds to zero and prints without a sign.
    const Case cases[] = {
        {"0", 72.0, "72"},       {"0", 72.5, "73"},     {"0", -2.5, "-3"},       {"0.0", 12.5, "12.5"},
        {"0.0", 0.0, "0.0"},     {"0.0", -0.04, "0.0"}, {"0.00", 1.005, "1.00"}, {"0.00", 14.2, "14.20"},
        {"0.000", 0.5, "0.500"}, {"0.##", 1.5, "1.5"},  {"#0.0", 3.25, "3.3"},   {"#.#", 0.0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberText::FormatFloat(c.pattern, c.value), QString::fromLatin1(c.text))
            << c.pattern << " " << c.value;
}

TEST(NumberText, FloatToStrIsShortest)
{
    EXPECT_EQ(NumberText::FloatToStr(5.0), "5");
    EXPECT_EQ(NumberText::FloatToStr(2.5), "2.5");
    // 0.1 * 3 is not exactly 0.3 as a double, yet the text is 0.3, so that tiny error is not
    // printed.
    EXPECT_EQ(NumberText::FloatToStr(0.1 * 3), "0.3");
    EXPECT_EQ(NumberText::FloatToStr(-1.25), "-1.25");
}

TEST(NumberText, FollowsTheUsersDecimalSeparator)
{
    const testsupport::ZmianaLocale locale(QLocale(QLocale::Polish));
    // 0.125 is exact in binary and rounds up to 0.13, printed with the Polish comma.
    EXPECT_EQ(NumberText::FormatFloat(QStringLiteral("0.00"), 0.125), QStringLiteral("0,13"));
    EXPECT_EQ(NumberText::FloatToStr(2.5), QStringLiteral("2,5"));
}

TEST(NumberText, SeparatorFollowsEachChangeOfLocale)
{
    testsupport::ZmianaLocale locale;
    struct Case
    {
        QLocale::Language jezyk;
        const char* tekst;
    };
    // Back and forth, so a separator kept from an earlier locale shows.
    const Case cases[] = {
        {QLocale::English, "2.5"}, {QLocale::Polish, "2,5"}, {QLocale::Polish, "2,5"},
        {QLocale::English, "2.5"}, {QLocale::German, "2,5"}, {QLocale::C, "2.5"},
    };
    for (const Case& c : cases) {
        // Polish is set twice in a row, and a return to English follows a comma locale.
        locale.Ustaw(QLocale(c.jezyk));
        EXPECT_EQ(NumberText::FloatToStr(2.5), QString::fromLatin1(c.tekst)) << QLocale(c.jezyk).name().toStdString();
        EXPECT_EQ(NumberText::FormatFloat(QStringLiteral("0.0"), 2.5), QString::fromLatin1(c.tekst));
    }
}
