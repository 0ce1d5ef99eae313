#pragma once

#include "ArchiwumZip.h"
#include "BladArchiwum.h"
#include "ObrazSterownika.h"
#include "SterownikInformacje.h"
#include "UkladArchiwow.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

/// The identification fields the readers take from a stored identification copy.
struct PolaIdentyfikacji
{
    int indeksModelu = 0;
    int wersjaCzwarta = 0;
    int wersjaPierwsza = 0;
    int liczbaCylindrow = 0;
    int seriaModelu = 0;
    QString nazwaSterownika;  // all 32 characters, not trimmed
    int generacjaProtokolu = 0;
    int typListyParametrow = 0;
    int rodzinaSterownika = 0;
    int dlugoscRamki = 0;
    int okresRamki = 0;
    CzasPracy czasPracyBenzyny;  // the car's working times when the file was written
    CzasPracy czasPracyGazu;

    static PolaIdentyfikacji z(std::span<const std::uint8_t, UkladArchiwow::RozmiarIdentyfikacji> kopia);
};

/// What the engine hands to a writer; the settings block is assembled from it unchanged.
struct DaneUstawien
{
    std::span<const std::uint8_t, UkladArchiwow::RozmiarIdentyfikacji> kopiaIdentyfikacji;
    /// Byte a: the low 8 bits of the Value of the settings-table entry keyed a; 0 where the
    /// table has none.
    std::array<std::uint8_t, UkladArchiwow::RozmiarNastaw> nastawy{};
    std::span<const std::uint8_t, UkladArchiwow::RozmiarInformacjiAuta> kopiaInformacjiAuta;
    std::span<const std::uint8_t, ObrazSterownika::Rozmiar> obraz;
    QString notatka;
};

/// The blocks of a validated "set" entry, ready to be applied.
struct ZawartoscUstawien
{
    std::array<std::uint8_t, UkladArchiwow::RozmiarIdentyfikacji> identyfikacja{};
    std::array<std::uint8_t, UkladArchiwow::RozmiarNastaw> nastawy{};
    std::array<std::uint8_t, UkladArchiwow::RozmiarInformacjiAuta> informacjeAuta{};
    std::array<std::uint8_t, UkladArchiwow::RozmiarMapy> mapaBenzyny{};
    std::array<std::uint8_t, UkladArchiwow::RozmiarMapy> mapaGazu{};
    std::array<std::uint8_t, UkladArchiwow::RozmiarKorekcjiObrotow> korekcjaObrotow{};
    std::array<std::uint8_t, UkladArchiwow::RozmiarMnoznika2D> mnoznik2D{};
    QString notatka;  // up to the first zero byte, Windows-1250

    PolaIdentyfikacji pola() const { return PolaIdentyfikacji::z(identyfikacja); }
    /// Settings bytes into image [3072 + a], and the petrol map, gas map, RPM correction
    /// table and 2D multiplier into their blocks (opening a file into the program).
    void wpiszDoObrazu(std::span<std::uint8_t, ObrazSterownika::Rozmiar> obraz) const;
};

/// Which blocks the user chose to send to the controller.
struct WyborWysylki
{
    bool nastawy = false;  // settings and the 2D multiplier
    bool mapaBenzyny = false;
    bool mapaGazu = false;
    bool korekcjaObrotow = false;
};

/// A setting value of a file that the connected controller would not take, and its limits there.
struct NastawaPozaGranicami
{
    int adres;
    int wartosc;
    int min;
    int max;
    bool operator==(const NastawaPozaGranicami&) const = default;
};

/// One step of sending a file to the controller: copy the bytes into the image at the offset,
/// then send the engine command.
struct KrokWysylki
{
    std::size_t offsetObrazu;
    std::span<const std::uint8_t> bajty;
    int komenda;
    int numer;
    int wartosc;
};

/// The settings file (".orvoSet"): one entry "set" of 4863 bytes.
class PlikUstawien
{
public:
    /// The 4863-byte block.
    static std::vector<std::uint8_t> zbudujBlok(const DaneUstawien& dane);
    /// Splits a block of at least 4863 bytes; the caller has checked the size.
    static ZawartoscUstawien rozbierzBlok(std::span<const std::uint8_t> blok);

    /// Writes nothing and fails (ZapisInnejListy) unless the parameter-list type is 0.
    static WynikZapisu zapisz(const QString& plik, const QByteArray& haslo, int typListyParametrow,
                              const DaneUstawien& dane);
    /// Reads and validates the whole file; applies nothing. A scope recording is refused
    /// (JestNagraniem); a "set" entry longer than the program writes is read all the same.
    static Wynik<ZawartoscUstawien> odczytaj(const QString& plik, const QByteArray& haslo);
    /// The same for an archive already opened (from a file or from bytes in memory).
    static Wynik<ZawartoscUstawien> odczytaj(const ArchiwumZip& archiwum);
    /// Validates the "set" entry as read and decrypted from a settings file.
    static Wynik<ZawartoscUstawien> zWpisu(std::span<const std::uint8_t> set);

    /// The RPM-correction cells of the map chart's grid: 20 columns of 25 rows.
    static constexpr int KomorkiKorekcjiWykresu = 500;

    /// The image writes and engine commands of sending the chosen blocks, in order. The RPM
    /// correction goes as the controller's whole table of `komorkiKorekcji` cells (its columns
    /// times its rows), the chart's grid when the controller has not told its size.
    static std::vector<KrokWysylki> planWysylki(const ZawartoscUstawien& z, const WyborWysylki& wybor,
                                                int komorkiKorekcji = KomorkiKorekcjiWykresu);
};
