// The settings page built on its own with a real engine on the emulator, without the main window.

#include "GospodarzStrony.h"
#include "JezykOkna.h"
#include "KontrolkiOkna.h"
#include "LTKontrolkaNastawy1.h"
#include "NastawyEmulatora.h"
#include "StronaNastaw.h"

#include <QPushButton>
#include <QTest>
#include <map>

namespace {

constexpr int PodtypNastawFabrycznych = 3;
constexpr int AdresAlgorytmu = 63;
constexpr int AdaptacjaAlgorytmuPelnego = 184;
constexpr int AdaptacjaAlgorytmuStandardowego = 176;

class StronaNastawSama : public GospodarzStrony
{
protected:
    void SetUp() override
    {
        GospodarzStrony::SetUp();
        QWidget* strona = dodajZakladke(QStringLiteral("atbsNastawy"));
        StronaNastaw::Okno o;
        o.wyslij = [this](int kod) { wyslij(kod); };
        o.polaczony = [this] { return silnik.CzyPolaczony(); };
        o.brakPolaczenia = zapisujacy("brakPolaczenia");
        o.jezyk = [] { return &testsupport::jezykOkna(); };
        o.edytor = [this](int adres) -> LTKontrolkaNastawy1* {
            const auto e = edytory.find(adres);
            return e == edytory.end() ? nullptr : e->second;
        };
        o.nastawa = [this](int adres) { return silnik.OdczytajNastawe(adres); };
        nastawy = new StronaNastaw(strona, std::move(o));
        nastawy->UtworzGrupePolaczeniaObd();
        nastawy->UtworzPrzyciskFabryczny();
        for (int adres : {AdaptacjaAlgorytmuPelnego, AdaptacjaAlgorytmuStandardowego}) {
            auto* e = new LTKontrolkaNastawy1(nastawy->Adaptacja());
            e->setObjectName(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(adres));
            edytory[adres] = e;
        }
        // The window's routing: a settings read reaches the page.
        doStrony = [this](int, int c, int, int, void*, const std::uint8_t*, int) {
            if (c == KomunikatLacza::Nastawy)
                nastawy->NastawyOdczytane();
        };
        okno->show();
    }

    QPushButton* fabryczne() const { return kontrolkaOkna<QPushButton>(*okno, "btnNastawyFabryczne"); }
    std::size_t zadaniaFabryczne() const { return zadania(Ramka::Typy::Komenda, PodtypNastawFabrycznych).size(); }

    StronaNastaw* nastawy = nullptr;
    std::map<int, LTKontrolkaNastawy1*> edytory;
};

// The factory settings need a controller and the user's yes; the controller gets the command
// once, however often the button is clicked meanwhile, and the user is told it is done only
// once the controller's settings have been read again.
TEST_F(StronaNastawSama, FactorySettingsAskFirstAndAreToldDoneOnceTheSettingsAreReadAgain)
{
    ASSERT_NE(fabryczne(), nullptr);
    QTest::mouseClick(fabryczne(), Qt::LeftButton);
    EXPECT_EQ(ileRazy("brakPolaczenia"), 1);
    EXPECT_TRUE(prompts->shown.empty());

    polacz();
    ASSERT_FALSE(HasFatalFailure());
    const TModulJezyka& jezyk = testsupport::jezykOkna();

    prompts->answers = {Prompts::Answer::No};
    QTest::mouseClick(fabryczne(), Qt::LeftButton);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown.back().text, jezyk.Komunikat(2));
    wyslijWszystko();
    EXPECT_EQ(zadaniaFabryczne(), 0u);

    prompts->shown.clear();
    prompts->answers = {Prompts::Answer::Yes};
    QTest::mouseClick(fabryczne(), Qt::LeftButton);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(komendy.back(), std::make_pair(KomendaSilnika::NastawyDomyslne, 0));
    // A second click before the settings come back asks nothing.
    QTest::mouseClick(fabryczne(), Qt::LeftButton);
    EXPECT_EQ(prompts->shown.size(), 1u);

    ASSERT_TRUE(tykaj([this] { return prompts->shown.size() > 1; }, 200)) << "the restore was never told done";
    EXPECT_EQ(prompts->shown.back().kind, ScriptedPrompts::Kind::Information);
    EXPECT_EQ(prompts->shown.back().text, jezyk.Komunikat(22));
    wyslijWszystko();
    EXPECT_EQ(zadaniaFabryczne(), 1u);

    // A later read of the settings tells nothing more.
    wyslij(KomendaSilnika::CzytajNastawy);
    wyslijWszystko();
    EXPECT_EQ(prompts->shown.size(), 2u);
}

// Of the two adaptation editors, the one the controller's algorithm uses is shown.
TEST_F(StronaNastawSama, TheAdaptationEditorFollowsTheControllersAlgorithm)
{
    for (int algorytm : {1, 0}) {
        SCOPED_TRACE(algorytm);
        testsupport::ustawAlgorytmEmulatora(model, algorytm);
        if (silnik.CzyPolaczony())
            wyslij(KomendaSilnika::CzytajNastawy);
        else
            polacz();
        ASSERT_FALSE(HasFatalFailure());
        wyslijWszystko();
        ASSERT_EQ(silnik.OdczytajNastawe(AdresAlgorytmu).Value, algorytm);
        nastawy->UstawWidocznoscNastawAdaptacji(silnik.OdczytajNastawe(AdresAlgorytmu).Value);
        EXPECT_EQ(edytory[AdaptacjaAlgorytmuPelnego]->isVisible(), algorytm != 0);
        EXPECT_EQ(edytory[AdaptacjaAlgorytmuStandardowego]->isVisible(),
                  algorytm == 0 && silnik.OdczytajNastawe(AdaptacjaAlgorytmuStandardowego).Flags != 0);
    }
}

// The OBD connection group follows what the window says of setting 56; the factory-settings
// button is hidden while a recording is shown and back for a controller.
TEST_F(StronaNastawSama, TheObdGroupAndTheFactoryButtonFollowTheWindow)
{
    QWidget* obd = kontrolkaOkna(*okno, "gbxUstawieniaPolaczeniaObd");
    ASSERT_NE(obd, nullptr);
    EXPECT_TRUE(obd->isHidden());
    nastawy->PolaczenieObd(true);
    EXPECT_FALSE(obd->isHidden());
    nastawy->PolaczenieObd(false);
    EXPECT_TRUE(obd->isHidden());

    nastawy->UkryjPrzyciskFabryczny();
    EXPECT_TRUE(fabryczne()->isHidden());
    nastawy->PokazPrzyciskFabryczny();
    EXPECT_FALSE(fabryczne()->isHidden());
    EXPECT_EQ(fabryczne()->text(), testsupport::jezykOkna().TekstKomponentu(69));
}

}  // namespace
