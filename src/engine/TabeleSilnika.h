#pragma once

#include "TJednostka.h"
#include "TNastawa.h"
#include "TParametrBiezacy.h"
#include "TabelaParametrowBiezacych.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>

/// The engine's tables of units, live parameters and settings, built with their defaults,
/// and what the engine does to them when the controller reports descriptors and values.
class TabeleSilnika
{
public:
    /// Settings-descriptor blocks: four bytes per address (value, flags, min, max), 64 addresses a block.
    static constexpr int LiczbaBlokowOpisow = 4;
    static constexpr int AdresowWBloku = 64;
    static constexpr std::size_t BajtowNaOpis = 4;
    /// A settings-values reply carries addresses 0 to 249.
    static constexpr int LiczbaWartosciNastaw = 250;
    /// First payload byte of a controller frame.
    static constexpr std::size_t PoczatekDanych = 6;

    /// Builds the defaults; pobierzPid gives the OBD driver's PID records for the OBD parameters.
    explicit TabeleSilnika(const TabelaParametrowBiezacych::PobieraczPid& pobierzPid = {});
    // Copied even from a temporary: a move would leave the source's version on emptied tables.
    TabeleSilnika(const TabeleSilnika&) = default;
    TabeleSilnika& operator=(const TabeleSilnika&) = default;

    /// Copies; an absent key first gets an entry of zeros (its Address or Id 0 as well).
    TNastawa PobierzNastawe(int adres);
    TParametrBiezacy PobierzParametrBiezacy(int id);

    /// Copies for readers that must not grow the tables: an absent key gives an entry of zeros
    /// without adding it.
    TNastawa OdczytajNastawe(int adres) const;
    TParametrBiezacy OdczytajParametrBiezacy(int id) const;
    TJednostka OdczytajJednostke(int id) const;

    void UstawWartoscParametru(int id, double wartosc);
    void UstawWartoscNastawy(int adres, std::int32_t wartosc);
    /// Whether any of the bits of maska is set in the setting's Value (absent: none).
    bool BitNastawy(int adres, std::int32_t maska) const;

    /// Descriptor block 0..3 from a whole reply frame (start byte first). Block 0 first clears
    /// Flags, Min, Max, FlagsHigh and FlagsLow of every entry, so settings the controller does
    /// not describe end hidden. Returns the number of addresses filled: fewer than 64 when the
    /// frame is short, 0 for a block number outside 0..3.
    int PrzyjmijBlokOpisow(int blok, std::span<const std::uint8_t> ramka);

    /// Settings-values reply: payload byte a goes to Value of address a and to blokNastaw[a]
    /// (the image's settings block) for a = 0..249, as far as both reach. Returns the count stored.
    int PrzyjmijWartosciNastaw(std::span<const std::uint8_t> ramka, std::span<std::uint8_t> blokNastaw);

    /// The start values of the image's settings block that the engine sets itself.
    void ZasiejBlokNastaw(std::span<std::uint8_t> blokNastaw) const;

    /// Every live parameter's and setting's unit text := the text of its unit in the unit table.
    void OdswiezTekstyJednostek();

    /// Makes these tables equal to wzor. Nothing is done when neither side may have changed
    /// since they were last equal (see m_wersja); else entries are compared and only those that
    /// differ are copied, so tables that were hardly changed are put back cheaply.
    void Przywroc(const TabeleSilnika& wzor);

    /// The tables themselves, for writers that change single fields in place (the language
    /// module's unit texts, the main window's values). Walks visit keys in ascending order.
    /// A reference taken here is for changes made before the next Przywroc.
    std::map<int, TJednostka>& Jednostki()
    {
        Zmiana();
        return m_jednostki;
    }
    std::map<int, TParametrBiezacy>& ParametryBiezace()
    {
        Zmiana();
        return m_parametry;
    }
    std::map<int, TNastawa>& Nastawy()
    {
        Zmiana();
        return m_nastawy;
    }
    const std::map<int, TJednostka>& Jednostki() const { return m_jednostki; }
    const std::map<int, TParametrBiezacy>& ParametryBiezace() const { return m_parametry; }
    const std::map<int, TNastawa>& Nastawy() const { return m_nastawy; }

private:
    /// Every non-const call takes a new version: it may change the tables.
    void Zmiana();

    std::map<int, TJednostka> m_jednostki;
    std::map<int, TParametrBiezacy> m_parametry;
    std::map<int, TNastawa> m_nastawy;
    /// Tables with the same version have the same entries: a change takes a number no tables
    /// have had, a copy or assignment takes the source's with its entries, and Przywroc the
    /// model's once the entries are equal.
    std::uint64_t m_wersja;
};
