#include "TSilnikAplikacji.h"

#include "ObrazSterownika.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"
#include "TObd.h"
#include "TSterownik.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Window commands the engine answers itself.
namespace Komenda {
constexpr int Rozlacz = 0;             // passed on as a disconnect
constexpr int ZmianaNastawy = 2;
constexpr int WybierzPidObd = 4;
constexpr int OdznaczPidObd = 5;
constexpr int ZapisAuta = 9;
constexpr int PolaczObd = 13;
constexpr int RozlaczObd = 14;
constexpr int Polacz = 46;
constexpr int Rozlaczenie = 47;
constexpr int LogiRamekBiezacych = 51;
constexpr int NapieciaPrzetwornikow = 53;
constexpr int PierwszaNastawaSpecjalna = 114;
constexpr int OstatniaNastawaSpecjalna = 120;
}  // namespace Komenda

// Commands 114 .. 120 carry the values of these settings, in that order.
constexpr int kNastawySpecjalne[] = {120, 121, 122, 19, 18, 17, 16};

// Link messages the engine stores something from.
namespace Wiadomosc {
constexpr int StanPolaczenia = 48;
constexpr int Identyfikacja = 54;
constexpr int PierwszyBlokOpisow = 55;
constexpr int OstatniBlokOpisow = 58;
constexpr int WartosciNastaw = 60;
constexpr int InformacjeAuta = 63;
}  // namespace Wiadomosc

// Message 48 numbers that mean a controller answers (application, boot loader).
constexpr int kPolaczonyAplikacja = 2;
constexpr int kPolaczonyBootloader = 15;


constexpr int kPredkoscObd = TObd::PredkoscAdaptera;

// Commands and messages by the arguments they carry on.
bool jestW(int code, std::initializer_list<int> kody)
{
    return std::find(kody.begin(), kody.end(), code) != kody.end();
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
    : m_obd(std::make_unique<TObd>(sciezkaBibliotekiObd)),
      m_sterownik(std::make_unique<TSterownik>()),
      // The OBD parameters carry copies of the driver's PID records, so the driver comes first.
      m_tabele([this](int pid) {
          if (const auto p = m_obd->PobierzPid(pid))
              return *p;
          ObdPid p;
          p.Pid = pid;
          return p;
      })
{
    auto dyspozytor = [this](int s, int c, int n, int v, void* o, const std::uint8_t* d, int l) {
        ObsluzKomunikat(s, c, n, v, o, d, l);
    };
    m_obd->OnKomunikat = dyspozytor;
    m_sterownik->OnKomunikat = dyspozytor;
    m_tabele.ZasiejBlokNastaw(BlokNastawObrazu());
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
    static_cast<StanSilnika&>(*this) = StanSilnika{};
    m_sterownik->PrzywrocStanPoczatkowy();
    m_tabele.Przywroc(tabeleNowegoSilnika);
    m_tabele.ZasiejBlokNastaw(BlokNastawObrazu());
}

void TSilnikAplikacji::ObsluzKomunikat(int sender, int code, int number, int value, void* object,
                                       const std::uint8_t* data, int length)
{
    if (!data)
        length = 0;
    switch (sender) {
    case NadawcaOkno:
        KomendaOkna(code, number, value, object, data, length);
        break;
    case NadawcaSterownik:
        KomunikatSterownika(code, number, value, object, data, length);
        break;
    case NadawcaObd:
        ZdarzenieObd(code);
        break;
    default:
        break;
    }
}

void TSilnikAplikacji::KomunikatDoGui(int code, int number, int value, void* object, const std::uint8_t* data,
                                      int length)
{
    if (OnKomunikat)
        OnKomunikat(NadawcaSilnik, code, number, value, object, data, length);
}

void TSilnikAplikacji::DoSterownika(int code, int number, int value, void* object, const std::uint8_t* data,
                                    int length)
{
    m_sterownik->ObsluzKomunikat(NadawcaSilnik, code, number, value, object, data, length);
}

void TSilnikAplikacji::KomendaOkna(int code, int number, int value, void* object, const std::uint8_t* data,
                                   int length)
{
    if (code == Komenda::Rozlacz) {
        DoSterownika(Komenda::Rozlaczenie);
    } else if (code == Komenda::ZmianaNastawy) {
        // Without a controller the change would be lost on the next settings read; the window
        // checks CzyPolaczony first and tells the user.
        if (!Polaczony)
            return;
        // The image follows when the controller's settings are read back.
        m_tabele.UstawWartoscNastawy(number, value);
        DoSterownika(code, number, value);
    } else if (code == Komenda::WybierzPidObd || code == Komenda::OdznaczPidObd) {
        m_obd->WybierzPid(number, code == Komenda::WybierzPidObd);
    } else if (jestW(code, {8, 10, 11, 12, 59, 75, 76, 81, 82, 85, 86, 104, 125, 128, 135})) {
        DoSterownika(code);
    } else if (code == Komenda::ZapisAuta) {
        // The link copies a whole block; a shorter one is padded, so it never reads past it.
        std::array<std::uint8_t, RozmiarInformacjiAuta> blok{};
        std::copy_n(data, std::min<std::size_t>(static_cast<std::size_t>(std::max(length, 0)), blok.size()),
                    blok.begin());
        DoSterownika(code, 0, 0, nullptr, blok.data(), static_cast<int>(blok.size()));
    } else if (code == Komenda::PolaczObd) {
        m_obd->Polacz(number, value, kPredkoscObd);
    } else if (code == Komenda::RozlaczObd) {
        m_obd->Rozlacz();
        KomunikatDoGui(Komenda::RozlaczObd);
    } else if (jestW(code, {45, 106, 107, 122, 134, 136})) {
        DoSterownika(code, number);
    } else if (code == Komenda::Polacz) {
        m_sterownik->UstawNumerSeryjnyFtdi(NumerSeryjnyFtdi);
        DoSterownika(code, number);
    } else if (code == Komenda::Rozlaczenie) {
        Polaczony = false;
        DoSterownika(code);
    } else if (code == Komenda::LogiRamekBiezacych) {
        m_sterownik->UstawLogiParametrowBiezacych(number != 0);
    } else if (code == Komenda::NapieciaPrzetwornikow) {
        m_sterownik->TransPrzetrownikiV(number != 0);
    } else if (jestW(code, {67, 74, 78, 80})) {
        DoSterownika(code, number, value, object, data, length);
    } else if (wZakresie(code, 87, 93) || wZakresie(code, 95, 99) || jestW(code, {102, 103, 123, 130, 131})) {
        DoSterownika(code, number, value);
    } else if (wZakresie(code, Komenda::PierwszaNastawaSpecjalna, Komenda::OstatniaNastawaSpecjalna)) {
        // Stored whether connected or not: the request waits for the next connection.
        m_tabele.UstawWartoscNastawy(kNastawySpecjalne[code - Komenda::PierwszaNastawaSpecjalna], number);
        DoSterownika(code, number);
    }
}

void TSilnikAplikacji::KomunikatSterownika(int code, int number, int value, void* object, const std::uint8_t* data,
                                           int length)
{
    (void)object;
    const std::span<const std::uint8_t> dane = ramka(data, length);
    if (jestW(code, {1, 71, 77, 110, 111, 112, 121, 140, KomunikatLacza::ZapisOdrzucony,
                     KomunikatLacza::TestSzczelnosciPorzucony, KomunikatLacza::OdmowaDostepuDoPortu})) {
        KomunikatDoGui(code, number);
    } else if (code == Wiadomosc::StanPolaczenia) {
        KomunikatDoGui(code, number);
        Polaczony = number == kPolaczonyAplikacja || number == kPolaczonyBootloader;
    } else if (jestW(code, {49, 62, 83, 84, 94, 124})) {
        KomunikatDoGui(code);
    } else if (code == 50) {
        KomunikatDoGui(code, number, value, nullptr, data, length);
    } else if (code == Wiadomosc::Identyfikacja) {
        WBootloaderze = IdentyfikacjaSterownika::Dekoduj(dane, Informacje, KopiaIdentyfikacji);
        Polaczony = true;
        KomunikatDoGui(code);
    } else if (wZakresie(code, Wiadomosc::PierwszyBlokOpisow, Wiadomosc::OstatniBlokOpisow)) {
        m_tabele.PrzyjmijBlokOpisow(code - Wiadomosc::PierwszyBlokOpisow, dane);
        KomunikatDoGui(code, 0, 0, nullptr, data, length);
    } else if (code == Wiadomosc::WartosciNastaw) {
        m_tabele.PrzyjmijWartosciNastaw(dane, BlokNastawObrazu());
        KomunikatDoGui(code, 0, 0, nullptr, data, length);
    } else if (jestW(code, {61, 65, 69, 70})) {
        KomunikatDoGui(code, 0, 0, nullptr, data, length);
    } else if (code == Wiadomosc::InformacjeAuta) {
        // number is the payload's length; the copy takes what both the frame and the copy hold.
        const std::size_t wRamce = dane.size() > TabeleSilnika::PoczatekDanych
                                       ? dane.size() - TabeleSilnika::PoczatekDanych
                                       : 0;
        const std::size_t ile =
            std::min({static_cast<std::size_t>(std::max(number, 0)), wRamce, KopiaInformacjiAuta.size()});
        std::copy_n(dane.begin() + static_cast<std::ptrdiff_t>(std::min(dane.size(), TabeleSilnika::PoczatekDanych)),
                    ile, KopiaInformacjiAuta.begin());
        KomunikatDoGui(code, number, 1, nullptr, data, length);
    } else if (jestW(code, {68, 129, 132, 137, 138, 139})) {
        KomunikatDoGui(code, number, value, nullptr, data, length);
    } else if (jestW(code, {79, 105})) {
        KomunikatDoGui(code, number, value);
    }
}

void TSilnikAplikacji::ZdarzenieObd(int code)
{
    if (jestW(code, {ZdarzenieObd::StartInicjalizacji, ZdarzenieObd::AdapterOdpowiedzial,
                     ZdarzenieObd::SzukanieProtokolu, ZdarzenieObd::KoniecSkanu18, ZdarzenieObd::KoniecSkanu20,
                     ZdarzenieObd::BrakAdaptera, ZdarzenieObd::KoniecCyklu}))
        KomunikatDoGui(code);
}

void TSilnikAplikacji::UstawWartoscNastawy(int adres, std::int32_t wartosc)
{
    m_tabele.UstawWartoscNastawy(adres, wartosc);
    // Indexed by the key: a looked-up entry may carry Address 0.
    const std::span<std::uint8_t> blok = BlokNastawObrazu();
    if (adres >= 0 && static_cast<std::size_t>(adres) < blok.size())
        blok[static_cast<std::size_t>(adres)] = static_cast<std::uint8_t>(wartosc & 0xFF);
}

void TSilnikAplikacji::UstawOnTekst(TOnTekst onTekst)
{
    m_sterownik->OnTekst = std::move(onTekst);
}

bool TSilnikAplikacji::CzyModelZGrupy1() const
{
    return jestW(Informacje.IndeksModelu, {2, 4, 6, 7, 9, 10});
}

bool TSilnikAplikacji::CzyModelZGrupy2() const
{
    return jestW(Informacje.IndeksModelu, {5, 6, 7, 9, 10});
}

bool TSilnikAplikacji::CzyModelZGrupy3() const
{
    return jestW(Informacje.IndeksModelu, {6, 7, 9, 10}) && Informacje.WersjaCzwarta == 1;
}

int TSilnikAplikacji::WersjaProtokolu() const
{
    return Informacje.GeneracjaProtokolu < 15 ? 1 : 2;
}

bool TSilnikAplikacji::CzyNastawa118Bit0() const
{
    return m_tabele.BitNastawy(118, 0x01);
}

bool TSilnikAplikacji::CzyNastawa118Bit1() const
{
    return m_tabele.BitNastawy(118, 0x02);
}

bool TSilnikAplikacji::CzyNastawa119Bit6() const
{
    return m_tabele.BitNastawy(119, 0x40) && Informacje.GeneracjaProtokolu >= 12;
}

std::span<std::uint8_t> TSilnikAplikacji::BlokNastawObrazu() const
{
    return m_sterownik->BlokNastawDoEdycji();
}

DaneUstawien TSilnikAplikacji::DaneDoPliku() const
{
    DaneUstawien dane{KopiaIdentyfikacji, {}, KopiaInformacjiAuta, m_sterownik->Stan().ObrazSterownika,
                      NotatkaUstawien};
    // By the table key, never by the entry's Address: an entry a lookup added carries 0 there
    // and would overwrite setting 0's byte.
    for (const auto& [adres, n] : m_tabele.Nastawy())
        if (adres >= 0 && static_cast<std::size_t>(adres) < dane.nastawy.size())
            dane.nastawy[static_cast<std::size_t>(adres)] = static_cast<std::uint8_t>(n.Value & 0xFF);
    return dane;
}

WynikZapisu TSilnikAplikacji::ZapiszPlikUstawien(const QByteArray& haslo, const QString& plik) const
{
    return PlikUstawien::zapisz(plik, haslo, Informacje.TypListyParametrow, DaneDoPliku());
}

WynikZapisu TSilnikAplikacji::ZapiszPlikOscyloskopu(const QByteArray& haslo, const QString& plik,
                                                    std::span<const std::uint8_t> ramki, const QString& rejestr) const
{
    const DaneOscyloskopu dane{DaneDoPliku(), m_sterownik->Stan().BlokBledow, ramki, rejestr};
    return PlikOscyloskopu::zapisz(plik, haslo, Informacje.TypListyParametrow, dane);
}
