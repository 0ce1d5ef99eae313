/*
 * Small byte helpers for tests: bytes from hex text, text as a UTF-16LE file with its byte-order
 * mark, and repeatable pseudo-random bytes from a seed.
 */
#include "TestSupport.h"

#include <random>

namespace testsupport {

std::vector<std::uint8_t> hex(const char* text)
{
    // Spaces are removed before decoding, so "55 00 AB" decodes as "5500AB".
    const QByteArray digits = QByteArray(text).replace(' ', "");
    const QByteArray raw = QByteArray::fromHex(digits);
    return {raw.begin(), raw.end()};
}

QByteArray utf16le(const QString& text)
{
    // The byte-order mark is FF FE, then each unit low byte first: "A" gives FF FE 41 00.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

std::vector<std::uint8_t> losoweBajty(std::size_t n, unsigned ziarno)
{
    // A fixed seed gives the same sequence every time; each byte is the low 8 bits of one draw.
    std::mt19937 los(ziarno);
    std::vector<std::uint8_t> out(n);
    for (auto& b : out)
        b = static_cast<std::uint8_t>(los());
    return out;
}

}  // namespace testsupport
