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
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

namespace {

// The controller's request types and subtypes the page's edits become.
constexpr int TypZapis = 0x04;
constexpr int PodtypNastawy = 0x8F;
constexpr int PodtypMnoznik2D = 0xB0;

}  // namespace

/// The main window on the emulator of a controller, driven through the maps page's controls: what
/// the page does needs the window here (its key preview, its setting editors, its settings file
/// and windows); the page's own behaviour is tested on the page alone.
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

    std::span<const std::uint8_t> obraz(std::size_t od, std::size_t ile) const
    {
        return std::span<const std::uint8_t>(sterownik->Stan().ObrazSterownika).subspan(od, ile);
    }

    EmulatorSterownika model;
    PortEmulatora* port = nullptr;
    TSterownik* sterownik = nullptr;
};

// The chart's series colours are the stored ones (values 14, 15 and 16, 0x00BBGGRR), which the
// window reads and hands to the maps page.
TEST_F(StronaMapy, TheChartTakesTheStoredSeriesColours)
{
    zapisz({{"14", 0x00C000}, {"15", 0x800080}, {"16", 0x0080FF}});
    otworz();
    EXPECT_EQ(wykres()->Model().KolorBenzyny()[0], 0x00C000);
    EXPECT_EQ(wykres()->Model().KolorGazu()[0], 0x800080);
    EXPECT_EQ(wykres()->Model().KolorRoznicy()[0], 0x0080FF);
}

// The page asks the window for its notice; the notice is the window's warning.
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

// The chart's keys reach it through the window's key preview.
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

// The window's algorithm editor hands the change to the page, and Yes saves the window's settings file.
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
        Pokoj<PlikiOkna>(*okno).Dialogi().zapisz = [&](QWidget*, const QString&, const QString&, const QString&,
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
