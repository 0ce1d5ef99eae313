/*
 * Tests writing the simulator key to an ini file. Each test points the key at a file in its own
 * temporary folder. The tests check three things: asking whether the key exists creates no file,
 * writing stores both values under Paliwo and Mnoznik, and a place that cannot be written is left
 * as it was.
 */
#include "UstawieniaSymulatora.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct KluczSymulatora : ::testing::Test
{
    QTemporaryDir katalog;
    QString plik() const { return katalog.filePath(QStringLiteral("Symulator.ini")); }
    void SetUp() override { UstawieniaSymulatora::UstawPlik(plik()); }
    // An empty name is set again after each test, so no later test keeps this fixture's file,
    // whose folder goes away with the fixture.
    void TearDown() override { UstawieniaSymulatora::UstawPlik({}); }
};

}  // namespace

TEST_F(KluczSymulatora, AskingDoesNotCreateTheKeyWritingDoes)
{
    EXPECT_FALSE(UstawieniaSymulatora::Istnieje());
    EXPECT_FALSE(QFile::exists(plik()));
    UstawieniaSymulatora::Zapisz(1, 137);
    EXPECT_TRUE(UstawieniaSymulatora::Istnieje());
    QSettings s(plik(), QSettings::IniFormat);
    EXPECT_EQ(s.value(QStringLiteral("Paliwo")).toInt(), 1);
    EXPECT_EQ(s.value(QStringLiteral("Mnoznik")).toInt(), 137);
}

TEST_F(KluczSymulatora, AKeyThatCannotBeWrittenIsLeftSilently)
{
    // The key's place is a folder: nothing can be written there, and nothing is reported.
    ASSERT_TRUE(QDir().mkpath(plik()));
    UstawieniaSymulatora::Zapisz(0, 100);
    // The folder is still there, so the write neither removed nor replaced it.
    EXPECT_TRUE(QFileInfo(plik()).isDir());
}
