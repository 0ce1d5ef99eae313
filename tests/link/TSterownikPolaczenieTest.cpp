// Connecting: the whole procedure against the emulator on a pseudo-terminal through the real
// serial port, the recovery and port search when the controller is silent, opening ports, and
// line faults that must end in a red log line and a reconnection, never in a write.

#include "BezDostepu.h"
#include "DostepTestowyLacza.h"
#include "Nasluch.h"
#include "ProgramSettings.h"
#include "PseudoTerminal.h"
#include "TCom.h"
#include "TFtdi.h"
#include "UstawieniaProgramuTestu.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

using Zadanie = std::pair<int, int>;

// The reads of a fresh connection, in their priority order, for a controller with four
// descriptor blocks; then the first live-data request.
const std::vector<Zadanie> KolejnoscPolaczenia = {
    {0, 0x00}, {2, 0x60}, {2, 0x61}, {2, 0x62}, {2, 0x63}, {2, 0x80}, {0, 0x02},
    {2, 0x70}, {2, 0x50}, {2, 0xC0}, {2, 0xD0}, {2, 0xB0}, {2, 0xA0}, {6, 0x00},
};

std::vector<Zadanie> zadania(const EmulatorSterownika& model, std::size_t max = SIZE_MAX)
{
    std::vector<Zadanie> out;
    for (const auto& z : model.zadania)
        if (out.size() < max)
            out.emplace_back(z.typ, z.podtyp);
    return out;
}

bool bezZapisow(const EmulatorSterownika& model)
{
    for (const auto& z : model.zadania)
        if (z.typ == Ramka::Typy::Zapis)
            return false;
    return true;
}

/// Bytes of the frames a log line shows ("    TX: 55 10 ...").
int bajtyZrzutu(const QString& line)
{
    if (!line.startsWith(QStringLiteral("    TX:")))
        return 0;
    return static_cast<int>(line.mid(7).split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

/// The run's settings replaced by a temporary file for one test.
struct UstawieniaTymczasowe
{
    static std::shared_ptr<ProgramSettings> nowe(const QTemporaryDir& dir)
    {
        auto settings = std::make_shared<ProgramSettings>(dir.filePath(QStringLiteral("settings.ini")));
        settings->createKey();
        return settings;
    }
    QTemporaryDir dir;
    std::shared_ptr<ProgramSettings> settings = nowe(dir);
    const testsupport::ZmianaUstawienProgramu przebieg{settings};
};

}  // namespace

// ---------------------------------------------------------------- end to end over a pseudo-terminal

TEST(Polaczenie, EndToEndOverAPseudoTerminal)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.valid());
    UstawieniaTymczasowe ustawienia;
    // The alias names a link of this test's own: once it is removed no other test's new
    // pseudo-terminal can answer under the same name.
    const QString link = ustawienia.dir.filePath(QStringLiteral("tty-link"));
    ASSERT_TRUE(QFile::link(pty.slavePath(), link));
    ASSERT_TRUE(ustawienia.settings->writeText(QStringLiteral("Ports/COM900"), link));

    EmulatorSterownika model(7);
    TSterownik ster;
    DostepTestowyLacza::UstawPrzerwePoZamknieciu(ster, 0);
    ster.UstawLogiParametrowBiezacych(true);  // so every frame sent shows in the log
    ster.UstawGenerator([](int bound) { return bound > 1 ? 0x37 % bound : 0; });
    QStringList logi;
    std::vector<std::uint32_t> kolory;
    ster.OnTekst = [&](const QString& t, std::uint32_t c) {
        logi << t;
        kolory.push_back(c);
    };
    std::vector<int> kroki;  // the step at each message 48 with number 1
    int komunikaty140 = 0, tick140 = -1, tick50 = -1, tick = 0;
    bool stepAt140 = false;
    ster.OnKomunikat = [&](int, int code, int number, int, void*, const std::uint8_t*, int) {
        if (code == KomunikatLacza::StanPolaczenia && number == 1)
            kroki.push_back(ster.Stan().KrokPolaczenia);
        if (code == KomunikatLacza::PolaczenieGotowe) {
            ++komunikaty140;
            tick140 = tick;
            stepAt140 = ster.Stan().KrokPolaczenia == 10;
        }
        if (code == KomunikatLacza::RamkaBiezaca && tick50 < 0)
            tick50 = tick;
    };

    ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::Polacz, 900, 0, nullptr, nullptr, 0);
    ASSERT_TRUE(DostepTestowyLacza::SerialConnected(ster));
    ASSERT_TRUE(logi.contains(QStringLiteral("Otwarcie portu COM900")));

    // Each tick: what the program wrote is carried to the model, and its answer back, before the next.
    for (tick = 1; tick <= 120 && tick50 < 0; ++tick) {
        const qsizetype before = logi.size();
        DostepTestowyLacza::Tyknij(ster);
        int sent = 0;
        for (qsizetype i = before; i < logi.size(); ++i)
            sent += bajtyZrzutu(logi[i]);
        if (sent == 0)
            continue;
        const auto request = pty.read(static_cast<std::size_t>(sent));
        ASSERT_EQ(static_cast<int>(request.size()), sent) << "tick " << tick;
        int expected = 0;
        for (const auto& delivery : model.Odbierz(request)) {
            ASSERT_TRUE(pty.write(delivery));
            expected += static_cast<int>(delivery.size());
        }
        const QDeadlineTimer deadline(2000);
        while (DostepTestowyLacza::SerialInQueCount(ster) < expected && !deadline.hasExpired())
            QThread::usleep(200);
    }

    EXPECT_EQ(zadania(model, KolejnoscPolaczenia.size()), KolejnoscPolaczenia);
    EXPECT_TRUE(bezZapisow(model));
    EXPECT_EQ(kroki, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}))
        << "the identification reply reports step 1, each new step 2 .. 10 once";
    EXPECT_EQ(komunikaty140, 1);
    EXPECT_TRUE(stepAt140);
    EXPECT_GT(tick50, tick140);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(ster).BajtSesji, 0x37);
    EXPECT_EQ(model.bajtSesji, 0x37);
    for (std::size_t i = 0; i < kolory.size(); ++i)
        EXPECT_NE(kolory[i], KolorLogu::Blad) << logi[static_cast<qsizetype>(i)].toStdString();

    // The adapter is pulled out: silence, a red line, reopening fails in red, nothing crashes.
    pty.closeMaster();
    QFile::remove(link);
    logi.clear();
    kolory.clear();
    for (int i = 0; i < 60; ++i)
        DostepTestowyLacza::Tyknij(ster);
    EXPECT_TRUE(logi.contains(QStringLiteral("Nie ma sterownika")));
    EXPECT_TRUE(logi.contains(QStringLiteral("Nie można otworzyć portu COM900")));
    EXPECT_FALSE(DostepTestowyLacza::SerialConnected(ster));
}

// ---------------------------------------------------------------- silence and the port search

TEST(Polaczenie, SilenceReopensAndSearchesThePorts)
{
    struct Case
    {
        const char* name;
        bool search;
        QStringList ports;
        std::vector<int> opened;  // every port opened, the connect command's first
        std::vector<int> announced;  // message 121
        const char* logged;  // a line that must appear
    };
    const Case cases[] = {
        {"search walks the list sorted as text and wraps",
         true,
         {"COM2", "COM10", "COM1"},
         {5, 1, 10, 2, 1, 10},
         {1, 10, 2, 1, 10},
         "Zerowanie szukania"},
        {"no ports in the list: the current port again", true, {}, {5, 5, 5, 5, 5, 5}, {}, "Nie ma portów "},
        {"search off: the current port again", false, {"COM1"}, {5, 5, 5, 5, 5, 5}, {}, "Nie ma sterownika"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StanowiskoLaczaFixture f;
        f.model.usterki.cisza = 1'000'000;
        f.ster.UstawListowaniePortow([&] { return c.ports; });
        f.ster.UstawAutoSzukanie(c.search);
        std::vector<std::size_t> sentAtReopen;
        f.ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::Polacz, 5, 0, nullptr, nullptr, 0);
        for (int t = 0; t < 400 && f.port->otwarcia.size() < c.opened.size(); ++t) {
            const std::size_t opens = f.port->otwarcia.size();
            const std::size_t sent = f.model.zadania.size();
            DostepTestowyLacza::Tyknij(f.ster);
            if (f.port->otwarcia.size() > opens)
                sentAtReopen.push_back(sent);
        }
        EXPECT_EQ(f.port->otwarcia, c.opened);
        std::vector<int> announced;
        for (const auto& k : f.komunikaty)
            if (k.code == KomunikatLacza::SzukanieNaPorcie)
                announced.push_back(k.number);
        EXPECT_EQ(announced, c.announced);
        // Eleven unanswered identification requests on each port before the next try.
        for (std::size_t i = 0; i < sentAtReopen.size(); ++i)
            EXPECT_EQ(sentAtReopen[i], 11 * (i + 1));
        for (const auto& z : f.model.zadania)
            EXPECT_TRUE(z.typ == Ramka::Typy::Informacje && z.podtyp == Ramka::Podtypy::Identyfikacja);
        EXPECT_TRUE(f.logi.contains(QString::fromUtf8(c.logged)));
        EXPECT_EQ(f.ile(KomunikatLacza::PolaczenieGotowe), 0);
    }
}

// ---------------------------------------------------------------- faults on the line

TEST(Polaczenie, LineFaultsLogInRedAndNeverWrite)
{
    using F = StanowiskoLaczaFixture;
    struct Case
    {
        const char* name;
        std::function<void(F&)> fault;
        const char* red;  // the red line the fault leaves
        bool completes;  // whether the reads still complete (message 140)
        bool reconnects;  // whether the link is reopened ("Nie ma sterownika")
        bool live;  // whether live data reach the engine
    };
    const Case cases[] = {
        {"silent controller", [](F& f) { f.model.usterki.cisza = 1'000'000; }, "Nie ma sterownika", false, true, false},
        {"every frame split in two", [](F& f) { f.model.usterki.dzielRamki = true; }, "len < ile", true, false, true},
        {"garbled checksum", [](F& f) { f.model.usterki.zlaSuma = true; }, "Błędna suma kontrolna", false, true, false},
        {"missing start byte", [](F& f) { f.model.usterki.bezStartu = true; }, "Brak bajtu startowego 0x55", false,
         true, false},
        {"noise beyond the buffer", [](F& f) { f.model.usterki.nadmiar = true; }, "Przekroczenie rozmiaru bufora",
         false, true, false},
        {"wrong session byte in live data", [](F& f) { f.model.usterki.zlyBajtSesji = true; }, "Błędny bajt sesji",
         true, false, false},
        {"the port fails in every call", [](F& f) { f.port->rzucaj = true; }, "Nie można otworzyć portu COM5", false,
         true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        F f;
        f.ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::Polacz, 5, 0, nullptr, nullptr, 0);
        c.fault(f);
        for (int t = 0; t < 120; ++t)
            DostepTestowyLacza::Tyknij(f.ster);
        bool red = false;
        for (qsizetype i = 0; i < f.logi.size(); ++i)
            red = red
                || (f.logi[i] == QString::fromUtf8(c.red) && f.kolory[static_cast<std::size_t>(i)] == KolorLogu::Blad);
        EXPECT_TRUE(red);
        EXPECT_TRUE(bezZapisow(f.model));
        EXPECT_EQ(f.ile(KomunikatLacza::PolaczenieGotowe) > 0, c.completes);
        EXPECT_EQ(f.logi.contains(QStringLiteral("Nie ma sterownika")), c.reconnects);
        EXPECT_EQ(f.ile(KomunikatLacza::RamkaBiezaca) > 0, c.live);
    }
}

// ---------------------------------------------------------------- opening ports

TEST(Polaczenie, OpeningPortsNamesAndFailures)
{
    UstawieniaTymczasowe ustawienia;  // no aliases: COM 896 .. 1023 lead nowhere
    struct Case
    {
        int port;
        int requested;  // the last requested port afterwards
        const char* device;  // the name the COM port is given
    };
    const Case cases[] = {
        {8, 8, "COM8"}, {10, 10, "\\\\.\\COM10"}, {0, 1, "COM1"}, {-1, 1, "COM1"}, {901, 901, "\\\\.\\COM901"}};
    TSterownik ster;
    DostepTestowyLacza::UstawPrzerwePoZamknieciu(ster, 0);
    QStringList logi;
    std::vector<std::uint32_t> kolory;
    ster.OnTekst = [&](const QString& t, std::uint32_t c) {
        logi << t;
        kolory.push_back(c);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.port);
        logi.clear();
        kolory.clear();
        const bool ok = DostepTestowyLacza::SerialOpen(ster, c.port, 19200, 8, 1, 1);
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(ster).OstatniPort, c.requested);
        auto* com = dynamic_cast<TCom*>(DostepTestowyLacza::PortCom(ster));
        ASSERT_NE(com, nullptr);
        EXPECT_EQ(com->DeviceName(), QString::fromUtf8(c.device));
        ASSERT_FALSE(logi.isEmpty());
        const QString expected =
            (ok ? QStringLiteral("Otwarcie portu COM%1") : QStringLiteral("Nie można otworzyć portu COM%1"))
                .arg(c.requested);
        EXPECT_EQ(logi.back(), expected);
        EXPECT_EQ(kolory.back(), ok ? KolorLogu::Odbior : KolorLogu::Blad);
        DostepTestowyLacza::SerialClose(ster);
    }
    EXPECT_FALSE(DostepTestowyLacza::SerialOpen(ster, 901, 19200, 8, 1, 1)) << "an alias that is not set opens nothing";

    // FTDI numbers without the adapter library: failure by value and in red.
    ster.UstawPortFtdi(std::make_unique<TFtdi>(QStringLiteral("/nonexistent/libftd2xx.so")));
    ster.UstawNumerSeryjnyFtdi(QStringLiteral("FT12AB"));
    EXPECT_FALSE(DostepTestowyLacza::SerialOpen(ster, 1024, 19200, 8, 1, 1));
    EXPECT_EQ(logi.back(), QStringLiteral("Nie można otworzyć portu FTDI 0 :  FT12AB"));
    EXPECT_EQ(kolory.back(), KolorLogu::Blad);
    EXPECT_FALSE(DostepTestowyLacza::SerialConnected(ster));
}

TEST(Polaczenie, AChosenPortTheSystemRefusesIsToldOncePerConnect)
{
    PseudoTerminal odmowny, wolny;  // a device the system refuses to this user, a free and silent one
    ASSERT_TRUE(odmowny.valid() && wolny.valid());
    UstawieniaTymczasowe ustawienia;
    const auto alias = [&](int port, const PseudoTerminal& pty) {
        const QString link = ustawienia.dir.filePath(QStringLiteral("tty-%1").arg(port));
        return QFile::link(pty.slavePath(), link)
            && ustawienia.settings->writeText(QStringLiteral("Ports/COM%1").arg(port), link);
    };
    ASSERT_TRUE(alias(900, odmowny) && alias(901, wolny) && alias(902, odmowny));

    TSterownik ster;
    DostepTestowyLacza::UstawPrzerwePoZamknieciu(ster, 0);
    QStringList logi;
    ster.OnTekst = [&](const QString& t, std::uint32_t) { logi << t; };
    std::vector<int> odmowy;
    ster.OnKomunikat = [&](int, int code, int number, int, void*, const std::uint8_t*, int) {
        if (code == KomunikatLacza::OdmowaDostepuDoPortu)
            odmowy.push_back(number);
    };
    const auto polacz = [&](int port) {
        ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::Polacz, port, 0, nullptr, nullptr, 0);
    };
    const auto nieudane = [&](int port) {
        return logi.count(QStringLiteral("Nie można otworzyć portu COM%1").arg(port));
    };
    // Ticks until the port has been tried that often in all.
    const auto tyknijAz = [&](int port, int prob) {
        for (int i = 0; i < 400 && nieudane(port) < prob; ++i)
            DostepTestowyLacza::Tyknij(ster);
    };

    BezDostepu bezDostepu(odmowny.slavePath());
    ASSERT_TRUE(bezDostepu.Odmawia()) << "the test cannot take the device away";

    // The link tries the chosen port again after every silent stretch; each try is logged as
    // ever, the user hears it once.
    polacz(900);
    tyknijAz(900, 4);
    EXPECT_EQ(nieudane(900), 4);
    EXPECT_EQ(odmowy, std::vector<int>{900});

    // A connect command of the user's own is told again.
    polacz(900);
    EXPECT_EQ(odmowy, (std::vector<int>{900, 900}));

    // The ports the search tries were not chosen: a silent chosen port, a refused one searched.
    polacz(901);
    EXPECT_TRUE(DostepTestowyLacza::SerialConnected(ster));
    ster.UstawListowaniePortow([] { return QStringList{QStringLiteral("COM902")}; });
    ster.UstawAutoSzukanie(true);
    tyknijAz(902, 2);
    EXPECT_EQ(nieudane(902), 2);
    EXPECT_EQ(odmowy, (std::vector<int>{900, 900}));

    // With the access given back the port opens, and nothing more is said.
    bezDostepu.Przywroc();
    polacz(900);
    EXPECT_TRUE(DostepTestowyLacza::SerialConnected(ster));
    EXPECT_EQ(odmowy, (std::vector<int>{900, 900}));
}

TEST(Polaczenie, ConnectAndDisconnectCommands)
{
    StanowiskoLaczaFixture f;
    DostepTestowyLacza::Stan(f.ster).KrokPolaczenia = 7;
    f.ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::Polacz, 12, 0, nullptr, nullptr, 0);
    EXPECT_TRUE(DostepTestowyLacza::Wnetrze(f.ster).AutoPolaczenie);
    EXPECT_EQ(f.port->otwarcia, std::vector<int>{12});
    EXPECT_EQ(f.ster.Stan().BiezacyPort, 12);
    EXPECT_EQ(f.ster.Stan().KrokPolaczenia, 1);
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zadania[Poziom::Identyfikacja], 1);

    f.ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::Rozlacz, 0, 0, nullptr, nullptr, 0);
    EXPECT_FALSE(DostepTestowyLacza::Wnetrze(f.ster).AutoPolaczenie);
    EXPECT_FALSE(f.port->otwarty);
    EXPECT_EQ(f.ile(KomunikatLacza::Rozlaczony), 1);
    const std::size_t sent = f.model.zadania.size();
    DostepTestowyLacza::Tyknij(f.ster);
    EXPECT_EQ(f.model.zadania.size(), sent);
    EXPECT_EQ(f.ostatni(KomunikatLacza::StanPolaczenia)->number, StanPolaczenia::Wylaczone);
}

// ---------------------------------------------------------------- requests that outlive a restart

TEST(Polaczenie, ARestartKeepsThePendingMultiplierAndCorrectionsTransfersAndTheOscilloscope)
{
    using F = StanowiskoLaczaFixture;
    namespace obraz = ObrazSterownika;
    using Bytes = std::vector<std::uint8_t>;
    const auto wzor = [](int salt) {
        Bytes b(256);
        for (std::size_t k = 0; k < b.size(); ++k)
            b[k] = static_cast<std::uint8_t>(k * 7 + static_cast<std::size_t>(salt));
        return b;
    };
    const Bytes mnoznik = wzor(3), korekty = wzor(11), odczytane = wzor(29);
    const auto ladunki = [](const F& f, std::size_t from, int typ, int podtyp) {
        std::vector<Bytes> out;
        for (const OdebraneZadanie& z : f.model.ZadaniaRodzaju(typ, podtyp, from))
            out.push_back(z.ladunek);
        return out;
    };
    const auto komunikatyOd = [](const F& f, std::size_t from, int code) {
        return std::count_if(f.komunikaty.begin() + static_cast<std::ptrdiff_t>(from), f.komunikaty.end(),
                             [&](const Komunikat& k) { return k.code == code; });
    };

    struct Oczekiwanie
    {
        const char* name;
        std::function<void(F&)> raise;  // what the user started just before the restart
        // What reached the controller, or came back from it, from the restart's tick on.
        std::function<void(const F&, std::size_t request, std::size_t message)> check;
    };
    const Oczekiwanie pending[] = {
        {"2D-multiplier write",
         [&](F& f) {
             f.ster.WpiszDoObrazu(obraz::Mnoznik2D, mnoznik);
             f.ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::ZapiszMnoznik2D, 0, 0, nullptr, nullptr, 0);
         },
         [&](const F& f, std::size_t request, std::size_t) {
             const auto writes = ladunki(f, request, 4, 0xB0);
             ASSERT_FALSE(writes.empty()) << "the write was dropped by the restart";
             EXPECT_EQ(writes.back(), mnoznik);
             EXPECT_TRUE(std::equal(mnoznik.begin(), mnoznik.end(), f.model.mnoznik2D.begin()));
             EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zadania[Poziom::ZapisMnoznika2D], 0);
         }},
        {"corrections write",
         [&](F& f) {
             f.ster.WpiszDoObrazu(obraz::Korekcje, korekty);
             f.ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::ZapiszKorekty, 0x93, 0, nullptr, nullptr, 0);
         },
         [&](const F& f, std::size_t request, std::size_t) {
             const auto writes = ladunki(f, request, 4, 0x93);
             ASSERT_FALSE(writes.empty()) << "the write was dropped by the restart";
             EXPECT_EQ(writes.back(), korekty);
             EXPECT_TRUE(std::equal(korekty.begin(), korekty.end(), f.model.korekty[3].begin()));
             EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zadania[Poziom::ZapisKorekt], 0);
         }},
        {"corrections read",
         [&](F& f) {
             std::copy(odczytane.begin(), odczytane.end(), f.model.korekty[5].begin());
             f.ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::CzytajKorekty, 0x95, 0, nullptr, nullptr, 0);
         },
         [&](const F& f, std::size_t request, std::size_t message) {
             EXPECT_FALSE(ladunki(f, request, 2, 0x95).empty()) << "the read was dropped by the restart";
             EXPECT_EQ(komunikatyOd(f, message, 137), 1);
             EXPECT_TRUE(std::equal(odczytane.begin(), odczytane.end(),
                                    f.ster.Stan().ObrazSterownika.begin() + obraz::Korekcje));
         }},
        {"oscilloscope capture", [](F& f) { f.ster.WlaczOscyloskopSterownika(); },
         [&](const F& f, std::size_t request, std::size_t message) {
             for (int page = 0; page < 8; ++page)
                 EXPECT_FALSE(ladunki(f, request, 2, page).empty()) << "page " << page << " no longer asked for";
             EXPECT_GE(komunikatyOd(f, message, 132), 1);
         }},
    };

    struct Restart
    {
        const char* name;
        std::function<void(F&)> before;  // the fault, set up before the request is raised
        std::function<void(F&)> during;  // kept up until the restart
    };
    const Restart restarts[] = {
        // The request goes out and is never answered: eleven silent ticks reopen the link.
        {"the controller falls silent", [](F&) {}, [](F& f) { f.model.usterki.cisza = 1'000'000; }},
        // The live frame already on its way carries another session byte: the very next tick
        // restarts, before the request has gone out at all.
        {"a live frame with a stranger's session byte",
         [](F& f) {
             f.model.usterki.zlyBajtSesji = true;
             DostepTestowyLacza::Tyknij(f.ster);
             f.model.usterki.zlyBajtSesji = false;
         },
         [](F&) {}},
    };

    for (const Restart& r : restarts) {
        for (const Oczekiwanie& p : pending) {
            SCOPED_TRACE(std::string(r.name) + ", " + p.name);
            F f;
            f.ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::Polacz, 5, 0, nullptr, nullptr, 0);
            for (int t = 0; t < 200 && f.ile(KomunikatLacza::RamkaBiezaca) < 3; ++t)
                DostepTestowyLacza::Tyknij(f.ster);
            ASSERT_EQ(f.ile(KomunikatLacza::PolaczenieGotowe), 1);
            ASSERT_EQ(f.model.zadania.back().typ, Ramka::Typy::Biezace) << "the link is not settled on live data";
            const auto restartow = [&] { return f.logi.count(QStringLiteral("Procedura połączenia")); };
            const qsizetype restartsBefore = restartow();

            r.before(f);
            p.raise(f);
            r.during(f);
            std::size_t request = 0, message = 0;
            for (int t = 0; t < 40 && restartow() == restartsBefore; ++t) {
                request = f.model.zadania.size();
                message = f.komunikaty.size();
                DostepTestowyLacza::Tyknij(f.ster);
            }
            ASSERT_EQ(restartow(), restartsBefore + 1) << "no restart";
            f.model.usterki.cisza = 0;

            for (int t = 0; t < 200 && f.ile(KomunikatLacza::PolaczenieGotowe) < 2; ++t)
                DostepTestowyLacza::Tyknij(f.ster);
            for (int t = 0; t < 40; ++t)
                DostepTestowyLacza::Tyknij(f.ster);
            ASSERT_EQ(f.ile(KomunikatLacza::PolaczenieGotowe), 2) << "the link did not come back";
            p.check(f, request, message);
        }
    }
}

TEST(Polaczenie, TheIdentificationSentInTheMiddleOfTheReadsTakesTheStepBackToOne)
{
    // The service console asks for the boot loader while the connection's reads are still
    // going: the identification that follows is step 1 again, reported as it goes out.
    StanowiskoLaczaFixture f;
    f.ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::Polacz, 5, 0, nullptr, nullptr, 0);
    for (int t = 0; t < 100 && f.ster.Stan().KrokPolaczenia < 5; ++t)
        DostepTestowyLacza::Tyknij(f.ster);
    ASSERT_EQ(f.ster.Stan().KrokPolaczenia, 5);
    f.ster.ObsluzKomunikat(Nadawca::Silnik, KomendaLacza::WejdzDoBootloadera, 0, 0, nullptr, nullptr, 0);

    // For each identification sent: the step then, and whether the tick reported a step.
    std::vector<std::pair<int, bool>> identyfikacje;
    for (int t = 0; t < 60 && !f.ster.Stan().FlagaBootloadera; ++t) {
        const std::size_t zadaniaPrzed = f.model.zadania.size();
        const std::size_t komunikatyPrzed = f.komunikaty.size();
        DostepTestowyLacza::Tyknij(f.ster);
        const bool zgloszony =
            std::any_of(f.komunikaty.begin() + static_cast<std::ptrdiff_t>(komunikatyPrzed), f.komunikaty.end(),
                        [](const Komunikat& k) { return k.code == KomunikatLacza::StanPolaczenia && k.number == 1; });
        for (std::size_t i = zadaniaPrzed; i < f.model.zadania.size(); ++i)
            if (f.model.zadania[i].typ == Ramka::Typy::Informacje
                && f.model.zadania[i].podtyp == Ramka::Podtypy::Identyfikacja)
                identyfikacje.emplace_back(f.ster.Stan().KrokPolaczenia, zgloszony);
    }
    ASSERT_TRUE(f.ster.Stan().FlagaBootloadera);
    EXPECT_EQ(identyfikacje, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_EQ(f.ile(KomunikatLacza::PolaczenieGotowe), 0);
}
