// Paint coordinates: every part shows a fixed rectangle of the aircraft's
// paint images. Lifting parts and blades are projected in plan view; bodies
// and store bodies are unwrapped along their length and around their rings.
#include <cmath>

#include "aircraft_draw/aircraft_draw_local.h"

namespace {

// Grid columns (s) and rows (t) of each part's rectangle, on a grid 1024
// wide and 1024 high (first paint) or 256 high (second paint).
const float s1_en[VEH_PARTS] = {
    16, 16, 16, 16, 16, 16, 16, 16,             // blades
    774, 774, 522, 522, 522, 522, 648, 648,     // wings 1-4
    774, 774, 18, 18,                           // stabilisers, fins
    0, 127, 255, 383, 511, 639, 767, 895,       // misc wings
    774, 774, 774, 774, 774, 774, 774, 774,     // pylons a
    774, 774, 774, 774, 774, 774, 774, 774,     // pylons b
    0, 522, 522, 255, 383, 511, 639, 767, 895,  // fuselage, misc bodies
    774, 774, 774, 774, 774, 774, 774, 774,     // nacelles
    392, 392, 392, 392, 392, 0,                 // gear bodies
    0, 0, 0, 0, 0, 0};                          // gear legs
const float s2_en[VEH_PARTS] = {
    0, 0, 0, 0, 0, 0, 0, 0,
    1024, 1024, 772, 772, 646, 646, 772, 772,
    1024, 1024, 268, 268,
    128, 256, 384, 512, 640, 768, 896, 1024,
    1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024,
    1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024,
    1024, 772, 772, 384, 512, 640, 768, 896, 1024,
    1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024,
    520, 520, 520, 520, 520, 0,
    0, 0, 0, 0, 0, 0};
const float t1_en[VEH_PARTS] = {
    261, 261, 261, 261, 261, 261, 261, 261,
    0, 0, 0, 0, 261, 261, 261, 261,
    522, 522, 0, 261,
    129, 129, 129, 129, 129, 129, 129, 129,
    458, 458, 458, 458, 458, 458, 458, 458,
    395, 395, 395, 395, 395, 395, 395, 395,
    774, 395, 395, 0, 0, 0, 0, 0, 0,
    900, 900, 900, 900, 900, 900, 900, 900,
    16, 16, 16, 16, 16, 0,
    0, 0, 0, 0, 0, 0};
const float t2_en[VEH_PARTS] = {
    389, 389, 389, 389, 389, 389, 389, 389,
    393, 393, 259, 259, 393, 393, 393, 393,
    772, 772, 259, 520,
    256, 256, 256, 256, 256, 256, 256, 256,
    520, 520, 520, 520, 520, 520, 520, 520,
    456, 456, 456, 456, 456, 456, 456, 456,
    1024, 520, 520, 127, 127, 127, 127, 127, 127,
    1024, 1024, 1024, 1024, 1024, 1024, 1024, 1024,
    0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0};

const float texdx = 1024.0f;

float tc_texdy(int part)
{
    return ((part >= 20 && part <= 27) || (part >= 47 && part <= 52)) ? 256.0f : 1024.0f;
}

// f held within 0 ... 1, an unusable value as 0.
float tc_ratio(float f)
{
    if (!(f > 0.0f)) return 0.0f;
    return (f < 1.0f) ? f : 1.0f;
}

// Where x lies between lo and hi, held within 0 ... 1; an empty or unusable
// range gives 0.
float tc_frac(float lo, float hi, float x)
{
    if (!(hi > lo)) return 0.0f;
    return tc_ratio((x - lo) / (hi - lo));
}

// a + f (b - a), exact at f = 0.
float tc_place(float a, float b, float f)
{
    return a + f * (b - a);
}

void tc_wing(int p, int part)
{
    veh_struct& v = veh[p];
    const int els = ad_geo_els(v, part);
    const int sdim = 2 * els;
    const float texdy = tc_texdy(part);
    const float z0 = get_el_base_loc(p, part, 0.0f, 'Z');
    const float ze = get_el_base_loc(p, part, float(els), 'Z');
    const float z_lo = fltmin2(ze - 0.25f * v.Ctip[part], z0 - 0.25f * v.Croot[part]);
    const float z_hi = fltmax2(ze + 0.75f * v.Ctip[part], z0 + 0.75f * v.Croot[part]);
    const float semilen = v.semilen_SEG[part];
    const int is_fin = (part == 18 || part == 19);
    for (int s = 0; s < sdim; s++) {
        const float y = float((s + 1) / 2) * 2.0f / float(sdim) * semilen;
        // a part without a nominal span stays at its root row
        const float t = tc_place(t1_en[part], t2_en[part], (semilen != 0.0f) ? tc_ratio(y / semilen) : 0.0f) / texdy;
        for (int r = 0; r < 14; r++) {
            float sc = tc_place(s1_en[part], s2_en[part], tc_frac(z_lo, z_hi, v.a_xyz[part][s][r][2])) / texdx;
            // the two sides of a fin are painted apart
            if (is_fin && r >= 7) sc += 252.0f / texdx;
            v.st[part][s][r][0] = sc;
            v.st[part][s][r][1] = t;
        }
    }
}

typedef float ring_t[18];

// Unwraps the sdim x rdim outline X, Y, Z into along and around fractions.
// along_top measures along the line of the top points instead of by Z.
void tc_unwrap(const ring_t* X, const ring_t* Y, const ring_t* Z, int sdim, int rdim, int along_top,
               float along[20][18], float around[20][18])
{
    const int rsem = rdim / 2;
    // The centre height: only the first twelve stations are summed, over the
    // whole count.
    float y_ctr = 0.0f;
    for (int s = 0; s < sdim && s < 12; s++)
        for (int r = 0; r < rdim; r++) y_ctr += Y[s][r];
    y_ctr /= float(rdim * sdim);

    float raw_lo = 999.0f, raw_hi = -999.0f, z_lo = 999.0f, z_hi = -999.0f;
    for (int s = 0; s < sdim; s++) {
        const float* x = X[s];
        const float* y = Y[s];
        for (int r = 0; r < rsem; r++) {
            float raw = 0.0f;
            if (y[r] > y_ctr) {
                for (int i = r; i < rsem; i++) {
                    const float len = pythag(x[i + 1] - x[i], y[i + 1] - y[i]);
                    if (y[i] > y_ctr && y[i + 1] > y_ctr)
                        raw += len;
                    else if (y[i] >= y_ctr && y_ctr >= y[i + 1] && y[i] != y[i + 1])
                        raw += (y[i] - y_ctr) * len / (y[i] - y[i + 1]);
                }
            } else {
                for (int i = 0; i < r; i++) {
                    const float len = pythag(x[i + 1] - x[i], y[i + 1] - y[i]);
                    if (y[i] < y_ctr && y[i + 1] < y_ctr)
                        raw -= len;
                    else if (y[i] >= y_ctr && y_ctr >= y[i + 1] && y[i] != y[i + 1])
                        raw -= (y_ctr - y[i + 1]) * len / (y[i] - y[i + 1]);
                }
            }
            // a ring clear of the centre height starts at the gap to it
            if (y[rsem] >= y_ctr) raw += y[rsem] - y_ctr;
            if (y[0] <= y_ctr) raw += y[0] - y_ctr;
            around[s][r] = raw;
            raw_lo = fltmin2(raw_lo, raw);
            raw_hi = fltmax2(raw_hi, raw);
            z_lo = fltmin2(z_lo, Z[s][r]);
            z_hi = fltmax2(z_hi, Z[s][r]);
        }
    }
    for (int s = 0; s < sdim; s++) {
        for (int r = 0; r < rsem; r++) around[s][r] = tc_frac(raw_lo, raw_hi, around[s][r]);
        for (int r = rsem; r < rdim; r++) around[s][r] = around[s][rdim - 1 - r];
    }

    if (along_top) {
        float run[20];
        run[0] = 0.0f;
        for (int s = 1; s < sdim; s++)
            run[s] = run[s - 1] + pythag(Z[s][0] - Z[s - 1][0], Y[s][0] - Y[s - 1][0]);
        for (int s = 0; s < sdim; s++)
            for (int r = 0; r < rdim; r++) along[s][r] = tc_frac(0.0f, run[sdim - 1], run[s]);
    } else {
        for (int s = 0; s < sdim; s++)
            for (int r = 0; r < rdim; r++) along[s][r] = tc_frac(z_lo, z_hi, Z[s][r]);
    }
}

void tc_body(int p, int part)
{
    veh_struct& v = veh[p];
    const int sdim = ad_geo_stations(v, part), rdim = ad_geo_points(part);
    const int rsem = rdim / 2;
    const float texdy = tc_texdy(part);
    const int is_nacelle = part >= 53 && part <= 60;
    const int jet = is_nacelle && (v.engn_type[part - 53] == 4 || v.engn_type[part - 53] == 5);
    float along[20][18], around[20][18];
    tc_unwrap(v.body_X[part], v.body_Y[part], v.body_Z[part], sdim, rdim, jet, along, around);

    // the gear bodies lie across their rectangle
    const int tex_s = (part >= 61) ? 1 : 0;
    const int tex_t = 1 - tex_s;
    float other_side = 0.0f;
    if (part == 44) other_side = 252.0f / texdy;
    if (is_nacelle) other_side = 126.0f / texdy;
    for (int s = 0; s < sdim; s++)
        for (int r = 0; r < rdim; r++) {
            float ar = tc_place(t1_en[part], t2_en[part], around[s][r]) / texdy;
            if (r >= rsem) ar -= other_side;
            v.st[part][s][r][tex_s] = tc_place(s1_en[part], s2_en[part], along[s][r]) / texdx;
            v.st[part][s][r][tex_t] = ar;
        }
}

void tc_store(int p, int w)
{
    veh_struct& v = veh[p];
    float along[20][18], around[20][18];
    tc_unwrap(v.body_X[w], v.body_Y[w], v.body_Z[w], 12, 18, 1, along, around);
    for (int s = 0; s < 12; s++)
        for (int r = 0; r < 18; r++) {
            float ar = 0.515625f + around[s][r] * 0.484375f;
            if (r >= 9) ar -= 0.515625f;
            v.wpn_st[w][s][r][0] = along[s][r] * 0.5078125f;
            v.wpn_st[w][s][r][1] = ar;
        }
}

}  // namespace

void ad_geo_texcoords(int p)
{
    for (int part = 0; part <= 66; part++) {
        if (!have_this_part(p, part, 6)) continue;
        if (part < 44)
            tc_wing(p, part);
        else
            tc_body(p, part);
    }
    for (int w = 0; w < VEH_WPN_SLOTS; w++)
        if (veh[p].wpn[w].type != 0) tc_store(p, w);
}
