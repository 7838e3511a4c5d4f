// Engine control requests of the user's aircraft: throttle, propeller speed,
// mixture and blade pitch held within the aircraft's limits, the single power
// lever with its forward, beta and reverse bands, and the FADEC predicates.
// Every input path (keys, joystick, panel, console, autopilot) comes through
// here, so an engine number from outside is checked once, here.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

namespace {

int ctl_engine_ok(int en) { return (en >= 0 && en < FLT_ENGINES) ? 1 : 0; }

// Lower limit tested first, as every control request is held.
float ctl_hold(float val, float lo, float hi)
{
    if (val < lo) return lo;
    if (val > hi) return hi;
    return val;
}

}  // namespace

void set_thro(int en, float val)
{
    if (!ctl_engine_ok(en)) return;
    const veh_struct& v = veh[0];
    const float max = (flt[0].CONT_prop_mode[en] == 3) ? v.throt_max_REV : v.throt_max_FWD;
    flt[0].CONT_thro_ref[en] = ctl_hold(val, 0.0f, max);
}

void set_prop(int en, float val)
{
    if (!ctl_engine_ok(en)) return;
    const veh_struct& v = veh[0];
    flt[0].CONT_prop_rsc[en] = ctl_hold(val, v.RSC_mingreen_PROP, v.RSC_redline_PROP);
}

void set_mixt(int en, float val)
{
    if (!ctl_engine_ok(en)) return;
    flt[0].CONT_mixt[en] = ctl_hold(val, 0.0f, 1.0f);
}

void set_ptch(int en, float val)
{
    if (!ctl_engine_ok(en)) return;
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    float minval = 0.0f, maxval = 0.0f;
    switch (f.CONT_prop_mode[en]) {
    case 0: minval = maxval = v.feathered_pitch; break;
    case 1:
        minval = v.min_pitch[en];
        maxval = v.max_pitch[en];
        break;
    case 2: minval = maxval = 0.0f; break;
    case 3:
        minval = -90.0f;
        maxval = v.min_pitch[en];
        break;
    default: break;
    }
    const float c = ctl_hold(val, minval, maxval);
    const int t = v.prop_type[en];
    if (t == 1 || t == 4 || t == 7) {
        // these hubs move their blades at a limited rate; callers run once a frame
        const float step = 45.0f * mnw.prd_FM;
        f.POINT_pitch_deg_ref[en] += ctl_hold(c - f.POINT_pitch_deg_ref[en], -step, step);
    } else {
        f.POINT_pitch_deg_ref[en] = c;
    }
}

int eng_has_fadec(int p, int e)
{
    if (p < 0 || p >= FLT_SLOTS || !ctl_engine_ok(e)) return 0;
    const veh_struct& v = veh[p];
    int r = v.has_collective ? 1 : 0;
    if (v.has_prerotate) r = 0;
    if (v.has_FADECswitch) r = 1;  // the switch overrides the pre-rotator
    // not fitted, separated, or a vectored disc hidden at 90 degrees
    if (!have_this_part(p, e, 0)) r = 0;
    switch (v.engn_type[e]) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 7:
    case 8: break;
    default: r = 0; break;
    }
    return r;
}

int fadec_holds_redline(int p)
{
    if (p < 0 || p >= FLT_SLOTS) return 0;
    return veh[p].has_collective ? 1 : 0;
}

int fadec_is_running(int p, int e)
{
    if (p < 0 || p >= FLT_SLOTS || !ctl_engine_ok(e)) return 0;
    return (stg.fadec_on[e] && flt[p].fail_stat[126 + e] != 6) ? 1 : 0;
}

float set_thro_prop(float flt_dat, int en, int dragging)
{
    if (!ctl_engine_ok(en)) return 0.0f;
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];

    const float thro1 = 0.0f;
    const float thro4 = 1.0f;
    float thro2 = 0.20f;
    float thro3 = 0.30f;
    if (mnw.is_veritor) {
        thro2 = 0.17f;
        thro3 = 0.21f;
    }
    if (!v.beta_prop_EQ) thro3 = 0.25f;
    if (!v.rev_thrust_EQ) thro2 = thro3 = 0.0f;  // the whole lever is forward range

    const float fwd = v.throt_max_FWD;
    const float rev = v.throt_max_REV;
    if (dragging) {
        if (flt_dat >= thro3) {
            f.CONT_prop_mode[en] = 1;
            f.CONT_thro_ref[en] = interp(thro3, 0.0f, thro4, fwd, flt_dat, 0);
        } else if (flt_dat >= thro2) {
            f.CONT_prop_mode[en] = 2;
            f.CONT_thro_ref[en] = 0.0f;
        } else {
            if (v.rev_thrust_EQ) f.CONT_prop_mode[en] = 3;
            f.CONT_thro_ref[en] = interp(thro2, 0.0f, thro1, rev, flt_dat, 0);
        }
    }

    // The lever's place for the present mode and throttle: the inverse of
    // the mapping above, not held to the lever's travel.
    const float t = f.CONT_thro_ref[en];
    switch (f.CONT_prop_mode[en]) {
    case 0:
    case 1: return interp(0.0f, thro3, fwd, thro4, t, 1);
    case 2: return interp(0.0f, thro2, rev, thro3, t, 1);
    case 3: return interp(0.0f, thro2, rev, thro1, t, 1);
    default: return 0.0f;
    }
}
