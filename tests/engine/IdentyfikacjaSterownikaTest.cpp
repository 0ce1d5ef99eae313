/*
 * Checks how IdentyfikacjaSterownika turns an identification reply into SterownikInformacje and a
 * byte copy, and how its helpers build version texts, model names and eight-bit names. Each frame
 * comes from ramka applied to aplikacja's byte list, and each case calls Dekoduj, then reads
 * fields, copy bytes and helper texts. Dekoduj returns false for an application reply and true for
 * a boot-loader one. A boot-loader reply keeps the application's later fields, so the order of
 * Dekoduj calls on one info matters. Model names follow the site configuration, which the fixture
 * and the case table set to a default SiteConfig.
 */
#include "IdentyfikacjaSterownika.h"

#include "KonfiguracjaStanowiskaTestu.h"
#include "Ramka.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

namespace R = RamkaIdentyfikacji;
using Bajty = std::vector<std::pair<std::size_t, std::uint8_t>>;

// An identification frame of the given length (start byte first) with the listed bytes set.
std::vector<std::uint8_t> ramka(const Bajty& bajty, std::size_t dlugosc = 96)
{
    // Unset bytes stay zero, so any field the pair list leaves out decodes from 0.
    std::vector<std::uint8_t> r(dlugosc, 0);
    r[0] = 0x55;
    // Byte 3 keeps only the low byte of the length less six: 96 gives 90, while 1029 gives 1023 &
    // 0xFF = 255.
    r[3] = static_cast<std::uint8_t>((dlugosc - 6) & 0xFF);
    r[4] = Ramka::Typy::OdpInformacje;
    // Pairs apply in list order, so a later pair for the same index wins. Indices past the frame's
    // end are dropped, as 206 is in a 96-byte frame.
    for (const auto& [i, b] : bajty)
        if (i < r.size())
            r[i] = b;
    return r;
}

// Bytes of a typical application reply; cases change single bytes on top of it.
Bajty aplikacja(Bajty zmiany = {})
{
    // Bare indices are fields with no RamkaIdentyfikacji constant: 12–14 the production year,
    // month and day, 15 on the name, 54–59 the software date and time, 60–63 the required version,
    // 64–71 two run-time counters, and 79–82 two little-endian words.
    Bajty b = {
        {R::Dane, 0},
        {R::IndeksModelu, 4},
        {R::WersjaCzwarta, 0},
        {R::WersjaPierwsza, 2},
        {R::LiczbaCylindrow, 4},
        {R::SeriaModelu, 1},
        {12, 12},
        {13, 1},
        {14, 31},
        {15, ' '},
        {16, ' '},
        {17, 'G'},
        {18, 'A'},
        {19, 'S'},
        {20, '-'},
        {21, '4'},
        {R::Bajt47, 0x47},
        {48, 1},
        {49, 2},
        {50, 3},
        {51, 4},
        {52, 5},
        {R::GeneracjaProtokolu, 17},
        {54, 23},
        {55, 6},
        {56, 15},
        {57, 13},
        {58, 45},
        {59, 7},
        {60, 1},
        {61, 0},
        {62, 0},
        {63, 34},
        {64, 0x01},
        {65, 0x02},
        {66, 30},
        {67, 15},
        {68, 0x00},
        {69, 100},
        {70, 5},
        {71, 59},
        {R::MaskaWtryskiwaczy, 0x0F},
        {73, 0xEE},
        {R::TypListyParametrow, 0},
        {R::RodzinaSterownika, 12},
        {R::Bajt76, 0x76},
        {R::Bajt77, 0x77},
        {R::LiczbaBlokowNastaw, 4},
        {79, 0x00},
        {80, 0x02},
        {81, 0x34},
        {82, 0x12},
        {R::LiczbaKolumnMapy, 20},
        {R::LiczbaWierszyMapy, 25},
        {85, 85},
        {86, 86},
        {87, 87},
        {88, 88},
        {89, 89},
    };
    // Changes go after the base pairs, so ramka writes them last and they override the base value
    // at the same index.
    b.insert(b.end(), zmiany.begin(), zmiany.end());
    return b;
}

class IdentyfikacjaSterownika_ : public ::testing::Test
{
protected:
    // Every TEST_F here starts from a default SiteConfig, and a test can swap in its own through
    // Zastap on this member.
    testsupport::ZmianaKonfiguracjiStanowiska stanowisko{SiteConfig()};
};

}  // namespace

TEST(IdentyfikacjaSterownika, ApplicationReplyFillsEveryField)
{
    SterownikInformacje info;
    TKopiaIdentyfikacji kopia{};
    const auto r = ramka(aplikacja());
    // Dane is 0, which makes this an application reply, so Dekoduj returns false.
    EXPECT_FALSE(IdentyfikacjaSterownika::Dekoduj(r, info, kopia));

    EXPECT_EQ(info.IndeksModelu, 4);
    EXPECT_EQ(info.WersjaCzwarta, 0);
    EXPECT_EQ(info.WersjaPierwsza, 2);
    EXPECT_EQ(info.LiczbaCylindrow, 4);
    EXPECT_EQ(info.SeriaModelu, 1);
    // Bytes 12, 13 and 14 are 12, 1 and 31, and the year byte 12 becomes 2012.
    EXPECT_EQ(info.DataProdukcji, QStringLiteral("2012-01-31"));
    // Bytes 15–21 hold two spaces then GAS-4, and the leading spaces are trimmed.
    EXPECT_EQ(info.NazwaSterownika, QStringLiteral("GAS-4"));
    EXPECT_EQ(info.Bajt47, 0x47);
    EXPECT_EQ(info.BajtBootloadera, 0);
    EXPECT_EQ(info.Bajty48_52, (std::array<std::int32_t, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(info.GeneracjaProtokolu, 17);
    EXPECT_EQ(info.DataOprogramowania, QStringLiteral("2023-06-15"));
    EXPECT_EQ(info.CzasOprogramowania, QStringLiteral("13:45:07"));
    EXPECT_EQ(info.WymaganaWersjaProgramu, (std::array<std::int32_t, 4>{1, 0, 0, 34}));
    // The hours read big-endian from bytes 64 and 65: 0x01 × 256 + 0x02 = 258, with 66 and 67
    // taken as they stand. The gas counter at 68–71 gives 0 × 256 + 100 = 100.
    EXPECT_EQ(info.CzasPracyBenzyna, (CzasPracy{258, 30, 15}));
    EXPECT_EQ(info.CzasPracyGaz, (CzasPracy{100, 5, 59}));
    EXPECT_EQ(info.MaskaWtryskiwaczy, 0x0F);
    EXPECT_EQ(info.TypListyParametrow, 0);
    EXPECT_EQ(info.RodzinaSterownika, 12);
    EXPECT_EQ(info.Bajt76, 0x76);
    EXPECT_EQ(info.Bajt77, 0x77);
    EXPECT_EQ(info.LiczbaBlokowNastaw, 4);
    // Bytes 79 and 80 read little-endian, 0x00 + 0x02 × 256 = 512, and 81 and 82 likewise give
    // 0x1234.
    EXPECT_EQ(info.DlugoscMnoznika2D, 512);
    EXPECT_EQ(info.Bajty81_82, 0x1234);
    EXPECT_EQ(info.LiczbaKolumnMapy, 20);
    EXPECT_EQ(info.LiczbaWierszyMapy, 25);
    EXPECT_EQ(info.Bajty85_89, (std::array<std::int32_t, 5>{85, 86, 87, 88, 89}));
    // No byte the frame sets holds 128 or 100. The foreign-list test shows these values are not
    // written when the list type is 1.
    EXPECT_EQ(info.DlugoscRamkiBiezacej, 128);
    EXPECT_EQ(info.OkresRamkiBiezacej, 100);

    // The copy is the payload but its last byte, with the live-data frame length and period at 200 and 201.
    for (std::size_t k = 0; k < 89; ++k)
        EXPECT_EQ(kopia[k], r[k + 6]) << k;
    EXPECT_EQ(kopia[89], 0);  // the payload's last byte is not copied
    // Copy indices 200 and 201 receive the live-frame length and period for list type 0, covering
    // whatever the frame held there.
    EXPECT_EQ(kopia[KopiaIdentyfikacji::DlugoscRamkiBiezacej], 128);
    EXPECT_EQ(kopia[KopiaIdentyfikacji::OkresRamkiBiezacej], 100);
}

TEST(IdentyfikacjaSterownika, FramesAgainstRecordAndTexts)
{
    struct Case
    {
        const char* nazwa;
        Bajty zmiany;
        const char* wersja;
        const char* model;
        const char* dataProdukcji;
        const char* dataOprogramowania;
        const char* czas;
    };
    // An invalid date or time comes out as 00:00:00 rather than as a date. Edge values that are
    // valid, such as a leap day and 23:59:59, pass through unchanged.
    const Case cases[] = {
        {"generation 17", {}, "2.4.17", "ORVO 104", "2012-01-31", "2023-06-15", "13:45:07"},
        {"fourth version", {{R::WersjaCzwarta, 3}}, "2.4.17.3", "ORVO 104", "2012-01-31", "2023-06-15", "13:45:07"},
        {"generation 5, unscrambled",
         {{R::GeneracjaProtokolu, 5}, {R::LiczbaCylindrow, 6}},
         "2.6.5",
         "ORVO 104",
         "2012-01-31",
         "2023-06-15",
         "13:45:07"},
        {"generation 7, scrambled",
         {{R::GeneracjaProtokolu, 7}, {R::IndeksModelu, 1}},
         "2.4.7",
         "ORVO 101",
         "2012-01-31",
         "2023-06-15",
         "13:45:07"},
        {"generation 12",
         {{R::GeneracjaProtokolu, 12}, {R::IndeksModelu, 11}},
         "2.4.12",
         "ORVO 111",
         "2012-01-31",
         "2023-06-15",
         "13:45:07"},
        {"generation 15",
         {{R::GeneracjaProtokolu, 15}, {R::SeriaModelu, 2}, {R::IndeksModelu, 3}},
         "2.4.15",
         "ORVO 203",
         "2012-01-31",
         "2023-06-15",
         "13:45:07"},
        // A deliberate departure that mends a fault: the date rule "20" followed by the byte's
        // decimal digits makes year byte 5 the year 205, a date before the calendar's origin that
        // shows as a midnight time; here a year byte below 10 is read as 2000 + byte.
        {"year byte below 10",
         {{12, 5}, {54, 0}, {55, 12}, {56, 1}},
         "2.4.17",
         "ORVO 104",
         "2005-01-31",
         "2000-12-01",
         "13:45:07"},
        {"month 13", {{12, 12}, {13, 13}, {14, 1}}, "2.4.17", "ORVO 104", "00:00:00", "2023-06-15", "13:45:07"},
        {"day 0 and 30 February",
         {{14, 0}, {55, 2}, {56, 30}},
         "2.4.17",
         "ORVO 104",
         "00:00:00",
         "00:00:00",
         "13:45:07"},
        {"leap day", {{54, 24}, {55, 2}, {56, 29}}, "2.4.17", "ORVO 104", "2012-01-31", "2024-02-29", "13:45:07"},
        {"three-digit year byte", {{12, 123}}, "2.4.17", "ORVO 104", "00:00:00", "2023-06-15", "13:45:07"},
        {"hour 24", {{57, 24}, {58, 0}, {59, 0}}, "2.4.17", "ORVO 104", "2012-01-31", "2023-06-15", "00:00:00"},
        {"second 60", {{57, 23}, {58, 59}, {59, 60}}, "2.4.17", "ORVO 104", "2012-01-31", "2023-06-15", "00:00:00"},
        {"last second of the day",
         {{57, 23}, {58, 59}, {59, 59}},
         "2.4.17",
         "ORVO 104",
         "2012-01-31",
         "2023-06-15",
         "23:59:59"},
        {"series 1 index 12", {{R::IndeksModelu, 12}}, "2.4.17", "ORVO ", "2012-01-31", "2023-06-15", "13:45:07"},
    };
    // A default SiteConfig is handed to the stage helper, so the expected model names are those of
    // the built-in table.
    const testsupport::ZmianaKonfiguracjiStanowiska stanowisko{SiteConfig()};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nazwa);
        SterownikInformacje info;
        TKopiaIdentyfikacji kopia{};
        EXPECT_FALSE(IdentyfikacjaSterownika::Dekoduj(ramka(aplikacja(c.zmiany)), info, kopia));
        // Arguments go in the order first version, cylinder count, fourth version, generation. So
        // 2, 4, 0, 17 gives 2.4.17, and a non-zero fourth version is appended last.
        EXPECT_EQ(IdentyfikacjaSterownika::TekstWersji(info.WersjaPierwsza, info.LiczbaCylindrow, info.WersjaCzwarta,
                                                       info.GeneracjaProtokolu),
                  QString::fromLatin1(c.wersja));
        EXPECT_EQ(IdentyfikacjaSterownika::BudujNazweModelu(info.SeriaModelu, info.IndeksModelu),
                  QString::fromLatin1(c.model));
        EXPECT_EQ(info.DataProdukcji, QString::fromLatin1(c.dataProdukcji));
        EXPECT_EQ(info.DataOprogramowania, QString::fromLatin1(c.dataOprogramowania));
        EXPECT_EQ(info.CzasOprogramowania, QString::fromLatin1(c.czas));
    }
}

TEST(IdentyfikacjaSterownika, BootLoaderReplyKeepsTheApplicationFields)
{
    SterownikInformacje info;
    TKopiaIdentyfikacji kopia{};
    IdentyfikacjaSterownika::Dekoduj(ramka(aplikacja()), info, kopia);
    // This snapshot of the application decode shows which fields the boot-loader reply leaves
    // untouched.
    const SterownikInformacje poAplikacji = info;

    const auto r = ramka({{R::Dane, 1},
                          {R::IndeksModelu, 6},
                          {R::WersjaPierwsza, 1},
                          {R::LiczbaCylindrow, 8},
                          {R::SeriaModelu, 1},
                          {12, 3},
                          {13, 4},
                          {14, 5},
                          {15, 'B'},
                          {16, 'L'},
                          {R::Bajt47, 9},
                          {R::BajtBootloadera, 2},
                          {R::GeneracjaProtokolu, 99},
                          {R::TypListyParametrow, 1}});
    // Dane 1 marks a boot-loader reply, for which Dekoduj returns true.
    EXPECT_TRUE(IdentyfikacjaSterownika::Dekoduj(r, info, kopia));

    EXPECT_EQ(info.IndeksModelu, 6);
    EXPECT_EQ(info.WersjaPierwsza, 1);
    EXPECT_EQ(info.LiczbaCylindrow, 8);
    EXPECT_EQ(info.DataProdukcji, QStringLiteral("2003-04-05"));
    EXPECT_EQ(info.NazwaSterownika, QStringLiteral("BL"));
    EXPECT_EQ(info.Bajt47, 9);
    EXPECT_EQ(info.BajtBootloadera, 2);
    // Everything after the name stays as the application said.
    EXPECT_EQ(info.Bajty48_52, poAplikacji.Bajty48_52);
    // The frame says generation 99 and list type 1, yet the application's 17 and 0 remain.
    EXPECT_EQ(info.GeneracjaProtokolu, 17);
    EXPECT_EQ(info.DataOprogramowania, poAplikacji.DataOprogramowania);
    EXPECT_EQ(info.CzasOprogramowania, poAplikacji.CzasOprogramowania);
    EXPECT_EQ(info.TypListyParametrow, 0);
    EXPECT_EQ(info.LiczbaKolumnMapy, 20);
    EXPECT_EQ(info.DlugoscRamkiBiezacej, 128);
    // The copy is this reply's.
    EXPECT_EQ(kopia[0], 1);
    // Copy indices are frame indices minus 6, so the generation byte's copy sits at
    // R::GeneracjaProtokolu - 6.
    EXPECT_EQ(kopia[R::GeneracjaProtokolu - 6], 99);
}

TEST(IdentyfikacjaSterownika, ForeignParameterListLeavesFrameLengthAndCopyBytes)
{
    SterownikInformacje info;
    // These values are set beforehand to show they survive a list type of 1.
    info.DlugoscRamkiBiezacej = 77;
    info.OkresRamkiBiezacej = 55;
    TKopiaIdentyfikacji kopia{};
    // A 260-byte frame is needed so that bytes 206 and 207 exist; they land at copy indices 200
    // and 201.
    const auto r = ramka(aplikacja({{R::TypListyParametrow, 1}, {206, 0xAB}, {207, 0xCD}}), 260);
    IdentyfikacjaSterownika::Dekoduj(r, info, kopia);
    EXPECT_EQ(info.TypListyParametrow, 1);
    EXPECT_EQ(info.DlugoscRamkiBiezacej, 77);
    EXPECT_EQ(info.OkresRamkiBiezacej, 55);
    EXPECT_EQ(kopia[200], 0xAB);
    EXPECT_EQ(kopia[201], 0xCD);
}

TEST(IdentyfikacjaSterownika, CopyStaysWithinItsSizeAndForgetsEarlierReplies)
{
    SterownikInformacje info;
    TKopiaIdentyfikacji kopia{};
    // The longest frame the link assembles: 1023 payload bytes.
    std::vector<std::uint8_t> dluga = ramka(aplikacja(), 1029);
    // From byte 90 on, each byte carries its own index modulo 256, past every field aplikacja
    // sets. Copy index 511 reads frame byte 517, and 517 & 0xFF = 5.
    for (std::size_t i = 90; i < dluga.size(); ++i)
        dluga[i] = static_cast<std::uint8_t>(i);
    IdentyfikacjaSterownika::Dekoduj(dluga, info, kopia);
    // Indices 300 and 511 stay clear of 200 and 201, which list type 0 overwrites.
    EXPECT_EQ(kopia[511], static_cast<std::uint8_t>(517));
    EXPECT_EQ(kopia[300], static_cast<std::uint8_t>(306));

    // A shorter reply afterwards leaves nothing of the long one behind.
    IdentyfikacjaSterownika::Dekoduj(ramka(aplikacja(), 96), info, kopia);
    EXPECT_EQ(kopia[300], 0);
    EXPECT_EQ(kopia[511], 0);
}

TEST(IdentyfikacjaSterownika, TruncatedFramesReadMissingBytesAsZero)
{
    for (std::size_t dlugosc : {0u, 1u, 6u, 7u, 8u, 20u, 50u}) {
        SCOPED_TRACE(dlugosc);
        SterownikInformacje info;
        TKopiaIdentyfikacji kopia{};
        const std::vector<std::uint8_t> pelna = ramka(aplikacja());
        // The span views a prefix of a full, mostly non-zero frame. Zeros in the results therefore
        // show that bytes past the prefix are read as 0, not taken from memory beyond it.
        const std::span<const std::uint8_t> r(pelna.data(), dlugosc);
        EXPECT_FALSE(IdentyfikacjaSterownika::Dekoduj(r, info, kopia));
        EXPECT_EQ(info.GeneracjaProtokolu, 0);
        EXPECT_EQ(info.LiczbaKolumnMapy, 0);
        EXPECT_EQ(info.CzasOprogramowania, QStringLiteral("00:00:00"));
        if (dlugosc <= R::SeriaModelu) {
            EXPECT_EQ(info.SeriaModelu, 0);
        }
        // The copy takes frame bytes 6 up to length − 2, because the last byte is left out. For
        // length 8 only copy index 0 is filled, so zeros are checked from 8 − 7 = 1.
        for (std::size_t k = dlugosc > 7 ? dlugosc - 7 : 0; k < 200; ++k)
            ASSERT_EQ(kopia[k], 0) << k;
    }
}

TEST(IdentyfikacjaSterownika, NameIsAnEightBitTextTrimmedAtBothEnds)
{
    struct Case
    {
        std::vector<std::uint8_t> bajty;
        QString nazwa;
    };
    // Trailing NULs and whitespace such as tab, CR and LF are cut from both ends, while inner
    // spaces stay. The third case's expected letters fix how the high bytes map, and all NULs give
    // a null QString.
    const Case cases[] = {
        {{' ', ' ', 'G', 'A', 'S', '-', '4', 0, 0, 0}, QStringLiteral("GAS-4")},
        {{'\t', 'A', ' ', 'B', '\r', '\n'}, QStringLiteral("A B")},
        {{0xA3, 0xD3, 'D', 0x8F}, QString::fromUtf8("ŁÓDŹ")},
        {{0, 0, 0}, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IdentyfikacjaSterownika::TekstOsmiobitowy(c.bajty, true), c.nazwa);
    const std::vector<std::uint8_t> surowe = {' ', 'A', ' '};
    // With trimming off, the leading and trailing spaces survive.
    EXPECT_EQ(IdentyfikacjaSterownika::TekstOsmiobitowy(surowe, false), QStringLiteral(" A "));
}

TEST_F(IdentyfikacjaSterownika_, ModelNamesComeFromTheSiteConfiguration)
{
    struct Case
    {
        int seria;
        int indeks;
        const char* nazwa;
    };
    // Only some series/index pairs have a name. Any other pair, such as index 0, index 12, or
    // series 0 or 3, yields the prefix ORVO alone.
    const Case domyslne[] = {
        {1, 1, "ORVO 101"}, {1, 11, "ORVO 111"}, {2, 3, "ORVO 203"}, {1, 0, "ORVO "},
        {1, 12, "ORVO "},   {2, 1, "ORVO "},     {0, 3, "ORVO "},    {3, 3, "ORVO "},
    };
    for (const Case& c : domyslne) {
        EXPECT_EQ(IdentyfikacjaSterownika::BudujNazweModelu(c.seria, c.indeks), QString::fromLatin1(c.nazwa))
            << c.seria << "/" << c.indeks;
        // With 7 as its third argument, NazwaModelu gives the same text as BudujNazweModelu for
        // every pair here.
        EXPECT_EQ(IdentyfikacjaSterownika::NazwaModelu(c.seria, c.indeks, 7), QString::fromLatin1(c.nazwa));
    }

    SiteConfig wlasna;
    wlasna.setValue(QStringLiteral("Models/Series1Index4"), QStringLiteral("456"));
    wlasna.setValue(QStringLiteral("Models/Series2Index3"), QStringLiteral("789"));
    wlasna.setValue(QStringLiteral("Models/Series1Index12"), QStringLiteral("999"));  // no such model
    stanowisko.Zastap(wlasna);
    EXPECT_EQ(IdentyfikacjaSterownika::BudujNazweModelu(1, 4), QStringLiteral("ORVO 456"));
    EXPECT_EQ(IdentyfikacjaSterownika::BudujNazweModelu(2, 3), QStringLiteral("ORVO 789"));
    // A pair the custom configuration leaves out keeps its built-in digits, here 105.
    EXPECT_EQ(IdentyfikacjaSterownika::BudujNazweModelu(1, 5), QStringLiteral("ORVO 105"));
    // The configured value for index 12 is ignored, so the pair still yields only the prefix.
    EXPECT_EQ(IdentyfikacjaSterownika::BudujNazweModelu(1, 12), QStringLiteral("ORVO "));
}

TEST(IdentyfikacjaSterownika, VersionTexts)
{
    EXPECT_EQ(IdentyfikacjaSterownika::TekstWersji(2, 4, 0, 17), QStringLiteral("2.4.17"));
    EXPECT_EQ(IdentyfikacjaSterownika::TekstWersji(2, 4, 3, 17), QStringLiteral("2.4.17.3"));
    EXPECT_EQ(IdentyfikacjaSterownika::TekstWersji(0, 0, 0, 0), QStringLiteral("0.0.0"));
    EXPECT_EQ(IdentyfikacjaSterownika::TekstWersji(10, 12, 255, 100), QStringLiteral("10.12.100.255"));
}
