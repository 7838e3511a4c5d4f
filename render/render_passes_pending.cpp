// The render's drawing passes that are built later; until then they draw
// nothing.
#include "render/render_local.h"

#include "sim/sim.h"

#include <GL/gl.h>

void scene_sky(const scene_pass& sp)
{
    PENDING();
    (void)sp;
    // until the sky is drawn over it, each render starts from the fog
    // colour with the depth cleared
    glClearColor(ren.fog_rgb[0], ren.fog_rgb[1], ren.fog_rgb[2], 1.0f);
    glDepthMask(GL_TRUE);   // a clear writes no depth through a closed mask
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void scene_planet()
{
    PENDING();
}

void cloud_plot()
{
    PENDING();
}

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
