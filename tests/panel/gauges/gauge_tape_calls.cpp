// Wrappers of the moving-tape plotters, so the gauge tests see what the
// gauges hand them (the linker sends the calls here, --wrap).
#include "tests/panel/panel_test_support.h"

extern "C" {
void __real__Z20plot_solid_tape_vertfffii(float a0, float a1, float a2, int a3, int a4);
void __real__Z20plot_solid_tape_horzfffiii(float a0, float a1, float a2, int a3, int a4, int a5);

void __wrap__Z20plot_solid_tape_vertfffii(float a0, float a1, float a2, int a3, int a4)
{
    if (pc_record_leaf("plot_solid_tape_vert", {a0, a1, a2, (float)a3, (float)a4}))
        __real__Z20plot_solid_tape_vertfffii(a0, a1, a2, a3, a4);
}
void __wrap__Z20plot_solid_tape_horzfffiii(float a0, float a1, float a2, int a3, int a4, int a5)
{
    if (pc_record_leaf("plot_solid_tape_horz", {a0, a1, a2, (float)a3, (float)a4, (float)a5}))
        __real__Z20plot_solid_tape_horzfffiii(a0, a1, a2, a3, a4, a5);
}
}
