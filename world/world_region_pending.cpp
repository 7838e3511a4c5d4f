// The scenery region loader; stands in until it is built.
#include "world/world.h"

void load_region(int typeshift)
{
    PENDING();
    (void)typeshift;
}
