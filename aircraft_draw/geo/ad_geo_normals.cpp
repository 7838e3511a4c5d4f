// Vertex normals for smooth lighting: the cross product of a difference
// along the part and one around its section. Wing sections take one-sided
// differences that never cross the trailing edge or wrap past the leading
// edge; body rings take central differences over their doubled top and
// bottom points.
#include <cmath>

#include "aircraft_draw/aircraft_draw_local.h"

namespace {

typedef float ring_t[18][3];

// Normals of the sdim x rdim mesh pts into out. is_wing picks the section
// rule; rfac turns the around difference (mirror-image parts get mirror-image
// normals).
void nrm_mesh(const ring_t* pts, int sdim, int rdim, int is_wing, float rfac, ring_t* out)
{
    const int rsem = rdim / 2;
    for (int s = 0; s < sdim; s++) {
        for (int r = 0; r < rdim; r++) {
            int r_lo = intlim(r - 1, 0, rdim - 1);
            int r_hi = intlim(r + 1, 0, rdim - 1);
            const int s_lo_z = intlim(s - 1, 0, sdim - 1);
            const int s_hi_z = intlim(s + 1, 0, sdim - 1);
            int s_lo_xy = s_lo_z, s_hi_xy = s_hi_z;
            if (is_wing) {
                r_lo = r;
                if (r == rsem - 1 || r == rdim - 1) {
                    r_lo = r - 1;
                    r_hi = r;
                }
            } else {
                if (r == rsem - 1) r_hi = r + 2;
                if (r == rsem) r_lo = r - 2;
                if (r == 0) r_lo = rdim - 2;
                if (r == rdim - 1) r_hi = 1;
                s_lo_xy = intlim(s_lo_xy, 1, sdim - 2);
                s_hi_xy = intlim(s_hi_xy, 1, sdim - 2);
            }
            // a body of fewer than three rings has nothing to clamp into
            s_lo_xy = intlim(s_lo_xy, 0, sdim - 1);
            s_hi_xy = intlim(s_hi_xy, 0, sdim - 1);

            const float ax = pts[s_hi_xy][r_lo][0] - pts[s_lo_xy][r_lo][0];
            const float ay = pts[s_hi_xy][r_lo][1] - pts[s_lo_xy][r_lo][1];
            const float az = pts[s_hi_z][r_lo][2] - pts[s_lo_z][r_lo][2];
            const float bx = rfac * (pts[s_lo_xy][r_hi][0] - pts[s_lo_xy][r_lo][0]);
            const float by = rfac * (pts[s_lo_xy][r_hi][1] - pts[s_lo_xy][r_lo][1]);
            const float bz = rfac * (pts[s_lo_z][r_hi][2] - pts[s_lo_z][r_lo][2]);

            const float nx = ay * bz - by * az;
            const float ny = bx * az - ax * bz;
            const float nz = ax * by - bx * ay;
            const float len = pythag(nx, ny, nz);
            float* n = out[s][r];
            if (!(len > 0.0f) || !std::isfinite(len)) {
                // coinciding neighbours (or an unusable outline) face up
                n[0] = 0.0f;
                n[1] = 1.0f;
                n[2] = 0.0f;
            } else {
                const float inv = 1.0f / len;
                n[0] = nx * inv;
                n[1] = ny * inv;
                n[2] = nz * inv;
            }
        }
    }
}

}  // namespace

void ad_geo_normals(int p)
{
    veh_struct& v = veh[p];
    for (int part = 0; part < VEH_PARTS; part++) {
        if (!have_this_part(p, part, 6)) continue;
        const int sdim = ad_geo_stations(v, part), rdim = ad_geo_points(part);
        if (sdim == 0 || rdim == 0) continue;
        const int is_wing = part < 44;
        const float rfac = (part < 8) ? -1.0f : (is_wing ? -v.lat_sign[part] : 1.0f);
        nrm_mesh(v.a_xyz[part], sdim, rdim, is_wing, rfac, v.n_xyz[part]);
    }

    // a store's body is drawn from its designed outline
    ring_t pts[12];
    for (int w = 0; w < VEH_WPN_SLOTS; w++) {
        if (v.wpn[w].type == 0) continue;
        for (int s = 0; s < 12; s++)
            for (int r = 0; r < 18; r++) {
                pts[s][r][0] = v.body_X[w][s][r];
                pts[s][r][1] = v.body_Y[w][s][r];
                pts[s][r][2] = v.body_Z[w][s][r];
            }
        nrm_mesh(pts, 12, 18, 0, 1.0f, v.wpn_n_xyz[w]);
    }
}
