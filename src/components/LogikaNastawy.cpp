/*
 * These are pure decisions for the setting editor, returned as values for the caller to apply to
 * its widgets. They cover which parts each kind shows, which list entry matches a raw value, and
 * the clamped arrow step with its events. The step also keeps the linked RPM pair from crossing by
 * handing the partner its new limit. The rest cover what a list choice does to the "..." button
 * and the value, and the rectangles of every part for given sizes.
 */
#include "LogikaNastawy.h"

#include "ZdarzeniaKontrolek.h"

#include <algorithm>

namespace LogikaNastawy {

std::optional<Czesci> CzesciRodzaju(RodzajEdytora rodzaj)
{
    switch (rodzaj) {
    case RodzajEdytora::Lista:
        return Czesci{.lista = true};
    case RodzajEdytora::Liczba:
        return Czesci{.pole = true, .strzalki = true};
    case RodzajEdytora::Odczyt:
        return Czesci{.pole = true, .poleZablokowane = true};
    case RodzajEdytora::ListaPrzyciskPierwszej:
    case RodzajEdytora::ListaZPrzyciskiem:
        return Czesci{.lista = true, .przycisk = true};
    case RodzajEdytora::LiczbaZPrzyciskiem:
        return Czesci{.pole = true, .strzalki = true, .przycisk = true, .przyciskZPrawej = true};
    }
    // Reached only by a value cast to RodzajEdytora outside the named kinds.
    return std::nullopt;
}

bool CzyLista(RodzajEdytora rodzaj)
{
    return rodzaj == RodzajEdytora::Lista || rodzaj == RodzajEdytora::ListaPrzyciskPierwszej
        || rodzaj == RodzajEdytora::ListaZPrzyciskiem;
}

int PozycjaWartosci(std::span<const int> opcje, int wartosc)
{
    const auto it = std::find(opcje.begin(), opcje.end(), wartosc);
    // With duplicate options the first match wins; an empty span gives -1.
    return it == opcje.end() ? -1 : static_cast<int>(it - opcje.begin());
}

Krok KrokStrzalki(const TNastawa& nastawa, int n, std::optional<int> wartoscPartnera)
{
    Krok krok;
    // Clamped as the arrows clamp: the maximum first, so with Min above Max the minimum wins.
    krok.wartosc = std::max(std::min(n, nastawa.Max), nastawa.Min);
    // The change event is sent only when the clamped value differs from the current one.
    if (krok.wartosc != nastawa.Value) {
        krok.zdarzenie = Zdarzenie{ZdarzenieKontrolki::ZmianaNastawy, nastawa.Address, krok.wartosc};
    } else if (wartoscPartnera && krok.wartosc == *wartoscPartnera) {
        if (nastawa.Address == ObrotyPrzelaczenia)
            krok.zdarzenie = Zdarzenie{ZdarzenieKontrolki::GranicaObrotowPrzelaczenia, 0, 0};
        else if (nastawa.Address == MinimalneObrotyGazu)
            krok.zdarzenie = Zdarzenie{ZdarzenieKontrolki::GranicaMinimalnychObrotow, 0, 0};
    }
    // Whenever a partner value is given, even if nothing changed, switch-over RPM becomes the
    // partner's maximum and minimum gas RPM becomes its minimum.
    if (wartoscPartnera) {
        if (nastawa.Address == ObrotyPrzelaczenia)
            krok.partnerMax = krok.wartosc;
        else if (nastawa.Address == MinimalneObrotyGazu)
            krok.partnerMin = krok.wartosc;
    }
    return krok;
}

Wybor WyborZListy(RodzajEdytora rodzaj, int adres, int wartosc, int pozycja, int opcja)
{
    Wybor wybor;
    // No entry chosen leaves the button as it is and reports nothing.
    if (pozycja < 0)
        return wybor;
    if (rodzaj == RodzajEdytora::ListaPrzyciskPierwszej)
        wybor.przycisk = pozycja == 0 ? Wybor::Przycisk::Wlacz : Wybor::Przycisk::Wylacz;
    else if (rodzaj != RodzajEdytora::ListaZPrzyciskiem)
        wybor.przycisk = Wybor::Przycisk::Wylacz;
    if (opcja != wartosc)
        wybor.zdarzenie = Zdarzenie{ZdarzenieKontrolki::ZmianaNastawy, adres, opcja};
    return wybor;
}

Uklad UkladRodzaju(RodzajEdytora rodzaj, const Miary& m)
{
    Uklad u;
    const int W = m.szerokosc;
    const int H = m.wysokosc;
    // A negative label width counts as 0.
    const int l = std::max(0, m.etykieta);
    const int b = m.przycisk;
    const auto szer = [](int w) { return std::max(0, w); };

    u.etykieta = QRect(0, 0, l, H);

    // The value box is never higher than the line; it and the arrows sit in the middle.
    const int wysPola = H <= m.wysokoscPola ? H - 1 : m.wysokoscPola;
    // For example, with H 20 and wysokoscPola 22, the box is 19 high and its top is (20 - 19) / 2
    // = 0.
    const int gornyPola = (H - wysPola) / 2;
    const int gornyListy = (H - m.wysokoscListy) / 2;

    switch (rodzaj) {
    case RodzajEdytora::Lista:
        // Ten pixels stay free to the right of the list panel.
        u.panelListy = QRect(l, 0, szer(W - l - 10), H);
        break;
    case RodzajEdytora::Liczba:
        u.panelListy = QRect(l, 0, szer(W - l - SzerokoscStrzalek - 10), H);
        u.panelStrzalek = QRect(W - SzerokoscStrzalek, 0, SzerokoscStrzalek, H);
        break;
    case RodzajEdytora::Odczyt:
        u.panelListy = QRect(l, 0, szer(W - l - 10), H);
        break;
    case RodzajEdytora::ListaPrzyciskPierwszej:
    case RodzajEdytora::ListaZPrzyciskiem:
        u.panelListy = QRect(l, 0, szer(W - l - b - 10), H);
        // The button's panel fills the rest, one pixel apart from the list.
        u.panelPrzycisku = QRect(u.panelListy.right() + 2, 0, szer(W - u.panelListy.right() - 2), H);
        // The button sits 1 pixel into its own panel and is one pixel taller than the list.
        u.przycisk = QRect(1, gornyListy, b, m.wysokoscListy + 1);
        break;
    case RodzajEdytora::LiczbaZPrzyciskiem:
        u.panelListy = QRect(l, 0, szer(W - l - SzerokoscStrzalek - 10 - b), H);
        // The button panel is 5 pixels wider than the button and sits at the right edge, with the
        // arrows just to its left.
        u.panelPrzycisku = QRect(W - (b + 5), 0, b + 5, H);
        u.panelStrzalek = QRect(u.panelPrzycisku.left() - SzerokoscStrzalek, 0, SzerokoscStrzalek, H);
        u.przycisk = QRect(1, gornyPola, b, wysPola);
        break;
    default:
        break;
    }
    // These inner rectangles are computed for every kind, whether or not it shows the part,
    // relative to their panel.
    u.lista = QRect(0, gornyListy, u.panelListy.width(), m.wysokoscListy);
    u.pole = QRect(0, gornyPola, u.panelListy.width(), wysPola);
    u.strzalki = QRect(0, gornyPola, SzerokoscStrzalek, wysPola);
    return u;
}

}  // namespace LogikaNastawy
