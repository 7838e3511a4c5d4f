// The legacy autopilot panel: engage buttons with their lamps, the mode
// annunciators, and the selector knobs and windows of the four targets. A
// button sends the key bound to its command, as the current panel's does;
// the targets keep the current panel's ranges and step grids.
#include "panel/legacy/legacy_local.h"

#include <cmath>

#include "panel/flight/flight.h"

namespace {

enum old_field { OF_THRO,
                 OF_HDNG,
                 OF_ALT,
                 OF_HNAV,
                 OF_VNAV,
                 OF_BACK };

int old_field_value(old_field f)
{
    switch (f) {
    case OF_THRO: return nav.mode_thro;
    case OF_HDNG: return nav.mode_hdng;
    case OF_ALT: return nav.mode_alt_;
    case OF_HNAV: return nav.mode_hnav;
    case OF_VNAV: return nav.mode_vnav;
    default: return nav.loc_is_back != 0 ? 1 : 0;
    }
}

// An engage button in its three styles: the key command a click sends (0 the
// back-course button, which toggles its flag), the field its lamp shows, the
// value that lights it and the armed value that shows the armed lamp (0 for
// none; the captured value lights it too).
struct old_button {
    int first_code;
    int command;
    old_field field;
    int on, armed, captured;
};
constexpr old_button old_buttons[] = {
    {242, 10, OF_THRO, 10, 0, 0},
    {245, 11, OF_HDNG, 11, 0, 0},
    {399, 12, OF_HDNG, 12, 0, 0},
    {441, 13, OF_ALT, 13, 0, 0},
    {257, 14, OF_ALT, 14, 0, 0},
    {254, 15, OF_ALT, 15, 0, 0},
    {266, 16, OF_ALT, 16, 0, 0},
    {269, 17, OF_ALT, 17, 0, 0},
    {251, 18, OF_HNAV, 19, 18, 19},
    {260, 20, OF_VNAV, 21, 20, 21},
    {263, 0, OF_BACK, 1, 0, 0},
};

struct old_annunciator {
    int code;
    old_field field;
    int on, also;  // lit by either value
};
constexpr old_annunciator old_annunciators[] = {
    {272, OF_THRO, 10, 10},
    {273, OF_HDNG, 11, 11},
    {402, OF_HDNG, 12, 12},
    {444, OF_ALT, 13, 13},
    {277, OF_ALT, 14, 14},
    {276, OF_ALT, 15, 15},
    {280, OF_ALT, 16, 16},
    {281, OF_ALT, 17, 17},
    {275, OF_HNAV, 18, 19},
    {278, OF_VNAV, 20, 21},
    {279, OF_BACK, 1, 1},
};

const old_button* old_button_of(int code)
{
    for (const old_button& b : old_buttons)
        if (code >= b.first_code && code < b.first_code + 3) return &b;
    return nullptr;
}

void old_engage_button(const old_button& b, bool test)
{
    if (OLD_but_mouse_region(-12.0f, -12.0f, 12.0f, 12.0f, 0)) {
        if (b.command == 0)
            nav.loc_is_back = nav.loc_is_back == 0 ? 1 : 0;
        else
            otto_key_command(b.command);
    }
    const int v = old_field_value(b.field);
    const bool armed = b.armed != 0 && v == b.armed;
    if (!(v == b.on || armed || test)) return;
    OLD_plot_INS_handle(0.0f, 0.0f, 0);
    OLD_plot_INS_handle(0.0f, 0.0f, armed ? 1 : 2);
}

// The four targets: 0 speed, 1 heading, 2 altitude, 3 vertical speed.
float& old_target(int t)
{
    switch (t) {
    case 0: return nav.asi_hold_kts_mac;
    case 1: return nav.hdg_hold_mag;
    case 2: return nav.alt_hold_ft_dial;
    default: return nav.vvi_hold_fpm;
    }
}

// A selector knob centred on (cx, -2): a click steps, a held button turns at
// the rate; the target is held in its range every call.
void old_knob(int t, float cx)
{
    const bool mach = nav.km_is_mach != 0;
    static constexpr float click[4] = {1.0f, 1.0f, 100.0f, 100.0f};
    static constexpr float rate[4] = {50.0f, 30.0f, 2000.0f, 1000.0f};
    const float c = (t == 0 && mach) ? 0.01f : click[t];
    const float r = (t == 0 && mach) ? 0.05f : rate[t];
    float change = 0.0f;
    if (OLD_in_ins_box(cx - 10.0f, -12.0f, cx + 10.0f, 8.0f) && panel_input_pass) {
        float d = 0.0f;
        if (mnw.mouse_clicked) d = c;
        if (mnw.delay_dragging) d = r * mnw.prd_FM;
        const float dx = mnw.mx - (mnw.win_x + cx * ins_size);
        const float dy = mnw.my - (mnw.win_y - 2.0f * ins_size);
        if (dx < -dy) {
            change = -d;
            mnw.cursor_type = 2;
        } else if (dx > -dy) {
            change = d;
            mnw.cursor_type = 3;
        }
    }
    float& v = old_target(t);
    v = otto_target_limit(t, v + change);
}

void old_digital_window(int code)
{
    const bool mach = nav.km_is_mach != 0;
    switch (code) {
    case 290:
        if (mach)
            OLD_OGL_number(43, -10.0f, -3.0f, nav.asi_hold_kts_mac, 3, 2, 0, 112);
        else
            OLD_OGL_number(43, -14.0f, -3.0f, nav.asi_hold_kts_mac, 4, 0, 0, 112);
        break;
    case 291: OLD_OGL_number(43, -8.0f, -3.0f, nav.hdg_hold_mag, 3, 0, 0, 112); break;
    case 292: OLD_OGL_number(43, -20.0f, -3.0f, nav.alt_hold_ft_dial, 5, 0, 0, 112); break;
    default: OLD_OGL_number(43, -14.0f, -3.0f, nav.vvi_hold_fpm, 4, 0, 1, 112); break;
    }
}

void old_drum_window(int code)
{
    switch (code) {
    case 286:
        if (nav.km_is_mach)
            OLD_plot_solid_tape_group(-15.0f, -4.0f, nav.asi_hold_kts_mac * 100.0f, 3);
        else
            OLD_plot_solid_tape_group(-15.0f, -4.0f, nav.asi_hold_kts_mac, 4);
        break;
    case 287: {
        const float h = nav.hdg_hold_mag;
        const float whole = std::trunc(h + (h < 0.0f ? -0.5f : 0.5f));
        OLD_plot_solid_tape_group(-12.0f, -4.0f, whole, 3);
        break;
    }
    case 288: OLD_plot_solid_tape_group(-18.0f, -4.0f, nav.alt_hold_ft_dial, 5); break;
    default: OLD_plot_solid_tape_group(-13.0f, -4.0f, nav.vvi_hold_fpm, 4); break;
    }
}

}  // namespace

void OLD_update_otto()
{
    if (!(tot_volt_avail() > 0.1f)) return;
    const int code = ins_type;
    // the flood and HUD rheostats of these rows have no element here
    if ((code >= 248 && code <= 250) || code == 274) return;
    const bool test = mnw.totl_time < nav.auto_test_timeout;

    if (const old_button* b = old_button_of(code)) old_engage_button(*b, test);
    for (const old_annunciator& a : old_annunciators) {
        if (a.code != code) continue;
        const int v = old_field_value(a.field);
        if (v == a.on || v == a.also) OLD_plot_INS_handle(0.0f, 0.0f, 1);
    }
    if (code >= 282 && code <= 285) old_knob(code - 282, -2.0f);
    if (code >= 290 && code <= 293) old_knob(code - 290, 26.0f);
    // held knobs roll the windows smoothly; let go, the targets land on
    // their grids
    if (!mnw.now_dragging) otto_snap_targets();
    if (code >= 290 && code <= 293) old_digital_window(code);
    if (code >= 286 && code <= 289) old_drum_window(code);
}
