// The still, sea-level conditions the flight-model benchmarks start from:
// empty aircraft slots, the tables built, one 10 ms flight-model period, and
// the flight model's table filled as the simulator fills it.
#pragma once

#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "sim/sim.h"
#include "sim/sim_screens.h"

inline void bench_sea_level_slots()
{
    SIM_connect_flightmodel();
    std::memset(static_cast<void*>(flt), 0, sizeof flt);
    std::memset(static_cast<void*>(veh), 0, sizeof veh);
    CON_init_tables();
    con.planet_rad = 6378145.0f;
    con.lcl_g = con.g;
    con.lcl_sig = 1.0f;
    con.lcl_r_met = 1.225f;
    mnw.prd_FM = 0.01f;
    mnw.totl_time = 100.0f;
    mnw.cyc_out = 0;
}
