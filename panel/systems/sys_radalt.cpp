// The radar altimeter: round dial, tape and digital forms, the decision-
// height knob and lamp, and the minimums call.
#include "cockpit_io/cockpit_io.h"
#include "panel/systems/systems_local.h"

#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "render/render.h"

namespace {

// Shared by every radar altimeter of the run, of either panel kind. The lamp
// flashes after start until it is first clicked.
int below_dh = 1;
int below_2500 = 1;
int flash_2500 = 1;
int tog = 0;
// the frame whose half-second tick last turned the blink phase: a second
// altimeter or a second render of the frame must not turn it back
unsigned tog_frame = 0;
bool tog_frame_seen = false;

constexpr float RA_ALERT_FT = 2500.0f;
constexpr int RA_SND_MINIMUMS = 50;

}  // namespace

float radalt_dial_angle(float h)
{
    return (h < 500.0f) ? h * 165.0f / 500.0f : 165.0f + (h - 500.0f) * 74.0f / 1500.0f;
}

void radalt_dh_knob(float x, float y)
{
    const float rate = (nav.radalt_bug_ft < 500.0f) ? 100.0f : 500.0f;
    nav.radalt_bug_ft += but_scroll(0, x, y, 10.0f, 10.0f, rate, 1);
    nav.radalt_bug_ft = fltlim(nav.radalt_bug_ft, 0.0f, RA_ALERT_FT);
}

void radalt_minimums(float h, bool powered)
{
    if (powered && h < nav.radalt_bug_ft && !below_dh) SOUND_play_buffer(RA_SND_MINIMUMS, 1.0f, 1.0f);
    // unpowered the height reads 0, so power coming back on the ground
    // makes no call
    below_dh = h < nav.radalt_bug_ft;
}

void update_radalt()
{
    const int code = ins_type;
    const bool powered = sys_avionics_powered();
    const float range = (code == 335) ? 2600.0f : RA_ALERT_FT;
    const float h = powered ? fltlim(flt[0].y_agl_mtr * con.mtrstoft, 0.0f, range) : 0.0f;
    const float dh = nav.radalt_bug_ft;

    radalt_minimums(h, powered);
    if (powered && h < RA_ALERT_FT && !below_2500) flash_2500 = 1;
    // unpowered the height reads 0, so power coming back on the ground
    // raises no alert
    below_2500 = h < RA_ALERT_FT;

    if (powered && mnw.puff2 && (!tog_frame_seen || tog_frame != scene_frame_serial)) {
        tog = !tog;
        tog_frame = scene_frame_serial;
        tog_frame_seen = true;
    }
    const bool lamp = powered && (below_dh || (flash_2500 && tog));

    switch (code) {
    case 334:
        plot_ins_overlay(0.0f, 0.0f, radalt_dial_angle(h), 0, 2.0f, 0, 1, 2);
        plot_ins_overlay(0.0f, 0.0f, radalt_dial_angle(fltlim(dh, 0.0f, RA_ALERT_FT)), 1, 2.0f, 0, 1, 2);
        if (lamp) plot_ins_overlay(-41.0f, 42.0f, 0.0f, 0, 1.0f, 1, 0, 1);
        if (but_mouse_region(-51.0f, 32.0f, -31.0f, 52.0f, 0)) flash_2500 = 0;
        radalt_dh_knob(43.0f, -47.0f);
        break;
    case 335:
        plot_solid_tape_vert(-2.0f, 6.0f, h, 0, 2);
        OGL_scissors(-19.0f * ins_size, -49.0f * ins_size, 20.0f * ins_size, 13.0f * ins_size);
        plot_solid_0_10_vert(-8.0f, -42.0f, dh, 3, 1, 2, 0);
        OGL_scissors_end();
        if (lamp) plot_ins_overlay(-2.0f, 51.0f, 0.0f, 0, 2.0f, 1, 0, 2);
        if (but_mouse_region(-12.0f, 41.0f, 8.0f, 61.0f, 0)) flash_2500 = 0;
        radalt_dh_knob(12.0f, -46.0f);
        break;
    case 336:
        if (!powered) break;
        if (h < RA_ALERT_FT) sys_readout(-26.0f, 0.0f, h, 4, 0, true);
        sys_readout(24.0f, 0.0f, dh, 4, 0, true);
        break;
    default: break;
    }
    nav.radalt_bug_ft = fltlim(nav.radalt_bug_ft, 0.0f, RA_ALERT_FT);
}
