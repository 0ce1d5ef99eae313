/*
 * Exercises the main window's commands to the engine, its small program windows and the shell
 * through which it opens addresses or starts installers. Commands are caught by a preview hook
 * that appends each (code, number) pair to a list, and prompts are answered from a script and
 * logged in `prompts->shown`. Shell calls go to a scoped replacement that records them and puts
 * the previous handlers back when it ends. Tests with a connection call `polacz` first and clear
 * the command list afterwards, so only the clicks under test are compared.
 */
#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknaTestowe.h"
#include "OknoZEmulatorem.h"

#include "Powloka.h"
#include "TFrmAbout.h"
#include "TFrmKalibracjaWybor.h"
#include "TFrmKalkulatorDysz.h"
#include "TFrmKomunikaty.h"
#include "TFrmOstrzezenieGwarancyjne.h"
#include "TFrmSzybkiStart.h"
#include "TFrmUstawieniaDzwieku.h"
#include "TFrmUstawieniaObrotow.h"

#include "ModelSilnika.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

namespace {

/// Records what the shell would open or start, instead of the system.
struct PodstawionaPowloka
{
    // Every URL handed to the replaced opener, in call order; the starter keeps only the program
    // path and drops its second argument.
    std::vector<QUrl> otwarte;
    std::vector<QString> uruchomione;
    // These member initializers run before the constructor body reassigns the handlers, so they
    // capture the previous ones for the destructor to restore.
    std::function<bool(const QUrl&)> staryOtwieracz = Powloka::Otwieracz();
    std::function<bool(const QString&, const QString&)> staryUruchamiacz = Powloka::Uruchamiacz();

    PodstawionaPowloka()
    {
        // Both replacements capture `this` and return true, so the window sees every open or start
        // succeed while nothing reaches the system.
        Powloka::Otwieracz() = [this](const QUrl& u) {
            otwarte.push_back(u);
            return true;
        };
        Powloka::Uruchamiacz() = [this](const QString& p, const QString&) {
            uruchomione.push_back(p);
            return true;
        };
    }
    // Puts the previous handlers back, so later tests see the shell as it was before this object
    // existed.
    ~PodstawionaPowloka()
    {
        Powloka::Otwieracz() = staryOtwieracz;
        Powloka::Uruchamiacz() = staryUruchamiacz;
    }
};

}  // namespace

using TFrmGuiOkna = OknaTestowe;

/// The window connected to the emulator, with the commands it sends to the engine recorded.
class TFrmGuiOknaZSterownikiem : public OknoZEmulatorem
{
protected:
    using Komendy = std::vector<std::pair<int, int>>;

    // Starts from the clock-driven environment and adds only the command preview, so every command
    // the window sends lands in `wyslane`.
    OtoczenieOkna otoczenieZPodgladem()
    {
        OtoczenieOkna o = otoczenieNaZegarze();
        o.podgladKomend = [this](int kod, int numer) { wyslane.emplace_back(kod, numer); };
        return o;
    }

    template <typename T = QPushButton>
    T* kontrolka(const char* nazwa) const
    {
        // Needs `okno` to exist; the type defaults to QPushButton, and QAction items are looked up
        // by passing that type.
        return kontrolkaOkna<T>(*okno, nazwa);
    }

    /// Requests of this type and subtype the controller received.
    int zadan(int typ, int podtyp) const
    {
        // Counts matching entries in the emulator's log of received requests; the erase test waits
        // for `zadan(0x08, 9)` to reach 1.
        return static_cast<int>(
            std::count_if(model.zadania.begin(), model.zadania.end(),
                          [&](const OdebraneZadanie& z) { return z.typ == typ && z.podtyp == podtyp; }));
    }

    Komendy wyslane;
};

TEST_F(TFrmGuiOknaZSterownikiem, CommandsNeedAConnection)
{
    // The window is shown but never connected, so each of the three commands below is refused with
    // `Komunikat(3)` and sends nothing.
    okno = std::make_unique<TFrmGui>(otoczenieZPodgladem());
    okno->show();
    // The freeze frames wait for a controller that keeps them.
    EXPECT_FALSE(okno->findChild<QPushButton*>(QStringLiteral("btnRamkiZamrozone"))->isEnabled());
    wyslane.clear();
    for (const char* przycisk : {"btnNastawyFabryczne", "btnKasujBledy"})
        QTest::mouseClick(kontrolka(przycisk), Qt::LeftButton);
    kontrolka<QAction>("estszczelnoci1")->trigger();
    EXPECT_TRUE(wyslane.empty());
    EXPECT_EQ(prompts->shown.size(), 3u);
    for (const auto& p : prompts->shown)
        EXPECT_EQ(p.text, okno->Jezyk()->Komunikat(3));
}

TEST_F(TFrmGuiOknaZSterownikiem, QuestionsDecideFactorySettingsAndErasingErrors)
{
    polacz(otoczenieZPodgladem());
    ASSERT_FALSE(HasFatalFailure());
    wyslane.clear();
    // Answers are used in order: factory click one gets No, click two gets Yes and sends. The
    // third click asks nothing, so the erase clicks get No and then Yes. That makes four
    // questions, with indices 1 and 3 being the accepted ones.
    prompts->answers = {Prompts::Answer::No, Prompts::Answer::Yes, Prompts::Answer::No, Prompts::Answer::Yes};
    auto* fabryczne = kontrolka("btnNastawyFabryczne");
    QTest::mouseClick(fabryczne, Qt::LeftButton);
    QTest::mouseClick(fabryczne, Qt::LeftButton);
    QTest::mouseClick(fabryczne, Qt::LeftButton);  // pending: no question, no command
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::NastawyDomyslne, 0}}));
    auto* kasuj = kontrolka("btnKasujBledy");
    wyslane.clear();
    QTest::mouseClick(kasuj, Qt::LeftButton);
    QTest::mouseClick(kasuj, Qt::LeftButton);
    EXPECT_EQ(prompts->shown.size(), 4u);
    EXPECT_EQ(prompts->shown[1].text, okno->Jezyk()->Komunikat(2));
    EXPECT_EQ(prompts->shown[3].text, okno->Jezyk()->Komunikat(9));
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::KasujBledy, 0}}));
    // Sending the command is not enough; this waits up to 50 ticks for the emulator to log the
    // request.
    ASSERT_TRUE(tykaj([this] { return zadan(0x08, 9) == 1; }, 50)) << "the errors were not erased";
}

// The tightness test runs only with the engine stopped: a car with the key off is still.
TEST_F(TFrmGuiOknaZSterownikiem, TightnessTestOnlyWithTheEngineStopped)
{
    // Each pass resets the emulator and connects a new window. On the false pass a fresh
    // ModelSilnika is set as the car, which this test treats as the stopped engine.
    for (bool pracuje : {true, false}) {
        SCOPED_TRACE(pracuje);
        model = EmulatorSterownika{};
        model.Domyslne();
        if (!pracuje)
            model.samochod = std::make_shared<ModelSilnika>();
        prompts->shown.clear();
        polacz(otoczenieZPodgladem());
        ASSERT_FALSE(HasFatalFailure());
        wyslane.clear();
        kontrolka<QAction>("estszczelnoci1")->trigger();
        if (pracuje) {
            EXPECT_TRUE(wyslane.empty());
            ASSERT_EQ(prompts->shown.size(), 1u);
            EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
            EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(48));
        } else {
            EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::TestSzczelnosci, 0}}));
            EXPECT_TRUE(prompts->shown.empty());
        }
        // Destroys the window so the next pass's `polacz` builds a new one against the reset
        // emulator.
        okno.reset();
    }
}

TEST_F(TFrmGuiOknaZSterownikiem, FreezeFrameReadShowsItsTextAndWaits)
{
    model.generacja = 15;  // a generation that keeps freeze frames
    polacz(otoczenieZPodgladem());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(okno->findChild<QPushButton*>(QStringLiteral("btnRamkiZamrozone"))->isEnabled())
        << "the controller keeps freeze frames";
    wyslane.clear();
    QTest::mouseClick(okno->findChild<QPushButton*>(QStringLiteral("btnRamkiZamrozone")), Qt::LeftButton);
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::CzytajRamkiZamrozone, 0}}));
    EXPECT_FALSE(okno->findChild<QPushButton*>(QStringLiteral("btnRamkiZamrozone"))->isEnabled());
    EXPECT_EQ(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text(), okno->Jezyk()->TekstDialogu(49));
    // The text stays while the read waits, longer than a message's four seconds.
    zegar.Przesun(5000);
    EXPECT_EQ(kontrolkaOkna<QLabel>(*okno, "pnlKomunikaty")->text(), okno->Jezyk()->TekstDialogu(49));
}

TEST_F(TFrmGuiOkna, BeepTestOfTheSoundWindowSendsCommand122)
{
    utworzZPodgladem();
    // Button1 of the sound window sends TestBrzeczyka with number 2.
    Pokoj<OknaProgramu>(*okno).UstawieniaDzwieku()->Button1->click();
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::TestBrzeczyka, 2}}));
}

TEST_F(TFrmGuiOkna, MissingDriverInstallersAreReportedAndNothingStarts)
{
    // Created before the window, so every open or start the window attempts is recorded instead of
    // run.
    PodstawionaPowloka powloka;
    utworz();
    auto pozycja = [this](const char* nazwa) {
        QAction* a = okno->findChild<QAction*>(QString::fromLatin1(nazwa));
        EXPECT_NE(a, nullptr) << nazwa;
        return a;
    };
    pozycja("InstalacjasterownikwFTDI1")->trigger();
    pozycja("InstalacjasterownikPL23031")->trigger();
    EXPECT_TRUE(powloka.uruchomione.empty());
    // One prompt per missing installer, and nothing was started; the FTDI item's prompt comes
    // first, with `Komunikat(47)`.
    ASSERT_EQ(prompts->shown.size(), 2u);
    EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(47));
    // The count staying at 2 shows the documentation item added no prompt.
    pozycja("Dokumentacja1")->trigger();  // no Docs folder: nothing opens, nothing is shown
    EXPECT_EQ(prompts->shown.size(), 2u);
}

TEST(Powloka, OnlyWebAndMailAddressesPass)
{
    struct Przypadek
    {
        const char* adres;
        // QUrl of an empty or refused address prints as an empty string, so "" here marks a
        // refusal.
        const char* www;  // what opens, "" refused
    };
    const Przypadek www[] = {
        {"www.example.com", "http://www.example.com"},
        {"https://example.com/a", "https://example.com/a"},
        {"file:///etc/passwd", ""},
        {"javascript://alert(1)", ""},
        {"", ""},
    };
    for (const auto& p : www)
        EXPECT_EQ(Powloka::AdresWww(QString::fromLatin1(p.adres)).toString(), QString::fromLatin1(p.www)) << p.adres;
    EXPECT_EQ(Powloka::AdresPoczty(QStringLiteral("service@example.com")).toString(),
              QStringLiteral("mailto:service@example.com"));
    // An address carrying a query part is refused, as is text without an address shape.
    EXPECT_TRUE(Powloka::AdresPoczty(QStringLiteral("a@b.com?attach=/etc/passwd")).isEmpty());
    EXPECT_TRUE(Powloka::AdresPoczty(QStringLiteral("not an address")).isEmpty());
}

TEST_F(TFrmGuiOkna, AboutShowsTheVersionAndItsLinksOpenTheMakersAddresses)
{
    PodstawionaPowloka powloka;
    utworz();
    // Replacing the modal run lets the test inspect and click the dialog without a blocking exec.
    // The dialog is shown first so the labels have geometry, and each click lands 4 px in at half
    // height, on the link text.
    Pokoj<OknaProgramu>(*okno).uruchomModalnie = [this](QDialog& d) {
        auto& w = dynamic_cast<TFrmAbout&>(d);
        EXPECT_EQ(w.AdvSmoothLabel1->text(), TFrmGui::NazwaProduktu);
        EXPECT_FALSE(w.lblWersja->text().isEmpty());
        w.show();
        for (QLabel* link : {w.Label9, w.Label11})
            QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(4, link->height() / 2));
    };
    okno->findChild<QAction*>(QStringLiteral("OProgramie1"))->trigger();
    // Label9 opens a mailto address and Label11 an http page, in that order.
    ASSERT_EQ(powloka.otwarte.size(), 2u);
    EXPECT_EQ(powloka.otwarte[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(powloka.otwarte[1].scheme(), QStringLiteral("http"));
}

TEST_F(TFrmGuiOkna, WarrantyPictureOpensTheMakersWebPage)
{
    PodstawionaPowloka powloka;
    utworz();
    // Clicking the warning window's picture is what opens the page; the window itself is not
    // otherwise checked.
    Pokoj<OknaProgramu>(*okno).uruchomModalnie = [](QDialog& d) {
        QTest::mouseClick(dynamic_cast<TFrmOstrzezenieGwarancyjne&>(d).Image1, Qt::LeftButton);
    };
    okno->findChild<QAction*>(QStringLiteral("menuOstrzezenie"))->trigger();
    ASSERT_EQ(powloka.otwarte.size(), 1u);
    EXPECT_EQ(powloka.otwarte[0].scheme(), QStringLiteral("http"));
}

TEST(TFrmKomunikaty, EraseEmptiesTheText)
{
    TFrmKomunikaty okno;
    okno.rchEdtPanelBocznyInfo->setPlainText(QStringLiteral("text"));
    // Button1 of the messages window clears its rich-text panel.
    okno.Button1->click();
    EXPECT_TRUE(okno.rchEdtPanelBocznyInfo->toPlainText().isEmpty());
}

TEST_F(TFrmGuiOkna, EscapeClosesTheHostingWindows)
{
    utworz();
    Pokoj<OknaProgramu>(*okno).PokazUstawieniaObrotow();
    QWidget* w = Pokoj<OknaProgramu>(*okno).UstawieniaObrotow();
    ASSERT_TRUE(w->isVisible());
    // Escape sent to the rev-settings window hides it rather than leaving it open.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    Pokoj<OknaProgramu>(*okno).PokazSzybkiStart();
    // The quick-start window closes through its Button1, not through Escape.
    Pokoj<OknaProgramu>(*okno).SzybkiStart()->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_FALSE(Pokoj<OknaProgramu>(*okno).SzybkiStart()->isVisible());
}

TEST(OknaStartowe, AWindowLeftOpenBesideTheMainWindowDoesNotKeepTheProgramRunning)
{
    // The program entry creates these two without an owner, beside the main window.
    QWidget glowne;
    glowne.show();
    TFrmKomunikaty komunikaty;
    TFrmKalibracjaWybor wybor;
    komunikaty.show();
    wybor.show();
    // Closing the main window ends the event loop by itself; the timer only ends a loop that a
    // window left open keeps running.
    bool zatrzymanyRecznie = false;
    // The zero-delay close runs once the loop has started. The 3000 ms timer quits only if the
    // loop is still running, so the flag stays false only when the two ownerless windows did not
    // keep the program alive.
    QTimer::singleShot(0, &glowne, &QWidget::close);
    QTimer::singleShot(3000, qApp, [&] {
        zatrzymanyRecznie = true;
        QCoreApplication::quit();
    });
    QApplication::exec();
    EXPECT_FALSE(zatrzymanyRecznie);
}
