// Every window and command of the main window, reached through the controls a user touches,
// with the controller emulator behind the real link.

#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknoZEmulatorem.h"
#include "PodczasPytania.h"

#include "../engine/ProbkiArchiwow.h"

#include "ArchiwumZip.h"
#include "HistoriaZmian.h"
#include "IdentyfikacjaSterownika.h"
#include "LTKontrolkaNastawy1.h"
#include "MessageBoxPrompts.h"
#include "NastawyEmulatora.h"
#include "PanelBoczny.h"
#include "PlikUstawien.h"
#include "StronaFirmware.h"
#include "StronaOscyloskopu.h"
#include "TFrmAutoWyszukiwanie.h"
#include "TFrmDuzyWskaznik.h"
#include "TFrmKorektyWtryskiwaczy.h"
#include "TFrmOdczytUstawien.h"
#include "TFrmOpoznieniePrzelaczenia.h"
#include "TFrmRamkiZamrozone.h"
#include "TFrmSterownikInfo.h"
#include "TFrmSzybkiStart.h"
#include "TFrmUstawieniaAA.h"
#include "TFrmUstawieniaDzwieku.h"
#include "TFrmUstawieniaObrotow.h"
#include "TFrmWpg.h"
#include "TFrmWykrywanieTypuWtrysku.h"
#include "TModulJezyka.h"
#include "TScope.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <climits>
#include <set>

namespace {

using K = ScriptedPrompts::Kind;

/// A connected window whose commands to the engine are recorded (code, number).
class TFrmGuiDostepnosc : public OknoZEmulatorem
{
protected:
    void SetUp() override
    {
        OknoZEmulatorem::SetUp();
        // The controller has the settings behind every "..." window and runs the adaptive
        // algorithm, so the adaptation editor is the one shown.
        for (int adres : {177, 180, 181, 184})
            model.flagi[static_cast<std::size_t>(adres)] = 1;
        model.nastawy[63] = 1;
        model.nastawy[19] = 77;
    }

    /// Connected and with live data; with `przed`, prepared first and not waited for.
    void start(const std::function<void(TFrmGui&)>& przed = {})
    {
        OtoczenieOkna o = otoczenieNaZegarze();
        o.podgladKomend = [this](int kod, int numer) { komendy.emplace_back(kod, numer); };
        polacz(o, przed, !przed);
    }

    /// A key released where the user's keys go: the focused control, or the window without one.
    void zwolnijKlawisz(Qt::Key k)
    {
        QWidget* cel = QApplication::focusWidget() ? QApplication::focusWidget() : okno.get();
        QTest::keyRelease(cel, k);
    }

    bool wyslano(int kod) const
    {
        for (const auto& [k, n] : komendy)
            if (k == kod)
                return true;
        return false;
    }

    /// The "..." button of the main window's editor of a setting.
    QPushButton* przyciskNastawy(int adres) const
    {
        auto* e = okno->findChild<LTKontrolkaNastawy1*>(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(adres));
        return e ? e->findChild<QPushButton*>(QStringLiteral("przycisk")) : nullptr;
    }

    /// A four-cylinder settings file in this folder, and program settings whose stored port is
    /// COM901, an alias of a plain file where no controller answers: the search runs while the
    /// file is opened.
    QString PlikUstawienBezSterownika(const QTemporaryDir& pliki)
    {
        const QString plik = pliki.filePath(QStringLiteral("car.orvoSet"));
        probki::Probka p;
        p.identyfikacja[UkladArchiwow::Id::LiczbaCylindrow] = 4;
        EXPECT_TRUE(PlikUstawien::zapisz(plik, ArchiwumZip::hasloStrony(), 0, p.ustawienia()).ok());
        zapisz({{"4", 1}, {"Ports/COM901", plikUstawien()}});
        return plik;
    }

    /// The automatic-search window the program entry gives the main window.
    TFrmAutoWyszukiwanie* oknoSzukania() const
    {
        return kontrolkaOkna<TFrmAutoWyszukiwanie>(*okno, "FrmAutoWyszukiwanie");
    }

    void stronaZakladka(QWidget* strona)
    {
        QTabBar* pasek = stronyOkna(*okno)->tabBar();
        QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(stronyOkna(*okno)->indexOf(strona)).center());
        ASSERT_EQ(stronyOkna(*okno)->currentWidget(), strona);
    }

    QAction* pozycjaMenu(const char* nazwa) const { return okno->findChild<QAction*>(QString::fromLatin1(nazwa)); }

    /// The firmware window, by its name.
    QDialog* oknoFirmware() const
    {
        auto* o = okno->findChild<QDialog*>(QStringLiteral("FrmAktualizacjaOprogramowania"));
        EXPECT_NE(o, nullptr);
        return o;
    }

    /// Every setting value the controller was told to write from request `od` on, in order:
    /// address, value.
    std::vector<std::pair<int, int>> zapisyNastaw(std::size_t od) const
    {
        std::vector<std::pair<int, int>> zapisy;
        for (std::size_t i = od; i < model.zadania.size(); ++i) {
            const OdebraneZadanie& z = model.zadania[i];
            if (z.typ != 0x04 || z.podtyp != 0x8F || z.ladunek.size() < 4)
                continue;
            const int adres = z.ladunek[0] | (z.ladunek[1] << 8);
            const int ile = z.ladunek[2] | (z.ladunek[3] << 8);
            for (int k = 0; k < ile && 4 + static_cast<std::size_t>(k) < z.ladunek.size(); ++k)
                zapisy.emplace_back(adres + k, z.ladunek[4 + static_cast<std::size_t>(k)]);
        }
        return zapisy;
    }

    /// Whether the controller has confirmed a write of this setting.
    bool potwierdzona(int adres) const
    {
        const std::vector<int> n = numery(KomunikatLacza::NastawaZapisana);
        return std::find(n.begin(), n.end(), adres) != n.end();
    }

    std::vector<std::pair<int, int>> komendy;
};

}  // namespace

TEST_F(TFrmGuiDostepnosc, SettingsPageEditorsAreLaidOutAndDrawn)
{
    // The standard algorithm, with its calibration settings and the RPM-adaptation editor.
    model.nastawy[63] = 0;
    model.flagi[176] = 1;
    start();
    okno->resize(1200, 800);
    stronaZakladka(kontrolkaOkna(*okno, "atbsNastawy"));
    QCoreApplication::processEvents();
    const QImage strona = kontrolkaOkna(*okno, "atbsNastawy")->grab().toImage();
    int narysowane = 0;
    for (const char* nazwa : {"grdpnlUstawieniaAuta", "grdpnlKonfiguracjaInstalacji", "pnlAdaptacja",
                              "grdpnlPrzelaczenieGaz", "grdpnlPrzelaczenieBenzyna"}) {
        SCOPED_TRACE(nazwa);
        auto* panel = kontrolkaOkna(*okno, "atbsNastawy")->findChild<QWidget*>(QString::fromLatin1(nazwa));
        ASSERT_NE(panel, nullptr);
        int widoczne = 0;
        for (auto* e : panel->findChildren<LTKontrolkaNastawy1*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!e->isVisible())
                continue;
            ++widoczne;
            const QRect r(e->mapTo(kontrolkaOkna(*okno, "atbsNastawy"), QPoint(0, 0)), e->size());
            EXPECT_GE(r.height(), e->sizeHint().height()) << e->objectName().toStdString();
            EXPECT_GT(r.width(), 100) << e->objectName().toStdString();
            // The label's text is drawn: the line holds more than one colour.
            std::set<QRgb> kolory;
            for (int x = r.left(); x < r.left() + r.width() / 3; ++x)
                kolory.insert(strona.pixel(x, r.center().y()));
            if (kolory.size() > 1)
                ++narysowane;
        }
        EXPECT_GT(widoczne, 0);
    }
    EXPECT_GT(narysowane, 30);

    // The calibration settings live on the calibration page.
    stronaZakladka(kontrolkaOkna(*okno, "atbsKalibracja"));
    QCoreApplication::processEvents();
    for (int adres : {48, 49}) {
        LTKontrolkaNastawy1* e = edytorNastawy(*okno, adres);
        ASSERT_TRUE(e->isVisible()) << adres;
        EXPECT_GE(e->height(), e->sizeHint().height()) << adres;
    }
}

TEST_F(TFrmGuiDostepnosc, CarParametersCaptionTheirTimesAndTheErrorsPageItsBoxes)
{
    start();
    okno->resize(1200, 800);
    stronaZakladka(kontrolkaOkna(*okno, "atbsParametryAuta"));
    QCoreApplication::processEvents();
    // The caption a user reads beside a value: the visible text on the value's line, left of it.
    const auto podpis = [this](QWidget* wartosc) {
        const QRect r(wartosc->mapTo(kontrolkaOkna(*okno, "atbsParametryAuta"), QPoint(0, 0)), wartosc->size());
        QString tekst;
        int najblizej = INT_MAX;
        for (QLabel* l : kontrolkaOkna(*okno, "atbsParametryAuta")->findChildren<QLabel*>()) {
            if (!l->isVisible() || l == wartosc)
                continue;
            const QRect p(l->mapTo(kontrolkaOkna(*okno, "atbsParametryAuta"), QPoint(0, 0)), l->size());
            if (p.right() < r.left() && p.center().y() >= r.top() && p.center().y() <= r.bottom()
                && r.left() - p.right() < najblizej) {
                najblizej = r.left() - p.right();
                tekst = l->text();
            }
        }
        return tekst;
    };
    struct Wartosc
    {
        QWidget* kontrolka;
        QString podpis;
    };
    const auto naStronie = [this](const char* nazwa) {
        return kontrolkaOkna(*okno, "atbsParametryAuta")->findChild<QWidget*>(QString::fromLatin1(nazwa));
    };
    const Wartosc wartosci[] = {
        {naStronie("lblPracaBenzyna"), QStringLiteral("Petrol")},
        {naStronie("lblPracaGaz"), QStringLiteral("Gas")},
        {naStronie("lblCzasDoPrzegldu"), QStringLiteral("Time to service")},
        {naStronie("cbxCzasDoPrzegladu"), QStringLiteral("Service interval [km]")},
    };
    for (const Wartosc& w : wartosci) {
        SCOPED_TRACE(w.podpis.toStdString());
        ASSERT_NE(w.kontrolka, nullptr);
        ASSERT_TRUE(w.kontrolka->isVisible());
        EXPECT_EQ(podpis(w.kontrolka), w.podpis);
    }
    // The working times are told apart from the other numbers by the title of their box.
    auto* ramkaCzasow = qobject_cast<QGroupBox*>(naStronie("lblPracaGaz")->parentWidget());
    ASSERT_NE(ramkaCzasow, nullptr);
    EXPECT_EQ(ramkaCzasow->title(), QStringLiteral("Working time <HH>-<MM>-<SS>"));

    stronaZakladka(kontrolkaOkna(*okno, "atbsBledy"));
    QCoreApplication::processEvents();
    const std::pair<QWidget*, QString> listy[] = {
        {okno->findChild<QTextEdit*>(QStringLiteral("memBledyBiezace")), QStringLiteral("Current errors")},
        {okno->findChild<QTextEdit*>(QStringLiteral("memBledyZarejestrowane")), QStringLiteral("Registered errors")},
        {okno->findChild<QTextEdit*>(QStringLiteral("memoRejestrStanuPracy")), QStringLiteral("Work state register")},
    };
    for (const auto& [lista, tytul] : listy) {
        SCOPED_TRACE(tytul.toStdString());
        ASSERT_TRUE(lista->isVisible());
        auto* ramka = qobject_cast<QGroupBox*>(lista->parentWidget());
        ASSERT_NE(ramka, nullptr) << "the list has no titled box";
        EXPECT_TRUE(ramka->isVisible());
        EXPECT_EQ(ramka->title(), tytul);
    }
}

TEST_F(TFrmGuiDostepnosc, TheNozzleDiameterTakesHalfTheCarFieldsWidthOnTheFirstVisit)
{
    start();
    okno->resize(1200, 800);
    QCoreApplication::processEvents();
    // The window lays itself out on its clock while the settings page is the one shown.
    zegar.Przesun(10);
    LTKontrolkaNastawy1* dysza = edytorNastawy(*okno, 11);
    ASSERT_NE(dysza, nullptr);
    stronaZakladka(kontrolkaOkna(*okno, "atbsParametryAuta"));
    QCoreApplication::processEvents();
    ASSERT_TRUE(dysza->isVisible());
    QWidget* pola = kontrolkaOkna(*okno, "atbsParametryAuta")->findChild<QWidget*>(QStringLiteral("grdpnlParametryG1"));
    QWidget* panelDyszy =
        kontrolkaOkna(*okno, "atbsParametryAuta")->findChild<QWidget*>(QStringLiteral("pnlSrednicaDyszy"));
    ASSERT_TRUE(pola && panelDyszy);
    const int szerokosc = pola->width();
    EXPECT_EQ(panelDyszy->width(), szerokosc / 2);
    EXPECT_EQ(dysza->width(), panelDyszy->width());

    // The same after the window changes its size.
    okno->resize(1000, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(panelDyszy->width(), pola->width() / 2);
}

TEST_F(TFrmGuiDostepnosc, FreezeFramesKeepTheirNamesAndHeaderInViewWhileScrolling)
{
    model.cylindry = 8;  // 26 rows: more than the window shows
    // A controller that keeps freeze frames.
    model.generacja = 12;
    model.nastawy[119] |= 0x40;
    start();
    okno->resize(okno->minimumSizeHint());
    stronaZakladka(kontrolkaOkna(*okno, "atbsBledy"));
    QTest::mouseClick(okno->findChild<QPushButton*>(QStringLiteral("btnRamkiZamrozone")), Qt::LeftButton);
    ASSERT_TRUE(tykaj([this] { return Pokoj<OknaProgramu>(*okno).RamkiZamrozone()->isVisible(); }, 200))
        << "enabled " << okno->findChild<QPushButton*>(QStringLiteral("btnRamkiZamrozone"))->isEnabled() << ", prompts "
        << prompts->shown.size();
    QTableWidget* siatka = Pokoj<OknaProgramu>(*okno).RamkiZamrozone()->advsgridRamki;
    QCoreApplication::processEvents();
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).RamkiZamrozone()->minimumHeight(), okno->height());
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).RamkiZamrozone()->height(), okno->height());

    const QRect v = siatka->viewport()->geometry();
    const QRect nazwy(v.x(), v.y(), siatka->columnWidth(0), v.height());
    const QRect naglowek(v.x(), v.y(), v.width(), siatka->rowHeight(0));
    QScrollBar* poziomy = siatka->horizontalScrollBar();
    QScrollBar* pionowy = siatka->verticalScrollBar();
    ASSERT_GT(poziomy->maximum(), 0) << "the records fit: nothing to scroll";
    ASSERT_GT(pionowy->maximum(), 0) << "the rows fit: nothing to scroll";

    // The user drags the scroll bars to their ends: the names and the header row stay.
    const QImage przed = siatka->grab().toImage();
    poziomy->setValue(poziomy->maximum());
    QCoreApplication::processEvents();
    const QImage wPrawo = siatka->grab().toImage();
    EXPECT_EQ(wPrawo.copy(nazwy), przed.copy(nazwy)) << "the names scrolled away";
    EXPECT_NE(wPrawo.copy(naglowek), przed.copy(naglowek)) << "the header row does not follow its columns";
    pionowy->setValue(pionowy->maximum());
    QCoreApplication::processEvents();
    const QImage wDol = siatka->grab().toImage();
    EXPECT_EQ(wDol.copy(naglowek), wPrawo.copy(naglowek)) << "the header row scrolled away";
    EXPECT_NE(wDol.copy(nazwy), wPrawo.copy(nazwy)) << "the names do not follow their rows";
}

TEST_F(TFrmGuiDostepnosc, EveryDotsButtonOpensItsWindow)
{
    start();
    stronaZakladka(kontrolkaOkna(*okno, "atbsNastawy"));
    struct Przypadek
    {
        int adres;
        QWidget* okno;
    };
    const Przypadek przypadki[] = {
        {3, Pokoj<OknaProgramu>(*okno).UstawieniaObrotow()},
        {4, Pokoj<OknaProgramu>(*okno).WykrywanieTypuWtrysku()},
        {9, Pokoj<OknaProgramu>(*okno).KorektyWtryskiwaczy()},
        {15, Pokoj<OknaProgramu>(*okno).Wpg()},
        {34, Pokoj<OknaProgramu>(*okno).OpoznieniePrzelaczenia()},
        {39, Pokoj<OknaProgramu>(*okno).UstawieniaDzwieku()},
        {177, Pokoj<OknaProgramu>(*okno).SzybkiStart()},
        {184, Pokoj<OknaProgramu>(*okno).UstawieniaAA()},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.adres);
        QPushButton* b = przyciskNastawy(p.adres);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isVisible());
        ASSERT_TRUE(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_TRUE(p.okno->isVisible());
        // Translated when shown: the caption is a text of the language file.
        EXPECT_FALSE(p.okno->windowTitle().isEmpty());
        EXPECT_FALSE(QRegularExpression(QStringLiteral("^D[0-9]{3}$")).match(p.okno->windowTitle()).hasMatch());
        p.okno->close();
    }
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(TFrmGuiDostepnosc, DotsButtonOfASettingTheControllerLacksSaysSo)
{
    model.flagi[181] = 0;
    start();
    stronaZakladka(kontrolkaOkna(*okno, "atbsNastawy"));
    QTest::mouseClick(przyciskNastawy(3), Qt::LeftButton);
    EXPECT_FALSE(Pokoj<OknaProgramu>(*okno).UstawieniaObrotow()->isVisible());
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(53));
}

TEST_F(TFrmGuiDostepnosc, InjectorCorrectionsWindowShowsTheControllersCylinders)
{
    start();
    stronaZakladka(kontrolkaOkna(*okno, "atbsNastawy"));
    QTest::mouseClick(przyciskNastawy(9), Qt::LeftButton);
    TFrmKorektyWtryskiwaczy& k = *Pokoj<OknaProgramu>(*okno).KorektyWtryskiwaczy();
    ASSERT_TRUE(k.isVisible());
    int widoczne = 0;
    for (auto* e : k.findChildren<LTKontrolkaNastawy1*>())
        if (e->isVisible() && e->Numer() >= 96 && e->Numer() <= 103)
            ++widoczne;
    EXPECT_EQ(widoczne, EmulatorSterownika::Cylindry);
    // The main window's own editor of setting 9 is hidden while the window has it.
    EXPECT_FALSE(edytorNastawy(*okno, 9)->isVisible());
    k.close();
    EXPECT_TRUE(edytorNastawy(*okno, 9)->isVisible());
}

TEST_F(TFrmGuiDostepnosc, GasLevelLampAndLabelOpenTheIndicatorWindowWhichFollowsTheLiveData)
{
    start();
    for (QLabel* l : {Pokoj<PanelBoczny>(*okno).Lampka(), Pokoj<PanelBoczny>(*okno).PodpisLampki()}) {
        SCOPED_TRACE(l->objectName().toStdString());
        ASSERT_TRUE(l->isVisible());
        QTest::mouseClick(l, Qt::LeftButton);
        ASSERT_TRUE(Pokoj<OknaProgramu>(*okno).Wpg()->isVisible());
        Pokoj<OknaProgramu>(*okno).Wpg()->close();
    }
    QTest::mouseClick(Pokoj<PanelBoczny>(*okno).Lampka(), Qt::LeftButton);
    TFrmWpg& w = *Pokoj<OknaProgramu>(*okno).Wpg();
    w.Panel1->setText(QStringLiteral("0 [V]"));
    const std::size_t przed = komunikaty.size();
    ASSERT_TRUE(
        tykaj([&] { return numery(KomunikatLacza::RamkaBiezaca).size() > 0 && komunikaty.size() > przed + 2; }, 20));
    // The emulator's gas-level byte 14 is 0.28 V; its level bits put the level at 5: all green.
    EXPECT_TRUE(w.Panel1->text().contains(QStringLiteral("28"))) << w.Panel1->text().toStdString();
    EXPECT_EQ(w.KoloryLampekTeraz, (std::array<int, 5>{0xC0C0C0, 0x8000, 0x8000, 0x8000, 0x8000}));

    // A sensor preset chosen in the window writes the thresholds; the controller's confirmation
    // of level 1 (setting 19) refreshes the open window.
    ASSERT_EQ(w.E[0]->Nastawa().Value, 77);
    QComboBox* lista = w.E[4]->Lista();
    const int pozycja = lista->findData(0, TModulJezyka::RolaOpcji);
    ASSERT_GE(pozycja, 0);
    lista->setCurrentIndex(pozycja);
    emit lista->activated(pozycja);
    ASSERT_TRUE(tykaj(
        [this] {
            const auto n = numery(KomunikatLacza::NastawaZapisana);
            return std::find(n.begin(), n.end(), 19) != n.end();
        },
        50));
    EXPECT_EQ(w.E[0]->Nastawa().Value, 5);
}

TEST_F(TFrmGuiDostepnosc, SensorPresetChosenUnderItsWiringWarningStaysInTheIndicatorWindow)
{
    // The real message box: the link goes on while the wiring warning waits for its OK.
    Prompts::setInstance(std::make_shared<MessageBoxPrompts>());
    testsupport::ustawNastaweEmulatora(model, 15, 0, 6, 0);
    start();
    stronaZakladka(kontrolkaOkna(*okno, "atbsNastawy"));
    QTest::mouseClick(przyciskNastawy(15), Qt::LeftButton);
    TFrmWpg& w = *Pokoj<OknaProgramu>(*okno).Wpg();
    ASSERT_TRUE(w.isVisible());
    ASSERT_EQ(w.E[4]->Nastawa().Value, 0);
    const std::size_t odZadania = model.zadania.size();

    // The user chooses the sensor that needs the resistor; while the warning waits, the
    // controller confirms the thresholds, the last of them setting 19.
    QString ostrzezenie;
    int czujnikPodczasOstrzezenia = -1;
    PodczasPytania przewod([&](QWidget* o) {
        auto* box = qobject_cast<QMessageBox*>(o);
        ASSERT_NE(box, nullptr);
        ostrzezenie = box->text();
        ASSERT_TRUE(tykaj([this] { return potwierdzona(19); }, 50)) << "no threshold confirmed under the warning";
        czujnikPodczasOstrzezenia = w.E[4]->Nastawa().Value;
        kliknijJakUzytkownik(box->button(QMessageBox::Ok));
    });
    QComboBox* lista = w.E[4]->Lista();
    const int pozycja = lista->findData(6, TModulJezyka::RolaOpcji);
    ASSERT_GE(pozycja, 0);
    lista->setCurrentIndex(pozycja);
    emit lista->activated(pozycja);
    ASSERT_TRUE(przewod.Bylo());
    EXPECT_EQ(ostrzezenie, okno->Jezyk()->Komunikat(51));
    ASSERT_TRUE(tykaj(
        [this] {
            for (int adres = 15; adres <= 19; ++adres)
                if (!potwierdzona(adres))
                    return false;
            return true;
        },
        50));

    // The controller got the sensor and its four thresholds, each once (the link sends them in
    // its own order).
    std::vector<std::pair<int, int>> zapisy = zapisyNastaw(odZadania);
    std::sort(zapisy.begin(), zapisy.end());
    EXPECT_EQ(zapisy, (std::vector<std::pair<int, int>>{{15, 6}, {16, 25}, {17, 40}, {18, 80}, {19, 120}}));
    // The window shows what the controller holds, during the warning and after it.
    EXPECT_EQ(czujnikPodczasOstrzezenia, 6);
    EXPECT_EQ(w.E[4]->Nastawa().Value, 6);
    EXPECT_EQ(lista->currentData(TModulJezyka::RolaOpcji).toInt(), 6);
    EXPECT_EQ(w.E[0]->Nastawa().Value, 120);
    EXPECT_EQ(w.E[3]->Nastawa().Value, 25);
    // Closed, it hands the sensor to the main window's editor.
    w.close();
    EXPECT_EQ(edytorNastawy(*okno, 15)->Nastawa().Value, 6);
    EXPECT_EQ(edytorNastawy(*okno, 15)->Lista()->currentData(TModulJezyka::RolaOpcji).toInt(), 6);
}

TEST_F(TFrmGuiDostepnosc, BigGaugeShowsTheValueOfEveryLiveFrame)
{
    start();
    QAction* rpm = nullptr;
    for (QAction* a : kontrolkaOkna<QMenu>(*okno, "menuWskazniki")->actions())
        if (a->property("Tag").toInt() == 1)
            rpm = a;
    ASSERT_NE(rpm, nullptr);
    rpm->trigger();
    ASSERT_EQ(Pokoj<OknaProgramu>(*okno).DuzeWskazniki().size(), 1u);
    TFrmDuzyWskaznik* w = Pokoj<OknaProgramu>(*okno).DuzeWskazniki()[0];
    w->UstawWartosc(QString());
    const std::size_t ramki = numery(KomunikatLacza::RamkaBiezaca).size();
    ASSERT_TRUE(tykaj([&] { return numery(KomunikatLacza::RamkaBiezaca).size() > ramki; }, 20));
    EXPECT_FALSE(w->pnlWartosc->text().isEmpty());
    EXPECT_EQ(w->pnlWartosc->text(), Pokoj<PanelBoczny>(*okno).TekstParametru(1));
    EXPECT_TRUE(w->pnlWartosc->text().startsWith(QStringLiteral("8500"))) << w->pnlWartosc->text().toStdString();
}

TEST_F(TFrmGuiDostepnosc, F1SwitchesToPetrolOnlyWhileConnected)
{
    start();
    ASSERT_FALSE(swiatloBenzyny(*okno));
    zwolnijKlawisz(Qt::Key_F1);
    EXPECT_TRUE(wyslano(KomendaSilnika::TrybPracy));
    EXPECT_TRUE(tykaj([this] { return swiatloBenzyny(*okno); }, 30));
    EXPECT_TRUE(prompts->shown.empty());

    okno->findChild<QAction*>(QStringLiteral("menuPolaczRozlacz"))->trigger();  // disconnect
    ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 30));
    komendy.clear();
    zwolnijKlawisz(Qt::Key_F1);
    EXPECT_FALSE(wyslano(KomendaSilnika::TrybPracy));
    EXPECT_TRUE(prompts->shown.empty());
}

TEST_F(TFrmGuiDostepnosc, PageChangesApplyTheOscilloscopeArrangement)
{
    start();
    QTest::mouseClick(okno->findChild<QAbstractButton*>(QStringLiteral("spdbtnReczneRozmieszenie")), Qt::LeftButton);
    ASSERT_EQ(Pokoj<TScope>(*okno).Model().CurrentArrangement(), ScopeModel::Arrangement::Manual);
    stronaZakladka(kontrolkaOkna(*okno, "atbsKalibracja"));
    EXPECT_EQ(Pokoj<TScope>(*okno).Model().CurrentArrangement(), ScopeModel::Arrangement::Automatic);
    stronaZakladka(kontrolkaOkna(*okno, "atbsOscyloskop"));
    EXPECT_EQ(Pokoj<TScope>(*okno).Model().CurrentArrangement(), ScopeModel::Arrangement::Manual);
    EXPECT_TRUE(Pokoj<StronaOscyloskopu>(*okno).FokusCzeka());
}

TEST_F(TFrmGuiDostepnosc, EraseErrorsAndFactorySettingsButtonsReachTheController)
{
    start();
    model.bledy.assign(model.bledy.size(), 0);
    if (model.bledy.size() > 9)
        model.bledy[9] = 0x02;  // one current error
    stronaZakladka(kontrolkaOkna(*okno, "atbsBledy"));
    ASSERT_TRUE(tykaj(
        [this] { return !okno->findChild<QTextEdit*>(QStringLiteral("memBledyBiezace"))->toPlainText().isEmpty(); },
        60));

    prompts->answers = {Prompts::Answer::Yes};
    QTest::mouseClick(okno->findChild<QPushButton*>(QStringLiteral("btnKasujBledy")), Qt::LeftButton);
    ASSERT_EQ(prompts->shown.back().text, okno->Jezyk()->Komunikat(9));
    EXPECT_TRUE(wyslano(KomendaSilnika::KasujBledy));
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::BledySkasowane); }, 30));
    EXPECT_TRUE(okno->findChild<QTextEdit*>(QStringLiteral("memBledyBiezace"))->toPlainText().isEmpty());

    stronaZakladka(kontrolkaOkna(*okno, "atbsNastawy"));
    auto* fabryczne =
        kontrolkaOkna(*okno, "atbsNastawy")->findChild<QPushButton*>(QStringLiteral("btnNastawyFabryczne"));
    ASSERT_NE(fabryczne, nullptr);
    ASSERT_TRUE(fabryczne->isVisible());
    prompts->answers = {Prompts::Answer::Yes};
    prompts->shown.clear();
    QTest::mouseClick(fabryczne, Qt::LeftButton);
    EXPECT_TRUE(wyslano(KomendaSilnika::NastawyDomyslne));
    ASSERT_TRUE(tykaj([this] { return prompts->shown.size() > 1; }, 80));
    EXPECT_EQ(prompts->shown.back().kind, K::Information);
    EXPECT_EQ(prompts->shown.back().text, okno->Jezyk()->Komunikat(22));
}

TEST_F(TFrmGuiDostepnosc, ControllerInformationMenuShowsTheChangeHistory)
{
    model.historia.fill(0xFF);  // a controller never connected before
    start();
    // The controller's blank history area gets its first record, written on the first connection.
    ASSERT_TRUE(tykaj(
        [this] { return model.historia[HistoriaZmian::Rok] != 0xFF || model.historia[HistoriaZmian::Rok + 1] != 0xFF; },
        30));
    QString nazwa;
    int wiersze = 0;
    QStringList rodzaje;
    Pokoj<OknaProgramu>(*okno).uruchomModalnie = [&](QDialog& d) {
        auto& info = dynamic_cast<TFrmSterownikInfo&>(d);
        nazwa = info.lblNazwaSterownika->text();
        wiersze = info.AdvStringGrid1->rowCount();
        for (int w = 0; w < wiersze; ++w)
            if (auto* k = info.AdvStringGrid1->item(w, 1))
                rodzaje << k->text();
    };
    QAction* pozycja = pozycjaMenu("menuInfoSterownik");
    ASSERT_NE(pozycja, nullptr);
    pozycja->trigger();
    const SterownikInformacje& info = okno->Silnik()->Informacje();
    EXPECT_EQ(nazwa, IdentyfikacjaSterownika::NazwaModelu(info.SeriaModelu, info.IndeksModelu));
    EXPECT_GE(wiersze, 2);
    EXPECT_TRUE(rodzaje.contains(okno->Jezyk()->TekstHZ(0))) << rodzaje.join(QLatin1Char('|')).toStdString();
}

TEST_F(TFrmGuiDostepnosc, ControllerMenuWithoutAConnectionWarns)
{
    OtoczenieOkna o = otoczenie();
    okno = std::make_unique<TFrmGui>(o);
    bool pokazane = false;
    Pokoj<OknaProgramu>(*okno).uruchomModalnie = [&](QDialog&) { pokazane = true; };
    for (const char* nazwa : {"menuInfoSterownik", "Aktulizacjaoprogramowania1"}) {
        SCOPED_TRACE(nazwa);
        prompts->shown.clear();
        pozycjaMenu(nazwa)->trigger();
        ASSERT_EQ(prompts->shown.size(), 1u);
        EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(3));
    }
    EXPECT_FALSE(pokazane);
    EXPECT_FALSE(oknoFirmware()->isVisible());
}

TEST_F(TFrmGuiDostepnosc, AutomaticSearchWindowBelongsToTheMainWindowAndClosesWhenTheControllerAnswers)
{
    // The automatic search is on and two ports exist (aliases whose device is there).
    zapisz({{"4", 1}, {"Ports/COM901", plikUstawien()}, {"Ports/COM902", plikUstawien()}});
    ustawienia = std::make_shared<ProgramSettings>(plikUstawien());
    // The controller is silent at first: the link gives up on its port and searches.
    model.usterki.cisza = 15;
    start([](TFrmGui& g) { g.UtworzOknoAutoWyszukiwania(); });
    ASSERT_NE(oknoSzukania(), nullptr);
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::SzukanieNaPorcie); }, 200))
        << "the link never searched";
    EXPECT_EQ(oknoSzukania()->parentWidget(), okno.get());
    EXPECT_TRUE(oknoSzukania()->isVisible());
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Identyfikacja); }, 200));
    EXPECT_FALSE(oknoSzukania()->isVisible());

    // The controller goes silent, the search shows its window again, and the main window is
    // closed: no window that keeps the program running stays.
    model.usterki.cisza = 1000;
    ASSERT_TRUE(tykaj([this] { return oknoSzukania()->isVisible(); }, 200));
    prompts->answers = {Prompts::Answer::Yes};
    ASSERT_TRUE(okno->close());
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && !w->parentWidget() && w->testAttribute(Qt::WA_QuitOnClose))
            << w->objectName().toStdString();
}

TEST_F(TFrmGuiDostepnosc, QuestionsComeInFrontOfTheSearchWindow)
{
    // The real message boxes, answered through their buttons.
    Prompts::setInstance(std::make_shared<MessageBoxPrompts>());
    zapisz({{"4", 1}, {"Ports/COM901", plikUstawien()}});
    ustawienia = std::make_shared<ProgramSettings>(plikUstawien());
    model.usterki.cisza = 1000;  // no controller answers: the search window stays
    start([](TFrmGui& g) { g.UtworzOknoAutoWyszukiwania(); });
    ASSERT_TRUE(tykaj([this] { return oknoSzukania()->isVisible(); }, 200)) << "the link never searched";
    ASSERT_TRUE(oknoSzukania()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    struct Pytanie
    {
        QString tekst;
        Qt::WindowFlags flagi;
        bool widoczne = false;
    };
    std::vector<Pytanie> pytania;
    // Whatever box opens next is looked at and answered No.
    const auto odpowiedzNie = [&pytania] {
        QTimer::singleShot(0, [&pytania] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no question is open";
            pytania.push_back({box->text(), box->windowFlags(), box->isVisible()});
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
    };
    // Closing the window, and deleting all settings, both ask first.
    odpowiedzNie();
    EXPECT_FALSE(okno->close());
    odpowiedzNie();
    pozycjaMenu("Skasujwszystkiezapisaneustawienia1")->trigger();
    EXPECT_TRUE(okno->isVisible());

    ASSERT_EQ(pytania.size(), 2u);
    EXPECT_EQ(pytania[0].tekst, okno->Jezyk()->Komunikat(10));
    EXPECT_EQ(pytania[1].tekst, okno->Jezyk()->Komunikat(50));
    for (const Pytanie& p : pytania) {
        SCOPED_TRACE(p.tekst.toStdString());
        EXPECT_TRUE(p.widoczne);
        // Kept on top like the search window, so it is not hidden under it.
        EXPECT_TRUE(p.flagi.testFlag(Qt::WindowStaysOnTopHint));
    }
    EXPECT_TRUE(oknoSzukania()->isVisible());
}

TEST_F(TFrmGuiDostepnosc, SearchWindowGivesWayToTheReadChoiceOfASettingsFile)
{
    // No controller on the port: the search runs while the read-choice window waits for the
    // user, whether the search began under it (a file named on the command line) or before it
    // (a file chosen from the menu while the window searched).
    QTemporaryDir pliki;
    ASSERT_TRUE(pliki.isValid());
    const QString plik = PlikUstawienBezSterownika(pliki);

    for (const bool zMenu : {false, true}) {
        SCOPED_TRACE(zMenu ? "file menu" : "command line");
        ustawienia = std::make_shared<ProgramSettings>(plikUstawien());
        model.usterki.cisza = 1000;
        komendy.clear();
        komunikaty.clear();
        OtoczenieOkna o = otoczenieNaZegarze();
        o.podgladKomend = [this](int kod, int numer) { komendy.emplace_back(kod, numer); };
        if (!zMenu)
            o.argumenty = {plik};

        QStringList nadPytaniem;
        bool szukanieWidoczne = true;
        PodczasPytania wybor([&](QWidget* w) {
            auto* odczyt = dynamic_cast<TFrmOdczytUstawien*>(w);
            ASSERT_NE(odczyt, nullptr) << w->objectName().toStdString();
            ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::SzukanieNaPorcie); }, 300))
                << "the link never searched";
            tykaj([] { return false; }, 3);
            // Nothing of the program lies over the question, and the user answers it: Cancel.
            nadPytaniem = oknaNad(odczyt);
            szukanieWidoczne = oknoSzukania()->isVisible();
            kliknijJakUzytkownik(odczyt->Button1);
        });
        polacz(
            o, [](TFrmGui& g) { g.UtworzOknoAutoWyszukiwania(); }, false);
        if (zMenu) {
            ASSERT_FALSE(wybor.Bylo());
            ASSERT_TRUE(tykaj([this] { return oknoSzukania()->isVisible(); }, 300)) << "the link never searched";
            Pokoj<PlikiOkna>(*okno).Dialogi().otworz = [plik](QWidget*, const QString&, const QString&) {
                return plik;
            };
            pozycjaMenu("Odczytajzpliku1")->trigger();
        }
        ASSERT_TRUE(wybor.Bylo()) << "the read-choice window never came";
        EXPECT_TRUE(nadPytaniem.isEmpty()) << nadPytaniem.join(u',').toStdString();
        EXPECT_FALSE(szukanieWidoczne);

        // Answered, the search shows again, and its Stop is the user's.
        ASSERT_TRUE(oknoSzukania()->isVisible());
        EXPECT_FALSE(wyslano(KomendaSilnika::Rozlacz));
        kliknijJakUzytkownik(oknoSzukania()->Button1);
        EXPECT_TRUE(wyslano(KomendaSilnika::Rozlacz));
        EXPECT_FALSE(oknoSzukania()->isVisible());
        okno.reset();
    }
}

TEST_F(TFrmGuiDostepnosc, SearchWindowClosedWhileItGaveWayStaysClosed)
{
    // The controller is silent at first, so the search starts under the read-choice window of
    // a file on the command line; then the controller answers, which ends the search.
    QTemporaryDir pliki;
    ASSERT_TRUE(pliki.isValid());
    const QString plik = PlikUstawienBezSterownika(pliki);
    ustawienia = std::make_shared<ProgramSettings>(plikUstawien());
    model.usterki.cisza = 15;
    OtoczenieOkna o = otoczenieNaZegarze();
    o.argumenty = {plik};
    PodczasPytania wybor([&](QWidget* w) {
        auto* odczyt = dynamic_cast<TFrmOdczytUstawien*>(w);
        ASSERT_NE(odczyt, nullptr) << w->objectName().toStdString();
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::SzukanieNaPorcie); }, 300))
            << "the link never searched";
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Identyfikacja); }, 300))
            << "the controller never answered";
        kliknijJakUzytkownik(odczyt->Button1);
    });
    polacz(
        o, [](TFrmGui& g) { g.UtworzOknoAutoWyszukiwania(); }, false);
    ASSERT_TRUE(wybor.Bylo());
    EXPECT_FALSE(oknoSzukania()->isVisible());
    tykaj([] { return false; }, 5);
    EXPECT_FALSE(oknoSzukania()->isVisible());
}

TEST_F(TFrmGuiDostepnosc, BootLoaderIdentificationOpensTheFirmwareWindow)
{
    model.bootloader = true;
    start([](TFrmGui&) {});
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Identyfikacja); }, 200));
    EXPECT_TRUE(oknoFirmware()->isVisible());
}

TEST_F(TFrmGuiDostepnosc, NewFirmwareNoticeFollowsTheProgramSetting)
{
    QTemporaryDir pliki;
    // An image newer than the emulator's firmware, for its model.
    QByteArray obraz(32 + 57344, '\0');
    obraz[18] = 2;
    obraz[19] = 4;
    obraz[20] = 1;
    obraz[21] = 9;
    obraz[22] = 30;
    obraz[23] = 1;
    obraz[24] = 1;
    QFile f(QDir(pliki.path()).filePath(QStringLiteral("new.img")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(obraz);
    f.close();

    for (const bool wlaczone : {false, true}) {
        SCOPED_TRACE(wlaczone);
        zapisz({{"23", wlaczone ? 1 : 0}});
        ustawienia = std::make_shared<ProgramSettings>(plikUstawien());
        komunikaty.clear();
        start([&](TFrmGui& g) { Pokoj<StronaFirmware>(g).foldery = {pliki.path()}; });
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::PolaczenieGotowe); }, 300));
        EXPECT_EQ(oknoFirmware()->isVisible(), wlaczone);
        okno.reset();
    }
}
