/*
 * Checks that the main window, on a test-controlled clock, starts the link to an emulated
 * controller, completes the connection procedure and then shows live values. The controller's port
 * is replaced by an emulator port, and the engine's message callback is wrapped to record message
 * codes. The test then advances the clock and ticks the link until each expected state appears.
 */
#include "KontrolkiOkna.h"
#include "OknoTestowe.h"

#include "DostepTestowyLacza.h"
#include "DostepTestowySilnika.h"
#include "EmulatorSterownika.h"
#include "LTCzasWtrysku.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "PanelBoczny.h"
#include "PortEmulatora.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "TykanieLacza.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <set>

using TFrmGuiPolaczenie = OknoTestowe;

TEST_F(TFrmGuiPolaczenie, StartUpConnectsToTheEmulatorAndTheProcedureCompletes)
{
    EmulatorSterownika model;
    // The window is built on the test clock, so its timers fire only when zegar.Przesun advances
    // time.
    okno = std::make_unique<TFrmGui>(otoczenieNaZegarze());
    auto wlasny = std::make_unique<PortEmulatora>(model);
    PortEmulatora* port = wlasny.get();
    // The controller takes ownership of the port; the raw pointer stays usable for ticking while
    // the controller keeps it.
    DostepTestowySilnika::Sterownik(*okno->Silnik()).UstawPortCom(std::move(wlasny));

    std::set<int> kody;
    TOnKomunikat doOkna = okno->Silnik()->OnKomunikat;
    // The previous handler is captured by value and still called, so the window keeps getting
    // messages; the set keeps each code once however often it arrives.
    okno->Silnik()->OnKomunikat = [&kody, doOkna](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        kody.insert(c);
        doOkna(s, c, n, v, o, d, l);
    };

    TSterownik& sterownik = DostepTestowySilnika::Sterownik(*okno->Silnik());
    // The controller's own timer is stopped, leaving the test's explicit ticks to move the link
    // on.
    sterownik.Zegar().stop();
    Pokoj<TScope>(*okno).SetFrameSize(EmulatorSterownika::DlugoscRamkiBiezacej);
    okno->show();
    // The window starts the link once its start-up timer falls due, not before.
    zegar.Przesun(OkresRozruchu - 1);
    EXPECT_FALSE(DostepTestowyLacza::Wnetrze(sterownik).AutoPolaczenie);
    zegar.Przesun(1);
    EXPECT_TRUE(DostepTestowyLacza::Wnetrze(sterownik).AutoPolaczenie);

    // Ticks at most 400 times, stopping early once code 140 has been recorded.
    ASSERT_TRUE(tykajLacze(
        sterownik, *port, [&kody] { return kody.count(140) > 0; }, 400))
        << "message 140 never arrived";
    // Code 54 must have arrived at some point before or with 140.
    EXPECT_TRUE(kody.count(54));
    // Message 140 goes with the last read of the procedure; the first live frame follows it.
    EXPECT_TRUE(tykajLacze(
        sterownik, *port, [this] { return okno->Silnik()->CzyPolaczony(); }, 100));
    ASSERT_TRUE(tykajLacze(
        sterownik, *port, [this] { return !Pokoj<PanelBoczny>(*okno).Centralka()->isHidden(); }, 100))
        << "live data never switched the connection display to the central-unit picture";
    EXPECT_TRUE(Pokoj<PanelBoczny>(*okno).ListaStatusow()[0]->isHidden());

    // The live displays and the injector rows show the emulator's values: 850 as the engine
    // speed word, the reducer temperature 85 and 4 ms on each of its four cylinders.
    ASSERT_TRUE(tykajLacze(
        sterownik, *port, [this] { return okno->Silnik()->OdczytajParametrBiezacy(5).Value == 85.0; }, 20));
    TSilnikAplikacji& silnik = *okno->Silnik();
    // The expected speed is the raw word times the parameter's scale, e.g. a scale of 0.5 gives
    // 425.
    const double obroty = 850 * silnik.OdczytajParametrBiezacy(1).Scale;
    EXPECT_DOUBLE_EQ(silnik.OdczytajParametrBiezacy(1).Value, obroty);
    EXPECT_DOUBLE_EQ(silnik.OdczytajParametrBiezacy(6).Value, 40.0);
    EXPECT_DOUBLE_EQ(silnik.OdczytajParametrBiezacy(10).Value, 60.0);
    LTVisualParamControl* wyswietlacz = Pokoj<PanelBoczny>(*okno).WyswietlaczParametru(5);
    ASSERT_NE(wyswietlacz, nullptr);
    EXPECT_TRUE(wyswietlacz->TekstWartosci().startsWith("85")) << wyswietlacz->TekstWartosci().toStdString();
    int widoczne = 0;
    // Hidden rows are skipped, so the count of visible rows must match the emulator's cylinder
    // count.
    for (LTCzasWtrysku* w : Pokoj<PanelBoczny>(*okno).ListaWtryskow()) {
        if (w->isHidden())
            continue;
        ++widoczne;
        EXPECT_TRUE(w->Lewy()->TekstWartosci().startsWith("4")) << w->Lewy()->TekstWartosci().toStdString();
        EXPECT_TRUE(w->Prawy()->TekstWartosci().startsWith("3.5")) << w->Prawy()->TekstWartosci().toStdString();
    }
    EXPECT_EQ(widoczne, EmulatorSterownika::Cylindry);
    EXPECT_TRUE(swiatloStacyjki(*okno));
    EXPECT_FALSE(swiatloBenzyny(*okno));
    EXPECT_GT(Pokoj<TScope>(*okno).Model().Count(), 0);
}
