// Firmware upload against the emulator's boot loader: the pages that reach it, the progress
// messages, the ways an upload fails, and image files refused before anything is sent.

#include "DostepTestowyLacza.h"
#include "Nasluch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

using Postep = std::pair<int, int>;  // message code (110 .. 112), number
namespace Koniec = KoniecAktualizacji;

constexpr int Naglowek = static_cast<int>(TSterownik::NaglowekObrazu);
constexpr int Cialo = static_cast<int>(TSterownik::RozmiarOprogramowania);
constexpr int Strona = static_cast<int>(TSterownik::RozmiarStronyZapisu);

/// An image file: a header the upload must skip, then the body; every page differs from its
/// neighbours, so a page sent twice or out of place shows.
QByteArray Obraz(int bodySize)
{
    QByteArray bytes(Naglowek, '\xEE');
    for (int i = 0; i < bodySize; ++i)
        bytes.append(static_cast<char>((i * 31 + i / Strona) & 0xFF));
    return bytes;
}

/// A connected, identified link with the emulator in its application, nothing pending.
struct Wgrywanie : StanowiskoLaczaFixture
{
    Wgrywanie()
    {
        ster.Zegar().stop();
        identyfikuj();
        ster.UstawAutoPolaczenie(true);
        model.zadania.clear();
    }

    QString plik(const QByteArray& bytes, const QString& name = QStringLiteral("image.img"))
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    /// Ticks until the check holds (checked before each tick) or the count runs out; returns
    /// the ticks taken.
    int tykaj(int most, const std::function<bool()>& until = nullptr)
    {
        for (int t = 0; t < most; ++t) {
            if (until && until())
                return t;
            DostepTestowyLacza::Tyknij(ster);
        }
        return most;
    }

    /// Lets the link's queued reports arrive, and nothing else (no timer runs).
    void zdarzenia() { QCoreApplication::sendPostedEvents(&ster); }

    std::vector<Postep> postep() const
    {
        std::vector<Postep> out;
        for (const auto& k : komunikaty)
            if (k.code >= 110 && k.code <= 112)
                out.emplace_back(k.code, k.number);
        return out;
    }

    int stronyWyslane() const
    {
        return static_cast<int>(std::count_if(model.zadania.begin(), model.zadania.end(), [](const auto& z) {
            return z.typ == Ramka::Typy::Zapis && z.podtyp == Ramka::Podtypy::StronaSurowa;
        }));
    }
    bool wyslano(int typ, int podtyp) const
    {
        return std::any_of(model.zadania.begin(), model.zadania.end(),
                           [&](const auto& z) { return z.typ == typ && z.podtyp == podtyp; });
    }

    QTemporaryDir dir;
};

}  // namespace

TEST(Aktualizacja, EveryPageReachesTheBootLoaderAndTheControllerIsReadAgain)
{
    struct Case
    {
        const char* name;
        int body;
    };
    const Case cases[] = {
        {"a whole body", Cialo},
        {"a longer body: only its first 57344 bytes are the program", Cialo + 100},
        {"a 1000-byte body: the rest of the program area is zeros", 1000},
        {"a body of one byte", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wgrywanie w;
        const QByteArray image = Obraz(c.body);
        ASSERT_TRUE(w.ster.AktualizujOprogramowanie(w.plik(image)));
        ASSERT_EQ(w.postep(), (std::vector<Postep>{{KomunikatLacza::StartAktualizacji, 223}}));

        w.tykaj(400, [&] { return w.ile(KomunikatLacza::KoniecAktualizacji) > 0; });
        w.tykaj(30);

        QByteArray program = image.mid(Naglowek, Cialo);
        program.append(QByteArray(Cialo - program.size(), '\0'));
        ASSERT_EQ(w.model.stronyOprogramowania.size(), 224u);
        for (int p = 0; p < 224; ++p) {
            const auto& got = w.model.stronyOprogramowania.at(p);
            ASSERT_EQ(QByteArray(reinterpret_cast<const char*>(got.data()), static_cast<qsizetype>(got.size())),
                      program.mid(p * Strona, Strona))
                << "page " << p;
        }
        // Each page went out once, in order.
        EXPECT_EQ(w.stronyWyslane(), 224);

        std::vector<Postep> expected{{110, 223}};
        for (int p = 0; p <= 222; ++p)
            expected.emplace_back(111, p);
        expected.emplace_back(112, Koniec::Wyslana);
        EXPECT_EQ(w.postep(), expected);

        // Out of the boot loader: the controller restarts into its program and is read again.
        EXPECT_TRUE(w.wyslano(0x08, 12));
        EXPECT_FALSE(w.model.bootloader);
        EXPECT_FALSE(w.ster.Stan().TrybAktualizacji);
        EXPECT_FALSE(w.ster.Stan().FlagaBootloadera);
        const auto leave = std::find_if(w.model.zadania.begin(), w.model.zadania.end(), [](const auto& z) {
            return z.typ == Ramka::Typy::Komenda && z.podtyp == Ramka::Komendy::WyjscieZBootloadera;
        });
        const auto settings = std::find_if(leave, w.model.zadania.end(), [](const auto& z) {
            return z.typ == Ramka::Typy::Odczyt && z.podtyp == Ramka::Podtypy::WartosciNastaw;
        });
        EXPECT_NE(settings, w.model.zadania.end());
    }
}

TEST(Aktualizacja, OnePagePerTickOnceTheBootLoaderAnswersAndCommandsWaitTillTheEnd)
{
    Wgrywanie w;
    ASSERT_TRUE(w.ster.AktualizujOprogramowanie(w.plik(Obraz(Cialo))));
    w.tykaj(50, [&] { return w.ster.Stan().FlagaBootloadera; });
    ASSERT_TRUE(w.ster.Stan().FlagaBootloadera);
    EXPECT_EQ(w.ile(KomunikatLacza::StanPolaczenia), 1);
    EXPECT_EQ(w.ostatni(KomunikatLacza::StanPolaczenia)->number, StanPolaczenia::Bootloader);

    // Page 0 went out at the tick that received the boot loader's identification.
    EXPECT_EQ(w.stronyWyslane(), 1);
    // A disconnect in the middle is ignored: nothing may come between the pages.
    w.ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::Rozlacz, 0, 0, nullptr, nullptr, 0);
    EXPECT_TRUE(DostepTestowyLacza::Wnetrze(w.ster).AutoPolaczenie);

    const int ticks = w.tykaj(400, [&] { return w.ile(KomunikatLacza::KoniecAktualizacji) > 0; });
    // 223 ticks bring the acknowledgements of pages 0 .. 222 (each sending the next page);
    // the tick after that ends the upload without waiting for page 223's.
    EXPECT_EQ(ticks, 224);
    EXPECT_EQ(w.stronyWyslane(), 224);
    EXPECT_EQ(w.ostatni(KomunikatLacza::KoniecAktualizacji)->number, Koniec::Wyslana);
}

// A change-history record asked for before the upload is written, and answered, before the
// controller is sent into its boot loader: the boot loader stores no history, and the
// connection after the upload starts afresh without the record. A controller that never
// answers the record is not sent into its boot loader at all.
TEST(Aktualizacja, AHistoryRecordAskedForFirstReachesTheControllerBeforeItsBootLoader)
{
    struct Case
    {
        const char* name;
        bool answered;
    };
    const Case cases[] = {{"the record is answered", true}, {"the record is never answered", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wgrywanie w;
        std::array<std::uint8_t, 32> rekord{};
        rekord[0] = 0xEA;
        rekord[1] = 0x07;
        rekord[4] = 0x10;  // a firmware change
        w.ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::ZapiszRekordHistorii, 64, 0, nullptr, rekord.data(),
                               static_cast<int>(rekord.size()));
        w.model.usterki.wstrzymajPotwierdzenia = !c.answered;
        ASSERT_TRUE(w.ster.AktualizujOprogramowanie(w.plik(Obraz(Cialo))));
        w.tykaj(400, [&] { return w.ile(KomunikatLacza::KoniecAktualizacji) > 0; });
        w.zdarzenia();

        const auto gdzie = [&](int typ, int podtyp) {
            return std::find_if(w.model.zadania.begin(), w.model.zadania.end(),
                                [&](const auto& z) { return z.typ == typ && z.podtyp == podtyp; });
        };
        const auto zapis = gdzie(0x04, 0x5F);
        const auto wejscie = gdzie(0x08, 5);
        ASSERT_NE(zapis, w.model.zadania.end()) << "the record was never sent";
        ASSERT_EQ(w.ile(KomunikatLacza::KoniecAktualizacji), 1);
        if (c.answered) {
            ASSERT_NE(wejscie, w.model.zadania.end());
            EXPECT_LT(zapis, wejscie);
            EXPECT_EQ(w.model.historia[64 + 4], 0x10);
            EXPECT_EQ(w.ostatni(KomunikatLacza::KoniecAktualizacji)->number, Koniec::Wyslana);
            EXPECT_EQ(w.model.stronyOprogramowania.size(), 224u);
        } else {
            // The controller stays in its program; the no-reply restart ends the upload.
            EXPECT_EQ(wejscie, w.model.zadania.end());
            EXPECT_EQ(w.stronyWyslane(), 0);
            EXPECT_EQ(w.ostatni(KomunikatLacza::KoniecAktualizacji)->number, Koniec::Przerwana);
        }
    }
}

// A deliberate departure that mends a fault: by the upload's rule a restart of the connection in
// the middle of an upload ends it without any end message, which leaves the window's upload mark
// set for good and the firmware window impossible to close. Here such an end is reported too, as
// message 112 with number 4 (Przerwana), beside the rule's numbers 1 and 2.
TEST(Aktualizacja, FailuresEndWithAFailureNumber)
{
    using F = Wgrywanie;
    struct Case
    {
        const char* name;
        std::function<void(F&)> setup;  // after the load
        std::function<void(F&, int tick)> each;  // before each tick (may be empty)
        int ticks;
        int number;  // message 112's
        int pagesSent;  // at most (-1: not checked)
    };
    const Case cases[] = {
        {"acknowledgements withheld, nothing else answered: the no-reply restart ends it",
         [](F& f) { f.model.usterki.wstrzymajPotwierdzenia = true; }, nullptr, 60, Koniec::Przerwana, 1},
        {"acknowledgements withheld while other replies keep coming: not acknowledged in time",
         [](F& f) { f.model.usterki.wstrzymajPotwierdzenia = true; },
         [](F& f, int) {
             // A reply for another page counts as an answer but acknowledges nothing.
             if (f.ster.Stan().FlagaBootloadera)
                 f.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpZapis, Ramka::Podtypy::StronaSurowa, {0x77, 0}));
         },
         60, Koniec::BrakPotwierdzenia, 1},
        {"the controller falls silent in the middle", [](F&) {},
         [](F& f, int) {
             if (f.ile(KomunikatLacza::StronaPotwierdzona) == 10)
                 f.model.usterki.cisza = 1000;
         },
         80, Koniec::Przerwana, 12},
        {"the controller never leaves its program", [](F&) {},
         [](F& f, int) {
             // The boot loader request is lost: identification comes from the program.
             f.model.bootloader = false;
         },
         60, Koniec::Przerwana, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wgrywanie w;
        ASSERT_TRUE(w.ster.AktualizujOprogramowanie(w.plik(Obraz(Cialo))));
        c.setup(w);
        for (int t = 0; t < c.ticks; ++t) {
            if (c.each)
                c.each(w, t);
            DostepTestowyLacza::Tyknij(w.ster);
        }
        w.zdarzenia();
        // One end, and it is not success.
        ASSERT_EQ(w.ile(KomunikatLacza::KoniecAktualizacji), 1);
        EXPECT_EQ(w.ostatni(KomunikatLacza::KoniecAktualizacji)->number, c.number);
        EXPECT_LE(w.stronyWyslane(), c.pagesSent);
        EXPECT_LT(w.model.stronyOprogramowania.size(), 224u);
    }
}

TEST(Aktualizacja, AfterAPageTimesOutTheRetryStartsAgainFromTheFirstPage)
{
    Wgrywanie w;
    w.model.usterki.wstrzymajPotwierdzenia = true;
    const QString path = w.plik(Obraz(Cialo));
    ASSERT_TRUE(w.ster.AktualizujOprogramowanie(path));
    for (int t = 0; t < 60; ++t) {
        if (w.ster.Stan().FlagaBootloadera)
            w.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpZapis, Ramka::Podtypy::StronaSurowa, {0x77, 0}));
        DostepTestowyLacza::Tyknij(w.ster);
    }
    ASSERT_EQ(w.postep(),
              (std::vector<Postep>{{KomunikatLacza::StartAktualizacji, 223},
                                   {KomunikatLacza::KoniecAktualizacji, Koniec::BrakPotwierdzenia}}));
    EXPECT_EQ(w.stronyWyslane(), 1);  // waiting, not resending

    // The user tries again once the line is sound.
    w.model.usterki.wstrzymajPotwierdzenia = false;
    w.model.zadania.clear();
    w.komunikaty.clear();
    ASSERT_TRUE(w.ster.AktualizujOprogramowanie(path));
    w.tykaj(400, [&] { return w.ile(KomunikatLacza::KoniecAktualizacji) > 0; });
    EXPECT_EQ(w.stronyWyslane(), 224);
    EXPECT_EQ(w.model.zadania.front().typ, Ramka::Typy::Komenda);  // the boot loader is asked for again
    ASSERT_EQ(w.postep().size(), 225u);
    EXPECT_EQ(w.postep()[1], (Postep{111, 0}));
    EXPECT_EQ(w.postep().back(), (Postep{112, Koniec::Wyslana}));
}

TEST(Aktualizacja, ARetryWaitsForItsOwnAcknowledgementOfTheFirstPage)
{
    // The boot loader acknowledges page 0 and then nothing more; other replies keep the link up
    // (28/0D counts as an answer and acknowledges nothing).
    Wgrywanie w;
    const QString path = w.plik(Obraz(Cialo));
    ASSERT_TRUE(w.ster.AktualizujOprogramowanie(path));
    const auto tick = [&] {
        if (w.ster.Stan().FlagaBootloadera)
            w.port->Wstaw(ramkaOdpowiedzi(Ramka::Typy::OdpKomenda, Ramka::Komendy::PlaskiMnoznik, {}));
        DostepTestowyLacza::Tyknij(w.ster);
    };
    for (int t = 0; t < 50 && w.stronyWyslane() == 0; ++t)
        tick();
    ASSERT_EQ(w.stronyWyslane(), 1);
    w.model.usterki.wstrzymajPotwierdzenia = true;  // page 0's acknowledgement is already on its way
    for (int t = 0; t < 60 && w.ile(KomunikatLacza::KoniecAktualizacji) == 0; ++t)
        tick();
    ASSERT_EQ(w.postep(),
              (std::vector<Postep>{{KomunikatLacza::StartAktualizacji, 223},
                                   {KomunikatLacza::StronaPotwierdzona, 0},
                                   {KomunikatLacza::KoniecAktualizacji, Koniec::BrakPotwierdzenia}}));

    // The user retries; the boot loader still acknowledges nothing. The last upload's
    // acknowledgement of page 0 is no answer to this one's page 0: only that page goes out, and
    // the retry ends as unacknowledged without reporting any page done.
    w.model.zadania.clear();
    w.komunikaty.clear();
    ASSERT_TRUE(w.ster.AktualizujOprogramowanie(path));
    for (int t = 0; t < 80 && w.ile(KomunikatLacza::KoniecAktualizacji) == 0; ++t)
        tick();
    EXPECT_EQ(w.stronyWyslane(), 1);
    EXPECT_EQ(w.postep(),
              (std::vector<Postep>{{KomunikatLacza::StartAktualizacji, 223},
                                   {KomunikatLacza::KoniecAktualizacji, Koniec::BrakPotwierdzenia}}));
}

// A deliberate departure that mends two faults: by the upload's rule an image file that cannot be
// read ends silently (the window, marked busy by then, waits for an end that never comes and
// cannot be closed), and one without a body uploads 224 pages of zeros over the controller's
// program. Here both are refused before anything is sent, and the end is reported as message 112
// with number 3 (ZlyObraz).
TEST(Aktualizacja, AnImageWithoutABodyIsRefusedBeforeAnythingIsSent)
{
    struct Case
    {
        const char* name;
        int size;  // file size; -1: no such file, -2: a folder
    };
    const Case cases[] = {
        {"no such file", -1},
        {"a folder", -2},
        {"empty", 0},
        {"a header cut short", Naglowek - 1},
        {"header only, no body", Naglowek},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Wgrywanie w;
        // What a previous load left must survive the refusal.
        auto& bufor = DostepTestowyLacza::Wnetrze(w.ster).BuforOprogramowania;
        std::fill(bufor.begin(), bufor.end(), std::uint8_t{0x5A});
        QString path = w.dir.filePath(QStringLiteral("missing.img"));
        if (c.size == -2) {
            path = w.dir.filePath(QStringLiteral("folder.img"));
            ASSERT_TRUE(QDir().mkpath(path));
        } else if (c.size >= 0) {
            path = w.plik(Obraz(std::max(c.size - Naglowek, 0)).left(c.size));
        }

        EXPECT_FALSE(w.ster.AktualizujOprogramowanie(path));
        // The end is reported from the event loop, after the caller's own start.
        EXPECT_EQ(w.ile(KomunikatLacza::KoniecAktualizacji), 0);
        w.zdarzenia();
        EXPECT_EQ(w.postep(), (std::vector<Postep>{{KomunikatLacza::KoniecAktualizacji, Koniec::ZlyObraz}}));
        EXPECT_TRUE(w.logi.contains(QStringLiteral("Nie można odczytać pliku oprogramowania %1").arg(path)));

        w.tykaj(40);
        EXPECT_FALSE(w.wyslano(0x08, 5));
        EXPECT_EQ(w.stronyWyslane(), 0);
        EXPECT_FALSE(w.ster.Stan().TrybAktualizacji);
        EXPECT_FALSE(w.model.bootloader);
        EXPECT_TRUE(std::all_of(DostepTestowyLacza::Wnetrze(w.ster).BuforOprogramowania.begin(),
                                DostepTestowyLacza::Wnetrze(w.ster).BuforOprogramowania.end(),
                                [](std::uint8_t b) { return b == 0x5A; }));
    }
}

TEST(Aktualizacja, TheBootLoaderEnteredWithoutAnImageSendsNoPages)
{
    // A deliberate departure that mends a fault: by the page loop's rule, entering the boot
    // loader from the service console with no image loaded flashes the empty buffer. Here no
    // page goes out without an image.
    Wgrywanie w;
    w.ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::WejdzDoBootloadera, 0, 0, nullptr, nullptr, 0);
    w.tykaj(12);
    ASSERT_TRUE(w.ster.Stan().FlagaBootloadera);
    ASSERT_TRUE(w.ster.Stan().TrybAktualizacji);
    EXPECT_EQ(w.stronyWyslane(), 0);
    EXPECT_TRUE(w.postep().empty());
}
