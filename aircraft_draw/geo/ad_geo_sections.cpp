// Wing and blade sections: every element of a lifting surface, stabiliser,
// pylon or propeller blade as two cross-sections of one fixed outline,
// scaled by chord and thickness, twisted, tilted and swept, with the hinge
// line its control surface turns about.
#include <cmath>

#include "aircraft_draw/aircraft_draw_local.h"

namespace {

// The outline: chord position from the quarter chord (aft positive) and
// height as a fraction of the section depth. Points 5 and 8 are the hinge
// points, placed per element end.
const float sec_c[14] = {-0.25f, -0.22f, -0.15f, 0.0f, 0.2f, 0.5f, 0.75f,
                         0.75f, 0.5f, 0.2f, 0.0f, -0.15f, -0.22f, -0.25f};
const float sec_v[14] = {0.0f, 0.2f, 0.4f, 0.5f, 0.5f, 0.22727f, 0.0f,
                         0.0f, -0.22727f, -0.5f, -0.5f, -0.4f, -0.2f, 0.0f};

// Chord position of the hinge at element position e of element k: the last
// of aileron 1, aileron 2, elevator, rudder and flap that the element carries
// decides.
float sec_hinge_c(int p, int part, int k, float e)
{
    const veh_struct& v = veh[p];
    float c = 0.5f;
    if (v.ail1[part][k]) c = 0.75f - control_crat(p, part, e, 0);
    if (v.ail2[part][k]) c = 0.75f - control_crat(p, part, e, 1);
    if (v.elev[part][k]) c = 0.75f - control_crat(p, part, e, 5);
    if (v.rudd[part][k]) c = 0.75f - control_crat(p, part, e, 6);
    if (v.flap[part][k]) c = 0.75f - control_crat(p, part, e, 7);
    return c;
}

// The values at the inboard and outboard end of element k of a per-element
// table: each end the mean of the two elements meeting there, root and tip
// extrapolated, so a one-element part is uniform.
void sec_end_values(const float* tab, int k, int els, float* inboard, float* outboard)
{
    const float mid = tab[k];
    float below = tab[intlim(k - 1, 0, els - 1)] - mid;
    float above = tab[intlim(k + 1, 0, els - 1)] - mid;
    if (k == 0) below = -above;
    if (k == els - 1) above = -below;
    *inboard = mid + below * 0.5f;
    *outboard = mid + above * 0.5f;
}

}  // namespace

void ad_geo_sections(int p, int part)
{
    veh_struct& v = veh[p];
    const int els = ad_geo_els(v, part);
    const float fels = float(els);
    const float t_root = v.afl[part].t_rat[0];
    const float t_tip = v.afl[part].t_rat[1];
    const float dihed = v.dihed1[part] * v.lat_sign[part] * con.degtorad;
    const float sin_d = std::sin(dihed), cos_d = std::cos(dihed);
    const int is_blade = part < 8;

    for (int k = 0; k < els; k++) {
        float angin[2], sweep[2] = {0.0f, 0.0f};
        sec_end_values(v.incidence[part], k, els, &angin[0], &angin[1]);
        if (is_blade) {
            angin[0] *= v.prop_dir[part];
            angin[1] *= v.prop_dir[part];
            // the sweep is a shape of the blade, not of its turning direction
            sec_end_values(v.bladesweep[part], k, els, &sweep[0], &sweep[1]);
        }

        for (int end = 0; end < 2; end++) {
            const float e = float(k + end);
            const int st = 2 * k + end;
            const float i = angin[end] * con.degtorad;
            const float w = sweep[end] * con.degtorad;
            const float sin_i = std::sin(i), cos_i = std::cos(i);
            const float sin_w = std::sin(w), cos_w = std::cos(w);
            const float X = get_el_base_loc(p, part, e, 'X');
            const float Y = get_el_base_loc(p, part, e, 'Y');
            const float Z = get_el_base_loc(p, part, e, 'Z');
            const float hinge_c = sec_hinge_c(p, part, k, e);

            for (int r = 0; r < 14; r++) {
                float c = sec_c[r], h = sec_v[r];
                if (r == 5) {
                    c = hinge_c;
                    h = 0.5f + (c - 0.2f) * (0.0f - 0.5f) / 0.55f;
                } else if (r == 8) {
                    c = hinge_c;
                    h = -0.5f + (c - 0.2f) * (0.0f + 0.5f) / 0.55f;
                }
                const float chrd = interp(0.0f, c * v.Croot[part], fels, c * v.Ctip[part], e, 1);
                const float vert = interp(0.0f, h * v.Croot[part] * t_root, fels, h * v.Ctip[part] * t_tip, e, 1);
                // positive incidence lifts the leading edge
                const float z = chrd * cos_i + vert * sin_i;
                const float y = vert * cos_i - chrd * sin_i;
                float* a = v.a_xyz[part][st][r];
                a[0] = X - z * sin_w - y * sin_d;
                a[1] = Y + y * cos_d;
                a[2] = Z + z * cos_w;
            }

            float* co = v.co_xyz[part][st];
            const float* up = v.a_xyz[part][st][5];
            const float* dn = v.a_xyz[part][st][8];
            const int below_wing = v.flap[part][k] && v.flap_type != 0 && v.flap_type != 5;
            for (int x = 0; x < 3; x++) {
                co[x] = (up[x] + dn[x]) * 0.5f;
                // such a flap turns about a point beneath the wing
                if (below_wing) co[x] -= 2.0f * (up[x] - dn[x]);
            }
        }

        // The hinge run over the nominal element span; a part without a
        // nominal span keeps the run itself, which still gives the direction.
        const float* co0 = v.co_xyz[part][2 * k];
        const float* co1 = v.co_xyz[part][2 * k + 1];
        float* ca = v.ca_xyz[part][2 * k];
        const float semilen = v.semilen_SEG[part];
        for (int x = 0; x < 3; x++)
            ca[x] = (semilen != 0.0f) ? fels * (co1[x] - co0[x]) / semilen : co1[x] - co0[x];
    }
}
