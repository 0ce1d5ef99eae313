// The simulated car behind the emulator: it behaves like an engine, its live frames read the
// same through the side panel's decoding and the oscilloscope's fixed offsets, and what it
// remembers (errors, freeze frames) follows the program's commands.

#include "ModelSilnika.h"
#include "DekoderRamkiBiezacej.h"
#include "EmulatorSterownika.h"
#include "Ramka.h"
#include "ScopeChannelTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Scales of the live parameters as the program's table has them (rpm in tens, pressures in
// 0.01 bar, voltages in 0.005 V, the gas-level sensor in 0.02 V).
double skala(int id)
{
    switch (id) {
    case 1:
        return 10.0;
    case 3:
    case 4:
        return 0.01;
    case 7:
    case 8:
    case 11:
    case 12:
        return 0.005;
    case 9:
        return 0.02;
    default:
        return id >= 28 ? 0.1 : id >= 20 ? 0.004 : 1.0;
    }
}

/// A controller with a car, asked the way the program asks it.
struct Samochod
{
    explicit Samochod(OpcjeModelu opcje = {}, int cylindry = 4)
    {
        emulator.cylindry = cylindry;
        emulator.Domyslne();
        car = std::make_shared<ModelSilnika>(opcje, cylindry);
        emulator.samochod = car;
    }

    /// The live-data frame the controller sends now, header included.
    std::vector<std::uint8_t> Ramka()
    {
        return Odpowiedz(::Ramka::Typy::Biezace, ::Ramka::PodtypBiezacych::TrybMapyAuto, {});
    }

    std::vector<std::uint8_t> Odpowiedz(int typ, int podtyp, std::vector<std::uint8_t> ladunek)
    {
        std::vector<std::uint8_t> f(6 + ladunek.size(), 0);
        f[0] = 0x55;
        f[3] = static_cast<std::uint8_t>(ladunek.size());
        f[4] = static_cast<std::uint8_t>(typ);
        f[5] = static_cast<std::uint8_t>(podtyp);
        std::copy(ladunek.begin(), ladunek.end(), f.begin() + 6);
        unsigned s = 0;
        for (auto b : f)
            s += b;
        f[2] = static_cast<std::uint8_t>((256 - (s & 0xFF)) & 0xFF);
        std::vector<std::uint8_t> odp;
        for (const auto& d : emulator.Odbierz(f))
            odp.insert(odp.end(), d.begin(), d.end());
        return odp;
    }

    double Parametr(const std::vector<std::uint8_t>& ramka, int id) const
    {
        return DekoderRamkiBiezacej(ramka).Parametr(id, skala(id), 3).wartosc;
    }

    EmulatorSterownika emulator;
    std::shared_ptr<ModelSilnika> car;
};

}  // namespace

TEST(ModelSilnika, WarmsUpSwitchesToGasAndDrivesLikeAnEngine)
{
    OpcjeModelu opcje;
    opcje.rozgrzewanie = 20.0;
    Samochod s(opcje);

    // Key off, then cranking with the battery dipping, then idle.
    s.car->UstawCzas(0.3);
    auto r = s.Ramka();
    EXPECT_EQ(s.Parametr(r, 1), 0.0);
    EXPECT_FALSE(DekoderRamkiBiezacej(r).Stacyjka());
    s.car->UstawCzas(1.2);
    r = s.Ramka();
    EXPECT_TRUE(DekoderRamkiBiezacej(r).Stacyjka());
    EXPECT_GT(s.Parametr(r, 1), 100.0);
    EXPECT_LT(s.Parametr(r, 1), 400.0);
    EXPECT_LT(s.Parametr(r, 11), 11.5) << "the battery dips while cranking";

    // Idle: around 800 rpm (a little higher while cold), never the same twice, charging.
    s.car->UstawCzas(6.0);
    std::vector<double> obroty;
    for (int i = 0; i < 20; ++i) {
        s.car->Przesun(0.1);
        r = s.Ramka();
        obroty.push_back(s.Parametr(r, 1));
    }
    EXPECT_GT(*std::min_element(obroty.begin(), obroty.end()), 700.0);
    EXPECT_LT(*std::max_element(obroty.begin(), obroty.end()), 1300.0);
    EXPECT_GT(*std::max_element(obroty.begin(), obroty.end()) - *std::min_element(obroty.begin(), obroty.end()), 0.0)
        << "idle has jitter";
    EXPECT_NEAR(s.Parametr(r, 11), 14.1, 0.3);
    EXPECT_NE(DekoderRamkiBiezacej(r).Tryb(), 3) << "not on gas while cold";

    // The reducer warms up and the controller goes waiting -> switching over -> gas, in order.
    int tryb = DekoderRamkiBiezacej(r).Tryb();
    double temperatura = s.Parametr(r, 5);
    bool przelaczal = false;
    for (int i = 0; i < 400 && tryb != 3; ++i) {
        s.car->Przesun(0.1);
        r = s.Ramka();
        const int nowy = DekoderRamkiBiezacej(r).Tryb();
        EXPECT_GE(nowy, tryb);
        przelaczal = przelaczal || nowy == 2;
        tryb = nowy;
        EXPECT_GE(s.Parametr(r, 5), temperatura);
        temperatura = s.Parametr(r, 5);
    }
    ASSERT_EQ(tryb, 3) << "never switched to gas";
    EXPECT_TRUE(przelaczal);
    EXPECT_GE(temperatura, ModelSilnika::TemperaturaPrzelaczenia);
    EXPECT_LT(s.car->Czas(), 30.0) << "the switch comes soon after the warm-up time";
    EXPECT_GT(s.Parametr(r, 4), 1.0) << "gas pressure once the valves are open";
    EXPECT_GT(DekoderRamkiBiezacej(r).Wtryski(4)[0].prawa, 3.0) << "gas injection time on gas";

    // Driving on gas: rev-ups under load raise MAP and the injection times; the lambda probe
    // switches about once a second; the gas level falls.
    const double poziom = s.Parametr(r, 9);
    double najwiecej = 0.0;
    double mapBieg = 10.0;
    double mapObciazenie = 0.0;
    int przelaczenia = 0;
    bool bogata = s.Parametr(r, 7) > 0.45;
    for (int i = 0; i < 300; ++i) {  // 30 s
        s.car->Przesun(0.1);
        r = s.Ramka();
        const double rpm = s.Parametr(r, 1);
        najwiecej = std::max(najwiecej, rpm);
        if (rpm < 1000.0)
            mapBieg = std::min(mapBieg, s.Parametr(r, 3));
        if (rpm > 2200.0)
            mapObciazenie = std::max(mapObciazenie, s.Parametr(r, 3));
        const bool teraz = s.Parametr(r, 7) > 0.45;
        przelaczenia += teraz != bogata;
        bogata = teraz;
    }
    EXPECT_GT(najwiecej, 2200.0) << "a rev-up";
    EXPECT_GT(mapObciazenie, mapBieg + 0.2);
    EXPECT_GE(przelaczenia, 40) << "rich/lean about once a second";
    EXPECT_LE(przelaczenia, 80);
    EXPECT_LT(s.Parametr(r, 9), poziom);
}

TEST(ModelSilnika, TheSameSeedDrivesTheSameAndAnotherSeedDiffers)
{
    auto przejazd = [](std::uint32_t ziarno) {
        OpcjeModelu o;
        o.ziarno = ziarno;
        Samochod s(o);
        std::vector<std::vector<std::uint8_t>> ramki;
        for (int i = 0; i < 100; ++i) {
            s.car->Przesun(0.1);
            ramki.push_back(s.car->RamkaBiezaca(0));
        }
        return ramki;
    };
    EXPECT_EQ(przejazd(7), przejazd(7));
    EXPECT_NE(przejazd(7), przejazd(8));
}

// The side panel decodes a frame through its block lengths, the oscilloscope through fixed
// offsets; for every moment of a drive and every cylinder count both must read the same.
TEST(ModelSilnika, TheOscilloscopesFixedOffsetsReadWhatTheSidePanelReads)
{
    for (int cylindry : {4, 6, 8}) {
        SCOPED_TRACE(cylindry);
        OpcjeModelu o;
        o.rozgrzewanie = 5.0;
        Samochod s(o, cylindry);
        ScopeControllerTraits cechy;
        cechy.family = UkladRamkiBiezacej::Rodzina(cylindry);
        cechy.cylinders = cylindry;
        const auto kanaly = ScopeChannelTable::Rows(cechy);
        int par = 0;
        for (const auto& k : kanaly)
            par += k.key >= 20;
        EXPECT_EQ(par, 2 * std::min(cylindry, cechy.family == 8 ? 4 : 8));
        for (int i = 0; i < 40; ++i) {
            s.car->Przesun(0.5);
            const auto r = s.Ramka();
            ASSERT_EQ(r.size(), 128u);
            DekoderRamkiBiezacej d(r);
            const auto wtryski = d.Wtryski(cylindry);
            for (const auto& k : kanaly) {
                if (k.key < 0)
                    continue;
                const int surowa = k.kind == 10 ? r[k.offset] : r[k.offset] + 256 * r[k.offset + 1];
                const double oscyloskop = (surowa + k.addend) * skala(k.key);
                double panel = 0.0;
                if (k.key >= 28)
                    panel = wtryski[static_cast<std::size_t>(k.key - 28)].prawa;
                else if (k.key >= 20)
                    panel = wtryski[static_cast<std::size_t>(k.key - 20)].lewa;
                else
                    panel = d.Parametr(k.key, skala(k.key), 3).wartosc;
                EXPECT_NEAR(oscyloskop, panel, 1e-9) << "channel " << k.key << " at " << s.car->Czas() << " s";
            }
        }
    }
}

TEST(ModelSilnika, TheOscilloscopePagesCarryTheLatestFramesOfTheCar)
{
    Samochod s;
    s.car->UstawCzas(12.0);
    const auto strona0 = s.Odpowiedz(Ramka::Typy::Odczyt, Ramka::Podtypy::PierwszaStronaOscyloskopu, {});
    ASSERT_GT(strona0.size(), 6u);
    // Pages 0..7 are 16 whole frames of 128 bytes; the last one is the car's present frame.
    std::vector<std::uint8_t> strony;
    for (int k = 0; k < 8; ++k)
        strony.insert(strony.end(), s.emulator.oscyloskop[static_cast<std::size_t>(k)].begin(),
                      s.emulator.oscyloskop[static_cast<std::size_t>(k)].end());
    for (std::size_t f = 0; f < 16; ++f) {
        const std::span<const std::uint8_t> ramka(strony.data() + 128 * f, 128);
        EXPECT_EQ(ramka[0], 0x55);
        EXPECT_EQ(ramka[4], Ramka::Typy::OdpBiezace);
        unsigned suma = 0;
        for (auto b : ramka)
            suma += b;
        EXPECT_EQ(suma & 0xFF, 0u) << "frame " << f;
    }
    const std::span<const std::uint8_t> ostatnia(strony.data() + 128 * 15, 128);
    const auto teraz = s.car->RamkaBiezaca(0);
    EXPECT_TRUE(std::equal(teraz.begin() + 1, teraz.end(), ostatnia.begin() + 7));
}

TEST(ModelSilnika, AColdStartRaisesASensorFaultWithAFreezeFrameAndErasingClearsThem)
{
    Samochod s;
    auto bledy = [&s] { return s.Odpowiedz(Ramka::Typy::Informacje, Ramka::Podtypy::Bledy, {}); };
    const auto& biezacy = ModelSilnika::CzujnikTemperaturyGazu;

    // Before the engine runs: the earlier drives' errors and one freeze frame.
    auto b = bledy();
    ASSERT_GE(b.size(), 64u);
    EXPECT_EQ(b[biezacy.bajtBiezacy] & (1 << biezacy.bit), 0);
    EXPECT_EQ(b[biezacy.bajtLicznika], 4);
    EXPECT_EQ(b[ModelSilnika::NapiecieZaNiskie.bajtLicznika], 9);
    s.Odpowiedz(Ramka::Typy::Odczyt, Ramka::Podtypy::PierwszaRamkaZamrozona, {});
    EXPECT_EQ(s.emulator.ramkiZamrozone[0][0], ModelSilnika::KodNiskieNapiecie);
    EXPECT_EQ(s.emulator.ramkiZamrozone[0][64], 0);

    // Cold start: the fault is current, counted once more, with a freeze frame of that moment.
    s.car->UstawCzas(3.0);
    b = bledy();
    EXPECT_NE(b[biezacy.bajtBiezacy] & (1 << biezacy.bit), 0);
    EXPECT_EQ(b[biezacy.bajtLicznika], 5);
    EXPECT_TRUE(DekoderRamkiBiezacej(s.Ramka()).FlagaBledu());
    s.Odpowiedz(Ramka::Typy::Odczyt, Ramka::Podtypy::PierwszaRamkaZamrozona, {});
    EXPECT_EQ(s.emulator.ramkiZamrozone[0][64], ModelSilnika::KodMinimalnaTemperaturaGazu);
    EXPECT_GT(s.emulator.ramkiZamrozone[0][64 + 6] * 256 + s.emulator.ramkiZamrozone[0][64 + 7], 10)
        << "the engine ran when the frame was frozen";

    // Erasing clears the counts and the freeze frames; the fault, still present, stays current.
    s.Odpowiedz(Ramka::Typy::Komenda, Ramka::Komendy::KasujBledy, {0});
    b = bledy();
    EXPECT_EQ(b[biezacy.bajtLicznika], 0);
    EXPECT_EQ(b[ModelSilnika::NapiecieZaNiskie.bajtLicznika], 0);
    EXPECT_NE(b[biezacy.bajtBiezacy] & (1 << biezacy.bit), 0);
    s.Odpowiedz(Ramka::Typy::Odczyt, Ramka::Podtypy::PierwszaRamkaZamrozona, {});
    EXPECT_TRUE(std::all_of(s.emulator.ramkiZamrozone[0].begin(), s.emulator.ramkiZamrozone[0].end(),
                            [](std::uint8_t x) { return x == 0; }));

    // Warm enough: the fault is gone and does not come back; nothing is counted again.
    s.car->UstawCzas(10.0);
    b = bledy();
    EXPECT_EQ(b[biezacy.bajtBiezacy] & (1 << biezacy.bit), 0);
    EXPECT_EQ(b[biezacy.bajtLicznika], 0);
    EXPECT_FALSE(DekoderRamkiBiezacej(s.Ramka()).FlagaBledu());
}

TEST(ModelSilnika, TheSwitchCommandHoldsPetrolForAWhile)
{
    OpcjeModelu o;
    o.rozgrzewanie = 5.0;
    Samochod s(o);
    s.car->UstawCzas(20.0);
    ASSERT_EQ(DekoderRamkiBiezacej(s.Ramka()).Tryb(), 3);
    s.Odpowiedz(Ramka::Typy::Komenda, Ramka::Komendy::TrybPracy, {0});
    s.car->Przesun(0.5);
    EXPECT_EQ(DekoderRamkiBiezacej(s.Ramka()).Tryb(), 0);
    EXPECT_GT(s.Parametr(s.Ramka(), 1), 600.0) << "the engine keeps running on petrol";
    s.car->Przesun(ModelSilnika::BenzynaNaZadanie + 5.0);
    EXPECT_EQ(DekoderRamkiBiezacej(s.Ramka()).Tryb(), 3);
}

TEST(ModelSilnika, WithoutACarTheEmulatorStandsStill)
{
    Samochod pusty;
    pusty.emulator.samochod.reset();
    const auto a = pusty.Ramka();
    const auto b = pusty.Ramka();
    EXPECT_TRUE(std::equal(a.begin() + 6, a.end(), b.begin() + 6));
    EXPECT_DOUBLE_EQ(pusty.Parametr(a, 1), 8500.0);
    EXPECT_DOUBLE_EQ(pusty.Parametr(a, 5), 85.0);
}

// A car timed by the requests it serves is the same car however fast or slowly they come: its
// clock moves one step a request (answered or not), and never on its own.
TEST(ModelSilnika, ACarTimedByRequestsMovesOnlyWithTheRequestsItServes)
{
    OpcjeModelu o;
    o.czasNaZadanie = 0.1;
    o.rozgrzewanie = 5.0;
    Samochod s(o);
    EXPECT_DOUBLE_EQ(s.car->Czas(), 0.0);
    const auto pierwsza = s.Ramka();
    EXPECT_NEAR(s.car->Czas(), 0.1, 1e-9);
    EXPECT_EQ(s.Parametr(pierwsza, 1), 0.0) << "the first frame is the key-off moment";

    // Unanswered requests are ticks of the program all the same; other kinds count too.
    s.emulator.usterki.cisza = 2;
    s.Ramka();
    s.Odpowiedz(Ramka::Typy::Informacje, Ramka::Podtypy::Bledy, {});
    s.Odpowiedz(Ramka::Typy::Odczyt, Ramka::Podtypy::WartosciNastaw, {});
    EXPECT_NEAR(s.car->Czas(), 0.4, 1e-9);

    // 200 requests later the car has run 20 s: warm and on gas.
    for (int i = 0; i < 199; ++i)
        s.Ramka();
    const auto r = s.Ramka();
    EXPECT_NEAR(s.car->Czas(), 20.4, 1e-6);
    EXPECT_EQ(DekoderRamkiBiezacej(r).Tryb(), 3);

    // Without a time per request the car waits for its clock to be moved.
    Samochod staly;
    staly.Ramka();
    staly.Ramka();
    EXPECT_DOUBLE_EQ(staly.car->Czas(), 0.0);
}
