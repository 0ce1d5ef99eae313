/*
 * Exercises the language module against language files written into temporary folders.
 * writeLanguage stores INI-like text as UTF-16LE under each folder's Lang subfolder. FakeSettings
 * stands in for the program settings through the read and write callbacks that the module's
 * constructor takes. Each test builds a module over one or more folders, then checks the Jezyki
 * table, the current Id kept under setting "0", the built-in English file written by a first
 * start, the language menu and the text getters. The last tests fill combo boxes through
 * WypelnijListe after setUpAsTheMainWindow has set the option marks, and follow the longest option
 * text across calls.
 */
#include "TModulJezyka.h"
#include "QStringPrinter.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using testsupport::utf16le;

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Creates every missing parent folder first. The tests at the first-start cases call this with
    // a path ending in Lang, so a plain file takes the place where the module would create its
    // folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // Truncate matters when a file is rewritten, as in the on-disk change test. ASSERT_TRUE in a
    // void helper records a fatal failure but returns only from this helper, so the calling test
    // keeps running.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

void writeLanguage(const QString& folder, const QString& fileName, const QString& text)
{
    // Places the file in the Lang subfolder: writeLanguage(dir, "a.lng", text) creates
    // dir/Lang/a.lng holding text as UTF-16LE.
    writeFile(QDir(folder).filePath("Lang/" + fileName), utf16le(text));
}

/// The program settings as the module sees them: values by name, a key that may be missing.
struct FakeSettings
{
    // Stored values by setting name. The module keeps the current language Id under the name "0".
    std::map<QString, int> values;
    // When false, every write is dropped while reads still see the map, as if the settings key did
    // not exist.
    bool keyExists = true;
    // Counts only the writes that landed, so a test can tell whether a choice was written again.
    int writes = 0;

    // Both callbacks capture this, so the FakeSettings must outlive every module built from them.
    LanguageSettings access()
    {
        return {[this](const QString& name, int def) {
                    const auto v = values.find(name);
                    // A name that was never stored yields the caller's default. For example,
                    // reading "0" from an empty map returns def.
                    return v == values.end() ? def : v->second;
                },
                [this](const QString& name, int value) {
                    if (!keyExists)
                        return;
                    values[name] = value;
                    ++writes;
                }};
    }
};

QByteArray resourceBytes()
{
    // Reads the built-in English file from the resource path that the module exposes. These are
    // the bytes a first start is expected to write. An empty array means the resource could not be
    // opened.
    QFile f(TModulJezyka::ZasobAngielski);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Collects the captions of the checked actions in menu order. A one-element result proves that
// exactly one language is checked.
QStringList checkedCaptions(const QMenu& menu)
{
    QStringList captions;
    for (QAction* a : menu.actions())
        if (a->isChecked())
            captions << a->text();
    return captions;
}

}  // namespace

TEST(TModulJezyka, FindsLanguagesAcrossFoldersLaterFilesReplacingEarlierOnes)
{
    // beside plays the program's own folder and userData the user's folder. They are searched in
    // the order passed to the constructor.
    QTemporaryDir beside, userData;
    // Of the eight files beside the program, only a, b, d and e yield languages. c has no Id, f is
    // not a .lng file, g has Id -1, and h has its Id outside [Main]. Together with x.lng this
    // leaves Ids 3, 4 and 7.
    writeLanguage(beside.path(), "a.lng", "[Main]\r\nId=3\r\nNazwa=Polski A");
    writeLanguage(beside.path(), "b.lng", "[Main]\r\nId=3\r\nNazwa=Polski B");
    writeLanguage(beside.path(), "c.lng", "[Main]\r\nNazwa=Without Id\r\n[6]\r\nK000=x");
    writeLanguage(beside.path(), "d.lng", "[Main]\r\nId=4\r\nNazwa=Deutsch");
    writeLanguage(beside.path(), "e.lng", "[Main]\r\nId=7");
    writeLanguage(beside.path(), "f.txt", "[Main]\r\nId=8\r\nNazwa=Not a language file");
    writeLanguage(beside.path(), "g.lng", "[Main]\r\nId=-1\r\nNazwa=Switched off");
    writeLanguage(beside.path(), "h.lng", "[Other]\r\nId=9\r\nNazwa=Id in the wrong section");
    writeLanguage(userData.path(), "x.lng", "[Main]\r\nId=4\r\nNazwa=Deutsch (user)");

    FakeSettings settings;
    // The user-data folder comes second, so its x.lng replaces Deutsch beside the program under
    // the same Id 4.
    TModulJezyka modul(settings.access(), {beside.path(), userData.path()});

    ASSERT_EQ(modul.Jezyki.size(), 3u);
    EXPECT_TRUE(modul.SaJezyki());
    EXPECT_EQ(modul.Jezyki.at(3).Name, QStringLiteral("Polski B")) << "two files with one Id: the later one";
    EXPECT_EQ(modul.Jezyki.at(3).Path, QDir(beside.path()).filePath("Lang/b.lng"));
    EXPECT_EQ(modul.Jezyki.at(4).Name, QStringLiteral("Deutsch (user)")) << "the user's folder is searched after";
    EXPECT_EQ(modul.Jezyki.at(7).Name, QStringLiteral("Nazwa")) << "a file without a name shows Nazwa";
    EXPECT_EQ(modul.Jezyki.at(7).Id, 7);

    // A second reading only overwrites by Id; a file that has gone stays listed.
    QFile::remove(QDir(beside.path()).filePath("Lang/e.lng"));
    writeLanguage(beside.path(), "i.lng", "[Main]\r\nId=10\r\nNazwa=New");
    // e.lng is gone and i.lng adds Id 10. The table grows from 3 to 4 entries and Id 7 keeps its
    // old entry, so rereading adds and overwrites without clearing first.
    modul.WczytajJezyki();
    EXPECT_EQ(modul.Jezyki.size(), 4u);
    EXPECT_TRUE(modul.Jezyki.count(7));
}

TEST(TModulJezyka, CurrentLanguageComesFromSettingZero)
{
    QTemporaryDir folder;
    // One row per way that setting "0" can be found. Each row gives the stored value, whether
    // writes take, and whether any callbacks are passed at all.
    struct Case
    {
        const char* name;
        std::optional<int> stored;
        bool keyExists;
        bool wired;
        int expectedCurrent;
        std::optional<int> expectedStored;
    };
    // Traced: with no stored value, the default 1 is read and written back, so "0" holds 1
    // afterwards. With keyExists false the same 1 is used but the write is dropped. Id 42 is kept
    // although the folder holds no file at all.
    const Case cases[] = {
        {"stored value used", 3, true, true, 3, 3},
        {"missing value written as 1", std::nullopt, true, true, 1, 1},
        {"missing key: 1, nothing written", std::nullopt, false, true, 1, std::nullopt},
        {"settings not wired: 1", std::nullopt, true, false, 1, std::nullopt},
        {"stored Id without a file is kept", 42, true, true, 42, 42},
    };
    for (const auto& c : cases) {
        FakeSettings settings;
        settings.keyExists = c.keyExists;
        if (c.stored)
            settings.values["0"] = *c.stored;
        // A default LanguageSettings has no callbacks. The module must still start, and it falls
        // back to Id 1 without touching the map.
        TModulJezyka modul(c.wired ? settings.access() : LanguageSettings{}, {folder.path()});
        EXPECT_EQ(modul.AktualnyJezyk, c.expectedCurrent) << c.name;
        const auto v = settings.values.find("0");
        EXPECT_EQ(v != settings.values.end(), c.expectedStored.has_value()) << c.name;
        if (v != settings.values.end() && c.expectedStored) {
            EXPECT_EQ(v->second, *c.expectedStored) << c.name;
        }
    }
}

TEST(TModulJezyka, FirstStartWritesTheBuiltInFileIntoTheFirstWritableFolder)
{
    // These are the expected bytes for the byte-for-byte comparison. An empty resource would let
    // that comparison pass on nothing, hence the guard below.
    const QByteArray resource = resourceBytes();
    ASSERT_FALSE(resource.isEmpty());

    // The program folder comes first but cannot take the file, so the built-in file has to land in
    // userData, the second folder in the list.
    QTemporaryDir readOnlyProgramFolder, userData;
    // A plain file named "Lang" keeps the folder from being created, even for a superuser.
    writeFile(QDir(readOnlyProgramFolder.path()).filePath("Lang"), "not a folder");
    FakeSettings settings;
    TModulJezyka modul(settings.access(), {readOnlyProgramFolder.path(), userData.path()});
    // No .lng exists anywhere, so the module has no languages, and the default Id 1 has already
    // been stored under "0".
    ASSERT_FALSE(modul.SaJezyki());
    EXPECT_EQ(settings.values.at("0"), 1);
    // Dialog keys are "D" followed by the number in three digits, so 38 gives D038.
    EXPECT_EQ(modul.TekstDialogu(38), QStringLiteral("D038")) << "before the first start texts show their keys";

    QMenu menu;
    // A stale item shows that the menu passed in is refilled rather than appended to: afterwards
    // it holds English alone.
    menu.addAction("stale item");
    EXPECT_EQ(modul.ZapiszWbudowanyJezyk(&menu), TModulJezyka::WynikPierwszegoStartu::Zapisany);

    QFile written(QDir(userData.path()).filePath("Lang/English.lng"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), resource) << "written byte for byte";
    // The written file brings Id 2, which becomes current and replaces the 1 stored at
    // construction.
    EXPECT_EQ(settings.values.at("0"), 2);
    EXPECT_EQ(modul.AktualnyJezyk, 2);
    ASSERT_EQ(modul.Jezyki.size(), 1u);
    EXPECT_EQ(modul.Jezyki.at(2).Name, QStringLiteral("English"));
    ASSERT_EQ(menu.actions().size(), 1);
    EXPECT_EQ(checkedCaptions(menu), QStringList{"English"});
}

TEST(TModulJezyka, FirstStartReplacesAnOldFileAndReportsWhenNoFolderTakesIt)
{
    QTemporaryDir folder;
    // An existing English.lng without an Id yields no language, so the first start still runs. It
    // overwrites that file in place.
    writeFile(QDir(folder.path()).filePath("Lang/English.lng"), "old content without an Id");
    FakeSettings settings;
    TModulJezyka modul(settings.access(), {folder.path()});
    ASSERT_FALSE(modul.SaJezyki());
    // A null menu is accepted: there is simply no menu to refill.
    EXPECT_EQ(modul.ZapiszWbudowanyJezyk(nullptr), TModulJezyka::WynikPierwszegoStartu::Zapisany);
    QFile written(QDir(folder.path()).filePath("Lang/English.lng"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), resourceBytes());

    QTemporaryDir blocked;
    writeFile(QDir(blocked.path()).filePath("Lang"), "not a folder");
    FakeSettings other;
    // Its only folder is blocked by a plain file named Lang, so there is nowhere to write the
    // built-in file.
    TModulJezyka nowhere(other.access(), {blocked.path()});
    EXPECT_EQ(nowhere.ZapiszWbudowanyJezyk(nullptr), TModulJezyka::WynikPierwszegoStartu::BladZapisu);
    // After BladZapisu the current Id stays at the 1 chosen at construction.
    EXPECT_EQ(nowhere.AktualnyJezyk, 1);
    EXPECT_EQ(other.values.at("0"), 1) << "a failed first start changes no setting";
}

TEST(TModulJezyka, LanguageMenuChoosesAndStoresTheClickedLanguage)
{
    QTemporaryDir folder;
    // Ids 1, 2 and 4 each give K000 a different text. This shows which file Komunikat reads after
    // each click.
    writeLanguage(folder.path(), "pl.lng", "[Main]\r\nId=1\r\nNazwa=Polski\r\n[6]\r\nK000=Komunikat");
    writeLanguage(folder.path(), "en.lng", "[Main]\r\nId=2\r\nNazwa=English\r\n[6]\r\nK000=Message");
    writeLanguage(folder.path(), "de.lng", "[Main]\r\nId=4\r\nNazwa=Deutsch\r\n[6]\r\nK000=Meldung");
    FakeSettings settings;
    // A stored 2 makes English current before the menu is filled.
    settings.values["0"] = 2;
    TModulJezyka modul(settings.access(), {folder.path()});

    QMenu menu;
    // Items come in ascending Id order, and each carries its Id as action data: items[2] is
    // Deutsch with data 4.
    modul.WypelnijMenuJezykow(&menu);
    const auto items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Polski")) << "ascending Id order";
    EXPECT_EQ(items[2]->data().toInt(), 4);
    EXPECT_EQ(checkedCaptions(menu), QStringList{"English"});
    EXPECT_EQ(modul.Komunikat(0), QStringLiteral("Message"));

    // Triggering an item stores its Id under "0", moves the check mark and switches the file that
    // later lookups read.
    items[0]->trigger();  // an item before the checked one
    EXPECT_EQ(modul.AktualnyJezyk, 1);
    EXPECT_EQ(settings.values.at("0"), 1);
    EXPECT_EQ(checkedCaptions(menu), QStringList{"Polski"});
    EXPECT_EQ(modul.Komunikat(0), QStringLiteral("Komunikat")) << "a lookup after a change reads the new file";

    items[2]->trigger();
    EXPECT_EQ(checkedCaptions(menu), QStringList{"Deutsch"});
    EXPECT_EQ(modul.Komunikat(0), QStringLiteral("Meldung"));

    // The count is taken just before the click, so the check below measures that one click alone.
    const int writes = settings.writes;
    items[2]->trigger();  // the checked one again
    EXPECT_EQ(checkedCaptions(menu), QStringList{"Deutsch"});
    EXPECT_EQ(settings.writes, writes + 1) << "its Id is written again";

    QObject notAnItem;
    // An object that is no menu action is ignored, and so is a null sender. The current Id stays
    // 4.
    modul.MenuJezykClick(&notAnItem);
    modul.MenuJezykClick(nullptr);
    EXPECT_EQ(modul.AktualnyJezyk, 4);

    // A stored Id that no file has gives way to English, which is stored and checked.
    settings.values["0"] = 9;
    // Id 9 has no file. Rereading and refilling fall back to English, Id 2, and write it back to
    // "0". The menu still has three items, so the refill replaced the old ones.
    modul.WczytajJezyki();
    modul.WypelnijMenuJezykow(&menu);
    EXPECT_EQ(menu.actions().size(), 3);
    EXPECT_EQ(checkedCaptions(menu), QStringList{"English"});
    EXPECT_EQ(settings.values.at("0"), 2);
}

TEST(TModulJezyka, AStoredLanguageThatNoFileOffersGivesWayToOneThatIsThere)
{
    // Each case gives a stored Id (or none) and the Ids of the files present.
    struct Case
    {
        const char* name;
        std::optional<int> stored;
        std::vector<int> files;
        int expected;
    };
    // Fallback when the stored Id has no file: English, Id 2, if present. Otherwise the lowest Id,
    // so files written as 4 then 3 give 3. With no file at all, the stored Id stays for the
    // built-in English.
    const Case cases[] = {
        {"first start beside a shipped English file", 1, {2}, 2},
        {"no value yet (all settings deleted)", std::nullopt, {2}, 2},
        {"English among others", 9, {1, 2, 4}, 2},
        {"no English: the first listed", 9, {4, 3}, 3},
        {"a listed choice stays", 4, {1, 2, 4}, 4},
        {"no file at all: kept for the built-in English", 42, {}, 42},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        // Each file holds only [Main] with its own Id and is named after it, for example 4.lng
        // with Id=4.
        for (int id : c.files)
            writeLanguage(folder.path(), QStringLiteral("%1.lng").arg(id), QStringLiteral("[Main]\r\nId=%1").arg(id));
        FakeSettings settings;
        if (c.stored)
            settings.values["0"] = *c.stored;
        TModulJezyka modul(settings.access(), {folder.path()});
        EXPECT_EQ(modul.AktualnyJezyk, c.expected) << c.name;
        // values.at throws if nothing was written, so every case, the kept 42 included, must have
        // stored its Id.
        EXPECT_EQ(settings.values.at("0"), c.expected) << c.name << ": the choice is stored";
    }
}

TEST(TModulJezyka, MenuItemsOutlivingTheModuleDoNothing)
{
    QTemporaryDir folder;
    writeLanguage(folder.path(), "en.lng", "[Main]\r\nId=2\r\nNazwa=English");
    QMenu menu;
    {
        // No settings are needed: an empty LanguageSettings still lets the menu be filled.
        TModulJezyka modul({}, {folder.path()});
        modul.WypelnijMenuJezykow(&menu);
    }
    ASSERT_EQ(menu.actions().size(), 1);
    // The module ended with the inner scope while the menu lives on. The test passes if triggering
    // does nothing and does not crash.
    menu.actions()[0]->trigger();  // must not reach the deleted module
}

TEST(TModulJezyka, GettersBuildTheirKeysAndShowMissingKeys)
{
    QTemporaryDir folder;
    // Section [1] shows the parameter keys: PB, the number in two digits, then 00 for the name or
    // 01 for the short name. So 20 reads PB2000 and 1 reads PB0101. KZ036 appears twice to show
    // which duplicate wins.
    writeLanguage(folder.path(), "en.lng",
                  "[Main]\r\nId=2\r\nNazwa=English\r\n"
                  "[0]\r\nSTS000=No connection\r\nSTS009=\r\nSTS016=Readout from file\r\n"
                  "[1]\r\nPB0100=RPM\r\nPB0101=rpm short\r\nPB2000=P1\r\n"
                  "[2]\r\nPID0104=Calculated engine load\r\nPID0110=MAF\r\nPID01AB=hex upper\r\n"
                  "[3]\r\nN00100=Number of cylinders\r\nN00102=Setting number of cylinders\r\n"
                  "[4]\r\n000100=Language\r\n007200=Tag 72\r\n050001=Errors hint\r\n005002=Extra 50\r\n"
                  "[6]\r\nK000=Message\r\nK013=%s%n%x\r\n"
                  "[7]\r\nD040=Working mode\r\n"
                  "[8]\r\nKZ036=Calibration - manifold pressure too low\r\nKZ036=second\r\n"
                  "[9]\r\nR0001=Reset one\r\nBB0002=Error two\r\n"
                  "[10]\r\nHZ000=History zero\r\n"
                  "[13]\r\n1=Fault one\r\n"
                  "[14]\r\n20=Connection error of gas injector number %s\r\n"
                  "[15]\r\n0=rpm\r\n5=never read\r\n6=");
    FakeSettings settings;
    // Presetting "0" to 2 makes this file current from construction.
    settings.values["0"] = 2;
    TModulJezyka modul(settings.access(), {folder.path()});

    struct Case
    {
        const char* name;
        std::function<QString()> get;
        QString expected;
    };
    // Key forms traced from the cases. Components take four digits plus 00 (72 gives 007200), and
    // hints take four digits plus 01 (500 gives 050001). TekstDodatkowy adds 02 for sections 3 and
    // 4 only. PIDs take PID01 plus two upper-case hex digits (16 gives PID0110). Units are wrapped
    // in brackets, except unit 5, which gives empty text.
    const Case cases[] = {
        {"status", [&] { return modul.TekstStatusu(16); }, "Readout from file"},
        {"status empty stays empty", [&] { return modul.TekstStatusu(9); }, ""},
        {"status missing", [&] { return modul.TekstStatusu(17); }, "STS017"},
        {"parameter", [&] { return modul.NazwaParametru(20); }, "P1"},
        {"parameter short", [&] { return modul.NazwaParametruKrotka(1); }, "rpm short"},
        {"parameter short missing", [&] { return modul.NazwaParametruKrotka(20); }, "PB2001"},
        {"PID 16 is 10 in hex", [&] { return modul.NazwaPidu(16); }, "MAF"},
        {"PID 4", [&] { return modul.NazwaPidu(4); }, "Calculated engine load"},
        {"PID upper-case hex", [&] { return modul.NazwaPidu(0xAB); }, "hex upper"},
        {"PID missing", [&] { return modul.NazwaPidu(0x0C); }, "PID010C"},
        {"message", [&] { return modul.Komunikat(0); }, "Message"},
        {"message missing", [&] { return modul.Komunikat(12); }, "K012"},
        {"format marks are plain text", [&] { return modul.Komunikat(13); }, "%s%n%x"},
        {"dialog", [&] { return modul.TekstDialogu(40); }, "Working mode"},
        {"component text", [&] { return modul.TekstKomponentu(1); }, "Language"},
        {"component four digits", [&] { return modul.TekstKomponentu(72); }, "Tag 72"},
        {"component Tag 0", [&] { return modul.TekstKomponentu(0); }, "000000"},
        {"hint", [&] { return modul.Podpowiedz(500); }, "Errors hint"},
        {"hint missing", [&] { return modul.Podpowiedz(1); }, "000101"},
        {"extra text of a setting", [&] { return modul.TekstDodatkowy(3, 1); }, "Setting number of cylinders"},
        {"extra text of a component", [&] { return modul.TekstDodatkowy(4, 50); }, "Extra 50"},
        {"extra text missing", [&] { return modul.TekstDodatkowy(3, 2); }, "N00202"},
        {"extra text other section", [&] { return modul.TekstDodatkowy(5, 1); }, ""},
        {"event, first duplicate", [&] { return modul.TekstKZ(36); }, "Calibration - manifold pressure too low"},
        {"event missing", [&] { return modul.TekstKZ(1); }, "KZ001"},
        {"reset cause", [&] { return modul.TekstR(1); }, "Reset one"},
        {"error", [&] { return modul.TekstBB(2); }, "Error two"},
        {"error missing", [&] { return modul.TekstBB(28); }, "BB0028"},
        {"history", [&] { return modul.TekstHZ(0); }, "History zero"},
        {"fault", [&] { return modul.Tekst13(1); }, "Fault one"},
        {"fault missing shows the number", [&] { return modul.Tekst13(15); }, "15"},
        {"switch-over message keeps %s", [&] { return modul.Tekst14(20); },
         "Connection error of gas injector number %s"},
        {"unit", [&] { return modul.NazwaJednostki(0); }, "[rpm]"},
        {"unit 5 has no text", [&] { return modul.NazwaJednostki(5); }, ""},
        {"unit empty text", [&] { return modul.NazwaJednostki(6); }, "[]"},
        {"unit missing", [&] { return modul.NazwaJednostki(13); }, "[13]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.get(), c.expected) << c.name;

    // With a current Id that no file has, every getter gives its default.
    modul.AktualnyJezyk = 3;
    // AktualnyJezyk is a public field. With Id 3, which no file has, each getter shows its key
    // form. TekstStatusu(9) gives STS009 although the file holds an empty STS009, and Tekst14(20)
    // gives just 20.
    EXPECT_EQ(modul.Komunikat(0), QStringLiteral("K000"));
    EXPECT_EQ(modul.NazwaPidu(16), QStringLiteral("PID0110"));
    EXPECT_EQ(modul.TekstDodatkowy(4, 50), QStringLiteral("005002"));
    EXPECT_EQ(modul.TekstStatusu(9), QStringLiteral("STS009"));
    EXPECT_EQ(modul.NazwaJednostki(0), QStringLiteral("[0]"));
    EXPECT_EQ(modul.Tekst14(20), QStringLiteral("20"));
}

TEST(TModulJezyka, ReadsTheFileAgainWhenItChangesOnDisk)
{
    QTemporaryDir folder;
    // Only K001 is defined, so the old and new texts are easy to tell apart.
    writeLanguage(folder.path(), "en.lng", "[Main]\r\nId=2\r\n[6]\r\nK001=old");
    FakeSettings settings;
    settings.values["0"] = 2;
    TModulJezyka modul(settings.access(), {folder.path()});
    EXPECT_EQ(modul.Komunikat(1), QStringLiteral("old"));

    // The file system tells the module of the change through the event loop, as it runs in the
    // program; until then the texts already read stay.
    writeLanguage(folder.path(), "en.lng", "[Main]\r\nId=2\r\n[6]\r\nK001=new text");
    // qWaitFor keeps the event loop turning for up to twenty seconds, so the file-change notice
    // can reach the module.
    EXPECT_TRUE(QTest::qWaitFor([&] { return modul.Komunikat(1) == QStringLiteral("new text"); }, 20000))
        << modul.Komunikat(1).toStdString();

    // Deleting the current file must make lookups fall back to the key form, here K001.
    QFile::remove(QDir(folder.path()).filePath("Lang/en.lng"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return modul.Komunikat(1) == QStringLiteral("K001"); }, 20000))
        << "a file that has gone behaves as missing";
}

TEST(TModulJezyka, LongestTextGetters)
{
    QTemporaryDir folder;
    // Only the two public fields are read, so no language file or settings are needed.
    TModulJezyka modul({}, {folder.path()});
    modul.NajdluzszaNazwaNastawy = QStringLiteral("Number of cylinders");
    modul.NajdluzszaOpcjaListy = QStringLiteral("Hana 2000 1.2,1.9 \u03A9");
    // NajdluzszaNazwa returns the stored setting name unchanged, while NajdluzszaOpcja appends
    // [xxx] to the stored option text.
    EXPECT_EQ(modul.NajdluzszaNazwa(), QStringLiteral("Number of cylinders"));
    EXPECT_EQ(modul.NajdluzszaOpcja(), QStringLiteral("Hana 2000 1.2,1.9 \u03A9[xxx]"));
}

namespace {

// One combo entry as the module leaves it: the visible text plus the index stored under RolaOpcji.
// The defaulted == lets gtest compare whole vectors.
struct Opcja
{
    QString text;
    int index;
    bool operator==(const Opcja&) const = default;
};

// gtest finds this by argument-dependent lookup and uses it in failure messages, for example
// "FullGroup"/2.
void PrintTo(const Opcja& o, std::ostream* out)
{
    *out << '"' << o.text.toStdString() << "\"/" << o.index;
}

std::vector<Opcja> entries(const QComboBox& list)
{
    std::vector<Opcja> result;
    for (int i = 0; i < list.count(); ++i)
        result.push_back({list.itemText(i), list.itemData(i, TModulJezyka::RolaOpcji).toInt()});
    return result;
}

/// The module as the main window sets it up: the built-in English file and this system's marks.
void setUpAsTheMainWindow(TModulJezyka& modul)
{
    // ZnakEdycji is appended in parentheses to marked options. The cases show addresses 12, 13 and
    // 15 marking options 4, 5 and 0, matching the three values of OpcjeZnaczone in order.
    modul.ZnakEdycji = QStringLiteral("ORVO");
    modul.OpcjeZnaczone = {4, 5, 0};
    // No substitute applies until a case sets one.
    modul.OpcjaZastepcza.clear();
}

}  // namespace

TEST(TModulJezyka, OptionListsOfferTheOptionsWithinTheLimitsWithTheirIndexes)
{
    QTemporaryDir english;
    FakeSettings settings;
    // An empty folder: the first start writes the built-in English file there and makes Id 2
    // current.
    TModulJezyka modul(settings.access(), {english.path()});
    ASSERT_EQ(modul.ZapiszWbudowanyJezyk(nullptr), TModulJezyka::WynikPierwszegoStartu::Zapisany);
    setUpAsTheMainWindow(modul);

    QTemporaryDir other;
    writeLanguage(other.path(), "x.lng",
                  "[Main]\r\nId=2\r\n[3]\r\nN20010=first\r\nN20011=second\r\nN20012=\r\nN20013=after a gap\r\n"
                  "N20110=only\r\nN20112=beyond a missing one\r\n");
    // gaps shares settings with modul, whose first start stored 2. So gaps reads "0" as 2, which
    // its only file x.lng provides.
    TModulJezyka gaps(settings.access(), {other.path()});
    setUpAsTheMainWindow(gaps);

    QTemporaryDir empty;
    // No file and no settings, so every option text is missing.
    TModulJezyka noFile({}, {empty.path()});
    setUpAsTheMainWindow(noFile);

    struct Case
    {
        const char* name;
        TModulJezyka* modul;
        int address, min, max;
        QString substitute;
        std::vector<Opcja> expected;
    };
    const QString ohm = QStringLiteral("\u03A9");
    // Entries carry option numbers, not row positions: min 1 over options 0 to 2 gives entries 1
    // and 2. Min above max, limits past the last option, or an address without option texts give
    // an empty box. Address 200 stops at its empty third text, so the later N20013 is never
    // reached.
    const Case cases[] = {
        {"all options within the limits",
         &modul,
         4,
         0,
         2,
         {},
         {{"Sequential", 0}, {"Semi-sequential", 1}, {"FullGroup", 2}}},
        {"a minimum above 0 keeps the option indexes", &modul, 4, 1, 8, {}, {{"Semi-sequential", 1}, {"FullGroup", 2}}},
        {"first marked index",
         &modul,
         12,
         1,
         5,
         {},
         {{"1k5", 1}, {"2k", 2}, {"2k2", 3}, {"4k7 (ORVO)", 4}, {"10k", 5}}},
        {"second marked index",
         &modul,
         13,
         1,
         5,
         {},
         {{"1k5", 1}, {"2k", 2}, {"2k2", 3}, {"4k7", 4}, {"10k (ORVO)", 5}}},
        {"third marked index",
         &modul,
         15,
         0,
         1,
         {},
         {{QStringLiteral("90") + ohm + " - growing (ORVO)", 0}, {QStringLiteral("90") + ohm + " - falling", 1}}},
        {"a substitute replaces option 0 of the level sensor, mark and all",
         &modul,
         15,
         0,
         1,
         "Own sensor",
         {{"Own sensor", 0}, {QStringLiteral("90") + ohm + " - falling", 1}}},
        {"a substitute touches no other setting", &modul, 13, 0, 0, "Own sensor", {{"Owner", 0}}},
        {"edition code as the algorithm's option 1", &modul, 63, 0, 1, {}, {{"Standard", 0}, {"ORVO", 1}}},
        {"algorithm limited to 0", &modul, 63, 0, 0, {}, {{"Standard", 0}}},
        {"min above max", &modul, 4, 5, 3, {}, {}},
        {"limits beyond the options", &modul, 4, 3, 8, {}, {}},
        {"a setting without options", &modul, 3, 0, 255, {}, {}},
        {"an empty text ends the list", &gaps, 200, 0, 10, {}, {{"first", 0}, {"second", 1}}},
        {"a missing text ends the list", &gaps, 201, 0, 10, {}, {{"only", 0}}},
        {"no language file", &noFile, 4, 0, 2, {}, {}},
    };
    for (const auto& c : cases) {
        // The substitute is a per-module field that persists between calls, so each case sets it,
        // with an empty string clearing the previous one.
        c.modul->OpcjaZastepcza = c.substitute;
        QComboBox list;
        // The stale entry with data 99 shows that WypelnijListe clears the box before filling it.
        list.addItem("stale entry", 99);
        // Filling must emit no currentIndexChanged, so handlers that react to a user's choice do
        // not fire.
        QSignalSpy changes(&list, &QComboBox::currentIndexChanged);
        c.modul->WypelnijListe(&list, c.address, c.min, c.max);
        EXPECT_EQ(entries(list), c.expected) << c.name;
        EXPECT_EQ(changes.count(), 0) << c.name << ": filling is no user's choice";
    }

    // The injector types: options 3 to 23 of 0 to 23.
    QComboBox injectors;
    // Options 3 to 23 give 21 entries. The front carries index 3, the back 23, and types[2] is
    // option 5.
    modul.WypelnijListe(&injectors, 9, 3, 23);
    const auto types = entries(injectors);
    ASSERT_EQ(types.size(), 21u);
    EXPECT_EQ(types.front(), (Opcja{"ORVO Q315", 3}));
    EXPECT_EQ(types[2], (Opcja{QStringLiteral("Valtek 2 ") + ohm, 5}));
    EXPECT_EQ(types.back(), (Opcja{QStringLiteral("Rail 2 ") + ohm, 23}));
    // A null box is accepted and changes nothing.
    modul.WypelnijListe(nullptr, 9, 3, 23);
}

TEST(TModulJezyka, LongestOptionTextCountsEveryTextReadAsPrepared)
{
    QTemporaryDir english;
    FakeSettings settings;
    // NajdluzszaOpcjaListy keeps the longest option text seen across calls. The steps below trace
    // how limits and marks affect what is counted.
    TModulJezyka modul(settings.access(), {english.path()});
    ASSERT_EQ(modul.ZapiszWbudowanyJezyk(nullptr), TModulJezyka::WynikPierwszegoStartu::Zapisany);
    setUpAsTheMainWindow(modul);
    QComboBox list;

    // Only option 0 is offered, yet every text of address 12 is read unmarked. Owner, five
    // characters, beats 4k7, 10k and the rest.
    modul.WypelnijListe(&list, 12, 0, 0);
    EXPECT_EQ(modul.NajdluzszaOpcjaListy, QStringLiteral("Owner")) << "options not offered are counted unmarked";
    // Option 4 is now offered and is read with its mark as 4k7 (ORVO), ten characters, which
    // replaces Owner.
    modul.WypelnijListe(&list, 12, 1, 5);
    EXPECT_EQ(modul.NajdluzszaOpcjaListy, QStringLiteral("4k7 (ORVO)")) << "an offered option counts with its mark";

    // Min 5 above max 3 leaves the box empty, but the injector texts are still read, and the
    // longest of them replaces 4k7 (ORVO).
    modul.WypelnijListe(&list, 9, 5, 3);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(modul.NajdluzszaOpcjaListy, QStringLiteral("Hana 2000 1.2,1.9 \u03A9"))
        << "an empty list still reads every text";

    // Every text of address 4 is shorter, so the stored value stays.
    modul.WypelnijListe(&list, 4, 0, 2);
    EXPECT_EQ(modul.NajdluzszaOpcjaListy, QStringLiteral("Hana 2000 1.2,1.9 \u03A9"))
        << "only a longer text replaces it";
}
