// The render's set-up stage, colour step and drawing passes that are built
// later. Until then the set-up sees as far as the ground visibility, with
// the light straight overhead, and the passes draw nothing.
#include "render/render_local.h"

#include "sim/sim.h"

void scene_setup_stage(scene_pass* sp)
{
    PENDING();
    sp->far_dis = atm.vis_ground > 0.0f ? atm.vis_ground : 20000.0f;
    sp->near_dis = 1.0f;
    sp->ogl_fog_dis = sp->far_dis;
    sp->planet_geo_is_vis = 0;
}

void scene_colour_stage(scene_pass* sp)
{
    PENDING();
    (void)sp;
}

void scene_sky(const scene_pass& sp)
{
    PENDING();
    (void)sp;
}

void scene_planet()
{
    PENDING();
}

void terrain_grid_2d_3d(float (*xyz)[401][3], int dims, int all_cells, int borders)
{
    PENDING();
    (void)xyz;
    (void)dims;
    (void)all_cells;
    (void)borders;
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
