/*
 * Checks the engine tables held by TabeleSilnika: three std::map tables of units, live parameters
 * and settings, keyed by id or address, with their default contents and the ways they are read and
 * changed. Mutable lookups (Pobierz*) add a value-initialised entry for a missing key, while const
 * lookups (Odczytaj*, BitNastawy) never do. Reply frames built by ramkaZDanymi feed
 * PrzyjmijBlokOpisow, which fills value, flags and range per address, and PrzyjmijWartosciNastaw,
 * which writes values into both the table and a caller's image block. Unit texts reach the copies
 * inside settings and parameters only through OdswiezTekstyJednostek, and Przywroc makes all three
 * tables equal to another instance's.
 */
#include "TabeleSilnika.h"
#include "AdresyNastaw.h"
#include "Ramka.h"
#include "TabelaJednostek.h"
#include "TabelaNastaw.h"
#include "TabelaParametrowBiezacych.h"
#include "WartoscPokazywana.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A reply frame: start byte, five header bytes, then the payload.
std::vector<std::uint8_t> ramkaZDanymi(const std::vector<std::uint8_t>& dane)
{
    // Byte 3 keeps only the low eight bits of the payload size, so a 256-byte payload writes 0
    // there, yet the tests expect 64 descriptors from such frames all the same. Every test uses
    // this one type and subtype, even for value replies and for blocks other than the first.
    std::vector<std::uint8_t> ramka = {0x55,
                                       0x00,
                                       0x00,
                                       static_cast<std::uint8_t>(dane.size() & 0xFF),
                                       Ramka::Typy::OdpOdczyt,
                                       Ramka::Podtypy::PierwszyBlokOpisow};
    ramka.insert(ramka.end(), dane.begin(), dane.end());
    return ramka;
}

// English unit texts as the language module sets them.
void ustawAngielskieJednostki(TabeleSilnika& t)
{
    // Indexed by unit id 0..12. Id 5 has no text, which is why a setting with unit 5 is shown as
    // its number followed by a single space.
    const char* teksty[] = {"[rpm]", "[Bar]", "[%]",    "[°C]",  "[V]",   "",   "[ms]",
                            "[mm]",  "[s]",   "[km/h]", "[g/s]", "[rev]", "[µ]"};
    for (int i = 0; i < TabelaJednostek::Liczba; ++i)
        t.Jednostki()[i].Text = QString::fromUtf8(teksty[i]);
    // Must come after the text assignments: settings and parameters hold their own TJednostka
    // copies, whose texts stay empty until this refresh copies the new ones in.
    t.OdswiezTekstyJednostek();
}

}  // namespace

TEST(TabeleSilnika, TablesHoldTheirCountsInKeyOrder)
{
    const TabeleSilnika t;
    // A fresh instance has 13 units, 42 live parameters and 117 settings, and each entry's Id or
    // Address equals its map key.
    EXPECT_EQ(t.Jednostki().size(), 13u);
    EXPECT_EQ(t.ParametryBiezace().size(), 42u);
    EXPECT_EQ(t.Nastawy().size(), 117u);
    for (const auto& [id, p] : t.ParametryBiezace())
        EXPECT_EQ(p.Id, id);
    for (const auto& [adres, n] : t.Nastawy())
        EXPECT_EQ(n.Address, adres);
    // Live parameter ids run 1..44 with 13 and 15 unused, giving 12 + 1 + 29 = 42 entries; 0 and
    // 45 lie outside that range.
    for (int brak : {13, 15, 0, 45})
        EXPECT_FALSE(t.ParametryBiezace().contains(brak)) << brak;
    // Addresses the defaults skip; descriptor and value replies, or inserting lookups, may add
    // some of them later.
    for (int brak : {24, 26, 27, 28, 30, 31, 52, 55, 58, 62, 112, 116, 123, 124, 127, 175, 188, 255})
        EXPECT_FALSE(t.Nastawy().contains(brak)) << brak;
}

TEST(TabeleSilnika, EveryUnitHasItsNumberNoFactorAndNoTextYet)
{
    const TabeleSilnika t;
    // The constructor gives units no factor and no text; texts arrive only through writes to
    // Jednostki() such as ustawAngielskieJednostki.
    for (int id = 0; id < 13; ++id) {
        ASSERT_TRUE(t.Jednostki().contains(id)) << id;
        const TJednostka& j = t.Jednostki().at(id);
        EXPECT_EQ(j.Id, id);
        EXPECT_EQ(j.Factor, 0.0);
        EXPECT_TRUE(j.Text.isEmpty());
    }
}

TEST(TabeleSilnika, SettingsMatchTheirDefaults)
{
    // One row per expected default setting. FlagsHigh, FlagsLow and the unit text are checked as
    // zero or empty for every row, because no descriptor has been received yet.
    struct Case
    {
        int adres;
        int wartosc;
        int flagi;
        int min;
        int max;
        double skala;
        int przesuniecie;
        int jednostka;
        const char* format;  // nullptr: not formatted
    };
    // Rows with flags 0, such as 23, 25 and 176, still carry a range and unit, while rows 117,
    // 118, 119, 126, 185 and 186 carry only a value.
    const Case cases[] = {
        {0, 0, 1, 0, 1, 1.0, 0, 5, nullptr},
        {1, 8, 1, 1, 8, 1.0, 0, 5, nullptr},
        {3, 60, 1, 5, 125, 0.06, 0, 4, nullptr},
        {6, 0, 1, 0, 1, 1.0, 0, 5, nullptr},
        {7, 50, 1, 0, 1, 0.01, 0, 1, nullptr},
        {9, 5, 1, 3, 23, 1.0, -1, 5, nullptr},
        {14, 1, 1, 0, 4, 1.0, -1, 5, nullptr},
        {16, 100, 1, 0, 255, 0.02, 0, 4, nullptr},
        {19, 25, 1, 0, 255, 0.02, 0, 4, nullptr},
        {22, 50, 1, 10, 90, 1.0, 0, 2, nullptr},
        {23, 0, 0, 0, 200, 0.3, 0, 2, nullptr},
        {25, 0, 0, 0, 50, 1.0, 0, 5, nullptr},
        {29, 0, 1, 0, 25, 0.1, 0, 6, nullptr},
        {32, 163, 1, 138, 218, 1.0, -128, 3, nullptr},
        {33, 118, 1, 108, 218, 1.0, -128, 3, nullptr},
        {34, 3, 1, 1, 255, 1.0, 0, 8, nullptr},
        {36, 120, 1, 0, 255, 10.0, 0, 0, nullptr},
        {38, 10, 1, 5, 50, 1.0, 0, 11, nullptr},
        {39, 0, 1, 0, 1, 0.0, 0, 5, nullptr},
        {40, 128, 1, 108, 148, 1.0, -128, 3, nullptr},
        {42, 20, 1, 0, 255, 10.0, 0, 6, nullptr},
        {44, 50, 1, 0, 255, 10.0, 0, 0, nullptr},
        {45, 120, 1, 0, 200, 50.0, 0, 0, nullptr},
        {46, 100, 1, 50, 100, 1.0, 0, 2, nullptr},
        {48, 178, 1, 0, 255, 1.0, -128, 3, nullptr},
        {51, 0, 1, 0, 255, 0.01, 0, 5, nullptr},
        {56, 1, 1, 0, 1, 0.0, 0, 5, nullptr},
        {63, 1, 1, 0, 1, 0.0, 0, 5, nullptr},
        // the multiplier curve and its exceptions
        {64, 0, 1, 0, 0, 0.1, 0, 6, nullptr},
        {65, 100, 1, 1, 255, 0.1, 0, 5, nullptr},
        {66, 0, 1, 0, 255, 0.1, 0, 6, nullptr},
        {87, 0, 1, 1, 255, 0.1, 0, 5, nullptr},
        {92, 0, 1, 0, 255, 0.1, 0, 6, nullptr},
        {93, 0, 1, 1, 255, 0.1, 0, 5, nullptr},
        {94, 200, 1, 0, 255, 0.1, 0, 6, nullptr},
        {95, 100, 1, 0, 0, 0.1, 0, 5, nullptr},
        {96, 128, 1, 102, 154, 1.0, -128, 2, "0"},
        {103, 128, 1, 102, 154, 1.0, -128, 2, "0"},
        {104, 128, 1, 108, 148, 0.025, -128, 6, "0.000"},
        {111, 128, 1, 108, 148, 0.025, -128, 6, "0.000"},
        // value only: every other field as in a fresh entry
        {117, 13, 0, 0, 0, 0.0, 0, 0, nullptr},
        {118, 3, 0, 0, 0, 0.0, 0, 0, nullptr},
        {119, 14, 0, 0, 0, 0.0, 0, 0, nullptr},
        {126, 0, 0, 0, 0, 0.0, 0, 0, nullptr},
        {185, 128, 0, 0, 0, 0.0, 0, 0, nullptr},
        {186, 128, 0, 0, 0, 0.0, 0, 0, nullptr},
        {120, 0, 1, 0, 1, 0.0, 0, 5, nullptr},
        {122, 0, 1, 0, 0, 0.0, 0, 5, nullptr},
        {125, 0, 1, 0, 2, 1.0, 0, 5, nullptr},
        {176, 0, 0, 0, 50, 1.0, 0, 5, nullptr},
        {178, 158, 1, 138, 218, 1.0, -128, 3, nullptr},
        {179, 0, 1, 0, 0, 0.0, 0, 0, nullptr},
        {181, 0, 1, 0, 1, 1.0, 0, 5, nullptr},
        {182, 128, 1, 0, 255, 0.02, 0, 4, nullptr},
        {183, 200, 1, 150, 210, 0.02, 0, 1, nullptr},
        {184, 0, 1, 0, 255, 0.0, 0, 5, nullptr},
        {187, 128, 1, 118, 138, 0.1, -128, 6, nullptr},
    };
    const TabeleSilnika t;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adres);
        ASSERT_TRUE(t.Nastawy().contains(c.adres));
        const TNastawa& n = t.Nastawy().at(c.adres);
        EXPECT_EQ(n.Address, c.adres);
        EXPECT_EQ(n.Value, c.wartosc);
        EXPECT_EQ(n.Flags, c.flagi);
        EXPECT_EQ(n.Min, c.min);
        EXPECT_EQ(n.Max, c.max);
        EXPECT_DOUBLE_EQ(n.Scale, c.skala);
        EXPECT_EQ(n.Offset, c.przesuniecie);
        EXPECT_EQ(n.Unit.Id, c.jednostka);
        EXPECT_TRUE(n.Unit.Text.isEmpty());
        EXPECT_EQ(n.FlagsHigh, 0);
        EXPECT_EQ(n.FlagsLow, 0);
        // A null format pointer in a row means UseFormat is false and Format is empty.
        EXPECT_EQ(n.UseFormat, c.format != nullptr);
        EXPECT_EQ(n.Format, c.format ? QString::fromLatin1(c.format) : QString());
    }
}

TEST(TabeleSilnika, MultiplierCurveDefaultsGiveTwoPointsAtFullMultiplier)
{
    const TabeleSilnika t;
    // Addresses 64..95 hold 16 points, with x at 64 + 2k and y at 65 + 2k: point 0 reads 64 and
    // 65, point 15 reads 94 (200) and 95 (100).
    for (int punkt = 0; punkt < 16; ++punkt) {
        SCOPED_TRACE(punkt);
        const int x = t.Nastawy().at(64 + 2 * punkt).Value;
        const int y = t.Nastawy().at(65 + 2 * punkt).Value;
        if (punkt == 0) {
            EXPECT_EQ(x, 0);
            EXPECT_EQ(y, 100);
        } else if (punkt == 15) {
            EXPECT_EQ(x, 200);
            EXPECT_EQ(y, 100);
        } else {
            EXPECT_EQ(y, 0);
        }
    }
}

TEST(TabeleSilnika, LiveParametersMatchTheirDefaults)
{
    struct Case
    {
        int id;
        int zrodlo;
        const char* format;
        int jednostka;
        double skala;
        int zapas1;
        int zapas2;
        int zapas3;
        bool pokazany;
        int pid;  // 0: not an OBD value
    };
    // Source 2 rows, ids 36..44, are the OBD ones. They have scale 0.0 and start hidden, as do the
    // source 1 rows 14 and 16..18.
    const Case cases[] = {
        {1, 0, "0", 0, 10.0, 0, 0, -1, true, 0},
        {2, 0, "0", 2, 1.0, 0, 0, -1, true, 0},
        {3, 0, "0.00", 1, 0.01, -1, -1, -1, true, 0},
        {4, 0, "0.00", 1, 0.01, -1, -1, -1, true, 0},
        {5, 0, "0", 3, 1.0, -1, -1, -1, true, 0},
        {6, 0, "0", 3, 1.0, -1, -1, -1, true, 0},
        {7, 0, "0.00", 4, 0.005, -1, -1, -1, true, 0},
        {8, 0, "0.00", 4, 0.005, -1, -1, -1, true, 0},
        {9, 0, "0.00", 4, 0.02, -1, -1, -1, true, 0},
        {10, 0, "0", 5, 1.0, -1, -1, -1, true, 0},
        {11, 0, "0.00", 4, 0.005, -1, -1, -1, true, 0},
        {12, 0, "0.00", 4, 0.005, -1, -1, -1, true, 0},
        {14, 1, "0", 3, 1.0, -1, -1, -1, false, 0},
        {16, 1, "0.00", 4, 0.005, -1, -1, -1, false, 0},
        {17, 1, "0.00", 4, 0.005, -1, -1, -1, false, 0},
        {18, 1, "0.00", 4, 0.005, -1, -1, -1, false, 0},
        {19, 0, "0", 3, 1.0, -1, -1, -1, true, 0},
        {20, 0, "0.0", 6, 0.004, 0, 0, 0, true, 0},
        {27, 0, "0.0", 6, 0.004, 0, 0, 0, true, 0},
        {28, 0, "0.0", 6, 0.1, 0, 0, 0, true, 0},
        {35, 0, "0.0", 6, 0.1, 0, 0, 0, true, 0},
        // every OBD parameter
        {36, 2, "0", 2, 0.0, -1, -1, -1, false, 0x04},
        {37, 2, "0", 3, 0.0, -1, -1, -1, false, 0x05},
        {38, 2, "0.00", 2, 0.0, -1, -1, -1, false, 0x06},
        {39, 2, "0.00", 2, 0.0, -1, -1, -1, false, 0x07},
        {40, 2, "0.00", 2, 0.0, -1, -1, -1, false, 0x08},
        {41, 2, "0.00", 2, 0.0, -1, -1, -1, false, 0x09},
        {42, 2, "0", 9, 0.0, -1, -1, -1, false, 0x0D},
        {43, 2, "0", 3, 0.0, -1, -1, -1, false, 0x0F},
        {44, 2, "0.00", 10, 0.0, -1, -1, -1, false, 0x10},
    };
    // The OBD driver's records, told apart by their byte counts.
    const TabeleSilnika t([](int pid) {
        ObdPid r;
        r.Service = 1;
        r.Pid = pid;
        // Each record is made traceable to its pid: only 0x10 gets two bytes and Maximum repeats
        // the pid, so the checks below can tell that the table kept the record returned for that
        // very pid.
        r.Bytes = pid == 0x10 ? 2 : 1;
        r.Maximum = pid;
        return r;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_TRUE(t.ParametryBiezace().contains(c.id));
        const TParametrBiezacy& p = t.ParametryBiezace().at(c.id);
        EXPECT_EQ(p.Id, c.id);
        EXPECT_EQ(p.Source, c.zrodlo);
        EXPECT_EQ(p.Format, QString::fromLatin1(c.format));
        EXPECT_EQ(p.Unit.Id, c.jednostka);
        EXPECT_DOUBLE_EQ(p.Scale, c.skala);
        EXPECT_EQ(p.Spare1, c.zapas1);
        EXPECT_EQ(p.Spare2, c.zapas2);
        EXPECT_EQ(p.Spare3, c.zapas3);
        EXPECT_EQ(p.Shown, c.pokazany);
        EXPECT_EQ(p.Value, 0.0);
        // A fresh parameter has no reading and a default display state.
        EXPECT_EQ(p.DisplayState, TStanWyswietlania{});
        if (c.pid != 0) {
            EXPECT_EQ(p.Pid.Pid, c.pid);
            EXPECT_EQ(p.Pid.Service, 1);
            EXPECT_EQ(p.Pid.Bytes, c.pid == 0x10 ? 2 : 1);
            EXPECT_EQ(p.Pid.Maximum, c.pid);
        } else {
            // Non-OBD entries must still compare equal to a default ObdPid.
            EXPECT_EQ(p.Pid, ObdPid{});
        }
    }
}

TEST(TabeleSilnika, WithoutTheObdDriverTheObdEntriesStillNameTheirPid)
{
    const TabeleSilnika t;
    // With the default constructor the OBD entries keep their pid number but no driver data, so
    // Bytes stays 0; non-OBD entries such as 1 have pid 0.
    EXPECT_EQ(t.ParametryBiezace().at(44).Pid.Pid, 0x10);
    EXPECT_EQ(t.ParametryBiezace().at(44).Pid.Bytes, 0);
    EXPECT_EQ(t.ParametryBiezace().at(1).Pid.Pid, 0);
}

TEST(TabeleSilnika, InsertingLookupAddsOneZeroEntryAndReturnsCopies)
{
    TabeleSilnika t;
    // 24 is an address the defaults lack, so this lookup inserts a value-initialised entry: 117
    // becomes 118, and the repeat lookup finds it instead of adding another.
    const TNastawa pierwsza = t.PobierzNastawe(24);
    EXPECT_EQ(pierwsza, TNastawa{});
    EXPECT_EQ(t.Nastawy().size(), 118u);
    EXPECT_EQ(t.PobierzNastawe(24), pierwsza);
    EXPECT_EQ(t.Nastawy().size(), 118u);

    // 13 is a gap in the parameter ids, so the table grows from 42 to 43.
    EXPECT_EQ(t.PobierzParametrBiezacy(13), TParametrBiezacy{});
    EXPECT_EQ(t.ParametryBiezace().size(), 43u);

    // A copy does not follow the table, and changing it does not change the table.
    TNastawa kopia = t.PobierzNastawe(32);
    t.UstawWartoscNastawy(32, 170);
    EXPECT_EQ(kopia.Value, 163);
    kopia.Value = 1;
    EXPECT_EQ(t.PobierzNastawe(32).Value, 170);

    const TParametrBiezacy parametr = t.PobierzParametrBiezacy(1);
    t.UstawWartoscParametru(1, 850.0);
    EXPECT_EQ(parametr.Value, 0.0);
    EXPECT_EQ(t.PobierzParametrBiezacy(1).Value, 850.0);
}

TEST(TabeleSilnika, ReadOnlyLookupNeverGrowsTheTables)
{
    const TabeleSilnika t;
    // The missing keys 24, 15 and 99 give default objects from the const lookups, and every size
    // stays as constructed.
    EXPECT_EQ(t.OdczytajNastawe(24), TNastawa{});
    EXPECT_EQ(t.OdczytajParametrBiezacy(15), TParametrBiezacy{});
    EXPECT_EQ(t.OdczytajJednostke(99), TJednostka{});
    EXPECT_EQ(t.Nastawy().size(), 117u);
    EXPECT_EQ(t.ParametryBiezace().size(), 42u);
    EXPECT_EQ(t.Jednostki().size(), 13u);
    EXPECT_EQ(t.OdczytajNastawe(32).Value, 163);
    // A missing address reports no bit set even for mask 0xFF, and still no entry is created.
    EXPECT_FALSE(t.BitNastawy(24, 0xFF));
    EXPECT_FALSE(t.Nastawy().contains(24));
}

TEST(TabeleSilnika, SwitchBitsOfSettings118And119)
{
    TabeleSilnika t;
    // With the defaults 3 at 118 and 14 at 119, these checks see bits 0x01 and 0x02 set and 0x40
    // clear; after 0x40 is stored, BitNastawy reports it.
    EXPECT_TRUE(t.BitNastawy(AdresNastawy::PrzelacznikiOkien, 0x01));
    EXPECT_TRUE(t.BitNastawy(AdresNastawy::PrzelacznikiOkien, 0x02));
    EXPECT_FALSE(t.BitNastawy(AdresNastawy::MozliwosciSterownika, 0x40));
    t.UstawWartoscNastawy(AdresNastawy::MozliwosciSterownika, 0x40);
    EXPECT_TRUE(t.BitNastawy(AdresNastawy::MozliwosciSterownika, 0x40));
}

TEST(TabeleSilnika, FirstDescriptorBlockHidesEverythingItAndLaterBlocksDoNotDescribe)
{
    TabeleSilnika t;
    // Block 0 describes addresses 0..63; address 1 with flags 0x5A, address 40 absent (flags 0).
    std::vector<std::uint8_t> dane(256, 0);
    // Each descriptor is four bytes: value, flags, min and max. Block n covers addresses
    // 64n..64n+63, so in block 0 the index k is also the address.
    for (int k = 0; k < 64; ++k) {
        dane[4 * k + 0] = static_cast<std::uint8_t>(k);
        dane[4 * k + 1] = 1;
        dane[4 * k + 2] = 2;
        dane[4 * k + 3] = 200;
    }
    // 0x5A splits into its high nibble 0x50 (FlagsHigh) and low nibble 0x0A (FlagsLow).
    dane[4 * 1 + 1] = 0x5A;
    dane[4 * 40 + 1] = 0;
    // The return is the number of descriptors read: 256 bytes / 4 = 64.
    EXPECT_EQ(t.PrzyjmijBlokOpisow(0, ramkaZDanymi(dane)), 64);

    const TNastawa n1 = t.OdczytajNastawe(1);
    EXPECT_EQ(n1.Value, 1);
    EXPECT_EQ(n1.Flags, 0x5A);
    EXPECT_EQ(n1.FlagsHigh, 0x50);
    EXPECT_EQ(n1.FlagsLow, 0x0A);
    EXPECT_EQ(n1.Min, 2);
    EXPECT_EQ(n1.Max, 200);
    EXPECT_EQ(n1.Scale, 1.0);  // scales and units stay the table's
    EXPECT_EQ(t.OdczytajNastawe(40).Flags, 0);

    // A setting no block describes keeps its value and scale but is hidden.
    const TNastawa n104 = t.OdczytajNastawe(104);
    // Min and Max are zeroed too. Receiving block 0 resets flags and ranges even for settings
    // outside the block; later blocks fill their own addresses in again.
    EXPECT_EQ(n104.Flags, 0);
    EXPECT_EQ(n104.Min, 0);
    EXPECT_EQ(n104.Max, 0);
    EXPECT_EQ(n104.Value, 128);
    EXPECT_DOUBLE_EQ(n104.Scale, 0.025);
    EXPECT_FALSE(WartoscPokazywana::CzyWidoczna(n104));

    // Addresses the defaults lack are added by the descriptor (24 lies in block 0).
    EXPECT_TRUE(t.Nastawy().contains(24));
    EXPECT_EQ(t.Nastawy().at(24).Value, 24);

    // Block 2 (addresses 128..191) leaves the earlier blocks alone.
    std::vector<std::uint8_t> dane2(256, 0);
    // Address 187 sits at index 187 - 128 = 59 of block 2.
    dane2[4 * (187 - 128) + 0] = 130;
    dane2[4 * (187 - 128) + 1] = 0x13;
    dane2[4 * (187 - 128) + 2] = 118;
    dane2[4 * (187 - 128) + 3] = 138;
    EXPECT_EQ(t.PrzyjmijBlokOpisow(2, ramkaZDanymi(dane2)), 64);
    // A later block does not repeat the clearing: address 1 keeps the flags block 0 gave it.
    EXPECT_EQ(t.OdczytajNastawe(1).Flags, 0x5A);
    const TNastawa n187 = t.OdczytajNastawe(187);
    EXPECT_EQ(n187.Value, 130);
    EXPECT_EQ(n187.Flags, 0x13);
    EXPECT_EQ(n187.FlagsHigh, 0x10);
    EXPECT_EQ(n187.FlagsLow, 0x03);
    // Block 0 adds the 15 addresses below 64 that the defaults lack, block 2 the 52 of 128..191.
    EXPECT_EQ(t.Nastawy().size(), 117u + 15u + 52u);
}

TEST(TabeleSilnika, ShortOrForeignDescriptorFramesAreReadOnlyAsFarAsTheyReach)
{
    TabeleSilnika t;
    // Two whole descriptors and half of a third.
    const std::vector<std::uint8_t> dane = {7, 1, 0, 9, 8, 3, 1, 9, 5, 5};
    // Ten bytes hold two whole descriptors (8 bytes); the last two bytes are ignored, so the count
    // is 2.
    EXPECT_EQ(t.PrzyjmijBlokOpisow(0, ramkaZDanymi(dane)), 2);
    EXPECT_EQ(t.OdczytajNastawe(0).Value, 7);
    EXPECT_EQ(t.OdczytajNastawe(1).Flags, 3);
    EXPECT_EQ(t.OdczytajNastawe(2).Value, 1);  // untouched value, flags cleared by block 0
    EXPECT_EQ(t.OdczytajNastawe(2).Flags, 0);

    const std::vector<std::uint8_t> naglowek = {0x55, 0x00};
    // A frame shorter than its header yields 0 descriptors.
    EXPECT_EQ(t.PrzyjmijBlokOpisow(1, naglowek), 0);
    // Block numbers 4 and -1 are refused with 0. Address 1 still has flags 3 afterwards, so
    // neither refused block cleared the flags the way block 0 does.
    EXPECT_EQ(t.PrzyjmijBlokOpisow(4, ramkaZDanymi(std::vector<std::uint8_t>(256, 1))), 0);
    EXPECT_EQ(t.PrzyjmijBlokOpisow(-1, ramkaZDanymi(std::vector<std::uint8_t>(256, 1))), 0);
    EXPECT_EQ(t.OdczytajNastawe(1).Flags, 3);
}

TEST(TabeleSilnika, SettingsValuesGoToTableAndImageUpToAddress249)
{
    TabeleSilnika t;
    std::vector<std::uint8_t> dane(256);
    // Payload byte a is 255 - a, so address 249 receives 6.
    for (int a = 0; a < 256; ++a)
        dane[a] = static_cast<std::uint8_t>(255 - a);
    std::vector<std::uint8_t> blok(256, 0xEE);
    // Only addresses 0..249 are taken from a 256-byte payload, giving 250, and image bytes
    // 250..255 keep their 0xEE filler.
    EXPECT_EQ(t.PrzyjmijWartosciNastaw(ramkaZDanymi(dane), blok), 250);
    EXPECT_EQ(blok[0], 255);
    EXPECT_EQ(blok[249], 6);
    EXPECT_EQ(blok[250], 0xEE);
    EXPECT_EQ(blok[255], 0xEE);
    EXPECT_EQ(t.OdczytajNastawe(32).Value, 255 - 32);
    EXPECT_EQ(t.OdczytajNastawe(249).Value, 6);
    EXPECT_FALSE(t.Nastawy().contains(250));
    // An address added this way is found under its key, though its Address field is 0.
    EXPECT_EQ(t.Nastawy().at(200).Address, 0);

    // A short reply stores only what it carries.
    std::vector<std::uint8_t> blok2(256, 0xEE);
    // Three payload bytes yield 3 and write image bytes 0..2 only.
    EXPECT_EQ(t.PrzyjmijWartosciNastaw(ramkaZDanymi({1, 2, 3}), blok2), 3);
    EXPECT_EQ(blok2[2], 3);
    EXPECT_EQ(blok2[3], 0xEE);
    // A short image block limits the walk too.
    std::vector<std::uint8_t> blok3(10, 0);
    // A 256-byte payload against a 10-byte image stops at 10.
    EXPECT_EQ(t.PrzyjmijWartosciNastaw(ramkaZDanymi(dane), blok3), 10);
}

TEST(TabeleSilnika, ImageSettingsBlockStartsFromTheTableKeys)
{
    TabeleSilnika t;
    // Entries added by lookups carry Address 0; seeding must not write them over setting 0.
    t.PobierzNastawe(24);
    std::vector<std::uint8_t> blok(256, 0);
    // Byte 119 starts as 6 to show that seeding overwrites an existing image byte.
    blok[119] = 6;
    t.ZasiejBlokNastaw(blok);
    // After seeding, exactly seven bytes are nonzero: 117, 63, 119, 118, 65, 94 and 95. Other
    // defaults, such as 8 at address 1, are not written, and 117 receives 34 although its table
    // value is 13.
    EXPECT_EQ(blok[117], 34);
    EXPECT_EQ(blok[63], 1);
    EXPECT_EQ(blok[119], 14);
    EXPECT_EQ(blok[118], 3);
    EXPECT_EQ(blok[65], 100);
    EXPECT_EQ(blok[94], 200);
    EXPECT_EQ(blok[95], 100);
    EXPECT_EQ(blok[0], 0);
    int zmienione = 0;
    for (std::uint8_t b : blok)
        zmienione += b != 0;
    EXPECT_EQ(zmienione, 7);

    std::vector<std::uint8_t> krotki(64, 0);
    t.ZasiejBlokNastaw(krotki);  // must stay inside the block
    // Only addresses inside the 64 bytes are written; 63 still receives 1.
    EXPECT_EQ(krotki[63], 1);
}

TEST(TabeleSilnika, UnitTextsReachEveryCopy)
{
    TabeleSilnika t;
    ustawAngielskieJednostki(t);
    // Address 32 uses unit 3 and address 0 unit 5 (no text); parameter 1 uses unit 0 and parameter
    // 44 unit 10. Each reads its text from the refreshed copies.
    EXPECT_EQ(t.OdczytajNastawe(32).Unit.Text, QString::fromUtf8("[°C]"));
    EXPECT_EQ(t.OdczytajNastawe(0).Unit.Text, QString());
    EXPECT_EQ(t.OdczytajParametrBiezacy(1).Unit.Text, QStringLiteral("[rpm]"));
    EXPECT_EQ(t.OdczytajParametrBiezacy(44).Unit.Text, QStringLiteral("[g/s]"));
    EXPECT_EQ(t.Jednostki().size(), 13u);
}

TEST(TabeleSilnika, ShownTextsOfDefaultSettings)
{
    struct Case
    {
        int adres;
        int wartosc;  // -1: the default
        const char* tekst;
    };
    // The shown text is (value + offset) × scale, formatted, then a space and the unit text. For
    // example, 32 gives (163 - 128) × 1 = 35, 3 gives 60 × 0.06 = 3.6, and 104 at 148 gives (148 -
    // 128) × 0.025 = 0.500 with format 0.000. Without a format, no trailing zeros appear, as in
    // 3.6 and 20.
    const Case cases[] = {
        {32, -1, "35 [°C]"},
        {36, -1, "1200 [rpm]"},
        {44, -1, "500 [rpm]"},
        {3, -1, "3.6 [V]"},
        {104, -1, "0.000 [ms]"},
        {104, 148, "0.500 [ms]"},
        {104, 108, "-0.500 [ms]"},
        {96, 102, "-26 [%]"},
        {96, 154, "26 [%]"},
        {9, -1, "4 "},
        {94, -1, "20 [ms]"},
        {183, -1, "4 [Bar]"},
        {39, 1, "0 "},  // scale 0.0
    };
    TabeleSilnika t;
    ustawAngielskieJednostki(t);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adres);
        // Values set here stay for later rows, so every non-default row sets its own value rather
        // than relying on the one before.
        if (c.wartosc >= 0)
            t.UstawWartoscNastawy(c.adres, c.wartosc);
        EXPECT_EQ(WartoscPokazywana::Tekst(t.OdczytajNastawe(c.adres)), QString::fromUtf8(c.tekst));
    }
}

TEST(TabeleSilnika, PuttingBackMakesEveryTableEqualToTheGivenOne)
{
    // Each case starts from a copy of wzor and changes it, then expects Przywroc to make all three
    // maps equal to wzor's again.
    const TabeleSilnika wzor;
    struct Przypadek
    {
        const char* nazwa;
        void (*zmien)(TabeleSilnika&);
    };
    const Przypadek przypadki[] = {
        {"untouched", [](TabeleSilnika&) {}},
        {"values and descriptors changed",
         [](TabeleSilnika& t) {
             // All bytes are 0x5A, so every address 0..63 gets value, flags, min and max 0x5A.
             const std::vector<std::uint8_t> opisy(64 * 4, 0x5A);
             t.PrzyjmijBlokOpisow(0, ramkaZDanymi(opisy));
             t.UstawWartoscParametru(1, 3000.0);
         }},
        // Keys below, between and past the table's own, as lookups and descriptor blocks add them.
        {"entries added everywhere",
         [](TabeleSilnika& t) {
             for (int klucz : {-5, 24, 99, 250, 1000})
                 t.PobierzNastawe(klucz);
             t.PobierzParametrBiezacy(13);
         }},
        {"entries erased",
         [](TabeleSilnika& t) {
             // Removes the first key, the last key and 117, and empties the parameters, so
             // Przywroc must re-insert at both ends and in the middle.
             t.Nastawy().erase(t.Nastawy().begin());
             t.Nastawy().erase(117);
             t.Nastawy().erase(std::prev(t.Nastawy().end()));
             t.ParametryBiezace().clear();
             t.Jednostki().erase(5);
         }},
        {"erased, added and changed together",
         [](TabeleSilnika& t) {
             t.Nastawy().erase(3);
             t.PobierzNastawe(4).Value;
             // operator[] on the returned map edits address 5 in place, without going through a
             // setter.
             t.Nastawy()[5].Format = QStringLiteral("0.0");
             t.PobierzNastawe(300);
             t.Jednostki()[0].Text = QStringLiteral("[obr/min]");
             t.OdswiezTekstyJednostek();
         }},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        TabeleSilnika t = wzor;
        p.zmien(t);
        t.Przywroc(wzor);
        EXPECT_EQ(t.Nastawy(), wzor.Nastawy());
        EXPECT_EQ(t.ParametryBiezace(), wzor.ParametryBiezace());
        EXPECT_EQ(t.Jednostki(), wzor.Jednostki());
    }
}

TEST(TabeleSilnika, PuttingBackFollowsChangesOnEitherSideAndThroughHeldReferences)
{
    TabeleSilnika wzor;
    TabeleSilnika t = wzor;
    // Przywroc on two already equal instances must leave them equal.
    t.Przywroc(wzor);
    EXPECT_EQ(t.Nastawy(), wzor.Nastawy());

    // The model changes after the two were equal.
    wzor.UstawWartoscNastawy(1, 4);
    t.Przywroc(wzor);
    EXPECT_EQ(t.OdczytajNastawe(1).Value, 4);

    // A change through a reference taken from the tables, after they were put back once.
    std::map<int, TNastawa>& nastawy = t.Nastawy();
    nastawy[2].Value = 99;
    t.Przywroc(wzor);
    EXPECT_EQ(t.OdczytajNastawe(2).Value, wzor.OdczytajNastawe(2).Value);

    // Assignment carries the entries; putting back then still undoes a later change.
    TabeleSilnika u;
    u = t;
    std::vector<std::uint8_t> blok(250);
    // Ten value bytes into a 250-byte image give 10 and set addresses 0..9 to 0x33, so u differs
    // from wzor until Przywroc.
    ASSERT_EQ(u.PrzyjmijWartosciNastaw(ramkaZDanymi(std::vector<std::uint8_t>(10, 0x33)), blok), 10);
    ASSERT_NE(u.Nastawy(), wzor.Nastawy());
    u.Przywroc(wzor);
    EXPECT_EQ(u.Nastawy(), wzor.Nastawy());
}
