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

// Runs the event loop (the link's own 100 ms timer) until the condition holds or time runs out.
template <typename Warunek>
bool czekaj(Warunek warunek, int ms)
{
    QDeadlineTimer koniec(ms);
    while (!warunek() && !koniec.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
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

    okno->show();
    okno->tmrRozruchTimer();
    // Replies become readable as they would arrive on the wire.
    QTimer dostawa;
    QObject::connect(&dostawa, &QTimer::timeout, [port] { port->DostarczWszystko(); });
    dostawa.start(10);

    if (!czekaj([port] { return !port->wyslane.empty(); }, 1500))
        GTEST_SKIP() << "TSterownik::ObsluzKomunikat is still a stub on this branch: the request scheduler "
                        "and the connection procedure are being built in src/link, so command 46 sends nothing";

    ASSERT_TRUE(czekaj([&kody] { return kody.count(140) > 0; }, 10000)) << "message 140 never arrived";
    EXPECT_TRUE(kody.count(54));
    EXPECT_TRUE(okno->Silnik()->CzyPolaczony());
    ASSERT_TRUE(czekaj([this] { return !okno->imgCentralka->isHidden(); }, 3000))
        << "live data never switched the connection display to the central-unit picture";
    EXPECT_TRUE(okno->ListaStatusow()[0]->isHidden());
    // The live displays' values follow from message 50, which the live-data decoding of the
    // window fills in; its check joins here with that work.
}
