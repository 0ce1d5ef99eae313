#include "OknaTestowe.h"

#include "Powloka.h"
#include "TFrmAbout.h"
#include "TFrmKalkulatorDysz.h"
#include "TFrmKalibracjaWybor.h"
#include "TFrmKomunikaty.h"
#include "TFrmOstrzezenieGwarancyjne.h"
#include "TFrmSzybkiStart.h"
#include "TFrmUstawieniaDzwieku.h"
#include "TFrmUstawieniaObrotow.h"

#include <QLabel>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {

/// Records what the shell would open or start, instead of the system.
struct PodstawionaPowloka
{
    std::vector<QUrl> otwarte;
    std::vector<QString> uruchomione;
    std::function<bool(const QUrl&)> staryOtwieracz = Powloka::Otwieracz();
    std::function<bool(const QString&, const QString&)> staryUruchamiacz = Powloka::Uruchamiacz();

    PodstawionaPowloka()
    {
        Powloka::Otwieracz() = [this](const QUrl& u) {
            otwarte.push_back(u);
            return true;
        };
        Powloka::Uruchamiacz() = [this](const QString& p, const QString&) {
            uruchomione.push_back(p);
            return true;
        };
    }
    ~PodstawionaPowloka()
    {
        Powloka::Otwieracz() = staryOtwieracz;
        Powloka::Uruchamiacz() = staryUruchamiacz;
    }
};

}  // namespace

using TFrmGuiOkna = OknaTestowe;

TEST_F(TFrmGuiOkna, CommandsNeedAConnection)
{
    utworzZPodgladem();
    const std::vector<void (TFrmGui::*)()> komendy = {&TFrmGui::btnNastawyFabryczneClick, &TFrmGui::btnKasujBledyClick,
                                                      &TFrmGui::btnRamkiZamrozoneClick, &TFrmGui::estszczelnoci1Click};
    for (auto k : komendy)
        (okno.get()->*k)();
    EXPECT_TRUE(wyslane.empty());
    EXPECT_EQ(prompts->shown.size(), komendy.size());
    EXPECT_TRUE(prompts->answers.empty());
}

TEST_F(TFrmGuiOkna, QuestionsDecideFactorySettingsAndErasingErrors)
{
    utworzZPodgladem();
    okno->Silnik()->Polaczony = true;
    prompts->answers = {Prompts::Answer::No, Prompts::Answer::Yes, Prompts::Answer::No, Prompts::Answer::Yes};
    okno->btnNastawyFabryczneClick();
    EXPECT_FALSE(okno->defaultsRestorePending);
    okno->btnNastawyFabryczneClick();
    EXPECT_TRUE(okno->defaultsRestorePending);
    okno->btnNastawyFabryczneClick();  // pending: no question, no command
    okno->btnKasujBledyClick();
    okno->btnKasujBledyClick();
    EXPECT_EQ(wyslane, (Komendy{{8, 0}, {12, 0}}));
    EXPECT_EQ(prompts->shown.size(), 4u);
    EXPECT_EQ(prompts->shown[1].text, okno->Jezyk()->Komunikat(2));
    EXPECT_EQ(prompts->shown[3].text, okno->Jezyk()->Komunikat(9));
    okno->Silnik()->Polaczony = false;
}

TEST_F(TFrmGuiOkna, TightnessTestOnlyWithTheEngineStopped)
{
    utworzZPodgladem();
    okno->Silnik()->Polaczony = true;
    okno->Silnik()->UstawWartoscParametru(1, 800);
    okno->estszczelnoci1Click();
    EXPECT_TRUE(wyslane.empty());
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
    EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(48));
    okno->Silnik()->UstawWartoscParametru(1, 0);
    okno->estszczelnoci1Click();
    EXPECT_EQ(wyslane, (Komendy{{134, 0}}));
    okno->Silnik()->Polaczony = false;
}

TEST_F(TFrmGuiOkna, FreezeFrameReadShowsItsTextAndWaits)
{
    utworzZPodgladem();
    okno->Silnik()->Polaczony = true;
    okno->btnRamkiZamrozone->setEnabled(true);
    okno->btnRamkiZamrozoneClick();
    EXPECT_EQ(wyslane, (Komendy{{128, 0}}));
    EXPECT_TRUE(okno->freezeReadPending);
    EXPECT_FALSE(okno->btnRamkiZamrozone->isEnabled());
    EXPECT_EQ(okno->pnlKomunikaty->text(), okno->Jezyk()->TekstDialogu(49));
    okno->Silnik()->Polaczony = false;
}

TEST_F(TFrmGuiOkna, BeepTestOfTheSoundWindowSendsCommand122)
{
    utworzZPodgladem();
    okno->FrmUstawieniaDzwieku->Button1->click();
    EXPECT_EQ(wyslane, (Komendy{{122, 2}}));
}

TEST_F(TFrmGuiOkna, MissingDriverInstallersAreReportedAndNothingStarts)
{
    PodstawionaPowloka powloka;
    utworz();
    okno->InstalacjasterownikwFTDI1Click();
    okno->InstalacjasterownikPL23031Click();
    EXPECT_TRUE(powloka.uruchomione.empty());
    ASSERT_EQ(prompts->shown.size(), 2u);
    EXPECT_EQ(prompts->shown[0].text, okno->Jezyk()->Komunikat(47));
    okno->Dokumentacja1Click();  // no Docs folder: nothing opens, nothing is shown
    EXPECT_EQ(prompts->shown.size(), 2u);
}

TEST(Powloka, OnlyWebAndMailAddressesPass)
{
    struct Przypadek
    {
        const char* adres;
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
    EXPECT_TRUE(Powloka::AdresPoczty(QStringLiteral("a@b.com?attach=/etc/passwd")).isEmpty());
    EXPECT_TRUE(Powloka::AdresPoczty(QStringLiteral("not an address")).isEmpty());
}

TEST_F(TFrmGuiOkna, AboutShowsTheVersionAndItsLinksOpenTheMakersAddresses)
{
    PodstawionaPowloka powloka;
    utworz();
    okno->uruchomModalnie = [this](QDialog& d) {
        auto& w = dynamic_cast<TFrmAbout&>(d);
        EXPECT_EQ(w.AdvSmoothLabel1->text(), TFrmGui::NazwaProduktu);
        EXPECT_FALSE(w.lblWersja->text().isEmpty());
        w.Label9Click();
        w.Label11Click();
    };
    okno->OProgramie1Click();
    ASSERT_EQ(powloka.otwarte.size(), 2u);
    EXPECT_EQ(powloka.otwarte[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(powloka.otwarte[1].scheme(), QStringLiteral("http"));
}

TEST_F(TFrmGuiOkna, WarrantyPictureOpensTheMakersWebPage)
{
    PodstawionaPowloka powloka;
    utworz();
    okno->uruchomModalnie = [](QDialog& d) { dynamic_cast<TFrmOstrzezenieGwarancyjne&>(d).Image1Click(); };
    okno->menuOstrzezenieClick();
    ASSERT_EQ(powloka.otwarte.size(), 1u);
    EXPECT_EQ(powloka.otwarte[0].scheme(), QStringLiteral("http"));
}

TEST(TFrmKomunikaty, EraseEmptiesTheText)
{
    TFrmKomunikaty okno;
    okno.rchEdtPanelBocznyInfo->setPlainText(QStringLiteral("text"));
    okno.Button1->click();
    EXPECT_TRUE(okno.rchEdtPanelBocznyInfo->toPlainText().isEmpty());
}

TEST_F(TFrmGuiOkna, EscapeClosesTheHostingWindows)
{
    utworz();
    okno->PokazUstawieniaObrotow();
    QWidget* w = okno->FrmUstawieniaObrotow;
    ASSERT_TRUE(w->isVisible());
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    okno->PokazSzybkiStart();
    okno->FrmSzybkiStart->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    EXPECT_FALSE(okno->FrmSzybkiStart->isVisible());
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
    QTimer::singleShot(0, &glowne, &QWidget::close);
    QTimer::singleShot(3000, qApp, [&] {
        zatrzymanyRecznie = true;
        QCoreApplication::quit();
    });
    QApplication::exec();
    EXPECT_FALSE(zatrzymanyRecznie);
}
