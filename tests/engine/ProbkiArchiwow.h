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
struct Probka {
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

    DaneUstawien ustawienia() const
    {
        return DaneUstawien{identyfikacja, nastawy, informacjeAuta, obraz, notatka};
    }
    DaneOscyloskopu oscyloskop() const { return DaneOscyloskopu{ustawienia(), bledy, ramki, rejestr}; }
};

inline QByteArray haslo()
{
    return ArchiwumZip::haslo({0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 0x01, 0x23, 0x45, 0x67, 0x89, 0xAB,
                               0xCD, 0xEF});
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

inline std::span<const std::uint8_t> bajty(const QByteArray& b)
{
    return {reinterpret_cast<const std::uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

}  // namespace probki
