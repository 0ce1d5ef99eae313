// The 100 ms tick against the in-process emulator: which request goes out at which tick,
// how flags are resent, cleared and raised again, and how waits skip ticks.

#include "AdresyNastaw.h"
#include "DostepTestowyLacza.h"
#include "Nasluch.h"

#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

namespace {

using Zadanie = std::pair<int, int>;  // type, subtype as the emulator received them

/// A connected, identified link with nothing pending, so each case sees only its own requests.
struct Harmonogram : StanowiskoLaczaFixture
{
    // Builds on the fixture's connected link, identifies it, and turns automatic connection on. It
    // then empties the emulator's request record, so a case's expected list starts with that
    // case's own first request and not with the identification traffic.
    Harmonogram()
    {
        identyfikuj();
        ster.UstawAutoPolaczenie(true);
        model.zadania.clear();
    }

    // Every command goes in as Nadawca::Silnik, the only sender the link obeys (see the case with
    // sender 3). The fifth argument is always nullptr here. Optional data and length are passed
    // through for block writes.
    void komenda(int code, int number = 0, int value = 0, const std::uint8_t* data = nullptr, int length = 0)
    {
        ster.ObsluzKomunikat(Nadawca::Silnik, code, number, value, nullptr, data, length);
    }

    /// Ticks (the emulator answering) until a tick sends only the live-data request.
    void doSpokoju()
    {
        // Bounded at 200 ticks, so a link that keeps finding work fails the test instead of
        // looping forever.
        for (int t = 0; t < 200; ++t) {
            const std::size_t przed = model.zadania.size();
            DostepTestowyLacza::Tyknij(ster);
            // A settled tick adds exactly one request, and it is a live-data request. A tick that
            // sends a read or write, or nothing at all, keeps the loop going.
            if (model.zadania.size() == przed + 1 && model.zadania.back().typ == Ramka::Typy::Biezace)
                return;
        }
        ADD_FAILURE() << "the link never settled";
    }

    /// The controller says again who it is, now with maps of 24 x 24 cells: a map or RPM
    /// correction no longer fits in one request frame.
    void duzeMapy()
    {
        // Starts from the emulator's own identification payload, so only the map size differs from
        // what the link already knows.
        std::vector<std::uint8_t> id = model.Identyfikacja();
        // The payload excludes the frame header, so a field's frame offset minus Ramka::Naglowek
        // gives its index in the payload.
        id.at(Ramka::Ident::Kolumny - Ramka::Naglowek) = 24;
        id.at(Ramka::Ident::Wiersze - Ramka::Naglowek) = 24;
        // The reply is put straight into the port and read at once with Odbior, without waiting
        // for a tick to fetch it.
        port->Wstaw(model.Ramka(Ramka::Typy::OdpInformacje, Ramka::Podtypy::Identyfikacja, id));
        DostepTestowyLacza::Odbior(ster);
        // 24 x 24 = 576 cells shows the link took the new size before any write of a map or
        // correction is tried.
        ASSERT_EQ(ster.Stan().LiczbaKolumn * ster.Stan().LiczbaWierszy, 576);
        // Lets any reads set off by the new identification finish, so the caller's cleared record
        // holds only what follows.
        doSpokoju();
    }

    // Keeps only type and subtype, in the order the emulator got them, so the payload does not
    // take part in comparisons.
    std::vector<Zadanie> wyslane() const
    {
        std::vector<Zadanie> out;
        for (const auto& z : model.zadania)
            out.emplace_back(z.typ, z.podtyp);
        return out;
    }
};

// Formats each pair as two lowercase hex digits, so mismatches print readably. For example, type
// 16 and subtype 10 give "10/0a ". Comparing these strings shows the whole sequence when a case
// fails.
std::string opis(const std::vector<Zadanie>& v)
{
    std::string s;
    for (const auto& [t, st] : v)
        s += QStringLiteral("%1/%2 ").arg(t, 2, 16, QLatin1Char('0')).arg(st, 2, 16, QLatin1Char('0')).toStdString();
    return s;
}

}  // namespace

// Each case builds a fresh fixture, runs its setup, and then runs the given number of ticks. The
// optional before hook runs ahead of each tick. Afterwards the case compares the requests sent and
// runs its optional check.
TEST(Harmonogram, FlagSemantics)
{
    using F = Harmonogram;
    struct Case
    {
        const char* name;
        std::function<void(F&)> setup;  // before the first tick
        int ticks;
        std::vector<Zadanie> expected;  // requests in the order they went out
        std::function<void(F&, int tick)> before;  // before each tick (may be empty)
        std::function<void(F&)> check;  // after the last tick (may be empty)
    };
    // In the first case, the first live-data request has subtype 0. Once a live frame has come
    // back, the later ones use 0x0A.
    const Case cases[] = {
        {"nothing pending: live data, the map mode taken from the first frame",
         [](F&) {},
         3,
         {{Ramka::Typy::Biezace, 0x00}, {Ramka::Typy::Biezace, 0x0A}, {Ramka::Typy::Biezace, 0x0A}},
         nullptr,
         nullptr},
        {"an unanswered setting write is resent after each wait",
         [](F& f) {
             // The emulator withholds acknowledgements, so the write is never confirmed. In 7
             // ticks it goes out three times, with waits in between, and its flag is still raised
             // (value 2) at the end.
             f.model.usterki.wstrzymajPotwierdzenia = true;
             f.komenda(KomendaLacza::ZmianaNastawy, 5, 7);
         },
         7,
         {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy},
          {Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy},
          {Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy}},
         nullptr,
         [](F& f) { EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zadania[Poziom::ZmianaNastawy], 2); }},
        {"raised again while in flight: goes out once more, then stops",
         [](F& f) { f.komenda(KomendaLacza::ZmianaNastawy, 5, 7); },
         7,
         {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy},
          {Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy},
          {Ramka::Typy::Biezace, 0x00}},
         [](F& f, int tick) {
             // The second raise comes at tick 1, while the first write is still awaiting its
             // reply. It must cause exactly one more send, carrying the new value, after which the
             // flag drops to 0.
             if (tick == 1)
                 f.komenda(KomendaLacza::ZmianaNastawy, 5, 8);
         },
         [](F& f) {
             // Byte 4 of the second request's payload carries the value 8 from the second raise,
             // not the 7 from the first.
             EXPECT_EQ(f.model.zadania[1].ladunek.at(4), 8);  // the second raise's value
             EXPECT_EQ(f.model.nastawy[5], 8);
             EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zadania[Poziom::ZmianaNastawy], 0);
         }},
        {"a map read waits four ticks: nothing is read before the fifth",
         [](F& f) { f.komenda(KomendaLacza::CzytajMapeBenzyny); },
         6,
         {{Ramka::Typy::Odczyt, Ramka::Podtypy::MapaBenzyny}, {Ramka::Typy::Biezace, 0x00}},
         [](F& f, int tick) {
             // The read goes out at tick 0. Checked before ticks 1 to 5 run, no map message has
             // arrived yet; after the sixth tick exactly one has.
             if (tick >= 1 && tick <= 5) {
                 EXPECT_EQ(f.ile(KomunikatLacza::MapaBenzyny), 0) << "tick " << tick;
             }
         },
         [](F& f) { EXPECT_EQ(f.ile(KomunikatLacza::MapaBenzyny), 1); }},
        {"one-shot flag: sent once even without a reply",
         [](F& f) {
             // The emulator stays silent, yet the calibration command is sent only once. Live data
             // follow at the next two ticks.
             f.model.usterki.cisza = 10;
             // The number 3 travels as byte 0 of the command's payload, as the check confirms.
             f.komenda(KomendaLacza::Rozkaz8_4, 3);
         },
         3,
         {{Ramka::Typy::Komenda, Ramka::Komendy::Kalibracja}, {Ramka::Typy::Biezace, 0}, {Ramka::Typy::Biezace, 0}},
         nullptr,
         [](F& f) { EXPECT_EQ(f.model.zadania[0].ladunek.at(0), 3); }},
        {"beeper test: one-shot flag resent at every tick until its reply",
         [](F& f) {
             // Two unanswered sends, then a third that is answered. This command is resent at
             // every tick rather than after a wait, and live data resume at tick 4.
             f.model.usterki.cisza = 2;
             f.komenda(KomendaLacza::TestBrzeczyka, 9);
         },
         4,
         {{Ramka::Typy::Komenda, Ramka::Komendy::TestBrzeczyka},
          {Ramka::Typy::Komenda, Ramka::Komendy::TestBrzeczyka},
          {Ramka::Typy::Komenda, Ramka::Komendy::TestBrzeczyka},
          {Ramka::Typy::Biezace, 0}},
         nullptr,
         nullptr},
        {"the higher level goes first",
         [](F& f) {
             // The map read is raised before the setting write, yet the write goes out first:
             // order follows level, not arrival.
             f.komenda(KomendaLacza::CzytajMapeBenzyny);
             f.komenda(KomendaLacza::ZmianaNastawy, 5, 7);
         },
         4,
         {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy}, {Ramka::Typy::Odczyt, Ramka::Podtypy::MapaBenzyny}},
         nullptr,
         nullptr},
        {"writing setting 63 re-reads the settings and both tables",
         [](F& f) { f.komenda(KomendaLacza::ZmianaNastawy, AdresNastawy::Algorytm, 1); },
         17,
         {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::Mnoznik2D},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::OdczytKorekcjiObrotow},
          {Ramka::Typy::Biezace, 0}},
         nullptr,
         nullptr},
        {"the pattern write sends nothing and holds nothing back",
         [](F& f) { f.komenda(KomendaLacza::ZapiszWzor); },
         4,
         {{Ramka::Typy::Biezace, 0}},
         nullptr,
         [](F& f) { EXPECT_TRUE(f.logi.contains(QStringLiteral("Zapis jako wzór"))); }},
        {"special settings go out in their order, each once",
         [](F& f) {
             // Raised in reverse order, the two special settings still go out lowest first, each
             // once. They land in settings 120 and 121, as the check shows.
             f.komenda(KomendaLacza::PierwszaNastawaSpecjalna + 1, 44);
             f.komenda(KomendaLacza::PierwszaNastawaSpecjalna, 33);
         },
         3,
         {{Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy},
          {Ramka::Typy::Zapis, Ramka::Podtypy::Nastawy},
          {Ramka::Typy::Biezace, 0}},
         nullptr,
         [](F& f) {
             EXPECT_EQ(f.model.nastawy[120], 33);
             EXPECT_EQ(f.model.nastawy[121], 44);
         }},
        {"freeze frames: eight pages in turn, one message at the end",
         [](F& f) { f.komenda(KomendaLacza::CzytajRamkiZamrozone); },
         17,
         {{Ramka::Typy::Odczyt, Ramka::Podtypy::PierwszaRamkaZamrozona},
          {Ramka::Typy::Odczyt, 0x11},
          {Ramka::Typy::Odczyt, 0x12},
          {Ramka::Typy::Odczyt, 0x13},
          {Ramka::Typy::Odczyt, 0x14},
          {Ramka::Typy::Odczyt, 0x15},
          {Ramka::Typy::Odczyt, 0x16},
          {Ramka::Typy::Odczyt, Ramka::Podtypy::OstatniaRamkaZamrozona},
          {Ramka::Typy::Biezace, 0}},
         nullptr,
         [](F& f) { EXPECT_EQ(f.ile(KomunikatLacza::RamkiZamrozone), 1); }},
        {"oscilloscope: pages in turn, a live-data frame after every five",
         [](F& f) { f.ster.WlaczOscyloskopSterownika(); },
         23,
         {{Ramka::Typy::Odczyt, 0},
          {Ramka::Typy::Odczyt, 1},
          {Ramka::Typy::Odczyt, 2},
          {Ramka::Typy::Odczyt, 3},
          {Ramka::Typy::Odczyt, 4},
          {Ramka::Typy::Biezace, 0x00},
          {Ramka::Typy::Odczyt, 5},
          {Ramka::Typy::Odczyt, 6},
          {Ramka::Typy::Odczyt, 7},
          {Ramka::Typy::Odczyt, 0},
          {Ramka::Typy::Odczyt, 1},
          {Ramka::Typy::Biezace, 0x0A},
          {Ramka::Typy::Odczyt, 2}},
         nullptr,
         [](F& f) { EXPECT_EQ(f.ile(KomunikatLacza::BlokOscyloskopu), 1); }},
        {"during a firmware upload commands are ignored, a disconnect included",
         [](F& f) {
             // The flag is set directly on the state. With it set, the write, the disconnect and
             // the freeze-frame read all have no effect. Nothing is sent during the two ticks, the
             // port stays open, automatic connection stays on and no disconnect message is
             // reported.
             DostepTestowyLacza::Stan(f.ster).TrybAktualizacji = true;
             f.komenda(KomendaLacza::ZmianaNastawy, 5, 7);
             f.komenda(KomendaLacza::Rozlacz);
             f.komenda(KomendaLacza::CzytajRamkiZamrozone);
         },
         2,
         {},
         nullptr,
         [](F& f) {
             EXPECT_TRUE(DostepTestowyLacza::Wnetrze(f.ster).AutoPolaczenie);
             EXPECT_TRUE(f.port->otwarty);
             EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zadania[Poziom::ZmianaNastawy], 0);
             EXPECT_EQ(f.ile(KomunikatLacza::Rozlaczony), 0);
         }},
        {"commands of any sender but the engine are ignored",
         [](F& f) { f.ster.ObsluzKomunikat(3, 2, 5, 7, nullptr, nullptr, 0); },
         1,
         {{Ramka::Typy::Biezace, 0}},
         nullptr,
         nullptr},
        {"automatic connection off: message 48 with 0 at each tick, nothing sent",
         [](F& f) {
             // With automatic connection off, the queued write is never sent. Each of the 3 ticks
             // instead reports the connection state, and its number is the "off" value.
             f.ster.UstawAutoPolaczenie(false);
             f.komenda(KomendaLacza::ZmianaNastawy, 5, 7);
         },
         3,
         {},
         nullptr,
         [](F& f) {
             EXPECT_EQ(f.ile(KomunikatLacza::StanPolaczenia), 3);
             // The last connection-state message carries StanPolaczenia::Wylaczone in its number
             // field.
             EXPECT_EQ(f.ostatni(KomunikatLacza::StanPolaczenia)->number, StanPolaczenia::Wylaczone);
         }},
        {"the errors read waits one tick",
         [](F& f) { f.komenda(KomendaLacza::CzytajBledy); },
         3,
         {{Ramka::Typy::Informacje, Ramka::Podtypy::Bledy}, {Ramka::Typy::Biezace, 0}},
         nullptr,
         nullptr},
    };

    // Each case gets a fresh fixture, so flags, counters and emulator faults do not leak between
    // cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harmonogram f;
        c.setup(f);
        for (int t = 0; t < c.ticks; ++t) {
            // The before hook gets the tick index, counted from 0 before the first tick runs.
            if (c.before)
                c.before(f, t);
            DostepTestowyLacza::Tyknij(f.ster);
        }
        EXPECT_EQ(opis(f.wyslane()), opis(c.expected));
        if (c.check)
            c.check(f);
    }
}

// A tick started from inside a tick, as a pumped event loop would do, must return at once. Only
// the single map read is sent. The wait counter of 4 and the no-reply counter of 1 equal what one
// tick sets, so the nested calls changed nothing.
TEST(Harmonogram, NestedTickReturnsAtOnce)
{
    Harmonogram f;
    int nested = 0;
    // A log line written inside a tick runs the handler again, as a pumped event loop would.
    f.ster.OnTekst = [&](const QString&, std::uint32_t) {
        ++nested;
        DostepTestowyLacza::Tyknij(f.ster);
    };
    f.komenda(KomendaLacza::CzytajMapeBenzyny);
    DostepTestowyLacza::Tyknij(f.ster);
    EXPECT_GT(nested, 0);
    EXPECT_EQ(opis(f.wyslane()), opis({{Ramka::Typy::Odczyt, Ramka::Podtypy::MapaBenzyny}}));
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).LicznikOczekiwania, 4);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).LicznikBrakuOdpowiedzi, 1);
}

// Block commands copy no more than their buffers hold.
TEST(Harmonogram, CommandBlocksStayInsideTheirBuffers)
{
    Harmonogram f;
    // A short car-information block keeps the rest of the buffer; a page count beyond the data is cut.
    DostepTestowyLacza::Stan(f.ster).BlokInformacjiAuta.fill(0xEE);
    // A 4-byte block into the car-information buffer replaces bytes 0 to 3. Byte 4 keeps its 0xEE
    // fill.
    const std::vector<std::uint8_t> four{1, 2, 3, 4};
    f.komenda(KomendaLacza::ZapiszInformacjeAuta, 0, 0, four.data(), 4);
    EXPECT_EQ(f.ster.Stan().BlokInformacjiAuta[3], 4);
    EXPECT_EQ(f.ster.Stan().BlokInformacjiAuta[4], 0xEE);

    DostepTestowyLacza::Wnetrze(f.ster).BuforStrony.fill(-1);
    // Page 17 is given a length of 1000 but only 4 bytes of data. Only 4 bytes are copied, index 4
    // keeps its -1 fill, and the page number is remembered for the write.
    f.komenda(KomendaLacza::ZapiszSurowaStrone, 17, 1000, four.data(), 4);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).BuforStrony[3], 4);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).BuforStrony[4], -1);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zapamietane.stronaSurowa, 17);

    // A corrections subtype outside its range would name another block: refused in red.
    f.komenda(KomendaLacza::CzytajKorekty, 0x80);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zadania[Poziom::OdczytKorekt], 0);
    EXPECT_EQ(f.kolory.back(), KolorLogu::Blad);
    // 0x80 is refused, leaving the level at 0 and logging in the error colour, while 0x93 is
    // accepted and raises the level to 1.
    f.komenda(KomendaLacza::CzytajKorekty, 0x93);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zadania[Poziom::OdczytKorekt], 1);
}

// Four writes the frame cannot hold: a settings block from 250 for 10 entries, and, after the maps
// grow to 576 cells, the petrol map, the gas map and an RPM correction. Each must be refused in
// the very tick that would have sent it.
TEST(Harmonogram, ARefusedWriteEndsItsRequestTellsTheWindowAndLiveDataGoOn)
{
    using F = Harmonogram;
    struct Case
    {
        const char* name;
        std::function<void(F&)> setup;
        int level;
    };
    const Case cases[] = {
        {"a settings block reaching past the settings",
         [](F& f) { f.komenda(KomendaLacza::ZapiszBlokNastaw, 250, 10); }, Poziom::ZapisNastaw},
        {"a petrol map larger than a frame",
         [](F& f) {
             f.duzeMapy();
             f.komenda(KomendaLacza::ZapiszMapeBenzyny);
         },
         Poziom::ZapisBenzyny},
        {"a gas map larger than a frame",
         [](F& f) {
             f.duzeMapy();
             f.komenda(KomendaLacza::ZapiszMapeGazu);
         },
         Poziom::ZapisGazu},
        {"an RPM correction larger than a frame",
         [](F& f) {
             f.duzeMapy();
             f.komenda(KomendaLacza::ZapiszKorekcjeObrotow, 0, 500);
         },
         Poziom::ZapisKorektyObrotow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        F f;
        c.setup(f);
        // Cleared after setup, so the requests and messages of duzeMapy do not count toward the
        // checks.
        f.model.zadania.clear();
        f.komunikaty.clear();

        // The live data go out in the very tick that refused the write.
        DostepTestowyLacza::Tyknij(f.ster);
        ASSERT_EQ(f.model.zadania.size(), 1u);
        EXPECT_EQ(f.model.zadania[0].typ, Ramka::Typy::Biezace);
        // The refused level's flag is cleared and no wait is started, so the live-data request
        // could go out in the same tick.
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zadania[static_cast<std::size_t>(c.level)], 0);
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).LicznikOczekiwania, 0);
        ASSERT_EQ(f.ile(KomunikatLacza::ZapisOdrzucony), 1);
        // The window learns which write was refused: the message's number is the level.
        EXPECT_EQ(f.ostatni(KomunikatLacza::ZapisOdrzucony)->number, c.level);

        // Nothing is retried; the live data keep coming.
        for (int t = 0; t < 5; ++t)
            DostepTestowyLacza::Tyknij(f.ster);
        for (const auto& z : f.model.zadania)
            EXPECT_EQ(z.typ, Ramka::Typy::Biezace);
        EXPECT_EQ(f.ile(KomunikatLacza::ZapisOdrzucony), 1);
        // No reconnection is started: the refusal is not treated as a lost link.
        EXPECT_FALSE(f.logi.contains(QStringLiteral("Procedura połączenia")));
        EXPECT_GE(f.ile(KomunikatLacza::RamkaBiezaca), 5);
    }
}

TEST(Harmonogram, AnUnansweredTightnessTestIsGivenUpAndAUsersConnectOrDisconnectEndsIt)
{
    using F = Harmonogram;
    // Counts tightness-test commands among all the requests the emulator received.
    const auto tightness = [](const F& f) {
        return std::count_if(f.model.zadania.begin(), f.model.zadania.end(), [](const auto& z) {
            return z.typ == Ramka::Typy::Komenda && z.podtyp == Ramka::Komendy::TestSzczelnosci;
        });
    };
    struct Case
    {
        const char* name;
        std::function<void(F&, int tick)> each;  // before each tick (may be empty)
        int ticks;
        bool givenUp;  // message 142 reported once
        int sendsAtMost;  // of the tightness test
    };
    // In the first case the controller never answers, and the test must be given up once, within
    // TSterownik::MaksProbTestuSzczelnosci sends. In the other two cases the user acts at tick 3.
    // By then at most 3 sends have gone out, no give-up is reported, and the flag is still
    // cleared.
    const Case cases[] = {
        {"a controller that never answers: given up after a bounded number of sends", nullptr, 300, true,
         TSterownik::MaksProbTestuSzczelnosci},
        {"the user disconnects: the request ends with the link",
         [](F& f, int tick) {
             if (tick == 3)
                 f.komenda(KomendaLacza::Rozlacz);
         },
         60, false, 3},
        {"the user connects again: the new connection does not send it",
         [](F& f, int tick) {
             if (tick == 3)
                 f.komenda(KomendaLacza::Polacz, 1);
         },
         60, false, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        F f;
        // The emulator ignores the next 20 commands, so every tightness send in these cases goes
        // unanswered.
        f.model.usterki.bezOdpowiedziNaKomende = 20;
        f.komenda(KomendaLacza::TestSzczelnosci);
        for (int t = 0; t < c.ticks; ++t) {
            if (c.each)
                c.each(f, t);
            DostepTestowyLacza::Tyknij(f.ster);
        }
        EXPECT_EQ(f.ile(KomunikatLacza::TestSzczelnosciPorzucony), c.givenUp ? 1 : 0);
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zadania[Poziom::TestSzczelnosci], 0);
        EXPECT_LE(tightness(f), c.sendsAtMost);
        EXPECT_GT(tightness(f), 0);
        // Only when the link is still on automatic connection: after a user disconnect, no live
        // data are expected.
        if (DostepTestowyLacza::Wnetrze(f.ster).AutoPolaczenie) {
            // The link works again: the last ticks brought live data.
            ASSERT_FALSE(f.model.zadania.empty());
            EXPECT_EQ(f.model.zadania.back().typ, Ramka::Typy::Biezace);
        }
    }

    // Kept across the automatic reconnections until then: the no-reply restart keeps it.
    F f;
    // With no answer for 12 ticks, the link restarts the connection procedure at least once. The
    // tightness request survives it with its flag still at 1, until it is given up or the user
    // ends it.
    f.model.usterki.bezOdpowiedziNaKomende = 20;
    f.komenda(KomendaLacza::TestSzczelnosci);
    for (int t = 0; t < 12; ++t)
        DostepTestowyLacza::Tyknij(f.ster);
    EXPECT_GE(f.logi.count(QStringLiteral("Procedura połączenia")), 1);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zadania[Poziom::TestSzczelnosci], 1);
}

TEST(Harmonogram, AReplyHandlersTimeNeverEatsTheWaitOfTheRequestSentAfterIt)
{
    Harmonogram f;
    // The map read sets a four-tick wait once it is sent; the test checks that this wait is not
    // shortened.
    f.komenda(KomendaLacza::CzytajMapeBenzyny);  // a map read: four ticks of wait after it goes out
    // A live frame's handler (the window's) may take longer than a period.
    f.ster.OnKomunikat = [](int, int code, int, int, void*, const std::uint8_t*, int) {
        if (code == KomunikatLacza::RamkaBiezaca)
            QThread::msleep(2 * TSterownik::OkresZegara);
    };
    // The timer must run here, since remainingTime is measured against real time.
    f.ster.Zegar().start();
    // Queues a live frame, so the tick first handles it (sleeping) and then sends the map read.
    f.port->Wstaw(f.model.Ramka(Ramka::Typy::OdpBiezace, 0x0A, f.model.RamkaBiezaca()));
    DostepTestowyLacza::Tyknij(f.ster);
    ASSERT_EQ(opis(f.wyslane()), opis({{Ramka::Typy::Odczyt, Ramka::Podtypy::MapaBenzyny}}));
    ASSERT_EQ(DostepTestowyLacza::Wnetrze(f.ster).LicznikOczekiwania, 4);
    // The next tick is a whole period after the send, not due at once.
    EXPECT_GT(f.ster.Zegar().remainingTime(), TSterownik::OkresZegara / 2);
}

// The link's clock is replaced by teraz, so the test sets exactly when each tick runs.
TEST(Harmonogram, TicksKeepASteadyScheduleOnTheLinksClock)
{
    Harmonogram f;
    qint64 teraz = 0;
    f.ster.UstawZegarLacza([&teraz] { return teraz; });
    f.ster.Zegar().start();
    // Each tick sends the live-data request and runs when the timer says, late by the amount
    // given (a busy machine). Late ticks must not push the ones after them for good: once the
    // delays are made up, the ticks are on the 100 ms grid again.
    const int spoznienia[] = {0, 20, 5, 35, 0, 12, 40, 3, 0, 0, 0, 0, 0, 0};
    // Without delays the grid is 100, 200, 300 and so on. The late ticks must not shift it for
    // good: after 14 ticks the next due time is 100 x 15 = 1500.
    qint64 termin = 100;  // when the timer is due
    qint64 ostatnie = -1;
    for (int k = 0; k < static_cast<int>(std::size(spoznienia)); ++k) {
        teraz = termin + spoznienia[k];
        const std::size_t przed = f.model.zadania.size();
        DostepTestowyLacza::Tyknij(f.ster);
        ASSERT_EQ(f.model.zadania.size(), przed + 1) << "tick " << k;
        if (ostatnie >= 0) {
            // Gaps between ticks stay between 50 ms and 100 ms plus that tick's lateness, so
            // making up delays never bunches ticks together.
            EXPECT_GE(teraz - ostatnie, 50) << "tick " << k;
            EXPECT_LE(teraz - ostatnie, 100 + spoznienia[k]) << "tick " << k;
        }
        ostatnie = teraz;
        // Takes the next due time from the interval the tick gave the timer.
        termin = teraz + f.ster.Zegar().interval();
    }
    EXPECT_EQ(termin, 100 * (static_cast<qint64>(std::size(spoznienia)) + 1));
}

TEST(Harmonogram, ALateTickIsMadeUpAFewMillisecondsATick)
{
    // The intervals the timer is given after a tick late by 20 ms, then after ticks on time.
    Harmonogram f;
    qint64 teraz = 0;
    f.ster.UstawZegarLacza([&teraz] { return teraz; });
    f.ster.Zegar().start();
    // An on-time tick at 100 leaves the timer at the full 100 ms.
    teraz = 100;
    DostepTestowyLacza::Tyknij(f.ster);
    ASSERT_EQ(f.ster.Zegar().interval(), 100);
    // Due at 200 but run at 220, 20 ms late.
    teraz = 220;
    std::vector<int> odstepy;
    for (int k = 0; k < 7; ++k) {
        DostepTestowyLacza::Tyknij(f.ster);
        odstepy.push_back(f.ster.Zegar().interval());
        teraz += f.ster.Zegar().interval();
    }
    // The 20 ms are recovered at 4 ms a tick: 220, 316, 412, 508, 604, 700. At 700 the tick is
    // back on the grid, and the intervals return to 100.
    EXPECT_EQ(odstepy, (std::vector<int>{96, 96, 96, 96, 96, 100, 100}));
}

TEST(Harmonogram, ALongTickGivesItsRequestTimeBeforeTheNextTick)
{
    struct Przypadek
    {
        const char* opis;
        qint64 koniecObslugi;  // when the reply's handler returns; the request goes out then
        int nastepnyZa;  // ms from then to the next tick
    };
    // In each case the tick runs at 100 and the next is due at 200. A handler ending at 103 gets
    // 97 and keeps 200. One ending at 110 gets 96, landing at 206 and making up 4 ms. One ending
    // at 130 gets 70, landing at 200. One ending at 180 still gets MinimalnaPrzerwaPoNadaniu. One
    // ending at 250 is past 200, so it gets a whole period from there.
    const Przypadek przypadki[] = {
        {"a quick handler keeps the grid", 103, 97},
        {"a slower one delays the next tick, which makes up a little of it", 110, 96},
        {"a send further behind is made up at once", 130, 70},
        {"a send close to the next due time waits half a period", 180, TSterownik::MinimalnaPrzerwaPoNadaniu},
        {"a handler past the next due time starts a new schedule", 250, TSterownik::OkresZegara},
    };
    for (const auto& p : przypadki) {
        Harmonogram f;
        qint64 teraz = 0;
        f.ster.UstawZegarLacza([&teraz] { return teraz; });
        // The handler moves the fake clock forward, standing in for a handler that takes that
        // long; the request goes out afterwards.
        f.ster.OnKomunikat = [&](int, int code, int, int, void*, const std::uint8_t*, int) {
            if (code == KomunikatLacza::RamkaBiezaca)
                teraz = p.koniecObslugi;
        };
        f.ster.Zegar().start();
        teraz = 100;
        f.port->Wstaw(f.model.Ramka(Ramka::Typy::OdpBiezace, 0x0A, f.model.RamkaBiezaca()));
        DostepTestowyLacza::Tyknij(f.ster);
        // Confirms the live frame was handled in this tick, so the interval below was measured
        // after it.
        EXPECT_EQ(teraz, p.koniecObslugi) << p.opis;
        EXPECT_EQ(f.ster.Zegar().interval(), p.nastepnyZa) << p.opis;
    }
}
