// The simulator's start-up. Stands in until the simulation shell's start-up
// is built: the platform comes up and the flight view opens on it.
#include "sim/sim.h"

void init_sim()
{
    PENDING();
    clear_record(rel);
    clear_record(flt);
    MACIBM_init();
}
