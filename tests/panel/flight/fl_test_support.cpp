// Scripted frames for the flight-control tests.
#include "tests/panel/flight/fl_test_support.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "sim/sim.h"

// Steps the clock and draws a scripted panel frame, finds a single overlay quad among those it
// returned, and switches battery, its voltage and avionics together.
std::vector<pt_quad> fl_frame(const ct_mouse& m)
{
    mnw.totl_time += mnw.prd_FM;
    return ct_frame(m);
}

int fl_frame_at(const std::vector<pt_quad>& q, float x, float y, int layer, float r)
{
    const auto at = ct_at(q, x, y, layer, r);
    return at.size() == 1 ? at[0].frame : -1;
}

void fl_power(bool on)
{
    stg.battery = on ? 1 : 0;
    stg.avionics = on ? 1 : 0;
    flt[0].ENGN_bat_volt[0] = on ? 1.0f : 0.0f;
}
