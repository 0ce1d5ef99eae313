#pragma once

#include <cstdint>
#include <vector>

namespace testsupport {

/// Bytes from a compact hex text such as "55 00 AB"; spaces are ignored.
std::vector<std::uint8_t> hex(const char* text);

}  // namespace testsupport
