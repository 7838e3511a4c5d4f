// The flap handle, held on the aircraft's detents, the flap-position
// indicators and the flap lights.
#include "panel/flight/flight_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/instruments/instruments.h"

#include <cmath>

namespace {

int fl_last_detent() { return intlim(veh[0].flap_detents, 0, 7); }

// Flap ratio of detent i: its deflection's share of the last one's, from
// detent 0; every detent the middle when the first and last are equal.
float fl_detent_ratio(int i)
{
    const float* dn = veh[0].flap_dn;
    const float span = dn[fl_last_detent()] - dn[0];
    return (span != 0.0f) ? (dn[i] - dn[0]) / span : 0.5f;
}

}  // namespace

void fl_snap_to_detent()
{
    float& rqst = flt[0].flap_rqst;
    float best = rqst;
    float del_min = 9.9f;
    for (int i = 0; i <= fl_last_detent(); i++) {
        const float d = fl_detent_ratio(i);
        const float del = std::fabs(d - rqst);
        if (del < del_min) {
            best = d;
            del_min = del;
        }
    }
    rqst = best;
}

float fl_round_angle(float y1, float y2)
{
    const veh_struct& v = veh[0];
    float lo_val = 0.0f, hi_val = 1.0f, lo_ang = y1, hi_ang = y2;
    if (v.cus_rnd_use[22]) {
        lo_val = v.cus_rnd_lo_val[22];
        hi_val = v.cus_rnd_hi_val[22];
        lo_ang = v.cus_rnd_lo_ang[22];
        hi_ang = v.cus_rnd_hi_ang[22];
    }
    return interp(lo_val, lo_ang, hi_val, hi_ang, flt[0].flap_rat, 0);
}

namespace {

bool fl_light_on(int code)
{
    const float rat = flt[0].flap_rat;
    const float* dn = veh[0].flap_dn;
    switch (code) {
    case 601: return std::fabs(rat - flt[0].flap_rqst) > 0.001f;
    case 602: return std::fabs(rat) < 0.001f;
    case 603: {
        const float last = dn[fl_last_detent()];
        return last != 0.0f && std::fabs(rat - dn[1] / last) < 0.001f;
    }
    default: return std::fabs(rat - 1.0f) < 0.001f;  // 604
    }
}

}  // namespace

void update_flaps()
{
    const int code = ins_type;
    const float y1 = fl_cal(1);
    const float y2 = fl_cal(2);
    switch (code) {
    case 62:
    case 63:
    case 64:
        plot_eng_slider(0.0f, 0.0f, 1.0f, y2, y1, 15.0f, 0, &flt[0].flap_rqst, 0, 2.0f);
        // after the drawing: a dragged handle shows under the pointer while
        // the request already sits on its detent
        fl_snap_to_detent();
        break;
    case 65: plot_ins_overlay(0.0f, y2 + flt[0].flap_rat * (y1 - y2), 0.0f, 0, 1.0f, 0, 0, 1); break;
    case 453: plot_ins_overlay(0.0f, 0.0f, fl_round_angle(y1, y2), 0, 1.0f, 0, 1, 1); break;
    case 601:
    case 602:
    case 603:
    case 604: plot_ins_overlay(-29.0f, 0.0f, 0.0f, fl_light_on(code) ? 1 : 0, 2.0f, 0, 0, 1); break;
    default: break;
    }
}
