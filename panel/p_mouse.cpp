// Mouse regions of the current panel slot: boxes, buttons and knobs.
#include "panel/panel_local.h"
#include "records/rec_msc.h"

namespace {

// The box test all regions share; outlines the box when hot spots are shown
// (menu or not).
bool pm_box(float x1, float y1, float x2, float y2)
{
    const float s = ins_size;
    if (msc.show_hotspots)
        OGL_framerect(52, 0.5f, x1 * s, y1 * s, (x2 - x1) * s, (y2 - y1) * s);
    // While a menu is up no region answers, so a click on the menu cannot also work a switch under
    // it.
    if (mnw.menu_up != -1) return false;
    const float dx = mnw.mx - mnw.win_x;
    const float dy = mnw.my - mnw.win_y;
    // The box scales with the instrument but the mouse offset does not: a corner at 10 with size
    // 1.5 reaches 15 pixels. Edges count as inside.
    return x1 * s <= dx && dx <= x2 * s && y1 * s <= dy && dy <= y2 * s;
}

}  // namespace

bool in_ins_box(float x1, float y1, float x2, float y2) { return pm_box(x1, y1, x2, y2); }

bool but_mouse_region(float x1, float y1, float x2, float y2, int constant_drag)
{
    if (!pm_box(x1, y1, x2, y2)) return false;
    // the engine-lever and flap handles show the grab cursor
    mnw.cursor_type = (ins_type >= 47 && ins_type <= 64) ? 11 : 10;
    // The cursor is set in any pass, but a press is reported only in the input pass, so a drawing
    // pass does not act on it again.
    if (!panel_input_pass) return false;
    if (constant_drag == 0) return mnw.mouse_clicked != 0;
    return mnw.now_dragging != 0;
}

// Returns a signed step for a square reaching s either side of x, y. but_typ picks the dividing
// line, and a mouse exactly on it gives 0.
float but_scroll(int but_typ, float x, float y, float s, float rate1, float rate2, int keep_going)
{
    if (!pm_box(x - s, y - s, x + s, y + s)) return 0.0f;
    float mag = 0.0f;
    if (panel_input_pass) {
        if (mnw.mouse_clicked) mag = rate1;
        // A held button replaces the click's step: rate2 of 10 with prd_FM of 0.02 adds 0.2 per
        // pass.
        if (mnw.delay_dragging && keep_going) mag = rate2 * mnw.prd_FM;
    }
    const float dx = mnw.mx - (x * ins_size + mnw.win_x);
    const float dy = mnw.my - (y * ins_size + mnw.win_y);
    switch (but_typ) {
    case 0:
        // The split is the falling diagonal: at dx 3, dy -5 the mouse is below it, and the step is
        // negative.
        if (dx < -dy) {
            mnw.cursor_type = (s > 10.0f) ? 4 : 2;
            return -mag;
        }
        if (dx > -dy) {
            mnw.cursor_type = (s > 10.0f) ? 5 : 3;
            return mag;
        }
        return 0.0f;
    case 1:
        if (dy < 0.0f) {
            mnw.cursor_type = 6;
            return -mag;
        }
        if (dy > 0.0f) {
            mnw.cursor_type = 7;
            return mag;
        }
        return 0.0f;
    case 2:
        if (dx < 0.0f) {
            mnw.cursor_type = 8;
            return -mag;
        }
        if (dx > 0.0f) {
            mnw.cursor_type = 9;
            return mag;
        }
        return 0.0f;
    default: return 0.0f;
    }
}
