#pragma once

#include "AdresyNastaw.h"
#include "TNastawa.h"

#include <QRect>
#include <optional>
#include <span>

/// The kinds of setting editor: which parts it shows and what its "..." button does.
enum class RodzajEdytora {
    Lista = 0,
    Liczba = 1,  ///< a value box with arrows
    Odczyt = 2,  ///< a value box that cannot be edited
    ListaPrzyciskPierwszej = 3,  ///< a list whose "..." is enabled only on the first option
    ListaZPrzyciskiem = 4,
    LiczbaZPrzyciskiem = 5,  ///< a value box with arrows and the "..." on the right
};

/// What the setting editor decides, kept apart from its widgets: which parts a kind shows,
/// which list entry shows a value, what an arrow step or a list choice changes and reports,
/// and where the parts go.
namespace LogikaNastawy {

// A setting editor reports as the program's controls (ZdarzenieKontrolki); the focus event
// carries the language section of the settings.
inline constexpr int SekcjaNastaw = 3;

/// The linked RPM pair: switch-over RPM and minimum gas RPM never cross.
inline constexpr int ObrotyPrzelaczenia = AdresNastawy::ObrotyPrzelaczenia;
inline constexpr int MinimalneObrotyGazu = AdresNastawy::MinimalneObrotyGazu;

struct Zdarzenie
{
    int kod = 0;
    int numer = 0;
    int wartosc = 0;
    bool operator==(const Zdarzenie&) const = default;
};

/// Which parts an editor kind shows.
struct Czesci
{
    bool lista = false;
    bool pole = false;  // the value box
    bool strzalki = false;  // the arrow panel
    bool przycisk = false;  // the "..." button's panel
    bool poleZablokowane = false;
    bool przyciskZPrawej = false;
    bool operator==(const Czesci&) const = default;
};

/// Nothing for an unknown kind: it changes no part.
std::optional<Czesci> CzesciRodzaju(RodzajEdytora rodzaj);
/// The list kinds show their value in the list.
bool CzyLista(RodzajEdytora rodzaj);

/// The list entry that shows a raw value: the one whose option index equals it, or -1.
/// Every setting is matched this way, so an entry chosen always writes its own option index,
/// which lies within the limits the list was filled with.
int PozycjaWartosci(std::span<const int> opcje, int wartosc);

/// An arrow step to the proposed value n.
struct Krok
{
    int wartosc = 0;  // the value after the step (n clamped into the limits)
    std::optional<Zdarzenie> zdarzenie;  // 2 when the value changed; 126 or 127 at the partner's value
    std::optional<int> partnerMin;  // the new Min of the partner's copy
    std::optional<int> partnerMax;  // the new Max of the partner's copy
};
Krok KrokStrzalki(const TNastawa& nastawa, int n, std::optional<int> wartoscPartnera);

/// A list choice: what happens to the "..." button and the value.
struct Wybor
{
    enum class Przycisk { BezZmian, Wlacz, Wylacz };
    Przycisk przycisk = Przycisk::BezZmian;
    std::optional<Zdarzenie> zdarzenie;  // ZmianaNastawy with the chosen option index, when it differs
};
/// pozycja is the chosen entry (-1: none), opcja its option index.
Wybor WyborZListy(RodzajEdytora rodzaj, int adres, int wartosc, int pozycja, int opcja);

/// Sizes the layout starts from.
struct Miary
{
    int szerokosc = 0;  // the editor's width and height
    int wysokosc = 0;
    int etykieta = 0;  // label width
    int przycisk = 0;  // width of the "..." button
    int wysokoscListy = 0;
    int wysokoscPola = 0;
};
inline constexpr int SzerokoscStrzalek = 30;

/// Places, in the editor's coordinates (the inner ones in their panel's).
struct Uklad
{
    QRect etykieta;
    QRect panelListy;
    QRect lista;
    QRect pole;
    QRect panelStrzalek;
    QRect strzalki;
    QRect panelPrzycisku;
    QRect przycisk;
};
Uklad UkladRodzaju(RodzajEdytora rodzaj, const Miary& m);

}  // namespace LogikaNastawy
