/*
 * Tests for the main window's controls: which panel holds each setting editor and in what order,
 * the car-information fields and the make list, the side panel's click area and layout fitting,
 * the delayed warnings and writes of the linked RPM editors, and the window ignoring messages it
 * cannot use. Most tests build the window through the fixture and reach inner widgets by object
 * name with kontrolkaOkna or through Pokoj. Timed behaviour runs on a stepped clock
 * (zegar.Przesun), so 50 ms and 500 ms delays are advanced explicitly. The emulator tests first
 * connect to a modelled controller and wait for its settings before touching any editor.
 */
#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknoTestowe.h"
#include "OknoZEmulatorem.h"

#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "MarkiIModele.h"
#include "PanelBoczny.h"
#include "StronaNastaw.h"
#include "StronaParametrowAuta.h"
#include "TFrmOpoznieniePrzelaczenia.h"
#include "TFrmSzybkiStart.h"
#include "TFrmUstawieniaAA.h"
#include "TFrmUstawieniaDzwieku.h"
#include "TFrmUstawieniaObrotow.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "ZdarzeniaKontrolek.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using TFrmGuiKontrolki = OknoTestowe;

TEST_F(TFrmGuiKontrolki, SettingEditorsInTheirPanelsAndOrder)
{
    utworz();
    // One expected editor: adres is compared with Numer() and the name suffix, styl with Rodzaj(),
    // and rodzic is the panel whose layout must hold it.
    struct Edytor
    {
        int adres;
        RodzajEdytora styl;
        QWidget* rodzic;
    };
    TFrmGui& g = *okno;
    // The settings page's panels, found by their names.
    const auto panel = [&g](const char* nazwa) {
        return kontrolkaOkna(g, "atbsNastawy")->findChild<QWidget*>(QString::fromLatin1(nazwa));
    };
    QWidget* const ustawieniaAuta = panel("grdpnlUstawieniaAuta");
    QWidget* const konfiguracja = panel("grdpnlKonfiguracjaInstalacji");
    QWidget* const adaptacja = panel("pnlAdaptacja");
    QWidget* const przelaczenieGaz = panel("grdpnlPrzelaczenieGaz");
    QWidget* const przelaczenieBenzyna = panel("grdpnlPrzelaczenieBenzyna");
    QWidget* const dysza =
        kontrolkaOkna(g, "atbsParametryAuta")->findChild<QWidget*>(QStringLiteral("pnlSrednicaDyszy"));
    // A missing panel would be dereferenced below, so the test stops here.
    for (QWidget* p : {ustawieniaAuta, konfiguracja, adaptacja, przelaczenieGaz, przelaczenieBenzyna, dysza})
        ASSERT_NE(p, nullptr);
    using R = RodzajEdytora;
    // Only the relative order of entries that share a panel matters. For example, in
    // ustawieniaAuta the first editor in the layout must be 0 and the second 4; the interleaving
    // with other panels' entries is irrelevant.
    const std::vector<Edytor> edytory = {
        {0, R::Lista, ustawieniaAuta},
        {4, R::ListaZPrzyciskiem, ustawieniaAuta},
        {1, R::Liczba, ustawieniaAuta},
        {5, R::Lista, ustawieniaAuta},
        {2, R::Liczba, ustawieniaAuta},
        {6, R::Lista, ustawieniaAuta},
        {3, R::LiczbaZPrzyciskiem, ustawieniaAuta},
        {7, R::Liczba, ustawieniaAuta},
        {8, R::Lista, konfiguracja},
        {12, R::Lista, konfiguracja},
        {63, R::Lista, konfiguracja},
        {13, R::Lista, konfiguracja},
        {9, R::ListaZPrzyciskiem, konfiguracja},
        {15, R::ListaZPrzyciskiem, konfiguracja},
        {184, R::ListaZPrzyciskiem, adaptacja},
        {176, R::Liczba, adaptacja},
        {39, R::ListaZPrzyciskiem, konfiguracja},
        {32, R::Liczba, przelaczenieGaz},
        {36, R::Liczba, przelaczenieGaz},
        {33, R::Liczba, przelaczenieGaz},
        {125, R::Lista, przelaczenieGaz},
        {37, R::Lista, przelaczenieGaz},
        {34, R::LiczbaZPrzyciskiem, przelaczenieGaz},
        {35, R::Liczba, przelaczenieGaz},
        {177, R::ListaZPrzyciskiem, przelaczenieGaz},
        {38, R::Liczba, Pokoj<OknaProgramu>(g).OpoznieniePrzelaczenia()->Panel1},
        {40, R::Liczba, przelaczenieBenzyna},
        {44, R::Liczba, przelaczenieBenzyna},
        {41, R::Liczba, przelaczenieBenzyna},
        {45, R::Liczba, przelaczenieBenzyna},
        {42, R::Liczba, przelaczenieBenzyna},
        {46, R::Liczba, przelaczenieBenzyna},
        {183, R::Liczba, przelaczenieBenzyna},
        {182, R::Liczba, przelaczenieBenzyna},
        {11, R::Liczba, dysza},
        {48, R::Liczba, kontrolkaOkna(g, "grdpnlKalibracja")},
        {49, R::Liczba, kontrolkaOkna(g, "grdpnlKalibracja")},
        {180, R::Lista, Pokoj<OknaProgramu>(g).UstawieniaDzwieku()->GridPanel1},
        {181, R::Lista, Pokoj<OknaProgramu>(g).UstawieniaObrotow()->GridPanel1},
        {178, R::Liczba, Pokoj<OknaProgramu>(g).SzybkiStart()->Panel1},
        {187, R::Liczba, Pokoj<OknaProgramu>(g).UstawieniaAA()->Panel1},
    };
    // Each panel shows its editors, and only those, in this order from its top; each editor
    // is of its kind and named after its setting.
    std::vector<QWidget*> panele;
    // Distinct panels in first-seen order, so each panel is checked once.
    for (const Edytor& oczekiwany : edytory)
        if (std::find(panele.begin(), panele.end(), oczekiwany.rodzic) == panele.end())
            panele.push_back(oczekiwany.rodzic);
    for (QWidget* p : panele) {
        SCOPED_TRACE(p->objectName().toStdString());
        std::vector<const Edytor*> oczekiwane;
        for (const Edytor& oczekiwany : edytory)
            if (oczekiwany.rodzic == p)
                oczekiwane.push_back(&oczekiwany);
        std::vector<LTKontrolkaNastawy1*> pokazane;
        // Layout items that are not setting editors, such as labels, are skipped. A panel with no
        // layout yields an empty list.
        for (int i = 0; p->layout() && i < p->layout()->count(); ++i)
            if (auto* e = qobject_cast<LTKontrolkaNastawy1*>(p->layout()->itemAt(i)->widget()))
                pokazane.push_back(e);
        // A direct-child editor that is missing from the layout makes the two counts differ.
        EXPECT_EQ(p->findChildren<LTKontrolkaNastawy1*>(Qt::FindDirectChildrenOnly).size(), pokazane.size())
            << "an editor outside the panel's layout";
        // ASSERT rather than EXPECT, because the loop below indexes both vectors by the same i.
        ASSERT_EQ(pokazane.size(), oczekiwane.size());
        for (std::size_t i = 0; i < pokazane.size(); ++i) {
            SCOPED_TRACE(oczekiwane[i]->adres);
            EXPECT_EQ(pokazane[i]->Numer(), oczekiwane[i]->adres);
            EXPECT_EQ(pokazane[i]->Rodzaj(), oczekiwane[i]->styl);
            // For example, adres 36 must be named "LtKontrolkaNastawy36".
            EXPECT_EQ(pokazane[i]->objectName().toStdString(),
                      "LtKontrolkaNastawy" + std::to_string(oczekiwane[i]->adres));
        }
    }
    // The pages hold no editor beyond those.
    int naStronach = 0;
    // Only editors whose top-level window is the main window are counted. Editors in the separate
    // setting windows, such as OpoznieniePrzelaczenia's Panel1, are left out, and the expected
    // side below applies the same filter.
    for (const LTKontrolkaNastawy1* e : g.findChildren<LTKontrolkaNastawy1*>())
        naStronach += e->window() == &g ? 1 : 0;
    int oczekiwaneNaStronach = 0;
    for (const Edytor& oczekiwany : edytory)
        oczekiwaneNaStronach += oczekiwany.rodzic->window() == &g ? 1 : 0;
    EXPECT_EQ(naStronach, oczekiwaneNaStronach);

    // The RPM pair: 36 is bounded below by 44's value, 44 above by 36's.
    LTKontrolkaNastawy1* e36 = edytorNastawy(g, 36);
    LTKontrolkaNastawy1* e44 = edytorNastawy(g, 44);
    EXPECT_EQ(e36->Partner(), e44);
    EXPECT_EQ(e44->Partner(), e36);
    EXPECT_EQ(e36->Nastawa().Min, e44->Nastawa().Value);
    EXPECT_EQ(e44->Nastawa().Max, e36->Nastawa().Value);
}

TEST_F(TFrmGuiKontrolki, CarInformationFieldsAndTheMakeList)
{
    utworz();
    // rodzaj is compared with Numer(), styl with Rodzaj(), and rodzic with the field's parent
    // widget.
    struct Pole
    {
        int rodzaj;
        int styl;
        QWidget* rodzic;
    };
    TFrmGui& g = *okno;
    // The car-parameters page's panels, found by their names.
    const auto panel = [&g](const QString& nazwa) {
        return kontrolkaOkna(g, "atbsParametryAuta")->findChild<QWidget*>(nazwa);
    };
    const auto info = [&panel](int n) { return panel(QStringLiteral("pInfo%1").arg(n)); };
    // The list returned by Pola() must follow this order. The field numbered 9 sits in pInfo8 and
    // the one numbered 8 sits in pnlReduktor, so the order is not simply by number.
    const std::vector<Pole> pola = {
        {1, 1, info(1)}, {2, 0, info(2)}, {3, 0, info(3)},
        {4, 1, info(4)}, {5, 1, info(5)}, {6, 1, info(6)},
        {7, 1, info(7)}, {9, 1, info(8)}, {8, 1, panel(QStringLiteral("pnlReduktor"))},
    };
    for (const Pole& p : pola)
        ASSERT_NE(p.rodzic, nullptr) << p.rodzaj;
    const std::vector<LTCarInfoControl*>& lista = Pokoj<StronaParametrowAuta>(g).Pola();
    ASSERT_EQ(lista.size(), pola.size());
    for (std::size_t i = 0; i < pola.size(); ++i) {
        LTCarInfoControl* c = lista[i];
        EXPECT_EQ(c->Numer(), pola[i].rodzaj);
        EXPECT_EQ(c->Rodzaj(), pola[i].styl);
        EXPECT_EQ(c->parentWidget(), pola[i].rodzic);
    }
    // lista[1] is the field numbered 2; its drop-down holds the makes.
    QComboBox* marki = lista[1]->ListaRozwijana();
    EXPECT_EQ(marki->maxVisibleItems(), 20);
    ASSERT_EQ(marki->count(), 120);
    // Each adjacent pair must be in non-decreasing order, ignoring case.
    for (int i = 1; i < marki->count(); ++i)
        EXPECT_LE(QString::compare(marki->itemText(i - 1), marki->itemText(i), Qt::CaseInsensitive), 0)
            << marki->itemText(i - 1).toStdString() << " before " << marki->itemText(i).toStdString();
    const int audi = marki->findText("Audi");
    ASSERT_GE(audi, 0);
    MarkiIModele katalog;  // as the program ships it
    ASSERT_TRUE(katalog.WczytajZasoby());
    // The item's data is an index into the catalog's make list, so Audi's entry must point back at
    // "Audi".
    EXPECT_EQ(katalog.Marki().at(marki->itemData(audi).toInt()), "Audi");
}

TEST(TFrmGuiCentralka, ClickAreaOfTheCentredPicture)
{
    struct Przypadek
    {
        QPoint punkt;
        QSize kontrolka;
        bool wObszarze;
    };
    // For a 104×84 control the area runs x 63..96 and y 40..73 inclusive. The cases one pixel
    // outside (62, 97, 39, 74) must fail.
    const Przypadek przypadki[] = {
        {{63, 40}, {104, 84}, true},
        {{96, 73}, {104, 84}, true},
        {{97, 73}, {104, 84}, false},
        {{62, 50}, {104, 84}, false},
        {{80, 39}, {104, 84}, false},
        {{80, 74}, {104, 84}, false},
        // A wider control centres the picture: its left edge is at 48.
        {{48 + 63, 40}, {200, 84}, true},
        {{48 + 62, 40}, {200, 84}, false},
    };
    // With width 200 the picture shifts right by (200 − 104) / 2 = 48, so 111 is the first x
    // inside.
    for (const auto& p : przypadki)
        EXPECT_EQ(PanelBoczny::WObszarzeCentralki(p.punkt, p.kontrolka), p.wObszarze)
            << p.punkt.x() << "," << p.punkt.y() << " in " << p.kontrolka.width();
}

TEST_F(TFrmGuiKontrolki, LayoutFittingEndsEvenWhenNothingFits)
{
    // Built on the stepped clock instead of through utworz, so the first layout pass waits for
    // zegar.
    okno = std::make_unique<TFrmGui>(otoczenieNaZegarze());
    // A layout pass sets the width of the OBD grid's value column; a width the user gives it
    // after the pass stays while the window is left as it is, unless another pass follows.
    const auto ukladUstal = [this] {
        // The check widens column 1 by 37 px and lets 500 ms pass. The widths match only if no
        // further pass reset the column, which shows that fitting has come to rest.
        QHeaderView* naglowek = kontrolkaOkna<QTableWidget>(*okno, "advgridOBD")->horizontalHeader();
        const int szerokosc = naglowek->sectionSize(1) + 37;
        naglowek->resizeSection(1, szerokosc);
        zegar.Przesun(500);
        return naglowek->sectionSize(1) == szerokosc;
    };
    okno->show();
    okno->resize(1200, 1000);
    // 200 ms covers the start-up and the first idle layout pass.
    zegar.Przesun(200);  // started, then laid out once it is idle
    // The first pass finds a font strictly inside the allowed range.
    EXPECT_GT(Pokoj<PanelBoczny>(*okno).OstatniUklad().czcionka, PanelBoczny::NajmniejszaCzcionka);
    EXPECT_LE(Pokoj<PanelBoczny>(*okno).OstatniUklad().czcionka, PanelBoczny::NajwiekszaCzcionka);
    EXPECT_TRUE(ukladUstal()) << "the layout keeps running";

    // A shown display's name wider than any name column: the search stops at the smallest size.
    LTVisualParamControl* pierwszy = Pokoj<PanelBoczny>(*okno).ListaParametrow().front();
    ASSERT_FALSE(pierwszy->isHidden());
    // 400 'W' characters cannot fit any name column, so the size search must bottom out rather
    // than loop.
    pierwszy->SetName(QString(400, QLatin1Char('W')));
    okno->resize(1200, 990);
    zegar.Przesun(50);
    // The resize triggers a new pass, which ends at the smallest font.
    EXPECT_EQ(Pokoj<PanelBoczny>(*okno).OstatniUklad().czcionka, PanelBoczny::NajmniejszaCzcionka);
    EXPECT_TRUE(ukladUstal()) << "the layout keeps running";
    // All displays end up the height of the first.
    for (LTVisualParamControl* d : Pokoj<PanelBoczny>(*okno).ListaParametrow())
        EXPECT_EQ(d->height(), Pokoj<PanelBoczny>(*okno).ListaParametrow().front()->height());
}

// The linked RPM editors: an arrow past the partner's value warns, 50 ms later, once the key's
// own work is done.
using KontrolkiZSterownikiem = OknoZEmulatorem;

TEST_F(KontrolkiZSterownikiem, LinkedRpmEditorsWarnWhenTheUserPushesPastThePartner)
{
    // Both values are 50, so 36's Min and 44's Max are both 50; any step toward the partner
    // crosses that bound.
    model.nastawy[36] = 50;
    model.nastawy[44] = 50;
    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    // The editors hold real values only once the controller's settings message has arrived.
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Nastawy); }, 500));
    struct Przypadek
    {
        int adres;
        Qt::Key klawisz;
        int tekst;
    };
    // Down on 36 would go below 44's value and should show message 42. Up on 44 would go above
    // 36's value and should show message 43.
    for (const Przypadek& p : {Przypadek{36, Qt::Key_Down, 42}, Przypadek{44, Qt::Key_Up, 43}}) {
        SCOPED_TRACE(p.adres);
        prompts->shown.clear();
        auto* pole = edytorNastawy(*okno, p.adres)->findChild<QLineEdit*>();
        ASSERT_NE(pole, nullptr);
        QTest::keyClick(pole, p.klawisz);
        // The warning is posted with a delay, so nothing is shown straight after the key.
        EXPECT_TRUE(prompts->shown.empty()) << "the warning came at once";
        // 60 ms passes the 50 ms delay.
        zegar.Przesun(60);
        ASSERT_EQ(prompts->shown.size(), 1u);
        EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(p.tekst));
        // The refused step leaves the value at the partner's 50.
        EXPECT_EQ(edytorNastawy(*okno, p.adres)->Nastawa().Value, 50);
    }
}

// The main window's setting editors run on its clock: the release of a key on an editor
// confirms the setting to the controller 50 ms later on that clock, not before.
TEST_F(KontrolkiZSterownikiem, AKeyReleasedOnAnEditorWritesTheSettingFiftyMillisecondsLater)
{
    // Setting 36 is paired with 44, and both start at 50, so one Up step stays valid.
    constexpr int Adres = 36;
    model.nastawy[Adres] = 50;
    model.nastawy[44] = 50;
    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Nastawy); }, 500));
    QTabBar* zakladki = stronyOkna(*okno)->tabBar();
    // The editor is clicked into view by switching to the settings page through its tab.
    QTest::mouseClick(zakladki, Qt::LeftButton, {},
                      zakladki->tabRect(stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsNastawy"))).center());
    ASSERT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsNastawy"));
    auto* edytor = okno->findChild<LTKontrolkaNastawy1*>(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(Adres));
    ASSERT_NE(edytor, nullptr);
    auto* pole = edytor->findChild<QLineEdit*>(QStringLiteral("pole"));
    ASSERT_TRUE(pole && pole->isVisible());

    // The settings writes of this setting the controller received, with the value written.
    const auto zapisy = [this] {
        std::vector<int> wartosci;
        for (const OdebraneZadanie& z : model.zadania)
            if (z.typ == Ramka::Typy::Zapis && z.podtyp == Ramka::Podtypy::Nastawy && z.ladunek.size() > 4
                && z.ladunek[0] == Adres && z.ladunek[1] == 0)
                wartosci.push_back(z.ladunek[4]);
        return wartosci;
    };
    // The predicate never succeeds, so this always runs the full 20 and lets queued events and
    // replies settle.
    const auto spokoj = [this] { tykaj([] { return false; }, 20); };

    // The arrow's step is written at once.
    QTest::keyPress(pole, Qt::Key_Up);
    // From 50, one Up step writes 51 while the key is still down.
    spokoj();
    ASSERT_EQ(zapisy(), std::vector<int>({51}));
    QTest::keyRelease(pole, Qt::Key_Up);
    spokoj();
    // At 49 ms after the release, the release's delay has not yet elapsed.
    zegar.Przesun(49);
    spokoj();
    EXPECT_EQ(zapisy(), std::vector<int>({51})) << "written before the release's delay ran out";
    // The 50th ms fires the release's confirming write with the same value.
    zegar.Przesun(1);
    spokoj();
    EXPECT_EQ(zapisy(), std::vector<int>({51, 51}));
    // A long wait with no new key press must not repeat the write.
    zegar.Przesun(500);
    spokoj();
    EXPECT_EQ(zapisy(), std::vector<int>({51, 51})) << "one release, one write";
}

TEST_F(TFrmGuiKontrolki, UnknownSendersAndLaterMessagesChangeNothing)
{
    utworz();
    // The colour index and text of the first status display are recorded so that any change can be
    // detected.
    TSilnikAplikacji& silnik = *okno->Silnik();
    LTVisualStatusControl* polaczenie = Pokoj<PanelBoczny>(*okno).ListaStatusow()[0];
    const int kolor = polaczenie->Indeks();
    const QString napis = polaczenie->Napis();
    // Engine messages without their data, as the engine hands them to the window.
    for (int kod : {1, 50, 54, 60, 61, 68, 79, 140, 141, 500})
        silnik.KomunikatDoGui(kod);
    // A connection state from a sender the window does not know, through the callback the
    // window gave the engine.
    silnik.OnKomunikat(7, 48, 2, 0, nullptr, nullptr, 0);
    EXPECT_EQ(polaczenie->Indeks(), kolor);
    EXPECT_EQ(polaczenie->Napis(), napis);
    EXPECT_TRUE(prompts->shown.empty());

    // The same state from the engine is shown.
    silnik.KomunikatDoGui(48, 2);
    EXPECT_EQ(polaczenie->Indeks(), 2);
}
