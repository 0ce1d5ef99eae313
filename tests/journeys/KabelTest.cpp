// Journey: the cable is pulled. With the simulated car running on gas, the controller vanishes
// (its process is killed, as a pulled cable or a dead adapter takes it away): the side panel
// stops showing the car's values at once and says it is connecting, and goes on doing so while
// the program looks for the controller.

#include "KontrolkiOkna.h"
#include "Podroz.h"

#include "LTCzasWtrysku.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "PanelBoczny.h"
#include "TModulJezyka.h"

#include <QLabel>
#include <QRegularExpression>

#include <cmath>

using Journey = Podroz;

namespace {

/// The number a display shows (its text up to the unit); NaN when its text starts with none.
double Liczba(const LTVisualParamControl* d)
{
    QString t = d->TekstWartosci().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto m = QRegularExpression(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?")).match(t);
    return m.hasMatch() ? m.captured(0).toDouble() : std::nan("");
}

/// The shown displays and injector-row halves of the side panel that show anything but 0, as
/// "name: text".
QStringList PokazujaWartosc(const PanelBoczny& panel)
{
    std::vector<const LTVisualParamControl*> wyswietlacze(panel.ListaParametrow().begin(),
                                                          panel.ListaParametrow().end());
    for (const LTCzasWtrysku* w : panel.ListaWtryskow())
        if (!w->isHidden()) {
            wyswietlacze.push_back(w->Lewy());
            wyswietlacze.push_back(w->Prawy());
        }
    QStringList niezerowe;
    for (const LTVisualParamControl* d : wyswietlacze)
        if (!d->isHidden() && Liczba(d) != 0.0)
            niezerowe << d->objectName() + QStringLiteral(": ") + d->TekstWartosci();
    return niezerowe;
}

}  // namespace

TEST_F(Journey, CablePulled)
{
    Polacz({QStringLiteral("--warm-up"), QStringLiteral("5")});
    ASSERT_FALSE(HasFatalFailure());
    LTVisualStatusControl* polaczenie = Status(QStringLiteral("ltstatPolaczenie"));
    LTVisualStatusControl* tryb = Status(QStringLiteral("ltstatTrybPracy"));
    LTVisualStatusControl* stacyjka = Status(QStringLiteral("ltstatStacyjka"));
    ASSERT_TRUE(polaczenie && tryb && stacyjka);
    const PanelBoczny& panel = Pokoj<PanelBoczny>(*okno);
    TModulJezyka& jezyk = *okno->Jezyk();

    // The car idles on gas: the side panel shows it.
    ASSERT_TRUE(CzekajTaktow([&] { return tryb->Napis() == jezyk.TekstStatusu(6); }, 900))
        << "never switched to gas; the mode light shows " << tryb->Napis().toStdString();
    EXPECT_EQ(stacyjka->Napis(), jezyk.TekstStatusu(8));
    EXPECT_GT(Wartosc(1), 500.0) << "the engine does not run";
    EXPECT_GT(Wartosc(4), 1.0) << "no gas pressure on gas";
    EXPECT_GE(PokazujaWartosc(panel).size(), 8) << "the side panel shows few of the car's values";
    Zdjecie(QStringLiteral("on-gas"));

    // The controller vanishes.
    emulator.kill();
    ASSERT_TRUE(emulator.waitForFinished(10000)) << "the emulator did not end";
    const QRegularExpression laczenie(
        QStringLiteral("^%1 \\(\\d+/10\\)$").arg(QRegularExpression::escape(jezyk.TekstStatusu(1))));
    ASSERT_TRUE(CzekajTaktow([&] { return polaczenie->isVisible(); }, TaktyPolaczenia))
        << "the program never noticed the controller gone";

    // The program looks for the controller, over and over; the side panel shows no car all the
    // while, only the connection steps.
    for (int spojrzenie = 0; spojrzenie < 4; ++spojrzenie) {
        SCOPED_TRACE(spojrzenie);
        EXPECT_TRUE(laczenie.match(polaczenie->Napis()).hasMatch()) << polaczenie->Napis().toStdString();
        EXPECT_EQ(polaczenie->Indeks(), 1);
        EXPECT_EQ(tryb->Napis(), jezyk.TekstStatusu(3));
        EXPECT_EQ(tryb->Indeks(), 3);
        EXPECT_EQ(stacyjka->Napis(), jezyk.TekstStatusu(7));
        EXPECT_EQ(stacyjka->Indeks(), 7);
        EXPECT_EQ(PokazujaWartosc(panel), QStringList());
        EXPECT_FALSE(panel.Centralka()->isVisible());
        EXPECT_EQ(panel.PoziomCentralki(), 0);
        EXPECT_EQ(panel.IkonaCentralki(), 0);
        Jedz(1500);
    }
    Zdjecie(QStringLiteral("cable-pulled"));
}
