// Journey: maps of a calibrated car. The maps page shows the controller's maps in the chart with
// the advice for the installer; the adjustment the chart lights up relearns the gas map in the
// controller; the RPM correction grid follows the running engine; the petrol map erased from the
// chart's button reaches the controller.

#include "Podroz.h"

#include "MapaModel.h"
#include "TWykres3D.h"
#include "WindowsColour.h"

#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

#include <algorithm>

using Journey = Podroz;

namespace {

/// Pixels of this colour in the picture.
int ile(const QImage& obraz, const QColor& kolor)
{
    const QImage o = obraz.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < o.height(); ++y)
        for (int x = 0; x < o.width(); ++x)
            n += o.pixelColor(x, y) == kolor ? 1 : 0;
    return n;
}

QColor kolorW(int bgr)
{
    return windowsColour(static_cast<std::uint32_t>(bgr));
}

void kliknijPrzycisk(TWykres3D* wykres, int i)
{
    const przycisk& p = wykres->Model().Przyciski()[static_cast<std::size_t>(i)];
    ASSERT_TRUE(p.pokazany) << "the chart shows no button " << i;
    QTest::mouseClick(wykres, Qt::LeftButton, {}, QPoint((p.left + p.right) / 2, (p.top + p.bottom) / 2));
}

}  // namespace

TEST_F(Journey, Maps)
{
    PolaczNaStronie({QStringLiteral("--warm-up"), QStringLiteral("5"), QStringLiteral("--calibrated")},
                    QStringLiteral("atbsMapy"));
    ASSERT_FALSE(HasFatalFailure());
    auto* wykres = okno->findChild<TWykres3D*>();
    ASSERT_NE(wykres, nullptr);
    ASSERT_TRUE(wykres->isVisible());
    auto* widoki = Znajdz<QTabWidget>(QStringLiteral("pgctrlMapa"));
    ASSERT_NE(widoki, nullptr);
    const auto zakladka = [&](int i) {
        QTest::mouseClick(widoki->tabBar(), Qt::LeftButton, {}, widoki->tabBar()->tabRect(i).center());
        Jedz(300);
    };

    // The bars view: the collected points counted by decade in both series' colours, and the
    // bars of their difference.
    const QColor benzyna = kolorW(wykres->Model().KolorBenzyny()[2]);
    const QColor gaz = kolorW(wykres->Model().KolorGazu()[2]);
    EXPECT_TRUE(
        Czekaj([&] { return ile(wykres->grab().toImage(), benzyna) > 100 && ile(wykres->grab().toImage(), gaz) > 100; },
               10000))
        << "the chart shows no maps";
    Zdjecie(QStringLiteral("maps"));

    // Each view of the chart under its tab; the 3D view with the surface of the maps' difference.
    for (int i = 0; i < widoki->count(); ++i) {
        if (!widoki->isTabVisible(i))
            continue;
        zakladka(i);
        const QImage obraz = Zdjecie(QStringLiteral("view-") + widoki->widget(i)->objectName(), wykres);
        EXPECT_GT(LiczbaKolorow(obraz), 5);
        if (i == MapaModel::Wykres3D) {
            Jedz(4000);  // the box rises
            EXPECT_GT(ile(Zdjecie(QStringLiteral("view-3d-risen"), wykres), kolorW(wykres->Model().KolorRoznicy()[2])),
                      500)
                << "no surface in the 3D view";
        }
    }
    zakladka(0);

    // The advice box beside the chart: with the maker's algorithm the points still missing at
    // high load, in the language file's words, once the reducer is warm.
    const auto& teksty = wykres->Model().Teksty();
    QTextEdit* porady = wykres->Porady();
    ASSERT_NE(porady, nullptr);
    EXPECT_TRUE(Czekaj([&] { return porady->isVisible() && porady->toPlainText().contains(teksty[44]); }, 20000))
        << "advice: " << porady->toPlainText().toStdString();
    EXPECT_TRUE(porady->toPlainText().contains(teksty[45]));
    Zdjecie(QStringLiteral("advice"));

    // The gas map is lean at idle: the chart lights "Ustaw" from the controller's refresh marker,
    // and pressing it has the controller relearn its gas map.
    EXPECT_TRUE(Czekaj([&] { return wykres->Model().Zaznaczony(MapaModel::PrzUstaw); }, 10000))
        << "\"Ustaw\" is not lit";
    Zdjecie(QStringLiteral("adjust-lit"));
    const std::size_t pokazane = prompts->shown.size();
    kliknijPrzycisk(wykres, MapaModel::PrzUstaw);
    ASSERT_GT(prompts->shown.size(), pokazane) << "no word of the gas map to relearn";
    EXPECT_FALSE(CzekajNaWpis(QStringLiteral("^gas map written: \\d+ cells changed$"), 10000).isEmpty())
        << "the controller's gas map did not change";

    // The corrections view with the RPM correction grid: the live operating point crosses it as
    // an inverted line at the engine's speed.
    zakladka(MapaModel::Korekty);
    kliknijPrzycisk(wykres, MapaModel::PrzOdObrotow);
    Jedz(300);
    QTableWidget* siatka = wykres->SiatkaKorekcji();
    ASSERT_NE(siatka, nullptr);
    ASSERT_TRUE(siatka->isVisible());
    QImage kratka;
    int xKursora = -1;
    const auto liniaKursora = [&] {
        const auto k = wykres->Model().OstatniKursor();
        if (k.obroty < 0)
            return false;
        kratka = QImage(siatka->viewport()->size(), QImage::Format_RGB32);
        siatka->viewport()->render(&kratka);
        const int kolumna = siatka->horizontalHeader()->defaultSectionSize();
        xKursora = (20 + 1) * kolumna * std::clamp(k.obroty, 12, 254) / 256;
        // Over the white cells of a neutral correction the inverted line is black; over the
        // silver cells outside the controller's own table it is their inverse.
        int czarne = 0;
        for (int y = 0; y < kratka.height(); ++y) {
            const QColor c = kratka.pixelColor(xKursora, y);
            czarne += c == QColor(Qt::black) || c == QColor(63, 63, 63) ? 1 : 0;
        }
        return czarne * 2 > kratka.height();
    };
    EXPECT_TRUE(Czekaj(liniaKursora, 5000)) << "no live cursor on the grid at x " << xKursora;
    Zdjecie(QStringLiteral("rpm-grid-cursor"), siatka);
    zakladka(0);

    // The chart's erase-petrol-map button, the question answered yes: the controller's petrol map changes.
    kliknijPrzycisk(wykres, MapaModel::PrzKasujBenzyne);
    const QString wpis = CzekajNaWpis(QStringLiteral("^petrol map written: \\d+ cells changed$"), 10000);
    EXPECT_FALSE(wpis.isEmpty()) << "the controller's petrol map did not change";
    Jedz(1000);
    Zdjecie(QStringLiteral("petrol-map-erased"));
}
