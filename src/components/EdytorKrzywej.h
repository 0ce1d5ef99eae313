#pragma once

#include "KrzywaPunktow.h"

#include <utility>

/// The keys and clicks that edit a curve of the map chart on its points, alike for the
/// multiplier curve and the correction curves: the selection walks over the points, a free point
/// steps left or right (or the selection goes to a point it meets), a point is added, inserted or
/// deleted. What differs between the curves (the limits, the value of a new point, how a change
/// is reported, the Up and Down keys, the inserted point) comes from the subclass.
class EdytorKrzywej
{
public:
    /// What a key did: not a key of the curve, refused (the caller beeps), or acted.
    enum class Wynik { Obcy, Odmowa, Wykonany };

    virtual ~EdytorKrzywej() = default;

    Wynik Klawisz(int key);
    /// A right click at x: a new point in the first empty slot with the curve's value at x,
    /// selected and reported. False when every slot is in use.
    bool DodajPunkt(int x);
    /// A left click at (x, y) in the curve's units: selects the nearest used point, or none.
    void WybierzNajblizszy(int x, int y);

protected:
    explicit EdytorKrzywej(KrzywaPunktow& krzywa) : krzywa_(krzywa) { }

    /// The points the selection walks to; the used ones unless the curve says otherwise.
    virtual bool liczy(int i) const { return krzywa_.PunktKrzywej(i).y != 0; }
    /// A free point steps left while its x is above this and right while it is below the upper one.
    virtual int dolnaX() const = 0;
    virtual int gornaX() const = 0;
    /// The last slot a right click may fill.
    virtual int ostatniDodawany() const = 0;
    /// The curve's value at x, for a point added there.
    virtual int wartoscW(int x) const = 0;
    /// Reports after point i stepped, was added by a click or was deleted.
    virtual void przesunieto(int i) = 0;
    virtual void dodano(int i) = 0;
    virtual void usunieto(int i) = 0;
    /// Up and Down.
    virtual void zmienY(int krok) = 0;
    /// Insert.
    virtual Wynik wstaw() = 0;

    /// For Insert: the first empty free slot and the first used point after it (the last point
    /// when none is used); the first is the last point when no free slot is empty.
    std::pair<int, int> wolneMiejsce() const;
    int ostatni() const { return krzywa_.Miejsca() - 1; }

    KrzywaPunktow& krzywa_;

private:
    Wynik wybierzPoprzedni();
    Wynik wybierzNastepny();
    Wynik przesun(int krok);
    Wynik usun();
    /// The used point at x + step from point s, searched from the far end on that side; -1 when none.
    int sasiad(int s, int krok) const;
};
