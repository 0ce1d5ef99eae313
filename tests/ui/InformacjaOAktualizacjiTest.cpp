/*
 * Checks how one line of an update notice is split into a number, a title and a link, and which
 * links may be opened. InformacjaOAktualizacji::Czytaj gets the raw bytes, and each case also
 * checks CzyNowsza on the result. In these cases 35 and 36 count as newer, while 34 and an
 * unreadable number (0) do not. CzyBezpiecznyLink is tested on its own against other schemes and
 * malformed addresses.
 */
#include "InformacjaOAktualizacji.h"

#include <gtest/gtest.h>

TEST(InformacjaOAktualizacji, FieldsOfTheLine)
{
    struct Case
    {
        QByteArray plik;
        int numer;
        const char* tytul;
        const char* link;
        bool nowsza;
    };
    // This line is longer than the 199-byte cut. The 5 bytes of "35;T;" leave 194 bytes for the
    // link, which is what the check below expects.
    const QByteArray dlugi = "35;T;https://example.org/" + QByteArray(300, 'x');
    // The first ';' ends the number and the second ends the title, so any later semicolons stay in
    // the link. A line with two fields has no title, and a line with one field is all link. A
    // trailing CR LF is dropped, and an embedded NUL ends the text, which leaves "li".
    const Case cases[] = {
        {"35;Dose Studio 35;https://example.org/get\r\n", 35, "Dose Studio 35", "https://example.org/get", true},
        {"34;Same;https://example.org/", 34, "Same", "https://example.org/", false},
        {"abc;Title;https://example.org/", 0, "Title", "https://example.org/", false},
        {"https://example.org/only", 0, "", "https://example.org/only", false},
        {"36;Title;a;b", 36, "Title", "a;b", true},
        {"36;no second", 36, "", "no second", true},
        {QByteArray("35;T;li\0nk", 10), 35, "T", "li", true},
        {"", 0, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plik.toStdString());
        const auto i = InformacjaOAktualizacji::Czytaj(c.plik);
        EXPECT_EQ(i.numer, c.numer);
        EXPECT_EQ(i.tytul, QString::fromLatin1(c.tytul));
        EXPECT_EQ(i.link, QString::fromLatin1(c.link));
        EXPECT_EQ(i.CzyNowsza(), c.nowsza);
    }
    // Only the first 199 bytes count.
    const auto i = InformacjaOAktualizacji::Czytaj(dlugi);
    EXPECT_EQ(i.link.size(), 199 - 5);
    // 8-bit text is Windows-1250.
    EXPECT_EQ(InformacjaOAktualizacji::Czytaj("40;\xA3\xF3\x64\x9F;x").tytul, QString::fromUtf8("Łódź"));
}

TEST(InformacjaOAktualizacji, OnlyWebAddressesAreOpened)
{
    struct Case
    {
        const char* link;
        bool wolno;
    };
    const Case cases[] = {
        {"https://example.org/get", true},
        {"http://example.org", true},
        {"HTTPS://example.org/a", true},
        {"file:///etc/passwd", false},
        {"ftp://example.org/x.exe", false},
        {"javascript:alert(1)", false},
        {"C:\\setup.exe", false},
        {"example.org", false},
        {"", false},
        {"https://", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InformacjaOAktualizacji::CzyBezpiecznyLink(QString::fromLatin1(c.link)), c.wolno) << c.link;
}
