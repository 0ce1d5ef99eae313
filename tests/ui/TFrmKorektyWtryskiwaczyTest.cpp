/*
 * Tests the window of per-cylinder correction rows and injector boxes: first standalone, with its
 * host callbacks recording reports and blocked marks, then opened from the engine editor inside
 * the test program window. The standalone checks cover which rows and boxes each cylinder count
 * shows, the bit mask a box click sends, and a controller mask that sets boxes without echoing.
 * The in-window checks cover how settings 9, 29, 118 and 179 shape the window, that closing it
 * requests the settings again, and that blocked marks reach the side panel's injector rows.
 */
#include "KontrolkiOkna.h"
#include "OknaProgramu.h"
#include "OknaTestowe.h"

#include "LTCzasWtrysku.h"
#include "PanelBoczny.h"
#include "TFrmKorektyWtryskiwaczy.h"

#include <QCheckBox>

namespace {

// One recorded report, keeping the first four callback arguments; the defaulted equality lets
// whole reports be compared in expectations.
struct Zdarzenie
{
    int sender, kod, numer, wartosc;
    bool operator==(const Zdarzenie&) const = default;
};

/// The window alone, with its reports and the blocked marks recorded.
struct OknoKorekt
{
    TFrmKorektyWtryskiwaczy okno;
    std::vector<Zdarzenie> zdarzenia;
    std::vector<std::pair<int, bool>> blokady;

    explicit OknoKorekt(int cylindry)
    {
        // Reports are recorded in order, so tests can check the mask after each successive click.
        okno.Gospodarz.OnKomunikat = [this](int s, int k, int n, int w, void*, const std::uint8_t*, int) {
            zdarzenia.push_back({s, k, n, w});
        };
        okno.Gospodarz.ZablokujWtryskiwacz = [this](int p, bool z) { blokady.emplace_back(p, z); };
        // Every requested address gets an editable setting with value 128 out of 255.
        okno.Gospodarz.PobierzNastawe = [](int adres) {
            TNastawa n;
            n.Address = adres;
            n.Flags = 1;
            n.Max = 255;
            n.Value = 128;
            return n;
        };
        okno.LiczbaCylindrow = cylindry;
        TFrmKorektyWtryskiwaczy::Nastawy a;
        TFrmKorektyWtryskiwaczy::Nastawy b;
        // Correction set A reads addresses 96 to 103 and set B reads 104 to 111, so row i of A
        // carries address 96 + i.
        for (int i = 0; i < 8; ++i) {
            a[static_cast<std::size_t>(i)] = okno.Gospodarz.PobierzNastawe(96 + i);
            b[static_cast<std::size_t>(i)] = okno.Gospodarz.PobierzNastawe(104 + i);
        }
        okno.UstawKorektyA(a);
        okno.UstawKorektyB(b);
    }
};

// Uses isHidden rather than isVisible because the window is never shown, so isVisible would be
// false for every control.
int widocznych(const auto& kontrolki)
{
    int n = 0;
    for (const QWidget* k : kontrolki)
        n += k->isHidden() ? 0 : 1;
    return n;
}

}  // namespace

TEST(TFrmKorektyWtryskiwaczy, RowsAndBoxesShownByCylinderCount)
{
    struct Przypadek
    {
        int cylindry;
        int wierszeA;
        int wierszeB;
    };
    // Only four, six and eight cylinders show A rows and their boxes; five and seven show B rows
    // alone, while three and ten show nothing.
    const Przypadek przypadki[] = {{4, 4, 4}, {5, 0, 5}, {6, 6, 6}, {7, 0, 7}, {8, 8, 8}, {3, 0, 0}, {10, 0, 0}};
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.cylindry);
        OknoKorekt k(p.cylindry);
        EXPECT_EQ(widocznych(k.okno.A), p.wierszeA);
        EXPECT_EQ(widocznych(k.okno.W), p.wierszeA);
        EXPECT_EQ(widocznych(k.okno.B), p.wierszeB);
        for (int i = 0; i < p.wierszeA; ++i)
            EXPECT_FALSE(k.okno.A[static_cast<std::size_t>(i)]->isHidden()) << "first rows are shown";
    }
}

TEST(TFrmKorektyWtryskiwaczy, ClickingABoxSendsTheMaskOfTheShownBoxes)
{
    OknoKorekt k(6);
    k.okno.W[0]->click();
    k.okno.W[1]->click();
    ASSERT_EQ(k.zdarzenia.size(), 2u);
    // Box i is bit i of the mask, so W[0] gives 1 and W[0] plus W[1] gives 3; each click also
    // marks gas time 28 + i as blocked.
    EXPECT_EQ(k.zdarzenia[0], (Zdarzenie{3, 2, 179, 1}));
    EXPECT_EQ(k.zdarzenia[1], (Zdarzenie{3, 2, 179, 3}));
    EXPECT_EQ(k.blokady, (std::vector<std::pair<int, bool>>{{28, true}, {29, true}}));

    // A hidden box does not count for six cylinders.
    k.zdarzenia.clear();
    // W[7] is hidden with six cylinders, so checking it still leaves the sent mask at 3.
    k.okno.W[7]->setChecked(true);
    ASSERT_EQ(k.zdarzenia.size(), 1u);
    EXPECT_EQ(k.zdarzenia[0].wartosc, 3);
}

TEST(TFrmKorektyWtryskiwaczy, MaskFromTheControllerSetsBoxesWithoutSendingButMarksRows)
{
    OknoKorekt k(8);
    // 0x81 sets bits 0 and 7, which checks W[0] and W[7] and marks gas times 28 and 35.
    k.okno.UstawMaske(0x81);
    EXPECT_TRUE(k.zdarzenia.empty());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(k.okno.W[static_cast<std::size_t>(i)]->isChecked(), i == 0 || i == 7) << i;
    EXPECT_EQ(k.blokady, (std::vector<std::pair<int, bool>>{{28, true}, {35, true}}));
    EXPECT_EQ(k.okno.Maska(), 0x81);
}

TEST(TFrmKorektyWtryskiwaczy, AnOtherCylinderCountSendsMaskZero)
{
    OknoKorekt k(5);
    // With five cylinders no box counts, so a check still sends mask 0.
    k.okno.W[0]->setChecked(true);
    ASSERT_EQ(k.zdarzenia.size(), 1u);
    EXPECT_EQ(k.zdarzenia[0], (Zdarzenie{3, 2, 179, 0}));
}

TEST(TFrmKorektyWtryskiwaczy, RowEditsReportTheirSetting)
{
    OknoKorekt k(4);
    // Clicks each visible tool button on row 2 of A; every resulting report carries that row's
    // address, 96 + 2 = 98.
    const auto wPrawo = k.okno.A[2]->findChildren<QToolButton*>();
    ASSERT_GE(wPrawo.size(), 2);
    for (QToolButton* b : wPrawo)
        if (b->isVisibleTo(k.okno.A[2]))
            b->click();
    ASSERT_FALSE(k.zdarzenia.empty());
    for (const auto& z : k.zdarzenia) {
        EXPECT_EQ(z.sender, 3);
        EXPECT_EQ(z.kod, KomendaSilnika::ZmianaNastawy);
        EXPECT_EQ(z.numer, 98);
    }
}

using TFrmKorektyWtryskiwaczyOkno = OknaTestowe;

TEST_F(TFrmKorektyWtryskiwaczyOkno, OpensFromTheEngineTakesOverSetting9AndReadsSettingsOnClose)
{
    utworzZPodgladem();
    identyfikacjaLacza(6);
    nastawa(9, 1);
    opcje(9, 3);
    nastawa(29, 4);
    nastawa(118, 0x01);  // boxes enabled, opening-time corrections not available
    // 0x21 sets bits 0 and 5, so with six cylinders boxes W[0] and W[5] start checked.
    nastawa(179, 0x21);
    for (int a = 96; a <= 111; ++a)
        nastawa(a, 130);
    LTKontrolkaNastawy1* glowny = edytorNastawy(*okno, 9);

    ASSERT_NO_FATAL_FAILURE(przyciskEdytora(9));
    TFrmKorektyWtryskiwaczy* w = Pokoj<OknaProgramu>(*okno).KorektyWtryskiwaczy();
    EXPECT_TRUE(glowny->isHidden());
    EXPECT_EQ(w->LiczbaCylindrow, 6);
    EXPECT_TRUE(w->W[0]->isChecked());
    EXPECT_TRUE(w->W[5]->isChecked());
    EXPECT_TRUE(w->W[0]->isEnabled());
    // Bit 5 maps to gas time 28 + 5 = 33, so the sixth injector row is switched off.
    EXPECT_FALSE(Pokoj<PanelBoczny>(*okno).ListaWtryskow()[5]->Wlaczony());  // gas time 33: injector 6 is switched off
    EXPECT_TRUE(Pokoj<PanelBoczny>(*okno).ListaWtryskow()[1]->Wlaczony());
    EXPECT_FALSE(zablokowany(w->A[0]));
    EXPECT_TRUE(zablokowany(w->B[0]));  // the controller lacks opening-time corrections
    // The follow-up injection editor shows setting 29's value of 4.
    EXPECT_EQ(w->EdytorDotrysku->Nastawa().Value, 4);

    // The type editor edits setting 9, so the main editor shows 2 once the window closes and the
    // settings are read back.
    wybierz(w->EdytorTypu, 2);
    wyslane.clear();
    w->close();
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::CzytajNastawy, 0}}));
    EXPECT_FALSE(glowny->isHidden());
    EXPECT_EQ(glowny->Nastawa().Value, 2);
}

TEST_F(TFrmKorektyWtryskiwaczyOkno, BoxesDisabledWithoutSetting118Bit0AndEverythingLockedOffline)
{
    // No link identification happens here, so every editor in the window stays locked.
    utworzZPodgladem();
    for (int a : {9, 29, 96, 97, 98, 99, 104, 105, 106, 107})
        nastawa(a, 128);
    nastawa(118, 0x01);
    // A four-cylinder car's file whose setting 118 lacks bit 0: the file's value counts.
    otworzPlikUstawien({{118, 0x02}});
    ASSERT_NO_FATAL_FAILURE(przyciskEdytora(9));
    TFrmKorektyWtryskiwaczy* w = Pokoj<OknaProgramu>(*okno).KorektyWtryskiwaczy();
    EXPECT_FALSE(w->W[0]->isEnabled());
    EXPECT_TRUE(zablokowany(w->EdytorTypu));
    EXPECT_TRUE(zablokowany(w->EdytorDotrysku));
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(zablokowany(w->A[i]));
        EXPECT_TRUE(zablokowany(w->B[i]));
    }
    wyslane.clear();
    w->close();
    EXPECT_EQ(wyslane, (Komendy{{KomendaSilnika::CzytajNastawy, 0}}));
}

TEST_F(TFrmKorektyWtryskiwaczyOkno, BlockedMarksReachTheInjectorRows)
{
    utworz();
    // Gas time 30 maps to the third row (index 2) only; unblocking it switches that row back on.
    Pokoj<PanelBoczny>(*okno).ZablokujWtryskiwacz(30, true);
    for (std::size_t i = 0; i < Pokoj<PanelBoczny>(*okno).ListaWtryskow().size(); ++i)
        EXPECT_EQ(Pokoj<PanelBoczny>(*okno).ListaWtryskow()[i]->Wlaczony(), i != 2) << i;  // row 3 carries gas time 30
    Pokoj<PanelBoczny>(*okno).ZablokujWtryskiwacz(30, false);
    EXPECT_TRUE(Pokoj<PanelBoczny>(*okno).ListaWtryskow()[2]->Wlaczony());
}
