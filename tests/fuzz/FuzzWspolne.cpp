#include "FuzzWspolne.h"

#include "KodekRamki.h"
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

void Cisza(QtMsgType, const QMessageLogContext&, const QString&) {}

constexpr std::uint8_t PoprawSumy = 0x01;
constexpr std::uint8_t LogiBiezacych = 0x02;

/// A line whose bytes are put there by the harness; what the link writes is dropped. Read bytes
/// are skipped, not erased: a long line is read in many small pieces.
class LiniaPamieci : public PortSzeregowy
{
public:
    /// Room for what the harness will put there, so the line is allocated once.
    explicit LiniaPamieci(std::size_t pojemnosc) { m_bajty.reserve(pojemnosc); }

    void Dodaj(std::span<const std::uint8_t> b)
    {
        if (m_odczytane == m_bajty.size()) {
            m_bajty.clear();
            m_odczytane = 0;
        }
        m_bajty.insert(m_bajty.end(), b.begin(), b.end());
    }

    bool Connected() override { return true; }
    int Read(std::uint8_t* buffer, int count) override
    {
        const auto n = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), Czeka());
        std::copy_n(m_bajty.begin() + static_cast<std::ptrdiff_t>(m_odczytane), n, buffer);
        m_odczytane += n;
        return static_cast<int>(n);
    }
    int Write(const std::uint8_t*, int count) override { return count; }
    int InQueCount() override { return static_cast<int>(Czeka()); }
    int PurgeRx() override
    {
        m_bajty.clear();
        m_odczytane = 0;
        return 1;
    }
    int PurgeTx() override { return 1; }

private:
    std::size_t Czeka() const { return m_bajty.size() - m_odczytane; }

    std::vector<std::uint8_t> m_bajty;
    std::size_t m_odczytane = 0;
};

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

    auto wlasna = std::make_unique<LiniaPamieci>(linia.size());
    LiniaPamieci& port = *wlasna;
    ster.UstawPortCom(std::move(wlasna));
    ster.OstatniPort = 1;
    ster.UstawGenerator([](int bound) { return bound > 0 ? 0xA7 % bound : 0; });
    ster.BajtSesji = BajtSesji;
    // Every other frame is dumped into the log anyway; dumping live frames too, the commonest,
    // reaches no other code and would take most of the run's time if done for every input.
    ster.UstawLogiParametrowBiezacych((przelaczniki & LogiBiezacych) != 0);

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
}

}  // namespace FuzzWspolne
