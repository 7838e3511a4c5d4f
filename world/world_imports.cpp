// The table of routines the world calls above it, with the do-nothing
// entries a program that fills none of it runs with.
#include "world/world.h"

namespace {

float no_ground(float, float, float* vx, float* vy, float* vz, int*, int*, int)
{
    *vx = *vy = *vz = 0.0f;
    return 0.0f;
}
void no_stage(int) {}
void no_puff(float, float, float, float, float, float, float, int, float) {}
void no_start_airport() {}
int no_planes() { return 0; }
void no_radio_busy(float) {}
void no_lists(int) {}
void no_list() {}

}  // namespace

world_imports_struct world_imports = {
    .find_local_y = no_ground,
    .init_world_rendering = no_stage,
    .spawn_puff = no_puff,
    .get_basic_specs_with_apt_ID = no_start_airport,
    .SIM_planes_handled = no_planes,
    .SIM_set_radio_busy_fac = no_radio_busy,
    .obj_compile_lists = no_lists,
    .planet_build_globe = no_list,
    .planet_build_sphere = no_list,
};
