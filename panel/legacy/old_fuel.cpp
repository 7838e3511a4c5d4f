// The legacy fuel gauges (square, round, twin and digital) and the
// outside-air thermometers.
#include "panel/legacy/legacy_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/gauges/gauges.h"
#include "panel/systems/systems.h"

namespace {

// The digital thermometers show Celsius when set; a click on any of them
// toggles it for the run.
int metric_units = 0;

// The twin gauge: tanks 1 and 2 swinging in from either side, whatever the
// counter names.
void old_fuel_twin()
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const float s = ins_size;
    OGL_scissors(-20.0f * s, -40.0f * s, 42.0f * s, 80.0f * s);
    const float c1 = v.m_fuel_tot * v.tank_rat[0];
    const float c2 = v.m_fuel_tot * v.tank_rat[1];
    OLD_plot_INS_needle(-34.0f, 0.0f, gauge_sqr_angle(f.m_fuel[0], 0.0f, c1, 135.0f, 45.0f), 36);
    OLD_plot_INS_needle(34.0f, 0.0f, gauge_sqr_angle(f.m_fuel[1], 0.0f, c2, -135.0f, -45.0f), 36);
    OGL_scissors_end();
}

}  // namespace

void OLD_update_fuel(int* fen)
{
    const int c = ins_type;
    const fuel_tank t = fuel_pick(fen);
    crt_fuel_en = t.scale;
    crt_fuel_rat = fuel_ratio(t.now, t.cap);
    switch (c) {
    case 347: OLD_update_mini_eng(0); break;
    case 348: OLD_plot_INS_needle(0.0f, 0.0f, fuel_needle_angle(crt_fuel_rat, crt_fuel_en), 51); break;
    case 349:
        old_fuel_twin();
        (*fen)++;
        break;
    case 350:
        if (tot_volt_avail() > 0.1f) OLD_OGL_number(43, -19.0f, 0.0f, t.now * con.kgstolbs, 6, 0, 0, 112);
        break;
    default: break;
    }
    (*fen)++;
}

void OLD_update_thermo()
{
    const int c = ins_type;
    if (c == 352 || c == 353) {
        OLD_update_mini_eng(0);
        return;
    }
    if (c != 351 || tot_volt_avail() <= 0.1f) return;
    if (OLD_but_mouse_region(17.0f, -8.0f, 33.0f, 8.0f, 0)) metric_units = metric_units ? 0 : 1;
    const float t = metric_units ? con.lcl_T_cel : con.lcl_T_cel * 1.8f + 32.0f;
    OLD_OGL_number(0, -10.0f, -3.0f, t, 3, 0, 1, 115);
    OLD_OGL_string(0, 10.0f, -3.0f, metric_units ? "C" : "F", 9999.0f, 115);
}
