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

// Strips the header and gives the payload. A frame no longer than the header gives an empty span,
// so the copies below take nothing from it.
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

    // Runs first on an identification reply. Its grid and block counts feed Deskryptory, Mapa and
    // Mnoznik2D on later replies, so identification has to be answered before those reads are
    // used.
    static bool Identyfikacja(TSterownik& s, Frame f)
    {
        namespace id = Ramka::Ident;
        // Restarts the automatic port search at the first list entry once a controller answers.
        s.IndeksSzukania = 0;
        // A bootloader answers identification too. Its pending setting, error, car, history and
        // map reads are dropped so that they are not sent to it.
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
        // Example: a low byte of 0x20 and a high byte of 0x01 give 32 + 256 = 288. That value is
        // then capped at RozmiarMnoznika2D.
        if (carried(id::DlugoscMnoznikaWysoki))
            s.DlugoscMnoznika2D = std::min<int>(f[id::DlugoscMnoznikaNiski] + 256 * f[id::DlugoscMnoznikaWysoki],
                                                obraz::RozmiarMnoznika2D);
        // Any other value of the Seria byte rejects the whole reply. ObsluzOdpowiedz then
        // completes nothing and sends nothing.
        return bajt(f, id::Seria) == 1;
    }

    // The first descriptor block is answered, so the remaining blocks are queued from the count
    // identification gave. For example, 4 raises blocks 4, 3 and 2, while 3 raises 3 and 2. A
    // count of 1, or any unlisted count, raises none.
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

    // The whole frame, header included, is copied into the block. For example, a 10-byte reply
    // into a 32-byte block copies 10 bytes and zeroes the other 22.
    static bool Bledy(TSterownik& s, Frame f)
    {
        // The block holds the last error reply only: a shorter reply leaves no older bytes behind.
        const std::size_t n = std::min(f.size(), s.BlokBledow.size());
        std::copy_n(f.begin(), n, s.BlokBledow.begin());
        std::fill(s.BlokBledow.begin() + static_cast<std::ptrdiff_t>(n), s.BlokBledow.end(), 0);
        return true;
    }

    // A pending re-read flag turns one confirmed settings write into one fresh settings read. The
    // flag is then cleared, so later writes do not re-read.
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
        // The row's minLadunek of 1 guarantees that payload byte 0 exists here.
        s.OstatniaPotwierdzonaStrona = bajt(f, Ramka::Naglowek);
        return true;
    }

    // Map walk: column after column, each column's used rows packed; cells the frame does not
    // carry keep their value.
    static void Mapa(TSterownik& s, Frame f, std::size_t base)
    {
        const Frame p = Ladunek(f);
        // KomorkiRamki pairs each payload index k with an image cell offset. Payload index k fills
        // the cell at base plus that offset.
        obraz::KomorkiRamki(s.LiczbaKolumn, s.LiczbaWierszy, [&](std::size_t k, std::size_t komorka) {
            // A short payload updates only the cells whose index it reaches. The rest keep their
            // earlier value.
            if (k < p.size())
                s.ObrazSterownika[base + komorka] = p[k];
        });
    }
    // The comma operator runs the walk and then yields true, so these map replies always complete,
    // send and count.
    static bool MapaBenzyny(TSterownik& s, Frame f) { return Mapa(s, f, obraz::MapaBenzyny), true; }
    static bool MapaGazu(TSterownik& s, Frame f) { return Mapa(s, f, obraz::MapaGazu), true; }
    static bool KorekcjaObrotow(TSterownik& s, Frame f) { return Mapa(s, f, obraz::KorekcjaObrotow), true; }

    // Copies at most size payload bytes into the image at base. Unlike Bledy, a shorter payload
    // leaves the tail of the region unchanged rather than zeroed.
    static void Kopiuj(TSterownik& s, Frame f, std::size_t base, std::size_t size)
    {
        const Frame p = Ladunek(f);
        std::copy_n(p.begin(), std::min(size, p.size()), s.ObrazSterownika.begin() + static_cast<std::ptrdiff_t>(base));
    }

    static bool Mnoznik2D(TSterownik& s, Frame f)
    {
        // The length was capped by identification at RozmiarMnoznika2D, so the copy stays inside
        // the multiplier region.
        return Kopiuj(s, f, obraz::Mnoznik2D, static_cast<std::size_t>(s.DlugoscMnoznika2D)), true;
    }

    // After the controller confirms that history was cleared, history is read again so the image
    // shows the cleared state.
    static bool KasowanieHistorii(TSterownik& s, Frame)
    {
        s.PodniesZadanie(Poziom::OdczytHistorii);
        return true;
    }

    static bool RamkaZamrozona(TSterownik& s, Frame f)
    {
        // The page is the subtype's distance from the first freeze-frame subtype. For example, the
        // first subtype + 2 gives page 2, which is copied at RamkiZamrozone + 2 × RozmiarStrony.
        const int page = f[Ramka::Podtyp] - Ramka::Podtypy::PierwszaRamkaZamrozona;
        Kopiuj(s, f, obraz::RamkiZamrozone + obraz::RozmiarStrony * page, obraz::RozmiarStrony);
        // Clears only this page's request, so the other pages stay pending until their own replies
        // arrive.
        s.ZadaniaRamekZamrozonych[page] = 0;
        // Only the last page sends a message, and that message carries every page at once.
        if (page == obraz::LiczbaStron - 1)
            s.KomunikatDoSilnika(KomunikatLacza::RamkiZamrozone, RozmiarStron, 64, nullptr,
                                 s.ObrazSterownika.data() + obraz::RamkiZamrozone, RozmiarStron);
        return true;
    }

    static bool Korekty(TSterownik& s, Frame f) { return Kopiuj(s, f, obraz::Korekcje, obraz::RozmiarKorekcji), true; }

    static bool StronaOscyloskopu(TSterownik& s, Frame f)
    {
        // Unlike freeze frames, the subtype is used directly as the page number, with no offset.
        const int page = f[Ramka::Podtyp];
        // The next page to ask for is the one after this reply. It wraps to 0 after the last page,
        // which then sends the whole block.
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
namespace S = Ramka::Podtypy;
namespace K = Ramka::Komendy;
namespace M = KomunikatLacza;

// One recognised reply: which frames match it and what ObsluzOdpowiedz does with them.
struct WierszOdpowiedzi
{
    int typ;
    int podtyp;  // the row's subtype, or the first of its range
    // A settings write completes both ZapisNastaw and ZmianaNastawy. Zero slots are skipped.
    int zakonczone[2];  // levels the reply completes (0: none)
    int komunikat;  // message to the engine (0: none)
    // Chooses which frame-derived numbers and data the message carries. It is ignored when
    // komunikat is 0.
    Argumenty argumenty;
    std::size_t minLadunek;  // payload bytes the row's message or effect needs
    // Optional. When null, the row only clears its levels and sends its message.
    O::Efekt efekt;
    int podtypDo = -1;  // the last subtype of the row's range (-1: the row has one subtype)
};

// In matching order; the first row whose type and subtype range fit is the frame's row.
constexpr WierszOdpowiedzi TabelaOdpowiedzi[] = {
    {T::OdpInformacje,
     S::Identyfikacja,
     {Poziom::Identyfikacja, 0},
     M::Identyfikacja,
     Argumenty::DlugoscIRamka,
     0,
     &O::Identyfikacja},
    {T::OdpOdczyt,
     S::PierwszyBlokOpisow,
     {Poziom::Deskryptory1, 0},
     M::PierwszyBlokOpisow,
     Argumenty::Ramka,
     0,
     &O::Deskryptory},
    {T::OdpOdczyt,
     S::PierwszyBlokOpisow + 1,
     {Poziom::Deskryptory2, 0},
     M::PierwszyBlokOpisow + 1,
     Argumenty::Ramka,
     0,
     nullptr},
    {T::OdpOdczyt,
     S::PierwszyBlokOpisow + 2,
     {Poziom::Deskryptory3, 0},
     M::PierwszyBlokOpisow + 2,
     Argumenty::Ramka,
     0,
     nullptr},
    {T::OdpOdczyt, S::OstatniBlokOpisow, {Poziom::Deskryptory4, 0}, M::OstatniBlokOpisow, Argumenty::Ramka, 0, nullptr},
    {T::OdpOdczyt, S::WartosciNastaw, {Poziom::OdczytNastaw, 0}, M::Nastawy, Argumenty::Ramka, 0, nullptr},
    {T::OdpInformacje, S::Bledy, {Poziom::OdczytBledow, 0}, M::Bledy, Argumenty::Ramka, 0, &O::Bledy},
    {T::OdpKomenda, K::KasujBledy, {Poziom::KasowanieBledow, 0}, M::BledySkasowane, Argumenty::Brak, 0, nullptr},
    {T::OdpOdczyt, S::InformacjeAuta, {Poziom::OdczytAuta, 0}, M::InformacjeAuta, Argumenty::Auta, 0, nullptr},
    {T::OdpOdczyt, S::Historia, {Poziom::OdczytHistorii, 0}, M::Historia, Argumenty::Ramka, 0, nullptr},
    {T::OdpZapis,
     S::RekordHistorii,
     {Poziom::ZapisHistorii, 0},
     M::RekordHistoriiZapisany,
     Argumenty::Ramka,
     0,
     nullptr},
    {T::OdpKomenda,
     K::NastawyDomyslne,
     {Poziom::NastawyDomyslne, 0},
     M::FabryczneOdtworzone,
     Argumenty::Brak,
     0,
     nullptr},
    {T::OdpZapis, S::InformacjeAuta, {Poziom::ZapisAuta, 0}, M::InformacjeAutaZapisane, Argumenty::Brak, 0, nullptr},
    {T::OdpZapis,
     S::Nastawy,
     {Poziom::ZapisNastaw, Poziom::ZmianaNastawy},
     M::NastawaZapisana,
     Argumenty::Bajt0,
     1,
     &O::NastawyZapisane},
    {T::OdpZapis, S::StronaSurowa, {0, 0}, M::StronaZapisana, Argumenty::Bajt0Bajt1, 1, &O::StronaPotwierdzona},
    {T::OdpOdczyt, S::MapaBenzyny, {Poziom::OdczytBenzyny, 0}, M::MapaBenzyny, Argumenty::Brak, 0, &O::MapaBenzyny},
    {T::OdpOdczyt, S::MapaGazu, {Poziom::OdczytGazu, 0}, M::MapaGazu, Argumenty::Brak, 0, &O::MapaGazu},
    {T::OdpOdczyt, S::Mnoznik2D, {Poziom::OdczytMnoznika2D, 0}, M::Mnoznik2D, Argumenty::Brak, 0, &O::Mnoznik2D},
    {T::OdpOdczyt,
     S::OdczytKorekcjiObrotow,
     {Poziom::OdczytKorektyObrotow, 0},
     M::KorektaObrotow,
     Argumenty::Brak,
     0,
     &O::KorekcjaObrotow},
    {T::OdpKomenda,
     K::AktywneWtryskiwacze,
     {Poziom::AktywneWtryskiwacze, 0},
     M::AktywneWtryskiwacze,
     Argumenty::Bajt0,
     1,
     nullptr},
    {T::OdpKomenda, K::TestBrzeczyka, {Poziom::TestBrzeczyka, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, K::TestSzczelnosci, {Poziom::TestSzczelnosci, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, K::TrybPracy, {Poziom::TrybPracy, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpZapis, S::MapaBenzyny, {Poziom::ZapisBenzyny, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpZapis, S::MapaGazu, {Poziom::ZapisGazu, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpZapis, S::Mnoznik2D, {Poziom::ZapisMnoznika2D, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpZapis, S::KorekcjaObrotow, {Poziom::ZapisKorektyObrotow, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpZapis, S::Wzor, {Poziom::ZapisWzoru, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, K::KasujHistorie, {Poziom::KasowanieHistorii, 0}, 0, Argumenty::Brak, 0, &O::KasowanieHistorii},
    {T::OdpOdczyt,
     S::PierwszaRamkaZamrozona,
     {0, 0},
     0,
     Argumenty::Brak,
     0,
     &O::RamkaZamrozona,
     S::OstatniaRamkaZamrozona},
    {T::OdpOdczyt, S::KorektyOd, {Poziom::OdczytKorekt, 0}, M::Korekty, Argumenty::Brak, 0, &O::Korekty, S::KorektyDo},
    {T::OdpZapis, S::KorektyOd, {Poziom::ZapisKorekt, 0}, 0, Argumenty::Brak, 0, nullptr, S::KorektyDo},
    {T::OdpOdczyt,
     S::PierwszaStronaOscyloskopu,
     {0, 0},
     0,
     Argumenty::Brak,
     0,
     &O::StronaOscyloskopu,
     S::OstatniaStronaOscyloskopu},
    {T::OdpOdczyt, 0x00, {0, 0}, 0, Argumenty::Brak, 0, nullptr, 0xFF},  // any other read
    {T::OdpKomenda, K::Kalibracja, {Poziom::StartKalibracji, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, K::KasujMapeBenzyny, {Poziom::KasowanieBenzyny, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, K::KasujMapeGazu, {Poziom::KasowanieGazu, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda,
     K::ZmianaAlgorytmu,
     {Poziom::ZmianaAlgorytmu, 0},
     M::AlgorytmZmieniony,
     Argumenty::Ramka,
     0,
     nullptr},
    {T::OdpKomenda, K::UstawieniaKalibracji, {Poziom::UstawieniaKalibracji, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpKomenda, K::PlaskiMnoznik, {0, 0}, 0, Argumenty::Brak, 0, nullptr},
    {T::OdpObd, S::PidyObd, {Poziom::PidyObd, 0}, M::PidyObd, Argumenty::DlugoscIRamka, 0, nullptr},
};

}  // namespace

// Returns true only when the frame matched a row and was accepted. Steps run in a fixed order:
// match, payload check, effect, completion, message.
bool TSterownik::ObsluzOdpowiedz(std::span<const std::uint8_t> frame)
{
    // A frame without a full header has no type or subtype byte to match on.
    if (frame.size() < Ramka::Naglowek)
        return false;
    const int type = frame[Ramka::Typ];
    const int subtype = frame[Ramka::Podtyp];
    // The first fit wins, so specific rows must stay above the catch-all read row (subtypes 0x00
    // to 0xFF). That row takes any read the earlier rows miss, and it does nothing else.
    const auto row = std::find_if(std::begin(TabelaOdpowiedzi), std::end(TabelaOdpowiedzi), [&](const auto& w) {
        // With podtypDo at -1, max yields podtyp, so a single-subtype row matches exactly one
        // value.
        return w.typ == type && subtype >= w.podtyp && subtype <= std::max(w.podtyp, w.podtypDo);
    });
    if (row == std::end(TabelaOdpowiedzi))
        return false;
    // A reply too short for what its row reads is as good as unrecognised.
    if (Ladunek(frame).size() < row->minLadunek)
        return false;
    // The effect runs before completion. A reply it rejects, such as identification whose Seria
    // byte is not 1, leaves every request pending and sends nothing.
    if (row->efekt && !row->efekt(*this, frame))
        return false;

    for (int level : row->zakonczone)
        if (level)
            ZakonczZadanie(level);

    if (row->komunikat) {
        // The length covers the whole frame, header included, matching the data pointer passed
        // with it.
        const int length = static_cast<int>(frame.size());
        // Only the Bajt0 and Bajt0Bajt1 rows use these bytes, and those rows require at least one
        // payload byte.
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
            // The number is RozmiarInformacjiAuta, whatever the frame's own length.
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
    // Reaching this point means the reply was recognised and counts.
    return true;
}
