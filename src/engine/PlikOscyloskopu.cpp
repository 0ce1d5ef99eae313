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
         std::span(reinterpret_cast<const std::uint8_t*>(rejestr.constData()), static_cast<std::size_t>(rejestr.size()))},
    };
    return ArchiwumZip::zapisz(plik, haslo, wpisy);
}

Wynik<ZawartoscOscyloskopu> PlikOscyloskopu::odczytaj(const QString& plik, const QByteArray& haslo)
{
    const auto archiwum = ArchiwumZip::otworz(plik, haslo);
    if (!archiwum)
        return archiwum.blad();
    return odczytaj(archiwum.wartosc());
}

Wynik<ZawartoscOscyloskopu> PlikOscyloskopu::odczytaj(const ArchiwumZip& archiwum)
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
    WpisyOscyloskopu wpisy{blok.wartosc(), std::nullopt, archiwum.czytaj(U::WpisRamek, U::LimitRamek)};
    if (rejestr && rejestr->ok())
        wpisy.rejestr = rejestr->wartosc();
    return zWpisow(std::move(wpisy));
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
    // Nothing of a recording this program cannot show is loaded, so the window stays as it is.
    if (z.identyfikacja.typListyParametrow != 0)
        return BladArchiwum::NagranieInnegoTypu;

    if (wpisy.rejestr)
        z.rejestr = Windows1250::dekoduj(QByteArrayView(reinterpret_cast<const char*>(wpisy.rejestr->data()),
                                                        static_cast<qsizetype>(wpisy.rejestr->size())));

    if (!wpisy.ramki)
        return wpisy.ramki.blad() == BladArchiwum::ZaDuzyWpis ? BladArchiwum::ZaDuzeNagranie : wpisy.ramki.blad();
    z.ramki = std::move(wpisy.ramki.wartosc());
    if (blok.size() >= U::RozmiarOscyloskopu) {
        std::array<std::uint8_t, U::RozmiarBledow> bledy{};
        std::copy_n(blok.begin() + U::Bledy, U::RozmiarBledow, bledy.begin());
        z.bledy = bledy;
    }
    z.ustawienia = std::move(ustawienia);
    return z;
}
