// Runway lights: edge, centre-line, threshold and end bars, touchdown zone,
// approach rows and bars, glide-slope indicators and the sequenced flasher,
// as points with a kind and the runway end whose traffic sees them.
#include <cmath>

#include "records/rec_render.h"
#include "platform/platform.h"
#include "world/runway/world_runway_local.h"

// Stores one light in the geometry element rwy_geo, with x and z in the region frame and y as a
// height above the strip. The strip must already have its pieces, since the first one supplies the
// ground height. With can_nuke set, a light falling inside another runway or taxiway is dropped.
// That test sees only strips whose geometry exists by then, so building lights before a
// neighbour's geometry would leave lights standing on it.
void as_light_xyz(float x, float y, float z, int color, int apt_wrl, int rwy_geo, char endvis,
                  int can_nuke)
{
    if (can_nuke && in_runway(apt_wrl, rwy_geo, 1, x, z)) return;
    vec_rwy_geo_struct& g = vec_rwy_geo[std::size_t(rwy_geo)];
    if (g.vec_rwy_pol.empty()) return;
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y + g.vec_rwy_pol[0].xyz[0][1], z);
    // Placed again from latitude and longitude, so the light stands y above
    // the airport on the curved planet rather than on the flat frame.
    vec_apt_lit_struct lit = zero_apt_lit;
    double lx, ly, lz;
    xdob_xyz_with_latlonel(&lx, &ly, &lz, lat, lon, vec_apt[std::size_t(apt_wrl)].h + y);
    lit.xyz[0] = float(lx);
    lit.xyz[1] = float(ly);
    lit.xyz[2] = float(lz);
    // The end is packed into the kind: 89 becomes 1089 for end 0 and 2089 for end 1, while any
    // other end leaves it at 89.
    lit.color = color + (endvis == 0 ? 1000 : endvis == 1 ? 2000
                                                          : 0);
    g.vec_apt_lit.push_back(lit);
}

namespace {

struct v2 {
    float x, z;
};
v2 operator+(v2 a, v2 b) { return {a.x + b.x, a.z + b.z}; }
v2 operator-(v2 a, v2 b) { return {a.x - b.x, a.z - b.z}; }
v2 operator*(float k, v2 a) { return {k * a.x, k * a.z}; }
v2 lerp(v2 a, v2 b, float f) { return a + f * (b - a); }

struct lit_ctx {
    int apt, geo;
    void put(v2 p, float h, int kind, int end, int nuke) const
    {
        as_light_xyz(p.x, h, p.z, kind, apt, geo, char(end), nuke);
    }
};

// Side 0 is the left edge and side 1 the right, looking from the first piece towards the last;
// height is dropped.
v2 corner(const vec_rwy_pol_struct& p, int side) { return {p.xyz[side][0], p.xyz[side][2]}; }

}  // namespace

// Needs the strip from set_up_runway_geo at index rwy_geo, which is not range-checked here.
// Offsets are worked out flat in x and z, then each point goes through as_light_xyz.
void set_up_runway_lit(int apt_wrl, int rwy_wrl, int rwy_geo)
{
    if (!ren.ground_is_vis) return;
    const vec_rwy_struct& r = vec_apt[std::size_t(apt_wrl)].rwy[std::size_t(rwy_wrl)];
    // This reference stays valid while lights are added, because as_light_xyz grows only the
    // element's light list and not its pieces.
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(rwy_geo)].vec_rwy_pol;
    // A runway the geometry refused (bad record, ground hidden) gets no lights.
    if (pol.size() < 2) return;
    rwy_lengths l;
    if (!rwy_decode_lengths(r, &l)) return;
    const lit_ctx out{apt_wrl, rwy_geo};
    const bool is_taxi = r.num_str[0] == 'x';

    const float len = l.disp + r.len + l.dispR;
    if (!(len > 0.0f)) return;  // displaced thresholds eating the runway: nothing to light
    const float spacing = (len < 100.0f && !is_taxi) ? 3.0f : 30.0f;
    // L and W count intervals, so each row has one more light than that. A 1500 m length gives 50
    // intervals and 51 lights. The lower limit of 3 also keeps the later divisions by L and W away
    // from zero.
    const int L = intlim(intround(len / spacing), 3, 100);
    const int W = intlim(intround(r.width / spacing), 3, 100);

    // The corners are those of the whole pavement, blast pads included: 3 and 2 are left and right
    // at the near end, 0 and 1 left and right at the far end.
    const v2 PAVE3 = corner(pol.front(), 0), PAVE2 = corner(pol.front(), 1);
    const v2 PAVE0 = corner(pol.back(), 0), PAVE1 = corner(pol.back(), 1);
    const v2 frnt = 0.5f * (PAVE3 + PAVE2), back = 0.5f * (PAVE0 + PAVE1);
    // The runway's direction in the region frame: away from the region's
    // reference meridian grid north is not true north, and lights laid out
    // along the true heading would drift off the strip.
    const float psi = r.psi_true * con.degtorad;
    // The heading serves only as a fallback for a strip whose two ends coincide, where normalising
    // would divide by zero.
    v2 dir{std::sin(psi), -std::cos(psi)};
    const float strip = std::hypot(back.x - frnt.x, back.z - frnt.z);
    if (strip > 0.0f) dir = (1.0f / strip) * (back - frnt);
    // A quarter turn clockwise seen from above: heading north, dir is (0, -1) and right is (1, 0),
    // east.
    const v2 right{-dir.z, dir.x};
    const v2 xz_blas = l.blas * dir;
    const v2 xz_blasr = -l.blasR * dir;
    const v2 xz_disp = xz_blas + l.disp * dir;
    const v2 xz_dispr = xz_blasr - l.dispR * dir;

    int gls[2], rwy[2], app[2];
    code_to_lgts(gls, rwy, app, r.code);

    // Code 5 at either end outlines the whole pavement, once for both directions. It comes before
    // the taxiway return, so these are the only lights a taxiway can get.
    if (rwy[0] == 5 || rwy[1] == 5) {
        for (int i = 0; i <= L; i++) {
            const float f = float(i) / float(L);
            out.put(lerp(PAVE3, PAVE0, f), 1.0f, 64, 2, 1);
            out.put(lerp(PAVE2, PAVE1, f), 1.0f, 64, 2, 1);
        }
        for (int i = 0; i <= W; i++) {
            const float f = float(i) / float(W);
            out.put(lerp(PAVE0, PAVE1, f), 1.0f, 64, 2, 1);
            out.put(lerp(PAVE3, PAVE2, f), 1.0f, 64, 2, 1);
        }
    }
    if (is_taxi) return;

    // Pavement ends with the blast pads taken off; approach distances count from here, not from
    // the displaced threshold.
    const v2 end_c[2] = {frnt + xz_blas, back + xz_blasr};
    // Threshold edge points per end, on the strip's left and right edges.
    const v2 thr_l[2] = {PAVE3 + xz_disp, PAVE0 + xz_dispr};
    const v2 thr_r[2] = {PAVE2 + xz_disp, PAVE1 + xz_dispr};

    for (int e = 0; e < 2; e++) {
        const float s = e == 0 ? 1.0f : -1.0f;
        // u points the way traffic landing at end e rolls, and lft is that traffic's left, so the
        // layout below serves both ends unchanged.
        const v2 u = s * dir;
        const v2 lft = -s * right;
        const v2 C = end_c[e];
        const float fL = float(L);

        if (rwy[e] >= 1) {
            // The index i runs from the near end for both directions, so the last stretch is high
            // i for end 0 and low i for end 1. With len 3000 and L 100, kind 57 starts above 80
            // for end 0 and below 20 for end 1. Under 1200 m it covers half the length instead of
            // 600 m.
            const int caution = e == 0 ? int(fL * fltmax2(len - 600.0f, len * 0.5f) / len)
                                       : int(fL * fltmin2(600.0f, len * 0.5f) / len);
            for (int i = 0; i <= L; i++) {
                const float f = float(i) / fL;
                const bool amber = e == 0 ? i > caution : i < caution;
                const int kind = amber ? 57 : 89;
                out.put(lerp(PAVE3 + xz_blas, PAVE0 + xz_blasr, f), 1.0f, kind, e, 1);
                out.put(lerp(PAVE2 + xz_blas, PAVE1 + xz_blasr, f), 1.0f, kind, e, 1);
            }
        }
        if (rwy[e] == 3 || rwy[e] == 4) {
            int altred, solred;
            if (e == 0) {
                // With len 3000 and L 100 this gives 66 and 83: even lights from 68 to 82 are red,
                // then every light from 84 on.
                altred = int(fL * fltmax2(len - 1000.0f, len * 0.5f) / len);
                solred = int(fL * fltmax2(len - 500.0f, 0.75f * len) / len);
            } else {
                altred = int(fL * fltmin2(1000.0f, len * 0.5f) / len);
                solred = int(fL * fltmin2(500.0f, len * 0.25f) / len);
            }
            for (int i = 1; i <= L - 1; i++) {
                const bool red = e == 0 ? ((i > altred && i % 2 == 0) || i > solred)
                                        : ((i < altred && i % 2 == 0) || i < solred);
                out.put(lerp(end_c[0], end_c[1], float(i) / fL), 0.5f, red ? 88 : 87, e, 0);
            }
        }
        const bool app_bar = app[e] >= 1 && app[e] <= 4;
        if ((rwy[e] >= 2 && rwy[e] <= 4) || app_bar) {
            const int o = 1 - e;
            for (int k = -2; k <= 13; k++) {
                // Steps 0 to 11 span the threshold edge to edge and the others stand outside it.
                // Without an approach bar only four lights at each side remain, leaving the middle
                // open.
                if (!app_bar && k >= 2 && k <= 9) continue;
                const float f = float(k) / 11.0f;
                const v2 green = lerp(thr_l[e], thr_r[e], f) - 6.0f * u;
                out.put(green, 1.0f, 56, e, 0);
                if (k == -2 || k == 13) out.put(green, 1.0f, 86, e, 1);
                out.put(lerp(thr_l[o], thr_r[o], f) + 2.0f * u, 1.0f, 51, e, 0);
            }
        }
        if (rwy[e] == 4) {
            static const float rows[6] = {-0.24f, -0.20f, -0.16f, 0.16f, 0.20f, 0.24f};
            const v2 t0 = 0.5f * (thr_l[0] + thr_r[0]), t1 = 0.5f * (thr_l[1] + thr_r[1]);
            // The share of the way from t0 to t1 runs from 510/len down to 10/len for end 0, and
            // from (len - 10)/len down to (len - 510)/len for end 1.
            const float d0 = e == 0 ? len * 0.5f - 510.0f : -len * 0.5f + 10.0f;
            for (float row : rows) {
                const v2 side = (row * r.width) * right;
                const v2 P0 = t0 + side, P1 = t1 + side;
                for (int n = 0; n < 26; n++) {
                    const float d = d0 + 20.0f * float(n);
                    out.put(P0 + ((len * 0.5f - d) / len) * (P1 - P0), 0.5f, 87, e, 0);
                }
            }
        }
        // Approach lights: b metres back from the runway end, a metres left.
        auto at = [&](float b, float a) { return C - b * u + a * lft; };
        // A negative a lands on the right, so one call places a mirrored couple about the extended
        // centre line.
        auto pair = [&](float b, float a, int kind) {
            out.put(at(b, a), 2.0f, kind, e, 1);
            out.put(at(b, -a), 2.0f, kind, e, 1);
        };
        const int ac = app[e];
        const bool rows = ac == 1 || ac == 2 || ac == 3 || ac == 4 || ac == 6 || ac == 7;
        const bool full = ac == 6 || ac == 7;
        if (rows) {
            // The last index puts the final pair at 525 m or 1025 m.
            const int last = (ac == 1 || ac == 2) ? 20 : 40;
            for (int i = 0; i <= last; i++) pair(25.0f + 25.0f * float(i), 2.5f, 90);
            if (full)
                for (int i = 24; i <= 40; i++) pair(25.0f + 25.0f * float(i), 7.5f, 90);
            // Steps of 5 are exact in float, so the closing 22.5 is included: four lights a side.
            for (float a = 7.5f; a <= 22.5f; a += 5.0f) pair(300.0f, a, 90);
            if (full) {
                for (float a = 7.5f; a <= 12.5f; a += 5.0f) pair(150.0f, a, 90);
                for (float a = 7.5f; a <= 22.5f; a += 5.0f) pair(450.0f, a, 90);
                for (float b : {600.0f, 750.0f})
                    for (float a = 22.5f; a <= 42.5f; a += 5.0f) pair(b, a, 90);
            }
            if (ac == 4 || ac == 7)
                for (int i = 0; i <= 10; i++) {
                    const float b = 25.0f + 25.0f * float(i);
                    for (float a : {17.5f, 12.5f, -12.5f, -17.5f}) out.put(at(b, a), 2.0f, 51, e, 1);
                }
        }
        // Glide-slope indicators stand left of the landing traffic at its threshold.
        const v2 V = e == 0 ? PAVE3 + xz_disp : PAVE1 + xz_dispr;
        // a is metres outward from the runway edge and d metres past the threshold in the landing
        // direction.
        auto gs = [&](float a, float d, int kind) { out.put(V + a * lft + d * u, 2.0f, kind, e, 0); };
        if (gls[e] == 1) {
            gs(20.0f, 250.0f, 76);
            gs(18.0f, 250.0f, 76);
            gs(20.0f, 100.0f, 75);
            gs(18.0f, 100.0f, 75);
        } else if (gls[e] == 2) {
            gs(34.0f, 200.0f, 77);
            gs(26.0f, 200.0f, 78);
            gs(18.0f, 200.0f, 79);
            gs(10.0f, 200.0f, 80);
        } else if (gls[e] == 3) {
            gs(240.0f, 200.0f, 86);
            gs(200.0f, 200.0f, 81);
            gs(160.0f, 200.0f, 82);
            gs(120.0f, 200.0f, 83);
            gs(80.0f, 200.0f, 84);
            gs(40.0f, 200.0f, 86);
        }
        // Code 5 has no rows above, so this single light, at 500 m instead of 1000 m, is all it
        // gets from the approach part.
        if (ac >= 1 && ac <= 7) out.put(C - (ac == 5 ? 500.0f : 1000.0f) * u, 2.0f, 85, e, 1);
    }
}
