#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

/// One live-data frame's values in the controller's own units; the frame's layout is written
/// in one place (Zakoduj), for the still car and the engine model alike.
struct WartosciRamki
{
    int tryb = 3;  // 0 petrol, 1 waiting, 2 switching over, 3 gas
    bool stacyjka = true;  // ignition
    bool obrotyObecne = false;  // RPM signal present
    bool blad = false;  // a current error
    int typKomunikatu = 0;  // controller state message type and flags
    int flagiKomunikatu = 0;
    int obroty = 0;  // rpm / 10
    int obciazenie = 0;  // %
    int map = 0;  // 0.01 bar
    int cisnienieGazu = 0;  // 0.01 bar
    int lambda1 = 0;  // 0.005 V
    int lambda2 = 0;  // 0.005 V
    int poziomGazu = 0;  // gas-level sensor, 0.02 V
    int diodyPoziomu = 0;  // the gas-level lamps, one bit per lit lamp
    int temperaturaReduktora = 0;  // degrees C
    int temperaturaGazu = 0;  // degrees C
    int akumulator = 0;  // 0.005 V
    std::array<int, 8> czasBenzyny{};  // 0.004 ms
    std::array<int, 8> czasGazu{};  // 0.1 ms

    /// Payload of the live-data reply (frame byte 6 on) for a controller with this many cylinders.
    std::vector<std::uint8_t> Zakoduj(int bajtSesji, int cylindry) const;
    /// The whole frame as the controller sends it, header included (for the oscilloscope pages).
    std::vector<std::uint8_t> Ramka(int cylindry) const;
};

namespace UkladRamkiBiezacej {
constexpr int Dlugosc = 128;  // frame bytes with the known parameter list
constexpr int Naglowek = 6;
constexpr int DlugoscBloku1 = 10;  // the oscilloscope's fixed offsets assume this block 1
/// Block 2's length: the injector pairs start at 36 for family 8 and at 44 for family 12.
constexpr int DlugoscBloku2(int rodzina)
{
    return rodzina == 12 ? 24 : 16;
}
/// The controller family with injector rows for this many cylinders.
constexpr int Rodzina(int cylindry)
{
    return cylindry > 4 ? 12 : 8;
}
/// First byte of block 4 in the frames of a controller that learns its maps; the third byte
/// tells what changed (2: new map rows).
constexpr std::uint8_t ZnacznikOdswiezenia = 27;
constexpr std::uint8_t NoweWierszeMap = 2;
/// Puts block 4 into a live-data payload (frame byte 6 on) whose block 4 is empty: the blocks
/// behind it move back by its length and the payload keeps its size.
void WstawBlok4(std::vector<std::uint8_t>& ladunek, std::span<const std::uint8_t> blok);
}  // namespace UkladRamkiBiezacej
