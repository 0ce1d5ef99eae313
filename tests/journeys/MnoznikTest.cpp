// Journey: a car whose multiplier curve runs past 20 ms (a point at 23 ms, the end at 25.5 ms)
// with the standard algorithm. The program started against it, started again, and reconnected
// from the menu never writes the curve; the maps page then shows the whole curve.

#include "Podroz.h"

#include "MapaModel.h"
#include "TWykres3D.h"

#include <QRegularExpression>

using Journey = Podroz;

namespace {

// Journal lines of the emulator that say a multiplier point (settings 64..95) was written.
QStringList zapisyKrzywej(const QStringList& dziennik)
{
    static const QRegularExpression wpis(QStringLiteral("^setting (6[4-9]|[78][0-9]|9[0-5]) = "));
    return dziennik.filter(wpis);
}

}  // namespace

TEST_F(Journey, AMultiplierPast20msSurvivesReconnecting)
{
    const QStringList car{QStringLiteral("--setting"), QStringLiteral("63=0"),      QStringLiteral("--setting"),
                          QStringLiteral("92=230"),    QStringLiteral("--setting"), QStringLiteral("94=255")};
    // Whatever a connection writes, the emulator reports before it answers; once live data are
    // shown, every line of it has been written to the journal.
    const auto dziennik = [this] {
        while (emulator.waitForReadyRead(0)) { }
        return Dziennik();
    };

    Polacz(car);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(zapisyKrzywej(dziennik()), QStringList()) << "the first connection wrote the curve";

    // The program closed and started again against the same car.
    okno.reset();
    UruchomProgram();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(CzekajNaPolaczenie()) << "the program started again did not connect";
    EXPECT_EQ(zapisyKrzywej(dziennik()), QStringList()) << "the second start wrote the curve";

    // Disconnected and connected again from the menu.
    Wybierz(QStringLiteral("menuPolaczRozlacz"));
    ASSERT_TRUE(CzekajTaktow([this] { return !Polaczony(); }, TaktyPolaczenia)) << "did not disconnect";
    Wybierz(QStringLiteral("menuPolaczRozlacz"));
    ASSERT_TRUE(CzekajNaPolaczenie()) << "did not connect again";
    EXPECT_EQ(zapisyKrzywej(dziennik()), QStringList()) << "reconnecting wrote the curve";

    // The maps page shows the curve on the wide axis with its point at 23 ms.
    OtworzStrone(QStringLiteral("atbsMapy"));
    ASSERT_FALSE(HasFatalFailure());
    auto* wykres = okno->findChild<TWykres3D*>();
    ASSERT_NE(wykres, nullptr);
    // Soon after a reconnection from the menu the link may start its connection once more; the
    // page is looked at once the car is connected again, its maps read with the page open.
    ASSERT_TRUE(CzekajNaPolaczenie()) << "the car did not stay connected";
    Jedz(500);
    Zdjecie(QStringLiteral("multiplier-past-20ms"));
    EXPECT_EQ(wykres->ZakresX(), 255);
    EXPECT_EQ(wykres->Model().Mnoznik().PunktKrzywej(14).x, 230);
    EXPECT_EQ(wykres->Model().Mnoznik().PunktKrzywej(15).x, 255);
    EXPECT_EQ(zapisyKrzywej(dziennik()), QStringList()) << "the maps page wrote the curve";
}
