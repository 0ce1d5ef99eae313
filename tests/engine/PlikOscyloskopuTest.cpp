/*
 * Tests the reading and writing of oscilloscope recordings, which are password-protected ZIP
 * archives with "set", "trs.trs" and "rsp.rsp" entries. Each test builds a Probka sample and
 * writes it with PlikOscyloskopu::zapisz, or writes chosen entries with ArchiwumZip::zapisz. It
 * then reads the result back in up to three ways: by path, from bytes already in memory, and into
 * a caller's buffer of UkladArchiwow::LimitRamek bytes. The tests check that these ways agree on
 * which parts were found or which error was given. Some cases edit the archive bytes on disk
 * before reading, with podmienRozmiar or a flipped bit, to make damaged or oversized archives.
 */
#include "ProbkiArchiwow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <csignal>
#include <functional>
#include <random>
#include <sys/resource.h>

using namespace probki;

namespace {

// Fixture that gives each test a fresh temporary folder and a shortcut for writing any list of
// entries under the project password haslo().
class PlikOscyloskopuTest : public ::testing::Test
{
protected:
    // QTemporaryDir removes itself and its contents when the fixture is destroyed, so files from
    // one test are never seen by the next.
    QTemporaryDir dir;
    // The default name is the one FailedWriteKeepsTheEarlierFile expects to be the only file left
    // in the folder.
    QString plik(const QString& nazwa = QStringLiteral("nagranie.orvoScope")) const { return dir.filePath(nazwa); }

    void zapiszWpisy(const QString& s, std::initializer_list<ArchiwumZip::Wpis> wpisy)
    {
        // Entries are written in list order. Because ASSERT_TRUE sits in a void helper, a failure
        // returns only from this helper, and the calling test goes on to its own checks.
        ASSERT_TRUE(ArchiwumZip::zapisz(s, haslo(), std::span(wpisy.begin(), wpisy.size())).ok());
    }
};

TEST_F(PlikOscyloskopuTest, RecordingRoundTrip)
{
    const Probka p(81920 / 4);
    // The third argument is the parameter-list type. 0 is the type every passing write here uses;
    // TypeGateLeavesExistingFilesAlone shows that 1, 2 and 255 are refused.
    ASSERT_TRUE(PlikOscyloskopu::zapisz(plik(), haslo(), 0, p.oscyloskop()).ok());

    // The entries in their order and sizes.
    {
        auto a = ArchiwumZip::otworz(plik(), haslo());
        ASSERT_TRUE(a.ok());
        ASSERT_EQ(a->liczbaWpisow(), 3);
        // The 6000-byte read cap is above the 5375 bytes expected, so the read is not cut short.
        const auto set = a.wartosc().czytaj("set", 6000);
        ASSERT_TRUE(set.ok());
        // 5375 bytes: the 4863-byte settings block followed by the errors block, which is
        // therefore 5375 − 4863 = 512 bytes here.
        ASSERT_EQ(set->size(), 5375u);
        const auto ustawienia = PlikUstawien::zbudujBlok(p.ustawienia());
        EXPECT_TRUE(std::equal(ustawienia.begin(), ustawienia.end(), set->begin()));
        // The errors block starts at 4863, right after the settings block.
        EXPECT_TRUE(std::equal(p.bledy.begin(), p.bledy.end(), set->begin() + 4863));
    }
    const auto z = PlikOscyloskopu::odczytaj(plik(), haslo());
    // Streaming nazwaBledu shows the error's name in the failure message instead of a bare enum
    // value.
    ASSERT_TRUE(z.ok()) << nazwaBledu(z.blad());
    EXPECT_EQ(z->ramki, p.ramki);
    ASSERT_TRUE(z->rejestr.has_value());
    EXPECT_EQ(*z->rejestr, p.rejestr);
    ASSERT_TRUE(z->bledy.has_value());
    EXPECT_EQ(*z->bledy, p.bledy);
    ASSERT_TRUE(z->ustawienia.has_value());
    EXPECT_EQ(z->ustawienia->notatka, p.notatka);
    EXPECT_EQ(z->ustawienia->nastawy, p.nastawy);
    EXPECT_EQ(z->ustawienia->informacjeAuta, p.informacjeAuta);
    // The frame length 128 and frame period 100 are parsed from the sample's identification bytes;
    // PlikUstawienTest checks the same values.
    EXPECT_EQ(z->identyfikacja.dlugoscRamki, 128);
    EXPECT_EQ(z->identyfikacja.okresRamki, 100);
    // The controller family is taken from identification byte 69.
    EXPECT_EQ(z->identyfikacja.rodzinaSterownika, p.identyfikacja[69]);

    // Read into a buffer of the oscilloscope's size (holding an older recording), the frames land
    // at its start and everything else reads the same.
    {
        // Filled with 0xA5 to stand for an earlier recording, so any byte the reader does not
        // write stays recognisable.
        std::vector<std::uint8_t> bufor(UkladArchiwow::LimitRamek, 0xA5);
        const auto b = PlikOscyloskopu::odczytaj(plik(), haslo(), bufor);
        ASSERT_TRUE(b.ok()) << nazwaBledu(b.blad());
        // When a buffer is given, ramki stays empty and bajtyRamek says how many bytes at the
        // buffer's start now hold frames.
        EXPECT_TRUE(b->ramki.empty());
        ASSERT_EQ(b->bajtyRamek, p.ramki.size());
        EXPECT_TRUE(std::equal(p.ramki.begin(), p.ramki.end(), bufor.begin()));
        EXPECT_EQ(b->rejestr, z->rejestr);
        EXPECT_EQ(b->bledy, z->bledy);
        EXPECT_EQ(b->ustawienia->nastawy, z->ustawienia->nastawy);
        EXPECT_EQ(b->identyfikacja.dlugoscRamki, 128);
    }

    // Opened from the same bytes in memory, the recording reads the same.
    const auto a = ArchiwumZip::otworzZPamieci(wczytajPlik(plik()), haslo());
    ASSERT_TRUE(a.ok()) << nazwaBledu(a.blad());
    const auto zPamieci = PlikOscyloskopu::odczytaj(a.wartosc());
    ASSERT_TRUE(zPamieci.ok()) << nazwaBledu(zPamieci.blad());
    EXPECT_EQ(zPamieci->ramki, z->ramki);
    EXPECT_EQ(zPamieci->rejestr, z->rejestr);
    EXPECT_EQ(zPamieci->bledy, z->bledy);
    EXPECT_EQ(zPamieci->ustawienia->nastawy, z->ustawienia->nastawy);
}

// Recordings that are valid but carry less: each part that is missing is simply absent.
TEST_F(PlikOscyloskopuTest, PartialRecordingsLoadWhatTheyHave)
{
    // The default sample; every case below writes its own entry list built from it.
    const Probka p;
    const auto ustawienia = PlikUstawien::zbudujBlok(p.ustawienia());
    // pelny is the "set" the writer stores: the settings block followed by the errors block.
    auto pelny = ustawienia;
    pelny.insert(pelny.end(), p.bledy.begin(), p.bledy.end());
    const QByteArray rejestr("stan");
    const std::vector<std::uint8_t> puste;
    // 2 << 20 is 2 MiB. The case using it expects the register to come back absent, not as an
    // error.
    const std::vector<std::uint8_t> duzyRejestr(2 << 20, 'a');
    // A "set" longer than the settings block but short of the errors block, and one longer
    // than any this program writes: both are read, the errors block only when it is whole.
    auto posredni = ustawienia;
    posredni.resize(5000, 0xEE);
    auto dlugi = pelny;
    dlugi.resize(6000, 0xEE);
    // A recording of another parameter list: its identification and register are read, nothing
    // else, whether or not it holds frames.
    auto innaLista = pelny;
    // Changing this one identification byte makes the recording belong to another parameter list.
    innaLista[UkladArchiwow::Identyfikacja + UkladArchiwow::Id::TypListyParametrow] = 3;

    // Gives, for each case, which parts are expected present and how many frame bytes are
    // expected.
    struct Przypadek
    {
        const char* opis;
        std::vector<ArchiwumZip::Wpis> wpisy;
        bool rejestr, bledy, ustawienia;
        std::size_t ramki;
    };
    // In these cases a register is present only where an "rsp.rsp" entry of acceptable size
    // exists. With another list type, settings, errors and frames are always absent, even when
    // "trs.trs" is written.
    const Przypadek przypadki[] = {
        {"set without the errors block",
         {{"set", ustawienia}, {"trs.trs", p.ramki}, {"rsp.rsp", bajty(rejestr)}},
         true,
         false,
         true,
         p.ramki.size()},
        {"two entries only", {{"set", pelny}, {"trs.trs", p.ramki}}, false, true, true, p.ramki.size()},
        {"no frames recorded", {{"set", pelny}, {"trs.trs", puste}, {"rsp.rsp", bajty(rejestr)}}, true, true, true, 0},
        {"set between the two sizes: no errors block",
         {{"set", posredni}, {"trs.trs", p.ramki}},
         false,
         false,
         true,
         p.ramki.size()},
        {"set longer than a recording's", {{"set", dlugi}, {"trs.trs", p.ramki}}, false, true, true, p.ramki.size()},
        {"register larger than any register: left empty",
         {{"set", pelny}, {"trs.trs", p.ramki}, {"rsp.rsp", duzyRejestr}},
         false,
         true,
         true,
         p.ramki.size()},
        {"register entry missing among three",
         {{"set", pelny}, {"trs.trs", p.ramki}, {"inny", bajty(rejestr)}},
         false,
         true,
         true,
         p.ramki.size()},
        {"another parameter list",
         {{"set", innaLista}, {"trs.trs", p.ramki}, {"rsp.rsp", bajty(rejestr)}},
         true,
         false,
         false,
         0},
        {"another parameter list without frames",
         {{"set", innaLista}, {"rsp.rsp", bajty(rejestr)}, {"x", puste}},
         true,
         false,
         false,
         0},
        {"another parameter list, two entries", {{"set", innaLista}, {"trs.trs", p.ramki}}, false, false, false, 0},
    };
    int n = 0;
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        // Numbered names give each case its own file, so a failure can be traced to the file of
        // that case.
        const QString s = plik(QStringLiteral("czesciowy%1.orvoScope").arg(n++));
        ASSERT_TRUE(ArchiwumZip::zapisz(s, haslo(), c.wpisy).ok());
        const auto z = PlikOscyloskopu::odczytaj(s, haslo());
        ASSERT_TRUE(z.ok()) << nazwaBledu(z.blad());
        EXPECT_EQ(z->rejestr.has_value(), c.rejestr);
        EXPECT_EQ(z->bledy.has_value(), c.bledy);
        EXPECT_EQ(z->ustawienia.has_value(), c.ustawienia);
        EXPECT_EQ(z->ramki.size(), c.ramki);
        EXPECT_EQ(z->bajtyRamek, c.ramki);
        // Byte 4 of the identification (cylinder count) is parsed in every case, including those
        // with another list type.
        EXPECT_EQ(z->identyfikacja.liczbaCylindrow, p.identyfikacja[4]);
        // The errors are compared only where the case expects them, since bledy is an optional.
        if (z->bledy) {
            EXPECT_EQ(*z->bledy, p.bledy);
        }
        // Read into the oscilloscope's buffer (holding an older recording), the same parts are
        // there and the buffer beyond the frames read keeps what it held.
        std::vector<std::uint8_t> bufor(UkladArchiwow::LimitRamek, 0xA5);
        const auto b = PlikOscyloskopu::odczytaj(s, haslo(), bufor);
        ASSERT_TRUE(b.ok()) << nazwaBledu(b.blad());
        EXPECT_EQ(b->rejestr.has_value(), c.rejestr);
        EXPECT_EQ(b->bledy.has_value(), c.bledy);
        EXPECT_EQ(b->ustawienia.has_value(), c.ustawienia);
        EXPECT_EQ(b->bajtyRamek, c.ramki);
        // For cases with no frames, z->ramki is empty and this comparison checks nothing. The
        // check below then covers the start of the buffer.
        EXPECT_TRUE(std::equal(z->ramki.begin(), z->ramki.end(), bufor.begin()));
        const auto za = bufor.begin() + static_cast<std::ptrdiff_t>(c.ramki);
        // The 4096 bytes past the frames still hold 0xA5: the reader writes only the frames it
        // read. With 0 frames, the first 4096 bytes are checked.
        EXPECT_TRUE(std::all_of(za, za + 4096, [](std::uint8_t x) { return x == 0xA5; }));
    }
}

TEST_F(PlikOscyloskopuTest, BadRecordingsAreRefusedWithAReason)
{
    const Probka p;
    auto set = PlikUstawien::zbudujBlok(p.ustawienia());
    set.insert(set.end(), p.bledy.begin(), p.bledy.end());
    const std::vector<std::uint8_t> rejestr(100, 'a');
    // 11 << 20 is 11 MiB of zeros, above the 10 MiB limit named in the cases below.
    const std::vector<std::uint8_t> duzo(11 << 20, 0);
    // Makes a preparer that writes the entry named nazwa as 11 MiB of zeros and the others
    // normally, then rewrites that entry's stated size to podawany. For example, ("set", 5375)
    // states 5375 bytes but unpacks 11 MiB.
    const auto zNadmiarem = [&](const char* nazwa, std::uint32_t podawany) {
        // Captures by copy so the preparer can be stored in the case table after zNadmiarem
        // returns; this is captured for the fixture's zapiszWpisy.
        return [=, this](const QString& s) {
            zapiszWpisy(s,
                        {{"set", std::string(nazwa) == "set" ? duzo : set},
                         {"trs.trs", std::string(nazwa) == "trs.trs" ? duzo : p.ramki},
                         {"rsp.rsp", std::string(nazwa) == "rsp.rsp" ? duzo : rejestr}});
            QByteArray z = wczytajPlik(s);
            podmienRozmiar(z, nazwa, podawany);
            ASSERT_TRUE(zapiszPlik(s, z));
        };
    };
    struct Przypadek
    {
        const char* opis;
        std::function<void(const QString&)> przygotuj;
        BladArchiwum blad;
    };
    const Przypadek przypadki[] = {
        {"missing file", [](const QString&) {}, BladArchiwum::PlikNieIstnieje},
        {"another password",
         [&](const QString& s) {
             ASSERT_TRUE(PlikOscyloskopu::zapisz(s, ArchiwumZip::haslo({}), 0, p.oscyloskop()).ok());
         },
         BladArchiwum::ZleHaslo},
        {"no frames entry",
         [&](const QString& s) {
             zapiszWpisy(s, {{"set", set}, {"rsp.rsp", rejestr}});
         },
         BladArchiwum::NieRozpoznany},
        {"a settings file",
         [&](const QString& s) { ASSERT_TRUE(PlikUstawien::zapisz(s, haslo(), 0, p.ustawienia()).ok()); },
         BladArchiwum::JestPlikiemUstawien},
        {"set shorter than the settings block",
         [&](const QString& s) {
             // 4862 is one byte short of the settings block. For a recording this is Uszkodzony,
             // where the settings reader answers NieRozpoznany.
             const std::vector<std::uint8_t> krotki(4862, 0);
             zapiszWpisy(s, {{"set", krotki}, {"trs.trs", p.ramki}, {"rsp.rsp", rejestr}});
         },
         BladArchiwum::Uszkodzony},
        {"frames altered",
         [&](const QString& s) {
             ASSERT_TRUE(PlikOscyloskopu::zapisz(s, haslo(), 0, p.oscyloskop()).ok());
             QByteArray z = wczytajPlik(s);
             // Flips bit 0x40 of one byte in the stored data of "trs.trs"; the reader must notice
             // and refuse.
             z[znajdzWpis(z, "trs.trs").dane + 18 + 30] ^= 0x40;
             ASSERT_TRUE(zapiszPlik(s, z));
         },
         BladArchiwum::Uszkodzony},
        {"frames unpack beyond their stated size",
         [&](const QString& s) {
             ASSERT_TRUE(PlikOscyloskopu::zapisz(s, haslo(), 0, p.oscyloskop()).ok());
             QByteArray z = wczytajPlik(s);
             // The stated size is 128 bytes short of what the data unpacks to.
             podmienRozmiar(z, "trs.trs", static_cast<std::uint32_t>(p.ramki.size() - 128));
             ASSERT_TRUE(zapiszPlik(s, z));
         },
         BladArchiwum::Uszkodzony},
        {"frames unpack short of their stated size",
         [&](const QString& s) {
             ASSERT_TRUE(PlikOscyloskopu::zapisz(s, haslo(), 0, p.oscyloskop()).ok());
             QByteArray z = wczytajPlik(s);
             // The stated size is 128 bytes more than the data unpacks to; this too must be
             // refused.
             podmienRozmiar(z, "trs.trs", static_cast<std::uint32_t>(p.ramki.size() + 128));
             ASSERT_TRUE(zapiszPlik(s, z));
         },
         BladArchiwum::Uszkodzony},
        {"set unpacks beyond its size", zNadmiarem("set", 5375), BladArchiwum::ZaDuzyWpis},
        {"frames unpack beyond 10 MiB", zNadmiarem("trs.trs", 1280), BladArchiwum::ZaDuzeNagranie},
        {"frames stated beyond 10 MiB", zNadmiarem("trs.trs", 11 << 20), BladArchiwum::ZaDuzeNagranie},
    };
    // One buffer serves every case. Every case must fail, so its contents are not checked.
    std::vector<std::uint8_t> bufor(UkladArchiwow::LimitRamek);
    int n = 0;
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        const QString s = plik(QStringLiteral("zly%1.orvoScope").arg(n++));
        c.przygotuj(s);
        const auto z = PlikOscyloskopu::odczytaj(s, haslo());
        ASSERT_FALSE(z.ok());
        EXPECT_EQ(nazwaBledu(z.blad()), std::string(nazwaBledu(c.blad)));
        // The same bytes opened from memory are refused for the same reason.
        if (QFileInfo::exists(s)) {
            EXPECT_STREQ(bladZPamieci<PlikOscyloskopu>(s), nazwaBledu(c.blad));
        }
        // Read into a buffer of the oscilloscope's size, for the same reason again.
        const auto b = PlikOscyloskopu::odczytaj(s, haslo(), bufor);
        ASSERT_FALSE(b.ok());
        EXPECT_EQ(nazwaBledu(b.blad()), std::string(nazwaBledu(c.blad)));
    }
}

// A write that fails half-way (here: the file size limit is hit while the temporary file is
// written) reports failure and leaves the earlier recording whole, with no stray file beside it.
TEST_F(PlikOscyloskopuTest, FailedWriteKeepsTheEarlierFile)
{
    const Probka stara;
    ASSERT_TRUE(PlikOscyloskopu::zapisz(plik(), haslo(), 0, stara.oscyloskop()).ok());
    const QByteArray przed = wczytajPlik(plik());

    // The frames are filled with pseudo-random bytes from a fixed seed, so the run repeats. The
    // new archive cannot shrink much and so passes the 1 MiB limit set below.
    Probka nowa(81920);
    std::mt19937 los(7);
    for (auto& b : nowa.ramki)
        b = static_cast<std::uint8_t>(los());  // does not compress

    rlimit stary{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &stary), 0);
    rlimit maly = stary;
    // Only the soft limit is lowered, so setrlimit can put back the old values afterwards.
    maly.rlim_cur = 1 << 20;
    // SIGXFSZ would otherwise end the process when a write crosses the limit. Ignoring it makes
    // the write fail with an error instead.
    const auto poprzedniSygnal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &maly), 0);
    const auto w = PlikOscyloskopu::zapisz(plik(), haslo(), 0, nowa.oscyloskop());
    // The limit and the signal handler are restored before any assertion, so a failing check
    // cannot leave them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &stary);
    std::signal(SIGXFSZ, poprzedniSygnal);

    ASSERT_FALSE(w.ok());
    EXPECT_EQ(w.blad(), BladArchiwum::ZapisNieudany);
    // K058 is the message key the program shows for ZapisNieudany.
    EXPECT_STREQ(kluczKomunikatu(w.blad()), "K058");
    EXPECT_EQ(wczytajPlik(plik()), przed);
    // Only the original file is listed, so the temporary file from the failed write was removed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("nagranie.orvoScope")});
    EXPECT_TRUE(PlikOscyloskopu::odczytaj(plik(), haslo()).ok());
}

TEST_F(PlikOscyloskopuTest, WritesThatCannotHappenReportFailure)
{
    const Probka p;
    Probka zaDuzo;
    // One byte more frame data than the oscilloscope holds.
    zaDuzo.ramki.resize(UkladArchiwow::LimitRamek + 1);
    struct Przypadek
    {
        const char* opis;
        QString sciezka;
        const Probka* probka;
    };
    const Przypadek przypadki[] = {
        {"folder missing", dir.filePath(QStringLiteral("brak/nagranie.orvoScope")), &p},
        {"target is a folder", dir.path(), &p},
        {"more frames than the oscilloscope holds", plik(), &zaDuzo},
    };
    for (const Przypadek& c : przypadki) {
        SCOPED_TRACE(c.opis);
        EXPECT_FALSE(PlikOscyloskopu::zapisz(c.sciezka, haslo(), 0, c.probka->oscyloskop()).ok());
    }
    // The over-limit case aimed at plik(), and it left no file behind.
    EXPECT_FALSE(QFile::exists(plik()));
    // An empty entry list: writing an archive with no entries is refused.
    const std::span<const ArchiwumZip::Wpis> zadnych;
    EXPECT_FALSE(ArchiwumZip::zapisz(plik(), haslo(), zadnych).ok());
}

}  // namespace
