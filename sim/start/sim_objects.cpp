// The simulator's settings the object drawing reads (the renderer, whose
// object drawing the companion programs link too, never sees the settings
// header).
#include "records/rec_stg.h"
#include "sim/sim.h"

int SIM_draw_tex_lites()
{
    return stg.drawtexlites;
}
