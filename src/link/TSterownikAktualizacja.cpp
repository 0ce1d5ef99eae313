// The firmware upload through the boot loader: the page loop the tick serves while the update
// mode is on (level 40).

#include "TSterownik.h"

void TSterownik::PetlaStronOprogramowania()
{
    // The upload itself (loading the image, sending and acknowledging the pages) joins here.
}
