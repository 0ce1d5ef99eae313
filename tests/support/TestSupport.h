#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace testsupport {

/// Bytes from a compact hex text such as "55 00 AB"; spaces are ignored.
std::vector<std::uint8_t> hex(const char* text);

/// The text as a UTF-16LE file holds it: the byte-order mark, then each unit low byte first.
QByteArray utf16le(const QString& text);

/// n bytes that do not compress, the same for the same seed.
std::vector<std::uint8_t> losoweBajty(std::size_t n, unsigned ziarno);

}  // namespace testsupport
