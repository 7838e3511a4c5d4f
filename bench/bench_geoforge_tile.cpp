// The scenery editor's tile file: saving and reading an Earth tile of 2,000
// objects, 20,000 line vertices and 500 custom texture names, in a scratch
// scenery folder (the texture pictures are not there: each slot falls back
// to the blank picture, as the editor does).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>

#include "apps/geoforge/geoforge.h"
#include "world/world.h"

namespace {

void bench_tile_model()
{
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("aviora_bench_tile_" + std::to_string(getpid()))).string() + "/";
    std::filesystem::remove_all(dir);
    cus_path = dir + "Custom Scenery/";
    ear_path = dir + "Earth nav data/";
    std::filesystem::create_directories(ear_path);
    CON_init_tables();
    env.planet = 0;
    env.lat_sou = 45.0f;
    env.lon_wes = -122.0f;
    stl.custom_scene_path.clear();
    gf::tile_flat();
    for (int k = 0; k < gf::TEX_SLOTS; k++) {
        gf::texpath[k] = "texture " + std::to_string(k);
        landuse[k % 151][k / 151] = uint16_t(1000 + k);
    }
    vec_mod.clear();
    buc[0][0] = buc_struct{};
    vec_mod.push_back(zero_mod);
    vec_mod[0].mod_type = 2;
    for (int k = 0; k < 2000; k++) {
        vec_ins_struct ins = zero_ins;
        ins.xyzpsi[0] = -122.0f + float(k % 50) / 50.0f;
        ins.xyzpsi[2] = 45.0f + float(k / 50) / 40.0f;
        ins.xyzpsi[3] = 40.0f;
        buc[0][0].vec_ins.push_back(ins);
    }
    std::vector<vec_lin_struct>* layers[6] = {&buc[0][0].vec_roads, &buc[0][0].vec_trail, &buc[0][0].vec_rails,
                                              &buc[0][0].vec_power, &buc[0][0].vec_taxis, &buc[0][0].vec_river};
    for (int k = 0; k < 20000; k++) {
        vec_lin_struct v{};
        v.data[0] = 45.0f + float(k % 997) / 997.0f;
        v.data[1] = -122.0f + float(k % 991) / 991.0f;
        v.data[8] = k % 10 == 9 ? -999.0f : 1.0f;
        layers[k % 6]->push_back(v);
    }
}

void BM_TileSave(benchmark::State& state)
{
    bench_tile_model();
    for (auto _ : state)
        if (gf::IO_env(1) != 1) state.SkipWithError("the tile was not saved");
}
BENCHMARK(BM_TileSave)->Unit(benchmark::kMillisecond);

void BM_TileRead(benchmark::State& state)
{
    bench_tile_model();
    gf::IO_env(1);
    for (auto _ : state)
        if (gf::IO_env(0) != 1) state.SkipWithError("the tile was not read");
    state.counters["objects"] = double(buc[0][0].vec_ins.size());
}
BENCHMARK(BM_TileRead)->Unit(benchmark::kMillisecond);

// The same tile without custom textures: the reading alone.
void BM_TileReadNoTextures(benchmark::State& state)
{
    bench_tile_model();
    for (int k = 0; k < gf::TEX_SLOTS; k++) landuse[k % 151][k / 151] = 15;
    gf::IO_env(1);
    for (auto _ : state)
        if (gf::IO_env(0) != 1) state.SkipWithError("the tile was not read");
}
BENCHMARK(BM_TileReadNoTextures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
