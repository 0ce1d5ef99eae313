/*
 * Works on the raw bytes of controller frames: a modulo-256 byte sum and the checksum that zeroes
 * it, in-place scrambling of request payloads and descrambling of replies, and a hex text dump for
 * logging. Both ciphers leave the six header bytes alone and start their key at table[frame byte
 * 1], then chain it byte by byte through the payload.
 */
#include "KodekRamki.h"

#include "Ramka.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace KodekRamki {

std::uint8_t SumaBajtow(std::span<const std::uint8_t> bytes)
{
    // The sum runs in unsigned and only its low byte is kept, e.g. 0xFF + 0x02 = 0x101 gives 0x01.
    unsigned sum = 0;
    for (std::uint8_t b : bytes)
        sum += b;
    return static_cast<std::uint8_t>(sum & 0xFF);
}

std::uint8_t SumaKontrolna(std::span<const std::uint8_t> frame)
{
    // A sum of 0x01 gives 0xFF, so the frame then sums to 0x100, i.e. 0; a sum of 0 gives 256 &
    // 0xFF = 0.
    return static_cast<std::uint8_t>((256 - SumaBajtow(frame)) & 0xFF);
}

void Szyfruj(std::span<std::uint8_t> frame, const TablicaKluczy& table)
{
    // A frame with no payload stays as it is.
    if (frame.size() <= Ramka::Naglowek)
        return;
    std::uint8_t key = table[frame[Ramka::Losowy]];
    for (std::size_t i = Ramka::Naglowek; i < frame.size(); ++i) {
        const std::uint8_t plain = frame[i];
        frame[i] = static_cast<std::uint8_t>(plain ^ key);
        // The next key is the plain byte just scrambled.
        key = plain;
    }
}

void Deszyfruj(std::span<std::uint8_t> frame, const TablicaKluczy& table)
{
    if (frame.size() <= Ramka::Naglowek)
        return;
    std::uint8_t key = table[frame[Ramka::Losowy]];
    for (std::size_t i = Ramka::Naglowek; i < frame.size(); ++i) {
        const std::uint8_t t = static_cast<std::uint8_t>(frame[i] ^ key);
        // The chained key is the byte after the key is taken off but before the position is; the
        // low byte of the index is then removed, e.g. 0x06 at the first payload byte.
        key = t;
        frame[i] = static_cast<std::uint8_t>(t ^ (i & 0xFF));
    }
}

namespace {

// " XX" for every byte value: a dump writes each byte with one copy.
constexpr auto kTekstyBajtow = [] {
    constexpr char cyfry[] = "0123456789ABCDEF";
    std::array<std::array<char16_t, 3>, 256> t{};
    for (std::size_t b = 0; b < t.size(); ++b)
        t[b] = {u' ', static_cast<char16_t>(cyfry[b >> 4]), static_cast<char16_t>(cyfry[b & 0x0F])};
    return t;
}();

}  // namespace

QString Zrzut(const char* prefix, std::span<const std::uint8_t> frame)
{
    // Written straight into one text of its final length: the receiver dumps every frame it
    // takes, so a text or a call per byte would cost more than the frame's decoding.
    const QLatin1String poczatek(prefix);
    // Two blanks go after byte 3 and after byte 5, each only if the frame reaches it; a 7-byte
    // frame needs 21 + 4 characters after the prefix.
    const std::size_t odstepy = 2 * static_cast<std::size_t>(frame.size() > Ramka::Dlugosc)
        + 2 * static_cast<std::size_t>(frame.size() > Ramka::Podtyp);
    QString text(poczatek.size() + static_cast<qsizetype>(frame.size() * 3 + odstepy), Qt::Uninitialized);
    QChar* z = text.data();
    for (const char c : poczatek)
        *z++ = QLatin1Char(c);
    auto bajt = [&z](std::uint8_t b) {
        // Copies the three 16-bit units of " XX" into the QChar storage, which is 16-bit too.
        std::memcpy(static_cast<void*>(z), kTekstyBajtow[b].data(), sizeof kTekstyBajtow[b]);
        z += kTekstyBajtow[b].size();
    };
    const std::size_t naglowek = std::min(frame.size(), Ramka::Naglowek);
    for (std::size_t i = 0; i < naglowek; ++i) {
        bajt(frame[i]);
        if (i == Ramka::Dlugosc || i == Ramka::Podtyp) {
            *z++ = QLatin1Char(' ');
            *z++ = QLatin1Char(' ');
        }
    }
    for (const std::uint8_t b : frame.subspan(naglowek))
        bajt(b);
    return text;
}

}  // namespace KodekRamki
