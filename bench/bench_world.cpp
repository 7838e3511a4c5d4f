// The world step of the user's flight, one frame: a twin piston airborne in
// cold cloud with its systems running (ice every second, fuel transfer,
// hydraulics, vacuum, a pressurised cabin, annunciators, limits, governor),
// the radio sections still empty; time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "flightmodel/flightmodel.h"
#include "flightmodel/systems/fm_world_local.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "sim/sim_screens.h"
#include "world/world.h"

namespace {

void fixture()
{
    std::memset(static_cast<void*>(flt), 0, sizeof flt);
    std::memset(static_cast<void*>(veh), 0, sizeof veh);
    CON_init_tables();
    con.lcl_sig = 0.8f;
    con.sl_P_pas = 101325.0f;
    con.lcl_T_cel_total = -5.0f;
    atm.level_rat_amb = 0.7f;
    atm.vis_sky = 2000.0f;
    atm.vis_frmult = 1.0f;
    mnw.prd_FM = 0.02f;
    mnw.prd_max = 0.08f;
    mnw.menu_up = -1;
    mnw.miss_time = 100.0f;
    mnw.totl_time = 1000.0f;
    mnw.timer_running = 1;
    msc.log_index = 0;
    msc.ai_views = 0;
    stg.reset_on_crash = 0;
    stg.warn_frame = 0;
    stg.warn_oG = stg.warn_oV = stg.warn_oVle = stg.warn_oVfe = 1;
    stg.fuel_tank_xfr = 1;
    stg.battery = 1;
    stg.bleed_air_on = 1;
    stg.cabin_alt_set_ft = 8000.0f;
    stg.cabin_vvi_set_fpm = 500.0f;
    stg.max_allowable_alt_ft = 40000.0f;
    stg.master_caution_working = stg.master_warning_working = stg.master_accept__working = 1;

    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.num_tanks = 3;
    v.m_fuel_tot = 600.0f;
    v.tank_rat[0] = v.tank_rat[1] = v.tank_rat[2] = 1.0f / 3.0f;
    v.RSC_idlespeed_ENGN = 60.0f;
    v.RSC_mingreen_ENGN = 150.0f;
    v.RSC_redline_ENGN = 280.0f;
    v.ff_hydraulic = 1;
    v.Vne_kts = 200.0f;
    v.Vfe_kts = 100.0f;
    v.Vle_kts = 150.0f;
    v.Gpos = 4.0f;
    v.Gneg = 2.0f;
    v.max_press_diff = 5.0f;
    v.max_OILP = 100.0f;

    flt_struct& f = flt[0];
    f.update_type = 0;
    f.onground_any = f.onground_all = 0;
    f.dob_y = f.dob_ele = 3000.0;
    f.dob_lon = -122.0;
    f.m_fuel[0] = 50.0f;
    f.m_fuel[1] = f.m_fuel[2] = 150.0f;
    f.ENGN_tacrad[0] = f.ENGN_tacrad[1] = 120.0f;
    f.ENGN_gen_amp[0] = f.ENGN_gen_amp[1] = 0.4f;
    f.ENGN_OILP[0] = f.ENGN_OILP[1] = 60.0f;
    f.AV_sig_kts = 120.0f;
    f.g_nrml = 1.0f;
    f.V_msc = 60.0f;
    fmw_reset_state();
}

void BM_WorldStepFrame(benchmark::State& state)
{
    SIM_connect_flightmodel();  // the flight model calls up as in the simulator
    fixture();
    mnw.puff1 = 1;
    WORLD_math_in_flight();  // placeholders speak once
    const long before = bench_allocations();
    long frames = 0;
    for (auto _ : state) {
        mnw.puff1 = (frames % 50) == 0;  // the once-a-second flag at 50 frames a second
        WORLD_math_in_flight();
        benchmark::DoNotOptimize(stg.ann_code[0]);
        frames++;
    }
    state.counters["allocs/frame"] = double(bench_allocations() - before) / double(frames ? frames : 1);
}
BENCHMARK(BM_WorldStepFrame);

}  // namespace

BENCHMARK_MAIN();
