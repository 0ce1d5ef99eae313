/*
 * These tests cover ProgramSettings, which keeps typed values (integers, flags and texts) in an
 * INI file at a given path. The file's existence is the key: every write is refused until
 * createKey makes the file, and deleteKey removes it. Names with a slash go into a group, and
 * valueNames lists a group's names or the top-level names. A Batch holds writes in memory until
 * the outermost batch ends, while reads see them at once. A write equal to what the key already
 * holds leaves the file untouched. Each test gets a fresh temporary folder, so no file exists when
 * it starts.
 */
#include "ProgramSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

class ProgramSettingsTest : public ::testing::Test
{
protected:
    // QTemporaryDir deletes the folder and everything in it when the fixture is destroyed. Members
    // are initialised in declaration order, so dir must stay above path, because path calls
    // dir.filePath.
    QTemporaryDir dir;
    // The "config" subfolder does not exist in the fresh temporary folder. createKey succeeding on
    // this path shows that it makes the missing folder as well as the file.
    QString path = dir.filePath(QStringLiteral("config/Fumarex System.ini"));
};

}  // namespace

// Without createKey the key is absent: each write returns false, each read returns the caller's
// default, no group has names, and deleting the absent key reports success.
TEST_F(ProgramSettingsTest, MissingKeyReadsDefaultsAndRefusesWrites)
{
    ProgramSettings settings(path);
    EXPECT_FALSE(settings.keyExists());
    EXPECT_FALSE(settings.writeInt(QStringLiteral("3"), 5));
    EXPECT_FALSE(settings.writeText(QStringLiteral("2"), QStringLiteral("Com5")));
    EXPECT_FALSE(settings.writeBool(QStringLiteral("4"), true));
    // This is checked after all three refused writes, so none of writeInt, writeText or writeBool
    // may create the file or its folder.
    EXPECT_FALSE(QFileInfo::exists(path)) << "a refused write must not create the key";
    EXPECT_FALSE(settings.contains(QStringLiteral("3")));
    EXPECT_EQ(settings.readInt(QStringLiteral("3"), -1), -1);
    EXPECT_TRUE(settings.readBool(QStringLiteral("11"), true));
    EXPECT_EQ(settings.readText(QStringLiteral("2"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_TRUE(settings.valueNames(QStringLiteral("Ports")).isEmpty());
    EXPECT_TRUE(settings.deleteKey()) << "deleting a missing key is not a failure";
}

// The inner block destroys the writing instance before a second one opens the same path, so every
// value must be on disk to be read back.
TEST_F(ProgramSettingsTest, ValuesWrittenIntoTheKeyReadBackInAnotherInstance)
{
    {
        ProgramSettings settings(path);
        ASSERT_TRUE(settings.createKey());
        EXPECT_TRUE(settings.keyExists());
        // 0xFF0000 needs more than 16 bits and -32 is negative, so both width and sign must
        // survive the round trip.
        EXPECT_TRUE(settings.writeInt(QStringLiteral("15"), 0xFF0000));
        EXPECT_TRUE(settings.writeInt(QStringLiteral("7"), -32));
        EXPECT_TRUE(settings.writeBool(QStringLiteral("4"), true));
        EXPECT_TRUE(settings.writeBool(QStringLiteral("11"), false));
        EXPECT_TRUE(settings.writeText(QStringLiteral("19"), QStringLiteral("/home/u/fumarex, old")));
        EXPECT_TRUE(settings.writeText(QStringLiteral("13"), QString()));
        EXPECT_TRUE(settings.writeText(QStringLiteral("Ports/COM900"), QStringLiteral("/tmp/emulator-tty")));
        EXPECT_TRUE(settings.createKey()) << "creating an existing key keeps it";
    }
    ProgramSettings settings(path);
    EXPECT_EQ(settings.readInt(QStringLiteral("15"), 0), 0xFF0000);
    EXPECT_EQ(settings.readInt(QStringLiteral("7"), 0), -32);
    EXPECT_TRUE(settings.readBool(QStringLiteral("4"), false));
    EXPECT_FALSE(settings.readBool(QStringLiteral("11"), true));
    EXPECT_EQ(settings.readText(QStringLiteral("19")), QStringLiteral("/home/u/fumarex, old"));
    EXPECT_TRUE(settings.contains(QStringLiteral("13"))) << "an empty text is still a value";
    EXPECT_EQ(settings.readText(QStringLiteral("13"), QStringLiteral("x")), QString());
    EXPECT_EQ(settings.readText(QStringLiteral("Ports/COM900")), QStringLiteral("/tmp/emulator-tty"));
    EXPECT_EQ(settings.valueNames(QStringLiteral("Ports")), QStringList{QStringLiteral("COM900")});
    EXPECT_FALSE(settings.valueNames().contains(QStringLiteral("Ports/COM900")));
}

// The file is overwritten by hand after createKey. intValue accepts " 12 " with its blanks and
// "7", and gives nullopt for "COM5", "1,2", an empty value and the absent "99". readInt falls back
// to its default wherever intValue gives nothing, and readText returns the raw "1,2".
TEST_F(ProgramSettingsTest, HandEditedValuesOfTheWrongKindFallBackToTheDefault)
{
    ASSERT_TRUE(ProgramSettings(path).createKey());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[General]\n3=COM5\n5=1,2\n6= 12 \n11=7\n14=\n");
    }
    ProgramSettings settings(path);
    struct Case
    {
        const char* name;
        std::optional<int> expected;
    };
    const Case cases[] = {{"3", std::nullopt}, {"5", std::nullopt},  {"6", 12},
                          {"11", 7},           {"14", std::nullopt}, {"99", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(settings.intValue(QString::fromLatin1(c.name)), c.expected) << c.name;
    EXPECT_EQ(settings.readInt(QStringLiteral("3"), 255), 255);
    // The stored text "7" reads as true, so readBool takes any nonzero integer as set rather than
    // only 1.
    EXPECT_TRUE(settings.readBool(QStringLiteral("11"), false));
    EXPECT_EQ(settings.readText(QStringLiteral("5")), QStringLiteral("1,2"));
}

// deleteKey removes the file, writes are then refused as on a missing key, and a later createKey
// starts empty.
TEST_F(ProgramSettingsTest, DeleteAllRemovesEveryValueAndLaterWritesStayOut)
{
    ProgramSettings settings(path);
    ASSERT_TRUE(settings.createKey());
    ASSERT_TRUE(settings.writeInt(QStringLiteral("3"), 900));
    ASSERT_TRUE(settings.writeText(QStringLiteral("Ports/COM900"), QStringLiteral("/dev/pts/4")));

    EXPECT_TRUE(settings.deleteKey());
    EXPECT_FALSE(settings.keyExists());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(settings.writeInt(QStringLiteral("3"), 7)) << "a port chosen after delete-all is not stored";
    EXPECT_FALSE(QFileInfo::exists(path));

    // The next start creates the key again: nothing of the old values may come back from a cache.
    ASSERT_TRUE(settings.createKey());
    EXPECT_FALSE(settings.contains(QStringLiteral("3")));
    EXPECT_TRUE(settings.valueNames(QStringLiteral("Ports")).isEmpty());
    ASSERT_TRUE(settings.writeInt(QStringLiteral("23"), 1));
    // A separate instance reads only "23" from disk, so createKey wrote no old value back into the
    // new file.
    EXPECT_EQ(ProgramSettings(path).valueNames(), QStringList{QStringLiteral("23")});
}

// instance() gives a shared default whose file sits in a folder named after the program.
// setInstance swaps in another object, and setInstance(nullptr) brings back a default at the same
// location.
TEST(ProgramSettingsUserKey, LivesUnderTheProgramsNameAndInstanceCanBeReplaced)
{
    const auto user = ProgramSettings::instance();
    // Only the tail of the location is checked, because the folder above it is the platform's
    // per-user configuration place.
    EXPECT_TRUE(user->location().endsWith(QStringLiteral("Fumarex/Fumarex System.ini")))
        << qPrintable(user->location());

    QTemporaryDir dir;
    auto replaced = std::make_shared<ProgramSettings>(dir.filePath(QStringLiteral("s.ini")));
    ProgramSettings::setInstance(replaced);
    EXPECT_EQ(ProgramSettings::instance(), replaced);
    ProgramSettings::setInstance(nullptr);
    // Locations are compared, not pointers, so the restored default need not be the same object as
    // user.
    EXPECT_EQ(ProgramSettings::instance()->location(), user->location());
}

TEST_F(ProgramSettingsTest, AValueTheKeyAlreadyHoldsIsNotStoredAgain)
{
    // The file is rewritten from what the key holds, so a line only the file has goes with any write.
    const QString dopisek = QStringLiteral("; dopisane poza programem");
    struct Przypadek
    {
        const char* opis;
        std::function<bool(ProgramSettings&)> zapis;
        bool przepisany;
    };
    // Writes are compared by stored form. The text "1" matches the stored integer 1, but "COM5"
    // differs from "Com5" in case. Giving the absent name "5" an empty text adds a value, so it
    // counts as a change.
    const Przypadek przypadki[] = {
        {"the same number", [](ProgramSettings& s) { return s.writeInt(QStringLiteral("3"), 1); }, false},
        {"the number's text", [](ProgramSettings& s) { return s.writeText(QStringLiteral("3"), QStringLiteral("1")); },
         false},
        {"the same flag", [](ProgramSettings& s) { return s.writeBool(QStringLiteral("4"), true); }, false},
        {"the same text", [](ProgramSettings& s) { return s.writeText(QStringLiteral("2"), QStringLiteral("Com5")); },
         false},
        {"the same, in a batch",
         [](ProgramSettings& s) {
             // A write and a read inside a batch that leave the value unchanged must still cause
             // no rewrite when the batch ends.
             ProgramSettings::Batch partia(s);
             return s.writeInt(QStringLiteral("3"), 1) && s.readInt(QStringLiteral("3"), 0) == 1;
         },
         false},
        {"another number", [](ProgramSettings& s) { return s.writeInt(QStringLiteral("3"), 2); }, true},
        {"a text differing in case",
         [](ProgramSettings& s) { return s.writeText(QStringLiteral("2"), QStringLiteral("COM5")); }, true},
        {"a missing value", [](ProgramSettings& s) { return s.writeText(QStringLiteral("5"), QString()); }, true},
        {"another flag, in a batch",
         [](ProgramSettings& s) {
             ProgramSettings::Batch partia(s);
             return s.writeBool(QStringLiteral("4"), false);
         },
         true},
    };
    // Each case rebuilds the same three values, then appends dopisek outside the program. Any
    // rewrite produces the file from the key's values alone, so dopisek vanishing shows the write
    // reached disk.
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Removing the file gives each case a fresh key, so no earlier case's write or remark
        // remains.
        QFile::remove(path);
        {
            ProgramSettings settings(path);
            ASSERT_TRUE(settings.createKey());
            ASSERT_TRUE(settings.writeInt(QStringLiteral("3"), 1));
            ASSERT_TRUE(settings.writeText(QStringLiteral("2"), QStringLiteral("Com5")));
            ASSERT_TRUE(settings.writeBool(QStringLiteral("4"), true));
        }
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::Append));
            f.write(dopisek.toUtf8() + "\n");
        }
        ProgramSettings settings(path);
        EXPECT_TRUE(p.zapis(settings));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString naDysku = QString::fromUtf8(f.readAll());
        // przepisany is true exactly when dopisek is gone from the file after zapis.
        EXPECT_EQ(!naDysku.contains(dopisek), p.przepisany) << naDysku.toStdString();
    }
}

// Batches nest, and only the outermost one stores: 71 writes stay off disk until zewnetrzna ends.
// A deleteKey inside a batch still holds after it, and what a batch learns about the key's
// existence lasts only as long as that batch.
TEST_F(ProgramSettingsTest, ABatchStoresItsWritesOnceAtItsEndAndReadsSeeThemBefore)
{
    ProgramSettings settings(path);
    ASSERT_TRUE(settings.createKey());
    ASSERT_TRUE(settings.writeInt(QStringLiteral("3"), 1));
    // This gives an empty array when the file cannot be opened, so comparisons after a delete
    // still work.
    const auto naDysku = [this] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray przed = naDysku();
    {
        ProgramSettings::Batch zewnetrzna(settings);
        for (int i = 0; i < 70; ++i)
            ASSERT_TRUE(settings.writeChannelValue(i, 1, 1000 + i));
        {
            ProgramSettings::Batch wewnetrzna(settings);
            ASSERT_TRUE(settings.writeInt(QStringLiteral("3"), 2));
        }
        // Readable at once, though nothing reached the disk yet, not even at the inner end.
        EXPECT_EQ(settings.readInt(QStringLiteral("3"), 0), 2);
        // The 70 channel values plus "3" make 71 top-level names, so each writeChannelValue call
        // adds its own distinct name outside any group.
        EXPECT_EQ(settings.valueNames().size(), 71);
        EXPECT_EQ(naDysku(), przed);
    }
    const QByteArray po = naDysku();
    EXPECT_NE(po, przed);
    EXPECT_TRUE(po.contains("3=2"));
    // A plain QSettings reads the file written at the batch end, so the stored form is ordinary
    // INI. "W06901" is the name under which writeChannelValue stored channel 69.
    QSettings zDysku(path, QSettings::IniFormat);
    EXPECT_EQ(zDysku.value(QStringLiteral("W06901")).toInt(), 1069);

    // Deleting every setting inside a batch keeps them deleted after it.
    {
        ProgramSettings::Batch partia(settings);
        ASSERT_TRUE(settings.writeInt(QStringLiteral("4"), 1));
        EXPECT_TRUE(settings.deleteKey());
        EXPECT_FALSE(settings.writeInt(QStringLiteral("5"), 1));
    }
    EXPECT_FALSE(QFileInfo::exists(path));

    // What a batch learnt of the key ends with it: a key removed since is missing to the next one.
    ASSERT_TRUE(settings.createKey());
    {
        ProgramSettings::Batch partia(settings);
        EXPECT_TRUE(settings.keyExists());
    }
    QFile::remove(path);
    {
        ProgramSettings::Batch partia(settings);
        // A fresh batch checks again, finds the key gone and refuses the write, so no file is
        // created.
        EXPECT_FALSE(settings.writeInt(QStringLiteral("3"), 1));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}
