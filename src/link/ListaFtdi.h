#pragma once

#include "BibliotekaD2xx.h"
#include "TNazwaPortu.h"

#include <vector>

/// The connected FTDI adapters, read one by one through the library's per-index detail call
/// (a packed record list has a different layout in 64-bit builds).
class ListaFtdi
{
public:
    /// Loads its own copy of the library with the listing calls only.
    explicit ListaFtdi(const QString& sciezkaBiblioteki = BibliotekaD2xx::DomyslnaNazwa());

    bool Dostepna() const { return m_biblioteka.Dostepna(); }
    /// Empty without the library.
    std::vector<TNazwaPortu> Urzadzenia() const { return Urzadzenia(m_biblioteka); }

    /// The same through a library loaded elsewhere (the controller link's adapter).
    static std::vector<TNazwaPortu> Urzadzenia(const BibliotekaD2xx& biblioteka);

    static constexpr const char* OpisDomyslny = "USB<->Serial";

private:
    BibliotekaD2xx m_biblioteka;
};
