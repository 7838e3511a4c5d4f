// The simulator's settings the object drawing reads (the world library never
// sees the settings header).
#include "sim/sim.h"

int SIM_draw_tex_lites()
{
    return stg.drawtexlites;
}
