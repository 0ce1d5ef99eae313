// The car-parameters page built on its own with a real engine on the emulator, without the main
// window: the test routes the fields' events and the engine's car-information and settings
// reports to the page as the window does.

#include "GospodarzStrony.h"
#include "JezykOkna.h"
#include "KontrolkiOkna.h"
#include "LTCarInfoControl.h"
#include "MarkiIModele.h"
#include "StronaParametrowAuta.h"
#include "Windows1250.h"
#include "ZdarzeniaKontrolek.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

namespace {

class StronaParametrowAutaNaEmulatorze : public GospodarzStrony
{
protected:
    void SetUp() override
    {
        GospodarzStrony::SetUp();
        ASSERT_TRUE(marki.WczytajZasoby());
        QWidget* zakladka = dodajZakladke(QStringLiteral("atbsParametryAuta"));
        StronaParametrowAuta::Okno o;
        o.wyslij = [this](int kod, int numer, int wartosc, const std::uint8_t* dane, int dlugosc) {
            wyslij(kod, numer, wartosc, dane, dlugosc);
        };
        // The window hands the fields' events back to the page.
        o.zdarzenie = [this](int, int c, int n, int, void*, const std::uint8_t*, int) {
            if (c == ZdarzenieKontrolki::TekstInformacjiAuta)
                strona->InformacjeZmienione();
            else if (c == ZdarzenieKontrolki::ListaInformacjiAuta)
                strona->MarkaWybrana(n);
        };
        o.edytor = [](int) { return nullptr; };
        o.miaryUkladu = [] { return std::array<int, 3>{8, 100, 100}; };
        o.zablokujOdswiezanie = [](bool) {};
        o.brakPolaczenia = zapisujacy("brakPolaczenia");
        strona = std::make_unique<StronaParametrowAuta>(zakladka, silnik, testsupport::jezykOkna(), marki, zegar,
                                                        std::move(o));
        strona->UtworzPola();
        strona->WypelnijMarki();
        doStrony = [this](int, int c, int, int v, void*, const std::uint8_t* d, int l) {
            if (c == KomunikatLacza::InformacjeAuta)
                strona->InformacjeAutaOdczytane(v, d, l);
            else if (c == KomunikatLacza::Nastawy)
                strona->NastawyOdczytane();
        };
        zakladki->setCurrentWidget(zakladka);
        okno->show();
    }

    void TearDown() override
    {
        doStrony = nullptr;
        strona->UsunPola();
        strona.reset();
        GospodarzStrony::TearDown();
    }

    LTCarInfoControl* pole(int numer) const
    {
        return okno->findChild<LTCarInfoControl*>(QStringLiteral("LTCarInfo%1").arg(numer));
    }
    QComboBox* marka() const { return pole(2)->ListaRozwijana(); }
    QComboBox* modelAuta() const { return pole(3)->ListaRozwijana(); }

    /// Connects and waits for the car information to be read.
    void polaczIOdczytaj()
    {
        const std::size_t odczytane = numery(KomunikatLacza::InformacjeAuta).size();
        if (komunikaty.empty())
            polacz();
        else
            wyslij(KomendaSilnika::Polacz, 1);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(tykaj(
            [&] { return silnik.CzyPolaczony() && numery(KomunikatLacza::InformacjeAuta).size() > odczytane; }, 500))
            << "the car information was not read";
    }

    void rozlacz()
    {
        wyslij(KomendaSilnika::Rozlacz);
        ASSERT_TRUE(tykaj([this] { return !silnik.CzyPolaczony(); }, 100));
    }

    /// The user moves down the model list with the arrow key, one model at a time.
    void wybierzModelNizej(int ile)
    {
        modelAuta()->setFocus();
        for (int i = 0; i < ile; ++i)
            QTest::keyClick(modelAuta(), Qt::Key_Down);
    }

    /// The write is deferred: it goes out once, when the page's clock reaches four seconds
    /// after the last edit, and the controller takes it; no other follows.
    void zapiszInformacje()
    {
        const std::size_t przed = zapisy();
        zegar.Przesun(OpoznienieZapisu - 1);
        EXPECT_FALSE(tykaj([&] { return zapisy() > przed; }, 20)) << "written before its time";
        zegar.Przesun(1);
        ASSERT_TRUE(tykaj([&] { return zapisy() > przed && otrzymano(KomunikatLacza::InformacjeAutaZapisane); }, 50))
            << "no car-information write";
        zegar.Przesun(2 * OpoznienieZapisu);
        tykaj([] { return false; }, 20);
        EXPECT_EQ(zapisy(), przed + 1);
    }

    /// The car-information writes the controller received.
    std::size_t zapisy() const { return zadania(Ramka::Typy::Zapis, Ramka::Podtypy::InformacjeAuta).size(); }

    /// The texts the nine fields show, in field order (UTF-8, so a failure reads well).
    std::vector<std::string> pokazane() const
    {
        std::vector<std::string> teksty;
        for (int numer = 1; numer <= 9; ++numer)
            teksty.push_back(
                (pole(numer)->PoleEdycji()->isHidden() ? pole(numer)->GetText() : pole(numer)->PoleEdycji()->text())
                    .toStdString());
        return teksty;
    }

    /// Texts as the controller keeps them (Windows-1250 bytes), as the fields show them.
    static std::vector<std::string> wPolach(std::vector<std::string> pola)
    {
        pola.resize(9);
        std::vector<std::string> teksty;
        for (const std::string& t : pola)
            teksty.push_back(
                Windows1250::dekoduj(QByteArrayView(t.data(), static_cast<qsizetype>(t.size()))).toStdString());
        return teksty;
    }

    QByteArray blokSterownika() const
    {
        return QByteArray(reinterpret_cast<const char*>(model.informacjeAuta.data()),
                          static_cast<qsizetype>(model.informacjeAuta.size()));
    }

    static constexpr int OpoznienieZapisu = 4000;

    MarkiIModele marki;
    std::unique_ptr<StronaParametrowAuta> strona;
};

// The make offers its models without choosing one; each edit puts the write off again, and the
// controller gets the make with the model chosen.
TEST_F(StronaParametrowAutaNaEmulatorze, AChosenModelStaysChosenAndIsWrittenWithItsMake)
{
    polaczIOdczytaj();
    ASSERT_FALSE(HasFatalFailure());
    marka()->setFocus();
    QTest::keyClicks(marka(), QStringLiteral("Skoda"));
    ASSERT_EQ(pole(2)->GetText(), QStringLiteral("Skoda"));
    ASSERT_EQ(modelAuta()->itemText(0), QStringLiteral("Fabia"));
    EXPECT_EQ(modelAuta()->currentIndex(), -1);

    zegar.Przesun(OpoznienieZapisu - 1000);
    wybierzModelNizej(4);
    EXPECT_EQ(pole(3)->GetText(), QStringLiteral("Octavia"));
    EXPECT_EQ(modelAuta()->count(), 8) << "the model list was filled again";

    zapiszInformacje();
    EXPECT_TRUE(blokSterownika().startsWith("\rSkoda\rOctavia\r")) << blokSterownika().left(40).toStdString();
    EXPECT_EQ(pole(3)->GetText(), QStringLiteral("Octavia"));
}

// The make and model the controller holds are shown; a model chosen on its own is written.
TEST_F(StronaParametrowAutaNaEmulatorze, AModelChosenOnItsOwnIsWritten)
{
    const char blok[] = "\rSkoda\rFabia\r";
    model.informacjeAuta.fill(0);
    std::copy_n(blok, sizeof blok - 1, model.informacjeAuta.begin());
    polaczIOdczytaj();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tykaj([&] { return pole(3)->GetText() == QStringLiteral("Fabia"); }, 50));

    wybierzModelNizej(1);
    EXPECT_EQ(pole(3)->GetText(), QStringLiteral("Favorit"));
    zapiszInformacje();
    EXPECT_TRUE(blokSterownika().startsWith("\rSkoda\rFavorit\r")) << blokSterownika().left(40).toStdString();
}

// A chosen make fills the model list with that make's models, as the program ships them.
TEST_F(StronaParametrowAutaNaEmulatorze, ChosenMakeRefillsTheModelList)
{
    const int idMarki = marki.Modele().front().idMarki;
    const int cel = marka()->findData(idMarki);
    ASSERT_GE(cel, 0);
    marka()->setFocus();
    while (marka()->currentIndex() < cel) {
        const int przed = marka()->currentIndex();
        QTest::keyClick(marka(), Qt::Key_Down);
        ASSERT_NE(marka()->currentIndex(), przed);
    }
    QComboBox oczekiwana;
    marki.WypelnijModele(&oczekiwana, idMarki);
    ASSERT_GT(oczekiwana.count(), 0);
    ASSERT_EQ(modelAuta()->count(), oczekiwana.count());
    for (int i = 0; i < oczekiwana.count(); ++i)
        EXPECT_EQ(modelAuta()->itemText(i), oczekiwana.itemText(i));
}

// With no controller an edit of the car information goes nowhere: the window is asked for its
// "no connection" notice and the fields show the car information again, so nothing reaches the
// controller at the next connection. An edit made while connected whose write falls due after
// the link was lost is met the same way.
TEST_F(StronaParametrowAutaNaEmulatorze, AnEditWithoutAConnectionIsToldAndPutBack)
{
    // Before any controller: the fields show their empty texts again.
    QTest::keyClicks(pole(5)->PoleEdycji(), QStringLiteral("1600"));
    QCoreApplication::processEvents();
    EXPECT_EQ(ileRazy("brakPolaczenia"), 1);
    EXPECT_EQ(pokazane(), std::vector<std::string>(9));

    model.UstawInformacjeAuta(EmulatorSterownika::AutoModelSpozaListy);
    const auto blokPrzed = model.informacjeAuta;
    polaczIOdczytaj();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<std::string> przed = pokazane();
    ASSERT_EQ(przed, wPolach(EmulatorSterownika::AutoModelSpozaListy));

    struct Przypadek
    {
        const char* nazwa;
        bool polaczonyPrzyEdycji;
        std::function<void()> edycja;
    };
    const auto vin = [this] { QTest::keyClicks(pole(1)->PoleEdycji(), QStringLiteral("Z9")); };
    // By the arrow key: a list's type-ahead would join a second name typed soon after the first.
    const auto innaMarka = [this] {
        marka()->setFocus();
        QTest::keyClick(marka(), Qt::Key_Down);
    };
    const auto modelNizej = [this] { wybierzModelNizej(2); };
    const std::vector<Przypadek> przypadki = {
        {"the VIN typed", false, vin},
        {"a make chosen", false, innaMarka},
        {"a model chosen", false, modelNizej},
        {"the VIN typed, then the link lost", true, vin},
        {"a make chosen, then the link lost", true, innaMarka},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        if (!p.polaczonyPrzyEdycji) {
            rozlacz();
            ASSERT_FALSE(HasFatalFailure());
        }
        wywolania.clear();
        p.edycja();
        EXPECT_NE(pokazane(), przed) << "the edit changed no field";
        if (p.polaczonyPrzyEdycji) {
            rozlacz();
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(wywolania.empty());
            zegar.Przesun(OpoznienieZapisu);
        }
        QCoreApplication::processEvents();

        EXPECT_EQ(ileRazy("brakPolaczenia"), 1);
        EXPECT_EQ(pokazane(), przed);
        EXPECT_FALSE(strona->TimerZapisu().isActive());

        // Nothing of it reaches the controller when it is back.
        polaczIOdczytaj();
        ASSERT_FALSE(HasFatalFailure());
        zegar.Przesun(2 * OpoznienieZapisu);
        tykaj([] { return false; }, 20);
        EXPECT_EQ(zapisy(), 0u);
        EXPECT_EQ(model.informacjeAuta, blokPrzed);
        EXPECT_EQ(pokazane(), przed);
        EXPECT_EQ(ileRazy("brakPolaczenia"), 1);
    }
}

}  // namespace

namespace {

// The controller's car information fills the fields, a make the lists lack included, and is
// not written back.
TEST_F(StronaParametrowAutaNaEmulatorze, CarInformationOfTheControllerFillsTheFields)
{
    model.informacjeAuta.fill(0);
    const QByteArray tekst("WVW1\rNo such make\r\rENG\r");
    std::copy(tekst.begin(), tekst.end(), model.informacjeAuta.begin());
    polaczIOdczytaj();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(pole(1)->PoleEdycji()->text(), "WVW1");
    EXPECT_EQ(pole(2)->GetText(), "No such make");
    EXPECT_EQ(pole(4)->PoleEdycji()->text(), "ENG");
    zegar.Przesun(2 * OpoznienieZapisu);
    wyslijWszystko();
    EXPECT_EQ(zapisy(), 0u) << "the fields were written back";
    EXPECT_FALSE(strona->TimerZapisu().isActive());
}

// The service interval goes to the controller as three settings (on, hours low and high byte),
// and only with a controller; the time to the service follows the hours run on gas.
TEST_F(StronaParametrowAutaNaEmulatorze, TheServiceIntervalIsSentAsThreeSettings)
{
    const auto przegladu = [this] {
        std::vector<std::pair<int, int>> w;
        for (const auto& k : komendy)
            if (k.first >= KomendaSilnika::PrzegladWlaczony && k.first <= KomendaSilnika::PrzegladGodzinaWysoka)
                w.push_back(k);
        return w;
    };
    QComboBox* przeglad = kontrolkaOkna<QComboBox>(*okno, "cbxCzasDoPrzegladu");
    ASSERT_EQ(przeglad->itemText(przeglad->count() - 1), "20000");
    QTest::keyClick(przeglad, Qt::Key_End);
    EXPECT_TRUE(przegladu().empty());

    // The controller has run 1200 hours on gas.
    polaczIOdczytaj();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Nastawy); }, 500));
    const QLabel* gaz = kontrolkaOkna<QLabel>(*okno, "lblPracaGaz");
    const QLabel* doPrzegladu = kontrolkaOkna<QLabel>(*okno, "lblCzasDoPrzegldu");
    ASSERT_TRUE(gaz && doPrzegladu);
    EXPECT_TRUE(gaz->text().startsWith("1200-")) << gaz->text().toStdString();
    QTest::keyClick(przeglad, Qt::Key_Home);
    komendy.clear();
    QTest::keyClick(przeglad, Qt::Key_End);
    EXPECT_EQ(przegladu(),
              (std::vector<std::pair<int, int>>{{KomendaSilnika::PrzegladWlaczony, 1},
                                                {KomendaSilnika::PrzegladGodzinaNiska, 1600 & 0xFF},
                                                {KomendaSilnika::PrzegladGodzinaWysoka, 1600 >> 8}}));
    EXPECT_TRUE(doPrzegladu->text().startsWith("0400-")) << doPrzegladu->text().toStdString();

    komendy.clear();
    QTest::keyClick(przeglad, Qt::Key_Home);
    EXPECT_EQ(przegladu(), (std::vector<std::pair<int, int>>{{KomendaSilnika::PrzegladWlaczony, 0}}));
    EXPECT_EQ(doPrzegladu->text(), "-");
}

}  // namespace
