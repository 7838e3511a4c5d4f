// The particles aircraft shed: exhaust by engine kind, contrails, smoking
// and failed engines, placement through attitude and disc tilt, wash with
// its dust and spray, the user's JATO smoke and the water-dump plume.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "tests/flightmodel/fm_cues_calls.h"
#include "tests/flightmodel/fm_ground_fixture.h"
#include "world/world.h"

namespace {

// Each test writes its inputs into the global records, calls FM_puff_effects for one aircraft and
// reads back what arrived in fm_puffs and fm_washes, the lists of recorded draw calls. Table tests
// call SetUp again for each row, so everything a row may change has to be put back here.
class Effects : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs first, so that the values set below are the ones that stand when the test begins.
        fm_fixture_aircraft();
        env.planet = 0;
        env.over_carr = env.over_frig = env.over_obs = 0;
        con.sl_T_cel = 15.0f;  // 288 K at the aircraft: no contrails
        atm.rway_fric_code = 0;
        scn.vis_math_level = 0;
        // Plain land everywhere. The refill also wipes the single water node that a wash row
        // writes, so it cannot leak into the next row.
        for (auto& row : landuse)
            for (uint16_t& code : row) code = 1;
        // Opens the gate for puffs; with 0 here FM_puff_effects emits nothing at all.
        mnw.puff40 = 1;
        // one engine, no thrust points
        veh_struct& v = veh[0];
        v.num_engines = 1;
        v.num_thrustpoints = 0;
        v.semilen_SEG[0] = 1.0f;
        // The radius follows from the area: sqrt(pi / pi) = 1, which is why the jet rows expect a
        // size of 1.0.
        v.face_jet = con.pi;  // a jet of radius 1 m
        v.exhaust_rat = 1.0f;
        // The lists grow from call to call, and the tests check exact counts, so both must start
        // empty.
        fm_puffs.clear();
        fm_washes.clear();
    }

    // 220 K becomes -53 C. Call it after SetUp, which puts the temperature back to 15 C.
    static void kelvin_at_aircraft(float k) { con.sl_T_cel = k - 273.0f; }
};

TEST_F(Effects, NothingOutsideThe40HzTicks)
{
    flt[0].ENGN_burning_fuel[0] = 1;
    stg.jato_on = 1;
    // Both sources are running, so an empty list can only come from the closed gate. The same
    // state with the gate open then gives two puffs.
    mnw.puff40 = 0;
    FM_puff_effects(0);
    EXPECT_TRUE(fm_puffs.empty());
    mnw.puff40 = 1;
    FM_puff_effects(0);
    EXPECT_EQ(fm_puffs.size(), 2u);  // exhaust and JATO
}

// Density scales with a power of 0.5 + 0.5 x throttle: a piston gives 0.04 at full throttle and
// 0.02 at idle. Smoke has the power itself as its density, and reverse adds 5 to the kind, so 19
// becomes 24 and 20 becomes 25.
TEST_F(Effects, ExhaustByEngineKind)
{
    // Rows are filled by position, so a new field has to be added at the same place in every row.
    struct row {
        const char* what;
        int engn_type, prop_type, inc_vect, burning;
        float thro;
        int failed, separated, smoking, reverse;
        float thrust;
        int kind;  // 0: no puff
        float size, density;
    };
    // The order of precedence shows in the combined rows. Separation and the kinds without exhaust
    // win over failure and smoke, failure wins over smoke (kind 19 at 0.5, not 20 at 1.0), and a
    // rocket ignores both, staying at 10 x 0.5 = 5 at idle.
    const row rows[] = {
        {"piston at full throttle", 0, 0, 0, 1, 1.0f, 0, 0, 0, 0, 0, 19, 0.4f, 0.04f},
        {"piston type 1 at idle", 1, 0, 0, 1, 0.0f, 0, 0, 0, 0, 0, 19, 0.4f, 0.02f},
        {"stopped piston", 0, 0, 0, 0, 1.0f, 0, 0, 0, 0, 0, 0, 0, 0},
        {"stopped failed piston", 0, 0, 0, 0, 1.0f, 1, 0, 0, 0, 0, 19, 0.4f, 0.5f},
        {"separated engine", 0, 0, 0, 1, 1.0f, 1, 1, 1, 0, 0, 0, 0, 0},
        {"electric", 3, 0, 0, 1, 1.0f, 1, 0, 1, 0, 0, 0, 0, 0},
        {"engine type 7", 7, 0, 0, 1, 1.0f, 1, 0, 1, 0, 0, 0, 0, 0},
        {"propeller type 5", 0, 5, 0, 1, 1.0f, 1, 0, 1, 0, 0, 0, 0, 0},
        {"propeller type 6", 0, 6, 0, 1, 1.0f, 1, 0, 1, 0, 0, 0, 0, 0},
        {"propeller type 3", 0, 3, 0, 1, 1.0f, 0, 0, 0, 0, 0, 19, 0.08f, 0.04f},
        {"propeller type 7", 0, 7, 0, 1, 1.0f, 0, 0, 0, 0, 0, 19, 0.16f, 0.04f},
        {"vectored part", 0, 0, 1, 1, 1.0f, 0, 0, 0, 0, 0, 19, 0.16f, 0.04f},
        {"propeller type 3 on a vectored part", 0, 3, 1, 1, 1.0f, 0, 0, 0, 0, 0, 19, 0.16f, 0.04f},
        {"turboprop at idle", 2, 0, 0, 1, 0.0f, 0, 0, 0, 0, 0, 19, 0.6f, 0.03f},
        {"turboprop type 8", 8, 0, 0, 1, 1.0f, 0, 0, 0, 0, 0, 19, 0.6f, 0.06f},
        {"low-bypass jet", 4, 0, 0, 1, 1.0f, 0, 0, 0, 0, 0, 19, 1.0f, 0.12f},
        {"high-bypass jet", 5, 0, 0, 1, 1.0f, 0, 0, 0, 0, 0, 19, 1.0f, 0.06f},
        {"rocket", 6, 0, 0, 1, 1.0f, 0, 0, 0, 0, 10000.0f, 20, 0.25f, 10.0f},
        {"rocket smoking and failed", 6, 0, 0, 1, 0.0f, 1, 0, 1, 0, 10000.0f, 20, 0.25f, 5.0f},
        {"rocket pushing backwards", 6, 0, 0, 1, 1.0f, 0, 0, 0, 0, -10000.0f, 0, 0, 0},
        {"smoking piston", 0, 0, 0, 1, 1.0f, 0, 0, 1, 0, 0, 20, 0.4f, 1.0f},
        {"smoking failed piston", 0, 0, 0, 1, 1.0f, 1, 0, 1, 0, 0, 19, 0.4f, 0.5f},
        {"piston in reverse", 0, 0, 0, 1, 1.0f, 0, 0, 0, 1, 0, 24, 0.4f, 0.04f},
        {"smoking piston in reverse", 0, 0, 0, 1, 1.0f, 0, 0, 1, 1, 0, 25, 0.4f, 1.0f},
        {"rocket in reverse", 6, 0, 0, 1, 1.0f, 0, 0, 0, 1, 10000.0f, 25, 0.25f, 10.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        // Repeats the reset that the framework does only once per test; without it failures, smoke
        // and recorded puffs would carry over between rows.
        SetUp();
        veh[0].engn_type[0] = r.engn_type;
        veh[0].prop_type[0] = r.prop_type;
        veh[0].inc_vect[0][0] = r.inc_vect;
        flt_struct& f = flt[0];
        f.ENGN_burning_fuel[0] = r.burning;
        f.CONT_thro_use[0] = r.thro;
        // Entry 54 is the failure of engine 0 and entry 62 its separation; 6 is the value these
        // tests use for a failed item.
        f.fail_stat[54] = r.failed ? 6 : 0;
        f.fail_stat[62] = r.separated ? 6 : 0;
        f.smoking = r.smoking;
        f.CONT_prop_mode[0] = r.reverse ? 3 : 1;
        // Matters for the rocket rows: negative thrust suppresses the rocket's puff, while pistons
        // and jets shed theirs with no thrust at all.
        f.POINT_thrust[0] = r.thrust;
        FM_puff_effects(0);
        if (r.kind == 0) {
            EXPECT_TRUE(fm_puffs.empty());
            continue;
        }
        // A wrong count ends the whole test, remaining rows included, because reading fm_puffs[0]
        // from an empty list would be undefined.
        ASSERT_EQ(fm_puffs.size(), 1u);
        EXPECT_EQ(fm_puffs[0].color, r.kind);
        EXPECT_NEAR(fm_puffs[0].size, r.size, 1e-5f);
        EXPECT_NEAR(fm_puffs[0].alpha, r.density, 1e-5f);
    }
}

TEST_F(Effects, ThinAirAndTheSmokeRatioThinTheExhaust)
{
    veh[0].engn_type[0] = 4;
    flt[0].ENGN_burning_fuel[0] = 1;
    flt[0].CONT_thro_use[0] = 1.0f;
    // Both ratios multiply the density: 0.5 x 0.5 = 0.25, so the low-bypass jet's 0.12 comes down
    // to 0.03.
    con.lcl_sig = 0.5f;
    veh[0].exhaust_rat = 0.5f;
    FM_puff_effects(0);
    ASSERT_EQ(fm_puffs.size(), 1u);
    EXPECT_NEAR(fm_puffs[0].alpha, 0.12f * 0.25f, 1e-6f);
    // the smallest puffs are not worth drawing
    fm_puffs.clear();
    // The density would now be 0.12 x 0.5 x 0.01 = 0.0006, which is dropped. The cut-off lies
    // below 0.02, since the idling piston of the exhaust table is still drawn.
    veh[0].exhaust_rat = 0.01f;
    FM_puff_effects(0);
    EXPECT_TRUE(fm_puffs.empty());
}

TEST_F(Effects, ContrailsInColdAir)
{
    struct row {
        const char* what;
        int engn_type, reverse, smoking;
        float kelvin;
        int kind;
        float size, density;
        float lead_z;  // the puff's distance aft of the exhaust, m
    };
    // an idling jet: power 0.5; the contrail density is power x (240 - T) / 10, at most twice the power
    const row rows[] = {
        {"jet at 220 K", 4, 0, 0, 220.0f, 21, 2.0f, 1.0f, 20.0f},
        {"jet at 200 K", 4, 0, 0, 200.0f, 21, 2.0f, 1.0f, 20.0f},
        {"jet at 230 K", 4, 0, 0, 230.0f, 21, 1.5f, 0.5f, 20.0f},
        {"jet at 240 K", 4, 0, 0, 240.0f, 19, 1.0f, 0.06f, 0.0f},
        {"jet at 260 K", 4, 0, 0, 260.0f, 19, 1.0f, 0.06f, 0.0f},
        {"jet in reverse at 220 K", 4, 1, 0, 220.0f, 26, 2.0f, 1.0f, 20.0f},
        {"smoking jet at 220 K", 4, 0, 1, 220.0f, 20, 2.0f, 0.5f, 0.0f},
        {"piston at 220 K", 0, 0, 0, 220.0f, 21, 0.8f, 1.0f, 20.0f},
        {"rocket at 200 K", 6, 0, 0, 200.0f, 20, 0.25f, 5.0f, 0.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        // Has to follow SetUp, which would otherwise overwrite the temperature and leave the row
        // without a contrail.
        kelvin_at_aircraft(r.kelvin);
        veh[0].engn_type[0] = r.engn_type;
        flt_struct& f = flt[0];
        f.ENGN_burning_fuel[0] = 1;
        f.CONT_thro_use[0] = 0.0f;
        // Smoke replaces the contrail's kind, density and 20 m lead but keeps its larger size: 2.0
        // at 220 K, with a density equal to the power, 0.5.
        f.smoking = r.smoking;
        f.CONT_prop_mode[0] = r.reverse ? 3 : 1;
        // Needed by the rocket row, whose puff depends on thrust. That row also shows that a
        // rocket leaves no contrail however cold the air is.
        f.POINT_thrust[0] = 10000.0f;
        f.POINT_DVinc[0] = 100.0f;  // aft; a level aircraft heading north: along +z
        FM_puff_effects(0);
        ASSERT_EQ(fm_puffs.size(), 1u);
        const fm_puff_call& c = fm_puffs[0];
        EXPECT_EQ(c.color, r.kind);
        EXPECT_NEAR(c.size, r.size, 1e-5f);
        EXPECT_NEAR(c.alpha, r.density, 1e-5f);
        EXPECT_NEAR(c.z, r.lead_z, 1e-4f);
        EXPECT_NEAR(c.vz, 100.0f, 1e-4f);
    }
}

// Heading east with the disc tilted up 90 degrees (a hovering tilt-rotor):
// the exhaust leaves downwards, from the engine arm and the exhaust offset,
// both turned with the aircraft.
TEST_F(Effects, PuffsFollowAttitudeAndDiscTilt)
{
    fm_set_attitude(90.0f, 0.0f, 0.0f);
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.engn_type[0] = 0;
    v.Xarm[0] = 2.0f;  // right
    v.Yarm[0] = 1.0f;
    v.Zarm[0] = -3.0f;  // forward
    v.exhaust_os_xyz[2] = 0.5f;
    // Air that would leave aft now leaves straight down, so the whole speed of 10 appears as vy =
    // -10 and nothing is left in the horizontal plane.
    f.vert_disc_cant_cyclic[0] = 90.0f;
    f.ENGN_burning_fuel[0] = 1;
    f.CONT_thro_use[0] = 1.0f;
    f.POINT_DVinc[0] = 10.0f;
    // A position away from the origin, so that the turned offsets have to be added to it and
    // cannot pass for world coordinates on their own.
    f.dob_x = 100.0;
    f.dob_y = 50.0;
    f.dob_z = 200.0;
    FM_puff_effects(0);
    ASSERT_EQ(fm_puffs.size(), 1u);
    const fm_puff_call& c = fm_puffs[0];
    EXPECT_NEAR(c.vx, 0.0f, 1e-4f);
    EXPECT_NEAR(c.vy, -10.0f, 1e-4f);
    EXPECT_NEAR(c.vz, 0.0f, 1e-4f);
    // forward 3 m is east, right 2 m is south, the offset aft is down
    EXPECT_NEAR(c.x, 103.0f, 1e-4f);
    // 50 + 1 for the arm - 0.5 for the exhaust offset, which the disc tilt has turned from aft to
    // down.
    EXPECT_NEAR(c.y, 50.5f, 1e-4f);
    // 200 + 2: south is +z, and the right side of an aircraft heading east points south.
    EXPECT_NEAR(c.z, 202.0f, 1e-4f);

    // a sideways tilt of 90 degrees sends it out to the left: north
    fm_puffs.clear();
    // The upward tilt is taken out first, so that the sideways tilt is tested by itself.
    f.vert_disc_cant_cyclic[0] = 0.0f;
    f.side_disc_cant_cyclic[0] = 90.0f;
    FM_puff_effects(0);
    ASSERT_EQ(fm_puffs.size(), 1u);
    EXPECT_NEAR(fm_puffs[0].vx, 0.0f, 1e-4f);
    EXPECT_NEAR(fm_puffs[0].vz, -10.0f, 1e-4f);
}

TEST_F(Effects, EveryEngineOfEveryAircraft)
{
    // Aircraft 0 is the user's and 9 is another one. Exhaust is shed by both, unlike the JATO
    // smoke and the visible wash.
    for (int p : {0, 9}) {
        veh[p].num_engines = 8;
        veh[p].exhaust_rat = 1.0f;
        for (int e = 0; e < 8; e++) {
            veh[p].semilen_SEG[e] = 1.0f;
            flt[p].ENGN_burning_fuel[e] = 1;
        }
        // Level and heading north, written directly as cosines; only the cosines are set here, so
        // the sines have to be zero already.
        flt[p].cos_psi = flt[p].cos_the = flt[p].cos_phi = 1.0f;
    }
    veh[9].num_engines = 12;  // beyond the engine slots: the slots bound it
    FM_puff_effects(9);
    EXPECT_EQ(fm_puffs.size(), 8u);
    fm_puffs.clear();
    FM_puff_effects(0);
    EXPECT_EQ(fm_puffs.size(), 8u);
}

// ---------------------------------------------------------------------------
// Wash, dust and spray
// ---------------------------------------------------------------------------
class WashEffects : public Effects {
protected:
    void SetUp() override
    {
        // The base has to run first, because it sets one engine and no thrust points, which the
        // lines below reverse.
        Effects::SetUp();
        // Without engines there is no exhaust, so every puff recorded in these tests comes from
        // the wash.
        veh[0].num_engines = 0;
        veh[0].num_thrustpoints = 1;
        veh[0].engn_type[0] = 0;
        veh[0].semilen_SEG[0] = 2.0f;
        // At this speed the puff size equals the propeller's half-length, 2.0; a speed of 10 gives
        // half of that, 1.0.
        flt[0].POINT_DVinc[0] = 20.0f;  // full strength: S = 2
        flt[0].i = 100;
        flt[0].j = 100;
    }
};

// The cell (i, j) is bounded by the nodes i, i + 1 and j, j + 1, and one node of water is enough:
// (101, 101) counts for cell (100, 100), (102, 100) does not. A carrier or an object below hides
// the water, but a wet runway code gives spray even on the carrier.
TEST_F(WashEffects, DustAndSprayWhereTheGroundGivesIt)
{
    struct row {
        const char* what;
        int engn_type;
        float dv, thrust;
        int wet_i, wet_j;  // a node of land-use 14 (-1: none)
        int carrier, obstacle, rway, reverse;
        // Indexes outside the grid are held to its edge: cell (-3, -7) finds the water at node (0,
        // 0).
        int cell_i, cell_j;
        int kind;  // 0: no puff
        float size;
    };
    // Reverse turns kind 18 into 23 and takes the size from the magnitude of the speed. The jet's
    // size is its radius of 1.0 and not the half-length of 2.0, and S = 0.1 gives nothing even
    // with water and a wet runway together.
    const row rows[] = {
        {"dry land, dry runway", 0, 20.0f, 0, -1, -1, 0, 0, 0, 0, 100, 100, 0, 0},
        {"water at the cell's own node", 0, 20.0f, 0, 100, 100, 0, 0, 0, 0, 100, 100, 18, 2.0f},
        {"water at the far corner", 0, 20.0f, 0, 101, 101, 0, 0, 0, 0, 100, 100, 18, 2.0f},
        {"water beside the cell only", 0, 20.0f, 0, 102, 100, 0, 0, 0, 0, 100, 100, 0, 0},
        {"water under the carrier", 0, 20.0f, 0, 100, 101, 1, 0, 0, 0, 100, 100, 0, 0},
        {"water under an object", 0, 20.0f, 0, 101, 100, 0, 1, 0, 0, 100, 100, 0, 0},
        {"wet runway", 0, 20.0f, 0, -1, -1, 0, 0, 1, 0, 100, 100, 18, 2.0f},
        {"wet runway on the carrier", 0, 20.0f, 0, -1, -1, 1, 0, 2, 0, 100, 100, 18, 2.0f},
        {"reverse thrust", 0, -20.0f, 0, -1, -1, 0, 0, 1, 1, 100, 100, 23, 2.0f},
        {"weak wash, S = 0.1", 0, 1.0f, 0, 100, 100, 0, 0, 1, 0, 100, 100, 0, 0},
        {"half strength", 0, 10.0f, 0, -1, -1, 0, 0, 1, 0, 100, 100, 18, 1.0f},
        {"jet", 4, 40.0f, 0, -1, -1, 0, 0, 1, 0, 100, 100, 18, 1.0f},
        {"rocket", 6, 40.0f, 2500.0f, -1, -1, 0, 0, 1, 0, 100, 100, 18, 1.0f},
        {"electric", 3, 40.0f, 0, -1, -1, 0, 0, 1, 0, 100, 100, 0, 0},
        {"cell at the grid's far corner", 0, 20.0f, 0, 450, 400, 0, 0, 0, 0, 450, 400, 18, 2.0f},
        {"cell below the grid", 0, 20.0f, 0, 0, 0, 0, 0, 0, 0, -3, -7, 18, 2.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        SetUp();
        veh[0].engn_type[0] = r.engn_type;
        flt[0].POINT_DVinc[0] = r.dv;
        flt[0].POINT_thrust[0] = r.thrust;
        flt[0].CONT_prop_mode[0] = r.reverse ? 3 : 1;
        flt[0].i = r.cell_i;
        flt[0].j = r.cell_j;
        // Rows with -1 must skip the write, which would land outside the array.
        if (r.wet_i >= 0) landuse[r.wet_i][r.wet_j] = 14;
        env.over_carr = r.carrier;
        env.over_obs = r.obstacle;
        atm.rway_fric_code = r.rway;
        FM_puff_effects(0);
        if (r.kind == 0) {
            EXPECT_TRUE(fm_puffs.empty());
            continue;
        }
        ASSERT_EQ(fm_puffs.size(), 1u);
        EXPECT_EQ(fm_puffs[0].color, r.kind);
        EXPECT_NEAR(fm_puffs[0].size, r.size, 1e-5f);
        // The density stays at exactly 1 for weak and strong wash alike; only the size carries the
        // strength.
        EXPECT_EQ(fm_puffs[0].alpha, 1.0f);
    }
}

TEST_F(WashEffects, SprayEveryTickOnAWetRunwayWhateverTheHeight)
{
    veh[0].num_thrustpoints = 2;
    veh[0].engn_type[1] = 2;
    veh[0].semilen_SEG[1] = 1.0f;
    flt[0].POINT_DVinc[1] = 20.0f;
    // Far above any ground effect, yet the spray must still appear, because height plays no part
    // in this decision.
    flt[0].dob_y = 9000.0;
    atm.rway_fric_code = 1;
    // Three ticks with two thrust points each make six puffs. They arrive in thrust-point order,
    // so entries 4 and 5 are points 0 and 1 of the last tick.
    for (int tick = 0; tick < 3; tick++) FM_puff_effects(0);
    ASSERT_EQ(fm_puffs.size(), 6u);
    EXPECT_EQ(fm_puffs[4].size, 2.0f);
    EXPECT_EQ(fm_puffs[5].size, 1.0f);
}

TEST_F(WashEffects, VisibleWashOnlyForTheUserAtTheTopEffectsLevel)
{
    struct row {
        int p, level;
        bool wash;
    };
    // Each row without wash differs from the first in one condition only, the effects level or the
    // aircraft, so each condition is tested alone.
    const row rows[] = {{0, 5, true}, {0, 4, false}, {3, 5, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "aircraft " << r.p << " level " << r.level);
        SetUp();
        scn.vis_math_level = r.level;
        // The copy makes aircraft 3 the same as the user's, leaving the index as the only reason
        // for it to have no wash.
        veh[r.p] = veh[0];
        flt[r.p].cos_psi = flt[r.p].cos_the = flt[r.p].cos_phi = 1.0f;
        flt[r.p].POINT_DVinc[0] = 20.0f;
        flt[r.p].dob_x = 10.0;
        veh[r.p].Zarm[0] = -1.0f;
        FM_puff_effects(r.p);
        if (!r.wash) {
            EXPECT_TRUE(fm_washes.empty());
            continue;
        }
        ASSERT_EQ(fm_washes.size(), 1u);
        const fm_wash_call& w = fm_washes[0];
        EXPECT_EQ(w.engine, 0);
        EXPECT_FLOAT_EQ(w.size, 2.0f);
        EXPECT_FLOAT_EQ(w.size_inc, 2.0f);
        EXPECT_FLOAT_EQ(w.max_age, std::sqrt(2.0f));
        EXPECT_FLOAT_EQ(w.x, 10.0f);
        // The arm of -1 lies ahead of the aircraft, and the wash leaves aft at +20, along the same
        // axis.
        EXPECT_FLOAT_EQ(w.z, -1.0f);
        EXPECT_FLOAT_EQ(w.vz, 20.0f);
    }
}

// ---------------------------------------------------------------------------
// JATO and water dump
// ---------------------------------------------------------------------------
TEST_F(Effects, JatoSmokeOfTheUserOnly)
{
    veh_struct& v = veh[0];
    // Leaves the JATO bottles as the only source, so that one puff is the exact count.
    v.num_engines = 0;
    v.jato_Y = -1.0f;
    v.jato_Z = 2.0f;
    // With sin 30 = 0.5 and cos 30 = 0.866, the 340.3 m/s splits into about 170 down and 295 aft.
    v.jato_theta = 30.0f;
    v.jato_thrust = 40000.0f;
    flt[0].dob_y = 100.0;
    stg.jato_on = 1;
    FM_puff_effects(0);
    ASSERT_EQ(fm_puffs.size(), 1u);
    const fm_puff_call& c = fm_puffs[0];
    EXPECT_EQ(c.color, 11);
    EXPECT_FLOAT_EQ(c.alpha, 2.0f);
    EXPECT_NEAR(c.size, 1.0f, 1e-6f);  // 0.005 x sqrt(40000)
    EXPECT_NEAR(c.y, 99.0f, 1e-4f);
    EXPECT_NEAR(c.z, 2.0f, 1e-4f);
    // aft at the speed of sound, tilted down by the JATO angle
    EXPECT_NEAR(c.vy, -340.3f * 0.5f, 1e-2f);
    EXPECT_NEAR(c.vz, 340.3f * std::sqrt(3.0f) / 2.0f, 1e-2f);

    fm_puffs.clear();
    // A full copy with the JATO switch still on, so the missing puff can only be due to the
    // aircraft's index.
    veh[4] = v;
    flt[4] = flt[0];
    FM_puff_effects(4);
    EXPECT_TRUE(fm_puffs.empty());
    stg.jato_on = 0;
    FM_puff_effects(0);
    EXPECT_TRUE(fm_puffs.empty());
}

TEST_F(Effects, WaterDumpPlume)
{
    struct row {
        int water, dumping;
        bool plume;
    };
    // The plume needs both a load of water and an open dump; either one alone gives nothing.
    const row rows[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "water " << r.water << " dumping " << r.dumping);
        SetUp();
        veh[2] = veh[0];
        veh[2].num_engines = 0;
        veh[2].jett_is_water = r.water;
        // Height of the body point where the plume starts, relative to the aircraft: 300 - 1.5 =
        // 298.5.
        veh[2].body_Y[44][10][8] = -1.5f;
        flt_struct& f = flt[2];
        f.cos_psi = f.cos_the = f.cos_phi = 1.0f;
        f.is_dumping_water = r.dumping;
        f.dob_x = 5.0;
        f.dob_y = 300.0;
        // The plume's puff gets the aircraft's own velocity unchanged, so three different values
        // show that no component is swapped or dropped.
        f.vx = 1.0f;
        f.vy = -2.0f;
        f.vz = -60.0f;
        FM_puff_effects(2);
        if (!r.plume) {
            EXPECT_TRUE(fm_puffs.empty());
            continue;
        }
        ASSERT_EQ(fm_puffs.size(), 1u);
        const fm_puff_call& c = fm_puffs[0];
        EXPECT_EQ(c.color, 3);
        EXPECT_EQ(c.size, 1.0f);
        EXPECT_EQ(c.alpha, 2.0f);
        EXPECT_NEAR(c.x, 5.0f, 1e-4f);
        EXPECT_NEAR(c.y, 298.5f, 1e-4f);
        EXPECT_EQ(c.vx, 1.0f);
        EXPECT_EQ(c.vy, -2.0f);
        EXPECT_EQ(c.vz, -60.0f);
    }
}

}  // namespace
