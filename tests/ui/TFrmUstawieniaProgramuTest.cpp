/*
 * Tests of the program settings window and of the firmware switch it stores. Switches show the
 * values stored under numeric keys, and each click is stored at once. A chosen colour is stored
 * and applied even when the window is left with Escape, and chosen folders are stored. The
 * defaults button resets, and no settings file is created where none exists. uruchom replaces the
 * modal run with a script; the PowiadomienieOFirmware fixture then connects to the emulator to see
 * whether the switch under key "23" lets a newer image be offered.
 */
#include "KontrolkiOkna.h"
#include "ObrazyFirmware.h"
#include "OknaProgramu.h"
#include "OknaTestowe.h"
#include "OknoZEmulatorem.h"

#include "PanelBoczny.h"
#include "StronaFirmware.h"
#include "TFrmUstawieniaProgramu.h"
#include "TSterownik.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Wraps a colour in the optional that WybierzKolor returns, where an empty optional stands for a
// cancelled dialog.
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
        // The script runs in place of the modal loop, and a window it leaves visible is rejected
        // so that trigger returns.
        Pokoj<OknaProgramu>(*okno).uruchomModalnie = [skrypt](QDialog& d) {
            auto& w = dynamic_cast<TFrmUstawieniaProgramu&>(d);
            w.show();
            skrypt(w);
            if (w.isVisible())
                w.reject();
        };
        // Triggering the menu action makes the main window build the dialog and pass it to
        // uruchomModalnie.
        okno->findChild<QAction*>(QStringLiteral("Ustawienia1"))->trigger();
    }
};

TEST_F(TFrmUstawieniaProgramuOkno, SwitchesShowTheStoredValuesAndAClickStoresAtOnce)
{
    // Keys 5, 6, 11, 22 and 23 back CheckBox1 to CheckBox5 in that order. Clicking CheckBox2
    // therefore turns key 6 from 0 to 1, and clicking CheckBox3 turns key 11 from 1 to 0.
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
    // The switch clicks must not raise the side panel's error signal.
    EXPECT_FALSE(Pokoj<PanelBoczny>(*okno).SygnalBledow());
}

TEST_F(TFrmUstawieniaProgramuOkno, AColourChangedAndEscapeStillStoresAndAppliesTheColour)
{
    utworz();
    const QString folder = Pokoj<PlikiOkna>(*okno).KatalogDialogu(PlikiOkna::Folder::Ustawienia);
    uruchom([](TFrmUstawieniaProgramu& w) {
        w.WybierzKolor = [](const QColor&) { return kolor(0x10, 0x20, 0x30); };
        w.PanelKolorow[1]->click();
        w.WybierzKolor = [](const QColor&) { return std::optional<QColor>(); };  // cancelled
        w.PanelKolorow[0]->click();
        w.WybierzFolder = [](const QString&) { return QString(); };  // no folder chosen
        w.findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->click();
        w.reject();
    });
    // Components 0x10, 0x20 and 0x30 are stored as 0x302010, with the first component in the low
    // byte.
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).KoloryWykresu()[1], 0x302010);
    EXPECT_EQ(ustawienia->readInt(QStringLiteral("15"), -1), 0x302010);
    // The cancelled choice leaves colour 0 as the value stored under key 14.
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).KoloryWykresu()[0], ustawienia->readInt(QStringLiteral("14"), -1));
    // An empty folder answer leaves the dialog folder unchanged.
    EXPECT_EQ(Pokoj<PlikiOkna>(*okno).KatalogDialogu(PlikiOkna::Folder::Ustawienia), folder);
}

TEST_F(TFrmUstawieniaProgramuOkno, ChosenFoldersAreTakenAndStored)
{
    utworz();
    uruchom([](TFrmUstawieniaProgramu& w) {
        w.WybierzFolder = [](const QString&) { return QStringLiteral("/tmp/scope"); };
        w.findChild<QToolButton*>(QStringLiteral("SpeedButton3"))->click();
        EXPECT_EQ(w.edtSciezkaZapisuOscyloskopu->text(), QStringLiteral("/tmp/scope"));
        // BitBtn2 closes the window. The oscilloscope folder is stored under key "20" and the
        // settings folder under key "19".
        w.BitBtn2->click();
    });
    EXPECT_EQ(Pokoj<PlikiOkna>(*okno).KatalogDialogu(PlikiOkna::Folder::Oscyloskop), QStringLiteral("/tmp/scope"));
    EXPECT_EQ(ustawienia->readText(QStringLiteral("20")), QStringLiteral("/tmp/scope"));
    EXPECT_EQ(ustawienia->readText(QStringLiteral("19")),
              Pokoj<PlikiOkna>(*okno).KatalogDialogu(PlikiOkna::Folder::Ustawienia));
}

TEST_F(TFrmUstawieniaProgramuOkno, DefaultSettingsUncheckTheWindowMemoryAndResetTheColours)
{
    zapisz({{"5", 0}, {"6", 1}, {"11", 1}});
    utworz();
    ustawienia->writeInt(QStringLiteral("14"), 7);
    ustawienia->writeInt(QStringLiteral("15"), 8);
    uruchom([this](TFrmUstawieniaProgramu& w) {
        // The value is written after the window opened, so it only survives if the defaults button
        // leaves key 5 alone.
        ustawienia->writeInt(QStringLiteral("5"), 5);  // a click would overwrite this with 0
        w.BitBtn1->click();
        EXPECT_EQ(ustawienia->readInt(QStringLiteral("5"), -1), 5);
        // The defaults clear the switch under key 6, while CheckBox3 stays as stored.
        EXPECT_EQ(ustawienia->readInt(QStringLiteral("6"), -1), 0);
        EXPECT_TRUE(w.CheckBox3->isChecked());
    });
    // The three chart colours go back to their defaults, and colour 1 is stored again under key
    // 15.
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).KoloryWykresu()[0], 255);
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).KoloryWykresu()[1], 0xFF0000);
    EXPECT_EQ(Pokoj<OknaProgramu>(*okno).KoloryWykresu()[2], 0xA600);
    EXPECT_EQ(ustawienia->readInt(QStringLiteral("15"), -1), 0xFF0000);
}

TEST(TFrmUstawieniaProgramu, NothingIsStoredWithoutTheProgramsKey)
{
    QTemporaryDir katalog;
    // The ini file is never created, so the click must not create the key either.
    ProgramSettings ustawienia(katalog.filePath(QStringLiteral("missing.ini")));
    ASSERT_FALSE(ustawienia.keyExists());
    TFrmUstawieniaProgramu okno(ustawienia);
    okno.show();
    okno.CheckBox1->click();
    EXPECT_FALSE(ustawienia.keyExists());
    okno.close();
}

/// A main window on the emulator, with a firmware folder holding an image newer than the
/// controller's program: the switch "new firmware" decides whether a connection offers it.
class PowiadomienieOFirmware : public OknoZEmulatorem
{
protected:
    // Writes a firmware image into the test's folder before each test; the fixture's notes
    // describe it as newer than the controller's program.
    void SetUp() override
    {
        OknoZEmulatorem::SetUp();
        ASSERT_TRUE(m_folder.isValid());
        QFile plik(m_folder.filePath(QStringLiteral("new.img")));
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        plik.write(obrazyfirmware::obraz({"new.img", 1, 5, 24, 1, 1}));
    }

    /// The window connects on the test's clock, its firmware page looking in the test's folder,
    /// until the connection's reads are done.
    void polaczDoKonca()
    {
        // The firmware page searches only the test's folder, so the written image is the one
        // found.
        polacz(otoczenieNaZegarze(), [this](TFrmGui& g) { Pokoj<StronaFirmware>(g).foldery = {m_folder.path()}; });
        ASSERT_FALSE(HasFatalFailure());
        // Waits up to 400 ticks for the message that ends the connection's reads.
        ASSERT_TRUE(czekaj([this] { return otrzymano(KomunikatLacza::PolaczenieGotowe); }, 400))
            << "the connection's reads never ended";
    }

    /// The user sets the switch in the program's settings window and closes it.
    void przelacznik(bool wlaczony)
    {
        Pokoj<OknaProgramu>(*okno).uruchomModalnie = [wlaczony](QDialog& d) {
            auto& w = dynamic_cast<TFrmUstawieniaProgramu&>(d);
            w.show();
            // Clicking only on a mismatch leaves the switch in the wanted state, and since a click
            // stores at once, reject keeps it.
            if (w.CheckBox5->isChecked() != wlaczony)
                w.CheckBox5->click();
            w.reject();
        };
        okno->findChild<QAction*>(QStringLiteral("Ustawienia1"))->trigger();
    }

    /// The firmware window, which a connection opens to offer a newer image.
    QDialog* oknoFirmware() const { return kontrolkaOkna<QDialog>(*okno, "FrmAktualizacjaOprogramowania"); }

private:
    // The folder and its image are removed when the fixture ends.
    QTemporaryDir m_folder;
};

TEST_F(PowiadomienieOFirmware, TheStoredSwitchDecidesWhetherAConnectionOffersANewerImage)
{
    struct Przypadek
    {
        const char* nazwa;
        const char* klucz;  // the one value the stored key holds; none: no key at all
        int wartosc;
        bool oferuje;
    };
    // With no key at all, or with a key lacking "23", the image is offered; only a stored 0 under
    // "23" stops the offer.
    const Przypadek przypadki[] = {
        {"first start", nullptr, 0, true},
        {"an older release's key without the switch", "5", 0, true},
        {"switched off", "23", 0, false},
        {"switched on", "23", 1, true},
    };
    for (const Przypadek& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        // Each case starts from a fresh window, message log, emulator and settings file, so only
        // the case's key decides the result.
        okno.reset();
        komunikaty.clear();
        model = EmulatorSterownika();
        QFile::remove(plikUstawien());
        if (p.klucz)
            zapisz({{p.klucz, p.wartosc}});
        polaczDoKonca();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(oknoFirmware()->isVisible(), p.oferuje);
    }
}

TEST_F(PowiadomienieOFirmware, TheSettingsWindowsSwitchTakesEffectAtTheNextConnection)
{
    zapisz({{"23", 0}});
    polaczDoKonca();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(oknoFirmware()->isVisible());

    przelacznik(true);
    // The reconnection reads the switch again, so the change made in the window counts here.
    polaczPonownie();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(oknoFirmware()->isVisible()) << "switched on, the newer image is not offered";
    // The window is closed so that the next check sees only a new offer.
    oknoFirmware()->close();

    przelacznik(false);
    polaczPonownie();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(oknoFirmware()->isVisible()) << "switched off, the newer image is still offered";
}
