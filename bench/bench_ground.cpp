// The terrain probe per call (a good cell hint, no hint, a point 10 km
// outside the region) and the ground-contact block per sub-step for an
// aircraft of the default aircraft's size standing on terrain (tricycle
// gear, wing tips, a 20 x 18 fuselage), alone and inside the whole
// sub-step. Heap allocations are counted too.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "bench/bench_alloc_count.h"
#include "bench/bench_fm_fixture.h"
#include "flightmodel/flightmodel.h"
#include "sim/sim.h"
#include "world/world.h"

// The sub-step's ground-contact block, called here on its own.
void FM_ground_contact();

namespace {

// Fills a grid of points 100 m apart: x grows with i from lo_x, while z falls with j from hi_z.
// Point i = 225, j = 200 therefore sits at x = 0, z = 0. The two waves keep every height within 35
// m of zero and give the probe sloping cells rather than a flat plane.
void region()
{
    env.planet = 0;
    env.lo_x = -22500.0f;
    env.hi_x = 22500.0f;
    env.hi_z = 20000.0f;
    env.lo_z = -20000.0f;
    for (int i = 0; i < REGN_DIM_I; i++) {
        for (int j = 0; j < REGN_DIM_J; j++) {
            planexyz[i][j][0] = env.lo_x + 100.0f * float(i);
            planexyz[i][j][1] = 20.0f * std::sin(0.05f * float(i)) + 15.0f * std::cos(0.07f * float(j));
            planexyz[i][j][2] = env.hi_z - 100.0f * float(j);
            landuse[i][j] = 1;
        }
    }
    env.surf_tex = 49;
    env.roughness = 0.5f;
    env.over_obs = env.over_carr = env.over_frig = 0;
}

// Case is a template argument, so each variant is compiled with its choice fixed: 0 keeps the cell
// indices from call to call, 1 clears them before each call, 2 moves x to 32500.
template <int Case>
void BM_FindLocalY(benchmark::State& state)
{
    region();
    float vx, vy, vz, x = 1234.5f, z = -678.9f;
    if (Case == 2) x = env.hi_x + 10000.0f;
    int i = 0, j = 0;
    // This untimed call gives i and j their starting values for the good-hint case and runs before
    // the allocation count is read.
    find_local_y(x, z, &vx, &vy, &vz, &i, &j, 0);
    const long before = bench_allocations();
    long calls = 0;
    for (auto _ : state) {
        // The indices are passed by address, so they must be cleared on every pass, not just once.
        if (Case == 1) i = j = 0;
        // a point that moves a little between calls, as an aircraft's does
        const float dx = float(calls & 7) * 0.5f;
        // dx cycles from 0 to 3.5 m, so in the first two cases x stays between 1234.5 and 1238,
        // inside the cell from 1200 to 1300.
        benchmark::DoNotOptimize(find_local_y(x + dx, z, &vx, &vy, &vz, &i, &j, 0));
        calls++;
    }
    state.counters["allocs/call"] = double(bench_allocations() - before) / double(calls ? calls : 1);
}
BENCHMARK(BM_FindLocalY<0>)->Name("BM_FindLocalY/good_hint");
BENCHMARK(BM_FindLocalY<1>)->Name("BM_FindLocalY/hint_0_0");
BENCHMARK(BM_FindLocalY<2>)->Name("BM_FindLocalY/10km_outside");

// The terrain must be filled before the height lookup at the end, which sets the aircraft's height
// from it.
void aircraft_on_terrain()
{
    bench_sea_level_slots();
    con.lcl_T_cel = 15.0f;
    FM_reset_ground_state();
    region();

    veh_struct& v = veh[0];
    v.m_empty = 1500.0f;
    v.m_max = 2500.0f;
    v.Jxx_unitmass = 2.0f;
    v.Jyy_unitmass = 3.0f;
    v.Jzz_unitmass = 1.5f;
    v.roll_co = 0.02f;
    v.brake_co = 0.8f;
    v.blown_flap_min_engag = 1.0f;
    for (int n : {8, 9, 16, 17, 18}) {
        v.part_eq[n] = 1;
        v.els[n] = 10;
        v.element_len[n] = 0.5f;
        // Odd part numbers get +1 and even ones -1.
        v.lat_sign[n] = (n & 1) ? 1.0f : -1.0f;
        flt[0].cos_act_sweep[n] = flt[0].cos_act_dihed[n] = 1.0f;
    }
    v.part_eq[44] = 1;
    for (int s = 0; s < 20; s++) {
        for (int r = 0; r < 18; r++) {
            // Eighteen points 20 degrees apart, starting at the top; the last is at 340 degrees,
            // so the first point is not repeated.
            const float a = float(r) / 18.0f * 6.2831853f;
            v.body_X[44][s][r] = 0.6f * std::sin(a);
            v.body_Y[44][s][r] = 0.6f * std::cos(a);
            v.body_Z[44][s][r] = -4.0f + 0.45f * float(s);
        }
    }
    // The nose wheel comes first, on the centreline at negative z, then the two mains 1.5 either
    // side.
    const float gx[3] = {0.0f, -1.5f, 1.5f}, gz[3] = {-2.5f, 0.5f, 0.5f};
    for (int k = 0; k < 3; k++) {
        const int p = 67 + k;
        v.part_eq[p] = 1;
        v.gear_type[p] = 2;
        v.gear_xnodef[p] = gx[k];
        v.gear_ynodef[p] = -1.0f;
        v.gear_znodef[p] = gz[k];
        v.tire_radius[p] = 0.3f;
        v.tire_mi[p] = 1.0f;
        v.gearcon[p] = 1.0e5f;
        v.geardmp[p] = 3000.0f;
    }
    v.gear_steers[67] = 1;
    v.nw_steerdeg1 = 40.0f;
    v.nw_steerdeg2 = 10.0f;
    v.steer_gear = 67;

    flt_struct& f = flt[0];
    f.cos_the = f.cos_psi = f.cos_phi = 1.0f;
    f.cos_alph = f.cos_beta = 1.0f;
    f.m_total = 1500.0f;
    // Negative z is towards the nose wheel, so the aircraft rolls forward; V_msc has to match this
    // speed.
    f.vz = -5.0f;
    f.V_msc = 5.0f;
    float vx, vy, vz;
    int i = 0, j = 0;
    // The gear reaches 1.0 down plus a 0.3 tire radius, so at 1.25 the tires start about 0.05 into
    // level ground and carry load.
    f.dob_y = find_local_y(0.0f, 0.0f, &vx, &vy, &vz, &i, &j, 0) + 1.25f;
}

void BM_GroundBlock(benchmark::State& state)
{
    aircraft_on_terrain();
    set_vel_flight(0);  // placeholders speak once
    long subs = 0;
    const long before = bench_allocations();
    for (auto _ : state) {
        flt_struct& f = flt[0];
        // Cleared on each pass so that no force or moment carries over from the pass before.
        f.faxil_gear_acf = f.fside_gear_acf = f.fnrml_gear_acf = 0.0f;
        f.L = f.M = f.N = 0.0f;
        FM_ground_contact();
        subs++;
        benchmark::DoNotOptimize(f.fnrml_gear_acf);
    }
    state.counters["allocs/substep"] = double(bench_allocations() - before) / double(subs ? subs : 1);
}
BENCHMARK(BM_GroundBlock);

void BM_GroundSubStep(benchmark::State& state)
{
    aircraft_on_terrain();
    set_vel_flight(0);  // placeholders speak once
    long subs = 0;
    const long before = bench_allocations();
    for (auto _ : state) {
        // Vertical speed is zeroed before each sub-step so it cannot build up over a long run;
        // position is not restored.
        flt[0].vy = 0.0f;
        // The argument alternates 0, 1, 0, 1, so the time is an average over both values.
        set_vel_flight(int(subs & 1));
        subs++;
        benchmark::DoNotOptimize(flt[0].fnrml_gear_acf);
    }
    state.counters["allocs/substep"] = double(bench_allocations() - before) / double(subs ? subs : 1);
}
BENCHMARK(BM_GroundSubStep);

}  // namespace

BENCHMARK_MAIN();
