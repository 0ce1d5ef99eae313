// Engine commands become request flags and stored arguments here; only the tick sends.

#include "TSterownik.h"

#include <algorithm>

namespace {

/// Copies at most size bytes of a command's data block; the rest of the target keeps its bytes.
template <typename Target>
void KopiujDane(Target& target, const std::uint8_t* data, int length, std::size_t size)
{
    // Null data or a non-positive length copies nothing, so the target keeps all its earlier
    // bytes.
    if (!data || length <= 0)
        return;
    // The count is the smallest of the three limits: a length of 300 with size 256 and a 256-byte
    // target copies 256 bytes.
    const std::size_t n = std::min({static_cast<std::size_t>(length), size, std::size(target)});
    std::copy_n(data, n, std::begin(target));
}

namespace K = KomendaLacza;

/// Commands that only raise requests.
struct KomendaPoziomu
{
    int kod;
    // Up to two levels per command, raised in order; a 0 entry is skipped, so most commands raise
    // one.
    int poziomy[2];  // 0: none
};

// Scanned front to back by PodniesPoziomyKomendy; the first entry with a matching code is used.
constexpr KomendaPoziomu KomendyPoziomow[] = {
    {K::NastawyDomyslne, {Poziom::NastawyDomyslne, 0}},
    {K::CzytajInformacjeAuta, {Poziom::OdczytAuta, 0}},
    {K::CzytajBledy, {Poziom::OdczytBledow, 0}},
    {K::KasujBledy, {Poziom::KasowanieBledow, 0}},
    {K::TrybPracy, {Poziom::TrybPracy, 0}},
    {K::CzytajHistorie, {Poziom::OdczytHistorii, 0}},
    {K::WejdzDoBootloadera, {Poziom::WejscieBootloadera, 0}},
    {K::WyjdzZBootloadera, {Poziom::WyjscieBootloadera, 0}},
    {K::CzytajMapeBenzyny, {Poziom::OdczytBenzyny, 0}},
    {K::CzytajMapeGazu, {Poziom::OdczytGazu, 0}},
    {K::KasujMapeGazu, {Poziom::KasowanieGazu, 0}},
    {K::KasujMapeBenzyny, {Poziom::KasowanieBenzyny, 0}},
    {K::ZapiszMapeBenzyny, {Poziom::ZapisBenzyny, 0}},
    {K::ZapiszMapeGazu, {Poziom::ZapisGazu, 0}},
    {K::ZapiszMnoznik2D, {Poziom::ZapisMnoznika2D, 0}},
    {K::ZapiszWzor, {Poziom::ZapisWzoru, 0}},
    {K::CzytajMnoznik2D, {Poziom::OdczytMnoznika2D, 0}},
    {K::KasujMnoznik2D, {Poziom::KasowanieMnoznika2D, 0}},
    {K::KasujKorekcjeObrotow, {Poziom::KasowanieKorektyObrotow, 0}},
    {K::CzytajNastawy, {Poziom::OdczytNastaw, 0}},
    {K::CzytajKorekcjeObrotow, {Poziom::OdczytKorektyObrotow, 0}},
    {K::KasujHistorie, {Poziom::KasowanieHistorii, 0}},
    {K::CzytajNastawyIMnoznik, {Poziom::OdczytNastaw, Poziom::OdczytMnoznika2D}},
};

}  // namespace

// Each handler below is tried in turn and the first one that claims the code ends the call, so a
// code's position decides which handler runs it.
void TSterownik::ObsluzKomunikat(int sender, int code, int number, int value, void* object, const std::uint8_t* data,
                                 int length)
{
    (void)object;
    // While the boot loader is in use nothing may come between the pages, a disconnect included.
    if (sender != Nadawca::Silnik || TrybAktualizacji)
        return;
    // Codes in the level table never reach the later handlers, even if a later switch also lists
    // them.
    if (PodniesPoziomyKomendy(code))
        return;
    if (code >= K::PierwszaNastawaSpecjalna && code <= K::OstatniaNastawaSpecjalna) {
        // The code's offset from the first special setting is its slot: the first code plus 2 uses
        // slot 2.
        const auto i = static_cast<std::size_t>(code - K::PierwszaNastawaSpecjalna);
        Zapamietane.nastawySpecjalne[i] = number;
        // The tick sends only the lowest flagged slot per tick and clears it as it sends, so
        // several pending settings go out one tick apart.
        ZadaniaNastawSpecjalnych[i] = 1;
        return;
    }
    if (PrzyjmijBlokKomendy(code, number, value, data, length))
        return;
    ZapamietajArgumentyKomendy(code, number, value);
}

bool TSterownik::PodniesPoziomyKomendy(int code)
{
    // A matching code returns true even when it raises nothing.
    for (const auto& k : KomendyPoziomow) {
        if (k.kod != code)
            continue;
        for (int level : k.poziomy)
            if (level)
                PodniesZadanie(level);
        return true;
    }
    return false;
}

bool TSterownik::PrzyjmijBlokKomendy(int code, int number, int value, const std::uint8_t* data, int length)
{
    switch (code) {
    case K::ZapiszInformacjeAuta:
        // The write request is raised even when no data came, so the block is then sent with
        // whatever bytes it already held.
        KopiujDane(BlokInformacjiAuta, data, length, RozmiarInformacjiAuta);
        PodniesZadanie(Poziom::ZapisAuta);
        return true;
    case K::ZapiszRekordHistorii:
        Zapamietane.adresRekorduHistorii = number;
        KopiujDane(RekordHistorii, data, length, RozmiarRekorduHistorii);
        PodniesZadanie(Poziom::ZapisHistorii);
        return true;
    case K::ZapiszSurowaStrone: {
        // The caller passes at most one page; the count never reaches past its data or the buffer.
        const int n = data ? std::clamp(std::min(value, length), 0, static_cast<int>(RozmiarStronyZapisu)) : 0;
        for (int i = 0; i < n; ++i)
            BuforStrony[static_cast<std::size_t>(i)] = data[i];
        Zapamietane.stronaSurowa = number;
        // When the tick serves this level it sets update mode, and from then on this class ignores
        // every engine message.
        PodniesZadanie(Poziom::StronaSurowa);
        return true;
    }
    case K::CzytajRamkiZamrozone:
        // The frozen-frame area of the image is zeroed first, so pages that are not read back
        // again show zeros instead of old data.
        std::fill_n(ObrazSterownika.begin() + ::ObrazSterownika::RamkiZamrozone,
                    ::ObrazSterownika::RozmiarStrony * ::ObrazSterownika::LiczbaStron, 0);
        // Every page is flagged; the tick requests the lowest flagged page at each chance.
        ZadaniaRamekZamrozonych.fill(1);
        return true;
    default:
        return false;
    }
}

void TSterownik::ZapamietajArgumentyKomendy(int code, int number, int value)
{
    auto& a = Zapamietane;
    switch (code) {
    case K::ZmianaNastawy:
        a.adresNastawy = number;
        a.wartoscNastawy = value;
        PodniesZadanie(Poziom::ZmianaNastawy);
        break;
    case K::Wtryskiwacze:
        a.maskaWtryskiwaczy = number;
        PodniesZadanie(Poziom::AktywneWtryskiwacze);
        break;
    // Connect and disconnect act at once instead of raising a level.
    case K::Polacz:
        Polacz(number);
        break;
    case K::Rozlacz:
        Rozlacz();
        break;
    case K::ZapiszKorekcjeObrotow:
        a.komorkaKorekcji = number;
        a.liczbaKorekcji = value;
        PodniesZadanie(Poziom::ZapisKorektyObrotow);
        break;
    case K::ZapiszBlokNastaw:
        a.adresBloku = number;
        a.liczbaBloku = value;
        PodniesZadanie(Poziom::ZapisNastaw);
        break;
    case K::ZmianaAlgorytmu:
        a.algorytm = number;
        PodniesZadanie(Poziom::ZmianaAlgorytmu);
        break;
    case K::Rozkaz8_11:
        a.wartoscRozkazu8_11 = number;
        PodniesZadanie(Poziom::Rozkaz8_11);
        break;
    case K::Rozkaz8_4:
        a.wartoscRozkazu8_4 = number;
        PodniesZadanie(Poziom::Rozkaz8_4);
        break;
    case K::DaneKalibracjiWlacz:
        // This only sets a bit in the live-data subtype; the next live-data request carries it.
        TransmisjaDaneKalibracji(true);
        break;
    case K::DaneKalibracjiWylacz:
        TransmisjaDaneKalibracji(false);
        break;
    case K::PlaskiMnoznik:
        a.plaskiMnoznik = number;
        PodniesZadanie(Poziom::PlaskiMnoznik);
        break;
    case K::Autokalibracja:
        a.opcjeAutokalibracji = number;
        PodniesZadanie(Poziom::StartKalibracji);
        break;
    case K::TestBrzeczyka:
        a.wartoscTestuBrzeczyka = number;
        PodniesZadanie(Poziom::TestBrzeczyka);
        break;
    case K::ZapiszKorekty:
    case K::CzytajKorekty:
        // Only the corrections' own subtypes: any other number would read or write another block.
        if (number < Ramka::Podtypy::KorektyOd || number > Ramka::Podtypy::KorektyDo) {
            DoOnTekst(QStringLiteral("Nieznany blok korekt %1").arg(number), KolorLogu::Blad);
            break;
        }
        a.podtypKorekt = number;
        PodniesZadanie(code == K::ZapiszKorekty ? Poziom::ZapisKorekt : Poziom::OdczytKorekt);
        break;
    case K::TestSzczelnosci:
        // The attempt counter restarts, so the tick gives up on this new test only after
        // MaksProbTestuSzczelnosci sends without a reply.
        ProbyTestuSzczelnosci = 0;
        PodniesZadanie(Poziom::TestSzczelnosci);
        break;
    case K::UstawieniaKalibracji:
        a.ustawieniaKalibracji = number;
        PodniesZadanie(Poziom::UstawieniaKalibracji);
        break;
    default:
        // Unknown codes are ignored without a log entry.
        break;  // not a link command
    }
}
