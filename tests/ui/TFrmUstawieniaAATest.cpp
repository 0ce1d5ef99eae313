/*
 * Tests of the adaptation settings window. Settings 185 and 186 are shown as signed percentages
 * around 128. While open, the window takes over the main window's editor of setting 184 and hands
 * the value back on close. That editor is locked while a settings file is open, and a list choice
 * is reported through OnKomunikat. The fixture tests build the main window with utworz, seed
 * values with nastawa and opcje, and open the window through the editor's button.
 */
#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknaTestowe.h"

#include "StronaNastaw.h"
#include "TFrmUstawieniaAA.h"

#include <QLineEdit>

using TFrmUstawieniaAAOkno = OknaTestowe;

TEST_F(TFrmUstawieniaAAOkno, ShowsTheAdaptationResultsAroundTheNeutral128)
{
    utworz();
    struct Przypadek
    {
        int s185, s186;
        const char* tekst4;
        const char* tekst3;
    };
    // Each shown value is the raw setting minus 128. For example, 133 gives "5 [%]" and 120 gives
    // "-8 [%]", while the ends 0 and 255 give "-128 [%]" and "127 [%]".
    const Przypadek przypadki[] = {
        {133, 120, "5 [%]", "-8 [%]"}, {128, 128, "0 [%]", "0 [%]"}, {0, 255, "-128 [%]", "127 [%]"}};
    for (const auto& p : przypadki) {
        nastawa(185, p.s185);
        nastawa(186, p.s186);
        ASSERT_NO_FATAL_FAILURE(przyciskEdytora(184));
        EXPECT_EQ(Pokoj<OknaProgramu>(*okno).UstawieniaAA()->Label4->text(), QString::fromLatin1(p.tekst4));
        EXPECT_EQ(Pokoj<OknaProgramu>(*okno).UstawieniaAA()->Label3->text(), QString::fromLatin1(p.tekst3));
        // The window is closed before the next case presses the editor's button again.
        Pokoj<OknaProgramu>(*okno).UstawieniaAA()->close();
    }
}

TEST_F(TFrmUstawieniaAAOkno, HostsSetting184AndHandsTheValueBackOnClose)
{
    utworz();
    nastawa(63, 1);  // the adaptation editor is the one shown
    nastawa(184, 1);
    // Three options give the list an index 2 to choose later.
    opcje(184, 3);
    // The visibility of the adaptation settings is taken from the algorithm setting, so the editor
    // of 184 is shown before the test asserts that it is.
    Pokoj<StronaNastaw>(*okno).UstawWidocznoscNastawAdaptacji(
        okno->Silnik()->OdczytajNastawe(AdresNastawy::Algorytm).Value);
    LTKontrolkaNastawy1* glowny = edytorNastawy(*okno, 184);
    ASSERT_FALSE(glowny->isHidden());

    ASSERT_NO_FATAL_FAILURE(przyciskEdytora(184));
    TFrmUstawieniaAA* w = Pokoj<OknaProgramu>(*okno).UstawieniaAA();
    EXPECT_TRUE(glowny->isHidden());
    EXPECT_EQ(w->Edytor->Rodzaj(), RodzajEdytora::Lista);
    EXPECT_FALSE(w->Edytor->isHidden());
    EXPECT_EQ(w->Edytor->Lista()->currentIndex(), 1);
    EXPECT_FALSE(zablokowany(w->Edytor));

    wybierz(w->Edytor, 2);
    // Rejecting still hands the chosen value back: the main editor shows 2 afterwards.
    w->reject();  // Escape
    EXPECT_FALSE(glowny->isHidden());
    EXPECT_EQ(glowny->Nastawa().Value, 2);
    EXPECT_EQ(glowny->Lista()->currentIndex(), 2);
}

TEST_F(TFrmUstawieniaAAOkno, EditorCannotBeChangedWhileWorkingFromAFile)
{
    utworz();
    nastawa(184, 1);
    opcje(184, 2);
    // A settings file holding 184 is open, so the editor in the window must come up locked.
    otworzPlikUstawien({{184, 1}});
    ASSERT_NO_FATAL_FAILURE(przyciskEdytora(184));
    EXPECT_TRUE(zablokowany(Pokoj<OknaProgramu>(*okno).UstawieniaAA()->Edytor));
    Pokoj<OknaProgramu>(*okno).UstawieniaAA()->close();
}

TEST(TFrmUstawieniaAA, ChoiceInTheWindowReportsASettingChange)
{
    TFrmUstawieniaAA okno;
    std::vector<std::array<int, 4>> zdarzenia;
    // Each message is recorded by its first four arguments, so the single expected message can be
    // compared whole.
    okno.OnKomunikat = [&zdarzenia](int s, int k, int n, int w, void*, const std::uint8_t*, int) {
        zdarzenia.push_back({s, k, n, w});
    };
    // The host answers every address with a setting of Flags 1 and Max 3, so the window builds a
    // usable editor without a main window.
    okno.Gospodarz.PobierzNastawe = [](int adres) {
        TNastawa n;
        n.Address = adres;
        n.Flags = 1;
        n.Max = 3;
        return n;
    };
    okno.show();
    for (int i = 0; i < 3; ++i)
        okno.Edytor->Lista()->addItem(QString::number(i), i);
    okno.Edytor->Lista()->setCurrentIndex(1);
    // The signal is emitted by hand because setCurrentIndex alone does not emit activated, and
    // only activated counts as a user's choice.
    emit okno.Edytor->Lista()->activated(1);
    ASSERT_EQ(zdarzenia.size(), 1u);
    EXPECT_EQ(zdarzenia[0], (std::array<int, 4>{3, 2, 184, 1}));
    okno.close();
}
