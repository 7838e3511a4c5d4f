// Small flight helpers shared by the autopilot, the annunciators, the cues,
// the glass speed tapes and the power levers.
#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"

bool otto_running()
{
    if (nav.mode_fdir != 2) return false;
    return !(nav.mode_thro == 9 && nav.mode_hdng == 9 && nav.mode_alt_ == 9 && nav.mode_hnav == 9 &&
             nav.mode_vnav == 9);
}

float kias_with_mach(float mach)
{
    // a negative density ratio gives NaN, as the square root does
    return mach * con.lcl_a * con.msctokts * std::sqrt(con.lcl_sig);
}

namespace {

// The line from (x1, w1) to (x2, w2) at x, held between w1 and w2; the mean
// of the two where the line has no length.
float helper_lever_span(float x1, float w1, float x2, float w2, float x)
{
    if (x1 == x2) return (w1 + w2) * 0.5f;
    return fltlim(w1 + (w2 - w1) * (x - x1) / (x2 - x1), fltmin2(w1, w2), fltmax2(w1, w2));
}

}  // namespace

void auto_set_thro_prop(float lever, float* thro, float* prop)
{
    const veh_struct& v = veh[0];
    const float idle = v.auto_omega_idle;
    const float open = v.auto_omega_open;
    const float fire = v.auto_omega_fire;
    const float range = fltmax2(fire - idle, 1.0f);
    const float open_rat = (open - idle) / range;  // lever at which the throttle is fully open

    const float thro_out = (open_rat == 0.0f) ? 0.5f : fltlim(lever / open_rat, 0.0f, 1.0f);

    float omega = 0.0f;
    if (lever <= open_rat) omega = helper_lever_span(0.0f, idle, open_rat, open, lever);
    if (lever >= open_rat) omega = helper_lever_span(open_rat, open, 1.0f, fire, lever);

    // the caller maps the ratio back over the propeller's green arc to its red line
    const float lo = v.RSC_mingreen_PROP;
    const float hi = v.RSC_redline_PROP;
    const float prop_out = (hi == lo) ? 0.5f : fltlim((omega - lo) / (hi - lo), 0.0f, 1.0f);

    *thro = thro_out;
    *prop = prop_out;
}
