#include "RegulyNastaw.h"

#include "AdresyNastaw.h"
#include "TabeleSilnika.h"

#include <algorithm>

namespace {

namespace A = AdresNastawy;
using Skutki = RegulyNastaw::Skutki;
using StanEdytora = RegulyNastaw::StanEdytora;

int wartosc(const TabeleSilnika& t, int adres)
{
    return t.OdczytajNastawe(adres).Value;
}

StanEdytora blokada(int adres, bool zablokowany)
{
    StanEdytora e;
    e.adres = adres;
    e.zablokowany = zablokowany;
    return e;
}

StanEdytora widocznosc(int adres, bool widoczny)
{
    StanEdytora e;
    e.adres = adres;
    e.widoczny = widoczny;
    return e;
}

// A changed sensor or threshold is shown in the open gas-level window.
void odswiezWpg(const TabeleSilnika&, Skutki& s)
{
    s.odswiezWpg = true;
}

// Boost pressure is a turbocharged engine's setting only.
void blokadaDoladowania(const TabeleSilnika& t, Skutki& s)
{
    s.edytory.push_back(blokada(A::CisnienieDoladowania, wartosc(t, A::TypSilnika) != 1));
}

// Switching adaptation changes what the controller holds beside it: its settings are read back
// and the maps drawn again.
void czytajPoAdaptacji(const TabeleSilnika&, Skutki& s)
{
    s.czytajNastawy = true;
    s.odswiezMapy = true;
}

// A new cylinder count or set of switched-off injectors starts with every injector of the count
// on: mask 2^n - 1.
void wszystkieWtryskiwacze(const TabeleSilnika& t, Skutki& s)
{
    const int n = std::clamp(wartosc(t, A::LiczbaCylindrow), 0, RegulyNastaw::WierszeWtryskiwaczy);
    s.maskaWtryskiwaczy = (1 << n) - 1;
    s.wlaczonePierwsze = n;
}

void graniceObrotow(const TabeleSilnika& t, Skutki& s)
{
    for (const StanEdytora& e :
         RegulyNastaw::GraniceObrotow(wartosc(t, A::ObrotyPrzelaczenia), wartosc(t, A::MinimalneObrotyGazu)))
        s.edytory.push_back(e);
}

// The adaptive algorithm calibrates with its own temperature and pressure and offers adaptation;
// the standard one offers the leaning setting where the controller has it.
void edytoryAlgorytmu(const TabeleSilnika& t, Skutki& s)
{
    const int algorytm = wartosc(t, A::Algorytm);
    auto dodaj = [&s](StanEdytora e) {
        e.trzymanyPrzezKalibracje = true;
        s.edytory.push_back(e);
    };
    if (algorytm == 1) {
        dodaj(blokada(A::TemperaturaKalibracji, true));
        dodaj(blokada(A::CisnienieKalibracji, true));
        StanEdytora adaptacja = blokada(A::Adaptacja, false);
        adaptacja.przycisk = true;
        adaptacja.widoczny = true;
        dodaj(adaptacja);
        dodaj(widocznosc(A::Zubozanie, false));
    } else if (algorytm == 0) {
        dodaj(widocznosc(A::Adaptacja, false));
        dodaj(widocznosc(A::Zubozanie, t.OdczytajNastawe(A::Zubozanie).Flags != 0));
        dodaj(blokada(A::TemperaturaKalibracji, false));
        dodaj(blokada(A::CisnienieKalibracji, false));
    }
}

enum class Kiedy { Potwierdzenie, Odczyt };

struct Regula
{
    Kiedy kiedy;
    int adres;  // the acknowledged setting; not looked at for a read
    void (*skutek)(const TabeleSilnika&, Skutki&);
};

// In the order their effects are carried out.
constexpr Regula kReguly[] = {
    {Kiedy::Potwierdzenie, A::PoziomGazu1, odswiezWpg},
    {Kiedy::Potwierdzenie, A::TypSilnika, blokadaDoladowania},
    {Kiedy::Potwierdzenie, A::Adaptacja, czytajPoAdaptacji},
    {Kiedy::Potwierdzenie, A::LiczbaCylindrow, wszystkieWtryskiwacze},
    {Kiedy::Potwierdzenie, A::WylaczoneWtryskiwacze, wszystkieWtryskiwacze},
    {Kiedy::Odczyt, 0, graniceObrotow},
    {Kiedy::Odczyt, 0, edytoryAlgorytmu},
    {Kiedy::Odczyt, 0, blokadaDoladowania},
};

}  // namespace

RegulyNastaw::Skutki RegulyNastaw::PoPotwierdzeniu(int adres, const TabeleSilnika& tabele)
{
    Skutki s;
    for (const Regula& r : kReguly)
        if (r.kiedy == Kiedy::Potwierdzenie && r.adres == adres)
            r.skutek(tabele, s);
    return s;
}

RegulyNastaw::Skutki RegulyNastaw::PoOdczycie(const TabeleSilnika& tabele)
{
    Skutki s;
    for (const Regula& r : kReguly)
        if (r.kiedy == Kiedy::Odczyt)
            r.skutek(tabele, s);
    return s;
}

std::array<RegulyNastaw::StanEdytora, 2> RegulyNastaw::GraniceObrotow(int przelaczenie, int minimum)
{
    std::array<StanEdytora, 2> granice;
    granice[0].adres = A::ObrotyPrzelaczenia;
    granice[0].min = minimum;
    granice[1].adres = A::MinimalneObrotyGazu;
    granice[1].max = przelaczenie;
    return granice;
}
