// Journey: a new user's first start. English texts and no bare key, the connection counted
// through its ten steps, and a side panel that follows the car as it idles, warms up, switches
// to gas and revs.

#include "Podroz.h"

#include "LTVisualStatusControl.h"
#include "ModelSilnika.h"

#include <QRegularExpression>
#include <algorithm>

using Journey = Podroz;

TEST_F(Journey, FirstStart)
{
    UruchomEmulator({QStringLiteral("--warm-up"), QStringLiteral("12")});
    // Connecting: the connection light counts the steps of the procedure.
    const QRegularExpression krok(QStringLiteral("^Connecting \\((\\d+)/10\\)$"));
    QList<int> kroki;
    obserwator = [&] {
        if (LTVisualStatusControl* polaczenie = Status(QStringLiteral("ltstatPolaczenie"))) {
            const auto m = krok.match(polaczenie->Napis());
            if (m.hasMatch() && (kroki.isEmpty() || kroki.back() != m.captured(1).toInt()))
                kroki.append(m.captured(1).toInt());
        }
    };
    UruchomProgram();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(CzekajNaPolaczenie()) << "no live data; steps seen: " << kroki.size();
    // Step 1 (the identification) is current from the connect on and gets no report of its
    // own; every later step is shown, in order, up to the last of ten.
    const QList<int> wszystkie{2, 3, 4, 5, 6, 7, 8, 9, 10};
    QStringList widziane;
    for (int k : kroki)
        widziane << QString::number(k);
    EXPECT_EQ(kroki, wszystkie) << widziane.join(QLatin1Char(' ')).toStdString();
    Jedz(300);
    const double zimny = Wartosc(5);
    EXPECT_LT(zimny, ModelSilnika::TemperaturaPrzelaczenia) << "the car starts cold";

    // The window speaks English: no text is a bare language key.
    Jedz(500);
    const QImage start = Zdjecie(QStringLiteral("connected"));
    EXPECT_GT(LiczbaKolorow(start), 20);
    EXPECT_EQ(GoleKlucze(okno.get()), QStringList());
    EXPECT_TRUE(okno->windowTitle().contains(QStringLiteral("ORVO"))) << okno->windowTitle().toStdString();

    // Idle: the engine speed moves around 800 rpm (higher while cold) and is never stuck.
    std::vector<double> obroty;
    for (int i = 0; i < 15; ++i) {
        Jedz(200);
        obroty.push_back(Wartosc(1));
    }
    const auto [najmniej, najwiecej] = std::minmax_element(obroty.begin(), obroty.end());
    EXPECT_GT(*najmniej, 600.0);
    EXPECT_LT(*najwiecej, 1500.0);
    EXPECT_GT(*najwiecej - *najmniej, 0.0) << "the engine speed stands still";
    EXPECT_NEAR(Wartosc(11), 14.1, 0.5) << "the battery charges";

    // Warm-up and the switch to gas: the reducer warms, the mode light turns to gas, the gas
    // pressure and gas injection times appear.
    LTVisualStatusControl* tryb = Status(QStringLiteral("ltstatTrybPracy"));
    ASSERT_NE(tryb, nullptr);
    // The car moves one tick with every request, so a busy machine only makes the wait longer.
    ASSERT_TRUE(CzekajTaktow([&] { return tryb->Napis() == QStringLiteral("Gas"); }, 900))
        << "never switched to gas; the mode light shows " << tryb->Napis().toStdString();
    EXPECT_GT(Wartosc(5), zimny + 5.0) << "the reducer did not warm up";
    EXPECT_GT(Wartosc(4), 1.0) << "no gas pressure on gas";
    Zdjecie(QStringLiteral("on-gas"));

    // Driving: a rev-up under load.
    ASSERT_TRUE(CzekajTaktow([&] { return Wartosc(1) > 2000.0; }, 600)) << "no rev-up";
    EXPECT_GT(Wartosc(2), 30.0) << "load under a rev-up";
    Zdjecie(QStringLiteral("rev-up"));
}
