#include "SiteConfig.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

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
    for (int i = 0; i < 256; ++i)
        table += QByteArray::number(255 - i, 16).rightJustified(2, '0');

    struct Case {
        const char* name;
        QByteArray ini;
        bool ok;
        int tableByte0;
        int keyByte15;
    };
    const SiteConfig defaults;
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
    config.load(writeIni(dir, "[Keys]\nBlokKluczy=000102030405060708090A0B0C0D0E0F\n[Maker]\nContact=\"Street 1, Town\"\n"));
    EXPECT_TRUE(config.value(QStringLiteral("Keys/BlokKluczy")).isEmpty());
    EXPECT_EQ(config.value(QStringLiteral("maker/contact")), QStringLiteral("Street 1, Town"));
    EXPECT_EQ(config.intValue(QStringLiteral("Maker/Missing"), 7), 7);
}

TEST(SiteConfig, MissingFileKeepsDefaults)
{
    SiteConfig config;
    const SiteConfig defaults;
    EXPECT_FALSE(config.load(QStringLiteral("/nonexistent/site.ini")));
    EXPECT_EQ(config.tablicaKluczy(), defaults.tablicaKluczy());
}
