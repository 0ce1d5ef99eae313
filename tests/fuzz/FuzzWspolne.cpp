#include "FuzzWspolne.h"

#include "DostepTestowyLacza.h"
#include "DostepTestowySilnika.h"
#include "PortSzeregowy.h"
#include "Ramka.h"
#include "SiteConfig.h"
#include "TSterownik.h"

#include <QCoreApplication>
#include <algorithm>
#include <memory>
#include <vector>

namespace FuzzWspolne {

namespace {

void Cisza(QtMsgType, const QMessageLogContext&, const QString&) { }

constexpr std::uint8_t PoprawSumy = 0x01;
constexpr std::uint8_t LogiBiezacych = 0x02;

/// A line that hands out the harness's bytes up to where the harness has put them so far; what
/// the link writes is dropped. It reads the harness's own copy, so nothing is copied per frame.
class LiniaPamieci : public PortSzeregowy
{
public:
    explicit LiniaPamieci(std::span<const std::uint8_t> linia) : m_linia(linia) { }

    /// The next `n` bytes of the line arrive.
    void Dodaj(std::size_t n) { m_koniec = std::min(m_koniec + n, m_linia.size()); }

    bool Connected() override { return true; }
    int Read(std::uint8_t* buffer, int count) override
    {
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), Czeka());
        std::copy_n(m_linia.begin() + static_cast<std::ptrdiff_t>(m_odczytane), n, buffer);
        m_odczytane += n;
        return static_cast<int>(n);
    }
    int Write(const std::uint8_t*, int count) override { return count; }
    int InQueCount() override { return static_cast<int>(Czeka()); }
    int PurgeRx() override
    {
        m_odczytane = m_koniec;
        return 1;
    }
    int PurgeTx() override { return 1; }

private:
    std::size_t Czeka() const { return m_koniec - m_odczytane; }

    std::span<const std::uint8_t> m_linia;
    std::size_t m_odczytane = 0;
    std::size_t m_koniec = 0;
};

/// The checksum byte a frame must carry, as the controller computes it (the byte itself counted
/// as zero). Left out of the coverage instrumentation: a loop over every byte of every frame
/// that tells the fuzzer nothing, while the receiver's own check stays instrumented.
__attribute__((no_sanitize("coverage"))) std::uint8_t SumaDoWpisania(std::span<const std::uint8_t> ramka)
{
    unsigned suma = 0;
    for (std::size_t i = 0; i < ramka.size(); ++i)
        if (i != Ramka::Suma)
            suma += ramka[i];
    return static_cast<std::uint8_t>((256 - (suma & 0xFF)) & 0xFF);
}

}  // namespace

void Przygotuj()
{
    static bool gotowe = false;
    if (gotowe)
        return;
    gotowe = true;
    static int argc = 1;
    static char nazwa[] = "fuzz";
    static char* argv[] = {nazwa, nullptr};
    // Kept to the end of the process: the libraries' own statics still use it while exiting.
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    qInstallMessageHandler(Cisza);
    SiteConfig::setInstance(SiteConfig());
}

void PodajLinii(TSterownik& ster, std::span<const std::uint8_t> wejscie)
{
    if (wejscie.empty())
        return;
    const std::uint8_t przelaczniki = wejscie[0];
    std::vector<std::uint8_t> linia(wejscie.begin() + 1, wejscie.end());

    auto wlasna = std::make_unique<LiniaPamieci>(linia);
    LiniaPamieci& port = *wlasna;
    ster.UstawPortCom(std::move(wlasna));
    DostepTestowyLacza::Wnetrze(ster).OstatniPort = 1;
    ster.UstawGenerator([](int bound) { return bound > 0 ? 0xA7 % bound : 0; });
    DostepTestowyLacza::Wnetrze(ster).BajtSesji = BajtSesji;
    // Live frames, the commonest, are dumped into the log only when the switch asks for it.
    ster.UstawLogiParametrowBiezacych((przelaczniki & LogiBiezacych) != 0);

    std::size_t pos = 0;
    while (pos < linia.size()) {
        std::size_t dlugosc = linia.size() - pos;
        if (dlugosc >= Ramka::Naglowek) {
            const int zadeklarowana = Ramka::DlugoscLadunku(linia[pos + Ramka::Losowy], linia[pos + Ramka::Dlugosc])
                + static_cast<int>(Ramka::Naglowek);
            dlugosc = std::min(dlugosc, static_cast<std::size_t>(zadeklarowana));
            if (przelaczniki & PoprawSumy)
                linia[pos + Ramka::Suma] = SumaDoWpisania({linia.data() + pos, dlugosc});
        }
        port.Dodaj(dlugosc);
        DostepTestowyLacza::Odbior(ster);
        pos += dlugosc;
    }
    // What a tick more would take from what is left on the line.
    DostepTestowyLacza::Odbior(ster);
}

TSterownik& LaczeSilnika(TSilnikAplikacji& silnik)
{
    return DostepTestowySilnika::Sterownik(silnik);
}

}  // namespace FuzzWspolne

// The harnesses always run under AddressSanitizer. Its leak checks would scan the dynamic TLS
// blocks of modules loaded later (Qt's platform plugin) at bounds guessed from the 16 bytes before
// a block, which for a block its own allocator handed out at 16 bytes past a page are its chunk
// header: the check's tracer then dies of SIGSEGV on an input that found nothing. The blocks are
// ordinary allocations reachable through the thread's DTV, so no pointer they hold is missed.
extern "C" __attribute__((weak)) const char* OpcjeAsanHarnessu();

extern "C" const char* __asan_default_options()
{
    return OpcjeAsanHarnessu ? OpcjeAsanHarnessu() : ORVO_FUZZ_OPCJE_ASAN;
}
