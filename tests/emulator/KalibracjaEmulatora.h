#pragma once

#include <array>
#include <cstdint>
#include <vector>

/// The controller's own autocalibration as the emulator runs it: command 8/4 with an option
/// byte starts it (0 stops it), and every live frame moves it on through the states of the
/// chosen stages, with the conditions that make the window ask, to the end (129) or to an
/// error state; command 8/21 has a condition ignored.
class KalibracjaEmulatora
{
public:
    static constexpr int Koniec = 129;
    static constexpr int DlugoscBloku = 12;

    /// What a test or the runner can turn.
    struct Pokretla
    {
        int ramekNaStan = 6;  ///< frames a plain state lasts
        int ramekPostepu = 20;  ///< frames of a state with a stage progress (0 to 100)
        int ramekWarunku = 60;  ///< frames a condition lasts unless the window has it ignored
        int blad = 0;  ///< 191 to 199: the calibration ends in this error instead of 129
        int flagiBledu = -1;  ///< the error's flags; -1 a fitting one (injector 2, engine load)
        bool warunekUporczywy = false;  ///< conditions stay, whatever the window answers
    };
    Pokretla pokretla;

    /// Command 8/4: the option byte starts a calibration, 0 stops it.
    void Polecenie(int opcje);
    /// Command 8/21: the ignore mask of a condition.
    void Ignoruj(int maska);
    /// One live frame goes out; the calibration moves on by one frame.
    void Ramka();

    bool Trwa() const { return m_stan != 0; }
    int Stan() const { return m_stan; }
    int Flagi() const { return m_flagi; }
    /// Block 6 of the live frame, without its length byte.
    std::array<std::uint8_t, DlugoscBloku> Blok() const;
    /// Puts block 6 into a live-frame payload (frame byte 6 on) whose blocks 1 to 5 are
    /// written, and while a stage runs, its state as the state message.
    void Wpisz(std::vector<std::uint8_t>& ladunek) const;

private:
    struct Krok
    {
        int stan;
        int ramek;
        bool postep;
        int warunek;  // condition bit raised on entering the state, 0 none
    };
    void Wejdz(std::size_t i);
    void Ustaw();

    std::vector<Krok> m_kroki;
    std::size_t m_krok = 0;
    int m_ramka = 0;  // frames spent in the current state
    int m_stan = 0;
    int m_flagi = 0;
    int m_warunek = 0;  // the raised condition bit, 0 none
    int m_ramekWarunku = 0;  // frames the condition still lasts
    int m_ramekKonca = 0;  // frames the end state is still reported
};
