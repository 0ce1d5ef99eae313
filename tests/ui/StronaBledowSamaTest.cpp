// The errors page built on its own, without the main window: the test plays the window and sees
// every command the page asks it to send.

#include "KomendySilnika.h"
#include "KontrolkiOkna.h"
#include "ScriptedPrompts.h"
#include "StronaBledow.h"
#include "Zegar.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Builds the errors page inside a bare tab widget and stands in for the main window through the
// page's callbacks: commands the page sends are collected in wyslane, the connection is read from
// polaczony, and each no-connection report counts up in brakPolaczenia.
class StronaBledowSama : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prompts = std::make_shared<ScriptedPrompts>();
        // Questions the page asks go to the scripted prompts, answered from prompts->answers and
        // logged in prompts->shown.
        Prompts::setInstance(prompts);
        okno = std::make_unique<QWidget>();
        auto* uklad = new QVBoxLayout(okno.get());
        zakladki = new QTabWidget(okno.get());
        uklad->addWidget(zakladki);
        // Added first, the Settings tab is the current one, so the errors page starts hidden until
        // a test selects it.
        auto* inna = new QWidget(zakladki);
        zakladki->addTab(inna, QStringLiteral("Settings"));
        strona = new QWidget(zakladki);
        new QVBoxLayout(strona);
        zakladki->addTab(strona, QStringLiteral("Errors"));

        StronaBledow::Okno o;
        o.wyslij = [this](int kod) { wyslane.push_back(kod); };
        o.polaczony = [this] { return polaczony; };
        o.brakPolaczenia = [this] { ++brakPolaczenia; };
        // No language, no freeze-frame window and no save time are offered, and the controller has
        // four cylinders.
        o.jezyk = [] { return nullptr; };
        o.komunikat = [](int numer) { return QStringLiteral("text %1").arg(numer); };
        o.nazwaBledu = [](int kod) { return QString::number(kod); };
        o.trybSerwisowy = [] { return false; };
        o.pokazKomunikat = [](const QString&) {};
        o.czyscKomunikat = [] {};
        o.liczbaCylindrow = [] { return 4; };
        o.oknoRamek = [] { return nullptr; };
        o.czasZapisu = [] { return std::nullopt; };
        bledy = std::make_unique<StronaBledow>(strona, zakladki, zegar, std::move(o));
        okno->show();
    }

    void TearDown() override
    {
        // The page goes before the window, which through Qt parenting deletes the tab widget and
        // page the page was given; the prompts are unset so later tests do not reach this object.
        bledy.reset();
        okno.reset();
        Prompts::setInstance(nullptr);
    }

    QPushButton* przycisk(const char* nazwa) { return kontrolkaOkna<QPushButton>(*okno, nazwa); }

    std::shared_ptr<ScriptedPrompts> prompts;
    ZegarReczny zegar;
    std::unique_ptr<QWidget> okno;
    QTabWidget* zakladki = nullptr;
    QWidget* strona = nullptr;
    std::unique_ptr<StronaBledow> bledy;
    bool polaczony = true;
    int brakPolaczenia = 0;
    std::vector<int> wyslane;
};

// Erasing the errors needs a controller and the user's yes; anything else sends nothing.
TEST_F(StronaBledowSama, ErasingTheErrorsAsksFirstAndNeedsAController)
{
    struct Przypadek
    {
        bool polaczony;
        Prompts::Answer odpowiedz;
        bool wyslane;
        int pytan;
        int brakPolaczenia;
    };
    const Przypadek przypadki[] = {
        {true, Prompts::Answer::Yes, true, 1, 0},
        {true, Prompts::Answer::No, false, 1, 0},
        {false, Prompts::Answer::Yes, false, 0, 1},
    };
    // Each case starts from cleared state, so the expected counts are per click. The single
    // scripted answer is taken by the erase question; when disconnected no question is asked and
    // the click ends at the no-connection report.
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(testing::Message() << "connected " << p.polaczony << ", yes "
                                        << (p.odpowiedz == Prompts::Answer::Yes));
        polaczony = p.polaczony;
        wyslane.clear();
        prompts->shown.clear();
        brakPolaczenia = 0;
        prompts->answers = {p.odpowiedz};
        QTest::mouseClick(przycisk("btnKasujBledy"), Qt::LeftButton);
        EXPECT_EQ(wyslane, p.wyslane ? std::vector<int>{KomendaSilnika::KasujBledy} : std::vector<int>{});
        EXPECT_EQ(static_cast<int>(prompts->shown.size()), p.pytan);
        EXPECT_EQ(brakPolaczenia, p.brakPolaczenia);
    }
}

// Shown, the page reads the errors at once and then on its own every period, only while a
// controller is connected; the reading stops while the connection is made again.
TEST_F(StronaBledowSama, TheErrorsAreReadAgainEveryPeriodWhileConnected)
{
    zakladki->setCurrentWidget(strona);
    bledy->CzytajTeraz();
    EXPECT_EQ(wyslane, std::vector<int>{KomendaSilnika::CzytajBledy});

    zegar.Przesun(bledy->OkresOdczytu());
    EXPECT_EQ(wyslane.size(), 2u);

    polaczony = false;
    zegar.Przesun(bledy->OkresOdczytu());
    EXPECT_EQ(wyslane.size(), 2u) << "nothing is asked of a controller that is not there";

    // The connection is restored before stopping, so the silence over three periods comes from the
    // stop alone; one period after resuming brings the third read.
    polaczony = true;
    bledy->ZatrzymajOdczyt();
    zegar.Przesun(3 * bledy->OkresOdczytu());
    EXPECT_EQ(wyslane.size(), 2u);
    bledy->WznowOdczyt();
    zegar.Przesun(bledy->OkresOdczytu());
    EXPECT_EQ(wyslane.size(), 3u);
}

// The freeze frames are asked for only when the controller keeps them, and not without one.
TEST_F(StronaBledowSama, TheFreezeFramesButtonFollowsTheControllerAndTheConnection)
{
    QPushButton* ramki = przycisk("btnRamkiZamrozone");
    EXPECT_FALSE(ramki->isEnabled());
    bledy->RamkiDostepne(true);
    ASSERT_TRUE(ramki->isEnabled());
    // With the frames available but no controller, the click only reports the missing connection,
    // and the page does not start waiting for frames.
    polaczony = false;
    QTest::mouseClick(ramki, Qt::LeftButton);
    EXPECT_TRUE(wyslane.empty());
    EXPECT_EQ(brakPolaczenia, 1);
    EXPECT_FALSE(bledy->CzekaNaRamki());
}

}  // namespace
