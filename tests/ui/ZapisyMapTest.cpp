// What reaches the controller's multiplier curve, RPM-by-load table and maps from the maps page
// and from a settings file, with the controller emulator behind the real link: only what the
// user changed, only inside the controller's own table, and a block the link refuses is read
// back and named.

#include "OknoZEmulatorem.h"

#include "DostepTestowySilnika.h"
#include "MapaModel.h"
#include "NastawyEmulatora.h"
#include "ObrazSterownika.h"
#include "TFrmOdczytUstawien.h"
#include "TModulJezyka.h"
#include "TWykres3D.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <iterator>

namespace {

constexpr int TypZapis = 0x04;
constexpr int PodtypNastawy = 0x8F;
constexpr int PodtypMnoznik2D = 0xB0;
constexpr int PodtypBenzyna = 0xC0;
constexpr int PodtypGaz = 0xD0;
constexpr int PodtypKorekcjaObrotow = 0xAF;

std::size_t komorka(int c, int r)
{
    return static_cast<std::size_t>(c * 32 + r);
}

int slowo(const OdebraneZadanie& z, std::size_t at)
{
    return z.ladunek.at(at) | (z.ladunek.at(at + 1) << 8);
}

class ZapisyMap : public OknoZEmulatorem
{
protected:
    void SetUp() override
    {
        OknoZEmulatorem::SetUp();
        ASSERT_TRUE(m_pliki.isValid());
        // The standard algorithm without the wide range of setting 31: the wide range comes
        // from the maps, whose richest cells lie past 20 ms (20.9 ms petrol, 25.0 ms gas).
        testsupport::ustawAlgorytmEmulatora(model, 0);
        model.nastawy[31] = 0;
        // Multiplier points (x 0.1 ms, y %): 0 ms, 5 ms, 10 ms, 23 ms and the end at 25.5 ms.
        for (int a = 64; a <= 95; ++a)
            model.nastawy[static_cast<std::size_t>(a)] = 0;
        const std::pair<int, int> punkty[] = {{0, 100}, {50, 110}, {100, 105}, {0, 0},    {0, 0}, {0, 0},
                                              {0, 0},   {0, 0},    {0, 0},     {0, 0},    {0, 0}, {0, 0},
                                              {0, 0},   {0, 0},    {230, 104}, {255, 100}};
        for (std::size_t i = 0; i < 16; ++i) {
            model.nastawy[64 + 2 * i] = static_cast<std::uint8_t>(punkty[i].first);
            model.nastawy[65 + 2 * i] = static_cast<std::uint8_t>(punkty[i].second);
        }
        model.korekcjaObrotow.fill(100);
    }

    void start()
    {
        polacz(otoczenieNaZegarze());
        if (!HasFatalFailure()) {
            ASSERT_TRUE(tykaj([this] { return spokoj(); }, 100)) << "the connection's reads never ended";
        }
    }

    // Nothing but live-data requests in the last few link ticks.
    bool spokoj()
    {
        const std::size_t n = model.zadania.size();
        tykaj([] { return false; }, 6);
        return std::all_of(model.zadania.begin() + static_cast<std::ptrdiff_t>(n), model.zadania.end(),
                           [](const OdebraneZadanie& z) { return z.typ == Ramka::Typy::Biezace; });
    }

    std::vector<OdebraneZadanie> zapisy(int podtyp) const
    {
        std::vector<OdebraneZadanie> w;
        for (const auto& z : model.zadania)
            if (z.typ == TypZapis && z.podtyp == podtyp)
                w.push_back(z);
        return w;
    }

    /// Settings writes that reach into the multiplier curve (settings 64..95).
    int zapisyKrzywej() const
    {
        int n = 0;
        for (const auto& z : zapisy(PodtypNastawy)) {
            const int od = slowo(z, 0), ile = slowo(z, 2);
            n += od <= 95 && od + ile > 64 ? 1 : 0;
        }
        return n;
    }

    std::array<std::uint8_t, 32> krzywa() const
    {
        std::array<std::uint8_t, 32> k{};
        std::copy_n(model.nastawy.begin() + 64, 32, k.begin());
        return k;
    }

    QAction* akcja(const char* nazwa) const { return okno->findChild<QAction*>(QString::fromLatin1(nazwa)); }

    void kliknijZakladke(QTabWidget* zakladki, QWidget* strona)
    {
        QTabBar* pasek = zakladki->tabBar();
        QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(zakladki->indexOf(strona)).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(zakladki->currentWidget(), strona);
    }

    TWykres3D* wykres() const { return okno->findChild<TWykres3D*>(); }

    /// The maps page's corrections view with the RPM-by-load grid ("od obrotów" pressed).
    QTableWidget* siatkaKorekcji()
    {
        kliknijZakladke(stronyOkna(*okno), kontrolkaOkna(*okno, "atbsMapy"));
        kliknijZakladke(
            kontrolkaOkna<QTabWidget>(*okno, "pgctrlMapa"),
            kontrolkaOkna<QTabWidget>(*okno, "pgctrlMapa")->findChild<QWidget*>(QStringLiteral("mapaKorekty")));
        const przycisk& p = wykres()->Model().Przyciski()[MapaModel::PrzOdObrotow];
        EXPECT_TRUE(p.pokazany);
        QTest::mouseClick(wykres(), Qt::LeftButton, {}, QPoint((p.left + p.right) / 2, (p.top + p.bottom) / 2));
        QCoreApplication::processEvents();
        QTableWidget* siatka = kontrolkaOkna(*okno, "pnlMapa")->findChild<QTableWidget*>();
        EXPECT_TRUE(siatka && siatka->isVisible());
        return siatka;
    }

    /// The grid's item of table column c, row r.
    static QTableWidgetItem* komorkaSiatki(QTableWidget* siatka, int c, int r) { return siatka->item(25 - r, c + 1); }

    std::uint8_t obraz(std::size_t offset) const
    {
        return DostepTestowySilnika::Sterownik(*okno->Silnik()).Stan().ObrazSterownika[offset];
    }

    QString plik(const QString& nazwa) const { return m_pliki.filePath(nazwa); }

private:
    QTemporaryDir m_pliki;
};

}  // namespace

TEST_F(ZapisyMap, ConnectingAndReconnectingLeaveAMultiplierCurvePast20msAsTheControllerHasIt)
{
    const auto przed = krzywa();
    start();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(zapisyKrzywej(), 0) << "connecting wrote the multiplier curve";
    EXPECT_EQ(krzywa(), przed);

    // Opened, the chart shows the whole curve on the wide axis and still writes nothing.
    kliknijZakladke(stronyOkna(*okno), kontrolkaOkna(*okno, "atbsMapy"));
    tykaj([this] { return spokoj(); }, 20);
    EXPECT_EQ(wykres()->ZakresX(), 255);
    EXPECT_EQ(wykres()->PunktyMnoznika().size(), 5u);
    EXPECT_EQ(zapisyKrzywej(), 0);

    // Disconnected and connected again from the menu, with the maps page open this time.
    akcja("menuPolaczRozlacz")->trigger();
    ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 50));
    akcja("menuPolaczRozlacz")->trigger();
    ASSERT_TRUE(tykaj([this] { return okno->Silnik()->CzyPolaczony() && spokoj(); }, 500));
    EXPECT_EQ(zapisyKrzywej(), 0) << "reconnecting wrote the multiplier curve";
    EXPECT_EQ(krzywa(), przed);
    EXPECT_EQ(wykres()->PunktyMnoznika().size(), 5u);
}

TEST_F(ZapisyMap, CorrectionGridCellsOutsideTheControllersTableAreNotEditableAndNeverSent)
{
    // The controller's table: 16 columns (600..5100 rpm) of 12 rows.
    start();
    ASSERT_FALSE(HasFatalFailure());
    QTableWidget* siatka = siatkaKorekcji();
    ASSERT_NE(siatka, nullptr);
    for (const auto& [c, r] : {std::pair{15, 11}, std::pair{0, 0}}) {
        QTableWidgetItem* it = komorkaSiatki(siatka, c, r);
        EXPECT_TRUE(it->flags() & Qt::ItemIsEnabled) << c << "," << r;
        EXPECT_EQ(it->text(), QStringLiteral("0"));
    }
    for (const auto& [c, r] : {std::pair{16, 0}, std::pair{19, 24}, std::pair{0, 12}}) {
        QTableWidgetItem* it = komorkaSiatki(siatka, c, r);
        EXPECT_FALSE(it->flags() & (Qt::ItemIsEnabled | Qt::ItemIsSelectable)) << c << "," << r;
        EXPECT_TRUE(it->text().isEmpty()) << c << "," << r;
    }

    // A click outside the table selects nothing there.
    QTest::mouseClick(siatka->viewport(), Qt::LeftButton, {},
                      siatka->visualItemRect(komorkaSiatki(siatka, 17, 3)).center());
    EXPECT_FALSE(komorkaSiatki(siatka, 17, 3)->isSelected());

    // The whole grid selected (Ctrl+A) and raised (Ctrl+Up).
    const std::size_t od = model.zadania.size();
    QTest::keyClick(siatka, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(siatka, Qt::Key_Up, Qt::ControlModifier);
    tykaj([this] { return spokoj(); }, 50);
    std::vector<OdebraneZadanie> nowe(model.zadania.begin() + static_cast<std::ptrdiff_t>(od), model.zadania.end());
    std::vector<OdebraneZadanie> korekcje;
    std::copy_if(nowe.begin(), nowe.end(), std::back_inserter(korekcje),
                 [](const auto& z) { return z.typ == TypZapis && z.podtyp == PodtypKorekcjaObrotow; });
    ASSERT_EQ(korekcje.size(), 1u);
    // The controller's 192 cells from its first, none past them.
    EXPECT_EQ(slowo(korekcje[0], 0), 0);
    EXPECT_LE(slowo(korekcje[0], 2), 16 * 12);
    for (int c = 0; c < 16; ++c)
        for (int r = 0; r < 12; ++r)
            ASSERT_EQ(model.korekcjaObrotow[komorka(c, r)], 101) << c << "," << r;
    // Outside the controller's table nothing changed, not even in the program's image.
    for (const auto& [c, r] : {std::pair{16, 0}, std::pair{19, 14}, std::pair{15, 12}}) {
        EXPECT_EQ(obraz(ObrazSterownika::KorekcjaObrotow + komorka(c, r)), 100) << c << "," << r;
        EXPECT_TRUE(komorkaSiatki(siatka, c, r)->text().isEmpty());
    }
    EXPECT_EQ(komorkaSiatki(siatka, 15, 11)->text(), QStringLiteral("1"));
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(ZapisyMap, AltArrowsOnTheCorrectionGridWriteEveryCellOfTheControllersTable)
{
    // The controller's table: 16 columns of 12 rows, 192 cells, all 100 to begin with.
    start();
    ASSERT_FALSE(HasFatalFailure());
    QTableWidget* siatka = siatkaKorekcji();
    ASSERT_NE(siatka, nullptr);
    struct Krok
    {
        Qt::Key klawisz;
        int wartosc;  // every cell of the controller's table afterwards
    };
    for (const Krok& k : {Krok{Qt::Key_Up, 101}, Krok{Qt::Key_Down, 100}, Krok{Qt::Key_Down, 99}}) {
        SCOPED_TRACE(k.wartosc);
        const std::size_t od = model.zadania.size();
        QTest::keyClick(siatka, k.klawisz, Qt::AltModifier);
        tykaj([this] { return spokoj(); }, 50);
        std::vector<OdebraneZadanie> korekcje;
        std::copy_if(model.zadania.begin() + static_cast<std::ptrdiff_t>(od), model.zadania.end(),
                     std::back_inserter(korekcje),
                     [](const auto& z) { return z.typ == TypZapis && z.podtyp == PodtypKorekcjaObrotow; });
        ASSERT_EQ(korekcje.size(), 1u);
        // One run over the controller's 192 cells, from its first.
        EXPECT_EQ(slowo(korekcje[0], 0), 0);
        EXPECT_EQ(slowo(korekcje[0], 2), 16 * 12);
        for (int c = 0; c < 16; ++c)
            for (int r = 0; r < 12; ++r)
                ASSERT_EQ(model.korekcjaObrotow[komorka(c, r)], k.wartosc) << c << "," << r;
        EXPECT_EQ(komorkaSiatki(siatka, 15, 11)->text(), QString::number(k.wartosc - 100));
        // Outside the controller's table nothing changed, not even in the program's image.
        for (const auto& [c, r] : {std::pair{16, 0}, std::pair{10, 12}, std::pair{19, 24}})
            EXPECT_EQ(obraz(ObrazSterownika::KorekcjaObrotow + komorka(c, r)), 100) << c << "," << r;
    }
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(ZapisyMap, ABlockOfASettingsFileTheLinkRefusesIsReadBackAndNamed)
{
    // A controller whose maps of 32 columns by 16 rows (512 cells) do not fit in one write
    // frame, and neither does its RPM-by-load table; its settings and 2D multiplier do.
    model.kolumny = 32;
    model.wiersze = 16;
    model.Domyslne();
    model.nastawy[63] = 0;
    start();
    ASSERT_FALSE(HasFatalFailure());

    // The car's settings saved to a file through the menu.
    const QString f = plik(QStringLiteral("car.orvoSet"));
    Pokoj<PlikiOkna>(*okno).Dialogi().zapisz = [f](QWidget*, const QString&, const QString&, const QString&,
                                                   const QString&) { return f; };
    Pokoj<PlikiOkna>(*okno).Dialogi().otworz = [f](QWidget*, const QString&, const QString&) { return f; };
    akcja("Zapiszustawieniazpliku1")->trigger();
    ASSERT_TRUE(tykaj([this] { return spokoj(); }, 50));

    // Meanwhile the controller learnt other maps and another RPM correction.
    model.mapaBenzyny[komorka(1, 1)] = 77;
    model.mapaGazu[komorka(30, 15)] = 66;
    model.korekcjaObrotow[komorka(2, 3)] = 120;

    // The file sent back with every block chosen.
    Pokoj<PlikiOkna>(*okno).Dialogi().modalnie = [](QDialog& d) {
        auto& w = static_cast<TFrmOdczytUstawien&>(d);
        d.show();
        for (QCheckBox* wybor : {w.wNastawy, w.wMapaB, w.wMapaGaz, w.wMnoznik3})
            QTest::mouseClick(wybor, Qt::LeftButton, {}, QPoint(4, wybor->height() / 2));
        QTest::mouseClick(w.Button2, Qt::LeftButton);
    };
    prompts->shown.clear();
    model.zadania.clear();
    akcja("Odczytajzpliku1")->trigger();
    ASSERT_TRUE(tykaj([this] { return !prompts->shown.empty() && spokoj(); }, 200)) << "the user was never told";

    // The settings and the 2D multiplier were written; the maps and the RPM correction were not.
    EXPECT_FALSE(zapisy(PodtypNastawy).empty());
    EXPECT_FALSE(zapisy(PodtypMnoznik2D).empty());
    EXPECT_TRUE(zapisy(PodtypBenzyna).empty());
    EXPECT_TRUE(zapisy(PodtypGaz).empty());
    EXPECT_TRUE(zapisy(PodtypKorekcjaObrotow).empty());

    // One message names the blocks that were not written.
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
    const QStringList linie = prompts->shown[0].text.split(QLatin1Char('\n'));
    EXPECT_EQ(linie.first(), okno->Jezyk()->Komunikat(60));
    const QStringList nazwy = linie.mid(linie.size() - 3);
    const TModulJezyka& j = *okno->Jezyk();
    EXPECT_EQ(nazwy, (QStringList{j.TekstKomponentu(775), j.TekstKomponentu(776), j.TekstKomponentu(778)}));
    EXPECT_FALSE(prompts->shown[0].text.contains(j.TekstKomponentu(774)));

    // The window holds and shows what the controller holds, not what the file had.
    EXPECT_EQ(obraz(ObrazSterownika::MapaBenzyny + komorka(1, 1)), 77);
    EXPECT_EQ(obraz(ObrazSterownika::MapaGazu + komorka(30, 15)), 66);
    EXPECT_EQ(obraz(ObrazSterownika::KorekcjaObrotow + komorka(2, 3)), 120);
    QTableWidget* siatka = siatkaKorekcji();
    ASSERT_NE(siatka, nullptr);
    EXPECT_EQ(komorkaSiatki(siatka, 2, 3)->text(), QStringLiteral("20"));
}
