// The renderer's staged start-up and its scene. Until the renderer is built
// only the defaults and the general preference file of stage 0 are there:
// the saved settings must replace the start-up defaults from the first start
// on, or every quit would write back the defaults.
#include "render/render.h"

#include "net/net.h"

#include <cstdio>

void init_world_rendering(int init_type)
{
    PENDING();
    if (init_type != 0) return;
    mnw.movie_dx = 320;
    mnw.movie_dy = 240;
    mnw.movie_framerate = 20.0f;
    mnw.prd_max = 0.08f;   // the frame-rate governor's limit until the preferences say otherwise
    stl.movie_entered_name = "untitled";
    stl.movie_entered_path = "untitled";
    net.data_rate = 20.0f;
    for (int k = 0; k < NET_SLOTS; k++) {
        std::snprintf(net.their_ip_str[k], NET_IP_STR_DIM, "%s", "255.255.255.0");
        std::snprintf(net.their_port_str[k], NET_PORT_STR_DIM, "%s", "49000");
        net.con_time[k] = -9999.0f;   // never heard
    }
    handle_prefs(PRF_GENERAL, 6, gen_path);
}

void WORLD_scene_all_cases()
{
    PENDING();
    // the camera comes first in every pass
    WORLD_view_per_frame();
    WORLD_scene_per_dome();
    if (ren.ground_is_vis) plot_airports();
}
