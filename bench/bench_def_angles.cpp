// The per-frame moving-parts update of one aircraft on the default aircraft
// (slot 1, loaded from the program folder), with the controls, gear and
// flaps on the move so that every step has work; microseconds per aircraft
// per frame and heap allocations per call.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "bench/bench_alloc_count.h"
#include "bench/bench_fm_fixture.h"
#include "sim/sim.h"
#include "aviora_paths.h"

namespace {

void BM_UpdateDefAngles(benchmark::State& state)
{
    bench_sea_level_slots();
    MACIBM_set_paths(std::string(AVIORA_APP_DIR) + "/", APP_SIMULATOR);
    afl_alert_type = ALERT_MESSAGE;
    const std::string path = acf_path + "Heavy Metal:B747-400 United:United-Air.acf";
    C_to_C(path.c_str(), veh[1].path);
    if (!load_plane(1)) {
        state.SkipWithError("the default aircraft could not be read");
        return;
    }
    flt_struct& f = flt[1];
    f.flap_rqst = 1.0f;
    f.sbrk_rqst = 1.0f;
    f.gear_handle = 0;
    for (int e = 0; e < FLT_ENGINES; e++) f.CONT_thro_ref[e] = 1.0f;
    int frame = 0;
    const long allocs0 = bench_allocations();
    for (auto _ : state) {
        f.FC_roll = (frame & 1) ? 0.5f : -0.5f;
        f.FC_ptch = (frame & 2) ? 0.3f : -0.3f;
        f.FC_hdng = (frame & 4) ? 0.2f : -0.2f;
        update_def_angles(1);
        frame++;
    }
    state.counters["allocs/call"] =
        double(bench_allocations() - allocs0) / double(state.iterations() ? state.iterations() : 1);
}
BENCHMARK(BM_UpdateDefAngles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
