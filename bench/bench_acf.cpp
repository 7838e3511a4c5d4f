// Reading an aircraft file into a slot with its automatic settings and design
// check, for a design without airfoil parts (the airfoil files are their own
// benchmark), and reading an older (version-626) file with its conversion and
// update; reports microseconds per read and allocations per read.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "aircraft/aircraft.h"
#include "bench_alloc_count.h"
#include "aviora_paths.h"

namespace {

// A flyable jet without wings: gear and fuselage only.
void make_design(veh_struct& v)
{
    std::memset(&v, 0, sizeof v);
    C_to_C("N1", v.tailnum);
    v.Vne_kts = 300;
    v.m_empty = 5000;
    v.m_max = 9000;
    v.num_engines = v.num_thrustpoints = 2;
    v.engn_type[0] = v.engn_type[1] = 4;
    v.face_jet = 3;
    v.thrust_max = 3000;
    v.throt_max_FWD = 1;
    v.h_eqlbm = 5;
    v.part_eq[44] = v.part_eq[67] = v.part_eq[68] = 1;
    v.tire_radius[67] = v.tire_radius[68] = 1;
    for (int k = 0; k < VEH_INS; k++) v.ins_type[k] = k % 50;
}

void BM_AcfRead(benchmark::State& state)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("aviora_bench_acf_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    app_path = dir.string() + "/";
    const std::string path = app_path + "Jet.acf";
    CON_init_tables();
    make_design(veh[0]);
    C_to_C("Jet.acf", veh[0].name);
    C_to_C(path.c_str(), veh[0].path);
    if (!IO_acf(1, 0, 0)) {
        state.SkipWithError("could not write");
        return;
    }
    const long allocs0 = bench_allocations();
    for (auto _ : state) {
        if (!IO_acf(0, 0, 0)) state.SkipWithError("could not read");
    }
    state.counters["allocs/read"] =
        double(bench_allocations() - allocs0) / double(state.iterations() ? state.iterations() : 1);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AcfRead)->Unit(benchmark::kMicrosecond);

void BM_OldAcfRead(benchmark::State& state)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("aviora_bench_old_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string make = std::string("python3 ") + AVIORA_SOURCE_DIR +
                             "/tests/aircraft/acf_old_fixtures.py " + dir.string();
    if (std::system(make.c_str()) != 0) {
        state.SkipWithError("could not write the older files");
        return;
    }
    CON_init_tables();
    const std::string path = (dir / "v626_le.acf").string();
    const long allocs0 = bench_allocations();
    for (auto _ : state) {
        std::memset(&veh[1], 0, sizeof(veh_struct));
        if (!OLD_IO_acf(path, 1)) state.SkipWithError("could not read");
    }
    state.counters["allocs/read"] =
        double(bench_allocations() - allocs0) / double(state.iterations() ? state.iterations() : 1);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OldAcfRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
