// The electrical supply ratio of the user's aircraft.
#include "flightmodel/flightmodel.h"

#include "aircraft/aircraft.h"
#include "records/rec_stg.h"

float tot_volt_avail()
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (f.fail_stat[44] == 6) return 0.0f;
    // an aircraft without engines still has the bus of engine slot 0
    const int n = intmax2(intlim(v.num_engines, 0, FLT_ENGINES), 1);
    float sum = 0.0f;
    for (int i = 0; i < n; i++) {
        if (stg.battery) {
            sum += f.ENGN_bat_volt[i];
        } else if (stg.generator[i]) {
            const int t = v.engn_type[i];
            if (t == 2 || t == 4 || t == 5 || t == 8) sum += f.ENGN_N1_[i] / 15.0f;
        }
    }
    return fltlim(sum, 0.0f, 1.0f);
}
