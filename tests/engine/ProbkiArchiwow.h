#pragma once

#include "ArchiwumZip.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <cstdint>
#include <vector>

namespace probki {

namespace U = UkladArchiwow;

/// Everything a writer needs, with a distinct pattern in every block so that a block
/// stored at the wrong offset cannot go unnoticed.
struct Probka
{
    std::array<std::uint8_t, U::RozmiarIdentyfikacji> identyfikacja{};
    std::array<std::uint8_t, U::RozmiarInformacjiAuta> informacjeAuta{};
    std::array<std::uint8_t, ObrazSterownika::Rozmiar> obraz{};
    std::array<std::uint8_t, U::RozmiarBledow> bledy{};
    std::array<std::uint8_t, U::RozmiarNastaw> nastawy{};
    std::vector<std::uint8_t> ramki;
    QString notatka = QStringLiteral("Wymieniono reduktor, sprawdzić wtryski");
    QString rejestr = QStringLiteral("12:00 Połączono\r\n12:05 Kalibracja – start\r\n");

    explicit Probka(std::size_t liczbaRamek = 50, int typListy = 0)
    {
        for (std::size_t i = 0; i < identyfikacja.size(); ++i)
            identyfikacja[i] = static_cast<std::uint8_t>(i * 3 + 1);
        identyfikacja[U::Id::TypListyParametrow] = static_cast<std::uint8_t>(typListy);
        identyfikacja[U::Id::DlugoscRamki] = 128;
        identyfikacja[U::Id::OkresRamki] = 100;
        const char nazwa[] = "ORVO TEST CONTROLLER            ";  // 32 characters
        std::copy_n(nazwa, U::Id::DlugoscNazwy, identyfikacja.begin() + U::Id::NazwaSterownika);
        const char auto_[] = "Skoda\rOctavia\r1.6\r";
        std::copy_n(auto_, sizeof auto_ - 1, informacjeAuta.begin());
        for (std::size_t i = 0; i < obraz.size(); ++i)
            obraz[i] = static_cast<std::uint8_t>((i * 7 + i / 256) & 0xFF);
        for (std::size_t i = 0; i < bledy.size(); ++i)
            bledy[i] = static_cast<std::uint8_t>(0xFF - i);
        for (std::size_t i = 0; i < nastawy.size(); ++i)
            nastawy[i] = static_cast<std::uint8_t>(i ^ 0x5A);
        ramki.resize(liczbaRamek * 128);
        for (std::size_t i = 0; i < ramki.size(); ++i)
            ramki[i] = static_cast<std::uint8_t>((i % 128) + (i / 128));
    }

    DaneUstawien ustawienia() const { return DaneUstawien{identyfikacja, nastawy, informacjeAuta, obraz, notatka}; }
    DaneOscyloskopu oscyloskop() const { return DaneOscyloskopu{ustawienia(), bledy, ramki, rejestr}; }
};

inline QByteArray haslo()
{
    return ArchiwumZip::haslo(
        {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF});
}

inline QByteArray wczytajPlik(const QString& sciezka)
{
    QFile f(sciezka);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool zapiszPlik(const QString& sciezka, const QByteArray& dane)
{
    QFile f(sciezka);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dane) == dane.size();
}

/// What a reader (PlikUstawien or PlikOscyloskopu) makes of a file's bytes opened from memory:
/// the name of the error, or "read".
template <class Czytnik>
const char* bladZPamieci(const QString& sciezka)
{
    const auto a = ArchiwumZip::otworzZPamieci(wczytajPlik(sciezka), haslo());
    if (!a)
        return nazwaBledu(a.blad());
    const auto z = Czytnik::odczytaj(a.wartosc());
    return z ? "read" : nazwaBledu(z.blad());
}

inline std::span<const std::uint8_t> bajty(const QByteArray& b)
{
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

struct PozycjaWpisu
{
    qsizetype naglowekLokalny = -1;
    qsizetype naglowekCentralny = -1;
    qsizetype dane = -1;  // first byte after the local header (AES salt, then the encrypted data)
};

inline std::uint32_t le32(const QByteArray& b, qsizetype i)
{
    return std::uint32_t(std::uint8_t(b[i])) | std::uint32_t(std::uint8_t(b[i + 1])) << 8
        | std::uint32_t(std::uint8_t(b[i + 2])) << 16 | std::uint32_t(std::uint8_t(b[i + 3])) << 24;
}
inline std::uint16_t le16(const QByteArray& b, qsizetype i)
{
    return std::uint16_t(std::uint8_t(b[i]) | std::uint8_t(b[i + 1]) << 8);
}
inline void ustawLe32(QByteArray& b, qsizetype i, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        b[i + k] = char((v >> (8 * k)) & 0xFF);
}

/// Finds an entry's headers in the raw bytes of an archive (tests craft damaged files with it).
inline PozycjaWpisu znajdzWpis(const QByteArray& zip, const QByteArray& nazwa)
{
    PozycjaWpisu p;
    const QByteArrayView bajty(zip);
    // Only the places that start with "PK" are looked at closer: an archive of megabytes is
    // searched many times in a test.
    for (qsizetype i = zip.indexOf("PK"); i >= 0 && i + 46 < zip.size(); i = zip.indexOf("PK", i + 1)) {
        const QByteArrayView znacznik = bajty.sliced(i, 4);
        if (znacznik == QByteArrayView("PK\x03\x04", 4) && i + 30 + le16(zip, i + 26) <= zip.size()
            && bajty.sliced(i + 30, le16(zip, i + 26)) == nazwa) {
            p.naglowekLokalny = i;
            p.dane = i + 30 + le16(zip, i + 26) + le16(zip, i + 28);
        }
        if (znacznik == QByteArrayView("PK\x01\x02", 4) && i + 46 + le16(zip, i + 28) <= zip.size()
            && bajty.sliced(i + 46, le16(zip, i + 28)) == nazwa)
            p.naglowekCentralny = i;
    }
    return p;
}

/// Makes the archive claim another unpacked size for an entry, in both headers.
inline void podmienRozmiar(QByteArray& zip, const QByteArray& nazwa, std::uint32_t rozmiar)
{
    const PozycjaWpisu p = znajdzWpis(zip, nazwa);
    ustawLe32(zip, p.naglowekLokalny + 22, rozmiar);
    ustawLe32(zip, p.naglowekCentralny + 24, rozmiar);
}

}  // namespace probki
