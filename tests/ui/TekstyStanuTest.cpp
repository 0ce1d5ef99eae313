/*
 * Tests of the state texts. Komunikat turns a message type and its flag bits into codes named by a
 * callback, and NazwaBledu maps error codes to names. PoziomPaliwa reads the fuel level from the
 * highest of the low bits. PozycjeBledow turns a reply frame into error and information items in
 * table order, reading missing bytes as zero.
 */
#include "TekstyStanu.h"

#include <gtest/gtest.h>

namespace {

// Names each code "KZ" plus three digits, for example 5 gives "KZ005", so the tests see which code
// each text uses.
QString kz(int n)
{
    return QStringLiteral("KZ%1").arg(n, 3, 10, QLatin1Char('0'));
}

}  // namespace

TEST(TekstyStanu, StateMessageByTypeAndFlags)
{
    struct Przypadek
    {
        int typ;
        int flagi;
        const char* tekst;
        bool spadek;
    };
    // Each set bit adds its code. For type 10, 0x11 sets bits 0 and 4 and gives KZ001 and KZ005;
    // type 20 with 0x7F joins seven codes with " / ".
    const Przypadek przypadki[] = {
        {10, 0x30, " KZ005 KZ006", true},  // blank separators: nothing removed
        {1, 0x03, " KZ053 / KZ054", false},  // " / " first: two characters removed
        {1, 0x01, " KZ053", false},
        {10, 0x01, " KZ001", false},
        {10, 0x11, " KZ001 KZ005", false},
        {20, 0x7F, " KZ010 / KZ011 / KZ012 / KZ013 / KZ014 / KZ015 / KZ016", false},
        {141, 0x40, " KZ037", false},
        {151, 0x02, " KZ032", false},
        {1, 0x08, "", false},  // bit 3 has no text for type 1
        {2, 0xFF, "", false},
        {0, 0xFF, "", false},
    };
    for (const auto& p : przypadki) {
        // The flag is cleared before each call, so it reflects that call alone.
        bool spadek = false;
        EXPECT_EQ(TekstyStanu::Komunikat(p.typ, p.flagi, kz, &spadek), QString::fromLatin1(p.tekst))
            << p.typ << " " << p.flagi;
        EXPECT_EQ(spadek, p.spadek) << p.typ << " " << p.flagi;
    }
}

TEST(TekstyStanu, ErrorNames)
{
    struct Przypadek
    {
        int kod;
        const char* tekst;
    };
    const Przypadek przypadki[] = {
        {0, "0"}, {1, "KZ021"}, {10, "KZ030"}, {11, "KZ040"}, {23, "KZ052"}, {24, "24"}, {255, "255"},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(TekstyStanu::NazwaBledu(p.kod, kz), QString::fromLatin1(p.tekst)) << p.kod;
}

TEST(TekstyStanu, FuelLevelIsTheHighestBit)
{
    // The result is the index of the highest set bit among bits 0 to 4, plus one. 0x12 gives 5
    // from bit 4, 0xE8 gives 4 from bit 3, and 0x20 with only bit 5 gives 0.
    const std::pair<int, int> przypadki[] = {{0, 0}, {0x01, 1}, {0x12, 5}, {0x06, 3}, {0x20, 0}, {0xE8, 4}};
    for (const auto& [bajt, poziom] : przypadki)
        EXPECT_EQ(TekstyStanu::PoziomPaliwa(bajt), poziom) << bajt;
}

TEST(TekstyStanu, ErrorItemsInTableOrder)
{
    std::vector<std::uint8_t> ramka(64, 0);
    ramka[9] = 0x03;  // information 1, error 2
    ramka[12] = 0x80;  // error 20
    ramka[14] = 0x01;  // information 2
    ramka[17] = 7;  // counter of error 2
    ramka[63] = 9;  // counter of information 9
    const auto pozycje = TekstyStanu::PozycjeBledow(ramka);
    // The table holds 42 items whatever the frame sets.
    ASSERT_EQ(pozycje.size(), 42u);
    std::vector<std::pair<int, int>> biezace;
    for (const auto& p : pozycje)
        if (p.biezacy)
            biezace.emplace_back(p.typ, p.numer);
    // Current items come in table order, not byte order: information 1 and error 2 from byte 9,
    // error 20 from byte 12, information 2 from byte 14.
    EXPECT_EQ(biezace, (std::vector<std::pair<int, int>>{{2, 1}, {1, 2}, {1, 20}, {2, 2}}));
    // Item 1 is error 2, whose counter comes from byte 17.
    EXPECT_EQ(pozycje[1].licznik, 7);
    EXPECT_EQ(pozycje.back().typ, 2);
    EXPECT_EQ(pozycje.back().numer, 9);
    // The last item is information 9, and its counter comes from the frame's last byte, 63.
    EXPECT_EQ(pozycje.back().licznik, 9);

    // A short reply: what is missing reads as nothing set.
    const std::vector<std::uint8_t> krotka(10, 0xFF);
    int ustawione = 0;
    for (const auto& p : TekstyStanu::PozycjeBledow(krotka))
        ustawione += p.biezacy;
    // Of the ten bytes only byte 9 holds flags, and its eight set bits give eight current items.
    EXPECT_EQ(ustawione, 8);  // byte 9 only
}
