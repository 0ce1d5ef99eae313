#include "KontrolkiOkna.h"
#include "NastawyEmulatora.h"
#include "OknoTestowe.h"
#include "OknoZEmulatorem.h"
#include "WartosciRamki.h"
#include "ZdarzeniaKontrolek.h"

#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTVisualParamControl.h"
#include "MarkiIModele.h"
#include "OknaProgramu.h"
#include "PanelBoczny.h"
#include "StronaBledow.h"
#include "StronaOscyloskopu.h"
#include "StronaParametrowAuta.h"
#include "TFrmAKPoczatek.h"
#include "TFrmUstawieniaWykresow.h"
#include "TFrmUstawieniaWykresu.h"
#include "TFrmUstawieniaWykresu2.h"
#include "TFrmWpg.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <optional>
#include <span>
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

/// A started window on the test's clock whose commands to the engine are recorded with their
/// values.
class TFrmGuiZdarzenia : public OknoTestowe
{
protected:
    void SetUp() override
    {
        OknoTestowe::SetUp();
        zapisz({{"0", 0}});  // an existing key, so registry writes land
        OtoczenieOkna o = otoczenieNaZegarze();
        o.podgladKomendPelny = [this](int kod, int numer, int wartosc, const std::uint8_t* d, int l) {
            std::vector<std::uint8_t> dane;
            if (d && l > 0)
                dane.assign(d, d + l);
            wyslane.push_back({kod, numer, wartosc, dane, prompts->shown.size()});
        };
        okno = std::make_unique<TFrmGui>(o);
        okno->show();
        wyslane.clear();
    }

    /// Chooses a page by its tab, as a user does.
    void strona(QWidget* s)
    {
        QTabBar* pasek = stronyOkna(*okno)->tabBar();
        QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(stronyOkna(*okno)->indexOf(s)).center());
        ASSERT_EQ(stronyOkna(*okno)->currentWidget(), s);
    }

    std::vector<Wyslana> wyslane;
};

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
        ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Nastawy); }, 500));
    }

    /// The emulated controller's limits and value of a setting.
    struct Nastawa
    {
        int adres, min, max, wartosc;
    };
    void ustawWModelu(std::span<const Nastawa> nastawy)
    {
        for (const Nastawa& n : nastawy)
            testsupport::ustawNastaweEmulatora(model, n.adres, n.min, n.max, n.wartosc);
    }

    /// Steps the editor's list with the arrow keys until it shows this option; every step is a
    /// choice of the user's, sent as the window sends it.
    void wybierz(int adres, int wartosc)
    {
        LTKontrolkaNastawy1* e = edytorNastawy(*okno, adres);
        ASSERT_NE(e, nullptr) << adres;
        QComboBox* lista = e->Lista();
        int cel = -1;
        for (int i = 0; i < lista->count(); ++i)
            if (lista->itemData(i, TModulJezyka::RolaOpcji).toInt() == wartosc)
                cel = i;
        ASSERT_GE(cel, 0) << "no option " << wartosc << " for setting " << adres;
        while (lista->currentIndex() != cel) {
            const int przed = lista->currentIndex();
            QTest::keyClick(lista, lista->currentIndex() < cel ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(lista->currentIndex(), przed) << "the list does not move";
        }
    }

    /// Chooses a page by its tab, as a user does.
    void strona(QWidget* s)
    {
        QTabBar* pasek = stronyOkna(*okno)->tabBar();
        QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->tabRect(stronyOkna(*okno)->indexOf(s)).center());
        ASSERT_EQ(stronyOkna(*okno)->currentWidget(), s);
    }
};

TEST_F(ZdarzeniaZSterownikiem, GasLevelPresetSixWarnsBetweenThresholdsAndSetting)
{
    testsupport::ustawNastaweEmulatora(model, 15, 0, 7, 5);
    polaczIPodgladaj();
    ASSERT_FALSE(HasFatalFailure());
    QComboBox* lista = edytorNastawy(*okno, 15)->Lista();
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
    EXPECT_EQ(wyslane[4], (Wyslana{KomendaSilnika::ZmianaNastawy, 15, 6, {}, 0}));
    EXPECT_EQ(wyslane[4].komunikatowPrzed, 1u);
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
    EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(51));
    // The setting reaches the controller.
    EXPECT_TRUE(tykaj([this] { return model.nastawy[15] == 6; }, 50));
}

// Choosing an option in a setting's list sends the setting; gas-level preset 2 sends its four
// thresholds first. Editing the car information sends nothing at once: it is saved later.
TEST_F(ZdarzeniaZSterownikiem, EditorsSendTheirSettings)
{
    const Nastawa nastawy[] = {{12, 1, 5, 2}, {1, 1, 8, 3}, {15, 0, 7, 1}};
    ustawWModelu(nastawy);
    polaczIPodgladaj();
    ASSERT_FALSE(HasFatalFailure());
    struct Przypadek
    {
        const char* nazwa;
        int adres;
        int przed;  // the option the list is at before the user's choice
        int wartosc;
        std::vector<Wyslana> komendy;
    };
    const std::vector<Przypadek> przypadki = {
        {"plain setting", 12, 2, 3, {{2, 12, 3, {}, 0}}},
        {"cylinders", 1, 3, 4, {{2, 1, 4, {}, 0}}},
        {"gas level preset 2",
         15,
         1,
         2,
         {{120, 125, 0, {}, 0}, {119, 95, 0, {}, 0}, {118, 65, 0, {}, 0}, {117, 35, 0, {}, 0}, {2, 15, 2, {}, 0}}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        wybierz(p.adres, p.przed);
        ASSERT_FALSE(HasFatalFailure());
        tykaj([] { return false; }, 10);
        wyslane.clear();
        wybierz(p.adres, p.wartosc);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(wyslane, p.komendy);
        tykaj([] { return false; }, 10);
    }

    wyslane.clear();
    LTCarInfoControl* vin = nullptr;
    for (LTCarInfoControl* p : Pokoj<StronaParametrowAuta>(*okno).Pola())
        if (p->Numer() == 1)
            vin = p;
    ASSERT_NE(vin, nullptr);
    QTest::keyClicks(vin->PoleEdycji(), QStringLiteral("WVW"));
    EXPECT_TRUE(wyslane.empty());
    EXPECT_TRUE(Pokoj<StronaParametrowAuta>(*okno).TimerZapisu().isActive());
}

// The OBD connection group follows setting 56. No editor of that setting is in the window, so
// the test reports the change through an editor's own report line, as an editor of 56 would.
TEST_F(ZdarzeniaZSterownikiem, ObdConnectionGroupFollowsSetting56)
{
    polaczIPodgladaj();
    ASSERT_FALSE(HasFatalFailure());
    wyslane.clear();
    QWidget* grupa =
        kontrolkaOkna(*okno, "atbsNastawy")->findChild<QWidget*>(QStringLiteral("gbxUstawieniaPolaczeniaObd"));
    ASSERT_NE(grupa, nullptr);
    struct Krok
    {
        int wartosc;
        bool widoczna;
    };
    LTKontrolkaNastawy1* edytor = edytorNastawy(*okno, 1);
    ASSERT_NE(edytor, nullptr);
    for (const Krok& k : {Krok{1, true}, Krok{3, true}, Krok{2, false}, Krok{1, true}, Krok{0, false}}) {
        SCOPED_TRACE(k.wartosc);
        edytor->OnKomunikat(Nadawca::Kontrolki, ZdarzenieKontrolki::ZmianaNastawy, 56, k.wartosc, nullptr, nullptr, 0);
        EXPECT_EQ(!grupa->isHidden(), k.widoczna);
    }
    EXPECT_EQ(wyslane,
              (std::vector<Wyslana>{
                  {2, 56, 1, {}, 0}, {2, 56, 3, {}, 0}, {2, 56, 2, {}, 0}, {2, 56, 1, {}, 0}, {2, 56, 0, {}, 0}}));
}

// With no controller a changed setting goes nowhere: the window says so with its "no
// connection" notice, every editor shows again what the controller holds, nothing that follows
// from the setting happens, and nothing is written then or at the next connection.
TEST_F(ZdarzeniaZSterownikiem, ASettingChangedWithoutAConnectionIsToldAndPutBack)
{
    const Nastawa nastawy[] = {{35, 108, 218, 143}, {36, 0, 255, 120}, {44, 0, 255, 100}, {1, 1, 8, 4}, {15, 0, 7, 1}};
    ustawWModelu(nastawy);
    polaczIPodgladaj();
    ASSERT_FALSE(HasFatalFailure());
    const auto wiersze = [this] {
        int n = 0;
        for (const LTCzasWtrysku* w : okno->findChildren<LTCzasWtrysku*>())
            n += w->isHidden() ? 0 : 1;
        return n;
    };
    const int wierszePrzed = wiersze();

    // The user stops the connection.
    kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz")->trigger();
    ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 100));
    const std::size_t zadanPrzed = model.zadania.size();

    struct Przypadek
    {
        const char* nazwa;
        int adres;
        std::function<void(LTKontrolkaNastawy1&)> akcja;
        bool zmiana;  // the action changes the editor's value
    };
    // Only through the parts the editor shows.
    const auto klawisz = [](Qt::Key k) {
        return [k](LTKontrolkaNastawy1& e) {
            auto* pole = e.findChild<QLineEdit*>(QStringLiteral("pole"));
            ASSERT_TRUE(pole->isVisibleTo(&e)) << "the editor has no value box";
            QTest::keyClick(pole, k);
        };
    };
    const auto wLiscie = [](LTKontrolkaNastawy1& e) {
        ASSERT_TRUE(e.Lista()->isVisibleTo(&e)) << "the editor has no list";
        QTest::keyClick(e.Lista(), Qt::Key_Down);
    };
    const std::vector<Przypadek> przypadki = {
        {"heating threshold, right key", 35, klawisz(Qt::Key_Right), true},
        {"heating threshold, arrow button", 35,
         [](LTKontrolkaNastawy1& e) {
             auto* strzalka = e.findChild<QToolButton*>(QStringLiteral("strzalkaPrawo"));
             ASSERT_TRUE(strzalka->isVisibleTo(&e));
             QTest::mouseClick(strzalka, Qt::LeftButton);
         },
         true},
        {"heating threshold, a key that steps nothing", 35, klawisz(Qt::Key_A), false},
        {"switch-over RPM, its partner's limit", 36, klawisz(Qt::Key_Left), true},
        {"minimum gas RPM, its partner's limit", 44, klawisz(Qt::Key_Up), true},
        {"cylinders, the injector rows", 1, klawisz(Qt::Key_Right), true},
        {"gas-level preset", 15, wLiscie, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        LTKontrolkaNastawy1* e = edytorNastawy(*okno, p.adres);
        ASSERT_NE(e, nullptr);
        ASSERT_FALSE(e->isHidden());
        auto* pole = e->findChild<QLineEdit*>(QStringLiteral("pole"));
        const int przed = e->Nastawa().Value;
        const QString tekstPrzed = pole->text();
        const int listaPrzed = e->Lista()->currentIndex();
        prompts->shown.clear();
        wyslane.clear();

        p.akcja(*e);
        if (p.zmiana) {
            EXPECT_NE(e->Nastawa().Value, przed) << "the action does not step the editor";
        }
        QCoreApplication::processEvents();
        // The editor's report after a key release comes, with the value put back.
        zegar.Przesun(100);
        QCoreApplication::processEvents();

        EXPECT_EQ(e->Nastawa().Value, przed);
        EXPECT_EQ(pole->text(), tekstPrzed);
        EXPECT_EQ(e->Lista()->currentIndex(), listaPrzed);
        ASSERT_EQ(prompts->shown.size(), p.zmiana ? 1u : 0u);
        if (p.zmiana) {
            EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
            EXPECT_EQ(prompts->shown[0].caption, okno->Jezyk()->Komunikat(0));
            EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(3));
        }
        // No setting and no gas-level threshold went out, and the injector rows stayed.
        EXPECT_TRUE(wyslane.empty()) << wyslane.front();
        EXPECT_EQ(wiersze(), wierszePrzed);
        // The linked RPM editors still hold each other's values as limits.
        EXPECT_EQ(edytorNastawy(*okno, 36)->Nastawa().Min, edytorNastawy(*okno, 44)->Nastawa().Value);
        EXPECT_EQ(edytorNastawy(*okno, 44)->Nastawa().Max, edytorNastawy(*okno, 36)->Nastawa().Value);
    }

    // A window that hosts the setting: its own editor goes back as well, and the main window's
    // editor, hidden while the window is open, stays hidden and comes back with the old value.
    LTKontrolkaNastawy1* glowny = edytorNastawy(*okno, 15);
    glowny->findChild<QPushButton*>(QStringLiteral("przycisk"))->click();
    TFrmWpg* wpg = Pokoj<OknaProgramu>(*okno).Wpg();
    ASSERT_TRUE(wpg->isVisible());
    ASSERT_TRUE(glowny->isHidden());
    LTKontrolkaNastawy1* wOknie = wpg->findChild<LTKontrolkaNastawy1*>(QStringLiteral("LtKontrolkaNastawy15"));
    ASSERT_NE(wOknie, nullptr);
    ASSERT_EQ(wOknie->Nastawa().Value, 1);
    prompts->shown.clear();
    wyslane.clear();
    QTest::keyClick(wOknie->Lista(), Qt::Key_Down);
    ASSERT_EQ(wOknie->Nastawa().Value, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(wOknie->Nastawa().Value, 1);
    EXPECT_EQ(wOknie->Lista()->currentData(TModulJezyka::RolaOpcji).toInt(), 1);
    EXPECT_TRUE(glowny->isHidden());
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(3));
    EXPECT_TRUE(wyslane.empty()) << wyslane.front();
    wpg->close();
    EXPECT_FALSE(glowny->isHidden());
    EXPECT_EQ(glowny->Nastawa().Value, 1);

    // The next connection writes none of it.
    komunikaty.clear();
    kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz")->trigger();
    ASSERT_TRUE(tykaj(
        [this] {
            return okno->Silnik()->CzyPolaczony() && otrzymano(KomunikatLacza::Nastawy)
                && otrzymano(KomunikatLacza::RamkaBiezaca);
        },
        500));
    tykaj([] { return false; }, 20);
    for (std::size_t k = zadanPrzed; k < model.zadania.size(); ++k) {
        const OdebraneZadanie& z = model.zadania[k];
        for (const Nastawa& n : nastawy)
            EXPECT_FALSE(z.typ == Ramka::Typy::Zapis && z.podtyp == Ramka::Podtypy::Nastawy && !z.ladunek.empty()
                         && z.ladunek[0] == n.adres)
                << "setting " << n.adres << " was written";
    }
    for (const Nastawa& n : nastawy)
        EXPECT_EQ(model.nastawy[static_cast<std::size_t>(n.adres)], n.wartosc) << n.adres;
}

TEST_F(ZdarzeniaZSterownikiem, AlgorithmQuestionCancelRestoresTheEditorAndSendsNothing)
{
    struct Przypadek
    {
        Prompts::Answer odpowiedz;
        int przed;  // the algorithm the controller has
        int wybrany;  // the one the user picks
        int po;  // what the editors hold after the answer
        bool oknoStartu;  // picked in the calibration's start window, else on the settings page
    };
    const Przypadek przypadki[] = {
        {Prompts::Answer::Cancel, 0, 1, 0, false},
        {Prompts::Answer::Cancel, 1, 0, 1, false},
        {Prompts::Answer::No, 0, 1, 1, false},
        // Cancel puts back the editor the user changed; the settings page's, which the user did
        // not touch, keeps showing what the controller holds.
        {Prompts::Answer::Cancel, 1, 0, 1, true},
        {Prompts::Answer::Cancel, 0, 1, 0, true},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.przed);
        SCOPED_TRACE(p.oknoStartu ? "start window" : "settings page");
        model = EmulatorSterownika{};
        model.Domyslne();
        testsupport::ustawAlgorytmEmulatora(model, p.przed);
        komunikaty.clear();
        polaczIPodgladaj();
        ASSERT_FALSE(HasFatalFailure());
        LTKontrolkaNastawy1* e63 = edytorNastawy(*okno, 63);
        ASSERT_NE(e63, nullptr);
        TFrmAKPoczatek* start = Pokoj<OknaProgramu>(*okno).AKPoczatek();
        if (p.oknoStartu) {
            strona(kontrolkaOkna(*okno, "atbsKalibracja"));
            // Any question about the injection corrections is answered Yes.
            prompts->answers = {Prompts::Answer::Yes};
            QTest::mouseClick(kontrolkaOkna<QPushButton>(*okno, "btnAutoKalibracjaStart"), Qt::LeftButton);
            ASSERT_TRUE(start->isVisible());
        }
        LTKontrolkaNastawy1* zmieniany = p.oknoStartu ? start->Edytor : e63;
        QComboBox* lista = zmieniany->Lista();
        ASSERT_EQ(lista->currentData(TModulJezyka::RolaOpcji).toInt(), p.przed);
        wyslane.clear();
        prompts->shown.clear();
        prompts->answers = {p.odpowiedz};
        const std::size_t zadanPrzed = model.zadania.size();
        QTest::keyClick(lista, p.wybrany > p.przed ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(e63->Nastawa().Value, p.po);
        EXPECT_EQ(e63->Lista()->currentData(TModulJezyka::RolaOpcji).toInt(), p.po);
        if (p.oknoStartu) {
            EXPECT_EQ(start->Edytor->Nastawa().Value, p.po);
            EXPECT_EQ(lista->currentData(TModulJezyka::RolaOpcji).toInt(), p.po);
            EXPECT_TRUE(start->isVisible());
        }
        // Cancel sends nothing; No starts the change of algorithm, which is not a plain write.
        for (const Wyslana& w : wyslane)
            EXPECT_EQ(p.odpowiedz, Prompts::Answer::No) << w;
        EXPECT_EQ(std::count_if(wyslane.begin(), wyslane.end(),
                                [](const Wyslana& w) { return w.kod == KomendaSilnika::ZmianaNastawy; }),
                  0);
        ASSERT_EQ(prompts->shown.size(), 1u);
        EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::YesNoCancel);
        EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(25));
        EXPECT_FALSE(e63->isHidden());
        // The standard algorithm shows its own adaptation editor, the other the auto-adaptation one.
        EXPECT_EQ(edytorNastawy(*okno, 184)->isHidden(), p.po == 0);
        EXPECT_EQ(edytorNastawy(*okno, 176)->isHidden(), p.po != 0);
        if (p.odpowiedz == Prompts::Answer::Cancel) {
            // The chart's own repair of a curve with too few points may write on its slow
            // timer meanwhile; the algorithm and setting 63 must not be touched.
            tykaj([] { return false; }, 5);
            for (std::size_t k = zadanPrzed; k < model.zadania.size(); ++k) {
                const OdebraneZadanie& z = model.zadania[k];
                EXPECT_FALSE(z.typ == Ramka::Typy::Komenda && z.podtyp == 14)
                    << "the algorithm change reached the controller";
                EXPECT_FALSE(z.typ == Ramka::Typy::Zapis && z.podtyp == Ramka::Podtypy::Nastawy && !z.ladunek.empty()
                             && z.ladunek[0] == 63)
                    << "setting 63 was written";
            }
            EXPECT_EQ(model.nastawy[63], p.przed);
        }
        okno.reset();
    }
}

// A setting's button opens its window only when the controller has the setting it needs;
// otherwise it says the controller does not support it. Nothing is sent either way.
TEST_F(ZdarzeniaZSterownikiem, ButtonsOfMissingSettingsRefuse)
{
    struct Przypadek
    {
        int adres;
        int wymagana;
    };
    for (const Przypadek p : {Przypadek{3, 181}, Przypadek{39, 180}, Przypadek{177, 177}}) {
        for (bool jest : {false, true}) {
            SCOPED_TRACE(p.adres);
            SCOPED_TRACE(jest);
            model = EmulatorSterownika{};
            model.flagi[static_cast<std::size_t>(p.wymagana)] = jest ? 1 : 0;
            komunikaty.clear();
            polaczIPodgladaj();
            ASSERT_FALSE(HasFatalFailure());
            LTKontrolkaNastawy1* e = edytorNastawy(*okno, p.adres);
            ASSERT_NE(e, nullptr);
            auto* przycisk = e->findChild<QPushButton*>(QStringLiteral("przycisk"));
            ASSERT_NE(przycisk, nullptr);
            prompts->shown.clear();
            wyslane.clear();
            przycisk->click();
            if (jest) {
                EXPECT_TRUE(prompts->shown.empty());
            } else {
                ASSERT_EQ(prompts->shown.size(), 1u);
                EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(53));
            }
            EXPECT_TRUE(wyslane.empty());
            okno.reset();
        }
    }
}

// An injector row switched by the user sends the whole mask: with setting 125 at 1 the row
// takes every other injector of its bank with it, at 0 only itself.
TEST_F(ZdarzeniaZSterownikiem, InjectorRowsSwitchByModeAndSendTheWholeMask)
{
    model = EmulatorSterownika{};
    model.cylindry = 8;
    model.Domyslne();
    testsupport::ustawNastaweEmulatora(model, 125, 0, 2, 1);
    polaczIPodgladaj();
    ASSERT_FALSE(HasFatalFailure());
    auto stany = [this] {
        std::vector<bool> s;
        for (LTCzasWtrysku* w : Pokoj<PanelBoczny>(*okno).ListaWtryskow())
            s.push_back(w->Przelacznik()->isChecked());
        return s;
    };
    ASSERT_EQ(stany(), std::vector<bool>(8, true));

    wyslane.clear();
    Pokoj<PanelBoczny>(*okno).ListaWtryskow()[2]->Przelacznik()->click();
    EXPECT_EQ(stany(), (std::vector<bool>{false, true, false, true, false, true, false, true}));
    ASSERT_EQ(wyslane.size(), 1u);
    EXPECT_EQ(wyslane[0], (Wyslana{KomendaSilnika::Wtryskiwacze, 0xAA, 0, {}, 0}));
    tykaj([] { return false; }, 10);

    wyslane.clear();
    Pokoj<PanelBoczny>(*okno).ListaWtryskow()[1]->Przelacznik()->click();
    EXPECT_EQ(stany(), std::vector<bool>(8, false));
    ASSERT_EQ(wyslane.size(), 1u);
    EXPECT_EQ(wyslane[0].numer, 0);
    tykaj([] { return false; }, 10);

    wybierz(125, 0);
    ASSERT_FALSE(HasFatalFailure());
    tykaj([] { return false; }, 10);
    wyslane.clear();
    Pokoj<PanelBoczny>(*okno).ListaWtryskow()[4]->Przelacznik()->click();
    EXPECT_EQ(stany(), (std::vector<bool>{false, false, false, false, true, false, false, false}));
    ASSERT_EQ(wyslane.size(), 1u);
    EXPECT_EQ(wyslane[0], (Wyslana{KomendaSilnika::Wtryskiwacze, 0x10, 0, {}, 0}));
}

// A display's marker on the oscilloscope page opens its channel's window; what the user
// changes there reaches the channel, the display and the stored settings, and nothing goes to
// the controller.
TEST_F(ZdarzeniaZSterownikiem, TheChannelWindowOfADisplaySetsItsChannel)
{
    zapisz({{"0", 0}});  // an existing key, so registry writes land
    ustawienia = std::make_shared<ProgramSettings>(plikUstawien());
    polaczIPodgladaj();
    ASSERT_FALSE(HasFatalFailure());
    strona(kontrolkaOkna(*okno, "atbsOscyloskop"));
    ASSERT_FALSE(HasFatalFailure());
    // The channels placed by hand, so each has a position of its own.
    auto* reczne = okno->findChild<QAbstractButton*>(QStringLiteral("spdbtnReczneRozmieszenie"));
    ASSERT_NE(reczne, nullptr);
    reczne->click();
    LTVisualParamControl* wyswietlacz = nullptr;
    QWidget* znacznik = nullptr;
    for (LTVisualParamControl* d : Pokoj<PanelBoczny>(*okno).ListaParametrow()) {
        QWidget* z = d->findChild<QWidget*>(QStringLiteral("znacznik"));
        if (!wyswietlacz && z && z->isVisible() && d->Parametr().Id > 0) {
            wyswietlacz = d;
            znacznik = z;
        }
    }
    ASSERT_NE(wyswietlacz, nullptr) << "no display with a marker";
    tykaj([] { return false; }, 1);  // the page laid out
    ASSERT_FALSE(znacznik->rect().isEmpty()) << znacznik->width() << "x" << znacznik->height();
    const int Kanal = wyswietlacz->Parametr().Id;
    QTest::mouseClick(znacznik, Qt::LeftButton, {}, znacznik->rect().center());
    TFrmUstawieniaWykresu& okienko = *Pokoj<StronaOscyloskopu>(*okno).OknoKanalu();
    ASSERT_TRUE(okienko.isVisible());
    TScope* scope = &Pokoj<TScope>(*okno);
    const QString klucz = QStringLiteral("W%1").arg(Kanal, 3, 10, QLatin1Char('0'));
    wyslane.clear();
    const std::size_t zadanPrzed = model.zadania.size();

    for (bool widoczny : {!okienko.chbxWidoczny->isChecked(), okienko.chbxWidoczny->isChecked()}) {
        SCOPED_TRACE(widoczny);
        okienko.chbxWidoczny->click();
        EXPECT_EQ(scope->GetChannel(Kanal).visible, widoczny);
        EXPECT_EQ(ustawienia->readInt(klucz + "01", -1), widoczny ? 1 : 0);
    }

    ASSERT_TRUE(okienko.edtPozycja->isEnabled());
    okienko.edtPozycja->selectAll();
    QTest::keyClicks(okienko.edtPozycja, QStringLiteral("40"));
    EXPECT_EQ(scope->GetChannel(Kanal).position, 40);
    EXPECT_EQ(ustawienia->readInt(klucz + "02", -1), 40);

    okienko.wyborKoloru = [](int) { return std::optional<int>(0x00FF00); };  // the colour dialog's answer
    QTest::mouseClick(okienko.pnlColor, Qt::LeftButton);
    EXPECT_EQ(scope->GetChannel(Kanal).colour, 0x00FF00);
    EXPECT_EQ(wyswietlacz->KolorZnacznika(), 0x00FF00u);
    EXPECT_EQ(ustawienia->readInt(klucz + "03", -1), 0x00FF00);

    EXPECT_TRUE(wyslane.empty());
    tykaj([] { return false; }, 5);
    for (std::size_t k = zadanPrzed; k < model.zadania.size(); ++k)
        EXPECT_NE(model.zadania[k].typ, 0x04) << "a write reached the controller";
}

// The hint box follows the editor the user goes to, and comes back in the new language when
// the user changes it.
TEST_F(ZdarzeniaZSterownikiem, HintFollowsFocusAndLanguage)
{
    QDir().mkpath(folderJezykow() + QStringLiteral("/Lang"));
    ASSERT_TRUE(QFile::copy(TModulJezyka::ZasobAngielski, folderJezykow() + QStringLiteral("/Lang/English.lng")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORVO_TEST_LNG), folderJezykow() + QStringLiteral("/Lang/Test.lng")));
    polaczIPodgladaj();
    ASSERT_FALSE(HasFatalFailure());
    LTKontrolkaNastawy1* e = edytorNastawy(*okno, 12);
    ASSERT_NE(e, nullptr);
    wyslane.clear();
    QApplication::setActiveWindow(okno.get());
    QTest::mouseClick(e->Lista(), Qt::LeftButton);
    QTest::keyClick(e->Lista(), Qt::Key_Escape);  // the list's popup closed again
    const QTextEdit* podpowiedzi =
        kontrolkaOkna(*okno, "atbsNastawy")->findChild<QTextEdit*>(QStringLiteral("rchEdtHint"));
    ASSERT_NE(podpowiedzi, nullptr);
    EXPECT_EQ(podpowiedzi->toPlainText(), okno->Jezyk()->TekstDodatkowy(3, 12));
    EXPECT_TRUE(wyslane.empty()) << "going to an editor sent something";

    QAction* testowy = nullptr;
    for (QAction* a : kontrolkaOkna<QMenu>(*okno, "menuJezyk")->actions())
        if (!a->isChecked())
            testowy = a;
    ASSERT_NE(testowy, nullptr) << "no second language in the menu";
    const QString przed = podpowiedzi->toPlainText();
    testowy->trigger();
    const QString podpowiedz = okno->Jezyk()->TekstDodatkowy(3, 12);
    ASSERT_NE(podpowiedz, przed) << "the language did not change the hint";
    EXPECT_EQ(podpowiedzi->toPlainText(), podpowiedz);
}

// --- pages and keys ---

TEST_F(TFrmGuiZdarzenia, ErrorsPageWhileDisconnectedAsksOnceAndTheTimerWaits)
{
    strona(kontrolkaOkna(*okno, "atbsBledy"));
    EXPECT_EQ(wyslane, (std::vector<Wyslana>{{11, 0, 0, {}, 0}, {103, 0, 0, {}, 0}}));
    EXPECT_TRUE(Pokoj<StronaBledow>(*okno).OdczytAktywny());
    wyslane.clear();
    // The timer's rounds read no errors while no controller answers (the start-up timer
    // meanwhile tries the link, which finds none).
    zegar.Przesun(Pokoj<StronaBledow>(*okno).OkresOdczytu() * 3);
    EXPECT_TRUE(Pokoj<StronaBledow>(*okno).OdczytAktywny());
    for (const Wyslana& w : wyslane)
        EXPECT_NE(w.kod, KomendaSilnika::CzytajBledy) << w;
}

// The controller's error memory is read every few seconds while the errors page is shown and
// not at all once another page is: the controller receives no error read then, on whatever
// page, until the errors page is brought to the front again.
TEST_F(ZdarzeniaZSterownikiem, TheErrorMemoryIsReadOnlyWhileTheErrorsPageIsShown)
{
    polaczIPodgladaj();
    ASSERT_FALSE(HasFatalFailure());
    const int okres = Pokoj<StronaBledow>(*okno).OkresOdczytu();
    // The error reads that reach the controller while the window's clock moves on this long,
    // a link tick every 100 ms.
    const auto odczytyBledow = [this](int ms) {
        const std::size_t od = model.zadania.size();
        tykajLacze(
            sterownik(), *port, [] { return false; }, ms / 100, [this] { zegar.Przesun(100); });
        return std::count_if(model.zadania.begin() + static_cast<std::ptrdiff_t>(od), model.zadania.end(),
                             [](const OdebraneZadanie& z) {
                                 return z.typ == Ramka::Typy::Informacje && z.podtyp == Ramka::Podtypy::Bledy;
                             });
    };
    strona(kontrolkaOkna(*okno, "atbsBledy"));
    EXPECT_GE(odczytyBledow(3 * okres), 3);
    for (const char* inna : {"atbsNastawy", "atbsParametryAuta", "atbsMapy", "atbsOscyloskop", "atbsKalibracja"}) {
        SCOPED_TRACE(inna);
        strona(kontrolkaOkna(*okno, inna));
        EXPECT_EQ(odczytyBledow(3 * okres), 0);
        EXPECT_FALSE(Pokoj<StronaBledow>(*okno).OdczytAktywny());
        strona(kontrolkaOkna(*okno, "atbsBledy"));
        EXPECT_GE(odczytyBledow(okres), 1);
    }
}

TEST_F(TFrmGuiZdarzenia, LiveDataModeFollowsThePage)
{
    struct Przypadek
    {
        const char* strona;
        std::vector<int> kody;
    };
    const Przypadek przypadki[] = {
        {"atbsMapy", {102}},       {"atbsParametryAuta", {103}}, {"atbsKalibracja", {102}},
        {"atbsOscyloskop", {103}}, {"atbsNastawy", {102}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.strona);
        wyslane.clear();
        strona(kontrolkaOkna(*okno, p.strona));
        std::vector<int> kody;
        for (const auto& w : wyslane)
            kody.push_back(w.kod);
        EXPECT_EQ(kody, p.kody);
    }
}

TEST_F(TFrmGuiZdarzenia, DisplaysTakeTheOscilloscopeLayoutOnItsPage)
{
    auto znaczniki = [this] {
        std::vector<bool> z;
        for (LTVisualParamControl* p : Pokoj<PanelBoczny>(*okno).ListaParametrow())
            z.push_back(p->MaZnacznik());
        return z;
    };
    strona(kontrolkaOkna(*okno, "atbsOscyloskop"));
    EXPECT_EQ(znaczniki(), std::vector<bool>(Pokoj<PanelBoczny>(*okno).ListaParametrow().size(), true));
    strona(kontrolkaOkna(*okno, "atbsMapy"));
    EXPECT_EQ(znaczniki(), std::vector<bool>(Pokoj<PanelBoczny>(*okno).ListaParametrow().size(), false));
}

TEST_F(TFrmGuiZdarzenia, CalibrationPageBorrowsTheOscilloscopeUntilItsPageIsChosen)
{
    TFrmGui& g = *okno;
    QWidget* pnlOscyloskop = g.findChild<QWidget*>(QStringLiteral("pnlOscyloskop"));
    QWidget* pnlNarzedziaOscyloskop = g.findChild<QWidget*>(QStringLiteral("pnlNarzedziaOscyloskop"));
    ASSERT_NE(pnlOscyloskop, nullptr);
    ASSERT_NE(pnlNarzedziaOscyloskop, nullptr);
    strona(kontrolkaOkna(g, "atbsKalibracja"));
    EXPECT_EQ(pnlOscyloskop->parentWidget(), kontrolkaOkna(g, "pnlAutokalibracja"));
    EXPECT_TRUE(pnlNarzedziaOscyloskop->isHidden());
    strona(kontrolkaOkna(g, "atbsNastawy"));
    EXPECT_EQ(pnlOscyloskop->parentWidget(), kontrolkaOkna(g, "pnlAutokalibracja"));
    strona(kontrolkaOkna(g, "atbsOscyloskop"));
    EXPECT_EQ(pnlOscyloskop->parentWidget(), kontrolkaOkna(g, "atbsOscyloskop"));
    EXPECT_FALSE(pnlNarzedziaOscyloskop->isHidden());
}

// The channels are those an identification built; the user chooses which show and their gains
// in the all-channels window. The calibration page shows only its own at gain 1; the
// oscilloscope page brings back what the user had.
TEST_F(ZdarzeniaZSterownikiem, CalibrationPageReducesTheChannelsAndTheOscilloscopePageRestoresThem)
{
    polaczIPodgladaj();
    ASSERT_FALSE(HasFatalFailure());
    TScope* scope = &Pokoj<TScope>(*okno);
    // The emulated controller has no second lambda probe: of the calibration page's channels
    // 1, 7, 8 and 20 and the two bars, channel 8 is missing.
    for (int k : {1, 3, 7, 20, -1, -2})
        ASSERT_EQ(scope->GetChannel(k).key, k) << "no channel " << k;
    ASSERT_EQ(scope->GetChannel(8).key, 0);
    const auto widoczne = [scope] {
        std::vector<int> w;
        for (const wykres& k : scope->Model().Channels())
            if (k.visible)
                w.push_back(k.key);
        std::sort(w.begin(), w.end());
        return w;
    };
    const std::vector<std::pair<int, int>> wzmocnienia = {{1, 2}, {7, 3}, {20, 5}, {3, 9}};
    auto* kanaly = okno->findChild<QAbstractButton*>(QStringLiteral("SpeedButton4"));
    ASSERT_NE(kanaly, nullptr);
    strona(kontrolkaOkna(*okno, "atbsOscyloskop"));
    ASSERT_FALSE(HasFatalFailure());
    const std::size_t zadanPrzed = model.zadania.size();

    struct Przypadek
    {
        const char* nazwa;
        std::vector<int> wczesniejWidoczne;  // besides the two bars, which always show
        std::vector<int> poPowrocie;
    };
    const Przypadek przypadki[] = {
        {"only the bars visible", {}, {-2, -1}},
        {"channels 3 and 7 visible", {3, 7}, {-2, -1, 3, 7}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        QTest::mouseClick(kanaly, Qt::LeftButton);
        TFrmUstawieniaWykresow& o = *Pokoj<StronaOscyloskopu>(*okno).OknoKanalow();
        ASSERT_TRUE(o.isVisible());
        for (int i = 0; i < TFrmUstawieniaWykresow::LiczbaWierszy; ++i) {
            TFrmUstawieniaWykresu2* w = o.Wiersz(i);
            if (w->isHidden())
                continue;
            const int k = w->numerLinii;
            const bool widoczny = std::find(p.wczesniejWidoczne.begin(), p.wczesniejWidoczne.end(), k)
                != p.wczesniejWidoczne.end();
            if (w->CheckBox1->isChecked() != widoczny)
                QTest::mouseClick(w->CheckBox1, Qt::LeftButton);
            for (auto [kanal, g] : wzmocnienia)
                if (kanal == k)
                    w->cspinWzmocnienie->setValue(g);
        }
        o.close();
        ASSERT_EQ(widoczne(), p.poPowrocie);

        strona(kontrolkaOkna(*okno, "atbsKalibracja"));
        EXPECT_EQ(widoczne(), (std::vector<int>{-2, -1, 1, 7, 20}));
        for (int k : {1, 7, 20})
            EXPECT_EQ(scope->GetChannel(k).gain, 1.0) << k;
        strona(kontrolkaOkna(*okno, "atbsNastawy"));  // the view stays borrowed until the oscilloscope page
        EXPECT_EQ(widoczne(), (std::vector<int>{-2, -1, 1, 7, 20}));
        strona(kontrolkaOkna(*okno, "atbsOscyloskop"));
        EXPECT_EQ(widoczne(), p.poPowrocie);
        for (auto [k, g] : wzmocnienia)
            EXPECT_EQ(scope->GetChannel(k).gain, g) << k;
    }
    // Nothing of it reached the controller.
    tykaj([] { return false; }, 5);
    for (std::size_t k = zadanPrzed; k < model.zadania.size(); ++k)
        EXPECT_NE(model.zadania[k].typ, 0x04) << "a write reached the controller";
}

TEST_F(TFrmGuiZdarzenia, KeysReachTheOscilloscopeOnlyOnItsPage)
{
    QApplication::setActiveWindow(okno.get());
    const auto klawisz = [this] {
        QWidget* cel = okno->focusWidget() ? okno->focusWidget() : okno.get();
        QTest::keyClick(cel, Qt::Key_Up);
    };
    TScope* scope = &Pokoj<TScope>(*okno);
    const int zoom = scope->Model().Zoom();
    klawisz();
    EXPECT_EQ(scope->Model().Zoom(), zoom);
    strona(kontrolkaOkna(*okno, "atbsOscyloskop"));
    klawisz();
    EXPECT_NE(scope->Model().Zoom(), zoom);
}

// The tabs are painted in two halves; the errors tab turns red while the controller's live
// data carry the error flag, and back when they no longer do.
TEST_F(ZdarzeniaZSterownikiem, TabsArePaintedInHalvesAndTheErrorsTabRedWithTheFlag)
{
    polaczIPodgladaj();
    ASSERT_FALSE(HasFatalFailure());
    okno->resize(1024, 720);
    strona(kontrolkaOkna(*okno, "atbsNastawy"));
    ASSERT_FALSE(HasFatalFailure());
    const auto ramka = [this](bool blad) {
        WartosciRamki w;
        w.stacyjka = true;
        w.blad = blad;
        model.ramkiTestu.push_back(w.Zakoduj(0, model.cylindry));
        ASSERT_TRUE(tykaj([this] { return model.ramkiTestu.empty(); }, 50));
        const std::size_t przed = numery(KomunikatLacza::RamkaBiezaca).size();
        ASSERT_TRUE(tykaj([&] { return numery(KomunikatLacza::RamkaBiezaca).size() > przed; }, 50));
    };
    ramka(true);
    ASSERT_FALSE(HasFatalFailure());
    QTabBar* pasek = stronyOkna(*okno)->tabBar();
    const QImage obraz = pasek->grab().toImage();
    const int bledy = stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsBledy"));
    const QRect r = pasek->tabRect(bledy);
    ASSERT_FALSE(r.isEmpty());
    // Probed near the left edge, away from the caption.
    const QPoint gora(r.left() + 2, r.top() + r.height() / 4);
    const QPoint dol(r.left() + 2, r.top() + r.height() * 3 / 4);
    EXPECT_EQ(obraz.pixelColor(gora), QColor(255, 0x53, 0x53));
    EXPECT_EQ(obraz.pixelColor(dol), QColor(239, 78, 78));

    // The active settings tab is white all over.
    const QRect aktywna = pasek->tabRect(stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsNastawy")));
    EXPECT_EQ(obraz.pixelColor(aktywna.left() + 2, aktywna.bottom() - 2), QColor(Qt::white));

    ramka(false);
    ASSERT_FALSE(HasFatalFailure());
    const QImage obraz3 = pasek->grab().toImage();
    EXPECT_NE(obraz3.pixelColor(gora), QColor(255, 0x53, 0x53));
}
