// The legacy timer-and-clock read-out, stormscope, radar altimeter and
// total-energy variometer. Their rules (the timer button, the strike ring,
// the dial law, decision-height knob and minimums call, the energy rate and
// tones) are the current panel's; what is drawn here is the legacy atlas's.
#include "panel/legacy/legacy_local.h"

#include <cmath>
#include <cstdio>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/controls/controls.h"
#include "panel/systems/systems.h"
#include "records/rec_stg.h"

namespace {

bool old_bus_powered() { return tot_volt_avail() > 0.1f; }

// ---------------------------------------------------------------------------
// State kept for the run, one for every instrument of its kind
// ---------------------------------------------------------------------------

int timer_face = 0;   // 0 the timer, 1 the time of day
int vario_audio = 1;  // the variometer's tones are switched on

constexpr float RADALT_TOP_FT = 2500.0f;
// Strikes are drawn within this many pixels of the centre, 0.25 a mile at
// size 1.
constexpr float STORM_RING_PX = 44.0f;

}  // namespace

// ===========================================================================
// Timer and clock
// ===========================================================================

void OLD_update_timer()
{
    if (!old_bus_powered()) return;
    struct row {
        int code;
        float y0;
        int charset, color;
    };
    static constexpr row rows[] = {{343, -10, 115, 0}, {344, -10, 113, 43}, {345, -25, 115, 0}, {346, -25, 113, 43}};
    row r = rows[0];
    for (const row& c : rows)
        if (c.code == ins_type) r = c;

    if (OLD_but_mouse_region(-23.0f, r.y0 - 8.0f, -7.0f, r.y0 + 8.0f, 0)) timer_face = (timer_face + 1) % 2;
    if (OLD_but_mouse_region(7.0f, r.y0 - 8.0f, 23.0f, r.y0 + 8.0f, 0) && timer_face == 0) clk_timer_press();

    int left = 0, right = 0;
    if (timer_face == 0)
        clk_timer(left, right);
    else
        clk_hours_minutes(mnw.locl_time, left, right);
    char text[500];
    std::snprintf(text, sizeof text, "%02d:%02d", left, right);
    OLD_OGL_string(r.color, -15.0f * ins_size, 4.0f * ins_size, text, 9999.0f, r.charset);
}

// ===========================================================================
// Stormscope
// ===========================================================================

void OLD_update_stormscope()
{
    if (!old_bus_powered()) return;
    storm_record();
    storm_strike live[STORM_STRIKES];
    const int n = storm_live(live);
    for (int i = 0; i < n; i++) {
        const float r = live[i].nm * 0.25f * ins_size;
        if (!(r < STORM_RING_PX)) continue;
        OLD_OGL_string(44, r * std::sin(live[i].brg) - 2.0f, r * std::cos(live[i].brg) - 2.0f, "+", 9999.0f,
                       110);
    }
}

// ===========================================================================
// Radar altimeter
// ===========================================================================

void OLD_update_radalt()
{
    const bool powered = stg.avionics && old_bus_powered();
    const float h = powered ? old_hold(flt[0].y_agl_mtr * con.mtrstoft, 0.0f, RADALT_TOP_FT) : 0.0f;
    switch (ins_type) {
    case 334:
        OLD_plot_INS_needle(0.0f, 0.0f, radalt_dial_angle(nav.radalt_bug_ft), 57);
        OLD_plot_INS_needle(0.0f, 0.0f, radalt_dial_angle(h), 56);
        radalt_dh_knob(44.0f, -47.0f);
        break;
    case 335: {
        OLD_plot_clear_tape(0, 1, -13.0f, 9.0f, 0.0f, 58.0f, -999.0f, h, 20.0f, 100, 0.25f * ins_size, 1, 0, 110);
        // the bug's quarter pixel a foot matches the tape at size 1 only
        const float d = (nav.radalt_bug_ft - h) * 0.25f;
        if (d >= -54.0f && d <= 54.0f) OGL_fillrect(1, 1.0f, -13.0f, d - 3.0f, 4.0f, 5.0f);
        break;
    }
    case 336:
        if (!powered) break;
        if (h < RADALT_TOP_FT) OLD_OGL_number(43, -26.0f * ins_size, -4.0f * ins_size, h, 4, 0, 0, 112);
        OLD_OGL_number(43, 24.0f * ins_size, -4.0f * ins_size, nav.radalt_bug_ft, 4, 0, 0, 112);
        break;
    default: break;
    }
    radalt_minimums(h, powered);
}

// ===========================================================================
// Total-energy variometer
// ===========================================================================

void OLD_update_totenergy()
{
    const float v = vario_reading();
    OLD_plot_INS_needle(0.0f, 0.0f, vario_needle_angle(v), 58);
    if (OLD_but_mouse_region(34.0f, -55.0f, 54.0f, -35.0f, 0)) vario_audio = !vario_audio;
    if (vario_audio) OLD_plot_INS_handle(44.0f * ins_size, -45.0f * ins_size, 0);
    vario_tones(v, vario_audio, ins_type);
}
