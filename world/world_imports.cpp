// The table of routines the world calls above it, with the do-nothing
// entries a program that fills none of it runs with.
#include "world/world.h"

namespace {

float no_ground(float, float, float* vx, float* vy, float* vz, int*, int*, int)
{
    *vx = *vy = *vz = 0.0f;
    return 0.0f;
}
void no_runway(int, int, float* corner_lat, float* corner_lon, float* corner_ele, int)
{
    for (int k = 0; k < 4; k++) corner_lat[k] = corner_lon[k] = corner_ele[k] = 0.0f;
}
int no_texture() { return 0; }
void no_st(const float*, float* st) { st[0] = st[1] = 0.0f; }
void no_stage(int) {}
void no_puff(float, float, float, float, float, float, float, int, float) {}
int draw_phase(int) { return 1; }
void no_start_airport() {}
int no_planes() { return 0; }
void no_radio_busy(float) {}
int no_tex_lites() { return 0; }

}  // namespace

world_imports_struct world_imports = {
    no_ground,
    no_runway,
    no_texture,
    no_st,
    no_st,
    no_stage,
    no_puff,
    draw_phase,
    no_start_airport,
    no_planes,
    no_radio_busy,
    no_tex_lites,
};
