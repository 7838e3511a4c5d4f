// The render's drawing passes that are built later; until then they draw
// nothing.
#include "render/render_local.h"

#include "sim/sim.h"

void plot_puffs()
{
    PENDING();
}

void OGL_rain()
{
    PENDING();
}

void OGL_windshield_effects(int is_frontview, float hail_rat, float ice_rat)
{
    PENDING();
    (void)is_frontview;
    (void)hail_rat;
    (void)ice_rat;
}
