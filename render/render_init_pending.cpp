// The renderer's staged start-up. Until it is built only the defaults and
// the general preference file of stage 0 are there:
// the saved settings must replace the start-up defaults from the first start
// on, or every quit would write back the defaults.
#include "render/render.h"

#include "net/net.h"

#include <cstdio>

void init_world_rendering(int init_type)
{
    PENDING();
    if (init_type != 0) return;
    // the camera's start: a 45-degree view, no zoom, the orbit 45 degrees
    // round and up
    ren.FOV = 45.0f;
    ren.zoom_req = ren.zoom_act = 1.0f;
    ren.circ_dist = 4.0f;
    ren.circ_psi_rad = ren.circ_the_rad = 45.0f * con.degtorad;
    ren.plan_zoom = 7.0f;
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
