// Journeys: the link comes back. Disconnect and Connect from the Connection menu on a line that
// earlier, killed runs of the program left behind; the emulator stopped and started again on the
// same link, as a cable pulled and plugged back in; and a port the system refuses to this user.

#include "Podroz.h"

#include "BezDostepu.h"
#include "LiniaZabitegoProgramu.h"
#include "TFrmAutoWyszukiwanie.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>

using Journey = Podroz;

namespace {

// The connect/disconnect item's Tag while it connects.
constexpr int TagPolacz = 5;

}  // namespace

TEST_F(Journey, DisconnectAndConnectFromTheMenuConnectsEveryTime)
{
    UruchomEmulator();
    ASSERT_FALSE(HasFatalFailure());
    // Earlier runs of the program on this line were killed.
    ASSERT_TRUE(ZostawLinieZabitegoProgramu(pseudoterminal));
    UruchomProgram();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(CzekajNaPolaczenie()) << "no live data from the emulator";

    QAction* polaczRozlacz = Znajdz<QAction>(QStringLiteral("menuPolaczRozlacz"));
    ASSERT_NE(polaczRozlacz, nullptr);
    for (int runda = 1; runda <= 3; ++runda) {
        SCOPED_TRACE(runda);
        Wybierz(QStringLiteral("menuPolaczRozlacz"));  // Disconnect
        ASSERT_TRUE(CzekajTaktow([&] { return !Polaczony() && polaczRozlacz->property("Tag").toInt() == TagPolacz; },
                                 TaktyPolaczenia))
            << "Disconnect did not disconnect";
        Wybierz(QStringLiteral("menuPolaczRozlacz"));  // Connect
        ASSERT_TRUE(CzekajNaPolaczenie()) << "Connect did not connect again";
        auto* szukanie = Znajdz<TFrmAutoWyszukiwanie>(QStringLiteral("FrmAutoWyszukiwanie"));
        EXPECT_TRUE(!szukanie || !szukanie->isVisible()) << "the port search had to step in";
    }
    Zdjecie(QStringLiteral("connected-again"));
}

TEST_F(Journey, AnEmulatorStartedAgainOnTheSameLinkIsReachedAgain)
{
    Polacz();
    ASSERT_FALSE(HasFatalFailure());
    struct Przerwa
    {
        const char* nazwa;
        bool nagle;
    };
    // Killed or asked to stop, the emulator takes its link away (killed, through its guard, a
    // moment later); the restarted one serves on another pseudo-terminal.
    const Przerwa przerwy[] = {{"killed", true}, {"stopped", false}};
    for (const Przerwa& p : przerwy) {
        SCOPED_TRACE(p.nazwa);
        ZatrzymajEmulator(p.nagle);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(Czekaj([this] { return !QFileInfo(Lacze()).isSymLink(); }, 5000)) << "the link is left behind";
        ASSERT_TRUE(CzekajTaktow([this] { return !Polaczony(); }, TaktyPolaczenia))
            << "the lost controller still shows";
        Jedz(1500);  // the program tries the port that is gone (every 1.1 s without an answer)
        UruchomPonownieEmulator();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(CzekajNaPolaczenie()) << "not connected again through the link";
        Zdjecie(QStringLiteral("reconnected-after-%1").arg(QString::fromLatin1(p.nazwa)));
    }
}

TEST_F(Journey, APortTheSystemRefusesIsToldInTheMessagePanel)
{
    UruchomEmulator();
    ASSERT_FALSE(HasFatalFailure());
    // Each new text of the message panel, from the window's start on.
    QStringList napisy;
    obserwator = [&] {
        if (const auto* panel = okno ? okno->findChild<QLabel*>(QStringLiteral("pnlKomunikaty")) : nullptr)
            if (napisy.isEmpty() || napisy.back() != panel->text())
                napisy << panel->text();
    };
    BezDostepu bezDostepu(pseudoterminal);
    ASSERT_TRUE(bezDostepu.Odmawia()) << "the test cannot take the device away";
    UruchomProgram();
    ASSERT_FALSE(HasFatalFailure());

    const QString odmowa = QStringLiteral("COM900 (%1): No permission to open the port: the user must belong to the "
                                          "serial-port group (dialout on Debian), then log in again.")
                               .arg(Lacze());
    ASSERT_TRUE(Czekaj([&] { return napisy.contains(odmowa); }, 10000)) << napisy.join(QLatin1Char('|')).toStdString();
    // The program goes on trying the port and the ports of the search; the text stays, once.
    Jedz(3000);
    EXPECT_EQ(napisy.count(odmowa), 1) << napisy.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(okno->findChild<QLabel*>(QStringLiteral("pnlKomunikaty"))->text(), odmowa);
    for (const auto& okienko : prompts->shown)
        EXPECT_FALSE(okienko.text.contains(QStringLiteral("permission"))) << "a message box instead of the panel";
    Zdjecie(QStringLiteral("refused"));

    // The user has joined the group: the port opens on the next try and the car is there.
    bezDostepu.Przywroc();
    ASSERT_TRUE(CzekajNaPolaczenie()) << "not connected once the port was allowed";
    EXPECT_EQ(napisy.count(odmowa), 1);
}
