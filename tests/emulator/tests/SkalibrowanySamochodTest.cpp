// The calibrated car of the runner's --calibrated knob, seen by the map chart's own code: maps
// with collected points and a lean idle the chart offers to adjust, corrections in use, and live
// frames whose block 4 carries the refresh marker as a learning controller sends it.

#include "DekoderRamkiBiezacej.h"
#include "EmulatorSterownika.h"
#include "FiltrMapy.h"
#include "MapaModel.h"
#include "ObrazSterownika.h"
#include "Ramka.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct Samochod
{
    explicit Samochod(bool skalibrowany)
    {
        emulator.swiezyMontaz = true;
        emulator.skalibrowany = skalibrowany;
        emulator.Domyslne();
        model.UstawObraz(obraz);
    }

    /// One live-data frame, whole, as the link hands it on.
    std::vector<std::uint8_t> Ramka()
    {
        constexpr std::uint8_t typ = ::Ramka::Typy::Biezace;
        constexpr std::uint8_t podtyp = ::Ramka::PodtypBiezacych::TrybMapyAuto;
        std::vector<std::uint8_t> f = {0x55, 0, 0, 0, typ, podtyp};
        f[2] = static_cast<std::uint8_t>(256 - ((0x55 + typ + podtyp) & 0xFF));
        std::vector<std::uint8_t> odp;
        for (const auto& d : emulator.Odbierz(f))
            odp.insert(odp.end(), d.begin(), d.end());
        return odp;
    }

    /// The controller's maps, settings and RPM correction in the chart's image, as read.
    void Czytaj()
    {
        std::copy(emulator.mapaBenzyny.begin(), emulator.mapaBenzyny.end(),
                  obraz.begin() + ObrazSterownika::MapaBenzyny);
        std::copy(emulator.mapaGazu.begin(), emulator.mapaGazu.end(), obraz.begin() + ObrazSterownika::MapaGazu);
        std::copy(emulator.korekcjaObrotow.begin(), emulator.korekcjaObrotow.end(),
                  obraz.begin() + ObrazSterownika::KorekcjaObrotow);
        std::copy(emulator.nastawy.begin(), emulator.nastawy.end(), obraz.begin() + ObrazSterownika::Nastawy);
    }

    EmulatorSterownika emulator{6};
    std::vector<std::uint8_t> obraz = std::vector<std::uint8_t>(ObrazSterownika::Rozmiar, 0);
    MapaModel model;
};

using D = MapaModel::WynikRamki::Dzialanie;

}  // namespace

TEST(SkalibrowanySamochod, LiveFramesCarryTheRefreshMarkerWithNewMapRowsEveryTenthFrame)
{
    Samochod s(true);
    std::vector<D> dzialania;
    for (int i = 0; i < 20; ++i) {
        const auto f = s.Ramka();
        ASSERT_EQ(f.size(), static_cast<std::size_t>(EmulatorSterownika::DlugoscRamkiBiezacej));
        dzialania.push_back(s.model.OdbiorRamki(DekoderRamkiBiezacej(f).WykresMapy(), true).dzialanie);
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(dzialania[static_cast<std::size_t>(i)], i % 10 == 9 ? D::KomponujIPrzygotuj : D::Historia)
            << "frame " << i + 1;

    // A car that does not learn sends block 4 empty: every frame recomposes the chart.
    Samochod zwykly(false);
    const auto f = zwykly.Ramka();
    EXPECT_EQ(zwykly.model.OdbiorRamki(DekoderRamkiBiezacej(f).WykresMapy(), true).dzialanie, D::Komponuj);
}

TEST(SkalibrowanySamochod, TheChartFindsCollectedPointsALeanIdleAndCorrectionsInUse)
{
    Samochod s(true);
    s.Czytaj();
    const auto wynik = s.model.PrzygotujMapy();
    // Gas 0.5 ms leaner than petrol at idle: the chart's hint for "Ustaw".
    EXPECT_EQ(wynik.podpowiedz, 1);
    // Points at idle and part load in both maps, none yet at high load.
    const int porady = s.model.Filtr().Porady();
    EXPECT_EQ(porady & (FiltrMapy::PoradaMaloBenzyny | FiltrMapy::PoradaMaloGazu),
              FiltrMapy::PoradaMaloBenzyny | FiltrMapy::PoradaMaloGazu);
    EXPECT_EQ(porady & (FiltrMapy::PoradaMnoznikWysoki | FiltrMapy::PoradaMnoznikNiski), 0);
    int punktyA = 0, punktyB = 0;
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 25; ++r) {
            punktyA += s.model.Filtr().KopiaA(c, r) != 0 ? 1 : 0;
            punktyB += s.model.Filtr().KopiaB(c, r) != 0 ? 1 : 0;
        }
    EXPECT_GE(punktyA, 100);
    EXPECT_GE(punktyB, 100);
    // The RPM correction and the reducer-temperature curve are in use.
    const int flagi = s.model.FlagiKorekt();
    EXPECT_NE(flagi & 0x100, 0);
    EXPECT_NE(flagi & 0x400, 0);

    // The fresh car has none of this.
    Samochod swiezy(false);
    swiezy.Czytaj();
    EXPECT_EQ(swiezy.model.FlagiKorekt() & 0x500, 0);
}
