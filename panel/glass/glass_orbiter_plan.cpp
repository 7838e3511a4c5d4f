// The re-entry glider's horizontal-situation display (189): a heading-up
// plan of the approach to the GPS destination (the turn circle, its three
// fixes, the final-approach line to the threshold), the aircraft's
// predicted positions and the load factor. It also works out the distance
// to go for the vertical display and steers the heading hold at the next
// fix.
#include "panel/glass/glass.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "records/rec_navdb.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float orb_final_nm = 7.0f, orb_hac_nm = 2.3f, orb_pass_nm = 1.0f;
constexpr float orb_sym_y = -115.0f;

float orb_len(const float p[2]) { return std::sqrt(p[0] * p[0] + p[1] * p[1]); }

// Measured straight, also between fixes on the turn circle, where the flown arc is longer.
float orb_leg_nm(const float a[2], const float b[2])
{
    const float d[2] = {b[0] - a[0], b[1] - a[1]};
    return orb_len(d) * con.mtrstonm;
}

}  // namespace

// ---------------------------------------------------------------------------
// The approach's laws
// ---------------------------------------------------------------------------

int orb_horz_runway(int runways) { return runways > 0 ? (runways - 1 < 6 ? runways - 1 : 6) : -1; }

// Constant-acceleration displacement for 20, 40 and 60 s: 100 m/s with 1 m/s2 gives 2200 m at 20
// s. Each frame moves the stored value by the frame time's share of the gap, so the caller must
// keep the array between frames.
void orb_predict_step(float pred[3][2])
{
    const flt_struct& f = flt[0];
    for (int k = 0; k < 3; k++) {
        const float N = 20.0f * (float)(k + 1);
        const float tx = (f.ax * N * 0.5f + f.vx) * N, tz = (f.az * N * 0.5f + f.vz) * N;
        pred[k][0] = (1.0f - mnw.prd_FM) * pred[k][0] + mnw.prd_FM * tx;
        pred[k][1] = (1.0f - mnw.prd_FM) * pred[k][1] + mnw.prd_FM * tz;
    }
}

// Turns a world offset so that ahead is negative z: at heading 90 a point 1 m east becomes (0,
// -1). The input is read again after the first write, so the two arrays must differ.
void orb_heading_up(const float p[2], float out[2])
{
    const flt_struct& f = flt[0];
    out[0] = p[0] * f.cos_psi + p[1] * f.sin_psi;
    out[1] = p[1] * f.cos_psi - p[0] * f.sin_psi;
}

// On a null return the two outputs aren't set. The pointer leads into vec_apt, so it holds only
// while that table is unchanged.
const vec_rwy_struct* orb_horz_target(double* px, double* pz)
{
    const size_t idx = (size_t)(unsigned)nav.gps_use_index;
    const bool to_airport = nav.gps_type == 1;
    if (to_airport ? idx >= vec_apt.size() : idx >= vec_nav.size()) return nullptr;
    // a navaid destination still takes the airport of its number's runway;
    // with no such airport or no runway there is no approach to show
    if (idx >= vec_apt.size() || vec_apt[idx].rwy.empty()) return nullptr;
    const vec_apt_struct& apt = vec_apt[idx];
    // Picks the last runway, but no index above 6: three runways give 2, nine give 6.
    rwy_wrl = orb_horz_runway((int)apt.rwy.size());
    const vec_rwy_struct& rw = apt.rwy[(size_t)rwy_wrl];
    double py;
    if (to_airport)
        xdob_xyz_with_latlonel(px, &py, pz, rw.lat, rw.lon, apt.h);
    else
        xdob_xyz_with_latlonel(px, &py, pz, vec_nav[idx].lat, vec_nav[idx].lon, vec_nav[idx].h);
    return &rw;
}

// Results are metres from the aircraft, x east and z south. For a landing due north the threshold
// is half a runway south of the given point, fix 3 lies 7 nm south of that, fix 1 is 4.6 nm west
// of fix 3, and fix 2 is the circle's southernmost point.
void orb_approach_points(double px, double pz, float psi, float half_len, double ax, double az, orb_approach* a)
{
    const float s = std::sin(psi), c = std::cos(psi), nm = con.nmtomtrs;
    // The large world coordinates are subtracted in double, and only the small difference is
    // narrowed to float.
    a->td[0] = (float)(px - (double)(half_len * s) - ax);
    a->td[1] = (float)(pz + (double)(half_len * c) - az);
    float* f3 = a->fix[2];
    f3[0] = a->td[0] - orb_final_nm * nm * s;
    f3[1] = a->td[1] + orb_final_nm * nm * c;
    // the circle's centre lies left of the final-approach point, looking
    // the landing way; the turn round it is a left one of 180 degrees
    a->hac[0] = f3[0] - orb_hac_nm * nm * c;
    a->hac[1] = f3[1] - orb_hac_nm * nm * s;
    a->fix[0][0] = a->hac[0] - orb_hac_nm * nm * c;
    a->fix[0][1] = a->hac[1] - orb_hac_nm * nm * s;
    a->fix[1][0] = a->hac[0] - orb_hac_nm * nm * s;
    a->fix[1][1] = a->hac[1] + orb_hac_nm * nm * c;
}

// Passing a fix also marks those before it, so the flags fill from the front without gaps, as
// orb_dis_to_go expects. Flags are only set here; update_orb_horz clears them.
void orb_pass_fixes(const orb_approach& a, int flags[3])
{
    auto near = [](const float p[2]) { return orb_len(p) * con.mtrstonm < orb_pass_nm; };
    if (near(a.fix[2])) flags[0] = flags[1] = flags[2] = 1;
    if (near(a.fix[1])) flags[0] = flags[1] = 1;
    if (near(a.fix[0])) flags[0] = 1;
}

// Adds the legs after the next fix to the straight distance to it. At fix 1 with none passed that
// is about 3.25 + 3.25 + 7 = 13.5 nm.
float orb_dis_to_go(const orb_approach& a, const int flags[3], float next[2])
{
    float add = 0.0f;
    if (!flags[2]) add += orb_leg_nm(a.fix[2], a.td);
    if (!flags[1]) add += orb_leg_nm(a.fix[1], a.fix[2]);
    if (!flags[0]) add += orb_leg_nm(a.fix[0], a.fix[1]);
    const float* p = a.td;
    // Counting down lets the earliest fix not yet passed win; with all passed the target stays the
    // threshold.
    for (int k = 2; k >= 0; k--)
        if (!flags[k]) p = a.fix[k];
    next[0] = p[0];
    next[1] = p[1];
    return orb_len(p) * con.mtrstonm + add;
}

float orb_horz_scale(const float td_r[2], const float fix3_r[2], const float hac_r[2])
{
    const float r = orb_hac_nm * con.nmtomtrs, big = 9.9e9f;
    // Holding the extents at least 1 m from zero keeps the divisions below defined and the scale
    // positive.
    const float xhi = fltlim(fltmax2(fltmax2(td_r[0], fix3_r[0]), hac_r[0] + r), 1.0f, big);
    const float xlo = fltlim(fltmin3(td_r[0], fix3_r[0], hac_r[0] - r), -big, -1.0f);
    const float zlo = fltlim(fltmin3(td_r[1], fix3_r[1], hac_r[1] - r), -big, -1.0f);
    // The tightest limit wins: 115 pixels to each side, 250 ahead, and no closer zoom than 10 nm
    // in 250 pixels. The circle's radius in the extents also covers fixes 1 and 2.
    return fltmin4(115.0f / xhi, -115.0f / xlo, -250.0f / zlo, 250.0f / (10.0f * con.nmtomtrs));
}

void orb_gload_text(float g, char out[5])
{
    const float a = flt_abs(g) * 10.0f;
    // Tenths are cut off, not rounded, so -1.25 reads -1.2. No number shows as 0.0, and -0.04
    // loses its minus because nothing is left to show.
    const int v = a == a ? (int)fltmin2(a, 1.0e6f) : 0;
    int n = 0;
    if (g < 0.0f && v > 0) out[n++] = '-';
    out[n++] = int_to_chr(v / 10 % 10);
    out[n++] = '.';
    out[n++] = int_to_chr(v % 10);
    out[n] = 0;
}

// ---------------------------------------------------------------------------
// The display
// ---------------------------------------------------------------------------

namespace {

// Predicted displacements 20, 40 and 60 s ahead (world x, z, m), and the
// fixes passed since the flight began.
float orb_pred[3][2];
int orb_passed[3];


void orb_text(float x, float y, const char* s) { TEXT_plot_string(x, y, s, 0.0f, 1.0f); }

}  // namespace

void update_orb_horz()
{
    if (!stg.avionics || !(tot_volt_avail() > 0.1f)) return;

    double px, pz;
    const vec_rwy_struct* rwp = orb_horz_target(&px, &pz);
    // Leaves dis_nm and the heading hold at their last values.
    if (rwp == nullptr) return;
    const vec_rwy_struct& rw = *rwp;

    const flt_struct& f = flt[0];
    orb_predict_step(orb_pred);

    orb_approach a;
    orb_approach_points(px, pz, rw.psi_true * con.degtorad, rw.len * 0.5f, f.dob_x, f.dob_z, &a);

    // Has to precede the pass test, or the fixes of an earlier flight would still count.
    if (mnw.first_miss_cycle) orb_passed[0] = orb_passed[1] = orb_passed[2] = 0;
    orb_pass_fixes(a, orb_passed);
    float next[2];
    dis_nm = orb_dis_to_go(a, orb_passed, next);

    // North is negative z, hence the minus: a fix due east gives 90 before the magnetic variation
    // is added.
    const float course = (float)std::atan2(next[0], -next[1]) * con.radtodeg + env.mag_var;
    nav.OBS_mag[4] = course;
    nav.hdg_hold_mag = glass_wrap360(course);

    // the plan, heading up
    float td[2], fix[3][2], hac[2], pred[3][2];
    orb_heading_up(a.td, td);
    orb_heading_up(a.hac, hac);
    for (int k = 0; k < 3; k++) orb_heading_up(a.fix[k], fix[k]), orb_heading_up(orb_pred[k], pred[k]);
    const float ppm = orb_horz_scale(td, fix[2], hac);
    auto px2 = [ppm](const float r[2]) { return r[0] * ppm; };
    // The aircraft sits at the symbol's height, and negative z, which is ahead, goes up the
    // screen.
    auto py2 = [ppm](const float r[2]) { return -r[1] * ppm + orb_sym_y; };

    const float s = ins_size;
    orb_text(-55.0f, 140.0f, "Horizontal Situation 1");
    OGL_scissors(-115.0f * s, -130.0f * s, 230.0f * s, 280.0f * s);
    OGL_framecircle(62, px2(hac), py2(hac), orb_hac_nm * con.nmtomtrs * ppm);
    OGL_line(62, 1.0f, px2(fix[2]), py2(fix[2]), px2(td), py2(td));
    for (int k = 0; k < 3; k++) {
        const char num[2] = {orb_passed[k] ? ' ' : (char)('1' + k), 0};
        orb_text(px2(fix[k]) - 2.0f, py2(fix[k]) - 3.0f, orb_passed[k] ? "x" : "o");
        orb_text(px2(fix[k]) - 2.0f, py2(fix[k]) - 12.0f, num);
    }
    orb_text(px2(td) - 2.0f, py2(td) - 3.0f, "o");
    char id[NAV_ID_DIM];
    std::memcpy(id, nav.nav_id[4], sizeof id);
    // Ends the copy even if the identifier fills its whole field.
    id[NAV_ID_DIM - 1] = 0;
    orb_text(px2(td) - 11.0f, py2(td) - 12.0f, id);
    for (int k = 0; k < 3; k++) plot_ins_overlay(px2(pred[k]), py2(pred[k]), 0.0f, 1, 2.0f, 1, 0, 1);
    plot_ins_overlay(0.0f, orb_sym_y, 0.0f, 0, 2.0f, 1, 0, 1);
    OGL_scissors_end();

    orb_text(-30.0f, -133.0f, "G-Load:");
    char g[5];
    orb_gload_text(f.g_nrml, g);
    // Moves the text one character left for a minus sign, so the digits keep their place.
    const float cell = g[0] == '-' ? ren.tex_dx_vis[ins_index + PANEL_OVERLAY_TEX + 3 * VEH_INS] * inv_num_TEXT : 0.0f;
    orb_text(6.0f - cell, -133.0f, g);
}
