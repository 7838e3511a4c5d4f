// The joystick service, one frame: four software devices of 8 axes, 4 hats
// and 22 buttons (the most the numbering takes), read through the host
// layer, numbered, calibrated, curved and their buttons dispatched; time
// and heap allocations per frame.
#include <benchmark/benchmark.h>

#include "bench/bench_alloc_count.h"
#include "cockpit_io/cockpit_io.h"
#include "platform/host/host.h"

namespace {

void BM_JoyGet(benchmark::State& state)
{
    int dev[4];
    for (int& d : dev) {
        d = HOST_joy_attach_virtual(8, 4, 22);
        if (d < 0) {
            state.SkipWithError("no software joystick");
            return;
        }
    }
    JOY_init();
    for (int a = 0; a < MNW_JOY_AXES; a++) {
        mnw.joy_AXIS_use[a] = a < 4 ? a + 1 : 0;
        mnw.lo_raw_dat[a] = -100.0f;
        mnw.hi_raw_dat[a] = 100.0f;
    }
    mnw.joy_power_rat[0] = mnw.joy_power_rat[1] = mnw.joy_power_rat[2] = 1.0f;
    mnw.top_win = 0;
    mnw.xy_scale = 1.0f;
    mnw.y_res_now = 768;
    for (int d = 0; d < 4; d++) {
        HOST_joy_virtual_hat(dev[d], d, 9000);
        HOST_joy_virtual_button(dev[d], 3 + d, 1);
    }
    JOY_get();  // the console placeholder logs once
    long frames = 0;
    const long before = bench_allocations();
    for (auto _ : state) {
        // the stick moves every frame
        HOST_joy_virtual_axis(dev[0], 0, (int)(frames % 200) - 100);
        HOST_joy_virtual_axis(dev[0], 1, 100 - (int)(frames % 200));
        JOY_get();
        benchmark::DoNotOptimize(mnw.axis[1]);
        frames++;
    }
    state.counters["allocs/frame"] = double(bench_allocations() - before) / double(frames ? frames : 1);
    JOY_close();
}
BENCHMARK(BM_JoyGet);

}  // namespace

BENCHMARK_MAIN();
