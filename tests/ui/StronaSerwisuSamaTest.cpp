// The service page built on its own with a real engine on the emulator, without the main window.

#include "GospodarzStrony.h"
#include "KodSerwisowy.h"
#include "KontrolkiOkna.h"
#include "StronaSerwisu.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

using Komendy = std::vector<std::pair<int, int>>;

class StronaSerwisuSama : public GospodarzStrony
{
protected:
    void SetUp() override
    {
        GospodarzStrony::SetUp();
        nastawy = dodajZakladke(QStringLiteral("atbsNastawy"));
        strona = dodajZakladke(QStringLiteral("atbsAdminMode"));
        zakladki->setTabVisible(zakladki->indexOf(strona), false);

        StronaSerwisu::Okno o;
        o.wyslij = [this](int kod, int numer, int wartosc, const std::uint8_t* dane, int dlugosc) {
            wyslij(kod, numer, wartosc, dane, dlugosc);
        };
        o.polaczony = [this] { return silnik.CzyPolaczony(); };
        o.wBootloaderze = [this] { return silnik.CzyWBootloaderze(); };
        o.szybkiOscyloskop = [this](bool wlaczony) { silnik.OscyloskopSterownika(wlaczony); };
        o.komunikat = [](int numer) { return QStringLiteral("text %1").arg(numer); };
        o.brakPolaczenia = zapisujacy("brakPolaczenia");
        o.statusLaczenia = zapisujacy("statusLaczenia");
        o.wgrajAktualizacje = zapisujacy("wgrajAktualizacje");
        o.dodatkoweParametry = [this](bool pokaz) { wywolania.emplace_back(pokaz ? "dodatkowe" : "bezDodatkowych"); };
        o.ramkiZamrozone = zapisujacy("ramkiZamrozone");
        o.czasyWtrysku = [this](bool wlaczone) {
            wywolania.emplace_back(wlaczone ? "czasyWlaczone" : "czasyWylaczone");
        };
        o.wszystkieWtryskiwacze = zapisujacy("wszystkieWtryskiwacze");
        o.zapisOscyloskopu = []() -> ScopeModel* { return nullptr; };
        o.pokazNastawy = [this] { zakladki->setCurrentWidget(nastawy); };
        o.logLacza = [this](bool chciany) {
            if (chciany)
                silnik.UstawOnTekst([this](const QString& t, std::uint32_t kolor) { serwis->DopiszLog(t, kolor); });
            else
                silnik.UstawOnTekst(nullptr);
        };
        serwis = new StronaSerwisu(strona, zakladki, std::move(o));
        okno->show();
    }

    bool stronaWidoczna() const { return zakladki->isTabVisible(zakladki->indexOf(strona)); }
    void kliknij(const char* nazwa) const { kontrolkaOkna<QAbstractButton>(*okno, nazwa)->click(); }
    QTextEdit* log() const { return kontrolkaOkna<QTextEdit>(*okno, "redtLogiSterownik"); }
    QLineEdit* wpis() const { return kontrolkaOkna<QLineEdit>(*okno, "edtRamkaDanych"); }

    /// Alt+F8 on the page's window, and this text typed when the code is asked for.
    void wpiszKod(const QString& kod)
    {
        serwis->pytajOKod = [kod] { return kod; };
        QApplication::setActiveWindow(okno.get());
        QTest::keyClick(okno.get(), Qt::Key_F8, Qt::AltModifier);
    }

    /// The console entry typed and sent with its button.
    void wpisz(const char* tekst)
    {
        wpis()->setText(QString::fromLatin1(tekst));
        kliknij("btbtnWyslijRamke");
    }

    QWidget* nastawy = nullptr;
    QWidget* strona = nullptr;
    StronaSerwisu* serwis = nullptr;

private:
    const testsupport::StanowiskoZKodemSerwisowym m_stanowisko;
};

// Only the site's service code opens the page, whatever its case; the log takes lines only
// while the page is shown, a double click clears it, and hiding the page brings the settings.
TEST_F(StronaSerwisuSama, TheServiceCodeOpensThePageAndTheLogFollowsOnlyThen)
{
    struct Przypadek
    {
        const char* wpis;
        bool otwiera;
    };
    const Przypadek przypadki[] = {{"B70F", false}, {"", false}, {"B70E ", false}, {"b70e", true}, {"B70E", true}};
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.wpis);
        kliknij("Button2");
        wpiszKod(QString::fromLatin1(p.wpis));
        EXPECT_EQ(stronaWidoczna(), p.otwiera);
        EXPECT_EQ(serwis->TrybSerwisowy(), p.otwiera);
    }
    log()->clear();
    serwis->DopiszLog(QStringLiteral("frame"), 0xFF0000);
    EXPECT_EQ(log()->toPlainText(), QStringLiteral("frame"));
    QTest::mouseDClick(log()->viewport(), Qt::LeftButton);
    EXPECT_TRUE(log()->toPlainText().isEmpty());

    zakladki->setCurrentWidget(strona);
    kliknij("Button2");
    EXPECT_FALSE(stronaWidoczna());
    EXPECT_FALSE(serwis->TrybSerwisowy());
    EXPECT_EQ(zakladki->currentWidget(), nastawy);
    serwis->DopiszLog(QStringLiteral("hidden"), 255);
    EXPECT_TRUE(log()->toPlainText().isEmpty());
}

// Without a controller a console entry only warns; the switches and the history's erase still
// reach the engine, since they set the program's own side of the link.
TEST_F(StronaSerwisuSama, ConsoleAndSwitchesWithoutAController)
{
    ASSERT_FALSE(silnik.CzyPolaczony());
    wpisz("55 aa 03");
    EXPECT_EQ(ileRazy("brakPolaczenia"), 1);
    EXPECT_TRUE(komendy.empty());

    kliknij("CheckBox2");
    kliknij("CheckBox3");
    kliknij("Button1");
    EXPECT_EQ(komendy,
              (Komendy{{KomendaSilnika::NapieciaPrzetwornikow, 1},
                       {KomendaSilnika::LogiRamekBiezacych, 1},
                       {KomendaSilnika::KasujHistorie, 0}}));
    kliknij("CheckBox2");
    EXPECT_EQ(komendy.back(), std::make_pair(KomendaSilnika::NapieciaPrzetwornikow, 0));

    EXPECT_TRUE(serwis->Autoprzewijanie());
    kliknij("CheckBox4");
    EXPECT_FALSE(serwis->Autoprzewijanie());

    // With no oscilloscope recording the dump adds nothing.
    log()->clear();
    kliknij("Button8");
    EXPECT_TRUE(log()->toPlainText().isEmpty());
}

// The page's buttons that act elsewhere each ask the window once: the extra displays follow
// their switch, the injector boxes toggle with every click.
TEST_F(StronaSerwisuSama, ButtonsThatActElsewhereAskTheWindow)
{
    struct Przypadek
    {
        const char* kontrolka;
        std::vector<std::string> wywolania;
    };
    const Przypadek przypadki[] = {
        {"CheckBox1", {"dodatkowe"}},   {"CheckBox1", {"bezDodatkowych"}}, {"Button3", {"ramkiZamrozone"}},
        {"Button5", {"czasyWlaczone"}}, {"Button5", {"czasyWylaczone"}},   {"Button6", {"wszystkieWtryskiwacze"}},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.kontrolka);
        wywolania.clear();
        kliknij(p.kontrolka);
        EXPECT_EQ(wywolania, p.wywolania);
    }
    EXPECT_TRUE(komendy.empty()) << "none of them is a command to the controller";
}

// With a controller, the console's bytes and its star commands reach the engine; an empty entry
// warns; the boot loader is left only from the boot loader, whose entry the emulator obeys.
TEST_F(StronaSerwisuSama, ConsoleEntriesWithAController)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    struct Przypadek
    {
        const char* wpis;
        Komendy komendy;
        std::size_t ostrzezen;
    };
    const Przypadek przypadki[] = {
        {"55 aa 03", {{KomendaSilnika::RamkaKonsoli, 3}}, 0},
        {"55", {{KomendaSilnika::RamkaKonsoli, 0}}, 0},
        {"01 02 03 04 05 06 07 08 09 0a 0b 0c 0d", {{KomendaSilnika::RamkaKonsoli, 12}}, 0},
        {"*booton ", {}, 0},
        {"*bootoff", {}, 0},  // only from the boot loader
        {"*unknown", {}, 0},
        {"", {}, 1},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.wpis);
        komendy.clear();
        prompts->shown.clear();
        wpisz(p.wpis);
        EXPECT_EQ(komendy, p.komendy);
        EXPECT_EQ(prompts->shown.size(), p.ostrzezen);
    }
    EXPECT_TRUE(wywolania.empty());

    wywolania.clear();
    wpisz("*frmware");
    EXPECT_EQ(wywolania, std::vector<std::string>{"wgrajAktualizacje"});

    komendy.clear();
    wpisz("*BOOTON");
    EXPECT_EQ(komendy, (Komendy{{KomendaSilnika::WejdzDoBootloadera, 0}}));
    ASSERT_TRUE(tykaj([this] { return silnik.CzyWBootloaderze(); }, 500))
        << "the controller never reached its boot loader";

    komendy.clear();
    wywolania.clear();
    wpisz("*BootOff");
    EXPECT_EQ(komendy, (Komendy{{KomendaSilnika::WyjdzZBootloadera, 0}}));
    EXPECT_EQ(wywolania, std::vector<std::string>{"statusLaczenia"});
}

// The link builds its log lines only while the page can show them: with the page hidden it has
// no listener at all, and the controller's replies reach the log once the page is open.
TEST_F(StronaSerwisuSama, TheLinkLogsOnlyWhileThePageShows)
{
    polacz();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(sterownik().OnTekst);

    wpiszKod(QStringLiteral("B70E"));
    ASSERT_TRUE(stronaWidoczna());
    EXPECT_TRUE(sterownik().OnTekst);
    log()->clear();
    wyslij(KomendaSilnika::CzytajBledy);
    EXPECT_TRUE(tykaj([this] { return !log()->toPlainText().isEmpty(); }, 50))
        << "the controller's reply never reached the log";

    kliknij("Button2");
    ASSERT_FALSE(stronaWidoczna());
    EXPECT_FALSE(sterownik().OnTekst);
}

// The session byte the link reports shows in hexadecimal, upper case.
TEST_F(StronaSerwisuSama, TheSessionByteShowsInHex)
{
    auto* sesja = kontrolkaOkna<QLabel>(*okno, "pnlSesja");
    for (const auto& [bajt, tekst] : {std::pair{0x5C, "0x5C"}, std::pair{0x0A, "0x0A"}, std::pair{0x1FF, "0xFF"}}) {
        serwis->BajtSesji(bajt);
        EXPECT_EQ(sesja->text(), QString::fromLatin1(tekst));
    }
}

}  // namespace
