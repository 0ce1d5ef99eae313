// The reply table: what each recognised reply frame does to the controller image, which
// request it completes, which message it sends to the engine and whether it counts.

#include "KodekRamki.h"
#include "TSterownik.h"

#include <algorithm>

namespace {

namespace obraz = ::ObrazSterownika;
using Frame = std::span<const std::uint8_t>;
using KodekRamki::bajt;

/// The bytes of all pages of a paged block (freeze frames, oscilloscope), reported at once.
constexpr int RozmiarStron = static_cast<int>(obraz::RozmiarStrony * obraz::LiczbaStron);

enum class Argumenty {
    Brak,  // number 0, value 0, no data
    Ramka,  // data = the frame
    DlugoscIRamka,  // number = frame length, data = the frame
    Auta,  // number 256, data = the frame
    Bajt0,  // number = payload byte 0
    Bajt0Bajt1,  // number = payload byte 0, value = payload byte 1
};

Frame Ladunek(Frame frame)
{
    return frame.size() > Ramka::Naglowek ? frame.subspan(Ramka::Naglowek) : Frame{};
}

}  // namespace

/// Effects of the replies that change more than a request flag. Each returns false when the
/// reply must complete nothing, send nothing and not count.
struct OdpowiedziSterownika
{
    using Efekt = bool (*)(TSterownik&, Frame);

    static bool Identyfikacja(TSterownik& s, Frame f)
    {
        namespace id = Ramka::Ident;
        s.IndeksSzukania = 0;
        if (bajt(f, id::Bootloader) != 0) {
            s.KomunikatDoSilnika(KomunikatLacza::StanPolaczenia, StanPolaczenia::Bootloader);
            s.FlagaBootloadera = true;
            for (int level : {Poziom::Deskryptory1, Poziom::OdczytNastaw, Poziom::OdczytBledow, Poziom::OdczytAuta,
                              Poziom::OdczytHistorii, Poziom::OdczytBenzyny, Poziom::OdczytGazu,
                              Poziom::OdczytMnoznika2D, Poziom::OdczytKorektyObrotow})
                s.Zadania[level] = 0;
        } else {
            s.FlagaBootloadera = false;
            s.KomunikatDoSilnika(KomunikatLacza::StanPolaczenia, StanPolaczenia::Laczenie);
        }
        // Only what the frame carries changes; counts are limited to the image's grids.
        const auto carried = [&](std::size_t i) { return i < f.size(); };
        if (carried(id::Generacja))
            s.GeneracjaProtokolu = f[id::Generacja];
        if (carried(id::LiczbaBlokow))
            s.LiczbaBlokowNastaw = f[id::LiczbaBlokow];
        if (carried(id::Kolumny))
            s.LiczbaKolumn = std::min<int>(f[id::Kolumny], obraz::BokSiatki);
        if (carried(id::Wiersze))
            s.LiczbaWierszy = std::min<int>(f[id::Wiersze], obraz::BokSiatki);
        if (carried(id::DlugoscMnoznikaWysoki))
            s.DlugoscMnoznika2D = std::min<int>(f[id::DlugoscMnoznikaNiski] + 256 * f[id::DlugoscMnoznikaWysoki],
                                                obraz::RozmiarMnoznika2D);
        return bajt(f, id::Seria) == 1;
    }

    static bool Deskryptory(TSterownik& s, Frame)
    {
        switch (s.LiczbaBlokowNastaw) {
        case 4:
            s.PodniesZadanie(Poziom::Deskryptory4);
            [[fallthrough]];
        case 3:
            s.PodniesZadanie(Poziom::Deskryptory3);
            [[fallthrough]];
        case 2:
            s.PodniesZadanie(Poziom::Deskryptory2);
            break;
        default:
            break;
        }
        return true;
    }

    static bool Bledy(TSterownik& s, Frame f)
    {
        // The block holds the last error reply only: a shorter reply leaves no older bytes behind.
        const std::size_t n = std::min(f.size(), s.BlokBledow.size());
        std::copy_n(f.begin(), n, s.BlokBledow.begin());
        std::fill(s.BlokBledow.begin() + static_cast<std::ptrdiff_t>(n), s.BlokBledow.end(), 0);
        return true;
    }

    static bool NastawyZapisane(TSterownik& s, Frame)
    {
        if (s.PonownyOdczytNastaw) {
            s.PodniesZadanie(Poziom::OdczytNastaw);
            s.PonownyOdczytNastaw = false;
        }
        return true;
    }

    static bool StronaPotwierdzona(TSterownik& s, Frame f)
    {
        s.OstatniaPotwierdzonaStrona = bajt(f, Ramka::Naglowek);
        return true;
    }

    // Map walk: column after column, each column's used rows packed; cells the frame does not
    // carry keep their value.
    static void Mapa(TSterownik& s, Frame f, std::size_t base)
    {
        const Frame p = Ladunek(f);
        obraz::KomorkiRamki(s.LiczbaKolumn, s.LiczbaWierszy, [&](std::size_t k, std::size_t komorka) {
            if (k < p.size())
                s.ObrazSterownika[base + komorka] = p[k];
        });
    }
    static bool MapaBenzyny(TSterownik& s, Frame f) { return Mapa(s, f, obraz::MapaBenzyny), true; }
    static bool MapaGazu(TSterownik& s, Frame f) { return Mapa(s, f, obraz::MapaGazu), true; }
    static bool KorekcjaObrotow(TSterownik& s, Frame f) { return Mapa(s, f, obraz::KorekcjaObrotow), true; }

    static void Kopiuj(TSterownik& s, Frame f, std::size_t base, std::size_t size)
    {
        const Frame p = Ladunek(f);
        std::copy_n(p.begin(), std::min(size, p.size()), s.ObrazSterownika.begin() + static_cast<std::ptrdiff_t>(base));
    }

    static bool Mnoznik2D(TSterownik& s, Frame f)
    {
        return Kopiuj(s, f, obraz::Mnoznik2D, static_cast<std::size_t>(s.DlugoscMnoznika2D)), true;
    }

    static bool KasowanieHistorii(TSterownik& s, Frame)
    {
        s.PodniesZadanie(Poziom::OdczytHistorii);
        return true;
    }

    static bool RamkaZamrozona(TSterownik& s, Frame f)
    {
        const int page = f[Ramka::Podtyp] - 0x10;
        Kopiuj(s, f, obraz::RamkiZamrozone + obraz::RozmiarStrony * page, obraz::RozmiarStrony);
        s.ZadaniaRamekZamrozonych[page] = 0;
        if (page == obraz::LiczbaStron - 1)
            s.KomunikatDoSilnika(KomunikatLacza::RamkiZamrozone, RozmiarStron, 64, nullptr,
                                 s.ObrazSterownika.data() + obraz::RamkiZamrozone, RozmiarStron);
        return true;
    }

    static bool Korekty(TSterownik& s, Frame f) { return Kopiuj(s, f, obraz::Korekcje, obraz::RozmiarKorekcji), true; }

    static bool StronaOscyloskopu(TSterownik& s, Frame f)
    {
        const int page = f[Ramka::Podtyp];
        s.NastepnaStronaOscyloskopu = page + 1;
        ++s.LicznikCykluOscyloskopu;
        Kopiuj(s, f, obraz::StronyOscyloskopu + obraz::RozmiarStrony * page, obraz::RozmiarStrony);
        if (page == obraz::LiczbaStron - 1) {
            s.NastepnaStronaOscyloskopu = 0;
            s.KomunikatDoSilnika(KomunikatLacza::BlokOscyloskopu, RozmiarStron, 0, nullptr,
                                 s.ObrazSterownika.data() + obraz::StronyOscyloskopu, RozmiarStron);
        }
        return true;
    }
};

namespace {

using O = OdpowiedziSterownika;
namespace T = Ramka::Typy;
namespace M = KomunikatLacza;

struct WierszOdpowiedzi
{
    int typ;
    int podtypOd;
    int podtypDo;
    int zakonczone[2];  // levels the reply completes (0: none)
    int komunikat;  // message to the engine (0: none)
    Argumenty argumenty;
    std::size_t minLadunek;  // payload bytes the row's message or effect needs
    O::Efekt efekt;
};

// In matching order; the first row whose type and subtype range fit is the frame's row.
constexpr WierszOdpowiedzi TabelaOdpowiedzi[] = {
    {T::OdpInformacje,
     0x00,
     0x00,
     {Poziom::Identyfikacja, 0},
     M::Identyfikacja,
     Argumenty::DlugoscIRamka,
     0,
     &O::Identyfikacja},
    {T::OdpOdczyt, 0x60, 0x60, {Poziom::Deskryptory1, 0}, M::PierwszyBlokOpisow, Argumenty::Ramka, 0, &O::Deskryptory},
    {T::OdpOdczyt, 0x61, 0x61, {Poziom::Deskryptory2, 0}, M::PierwszyBlokOpisow + 1, Argumenty::Ramka, 0, nullptr},
    {T::OdpOdczyt, 0x62, 0x62, {Poziom::Deskryptory3, 0}, M::PierwszyBlokOpisow + 2, Argumenty::Ramka, 0, nullptr},
    {T::OdpOdczyt, 0x63, 0x63, {Poziom::Deskryptory4, 0}, M::OstatniBlokOpisow, Argumenty::Ramka, 0, nullptr},
    {T::OdpOdczyt, 0x80, 0x80, {Poziom::OdczytNastaw, 0}, M::Nastawy, Argumenty::Ramka, 0, nullptr},
    {T::OdpInformacje, 0x02, 0x02, {Poziom::OdczytBledow, 0}, M::Bledy, Argumenty::Ramka, 0, &O::Bledy},
    {T::OdpKomenda, 0x09, 0x09, {Poziom::KasowanieBledow, 0}, M::BledySkasowane, Argumenty::Brak, 0, nullptr},
    {T::OdpOdczyt, 0x70, 0x70, {Poziom::OdczytAuta, 0}, M::InformacjeAuta, Argumenty::Auta, 0, nullptr},
    {T::OdpOdczyt, 0x50, 0x50, {Poziom::OdczytHistorii, 0}, M::Historia, Argumenty::Ramka, 0, nullptr},
    {T::OdpZapis, 0x5F, 0x5F, {Poziom::ZapisHistorii, 0}, M::RekordHistoriiZapisany, Argumenty::Ramka, 0, nullptr},
    {T::OdpKomenda, 0x03, 0x03, {Poziom::NastawyDomyslne, 0}, M::FabryczneOdtworzone, Argumenty::Brak, 0, nullptr},
    {T::OdpZapis, 0x70, 0x70, {Poziom::ZapisAuta, 0}, M::InformacjeAutaZapisane, Argumenty::Brak, 0, nullptr},
    {T::OdpZapis,
     0x8F,
     0x8F,
     {Poziom::ZapisNastaw, Poziom::ZmianaNastawy},
     M::NastawaZapisana,
     Argumenty::Bajt0,
     1,
     &O::NastawyZapisane},
    {T::OdpZapis, 0xFF, 0xFF, {0, 0}, M::StronaZapisana, Argumenty::Bajt0Bajt1, 1, &O::StronaPotwierdzona},
    {T::OdpOdczyt, 0xC0, 0xC0, {Poziom::OdczytBenzyny, 0}, M::MapaBenzyny, Argumenty::Brak, 0, &O::MapaBenzyny},
    {T::OdpOdczyt, 0xD0, 0xD0, {Poziom::OdczytGazu, 0}, M::MapaGazu, Argumenty::Brak, 0, &O::MapaGazu},
    {T::OdpOdczyt, 0xB0, 0xB0, {Poziom::OdczytMnoznika2D, 0}, M::Mnoznik2D, Argumenty::Brak, 0, &O::Mnoznik2D},
    {T::OdpOdczyt,
     0xA0,
     0xA0,
     {Poziom::OdczytKorektyObrotow, 0},
     M::KorektaObrotow,
     Argumenty::Brak,
     0,
     &O::KorekcjaObrotow},
    {T::OdpKomenda, 0x02, 0x02, {Poziom::AktywneWtryskiwacze, 0}, M::AktywneWtryskiwacze, Argumenty::Bajt0, 1, nullptr},
    {T::OdpKomenda, 0x11, 0x11, {Poziom::TestBrzeczyka, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, 0x14, 0x14, {Poziom::TestSzczelnosci, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, 0x01, 0x01, {Poziom::TrybPracy, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpZapis, 0xC0, 0xC0, {Poziom::ZapisBenzyny, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpZapis, 0xD0, 0xD0, {Poziom::ZapisGazu, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpZapis, 0xB0, 0xB0, {Poziom::ZapisMnoznika2D, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpZapis, 0xAF, 0xAF, {Poziom::ZapisKorektyObrotow, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpZapis, 0xE0, 0xE0, {Poziom::ZapisWzoru, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, 0x12, 0x12, {Poziom::KasowanieHistorii, 0}, 0, Argumenty::Brak, 0, &O::KasowanieHistorii},
    {T::OdpOdczyt, 0x10, 0x17, {0, 0}, 0, Argumenty::Brak, 0, &O::RamkaZamrozona},
    {T::OdpOdczyt, 0x90, 0x9F, {Poziom::OdczytKorekt, 0}, M::Korekty, Argumenty::Brak, 0, &O::Korekty},
    {T::OdpZapis, 0x90, 0x9F, {Poziom::ZapisKorekt, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpOdczyt, 0x00, 0x07, {0, 0}, 0, Argumenty::Brak, 0, &O::StronaOscyloskopu},
    {T::OdpOdczyt, 0x00, 0xFF, {0, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, 0x04, 0x04, {Poziom::StartKalibracji, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, 0x06, 0x06, {Poziom::KasowanieBenzyny, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, 0x07, 0x07, {Poziom::KasowanieGazu, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, 0x0E, 0x0E, {Poziom::ZmianaAlgorytmu, 0}, M::AlgorytmZmieniony, Argumenty::Ramka, 0, nullptr},
    {T::OdpKomenda, 0x15, 0x15, {Poziom::UstawieniaKalibracji, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, 0x0D, 0x0D, {0, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpObd, 0x87, 0x87, {Poziom::PidyObd, 0}, M::PidyObd, Argumenty::DlugoscIRamka, 0, nullptr},
};

}  // namespace

bool TSterownik::ObsluzOdpowiedz(std::span<const std::uint8_t> frame)
{
    if (frame.size() < Ramka::Naglowek)
        return false;
    const int type = frame[Ramka::Typ];
    const int subtype = frame[Ramka::Podtyp];
    const auto row = std::find_if(std::begin(TabelaOdpowiedzi), std::end(TabelaOdpowiedzi), [&](const auto& w) {
        return w.typ == type && subtype >= w.podtypOd && subtype <= w.podtypDo;
    });
    if (row == std::end(TabelaOdpowiedzi))
        return false;
    // A reply too short for what its row reads is as good as unrecognised.
    if (Ladunek(frame).size() < row->minLadunek)
        return false;
    if (row->efekt && !row->efekt(*this, frame))
        return false;

    for (int level : row->zakonczone)
        if (level)
            ZakonczZadanie(level);

    if (row->komunikat) {
        const int length = static_cast<int>(frame.size());
        const std::uint8_t p0 = bajt(frame, Ramka::Naglowek);
        const std::uint8_t p1 = bajt(frame, Ramka::Naglowek + 1);
        switch (row->argumenty) {
        case Argumenty::Brak:
            KomunikatDoSilnika(row->komunikat);
            break;
        case Argumenty::Ramka:
            KomunikatDoSilnika(row->komunikat, 0, 0, nullptr, frame.data(), length);
            break;
        case Argumenty::DlugoscIRamka:
            KomunikatDoSilnika(row->komunikat, length, 0, nullptr, frame.data(), length);
            break;
        case Argumenty::Auta:
            KomunikatDoSilnika(row->komunikat, static_cast<int>(RozmiarInformacjiAuta), 0, nullptr, frame.data(),
                               length);
            break;
        case Argumenty::Bajt0:
            KomunikatDoSilnika(row->komunikat, p0);
            break;
        case Argumenty::Bajt0Bajt1:
            KomunikatDoSilnika(row->komunikat, p0, p1);
            break;
        }
    }
    return true;
}
