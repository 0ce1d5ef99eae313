/*
 * Tests of the injection type detection window. While open, it takes over the main window's editor
 * of setting 4 with all its options. It starts showing "-" as detected with btnUstaw hidden, and
 * it hands the chosen option back on close. Its editor is locked while a settings file is open.
 */
#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknaTestowe.h"

#include "TFrmWykrywanieTypuWtrysku.h"

#include <QLabel>

using TFrmWykrywanieTypuWtryskuOkno = OknaTestowe;

TEST_F(TFrmWykrywanieTypuWtryskuOkno, TakesOverSetting4WithItsOptionsAndHandsTheChoiceBack)
{
    utworz();
    nastawa(4, 0);
    opcje(4, 3);
    LTKontrolkaNastawy1* glowny = edytorNastawy(*okno, 4);
    ASSERT_NO_FATAL_FAILURE(przyciskEdytora(4));
    TFrmWykrywanieTypuWtrysku* w = Pokoj<OknaProgramu>(*okno).WykrywanieTypuWtrysku();
    EXPECT_TRUE(glowny->isHidden());
    EXPECT_EQ(w->Edytor->Numer(), 4);
    ASSERT_EQ(w->Edytor->Lista()->count(), 3);
    // The window's list carries the option texts of the main editor, not just their count.
    EXPECT_EQ(w->Edytor->Lista()->itemText(2), QStringLiteral("option 2"));
    EXPECT_FALSE(zablokowany(w->Edytor));
    // Nothing has been detected yet, so the result shows "-" and there is no button to apply it.
    EXPECT_EQ(w->lblWykryty->text(), QStringLiteral("-"));
    EXPECT_TRUE(w->btnUstaw->isHidden());

    wybierz(w->Edytor, 1);
    // Closing shows the main editor again with option 1 taken from the window.
    w->close();
    EXPECT_FALSE(glowny->isHidden());
    EXPECT_EQ(glowny->Nastawa().Value, 1);
    EXPECT_EQ(glowny->Lista()->currentIndex(), 1);
}

TEST_F(TFrmWykrywanieTypuWtryskuOkno, EditorLockedWhileWorkingFromAFile)
{
    utworz();
    nastawa(4, 0);
    opcje(4, 2);
    // With a settings file open, the window's editor must come up locked.
    otworzPlikUstawien({{4, 1}});
    ASSERT_NO_FATAL_FAILURE(przyciskEdytora(4));
    EXPECT_TRUE(zablokowany(Pokoj<OknaProgramu>(*okno).WykrywanieTypuWtrysku()->Edytor));
    Pokoj<OknaProgramu>(*okno).WykrywanieTypuWtrysku()->close();
}
