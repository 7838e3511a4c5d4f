// The planet: its constants in the shared records.
#include "world/world.h"

void set_planet_specs(int planet)
{
    PENDING();
    env.planet = planet;
}
