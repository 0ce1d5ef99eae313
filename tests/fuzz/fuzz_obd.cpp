// The OBD adapter's replies: each reply text (the input cut at the adapter's prompt) with its
// blanks removed, read as a supported-PIDs mask for every base and as the value of every PID.

#include "FuzzWspolne.h"
#include "TObd.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    // One driver for the run: it holds the PID table the replies are read against, and the
    // readers below change only which PIDs are marked supported.
    static const auto obd = std::make_unique<TObd>(QStringLiteral("/nonexistent/libftd2xx.so"), 0);
    const QByteArray wejscie = FuzzWspolne::Tablica({data, size});
    for (const QByteArray& kawalek : wejscie.split('>')) {
        const QByteArray odpowiedz = TObd::UsunSpacje(kawalek);
        for (int baza = 0; baza < 0x100; baza += 0x20)
            obd->OdczytajPidyWspierane(baza, odpowiedz);
        for (int pid = 0; pid < 0x100; ++pid)
            (void)obd->DekodujPid(pid, odpowiedz);
    }
    return 0;
}
