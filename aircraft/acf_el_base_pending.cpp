// Stands in for the element-position routine until the aircraft load builds
// it: the same geometry, from the part's root arms, element length and
// current sweep and dihedral.
#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"

#include <cmath>

float get_el_base_loc(int p, int part, float el, char axis)
{
    PENDING();
    if (p < 0 || p >= VEH_SLOTS || part < 0 || part >= VEH_PARTS) return 0.0f;
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    if (part >= 8) {
        const float L = el * v.element_len[part];
        if (axis == 'X') return v.Xarm[part] + L * f.cos_act_sweep[part] * f.cos_act_dihed[part] * v.lat_sign[part];
        if (axis == 'Y') return v.Yarm[part] + L * f.cos_act_sweep[part] * f.sin_act_dihed[part];
        return v.Zarm[part] + L * f.sin_act_sweep[part];
    }
    if (axis == 'Y') return 0.0f;
    const int n = intlim(int(el), 0, intlim(v.els[part], 1, VEH_ELS) - 1);
    float sum = 0.0f;
    for (int k = 0; k <= n; k++) {
        const float w = fltlim(el - float(k), 0.0f, 1.0f);
        const float a = v.bladesweep[part][k] * con.degtorad;
        sum += w * v.element_len[part] * (axis == 'X' ? std::cos(a) : std::sin(a));
    }
    return sum;
}
