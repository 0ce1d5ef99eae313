/*
 * Tests reading the 32-byte header of a firmware image file into InformacjePlikOrvoImg, choosing
 * which images to list for a controller, and scanning folders for image files. The helpers fill a
 * header with known values at the offsets the Naglowek constants name and hand it to ZNaglowka
 * with a file size. WybierzObrazy then filters and orders these records against one fixed
 * SterownikInformacje. The last test writes real files and reads them through CzytajObrazy and
 * ZPliku.
 */
#include "InformacjePlikOrvoImg.h"

#include "SterownikInformacje.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <gtest/gtest.h>

namespace {

using H = InformacjePlikOrvoImg::Naglowek;
// The size of a full file: 32 header bytes plus the body. The cases use it as the normal size and
// vary from it.
constexpr qint64 Pelny = 32 + 57344;

// The defaults give a release of 2012-03-01 at 10:20:30 and bytes 17 to 20 equal to the
// controller's bytes in sterownik(). Each case overrides single fields with designated
// initializers.
struct Naglowek
{
    int b17 = 0, b18 = 2, b19 = 4, b20 = 1, wersja = 5;
    int rok = 12, miesiac = 3, dzien = 1, godzina = 10, minuta = 20, sekunda = 30;
};

std::array<std::uint8_t, 32> bajty(const Naglowek& n)
{
    std::array<std::uint8_t, 32> b{};
    // Bytes not set below are non-zero, so they differ from the zeros that a cut-short header
    // reads as.
    b.fill(0xEE);
    b[H::Bajt15] = 7;
    b[H::WersjaCzwarta] = static_cast<std::uint8_t>(n.b17);
    b[H::WersjaPierwsza] = static_cast<std::uint8_t>(n.b18);
    b[H::LiczbaCylindrow] = static_cast<std::uint8_t>(n.b19);
    b[H::SeriaModelu] = static_cast<std::uint8_t>(n.b20);
    b[H::Wersja] = static_cast<std::uint8_t>(n.wersja);
    b[H::Rok] = static_cast<std::uint8_t>(n.rok);
    b[H::Miesiac] = static_cast<std::uint8_t>(n.miesiac);
    b[H::Dzien] = static_cast<std::uint8_t>(n.dzien);
    b[H::Godzina] = static_cast<std::uint8_t>(n.godzina);
    b[H::Minuta] = static_cast<std::uint8_t>(n.minuta);
    b[H::Sekunda] = static_cast<std::uint8_t>(n.sekunda);
    return b;
}

// Dereferences the result directly. This relies on a full header with size Pelny giving an image,
// as the "plain" case shows.
InformacjePlikOrvoImg obraz(const Naglowek& n, const QString& nazwa = QStringLiteral("a.img"))
{
    const auto b = bajty(n);
    return *InformacjePlikOrvoImg::ZNaglowka(b, Pelny, nazwa);
}

/// The emulator's controller: bytes 8 to 11 = 0, 2, 4, 1; model index 3; firmware of 2023-11-02.
SterownikInformacje sterownik()
{
    SterownikInformacje s;
    s.IndeksModelu = 3;
    s.WersjaCzwarta = 0;
    s.WersjaPierwsza = 2;
    s.LiczbaCylindrow = 4;
    s.SeriaModelu = 1;
    s.DataOprogramowania = QStringLiteral("2023-11-02");
    return s;
}

}  // namespace

TEST(InformacjePlikOrvoImg, HeaderFieldsDatesAndDamagedHeaders)
{
    // dlugoscNaglowka is how many of the 32 bytes are passed, and rozmiar is the file size
    // reported. An invalid date or time is expected to read as "00:00:00".
    struct Case
    {
        const char* nazwa;
        Naglowek n;
        qint64 rozmiar;
        std::size_t dlugoscNaglowka;
        bool obraz;
        const char* data;
        const char* czas;
        bool chwilaPoprawna;
    };
    // A bad date and a bad time fail apart: each reads as "00:00:00" while the other keeps its
    // value, yet ChwilaWydania is invalid when either is. Cut after 23 bytes, the header loses
    // both, because the missing bytes read as 0. A file of exactly 32 bytes, with no body, gives
    // no image at all.
    const Case cases[] = {
        {"plain", {}, Pelny, 32, true, "2012-03-01", "10:20:30", true},
        {"longer body", {}, Pelny + 1000, 32, true, "2012-03-01", "10:20:30", true},
        {"impossible date", {.miesiac = 13}, Pelny, 32, true, "00:00:00", "10:20:30", false},
        {"impossible time", {.godzina = 25}, Pelny, 32, true, "2012-03-01", "00:00:00", false},
        {"31 February", {.miesiac = 2, .dzien = 31}, Pelny, 32, true, "00:00:00", "10:20:30", false},
        // A header cut short reads as far as it goes: the missing bytes are 0.
        {"header cut after byte 22", {}, Pelny, 23, true, "00:00:00", "00:00:00", false},
        // A shorter body is padded with zeros when it is uploaded; only a missing one is no image.
        {"a 1000-byte body", {}, 32 + 1000, 32, true, "2012-03-01", "10:20:30", true},
        {"one byte of body", {}, 33, 32, true, "2012-03-01", "10:20:30", true},
        {"header without body", {}, 32, 32, false, "", "", false},
        {"empty file", {}, 0, 0, false, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazwa);
        const auto b = bajty(c.n);
        // first(n) passes only the leading n bytes, so the parser sees a header shorter than 32
        // bytes.
        const auto o = InformacjePlikOrvoImg::ZNaglowka(std::span(b).first(c.dlugoscNaglowka), c.rozmiar,
                                                        QStringLiteral("/x/y.img"));
        ASSERT_EQ(o.has_value(), c.obraz);
        if (!o)
            continue;
        EXPECT_EQ(o->Bajt15, 7);
        EXPECT_EQ(o->Bajt17, c.n.b17);
        EXPECT_EQ(o->Bajt18, c.n.b18);
        EXPECT_EQ(o->Bajt19, c.n.b19);
        EXPECT_EQ(o->Bajt20, c.n.b20);
        EXPECT_EQ(o->DataWydania, QString::fromLatin1(c.data));
        EXPECT_EQ(o->CzasWydania, QString::fromLatin1(c.czas));
        EXPECT_EQ(o->ChwilaWydania.isValid(), c.chwilaPoprawna);
        EXPECT_EQ(o->Sciezka, QStringLiteral("/x/y.img"));
    }
    // Cut after byte 22: the version (byte 21) survives.
    const auto b = bajty({.wersja = 9});
    EXPECT_EQ(InformacjePlikOrvoImg::ZNaglowka(std::span(b).first(22), Pelny, {})->Wersja, 9);
}

TEST(InformacjePlikOrvoImg, ListingOrderSelectionAndNewerNotice)
{
    struct Case
    {
        const char* nazwa;
        std::vector<InformacjePlikOrvoImg> pliki;
        std::vector<QString> kolejnosc;  // file names of the listed images
        int zaznaczony;
        bool nowszy;
    };
    // In these cases the listed images go newest first, and an impossible date sorts last. An
    // image whose byte 20 differs from the controller's is left out. zaznaczony is 0 when the
    // latest image of all, listed or not, also has the highest version, and -1 otherwise.
    // nowszyIstnieje needs a release day after the firmware date; a later hour on the same day
    // does not count.
    const Case cases[] = {
        {"two images, the latest also the highest version",
         {obraz({.wersja = 4, .rok = 11, .miesiac = 12, .dzien = 15}, "old"), obraz({.wersja = 5}, "new")},
         {"new", "old"},
         0,
         false},
        {"an image of another series is not listed but counts for the selection",
         {obraz({.wersja = 5}, "mine"), obraz({.b20 = 2, .wersja = 6, .rok = 13}, "other")},
         {"mine"},
         -1,
         false},
        {"latest image has a lower version than an older one: nothing selected",
         {obraz({.wersja = 9, .rok = 10}, "older"), obraz({.wersja = 5}, "newer")},
         {"newer", "older"},
         -1,
         false},
        {"released after the controller's firmware",
         {obraz({.wersja = 5, .rok = 24, .miesiac = 1, .dzien = 2}, "fresh")},
         {"fresh"},
         0,
         true},
        {"same day as the controller's firmware is not newer",
         {obraz({.wersja = 5, .rok = 23, .miesiac = 11, .dzien = 2, .godzina = 23}, "same")},
         {"same"},
         0,
         false},
        {"an impossible date sorts last",
         {obraz({.miesiac = 13}, "bad"), obraz({}, "good")},
         {"good", "bad"},
         0,
         false},
        {"nothing on disk", {}, {}, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nazwa);
        const WyborObrazow w = WybierzObrazy(c.pliki, sterownik());
        std::vector<QString> nazwy;
        for (const auto& o : w.obrazy) {
            nazwy.push_back(o.Sciezka);
            // Each listed image takes the controller's model index, 3 here.
            EXPECT_EQ(o.IndeksModelu, 3);
        }
        EXPECT_EQ(nazwy, c.kolejnosc);
        EXPECT_EQ(w.zaznaczony, c.zaznaczony);
        EXPECT_EQ(w.nowszyIstnieje, c.nowszy);
    }
}

TEST(InformacjePlikOrvoImg, ReadsFilesOfTheFirstExistingFolderAndSkipsWhatIsNoImage)
{
    QTemporaryDir dir;
    const QString pierwszy = dir.filePath(QStringLiteral("FirmWare"));
    const QString drugi = dir.filePath(QStringLiteral("data/FirmWare"));
    // A directory named like an image sits in the first folder, and the scan must pass over it.
    ASSERT_TRUE(QDir().mkpath(pierwszy + QStringLiteral("/subfolder.img")));
    ASSERT_TRUE(QDir().mkpath(drugi));
    auto zapisz = [](const QString& sciezka, qint64 rozmiar) {
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const auto b = bajty({});
        QByteArray dane(reinterpret_cast<const char*>(b.data()), 32);
        // resize pads the 32-byte header with 0x11 up to the size asked for. For short.img it cuts
        // the header to 20 bytes instead.
        dane.resize(rozmiar, '\x11');
        f.write(dane);
    };
    zapisz(pierwszy + QStringLiteral("/a.img"), Pelny);
    zapisz(pierwszy + QStringLiteral("/short.img"), 20);
    zapisz(drugi + QStringLiteral("/b.img"), Pelny);

    // The missing folder is skipped, and only the first existing one is read, so b.img does not
    // appear. short.img has no full header and subfolder.img is a directory, which leaves only
    // a.img.
    const auto obrazy = CzytajObrazy({dir.filePath(QStringLiteral("missing")), pierwszy, drugi});
    ASSERT_EQ(obrazy.size(), 1u);
    EXPECT_TRUE(obrazy[0].Sciezka.endsWith(QStringLiteral("FirmWare/a.img")));
    // A path that does not exist gives an empty optional.
    EXPECT_FALSE(InformacjePlikOrvoImg::ZPliku(dir.filePath(QStringLiteral("nothing.img"))).has_value());
}
