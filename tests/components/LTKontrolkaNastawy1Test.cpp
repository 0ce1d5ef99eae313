/*
 * Tests LTKontrolkaNastawy1, the editor for one controller setting, across its kinds: list, number
 * with arrows, read-only and the variants with a button. Zdarzenia records every report and counts
 * any that break the expected sender, object or data. domyslne builds the default setting table
 * once from units 0..12. Linia places one editor in its own window on a manual clock, fills the
 * list for list kinds and only then sets the setting. Tests move the clock to release the delayed
 * key-release reports and check the reports, the values and the visible parts.
 */
#include "LTKontrolkaNastawy1.h"
#include "AdresyNastaw.h"

#include "JezykOkna.h"
#include "LogikaNastawy.h"
#include "TModulJezyka.h"
#include "TabelaNastaw.h"
#include "ZdarzeniePrinter.h"
#include "Zegar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <vector>

using LogikaNastawy::Zdarzenie;

namespace {

/// Every event an editor reports, checked for the sender and the empty object and data.
struct Zdarzenia
{
    std::vector<Zdarzenie> lista;
    int obce = 0;

    TOnKomunikat zamkniecie()
    {
        return
            [this](int nadawca, int kod, int numer, int wartosc, void* obiekt, const std::uint8_t* dane, int dlugosc) {
                // Sender 3 with no object and no data is the only shape expected. Anything else
                // counts in obce rather than failing here, so a test checks obce when it needs to.
                if (nadawca != 3 || obiekt != nullptr || dane != nullptr || dlugosc != 0)
                    ++obce;
                lista.push_back({kod, numer, wartosc});
            };
    }
    // Returns the reports so far and empties the list, so each check sees only the reports since
    // the last call.
    std::vector<Zdarzenie> zabierz() { return std::exchange(lista, {}); }
};

const std::map<int, TNastawa>& domyslne()
{
    // Built on first use and shared by every test. Unit 0 shows "[rpm]" and unit 4 shows "[V]";
    // the other units have empty text.
    static const std::map<int, TNastawa> tabela = [] {
        std::map<int, TJednostka> jednostki;
        for (int i = 0; i <= 12; ++i)
            jednostki[i] = TJednostka{i, 0.0, {}};
        jednostki[0].Text = QStringLiteral("[rpm]");
        jednostki[4].Text = QStringLiteral("[V]");
        return TabelaNastaw::Zbuduj(jednostki);
    }();
    return tabela;
}

TNastawa nastawa(int adres)
{
    // at() throws for an address the table does not hold.
    return domyslne().at(adres);
}

TModulJezyka& jezyk()
{
    return testsupport::jezykOkna();
}

/// One editor on a line of its own, with its events recorded; its wait after a key release
/// runs on a clock the test moves on.
struct Linia
{
    ZegarReczny zegar;
    std::unique_ptr<QWidget> okno = std::make_unique<QWidget>();
    LTKontrolkaNastawy1* edytor = nullptr;
    Zdarzenia zdarzenia;

    Linia(RodzajEdytora rodzaj, const TNastawa& n, QSize rozmiar = {400, 30})
    {
        okno->resize(rozmiar);
        edytor = new LTKontrolkaNastawy1(okno.get());
        edytor->UstawZegar(zegar);
        edytor->OnKomunikat = zdarzenia.zamkniecie();
        // The list is filled before UstawNastawe, so the setting's value can select its option.
        if (LogikaNastawy::CzyLista(rodzaj))
            jezyk().WypelnijListe(edytor->Lista(), n.Address, n.Min, n.Max);
        edytor->UstawNastawe(rodzaj, n);
    }
    QLineEdit* pole() const { return edytor->findChild<QLineEdit*>(QStringLiteral("pole")); }
    QToolButton* strzalka(const char* nazwa) const
    {
        return edytor->findChild<QToolButton*>(QString::fromLatin1(nazwa));
    }
    QPushButton* przycisk() const { return edytor->findChild<QPushButton*>(QStringLiteral("przycisk")); }
    QWidget* czesc(const char* nazwa) const { return edytor->findChild<QWidget*>(QString::fromLatin1(nazwa)); }
    /// A choice as the user makes it: the list changes and reports it.
    void wybierz(int pozycja)
    {
        edytor->Lista()->setCurrentIndex(pozycja);
        // setCurrentIndex alone is how the program changes the list. Emitting activated as well
        // makes the change the user's.
        emit edytor->Lista()->activated(pozycja);
    }
};

}  // namespace

TEST(LTKontrolkaNastawy1, LinkedRpmEditorsNeverCross)
{
    // The main window's linking: 36 starts at 52, 44 at 50; each bounds the other.
    TNastawa s36 = nastawa(AdresNastawy::ObrotyPrzelaczenia);
    s36.Value = 52;
    TNastawa s44 = nastawa(AdresNastawy::MinimalneObrotyGazu);
    Linia e36(RodzajEdytora::Liczba, s36), e44(RodzajEdytora::Liczba, s44);
    e36.edytor->UstawPartnera(e44.edytor);
    e44.edytor->UstawPartnera(e36.edytor);
    // Each editor's limit is set from the other's value by hand, just as the main window does.
    e36.edytor->Nastawa().Min = e44.edytor->Nastawa().Value;
    e44.edytor->Nastawa().Max = e36.edytor->Nastawa().Value;

    for (int i = 0; i < 3; ++i)
        QTest::keyPress(e36.pole(), Qt::Key_Left);
    // Two Left presses step 52 to 51 and 50. The third press, at the minimum 50 taken from 44's
    // value, records event 126 instead of a step. Only presses are sent, so no release report
    // follows. Value 50 is shown as "500 [rpm]".
    EXPECT_EQ(e36.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{2, 36, 51}, {2, 36, 50}, {126, 0, 0}}));
    EXPECT_EQ(e36.edytor->Nastawa().Value, 50);
    EXPECT_EQ(e44.edytor->Nastawa().Max, 50) << "every step of 36 is 44's new maximum";
    EXPECT_EQ(e36.pole()->text(), QStringLiteral("500 [rpm]"));

    QTest::keyPress(e44.pole(), Qt::Key_Up);
    // Up on 44, whose maximum is 36's value 50, records event 127 instead of a step.
    EXPECT_EQ(e44.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{127, 0, 0}}));
    QTest::keyPress(e44.pole(), Qt::Key_Down);
    EXPECT_EQ(e44.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{2, 44, 49}}));
    EXPECT_EQ(e36.edytor->Nastawa().Min, 49) << "every step of 44 is 36's new minimum";

    // 36 may now go down one more, by its arrow button as well.
    QTest::mouseClick(e36.strzalka("strzalkaLewo"), Qt::LeftButton);
    // 44 stepping down to 49 lowered 36's minimum to 49, so the arrow button can step once more.
    // The next click records 126 at the new minimum.
    EXPECT_EQ(e36.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{2, 36, 49}}));
    QTest::mouseClick(e36.strzalka("strzalkaLewo"), Qt::LeftButton);
    EXPECT_EQ(e36.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{126, 0, 0}}));
    EXPECT_EQ(e44.edytor->Nastawa().Max, 49);
    EXPECT_EQ(e36.zdarzenia.obce + e44.zdarzenia.obce, 0);

    // A partner that has gone is no partner.
    delete e44.edytor;
    // Once the partner is deleted, Partner() returns null.
    EXPECT_EQ(e36.edytor->Partner(), nullptr);
    QTest::keyPress(e36.pole(), Qt::Key_Left);
    // Left at value 49 and minimum 49 now records nothing, not even 126.
    EXPECT_TRUE(e36.zdarzenia.zabierz().empty());
}

TEST(LTKontrolkaNastawy1, ArrowKeyPressAndReleaseReportTheValueTwice)
{
    Linia l(RodzajEdytora::Liczba, nastawa(AdresNastawy::SygnalObrotow));  // 60 x 0.06 V
    EXPECT_EQ(l.pole()->text(), QStringLiteral("3.6 [V]"));

    // keyClick is a press and a release. The press steps to 61 and reports at once, and the
    // release repeats 61 only after 50 ms of the manual clock. 61 × 0.06 V = 3.66 V.
    QTest::keyClick(l.pole(), Qt::Key_Up);
    EXPECT_EQ(l.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{2, 3, 61}})) << "the release waits";
    l.zegar.Przesun(49);
    EXPECT_TRUE(l.zdarzenia.zabierz().empty()) << "the release reported before its 50 ms";
    l.zegar.Przesun(1);
    EXPECT_EQ(l.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{2, 3, 61}}));
    EXPECT_EQ(l.pole()->text(), QStringLiteral("3.66 [V]"));
    l.zegar.Przesun(1000);
    EXPECT_TRUE(l.zdarzenia.zabierz().empty()) << "one report per release";

    // Holding a key: repeated presses step, repeated releases are not the user's.
    QTest::keyPress(l.pole(), Qt::Key_Right);
    QKeyEvent powtorzone(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(l.pole(), &powtorzone);
    QKeyEvent powtorzonyNacisk(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(l.pole(), &powtorzonyNacisk);
    QTest::keyRelease(l.pole(), Qt::Key_Right);
    l.zegar.Przesun(50);
    // The auto-repeated release is skipped, while the auto-repeated press steps 62 to 63. The real
    // release then repeats 63 after the wait.
    EXPECT_EQ(l.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{2, 3, 62}, {2, 3, 63}, {2, 3, 63}}));

    // Any other key released reports the unchanged value.
    QTest::keyClick(l.pole(), Qt::Key_A);
    QTest::keyRelease(l.pole(), Qt::Key_Tab);
    l.zegar.Przesun(50);
    // The press of A changes nothing. The releases of A and Tab each report the unchanged 63.
    EXPECT_EQ(l.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{2, 3, 63}, {2, 3, 63}}));

    // An arrow button steps from the arrows' position, without a release report.
    QTest::mouseClick(l.strzalka("strzalkaLewo"), Qt::LeftButton);
    l.zegar.Przesun(50);
    // The left arrow button steps 63 down to 62 with one report and no delayed repeat.
    EXPECT_EQ(l.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{2, 3, 62}}));

    // A read-only editor does not step, but its releases still report.
    Linia tylkoOdczyt(RodzajEdytora::Odczyt, nastawa(AdresNastawy::SygnalObrotow));
    QKeyEvent nacisk(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(tylkoOdczyt.pole(), &nacisk);
    QKeyEvent zwolnienie(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(tylkoOdczyt.pole(), &zwolnienie);
    tylkoOdczyt.zegar.Przesun(50);
    // On the read-only editor the press does not step from 60, but the release still reports 60
    // after 50 ms.
    EXPECT_EQ(tylkoOdczyt.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{2, 3, 60}}));
}

TEST(LTKontrolkaNastawy1, ListShowsAndWritesTheOptionOfTheValue)
{
    struct Case
    {
        const char* name;
        int address;
        std::optional<int> controllerMin;  // a minimum the controller reported
        int value;
        QString shown;
        int choose;
        int expectedValue;
    };
    const QString ohm = QStringLiteral("\u03A9");
    // Value 4 on address 12 shows "4k7 (ORVO)", and choosing index 0 writes the list's first
    // value, 1. Address 9's first option is 3 and address 4's is 0. A controller minimum of 2 or 1
    // makes index 0 write that minimum, and the value never drops below Min.
    const Case cases[] = {
        {"sensor list starting at 1", 12, {}, 4, "4k7 (ORVO)", 0, 1},
        {"injector types starting at 3", 9, {}, 5, QStringLiteral("Valtek 2 ") + ohm, 0, 3},
        {"a list from 0", 4, {}, 1, "Semi-sequential", 2, 2},
        // A controller's minimum above the table's: the first entry is that minimum, never below.
        {"sensor list from a controller's minimum 2", 12, 2, 3, "2k2", 0, 2},
        {"injection type from a controller's minimum 1", 4, 1, 2, "FullGroup", 0, 1},
    };
    for (const auto& c : cases) {
        TNastawa n = nastawa(c.address);
        n.Value = c.value;
        if (c.controllerMin)
            n.Min = *c.controllerMin;
        Linia l(RodzajEdytora::Lista, n);
        EXPECT_EQ(l.edytor->Lista()->currentText(), c.shown) << c.name;
        l.wybierz(c.choose);
        EXPECT_EQ(l.edytor->Nastawa().Value, c.expectedValue) << c.name;
        EXPECT_EQ(l.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{2, c.address, c.expectedValue}})) << c.name;
        EXPECT_GE(l.edytor->Nastawa().Value, n.Min) << c.name;

        l.wybierz(c.choose);
        EXPECT_TRUE(l.zdarzenia.zabierz().empty()) << c.name << ": choosing the value it has reports nothing";
    }

    // A value from outside selects its option; a value without one keeps the list as it is,
    // while a refresh shows that nothing is chosen.
    Linia l(RodzajEdytora::Lista, nastawa(AdresNastawy::CzujnikTemperaturyReduktora));
    // A value set from outside selects its option. Value 0 has no option on this list, so "2k"
    // stays shown, and only Odswiez clears the choice to -1.
    l.edytor->UstawWartosc(2);
    EXPECT_EQ(l.edytor->Lista()->currentText(), QStringLiteral("2k"));
    l.edytor->UstawWartosc(0);
    EXPECT_EQ(l.edytor->Lista()->currentText(), QStringLiteral("2k"));
    l.edytor->Odswiez();
    EXPECT_EQ(l.edytor->Lista()->currentIndex(), -1);
    EXPECT_TRUE(l.zdarzenia.zabierz().empty()) << "values from outside report nothing";
}

TEST(LTKontrolkaNastawy1, DotsButtonFollowsTheKindAndReportsItsClick)
{
    TNastawa n = nastawa(AdresNastawy::TypSilnika);
    Linia kind3(RodzajEdytora::ListaPrzyciskPierwszej, n), kind4(RodzajEdytora::ListaZPrzyciskiem, n);

    // Kind 3 enables the button only while index 0 is chosen.
    kind3.wybierz(1);
    EXPECT_FALSE(kind3.przycisk()->isEnabled());
    kind3.wybierz(0);
    EXPECT_TRUE(kind3.przycisk()->isEnabled()) << "only while the first entry is chosen";

    kind4.wybierz(1);
    EXPECT_TRUE(kind4.przycisk()->isEnabled());
    // Kind 4 never changes the button on a choice. Only WlaczPrzycisk does.
    kind4.edytor->WlaczPrzycisk(false);
    kind4.wybierz(0);
    EXPECT_FALSE(kind4.przycisk()->isEnabled()) << "kind 4 leaves it as it is";
    kind4.edytor->WlaczPrzycisk(true);
    kind4.zdarzenia.zabierz();

    QTest::mouseClick(kind4.przycisk(), Qt::LeftButton);
    // A button click records event 3 with number 0 and value 0.
    EXPECT_EQ(kind4.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{3, 0, 0}}));
}

TEST(LTKontrolkaNastawy1, KindsShowTheirParts)
{
    using R = RodzajEdytora;
    struct Case
    {
        R kind;
        bool list, box, arrows, button;
    };
    // Each kind shows its own parts: list or box, arrows, and button. Only the read-only kind
    // disables the box, and every kind fills its parent.
    const Case cases[] = {
        {R::Lista, true, false, false, false},
        {R::Liczba, false, true, true, false},
        {R::Odczyt, false, true, false, false},
        {R::ListaPrzyciskPierwszej, true, false, false, true},
        {R::ListaZPrzyciskiem, true, false, false, true},
        {R::LiczbaZPrzyciskiem, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Linia l(c.kind, nastawa(AdresNastawy::ObrotyPrzelaczenia));
        l.okno->show();
        // The object name is "LtKontrolkaNastawy" followed by the setting's address, here 36. The
        // default value is shown as "1200 [rpm]".
        EXPECT_EQ(l.edytor->objectName(), QStringLiteral("LtKontrolkaNastawy36"));
        EXPECT_EQ(l.edytor->Rodzaj(), c.kind);
        EXPECT_EQ(l.edytor->Lista()->isVisibleTo(l.okno.get()), c.list);
        EXPECT_EQ(l.pole()->isVisibleTo(l.okno.get()), c.box);
        EXPECT_EQ(l.czesc("panelStrzalek")->isVisibleTo(l.okno.get()), c.arrows);
        EXPECT_EQ(l.czesc("panelPrzycisku")->isVisibleTo(l.okno.get()), c.button);
        EXPECT_EQ(l.pole()->isEnabled(), c.kind != R::Odczyt);
        if (c.box) {
            EXPECT_EQ(l.pole()->text(), QStringLiteral("1200 [rpm]"));
        }
        EXPECT_EQ(l.edytor->geometry(), l.okno->rect()) << "the editor fills its parent";
    }

    // An unknown kind changes no part.
    Linia l(RodzajEdytora::Liczba, nastawa(AdresNastawy::ObrotyPrzelaczenia));
    // Kind 9 is not known. The name and text still follow the new setting 44 ("500 [rpm]"), but
    // the box and arrows of the number kind stay shown.
    l.edytor->UstawNastawe(static_cast<RodzajEdytora>(9), nastawa(AdresNastawy::MinimalneObrotyGazu));
    EXPECT_EQ(l.edytor->objectName(), QStringLiteral("LtKontrolkaNastawy44"));
    EXPECT_FALSE(l.pole()->isHidden());
    EXPECT_FALSE(l.czesc("panelStrzalek")->isHidden());
    EXPECT_EQ(l.pole()->text(), QStringLiteral("500 [rpm]"));
}

TEST(LTKontrolkaNastawy1, SettingTheControllerLacksStaysHidden)
{
    const TNastawa brak = nastawa(23);  // flags 0 until a controller reports it
    ASSERT_EQ(brak.Flags, 0);
    Linia l(RodzajEdytora::Liczba, brak);
    l.okno->show();
    // A setting whose Flags is 0 keeps the editor hidden. A new value is stored but does not show
    // it, and neither does Odswiez.
    EXPECT_TRUE(l.edytor->isHidden());
    l.edytor->UstawWartosc(5);
    EXPECT_TRUE(l.edytor->isHidden()) << "a new value does not show an absent setting";
    EXPECT_EQ(l.edytor->Nastawa().Value, 5);
    l.edytor->Odswiez();
    EXPECT_TRUE(l.edytor->isHidden());

    // The controller reports it: the next value shows the editor.
    l.edytor->Nastawa().Flags = 1;
    // Flags set to 1 means the next value shows the editor, and that value is not reported.
    l.edytor->UstawWartosc(6);
    EXPECT_TRUE(l.edytor->isVisibleTo(l.okno.get()));
    EXPECT_TRUE(l.zdarzenia.zabierz().empty());
}

TEST(LTKontrolkaNastawy1, UnlockingAppliesTheCopyAgain)
{
    Linia l(RodzajEdytora::Liczba, nastawa(AdresNastawy::ObrotyPrzelaczenia));
    l.edytor->Zablokuj(true);
    EXPECT_FALSE(l.pole()->isEnabled());
    EXPECT_FALSE(l.strzalka("strzalkaPrawo")->isEnabled());
    // Locking disables the box and arrows but leaves the button enabled.
    EXPECT_TRUE(l.przycisk()->isEnabled());

    // A reconnect while locked: the main window puts the controller's limits and value in the copy.
    l.edytor->Nastawa().Min = 60;
    l.edytor->Nastawa().Max = 131;
    l.edytor->Nastawa().Value = 130;
    l.edytor->Zablokuj(false);
    EXPECT_TRUE(l.pole()->isEnabled());
    EXPECT_TRUE(l.strzalka("strzalkaPrawo")->isEnabled());
    // Unlocking applies the copy again: value 130 is shown as "1300 [rpm]". Of the two right
    // clicks, only the step to the new maximum 131 is reported.
    EXPECT_EQ(l.pole()->text(), QStringLiteral("1300 [rpm]"));
    QTest::mouseClick(l.strzalka("strzalkaPrawo"), Qt::LeftButton);
    QTest::mouseClick(l.strzalka("strzalkaPrawo"), Qt::LeftButton);
    EXPECT_EQ(l.zdarzenia.zabierz(), (std::vector<Zdarzenie>{{2, 36, 131}}))
        << "the arrows step from the value applied again, up to the new maximum";

    // A list: locked, then unlocked with a value set meanwhile.
    Linia lista(RodzajEdytora::Lista, nastawa(AdresNastawy::TypWtryskuBenzyny));
    lista.edytor->Zablokuj(true);
    EXPECT_FALSE(lista.edytor->Lista()->isEnabled());
    lista.edytor->Nastawa().Value = 2;
    lista.edytor->Zablokuj(false);
    EXPECT_TRUE(lista.edytor->Lista()->isEnabled());
    // A value of 2 set while locked selects "FullGroup" when unlocked.
    EXPECT_EQ(lista.edytor->Lista()->currentText(), QStringLiteral("FullGroup"));

    // A read-only editor stays read-only.
    Linia tylkoOdczyt(RodzajEdytora::Odczyt, nastawa(AdresNastawy::SygnalObrotow));
    tylkoOdczyt.edytor->Zablokuj(true);
    tylkoOdczyt.edytor->Zablokuj(false);
    // Zablokuj(false) does not enable a read-only box.
    EXPECT_FALSE(tylkoOdczyt.pole()->isEnabled());
}

TEST(LTKontrolkaNastawy1, HighlightPaintsTheButtonPanelRed)
{
    Linia l(RodzajEdytora::ListaZPrzyciskiem, nastawa(AdresNastawy::TypWtryskiwaczy), {400, 40});
    l.edytor->UstawRozmiar(9, 160, 120);
    l.okno->show();
    const QRect panel = l.czesc("panelPrzycisku")->geometry();
    const QRect przycisk = l.przycisk()->geometry().translated(panel.topLeft());
    // A point of the panel beside the button.
    const QPoint punkt(panel.right() - 1, panel.top() + 1);
    ASSERT_TRUE(panel.contains(punkt));
    ASSERT_FALSE(przycisk.contains(punkt));

    l.edytor->Podswietl(true);
    EXPECT_EQ(l.edytor->grab().toImage().pixelColor(punkt), QColor(255, 0, 0));
    l.edytor->Podswietl(false);
    // Without the highlight, the panel takes the palette's Button colour.
    EXPECT_EQ(l.edytor->grab().toImage().pixelColor(punkt), l.edytor->palette().color(QPalette::Button));
}

TEST(LTKontrolkaNastawy1, FocusUnderlinesTheNameAndAsksForTheSettingsHelp)
{
    QWidget okno;
    okno.resize(400, 60);
    auto* pierwszy = new LTKontrolkaNastawy1(&okno);
    auto* drugi = new QLineEdit(&okno);
    drugi->move(0, 40);
    Zdarzenia zdarzenia;
    pierwszy->OnKomunikat = zdarzenia.zamkniecie();
    pierwszy->UstawNastawe(RodzajEdytora::Liczba, nastawa(AdresNastawy::SygnalObrotow));
    pierwszy->UstawNazwe(QStringLiteral("RPM signal"));
    okno.show();
    QApplication::setActiveWindow(&okno);
    // Some platforms never activate a window, and focus checks cannot run there, so the test is
    // skipped.
    if (!QTest::qWaitForWindowActive(&okno))
        GTEST_SKIP() << "this platform gives no window the focus";
    auto* etykieta = pierwszy->findChild<QLabel*>(QStringLiteral("etykieta"));
    EXPECT_EQ(etykieta->text(), QStringLiteral("RPM signal"));

    pierwszy->findChild<QLineEdit*>(QStringLiteral("pole"))->setFocus();
    // Focus on the box records event 66 with number 3 and the address as value (3 here, 4 for the
    // list below). It also underlines the name label.
    EXPECT_EQ(zdarzenia.zabierz(), (std::vector<Zdarzenie>{{66, 3, 3}}));
    EXPECT_TRUE(etykieta->font().underline());

    drugi->setFocus();
    // Losing focus to another widget removes the underline and records nothing.
    EXPECT_FALSE(etykieta->font().underline());
    EXPECT_TRUE(zdarzenia.zabierz().empty());

    // Opening a list's drop-down is no leaving: its window belongs to the editor.
    pierwszy->UstawNastawe(RodzajEdytora::Lista, nastawa(AdresNastawy::TypWtryskuBenzyny));
    jezyk().WypelnijListe(pierwszy->Lista(), 4, 0, 2);
    pierwszy->Lista()->setFocus();
    EXPECT_EQ(zdarzenia.zabierz(), (std::vector<Zdarzenie>{{66, 3, 4}}));
    // The drop-down's window counts as part of the editor, so opening and closing it keeps the
    // underline and adds no report.
    pierwszy->Lista()->showPopup();
    pierwszy->Lista()->hidePopup();
    EXPECT_TRUE(etykieta->font().underline());
    EXPECT_TRUE(zdarzenia.zabierz().empty());
}

TEST(LTKontrolkaNastawy1, CaptionShowsTheLanguageFilesDoubleAmpersandAsOne)
{
    // The English caption of the maximum engine load is written with "&&" for one "&".
    const QString nazwa = jezyk().TekstSekcji(3, QStringLiteral("N04600"), QString());
    // The language file spells a single "&" as "&&". The label must show one "&" with no mnemonic
    // underline.
    ASSERT_EQ(nazwa, QStringLiteral("&& Max engine load >"));
    const QString widoczny = QStringLiteral("& Max engine load >");
    Linia l(RodzajEdytora::Odczyt, nastawa(46));
    l.edytor->UstawNazwe(nazwa);
    l.okno->show();
    auto* etykieta = l.edytor->findChild<QLabel*>(QStringLiteral("etykieta"));
    ASSERT_NE(etykieta, nullptr);

    // It looks just as a plain label with the single "&" in its place.
    QLabel wzor(widoczny, l.edytor);
    wzor.setFont(etykieta->font());
    wzor.setAlignment(etykieta->alignment());
    wzor.setIndent(etykieta->indent());
    wzor.setGeometry(etykieta->geometry());
    // The label must render exactly like a plain QLabel with the single "&" and the same font,
    // alignment, indent and geometry.
    EXPECT_EQ(etykieta->grab().toImage(), wzor.grab().toImage());

    // The room the page gives it is measured on what it shows.
    for (const int rozmiar : {8, 10}) {
        QFont czcionka = etykieta->font();
        czcionka.setPointSize(rozmiar);
        // SzerokoscNazwy at each size is the width of the visible text, not of the "&&" form.
        EXPECT_EQ(l.edytor->SzerokoscNazwy(rozmiar), QFontMetrics(czcionka).size(Qt::TextSingleLine, widoczny).width())
            << rozmiar;
    }
}

// The list's drop-down part is built when the user opens the list, not when the editor is made
// or sized; the list is still as high as a list of its font and style, and the opened part
// shows the list's font, its row count and the width the editor gives it.
TEST(LTKontrolkaNastawy1, ListBuildsItsDropDownOnlyWhenOpenedAndOpensAsBefore)
{
    // Counts QComboBox's private drop-down container children by class name. The count is 0 until
    // the list is opened and 1 after.
    const auto czesciRozwijane = [](const QComboBox* lista) {
        int n = 0;
        for (const QObject* o : lista->children())
            n += QByteArrayView(o->metaObject()->className()) == "QComboBoxPrivateContainer" ? 1 : 0;
        return n;
    };
    // What QComboBox itself makes of a list of this font and style.
    const auto wysokoscListy = [](const QComboBox* lista) {
        // A fresh QComboBox of the same style and font gives the height the list is expected to
        // have.
        QComboBox wzor;
        wzor.setStyle(lista->style());
        wzor.setFont(lista->font());
        return wzor.sizeHint().height();
    };
    Linia l(RodzajEdytora::Lista, nastawa(AdresNastawy::TypWtryskiwaczy), {400, 40});
    QComboBox* lista = l.edytor->Lista();
    for (int i = 0; i < 40; ++i)
        lista->addItem(QStringLiteral("Option %1").arg(i), i);
    l.okno->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l.okno.get()));

    for (const int rozmiar : {12, 8, 16}) {
        SCOPED_TRACE(rozmiar);
        l.edytor->UstawRozmiar(rozmiar, 120, 150);
        EXPECT_EQ(czesciRozwijane(lista), 0);
        EXPECT_TRUE(lista->font().bold());
        // The list font is bold at the size minus 2, but never under 7: 12 gives 10 and 8 gives 7.
        EXPECT_EQ(lista->font().pointSize(), std::max(rozmiar - 2, 7));
        EXPECT_EQ(lista->height(), wysokoscListy(lista));
    }

    for (const int rozmiar : {16, 10}) {
        SCOPED_TRACE(rozmiar);
        l.edytor->UstawRozmiar(rozmiar, 120, 150 + rozmiar);
        EXPECT_EQ(lista->height(), wysokoscListy(lista));
        QTest::mouseClick(lista, Qt::LeftButton);
        QAbstractItemView* widok = lista->view();
        ASSERT_TRUE(widok->isVisible());
        EXPECT_EQ(czesciRozwijane(lista), 1);
        EXPECT_EQ(widok->font(), lista->font());
        EXPECT_EQ(lista->sizeHint().height(), wysokoscListy(lista)) << "the size hint follows the font";
        // UstawRozmiar with a third argument of 150 + size gives the opened view a minimum width
        // of 160 + size. For size 16 that is 166 passed and 176 expected.
        EXPECT_EQ(widok->minimumWidth(), 160 + rozmiar);
        int widoczne = 0;
        for (int i = 0; i < lista->count(); ++i)
            widoczne += widok->viewport()->rect().contains(widok->visualRect(lista->model()->index(i, 0))) ? 1 : 0;
        // Of the 40 items, exactly 25 rows fit in the opened view.
        EXPECT_EQ(widoczne, 25) << "the row count, not a menu as high as the screen";
        lista->hidePopup();
    }
}
