/*
 * Drives the main window's service page through its controls. The fixture builds the window with a
 * hook that records each engine command. It also keeps a service-code site in place for its whole
 * life. The test types codes after pressing Button2 and checks that the page opens only for
 * accepted ones. It then checks that controller lines reach the log, that a double-click clears
 * it, and that pressing Button2 again hides the page and drops the link's text listener.
 */
#include "KontrolkiOkna.h"
#include "OknoTestowe.h"

#include "DostepTestowySilnika.h"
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
        // Visibility is read from the page's tab with isTabVisible rather than from the page
        // widget itself.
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
    // The expectations show that a trailing space is refused, while the letter case of the code is
    // not checked.
    const Case cases[] = {{"B70F", false}, {"", false}, {"B70E ", false}, {"b70e", true}, {"B70E", true}};
    okno->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wpis);
        kliknij("Button2");
        testsupport::wpiszKodSerwisowy(*okno, QString::fromLatin1(c.wpis));
        EXPECT_EQ(stronaWidoczna(), c.otwiera);
        EXPECT_EQ(Pokoj<StronaSerwisu>(*okno).TrybSerwisowy(), c.otwiera);
    }
    // The log is cleared first so that the exact-text check sees only the line sent below.
    log()->clear();
    DostepTestowySilnika::Sterownik(*okno->Silnik()).OnTekst(QStringLiteral("frame"), 0xFF0000);
    EXPECT_EQ(log()->toPlainText(), QStringLiteral("frame"));
    // The text edit's viewport receives its mouse events, so the double-click is aimed there.
    QTest::mouseDClick(log()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(log()->toPlainText().isEmpty());

    kliknij("Button2");
    EXPECT_FALSE(stronaWidoczna());
    EXPECT_EQ(stronyOkna(*okno)->currentWidget(), kontrolkaOkna(*okno, "atbsNastawy"));
    // Hidden, the page takes no lines: the link is given no listener to build them for.
    EXPECT_FALSE(DostepTestowySilnika::Sterownik(*okno->Silnik()).OnTekst);
    EXPECT_TRUE(log()->toPlainText().isEmpty());
}
