// The side panel built on its own with a real engine on the emulator, without the main window:
// the test routes the identification, the active-injector reports and the rows' events to the
// panel as the window does.

#include "GospodarzStrony.h"
#include "JezykOkna.h"
#include "KontrolkiOkna.h"
#include "LTCzasWtrysku.h"
#include "NastawyEmulatora.h"
#include "PanelBoczny.h"
#include "ZdarzeniaKontrolek.h"

#include <QCheckBox>
#include <QLabel>
#include <QTest>

namespace {

constexpr int PodtypWtryskiwaczy = 2;
constexpr int NastawaTrybWtryskiwaczy = 125;
constexpr int TrybBenzyna = 0;

class PanelBocznyNaEmulatorze : public GospodarzStrony
{
protected:
    void SetUp() override
    {
        GospodarzStrony::SetUp();
        model = EmulatorSterownika{};
        model.cylindry = 8;
        model.Domyslne();
        testsupport::ustawNastaweEmulatora(model, NastawaTrybWtryskiwaczy, 0, 2, 1);

        PanelBoczny::Okno o;
        o.wyslij = [this](int kod, int numer) { wyslij(kod, numer); };
        o.zdarzenie = [this](int, int c, int, int, void*, const std::uint8_t* d, int l) {
            // The window hands a row's switch back to the panel.
            if (c == ZdarzenieKontrolki::Wtryskiwacz)
                panel->PrzelaczWtryskiwacz(d, l);
        };
        o.naBenzyne = [this] {
            wywolania.emplace_back("naBenzyne");
            wyslij(KomendaSilnika::TrybPracy);
        };
        o.kalibracjaTrwa = [this] { return kalibracjaTrwa; };
        o.czyscPodpowiedz = zapisujacy("czyscPodpowiedz");
        o.poziomGazu = [](int) {};
        o.pokazWpg = zapisujacy("pokazWpg");
        o.liczbaCylindrow = [this] { return silnik.OdczytajNastawe(1).Value; };
        panel = std::make_unique<PanelBoczny>(okno.get(), zegar, std::move(o));
        okno->layout()->addWidget(panel->Panel());
        panel->UtworzKontrolki(silnik, testsupport::jezykOkna());

        doStrony = [this](int, int c, int n, int, void*, const std::uint8_t*, int) {
            if (c == KomunikatLacza::Identyfikacja && !silnik.CzyWBootloaderze())
                panel->PokazCzasyWtrysku(silnik.Informacje().LiczbaCylindrow);
            else if (c == KomunikatLacza::AktywneWtryskiwacze)
                panel->UstawPrzelaczniki(n);
        };
        okno->resize(400, 900);
        okno->show();
    }

    void TearDown() override
    {
        doStrony = nullptr;
        panel->UsunKontrolki();
        panel.reset();
        GospodarzStrony::TearDown();
    }

    std::vector<bool> stany() const
    {
        std::vector<bool> s;
        for (LTCzasWtrysku* w : panel->ListaWtryskow())
            s.push_back(w->Przelacznik()->isChecked());
        return s;
    }
    void kliknijWiersz(std::size_t i) { panel->ListaWtryskow()[i]->Przelacznik()->click(); }

    /// The masks the emulated controller was asked to take, from the n-th request on.
    std::vector<int> maski(std::size_t od) const
    {
        std::vector<int> wynik;
        for (const OdebraneZadanie& z : zadania(Ramka::Typy::Komenda, PodtypWtryskiwaczy, od))
            wynik.push_back(z.ladunek.empty() ? -1 : z.ladunek.back());
        return wynik;
    }

    std::unique_ptr<PanelBoczny> panel;
    bool kalibracjaTrwa = false;
};

// A row switched by the user sends the whole mask to the controller: with setting 125 at 1 the
// row takes every other injector of its bank with it, at 0 only itself.
TEST_F(PanelBocznyNaEmulatorze, InjectorRowsSwitchByModeAndSendTheWholeMask)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(stany(), std::vector<bool>(8, true));

    struct Przypadek
    {
        int tryb;
        std::size_t wiersz;
        std::vector<bool> stany;
        int maska;
    };
    const Przypadek przypadki[] = {
        {1, 2, {false, true, false, true, false, true, false, true}, 0xAA},
        {1, 1, std::vector<bool>(8, false), 0x00},
        {0, 4, {false, false, false, false, true, false, false, false}, 0x10},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(testing::Message() << "mode " << p.tryb << ", row " << p.wiersz);
        if (silnik.OdczytajNastawe(NastawaTrybWtryskiwaczy).Value != p.tryb) {
            wyslij(KomendaSilnika::ZmianaNastawy, NastawaTrybWtryskiwaczy, p.tryb);
            wyslijWszystko();
            ASSERT_EQ(silnik.OdczytajNastawe(NastawaTrybWtryskiwaczy).Value, p.tryb);
        }
        komendy.clear();
        const std::size_t od = model.zadania.size();
        kliknijWiersz(p.wiersz);
        EXPECT_EQ(stany(), p.stany);
        EXPECT_EQ(komendy, (std::vector<std::pair<int, int>>{{KomendaSilnika::Wtryskiwacze, p.maska}}));
        wyslijWszystko();
        EXPECT_EQ(maski(od), std::vector<int>{p.maska}) << "what reached the controller";
        EXPECT_EQ(stany(), p.stany) << "the controller's report put the rows back";
    }
}

// "All injectors active": the controller gets the mask of the cylinder count and the first
// rows go on.
TEST_F(PanelBocznyNaEmulatorze, EveryInjectorOfTheCylinderCountGoesOnAgain)
{
    model.nastawy[1] = 6;
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(silnik.OdczytajNastawe(1).Value, 6);
    kliknijWiersz(0);
    kliknijWiersz(3);
    wyslijWszystko();
    const std::size_t od = model.zadania.size();
    panel->WlaczWszystkieWtryskiwacze();
    wyslijWszystko();
    EXPECT_EQ(maski(od), std::vector<int>{0x3F});
    EXPECT_EQ(stany(), (std::vector<bool>{true, true, true, true, true, true, false, false}));
}

// Fewer injectors: a row past the count that was on reports its switch going off, and is hidden.
TEST_F(PanelBocznyNaEmulatorze, InjectorCountSwitchesOffAndHidesTheRowsBeyondIt)
{
    std::vector<int> zgloszone;
    for (LTCzasWtrysku* w : panel->ListaWtryskow()) {
        w->UstawPrzelacznik(true);
        w->UstawAktualizacje(false);
        w->OnKomunikat = [&zgloszone](int, int kod, int, int, void*, const std::uint8_t* d, int l) {
            if (kod == ZdarzenieKontrolki::Wtryskiwacz && l == LTCzasWtrysku::DlugoscRekordu)
                zgloszone.push_back(d[LTCzasWtrysku::BajtWtryskiwacza]);
        };
    }
    panel->ListaWtryskow()[2]->hide();
    panel->UstawLiczbeWtryskiwaczy(4);
    EXPECT_EQ(zgloszone, (std::vector<int>{5, 6, 7, 8}));
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_FALSE(panel->ListaWtryskow()[i]->Przelacznik()->isChecked()) << i;
        EXPECT_EQ(panel->ListaWtryskow()[i]->isHidden(), i >= 4) << i;
    }
    panel->PokazCzasyWtrysku(6);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_EQ(panel->ListaWtryskow()[i]->isHidden(), i >= 6) << i;
}

// A click on the operating-mode light, or on the central unit, sends the car to petrol only inside the picture's click
// area, which offers the hand there unless an autocalibration runs; the gas-level lamp and its label open the indicator
// window.
TEST_F(PanelBocznyNaEmulatorze, TheCentralUnitSendsTheCarToPetrolAndTheLampOpensTheIndicator)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(model.trybPracy, TrybBenzyna);
    panel->PokazDaneBiezace();
    QLabel* centralka = panel->Centralka();
    ASSERT_TRUE(centralka->isVisible());
    // The switch's area lies right of the middle of the 104 x 84 picture, centred in its label.
    const QPoint srodek((centralka->width() - 104) / 2 + 70, (centralka->height() - 84) / 2 + 50);

    struct Przypadek
    {
        QPoint gdzie;
        bool kalibracja;
        Qt::CursorShape kursor;
        int naBenzyne;
    };
    const Przypadek przypadki[] = {
        {QPoint(1, 1), false, Qt::ArrowCursor, 0},
        {srodek, true, Qt::ArrowCursor, 1},
        {srodek, false, Qt::PointingHandCursor, 1},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(testing::Message() << p.gdzie.x() << "," << p.gdzie.y() << " calibration " << p.kalibracja);
        wywolania.clear();
        kalibracjaTrwa = p.kalibracja;
        // From the corner, so that every case's move is a move.
        QTest::mouseMove(centralka, QPoint(0, 0));
        QTest::mouseMove(centralka, p.gdzie);
        EXPECT_EQ(centralka->cursor().shape(), p.kursor);
        QTest::mousePress(centralka, Qt::LeftButton, {}, p.gdzie);
        QTest::mouseRelease(centralka, Qt::LeftButton, {}, p.gdzie);
        EXPECT_EQ(ileRazy("naBenzyne"), p.naBenzyne);
    }
    ASSERT_TRUE(tykaj([this] { return model.trybPracy == TrybBenzyna; }, 100)) << "the car stayed on gas";

    // The operating-mode light asks the same.
    wywolania.clear();
    QTest::mouseClick(kontrolkaOkna<QWidget>(*okno, "ltstatTrybPracy"), Qt::LeftButton);
    EXPECT_EQ(ileRazy("naBenzyne"), 1);

    wywolania.clear();
    QTest::mouseClick(panel->Lampka(), Qt::LeftButton);
    QTest::mouseClick(panel->PodpisLampki(), Qt::LeftButton);
    EXPECT_EQ(ileRazy("pokazWpg"), 2);
}

}  // namespace
