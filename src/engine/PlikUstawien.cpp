/*
 * Turns the settings file's single block to and from the engine's data. zbudujBlok lays the
 * identification copy, settings, car information, image maps and note into a zero-filled block of
 * fixed size, and rozbierzBlok cuts the same offsets back out into arrays. zWpisu checks size and
 * parameter-list type before cutting, and odczytaj first refuses an archive holding a frames
 * entry. A parsed block reaches the controller image through wpiszDoObrazu, or the controller
 * through the steps planWysylki orders. Writing and reading both accept only parameter-list type
 * 0.
 */
#include "PlikUstawien.h"

#include "Windows1250.h"

#include <algorithm>
#include <cstring>

namespace U = UkladArchiwow;
namespace O = ObrazSterownika;

namespace {

// Overwrites bytes in place and never grows the vector, so the block must already be sized;
// zbudujBlok sizes it to RozmiarUstawien first.
void dopisz(std::vector<std::uint8_t>& blok, std::size_t offset, std::span<const std::uint8_t> bajty)
{
    std::copy(bajty.begin(), bajty.end(), blok.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Copies exactly N bytes from offset, so the span must hold offset + N of them; rozbierzBlok's
// size check covers every call.
template <std::size_t N>
void wytnij(std::array<std::uint8_t, N>& cel, std::span<const std::uint8_t> blok, std::size_t offset)
{
    std::copy_n(blok.begin() + static_cast<std::ptrdiff_t>(offset), N, cel.begin());
}

template <std::size_t N>
void wpisz(std::span<std::uint8_t, O::Rozmiar> obraz, std::size_t offset, const std::array<std::uint8_t, N>& zrodlo)
{
    // Checked at compile time: no source array is larger than the whole image.
    static_assert(N <= O::Rozmiar);
    std::copy(zrodlo.begin(), zrodlo.end(), obraz.begin() + static_cast<std::ptrdiff_t>(offset));
}

}  // namespace

PolaIdentyfikacji PolaIdentyfikacji::z(std::span<const std::uint8_t, U::RozmiarIdentyfikacji> kopia)
{
    namespace Id = U::Id;
    PolaIdentyfikacji p;
    p.indeksModelu = kopia[Id::IndeksModelu];
    p.wersjaCzwarta = kopia[Id::WersjaCzwarta];
    p.wersjaPierwsza = kopia[Id::WersjaPierwsza];
    p.liczbaCylindrow = kopia[Id::LiczbaCylindrow];
    p.seriaModelu = kopia[Id::SeriaModelu];
    p.nazwaSterownika = Windows1250::dekoduj(
        QByteArrayView(reinterpret_cast<const char*>(kopia.data() + Id::NazwaSterownika), Id::DlugoscNazwy));
    p.generacjaProtokolu = kopia[Id::GeneracjaProtokolu];
    p.typListyParametrow = kopia[Id::TypListyParametrow];
    p.rodzinaSterownika = kopia[Id::RodzinaSterownika];
    p.dlugoscRamki = kopia[Id::DlugoscRamki];
    p.okresRamki = kopia[Id::OkresRamki];
    // Four bytes per working time, the first two a big-endian word: bytes 0x01 0x2C give 300 in
    // the first field.
    const auto czas = [&](std::size_t i) {
        return CzasPracy{(kopia[i] << 8) | kopia[i + 1], kopia[i + 2], kopia[i + 3]};
    };
    p.czasPracyBenzyny = czas(Id::CzasPracyBenzyny);
    p.czasPracyGazu = czas(Id::CzasPracyGazu);
    return p;
}

void ZawartoscUstawien::wpiszDoObrazu(std::span<std::uint8_t, O::Rozmiar> obraz) const
{
    wpisz(obraz, O::Nastawy, nastawy);
    wpisz(obraz, O::MapaBenzyny, mapaBenzyny);
    wpisz(obraz, O::MapaGazu, mapaGazu);
    wpisz(obraz, O::KorekcjaObrotow, korekcjaObrotow);
    wpisz(obraz, O::Mnoznik2D, mnoznik2D);
}

std::vector<std::uint8_t> PlikUstawien::zbudujBlok(const DaneUstawien& d)
{
    // The note is the block's last field, so the block ends exactly where the note does.
    static_assert(U::Notatka + U::RozmiarNotatki == U::RozmiarUstawien);
    // Zero-filled so the note's unused tail reads as zeros, which is where rozbierzBlok stops it.
    std::vector<std::uint8_t> blok(U::RozmiarUstawien, 0);
    dopisz(blok, U::Identyfikacja, d.kopiaIdentyfikacji);
    dopisz(blok, U::Nastawy, d.nastawy);
    dopisz(blok, U::InformacjeAuta, d.kopiaInformacjiAuta);
    dopisz(blok, U::MapaBenzyny, d.obraz.subspan(O::MapaBenzyny, O::RozmiarMapy));
    dopisz(blok, U::MapaGazu, d.obraz.subspan(O::MapaGazu, O::RozmiarMapy));
    dopisz(blok, U::KorekcjaObrotow, d.obraz.subspan(O::KorekcjaObrotow, O::RozmiarMapy));
    dopisz(blok, U::Mnoznik2D, d.obraz.subspan(O::Mnoznik2D, O::RozmiarMnoznika2D));
    // The first 255 characters; a note that fills them all has no terminating zero.
    const QByteArray notatka = Windows1250::zakoduj(QStringView(d.notatka).left(U::RozmiarNotatki));
    // Windows-1250 is one byte per character, so at most 255 bytes are copied and the note never
    // runs past the block.
    std::memcpy(blok.data() + U::Notatka, notatka.constData(), static_cast<std::size_t>(notatka.size()));
    return blok;
}

ZawartoscUstawien PlikUstawien::rozbierzBlok(std::span<const std::uint8_t> blok)
{
    ZawartoscUstawien z;
    // A short block yields all-zero arrays and an empty note rather than an error; the callers
    // reject short blocks before this point.
    if (blok.size() < U::RozmiarUstawien)
        return z;
    wytnij(z.identyfikacja, blok, U::Identyfikacja);
    wytnij(z.nastawy, blok, U::Nastawy);
    wytnij(z.informacjeAuta, blok, U::InformacjeAuta);
    wytnij(z.mapaBenzyny, blok, U::MapaBenzyny);
    wytnij(z.mapaGazu, blok, U::MapaGazu);
    wytnij(z.korekcjaObrotow, blok, U::KorekcjaObrotow);
    wytnij(z.mnoznik2D, blok, U::Mnoznik2D);
    const auto notatka = blok.subspan(U::Notatka, U::RozmiarNotatki);
    // The note ends at the first zero byte, or at the field's end when all 255 bytes are used.
    const auto koniec = std::find(notatka.begin(), notatka.end(), std::uint8_t{0});
    z.notatka =
        Windows1250::dekoduj(QByteArrayView(reinterpret_cast<const char*>(notatka.data()), koniec - notatka.begin()));
    return z;
}

WynikZapisu PlikUstawien::zapisz(const QString& plik, const QByteArray& haslo, int typListyParametrow,
                                 const DaneUstawien& dane)
{
    if (typListyParametrow != 0)
        return BladArchiwum::ZapisInnejListy;
    // The same block layout as a scope recording's "set" entry, but with no errors block after it.
    const std::vector<std::uint8_t> blok = zbudujBlok(dane);
    const ArchiwumZip::Wpis wpisy[] = {{U::WpisUstawien, blok}};
    return ArchiwumZip::zapisz(plik, haslo, wpisy);
}

Wynik<ZawartoscUstawien> PlikUstawien::odczytaj(const QString& plik, const QByteArray& haslo)
{
    const auto archiwum = ArchiwumZip::otworz(plik, haslo);
    if (!archiwum)
        return archiwum.blad();
    return odczytaj(archiwum.wartosc());
}

Wynik<ZawartoscUstawien> PlikUstawien::odczytaj(const ArchiwumZip& archiwum)
{
    // A recording opened by mistake is said to be one, rather than read as settings.
    if (archiwum.maWpis(U::WpisRamek))
        return BladArchiwum::JestNagraniem;
    // Only the archive's limit bounds the entry, so a longer "set" passes as long as it holds at
    // least RozmiarUstawien bytes.
    const auto blok = archiwum.czytaj(U::WpisUstawien, U::LimitUstawien);
    if (!blok)
        return blok.blad();
    return zWpisu(blok.wartosc());
}

Wynik<ZawartoscUstawien> PlikUstawien::zWpisu(std::span<const std::uint8_t> set)
{
    if (set.size() < U::RozmiarUstawien)
        return BladArchiwum::NieRozpoznany;
    // Another parameter list is refused before anything is split, unlike a scope recording, which
    // still yields its identification.
    if (set[U::Identyfikacja + U::Id::TypListyParametrow] != 0)
        return BladArchiwum::InnyTypListy;
    return rozbierzBlok(set);
}

std::vector<KrokWysylki> PlikUstawien::planWysylki(const ZawartoscUstawien& z, const WyborWysylki& wybor,
                                                   int komorkiKorekcji)
{
    // Engine commands: 92 settings block (from address, count), 89 2D multiplier, 87 petrol map,
    // 88 gas map, 90 RPM-correction cells (first cell, count).
    std::vector<KrokWysylki> kroki;
    if (wybor.nastawy) {
        // Settings go before the 2D multiplier, and both are sent whenever settings are chosen;
        // command 92 starts at address 0 and covers all LiczbaNastaw settings.
        kroki.push_back({O::Nastawy, z.nastawy, 92, 0, static_cast<int>(O::LiczbaNastaw)});
        kroki.push_back({O::Mnoznik2D, z.mnoznik2D, 89, 0, 0});
    }
    if (wybor.mapaBenzyny)
        kroki.push_back({O::MapaBenzyny, z.mapaBenzyny, 87, 0, 0});
    if (wybor.mapaGazu)
        kroki.push_back({O::MapaGazu, z.mapaGazu, 88, 0, 0});
    if (wybor.korekcjaObrotow)
        kroki.push_back({O::KorekcjaObrotow, z.korekcjaObrotow, 90, 0,
                         komorkiKorekcji > 0 ? komorkiKorekcji : KomorkiKorekcjiWykresu});
    return kroki;
}
