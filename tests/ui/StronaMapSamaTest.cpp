// The maps page built on its own with a real engine on the emulator, without the main window:
// the test routes the identification, the settings, the maps and the live frames the engine
// reads to the page as the window does, passes the keys pressed on the chart to it as the
// window's key preview does, and clicks the chart's own buttons.

#include "GospodarzStrony.h"
#include "JezykOkna.h"
#include "KontrolkiOkna.h"
#include "LTKontrolkaNastawy1.h"
#include "MapaModel.h"
#include "NastawyEmulatora.h"
#include "ObrazSterownika.h"
#include "StronaMap.h"
#include "TWykres3D.h"
#include "TlumaczenieKontrolek.h"

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPalette>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <ostream>
#include <span>
#include <utility>

namespace {

constexpr int PodtypKasujBenzyne = 6;
constexpr int PodtypKasujKorekteObrotow = 16;
constexpr int PodtypNaBenzyne = 1;
constexpr int PodtypAlgorytm = 14;
constexpr int PodtypPlaskiMnoznik = 13;
constexpr int PodtypNastawy = 0x8F;
constexpr int PodtypKorekcje = 0x91;
constexpr int PodtypKorekcjaObrotow = 0xAF;
constexpr int AdresAlgorytmu = 63;

std::size_t komorka(int c, int r)
{
    return static_cast<std::size_t>(c * 32 + r);
}

/// The window's key preview as the test plays it: a key pressed on the chart goes to the chart's
/// key handler, and on to the chart.
class KlawiszeWykresu : public QObject
{
public:
    explicit KlawiszeWykresu(TWykres3D* wykres) : QObject(wykres), m_wykres(wykres)
    {
        wykres->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override
    {
        if (obiekt == m_wykres && zdarzenie->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(zdarzenie);
            m_wykres->KeyDown(k->key(), k->modifiers());
        }
        return false;
    }

private:
    TWykres3D* m_wykres;
};

class StronaMapNaEmulatorze : public GospodarzStrony
{
protected:
    void SetUp() override
    {
        GospodarzStrony::SetUp();
        // The standard algorithm, a neutral RPM-by-load table and neutral correction curves.
        testsupport::ustawAlgorytmEmulatora(model, 0);
        model.korekcjaObrotow.fill(100);
        for (int a : {129, 144, 160})
            model.nastawy[static_cast<std::size_t>(a)] = 0;

        zakladka = dodajZakladke(QStringLiteral("atbsMapy"));
        // The window's editor of setting 9, which the page marks while a correction is in use.
        edytor9 = new LTKontrolkaNastawy1(okno.get());
        edytor9->setObjectName(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(9));
        edytor9->UstawNastawe(RodzajEdytora::ListaZPrzyciskiem, silnik.OdczytajNastawe(9));
        okno->layout()->addWidget(edytor9);
        StronaMap::Okno o;
        o.wyslij = [this](int kod, int numer, int wartosc) { wyslij(kod, numer, wartosc); };
        o.brakPolaczenia = zapisujacy("brakPolaczenia");
        o.komunikat = [this](const QString& tekst) { panelKomunikatow = tekst; };
        o.zapiszUstawienia = zapisujacy("zapiszUstawienia");
        o.ustawieniaAA = zapisujacy("ustawieniaAA");
        o.kalibracja = zapisujacy("kalibracja");
        o.edytor = [this](int adres) { return adres == 9 ? edytor9 : nullptr; };
        o.zegar = &zegar;
        mapy = std::make_unique<StronaMap>(zakladka, silnik, testsupport::jezykOkna(), std::move(o));
        new KlawiszeWykresu(mapy->Wykres());

        doStrony = [this](int, int c, int, int, void*, const std::uint8_t*, int) {
            switch (c) {
            case KomunikatLacza::Identyfikacja:
                mapy->NowySterownik();
                mapy->PokazModel();
                break;
            case KomunikatLacza::Nastawy:
                mapy->AktualizujKontrolkeKorekt();
                mapy->NastawyOdczytane();
                break;
            case KomunikatLacza::NastawaZapisana:
                if (silnik.SkutkiNastaw().odswiezMapy)
                    mapy->OdswiezMapy();
                break;
            case KomunikatLacza::MapaBenzyny:
            case KomunikatLacza::MapaGazu:
                mapy->MapaOdczytana(c == KomunikatLacza::MapaBenzyny);
                mapy->OdswiezMapy();
                break;
            case KomunikatLacza::Mnoznik2D:
            case KomunikatLacza::KorektaObrotow:
                mapy->OdswiezMapy();
                break;
            case KomunikatLacza::RamkaBiezaca:
                mapy->RamkaBiezaca(silnik.Stan().RamkaBiezaca(), zakladki->currentWidget() == zakladka);
                break;
            default:
                break;
            }
        };
        // The window translates its pages as it starts, its own controls by the rules it gives
        // the language module; the module the tests share is left as it was.
        TModulJezyka& jezyk = testsupport::jezykOkna();
        const auto reguly = std::exchange(jezyk.RegulyKontrolek, TlumaczenieKontrolek::Reguly());
        jezyk.Tlumacz(okno.get());
        jezyk.RegulyKontrolek = reguly;
        zakladki->setCurrentWidget(zakladka);
        okno->resize(1000, 700);
        okno->show();
    }

    void TearDown() override
    {
        doStrony = nullptr;
        mapy.reset();
        GospodarzStrony::TearDown();
    }

    TWykres3D* wykres() const { return mapy->Wykres(); }

    void kliknijPrzycisk(int i)
    {
        const przycisk& p = wykres()->Model().Przyciski()[static_cast<std::size_t>(i)];
        ASSERT_TRUE(p.pokazany) << "button " << i << " is not shown";
        QTest::mouseClick(wykres(), Qt::LeftButton, {}, QPoint((p.left + p.right) / 2, (p.top + p.bottom) / 2));
        QCoreApplication::processEvents();
    }

    void kliknijZakladke(int indeks)
    {
        QTabBar* pasek = mapy->Zakladki()->tabBar();
        QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(indeks).center());
        QCoreApplication::processEvents();
    }

    /// A click in the plot's upper left corner gives the chart the keyboard.
    void kliknijWykres()
    {
        const auto& u = wykres()->Uklad();
        QTest::mouseClick(wykres(), Qt::LeftButton, {}, QPoint(u.lewy + 2, u.dol - u.wysokosc + 2));
        QCoreApplication::processEvents();
    }

    /// The calibrated car (a learning controller with its correction curves set), connected.
    void polaczSkalibrowany()
    {
        model.swiezyMontaz = true;
        model.skalibrowany = true;
        model.Domyslne();
        polacz();
    }

    /// Opens the corrections view, where the reducer-temperature curve (code 145) is selected,
    /// and raises it by one with the Up key; returns where the controller's requests for it begin.
    std::size_t podniesKrzywaReduktora()
    {
        kliknijZakladke(StronaMap::Korekty);
        EXPECT_TRUE(wykres()->Model().Zaznaczony(MapaModel::PrzTemperaturaReduktora));
        wyslijWszystko();
        kliknijWykres();
        const std::size_t od = model.zadania.size();
        QTest::keyClick(wykres(), Qt::Key_Up);
        wyslijWszystko();
        return od;
    }

    /// The engine's controller image, which the chart draws and edits.
    std::span<const std::uint8_t> obraz(std::size_t od, std::size_t ile) const
    {
        return silnik.Stan().Obraz().subspan(od, ile);
    }

    bool naBenzynie() const { return silnik.Stan().RamkaBiezaca().NaBenzynie(); }

    QWidget* zakladka = nullptr;
    LTKontrolkaNastawy1* edytor9 = nullptr;
    std::unique_ptr<StronaMap> mapy;
    /// The window's message panel, as the page last set it.
    QString panelKomunikatow;
};

// Erasing the petrol map asks first and the controller's map is erased.
TEST_F(StronaMapNaEmulatorze, ErasingThePetrolMapAsksAndReachesTheController)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(std::all_of(model.mapaBenzyny.begin(), model.mapaBenzyny.end(), [](auto b) { return b == 0; }));
    const std::size_t od = model.zadania.size();
    prompts->answers = {Prompts::Answer::Yes};
    kliknijPrzycisk(MapaModel::PrzKasujBenzyne);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, testsupport::jezykOkna().Komunikat(23));
    wyslijWszystko();
    EXPECT_EQ(zadania(Ramka::Typy::Komenda, PodtypKasujBenzyne, od).size(), 1u);
    EXPECT_TRUE(std::all_of(model.mapaBenzyny.begin(), model.mapaBenzyny.end(), [](auto b) { return b == 0; }));
}

// Without a controller, or with the user's no, erasing sends nothing; without one the window is
// asked for its notice and nothing is asked.
TEST_F(StronaMapNaEmulatorze, ErasingAMapNeedsAControllerAndTheUsersYes)
{
    kliknijPrzycisk(MapaModel::PrzKasujBenzyne);
    EXPECT_EQ(ileRazy("brakPolaczenia"), 1);
    EXPECT_TRUE(prompts->shown.empty());
    EXPECT_TRUE(komendy.empty());

    polacz();
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t od = model.zadania.size();
    komendy.clear();
    prompts->answers = {Prompts::Answer::No};
    kliknijPrzycisk(MapaModel::PrzKasujBenzyne);
    ASSERT_EQ(prompts->shown.size(), 1u);
    wyslijWszystko();
    EXPECT_TRUE(komendy.empty());
    EXPECT_TRUE(zadania(Ramka::Typy::Komenda, PodtypKasujBenzyne, od).empty());
}

// Resetting the RPM correction asks first and sets the controller's table back to 100 %.
TEST_F(StronaMapNaEmulatorze, ResettingTheRpmCorrectionAsksAndReachesTheController)
{
    model.korekcjaObrotow[komorka(3, 4)] = 120;
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    kliknijZakladke(StronaMap::Korekty);
    kliknijPrzycisk(MapaModel::PrzOdObrotow);
    const std::size_t od = model.zadania.size();
    prompts->answers = {Prompts::Answer::Yes};
    kliknijPrzycisk(MapaModel::PrzKasujKorekte);
    ASSERT_FALSE(prompts->shown.empty());
    EXPECT_EQ(prompts->shown.back().text, testsupport::jezykOkna().Komunikat(27));
    wyslijWszystko();
    const auto kasowanie = zadania(Ramka::Typy::Komenda, PodtypKasujKorekteObrotow, od);
    ASSERT_EQ(kasowanie.size(), 1u);
    EXPECT_EQ(kasowanie[0].ladunek.at(0), 100);
    EXPECT_EQ(model.korekcjaObrotow[komorka(3, 4)], 100);
}

// The six view tabs over the chart, their names, tags and captions; each tab shows the chart
// in its own view, and the controller's maps are on it.
TEST_F(StronaMapNaEmulatorze, ThePageShowsTheChartInEachViewUnderItsTab)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    QTabWidget* widoki = kontrolkaOkna<QTabWidget>(*okno, "pgctrlMapa");
    ASSERT_EQ(widoki, mapy->Zakladki());
    EXPECT_TRUE(wykres()->isVisible());
    EXPECT_EQ(wykres()->parentWidget()->objectName(), QStringLiteral("pnlMapa"));

    const QStringList podpisy{"Bar chart", "2D chart", "3d chart", "Power chart", "Table", "Corrections"};
    const QStringList nazwy{"mapaSlupki", "mapa2d", "mapa3d", "mapaMoc", "mapaTabela", "mapaKorekty"};
    ASSERT_EQ(widoki->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(widoki->widget(i)->objectName(), nazwy[i]);
        EXPECT_EQ(widoki->widget(i)->property("Tag").toInt(), 170 + i);
        EXPECT_EQ(widoki->tabText(i), podpisy[i]);
    }
    EXPECT_FALSE(widoki->isTabVisible(StronaMap::Moc));
    EXPECT_EQ(widoki->currentIndex(), StronaMap::Slupki);
    // The chart's own texts are the language file's, the algorithm button the edition's.
    EXPECT_EQ(wykres()->Model().Teksty()[16], QStringLiteral("Petrol"));
    EXPECT_EQ(wykres()->Model().Teksty()[14], QStringLiteral("ORVO"));

    std::vector<QImage> obrazy;
    for (int i : {StronaMap::Wykres2D, StronaMap::Wykres3D, StronaMap::Tabela, StronaMap::Korekty, StronaMap::Slupki}) {
        kliknijZakladke(i);
        EXPECT_EQ(widoki->currentIndex(), i);
        EXPECT_EQ(wykres()->Model().AktualnyWidok(), i);
        obrazy.push_back(wykres()->ObrazRoboczy().copy());
    }
    for (std::size_t a = 0; a < obrazy.size(); ++a)
        for (std::size_t b = a + 1; b < obrazy.size(); ++b)
            EXPECT_NE(obrazy[a], obrazy[b]) << "views " << a << " and " << b << " look the same";
    // The emulator's maps are on the chart: its petrol map reached the image.
    EXPECT_EQ(obraz(ObrazSterownika::MapaBenzyny + komorka(3, 2), 1)[0], model.mapaBenzyny[komorka(3, 2)]);
}

// Up on a selected correction curve writes the curve's points (settings) and the table drawn
// from them, and the controller holds what the image holds.
TEST_F(StronaMapNaEmulatorze, RaisingACorrectionCurveWritesItsPointsAndItsTable)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t od = podniesKrzywaReduktora();
    ASSERT_FALSE(HasFailure());
    const auto blok = zadania(Ramka::Typy::Zapis, PodtypKorekcje, od);
    ASSERT_EQ(blok.size(), 1u) << "no corrections block write";
    const auto korekcje = obraz(ObrazSterownika::Korekcje, ObrazSterownika::RozmiarKorekcji);
    EXPECT_TRUE(std::equal(korekcje.begin(), korekcje.end(), model.korekty[1].begin()));
    ASSERT_FALSE(zadania(Ramka::Typy::Zapis, PodtypNastawy, od).empty());
    const auto punkty = obraz(ObrazSterownika::Nastawy + 144, 16);
    EXPECT_TRUE(std::equal(punkty.begin(), punkty.end(), model.nastawy.begin() + 144));
}

TEST_F(StronaMapNaEmulatorze, TheCalibratedCarsReducerCurveKeepsItsEndsWhenRaised)
{
    // The calibrated car: its reducer-temperature curve runs from (98, 141) down to (158, 128)
    // and on to its fixed end at (228, 128).
    polaczSkalibrowany();
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t od = podniesKrzywaReduktora();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(zadania(Ramka::Typy::Zapis, PodtypKorekcje, od).size(), 1u) << "no corrections block write";
    // Every point one higher, the ends where they were.
    EXPECT_EQ(model.nastawy[144], 98);
    EXPECT_EQ(model.nastawy[145], 142);
    EXPECT_EQ(model.nastawy[158], 228);
    EXPECT_EQ(model.nastawy[159], 129);
    // The controller's table follows the curve: flat before its first point and after its
    // last, falling in between, nowhere empty.
    const auto& tabela = model.korekty[1];
    for (int m = 0; m < 256; ++m) {
        const int oczekiwana = m <= 98 ? 142 : m >= 158 ? 129 : -1;
        if (oczekiwana >= 0)
            ASSERT_EQ(tabela[static_cast<std::size_t>(m)], oczekiwana) << "entry " << m;
        else
            ASSERT_TRUE(tabela[static_cast<std::size_t>(m)] >= 129
                        && tabela[static_cast<std::size_t>(m)] <= tabela[static_cast<std::size_t>(m - 1)])
                << "entry " << m;
    }
}

TEST_F(StronaMapNaEmulatorze, ACorrectionGridEditReachesTheControllersOwnCells)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    kliknijZakladke(StronaMap::Korekty);
    kliknijPrzycisk(MapaModel::PrzOdObrotow);
    QTableWidget* siatka = kontrolkaOkna(*okno, "pnlMapa")->findChild<QTableWidget*>();
    ASSERT_NE(siatka, nullptr);
    ASSERT_TRUE(siatka->isVisible());

    // Table column 2, rows 0 and 1 (grid rows 25 and 24), selected by the mouse.
    const int kolumna = 3;
    QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {},
                      siatka->visualItemRect(siatka->item(24, kolumna)).center());
    QTest::mouseClick(siatka->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      siatka->visualItemRect(siatka->item(25, kolumna)).center());
    const std::size_t od = model.zadania.size();
    QTest::keyClick(siatka, Qt::Key_Up, Qt::ControlModifier);
    wyslijWszystko();
    const auto zapisy = zadania(Ramka::Typy::Zapis, PodtypKorekcjaObrotow, od);
    ASSERT_EQ(zapisy.size(), 1u);
    // The controller walks its own rows: column 2 row 0 is its cell 2 x 12.
    EXPECT_EQ(zapisy[0].ladunek[0] | (zapisy[0].ladunek[1] << 8), 2 * EmulatorSterownika::Wiersze);
    EXPECT_EQ(model.korekcjaObrotow[komorka(2, 0)], 101);
    EXPECT_EQ(model.korekcjaObrotow[komorka(2, 1)], 101);
    EXPECT_EQ(model.korekcjaObrotow[komorka(2, 2)], 100);
    EXPECT_EQ(siatka->item(25, kolumna)->text(), QStringLiteral("1"));
}

// The chart's algorithm button asks first: Cancel changes nothing, No and Yes (which has the
// window save the settings first) switch the controller to petrol and change the algorithm only
// once it runs on petrol, the message panel saying so meanwhile.
struct OdpowiedzAlgorytmu
{
    Prompts::Answer odpowiedz;
    bool zapis;  // the settings file is saved first
    bool zmiana;  // the algorithm changes
};

const char* nazwaOdpowiedzi(Prompts::Answer odpowiedz)
{
    return odpowiedz == Prompts::Answer::Cancel ? "Cancel" : odpowiedz == Prompts::Answer::No ? "No" : "Yes";
}

void PrintTo(const OdpowiedzAlgorytmu& p, std::ostream* os)
{
    *os << nazwaOdpowiedzi(p.odpowiedz);
}

class PrzyciskAlgorytmu : public StronaMapNaEmulatorze, public ::testing::WithParamInterface<OdpowiedzAlgorytmu>
{ };

TEST_P(PrzyciskAlgorytmu, AsksAndSwitchesOnlyOnPetrol)
{
    const OdpowiedzAlgorytmu& p = GetParam();
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    komendy.clear();
    prompts->answers = {p.odpowiedz};
    const std::size_t od = model.zadania.size();
    kliknijPrzycisk(MapaModel::PrzOrvo);
    ASSERT_FALSE(prompts->shown.empty());
    EXPECT_EQ(prompts->shown.back().kind, ScriptedPrompts::Kind::YesNoCancel);
    EXPECT_EQ(ileRazy("zapiszUstawienia"), p.zapis ? 1 : 0);
    // The controller runs on gas: the switch to petrol goes first, the algorithm waits.
    EXPECT_EQ(wyslano(KomendaSilnika::TrybPracy), p.zmiana);
    EXPECT_FALSE(wyslano(KomendaSilnika::ZmianaAlgorytmu));
    EXPECT_EQ(mapy->TimerAlgorytmu().isActive(), p.zmiana);
    if (p.zmiana) {
        zegar.Przesun(100);
        EXPECT_EQ(panelKomunikatow, QStringLiteral("Waiting for fuel change"));
        EXPECT_FALSE(wyslano(KomendaSilnika::ZmianaAlgorytmu));
        ASSERT_TRUE(tykaj([this] { return naBenzynie(); }, 100)) << "the controller never ran on petrol";
        EXPECT_EQ(zadania(Ramka::Typy::Komenda, PodtypNaBenzyne, od).size(), 1u);
        zegar.Przesun(100);
        EXPECT_TRUE(panelKomunikatow.isEmpty());
        EXPECT_FALSE(mapy->TimerAlgorytmu().isActive());
        wyslijWszystko();
        const auto zmiana = zadania(Ramka::Typy::Komenda, PodtypAlgorytm, od);
        ASSERT_EQ(zmiana.size(), 1u);
        EXPECT_EQ(zmiana[0].ladunek.at(0), 1);
        EXPECT_EQ(model.nastawy[AdresAlgorytmu], 1);
    } else {
        wyslijWszystko();
        EXPECT_TRUE(zadania(Ramka::Typy::Komenda, PodtypNaBenzyne, od).empty());
        EXPECT_TRUE(zadania(Ramka::Typy::Komenda, PodtypAlgorytm, od).empty());
        // The chart shows the algorithm in force again.
        EXPECT_TRUE(wykres()->Model().Zaznaczony(MapaModel::PrzStandard));
        EXPECT_FALSE(wykres()->Model().Zaznaczony(MapaModel::PrzOrvo));
    }
}

INSTANTIATE_TEST_SUITE_P(StronaMapNaEmulatorze, PrzyciskAlgorytmu,
                         ::testing::Values(OdpowiedzAlgorytmu{Prompts::Answer::Cancel, false, false},
                                           OdpowiedzAlgorytmu{Prompts::Answer::No, false, true},
                                           OdpowiedzAlgorytmu{Prompts::Answer::Yes, true, true}),
                         [](const auto& p) { return std::string(nazwaOdpowiedzi(p.param.odpowiedz)); });

// The corrections tab is drawn light red while a cell of the RPM correction is not 100.
class ZakladkaKorekt : public StronaMapNaEmulatorze, public ::testing::WithParamInterface<int>
{ };

TEST_P(ZakladkaKorekt, TurnsLightRedWhileACellIsNot100)
{
    const int wartosc = GetParam();
    model.korekcjaObrotow[komorka(4, 7)] = static_cast<std::uint8_t>(wartosc);
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    QTabBar* pasek = mapy->Zakladki()->tabBar();
    pasek->repaint();
    QImage obrazek(pasek->size(), QImage::Format_RGB32);
    pasek->render(&obrazek);
    // The corrections tab is inactive: its upper half shows its fill colour.
    const QRect r = pasek->tabRect(StronaMap::Korekty);
    const QColor kolor = obrazek.pixelColor(r.left() + 3, r.top() + 3);
    const QColor twarz = pasek->palette().color(QPalette::Button);
    if (wartosc == 101)
        EXPECT_EQ(kolor, QColor(255, 83, 83));
    else
        EXPECT_EQ(kolor, twarz);
}

INSTANTIATE_TEST_SUITE_P(StronaMapNaEmulatorze, ZakladkaKorekt, ::testing::Values(100, 101));

TEST_F(StronaMapNaEmulatorze, RaisingTheFlatMultiplierFillsThe2DTableAndReachesTheController)
{
    model.nastawy[AdresAlgorytmu] = 1;
    model.nastawy[95] = 90;
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    const auto& u = wykres()->Uklad();
    // A click on the mixture scale gives the chart the keyboard.
    QTest::mouseClick(wykres(), Qt::LeftButton, {}, QPoint(u.skalaX + 20, u.skalaDolOdn - u.skalaWysOdn + 5));
    const std::size_t od = model.zadania.size();
    QTest::keyClick(wykres(), Qt::Key_Up);
    const int wartosc = obraz(ObrazSterownika::Nastawy + 95, 1)[0];
    EXPECT_EQ(wartosc, 91);
    const auto tablica = obraz(ObrazSterownika::Mnoznik2D, ObrazSterownika::RozmiarMnoznika2D);
    EXPECT_TRUE(std::all_of(tablica.begin(), tablica.end(), [&](auto b) { return b == wartosc; }));
    EXPECT_EQ(silnik.OdczytajNastawe(95).Value, wartosc);
    EXPECT_EQ(silnik.OdczytajNastawe(65).Value, wartosc);
    const auto posrednia = wykres()->ObliczWartoscPosrednia();
    ASSERT_TRUE(posrednia.has_value());
    EXPECT_EQ(silnik.OdczytajNastawe(24).Value, *posrednia);
    wyslijWszystko();
    const auto plaski = zadania(Ramka::Typy::Komenda, PodtypPlaskiMnoznik, od);
    ASSERT_EQ(plaski.size(), 1u);
    EXPECT_EQ(plaski[0].ladunek.at(0), wartosc);
}

// The setting-9 editor's button is marked red while an injector correction is in use: a curve
// point off 128, a correction off 0 and 128, a blocked injector or setting 29; never otherwise.
struct KorektaWtryskiwaczy
{
    const char* nazwa;
    int nastawa;
    int wartosc;
    bool oznaczony;
};

void PrintTo(const KorektaWtryskiwaczy& p, std::ostream* os)
{
    *os << p.nazwa;
}

class EdytorNastawy9 : public StronaMapNaEmulatorze, public ::testing::WithParamInterface<KorektaWtryskiwaczy>
{ };

TEST_P(EdytorNastawy9, IsMarkedWhileAnInjectorCorrectionIsInUse)
{
    const KorektaWtryskiwaczy& p = GetParam();
    for (int s = 96; s <= 103; ++s)
        model.nastawy[static_cast<std::size_t>(s)] = 128;
    for (int s : {104, 105, 106, 107, 108, 109, 110, 111, 179, 29})
        model.nastawy[static_cast<std::size_t>(s)] = 0;
    model.nastawy[static_cast<std::size_t>(p.nastawa)] = static_cast<std::uint8_t>(p.wartosc);
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    auto* panel = edytor9->findChild<QWidget*>(QStringLiteral("panelPrzycisku"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->palette().color(QPalette::Window) == QColor(255, 0, 0), p.oznaczony);
}

INSTANTIATE_TEST_SUITE_P(StronaMapNaEmulatorze, EdytorNastawy9,
                         ::testing::Values(KorektaWtryskiwaczy{"no correction", 96, 128, false},
                                           KorektaWtryskiwaczy{"correction curve point", 101, 130, true},
                                           KorektaWtryskiwaczy{"injector correction", 108, 5, true},
                                           KorektaWtryskiwaczy{"blocked injector", 179, 2, true},
                                           KorektaWtryskiwaczy{"setting 29", 29, 1, true}),
                         [](const auto& p) {
                             std::string nazwa = p.param.nazwa;
                             std::replace(nazwa.begin(), nazwa.end(), ' ', '_');
                             return nazwa;
                         });

// A controller identified outside model group 2 (the emulator's model 3) puts the chart's cursor
// in mode 1; before any identification it keeps its own mode 2.
TEST_F(StronaMapNaEmulatorze, AControllerOutsideGroup2SetsTheChartsCursorMode)
{
    EXPECT_EQ(wykres()->Model().TrybKursora(), 2);
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(wykres()->Model().TrybKursora(), 1);
}

TEST_F(StronaMapNaEmulatorze, TheLiveCursorStandsAtTheCarsPetrolInjectionTime)
{
    // A learning controller, whose frames leave the chart's picture standing between its new
    // map rows, on a car that injects petrol for 4 ms in every cylinder: 40 in 0.1 ms.
    polaczSkalibrowany();
    ASSERT_FALSE(HasFatalFailure());
    wyslijWszystko();
    ASSERT_TRUE(tykaj([this] { return wykres()->Model().OstatniKursor().obroty >= 0; }, 20)) << "no cursor drawn";
    ASSERT_EQ(wykres()->Model().OstatniKursor().czas, 40);

    // In the bars view the cursor is an inverted line across the plot at that time.
    const auto& u = wykres()->Uklad();
    const QImage obrazek = wykres()->grab().toImage();
    const int x = u.lewy + 40 * u.szerokosc / wykres()->ZakresX();
    const auto ciemne = [&](int kolumna) {
        int n = 0;
        for (int y = u.dol - u.wysokosc + 1; y < u.dol; ++y) {
            const QColor c = obrazek.pixelColor(kolumna, y);
            n += c.red() < 96 && c.green() < 96 ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(ciemne(x) * 2, u.wysokosc) << "no cursor line at x " << x;
    EXPECT_LT(ciemne(x + 3) * 2, u.wysokosc);
}

}  // namespace
