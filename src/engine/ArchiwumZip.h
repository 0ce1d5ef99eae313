#pragma once

#include "BladArchiwum.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct zip;

/// The program's ZIP archives: deflate at level 1 under WinZip AES-256, written through a
/// temporary file that replaces the target only when complete, read with a hard size limit per entry.
class ArchiwumZip
{
public:
    struct Wpis {
        const char* nazwa;
        std::span<const std::uint8_t> dane;
    };

    /// Start-up check: libzip can both write and read WinZip AES-256.
    static bool czyAesObslugiwany();

    /// 32 upper-case hex digits, the key block's last byte first.
    static QByteArray haslo(const std::array<std::uint8_t, 16>& blokKluczy);
    /// The password of this site's key block (site.ini).
    static QByteArray hasloStrony();

    /// Creates or replaces the file with exactly these entries, in this order.
    static WynikZapisu zapisz(const QString& plik, const QByteArray& haslo, std::span<const Wpis> wpisy);

    /// Archive files larger than this are not read at all.
    static constexpr qint64 LimitPliku = 64 * 1024 * 1024;

    /// Opens an archive for reading; on failure the error is in the result.
    static Wynik<ArchiwumZip> otworz(const QString& plik, const QByteArray& haslo);
    /// The same for a whole archive file already in memory.
    static Wynik<ArchiwumZip> otworzZPamieci(QByteArray plik, const QByteArray& haslo);

    ArchiwumZip(ArchiwumZip&& inne) noexcept;
    ArchiwumZip& operator=(ArchiwumZip&& inne) noexcept;
    ArchiwumZip(const ArchiwumZip&) = delete;
    ArchiwumZip& operator=(const ArchiwumZip&) = delete;
    ~ArchiwumZip();

    int liczbaWpisow() const;
    bool maWpis(const char* nazwa) const;
    /// The whole entry, at most limit bytes; a longer one is refused (ZaDuzyWpis) without
    /// unpacking more than limit + 1 bytes. Entries must be AES-256 encrypted.
    Wynik<std::vector<std::uint8_t>> czytaj(const char* nazwa, std::size_t limit) const;

private:
    /// The whole file's bytes, refused (ZaDuzyWpis) over LimitPliku.
    static Wynik<QByteArray> wczytaj(const QString& plik);
    ArchiwumZip(QByteArray plik, QByteArray haslo);
    BladArchiwum otworzBufor();
    /// On a CRC mismatch at the end the unpacked bytes go to bezCrc, when given, and the entry is
    /// reported damaged.
    Wynik<std::vector<std::uint8_t>> czytajRaz(const char* nazwa, std::size_t limit,
                                               std::optional<std::vector<std::uint8_t>>* bezCrc) const;
    bool uzupelnijCrc(const char* nazwa, std::uint32_t crc);

    // The whole archive file; libzip reads it from here.
    QByteArray m_plik;
    zip* m_archiwum = nullptr;
    QByteArray m_haslo;
};
