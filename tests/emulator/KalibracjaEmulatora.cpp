#include "KalibracjaEmulatora.h"

#include <algorithm>

namespace {

// Stages by option bit: settings checking, connection test, calibration at idle.
constexpr int OpcjaUstawienia = 0x01;
constexpr int OpcjaPolaczenie = 0x02;

// Conditions of the idle stage: engine speed too high while it settles, and a reducer not yet
// warm enough.
constexpr int WarunekObrotyWysokie = 1;
constexpr int WarunekZimnyReduktor = 3;

// States with a stage progress.
bool zPostepem(int stan)
{
    return stan == 142 || stan == 144 || stan == 152 || stan == 154 || stan == 156 || stan == 158;
}

int warunekStanu(int stan)
{
    return stan == 151 ? WarunekObrotyWysokie : stan == 155 ? WarunekZimnyReduktor : 0;
}

// The ignore mask that covers a condition bit; the emulator keeps its own copy, so that a
// fault in the program's masks is not mirrored here.
int maskaWarunku(int bit)
{
    switch (bit) {
    case 1:
    case 4:
        return 16;
    case 2:
    case 5:
        return 64;
    case 3:
    case 6:
        return 32;
    default:
        return 0;
    }
}

constexpr int RamekZakonczenia = 3;
// A condition the window had ignored clears within this many frames.
constexpr int RamekPoIgnorowaniu = 2;

}  // namespace

void KalibracjaEmulatora::Polecenie(int opcje)
{
    m_kroki.clear();
    m_stan = 0;
    m_flagi = 0;
    m_warunek = 0;
    m_ramekKonca = 0;
    if (opcje == 0)
        return;
    auto dodaj = [this](int od, int ile) {
        for (int s = od; s < od + ile; ++s)
            m_kroki.push_back(
                {s, zPostepem(s) ? pokretla.ramekPostepu : pokretla.ramekNaStan, zPostepem(s), warunekStanu(s)});
    };
    if (opcje & OpcjaUstawienia)
        dodaj(130, 3);
    if (opcje & OpcjaPolaczenie)
        dodaj(140, 5);
    // The calibration at idle always runs.
    dodaj(150, 10);
    Wejdz(0);
}

void KalibracjaEmulatora::Ignoruj(int maska)
{
    if (m_warunek && !pokretla.warunekUporczywy && (maska & maskaWarunku(m_warunek)))
        m_ramekWarunku = std::min(m_ramekWarunku, RamekPoIgnorowaniu);
}

void KalibracjaEmulatora::Wejdz(std::size_t i)
{
    m_krok = i;
    m_ramka = 0;
    m_flagi = 0;
    if (i >= m_kroki.size()) {
        m_kroki.clear();
        m_warunek = 0;
        if (pokretla.blad >= 191 && pokretla.blad <= 199) {
            // An error stays until the window stops the calibration.
            m_stan = pokretla.blad;
            m_flagi = pokretla.flagiBledu >= 0 ? pokretla.flagiBledu : m_stan == 195 ? 1 : m_stan == 197 ? 0x04 : 0;
        } else {
            m_stan = Koniec;
            m_ramekKonca = RamekZakonczenia;
        }
        return;
    }
    m_stan = m_kroki[i].stan;
    m_warunek = m_kroki[i].warunek;
    m_ramekWarunku = pokretla.ramekWarunku;
}

void KalibracjaEmulatora::Ustaw()
{
    const Krok& k = m_kroki[m_krok];
    if (m_warunek)
        m_flagi = 1 << m_warunek;
    else if (k.postep)
        m_flagi = k.ramek > 1 ? 100 * (m_ramka - 1) / (k.ramek - 1) : 100;
    else
        m_flagi = 0;
}

void KalibracjaEmulatora::Ramka()
{
    if (m_stan == Koniec) {
        // The end is reported for a few frames; then the controller is idle again.
        if (m_ramekKonca > 0) {
            --m_ramekKonca;
        } else {
            m_stan = 0;
            m_flagi = 0;
        }
        return;
    }
    if (m_kroki.empty())
        return;
    if (!m_warunek && m_ramka >= m_kroki[m_krok].ramek) {
        Wejdz(m_krok + 1);
        if (m_kroki.empty()) {
            if (m_stan == Koniec)
                --m_ramekKonca;
            return;
        }
    }
    // The controller waits while a condition lasts.
    if (m_warunek) {
        if (pokretla.warunekUporczywy || m_ramekWarunku-- > 0) {
            Ustaw();
            return;
        }
        m_warunek = 0;
    }
    ++m_ramka;
    Ustaw();
}

std::array<std::uint8_t, KalibracjaEmulatora::DlugoscBloku> KalibracjaEmulatora::Blok() const
{
    std::array<std::uint8_t, DlugoscBloku> b{};
    b[0] = static_cast<std::uint8_t>(m_stan);
    b[1] = 2400 & 0xFF;  // multiplier 1.2 in units of 0.0005
    b[2] = 2400 >> 8;
    b[4] = 0x0E;  // injector phases: one cylinder apart, a sequential injection
    b[11] = static_cast<std::uint8_t>(m_flagi);
    return b;
}

void KalibracjaEmulatora::Wpisz(std::vector<std::uint8_t>& ladunek) const
{
    // Payload index = frame offset - 6.
    constexpr std::size_t Naglowek = 6;
    auto bajt = [&](std::size_t ramka) -> std::uint8_t* {
        return ramka >= Naglowek && ramka - Naglowek < ladunek.size() ? &ladunek[ramka - Naglowek] : nullptr;
    };
    if (m_stan >= 130 && m_stan <= 159 && bajt(11)) {
        *bajt(10) = static_cast<std::uint8_t>(m_stan);
        *bajt(11) = static_cast<std::uint8_t>(m_flagi);
    }
    // Block 1's length byte is frame byte 7; each block follows the one before.
    std::size_t pozycja = 7;
    for (int blok = 1; blok < 6; ++blok) {
        const std::uint8_t* dlugosc = bajt(pozycja);
        if (!dlugosc)
            return;
        pozycja += *dlugosc + 1u;
    }
    const auto b = Blok();
    if (!bajt(pozycja + b.size()))
        return;
    *bajt(pozycja) = static_cast<std::uint8_t>(b.size());
    std::copy(b.begin(), b.end(), bajt(pozycja + 1));
}
