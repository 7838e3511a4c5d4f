// The ground view-cone test's set-up (the point test is inline in
// scenery_objects.h), and an airport's test by its runways.
#include "scenery_objects/scenery_objects.h"

#include <cstddef>
#include <vector>

#include "world/world.h"
#include "records/rec_atm.h"

// Leaves its result in ren, one shared set of bounds, so each call replaces the margin of the one
// before; call it ahead of the point tests that need that margin.
void cone_ground_set(float b)
{
    ren.cone_buffer_ground = b;
    ren.cone_dissqr_ground = sqr(atm.vis_ground + b);
    const float x0 = ren.x0_cone_ground, x1 = ren.x1_cone_ground, x2 = ren.x2_cone_ground, x3 = ren.x3_cone_ground;
    const float z0 = ren.z0_cone_ground, z1 = ren.z1_cone_ground, z2 = ren.z2_cone_ground, z3 = ren.z3_cone_ground;
    // The box round the four cone corners grows by b on each side, then is clipped to the env
    // limits; index 1, the height, is left alone.
    ren.xyz_lo_cone_ground[0] = fltlim(fltmin4(x0, x1, x2, x3) - b, env.lo_x, env.hi_x);
    ren.xyz_hi_cone_ground[0] = fltlim(fltmax4(x0, x1, x2, x3) + b, env.lo_x, env.hi_x);
    ren.xyz_lo_cone_ground[2] = fltlim(fltmin4(z0, z1, z2, z3) - b, env.lo_z, env.hi_z);
    ren.xyz_hi_cone_ground[2] = fltlim(fltmax4(z0, z1, z2, z3) + b, env.lo_z, env.hi_z);
}

// Stops at the first runway that passes, and leaves that runway's margin set in ren.
bool apt_in_view_cone(int apt_wrl)
{
    if (apt_wrl < 0 || std::size_t(apt_wrl) >= vec_apt.size()) return false;
    for (const vec_rwy_struct& r : vec_apt[std::size_t(apt_wrl)].rwy) {
        // taxiways and aprons never bring an airport into view
        if (r.num_str[0] == 'x' || r.geo_ind < 0 || std::size_t(r.geo_ind) >= vec_rwy_geo.size()) continue;
        const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(r.geo_ind)].vec_rwy_pol;
        if (pol.empty()) continue;
        const float x = 0.5f * (pol.front().xyz[0][0] + pol.back().xyz[1][0]);
        const float z = 0.5f * (pol.front().xyz[0][2] + pol.back().xyz[1][2]);
        // Half the length reaches either end from the midpoint, plus a tenth spare: length 3000
        // gives 1650.
        cone_ground_set(0.55f * r.len);
        if (cone_ground_in(x, z)) return true;
    }
    return false;
}
