#include "ModelSilnika.h"

#include "EmulatorSterownika.h"
#include "Ramka.h"

#include <algorithm>
#include <cmath>

namespace {

// When things happen after the key is turned (seconds).
constexpr double KluczyWlaczone = 0.6;  // ignition on, the fuel pump primes
constexpr double KoniecRozruchu = 1.6;  // the starter has turned the engine over
constexpr double ObrotyRozruchu = 230.0;
constexpr double ObrotyBiegu = 800.0;
constexpr double ObrotyZimnegoBiegu = 1150.0;
constexpr double TemperaturaKoncowa = 85.0;
// A rev-up of the drive: ramp up, hold, ramp down, then idle until the cycle ends.
constexpr double CyklJazdy = 14.0;
constexpr double NarastanieObrotow = 2.0;
constexpr double KoniecObciazenia = 5.0;
constexpr double KoniecOpadania = 7.0;
constexpr double JazdaPoGazie = 5.0;  // seconds on gas before the first rev-up

constexpr std::uint8_t UstawBit(std::uint8_t b, int bit, bool wartosc)
{
    return static_cast<std::uint8_t>(wartosc ? (b | (1u << bit)) : (b & ~(1u << bit)));
}

// The error reply's bytes are counted from frame byte 6.
constexpr std::size_t WBloku(int bajtRamki)
{
    return static_cast<std::size_t>(bajtRamki - 6);
}

double doKroku(double obecna, double cel, double stalaCzasowa, double dt)
{
    return obecna + (cel - obecna) * std::min(1.0, dt / stalaCzasowa);
}

int wRastrze(double wartosc, double jednostka)
{
    return static_cast<int>(std::lround(wartosc / jednostka));
}

}  // namespace

ModelSilnika::ModelSilnika(OpcjeModelu opcje, int cylindry)
    : m_opcje(opcje), m_cylindry(std::clamp(cylindry, 1, 8)), m_losowe(opcje.ziarno),
      m_tempReduktora(opcje.temperaturaOtoczenia), m_tempGazu(opcje.temperaturaOtoczenia)
{
    // What the controller remembers from earlier drives: one reset at power-on, a gas
    // temperature sensor that was out of range four times, a low supply voltage with its
    // freeze frame.
    m_bledy[WBloku(6)] = 1;
    m_bledy[WBloku(7)] = 0x10;
    m_bledy[WBloku(CzujnikTemperaturyGazu.bajtLicznika)] = 4;
    m_bledy[WBloku(NapiecieZaNiskie.bajtLicznika)] = 9;
    WartosciRamki wczesniej;
    wczesniej.obroty = 78;
    wczesniej.obciazenie = 16;
    wczesniej.map = 34;
    wczesniej.cisnienieGazu = 139;
    wczesniej.lambda1 = 150;
    wczesniej.lambda2 = 124;
    wczesniej.temperaturaReduktora = 71;
    wczesniej.temperaturaGazu = 29;
    for (std::size_t k = 0; k < static_cast<std::size_t>(m_cylindry); ++k) {
        wczesniej.czasBenzyny[k] = 700;
        wczesniej.czasGazu[k] = 41;
    }
    m_teraz = wczesniej;
    m_godzinyPracy -= 30.0;
    ZapamietajRamkeZamrozona(KodNiskieNapiecie);
    m_godzinyPracy += 30.0;
    Krokuj();
}

double ModelSilnika::Szum()
{
    return static_cast<double>(m_losowe()) / 2147483647.5 - 1.0;
}

void ModelSilnika::Przesun(double sekundy)
{
    if (!(sekundy > 0.0))
        return;
    m_doZrobienia += sekundy;
    // A rounding error in the sum must not hold back a whole step (0.1 s is five steps).
    while (m_doZrobienia >= Krok - 1e-9) {
        m_doZrobienia -= Krok;
        m_czas += Krok;
        Krokuj();
    }
}

void ModelSilnika::UstawCzas(double sekundy)
{
    Przesun(sekundy - (m_czas + m_doZrobienia));
}

void ModelSilnika::Krokuj()
{
    const double dt = Krok;
    const double t = m_czas;
    const bool stacyjka = t >= KluczyWlaczone;
    const bool rozruch = stacyjka && t < KoniecRozruchu;
    const bool pracuje = t >= KoniecRozruchu;
    if (pracuje)
        m_czasPracy += dt;

    // Warm-up: the reducer heats with the coolant, reaching the switch-over temperature after
    // the configured time; the gas follows it slowly.
    const double otoczenie = m_opcje.temperaturaOtoczenia;
    if (pracuje) {
        const double zakres = TemperaturaKoncowa - otoczenie;
        const double doPrzelaczenia = std::max(1.0, zakres - (TemperaturaPrzelaczenia - otoczenie));
        const double stala = std::max(1.0, m_opcje.rozgrzewanie) / std::log(zakres / doPrzelaczenia);
        m_tempReduktora = doKroku(m_tempReduktora, TemperaturaKoncowa, stala, dt);
        m_tempGazu = doKroku(m_tempGazu, otoczenie + 0.35 * (m_tempReduktora - otoczenie), stala * 0.5, dt);
    }
    const double zimno = std::clamp((TemperaturaPrzelaczenia + 15.0 - m_tempReduktora) / 30.0, 0.0, 1.0);
    if (m_czasCieply < 0.0 && pracuje && m_tempReduktora >= TemperaturaPrzelaczenia)
        m_czasCieply = t;

    // Operating mode: petrol until warm, a short wait, switching over, then gas; a switch
    // command holds petrol for a while.
    int tryb = 0;
    if (pracuje && !(m_benzynaDo > t)) {
        if (m_czasCieply < 0.0)
            tryb = 1;
        else if (t < m_czasCieply + 2.0)
            tryb = 1;
        else if (t < m_czasCieply + 2.0 + CzasPrzelaczania)
            tryb = 2;
        else
            tryb = 3;
    }
    if (tryb != m_tryb) {
        m_tryb = tryb;
        m_trybOd = t;
    }

    // Engine speed and load: idle with jitter (higher while cold), and on gas a rev-up under
    // load every cycle.
    double cel = 0.0;
    double celObciazenia = 0.0;
    if (rozruch) {
        cel = ObrotyRozruchu + 40.0 * Szum();
    } else if (pracuje) {
        cel = ObrotyBiegu + (ObrotyZimnegoBiegu - ObrotyBiegu) * zimno;
        celObciazenia = 17.0 + 2.0 * zimno;
        if (m_opcje.jazda && m_tryb == 3 && t - m_trybOd >= JazdaPoGazie) {
            m_cyklJazdy += dt;
            if (m_cyklJazdy >= CyklJazdy) {
                m_cyklJazdy -= CyklJazdy;
                m_obrotyJazdy = 2600.0 + 800.0 * (0.5 + 0.5 * Szum());
            }
            const double c = m_cyklJazdy;
            double udzial = 0.0;
            if (c < NarastanieObrotow)
                udzial = c / NarastanieObrotow;
            else if (c < KoniecObciazenia)
                udzial = 1.0;
            else if (c < KoniecOpadania)
                udzial = (KoniecOpadania - c) / (KoniecOpadania - KoniecObciazenia);
            cel += (m_obrotyJazdy - cel) * udzial;
            celObciazenia += 45.0 * udzial;
        }
    }
    m_celObrotow = cel;
    m_szumObrotow = doKroku(m_szumObrotow, 25.0 * Szum(), 0.15, dt);
    m_obroty =
        std::max(0.0, doKroku(m_obroty, cel, rozruch ? 0.1 : 0.35, dt) + (pracuje ? m_szumObrotow * dt * 4.0 : 0.0));
    m_obciazenie = doKroku(m_obciazenie, celObciazenia, 0.3, dt);

    // Manifold pressure follows load; standing still it is the atmosphere's.
    const double map = pracuje ? 0.30 + 0.0075 * m_obciazenie + 0.01 * Szum() : (rozruch ? 0.92 : 1.0);
    const bool zaworyOtwarte = m_tryb >= 2;
    const double cisnienieGazu = zaworyOtwarte ? map + 1.05 + 0.015 * Szum() : 0.0;

    // Lambda probes: flat while cold, then switching rich and lean about once a second.
    const bool sondaGoraca = pracuje && m_czasPracy > 0.25 * m_opcje.rozgrzewanie;
    if (sondaGoraca) {
        m_fazaLambdy += dt / m_okresLambdy;
        if (m_fazaLambdy >= 0.5) {
            m_fazaLambdy -= 0.5;
            m_bogata = !m_bogata;
            if (m_bogata)
                m_okresLambdy = 0.9 + 0.2 * (0.5 + 0.5 * Szum());
        }
        m_lambda1 = doKroku(m_lambda1, m_bogata ? 0.80 + 0.03 * Szum() : 0.12 + 0.02 * Szum(), 0.06, dt);
    } else {
        m_lambda1 = doKroku(m_lambda1, 0.45, 0.5, dt);
    }
    const double lambda2 = sondaGoraca ? 0.62 + 0.02 * Szum() : 0.45;

    // Battery: resting voltage with the key on, a dip while cranking, charging once running.
    const double celNapiecia = rozruch ? 10.3 : (pracuje ? 14.1 : (stacyjka ? 12.4 : 12.6));
    m_napiecie = doKroku(m_napiecie, celNapiecia + 0.03 * Szum(), rozruch ? 0.05 : 0.8, dt);

    // Gas level falls slowly while driving on gas.
    if (m_tryb == 3)
        m_poziomGazuV = std::max(0.6, m_poziomGazuV - dt * (0.0008 + 0.00002 * m_obciazenie));

    // Injection: petrol time by load with a cold enrichment; gas times once the valves are open.
    WartosciRamki w;
    w.tryb = m_tryb;
    w.stacyjka = stacyjka;
    w.obrotyObecne = m_obroty > 50.0;
    w.obroty = wRastrze(m_obroty, 10.0);
    w.obciazenie = wRastrze(m_obciazenie, 1.0);
    w.map = wRastrze(map, 0.01);
    w.cisnienieGazu = wRastrze(cisnienieGazu, 0.01);
    w.lambda1 = wRastrze(m_lambda1, 0.005);
    w.lambda2 = wRastrze(lambda2, 0.005);
    w.poziomGazu = wRastrze(m_poziomGazuV, 0.02);
    const int lampy = std::clamp(1 + static_cast<int>((m_poziomGazuV - 0.6) / 0.7), 1, 5);
    w.diodyPoziomu = (1 << lampy) - 1;
    w.temperaturaReduktora = wRastrze(m_tempReduktora, 1.0);
    w.temperaturaGazu = wRastrze(m_tempGazu, 1.0);
    w.akumulator = wRastrze(m_napiecie, 0.005);
    if (pracuje || rozruch) {
        const double benzyna = (2.3 + 0.1 * m_obciazenie) * (1.0 + 0.3 * zimno) * (rozruch ? 2.0 : 1.0);
        for (int k = 0; k < m_cylindry; ++k) {
            const double cylinder = benzyna * (1.0 + 0.015 * (k - 1.5)) + 0.03 * Szum();
            w.czasBenzyny[static_cast<std::size_t>(k)] = wRastrze(cylinder, 0.004);
            if (zaworyOtwarte)
                w.czasGazu[static_cast<std::size_t>(k)] = wRastrze(cylinder * 1.25 + 0.6, 0.1);
        }
    }

    // The gas temperature sensor reads out of range for a few seconds after a cold start.
    const bool usterkaNaZimno = pracuje && m_czasPracy < CzasUsterkiNaZimno;
    if (usterkaNaZimno && !m_usterkaNaZimnoBylo) {
        auto& licznik = m_bledy[WBloku(CzujnikTemperaturyGazu.bajtLicznika)];
        licznik = static_cast<std::uint8_t>(std::min(254, licznik + 1));
        m_teraz = w;
        ZapamietajRamkeZamrozona(KodMinimalnaTemperaturaGazu);
    }
    m_usterkaNaZimnoBylo = m_usterkaNaZimnoBylo || usterkaNaZimno;
    auto& biezacy = m_bledy[WBloku(CzujnikTemperaturyGazu.bajtBiezacy)];
    biezacy = UstawBit(biezacy, CzujnikTemperaturyGazu.bit, usterkaNaZimno);
    auto& benzyna = m_bledy[WBloku(PracaNaBenzynie.bajtBiezacy)];
    benzyna = UstawBit(benzyna, PracaNaBenzynie.bit, stacyjka && m_tryb <= 1);  // waiting runs on petrol
    w.blad = usterkaNaZimno;

    m_godzinyPracy += dt / 3600.0;
    m_teraz = w;
    m_historia.push_back(w);
    while (m_historia.size() > RamekNaStronach)
        m_historia.pop_front();
}

void ModelSilnika::ZapamietajRamkeZamrozona(int kod)
{
    std::array<std::uint8_t, 64> r{};
    r[0] = static_cast<std::uint8_t>(kod);
    const auto sekundy = static_cast<long>(m_godzinyPracy * 3600.0);
    const long godziny = sekundy / 3600;
    r[2] = static_cast<std::uint8_t>((godziny >> 8) & 0xFF);
    r[3] = static_cast<std::uint8_t>(godziny & 0xFF);
    r[4] = static_cast<std::uint8_t>(sekundy / 60 % 60);
    r[5] = static_cast<std::uint8_t>(sekundy % 60);
    const WartosciRamki& w = m_teraz;
    r[6] = static_cast<std::uint8_t>((w.obroty >> 8) & 0xFF);
    r[7] = static_cast<std::uint8_t>(w.obroty & 0xFF);
    r[8] = static_cast<std::uint8_t>(std::clamp(w.map, 0, 255));
    r[9] = static_cast<std::uint8_t>(std::clamp(w.cisnienieGazu, 0, 255));
    r[10] = static_cast<std::uint8_t>(std::clamp(w.lambda1 / 4, 0, 255));  // 0.005 V -> 0.02 V
    r[11] = static_cast<std::uint8_t>(std::clamp(w.lambda2 / 4, 0, 255));
    r[12] = static_cast<std::uint8_t>(std::clamp(w.temperaturaReduktora + 128, 0, 255));
    r[13] = static_cast<std::uint8_t>(std::clamp(w.temperaturaGazu + 128, 0, 255));
    r[14] = static_cast<std::uint8_t>(std::clamp(w.obciazenie, 0, 255));
    for (std::size_t k = 0; k < 8; ++k) {
        r[32 + 4 * k] = static_cast<std::uint8_t>(w.czasBenzyny[k] & 0xFF);
        r[33 + 4 * k] = static_cast<std::uint8_t>((w.czasBenzyny[k] >> 8) & 0xFF);
        r[34 + 4 * k] = static_cast<std::uint8_t>(w.czasGazu[k] & 0xFF);
        r[35 + 4 * k] = static_cast<std::uint8_t>((w.czasGazu[k] >> 8) & 0xFF);
    }
    // The area holds 32 records; the oldest go first.
    if (m_ramkiZamrozone.size() >= 32)
        m_ramkiZamrozone.erase(m_ramkiZamrozone.begin());
    m_ramkiZamrozone.push_back(r);
}

std::vector<std::uint8_t> ModelSilnika::RamkaBiezaca(int bajtSesji) const
{
    return m_teraz.Zakoduj(bajtSesji, m_cylindry);
}

void ModelSilnika::PrzedOdpowiedzia(EmulatorSterownika& e, const OdebraneZadanie& z)
{
    namespace T = ::Ramka::Typy;
    namespace K = ::Ramka::Komendy;
    Przesun(m_opcje.czasNaZadanie);
    if (z.typ == T::Komenda && z.podtyp == K::TrybPracy && m_tryb != 0)
        m_benzynaDo = m_czas + BenzynaNaZadanie;
    if (z.typ == T::Komenda && z.podtyp == K::KasujBledy) {
        // Erasing clears the stored counts and the freeze frames; a fault still present stays current.
        for (std::size_t i = WBloku(16); i < m_bledy.size(); ++i)
            m_bledy[i] = 0;
        m_bledy[WBloku(6)] = 0;
        m_bledy[WBloku(7)] = 0;
        m_ramkiZamrozone.clear();
    }
    WypelnijMagazyny(e);
    if (z.typ == T::Odczyt && z.podtyp == ::Ramka::Podtypy::PierwszaStronaOscyloskopu) {
        // A new round of oscilloscope pages: the last steps of the car, one frame each.
        std::size_t i = 0;
        for (const WartosciRamki& w : m_historia) {
            const std::vector<std::uint8_t> f = w.Ramka(m_cylindry);
            for (std::size_t b = 0; b < f.size(); ++b, ++i)
                e.oscyloskop[i / 256][i % 256] = f[b];
        }
    }
}

void ModelSilnika::WypelnijMagazyny(EmulatorSterownika& e) const
{
    e.bledy.assign(m_bledy.begin(), m_bledy.end());
    for (auto& strona : e.ramkiZamrozone)
        strona.fill(0);
    for (std::size_t r = 0; r < m_ramkiZamrozone.size(); ++r)
        std::copy(m_ramkiZamrozone[r].begin(), m_ramkiZamrozone[r].end(),
                  e.ramkiZamrozone[r / 4].begin() + static_cast<std::ptrdiff_t>(r % 4 * 64));
}
