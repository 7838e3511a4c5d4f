// EFIS elements: the small self-lit glass instruments placed one per panel
// slot (horizons, HSIs, tapes, vertical speed, and the read-outs of speeds,
// wind, Mach, radios, waypoint, flaps and gear).
#include "panel/glass/glass.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/instruments/instruments.h"
#include "panel/panel.h"
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "render/render.h"

#include <cmath>
#include <string>

namespace {

// Texture of layer k, counted from 1, for the slot being drawn. The layers lie VEH_INS entries
// apart, so layer 1 is the slot's index itself and layer 2 is one full set further on.
int ge_tex(int k) { return PANEL_OVERLAY_TEX + VEH_INS * (k - 1) + ins_index; }

// Frame f of n of layer k, unturned, at (x, y), lit.
void ge_frame(int k, int f, float n, float x = 0.0f, float y = 0.0f)
{
    plot_ins_overlay(x, y, 0.0f, f, n, 1, 0, k);
}

// The flap and gear displays show for 10 s after their last movement; one
// timer each for all slots of the code.
float ge_flap_timeout = 0.0f;
float ge_gear_timeout = 0.0f;

float ge_ground_speed_kts()
{
    const flt_struct& f = flt[0];
    // Horizontal speed alone: the vertical component vy is left out, so a steep climb does not
    // raise it.
    return std::sqrt(f.vx * f.vx + f.vz * f.vz) * con.msctokts;
}

// ---------------------------------------------------------------------------
// Primary elements
// ---------------------------------------------------------------------------

void ge_airspeed_tape()
{
    const flt_struct& f = flt[0];
    // The tape's edges are set in sixteenths of layer 4's visible width and so follow the artwork:
    // a width of 128 gives 8, and a window from -23 to 9.
    const float c0 = ren.tex_dx_vis[ge_tex(4)] / 16.0f;
    const float s = f.v_ind_kts * (veh[0].asi_is_kts ? 1.0f : con.nm_to_sm);
    ge_frame(3, 0, 1.0f);
    plot_clear_tape(1.0f - 3.0f * c0, 1.0f + c0, 0.0f, ren.tex_dx_tot[ge_tex(3)], s, 4,
                    sma_tic_scroll[11], big_tic_scroll[11], num_mod_scroll[11], scale_scroll[11], 1, 4);
    ge_frame(2, 0, 5.0f);
    // The rolling digits go between two frames of layer 2; frame 0 lies beneath them and frame 1
    // has to come last to cover their edges.
    plot_solid_0_10_vert(-9.0f, 0.0f, s, 3, -1, -1, 1);
    ge_frame(2, 1, 5.0f);
}

void ge_altitude_tape()
{
    const float h = flt[0].h_ind_ft;
    const float c0 = ren.tex_dx_vis[ge_tex(4)] / 16.0f;
    ge_frame(3, 0, 1.0f);
    plot_clear_tape(1.0f - 3.0f * c0, 1.0f - 5.0f * c0, 0.0f, ren.tex_dx_tot[ge_tex(3)], h, 6,
                    sma_tic_scroll[10], big_tic_scroll[10], num_mod_scroll[10], scale_scroll[10], 2, 6);
    ge_frame(2, 0, 6.0f);
    // The roller takes tens of feet: 12,340 ft goes in as 1234.0, with four digits where the
    // airspeed has three.
    plot_solid_0_10_vert(6.0f, 0.0f, h * 0.1f, 4, -1, -1, 1);
    ge_frame(2, 1, 6.0f);
}

// 181, 590, 591: the vertical speed in five digits; the limit read-outs
// only beyond the aircraft's own scale.
void ge_vvi_digital(int type)
{
    const float v = flt[0].vvi_ind_fpm;
    ge_frame(1, 0, 1.0f);
    if (type == 181) {
        NUM_plot_num(-10.0f, 0.0f, glass_round_to(v, 10.0f), 5, 0, 0, 5);
        return;
    }
    // Type 590 watches the lower limit and 591 the upper. Inside the limit just the background
    // frame is shown.
    const bool beyond = type == 590 ? v < veh[0].cus_rnd_lo_val[2] : v > veh[0].cus_rnd_hi_val[2];
    // Rounded more coarsely than type 181, to hundreds: 2340 reads 2300 here and 2340 there.
    if (beyond) NUM_plot_num(-10.0f, 0.0f, glass_round_to(v, 100.0f), 5, 0, 0, 5);
}

// ---------------------------------------------------------------------------
// Supplementary elements
// ---------------------------------------------------------------------------

void ge_localizer()
{
    const int sel = nav.HSIsel;
    const int s = glass_hsi_slot(sel);
    // A radio slot without a station type draws nothing at all. Slot 4, the one ge_waypoint reads,
    // is exempt from that test.
    if (s != 4 && nav.nav_type[s] == 0) return;
    const float W = ren.tex_dx_vis[ge_tex(1)];
    ge_frame(1, 0, 1.0f);
    // One dot is 15 units, so two dots move the needle 30. The clamp stops it at the edge of layer
    // 1, however far off course the aircraft is.
    plot_ins_overlay(fltlim(nav.hdef_dots[s] * 15.0f, -W / 2.0f, W / 2.0f), 0.0f, 0.0f, 0, 1.0f, 1, 1, 2);
}

void ge_glideslope()
{
    const int s = glass_hsi_slot(nav.HSIsel);
    // Vertical guidance needs a source of type 4, and slot 4 never gives any here.
    if (s == 4 || nav.nav_type[s] != 4) return;
    const float H = ren.tex_dy_vis[ge_tex(1)];
    ge_frame(1, 0, 1.0f);
    // The sign is turned round, so a positive deviation moves the needle down.
    plot_ins_overlay(0.0f, fltlim(nav.vdef_dots[s] * -15.0f, -H / 2.0f, H / 2.0f), 0.0f, 0, 1.0f, 1, 1, 2);
}

// 175, 587, 588, 179: speeds and wind in their digit rows.
void ge_speeds_wind(int type)
{
    const flt_struct& f = flt[0];
    const float gs = ge_ground_speed_kts();
    const float tas = f.AV_msc * con.msctokts;
    // The wind direction is stored as true and shown as magnetic. The sum is wrapped: 355 with a
    // variation of 10 reads 5, not 365.
    const float wdir = glass_wrap360(atm.wind_dir_true + env.mag_var);
    const float wspd = atm.wind_spd_msc * con.msctokts;
    ge_frame(1, 0, 1.0f);
    switch (type) {
    case 175:
        // the speeds moved apart for their names ("GS" left of the ground
        // speed, "TAS" between the two), which the screen prints
        NUM_plot_num(-28.0f, 15.0f, gs, 4, 0, 5, 9);
        NUM_plot_num(17.0f, 15.0f, tas, 4, 0, 5, 9);
        NUM_plot_num(-25.0f, 6.0f, wdir, 3, 0, 2, 9);
        NUM_plot_num(1.0f, 6.0f, wspd, 2, 0, 0, 9);
        break;
    case 587:
        NUM_plot_num(0.0f, 4.0f, tas, 4, 0, 5, 9);
        NUM_plot_num(0.0f, -4.0f, gs, 4, 0, 5, 9);
        break;
    case 588:
        NUM_plot_num(-24.0f, 6.0f, wdir, 3, 0, 2, 9);
        NUM_plot_num(0.0f, 6.0f, wspd, 2, 0, 0, 9);
        break;
    default:  // 179
        NUM_plot_num(-1.0f, 0.0f, gs, 3, 0, 0, 3);
        return;
    }
    if (type == 175 || type == 588)
        plot_ins_overlay(-14.0f, -10.0f, glass_wind_arrow(atm.wind_dir_true, f.psi, f.AV_msc), 0, 1.0f,
                         1, 1, 2);
}

// 176, 177: the source an EFIS selector picks, with its DME distance.
void ge_nav_source(int type)
{
    // Each selector has its own pair of slots: position 2 takes slot 0 or 1, position 0 takes slot
    // 2 or 3, and other positions leave the element blank. The value g picks both the background
    // frame and the text colour, so the two agree.
    const int sel = type == 176 ? nav.EFIS_1_sel : nav.EFIS_2_sel;
    int i, g;
    if (sel == 2) {
        i = type == 176 ? 0 : 1;
        g = nav.nav_type[i] == 3 ? 0 : 2;
    } else if (sel == 0) {
        i = type == 176 ? 2 : 3;
        g = 1;
    } else {
        return;
    }
    ge_frame(1, g, 3.0f);
    TEXT_plot_string(0.0f, -7.0f, nav.nav_id[i], (float)g, 3.0f);
    // an ADF has no DME, whatever its frequency shares
    if (sel == 0 || nav.has_dme[i] == 0)
        TEXT_plot_string(0.0f, -15.0f, "---", (float)g, 3.0f);
    else
        TEXT_plot_num(0.0f, -15.0f, nav.dme_dist_nm[i], 4, 1, g, 3);
}

// 178: the GPS waypoint with its arrival time of day and distance.
void ge_waypoint()
{
    // Row of the text strip for the identifier. The two tests ask for different map modes, so at
    // most one of them changes the default.
    int r = 2;
    if (nav.map_mode == 1 && nav.gps_type == 3) r = 1;
    if (nav.map_mode == 0 && (nav.gps_type == 4 || nav.gps_type == 5)) r = 0;
    int hh, mm;
    glass_eta(nav.dme_dist_nm[4], flt[0].V_msc * con.msctokts, mnw.zulu_time, &hh, &mm);
    ge_frame(1, 0, 2.0f);
    // the identifier, the arrival time and the distance in three rows 8
    // apart within the screen, the time one field "hh:mm" (two fields 10
    // apart ran their digits together)
    TEXT_plot_string(-10.0f, 4.0f, nav.nav_id[4], (float)r, 3.0f);
    const std::string eta = TEXT_format_num((float)hh, 2, 0) + ":" + TEXT_format_num((float)mm, 2, 0);
    TEXT_plot_string(-10.0f, -4.0f, eta, 0.0f, 3.0f);
    TEXT_plot_num(-10.0f, -12.0f, nav.dme_dist_nm[4], 4, 1, 0, 3);
}

void ge_flaps()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float now = mnw.totl_time;
    // Flaps out by more than 1 percent renew the timer on each draw, so the display stays up while
    // they are extended and goes 10 s after they are in.
    if (f.flap_rat > 0.01f) ge_flap_timeout = now + 10.0f;
    if (!(ge_flap_timeout > now)) return;
    ge_frame(1, 0, 1.0f);
    const int t1 = ge_tex(1), t2 = ge_tex(2);
    const float top = ren.tex_dy_vis[t1] / 2.0f;
    // The bar grows down from the top edge: with a frame 100 high and a ratio of 0.25 its lower
    // end is at 50 - 25 = 25.
    const float yb = top - ren.tex_dy_vis[t1] * f.flap_rat;
    const float w = ren.tex_dx_vis[t2] / 6.0f;
    // Right edge of the first of layer 2's three frames as a share of the whole texture: 96
    // visible out of 128 gives 32 / 128 = 0.25. A texture with no width gives 0 and avoids the
    // division.
    const float sm = ren.tex_dx_tot[t2] > 0.0f ? (ren.tex_dx_vis[t2] / 3.0f) / ren.tex_dx_tot[t2] : 0.0f;
    // The bar is stretched from a thin slice at mid-height of the frame, so its ends are not
    // distorted as the length changes.
    OGL_2dquad(t2, 42, 1.0f, -w, yb, 0.0f, 0.49f, -w, top, 0.0f, 0.51f, w, top, sm, 0.51f, w, yb, sm,
               0.49f, 1, OGL_AL_BLEND);
    const bool moving = std::fabs(f.flap_rat - f.flap_rqst) > 0.001f;
    ge_frame(2, moving ? 1 : 2, 3.0f, 0.0f, yb);
    const int det = intlim(v.flap_detents, 0, 7);
    // The ratio is scaled by the angle of the last detent: half travel with a last detent of 40
    // reads 20. The clamp above keeps the detent index within 0 to 7.
    NUM_plot_num(7.0f, yb, f.flap_rat * v.flap_dn[det], 2, 0, moving ? 2 : 0, 4);
}

void ge_gear()
{
    const float now = mnw.totl_time;
    bool up, down;
    glass_gear_state(&up, &down);
    // Gear that is neither fully up nor fully down renews the timer, so the display stays through
    // the whole travel and for 10 s after it.
    if (!down && !up) ge_gear_timeout = now + 10.0f;
    if (!(ge_gear_timeout > now)) return;
    ge_frame(1, down ? 0 : (up ? 2 : 1), 3.0f);
}

void ge_course(int k)
{
    if (nav.nav_type[k] == 0) return;
    ge_frame(1, 1, 2.0f);
    NUM_plot_num(-6.0f, -3.0f, glass_wrap360(nav.OBS_mag[k]), 3, 0, 0, 3);
}

// Both this switch and the functions it calls go by instrument code. A new code needs a case here,
// since an unlisted one ends in a fatal alert.
void ge_dispatch(int type)
{
    const flt_struct& f = flt[0];
    switch (type) {
    case 166:
    case 484: update_art_horiz(); break;
    case 167:
    case 168:
    case 169: update_glass_HSI(); break;
    case 445: update_glass_ASI_trend(); break;
    case 170: ge_airspeed_tape(); break;
    case 171: ge_altitude_tape(); break;
    case 184: ge_gear(); break;
    case 176:
    case 177: ge_nav_source(type); break;
    case 178: ge_waypoint(); break;
    case 183: ge_flaps(); break;
    case 173: ge_localizer(); break;
    case 174: ge_glideslope(); break;
    case 172:
        ge_frame(1, 0, 1.0f);
        update_VVI();
        break;
    case 587:
    case 588:
    case 175:
    case 179: ge_speeds_wind(type); break;
    case 182:
        ge_frame(1, 0, 1.0f);
        // With no height set the background is still drawn, without a number.
        if (nav.radalt_bug_ft > 0.0f) NUM_plot_num(-4.0f, 0.0f, nav.radalt_bug_ft, 4, 0, 0, 4);
        break;
    case 180:
        ge_frame(1, 0, 1.0f);
        NUM_plot_num(-17.0f, 1.0f, f.Mach, 5, 3, 0, 5);
        break;
    case 181:
    case 590:
    case 591: ge_vvi_digital(type); break;
    case 451: ge_course(0); break;
    case 452: ge_course(1); break;
    case 586: {
        const bool mb = con.metric_press != 0;
        ge_frame(1, mb ? 1 : 0, 2.0f);
        // Four digits without a decimal point in either unit: 29.92 inches reads 2992, and the
        // same pressure in millibars reads 1013.
        NUM_plot_num(-16.0f, 0.0f, nav.baro_setting_HG * (mb ? con.hg_tomil : 100.0f), 4, 0, 0, 4);
        break;
    }
    case 596:
        ge_frame(1, 0, 1.0f);
        NUM_plot_num(-5.0f, 0.0f, f.psi_ind_mag[1], 3, 0, 0, 3);
        break;
    default:
        MACIBM_alert(0, "Bad efis type!", "", "", "", ALERT_FATAL);
        break;
    }
}

}  // namespace

void glass_gear_state(bool* up, bool* down)
{
    const veh_struct& v = veh[0];
    *up = *down = true;
    // Both flags start true and each of the three gear slots can clear them, so a single leg still
    // moving leaves both false. That pair of false values is what ge_gear takes as in transit.
    for (int g = 67; g <= 69; g++) {
        if (!(v.gear_deploy[g] > 0.99f)) *down = false;
        if (!(v.gear_deploy[g] < 0.01f)) *up = false;
    }
}

// Rounds to the nearest multiple of step: 1234 with a step of 10 becomes 123 and then 1230. The
// step must not be zero.
float glass_round_to(float v, float step) { return (float)intround(v / step) * step; }

float glass_wind_arrow(float wind_dir_true, float psi, float av)
{
    // The wind's bearing relative to the nose, turned by 180 to point where it blows: wind from 90
    // with heading 0 gives 270. Below an airspeed of 1 the angle fades out, so the arrow rests at
    // 180 when standing still.
    return (wind_dir_true - psi) * fltlim(av, 0.0f, 1.0f) + 180.0f;
}

void glass_eta(float dist_nm, float speed_kts, float zulu, int* hh, int* mm)
{
    // no distance to go arrives now, whatever the speed; no speed never
    double t = 0.0;
    if (dist_nm > 0.0f) t = speed_kts > 0.0f ? (double)dist_nm / (double)speed_kts : 999.0;
    // Written as a negated test so that a time that is not a number also becomes 0.
    if (!(t >= 0.0)) t = 0.0;
    if (t > 999.0) t = 999.0;
    double a = (double)zulu + t * 3600.0;
    if (!std::isfinite(a)) a = 0.0;
    // Arrivals after midnight wrap into the next day: 300 nm at 120 kt from 23:00 is 82800 + 9000
    // = 91800 s, which becomes 5400 and reads 01:30. Seconds are cut off, not rounded.
    a = dobwrap(a, 0.0, 86400.0);
    const int h = (int)(a / 3600.0);
    *hh = h;
    *mm = (int)((a - h * 3600.0) / 60.0);
}

void update_EFIS_element()
{
    if (!stg.avionics || !(tot_volt_avail() > 0.1f)) return;
    // A status of 6 on failure 7 blanks these elements, just as a loss of power or avionics does.
    if (flt[0].fail_stat[7] == 6) return;
    // The lit state is shared by the instruments, so it is set around the dispatch and put back
    // afterwards. The element functions return to here even when they draw nothing.
    set_lit_ins(1);
    ge_dispatch(ins_type);
    set_lit_ins(0);
}
