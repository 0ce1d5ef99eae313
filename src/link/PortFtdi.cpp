/*
 * Picks the FTDI device by its stored serial number, falling back to index 0.
 */
#include "PortFtdi.h"

namespace portftdi {

int WybierzUrzadzenie(const std::vector<TNazwaPortu>& urzadzenia, const QString& zapisanyNumerSeryjny)
{
    for (const TNazwaPortu& u : urzadzenia) {
        if (u.serial == zapisanyNumerSeryjny)
            return u.index;
    }
    return 0;
}

}  // namespace portftdi
