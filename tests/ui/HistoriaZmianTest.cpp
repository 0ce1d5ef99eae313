/*
 * Checks HistoriaZmian on an area of 32-byte records: Koduj encodes a record, Wczytaj lists the
 * entries with possible dates and the free records, and Zapisz picks where a change goes, adding
 * its kind's bit to today's record from the same computer, else taking a free record, else reusing
 * one of records 1 to 15 by their counters. WierszeInformacji turns entries into display rows.
 */
#include "HistoriaZmian.h"

#include <gtest/gtest.h>
#include <numeric>

namespace {

const QDate Dzis(2026, 3, 14);
const QString Komputer = QStringLiteral("0123456789abcdef0123456789abcdef");

using Obszar = std::array<std::uint8_t, HistoriaZmian::RozmiarObszaru>;

Obszar pusty()
{
    Obszar o;
    // A blank area is all 0xFF.
    o.fill(0xFF);
    return o;
}

void wpisz(Obszar& o, int rekord, const QDate& data, int maska, int licznik, const QString& komputer = Komputer)
{
    const auto r = HistoriaZmian::Koduj(data, maska, licznik, komputer);
    std::copy(r.begin(), r.end(), o.begin() + rekord * HistoriaZmian::RozmiarRekordu);
}

}  // namespace

TEST(HistoriaZmian, RecordEncoding)
{
    // Koduj lays out the year as a little-endian word, then month, day, mask and counter in bytes
    // 0 to 5, 0x80 in byte 6 for a hex identity, then one byte per pair of hex digits from byte 8,
    // 0 for a pair that isn't hex; the record's bytes sum to 0 mod 256.
    const auto r = HistoriaZmian::Koduj(QDate(2026, 3, 14), 0x21, 7, QStringLiteral("a1b2zz04"));
    EXPECT_EQ(r[0], 2026 & 0xFF);
    EXPECT_EQ(r[1], 2026 >> 8);
    EXPECT_EQ(r[2], 3);
    EXPECT_EQ(r[3], 14);
    EXPECT_EQ(r[4], 0x21);
    EXPECT_EQ(r[5], 7);
    EXPECT_EQ(r[6], 0x80);
    EXPECT_EQ(r[7], 0);
    EXPECT_EQ(r[8], 0xA1);
    EXPECT_EQ(r[9], 0xB2);
    EXPECT_EQ(r[10], 0);  // "zz" is not a number
    EXPECT_EQ(r[11], 0x04);
    EXPECT_EQ(std::accumulate(r.begin(), r.end(), 0) % 256, 0);
}

TEST(HistoriaZmian, BlankAreaStartsWithRecordZero)
{
    HistoriaZmian h;
    const Obszar o = pusty();
    ASSERT_TRUE(h.Wczytaj(o));
    // All of records 1 to 15 are free, keyed by offset; record 0 is not free though blank.
    EXPECT_EQ(h.Wolne().size(), 15u);
    EXPECT_EQ(h.Wolne().count(0), 0u);
    EXPECT_TRUE(h.Wpisy().empty());

    const auto pierwszy = h.Zapisz(RodzajZmiany::PierwszePolaczenie, Dzis, Komputer);
    ASSERT_TRUE(pierwszy);
    // The first connection takes record 0 with mask 0 and counter 0.
    EXPECT_EQ(pierwszy->przesuniecie, 0);
    EXPECT_EQ(pierwszy->bajty[4], 0);
    EXPECT_EQ(pierwszy->bajty[5], 0);

    // Record 0 is never reused: the day's first change goes to record 1 with counter 1.
    const auto nastawa = h.Zapisz(RodzajZmiany::Nastawa, Dzis, Komputer);
    ASSERT_TRUE(nastawa);
    EXPECT_EQ(nastawa->przesuniecie, 32);
    EXPECT_EQ(nastawa->bajty[4], 0x01);
    EXPECT_EQ(nastawa->bajty[5], 1);

    // The same kind again writes nothing; another kind adds its bit to the same record.
    EXPECT_FALSE(h.Zapisz(RodzajZmiany::Nastawa, Dzis, Komputer));
    const auto bledy = h.Zapisz(RodzajZmiany::BledySkasowane, Dzis, Komputer);
    ASSERT_TRUE(bledy);
    EXPECT_EQ(bledy->przesuniecie, 32);
    // 0x01 | 0x04 = 0x05 in the same record, counter kept.
    EXPECT_EQ(bledy->bajty[4], 0x05);
    EXPECT_EQ(bledy->bajty[5], 1);

    // Another computer or another day takes the next free record.
    const auto inny = h.Zapisz(RodzajZmiany::InformacjeAuta, Dzis, QStringLiteral("ffff"));
    ASSERT_TRUE(inny);
    EXPECT_EQ(inny->przesuniecie, 64);
    EXPECT_EQ(inny->bajty[4], 0x20);
}

TEST(HistoriaZmian, EachKindSetsTheMaskBitTheControllersRecordsKeep)
{
    // The controller and other computers read these bits back: bit 1 is no kind's.
    const struct
    {
        RodzajZmiany rodzaj;
        int bit;
    } przypadki[] = {
        {RodzajZmiany::PierwszePolaczenie, 0}, {RodzajZmiany::Nastawa, 0x01},
        {RodzajZmiany::BledySkasowane, 0x04},  {RodzajZmiany::Fabryczne, 0x08},
        {RodzajZmiany::Oprogramowanie, 0x10},  {RodzajZmiany::InformacjeAuta, 0x20},
        {RodzajZmiany::Kalibracja, 0x40},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(static_cast<int>(p.rodzaj));
        EXPECT_EQ(HistoriaZmian::BitRodzaju(p.rodzaj), p.bit);
        // PierwszePolaczenie has no bit, so there is nothing to write.
        if (p.bit == 0)
            continue;
        HistoriaZmian h;
        ASSERT_TRUE(h.Wczytaj(pusty()));
        const auto z = h.Zapisz(p.rodzaj, Dzis, Komputer);
        ASSERT_TRUE(z);
        EXPECT_EQ(z->bajty[HistoriaZmian::Maska], p.bit);
    }
}

TEST(HistoriaZmian, ReadingListsPossibleDatesAndFreesEmptyRecords)
{
    Obszar o = pusty();
    wpisz(o, 0, Dzis, 0, 0);
    wpisz(o, 1, Dzis, 0x09, 1);
    wpisz(o, 2, QDate(2101, 1, 1), 0x01, 2);  // impossible: neither listed nor free
    o[3 * 32] = 0;  // year 0
    o[3 * 32 + 1] = 0;
    HistoriaZmian h;
    // Wczytaj reports false here, where records 2 (year 2101) and 3 (year 0) are neither entries
    // nor free; records 4 to 15 stay free.
    EXPECT_FALSE(h.Wczytaj(o));
    ASSERT_EQ(h.Wpisy().size(), 2u);
    EXPECT_EQ(h.Wpisy()[1].Maska, 0x09);
    EXPECT_EQ(h.Wpisy()[1].Licznik, 1);
    EXPECT_EQ(h.Wpisy()[1].Przesuniecie, 32);
    EXPECT_EQ(h.Wpisy()[1].Komputer, Komputer);
    EXPECT_EQ(h.Wolne().size(), 12u);
    EXPECT_EQ(h.Wolne().count(64), 0u);
    EXPECT_EQ(h.Wolne().begin()->first, 128);
    // PobierzWolneMiejsce hands out the lowest free offset with its record number, 128 and 4, and
    // removes it.
    EXPECT_EQ(h.PobierzWolneMiejsce(), std::make_pair(128, 4));
    EXPECT_EQ(h.Wolne().size(), 11u);

    // An identity as text (byte 6 not 0x80).
    Obszar t = pusty();
    wpisz(t, 0, Dzis, 0, 0);
    const char* tekst = "  WORKSHOP-PC            ";
    for (int i = 0; i < 25; ++i)
        t[static_cast<std::size_t>(6 + i)] = static_cast<std::uint8_t>(tekst[i]);
    HistoriaZmian ht;
    ht.Wczytaj(t);
    ASSERT_EQ(ht.Wpisy().size(), 1u);
    // A text identity is read from byte 6 with its surrounding spaces trimmed.
    EXPECT_EQ(ht.Wpisy()[0].Komputer, "WORKSHOP-PC");
}

TEST(HistoriaZmian, AZeroByteInTheIdentityStartsANewRecordNextTime)
{
    const QString zZerem = QStringLiteral("00112233445566778899aabbccddeeff");
    Obszar o = pusty();
    wpisz(o, 0, Dzis, 0, 0);
    wpisz(o, 1, Dzis, 0x01, 1, zZerem);
    HistoriaZmian h;
    h.Wczytaj(o);
    // Read back, the identity loses its leading zero byte, so it no longer matches the computer's
    // own and Zapisz takes the next free record, 64.
    EXPECT_EQ(h.Wpisy()[1].Komputer, "112233445566778899aabbccddeeff");
    const auto z = h.Zapisz(RodzajZmiany::BledySkasowane, Dzis, zZerem);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->przesuniecie, 64);
}

TEST(HistoriaZmian, FullAreaRotation)
{
    const QDate wczoraj = Dzis.addDays(-1);
    struct Przypadek
    {
        std::vector<int> liczniki;  // records 1..15
        int przesuniecie;
        int licznik;
    };
    std::vector<int> od16(15);
    std::iota(od16.begin(), od16.end(), 16);  // 16..30
    std::vector<int> z1(15);
    z1[0] = 1;
    std::iota(z1.begin() + 1, z1.end(), 17);  // 1, 17..30
    std::vector<int> od1(15);
    std::iota(od1.begin(), od1.end(), 1);  // 1..15
    std::vector<int> srodek(15);
    std::iota(srodek.begin(), srodek.end(), 5);  // 5..19
    srodek[14] = 25;  // max 25, min 5: counter 0
    // Records 0 to 15 all hold yesterday's changes, so today's change must reuse a record; each
    // case gives the counters of records 1 to 15 and the offset and counter expected.
    const Przypadek przypadki[] = {
        {od16, 1 * 32, 1},
        {z1, 2 * 32, 2},
        {od1, 1 * 32, 16},
        {srodek, (25 % 15 + 1) * 32, 0},
    };
    for (const auto& p : przypadki) {
        Obszar o = pusty();
        wpisz(o, 0, wczoraj, 0, 0);
        for (int i = 0; i < 15; ++i)
            wpisz(o, i + 1, wczoraj, 0x01, p.liczniki[static_cast<std::size_t>(i)]);
        HistoriaZmian h;
        h.Wczytaj(o);
        const auto z = h.Zapisz(RodzajZmiany::Fabryczne, Dzis, Komputer);
        ASSERT_TRUE(z);
        EXPECT_EQ(z->przesuniecie, p.przesuniecie) << p.liczniki.front();
        EXPECT_EQ(z->bajty[5], p.licznik) << p.liczniki.front();
        EXPECT_EQ(z->bajty[4], 0x08);
        // The entry is updated in place: the same day's next change goes to the same record.
        const auto dalej = h.Zapisz(RodzajZmiany::Nastawa, Dzis, Komputer);
        ASSERT_TRUE(dalej);
        EXPECT_EQ(dalej->przesuniecie, p.przesuniecie);
        // 0x08 | 0x01 = 0x09.
        EXPECT_EQ(dalej->bajty[4], 0x09);
    }
}

TEST(HistoriaZmian, InformationRowsFromTheLastEntryOnePerBit)
{
    const std::vector<TZmiana> wpisy{
        {"d0", 0, 0, "pc0", 0},
        {"d1", 0x01 | 0x02 | 0x04, 1, "pc1", 32},  // bit 1 gives no row
        {"d2", 0x48, 2, "pc2", 64},
    };
    const auto wiersze = HistoriaZmian::WierszeInformacji(wpisy);
    ASSERT_EQ(wiersze.size(), 5u);
    // Rows run from the last entry back, lower bits first within one: 0x08 gives text 3, 0x40 text
    // 6, 0x01 text 1, 0x04 text 2, and the mask-0 entry one row with text 0, the only one with
    // rosnie false.
    const std::pair<const char*, int> oczekiwane[] = {{"d2", 3}, {"d2", 6}, {"d1", 1}, {"d1", 2}, {"d0", 0}};
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        EXPECT_EQ(wiersze[i].data, oczekiwane[i].first) << i;
        EXPECT_EQ(wiersze[i].tekst, oczekiwane[i].second) << i;
        EXPECT_EQ(wiersze[i].rosnie, i < 4) << i;
    }
}
