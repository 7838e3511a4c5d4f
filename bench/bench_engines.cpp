// The engine state update of one engine for one sub-step, for a piston
// engine, a free-turbine turboprop and a jet, each running in cruise: time
// and heap allocations per call.
#include <benchmark/benchmark.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_stg.h"
#include "sim/sim.h"

namespace {

// Measures repeated engine updates on one hand-made aircraft in slot 0, with a single engine whose
// type the benchmark argument selects. The fixture is built once per benchmark run, then the timed
// loop keeps updating the same state, so each call starts from what the call before it left.
// Allocations are counted across the loop only and averaged over the calls.
void cruise_engine(int type)
{
    // Clearing these records first keeps state left by the previous engine type out of the next
    // one's figures. con, mnw and net are not cleared; only the fields assigned below are set.
    std::memset(static_cast<void*>(flt), 0, sizeof flt);
    std::memset(static_cast<void*>(veh), 0, sizeof veh);
    std::memset(static_cast<void*>(&stg), 0, sizeof stg);
    CON_init_tables();
    con.lcl_sig = 0.8f;
    con.lcl_P_pas = 84000.0f;
    con.sl_T_cel = 15.0f;
    con.lcl_T_cel = 2.0f;
    mnw.prd_FM = 0.01f;
    mnw.totl_time = 100.0f;
    mnw.puff1 = 0;
    net.getting_ff = 0;

    veh_struct& v = veh[0];
    v.num_engines = 1;
    v.engn_type[0] = type;
    // Type 4, the jet, takes the first figure; types 0 and 2 share the second.
    v.SFC[0] = (type == 4) ? 2.0e-5f : 8.0e-8f;
    v.idle_rat[0] = v.idle_rat[1] = 1.0f;
    v.RSC_idlespeed_ENGN = 70.0f;
    v.RSC_redline_ENGN = 280.0f;
    v.power_max = 150000.0f;
    v.thrust_max = 20000.0f;
    v.trq_max_eng = 500.0f;
    // Piston, propeller and jet limits are all filled in whatever the type, so one fixture serves
    // the three cases.
    v.spool_time_jet = 5.0f;
    v.fuel_intro_time_prop = 5.0f;
    v.fuel_intro_time_jet = 10.0f;
    v.max_boost_pas_prop = 20000.0f;
    v.MP_max = 30.0f;
    v.max_EGT = 1500.0f;
    v.max_ITT = 800.0f;
    v.max_CHT = 500.0f;
    v.max_OILT = 250.0f;
    v.max_OILP = 100.0f;
    v.max_mach_eff = 2.0f;
    v.battery_rat = 1.0f;

    stg.fuel_tank_sel = 4;
    stg.battery = 1;
    stg.avionics = 1;
    stg.generator[0] = 1;
    stg.idle_speed[0] = 1;

    flt_struct& f = flt[0];
    f.m_fuel[0] = f.m_fuel[1] = 200.0f;
    f.Mach = 0.4f;
    f.Qstatic = 6000.0f;
    f.AV_msc = 120.0f;
    f.AV_sig_kts = 210.0f;
    f.nav_lite = f.bea_lite = 1;
    f.CONT_ignition[0] = 3;
    f.CONT_mixt[0] = 0.75f;
    f.CONT_thro_use[0] = 0.75f;
    f.CONT_prop_mode[0] = 1;
    // Between the 70 idle and 280 redline set above, so the engine starts already turning within
    // its range.
    f.ENGN_tacrad[0] = 250.0f;
    f.ENGN_burning_fuel[0] = 1;
    f.ENGN_burning_rat[0] = 1.0f;
    f.ENGN_sigma[0] = 1.0f;
    f.ENGN_N1_[0] = f.ENGN_N2_[0] = 90.0f;
    f.ENGN_oil_lube_rat[0] = 1.0f;
    f.ENGN_bat_volt[0] = 1.0f;
    f.ENGN_power[0] = 100000.0f;
    f.POINT_thrust[0] = 15000.0f;
}

void BM_InitEngineSpecs(benchmark::State& state, int type)
{
    cruise_engine(type);
    // One untimed call before the counter is read keeps first-call allocations out of the average.
    init_engine_specs(0, 1);
    long calls = 0;
    const long before = bench_allocations();
    for (auto _ : state) {
        // The second argument alternates 0, 1, 0, 1 with the call count, carrying on from the 1
        // passed above, so the time is the mean over both values.
        init_engine_specs(0, int(calls & 1));
        calls++;
        benchmark::DoNotOptimize(flt[0].ENGN_TRQ_nm[0]);
    }
    // Three allocations in 1000 calls would show as 0.003; the fallback to 1 avoids dividing by
    // zero when the loop never ran.
    state.counters["allocs/call"] = double(bench_allocations() - before) / double(calls ? calls : 1);
}
BENCHMARK_CAPTURE(BM_InitEngineSpecs, piston, 0);
BENCHMARK_CAPTURE(BM_InitEngineSpecs, free_turbine, 2);
BENCHMARK_CAPTURE(BM_InitEngineSpecs, jet, 4);

}  // namespace

BENCHMARK_MAIN();
