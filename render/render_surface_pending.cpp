// What the airports' pass learns about the surface under the user's
// aircraft while it draws. Until the airport drawing is built, only that
// part of it runs: the ground contact of the next frame needs the runway's
// surface and height, not its pictures.
#include "render/render.h"

#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "world/world.h"

namespace {

// The runway's strip as a quad, clockwise seen from above: last left, last
// right, first right, first left. False without a built strip.
bool rwy_quad(const vec_rwy_struct& r, const float* q[4])
{
    if (r.geo_ind < 0 || std::size_t(r.geo_ind) >= vec_rwy_geo.size()) return false;
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(r.geo_ind)].vec_rwy_pol;
    if (pol.size() < 2) return false;
    q[0] = pol.back().xyz[0];
    q[1] = pol.back().xyz[1];
    q[2] = pol.front().xyz[1];
    q[3] = pol.front().xyz[0];
    return true;
}

bool inside_quad(const float* const q[4], float x, float z)
{
    for (int k = 0; k < 4; k++)
        if (!inside_cw_reg(q[k][0], q[k][2], q[(k + 1) % 4][0], q[(k + 1) % 4][2], x, z, 0.0f)) return false;
    return true;
}

}  // namespace

void plot_airports()
{
    // a plug-in that takes phase 4 draws the airports itself, and the
    // runway under the aircraft goes unnoticed
    if (!AVPDoDrawingHook(4)) {
        AVPDoDrawingHook(5);
        return;
    }
    const flt_struct& f = flt[0];
    const float x = float(f.dob_x), z = float(f.dob_z);
    for (int lcl = 0; lcl <= apt_lcl_max && lcl < APT_LCL_DIM; lcl++) {
        const int a = apt_lcl_to_wrl[lcl];
        if (a < 0 || std::size_t(a) >= vec_apt.size()) continue;
        const vec_apt_struct& apt = vec_apt[std::size_t(a)];
        for (int rw = int(apt.rwy.size()) - 1; rw >= 0; rw--) {
            const vec_rwy_struct& r = apt.rwy[std::size_t(rw)];
            const float* q[4];
            if (!rwy_quad(r, q) || !inside_quad(q, x, z)) continue;
            // the runway's surface lies at the airport's elevation under
            // the aircraft, on the Earth's curve
            double lat, lon, ele, rx, ry, rz;
            xdob_latlonel_with_xyz(&lat, &lon, &ele, f.dob_x, f.dob_y, f.dob_z);
            xdob_xyz_with_latlonel(&rx, &ry, &rz, lat, lon, apt.h);
            env.over_obs = 1;
            env.obj_y_top = float(ry);
            if (!net.getting_terrain) env.surf_tex = r.surf_tex;
            env.roughness = r.roughness;
            env.rwy_wrl_over = rw;
        }
    }
    AVPDoDrawingHook(5);
}
