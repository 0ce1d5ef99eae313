#include "EmulatorSterownika.h"

#include "AdresyNastaw.h"
#include "ModelSilnika.h"
#include "Ramka.h"
#include "SiteConfig.h"
#include "WartosciRamki.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The emulator keeps its own copy of the byte rules, so that a fault in the program's codec
// is not mirrored here.
constexpr std::uint8_t Start = 0x55;
constexpr std::size_t Naglowek = 6;

// Frame types and subtypes are the protocol's vocabulary, shared with the program.
namespace T = ::Ramka::Typy;
namespace S = ::Ramka::Podtypy;
namespace K = ::Ramka::Komendy;

std::uint8_t suma(std::span<const std::uint8_t> b)
{
    unsigned s = 0;
    for (auto x : b)
        s += x;
    return static_cast<std::uint8_t>(s & 0xFF);
}

std::size_t komorka(int c, int r)
{
    return static_cast<std::size_t>(c * 32 + r);
}

std::uint16_t slowo(const std::vector<std::uint8_t>& p, std::size_t i)
{
    if (i + 1 >= p.size())
        return 0;
    return static_cast<std::uint16_t>(p[i] | (p[i + 1] << 8));
}

// A freshly installed car's settings: addresses od, od + krok, ... up to doAdr, each with its
// value and the limits its descriptor reports. The limits are those the program's own start
// table knows the settings by; the values are the program's start values, except where that
// value lies outside its own limits or would not be a real car's.
struct NastawaMontazu
{
    int od;
    int doAdr;
    int krok;
    int wartosc;
    int min;
    int max;
};

constexpr NastawaMontazu kMontaz[] = {
    // od  do step value min max
    {0, 0, 1, 0, 0, 1},
    {2, 2, 1, 1, 1, 8},
    {3, 3, 1, 60, 5, 125},
    {4, 4, 1, 0, 0, 2},
    {5, 6, 1, 0, 0, 1},
    {7, 7, 1, 0, 0, 1},  // no boost: the car is a naturally aspirated 1.6
    {8, 8, 1, 0, 0, 1},
    {9, 9, 1, 5, 3, 23},
    {10, 10, 1, 0, 0, 2},
    {11, 11, 1, 18, 0, 31},  // a 1.8 mm jet, usual for a 1.6 l four-cylinder; 0 mm is no jet at all
    {12, 12, 1, 4, 1, 5},
    {13, 13, 1, 5, 1, 5},
    {14, 14, 1, 1, 0, 4},
    {15, 15, 1, 0, 0, 6},
    {16, 16, 1, 100, 0, 255},
    {17, 17, 1, 75, 0, 255},
    {18, 18, 1, 50, 0, 255},
    {19, 19, 1, 25, 0, 255},
    {20, 20, 1, 0, 0, 255},
    {21, 21, 1, 40, 0, 255},
    {22, 22, 1, 50, 10, 90},
    {23, 23, 1, 0, 0, 200},
    {25, 25, 1, 0, 0, 50},
    {29, 29, 1, 0, 0, 25},  // no extra injections blocked: a correction in use otherwise
    {32, 32, 1, 163, 138, 218},
    {33, 33, 1, 118, 108, 218},
    {34, 34, 1, 3, 1, 255},
    {35, 35, 1, 138, 108, 218},
    {36, 36, 1, 120, 0, 255},
    {37, 37, 1, 0, 0, 1},
    {38, 38, 1, 10, 5, 50},
    {39, 39, 1, 0, 0, 1},
    {40, 40, 1, 128, 108, 148},
    {41, 41, 1, 60, 0, 100},
    {42, 42, 1, 20, 0, 255},
    {43, 43, 1, 1, 0, 1},
    {44, 44, 1, 50, 0, 255},
    {45, 45, 1, 120, 0, 200},
    {46, 46, 1, 100, 50, 100},
    {47, 47, 1, 0, 0, 1},
    {48, 48, 1, 178, 0, 255},
    {49, 49, 1, 120, 0, 255},
    {50, 51, 1, 0, 0, 255},
    {56, 56, 1, 1, 0, 1},
    {57, 57, 1, 0, 0, 1},
    {63, 63, 1, 1, 0, 1},
    // The multiplier curve's points are written below: x (0.1 ms) at even, y (%) at odd addresses.
    {64, 64, 1, 0, 0, 0},
    {66, 94, 2, 0, 0, 255},
    {65, 95, 2, 100, 1, 255},
    {96, 103, 1, 128, 102, 154},  // raw 128: no per-injector correction
    {104, 111, 1, 128, 108, 148},
    {120, 120, 1, 0, 0, 1},
    {121, 122, 1, 0, 0, 0},
    {125, 125, 1, 0, 0, 2},
    {176, 176, 1, 0, 0, 50},
    {177, 177, 1, 0, 0, 1},
    {178, 178, 1, 158, 138, 218},
    {179, 179, 1, 0, 0, 0},
    {180, 181, 1, 0, 0, 1},
    {182, 182, 1, 128, 0, 255},
    {183, 183, 1, 200, 150, 210},
    {184, 184, 1, 0, 0, 255},
    {187, 187, 1, 128, 118, 138},
};

// Bytes the controller keeps without an editor of their own, as the program starts them.
struct BajtMontazu
{
    int adres;
    int wartosc;
};
constexpr BajtMontazu kBajtyMontazu[] = {
    {117, 13},  {118, 3}, {119, 14 | 0x40},  // bit 6: the controller keeps freeze frames
    {185, 128},  // the flat multiplier, 100 %
    {186, 128},
};

}  // namespace

EmulatorSterownika::EmulatorSterownika(int generacja_) : generacja(generacja_)
{
    Domyslne();
}

const std::vector<std::string> EmulatorSterownika::AutoModelSpozaListy = {
    "WVWZZZ1JZ3W386752", "Volkswagen", "Golf IV", "AKL", "1595", "101", "2001", "", "187000"};

void EmulatorSterownika::UstawInformacjeAuta(const std::vector<std::string>& pola)
{
    informacjeAuta.fill(0);
    std::size_t n = 0;
    for (const std::string& pole : pola)
        for (const char c : pole + '\r')
            if (n < informacjeAuta.size())
                informacjeAuta[n++] = static_cast<std::uint8_t>(c);
}

std::vector<std::string> EmulatorSterownika::PolaInformacjiAuta() const
{
    std::vector<std::string> pola;
    std::string pole;
    for (const std::uint8_t b : informacjeAuta) {
        if (b == '\r') {
            pola.push_back(std::exchange(pole, {}));
        } else {
            pole += static_cast<char>(b);
        }
    }
    return pola;
}

void EmulatorSterownika::Domyslne()
{
    // Fuel maps rise with load (columns) and engine speed (rows); gas needs a little more time.
    mapaBenzyny.fill(0);
    mapaGazu.fill(0);
    korekcjaObrotow.fill(100);
    for (int c = 0; c < kolumny; ++c)
        for (int r = 0; r < wiersze; ++r) {
            mapaBenzyny[komorka(c, r)] = static_cast<std::uint8_t>(std::min(255, 30 + c * 9 + r * 4));
            mapaGazu[komorka(c, r)] = static_cast<std::uint8_t>(std::min(255, (30 + c * 9 + r * 4) * 6 / 5));
            korekcjaObrotow[komorka(c, r)] = static_cast<std::uint8_t>(95 + (c + r) % 11);
        }
    mnoznik2D.fill(100);
    for (int k = 0; k < Dlugosc2D; ++k)
        mnoznik2D[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(110 + 30 * std::sin(k / 40.0));

    // Settings: every address below 200 exists, its value inside its limits.
    for (int a = 0; a < 256; ++a) {
        const auto i = static_cast<std::size_t>(a);
        flagi[i] = a < 200 ? static_cast<std::uint8_t>(0x01 | ((a % 4) << 4)) : 0;
        minima[i] = static_cast<std::uint8_t>(a < 200 ? a % 5 : 0);
        maksima[i] = static_cast<std::uint8_t>(a < 200 ? 200 + a % 50 : 0);
        nastawy[i] = static_cast<std::uint8_t>(a < 200 ? minima[i] + (a * 37) % (maksima[i] - minima[i] + 1) : 0);
    }
    nastawy[AdresNastawy::LiczbaCylindrow] = static_cast<std::uint8_t>(cylindry);
    minima[AdresNastawy::LiczbaCylindrow] = 1;
    maksima[AdresNastawy::LiczbaCylindrow] = 8;
    nastawy[AdresNastawy::MozliwosciSterownika] = 6 | 0x40;  // bit 6: the controller keeps freeze frames
    nastawy[AdresNastawy::WylaczoneWtryskiwacze] = 0;  // no injector blocked

    informacjeAuta.fill(0);
    const char auto_[] = "WX 12345  Skoda Octavia 1.6 MPI  2009";
    std::memcpy(informacjeAuta.data(), auto_, sizeof auto_ - 1);

    // History: one record of 2024-05-14 from a computer, the rest empty.
    historia.fill(0xFF);
    const std::uint8_t record[8] = {0xE8, 0x07, 5, 14, 0x03, 1, 0x80, 0};
    std::memcpy(historia.data(), record, sizeof record);
    for (int i = 0; i < 16; ++i)
        historia[8 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(0x10 * (i % 16) + i);

    bledy.assign(64, 0);
    bledy[0] = 0x05;  // two errors flagged
    bledy[4] = 0x01;

    for (std::size_t k = 0; k < korekty.size(); ++k)
        for (std::size_t i = 0; i < 256; ++i)
            korekty[k][i] = static_cast<std::uint8_t>(100 + (i % 16) - 8 + k);
    for (std::size_t p = 0; p < 8; ++p)
        for (std::size_t i = 0; i < 256; ++i) {
            ramkiZamrozone[p][i] = static_cast<std::uint8_t>((p * 256 + i) % 64 == 0 ? 0x20 + p : (i * 3 + p) & 0xFF);
            oscyloskop[p][i] = static_cast<std::uint8_t>(128 + 100 * std::sin((p * 256 + i) / 20.0));
        }
    pidy = {0xBE, 0x1F, 0xA8, 0x13, 0x00, 0x00, 0x00, 0x01};
    if (swiezyMontaz)
        UstawSwiezyMontaz();
    if (skalibrowany)
        UstawSkalibrowany();
}

void EmulatorSterownika::UstawSwiezyMontaz()
{
    // Every address below 200 is a byte the controller keeps; those without an entry hold 0,
    // which leaves the correction curves (settings 128..175) switched off.
    for (int a = 0; a < 256; ++a) {
        const auto i = static_cast<std::size_t>(a);
        flagi[i] = a < 200 ? 0x01 : 0;
        minima[i] = 0;
        maksima[i] = a < 200 ? 255 : 0;
        nastawy[i] = 0;
    }
    for (const NastawaMontazu& n : kMontaz)
        for (int a = n.od; a <= n.doAdr; a += n.krok) {
            const auto i = static_cast<std::size_t>(a);
            nastawy[i] = static_cast<std::uint8_t>(n.wartosc);
            minima[i] = static_cast<std::uint8_t>(n.min);
            maksima[i] = static_cast<std::uint8_t>(n.max);
        }
    for (const BajtMontazu& b : kBajtyMontazu)
        nastawy[static_cast<std::size_t>(b.adres)] = static_cast<std::uint8_t>(b.wartosc);
    nastawy[AdresNastawy::LiczbaCylindrow] = static_cast<std::uint8_t>(cylindry);
    minima[AdresNastawy::LiczbaCylindrow] = 1;
    maksima[AdresNastawy::LiczbaCylindrow] = 8;

    // A flat 100 % multiplier: the 16 points evenly over the narrow range of 20.0 ms.
    constexpr int Punkty = 16;
    constexpr int Zakres = 200;
    for (int k = 0; k < Punkty; ++k)
        nastawy[static_cast<std::size_t>(AdresNastawy::PierwszyPunktMnoznika + 2 * k)] =
            static_cast<std::uint8_t>((Zakres * k + (Punkty - 1) / 2) / (Punkty - 1));

    // No RPM-by-load correction: every cell at its neutral factor.
    korekcjaObrotow.fill(100);
}

void EmulatorSterownika::UstawSkalibrowany()
{
    // Points collected where the car ran: idle and part load up to 3900 rpm. Petrol time grows
    // with load and a little with speed; the gas map follows it within 0.1 ms, except at idle and
    // low load where gas is 0.5 ms short of petrol, the lean idle the chart's adjustment is for.
    mapaBenzyny.fill(0);
    mapaGazu.fill(0);
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 10; ++r) {
            const int benzyna = 22 + 7 * r + c;
            const bool jalowy = c >= 1 && c <= 4 && r >= 1 && r <= 4;
            mapaBenzyny[komorka(c, r)] = static_cast<std::uint8_t>(benzyna);
            mapaGazu[komorka(c, r)] = static_cast<std::uint8_t>(jalowy ? benzyna - 5 : benzyna + 1);
        }
    // The flat multiplier of the maker's algorithm: 1.18, in the settings and the 2D table alike.
    nastawy[AdresNastawy::MnoznikPlaski] = 118;
    std::fill(mnoznik2D.begin(), mnoznik2D.begin() + Dlugosc2D, std::uint8_t{118});
    // Corrections in use: 4 % more at high speed and load, more fuel while the reducer is cold.
    korekcjaObrotow.fill(100);
    for (int c = 9; c < Kolumny; ++c)
        for (int r = 6; r < Wiersze; ++r)
            korekcjaObrotow[komorka(c, r)] = 104;
    // The curve's fixed ends sit in points 0 and 7, three points lie between, 4 to 6 are free.
    constexpr std::uint8_t krzywa[16] = {98, 141, 118, 136, 138, 131, 158, 128, 0, 0, 0, 0, 0, 0, 228, 128};
    std::copy(std::begin(krzywa), std::end(krzywa), nastawy.begin() + 144);
}

std::vector<std::uint8_t> EmulatorSterownika::Identyfikacja() const
{
    std::vector<std::uint8_t> p(96, 0);
    auto at = [&](std::size_t frameByte) -> std::uint8_t& { return p[frameByte - Naglowek]; };
    at(6) = bootloader ? 1 : 0;
    at(7) = 3;  // model index
    at(8) = 0;  // fourth version number
    at(9) = 2;  // first version number
    at(10) = static_cast<std::uint8_t>(cylindry);
    at(11) = 1;  // series
    at(12) = 21;  // production date 2021-06-15
    at(13) = 6;
    at(14) = 15;
    std::memcpy(&at(15), nazwa.data(), std::min<std::size_t>(nazwa.size(), 32));
    if (bootloader) {
        at(48) = static_cast<std::uint8_t>(stanBootloadera);
        return p;
    }
    at(51) = static_cast<std::uint8_t>(granicaCylindrow);
    at(53) = static_cast<std::uint8_t>(generacja);
    std::copy(dataOprogramowania.begin(), dataOprogramowania.end(), &at(54));
    std::copy(wymaganaWersja.begin(), wymaganaWersja.end(), &at(60));
    at(64) = 0x01;  // 300 h on petrol, 1200 h on gas (high byte first)
    at(65) = 0x2C;
    at(68) = 0x04;
    at(69) = 0xB0;
    at(72) = static_cast<std::uint8_t>((1 << cylindry) - 1);  // every injector active
    at(74) = static_cast<std::uint8_t>(typListy);
    at(75) = static_cast<std::uint8_t>(UkladRamkiBiezacej::Rodzina(cylindry));
    at(78) = static_cast<std::uint8_t>(bloki);
    at(79) = Dlugosc2D & 0xFF;
    at(80) = Dlugosc2D >> 8;
    at(83) = static_cast<std::uint8_t>(kolumny);
    at(84) = static_cast<std::uint8_t>(wiersze);
    return p;
}

std::vector<std::uint8_t> EmulatorSterownika::ObrazNowszegoOprogramowania() const
{
    // The image file's header: bytes 17 to 20 name the controller the image is made for, as
    // its identification bytes 8 to 11 do; bytes 21 to 27 are the build's version record.
    constexpr std::size_t NaglowekObrazu = 32;
    constexpr std::size_t DlaSterownika = 17;
    constexpr std::size_t PierwszyBajtSterownika = 8;
    constexpr std::size_t Wydanie = 21;
    constexpr int BajtowProgramu = StronOprogramowania * 256;

    std::array<std::uint8_t, 7> rekord{};
    rekord[0] = static_cast<std::uint8_t>(generacja);
    std::copy(dataOprogramowania.begin(), dataOprogramowania.end(), rekord.begin() + 1);
    rekord[1] = static_cast<std::uint8_t>(std::min(rekord[1] + 1, 255));

    std::vector<std::uint8_t> obraz(NaglowekObrazu, 0);
    const std::vector<std::uint8_t> id = Identyfikacja();
    for (std::size_t i = 0; i < 4; ++i)
        obraz[DlaSterownika + i] = id[PierwszyBajtSterownika + i - Naglowek];
    std::copy(rekord.begin(), rekord.end(), obraz.begin() + Wydanie);
    // Every page differs from its neighbours, so a page out of place shows in what arrives.
    for (int i = 0; i < BajtowProgramu; ++i)
        obraz.push_back(static_cast<std::uint8_t>((i * 7 + i / 256) & 0xFF));
    std::copy(rekord.begin(), rekord.end(), obraz.begin() + static_cast<std::ptrdiff_t>(NaglowekObrazu + RekordWersji));
    return obraz;
}

void EmulatorSterownika::UruchomWgraneOprogramowanie()
{
    bootloader = false;
    // Without its last page the program was not written whole; the old one still runs.
    const auto ostatnia = stronyOprogramowania.find(StronOprogramowania - 1);
    if (ostatnia == stronyOprogramowania.end())
        return;
    const std::uint8_t* rekord = ostatnia->second.data() + RekordWersji % 256;
    generacja = rekord[0];
    std::copy_n(rekord + 1, dataOprogramowania.size(), dataOprogramowania.begin());
}

std::vector<std::uint8_t> EmulatorSterownika::Mapa(const std::array<std::uint8_t, 1024>& map) const
{
    std::vector<std::uint8_t> p;
    p.reserve(static_cast<std::size_t>(kolumny * wiersze));
    for (int c = 0; c < kolumny; ++c)
        for (int r = 0; r < wiersze; ++r)
            p.push_back(map[komorka(c, r)]);
    return p;
}

std::vector<std::uint8_t> EmulatorSterownika::RamkaBiezaca() const
{
    const int sesja = usterki.zlyBajtSesji ? (bajtSesji ^ 0x5A) : bajtSesji;
    if (samochod) {
        std::vector<std::uint8_t> p = samochod->RamkaBiezaca(sesja);
        kalibracja.Wpisz(p);
        return p;
    }
    // The still car: on gas, ignition on, every value fixed unless a test turns the knobs.
    WartosciRamki w;
    w.obroty = 850;
    w.obciazenie = 42;
    w.tryb = trybPracy;
    w.stacyjka = stacyjka;
    w.map = 1200;
    w.cisnienieGazu = 1150;
    w.lambda1 = 900;
    w.poziomGazu = 14;
    w.diodyPoziomu = 60;
    w.temperaturaReduktora = 85;
    w.temperaturaGazu = 40;
    for (std::size_t k = 0; k < static_cast<std::size_t>(cylindry); ++k) {
        w.czasBenzyny[k] = 1000;  // 4 ms
        w.czasGazu[k] = 35;
    }
    std::vector<std::uint8_t> p = w.Zakoduj(sesja, cylindry);
    kalibracja.Wpisz(p);
    return p;
}

std::vector<std::uint8_t> EmulatorSterownika::Ramka(int typ, int podtyp, std::span<const std::uint8_t> payload)
{
    const std::size_t n = std::min<std::size_t>(payload.size(), 1023);
    std::vector<std::uint8_t> f(n + Naglowek, 0);
    m_losowy = m_losowy * 1103515245u + 12345u;
    f[0] = Start;
    f[1] = static_cast<std::uint8_t>(((m_losowy >> 16) & 0xFC) | ((n >> 8) & 3));
    f[3] = static_cast<std::uint8_t>(n & 0xFF);
    f[4] = static_cast<std::uint8_t>(typ);
    f[5] = static_cast<std::uint8_t>(podtyp);
    std::copy_n(payload.begin(), n, f.begin() + Naglowek);
    if (typ == T::OdpOdczyt && generacja >= 7) {
        // The controller's scrambling of read replies: every byte is first mixed with its
        // position, then chained to the previous mixed byte.
        std::uint8_t key = SiteConfig::instance().tablicaKluczy()[f[1]];
        for (std::size_t i = Naglowek; i < f.size(); ++i) {
            const auto t = static_cast<std::uint8_t>(f[i] ^ (i & 0xFF));
            f[i] = static_cast<std::uint8_t>(t ^ key);
            key = t;
        }
    }
    f[2] = static_cast<std::uint8_t>((256 - suma(f)) & 0xFF);
    return f;
}

void EmulatorSterownika::Wyslij(int typ, int podtyp, std::vector<std::uint8_t> payload, Porcje& out)
{
    std::vector<std::uint8_t> f = Ramka(typ, podtyp, payload);
    if (usterki.zlaSuma)
        f[2] = static_cast<std::uint8_t>(f[2] + 1);
    if (usterki.bezStartu)
        f[0] = 0xAA;
    std::vector<std::uint8_t> delivery = f;
    if (usterki.dwieRamki)
        delivery.insert(delivery.end(), f.begin(), f.end());
    if (usterki.nadmiar)
        delivery.resize(delivery.size() + 1100, 0x00);

    if (usterki.ogon > 0 && usterki.ogon < static_cast<int>(delivery.size())) {
        const auto cut = delivery.end() - usterki.ogon;
        out.emplace_back(delivery.begin(), cut);
        out.emplace_back(cut, delivery.end());
    } else if (usterki.dzielRamki && delivery.size() > 12) {
        const auto cut = delivery.begin() + static_cast<std::ptrdiff_t>(delivery.size() / 2);
        out.emplace_back(delivery.begin(), cut);
        out.emplace_back(cut, delivery.end());
    } else {
        out.push_back(std::move(delivery));
    }
}

EmulatorSterownika::Porcje EmulatorSterownika::Odbierz(std::span<const std::uint8_t> bytes)
{
    Porcje out;
    m_wejscie.insert(m_wejscie.end(), bytes.begin(), bytes.end());
    for (;;) {
        // Resynchronise on the start byte.
        const auto start = std::find(m_wejscie.begin(), m_wejscie.end(), Start);
        m_wejscie.erase(m_wejscie.begin(), start);
        if (m_wejscie.size() < Naglowek)
            break;
        const std::size_t length = static_cast<std::size_t>(((m_wejscie[1] & 3) << 8) + m_wejscie[3]) + Naglowek;
        if (m_wejscie.size() < length)
            break;
        std::vector<std::uint8_t> f(m_wejscie.begin(), m_wejscie.begin() + static_cast<std::ptrdiff_t>(length));
        if (suma(f) != 0) {
            ++odrzuconeRamki;
            m_wejscie.erase(m_wejscie.begin());
            continue;
        }
        m_wejscie.erase(m_wejscie.begin(), m_wejscie.begin() + static_cast<std::ptrdiff_t>(length));

        OdebraneZadanie z;
        z.typ = f[4];
        z.podtyp = f[5];
        z.ladunek.assign(f.begin() + Naglowek, f.end());
        if (z.typ == T::Zapis && z.podtyp != S::StronaSurowa && generacja >= 7) {
            std::uint8_t key = SiteConfig::instance().tablicaKluczy()[f[1]];
            for (auto& b : z.ladunek) {
                b = static_cast<std::uint8_t>(b ^ key);
                key = b;
            }
        }
        zadania.push_back(z);
        if (samochod)
            samochod->PrzedOdpowiedzia(*this, z);
        if (usterki.cisza > 0) {
            --usterki.cisza;
            continue;
        }
        if (usterki.wstrzymajPotwierdzenia && z.typ == T::Zapis)
            continue;
        if (z.typ == T::Komenda && z.podtyp == usterki.bezOdpowiedziNaKomende)
            continue;
        Obsluz(z, out);
    }
    return out;
}

void EmulatorSterownika::Obsluz(const OdebraneZadanie& z, Porcje& out)
{
    const auto& p = z.ladunek;
    const std::uint8_t p0 = p.empty() ? 0 : p[0];
    const int st = z.podtyp;

    if (bootloader) {
        // The boot loader knows identification, pages, its own live frame and the way out.
        if (z.typ == T::Informacje && st == S::Identyfikacja) {
            bajtSesji = p0;
            Wyslij(T::OdpInformacje, S::Identyfikacja, Identyfikacja(), out);
        } else if (z.typ == T::Zapis && st == S::StronaSurowa && !p.empty()) {
            std::vector<std::uint8_t> page(256, 0);
            std::copy_n(p.begin() + 1, std::min<std::size_t>(256, p.size() - 1), page.begin());
            stronyOprogramowania[p0] = page;
            Wyslij(T::OdpZapis, S::StronaSurowa, {p0, 0}, out);
        } else if (z.typ == T::Biezace) {
            Wyslij(T::OdpBiezace, S::Bootloader,
                   {static_cast<std::uint8_t>(usterki.zlyBajtSesji ? bajtSesji ^ 0x5A : bajtSesji)}, out);
        } else if (z.typ == T::Komenda && st == K::WyjscieZBootloadera) {
            UruchomWgraneOprogramowanie();  // restarts into the application without a reply
        }
        return;
    }

    switch (z.typ) {
    case T::Informacje:
        if (st == S::Identyfikacja) {
            bajtSesji = p0;
            Wyslij(T::OdpInformacje, S::Identyfikacja, Identyfikacja(), out);
        } else if (st == S::Bledy) {
            Wyslij(T::OdpInformacje, S::Bledy, bledy, out);
        }
        return;
    case T::Odczyt: {
        std::vector<std::uint8_t> r;
        if (st >= S::PierwszyBlokOpisow && st <= S::PierwszyBlokOpisow + bloki - 1) {
            const int first = (st - S::PierwszyBlokOpisow) * 64;
            for (int k = 0; k < 64; ++k) {
                const auto a = static_cast<std::size_t>(first + k);
                r.insert(r.end(), {nastawy[a], flagi[a], minima[a], maksima[a]});
            }
        } else if (st == S::WartosciNastaw) {
            r.assign(nastawy.begin(), nastawy.end());
        } else if (st == S::InformacjeAuta) {
            r.assign(informacjeAuta.begin(), informacjeAuta.end());
        } else if (st == S::Historia) {
            r.assign(historia.begin(), historia.end());
        } else if (st == S::MapaBenzyny) {
            r = Mapa(mapaBenzyny);
        } else if (st == S::MapaGazu) {
            r = Mapa(mapaGazu);
        } else if (st == S::OdczytKorekcjiObrotow) {
            r = Mapa(korekcjaObrotow);
        } else if (st == S::Mnoznik2D) {
            r.assign(mnoznik2D.begin(), mnoznik2D.begin() + Dlugosc2D);
        } else if (st >= S::PierwszaRamkaZamrozona && st <= S::OstatniaRamkaZamrozona) {
            const auto& strona = ramkiZamrozone[st - S::PierwszaRamkaZamrozona];
            r.assign(strona.begin(), strona.end());
        } else if (st >= S::KorektyOd && st <= S::KorektyDo) {
            r.assign(korekty[st - S::KorektyOd].begin(), korekty[st - S::KorektyOd].end());
        } else if (st <= S::OstatniaStronaOscyloskopu) {
            r.assign(oscyloskop[st].begin(), oscyloskop[st].end());
        }
        Wyslij(T::OdpOdczyt, st, r, out);
        return;
    }
    case T::Zapis:
        if (st == S::Nastawy) {
            const int address = slowo(p, 0);
            const int count = slowo(p, 2);
            for (int i = 0; i < count && address + i < 256 && 4 + static_cast<std::size_t>(i) < p.size(); ++i)
                nastawy[static_cast<std::size_t>(address + i)] = p[4 + static_cast<std::size_t>(i)];
            Wyslij(T::OdpZapis, st, {static_cast<std::uint8_t>(address)}, out);
            return;
        }
        if (st == S::MapaBenzyny || st == S::MapaGazu) {
            auto& map = st == S::MapaBenzyny ? mapaBenzyny : mapaGazu;
            for (int c = 0, k = 0; c < kolumny; ++c)
                for (int r = 0; r < wiersze; ++r, ++k)
                    if (static_cast<std::size_t>(k) < p.size())
                        map[komorka(c, r)] = p[static_cast<std::size_t>(k)];
        } else if (st == S::KorekcjaObrotow) {
            // The frame carries every cell from the first one on; only the run its count
            // names is stored, the cells behind it keep what they hold.
            const int first = slowo(p, 0);
            const int count = slowo(p, 2);
            std::size_t in = 4;
            for (int c = 0, k = 0; c < kolumny; ++c)
                for (int r = 0; r < wiersze; ++r, ++k)
                    if (k >= first && k < first + count && in < p.size())
                        korekcjaObrotow[komorka(c, r)] = p[in++];
        } else if (st == S::Mnoznik2D) {
            std::copy_n(p.begin(), std::min(p.size(), mnoznik2D.size()), mnoznik2D.begin());
        } else if (st == S::InformacjeAuta) {
            std::copy_n(p.begin(), std::min(p.size(), informacjeAuta.size()), informacjeAuta.begin());
        } else if (st == S::RekordHistorii) {
            const std::size_t address = slowo(p, 0);
            for (std::size_t i = 4; i < p.size() && address + i - 4 < historia.size(); ++i)
                historia[address + i - 4] = p[i];
        } else if (st >= S::KorektyOd && st <= S::KorektyDo) {
            std::copy_n(p.begin(), std::min<std::size_t>(p.size(), 256), korekty[st - S::KorektyOd].begin());
        } else if (st == S::StronaSurowa && !p.empty()) {
            std::vector<std::uint8_t> page(256, 0);
            std::copy_n(p.begin() + 1, std::min<std::size_t>(256, p.size() - 1), page.begin());
            stronyOprogramowania[p0] = page;
            Wyslij(T::OdpZapis, S::StronaSurowa, {p0, 0}, out);
            return;
        }
        Wyslij(T::OdpZapis, st, {0}, out);
        return;
    case T::Biezace: {
        kalibracja.Ramka();
        if (!ramkiTestu.empty()) {
            std::vector<std::uint8_t> ramka = std::move(ramkiTestu.front());
            ramkiTestu.pop_front();
            if (!ramka.empty())
                ramka[0] = static_cast<std::uint8_t>(bajtSesji);
            Wyslij(T::OdpBiezace, st, std::move(ramka), out);
            return;
        }
        std::vector<std::uint8_t> ramka = RamkaBiezaca();
        if (skalibrowany) {
            const std::uint8_t blok4[] = {
                UkladRamkiBiezacej::ZnacznikOdswiezenia, 0,
                static_cast<std::uint8_t>(++m_ramkiNaZywo % 10 == 0 ? UkladRamkiBiezacej::NoweWierszeMap : 0)};
            UkladRamkiBiezacej::WstawBlok4(ramka, blok4);
        }
        Wyslij(T::OdpBiezace, st, std::move(ramka), out);
        return;
    }
    case T::Komenda:
        switch (st) {
        case K::NastawyDomyslne:
            Domyslne();
            break;
        case K::Kalibracja:
            kalibracja.Polecenie(p0);
            break;
        case K::UstawieniaKalibracji:
            kalibracja.Ignoruj(p0);
            break;
        case K::WejscieDoBootloadera:
            bootloader = true;  // restarts into the boot loader without a reply
            return;
        case K::WyjscieZBootloadera:
            return;
        case K::KasujMapeBenzyny:
            mapaBenzyny.fill(0);
            break;
        case K::KasujMapeGazu:
            mapaGazu.fill(0);
            break;
        case K::KasujBledy:
            std::fill(bledy.begin(), bledy.end(), 0);
            break;
        case K::TrybPracy:
            trybPracy = 0;  // the switch to petrol
            break;
        case K::ZmianaAlgorytmu:
            nastawy[AdresNastawy::Algorytm] = p0;
            break;
        case K::KasujMnoznik2D:
            std::fill(mnoznik2D.begin(), mnoznik2D.end(), p0);
            break;
        case K::KasujKorekcjeObrotow:
            korekcjaObrotow.fill(p0);
            break;
        case K::KasujHistorie:
            historia.fill(0xFF);
            break;
        default:
            break;
        }
        Wyslij(T::OdpKomenda, st,
               {static_cast<std::uint8_t>(st == K::AktywneWtryskiwacze && maskaWtryskiwaczy >= 0 ? maskaWtryskiwaczy
                                                                                                 : p0)},
               out);
        return;
    case T::OdczytObd:
        if (st == S::PidyObd)
            Wyslij(T::OdpObd, S::PidyObd, pidy, out);
        return;
    default:
        return;
    }
}
