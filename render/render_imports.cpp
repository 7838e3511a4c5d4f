// The table of routines the renderer calls above it, with the do-nothing
// entries a program that fills none of it runs with.
#include "render/render.h"

namespace {

void no_flight_start(int, int) {}
int no_tex_lites() { return 0; }

}  // namespace

render_imports_struct render_imports = {
    .init_flt_0 = no_flight_start,
    .SIM_draw_tex_lites = no_tex_lites,
};
