#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// Reads one live-data frame (report RamkaBiezaca): the status bytes, the live parameters, the injector
/// pairs, the map-learning row and the autocalibration block. Every read is bounds-checked, and
/// a block whose length would carry it past the frame's end counts as absent.
class DekoderRamkiBiezacej
{
public:
    // Fixed offsets of the frame, counted from the start byte.
    static constexpr int Podtyp = 5;
    static constexpr int DlugoscBloku1 = 7;
    static constexpr int StatusA = 8;
    static constexpr int StatusB = 9;
    static constexpr int TypKomunikatu = 10;
    static constexpr int FlagiKomunikatu = 11;
    static constexpr int Parametr1 = 12;
    static constexpr int Parametr2 = 14;
    static constexpr int PoczatekBloku1 = 8;

    static constexpr std::uint8_t BitWidokuNapiec = 0x10;  // subtype
    static constexpr double JednostkaNapiecia = 0.005;     // volts per step
    static constexpr double JednostkaCzasuWtrysku = 0.004; // ms per step
    static constexpr double JednostkaPrawejWartosci = 0.1;
    static constexpr int KomorekKolumnyMapy = 32;
    static constexpr int KolumnMapy = 32;

    /// How one live parameter was read.
    struct Wartosc
    {
        bool jest = false;       ///< false: the frame carries no such parameter (0.0)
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

    /// The map-learning row: kind 2 petrol map, 3 gas map.
    struct WierszMapy
    {
        int rodzaj = 0;
        int indeks = 0;
        std::span<const std::uint8_t> komorki;
    };

    struct Autokalibracja
    {
        int stan = 0;
        int maskaFaz = 0;
        int flagi = 0;
    };

    explicit DekoderRamkiBiezacej(std::span<const std::uint8_t> ramka);

    /// Byte i of the frame, 0 past its end.
    int bajt(int i) const;
    int slowo(int i) const;

    int Tryb() const { return bajt(StatusA) & 0x03; }
    bool FlagaPaliwa() const { return (bajt(StatusA) & 0x10) != 0; }
    bool FlagaBledu() const { return (bajt(StatusA) & 0x60) != 0; }
    bool Stacyjka() const { return (bajt(StatusB) & 0x01) != 0; }
    bool Flaga2() const { return (bajt(StatusB) & 0x04) != 0; }
    bool Flaga3() const { return (bajt(StatusB) & 0x08) != 0; }
    bool Wyroznienie() const { return (bajt(StatusB) & 0x20) != 0; }
    bool WidokNapiec() const { return (bajt(Podtyp) & BitWidokuNapiec) != 0; }
    int Typ() const { return bajt(TypKomunikatu); }
    int Flagi() const { return bajt(FlagiKomunikatu); }

    /// Offset of block 2's length byte (B).
    int B() const { return m_b; }

    /// The value of live parameter id; skala is the parameter's scale from the engine's table,
    /// indeksModelu the identified model index (parameter 8 reads 0 below model 5).
    Wartosc Parametr(int id, double skala, int indeksModelu) const;
    /// The fuel-level byte in normal view; none in voltage view.
    std::optional<int> PoziomPaliwa() const;
    /// Pairs for `wierszy` shown rows; rows the block does not reach get 0.0 and 0.0.
    std::vector<ParaWtrysku> Wtryski(int wierszy) const;
    std::optional<WierszMapy> Mapa() const;
    std::optional<Autokalibracja> Kalibracja() const;

    /// Writes a map-learning row into the controller image (petrol map at 0, gas map at 1024);
    /// returns the number of cells written. Rows past column 31 and cells past 32 are dropped.
    static int ZapiszWierszMapy(std::span<std::uint8_t> obraz, const WierszMapy& wiersz);

    /// The injection-type text number for the detection window: 42 sequential, 43 semi-sequential,
    /// 44 full group, 0 for "-".
    static int TypWtrysku(int maskaFaz, int cylindrow, double obroty);

private:
    bool blokWRamce(int poczatek, int dlugosc) const;

    std::span<const std::uint8_t> m_ramka;
    int m_b = 0;   // block 2 length byte
    int m_m = 0;
    int m_n3 = 0;  // block 3 length byte
    int m_n = 0;
    int m_q5 = 0;  // block 5 length byte
    int m_q = 0;
    int m_r0 = 0;  // block 6 length byte
    int m_r = 0;
};
