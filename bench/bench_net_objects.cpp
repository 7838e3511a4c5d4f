// Dead reckoning of 200 network-placed objects, one frame each run, with
// the drawing stubbed (goal: under 50 µs a frame).
#include <benchmark/benchmark.h>

#include <cmath>

#include "net/net_local.h"

extern "C" {
// drawing, terrain and puffs are not what is timed here
void __wrap__Z14plot_build_objiiffffffiii(int, int, float, float, float, float, float, float, int, int, int) {}
float __wrap__Z12find_local_yffPfS_S_PiS0_i(float, float, float*, float*, float*, int*, int*, int) { return 0.0f; }
void __wrap__Z10spawn_pufffffffffif(float, float, float, float, float, float, float, int, float) {}
}

namespace {

void BM_plot_OBJ7_200(benchmark::State& state)
{
    net_objects_reset();
    for (int i = 0; i < NET_OBJECTS; i++) {
        obj7_struct& o = arr_obj7[i];
        o.inited = 1;
        o.model_index = 1 + i;
        o.vx = 10.0f + (float)i;
        o.vz = -3.0f;
        o.R = 2.0f;
        o.Q = 0.5f;
        o.P = -1.0f;
        o.q[0] = 1.0f;
        o.on_ground = i % 2;
        o.smoke_size = i % 3 == 0 ? 2.0f : 0.0f;
    }
    mnw.prd_FM = 1.0f / 60.0f;
    mnw.paused = 0;
    mnw.puff10 = 1;
    for (auto _ : state) {
        mnw.totl_time += mnw.prd_FM;
        plot_OBJ7();
        benchmark::DoNotOptimize(arr_obj7[NET_OBJECTS - 1].x);
    }
}
BENCHMARK(BM_plot_OBJ7_200);

}  // namespace

BENCHMARK_MAIN();
