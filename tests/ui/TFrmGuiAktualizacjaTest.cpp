#include "KontrolkiOkna.h"
#include "OknoTestowe.h"

#include "KonfiguracjaStanowiskaTestu.h"
#include "Powloka.h"
#include "SerwerFtp.h"
#include "SprawdzanieAktualizacji.h"
#include "TModulJezyka.h"

#include <QAction>
#include <QFile>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

/// The update server's folder and the site configuration that names it, for one test.
class TFrmGuiAktualizacja : public OknoTestowe
{
protected:
    void SetUp() override
    {
        OknoTestowe::SetUp();
        ASSERT_TRUE(m_serwer.isValid());
        serwer(QUrl::fromLocalFile(m_serwer.path()).toString());
        // Whatever the program opens is only noted.
        m_poprzedniOtwieracz = Powloka::Otwieracz();
        Powloka::Otwieracz() = [this](const QUrl& u) {
            otwarte.push_back(u);
            return true;
        };
    }
    void TearDown() override
    {
        // The window goes first: its check may still be waiting for the server.
        okno.reset();
        Powloka::Otwieracz() = m_poprzedniOtwieracz;
        OknoTestowe::TearDown();
    }

    void serwer(const QString& adres, const QString& uzytkownik = {}, const QString& haslo = {})
    {
        m_stanowisko.Ustaw(QStringLiteral("Update/Server"), adres);
        m_stanowisko.Ustaw(QStringLiteral("Update/User"), uzytkownik);
        m_stanowisko.Ustaw(QStringLiteral("Update/Password"), haslo);
    }

    /// The main window after its start-up, which offers the menu item of the check; its
    /// timers run on the test's clock, which moves on until the start-up timer falls due.
    void uruchom()
    {
        OtoczenieOkna o = otoczenieNaZegarze();
        o.zasobnikSystemowy = [this] { return zasobnik; };
        okno = std::make_unique<TFrmGui>(o);
        okno->show();
        zegar.Przesun(OkresRozruchu);
        ASSERT_TRUE(kontrolkaOkna<QAction>(*okno, "Sprawdakutalizacje1")->isVisible());
    }

    void opublikuj(const QByteArray& linia)
    {
        QFile f(m_serwer.filePath(QStringLiteral("dsinfo.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linia);
    }

    void zMenu() { kontrolkaOkna<QAction>(*okno, "Sprawdakutalizacje1")->trigger(); }

    /// Moves the clock on to the check the window makes by itself after start-up, when the
    /// settings ask for one; nothing is asked of the server a moment before.
    void sprawdzeniePoStarcie()
    {
        zegar.Przesun(OkresSprawdzenia - 1);
        ASSERT_FALSE(Pokoj<SprawdzanieAktualizacji>(*okno).Trwa());
        zegar.Przesun(1);
    }

    /// How long after start-up the window checks for a release by itself.
    static constexpr int OkresSprawdzenia = 10000;

    /// Lets the event loop run until the check has ended.
    void czekajNaKoniec(int ms = 20000)
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Pokoj<SprawdzanieAktualizacji>(*okno).Trwa(); }, ms));
    }

    int informacje() const
    {
        int n = 0;
        for (const auto& p : prompts->shown)
            n += p.kind == ScriptedPrompts::Kind::Information;
        return n;
    }

    QSystemTrayIcon* ikona() const { return okno->findChild<QSystemTrayIcon*>(QStringLiteral("TrayIcon1")); }
    bool dymek() const { return ikona() && ikona()->isVisible(); }

    QString folder() const { return m_serwer.path(); }

    /// Whether the desktop has a system tray.
    bool zasobnik = true;
    /// What the program handed to the system to open.
    std::vector<QUrl> otwarte;

private:
    QTemporaryDir m_serwer;
    testsupport::ZmianaKonfiguracjiStanowiska m_stanowisko;
    std::function<bool(const QUrl&)> m_poprzedniOtwieracz;
};

/// The same, behind a real FTP server with one account.
class TFrmGuiAktualizacjaFtp : public TFrmGuiAktualizacja
{
protected:
    static constexpr const char* Uzytkownik = "orvo";
    static constexpr const char* Haslo = "s3cret-pass";

    void start(SerwerFtp::Tryb tryb, const char* haslo = Haslo)
    {
        m_ftp =
            std::make_unique<SerwerFtp>(folder(), QString::fromLatin1(Uzytkownik), QString::fromLatin1(Haslo), tryb);
        ASSERT_TRUE(m_ftp->Dziala()) << m_ftp->Blad().toStdString();
        serwer(m_ftp->Adres(), QString::fromLatin1(Uzytkownik), QString::fromLatin1(haslo));
        uruchom();
    }
    void TearDown() override
    {
        TFrmGuiAktualizacja::TearDown();
        m_ftp.reset();
    }

    std::unique_ptr<SerwerFtp> m_ftp;
};

}  // namespace

TEST_F(TFrmGuiAktualizacja, NewerReleaseShowsTheBalloonAndAClickAsksBeforeOpening)
{
    zapisz({{"22", 1}});  // check after start-up
    uruchom();
    opublikuj("35;Dose Studio 35;javascript:alert(1)\r\n");
    sprawdzeniePoStarcie();
    czekajNaKoniec();
    ASSERT_TRUE(dymek());
    const TModulJezyka& j = *okno->Jezyk();
    // A link that is no web address gives nothing to click: the balloon says where to go instead.
    EXPECT_EQ(Pokoj<SprawdzanieAktualizacji>(*okno).TekstDymka(),
              QStringLiteral("Dose Studio 35 ") + j.TekstDialogu(56) + QLatin1Char(' ') + j.TekstDialogu(72)
                  + QStringLiteral(" javascript:alert(1)"));
    EXPECT_EQ(ikona()->toolTip(), j.TekstDialogu(54));
    EXPECT_FALSE(Pokoj<SprawdzanieAktualizacji>(*okno).CzekaNaSprawdzenie());
    EXPECT_EQ(informacje(), 0);

    // A link that is no web address is never offered; the icon goes away all the same.
    emit ikona()->messageClicked();  // the user clicks the balloon
    EXPECT_FALSE(ikona()->isVisible());
    EXPECT_TRUE(prompts->shown.empty());

    // A web address is shown to the user first; declining opens nothing.
    opublikuj("36;Dose Studio 36;https://example.org/get\n");
    zMenu();
    czekajNaKoniec();
    EXPECT_EQ(Pokoj<SprawdzanieAktualizacji>(*okno).Link(), QStringLiteral("https://example.org/get"));
    EXPECT_EQ(Pokoj<SprawdzanieAktualizacji>(*okno).TekstDymka(),
              QStringLiteral("Dose Studio 36 ") + j.TekstDialogu(56) + QLatin1Char(' ') + j.TekstDialogu(55));
    emit ikona()->messageClicked();  // the user clicks the balloon
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Question);
    EXPECT_TRUE(prompts->shown[0].text.contains(QStringLiteral("https://example.org/get")));
}

TEST_F(TFrmGuiAktualizacja, WithoutATrayANewerReleaseIsAnnouncedInABoxThatOffersTheLink)
{
    zasobnik = false;
    zapisz({{"22", 1}});  // check after start-up
    uruchom();
    const TModulJezyka& j = *okno->Jezyk();
    using K = ScriptedPrompts::Kind;
    struct Przypadek
    {
        const char* linia;
        bool poStarcie;  // the check after start-up, else from the menu
        Prompts::Answer odpowiedz;  // to a question
        K rodzaj;
        QString tekst;
        std::vector<QUrl> otwarte;
    };
    const QString dostepna = QLatin1Char(' ') + j.TekstDialogu(56) + QLatin1Char(' ');
    const QString kliknij = dostepna + j.TekstDialogu(55);
    const Przypadek przypadki[] = {
        {"35;Dose Studio 35;https://example.org/get\r\n",
         true,
         Prompts::Answer::No,
         K::Question,
         QStringLiteral("Dose Studio 35") + kliknij + QStringLiteral("\nhttps://example.org/get"),
         {}},
        {"36;Dose Studio 36;https://example.org/get36",
         false,
         Prompts::Answer::Yes,
         K::Question,
         QStringLiteral("Dose Studio 36") + kliknij + QStringLiteral("\nhttps://example.org/get36"),
         {QUrl(QStringLiteral("https://example.org/get36"))}},
        // A link that is no web address is never offered; the release is told of all the same,
        // with where to get it, or whom to ask when the file names no place at all.
        {"37;Dose Studio 37;javascript:alert(1)",
         false,
         Prompts::Answer::Yes,
         K::Information,
         QStringLiteral("Dose Studio 37") + dostepna + j.TekstDialogu(72) + QStringLiteral(" javascript:alert(1)"),
         {}},
        {"38;Dose Studio 38;www.example.org/get38\r\n",
         false,
         Prompts::Answer::Yes,
         K::Information,
         QStringLiteral("Dose Studio 38") + dostepna + j.TekstDialogu(72) + QStringLiteral(" www.example.org/get38"),
         {}},
        {"39;Dose Studio 39;\r\n",
         false,
         Prompts::Answer::Yes,
         K::Information,
         QStringLiteral("Dose Studio 39") + dostepna + j.TekstDialogu(73),
         {}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.linia);
        prompts->shown.clear();
        otwarte.clear();
        prompts->answers = {p.odpowiedz};
        opublikuj(p.linia);
        if (p.poStarcie)
            sprawdzeniePoStarcie();
        else
            zMenu();
        czekajNaKoniec();
        ASSERT_EQ(prompts->shown.size(), 1u);
        EXPECT_EQ(prompts->shown[0].kind, p.rodzaj);
        EXPECT_EQ(prompts->shown[0].caption, j.TekstDialogu(54));
        EXPECT_EQ(prompts->shown[0].text, p.tekst);
        EXPECT_EQ(otwarte, p.otwarte);
        EXPECT_EQ(ikona(), nullptr) << "a tray icon on a desktop without a tray";
    }
}

TEST_F(TFrmGuiAktualizacja, SameReleaseSaysSoOnlyOnceTheCheckWasAskedFor)
{
    zapisz({{"22", 1}});  // check after start-up
    uruchom();
    opublikuj("34;Dose Studio 34;https://example.org/");
    sprawdzeniePoStarcie();
    czekajNaKoniec();
    EXPECT_EQ(ikona(), nullptr);
    EXPECT_EQ(informacje(), 0);

    zMenu();
    czekajNaKoniec();
    ASSERT_EQ(informacje(), 1);
    EXPECT_EQ(prompts->shown.back().text, okno->Jezyk()->Komunikat(52));

    // Not a number: release 0, not newer.
    opublikuj("x35;Title;https://example.org/");
    zMenu();
    czekajNaKoniec();
    EXPECT_EQ(ikona(), nullptr);
    EXPECT_EQ(informacje(), 2);
}

TEST_F(TFrmGuiAktualizacja, TheWindowChecksByItselfOnlyOnceAndOnlyWhenTheSettingsSaySo)
{
    // Without the setting the window never asks the server by itself.
    uruchom();
    opublikuj("35;Dose Studio 35;https://example.org/");
    zegar.Przesun(OkresSprawdzenia * 3);
    EXPECT_FALSE(Pokoj<SprawdzanieAktualizacji>(*okno).Trwa());
    EXPECT_EQ(ikona(), nullptr);

    // With it, a check asked for from the menu before the timed one falls due takes its place:
    // the user hears of the release once.
    okno.reset();
    zapisz({{"22", 1}});
    uruchom();
    opublikuj("34;Dose Studio 34;https://example.org/");
    zMenu();
    czekajNaKoniec();
    ASSERT_EQ(informacje(), 1);
    zegar.Przesun(OkresSprawdzenia * 3);
    EXPECT_FALSE(Pokoj<SprawdzanieAktualizacji>(*okno).Trwa());
    EXPECT_EQ(informacje(), 1);
}

TEST_F(TFrmGuiAktualizacja, NoFileOrNoServerShowsNothing)
{
    uruchom();
    zMenu();  // the folder holds no dsinfo.txt
    czekajNaKoniec();
    EXPECT_TRUE(prompts->shown.empty());

    serwer(QString());
    opublikuj("99;T;https://example.org/");
    zMenu();
    EXPECT_FALSE(Pokoj<SprawdzanieAktualizacji>(*okno).Trwa());
    EXPECT_TRUE(prompts->shown.empty());
    EXPECT_EQ(ikona(), nullptr);
}

TEST_F(TFrmGuiAktualizacjaFtp, LogsInInPassiveModeAndReadsTheReleaseFile)
{
    start(SerwerFtp::Tryb::Zwykly);
    opublikuj("35;ORVO 35;https://example.org/orvo35\r\n");
    zMenu();
    czekajNaKoniec();
    ASSERT_TRUE(dymek());
    EXPECT_TRUE(Pokoj<SprawdzanieAktualizacji>(*okno).TekstDymka().startsWith(QStringLiteral("ORVO 35 ")));
    EXPECT_EQ(Pokoj<SprawdzanieAktualizacji>(*okno).Link(), QStringLiteral("https://example.org/orvo35"));
    ASSERT_TRUE(m_ftp->CzekajNa(QStringLiteral("DISCONNECT")));
    const QStringList z = m_ftp->Zdarzenia();
    EXPECT_TRUE(z.contains(QStringLiteral("CMD USER orvo"))) << z.join(u'|').toStdString();
    EXPECT_TRUE(z.contains(QStringLiteral("LOGIN orvo"))) << z.join(u'|').toStdString();
    EXPECT_TRUE(z.contains(QStringLiteral("CMD PASV"))) << z.join(u'|').toStdString();
    EXPECT_FALSE(z.contains(QStringLiteral("CMD EPSV")) || z.contains(QStringLiteral("CMD PORT")));
    EXPECT_TRUE(z.contains(QStringLiteral("CMD RETR dsinfo.txt"))) << z.join(u'|').toStdString();
    EXPECT_EQ(informacje(), 0);
}

TEST_F(TFrmGuiAktualizacjaFtp, WrongPasswordEndsTheCheckWithoutAWord)
{
    start(SerwerFtp::Tryb::Zwykly, "wrong");
    opublikuj("35;ORVO 35;https://example.org/");
    zMenu();
    czekajNaKoniec();
    EXPECT_TRUE(prompts->shown.empty());
    EXPECT_FALSE(dymek());
    EXPECT_TRUE(m_ftp->CzekajNa(QStringLiteral("LOGIN-FAILED orvo")));
    ASSERT_TRUE(m_ftp->CzekajNa(QStringLiteral("DISCONNECT")));
    EXPECT_FALSE(m_ftp->Zdarzenia().contains(QStringLiteral("CMD RETR dsinfo.txt")));
}

TEST_F(TFrmGuiAktualizacjaFtp, SlowServerNeverHoldsTheWindow)
{
    start(SerwerFtp::Tryb::Wolny);
    opublikuj("34;ORVO 34;https://example.org/");
    zMenu();
    // The menu click is over while the server still keeps the file back.
    EXPECT_TRUE(Pokoj<SprawdzanieAktualizacji>(*okno).Trwa());
    EXPECT_EQ(informacje(), 0);
    czekajNaKoniec();
    EXPECT_EQ(informacje(), 1);
    EXPECT_EQ(prompts->shown.back().text, okno->Jezyk()->Komunikat(52));
}

TEST_F(TFrmGuiAktualizacjaFtp, StalledServerIsGivenUpQuietlyAndTheWindowCanCloseMeanwhile)
{
    start(SerwerFtp::Tryb::Zawieszony);
    opublikuj("35;ORVO 35;https://example.org/");
    zMenu();
    EXPECT_TRUE(Pokoj<SprawdzanieAktualizacji>(*okno).Trwa());
    ASSERT_TRUE(m_ftp->CzekajNa(QStringLiteral("LOGIN orvo")));
    // The check gives the silent server up by itself and says nothing.
    czekajNaKoniec();
    EXPECT_TRUE(prompts->shown.empty());
    EXPECT_FALSE(dymek());
    EXPECT_TRUE(m_ftp->CzekajNa(QStringLiteral("DISCONNECT")));

    // Closing the program while a check waits on the server ends the check with it.
    zMenu();
    EXPECT_TRUE(Pokoj<SprawdzanieAktualizacji>(*okno).Trwa());
    okno.reset();
    EXPECT_TRUE(prompts->shown.empty());
}
