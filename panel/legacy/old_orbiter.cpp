// The re-entry glider's legacy displays: the primary display (188), the
// horizontal-situation plan of the approach (189) and the entry-trajectory
// and vertical-situation pages (190). The approach's fixes, the distance to
// go, the entry profile, its pages and distance scale and the entry cues'
// laws are the current displays' (panel/glass/); what is drawn here is the
// legacy atlas's and fonts'.
#include "panel/legacy/legacy_local.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "records/rec_navdb.h"

float OLD_dis_nm = 0.0f;
int OLD_EFIS_mode = 0;
float OLD_alt_ft = 0.0f, OLD_vel_fs = 0.0f, OLD_enr_ft = 0.0f;

float OLD_TAEM_disX(float d) { return orb_page_x(OLD_EFIS_mode, d); }

namespace {

void old_text(int color, float x, float y, const char* s) { OLD_OGL_string(color, x, y, s, 9999.0f, 110); }

}  // namespace

// ===========================================================================
// Primary display
// ===========================================================================

namespace {

const float top_row_y = 70.0f, bot_row_y = -75.0f;
const float tape_x_label = 70.0f, tape_x_number = 56.0f, tape_x_units = -65.0f;

struct old_orb_tape {
    float x, y;
    int back, text;  // background and number colours
    float step;      // a mark every step units
    int modnum;      // numbers at multiples of it
    float pix_per_unit;
    int dir;
    const char* label;
    float label_x, label_y;
    const char* unit;
    float unit_x, unit_y;
    float num_x, num_y;
    int dec;
};
const old_orb_tape old_orb_tapes[5] = {
    {-100, top_row_y, 61, 43, 1, 5, 10, 2, "ALPH", -12, tape_x_label, "deg", -9, tape_x_units, -12, tape_x_number, 1},
    {-70, top_row_y, 61, 43, 5, 10, 2, 1, "KIAS", -12, tape_x_label, "kt", -6, tape_x_units, -9, tape_x_number, 0},
    {70, top_row_y, 61, 43, 1, 5, 10, 2, "VERT", -12, tape_x_label, "ft/s", -12, tape_x_units, -6, tape_x_number, 0},
    {100, top_row_y, 61, 43, 1, 5, 10, 1, "ALT", -9, tape_x_label, "ft", -6, tape_x_units, -12, tape_x_number, 0},
    {-100, bot_row_y, 49, 66, 0.5f, 1, 20, 2, "DEC", 14, 6, "f/s", 14, -12, 14, -3, 1},
};

// Runs draw with the origin moved by (dx, dy), and moves it back.
template <class F>
void old_at(float dx, float dy, F draw)
{
    mnw.win_x += dx;
    mnw.win_y += dy;
    draw();
    mnw.win_x -= dx;
    mnw.win_y -= dy;
}

}  // namespace

void OLD_update_orb_prim()
{
    const flt_struct& f = flt[0];
    // the angle of attack fades out below 1 m/s, so the tape rests at 0
    const float v[5] = {f.alpha * fltlim(f.V_msc, 0.0f, 1.0f), f.v_ind_kts, f.vvi_ind_fpm / 60.0f,
                        f.h_ind_ft * 0.001f, -f.g_axil * con.g * con.mtrstoft};
    // the ball and the HSI draw their glass forms for this display's type
    old_at(0.0f, top_row_y, [] { OLD_update_arthoriz(); });
    old_at(0.0f, bot_row_y, [] { OLD_update_DG_HSI(); });
    for (int k = 0; k < 5; k++) {
        const old_orb_tape& t = old_orb_tapes[k];
        const float val = old_finite(v[k]);
        old_at(t.x, t.y, [&] {
            OGL_fillrect(t.back, 1.0f, -12.0f, -50.0f, 24.0f, 100.0f);
            OLD_plot_clear_tape(t.text, 65, -11.0f, 10.0f, 0.0f, 50.0f, -999.0f, val, t.step, t.modnum,
                                t.pix_per_unit, t.dir, 0, 110);
            old_text(43, t.label_x, t.label_y, t.label);
            old_text(43, t.unit_x, t.unit_y, t.unit);
            // three digits, a point of its own before the decimals
            OLD_OGL_number_point(43, t.num_x, t.num_y, val, 3 - t.dec, t.dec, 1, 110);
            if (k == 3) old_text(43, 6.0f, tape_x_number, "k");
        });
    }
    OLD_OGL_number_point(43, -82.0f, -20.0f, old_finite(f.Mach), 1, 2, 0, 110);
    // its name a line of ten below, as the grid font's lines are set: nine
    // apart left a single clear row between the digits' foot and the
    // letters' tops, which a panel drawn smaller closes up ("MACH" then
    // read "MATH")
    old_text(43, -82.0f, -30.0f, "MACH");
}

// ===========================================================================
// Horizontal-situation display
// ===========================================================================

namespace {

// Smoothed displacement expected in the next 20, 40 and 60 s (east, south).
float pred[3][2];
// HAC fix 1, HAC fix 2, the final-approach point passed.
int old_passed[3];

constexpr float old_hac_nm = 2.3f;

}  // namespace

void OLD_update_orb_horz()
{
    old_text(50, -64.0f, 130.0f, "Horizontal Situation 1");

    double px, pz;
    const vec_rwy_struct* rw = orb_horz_target(&px, &pz);
    if (rw == nullptr) return;

    const flt_struct& f = flt[0];
    orb_predict_step(pred);

    orb_approach a;
    orb_approach_points(px, pz, rw->psi_true * con.degtorad, rw->len * 0.5f, f.dob_x, f.dob_z, &a);

    // heading up, the aircraft 100 below the centre
    float td[2], fix[3][2], hac[2];
    orb_heading_up(a.td, td);
    orb_heading_up(a.hac, hac);
    for (int k = 0; k < 3; k++) orb_heading_up(a.fix[k], fix[k]);
    const float R = old_hac_nm * con.nmtomtrs, big = 9.9e9f;
    const float max_x = fltlim(fltmax2(fltmax2(td[0], fix[2][0]), hac[0] + R), 1.0f, big);
    const float min_x = fltlim(fltmin3(td[0], fix[2][0], hac[0] - R), -big, -1.0f);
    const float min_z = fltlim(fltmin3(td[1], fix[2][1], hac[1] - R), -big, -1.0f);
    const float s = fltmin4(110.0f / max_x, -110.0f / min_x, -200.0f / min_z, 200.0f / (10.0f * con.nmtomtrs));
    const auto dx = [s](const float p[2]) { return s * p[0]; };
    const auto dy = [s](const float p[2]) { return -s * p[1] - 100.0f; };

    if (mnw.first_miss_cycle) old_passed[0] = old_passed[1] = old_passed[2] = 0;
    orb_pass_fixes(a, old_passed);
    float next[2];
    OLD_dis_nm = orb_dis_to_go(a, old_passed, next);
    nav.hdg_hold_mag = glass_wrap360(std::atan2(next[0], -next[1]) * con.radtodeg + env.mag_var);

    OGL_scissors(-115.0f, -115.0f, 230.0f, 230.0f);
    OGL_framecircle(62, dx(hac), dy(hac), R * s);
    OGL_line(62, 1.0f, dx(fix[2]), dy(fix[2]), dx(td), dy(td));
    for (int k = 0; k < 3; k++) {
        const char label[2] = {old_passed[k] ? ' ' : (char)('1' + k), 0};
        old_text(62, dx(fix[k]) - 2.0f, dy(fix[k]) - 3.0f, old_passed[k] ? "x" : "o");
        old_text(62, dx(fix[k]) - 2.0f, dy(fix[k]) - 12.0f, label);
    }
    old_text(62, dx(td) - 2.0f, dy(td) - 3.0f, "o");
    char id[NAV_ID_DIM];
    std::memcpy(id, nav.nav_id[4], sizeof id);
    id[NAV_ID_DIM - 1] = 0;
    // the identifier 11 left of and 12 below the touchdown point, moved in
    // from the window's edges so that a far target's reads whole
    const float id_w = 6.0f * (float)std::strlen(id);
    old_text(62, fltlim(dx(td) - 11.0f, -113.0f, std::fmax(-113.0f, 113.0f - id_w)),
             fltlim(dy(td) - 12.0f, -113.0f, 102.0f), id);
    for (int k = 0; k < 3; k++) {
        float q[2];
        orb_heading_up(pred[k], q);
        OLD_plot_INS_needle(dx(q), dy(q), 0.0f, 40);
    }
    OLD_plot_INS_needle(0.0f, -100.0f, 0.0f, 42);
    old_text(44, -66.0f, -103.0f, "G-Load:");
    OLD_OGL_number(44, -24.0f, -103.0f, old_finite(f.g_nrml), 2, 1, 1, 110);
    OGL_scissors_end();
}

// ===========================================================================
// Entry-trajectory and vertical-situation display
// ===========================================================================

namespace {

constexpr float frame_x_lo = -67.0f, frame_x_hi = 111.0f, frame_y_lo = -98.0f, frame_y_hi = 98.0f;

const char* const old_page_title[7] = {
    "Entry Trajectory 1: Relative Velocity", "Entry Trajectory 2: Relative Velocity",
    "Entry Trajectory 3: Relative Velocity", "  Entry Trajectory 4: Total Energy   ",
    "  Entry Trajectory 5: Total Energy   ", "   Vertical Situation 1: Altitude    ",
    "   Vertical Situation 2: Altitude    "};
const char* const old_page_tab[7] = {"ET1", "ET2", "ET3", "ET4", "ET5", "VS1", "VS2"};

// Trail, predictor and roll side, shared by every legacy display of this
// kind.
orb_trail trail;
float x_predictor = 0.0f, o_energy_offset = 0.0f;
int roll_dir = 0;

// A whole number and its unit, without a blank.
void old_label(char* buf, size_t dim, float value, const char* unit)
{
    std::snprintf(buf, dim, "%d%s", (int)fltlim(std::trunc(value), -2.0e9f, 2.0e9f), unit);
}

// The label of a profile point k on page m: velocity in knots, energy in
// thousands of feet or altitude in feet.
void old_point_label(char* buf, size_t dim, int m, int k)
{
    if (m <= 2)
        old_label(buf, dim, nomin_vel[k] * con.fpstokts, "kt");
    else if (m <= 4)
        old_label(buf, dim, nomin_enr[k] * 0.001f, "kft");
    else
        old_label(buf, dim, nomin_alt[k], "ft");
}

float hold_x(float x) { return fltlim(x, frame_x_lo, frame_x_hi); }
float hold_y(float y) { return fltlim(y, frame_y_lo, frame_y_hi); }

void old_vert_frame(int m)
{
    old_text(50, -110.0f, 130.0f, old_page_title[m]);
    for (int k = 0; k < 7; k++) {
        OGL_fillrect(k == m ? 50 : 67, 1.0f, -100.0f + 30.0f * (float)k, -112.0f, 21.0f, 9.0f);
        old_text(k == m ? 44 : 50, -98.0f + 30.0f * (float)k, -111.0f, old_page_tab[k]);
    }
    OGL_framerect(62, 1.0f, frame_x_lo, frame_y_lo, frame_x_hi - frame_x_lo, frame_y_hi - frame_y_lo);
    char s[500];
    old_label(s, sizeof s, nomin_dis[m + 1], "nm");
    old_text(62, -65.0f, -3.0f, s);
    old_label(s, sizeof s, nomin_dis[m], "nm");
    old_text(62, 111.0f - 6.0f * (float)std::strlen(s), -3.0f, s);
    old_point_label(s, sizeof s, m, m + 1);
    old_text(62, 22.0f - 3.0f * (float)std::strlen(s), -95.0f, s);
    old_point_label(s, sizeof s, m, m);
    old_text(62, 22.0f - 3.0f * (float)std::strlen(s), 89.0f, s);
}

void old_vert_roll(float ratio)
{
    const float crs = nav.act_crs_mag[4];
    const float c = orb_bank_cmd(ratio);
    roll_dir = orb_roll_side(roll_dir, crs);
    OGL_line(50, 1.0f, -60.0f, 80.0f, 20.0f, 80.0f);
    for (float x : {-62.0f, -22.0f, 18.0f}) old_text(50, x, 73.0f, "|");
    old_text(50, -48.0f, 65.0f, "delta roll");
    old_text(50, -48.0f, 55.0f, "Q:");
    OLD_OGL_number(44, -36.0f, 55.0f, old_finite(flt[0].Qstatic * con.meptoenp), 5, 1, 1, 110);
    old_text(50, -48.0f, 45.0f, "dest:");
    OLD_OGL_number(44, -18.0f, 45.0f, fltmin2(flt_abs(old_finite(crs) - 90.0f), 90.0f), 2, 0, 1, 110);
    old_text(50, 0.0f, 45.0f, orb_dest_side(crs));
    old_text(47, orb_roll_pointer_x(roll_dir == 2 ? c : -c, old_finite(flt[0].phi)), 82.0f, "v");
}

void old_vert_energy(float nominal)
{
    OGL_line(50, 1.0f, 80.0f, -90.0f, 80.0f, -10.0f);
    old_text(50, 80.0f, -13.0f, "-hi");
    old_text(50, 38.0f, -53.0f, "energy -nom");
    old_text(50, 80.0f, -93.0f, "-lo");
    // the shared scale's pointer stands 3 lower than this display's
    old_text(44, 74.0f, orb_energy_y(OLD_enr_ft - nominal) + 3.0f, ">");
}

void old_vert_alpha_decel()
{
    old_text(50, -112.0f, 87.0f, "alp dec");
    OGL_line(50, 1.0f, -92.0f, -95.0f, -92.0f, 80.0f);
    const auto at = [](float w) { return 3.5f * fltlim(w, 0.0f, 50.0f) - 98.0f; };
    for (int i = 0; i <= 50; i += 5) {
        char s[500];
        std::snprintf(s, sizeof s, "%d - %d", i, i);
        old_text(50, i < 10 ? -106.0f : -112.0f, at((float)i), s);
    }
    const float decel = -flt[0].g_axil * con.g * con.mtrstoft;
    old_text(47, -99.0f, at(orb_nominal_alpha(OLD_vel_fs)), ">");
    old_text(44, -99.0f, at(old_finite(flt[0].alpha)), ">");
    old_text(47, -89.0f, at(orb_nominal_decel(OLD_vel_fs)), "<");
    old_text(44, -89.0f, at(old_finite(decel)), "<");
}

}  // namespace

void OLD_update_orb_vert()
{
    if ((size_t)(unsigned)nav.gps_use_index >= vec_apt.size()) return;
    orb_energy_state(&OLD_alt_ft, &OLD_vel_fs, &OLD_enr_ft);

    OLD_EFIS_mode = orb_page(OLD_dis_nm);
    const int m = OLD_EFIS_mode;
    old_vert_frame(m);

    float x1, y1, x2, y2;
    orb_nominal_ends(m, &x1, &y1, &x2, &y2);
    const float value = m <= 2 ? OLD_vel_fs : m <= 4 ? OLD_enr_ft
                                                     : OLD_alt_ft;
    // a distance short of the page's near end mirrors the law: the symbol
    // then stays on the frame's edge and blinks
    const float xa = OLD_TAEM_disX(old_finite(OLD_dis_nm)), ya = old_finite(orb_page_y(m, value));
    for (float o : {-20.0f, 0.0f, 20.0f}) OGL_line(o == 0.0f ? 50 : 62, 1.0f, x1 + o, y1, x2 + o, y2);
    const orb_nominal nom = orb_nominal_at(m, xa, m <= 2 ? OLD_vel_fs : OLD_enr_ft);
    const float interval = orb_trail_interval(m);

    if (interval > 0.0f) {
        orb_trail_step(trail, m, xa, ya);
        for (int k = 0; k < 6; k++) OLD_plot_INS_needle(hold_x(trail.x[k]), hold_y(trail.y[k]), 0.0f, 41);
    }

    const bool inside = xa >= frame_x_lo && xa <= frame_x_hi && ya >= frame_y_lo && ya <= frame_y_hi;
    if (inside || (long long)(2.0 * (double)mnw.totl_time) % 2 == 0)
        OLD_plot_INS_needle(hold_x(xa), hold_y(ya), old_finite(flt[0].the), 43);

    if (interval > 0.0f) {
        const float dt = mnw.prd_FM, h = dt * 0.5f;
        const float rise = dt > 0.0f ? ((ya - nom.y) - o_energy_offset) / dt : 0.0f;
        x_predictor = fltlim((1.0f - h) * x_predictor + h * interval * rise, -178.0f, 178.0f);
        o_energy_offset = ya - nom.y;
        OLD_plot_INS_needle(hold_x(xa - x_predictor), hold_y(ya), 0.0f, 41);
        old_vert_roll(nom.ratio);
        old_vert_alpha_decel();
    } else {
        old_vert_energy(nom.value);
    }
}
