// The scene set-up of one render with the default weather (10 nm, a cirrus
// layer at 8500 ft, 08:00 local on day 90): atmosphere, distances, the
// visible ground, sun and moon, sky weights, every colour with the sky
// texture, the panel lighting, the ground light layers and the glare; time
// and heap allocations per render. Draws nothing, needs no window.
#include <benchmark/benchmark.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "render/render_local.h"
#include "sim/sim.h"
#include "world/world.h"

namespace {

void fixture()
{
    set_planet_specs(0);
    env.lat_sou = 34.0f;
    env.lon_wes = -118.0f;
    env.lo_x = -22500.0f, env.hi_x = 22500.0f;
    env.lo_z = -20000.0f, env.hi_z = 20000.0f;
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) {
            planexyz[i][j][0] = 100.0f * float(i - 225);
            planexyz[i][j][1] = 0.0f;
            planexyz[i][j][2] = -100.0f * float(j - 200);
        }
    atm.vis_rep = 10.0f * con.nmtomtrs;
    atm.vis_frmult = 1.0f;
    atm.cld_type[0] = 1, atm.cld_type[1] = 0;
    atm.tops_h_MSL[0] = atm.base_h_MSL[0] = 8500.0f * con.fttomtrs;
    atm.tops_h_MSL[1] = atm.base_h_MSL[1] = 12000.0f * con.fttomtrs;
    mnw.locl_date_jan1 = 90;
    mnw.locl_time = 28800.0f;
    mnw.zulu_time = 57600.0f;
    mnw.x_res_now = 1024, mnw.y_res_now = 768;
    ren.FOV = 45.0f;
    ren.view_type_act = 1525;
    ren.wpn_to_track = -1;
    ren.view_xyz[1] = 300.0f;
    ren.view_ele = 300.0f;
    ren.final_psi = 60.0f;
    ren.sin_final_psi = 0.866f, ren.cos_final_psi = 0.5f;
    ren.draw_shadows = 1;
    for (int c = 0; c < 5; c++)
        for (int r = 0; r < 512; r++)
            for (int k = 0; k < 3; k++)
                ren.raw_sun_amb[c][r][k] = ren.raw_sun_dir[c][r][k] = ren.raw_cld_lgt[c][r][k] = 0.5f;
    std::memset(ren.raw_sky_256, 120, sizeof ren.raw_sky_256);
    stg.numacf = 1;
    stg.battery = 1;
    veh[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    flt[0].dob_lat = 35.0, flt[0].dob_lon = -116.5;
    flt[0].lan_lite = 1;
}

void one_render()
{
    scene_pass sp{};
    scene_setup_stage(&sp);
    scene_colour_stage(&sp);
    benchmark::DoNotOptimize(sp.far_dis);
    benchmark::DoNotOptimize(ren.sky_256[8][8][0]);
}

void BM_SceneSetupPerRender(benchmark::State& state)
{
    fixture();
    one_render();  // placeholders speak once
    const long before = bench_allocations();
    long renders = 0;
    for (auto _ : state) {
        one_render();
        renders++;
    }
    state.counters["allocs/render"] = double(bench_allocations() - before) / double(renders ? renders : 1);
}
BENCHMARK(BM_SceneSetupPerRender);

}  // namespace

BENCHMARK_MAIN();
