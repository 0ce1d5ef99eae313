#include "KontrolkiOkna.h"
#include "OknoZEmulatorem.h"

#include "../engine/ProbkiArchiwow.h"

#include "ArchiwumZip.h"
#include "DostepTestowyLacza.h"
#include "FakeFtd2xx.h"
#include "LTVisualStatusControl.h"
#include "MenuPolaczenia.h"
#include "MenuPortow.h"
#include "PanelBoczny.h"
#include "PlikUstawien.h"
#include "PlikiOkna.h"
#include "TFrmAutoWyszukiwanie.h"
#include "TFrmOdczytUstawien.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <iterator>

namespace {

using Komendy = std::vector<std::pair<int, int>>;

}  // namespace

/// The connection menu of a started window, with the emulator behind the link, two FTDI
/// adapters plugged in and a COM port whose device exists; the window's commands are recorded.
class TFrmGuiMenuPolaczenia : public OknoZEmulatorem
{
protected:
    void SetUp() override
    {
        OknoZEmulatorem::SetUp();
        fake_ftd2xx_reset();
        ASSERT_EQ(fake_ftd2xx_add_device("AB12", "USB<->Serial"), 0);
        ASSERT_EQ(fake_ftd2xx_add_device("CD34", "FT232R"), 1);
        // A port alias whose device exists: the settings file itself stands in for the device.
        zapisz({{"0", 0}, {"Ports/COM900", plikUstawien()}});
    }

    void TearDown() override
    {
        OknoZEmulatorem::TearDown();
        fake_ftd2xx_reset();
    }

    /// The window starts on the settings written so far, with the automatic-search window the
    /// program entry gives it; with `czekaj`, until the controller's live data arrive.
    void uruchom(bool czekaj = true)
    {
        ustawienia = std::make_shared<ProgramSettings>(plikUstawien());
        OtoczenieOkna o = otoczenieNaZegarze();
        // The adapters come from the test's D2XX library.
        o.bibliotekaObd = QStringLiteral(ORVO_FAKE_FTD2XX);
        o.podgladKomend = [this](int kod, int numer) { wyslane.emplace_back(kod, numer); };
        polacz(
            o, [](TFrmGui& g) { g.UtworzOknoAutoWyszukiwania(); }, czekaj);
        // What the start sent is not the menu's doing.
        wyslane.clear();
    }

    QVariant wartosc(const char* nazwa) const
    {
        return QSettings(plikUstawien(), QSettings::IniFormat).value(QString::fromLatin1(nazwa));
    }

    QMenu* menu() const { return kontrolkaOkna<QMenu>(*okno, "menuPolaczenie"); }
    QAction* polaczRozlacz() const { return kontrolkaOkna<QAction>(*okno, "menuPolaczRozlacz"); }
    QAction* autoWyszukiwanie() const { return kontrolkaOkna<QAction>(*okno, "menuAutoWyszukiwanie"); }

    /// The user opens the connection menu from the menu bar.
    QMenu* otworzMenu()
    {
        QMenuBar* pasek = okno->menuBar();
        QTest::mouseClick(pasek, Qt::LeftButton, {}, pasek->actionGeometry(menu()->menuAction()).center());
        EXPECT_TRUE(menu()->isVisible()) << "the connection menu did not open";
        return menu();
    }

    void zamknijMenu() { QTest::keyClick(menu(), Qt::Key_Escape); }

    /// The user clicks an item of the open connection menu.
    void wybierz(QAction* pozycja)
    {
        ASSERT_NE(pozycja, nullptr);
        QMenu* otwarte = menu();
        ASSERT_TRUE(otwarte->isVisible());
        QTest::mouseClick(otwarte, Qt::LeftButton, {}, otwarte->actionGeometry(pozycja).center());
    }

    std::vector<QAction*> pozycjePortow() const
    {
        const QList<QAction*> wszystkie = menu()->actions();
        return {wszystkie.begin() + MenuPolaczenia::StalePozycje, wszystkie.end()};
    }

    QAction* pozycja(int tag) const
    {
        for (QAction* a : pozycjePortow())
            if (!a->isSeparator() && a->property("Tag").toInt() == tag)
                return a;
        return nullptr;
    }

    /// Automatic search on, with these ports to try besides COM900; the controller stays silent.
    void szukanie(std::initializer_list<int> porty)
    {
        zapisz({{"4", 1}});
        for (int p : porty)
            zapisz({{QStringLiteral("Ports/COM%1").arg(p).toLatin1().constData(), plikUstawien()}});
        model.usterki.cisza = 100000;
    }

    TFrmAutoWyszukiwanie& oknoSzukania() const
    {
        return *kontrolkaOkna<TFrmAutoWyszukiwanie>(*okno, "FrmAutoWyszukiwanie");
    }

    Komendy wyslane;
};

TEST_F(TFrmGuiMenuPolaczenia, MenuRebuildListsPortsOnceAndChecksTheCurrentOne)
{
    zapisz({{"3", 900}});
    uruchom();
    otworzMenu();
    const std::size_t ile = pozycjePortow().size();
    zamknijMenu();
    otworzMenu();
    const std::vector<QAction*> pozycje = pozycjePortow();
    EXPECT_EQ(pozycje.size(), ile);

    const QList<QAction*> wszystkie = menu()->actions();
    EXPECT_EQ(wszystkie[0], polaczRozlacz());
    EXPECT_EQ(wszystkie[1], autoWyszukiwanie());
    EXPECT_TRUE(wszystkie[2]->isSeparator());

    QAction* com900 = pozycja(900);
    ASSERT_NE(com900, nullptr);
    EXPECT_EQ(com900->text(), QStringLiteral("Com900 - ") + plikUstawien());
    EXPECT_TRUE(com900->isChecked());
    int zaznaczone = 0;
    for (QAction* a : pozycje)
        zaznaczone += a->isChecked() ? 1 : 0;
    EXPECT_EQ(zaznaczone, 1);
    // The adapters close the list, after a separator, by their index in the library's list.
    ASSERT_GE(pozycje.size(), 3u);
    QAction* separator = pozycje[pozycje.size() - 3];
    EXPECT_TRUE(separator->isSeparator());
    EXPECT_EQ(pozycje[pozycje.size() - 2], pozycja(MenuPortow::PierwszyTagFtdi));
    EXPECT_EQ(pozycje.back(), pozycja(MenuPortow::PierwszyTagFtdi + 1));
    EXPECT_TRUE(pozycje.back()->text().contains(QStringLiteral("CD34"))) << pozycje.back()->text().toStdString();
    // The item reads "Disconnect" while connected.
    EXPECT_EQ(polaczRozlacz()->text(), QStringLiteral("Disconnect"));
    EXPECT_TRUE(wyslane.empty());
    zamknijMenu();
}

TEST_F(TFrmGuiMenuPolaczenia, ChoosingAnAdapterThenAComPort)
{
    uruchom(false);
    otworzMenu();
    QAction* ftdi = pozycja(MenuPortow::PierwszyTagFtdi + 1);
    ASSERT_NE(ftdi, nullptr);
    const QString podpisFtdi = ftdi->text();
    wybierz(ftdi);
    EXPECT_EQ(wartosc("3").toInt(), 1025);
    EXPECT_EQ(wartosc("12").toString(), QStringLiteral("CD34"));
    EXPECT_EQ(wartosc("2").toString(), MenuPortow::PodpisWybrany(podpisFtdi));
    EXPECT_EQ(okno->Silnik()->NumerSeryjnyFtdi(), QStringLiteral("CD34"));
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(sterownik()).NumerSeryjnyFtdi, QStringLiteral("CD34"));
    EXPECT_EQ(sterownik().Stan().BiezacyPort, 1025);
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::Polacz, 1025}}));
    // Opened again, the menu marks the chosen adapter.
    otworzMenu();
    ASSERT_NE(pozycja(1025), nullptr);
    EXPECT_TRUE(pozycja(1025)->isChecked());
    EXPECT_FALSE(pozycja(1024)->isChecked());

    wyslane.clear();
    wybierz(pozycja(900));
    EXPECT_EQ(wartosc("3").toInt(), 900);
    EXPECT_EQ(wartosc("2").toString(), QStringLiteral("Com900 - ") + plikUstawien());
    // The adapter's serial number stays stored for the next time.
    EXPECT_EQ(wartosc("12").toString(), QStringLiteral("CD34"));
    EXPECT_TRUE(okno->Silnik()->NumerSeryjnyFtdi().isEmpty());
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::Polacz, 900}}));
    EXPECT_EQ(port->otwarcia.back(), 900) << "the link did not open the chosen port";
}

TEST_F(TFrmGuiMenuPolaczenia, TheAdaptersAreThoseListedWhenTheMenuLastOpened)
{
    uruchom(false);
    otworzMenu();
    ASSERT_NE(pozycja(1025), nullptr);
    zamknijMenu();
    // The first adapter is unplugged: the other one is now first in the library's list.
    fake_ftd2xx_reset();
    ASSERT_EQ(fake_ftd2xx_add_device("CD34", "FT232R"), 0);
    otworzMenu();
    EXPECT_EQ(pozycja(1025), nullptr);
    wybierz(pozycja(1024));
    EXPECT_EQ(okno->Silnik()->NumerSeryjnyFtdi(), QStringLiteral("CD34"));
    EXPECT_EQ(wartosc("12").toString(), QStringLiteral("CD34"));
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::Polacz, 1024}}));
}

TEST_F(TFrmGuiMenuPolaczenia, DisconnectAndConnectAgainWithTheStoredAdapter)
{
    // The last choice was a COM port; an adapter's serial number is stored from before.
    zapisz({{"3", 900}, {"12", "XY"}});
    uruchom();
    ASSERT_FALSE(Pokoj<PanelBoczny>(*okno).Centralka()->isHidden());
    ASSERT_TRUE(Pokoj<PanelBoczny>(*okno).ListaStatusow()[0]->isHidden());
    otworzMenu();
    EXPECT_EQ(polaczRozlacz()->text(), QStringLiteral("Disconnect"));
    wybierz(polaczRozlacz());
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::Rozlacz, 0}}));
    EXPECT_TRUE(Pokoj<PanelBoczny>(*okno).Centralka()->isHidden());
    EXPECT_FALSE(Pokoj<PanelBoczny>(*okno).ListaStatusow()[0]->isHidden());
    ASSERT_TRUE(tykaj([this] { return !okno->Silnik()->CzyPolaczony(); }, 100));

    wyslane.clear();
    otworzMenu();
    EXPECT_EQ(polaczRozlacz()->text(), QStringLiteral("Connect"));
    wybierz(polaczRozlacz());
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::Polacz, 900}}));
    // The engine hands the stored serial number on to the link.
    EXPECT_EQ(DostepTestowyLacza::Wnetrze(sterownik()).NumerSeryjnyFtdi, QStringLiteral("XY"));
    EXPECT_TRUE(tykaj([this] { return okno->Silnik()->CzyPolaczony(); }, 500));
}

TEST_F(TFrmGuiMenuPolaczenia, DisconnectDuringTheSearchClosesTheSearchWindow)
{
    szukanie({901});
    uruchom(false);
    ASSERT_TRUE(tykaj([this] { return oknoSzukania().isVisible(); }, 200)) << "the link never searched";
    otworzMenu();
    EXPECT_EQ(polaczRozlacz()->text(), QStringLiteral("Disconnect"));
    wybierz(polaczRozlacz());
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::Rozlacz, 0}}));
    EXPECT_FALSE(oknoSzukania().isVisible());
}

// A settings file named on the command line while the automatic search is on and no controller
// answers: the link searches while the user decides what the file does, and stops once the file
// is opened into the program.
TEST_F(TFrmGuiMenuPolaczenia, AFileOpenedOfflineEndsTheSearchWindowAndKeepsItsCaptionThroughAStoppedSearch)
{
    szukanie({901});
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString plik = folder.filePath(QStringLiteral("Golf.orvoSet"));
    ASSERT_TRUE(PlikUstawien::zapisz(plik, ArchiwumZip::hasloStrony(), 0, probki::Probka{}.ustawienia()).ok());
    const QString podpisPliku = QStringLiteral(" [") + QDir::toNativeSeparators(plik) + QLatin1Char(']');

    ustawienia = std::make_shared<ProgramSettings>(plikUstawien());
    OtoczenieOkna o = otoczenieNaZegarze();
    o.podgladKomend = [this](int kod, int numer) { wyslane.emplace_back(kod, numer); };
    o.argumenty = {plik};
    pokazNaEmulatorze(o, [this](TFrmGui& g) {
        g.UtworzOknoAutoWyszukiwania();
        // The read-choice window waits on the screen while the link searches, then the user
        // reads the file into the program.
        Pokoj<PlikiOkna>(g).Dialogi().modalnie = [this](QDialog& d) {
            d.setModal(true);
            d.show();
            EXPECT_TRUE(tykaj([this] { return !numery(KomunikatLacza::SzukanieNaPorcie).empty(); }, 300))
                << "the link never searched";
            static_cast<TFrmOdczytUstawien&>(d).Button2->click();
        };
    });
    ASSERT_FALSE(HasFatalFailure());
    zegar.Przesun(OkresRozruchu);
    ASSERT_TRUE(okno->Silnik()->Stan().ZPliku());
    EXPECT_TRUE(okno->windowTitle().endsWith(podpisPliku)) << okno->windowTitle().toStdString();

    // No port is tried any more, and no search is shown, now or later.
    EXPECT_FALSE(oknoSzukania().Pokazane()) << "the search window says" << oknoSzukania().lblCom->text().toStdString();
    const std::size_t szukane = numery(KomunikatLacza::SzukanieNaPorcie).size();
    tykaj([] { return false; }, 60);
    EXPECT_EQ(numery(KomunikatLacza::SzukanieNaPorcie).size(), szukane);
    EXPECT_FALSE(oknoSzukania().Pokazane());

    // The user connects with the file still shown; nothing answers and the search shows. Its
    // Stop ends the search; the file is still the source and the caption still names it.
    otworzMenu();
    ASSERT_EQ(polaczRozlacz()->text(), QStringLiteral("Connect"));
    wybierz(polaczRozlacz());
    ASSERT_TRUE(tykaj([this] { return oknoSzukania().isVisible(); }, 300)) << "the link never searched";
    wyslane.clear();
    QTest::mouseClick(oknoSzukania().Button1, Qt::LeftButton);
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::Rozlacz, 0}}));
    EXPECT_FALSE(oknoSzukania().Pokazane());
    EXPECT_TRUE(okno->Silnik()->Stan().ZPliku());
    EXPECT_TRUE(okno->windowTitle().endsWith(podpisPliku)) << okno->windowTitle().toStdString();
}

TEST_F(TFrmGuiMenuPolaczenia, AutomaticSearchSwitch)
{
    zapisz({{"4", 0}});
    uruchom(false);
    otworzMenu();
    ASSERT_FALSE(autoWyszukiwanie()->isChecked());
    wybierz(autoWyszukiwanie());
    EXPECT_TRUE(DostepTestowyLacza::Wnetrze(sterownik()).AutoSzukanie);
    EXPECT_TRUE(autoWyszukiwanie()->isChecked());
    EXPECT_EQ(wartosc("4").toInt(), 1);
    EXPECT_TRUE(wyslane.empty());

    // Switched off while the search window shows: the window goes, nothing reaches the engine.
    szukanie({901});
    okno.reset();
    uruchom(false);
    ASSERT_TRUE(tykaj([this] { return oknoSzukania().isVisible(); }, 200)) << "the link never searched";
    otworzMenu();
    ASSERT_TRUE(autoWyszukiwanie()->isChecked());
    wybierz(autoWyszukiwanie());
    EXPECT_FALSE(DostepTestowyLacza::Wnetrze(sterownik()).AutoSzukanie);
    EXPECT_FALSE(autoWyszukiwanie()->isChecked());
    EXPECT_EQ(wartosc("4").toInt(), 0);
    EXPECT_FALSE(oknoSzukania().isVisible());
    EXPECT_TRUE(wyslane.empty());
    // The link tries its port again and no other.
    const std::size_t szukane = numery(KomunikatLacza::SzukanieNaPorcie).size();
    const std::size_t otwarcia = port->otwarcia.size();
    ASSERT_TRUE(tykaj([this, otwarcia] { return port->otwarcia.size() > otwarcia; }, 200));
    EXPECT_EQ(numery(KomunikatLacza::SzukanieNaPorcie).size(), szukane);
    EXPECT_FALSE(oknoSzukania().isVisible());
}

TEST_F(TFrmGuiMenuPolaczenia, SearchWindowShowsEachPortTriedAndItsStopDisconnects)
{
    // Tried in the order of their names as text: COM1000, COM900, COM901 (after any port of
    // the machine's own).
    szukanie({901, 1000});
    uruchom(false);
    ASSERT_TRUE(tykaj(
        [this] {
            return !numery(KomunikatLacza::SzukanieNaPorcie).empty()
                && numery(KomunikatLacza::SzukanieNaPorcie).back() == 901;
        },
        500))
        << "the link never tried COM901";
    std::vector<int> porty = numery(KomunikatLacza::SzukanieNaPorcie);
    const auto pierwszy = std::find(porty.begin(), porty.end(), 1000);
    ASSERT_LE(std::distance(pierwszy, porty.end()), 3) << "COM1000 was not tried first of the three";
    EXPECT_EQ(std::vector<int>(pierwszy, porty.end()), (std::vector<int>{1000, 900, 901}));
    EXPECT_TRUE(oknoSzukania().isVisible());
    EXPECT_EQ(oknoSzukania().lblCom->text(), QStringLiteral(" COM%1").arg(porty.back()));
    EXPECT_EQ(port->otwarcia.back(), porty.back()) << "the window shows another port than the link tries";
    EXPECT_TRUE(wyslane.empty());

    QTest::mouseClick(oknoSzukania().Button1, Qt::LeftButton);
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::Rozlacz, 0}}));
    EXPECT_FALSE(oknoSzukania().isVisible());
    // The search has stopped.
    porty = numery(KomunikatLacza::SzukanieNaPorcie);
    tykaj([] { return false; }, 30);
    EXPECT_EQ(numery(KomunikatLacza::SzukanieNaPorcie), porty);
}

TEST_F(TFrmGuiMenuPolaczenia, TheSearchWindowsStopDoesNothingBeforeASearchShowedIt)
{
    uruchom(false);
    TFrmAutoWyszukiwanie& szukanie = oknoSzukania();
    EXPECT_TRUE(szukanie.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(szukanie.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    szukanie.show();
    QTest::mouseClick(szukanie.Button1, Qt::LeftButton);
    EXPECT_TRUE(wyslane.empty());
    EXPECT_TRUE(szukanie.isVisible());
}

// The search tries other ports in place of the user's: the port the menu marks and a plain
// Connect follow the link to the port it tried last, while the stored choice stays the user's
// until a controller answers on another port.
TEST_F(TFrmGuiMenuPolaczenia, AStoppedSearchLeavesTheStoredPortAndConnectGoesToThePortTriedLast)
{
    const QString podpis900 = QStringLiteral("Com900 - ") + plikUstawien();
    zapisz({{"3", 900}, {"2", podpis900.toLatin1().constData()}});
    szukanie({901});
    uruchom(false);
    ASSERT_TRUE(tykaj(
        [this] {
            return !numery(KomunikatLacza::SzukanieNaPorcie).empty()
                && numery(KomunikatLacza::SzukanieNaPorcie).back() == 901;
        },
        500))
        << "the link never tried COM901";
    EXPECT_EQ(wartosc("3").toInt(), 900);
    EXPECT_EQ(wartosc("2").toString(), podpis900);

    QTest::mouseClick(oknoSzukania().Button1, Qt::LeftButton);
    ASSERT_EQ(wyslane, (Komendy{{KomendaSilnika::Rozlacz, 0}}));
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Rozlaczony); }, 10));
    EXPECT_EQ(wartosc("3").toInt(), 900);
    EXPECT_EQ(wartosc("2").toString(), podpis900);

    otworzMenu();
    ASSERT_NE(pozycja(900), nullptr);
    ASSERT_NE(pozycja(901), nullptr);
    EXPECT_TRUE(pozycja(901)->isChecked());
    EXPECT_FALSE(pozycja(900)->isChecked());
    EXPECT_EQ(polaczRozlacz()->text(), QStringLiteral("Connect"));
    wyslane.clear();
    wybierz(polaczRozlacz());
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::Polacz, 901}}));
    EXPECT_EQ(port->otwarcia.back(), 901);
    EXPECT_EQ(wartosc("3").toInt(), 900) << "connecting is not a choice of port";

    // The controller answers on the port the search left: that port is stored from now on.
    model.usterki.cisza = 0;
    ASSERT_TRUE(tykaj([this] { return otrzymano(KomunikatLacza::Identyfikacja); }, 500))
        << "the controller was never identified";
    EXPECT_EQ(wartosc("3").toInt(), 901);
    EXPECT_EQ(wartosc("2").toString(), podpis900) << "the caption is the user's choice alone";
}
