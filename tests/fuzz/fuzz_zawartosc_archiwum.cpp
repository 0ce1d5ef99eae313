// What the readers find once an archive has been opened and decrypted: the fuzzer's bytes are
// packed as the entries of a properly encrypted archive under this site's password, then read
// back by the settings-file and recording readers and applied the way opening a file applies
// them (into the controller image and the plan of what to send).
//
// Input: one byte of switches, then the "set" entry, then two bytes (low first) giving the
// length of "trs.trs", its bytes, and "rsp.rsp" as the rest.
//   bits 0-1: 0 "set" is cut or padded to a settings file's size, 1 to a recording's size,
//             otherwise two bytes (low first) give its length
//   bit 2:    a recording's three entries instead of a settings file's one

#include "ArchiwumZip.h"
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

void Zastosuj(const ZawartoscUstawien& z)
{
    std::array<std::uint8_t, ObrazSterownika::Rozmiar> obraz{};
    z.wpiszDoObrazu(obraz);
    for (int wybor = 0; wybor < 16; ++wybor) {
        const WyborWysylki w{(wybor & 1) != 0, (wybor & 2) != 0, (wybor & 4) != 0, (wybor & 8) != 0};
        for (const KrokWysylki& k : PlikUstawien::planWysylki(z, w)) {
            // The window copies each step into the image as it stands: a step must fit it.
            if (k.offsetObrazu > obraz.size() || k.bajty.size() > obraz.size() - k.offsetObrazu)
                __builtin_trap();
            std::copy(k.bajty.begin(), k.bajty.end(), obraz.begin() + static_cast<std::ptrdiff_t>(k.offsetObrazu));
        }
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
    const std::vector<std::uint8_t> trs = Wez(reszta, Dlugosc(reszta, 2), false);
    const std::vector<std::uint8_t> rsp(reszta.begin(), reszta.end());

    std::vector<ArchiwumZip::Wpis> wpisy{{UkladArchiwow::WpisUstawien, set}};
    if (przelaczniki & 4) {
        wpisy.push_back({UkladArchiwow::WpisRamek, trs});
        wpisy.push_back({UkladArchiwow::WpisRejestru, rsp});
    }
    const QString plik = FuzzWspolne::Plik({}, ".orvoSet");
    const QByteArray haslo = ArchiwumZip::hasloStrony();
    if (!ArchiwumZip::zapisz(plik, haslo, wpisy))
        return 0;

    if (const auto u = PlikUstawien::odczytaj(plik, haslo))
        Zastosuj(u.wartosc());
    if (const auto o = PlikOscyloskopu::odczytaj(plik, haslo); o && o->ustawienia)
        Zastosuj(*o->ustawienia);
    return 0;
}
