// Journey: an autocalibration from the start button to the end window, and one the controller
// ends in an error.

#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "Podroz.h"
#include "StronaKalibracji.h"

#include "TFrmAKPoczatek.h"
#include "TFrmAutokalibracjaInfo.h"
#include "TFrmKalibracjaWybor.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <set>

namespace {

class Kalibracja : public Podroz
{
protected:
    void TearDown() override
    {
        Podroz::TearDown();
        wybor.reset();
    }

    /// Connected, the calibration page open, the start window filled in and "Next" pressed.
    void Uruchom(const QStringList& pokretla)
    {
        UruchomEmulator(pokretla);
        UruchomProgram();
        ASSERT_FALSE(HasFatalFailure());
        // As the program entry does.
        wybor = std::make_unique<TFrmKalibracjaWybor>();
        okno->FrmKalibracjaWybor = wybor.get();
        ASSERT_TRUE(CzekajNaPolaczenie()) << "no live data";
        OtworzStrone(QStringLiteral("atbsKalibracja"));
        ASSERT_FALSE(HasFatalFailure());
        Zdjecie(QStringLiteral("calibration-page"));

        // A freshly installed car's injection corrections are the defaults: the start window
        // comes without asking whether to go on with corrections in use.
        Kliknij(QStringLiteral("btnAutoKalibracjaStart"));
        EXPECT_EQ(prompts->shown.size(), 0u) << prompts->shown[0].text.toStdString();
        TFrmAKPoczatek* start = Pokoj<OknaProgramu>(*okno).AKPoczatek();
        ASSERT_TRUE(Czekaj([&] { return start->isVisible(); }, 3000)) << "no start window";
        EXPECT_EQ(GoleKlucze(start), QStringList());
        start->chbx2->click();
        Jedz(300);  // the window lays itself out
        Zdjecie(QStringLiteral("start-window"), start);
        QTest::mouseClick(start->btnKontynuluj, Qt::LeftButton);
        ASSERT_TRUE(Pokoj<StronaKalibracji>(*okno).Trwa());
    }

    std::unique_ptr<TFrmKalibracjaWybor> wybor;
};

}  // namespace

TEST_F(Kalibracja, FromTheStartButtonToTheEndWindow)
{
    std::set<QString> etapy;
    obserwator = [&] {
        if (auto* etap = Znajdz<QLabel>(QStringLiteral("pnlEtapyKalibracji")))
            etapy.insert(etap->text());
    };
    Uruchom({QStringLiteral("--calibration-frames"), QStringLiteral("2")});
    ASSERT_FALSE(HasFatalFailure());
    // Only the calibration page is left while it runs.
    auto* strony = Znajdz<QTabWidget>(QStringLiteral("advPageControl"));
    EXPECT_FALSE(strony->isTabVisible(strony->indexOf(kontrolkaOkna(*okno, "atbsNastawy"))));
    ASSERT_TRUE(Czekaj([&] { return etapy.count(QStringLiteral("Connection test 3/5")) > 0; }, 20000));
    Zdjecie(QStringLiteral("calibrating"));

    TFrmAutokalibracjaInfo* informacja = Pokoj<OknaProgramu>(*okno).AutokalibracjaInfo();
    ASSERT_TRUE(Czekaj([&] { return !Pokoj<StronaKalibracji>(*okno).Trwa(); }, 60000)) << "the calibration never ended";
    ASSERT_TRUE(Czekaj([&] { return informacja->isVisible(); }, 3000));
    // The controller's generation adds what to do next; the car's algorithm is the adaptive one.
    EXPECT_EQ(informacja->Panel1->text(),
              QStringLiteral("Calibration finished successfully !. \n Drive the car on "
                             "gas: the adaptation corrects the multiplier while driving"));
    Zdjecie(QStringLiteral("calibration-end"), informacja);
    for (const char* e : {"Connection test 1/5", "Connection test 5/5", "Calibration during motor idles 1/10",
                          "Calibration during motor idles 10/10"})
        EXPECT_TRUE(etapy.count(QString::fromLatin1(e))) << e;
    EXPECT_TRUE(strony->isTabVisible(strony->indexOf(kontrolkaOkna(*okno, "atbsNastawy"))));
    // The start button waits before another start.
    auto* start = Znajdz<QPushButton>(QStringLiteral("btnAutoKalibracjaStart"));
    EXPECT_FALSE(start->isEnabled());
    EXPECT_TRUE(Czekaj([&] { return start->isEnabled(); }, 6000));
    QTest::mouseClick(informacja->btnZakoncz, Qt::LeftButton);
    EXPECT_TRUE(Czekaj([&] { return !informacja->isVisible(); }, 2000));
}

TEST_F(Kalibracja, AnErrorOfTheControllerStopsIt)
{
    Uruchom({QStringLiteral("--calibration-frames"), QStringLiteral("1"), QStringLiteral("--calibration-error"),
             QStringLiteral("195")});
    ASSERT_FALSE(HasFatalFailure());
    TFrmAutokalibracjaInfo* informacja = Pokoj<OknaProgramu>(*okno).AutokalibracjaInfo();
    ASSERT_TRUE(Czekaj([&] { return !Pokoj<StronaKalibracji>(*okno).Trwa(); }, 60000)) << "the calibration never ended";
    ASSERT_TRUE(Czekaj([&] { return informacja->isVisible(); }, 3000));
    EXPECT_EQ(informacja->Panel1->text(), QStringLiteral("Connection error of gas injector number 2"));
    Zdjecie(QStringLiteral("calibration-error"), informacja);
    // The stop took the controller out of the error: nothing takes the calibration over again.
    Jedz(1500);
    EXPECT_FALSE(Pokoj<StronaKalibracji>(*okno).Trwa());
}
