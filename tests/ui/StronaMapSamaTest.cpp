// The maps page built on its own with a real engine on the emulator, without the main window:
// the test routes the identification, the settings and the maps the engine reads to the page
// as the window does, and clicks the chart's own buttons.

#include "GospodarzStrony.h"
#include "JezykOkna.h"
#include "KontrolkiOkna.h"
#include "MapaModel.h"
#include "NastawyEmulatora.h"
#include "StronaMap.h"
#include "TWykres3D.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

namespace {

constexpr int PodtypKasujBenzyne = 6;
constexpr int PodtypKasujKorekteObrotow = 16;

std::size_t komorka(int c, int r)
{
    return static_cast<std::size_t>(c * 32 + r);
}

class StronaMapNaEmulatorze : public GospodarzStrony
{
protected:
    void SetUp() override
    {
        GospodarzStrony::SetUp();
        // The standard algorithm, a neutral RPM-by-load table and neutral correction curves.
        testsupport::ustawAlgorytmEmulatora(model, 0);
        model.korekcjaObrotow.fill(100);
        for (int a : {129, 144, 160})
            model.nastawy[static_cast<std::size_t>(a)] = 0;

        QWidget* zakladka = dodajZakladke(QStringLiteral("atbsMapy"));
        StronaMap::Okno o;
        o.wyslij = [this](int kod, int numer, int wartosc) { wyslij(kod, numer, wartosc); };
        o.brakPolaczenia = zapisujacy("brakPolaczenia");
        o.komunikat = [](const QString&) {};
        o.zapiszUstawienia = zapisujacy("zapiszUstawienia");
        o.ustawieniaAA = zapisujacy("ustawieniaAA");
        o.kalibracja = zapisujacy("kalibracja");
        o.edytor = [](int) { return nullptr; };
        o.zegar = &zegar;
        mapy = std::make_unique<StronaMap>(zakladka, silnik, testsupport::jezykOkna(), std::move(o));

        doStrony = [this](int, int c, int, int, void*, const std::uint8_t*, int) {
            switch (c) {
            case KomunikatLacza::Identyfikacja:
                mapy->NowySterownik();
                mapy->PokazModel();
                break;
            case KomunikatLacza::Nastawy:
                mapy->AktualizujKontrolkeKorekt();
                mapy->NastawyOdczytane();
                break;
            case KomunikatLacza::MapaBenzyny:
            case KomunikatLacza::MapaGazu:
                mapy->MapaOdczytana(c == KomunikatLacza::MapaBenzyny);
                mapy->OdswiezMapy();
                break;
            case KomunikatLacza::Mnoznik2D:
            case KomunikatLacza::KorektaObrotow:
                mapy->OdswiezMapy();
                break;
            default:
                break;
            }
        };
        zakladki->setCurrentWidget(zakladka);
        okno->resize(1000, 700);
        okno->show();
    }

    void TearDown() override
    {
        doStrony = nullptr;
        mapy.reset();
        GospodarzStrony::TearDown();
    }

    TWykres3D* wykres() const { return mapy->Wykres(); }

    void kliknijPrzycisk(int i)
    {
        const przycisk& p = wykres()->Model().Przyciski()[static_cast<std::size_t>(i)];
        ASSERT_TRUE(p.pokazany) << "button " << i << " is not shown";
        QTest::mouseClick(wykres(), Qt::LeftButton, {}, QPoint((p.left + p.right) / 2, (p.top + p.bottom) / 2));
        QCoreApplication::processEvents();
    }

    void kliknijZakladke(int indeks)
    {
        QTabBar* pasek = mapy->Zakladki()->tabBar();
        QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(indeks).center());
        QCoreApplication::processEvents();
    }

    std::unique_ptr<StronaMap> mapy;
};

// Erasing the petrol map asks first and the controller's map is erased.
TEST_F(StronaMapNaEmulatorze, ErasingThePetrolMapAsksAndReachesTheController)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(std::all_of(model.mapaBenzyny.begin(), model.mapaBenzyny.end(), [](auto b) { return b == 0; }));
    const std::size_t od = model.zadania.size();
    prompts->answers = {Prompts::Answer::Yes};
    kliknijPrzycisk(MapaModel::PrzKasujBenzyne);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, testsupport::jezykOkna().Komunikat(23));
    wyslijWszystko();
    EXPECT_EQ(zadania(Ramka::Typy::Komenda, PodtypKasujBenzyne, od).size(), 1u);
    EXPECT_TRUE(std::all_of(model.mapaBenzyny.begin(), model.mapaBenzyny.end(), [](auto b) { return b == 0; }));
}

// Without a controller, or with the user's no, erasing sends nothing; without one the window is
// asked for its notice and nothing is asked.
TEST_F(StronaMapNaEmulatorze, ErasingAMapNeedsAControllerAndTheUsersYes)
{
    kliknijPrzycisk(MapaModel::PrzKasujBenzyne);
    EXPECT_EQ(ileRazy("brakPolaczenia"), 1);
    EXPECT_TRUE(prompts->shown.empty());
    EXPECT_TRUE(komendy.empty());

    polacz();
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t od = model.zadania.size();
    komendy.clear();
    prompts->answers = {Prompts::Answer::No};
    kliknijPrzycisk(MapaModel::PrzKasujBenzyne);
    ASSERT_EQ(prompts->shown.size(), 1u);
    wyslijWszystko();
    EXPECT_TRUE(komendy.empty());
    EXPECT_TRUE(zadania(Ramka::Typy::Komenda, PodtypKasujBenzyne, od).empty());
}

// Resetting the RPM correction asks first and sets the controller's table back to 100 %.
TEST_F(StronaMapNaEmulatorze, ResettingTheRpmCorrectionAsksAndReachesTheController)
{
    model.korekcjaObrotow[komorka(3, 4)] = 120;
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    kliknijZakladke(StronaMap::Korekty);
    kliknijPrzycisk(MapaModel::PrzOdObrotow);
    const std::size_t od = model.zadania.size();
    prompts->answers = {Prompts::Answer::Yes};
    kliknijPrzycisk(MapaModel::PrzKasujKorekte);
    ASSERT_FALSE(prompts->shown.empty());
    EXPECT_EQ(prompts->shown.back().text, testsupport::jezykOkna().Komunikat(27));
    wyslijWszystko();
    const auto kasowanie = zadania(Ramka::Typy::Komenda, PodtypKasujKorekteObrotow, od);
    ASSERT_EQ(kasowanie.size(), 1u);
    EXPECT_EQ(kasowanie[0].ladunek.at(0), 100);
    EXPECT_EQ(model.korekcjaObrotow[komorka(3, 4)], 100);
}

}  // namespace
