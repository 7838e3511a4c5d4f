// What the scenery region reads from and writes into the simulator's own
// records (the world library never sees the simulator's settings header).
#include "net/net.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "sim/sim.h"

int SIM_planes_handled()
{
    return AVPGetNumberPlanesToHandle(stg.numacf, 0);
}

void SIM_set_radio_busy_fac(float fac)
{
    msc.radio_busy_fac = fac;
}
