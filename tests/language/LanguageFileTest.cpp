/*
 * Checks how LanguageFile reads language files: a table of small inputs across encodings, line
 * ends, duplicates, empty versus missing values, name case, literal values and quotes, then
 * defaults for missing keys, loading from disk, and the size limit. Each table case builds bytes,
 * parses them with fromBytes and looks up one section and key. The expected value is an optional,
 * so a missing key (nullopt) is told apart from a present empty one. utf16be and utf8 build inputs
 * here, and utf16le comes from the shared test support.
 */
#include "LanguageFile.h"
#include "QStringPrinter.h"
#include "TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

using testsupport::utf16le;

// Writes the big-endian mark, then each UTF-16 code unit high byte first. Iterating a QString goes
// by code unit, so a character outside the basic plane goes out as its surrogate pair.
QByteArray utf16be(const QString& text)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() >> 8));
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
    }
    return bytes;
}

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

}  // namespace

TEST(LanguageFile, ReadsValuesLikeTheProfileReader)
{
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* section;
        const char* key;
        std::optional<QString> expected;
    };
    const QString greek = QStringLiteral("90\u03A9 - growing");
    const QString polish = QStringLiteral("\u0141\u00F3d\u017A \u0105\u015B");
    // The table fixes these rules. Names match regardless of case. A repeated key or repeated
    // section keeps the first value, yet new keys in a repeated section are still added. Values
    // are literal apart from trimmed blanks and one surrounding pair of quotes, so ""x"" gives "x"
    // with its inner quotes. A key before any section is dropped, and a line starting with // is
    // an ordinary key.
    const Case cases[] = {
        // Encodings and line ends
        {"UTF-16LE with mark, CR LF", utf16le(QStringLiteral("[Main]\r\nId = 2\r\nNazwa = English")), "Main", "Nazwa",
         QStringLiteral("English")},
        {"UTF-16LE keeps non-Latin letters", utf16le("[3]\r\nN01510=" + greek), "3", "N01510", greek},
        {"UTF-16LE odd last byte", utf16le(QStringLiteral("[0]\r\nSTS000=No connection")) + QByteArray(1, 'x'), "0",
         "STS000", QStringLiteral("No connection")},
        {"UTF-16BE with mark", utf16be(QStringLiteral("[Main]\nId=7")), "Main", "Id", QStringLiteral("7")},
        {"UTF-8 with mark", QByteArray("\xEF\xBB\xBF") + utf8("[3]\nN01510=" + greek), "3", "N01510", greek},
        {"UTF-8 without mark", utf8("[6]\nK001=" + polish), "6", "K001", polish},
        {"Windows-1250", QByteArray("[6]\r\nK001=\xA3\xF3\x64\x9F \xB9\x9C"), "6", "K001", polish},
        {"LF only", "[1]\nPB0100=RPM\nPB0101=rpm\n", "1", "PB0101", QStringLiteral("rpm")},
        {"CR only", "[1]\rPB0100=RPM\rPB0101=rpm\r", "1", "PB0101", QStringLiteral("rpm")},
        {"mixed ends", "[1]\r\nA=1\rB=2\nC=3", "1", "C", QStringLiteral("3")},
        // Duplicates: the first occurrence counts
        {"duplicate key", "[8]\nKZ036=first\nKZ036=second\n", "8", "KZ036", QStringLiteral("first")},
        {"duplicate key other case", "[8]\nKZ036=first\nkz036=second\n", "8", "KZ036", QStringLiteral("first")},
        {"section met twice", "[8]\nKZ001=one\n[9]\nR0001=r\n[8]\nKZ001=again\nKZ002=two\n", "8", "KZ002",
         QStringLiteral("two")},
        {"section met twice keeps first", "[8]\nKZ001=one\n[8]\nKZ001=again\n", "8", "KZ001", QStringLiteral("one")},
        // Empty versus missing
        {"empty value", "[0]\nSTS009=\n", "0", "STS009", QString()},
        {"empty value with blanks", "[0]\nSTS009 =   \n", "0", "STS009", QString()},
        {"missing key", "[0]\nSTS008=x\n", "0", "STS009", std::nullopt},
        {"missing section", "[0]\nSTS008=x\n", "1", "STS008", std::nullopt},
        {"key before any section", "STS000=x\n[0]\n", "0", "STS000", std::nullopt},
        // Case of names
        {"section and key case", "[MAIN]\nnAzWa=English\n", "main", "NAZWA", QStringLiteral("English")},
        // Literal values
        {"commas and semicolons", "[7]\nD001=a, b; c\n", "7", "D001", QStringLiteral("a, b; c")},
        {"format marks", "[14]\n20=Connection error of gas injector number %s %n %d\n", "14", "20",
         QStringLiteral("Connection error of gas injector number %s %n %d")},
        {"backslashes", "[7]\nD002=C:\\Lang\\n\\t\n", "7", "D002", QStringLiteral("C:\\Lang\\n\\t")},
        {"comment marks inside", "[7]\nD003=x ; not a comment # nor this // nor this\n", "7", "D003",
         QStringLiteral("x ; not a comment # nor this // nor this")},
        {"value starting with a semicolon", "[7]\nD004=;x\n", "7", "D004", QStringLiteral(";x")},
        {"equals sign in value", "[7]\nD005=a=b\n", "7", "D005", QStringLiteral("a=b")},
        {"blanks around key and value", "[Main]\n  Id   =   2  \n", "Main", "Id", QStringLiteral("2")},
        {"blanks around section name", "[ 11 ]\n00014=ORVO\n", "11", "00014", QStringLiteral("ORVO")},
        // Quotes: one surrounding pair is removed
        {"quoted value", "[7]\nD006=\"a, b \"\n", "7", "D006", QStringLiteral("a, b ")},
        {"quoted empty", "[7]\nD007=\"\"\n", "7", "D007", QString()},
        {"only one pair removed", "[7]\nD008=\"\"x\"\"\n", "7", "D008", QStringLiteral("\"x\"")},
        {"inner quotes kept", "[7]\nD009=say \"hi\" now\n", "7", "D009", QStringLiteral("say \"hi\" now")},
        {"lone quote kept", "[7]\nD010=\"\n", "7", "D010", QStringLiteral("\"")},
        {"opening quote only", "[7]\nD011=\"abc\n", "7", "D011", QStringLiteral("\"abc")},
        // Lines that are not pairs
        {"remark line", "[Main]\n// Id=remark\nId=2\n", "Main", "// Id", QStringLiteral("remark")},
        {"line without equals", "[Main]\nNo pair here\nId=2\n", "Main", "No pair here", std::nullopt},
        {"head without bracket", "[6]\n[7\nK001=x\n", "6", "K001", QStringLiteral("x")},
    };
    // Presence is compared before text, so a value missing where an empty one was expected (or the
    // reverse) is still reported.
    for (const auto& c : cases) {
        const LanguageFile file = LanguageFile::fromBytes(c.bytes);
        const auto got = file.value(QString::fromLatin1(c.section), QString::fromLatin1(c.key));
        EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.name;
        if (got && c.expected) {
            EXPECT_EQ(*got, *c.expected) << c.name;
            // QString() in the expectations is null but compares equal to an empty text, so
            // nullness needs this separate check.
            EXPECT_EQ(got->isNull(), false) << c.name << ": a present empty value is an empty text, not a missing one";
        }
    }
}

TEST(LanguageFile, DefaultOnlyForWhatIsMissing)
{
    // STS009 is present but empty, STS010 is missing, and STS000 is looked up below in lower case.
    const LanguageFile file = LanguageFile::fromBytes("[0]\nSTS009=\nSTS000=No connection\n");
    // A present empty value wins over the default; only the missing STS010 gets its default back.
    EXPECT_EQ(file.value("0", "STS009", "STS009"), QString());
    EXPECT_EQ(file.value("0", "STS010", "STS010"), QStringLiteral("STS010"));
    EXPECT_EQ(file.value("0", "sts000", "x"), QStringLiteral("No connection"));
}

TEST(LanguageFile, LoadsFromDiskAndRefusesWhatCannotBeRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.lng");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(utf16le(QStringLiteral("[Main]\r\nId=3")));
    }
    // load returns an optional, which holds no file when the path cannot be read as a file.
    const auto file = LanguageFile::load(path);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->value("Main", "Id", "-1"), QStringLiteral("3"));

    EXPECT_FALSE(LanguageFile::load(dir.filePath("missing.lng")).has_value());
    // A folder path exists but is not a readable file, so it is refused like a missing one.
    EXPECT_FALSE(LanguageFile::load(dir.path()).has_value()) << "a folder is not a language file";
}

TEST(LanguageFile, AFileOverTheSizeLimitIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.lng");
    const QByteArray head = utf16le(QStringLiteral("[Main]\r\nId=3\r\n"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Only the header is written here; resize then fills zero bytes up to exactly
        // NajwiekszyRozmiar.
        f.write(head);
        // Zeros up to the limit: UTF-16 NULs after the last line, still a language file.
        ASSERT_TRUE(f.resize(LanguageFile::NajwiekszyRozmiar));
    }
    // A file of exactly the limit still loads, so the limit is inclusive.
    const auto atTheLimit = LanguageFile::load(path);
    ASSERT_TRUE(atTheLimit.has_value());
    EXPECT_EQ(atTheLimit->value("Main", "Id", "-1"), QStringLiteral("3"));
    {
        QFile f(path);
        // One byte over the limit, and the same content is now refused.
        ASSERT_TRUE(f.resize(LanguageFile::NajwiekszyRozmiar + 1));
    }
    EXPECT_FALSE(LanguageFile::load(path).has_value());
}
