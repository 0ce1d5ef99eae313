/*
 * Turns one moment's values into a live-data payload or a whole frame, and puts a block into a
 * payload's fourth block slot. Zakoduj writes blocks 1 to 3 into a zeroed full-length frame at
 * frame offsets, then returns everything from the header on. Ramka wraps that payload with the
 * start byte, length, type, subtype and checksum. WstawBlok4 finds block 4 by hopping over the
 * length bytes of the blocks before it.
 */
#include "WartosciRamki.h"

#include "Ramka.h"

#include <algorithm>

namespace {

// Little-endian; a word that would run past the end is skipped without notice.
void slowo(std::vector<std::uint8_t>& f, std::size_t i, int wartosc)
{
    const int w = std::clamp(wartosc, 0, 0xFFFF);
    if (i + 1 < f.size()) {
        f[i] = static_cast<std::uint8_t>(w & 0xFF);
        f[i + 1] = static_cast<std::uint8_t>(w >> 8);
    }
}

// Out-of-range values are clamped, not wrapped: -5 gives 0 and 300 gives 255.
std::uint8_t bajt(int wartosc)
{
    return static_cast<std::uint8_t>(std::clamp(wartosc, 0, 255));
}

}  // namespace

std::vector<std::uint8_t> WartosciRamki::Ramka(int cylindry) const
{
    using namespace UkladRamkiBiezacej;
    std::vector<std::uint8_t> f(Dlugosc, 0);
    const std::vector<std::uint8_t> p = Zakoduj(0, cylindry);
    std::copy(p.begin(), p.end(), f.begin() + Naglowek);
    // The payload length is split: its top two bits go to byte 1 and its low eight bits to byte 3.
    const int n = Dlugosc - Naglowek;
    f[0] = 0x55;
    f[1] = static_cast<std::uint8_t>((n >> 8) & 3);
    f[3] = static_cast<std::uint8_t>(n & 0xFF);
    f[4] = ::Ramka::Typy::OdpBiezace;
    f[5] = ::Ramka::PodtypBiezacych::TrybMapyAuto;
    // Byte 2 is still 0 here, so the checksum makes all the bytes sum to 0 mod 256; if the others
    // sum to 0x1A3, byte 2 becomes 0x5D.
    unsigned suma = 0;
    for (auto b : f)
        suma += b;
    f[2] = static_cast<std::uint8_t>((256 - (suma & 0xFF)) & 0xFF);
    return f;
}

std::vector<std::uint8_t> WartosciRamki::Zakoduj(int bajtSesji, int cylindry) const
{
    using namespace UkladRamkiBiezacej;
    // Built as a whole frame so that the offsets below are the frame offsets every reader uses.
    std::vector<std::uint8_t> f(Dlugosc, 0);
    f[6] = static_cast<std::uint8_t>(bajtSesji);
    f[7] = DlugoscBloku1;
    // The mode goes in bits 0 and 1, and bit 5 flags a current error.
    f[8] = static_cast<std::uint8_t>((tryb & 3) | (blad ? 0x20 : 0));
    f[9] = static_cast<std::uint8_t>((stacyjka ? 0x01 : 0) | (obrotyObecne ? 0x08 : 0));
    f[10] = bajt(typKomunikatu);
    f[11] = bajt(flagiKomunikatu);
    slowo(f, 12, obroty);
    f[14] = bajt(obciazenie);
    // Byte 17 closes block 1: the petrol injection time the controller reads its maps at, in
    // 0.1 ms, the mean of the cylinders' times (0.004 ms each, 25 to the 0.1 ms).
    const int cylindryCzasu = std::clamp(cylindry, 0, 8);
    if (cylindryCzasu > 0) {
        int suma = 0;
        for (std::size_t k = 0; k < static_cast<std::size_t>(cylindryCzasu); ++k)
            suma += czasBenzyny[k];
        // Rounded to the nearest 0.1 ms: four cylinders at 700 each sum to 2800, and (2800 + 50) /
        // 100 gives 28, which is 2.8 ms.
        f[17] = bajt((suma + 25 * cylindryCzasu / 2) / (25 * cylindryCzasu));
    }

    const int rodzina = Rodzina(cylindry);
    // Block 2's length byte follows block 1's length byte (frame byte 7) and its DlugoscBloku1
    // bytes.
    const std::size_t b = 8 + DlugoscBloku1;
    // Block 2's size depends on the family derived from the cylinder count.
    const int m = DlugoscBloku2(rodzina);
    f[b] = static_cast<std::uint8_t>(m);
    slowo(f, b + 1, map);
    slowo(f, b + 3, cisnienieGazu);
    slowo(f, b + 5, lambda1);
    slowo(f, b + 7, lambda2);
    f[b + 9] = bajt(poziomGazu);
    f[b + 10] = bajt(diodyPoziomu);
    slowo(f, b + 11, temperaturaReduktora + 128);
    slowo(f, b + 13, temperaturaGazu + 128);
    slowo(f, b + 15, akumulator);

    // Block 3's length byte follows block 2's m bytes.
    const std::size_t n = b + static_cast<std::size_t>(m) + 1;
    const int pary = std::clamp(cylindry, 0, 8);
    // Each cylinder takes four bytes: its petrol word, then its gas word.
    f[n] = static_cast<std::uint8_t>(4 * pary);
    for (std::size_t k = 0; k < static_cast<std::size_t>(pary); ++k) {
        slowo(f, n + 1 + 4 * k, czasBenzyny[k]);
        slowo(f, n + 3 + 4 * k, czasGazu[k]);
    }
    // Blocks 4, 5 and 6 stay empty: their length bytes are 0.
    return {f.begin() + Naglowek, f.end()};
}

void UkladRamkiBiezacej::WstawBlok4(std::vector<std::uint8_t>& ladunek, std::span<const std::uint8_t> blok)
{
    // Block 1's length byte is frame byte 7; each block's length byte follows the block before.
    std::size_t i = 7 - Naglowek;
    // Three hops move from block 1's length byte to block 4's.
    for (int k = 1; k < 4; ++k) {
        if (i >= ladunek.size())
            return;
        i += ladunek[i] + 1u;
    }
    // The payload is left untouched unless block 4 is empty and enough trailing bytes remain to
    // absorb the block.
    if (i >= ladunek.size() || ladunek[i] != 0 || ladunek.size() - i - 1 < blok.size())
        return;
    ladunek[i] = static_cast<std::uint8_t>(blok.size());
    ladunek.insert(ladunek.begin() + static_cast<std::ptrdiff_t>(i) + 1, blok.begin(), blok.end());
    // Trimming as many bytes as were inserted keeps the payload length unchanged, so a 12-byte
    // block drops the last 12 bytes.
    ladunek.resize(ladunek.size() - blok.size());
}
