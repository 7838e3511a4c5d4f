// The airframe blocks of one flight-model sub-step, dump off: the wing
// elements (also per element), the load centroids and bodies, and the gear,
// speedbrake and chute drag. Until aircraft files load here, the aircraft is
// a fixture light twin of the default aircraft's size: ten-element wing
// halves, five-element stabiliser halves and fin, propeller slipstreams over
// them, fuselage, two nacelles, three gear legs down, flaps and ailerons.
#include <benchmark/benchmark.h>

#include "bench/bench_alloc_count.h"
#include "tests/flightmodel/fm_aero_fixture.h"

namespace {

int aero_aircraft(bool four_airfoils = true)
{
    aero_fixture(55.0f, 4.0f);
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    aero_surface(8, 10, 6.0f, 1.5f, -0.6f, 0.0f, 0.0f, 3.0f, -1.0f);
    aero_surface(9, 10, 6.0f, 1.5f, 0.6f, 0.0f, 0.0f, 3.0f, 1.0f);
    aero_surface(16, 5, 2.2f, 1.0f, -0.2f, 0.3f, 6.0f, 0.0f, -1.0f);
    aero_surface(17, 5, 2.2f, 1.0f, 0.2f, 0.3f, 6.0f, 0.0f, 1.0f);
    aero_surface(18, 5, 1.8f, 1.2f, 0.0f, 0.4f, 6.2f, 90.0f, 1.0f);
    for (int n : {8, 9}) {
        if (four_airfoils) {  // distinct tip and second airfoils: all four lookups run
            std::strcpy(v.Tafl0[n], "tip.afl");
            std::strcpy(v.Tafl1[n], "tip2.afl");
            std::strcpy(v.Rafl1[n], "root2.afl");
        }
        for (int el = 0; el < 10; el++) {
            v.flap[n][el] = el < 6;
            v.ail1[n][el] = el >= 6;
            v.in_downwash[16][n][el] = v.in_downwash[17][n][el] = 1;
        }
        v.flap_elR[n] = 0;
        v.flap_elT[n] = 6;
        v.ail1_elR[n] = 6;
        v.ail1_elT[n] = 10;
        v.spec_wash[n] = 2.0f;
        f.flap_def[n] = 10.0f;
        f.ail1_def[n] = (n == 8) ? 3.0f : -3.0f;
    }
    for (int n : {16, 17})
        for (int el = 0; el < 5; el++) v.elev[n][el] = 1;
    for (int el = 0; el < 5; el++) v.rudd[18][el] = 1;
    v.flap_cratR = v.flap_cratT = 0.25f;
    v.ail1_cratR = v.ail1_cratT = 0.2f;
    v.elev_cratR = v.elev_cratT = 0.35f;
    v.rudd_cratR = v.rudd_cratT = 0.3f;
    v.flap_detents = 3;
    v.flap_dn[3] = 40.0f;
    v.flap_cl = 1.0f;
    v.flap_cd = 0.05f;
    f.elev_def[16] = f.elev_def[17] = -2.0f;
    f.rudd_def[18] = 1.0f;

    for (int e = 0; e < 2; e++) {
        v.semilen_SEG[e] = 0.95f;
        v.prop_dir[e] = 1.0f;
        v.Xarm[e] = e ? 2.0f : -2.0f;
        v.Zarm[e] = -1.5f;
        f.POINT_XYZ[e][0] = v.Xarm[e];
        f.POINT_XYZ[e][2] = v.Zarm[e];
        f.POINT_DVinc[e] = 12.0f;
        f.POINT_side_wash[e] = 2.0f;
        v.engn_type[e] = 0;
        v.part_eq[53 + e] = 1;
        v.s[53 + e][0] = 0.3f;
        v.s[53 + e][1] = v.s[53 + e][2] = 1.2f;
        v.X_body_aero[53 + e] = v.Xarm[e];
        v.Z_body_aero[53 + e] = 0.5f;
        v.body_r[53 + e] = 0.4f;
    }
    v.part_eq[44] = 1;
    v.s[44][0] = 1.2f;
    v.s[44][1] = 8.0f;
    v.s[44][2] = 7.0f;
    v.fuse_cd = 0.03f;
    v.gear_retract = 1;
    for (int p : {67, 68, 69}) {
        v.part_eq[p] = 1;
        v.gear_deploy[p] = 1.0f;
        v.gear_leglen[p] = 1.0f;
        v.tire_radius[p] = 0.25f;
        v.gear_type[p] = 2;
    }
    v.brake_area = 0.5f;
    f.sbrk_rat = 0.5f;
    return 10 + 10 + 5 + 5 + 5;
}

// range(0): 1 with four airfoils on the wing, 0 with one.
void BM_WingElements(benchmark::State& state)
{
    const int els = aero_aircraft(state.range(0) != 0);
    const long before = bench_allocations();
    for (auto _ : state) {
        FM_wing_elements();
        benchmark::DoNotOptimize(flt[0].fnrml_aero_acf);
    }
    // seconds per element, printed with its SI prefix (n)
    state.counters["s/element"] =
        benchmark::Counter(double(els), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/substep"] = double(bench_allocations() - before) / double(state.iterations());
}

void BM_Bodies(benchmark::State& state)
{
    aero_aircraft();
    for (auto _ : state) {
        FM_bodies();
        benchmark::DoNotOptimize(flt[0].faxil_aero_acf);
    }
}

void BM_GearBrakesChute(benchmark::State& state)
{
    aero_aircraft();
    for (auto _ : state) {
        FM_gear_brakes_chute();
        benchmark::DoNotOptimize(flt[0].faxil_aero_acf);
    }
}

// The three blocks as one sub-step runs them.
void BM_AirframeBlocks(benchmark::State& state)
{
    aero_aircraft();
    const long before = bench_allocations();
    for (auto _ : state) {
        FM_wing_elements();
        FM_bodies();
        FM_gear_brakes_chute();
        benchmark::DoNotOptimize(flt[0].faxil_aero_acf);
    }
    state.counters["allocs/substep"] = double(bench_allocations() - before) / double(state.iterations());
}

}  // namespace

BENCHMARK(BM_WingElements)->Arg(1)->Arg(0);
BENCHMARK(BM_Bodies);
BENCHMARK(BM_GearBrakesChute);
BENCHMARK(BM_AirframeBlocks);
BENCHMARK_MAIN();
