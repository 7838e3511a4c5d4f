// Snapshots: saving the user's aircraft, restoring it from a blend of two
// records, and one replay pass that blends across a full 6000-record ring;
// time and heap allocations per call.
#include <benchmark/benchmark.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_path.h"
#include "sim/sim.h"
#include "world/world.h"

namespace {

// Both arrays are zeroed first, so nothing an earlier benchmark left in the aircraft or vehicle
// records carries over into the next one.
void fixture()
{
    std::memset(static_cast<void*>(flt), 0, sizeof flt);
    std::memset(static_cast<void*>(veh), 0, sizeof veh);
    CON_init_tables();
    con.planet_rad = 6378145.0f;
    env.planet = 0;
    env.lat_sou = 46.0f;
    env.lon_wes = -124.0f;
    veh[0].num_engines = 2;
    veh[0].throt_max_FWD = 1.0f;
    veh[0].steer_gear = 67;
    flt[0].dob_lat = 47.0;
    flt[0].dob_lon = -122.5;
    flt[0].dob_ele = 500.0;
    flt[0].vz = -50.0f;
    flt[0].psi = 90.0f;
    nav.Nfreq[0] = 11170;
    nav.Nfreq[2] = 210;
}

void BM_SnapSave(benchmark::State& state)
{
    fixture();
    snap_struct s{};
    // One save ahead of the count keeps any allocation made only on a first call out of the
    // figure.
    snap_save(&s, 0);
    const long before = bench_allocations();
    long calls = 0;
    for (auto _ : state) {
        snap_save(&s, 0);
        benchmark::DoNotOptimize(s);
        calls++;
    }
    state.counters["allocs/call"] = double(bench_allocations() - before) / double(calls ? calls : 1);
}
BENCHMARK(BM_SnapSave);

void BM_SnapRecall(benchmark::State& state)
{
    fixture();
    snap_struct a{}, b{};
    snap_save(&a, 0);
    // The two records need unequal ends to blend: vz is -50 in the first and -60 here, psi 90 and
    // 100.
    flt[0].vz = -60.0f;
    flt[0].psi = 100.0f;
    snap_save(&b, 0);
    snap_recall(a, b, 0.5f);  // placeholders speak once
    const long before = bench_allocations();
    long calls = 0;
    for (auto _ : state) {
        snap_recall(a, b, 0.3f);
        benchmark::DoNotOptimize(flt[0].vz);
        calls++;
    }
    state.counters["allocs/call"] = double(bench_allocations() - before) / double(calls ? calls : 1);
}
BENCHMARK(BM_SnapRecall);

// One pass over the ring, as the replay does: each valid neighbouring pair
// that encloses the replay time is blended.
void BM_ReplayPass(benchmark::State& state)
{
    fixture();
    // Records are stamped 0.2 s apart, and psi wraps after 359, so some neighbouring pairs blend
    // from 359 to 0.
    for (int i = 0; i < PAT_SNAPS; i++) {
        mnw.totl_time = float(i) * 0.2f;
        flt[0].psi = float(i % 360);
        snap_save(&pat.snap[i], 0);
    }
    snap_recall(pat.snap[0], pat.snap[1], 0.5f);
    const long before = bench_allocations();
    long passes = 0;
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.1f;
        // Wrapping past 1199 s keeps t below the last stamp, 5999 * 0.2 = 1199.8 s, so there is
        // still a pair that encloses it.
        if (t > 1199.0f) t = 0.0f;
        for (int i = 0; i < PAT_SNAPS; i++) {
            const snap_struct& s1 = pat.snap[i];
            // The last record pairs with record 0, whose time is earlier, so the time test below
            // drops that pair.
            const snap_struct& s2 = pat.snap[(i + 1) % PAT_SNAPS];
            if (!s1.chr_dat[0] || !s2.chr_dat[0]) continue;
            const float t1 = s1.lcl_tot_time[1], t2 = s2.lcl_tot_time[1];
            // Both ends are inclusive: a t equal to a record's time matches the pair before it and
            // the pair after it, and is recalled twice.
            if (t < t1 || t > t2) continue;
            // With t1 = 10.0, t2 = 10.2 and t = 10.05 the ratio is 0.25. Equal times would divide
            // by zero, so they take the midpoint.
            snap_recall(s1, s2, t2 > t1 ? (t - t1) / (t2 - t1) : 0.5f);
        }
        passes++;
    }
    state.counters["allocs/pass"] = double(bench_allocations() - before) / double(passes ? passes : 1);
}
BENCHMARK(BM_ReplayPass);

}  // namespace

BENCHMARK_MAIN();
