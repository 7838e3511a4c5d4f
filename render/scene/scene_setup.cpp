// The stage of a render between the camera and the drawing: what the eye
// sees and how far, where sun and moon stand, and every colour the scene is
// drawn with. Draws nothing.
#include "render/render_local.h"

void scene_setup_stage(scene_pass* sp)
{
    scene_region_scale();
    // these read the eye's elevation and ground left by the last render
    scene_density(sp);
    scene_visibility(sp);
    scene_distances(sp);
    scene_view_fov(sp);
    scene_visible_ground(*sp);
    scene_sun_moon(sp);
    scene_lightning();
    scene_sky_weights(sp);
}

void scene_colour_stage(scene_pass* sp)
{
    scene_colours(sp);
    scene_flashes(sp);
    scene_panel_lighting(*sp);
    scene_light_split(*sp);
    cloud_update_vars();
    scene_ground_lights(sp);
    scene_glare(sp);
}
