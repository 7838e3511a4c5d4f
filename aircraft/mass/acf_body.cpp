// One body measured from its surface grid: frontal, side and top areas, the
// centre of its wetted surface, and the area moments the mass build-up turns
// into inertias.
#include <cmath>

#include "aircraft/aircraft_local.h"

namespace {

// Stations and points per station of body en (a weapon: its slot's grid).
void acf_body_grid(int en, int is_wpn, int* stations, int* points)
{
    // A weapon is tested first, because its en is a slot and says nothing about the grid size.
    if (is_wpn || (en >= 45 && en <= 60)) {
        *stations = 12;
        *points = 18;
    } else if (en == 44) {
        *stations = 20;
        *points = 18;
    } else {
        *stations = 8;
        *points = 10;
    }
}

struct acf_v3 {
    float x, y, z;
};

acf_v3 acf_pt(const veh_struct& v, int en, int r, int s) { return {v.body_X[en][r][s], v.body_Y[en][r][s], v.body_Z[en][r][s]}; }

}  // namespace

// The areas, *swet_tot and the three moments are added to what the caller passes in, and *s_frn
// keeps the larger value, so they must hold zero or an earlier sum. The three centre outputs are
// overwritten. With p or en out of range nothing is written.
void get_MI_S_body(int p, int en, int is_wpn, float x, float y, float z, float* s_frn, float* s_sid, float* s_top,
                   float* x_aero, float* y_aero, float* z_aero, float* swet_tot, float* Jxx_unitmass,
                   float* Jyy_unitmass, float* Jzz_unitmass)
{
    if (p < 0 || p >= VEH_SLOTS || en < 0 || en >= VEH_PARTS) return;
    const veh_struct& v = veh[p];
    int R = 0, N = 0;
    acf_body_grid(en, is_wpn, &R, &N);
    const int H = N / 2;  // one side of the body; the other mirrors it

    // Starts at 1 because each step pairs a station with the one before it.
    for (int r = 1; r < R; r++) {
        float section = 0.0f;
        for (int s = 1; s < H; s++) {
            // Where the half outline runs out to the side and back again, the absolute steps in x
            // count the half width twice, which gives *s_top the full width.
            const float dxs1 = v.body_X[en][r - 1][s] - v.body_X[en][r - 1][s - 1];
            const float dxs2 = v.body_X[en][r][s] - v.body_X[en][r][s - 1];
            // Taken as previous point minus this one, so a step is positive where the outline runs
            // downwards.
            const float dys1 = v.body_Y[en][r - 1][s - 1] - v.body_Y[en][r - 1][s];
            const float dys2 = v.body_Y[en][r][s - 1] - v.body_Y[en][r][s];
            const float z1 = 0.5f * (v.body_Z[en][r - 1][s - 1] + v.body_Z[en][r - 1][s]);
            const float z2 = 0.5f * (v.body_Z[en][r][s - 1] + v.body_Z[en][r][s]);
            // A trapezoid strip, doubled for the mirrored side: half widths of 1 and 1 over a drop
            // of 0.5 add 2 * 0.5 * 2 * 0.5 = 1.
            section += 2.0f * 0.5f * (v.body_X[en][r][s - 1] + v.body_X[en][r][s]) * dys2;
            const float side = 0.5f * (dys1 + dys2) * (z2 - z1);
            if (side > 0.0f) *s_sid += side;  // a folded-back outline adds nothing
            *s_top += std::fabs(0.5f * (dxs1 + dxs2) * (z2 - z1));
        }
        *s_frn = fltmax2(*s_frn, section);
    }

    float swet_prt = 0.0f, y_volume = 0.0f, z_volume = 0.0f;
    // Each grid cell is split along the diagonal p0 to p2, and t picks the triangle on one side of
    // it. A grid of 8 by 10 has 7 * 4 cells on its half, so 56 triangles.
    for (int t = 0; t < 2; t++) {
        for (int r = 0; r <= R - 2; r++) {
            for (int s = 0; s <= H - 2; s++) {
                const acf_v3 p0 = acf_pt(v, en, r, s);
                const acf_v3 p2 = acf_pt(v, en, r + 1, s + 1);
                const acf_v3 p1 = (t == 0) ? acf_pt(v, en, r, s + 1) : acf_pt(v, en, r + 1, s);
                const acf_v3 a{p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
                const acf_v3 b{p2.x - p0.x, p2.y - p0.y, p2.z - p0.z};
                // The two triangles of a cell wind in opposite directions, which does no harm as
                // only the length of the product is used.
                const float cx = a.y * b.z - a.z * b.y, cy = a.z * b.x - a.x * b.z, cz = a.x * b.y - a.y * b.x;
                // Half the cross product is the triangle; both sides of the body count.
                const float area = std::sqrt(cx * cx + cy * cy + cz * cz);
                // Each triangle counts as a point at its centroid, shifted by the body's reference
                // point. The moments are therefore about the origin that x, y and z are measured
                // from, and are weighted by area, not yet by mass.
                const acf_v3 c{(p0.x + p1.x + p2.x) / 3.0f + x, (p0.y + p1.y + p2.y) / 3.0f + y,
                               (p0.z + p1.z + p2.z) / 3.0f + z};
                *swet_tot += area;
                // Kept apart from *swet_tot, which may already hold other surfaces: this body's
                // centre must be divided by its own area alone.
                swet_prt += area;
                y_volume += c.y * area;
                z_volume += c.z * area;
                *Jxx_unitmass += (c.y * c.y + c.z * c.z) * area;
                *Jyy_unitmass += (c.x * c.x + c.z * c.z) * area;
                *Jzz_unitmass += (c.x * c.x + c.y * c.y) * area;
            }
        }
    }
    *x_aero = x;
    // A body without surface has its centre at its reference point.
    *y_aero = (swet_prt > 0.0f) ? y_volume / swet_prt : y;
    *z_aero = (swet_prt > 0.0f) ? z_volume / swet_prt : z;

    // The report and the alert below are for slot 0 only, and not for weapons.
    if (p != 0 || is_wpn) return;
    const std::string& name = acf_part_name(en);
    cyc << "The frontal area of the " << name << " is " << acf_num(*s_frn, 8, 3) << " square meters.\n";
    cyc << "The side    area of the " << name << " is " << acf_num(*s_sid, 8, 3) << " square meters.\n";
    cyc << "The top     area of the " << name << " is " << acf_num(*s_top, 8, 3) << " square meters.\n";
    cyc << "The lateral      centroid of the " << name << " is at " << acf_num(*x_aero, 7, 2)
        << " meters from the CG, which is " << acf_num(*x_aero - x, 7, 2)
        << " meters from the reference point of this body.\n";
    cyc << "The vertical     centroid of the " << name << " is at " << acf_num(*y_aero, 7, 2)
        << " meters from the CG, which is " << acf_num(*y_aero - y, 7, 2)
        << " meters from the reference point of this body.\n";
    cyc << "The longitudinal centroid of the " << name << " is at " << acf_num(*z_aero, 7, 2)
        << " meters from the CG, which is " << acf_num(*z_aero - z, 7, 2)
        << " meters from the reference point of this body.\n\n";
    // The name is measured with strnlen, since one that fills its array has no closing zero.
    if (*s_frn < 0.0001f)
        MACIBM_alert(0, "I have found a body with no frontal area!. This is bad news for the math engine!",
                     "This is the body with no frontal area, which you must give some area or remove from the "
                     "plane in Hullsmith:",
                     std::string(v.name, strnlen(v.name, sizeof v.name)), name, ALERT_FATAL);
}
