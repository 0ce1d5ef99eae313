/*
 * These tests cover TFileVersion. GetVersion reports this build's version from ProgramVersion
 * together with build date and time stamps, while fromText splits a dotted version text into four
 * integers and leaves the stamps empty.
 */
#include "TFileVersion.h"

#include "ProgramVersion.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(TFileVersion, ThisBuildCarriesTheProjectVersionAndTheCompilersStamp)
{
    const WersjaPliku w = TFileVersion().GetVersion();
    EXPECT_EQ(w.fileVersion, QString::fromLatin1(programversion::Text));
    EXPECT_EQ(w.major, programversion::Major);
    EXPECT_EQ(w.minor, programversion::Minor);
    EXPECT_EQ(w.release, programversion::Release);
    EXPECT_EQ(w.build, programversion::Build);
    // The compiler's own forms: "Feb  2 2012" and "10:34:32".
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4}$")).match(w.buildDate).hasMatch())
        << qPrintable(w.buildDate);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{2}:[0-9]{2}:[0-9]{2}$")).match(w.buildTime).hasMatch())
        << qPrintable(w.buildTime);
}

TEST(TFileVersion, VersionTextSplitsAtItsFirstThreeDots)
{
    struct Case
    {
        const char* text;
        int major, minor, release, build;
    };
    // fromText splits at the first three dots only. A missing part counts 0, and a part that is
    // not a number counts 0. In "1.0.0.34.5" the last part is "34.5", which is not a number, so
    // build is 0; in "1..7." the empty parts give 0.
    const Case cases[] = {
        {"1.0.0.34", 1, 0, 0, 34},  {"2.15.3.1007", 2, 15, 3, 1007}, {"1.2", 1, 2, 0, 0},
        {"", 0, 0, 0, 0},           {"1.x.3.4", 1, 0, 3, 4},  // a part that is not a number counts 0
        {"1.0.0.34.5", 1, 0, 0, 0},  // the rest behind the third dot is one part
        {"1..7.", 1, 0, 7, 0},
    };
    for (const auto& c : cases) {
        const WersjaPliku w = TFileVersion::fromText(QString::fromLatin1(c.text));
        EXPECT_EQ(w.fileVersion, QString::fromLatin1(c.text));
        EXPECT_EQ(w.major, c.major) << c.text;
        EXPECT_EQ(w.minor, c.minor) << c.text;
        EXPECT_EQ(w.release, c.release) << c.text;
        EXPECT_EQ(w.build, c.build) << c.text;
        // Only GetVersion supplies stamps, so a version parsed from text has no build date or
        // time.
        EXPECT_TRUE(w.buildDate.isEmpty() && w.buildTime.isEmpty());
    }
}
