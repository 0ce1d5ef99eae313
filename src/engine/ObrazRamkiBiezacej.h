#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

/// One live-data frame as the engine decoded it: everything the displays show of a frame, so
/// that no one else reads its bytes. The engine keeps the latest in its application state.
struct ObrazRamkiBiezacej
{
    /// Live parameters a frame can carry have ids below this.
    static constexpr int ParametrowRamki = 20;

    /// How one live parameter was read.
    struct Wartosc
    {
        bool jest = false;  ///< false: the frame carries no such parameter
        double wartosc = 0.0;
        bool ustawTryb = false;  ///< the display's voltage mode is set to `napiecie`
        bool napiecie = false;
    };

    /// One pair of an injector row: injection time in ms and the right value.
    struct ParaWtrysku
    {
        double lewa = 0.0;
        double prawa = 0.0;
    };

    /// The map-learning row: kind 2 petrol map, 3 gas map; at most one map column of cells.
    struct WierszMapy
    {
        int rodzaj = 0;
        int indeks = 0;
        std::vector<std::uint8_t> komorki;
    };

    struct Autokalibracja
    {
        int stan = 0;
        int maskaFaz = 0;
        int flagi = 0;
    };

    /// The raw values the map chart follows (its live cursor, history and correction point).
    struct DaneWykresuMapy
    {
        /// A live frame long enough to carry them; the chart ignores any other.
        bool sa = false;
        bool bitPaliwa = false;  ///< status byte A bit 1
        int obrotySurowe = 0;  ///< parameter 1's raw word
        int obciazenie = 0;  ///< parameter 2's raw byte
        int obciazenieSlowo = 0;  ///< parameter 3's raw word, the load some controllers use instead
        int cisnienieGazu = 0;  ///< parameter 4's raw word
        int sonda1 = 0;  ///< parameter 7's raw word
        int sonda2 = 0;  ///< parameter 8's raw word
        int temperaturaReduktora = 0;  ///< the low byte of parameter 5, 128 for 0 °C
        int temperaturaGazu = 0;  ///< the low byte of parameter 6
        int czasBenzyny = 0;  ///< the last byte of block 1: the petrol time position
        int znacznikBloku4 = 0;  ///< block 4's first byte: 27 when new map rows are pending
        int rodzajBloku4 = 0;  ///< block 4's third byte
    };

    /// Operating mode: 0 petrol, 1 waiting, 2 switching over, 3 gas.
    int tryb = 0;
    bool stacyjka = false;
    bool flagaPaliwa = false;
    bool flaga2 = false;
    /// The engine turns (status byte B bit 3).
    bool obroty = false;
    /// The injection times are shown highlighted.
    bool wyroznienie = false;
    bool bladBiezacy = false;
    bool widokNapiec = false;
    int typKomunikatu = 0;
    int flagiKomunikatu = 0;
    /// By parameter id.
    std::array<Wartosc, ParametrowRamki> parametry{};
    /// The fuel level the frame carries (normal view only).
    std::optional<int> poziomPaliwaZRamki;
    /// The fuel level after the frame: the frame's, or in voltage view the engine's last one.
    int poziomPaliwa = 0;
    /// Every pair block 3 carries inside the frame, in row order.
    std::vector<ParaWtrysku> wtryski;
    std::optional<WierszMapy> wierszMapy;
    std::optional<Autokalibracja> kalibracja;
    DaneWykresuMapy wykresMapy;
    /// The frame's bytes as received, for the oscilloscope's recording.
    std::vector<std::uint8_t> ramka;

    bool NaBenzynie() const { return tryb == 0; }
    /// Parameter id as read; an id the frame cannot carry reads as absent.
    Wartosc Parametr(int id) const
    {
        return id >= 0 && id < ParametrowRamki ? parametry[static_cast<std::size_t>(id)] : Wartosc{};
    }
    /// The pair for shown row k; rows the block does not reach get 0.0 and 0.0.
    ParaWtrysku Wtrysk(std::size_t k) const { return k < wtryski.size() ? wtryski[k] : ParaWtrysku{}; }
};
