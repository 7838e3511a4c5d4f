// The aircraft the simulator moves, seen from outside: whole when near,
// their lights alone when far, with their weapons; a plug-in may take them
// over at drawing phase 10.
#include "net/net.h"
#include "scenery_objects/scenery_objects.h"

#include <algorithm>
#include <cmath>

#include "aircraft_draw/aircraft_draw.h"
#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "world/world.h"

namespace {

constexpr float ext_box_margin = 100.0f;  // m beyond the sky view box still drawn

bool ext_in_sky_box(const float xyz[3])
{
    for (int k = 0; k < 3; k++)
        if (xyz[k] + ext_box_margin < ren.xyz_lo_cone_sky[k] || xyz[k] - ext_box_margin > ren.xyz_hi_cone_sky[k])
            return false;
    return true;
}

}  // namespace

void plot_planes_ext()
{
    if (AVPDoDrawingHook(10)) {
        const int first = ren.view_is_external ? 0 : 1;
        // a plug-in's count is held to the slots there are
        const int last = std::min(AVPGetNumberPlanesToHandle(stg.numacf, 0), VEH_SLOTS) - 1;
        for (int p = first; p <= last; p++)
            for (int w = 0; w < SCN_DRAWN_WPN_SLOTS; w++) {
                if (!wpn_is_attached(p, w) && !wpn_is_in_flight(p, w)) continue;
                OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_BLEND, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
                plot_weapon(p, w);
            }
        for (int p = first; p <= last; p++) {
            const float xyz[3] = {float(flt[p].dob_x), float(flt[p].dob_y), float(flt[p].dob_z)};
            if (!ext_in_sky_box(xyz)) continue;
            const float dx = xyz[0] - ren.view_xyz[0], dy = xyz[1] - ren.view_xyz[1], dz = xyz[2] - ren.view_xyz[2];
            const float dis = std::sqrt(dx * dx + dy * dy + dz * dz);
            // whole when nearer than a hundred times its size (zoomed)
            const int geo_vis = dis * 0.01f < ren.zoom_act * veh[p].size_tot ? 1 : 0;
            plot_plane_3D(p, geo_vis);
        }
    }
    AVPDoDrawingHook(11);
}
