// The scene-object passes of a render, until they are built: the ground
// cover still runs the airports' pass, so that the surface under the user's
// aircraft is found every frame.
#include "scenery_objects/scenery_objects.h"

#include "net/net.h"
#include "render/render.h"

void APPLICATION_cover_terrain()
{
    PENDING();
    if (!ren.ground_is_vis) return;
    plot_airports();
    AVPDoDrawingHook(8);
    AVPDoDrawingHook(9);
}

void APPLICATION_fill_sky()
{
    PENDING();
    AVPDoDrawingHook(10);
    AVPDoDrawingHook(11);
}

void APPLICATION_fill_screen()
{
    PENDING();
}
