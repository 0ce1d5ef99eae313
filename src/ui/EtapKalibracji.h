#pragma once

#include <QString>

/// What the autocalibration state of a live-data frame shows: the stage title (a component
/// text number), the step text, whether the flags text or the mini progress go with it, the
/// end, or an error text (section 14).
struct EtapKalibracji
{
    int tytul = 0;            ///< component text number; 0 none
    QString krok;
    bool tekstFlag = false;
    bool miniPostep = false;
    bool suwakWylaczony = false;  ///< the slider is shown but disabled and marked as used
    bool koniec = false;
    bool jestBlad = false;    ///< states 191 to 199 end the calibration with an error
    int blad = 0;             ///< section-14 text number; 0 none
    bool bladZNumerem = false;  ///< the error text takes the injector number (flags + 1)

    static EtapKalibracji Opis(int stan, int flagi);
};
