/*
 * Checks EksportCsv: Wiersz turns one frame into a semicolon row of eleven fixed fields then the
 * injector block's petrol and gas times in the given locale, or no row when byte 18 is zero;
 * Wiersze puts a header before the rows of consecutive equal-sized frames, Tekst ends each line
 * with CRLF, and Naglowek names the columns.
 */
#include "EksportCsv.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Ramka = std::vector<std::uint8_t>;

void slowo(Ramka& r, std::size_t i, int v)
{
    r[i] = static_cast<std::uint8_t>(v & 0xFF);
    r[i + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A frame with every fixed value set and an injector block of `pary` pairs at M = m.
Ramka ramka(int m, int pary, std::size_t rozmiar = 128)
{
    // Byte 18 holds M: the injector block's length byte sits at 19 + M and its pairs start at 20 +
    // M, so M = 16 puts them at 36 to 67.
    Ramka r(rozmiar, 0);
    r[8] = 0x06;  // fuel state 2 in the low bits
    slowo(r, 12, 85);  // 850 rpm
    r[14] = 33;
    slowo(r, 19, 105);  // 1.05 bar
    slowo(r, 21, 120);
    slowo(r, 23, 100);  // 0.5 V
    slowo(r, 25, 0);
    r[27] = 50;  // 1
    slowo(r, 29, 128 + 70);
    slowo(r, 31, 100);  // -28
    slowo(r, 33, 2800);  // 14
    r[18] = static_cast<std::uint8_t>(m);
    if (m > 0) {
        r[19 + static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(pary * 4);
        for (int k = 0; k < pary; ++k) {
            const std::size_t o = 20 + static_cast<std::size_t>(m) + 4 * static_cast<std::size_t>(k);
            // Pairs past the frame's end are left out.
            if (o + 3 < r.size()) {
                slowo(r, o, 750 + k);  // x 0.004
                slowo(r, o + 2, 31 + k);  // x 0.1
            }
        }
    }
    return r;
}

QStringList pola(const std::optional<QString>& w)
{
    return w ? w->split(';') : QStringList{};
}

}  // namespace

TEST(EksportCsv, FixedFieldsThenInjectorPairs)
{
    const QLocale c(QLocale::C);
    const QStringList p = pola(EksportCsv::Wiersz(ramka(16, 8), c));
    ASSERT_EQ(p.size(), 11 + 16);
    EXPECT_EQ(p.mid(0, 11), (QStringList{"2", "850", "33", "1.05", "1.2", "0.5", "0", "1", "70", "-28", "14"}));
    // Bytes 36..67: eight pairs of petrol and gas times.
    EXPECT_EQ(p[11], "3.00");
    EXPECT_EQ(p[12], "3.10");
    // Last pair: 757 x 0.004 = 3.028 shown as 3.03, and 38 x 0.1 = 3.80.
    EXPECT_EQ(p[25], "3.03");
    EXPECT_EQ(p[26], "3.80");
}

TEST(EksportCsv, DecimalSeparatorOfTheLocale)
{
    const QStringList p = pola(EksportCsv::Wiersz(ramka(16, 1), QLocale(QLocale::Polish)));
    ASSERT_EQ(p.size(), 13);
    EXPECT_EQ(p[3], "1,05");
    EXPECT_EQ(p[11], "3,00");
}

TEST(EksportCsv, FramesWithoutAnInjectorBlockOrPastTheFrameAreCut)
{
    const QLocale c(QLocale::C);
    EXPECT_FALSE(EksportCsv::Wiersz(ramka(0, 0), c).has_value());
    // A length byte that claims 20 pairs from byte 120 of a 128-byte frame: only whole pairs inside.
    Ramka r = ramka(100, 0);
    // With M = 100 the length byte is 119 and pairs start at 120; 80 bytes claim 20 pairs, but the
    // eight bytes left hold two, giving four fields.
    r[119] = 80;
    EXPECT_EQ(pola(EksportCsv::Wiersz(r, c)).size(), 11 + 2 * 2);
}

TEST(EksportCsv, TableOfFramesLeavesOutEmptyOnesEvenTheFirst)
{
    std::vector<std::uint8_t> bufor;
    // The first frame has M = 0, so it yields no row.
    for (const Ramka& r : {ramka(0, 0), ramka(16, 2), ramka(16, 1)})
        bufor.insert(bufor.end(), r.begin(), r.end());
    const QStringList w = EksportCsv::Wiersze("head", bufor, 128, 3, QLocale(QLocale::C));
    ASSERT_EQ(w.size(), 3);
    EXPECT_EQ(w[0], "head");
    EXPECT_EQ(w[1].count(';'), 10 + 4);
    EXPECT_EQ(w[2].count(';'), 10 + 2);
    // A count beyond the buffer stops at its end.
    EXPECT_EQ(EksportCsv::Wiersze("head", bufor, 128, 9, QLocale(QLocale::C)).size(), 3);
    EXPECT_EQ(EksportCsv::Tekst({"a", "b"}), QByteArray("a\r\nb\r\n"));
}

TEST(EksportCsv, HeaderNamesTheParametersInColumnOrder)
{
    const QString h = EksportCsv::Naglowek("Working mode", [](int p) { return QString("P%1").arg(p); });
    const QStringList p = h.split(';');
    ASSERT_EQ(p.size(), 27);
    EXPECT_EQ(p[0], "Working mode");
    // Column names follow a fixed parameter order, not numeric order.
    EXPECT_EQ(p.mid(1, 12), (QStringList{"P1", "P2", "P3", "P4", "P7", "P8", "P9", "P5", "P6", "P11", "P20", "P28"}));
    EXPECT_EQ(p[26], "P35");
}
