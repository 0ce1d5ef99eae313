#pragma once

#include <cstdint>
#include <functional>

/// A numbered message between subsystems: sender, code, number, value, an object and a block
/// of bytes with its length, so that no receiver reads past the frame or block it was given.
/// The data is valid only during the call.
using TOnKomunikat = std::function<void(int sender, int code, int number, int value, void* object,
                                        const std::uint8_t* data, int length)>;
