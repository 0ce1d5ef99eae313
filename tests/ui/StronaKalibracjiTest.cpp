#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknoTestowe.h"

#include "DostepTestowySilnika.h"
#include "EmulatorSterownika.h"
#include "EtapKalibracji.h"
#include "KomendySilnika.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "MapaModel.h"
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
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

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

/// The main window on an in-process controller, for what a calibration does to the rest of the
/// window: its tabs, side panel, editors, message panel, register, menus and closing; the
/// calibration page's own behaviour is tested on the page alone.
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

// The window's side of a calibration: the start window takes over the window's algorithm editor
// while it is open; while the calibration runs the other pages, the side panel's injector
// switches and the window's calibration editors are out of reach; at its end they are back, the
// maps page is shown (no adaptive algorithm) and the work-state register holds its start and end.
// The page's own side is tested on the page alone.
TEST_F(StronaKalibracjiTest, TheWindowFollowsACalibrationFromStartToEnd)
{
    polacz();
    kliknij(start());
    ASSERT_TRUE(oknoStartu().isVisible());
    EXPECT_TRUE(edytorNastawy(*okno, 63)->isHidden());
    kliknij(oknoStartu().chbx2);
    kliknij(oknoStartu().chbxWszystkieJednoczesnie);
    kliknij(oknoStartu().btnKontynuluj);
    EXPECT_FALSE(oknoStartu().isVisible());
    EXPECT_FALSE(edytorNastawy(*okno, 63)->isHidden());

    ASSERT_TRUE(tykaj([this] { return !poleceniaKalibracji().empty(); }));
    for (const char* nazwa : {"atbsParametryAuta", "atbsNastawy", "atbsMapy", "atbsOscyloskop", "atbsBledy"})
        EXPECT_FALSE(zakladkaWidoczna(kontrolkaOkna(*okno, nazwa))) << nazwa;
    for (LTCzasWtrysku* w : Pokoj<PanelBoczny>(*okno).ListaWtryskow())
        EXPECT_FALSE(w->Przelacznik()->isEnabled());
    for (int adres : {48, 49})
        EXPECT_TRUE(zablokowany(edytorNastawy(*okno, adres))) << adres;

    ASSERT_TRUE(tykaj([this] { return !strona().Trwa(); }, 2000));
    EXPECT_TRUE(informacja().isVisible());
    for (const char* nazwa : {"atbsParametryAuta", "atbsNastawy", "atbsMapy", "atbsOscyloskop", "atbsBledy"})
        EXPECT_TRUE(zakladkaWidoczna(kontrolkaOkna(*okno, nazwa))) << nazwa;
    EXPECT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsMapy"));
    for (LTCzasWtrysku* w : Pokoj<PanelBoczny>(*okno).ListaWtryskow())
        EXPECT_TRUE(w->Przelacznik()->isEnabled());
    for (int adres : {48, 49})
        EXPECT_FALSE(zablokowany(edytorNastawy(*okno, adres))) << adres;
    const QString rejestr = okno->findChild<QTextEdit*>(QStringLiteral("memoRejestrStanuPracy"))->toPlainText();
    EXPECT_TRUE(rejestr.contains(QStringLiteral("Calibration - start")));
    EXPECT_TRUE(rejestr.contains(QStringLiteral("Calibration - end")));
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

// Starting afresh after the line went during a calibration leaves the window as a new one is:
// the page no longer shows a calibration running, every page is back with the settings page
// shown, and no stop is sent for it (there is no line to send it on).
TEST_F(StronaKalibracjiTest, StartingAfreshAfterTheLineWentMidCalibrationShowsTheWindowAsNew)
{
    polacz();
    uruchom();
    ASSERT_TRUE(tykaj([this] { return model->kalibracja.Trwa(); }));
    kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz")->trigger();
    ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 100));
    ASSERT_TRUE(strona().Trwa()) << "the disconnect alone leaves the page as it was";
    komendy.clear();
    const std::size_t zadan = model->zadania.size();

    okno->WrocDoStanuPoczatkowego();
    EXPECT_FALSE(strona().Trwa());
    EXPECT_TRUE(start()->isEnabled());
    EXPECT_FALSE(stop()->isEnabled());
    EXPECT_FALSE(strona().TimerPrzycisku().isActive());
    EXPECT_EQ(kontrolka<QProgressBar>(okno.get(), "pbarKalibracjaMini")->value(), 0);
    for (const char* nazwa :
         {"atbsParametryAuta", "atbsNastawy", "atbsKalibracja", "atbsMapy", "atbsOscyloskop", "atbsBledy"})
        EXPECT_TRUE(zakladkaWidoczna(kontrolkaOkna(*okno, nazwa))) << nazwa;
    EXPECT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsNastawy"));
    EXPECT_TRUE(pytania->shown.empty());
    tykaj([] { return false; }, 5);
    EXPECT_TRUE(std::none_of(komendy.begin(), komendy.end(),
                             [](const Komenda& k) { return k.kod == KomendaSilnika::Autokalibracja; }));
    EXPECT_EQ(model->zadania.size(), zadan);
}

// The window hands the live frames of a calibration the user stopped to no one: the controller
// still reports it for a few frames after the stop, and the page does not take it over again.
TEST_F(StronaKalibracjiTest, ACalibrationTheUserStoppedIsNotTakenOverAgain)
{
    polacz();
    uruchom();
    ASSERT_TRUE(tykaj([this] { return model->kalibracja.Trwa(); }));
    pytania->answers = {Prompts::Answer::Yes};
    kliknij(stop());
    ASSERT_FALSE(strona().Trwa());
    ramek(3);
    EXPECT_FALSE(strona().Trwa());
    EXPECT_TRUE(zakladkaWidoczna(kontrolkaOkna(*okno, "atbsNastawy")));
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
