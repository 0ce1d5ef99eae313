/*
 * Keeps the multiplier curve's points in the image's settings and derives the first 256 entries of
 * the 2D multiplier table from them. PrzeliczMnoznik is the common finishing step: it pins point 0
 * to x 0 and the end point to 200 or 255, empties stray free points, sorts the rest, rebuilds the
 * table and sends the notifications; DopasujZakres, UstawDomyslnyMnoznik and ZmienY end in it.
 * Under the "ORVO" algorithm (Algorytm 1) the curve is flat instead: UstawMnoznik writes one y at
 * both ends and empties the points between, and DopasujMnoznik derives that y from map statistics.
 * Most methods first check Algorytm and do nothing under the other algorithm.
 */
#include "KrzywaMnoznika.h"
#include "AdresyNastaw.h"

#include "ArytmetykaWykresu.h"

#include <algorithm>

using ArytmetykaWykresu::DoDouble;
using ArytmetykaWykresu::Obetnij;
using ArytmetykaWykresu::Ogranicz;
using ArytmetykaWykresu::Rzecz;

namespace {

// Index of the end point, 15; points 1..14 are the free ones.
constexpr int Ostatni = KrzywaMnoznika::LiczbaPunktow - 1;
// The mixture trim is nudged by the "Ustaw" action.
constexpr int WpisyTablicy = 256;

}  // namespace

// The wide range applies when bit 0 of the map options is set or the caller asks for it; for
// example options 0x03 with szeroki false still give 255.
int KrzywaMnoznika::zakres(bool szeroki) const
{
    return (obraz_.Nastawa(AdresNastawy::OpcjeMapy) & 0x1) != 0 || szeroki ? ZakresSzeroki : ZakresWaski;
}

void KrzywaMnoznika::PrzeliczMnoznik(int pierwsza, int liczba, bool zmieniony)
{
    // Point 0 always starts the axis, so a non-zero x is pulled back to 0 and its y is kept.
    if (PunktKrzywej(0).x != 0) {
        UstawPunkt(0, {0, PunktKrzywej(0).y});
        zmieniony = true;
    }
    Punkt koniec = PunktKrzywej(Ostatni);
    // The end snaps to one of the two ranges: below 200 it becomes 200, from 201 to 254 it becomes
    // 255, and exactly 200 or 255 stays; for example x 230 becomes 255.
    if (koniec.x < ZakresWaski) {
        UstawPunkt(Ostatni, {ZakresWaski, koniec.y});
        zmieniony = true;
    } else if (koniec.x > ZakresWaski && koniec.x < ZakresSzeroki) {
        UstawPunkt(Ostatni, {ZakresSzeroki, koniec.y});
        zmieniony = true;
    }
    // Read again because the end may just have moved.
    koniec = PunktKrzywej(Ostatni);
    // A free point beyond the end is cleared, and one with an x but y 0 is zeroed whole, so no
    // half-filled slot reaches the sort or the table.
    for (int i = 1; i < Ostatni; ++i) {
        const Punkt p = PunktKrzywej(i);
        if (p.x > koniec.x) {
            UstawPunkt(i, {});
            zmieniony = true;
        } else if (p.x != 0 && p.y == 0) {
            UstawPunkt(i, {0, 0});
            zmieniony = true;
        }
    }

    if (sortujWolne())
        zmieniony = true;

    // The table is rebuilt before the notices, so listeners already see the new entries.
    przeliczTablice();

    // When the caller's range lies in the curve and normalising changed something, all 32 point
    // settings are reported, because points other than the edited ones may have moved.
    if (pierwsza >= PierwszaNastawa && zmieniony)
        obraz_.Powiadom(ZdarzenieWykresu::Nastawy, PierwszaNastawa, 2 * LiczbaPunktow);
    else
        obraz_.Powiadom(ZdarzenieWykresu::Nastawy, pierwsza, liczba);
    // The table notice always covers all 256 entries.
    obraz_.Powiadom(ZdarzenieWykresu::TablicaMnoznika, 0, WpisyTablicy);
}

// Hands the helper the end index, a point reader and the last table index 255, and writes each
// derived entry through UstawMnoznik2D.
void KrzywaMnoznika::przeliczTablice()
{
    // The last segment runs on to the table's end, so every RPM above the last point is covered.
    ArytmetykaWykresu::WypelnijOdcinkami(
        Ostatni, [this](int i) { return PunktKrzywej(i); }, WpisyTablicy - 1,
        [this](int m, int v) { obraz_.UstawMnoznik2D(m, v); });
}

bool KrzywaMnoznika::DopasujZakres(bool szeroki)
{
    if (obraz_.Nastawa(AdresNastawy::Algorytm) != 0)
        return false;
    // Same rule as zakres(), evaluated here without touching zakresX_.
    const bool szerokiZakres = (obraz_.Nastawa(AdresNastawy::OpcjeMapy) & 0x1) != 0 || szeroki;
    const Punkt koniec = PunktKrzywej(Ostatni);
    if (szerokiZakres) {
        if (koniec.x >= ZakresSzeroki)
            return false;
        UstawPunkt(Ostatni, {ZakresSzeroki, koniec.y});
    } else {
        // Narrowing: free points at x 200 or more would sit on or beyond the new end, so they are
        // emptied before the end moves back to 200.
        if (koniec.x <= ZakresWaski)
            return false;
        for (int i = 1; i < Ostatni; ++i)
            if (PunktKrzywej(i).x >= ZakresWaski)
                UstawPunkt(i, {});
        UstawPunkt(Ostatni, {ZakresWaski, koniec.y});
    }
    // Reported as the whole block, since the end and possibly free points changed.
    PrzeliczMnoznik(PierwszaNastawa, 2 * LiczbaPunktow, false);
    return true;
}

void KrzywaMnoznika::UstawDomyslnyMnoznik(bool szeroki)
{
    // The range is remembered even when the algorithm leaves the curve alone.
    zakresX_ = zakres(szeroki);
    if (obraz_.Nastawa(AdresNastawy::Algorytm) != 0)
        return;
    // Clears settings base+2 through base+29, that is points 1..14, leaving the two ends.
    for (int s = PierwszaNastawa + 2; s <= PierwszaNastawa + 2 * Ostatni - 1; ++s)
        obraz_.UstawNastawe(s, 0);
    const int y0 = obraz_.Nastawa(AdresNastawy::MnoznikPunktu0);
    // A 16-bit value from settings 52/53, scaled to point 1's x; for example 4000 × 0.005 gives x
    // 20.
    const int u = obraz_.Nastawa16(52);
    // a large value in settings 52/53 would not fit the byte; the normalisation then
    // empties a point beyond the end
    const int x1 = std::min(Obetnij(static_cast<Rzecz>(u) * 0.005), 255);
    UstawPunkt(1, {x1, y0});
    UstawPunkt(Ostatni, {zakresX_, y0});
    // A multiplier above 100 gets a falling curve; with y0 140 and x1 20 the points become
    // (26,138), (60,120), (120,100) and the end at 100.
    if (y0 > 100) {
        UstawPunkt(2, {std::min(Obetnij(static_cast<Rzecz>(x1) * 1.3), 255), y0 - 2});
        UstawPunkt(3, {60, (y0 + 100) / 2});
        UstawPunkt(4, {120, 100});
        UstawPunkt(Ostatni, {zakresX_, 100});
    }
    PrzeliczMnoznik(PierwszaNastawa, 2 * LiczbaPunktow, false);
}

std::optional<int> KrzywaMnoznika::ObliczWartoscPosrednia() const
{
    const int y0 = obraz_.Nastawa(AdresNastawy::MnoznikPunktu0);
    // The ratio below divides by this value, so without it there is no result.
    if (y0 == 0)
        return std::nullopt;
    // v = (1 − r)·u/8 + r·reference with r = proportion / y0; for example y0 100, proportion 50, u
    // 800 and reference 120 give 0.5·100 + 0.5·120 = 110.
    const Rzecz r = static_cast<Rzecz>(obraz_.Nastawa(AdresNastawy::ProporcjaMnoznika)) / static_cast<Rzecz>(y0);
    const Rzecz u = obraz_.Nastawa16(52);
    const Rzecz v =
        DoDouble((1 - r) * u * 0.125 + r * static_cast<Rzecz>(obraz_.Nastawa(AdresNastawy::OdniesienieMnoznika)));
    // The truncated value is checked against the byte range first, then a negative one becomes 0.
    if (Obetnij(v) >= 256)
        return 255;
    if (v < 0)
        return 0;
    return Obetnij(v);
}

bool KrzywaMnoznika::UstawMnoznik(int wartosc, bool szeroki)
{
    if (obraz_.Nastawa(AdresNastawy::Algorytm) != 1)
        return false;
    // y 0 would mark the point empty, so the flat value stays within 1..255.
    wartosc = Ogranicz(wartosc, 1, 255);
    // The intermediate setting is computed from the settings as they are before the curve changes;
    // with y0 0 it is left as it was.
    if (const auto posrednia = ObliczWartoscPosrednia())
        obraz_.UstawNastawe(AdresNastawy::MnoznikPosredni, *posrednia);
    for (int i = 1; i < Ostatni; ++i)
        UstawPunkt(i, {});
    zakresX_ = zakres(szeroki);
    UstawPunkt(0, {0, wartosc});
    UstawPunkt(Ostatni, {zakresX_, wartosc});
    // Both adaptations go back to their middle value 128 whenever the flat multiplier is set.
    obraz_.UstawNastawe(AdresNastawy::AdaptacjaObrotowBiegu, 128);
    obraz_.UstawNastawe(AdresNastawy::AdaptacjaSkladuMieszanki, 128);
    // No table rebuild happens here; the notice carries the new value.
    obraz_.Powiadom(ZdarzenieWykresu::PlaskiMnoznik, wartosc, 0);
    return true;
}

bool KrzywaMnoznika::DopasujMnoznik(const Statystyka& st, bool szeroki)
{
    if (st.podpowiedz <= 0 || obraz_.Nastawa(AdresNastawy::Algorytm) != 1)
        return false;
    // Region 1 mean uses integer division; for example s1 10 over n1 2 gives 5, above 3, so the
    // mixture correction drops by 1, never below 70 (or rises, never above 190).
    if (st.n1 > 1) {
        const int m1 = st.s1 / st.n1;
        const int bogactwo = obraz_.Nastawa(AdresNastawy::KorektaMieszanki);
        if (m1 > 3 && bogactwo > 70)
            obraz_.UstawNastawe(AdresNastawy::KorektaMieszanki, bogactwo - 1);
        else if (m1 < -3 && bogactwo < 190)
            obraz_.UstawNastawe(AdresNastawy::KorektaMieszanki, bogactwo + 1);
    }
    const int f = obraz_.Nastawa(AdresNastawy::MnoznikPlaski);
    // Region 2 needs more than three samples and a flat multiplier; b = f − mean/2, so f 120 with
    // s2 40 over n2 4 gives 115, kept within 50..250.
    if (st.n2 > 3 && f != 0) {
        const Rzecz sredniaRoznica = static_cast<Rzecz>(st.s2) / static_cast<Rzecz>(st.n2);
        const Rzecz ff = f;
        const Rzecz b = DoDouble(ff * (1 - sredniaRoznica / ff * 0.5));
        UstawMnoznik(Obetnij(std::clamp<Rzecz>(b, 50, 250)), szeroki);
    }
    // Sent whenever the hint and algorithm checks passed, even if no setting changed.
    obraz_.Powiadom(ZdarzenieWykresu::PrzeuczMapeGazu, 0, 0);
    return true;
}

void KrzywaMnoznika::ZmienY(int krok, bool szeroki)
{
    const bool orvo = obraz_.Nastawa(AdresNastawy::Algorytm) == 1;
    // With no selection, or under "ORVO", every non-empty point shifts, including both ends.
    if (wybrany_ < 0 || orvo) {
        przesunWszystkieY(krok, 1, 255);
        // For any algorithm other than 0 the flat multiplier setting is reapplied through
        // UstawMnoznik; otherwise the curve is normalised as a whole block.
        if (obraz_.Nastawa(AdresNastawy::Algorytm) != 0)
            UstawMnoznik(obraz_.Nastawa(AdresNastawy::MnoznikPlaski), szeroki);
        else
            PrzeliczMnoznik(PierwszaNastawa, 2 * LiczbaPunktow, false);
        return;
    }
    const Punkt p = PunktKrzywej(wybrany_);
    UstawPunkt(wybrany_, {p.x, Ogranicz(p.y + krok, 1, 255)});
    // Only the selected point's y setting, base + 1 + 2i, is reported unless normalising changed
    // more.
    PrzeliczMnoznik(PierwszaNastawa + 1 + 2 * wybrany_, 1, false);
}
