// The serial flight console's frame with every piece of equipment on: the
// 20-Hz output cycle (lamps, displays, changed slots written) and 100 bytes
// waiting on the line, decoded. The port is the slave of a pseudo-terminal
// whose master this program drains; time and heap allocations per frame.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"

namespace {

void BM_ConsoleFrame(benchmark::State& state)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    HOST_serial_set_path(0, ptsname(master));
    mnw.eq_pfc_yoke = mnw.eq_pfc_pedals = mnw.eq_pfc_centercon = mnw.eq_pfc_switches = 1;
    mnw.eq_ped_wibrk = 1;
    mnw.eq_pfc_throt = 10;
    mnw.puff20 = 1;
    for (int k = 0; k < MNW_PFC_LEVERS; k++) {
        mnw.PFC_thro_min[k] = 0.0f;
        mnw.PFC_thro_max[k] = 255.0f;
    }
    veh[0].num_engines = 4;
    nav.power[0] = nav.power[1] = nav.power[2] = nav.power[5] = 1;
    if (!init_hardware_out()) {
        state.SkipWithError("the port did not open");
        return;
    }
    // 50 messages: levers, yoke, brakes, knobs and radio heads.
    unsigned char line[100];
    static const unsigned char ids[10] = {0x85, 0x89, 0x84, 0x80, 0x81, 0x82, 0x86, 0xE8, 0xE0, 0xF6};
    for (int i = 0; i < 50; i++) {
        line[2 * i] = ids[i % 10];
        line[2 * i + 1] = (unsigned char)(i * 5 % 100 + 10);  // values, never identifiers
    }
    unsigned char drain[4096];
    long frames = 0;
    update_hardware_out();
    const long before = bench_allocations();
    for (auto _ : state) {
        state.PauseTiming();
        if (write(master, line, sizeof line) != (ssize_t)sizeof line) state.SkipWithError("line");
        while (read(master, drain, sizeof drain) > 0) {}
        nav.Nfreq[0] = 10800 + (int)(frames % 900);  // a display changes every frame
        mnw.totl_time += 0.05f;
        mnw.real_time += 0.05f;
        state.ResumeTiming();
        update_hardware_out();
        frames++;
    }
    state.counters["allocs/frame"] = double(bench_allocations() - before) / double(frames ? frames : 1);
    close_hardware_out();
    close(master);
}
BENCHMARK(BM_ConsoleFrame);

}  // namespace

BENCHMARK_MAIN();
