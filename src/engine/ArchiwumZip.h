#pragma once

#include "BladArchiwum.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

/// The program's ZIP archives: deflate at level 1 under WinZip AES-256 (AE-2, as 7-Zip reads and
/// writes them), written through a temporary file that replaces the target only when complete,
/// read with a hard size limit per entry.
class ArchiwumZip
{
public:
    struct Wpis
    {
        const char* nazwa;
        std::span<const std::uint8_t> dane;
    };

    /// Start-up check: the crypto library offers AES-256 and HMAC-SHA1, which WinZip AES-256 needs.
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
    /// The same unpacked straight into `cel`, whose size is the limit; gives the entry's length.
    /// What lies in `cel` beyond that length, or after a failure, is unspecified.
    Wynik<std::size_t> czytajDo(const char* nazwa, std::span<std::uint8_t> cel) const;

private:
    /// What the central directory says of one entry; offsets into m_plik.
    struct Pozycja
    {
        qsizetype nazwa = 0;
        qsizetype dlugoscNazwy = 0;
        qsizetype dane = 0;  // first byte after the local header
        std::uint32_t spakowany = 0;
        std::uint32_t rozmiar = 0;
        std::uint32_t crc = 0;
        std::uint16_t flagi = 0;
        std::uint16_t metoda = 0;
        // From the WinZip AES field: vendor version (1 or 2, 0 without the field), key strength
        // and the method under the encryption.
        std::uint16_t wersjaAes = 0;
        std::uint8_t silaAes = 0;
        std::uint16_t metodaAes = 0;
    };

    /// The whole file's bytes, refused (ZaDuzyWpis) over LimitPliku.
    static Wynik<QByteArray> wczytaj(const QString& plik);
    ArchiwumZip(QByteArray plik, QByteArray haslo);
    /// Reads the central directory and checks every entry's local header against it.
    std::optional<BladArchiwum> otworzBufor();
    const Pozycja* znajdz(const char* nazwa) const;
    /// Checks, decrypts and unpacks one entry of at most limit bytes into the room `miejsce`
    /// gives for a number of bytes (asked again, larger, for a stream longer than stated).
    Wynik<std::size_t> rozpakuj(const Pozycja& wpis, std::size_t limit,
                                const std::function<std::span<std::uint8_t>(std::size_t)>& miejsce) const;

    // The whole archive file; entries are decrypted and unpacked straight from here.
    QByteArray m_plik;
    std::vector<Pozycja> m_wpisy;
    QByteArray m_haslo;
};
