#include "OknoTestowe.h"
#include "OknoZEmulatorem.h"

#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTest>
#include <algorithm>
#include <vector>

namespace {

struct Wyslana
{
    int kod;
    int numer;
    int wartosc;
    std::vector<std::uint8_t> dane;
    std::size_t komunikatowPrzed;  // message boxes shown before this command
    bool operator==(const Wyslana& o) const
    {
        return kod == o.kod && numer == o.numer && wartosc == o.wartosc && dane == o.dane;
    }
};

std::ostream& operator<<(std::ostream& os, const Wyslana& w)
{
    return os << "(" << w.kod << ", " << w.numer << ", " << w.wartosc << ")";
}

}  // namespace

/// A started window whose commands to the engine are recorded with their values.
class TFrmGuiZdarzenia : public OknoTestowe
{
protected:
    void SetUp() override
    {
        OknoTestowe::SetUp();
        zapisz({{"0", 0}});  // an existing key, so registry writes land
        OtoczenieOkna o = otoczenie();
        o.podgladKomendPelny = [this](int kod, int numer, int wartosc, const std::uint8_t* d, int l) {
            std::vector<std::uint8_t> dane;
            if (d && l > 0)
                dane.assign(d, d + l);
            wyslane.push_back({kod, numer, wartosc, dane, prompts->shown.size()});
        };
        okno = std::make_unique<TFrmGui>(o);
        wyslane.clear();
    }

    void zdarzenie(int kod, int numer = 0, int wartosc = 0, const std::vector<std::uint8_t>& dane = {})
    {
        okno->ObsluzKomunikat(3, kod, numer, wartosc, nullptr, dane.empty() ? nullptr : dane.data(),
                              static_cast<int>(dane.size()));
    }

    void ustawNastawe(int adres, int wartosc, int flagi = 1)
    {
        okno->Silnik()->UstawWartoscNastawy(adres, wartosc);
        okno->Silnik()->Tabele().Nastawy()[adres].Flags = flagi;
    }

    QString komunikat(int numer) const { return okno->Jezyk()->Komunikat(numer); }

    std::vector<Wyslana> wyslane;
};

TEST_F(TFrmGuiZdarzenia, EventsSendTheirCommands)
{
    struct Przypadek
    {
        const char* nazwa;
        int kod;
        int numer;
        int wartosc;
        std::vector<std::uint8_t> dane;
        std::vector<Wyslana> komendy;
    };
    const std::vector<Przypadek> przypadki = {
        {"plain setting", 2, 12, 3, {}, {{2, 12, 3, {}, 0}}},
        {"OBD connection", 2, 56, 3, {}, {{2, 56, 3, {}, 0}}},
        {"cylinders", 2, 1, 4, {}, {{2, 1, 4, {}, 0}}},
        {"gas level preset 2", 2, 15, 2, {}, {{120, 125, 0, {}, 0}, {119, 95, 0, {}, 0}, {118, 65, 0, {}, 0},
                                              {117, 35, 0, {}, 0}, {2, 15, 2, {}, 0}}},
        {"gas level without preset", 2, 15, 7, {}, {{2, 15, 7, {}, 0}}},
        {"raw page request passed on", 78, 5, 9, {1, 2, 3}, {{78, 5, 9, {1, 2, 3}, 0}}},
        {"autocalibration", 107, 3, 0, {}, {{107, 3, 0, {}, 0}}},
        {"editor focus sends nothing", 66, 3, 12, {}, {}},
        {"car information edit sends nothing yet", 113, 0, 0, {}, {}},
        {"unknown event", 99, 1, 1, {}, {}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Rows switched off: a cylinder count below eight reports no switched-off rows.
        for (LTCzasWtrysku* w : okno->ListaWtryskow())
            w->UstawPrzelacznik(false);
        wyslane.clear();
        zdarzenie(p.kod, p.numer, p.wartosc, p.dane);
        EXPECT_EQ(wyslane, p.komendy);
    }
    EXPECT_TRUE(okno->tmrInformacjeAutaZapis.isActive());
}

// Choosing gas-level preset 6 in its editor's list sends the four thresholds, warns, then
// sends the setting.
class ZdarzeniaZSterownikiem : public OknoZEmulatorem
{
protected:
    std::vector<Wyslana> wyslane;

    /// Connects on the test's clock with every command the window sends recorded (with the
    /// questions shown before it), and waits until the settings are read.
    void polaczIPodgladaj()
    {
        OtoczenieOkna o = otoczenieNaZegarze();
        o.podgladKomendPelny = [this](int kod, int numer, int wartosc, const std::uint8_t*, int) {
            wyslane.push_back({kod, numer, wartosc, {}, prompts->shown.size()});
        };
        polacz(o);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(tykaj([this] { return otrzymano(60); }, 500));
    }
};

TEST_F(ZdarzeniaZSterownikiem, GasLevelPresetSixWarnsBetweenThresholdsAndSetting)
{
    model.minima[15] = 0;
    model.maksima[15] = 7;
    model.nastawy[15] = 5;
    polaczIPodgladaj();
    ASSERT_FALSE(HasFatalFailure());
    QComboBox* lista = okno->Edytor(15)->Lista();
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(lista->currentData(TModulJezyka::RolaOpcji).toInt(), 5);
    ASSERT_GT(lista->count(), lista->currentIndex() + 1);
    ASSERT_EQ(lista->itemData(lista->currentIndex() + 1, TModulJezyka::RolaOpcji).toInt(), 6);
    wyslane.clear();
    QTest::keyClick(lista, Qt::Key_Down);
    ASSERT_EQ(wyslane.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(wyslane[static_cast<std::size_t>(i)].kod, 120 - i) << i;
        EXPECT_EQ(wyslane[static_cast<std::size_t>(i)].komunikatowPrzed, 0u) << i;
    }
    EXPECT_EQ(wyslane[4], (Wyslana{2, 15, 6, {}, 0}));
    EXPECT_EQ(wyslane[4].komunikatowPrzed, 1u);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
    EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(51));
    // The setting reaches the controller.
    EXPECT_TRUE(tykaj([this] { return model.nastawy[15] == 6; }, 50));
}

TEST_F(TFrmGuiZdarzenia, ObdConnectionGroupFollowsSetting56)
{
    QWidget* grupa = okno->gbxUstawieniaPolaczeniaObd;
    ASSERT_NE(grupa, nullptr);
    zdarzenie(2, 56, 1);
    EXPECT_FALSE(grupa->isHidden());
    zdarzenie(2, 56, 3);
    EXPECT_FALSE(grupa->isHidden());
    zdarzenie(2, 56, 2);
    EXPECT_TRUE(grupa->isHidden());
    zdarzenie(2, 56, 1);
    zdarzenie(2, 56, 0);
    EXPECT_TRUE(grupa->isHidden());
}

TEST_F(ZdarzeniaZSterownikiem, AlgorithmQuestionCancelRestoresTheEditorAndSendsNothing)
{
    struct Przypadek
    {
        Prompts::Answer odpowiedz;
        int przed;    // the algorithm the controller has
        int wybrany;  // the one the user picks
        int po;       // what the editor holds after the answer
    };
    const Przypadek przypadki[] = {
        {Prompts::Answer::Cancel, 0, 1, 0},
        {Prompts::Answer::Cancel, 1, 0, 1},
        {Prompts::Answer::No, 0, 1, 1},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.przed);
        model = EmulatorSterownika{};
        model.Domyslne();
        model.minima[63] = 0;
        model.maksima[63] = 1;
        model.nastawy[63] = static_cast<std::uint8_t>(p.przed);
        komunikaty.clear();
        polaczIPodgladaj();
        ASSERT_FALSE(HasFatalFailure());
        LTKontrolkaNastawy1* e63 = okno->Edytor(63);
        ASSERT_NE(e63, nullptr);
        QComboBox* lista = e63->Lista();
        ASSERT_EQ(lista->currentData(TModulJezyka::RolaOpcji).toInt(), p.przed);
        wyslane.clear();
        prompts->shown.clear();
        prompts->answers = {p.odpowiedz};
        const std::size_t zadanPrzed = model.zadania.size();
        QTest::keyClick(lista, p.wybrany > p.przed ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(e63->Nastawa().Value, p.po);
        // Cancel sends nothing; No starts the change of algorithm, which is not a plain write.
        for (const Wyslana& w : wyslane)
            EXPECT_EQ(p.odpowiedz, Prompts::Answer::No) << w;
        EXPECT_EQ(std::count_if(wyslane.begin(), wyslane.end(), [](const Wyslana& w) { return w.kod == 2; }), 0);
        ASSERT_EQ(prompts->shown.size(), 1u);
        EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::YesNoCancel);
        EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(25));
        EXPECT_FALSE(e63->isHidden());
        // The standard algorithm shows its own adaptation editor, the other the auto-adaptation one.
        EXPECT_EQ(okno->Edytor(184)->isHidden(), p.po == 0);
        EXPECT_EQ(okno->Edytor(176)->isHidden(), p.po != 0);
        if (p.odpowiedz == Prompts::Answer::Cancel) {
            // The chart's own repair of a curve with too few points may write on its slow
            // timer meanwhile; the algorithm and setting 63 must not be touched.
            tykaj([] { return false; }, 5);
            for (std::size_t k = zadanPrzed; k < model.zadania.size(); ++k) {
                const OdebraneZadanie& z = model.zadania[k];
                EXPECT_FALSE(z.typ == 0x08 && z.podtyp == 14) << "the algorithm change reached the controller";
                EXPECT_FALSE(z.typ == 0x04 && z.podtyp == 0x8F && !z.ladunek.empty() && z.ladunek[0] == 63)
                    << "setting 63 was written";
            }
            EXPECT_EQ(model.nastawy[63], p.przed);
        }
        okno.reset();
    }
}

TEST_F(TFrmGuiZdarzenia, ButtonsOfMissingSettingsRefuse)
{
    struct Przypadek
    {
        int adres;
        int wymagana;
    };
    for (const Przypadek p : {Przypadek{3, 181}, Przypadek{39, 180}, Przypadek{177, 177}}) {
        SCOPED_TRACE(p.adres);
        prompts->shown.clear();
        ustawNastawe(p.wymagana, 0, 0);
        zdarzenie(3, p.adres);
        ASSERT_EQ(prompts->shown.size(), 1u);
        EXPECT_EQ(prompts->shown[0].text, komunikat(53));
        prompts->shown.clear();
        ustawNastawe(p.wymagana, 0, 1);
        zdarzenie(3, p.adres);
        EXPECT_TRUE(prompts->shown.empty());
    }
    EXPECT_TRUE(wyslane.empty());
}

TEST_F(TFrmGuiZdarzenia, InjectorRowsSwitchByModeAndSendTheWholeMask)
{
    auto stany = [this] {
        std::vector<bool> s;
        for (LTCzasWtrysku* w : okno->ListaWtryskow())
            s.push_back(w->Przelacznik()->isChecked());
        return s;
    };
    for (LTCzasWtrysku* w : okno->ListaWtryskow())
        w->UstawPrzelacznik(true);

    ustawNastawe(125, 1);
    zdarzenie(45, 0, 0, {3, 0});
    EXPECT_EQ(stany(), (std::vector<bool>{false, true, false, true, false, true, false, true}));
    ASSERT_EQ(wyslane.size(), 1u);
    EXPECT_EQ(wyslane[0], (Wyslana{45, 0xAA, 0, {}, 0}));

    // A real click on row 2 goes through the row's own event.
    wyslane.clear();
    okno->ListaWtryskow()[1]->Przelacznik()->click();
    EXPECT_EQ(stany(), std::vector<bool>(8, false));
    ASSERT_EQ(wyslane.size(), 1u);
    EXPECT_EQ(wyslane[0].numer, 0);

    wyslane.clear();
    ustawNastawe(125, 0);
    okno->ListaWtryskow()[4]->Przelacznik()->click();
    EXPECT_EQ(stany(), (std::vector<bool>{false, false, false, false, true, false, false, false}));
    ASSERT_EQ(wyslane.size(), 1u);
    EXPECT_EQ(wyslane[0], (Wyslana{45, 0x10, 0, {}, 0}));

    // A short record is ignored.
    wyslane.clear();
    zdarzenie(45, 0, 0, {3});
    EXPECT_TRUE(wyslane.empty());
}

TEST_F(TFrmGuiZdarzenia, ChannelShownForAnInjectorParameter)
{
    TScope* scope = okno->Oscyloskop();
    scope->AddChannel(25, "t5", "ms", 0, 30, 0xFF, 0.1, 1.0, false, "0.0", 0);
    zdarzenie(42, 25);
    EXPECT_TRUE(scope->GetChannel(25).visible);
    EXPECT_EQ(ustawienia->readInt(QStringLiteral("W02501"), -1), 1);
    zdarzenie(44, 25, 40);
    EXPECT_EQ(scope->GetChannel(25).position, 40);
    EXPECT_EQ(ustawienia->readInt(QStringLiteral("W02502"), -1), 40);
    zdarzenie(41, 25, 0x00FF00);
    EXPECT_EQ(scope->GetChannel(25).colour, 0x00FF00);
    EXPECT_EQ(okno->WyswietlaczParametru(25)->KolorZnacznika(), 0x00FF00u);
    EXPECT_EQ(ustawienia->readInt(QStringLiteral("W02503"), -1), 0x00FF00);
    zdarzenie(43, 25);
    EXPECT_FALSE(scope->GetChannel(25).visible);
    EXPECT_EQ(ustawienia->readInt(QStringLiteral("W02501"), -1), 0);
    EXPECT_TRUE(wyslane.empty());
}

TEST_F(TFrmGuiZdarzenia, HintFollowsFocusAndLanguage)
{
    zdarzenie(66, 3, 12);
    EXPECT_EQ(okno->lastHintId, 12);
    const QString podpowiedz = okno->Jezyk()->TekstDodatkowy(3, 12);
    EXPECT_EQ(okno->rchEdtHint->toPlainText(), podpowiedz);
    okno->rchEdtHint->setPlainText(QStringLiteral("stale"));
    zdarzenie(108);
    EXPECT_EQ(okno->rchEdtHint->toPlainText(), podpowiedz);
}

TEST_F(TFrmGuiZdarzenia, ChosenMakeRefillsTheModelList)
{
    LTCarInfoControl* pole = nullptr;
    for (LTCarInfoControl* p : okno->ListaInformacjiAuta())
        if (p->Numer() == 3)
            pole = p;
    ASSERT_NE(pole, nullptr);
    ASSERT_FALSE(okno->Marki().Modele().empty());
    const int marka = okno->Marki().Modele().front().idMarki;
    QComboBox oczekiwana;
    okno->Marki().WypelnijModele(&oczekiwana, marka);
    zdarzenie(133, marka);
    ASSERT_EQ(pole->ListaRozwijana()->count(), oczekiwana.count());
    for (int i = 0; i < oczekiwana.count(); ++i)
        EXPECT_EQ(pole->ListaRozwijana()->itemText(i), oczekiwana.itemText(i));
}

// --- pages and keys ---

TEST_F(TFrmGuiZdarzenia, ErrorsPageWhileDisconnectedAsksOnceAndTheTimerWaits)
{
    okno->advPageControl->setCurrentWidget(okno->atbsBledy);
    EXPECT_EQ(wyslane, (std::vector<Wyslana>{{11, 0, 0, {}, 0}, {103, 0, 0, {}, 0}}));
    EXPECT_TRUE(okno->tmrBledy.isActive());
    wyslane.clear();
    okno->tmrBledyTimer();
    EXPECT_TRUE(wyslane.empty());
}

TEST_F(TFrmGuiZdarzenia, LiveDataModeFollowsThePage)
{
    struct Przypadek
    {
        QWidget* TFrmGui::*strona;
        std::vector<int> kody;
    };
    const Przypadek przypadki[] = {
        {&TFrmGui::atbsMapy, {102}},
        {&TFrmGui::atbsParametryAuta, {103}},
        {&TFrmGui::atbsKalibracja, {102}},
        {&TFrmGui::atbsOscyloskop, {103}},
        {&TFrmGui::atbsNastawy, {102}},
    };
    for (const auto& p : przypadki) {
        wyslane.clear();
        okno->advPageControl->setCurrentWidget(okno.get()->*(p.strona));
        std::vector<int> kody;
        for (const auto& w : wyslane)
            kody.push_back(w.kod);
        EXPECT_EQ(kody, p.kody) << (okno.get()->*(p.strona))->objectName().toStdString();
    }
}

TEST_F(TFrmGuiZdarzenia, DisplaysTakeTheOscilloscopeLayoutOnItsPage)
{
    auto znaczniki = [this] {
        std::vector<bool> z;
        for (LTVisualParamControl* p : okno->ListaParametrow())
            z.push_back(p->MaZnacznik());
        return z;
    };
    okno->advPageControl->setCurrentWidget(okno->atbsOscyloskop);
    EXPECT_EQ(znaczniki(), std::vector<bool>(okno->ListaParametrow().size(), true));
    okno->advPageControl->setCurrentWidget(okno->atbsMapy);
    EXPECT_EQ(znaczniki(), std::vector<bool>(okno->ListaParametrow().size(), false));
}

TEST_F(TFrmGuiZdarzenia, CalibrationPageBorrowsTheOscilloscopeUntilItsPageIsChosen)
{
    TFrmGui& g = *okno;
    g.advPageControl->setCurrentWidget(g.atbsKalibracja);
    EXPECT_EQ(g.pnlOscyloskop->parentWidget(), g.pnlAutokalibracja);
    EXPECT_TRUE(g.pnlNarzedziaOscyloskop->isHidden());
    g.advPageControl->setCurrentWidget(g.atbsNastawy);
    EXPECT_EQ(g.pnlOscyloskop->parentWidget(), g.pnlAutokalibracja);
    g.advPageControl->setCurrentWidget(g.atbsOscyloskop);
    EXPECT_EQ(g.pnlOscyloskop->parentWidget(), g.atbsOscyloskop);
    EXPECT_FALSE(g.pnlNarzedziaOscyloskop->isHidden());
}

TEST_F(TFrmGuiZdarzenia, CalibrationPageReducesTheChannelsAndTheOscilloscopePageRestoresThem)
{
    okno->show();
    TScope* scope = okno->Oscyloskop();
    for (int k : {1, 3, 7, 8, 20, -1, -2, 9})
        scope->AddChannel(k, "c", "", 0, 2, 0xFF, 1.0, 9.0, true, "0", 0);
    const auto strona = [this](QWidget* s) {
        QTabBar* pasek = okno->advPageControl->tabBar();
        QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(okno->advPageControl->indexOf(s)).center());
        ASSERT_EQ(okno->advPageControl->currentWidget(), s);
    };
    const auto widoczne = [scope] {
        std::vector<int> w;
        for (const wykres& k : scope->Model().Channels())
            if (k.visible)
                w.push_back(k.key);
        return w;
    };

    struct Przypadek
    {
        const char* nazwa;
        std::vector<int> wczesniejWidoczne;
        std::vector<int> poPowrocie;
    };
    const Przypadek przypadki[] = {
        // Nothing visible before the borrowing: the calibration page's channels stay visible.
        {"nothing visible", {}, {1, 7, 8, 20, -1, -2}},
        {"channels 3 and 7 visible", {3, 7}, {3, 7}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        for (int k : {1, 3, 7, 8, 20, -1, -2, 9}) {
            const bool w = std::find(p.wczesniejWidoczne.begin(), p.wczesniejWidoczne.end(), k) != p.wczesniejWidoczne.end();
            scope->SetChannel(k, -1, -1.0, 9.0, w ? 1 : 0);
        }
        for (auto [k, g] : {std::pair{1, 2.5}, {7, 3.0}, {8, 4.0}, {20, 5.9}})
            scope->SetChannel(k, -1, -1.0, g, -1);

        strona(okno->atbsKalibracja);
        EXPECT_EQ(widoczne(), (std::vector<int>{1, 7, 8, 20, -1, -2}));
        EXPECT_EQ(scope->GetChannel(7).gain, 1.0);
        strona(okno->atbsNastawy);  // the view stays borrowed until the oscilloscope page
        strona(okno->atbsOscyloskop);
        EXPECT_EQ(widoczne(), p.poPowrocie);
        if (!p.wczesniejWidoczne.empty()) {
            // Whole-number gains come back.
            EXPECT_EQ(scope->GetChannel(1).gain, 2.0);
            EXPECT_EQ(scope->GetChannel(7).gain, 3.0);
            EXPECT_EQ(scope->GetChannel(8).gain, 4.0);
            EXPECT_EQ(scope->GetChannel(20).gain, 5.0);
            EXPECT_EQ(scope->GetChannel(3).gain, 9.0);
        } else {
            EXPECT_EQ(scope->GetChannel(7).gain, 1.0);
        }
    }
}

TEST_F(TFrmGuiZdarzenia, KeysReachTheOscilloscopeOnlyOnItsPage)
{
    TScope* scope = okno->Oscyloskop();
    const int zoom = scope->Model().Zoom();
    okno->FormKeyDown(Qt::Key_Up, Qt::NoModifier);
    EXPECT_EQ(scope->Model().Zoom(), zoom);
    okno->advPageControl->setCurrentWidget(okno->atbsOscyloskop);
    okno->FormKeyDown(Qt::Key_Up, Qt::NoModifier);
    EXPECT_NE(scope->Model().Zoom(), zoom);
}

TEST_F(TFrmGuiZdarzenia, TabsArePaintedInHalvesAndTheErrorsTabRedWithTheFlag)
{
    okno->resize(1024, 720);
    QTabBar* pasek = okno->advPageControl->tabBar();
    okno->liveErrorFlag = true;
    const QImage obraz = pasek->grab().toImage();
    const int bledy = okno->advPageControl->indexOf(okno->atbsBledy);
    const QRect r = pasek->tabRect(bledy);
    ASSERT_FALSE(r.isEmpty());
    // Probed near the left edge, away from the caption.
    const QPoint gora(r.left() + 2, r.top() + r.height() / 4);
    const QPoint dol(r.left() + 2, r.top() + r.height() * 3 / 4);
    EXPECT_EQ(obraz.pixelColor(gora), QColor(255, 0x53, 0x53));
    EXPECT_EQ(obraz.pixelColor(dol), QColor(239, 78, 78));

    // The active settings tab is white all over.
    const QRect aktywna = pasek->tabRect(okno->advPageControl->indexOf(okno->atbsNastawy));
    const QImage obraz2 = pasek->grab().toImage();
    EXPECT_EQ(obraz2.pixelColor(aktywna.left() + 2, aktywna.bottom() - 2), QColor(Qt::white));

    okno->liveErrorFlag = false;
    const QImage obraz3 = pasek->grab().toImage();
    EXPECT_NE(obraz3.pixelColor(gora), QColor(255, 0x53, 0x53));
}
