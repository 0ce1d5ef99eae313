#include "OknoTestowe.h"
#include "OknaProgramu.h"
#include "OknoZEmulatorem.h"

#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "TFrmOpoznieniePrzelaczenia.h"
#include "TFrmSzybkiStart.h"
#include "TFrmUstawieniaAA.h"
#include "TFrmUstawieniaDzwieku.h"
#include "TFrmUstawieniaObrotow.h"
#include "TModulJezyka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using TFrmGuiKontrolki = OknoTestowe;

TEST_F(TFrmGuiKontrolki, StatusDisplaysAndLiveDisplaysInTheirOrder)
{
    utworz();
    QStringList statusy;
    for (auto* s : okno->ListaStatusow())
        statusy << s->objectName();
    EXPECT_EQ(statusy, QStringList({"ltstatPolaczenie", "ltstatTrybPracy", "ltstatStacyjka"}));
    EXPECT_EQ(okno->ListaStatusow()[0]->parentWidget(), okno->pnlCentralkaStanPolaczenia);
    EXPECT_EQ(okno->ListaStatusow()[1]->parentWidget(), okno->pnlBocznyGlowny);
    EXPECT_EQ(okno->ListaStatusow()[1]->height(), 21);

    const int ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 19, 12, 14, 16, 17, 18};
    ASSERT_EQ(okno->ListaParametrow().size(), std::size(ids));
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        LTVisualParamControl* d = okno->ListaParametrow()[i];
        EXPECT_EQ(d->objectName(), QStringLiteral("LTParametrBiezacy%1").arg(ids[i]));
        EXPECT_EQ(d->Parametr().Id, ids[i]);
        EXPECT_EQ(d->Styl(), i < 12 ? 0 : 1);
        EXPECT_EQ(d->parentWidget(), okno->scrbxParametryBiezace);
        EXPECT_EQ(d->isHidden(), !okno->Silnik()->OdczytajParametrBiezacy(ids[i]).Shown) << ids[i];
        EXPECT_FALSE(d->MaZnacznik());
    }
}

TEST_F(TFrmGuiKontrolki, EightInjectorRowsWithNamedDisplays)
{
    utworz();
    ASSERT_EQ(okno->ListaWtryskow().size(), 8u);
    for (int j = 0; j < 8; ++j) {
        LTCzasWtrysku* w = okno->ListaWtryskow()[static_cast<std::size_t>(j)];
        EXPECT_EQ(w->objectName(), QStringLiteral("LTCzasWtrysku%1").arg(28 + j));
        EXPECT_EQ(w->ParametrLewy(), 20 + j);
        EXPECT_EQ(w->ParametrPrawy(), 28 + j);
        EXPECT_EQ(okno->WyswietlaczParametru(20 + j), w->Lewy());
        EXPECT_EQ(okno->WyswietlaczParametru(28 + j), w->Prawy());
        EXPECT_EQ(w->parentWidget(), okno->pnlCzasWtryskuKontrolki);
    }
}

TEST_F(TFrmGuiKontrolki, SettingEditorsInTheirPanelsAndOrder)
{
    utworz();
    struct Edytor
    {
        int adres;
        int styl;
        QWidget* rodzic;
    };
    TFrmGui& g = *okno;
    const std::vector<Edytor> edytory = {
        {0, 0, g.grdpnlUstawieniaAuta}, {4, 4, g.grdpnlUstawieniaAuta}, {1, 1, g.grdpnlUstawieniaAuta},
        {5, 0, g.grdpnlUstawieniaAuta}, {2, 1, g.grdpnlUstawieniaAuta}, {6, 0, g.grdpnlUstawieniaAuta},
        {3, 5, g.grdpnlUstawieniaAuta}, {7, 1, g.grdpnlUstawieniaAuta},
        {8, 0, g.grdpnlKonfiguracjaInstalacji}, {12, 0, g.grdpnlKonfiguracjaInstalacji},
        {63, 0, g.grdpnlKonfiguracjaInstalacji}, {13, 0, g.grdpnlKonfiguracjaInstalacji},
        {9, 4, g.grdpnlKonfiguracjaInstalacji}, {15, 4, g.grdpnlKonfiguracjaInstalacji},
        {184, 4, g.pnlAdaptacja}, {176, 1, g.pnlAdaptacja}, {39, 4, g.grdpnlKonfiguracjaInstalacji},
        {32, 1, g.grdpnlPrzelaczenieGaz}, {36, 1, g.grdpnlPrzelaczenieGaz}, {33, 1, g.grdpnlPrzelaczenieGaz},
        {125, 0, g.grdpnlPrzelaczenieGaz}, {37, 0, g.grdpnlPrzelaczenieGaz}, {34, 5, g.grdpnlPrzelaczenieGaz},
        {35, 1, g.grdpnlPrzelaczenieGaz}, {177, 4, g.grdpnlPrzelaczenieGaz},
        {38, 1, g.Okna()->OpoznieniePrzelaczenia()->Panel1},
        {40, 1, g.grdpnlPrzelaczenieBenzyna}, {44, 1, g.grdpnlPrzelaczenieBenzyna},
        {41, 1, g.grdpnlPrzelaczenieBenzyna}, {45, 1, g.grdpnlPrzelaczenieBenzyna},
        {42, 1, g.grdpnlPrzelaczenieBenzyna}, {46, 1, g.grdpnlPrzelaczenieBenzyna},
        {183, 1, g.grdpnlPrzelaczenieBenzyna}, {182, 1, g.grdpnlPrzelaczenieBenzyna},
        {11, 1, g.pnlSrednicaDyszy}, {48, 1, g.grdpnlKalibracja}, {49, 1, g.grdpnlKalibracja},
        {180, 0, g.Okna()->UstawieniaDzwieku()->GridPanel1}, {181, 0, g.Okna()->UstawieniaObrotow()->GridPanel1},
        {178, 1, g.Okna()->SzybkiStart()->Panel1}, {187, 1, g.Okna()->UstawieniaAA()->Panel1},
    };
    ASSERT_EQ(g.ListaNastaw().size(), edytory.size());
    for (std::size_t i = 0; i < edytory.size(); ++i) {
        LTKontrolkaNastawy1* e = g.ListaNastaw()[i];
        SCOPED_TRACE(edytory[i].adres);
        EXPECT_EQ(e->Numer(), edytory[i].adres);
        EXPECT_EQ(e->Rodzaj(), edytory[i].styl);
        EXPECT_EQ(e->parentWidget(), edytory[i].rodzic);
        EXPECT_EQ(e->objectName(), QStringLiteral("LtKontrolkaNastawy%1").arg(edytory[i].adres));
    }

    // The RPM pair: 36 is bounded below by 44's value, 44 above by 36's.
    LTKontrolkaNastawy1* e36 = g.Edytor(36);
    LTKontrolkaNastawy1* e44 = g.Edytor(44);
    EXPECT_EQ(e36->Partner(), e44);
    EXPECT_EQ(e44->Partner(), e36);
    EXPECT_EQ(e36->Nastawa().Min, e44->Nastawa().Value);
    EXPECT_EQ(e44->Nastawa().Max, e36->Nastawa().Value);
}

TEST_F(TFrmGuiKontrolki, CarInformationFieldsAndTheMakeList)
{
    utworz();
    struct Pole
    {
        int rodzaj;
        int styl;
        QWidget* rodzic;
    };
    TFrmGui& g = *okno;
    const std::vector<Pole> pola = {
        {1, 1, g.pInfo[0]}, {2, 0, g.pInfo[1]}, {3, 0, g.pInfo[2]}, {4, 1, g.pInfo[3]}, {5, 1, g.pInfo[4]},
        {6, 1, g.pInfo[5]}, {7, 1, g.pInfo[6]}, {9, 1, g.pInfo[7]}, {8, 1, g.pnlReduktor},
    };
    ASSERT_EQ(g.ListaInformacjiAuta().size(), pola.size());
    for (std::size_t i = 0; i < pola.size(); ++i) {
        LTCarInfoControl* c = g.ListaInformacjiAuta()[i];
        EXPECT_EQ(c->Numer(), pola[i].rodzaj);
        EXPECT_EQ(c->Rodzaj(), pola[i].styl);
        EXPECT_EQ(c->parentWidget(), pola[i].rodzic);
    }
    QComboBox* marki = g.ListaInformacjiAuta()[1]->ListaRozwijana();
    EXPECT_EQ(marki->maxVisibleItems(), 20);
    ASSERT_EQ(marki->count(), 120);
    for (int i = 1; i < marki->count(); ++i)
        EXPECT_LE(QString::compare(marki->itemText(i - 1), marki->itemText(i), Qt::CaseInsensitive), 0)
            << marki->itemText(i - 1).toStdString() << " before " << marki->itemText(i).toStdString();
    const int audi = marki->findText("Audi");
    ASSERT_GE(audi, 0);
    EXPECT_EQ(g.Marki().Marki().at(marki->itemData(audi).toInt()), "Audi");
}

TEST_F(TFrmGuiKontrolki, InjectorCountSwitchesOffTheRowsBeyondIt)
{
    utworz();
    std::vector<int> zgloszone;
    for (LTCzasWtrysku* w : okno->ListaWtryskow()) {
        w->UstawPrzelacznik(true);
        w->UstawAktualizacje(false);
        w->OnKomunikat = [&zgloszone](int, int kod, int, int, void*, const std::uint8_t* d, int l) {
            if (kod == LTCzasWtrysku::KodPrzelacznik && l == LTCzasWtrysku::DlugoscRekordu)
                zgloszone.push_back(d[LTCzasWtrysku::BajtWtryskiwacza]);
        };
    }
    okno->ListaWtryskow()[2]->hide();
    okno->UstawLiczbeWtryskiwaczy(4);
    EXPECT_EQ(zgloszone, (std::vector<int>{5, 6, 7, 8}));
    for (int i = 0; i < 8; ++i)
        EXPECT_FALSE(okno->ListaWtryskow()[static_cast<std::size_t>(i)]->Przelacznik()->isChecked()) << i;
    EXPECT_FALSE(okno->ListaWtryskow()[2]->isHidden());

    okno->PokazCzasyWtrysku(6);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(okno->ListaWtryskow()[static_cast<std::size_t>(i)]->isHidden(), i >= 6) << i;
}

TEST(TFrmGuiCentralka, ClickAreaOfTheCentredPicture)
{
    struct Przypadek
    {
        QPoint punkt;
        QSize kontrolka;
        bool wObszarze;
    };
    const Przypadek przypadki[] = {
        {{63, 40}, {104, 84}, true},   {{96, 73}, {104, 84}, true},  {{97, 73}, {104, 84}, false},
        {{62, 50}, {104, 84}, false},  {{80, 39}, {104, 84}, false}, {{80, 74}, {104, 84}, false},
        // A wider control centres the picture: its left edge is at 48.
        {{48 + 63, 40}, {200, 84}, true}, {{48 + 62, 40}, {200, 84}, false},
    };
    for (const auto& p : przypadki)
        EXPECT_EQ(TFrmGui::WObszarzeCentralki(p.punkt, p.kontrolka), p.wObszarze)
            << p.punkt.x() << "," << p.punkt.y() << " in " << p.kontrolka.width();
}

TEST_F(TFrmGuiKontrolki, LayoutFittingEndsEvenWhenNothingFits)
{
    okno = std::make_unique<TFrmGui>(otoczenieNaZegarze());
    okno->show();
    okno->resize(1200, 1000);
    zegar.Przesun(200);  // started, then laid out once it is idle
    EXPECT_GT(okno->layoutFontSize, TFrmGui::NajmniejszaCzcionka);
    EXPECT_LE(okno->layoutFontSize, TFrmGui::NajwiekszaCzcionka);
    EXPECT_FALSE(okno->tmrResize.isActive());

    // A parameter name wider than any name column: the search stops at the smallest size.
    okno->Jezyk()->NajdluzszaNazwaParametru = QString(400, QLatin1Char('W'));
    okno->resize(1200, 990);
    zegar.Przesun(50);
    EXPECT_EQ(okno->layoutFontSize, TFrmGui::NajmniejszaCzcionka);
    EXPECT_FALSE(okno->tmrResize.isActive());
    for (LTVisualParamControl* d : okno->ListaParametrow())
        EXPECT_EQ(d->height(), okno->ListaParametrow().front()->height());
}

// The linked RPM editors: an arrow past the partner's value warns, 50 ms later, once the key's
// own work is done.
using KontrolkiZSterownikiem = OknoZEmulatorem;

TEST_F(KontrolkiZSterownikiem, LinkedRpmEditorsWarnWhenTheUserPushesPastThePartner)
{
    model.nastawy[36] = 50;
    model.nastawy[44] = 50;
    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tykaj([this] { return otrzymano(60); }, 500));
    struct Przypadek
    {
        int adres;
        Qt::Key klawisz;
        int tekst;
    };
    for (const Przypadek& p : {Przypadek{36, Qt::Key_Down, 42}, Przypadek{44, Qt::Key_Up, 43}}) {
        SCOPED_TRACE(p.adres);
        prompts->shown.clear();
        auto* pole = okno->Edytor(p.adres)->findChild<QLineEdit*>();
        ASSERT_NE(pole, nullptr);
        QTest::keyClick(pole, p.klawisz);
        EXPECT_TRUE(prompts->shown.empty()) << "the warning came at once";
        zegar.Przesun(60);
        ASSERT_EQ(prompts->shown.size(), 1u);
        EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(p.tekst));
        EXPECT_EQ(okno->Edytor(p.adres)->Nastawa().Value, 50);
    }
}

// The main window's setting editors run on its clock: the release of a key on an editor
// confirms the setting to the controller 50 ms later on that clock, not before.
TEST_F(KontrolkiZSterownikiem, AKeyReleasedOnAnEditorWritesTheSettingFiftyMillisecondsLater)
{
    constexpr int Adres = 36;
    model.nastawy[Adres] = 50;
    model.nastawy[44] = 50;
    polacz(otoczenieNaZegarze());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(tykaj([this] { return otrzymano(60); }, 500));
    QTabBar* zakladki = okno->advPageControl->tabBar();
    QTest::mouseClick(zakladki, Qt::LeftButton, {}, zakladki->tabRect(okno->advPageControl->indexOf(okno->atbsNastawy)).center());
    ASSERT_EQ(okno->advPageControl->currentWidget(), okno->atbsNastawy);
    auto* edytor = okno->findChild<LTKontrolkaNastawy1*>(LTKontrolkaNastawy1::PrefiksNazwy + QString::number(Adres));
    ASSERT_NE(edytor, nullptr);
    auto* pole = edytor->findChild<QLineEdit*>(QStringLiteral("pole"));
    ASSERT_TRUE(pole && pole->isVisible());

    // The settings writes of this setting the controller received, with the value written.
    const auto zapisy = [this] {
        std::vector<int> wartosci;
        for (const OdebraneZadanie& z : model.zadania)
            if (z.typ == 0x04 && z.podtyp == 0x8F && z.ladunek.size() > 4 && z.ladunek[0] == Adres && z.ladunek[1] == 0)
                wartosci.push_back(z.ladunek[4]);
        return wartosci;
    };
    const auto spokoj = [this] { tykaj([] { return false; }, 20); };

    // The arrow's step is written at once.
    QTest::keyPress(pole, Qt::Key_Up);
    spokoj();
    ASSERT_EQ(zapisy(), std::vector<int>({51}));
    QTest::keyRelease(pole, Qt::Key_Up);
    spokoj();
    zegar.Przesun(49);
    spokoj();
    EXPECT_EQ(zapisy(), std::vector<int>({51})) << "written before the release's delay ran out";
    zegar.Przesun(1);
    spokoj();
    EXPECT_EQ(zapisy(), std::vector<int>({51, 51}));
    zegar.Przesun(500);
    spokoj();
    EXPECT_EQ(zapisy(), std::vector<int>({51, 51})) << "one release, one write";
}

TEST_F(TFrmGuiKontrolki, UnknownSendersAndLaterMessagesChangeNothing)
{
    utworz();
    const int stan = okno->ListaStatusow()[0]->Stan();
    for (int kod : {1, 50, 54, 60, 61, 68, 79, 140, 141, 500})
        okno->ObsluzKomunikat(1, kod, 0, 0, nullptr, nullptr, 0);
    okno->ObsluzKomunikat(7, 48, 2, 0, nullptr, nullptr, 0);
    EXPECT_EQ(okno->ListaStatusow()[0]->Stan(), stan);
    EXPECT_TRUE(prompts->shown.empty());
}
