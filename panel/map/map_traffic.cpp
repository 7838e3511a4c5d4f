// The traffic layer: other aircraft by distance and height, the two ships,
// and the traffic alert as an aircraft comes close.
#include "cockpit_io/cockpit_io.h"
#include "net/net.h"
#include "panel/map/map_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "world/world.h"

#include <cmath>

namespace {

// The alert of the last frame the traffic layer was drawn in: the sound
// plays as an alert starts, not while it lasts.
int o_tcas_alert = 0;

constexpr int MT_SND_TRAFFIC = 70;

}  // namespace

int map_traffic_kind(float delz_ft, float delxy_nm)
{
    const bool near = std::fabs(delz_ft) < 500.0f && delxy_nm < 4.0f;
    // the same height counts as below
    if (delz_ft > 0.0f) return near ? MAP_ACF_NEAR_ABOVE : MAP_ACF_ABOVE;
    return near ? MAP_ACF_NEAR_BELOW : MAP_ACF_BELOW;
}

bool map_traffic_alerts(float delz_ft, float delxy_nm)
{
    return std::fabs(delz_ft) < 100.0f && delxy_nm < 1.0f;
}

int map_traffic_count()
{
    const int n = AVPGetNumberPlanesToHandle(stg.numacf, 0);
    return (n < 0) ? 0 : (n > FLT_SLOTS) ? FLT_SLOTS
                                         : n;
}

void map_traffic_alert_edge(int alert)
{
    if (alert && !o_tcas_alert) SOUND_play_buffer(MT_SND_TRAFFIC, 1.0f, 1.0f);
    o_tcas_alert = alert ? 1 : 0;
}

void map_traffic(const map_view& v)
{
    const flt_struct& me = flt[0];
    const int n = map_traffic_count();
    int tcas_alert = 0;
    for (int p = 1; p < n; p++) {
        const float dx = (float)(flt[p].dob_x - me.dob_x);
        const float dz = (float)(flt[p].dob_z - me.dob_z);
        const float delz = (float)(flt[p].dob_y - me.dob_y) * con.mtrstoft;
        const float delxy = std::sqrt(dx * dx + dz * dz) * con.mtrstonm;
        if (map_traffic_alerts(delz, delxy) && !me.onground_any) tcas_alert = 1;
        // a height past what an int holds is no label to print
        const int label = (std::fabs(delz) < 2.0e9f) ? (int)delz : 0;
        HS_plot_ico(map_traffic_kind(delz, delxy), label, dx, dz, v.sitx1, v.sity1, v.sitx2,
                    v.sity2, v.map_range, v.pix_per_meter, v.psi_map);
    }
    map_traffic_alert_edge(tcas_alert);

    for (int i = 0; i < 2; i++)
        HS_plot_ico(MAP_SHIP, 0, (float)(env.boat_x[i] - me.dob_x), (float)(env.boat_z[i] - me.dob_z),
                    v.sitx1, v.sity1, v.sitx2, v.sity2, v.map_range, v.pix_per_meter, v.psi_map);
}
