/*
 * Edits a curve of point slots from keys and pointer clicks, where a slot whose y is 0 counts as
 * empty. Klawisz sends each key to a helper that selects the previous or next point, moves the
 * selected point sideways, changes its height, inserts or deletes a point. Each helper answers
 * Wykonany or Odmowa, and Obcy means the key was not handled. Each insertion, move or deletion is
 * followed by a call to dodano, przesunieto or usunieto.
 */
#include "EdytorKrzywej.h"

#include "GeometriaWykresu.h"

#include <Qt>
#include <vector>

EdytorKrzywej::Wynik EdytorKrzywej::Klawisz(int key)
{
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Home:
        return wybierzPoprzedni();
    case Qt::Key_PageDown:
    case Qt::Key_End:
        return wybierzNastepny();
    case Qt::Key_Left:
        return przesun(-1);
    case Qt::Key_Right:
        return przesun(1);
    case Qt::Key_Up:
    case Qt::Key_Down:
        zmienY(key == Qt::Key_Up ? 1 : -1);
        return Wynik::Wykonany;
    case Qt::Key_Insert:
        return wstaw();
    case Qt::Key_Delete:
        return usun();
    default:
        return Wynik::Obcy;
    }
}

bool EdytorKrzywej::DodajPunkt(int x)
{
    // Takes the first empty slot from 1 to ostatniDodawany(), so slot 0 is never filled here;
    // false when every slot in that range is used.
    for (int i = 1; i <= ostatniDodawany(); ++i)
        if (krzywa_.Pusty(i)) {
            krzywa_.UstawPunkt(i, {x, wartoscW(x)});
            krzywa_.UstawWybrany(i);
            dodano(i);
            return true;
        }
    return false;
}

void EdytorKrzywej::WybierzNajblizszy(int x, int y)
{
    std::vector<std::pair<int, GeometriaWykresu::PunktXY>> punkty;
    // Only used points are candidates, each kept with its slot index so that the nearest one's
    // index can be selected.
    for (int i = 0; i < krzywa_.Miejsca(); ++i)
        if (const auto pt = krzywa_.PunktKrzywej(i); pt.y != 0)
            punkty.push_back({i, {pt.x, pt.y}});
    krzywa_.UstawWybrany(GeometriaWykresu::NajblizszyPunkt(punkty, x, y));
}

std::pair<int, int> EdytorKrzywej::wolneMiejsce() const
{
    // Example: if slots 1 and 2 are used, 3 and 4 are empty and 5 is used, the result is {3, 5}.
    int i = 1;
    while (i < ostatni() && !krzywa_.Pusty(i))
        ++i;
    int j = i;
    while (j < ostatni() && krzywa_.Pusty(j))
        ++j;
    return {i, j};
}

EdytorKrzywej::Wynik EdytorKrzywej::wybierzPoprzedni()
{
    const int s = krzywa_.Wybrany();
    // If no earlier slot counts, the selection stays put but the key still reports Wykonany.
    if (s < 1)
        return Wynik::Odmowa;
    for (int i = s - 1; i >= 0; --i)
        if (liczy(i)) {
            krzywa_.UstawWybrany(i);
            break;
        }
    return Wynik::Wykonany;
}

EdytorKrzywej::Wynik EdytorKrzywej::wybierzNastepny()
{
    const int s = krzywa_.Wybrany();
    if (s >= ostatni())
        return Wynik::Odmowa;
    for (int i = s + 1; i <= ostatni(); ++i)
        if (liczy(i)) {
            krzywa_.UstawWybrany(i);
            break;
        }
    return Wynik::Wykonany;
}

EdytorKrzywej::Wynik EdytorKrzywej::przesun(int krok)
{
    // Only a free point moves, and not past the curve's limits.
    const int s = krzywa_.Wybrany();
    const auto pt = krzywa_.PunktKrzywej(s);
    // Slots 0 and ostatni() are the curve's fixed ends and never move.
    if (s < 1 || s >= ostatni() || (krok < 0 ? pt.x <= dolnaX() : pt.x >= gornaX()))
        return Wynik::Odmowa;
    // When a used point already sits at the target x, the selection jumps to it instead of putting
    // two points on one x.
    if (const int obok = sasiad(s, krok); obok >= 0) {
        krzywa_.UstawWybrany(obok);
    } else {
        krzywa_.UstawPunkt(s, {pt.x + krok, pt.y});
        przesunieto(s);
    }
    return Wynik::Wykonany;
}

int EdytorKrzywej::sasiad(int s, int krok) const
{
    const int x = krzywa_.PunktKrzywej(s).x + krok;
    const auto trafia = [&](int i) {
        const auto pt = krzywa_.PunktKrzywej(i);
        return pt.y != 0 && pt.x == x;
    };
    if (krok < 0) {
        for (int i = 0; i <= s; ++i)
            if (trafia(i))
                return i;
    } else {
        for (int i = ostatni(); i >= s; --i)
            if (trafia(i))
                return i;
    }
    return -1;
}

EdytorKrzywej::Wynik EdytorKrzywej::usun()
{
    const int s = krzywa_.Wybrany();
    // The fixed ends cannot be deleted; afterwards the selection falls back to the nearest earlier
    // slot that counts.
    if (s < 1 || s >= ostatni())
        return Wynik::Odmowa;
    krzywa_.UstawPunkt(s, {0, 0});
    usunieto(s);
    for (int i = s - 1; i >= 0; --i)
        if (liczy(i)) {
            krzywa_.UstawWybrany(i);
            break;
        }
    return Wynik::Wykonany;
}
