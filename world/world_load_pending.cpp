// The database and scenery loaders; stand in until they are built.
#include "world/world.h"

void read_planet_nav()
{
    PENDING();
}

void load_region(int typeshift)
{
    PENDING();
    (void)typeshift;
}
