/*
 * Checks that TRamkaZamrozona decodes one 64-byte freeze-frame record field by field, leaves
 * injector values past the cylinder count at zero, and keeps only the non-empty records of an area
 * in order. Each test decodes records built by one helper and compares them with values worked out
 * by hand.
 */
#include "RamkaZamrozona.h"

#include <gtest/gtest.h>

namespace {

// Byte 0 carries the given code, and every other filled byte is the same in each record, so
// records differ only in their code.
std::array<std::uint8_t, 64> rekord(int kod)
{
    std::array<std::uint8_t, 64> r{};
    r[0] = static_cast<std::uint8_t>(kod);
    r[1] = 9;
    // Hours are stored big-endian: 300 is 0x01 then 0x2C, expected back as Godziny 300.
    r[2] = 300 >> 8;
    r[3] = 300 & 0xFF;
    r[4] = 5;
    r[5] = 9;
    r[6] = 0;
    r[7] = 85;  // 850 rpm
    r[8] = 120;  // 1.2 bar
    r[9] = 105;
    r[10] = 40;  // 0.8 V
    r[11] = 5;
    // Temperatures are offset by 128, so 198 reads back as 70 and 118 as -10.
    r[12] = 128 + 70;
    r[13] = 128 - 10;
    r[14] = 33;
    r[15] = 1;
    r[16] = 2;
    r[17] = 3;
    // Each cylinder takes four bytes from byte 32: a little-endian time, then one more byte, and
    // the fourth stays zero. Cylinder 0 gets 1000 (4.0 ms) and 10, expected back as Wtryski[0] 4.0
    // and Wtryski[1] 1.0.
    for (int k = 0; k < 8; ++k) {
        const int czas = 1000 + k;  // x 0.004 ms
        r[static_cast<std::size_t>(32 + 4 * k)] = static_cast<std::uint8_t>(czas & 0xFF);
        r[static_cast<std::size_t>(33 + 4 * k)] = static_cast<std::uint8_t>(czas >> 8);
        r[static_cast<std::size_t>(34 + 4 * k)] = static_cast<std::uint8_t>(10 + k);
    }
    return r;
}

}  // namespace

TEST(RamkaZamrozona, DecodesOneRecord)
{
    const auto r = TRamkaZamrozona::Dekoduj(rekord(7), 8);
    EXPECT_EQ(r.KodBledu, 7);
    EXPECT_EQ(r.Bajt1, 9);
    EXPECT_EQ(r.Godziny, 300);
    EXPECT_EQ(r.Minuty, 5);
    EXPECT_EQ(r.Sekundy, 9);
    EXPECT_EQ(r.Obroty, 850);
    EXPECT_DOUBLE_EQ(r.Map, 1.2);
    EXPECT_DOUBLE_EQ(r.CisnienieGazu, 1.05);
    EXPECT_DOUBLE_EQ(r.Lambda1, 0.8);
    EXPECT_DOUBLE_EQ(r.Lambda2, 0.1);
    EXPECT_EQ(r.TemperaturaReduktora, 70);
    EXPECT_EQ(r.TemperaturaGazu, -10);
    EXPECT_EQ(r.Obciazenie, 33);
    EXPECT_EQ(r.Bajty15_17, (std::array<int, 3>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(r.Wtryski[0], 4.0);
    EXPECT_DOUBLE_EQ(r.Wtryski[1], 1.0);
    // Cylinder 7's time, 1007, lands in entry 14, two entries per cylinder.
    EXPECT_DOUBLE_EQ(r.Wtryski[14], 1007 * 0.004);
}

TEST(RamkaZamrozona, CylindersAboveTheCountStayZero)
{
    struct Przypadek
    {
        int cylindrow;
        int dekodowanych;
    };
    // The last case expects a count of three to still decode four cylinders.
    for (const auto& p :
         {Przypadek{4, 4}, Przypadek{5, 5}, Przypadek{6, 6}, Przypadek{7, 7}, Przypadek{8, 8}, Przypadek{3, 4}}) {
        const auto r = TRamkaZamrozona::Dekoduj(rekord(1), p.cylindrow);
        for (int k = 0; k < 8; ++k) {
            const bool jest = k < p.dekodowanych;
            EXPECT_EQ(r.Wtryski[static_cast<std::size_t>(2 * k)] != 0.0, jest) << p.cylindrow << " " << k;
            EXPECT_EQ(r.Wtryski[static_cast<std::size_t>(2 * k + 1)] != 0.0, jest) << p.cylindrow << " " << k;
        }
    }
}

TEST(RamkaZamrozona, AreaKeepsNonEmptyRecordsInOrder)
{
    std::vector<std::uint8_t> obszar(2048, 0);
    // Codes 0 and 255 mark empty records and are dropped, as are the zeroed records that fill the
    // rest of the 2048 bytes, so only 12 and 3 remain.
    const int kody[] = {0, 255, 12, 0, 3};
    for (int i = 0; i < 5; ++i) {
        const auto r = rekord(kody[i]);
        std::copy(r.begin(), r.end(), obszar.begin() + 64 * i);
    }
    const auto ramki = TRamkaZamrozona::DekodujObszar(obszar, 64, 4);
    ASSERT_EQ(ramki.size(), 2u);
    EXPECT_EQ(ramki[0].KodBledu, 12);
    EXPECT_EQ(ramki[1].KodBledu, 3);

    std::vector<std::uint8_t> puste(2048, 0xFF);
    EXPECT_TRUE(TRamkaZamrozona::DekodujObszar(puste, 64, 4).empty());
    // A truncated area gives only its whole records; a record size below the layout none.
    EXPECT_EQ(TRamkaZamrozona::DekodujObszar(std::span(obszar).first(64 * 3 + 10), 64, 4).size(), 1u);
    EXPECT_TRUE(TRamkaZamrozona::DekodujObszar(obszar, 0, 4).empty());
}
