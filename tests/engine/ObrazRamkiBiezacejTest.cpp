// The live frame as the engine decodes it once: the snapshot it keeps in its application state,
// what a frame carries and what not, the voltage view, frames cut short or with lengths that do
// not add up, and the end of live data.

#include "TSilnikAplikacji.h"

#include "DekoderRamkiBiezacej.h"
#include "KomunikatyLacza.h"
#include "StanLacza.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Zmiana = StanAplikacji::Zmiana;
using D = DekoderRamkiBiezacej;

const QString kBrakBibliotekiObd = QStringLiteral("/nonexistent/orvo-test/libftd2xx-missing.so");

/// A live frame: the fixed bytes, block 1 of length 10 as the controllers send it, then blocks 2 to 6.
struct Ramka
{
    std::uint8_t podtyp = 0;
    std::uint8_t statusA = 0;
    std::uint8_t statusB = 0;
    std::uint8_t typ = 0;
    std::uint8_t flagi = 0;
    int obroty = 0;  // parameter 1's raw word
    std::uint8_t obciazenie = 0;  // parameter 2
    std::uint8_t koniecBloku1 = 0;  // byte 17
    Bytes blok2 = Bytes(31, 0);
    Bytes blok3;
    Bytes blok4;
    Bytes blok5;
    Bytes blok6;
    int dlugoscBloku3 = -1;  // -1: the real length
    int dlugoscBloku6 = -1;

    Ramka& slowo(std::size_t wBloku2, int v)
    {
        blok2[wBloku2] = static_cast<std::uint8_t>(v & 0xFF);
        blok2[wBloku2 + 1] = static_cast<std::uint8_t>(v >> 8);
        return *this;
    }

    Bytes bajty() const
    {
        Bytes f{0x55,
                0,
                0,
                0,
                D::TypRamkiBiezacej,
                podtyp,
                0x5C,
                D::DlugoscBloku1Typu0,
                statusA,
                statusB,
                typ,
                flagi,
                static_cast<std::uint8_t>(obroty & 0xFF),
                static_cast<std::uint8_t>(obroty >> 8),
                obciazenie,
                0,
                0,
                koniecBloku1};
        const auto dodaj = [&f](const Bytes& b, int dlugosc) {
            f.push_back(static_cast<std::uint8_t>(dlugosc < 0 ? static_cast<int>(b.size()) : dlugosc));
            f.insert(f.end(), b.begin(), b.end());
        };
        dodaj(blok2, -1);
        dodaj(blok3, dlugoscBloku3);
        dodaj(blok4, -1);
        dodaj(blok5, -1);
        dodaj(blok6, dlugoscBloku6);
        return f;
    }
};

// Offsets inside block 2 (B + 1 is its index 0).
constexpr std::size_t P3 = 0, P4 = 2, P7 = 4, P8 = 6, P9 = 8, P10 = 9, P5 = 10, P11 = 14, P19 = 18;

class ObrazRamkiTest : public ::testing::Test
{
protected:
    ObrazRamkiTest() : silnik(kBrakBibliotekiObd)
    {
        silnik.ObserwujStan([this](Zmiana z) {
            zmiany.push_back(z);
            if (z == Zmiana::ParametryBiezace)
                mapaPrzyOgloszeniu = silnik.Stan().Obraz()[static_cast<std::size_t>(3 * D::KomorekKolumnyMapy)];
        });
    }

    const ObrazRamkiBiezacej& przyjmij(const Bytes& r)
    {
        silnik.ObsluzKomunikat(2, KomunikatLacza::RamkaBiezaca, 0, 0, nullptr, r.data(), static_cast<int>(r.size()));
        return silnik.Stan().RamkaBiezaca();
    }

    double skala(int id) const { return silnik.OdczytajParametrBiezacy(id).Scale; }

    TSilnikAplikacji silnik;
    std::vector<Zmiana> zmiany;
    int mapaPrzyOgloszeniu = -1;
};

TEST_F(ObrazRamkiTest, StatusBytesAndStateMessage)
{
    const struct
    {
        std::uint8_t a, b;
        int tryb;
        bool stacyjka, paliwo, flaga2, obroty, wyroznienie, blad;
    } przypadki[] = {
        {0x00, 0x00, 0, false, false, false, false, false, false},
        {0x03, 0x01, 3, true, false, false, false, false, false},
        {0x11, 0x04, 1, false, true, true, false, false, false},
        {0x22, 0x08, 2, false, false, false, true, false, true},
        {0x40, 0x20, 0, false, false, false, false, true, true},
        {0xFF, 0xFF, 3, true, true, true, true, true, true},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.a) << ' ' << int(c.b));
        Ramka r;
        r.statusA = c.a;
        r.statusB = c.b;
        r.typ = 253;
        r.flagi = 7;
        const ObrazRamkiBiezacej& o = przyjmij(r.bajty());
        EXPECT_EQ(o.tryb, c.tryb);
        EXPECT_EQ(o.NaBenzynie(), c.tryb == 0);
        EXPECT_EQ(o.stacyjka, c.stacyjka);
        EXPECT_EQ(o.flagaPaliwa, c.paliwo);
        EXPECT_EQ(o.flaga2, c.flaga2);
        EXPECT_EQ(o.obroty, c.obroty);
        EXPECT_EQ(o.wyroznienie, c.wyroznienie);
        EXPECT_EQ(o.bladBiezacy, c.blad);
        EXPECT_EQ(o.typKomunikatu, 253);
        EXPECT_EQ(o.flagiKomunikatu, 7);
    }
}

// Each parameter as the frame carries it, in normal and in voltage view; the engine's values
// follow the snapshot.
TEST_F(ObrazRamkiTest, ParametersCarriedAndNotInBothViews)
{
    Ramka r;
    r.obroty = 850;
    r.obciazenie = 42;
    r.slowo(P3, 1000).slowo(P4, 800).slowo(P7, 250).slowo(P8, 300).slowo(P5, 213).slowo(P11, 11).slowo(P19, 150);
    r.blok2[P9] = 20;
    r.blok2[P10] = 7;  // also the high byte of parameter 9's word in voltage view
    constexpr double Jak = -1;  // voltage view reads it as normal view does
    const struct
    {
        int id;
        bool jest;
        double surowa;  // normal view: raw, times the scale when `skalowany`
        bool skalowany;
        bool trybNormalnie;  // normal view sets the display's mode (to normal)
        double wNapieciu;  // voltage view: volts, or Jak
        bool trybWNapieciu;  // voltage view sets the display to voltage mode
    } przypadki[] = {
        {1, true, 850, true, false, Jak, false},
        {2, true, 42, true, false, Jak, false},
        {3, true, 1000, true, true, 1000 * D::JednostkaNapiecia, true},
        {4, true, 800, true, true, 800 * D::JednostkaNapiecia, true},
        {7, true, 250, true, false, Jak, false},
        {8, true, 0, true, false, Jak, false},  // model index 0: no second probe
        {9, true, 20, true, false, (20 + 7 * 256) * D::JednostkaNapiecia, false},
        {5, true, 213 - 128, false, true, 213 * D::JednostkaNapiecia, true},
        {11, true, 11, true, false, Jak, false},
        {19, true, 150 - 128, false, true, 150 * D::JednostkaNapiecia, true},
        {10, false, 0, false, false, Jak, false},  // the fuel level comes apart from the displays
        {13, false, 0, false, false, Jak, false},
        {15, false, 0, false, false, Jak, false},
        {25, false, 0, false, false, Jak, false},
    };
    for (const bool napiecie : {false, true}) {
        r.podtyp = napiecie ? D::BitWidokuNapiec : 0;
        const ObrazRamkiBiezacej& o = przyjmij(r.bajty());
        EXPECT_EQ(o.widokNapiec, napiecie);
        for (const auto& c : przypadki) {
            SCOPED_TRACE(testing::Message() << "id " << c.id << (napiecie ? " voltage view" : " normal view"));
            const ObrazRamkiBiezacej::Wartosc w = o.Parametr(c.id);
            ASSERT_EQ(w.jest, c.jest);
            if (!c.jest)
                continue;
            const bool jakNormalnie = !napiecie || c.wNapieciu == Jak;
            const double normalnie = c.skalowany ? c.surowa * skala(c.id) : c.surowa;
            EXPECT_DOUBLE_EQ(w.wartosc, jakNormalnie ? normalnie : c.wNapieciu);
            EXPECT_EQ(w.ustawTryb, jakNormalnie ? c.trybNormalnie : c.trybWNapieciu);
            EXPECT_EQ(w.napiecie, !jakNormalnie && c.trybWNapieciu);
            EXPECT_DOUBLE_EQ(silnik.OdczytajParametrBiezacy(c.id).Value, w.wartosc) << "the engine's value";
        }
    }
}

// In voltage view the frame carries no fuel level: the level stays the last normal frame's, in
// the snapshot as in the engine's table.
TEST_F(ObrazRamkiTest, FuelLevelStaysTheLastNormalFramesInVoltageView)
{
    Ramka r;
    r.blok2[P10] = 0x0F;
    EXPECT_EQ(przyjmij(r.bajty()).poziomPaliwa, 0x0F);
    r.podtyp = D::BitWidokuNapiec;
    r.blok2[P10] = 0x01;
    const ObrazRamkiBiezacej& o = przyjmij(r.bajty());
    EXPECT_FALSE(o.poziomPaliwaZRamki.has_value());
    EXPECT_EQ(o.poziomPaliwa, 0x0F);
    EXPECT_EQ(silnik.OdczytajParametrBiezacy(TSilnikAplikacji::ParametrPoziomuPaliwa).Value, 0x0F);
}

// Blocks 3 to 6 and the raw bytes the map chart follows.
TEST_F(ObrazRamkiTest, InjectorPairsMapRowCalibrationAndChartData)
{
    Ramka r;
    r.obroty = 0x0203;
    r.obciazenie = 55;
    r.koniecBloku1 = 77;
    r.statusA = 0x02;
    r.slowo(P3, 0x0123).slowo(P4, 0x0456).slowo(P7, 400).slowo(P8, 404);
    r.blok2[P5] = 150;
    r.blok2[P5 + 2] = 140;
    r.blok3 = {0xE8, 0x03, 25, 0, 0xD0, 0x07, 50, 0};  // 1000 × 0.004 ms, 25 × 0.1; 2000, 50
    r.blok4 = {27, 0, 12};
    r.blok5 = {3, 4, 9, 8, 7};
    r.blok6 = Bytes(12, 0);
    r.blok6[0] = 153;
    r.blok6[4] = 0x0B;
    r.blok6[11] = 0x42;
    const ObrazRamkiBiezacej& o = przyjmij(r.bajty());

    ASSERT_EQ(o.wtryski.size(), 2u);
    EXPECT_DOUBLE_EQ(o.Wtrysk(0).lewa, 4.0);
    EXPECT_DOUBLE_EQ(o.Wtrysk(0).prawa, 2.5);
    EXPECT_DOUBLE_EQ(o.Wtrysk(1).lewa, 8.0);
    EXPECT_DOUBLE_EQ(o.Wtrysk(2).lewa, 0.0) << "a row the block does not reach";

    ASSERT_TRUE(o.wierszMapy.has_value());
    EXPECT_EQ(o.wierszMapy->rodzaj, 3);
    EXPECT_EQ(o.wierszMapy->indeks, 4);
    EXPECT_EQ(o.wierszMapy->komorki, (Bytes{9, 8, 7}));
    const auto obraz = silnik.Stan().Obraz();
    const std::size_t kolumna = 1024 + 4 * D::KomorekKolumnyMapy;
    EXPECT_EQ(Bytes(obraz.begin() + kolumna, obraz.begin() + kolumna + 3), (Bytes{9, 8, 7}));

    ASSERT_TRUE(o.kalibracja.has_value());
    EXPECT_EQ(o.kalibracja->stan, 153);
    EXPECT_EQ(o.kalibracja->maskaFaz, 0x0B);
    EXPECT_EQ(o.kalibracja->flagi, 0x42);

    const ObrazRamkiBiezacej::DaneWykresuMapy& m = o.wykresMapy;
    EXPECT_TRUE(m.sa);
    EXPECT_TRUE(m.bitPaliwa);
    EXPECT_EQ(m.obrotySurowe, 0x0203);
    EXPECT_EQ(m.obciazenie, 55);
    EXPECT_EQ(m.obciazenieSlowo, 0x0123);
    EXPECT_EQ(m.cisnienieGazu, 0x0456);
    EXPECT_EQ(m.sonda1, 400);
    EXPECT_EQ(m.sonda2, 404);
    EXPECT_EQ(m.temperaturaReduktora, 150);
    EXPECT_EQ(m.temperaturaGazu, 140);
    EXPECT_EQ(m.czasBenzyny, 77);
    EXPECT_EQ(m.znacznikBloku4, 27);
    EXPECT_EQ(m.rodzajBloku4, 12);
    EXPECT_EQ(o.ramka, r.bajty()) << "the oscilloscope records the frame as received";
}

// Frames whose lengths do not add up are read up to their end and no further: what lies past it
// is absent, never taken from the next block or from beyond the frame.
TEST_F(ObrazRamkiTest, FramesCutShortOrWithLengthsPastTheirEnd)
{
    Ramka pelna;
    pelna.blok3 = {0xE8, 0x03, 25, 0, 0xE8, 0x03, 25, 0};
    pelna.blok5 = {2, 1, 5, 5};
    pelna.blok6 = Bytes(12, 1);
    const Bytes wzor = pelna.bajty();
    const std::size_t b = 8 + D::DlugoscBloku1Typu0;
    const std::size_t blok3 = b + 1 + pelna.blok2.size() + 1;

    Ramka dlugiBlok3 = pelna;
    dlugiBlok3.dlugoscBloku3 = 200;
    Ramka dlugiBlok6 = pelna;
    dlugiBlok6.dlugoscBloku6 = 40;

    const struct
    {
        const char* nazwa;
        Bytes ramka;
        std::size_t par;
        bool mapa, kalibracja, wykres;
    } przypadki[] = {
        {"whole", wzor, 2, true, true, true},
        {"the header alone", Bytes(wzor.begin(), wzor.begin() + 7), 0, false, false, false},
        {"cut inside block 2", Bytes(wzor.begin(), wzor.begin() + static_cast<long>(b) + 10), 0, false, false, false},
        {"cut inside block 3", Bytes(wzor.begin(), wzor.begin() + static_cast<long>(blok3) + 5), 2, false, false, true},
        {"block 3 longer than the frame", dlugiBlok3.bajty(), 50, false, false, true},
        {"block 6 longer than the frame", dlugiBlok6.bajty(), 2, true, false, true},
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.nazwa);
        const ObrazRamkiBiezacej& o = przyjmij(c.ramka);
        // As many pairs as block 3 says it holds; those past the frame's end read as 0.
        EXPECT_EQ(o.wtryski.size(), c.par);
        const std::size_t wRamce = c.ramka.size() > blok3 ? (c.ramka.size() - blok3) / 4 : 0;
        for (std::size_t k = wRamce; k < o.wtryski.size(); ++k)
            EXPECT_EQ(o.Wtrysk(k).lewa, 0.0) << k;
        EXPECT_EQ(o.wierszMapy.has_value(), c.mapa);
        EXPECT_EQ(o.kalibracja.has_value(), c.kalibracja);
        EXPECT_EQ(o.wykresMapy.sa, c.wykres);
        EXPECT_EQ(o.ramka, c.ramka);
    }
}

// The map chart takes only live frames.
TEST_F(ObrazRamkiTest, AFrameOfAnotherTypeGivesTheChartNothing)
{
    Bytes r = Ramka{}.bajty();
    r[D::TypRamki] = 0x21;
    EXPECT_FALSE(przyjmij(r).wykresMapy.sa);
}

// Map rows are in the image when the frame is announced, so whatever follows the frame shows them.
TEST_F(ObrazRamkiTest, AFrameIsAnnouncedOnceWithItsMapRowAlreadyInTheImage)
{
    Ramka r;
    r.blok5 = {2, 3, 61, 62};
    przyjmij(r.bajty());
    EXPECT_EQ(zmiany, (std::vector<Zmiana>{Zmiana::Mapy, Zmiana::ParametryBiezace}));
    EXPECT_EQ(mapaPrzyOgloszeniu, 61);
    EXPECT_TRUE(silnik.Stan().DaneBiezace());
}

// When live data stop, the values are at rest; the state bits stay the last frame's, which the
// side panel's rest picture keeps.
TEST_F(ObrazRamkiTest, NoLiveDataPutsTheValuesAtRestAndKeepsTheStateBits)
{
    Ramka r;
    r.statusA = 0x03;
    r.statusB = 0x21;
    r.obroty = 900;
    r.slowo(P3, 1000);
    przyjmij(r.bajty());
    ASSERT_NE(silnik.Stan().RamkaBiezaca().Parametr(1).wartosc, 0.0);
    zmiany.clear();
    silnik.ObsluzKomunikat(2, KomunikatLacza::Rozlaczony, 0, 0, nullptr, nullptr, 0);
    EXPECT_EQ(zmiany, (std::vector<Zmiana>{Zmiana::BrakDanychBiezacych}));
    const ObrazRamkiBiezacej& o = silnik.Stan().RamkaBiezaca();
    EXPECT_FALSE(silnik.Stan().DaneBiezace());
    for (int id = 0; id < ObrazRamkiBiezacej::ParametrowRamki; ++id)
        EXPECT_EQ(o.Parametr(id).wartosc, 0.0) << id;
    EXPECT_EQ(o.tryb, 3);
    EXPECT_TRUE(o.stacyjka);
    EXPECT_TRUE(o.wyroznienie);
}

}  // namespace
