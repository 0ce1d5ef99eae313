#include "OknoTestowe.h"

#include "EmulatorSterownika.h"
#include "LTVisualStatusControl.h"
#include "PortEmulatora.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <set>

using TFrmGuiPolaczenie = OknoTestowe;

namespace {

// One link tick after another, each followed by what the wire would have carried meanwhile and
// by the window's queued work, until the condition holds; the test drives the ticks itself.
template <typename Warunek>
bool tykaj(TSterownik& sterownik, PortEmulatora& port, Warunek warunek, int ticks)
{
    for (int i = 0; i < ticks && !warunek(); ++i) {
        sterownik.TimerPolaczenieOnTime();
        port.DostarczWszystko();
        QCoreApplication::processEvents();
    }
    return warunek();
}

}  // namespace

TEST_F(TFrmGuiPolaczenie, StartUpConnectsToTheEmulatorAndTheProcedureCompletes)
{
    EmulatorSterownika model;
    utworz();
    auto wlasny = std::make_unique<PortEmulatora>(model);
    PortEmulatora* port = wlasny.get();
    okno->Silnik()->Sterownik()->UstawPortCom(std::move(wlasny));

    std::set<int> kody;
    TOnKomunikat doOkna = okno->Silnik()->OnKomunikat;
    okno->Silnik()->OnKomunikat = [&kody, doOkna](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        kody.insert(c);
        doOkna(s, c, n, v, o, d, l);
    };

    TSterownik& sterownik = *okno->Silnik()->Sterownik();
    sterownik.Zegar().stop();
    okno->show();
    okno->tmrRozruchTimer();
    EXPECT_TRUE(sterownik.AutoPolaczenie);

    ASSERT_TRUE(tykaj(sterownik, *port, [&kody] { return kody.count(140) > 0; }, 400)) << "message 140 never arrived";
    EXPECT_TRUE(kody.count(54));
    // Message 140 goes with the last read of the procedure; the first live frame follows it.
    EXPECT_TRUE(tykaj(sterownik, *port, [this] { return okno->Silnik()->CzyPolaczony(); }, 100));
    ASSERT_TRUE(tykaj(sterownik, *port, [this] { return !okno->imgCentralka->isHidden(); }, 100))
        << "live data never switched the connection display to the central-unit picture";
    EXPECT_TRUE(okno->ListaStatusow()[0]->isHidden());
    // The live displays' values follow from message 50, which the live-data decoding of the
    // window fills in; its check joins here with that work.
}
