/*
 * Scans every .cpp and .h file under the source tree for getter calls with a literal number, such
 * as Komunikat(12), and checks each one against two language modules. One module has the built-in
 * English file saved into a temporary folder; the other has an empty folder. getters() maps each
 * getter's name to a callable, so literalUses keeps only the names it knows and the test can ask
 * both modules the same thing. A number passes when the English answer differs from the bare one.
 */
#include "QStringPrinter.h"
#include "TModulJezyka.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>

// Every text the program asks for with a fixed number must be in the built-in English file,
// or the user sees a bare key. The sources are scanned, so the check grows with every window.
namespace {

using Getter = std::function<QString(const TModulJezyka&, int)>;

const std::map<QString, Getter>& getters()
{
    // Built once on first call; a getter that is missing here is never checked, because its calls
    // are dropped by literalUses.
    static const std::map<QString, Getter> g = {
        {"TekstStatusu", [](const TModulJezyka& m, int n) { return m.TekstStatusu(n); }},
        {"NazwaParametru", [](const TModulJezyka& m, int n) { return m.NazwaParametru(n); }},
        {"NazwaParametruKrotka", [](const TModulJezyka& m, int n) { return m.NazwaParametruKrotka(n); }},
        {"NazwaPidu", [](const TModulJezyka& m, int n) { return m.NazwaPidu(n); }},
        {"Komunikat", [](const TModulJezyka& m, int n) { return m.Komunikat(n); }},
        {"TekstDialogu", [](const TModulJezyka& m, int n) { return m.TekstDialogu(n); }},
        {"TekstKomponentu", [](const TModulJezyka& m, int n) { return m.TekstKomponentu(n); }},
        {"TekstKZ", [](const TModulJezyka& m, int n) { return m.TekstKZ(n); }},
        {"TekstR", [](const TModulJezyka& m, int n) { return m.TekstR(n); }},
        {"TekstBB", [](const TModulJezyka& m, int n) { return m.TekstBB(n); }},
        {"TekstHZ", [](const TModulJezyka& m, int n) { return m.TekstHZ(n); }},
        {"Tekst13", [](const TModulJezyka& m, int n) { return m.Tekst13(n); }},
        {"Tekst14", [](const TModulJezyka& m, int n) { return m.Tekst14(n); }},
        {"NazwaJednostki", [](const TModulJezyka& m, int n) { return m.NazwaJednostki(n); }},
    };
    return g;
}

struct Use
{
    QString file;
    QString getter;
    int number;
};

std::vector<Use> literalUses(const QString& root)
{
    // Matches a capitalised name followed by a single decimal argument: "m.TekstR( 7 )" gives
    // "TekstR" and 7, while "TekstR(n)" and "TekstR(7, x)" do not match.
    static const QRegularExpression call(QStringLiteral(R"(\b([A-Z][A-Za-z0-9]*)\(\s*(\d+)\s*\))"));
    std::vector<Use> uses;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // Files that cannot be opened are skipped.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = call.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            // Other capitalised calls with a number, such as msleep-like helpers, are dropped
            // here.
            if (getters().count(match.captured(1)))
                uses.push_back({path, match.captured(1), match.captured(2).toInt()});
        }
    }
    return uses;
}

}  // namespace

TEST(UsedKeys, EveryNumberedTextTheSourcesAskForIsInTheEnglishFile)
{
    const QString sources = QStringLiteral(ORVO_SOURCE_DIR "/src");
    // Without this check, a wrong source path would find no uses and the test would pass with
    // nothing checked.
    ASSERT_TRUE(QFile::exists(sources + QStringLiteral("/language/TModulJezyka.cpp"))) << sources.toStdString();
    const std::vector<Use> uses = literalUses(sources);

    QTemporaryDir withEnglish;
    TModulJezyka english({}, {withEnglish.path()});
    // The module must report Zapisany, or the English lookups would fall back to keys as well.
    ASSERT_EQ(english.ZapiszWbudowanyJezyk(nullptr), TModulJezyka::WynikPierwszegoStartu::Zapisany);
    // A module without any file answers every lookup with the key itself.
    QTemporaryDir empty;
    TModulJezyka bare({}, {empty.path()});

    for (const Use& use : uses) {
        const Getter& get = getters().at(use.getter);
        // Each use is reported separately, so a number used in several files fails once per file.
        EXPECT_NE(get(english, use.number), get(bare, use.number))
            << use.getter.toStdString() << "(" << use.number << ") in " << use.file.toStdString()
            << " has no text in the English file";
    }
}
