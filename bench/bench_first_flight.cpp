// The default aircraft flying through the simulator's frame driver, nothing
// drawn (run under Xvfb: the start-up makes its window): simulated seconds
// per wall second of the whole frame, and the flight-model work of one
// frame (controls and both integration sub-steps) for the user's aircraft
// alone and with nine computer-flown aircraft.
//
// The simulator starts as the end-to-end flights start it, from a copy of
// the program folder in the working folder; the airliner rolls down the
// runway at full throttle, and every few seconds of simulated time it is
// put back to the same moment of its roll so that the work stays the same.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "platform/host/host.h"
#include "platform/platform.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"

namespace {

constexpr unsigned VK_F2 = HOST_VK_F1 + 1;  // all throttles up a step
constexpr unsigned VK_B = 0x42;             // the brakes off
constexpr int FRAMES_PER_REWIND = 250;      // five seconds of the roll

// The user's flight state at the moment the runs start from.
std::unique_ptr<flt_struct> rolling;

// The rate flags of the main-loop pass, at 50 frames a second.
void rate_flags(long frame)
{
    mnw.puff01 = frame % 500 == 0;
    mnw.puff02 = frame % 250 == 0;
    mnw.puff05 = frame % 100 == 0;
    mnw.puff1 = frame % 50 == 0;
    mnw.puff2 = frame % 25 == 0;
    mnw.puff5 = frame % 10 == 0;
    mnw.puff10 = frame % 5 == 0;
    mnw.puff20 = frame % 2 == 0;
    mnw.puff40 = 1;
}

// Started once: calm air, the airliner twenty seconds into its full-throttle
// roll; with `aircraft` slots flown (the others placed by the frame driver
// as computer-flown traffic).
bool start(int aircraft)
{
    static bool ok = [] {
        fh_full_frame(true);  // timed as the user sees it: the whole window
        if (!fh_start()) return false;
        fh_calm_air();
        for (int i = 0; i < 100; i++) fh_frame();
        for (int i = 0; i < 20; i++) fh_key(VK_F2);
        fh_key(VK_B);
        for (int i = 0; i < 50 * 20; i++) fh_frame();
        rolling = std::make_unique<flt_struct>();
        std::memcpy(static_cast<void*>(rolling.get()), &flt[0], sizeof(flt_struct));
        return true;
    }();
    if (!ok) return false;
    stg.numacf = aircraft;
    mnw.prd_FM = 0.02f;
    mnw.top_win = 0;
    mnw.paused = 0;
    mnw.replay_mode = 0;
    rate_flags(1);
    APPLICATION_update();  // places the traffic a larger count asks for
    return true;
}

// Where the runs left the user's aircraft: its speed, m/s.
void report_speed(benchmark::State& state) { state.counters["speed_m_s"] = flt[0].V_msc; }

void rewind(benchmark::State& state)
{
    state.PauseTiming();
    std::memcpy(static_cast<void*>(&flt[0]), rolling.get(), sizeof(flt_struct));
    state.ResumeTiming();
}

// The whole frame driver: environment, world step, every aircraft, the
// scenery region; the scene's drawing is not built yet.
void BM_FrameDriver(benchmark::State& state)
{
    if (!start(int(state.range(0)))) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    long frame = 0;
    double simulated = 0.0;
    for (auto _ : state) {
        if (++frame % FRAMES_PER_REWIND == 0) rewind(state);
        rate_flags(frame);
        APPLICATION_update();
        simulated += mnw.prd_FM;
    }
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    report_speed(state);
}
BENCHMARK(BM_FrameDriver)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The user's aircraft alone: its control step and both integration
// sub-steps.
void BM_UserFlightModel(benchmark::State& state)
{
    if (!start(1)) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    long frame = 0;
    for (auto _ : state) {
        if (++frame % FRAMES_PER_REWIND == 0) rewind(state);
        rate_flags(frame);
        update_with_fullsim1(0);
        update_with_fullsim2(0);
        benchmark::DoNotOptimize(flt[0].dob_x);
    }
    report_speed(state);
}
BENCHMARK(BM_UserFlightModel)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One frame's step of every aircraft slot flown, from the last down to the
// user's, as the frame driver runs them: 1 the user alone, 10 the user and
// nine computer-flown aircraft.
void BM_AircraftFrames(benchmark::State& state)
{
    const int n = int(state.range(0));
    if (!start(n)) {
        state.SkipWithError("no window (run under Xvfb after a build)");
        return;
    }
    long frame = 0;
    for (auto _ : state) {
        if (++frame % FRAMES_PER_REWIND == 0) rewind(state);
        rate_flags(frame);
        for (int p = n - 1; p >= 0; p--) PLANE_math_in_flight(p);
        benchmark::DoNotOptimize(flt[0].dob_x);
    }
    report_speed(state);
}
BENCHMARK(BM_AircraftFrames)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
