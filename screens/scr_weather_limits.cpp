// What the weather settings allow of cloud thickness, rain and
// thunderstorm; the weather window and the environment step both hold the
// settings to it.
#include "records/rec_atm.h"
#include "screens/screens.h"

float ret_min_layer_thick_mtrs(int layer)
{
    const int t = atm.cld_type[layer == 0 ? 0 : 1];
    return (t >= 3 && t <= 5) ? 914.4f : 0.0f;
}

void limit_cloud_typ_rat(int mode)
{
    const int heavier = atm.cld_type[0] > atm.cld_type[1] ? atm.cld_type[0] : atm.cld_type[1];
    const float m = (heavier >= 3 && heavier <= 5) ? 1.0f : 0.0f;
    if (mode == 0) {
        // each step held within the types on its own
        auto raise = [] {
            const int t = atm.cld_type[0] + 1;
            atm.cld_type[0] = t < 0 ? 0 : t > 5 ? 5
                                                : t;
        };
        if (atm.rain_set > m) raise();
        if (atm.tstm_set > m) raise();
    } else {
        if (atm.rain_set > m) atm.rain_set = m;
        if (atm.tstm_set > m) atm.tstm_set = m;
    }
}
