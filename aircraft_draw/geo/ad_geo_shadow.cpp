// The ground shadow: a top view of the aircraft rasterised once per load
// into a small white image whose alpha holds the silhouette, and the plan
// size it covers, which other subsystems read as the aircraft's size.
#include <cmath>
#include <cstring>
#include <vector>

#include "aircraft_draw/aircraft_draw_local.h"

namespace {

struct sh_ctx {
    int p, pix, pass;
    float size_x, size_z, fuse_fudge;
    unsigned char* rgba;
};

// Column and row of a plan-view point (x lateral, z aft), as fractions.
float sh_col(const sh_ctx& c, float x)
{
    return float(c.pix) * (x / c.size_x * 0.5f + 0.5f);
}

float sh_row(const sh_ctx& c, float z)
{
    return float(c.pix) * (0.5f - z / c.size_z * 0.5f);
}

// Truncation toward zero of a pixel position held well beyond the image, so
// that runaway outlines still give an integer; every fill is clipped after.
int sh_trunc(float v)
{
    return int(fltlim(v, -1.0e6f, 1.0e6f));
}

int sh_imin(int a, int b)
{
    return (a < b) ? a : b;
}

void sh_set(sh_ctx& c, int i, int j)
{
    if (i < 0 || j < 0 || i >= c.pix || j >= c.pix) return;
    c.rgba[4 * (size_t(j) * size_t(c.pix) + size_t(i)) + 3] = 255;
}

// A lifting part as the quadrilateral of its root and tip chords.
void sh_wing(sh_ctx& c, int part)
{
    const veh_struct& v = veh[c.p];
    const float els = float(ad_geo_els(v, part));
    const float xr = get_el_base_loc(c.p, part, 0.0f, 'X');
    const float zr = get_el_base_loc(c.p, part, 0.0f, 'Z');
    const float xt = get_el_base_loc(c.p, part, els, 'X');
    const float zt = get_el_base_loc(c.p, part, els, 'Z');
    const float zrLE = zr - 0.25f * v.Croot[part], zrTE = zr + 0.75f * v.Croot[part];
    const float ztLE = zt - 0.25f * v.Ctip[part], ztTE = zt + 0.75f * v.Ctip[part];

    if (c.pass == 0) {
        c.size_x = fltmax3(c.size_x, flt_abs(xt), flt_abs(xr));
        c.size_z = fltmax3(c.size_z, flt_abs(ztLE), flt_abs(zrLE));
        c.size_z = fltmax3(c.size_z, flt_abs(ztTE), flt_abs(zrTE));
        return;
    }
    const float f[6] = {sh_col(c, xr), sh_row(c, zrLE), sh_row(c, zrTE), sh_col(c, xt), sh_row(c, ztLE), sh_row(c, ztTE)};
    for (float x : f)
        if (!std::isfinite(x)) return;
    const int xrootMA = sh_trunc(f[0]), zrootLE = sh_trunc(f[1]), zrootTE = sh_trunc(f[2]);
    const int xtip_MA = sh_trunc(f[3]), ztip_LE = sh_trunc(f[4]), ztip_TE = sh_trunc(f[5]);

    const int i_lo = intmax2(sh_imin(xrootMA, xtip_MA), 0);
    const int i_hi = sh_imin(intmax2(xrootMA, xtip_MA), c.pix);
    for (int i = i_lo; i < i_hi; i++) {
        const int z_LE = int(interp(float(xrootMA), float(zrootLE), float(xtip_MA), float(ztip_LE), float(i), 0));
        const int z_TE = int(interp(float(xrootMA), float(zrootTE), float(xtip_MA), float(ztip_TE), float(i), 0));
        for (int j = intmax2(z_TE, 0); j < z_LE && j < c.pix; j++) sh_set(c, i, j);
    }
}

// Whether pixel (i, j) lies on the inner side of the edge from A to B.
bool sh_inside(const sh_ctx& c, float i, float j, float xA, float zA, float xB, float zB)
{
    const float dx = xB - xA, dz = zB - zA, f = c.fuse_fudge;
    if (flt_abs(dz) > flt_abs(dx) || (dx == 0.0f && dz != 0.0f)) {
        const float xe = xA + (j - zA) * dx / dz;
        return (dz > 0.0f) ? (i - f < xe) : (i + f > xe);
    }
    if (dx == 0.0f) return false;
    const float ze = zA + (i - xA) * dz / dx;
    return (dx > 0.0f) ? (j + f > ze) : (j - f < ze);
}

// A body as the quads between its successive rings, in plan view; a
// nacelle turned by its engine's side cant.
void sh_body(sh_ctx& c, int part)
{
    const veh_struct& v = veh[c.p];
    const int sdim = ad_geo_stations(v, part), rdim = ad_geo_points(part);
    float sin_a = 0.0f, cos_a = 1.0f;
    if (part >= 53 && part <= 60) {
        const float a = v.side_cant_init[part - 53] * con.degtorad;
        sin_a = std::sin(a);
        cos_a = std::cos(a);
    }
    for (int s = 0; s + 1 < sdim; s++) {
        for (int r = 0; r < rdim; r++) {
            const int rn = (r + 1) % rdim;
            const int cs[4] = {s, s + 1, s + 1, s};
            const int cr[4] = {r, r, rn, rn};
            float x[4], z[4], xp[4], zp[4];
            bool finite = true;
            for (int k = 0; k < 4; k++) {
                const float bx = v.body_X[part][cs[k]][cr[k]];
                const float bz = v.body_Z[part][cs[k]][cr[k]];
                x[k] = cos_a * bx + v.Xarm[part] - sin_a * bz;
                z[k] = cos_a * bz + v.Zarm[part] + sin_a * bx;
                xp[k] = sh_col(c, x[k]);
                zp[k] = sh_row(c, z[k]);
                finite = finite && std::isfinite(xp[k]) && std::isfinite(zp[k]);
            }
            if (c.pass == 0) {
                c.size_x = fltmax2(fltmax3(c.size_x, flt_abs(x[0]), flt_abs(x[1])), fltmax3(c.size_x, flt_abs(x[2]), flt_abs(x[3])));
                c.size_z = fltmax2(fltmax3(c.size_z, flt_abs(z[0]), flt_abs(z[1])), fltmax3(c.size_z, flt_abs(z[2]), flt_abs(z[3])));
                continue;
            }
            if (!finite) continue;
            // corner pairs 1-2, 2-3, 3-4, 4-1 that coincide
            bool coloc[4];
            int num_verts = 4;
            for (int k = 0; k < 4; k++) {
                const int n = (k + 1) % 4;
                coloc[k] = flt_abs(xp[n] - xp[k]) < 0.0001f && flt_abs(zp[n] - zp[k]) < 0.0001f;
                if (coloc[k]) num_verts--;
            }
            if (num_verts < 3) continue;

            const int ilo = intmax2(sh_trunc(fltmin4(xp[0], xp[1], xp[2], xp[3])), 0);
            const int ihi = sh_imin(sh_trunc(fltmax4(xp[0], xp[1], xp[2], xp[3])), c.pix - 1);
            const int jlo = intmax2(sh_trunc(fltmin4(zp[0], zp[1], zp[2], zp[3])), 0);
            const int jhi = sh_imin(sh_trunc(fltmax4(zp[0], zp[1], zp[2], zp[3])), c.pix - 1);
            for (int i = ilo; i <= ihi; i++) {
                for (int j = jlo; j <= jhi; j++) {
                    const float fi = float(i), fj = float(j);
                    // edges 1-4, 4-3, 3-2, 2-1: a quad that runs the other way fills nothing
                    if (!coloc[3] && !sh_inside(c, fi, fj, xp[0], zp[0], xp[3], zp[3])) continue;
                    if (!coloc[2] && !sh_inside(c, fi, fj, xp[3], zp[3], xp[2], zp[2])) continue;
                    if (!coloc[1] && !sh_inside(c, fi, fj, xp[2], zp[2], xp[1], zp[1])) continue;
                    if (!coloc[0] && !sh_inside(c, fi, fj, xp[1], zp[1], xp[0], zp[0])) continue;
                    sh_set(c, i, j);
                }
            }
        }
    }
}

}  // namespace

int ad_shadow_pixdim(int tex_res)
{
    static const int dims[6] = {32, 64, 128, 256, 512, 512};
    return (tex_res >= 0 && tex_res <= 5) ? dims[tex_res] : 512;
}

void ad_shadow_raster(int p, int pix, unsigned char* rgba)
{
    veh_struct& v = veh[p];
    sh_ctx c{};
    c.p = p;
    c.pix = pix;
    c.rgba = rgba;
    c.size_x = c.size_z = 0.01f;
    for (size_t i = 0; i < size_t(pix) * size_t(pix); i++) {
        rgba[4 * i + 0] = rgba[4 * i + 1] = rgba[4 * i + 2] = 255;
        rgba[4 * i + 3] = 0;
    }

    for (c.pass = 0; c.pass < 2; c.pass++) {
        if (c.pass == 1) {
            // about two pixels of margin on every side
            c.size_x *= float(pix + 4) / float(pix);
            c.size_z *= float(pix + 4) / float(pix);
        }
        c.fuse_fudge = fltmax2(c.size_x, c.size_z) / float(pix);
        for (int part = 0; part < VEH_PARTS; part++) {
            if (part < 8 || part > 66 || !have_this_part(p, part, 6)) continue;
            if (part < 44)
                sh_wing(c, part);
            else
                sh_body(c, part);
        }
    }
    v.size_x = c.size_x;
    v.size_z = c.size_z;
    v.size_tot = std::sqrt(c.size_x * c.size_x + c.size_z * c.size_z);
}

void ad_shadow_blur(unsigned char* rgba, int pix)
{
    if (pix < 3) return;
    // The alphas column by column, so that the walk down a column reads
    // neighbouring bytes; the result is the same as working in the image.
    static std::vector<unsigned char> col;
    col.resize(size_t(pix) * size_t(pix));
    for (int j = 0; j < pix; j++)
        for (int i = 0; i < pix; i++) col[size_t(i) * pix + j] = rgba[4 * (size_t(j) * pix + i) + 3];

    // in place: the column before and the pixel above are already softened
    for (int i = 1; i < pix - 1; i++) {
        const unsigned char* l = &col[size_t(i - 1) * pix];
        unsigned char* m = &col[size_t(i) * pix];
        const unsigned char* r = &col[size_t(i + 1) * pix];
        for (int j = 1; j < pix - 1; j++) {
            const int sum = l[j - 1] + l[j] + l[j + 1] + m[j - 1] + m[j] + m[j + 1] + r[j - 1] + r[j] + r[j + 1];
            m[j] = (unsigned char)(sum / 9);  // non-negative: truncates as the exact quotient does
        }
    }

    for (int j = 0; j < pix; j++)
        for (int i = 0; i < pix; i++) rgba[4 * (size_t(j) * pix + i) + 3] = col[size_t(i) * pix + j];
}
