// ATC's runway choice at a field among 20,000 navaids (a world's worth): the
// localizer search walks the whole list on every call. And a request for
// approach vectors to the last navaid of that list: the name search walks
// it too.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "cockpit_io/cockpit_io.h"
#include "records/rec_atm.h"
#include "sim/sim.h"
#include "world/world.h"

namespace {

void atc_bench_fixture()
{
    CON_init_tables();
    vec_apt.clear();
    vec_nav.clear();
    vec_apt_struct a = zero_apt;
    a.apt_name = "Kingsfield";
    for (int i = 0; i < 4; i++) {
        vec_rwy_struct r = zero_rwy;
        std::snprintf(r.num_str, sizeof r.num_str, "%02d", 9 * i + 1);
        r.psi_true = 45.0f * (float)i;
        r.len = 1500.0f + 300.0f * (float)i;
        r.lat = 40.0f;
        r.lon = -100.0f;
        a.rwy.push_back(r);
    }
    vec_apt.push_back(a);
    // navaids of every kind spread over a 20-degree square; a few localizers
    // near the field
    for (int i = 0; i < 20000; i++) {
        vec_nav_struct n = zero_nav;
        n.type = 2 + i % 11;
        n.lat = 30.0f + (float)(i % 141) * 0.14f;
        n.lon = -110.0f + (float)(i / 141) * 0.14f;
        n.psi_true = (float)(i * 37 % 360);
        if (i % 4000 == 0) {
            n.type = NAV_ILS_LOC;
            n.lat = 40.01f;
            n.lon = -100.0f + 0.001f * (float)i / 4000.0f;
        }
        vec_nav.push_back(n);
    }
    atm.set_wind_dir_mag[0] = 250.0f;
    atm.set_wind_spd_kts[0] = 15.0f;
    atm.use_rwz = 0;
}

void BM_get_active_rway(benchmark::State& state)
{
    atc_bench_fixture();
    int rwy = 0, dir = 0, ils = 0, nav = 0;
    for (auto _ : state) {
        get_active_rway(0, &rwy, &dir, &ils, &nav, 0);
        benchmark::DoNotOptimize(rwy);
        benchmark::DoNotOptimize(dir);
    }
}
BENCHMARK(BM_get_active_rway)->Unit(benchmark::kMicrosecond);

void BM_vector_request(benchmark::State& state)
{
    atc_bench_fixture();
    con.planet_rad = 6378145.0f;
    env.lat_sou = 39.0f;
    env.lon_wes = -101.5f;
    vec_nav.back().type = NAV_ILS_LOC;
    vec_nav.back().nav_name = "I-BENCH";
    vec_nav.back().lat = 40.02f;
    vec_nav.back().lon = -100.0f;
    std::strcpy(atc.callsign_for_us, "Kestrel");
    fpl.cruise_alt = 9000;
    flt[0].dob_ele = flt[0].dob_y = 3000.0;
    flt[0].AV_sig_kts = 160.0f;
    mnw.voice_on = 0;
    for (auto _ : state) {
        atc.vectors_in_progress = 0;  // each request starts a sequence and is answered
        controller_respond("request ILSI-BENCH");
        benchmark::DoNotOptimize(atc.command_string[0]);
    }
}
BENCHMARK(BM_vector_request)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
