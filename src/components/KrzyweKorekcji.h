#pragma once

#include "KrzywaPunktow.h"

/// The three correction curves (gas pressure, reducer temperature, gas temperature) of 8 points
/// each in settings 128..175, and the 256-entry corrections working table built from the
/// selected one. Points 0 and 7 are the fixed ends; y = 128 means no correction, y = 0 an empty
/// point.
class KrzyweKorekcji : public KrzywaPunktow
{
public:
    static constexpr int LiczbaPunktow = 8;
    static constexpr int BazaCisnienia = 128;  // curve 0, code 144
    static constexpr int BazaTemperaturyReduktora = 144;  // curve 1, code 145
    static constexpr int BazaTemperaturyGazu = 160;  // curve 2, code 146
    static constexpr int KodPierwszejKrzywej = 144;
    static constexpr int MinY = 64;
    static constexpr int MaxY = 192;
    static constexpr int BrakKorekty = 128;

    /// No curve and no point are selected at first.
    explicit KrzyweKorekcji(ObrazWykresu& obraz) : KrzywaPunktow(obraz, LiczbaPunktow, 0, -1, Pustka::BezY) { }

    /// Base setting of curve 0, 1 or 2; 0 for anything else.
    static int BazaKrzywej(int typ);
    /// Curve 0, 1 or 2 of a base setting; -1 for anything else.
    static int TypKrzywej(int baza);
    /// Lowest and highest x of the points of a curve: 0..255 for the pressure curve, 98..228 otherwise.
    static int MinX(int baza) { return baza == BazaCisnienia ? 0 : 98; }
    static int MaxX(int baza) { return baza == BazaCisnienia ? 255 : 228; }

    /// 0 (no curve selected), 128, 144 or 160.
    int Baza() const { return baza_; }
    /// The drawing takes the base from the checked curve button.
    void UstawBaze(int baza) { baza_ = TypKrzywej(baza) >= 0 ? baza : 0; }

    /// Selects curve 0, 1 or 2: notifies kind 12 with its code, clears the selected point.
    void WybierzKrzywa(int typ);

    /// Sorts the free points, reports the changed settings (kind 0), rebuilds the working table
    /// and reports it (kind 13 with `kodZaznaczonej`, the code of the checked curve button, or
    /// nothing when it is 0). Does nothing while no curve is selected.
    void PrzeliczKorekte(int pierwszy, int liczba, int kodZaznaczonej);

    /// Resets the curve of base `baza` to neutral ends and rebuilds it as the whole block.
    void Zeruj(int baza, int kodZaznaczonej);

    /// Up and Down keys: y of the selected point, or of every non-empty point when none is
    /// selected, by the step within 64..192; a selected empty point changes nothing.
    void ZmienY(int krok, int kodZaznaczonej);

    /// Curve of base b counts as in use (setting b + 1 for the pressure curve, b for the
    /// temperature curves, not 0, and some y neither 0 nor 128).
    bool WUzyciu(int baza) const;

private:
    void przeliczTablice();
};
