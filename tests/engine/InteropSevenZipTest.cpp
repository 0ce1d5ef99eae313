/*
 * Checks that archives written by this code and by an installed 7-Zip command-line tool read
 * correctly in each other's hands. SetUp looks for a 7-Zip executable and skips the test when none
 * is found; each test then runs the tool inside its own temporary directory. siedemZip expects
 * success and returns standard output, and siedemZipOdmawia expects failure and returns the merged
 * output. Tests take the settings block, frames and register from a Probka and write them either
 * with PlikOscyloskopu, PlikUstawien or ArchiwumZip, or as raw files for 7-Zip. They then compare
 * 7-Zip's listing and extracted bytes, or our readers' results, with the sample.
 */
#include "ProbkiArchiwow.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <random>

using namespace probki;

namespace {

// Files travel between workshops, so an independent ZIP tool must agree with us both ways.
class InteropSevenZip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The names are tried in this order, and the search stops at the first executable found.
        for (const char* nazwa : {"7z", "7zz", "7za"}) {
            program = QStandardPaths::findExecutable(QString::fromLatin1(nazwa));
            if (!program.isEmpty())
                break;
        }
        // GTEST_SKIP in SetUp skips the test body, so every test below has a program to run.
        if (program.isEmpty())
            GTEST_SKIP() << "7-Zip is not installed";
    }

    /// Runs 7-Zip in the temporary folder; returns its standard output, fails the test on a non-zero exit.
    QByteArray siedemZip(const QStringList& argumenty)
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(program, argumenty);
        // A run longer than 60 seconds fails this expectation, but the exit code and output are
        // still read.
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return p.readAllStandardOutput();
    }
    /// Runs 7-Zip expecting it to fail; returns what it printed.
    QByteArray siedemZipOdmawia(const QStringList& argumenty)
    {
        QProcess p;
        p.setWorkingDirectory(dir.path());
        // Merged channels put 7-Zip's error text into readAll, where the wrong-password test looks
        // for it.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, argumenty);
        EXPECT_TRUE(p.waitForFinished(60000));
        EXPECT_NE(p.exitCode(), 0);
        return p.readAll();
    }
    // Builds 7-Zip's password switch: -p directly followed by the password.
    QString haslo7z() const { return QStringLiteral("-p") + QString::fromLatin1(haslo()); }

    QString program;
    QTemporaryDir dir;
};

TEST_F(InteropSevenZip, OurRecordingListsAndExtractsIn7Zip)
{
    const Probka p;
    const QString plik = dir.filePath(QStringLiteral("nagranie.orvoScope"));
    ASSERT_TRUE(PlikOscyloskopu::zapisz(plik, haslo(), 0, p.oscyloskop()).ok());

    // l -slt prints one technical block per entry, and the Path and Method lines are searched
    // below.
    const QByteArray lista = siedemZip({QStringLiteral("l"), QStringLiteral("-slt"), haslo7z(), plik});
    // Each of the three entries must be both AES-256-encrypted and Deflate-compressed.
    EXPECT_EQ(lista.count("Method = AES-256 Deflate"), 3) << lista.toStdString();
    const qsizetype set = lista.indexOf("Path = set"), trs = lista.indexOf("Path = trs.trs"),
                    rsp = lista.indexOf("Path = rsp.rsp");
    EXPECT_TRUE(set >= 0 && set < trs && trs < rsp) << "entries in the written order";

    // t makes 7-Zip decrypt and check every entry, and siedemZip fails the test on a non-zero
    // exit.
    siedemZip({QStringLiteral("t"), haslo7z(), plik});
    // x -so writes only the named entry to standard output, so its bytes can be compared without a
    // file.
    const QByteArray wyjete =
        siedemZip({QStringLiteral("x"), QStringLiteral("-so"), haslo7z(), plik, QStringLiteral("set")});
    // The set entry holds the settings block with the sample's error bytes appended.
    auto oczekiwany = PlikUstawien::zbudujBlok(p.ustawienia());
    oczekiwany.insert(oczekiwany.end(), p.bledy.begin(), p.bledy.end());
    EXPECT_EQ(wyjete, QByteArray(reinterpret_cast<const char*>(oczekiwany.data()), qsizetype(oczekiwany.size())));
    const QByteArray ramki =
        siedemZip({QStringLiteral("x"), QStringLiteral("-so"), haslo7z(), plik, QStringLiteral("trs.trs")});
    EXPECT_TRUE(std::ranges::equal(bajty(ramki), p.ramki));
}

TEST_F(InteropSevenZip, ArchivesWrittenBy7ZipReadInOurs)
{
    const Probka p;
    auto set = PlikUstawien::zbudujBlok(p.ustawienia());
    const auto zapiszSurowy = [&](const char* nazwa, std::span<const std::uint8_t> b) {
        ASSERT_TRUE(zapiszPlik(dir.filePath(QString::fromLatin1(nazwa)),
                               QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()))));
    };
    // -tzip forces the ZIP format, -mem=AES256 selects AES-256 entry encryption, and -mx=1 picks
    // the fastest compression level.
    const QStringList aes = {QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-mem=AES256"),
                             QStringLiteral("-mx=1"), haslo7z()};

    zapiszSurowy("set", set);
    // This first archive holds set without error bytes, and PlikUstawien still reads its note and
    // settings.
    siedemZip(aes + QStringList{QStringLiteral("auto.orvoSet"), QStringLiteral("set")});
    const auto u = PlikUstawien::odczytaj(dir.filePath(QStringLiteral("auto.orvoSet")), haslo());
    ASSERT_TRUE(u.ok()) << nazwaBledu(u.blad());
    EXPECT_EQ(u->notatka, p.notatka);
    EXPECT_EQ(u->nastawy, p.nastawy);

    // 7-Zip stores no CRC (AE-2); damage must still be caught.
    QByteArray zepsuty = wczytajPlik(dir.filePath(QStringLiteral("auto.orvoSet")));
    // One bit inside the set entry's stored data is flipped. The reader must then report
    // Uszkodzony, neither accepting the content nor calling it a wrong password.
    zepsuty[znajdzWpis(zepsuty, "set").dane + 18 + 40] ^= 0x08;
    ASSERT_TRUE(zapiszPlik(dir.filePath(QStringLiteral("zepsuty.orvoSet")), zepsuty));
    const auto z = PlikUstawien::odczytaj(dir.filePath(QStringLiteral("zepsuty.orvoSet")), haslo());
    ASSERT_FALSE(z.ok());
    EXPECT_EQ(z.blad(), BladArchiwum::Uszkodzony);

    // In the recording archive, the set entry carries the error bytes after the block, and
    // PlikOscyloskopu returns them as bledy.
    set.insert(set.end(), p.bledy.begin(), p.bledy.end());
    zapiszSurowy("set", set);
    zapiszSurowy("trs.trs", p.ramki);
    const QByteArray rejestr("Rejestr \xB3\xF3\xBF");  // "łóż" in Windows-1250
    zapiszSurowy("rsp.rsp", bajty(rejestr));
    siedemZip(aes
              + QStringList{QStringLiteral("nagranie.orvoScope"), QStringLiteral("set"), QStringLiteral("trs.trs"),
                            QStringLiteral("rsp.rsp")});
    const auto o = PlikOscyloskopu::odczytaj(dir.filePath(QStringLiteral("nagranie.orvoScope")), haslo());
    ASSERT_TRUE(o.ok()) << nazwaBledu(o.blad());
    EXPECT_EQ(o->ramki, p.ramki);
    ASSERT_TRUE(o->bledy.has_value());
    EXPECT_EQ(*o->bledy, p.bledy);
    // The register entry's eight-bit bytes must come back as the Polish letters in the expected
    // text.
    EXPECT_EQ(o->rejestr.value_or(QString()), QStringLiteral("Rejestr łóż"));
}

// Each side refuses the other's archive under a wrong password.
TEST_F(InteropSevenZip, AWrongPasswordIsRefusedBothWays)
{
    const Probka p;
    const QString nasze = dir.filePath(QStringLiteral("nasze.orvoSet"));
    ASSERT_TRUE(PlikUstawien::zapisz(nasze, haslo(), 0, p.ustawienia()).ok());
    // zle is given to both tools as the wrong password.
    const QString zle = QStringLiteral("-p") + QString::fromLatin1(ArchiwumZip::haslo({}));
    // 7-Zip must refuse our archive, and its merged output must say Wrong password.
    const QByteArray wynik = siedemZipOdmawia({QStringLiteral("t"), zle, nasze});
    EXPECT_TRUE(wynik.contains("Wrong password")) << wynik.toStdString();

    const auto set = PlikUstawien::zbudujBlok(p.ustawienia());
    ASSERT_TRUE(zapiszPlik(dir.filePath(QStringLiteral("set")),
                           QByteArray(reinterpret_cast<const char*>(set.data()), qsizetype(set.size()))));
    siedemZip({QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-mem=AES256"), zle,
               QStringLiteral("obce.orvoSet"), QStringLiteral("set")});
    const auto u = PlikUstawien::odczytaj(dir.filePath(QStringLiteral("obce.orvoSet")), haslo());
    ASSERT_FALSE(u.ok());
    // Our reader must tell a wrong password apart from damage.
    EXPECT_EQ(u.blad(), BladArchiwum::ZleHaslo);
}

// 7-Zip stores what does not pay to pack (and everything at -mx=0); such entries read too.
TEST_F(InteropSevenZip, StoredEntriesFrom7ZipRead)
{
    const Probka p;
    auto set = PlikUstawien::zbudujBlok(p.ustawienia());
    set.insert(set.end(), p.bledy.begin(), p.bledy.end());
    const auto zapiszSurowy = [&](const char* nazwa, std::span<const std::uint8_t> b) {
        ASSERT_TRUE(zapiszPlik(dir.filePath(QString::fromLatin1(nazwa)),
                               QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()))));
    };
    zapiszSurowy("set", set);
    zapiszSurowy("trs.trs", p.ramki);
    zapiszSurowy("rsp.rsp", bajty(QByteArray("12:00")));
    // -mx=0 makes 7-Zip store every entry uncompressed while still encrypting it with AES-256.
    siedemZip({QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-mem=AES256"), QStringLiteral("-mx=0"),
               haslo7z(), QStringLiteral("nagranie.orvoScope"), QStringLiteral("set"), QStringLiteral("trs.trs"),
               QStringLiteral("rsp.rsp")});
    const QByteArray lista = siedemZip(
        {QStringLiteral("l"), QStringLiteral("-slt"), haslo7z(), dir.filePath(QStringLiteral("nagranie.orvoScope"))});
    EXPECT_EQ(lista.count("Method = AES-256 Store"), 3) << lista.toStdString();
    const auto o = PlikOscyloskopu::odczytaj(dir.filePath(QStringLiteral("nagranie.orvoScope")), haslo());
    ASSERT_TRUE(o.ok()) << nazwaBledu(o.blad());
    EXPECT_EQ(o->ramki, p.ramki);
    ASSERT_TRUE(o->bledy.has_value());
    EXPECT_EQ(*o->bledy, p.bledy);
    EXPECT_EQ(o->rejestr.value_or(QString()), QStringLiteral("12:00"));
}

// Entries of every size, down to none at all and up to bytes that do not compress, pass 7-Zip's own test.
TEST_F(InteropSevenZip, EntriesOfEverySizePass7ZipsTest)
{
    // A fixed seed keeps the random contents, and so any failure, repeatable. Random bytes barely
    // compress, so the 70000-byte entry covers data that Deflate cannot shrink.
    std::mt19937 los(5);
    std::vector<std::vector<std::uint8_t>> dane;
    for (std::size_t n : {0u, 1u, 19u, 20u, 70000u}) {
        std::vector<std::uint8_t> b(n);
        for (auto& x : b)
            x = static_cast<std::uint8_t>(los());
        dane.push_back(std::move(b));
    }
    const char* nazwy[] = {"a", "b", "c", "d", "e"};
    std::vector<ArchiwumZip::Wpis> wpisy;
    for (std::size_t i = 0; i < dane.size(); ++i)
        wpisy.push_back({nazwy[i], dane[i]});
    const QString plik = dir.filePath(QStringLiteral("rozmiary.zip"));
    // ArchiwumZip writes the entries directly, including the empty one.
    ASSERT_TRUE(ArchiwumZip::zapisz(plik, haslo(), wpisy).ok());
    const QByteArray test = siedemZip({QStringLiteral("t"), haslo7z(), plik});
    EXPECT_TRUE(test.contains("Everything is Ok")) << test.toStdString();
    for (std::size_t i = 0; i < dane.size(); ++i) {
        SCOPED_TRACE(nazwy[i]);
        const QByteArray wyjete =
            siedemZip({QStringLiteral("x"), QStringLiteral("-so"), haslo7z(), plik, QString::fromLatin1(nazwy[i])});
        // Each entry 7-Zip extracts must match its bytes exactly, including the empty one.
        EXPECT_TRUE(std::ranges::equal(bajty(wyjete), dane[i]));
    }
}

}  // namespace
