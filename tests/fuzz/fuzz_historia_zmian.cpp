// The controller's change-history area: the records read back, the rows of the information
// window built from them, and the choice of the record the next change goes to.

#include "FuzzWspolne.h"
#include "HistoriaZmian.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    HistoriaZmian historia;
    historia.Wczytaj({data, size});
    const auto wiersze = HistoriaZmian::WierszeInformacji(historia.Wpisy());
    (void)wiersze;
    const QDate dzis(2026, 12, 13);
    for (int rodzaj = 0; rodzaj <= static_cast<int>(RodzajZmiany::Kalibracja); ++rodzaj)
        (void)historia.Zapisz(static_cast<RodzajZmiany>(rodzaj), dzis, QStringLiteral("WARSZTAT-PC"));
    return 0;
}
