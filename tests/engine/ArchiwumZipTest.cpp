#include "ProbkiArchiwow.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <ctime>
#include <functional>
#include <optional>
#include <string>

using namespace probki;

namespace {

using Wpisy = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;

// Slowly changing frames, the kind of bytes a recording holds.
std::vector<std::uint8_t> ramkowe(std::size_t n)
{
    std::vector<std::uint8_t> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::uint8_t>((i % 128) + (i / 4096));
    return out;
}

/// Every size that takes its own path: nothing, below and at the size from which the CRC is
/// stored, a settings block, bytes that do not compress, and a large recording.
Wpisy wpisyKazdegoRozmiaru()
{
    return {{"pusty", {}},
            {"jeden", {0x42}},
            {"dziewietnascie", testsupport::losoweBajty(19, 1)},
            {"dwadziescia", testsupport::losoweBajty(20, 2)},
            {"set", ramkowe(5375)},
            {"losowe.bin", testsupport::losoweBajty(300000, 3)},
            {"trs.trs", ramkowe(1 << 20)}};
}

void zapiszNasze(const QString& sciezka, const Wpisy& wpisy, const QByteArray& hasloArchiwum)
{
    std::vector<ArchiwumZip::Wpis> w;
    for (const auto& [nazwa, dane] : wpisy)
        w.push_back({nazwa.c_str(), dane});
    ASSERT_TRUE(ArchiwumZip::zapisz(sciezka, hasloArchiwum, w).ok());
}

/// Writes the entries with libzip exactly as earlier versions of this program wrote its files:
/// deflate level 1 under WinZip AES-256, DOS attributes.
void zapiszLibzip(const QString& sciezka, const Wpisy& wpisy, const QByteArray& hasloArchiwum)
{
    int kod = 0;
    zip_t* za = zip_open(QFile::encodeName(sciezka).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    ASSERT_NE(za, nullptr);
    for (const auto& [nazwa, dane] : wpisy) {
        zip_source_t* z = zip_source_buffer(za, dane.data(), dane.size(), 0);
        const zip_int64_t i = zip_file_add(za, nazwa.c_str(), z, ZIP_FL_ENC_CP437);
        ASSERT_GE(i, 0);
        const auto u = static_cast<zip_uint64_t>(i);
        ASSERT_EQ(zip_set_file_compression(za, u, ZIP_CM_DEFLATE, 1), 0);
        ASSERT_EQ(zip_file_set_encryption(za, u, ZIP_EM_AES_256, hasloArchiwum.constData()), 0);
        ASSERT_EQ(zip_file_set_mtime(za, u, std::time(nullptr), 0), 0);
        ASSERT_EQ(zip_file_set_external_attributes(za, u, 0, ZIP_OPSYS_DOS, 0), 0);
    }
    ASSERT_EQ(zip_close(za), 0);
}

/// One entry as libzip reads it (checking the authentication code, and the CRC of entries of
/// 20 bytes and more), or nothing when libzip refuses it.
std::optional<std::vector<std::uint8_t>> czytajLibzip(const QString& sciezka, const std::string& nazwa,
                                                      const QByteArray& hasloArchiwum)
{
    int kod = 0;
    zip_t* za = zip_open(QFile::encodeName(sciezka).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &kod);
    if (!za)
        return std::nullopt;
    std::optional<std::vector<std::uint8_t>> wynik;
    if (zip_file_t* f = zip_fopen_encrypted(za, nazwa.c_str(), 0, hasloArchiwum.constData())) {
        std::vector<std::uint8_t> dane;
        std::array<std::uint8_t, 65536> kawalek;
        zip_int64_t n = 0;
        while ((n = zip_fread(f, kawalek.data(), kawalek.size())) > 0)
            dane.insert(dane.end(), kawalek.begin(), kawalek.begin() + n);
        if (n == 0)
            wynik = std::move(dane);
        zip_fclose(f);
    }
    zip_discard(za);
    return wynik;
}

class ArchiwumZipTest : public ::testing::Test
{
protected:
    QString plik(const char* nazwa) const { return dir.filePath(QString::fromLatin1(nazwa)); }
    QTemporaryDir dir;
};

// Files go both ways between this version and earlier ones (which wrote and read them with
// libzip): whatever either writes, the other reads byte for byte.
TEST_F(ArchiwumZipTest, EntriesOfEverySizeTravelBothWaysWithEarlierVersions)
{
    const Wpisy wpisy = wpisyKazdegoRozmiaru();
    zapiszNasze(plik("nasze.zip"), wpisy, haslo());
    zapiszLibzip(plik("dawne.zip"), wpisy, haslo());

    const auto nasze = ArchiwumZip::otworz(plik("nasze.zip"), haslo());
    const auto dawne = ArchiwumZip::otworz(plik("dawne.zip"), haslo());
    ASSERT_TRUE(nasze.ok());
    ASSERT_TRUE(dawne.ok()) << nazwaBledu(dawne.blad());
    EXPECT_EQ(nasze->liczbaWpisow(), int(wpisy.size()));
    for (const auto& [nazwa, dane] : wpisy) {
        SCOPED_TRACE(nazwa);
        const auto a = nasze->czytaj(nazwa.c_str(), dane.size());
        ASSERT_TRUE(a.ok()) << nazwaBledu(a.blad());
        EXPECT_TRUE(a.wartosc() == dane);
        const auto b = dawne->czytaj(nazwa.c_str(), dane.size());
        ASSERT_TRUE(b.ok()) << nazwaBledu(b.blad());
        EXPECT_TRUE(b.wartosc() == dane);
        const auto c = czytajLibzip(plik("nasze.zip"), nazwa, haslo());
        ASSERT_TRUE(c.has_value()) << "libzip refuses our entry";
        EXPECT_TRUE(*c == dane);
    }
}

// Every header field but the packed sizes is what earlier versions wrote, so nothing that looks
// at the headers (an earlier version, 7-Zip's listing) tells the files apart.
TEST_F(ArchiwumZipTest, HeadersAreTheSameAsEarlierVersionsWrote)
{
    const Wpisy wpisy = wpisyKazdegoRozmiaru();
    const std::time_t przed = std::time(nullptr);
    zapiszNasze(plik("nasze.zip"), wpisy, haslo());
    zapiszLibzip(plik("dawne.zip"), wpisy, haslo());
    const std::time_t po = std::time(nullptr);
    const QByteArray nasze = wczytajPlik(plik("nasze.zip")), dawne = wczytajPlik(plik("dawne.zip"));

    // DOS time and date as seconds: both writes stamp a time while they ran, to the DOS
    // format's two seconds, however long a busy machine took between them.
    const auto czas = [](const QByteArray& b, qsizetype i) {
        const int t = le16(b, i), d = le16(b, i + 2);
        std::tm tm{};
        tm.tm_year = (d >> 9) + 80;
        tm.tm_mon = ((d >> 5) & 15) - 1;
        tm.tm_mday = d & 31;
        tm.tm_hour = t >> 11;
        tm.tm_min = (t >> 5) & 63;
        tm.tm_sec = (t & 31) * 2;
        tm.tm_isdst = -1;
        return std::mktime(&tm);
    };
    for (const auto& [nazwa, dane] : wpisy) {
        SCOPED_TRACE(nazwa);
        const PozycjaWpisu n = znajdzWpis(nasze, QByteArray::fromStdString(nazwa));
        const PozycjaWpisu d = znajdzWpis(dawne, QByteArray::fromStdString(nazwa));
        ASSERT_GE(n.naglowekCentralny, 0);
        ASSERT_GE(n.naglowekLokalny, 0);
        // Central header: made by, needed, flags, method; CRC; unpacked size; lengths of name,
        // extra field and comment, disk, attributes; then the name and the AES field.
        const auto centralny = [&](const QByteArray& b, qsizetype i) {
            return b.mid(i + 4, 8) + b.mid(i + 16, 4) + b.mid(i + 24, 18)
                + b.mid(i + 46, le16(b, i + 28) + le16(b, i + 30));
        };
        EXPECT_EQ(centralny(nasze, n.naglowekCentralny).toHex(), centralny(dawne, d.naglowekCentralny).toHex());
        const auto lokalny = [&](const QByteArray& b, qsizetype i) {
            return b.mid(i + 4, 6) + b.mid(i + 14, 4) + b.mid(i + 22, 8)
                + b.mid(i + 30, le16(b, i + 26) + le16(b, i + 28));
        };
        EXPECT_EQ(lokalny(nasze, n.naglowekLokalny).toHex(), lokalny(dawne, d.naglowekLokalny).toHex());
        for (const std::time_t t : {czas(nasze, n.naglowekCentralny + 12), czas(dawne, d.naglowekCentralny + 12)}) {
            EXPECT_GE(t, przed - 2);
            EXPECT_LE(t, po + 2);
        }
        EXPECT_EQ(nasze.mid(n.naglowekLokalny + 10, 4), nasze.mid(n.naglowekCentralny + 12, 4));
        // The packed size covers salt, password check, data and authentication code, as both headers say.
        EXPECT_EQ(le32(nasze, n.naglowekLokalny + 18), le32(nasze, n.naglowekCentralny + 20));
    }
}

// A wrong password and every kind of damage are refused for their own reason; the entries the
// damage did not touch still read.
TEST_F(ArchiwumZipTest, DamageIsRefusedAndUntouchedEntriesStillRead)
{
    const Wpisy wpisy = {{"set", ramkowe(5375)}, {"trs.trs", ramkowe(200000)}};
    zapiszNasze(plik("dobre.zip"), wpisy, haslo());
    const QByteArray dobre = wczytajPlik(plik("dobre.zip"));
    const PozycjaWpisu set = znajdzWpis(dobre, "set");
    const qsizetype koniecSet = set.dane + qsizetype(le32(dobre, set.naglowekLokalny + 18));
    const auto oba = [&](qsizetype wzgledem, int pole, std::function<void(QByteArray&, qsizetype)> zmien) {
        return [=](QByteArray& z) {
            zmien(z, set.naglowekLokalny + wzgledem);
            zmien(z, set.naglowekCentralny + pole);
        };
    };
    // The AES field follows the name (3 bytes) in both headers; its vendor version is 4 bytes in.
    const auto wersjaAes = [=](std::uint8_t v) {
        return oba(30 + 3 + 4, 46 + 3 + 4, [v](QByteArray& z, qsizetype i) { z[i] = char(v); });
    };
    const auto crc = [=](std::uint32_t v) {
        return oba(14, 16, [v](QByteArray& z, qsizetype i) { ustawLe32(z, i, v); });
    };
    const auto prawdziweCrc = [&] { return le32(dobre, set.naglowekCentralny + 16); };

    struct Przypadek
    {
        const char* opis;
        std::function<void(QByteArray&)> zmien;
        QByteArray hasloOdczytu;
        std::optional<BladArchiwum> blad;  // nothing: the entry still reads
    };
    const Przypadek przypadki[] = {
        {"as written", [](QByteArray&) {}, haslo(), std::nullopt},
        {"another password", [](QByteArray&) {}, ArchiwumZip::haslo({}), BladArchiwum::ZleHaslo},
        {"encrypted data altered", [&](QByteArray& z) { z[set.dane + 18 + 7] ^= 0x10; }, haslo(),
         BladArchiwum::Uszkodzony},
        {"authentication code altered", [&](QByteArray& z) { z[koniecSet - 1] ^= 0x01; }, haslo(),
         BladArchiwum::Uszkodzony},
        {"password check altered", [&](QByteArray& z) { z[set.dane + 16] ^= 0x01; }, haslo(), BladArchiwum::ZleHaslo},
        {"stated larger than it unpacks", oba(22, 24, [](QByteArray& z, qsizetype i) { ustawLe32(z, i, 5376); }),
         haslo(), BladArchiwum::Uszkodzony},
        {"stated smaller than it unpacks", oba(22, 24, [](QByteArray& z, qsizetype i) { ustawLe32(z, i, 5000); }),
         haslo(), BladArchiwum::Uszkodzony},
        // AE-2 trusts the authentication code alone; AE-1 checks the CRC as well.
        {"AE-2 with another CRC", crc(0x12345678), haslo(), std::nullopt},
        {"AE-1 with its CRC", wersjaAes(1), haslo(), std::nullopt},
        {"AE-1 with another CRC",
         [&](QByteArray& z) {
             wersjaAes(1)(z);
             crc(prawdziweCrc() ^ 1)(z);
         },
         haslo(), BladArchiwum::Uszkodzony},
        {"AES-128", oba(30 + 3 + 8, 46 + 3 + 8, [](QByteArray& z, qsizetype i) { z[i] = 1; }), haslo(),
         BladArchiwum::NieRozpoznany},
        {"not marked encrypted", oba(6, 8, [](QByteArray& z, qsizetype i) { z[i] = char(z[i] & ~1); }), haslo(),
         BladArchiwum::NieRozpoznany},
        {"packed size shorter than the encryption's own bytes",
         oba(18, 20, [](QByteArray& z, qsizetype i) { ustawLe32(z, i, 27); }), haslo(), BladArchiwum::Uszkodzony},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        QByteArray z = dobre;
        c.zmien(z);
        const auto a = ArchiwumZip::otworzZPamieci(z, c.hasloOdczytu);
        ASSERT_TRUE(a.ok()) << nazwaBledu(a.blad());
        const auto s = a->czytaj("set", 6000);
        if (c.blad) {
            ASSERT_FALSE(s.ok());
            EXPECT_STREQ(nazwaBledu(s.blad()), nazwaBledu(*c.blad));
        } else {
            ASSERT_TRUE(s.ok()) << nazwaBledu(s.blad());
            EXPECT_TRUE(s.wartosc() == wpisy[0].second);
        }
        if (c.hasloOdczytu == haslo()) {
            const auto t = a->czytaj("trs.trs", 200000);
            ASSERT_TRUE(t.ok()) << nazwaBledu(t.blad());
            EXPECT_TRUE(t.wartosc() == wpisy[1].second);
        }
    }
}

// Damage to the archive's structure is found when it is opened.
TEST_F(ArchiwumZipTest, BrokenStructureIsRefusedOnOpening)
{
    const Wpisy wpisy = {{"set", ramkowe(5375)}, {"trs.trs", ramkowe(200000)}};
    zapiszNasze(plik("dobre.zip"), wpisy, haslo());
    const QByteArray dobre = wczytajPlik(plik("dobre.zip"));
    const PozycjaWpisu trs = znajdzWpis(dobre, "trs.trs");
    const qsizetype koniec = dobre.lastIndexOf(QByteArray("PK\x05\x06", 4));

    struct Przypadek
    {
        const char* opis;
        std::function<void(QByteArray&)> zmien;
    };
    const Przypadek przypadki[] = {
        {"no end record", [&](QByteArray& z) { z.truncate(koniec); }},
        {"directory cut short", [&](QByteArray& z) { z.remove(trs.naglowekCentralny + 20, 10); }},
        {"directory said to start past its end",
         [&](QByteArray& z) { ustawLe32(z, koniec + 16, std::uint32_t(koniec + 1)); }},
        {"more entries stated than there are",
         [&](QByteArray& z) {
             z[koniec + 8] = 3;
             z[koniec + 10] = 3;
         }},
        {"local header moved",
         [&](QByteArray& z) { ustawLe32(z, trs.naglowekCentralny + 42, std::uint32_t(trs.naglowekLokalny + 1)); }},
        {"local header names another entry", [&](QByteArray& z) { z[trs.naglowekLokalny + 30] = 'X'; }},
        {"local header states another size", [&](QByteArray& z) { z[trs.naglowekLokalny + 22] ^= 1; }},
        {"data runs into the directory",
         [&](QByteArray& z) {
             z[trs.naglowekCentralny + 22] = 0x7F;
             z[trs.naglowekLokalny + 22] = 0x7F;
         }},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        QByteArray z = dobre;
        c.zmien(z);
        const auto a = ArchiwumZip::otworzZPamieci(z, haslo());
        ASSERT_FALSE(a.ok());
        EXPECT_STREQ(nazwaBledu(a.blad()), nazwaBledu(BladArchiwum::Uszkodzony));
    }
}

}  // namespace
