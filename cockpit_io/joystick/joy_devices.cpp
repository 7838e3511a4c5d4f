// The per-frame joystick service: the devices' axes, hats and buttons
// numbered into the raw axes and buttons, the self-calibrating axes turned
// into the assigned functions with the flight axes' response curve, the
// mouse as a yoke or as a look-around control, and the buttons' press and
// release edges handed to the button functions.
#include "cockpit_io/joystick/joy_local.h"

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "records/rec_net.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

namespace {

int g_JOY_inited = 0;
// The devices as this frame read them; fixed, so that a frame allocates nothing.
HOST_joy_state joy_state[HOST_JOY_SLOTS];

// A click near the centre waiting for the verdict of the frame's panel
// pass (made after the joystick service): whether a control took it.
bool joy_click_pending = false;

// The vertical mouse-yoke centre of the previous frame.
float o_cntr_y_now = 0.0f;
bool o_cntr_y_first = true;

// Views that take the arrow keys and the mouse as a turn of the view.
bool joy_is_circling_view(int v) { return v == 1519 || v == 1520; }

// ---------------------------------------------------------------------------
// Axes
// ---------------------------------------------------------------------------

void joy_axes(const float* old_raw)
{
    for (int i = 0; i < MNW_JOY_AXES; i++) {
        const float raw = mnw.joy_raw_dat[i];
        float& lo = mnw.lo_raw_dat[i];
        float& hi = mnw.hi_raw_dat[i];
        // a bound a preference file could not give sensibly counts as unset
        if (!std::isfinite(lo)) lo = JOY_LO_UNSET;
        if (!std::isfinite(hi)) hi = JOY_HI_UNSET;
        if (raw < lo) lo = raw;
        if (raw > hi) hi = raw;

        const int code = mnw.joy_AXIS_use[i];
        if (code <= 0 || code >= MNW_AXIS_FUNCS) continue;
        // an axis at rest leaves its function to the keys, the console, the network
        mnw.assigned[code] = raw != old_raw[i];
        if (!mnw.assigned[code]) continue;
        mnw.has_joy = 1;

        float v = 0.5f;
        if (lo != hi) v = fltlim((raw - lo) / (hi - lo), 0.0f, 1.0f);
        if (mnw.joy_rev_axis[i]) v = 1.0f - v;
        mnw.axis[code] = code <= 3 ? JOY_curve(2.0f * v - 1.0f, code - 1) : v;
    }
}

// ---------------------------------------------------------------------------
// Mouse as yoke or look-around
// ---------------------------------------------------------------------------

// The panel image a cockpit view shows.
int joy_view_panel(int view)
{
    switch (view) {
    case 1500:
    case 1520: return (ren.cockpit_lite_on && ren.view_bmp_avail[8]) ? 8 : 0;
    case 1513:
    case 1506: return 1;
    case 1508: return 2;
    case 1510: return 3;
    case 1511: return 4;
    case 1509: return 5;
    case 1507: return 6;
    case 1505:
    case 1512: return 7;
    default: return 0;
    }
}

bool joy_other_yoke()
{
    bool ip = false;
    for (int s = 14; s <= 17; s++) ip = ip || net.use_ip[s];
    return mnw.has_joy || mnw.eq_pfc_yoke || ip || net.getting_rawjoy || net.getting_astab ||
           net.getting_flightcons;
}

void joy_mouse()
{
    const int view = ren.view_type_act;
    float cx = 512.0f;
    float cy = mnw.xy_scale > 0.0f ? (float)mnw.y_res_now * 0.5f / mnw.xy_scale : 0.0f;
    if ((view >= 1500 && view <= 1513) || view == 1520) {
        cx = veh[0].HUD_ctr_x;
        cy = veh[0].HUD_ctr_y[joy_view_panel(view)] - mnw.look_up;
    }

    const bool other = joy_other_yoke();
    // A click near the centre toggles the mouse yoke (or look-around) unless
    // a menu or a panel control takes it: a menu clears the click before
    // this service runs (one open takes every click), a control marks it in
    // the panel pass that follows, so the toggle waits for the next frame.
    if (joy_click_pending && !panel_took_click) {
        if (other)
            ren.mouse_look = !ren.mouse_look;
        else
            mnw.mouse_is_joy = !mnw.mouse_is_joy;
    }
    joy_click_pending = false;
    if (mnw.mouse_clicked && mnw.menu_up == -1 && std::fabs(mnw.mx - cx) <= 100.0f &&
        std::fabs(mnw.my - cy) <= 100.0f) {
        joy_click_pending = true;
        panel_took_click = 0;
    }
    if (other) mnw.mouse_is_joy = 0;

    // a view change moves the centre: the mouse lets go
    if (o_cntr_y_first) o_cntr_y_now = cy;
    o_cntr_y_first = false;
    if (std::fabs(cy - o_cntr_y_now) > 1.0f) {
        ren.mouse_look = 0;
        mnw.mouse_is_joy = 0;
    }
    o_cntr_y_now = cy;

    if (mnw.mouse_is_joy) {
        mnw.axis[2] = fltlim((mnw.mx - cx) * 0.01f, -1.0f, 1.0f);
        mnw.axis[1] = -fltlim((mnw.my - cy) * 0.01f, -1.0f, 1.0f);
        mnw.assigned[1] = 1;
        mnw.assigned[2] = 1;
    }
    if (ren.mouse_look) {
        const float psi = mnw.x_res_now > 0 ? fltlim((mnw.mx - cx) * 360.0f / (float)mnw.x_res_now, -180.0f, 180.0f) : 0.0f;
        const float the = mnw.y_res_now > 0 ? fltlim((mnw.my - cy) * 360.0f / (float)mnw.y_res_now, -90.0f, 90.0f) : 0.0f;
        if (joy_is_circling_view(view)) {
            ren.circ_psi_rad = -psi * con.degtorad;
            ren.circ_the_rad = the * con.degtorad;
        } else {
            ren.mouse_look_os_psi = psi;
            ren.mouse_look_os_the = the;
        }
    }
}

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------

void joy_buttons()
{
    const int* n = mnw.n_button_pressed;
    const int* o = mnw.o_button_pressed;
    const int* use = mnw.joy_BUTN_use;
    // every press of the frame before any release
    for (int b = 0; b < MNW_JOY_BUTTONS; b++)
        if (n[b] && !o[b]) JOY_press_one(use[b]);
    for (int b = 0; b < MNW_JOY_BUTTONS; b++)
        if (!n[b] && o[b]) JOY_release_one(use[b]);
    for (int b = 0; b < MNW_JOY_BUTTONS; b++)
        if (n[b]) JOY_press_always(use[b]);
    for (int b = 0; b < MNW_JOY_BUTTONS; b++)
        if (!n[b]) JOY_release_always(use[b]);
}

// The collective head's throttle buttons step engine 0's throttle by 0.1
// each frame they are held.
void joy_collective()
{
    if (!veh[0].has_collective || !mnw.eq_FLcollec) return;
    int* n = mnw.n_button_pressed;
    const int* o = mnw.o_button_pressed;
    flt_struct& f = flt[0];
    if (n[30] && !o[30]) set_thro(0, f.CONT_thro_ref[0] - 0.1f);
    if (n[29] && !o[29]) set_thro(0, f.CONT_thro_ref[0] + 0.1f);
    if (n[31] && n[30]) set_thro(0, 0.0f);
    if (n[31] && n[29]) set_thro(0, veh[0].throt_max_FWD);
    n[29] = n[30] = n[31] = 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Numbering
// ---------------------------------------------------------------------------

void joy_number_devices(const HOST_joy_state* state)
{
    int a = 0;  // next raw axis
    int b = 0;  // next button
    static const int hat_dirs[8] = {0, 4500, 9000, 13500, 18000, 22500, 27000, 31500};
    for (int s = 0; s < HOST_JOY_SLOTS; s++) {
        const HOST_joy_state& d = state[s];
        if (!d.present) continue;
        for (int k = 0; k < HOST_JOY_AXES; k++) {
            if (!d.has[k]) continue;
            mnw.joy_raw_dat[a] = (float)d.axis[k];
            if (a < MNW_JOY_AXES - 1) a++;
        }
        for (int h = 0; h < HOST_JOY_HATS; h++) {
            if (!d.has[HOST_JOY_AXES + h]) continue;
            for (int dir = 0; dir < 8; dir++) {
                mnw.n_button_pressed[b] = d.hat[h] == hat_dirs[dir] ? 1 : 0;
                if (b < MNW_JOY_BUTTONS - 1) b++;
            }
        }
        const int nb = d.num_buttons < 22 ? d.num_buttons : 22;
        for (int k = 0; k < nb; k++) {
            mnw.n_button_pressed[b] = d.button[k] & 0x80;
            if (b < MNW_JOY_BUTTONS - 1) b++;
        }
    }
}

void joy_reset_calibration(int a)
{
    if (a < 0 || a >= MNW_JOY_AXES) return;
    mnw.lo_raw_dat[a] = JOY_LO_UNSET;
    mnw.hi_raw_dat[a] = JOY_HI_UNSET;
}

// ---------------------------------------------------------------------------
// Start-up, shutdown, the frame
// ---------------------------------------------------------------------------

void JOY_init()
{
    g_JOY_inited = 1;
    std::memset(mnw.n_button_pressed, 0, sizeof mnw.n_button_pressed);
    std::memset(mnw.o_button_pressed, 0, sizeof mnw.o_button_pressed);
    // without a joystick service the program runs without joysticks
    HOST_joy_init();
}

void JOY_close()
{
    if (g_JOY_inited) HOST_joy_quit();
}

void JOY_get()
{
    float old_raw[MNW_JOY_AXES];
    std::memcpy(old_raw, mnw.joy_raw_dat, sizeof old_raw);
    std::memcpy(mnw.o_button_pressed, mnw.n_button_pressed, sizeof mnw.o_button_pressed);
    std::memset(mnw.n_button_pressed, 0, sizeof mnw.n_button_pressed);
    std::memset(mnw.assigned, 0, sizeof mnw.assigned);
    std::memset(mnw.joy_raw_dat, 0, sizeof mnw.joy_raw_dat);

    // a device pulled out costs this frame's input, never the frame
    if (!HOST_joy_update(joy_state)) return;
    joy_number_devices(joy_state);

    if (!mnw.first_miss_cycle) joy_axes(old_raw);
    if (mnw.top_win == 0)
        joy_mouse();
    else
        joy_click_pending = false;  // a window took the click
    update_hardware_out();
    if (mnw.has_joy || mnw.eq_pfc_yoke) joy_buttons();
    joy_collective();
}

int JOY_devices()
{
    int n = 0;
    for (const HOST_joy_state& d : joy_state) n += d.present ? 1 : 0;
    return n;
}

float JOY_curve(float x, int i)
{
    if (i < 0 || i > 2) return x;
    const bool tuning = mnw.top_win == 14 && stg.joyW_tab == 1;
    if ((mnw.has_joy || mnw.eq_pfc_yoke) && !tuning) {
        const float n = mnw.joy_null_rat[i];
        if (x < 0.0f) {
            x += n;
            if (x > 0.0f) x = 0.0f;
        } else if (x > 0.0f) {
            x -= n;
            if (x < 0.0f) x = 0.0f;
        }
    }
    const float p = fltlim(4.5f - 3.0f * mnw.joy_power_rat[i], 1.5f, 4.5f);
    const float m = std::pow(std::fabs(x), p);
    return x < 0.0f ? -m : m;
}
