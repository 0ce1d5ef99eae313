// Journey: a car whose controller knows it as a Volkswagen Golf IV, a model the program's list
// lacks. The car-parameters page shows the model, and an edit of the engine code writes the
// block back with the model as it was.

#include "Podroz.h"

#include "LTCarInfoControl.h"

#include <QLineEdit>

using Journey = Podroz;

TEST_F(Journey, ACarModelTheListLacksIsShownAndWrittenBackUnchanged)
{
    PolaczNaStronie({QStringLiteral("--car-info"), QStringLiteral("unlisted-model")},
                    QStringLiteral("atbsParametryAuta"));
    ASSERT_FALSE(HasFatalFailure());
    auto* marka = Znajdz<LTCarInfoControl>(QStringLiteral("LTCarInfo2"));
    auto* model = Znajdz<LTCarInfoControl>(QStringLiteral("LTCarInfo3"));
    auto* silnik = Znajdz<LTCarInfoControl>(QStringLiteral("LTCarInfo4"));
    ASSERT_TRUE(marka && model && silnik);
    ASSERT_TRUE(Czekaj([&] { return silnik->PoleEdycji()->text() == QStringLiteral("AKL"); }, 10000))
        << "the car information was not read";
    EXPECT_EQ(marka->GetText().toStdString(), "Volkswagen");
    EXPECT_EQ(model->GetText().toStdString(), "Golf IV");
    Zdjecie(QStringLiteral("car-model-not-listed"));

    silnik->PoleEdycji()->setFocus();
    QTest::keyClick(silnik->PoleEdycji(), Qt::Key_End);
    QTest::keyClicks(silnik->PoleEdycji(), QStringLiteral("X"));
    EXPECT_EQ(CzekajNaWpis(QStringLiteral("^car information written: "), 15000).toStdString(),
              "car information written: WVWZZZ1JZ3W386752|Volkswagen|Golf IV|AKLX|1595|101|2001||187000");
    EXPECT_EQ(model->GetText().toStdString(), "Golf IV");
}
