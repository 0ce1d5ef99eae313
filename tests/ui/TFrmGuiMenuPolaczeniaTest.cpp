#include "OknoTestowe.h"

#include "PanelBoczny.h"
#include "LTVisualStatusControl.h"
#include "MenuPortow.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"
#include "TFrmAutoWyszukiwanie.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>

namespace {

using Komendy = std::vector<std::pair<int, int>>;

}  // namespace

/// A started window with the automatic-search window beside it, its commands recorded.
class TFrmGuiMenuPolaczenia : public OknoTestowe
{
protected:
    void SetUp() override
    {
        OknoTestowe::SetUp();
        // A port alias whose device exists: the settings file itself stands in for the device.
        zapisz({{"0", 0}, {"Ports/COM900", plikUstawien()}});
        OtoczenieOkna o = otoczenie();
        o.podgladKomend = [this](int kod, int numer) { wyslane.emplace_back(kod, numer); };
        okno = std::make_unique<TFrmGui>(o);
        wyszukiwanie = std::make_unique<TFrmAutoWyszukiwanie>();
        okno->FrmAutoWyszukiwanie = wyszukiwanie.get();
        wyslane.clear();
    }

    void TearDown() override
    {
        okno.reset();
        wyszukiwanie.reset();
        OknoTestowe::TearDown();
    }

    QVariant wartosc(const char* nazwa) const
    {
        return QSettings(plikUstawien(), QSettings::IniFormat).value(QString::fromLatin1(nazwa));
    }

    std::vector<QAction*> pozycjePortow() const
    {
        const QList<QAction*> wszystkie = okno->menuPolaczenie->actions();
        return {wszystkie.begin() + TFrmGui::StalePozycjeMenuPolaczenia, wszystkie.end()};
    }

    std::unique_ptr<TFrmAutoWyszukiwanie> wyszukiwanie;
    Komendy wyslane;
};

TEST_F(TFrmGuiMenuPolaczenia, MenuRebuildListsPortsOnceAndChecksTheCurrentOne)
{
    ASSERT_NE(okno->menuPolaczenie, nullptr);
    okno->Silnik()->Sterownik()->BiezacyPort = 900;
    okno->menuPolaczenieClick();
    const std::size_t ile = pozycjePortow().size();
    okno->menuPolaczenieClick();
    const std::vector<QAction*> pozycje = pozycjePortow();
    EXPECT_EQ(pozycje.size(), ile);

    const QList<QAction*> wszystkie = okno->menuPolaczenie->actions();
    EXPECT_EQ(wszystkie[0], okno->menuPolaczRozlacz);
    EXPECT_EQ(wszystkie[1], okno->menuAutoWyszukiwanie);
    EXPECT_TRUE(wszystkie[2]->isSeparator());

    QAction* com900 = nullptr;
    int zaznaczone = 0;
    for (QAction* a : pozycje) {
        if (a->property("Tag").toInt() == 900)
            com900 = a;
        zaznaczone += a->isChecked() ? 1 : 0;
    }
    ASSERT_NE(com900, nullptr);
    EXPECT_EQ(com900->text(), QStringLiteral("Com900 - ") + plikUstawien());
    EXPECT_TRUE(com900->isChecked());
    EXPECT_EQ(zaznaczone, 1);
    EXPECT_TRUE(okno->portItemChecked);
    // No adapter library in the tests: the separator closes the list.
    EXPECT_TRUE(pozycje.back()->isSeparator());
    EXPECT_FALSE(okno->menuPolaczRozlacz->text().isEmpty());
}

TEST_F(TFrmGuiMenuPolaczenia, ChoosingAnAdapterThenAComPort)
{
    okno->ftdiDevicesShown = {{0, "USB<->Serial", "AB12"}, {1, "FT232R", "CD34"}};
    QMenu menu;
    QAction* ftdi = menu.addAction(QStringLiteral("FT232R - Urządzenie Ftdi <CD34>"));
    ftdi->setProperty("Tag", 1025);
    ftdi->setCheckable(true);
    okno->menuPortClick(ftdi);
    EXPECT_TRUE(ftdi->isChecked());
    EXPECT_EQ(wartosc("3").toInt(), 1025);
    EXPECT_EQ(wartosc("12").toString(), QStringLiteral("CD34"));
    EXPECT_EQ(wartosc("2").toString(), ftdi->text());
    EXPECT_EQ(okno->Silnik()->NumerSeryjnyFtdi, QStringLiteral("CD34"));
    EXPECT_EQ(okno->storedFtdiSerial, QStringLiteral("CD34"));
    EXPECT_TRUE(okno->storedPortCaption.isEmpty());
    EXPECT_EQ(okno->Silnik()->Sterownik()->BiezacyPort, 1025);
    EXPECT_EQ(wyslane, (Komendy{{46, 1025}}));

    wyslane.clear();
    QAction* com = menu.addAction(QStringLiteral("&Com5 - Port"));
    com->setProperty("Tag", 5);
    com->setCheckable(true);
    okno->menuPortClick(com);
    EXPECT_EQ(wartosc("3").toInt(), 5);
    EXPECT_EQ(wartosc("2").toString(), QStringLiteral("Com5 - Port"));
    EXPECT_EQ(wartosc("12").toString(), QStringLiteral("CD34"));
    EXPECT_TRUE(okno->Silnik()->NumerSeryjnyFtdi.isEmpty());
    EXPECT_EQ(okno->storedPortCaption, QStringLiteral("Com5 - Port"));
    EXPECT_EQ(wyslane, (Komendy{{46, 5}}));
}

TEST_F(TFrmGuiMenuPolaczenia, AdapterItemOutsideTheKeptListChoosesNoDevice)
{
    okno->ftdiDevicesShown.clear();
    QMenu menu;
    QAction* ftdi = menu.addAction(QStringLiteral("gone"));
    ftdi->setProperty("Tag", 1030);
    okno->menuPortClick(ftdi);
    EXPECT_TRUE(okno->Silnik()->NumerSeryjnyFtdi.isEmpty());
    EXPECT_EQ(wyslane, (Komendy{{46, 1030}}));
}

TEST_F(TFrmGuiMenuPolaczenia, ConnectAndDisconnectByTheItemsTag)
{
    TSterownik* sterownik = okno->Silnik()->Sterownik();
    sterownik->BiezacyPort = 9;
    // As after start-up with a stored adapter: the engine hands its serial number on at connect.
    okno->storedFtdiSerial = QStringLiteral("XY");
    okno->Silnik()->NumerSeryjnyFtdi = QStringLiteral("XY");
    okno->menuPolaczRozlacz->setProperty("Tag", 5);
    okno->menuPolaczRozlaczClick();
    EXPECT_EQ(wyslane, (Komendy{{46, 9}}));
    EXPECT_EQ(sterownik->NumerSeryjnyFtdi, QStringLiteral("XY"));

    wyslane.clear();
    okno->Boczny()->Centralka()->show();
    okno->Boczny()->ListaStatusow()[0]->hide();
    wyszukiwanie->show();
    okno->menuPolaczRozlacz->setProperty("Tag", 6);
    okno->menuPolaczRozlaczClick();
    EXPECT_EQ(wyslane, (Komendy{{47, 0}}));
    EXPECT_TRUE(okno->Boczny()->Centralka()->isHidden());
    EXPECT_FALSE(okno->Boczny()->ListaStatusow()[0]->isHidden());
    EXPECT_FALSE(wyszukiwanie->isVisible());
}

TEST_F(TFrmGuiMenuPolaczenia, AutomaticSearchSwitch)
{
    TSterownik* sterownik = okno->Silnik()->Sterownik();
    const bool poczatek = okno->autoSearch;
    okno->menuAutoWyszukiwanieClick();
    EXPECT_EQ(okno->autoSearch, !poczatek);
    EXPECT_EQ(sterownik->AutoSzukanie, !poczatek);
    EXPECT_EQ(okno->menuAutoWyszukiwanie->isChecked(), !poczatek);
    EXPECT_EQ(wartosc("4").toInt(), poczatek ? 0 : 1);

    if (!okno->autoSearch)
        okno->menuAutoWyszukiwanieClick();
    wyszukiwanie->show();
    okno->menuAutoWyszukiwanieClick();
    EXPECT_FALSE(okno->autoSearch);
    EXPECT_FALSE(sterownik->AutoSzukanie);
    EXPECT_EQ(wartosc("4").toInt(), 0);
    EXPECT_FALSE(wyszukiwanie->isVisible());
    EXPECT_TRUE(wyslane.empty());
}

TEST_F(TFrmGuiMenuPolaczenia, SearchMessageShowsThePortAndStopDisconnects)
{
    okno->ObsluzKomunikat(TSilnikAplikacji::NadawcaSilnik, 121, 7, 0, nullptr, nullptr, 0);
    EXPECT_TRUE(wyszukiwanie->isVisible());
    EXPECT_EQ(wyszukiwanie->lblCom->text(), QStringLiteral(" COM7"));
    EXPECT_EQ(wyszukiwanie->Sterownik, okno->Silnik()->Sterownik());
    okno->ObsluzKomunikat(TSilnikAplikacji::NadawcaSilnik, 121, 12, 0, nullptr, nullptr, 0);
    EXPECT_EQ(wyszukiwanie->lblCom->text(), QStringLiteral(" COM12"));
    EXPECT_TRUE(wyslane.empty());

    wyszukiwanie->Button1->click();
    EXPECT_EQ(wyslane, (Komendy{{47, 0}}));
    EXPECT_FALSE(wyszukiwanie->isVisible());
}

TEST(TFrmAutoWyszukiwanie, StopWithoutTheLinkDoesNothing)
{
    TFrmAutoWyszukiwanie okno;
    int wyslane = 0;
    okno.WyslijDoSilnika = [&wyslane](int) { ++wyslane; };
    okno.show();
    okno.Button1Click();
    EXPECT_EQ(wyslane, 0);
    EXPECT_TRUE(okno.isVisible());
    EXPECT_TRUE(okno.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(okno.windowFlags().testFlag(Qt::WindowCloseButtonHint));
}
