// Journey: maps. The maps page shows the controller's maps in the chart; the gas map erased
// from the chart's button reaches the controller.

#include "Podroz.h"

#include "MapaModel.h"
#include "TWykres3D.h"

#include <QTabBar>
#include <QTabWidget>

using Journey = Podroz;

TEST_F(Journey, Maps)
{
    PolaczNaStronie({QStringLiteral("--warm-up"), QStringLiteral("5")}, QStringLiteral("atbsMapy"));
    ASSERT_FALSE(HasFatalFailure());
    auto* wykres = okno->findChild<TWykres3D*>();
    ASSERT_NE(wykres, nullptr);
    ASSERT_TRUE(wykres->isVisible());
    EXPECT_GT(LiczbaKolorow(Zdjecie(QStringLiteral("maps"))), 20);

    // Each view of the chart under its tab.
    auto* widoki = Znajdz<QTabWidget>(QStringLiteral("pgctrlMapa"));
    ASSERT_NE(widoki, nullptr);
    for (int i = 0; i < widoki->count(); ++i) {
        if (!widoki->isTabVisible(i))
            continue;
        QTest::mouseClick(widoki->tabBar(), Qt::LeftButton, {}, widoki->tabBar()->tabRect(i).center());
        Jedz(300);
        EXPECT_GT(LiczbaKolorow(Zdjecie(QStringLiteral("view-") + widoki->widget(i)->objectName(), wykres)), 5);
    }
    QTest::mouseClick(widoki->tabBar(), Qt::LeftButton, {}, widoki->tabBar()->tabRect(0).center());
    Jedz(300);

    // The chart's erase-gas-map button, the question answered yes: the controller's gas map changes.
    const przycisk& kasuj = wykres->Model().Przyciski()[MapaModel::PrzKasujGaz];
    ASSERT_TRUE(kasuj.pokazany) << "the chart shows no erase button for the gas map";
    QTest::mouseClick(wykres, Qt::LeftButton, {}, QPoint((kasuj.left + kasuj.right) / 2, (kasuj.top + kasuj.bottom) / 2));
    const QString wpis = CzekajNaWpis(QStringLiteral("^gas map written: \\d+ cells changed$"), 10000);
    EXPECT_FALSE(wpis.isEmpty()) << "the controller's gas map did not change";
    Jedz(1000);
    Zdjecie(QStringLiteral("gas-map-erased"));
}
