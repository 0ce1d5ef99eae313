// Engine commands become request flags and stored arguments here; only the tick sends.

#include "TSterownik.h"

#include <algorithm>

namespace {

/// Copies at most size bytes of a command's data block; the rest of the target keeps its bytes.
template <typename Target>
void KopiujDane(Target& target, const std::uint8_t* data, int length, std::size_t size)
{
    if (!data || length <= 0)
        return;
    const std::size_t n = std::min({static_cast<std::size_t>(length), size, std::size(target)});
    std::copy_n(data, n, std::begin(target));
}

/// Commands that only raise requests.
struct KomendaPoziomu
{
    int kod;
    int poziomy[2];  // 0: none
};

constexpr KomendaPoziomu KomendyPoziomow[] = {
    {8, {Poziom::NastawyDomyslne, 0}},      {10, {Poziom::OdczytAuta, 0}},
    {11, {Poziom::OdczytBledow, 0}},        {12, {Poziom::KasowanieBledow, 0}},
    {59, {Poziom::TrybPracy, 0}},           {64, {Poziom::OdczytHistorii, 0}},
    {75, {Poziom::WejscieBootloadera, 0}},  {76, {Poziom::WyjscieBootloadera, 0}},
    {81, {Poziom::OdczytBenzyny, 0}},       {82, {Poziom::OdczytGazu, 0}},
    {85, {Poziom::KasowanieGazu, 0}},       {86, {Poziom::KasowanieBenzyny, 0}},
    {87, {Poziom::ZapisBenzyny, 0}},        {88, {Poziom::ZapisGazu, 0}},
    {89, {Poziom::ZapisMnoznika2D, 0}},     {91, {Poziom::ZapisWzoru, 0}},
    {93, {Poziom::OdczytMnoznika2D, 0}},    {96, {Poziom::KasowanieMnoznika2D, 0}},
    {97, {Poziom::KasowanieKorektyObrotow, 0}}, {104, {Poziom::OdczytNastaw, 0}},
    {123, {Poziom::OdczytKorektyObrotow, 0}},   {125, {Poziom::KasowanieHistorii, 0}},
    {135, {Poziom::OdczytNastaw, Poziom::OdczytMnoznika2D}},
};

constexpr int PierwszaNastawaSpecjalna = 114;  // commands 114 .. 120

}  // namespace

void TSterownik::ObsluzKomunikat(int sender, int code, int number, int value, void* object,
                                 const std::uint8_t* data, int length)
{
    (void)object;
    // While the boot loader is in use nothing may come between the pages, a disconnect included.
    if (sender != NadawcaSilnik || TrybAktualizacji)
        return;

    for (const auto& k : KomendyPoziomow) {
        if (k.kod != code)
            continue;
        for (int level : k.poziomy)
            if (level)
                PodniesZadanie(level);
        return;
    }

    auto& a = Zapamietane;
    switch (code) {
    case 2:
        a.adresNastawy = number;
        a.wartoscNastawy = value;
        PodniesZadanie(Poziom::ZmianaNastawy);
        break;
    case 9:
        KopiujDane(BlokInformacjiAuta, data, length, RozmiarInformacjiAuta);
        PodniesZadanie(Poziom::ZapisAuta);
        break;
    case 45:
        a.maskaWtryskiwaczy = number;
        PodniesZadanie(Poziom::AktywneWtryskiwacze);
        break;
    case 46:
        Polacz(number);
        break;
    case 47:
        Rozlacz();
        break;
    case 67:
        a.adresRekorduHistorii = number;
        KopiujDane(RekordHistorii, data, length, RozmiarRekorduHistorii);
        PodniesZadanie(Poziom::ZapisHistorii);
        break;
    case 78: {
        // The caller passes at most one page; the count never reaches past its data or the buffer.
        const int n = data ? std::clamp(std::min(value, length), 0, static_cast<int>(RozmiarStronyZapisu)) : 0;
        for (int i = 0; i < n; ++i)
            BuforStrony[static_cast<std::size_t>(i)] = data[i];
        a.stronaSurowa = number;
        PodniesZadanie(Poziom::StronaSurowa);
        break;
    }
    case 90:
        a.komorkaKorekcji = number;
        a.liczbaKorekcji = value;
        PodniesZadanie(Poziom::ZapisKorektyObrotow);
        break;
    case 92:
        a.adresBloku = number;
        a.liczbaBloku = value;
        PodniesZadanie(Poziom::ZapisNastaw);
        break;
    case 95:
        a.algorytm = number;
        PodniesZadanie(Poziom::ZmianaAlgorytmu);
        break;
    case 98:
        a.wartosc98 = number;
        PodniesZadanie(Poziom::Komenda98);
        break;
    case 99:
        a.wartosc99 = number;
        PodniesZadanie(Poziom::Komenda99);
        break;
    case 102:
        TransmisjaDaneKalibracji(true);
        break;
    case 103:
        TransmisjaDaneKalibracji(false);
        break;
    case 106:
        a.wartosc106 = number;
        PodniesZadanie(Poziom::Komenda106);
        break;
    case 107:
        a.wartosc107 = number;
        PodniesZadanie(Poziom::StartKalibracji);
        break;
    case 114:
    case 115:
    case 116:
    case 117:
    case 118:
    case 119:
    case 120: {
        const auto i = static_cast<std::size_t>(code - PierwszaNastawaSpecjalna);
        a.nastawySpecjalne[i] = number;
        ZadaniaNastawSpecjalnych[i] = 1;
        break;
    }
    case 122:
        a.wartosc122 = number;
        PodniesZadanie(Poziom::TestBrzeczyka);
        break;
    case 128:
        std::fill_n(ObrazSterownika.begin() + ::ObrazSterownika::RamkiZamrozone,
                    ::ObrazSterownika::RozmiarStrony * ::ObrazSterownika::LiczbaStron, 0);
        ZadaniaRamekZamrozonych.fill(1);
        break;
    case 130:
    case 131:
        // Only the corrections' own subtypes: any other number would read or write another block.
        if (number < Ramka::Podtypy::KorektyOd || number > Ramka::Podtypy::KorektyDo) {
            DoOnTekst(QStringLiteral("Nieznany blok korekt %1").arg(number), KolorLogu::Blad);
            break;
        }
        a.podtypKorekt = number;
        PodniesZadanie(code == 130 ? Poziom::ZapisKorekt : Poziom::OdczytKorekt);
        break;
    case 134:
        ProbyTestuSzczelnosci = 0;
        PodniesZadanie(Poziom::TestSzczelnosci);
        break;
    case 136:
        a.wartosc136 = number;
        PodniesZadanie(Poziom::UstawieniaKalibracji);
        break;
    default:
        break;  // not a link command
    }
}
