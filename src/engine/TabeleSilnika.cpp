/*
 * Builds the engine's three tables in the order they depend on: units first, then live parameters
 * and settings, which copy their unit entries from it. Every call that can change a table takes a
 * fresh version number, so Przywroc can skip the whole comparison when both sides still carry the
 * same version. Controller replies are merged into the settings: descriptor blocks set Flags, Min
 * and Max, and value replies set Value and the image's settings block.
 */
#include "TabeleSilnika.h"
#include "AdresyNastaw.h"

#include "TabelaJednostek.h"
#include "TabelaNastaw.h"

#include <algorithm>
#include <atomic>

namespace {

// Uses find rather than operator[], so a const reader never inserts an entry and an absent key
// gives a value-initialised entry.
template <typename Mapa>
typename Mapa::mapped_type odczytaj(const Mapa& mapa, int klucz)
{
    const auto it = mapa.find(klucz);
    return it == mapa.end() ? typename Mapa::mapped_type{} : it->second;
}

std::uint64_t nowaWersja()
{
    // One counter is shared by all instances, so two tables built separately never share a
    // version; only a copy or Przywroc makes two tables' versions equal.
    static std::atomic<std::uint64_t> ostatnia{0};
    return ++ostatnia;
}

// Walks both maps by key: entries that differ are copied, missing ones added and extra ones
// erased, so that an entry nothing changed costs a comparison and no copy.
template <typename Mapa>
void przywroc(Mapa& mapa, const Mapa& wzor)
{
    // A merge walk: it never points past the current key of wzor. Example: mapa {1,2,5} and wzor
    // {2,3}: erase 1, keep 2, insert 3 before 5, then erase 5 after the loop.
    auto it = mapa.begin();
    for (const auto& [klucz, wartosc] : wzor) {
        while (it != mapa.end() && it->first < klucz)
            it = mapa.erase(it);
        if (it != mapa.end() && it->first == klucz) {
            if (!(it->second == wartosc))
                it->second = wartosc;
            ++it;
        } else {
            mapa.emplace_hint(it, klucz, wartosc);
        }
    }
    mapa.erase(it, mapa.end());
}

// The image's settings block gets these start values, not the table's: the level starts at 34.
constexpr int kAdresPoziomu = AdresNastawy::PoziomSterownika;
constexpr std::uint8_t kPoczatkowyPoziom = 34;
// These start from the low byte of their table value (94 is the time of point 15).
constexpr int kNastawyZTabeli[] = {AdresNastawy::Algorytm,
                                   AdresNastawy::MozliwosciSterownika,
                                   AdresNastawy::PrzelacznikiOkien,
                                   AdresNastawy::MnoznikPunktu0,
                                   94,
                                   AdresNastawy::MnoznikPlaski};

constexpr std::uint8_t MaskaFlagGornych = 0xF0;
constexpr std::uint8_t MaskaFlagDolnych = 0x0F;

}  // namespace

// m_parametry and m_nastawy read m_jednostki, so it must stay declared first in the class.
TabeleSilnika::TabeleSilnika(const TabelaParametrowBiezacych::PobieraczPid& pobierzPid)
    : m_jednostki(TabelaJednostek::Zbuduj()), m_parametry(TabelaParametrowBiezacych::Zbuduj(m_jednostki, pobierzPid)),
      m_nastawy(TabelaNastaw::Zbuduj(m_jednostki)), m_wersja(nowaWersja())
{ }

void TabeleSilnika::Zmiana()
{
    m_wersja = nowaWersja();
}

TNastawa TabeleSilnika::PobierzNastawe(int adres)
{
    // Zmiana comes first because operator[] inserts an entry of zeros for an absent address.
    Zmiana();
    return m_nastawy[adres];
}

TParametrBiezacy TabeleSilnika::PobierzParametrBiezacy(int id)
{
    Zmiana();
    return m_parametry[id];
}

TNastawa TabeleSilnika::OdczytajNastawe(int adres) const
{
    return odczytaj(m_nastawy, adres);
}

TParametrBiezacy TabeleSilnika::OdczytajParametrBiezacy(int id) const
{
    return odczytaj(m_parametry, id);
}

TJednostka TabeleSilnika::OdczytajJednostke(int id) const
{
    return odczytaj(m_jednostki, id);
}

void TabeleSilnika::UstawWartoscParametru(int id, double wartosc)
{
    Zmiana();
    m_parametry[id].Value = wartosc;
}

void TabeleSilnika::UstawWartoscNastawy(int adres, std::int32_t wartosc)
{
    Zmiana();
    m_nastawy[adres].Value = wartosc;
}

bool TabeleSilnika::BitNastawy(int adres, std::int32_t maska) const
{
    const auto it = m_nastawy.find(adres);
    return it != m_nastawy.end() && (it->second.Value & maska) != 0;
}

int TabeleSilnika::PrzyjmijBlokOpisow(int blok, std::span<const std::uint8_t> ramka)
{
    Zmiana();
    // The version has already changed even when the block number is rejected.
    if (blok < 0 || blok >= LiczbaBlokowOpisow)
        return 0;
    // The clearing covers every address, so block 0 must arrive before blocks 1 to 3, or their
    // descriptors are wiped.
    if (blok == 0) {
        for (auto& [adres, n] : m_nastawy) {
            n.Min = 0;
            n.Max = 0;
            n.FlagsLow = 0;
            n.FlagsHigh = 0;
            n.Flags = 0;
        }
    }
    // A frame of 6 bytes or fewer has no payload and fills nothing.
    const std::span<const std::uint8_t> dane = ramka.size() > PoczatekDanych ? ramka.subspan(PoczatekDanych)
                                                                             : std::span<const std::uint8_t>{};
    // Example: 6 + 130 bytes gives 130 / 4 = 32 whole descriptors; the 2 leftover bytes are
    // ignored.
    const int pelnych = static_cast<int>(std::min<std::size_t>(dane.size() / BajtowNaOpis, AdresowWBloku));
    // Addresses ascend: each entry is found (or added) next to the one before.
    auto pozycja = m_nastawy.lower_bound(blok * AdresowWBloku);
    for (int k = 0; k < pelnych; ++k) {
        const std::size_t i = BajtowNaOpis * static_cast<std::size_t>(k);
        // Block 2 fills addresses 128 to 191; the hint keeps each insert next to the previous one.
        pozycja = m_nastawy.try_emplace(pozycja, blok * AdresowWBloku + k);
        TNastawa& n = (pozycja++)->second;
        n.Value = dane[i];
        n.Flags = dane[i + 1];
        // Both halves keep their place in the byte: flags 0xA5 gives FlagsLow 0x05 and FlagsHigh
        // 0xA0.
        n.FlagsLow = dane[i + 1] & MaskaFlagDolnych;
        n.FlagsHigh = dane[i + 1] & MaskaFlagGornych;
        n.Min = dane[i + 2];
        n.Max = dane[i + 3];
    }
    return pelnych;
}

int TabeleSilnika::PrzyjmijWartosciNastaw(std::span<const std::uint8_t> ramka, std::span<std::uint8_t> blokNastaw)
{
    Zmiana();
    const std::size_t dane = ramka.size() > PoczatekDanych ? ramka.size() - PoczatekDanych : 0;
    // The count is the smallest of the payload length, the block's size and 250.
    const int ile = static_cast<int>(std::min({dane, blokNastaw.size(), std::size_t{LiczbaWartosciNastaw}}));
    // Addresses ascend: each entry is found (or added) next to the one before.
    auto pozycja = m_nastawy.lower_bound(0);
    for (int a = 0; a < ile; ++a) {
        const std::uint8_t wartosc = ramka[PoczatekDanych + static_cast<std::size_t>(a)];
        blokNastaw[static_cast<std::size_t>(a)] = wartosc;
        pozycja = m_nastawy.try_emplace(pozycja, a);
        (pozycja++)->second.Value = wartosc;
    }
    return ile;
}

void TabeleSilnika::ZasiejBlokNastaw(std::span<std::uint8_t> blokNastaw) const
{
    // Indexed by the table key: an entry's Address may be 0 when a lookup added it.
    auto zapisz = [&](int adres, std::uint8_t wartosc) {
        if (static_cast<std::size_t>(adres) < blokNastaw.size())
            blokNastaw[static_cast<std::size_t>(adres)] = wartosc;
    };
    zapisz(kAdresPoziomu, kPoczatkowyPoziom);
    for (const int adres : kNastawyZTabeli)
        zapisz(adres, static_cast<std::uint8_t>(OdczytajNastawe(adres).Value & 0xFF));
}

void TabeleSilnika::Przywroc(const TabeleSilnika& wzor)
{
    // By the version invariant, equal numbers mean equal entries.
    if (m_wersja == wzor.m_wersja)
        return;
    przywroc(m_jednostki, wzor.m_jednostki);
    przywroc(m_parametry, wzor.m_parametry);
    przywroc(m_nastawy, wzor.m_nastawy);
    // Taking wzor's version lets the next Przywroc against an unchanged wzor return at once.
    m_wersja = wzor.m_wersja;
}

void TabeleSilnika::OdswiezTekstyJednostek()
{
    Zmiana();
    for (auto& [id, p] : m_parametry)
        p.Unit.Text = OdczytajJednostke(p.Unit.Id).Text;
    for (auto& [adres, n] : m_nastawy)
        n.Unit.Text = OdczytajJednostke(n.Unit.Id).Text;
}
