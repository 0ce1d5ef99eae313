/*
 * Tests LogikaNastawy, the widget-free logic of a setting editor. KrokStrzalki turns an arrow step
 * into a clamped value, an optional event and new limits for a paired setting. WyborZListy and
 * PozycjaWartosci map between list positions and option values and decide what happens to the
 * editor's button. UkladRodzaju places label, list panel, arrows and button inside one line for
 * each RodzajEdytora. Every function takes plain values, and each result is compared field by
 * field.
 */
#include "LogikaNastawy.h"
#include "ZdarzeniaKontrolek.h"
#include "ZdarzeniePrinter.h"

#include <gtest/gtest.h>
#include <vector>

using namespace LogikaNastawy;

namespace {

namespace Z = ZdarzenieKontrolki;

// Builds a setting at address adres with its value and limits. Flags is always 1 for the settings
// built here.
TNastawa nastawa(int adres, int wartosc, int min, int max)
{
    TNastawa n;
    n.Address = adres;
    n.Value = wartosc;
    n.Flags = 1;
    n.Min = min;
    n.Max = max;
    return n;
}

/// The editor's report of a new value.
Zdarzenie zmiana(int adres, int wartosc)
{
    // A Zdarzenie of kind ZmianaNastawy carrying the address and the new value, the form the
    // expected change events take.
    return {Z::ZmianaNastawy, adres, wartosc};
}

}  // namespace

TEST(LogikaNastawy, ArrowStepClampsReportsAndMovesThePartnersLimit)
{
    struct Case
    {
        const char* name;
        TNastawa setting;
        int proposed;
        std::optional<int> partnerValue;
        int expectedValue;
        std::optional<Zdarzenie> expectedEvent;
        std::optional<int> expectedPartnerMin, expectedPartnerMax;
    };
    // Addresses 36 and 44 are partners. 36's resulting value becomes 44's maximum, and 44's
    // becomes 36's minimum. A step that would cross the partner's value is held there and reports
    // a limit event instead of a change. A value clamped back to the current one reports nothing;
    // for example, setting 3 at 125 stepped to 126 stays 125 with no event. Address 45 with the
    // same numbers gets no partner limits.
    const Case cases[] = {
        {"a step within the limits", nastawa(3, 60, 5, 125), 61, {}, 61, zmiana(3, 61), {}, {}},
        {"clamped at the maximum: nothing", nastawa(3, 125, 5, 125), 126, {}, 125, {}, {}, {}},
        {"clamped at the minimum: nothing", nastawa(3, 5, 5, 125), 4, {}, 5, {}, {}, {}},
        {"a value outside the limits is pulled in", nastawa(95, 100, 0, 0), 101, {}, 0, zmiana(95, 0), {}, {}},
        {"36 down a step moves 44's maximum", nastawa(36, 52, 50, 255), 51, 50, 51, zmiana(36, 51), {}, 51},
        {"36 onto 44's value", nastawa(36, 51, 50, 255), 50, 50, 50, zmiana(36, 50), {}, 50},
        {"36 held at 44's value",
         nastawa(36, 50, 50, 255),
         49,
         50,
         50,
         Zdarzenie{Z::GranicaObrotowPrzelaczenia},
         {},
         50},
        {"36 held at its maximum away from 44", nastawa(36, 255, 50, 255), 256, 50, 255, {}, {}, 255},
        {"36 without a partner", nastawa(36, 50, 50, 255), 49, {}, 50, {}, {}, {}},
        {"44 up a step moves 36's minimum", nastawa(44, 50, 0, 120), 51, 120, 51, zmiana(44, 51), 51, {}},
        {"44 held at 36's value",
         nastawa(44, 120, 0, 120),
         121,
         120,
         120,
         Zdarzenie{Z::GranicaMinimalnychObrotow},
         120,
         {}},
        {"another setting at its partner's value", nastawa(45, 50, 50, 200), 49, 50, 50, {}, {}, {}},
    };
    for (const auto& c : cases) {
        // partnerValue is empty when no partner value is known. The "36 without a partner" case
        // then returns no partner limits, and its own minimum holds the value.
        const Krok krok = KrokStrzalki(c.setting, c.proposed, c.partnerValue);
        EXPECT_EQ(krok.wartosc, c.expectedValue) << c.name;
        EXPECT_EQ(krok.zdarzenie, c.expectedEvent) << c.name;
        EXPECT_EQ(krok.partnerMin, c.expectedPartnerMin) << c.name;
        EXPECT_EQ(krok.partnerMax, c.expectedPartnerMax) << c.name;
    }
}

TEST(LogikaNastawy, ListChoiceWritesTheChosenOptionAndSetsTheButton)
{
    using P = Wybor::Przycisk;
    struct Case
    {
        const char* name;
        RodzajEdytora kind;
        int value, position, option;
        P expectedButton;
        std::optional<Zdarzenie> expectedEvent;
    };
    // position is the entry picked in the list, -1 for none, and option is the value that entry
    // stands for. The event carries option, not position. No event comes when nothing is picked or
    // option equals the current value. ListaPrzyciskPierwszej switches the button on for position
    // 0 and off otherwise, ListaZPrzyciskiem leaves it, and Lista switches it off.
    const Case cases[] = {
        {"nothing chosen", RodzajEdytora::ListaPrzyciskPierwszej, 1, -1, 0, P::BezZmian, {}},
        {"kind 3, first entry", RodzajEdytora::ListaPrzyciskPierwszej, 1, 0, 0, P::Wlacz, zmiana(12, 0)},
        {"kind 3, another entry", RodzajEdytora::ListaPrzyciskPierwszej, 0, 2, 2, P::Wylacz, zmiana(12, 2)},
        {"kind 4 leaves the button", RodzajEdytora::ListaZPrzyciskiem, 0, 0, 1, P::BezZmian, zmiana(12, 1)},
        {"kind 0 disables it", RodzajEdytora::Lista, 0, 1, 1, P::Wylacz, zmiana(12, 1)},
        {"the value already chosen", RodzajEdytora::ListaZPrzyciskiem, 3, 2, 3, P::BezZmian, {}},
        // A list that starts above 0: the first entry is option 2, never position 0 minus an offset.
        {"first entry of a list starting at 2", RodzajEdytora::Lista, 3, 0, 2, P::Wylacz, zmiana(12, 2)},
    };
    for (const auto& c : cases) {
        const Wybor w = WyborZListy(c.kind, 12, c.value, c.position, c.option);
        EXPECT_EQ(w.przycisk, c.expectedButton) << c.name;
        EXPECT_EQ(w.zdarzenie, c.expectedEvent) << c.name;
    }

    // PozycjaWartosci returns a value's index in the option list, so 5 is at index 2 in {3, 4, 5,
    // 6}. A value below the first option, or an empty list, gives -1.
    const std::vector<int> options{3, 4, 5, 6};
    EXPECT_EQ(PozycjaWartosci(options, 5), 2);
    EXPECT_EQ(PozycjaWartosci(options, 2), -1) << "a value below the list selects nothing";
    EXPECT_EQ(PozycjaWartosci({}, 0), -1);
}

TEST(LogikaNastawy, LayoutKeepsThePartsApartAndInsideTheLine)
{
    // A 400 x 30 line with a 150 px label, a 20 px button, list height 22 and value-box height 24.
    // Kinds 0 to 5 are each laid out and checked against the parts CzesciRodzaju says they have.
    Miary m{.szerokosc = 400, .wysokosc = 30, .etykieta = 150, .przycisk = 20, .wysokoscListy = 22, .wysokoscPola = 24};
    for (int k = 0; k <= 5; ++k) {
        const auto kind = static_cast<RodzajEdytora>(k);
        const Uklad u = UkladRodzaju(kind, m);
        const auto czesci = CzesciRodzaju(kind);
        // CzesciRodzaju returns an optional, and each kind 0..5 must have one. ASSERT ends the
        // test otherwise, so the dereferences below only run on a value.
        ASSERT_TRUE(czesci);
        EXPECT_EQ(u.etykieta, QRect(0, 0, 150, 30)) << k;
        EXPECT_EQ(u.panelListy.left(), 150) << k;
        EXPECT_LE(u.panelListy.right(), 399) << k;
        if (czesci->strzalki) {
            EXPECT_GT(u.panelStrzalek.left(), u.panelListy.right()) << k;
            EXPECT_EQ(u.panelStrzalek.width(), SzerokoscStrzalek) << k;
            EXPECT_EQ(u.strzalki.top(), u.pole.top()) << k << ": arrows level with the value box";
        }
        if (czesci->przycisk) {
            EXPECT_GT(u.panelPrzycisku.left(), u.panelListy.right()) << k;
            EXPECT_EQ(u.panelPrzycisku.right(), 399) << k;
            EXPECT_EQ(u.przycisk.width(), 20) << k;
            // The button's rectangle is in the button panel's own coordinates, so it must end
            // within the panel's width.
            EXPECT_LE(u.przycisk.right(), u.panelPrzycisku.width() - 1) << k;
        }
        if (czesci->strzalki && czesci->przycisk) {
            EXPECT_GT(u.panelPrzycisku.left(), u.panelStrzalek.right()) << k;
        }
    }
    // A line lower than the value box: the box shrinks to fit.
    m.wysokosc = 20;
    // The expected width 400 - 150 - 30 - 10 = 210 is what remains after the label and the other
    // fixed widths. Height 19, one less than the 20 px line, replaces the box's own 24.
    EXPECT_EQ(UkladRodzaju(RodzajEdytora::Liczba, m).pole, QRect(0, 0, 400 - 150 - 30 - 10, 19));
    // A label wider than the line leaves no negative widths.
    m.etykieta = 500;
    // A 500 px label would give 400 - 500; the list panel's width is held at 0 instead.
    EXPECT_EQ(UkladRodzaju(RodzajEdytora::LiczbaZPrzyciskiem, m).panelListy.width(), 0);
}
