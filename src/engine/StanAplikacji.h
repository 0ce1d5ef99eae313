#pragma once

#include "BladArchiwum.h"
#include "IdentyfikacjaSterownika.h"
#include "ObrazRamkiBiezacej.h"
#include "ObrazSterownika.h"
#include "SterownikInformacje.h"
#include "TabeleSilnika.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

/// Where the program's controller data come from: the controller connected last, or a file the
/// user opened (a settings file or a scope recording).
enum class ZrodloDanych { Sterownik, Plik };

/// What the engine keeps of the connected controller; a new engine starts from StanSilnika{}.
/// Only the engine writes it.
struct StanSilnika
{
    static constexpr std::size_t RozmiarInformacjiAuta = 256;

    bool Polaczony = false;
    QString NotatkaUstawien;
    /// The identification payload and the car-information block of what the data are: the
    /// controller identified last, or the file shown, so that a file saved carries what it shows.
    TKopiaIdentyfikacji KopiaIdentyfikacji{};
    std::array<std::uint8_t, RozmiarInformacjiAuta> KopiaInformacjiAuta{};
    /// Serial number of the FTDI adapter to open; set before the connect command.
    QString NumerSeryjnyFtdi;
    /// The last identification came from the boot loader.
    bool WBootloaderze = false;
    SterownikInformacje Informacje;

    bool operator==(const StanSilnika&) const = default;
};

/// An opened file was taken: nothing else to say.
struct Otwarto
{ };
using WynikOtwarcia = Wynik<Otwarto>;

/// The application's data, owned and written by the engine alone: the identification, the
/// settings and live-parameter tables, the controller image (maps among it) and where all of
/// it comes from. Watchers hear of every change as it is made.
class StanAplikacji
{
public:
    /// What changed.
    enum class Zmiana {
        Zrodlo,  // controller or file, and the file's name
        Identyfikacja,  // the identification (from the controller or a file)
        Nastawy,  // setting descriptors or values
        Mapy,  // maps and tables of the image (petrol, gas, 2D multiplier, RPM correction)
        Notatka,  // the settings note
        /// A live frame was taken: its snapshot (RamkaBiezaca()) and the live-parameter values
        /// follow it; map rows it carried are in the image already.
        ParametryBiezace,
        /// No live data stand behind the live values any more: the controller's stopped (link
        /// lost, controller silent, boot loader, disconnected) or a file became the source. The
        /// live values are back at rest (0) when this is heard.
        BrakDanychBiezacych
    };
    using Obserwator = std::function<void(Zmiana)>;

    StanAplikacji(const TabelaParametrowBiezacych::PobieraczPid& pobierzPid,
                  std::span<std::uint8_t, ObrazSterownika::Rozmiar> obraz)
        : m_tabele(pobierzPid), m_obraz(obraz)
    { }

    ZrodloDanych Zrodlo() const { return m_zrodlo; }
    /// The data shown come from a file, not a controller.
    bool ZPliku() const { return m_zrodlo == ZrodloDanych::Plik; }
    /// The file shown; empty while the data are a controller's.
    const QString& Plik() const { return m_plik; }
    /// The data the last identification replaced were a file's.
    bool IdentyfikacjaPoPliku() const { return m_identyfikacjaPoPliku; }
    /// Live data of a controller are arriving: the live values are a car's.
    bool DaneBiezace() const { return m_daneBiezace; }
    /// The controller's live state: the last live frame taken, decoded. Its live values are at
    /// rest (0) once live data stop; its state bits stay the last frame's.
    const ObrazRamkiBiezacej& RamkaBiezaca() const { return m_ramkaBiezaca; }

    const StanSilnika& Sterownik() const { return m_sterownik; }
    const TabeleSilnika& Tabele() const { return m_tabele; }
    std::span<const std::uint8_t, ObrazSterownika::Rozmiar> Obraz() const { return m_obraz; }

    /// o hears of every change from now on, in the order the changes are made.
    void Obserwuj(Obserwator o) { m_obserwatorzy.push_back(std::move(o)); }

private:
    friend class TSilnikAplikacji;

    void Oglos(Zmiana zmiana) const
    {
        for (const Obserwator& o : m_obserwatorzy)
            o(zmiana);
    }

    StanSilnika m_sterownik;
    TabeleSilnika m_tabele;
    std::span<std::uint8_t, ObrazSterownika::Rozmiar> m_obraz;
    ZrodloDanych m_zrodlo = ZrodloDanych::Sterownik;
    QString m_plik;
    bool m_identyfikacjaPoPliku = false;
    bool m_daneBiezace = false;
    ObrazRamkiBiezacej m_ramkaBiezaca;
    std::vector<Obserwator> m_obserwatorzy;
};
