/*
 * Checks that the main window and the windows it opens show translated texts in several
 * situations: a first start with no language file, a first start beside the shipped English file,
 * a start after all saved settings are deleted, a window created later, and a language change
 * while the read-choice window is open. Each test builds the window through the fixture's utworz
 * and then compares what the controls show with what the language module returns. sprawdzTeksty is
 * the shared check: it walks every text the window gathers and rejects bare keys and Polish design
 * words.
 */
#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknoTestowe.h"
#include "TekstyOkien.h"

#include "TFrmOdczytUstawien.h"
#include "TFrmOstrzezenieGwarancyjne.h"
#include "TModulJezyka.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// What a text looks like when the file lacked it: its own key (PB0100, N00100, CINF02, 000100, D048).
const QRegularExpression kGolyKlucz(QStringLiteral("^(?:STS\\d{3}|PB\\d{4}|PID01[0-9A-F]{2}|N\\d{5}|CINF\\d{2}|K\\d{3}|"
                                                   "D\\d{3}|KZ\\d{3}|R\\d{4}|BB\\d{4}|HZ\\d{3}|\\d{6}|000\\d{2})$"));
// Polish letters, and words of the design texts that have none.
const QRegularExpression kPolski(QStringLiteral("[\u0105\u0107\u0119\u0142\u0144\u00F3\u015B\u017A\u017C"
                                                "\u0104\u0106\u0118\u0141\u0143\u00D3\u015A\u0179\u017B]"
                                                "|\\b(?:Kasuj|rejestr|pracy|Przerwij|Zamknij|Wyszukiwanie|"
                                                "sterownika|Skasuj|ustawienia|Urz)\\b"));

// kiedy names the situation in each failure message, so one helper serves every test.
void sprawdzTeksty(TFrmGui& okno, const char* kiedy)
{
    const TModulJezyka& jezyk = *okno.Jezyk();
    const std::vector<TekstyOkien::Tekst> teksty = TekstyOkien::zbierz(&okno);
    // Requiring more than 20 texts keeps the loop from passing trivially when the collector finds
    // nothing.
    EXPECT_GT(teksty.size(), 20u) << kiedy;
    for (const TekstyOkien::Tekst& t : teksty) {
        EXPECT_FALSE(kGolyKlucz.match(t.tekst).hasMatch())
            << kiedy << ": " << t.gdzie.toStdString() << " shows the bare key " << t.tekst.toStdString();
        EXPECT_FALSE(kPolski.match(t.tekst).hasMatch())
            << kiedy << ": " << t.gdzie.toStdString() << " shows Polish: " << t.tekst.toStdString();
        // Controls without a tag, or with a negative one, have no key to check and are skipped.
        if (t.tag && *t.tag >= 0) {
            // The key is the tag padded to four digits plus "00", so tag 51 gives "005100", the
            // same six-digit form kGolyKlucz rejects when it is shown bare.
            const QString klucz = QStringLiteral("%1").arg(*t.tag, 4, 10, QLatin1Char('0')) + QStringLiteral("00");
            // A control may be empty only when section 4 of the language file holds no text for
            // its key.
            const bool maTekst = !jezyk.TekstSekcji(4, klucz, {}).isEmpty();
            if (maTekst) {
                EXPECT_FALSE(t.tekst.isEmpty()) << kiedy << ": " << t.gdzie.toStdString() << " is empty";
            }
        }
    }
    // The gauge menu names the parameters of its items' Tags, not the component texts of those Tags.
    for (QAction* a : kontrolkaOkna<QMenu>(okno, "menuWskazniki")->actions())
        EXPECT_EQ(a->text(), jezyk.NazwaParametru(TModulJezyka::Tag(a).value_or(-1))) << kiedy;
}

}  // namespace

using TFrmGuiJezyk = OknoTestowe;

TEST_F(TFrmGuiJezyk, FirstStartShowsNoBareKeys)
{
    // No language file exists yet: the controls are built before the English file is written.
    TFrmGui& oknoJezyka = utworz();
    // The ASSERT stops the test if the module reports no languages, because every later comparison
    // reads texts from them.
    ASSERT_TRUE(oknoJezyka.Jezyk()->SaJezyki());
    sprawdzTeksty(oknoJezyka, "first start");
    const int strona = stronyOkna(oknoJezyka)->indexOf(kontrolkaOkna(oknoJezyka, "atbsNastawy"));
    // The settings tab's caption must be component text 51, and the connect action's caption
    // component text 5.
    EXPECT_EQ(stronyOkna(oknoJezyka)->tabText(strona), oknoJezyka.Jezyk()->TekstKomponentu(51));
    EXPECT_EQ(kontrolkaOkna<QAction>(oknoJezyka, "menuPolaczRozlacz")->text(), oknoJezyka.Jezyk()->TekstKomponentu(5));
}

TEST_F(TFrmGuiJezyk, FirstStartBesideTheShippedEnglishFileShowsEnglish)
{
    // The build puts Lang/English.lng beside the program; the fresh settings hold no language.
    QDir().mkpath(folderJezykow() + QStringLiteral("/Lang"));
    // QFile::copy does not overwrite an existing file, so a failed copy stops the test rather than
    // leaving an unknown file in place.
    ASSERT_TRUE(QFile::copy(TModulJezyka::ZasobAngielski, folderJezykow() + QStringLiteral("/Lang/English.lng")));
    TFrmGui& oknoJezyka = utworz();
    EXPECT_EQ(oknoJezyka.Jezyk()->AktualnyJezyk, TModulJezyka::IdAngielski);
    // Exactly one language is offered, the copied English file, and its item must be the checked
    // one.
    ASSERT_EQ(kontrolkaOkna<QMenu>(oknoJezyka, "menuJezyk")->actions().size(), 1);
    EXPECT_TRUE(kontrolkaOkna<QMenu>(oknoJezyka, "menuJezyk")->actions().first()->isChecked());
    sprawdzTeksty(oknoJezyka, "first start beside English.lng");
}

TEST_F(TFrmGuiJezyk, AStartAfterDeletingAllSettingsShowsEnglish)
{
    utworz();
    QAction* skasuj = okno->findChild<QAction*>(QStringLiteral("Skasujwszystkiezapisaneustawienia1"));
    ASSERT_NE(skasuj, nullptr);
    // The confirmation prompt is answered Yes in advance, so deleting the settings goes ahead.
    prompts->answers = {Prompts::Answer::Yes};
    okno->show();
    skasuj->trigger();
    ASSERT_FALSE(ustawienia->keyExists());
    // Destroying the window makes the next utworz build a fresh one from the emptied settings.
    okno.reset();

    TFrmGui& nowe = utworz();
    EXPECT_EQ(nowe.Jezyk()->AktualnyJezyk, TModulJezyka::IdAngielski);
    EXPECT_TRUE(kontrolkaOkna<QMenu>(nowe, "menuJezyk")->actions().first()->isChecked());
    sprawdzTeksty(nowe, "start after deleting all settings");
}

TEST_F(TFrmGuiJezyk, AWindowCreatedLaterIsTranslatedBeforeItIsShown)
{
    TFrmGui& oknoJezyka = utworz();
    auto* ostrzezenie = new TFrmOstrzezenieGwarancyjne(&oknoJezyka);
    ostrzezenie->show();
    // The title and both captions are compared right after show, so the window must already be
    // translated by then.
    EXPECT_EQ(ostrzezenie->windowTitle(), oknoJezyka.Jezyk()->TekstDialogu(13));
    EXPECT_EQ(ostrzezenie->Panel1->text(), oknoJezyka.Jezyk()->TekstKomponentu(580));
    EXPECT_EQ(ostrzezenie->BitBtn1->text(), oknoJezyka.Jezyk()->TekstKomponentu(581));
    delete ostrzezenie;
}

TEST_F(TFrmGuiJezyk, ALanguageChangeKeepsWhatTheOpenReadChoiceWindowShows)
{
    TFrmGui& oknoJezyka = utworz();
    TFrmOdczytUstawien& wybor = *Pokoj<OknaProgramu>(oknoJezyka).OdczytUstawien();
    // The mode is set before the language change, so the test can check that the change keeps it.
    wybor.UstawTryb(TFrmOdczytUstawien::TrybProgram);
    wybor.show();
    // Triggering the first language item reloads the texts, which refills the mode list.
    kontrolkaOkna<QMenu>(oknoJezyka, "menuJezyk")->actions().first()->trigger();
    // The list is refilled from the language file; the mode and its confirm caption stay.
    ASSERT_EQ(wybor.cbxTrybPracy->count(), 2);
    EXPECT_EQ(wybor.cbxTrybPracy->itemText(1), oknoJezyka.Jezyk()->TekstListy(TFrmOdczytUstawien::TagListyTrybow, 11));
    // The current entry still carries TrybProgram as its data after the refill.
    EXPECT_EQ(wybor.cbxTrybPracy->currentData().toInt(), TFrmOdczytUstawien::TrybProgram);
    EXPECT_EQ(wybor.Button2->text(), oknoJezyka.Jezyk()->TekstKomponentu(TFrmOdczytUstawien::TagCzytaj));
    wybor.hide();
}
