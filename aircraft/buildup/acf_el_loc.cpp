// Where an element of a part lies: along a lifting part from its root arm,
// or along a propeller blade from the hub.
#include <cmath>

#include "aircraft/aircraft_local.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

float get_el_base_loc(int p, int part, float el, char axis)
{
    if (p < 0 || p >= VEH_SLOTS || part < 0 || part >= VEH_PARTS) return 0.0f;
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];

    if (part >= 8) {
        const float len = el * v.element_len[part];
        if (axis == 'X') return v.Xarm[part] + len * f.cos_act_sweep[part] * f.cos_act_dihed[part] * v.lat_sign[part];
        if (axis == 'Y') return v.Yarm[part] + len * f.cos_act_sweep[part] * f.sin_act_dihed[part];
        return v.Zarm[part] + len * f.sin_act_sweep[part];
    }

    // A blade bends back along its swept elements, so its points are summed
    // element by element; past the last element the blade ends.
    if (axis == 'Y') return 0.0f;
    const int last = intlim(intlim(v.els[part], 0, VEH_ELS) - 1, -1, VEH_ELS - 1);
    const float at = std::isfinite(el) ? fltlim(el, 0.0f, float(VEH_ELS)) : 0.0f;
    const int n = (last < 0) ? -1 : intlim(int(at), 0, last);
    float sum = 0.0f;
    for (int k = 0; k <= n; k++) {
        const float w = fltlim(el - float(k), 0.0f, 1.0f);
        const float a = v.bladesweep[part][k] * con.degtorad;
        sum += w * v.element_len[part] * ((axis == 'X') ? std::cos(a) : std::sin(a));
    }
    return sum;
}
