// Writing and reading a replay file (the general block and 6000 recorder
// snapshots, 1,557,942 bytes) through the preference routine; reports MB/s.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "records/rec_path.h"
#include "sim/sim.h"

namespace {

// Used only for the rates and not measured from the file, so it has to follow any change of the
// snapshot layout or of PAT_SNAPS.
constexpr double kReplayBytes = 1557942.0;

std::string replay_path()
{
    static const std::string p =
        (std::filesystem::temp_directory_path() / ("aviora_bench_" + std::to_string(getpid()) + ".smo")).string();
    return p;
}

// A full ring of recorded snapshots.
void fill_ring()
{
    // The values differ from snapshot to snapshot but are the same in every run: snapshot 5 gets
    // the times 36001 and 1.0.
    for (int i = 0; i < PAT_SNAPS; i++) {
        snap_struct& s = pat.snap[i];
        s = snap_struct{};
        s.lcl_tot_time[0] = 36000.0f + float(i) * 0.2f;
        s.lcl_tot_time[1] = float(i) * 0.2f;
        for (int k = 0; k < 3; k++) s.lat_lon_ele[k] = 34.1 + k + i * 1e-5;
        for (int k = 0; k < 9; k++) s.pln_vel_angs[k] = float(i + k);
        for (int k = 0; k < 10; k++) s.hi_defs[k] = float(i - k);
        // The cast wraps at 256, so i = 250 with k = 10 stores 4. Bytes 0 and 1 are then set to
        // fixed values, which must come after this loop.
        for (int k = 0; k < SNAP_CHR_DAT; k++) s.chr_dat[k] = (unsigned char)(i + k);
        s.chr_dat[0] = 1;
        s.chr_dat[1] = 0;
    }
}

void BM_ReplayWrite(benchmark::State& state)
{
    fill_ring();
    for (auto _ : state) {
        if (!handle_prefs(PRF_REPLAY, 7, replay_path())) state.SkipWithError("could not write");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kReplayBytes));
    // Without UseRealTime the rate is per second of CPU time, so waiting for the disk does not
    // lower it. One iteration counts as 1.557942 MB.
    state.counters["MB/s"] =
        benchmark::Counter(kReplayBytes / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayWrite)->Unit(benchmark::kMillisecond);

void BM_ReplayRead(benchmark::State& state)
{
    fill_ring();
    // Writes its own file, untimed, so that this benchmark also works when a filter leaves the
    // writing one out.
    if (!handle_prefs(PRF_REPLAY, 7, replay_path())) {
        state.SkipWithError("could not write");
        return;
    }
    for (auto _ : state) {
        // Set again in each pass, so every read starts from the same value.
        mnw.totl_time = 1e9f;
        if (!handle_prefs(PRF_REPLAY, 6, replay_path())) state.SkipWithError("could not read");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kReplayBytes));
    state.counters["MB/s"] =
        benchmark::Counter(kReplayBytes / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayRead)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the scratch file can be removed after the last
// benchmark.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(replay_path().c_str());
    return 0;
}
