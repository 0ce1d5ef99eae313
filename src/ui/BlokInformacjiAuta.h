#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>

/// The controller's 256-byte car-information block: nine field texts, each ended by CR, as
/// Windows-1250 bytes, the rest zero.
namespace BlokInformacjiAuta {

constexpr int Rozmiar = 256;
constexpr int LiczbaPol = 9;

/// The block of nine texts (kind order 1..9); what does not fit is cut at 256 bytes.
std::array<std::uint8_t, Rozmiar> Zbuduj(const QStringList& pola);

/// The nine field texts of a text read from a block: each up to its CR; once no CR is left,
/// that field and the following ones are empty.
QStringList Podziel(const QString& tekst);

/// The text of a controller block: every byte one character, zeros included.
QString TekstBloku(std::span<const std::uint8_t> blok);
/// The text of a stored block: up to its first zero byte.
QString TekstDoZera(std::span<const std::uint8_t> blok);

}  // namespace BlokInformacjiAuta
