#pragma once

#include "AdresyNastaw.h"
#include "KrzywaPunktow.h"

#include <optional>

/// The multiplier curve: 16 points (petrol time in 0.1 ms, multiplier in percent) in settings
/// 64..95, the first 256 entries of the 2D multiplier table derived from them, and the flat
/// multiplier of the "ORVO" algorithm (setting 63 = 1). Every change is written into the image
/// and reported to the owner.
class KrzywaMnoznika : public KrzywaPunktow
{
public:
    static constexpr int LiczbaPunktow = 16;
    static constexpr int PierwszaNastawa = AdresNastawy::PierwszyPunktMnoznika;
    static constexpr int ZakresWaski = 200;
    static constexpr int ZakresSzeroki = 255;

    /// Region comparison of the two maps and the chart's mixture hint (from FiltrMapy).
    struct Statystyka
    {
        int n1 = 0, s1 = 0, n2 = 0, s2 = 0;
        int podpowiedz = 0;
    };

    /// Point 0 is selected at first; a point at x 0 other than the first counts as empty.
    explicit KrzywaMnoznika(ObrazWykresu& obraz)
        : KrzywaPunktow(obraz, LiczbaPunktow, PierwszaNastawa, 0, Pustka::BezXLubY)
    { }

    /// End of the petrol time axis in 0.1 ms: 200, or 255 with the wide range.
    int ZakresX() const { return zakresX_; }

    /// Normalises the points, rebuilds the table, notifies kind 0 and then kind 3.
    void PrzeliczMnoznik(int pierwsza, int liczba, bool zmieniony);

    /// Before drawing with the standard algorithm: moves the end point to the axis end and
    /// rebuilds the curve when the range changed. True when something was rebuilt.
    bool DopasujZakres(bool szeroki);

    /// Sets the x range and, with the standard algorithm, the default curve.
    void UstawDomyslnyMnoznik(bool szeroki);

    /// Setting 24 for the flat multiplier, 0..255; nullopt while setting 65 is 0 (no curve yet).
    std::optional<int> ObliczWartoscPosrednia() const;

    /// The flat multiplier of the "ORVO" algorithm; notifies kind 14. False when the algorithm is
    /// not "ORVO" and nothing changed.
    bool UstawMnoznik(int wartosc, bool szeroki);

    /// The "Ustaw" action: nudges setting 55 and the flat multiplier from the map statistics,
    /// then asks for the gas map to be relearnt (kind 15).
    bool DopasujMnoznik(const Statystyka& statystyka, bool szeroki);

    /// Up and Down keys: raises or lowers y of the selected point, or of every non-empty point
    /// when none is selected or the algorithm is "ORVO" (each within 1..255).
    void ZmienY(int krok, bool szeroki);

private:
    int zakres(bool szeroki) const;
    void przeliczTablice();

    int zakresX_ = ZakresWaski;
};
