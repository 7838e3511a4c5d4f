// The autopilot step of the user's aircraft on an ILS approach with every
// law at work: localizer and glide path captured, the autothrottle on, the
// servos engaged, augmentation and yaw damper on, two governed propellers;
// microseconds per frame and heap allocations per step.
#include <benchmark/benchmark.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "bench/bench_fm_fixture.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_stg.h"
#include "sim/sim.h"

namespace {

void approach()
{
    bench_sea_level_slots();
    std::memset(static_cast<void*>(&nav), 0, sizeof nav);
    std::memset(static_cast<void*>(&stg), 0, sizeof stg);
    FM_reset_autopilot_state();
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = v.num_thrustpoints = 2;
    v.V_ref_ms = 60.0f;
    v.throt_max_FWD = 1.0f;
    ACF_autopilot_gains(v);
    v.ASlo_the_V = v.ASlo_psi_V = v.ASlo_phi_V = 40.0f;
    v.AShi_the_V = v.AShi_psi_V = v.AShi_phi_V = 120.0f;
    v.ASlo_max_thedot = v.ASlo_max_psidot = v.ASlo_max_phidot = 10.0f;
    v.ASlo_thedot_k = v.ASlo_psidot_k = v.ASlo_phidot_k = 0.01f;
    v.lo_speed_is_position = 1;
    v.AShi_max_G = 2.0f;
    v.AShi_G_k = 0.1f;
    v.AShi_max_beta = 5.0f;
    v.AShi_beta_k = 0.05f;
    v.max_trim_elev = v.min_trim_elev = 0.5f;
    v.slatEQ = v.slat_with_stall_EQ = 1;
    v.Vs_kts = 60.0f;
    for (int e = 0; e < 2; e++) {
        v.prop_type[e] = 1;
        v.min_pitch[e] = 10.0f;
        v.max_pitch[e] = 40.0f;
        f.CONT_prop_mode[e] = 1;
        f.CONT_prop_rsc[e] = 220.0f;
        f.ENGN_burning_fuel[e] = 1;
        f.CONT_thro_ref[e] = 0.5f;
    }
    v.RSC_redline_PROP = 250.0f;
    v.RSC_mingreen_PROP = 100.0f;
    v.RSC_maxgreen_PROP = 240.0f;
    for (int i = 8; i < 12; i++) {
        v.part_eq[i] = 1;
        v.alpha_max[i] = 15.0f;
    }
    stg.battery = 1;
    stg.inverter[0] = 1;
    stg.art_stab_on = stg.yaw_damper_on = 1;
    f.ENGN_bat_volt[0] = 1.0f;
    rel.hyd_rat = 0.9f;
    nav.mode_fdir = 2;
    nav.mode_thro = 10;
    nav.mode_hdng = 9;
    nav.mode_alt_ = 9;
    nav.mode_hnav = 19;
    nav.mode_vnav = 21;
    nav.asi_hold_kts_mac = 130.0f;
    nav.sel_crs_mag[0] = 270.0f;
    nav.slope[0] = 3.0f;
    f.V_msc = 67.0f;
    f.v_ind_kts = 130.0f;
    f.y_agl_mtr = 300.0f;
    f.psi_ind_mag[0] = 268.0f;
}

void BM_UpdateAutopilot_IlsApproach(benchmark::State& state)
{
    approach();
    flt_struct& f = flt[0];
    int frame = 0;
    const long before = bench_allocations();
    for (auto _ : state) {
        // needles and speed wander so that every law has an error to work on
        nav.hdef_dots[0] = (frame & 1) ? 0.2f : -0.2f;
        nav.vdef_dots[0] = (frame & 2) ? 0.1f : -0.1f;
        f.v_ind_kts = (frame & 4) ? 128.0f : 132.0f;
        f.POINT_tac_rad[0] = f.POINT_tac_rad[1] = (frame & 8) ? 215.0f : 225.0f;
        update_autopilot(0);
        benchmark::DoNotOptimize(f.FC_ptch);
        frame++;
    }
    const long allocs = bench_allocations() - before;
    state.counters["allocs/frame"] = double(allocs) / double(frame ? frame : 1);
}
BENCHMARK(BM_UpdateAutopilot_IlsApproach);

}  // namespace

BENCHMARK_MAIN();
