// The digit read-outs of the system instruments, and the barometer and DME
// displays that are nothing else.
#include "panel/systems/systems_local.h"

#include "aircraft/aircraft.h"
#include "panel/glass/glass.h"
#include "records/rec_stg.h"

#include <cmath>

void sys_readout(float x, float y, float value, int n, int decimals, bool rounded)
{
    if (n < 1 || n > 9) return;
    if (rounded) {
        // half a unit of the last place up, so that the read-out's
        // truncation rounds half away from zero
        double half = 0.5;
        for (int i = 0; i < decimals; i++) half *= 0.1;
        double v = std::fabs((double)value) + half;
        if (decimals == 0) v = std::floor(v);  // whole units stay exact in a float
        value = (float)(value < 0.0f ? -v : v);
    }
    NUM_plot_num(x, y, value, n, decimals, 0, n);
}

bool sys_avionics_powered() { return stg.avionics && tot_volt_avail() > 0.1f; }

void update_baro_pressdig()
{
    if (tot_volt_avail() <= 0.1f) return;
    const float v = con.metric_press ? nav.baro_setting_HG * con.hg_tomil
                                     : nav.baro_setting_HG * 100.0f;
    sys_readout(-10.0f, -1.0f, v, 4, 0, false);
}

void update_dme_dig_disp()
{
    // the receiver keeps its last distance while it has no station
    const int w = (ins_type == 547 || ins_type == 549) ? 1 : 0;
    const float d = nav.dme_dist_nm[w];
    if (ins_type == 546 || ins_type == 547)
        sys_readout(-13.0f, 0.0f, d, 4, 1, false);
    else
        plot_solid_0_10_vert(0.0f, 0.0f, d * 10.0f, 4, 0, 1, 0);
}
