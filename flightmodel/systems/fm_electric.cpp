// Batteries and generators of the user's aircraft: after the engines have
// put their consumers' loads on the batteries, the generators cover the
// loads and recharge the batteries as far as they can, and each battery's
// charge is integrated.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

namespace {

// A battery holds this many current-seconds between flat and full.
constexpr float ELEC_BATTERY_SECONDS = 180.0f;
// A flat battery asks this much recharge current.
constexpr float ELEC_RECHARGE_DEMAND = 4.0f;

}  // namespace

float gen_avail(int en)
{
    if (en < 0 || en >= FLT_ENGINES) return 0.0f;
    const flt_struct& f = flt[0];
    const int t = veh[0].engn_type[en];
    float g = fltlim(f.ENGN_N1_[en] * 0.05f, 0.0f, 1.0f);  // full output from 20 % N1
    if (t == 6 || t == 7) g = 1.0f;
    if (!stg.generator[en]) g = 0.0f;
    if (f.fail_stat[118 + en] == 6) g = 0.0f;
    return g;
}

void FM_battery_balance()
{
    flt_struct& f = flt[0];
    const int n = intlim(veh[0].num_engines, 0, FLT_ENGINES);
    if (n == 0) {
        f.ENGN_bat_volt[0] = 1.0f;  // nothing to charge it, nothing drawing on it
        return;
    }
    float demand = 0.0f, supply = 0.0f;
    for (int e = 0; e < n; e++) {
        demand += -f.ENGN_bat_amp[e] + ELEC_RECHARGE_DEMAND * (1.0f - f.ENGN_bat_volt[e]);
        supply += gen_avail(e);
    }
    const float r = fltlim(demand / fltmax2(supply, 0.01f), 0.0f, 1.0f);
    // the generators' output is shared equally among all batteries
    const float share = supply * r / float(n);
    for (int e = 0; e < n; e++) {
        f.ENGN_gen_amp[e] = gen_avail(e) * r;
        f.ENGN_bat_amp[e] += share;
        f.ENGN_bat_volt[e] =
            fltlim(f.ENGN_bat_volt[e] + f.ENGN_bat_amp[e] * mnw.prd_FM / ELEC_BATTERY_SECONDS, 0.0f, 1.0f);
    }
}
