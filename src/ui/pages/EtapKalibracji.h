#pragma once

#include <QString>

/// What the autocalibration state of a live-data frame shows: the stage title (a component
/// text number), the step text, whether the flags text or the mini progress go with it, the
/// end, or an error text (section 14).
struct EtapKalibracji
{
    int tytul = 0;  ///< component text number; 0 none
    QString krok;
    bool tekstFlag = false;
    bool miniPostep = false;
    bool suwakWylaczony = false;  ///< the slider is shown but disabled and marked as used
    bool koniec = false;
    bool jestBlad = false;  ///< states 191 to 199 end the calibration with an error
    int blad = 0;  ///< section-14 text number; 0 none
    bool bladZNumerem = false;  ///< the error text takes the injector number (flags + 1)

    static EtapKalibracji Opis(int stan, int flagi);

    /// Frames the window waits after a "continue" answer before it asks again.
    static constexpr int OpoznieniePytania = 35;

    /// The first condition bit (1 to 6) set in the flags, 0 when none is.
    static int PierwszyWarunek(int flagi);
    /// The section-14 text of the flags' condition (2 to 7), 0 when none is set.
    static int TekstWarunku(int flagi);
    /// The dialog text of the question about the flags' condition (59 to 64), 0 when none is set.
    static int PytanieWarunku(int flagi);
    /// The ignore mask command 136 carries for the flags' condition, 0 when none is set.
    static int MaskaIgnorowania(int flagi);
    /// Setting 55 for a slider value around its base, kept to 70 to 200.
    static int NastawaSuwaka(int wartoscSuwaka, int podstawa);
};
