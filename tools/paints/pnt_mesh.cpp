// The bundled aircraft and stores as the loader and the geometry build lay
// them out, and the rasteriser that paints every part's triangles into its
// place on the paint images.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "platform/hl_inline.h"
#include "platform/hl_types.h"
#include "tools/paints/pnt_livery.h"

namespace {

using img::Rgba;

// The clamp to 10 elements keeps a part at 20 stations or fewer, the size of the hinge arrays in
// pnt_part.
int pm_els(const veh_struct& v, int part)
{
    return std::clamp(int(v.els[part]), 0, 10);
}

// Parts below 44 have two stations for each element, so 3 elements give 6 stations and s / 2 is
// the element of station s. The other parts have fixed counts: 20 for part 44, 12 for 45 to 60 and
// 8 above that.
int pm_stations(const veh_struct& v, int part)
{
    if (part < 44) return 2 * pm_els(v, part);
    if (part == 44) return 20;
    return (part <= 60) ? 12 : 8;
}

int pm_points(int part)
{
    return (part < 44) ? 14 : (part <= 60) ? 18
                                           : 10;
}

// The result is compared directly with the callers' paint2, which must therefore be exactly 0 or
// 1.
int pm_on_paint2(int part)
{
    return (part >= 20 && part <= 27) || (part >= 47 && part <= 52);
}

// Kinds of control surface whose hinge line is painted: ailerons,
// elevator, rudder, flap.
const int pm_cut_kinds[] = {0, 1, 5, 6, 7};

// A triangle corner: where it falls on the image, in fractional texels, and the point data
// interpolated from it.
struct pm_vert {
    float sx, ty;
    pnt_point q;
};

// Texels whose centres lie inside the triangle get colour(q) at the point
// interpolated there.
void pm_triangle(img::Canvas& cv, std::vector<uint8_t>& done, const pm_vert& a, const pm_vert& b,
                 const pm_vert& c, const std::function<Rgba(const pnt_point&)>& colour)
{
    // Twice the signed area. The weights below are divided by it, so both winding directions give
    // positive weights inside. The negated test drops triangles without area and also those whose
    // area is not a number.
    const float area = (b.sx - a.sx) * (c.ty - a.ty) - (c.sx - a.sx) * (b.ty - a.ty);
    if (!(std::fabs(area) > 1e-6f)) return;
    // The bounding box is cut to the canvas, so parts reaching past the edge never index outside
    // cv or done.
    const int s0 = std::max(0, int(std::floor(std::min({a.sx, b.sx, c.sx}))));
    const int s1 = std::min(cv.w() - 1, int(std::ceil(std::max({a.sx, b.sx, c.sx}))));
    const int t0 = std::max(0, int(std::floor(std::min({a.ty, b.ty, c.ty}))));
    const int t1 = std::min(cv.h() - 1, int(std::ceil(std::max({a.ty, b.ty, c.ty}))));
    // The small tolerance lets both neighbours claim a centre on their shared edge, where rounding
    // could otherwise leave a gap. The triangle drawn later wins.
    const float eps = -1e-4f;
    for (int t = t0; t <= t1; t++)
        for (int s = s0; s <= s1; s++) {
            const float x = float(s) + 0.5f, y = float(t) + 0.5f;
            // Each weight is the share of the area opposite its corner. With a (0,0), b (4,0) and
            // c (0,4) the area is 16, and texel (0,0), centre (0.5,0.5), gets wa 0.75, wb 0.125
            // and wc 0.125.
            const float wa = ((b.sx - x) * (c.ty - y) - (c.sx - x) * (b.ty - y)) / area;
            const float wb = ((c.sx - x) * (a.ty - y) - (a.sx - x) * (c.ty - y)) / area;
            const float wc = 1.0f - wa - wb;
            if (wa < eps || wb < eps || wc < eps) continue;
            pnt_point q;
            q.x = wa * a.q.x + wb * b.q.x + wc * c.q.x;
            q.y = wa * a.q.y + wb * b.q.y + wc * c.q.y;
            q.z = wa * a.q.z + wb * b.q.z + wc * c.q.z;
            q.sta = wa * a.q.sta + wb * b.q.sta + wc * c.q.sta;
            q.ring = wa * a.q.ring + wb * b.q.ring + wc * c.q.ring;
            q.s_px = x;
            q.t_px = y;
            cv.at(s, t) = colour(q);
            done[size_t(t) * cv.w() + s] = 1;
        }
}

// Every quad (s, r) ... (s + 1, r + 1) of an sdim x rdim grid as two
// triangles.
void pm_grid(img::Canvas& cv, std::vector<uint8_t>& done, int sdim, int rdim,
             const std::function<pm_vert(int, int)>& vert, const std::function<Rgba(const pnt_point&)>& colour)
{
    // Both triangles of a quad share the diagonal v00 to v11, so they cover it without overlap
    // beyond the tolerance. Quads between stations with equal paint coordinates have no area and
    // are dropped by pm_triangle.
    for (int s = 0; s + 1 < sdim; s++)
        for (int r = 0; r + 1 < rdim; r++) {
            const pm_vert v00 = vert(s, r), v01 = vert(s, r + 1), v10 = vert(s + 1, r), v11 = vert(s + 1, r + 1);
            pm_triangle(cv, done, v00, v10, v11, colour);
            pm_triangle(cv, done, v00, v11, v01, colour);
        }
}

// Uncovered texels next to covered ones take their colour, twice over, so
// that filtering at a part's edge reads its own colour.
void pm_bleed(img::Canvas& cv, std::vector<uint8_t>& done)
{
    const int w = cv.w(), h = cv.h();
    for (int pass = 0; pass < 2; pass++) {
        // New marks go into a copy, so each pass spreads colour by one texel only. Marking `done`
        // directly would smear a colour along the whole scan direction.
        std::vector<uint8_t> next = done;
        for (int t = 0; t < h; t++)
            for (int s = 0; s < w; s++) {
                if (done[size_t(t) * w + s]) continue;
                const int ds[4] = {-1, 1, 0, 0}, dt[4] = {0, 0, -1, 1};
                for (int k = 0; k < 4; k++) {
                    const int ns = s + ds[k], nt = t + dt[k];
                    if (ns < 0 || nt < 0 || ns >= w || nt >= h || !done[size_t(nt) * w + ns]) continue;
                    cv.at(s, t) = cv.at(ns, nt);
                    next[size_t(t) * w + s] = 1;
                    break;
                }
            }
        // The caller's `done` ends up including the bled texels, which keeps the later background
        // fill off them.
        done.swap(next);
    }
}

}  // namespace

bool pnt_load_aircraft(int p, const std::string& colon_path)
{
    veh_struct& v = veh[p];
    // Clears whatever the slot held before; the path and name must be set after this and before
    // IO_acf.
    std::memset(static_cast<void*>(&v), 0, sizeof v);
    C_to_C(colon_path.c_str(), v.path);
    // Without a colon find_last_of gives npos, and npos + 1 wraps to 0, so the whole string
    // becomes the name.
    C_to_C(colon_path.substr(colon_path.find_last_of(':') + 1).c_str(), v.name);
    if (!IO_acf(0, p, 1)) return false;
    // The stages build on one another: the values read are converted first, then the buildups run,
    // and the mesh comes last.
    acf_units_to_si(p);
    acf_buildup(p);
    acf_mass_buildup(p);
    load_plane_mesh(p);
    return true;
}

std::vector<pnt_part> pnt_parts(int p, int paint2)
{
    const veh_struct& v = veh[p];
    std::vector<pnt_part> out;
    for (int part = 0; part <= 66; part++) {
        if (!have_this_part(p, part, 6) || pm_on_paint2(part) != paint2) continue;
        pnt_part pp;
        pp.part = part;
        pp.sdim = pm_stations(v, part);
        pp.rdim = pm_points(part);
        // A wing-like part with no elements has no stations and so no quad to paint.
        if (pp.sdim < 2) continue;
        for (int k = 0; k < 3; k++) {
            // The extents start inverted, so the first vertex sets both ends.
            pp.lo[k] = 1e30f;
            pp.hi[k] = -1e30f;
        }
        for (int s = 0; s < pp.sdim; s++)
            for (int r = 0; r < pp.rdim; r++)
                for (int k = 0; k < 3; k++) {
                    pp.lo[k] = std::min(pp.lo[k], v.a_xyz[part][s][r][k]);
                    pp.hi[k] = std::max(pp.hi[k], v.a_xyz[part][s][r][k]);
                }
        for (int s = 0; s < 20; s++) pp.hinge_px[s] = pp.hinge2_px[s] = -1.0f;
        if (part >= 8 && part < 44) {
            for (int s = 0; s < pp.sdim; s++) {
                // Both stations of an element ask about its middle: stations 6 and 7 each give
                // 3.5. A hinge line thus covers whole elements, and stations without a surface
                // keep the -1 set above.
                const float el = float(s / 2) + 0.5f;
                bool cut = false;
                for (int kind : pm_cut_kinds) cut = cut || control_crat(p, part, el, kind) > 0.0f;
                if (!cut) continue;
                pp.hinge_px[s] = v.st[part][s][5][0] * float(PNT_DX);
                pp.hinge2_px[s] = v.st[part][s][8][0] * float(PNT_DX);
            }
        }
        out.push_back(pp);
    }
    return out;
}

// Turns the mesh's paint coordinates, fractions of the image, into texels. A t of 0.5 is row 512
// on paint 1 but row 128 on paint 2, while the width is 1024 on both.
pnt_point pnt_vertex(int p, const pnt_part& pp, int s, int r)
{
    const veh_struct& v = veh[p];
    const float dy = float(pm_on_paint2(pp.part) ? PNT_DY2 : PNT_DY1);
    pnt_point q;
    q.x = v.a_xyz[pp.part][s][r][0];
    q.y = v.a_xyz[pp.part][s][r][1];
    q.z = v.a_xyz[pp.part][s][r][2];
    q.sta = float(s);
    q.ring = float(r);
    q.s_px = v.st[pp.part][s][r][0] * float(PNT_DX);
    q.t_px = v.st[pp.part][s][r][1] * dy;
    return q;
}

// Paints the parts, bleeds their edges, then fills the rest. Where parts overlap on the image, the
// one with the higher number shows.
void pnt_paint_aircraft(int p, const pnt_aircraft& ac, int paint2, int lit, img::Canvas* cv)
{
    std::vector<uint8_t> done(size_t(cv->w()) * cv->h(), 0);
    for (const pnt_part& pp : pnt_parts(p, paint2)) {
        const auto vert = [&](int s, int r) {
            pm_vert mv;
            mv.q = pnt_vertex(p, pp, s, r);
            mv.sx = mv.q.s_px;
            mv.ty = mv.q.t_px;
            return mv;
        };
        const auto colour = [&](const pnt_point& q) { return pnt_colour(ac, pp, q, lit); };
        pm_grid(*cv, done, pp.sdim, pp.rdim, vert, colour);
    }
    // Bleeding comes before the background so that the fill can skip the bled texels; the other
    // way round it would paint over finished background.
    pm_bleed(*cv, done);
    for (int t = 0; t < cv->h(); t++)
        for (int s = 0; s < cv->w(); s++) {
            const Rgba bg = pnt_background(ac, s, t, paint2, lit);
            // the strut strip and the door rectangle are painted whatever lies there
            const bool fixed = !paint2 && s < 16 && ((t >= 131 && t < 259) || (t >= 392 && t < 520));
            if (!done[size_t(t) * cv->w() + s] || fixed) cv->at(s, t) = bg;
        }
}

bool pnt_load_store(int p, const std::string& colon_path)
{
    veh_struct& v = veh[p];
    std::memset(static_cast<void*>(&v), 0, sizeof v);
    IO_wpn(0, p, 0, colon_path.substr(colon_path.find_last_of(':') + 1), colon_path, 1);
    // The return of IO_wpn is not used; as the slot was zeroed, a type still 0 means that no
    // weapon was loaded.
    if (v.wpn[0].type == 0) return false;
    load_plane_mesh(p);
    return true;
}

// The extents are taken over the whole 12 x 18 grid on each call, so the fraction is 0 at the
// lowest Z and 1 at the highest. A store of no length gives 0 everywhere.
void pnt_store_vertex(int p, int s, int r, float* z_frac, float* s_px, float* t_px)
{
    const veh_struct& v = veh[p];
    float lo = 1e30f, hi = -1e30f;
    for (int i = 0; i < 12; i++)
        for (int k = 0; k < 18; k++) {
            lo = std::min(lo, v.body_Z[0][i][k]);
            hi = std::max(hi, v.body_Z[0][i][k]);
        }
    *z_frac = (hi > lo) ? (v.body_Z[0][s][r] - lo) / (hi - lo) : 0.0f;
    *s_px = v.wpn_st[0][s][r][0] * float(PNT_STORE);
    *t_px = v.wpn_st[0][s][r][1] * float(PNT_STORE);
}

void pnt_paint_store(int p, const pnt_store_livery& sl, img::Canvas* cv)
{
    std::vector<uint8_t> done(size_t(cv->w()) * cv->h(), 0);
    const auto vert = [&](int s, int r) {
        pm_vert mv;
        float zf = 0.0f;
        pnt_store_vertex(p, s, r, &zf, &mv.sx, &mv.ty);
        // x and y stay 0 because the store colour depends on the along fraction alone.
        mv.q = pnt_point{0.0f, 0.0f, zf, float(s), float(r), mv.sx, mv.ty};
        return mv;
    };
    // the interpolated z carries the along fraction
    const auto colour = [&](const pnt_point& q) { return pnt_store_colour(sl, q.z); };
    pm_grid(*cv, done, 12, 18, vert, colour);
    pm_bleed(*cv, done);
    for (int t = 0; t < cv->h(); t++)
        for (int s = 0; s < cv->w(); s++) {
            // Fin columns are filled over their full height, even over body texels; elsewhere only
            // untouched texels get the base colour.
            if (pnt_store_fin_at(s) >= 0)
                cv->at(s, t) = sl.fin;
            else if (!done[size_t(t) * cv->w() + s])
                cv->at(s, t) = sl.base;
        }
}
