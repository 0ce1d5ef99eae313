#pragma once

#include <functional>

/// The map chart's owner callback: user data, the chart, kind, first number, second number.
using OnZdarzenieWykresu =
    std::function<void(void* daneUzytkownika, void* wykres, int rodzaj, int pierwsza, int druga)>;

/// Notification kinds of the map chart; the owner sends the matching engine command.
namespace ZdarzenieWykresu {
inline constexpr int Nastawy = 0;  // first setting, count
inline constexpr int KasujMapeBenzyny = 1;  // 0, 0
inline constexpr int KasujMapeGazu = 2;  // 0, 0
inline constexpr int TablicaMnoznika = 3;  // 0, 256
inline constexpr int KomorkiKorekcjiObrotow = 4;  // first cell, cell count
inline constexpr int Algorytm = 8;  // requested algorithm 0 or 1, 0
inline constexpr int ZerujKorekcjeObrotow = 10;  // 100, 0
inline constexpr int Kalibracja = 11;  // 0, 0
inline constexpr int WybranaKrzywa = 12;  // curve code 144..146, 0
inline constexpr int TablicaKorekcji = 13;  // curve code 144..146, 0
inline constexpr int PlaskiMnoznik = 14;  // the value, 0
inline constexpr int PrzeuczMapeGazu = 15;  // 0, 0
inline constexpr int Adaptacja = 16;  // 0, 0
}  // namespace ZdarzenieWykresu
