// Routines of neighbouring work the aircraft file calls, standing in until
// that work lands.
#include "aircraft/aircraft_local.h"

// The presence test from the aircraft record alone: the flight state's
// failures and thrust vectoring join it with the flight-state work.
int have_this_part(int p, int i, int type)
{
    const veh_struct& v = veh[p];
    if (i < 0 || i >= VEH_PARTS) return 0;
    if (i >= 8) return v.part_eq[i] != 0 ? 1 : 0;
    const int t = v.engn_type[i];
    const bool engine = i < v.num_engines;
    switch (type) {
        case 0: return engine;
        case 1: return engine && en_is_prop(p, i);
        case 2: return engine && (t == 0 || t == 1);
        case 3: return engine && en_is_jet(p, i);
        case 4: return engine && en_is_roc(p, i);
        case 5: return i < v.num_thrustpoints;
        case 6: return engine ? (en_is_prop(p, i) || t == 7) : i < v.num_thrustpoints;
        default: return 0;
    }
}

int build_obs(float, float, float, float, const std::string&, int, int)
{
    PENDING();
    return -1;
}
