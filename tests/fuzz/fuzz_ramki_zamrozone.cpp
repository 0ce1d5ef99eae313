// The freeze-frame area: every record decoded for each cylinder count, the record size the
// window uses and odd ones.

#include "RamkaZamrozona.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int cylindrow = data[0] % 10;
    const std::span<const std::uint8_t> obszar(data + 1, size - 1);
    for (int rozmiar : {64, 1, 17, 0})
        (void)TRamkaZamrozona::DekodujObszar(obszar, rozmiar, cylindrow);
    (void)TRamkaZamrozona::Dekoduj(obszar, cylindrow);
    return 0;
}
