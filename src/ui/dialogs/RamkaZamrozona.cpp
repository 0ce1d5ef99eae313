/*
 * Turns raw freeze-frame bytes into TRamkaZamrozona values. Dekoduj reads one record at fixed
 * offsets and scales each field. DekodujObszar walks a memory area in steps of the given record
 * size, decodes each whole record and keeps those whose error code is neither 0 nor 255. A read
 * past the end of a short span yields 0, so a shortened record still decodes.
 */
#include "RamkaZamrozona.h"

#include <algorithm>

namespace {

// Record layout.
namespace Bajt {
constexpr int Kod = 0;
constexpr int Bajt1 = 1;
constexpr int Godziny = 2;  // big-endian
constexpr int Minuty = 4;
constexpr int Sekundy = 5;
constexpr int Obroty = 6;  // big-endian, rpm / 10
constexpr int Map = 8;
constexpr int CisnienieGazu = 9;
constexpr int Lambda1 = 10;
constexpr int Lambda2 = 11;
constexpr int TemperaturaReduktora = 12;
constexpr int TemperaturaGazu = 13;
constexpr int Obciazenie = 14;
constexpr int Bajt15 = 15;
constexpr int Wtryski = 32;  // 4 bytes per cylinder, little-endian words
}  // namespace Bajt
// The size of the layout: the last cylinder word ends at byte 32 + 4*7 + 3 = 63.
constexpr int RozmiarRekordu = 64;

constexpr double JednostkaCisnienia = 0.01;
constexpr double JednostkaLambdy = 0.02;
constexpr double JednostkaCzasu = 0.004;
constexpr double JednostkaDrugiejWartosci = 0.1;
// The offset lets one byte hold values below zero: byte 100 gives -28 and byte 200 gives 72.
constexpr int PrzesuniecieTemperatury = 128;

}  // namespace

TRamkaZamrozona TRamkaZamrozona::Dekoduj(std::span<const std::uint8_t> rekord, int cylindrow)
{
    // An index past the span reads as 0 rather than reading beyond it.
    const auto b = [&rekord](int i) -> int {
        return static_cast<std::size_t>(i) < rekord.size() ? rekord[static_cast<std::size_t>(i)] : 0;
    };
    TRamkaZamrozona r;
    r.KodBledu = b(Bajt::Kod);
    r.Bajt1 = b(Bajt::Bajt1);
    // Big-endian: bytes 1 and 2 give 1*256 + 2 = 258.
    r.Godziny = b(Bajt::Godziny) * 256 + b(Bajt::Godziny + 1);
    r.Minuty = b(Bajt::Minuty);
    r.Sekundy = b(Bajt::Sekundy);
    // Bytes 1 and 44 give 300, and times 10 that is 3000.
    r.Obroty = (b(Bajt::Obroty) * 256 + b(Bajt::Obroty + 1)) * 10;
    // One step is 0.01, so byte 150 gives 1.5.
    r.Map = b(Bajt::Map) * JednostkaCisnienia;
    r.CisnienieGazu = b(Bajt::CisnienieGazu) * JednostkaCisnienia;
    r.Lambda1 = b(Bajt::Lambda1) * JednostkaLambdy;
    r.Lambda2 = b(Bajt::Lambda2) * JednostkaLambdy;
    r.TemperaturaReduktora = b(Bajt::TemperaturaReduktora) - PrzesuniecieTemperatury;
    r.TemperaturaGazu = b(Bajt::TemperaturaGazu) - PrzesuniecieTemperatury;
    r.Obciazenie = b(Bajt::Obciazenie);
    for (int i = 0; i < 3; ++i)
        r.Bajty15_17[static_cast<std::size_t>(i)] = b(Bajt::Bajt15 + i);
    // Every cylinder the controller has, an odd count included; the first four always.
    const int dekodowanych = std::clamp(cylindrow, 4, 8);
    for (int k = 0; k < dekodowanych; ++k) {
        const int o = Bajt::Wtryski + 4 * k;
        // Each cylinder has two little-endian words: the first goes to the even slot in steps of
        // 0.004, so bytes 250 and 0 give 1.0, and the second goes to the odd slot in steps of 0.1.
        r.Wtryski[static_cast<std::size_t>(2 * k)] = (b(o) | (b(o + 1) << 8)) * JednostkaCzasu;
        r.Wtryski[static_cast<std::size_t>(2 * k + 1)] = (b(o + 2) | (b(o + 3) << 8)) * JednostkaDrugiejWartosci;
    }
    return r;
}

std::vector<TRamkaZamrozona> TRamkaZamrozona::DekodujObszar(std::span<const std::uint8_t> obszar, int rozmiarRekordu,
                                                            int cylindrow)
{
    std::vector<TRamkaZamrozona> wynik;
    // A record size smaller than the layout would read records over each other; none is read.
    if (rozmiarRekordu < RozmiarRekordu)
        return wynik;
    // Reads only whole records: a 200-byte area with size 64 is read at 0, 64 and 128, and its
    // last 8 bytes are left out.
    for (std::size_t o = 0; o + static_cast<std::size_t>(rozmiarRekordu) <= obszar.size();
         o += static_cast<std::size_t>(rozmiarRekordu)) {
        const TRamkaZamrozona r = Dekoduj(obszar.subspan(o, static_cast<std::size_t>(rozmiarRekordu)), cylindrow);
        // Codes 0 and 255 count as empty slots and are skipped.
        if (r.KodBledu != 0 && r.KodBledu != 255)
            wynik.push_back(r);
    }
    return wynik;
}
