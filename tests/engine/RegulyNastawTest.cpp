// What follows a setting's acknowledgement or a settings read: the engine on the real link and
// an in-process emulator, no window. What reaches the controller is checked in the emulator's
// record of requests, what the editors are to show in the engine's decisions.

#include "RegulyNastaw.h"

#include "AdresyNastaw.h"
#include "DostepTestowyLacza.h"
#include "DostepTestowySilnika.h"
#include "EmulatorSterownika.h"
#include "KomendySilnika.h"
#include "KomunikatyLacza.h"
#include "PortEmulatora.h"
#include "Ramka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

namespace A = AdresNastawy;
using StanEdytora = RegulyNastaw::StanEdytora;

// Given to the engine as the OBD driver's library path. Nothing exists there, so no case in this
// file depends on an adapter being present.
const QString kBrakBibliotekiObd = QStringLiteral("/nonexistent/orvo-test/libftd2xx-missing.so");

// Builds the expected lock decision for one editor. Only the address, the lock and the calibration
// mark are set, and every other field keeps its default, so a comparison fails if the engine also
// decides something else for that editor.
StanEdytora blokada(int adres, bool zablokowany, bool kalibracja = false)
{
    StanEdytora e;
    e.adres = adres;
    e.zablokowany = zablokowany;
    e.trzymanyPrzezKalibracje = kalibracja;
    return e;
}

// A visibility decision is always built with the calibration mark set, which is how the read test
// expects the algorithm's editors.
StanEdytora widocznosc(int adres, bool widoczny)
{
    StanEdytora e;
    e.adres = adres;
    e.widoczny = widoczny;
    e.trzymanyPrzezKalibracje = true;
    return e;
}

// An empty optional on either side means no bound on that side. The rpm pair expects exactly one
// bound for each editor.
StanEdytora granica(int adres, std::optional<int> min, std::optional<int> max)
{
    StanEdytora e;
    e.adres = adres;
    e.min = min;
    e.max = max;
    return e;
}

/// An engine connected through its link to the emulator, the way the window would have it.
class Stanowisko
{
public:
    // Wired the way the window has it: the emulator's port goes into the engine's link, and a
    // fixed draw makes every run see the same session. A bound of 1 or less gives 0.
    Stanowisko() : silnik(kBrakBibliotekiObd)
    {
        auto wlasny = std::make_unique<PortEmulatora>(model);
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards and
        // the link owns the port from then on.
        port = wlasny.get();
        ster().UstawPortCom(std::move(wlasny));
        ster().UstawGenerator([](int bound) { return bound > 1 ? 0x5C % bound : 0; });
        // The window hears the report once the engine has decided: what it would show is taken then.
        silnik.OnKomunikat = [this](int, int c, int n, int, void*, const std::uint8_t*, int) {
            // The decision is snapshotted inside the report, so it is exactly what the engine
            // decided at that moment. odTeraz then records how many requests the emulator had
            // seen, and both request checks look only past it.
            if (c == KomunikatLacza::NastawaZapisana) {
                potwierdzone.push_back(n);
                poPotwierdzeniu = silnik.SkutkiNastaw();
                odTeraz = model.zadania.size();
            }
            // Kept as an optional so a test can tell that a settings read happened at all before
            // it inspects the decision.
            if (c == KomunikatLacza::Nastawy)
                poOdczycie = silnik.SkutkiNastaw();
        };
    }

    TSterownik& ster() { return DostepTestowySilnika::Sterownik(silnik); }

    void tik()
    {
        // One link tick followed by delivery of whatever the port holds. Tests call this in place
        // of a timer.
        DostepTestowyLacza::Tyknij(ster());
        port->DostarczWszystko();
    }

    void polacz()
    {
        silnik.ObsluzKomunikat(Nadawca::Okno, KomendaSilnika::Polacz, 1, 0, nullptr, nullptr, 0);
        // Ticks up to 400 times until the link reports the connection complete, then 40 more so
        // the reply to the procedure's last read and its follow-ups arrive. An ASSERT here returns
        // only from this helper, not from the calling test.
        for (int i = 0; i < 400 && !ster().Stan().PolaczenieKompletne; ++i)
            tik();
        for (int i = 0; i < 40; ++i)
            tik();
        ASSERT_TRUE(ster().Stan().PolaczenieKompletne);
    }

    /// The user's change of a setting, until the controller has acknowledged it and the link
    /// has sent what the engine asked for next.
    void zmienIPotwierdz(int adres, int wartosc)
    {
        // Cleared first, so the check below sees only the acknowledgements this change causes.
        potwierdzone.clear();
        silnik.ObsluzKomunikat(Nadawca::Okno, KomendaSilnika::ZmianaNastawy, adres, wartosc, nullptr, nullptr, 0);
        // Ticking stops as soon as the acknowledgement is heard. After 40 ticks the assertion
        // reports a missing or foreign acknowledgement.
        for (int i = 0; i < 40 && potwierdzone.empty(); ++i)
            tik();
        ASSERT_EQ(potwierdzone, std::vector<int>{adres});
        // Further ticks give the link time to send the requests the engine asked for after the
        // acknowledgement.
        for (int i = 0; i < 40; ++i)
            tik();
    }

    /// The masks the controller was sent since the acknowledgement (the link may send the next
    /// request in the tick that brought it).
    std::vector<int> wyslaneMaski() const
    {
        std::vector<int> maski;
        for (std::size_t i = odTeraz; i < model.zadania.size(); ++i) {
            const OdebraneZadanie& z = model.zadania[i];
            // Only the active-injector command counts, and its first payload byte is the mask. An
            // empty payload is skipped rather than read.
            if (z.typ == Ramka::Typy::Komenda && z.podtyp == Ramka::Komendy::AktywneWtryskiwacze && !z.ladunek.empty())
                maski.push_back(z.ladunek[0]);
        }
        return maski;
    }

    bool nastawyCzytanePonownie() const
    {
        // True when any read of the setting values was sent after the acknowledgement.
        for (std::size_t i = odTeraz; i < model.zadania.size(); ++i)
            if (model.zadania[i].typ == Ramka::Typy::Odczyt
                && model.zadania[i].podtyp == Ramka::Podtypy::WartosciNastaw)
                return true;
        return false;
    }

    // Declared before the engine. Members are built in declaration order and destroyed in reverse,
    // so the engine, and the port its link owns, are gone before the emulator they were built
    // with.
    EmulatorSterownika model;
    TSilnikAplikacji silnik;
    PortEmulatora* port = nullptr;
    std::vector<int> potwierdzone;
    RegulyNastaw::Skutki poPotwierdzeniu;
    std::optional<RegulyNastaw::Skutki> poOdczycie;
    // Index into the emulator's request list; the requests before it belong to earlier steps.
    std::size_t odTeraz = 0;
};

}  // namespace

TEST(RegulyNastaw, EachAcknowledgementBringsItsOwnFollowUps)
{
    struct Przypadek
    {
        const char* opis;
        int adres;
        int wartosc;
        std::optional<int> maska;  // the active-injector mask sent next
        bool czytaj;  // the settings read again
        bool mapy;
        bool wpg;
        std::vector<StanEdytora> edytory;
    };
    // The emulator's car has four cylinders.
    const Przypadek przypadki[] = {
        {"injectors switched off for good: every one of the count on",
         A::WylaczoneWtryskiwacze,
         0x05,
         0x0F,
         false,
         false,
         false,
         {}},
        {"a new cylinder count switches every injector of it on", A::LiczbaCylindrow, 6, 0x3F, false, false, false, {}},
        {"a count past the side panel's rows stops at its eight",
         A::LiczbaCylindrow,
         12,
         0xFF,
         false,
         false,
         false,
         {}},
        {"adaptation: the settings read back, the maps redrawn", A::Adaptacja, 1, std::nullopt, true, true, false, {}},
        {"the first gas-level threshold refreshes the sensor window",
         A::PoziomGazu1,
         40,
         std::nullopt,
         false,
         false,
         true,
         {}},
        {"a turbocharged engine unlocks boost pressure",
         A::TypSilnika,
         1,
         std::nullopt,
         false,
         false,
         false,
         {blokada(A::CisnienieDoladowania, false)}},
        {"a standard engine locks it",
         A::TypSilnika,
         0,
         std::nullopt,
         false,
         false,
         false,
         {blokada(A::CisnienieDoladowania, true)}},
        {"a setting without a rule brings nothing", A::KorektaMieszanki, 120, std::nullopt, false, false, false, {}},
        {"nor does another gas-level threshold", A::PoziomGazu2, 50, std::nullopt, false, false, false, {}},
    };
    // One connected workstation serves every case in order, so each case starts where the previous
    // one left the controller. The first case expects four injectors on only because no cylinder
    // count has been changed yet and the emulator has four.
    Stanowisko st;
    st.polacz();
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        st.zmienIPotwierdz(p.adres, p.wartosc);
        const RegulyNastaw::Skutki& s = st.poPotwierdzeniu;
        EXPECT_EQ(s.maskaWtryskiwaczy, p.maska);
        EXPECT_EQ(s.czytajNastawy, p.czytaj);
        EXPECT_EQ(s.odswiezMapy, p.mapy);
        EXPECT_EQ(s.odswiezWpg, p.wpg);
        EXPECT_EQ(s.edytory, p.edytory);
        // What the engine decided is what reached the controller, and nothing else.
        EXPECT_EQ(st.wyslaneMaski(), p.maska ? std::vector<int>{*p.maska} : std::vector<int>{});
        EXPECT_EQ(st.nastawyCzytanePonownie(), p.czytaj);
        if (p.maska) {
            // Worked through: the first case gives min(4, 8) = 4, the second min(6, 8) = 6, the
            // third min(12, 8) = 8. These match the masks 0x0F, 0x3F and 0xFF.
            EXPECT_EQ(s.wlaczonePierwsze, std::min(p.adres == A::LiczbaCylindrow ? p.wartosc : 4, 8));
        }
    }
}

TEST(RegulyNastaw, ASettingsReadDecidesTheEditorsFromWhatWasRead)
{
    struct Przypadek
    {
        const char* opis;
        int algorytm;
        int typSilnika;
        int flagiZubozania;
        std::vector<StanEdytora> algorytmu;  // the editors the algorithm decides
        bool doladowanieZablokowane;
    };
    // Built from a lock decision; in the adaptive case the adaptation editor is also offered as a
    // button and shown.
    StanEdytora adaptacja = blokada(A::Adaptacja, false, true);
    adaptacja.przycisk = true;
    adaptacja.widoczny = true;
    const Przypadek przypadki[] = {
        {"adaptive: calibration values locked, adaptation offered, leaning hidden",
         1,
         1,
         0x01,
         {blokada(A::TemperaturaKalibracji, true, true), blokada(A::CisnienieKalibracji, true, true), adaptacja,
          widocznosc(A::Zubozanie, false)},
         false},
        {"standard with leaning: adaptation hidden, leaning shown, calibration values free",
         0,
         0,
         0x01,
         {widocznosc(A::Adaptacja, false), widocznosc(A::Zubozanie, true),
          blokada(A::TemperaturaKalibracji, false, true), blokada(A::CisnienieKalibracji, false, true)},
         true},
        {"standard on a controller without leaning keeps it hidden",
         0,
         1,
         0x00,
         {widocznosc(A::Adaptacja, false), widocznosc(A::Zubozanie, false),
          blokada(A::TemperaturaKalibracji, false, true), blokada(A::CisnienieKalibracji, false, true)},
         false},
        {"an algorithm the program does not know changes none of them", 2, 0, 0x01, {}, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.opis);
        // A fresh workstation per case, because the emulator's settings must be in place before
        // connecting for the read to carry them.
        Stanowisko st;
        st.model.nastawy[A::Algorytm] = static_cast<std::uint8_t>(p.algorytm);
        st.model.nastawy[A::TypSilnika] = static_cast<std::uint8_t>(p.typSilnika);
        st.model.flagi[A::Zubozanie] = static_cast<std::uint8_t>(p.flagiZubozania);
        // With the rpm pair at 130 and 60, the bounds below follow: the switching rpm may not go
        // under 60, and the minimum gas rpm may not go over 130.
        st.model.nastawy[A::ObrotyPrzelaczenia] = 130;
        st.model.nastawy[A::MinimalneObrotyGazu] = 60;
        st.polacz();
        ASSERT_TRUE(st.poOdczycie);
        // Order matters: the rpm bounds come first, then the algorithm's editors, and the
        // boost-pressure lock last. The boost pressure is locked only when the engine type read is
        // 0.
        std::vector<StanEdytora> oczekiwane = {granica(A::ObrotyPrzelaczenia, 60, std::nullopt),
                                               granica(A::MinimalneObrotyGazu, std::nullopt, 130)};
        oczekiwane.insert(oczekiwane.end(), p.algorytmu.begin(), p.algorytmu.end());
        oczekiwane.push_back(blokada(A::CisnienieDoladowania, p.doladowanieZablokowane));
        const RegulyNastaw::Skutki& s = *st.poOdczycie;
        EXPECT_EQ(s.edytory, oczekiwane);
        // A read sends nothing on its own.
        EXPECT_FALSE(s.maskaWtryskiwaczy);
        EXPECT_FALSE(s.czytajNastawy);
    }
}

TEST(RegulyNastaw, TheLinkedRpmPairIsBoundByEachOthersValue)
{
    // Switching rpm 120 and minimum gas rpm 50: each editor is bounded only on the side that faces
    // the other value.
    const auto g = RegulyNastaw::GraniceObrotow(120, 50);
    EXPECT_EQ(g[0], granica(A::ObrotyPrzelaczenia, 50, std::nullopt));
    EXPECT_EQ(g[1], granica(A::MinimalneObrotyGazu, std::nullopt, 120));
}
