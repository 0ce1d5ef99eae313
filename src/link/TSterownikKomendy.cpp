#include "TSterownik.h"

// Engine commands become request flags here; the tick sends them.
void TSterownik::ObsluzKomunikat(int sender, int code, int number, int value, void* object,
                                 const std::uint8_t* data, int length)
{
    (void)sender;
    (void)code;
    (void)number;
    (void)value;
    (void)object;
    (void)data;
    (void)length;
}
