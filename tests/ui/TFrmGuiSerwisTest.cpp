#include "OknoTestowe.h"
#include "KontrolkiOkna.h"

#include "KodSerwisowy.h"
#include "KonsolaSerwisowa.h"
#include "StronaSerwisu.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

namespace {

class TFrmGuiSerwis : public OknoTestowe
{
protected:
    void SetUp() override
    {
        OknoTestowe::SetUp();
        OtoczenieOkna o = otoczenie();
        o.podgladKomend = [this](int code, int number) { komendy.emplace_back(code, number); };
        okno = std::make_unique<TFrmGui>(o);
    }
    bool stronaWidoczna() const
    {
        return stronyOkna(*okno)->isTabVisible(stronyOkna(*okno)->indexOf(kontrolkaOkna(*okno, "atbsAdminMode")));
    }
    /// One of the page's controls by its object name.
    template <class T>
    T* kontrolka(const char* nazwa) const
    {
        return kontrolkaOkna<T>(*okno, nazwa);
    }
    void kliknij(const char* nazwa) const { kontrolka<QAbstractButton>(nazwa)->click(); }
    QTextEdit* log() const { return kontrolka<QTextEdit>("redtLogiSterownik"); }
    QLineEdit* wpis() const { return kontrolka<QLineEdit>("edtRamkaDanych"); }

    std::vector<std::pair<int, int>> komendy;

private:
    const testsupport::StanowiskoZKodemSerwisowym m_stanowisko;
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
    okno->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wpis);
        kliknij("Button2");
        testsupport::wpiszKodSerwisowy(*okno, QString::fromLatin1(c.wpis));
        EXPECT_EQ(stronaWidoczna(), c.otwiera);
        EXPECT_EQ(Pokoj<StronaSerwisu>(*okno).TrybSerwisowy(), c.otwiera);
    }
    log()->clear();
    okno->Silnik()->Sterownik()->OnTekst(QStringLiteral("frame"), 0xFF0000);
    EXPECT_EQ(log()->toPlainText(), QStringLiteral("frame"));
    QTest::mouseDClick(log()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(log()->toPlainText().isEmpty());

    kliknij("Button2");
    EXPECT_FALSE(stronaWidoczna());
    EXPECT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsNastawy"));
    okno->Silnik()->Sterownik()->OnTekst(QStringLiteral("hidden"), 255);
    EXPECT_TRUE(log()->toPlainText().isEmpty());
}

TEST_F(TFrmGuiSerwis, ConsoleAndSwitchesWithoutAController)
{
    // Without a controller every console entry only warns.
    wpis()->setText(QStringLiteral("55 aa 03"));
    kliknij("btbtnWyslijRamke");
    ASSERT_EQ(prompts->shown.size(), 1u);
    EXPECT_EQ(prompts->shown[0].kind, ScriptedPrompts::Kind::Warning);
    EXPECT_TRUE(komendy.empty());

    kliknij("CheckBox2");
    kliknij("CheckBox3");
    kliknij("Button1");
    EXPECT_EQ(komendy, (std::vector<std::pair<int, int>>{{53, 1}, {51, 1}, {125, 0}}));

    EXPECT_TRUE(Pokoj<StronaSerwisu>(*okno).Autoprzewijanie());
    kliknij("CheckBox4");
    EXPECT_FALSE(Pokoj<StronaSerwisu>(*okno).Autoprzewijanie());

    // With no frames recorded the dump adds nothing.
    log()->clear();
    kliknij("Button8");
    EXPECT_TRUE(log()->toPlainText().isEmpty());
}

TEST_F(TFrmGuiSerwis, ConsoleEntriesWithAController)
{
    stanLacza(StanPolaczenia::Aplikacja);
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
        // No firmware image is chosen: nothing to upload, so nothing is asked and the car is
        // not sent to petrol, even by a user who would say yes.
        {"*frmware", {}, 0},
        {"", {}, 1},
    };
    prompts->defaultAnswer = Prompts::Answer::Yes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wpis);
        komendy.clear();
        prompts->shown.clear();
        wpis()->setText(QString::fromLatin1(c.wpis));
        kliknij("btbtnWyslijRamke");
        EXPECT_EQ(komendy, c.komendy);
        EXPECT_EQ(prompts->shown.size(), c.ostrzezen);
    }
    identyfikacjaLacza(4, true);
    ASSERT_TRUE(okno->Silnik()->CzyWBootloaderze());
    komendy.clear();
    wpis()->setText(QStringLiteral("*BootOff"));
    kliknij("btbtnWyslijRamke");
    EXPECT_EQ(komendy, (std::vector<std::pair<int, int>>{{76, 0}}));
    stanLacza(StanPolaczenia::Laczenie);
}
