// The 100 ms tick and the fixed priority order of the requests: each tick sends at most one
// request, the first pending one, or else the oscilloscope or live-data request.

#include "AdresyNastaw.h"
#include "TSterownik.h"

#include <algorithm>

namespace {

namespace T = Ramka::Typy;
namespace S = Ramka::Podtypy;
namespace K = Ramka::Komendy;
namespace obraz = ::ObrazSterownika;

/// How a level's flag behaves when the level is served.
enum class Flaga {
    Slowo,  // word flag: 2 (sent, not yet answered) until a reply completes it
    PoWyslaniu,  // one-shot byte, cleared when sent
    PoOdpowiedzi,  // one-shot byte, cleared only by its reply: sent at every chance until then
    Wlasna,  // levels 40, 41, 46, 49 and 50 keep their state elsewhere
};

constexpr int CyklRamkiBiezacej = 5;  // the oscilloscope fetches a live-data frame at these counts
constexpr int CyklKoniec = 11;
constexpr int ZakresBajtuSesji = 255;  // the session byte is 1 .. 254

}  // namespace

/// One level of the priority table: what is logged, waited, reported and sent when it is served.
struct HarmonogramSterownika
{
    using Wysylka = void (*)(TSterownik&);

    struct Pozycja
    {
        int poziom;
        Flaga flaga;
        const char* tekst;  // logged in blue when served (nullptr: nothing)
        int czekaj;  // ticks to skip afterwards
        int krok;  // connection step the request stands for (0: none)
        Wysylka wyslij;
    };

    static void Podnies(TSterownik& s, std::initializer_list<int> levels)
    {
        for (int level : levels)
            s.PodniesZadanie(level);
    }

    static bool Oczekuje(const TSterownik& s, const Pozycja& p)
    {
        switch (p.poziom) {
        case Poziom::Aktualizacja:
            return s.TrybAktualizacji;
        case Poziom::WejscieBootloadera:
            // A change-history record asked for before the upload is written and answered
            // first: once the controller leaves its program nothing stores the record, and the
            // connection after the upload starts afresh without it.
            return s.Zadania[Poziom::WejscieBootloadera] != 0
                && (s.FlagaBootloadera || s.Zadania[Poziom::ZapisHistorii] == 0);
        case Poziom::NastawySpecjalne:
            return std::any_of(s.ZadaniaNastawSpecjalnych.begin(), s.ZadaniaNastawSpecjalnych.end(),
                               [](std::uint8_t f) { return f != 0; });
        case Poziom::RamkiZamrozone:
            return std::any_of(s.ZadaniaRamekZamrozonych.begin(), s.ZadaniaRamekZamrozonych.end(),
                               [](std::uint8_t f) { return f != 0; });
        case Poziom::Oscyloskop:
            return s.TrybOscyloskopu;
        case Poziom::RamkaBiezaca:
            return true;
        default:
            return s.Zadania[static_cast<std::size_t>(p.poziom)] != 0;
        }
    }

    static void Identyfikacja(TSterownik& s)
    {
        int session = 0;
        while (session == 0)
            session = s.Losuj(ZakresBajtuSesji);
        s.BajtSesji = session;
        s.KomunikatDoSilnika(KomunikatLacza::BajtSesji, session);
        s.Wyslij(T::Informacje, S::Identyfikacja, session);
    }

    static void ZmianaNastawy(TSterownik& s)
    {
        const auto& a = s.Zapamietane;
        s.Wyslij(T::Zapis, S::Nastawy, a.adresNastawy, 0, 1, 0, a.wartoscNastawy);
        // The algorithm changes the layout of the settings and both tables behind it.
        if (a.adresNastawy == AdresNastawy::Algorytm)
            Podnies(s, {Poziom::OdczytNastaw, Poziom::OdczytMnoznika2D, Poziom::OdczytKorektyObrotow});
    }

    static void NastawySpecjalne(TSterownik& s)
    {
        for (std::size_t i = 0; i < s.ZadaniaNastawSpecjalnych.size(); ++i) {
            if (!s.ZadaniaNastawSpecjalnych[i])
                continue;
            s.ZadaniaNastawSpecjalnych[i] = 0;
            s.Wyslij(T::Zapis, S::Nastawy, TSterownik::AdresyNastawSpecjalnych[i], 0, 1, 0,
                     s.Zapamietane.nastawySpecjalne[i]);
            return;
        }
    }

    static void RamkaZamrozona(TSterownik& s)
    {
        for (std::size_t k = 0; k < s.ZadaniaRamekZamrozonych.size(); ++k)
            if (s.ZadaniaRamekZamrozonych[k]) {
                s.Wyslij(T::Odczyt, S::PierwszaRamkaZamrozona + static_cast<int>(k));
                return;
            }
    }

    /// The priority table, highest first; the tick serves the first level that waits.
    using F = Flaga;
    using P = TSterownik;
    static const Pozycja Tabela[];
};

const HarmonogramSterownika::Pozycja HarmonogramSterownika::Tabela[] = {
    {Poziom::ZapisAuta, F::Slowo, "Zapis parametrów auta", 2, 0,
     [](P& s) { s.WyslijZapisDanych(T::Zapis, S::InformacjeAuta, 0, static_cast<int>(P::RozmiarInformacjiAuta)); }},
    {Poziom::ZapisNastaw, F::Slowo, "Zapisz nastawę", 0, 0,
     [](P& s) {
         // A whole block of settings takes the controller longer to store.
         if (s.Zapamietane.liczbaBloku == 256)
             s.LicznikOczekiwania = 3;
         s.WyslijZapisDanych(T::Zapis, S::Nastawy, s.Zapamietane.adresBloku, s.Zapamietane.liczbaBloku);
     }},
    {Poziom::ZapisBenzyny, F::Slowo, "Zapisz jako benzyne", 2, 0,
     [](P& s) { s.WyslijZapisDanych(T::Zapis, S::MapaBenzyny, 0, 0); }},
    {Poziom::ZapisGazu, F::Slowo, "Zapisz jako gaz", 2, 0, [](P& s) { s.WyslijZapisDanych(T::Zapis, S::MapaGazu, 0, 0); }},
    {Poziom::ZapisMnoznika2D, F::Slowo, "Zapis mnożnika 2d", 2, 0,
     [](P& s) { s.WyslijZapisDanych(T::Zapis, S::Mnoznik2D, 0, 256); }},
    {Poziom::ZapisKorektyObrotow, F::Slowo, "Zapis korekty obrotów", 3, 0,
     [](P& s) {
         s.WyslijZapisDanych(T::Zapis, S::KorekcjaObrotow, s.Zapamietane.komorkaKorekcji, s.Zapamietane.liczbaKorekcji);
     }},
    // The pattern write has no payload of its own and sends nothing; served once, so that it
    // cannot hold back the levels below it until the link is reopened.
    {Poziom::ZapisWzoru, F::PoWyslaniu, "Zapis jako wzór", 2, 0,
     [](P& s) { s.WyslijZapisDanych(T::Zapis, S::Wzor, 0, 0); }},
    {Poziom::TrybPracy, F::Slowo, "Zmiana trybu pracy", 0, 0, [](P& s) { s.Wyslij(T::Komenda, K::TrybPracy, 0); }},
    {Poziom::AktywneWtryskiwacze, F::Slowo, "Zmiana aktywnych wtryskiwaczy", 0, 0,
     [](P& s) { s.Wyslij(T::Komenda, K::AktywneWtryskiwacze, s.Zapamietane.maskaWtryskiwaczy); }},
    {Poziom::NastawyDomyslne, F::Slowo, "Nastawy domyślne", 2, 0,
     [](P& s) {
         s.Wyslij(T::Komenda, K::NastawyDomyslne, 0);
         Podnies(s, {Poziom::Deskryptory1, Poziom::OdczytNastaw, Poziom::OdczytMnoznika2D,
                     Poziom::OdczytKorektyObrotow});
     }},
    {Poziom::Identyfikacja, F::Slowo, "Odczyt informacji ze sterownika", 1, 1, &Identyfikacja},
    {Poziom::Deskryptory1, F::Slowo, "Odczyt parametrów nastaw 1", 2, 2, [](P& s) { s.Wyslij(T::Odczyt, S::PierwszyBlokOpisow); }},
    {Poziom::Deskryptory2, F::Slowo, "Odczyt parametrów nastaw 2", 2, 3, [](P& s) { s.Wyslij(T::Odczyt, S::PierwszyBlokOpisow + 1); }},
    {Poziom::Deskryptory3, F::Slowo, "Odczyt parametrów nastaw 3", 2, 0, [](P& s) { s.Wyslij(T::Odczyt, S::PierwszyBlokOpisow + 2); }},
    {Poziom::Deskryptory4, F::Slowo, "Odczyt parametrów nastaw 4", 2, 0, [](P& s) { s.Wyslij(T::Odczyt, S::OstatniBlokOpisow); }},
    {Poziom::OdczytNastaw, F::Slowo, "Odczyt nastaw", 2, 4, [](P& s) { s.Wyslij(T::Odczyt, S::WartosciNastaw); }},
    {Poziom::ZmianaNastawy, F::Slowo, "Zmiana wartości nastawy", 2, 0, &ZmianaNastawy},
    {Poziom::PidyObd, F::Slowo, "[OBD] - Odczyt wspieranych pidów", 2, 0,
     [](P& s) { s.Wyslij(T::OdczytObd, S::PidyObd); }},
    {Poziom::OdczytBledow, F::Slowo, "Odczyt błędów", 1, 0, [](P& s) { s.Wyslij(T::Informacje, S::Bledy); }},
    {Poziom::KasowanieBledow, F::Slowo, "Kasowanie błędów", 0, 0, [](P& s) { s.Wyslij(T::Komenda, K::KasujBledy, 0); }},
    {Poziom::OdczytAuta, F::Slowo, "Odczyt parametrów auta", 2, 5, [](P& s) { s.Wyslij(T::Odczyt, S::InformacjeAuta); }},
    {Poziom::OdczytHistorii, F::Slowo, "Odczyt historii zmian", 3, 6, [](P& s) { s.Wyslij(T::Odczyt, S::Historia); }},
    {Poziom::WejscieBootloadera, F::PoWyslaniu, nullptr, 5, 0,
     [](P& s) {
         s.TrybAktualizacji = true;
         s.Wyslij(T::Komenda, K::WejscieDoBootloadera, s.BajtSesji);
         s.PodniesZadanie(Poziom::Identyfikacja);
     }},
    {Poziom::WyjscieBootloadera, F::PoWyslaniu, nullptr, 10, 0,
     [](P& s) {
         s.KomunikatDoSilnika(KomunikatLacza::StanPolaczenia, StanPolaczenia::Laczenie);
         s.Wyslij(T::Komenda, K::WyjscieZBootloadera, s.BajtSesji);
         s.TrybAktualizacji = false;
         s.ProceduraPolaczenia();
     }},
    {Poziom::StronaSurowa, F::PoWyslaniu, nullptr, 0, 0,
     [](P& s) {
         s.TrybAktualizacji = true;
         s.WyslijZapisDanych(T::Zapis, S::StronaSurowa, s.Zapamietane.stronaSurowa, static_cast<int>(P::RozmiarStronyZapisu));
     }},
    {Poziom::KasowanieBenzyny, F::Slowo, "Kasowanie mapy benzyny", 0, 0,
     [](P& s) {
         s.Wyslij(T::Komenda, K::KasujMapeBenzyny, 0);
         s.PodniesZadanie(Poziom::OdczytBenzyny);
     }},
    {Poziom::KasowanieGazu, F::Slowo, "Kasowanie mapy gazu", 0, 0,
     [](P& s) {
         s.Wyslij(T::Komenda, K::KasujMapeGazu, 0);
         s.PodniesZadanie(Poziom::OdczytGazu);
     }},
    {Poziom::KasowanieMnoznika2D, F::PoWyslaniu, nullptr, 0, 0,
     [](P& s) {
         s.Wyslij(T::Komenda, K::KasujMnoznik2D, 130);
         Podnies(s, {Poziom::OdczytMnoznika2D, Poziom::OdczytNastaw});
     }},
    {Poziom::KasowanieKorektyObrotow, F::PoWyslaniu, nullptr, 0, 0,
     [](P& s) {
         s.Wyslij(T::Komenda, K::KasujKorekcjeObrotow, 100);
         s.PodniesZadanie(Poziom::OdczytKorektyObrotow);
     }},
    {Poziom::OdczytBenzyny, F::Slowo, "Odczyt mapy benzyny", 4, 7, [](P& s) { s.Wyslij(T::Odczyt, S::MapaBenzyny); }},
    {Poziom::OdczytGazu, F::Slowo, "Odczyt mapy gazu", 4, 8, [](P& s) { s.Wyslij(T::Odczyt, S::MapaGazu); }},
    {Poziom::OdczytMnoznika2D, F::Slowo, "Odczyt mnożnika 2d", 4, 9, [](P& s) { s.Wyslij(T::Odczyt, S::Mnoznik2D); }},
    {Poziom::OdczytKorektyObrotow, F::Slowo, "Odczyt korekty od obrotów", 4, 10,
     [](P& s) { s.Wyslij(T::Odczyt, S::OdczytKorekcjiObrotow); }},
    {Poziom::ZmianaAlgorytmu, F::Slowo, "Zmiana algorytmu", 0, 0,
     [](P& s) {
         s.Wyslij(T::Komenda, K::ZmianaAlgorytmu, s.Zapamietane.algorytm);
         Podnies(s, {Poziom::OdczytNastaw, Poziom::OdczytMnoznika2D, Poziom::OdczytKorektyObrotow});
     }},
    {Poziom::Rozkaz8_4, F::PoWyslaniu, nullptr, 0, 0,
     [](P& s) { s.Wyslij(T::Komenda, K::Kalibracja, s.Zapamietane.wartoscRozkazu8_4); }},
    {Poziom::Rozkaz8_11, F::PoWyslaniu, nullptr, 0, 0,
     [](P& s) { s.Wyslij(T::Komenda, K::Rozkaz11, s.Zapamietane.wartoscRozkazu8_11); }},
    {Poziom::PlaskiMnoznik, F::PoWyslaniu, nullptr, 0, 0,
     [](P& s) { s.Wyslij(T::Komenda, K::PlaskiMnoznik, s.Zapamietane.plaskiMnoznik); }},
    {Poziom::StartKalibracji, F::Slowo, "Start Kalibracji", 0, 0,
     [](P& s) { s.Wyslij(T::Komenda, K::Kalibracja, s.Zapamietane.opcjeAutokalibracji); }},
    {Poziom::UstawieniaKalibracji, F::Slowo, "Ustawienia kalibracji", 0, 0,
     [](P& s) { s.Wyslij(T::Komenda, K::UstawieniaKalibracji, s.Zapamietane.ustawieniaKalibracji); }},
    {Poziom::Aktualizacja, F::Wlasna, nullptr, 0, 0, [](P& s) { s.PetlaStronOprogramowania(); }},
    {Poziom::NastawySpecjalne, F::Wlasna, nullptr, 0, 0, &NastawySpecjalne},
    {Poziom::TestBrzeczyka, F::PoOdpowiedzi, nullptr, 0, 0,
     [](P& s) { s.Wyslij(T::Komenda, K::TestBrzeczyka, s.Zapamietane.wartoscTestuBrzeczyka); }},
    {Poziom::TestSzczelnosci, F::PoOdpowiedzi, nullptr, 0, 0, [](P& s) { s.Wyslij(T::Komenda, K::TestSzczelnosci, 0); }},
    {Poziom::ZapisHistorii, F::Slowo, "Zapisz historii zmian", 2, 0,
     [](P& s) {
         s.WyslijZapisDanych(T::Zapis, S::RekordHistorii, s.Zapamietane.adresRekorduHistorii,
                             static_cast<int>(P::RozmiarRekorduHistorii));
     }},
    {Poziom::KasowanieHistorii, F::PoOdpowiedzi, nullptr, 0, 0, [](P& s) { s.Wyslij(T::Komenda, K::KasujHistorie, s.BajtSesji); }},
    {Poziom::RamkiZamrozone, F::Wlasna, nullptr, 1, 0, &RamkaZamrozona},
    {Poziom::ZapisKorekt, F::Slowo, "Zapisz Korekty", 2, 0,
     [](P& s) {
         s.WyslijZapisDanych(T::Zapis, s.Zapamietane.podtypKorekt, 0, static_cast<int>(obraz::RozmiarKorekcji));
     }},
    {Poziom::OdczytKorekt, F::Slowo, "Czytaj Korekty", 2, 0,
     [](P& s) { s.Wyslij(T::Odczyt, s.Zapamietane.podtypKorekt); }},
    {Poziom::Oscyloskop, F::Wlasna, nullptr, 0, 0, [](P& s) { s.WyslijStroneOscyloskopu(); }},
    {Poziom::RamkaBiezaca, F::Wlasna, nullptr, 0, 0, [](P& s) { s.WyslijRamkeBiezaca(); }},
};

void TSterownik::TimerPolaczenieOnTime()
{
    // A nested call (a closing port let other events run inside a tick) returns at once.
    if (m_tickTrwa)
        return;
    m_tickTrwa = true;
    // The next tick is planned when this one ends, on the steady schedule: however long the
    // reply's handler took, the request just sent gets its period before the next tick.
    struct Koniec
    {
        TSterownik& s;
        ~Koniec()
        {
            s.m_tickTrwa = false;
            if (s.m_zegar.isActive())
                s.ZaplanujTick();
        }
    } koniec{*this};

    if (!AutoPolaczenie) {
        KomunikatDoSilnika(KomunikatLacza::StanPolaczenia, StanPolaczenia::Wylaczone);
        return;
    }
    if (LicznikOczekiwania > 0) {
        --LicznikOczekiwania;
        return;
    }
    if (LicznikBrakuOdpowiedzi > MaksBrakuOdpowiedzi)
        ProceduraBrakuOdpowiedzi();
    if (!Odbior())
        return;  // a frame is incomplete: nothing goes out until it is whole
    ObsluzZadania();
    if (LicznikBrakuOdpowiedzi <= MaksBrakuOdpowiedzi)
        ++LicznikBrakuOdpowiedzi;
}

void TSterownik::ObsluzZadania()
{
    using H = HarmonogramSterownika;
    PorzucTestSzczelnosci();
    for (const H::Pozycja& p : H::Tabela) {
        if (!H::Oczekuje(*this, p))
            continue;
        int& flag = Zadania[static_cast<std::size_t>(p.poziom)];
        switch (p.flaga) {
        case Flaga::Slowo:
            flag = 2;
            break;
        case Flaga::PoWyslaniu:
            flag = 0;
            break;
        case Flaga::PoOdpowiedzi:
        case Flaga::Wlasna:
            break;
        }
        if (p.tekst)
            DoOnTekst(QString::fromUtf8(p.tekst), KolorLogu::Odbior);
        if (p.czekaj > 0)
            LicznikOczekiwania = p.czekaj;
        if (p.krok > 0)
            UstawKrokPolaczenia(p.krok);
        if (p.poziom == Poziom::TestSzczelnosci)
            ++ProbyTestuSzczelnosci;
        m_zapisOdrzucony = false;
        p.wyslij(*this);
        if (!m_zapisOdrzucony)
            return;
        ZakonczOdrzucone(p.poziom);
        // Nothing went out, so nothing will answer: the next pending level goes in its place,
        // except below the levels that keep their own state (the firmware pages among them).
        if (p.flaga == Flaga::Wlasna)
            return;
    }
}

void TSterownik::ZakonczOdrzucone(int level)
{
    m_zapisOdrzucony = false;
    // The request ends, whatever its kind (the levels with state of their own leave this unused).
    if (level > 0 && level < Poziom::Liczba)
        Zadania[static_cast<std::size_t>(level)] = 0;
    LicznikOczekiwania = 0;
    KomunikatDoSilnika(KomunikatLacza::ZapisOdrzucony, level);
}

void TSterownik::PorzucTestSzczelnosci()
{
    if (!Zadania[Poziom::TestSzczelnosci] || ProbyTestuSzczelnosci < MaksProbTestuSzczelnosci)
        return;
    Zadania[Poziom::TestSzczelnosci] = 0;
    ProbyTestuSzczelnosci = 0;
    DoOnTekst(QStringLiteral("Test szczelności bez odpowiedzi"), KolorLogu::Blad);
    KomunikatDoSilnika(KomunikatLacza::TestSzczelnosciPorzucony);
}

void TSterownik::WyslijStroneOscyloskopu()
{
    if (LicznikCykluOscyloskopu != CyklRamkiBiezacej && LicznikCykluOscyloskopu != CyklKoniec) {
        LicznikOczekiwania = 1;
        const int page = std::clamp(NastepnaStronaOscyloskopu, Ramka::Podtypy::PierwszaStronaOscyloskopu,
                                    Ramka::Podtypy::OstatniaStronaOscyloskopu);
        Wyslij(Ramka::Typy::Odczyt, page);
        return;
    }
    // About one live-data frame for every five pages.
    if (LicznikCykluOscyloskopu == CyklKoniec)
        LicznikCykluOscyloskopu = 0;
    ++LicznikCykluOscyloskopu;
    WyslijRamkeBiezaca();
}

void TSterownik::WyslijRamkeBiezaca()
{
    Wyslij(Ramka::Typy::Biezace, PodtypRamkiBiezacej);
}

void TSterownik::WlaczOscyloskopSterownika()
{
    TrybOscyloskopu = true;
    NastepnaStronaOscyloskopu = 0;
    LicznikCykluOscyloskopu = 0;
}

void TSterownik::WylaczOscyloskopSterownika()
{
    TrybOscyloskopu = false;
}

namespace {

void UstawBit(std::uint8_t& subtype, std::uint8_t bit, bool on)
{
    subtype = static_cast<std::uint8_t>(on ? (subtype | bit) : (subtype & ~bit));
}

}  // namespace

void TSterownik::TransPrzetrownikiV(bool on)
{
    UstawBit(PodtypRamkiBiezacej, Ramka::PodtypBiezacych::NapieciaPrzetwornikow, on);
}
void TSterownik::TransmisjaDaneKalibracji(bool on)
{
    UstawBit(PodtypRamkiBiezacej, Ramka::PodtypBiezacych::DaneKalibracji, on);
}
void TSterownik::UstawienieWPG(bool on)
{
    UstawBit(PodtypRamkiBiezacej, Ramka::PodtypBiezacych::DanePoziomuGazu, on);
}
