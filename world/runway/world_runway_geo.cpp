// Runway strips: the pieces of blast pad, displaced threshold, markings and
// pavement from one end to the other, and the footprint test built on them.
#include <cmath>

#include "records/rec_render.h"
#include "platform/platform.h"
#include "world/world.h"
#include "world/runway/world_runway_local.h"

// A strip longer than this many pieces is a corrupt record, not a runway.
static constexpr int RWY_MAX_PIECES = 100000;

void rwy_corner_points(int apt, int rwy, float* lat, float* lon, float* ele, float* x, float* z)
{
    const vec_apt_struct& a = vec_apt[std::size_t(apt)];
    const vec_rwy_struct& r = a.rwy[std::size_t(rwy)];

    double dx, dy, dz;
    xdob_xyz_with_latlonel(&dx, &dy, &dz, r.lat, r.lon, a.h);
    const float x0 = float(dx), y0 = float(dy), z0 = float(dz);

    // The local grid's north turns away from true north with the distance
    // from the region's reference meridian.
    const float psi_corrected = z_north_os(r.lat, r.lon) + r.psi_true;
    // A pad length that is negative or not a number is no pad: it would
    // pull the runway's end inside its own length or lose the corners.
    const float blast = (std::isfinite(r.blast) && r.blast > 0.0f) ? r.blast : 0.0f;
    const float blas = std::trunc(blast);
    const float blasR = (blast - blas) * 10000.0f;
    const float s_width = r.width * 0.5f;
    const float s_len1 = r.len * 0.5f + blas * con.fttomtrs;
    const float s_len2 = r.len * 0.5f + blasR * con.fttomtrs;
    const float corner_xz[4][2] = {{-s_width, s_len1}, {s_width, s_len1}, {-s_width, -s_len2}, {s_width, -s_len2}};

    const float s = float(std::sin(psi_corrected * con.degtorad));
    const float c = float(std::cos(psi_corrected * con.degtorad));
    for (int k = 0; k < 4; k++) {
        const float u = corner_xz[k][0], v = corner_xz[k][1];
        const float cx = x0 + u * c - v * s;
        const float cz = z0 + v * c + u * s;
        double la, lo, el;
        xdob_latlonel_with_xyz(&la, &lo, &el, cx, y0, cz);
        lat[k] = float(la);
        lon[k] = float(lo);
        ele[k] = float(el);
        if (x) x[k] = cx;
        if (z) z[k] = cz;
    }
}

static int rwy_packed_ok(float v)
{
    return std::isfinite(v) && std::fabs(v) < 2.0e9f;
}

int rwy_decode_lengths(const vec_rwy_struct& r, rwy_lengths* out)
{
    if (!rwy_packed_ok(r.blast) || !rwy_packed_ok(r.disp) || !rwy_packed_ok(r.len) ||
        !rwy_packed_ok(r.width) || !(r.len > 0.0f) || !(r.width > 0.0f))
        return 0;
    // The fraction is used as stored: 300.0150 gives about 150 ft, not 150.
    const float blas_i = std::trunc(r.blast);
    const float disp_i = std::trunc(r.disp);
    out->blas = blas_i * con.fttomtrs;
    out->blasR = (r.blast - blas_i) * 10000.0f * con.fttomtrs;
    out->disp = disp_i * con.fttomtrs;
    out->dispR = (r.disp - disp_i) * 10000.0f * con.fttomtrs;
    return 1;
}

// ===========================================================================
// Marking bands
// ===========================================================================

enum rwy_band { B_THR0,
                B_THR1,
                B_THR2,
                B_LCRX,
                B_RNUM,
                B_SEMI,
                B_TDZ1,
                B_FDMK,
                B_TDZ2,
                B_TDZ3,
                B_TDZ4,
                B_TDZ5,
                B_COUNT };

// Offset of each band from the threshold band, counted inward.
static const int rwy_band_step[B_COUNT] = {0, 0, 0, 1, 2, 3, 4, 6, 8, 10, 12, 14};

struct rwy_marks {
    int near_[B_COUNT];
    int far_[B_COUNT];
    int is(int band, int s) const { return near_[band] == s || far_[band] == s; }
};

static void rwy_mark_bands(int markings, float width, int smax, int dispS, int dispSR,
                           rwy_marks* m)
{
    for (int b = 0; b < B_COUNT; b++) m->near_[b] = m->far_[b] = -999;
    if (markings <= 0) return;
    bool on[B_COUNT] = {};
    on[B_LCRX] = on[B_RNUM] = true;
    if (markings == 1) on[B_THR0] = true;
    if (markings == 2) on[B_THR1] = true;
    if (markings == 3) (width > 50.0f ? on[B_THR2] : on[B_THR1]) = true;
    if (markings >= 2) on[B_SEMI] = on[B_FDMK] = true;
    if (markings == 3) on[B_TDZ1] = on[B_TDZ2] = on[B_TDZ3] = on[B_TDZ4] = on[B_TDZ5] = true;
    for (int b = 0; b < B_COUNT; b++) {
        if (!on[b]) continue;
        m->near_[b] = dispS + rwy_band_step[b];
        m->far_[b] = smax - dispSR - 1 - rwy_band_step[b];
    }
}

// 1..36, by whole turns of 36.
static int rwy_wrap_num(int n)
{
    n %= 36;
    if (n <= 0) n += 36;
    return n;
}

static int rwy_marked_tex(const rwy_marks& m, int s, int smax, int blasS, int blasSR, int dispS,
                          int dispSR, char letter, int num_, int numR)
{
    if (s < blasS || s >= smax - blasSR) return 50;
    if (s < dispS || s >= smax - dispSR) return 54;
    if (m.is(B_THR0, s)) return 58;
    if (m.is(B_THR1, s)) return 60;
    if (m.is(B_THR2, s)) return 62;
    if (m.near_[B_LCRX] == s) {
        if (letter == 'L') return 64;
        if (letter == 'C') return 66;
        if (letter == 'R') return 68;
        if (letter == 'x') return 70;
    }
    // The far end reads the other way: its left runway is our right.
    if (m.far_[B_LCRX] == s) {
        if (letter == 'L') return 68;
        if (letter == 'C') return 66;
        if (letter == 'R') return 64;
        if (letter == 'x') return 70;
    }
    if (m.near_[B_RNUM] == s) return 70 + 2 * num_;
    if (m.far_[B_RNUM] == s) return 70 + 2 * numR;
    if (m.is(B_SEMI, s)) return 144;
    if (m.is(B_FDMK, s)) return 146;
    if (m.is(B_TDZ1, s)) return 152;
    if (m.is(B_TDZ2, s) || m.is(B_TDZ3, s)) return 150;
    if (m.is(B_TDZ4, s) || m.is(B_TDZ5, s)) return 148;
    return 162;
}

static int rwy_surface_tex(int surf, int s, int smax)
{
    if (surf == 162) return 156;
    if (surf == 163) return 157;
    if (surf >= 164 && surf <= 167) return (s == 0 || s == smax - 1) ? surf + 8 : surf;
    if ((surf >= 168 && surf <= 171) || surf == 154 || surf == 155 || surf == 177) return surf;
    return 0;
}

// Displaced-threshold bands: dis1 at the runway end or next to the blast pad,
// dis3 next to the threshold, dis2 between.
static void rwy_refine_displaced(std::vector<vec_rwy_pol_struct>& pol, int smax, int os)
{
    const int half = smax / 2;
    auto tex = [&](int s) { return pol[std::size_t(s)].tex; };
    for (int s = 0; s <= smax; s++) {
        if (tex(s) != 54 + os) continue;
        int t = tex(s);
        if (s == 0 || s == smax - 1) t = 52 + os;
        if (s > 0 && s < half && tex(s - 1) == 50 + os) t = 52 + os;
        if (s > half && s < smax && tex(s + 1) == 50 + os) t = 52 + os;
        if (s < half && tex(s + 1) != 54 + os && tex(s + 1) != 56 + os) t = 56 + os;
        if (s > half && tex(s - 1) != 54 + os && tex(s - 1) != 56 + os) t = 56 + os;
        pol[std::size_t(s)].tex = t;
    }
}

// ===========================================================================
// The strip
// ===========================================================================

void set_up_runway_geo(int apt, int rwy, int geo)
{
    (void)geo;  // the caller's index is the element appended here
    vec_apt_struct& a = vec_apt[std::size_t(apt)];
    vec_rwy_struct& r = a.rwy[std::size_t(rwy)];
    const bool is_taxi = r.num_str[0] == 'x';
    const bool is_heli = r.num_str[0] == 'H';
    if (r.surf_tex > 163 || is_taxi) r.markings = 0;

    vec_rwy_geo.push_back(zero_rwy_geo);
    if (!ren.ground_is_vis) return;

    rwy_lengths l;
    if (!rwy_decode_lengths(r, &l)) return;
    const float total = l.blas + r.len + l.blasR;
    const float ratio = total / r.width;
    if (!(total > 0.0f) || !std::isfinite(ratio) || ratio > float(RWY_MAX_PIECES)) return;

    int smax = intround(ratio);
    if (smax < 2) smax = 1;
    const float fs = float(smax);
    // A displaced threshold may be written longer than the whole strip: its
    // band count is held to the piece limit rather than overflowing.
    auto bands = [&](float len_m) {
        return intround(fltlim(fs * len_m / total, -float(RWY_MAX_PIECES), float(RWY_MAX_PIECES)));
    };
    int blasS = bands(l.blas);
    int blasSR = bands(l.blasR);
    int dispS = bands(l.blas + l.disp);
    int dispSR = bands(l.blasR + l.dispR);
    if (l.blas > 0.0f && blasS == 0) blasS = 1;
    if (l.blasR > 0.0f && blasSR == 0) blasSR = 1;
    if (l.disp > 0.0f && dispS == blasS) dispS++;
    if (l.dispR > 0.0f && dispSR == blasSR) dispSR++;

    const int surf = r.surf_tex;
    const bool rough_surface = surf == 164 || surf == 165 || surf == 166 || surf == 167 ||
                               surf == 170 || surf == 171;
    if ((!is_taxi && !is_heli) || rough_surface) smax = intmax2(smax, 3);
    const float sflt_max = float(smax);
    if (r.markings > 0) smax += (r.markings >= 2) ? 4 : 3;
    if (smax > RWY_MAX_PIECES) return;

    rwy_marks m;
    rwy_mark_bands(r.markings, r.width, smax, dispS, dispSR, &m);
    const int num_ = rwy_wrap_num(10 * chr_to_int(r.num_str[0]) + chr_to_int(r.num_str[1]));
    const int numR = rwy_wrap_num(num_ + 18);
    const int tex_os = (surf == 163) ? 1 : 0;

    float corner_lat[4], corner_lon[4], corner_ele[4];
    rwy_corner_points(apt, rwy, corner_lat, corner_lon, corner_ele);

    std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo.back().vec_rwy_pol;
    pol.assign(std::size_t(smax) + 1, vec_rwy_pol_struct{});
    float sflt = 0.0f;
    for (int s = 0; s <= smax; s++) {
        vec_rwy_pol_struct& p = pol[std::size_t(s)];
        // In double: a float degree steps by up to 0.6 m here, which would
        // make the quarter-length designator bands visibly uneven.
        const double f = double(sflt) / double(sflt_max);
        for (int c = 0; c < 2; c++) {
            const double lat = corner_lat[c] + (double(corner_lat[c + 2]) - corner_lat[c]) * f;
            const double lon = corner_lon[c] + (double(corner_lon[c + 2]) - corner_lon[c]) * f;
            double x, y, z;
            xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, a.h);
            p.xyz[c][0] = float(x);
            p.xyz[c][1] = float(y);
            p.xyz[c][2] = float(z);
        }
        // The designator bands are short, so the strip still ends on its corners.
        if (m.is(B_RNUM, s) || m.is(B_LCRX, s))
            sflt += 0.25f;
        else if (m.is(B_SEMI, s))
            sflt += 0.5f;
        else
            sflt += 1.0f;

        p.tex = rwy_surface_tex(surf, s, smax);
        if (r.markings > 0)
            p.tex = tex_os + rwy_marked_tex(m, s, smax, blasS, blasSR, dispS, dispSR,
                                            r.num_str[2], num_, numR);
    }
    rwy_refine_displaced(pol, smax, tex_os);
}

// ===========================================================================
// Footprint
// ===========================================================================

int in_runway(int apt, int skip_geo, int clear_tways_too, float x, float z)
{
    if (apt < 0 || std::size_t(apt) >= vec_apt.size()) return 0;
    for (const vec_rwy_struct& r : vec_apt[std::size_t(apt)].rwy) {
        if (r.num_str[0] == 'x' && !clear_tways_too) continue;
        if (r.geo_ind == skip_geo) continue;
        if (r.geo_ind < 0 || std::size_t(r.geo_ind) >= vec_rwy_geo.size()) continue;
        const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(r.geo_ind)].vec_rwy_pol;
        // Without two pieces there is no footprint (ground hidden, bad record).
        if (pol.size() < 2) continue;
        const float* f0 = pol.front().xyz[0];
        const float* f1 = pol.front().xyz[1];
        const float* l0 = pol.back().xyz[0];
        const float* l1 = pol.back().xyz[1];
        // Clockwise seen from above: last left, last right, first right, first left.
        const float* q[4] = {l0, l1, f1, f0};
        int inside = 1;
        for (int k = 0; k < 4 && inside; k++) {
            const float* p1 = q[k];
            const float* p2 = q[(k + 1) % 4];
            inside = inside_cw_reg(p1[0], p1[2], p2[0], p2[2], x, z, 5.0f);
        }
        if (inside) return 1;
    }
    return 0;
}
