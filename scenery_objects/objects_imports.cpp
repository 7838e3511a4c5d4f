// The table of routines the scenery objects call above them, with the
// do-nothing entries a program that fills none of it runs with.
#include "scenery_objects/scenery_objects.h"

namespace {

void nothing() {}
void no_st(const float*, float* st) { st[0] = st[1] = 0.0f; }
void no_person(float, float, float, float, float) {}

}  // namespace

scenery_objects_imports_struct scenery_objects_imports = {
    .turn_lite_on = nothing,
    .turn_lite_off = nothing,
    .ret_lite_st = no_st,
    .ret_shadow_st = no_st,
    .OGL_person = no_person,
    .plot_cus_spec = nothing,
    .plot_flight_path_3d = nothing,
    .HUD_HOOPS_plot = nothing,
    .plot_vectors1 = nothing,
    .plot_vectors2 = nothing,
};
