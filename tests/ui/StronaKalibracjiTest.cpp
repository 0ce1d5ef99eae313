#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknoTestowe.h"
#include "PodczasPytania.h"

#include "DostepTestowySilnika.h"
#include "EmulatorSterownika.h"
#include "EtapKalibracji.h"
#include "KomendySilnika.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "MapaModel.h"
#include "MessageBoxPrompts.h"
#include "NastawyEmulatora.h"
#include "PanelBoczny.h"
#include "PortEmulatora.h"
#include "StronaKalibracji.h"
#include "StronaOscyloskopu.h"
#include "TFrmAKPoczatek.h"
#include "TFrmAutokalibracjaInfo.h"
#include "TFrmKalibracjaWybor.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "TSuwak.h"
#include "TWykres3D.h"
#include "TykanieLacza.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <set>

namespace {

// Message boxes that, like real ones, keep the event loop running while they wait: the link
// goes on talking to the controller meanwhile.
class PytaniaZPetla : public ScriptedPrompts
{
public:
    bool question(QWidget* parent, const QString& caption, const QString& text) override
    {
        if (wTrakcie)
            wTrakcie();
        return ScriptedPrompts::question(parent, caption, text);
    }
    std::function<void()> wTrakcie;
};

struct Komenda
{
    int kod;
    int numer;
    int wartosc;
    bool operator==(const Komenda&) const = default;
};

constexpr int TypKomendy = 0x08;
constexpr int PodtypKalibracji = 4;
constexpr int PodtypIgnorowania = 21;

class StronaKalibracjiTest : public OknoTestowe
{
protected:
    void SetUp() override
    {
        OknoTestowe::SetUp();
        pytania = std::make_shared<PytaniaZPetla>();
        prompts = pytania;
        Prompts::setInstance(pytania);
    }

    void TearDown() override
    {
        okno.reset();
        wybor.reset();
        OknoTestowe::TearDown();
    }

    /// A window connected to an in-process controller of the given protocol generation and
    /// algorithm, showing its live data on the calibration page.
    void polacz(int generacja = 7, int algorytm = 0)
    {
        model = std::make_unique<EmulatorSterownika>(generacja);
        model->nastawy[55] = 120;
        testsupport::ustawAlgorytmEmulatora(*model, algorytm);
        // Injection corrections at their defaults, so that the start asks no question about them.
        for (std::size_t a = 96; a <= 111; ++a)
            model->nastawy[a] = 128;
        for (std::size_t a : {29u, 129u, 144u, 160u, 179u})
            model->nastawy[a] = 0;
        model->korekcjaObrotow.fill(100);
        auto& k = model->kalibracja.pokretla;
        k.ramekNaStan = 1;
        k.ramekPostepu = 3;
        k.ramekWarunku = 2;

        OtoczenieOkna o = otoczenie();
        o.podgladKomendPelny = [this](int kod, int numer, int wartosc, const std::uint8_t*, int) {
            komendy.push_back({kod, numer, wartosc});
        };
        o.zegar = &zegar;
        okno = std::make_unique<TFrmGui>(o);
        // As the program entry does.
        wybor = std::make_unique<TFrmKalibracjaWybor>();
        okno->FrmKalibracjaWybor = wybor.get();
        auto wlasny = std::make_unique<PortEmulatora>(*model);
        port = wlasny.get();
        DostepTestowySilnika::Sterownik(*okno->Silnik()).UstawPortCom(std::move(wlasny));
        TOnKomunikat doOkna = okno->Silnik()->OnKomunikat;
        okno->Silnik()->OnKomunikat = [this, doOkna](int s, int c, int n, int v, void* ob, const std::uint8_t* d,
                                                     int l) {
            if (c == KomunikatLacza::RamkaBiezaca)
                ++ramki;
            doOkna(s, c, n, v, ob, d, l);
        };
        pytania->wTrakcie = [this] { tykaj([] { return false; }, 5); };

        sterownik().Zegar().stop();
        okno->show();
        zegar.Przesun(OkresRozruchu);  // the start-up timer starts the link
        ASSERT_TRUE(tykaj([this] { return okno->Silnik()->CzyPolaczony() && ramki > 2; }, 600));
        // The user chooses the calibration page.
        QTabBar* zakladki = stronyOkna(*okno)->tabBar();
        QTest::mouseClick(
            zakladki, Qt::LeftButton, {},
            zakladki->tabRect(stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsKalibracja"))).center());
        ASSERT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsKalibracja"));
    }

    TSterownik& sterownik() { return DostepTestowySilnika::Sterownik(*okno->Silnik()); }

    template <typename Warunek>
    bool tykaj(Warunek warunek, int ticks = 400)
    {
        // The window's clock moves on with the link's ticks.
        return tykajLacze(sterownik(), *port, warunek, ticks, [this] { zegar.Przesun(TSterownik::OkresZegara); });
    }

    /// Ticks until n more live frames have been shown.
    void ramek(int n)
    {
        const int cel = ramki + n;
        ASSERT_TRUE(tykaj([&] { return ramki >= cel; }));
    }

    template <typename T = QPushButton>
    T* kontrolka(QWidget* okno_, const char* nazwa)
    {
        return kontrolkaOkna<T>(*okno_, nazwa);
    }

    static void kliknij(QAbstractButton* b)
    {
        // A check box takes clicks on its box and text only, at its left.
        const QPoint gdzie = qobject_cast<QCheckBox*>(b) ? QPoint(6, b->height() / 2) : b->rect().center();
        QTest::mouseClick(b, Qt::LeftButton, {}, gdzie);
    }

    static bool zablokowany(LTKontrolkaNastawy1* e)
    {
        return !e->Lista()->isEnabled() && !e->findChild<QLineEdit*>()->isEnabled();
    }

    /// The option bytes of the calibration commands the controller received (0 a stop).
    std::vector<int> poleceniaKalibracji(int podtyp = PodtypKalibracji) const
    {
        std::vector<int> w;
        for (const OdebraneZadanie& z : model->zadania)
            if (z.typ == TypKomendy && z.podtyp == podtyp)
                w.push_back(z.ladunek.empty() ? -1 : z.ladunek[0]);
        return w;
    }

    bool zakladkaWidoczna(QWidget* strona) const
    {
        return stronyOkna(*okno)->isTabVisible(stronyOkna(*okno)->indexOf(strona));
    }

    StronaKalibracji& strona() { return Pokoj<StronaKalibracji>(*okno); }
    QPushButton* start() { return kontrolka(okno.get(), "btnAutoKalibracjaStart"); }
    QPushButton* stop() { return kontrolka(okno.get(), "btnAutoKalibracjaStop"); }
    TFrmAKPoczatek& oknoStartu() { return *Pokoj<OknaProgramu>(*okno).AKPoczatek(); }
    TFrmAutokalibracjaInfo& informacja() { return *Pokoj<OknaProgramu>(*okno).AutokalibracjaInfo(); }

    /// Start, tick the options, "Next"; the calibration runs when it returns.
    void uruchom(bool polaczenie = false, bool wszystkie = false)
    {
        kliknij(start());
        ASSERT_TRUE(oknoStartu().isVisible());
        if (polaczenie)
            kliknij(oknoStartu().chbx2);
        if (wszystkie)
            kliknij(oknoStartu().chbxWszystkieJednoczesnie);
        kliknij(oknoStartu().btnKontynuluj);
        ASSERT_TRUE(strona().Trwa());
    }

    std::shared_ptr<PytaniaZPetla> pytania;
    std::unique_ptr<EmulatorSterownika> model;
    std::unique_ptr<TFrmKalibracjaWybor> wybor;
    PortEmulatora* port = nullptr;
    std::vector<Komenda> komendy;
    int ramki = 0;
};

}  // namespace

TEST_F(StronaKalibracjiTest, ACalibrationRunsFromTheStartButtonToTheEndWindow)
{
    polacz();
    EXPECT_TRUE(start()->isEnabled());
    EXPECT_FALSE(stop()->isEnabled());
    kliknij(start());
    ASSERT_TRUE(oknoStartu().isVisible());
    EXPECT_EQ(oknoStartu().Memo1->toPlainText(), okno->Jezyk()->Komunikat(38));
    // The start window takes over the algorithm editor while it is open.
    EXPECT_TRUE(edytorNastawy(*okno, 63)->isHidden());
    EXPECT_TRUE(oknoStartu().chbx3->isChecked());
    EXPECT_FALSE(oknoStartu().chbx3->isEnabled());
    kliknij(oknoStartu().chbx2);
    kliknij(oknoStartu().chbxWszystkieJednoczesnie);
    kliknij(oknoStartu().btnKontynuluj);
    EXPECT_FALSE(oknoStartu().isVisible());
    EXPECT_FALSE(edytorNastawy(*okno, 63)->isHidden());

    // The controller is told the stages: connection test, idle and all injectors together.
    ASSERT_TRUE(tykaj([this] { return !poleceniaKalibracji().empty(); }));
    EXPECT_EQ(poleceniaKalibracji(), std::vector<int>{2 + 4 + 128});
    EXPECT_FALSE(start()->isEnabled());
    EXPECT_TRUE(stop()->isEnabled());
    for (const char* nazwa : {"atbsParametryAuta", "atbsNastawy", "atbsMapy", "atbsOscyloskop", "atbsBledy"})
        EXPECT_FALSE(zakladkaWidoczna(kontrolkaOkna(*okno, nazwa))) << nazwa;
    for (LTCzasWtrysku* w : Pokoj<PanelBoczny>(*okno).ListaWtryskow())
        EXPECT_FALSE(w->Przelacznik()->isEnabled());
    // The standard algorithm's calibration editors are locked while it runs.
    for (int adres : {48, 49})
        EXPECT_TRUE(zablokowany(edytorNastawy(*okno, adres))) << adres;

    // The page follows every state to the end.
    auto* etap = kontrolka<QLabel>(okno.get(), "pnlEtapyKalibracji");
    auto* postep = kontrolka<QProgressBar>(okno.get(), "pbarAutoKalibracja");
    std::set<QString> etapy;
    std::set<int> stany;
    ASSERT_TRUE(tykaj(
        [&] {
            etapy.insert(etap->text());
            stany.insert(postep->value());
            return !strona().Trwa();
        },
        2000));
    for (const char* e : {"Connection test 1/5", "Connection test 5/5", "Calibration during motor idles 1/10",
                          "Calibration during motor idles 10/10"})
        EXPECT_TRUE(etapy.count(QString::fromLatin1(e))) << e;
    for (int s = 140; s <= 159; ++s)
        EXPECT_EQ(stany.count(s), s <= 144 || s >= 150 ? 1u : 0u) << s;

    // The end: the information window in green, everything back, no stop sent.
    EXPECT_EQ(informacja().Panel1->text(), QStringLiteral("Calibration finished successfully !"));
    EXPECT_EQ(informacja().KolorPanelu(), 0x00C161);
    EXPECT_TRUE(informacja().btnZakoncz->isVisible());
    EXPECT_FALSE(strona().Trwa());
    EXPECT_EQ(poleceniaKalibracji(), std::vector<int>{134});
    EXPECT_TRUE(etap->text().isEmpty());
    for (const char* nazwa : {"atbsParametryAuta", "atbsNastawy", "atbsMapy", "atbsOscyloskop", "atbsBledy"})
        EXPECT_TRUE(zakladkaWidoczna(kontrolkaOkna(*okno, nazwa))) << nazwa;
    // Without the adaptive algorithm the maps are what to look at next.
    EXPECT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsMapy"));
    for (LTCzasWtrysku* w : Pokoj<PanelBoczny>(*okno).ListaWtryskow())
        EXPECT_TRUE(w->Przelacznik()->isEnabled());
    for (int adres : {48, 49})
        EXPECT_FALSE(zablokowany(edytorNastawy(*okno, adres))) << adres;
    const QString rejestr = okno->findChild<QTextEdit*>(QStringLiteral("memoRejestrStanuPracy"))->toPlainText();
    EXPECT_TRUE(rejestr.contains(QStringLiteral("Calibration - start")));
    EXPECT_TRUE(rejestr.contains(QStringLiteral("Calibration - end")));

    // The start button waits 4 s before another start.
    EXPECT_FALSE(start()->isEnabled());
    EXPECT_TRUE(strona().TimerPrzycisku().isActive());
    EXPECT_EQ(strona().TimerPrzycisku().interval(), 4000);
    zegar.Przesun(4000);
    EXPECT_TRUE(start()->isEnabled());
    EXPECT_FALSE(strona().TimerPrzycisku().isActive());

    // Later frames (the controller idle again) change nothing.
    ramek(5);
    EXPECT_FALSE(strona().Trwa());
    kliknij(informacja().btnZakoncz);
    EXPECT_FALSE(informacja().isVisible());
}

TEST_F(StronaKalibracjiTest, AnErrorStateEndsWithTheStopCommandAndItsText)
{
    struct Przypadek
    {
        int stan;
        int flagi;
        const char* tekst;
    };
    const Przypadek przypadki[] = {
        {195, 2, "Connection error of gas injector number 3"},
        {197, 0x05, "Error - engine load unstable"},
        {193, 0, "No RPM"},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.stan);
        polacz();
        model->kalibracja.pokretla.blad = p.stan;
        model->kalibracja.pokretla.flagiBledu = p.flagi;
        uruchom();
        ASSERT_TRUE(tykaj([this] { return !strona().Trwa(); }, 2000));
        EXPECT_TRUE(informacja().isVisible());
        EXPECT_EQ(informacja().Panel1->text(), QString::fromLatin1(p.tekst));
        EXPECT_EQ(informacja().KolorPanelu(), 0xC1C1FF);
        // The stop reaches the controller, which leaves the error state.
        ASSERT_TRUE(tykaj([this] { return poleceniaKalibracji().size() == 2; }));
        EXPECT_EQ(poleceniaKalibracji(), (std::vector<int>{4, 0}));
        ramek(3);
        EXPECT_FALSE(model->kalibracja.Trwa());
        EXPECT_FALSE(strona().Trwa());
        informacja().close();
        okno.reset();
    }
}

TEST_F(StronaKalibracjiTest, AContinuedQuestionIsNotAskedAgainFor35Frames)
{
    polacz(15);
    model->kalibracja.pokretla.warunekUporczywy = true;
    uruchom();
    ASSERT_TRUE(tykaj([this] { return wybor->isVisible(); }, 2000));
    EXPECT_EQ(model->kalibracja.Stan(), 151);
    EXPECT_EQ(wybor->Memo1->toPlainText(), QStringLiteral("RPM value too high. Do you want to continue ?"));
    EXPECT_EQ(wybor->btnDalej->text(), QStringLiteral("Continue"));
    EXPECT_EQ(wybor->btnKoniec->text(), QStringLiteral("Stop calibration"));
    EXPECT_FALSE(informacja().isVisible());
    // Unanswered, it stays.
    ramek(3);
    EXPECT_TRUE(wybor->isVisible());

    kliknij(wybor->btnDalej);
    ramek(1);
    EXPECT_FALSE(wybor->isVisible());
    ASSERT_TRUE(tykaj([this] { return !poleceniaKalibracji(PodtypIgnorowania).empty(); }));
    EXPECT_EQ(poleceniaKalibracji(PodtypIgnorowania), std::vector<int>{16});
    // The condition stays, yet the question waits its 35 frames.
    const int poOdpowiedzi = ramki;
    ASSERT_TRUE(tykaj([this] { return wybor->isVisible(); }, 2000));
    EXPECT_EQ(ramki - poOdpowiedzi, 36);
    EXPECT_TRUE(strona().Trwa());

    // "Stop calibration" stops it.
    kliknij(wybor->btnKoniec);
    ramek(1);
    EXPECT_FALSE(wybor->isVisible());
    EXPECT_FALSE(strona().Trwa());
    ASSERT_TRUE(tykaj([this] { return poleceniaKalibracji().size() == 2; }));
    EXPECT_EQ(poleceniaKalibracji().back(), 0);
}

TEST_F(StronaKalibracjiTest, TheFirstGenerationShowsTheConditionAsAWaitingText)
{
    polacz(7);
    model->kalibracja.pokretla.ramekWarunku = 8;
    uruchom();
    ASSERT_TRUE(tykaj([this] { return informacja().isVisible(); }, 2000));
    EXPECT_EQ(informacja().Panel1->text(), QStringLiteral("RPM too high"));
    EXPECT_EQ(informacja().KolorPanelu(), 0x88FFFF);
    EXPECT_FALSE(informacja().btnZakoncz->isVisible());
    EXPECT_FALSE(wybor->isVisible());
    // The condition passes by itself and the window goes.
    ASSERT_TRUE(tykaj([this] { return model->kalibracja.Stan() == 152; }, 200));
    ramek(1);
    EXPECT_FALSE(informacja().isVisible());
    EXPECT_TRUE(poleceniaKalibracji(PodtypIgnorowania).empty());
}

TEST_F(StronaKalibracjiTest, AConditionsMessageLeavesThePanelFourSecondsAfterItStops)
{
    polacz(7);
    model->kalibracja.pokretla.ramekWarunku = 8;
    uruchom();
    // The separator's blank stays in front of the text.
    ASSERT_TRUE(tykaj(
        [this] {
            return kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text()
                == QStringLiteral(" Calibration - RPM too high");
        },
        300));
    // The controller moves on: its live data carry no message any more, ten frames a second.
    ASSERT_TRUE(tykaj([this] { return model->kalibracja.Stan() == 152; }, 200));
    const qint64 koniec = zegar.Teraz();
    ASSERT_TRUE(tykaj([this] { return kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text().isEmpty(); }, 200))
        << "the message stayed for 20 s";
    EXPECT_GE(zegar.Teraz() - koniec, 4000);
    EXPECT_LE(zegar.Teraz() - koniec, 4400);
    ASSERT_TRUE(tykaj([this] { return !model->kalibracja.Trwa(); }, 2000));
    ramek(50);
    EXPECT_TRUE(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text().isEmpty());
}

TEST_F(StronaKalibracjiTest, StopFromTheStopButtonAndFromTheStartWindow)
{
    polacz();
    uruchom();
    ASSERT_TRUE(tykaj([this] { return model->kalibracja.Trwa(); }));
    pytania->answers = {Prompts::Answer::Yes};
    kliknij(stop());
    ASSERT_EQ(pytania->shown.size(), 1u);
    EXPECT_EQ(pytania->shown[0].text, okno->Jezyk()->Komunikat(30));
    EXPECT_FALSE(strona().Trwa());
    EXPECT_FALSE(stop()->isEnabled());
    EXPECT_FALSE(start()->isEnabled());
    EXPECT_TRUE(strona().TimerPrzycisku().isActive());
    EXPECT_TRUE(zakladkaWidoczna(kontrolkaOkna(*okno, "atbsNastawy")));
    ASSERT_TRUE(tykaj([this] { return !model->kalibracja.Trwa(); }));
    EXPECT_EQ(poleceniaKalibracji(), (std::vector<int>{4, 0}));
    // A calibration stopped by the user is not taken over again from the live data.
    ramek(3);
    EXPECT_FALSE(strona().Trwa());

    // "Close" in the start window sends the stop and blocks the start button as well, for
    // four seconds on the window's clock.
    zegar.Przesun(4000);
    kliknij(start());
    ASSERT_TRUE(oknoStartu().isVisible());
    kliknij(oknoStartu().btnZakoncz);
    EXPECT_FALSE(oknoStartu().isVisible());
    EXPECT_FALSE(start()->isEnabled());
    EXPECT_TRUE(strona().TimerPrzycisku().isActive());
    zegar.Przesun(3900);
    EXPECT_FALSE(start()->isEnabled()) << "the start button came back before four seconds";
    zegar.Przesun(100);
    EXPECT_TRUE(start()->isEnabled());
    EXPECT_FALSE(strona().TimerPrzycisku().isActive());
    ASSERT_TRUE(tykaj([this] { return poleceniaKalibracji().size() == 3; }));
    EXPECT_EQ(poleceniaKalibracji().back(), 0);

    // Refusing the stop question leaves the calibration running.
    uruchom();
    pytania->answers = {Prompts::Answer::No};
    kliknij(stop());
    EXPECT_TRUE(strona().Trwa());
    EXPECT_TRUE(stop()->isEnabled());
}

TEST_F(StronaKalibracjiTest, AStopAnsweredAfterTheCalibrationEndedFinishesNothingAgain)
{
    // The controller ends the calibration while the stop question waits for its answer.
    struct Przypadek
    {
        const char* jak;
        int blad;  // the error state it ends in, 0 for a finish
        std::vector<int> polecenia;  // what the controller received: the start and any stop
        std::uint32_t kolorKonca;
    };
    const Przypadek przypadki[] = {
        {"finished", 0, {4}, 0x00C161},
        {"error", 197, {4, 0}, 0xC1C1FF},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.jak);
        polacz();
        model->kalibracja.pokretla.blad = p.blad;
        model->kalibracja.pokretla.flagiBledu = 0x05;
        uruchom();
        ASSERT_TRUE(tykaj([this] { return model->kalibracja.Trwa(); }));
        pytania->wTrakcie = [this] {
            tykaj([this] { return !strona().Trwa(); }, 2000);
            ramek(3);  // whatever the end sent has reached the controller before the answer
        };
        pytania->answers = {Prompts::Answer::Yes};
        kliknij(stop());
        ASSERT_EQ(pytania->shown.size(), 1u);
        ASSERT_FALSE(strona().Trwa());

        // The end the controller reported stays on screen, and the stop goes out no more.
        EXPECT_TRUE(informacja().isVisible());
        EXPECT_EQ(informacja().KolorPanelu(), p.kolorKonca);
        ramek(5);
        EXPECT_EQ(poleceniaKalibracji(), p.polecenia);
        EXPECT_EQ(okno->findChild<QTextEdit*>(QStringLiteral("memoRejestrStanuPracy"))
                      ->toPlainText()
                      .count(QStringLiteral("Calibration - end")),
                  1);
        informacja().close();
        pytania->shown.clear();
        okno.reset();
    }
}

TEST_F(StronaKalibracjiTest, TheEndOfACalibrationWaitsBehindAnOpenStopQuestion)
{
    // The stop question is left open until the controller has finished; the end window, which
    // stays on top, must neither cover the question nor wait unusable under it.
    struct Przypadek
    {
        const char* nad;
        int ramekWarunku;
        bool nadInformacja;  // the question is asked over the information window
    };
    const Przypadek przypadki[] = {
        {"main window", 2, false},
        {"information window", 8, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nad);
        polacz(7);
        model->kalibracja.pokretla.ramekWarunku = p.ramekWarunku;
        uruchom();
        ASSERT_TRUE(tykaj([this] { return model->kalibracja.Trwa(); }));
        if (p.nadInformacja) {
            ASSERT_TRUE(tykaj([this] { return informacja().isVisible(); }, 2000));
        }
        ASSERT_EQ(informacja().isVisible(), p.nadInformacja);

        // The real message box, answered with the mouse.
        Prompts::setInstance(std::make_shared<MessageBoxPrompts>());
        QWidget* wlasciciel = nullptr;
        QStringList nadPytaniemNaPoczatku, nadPytaniemPoKoncu;
        bool koniecWidoczny = true;
        PodczasPytania pytanie([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), okno->Jezyk()->Komunikat(30));
            wlasciciel = box->parentWidget();
            nadPytaniemNaPoczatku = oknaNad(box);
            ASSERT_TRUE(tykaj([this] { return !strona().Trwa(); }, 2000));
            ramek(3);
            nadPytaniemPoKoncu = oknaNad(box);
            koniecWidoczny = informacja().isVisible();
            kliknijJakUzytkownik(box->button(QMessageBox::No));
        });
        kliknij(stop());
        ASSERT_TRUE(pytanie.Bylo());
        EXPECT_EQ(wlasciciel, p.nadInformacja ? static_cast<QWidget*>(&informacja()) : okno.get());
        EXPECT_TRUE(nadPytaniemNaPoczatku.isEmpty()) << nadPytaniemNaPoczatku.join(u',').toStdString();
        EXPECT_TRUE(nadPytaniemPoKoncu.isEmpty()) << nadPytaniemPoKoncu.join(u',').toStdString();
        EXPECT_FALSE(koniecWidoczny);

        // Answered, the end comes on the screen, and its Close is the user's.
        ASSERT_TRUE(informacja().isVisible());
        EXPECT_EQ(informacja().KolorPanelu(), 0x00C161);
        EXPECT_EQ(informacja().Panel1->text(), QStringLiteral("Calibration finished successfully !"));
        kliknijJakUzytkownik(informacja().btnZakoncz);
        EXPECT_FALSE(informacja().isVisible());
        // The question came too late to stop anything.
        EXPECT_EQ(poleceniaKalibracji(), std::vector<int>{4});
        Prompts::setInstance(pytania);
        okno.reset();
    }
}

TEST_F(StronaKalibracjiTest, AConditionQuestionAndTheStopQuestionStayAnswerableWhicheverCameFirst)
{
    // The controller's condition question is a window of its own beside the main window: it
    // must neither cover an open stop question nor sit unusable above it, and once the stop
    // question is answered it is there to be answered in turn.
    struct Przypadek
    {
        const char* jak;
        bool warunekPrzedPytaniem;  // the condition question is on the screen before Stop
    };
    const Przypadek przypadki[] = {
        {"condition during the stop question", false},
        {"condition before the stop question", true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.jak);
        polacz(15);
        model->kalibracja.pokretla.warunekUporczywy = true;
        uruchom();
        // Stop comes at once, or once the condition question is on the screen.
        if (p.warunekPrzedPytaniem) {
            ASSERT_TRUE(tykaj([this] { return wybor->isVisible(); }, 2000));
        }

        // The real message box, answered with the mouse.
        Prompts::setInstance(std::make_shared<MessageBoxPrompts>());
        bool wyborWidocznyPrzyPytaniu = true;
        PodczasPytania pytanie([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text(), okno->Jezyk()->Komunikat(30));
            // The controller reports its condition while the question waits.
            ASSERT_TRUE(tykaj([this] { return model->kalibracja.Stan() == 151; }, 2000));
            ramek(3);
            wyborWidocznyPrzyPytaniu = wybor->isVisible();
            kliknijJakUzytkownik(box->button(QMessageBox::No));
        });
        kliknij(stop());
        ASSERT_TRUE(pytanie.Bylo());
        EXPECT_FALSE(wyborWidocznyPrzyPytaniu) << "the condition question was on the screen over the stop question";
        EXPECT_TRUE(strona().Trwa());

        // The stop question answered, the condition question is there and its Continue works.
        ramek(1);
        ASSERT_TRUE(wybor->isVisible());
        EXPECT_EQ(wybor->Memo1->toPlainText(), QStringLiteral("RPM value too high. Do you want to continue ?"));
        kliknijJakUzytkownik(wybor->btnDalej);
        ramek(1);
        EXPECT_FALSE(wybor->isVisible());
        ASSERT_TRUE(tykaj([this] { return !poleceniaKalibracji(PodtypIgnorowania).empty(); }));
        EXPECT_EQ(poleceniaKalibracji(PodtypIgnorowania), std::vector<int>{16});
        EXPECT_EQ(poleceniaKalibracji(), std::vector<int>{4});
        Prompts::setInstance(pytania);
        okno.reset();
    }
}

TEST_F(StronaKalibracjiTest, AContinueClickedJustBeforeTheStopQuestionIsNotLost)
{
    // Continue, then Stop at once, answered No before the next live frame: the condition
    // question steps aside for the stop question and comes back, and the answer the user gave
    // it still counts.
    polacz(15);
    model->kalibracja.pokretla.warunekUporczywy = true;
    uruchom();
    ASSERT_TRUE(tykaj([this] { return wybor->isVisible(); }, 2000));
    kliknijJakUzytkownik(wybor->btnDalej);

    Prompts::setInstance(std::make_shared<MessageBoxPrompts>());
    PodczasPytania pytanie([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        kliknijJakUzytkownik(box->button(QMessageBox::No));
    });
    kliknij(stop());
    ASSERT_TRUE(pytanie.Bylo());
    Prompts::setInstance(pytania);

    ramek(1);
    EXPECT_FALSE(wybor->isVisible()) << "the condition question asks again";
    ASSERT_TRUE(tykaj([this] { return !poleceniaKalibracji(PodtypIgnorowania).empty(); }));
    EXPECT_EQ(poleceniaKalibracji(PodtypIgnorowania), std::vector<int>{16});
    EXPECT_TRUE(strona().Trwa());
}

TEST_F(StronaKalibracjiTest, AConditionThatPassedDuringTheStopQuestionDoesNotComeBackAfterIt)
{
    polacz(15);
    model->kalibracja.pokretla.ramekWarunku = 8;
    uruchom();
    ASSERT_TRUE(tykaj([this] { return wybor->isVisible(); }, 2000));

    Prompts::setInstance(std::make_shared<MessageBoxPrompts>());
    PodczasPytania pytanie([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // The controller moves on past the condition while the question waits.
        ASSERT_TRUE(tykaj([this] { return model->kalibracja.Stan() == 152; }, 200));
        ramek(2);
        kliknijJakUzytkownik(box->button(QMessageBox::No));
    });
    kliknij(stop());
    ASSERT_TRUE(pytanie.Bylo());
    Prompts::setInstance(pytania);

    EXPECT_FALSE(wybor->isVisible()) << "a condition that has passed is asked about";
    ramek(2);
    EXPECT_FALSE(wybor->isVisible());
    EXPECT_TRUE(poleceniaKalibracji(PodtypIgnorowania).empty());
    EXPECT_TRUE(strona().Trwa());
}

TEST_F(StronaKalibracjiTest, AConditionLastingManyFramesIsOneLineOfTheWorkStateRegister)
{
    // The first generation reports its conditions in every frame for as long as they last.
    polacz(7);
    model->kalibracja.pokretla.ramekWarunku = 12;
    auto* rejestr = okno->findChild<QTextEdit*>(QStringLiteral("memoRejestrStanuPracy"));
    for (int kalibracja = 1; kalibracja <= 2; ++kalibracja) {
        SCOPED_TRACE(kalibracja);
        zegar.Przesun(StronaKalibracji::PrzyciskZablokowanyMs);
        uruchom();
        ASSERT_TRUE(tykaj([this] { return !strona().Trwa(); }, 2000));
        // Each calibration's conditions are in the register once, among its other lines.
        const QString tekst = rejestr->toPlainText();
        for (const char* warunek : {"RPM too high", "Reducer temperature too low"})
            EXPECT_EQ(tekst.count(QString::fromLatin1(warunek)), kalibracja) << warunek << "\n" << tekst.toStdString();
        informacja().close();
    }
}

TEST_F(StronaKalibracjiTest, StartWithoutAControllerOnlyWarns)
{
    OtoczenieOkna o = otoczenie();
    o.podgladKomendPelny = [this](int kod, int numer, int wartosc, const std::uint8_t*, int) {
        komendy.push_back({kod, numer, wartosc});
    };
    okno = std::make_unique<TFrmGui>(o);
    stronyOkna(*okno)->setCurrentWidget(kontrolkaOkna(*okno, "atbsKalibracja"));
    komendy.clear();
    kliknij(start());
    ASSERT_EQ(pytania->shown.size(), 1u);
    EXPECT_EQ(pytania->shown[0].kind, ScriptedPrompts::Kind::Warning);
    EXPECT_EQ(pytania->shown[0].text, okno->Jezyk()->Komunikat(3));
    EXPECT_FALSE(oknoStartu().isVisible());
    EXPECT_TRUE(komendy.empty());
}

TEST_F(StronaKalibracjiTest, ClosingTheMainWindowStopsARunningCalibration)
{
    polacz();
    uruchom();
    ASSERT_TRUE(tykaj([this] { return model->kalibracja.Trwa(); }));
    // Yes to finishing the calibration, Yes to closing the program.
    pytania->answers = {Prompts::Answer::Yes, Prompts::Answer::Yes};
    komendy.clear();
    okno->close();
    ASSERT_EQ(pytania->shown.size(), 2u);
    EXPECT_EQ(pytania->shown[0].text, okno->Jezyk()->Komunikat(30));
    // The stop goes out before the disconnect, and reaches the controller while the close
    // question waits.
    const auto stopu = std::find(komendy.begin(), komendy.end(), Komenda{KomendaSilnika::Autokalibracja, 0, 0});
    const auto rozlaczenia = std::find_if(komendy.begin(), komendy.end(),
                                          [](const Komenda& k) { return k.kod == KomendaSilnika::RozlaczZOkna; });
    ASSERT_NE(stopu, komendy.end());
    ASSERT_NE(rozlaczenia, komendy.end());
    EXPECT_LT(stopu, rozlaczenia);
    EXPECT_EQ(poleceniaKalibracji(), (std::vector<int>{4, 0}));
    EXPECT_FALSE(model->kalibracja.Trwa());
}

TEST_F(StronaKalibracjiTest, ACalibrationTheControllerStartedIsFollowed)
{
    polacz();
    stronyOkna(*okno)->setCurrentWidget(kontrolkaOkna(*okno, "atbsNastawy"));
    // Started without the window (as from the controller's own button).
    model->kalibracja.Polecenie(4);
    ASSERT_TRUE(tykaj([this] { return strona().Trwa(); }));
    EXPECT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsKalibracja"));
    EXPECT_FALSE(zakladkaWidoczna(kontrolkaOkna(*okno, "atbsNastawy")));
    EXPECT_FALSE(start()->isEnabled());
    EXPECT_TRUE(stop()->isEnabled());
    ASSERT_TRUE(tykaj([this] { return !strona().Trwa(); }, 2000));
    EXPECT_TRUE(informacja().isVisible());
    EXPECT_TRUE(zakladkaWidoczna(kontrolkaOkna(*okno, "atbsNastawy")));
}

TEST_F(StronaKalibracjiTest, TheSliderShiftsSetting55AroundItsBase)
{
    // The adaptive algorithm of a second-generation controller offers the slider at the end.
    polacz(15, 1);
    TSuwak* suwak = kontrolka<TSuwak>(okno.get(), "tbarKalibracja");
    ASSERT_NE(suwak, nullptr);
    EXPECT_TRUE(suwak->isHidden());
    uruchom();
    // From the slider stage it is shown, but cannot be moved yet.
    ASSERT_TRUE(tykaj([&] { return !suwak->isHidden(); }, 2000));
    EXPECT_FALSE(suwak->Wlaczony());
    ASSERT_TRUE(tykaj([this] { return !strona().Trwa(); }, 2000));
    EXPECT_TRUE(informacja().isVisible());
    EXPECT_EQ(informacja().Panel1->text(),
              okno->Jezyk()->TekstDialogu(35) + QStringLiteral(". \n ") + okno->Jezyk()->TekstDialogu(65));
    EXPECT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsKalibracja"));
    ASSERT_TRUE(suwak->isVisible());
    EXPECT_TRUE(suwak->Wlaczony());
    EXPECT_EQ(suwak->Wartosc(), 0);
    // Showing it put setting 55 back to its base.
    EXPECT_NE(std::find(komendy.begin(), komendy.end(), Komenda{KomendaSilnika::ZmianaNastawy, 55, 120}),
              komendy.end());

    // The user drags the thumb to 4.5, then past the bottom.
    const int h = suwak->height();
    const int x = suwak->width() / 2;
    int y45 = -1;
    for (int y = 0; y < h && y45 < 0; ++y)
        if (TSuwak::WartoscZPozycji(h, y) == 45)
            y45 = y;
    ASSERT_GE(y45, 0);
    komendy.clear();
    QTest::mousePress(suwak, Qt::LeftButton, {}, QPoint(x, TSuwak::PozycjaSuwaka(h, 0)));
    QTest::mouseMove(suwak, QPoint(x, y45));
    QTest::mouseRelease(suwak, Qt::LeftButton, {}, QPoint(x, y45));
    ASSERT_FALSE(komendy.empty());
    EXPECT_EQ(komendy.back(), (Komenda{KomendaSilnika::ZmianaNastawy, 55, 165}));
    ASSERT_TRUE(tykaj([this] { return model->nastawy[55] == 165; }));

    QTest::mousePress(suwak, Qt::LeftButton, {}, QPoint(x, TSuwak::PozycjaSuwaka(h, 45)));
    QTest::mouseMove(suwak, QPoint(x, h - 1));
    QTest::mouseRelease(suwak, Qt::LeftButton, {}, QPoint(x, h - 1));
    EXPECT_EQ(komendy.back(), (Komenda{KomendaSilnika::ZmianaNastawy, 55, 70}));
    ASSERT_TRUE(tykaj([this] { return model->nastawy[55] == 70; }));

    // Leaving the page hides it.
    QTabBar* zakladki = stronyOkna(*okno)->tabBar();
    QTest::mouseClick(zakladki, Qt::LeftButton, {},
                      zakladki->tabRect(stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsNastawy"))).center());
    EXPECT_TRUE(suwak->isHidden());
}

TEST_F(StronaKalibracjiTest, TheServicePageButtonsSwitchTheInjectorRows)
{
    polacz();
    auto* wszystkie = kontrolka(okno.get(), "Button6");
    auto* przelaczniki = kontrolka(okno.get(), "Button5");
    ASSERT_TRUE(wszystkie && przelaczniki);
    for (LTCzasWtrysku* w : Pokoj<PanelBoczny>(*okno).ListaWtryskow())
        w->UstawPrzelacznik(false);
    komendy.clear();
    wszystkie->click();
    // The emulated controller has four cylinders.
    EXPECT_EQ(komendy, (std::vector<Komenda>{{45, 0x0F, 0}}));
    for (std::size_t i = 0; i < Pokoj<PanelBoczny>(*okno).ListaWtryskow().size(); ++i)
        EXPECT_EQ(Pokoj<PanelBoczny>(*okno).ListaWtryskow()[i]->Przelacznik()->isChecked(), i < 4) << i;

    przelaczniki->click();
    for (LTCzasWtrysku* w : Pokoj<PanelBoczny>(*okno).ListaWtryskow())
        EXPECT_TRUE(w->Przelacznik()->isEnabled());
    przelaczniki->click();
    for (LTCzasWtrysku* w : Pokoj<PanelBoczny>(*okno).ListaWtryskow())
        EXPECT_FALSE(w->Przelacznik()->isEnabled());
    // Switching the rows reports nothing by itself.
    EXPECT_EQ(komendy.size(), 1u);
}

TEST(EtapKalibracji, ConditionsQuestionsAndIgnoreMasks)
{
    struct Przypadek
    {
        int flagi;
        int tekst;
        int pytanie;
        int maska;
    };
    const Przypadek przypadki[] = {
        {0x00, 0, 0, 0},   {0x01, 0, 0, 0},  // bit 0 is no condition
        {0x02, 2, 59, 16}, {0x04, 3, 60, 64}, {0x08, 4, 61, 32}, {0x10, 5, 62, 16},
        {0x20, 6, 63, 64}, {0x40, 7, 64, 32}, {0x80, 0, 0, 0},   {0x48, 4, 61, 32},  // the lowest condition bit wins
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.flagi);
        EXPECT_EQ(EtapKalibracji::TekstWarunku(p.flagi), p.tekst);
        EXPECT_EQ(EtapKalibracji::PytanieWarunku(p.flagi), p.pytanie);
        EXPECT_EQ(EtapKalibracji::MaskaIgnorowania(p.flagi), p.maska);
    }
    EXPECT_EQ(EtapKalibracji::NastawaSuwaka(45, 120), 165);
    EXPECT_EQ(EtapKalibracji::NastawaSuwaka(-50, 120), 70);
    EXPECT_EQ(EtapKalibracji::NastawaSuwaka(-50, 100), 70);
    EXPECT_EQ(EtapKalibracji::NastawaSuwaka(50, 181), 200);
}

TEST_F(StronaKalibracjiTest, TheMapChartsCalibrationButtonOpensThePageAndTheStartWindow)
{
    polacz();
    QTabBar* zakladki = stronyOkna(*okno)->tabBar();
    QTest::mouseClick(zakladki, Qt::LeftButton, {},
                      zakladki->tabRect(stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsMapy"))).center());
    ASSERT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsMapy"));
    TWykres3D* wykres = okno->findChild<TWykres3D*>();
    ASSERT_NE(wykres, nullptr);
    const przycisk& p = wykres->Model().Przyciski()[MapaModel::PrzKalibracja];
    ASSERT_TRUE(p.pokazany);
    QTest::mouseClick(wykres, Qt::LeftButton, {}, QPoint((p.left + p.right) / 2, (p.top + p.bottom) / 2));
    QCoreApplication::processEvents();

    EXPECT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsKalibracja"));
    EXPECT_EQ(okno->findChild<QWidget*>(QStringLiteral("pnlOscyloskop"))->parentWidget(),
              kontrolkaOkna(*okno, "pnlAutokalibracja"));
    EXPECT_TRUE(Pokoj<StronaOscyloskopu>(*okno).FokusCzeka());
    ASSERT_TRUE(oknoStartu().isVisible());
    kliknij(oknoStartu().chbx1);
    kliknij(oknoStartu().btnKontynuluj);
    ASSERT_TRUE(tykaj([this] { return !poleceniaKalibracji().empty(); }));
    EXPECT_EQ(poleceniaKalibracji(), std::vector<int>{1 + 4});
}

// A question open while the user changes the language is asked again in the new language.
TEST_F(StronaKalibracjiTest, AQuestionOpenDuringALanguageChangeIsShownInTheNewLanguage)
{
    QDir().mkpath(folderJezykow() + QStringLiteral("/Lang"));
    ASSERT_TRUE(QFile::copy(TModulJezyka::ZasobAngielski, folderJezykow() + QStringLiteral("/Lang/English.lng")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVO_TEST_LNG), folderJezykow() + QStringLiteral("/Lang/Test.lng")));
    polacz(15);
    model->kalibracja.pokretla.warunekUporczywy = true;
    uruchom();
    ASSERT_TRUE(tykaj([this] { return wybor->isVisible(); }, 2000));
    const QString angielski = wybor->btnDalej->text();

    QAction* testowy = nullptr;
    for (QAction* a : kontrolkaOkna<QMenu>(*okno, "menuJezyk")->actions())
        if (!a->isChecked())
            testowy = a;
    ASSERT_NE(testowy, nullptr) << "no second language in the menu";
    testowy->trigger();
    TModulJezyka& j = *okno->Jezyk();
    ASSERT_NE(j.TekstDialogu(66), angielski) << "the language did not change";
    EXPECT_TRUE(wybor->isVisible());
    EXPECT_EQ(wybor->windowTitle(), j.TekstDialogu(32));
    EXPECT_EQ(wybor->btnDalej->text(), j.TekstDialogu(66));
    EXPECT_EQ(wybor->btnKoniec->text(), j.TekstDialogu(67));
}
