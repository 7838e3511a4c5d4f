// Computer-flown traffic placement; stands in until it is built: no other
// aircraft is loaded.
#include "sim/sim.h"

void get_random_plane(int p)
{
    PENDING();
    (void)p;
}

void init_flt_p_other_ai(int p)
{
    PENDING();
    (void)p;
}
