// The OBD adapter's replies: each reply text (the input cut at the adapter's prompt) with its
// blanks removed, read as a supported-PIDs mask for every base and as the value of every PID.

#include "FuzzWspolne.h"
#include "TObd.h"

#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    // One driver for the run: it holds the PID table the replies are read against, and the
    // readers below change only which PIDs are marked supported.
    static const auto obd = std::make_unique<TObd>(QStringLiteral("/nonexistent/libftd2xx.so"), 0);
    // Every PID of the driver's table; any other is refused before the reply is looked at.
    static const std::vector<int> pidy = [] {
        std::vector<int> out;
        for (int pid = 0; pid < 0x100; ++pid)
            if (obd->PobierzPid(pid))
                out.push_back(pid);
        return out;
    }();
    const QByteArray wejscie = FuzzWspolne::Tablica({data, size});
    // The driver takes one reply per request; a few in a row are plenty for one input.
    constexpr int NajwiecejOdpowiedzi = 8;
    int odpowiedzi = 0;
    for (const QByteArray& kawalek : wejscie.split('>')) {
        if (++odpowiedzi > NajwiecejOdpowiedzi)
            break;
        const QByteArray odpowiedz = TObd::UsunSpacje(kawalek);
        for (int baza = 0; baza < 0x100; baza += 0x20)
            obd->OdczytajPidyWspierane(baza, odpowiedz);
        for (int pid : pidy)
            (void)obd->DekodujPid(pid, odpowiedz);
    }
    return 0;
}
