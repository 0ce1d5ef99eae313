#include "KontrolkiOkna.h"
#include "OknaTestowe.h"

#include "DostepTestowySilnika.h"
#include "EmulatorSterownika.h"
#include "KomendySilnika.h"
#include "LTKontrolkaNastawy1.h"
#include "MapaModel.h"
#include "NastawyEmulatora.h"
#include "ObrazSterownika.h"
#include "PanelBoczny.h"
#include "PortEmulatora.h"
#include "StronaMap.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "TWykres3D.h"
#include "TykanieLacza.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// The controller's request types and subtypes the page's edits become.
constexpr int TypZapis = 0x04;
constexpr int TypKomenda = 0x08;
constexpr int PodtypNastawy = 0x8F;
constexpr int PodtypMnoznik2D = 0xB0;
constexpr int PodtypKorekcjaObrotow = 0xAF;
constexpr int KomendaNaBenzyne = 1;
constexpr int KomendaAlgorytm = 14;

std::size_t komorka(int c, int r)
{
    return static_cast<std::size_t>(c * 32 + r);
}

}  // namespace

/// The main window on the emulator of a controller, driven through the maps page's controls.
class StronaMapy : public OknaTestowe
{
protected:
    void SetUp() override
    {
        OknaTestowe::SetUp();
        // The standard algorithm, a neutral RPM-by-load table and neutral correction curves,
        // unless a test says otherwise.
        testsupport::ustawAlgorytmEmulatora(model, 0);
        model.korekcjaObrotow.fill(100);
        for (int a : {129, 144, 160})
            model.nastawy[static_cast<std::size_t>(a)] = 0;
    }

    void otworz(bool polacz = true)
    {
        OtoczenieOkna o = otoczenieNaZegarze();
        o.podgladKomend = [this](int kod, int numer) { wyslane.emplace_back(kod, numer); };
        o.zegar = &zegar;
        okno = std::make_unique<TFrmGui>(o);
        auto wlasny = std::make_unique<PortEmulatora>(model);
        port = wlasny.get();
        sterownik = &DostepTestowySilnika::Sterownik(*okno->Silnik());
        sterownik->UstawPortCom(std::move(wlasny));
        sterownik->Zegar().stop();
        okno->show();
        if (polacz)
            OknoTestowe::zegar.Przesun(OkresRozruchu);  // the start-up timer starts the link
        QApplication::setActiveWindow(okno.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(okno.get()));
        if (!polacz)
            return;
        ASSERT_TRUE(tykaj([this] { return !Pokoj<PanelBoczny>(*okno).Centralka()->isHidden(); }, 600))
            << "no live data";
        // The last reads of the connection procedure (maps, tables) are done.
        ASSERT_TRUE(tykaj([this] { return model.zadania.size() > 0 && spokoj(); }, 100));
    }

    // Nothing but live-data requests in the last few link ticks.
    bool spokoj()
    {
        const std::size_t n = model.zadania.size();
        for (int i = 0; i < 4; ++i)
            krok();
        for (std::size_t k = n; k < model.zadania.size(); ++k)
            if (model.zadania[k].typ != 0x06)
                return false;
        return true;
    }

    void krok() { tyknijLacze(*sterownik, *port); }

    template <typename Warunek>
    bool tykaj(Warunek warunek, int ticks)
    {
        return tykajLacze(*sterownik, *port, warunek, ticks);
    }

    /// Lets the link send whatever the page asked for.
    void wyslijWszystko()
    {
        tykaj([this] { return spokoj(); }, 200);
    }

    std::vector<OdebraneZadanie> zadania(int typ, int podtyp, std::size_t od = 0) const
    {
        return model.ZadaniaRodzaju(typ, podtyp, od);
    }

    bool wyslano(int kod) const
    {
        return std::any_of(wyslane.begin(), wyslane.end(), [kod](const auto& k) { return k.first == kod; });
    }

    void kliknijZakladke(QTabWidget* zakladki, int indeks)
    {
        QTabBar* pasek = zakladki->tabBar();
        QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(indeks).center());
        QCoreApplication::processEvents();
    }

    void naStroneMap()
    {
        kliknijZakladke(stronyOkna(*okno), stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsMapy")));
    }

    /// The calibrated car (a learning controller with its correction curves set), connected, on
    /// the maps page.
    void skalibrowanyNaStronieMap()
    {
        model.swiezyMontaz = true;
        model.skalibrowany = true;
        model.Domyslne();
        otworz();
        naStroneMap();
    }

    TWykres3D* wykres() const { return okno->findChild<TWykres3D*>(); }

    void kliknijPrzycisk(int i)
    {
        const przycisk& p = wykres()->Model().Przyciski()[static_cast<std::size_t>(i)];
        ASSERT_TRUE(p.pokazany) << "button " << i << " is not shown";
        QTest::mouseClick(wykres(), Qt::LeftButton, {}, QPoint((p.left + p.right) / 2, (p.top + p.bottom) / 2));
        QCoreApplication::processEvents();
    }

    /// A click in the plot's upper left corner gives the chart the keyboard.
    void kliknijWykres()
    {
        const auto& u = wykres()->Uklad();
        QTest::mouseClick(wykres(), Qt::LeftButton, {}, QPoint(u.lewy + 2, u.dol - u.wysokosc + 2));
        QCoreApplication::processEvents();
    }

    /// Opens the corrections view, where the reducer-temperature curve (code 145) is selected,
    /// and raises it by one with the Up key; returns where the controller's requests for it begin.
    std::size_t podniesKrzywaReduktora()
    {
        kliknijZakladke(kontrolkaOkna<QTabWidget>(*okno, "pgctrlMapa"), StronaMap::Korekty);
        EXPECT_TRUE(wykres()->Model().Zaznaczony(MapaModel::PrzTemperaturaReduktora));
        wyslijWszystko();
        kliknijWykres();
        const std::size_t od = model.zadania.size();
        QTest::keyClick(wykres(), Qt::Key_Up);
        wyslijWszystko();
        return od;
    }

    std::span<const std::uint8_t> obraz(std::size_t od, std::size_t ile) const
    {
        return std::span<const std::uint8_t>(sterownik->Stan().ObrazSterownika).subspan(od, ile);
    }

    EmulatorSterownika model;
    PortEmulatora* port = nullptr;
    TSterownik* sterownik = nullptr;
};

TEST_F(StronaMapy, ThePageShowsTheChartInEachViewUnderItsTab)
{
    // The chart's series colours are the stored ones (values 14, 15 and 16, 0x00BBGGRR).
    zapisz({{"14", 0x00C000}, {"15", 0x800080}, {"16", 0x0080FF}});
    otworz();
    EXPECT_EQ(wykres()->Model().KolorBenzyny()[0], 0x00C000);
    EXPECT_EQ(wykres()->Model().KolorGazu()[0], 0x800080);
    EXPECT_EQ(wykres()->Model().KolorRoznicy()[0], 0x0080FF);
    naStroneMap();
    QTabWidget* zakladki = okno->findChild<QTabWidget*>(QStringLiteral("pgctrlMapa"));
    ASSERT_NE(zakladki, nullptr);
    ASSERT_NE(wykres(), nullptr);
    EXPECT_TRUE(wykres()->isVisible());
    EXPECT_EQ(wykres()->parentWidget()->objectName(), QStringLiteral("pnlMapa"));

    const QStringList podpisy{"Bar chart", "2D chart", "3d chart", "Power chart", "Table", "Corrections"};
    const QStringList nazwy{"mapaSlupki", "mapa2d", "mapa3d", "mapaMoc", "mapaTabela", "mapaKorekty"};
    ASSERT_EQ(zakladki->count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(zakladki->widget(i)->objectName(), nazwy[i]);
        EXPECT_EQ(zakladki->widget(i)->property("Tag").toInt(), 170 + i);
        EXPECT_EQ(zakladki->tabText(i), podpisy[i]);
    }
    EXPECT_FALSE(zakladki->isTabVisible(StronaMap::Moc));
    EXPECT_EQ(zakladki->currentIndex(), StronaMap::Slupki);
    // The chart's own texts are the language file's, the algorithm button the edition's.
    EXPECT_EQ(wykres()->Model().Teksty()[16], QStringLiteral("Petrol"));
    EXPECT_EQ(wykres()->Model().Teksty()[14], QStringLiteral("ORVO"));

    std::vector<QImage> obrazy;
    for (int i : {StronaMap::Wykres2D, StronaMap::Wykres3D, StronaMap::Tabela, StronaMap::Korekty, StronaMap::Slupki}) {
        kliknijZakladke(zakladki, i);
        EXPECT_EQ(zakladki->currentIndex(), i);
        EXPECT_EQ(wykres()->Model().AktualnyWidok(), i);
        obrazy.push_back(wykres()->ObrazRoboczy().copy());
    }
    for (std::size_t a = 0; a < obrazy.size(); ++a)
        for (std::size_t b = a + 1; b < obrazy.size(); ++b)
            EXPECT_NE(obrazy[a], obrazy[b]) << "views " << a << " and " << b << " look the same";
    // The emulator's maps are on the chart: its petrol map reached the image.
    EXPECT_EQ(obraz(ObrazSterownika::MapaBenzyny + komorka(3, 2), 1)[0], model.mapaBenzyny[komorka(3, 2)]);
}

TEST_F(StronaMapy, ErasingAMapWithoutAControllerOnlyWarns)
{
    otworz(false);
    naStroneMap();
    kliknijPrzycisk(MapaModel::PrzKasujBenzyne);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
    EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(3));
    EXPECT_FALSE(wyslano(KomendaSilnika::KasujMapeBenzyny));
}

TEST_F(StronaMapy, RaisingTheMultiplierWritesItsSettingsAndThe2DTable)
{
    otworz();
    naStroneMap();
    kliknijWykres();
    const std::size_t od = model.zadania.size();
    QTest::keyClick(wykres(), Qt::Key_Up);
    wyslijWszystko();
    ASSERT_FALSE(zadania(TypZapis, PodtypNastawy, od).empty()) << "no settings write";
    ASSERT_FALSE(zadania(TypZapis, PodtypMnoznik2D, od).empty()) << "no 2D multiplier write";
    const auto nastawy = obraz(ObrazSterownika::Nastawy + 64, 32);
    EXPECT_TRUE(std::equal(nastawy.begin(), nastawy.end(), model.nastawy.begin() + 64));
    const auto mnoznik = obraz(ObrazSterownika::Mnoznik2D, EmulatorSterownika::Dlugosc2D);
    EXPECT_TRUE(std::equal(mnoznik.begin(), mnoznik.end(), model.mnoznik2D.begin()));
}

TEST_F(StronaMapy, RaisingACorrectionCurveWritesItsPointsAndItsTable)
{
    otworz();
    naStroneMap();
    const std::size_t od = podniesKrzywaReduktora();
    ASSERT_FALSE(HasFailure());
    const auto blok = zadania(TypZapis, 0x91, od);
    ASSERT_EQ(blok.size(), 1u) << "no corrections block write";
    const auto korekcje = obraz(ObrazSterownika::Korekcje, ObrazSterownika::RozmiarKorekcji);
    EXPECT_TRUE(std::equal(korekcje.begin(), korekcje.end(), model.korekty[1].begin()));
    ASSERT_FALSE(zadania(TypZapis, PodtypNastawy, od).empty());
    const auto punkty = obraz(ObrazSterownika::Nastawy + 144, 16);
    EXPECT_TRUE(std::equal(punkty.begin(), punkty.end(), model.nastawy.begin() + 144));
}

TEST_F(StronaMapy, TheCalibratedCarsReducerCurveKeepsItsEndsWhenRaised)
{
    // The calibrated car: its reducer-temperature curve runs from (98, 141) down to (158, 128)
    // and on to its fixed end at (228, 128).
    skalibrowanyNaStronieMap();
    const std::size_t od = podniesKrzywaReduktora();
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(zadania(TypZapis, 0x91, od).size(), 1u) << "no corrections block write";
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

TEST_F(StronaMapy, ACorrectionGridEditReachesTheControllersOwnCells)
{
    otworz();
    naStroneMap();
    kliknijZakladke(kontrolkaOkna<QTabWidget>(*okno, "pgctrlMapa"), StronaMap::Korekty);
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
    const auto zapisy = zadania(TypZapis, PodtypKorekcjaObrotow, od);
    ASSERT_EQ(zapisy.size(), 1u);
    // The controller walks its own rows: column 2 row 0 is its cell 2 x 12.
    EXPECT_EQ(zapisy[0].ladunek[0] | (zapisy[0].ladunek[1] << 8), 2 * EmulatorSterownika::Wiersze);
    EXPECT_EQ(model.korekcjaObrotow[komorka(2, 0)], 101);
    EXPECT_EQ(model.korekcjaObrotow[komorka(2, 1)], 101);
    EXPECT_EQ(model.korekcjaObrotow[komorka(2, 2)], 100);
    EXPECT_EQ(siatka->item(25, kolumna)->text(), QStringLiteral("1"));
}

TEST_F(StronaMapy, TheAlgorithmButtonAsksAndSwitchesOnlyOnPetrol)
{
    struct Przypadek
    {
        Prompts::Answer odpowiedz;
        bool zapis;  // the settings file is saved first
        bool zmiana;  // the algorithm changes
    };
    const Przypadek przypadki[] = {
        {Prompts::Answer::Cancel, false, false},
        {Prompts::Answer::No, false, true},
        {Prompts::Answer::Yes, true, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(static_cast<int>(p.odpowiedz));
        model = EmulatorSterownika();
        SetUp();
        wyslane.clear();
        otworz();
        QTemporaryDir katalog;
        const QString plik = katalog.filePath(QStringLiteral("before.orvoSet"));
        bool zapytano = false;
        okno->Pliki()->Dialogi().zapisz = [&](QWidget*, const QString&, const QString&, const QString&,
                                              const QString&) {
            zapytano = true;
            return plik;
        };
        naStroneMap();
        prompts->answers = {p.odpowiedz};
        const std::size_t od = model.zadania.size();
        kliknijPrzycisk(MapaModel::PrzOrvo);
        ASSERT_FALSE(prompts->shown.empty());
        EXPECT_EQ(prompts->shown.back().kind, ScriptedPrompts::Kind::YesNoCancel);
        EXPECT_EQ(zapytano, p.zapis);
        EXPECT_EQ(QFileInfo::exists(plik), p.zapis);
        // The controller runs on gas: the switch to petrol goes first, the algorithm waits.
        EXPECT_EQ(wyslano(KomendaSilnika::TrybPracy), p.zmiana);
        EXPECT_FALSE(wyslano(KomendaSilnika::ZmianaAlgorytmu));
        EXPECT_EQ(Pokoj<StronaMap>(*okno).TimerAlgorytmu().isActive(), p.zmiana);
        if (p.zmiana) {
            zegar.Przesun(100);
            EXPECT_EQ(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text(), QStringLiteral("Waiting for fuel change"));
            EXPECT_FALSE(wyslano(KomendaSilnika::ZmianaAlgorytmu));
            ASSERT_TRUE(tykaj([this] { return swiatloBenzyny(*okno); }, 100)) << "the controller never ran on petrol";
            EXPECT_EQ(zadania(TypKomenda, KomendaNaBenzyne, od).size(), 1u);
            zegar.Przesun(100);
            EXPECT_TRUE(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text().isEmpty());
            EXPECT_FALSE(Pokoj<StronaMap>(*okno).TimerAlgorytmu().isActive());
            wyslijWszystko();
            const auto zmiana = zadania(TypKomenda, KomendaAlgorytm, od);
            ASSERT_EQ(zmiana.size(), 1u);
            EXPECT_EQ(zmiana[0].ladunek.at(0), 1);
            EXPECT_EQ(model.nastawy[63], 1);
        } else {
            wyslijWszystko();
            EXPECT_TRUE(zadania(TypKomenda, KomendaNaBenzyne, od).empty());
            EXPECT_TRUE(zadania(TypKomenda, KomendaAlgorytm, od).empty());
            // The chart shows the algorithm in force again.
            EXPECT_TRUE(wykres()->Model().Zaznaczony(MapaModel::PrzStandard));
            EXPECT_FALSE(wykres()->Model().Zaznaczony(MapaModel::PrzOrvo));
        }
        okno.reset();
        TearDown();
    }
}

TEST_F(StronaMapy, TheAlgorithmEditorChangesTheAlgorithmThroughThePage)
{
    struct Przypadek
    {
        Prompts::Answer odpowiedz;
        bool zmiana;
        int wartoscEdytora;
        bool zapis;
    };
    const Przypadek przypadki[] = {
        {Prompts::Answer::Cancel, false, 0, false},
        {Prompts::Answer::No, true, 1, false},
        {Prompts::Answer::Yes, true, 1, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(static_cast<int>(p.odpowiedz));
        model = EmulatorSterownika();
        SetUp();
        wyslane.clear();
        otworz();
        LTKontrolkaNastawy1* e63 = edytorNastawy(*okno, 63);
        ASSERT_NE(e63, nullptr);
        ASSERT_NE(e63->Lista(), nullptr);
        const int orvo = e63->Lista()->findData(1);
        ASSERT_GE(orvo, 0);
        QTemporaryDir katalog;
        const QString plik = katalog.filePath(QStringLiteral("before.orvoSet"));
        okno->Pliki()->Dialogi().zapisz = [&](QWidget*, const QString&, const QString&, const QString&,
                                              const QString&) { return plik; };
        prompts->answers = {p.odpowiedz};
        wybierz(e63, orvo);
        EXPECT_EQ(e63->Nastawa().Value, p.wartoscEdytora);
        // Yes keeps the settings in force in a file before anything is sent.
        EXPECT_EQ(QFileInfo::exists(plik), p.zapis);
        EXPECT_EQ(wyslano(KomendaSilnika::TrybPracy), p.zmiana);
        // The setting itself is never written on its own: the algorithm change carries it.
        EXPECT_FALSE(
            std::any_of(wyslane.begin(), wyslane.end(), [](const auto& k) { return k.first == 2 && k.second == 63; }));
        if (p.zmiana) {
            ASSERT_TRUE(tykaj([this] { return swiatloBenzyny(*okno); }, 100));
            zegar.Przesun(100);
            wyslijWszystko();
            EXPECT_EQ(model.nastawy[63], 1);
        }
        okno.reset();
        TearDown();
    }
}

TEST_F(StronaMapy, TheCorrectionsTabTurnsLightRedWhileACellIsNot100)
{
    for (int wartosc : {100, 101}) {
        SCOPED_TRACE(wartosc);
        model = EmulatorSterownika();
        SetUp();
        model.korekcjaObrotow[komorka(4, 7)] = static_cast<std::uint8_t>(wartosc);
        otworz();
        naStroneMap();
        QTabBar* pasek = kontrolkaOkna<QTabWidget>(*okno, "pgctrlMapa")->tabBar();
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
        okno.reset();
        TearDown();
    }
}

TEST_F(StronaMapy, RaisingTheFlatMultiplierFillsThe2DTableAndReachesTheController)
{
    model.nastawy[63] = 1;
    model.nastawy[95] = 90;
    otworz();
    naStroneMap();
    const auto& u = wykres()->Uklad();
    // A click on the mixture scale gives the chart the keyboard.
    QTest::mouseClick(wykres(), Qt::LeftButton, {}, QPoint(u.skalaX + 20, u.skalaDolOdn - u.skalaWysOdn + 5));
    const std::size_t od = model.zadania.size();
    QTest::keyClick(wykres(), Qt::Key_Up);
    const int wartosc = sterownik->Stan().ObrazSterownika[ObrazSterownika::Nastawy + 95];
    EXPECT_EQ(wartosc, 91);
    const auto tablica = obraz(ObrazSterownika::Mnoznik2D, ObrazSterownika::RozmiarMnoznika2D);
    EXPECT_TRUE(std::all_of(tablica.begin(), tablica.end(), [&](auto b) { return b == wartosc; }));
    EXPECT_EQ(okno->Silnik()->OdczytajNastawe(95).Value, wartosc);
    EXPECT_EQ(okno->Silnik()->OdczytajNastawe(65).Value, wartosc);
    const auto posrednia = wykres()->ObliczWartoscPosrednia();
    ASSERT_TRUE(posrednia.has_value());
    EXPECT_EQ(okno->Silnik()->OdczytajNastawe(24).Value, *posrednia);
    wyslijWszystko();
    const auto komendy = zadania(TypKomenda, 13, od);
    ASSERT_EQ(komendy.size(), 1u);
    EXPECT_EQ(komendy[0].ladunek.at(0), wartosc);
}

TEST_F(StronaMapy, TheAdaptationButtonOpensTheAutoAdaptationWindow)
{
    model.nastawy[63] = 1;
    model.nastawy[119] |= 0x20;
    otworz();
    naStroneMap();
    QWidget* aa = okno->findChild<QWidget*>(QStringLiteral("FrmUstawieniaAA"));
    ASSERT_NE(aa, nullptr);
    EXPECT_FALSE(aa->isVisible());
    kliknijPrzycisk(MapaModel::PrzAdaptacja);
    EXPECT_TRUE(aa->isVisible());
}

// The setting-9 editor's button is marked red while an injector correction is in use: a curve
// point off 128, a correction off 0 and 128, a blocked injector or setting 29; never otherwise.
TEST_F(StronaMapy, TheSetting9EditorIsMarkedWhileAnInjectorCorrectionIsInUse)
{
    struct Przypadek
    {
        const char* nazwa;
        int nastawa;
        int wartosc;
        bool oznaczony;
    };
    const Przypadek przypadki[] = {
        {"no correction", 96, 128, false},     {"correction curve point", 101, 130, true},
        {"injector correction", 108, 5, true}, {"blocked injector", 179, 2, true},
        {"setting 29", 29, 1, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        model = EmulatorSterownika();
        SetUp();
        for (int s = 96; s <= 103; ++s)
            model.nastawy[static_cast<std::size_t>(s)] = 128;
        for (int s : {104, 105, 106, 107, 108, 109, 110, 111, 179, 29})
            model.nastawy[static_cast<std::size_t>(s)] = 0;
        model.nastawy[static_cast<std::size_t>(p.nastawa)] = static_cast<std::uint8_t>(p.wartosc);
        otworz();
        ASSERT_FALSE(HasFatalFailure());
        LTKontrolkaNastawy1* edytor = edytorNastawy(*okno, 9);
        ASSERT_NE(edytor, nullptr);
        auto* panel = edytor->findChild<QWidget*>(QStringLiteral("panelPrzycisku"));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->palette().color(QPalette::Window) == QColor(255, 0, 0), p.oznaczony);
        okno.reset();
        TearDown();
    }
}

// A controller identified outside model group 2 (the emulator's model 3) puts the chart's cursor
// in mode 1; before any identification it keeps its own mode 2.
TEST_F(StronaMapy, AControllerOutsideGroup2SetsTheChartsCursorMode)
{
    otworz(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(wykres()->Model().TrybKursora(), 2);
    OknoTestowe::zegar.Przesun(OkresRozruchu);
    ASSERT_TRUE(tykaj([this] { return !Pokoj<PanelBoczny>(*okno).Centralka()->isHidden(); }, 600)) << "no live data";
    EXPECT_EQ(wykres()->Model().TrybKursora(), 1);
}

TEST_F(StronaMapy, TheLiveCursorStandsAtTheCarsPetrolInjectionTime)
{
    // A learning controller, whose frames leave the chart's picture standing between its new
    // map rows, on a car that injects petrol for 4 ms in every cylinder: 40 in 0.1 ms.
    skalibrowanyNaStronieMap();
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
