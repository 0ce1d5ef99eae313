#include "OknoTestowe.h"

#include "SiteConfig.h"
#include "TModulJezyka.h"

#include <QFile>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QUrl>

namespace {

/// An update "server" in a temporary folder, named in the site configuration for the test.
class TFrmGuiAktualizacja : public OknoTestowe
{
protected:
    void SetUp() override
    {
        OknoTestowe::SetUp();
        m_poprzednia = SiteConfig::instance();
        SiteConfig site = m_poprzednia;
        site.setValue(QStringLiteral("Update/Server"), QUrl::fromLocalFile(m_serwer.path()).toString());
        SiteConfig::setInstance(site);
    }
    void TearDown() override
    {
        SiteConfig::setInstance(m_poprzednia);
        OknoTestowe::TearDown();
    }
    void opublikuj(const QByteArray& linia)
    {
        QFile f(m_serwer.filePath(QStringLiteral("dsinfo.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(linia);
    }
    int informacje() const
    {
        int n = 0;
        for (const auto& p : prompts->shown)
            n += p.kind == ScriptedPrompts::Kind::Information;
        return n;
    }

    QTemporaryDir m_serwer;
    SiteConfig m_poprzednia;
};

}  // namespace

TEST_F(TFrmGuiAktualizacja, NewerReleaseShowsTheBalloonAndAClickAsksBeforeOpening)
{
    utworz();
    opublikuj("35;Dose Studio 35;javascript:alert(1)\r\n");
    okno->tmrAktualizacjaTimer();
    ASSERT_NE(okno->TrayIcon1, nullptr);
    EXPECT_TRUE(okno->TrayIcon1->isVisible());
    const TModulJezyka& j = *okno->Jezyk();
    EXPECT_EQ(okno->updateBalloonText, QStringLiteral("Dose Studio 35 ") + j.TekstDialogu(56) + QLatin1Char(' ') +
                                           j.TekstDialogu(55));
    EXPECT_EQ(okno->TrayIcon1->toolTip(), j.TekstDialogu(54));
    EXPECT_FALSE(okno->tmrAktualizacja.isActive());
    EXPECT_EQ(informacje(), 0);

    // A link that is no web address is never offered; the icon goes away all the same.
    okno->TrayIcon1BalloonClick();
    EXPECT_FALSE(okno->TrayIcon1->isVisible());
    EXPECT_TRUE(prompts->shown.empty());

    // A web address is shown to the user first; declining opens nothing.
    opublikuj("36;Dose Studio 36;https://example.org/get\n");
    okno->Sprawdakutalizacje1Click();
    EXPECT_EQ(okno->updateLink, QStringLiteral("https://example.org/get"));
    okno->TrayIcon1BalloonClick();
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Question);
    EXPECT_TRUE(prompts->shown[0].text.contains(QStringLiteral("https://example.org/get")));
}

TEST_F(TFrmGuiAktualizacja, SameReleaseSaysSoOnlyOnceTheCheckWasAskedFor)
{
    utworz();
    opublikuj("34;Dose Studio 34;https://example.org/");
    okno->tmrAktualizacjaTimer();
    EXPECT_EQ(okno->TrayIcon1, nullptr);
    EXPECT_EQ(informacje(), 0);

    okno->Sprawdakutalizacje1Click();
    ASSERT_EQ(informacje(), 1);
    EXPECT_EQ(prompts->shown.back().text, okno->Jezyk()->Komunikat(52));
    // The manual flag stays set: a later timed check says it again.
    okno->tmrAktualizacjaTimer();
    EXPECT_EQ(informacje(), 2);

    // Not a number: release 0, not newer.
    opublikuj("x35;Title;https://example.org/");
    okno->tmrAktualizacjaTimer();
    EXPECT_EQ(okno->TrayIcon1, nullptr);
}

TEST_F(TFrmGuiAktualizacja, NoFileOrNoServerShowsNothing)
{
    utworz();
    okno->Sprawdakutalizacje1Click();  // the folder holds no dsinfo.txt
    EXPECT_TRUE(prompts->shown.empty());

    SiteConfig site = SiteConfig::instance();
    site.setValue(QStringLiteral("Update/Server"), QString());
    SiteConfig::setInstance(site);
    opublikuj("99;T;https://example.org/");
    okno->Sprawdakutalizacje1Click();
    EXPECT_TRUE(prompts->shown.empty());
    EXPECT_EQ(okno->TrayIcon1, nullptr);
}
