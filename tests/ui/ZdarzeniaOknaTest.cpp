/*
 * Checks the window-event decisions of ZdarzeniaOkna, which are called without any window: the
 * commands for a changed setting, OBD group visibility, injector rows and their mask, the window a
 * setting button opens, what a page switch does, where a key goes, colour scaling and the errors
 * tab's colour. Most tests are table-driven. Each builds an array of cases, then loops over it
 * with SCOPED_TRACE naming the case, so a failing expectation says which case broke. K values are
 * compared whole with ==.
 */
#include "ZdarzeniaOkna.h"

#include <gtest/gtest.h>

using Z = ZdarzeniaOkna;
using K = Z::Komenda;

TEST(ZdarzeniaOkna, CommandsOfAChangedSetting)
{
    // One changed setting: its address, its new value and the exact ordered list of commands
    // expected, each K built from three ints.
    struct Przypadek
    {
        const char* nazwa;
        int adres;
        int wartosc;
        std::vector<K> komendy;
    };
    // Setting 15 with values 0 to 6 expands into four commands, numbered 120 down to 117, whose
    // second field depends on the value, followed by the plain write {2, 15, v}. The values 7 and
    // -1 get only the plain write. Setting 63 produces no commands here.
    const Przypadek przypadki[] = {
        {"plain setting", 7, 33, {{2, 7, 33}}},
        {"OBD connection with an unknown value", 56, 3, {{2, 56, 3}}},
        {"cylinders", 1, 6, {{2, 1, 6}}},
        {"algorithm goes through the algorithm change", 63, 1, {}},
        {"gas level preset 0", 15, 0, {{120, 40, 0}, {119, 25, 0}, {118, 15, 0}, {117, 5, 0}, {2, 15, 0}}},
        {"gas level preset 1", 15, 1, {{120, 5, 0}, {119, 15, 0}, {118, 25, 0}, {117, 40, 0}, {2, 15, 1}}},
        {"gas level preset 2", 15, 2, {{120, 125, 0}, {119, 95, 0}, {118, 65, 0}, {117, 35, 0}, {2, 15, 2}}},
        {"gas level preset 3", 15, 3, {{120, 35, 0}, {119, 65, 0}, {118, 95, 0}, {117, 125, 0}, {2, 15, 3}}},
        {"gas level preset 4", 15, 4, {{120, 200, 0}, {119, 150, 0}, {118, 100, 0}, {117, 50, 0}, {2, 15, 4}}},
        {"gas level preset 5", 15, 5, {{120, 50, 0}, {119, 100, 0}, {118, 150, 0}, {117, 200, 0}, {2, 15, 5}}},
        {"gas level preset 6", 15, 6, {{120, 25, 0}, {119, 40, 0}, {118, 80, 0}, {117, 120, 0}, {2, 15, 6}}},
        {"gas level without a preset", 15, 7, {{2, 15, 7}}},
        {"gas level negative", 15, -1, {{2, 15, -1}}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(Z::KomendyNastawy(p.adres, p.wartosc), p.komendy);
    }
}

TEST(ZdarzeniaOkna, ObdGroup)
{
    // The values 0 and 2 both hide the group and 1 shows it. Value 3 yields nullopt rather than
    // either answer.
    EXPECT_EQ(Z::WidocznoscObd(0), std::optional<bool>(false));
    EXPECT_EQ(Z::WidocznoscObd(2), std::optional<bool>(false));
    EXPECT_EQ(Z::WidocznoscObd(1), std::optional<bool>(true));
    EXPECT_EQ(Z::WidocznoscObd(3), std::nullopt);
}

TEST(ZdarzeniaOkna, InjectorRowsFollowTheirMode)
{
    const std::vector<bool> wszystkie(8, true);
    struct Przypadek
    {
        const char* nazwa;
        int m;
        int wiersz;
        bool stan;
        std::vector<bool> wynik;
    };
    // Rows are numbered from 1. In mode 1, row 3 turns off indices 0, 2, 4 and 6, the indices
    // sharing index 2's parity. In mode 0, row 4 turns off index 3 alone. Mode 7 falls back to the
    // single-row behaviour, so row 8 affects index 7.
    const Przypadek przypadki[] = {
        {"pairs by parity, odd row off", 1, 3, false, {false, true, false, true, false, true, false, true}},
        {"pairs by parity, even row off", 1, 2, false, {true, false, true, false, true, false, true, false}},
        {"all rows together", 2, 5, false, std::vector<bool>(8, false)},
        {"single row", 0, 4, false, {true, true, true, false, true, true, true, true}},
        {"unknown mode is a single row", 7, 8, false, {true, true, true, true, true, true, true, false}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(Z::PrzelaczWtryskiwacze(wszystkie, p.m, p.wiersz, p.stan), p.wynik);
    }
    // Switching on again with parity brings the same rows back.
    const std::vector<bool> nieparzysteWylaczone = {false, true, false, true, false, true, false, true};
    // Mode 1 with row 7 (index 6) switched on restores the even indices 0, 2, 4 and 6, which gives
    // all eight rows on.
    EXPECT_EQ(Z::PrzelaczWtryskiwacze(nieparzysteWylaczone, 1, 7, true), wszystkie);
}

TEST(ZdarzeniaOkna, InjectorMaskCoversEveryRow)
{
    // Bit i is set when entry i is true. With index 3 false the mask is 0xF7. The vector {false,
    // true, false, true} sets bits 1 and 3, giving 0x0A. An empty vector gives 0.
    EXPECT_EQ(Z::MaskaWtryskiwaczy(std::vector<bool>(8, true)), 0xFF);
    EXPECT_EQ(Z::MaskaWtryskiwaczy({true, true, true, false, true, true, true, true}), 0xF7);
    EXPECT_EQ(Z::MaskaWtryskiwaczy({false, true, false, true}), 0x0A);
    EXPECT_EQ(Z::MaskaWtryskiwaczy({}), 0);
}

TEST(ZdarzeniaOkna, SettingButtonsOpenTheirWindowOrRefuse)
{
    using O = Z::OknoPrzycisku;
    struct Przypadek
    {
        int adres;
        O zUstawieniem;
        O bezUstawienia;
    };
    const Przypadek przypadki[] = {
        {3, O::UstawieniaObrotow, O::NieObslugiwane},
        {4, O::WykrywanieTypuWtrysku, O::WykrywanieTypuWtrysku},
        {9, O::KorektyWtryskiwaczy, O::KorektyWtryskiwaczy},
        {15, O::Wpg, O::Wpg},
        {34, O::OpoznieniePrzelaczenia, O::OpoznieniePrzelaczenia},
        {39, O::UstawieniaDzwieku, O::NieObslugiwane},
        {177, O::SzybkiStart, O::NieObslugiwane},
        {184, O::UstawieniaAA, O::UstawieniaAA},
        {5, O::Brak, O::Brak},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.adres);
        // The lambda answers whether a given setting is present. Addresses 4, 9, 15, 34 and 184
        // open their window either way. Address 5 gives Brak either way.
        EXPECT_EQ(Z::OknoDlaPrzycisku(p.adres, [](int) { return true; }), p.zUstawieniem);
        EXPECT_EQ(Z::OknoDlaPrzycisku(p.adres, [](int) { return false; }), p.bezUstawienia);
    }
    // The RPM window depends on setting 181, the sound window on 180, not on the pressed one.
    EXPECT_EQ(Z::OknoDlaPrzycisku(3, [](int a) { return a == 181; }), O::UstawieniaObrotow);
    // A predicate true only for 39 still gets a refusal, because the sound window checks setting
    // 180.
    EXPECT_EQ(Z::OknoDlaPrzycisku(39, [](int a) { return a == 39; }), O::NieObslugiwane);
}

TEST(ZdarzeniaOkna, WhatEachPageSwitchDoes)
{
    using S = Z::Strona;
    struct Przypadek
    {
        S strona;
        bool bledy;
        std::optional<int> tryb;
        bool automatyczne;
        bool oscyloskop;
        bool nastawa11;
    };
    // Serwis is the only case that leaves the data mode unset. Kalibracja alone turns on automatic
    // placement. ParametryAuta alone sets the size of setting 11.
    const Przypadek przypadki[] = {
        {S::ParametryAuta, false, 103, false, false, true},
        {S::Nastawy, false, 102, false, false, false},
        {S::Kalibracja, false, 102, true, false, false},
        {S::Mapy, false, 102, false, false, false},
        {S::Oscyloskop, false, 103, false, true, false},
        {S::Obd, false, 103, false, false, false},
        {S::Serwis, false, std::nullopt, false, false, false},
        {S::FirmWare, false, 103, false, false, false},
        {S::Bledy, true, 103, false, false, false},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(static_cast<int>(p.strona));
        const Z::SkutkiStrony s = Z::SkutkiZmianyStrony(p.strona);
        EXPECT_EQ(s.czytajBledy, p.bledy);
        EXPECT_EQ(s.trybDanych, p.tryb);
        EXPECT_EQ(s.rozmieszczenieAutomatyczne, p.automatyczne);
        EXPECT_EQ(s.ukladOscyloskopu, p.oscyloskop);
        // The wide-displays flag is expected to match the oscilloscope layout flag in every case.
        EXPECT_EQ(s.szerokieWyswietlacze, p.oscyloskop);
        EXPECT_EQ(s.rozmiarNastawy11, p.nastawa11);
    }
}

TEST(ZdarzeniaOkna, KeyRouting)
{
    using S = Z::Strona;
    using C = Z::CelKlawisza;
    struct Przypadek
    {
        const char* nazwa;
        S strona;
        int klawisz;
        Qt::KeyboardModifiers mod;
        bool suwak;
        std::vector<C> cele;
    };
    const Qt::KeyboardModifiers brak = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    // Targets are listed in the order they receive the key. A shortcut adds its open or save
    // target after the page's own target. An extra Alt cancels the shortcut. The slider, when
    // present, always comes last.
    const Przypadek przypadki[] = {
        {"arrow on maps", S::Mapy, Qt::Key_Up, brak, false, {C::Wykres}},
        {"arrow on the oscilloscope", S::Oscyloskop, Qt::Key_Left, brak, false, {C::Oscyloskop}},
        {"arrow on settings", S::Nastawy, Qt::Key_Up, brak, false, {}},
        {"ctrl+O on the oscilloscope", S::Oscyloskop, Qt::Key_O, ctrl, false, {C::Oscyloskop, C::OtworzOscyloskop}},
        {"ctrl+O elsewhere", S::Nastawy, Qt::Key_O, ctrl, false, {C::OtworzUstawienia}},
        {"ctrl+S on the oscilloscope", S::Oscyloskop, Qt::Key_S, ctrl, false, {C::Oscyloskop, C::ZapiszOscyloskop}},
        {"ctrl+S on maps", S::Mapy, Qt::Key_S, ctrl, false, {C::Wykres, C::ZapiszUstawienia}},
        {"ctrl+alt+S is no shortcut", S::Nastawy, Qt::Key_S, ctrlAlt, false, {}},
        {"plain S is no shortcut", S::Nastawy, Qt::Key_S, brak, false, {}},
        {"slider takes keys last", S::Kalibracja, Qt::Key_Right, brak, true, {C::Suwak}},
        {"slider after the chart", S::Mapy, Qt::Key_O, ctrl, true, {C::Wykres, C::OtworzUstawienia, C::Suwak}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        EXPECT_EQ(Z::CeleKlawisza(p.strona, p.klawisz, p.mod, p.suwak), p.cele);
    }
}

TEST(ZdarzeniaOkna, ColourScalingCutsTowardsZero)
{
    // 0.94 x 255 = 239.7 becomes 239 in every component.
    EXPECT_EQ(Z::SkalujKolor(0xFFFFFF, 0.94), 0xEFEFEFu);
    // Each byte is scaled and truncated separately. For example, 0x53 = 83 gives 83 × 0.94 =
    // 78.02, which truncates to 0x4E, and 0xFF gives 0xEF.
    EXPECT_EQ(Z::SkalujKolor(0x5353FF, 0.94), (0x4Eu << 16) | (0x4Eu << 8) | 0xEFu);
    // 128 × 2.5 = 320 is clamped to 255 in each byte, so the result is 0xFFFFFF.
    EXPECT_EQ(Z::SkalujKolor(0x808080, 2.5), 0xFFFFFFu);
    EXPECT_EQ(Z::SkalujKolor(0x123456, 0.0), 0u);
}

TEST(ZdarzeniaOkna, OnlyTheErrorsTabTurnsRedAndOnlyWithTheFlag)
{
    const unsigned twarz = 0xF0F0F0;
    // The red 0x5353FF appears only when both the first and second arguments are true. Otherwise
    // the face colour passed in comes back unchanged.
    EXPECT_EQ(Z::KolorTlaZakladki(true, true, twarz), 0x5353FFu);
    EXPECT_EQ(Z::KolorTlaZakladki(true, false, twarz), twarz);
    EXPECT_EQ(Z::KolorTlaZakladki(false, true, twarz), twarz);
}
