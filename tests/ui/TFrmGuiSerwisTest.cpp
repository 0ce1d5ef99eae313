#include "OknoTestowe.h"

#include "KonsolaSerwisowa.h"
#include "SiteConfig.h"
#include "TSilnikAplikacji.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>

namespace {

class TFrmGuiSerwis : public OknoTestowe
{
protected:
    void SetUp() override
    {
        OknoTestowe::SetUp();
        m_poprzednia = SiteConfig::instance();
        SiteConfig site = m_poprzednia;
        SiteConfig::KeyBlock klucze = site.blokKluczy();
        klucze[KonsolaSerwisowa::BajtKoduWysoki] = 0xB7;
        klucze[KonsolaSerwisowa::BajtKoduNiski] = 0x0E;
        site.setBlokKluczy(klucze);
        SiteConfig::setInstance(site);
        OtoczenieOkna o = otoczenie();
        o.podgladKomend = [this](int code, int number) { komendy.emplace_back(code, number); };
        okno = std::make_unique<TFrmGui>(o);
    }
    void TearDown() override
    {
        SiteConfig::setInstance(m_poprzednia);
        OknoTestowe::TearDown();
    }
    bool stronaWidoczna() const
    {
        return okno->advPageControl->isTabVisible(okno->advPageControl->indexOf(okno->atbsAdminMode));
    }

    std::vector<std::pair<int, int>> komendy;
    SiteConfig m_poprzednia;
};

}  // namespace

TEST_F(TFrmGuiSerwis, TheServiceCodeOpensThePageAndTheLogFollowsOnlyThen)
{
    struct Case
    {
        const char* wpis;
        bool otwiera;
    };
    const Case cases[] = {{"B70F", false}, {"", false}, {"B70E ", false}, {"b70e", true}, {"B70E", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wpis);
        okno->Button2Click();
        okno->askServiceCode = [&c] { return QString::fromLatin1(c.wpis); };
        okno->OtworzTrybSerwisowy();
        EXPECT_EQ(stronaWidoczna(), c.otwiera);
        EXPECT_EQ(okno->serviceMode, c.otwiera);
    }
    okno->redtLogiSterownik->clear();
    okno->DopiszLogSterownika(QStringLiteral("frame"), 0xFF0000);
    EXPECT_EQ(okno->redtLogiSterownik->toPlainText(), QStringLiteral("frame"));
    okno->redtLogiSterownikDblClick();
    EXPECT_TRUE(okno->redtLogiSterownik->toPlainText().isEmpty());

    okno->Button2Click();
    EXPECT_FALSE(stronaWidoczna());
    EXPECT_EQ(okno->advPageControl->currentWidget(), okno->atbsNastawy);
    okno->DopiszLogSterownika(QStringLiteral("hidden"), 255);
    EXPECT_TRUE(okno->redtLogiSterownik->toPlainText().isEmpty());
}

TEST_F(TFrmGuiSerwis, ConsoleAndSwitchesWithoutAController)
{
    // Without a controller every console entry only warns.
    okno->edtRamkaDanych->setText(QStringLiteral("55 aa 03"));
    okno->btbtnWyslijRamkeClick();
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
    EXPECT_TRUE(komendy.empty());

    okno->serviceChecks[1]->setChecked(true);
    okno->CheckBox2Click();
    okno->serviceChecks[2]->setChecked(true);
    okno->CheckBox3Click();
    okno->Button1Click();
    EXPECT_EQ(komendy, (std::vector<std::pair<int, int>>{{53, 1}, {51, 1}, {125, 0}}));

    EXPECT_TRUE(okno->logAutoScroll);
    okno->serviceChecks[3]->setChecked(false);
    okno->CheckBox4Click();
    EXPECT_FALSE(okno->logAutoScroll);

    // With no frames recorded the dump adds nothing.
    okno->redtLogiSterownik->clear();
    okno->Button8Click();
    EXPECT_TRUE(okno->redtLogiSterownik->toPlainText().isEmpty());
}

TEST_F(TFrmGuiSerwis, ConsoleEntriesWithAController)
{
    okno->Silnik()->Polaczony = true;
    struct Case
    {
        const char* wpis;
        std::vector<std::pair<int, int>> komendy;
        std::size_t ostrzezen;
    };
    const Case cases[] = {
        {"55 aa 03", {{74, 3}}, 0},
        {"55", {{74, 0}}, 0},
        {"01 02 03 04 05 06 07 08 09 0a 0b 0c 0d", {{74, 12}}, 0},
        {"*BOOTON", {{75, 0}}, 0},
        {"*booton ", {}, 0},
        {"*bootoff", {}, 0},  // only from the boot loader
        {"*unknown", {}, 0},
        {"", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wpis);
        komendy.clear();
        prompts->shown.clear();
        okno->edtRamkaDanych->setText(QString::fromLatin1(c.wpis));
        okno->btbtnWyslijRamkeClick();
        EXPECT_EQ(komendy, c.komendy);
        EXPECT_EQ(prompts->shown.size(), c.ostrzezen);
    }
    okno->Silnik()->WBootloaderze = true;
    komendy.clear();
    okno->edtRamkaDanych->setText(QStringLiteral("*BootOff"));
    okno->btbtnWyslijRamkeClick();
    EXPECT_EQ(komendy, (std::vector<std::pair<int, int>>{{76, 0}}));
    okno->Silnik()->Polaczony = false;
}
