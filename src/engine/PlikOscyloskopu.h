#pragma once

#include "PlikUstawien.h"

#include <optional>

/// What the engine hands to the scope-recording writer.
struct DaneOscyloskopu
{
    DaneUstawien ustawienia;
    std::span<const std::uint8_t, UkladArchiwow::RozmiarBledow> blokBledow;  // last errors reply, header included
    std::span<const std::uint8_t> ramki;  // the recorded frames, oldest first
    QString rejestr;  // the work-state register's text
};

/// A validated scope recording, ready to be applied.
struct ZawartoscOscyloskopu
{
    PolaIdentyfikacji identyfikacja;
    /// Only when the archive holds three entries and "rsp.rsp" could be read.
    std::optional<QString> rejestr;
    /// The settings block; absent for a recording of another parameter list, which brings
    /// only its identification and register.
    std::optional<ZawartoscUstawien> ustawienia;
    /// Only when "set" carries the errors block (5375 bytes or more).
    std::optional<std::array<std::uint8_t, UkladArchiwow::RozmiarBledow>> bledy;
    /// The frames, unless they were unpacked into a buffer of the caller's.
    std::vector<std::uint8_t> ramki;
    /// How many bytes of frames were read, wherever they went.
    std::size_t bajtyRamek = 0;
};

/// A recording's entries as read and decrypted from its archive, each within its limit.
struct WpisyOscyloskopu
{
    std::span<const std::uint8_t> ustawienia;  // "set"
    /// "rsp.rsp", only when the archive holds three entries and it could be read.
    std::optional<std::span<const std::uint8_t>> rejestr;
    /// "trs.trs", or why it could not be read.
    Wynik<std::vector<std::uint8_t>> ramki;
};

/// The scope recording (".orvoScope"): "set" (settings block and errors block), "trs.trs"
/// (live-data frames) and "rsp.rsp" (work-state register).
class PlikOscyloskopu
{
public:
    /// Unless the parameter-list type is 0 it fails (ZapisInnejListy) and leaves any existing file alone.
    static WynikZapisu zapisz(const QString& plik, const QByteArray& haslo, int typListyParametrow,
                              const DaneOscyloskopu& dane);
    /// Reads and validates the whole file; applies nothing. A settings file and frames beyond
    /// the oscilloscope's buffer are refused, each with its own reason; of a recording of
    /// another parameter list only the identification and the register are read.
    static Wynik<ZawartoscOscyloskopu> odczytaj(const QString& plik, const QByteArray& haslo);
    /// The same with the frames unpacked straight into `ramki`, which stands for the
    /// oscilloscope's buffer: frames beyond its size are refused (ZaDuzeNagranie). The result's
    /// own vector stays empty; what `ramki` holds after a failure is unspecified.
    static Wynik<ZawartoscOscyloskopu> odczytaj(const QString& plik, const QByteArray& haslo,
                                                std::span<std::uint8_t> ramki);
    /// The same for an archive already opened (from a file or from bytes in memory).
    static Wynik<ZawartoscOscyloskopu> odczytaj(const ArchiwumZip& archiwum);
    /// Validates the entries; the frames are moved into the result, never copied. The frames
    /// of a recording of another parameter list are not looked at.
    static Wynik<ZawartoscOscyloskopu> zWpisow(WpisyOscyloskopu wpisy);
};
