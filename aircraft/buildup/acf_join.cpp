// Wing joining and span efficiency: a lifting surface modelled as several
// parts end to end is measured as one surface (root, tip, chords, sweeps,
// taper, aspect ratio, delta-wing factor, washout) to find its span
// efficiency, with biplane interference and ducted fans, and its lift-slope
// ratio. The parts' own elements keep their geometry.
#include <cmath>

#include "aircraft/aircraft_local.h"
#include "platform/platform.h"

namespace {

struct acf_point {
    float x, y, z;
};

acf_point acf_point_at(int p, int part, float el)
{
    return {get_el_base_loc(p, part, el, 'X'), get_el_base_loc(p, part, el, 'Y'),
            get_el_base_loc(p, part, el, 'Z')};
}

bool acf_near(float x, float y, float z, const acf_point& q, float tol)
{
    return std::fabs(x - q.x) < tol && std::fabs(y - q.y) < tol && std::fabs(z - q.z) < tol;
}

float acf_dist(float dx, float dy, float dz) { return std::sqrt(dx * dx + dy * dy + dz * dz); }

// The angle (degrees) whose sine is rise / len; a zero length has no sweep,
// and rounding never takes the sine past 1.
float acf_sweep_of(float rise, float len)
{
    if (!(len > 0.0f)) return 0.0f;
    const float s = rise / len;
    if (!std::isfinite(s)) return 0.0f;
    return std::asin(fltlim(s, -1.0f, 1.0f)) * con.radtodeg;
}

int acf_last_el(const veh_struct& v, int part) { return intlim(v.els[part] - 1, 0, VEH_ELS - 1); }

void acf_join_line(int p, int P, int C)
{
    if (p == 0)
        cyc << "   NOTE! I AM JOINING " << acf_part_name(P) << " TO " << acf_part_name(C)
            << " TO FORM ONE CONTINUOUS WING!\n";
}

// Follows the chain of panels that continue P at either end; one pass per
// present panel reaches the far end of any chain.
void acf_join_chain(int p, int P, acf_wing_t& w)
{
    const veh_struct& v = veh[p];
    int n = 0;
    for (int C = 8; C <= 27; C++)
        if (have_this_part(p, C, 6)) n++;
    for (int pass = 0; pass < n; pass++) {
        for (int C = 8; C <= 27; C++) {
            if (C == P || !have_this_part(p, C, 6)) continue;
            const acf_point c_root = acf_point_at(p, C, 0.0f);
            const acf_point c_tip = acf_point_at(p, C, float(v.els[C]));
            if (acf_near(w.x_root, w.y_root, w.z_root, c_tip, 0.1f * w.c_root)) {
                w.x_root = c_root.x;
                w.y_root = c_root.y;
                w.z_root = c_root.z;
                w.c_root = v.Croot[C];
                w.inc_root = v.incidence[C][0];
                acf_join_line(p, P, C);
            }
            if (acf_near(w.x_tip, w.y_tip, w.z_tip, c_root, 0.1f * w.c_tip)) {
                w.x_tip = c_tip.x;
                w.y_tip = c_tip.y;
                w.z_tip = c_tip.z;
                w.c_tip = v.Ctip[C];
                w.inc_tip = v.incidence[C][acf_last_el(v, C)];
                acf_join_line(p, P, C);
            }
        }
    }
}

// Two stacked wings of like span and dihedral lose span efficiency to each
// other; the closer the gap, the more.
void acf_biplane(int p, int P)
{
    veh_struct& v = veh[p];
    for (int C = 8; C <= 27; C++) {
        if (C == P || !have_this_part(p, C, 6)) continue;
        const float gap = std::fabs(v.Yarm[P] - v.Yarm[C]);
        const float dx = std::fabs(v.Xarm[P] - v.Xarm[C]);
        const float dz = std::fabs(v.Zarm[P] - v.Zarm[C]);
        const float dspan = std::fabs(v.semilen_SEG[P] - v.semilen_SEG[C]);
        const float tp = v.Ctip[P], tc = v.Ctip[C];
        const bool pair = std::fabs(v.dihed1[P]) < 45.0f && std::fabs(v.dihed1[C]) < 45.0f &&
                          std::fabs(v.dihed1[P] - v.dihed1[C]) < 10.0f && dx < tp && dx < tc &&
                          dspan < 2.0f * tp && dspan < 2.0f * tc && gap > 0.1f * tp && gap > 0.1f * tc &&
                          gap < 2.0f * tp && gap < 2.0f * tc && dx < gap && dz < gap;
        if (!pair) continue;
        const float r = gap / (v.semilen_SEG[P] + v.semilen_SEG[C]);
        const float sigma = acf_biplane_sigma(r);
        float mu = v.semilen_SEG[P] / v.semilen_SEG[C];
        if (mu > 1.0f) mu = 1.0f / mu;
        const float k = 2.0f * mu * mu / (1.0f + 2.0f * sigma * mu + mu * mu);
        v.e[P] = (k > 0.5f) ? k : 0.5f;
        if (p == 0)
            cyc << "   Applying biplane interference factor to Oswalds Efficiency! between " << acf_part_name(P)
                << " and " << acf_part_name(C) << "\n";
    }
}

}  // namespace

void acf_join_part(int p, int P, acf_wing_t* out)
{
    veh_struct& v = veh[p];
    acf_wing_t& w = *out;

    const acf_point root = acf_point_at(p, P, 0.0f);
    const acf_point tip = acf_point_at(p, P, float(v.els[P]));
    w.x_root = root.x;
    w.y_root = root.y;
    w.z_root = root.z;
    w.x_tip = tip.x;
    w.y_tip = tip.y;
    w.z_tip = tip.z;
    w.c_root = v.Croot[P];
    w.c_tip = v.Ctip[P];
    w.inc_root = v.incidence[P][0];
    w.inc_tip = v.incidence[P][acf_last_el(v, P)];

    if (P >= 8 && P <= 27) acf_join_chain(p, P, w);
    // A surface no steeper than 45 degrees is measured from the centre line.
    if (std::fabs(v.dihed1[P]) < 45.0f) w.x_root = 0.0f;

    v.semilen_JND[P] = acf_dist(w.x_tip - w.x_root, w.y_tip - w.y_root, w.z_tip - w.z_root);
    const float le_root_z = w.z_root - 0.25f * w.c_root;
    const float le_tip_z = w.z_tip - 0.25f * w.c_tip;
    const float len_le = acf_dist(w.x_tip - w.x_root, w.y_tip - w.y_root, le_tip_z - le_root_z);
    w.sweep_25_mac = acf_sweep_of(w.z_tip - w.z_root, v.semilen_JND[P]);
    w.sweep_00_mac = acf_sweep_of(le_tip_z - le_root_z, len_le);

    v.TR[P] = (w.c_root != 0.0f) ? w.c_tip / w.c_root : 0.0f;
    const float ar = 2.0f * v.semilen_JND[P] / (0.5f * (w.c_root + w.c_tip));
    // A slender surface keeps its aspect ratio; no chord at all gives none to speak of.
    v.AR[P] = (ar > 0.5f && std::isfinite(ar)) ? ar : 0.5f;
    v.delta_fac[P] = interp(0.0f, 0.0f, 65.0f, 1.0f, w.sweep_00_mac, 0) *
                     interp(0.0f, 1.0f, 1.0f, 0.0f, v.TR[P], 0) * interp(0.5f, 1.0f, 10.0f, 0.0f, v.AR[P], 0);
    w.washout = (P < 8) ? 0.0f : w.inc_root - w.inc_tip;
    v.e[P] = ret_e(v.AR[P], w.washout, w.sweep_25_mac, v.TR[P]);

    if (P >= 8 && P <= 27) acf_biplane(p, P);
    if (P < 8 && v.is_ducted[P]) {
        v.e[P] = 1.0f;
        v.AR[P] *= 10.0f;
    }
    w.ls_D_ls0 = acf_lift_slope_ratio(v.e[P], v.AR[P]);
}

float acf_biplane_sigma(float r)
{
    return 0.9962f - 4.896f * r + 17.98f * r * r - 37.8f * r * r * r + 31.0f * r * r * r * r;
}

// A lift slope of 0.1 per degree, expressed per radian, against the finite
// wing's induced loss.
float acf_lift_slope_ratio(float e, float AR)
{
    const float c = 18.0f / con.pi;
    return 1.0f / (1.0f + c / (con.pi * e * AR));
}
