// The autocalibration page built on its own with a real engine on the emulator, without the
// main window: the test plays the window's side of the page (its start and information windows,
// and the page's events turned into engine commands).

#include "GospodarzStrony.h"
#include "JezykOkna.h"
#include "KontrolkiOkna.h"
#include "NastawyEmulatora.h"
#include "StronaKalibracji.h"
#include "TFrmAKPoczatek.h"
#include "TFrmAutokalibracjaInfo.h"
#include "ZdarzeniaKontrolek.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

constexpr int PodtypKalibracji = 4;
constexpr int TekstWskazowekStartu = 38;

class StronaKalibracjiNaEmulatorze : public GospodarzStrony
{
protected:
    void SetUp() override
    {
        GospodarzStrony::SetUp();
        model.nastawy[55] = 120;
        testsupport::ustawAlgorytmEmulatora(model, 0);
        // Injection corrections at their defaults, so that the start asks no question about them.
        for (std::size_t a = 96; a <= 111; ++a)
            model.nastawy[a] = 128;
        for (std::size_t a : {29u, 129u, 144u, 160u, 179u})
            model.nastawy[a] = 0;
        model.korekcjaObrotow.fill(100);

        QWidget* zakladka = dodajZakladke(QStringLiteral("atbsKalibracja"));
        strona = new StronaKalibracji(zakladka, zegar);
        zakladka->layout()->addWidget(strona);
        GospodarzKalibracji& g = strona->Gospodarz;
        g.Jezyk = [] { return &testsupport::jezykOkna(); };
        g.Polaczony = [this] { return silnik.CzyPolaczony(); };
        g.PokazBrakPolaczenia = zapisujacy("brakPolaczenia");
        g.WyslijDoSilnika = [this](int kod, int numer, int wartosc) { wyslij(kod, numer, wartosc); };
        // The window turns the page's calibration event into the engine's command.
        g.OnKomunikat = [this](int, int c, int n, int, void*, const std::uint8_t*, int) {
            if (c == ZdarzenieKontrolki::Autokalibracja)
                wyslij(KomendaSilnika::Autokalibracja, n);
        };
        g.Edytor = [](int) { return nullptr; };
        g.WartoscNastawy = [this](int adres) { return silnik.OdczytajNastawe(adres).Value; };
        g.WersjaProtokolu = [this] { return silnik.WersjaProtokolu(); };
        g.DopiszRejestrStanuPracy = [this](const QString& tekst) { rejestr << tekst; };
        g.ZapiszZmianeWHistorii = [this](int) { wywolania.emplace_back("zapiszZmiane"); };
        g.PokazPozostaleStrony = [this](bool widoczne) { wywolania.emplace_back(widoczne ? "strony" : "bezStron"); };
        g.UstawCzasyWtrysku = [this](bool w) { wywolania.emplace_back(w ? "czasyWlaczone" : "czasyWylaczone"); };
        g.WlaczWszystkieWtryskiwacze = zapisujacy("wszystkieWtryskiwacze");
        g.PokazStroneKalibracji = [this, zakladka] { zakladki->setCurrentWidget(zakladka); };
        g.PokazMapy = zapisujacy("pokazMapy");
        g.ZablokujOdswiezanie = [](bool) {};
        g.MiaryUkladu = [] { return std::array<int, 3>{8, 100, 100}; };
        g.OknoWyboru = [] { return nullptr; };
        start = new TFrmAKPoczatek(okno.get());
        informacja = new TFrmAutokalibracjaInfo(okno.get());
        strona->PodlaczOkna(start, informacja);
        strona->UtworzSuwak();
        // The window's routing: a settings read sets the start window's choices.
        doStrony = [this](int, int c, int, int, void*, const std::uint8_t*, int) {
            if (c == KomunikatLacza::Nastawy)
                strona->OdswiezOknoStartu();
        };
        zakladki->setCurrentWidget(zakladka);
        okno->show();
    }

    void TearDown() override
    {
        doStrony = nullptr;
        strona->UsunSuwak();
        GospodarzStrony::TearDown();
    }

    QPushButton* przycisk(const char* nazwa) const { return kontrolkaOkna<QPushButton>(*okno, nazwa); }

    /// The calibration commands the emulated controller received: each one's option byte.
    std::vector<int> poleceniaKalibracji() const
    {
        std::vector<int> w;
        for (const OdebraneZadanie& z : zadania(Ramka::Typy::Komenda, PodtypKalibracji))
            w.push_back(z.ladunek.empty() ? -1 : z.ladunek[0]);
        return w;
    }

    StronaKalibracji* strona = nullptr;
    TFrmAKPoczatek* start = nullptr;
    TFrmAutokalibracjaInfo* informacja = nullptr;
    QStringList rejestr;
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

}  // namespace
