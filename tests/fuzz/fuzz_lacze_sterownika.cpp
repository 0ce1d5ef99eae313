// The controller link's receiver with the engine behind it: bytes as they come off the serial
// line go through frame assembly, the checksum, the descrambling, the reply table (every reply
// type writing into the controller image) and the engine's handling of each report.
//
// Input: one byte of switches, then the line's bytes. The line is cut where each frame's header
// says it ends, and each cut arrives before its own receive tick. With switch bit 0 set the
// checksum byte of every cut is corrected first, so the fuzzer reaches the handlers; with it
// clear the checksum check itself is fuzzed.

#include "FuzzWspolne.h"
#include "KodekRamki.h"
#include "PortSzeregowy.h"
#include "Ramka.h"
#include "TSilnikAplikacji.h"
#include "TSterownik.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr std::uint8_t PoprawSumy = 0x01;
constexpr int BajtSesji = 0x5C;  // the session byte the seeds' live frames carry

/// A line whose bytes are put there by the harness.
class LiniaPamieci : public PortSzeregowy
{
public:
    void Dodaj(std::span<const std::uint8_t> b) { m_bajty.insert(m_bajty.end(), b.begin(), b.end()); }

    bool Connected() override { return true; }
    int Read(std::uint8_t* buffer, int count) override
    {
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), m_bajty.size());
        std::copy_n(m_bajty.begin(), n, buffer);
        m_bajty.erase(m_bajty.begin(), m_bajty.begin() + static_cast<std::ptrdiff_t>(n));
        return static_cast<int>(n);
    }
    int Write(const std::uint8_t*, int count) override { return count; }
    int InQueCount() override { return static_cast<int>(m_bajty.size()); }
    int PurgeRx() override
    {
        m_bajty.clear();
        return 1;
    }
    int PurgeTx() override { return 1; }

private:
    std::vector<std::uint8_t> m_bajty;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    if (size < 1)
        return 0;
    const std::uint8_t przelaczniki = data[0];
    std::vector<std::uint8_t> linia(data + 1, data + size);

    // No D2XX library behind this path: the OBD driver finds no adapter.
    TSilnikAplikacji silnik(QStringLiteral("/nonexistent/libftd2xx.so"));
    TSterownik& ster = *silnik.Sterownik();
    auto wlasna = std::make_unique<LiniaPamieci>();
    LiniaPamieci& port = *wlasna;
    ster.UstawPortCom(std::move(wlasna));
    ster.UstawGenerator([](int bound) { return bound > 0 ? 0xA7 % bound : 0; });
    ster.BajtSesji = BajtSesji;
    ster.UstawLogiParametrowBiezacych(true);  // the log's dump of every frame is outside bytes too

    std::size_t pos = 0;
    while (pos < linia.size()) {
        std::size_t dlugosc = linia.size() - pos;
        if (dlugosc >= Ramka::Naglowek) {
            const int zadeklarowana = Ramka::DlugoscLadunku(linia[pos + Ramka::Losowy], linia[pos + Ramka::Dlugosc]) +
                                      static_cast<int>(Ramka::Naglowek);
            dlugosc = std::min(dlugosc, static_cast<std::size_t>(zadeklarowana));
            if (przelaczniki & PoprawSumy) {
                const std::span<std::uint8_t> ramka(linia.data() + pos, dlugosc);
                ramka[Ramka::Suma] = 0;
                ramka[Ramka::Suma] = KodekRamki::SumaKontrolna(ramka);
            }
        }
        port.Dodaj(std::span<const std::uint8_t>(linia.data() + pos, dlugosc));
        ster.Odbior();
        pos += dlugosc;
    }
    // What a tick more would take from what is left on the line.
    ster.Odbior();
    return 0;
}
