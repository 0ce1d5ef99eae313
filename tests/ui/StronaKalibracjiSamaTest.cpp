// The autocalibration page built on its own with a real engine on the emulator, without the
// main window: the test plays the window's side of the page (its start, information and
// question windows, the page's events turned into engine commands, the settings and live frames
// handed to the page, the page's tab shown and left) and records what the page asks of the
// rest of the window.

#include "GospodarzStrony.h"
#include "JezykOkna.h"
#include "KontrolkiOkna.h"
#include "LTKontrolkaNastawy1.h"
#include "MessageBoxPrompts.h"
#include "NastawyEmulatora.h"
#include "ObrazRamkiBiezacej.h"
#include "PodczasPytania.h"
#include "StronaKalibracji.h"
#include "TFrmAKPoczatek.h"
#include "TFrmAutokalibracjaInfo.h"
#include "TFrmKalibracjaWybor.h"
#include "TModulJezyka.h"
#include "TSuwak.h"
#include "ZdarzeniaKontrolek.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>

namespace {

constexpr int PodtypKalibracji = 4;
constexpr int PodtypIgnorowania = 21;
constexpr int TekstWskazowekStartu = 38;
constexpr int TekstZakonczycKalibracje = 30;
constexpr int AdresKorektyMieszanki = 55;
// The live frames' message types while the controller calibrates.
constexpr int TypKalibracjiOd = 130;
constexpr int TypKalibracjiDo = 199;

/// A command the page gave the window for the engine.
struct Komenda
{
    int kod;
    int numer;
    int wartosc;
    bool operator==(const Komenda&) const = default;
};

class StronaKalibracjiNaEmulatorze : public GospodarzStrony
{
protected:
    explicit StronaKalibracjiNaEmulatorze(int generacja = 7) : GospodarzStrony(generacja) { }

    void SetUp() override
    {
        GospodarzStrony::SetUp();
        zegarZLaczem = true;
        model.nastawy[AdresKorektyMieszanki] = 120;
        testsupport::ustawAlgorytmEmulatora(model, 0);
        // Injection corrections at their defaults, so that the start asks no question about them.
        for (std::size_t a = 96; a <= 111; ++a)
            model.nastawy[a] = 128;
        for (std::size_t a : {29u, 129u, 144u, 160u, 179u})
            model.nastawy[a] = 0;
        model.korekcjaObrotow.fill(100);
        auto& k = model.kalibracja.pokretla;
        k.ramekNaStan = 1;
        k.ramekPostepu = 3;
        k.ramekWarunku = 2;

        zakladka = dodajZakladke(QStringLiteral("atbsKalibracja"));
        inna = dodajZakladke(QStringLiteral("atbsNastawy"));
        strona = new StronaKalibracji(zakladka, zegar);
        zakladka->layout()->addWidget(strona);
        // The window's editors of the calibration settings, on the page's line for them.
        for (int adres : {48, 49}) {
            auto* e = new LTKontrolkaNastawy1(strona->grdpnlKalibracja);
            e->UstawZegar(zegar);
            TNastawa n = silnik.OdczytajNastawe(adres);
            n.Address = adres;
            e->UstawNastawe(RodzajEdytora::Liczba, n);
            e->setObjectName(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(adres));
            strona->grdpnlKalibracja->layout()->addWidget(e);
            edytory[adres] = e;
        }
        wybor = std::make_unique<TFrmKalibracjaWybor>();

        GospodarzKalibracji& g = strona->Gospodarz;
        g.Jezyk = [] { return &testsupport::jezykOkna(); };
        g.Polaczony = [this] { return silnik.CzyPolaczony(); };
        g.PokazBrakPolaczenia = zapisujacy("brakPolaczenia");
        g.WyslijDoSilnika = [this](int kod, int numer, int wartosc) {
            komendyStrony.push_back({kod, numer, wartosc});
            wyslij(kod, numer, wartosc);
        };
        // The window hands the page's calibration event back to the page, which sends it.
        g.OnKomunikat = [this](int, int c, int n, int, void*, const std::uint8_t*, int) {
            if (c == ZdarzenieKontrolki::Autokalibracja)
                strona->ZdarzenieAutokalibracji(n);
        };
        g.Edytor = [this](int adres) -> LTKontrolkaNastawy1* {
            const auto e = edytory.find(adres);
            return e == edytory.end() ? nullptr : e->second;
        };
        g.WartoscNastawy = [this](int adres) { return silnik.OdczytajNastawe(adres).Value; };
        g.WersjaProtokolu = [this] { return silnik.WersjaProtokolu(); };
        g.DopiszRejestrStanuPracy = [this](const QString& tekst) { rejestr << tekst; };
        g.ZapiszZmianeWHistorii = [this](RodzajZmiany) { wywolania.emplace_back("zapiszZmiane"); };
        g.PokazPozostaleStrony = [this](bool widoczne) { wywolania.emplace_back(widoczne ? "strony" : "bezStron"); };
        g.UstawCzasyWtrysku = [this](bool w) { wywolania.emplace_back(w ? "czasyWlaczone" : "czasyWylaczone"); };
        g.WlaczWszystkieWtryskiwacze = zapisujacy("wszystkieWtryskiwacze");
        g.PokazStroneKalibracji = [this] {
            wywolania.emplace_back("pokazStrone");
            zakladki->setCurrentWidget(zakladka);
        };
        g.PokazMapy = zapisujacy("pokazMapy");
        g.ZablokujOdswiezanie = [](bool) {};
        g.MiaryUkladu = [] { return std::array<int, 3>{8, 100, 100}; };
        g.OknoWyboru = [this] { return wybor.get(); };
        start = new TFrmAKPoczatek(okno.get());
        informacja = new TFrmAutokalibracjaInfo(okno.get());
        strona->PodlaczOkna(start, informacja);
        strona->UtworzSuwak();
        // The window's routing: a settings read gives the slider its base and the start window
        // its choices; a live frame may show a calibration the window did not start, and shows
        // the progress of a running one.
        doStrony = [this](int, int c, int, int, void*, const std::uint8_t*, int) {
            if (c == KomunikatLacza::Nastawy) {
                strona->UstawPodstaweSuwaka(silnik.OdczytajNastawe(AdresKorektyMieszanki).Value);
                strona->OdswiezOknoStartu();
            } else if (c == KomunikatLacza::RamkaBiezaca) {
                ++ramki;
                const ObrazRamkiBiezacej& r = silnik.Stan().RamkaBiezaca();
                if (r.typKomunikatu >= TypKalibracjiOd && r.typKomunikatu <= TypKalibracjiDo && !strona->Trwa()
                    && !strona->ZatrzymanaPrzezUzytkownika())
                    strona->Przejmij();
                if (r.kalibracja && strona->Trwa())
                    strona->PokazPostep(r.kalibracja->stan, r.kalibracja->flagi);
            }
        };
        // The window tells a page when it is shown and when it is left.
        QObject::connect(zakladki, &QTabWidget::currentChanged, strona, [this] {
            QWidget* nowa = zakladki->currentWidget();
            if (poprzednia == zakladka && nowa != zakladka)
                strona->Ukryta();
            poprzednia = nowa;
            if (nowa == zakladka)
                strona->Pokazana();
        });
        zakladki->setCurrentWidget(zakladka);
        poprzednia = zakladka;
        prompts->wTrakcie = [this] { tykaj([] { return false; }, 5); };
        // Room for the slider's whole scale.
        okno->resize(1000, 700);
        okno->show();
    }

    void TearDown() override
    {
        doStrony = nullptr;
        prompts->wTrakcie = nullptr;
        strona->UsunSuwak();
        wybor.reset();
        GospodarzStrony::TearDown();
    }

    QPushButton* przycisk(const char* nazwa) const { return kontrolkaOkna<QPushButton>(*okno, nazwa); }
    QPushButton* startKalibracji() const { return przycisk("btnAutoKalibracjaStart"); }
    QPushButton* stopKalibracji() const { return przycisk("btnAutoKalibracjaStop"); }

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

    /// The calibration commands the emulated controller received: each one's option byte (0 a stop).
    std::vector<int> poleceniaKalibracji(int podtyp = PodtypKalibracji) const
    {
        std::vector<int> w;
        for (const OdebraneZadanie& z : zadania(Ramka::Typy::Komenda, podtyp))
            w.push_back(z.ladunek.empty() ? -1 : z.ladunek[0]);
        return w;
    }

    /// Ticks until n more live frames have reached the page.
    void ramek(int n)
    {
        const int cel = ramki + n;
        ASSERT_TRUE(tykaj([&] { return ramki >= cel; }, 400));
    }

    /// Start, tick the options, "Next"; the calibration runs when it returns.
    void uruchom(bool polaczenie = false, bool wszystkie = false)
    {
        kliknij(startKalibracji());
        ASSERT_TRUE(start->isVisible());
        if (polaczenie)
            kliknij(start->chbx2);
        if (wszystkie)
            kliknij(start->chbxWszystkieJednoczesnie);
        kliknij(start->btnKontynuluj);
        ASSERT_TRUE(strona->Trwa());
    }

    /// Whether the page last asked the window to show its other tabs (rather than hide them).
    bool pozostaleStronyWidoczne() const
    {
        for (auto w = wywolania.rbegin(); w != wywolania.rend(); ++w)
            if (*w == "strony" || *w == "bezStron")
                return *w == "strony";
        return true;
    }

    /// Whether the page last asked the window to enable the injector rows' switches.
    bool czasyWtryskuWlaczone() const
    {
        for (auto w = wywolania.rbegin(); w != wywolania.rend(); ++w)
            if (*w == "czasyWlaczone" || *w == "czasyWylaczone")
                return *w == "czasyWlaczone";
        return true;
    }

    StronaKalibracji* strona = nullptr;
    QWidget* zakladka = nullptr;
    QWidget* inna = nullptr;
    QWidget* poprzednia = nullptr;
    TFrmAKPoczatek* start = nullptr;
    TFrmAutokalibracjaInfo* informacja = nullptr;
    std::unique_ptr<TFrmKalibracjaWybor> wybor;
    std::map<int, LTKontrolkaNastawy1*> edytory;
    /// The work-state register's lines, as the page added them.
    QStringList rejestr;
    std::vector<Komenda> komendyStrony;
    int ramki = 0;
};

/// The same page on a controller of the second protocol generation, which asks its questions.
class StronaKalibracjiDrugiejGeneracji : public StronaKalibracjiNaEmulatorze
{
protected:
    StronaKalibracjiDrugiejGeneracji() : StronaKalibracjiNaEmulatorze(15) { }
};

// Without a controller the start only asks the window for its notice: no start window, nothing
// sent, nothing locked.
TEST_F(StronaKalibracjiNaEmulatorze, StartWithoutAControllerOnlyWarns)
{
    QTest::mouseClick(przycisk("btnAutoKalibracjaStart"), Qt::LeftButton);
    EXPECT_EQ(wywolania, std::vector<std::string>{"brakPolaczenia"});
    EXPECT_FALSE(start->isVisible());
    EXPECT_TRUE(komendy.empty());
    EXPECT_FALSE(strona->Trwa());
}

// The start window's choice reaches the controller as the stages' option byte; the page then
// runs: its start button off, its stop on, the other pages and the injector switches out of
// reach, the change recorded once.
TEST_F(StronaKalibracjiNaEmulatorze, TheStartWindowsChoiceReachesTheController)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(przycisk("btnAutoKalibracjaStart")->isEnabled());
    ASSERT_FALSE(przycisk("btnAutoKalibracjaStop")->isEnabled());
    QTest::mouseClick(przycisk("btnAutoKalibracjaStart"), Qt::LeftButton);
    ASSERT_TRUE(start->isVisible());
    EXPECT_EQ(start->Memo1->toPlainText(), testsupport::jezykOkna().Komunikat(TekstWskazowekStartu));
    EXPECT_TRUE(start->chbx3->isChecked());
    EXPECT_FALSE(start->chbx3->isEnabled());
    EXPECT_TRUE(poleceniaKalibracji().empty());

    // On each box's mark: a box wider than its text takes no click beyond it.
    for (QCheckBox* pole : {start->chbx2, start->chbxWszystkieJednoczesnie})
        QTest::mouseClick(pole, Qt::LeftButton, {}, QPoint(6, pole->height() / 2));
    QTest::mouseClick(start->btnKontynuluj, Qt::LeftButton);
    EXPECT_FALSE(start->isVisible());
    ASSERT_TRUE(tykaj([this] { return !poleceniaKalibracji().empty(); }, 50));
    // Connection test, idle and all injectors together.
    EXPECT_EQ(poleceniaKalibracji(), std::vector<int>{2 + 4 + 128});
    EXPECT_TRUE(strona->Trwa());
    EXPECT_FALSE(przycisk("btnAutoKalibracjaStart")->isEnabled());
    EXPECT_TRUE(przycisk("btnAutoKalibracjaStop")->isEnabled());
    EXPECT_EQ(wywolania, (std::vector<std::string>{"zapiszZmiane", "bezStron", "czasyWylaczone"}));
}

// A calibration from the start button to the end window: the start window's choice reaches the
// controller, the page follows every state, locks the standard algorithm's calibration editors
// and keeps the other pages and the injector switches out of reach; at the end the information
// window in green, everything back, the maps next, and the start button held back 4 s.
TEST_F(StronaKalibracjiNaEmulatorze, ACalibrationRunsFromTheStartButtonToTheEndWindow)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(startKalibracji()->isEnabled());
    EXPECT_FALSE(stopKalibracji()->isEnabled());
    kliknij(startKalibracji());
    ASSERT_TRUE(start->isVisible());
    EXPECT_EQ(start->Memo1->toPlainText(), testsupport::jezykOkna().Komunikat(TekstWskazowekStartu));
    EXPECT_TRUE(start->chbx3->isChecked());
    EXPECT_FALSE(start->chbx3->isEnabled());
    kliknij(start->chbx2);
    kliknij(start->chbxWszystkieJednoczesnie);
    kliknij(start->btnKontynuluj);
    EXPECT_FALSE(start->isVisible());

    // The controller is told the stages: connection test, idle and all injectors together.
    ASSERT_TRUE(tykaj([this] { return !poleceniaKalibracji().empty(); }, 400));
    EXPECT_EQ(poleceniaKalibracji(), std::vector<int>{2 + 4 + 128});
    EXPECT_FALSE(startKalibracji()->isEnabled());
    EXPECT_TRUE(stopKalibracji()->isEnabled());
    EXPECT_FALSE(pozostaleStronyWidoczne());
    EXPECT_FALSE(czasyWtryskuWlaczone());
    // The standard algorithm's calibration editors are locked while it runs.
    for (int adres : {48, 49})
        EXPECT_TRUE(zablokowany(edytory[adres])) << adres;

    // The page follows every state to the end.
    auto* etap = kontrolkaOkna<QLabel>(*okno, "pnlEtapyKalibracji");
    auto* postep = kontrolkaOkna<QProgressBar>(*okno, "pbarAutoKalibracja");
    std::set<QString> etapy;
    std::set<int> stany;
    ASSERT_TRUE(tykaj(
        [&] {
            etapy.insert(etap->text());
            stany.insert(postep->value());
            return !strona->Trwa();
        },
        2000));
    for (const char* e : {"Connection test 1/5", "Connection test 5/5", "Calibration during motor idles 1/10",
                          "Calibration during motor idles 10/10"})
        EXPECT_TRUE(etapy.count(QString::fromLatin1(e))) << e;
    for (int s = 140; s <= 159; ++s)
        EXPECT_EQ(stany.count(s), s <= 144 || s >= 150 ? 1u : 0u) << s;

    // The end: the information window in green, everything back, no stop sent.
    EXPECT_EQ(informacja->Panel1->text(), QStringLiteral("Calibration finished successfully !"));
    EXPECT_EQ(informacja->KolorPanelu(), 0x00C161);
    EXPECT_TRUE(informacja->btnZakoncz->isVisible());
    EXPECT_FALSE(strona->Trwa());
    EXPECT_EQ(poleceniaKalibracji(), std::vector<int>{134});
    EXPECT_TRUE(etap->text().isEmpty());
    EXPECT_TRUE(pozostaleStronyWidoczne());
    EXPECT_TRUE(czasyWtryskuWlaczone());
    EXPECT_EQ(ileRazy("wszystkieWtryskiwacze"), 1);
    // Without the adaptive algorithm the maps are what to look at next.
    EXPECT_EQ(ileRazy("pokazMapy"), 1);
    for (int adres : {48, 49})
        EXPECT_FALSE(zablokowany(edytory[adres])) << adres;
    EXPECT_TRUE(rejestr.contains(QStringLiteral("Calibration - start")));
    EXPECT_TRUE(rejestr.contains(QStringLiteral("Calibration - end")));

    // The start button waits 4 s before another start.
    EXPECT_FALSE(startKalibracji()->isEnabled());
    EXPECT_TRUE(strona->TimerPrzycisku().isActive());
    EXPECT_EQ(strona->TimerPrzycisku().interval(), 4000);
    zegar.Przesun(4000);
    EXPECT_TRUE(startKalibracji()->isEnabled());
    EXPECT_FALSE(strona->TimerPrzycisku().isActive());

    // Later frames (the controller idle again) change nothing.
    ramek(5);
    EXPECT_FALSE(strona->Trwa());
    kliknij(informacja->btnZakoncz);
    EXPECT_FALSE(informacja->isVisible());
}

// An error state ends the calibration with the stop command and the error's text on red.
struct StanBledu
{
    int stan;
    int flagi;
    const char* tekst;
};

void PrintTo(const StanBledu& p, std::ostream* os)
{
    *os << "state " << p.stan;
}

class BladKalibracji : public StronaKalibracjiNaEmulatorze, public ::testing::WithParamInterface<StanBledu>
{ };

TEST_P(BladKalibracji, EndsWithTheStopCommandAndItsText)
{
    const StanBledu& p = GetParam();
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    model.kalibracja.pokretla.blad = p.stan;
    model.kalibracja.pokretla.flagiBledu = p.flagi;
    uruchom();
    ASSERT_TRUE(tykaj([this] { return !strona->Trwa(); }, 2000));
    EXPECT_TRUE(informacja->isVisible());
    EXPECT_EQ(informacja->Panel1->text(), QString::fromLatin1(p.tekst));
    EXPECT_EQ(informacja->KolorPanelu(), 0xC1C1FF);
    // The stop reaches the controller, which leaves the error state.
    ASSERT_TRUE(tykaj([this] { return poleceniaKalibracji().size() == 2; }, 400));
    EXPECT_EQ(poleceniaKalibracji(), (std::vector<int>{4, 0}));
    ramek(3);
    EXPECT_FALSE(model.kalibracja.Trwa());
    EXPECT_FALSE(strona->Trwa());
}

INSTANTIATE_TEST_SUITE_P(StronaKalibracjiNaEmulatorze, BladKalibracji,
                         ::testing::Values(StanBledu{195, 2, "Connection error of gas injector number 3"},
                                           StanBledu{197, 0x05, "Error - engine load unstable"},
                                           StanBledu{193, 0, "No RPM"}),
                         [](const auto& p) { return "State" + std::to_string(p.param.stan); });

TEST_F(StronaKalibracjiDrugiejGeneracji, AContinuedQuestionIsNotAskedAgainFor35Frames)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    model.kalibracja.pokretla.warunekUporczywy = true;
    uruchom();
    ASSERT_TRUE(tykaj([this] { return wybor->isVisible(); }, 2000));
    EXPECT_EQ(model.kalibracja.Stan(), 151);
    EXPECT_EQ(wybor->Memo1->toPlainText(), QStringLiteral("RPM value too high. Do you want to continue ?"));
    EXPECT_EQ(wybor->btnDalej->text(), QStringLiteral("Continue"));
    EXPECT_EQ(wybor->btnKoniec->text(), QStringLiteral("Stop calibration"));
    EXPECT_FALSE(informacja->isVisible());
    // Unanswered, it stays.
    ramek(3);
    EXPECT_TRUE(wybor->isVisible());

    kliknij(wybor->btnDalej);
    ramek(1);
    EXPECT_FALSE(wybor->isVisible());
    ASSERT_TRUE(tykaj([this] { return !poleceniaKalibracji(PodtypIgnorowania).empty(); }, 400));
    EXPECT_EQ(poleceniaKalibracji(PodtypIgnorowania), std::vector<int>{16});
    // The condition stays, yet the question waits its 35 frames.
    const int poOdpowiedzi = ramki;
    ASSERT_TRUE(tykaj([this] { return wybor->isVisible(); }, 2000));
    EXPECT_EQ(ramki - poOdpowiedzi, 36);
    EXPECT_TRUE(strona->Trwa());

    // "Stop calibration" stops it.
    kliknij(wybor->btnKoniec);
    ramek(1);
    EXPECT_FALSE(wybor->isVisible());
    EXPECT_FALSE(strona->Trwa());
    ASSERT_TRUE(tykaj([this] { return poleceniaKalibracji().size() == 2; }, 400));
    EXPECT_EQ(poleceniaKalibracji().back(), 0);
}

TEST_F(StronaKalibracjiNaEmulatorze, TheFirstGenerationShowsTheConditionAsAWaitingText)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    model.kalibracja.pokretla.ramekWarunku = 8;
    uruchom();
    ASSERT_TRUE(tykaj([this] { return informacja->isVisible(); }, 2000));
    EXPECT_EQ(informacja->Panel1->text(), QStringLiteral("RPM too high"));
    EXPECT_EQ(informacja->KolorPanelu(), 0x88FFFF);
    EXPECT_FALSE(informacja->btnZakoncz->isVisible());
    EXPECT_FALSE(wybor->isVisible());
    // The condition passes by itself and the window goes.
    ASSERT_TRUE(tykaj([this] { return model.kalibracja.Stan() == 152; }, 200));
    ramek(1);
    EXPECT_FALSE(informacja->isVisible());
    EXPECT_TRUE(poleceniaKalibracji(PodtypIgnorowania).empty());
}

TEST_F(StronaKalibracjiNaEmulatorze, StopFromTheStopButtonAndFromTheStartWindow)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    uruchom();
    ASSERT_TRUE(tykaj([this] { return model.kalibracja.Trwa(); }, 400));
    prompts->answers = {Prompts::Answer::Yes};
    kliknij(stopKalibracji());
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, testsupport::jezykOkna().Komunikat(TekstZakonczycKalibracje));
    EXPECT_FALSE(strona->Trwa());
    EXPECT_FALSE(stopKalibracji()->isEnabled());
    EXPECT_FALSE(startKalibracji()->isEnabled());
    EXPECT_TRUE(strona->TimerPrzycisku().isActive());
    EXPECT_TRUE(pozostaleStronyWidoczne());
    ASSERT_TRUE(tykaj([this] { return !model.kalibracja.Trwa(); }, 400));
    EXPECT_EQ(poleceniaKalibracji(), (std::vector<int>{4, 0}));
    // A calibration stopped by the user is not taken over again from the live data.
    ramek(3);
    EXPECT_FALSE(strona->Trwa());

    // "Close" in the start window sends the stop and blocks the start button as well, for
    // four seconds on the window's clock.
    zegar.Przesun(4000);
    kliknij(startKalibracji());
    ASSERT_TRUE(start->isVisible());
    kliknij(start->btnZakoncz);
    EXPECT_FALSE(start->isVisible());
    EXPECT_FALSE(startKalibracji()->isEnabled());
    EXPECT_TRUE(strona->TimerPrzycisku().isActive());
    zegar.Przesun(3900);
    EXPECT_FALSE(startKalibracji()->isEnabled()) << "the start button came back before four seconds";
    zegar.Przesun(100);
    EXPECT_TRUE(startKalibracji()->isEnabled());
    EXPECT_FALSE(strona->TimerPrzycisku().isActive());
    ASSERT_TRUE(tykaj([this] { return poleceniaKalibracji().size() == 3; }, 400));
    EXPECT_EQ(poleceniaKalibracji().back(), 0);

    // Refusing the stop question leaves the calibration running.
    uruchom();
    prompts->answers = {Prompts::Answer::No};
    kliknij(stopKalibracji());
    EXPECT_TRUE(strona->Trwa());
    EXPECT_TRUE(stopKalibracji()->isEnabled());
}

// The controller ends the calibration while the stop question waits for its answer: the end it
// reported stays on screen, and the stop goes out no more.
struct KoniecPodczasPytania
{
    const char* jak;
    int blad;  // the error state it ends in, 0 for a finish
    std::vector<int> polecenia;  // what the controller received: the start and any stop
    int kolorKonca;
};

void PrintTo(const KoniecPodczasPytania& p, std::ostream* os)
{
    *os << p.jak;
}

class StopPoKoncu : public StronaKalibracjiNaEmulatorze, public ::testing::WithParamInterface<KoniecPodczasPytania>
{ };

TEST_P(StopPoKoncu, AStopAnsweredAfterTheCalibrationEndedFinishesNothingAgain)
{
    const KoniecPodczasPytania& p = GetParam();
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    model.kalibracja.pokretla.blad = p.blad;
    model.kalibracja.pokretla.flagiBledu = 0x05;
    uruchom();
    ASSERT_TRUE(tykaj([this] { return model.kalibracja.Trwa(); }, 400));
    prompts->wTrakcie = [this] {
        tykaj([this] { return !strona->Trwa(); }, 2000);
        ramek(3);  // whatever the end sent has reached the controller before the answer
    };
    prompts->answers = {Prompts::Answer::Yes};
    kliknij(stopKalibracji());
    ASSERT_EQ(prompts->shown.size(), 1u);
    ASSERT_FALSE(strona->Trwa());

    EXPECT_TRUE(informacja->isVisible());
    EXPECT_EQ(informacja->KolorPanelu(), p.kolorKonca);
    ramek(5);
    EXPECT_EQ(poleceniaKalibracji(), p.polecenia);
    EXPECT_EQ(rejestr.join(u'\n').count(QStringLiteral("Calibration - end")), 1);
}

INSTANTIATE_TEST_SUITE_P(StronaKalibracjiNaEmulatorze, StopPoKoncu,
                         ::testing::Values(KoniecPodczasPytania{"finished", 0, {4}, 0x00C161},
                                           KoniecPodczasPytania{"error", 197, {4, 0}, 0xC1C1FF}),
                         [](const auto& p) { return std::string(p.param.jak); });

// The stop question is left open until the controller has finished; the end window, which
// stays on top, must neither cover the question nor wait unusable under it.
struct PytanieNad
{
    const char* nad;
    int ramekWarunku;
    bool nadInformacja;  // the question is asked over the information window
};

void PrintTo(const PytanieNad& p, std::ostream* os)
{
    *os << "over the " << p.nad;
}

class KoniecZaPytaniem : public StronaKalibracjiNaEmulatorze, public ::testing::WithParamInterface<PytanieNad>
{ };

TEST_P(KoniecZaPytaniem, TheEndOfACalibrationWaitsBehindAnOpenStopQuestion)
{
    const PytanieNad& p = GetParam();
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    model.kalibracja.pokretla.ramekWarunku = p.ramekWarunku;
    uruchom();
    ASSERT_TRUE(tykaj([this] { return model.kalibracja.Trwa(); }, 400));
    if (p.nadInformacja) {
        ASSERT_TRUE(tykaj([this] { return informacja->isVisible(); }, 2000));
    }
    ASSERT_EQ(informacja->isVisible(), p.nadInformacja);

    // The real message box, answered with the mouse.
    Prompts::setInstance(std::make_shared<MessageBoxPrompts>());
    QWidget* wlasciciel = nullptr;
    QStringList nadPytaniemNaPoczatku, nadPytaniemPoKoncu;
    bool koniecWidoczny = true;
    PodczasPytania pytanie([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), testsupport::jezykOkna().Komunikat(TekstZakonczycKalibracje));
        wlasciciel = box->parentWidget();
        nadPytaniemNaPoczatku = oknaNad(box);
        ASSERT_TRUE(tykaj([this] { return !strona->Trwa(); }, 2000));
        ramek(3);
        nadPytaniemPoKoncu = oknaNad(box);
        koniecWidoczny = informacja->isVisible();
        kliknijJakUzytkownik(box->button(QMessageBox::No));
    });
    kliknij(stopKalibracji());
    Prompts::setInstance(prompts);
    ASSERT_TRUE(pytanie.Bylo());
    EXPECT_EQ(wlasciciel, p.nadInformacja ? static_cast<QWidget*>(informacja) : okno.get());
    EXPECT_TRUE(nadPytaniemNaPoczatku.isEmpty()) << nadPytaniemNaPoczatku.join(u',').toStdString();
    EXPECT_TRUE(nadPytaniemPoKoncu.isEmpty()) << nadPytaniemPoKoncu.join(u',').toStdString();
    EXPECT_FALSE(koniecWidoczny);

    // Answered, the end comes on the screen, and its Close is the user's.
    ASSERT_TRUE(informacja->isVisible());
    EXPECT_EQ(informacja->KolorPanelu(), 0x00C161);
    EXPECT_EQ(informacja->Panel1->text(), QStringLiteral("Calibration finished successfully !"));
    kliknijJakUzytkownik(informacja->btnZakoncz);
    EXPECT_FALSE(informacja->isVisible());
    // The question came too late to stop anything.
    EXPECT_EQ(poleceniaKalibracji(), std::vector<int>{4});
}

INSTANTIATE_TEST_SUITE_P(StronaKalibracjiNaEmulatorze, KoniecZaPytaniem,
                         ::testing::Values(PytanieNad{"main_window", 2, false},
                                           PytanieNad{"information_window", 8, true}),
                         [](const auto& p) { return std::string(p.param.nad); });

// The controller's condition question is a window of its own beside the main window: it must
// neither cover an open stop question nor sit unusable above it, and once the stop question is
// answered it is there to be answered in turn.
class PytanieWarunkuIStopu : public StronaKalibracjiDrugiejGeneracji, public ::testing::WithParamInterface<bool>
{ };

TEST_P(PytanieWarunkuIStopu, BothStayAnswerableWhicheverCameFirst)
{
    const bool warunekPrzedPytaniem = GetParam();  // the condition question is on the screen before Stop
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    model.kalibracja.pokretla.warunekUporczywy = true;
    uruchom();
    // Stop comes at once, or once the condition question is on the screen.
    if (warunekPrzedPytaniem) {
        ASSERT_TRUE(tykaj([this] { return wybor->isVisible(); }, 2000));
    }

    // The real message box, answered with the mouse.
    Prompts::setInstance(std::make_shared<MessageBoxPrompts>());
    bool wyborWidocznyPrzyPytaniu = true;
    PodczasPytania pytanie([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), testsupport::jezykOkna().Komunikat(TekstZakonczycKalibracje));
        // The controller reports its condition while the question waits.
        ASSERT_TRUE(tykaj([this] { return model.kalibracja.Stan() == 151; }, 2000));
        ramek(3);
        wyborWidocznyPrzyPytaniu = wybor->isVisible();
        kliknijJakUzytkownik(box->button(QMessageBox::No));
    });
    kliknij(stopKalibracji());
    Prompts::setInstance(prompts);
    ASSERT_TRUE(pytanie.Bylo());
    EXPECT_FALSE(wyborWidocznyPrzyPytaniu) << "the condition question was on the screen over the stop question";
    EXPECT_TRUE(strona->Trwa());

    // The stop question answered, the condition question is there and its Continue works.
    ramek(1);
    ASSERT_TRUE(wybor->isVisible());
    EXPECT_EQ(wybor->Memo1->toPlainText(), QStringLiteral("RPM value too high. Do you want to continue ?"));
    kliknijJakUzytkownik(wybor->btnDalej);
    ramek(1);
    EXPECT_FALSE(wybor->isVisible());
    ASSERT_TRUE(tykaj([this] { return !poleceniaKalibracji(PodtypIgnorowania).empty(); }, 400));
    EXPECT_EQ(poleceniaKalibracji(PodtypIgnorowania), std::vector<int>{16});
    EXPECT_EQ(poleceniaKalibracji(), std::vector<int>{4});
}

INSTANTIATE_TEST_SUITE_P(StronaKalibracjiNaEmulatorze, PytanieWarunkuIStopu, ::testing::Bool(), [](const auto& p) {
    return std::string(p.param ? "ConditionBeforeTheStopQuestion" : "ConditionDuringTheStopQuestion");
});

TEST_F(StronaKalibracjiDrugiejGeneracji, AContinueClickedJustBeforeTheStopQuestionIsNotLost)
{
    // Continue, then Stop at once, answered No before the next live frame: the condition
    // question steps aside for the stop question and comes back, and the answer the user gave
    // it still counts.
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    model.kalibracja.pokretla.warunekUporczywy = true;
    uruchom();
    ASSERT_TRUE(tykaj([this] { return wybor->isVisible(); }, 2000));
    kliknijJakUzytkownik(wybor->btnDalej);

    Prompts::setInstance(std::make_shared<MessageBoxPrompts>());
    PodczasPytania pytanie([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        kliknijJakUzytkownik(box->button(QMessageBox::No));
    });
    kliknij(stopKalibracji());
    Prompts::setInstance(prompts);
    ASSERT_TRUE(pytanie.Bylo());

    ramek(1);
    EXPECT_FALSE(wybor->isVisible()) << "the condition question asks again";
    ASSERT_TRUE(tykaj([this] { return !poleceniaKalibracji(PodtypIgnorowania).empty(); }, 400));
    EXPECT_EQ(poleceniaKalibracji(PodtypIgnorowania), std::vector<int>{16});
    EXPECT_TRUE(strona->Trwa());
}

TEST_F(StronaKalibracjiDrugiejGeneracji, AConditionThatPassedDuringTheStopQuestionDoesNotComeBackAfterIt)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    model.kalibracja.pokretla.ramekWarunku = 8;
    uruchom();
    ASSERT_TRUE(tykaj([this] { return wybor->isVisible(); }, 2000));

    Prompts::setInstance(std::make_shared<MessageBoxPrompts>());
    PodczasPytania pytanie([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        // The controller moves on past the condition while the question waits.
        ASSERT_TRUE(tykaj([this] { return model.kalibracja.Stan() == 152; }, 200));
        ramek(2);
        kliknijJakUzytkownik(box->button(QMessageBox::No));
    });
    kliknij(stopKalibracji());
    Prompts::setInstance(prompts);
    ASSERT_TRUE(pytanie.Bylo());

    EXPECT_FALSE(wybor->isVisible()) << "a condition that has passed is asked about";
    ramek(2);
    EXPECT_FALSE(wybor->isVisible());
    EXPECT_TRUE(poleceniaKalibracji(PodtypIgnorowania).empty());
    EXPECT_TRUE(strona->Trwa());
}

TEST_F(StronaKalibracjiDrugiejGeneracji, TheSliderShiftsSetting55AroundItsBase)
{
    // The adaptive algorithm of a second-generation controller offers the slider at the end.
    testsupport::ustawAlgorytmEmulatora(model, 1);
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    TSuwak* suwak = kontrolkaOkna<TSuwak>(*okno, "tbarKalibracja");
    ASSERT_NE(suwak, nullptr);
    EXPECT_TRUE(suwak->isHidden());
    uruchom();
    // From the slider stage it is shown, but cannot be moved yet.
    ASSERT_TRUE(tykaj([&] { return !suwak->isHidden(); }, 2000));
    EXPECT_FALSE(suwak->Wlaczony());
    ASSERT_TRUE(tykaj([this] { return !strona->Trwa(); }, 2000));
    EXPECT_TRUE(informacja->isVisible());
    const TModulJezyka& j = testsupport::jezykOkna();
    EXPECT_EQ(informacja->Panel1->text(), j.TekstDialogu(35) + QStringLiteral(". \n ") + j.TekstDialogu(65));
    // With the adaptive algorithm the page stays: the maps are not what comes next.
    EXPECT_EQ(ileRazy("pokazMapy"), 0);
    EXPECT_EQ(zakladki->currentWidget(), zakladka);
    ASSERT_TRUE(suwak->isVisible());
    EXPECT_TRUE(suwak->Wlaczony());
    EXPECT_EQ(suwak->Wartosc(), 0);
    // Showing it put setting 55 back to its base.
    EXPECT_NE(std::find(komendyStrony.begin(), komendyStrony.end(),
                        Komenda{KomendaSilnika::ZmianaNastawy, AdresKorektyMieszanki, 120}),
              komendyStrony.end());

    // The user drags the thumb to 4.5, then past the bottom.
    const int h = suwak->height();
    const int x = suwak->width() / 2;
    int y45 = -1;
    for (int y = 0; y < h && y45 < 0; ++y)
        if (TSuwak::WartoscZPozycji(h, y) == 45)
            y45 = y;
    ASSERT_GE(y45, 0);
    komendyStrony.clear();
    QTest::mousePress(suwak, Qt::LeftButton, {}, QPoint(x, TSuwak::PozycjaSuwaka(h, 0)));
    QTest::mouseMove(suwak, QPoint(x, y45));
    QTest::mouseRelease(suwak, Qt::LeftButton, {}, QPoint(x, y45));
    ASSERT_FALSE(komendyStrony.empty());
    EXPECT_EQ(komendyStrony.back(), (Komenda{KomendaSilnika::ZmianaNastawy, AdresKorektyMieszanki, 165}));
    ASSERT_TRUE(tykaj([this] { return model.nastawy[AdresKorektyMieszanki] == 165; }, 400));

    QTest::mousePress(suwak, Qt::LeftButton, {}, QPoint(x, TSuwak::PozycjaSuwaka(h, 45)));
    QTest::mouseMove(suwak, QPoint(x, h - 1));
    QTest::mouseRelease(suwak, Qt::LeftButton, {}, QPoint(x, h - 1));
    EXPECT_EQ(komendyStrony.back(), (Komenda{KomendaSilnika::ZmianaNastawy, AdresKorektyMieszanki, 70}));
    ASSERT_TRUE(tykaj([this] { return model.nastawy[AdresKorektyMieszanki] == 70; }, 400));

    // Leaving the page hides it.
    QTabBar* pasek = zakladki->tabBar();
    QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(zakladki->indexOf(inna)).center());
    EXPECT_TRUE(suwak->isHidden());
}
}  // namespace
