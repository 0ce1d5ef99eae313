#pragma once

#include "WartosciRamki.h"

#include <array>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

class EmulatorSterownika;
struct OdebraneZadanie;

/// How the simulated car behaves.
struct OpcjeModelu
{
    std::uint32_t ziarno = 1;  // the jitter's generator; the same seed gives the same drive
    double rozgrzewanie = 40.0;  // seconds of running until the reducer reaches the switch-over temperature
    bool jazda = true;  // rev-ups under load once on gas; false: the car only idles
    double temperaturaOtoczenia = 18.0;
    /// Seconds the car moves on with every request it serves (0: only Przesun and UstawCzas
    /// move it). The program sends one request a tick, so its tick here keeps the car in step
    /// with the program however slowly the machine runs it.
    double czasNaZadanie = 0.0;
};

/// A small engine behind the emulator, the way a simulated vehicle stands behind a ground
/// station: key on, cranking, idle with jitter, warm-up (time compressed), the switch to gas,
/// rev-ups under load, lambda probes switching, gas level falling and the battery charging.
/// Every live value, the oscilloscope pages, the errors and the freeze frames come from it.
/// Time is simulated: it moves only when told (Przesun, UstawCzas) or with the requests served
/// (OpcjeModelu::czasNaZadanie).
class ModelSilnika
{
public:
    static constexpr double Krok = 0.02;  // seconds per integration step
    static constexpr double TemperaturaPrzelaczenia = 35.0;
    static constexpr double CzasPrzelaczania = 1.5;  // seconds spent switching over
    static constexpr double BenzynaNaZadanie = 60.0;  // seconds on petrol after a switch command
    static constexpr std::size_t RamekNaStronach = 16;  // 2048 bytes of oscilloscope pages

    explicit ModelSilnika(OpcjeModelu opcje = {}, int cylindry = 4);

    /// Moves the simulated clock on by that many seconds.
    void Przesun(double sekundy);
    /// Moves the simulated clock to this reading; a reading in the past changes nothing.
    void UstawCzas(double sekundy);
    double Czas() const { return m_czas; }

    /// What the car shows now.
    const WartosciRamki& Teraz() const { return m_teraz; }
    double ObrotyNaMinute() const { return m_obroty; }
    double TemperaturaReduktora() const { return m_tempReduktora; }

    /// Called with every request before the emulator answers it: the car moves on by its time
    /// per request, its errors, freeze frames and oscilloscope pages go into the emulator's
    /// stores, and the commands that act on the car (switch to petrol, erase errors) reach it.
    void PrzedOdpowiedzia(EmulatorSterownika& e, const OdebraneZadanie& z);
    /// The live-data payload of this moment.
    std::vector<std::uint8_t> RamkaBiezaca(int bajtSesji) const;

    /// Error items the car raises (the error reply's frame byte and bit of its current state,
    /// and the byte of its occurrence counter).
    struct Usterka
    {
        int bajtBiezacy;
        int bit;
        int bajtLicznika;
    };
    static constexpr Usterka CzujnikTemperaturyGazu{10, 0, 24};  // error 5: gas temperature sensor
    static constexpr Usterka NapiecieZaNiskie{10, 3, 27};  // error 8: supply voltage too low
    static constexpr Usterka PracaNaBenzynie{9, 0, 16};  // information 1: working on petrol
    /// Freeze-frame codes (the switch-over reasons).
    static constexpr int KodMinimalnaTemperaturaGazu = 3;
    static constexpr int KodNiskieNapiecie = 9;
    /// How long after the engine starts the cold gas-temperature sensor reads out of range.
    static constexpr double CzasUsterkiNaZimno = 4.0;

    /// The errors block as the controller answers (frame byte 6 on) and the freeze-frame area.
    const std::array<std::uint8_t, 64>& Bledy() const { return m_bledy; }
    const std::vector<std::array<std::uint8_t, 64>>& RamkiZamrozone() const { return m_ramkiZamrozone; }

private:
    void Krokuj();
    double Szum();  // uniform in -1 .. 1
    void ZapamietajRamkeZamrozona(int kod);
    void WypelnijMagazyny(EmulatorSterownika& e) const;

    OpcjeModelu m_opcje;
    int m_cylindry;
    std::mt19937 m_losowe;
    double m_czas = 0.0;
    double m_doZrobienia = 0.0;  // time not yet integrated (less than one step)

    // The engine.
    double m_obroty = 0.0;
    double m_celObrotow = 0.0;
    double m_obciazenie = 0.0;
    double m_szumObrotow = 0.0;
    double m_tempReduktora;
    double m_tempGazu;
    double m_napiecie = 12.5;
    double m_poziomGazuV = 3.5;
    double m_lambda1 = 0.45;
    double m_fazaLambdy = 0.0;
    double m_okresLambdy = 1.0;
    bool m_bogata = true;
    double m_czasPracy = 0.0;  // seconds since the engine started
    double m_czasCieply = -1.0;  // when the reducer reached the switch-over temperature
    double m_benzynaDo = -1.0;  // petrol held until this time
    double m_cyklJazdy = 0.0;
    double m_obrotyJazdy = 3000.0;
    int m_tryb = 0;
    double m_trybOd = 0.0;

    WartosciRamki m_teraz;
    std::deque<WartosciRamki> m_historia;  // the last RamekNaStronach steps, for the oscilloscope pages

    // Errors and freeze frames.
    std::array<std::uint8_t, 64> m_bledy{};
    std::vector<std::array<std::uint8_t, 64>> m_ramkiZamrozone;
    bool m_usterkaNaZimnoBylo = false;
    double m_godzinyPracy = 1500.0;
};
