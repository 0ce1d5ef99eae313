// The request table level by level and the engine commands code by code, checked against what
// the emulator received on the wire: each request's frame and payload, the ticks it waits, the
// connection step it stands for and the requests it raises after it.

#include "DostepTestowyLacza.h"
#include "Nasluch.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace {

namespace O = ObrazSterownika;

constexpr int Sesja = 0x5C;

/// A connected, identified link with nothing pending and recognisable bytes in every block the
/// writes send.
struct Tabela : StanowiskoLaczaFixture
{
    Tabela()
    {
        identyfikuj(Sesja);
        ster.UstawAutoPolaczenie(true);
        for (std::size_t i = 0; i < ster.Stan().ObrazSterownika.size(); ++i)
            DostepTestowyLacza::Stan(ster).ObrazSterownika[i] = static_cast<std::uint8_t>((i * 7 + i / 256 + 1) & 0xFF);
        model.zadania.clear();
    }

    void komenda(int code, int number = 0, int value = 0, const std::uint8_t* data = nullptr, int length = 0)
    {
        ster.ObsluzKomunikat(Nadawca::Silnik, code, number, value, nullptr, data, length);
    }

    std::uint8_t obraz(std::size_t offset) const { return ster.Stan().ObrazSterownika[offset]; }
    /// Map cells in the controller's walk: column after column, the used rows of each.
    std::vector<std::uint8_t> mapa(std::size_t blok, std::size_t odKomorki = 0) const
    {
        std::vector<std::uint8_t> out;
        std::size_t k = 0;
        for (int c = 0; c < EmulatorSterownika::Kolumny; ++c)
            for (int r = 0; r < EmulatorSterownika::Wiersze; ++r, ++k)
                if (k >= odKomorki)
                    out.push_back(obraz(blok + O::Komorka(static_cast<std::size_t>(c), static_cast<std::size_t>(r))));
        return out;
    }
    std::vector<std::uint8_t> blok(std::size_t od, std::size_t ile) const
    {
        return {ster.Stan().ObrazSterownika.begin() + static_cast<std::ptrdiff_t>(od),
                ster.Stan().ObrazSterownika.begin() + static_cast<std::ptrdiff_t>(od + ile)};
    }
};

std::vector<std::uint8_t> wzor(std::size_t n, int start)
{
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>(start + 3 * i);
    return v;
}

std::vector<std::uint8_t> polacz(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string hex(const std::vector<std::uint8_t>& v)
{
    std::string s;
    for (auto b : v)
        s += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0')).toStdString();
    return s;
}

/// One row of the request table as the wire and the link's state show it.
struct Poziomu
{
    const char* nazwa;
    int poziom;
    std::function<void(Tabela&)> podnies;
    int typ, podtyp;  // -1: nothing goes out
    std::function<std::vector<std::uint8_t>(const Tabela&)> ladunek;  // expected payload
    int czekaj;  // the wait counter after the tick
    int krok;  // connection step after the tick (1: unchanged)
    std::vector<int> podniesione;  // request flags raised by serving the level
    std::function<void(const Tabela&)> dalej;  // further effects (may be empty)
};

std::function<std::vector<std::uint8_t>(const Tabela&)> stale(std::vector<std::uint8_t> v)
{
    return [v](const Tabela&) { return v; };
}

std::function<void(Tabela&)> kom(int code, int number = 0, int value = 0)
{
    return [=](Tabela& f) { f.komenda(code, number, value); };
}

std::function<void(Tabela&)> poziom(int level)
{
    return [=](Tabela& f) { DostepTestowyLacza::PodniesZadanie(f.ster, level); };
}

}  // namespace

TEST(TabelaZadan, EveryLevelSendsItsFrameWaitsAndRaisesWhatItShould)
{
    using F = Tabela;
    const std::vector<std::uint8_t> informacjeAuta = wzor(256, 11);
    const std::vector<std::uint8_t> rekord = wzor(32, 5);
    const std::vector<std::uint8_t> strona = wzor(256, 9);
    using B = std::vector<std::uint8_t>;

    const Poziomu tabela[] = {
        {"car information",
         1,
         [&](F& f) { f.komenda(9, 0, 0, informacjeAuta.data(), static_cast<int>(informacjeAuta.size())); },
         4,
         0x70,
         [&](const F&) { return informacjeAuta; },
         2,
         1,
         {},
         nullptr},
        {"settings block",
         2,
         kom(92, 10, 5),
         4,
         0x8F,
         [](const F& f) {
             return polacz({10, 0, 5, 0}, f.blok(O::Nastawy + 10, 5));
         },
         0,
         1,
         {},
         nullptr},
        {"whole settings block",
         2,
         kom(92, 0, 256),
         4,
         0x8F,
         [](const F& f) {
             return polacz({0, 0, 0, 1}, f.blok(O::Nastawy, 256));
         },
         3,
         1,
         {},
         nullptr},
        {"petrol map", 3, kom(87), 4, 0xC0, [](const F& f) { return f.mapa(O::MapaBenzyny); }, 2, 1, {}, nullptr},
        {"gas map", 4, kom(88), 4, 0xD0, [](const F& f) { return f.mapa(O::MapaGazu); }, 2, 1, {}, nullptr},
        {"2D multiplier", 5, kom(89), 4, 0xB0, [](const F& f) { return f.blok(O::Mnoznik2D, 256); }, 2, 1, {}, nullptr},
        {"RPM correction from cell 3",
         6,
         kom(90, 3, 10),
         4,
         0xAF,
         [](const F& f) {
             B p = polacz({3, 0, 10, 0}, f.mapa(O::KorekcjaObrotow, 3));
             p.resize(4 + EmulatorSterownika::Kolumny * EmulatorSterownika::Wiersze, 0);
             return p;
         },
         3,
         1,
         {},
         nullptr},
        {"pattern write: nothing to send", 7, kom(91), -1, -1, nullptr, 2, 1, {}, nullptr},
        {"working mode", 8, kom(59), 8, 1, stale({0}), 0, 1, {}, nullptr},
        {"active injectors", 9, kom(45, 0x0B), 8, 2, stale({0x0B}), 0, 1, {}, nullptr},
        {"factory settings", 10, kom(8), 8, 3, stale({0}), 2, 1, {12, 16, 32, 33}, nullptr},
        {"identification",
         11,
         poziom(11),
         0,
         0,
         [](const F& f) { return B{static_cast<std::uint8_t>(f.losowa % 255)}; },
         1,
         1,
         {},
         [](const F& f) {
             EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).BajtSesji, f.losowa % 255);
             ASSERT_NE(f.ostatni(77), nullptr);
             EXPECT_EQ(f.ostatni(77)->number, DostepTestowyLacza::Wnetrze(f.ster).BajtSesji);
         }},
        {"descriptor block 1", 12, poziom(12), 2, 0x60, stale({}), 2, 2, {}, nullptr},
        {"descriptor block 2", 13, poziom(13), 2, 0x61, stale({}), 2, 3, {}, nullptr},
        {"descriptor block 3", 14, poziom(14), 2, 0x62, stale({}), 2, 1, {}, nullptr},
        {"descriptor block 4", 15, poziom(15), 2, 0x63, stale({}), 2, 1, {}, nullptr},
        {"settings read", 16, kom(104), 2, 0x80, stale({}), 2, 4, {}, nullptr},
        {"one setting", 17, kom(2, 40, 77), 4, 0x8F, stale({40, 0, 1, 0, 77}), 2, 1, {}, nullptr},
        {"setting 63 changes the tables behind it",
         17,
         kom(2, 63, 1),
         4,
         0x8F,
         stale({63, 0, 1, 0, 1}),
         2,
         1,
         {16, 32, 33},
         nullptr},
        {"supported OBD PIDs",
         18,
         [](F& f) { DostepTestowyLacza::odbOdczytPidowWspieranych(f.ster); },
         0x2C,
         0x87,
         stale({}),
         2,
         1,
         {},
         nullptr},
        {"errors read", 19, kom(11), 0, 2, stale({}), 1, 1, {}, nullptr},
        {"errors erased", 20, kom(12), 8, 9, stale({0}), 0, 1, {}, nullptr},
        {"car information read", 21, kom(10), 2, 0x70, stale({}), 2, 5, {}, nullptr},
        {"change history read", 22, kom(64), 2, 0x50, stale({}), 3, 6, {}, nullptr},
        {"enter the boot loader",
         23,
         kom(75),
         8,
         5,
         stale({Sesja}),
         5,
         1,
         {11},
         [](const F& f) { EXPECT_TRUE(f.ster.Stan().TrybAktualizacji); }},
        {"leave the boot loader",
         24,
         kom(76),
         8,
         12,
         stale({Sesja}),
         10,
         1,
         {11, 12, 16, 19, 21, 22, 30, 31, 32, 33},
         [](const F& f) {
             EXPECT_FALSE(f.ster.Stan().TrybAktualizacji);
             ASSERT_NE(f.ostatni(48), nullptr);
             EXPECT_EQ(f.ostatni(48)->number, 1);
         }},
        {"raw page",
         25,
         [&](F& f) { f.komenda(78, 17, 256, strona.data(), 256); },
         4,
         0xFF,
         [&](const F&) { return polacz({17}, strona); },
         0,
         1,
         {},
         [](const F& f) { EXPECT_TRUE(f.ster.Stan().TrybAktualizacji); }},
        {"petrol map erased", 26, kom(86), 8, 6, stale({0}), 0, 1, {30}, nullptr},
        {"gas map erased", 27, kom(85), 8, 7, stale({0}), 0, 1, {31}, nullptr},
        {"2D multiplier erased", 28, kom(96), 8, 15, stale({130}), 0, 1, {16, 32}, nullptr},
        {"RPM correction erased", 29, kom(97), 8, 16, stale({100}), 0, 1, {33}, nullptr},
        {"petrol map read", 30, kom(81), 2, 0xC0, stale({}), 4, 7, {}, nullptr},
        {"gas map read", 31, kom(82), 2, 0xD0, stale({}), 4, 8, {}, nullptr},
        {"2D multiplier read", 32, kom(93), 2, 0xB0, stale({}), 4, 9, {}, nullptr},
        {"RPM correction read: the procedure is complete",
         33,
         kom(123),
         2,
         0xA0,
         stale({}),
         4,
         10,
         {},
         [](const F& f) { EXPECT_EQ(f.ile(140), 1); }},
        {"algorithm", 34, kom(95, 2), 8, 14, stale({2}), 0, 1, {16, 32, 33}, nullptr},
        {"command 99", 35, kom(99, 6), 8, 4, stale({6}), 0, 1, {}, nullptr},
        {"command 98", 36, kom(98, 7), 8, 11, stale({7}), 0, 1, {}, nullptr},
        {"command 106", 37, kom(106, 8), 8, 13, stale({8}), 0, 1, {}, nullptr},
        {"calibration start", 38, kom(107, 3), 8, 4, stale({3}), 0, 1, {}, nullptr},
        {"calibration settings", 39, kom(136, 9), 8, 21, stale({9}), 0, 1, {}, nullptr},
        {"page loop outside the boot loader: nothing",
         40,
         [](F& f) { DostepTestowyLacza::Stan(f.ster).TrybAktualizacji = true; },
         -1,
         -1,
         nullptr,
         0,
         1,
         {},
         [](const F& f) { EXPECT_TRUE(f.logi.contains(QStringLiteral("Nie Weszło do BL"))); }},
        {"setting 120", 41, kom(114, 1), 4, 0x8F, stale({120, 0, 1, 0, 1}), 0, 1, {}, nullptr},
        {"setting 121", 41, kom(115, 2), 4, 0x8F, stale({121, 0, 1, 0, 2}), 0, 1, {}, nullptr},
        {"setting 122", 41, kom(116, 3), 4, 0x8F, stale({122, 0, 1, 0, 3}), 0, 1, {}, nullptr},
        {"setting 19", 41, kom(117, 4), 4, 0x8F, stale({19, 0, 1, 0, 4}), 0, 1, {}, nullptr},
        {"setting 18", 41, kom(118, 5), 4, 0x8F, stale({18, 0, 1, 0, 5}), 0, 1, {}, nullptr},
        {"setting 17", 41, kom(119, 6), 4, 0x8F, stale({17, 0, 1, 0, 6}), 0, 1, {}, nullptr},
        {"setting 16", 41, kom(120, 7), 4, 0x8F, stale({16, 0, 1, 0, 7}), 0, 1, {}, nullptr},
        {"beeper test", 42, kom(122, 2), 8, 17, stale({2}), 0, 1, {}, nullptr},
        {"tightness test", 43, kom(134), 8, 20, stale({0}), 0, 1, {}, nullptr},
        {"change-history record",
         44,
         [&](F& f) { f.komenda(67, 0x40, 0, rekord.data(), 32); },
         4,
         0x5F,
         [&](const F&) {
             return polacz({0x40, 0, 32, 0}, rekord);
         },
         2,
         1,
         {},
         nullptr},
        {"change history erased", 45, kom(125), 8, 18, stale({Sesja}), 0, 1, {}, nullptr},
        {"freeze frames: the first page", 46, kom(128), 2, 0x10, stale({}), 1, 1, {}, nullptr},
        {"corrections write",
         47,
         kom(130, 0x93),
         4,
         0x93,
         [](const F& f) { return f.blok(O::Korekcje, 256); },
         2,
         1,
         {},
         nullptr},
        {"corrections read", 48, kom(131, 0x93), 2, 0x93, stale({}), 2, 1, {}, nullptr},
        {"oscilloscope page", 49, [](F& f) { f.ster.WlaczOscyloskopSterownika(); }, 2, 0, stale({}), 1, 1, {}, nullptr},
        {"live data", 50, [](F&) {}, 6, 0, stale({}), 0, 1, {}, nullptr},
    };

    std::vector<bool> pokryte(Poziom::Liczba, false);
    for (const Poziomu& c : tabela) {
        SCOPED_TRACE(c.nazwa);
        pokryte[static_cast<std::size_t>(c.poziom)] = true;
        F f;
        c.podnies(f);
        DostepTestowyLacza::Tyknij(f.ster);

        if (c.typ < 0) {
            EXPECT_TRUE(f.model.zadania.empty());
        } else {
            ASSERT_EQ(f.model.zadania.size(), 1u);
            const OdebraneZadanie& z = f.model.zadania[0];
            EXPECT_EQ(z.typ, c.typ);
            EXPECT_EQ(z.podtyp, c.podtyp);
            EXPECT_EQ(hex(z.ladunek), hex(c.ladunek(f)));
        }
        EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).LicznikOczekiwania, c.czekaj);
        EXPECT_EQ(f.ster.Stan().KrokPolaczenia, c.krok);
        for (int p : c.podniesione)
            EXPECT_EQ(DostepTestowyLacza::Wnetrze(f.ster).Zadania[static_cast<std::size_t>(p)] & 1, 1) << "level " << p;
        if (c.dalej)
            c.dalej(f);
    }
    for (int p = 1; p < Poziom::Liczba; ++p)
        EXPECT_TRUE(pokryte[static_cast<std::size_t>(p)]) << "level " << p << " has no row";
}

TEST(TabelaZadan, EveryEngineCommandReachesTheControllerAsItsRequest)
{
    using F = Tabela;
    struct Komenda
    {
        int kod;
        int numer;
        std::vector<std::pair<int, int>> ramki;  // type / subtype of every request before the live data
    };
    const std::vector<std::uint8_t> dane(256, 0x21);
    const Komenda komendy[] = {
        {2, 5, {{4, 0x8F}}},
        {8, 0, {{8, 3}, {2, 0x60}, {2, 0x61}, {2, 0x62}, {2, 0x63}, {2, 0x80}, {2, 0xB0}, {2, 0xA0}}},
        {9, 0, {{4, 0x70}}},
        {10, 0, {{2, 0x70}}},
        {11, 0, {{0, 2}}},
        {12, 0, {{8, 9}}},
        {45, 3, {{8, 2}}},
        {59, 0, {{8, 1}}},
        {64, 0, {{2, 0x50}}},
        {67, 0, {{4, 0x5F}}},
        {81, 0, {{2, 0xC0}}},
        {82, 0, {{2, 0xD0}}},
        {85, 0, {{8, 7}, {2, 0xD0}}},
        {86, 0, {{8, 6}, {2, 0xC0}}},
        {87, 0, {{4, 0xC0}}},
        {88, 0, {{4, 0xD0}}},
        {89, 0, {{4, 0xB0}}},
        {90, 0, {{4, 0xAF}}},
        {92, 0, {{4, 0x8F}}},
        {93, 0, {{2, 0xB0}}},
        {95, 1, {{8, 14}, {2, 0x80}, {2, 0xB0}, {2, 0xA0}}},
        {96, 0, {{8, 15}, {2, 0x80}, {2, 0xB0}}},
        {97, 0, {{8, 16}, {2, 0xA0}}},
        {98, 1, {{8, 11}}},
        {99, 1, {{8, 4}}},
        {104, 0, {{2, 0x80}}},
        {106, 1, {{8, 13}}},
        {107, 1, {{8, 4}}},
        {114, 1, {{4, 0x8F}}},
        {115, 1, {{4, 0x8F}}},
        {116, 1, {{4, 0x8F}}},
        {117, 1, {{4, 0x8F}}},
        {118, 1, {{4, 0x8F}}},
        {119, 1, {{4, 0x8F}}},
        {120, 1, {{4, 0x8F}}},
        {122, 1, {{8, 17}}},
        {123, 0, {{2, 0xA0}}},
        {125, 0, {{8, 18}, {2, 0x50}}},
        {128, 0, {{2, 0x10}, {2, 0x11}, {2, 0x12}, {2, 0x13}, {2, 0x14}, {2, 0x15}, {2, 0x16}, {2, 0x17}}},
        {130, 0x90, {{4, 0x90}}},
        {131, 0x9F, {{2, 0x9F}}},
        {134, 0, {{8, 20}}},
        {135, 0, {{2, 0x80}, {2, 0xB0}}},
        {136, 1, {{8, 21}}},
        // Not link commands: nothing but the live data.
        {0, 0, {}},
        {1, 0, {}},
        {100, 0, {}},
        {200, 0, {}},
    };
    for (const Komenda& k : komendy) {
        SCOPED_TRACE(k.kod);
        F f;
        // Writes carry their data: a settings block of a few bytes, 256 bytes of page or block.
        const int wartosc = k.kod == 92 ? 4 : k.kod == 90 ? 10 : 0;
        f.komenda(k.kod, k.numer, wartosc, dane.data(), static_cast<int>(dane.size()));
        std::vector<std::pair<int, int>> ramki;
        for (int t = 0; t < 80; ++t) {
            const std::size_t przed = f.model.zadania.size();
            DostepTestowyLacza::Tyknij(f.ster);
            if (f.model.zadania.size() == przed)
                continue;
            const OdebraneZadanie& z = f.model.zadania.back();
            if (z.typ == 6)
                break;
            ramki.emplace_back(z.typ, z.podtyp);
        }
        EXPECT_EQ(ramki, k.ramki);
    }

    // Commands that switch the live-data request and the connection.
    F f;
    f.komenda(102);
    DostepTestowyLacza::Tyknij(f.ster);
    ASSERT_FALSE(f.model.zadania.empty());
    EXPECT_EQ(f.model.zadania.back().typ, 6);
    EXPECT_EQ(f.model.zadania.back().podtyp & 0x20, 0x20);
    f.komenda(103);
    DostepTestowyLacza::Tyknij(f.ster);
    EXPECT_EQ(f.model.zadania.back().podtyp & 0x20, 0);

    f.komenda(47);
    EXPECT_FALSE(DostepTestowyLacza::Wnetrze(f.ster).AutoPolaczenie);
    EXPECT_EQ(f.ile(49), 1);
    f.model.zadania.clear();
    f.komenda(46, 3);
    EXPECT_TRUE(DostepTestowyLacza::Wnetrze(f.ster).AutoPolaczenie);
    EXPECT_EQ(f.port->otwarcia.back(), 3);
    DostepTestowyLacza::Tyknij(f.ster);
    ASSERT_EQ(f.model.zadania.size(), 1u);
    EXPECT_EQ(f.model.zadania[0].typ, 0);
    EXPECT_EQ(f.model.zadania[0].podtyp, 0);
}

// The window holds its word about refused blocks back while a block write is still due, sent or
// not: a settings block, a map, the 2D multiplier, the RPM correction. The other writes do not
// hold it back.
TEST(TabelaZadan, ABlockWriteIsDueFromItsCommandUntilTheControllerAcknowledgesIt)
{
    struct Przypadek
    {
        const char* nazwa;
        int kod, numer, wartosc;
        bool blok;
    };
    const Przypadek przypadki[] = {
        {"settings block", KomendaLacza::ZapiszBlokNastaw, 10, 4, true},
        {"petrol map", KomendaLacza::ZapiszMapeBenzyny, 0, 0, true},
        {"gas map", KomendaLacza::ZapiszMapeGazu, 0, 0, true},
        {"2D multiplier", KomendaLacza::ZapiszMnoznik2D, 0, 0, true},
        {"RPM correction", KomendaLacza::ZapiszKorekcjeObrotow, 0, 10, true},
        {"car information", KomendaLacza::ZapiszInformacjeAuta, 0, 0, false},
        {"one setting", KomendaLacza::ZmianaNastawy, 5, 1, false},
    };
    const std::vector<std::uint8_t> dane(256, 0x21);
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        Tabela f;
        ASSERT_FALSE(f.ster.ZapisBlokuCzeka());
        f.komenda(p.kod, p.numer, p.wartosc, dane.data(), static_cast<int>(dane.size()));
        EXPECT_EQ(f.ster.ZapisBlokuCzeka(), p.blok);

        const auto zapisWyslany = [&f] {
            return std::any_of(f.model.zadania.begin(), f.model.zadania.end(),
                               [](const OdebraneZadanie& z) { return z.typ == Ramka::Typy::Zapis; });
        };
        for (int t = 0; t < 20 && !zapisWyslany(); ++t)
            DostepTestowyLacza::Tyknij(f.ster);
        ASSERT_TRUE(zapisWyslany());
        EXPECT_EQ(f.ster.ZapisBlokuCzeka(), p.blok) << "sent, its acknowledgement not yet received";

        for (int t = 0; t < 20 && f.ster.ZapisBlokuCzeka(); ++t)
            DostepTestowyLacza::Tyknij(f.ster);
        EXPECT_FALSE(f.ster.ZapisBlokuCzeka());
    }
}
