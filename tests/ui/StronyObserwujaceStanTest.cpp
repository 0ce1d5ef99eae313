// The car-parameters page, the maps page and the side panel built on their own with a real
// engine, without the main window: each follows what the engine announces of its data.
#include "../engine/ProbkiArchiwow.h"

#include "ArchiwumZip.h"
#include "KontrolkiOkna.h"
#include "MarkiIModele.h"
#include "PanelBoczny.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"
#include "StronaMap.h"
#include "StronaParametrowAuta.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TWykres3D.h"
#include "Zegar.h"

#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <string>

namespace {

class StronaParametrowAutaSama : public ::testing::Test
{
protected:
    void SetUp() override
    {
        okno = std::make_unique<QWidget>();
        new QVBoxLayout(okno.get());
        StronaParametrowAuta::Okno o;
        o.wyslij = [](int, int, int, const std::uint8_t*, int) {};
        o.zdarzenie = [](int, int, int, int, void*, const std::uint8_t*, int) {};
        o.edytor = [](int) { return nullptr; };
        o.miaryUkladu = [] { return std::array<int, 3>{8, 100, 100}; };
        o.zablokujOdswiezanie = [](bool) {};
        strona = std::make_unique<StronaParametrowAuta>(okno.get(), silnik, jezyk, marki, zegar, std::move(o));
        strona->UtworzPola();
    }

    QTextEdit& notatka() { return *kontrolkaOkna<QTextEdit>(*okno, "Memo1"); }

    QTemporaryDir dir;
    TSilnikAplikacji silnik{QStringLiteral("/nonexistent/orvo-test/libftd2xx-missing.so")};
    TModulJezyka jezyk;
    MarkiIModele marki;
    ZegarReczny zegar;
    std::unique_ptr<QWidget> okno;
    std::unique_ptr<StronaParametrowAuta> strona;
};

// Opening a settings file or a recording through the engine brings its note onto the page, with
// nobody handing the page the text; a file the engine cannot read leaves the user's note as typed.
TEST_F(StronaParametrowAutaSama, TheNoteFollowsTheFileTheEngineOpens)
{
    notatka().setPlainText(QStringLiteral("typed by the user"));
    EXPECT_EQ(silnik.NotatkaUstawien(), QStringLiteral("typed by the user"));

    const WynikOtwarcia zly =
        silnik.OtworzPlikUstawien(dir.filePath(QStringLiteral("none.orvoSet")), ArchiwumZip::hasloStrony());
    ASSERT_FALSE(zly.ok());
    EXPECT_EQ(notatka().toPlainText(), QStringLiteral("typed by the user"));

    probki::Probka p;
    p.notatka = QStringLiteral("Settings file note");
    const QString ustawienia = dir.filePath(QStringLiteral("car.orvoSet"));
    ASSERT_TRUE(PlikUstawien::zapisz(ustawienia, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());
    ASSERT_TRUE(silnik.OtworzPlikUstawien(ustawienia, ArchiwumZip::hasloStrony()).ok());
    EXPECT_EQ(notatka().toPlainText(), QStringLiteral("Settings file note"));

    p.notatka = QStringLiteral("Recording note");
    const QString nagranie = dir.filePath(QStringLiteral("car.orvoScope"));
    ASSERT_TRUE(PlikOscyloskopu::zapisz(nagranie, ArchiwumZip::hasloStrony(), 0, p.oscyloskop()).ok());
    const auto z = PlikOscyloskopu::odczytaj(nagranie, ArchiwumZip::hasloStrony());
    ASSERT_TRUE(z.ok());
    silnik.OtworzNagranie(nagranie, z.wartosc());
    EXPECT_EQ(notatka().toPlainText(), QStringLiteral("Recording note"));
    // The page's own edit goes back to the engine as before.
    EXPECT_EQ(silnik.NotatkaUstawien(), QStringLiteral("Recording note"));
}

// The page may go before the engine: an announcement after that reaches nothing.
TEST_F(StronaParametrowAutaSama, AnEngineThatOutlivesThePageAnnouncesToNoOne)
{
    strona.reset();
    okno.reset();
    probki::Probka p;
    const QString ustawienia = dir.filePath(QStringLiteral("car.orvoSet"));
    ASSERT_TRUE(PlikUstawien::zapisz(ustawienia, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());
    EXPECT_TRUE(silnik.OtworzPlikUstawien(ustawienia, ArchiwumZip::hasloStrony()).ok());
    EXPECT_EQ(silnik.NotatkaUstawien(), p.notatka);
}

// The maps page takes a file's model and maps from the engine as it opens the file: the chart's
// cursor follows the model (outside group 2 it takes mode 1) and the maps count as read, so the
// chart's wide range looks at them; a file that cannot be read leaves the chart as it was.
TEST(StronaMapSama, TheChartFollowsTheModelAndMapsOfTheFileTheEngineOpens)
{
    const struct
    {
        int indeksModelu;
        int trybKursora;
    } przypadki[] = {{2, 1}, {6, 2}};
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.indeksModelu);
        QTemporaryDir dir;
        TSilnikAplikacji silnik{QStringLiteral("/nonexistent/orvo-test/libftd2xx-missing.so")};
        TModulJezyka jezyk;
        QWidget okno;
        new QVBoxLayout(&okno);
        StronaMap mapy(&okno, silnik, jezyk, {});
        const MapaModel& model = mapy.Wykres()->Model();
        ASSERT_FALSE(model.MapyOdczytane());
        ASSERT_EQ(model.TrybKursora(), 2);

        ASSERT_FALSE(
            silnik.OtworzPlikUstawien(dir.filePath(QStringLiteral("none.orvoSet")), ArchiwumZip::hasloStrony()).ok());
        EXPECT_FALSE(model.MapyOdczytane());
        EXPECT_EQ(model.TrybKursora(), 2);

        probki::Probka p;
        p.identyfikacja[UkladArchiwow::Id::IndeksModelu] = static_cast<std::uint8_t>(c.indeksModelu);
        const QString plik = dir.filePath(QStringLiteral("car.orvoSet"));
        ASSERT_TRUE(PlikUstawien::zapisz(plik, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());
        ASSERT_TRUE(silnik.OtworzPlikUstawien(plik, ArchiwumZip::hasloStrony()).ok());
        EXPECT_TRUE(model.MapyOdczytane());
        EXPECT_EQ(model.TrybKursora(), c.trybKursora);
    }
}

// The side panel shows the displays a file's model can fill as the engine opens the file:
// parameter 19 for group 1, 8 for group 2, 12 for group 3 of the fourth version 1.
TEST(PanelBocznySam, TheModelDisplaysFollowTheFileTheEngineOpens)
{
    const struct
    {
        int indeksModelu;
        int wersjaCzwarta;
        bool p19, p8, p12;
    } przypadki[] = {
        {2, 0, true, false, false}, {6, 1, true, true, true}, {5, 1, false, true, false}, {3, 1, false, false, false}};
    QTemporaryDir dir;
    TSilnikAplikacji silnik{QStringLiteral("/nonexistent/orvo-test/libftd2xx-missing.so")};
    TModulJezyka jezyk;
    ZegarReczny zegar;
    QWidget okno;
    new QVBoxLayout(&okno);
    PanelBoczny panel(&okno, zegar, {});
    panel.UtworzKontrolki(silnik, jezyk);
    const auto ukryty = [&okno](int id) {
        return kontrolkaOkna<QWidget>(okno, ("LTParametrBiezacy" + std::to_string(id)).c_str())->isHidden();
    };
    for (const auto& c : przypadki) {
        SCOPED_TRACE(c.indeksModelu);
        probki::Probka p;
        p.identyfikacja[UkladArchiwow::Id::IndeksModelu] = static_cast<std::uint8_t>(c.indeksModelu);
        p.identyfikacja[UkladArchiwow::Id::WersjaCzwarta] = static_cast<std::uint8_t>(c.wersjaCzwarta);
        const QString plik = dir.filePath(QStringLiteral("car%1.orvoSet").arg(c.indeksModelu));
        ASSERT_TRUE(PlikUstawien::zapisz(plik, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());
        ASSERT_TRUE(silnik.OtworzPlikUstawien(plik, ArchiwumZip::hasloStrony()).ok());
        EXPECT_EQ(!ukryty(19), c.p19);
        EXPECT_EQ(!ukryty(8), c.p8);
        EXPECT_EQ(!ukryty(12), c.p12);
    }
}

}  // namespace
