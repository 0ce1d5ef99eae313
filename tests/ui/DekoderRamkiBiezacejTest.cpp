/*
 * Checks DekoderRamkiBiezacej against hand-built live-data frames: mode and flags from the two
 * status bytes, numbered parameters from block 2 in a normal or a voltage view chosen by the
 * subtype byte, injector pairs from block 3, a map-learning row from block 5 and an
 * autocalibration record from block 6, plus the static TypWtrysku and EtapKalibracji::Opis.
 * RamkaProbna writes a length byte before each block, so a test fills one block and leaves the
 * rest empty, or states a longer length than the bytes to check that reads stop at the frame's
 * end.
 */
#include "DekoderRamkiBiezacej.h"
#include "EtapKalibracji.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

/// Builds a live-data frame: header, block 1 of length 7, then blocks 2 to 6.
struct RamkaProbna
{
    std::vector<std::uint8_t> blok2 = std::vector<std::uint8_t>(31, 0);
    std::vector<std::uint8_t> blok3;
    std::vector<std::uint8_t> blok4;
    std::vector<std::uint8_t> blok5;
    std::vector<std::uint8_t> blok6;
    std::uint8_t podtyp = 0;
    std::uint8_t statusA = 0;
    std::uint8_t statusB = 0;
    int dlugoscBloku3 = -1;  // -1: the real length

    std::vector<std::uint8_t> bajty() const
    {
        // Byte 5 is the subtype and byte 7 block 1's length, 7; block 1 is bytes 8 to 14: the two
        // status bytes, two zeros, then 0x52, 0x03 and 42, which parameter 1 reads as the word
        // 0x0352 and parameter 2 as the byte 42. Block 2's length byte follows at 15.
        std::vector<std::uint8_t> f{0x55, 0, 0, 0, 0x26, podtyp, 0, 7, statusA, statusB, 0, 0, 0x52, 0x03, 42};
        const auto dodaj = [&f](const std::vector<std::uint8_t>& b, int dlugosc) {
            f.push_back(static_cast<std::uint8_t>(dlugosc < 0 ? b.size() : static_cast<std::size_t>(dlugosc)));
            f.insert(f.end(), b.begin(), b.end());
        };
        dodaj(blok2, -1);
        dodaj(blok3, dlugoscBloku3);
        dodaj(blok4, -1);
        dodaj(blok5, -1);
        dodaj(blok6, -1);
        return f;
    }
};

void slowo(std::vector<std::uint8_t>& b, std::size_t i, int v)
{
    b[i] = static_cast<std::uint8_t>(v & 0xFF);
    b[i + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Block 2 is read from B + 1, i.e. index 0 of blok2 is B + 1.
RamkaProbna ramkaZParametrami()
{
    RamkaProbna r;
    // Each trailing number is the parameter id that reads this place; the places are not in id
    // order.
    slowo(r.blok2, 0, 1000);  // 3
    slowo(r.blok2, 2, 800);  // 4
    slowo(r.blok2, 4, 250);  // 7
    slowo(r.blok2, 6, 300);  // 8
    r.blok2[8] = 20;  // 9 (byte), with B+10 the word's high byte
    r.blok2[9] = 3;  // 10: fuel level
    slowo(r.blok2, 10, 213);  // 5
    slowo(r.blok2, 12, 168);  // 6
    slowo(r.blok2, 14, 11);  // 11
    slowo(r.blok2, 16, 12);  // 12
    slowo(r.blok2, 18, 150);  // 19
    slowo(r.blok2, 20, 100);  // 14
    slowo(r.blok2, 22, 0xFFFF);  // not read
    slowo(r.blok2, 24, 16);  // 16
    slowo(r.blok2, 26, 17);  // 17
    slowo(r.blok2, 28, 18);  // 18
    return r;
}

}  // namespace

TEST(DekoderRamkiBiezacej, StatusBits)
{
    RamkaProbna r;
    // statusA's 0x03 yields Tryb 3; the other bits of both bytes raise the six flags below, and
    // WidokNapiec stays false because the subtype byte is 0.
    r.statusA = 0x03 | 0x10 | 0x40;
    r.statusB = 0x01 | 0x04 | 0x08 | 0x20;
    const auto f = r.bajty();
    const DekoderRamkiBiezacej d(f);
    EXPECT_EQ(d.Tryb(), 3);
    EXPECT_TRUE(d.FlagaPaliwa());
    EXPECT_TRUE(d.FlagaBledu());
    EXPECT_TRUE(d.Stacyjka());
    EXPECT_TRUE(d.Flaga2());
    EXPECT_TRUE(d.Flaga3());
    EXPECT_TRUE(d.Wyroznienie());
    EXPECT_FALSE(d.WidokNapiec());

    RamkaProbna pusta;
    // 0x20 of statusA alone also raises FlagaBledu, though the first frame raises it without that
    // bit.
    pusta.statusA = 0x20;
    const auto g = pusta.bajty();
    EXPECT_TRUE(DekoderRamkiBiezacej(g).FlagaBledu());
}

TEST(DekoderRamkiBiezacej, ParametersInBothViews)
{
    struct Przypadek
    {
        int id;
        bool napiecia;
        double wartosc;
        bool ustawTryb;
        bool trybNapiecia;
    };
    const double skala = 0.5;
    // Fields: id, voltage view, expected value, ustawTryb, napiecie. Plain readings scale by 0.5
    // so they differ from the voltage view's fixed 0.005. In the voltage view ids 3, 4, 5 and 14
    // switch to 0.005 and report napiecie, and id 9 reads its word instead of its byte; in the
    // normal view ids 5, 6, 19 and 14 convert without skala (213 gives 85, 100 gives -28) and,
    // like id 3, set ustawTryb.
    const Przypadek przypadki[] = {
        {1, false, 0x352 * skala, false, false},
        {2, false, 42 * skala, false, false},
        {3, false, 1000 * skala, true, false},
        {3, true, 1000 * 0.005, true, true},
        {4, true, 800 * 0.005, true, true},
        {7, true, 250 * skala, false, false},
        {8, false, 300 * skala, false, false},
        {9, false, 20 * skala, false, false},
        {9, true, (20 + 3 * 256) * 0.005, false, false},  // word B+9..B+10, mode untouched
        {5, false, 85, true, false},
        {5, true, 213 * 0.005, true, true},
        {6, false, 40, true, false},
        {11, false, 11 * skala, false, false},
        {12, true, 12 * skala, false, false},
        {19, false, 22, true, false},
        {14, false, -28, true, false},
        {14, true, 100 * 0.005, true, true},
        {16, false, 16 * skala, false, false},
        {17, false, 17 * skala, false, false},
        {18, false, 18 * skala, false, false},
    };
    for (const auto& p : przypadki) {
        RamkaProbna r = ramkaZParametrami();
        r.podtyp = p.napiecia ? 0x10 : 0x00;
        const auto f = r.bajty();
        const auto w = DekoderRamkiBiezacej(f).Parametr(p.id, skala, 7);
        EXPECT_TRUE(w.jest) << p.id;
        EXPECT_DOUBLE_EQ(w.wartosc, p.wartosc) << p.id << " voltage view " << p.napiecia;
        EXPECT_EQ(w.ustawTryb, p.ustawTryb) << p.id;
        EXPECT_EQ(w.napiecie, p.trybNapiecia) << p.id;
    }
}

TEST(DekoderRamkiBiezacej, ParametersWithoutAPlaceAndParameter8OfOldModels)
{
    const auto f = ramkaZParametrami().bajty();
    const DekoderRamkiBiezacej d(f);
    for (int id : {0, 10, 13, 15, 20, 35})
        EXPECT_FALSE(d.Parametr(id, 1.0, 7).jest) << id;
    // Parameter 8 reads zero for model arguments 0 to 4 and its word, 300 at scale 1, at 5.
    for (int model = 0; model < 5; ++model)
        EXPECT_EQ(d.Parametr(8, 1.0, model).wartosc, 0.0) << model;
    EXPECT_EQ(d.Parametr(8, 1.0, 5).wartosc, 300.0);
}

TEST(DekoderRamkiBiezacej, FuelLevelOnlyInNormalView)
{
    RamkaProbna r = ramkaZParametrami();
    auto f = r.bajty();
    // The fuel level is block 2's byte B+10, 3 here; the voltage view, where that byte is the high
    // byte of parameter 9's word, gives no level.
    EXPECT_EQ(DekoderRamkiBiezacej(f).PoziomPaliwa(), 3);
    r.podtyp = 0x10;
    f = r.bajty();
    EXPECT_FALSE(DekoderRamkiBiezacej(f).PoziomPaliwa().has_value());
}

TEST(DekoderRamkiBiezacej, InjectorPairsForShownRowsOnly)
{
    RamkaProbna r;
    // Each four-byte pair in block 3 is a little-endian left word, 1000 + k scaled by 0.004, and a
    // right word 10 x (k + 1) scaled by 0.1, giving k + 1; 16 bytes make four pairs.
    for (int k = 0; k < 4; ++k) {
        r.blok3.push_back(static_cast<std::uint8_t>(0xE8 + k));  // (1000 + k) x 0.004
        r.blok3.push_back(0x03);
        r.blok3.push_back(static_cast<std::uint8_t>(10 * (k + 1)));
        r.blok3.push_back(0);
    }
    r.blok5 = {2, 1, 9, 9};  // must not be read as a fifth pair
    const auto f = r.bajty();
    // Wtryski returns as many pairs as asked; rows past block 3 read zero rather than spilling
    // into block 5.
    const auto pary = DekoderRamkiBiezacej(f).Wtryski(8);
    ASSERT_EQ(pary.size(), 8u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_DOUBLE_EQ(pary[static_cast<std::size_t>(k)].lewa, (1000 + k) * 0.004);
        EXPECT_DOUBLE_EQ(pary[static_cast<std::size_t>(k)].prawa, (k + 1) * 1.0);
    }
    for (int k = 4; k < 8; ++k) {
        EXPECT_EQ(pary[static_cast<std::size_t>(k)].lewa, 0.0);
        EXPECT_EQ(pary[static_cast<std::size_t>(k)].prawa, 0.0);
    }
    EXPECT_EQ(DekoderRamkiBiezacej(f).Wtryski(0).size(), 0u);
}

TEST(DekoderRamkiBiezacej, ALengthPastTheFrameReadsNothingBeyondIt)
{
    RamkaProbna r;
    r.blok3 = {0xE8, 0x03, 1, 0};
    r.dlugoscBloku3 = 200;  // claims more than the frame holds
    auto f = r.bajty();
    // The frame is 15 header bytes, 32 of block 2, block 3's length byte and its four bytes, 52 in
    // all once the empty blocks' length bytes go, so the claimed 200 bytes run past the end.
    f.resize(f.size() - 3);  // blocks 4 to 6 cut off as well
    const DekoderRamkiBiezacej d(f);
    const auto pary = d.Wtryski(8);
    // The one whole pair reads 1000 x 0.004; the next pair's bytes lie past the end and read zero.
    EXPECT_DOUBLE_EQ(pary[0].lewa, 4.0);
    EXPECT_EQ(pary[1].lewa, 0.0);
    EXPECT_FALSE(d.Mapa().has_value());
    EXPECT_FALSE(d.Kalibracja().has_value());

    // A frame that ends right after its header: everything reads as zero.
    const std::vector<std::uint8_t> krotka{0x55, 0, 0, 0, 0x26};
    const DekoderRamkiBiezacej k(krotka);
    EXPECT_EQ(k.Parametr(18, 1.0, 7).wartosc, 0.0);
    EXPECT_FALSE(k.Mapa().has_value());
}

TEST(DekoderRamkiBiezacej, MapLearningRowGoesIntoItsMap)
{
    struct Przypadek
    {
        std::vector<std::uint8_t> blok5;
        std::size_t poczatek;  // first cell written
        int zapisanych;
    };
    // Block 5 is kind, column, then cells: kind 2 writes column c from c x 32, kind 3 from 1024 +
    // c x 32 (column 31: 1024 + 992 = 2016); kinds 7, 8 and 9 write nothing and column 32 is out
    // of range.
    const Przypadek przypadki[] = {
        {{2, 3, 10, 11, 12}, 3 * 32, 3},
        {{3, 31, 10, 11}, 1024 + 31 * 32, 2},
        {{2, 3}, 0, 0},  // Q = 2: no cells
        {{7, 3, 10}, 0, 0},  // other kinds write nothing
        {{8, 3, 10}, 0, 0},
        {{9, 3, 10}, 0, 0},
        {{2, 32, 10}, 0, 0},  // no column 32
    };
    for (const auto& p : przypadki) {
        RamkaProbna r;
        r.blok5 = p.blok5;
        const auto f = r.bajty();
        std::vector<std::uint8_t> obraz(11264, 0xAA);
        const auto wiersz = DekoderRamkiBiezacej(f).Mapa();
        ASSERT_TRUE(wiersz.has_value());
        EXPECT_EQ(DekoderRamkiBiezacej::ZapiszWierszMapy(obraz, *wiersz), p.zapisanych);
        int zmienione = 0;
        for (std::size_t i = 0; i < obraz.size(); ++i)
            if (obraz[i] != 0xAA) {
                ++zmienione;
                // Cells land in order: image byte i holds block 5's byte 2 + (i - start).
                EXPECT_EQ(obraz[i], p.blok5[2 + i - p.poczatek]);
            }
        EXPECT_EQ(zmienione, p.zapisanych);
    }

    // More than 32 cells: the column takes 32 and the next column stays as it was.
    RamkaProbna r;
    r.blok5 = {2, 0};
    for (int i = 0; i < 40; ++i)
        r.blok5.push_back(1);
    const auto f = r.bajty();
    std::vector<std::uint8_t> obraz(11264, 0);
    EXPECT_EQ(DekoderRamkiBiezacej::ZapiszWierszMapy(obraz, *DekoderRamkiBiezacej(f).Mapa()), 32);
    EXPECT_EQ(obraz[32], 0);
}

TEST(DekoderRamkiBiezacej, AutocalibrationBlock)
{
    RamkaProbna r;
    EXPECT_FALSE(DekoderRamkiBiezacej(r.bajty()).Kalibracja().has_value());  // R = 0
    // Kalibracja reads stan from block 6's byte 0, maskaFaz from byte 4 and flagi from byte 11.
    r.blok5 = {2, 0, 5};
    r.blok6 = {150, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0, 0, 0x22};
    const auto f = r.bajty();
    const auto k = DekoderRamkiBiezacej(f).Kalibracja();
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->stan, 150);
    EXPECT_EQ(k->maskaFaz, 0x0A);
    EXPECT_EQ(k->flagi, 0x22);
}

TEST(DekoderRamkiBiezacej, InjectionType)
{
    struct Przypadek
    {
        int maska;
        int cylindrow;
        double obroty;
        int tekst;
    };
    // Fields: phase mask, cylinders, rpm, expected text id (0 for none). The cases fit one clear
    // bit giving 42, half the bits clear giving 43, and all clear giving 44 only strictly between
    // 300 and 1500 rpm; three clear of four gives 0.
    const Przypadek przypadki[] = {
        {0b1110, 4, 800, 42},   {0b1100, 4, 800, 43},   {0b0000, 4, 800, 44}, {0b1000, 4, 800, 0},
        {0b0000, 4, 300, 0},    {0b0000, 4, 1500, 0},   {0b0000, 4, 301, 44}, {0b0000, 4, 1499, 44},
        {0b111110, 6, 900, 42}, {0b111000, 6, 900, 43}, {0b10, 2, 900, 42},  // one clear bit of two: sequential is
                                                                             // checked first
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(DekoderRamkiBiezacej::TypWtrysku(p.maska, p.cylindrow, p.obroty), p.tekst)
            << p.maska << " " << p.cylindrow << " " << p.obroty;
}

TEST(EtapKalibracji, StagesEndAndErrors)
{
    struct Przypadek
    {
        int stan;
        int flagi;
        int tytul;
        const char* krok;
        bool tekstFlag;
        bool mini;
        bool koniec;
        bool jestBlad;
        int blad;
    };
    // Fields: status, flags, then the expected description. Steps count from each stage's first
    // status: 130 is 1/3, 142 is 3/5 so that stage starts at 140, 150 is 1/10; 129 ends, 191 to
    // 199 are errors with 197's number taken from the flags, and 145 matches nothing.
    const Przypadek przypadki[] = {
        {129, 0, 0, "", false, false, true, false, 0},         {130, 0, 750, "1/3", false, false, false, false, 0},
        {131, 0, 750, "2/3", true, false, false, false, 0},    {142, 0, 751, "3/5", false, true, false, false, 0},
        {143, 0, 751, "4/5", true, false, false, false, 0},    {150, 0, 752, "1/10", false, false, false, false, 0},
        {153, 0, 752, "4/10", true, false, false, false, 0},   {158, 0, 752, "9/10", false, true, false, false, 0},
        {159, 0, 752, "10/10", false, false, false, false, 0}, {191, 0, 0, "", false, false, false, true, 30},
        {195, 2, 0, "", false, false, false, true, 20},        {197, 0x05, 0, "", false, false, false, true, 24},
        {197, 0x03, 0, "", false, false, false, true, 23},     {197, 0x00, 0, "", false, false, false, true, 0},
        {199, 0, 0, "", false, false, false, true, 26},        {145, 0, 0, "", false, false, false, false, 0},
    };
    for (const auto& p : przypadki) {
        const EtapKalibracji e = EtapKalibracji::Opis(p.stan, p.flagi);
        EXPECT_EQ(e.tytul, p.tytul) << p.stan;
        EXPECT_EQ(e.krok, QString::fromLatin1(p.krok)) << p.stan;
        EXPECT_EQ(e.tekstFlag, p.tekstFlag) << p.stan;
        EXPECT_EQ(e.miniPostep, p.mini) << p.stan;
        EXPECT_EQ(e.koniec, p.koniec) << p.stan;
        EXPECT_EQ(e.jestBlad, p.jestBlad) << p.stan;
        EXPECT_EQ(e.blad, p.blad) << p.stan;
    }
    EXPECT_TRUE(EtapKalibracji::Opis(153, 0).suwakWylaczony);
    EXPECT_TRUE(EtapKalibracji::Opis(195, 0).bladZNumerem);
}
