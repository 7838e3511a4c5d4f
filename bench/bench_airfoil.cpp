// Airfoil files and tables: one read of a version-700 file through IO_afl
// (reported in microseconds and as MB/s of file text), one write, and one
// generation of a slot's three tables with gen_cl_cd_cm.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "tests/aircraft/afl_fixture.h"

namespace {

void shape(airfoil_struct* a)
{
    std::memset(a, 0, sizeof(airfoil_struct));
    afl_fixture_shape(a, 0, 0);
}

// The process id in the name keeps two runs at the same time from writing each other's file.
std::string bench_path()
{
    return (std::filesystem::temp_directory_path() / ("aviora_bench_afl_" + std::to_string(getpid()) + ".afl")).string();
}

void BM_ReadAfl700(benchmark::State& state)
{
    CON_init_tables();
    auto a = std::make_unique<airfoil_struct>();
    shape(a.get());
    gen_cl_cd_cm(a.get(), 0, 0);
    const std::string path = bench_path();
    // A first argument of 1 writes the file and 0 reads it back; the write has to answer 700, the
    // version these figures are for.
    if (IO_afl(1, a.get(), 0, 0, path) != 700) state.SkipWithError("cannot write the file");
    const auto bytes = std::filesystem::file_size(path);
    auto b = std::make_unique<airfoil_struct>();
    // Read after the set-up, so the structs and the path made above stay out of allocs/read.
    const long allocs0 = bench_allocations();
    for (auto _ : state) {
        const int v = IO_afl(0, b.get(), 0, 0, path);
        benchmark::DoNotOptimize(v);
        benchmark::DoNotOptimize(b->cm[0][0][720]);
    }
    // File size times passes gives the bytes per second: 1,000 reads of a 50,000-byte file count
    // as 50 MB.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
    state.counters["allocs/read"] = double(bench_allocations() - allocs0) / double(state.iterations());
    std::filesystem::remove(path);
}

void BM_WriteAfl700(benchmark::State& state)
{
    CON_init_tables();
    auto a = std::make_unique<airfoil_struct>();
    shape(a.get());
    gen_cl_cd_cm(a.get(), 0, 0);
    const std::string path = bench_path();
    for (auto _ : state) benchmark::DoNotOptimize(IO_afl(1, a.get(), 0, 0, path));
    // The size is taken once the loop has written the file, and must be taken before the file is
    // removed.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
    std::filesystem::remove(path);
}

void BM_GenClCdCm(benchmark::State& state)
{
    CON_init_tables();
    auto a = std::make_unique<airfoil_struct>();
    shape(a.get());
    for (auto _ : state) {
        gen_cl_cd_cm(a.get(), 0, 0);
        benchmark::DoNotOptimize(a->cd[0][0][0]);
    }
}

void BM_RetE(benchmark::State& state)
{
    float x = 0.0f;
    for (auto _ : state) {
        // Steps x through 0 to 1 and back to 0, so that successive calls get different arguments:
        // x = 0.5 calls ret_e(7.5, 1, 5, 0.5).
        x += 0.001f;
        if (x > 1.0f) x = 0.0f;
        benchmark::DoNotOptimize(ret_e(7.0f + x, 1.0f, 10.0f * x, x));
    }
}

}  // namespace

BENCHMARK(BM_ReadAfl700)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteAfl700)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenClCdCm)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RetE)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
