#include "PlikOscyloskopu.h"

#include "Windows1250.h"

namespace U = UkladArchiwow;

WynikZapisu PlikOscyloskopu::zapisz(const QString& plik, const QByteArray& haslo, int typListyParametrow,
                                    const DaneOscyloskopu& dane)
{
    if (typListyParametrow != 0)
        return BladArchiwum::ZapisInnejListy;
    if (dane.ramki.size() > U::LimitRamek)
        return BladArchiwum::ZaDuzyWpis;
    std::vector<std::uint8_t> blok = PlikUstawien::zbudujBlok(dane.ustawienia);
    blok.insert(blok.end(), dane.blokBledow.begin(), dane.blokBledow.end());
    const QByteArray rejestr = Windows1250::zakoduj(dane.rejestr);
    const ArchiwumZip::Wpis wpisy[] = {
        {U::WpisUstawien, blok},
        {U::WpisRamek, dane.ramki},
        {U::WpisRejestru,
         std::span(reinterpret_cast<const std::uint8_t*>(rejestr.constData()),
                   static_cast<std::size_t>(rejestr.size()))},
    };
    return ArchiwumZip::zapisz(plik, haslo, wpisy);
}

namespace {

// A recording of another parameter list brings only its identification and its register:
// nothing in this program can decode its frames.
bool innaLista(std::span<const std::uint8_t> set)
{
    return set.size() >= U::RozmiarUstawien && set[U::Identyfikacja + U::Id::TypListyParametrow] != 0;
}

// The frames go into the caller's buffer when one is given, else into a vector of their own.
Wynik<ZawartoscOscyloskopu> zArchiwum(const ArchiwumZip& archiwum, std::optional<std::span<std::uint8_t>> bufor)
{
    // A settings file opened by mistake is said to be one.
    if (!archiwum.maWpis(U::WpisRamek) && archiwum.liczbaWpisow() == 1 && archiwum.maWpis(U::WpisUstawien))
        return BladArchiwum::JestPlikiemUstawien;

    const auto blok = archiwum.czytaj(U::WpisUstawien, U::LimitUstawien);
    if (!blok)
        return blok.blad();
    // The register is a courtesy: a missing, unreadable or oversized one leaves it empty.
    std::optional<Wynik<std::vector<std::uint8_t>>> rejestr;
    if (archiwum.liczbaWpisow() == 3)
        rejestr = archiwum.czytaj(U::WpisRejestru, U::LimitRejestru);
    WpisyOscyloskopu wpisy{blok.wartosc(), std::nullopt, std::vector<std::uint8_t>{}};
    std::optional<std::size_t> bajty;
    // The frames of a recording of another parameter list are not read: the caller's buffer
    // keeps what it held.
    const bool ramkiCzytane = !innaLista(blok.wartosc());
    if (ramkiCzytane && !bufor) {
        wpisy.ramki = archiwum.czytaj(U::WpisRamek, U::LimitRamek);
    } else if (ramkiCzytane) {
        if (const Wynik<std::size_t> b =
                archiwum.czytajDo(U::WpisRamek, bufor->first(std::min(bufor->size(), U::LimitRamek))))
            bajty = b.wartosc();
        else
            wpisy.ramki = b.blad();
    }
    if (rejestr && rejestr->ok())
        wpisy.rejestr = rejestr->wartosc();
    auto z = PlikOscyloskopu::zWpisow(std::move(wpisy));
    // Frames read into the caller's buffer leave the vector empty; their count comes from the read.
    if (z && bajty)
        z.wartosc().bajtyRamek = *bajty;
    return z;
}

}  // namespace

Wynik<ZawartoscOscyloskopu> PlikOscyloskopu::odczytaj(const QString& plik, const QByteArray& haslo)
{
    const auto archiwum = ArchiwumZip::otworz(plik, haslo);
    if (!archiwum)
        return archiwum.blad();
    return zArchiwum(archiwum.wartosc(), std::nullopt);
}

Wynik<ZawartoscOscyloskopu> PlikOscyloskopu::odczytaj(const QString& plik, const QByteArray& haslo,
                                                      std::span<std::uint8_t> ramki)
{
    const auto archiwum = ArchiwumZip::otworz(plik, haslo);
    if (!archiwum)
        return archiwum.blad();
    return zArchiwum(archiwum.wartosc(), ramki);
}

Wynik<ZawartoscOscyloskopu> PlikOscyloskopu::odczytaj(const ArchiwumZip& archiwum)
{
    return zArchiwum(archiwum, std::nullopt);
}

Wynik<ZawartoscOscyloskopu> PlikOscyloskopu::zWpisow(WpisyOscyloskopu wpisy)
{
    const std::span<const std::uint8_t> blok = wpisy.ustawienia;
    // The errors block follows the settings when the entry is long enough to hold it.
    if (blok.size() < U::RozmiarUstawien)
        return BladArchiwum::Uszkodzony;
    ZawartoscOscyloskopu z;
    ZawartoscUstawien ustawienia = PlikUstawien::rozbierzBlok(blok);
    z.identyfikacja = ustawienia.pola();

    if (wpisy.rejestr)
        z.rejestr = Windows1250::dekoduj(QByteArrayView(reinterpret_cast<const char*>(wpisy.rejestr->data()),
                                                        static_cast<qsizetype>(wpisy.rejestr->size())));
    // Of a recording of another parameter list nothing more is taken: no settings, maps,
    // errors or frames, whatever its entries hold.
    if (innaLista(blok))
        return z;

    if (!wpisy.ramki)
        return wpisy.ramki.blad() == BladArchiwum::ZaDuzyWpis ? BladArchiwum::ZaDuzeNagranie : wpisy.ramki.blad();
    z.ramki = std::move(wpisy.ramki.wartosc());
    z.bajtyRamek = z.ramki.size();
    if (blok.size() >= U::RozmiarOscyloskopu) {
        std::array<std::uint8_t, U::RozmiarBledow> bledy{};
        std::copy_n(blok.begin() + U::Bledy, U::RozmiarBledow, bledy.begin());
        z.bledy = bledy;
    }
    z.ustawienia = std::move(ustawienia);
    return z;
}
