/*
 * Checks the English language resource built into the program on three levels: its bytes (UTF-16
 * with a mark, CR LF line ends, no final line end), its keys (every number of every key family in
 * families() must have a key), and its layout and texts (fixed section order, and given texts as
 * the language module returns them). resourceBytes supplies the raw bytes to each test.
 * LanguageFile::decode turns them into text for the byte-level and order checks, and
 * LanguageFile::fromBytes parses them for lookups by section and key. The last test also has a
 * TModulJezyka write the built-in language into a temporary folder, so its lookups go through the
 * module's own numbering.
 */
#include "LanguageFile.h"
#include "QStringPrinter.h"
#include "TModulJezyka.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A resource that cannot be opened yields empty bytes, so each test fails on its own checks (the
// size check, or missing keys) instead of stopping here.
QByteArray resourceBytes()
{
    QFile f(TModulJezyka::ZasobAngielski);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Zero-pads n to width decimal digits: pad(7, 3) gives "007". A wider number is not cut, so
// pad(1234, 3) gives "1234".
QString pad(int n, int width)
{
    return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// Both ends are included, since HoldsEveryKeyFamily loops from `from` up to and including `to`:
// {0, 16} asks for 17 keys.
struct Range
{
    int from;
    int to;
};

/// One key family of the built-in file: its section, how a number becomes a key, the numbers the
/// English file covers, and the key endings of which at least one must be present.
struct Family
{
    const char* name;
    const char* section;
    std::function<QString(int)> key;
    std::vector<Range> numbers;
    // The default single empty ending means the base key itself must be present. Several endings
    // are alternatives, and any one of them is enough.
    std::vector<const char*> endings{""};
};

// Grows with the program: a new family or a wider range is one more row or range here.
const std::vector<Family>& families()
{
    // Built once on the first call and then reused. For example, statuses {0, 16} ask for
    // STS000..STS016 in section 0. PID names use two upper-case hex digits, so 0x0D gives PID010D.
    // Component text 5 is present if any of 000500, 000501, 000502 or 000510 is in section 4.
    static const std::vector<Family> table = {
        {"statuses", "0", [](int n) { return "STS" + pad(n, 3); }, {{0, 16}}},
        {"parameter names", "1", [](int n) { return "PB" + pad(n, 2) + "00"; }, {{1, 35}}},
        {"short parameter names", "1", [](int n) { return "PB" + pad(n, 2) + "01"; }, {{1, 9}, {11, 12}, {19, 35}}},
        {"PID names",
         "2",
         [](int n) { return "PID01" + QStringLiteral("%1").arg(n, 2, 16, QLatin1Char('0')).toUpper(); },
         {{0x04, 0x09}, {0x0D, 0x0D}, {0x0F, 0x10}}},
        {"setting names",
         "3",
         [](int n) { return "N" + pad(n, 3) + "00"; },
         {{0, 13}, {15, 63}, {96, 111}, {125, 125}, {176, 178}, {180, 181}, {183, 184}, {187, 187}}},
        {"component texts",
         "4",
         [](int n) { return pad(n, 4); },
         {{1, 23},    {25, 25},   {50, 72},   {100, 104}, {120, 123}, {130, 134}, {150, 157}, {170, 175},
          {190, 193}, {240, 247}, {400, 402}, {410, 440}, {450, 471}, {480, 495}, {500, 508}, {540, 543},
          {585, 587}, {700, 706}, {720, 725}, {730, 734}, {750, 759}, {770, 781}, {800, 801}, {810, 833}},
         {"00", "01", "02", "10"}},
        {"component list items",
         "4",
         [](int n) { return pad(n, 4) + "10"; },
         {{452, 452}, {723, 723}, {725, 725}, {780, 780}}},
        {"car-information captions", "5", [](int n) { return "CINF" + pad(n, 2); }, {{1, 9}}},
        {"messages", "6", [](int n) { return "K" + pad(n, 3); }, {{0, 27}, {30, 33}, {37, 55}}},
        {"dialog texts", "7", [](int n) { return "D" + pad(n, 3); }, {{1, 29}, {32, 71}}},
        {"controller events", "8", [](int n) { return "KZ" + pad(n, 3); }, {{1, 59}}},
        {"reset causes", "9", [](int n) { return "R" + pad(n, 4); }, {{1, 5}}},
        {"controller errors", "9", [](int n) { return "BB" + pad(n, 4); }, {{2, 28}}},
        {"history entry kinds", "10", [](int n) { return "HZ" + pad(n, 3); }, {{0, 6}}},
        {"map chart texts", "11", [](int n) { return pad(n, 5); }, {{1, 48}}},
        {"numbered faults", "13", [](int n) { return QString::number(n); }, {{1, 15}}},
        {"switch-over messages", "14", [](int n) { return QString::number(n); }, {{1, 7}, {20, 30}}},
        {"units", "15", [](int n) { return QString::number(n); }, {{0, 4}, {6, 12}}},
    };
    return table;
}

}  // namespace

TEST(EnglishResource, IsUtf16WithMarkAndCrLfLinesAndNamesItselfEnglish)
{
    const QByteArray bytes = resourceBytes();
    // At least two bytes are needed before the mark can be checked.
    ASSERT_GE(bytes.size(), 2);
    // The little-endian UTF-16 byte order mark must come first, and an even size leaves no half
    // code unit at the end.
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    EXPECT_EQ(bytes.size() % 2, 0);

    const QString text = LanguageFile::decode(bytes);
    // Every CR must be followed by LF and every LF preceded by CR. The bounds tests make a CR in
    // the last place, or an LF in the first, count as lone.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            ASSERT_TRUE(i + 1 < text.size() && text[i + 1] == u'\n') << "lone CR at " << i;
        } else if (text[i] == u'\n') {
            ASSERT_TRUE(i > 0 && text[i - 1] == u'\r') << "lone LF at " << i;
        }
    }
    EXPECT_FALSE(text.endsWith(u'\n')) << "the last line has no line end";

    const LanguageFile file = LanguageFile::fromBytes(bytes);
    // The defaults given here ("-1", empty) only come back when the key is missing, so a missing
    // Main entry fails the comparison.
    EXPECT_EQ(file.value("Main", "Id", "-1"), QStringLiteral("2"));
    EXPECT_EQ(file.value("Main", "Wersja", ""), QStringLiteral("0.2"));
    EXPECT_EQ(file.value("Main", "Nazwa", ""), QStringLiteral("English"));
}

TEST(EnglishResource, HoldsEveryKeyFamily)
{
    const QByteArray bytes = resourceBytes();
    const LanguageFile file = LanguageFile::fromBytes(bytes);

    // Each number of each range builds its base key. It counts as present when the base plus any
    // one ending has a value in the family's section, and an empty value counts because has_value
    // only separates missing from present.
    for (const Family& family : families()) {
        for (const Range& range : family.numbers) {
            for (int n = range.from; n <= range.to; ++n) {
                const QString base = family.key(n);
                bool present = false;
                for (const char* ending : family.endings)
                    present = present || file.value(family.section, base + ending).has_value();
                // The message names only the first ending, for example "lacks 0005" followed by
                // "00" for component texts.
                EXPECT_TRUE(present) << family.name << ": section " << family.section << " lacks " << base.toStdString()
                                     << family.endings.front();
            }
        }
    }
}

TEST(EnglishResource, KeepsTheTextsAndSectionOrderOthersRelyOn)
{
    const QByteArray bytes = resourceBytes();
    const QString text = LanguageFile::decode(bytes);

    // Section heads must appear in this order, with 13 between 9 and 10. A missing head gives -1,
    // which can never be greater than the last position.
    const QStringList order = {"[Main]", "[0]", "[1]", "[2]",  "[3]",  "[4]",  "[5]",  "[6]",
                               "[7]",    "[8]", "[9]", "[13]", "[10]", "[11]", "[14]", "[15]"};
    qsizetype last = -1;
    for (const QString& head : order) {
        const qsizetype at = text.indexOf(head);
        EXPECT_GT(at, last) << head.toStdString() << " out of order or missing";
        // Taking the maximum keeps last from dropping back after a missing or misplaced head, so
        // one bad section does not hide the order of the others.
        last = std::max(last, at);
    }
    // The leading newline limits the search to a head at the start of a line, not "[12]" inside a
    // value.
    EXPECT_EQ(text.indexOf(QStringLiteral("\n[12]")), -1) << "there is no section 12";

    QTemporaryDir folder;
    TModulJezyka modul({}, {folder.path()});
    // The module writes the built-in language into the temporary folder, and must report Zapisany
    // before its lookups are compared below.
    ASSERT_EQ(modul.ZapiszWbudowanyJezyk(nullptr), TModulJezyka::WynikPierwszegoStartu::Zapisany);

    struct Case
    {
        const char* name;
        std::function<QString()> get;
        QString expected;
    };
    // Each case is named after the key it reads. For example, NazwaPidu(16) reads PID0110 because
    // 16 is 0x10, and "STS009 empty" expects an empty text, not the key. The "first of two" cases
    // expect the first of two lines with the same key.
    const Case cases[] = {
        {"STS000", [&] { return modul.TekstStatusu(0); }, "No connection"},
        {"STS009 empty", [&] { return modul.TekstStatusu(9); }, ""},
        {"STS016", [&] { return modul.TekstStatusu(16); }, "Readout from file"},
        {"PB0100", [&] { return modul.NazwaParametru(1); }, "RPM"},
        {"PB0101", [&] { return modul.NazwaParametruKrotka(1); }, "RPM"},
        {"PB2000", [&] { return modul.NazwaParametru(20); }, "P1"},
        {"PID0110", [&] { return modul.NazwaPidu(16); }, "MAF"},
        {"PID0104", [&] { return modul.NazwaPidu(4); }, "Calculated engine load"},
        {"N00102", [&] { return modul.TekstDodatkowy(3, 1); }, "Setting number of cylinders"},
        {"000100", [&] { return modul.TekstKomponentu(1); }, "Language"},
        {"050000", [&] { return modul.TekstKomponentu(500); }, "Errors"},
        {"K000", [&] { return modul.Komunikat(0); }, "Message"},
        {"K022", [&] { return modul.Komunikat(22); }, "Default settings were restored"},
        {"D040", [&] { return modul.TekstDialogu(40); }, "Working mode"},
        {"KZ036 first of two", [&] { return modul.TekstKZ(36); }, "Calibration - manifold pressure too low"},
        {"KZ037 first of two", [&] { return modul.TekstKZ(37); }, "Calibration - reducer temperature too high"},
        {"14/20", [&] { return modul.Tekst14(20); }, "Connection error of gas injector number %s"},
        {"14/21", [&] { return modul.Tekst14(21); }, "Current errors of the conntroller"},
        {"unit 0", [&] { return modul.NazwaJednostki(0); }, "[rpm]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.get(), c.expected) << c.name;

    const LanguageFile file = LanguageFile::fromBytes(bytes);
    // These lookups read the parsed file directly, without the module.
    EXPECT_EQ(file.value("3", "N00100", ""), QStringLiteral("Number of cylinders"));
    EXPECT_EQ(file.value("3", "N00113", ""), QStringLiteral("4 cylinders"));
    // The chart's texts 0..47 sit under keys 00001..00048, so its edition-code text 14 is key
    // 00015 and the "Standard" button's text 13 is key 00014.
    EXPECT_EQ(file.value("11", "00014", ""), QStringLiteral("Standard"));
    EXPECT_EQ(file.value("11", "00015", ""), QStringLiteral("ORVO"));
    // Letters beyond ASCII survive the conversion from the UTF-8 source.
    EXPECT_EQ(file.value("3", "N01510", ""), QStringLiteral("90\u03A9 - growing"));
    EXPECT_EQ(file.value("3", "N00914", ""), QStringLiteral("Valtek 3 \u03A9"));
}
