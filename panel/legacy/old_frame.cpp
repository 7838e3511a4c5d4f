// The frame every legacy routine draws in: which atlas picture is current and
// where text starts.
#include "panel/legacy/legacy.h"
#include "records/rec_render.h"

#include <cmath>

namespace {

// The lit pictures need the cockpit light and a texture resolution of 2 or
// more; below that the unlit ones serve even at night.
bool old_panel_lit() { return ren.cockpit_lite_on != 0 && mnw.tex_res >= 2; }

}  // namespace

int near_tex() { return old_panel_lit() ? 471 : 470; }

int lin_tex() { return old_panel_lit() ? 473 : 472; }

void OLD_text_start(float x, float y, float* px, float* py)
{
    // std::round takes halves away from zero
    *px = std::round(x + mnw.win_x);
    *py = std::round(y + mnw.win_y) - 2.0f;
}
