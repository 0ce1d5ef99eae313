// The side panel built on its own with a real engine on the emulator, without the main window:
// the test routes the identification, the active-injector reports and the rows' events to the
// panel as the window does.

#include "GospodarzStrony.h"
#include "JezykOkna.h"
#include "KontrolkiOkna.h"
#include "LTCzasWtrysku.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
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

namespace {

// The panel builds its lights, its displays on the engine's live parameters and its eight
// injector rows, each under its name, in its place and order.
TEST_F(PanelBocznyNaEmulatorze, TheControlsAreBuiltInTheirOrderOnTheEnginesParameters)
{
    QStringList statusy;
    for (auto* s : panel->ListaStatusow())
        statusy << s->objectName();
    EXPECT_EQ(statusy, QStringList({"ltstatPolaczenie", "ltstatTrybPracy", "ltstatStacyjka"}));
    EXPECT_EQ(panel->ListaStatusow()[0]->parentWidget(), panel->PanelPolaczenia());
    EXPECT_EQ(panel->ListaStatusow()[1]->parentWidget(), panel->Panel());
    EXPECT_EQ(panel->ListaStatusow()[1]->height(), 21);

    const int ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 19, 12, 14, 16, 17, 18};
    ASSERT_EQ(panel->ListaParametrow().size(), std::size(ids));
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        LTVisualParamControl* d = panel->ListaParametrow()[i];
        EXPECT_EQ(d->objectName(), QStringLiteral("LTParametrBiezacy%1").arg(ids[i]));
        EXPECT_EQ(d->Parametr().Id, ids[i]);
        EXPECT_EQ(d->Styl(), i < 12 ? 0 : 1);
        EXPECT_EQ(d->parentWidget(), panel->PanelParametrow());
        EXPECT_EQ(d->isHidden(), !silnik.OdczytajParametrBiezacy(ids[i]).Shown) << ids[i];
        EXPECT_FALSE(d->MaZnacznik());
    }

    ASSERT_EQ(panel->ListaWtryskow().size(), 8u);
    for (int j = 0; j < 8; ++j) {
        LTCzasWtrysku* w = panel->ListaWtryskow()[static_cast<std::size_t>(j)];
        EXPECT_EQ(w->objectName(), QStringLiteral("LTCzasWtrysku%1").arg(28 + j));
        EXPECT_EQ(w->ParametrLewy(), 20 + j);
        EXPECT_EQ(w->ParametrPrawy(), 28 + j);
        EXPECT_EQ(panel->WyswietlaczParametru(20 + j), w->Lewy());
        EXPECT_EQ(panel->WyswietlaczParametru(28 + j), w->Prawy());
        EXPECT_EQ(w->parentWidget(), panel->PanelWtryskow());
    }
}

}  // namespace

namespace {

// The mask the controller reports after a change sets the switches without their events: the
// controller's own mask is not sent back to it.
TEST_F(PanelBocznyNaEmulatorze, TheControllersMaskSetsTheSwitchesSilently)
{
    model.maskaWtryskiwaczy = 0b0101;
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    komendy.clear();
    komunikaty.clear();
    kliknijWiersz(1);
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::AktywneWtryskiwacze); }, 50));
    wyslijWszystko();
    EXPECT_EQ(numery(KomunikatLacza::AktywneWtryskiwacze), std::vector<int>{0b0101});
    EXPECT_EQ(stany(), (std::vector<bool>{true, false, true, false, false, false, false, false}));
    ASSERT_EQ(komendy.size(), 1u) << "the controller's mask was sent back";
    EXPECT_EQ(komendy[0].first, KomendaSilnika::Wtryskiwacze);
}

}  // namespace
