/*
 * Checks how the language module rewrites the texts of a widget tree through Tlumacz. The Tlumacz
 * fixture writes kJezyk as UTF-16LE into its own temporary folder, builds a module whose settings
 * always read Id 2, and hands it the rules from TlumaczenieKontrolek. Widgets carry their number
 * in the WlasciwoscTag property, set by the dodaj helper, and that number selects keys in section
 * [4]. Later tests cover the program's own controls and the application engine, the main window's
 * callback, the hook that translates windows before they are shown, and translation after a
 * language is chosen in the menu.
 */
#include "LTCarInfoControl.h"
#include "LTCzasWtrysku.h"
#include "LTKontrolkaNastawy1.h"
#include "LTPidObdSelect.h"
#include "LTVisualParamControl.h"
#include "LTVisualStatusControl.h"
#include "QStringPrinter.h"
#include "TModulJezyka.h"
#include "TScope.h"
#include "TSilnikAplikacji.h"
#include "TestSupport.h"
#include "TlumaczenieKontrolek.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

using testsupport::utf16le;

// Section [4] keys are the Tag in four digits plus two more digits. 00 is the text and 01 the
// hint, and 10 onward are list items, tab captions or grid headers. So Tag 22 offers 002210 to
// 002216, and Tag 23 offers only 002310 and 002311.
const QString kJezyk = QStringLiteral(
    "[Main]\r\nId=2\r\nNazwa=English\r\n"
    "[0]\r\nSTS003=Petrol\r\n"
    "[1]\r\nPB0100=Engine speed\r\nPB0101=RPM\r\nPB2000=Petrol 1\r\nPB2100=Gas 1\r\n"
    "PB0200=A much longer parameter name\r\n"
    "[2]\r\nPID0110=Air flow\r\n"
    "[3]\r\nN00100=Cylinders\r\nN00101=Cylinders hint\r\nN00110=Three\r\nN00111=Four\r\nN00112=Six\r\n"
    "[4]\r\n001000=Label ten\r\n001001=Hint ten\r\n001100=Label eleven\r\n001101=Hint eleven\r\n"
    "001200=Button\r\n001201=Button hint\r\n001300=Check\r\n001301=Check hint\r\n"
    "001400=Tool\r\n001401=Tool hint\r\n001500=Group\r\n001600=Inner\r\n001700=Page\r\n"
    "001800=Menu\r\n001900=Item\r\n"
    "002000=Combo text\r\n002010=First\r\n002011=Second\r\n002012=Third\r\n002014=After a gap\r\n"
    "002200=Tabs\r\n002210=T1\r\n002211=T2\r\n002212=T3\r\n002213=T4\r\n002214=T5\r\n002215=T6\r\n002216=T7\r\n"
    "002300=Grid\r\n002310=Col A\r\n002311=Col B\r\n"
    "050000=Errors\r\n"
    "[5]\r\nCINF02=Car make\r\n"
    "[6]\r\nK046=Detecting the injection type\r\n"
    "[7]\r\nD005=Supported\r\nD006=Not supported\r\nD040=Working mode\r\nD048=Freeze frames\r\n"
    "[15]\r\n0=rpm\r\n1=%\r\n2=ms\r\n5=never\r\n");

/// A module reading kJezyk from a folder of its own.
class Tlumacz : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test body, so no test runs without its folder.
        ASSERT_TRUE(m_folder.isValid());
        const QString sciezka = QDir(m_folder.path()).filePath(QStringLiteral("Lang/en.lng"));
        QDir().mkpath(QFileInfo(sciezka).absolutePath());
        QFile plik(sciezka);
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        plik.write(utf16le(kJezyk));
        plik.close();
        // Reads always return 2, the Id in kJezyk, and writes are dropped, so the current language
        // never changes through the settings.
        LanguageSettings ustawienia{[](const QString&, int) { return 2; }, [](const QString&, int) {}};
        jezyk = std::make_unique<TModulJezyka>(ustawienia, QStringList{m_folder.path()});
        // RegulyKontrolek is a public field, filled here from the program's table before any test
        // translates.
        jezyk->RegulyKontrolek = TlumaczenieKontrolek::Reguly();
    }

    // Creates a child of type T owned by rodzic. It sets the Tag unless tag is Bez, and gives
    // labels and buttons the design text that the module may replace.
    template <typename T>
    T* dodaj(QWidget* rodzic, int tag, const QString& tekst = QStringLiteral("design"))
    {
        auto* w = new T(rodzic);
        if (tag != Bez)
            w->setProperty(TModulJezyka::WlasciwoscTag, tag);
        // if constexpr drops setText for types that lack it, so the template also compiles for
        // plain widgets.
        if constexpr (std::is_base_of_v<QLabel, T> || std::is_base_of_v<QAbstractButton, T>)
            w->setText(tekst);
        return w;
    }

    // Must differ from -1, which tests a Tag that is present but keeps its design text.
    static constexpr int Bez = -1000;  // no Tag property at all
    // Owned by the fixture. A test may reset it to check windows that outlive the module.
    std::unique_ptr<TModulJezyka> jezyk;

private:
    // Removed with the fixture, which deletes the language file after each test.
    QTemporaryDir m_folder;
};

}  // namespace

TEST_F(Tlumacz, EveryComponentKindGetsItsTextsByTag)
{
    QDialog okno;
    // This object name is listed in the rules, which give the window caption D048.
    okno.setObjectName(QStringLiteral("FrmRamkiZamrozone"));
    okno.setWindowTitle(QStringLiteral("design"));
    auto* tag0 = dodaj<QLabel>(&okno, 0);
    auto* minus1 = dodaj<QLabel>(&okno, -1);
    auto* bezTagu = dodaj<QLabel>(&okno, Bez);
    auto* zPodpowiedzia = dodaj<QLabel>(&okno, 10);
    // The old tooltip marks this label as one that shows a hint, so Tag 10 also gets 001001. Tag
    // 11, without a tooltip, gets no hint although 001101 exists.
    zPodpowiedzia->setToolTip(QStringLiteral("old hint"));
    auto* bezPodpowiedzi = dodaj<QLabel>(&okno, 11);
    auto* brakKlucza = dodaj<QLabel>(&okno, 99);
    auto* przycisk = dodaj<QPushButton>(&okno, 12);
    auto* pole = dodaj<QCheckBox>(&okno, 13);
    // A tool button keeps its design text and takes only its hint, 001401.
    auto* narzedzie = dodaj<QToolButton>(&okno, 14);
    auto* grupa = new QGroupBox(QStringLiteral("design"), &okno);
    grupa->setProperty(TModulJezyka::WlasciwoscTag, 15);
    auto* wGrupie = dodaj<QLabel>(grupa, 16);
    auto* zakladki = new QTabWidget(&okno);
    // The page has no parent until addTab takes it. Its Tag sets the tab caption, not a text of
    // the page itself.
    auto* strona = new QWidget;
    strona->setProperty(TModulJezyka::WlasciwoscTag, 17);
    zakladki->addTab(strona, QStringLiteral("design"));
    auto* menu = new QMenu(QStringLiteral("design"), &okno);
    menu->setProperty(TModulJezyka::WlasciwoscTag, 18);
    QAction* pozycja = menu->addAction(QStringLiteral("design"));
    pozycja->setProperty(TModulJezyka::WlasciwoscTag, 19);
    QAction* separator = menu->addSeparator();
    separator->setProperty(TModulJezyka::WlasciwoscTag, -1);
    // The separator's text is set after its Tag to show that Tag -1 keeps it.
    separator->setText(QStringLiteral("design"));
    auto* siatka = new QTableWidget(1, 3, &okno);
    siatka->setProperty(TModulJezyka::WlasciwoscTag, 23);
    // Three header labels but only two texts, so the third header is cleared to empty.
    siatka->setHorizontalHeaderLabels({QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")});
    // A child window is a window of its own: it is translated when it is shown.
    auto* dzieckoOkno = new QDialog(&okno);
    auto* wDziecku = dodaj<QLabel>(dzieckoOkno, 10);

    jezyk->Tlumacz(&okno);

    struct Case
    {
        const char* co;
        std::function<QString()> odczyt;
        QString oczekiwany;
    };
    const Case cases[] = {
        {"Tag 0 reads 000000, which no file holds", [&] { return tag0->text(); }, "000000"},
        {"Tag -1 keeps its design text", [&] { return minus1->text(); }, "design"},
        {"no Tag keeps its design text", [&] { return bezTagu->text(); }, "design"},
        {"label text", [&] { return zPodpowiedzia->text(); }, "Label ten"},
        {"label showing a hint gets the hint", [&] { return zPodpowiedzia->toolTip(); }, "Hint ten"},
        {"label without a hint gets none", [&] { return bezPodpowiedzi->toolTip(); }, ""},
        {"missing text shows its key", [&] { return brakKlucza->text(); }, "009900"},
        {"button text", [&] { return przycisk->text(); }, "Button"},
        {"button hint", [&] { return przycisk->toolTip(); }, "Button hint"},
        {"check box text", [&] { return pole->text(); }, "Check"},
        {"check box has no hint", [&] { return pole->toolTip(); }, ""},
        {"tool button keeps its text", [&] { return narzedzie->text(); }, "design"},
        {"tool button hint", [&] { return narzedzie->toolTip(); }, "Tool hint"},
        {"group box title", [&] { return grupa->title(); }, "Group"},
        {"label inside a group box", [&] { return wGrupie->text(); }, "Inner"},
        {"tab page caption", [&] { return zakladki->tabText(0); }, "Page"},
        {"menu title", [&] { return menu->title(); }, "Menu"},
        {"menu item", [&] { return pozycja->text(); }, "Item"},
        {"separator with Tag -1", [&] { return separator->text(); }, "design"},
        {"grid header 1", [&] { return siatka->horizontalHeaderItem(0)->text(); }, "Col A"},
        {"grid header 2", [&] { return siatka->horizontalHeaderItem(1)->text(); }, "Col B"},
        {"grid header past the list is cleared", [&] { return siatka->horizontalHeaderItem(2)->text(); }, ""},
        {"child window untouched", [&] { return wDziecku->text(); }, "design"},
        {"listed dialog caption", [&] { return okno.windowTitle(); }, "Freeze frames"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.odczyt(), c.oczekiwany) << c.co;
    EXPECT_TRUE(okno.updatesEnabled()) << "repainting is enabled again";
}

TEST_F(Tlumacz, ListsEndAtTheFirstEmptyTextAndTabControlsShowFive)
{
    QDialog okno;
    // Not listed in the rules, so the caption stays as designed.
    okno.setObjectName(QStringLiteral("FrmNotInTheTable"));
    okno.setWindowTitle(QStringLiteral("design"));
    auto* lista = new QComboBox(&okno);
    lista->setProperty(TModulJezyka::WlasciwoscTag, 20);
    // Old items are dropped and replaced by the Tag 20 texts, each with its position as item data.
    lista->addItem(QStringLiteral("old"));
    auto* pusta = new QComboBox(&okno);
    pusta->setProperty(TModulJezyka::WlasciwoscTag, 21);
    // kJezyk has no 002110, so Tag 21 loses both old items and gets none in their place.
    pusta->addItems({QStringLiteral("old 1"), QStringLiteral("old 2")});
    auto* pasek = new QTabBar(&okno);
    pasek->setProperty(TModulJezyka::WlasciwoscTag, 22);
    // Seven tabs with seven texts available, yet only five are kept.
    for (int i = 0; i < 7; ++i)
        pasek->addTab(QStringLiteral("old"));
    // Index 3 lies within the five kept tabs and survives the rebuild.
    pasek->setCurrentIndex(3);

    jezyk->Tlumacz(&okno);

    ASSERT_EQ(lista->count(), 3) << "002013 is missing: the gap ends the list";
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lista->itemData(i).toInt(), i) << "each item carries its position";
    EXPECT_EQ(lista->itemText(2), QStringLiteral("Third"));
    EXPECT_EQ(pusta->count(), 0);
    ASSERT_EQ(pasek->count(), 5);
    EXPECT_EQ(pasek->tabText(4), QStringLiteral("T5"));
    EXPECT_EQ(pasek->currentIndex(), 3);
    EXPECT_EQ(okno.windowTitle(), QStringLiteral("design")) << "an unlisted dialog keeps its caption";
}

TEST_F(Tlumacz, OwnControlsTakeTheirTextsFromTheirOwnKeys)
{
    // The engine is built with a library path that does not exist. Here it serves only as a source
    // of tables and units.
    TSilnikAplikacji silnik(QStringLiteral("no-such-ftd2xx.so"));
    jezyk->Silnik = &silnik;
    QMainWindow okno;
    // Makes okno the main window, which enables the callback and restarts the longest texts.
    jezyk->OknoGlowne = &okno;
    auto* srodek = new QWidget(&okno);
    okno.setCentralWidget(srodek);

    auto* edytor = new LTKontrolkaNastawy1(srodek);
    TNastawa n;
    n.Address = 1;
    n.Flags = 1;
    n.Min = 0;
    n.Max = 1;
    n.Unit.Id = 0;
    // A list editor for setting address 1 with unit 0. Its label takes N00100, its options N00110
    // onward and its unit [rpm].
    edytor->UstawNastawe(RodzajEdytora::Lista, n);
    auto* wyswietlacz = new LTVisualParamControl(srodek, 0);
    TParametrBiezacy p = silnik.OdczytajParametrBiezacy(1);
    p.Id = 1;
    p.Unit.Id = 0;
    wyswietlacz->UstawParametr(p);
    wyswietlacz->SetValue(1500);
    // A hidden display with Id 2, whose name in PB0200 is longer than Engine speed, shows that
    // hidden controls are left out of NajdluzszaNazwaParametru.
    auto* ukryty = new LTVisualParamControl(srodek, 0);
    TParametrBiezacy p2 = p;
    p2.Id = 2;
    ukryty->UstawParametr(p2);
    ukryty->hide();
    auto* status = new LTVisualStatusControl(srodek);
    // Index 3 selects STS003, Petrol.
    status->UstawKolor(3, QStringLiteral("design"));
    auto* wtrysk = new LTCzasWtrysku(srodek);
    TParametrBiezacy lewy = p, prawy = p;
    lewy.Id = 20;
    prawy.Id = 21;
    // Ids 20 and 21 select PB2000 and PB2100.
    wtrysk->UstawParametry(lewy, prawy);
    auto* pid = new LTPidObdSelect(srodek);
    ObdPid obd;
    obd.Pid = 0x10;
    obd.Supported = true;
    // PID 0x10 reads PID0110, and a supported PID shows D005.
    pid->UstawPid(obd);
    auto* auto2 = new LTCarInfoControl(srodek);
    auto2->Setup(LTCarInfoControl::Lista, 2);
    auto* zostaw = new LTCarInfoControl(srodek);
    zostaw->Setup(LTCarInfoControl::Lista, 2);
    zostaw->SetCaption(QStringLiteral("design"));
    // Tag -1 makes the module skip this control, so its design caption stays.
    zostaw->setProperty(TModulJezyka::WlasciwoscTag, -1);
    auto* scope = new TScope(srodek);
    // Channel 1 takes the short name PB0101 and unit 0. Channel -2 takes the text of Tag 500,
    // 050000.
    scope->AddChannel(1, QStringLiteral("x"), QStringLiteral("x"), 0, 1, 0, 1.0, 1.0, true, QStringLiteral("0"), 0);
    scope->AddChannel(-2, QString(), QString(), -2, 2, 0, 1.0, 1.0, true, QStringLiteral("0"), 0);
    int zdarzenia = 0;
    jezyk->PoTlumaczeniuOknaGlownego = [&] { ++zdarzenia; };
    // A stale value longer than any text in the file shows that translating the main window
    // restarts the longest name rather than only comparing against it.
    jezyk->NajdluzszaNazwaNastawy = QStringLiteral("an old name longer than any in the file");

    jezyk->Tlumacz(&okno);

    struct Case
    {
        const char* co;
        std::function<QString()> odczyt;
        QString oczekiwany;
    };
    const Case cases[] = {
        {"setting name", [&] { return edytor->findChild<QLabel*>()->text(); }, "Cylinders"},
        {"setting unit in its copy", [&] { return edytor->Nastawa().Unit.Text; }, "[rpm]"},
        {"setting options", [&] { return edytor->Lista()->itemText(1); }, "Four"},
        {"longest setting name starts again", [&] { return jezyk->NajdluzszaNazwaNastawy; }, "Cylinders"},
        {"parameter name", [&] { return wyswietlacz->Nazwa(); }, "Engine speed"},
        {"parameter value shown again with its unit", [&] { return wyswietlacz->TekstWartosci().section(' ', -1); },
         "[rpm]"},
        {"hidden display not the longest", [&] { return jezyk->NajdluzszaNazwaParametru; }, "Engine speed"},
        {"status text of its index", [&] { return status->Napis(); }, "Petrol"},
        {"injector row", [&] { return wtrysk->Lewy()->Nazwa() + "/" + wtrysk->Prawy()->Nazwa(); }, "Petrol 1/Gas 1"},
        {"PID name", [&] { return pid->Nazwa(); }, "Air flow"},
        {"PID support", [&] { return pid->TekstObslugi(); }, "Supported"},
        {"car information", [&] { return auto2->Etykieta(); }, "Car make"},
        {"own control with Tag -1", [&] { return zostaw->Etykieta(); }, "design"},
        {"scope channel name", [&] { return scope->GetChannel(1).name; }, "RPM"},
        {"scope channel unit", [&] { return scope->GetChannel(1).unit; }, "[rpm]"},
        {"scope errors bar", [&] { return scope->GetChannel(-2).name; }, "Errors"},
        {"engine unit 0", [&] { return silnik.OdczytajJednostke(0).Text; }, "[rpm]"},
        {"engine unit 5 stays empty", [&] { return silnik.OdczytajJednostke(5).Text; }, ""},
        {"engine unit without text", [&] { return silnik.OdczytajJednostke(12).Text; }, "[12]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.odczyt(), c.oczekiwany) << c.co;
    // After translation, every live parameter and setting in the engine tables carries the same
    // unit text as the engine's unit table.
    for (const auto& [id, parametr] : silnik.Tabele().ParametryBiezace())
        EXPECT_EQ(parametr.Unit.Text, silnik.OdczytajJednostke(parametr.Unit.Id).Text) << "live parameter " << id;
    for (const auto& [adres, nastawa] : silnik.Tabele().Nastawy())
        EXPECT_EQ(nastawa.Unit.Text, silnik.OdczytajJednostke(nastawa.Unit.Id).Text) << "setting " << adres;
    EXPECT_EQ(zdarzenia, 1) << "the main window hears once that it was translated";

    // Another window: no event, the longest texts are not started again.
    QDialog inne;
    // A window other than OknoGlowne fires no callback and leaves NajdluzszaNazwaNastawy as the
    // main window left it.
    jezyk->Tlumacz(&inne);
    EXPECT_EQ(zdarzenia, 1);
    EXPECT_EQ(jezyk->NajdluzszaNazwaNastawy, QStringLiteral("Cylinders"));
}

/// A dialog that counts the language changes it is told of.
class OknoLiczace : public QDialog
{
public:
    using QDialog::QDialog;
    // Raised once for each LanguageChange event the dialog receives.
    int zmiany = 0;

protected:
    // Counts first, then passes every event on to QDialog.
    void changeEvent(QEvent* e) override
    {
        if (e->type() == QEvent::LanguageChange)
            ++zmiany;
        QDialog::changeEvent(e);
    }
};

TEST_F(Tlumacz, EveryWindowOfTheProgramShowsTheCurrentLanguageWithoutUndoingItsOpener)
{
    QMainWindow glowne;
    jezyk->OknoGlowne = &glowne;
    // Installs the hook that translates windows before they are first shown.
    jezyk->TlumaczOknaPrzedPokazaniem();
    jezyk->TlumaczOknaPrzedPokazaniem();  // twice installs once

    // Nobody translated this one: it is translated before it is first shown.
    auto* zapomniane = new OknoLiczace(&glowne);
    // This name is listed in the rules: its Memo1 label gets K046, and its caption gets D041,
    // which kJezyk lacks.
    zapomniane->setObjectName(QStringLiteral("FrmWykrywanieTypuWtrysku"));
    auto* etykieta = dodaj<QLabel>(zapomniane, 10);
    auto* memo = new QLabel(zapomniane);
    memo->setObjectName(QStringLiteral("Memo1"));
    zapomniane->show();
    EXPECT_EQ(etykieta->text(), QStringLiteral("Label ten"));
    EXPECT_EQ(memo->text(), QStringLiteral("Detecting the injection type"));
    EXPECT_EQ(zapomniane->windowTitle(), QStringLiteral("D041")) << "a caption missing from the file shows its key";
    EXPECT_EQ(zapomniane->zmiany, 1) << "the window is told, to renew what it builds itself";
    zapomniane->hide();

    // Translated on creation, then filled by its opener: showing it keeps what the opener set.
    auto* wypelnione = new OknoLiczace(&glowne);
    auto* lista = new QComboBox(wypelnione);
    lista->setProperty(TModulJezyka::WlasciwoscTag, 20);
    // Translated on creation, so showing it must not translate it again and undo the index that
    // the opener picks next.
    jezyk->Tlumacz(wypelnione);
    lista->setCurrentIndex(2);
    wypelnione->show();
    EXPECT_EQ(lista->currentIndex(), 2);
    EXPECT_EQ(wypelnione->zmiany, 1);
    wypelnione->hide();

    // Another language: every window follows, shown or hidden, and the main window is left to
    // its own translation.
    auto* menu = new QMenu(&glowne);
    // The main window's label keeps its design text, because the main window is translated through
    // its own call.
    auto* glownaEtykieta = dodaj<QLabel>(&glowne, 11);
    etykieta->setText(QStringLiteral("stale"));
    // Reaches hidden windows too and sends each one another LanguageChange.
    jezyk->TlumaczWszystkieOkna();
    EXPECT_EQ(etykieta->text(), QStringLiteral("Label ten")) << "a hidden window";
    EXPECT_EQ(zapomniane->zmiany, 2);
    EXPECT_EQ(wypelnione->zmiany, 2);
    EXPECT_EQ(glownaEtykieta->text(), QStringLiteral("design"));
    EXPECT_FALSE(menu->property(TModulJezyka::WlasciwoscJezykOkna).isValid()) << "a menu is no window of its own";

    // Qt's ready-made dialogs keep their own texts.
    QMessageBox pytanie(&glowne);
    pytanie.show();
    EXPECT_FALSE(pytanie.property(TModulJezyka::WlasciwoscJezykOkna).isValid());
    pytanie.hide();

    // A window that outlives the module is shown without it.
    jezyk.reset();
    // Clearing the mark makes the window look untranslated, so only the missing module keeps
    // showing it from changing the label.
    zapomniane->setProperty(TModulJezyka::WlasciwoscJezykOkna, QVariant());
    etykieta->setText(QStringLiteral("again"));
    zapomniane->show();
    EXPECT_EQ(etykieta->text(), QStringLiteral("again"));
}

TEST_F(Tlumacz, ItemsWhoseCreatorSetsTheirTextsAreLeftAlone)
{
    QMainWindow okno;
    QMenu* porty = okno.menuBar()->addMenu(QStringLiteral("design"));
    porty->setProperty(TModulJezyka::WlasciwoscTag, 18);
    QAction* port = porty->addAction(QStringLiteral("Com10 - USB"));
    port->setProperty(TModulJezyka::WlasciwoscTag, 10);  // the port number, not a text
    // The action's Tag 10 has the label text 001000, but the mark makes Tlumacz skip it. The menu
    // above it is still translated.
    TModulJezyka::ZostawTekst(port);
    jezyk->Tlumacz(&okno);
    EXPECT_EQ(porty->title(), QStringLiteral("Menu"));
    EXPECT_EQ(port->text(), QStringLiteral("Com10 - USB"));
}

TEST_F(Tlumacz, ChoosingALanguageInTheMainWindowsMenuTranslatesIt)
{
    QMainWindow okno;
    auto* etykieta = dodaj<QLabel>(&okno, 10);
    QMenu* menuJezyk = okno.menuBar()->addMenu(QStringLiteral("Language"));
    // Language items carry no Tag, so translating the window leaves their captions as filled.
    jezyk->WypelnijMenuJezykow(menuJezyk);
    ASSERT_FALSE(menuJezyk->actions().isEmpty());

    // Not yet the main window: the click only chooses.
    jezyk->MenuJezykClick(menuJezyk->actions().first());
    EXPECT_EQ(etykieta->text(), QStringLiteral("design"));

    jezyk->OknoGlowne = &okno;
    // With OknoGlowne set, the same click also translates the main window, giving Tag 10 its text.
    jezyk->MenuJezykClick(menuJezyk->actions().first());
    EXPECT_EQ(etykieta->text(), QStringLiteral("Label ten"));
    EXPECT_EQ(menuJezyk->actions().first()->text(), QStringLiteral("English")) << "language items have no Tag";
}
