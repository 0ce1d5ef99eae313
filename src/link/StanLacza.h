#pragma once

#include "ObrazSterownika.h"
#include "PoziomZadania.h"
#include "Ramka.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

/// What others read of the link through TSterownik::Stan(): the controller image and the blocks
/// beside it, the values the identification reply gave, the connection's step and the modes the
/// window follows. They change through the link's operations and the controller's replies.
/// A new link starts from StanLacza{} and WnetrzeLacza{} (the image with its start values,
/// nothing requested, no upload); every value the link keeps belongs to one of the two, so that
/// PrzywrocStanPoczatkowy puts all of it back.
struct StanLacza
{
    static constexpr std::size_t RozmiarInformacjiAuta = 256;
    static constexpr std::size_t RozmiarRekorduHistorii = 32;
    static constexpr std::size_t RozmiarBlokuBledow = 512;
    static constexpr std::size_t RozmiarStronyZapisu = 256;
    static constexpr std::size_t RozmiarOprogramowania = 57344;
    static constexpr int LiczbaNastawSpecjalnych = 7;

    static std::array<std::uint8_t, ObrazSterownika::Rozmiar> ObrazPoczatkowy();

    int BiezacyPort = 1;  // the port in use, or the one the next connection opens

    // --- controller image and blocks beside it ---
    /// The start values: neutral RPM correction and 2D multiplier, setting 119 at its default.
    std::array<std::uint8_t, ObrazSterownika::Rozmiar> ObrazSterownika = ObrazPoczatkowy();
    std::array<std::uint8_t, RozmiarInformacjiAuta> BlokInformacjiAuta{};
    std::array<std::uint8_t, RozmiarRekorduHistorii> RekordHistorii{};
    std::array<std::uint8_t, RozmiarBlokuBledow> BlokBledow{};

    // --- values kept from the identification reply ---
    int LiczbaBlokowNastaw = 0;
    int LiczbaKolumn = 0;  // at most 32
    int LiczbaWierszy = 0;  // at most 32
    int DlugoscMnoznika2D = 0;  // at most 512
    bool FlagaBootloadera = false;

    // --- modes and the connection's progress ---
    bool TrybAktualizacji = false;  // level 40: a firmware upload runs
    bool TrybOscyloskopu = false;  // level 49
    int KrokPolaczenia = 1;
    bool PolaczenieKompletne = false;

    bool operator==(const StanLacza&) const = default;
};

/// The link's workings, which nobody outside it reads: the codec's buffers, the connection's
/// switches and the port search, the request flags and the scheduler's counters, the arguments
/// the commands store for their requests, the firmware page loop, and the link's own flags.
struct WnetrzeLacza
{
    // --- state of the codec ---
    std::array<std::uint8_t, Ramka::RozmiarBuforaNadawania> BuforNadawania{};
    std::array<std::uint8_t, Ramka::RozmiarBuforaOdbioru> BuforOdbioru{};
    int PozycjaBufora = 0;
    int LicznikBrakuOdpowiedzi = 0;
    int BajtSesji = 0;
    int GeneracjaProtokolu = 0;
    bool LogiRamekBiezacych = false;
    int OstatniPort = 1;  // the number given to the last SerialOpen

    // --- connection and search ---
    bool AutoPolaczenie = false;  // the scheduler works only while this is on (commands Polacz / Rozlacz)
    bool AutoSzukanie = false;  // walk the port list when no controller answers
    QString NumerSeryjnyFtdi;  // selects the FTDI device to open
    QStringList ListaPortow;  // the port list the search last read, sorted as text
    int PrzerwaPoZamknieciuMs = 200;  // lets the driver let go of a closed port before it is reopened
    int IndeksSzukania = 0;  // next entry of the port search

    // --- blocks on their way to the controller ---
    std::array<int, StanLacza::RozmiarStronyZapisu> BuforStrony{};
    std::vector<std::uint8_t> BuforOprogramowania = std::vector<std::uint8_t>(StanLacza::RozmiarOprogramowania, 0);

    // --- state the replies change, read by the scheduler and the connection procedure ---
    std::array<int, Poziom::Liczba> Zadania{};  // request flag per level
    std::array<std::uint8_t, ObrazSterownika::LiczbaStron> ZadaniaRamekZamrozonych{};  // level 46
    std::array<std::uint8_t, StanLacza::LiczbaNastawSpecjalnych> ZadaniaNastawSpecjalnych{};  // level 41
    bool PonownyOdczytNastaw = false;  // re-read the settings after a settings write
    int OstatniaPotwierdzonaStrona = -1;
    int NastepnaStronaOscyloskopu = 0;
    int LicznikCykluOscyloskopu = 0;
    std::uint8_t PodtypRamkiBiezacej = 0;  // live-data request subtype

    // --- scheduler ---
    int LicznikOczekiwania = 0;  // ticks to skip before the next receive and send
    int ProbyTestuSzczelnosci = 0;  // sends of the pending tightness test

    /// Arguments the commands store for the requests they raise.
    struct ArgumentyKomend
    {
        int adresNastawy = 0, wartoscNastawy = 0;  // ZmianaNastawy
        int adresBloku = 0, liczbaBloku = 0;  // ZapiszBlokNastaw
        int komorkaKorekcji = 0, liczbaKorekcji = 0;  // ZapiszKorekcjeObrotow
        int maskaWtryskiwaczy = 0;  // Wtryskiwacze
        int algorytm = 0;  // ZmianaAlgorytmu
        int wartoscRozkazu8_11 = 0, wartoscRozkazu8_4 = 0;  // Rozkaz8_11, Rozkaz8_4
        int plaskiMnoznik = 0, opcjeAutokalibracji = 0;  // PlaskiMnoznik, Autokalibracja
        int wartoscTestuBrzeczyka = 0, ustawieniaKalibracji = 0;  // TestBrzeczyka, UstawieniaKalibracji
        std::array<int, StanLacza::LiczbaNastawSpecjalnych> nastawySpecjalne{};  // the special settings' commands
        int podtypKorekt = 0x90;  // ZapiszKorekty / CzytajKorekty
        int stronaSurowa = 0;  // ZapiszSurowaStrone
        int adresRekorduHistorii = 0;  // ZapiszRekordHistorii

        bool operator==(const ArgumentyKomend&) const = default;
    } Zapamietane;

    // --- firmware page loop ---
    int BiezacaStronaOprogramowania = 0;  // 0 .. 223
    bool StronaWyslana = false;
    int LicznikCzekaniaNaStrone = 0;  // ticks since the current page was sent

    // --- the link's own flags ---
    bool m_ftdiOtwierany = false;  // a device has been opened through the adapter since start
    bool m_tickTrwa = false;  // a tick runs: a nested one returns at once
    bool m_zapisOdrzucony = false;  // the request being served was refused before it went out
    bool m_obrazZaladowany = false;  // the page loop has an image to send
    bool m_aktualizacjaTrwa = false;  // an upload started and has not reported its end
    int m_wybranyPort = -1;  // the port of the last connect command
    bool m_odmowaZgloszona = false;  // the window heard that the system refuses that port

    bool operator==(const WnetrzeLacza&) const = default;
};
