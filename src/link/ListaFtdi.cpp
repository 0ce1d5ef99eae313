/*
 * Lists FTDI adapters by having the library build its device list and then asking for each index's
 * serial number and description. An index whose detail call fails is skipped. The constructor
 * loads a copy of the library with the listing calls only, and the static Urzadzenia works through
 * any loaded library.
 */
#include "ListaFtdi.h"

#include <array>
#include <cstring>

namespace {

/// 8-bit text up to its terminator, never past the buffer.
template <std::size_t N>
QString tekst(const std::array<char, N>& bufor)
{
    // strnlen stops at N when no terminator is found, so an unterminated buffer gives N
    // characters.
    return QString::fromLatin1(bufor.data(), static_cast<qsizetype>(strnlen(bufor.data(), N)));
}

}  // namespace

ListaFtdi::ListaFtdi(const QString& sciezkaBiblioteki)
    : m_biblioteka(BibliotekaD2xx::Zestaw::ListaUrzadzen, sciezkaBiblioteki)
{ }

std::vector<TNazwaPortu> ListaFtdi::Urzadzenia(const BibliotekaD2xx& biblioteka)
{
    std::vector<TNazwaPortu> wynik;
    if (!biblioteka.Dostepna())
        return wynik;
    const d2xx::Funkcje& f = biblioteka.f();
    std::uint32_t liczba = 0;
    if (f.CreateDeviceInfoList(&liczba) != d2xx::Ok)
        return wynik;
    for (std::uint32_t i = 0; i < liczba; ++i) {
        std::uint32_t flagi = 0, typ = 0, id = 0, lokalizacja = 0;
        std::array<char, d2xx::SerialBufferSize> numer{};
        std::array<char, d2xx::DescriptionBufferSize> opis{};
        d2xx::Handle uchwyt = nullptr;
        // A device that vanished since the count was taken cannot be named or opened.
        if (f.GetDeviceInfoDetail(i, &flagi, &typ, &id, &lokalizacja, numer.data(), opis.data(), &uchwyt) != d2xx::Ok)
            continue;
        TNazwaPortu nazwa;
        // The index is the library's own position i, kept even when earlier indexes were skipped.
        nazwa.index = static_cast<int>(i);
        nazwa.serial = tekst(numer);
        nazwa.description = tekst(opis);
        // A blank description is shown as OpisDomyslny.
        if (nazwa.description.isEmpty())
            nazwa.description = QString::fromLatin1(OpisDomyslny);
        wynik.push_back(nazwa);
    }
    return wynik;
}
