/*
 * These tests cover SiteConfig, which reads a site INI file, either from a path through load or
 * from memory through loadBytes. The file supplies a key table, a key block and plain values
 * looked up as "Group/Name" regardless of case. A malformed table or key block keeps its default
 * and makes load return false. A file that is too large, missing or has an unclosed section head
 * is refused whole. The parsing tests pin down blanks, quotes, escapes, remarks, continued lines,
 * commas and byte-order marks.
 */
#include "SiteConfig.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Every call overwrites the same site.ini in the folder, and the open and write are not checked.
// Each case therefore replaces the previous case's file.
QString writeIni(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(QStringLiteral("site.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

}  // namespace

TEST(SiteConfig, ReadsTablesAndKeepsDefaultsForMalformedValues)
{
    QTemporaryDir dir;
    QByteArray table;
    // Each of the 256 entries becomes two hex digits, with a leading zero where needed, so the
    // table text is 512 characters long.
    for (int i = 0; i < 256; ++i)
        table += QByteArray::number(255 - i, 16).rightJustified(2, '0');

    struct Case
    {
        const char* name;
        QByteArray ini;
        bool ok;
        int tableByte0;
        int keyByte15;
    };
    // A default-built SiteConfig gives the values a refused or absent entry must keep.
    const SiteConfig defaults;
    // A bad table or key block makes load return false but leaves that item at its default, while
    // "nothing set" still returns true.
    const Case cases[] = {
        {"both set", "[Protocol]\nTablicaKluczy=" + table + "\n[Keys]\nBlokKluczy=000102030405060708090A0B0C0D0E0F\n",
         true, 0xFF, 0x0F},
        {"table too short", "[Protocol]\nTablicaKluczy=ABCD\n", false, defaults.tablicaKluczy()[0],
         defaults.blokKluczy()[15]},
        {"key not hex", "[Keys]\nBlokKluczy=zz0102030405060708090A0B0C0D0E0F\n", false, defaults.tablicaKluczy()[0],
         defaults.blokKluczy()[15]},
        {"nothing set", "[Other]\nx=1\n", true, defaults.tablicaKluczy()[0], defaults.blokKluczy()[15]},
    };
    for (const auto& c : cases) {
        // A fresh config for each case, so no value from an earlier file carries over.
        SiteConfig config;
        EXPECT_EQ(config.load(writeIni(dir, c.ini)), c.ok) << c.name;
        EXPECT_EQ(config.tablicaKluczy()[0], c.tableByte0) << c.name;
        EXPECT_EQ(config.blokKluczy()[15], c.keyByte15) << c.name;
    }
}

TEST(SiteConfig, SecretsAreNotListedAmongPlainValuesAndTextsKeepCommas)
{
    QTemporaryDir dir;
    SiteConfig config;
    config.load(
        writeIni(dir, "[Keys]\nBlokKluczy=000102030405060708090A0B0C0D0E0F\n[Maker]\nContact=\"Street 1, Town\"\n"));
    // The key block is readable only through blokKluczy; value() returns empty for its name.
    EXPECT_TRUE(config.value(QStringLiteral("Keys/BlokKluczy")).isEmpty());
    // The group and name match regardless of case, and the quoted comma stays part of the text.
    EXPECT_EQ(config.value(QStringLiteral("maker/contact")), QStringLiteral("Street 1, Town"));
    EXPECT_EQ(config.intValue(QStringLiteral("Maker/Missing"), 7), 7);
}

// Site files were read by Qt's settings reader before; what a hand-written file gave there it
// gives now (the expected values are what that reader made of each line), except that a line
// starting with '#' is a remark, where that reader took "#Web" for a name.
TEST(SiteConfig, ReadsHandWrittenFilesAsBefore)
{
    QByteArray table;
    for (int i = 0; i < 256; ++i)
        table += QByteArray::number(i ^ 0x5A, 16).rightJustified(2, '0').toUpper();
    const QByteArray readme = "[Protocol]\nTablicaKluczy=" + table
        + "\n[Keys]\nBlokKluczy=0F0E0D0C0B0A09080706050403020100\n"
          "[Models]\nSeries1Index1=101\nSeries2Index3=203\n";
    // CRLF line ends, blanks around names and values, remark lines starting with ';' or '#', a
    // quoted password holding remark marks and a comma, and doubled backslashes.
    const QByteArray site = "[Update]\r\nServer = ftp.example.com \r\nUser=orvo\r\nPassword=\"  se;cr#et, x \"\r\n"
                            "\r\n; the maker\r\n# texts of the About window\r\n"
                            "[Maker]\r\nEmail=service@example.com ; remark\r\nWeb=https://example.com/a#b\r\n"
                            "Logo=C:\\\\Logos\\\\logo.jpg\r\n";
    struct Case
    {
        const char* name;
        QByteArray ini;
        const char* key;
        std::optional<QString> expected;  // nothing: absent, the default comes back
    };
    const Case cases[] = {
        {"the README's example", readme, "Models/Series2Index3", QStringLiteral("203")},
        {"the README's example, another key", readme, "models/series1index1", QStringLiteral("101")},
        {"blanks around name and value", site, "Update/Server", QStringLiteral("ftp.example.com")},
        {"quotes keep blanks, remark marks and commas", site, "Update/Password", QStringLiteral("  se;cr#et, x ")},
        {"a remark after a value", site, "Maker/Email", QStringLiteral("service@example.com")},
        {"'#' inside a value is text", site, "Maker/Web", QStringLiteral("https://example.com/a#b")},
        {"doubled backslashes", site, "Maker/Logo", QStringLiteral("C:\\Logos\\logo.jpg")},
        {"a UTF-8 byte-order mark", "\xEF\xBB\xBF[Maker]\nWeb=x\n", "Maker/Web", QStringLiteral("x")},
        {"UTF-8 text",
         "[Maker]\nName=Warsztat \xC5\x81\xC3\xB3"
         "d\xC5\xBA\n",
         "Maker/Name", QStringLiteral("Warsztat \u0141\u00F3d\u017A")},
        {"CR only", "[Maker]\rWeb=x\rEmail=y\r", "Maker/Email", QStringLiteral("y")},
        {"commas outside quotes lose their blanks", "[Maker]\nEmail=a@b.c ,  d@e.f\n", "Maker/Email",
         QStringLiteral("a@b.c,d@e.f")},
        {"quoted parts and commas", "[Maker]\nName=\"A, B\" , C\n", "Maker/Name", QStringLiteral("A, B,C")},
        {"escapes", "[Update]\nPassword=a\\\"b\\tc\\x41\\101\\q\n", "Update/Password", QStringLiteral("a\"b\tcAA")},
        {"an escaped blank at the end stays", "[Update]\nPassword=ab\\t \n", "Update/Password", QStringLiteral("ab\t")},
        {"a backslash at a line end carries the line on", "[Maker]\nName=one\\\ntwo\n", "Maker/Name",
         QStringLiteral("onetwo")},
        {"a quote carries the line on", "[Maker]\nName=\"one\ntwo\"\n", "Maker/Name", QStringLiteral("one\ntwo")},
        {"an empty value is present", "[Update]\nUser=\n", "Update/User", QString()},
        {"an equals sign in a value", "[Maker]\nWeb=https://x/?a=1\n", "Maker/Web", QStringLiteral("https://x/?a=1")},
        {"names without regard to case", "[maker]\nWEB=x\n", "Maker/Web", QStringLiteral("x")},
        {"blanks around a section name", "[ Maker ]  \nWeb=x\n", "Maker/Web", QStringLiteral("x")},
        {"a later line wins", "[Maker]\nWeb=x\n[Update]\nUser=u\n[Maker]\nWeb=y\n", "Maker/Web", QStringLiteral("y")},
        {"the general section has no group", "[General]\nWeb=x\n", "Web", QStringLiteral("x")},
        {"keys before any section have no group", "Web=x\n[Maker]\n", "Web", QStringLiteral("x")},
        {"typed values read as their text", "[Maker]\nName=@@ORVO\nWeb=@String(x)\n", "Maker/Name",
         QStringLiteral("@ORVO")},
        {"a line without a pair says nothing", "[Maker]\nWeb\nEmail=y\n", "Maker/Web", std::nullopt},
        {"a remark line with '#'", "[Maker]\n#Web=x\n", "Maker/#Web", std::nullopt},
        {"a remark line with ';'", "[Maker]\n  ;Web=x\n", "Maker/;Web", std::nullopt},
    };
    // The default "-" tells an absent name apart from an empty value, which comes back as an empty
    // string.
    for (const auto& c : cases) {
        SiteConfig config;
        EXPECT_TRUE(config.loadBytes(c.ini)) << c.name;
        EXPECT_EQ(config.value(QString::fromLatin1(c.key), QStringLiteral("-")),
                  c.expected.value_or(QStringLiteral("-")))
            << c.name;
    }

    SiteConfig config;
    ASSERT_TRUE(config.loadBytes(readme));
    EXPECT_EQ(config.tablicaKluczy()[0], 0x5A);
    EXPECT_EQ(config.tablicaKluczy()[255], 0xA5);
    EXPECT_EQ(config.blokKluczy()[0], 0x0F);
    EXPECT_EQ(config.intValue(QStringLiteral("Models/Series1Index1"), 0), 101);
}

// One unclosed section head makes loadBytes fail and drop everything, including the valid key
// block above it.
TEST(SiteConfig, AFileWithAnUnclosedSectionHeadIsRefusedWhole)
{
    const SiteConfig defaults;
    SiteConfig config;
    EXPECT_FALSE(config.loadBytes("[Keys]\nBlokKluczy=000102030405060708090A0B0C0D0E0F\n[Maker\nWeb=x\n"));
    EXPECT_EQ(config.blokKluczy(), defaults.blokKluczy());
    EXPECT_EQ(config.value(QStringLiteral("Maker/Web"), QStringLiteral("-")), QStringLiteral("-"));
}

// A file of exactly NajwiekszyRozmiar bytes loads, one byte more is refused with nothing kept, and
// a folder is refused.
TEST(SiteConfig, ReadsTheFileUpToItsSizeLimit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.ini"));
    const QByteArray text = "\xEF\xBB\xBF[Models]\r\nSeries1Index4=4412\r\n";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        // Blanks up to the limit: still a site file.
        ASSERT_TRUE(f.resize(SiteConfig::NajwiekszyRozmiar));
    }
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(text.size()));
        // resize pads with zero bytes, so they are overwritten with blanks. Trailing blanks must
        // still parse as part of a valid site file.
        f.write(QByteArray(SiteConfig::NajwiekszyRozmiar - text.size(), ' '));
    }
    SiteConfig config;
    EXPECT_TRUE(config.load(path));
    EXPECT_EQ(config.intValue(QStringLiteral("Models/Series1Index4"), 0), 4412);
    // sourcePath keeps the path load was given.
    EXPECT_EQ(config.sourcePath(), path);

    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(" ");
    }
    SiteConfig tooLarge;
    EXPECT_FALSE(tooLarge.load(path));
    // The refused file's value is absent, so the default 0 comes back.
    EXPECT_EQ(tooLarge.intValue(QStringLiteral("Models/Series1Index4"), 0), 0);

    SiteConfig folder;
    EXPECT_FALSE(folder.load(dir.path())) << "a folder is no site file";
}

TEST(SiteConfig, MissingFileKeepsDefaults)
{
    SiteConfig config;
    const SiteConfig defaults;
    // A missing file makes load return false, and the table keeps its default.
    EXPECT_FALSE(config.load(QStringLiteral("/nonexistent/site.ini")));
    EXPECT_EQ(config.tablicaKluczy(), defaults.tablicaKluczy());
}
