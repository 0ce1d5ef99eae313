#pragma once

#include "ObrazRamkiBiezacej.h"
#include "Ramka.h"

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

/// Reads one live-data frame (report RamkaBiezaca): the status bytes, the live parameters, the injector
/// pairs, the map-learning row and the autocalibration block. Every read is bounds-checked, and
/// a block whose length would carry it past the frame's end counts as absent. The frame's layout
/// is described here alone: the oscilloscope's channel offsets are derived from it too.
class DekoderRamkiBiezacej
{
public:
    // Fixed offsets of the frame, counted from the start byte.
    static constexpr int TypRamki = Ramka::Typ;
    static constexpr int Podtyp = Ramka::Podtyp;
    static constexpr int DlugoscBloku1 = 7;
    static constexpr int StatusA = 8;
    static constexpr int StatusB = 9;
    static constexpr int TypKomunikatu = 10;
    static constexpr int FlagiKomunikatu = 11;
    static constexpr int Parametr1 = 12;
    static constexpr int Parametr2 = 14;
    static constexpr int PoczatekBloku1 = 8;

    static constexpr std::uint8_t BitWidokuNapiec = Ramka::PodtypBiezacych::NapieciaPrzetwornikow;
    static constexpr double JednostkaNapiecia = 0.005;  // volts per step
    static constexpr double JednostkaCzasuWtrysku = 0.004;  // ms per step
    static constexpr double JednostkaPrawejWartosci = 0.1;
    static constexpr int KomorekKolumnyMapy = 32;
    static constexpr int KolumnMapy = 32;
    static constexpr std::uint8_t TypRamkiBiezacej = Ramka::Typy::OdpBiezace;

    // Status byte A: bits 0-1 the operating mode, bit 1 alone the map chart's fuel bit.
    static constexpr int MaskaTrybu = 0x03;
    static constexpr int BitPaliwaWykresu = 0x02;
    static constexpr int BitFlagiPaliwa = 0x10;
    static constexpr int BityBledu = 0x60;
    // Status byte B.
    static constexpr int BitStacyjki = 0x01;
    static constexpr int BitFlagi2 = 0x04;
    static constexpr int BitFlagi3 = 0x08;
    static constexpr int BitWyroznienia = 0x20;

    /// Block 1's length in the frames of parameter-list type 0, for which the oscilloscope's
    /// channels sit at fixed offsets.
    static constexpr int DlugoscBloku1Typu0 = 10;
    static constexpr int PrzesunieciePoziomuPaliwa = 10;  // from B
    static constexpr int BajtowParyWtrysku = 4;
    static constexpr int ZnacznikNowychWierszyMapy = 27;  // block 4's first byte

    /// How a live parameter's raw value becomes its value.
    enum class Odczyt {
        Skalowany,  // raw × scale, the display's mode untouched
        SkalowanyNormalny,  // raw × scale, the display in normal mode
        Minus128,  // word − 128 unscaled, the display in normal mode
    };
    /// What a live parameter carries in voltage view.
    enum class WNapieciu {
        JakNormalnie,
        NapiecieZTrybem,  // word × 0.005, the display in voltage mode
        NapiecieBezTrybu,  // word × 0.005, the display's mode untouched
    };
    /// Where a live parameter sits in the frame and how it is read.
    struct OpisParametru
    {
        int id;
        bool wzgledemB;  // offset counted from B, else from the frame's start
        int przesuniecie;
        int rozmiar;  // 1 byte, 2 word
        Odczyt odczyt;
        WNapieciu napiecie;
    };
    static constexpr OpisParametru Parametry[] = {
        {1, false, Parametr1, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
        {2, false, Parametr2, 1, Odczyt::Skalowany, WNapieciu::JakNormalnie},
        {3, true, 1, 2, Odczyt::SkalowanyNormalny, WNapieciu::NapiecieZTrybem},
        {4, true, 3, 2, Odczyt::SkalowanyNormalny, WNapieciu::NapiecieZTrybem},
        {7, true, 5, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
        {8, true, 7, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
        {9, true, 9, 1, Odczyt::Skalowany, WNapieciu::NapiecieBezTrybu},
        {5, true, 11, 2, Odczyt::Minus128, WNapieciu::NapiecieZTrybem},
        {6, true, 13, 2, Odczyt::Minus128, WNapieciu::NapiecieZTrybem},
        {11, true, 15, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
        {12, true, 17, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
        {19, true, 19, 2, Odczyt::Minus128, WNapieciu::NapiecieZTrybem},
        {14, true, 21, 2, Odczyt::Minus128, WNapieciu::NapiecieZTrybem},
        {16, true, 25, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
        {17, true, 27, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
        {18, true, 29, 2, Odczyt::Skalowany, WNapieciu::JakNormalnie},
    };

    /// The index in Parametry of live parameter id's description; -1 for a parameter no frame carries.
    static constexpr int IndeksOpisu(int id)
    {
        for (int i = 0; i < static_cast<int>(std::size(Parametry)); ++i)
            if (Parametry[i].id == id)
                return i;
        return -1;
    }
    /// The description of live parameter id; none for a parameter no frame carries.
    static const OpisParametru* Opis(int id)
    {
        const int i = IndeksOpisu(id);
        return i < 0 ? nullptr : &Parametry[i];
    }
    /// The offset of live parameter id in a frame of parameter-list type 0; -1 for none.
    static constexpr int PrzesuniecieTypu0(int id)
    {
        const int i = IndeksOpisu(id);
        if (i < 0)
            return -1;
        return Parametry[i].wzgledemB ? PoczatekBloku1 + DlugoscBloku1Typu0 + Parametry[i].przesuniecie
                                      : Parametry[i].przesuniecie;
    }
    /// The offset of the first injector pair in a frame of parameter-list type 0 whose block 2
    /// has the given length.
    static constexpr int PierwszaParaTypu0(int dlugoscBloku2)
    {
        return PoczatekBloku1 + DlugoscBloku1Typu0 + dlugoscBloku2 + 2;
    }

    using Wartosc = ObrazRamkiBiezacej::Wartosc;
    using ParaWtrysku = ObrazRamkiBiezacej::ParaWtrysku;

    /// The map-learning row: kind 2 petrol map, 3 gas map.
    struct WierszMapy
    {
        int rodzaj = 0;
        int indeks = 0;
        std::span<const std::uint8_t> komorki;
    };

    using Autokalibracja = ObrazRamkiBiezacej::Autokalibracja;

    explicit DekoderRamkiBiezacej(std::span<const std::uint8_t> ramka);

    /// Byte i of the frame, 0 past its end.
    int bajt(int i) const;
    int slowo(int i) const;

    int Tryb() const { return bajt(StatusA) & MaskaTrybu; }
    bool FlagaPaliwa() const { return (bajt(StatusA) & BitFlagiPaliwa) != 0; }
    bool FlagaBledu() const { return (bajt(StatusA) & BityBledu) != 0; }
    bool Stacyjka() const { return (bajt(StatusB) & BitStacyjki) != 0; }
    bool Flaga2() const { return (bajt(StatusB) & BitFlagi2) != 0; }
    bool Flaga3() const { return (bajt(StatusB) & BitFlagi3) != 0; }
    bool Wyroznienie() const { return (bajt(StatusB) & BitWyroznienia) != 0; }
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
    /// What the map chart follows; `sa` is false for a frame of another type or one too short.
    ObrazRamkiBiezacej::DaneWykresuMapy WykresMapy() const;

    /// The scale of a live parameter, none for a parameter the engine does not keep.
    using Skala = std::function<std::optional<double>(int id)>;
    /// The whole frame in one snapshot; parameters the engine does not keep read as absent.
    ObrazRamkiBiezacej Obraz(const Skala& skala, int indeksModelu) const;

    /// Writes a map-learning row into the controller image (petrol map at 0, gas map at 1024);
    /// returns the number of cells written. Rows past column 31 and cells past 32 are dropped.
    static int ZapiszWierszMapy(std::span<std::uint8_t> obraz, const WierszMapy& wiersz);

    /// The injection-type text number for the detection window: 42 sequential, 43 semi-sequential,
    /// 44 full group, 0 for "-".
    static int TypWtrysku(int maskaFaz, int cylindrow, double obroty);

private:
    bool blokWRamce(int poczatek, int dlugosc) const;

    std::span<const std::uint8_t> m_ramka;
    int m_b = 0;  // block 2 length byte
    int m_m = 0;
    int m_n3 = 0;  // block 3 length byte
    int m_n = 0;
    int m_q5 = 0;  // block 5 length byte
    int m_q = 0;
    int m_r0 = 0;  // block 6 length byte
    int m_r = 0;
};
