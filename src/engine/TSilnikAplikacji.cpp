#include "TSilnikAplikacji.h"
#include "AdresyNastaw.h"

#include "DekoderRamkiBiezacej.h"
#include "KomendySilnika.h"
#include "ObrazSterownika.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"
#include "TComsName.h"
#include "TObd.h"
#include "TSterownik.h"
#include "WartoscPokazywana.h"

#include <algorithm>
#include <initializer_list>

namespace {

namespace K = KomendaSilnika;
namespace L = KomunikatLacza;

constexpr int kPredkoscObd = TObd::PredkoscAdaptera;

// The arguments a window command the link obeys is passed on with.
enum class DoLacza { Brak, Kod, Numer, NumerIWartosc, Wszystko };

DoLacza argumentyDlaLacza(int code)
{
    switch (code) {
    case K::NastawyDomyslne:
    case K::CzytajInformacjeAuta:
    case K::CzytajBledy:
    case K::KasujBledy:
    case K::TrybPracy:
    case K::WejdzDoBootloadera:
    case K::WyjdzZBootloadera:
    case K::CzytajMapeBenzyny:
    case K::CzytajMapeGazu:
    case K::KasujMapeGazu:
    case K::KasujMapeBenzyny:
    case K::CzytajNastawy:
    case K::KasujHistorie:
    case K::CzytajRamkiZamrozone:
    case K::CzytajNastawyIMnoznik:
        return DoLacza::Kod;
    case K::Wtryskiwacze:
    case K::PlaskiMnoznik:
    case K::Autokalibracja:
    case K::TestBrzeczyka:
    case K::TestSzczelnosci:
    case K::UstawieniaKalibracji:
        return DoLacza::Numer;
    case K::ZapiszMapeBenzyny:
    case K::ZapiszMapeGazu:
    case K::ZapiszMnoznik2D:
    case K::ZapiszKorekcjeObrotow:
    case K::ZapiszWzor:
    case K::ZapiszBlokNastaw:
    case K::CzytajMnoznik2D:
    case K::ZmianaAlgorytmu:
    case K::KasujMnoznik2D:
    case K::KasujKorekcjeObrotow:
    case K::Rozkaz8_11:
    case K::Rozkaz8_4:
    case K::DaneKalibracjiWlacz:
    case K::DaneKalibracjiWylacz:
    case K::CzytajKorekcjeObrotow:
    case K::ZapiszKorekty:
    case K::CzytajKorekty:
        return DoLacza::NumerIWartosc;
    case K::ZapiszRekordHistorii:
    case K::RamkaKonsoli:
    case K::ZapiszSurowaStrone:
    case K::BezAkcji80:
        return DoLacza::Wszystko;
    default:
        return DoLacza::Brak;
    }
}

// The arguments a link report the engine stores nothing from is passed on to the window with.
enum class DoOkna { Brak, Kod, Numer, NumerIWartosc, Dane, Wszystko };

DoOkna argumentyDlaOkna(int code)
{
    switch (code) {
    case L::Rozlaczony:
    case L::BledySkasowane:
    case L::MapaBenzyny:
    case L::MapaGazu:
    case L::Mnoznik2D:
    case L::KorektaObrotow:
        return DoOkna::Kod;
    case L::AktywneWtryskiwacze:
    case L::NastawaZapisana:
    case L::BajtSesji:
    case L::StartAktualizacji:
    case L::StronaPotwierdzona:
    case L::KoniecAktualizacji:
    case L::SzukanieNaPorcie:
    case L::PolaczenieGotowe:
    case L::ZapisOdrzucony:
    case L::TestSzczelnosciPorzucony:
    case L::OdmowaDostepuDoPortu:
        return DoOkna::Numer;
    case L::StronaZapisana:
    case L::Zarezerwowany105:
        return DoOkna::NumerIWartosc;
    case L::Bledy:
    case L::Historia:
    case L::FabryczneOdtworzone:
    case L::InformacjeAutaZapisane:
        return DoOkna::Dane;
    case L::RekordHistoriiZapisany:
    case L::RamkiZamrozone:
    case L::BlokOscyloskopu:
    case L::Korekty:
    case L::PidyObd:
    case L::AlgorytmZmieniony:
        return DoOkna::Wszystko;
    default:
        return DoOkna::Brak;
    }
}

bool jestW(int liczba, std::initializer_list<int> liczby)
{
    return std::find(liczby.begin(), liczby.end(), liczba) != liczby.end();
}

bool wZakresie(int code, int od, int doKodu)
{
    return code >= od && code <= doKodu;
}

std::span<const std::uint8_t> ramka(const std::uint8_t* data, int length)
{
    if (!data || length <= 0)
        return {};
    return {data, static_cast<std::size_t>(length)};
}

}  // namespace

TSilnikAplikacji::TSilnikAplikacji(const QString& sciezkaBibliotekiObd)
    : m_obd(std::make_unique<TObd>(sciezkaBibliotekiObd)), m_sterownik(std::make_unique<TSterownik>()),
      // The OBD parameters carry copies of the driver's PID records, so the driver comes first.
      m_stanAplikacji(std::make_unique<StanAplikacji>(
          [this](int pid) {
              if (const auto p = m_obd->PobierzPid(pid))
                  return *p;
              ObdPid p;
              p.Pid = pid;
              return p;
          },
          m_sterownik->ObrazDoEdycji())),
      m_dane(&m_stanAplikacji->m_sterownik), m_tabele(&m_stanAplikacji->m_tabele)
{
    auto dyspozytor = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    m_obd->OnKomunikat = dyspozytor;
    m_sterownik->OnKomunikat = dyspozytor;
    m_tabele->ZasiejBlokNastaw(BlokNastawObrazu());
}

TSilnikAplikacji::~TSilnikAplikacji()
{
    // Neither driver may report into a half-destroyed engine.
    m_obd->OnKomunikat = nullptr;
    m_obd.reset();
    m_sterownik->OnKomunikat = nullptr;
    m_sterownik->OnTekst = nullptr;
    m_sterownik.reset();
}

void TSilnikAplikacji::PrzywrocStanPoczatkowy(const TabeleSilnika& tabeleNowegoSilnika)
{
    *m_dane = StanSilnika{};
    m_stanAplikacji->m_zrodlo = ZrodloDanych::Sterownik;
    m_stanAplikacji->m_plik.clear();
    m_stanAplikacji->m_identyfikacjaPoPliku = false;
    m_stanAplikacji->m_daneBiezace = false;
    m_sterownik->PrzywrocStanPoczatkowy();
    m_tabele->Przywroc(tabeleNowegoSilnika);
    m_tabele->ZasiejBlokNastaw(BlokNastawObrazu());
}

void TSilnikAplikacji::ObsluzKomunikat(int sender, int code, int number, int value, void* object,
                                       const std::uint8_t* data, int length)
{
    if (!data)
        length = 0;
    switch (sender) {
    case Nadawca::Okno:
        if (PodgladKomend)
            PodgladKomend(code, number, value, data, length);
        KomendaOkna(code, number, value, object, data, length);
        break;
    case Nadawca::Sterownik:
        KomunikatSterownika(code, number, value, object, data, length);
        break;
    case Nadawca::Obd:
        PrzekazZdarzenieObd(code);
        break;
    default:
        break;
    }
}

void TSilnikAplikacji::KomunikatDoGui(int code, int number, int value, void* object, const std::uint8_t* data,
                                      int length)
{
    if (OnKomunikat)
        OnKomunikat(Nadawca::Silnik, code, number, value, object, data, length);
}

void TSilnikAplikacji::DoSterownika(int code, int number, int value, void* object, const std::uint8_t* data, int length)
{
    m_sterownik->ObsluzKomunikat(Nadawca::Silnik, code, number, value, object, data, length);
}

void TSilnikAplikacji::KomendaOkna(int code, int number, int value, void* object, const std::uint8_t* data, int length)
{
    switch (code) {
    case K::RozlaczZOkna:
        DoSterownika(K::Rozlacz);
        return;
    case K::ZmianaNastawy:
        // Without a controller the change would be lost on the next settings read; the window
        // checks CzyPolaczony first and tells the user.
        if (!m_dane->Polaczony)
            return;
        // The image follows when the controller's settings are read back.
        m_tabele->UstawWartoscNastawy(number, value);
        DoSterownika(code, number, value);
        return;
    case K::WybierzPidObd:
    case K::OdznaczPidObd:
        m_obd->WybierzPid(number, code == K::WybierzPidObd);
        return;
    case K::ZapiszInformacjeAuta: {
        // The link copies a whole block; a shorter one is padded, so it never reads past it.
        std::array<std::uint8_t, StanSilnika::RozmiarInformacjiAuta> blok{};
        std::copy_n(data, std::min<std::size_t>(static_cast<std::size_t>(std::max(length, 0)), blok.size()),
                    blok.begin());
        DoSterownika(code, 0, 0, nullptr, blok.data(), static_cast<int>(blok.size()));
        return;
    }
    case K::PolaczObd:
        m_obd->Polacz(number, value, kPredkoscObd);
        return;
    case K::RozlaczObd:
        m_obd->Rozlacz();
        KomunikatDoGui(KomunikatSilnika::RozlaczonoObd);
        return;
    case K::Polacz:
        m_sterownik->UstawNumerSeryjnyFtdi(m_dane->NumerSeryjnyFtdi);
        DoSterownika(code, number);
        return;
    case K::Rozlacz:
        m_dane->Polaczony = false;
        DoSterownika(code);
        return;
    case K::LogiRamekBiezacych:
        m_sterownik->UstawLogiParametrowBiezacych(number != 0);
        return;
    case K::NapieciaPrzetwornikow:
        m_sterownik->TransPrzetrownikiV(number != 0);
        return;
    default:
        break;
    }
    if (wZakresie(code, K::PierwszaNastawaSpecjalna, K::OstatniaNastawaSpecjalna)) {
        // Stored whether connected or not: the request waits for the next connection.
        m_tabele->UstawWartoscNastawy(
            TSterownik::AdresyNastawSpecjalnych[static_cast<std::size_t>(code - K::PierwszaNastawaSpecjalna)], number);
        DoSterownika(code, number);
        return;
    }
    switch (argumentyDlaLacza(code)) {
    case DoLacza::Kod:
        DoSterownika(code);
        break;
    case DoLacza::Numer:
        DoSterownika(code, number);
        break;
    case DoLacza::NumerIWartosc:
        DoSterownika(code, number, value);
        break;
    case DoLacza::Wszystko:
        DoSterownika(code, number, value, object, data, length);
        break;
    case DoLacza::Brak:
        break;
    }
}

void TSilnikAplikacji::KomunikatSterownika(int code, int number, int value, void* object, const std::uint8_t* data,
                                           int length)
{
    (void)object;
    const std::span<const std::uint8_t> dane = ramka(data, length);
    switch (code) {
    case L::StanPolaczenia:
        // Live data come only in the application's state; the window hears of their end first.
        if (number != StanPolaczenia::Aplikacja)
            ZakonczDaneBiezace(false);
        KomunikatDoGui(code, number);
        m_dane->Polaczony = number == StanPolaczenia::Aplikacja || number == StanPolaczenia::Bootloader;
        return;
    case L::Identyfikacja:
        PrzyjmijIdentyfikacje(dane);
        KomunikatDoGui(code);
        return;
    case L::Nastawy:
        m_tabele->PrzyjmijWartosciNastaw(dane, BlokNastawObrazu());
        m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Nastawy);
        PrzyjmijSkutkiNastaw(RegulyNastaw::PoOdczycie(*m_tabele));
        KomunikatDoGui(code, 0, 0, nullptr, data, length);
        return;
    case L::NastawaZapisana:
        PrzyjmijSkutkiNastaw(RegulyNastaw::PoPotwierdzeniu(number, *m_tabele));
        KomunikatDoGui(code, number);
        return;
    case L::RamkaBiezaca:
        PrzyjmijRamkeBiezaca(dane);
        KomunikatDoGui(code, number, value, nullptr, data, length);
        return;
    case L::InformacjeAuta:
        PrzyjmijInformacjeAuta(number, dane);
        KomunikatDoGui(code, number, 1, nullptr, data, length);
        return;
    case L::Rozlaczony:
        ZakonczDaneBiezace(false);
        break;
    default:
        break;
    }
    if (wZakresie(code, L::PierwszyBlokOpisow, L::OstatniBlokOpisow)) {
        m_tabele->PrzyjmijBlokOpisow(code - L::PierwszyBlokOpisow, dane);
        m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Nastawy);
        KomunikatDoGui(code, 0, 0, nullptr, data, length);
        return;
    }
    // The link has written a map or table into the image.
    if (code == L::MapaBenzyny || code == L::MapaGazu || code == L::Mnoznik2D || code == L::KorektaObrotow)
        m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Mapy);
    switch (argumentyDlaOkna(code)) {
    case DoOkna::Kod:
        KomunikatDoGui(code);
        break;
    case DoOkna::Numer:
        KomunikatDoGui(code, number);
        break;
    case DoOkna::NumerIWartosc:
        KomunikatDoGui(code, number, value);
        break;
    case DoOkna::Dane:
        KomunikatDoGui(code, 0, 0, nullptr, data, length);
        break;
    case DoOkna::Wszystko:
        KomunikatDoGui(code, number, value, nullptr, data, length);
        break;
    case DoOkna::Brak:
        break;
    }
}

void TSilnikAplikacji::PrzyjmijIdentyfikacje(std::span<const std::uint8_t> ramka)
{
    m_dane->WBootloaderze = IdentyfikacjaSterownika::Dekoduj(ramka, m_dane->Informacje, m_dane->KopiaIdentyfikacji);
    m_dane->Polaczony = true;
    // A controller that identifies itself ends a file's showing.
    StanAplikacji& stan = *m_stanAplikacji;
    stan.m_identyfikacjaPoPliku = stan.ZPliku();
    if (stan.ZPliku()) {
        stan.m_zrodlo = ZrodloDanych::Sterownik;
        stan.m_plik.clear();
        stan.Oglos(StanAplikacji::Zmiana::Zrodlo);
    }
    stan.Oglos(StanAplikacji::Zmiana::Identyfikacja);
}

void TSilnikAplikacji::PrzyjmijRamkeBiezaca(std::span<const std::uint8_t> ramka)
{
    // A file shown is not overwritten by a controller's live data.
    if (ramka.empty() || m_stanAplikacji->ZPliku())
        return;
    const DekoderRamkiBiezacej r(ramka);
    const auto& parametry = m_tabele->ParametryBiezace();
    const auto skala = [&parametry](int id) -> std::optional<double> {
        const auto it = parametry.find(id);
        return it == parametry.end() ? std::nullopt : std::optional<double>(it->second.Scale);
    };
    ObrazRamkiBiezacej obraz = r.Obraz(skala, m_dane->Informacje.IndeksModelu);
    for (auto& [id, p] : m_tabele->ParametryBiezace()) {
        const ObrazRamkiBiezacej::Wartosc w = obraz.Parametr(id);
        if (w.jest)
            p.Value = w.wartosc;
    }
    if (obraz.poziomPaliwaZRamki)
        m_tabele->UstawWartoscParametru(ParametrPoziomuPaliwa, *obraz.poziomPaliwaZRamki);
    // In voltage view the level stays the one the last normal frame carried.
    obraz.poziomPaliwa = static_cast<int>(m_tabele->OdczytajParametrBiezacy(ParametrPoziomuPaliwa).Value);
    m_stanAplikacji->m_ramkaBiezaca = std::move(obraz);
    m_stanAplikacji->m_daneBiezace = true;
    // The controller sends the rows of the map it is learning; they go into the image before
    // anyone hears of the frame, so that the map chart it moves shows them.
    if (const auto wiersz = r.Mapa()) {
        DekoderRamkiBiezacej::ZapiszWierszMapy(m_sterownik->ObrazDoEdycji(), *wiersz);
        m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Mapy);
    }
    m_stanAplikacji->Oglos(StanAplikacji::Zmiana::ParametryBiezace);
}

void TSilnikAplikacji::ZakonczDaneBiezace(bool zawsze)
{
    StanAplikacji& stan = *m_stanAplikacji;
    if (!stan.m_daneBiezace && !zawsze)
        return;
    stan.m_daneBiezace = false;
    // The last frame's values are no car's any more; whatever shows them shows rest instead.
    for (auto& [id, p] : m_tabele->ParametryBiezace())
        p.Value = 0.0;
    for (ObrazRamkiBiezacej::Wartosc& w : stan.m_ramkaBiezaca.parametry)
        w.wartosc = 0.0;
    stan.Oglos(StanAplikacji::Zmiana::BrakDanychBiezacych);
}

void TSilnikAplikacji::PrzyjmijInformacjeAuta(int dlugosc, std::span<const std::uint8_t> dane)
{
    // dlugosc is the payload's length; the copy takes what both the frame and the copy hold.
    const std::size_t wRamce = dane.size() > TabeleSilnika::PoczatekDanych ? dane.size() - TabeleSilnika::PoczatekDanych
                                                                           : 0;
    const std::size_t ile =
        std::min({static_cast<std::size_t>(std::max(dlugosc, 0)), wRamce, m_dane->KopiaInformacjiAuta.size()});
    std::copy_n(dane.begin() + static_cast<std::ptrdiff_t>(std::min(dane.size(), TabeleSilnika::PoczatekDanych)), ile,
                m_dane->KopiaInformacjiAuta.begin());
}

void TSilnikAplikacji::ZapamietajInformacjeAuta(std::span<const std::uint8_t> blok)
{
    std::copy_n(blok.begin(), std::min(blok.size(), m_dane->KopiaInformacjiAuta.size()),
                m_dane->KopiaInformacjiAuta.begin());
}

void TSilnikAplikacji::PrzekazZdarzenieObd(int code)
{
    namespace Z = ::ZdarzenieObd;
    switch (code) {
    case Z::StartInicjalizacji:
    case Z::AdapterOdpowiedzial:
    case Z::SzukanieProtokolu:
    case Z::KoniecSkanu18:
    case Z::KoniecSkanu20:
    case Z::BrakAdaptera:
    case Z::KoniecCyklu:
        KomunikatDoGui(code);
        break;
    default:
        break;
    }
}

void TSilnikAplikacji::UstawWartoscNastawy(int adres, std::int32_t wartosc)
{
    m_tabele->UstawWartoscNastawy(adres, wartosc);
    // Indexed by the key: a looked-up entry may carry Address 0.
    const std::span<std::uint8_t> blok = BlokNastawObrazu();
    if (adres >= 0 && static_cast<std::size_t>(adres) < blok.size())
        blok[static_cast<std::size_t>(adres)] = static_cast<std::uint8_t>(wartosc & 0xFF);
}

void TSilnikAplikacji::UstawTekstyJednostek(std::span<const std::pair<int, QString>> teksty)
{
    auto& jednostki = m_tabele->Jednostki();
    for (const auto& [id, tekst] : teksty) {
        TJednostka& jednostka = jednostki[id];
        jednostka.Id = id;
        jednostka.Text = tekst;
    }
    m_tabele->OdswiezTekstyJednostek();
    m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Nastawy);
}

void TSilnikAplikacji::ZmienBajtObrazu(std::size_t offset, int wartosc, StanAplikacji::Zmiana zmiana)
{
    const std::span<std::uint8_t> obraz = m_sterownik->ObrazDoEdycji();
    if (offset >= obraz.size())
        return;
    obraz[offset] = static_cast<std::uint8_t>(wartosc & 0xFF);
    m_stanAplikacji->Oglos(zmiana);
}

void TSilnikAplikacji::ZmienBajtNastawy(int adres, int wartosc)
{
    if (adres < 0 || adres >= static_cast<int>(ObrazSterownika::LiczbaNastaw))
        return;
    ZmienBajtObrazu(ObrazSterownika::Nastawy + static_cast<std::size_t>(adres), wartosc,
                    StanAplikacji::Zmiana::Nastawy);
}

void TSilnikAplikacji::ZmienKorekcjeObrotow(int kolumna, int wiersz, int wartosc)
{
    const int bok = static_cast<int>(ObrazSterownika::BokSiatki);
    if (kolumna < 0 || kolumna >= bok || wiersz < 0 || wiersz >= bok)
        return;
    ZmienBajtObrazu(ObrazSterownika::KorekcjaObrotow
                        + ObrazSterownika::Komorka(static_cast<std::size_t>(kolumna), static_cast<std::size_t>(wiersz)),
                    wartosc, StanAplikacji::Zmiana::Mapy);
}

void TSilnikAplikacji::ZmienWpisMnoznika2D(int indeks, int wartosc)
{
    if (indeks < 0 || indeks >= static_cast<int>(ObrazSterownika::RozmiarMnoznika2D))
        return;
    ZmienBajtObrazu(ObrazSterownika::Mnoznik2D + static_cast<std::size_t>(indeks), wartosc,
                    StanAplikacji::Zmiana::Mapy);
}

void TSilnikAplikacji::ZmienWpisKorekcji(int indeks, int wartosc)
{
    if (indeks < 0 || indeks >= static_cast<int>(ObrazSterownika::RozmiarKorekcji))
        return;
    ZmienBajtObrazu(ObrazSterownika::Korekcje + static_cast<std::size_t>(indeks), wartosc, StanAplikacji::Zmiana::Mapy);
}

void TSilnikAplikacji::UstawPlaskiMnoznik(int wartosc)
{
    m_tabele->UstawWartoscNastawy(AdresNastawy::MnoznikPunktu0, wartosc);
    m_tabele->UstawWartoscNastawy(AdresNastawy::MnoznikPlaski, wartosc);
    const auto mnoznik =
        m_sterownik->ObrazDoEdycji().subspan(ObrazSterownika::Mnoznik2D, ObrazSterownika::RozmiarMnoznika2D);
    std::fill(mnoznik.begin(), mnoznik.end(), static_cast<std::uint8_t>(wartosc));
    m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Mapy);
}

void TSilnikAplikacji::UstawNastawePosrednia(int wartosc)
{
    UstawWartoscNastawy(AdresNastawy::MnoznikPosredni, wartosc);
    m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Nastawy);
}

void TSilnikAplikacji::UstawOnTekst(TOnTekst onTekst)
{
    m_sterownik->OnTekst = std::move(onTekst);
}

bool TSilnikAplikacji::CzyModelZGrupy1() const
{
    return jestW(m_dane->Informacje.IndeksModelu, {2, 4, 6, 7, 9, 10});
}

bool TSilnikAplikacji::CzyModelZGrupy2() const
{
    return jestW(m_dane->Informacje.IndeksModelu, {5, 6, 7, 9, 10});
}

bool TSilnikAplikacji::CzyModelZGrupy3() const
{
    return jestW(m_dane->Informacje.IndeksModelu, {6, 7, 9, 10}) && m_dane->Informacje.WersjaCzwarta == 1;
}

int TSilnikAplikacji::WersjaProtokolu() const
{
    return m_dane->Informacje.GeneracjaProtokolu < 15 ? 1 : 2;
}

bool TSilnikAplikacji::CzyNastawa118Bit0() const
{
    return m_tabele->BitNastawy(AdresNastawy::PrzelacznikiOkien, 0x01);
}

bool TSilnikAplikacji::CzyNastawa118Bit1() const
{
    return m_tabele->BitNastawy(AdresNastawy::PrzelacznikiOkien, 0x02);
}

bool TSilnikAplikacji::CzyNastawa119Bit6() const
{
    return m_tabele->BitNastawy(AdresNastawy::MozliwosciSterownika, 0x40)
        && m_dane->Informacje.GeneracjaProtokolu >= 12;
}

std::span<std::uint8_t> TSilnikAplikacji::BlokNastawObrazu() const
{
    return m_sterownik->BlokNastawDoEdycji();
}

DaneUstawien TSilnikAplikacji::DaneDoPliku() const
{
    DaneUstawien dane{m_dane->KopiaIdentyfikacji,
                      {},
                      m_dane->KopiaInformacjiAuta,
                      m_sterownik->Stan().ObrazSterownika,
                      m_dane->NotatkaUstawien};
    // By the table key, never by the entry's Address: an entry a lookup added carries 0 there
    // and would overwrite setting 0's byte.
    for (const auto& [adres, n] : m_tabele->Nastawy())
        if (adres >= 0 && static_cast<std::size_t>(adres) < dane.nastawy.size())
            dane.nastawy[static_cast<std::size_t>(adres)] = static_cast<std::uint8_t>(n.Value & 0xFF);
    return dane;
}

WynikOtwarcia TSilnikAplikacji::OtworzPlikUstawien(const QString& plik, const QByteArray& haslo)
{
    const Wynik<ZawartoscUstawien> wynik = PlikUstawien::odczytaj(plik, haslo);
    // Nothing of a file that cannot be read is taken.
    if (!wynik)
        return wynik.blad();
    const ZawartoscUstawien& z = wynik.wartosc();
    WejdzWPlik(plik, z.pola());
    m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Identyfikacja);
    PrzyjmijUstawieniaPliku(z);
    return Otwarto{};
}

Wynik<ZawartoscUstawien> TSilnikAplikacji::CzytajPlikDoWyslania(const QString& plik, const QByteArray& haslo) const
{
    // Settings data go only to a controller of the known parameter list: one of another list
    // gets nothing, and the file is not even read.
    if (m_dane->Informacje.TypListyParametrow != 0)
        return BladArchiwum::ZapisInnejListy;
    return PlikUstawien::odczytaj(plik, haslo);
}

std::vector<NastawaPozaGranicami> TSilnikAplikacji::NastawyPozaGranicami(const ZawartoscUstawien& z) const
{
    // The identification bounds the two cylinder settings as the editors bound them; a
    // controller that leaves the limit 0 has said nothing of them.
    const int granicaCylindrow = m_dane->Informacje.GranicaCylindrow();
    std::vector<NastawaPozaGranicami> poza;
    for (const auto& [adres, n] : m_tabele->Nastawy()) {
        if (adres < 0 || static_cast<std::size_t>(adres) >= z.nastawy.size())
            continue;
        // The whole block is written, but a value only matters where the controller has a setting.
        if (!WartoscPokazywana::CzyWidoczna(n))
            continue;
        int max = n.Max;
        if ((adres == AdresNastawy::LiczbaCylindrow || adres == AdresNastawy::CylindryNaCewke) && granicaCylindrow > 0)
            max = std::min(max, granicaCylindrow);
        const int wartosc = z.nastawy[static_cast<std::size_t>(adres)];
        // What the controller holds already is no change to it, whatever its description says.
        if (wartosc == (n.Value & 0xFF))
            continue;
        if (wartosc < n.Min || wartosc > max)
            poza.push_back({adres, wartosc, n.Min, max});
    }
    return poza;
}

void TSilnikAplikacji::WyslijUstawienia(const ZawartoscUstawien& z, const WyborWysylki& wybor)
{
    m_dane->NotatkaUstawien = z.notatka;
    m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Notatka);
    m_sterownik->OdczytajNastawyPoZapisie();
    if (wybor.nastawy) {
        for (std::size_t a = 0; a < z.nastawy.size(); ++a)
            UstawWartoscNastawy(static_cast<int>(a), z.nastawy[a]);
        m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Nastawy);
    }
    // The whole RPM-by-load table is the controller's own: a run past it would be refused.
    const int komorkiKorekcji = m_sterownik->Stan().LiczbaKolumn * m_sterownik->Stan().LiczbaWierszy;
    for (const KrokWysylki& k : PlikUstawien::planWysylki(z, wybor, komorkiKorekcji)) {
        m_sterownik->WpiszDoObrazu(k.offsetObrazu, k.bajty);
        // Each block goes as the window's own command for it would.
        ObsluzKomunikat(Nadawca::Okno, k.komenda, k.numer, k.wartosc, nullptr, nullptr, 0);
    }
    // The settings bring the 2D multiplier; the maps and the RPM correction are blocks of their own.
    if (wybor.nastawy || wybor.mapaBenzyny || wybor.mapaGazu || wybor.korekcjaObrotow)
        m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Mapy);
}

void TSilnikAplikacji::OtworzNagranie(const QString& plik, const ZawartoscOscyloskopu& nagranie)
{
    const PolaIdentyfikacji& pola = nagranie.identyfikacja;
    WejdzWPlik(plik, pola);
    // The injector slot layout (byte 69) is taken with the live-data decoding; the work-time
    // display shows the recorded car, not the one connected before.
    SterownikInformacje& info = m_dane->Informacje;
    info.RodzinaSterownika = pola.rodzinaSterownika;
    info.CzasPracyBenzyna = pola.czasPracyBenzyny;
    info.CzasPracyGaz = pola.czasPracyGazu;
    m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Identyfikacja);
    if (!nagranie.ustawienia)
        return;
    PrzyjmijUstawieniaPliku(*nagranie.ustawienia);
    if (nagranie.bledy)
        KomunikatDoGui(L::Bledy, 0, KomunikatSilnika::WartoscZPliku, nullptr, nagranie.bledy->data(),
                       static_cast<int>(nagranie.bledy->size()));
}

void TSilnikAplikacji::WejdzWPlik(const QString& plik, const PolaIdentyfikacji& pola)
{
    StanAplikacji& stan = *m_stanAplikacji;
    stan.m_zrodlo = ZrodloDanych::Plik;
    stan.m_plik = plik;
    stan.Oglos(StanAplikacji::Zmiana::Zrodlo);
    // The controller is left as by the window's disconnect command, which its watchers see.
    ObsluzKomunikat(Nadawca::Okno, K::Rozlacz, 0, 0, nullptr, nullptr, 0);
    ZakonczDaneBiezace(true);
    // The fields a file's identification copy gives; the rest stay those of the controller
    // identified last.
    SterownikInformacje& info = m_dane->Informacje;
    info.IndeksModelu = pola.indeksModelu;
    info.WersjaCzwarta = pola.wersjaCzwarta;
    info.WersjaPierwsza = pola.wersjaPierwsza;
    info.LiczbaCylindrow = pola.liczbaCylindrow;
    info.SeriaModelu = pola.seriaModelu;
    info.GeneracjaProtokolu = pola.generacjaProtokolu;
    info.NazwaSterownika = pola.nazwaSterownika;
    // The writers keep to the list of the data shown: a file's data go back into a file only
    // when they are of the known list, whatever controller was identified before.
    info.TypListyParametrow = pola.typListyParametrow;
}

void TSilnikAplikacji::PrzyjmijUstawieniaPliku(const ZawartoscUstawien& z)
{
    // Every setting value goes into the table and the image's settings block, then the file's
    // maps and tables into the image.
    for (std::size_t a = 0; a < z.nastawy.size(); ++a)
        UstawWartoscNastawy(static_cast<int>(a), z.nastawy[a]);
    m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Nastawy);
    z.wpiszDoObrazu(m_sterownik->ObrazDoEdycji());
    m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Mapy);
    m_dane->NotatkaUstawien = z.notatka;
    m_stanAplikacji->Oglos(StanAplikacji::Zmiana::Notatka);
    // The file's identification and car information are what a file saved now carries, not
    // those of a controller connected before (or the zeros of none).
    m_dane->KopiaIdentyfikacji = z.identyfikacja;
    m_dane->KopiaInformacjiAuta = z.informacjeAuta;
    // The car information is the window's to show, as when the controller's is read.
    KomunikatDoGui(L::InformacjeAuta, 0, KomunikatSilnika::WartoscZPliku, nullptr, z.informacjeAuta.data(),
                   static_cast<int>(z.informacjeAuta.size()));
}

void TSilnikAplikacji::PrzyjmijSkutkiNastaw(RegulyNastaw::Skutki skutki)
{
    m_skutkiNastaw = std::move(skutki);
    if (m_skutkiNastaw.maskaWtryskiwaczy)
        ObsluzKomunikat(Nadawca::Okno, K::Wtryskiwacze, *m_skutkiNastaw.maskaWtryskiwaczy, 0, nullptr, nullptr, 0);
    if (m_skutkiNastaw.czytajNastawy)
        ObsluzKomunikat(Nadawca::Okno, K::CzytajNastawy, 0, 0, nullptr, nullptr, 0);
}

void TSilnikAplikacji::ZapytajONastawy()
{
    m_sterownik->OdczytajNastawy();
}

WynikZapisu TSilnikAplikacji::ZapiszPlikUstawien(const QByteArray& haslo, const QString& plik) const
{
    return PlikUstawien::zapisz(plik, haslo, m_dane->Informacje.TypListyParametrow, DaneDoPliku());
}

WynikZapisu TSilnikAplikacji::ZapiszPlikOscyloskopu(const QByteArray& haslo, const QString& plik,
                                                    std::span<const std::uint8_t> ramki, const QString& rejestr) const
{
    const DaneOscyloskopu dane{DaneDoPliku(), m_sterownik->Stan().BlokBledow, ramki, rejestr};
    return PlikOscyloskopu::zapisz(plik, haslo, m_dane->Informacje.TypListyParametrow, dane);
}
