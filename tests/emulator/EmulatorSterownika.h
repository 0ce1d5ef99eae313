#pragma once

#include "KalibracjaEmulatora.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

/// One request as the emulator understood it (payload descrambled).
struct OdebraneZadanie
{
    int typ = 0;
    int podtyp = 0;
    std::vector<std::uint8_t> ladunek;
};

class ModelSilnika;

/// Faults the emulator can put on the line.
struct UsterkiEmulatora
{
    int cisza = 0;  // the next N requests get no reply
    bool dzielRamki = false;  // every reply arrives in two halves
    int ogon = 0;  // 1..5: the last bytes of every reply arrive on their own
    bool zlaSuma = false;  // checksum byte off by one
    bool bezStartu = false;  // start byte missing
    bool nadmiar = false;  // the reply comes with more than 1024 bytes of noise behind it
    bool dwieRamki = false;  // every reply arrives twice in one delivery
    bool zlyBajtSesji = false;  // live-data frames echo a wrong session byte
    bool wstrzymajPotwierdzenia = false;  // writes are never acknowledged
    int bezOdpowiedziNaKomende = -1;  // this command (type 8 subtype) is never answered
};

/// In-process model of a 4-cylinder gas controller: takes request bytes, answers with reply
/// bytes as the controller would, scrambling from protocol generation 7 with the site's table.
class EmulatorSterownika
{
public:
    using Porcje = std::vector<std::vector<std::uint8_t>>;

    static constexpr int Kolumny = 16;
    static constexpr int Wiersze = 12;
    static constexpr int Dlugosc2D = 256;
    static constexpr int LiczbaBlokow = 4;
    static constexpr int Cylindry = 4;
    static constexpr int DlugoscRamkiBiezacej = 128;
    static constexpr int StronOprogramowania = 224;
    /// A firmware keeps its own version and build date in the last bytes of its program, in the
    /// order of an image file's header (bytes 21 to 27): version, year - 2000, month, day, hour,
    /// minute, second. The controller reports them once it runs that program.
    static constexpr int RekordWersji = StronOprogramowania * 256 - 7;

    explicit EmulatorSterownika(int generacja = 7);

    /// Feeds request bytes (any split); returns the reply bytes in deliveries, in order.
    Porcje Odbierz(std::span<const std::uint8_t> bytes);

    /// A reply frame as this controller sends it (scrambled when the type is 0x22 and the
    /// generation is 7 or more).
    std::vector<std::uint8_t> Ramka(int typ, int podtyp, std::span<const std::uint8_t> payload);
    /// Payload of the identification reply.
    std::vector<std::uint8_t> Identyfikacja() const;
    /// Map payload in the controller's walk: column after column, used rows packed.
    std::vector<std::uint8_t> Mapa(const std::array<std::uint8_t, 1024>& map) const;
    /// Payload of one live-data frame for the given request subtype.
    std::vector<std::uint8_t> RamkaBiezaca() const;
    /// Back to the factory contents (setting values, maps, tables).
    void Domyslne();
    /// The car-information block as a controller keeps it: the field texts in their order (VIN,
    /// make, model, engine code, capacity, horsepower, year, reducer, mileage), each ended by CR,
    /// as 8-bit (Windows-1250) bytes, the rest zero; what does not fit is cut at 256 bytes.
    void UstawInformacjeAuta(const std::vector<std::string>& pola);
    /// The field texts of the car-information block: each text ended by CR, in order.
    std::vector<std::string> PolaInformacjiAuta() const;
    /// A car whose make the program's built-in list has, but not its model.
    static const std::vector<std::string> AutoModelSpozaListy;
    /// A firmware image file of a later build of this controller's program, as a maker would
    /// hand it out: its header names this controller (identification bytes 8 to 11) and a build
    /// a year younger than the running one, of the same version; the whole program follows,
    /// ending in that build's version record.
    std::vector<std::uint8_t> ObrazNowszegoOprogramowania() const;

    int generacja;
    /// The factory contents are those of a freshly installed car (what the runner serves to a
    /// user): every setting described with the limits the program knows it by, its value inside
    /// them and among its options, the injection corrections at their defaults. Off, the
    /// contents are the fixed patterns the in-process tests are written against.
    bool swiezyMontaz = false;
    /// A car whose installation has been calibrated and driven (on top of the fresh one when
    /// that is chosen): maps with the points the controller collected where the car ran, the
    /// gas map a little lean at idle, an RPM correction and a reducer-temperature curve in use.
    /// Its live frames carry block 4 with the refresh marker, new map rows every tenth frame.
    bool skalibrowany = false;
    int cylindry = Cylindry;
    /// Columns and rows of the maps and of the RPM-by-load table (each at most 32), as the
    /// identification announces them; Domyslne fills that much of each map.
    int kolumny = Kolumny;
    int wiersze = Wiersze;
    int bloki = LiczbaBlokow;  // setting-descriptor blocks, 1..4
    int granicaCylindrow = 8;  // identification byte 51: the upper limit of settings 1 and 2
    int typListy = 0;  // parameter-list type it identifies with; 0 is the known list
    std::string nazwa = "  GAS-4";  // the name it identifies with, at most 32 characters
    /// The lowest program version it works with (identification bytes 60 to 63, in that order).
    std::array<std::uint8_t, 4> wymaganaWersja{1, 0, 0, 34};
    /// The injector mask it reports after a change of the active injectors, whatever it was
    /// asked for (a controller that keeps injectors of its own on); -1 reports the one asked for.
    int maskaWtryskiwaczy = -1;
    /// Live-data payloads (frame byte 6 on) it answers the next live-data requests with, one
    /// each and with its session byte put in front, before its own frames go on: states no car
    /// of the model reaches (state messages, error flags, a given value of every parameter).
    std::deque<std::vector<std::uint8_t>> ramkiTestu;
    /// The car behind the controller; without one every live value stands still.
    std::shared_ptr<ModelSilnika> samochod;
    bool bootloader = false;
    /// What its boot loader reports of itself (identification byte 48): 0 or 255 ready,
    /// 1 program error, 2 upload interrupted.
    int stanBootloadera = 0;
    /// The running firmware's build date: year - 2000, month, day, hour, minute, second; its
    /// version is the protocol generation.
    std::array<std::uint8_t, 6> dataOprogramowania{23, 11, 2, 10, 30, 0};
    int bajtSesji = 0;
    int trybPracy = 3;  // live data's operating mode: 0 petrol .. 3 gas
    bool stacyjka = true;  // live data's ignition (the still car only)
    UsterkiEmulatora usterki;
    std::vector<OdebraneZadanie> zadania;  // every well-formed request, in order
    /// The requests of this type and subtype among `zadania`, from the `od`-th on.
    std::vector<OdebraneZadanie> ZadaniaRodzaju(int typ, int podtyp, std::size_t od = 0) const
    {
        std::vector<OdebraneZadanie> wynik;
        for (std::size_t i = od; i < zadania.size(); ++i)
            if (zadania[i].typ == typ && zadania[i].podtyp == podtyp)
                wynik.push_back(zadania[i]);
        return wynik;
    }
    int odrzuconeRamki = 0;  // requests dropped for a bad checksum

    // Contents (maps in the 32 x 32 layout, cell c x 32 + r).
    std::array<std::uint8_t, 1024> mapaBenzyny{};
    std::array<std::uint8_t, 1024> mapaGazu{};
    std::array<std::uint8_t, 1024> korekcjaObrotow{};
    std::array<std::uint8_t, 512> mnoznik2D{};
    std::array<std::uint8_t, 256> nastawy{};
    std::array<std::uint8_t, 256> flagi{};
    std::array<std::uint8_t, 256> minima{};
    std::array<std::uint8_t, 256> maksima{};
    std::array<std::uint8_t, 256> informacjeAuta{};
    std::array<std::uint8_t, 512> historia{};
    std::vector<std::uint8_t> bledy;
    std::array<std::array<std::uint8_t, 256>, 16> korekty{};
    std::array<std::array<std::uint8_t, 256>, 8> ramkiZamrozone{};
    std::array<std::array<std::uint8_t, 256>, 8> oscyloskop{};
    std::vector<std::uint8_t> pidy;
    std::map<int, std::vector<std::uint8_t>> stronyOprogramowania;  // page number -> 256 bytes
    KalibracjaEmulatora kalibracja;

private:
    void UstawSwiezyMontaz();
    void UstawSkalibrowany();
    /// Leaving the boot loader: the program written into it runs from now on.
    void UruchomWgraneOprogramowanie();
    void Obsluz(const OdebraneZadanie& z, Porcje& out);
    void Wyslij(int typ, int podtyp, std::vector<std::uint8_t> payload, Porcje& out);
    std::vector<std::uint8_t> m_wejscie;
    std::uint32_t m_losowy = 0x2545F491;
    int m_ramkiNaZywo = 0;  // live frames sent, for the calibrated car's refresh marker
};
