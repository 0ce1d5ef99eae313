// What shows the controller's live values once they stop coming or a file takes the
// controller's place, with the emulator behind the real link: the big gauges, the gas-level
// window, the message panel, the injector rows and the oscilloscope's stop/run button show what
// the source holds, or rest, never the last frame's values.

#include "KontrolkiOkna.h"
#include "NastawyEmulatora.h"
#include "OknoZEmulatorem.h"
#include "WartosciRamki.h"

#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "OknaProgramu.h"
#include "PanelBoczny.h"
#include "StronaOscyloskopu.h"
#include "TFrmDuzyWskaznik.h"
#include "TFrmWpg.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

constexpr int ObrotySilnika = 1;
constexpr int TagStop = 416;  // the stop/run button's Tag while the capture runs; 417 while stopped
const std::array<int, 5> LampkiZgaszone{TFrmWpg::Srebrny, TFrmWpg::Srebrny, TFrmWpg::Srebrny, TFrmWpg::Srebrny,
                                        TFrmWpg::Srebrny};

class BrakDanychBiezacych : public OknoZEmulatorem
{
protected:
    /// Connected with live data arriving; the file dialogs answer with the test's names.
    void start()
    {
        polacz(otoczenieNaZegarze());
        ASSERT_FALSE(HasFatalFailure());
        Pokoj<PlikiOkna>(*okno).Dialogi().zapisz = [this](QWidget*, const QString&, const QString&, const QString&,
                                                          const QString&) { return plikDoZapisu; };
        Pokoj<PlikiOkna>(*okno).Dialogi().otworz = [this](QWidget*, const QString&, const QString&) {
            return plikDoOtwarcia;
        };
    }

    /// The big gauge of a live parameter, opened from its menu.
    TFrmDuzyWskaznik* otworzWskaznik(int parametr)
    {
        for (QAction* a : kontrolkaOkna<QMenu>(*okno, "menuWskazniki")->actions())
            if (a->property("Tag").toInt() == parametr)
                a->trigger();
        for (TFrmDuzyWskaznik* w : Pokoj<OknaProgramu>(*okno).DuzeWskazniki())
            if (w->Parametr() == parametr)
                return w;
        ADD_FAILURE() << "no big gauge of parameter " << parametr;
        return nullptr;
    }

    /// Every live frame from now on carries the test's values, and the window has taken some.
    void ramki(const WartosciRamki& w)
    {
        model.ramkiTestu.assign(1000, w.Zakoduj(0, model.cylindry));
        const std::size_t przed = numery(KomunikatLacza::RamkaBiezaca).size();
        ASSERT_TRUE(tykaj([&] { return numery(KomunikatLacza::RamkaBiezaca).size() > przed + 2; }, 50));
    }

    QLabel& panelKomunikatow() const { return *kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty"); }

    /// The controller's settings saved through the menu, then opened again into the program
    /// with the controller left, as the user chooses in the open dialog.
    void otworzUstawieniaWProgramie()
    {
        plikDoZapisu = m_pliki.filePath(QStringLiteral("car.orvoSet"));
        kontrolkaOkna<QAction>(*okno, "Zapiszustawieniazpliku1")->trigger();
        ASSERT_TRUE(QFileInfo::exists(plikDoZapisu));
        plikDoOtwarcia = plikDoZapisu;
        otwieranieWProgramie();
        kontrolkaOkna<QAction>(*okno, "Odczytajzpliku1")->trigger();
        ASSERT_TRUE(okno->Silnik()->Stan().ZPliku());
    }

    /// A recording of the capture so far, saved through the oscilloscope's toolbar, opened again.
    void zapiszIOtworzNagranie()
    {
        plikDoZapisu = m_pliki.filePath(QStringLiteral("run.orvoScope"));
        QTest::mouseClick(kontrolkaOkna<QToolButton>(*okno, "SpeedButton9"), Qt::LeftButton);
        ASSERT_TRUE(QFileInfo::exists(plikDoZapisu));
        plikDoOtwarcia = plikDoZapisu;
        QTest::mouseClick(kontrolkaOkna<QToolButton>(*okno, "SpeedButton7"), Qt::LeftButton);
        // The recording is read away from the window, which goes off line when it shows it.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return okno->Silnik()->Stan().ZPliku() && !Pokoj<PlikiOkna>(*okno).WczytujeNagranie(); }, 30000));
    }

    void polaczRozlacz() { kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz")->trigger(); }

    QTemporaryDir m_pliki;
    QString plikDoZapisu;
    QString plikDoOtwarcia;
};

}  // namespace

// Whether the controller falls silent, the user disconnects or a settings file is opened in
// the program, the rpm gauge shows the engine's value at rest, the gas-level window its lamps
// out and 0 V, and the message panel no longer the controller's state message.
TEST_F(BrakDanychBiezacych, GaugesGasLevelWindowAndStateMessageGoToRest)
{
    enum class Koniec { Cisza, Rozlaczenie, PlikUstawien };
    const struct
    {
        const char* nazwa;
        Koniec koniec;
    } przypadki[] = {
        {"the controller falls silent", Koniec::Cisza},
        {"the user disconnects", Koniec::Rozlaczenie},
        {"a settings file opens in the program", Koniec::PlikUstawien},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        model.usterki = UsterkiEmulatora{};
        komunikaty.clear();
        start();
        ASSERT_FALSE(HasFatalFailure());
        TFrmDuzyWskaznik* obroty = otworzWskaznik(ObrotySilnika);
        ASSERT_NE(obroty, nullptr);
        QTest::mouseClick(Pokoj<PanelBoczny>(*okno).Lampka(), Qt::LeftButton);
        TFrmWpg& wpg = *Pokoj<OknaProgramu>(*okno).Wpg();
        ASSERT_TRUE(wpg.isVisible());
        WartosciRamki w;
        w.obroty = 320;
        w.poziomGazu = 150;
        w.diodyPoziomu = 0x07;
        w.typKomunikatu = 1;
        w.flagiKomunikatu = 0x03;
        ramki(w);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(obroty->pnlWartosc->text().startsWith(QStringLiteral("3200")))
            << obroty->pnlWartosc->text().toStdString();
        ASSERT_NE(wpg.Panel1->text(), QStringLiteral("0 [V]"));
        ASSERT_NE(wpg.KoloryLampekTeraz, LampkiZgaszone);
        const QString stan = okno->Jezyk()->TekstKZ(53);
        ASSERT_TRUE(panelKomunikatow().text().contains(stan)) << panelKomunikatow().text().toStdString();

        switch (p.koniec) {
        case Koniec::Cisza:
            model.usterki.cisza = 1 << 20;
            ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->Stan().DaneBiezace(); }, 500));
            break;
        case Koniec::Rozlaczenie:
            polaczRozlacz();
            ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 100));
            break;
        case Koniec::PlikUstawien:
            otworzUstawieniaWProgramie();
            break;
        }
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(okno->Silnik()->Stan().DaneBiezace());
        EXPECT_EQ(okno->Silnik()->OdczytajParametrBiezacy(ObrotySilnika).Value, 0.0);
        if (Pokoj<OknaProgramu>(*okno).DuzeWskazniki().empty()) {
            ADD_FAILURE() << "the gauge was closed";
        } else {
            EXPECT_EQ(obroty->pnlWartosc->text(), Pokoj<PanelBoczny>(*okno).TekstParametru(ObrotySilnika));
            EXPECT_TRUE(obroty->pnlWartosc->text().startsWith(QStringLiteral("0 ")))
                << obroty->pnlWartosc->text().toStdString();
        }
        EXPECT_EQ(wpg.Panel1->text(), QStringLiteral("0 [V]"));
        EXPECT_EQ(wpg.KoloryLampekTeraz, LampkiZgaszone);
        EXPECT_FALSE(panelKomunikatow().text().contains(stan)) << panelKomunikatow().text().toStdString();
        okno.reset();
    }
}

// Lowering the cylinder count in its editor while connected hides the injector rows past the
// new count: the controller receives the new count and the live frames bring no times for
// those rows.
TEST_F(BrakDanychBiezacych, InjectorRowsPastALoweredCylinderCountAreHidden)
{
    testsupport::ustawNastaweEmulatora(model, 1, 1, 8, 4);
    start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Nastawy); }, 500));
    const auto widoczne = [this] {
        std::vector<int> n;
        for (const LTCzasWtrysku* w : Pokoj<PanelBoczny>(*okno).ListaWtryskow())
            if (!w->isHidden())
                n.push_back(w->objectName().mid(QStringLiteral("LTCzasWtrysku").size()).toInt() - 27);
        return n;
    };
    ASSERT_EQ(widoczne(), (std::vector<int>{1, 2, 3, 4}));

    LTKontrolkaNastawy1* cylindry = edytorNastawy(*okno, 1);
    ASSERT_NE(cylindry, nullptr);
    QTest::keyClick(cylindry->findChild<QLineEdit*>(QStringLiteral("pole")), Qt::Key_Left);
    QCoreApplication::processEvents();
    zegar.Przesun(100);  // the editor reports after the key's release wait
    ASSERT_TRUE(tykaj([this] { return model.nastawy[1] == 3; }, 50)) << "the new count never reached the controller";
    EXPECT_EQ(widoczne(), (std::vector<int>{1, 2, 3}));
    const std::size_t przed = numery(KomunikatLacza::RamkaBiezaca).size();
    ASSERT_TRUE(tykaj([&] { return numery(KomunikatLacza::RamkaBiezaca).size() > przed + 2; }, 50));
    EXPECT_EQ(widoczne(), (std::vector<int>{1, 2, 3}));
}

// The capture stopped with the stop/run button, a recording opened, then the controller
// connected again: the capture runs and the button says so, and one click stops it.
TEST_F(BrakDanychBiezacych, StopRunShowsTheCaptureAfterARecordingAndAReconnection)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    QTabBar* pasek = stronyOkna(*okno)->tabBar();
    QTest::mouseClick(pasek, Qt::LeftButton, {},
                      pasek->tabRect(stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsOscyloskop"))).center());
    auto* stopStart = kontrolkaOkna<QToolButton>(*okno, "SpeedButton14");
    const ScopeModel& scope = Pokoj<TScope>(*okno).Model();
    ASSERT_TRUE(tykaj([&] { return scope.Count() >= 5; }, 200));
    QTest::mouseClick(stopStart, Qt::LeftButton);
    ASSERT_TRUE(scope.Paused());
    ASSERT_EQ(stopStart->property("Tag").toInt(), TagStop + 1);

    zapiszIOtworzNagranie();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(scope.Paused());
    EXPECT_EQ(stopStart->property("Tag").toInt(), TagStop);
    EXPECT_EQ(stopStart->toolTip(), okno->Jezyk()->TekstKomponentu(TagStop));

    const std::size_t identyfikacje = numery(KomunikatLacza::Identyfikacja).size();
    polaczRozlacz();
    ASSERT_TRUE(tykaj([&] { return numery(KomunikatLacza::Identyfikacja).size() > identyfikacje; }, 500));
    ASSERT_TRUE(tykaj([&] { return scope.Live() && scope.Count() >= 3; }, 200)) << "the capture does not run";
    EXPECT_EQ(stopStart->property("Tag").toInt(), TagStop);
    QTest::mouseClick(stopStart, Qt::LeftButton);
    EXPECT_TRUE(scope.Paused());
    EXPECT_EQ(stopStart->property("Tag").toInt(), TagStop + 1);
    EXPECT_EQ(stopStart->toolTip(), okno->Jezyk()->TekstKomponentu(TagStop + 1));
}

// The side panel shows the frame the engine took: the rpm display and the injector rows carry
// its values, the mode and ignition lights its state; once the controller falls silent they
// show rest, in step with the engine's values.
TEST_F(BrakDanychBiezacych, SidePanelFollowsTheEnginesFrameThenRests)
{
    start();
    ASSERT_FALSE(HasFatalFailure());
    WartosciRamki w;
    w.tryb = 3;
    w.stacyjka = true;
    w.obroty = 320;
    w.czasBenzyny.fill(1000);
    w.czasGazu.fill(50);
    ramki(w);
    ASSERT_FALSE(HasFatalFailure());

    PanelBoczny& panel = Pokoj<PanelBoczny>(*okno);
    auto* rpm = okno->findChild<LTVisualParamControl*>(QStringLiteral("LTParametrBiezacy1"));
    ASSERT_NE(rpm, nullptr);
    const LTCzasWtrysku* wiersz = nullptr;
    for (const LTCzasWtrysku* r : panel.ListaWtryskow())
        if (!r->isHidden() && !wiersz)
            wiersz = r;
    ASSERT_NE(wiersz, nullptr);
    auto* tryb = okno->findChild<LTVisualStatusControl*>(QStringLiteral("ltstatTrybPracy"));
    auto* stacyjka = okno->findChild<LTVisualStatusControl*>(QStringLiteral("ltstatStacyjka"));
    ASSERT_NE(tryb, nullptr);
    ASSERT_NE(stacyjka, nullptr);

    EXPECT_TRUE(rpm->TekstWartosci().startsWith(QStringLiteral("3200"))) << rpm->TekstWartosci().toStdString();
    EXPECT_EQ(rpm->TekstWartosci(), panel.TekstParametru(ObrotySilnika));
    EXPECT_TRUE(wiersz->Lewy()->TekstWartosci().startsWith(QStringLiteral("4")))
        << wiersz->Lewy()->TekstWartosci().toStdString();
    EXPECT_TRUE(wiersz->Prawy()->TekstWartosci().startsWith(QStringLiteral("5")))
        << wiersz->Prawy()->TekstWartosci().toStdString();
    const auto napis = [this](int stan) { return okno->Jezyk()->TekstStatusu(stan); };
    EXPECT_EQ(tryb->Napis(), napis(6)) << "gas";
    EXPECT_EQ(stacyjka->Napis(), napis(8)) << "ignition on";

    model.usterki.cisza = 1 << 20;
    ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->Stan().DaneBiezace(); }, 500));
    // The panel shows rest at once or when the link starts looking for the controller again.
    ASSERT_TRUE(tykaj([&] { return rpm->TekstWartosci().startsWith(QStringLiteral("0")); }, 500))
        << rpm->TekstWartosci().toStdString();
    EXPECT_EQ(rpm->TekstWartosci(), panel.TekstParametru(ObrotySilnika));
    EXPECT_TRUE(wiersz->Lewy()->TekstWartosci().startsWith(QStringLiteral("0")))
        << wiersz->Lewy()->TekstWartosci().toStdString();
    EXPECT_TRUE(wiersz->Prawy()->TekstWartosci().startsWith(QStringLiteral("0")))
        << wiersz->Prawy()->TekstWartosci().toStdString();
    EXPECT_EQ(tryb->Napis(), napis(3)) << "petrol";
    EXPECT_EQ(stacyjka->Napis(), napis(7)) << "no ignition";
}
