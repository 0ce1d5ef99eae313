#include "KodekRamki.h"

#include "Ramka.h"

namespace KodekRamki {

std::uint8_t SumaBajtow(std::span<const std::uint8_t> bytes)
{
    unsigned sum = 0;
    for (std::uint8_t b : bytes)
        sum += b;
    return static_cast<std::uint8_t>(sum & 0xFF);
}

std::uint8_t SumaKontrolna(std::span<const std::uint8_t> frame)
{
    return static_cast<std::uint8_t>((256 - SumaBajtow(frame)) & 0xFF);
}

void Szyfruj(std::span<std::uint8_t> frame, const TablicaKluczy& table)
{
    if (frame.size() <= Ramka::Naglowek)
        return;
    std::uint8_t key = table[frame[Ramka::Losowy]];
    for (std::size_t i = Ramka::Naglowek; i < frame.size(); ++i) {
        const std::uint8_t plain = frame[i];
        frame[i] = static_cast<std::uint8_t>(plain ^ key);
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
        key = t;
        frame[i] = static_cast<std::uint8_t>(t ^ (i & 0xFF));
    }
}

QString Zrzut(const char* prefix, std::span<const std::uint8_t> frame)
{
    // Digits written straight into one buffer: the receiver dumps every frame it takes, so a
    // text per byte would cost more than the frame's decoding.
    static constexpr char cyfry[] = "0123456789ABCDEF";
    const QLatin1String poczatek(prefix);
    QString text;
    text.reserve(poczatek.size() + static_cast<qsizetype>(frame.size() * 3 + 4));
    text += poczatek;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        const char bajt[] = {' ', cyfry[frame[i] >> 4], cyfry[frame[i] & 0x0F]};
        text += QLatin1String(bajt, sizeof bajt);
        if (i == Ramka::Dlugosc || i == Ramka::Podtyp)
            text += QLatin1String("  ");
    }
    return text;
}

}  // namespace KodekRamki
