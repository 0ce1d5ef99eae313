#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknaTestowe.h"

#include "PanelBoczny.h"
#include "TFrmUstawieniaProgramu.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

std::optional<QColor> kolor(int r, int g, int b)
{
    return QColor(r, g, b);
}

}  // namespace

class TFrmUstawieniaProgramuOkno : public OknaTestowe
{
protected:
    /// Runs the window with a script instead of the user; the script closes it.
    void uruchom(std::function<void(TFrmUstawieniaProgramu&)> skrypt)
    {
        Pokoj<OknaProgramu>(*okno).uruchomModalnie = [skrypt](QDialog& d) {
            auto& w = dynamic_cast<TFrmUstawieniaProgramu&>(d);
            w.show();
            skrypt(w);
            if (w.isVisible())
                w.reject();
        };
        okno->findChild<QAction*>(QStringLiteral("Ustawienia1"))->trigger();
    }
};

TEST_F(TFrmUstawieniaProgramuOkno, SwitchesShowTheStoredValuesAndAClickStoresAtOnce)
{
    zapisz({{"5", 1}, {"6", 0}, {"11", 1}, {"22", 0}, {"23", 1}});
    utworz();
    uruchom([this](TFrmUstawieniaProgramu& w) {
        EXPECT_TRUE(w.CheckBox1->isChecked());
        EXPECT_FALSE(w.CheckBox2->isChecked());
        EXPECT_TRUE(w.CheckBox3->isChecked());
        EXPECT_FALSE(w.CheckBox4->isChecked());
        EXPECT_TRUE(w.CheckBox5->isChecked());
        EXPECT_FALSE(w.pnlAktualizacjaInternet->isHidden());
        w.CheckBox2->click();
        w.CheckBox3->click();
        EXPECT_EQ(ustawienia->readInt(QStringLiteral("6"), -1), 1);
        EXPECT_EQ(ustawienia->readInt(QStringLiteral("11"), -1), 0);
    });
    EXPECT_FALSE(Pokoj<PanelBoczny>(*okno).SygnalBledow());
    EXPECT_TRUE(okno->PowiadomienieOFirmware());
}

TEST_F(TFrmUstawieniaProgramuOkno, AColourChangedAndEscapeStillStoresAndAppliesTheColour)
{
    utworz();
    const QString folder = okno->Pliki()->KatalogDialogu(PlikiOkna::Folder::Ustawienia);
    uruchom([](TFrmUstawieniaProgramu& w) {
        w.WybierzKolor = [](const QColor&) { return kolor(0x10, 0x20, 0x30); };
        w.PanelKolorow[1]->click();
        w.WybierzKolor = [](const QColor&) { return std::optional<QColor>(); };  // cancelled
        w.PanelKolorow[0]->click();
        w.WybierzFolder = [](const QString&) { return QString(); };  // no folder chosen
        w.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
        w.reject();
    });
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).KoloryWykresu()[1], 0x302010);
    EXPECT_EQ(ustawienia->readInt(QStringLiteral("15"), -1), 0x302010);
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).KoloryWykresu()[0], ustawienia->readInt(QStringLiteral("14"), -1));
    EXPECT_EQ(okno->Pliki()->KatalogDialogu(PlikiOkna::Folder::Ustawienia), folder);
}

TEST_F(TFrmUstawieniaProgramuOkno, ChosenFoldersAreTakenAndStored)
{
    utworz();
    uruchom([](TFrmUstawieniaProgramu& w) {
        w.WybierzFolder = [](const QString&) { return QStringLiteral("/tmp/scope"); };
        w.findChild<QToolButton*>(QStringLiteral("SpeedButton3"))->click();
        EXPECT_EQ(w.edtSciezkaZapisuOscyloskopu->text(), QStringLiteral("/tmp/scope"));
        w.BitBtn2->click();
    });
    EXPECT_EQ(okno->Pliki()->KatalogDialogu(PlikiOkna::Folder::Oscyloskop), QStringLiteral("/tmp/scope"));
    EXPECT_EQ(ustawienia->readText(QStringLiteral("20")), QStringLiteral("/tmp/scope"));
    EXPECT_EQ(ustawienia->readText(QStringLiteral("19")), okno->Pliki()->KatalogDialogu(PlikiOkna::Folder::Ustawienia));
}

TEST_F(TFrmUstawieniaProgramuOkno, DefaultSettingsUncheckTheWindowMemoryAndResetTheColours)
{
    zapisz({{"5", 0}, {"6", 1}, {"11", 1}});
    utworz();
    ustawienia->writeInt(QStringLiteral("14"), 7);
    ustawienia->writeInt(QStringLiteral("15"), 8);
    uruchom([this](TFrmUstawieniaProgramu& w) {
        ustawienia->writeInt(QStringLiteral("5"), 5);  // a click would overwrite this with 0
        w.BitBtn1->click();
        EXPECT_EQ(ustawienia->readInt(QStringLiteral("5"), -1), 5);
        EXPECT_EQ(ustawienia->readInt(QStringLiteral("6"), -1), 0);
        EXPECT_TRUE(w.CheckBox3->isChecked());
    });
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).KoloryWykresu()[0], 255);
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).KoloryWykresu()[1], 0xFF0000);
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).KoloryWykresu()[2], 0xA600);
    EXPECT_EQ(ustawienia->readInt(QStringLiteral("15"), -1), 0xFF0000);
}

TEST(TFrmUstawieniaProgramu, NothingIsStoredWithoutTheProgramsKey)
{
    QTemporaryDir katalog;
    ProgramSettings ustawienia(katalog.filePath(QStringLiteral("missing.ini")));
    ASSERT_FALSE(ustawienia.keyExists());
    TFrmUstawieniaProgramu okno(ustawienia);
    okno.show();
    okno.CheckBox1->click();
    EXPECT_FALSE(ustawienia.keyExists());
    okno.close();
}
