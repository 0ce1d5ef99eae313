/*
 * Tests the settings file, an encrypted ZIP with a single "set" entry holding a 4863-byte block of
 * parts at fixed offsets. It also tests the functions that build and parse that block, write it
 * into a controller image and turn it into an ordered plan for sending. The tests cover the layout
 * byte by byte, how the note is encoded and cut, how writes for other parameter-list types are
 * refused, and the error and message key for each kind of bad file. A libzip helper writes
 * archives the project writer never makes, such as unencrypted ones. Password building and AES
 * support close the file.
 */
#include "ProbkiArchiwow.h"
#include "SiteConfig.h"
#include "Windows1250.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>
#include <zip.h>

using namespace probki;

namespace {

// Fixture that gives each test a fresh temporary folder, removed with the fixture.
class PlikUstawienTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString plik(const char* nazwa = "auto.orvoSet") const { return dir.filePath(QString::fromLatin1(nazwa)); }

    // Returns the raw "set" bytes of an archive, read with a 100000-byte cap, and expects exactly
    // one entry. It uses EXPECT and returns an empty vector on failure because gtest's ASSERT
    // macros only work in void functions; the caller's size check then fails.
    std::vector<std::uint8_t> surowyBlok(const QString& sciezka) const
    {
        auto a = ArchiwumZip::otworz(sciezka, haslo());
        EXPECT_TRUE(a.ok());
        if (!a)
            return {};
        EXPECT_EQ(a->liczbaWpisow(), 1);
        auto b = a.wartosc().czytaj("set", 100000);
        EXPECT_TRUE(b.ok());
        return b ? b.wartosc() : std::vector<std::uint8_t>{};
    }
};

TEST_F(PlikUstawienTest, EveryBlockOfSetLiesAtItsOffset)
{
    const Probka p;
    ASSERT_TRUE(PlikUstawien::zapisz(plik(), haslo(), 0, p.ustawienia()).ok());
    const auto blok = surowyBlok(plik());
    ASSERT_EQ(blok.size(), 4863u);

    // The note is stored in Windows-1250 and zero-padded to a 255-byte field, so the expected
    // bytes are built the same way.
    const QByteArray notatka = Windows1250::zakoduj(p.notatka);
    std::array<std::uint8_t, 255> oczekiwanaNotatka{};
    std::copy(notatka.begin(), notatka.end(), oczekiwanaNotatka.begin());

    struct Blok
    {
        const char* nazwa;
        std::size_t offset;
        std::span<const std::uint8_t> oczekiwane;
    };
    // The map parts of the block are taken from the sample's controller image, at the image
    // offsets listed below.
    const std::span<const std::uint8_t> obraz(p.obraz);
    // The block order is not the image order: RPM correction, at image offset 3840, sits at 3072
    // in the block, and the 2D multiplier, at image offset 3328, sits at 4096.
    const Blok bloki[] = {
        {"identification copy", 0, p.identyfikacja},       {"settings", 512, p.nastawy},
        {"car information", 768, p.informacjeAuta},        {"petrol map", 1024, obraz.subspan(0, 1024)},
        {"gas map", 2048, obraz.subspan(1024, 1024)},      {"RPM correction", 3072, obraz.subspan(3840, 1024)},
        {"2D multiplier", 4096, obraz.subspan(3328, 512)}, {"note", 4608, oczekiwanaNotatka},
    };
    std::size_t pokryte = 0;
    for (const Blok& b : bloki) {
        SCOPED_TRACE(b.nazwa);
        ASSERT_LE(b.offset + b.oczekiwane.size(), blok.size());
        EXPECT_TRUE(std::equal(b.oczekiwane.begin(), b.oczekiwane.end(), blok.begin() + b.offset));
        pokryte += b.oczekiwane.size();
    }
    // Sizes must sum to 4863 = 512 + 256 + 256 + 1024 + 1024 + 1024 + 512 + 255. The eight parts
    // then fill the block with no gap or overlap.
    EXPECT_EQ(pokryte, 4863u);

    const auto z = PlikUstawien::odczytaj(plik(), haslo());
    ASSERT_TRUE(z.ok()) << nazwaBledu(z.blad());
    EXPECT_EQ(z->identyfikacja, p.identyfikacja);
    EXPECT_EQ(z->nastawy, p.nastawy);
    EXPECT_EQ(z->informacjeAuta, p.informacjeAuta);
    EXPECT_TRUE(std::equal(z->mapaBenzyny.begin(), z->mapaBenzyny.end(), obraz.begin()));
    EXPECT_TRUE(std::equal(z->mapaGazu.begin(), z->mapaGazu.end(), obraz.begin() + 1024));
    EXPECT_TRUE(std::equal(z->korekcjaObrotow.begin(), z->korekcjaObrotow.end(), obraz.begin() + 3840));
    EXPECT_TRUE(std::equal(z->mnoznik2D.begin(), z->mnoznik2D.end(), obraz.begin() + 3328));
    EXPECT_EQ(z->notatka, p.notatka);
    // pola() parses named fields from the identification bytes.
    const PolaIdentyfikacji pola = z->pola();
    EXPECT_EQ(pola.indeksModelu, p.identyfikacja[1]);
    EXPECT_EQ(pola.liczbaCylindrow, p.identyfikacja[4]);
    EXPECT_EQ(pola.generacjaProtokolu, p.identyfikacja[47]);
    // The controller name keeps its trailing spaces, so it is compared padded to its fixed width.
    EXPECT_EQ(pola.nazwaSterownika, QStringLiteral("ORVO TEST CONTROLLER            "));
    EXPECT_EQ(pola.dlugoscRamki, 128);
    EXPECT_EQ(pola.okresRamki, 100);
}

TEST(PlikUstawienBloki, NoteIsCutAt255CharactersAndKeepsPolishLetters)
{
    struct Przypadek
    {
        const char* opis;
        QString notatka;
        QString poOdczycie;
    };
    // 300 characters, 45 more than the 255-character field holds.
    const QString dluga = QString(300, QChar(u'ł'));
    // 254 'a' and one 'Ż' make exactly 255 characters, filling the field with no terminating zero.
    const QString pelna = QString(254, QChar(u'a')) + QChar(u'Ż');
    const Przypadek przypadki[] = {
        {"300 characters", dluga, dluga.left(255)},
        {"exactly 255, no terminator", pelna, pelna},
        {"empty", QString(), QString()},
        {"outside the code page", QStringLiteral("x\u0416y"), QStringLiteral("x?y")},
    };
    // One sample is reused; only its note changes between cases.
    Probka p;
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        p.notatka = c.notatka;
        const auto blok = PlikUstawien::zbudujBlok(p.ustawienia());
        ASSERT_EQ(blok.size(), 4863u);
        // The 2D multiplier right before the note is untouched.
        EXPECT_TRUE(std::equal(blok.begin() + 4096, blok.begin() + 4608, p.obraz.begin() + 3328));
        EXPECT_EQ(PlikUstawien::rozbierzBlok(blok).notatka, c.poOdczycie);
    }
    p.notatka = dluga;
    // 4608 + 254 is the last byte of the note field, so the 255th 'ł' is kept and the cut falls
    // after it.
    EXPECT_EQ(PlikUstawien::zbudujBlok(p.ustawienia())[4608 + 254], 0xB3);  // ł in Windows-1250
}

TEST(PlikUstawienBloki, OpeningInTheProgramWritesEveryBlockIntoTheImage)
{
    const Probka p;
    // Builds the block from the sample and parses it back, as the program does when a settings
    // file is opened.
    const ZawartoscUstawien z = PlikUstawien::rozbierzBlok(PlikUstawien::zbudujBlok(p.ustawienia()));
    std::array<std::uint8_t, ObrazSterownika::Rozmiar> obraz{};
    // Pre-filled with 0xEE so any byte wpiszDoObrazu leaves untouched can be seen.
    obraz.fill(0xEE);
    z.wpiszDoObrazu(obraz);
    for (std::size_t i = 0; i < obraz.size(); ++i) {
        std::uint8_t oczekiwany = 0xEE;
        // Bytes 0–2047 (both maps) and 3328–4863 (2D multiplier, RPM correction) match the sample
        // image, and 3072–3327 receive nastawy. Bytes 2048–3071 and any past 4863 keep 0xEE.
        if (i < 2048 || (i >= 3328 && i < 4864))
            oczekiwany = p.obraz[i];
        else if (i >= 3072 && i < 3328)
            oczekiwany = p.nastawy[i - 3072];
        ASSERT_EQ(obraz[i], oczekiwany) << "image byte " << i;
    }
}

TEST(PlikUstawienBloki, SendingFollowsTheChoicesInOrder)
{
    const ZawartoscUstawien z = PlikUstawien::rozbierzBlok(PlikUstawien::zbudujBlok(Probka().ustawienia()));
    struct Przypadek
    {
        WyborWysylki wybor;
        std::vector<int> komendy;
    };
    // The four choices map to the commands 92 then 89, 87, 88 and 90. With all four chosen, the
    // plan runs them in that order; with none, the plan is empty.
    const Przypadek przypadki[] = {
        {{}, {}},
        {{true, false, false, false}, {92, 89}},
        {{false, true, false, false}, {87}},
        {{false, false, true, false}, {88}},
        {{false, false, false, true}, {90}},
        {{true, true, true, true}, {92, 89, 87, 88, 90}},
    };
    for (const Przypadek& c : przypadki) {
        const auto kroki = PlikUstawien::planWysylki(z, c.wybor);
        std::vector<int> komendy;
        for (const KrokWysylki& k : kroki)
            komendy.push_back(k.komenda);
        EXPECT_EQ(komendy, c.komendy);
    }
    // The offsets, lengths and pointers below are checked for the plan with all four choices.
    const auto wszystkie = PlikUstawien::planWysylki(z, {true, true, true, true});
    struct Oczekiwany
    {
        std::size_t offset, dlugosc;
        const std::uint8_t* zrodlo;
        int numer, wartosc;
    };
    // Each step's bytes must point into z's own arrays, not into copies, so z must outlive the
    // plan. The nastawy step carries the value 256 and the RPM correction step 500.
    const Oczekiwany oczekiwane[] = {
        {3072, 256, z.nastawy.data(), 0, 256},          {3328, 512, z.mnoznik2D.data(), 0, 0},
        {0, 1024, z.mapaBenzyny.data(), 0, 0},          {1024, 1024, z.mapaGazu.data(), 0, 0},
        {3840, 1024, z.korekcjaObrotow.data(), 0, 500},
    };
    ASSERT_EQ(wszystkie.size(), std::size(oczekiwane));
    for (std::size_t i = 0; i < wszystkie.size(); ++i) {
        EXPECT_EQ(wszystkie[i].offsetObrazu, oczekiwane[i].offset);
        EXPECT_EQ(wszystkie[i].bajty.size(), oczekiwane[i].dlugosc);
        EXPECT_EQ(wszystkie[i].bajty.data(), oczekiwane[i].zrodlo);
        EXPECT_EQ(wszystkie[i].numer, oczekiwane[i].numer);
        EXPECT_EQ(wszystkie[i].wartosc, oczekiwane[i].wartosc);
    }
}

// Both writers write nothing for another parameter-list type and say so; a file already
// there keeps every byte.
TEST_F(PlikUstawienTest, TypeGateLeavesExistingFilesAlone)
{
    const Probka p;
    // Every non-zero type tried is refused; 0 is the type the passing writes use.
    for (int typ : {1, 2, 255}) {
        SCOPED_TRACE(typ);
        const QString ustawienia = plik("stary.orvoSet");
        const QString oscyloskop = plik("stary.orvoScope");
        // Both targets are pre-filled with "poprzedni", so any byte a refused write changed would
        // show.
        ASSERT_TRUE(zapiszPlik(ustawienia, "poprzedni"));
        ASSERT_TRUE(zapiszPlik(oscyloskop, "poprzedni"));
        const auto w1 = PlikUstawien::zapisz(ustawienia, haslo(), typ, p.ustawienia());
        const auto w2 = PlikOscyloskopu::zapisz(oscyloskop, haslo(), typ, p.oscyloskop());
        ASSERT_FALSE(w1.ok());
        ASSERT_FALSE(w2.ok());
        EXPECT_EQ(w1.blad(), BladArchiwum::ZapisInnejListy);
        EXPECT_EQ(w2.blad(), BladArchiwum::ZapisInnejListy);
        EXPECT_EQ(wczytajPlik(ustawienia), QByteArray("poprzedni"));
        EXPECT_EQ(wczytajPlik(oscyloskop), QByteArray("poprzedni"));
        const QString nowy = plik("nowy.orvoSet");
        EXPECT_FALSE(PlikUstawien::zapisz(nowy, haslo(), typ, p.ustawienia()).ok());
        // For a path with no file yet, a refused write creates nothing.
        EXPECT_FALSE(QFile::exists(nowy));
    }
}

TEST_F(PlikUstawienTest, AWriteReplacesAnOlderFile)
{
    Probka p;
    // The write must succeed over content that is not an archive at all.
    ASSERT_TRUE(zapiszPlik(plik(), QByteArray(100000, 'x')));  // not even a ZIP
    ASSERT_TRUE(PlikUstawien::zapisz(plik(), haslo(), 0, p.ustawienia()).ok());
    p.notatka = QStringLiteral("druga");
    ASSERT_TRUE(PlikUstawien::zapisz(plik(), haslo(), 0, p.ustawienia()).ok());
    const auto z = PlikUstawien::odczytaj(plik(), haslo());
    ASSERT_TRUE(z.ok()) << nazwaBledu(z.blad());
    EXPECT_EQ(z->notatka, QStringLiteral("druga"));
    // Only the target remains, so neither write left a temporary file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("auto.orvoSet")});
}

// A "set" longer than the program writes (a recording's, kept without its frames) is read as
// a settings file reads: the blocks at their offsets, the rest unused.
TEST_F(PlikUstawienTest, ALongerSetIsReadForItsFirstBlocks)
{
    const Probka p;
    auto blok = PlikUstawien::zbudujBlok(p.ustawienia());
    // A recording's "set": the settings block followed by the errors block, stored here as the
    // only entry.
    blok.insert(blok.end(), p.bledy.begin(), p.bledy.end());
    const ArchiwumZip::Wpis w[] = {{"set", blok}};
    ASSERT_TRUE(ArchiwumZip::zapisz(plik(), haslo(), w).ok());
    const auto z = PlikUstawien::odczytaj(plik(), haslo());
    ASSERT_TRUE(z.ok()) << nazwaBledu(z.blad());
    EXPECT_EQ(z->nastawy, p.nastawy);
    EXPECT_EQ(z->notatka, p.notatka);
}

// Writes one entry with libzip directly: unencrypted, or under AES-256 with any password.
void zapiszWpisy(const QString& sciezka, std::vector<std::pair<const char*, std::vector<std::uint8_t>>> wpisy,
                 const char* hasloWpisu)
{
    int kod = 0;
    // ZIP_TRUNCATE discards any archive already at the path.
    zip_t* za = zip_open(QFile::encodeName(sciezka).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    ASSERT_NE(za, nullptr);
    for (auto& [nazwa, dane] : wpisy) {
        // A freep of 0 tells libzip not to free the vector's buffer.
        zip_source_t* z = zip_source_buffer(za, dane.data(), dane.size(), 0);
        const zip_int64_t i = zip_file_add(za, nazwa, z, 0);
        ASSERT_GE(i, 0);
        // The password is set per entry, after the entry is added. A null hasloWpisu leaves the
        // entry unencrypted.
        if (hasloWpisu)
            zip_file_set_encryption(za, zip_uint64_t(i), ZIP_EM_AES_256, hasloWpisu);
    }
    // zip_close writes the archive, and a non-zero result means the write failed.
    ASSERT_EQ(zip_close(za), 0);
}

// Every way a settings file can be bad: the reader refuses with the right reason and its
// message key, and returns nothing to apply.
TEST_F(PlikUstawienTest, BadFilesAreRefusedWithAReason)
{
    const Probka dobra;
    const auto blokDobry = PlikUstawien::zbudujBlok(dobra.ustawienia());
    // A password other than haslo(), so files written with it must be refused with ZleHaslo.
    const QByteArray zleHaslo = ArchiwumZip::haslo({});
    const auto dobryPlik = [&](const QString& s) {
        ASSERT_TRUE(PlikUstawien::zapisz(s, haslo(), 0, dobra.ustawienia()).ok());
    };
    // Makes a preparer that writes one "set" entry with the given bytes under the correct
    // password. The bytes are copied into the preparer.
    const auto wpis = [&](std::vector<std::uint8_t> set) {
        return [set](const QString& s) {
            const ArchiwumZip::Wpis w[] = {{"set", set}};
            ASSERT_TRUE(ArchiwumZip::zapisz(s, haslo(), w).ok());
        };
    };
    auto zTypem = blokDobry;
    // One identification byte changed, which the reader must refuse as InnyTypListy.
    zTypem[68] = 1;

    struct Przypadek
    {
        const char* opis;
        std::function<void(const QString&)> przygotuj;
        BladArchiwum blad;
        const char* klucz;
    };
    const Przypadek przypadki[] = {
        {"missing file", [](const QString&) {}, BladArchiwum::PlikNieIstnieje, "K033"},
        {"another password",
         [&](const QString& s) { ASSERT_TRUE(PlikUstawien::zapisz(s, zleHaslo, 0, dobra.ustawienia()).ok()); },
         BladArchiwum::ZleHaslo, "K056"},
        {"empty file", [](const QString& s) { ASSERT_TRUE(zapiszPlik(s, {})); }, BladArchiwum::Uszkodzony, "K057"},
        {"not a ZIP", [](const QString& s) { ASSERT_TRUE(zapiszPlik(s, QByteArray(6000, 'Z'))); },
         BladArchiwum::Uszkodzony, "K057"},
        {"cut short",
         [&](const QString& s) {
             dobryPlik(s);
             // Keeps only the first half of a good file's bytes.
             ASSERT_TRUE(zapiszPlik(s, wczytajPlik(s).left(wczytajPlik(s).size() / 2)));
         },
         BladArchiwum::Uszkodzony, "K057"},
        {"encrypted data altered",
         [&](const QString& s) {
             dobryPlik(s);
             QByteArray z = wczytajPlik(s);
             z[znajdzWpis(z, "set").dane + 18 + 40] ^= 0x01;  // past salt and verifier
             ASSERT_TRUE(zapiszPlik(s, z));
         },
         BladArchiwum::Uszkodzony, "K057"},
        {"no entry set",
         [&](const QString& s) {
             const ArchiwumZip::Wpis w[] = {{"inny", blokDobry}};
             ASSERT_TRUE(ArchiwumZip::zapisz(s, haslo(), w).ok());
         },
         BladArchiwum::NieRozpoznany, "K041"},
        {"set too short", wpis(std::vector<std::uint8_t>(4862, 0)), BladArchiwum::NieRozpoznany, "K041"},
        {"a scope recording",
         [&](const QString& s) {
             const std::vector<std::uint8_t> ramki(128, 0);
             // A recording's three entries, written under the correct password, must be recognised
             // as a recording and refused.
             zapiszWpisy(s, {{"set", blokDobry}, {"trs.trs", ramki}, {"rsp.rsp", ramki}}, haslo().constData());
         },
         BladArchiwum::JestNagraniem, "K062"},
        {"set stated larger than any set", wpis(std::vector<std::uint8_t>(2 << 20, 0)), BladArchiwum::ZaDuzyWpis,
         "K057"},
        {"set unpacks to more than it states",
         [&](const QString& s) {
             // 8 MiB of zeros packs small. Its stated size is then set to 4863, so the check on
             // the stated size passes and the overrun shows only while unpacking.
             wpis(std::vector<std::uint8_t>(8 << 20, 0))(s);
             QByteArray z = wczytajPlik(s);
             podmienRozmiar(z, "set", 4863);
             ASSERT_TRUE(zapiszPlik(s, z));
         },
         BladArchiwum::ZaDuzyWpis, "K057"},
        {"not encrypted",
         [&](const QString& s) {
             // A null password writes the entry unencrypted, which the reader does not recognise.
             zapiszWpisy(s, {{"set", blokDobry}}, nullptr);
         },
         BladArchiwum::NieRozpoznany, "K041"},
        {"another parameter-list type", wpis(zTypem), BladArchiwum::InnyTypListy, "K041"},
    };
    int n = 0;
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        const QString sciezka = dir.filePath(QStringLiteral("zly%1.orvoSet").arg(n++));
        c.przygotuj(sciezka);
        const auto z = PlikUstawien::odczytaj(sciezka, haslo());
        ASSERT_FALSE(z.ok());
        EXPECT_EQ(nazwaBledu(z.blad()), std::string(nazwaBledu(c.blad)));
        EXPECT_STREQ(kluczKomunikatu(z.blad()), c.klucz);
        // The same bytes opened from memory are refused for the same reason.
        if (QFileInfo::exists(sciezka)) {
            // bladZPamieci loads the file's bytes and returns the error name from the in-memory
            // reader.
            EXPECT_STREQ(bladZPamieci<PlikUstawien>(sciezka), nazwaBledu(c.blad));
        }
    }
}

// An archive is read whole into memory: one over the limit is refused before a byte of it is
// read, whether it comes from a file or is already in memory; one at the limit is read.
TEST_F(PlikUstawienTest, ArchivesOverTheSizeLimitAreNotRead)
{
    struct Przypadek
    {
        const char* opis;
        qint64 rozmiar;
        BladArchiwum blad;
    };
    const Przypadek przypadki[] = {
        {"one byte over the limit", ArchiwumZip::LimitPliku + 1, BladArchiwum::ZaDuzyWpis},
        {"at the limit, but no ZIP", ArchiwumZip::LimitPliku, BladArchiwum::Uszkodzony},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        const QString sciezka = plik("duzy.orvoSet");
        {
            QFile f(sciezka);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_TRUE(f.resize(c.rozmiar));  // zeros, sparse on disk
        }
        const auto zPliku = ArchiwumZip::otworz(sciezka, haslo());
        ASSERT_FALSE(zPliku.ok());
        EXPECT_EQ(nazwaBledu(zPliku.blad()), std::string(nazwaBledu(c.blad)));
        // The same size, allocated in memory, must meet the same checks.
        const auto zPamieci = ArchiwumZip::otworzZPamieci(QByteArray(c.rozmiar, '\0'), haslo());
        ASSERT_FALSE(zPamieci.ok());
        EXPECT_EQ(nazwaBledu(zPamieci.blad()), std::string(nazwaBledu(c.blad)));
    }
}

TEST(HasloArchiwum, LastKeyByteComesFirstAsTwoUpperCaseDigits)
{
    // The 16 key bytes are written in reverse order as two upper-case hex digits each: the last
    // byte 0x5C gives "5C" first, and 0x0A gives "0A". The result is 32 characters.
    EXPECT_EQ(ArchiwumZip::haslo({0x00, 0x01, 0x0A, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xB0, 0x5C}),
              QByteArray("5CB000000000000000000000FF0A0100"));
    // The site password is this derivation applied to the site configuration's key block.
    EXPECT_EQ(ArchiwumZip::hasloStrony(), ArchiwumZip::haslo(SiteConfig::instance().blokKluczy()));
}

TEST(HasloArchiwum, ThisBuildSupportsAes256)
{
    // AES-256 must be available in the linked library for the encrypted archives above to be
    // written and read.
    EXPECT_TRUE(ArchiwumZip::czyAesObslugiwany());
}

}  // namespace
