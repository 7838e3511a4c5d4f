// The radio sections of the world step, one frame: magnetic variation,
// markers, the five receivers, GPS guidance, bearings, DME and transponder,
// over a database of 20,000 navaids with 50 stations on each tuned frequency
// (markers included); time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bench/bench_alloc_count.h"
#include "flightmodel/flightmodel.h"
#include "flightmodel/radio/fm_radio_local.h"
#include "flightmodel/systems/fm_world_local.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "world/world.h"

namespace {

constexpr int tuned[] = {11090, 11370, 350, 375, 11560, 0};  // NAV 1, NAV 2, ADF 1, ADF 2, DME, markers
constexpr int types[] = {NAV_ILS_LOC, NAV_VOR, NAV_NDB, NAV_NDB, NAV_DME, NAV_OM};

void add(int freq, int type, float lat, float lon, float psi_true)
{
    vec_nav_struct n = zero_nav;
    n.type = type;
    n.lat = lat;
    n.lon = lon;
    n.frq = freq;
    n.sqr_range_deg = 1.0f;
    n.psi_true = psi_true;
    std::snprintf(n.nav_id, sizeof n.nav_id, "N%03d", int(vec_nav.size() % 1000));
    n.nav_name = "Station";
    n.inreg = 1;
    vec_nav.push_back(n);
    nav_hash.insert({freq, int(vec_nav.size()) - 1});
}

void fixture()
{
    std::memset(static_cast<void*>(flt), 0, sizeof flt);
    std::memset(static_cast<void*>(&nav), 0, sizeof nav);
    CON_init_tables();
    con.planet_rad = 6378145.0f;
    env.planet = 0;
    env.lat_sou = 40.0f;
    env.lon_wes = -74.0f;
    mnw.prd_FM = 0.02f;
    stg.avionics = 1;
    stg.tran_mode = 2;
    vec_nav.clear();
    nav_hash.clear();
    vec_fix.clear();
    // 50 stations on each tuned frequency, spread over 10 by 10 degrees
    for (int k = 0; k < 6; k++)
        for (int i = 0; i < 50; i++) {
            const int type = (k == 0 && i % 5 == 1) ? NAV_GS : (k == 0 && i % 5 == 2) ? NAV_DME
                                                                                      : types[k];
            add(tuned[k], type, 36.0f + float(i % 10), -77.5f + float(i / 10) * 2.0f, type == NAV_GS ? 300270.0f : 270.0f);
        }
    // the rest on other frequencies
    for (int i = 0; vec_nav.size() < 20000; i++)
        add(10800 + (i % 400) * 5, NAV_VOR, -60.0f + float(i % 120), -180.0f + float(i % 360), 0.0f);
    for (int k = 0; k < 4; k++) nav.Nfreq[k] = tuned[k];
    nav.Nfreq[5] = tuned[4];
    vec_fix.push_back(zero_fix);
    vec_fix[0].lat = 42.0f;
    vec_fix[0].lon = -71.0f;
    nav.gps_type = 11;
    nav.gps_use_index = 0;

    flt_struct& f = flt[0];
    f.dob_lat = 41.0;
    f.dob_lon = -72.4;
    f.dob_ele = 1000.0;
    xdob_xyz_with_latlonel(&f.dob_x, &f.dob_y, &f.dob_z, f.dob_lat, f.dob_lon, f.dob_ele);
    f.psi = 270.0f;
    f.cos_phi = f.cos_the = 1.0f;
    fm_radio_reset_state();
}

void BM_RadioFrame(benchmark::State& state)
{
    fixture();
    fmw_receivers();  // the station names take their storage once
    const long before = bench_allocations();
    long frames = 0;
    for (auto _ : state) {
        fmw_mag_var();
        fmw_markers();
        fmw_receivers();
        fmw_gps();
        fmw_bearings();
        fmw_dme();
        fmw_transponder();
        benchmark::DoNotOptimize(nav.hdef_dots[0]);
        frames++;
    }
    state.counters["allocs/frame"] = double(bench_allocations() - before) / double(frames ? frames : 1);
}
BENCHMARK(BM_RadioFrame);

}  // namespace

BENCHMARK_MAIN();
