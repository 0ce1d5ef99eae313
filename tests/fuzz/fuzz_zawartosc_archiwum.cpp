// What the readers find once an archive has been opened and decrypted: the fuzzer's bytes are
// the entries, handed to the settings-file and recording decoders as the readers hand them,
// and applied the way opening a file applies them (into the controller image and the plan of
// what to send). Opening and decrypting the archive itself is fuzz_plik_archiwum's part.
//
// Input: one byte of switches, then the "set" entry, then two bytes (low first) giving the
// length of "trs.trs", its bytes, and "rsp.rsp" as the rest.
//   bits 0-1: 0 "set" is cut or padded to a settings file's size, 1 to a recording's size,
//             otherwise two bytes (low first) give its length
//   bit 2:    "rsp.rsp" was read (a recording's three entries)
//   bit 3:    "trs.trs" could not be read, for the reason its first byte names
//   bits 4-7: the blocks sent to the controller: settings, petrol map, gas map, RPM correction

#include "FuzzWspolne.h"
#include "ObrazSterownika.h"
#include "PlikOscyloskopu.h"
#include "PlikUstawien.h"
#include "UkladArchiwow.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

/// Reads a little-endian length of `n` bytes, 0 past the end.
std::size_t Dlugosc(std::span<const std::uint8_t>& b, int n)
{
    std::size_t v = 0;
    for (int i = 0; i < n; ++i) {
        if (b.empty())
            break;
        v |= static_cast<std::size_t>(b.front()) << (8 * i);
        b = b.subspan(1);
    }
    return v;
}

std::vector<std::uint8_t> Wez(std::span<const std::uint8_t>& b, std::size_t n, bool dopelnij)
{
    const std::size_t jest = std::min(n, b.size());
    std::vector<std::uint8_t> out(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(jest));
    b = b.subspan(jest);
    if (dopelnij)
        out.resize(n, 0);
    return out;
}

void Zastosuj(const ZawartoscUstawien& z, const WyborWysylki& wybor)
{
    std::array<std::uint8_t, ObrazSterownika::Rozmiar> obraz{};
    z.wpiszDoObrazu(obraz);
    for (const KrokWysylki& k : PlikUstawien::planWysylki(z, wybor)) {
        // The window copies each step into the image as it stands: a step must fit it.
        if (k.offsetObrazu > obraz.size() || k.bajty.size() > obraz.size() - k.offsetObrazu)
            __builtin_trap();
        std::copy(k.bajty.begin(), k.bajty.end(), obraz.begin() + static_cast<std::ptrdiff_t>(k.offsetObrazu));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzWspolne::Przygotuj();
    if (size < 1)
        return 0;
    const std::uint8_t przelaczniki = data[0];
    std::span<const std::uint8_t> reszta(data + 1, size - 1);

    std::vector<std::uint8_t> set;
    switch (przelaczniki & 3) {
    case 0:
        set = Wez(reszta, UkladArchiwow::RozmiarUstawien, true);
        break;
    case 1:
        set = Wez(reszta, UkladArchiwow::RozmiarOscyloskopu, true);
        break;
    default:
        set = Wez(reszta, Dlugosc(reszta, 2), false);
        break;
    }
    std::vector<std::uint8_t> trs = Wez(reszta, Dlugosc(reszta, 2), false);
    const std::span<const std::uint8_t> rsp = reszta;

    const WyborWysylki wybor{(przelaczniki & 16) != 0, (przelaczniki & 32) != 0, (przelaczniki & 64) != 0,
                             (przelaczniki & 128) != 0};

    if (const auto u = PlikUstawien::zWpisu(set))
        Zastosuj(u.wartosc(), wybor);

    WpisyOscyloskopu wpisy{set, std::nullopt, std::move(trs)};
    if (przelaczniki & 4)
        wpisy.rejestr = rsp;
    if (przelaczniki & 8) {
        constexpr int Powodow = static_cast<int>(BladArchiwum::ZaDuzeNagranie) + 1;
        const int powod = wpisy.ramki->empty() ? 0 : wpisy.ramki->front() % Powodow;
        wpisy.ramki = static_cast<BladArchiwum>(powod);
    }
    if (const auto o = PlikOscyloskopu::zWpisow(std::move(wpisy)); o && o->ustawienia)
        Zastosuj(*o->ustawienia, wybor);
    return 0;
}
