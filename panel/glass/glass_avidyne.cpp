// The primary flight display (attitude above a compass, soft keys and knobs
// down each side) and the multifunction display beside it (the moving map).
#include "panel/glass/glass.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "records/rec_atm.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "records/rec_net.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Layers count from 1 and lie VEH_INS textures apart, so layer 3 of a slot is PANEL_OVERLAY_TEX +
// 2 * VEH_INS + ins_index.
int ga_tex(int k) { return PANEL_OVERLAY_TEX + VEH_INS * (k - 1) + ins_index; }

// Symbol frame f of layer 2 turned by ang at (x, y), lit.
void ga_sym(float x, float y, float ang, int f) { plot_ins_overlay(x, y, ang, f, 32.0f, 1, 1, 2); }

// The display's own brightness and the times of the last key selections,
// shared by every slot of the display.
bool ga_brt_taken = false;
// Seeded from the panel's brightness at the first powered draw, then changed by the display's own
// knob and held within 0 ... 1.
float ga_ins_brt_PFD = 1.0f;
// In seconds of mnw.totl_time. Ten seconds after its last selection a side's highlight falls back
// to key 0.
float ga_lft_sel_time = 0.0f;
float ga_rgt_sel_time = 0.0f;

// Key rows, top to bottom.
const float ga_key_y[4] = {-17.0f, -43.0f, -69.0f, -95.0f};
// Text row of each source entry.
const int ga_src_row[3] = {1, 2, 0};

std::string ga_int(int v, int n)
{
    char buf[32];
    int_to_str(v, buf, n);
    return buf;
}

// Converting a float that is not finite or does not fit an int is undefined, so such values become
// 0. Others are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
int ga_trunc(float v) { return std::isfinite(v) && std::fabs(v) < 2.0e9f ? (int)v : 0; }

// ---------------------------------------------------------------------------
// Attitude section
// ---------------------------------------------------------------------------

void ga_attitude(float u, const glass_pfd_src& s0)
{
    const flt_struct& f = flt[0];
    const float S = ins_size;
    const float phi = f.phi_ind[1], the = f.the_ind[1];
    const float r = phi * con.degtorad;
    // The window runs from -4u to 116u, so its middle is 56u, the pivot of everything in this
    // section. The clip takes scaled sizes, hence the factor S, while the overlay calls take
    // unscaled ones.
    OGL_scissors(-157.0f * u * S, -4.0f * u * S, 314.0f * u * S, 120.0f * u * S);
    // The card slides 2u per degree of pitch, square to the banked horizon. Ten degrees nose up
    // moves it by (0, -20u) with wings level and by (20u, 0) at 90 degrees of bank.
    plot_ins_overlay(the * std::sin(r) * 2.0f * u, 56.0f * u - the * std::cos(r) * 2.0f * u, -phi, 0, 1.0f,
                     1, 1, 1);
    OGL_scissors_end();

    const float ay = 56.0f * u;
    // The marks turn against the bank while frame 3 below stays upright: at a bank of 20 degrees
    // the mark for 20 stands at angle 0.
    for (float a : {-45.0f, 0.0f, 45.0f}) ga_sym(0.0f, ay, a - phi, 2);
    for (float a : {-60.0f, -30.0f, 30.0f, 60.0f}) ga_sym(0.0f, ay, a - phi, 1);
    for (float a : {-20.0f, -10.0f, 10.0f, 20.0f}) ga_sym(0.0f, ay, a - phi, 0);
    ga_sym(0.0f, ay, 0.0f, 3);
    ga_sym(f.slip_ind_deg * 2.0f * u, ay, 0.0f, 4);

    // Codes 2 and 4 are the two NAV receivers, so with a GPS source no deviation scales are drawn.
    // Type 4 (ILS) has both scales, type 5 (LOC) the lateral one, and frame 7 takes the place of a
    // scale that does not apply.
    if (nav.avi_src[0] == 2 || nav.avi_src[0] == 4) {
        const bool loc = s0.type == 4 || s0.type == 5;
        const bool ils = s0.type == 4;
        if (loc) ga_sym(0.0f, 8.0f * u, 90.0f, 5);
        if (ils) ga_sym(54.0f * u, 56.0f * u, 0.0f, 5);
        // One dot is 11.5u, so two dots move the pointer 23u sideways. The vertical pointer
        // subtracts its dots, so a positive deviation moves it down.
        if (loc) ga_sym(11.5f * u * nav.hdef_dots[s0.r], 8.0f * u, 90.0f, 6);
        if (ils) ga_sym(54.0f * u, 56.0f * u - 11.5f * u * nav.vdef_dots[s0.r], 0.0f, 6);
        if (!loc) ga_sym(0.0f, 8.0f * u, 90.0f, 7);
        if (!ils) ga_sym(54.0f * u, 56.0f * u, 0.0f, 7);
        if (loc && !ils) TEXT_plot_string(30.0f * u, 3.0f * u, "loc", 2.0f, 6.0f);
        if (ils) {
            TEXT_plot_string(30.0f * u, 3.0f * u, "ils", 2.0f, 6.0f);
            TEXT_plot_string(47.0f * u, 18.0f * u, "ils", 2.0f, 6.0f);
        }
    }

    const float vvi = f.vvi_ind_fpm;
    // The needle stops at 2000 ft/min either way, so beyond that the rate is also printed, at the
    // top for a climb and at the bottom for a descent. The descent is negated first and shows no
    // sign: -2347 prints 2350.
    if (vvi > 2000.0f) TEXT_plot_num(110.0f * u, 106.0f * u, glass_round_to(vvi, 10.0f), 4, 0, 0, 6);
    if (vvi < -2000.0f) TEXT_plot_num(110.0f * u, -4.0f * u, glass_round_to(-vvi, 10.0f), 4, 0, 0, 6);
    // Zero rate lies at 270 degrees and a climb adds to it, so 1000 ft/min stands at 295.2. The
    // held rate uses the same law and therefore lines up with the needle when the two agree.
    ga_sym(190.0f * u, 56.0f * u, glass_pfd_vs_angle(vvi) + 270.0f, 8);
    ga_sym(190.0f * u, 56.0f * u, glass_pfd_vs_angle(nav.vvi_hold_fpm) + 270.0f, nav.mode_alt_ == 14 ? 10 : 9);
}

// ---------------------------------------------------------------------------
// Navigation section
// ---------------------------------------------------------------------------

void ga_navigation(float u, float range, const glass_pfd_src& s0, const glass_pfd_src& s1)
{
    const flt_struct& f = flt[0];
    const float S = ins_size;
    // Modes 1 and 3 draw the arc, the others the full rose. Centre, label radius, tick frames and
    // the range text's shift all depend on this flag and must be changed together.
    const bool arc = nav.avi_hsi_mode == 1 || nav.avi_hsi_mode == 3;
    const float cy = arc ? -90.0f * u : -68.0f * u;
    const float R = arc ? 50.0f * u : 30.0f * u;
    const int f5 = arc ? 14 : 12, f10 = arc ? 15 : 13;
    const float shift = arc ? 15.0f * u : 0.0f;
    const float psi = f.psi_ind_mag[1];

    // Directions are taken relative to the magnetic heading because the rose is drawn heading up:
    // course 90 on heading 60 points 30 degrees right.
    const float c = nav.OBS_mag[s0.r] - psi;
    float b = nav.hdg_hold_mag - psi;
    // the arc holds the bug at its ends the short way round: bug 10 at
    // heading 350 is 20 right
    if (arc) b = fltlim(glass_wrap180(b), -60.0f, 60.0f);
    // The variation is added to bring the flight path into the same magnetic frame as psi before
    // the two are subtracted.
    const float t = panel_track_shown(psi, f.h_path + env.mag_var, f.V_msc) - psi;
    const float d = 11.5f * u * nav.hdef_dots[s0.r];
    // Negated because the overlay angles run clockwise while sine and cosine run counterclockwise.
    // It turns the sideways offset d with the course: at c = 90 the deviation bar moves down by d.
    const float cr = -c * con.degtorad;

    // The arc's centre lies at -90u, below this window's lower edge of -60u, so just the top of
    // the circle of ticks and labels shows.
    if (arc) OGL_scissors(-157.0f * u * S, -60.0f * u * S, 314.0f * u * S, 120.0f * u * S);
    for (int h = 0; h < 360; h += 10) ga_sym(0.0f, cy, (float)h - psi, f10);
    for (int h = 5; h < 360; h += 10) ga_sym(0.0f, cy, (float)h - psi, f5);
    static const char* const labels[12] = {"N", "3", "6", "E", "12", "15", "S", "21", "24", "W", "30", "33"};
    for (int k = 0; k < 12; k++) {
        // Measured clockwise from the top, so sine gives x and cosine gives y: on heading 0 the
        // "E" of k = 3 lands at x = R, level with the centre.
        const float a = ((float)(30 * k) - psi) * con.degtorad;
        const float ax = R * std::sin(a), ay = cy + R * std::cos(a);
        // The second character of a one-letter label is its terminator, so this picks the wider
        // step back for two-digit labels and both kinds stand centred.
        const float back = labels[k][1] ? 6.0f * u : 3.0f * u;
        TEXT_plot_string(ax - back, ay - 6.0f * u, labels[k], 3.0f, 6.0f);
    }
    if (arc) {
        OGL_scissors_end();
        // The needles get a lower window, from -110u to 10u, so that they can be seen down to and
        // through the centre at -90u.
        OGL_scissors(-157.0f * u * S, -110.0f * u * S, 314.0f * u * S, 120.0f * u * S);
    }
    ga_sym(0.0f, cy, t, 21);
    const bool hold = nav.mode_hdng == 11;
    ga_sym(0.0f, cy, b, arc ? (hold ? 28 : 27) : (hold ? 23 : 22));
    if (s0.type != 0) {
        ga_sym(0.0f, cy, c + 90.0f, 16);
        // Frame 17 points along the course for ntf 1 and the opposite way for ntf 2; with other
        // values it is left out.
        if (s0.ntf == 1) ga_sym(0.0f, cy, c, 17);
        if (s0.ntf == 2) ga_sym(0.0f, cy, c + 180.0f, 17);
        ga_sym(0.0f, cy, c, 18);
        ga_sym(d * std::cos(cr), cy + d * std::sin(cr), c, 19);
    }
    // Unlike the course of the first source, rel_crs is used as it stands, with no heading
    // subtracted.
    if (s1.type != 0) ga_sym(0.0f, cy, nav.rel_crs[s1.r], 20);
    ga_sym(0.0f, cy, 0.0f, 24);
    if (arc) OGL_scissors_end();

    // turn-rate trend: a band 50 ... 55u out, unscaled by the slot
    const int n = ga_trunc(1.8f * f.TR_roll_ind_deg);
    const int i0 = n < 0 ? n : 0, i1 = n > 0 ? n : 0;
    if (i1 > i0) {
        // The band starts at the lubber line, where the heading read-out's
        // cells stand over the rose's top: drawn through them it hid the
        // digits, stopped at their box it hid every small turn. It runs
        // just outside the box instead (the box on the screen, where the
        // band is unscaled), so a turn of any rate shows beside the digits.
        const float ch = ren.tex_dy_vis[ga_tex(4)] / 6.0f;
        // The top of the read-out's box is turned into a radius about the band's centre at -67u,
        // plus a gap of 2u. With u = 1, S = 1 and cells 10 high that is -7 + 67 + 2 = 62, which
        // exceeds the minimum of 50.
        const float r0 = fltmax2(50.0f * u, (-17.0f * u + ch) * S + 67.0f * u + 2.0f * u), r1 = r0 + 5.0f * u;
        OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
        glDisable(GL_CULL_FACE);
        OGL_setcolorINDEX(53, ga_ins_brt_PFD);
        glBegin(GL_QUADS);
        // Limits the band to one full turn either way, however large the reading.
        for (int i = intmax2(i0, -360); i < (i1 < 360 ? i1 : 360) - 1; i++) {
            const float a = (float)i * con.degtorad, b = (float)(i + 1) * con.degtorad;
            const float xo[2] = {r1 * std::sin(a), r1 * std::sin(b)};
            const float yo[2] = {r1 * std::cos(a) - 67.0f * u, r1 * std::cos(b) - 67.0f * u};
            const float xi[2] = {r0 * std::sin(a), r0 * std::sin(b)};
            const float yi[2] = {r0 * std::cos(a) - 67.0f * u, r0 * std::cos(b) - 67.0f * u};
            // These vertices go straight to OpenGL, so the slot origin has to be added here.
            glVertex2f(mnw.win_x + xo[0], mnw.win_y + yo[0]);
            glVertex2f(mnw.win_x + xi[0], mnw.win_y + yi[0]);
            glVertex2f(mnw.win_x + xi[1], mnw.win_y + yi[1]);
            glVertex2f(mnw.win_x + xo[1], mnw.win_y + yo[1]);
        }
        glEnd();
        glEnable(GL_CULL_FACE);
    }

    // Layer 3 goes over the rose and the turn band, so it must follow them, and the text must
    // follow it.
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 1, 0, 3);

    TEXT_plot_string(-145.0f * u, 5.0f * u, "TAS", 2.0f, 6.0f);
    TEXT_plot_string(-145.0f * u, -3.0f * u, " GS", 2.0f, 6.0f);
    TEXT_plot_num(-125.0f * u, 5.0f * u, f.AV_msc * con.msctokts, 3, 0, 0, 6);
    // Ground speed leaves out the vertical velocity, so in a climb or descent it differs from the
    // airspeed above even in still air.
    TEXT_plot_num(-125.0f * u, -3.0f * u, std::sqrt(f.vx * f.vx + f.vz * f.vz) * con.msctokts, 3, 0, 0, 6);
    TEXT_plot_string(-105.0f * u, 5.0f * u, "KTS", 0.0f, 6.0f);
    TEXT_plot_string(-105.0f * u, -3.0f * u, "KTS", 0.0f, 6.0f);

    if (nav.avi_rgt_hil == 1) ga_sym(74.0f * u, 109.0f * u, 90.0f, 25);
    if (nav.avi_rgt_hil == 3) ga_sym(74.0f * u, 4.0f * u, 90.0f, 26);
    TEXT_plot_num(62.0f * u, 103.0f * u, nav.alt_hold_ft_dial, 5, 0, nav.avi_rgt_hil == 1 ? 4 : 5, 6);
    TEXT_plot_num(62.0f * u, -2.0f * u, nav.baro_setting_HG, 4, 2, nav.avi_rgt_hil == 3 ? 4 : 0, 6);

    TEXT_plot_num(-6.0f * u, -18.0f * u, psi, 3, 0, 3, 6);
    TEXT_plot_num(46.0f * u + shift, -50.0f * u, range, 3, 0, 3, 6);
    TEXT_plot_string(64.0f * u + shift, -50.0f * u, "nm", 3.0f, 6.0f);

    // The printed direction is brought to magnetic, but the arrow below compares the true wind
    // with the true heading and needs no variation.
    TEXT_plot_num(35.0f * u, -20.0f * u, glass_wrap360(atm.wind_dir_true + env.mag_var), 3, 0, 0, 6);
    TEXT_plot_string(50.0f * u, -20.0f * u, "|  `", 0.0f, 6.0f);
    TEXT_plot_num(55.0f * u, -20.0f * u, atm.wind_spd_msc * con.msctokts, 2, 0, 0, 6);
    ga_sym(51.0f * u, -25.0f * u, glass_wind_arrow(atm.wind_dir_true, f.psi, f.AV_msc), 11);
}

// ---------------------------------------------------------------------------
// Keys, knobs and the text around the screen
// ---------------------------------------------------------------------------

void ga_source_box(int k, float u, const glass_pfd_src& s)
{
    const float yk = ga_key_y[k] * u;
    const float row = (float)ga_src_row[k];
    TEXT_plot_string(-134.0f * u - 12.0f, yk - 10.0f * u, s.name, 2.0f, 6.0f);
    float y = yk + 3.0f * u;
    // Prints one line and moves y down for the next, so a line that does not apply to the source
    // leaves no gap.
    auto line = [&](std::string_view text) {
        TEXT_plot_string(-110.0f * u, y, text, row, 6.0f);
        y -= 7.0f * u;
    };
    line(s.id);
    // The frequency is held in hundredths: 11030 splits into 110 and 30 and prints as 110.30.
    if (s.type != 22) line(ga_int(s.freq / 100, 3) + "." + ga_int(s.freq - 100 * (s.freq / 100), 2));
    if (k == 0) line("course " + ga_int(ga_trunc(s.obs), 3) + "`");
    if (k > 0 && s.type != 4 && s.type != 5) line("brg " + ga_int(ga_trunc(s.brg), 3) + "`");
    if (s.type == 22) {
        const int D = ga_trunc(s.dist);
        // The tenth is cut, not rounded: 12.37 nm gives D = 12, then 123.7 - 120 = 3.7, and prints
        // the tenth as 3.
        line(ga_int(D, 3) + "." + ga_int(ga_trunc(10.0f * s.dist - 10.0f * (float)D), 1) + " nm");
        // The time line needs the larger layout: u exceeds 1.1 when layer 3 is wider than about
        // 345.
        if (u > 1.1f) line(glass_pfd_hms(s.time));
    }
}

void ga_keys_and_knobs(float u, const glass_pfd_src& s0)
{
    const float now = mnw.totl_time;
    // Kept apart from nav.avi_lft_hil, which stays set between frames. Stepping a source by the
    // highlight would advance it on every draw instead of once per click.
    int left_clicked = -1;
    for (int i = 0; i < 4; i++) {
        const float y = ga_key_y[i] * u;
        if (but_mouse_region(-180.0f * u - 20.0f, y - 10.0f, -180.0f * u + 20.0f, y + 10.0f, 0)) {
            ga_lft_sel_time = now;
            nav.avi_lft_hil = i;
            left_clicked = i;
        }
    }
    for (int i = 0; i < 4; i++) {
        const float y = ga_key_y[i] * u;
        if (but_mouse_region(180.0f * u - 20.0f, y - 10.0f, 180.0f * u + 20.0f, y + 10.0f, 0)) {
            ga_rgt_sel_time = now;
            nav.avi_rgt_hil = i;
        }
    }
    // The highlight indexes a table of four rows, so a value outside 0 ... 3 must draw no box.
    if (nav.avi_lft_hil >= 0 && nav.avi_lft_hil <= 3)
        plot_ins_overlay(-134.0f * u, ga_key_y[nav.avi_lft_hil] * u, 90.0f, 15, 16.0f, 1, 1, 2);
    if (nav.avi_rgt_hil >= 0 && nav.avi_rgt_hil <= 3)
        plot_ins_overlay(134.0f * u, ga_key_y[nav.avi_rgt_hil] * u, 90.0f, 15, 16.0f, 1, 1, 2);

    // sources outside the codes restart from off
    auto next = [](int v, int lo) {
        // Steps through the codes and wraps after 4. The first source passes lo = 1 and cycles 1,
        // 2, 3, 4, 1, so a click cannot switch it off; the other two pass 0 and include off.
        v = (v >= 0 && v <= 4) ? v + 1 : lo;
        return v > 4 ? lo : v;
    };
    switch (left_clicked) {
    case 0:
        // the course source is the one the autopilot flies
        nav.avi_src[0] = next(nav.avi_src[0], 1);
        nav.HSIsel = nav_hsi_sel_of(nav.avi_src[0], nav.HSIsel);
        break;
    case 1: nav.avi_src[1] = next(nav.avi_src[1], 0); break;
    case 2: nav.avi_src[2] = next(nav.avi_src[2], 0); break;
    // Runs 0, 1, 2, 3 and back to 0; a mode outside that range also restarts at 0.
    case 3: nav.avi_hsi_mode = (nav.avi_hsi_mode >= 0 && nav.avi_hsi_mode < 3) ? nav.avi_hsi_mode + 1 : 0; break;
    default: break;
    }

    // The left knob has two jobs: with key 3 highlighted it changes the map range, otherwise it
    // turns the course of the first source's receiver.
    if (nav.avi_lft_hil == 3) {
        const float step = but_scroll(0, -140.0f * u, -142.0f * u, 15.0f, 1.0f, 0.0f, 0);
        if (step != 0.0f) {
            ga_lft_sel_time = now;
            // The limits match the seven entries of the table in glass_pfd_range_nm.
            nav.avi_map_range_sel = intlim(nav.avi_map_range_sel + (int)step, 0, 6);
        }
    } else {
        const float step = but_scroll(0, -140.0f * u, -142.0f * u, 15.0f, 1.0f, 30.0f, 1);
        if (step != 0.0f) nav.OBS_mag[s0.r] = glass_wrap360(nav.OBS_mag[s0.r] + step);
    }

    // This first call tells whether the knob moved and gives the heading its step; the other
    // values ask again through turn with their own step.
    const float stepR = but_scroll(0, 140.0f * u, -142.0f * u, 15.0f, 1.0f, 30.0f, 1);
    if (stepR != 0.0f) {
        ga_rgt_sel_time = now;
        // each value turns at its own click step and rate
        auto turn = [u](float click, float rate) {
            return but_scroll(0, 140.0f * u, -142.0f * u, 15.0f, click, rate, 1);
        };
        switch (nav.avi_rgt_hil) {
        case 0: nav.hdg_hold_mag = glass_wrap360(nav.hdg_hold_mag + stepR); break;
        // The limits here and below keep each value within its read-out's digits: five for
        // altitude, four for vertical speed, and two before and two after the point for the
        // barometer.
        case 1: nav.alt_hold_ft_dial = fltlim(nav.alt_hold_ft_dial + turn(100.0f, 2000.0f), 0.0f, 99900.0f); break;
        case 2: nav.vvi_hold_fpm = fltlim(nav.vvi_hold_fpm + turn(100.0f, 1000.0f), -9900.0f, 9900.0f); break;
        case 3: nav.baro_setting_HG = fltlim(nav.baro_setting_HG + turn(0.01f, 0.1f), 0.0f, 35.0f); break;
        default: break;
        }
    }

    // The selection times are kept locally, so while net.getting_avidyne is set they must not
    // reset the highlights.
    if (!net.getting_avidyne) {
        if (now > ga_lft_sel_time + 10.0f) nav.avi_lft_hil = 0;
        if (now > ga_rgt_sel_time + 10.0f) nav.avi_rgt_hil = 0;
    }
}

}  // namespace

float glass_pfd_range_nm(int sel)
{
    static const float nm[7] = {2.0f, 5.0f, 10.0f, 20.0f, 50.0f, 100.0f, 200.0f};
    return (sel >= 0 && sel <= 6) ? nm[sel] : 1.0f;
}

float glass_pfd_vs_angle(float v)
{
    // Two slopes joined at 1000 ft/min, where the angle is 25.2 degrees. 1500 gives 25.2 + 5.04 =
    // 30.24, and from 2000 on it stays at 35.28; descents mirror this.
    float a = fltlim(v, -1000.0f, 1000.0f) * 0.0252f;
    if (v > 1000.0f) a += fltlim(v - 1000.0f, -1000.0f, 1000.0f) * 0.01008f;
    if (v < -1000.0f) a += fltlim(v + 1000.0f, -1000.0f, 1000.0f) * 0.01008f;
    return a;
}

std::string glass_pfd_hms(float minutes)
{
    const float t = minutes;
    // Each unit is cut off before the next is worked out: 75.5 minutes gives 1 hour, 15 minutes
    // and 4530 - 3600 - 900 = 30 seconds. A time that is not finite comes out as zeros.
    const int h = ga_trunc(t / 60.0f);
    const int m = ga_trunc(t - 60.0f * (float)h);
    const int s = ga_trunc(60.0f * t - 3600.0f * (float)h - 60.0f * (float)m);
    return ga_int(h, 1) + ":" + ga_int(m, 2) + ":" + ga_int(s, 2);
}

void glass_pfd_source(int code, glass_pfd_src* s)
{
    // Cleared before the code is checked, so an entry that is off still has type 0, receiver 0 and
    // an empty name that can be printed.
    std::memset(static_cast<void*>(s), 0, sizeof *s);
    s->name = "";
    static const char* const names[5] = {"", "GPS-1", "NAV-1", "GPS-2", "NAV-2"};
    // Both GPS codes read receiver slot 4, so GPS-1 and GPS-2 differ in name only.
    static const int slots[5] = {0, 4, 0, 4, 1};
    // a code from outside (the network row) that names no source is off
    if (code < 1 || code > 4) return;
    const int r = slots[code];
    s->name = names[code];
    s->r = r;
    std::memcpy(s->id, nav.nav_id[r], NAV_ID_DIM);
    // The copy takes the whole field and may bring no terminator, so the last byte is forced to
    // zero.
    s->id[NAV_ID_DIM - 1] = 0;
    s->type = nav.nav_type[r];
    // For these types the kind of station replaces the identifier just copied, so this has to come
    // after the copy.
    if (s->type == 3) std::strcpy(s->id, "VOR");
    if (s->type == 4) std::strcpy(s->id, "ILS");
    if (s->type == 5) std::strcpy(s->id, "LOC");
    s->freq = nav.Nfreq[r];
    s->ntf = nav.ntf[r];
    s->obs = nav.OBS_mag[r];
    s->brg = nav.act_crs_mag[r];
    s->dist = nav.dme_dist_nm[r];
    s->time = nav.dme_time[r];
}

void update_avidyne_PFD()
{
    if (!stg.avionics || !(tot_volt_avail() > 0.1f)) return;
    // The layout is drawn in units of a screen 314 wide; a layer 3 that is 628 wide gives u = 2
    // and doubles the spacing.
    const float u = ren.tex_dx_vis[ga_tex(3)] / 314.0f;
    const float range = glass_pfd_range_nm(nav.avi_map_range_sel);
    glass_pfd_src src[3];
    // The sources are copied once, before the keys are read, so all sections draw from the same
    // data and a newly chosen source appears with the next draw.
    for (int k = 0; k < 3; k++) glass_pfd_source(nav.avi_src[k], &src[k]);

    if (!ga_brt_taken) {
        ga_ins_brt_PFD = ren.ins_brt;
        ga_brt_taken = true;
    }
    // The drawing below runs on the display's own brightness in ren.ins_brt. The panel's value
    // must be put back at the end, so a return added in between would leave later instruments with
    // the wrong brightness.
    const float panel_brt = ren.ins_brt;
    const float step = but_scroll(0, 180.0f, 112.0f, 20.0f, 0.1f, 0.3f, 1);
    ga_ins_brt_PFD = fltlim(ga_ins_brt_PFD + step, 0.0f, 1.0f);
    ren.ins_brt = ga_ins_brt_PFD;
    set_lit_ins(1);

    ga_attitude(u, src[0]);
    ga_navigation(u, range, src[0], src[1]);
    ga_keys_and_knobs(u, src[0]);

    // A source switched off by a click in this draw disappears at once, because the current code
    // is tested beside the copied type.
    for (int k = 0; k < 3; k++)
        if (nav.avi_src[k] != 0 && src[k].type != 0) ga_source_box(k, u, src[k]);

    static const int D[4] = {3, 5, 4, 4}, dec[4] = {0, 0, 0, 2};
    const float val[4] = {nav.hdg_hold_mag, nav.alt_hold_ft_dial, nav.vvi_hold_fpm, nav.baro_setting_HG};
    // each value's row of cells stands centred on its key's row, in the
    // middle of the selection box drawn there, not on the box's bottom line
    const float cell_h = ren.tex_dy_vis[ga_tex(4)] / 6.0f;
    for (int k = 0; k < 4; k++) {
        // The decimal point takes a cell of its own, so the barometer's four digits fill five
        // cells.
        const int n = D[k] + (dec[k] > 0 ? 1 : 0);
        // Each cell short of five moves the start right by half a cell, 2.5u, which keeps the
        // values centred: the three-digit heading starts 5u further right than the altitude.
        const float x = 134.0f * u - 12.0f + (float)(5 - n) * 2.5f * u;
        const float y = ga_key_y[k] * u - 0.5f * cell_h;
        if (k == 1) {
            // a peer's highlight count: at most the five places of the read-out
            const int stars = intlim(nav.avi_alt_hil, 0, 5);
            if (stars > 0) TEXT_plot_string(x, y, std::string((size_t)stars, '*'), 0.0f, 6.0f);
        }
        TEXT_plot_num(x, y, val[k], D[k], dec[k], 2, 6);
    }

    if (nav.avi_lft_hil == 0) {
        const bool crs = src[0].type == 4 || src[0].type == 5;
        TEXT_plot_string(-150.0f * u, -118.0f * u, crs ? "Crs Set   Center" : "          Center", 0.0f, 6.0f);
    } else if (nav.avi_lft_hil == 3) {
        const bool rng = nav.avi_hsi_mode == 0 || nav.avi_hsi_mode == 1;
        TEXT_plot_string(-150.0f * u, -118.0f * u, rng ? "  Range   View  " : "          View  ", 0.0f, 6.0f);
    }
    static const char* const right[4] = {" Hdg   Sync", " Alt   Sync", " VSI   Sync", "Baro   Sync"};
    if (nav.avi_rgt_hil >= 0 && nav.avi_rgt_hil <= 3)
        TEXT_plot_string(90.0f * u, -118.0f * u, right[nav.avi_rgt_hil], 0.0f, 6.0f);

    // Restored before set_lit_ins, so that the call already finds the panel's own brightness.
    ren.ins_brt = panel_brt;
    set_lit_ins(0);
}

void update_avidyne_MFD()
{
    if (!stg.avionics) return;
    if (!(tot_volt_avail() > 0.1f)) return;
    update_EFIS_map();
}
