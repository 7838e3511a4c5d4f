// The table of routines aircraft drawing calls above it, with the do-nothing
// entries a program that fills none of it runs with.
#include "aircraft_draw/aircraft_draw.h"

namespace {

void no_light(float, float, float, float, float, float, float, float, int, int, int, int) {}
void zero_axes(float, float right[3], float up[3])
{
    for (int i = 0; i < 3; i++) right[i] = up[i] = 0.0f;
}
void no_chute(float*, float*, float, float) {}
int all_planes(int numacf, int) { return numacf; }
void no_object(int, int, float, float, float, float, float, float, int, int, int) {}

}  // namespace

aircraft_draw_imports_struct aircraft_draw_imports = {
    .util_point_lite_draw = no_light,
    .util_camera_axes = zero_axes,
    .plot_chute = no_chute,
    .planes_to_handle = all_planes,
    .plot_build_obj = no_object,
};
