// Window 6: the loading of the user's aircraft. Tab 0 sets the centre of
// gravity, payload, fuel in total and per tank, JATO fuel, the jettisonable
// load and its sling; tab 1 loads the weapon slots and turns the chosen
// weapon in a preview. Every value is the aircraft's own field: the flight
// model reads it on its next step.
#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "platform/platform.h"
#include "records/rec_aircraft.h"
#include "records/rec_con.h"
#include "records/rec_flight.h"
#include "records/rec_mnw.h"
#include "records/rec_stg.h"
#include "screens/screens.h"

namespace {

// ===========================================================================
// Weights and fuel
// ===========================================================================

constexpr float wgt_slider_x = 110.0f, wgt_slider_dx = 750.0f;
constexpr int wgt_col_normal = 44, wgt_col_aft = 52, wgt_col_over = 51;

// A slot holds a weapon on the aircraft: loaded and not released into
// flight.
bool wgt_carried(const wpn_struct& w) { return w.type != 0 && !(w.free_flyer && w.action_mode); }

bool wgt_named(int i) { return veh[0].wpn_name[i][0] != 0; }

// The value text of a weight slider: whole pounds.
std::string wgt_lbs(float kg) { return std::to_string((int)(kg * con.kgstolbs)); }

float wgt_clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// JATO fuel is stored as burn time, so its mass has to be derived. The division by 3600 makes the
// hourly rate one per second, and the one by g turns force into mass. With g at 9.81, 10 seconds
// at a thrust of 98100 and an sfc of 0.36 give 10 kg.
float wgt_jato_fuel(float seconds)
{
    const veh_struct& v = veh[0];
    return seconds * v.jato_thrust * v.jato_sfc / 3600.0f / con.g;
}

void wgt_tab_weights()
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    // The mass sliders share this range, so their lengths compare directly, and it runs half as
    // far again as the maximum mass so that an overload still fits on the scale.
    const float scale = v.m_max * 1.5f;

    // A local sum: dragging its slider changes no tank until the total is shared out further down.
    float fuel = f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2];
    float jato = wgt_jato_fuel(f.jato_left);
    const float jato_max = wgt_jato_fuel(v.jato_dur);

    float weapons = 0.0f;
    for (int i = 0; i < VEH_WPN_SLOTS; i++)
        if (wgt_named(i) && wgt_carried(v.wpn[i])) weapons += v.wpn[i].added_mass + v.wpn[i].total_weapon_mass_now;
    // Rebuilt from its parts before the sliders run, so a change made below reaches the total on
    // the next frame.
    f.m_total = v.m_empty + f.m_fixed + f.m_fuel[0] + f.m_fuel[1] + f.m_fuel[2] + f.m_jettison + jato + weapons;

    const int weight_col = f.m_total > v.m_max ? wgt_col_over : wgt_col_normal;
    // Later tests override earlier ones. With an aft limit of 0.10, a value of 0.05 gets the aft
    // colour and 0.12 the over colour.
    int cg_col = wgt_col_normal;
    if (f.cgz_ref_to_default > 0.0f) cg_col = wgt_col_aft;
    if (f.cgz_ref_to_default > v.cgZ_aft || f.cgz_ref_to_default < v.cgZ_fwd) cg_col = wgt_col_over;

    // Widens the slider past both limits, so that a centre of gravity outside them can still be
    // set and shown.
    const float quarter_mac = v.average_MAC_acf * 0.25f;
    BTN_horz_slider(wgt_slider_x, 560.0f, wgt_slider_dx, cg_col, v.cgZ_fwd - quarter_mac, v.cgZ_aft + quarter_mac,
                    &f.cgz_ref_to_default, 1, stl.text[339],
                    std::to_string((int)(f.cgz_ref_to_default * con.mtrstoft * 12.0f)));
    BTN_horz_slider(wgt_slider_x, 510.0f, wgt_slider_dx, wgt_col_normal, 0.0f, scale, &v.m_empty, 0, stl.text[340],
                    wgt_lbs(v.m_empty));
    BTN_horz_slider(wgt_slider_x, 460.0f, wgt_slider_dx, wgt_col_normal, 0.0f, scale, &f.m_fixed, 1, stl.text[341],
                    wgt_lbs(f.m_fixed));

    const int fuel_dragged = BTN_horz_slider(wgt_slider_x, 410.0f, wgt_slider_dx, wgt_col_normal, 0.0f, scale, &fuel,
                                             1, stl.text[11], wgt_lbs(fuel));
    fuel = wgt_clamp(fuel, 0.0f, v.m_fuel_tot);

    // Absent tanks get no slider but are still clamped to their share of the total capacity.
    for (int t = 0; t < VEH_TANKS; t++) {
        if (v.num_tanks > t)
            BTN_horz_slider(wgt_slider_x, 360.0f - 50.0f * (float)t, wgt_slider_dx, wgt_col_normal, 0.0f, scale,
                            &f.m_fuel[t], 1, stl.text[342], wgt_lbs(f.m_fuel[t]));
        f.m_fuel[t] = wgt_clamp(f.m_fuel[t], 0.0f, v.m_fuel_tot * v.tank_rat[t]);
    }

    if (jato_max > 0.1f)
        BTN_horz_slider(wgt_slider_x, 210.0f, wgt_slider_dx, wgt_col_normal, 0.0f, scale, &jato, 1, stl.text[343],
                        wgt_lbs(jato));
    // Clamped even when the slider is hidden, so the conversion back to seconds below gets a mass
    // within its range.
    jato = wgt_clamp(jato, 0.0f, jato_max);

    if (v.m_jettison > 0.1f)
        BTN_horz_slider(wgt_slider_x, 160.0f, wgt_slider_dx, wgt_col_normal, 0.0f, scale, &f.m_jettison, 1,
                        stl.text[344], wgt_lbs(f.m_jettison));
    f.m_jettison = wgt_clamp(f.m_jettison, 0.0f, v.m_jettison);

    BTN_horz_slider(wgt_slider_x, 110.0f, wgt_slider_dx, weight_col, 0.0f, scale, &f.m_total, 0, stl.text[345],
                    wgt_lbs(f.m_total));
    BTN_horz_slider(wgt_slider_x, 60.0f, wgt_slider_dx, weight_col, 0.0f, scale, &v.m_max, 0, stl.text[346],
                    wgt_lbs(v.m_max));

    BTN_display_number(900.0f, 410.0f, util_hours_fuel(), 4, 1, "|-(hr)");

    // Without JATO the interpolation gives the middle of the burn time.
    f.jato_left = interp(0.0f, 0.0f, jato_max, v.jato_dur, jato, 0);

    // Runs after the tank sliders, so a drag of the total overrides them. With ratios of 0.5, 0.25
    // and 0.25, 1000 kg becomes 500, 250 and 250.
    if (fuel_dragged) {
        const int tanks = v.num_tanks < VEH_TANKS ? v.num_tanks : VEH_TANKS;
        for (int t = 0; t < tanks; t++) f.m_fuel[t] = fuel * v.tank_rat[t];
    }

    if (v.jett_is_slung) {
        const float shown = f.jett_len * con.mtrstoft;
        float feet = shown;
        BTN_flt_range(960.0f, 160.0f, &feet, 3, 0, 5.0f, 500.0f, stl.text[189]);
        // written back only when the field changed it, so an untouched length
        // keeps its metres exactly
        if (feet != shown) f.jett_len = feet * con.fttomtrs;
    }
}

// ===========================================================================
// Weapons and the preview
// ===========================================================================

// The preview: the slot shown and its attitude, kept between frames and
// openings.
int en_disp = 0;
float prv_psi = 0.0f, prv_targ_psi = 0.0f, prv_phi = 0.0f, prv_targ_phi = 0.0f, prv_next_time = 0.0f;

// Brings the angle into 0 up to but not including 360: 360 becomes 0 and -90 becomes 270.
float wgt_wrap360(float a)
{
    while (a >= 360.0f) a -= 360.0f;
    while (a < 0.0f) a += 360.0f;
    return a;
}

// Brings the angle into -180 to 180 with both ends allowed: 270 becomes -90, while 180 and -180
// stay as they are.
float wgt_wrap180(float a)
{
    while (a > 180.0f) a -= 360.0f;
    while (a < -180.0f) a += 360.0f;
    return a;
}

float wgt_rand01() { return (float)hl_rand() / (float)hl_rand_max; }

// One step of an angle towards its target: a tenth of the way, at most
// 30 degrees a second of screen time.
float wgt_step_toward(float now, float target)
{
    // At 0.02 seconds a frame the limit is 0.6 degrees. A target 90 degrees away is approached at
    // that limit, and the last 6 degrees slow down smoothly.
    const float lim = 30.0f * mnw.prd_UI;
    return now + wgt_clamp((target - now) * 0.1f, -lim, lim);
}

// The length is bounded, so a name without a terminator is not read past 500 bytes.
std::string wgt_slot_name(int i) { return std::string(veh[0].wpn_name[i], strnlen(veh[0].wpn_name[i], 500)); }

void wgt_load_slot(int i) { IO_wpn(0, 0, i, wgt_slot_name(i), std::string(), 0); }

void wgt_preview(float x1, float y1, float x2, float y2)
{
    const bool settled = std::fabs(prv_psi - prv_targ_psi) < 0.01f && std::fabs(prv_phi - prv_targ_phi) < 0.01f;
    // A rest ends in either a half turn of psi or a quarter turn of phi. Steps use the plain
    // difference of the angles, so going from 180 to -90 turns back through 0 rather than across
    // the wrap.
    if (settled && mnw.real_time > prv_next_time) {
        if (wgt_rand01() < 0.5f)
            prv_targ_psi = wgt_wrap360(prv_targ_psi + 180.0f);
        else
            prv_targ_phi = wgt_wrap180(prv_targ_phi + (wgt_rand01() < 0.5f ? 90.0f : -90.0f));
    }
    // The time is pushed ahead for as long as the weapon turns, which leaves a rest of about one
    // second once it has settled.
    if (std::fabs(prv_psi - prv_targ_psi) >= 0.01f || std::fabs(prv_phi - prv_targ_phi) >= 0.01f)
        prv_next_time = mnw.real_time + 1.0f;
    prv_psi = wgt_wrap360(wgt_step_toward(prv_psi, prv_targ_psi));
    prv_phi = wgt_wrap180(wgt_step_toward(prv_phi, prv_targ_phi));

    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    OGL_setcolorINDEX(OGL_STATE_COLOR, 1.0f);
    OGL_viewport(3, -1.5f, -1.5f, 1.5f, 1.5f, mnw.win_x + x1, mnw.win_y + y1, mnw.win_x + x2, mnw.win_y + y2, 1.0f,
                 100.0f, 1.0f);
    // Removes the depths of what was drawn before, which could hide the weapon. The clear obeys
    // the depth write mask, so the state above must be set first.
    glClear(GL_DEPTH_BUFFER_BIT);
    const GLfloat amb[4] = {0.3f, 0.3f, 0.3f, 1.0f}, dif[4] = {0.7f, 0.7f, 0.7f, 1.0f}, dir[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    // The fourth component of 0 makes this a directional light. OpenGL transforms it by the
    // modelview matrix current at this call, so moving the call can change where the light comes
    // from.
    glLightfv(GL_LIGHT0, GL_POSITION, dir);

    if (en_disp >= 0 && en_disp < VEH_WPN_SLOTS) {
        // The preview poses the aircraft's own weapon record, not a copy, so its position and
        // attitude are overwritten on each frame that this tab is drawn.
        wpn_struct& w = veh[0].wpn[en_disp];
        w.x = 0.0f;
        w.y = 0.0f;
        w.z = -5.0f;
        w.psi_wrl = prv_psi;
        w.the_wrl = 0.0f;
        w.phi_wrl = prv_phi;
        if (w.type != 0) plot_weapon(0, en_disp);
    }
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
}

void wgt_tab_weapons()
{
    const float px1 = 10.0f, py1 = 366.0f, px2 = mnw.win_dx - 10.0f, py2 = mnw.win_dy - 62.0f;
    BTN_frame2(BTN_FRAME_PANEL, px1, py1, px2 - px1, py2 - py1, stl.text[613]);

    if (BTN_action(mnw.win_dx * 0.5f, 338.0f, 0, 1, stl.text[614])) {
        // All named slots are loaded first, so the geometry is loaded once for the lot.
        for (int i = 0; i < VEH_WPN_SLOTS; i++)
            if (wgt_named(i)) wgt_load_slot(i);
        load_plane_geo(1, 0, 0, 0);
    }

    for (int i = 0; i < VEH_WPN_SLOTS; i++) {
        if (!wgt_named(i)) continue;
        // Even slots go left and odd ones right, with 25 between rows: slot 5 lands at column 451,
        // row offset -50.
        const float c = (i % 2) ? 451.0f : 0.0f, r = -25.0f * (float)(i / 2);
        int load = 0;
        if (wgt_carried(veh[0].wpn[i])) {
            // Only the type is cleared. The name stays, so the row remains and offers the load
            // button next.
            if (BTN_action(c + 72.0f, r + 303.0f, 0, 1, stl.text[615])) veh[0].wpn[i].type = 0;
        } else if (BTN_action(c + 72.0f, r + 303.0f, 0, 1, stl.text[616])) {
            load = 1;
        }
        // kept between frames so that their room is reused
        static std::string name, path;
        name = wgt_slot_name(i);
        path.clear();
        if (BTN_select_file(c + 159.0f, r + 299.0f, &name, &path, 3, 998, stl.text[617])) {
            // Leaves room for the terminator: a name of 600 characters is cut to 499 bytes, with
            // the zero at index 499.
            const std::size_t n = name.size() < 499 ? name.size() : 499;
            std::memcpy(veh[0].wpn_name[i], name.data(), n);
            veh[0].wpn_name[i][n] = 0;
            load = 1;
        }
        // The load button and a newly picked file both end here. The name must already be stored,
        // because the loader takes it from the slot.
        if (load) {
            en_disp = i;
            wgt_load_slot(i);
            load_plane_geo(1, 0, 0, 0);
        }
    }

    wgt_preview(px1, py1, px2, py2);
}

}  // namespace

// Estimates endurance as the fuel in the three tanks divided by the hourly burn of all engines at
// assumed cruise settings.
float util_hours_fuel()
{
    const veh_struct& v = veh[0];
    float burn = 0.0f;
    const int engines = v.num_engines < VEH_ENGINES ? v.num_engines : VEH_ENGINES;
    for (int e = 0; e < engines; e++) {
        switch (v.engn_type[e]) {
        case 6:
        case 7:
            burn += v.SFC[e] * v.rock_max_opt * 3600.0f;
            break;
        case 4:
        case 5:
            // The two factors make 0.2625 of full thrust, tripled when burner_inc exceeds 1. An
            // SFC of 0.00002 at a thrust of 100000 burns 1890 an hour, so 3780 of fuel lasts two
            // hours.
            burn += v.SFC[e] * v.thrust_max * (v.burner_inc > 1.0f ? 3.0f : 1.0f) * 0.35f * 0.75f * 3600.0f;
            break;
        case 0:
        case 1:
        case 2:
        case 8:
            burn += v.SFC[e] * v.power_max * 0.65f * 3600.0f;
            break;
        default:
            break;
        }
    }
    // Engines that burn next to nothing, or none at all, give this fixed figure instead of a
    // division by zero.
    if (burn < 0.001f) return 999.9f;
    return (flt[0].m_fuel[0] + flt[0].m_fuel[1] + flt[0].m_fuel[2]) / burn;
}

void manage_wgt()
{
    BTN_fillwin(1, 1);
    BTN_tab(0, 0, &stg.wgtW_tab, stl.text[532]);
    BTN_tab(1, 0, &stg.wgtW_tab, stl.text[543]);
    // Tested after both tab buttons have been given the field, so the page drawn follows its
    // current value.
    if (stg.wgtW_tab == 0) wgt_tab_weights();
    if (stg.wgtW_tab == 1) wgt_tab_weapons();
}
