/*
 * Checks how WartoscPokazywana turns doubles into display text. FormatujLiczbe is tested against a
 * table of patterns and values, and with a chosen decimal separator. Tekst and Liczba are tested
 * on a setting (TNastawa) and a live parameter (TParametrBiezacy), with the unit text appended
 * after a space. A setting's pattern takes effect only once UseFormat is set, while the live
 * parameter's pattern is used in both cases shown.
 */
#include "WartoscPokazywana.h"

#include <gtest/gtest.h>

TEST(WartoscPokazywana, NumbersByPattern)
{
    struct Case
    {
        const char* wzor;
        double x;
        const char* tekst;
    };
    const Case cases[] = {
        {"0", 35.0, "35"},
        {"0", 2.5, "3"},  // halves round away from zero
        {"0", -2.5, "-3"},
        {"0", -0.3, "0"},  // no sign on a zero
        {"0.0", 12.44, "12.4"},
        {"0.00", 3.6, "3.60"},
        {"0.000", 0.5, "0.500"},
        {"0.000", -0.0001, "0.000"},
        {"0.##", 1.5, "1.5"},
        {"0.##", 2.0, "2"},
        {"", 3.5999999999999996, "3.6"},  // plain text: 15 significant digits
        {"", 1200.0, "1200"},
        {"", 0.1, "0.1"},
        {"", -0.0, "0"},
        {"0.00", 1.005, "1.00"},  // the double is just below 1.005
        {"0.00", 0.015, "0.01"},  // 3 x 0.005 is stored just below a half
        {"0.00", 0.125, "0.13"},  // an exact half
        {"#0.0", 3.25, "3.3"},
        {"00", 7.0, "07"},  // the zeros before the point are the fewest whole digits
        {"#.#", 0.5, ".5"},
        {"#.#", 0.0, "0"},
        {"#.#", -0.04, "0"},
    };
    // Each failing row streams its pattern and value, so the message shows which case broke.
    for (const Case& c : cases)
        EXPECT_EQ(WartoscPokazywana::FormatujLiczbe(QString::fromLatin1(c.wzor), c.x), QString::fromLatin1(c.tekst))
            << c.wzor << " " << c.x;
}

TEST(WartoscPokazywana, UsersDecimalSeparator)
{
    // The separator argument replaces the point both in a patterned result and in the plain result
    // of an empty pattern.
    EXPECT_EQ(WartoscPokazywana::FormatujLiczbe(QStringLiteral("0.00"), 3.6, u','), QStringLiteral("3,60"));
    EXPECT_EQ(WartoscPokazywana::FormatujLiczbe(QString(), 0.25, u','), QStringLiteral("0,25"));
}

TEST(WartoscPokazywana, SettingWithoutUseFormatIgnoresItsPattern)
{
    TNastawa n;
    n.Value = 60;
    n.Scale = 0.06;
    n.Format = QStringLiteral("0.000");
    n.Unit.Text = QStringLiteral("[V]");
    // Liczba is Value times Scale; EXPECT_DOUBLE_EQ allows a few units in the last place, so the
    // product need not be exactly 3.6.
    EXPECT_DOUBLE_EQ(WartoscPokazywana::Liczba(n), 3.6);
    EXPECT_EQ(WartoscPokazywana::Tekst(n), QStringLiteral("3.6 [V]"));
    // With the flag set, the same 0.000 pattern now decides the digits.
    n.UseFormat = true;
    EXPECT_EQ(WartoscPokazywana::Tekst(n), QStringLiteral("3.600 [V]"));
}

TEST(WartoscPokazywana, LiveParameterUsesItsPattern)
{
    TParametrBiezacy p;
    p.Format = QStringLiteral("0.00");
    p.Value = 13.8;
    p.Unit.Text = QStringLiteral("[V]");
    EXPECT_EQ(WartoscPokazywana::Tekst(p), QStringLiteral("13.80 [V]"));
    p.Value = 850.0;
    p.Format = QStringLiteral("0");
    p.Unit.Text = QStringLiteral("[rpm]");
    EXPECT_EQ(WartoscPokazywana::Tekst(p), QStringLiteral("850 [rpm]"));
}
