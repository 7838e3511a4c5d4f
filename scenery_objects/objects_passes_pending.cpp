// The scene-object passes of a render, until they are built: the sky holds
// the aircraft in use.
#include "scenery_objects/scenery_objects.h"

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "net/net.h"
#include "render/render.h"
#include "sim/sim_stg.h"

void APPLICATION_fill_sky()
{
    PENDING();
    // the aircraft in use, the user's own only when seen from outside
    for (int p = 0; p < stg.numacf && p < VEH_SLOTS; p++) {
        if (p == 0 && !ren.view_is_external) continue;
        plot_plane_3D(p, 1);
    }
    plot_weapons();
    if (ren.show_path > 0) plot_flight_path_3d();
    AVPDoDrawingHook(10);
    AVPDoDrawingHook(11);
}

void APPLICATION_fill_screen()
{
    PENDING();
}
