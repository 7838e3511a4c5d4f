// The ground-cover pass of a render: lines on the ground, the airports,
// then the objects on the ground (drawing phase 8) and phase 9.
#include "scenery_objects/scenery_objects.h"

#include "aircraft_draw/aircraft_draw.h"
#include "net/net.h"
#include "render/render.h"
#include "sim/sim_stg.h"
#include "world/world.h"

void APPLICATION_cover_terrain()
{
    if (!ren.ground_is_vis) return;
    ren.car_size = 0;
    constexpr float one_nm_sqr = 1852.0f * 1852.0f;
    // moving cars show their lights from farther away at night
    scn.sqr_max_dis_moving = ren.lite_rat_on > 0.3f ? sqr_max_dis_lite : one_nm_sqr;
    scn.sqr_max_dis_parked = one_nm_sqr;
    const bool lines = stg.drawvectors || stg.drawtlines;
    if (lines) plot_vectors1();
    plot_airports();
    if (lines) plot_vectors2();
    if (AVPDoDrawingHook(8)) {
        plot_cus_spec();
        plot_explosions();
    }
    AVPDoDrawingHook(9);
}
