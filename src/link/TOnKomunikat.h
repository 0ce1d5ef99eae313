#pragma once

#include <cstdint>
#include <functional>

/// One notification among the subsystems: sender, code, number, value, an object, and the
/// bytes of a frame or block with their length, so no receiver reads past them.
using TOnKomunikat = std::function<void(int sender, int code, int number, int value, void* object,
                                        const std::uint8_t* data, int length)>;
