// Loading the scenery region; stands in until the region loader is built.
#include "world/world.h"

void load_region(int force)
{
    PENDING();
    (void)force;
}
