/*
 * Checks the car-information block both ways: Zbuduj writes nine CR-terminated fields as
 * Windows-1250 bytes, cut to 256 and followed by a zero when shorter, Podziel splits text back
 * into exactly nine fields, and TekstBloku and TekstDoZera read a block's bytes as text, the
 * second stopping at the first zero.
 */
#include "BlokInformacjiAuta.h"

#include <gtest/gtest.h>

TEST(BlokInformacjiAuta, BuildsTheBlockAndCutsIt)
{
    const QStringList pola{"VIN1", "Skoda", "Fabia", "", "1.4", "75", "2004", "Tomasetto", "123000"};
    const auto blok = BlokInformacjiAuta::Zbuduj(pola);
    const QByteArray oczekiwany = "VIN1\rSkoda\rFabia\r\r1.4\r75\r2004\rTomasetto\r123000\r";
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(blok.data()), oczekiwany.size()), oczekiwany);
    EXPECT_EQ(blok[static_cast<std::size_t>(oczekiwany.size())], 0);

    // Nine fields of 40 characters: 369 bytes, of which the first 256 are sent.
    QStringList dlugie;
    for (int i = 0; i < 9; ++i)
        dlugie << QString(40, QLatin1Char('a' + i));
    const auto uciety = BlokInformacjiAuta::Zbuduj(dlugie);
    EXPECT_EQ(uciety[255], 'a' + 6);  // 6 x 41 = 246: the seventh field's tenth character
    // Field 0 fills bytes 0 to 39, so its CR lands at 40.
    EXPECT_EQ(uciety[40], '\r');

    // Windows-1250 in both directions.
    const auto polski = BlokInformacjiAuta::Zbuduj({QStringLiteral("Łódź")});
    // Ł is 0xA3 in Windows-1250; the single field is padded with eight empty ones, hence nine CRs
    // on reading back.
    EXPECT_EQ(polski[0], 0xA3);
    EXPECT_EQ(BlokInformacjiAuta::TekstDoZera(polski), QStringLiteral("Łódź\r\r\r\r\r\r\r\r\r"));
}

TEST(BlokInformacjiAuta, SplitsAtCarriageReturns)
{
    struct Przypadek
    {
        QString tekst;
        QStringList pola;
    };
    const Przypadek przypadki[] = {
        {"\rAudi\rA4\r", {"", "Audi", "A4", "", "", "", "", "", ""}},
        {"a\rb\rc\rd\re\rf\rg\rh\ri\rj\r", {"a", "b", "c", "d", "e", "f", "g", "h", "i"}},
        // Once no CR is left, that field and the following ones are empty.
        {"VIN\rSkoda\rrest without end", {"VIN", "Skoda", "", "", "", "", "", "", ""}},
        {"", {"", "", "", "", "", "", "", "", ""}},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(BlokInformacjiAuta::Podziel(p.tekst), p.pola) << p.tekst.toStdString();

    const std::uint8_t zZerami[] = {'A', '\r', 0, 'B', '\r'};
    // TekstBloku keeps all five bytes, the zero included.
    EXPECT_EQ(BlokInformacjiAuta::TekstBloku(zZerami).size(), 5);
    EXPECT_EQ(BlokInformacjiAuta::TekstDoZera(zZerami), QStringLiteral("A\r"));
}
