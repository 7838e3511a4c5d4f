// The flights' main-loop passes without their drawing: while a flight has
// turned the passes' drawing off (fh_draw_passes), the frame's drawing and
// the buffer swap are left out of them. The flights' own program wraps both
// (tests/CMakeLists.txt); the benchmarks that share the harness time the
// real ones.
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"

#include <GL/gl.h>

std::vector<unsigned char>* fh_swap_grab = nullptr;
long fh_frames_shown = 0;

extern "C" {
void __real__Z21WORLD_scene_all_casesv();
void __real__Z17HOST_swap_buffersv();

// The frame's drawing. A picture helper's own call still draws, and so does
// every pass while the whole window is asked for (the view a picture needs
// is set up by the passes before it). A pass left undrawn still places the
// camera, which takes the view menu's actions (the replay switch among
// them), and finds the runway under the wheels, as the airports' pass does
// before it draws.
void __wrap__Z21WORLD_scene_all_casesv()
{
    if (fh_pass_draws()) {
        __real__Z21WORLD_scene_all_casesv();
        return;
    }
    WORLD_view_per_frame();
    scene_surface_reset();
    apt_surface_under_aircraft();
}

// Nor is a pass that drew nothing shown: the window's picture goes to the X
// server at every swap, which costs more than the pass itself.
void __wrap__Z17HOST_swap_buffersv()
{
    fh_frames_shown++;
    if (fh_swap_grab) {
        fh_swap_grab->resize((size_t)FH_SCREEN_W * FH_SCREEN_H * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, FH_SCREEN_W, FH_SCREEN_H, GL_RGB, GL_UNSIGNED_BYTE, fh_swap_grab->data());
    }
    if (fh_pass_draws()) __real__Z17HOST_swap_buffersv();
}
}
