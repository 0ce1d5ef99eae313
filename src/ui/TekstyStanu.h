#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

/// The words for the controller's state bytes and error blocks, without a window: the state
/// message of a live-data frame, the error names, the central unit's level and the items of the
/// errors reply. Texts come in through a lookup (the language module's KZ texts).
namespace TekstyStanu {

using TekstKZ = std::function<QString(int numer)>;

/// The one-line state message of (type, flags); sets *spadekCisnienia for type 10 bit 5.
QString Komunikat(int typ, int flagi, const TekstKZ& kz, bool* spadekCisnienia = nullptr);

/// Codes 1-10 KZ021-KZ030, 11-23 KZ040-KZ052, every other code itself in decimal.
QString NazwaBledu(int kod, const TekstKZ& kz);

/// The highest set bit among bits 0-4 counted 1 to 5; 0 when none is set.
int PoziomPaliwa(int bajt);

/// One item of the errors reply: type 1 error, 2 information; its current bit and counter byte.
struct PozycjaBledu
{
    int typ = 0;
    int numer = 0;
    bool biezacy = false;
    int licznik = 0;
};

/// Every item of an errors reply frame in table order; bytes past the frame read as 0.
std::vector<PozycjaBledu> PozycjeBledow(std::span<const std::uint8_t> ramka);

}  // namespace TekstyStanu
