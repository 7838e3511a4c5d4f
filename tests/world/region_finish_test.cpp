// What a region load adds that no tile stores: hangars, towers and navaid
// objects in the pending list, a forest fire and new places for the boats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tests/world/region_test_support.h"

namespace {

// Checks what MP_finish_planet makes of region data that the tests write straight into globals:
// the landuse and normal grids, vec_apt, vec_nav, the boats and the fire slots. Objects are read
// back from the calls recorded in region_calls.obs, fires from scn and boats from env. The fixture
// supplies a cleared grid, fixed bounds and an empty local airport list, and a test then adds the
// features it needs. These globals carry over between the cases of a loop, so the loops reset what
// they depend on. The fire tests also pick the random seed, which settles the chance draws
// beforehand.
class RegionFinishTest : public RegionTest {
protected:
    void SetUp() override
    {
        RegionTest::SetUp();
        MP_shift_and_clear(1);  // the flat default grid, boats 0, 1, 3, 4 out of the region
        // No load_region runs here to work the bounds out, so they are given as numbers. They are
        // the values RegionLoadTest expects for a region whose south edge is at latitude 40.
        env.lo_x = -128961.0f, env.hi_x = 128961.0f, env.lo_z = -115169.0f, env.hi_z = 112231.0f;
        apt_lcl_max = -1;
    }
    // A local airport whose first runway is at (lat, lon), heading psi.
    vec_apt_struct& airport(float lat, float lon, float psi, float width, float len)
    {
        vec_apt_struct a = zero_apt;
        a.apt_name = "Field " + std::to_string(vec_apt.size());
        vec_rwy_struct r = zero_rwy;
        r.lat = lat, r.lon = lon, r.psi_true = psi, r.width = width, r.len = len;
        std::strcpy(r.num_str, "36");
        a.rwy.push_back(r);
        vec_apt.push_back(a);
        // apt_lcl_max is the last used index, not a count: from -1 the first airport takes slot 0,
        // which then holds its index in vec_apt.
        apt_lcl_to_wrl[++apt_lcl_max] = int(vec_apt.size()) - 1;
        // The reference points into vec_apt, so it must not be used once another airport has been
        // added and the vector may have moved.
        return vec_apt.back();
    }
    // Keeps the recorded calls with manage 1 and this path in call order, so a test can compare
    // them by index with its expected list.
    std::vector<region_obs_call> listed(const std::string& path) const
    {
        std::vector<region_obs_call> out;
        for (const region_obs_call& o : region_calls.obs)
            if (o.path == path && o.manage == 1) out.push_back(o);
        return out;
    }
    // Level ground without water: every normal is (0, 1, 0), so no cell is steep enough for a fire
    // until a test tilts one, and there is no coast for a boat.
    void all_land()
    {
        for (int i = 0; i < REGN_DIM_I; i++)
            for (int j = 0; j < REGN_DIM_J; j++) {
                landuse[i][j] = 1;
                planenrml[i][j][0] = planenrml[i][j][2] = 0.0f;
                planenrml[i][j][1] = 1.0f;
            }
    }
};

// Offsets count x to the east and z to the south. Heading north on a 30 m wide runway, the first
// place is 126 m to the right and 655 m behind, and the next ones are 45 m nearer each time: 610,
// 565, 520. Heading east, right is south and behind is west, so the same place reads (-655, 126).
// Latitude 40.004 is about 445 m north of the edge at 40, so even the place 520 m behind falls
// outside the region.
TEST_F(RegionFinishTest, HangarsStandRightOfAndBehindTheFirstRunwayOffRunwaysAndEdges)
{
    struct Case {
        const char* what;
        float lat, lon, psi, width, len;
        int on_runway_step;                      // the in_runway answer is 1 at this step (0 none)
        std::vector<std::array<float, 2>> want;  // offsets (x, z) from the runway point
    } cases[] = {
        {"30 x 2000 m, north", 41.0f, -119.5f, 0.0f, 30.0f, 2000.0f, 0, {{126, 655}, {126, 610}, {126, 565}, {126, 520}}},
        {"10 m wide", 41.0f, -119.5f, 0.0f, 10.0f, 2000.0f, 0, {{80, 655}, {80, 610}, {80, 565}, {80, 520}}},
        {"east", 41.0f, -119.5f, 90.0f, 30.0f, 2000.0f, 0, {{-655, 126}, {-610, 126}, {-565, 126}, {-520, 126}}},
        {"second on a runway", 41.0f, -119.5f, 0.0f, 30.0f, 2000.0f, 2, {{126, 655}, {126, 565}, {126, 520}}},
        {"at the south edge", 40.004f, -119.5f, 0.0f, 30.0f, 2000.0f, 0, {}},
        {"near the east edge", 41.0f, -118.0045f, 0.0f, 30.0f, 100.0f, 0, {}},
    };
    for (const Case& c : cases) {
        region_calls_reset();
        vec_apt.clear();
        // Must go back together with vec_apt, or old local slots would still count and point past
        // the end of the emptied vector.
        apt_lcl_max = -1;
        vec_apt_struct& a = airport(c.lat, c.lon, c.psi, c.width, c.len);
        a.def_bld = 1;
        int step = 0;
        std::vector<int> skips;
        region_calls.in_runway = [&](int apt, int skip, int tways, float, float) {
            EXPECT_EQ(apt, 0);
            // Packs both arguments into one number: skip -1 with tways 0 gives -10, the value
            // checked after the call.
            skips.push_back(skip * 10 + tways);
            // Steps count from 1, so 0 never matches. With 2 the place 610 m behind is refused,
            // and the places at 565 and 520 must still follow.
            return ++step == c.on_runway_step ? 1 : 0;
        };
        EXPECT_EQ(MP_finish_planet(1), 1);
        float r[3];
        xyz(c.lat, c.lon, 0.0, r);
        const auto got = listed("hangar");
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (std::size_t k = 0; k < got.size(); k++) {
            EXPECT_NEAR(got[k].x - r[0], c.want[k][0], 0.05f) << c.what << " " << k;
            EXPECT_NEAR(got[k].z - r[2], c.want[k][1], 0.05f) << c.what << " " << k;
            EXPECT_EQ(got[k].typ, 94);
            EXPECT_EQ(got[k].psi, 0.0f);
            EXPECT_EQ(got[k].dh, 0.0f);
        }
        for (int s : skips) EXPECT_EQ(s, -10) << "every runway of the airport, taxiways aside";
    }

    // no hangars without the flag
    region_calls_reset();
    vec_apt.clear();
    apt_lcl_max = -1;
    // The same runway gave four hangars in the first case, so the cleared flag makes the
    // difference.
    airport(41.0f, -119.5f, 0.0f, 30.0f, 2000.0f).def_bld = 0;
    MP_finish_planet(1);
    EXPECT_TRUE(listed("hangar").empty());
}

// A tower is recorded under its airport's name, which is why the name serves as the path to look
// up. The north and east edges belong to the region: (42, -118) is listed, while 42.01 is not.
TEST_F(RegionFinishTest, TowersWhereGivenAndInsideTheRegion)
{
    struct Case {
        const char* what;
        char vis;
        float lat, lon;
        bool listed;
    } cases[] = {
        {"inside", 1, 41.2f, -119.3f, true},
        {"north-east corner", 1, 42.0f, -118.0f, true},
        {"not shown", 0, 41.2f, -119.3f, false},
        {"no position given", 1, 0.005f, -0.01f, false},
        {"outside", 1, 42.01f, -119.3f, false},
        {"west of it", 1, 41.2f, -121.01f, false},
    };
    for (const Case& c : cases) {
        region_calls_reset();
        vec_apt.clear();
        apt_lcl_max = -1;
        vec_apt_struct& a = airport(41.0f, -119.5f, 0.0f, 30.0f, 2000.0f);
        // The elevation h enters the expected position through xyz, whereas twr_hgt must come back
        // unchanged as dh.
        a.twr_vis = c.vis, a.twr_lat = c.lat, a.twr_lon = c.lon, a.twr_hgt = 31.0f, a.h = 120.0f;
        MP_finish_planet(1);
        const auto got = listed(a.apt_name);
        // Fatal on a mismatch, because got[0] is read below and must exist.
        ASSERT_EQ(got.size(), c.listed ? 1u : 0u) << c.what;
        if (!c.listed) continue;
        float t[3];
        xyz(c.lat, c.lon, 120.0, t);
        EXPECT_NEAR(got[0].x, t[0], 0.05f) << c.what;
        EXPECT_NEAR(got[0].z, t[2], 0.05f) << c.what;
        EXPECT_EQ(got[0].typ, 1);
        EXPECT_EQ(got[0].dh, 31.0f);
    }
}

TEST_F(RegionFinishTest, NavaidObjectsByTypeInsideTheRegionCarriersAside)
{
    for (int planet : {0, 1}) {
        set_planet_specs(planet);
        env.lat_sou = 40.0f, env.lon_wes = -121.0f;
        // Latitude 42.5 would lie north of the Earth region, which ends at 42, but is inside the
        // region on planet 1.
        const float lat_in = planet ? 42.5f : 41.0f;
        region_calls_reset();
        vec_nav.clear();
        auto add = [&](int type, float lat, float lon, char inreg) {
            vec_nav_struct n = zero_nav;
            n.type = type, n.lat = lat, n.lon = lon, n.inreg = inreg, n.psi_true = 123.0f, n.h = 50.0f;
            vec_nav.push_back(n);
        };
        // the ship-borne navaids lead the list on Earth, in the region, flagged
        if (planet == 0)
            for (int t : {4, 6, 12, 4, 6, 12}) add(t, lat_in, -119.5f, 1);
        // The table is both input and answer, as objects must come out in list order. Every navaid
        // has psi_true 123, yet only types 4 and 5 pass it on. On planet 1 no ships lead the list,
        // so the first six kinds must yield objects there instead of being passed over.
        struct Kind {
            int type;
            const char* path;
            int typ;
            float psi;
        } kinds[] = {{2, "NAVAID: NDB", 9, 0}, {12, "NAVAID: NDB", 9, 0}, {3, "NAVAID: VOR", 10, 0}, {4, "NAVAID: ILS", 11, 123}, {5, "NAVAID: LOC", 11, 123}, {6, "NAVAID: SLO", 12, 0}, {7, "NAVAID: MAR", 13, 0}, {8, "NAVAID: MAR", 13, 0}, {9, "NAVAID: MAR", 13, 0}};
        for (const Kind& k : kinds) add(k.type, lat_in, -119.5f, 1);
        for (int t : {1, 10, 11, 13}) add(t, lat_in, -119.5f, 1);  // no object
        // The flag is set, but a position exactly on the south edge gets no object. The box that
        // sets the flags does include its edges, so the two tests differ here.
        add(3, 40.0f, -119.5f, 1);                                 // on the south edge
        add(3, lat_in, -121.0f, 1);                                // on the west edge
        add(3, lat_in, -119.5f, 0);                                // not flagged in the region
        MP_finish_planet(1);
        // Filters on manage alone and not on the path, so an object made for a type that should
        // have none would raise the count.
        std::vector<region_obs_call> got;
        for (const region_obs_call& o : region_calls.obs)
            if (o.manage == 1) got.push_back(o);
        ASSERT_EQ(got.size(), std::size(kinds)) << "planet " << planet;
        float p[3];
        xyz(lat_in, -119.5, 50.0, p);
        for (std::size_t k = 0; k < got.size(); k++) {
            EXPECT_EQ(got[k].path, kinds[k].path) << k;
            EXPECT_EQ(got[k].typ, kinds[k].typ) << k;
            EXPECT_EQ(got[k].psi, kinds[k].psi) << k;
            EXPECT_NEAR(got[k].x, p[0], 0.05f);
            EXPECT_NEAR(got[k].z, p[2], 0.05f);
        }
    }
    // The planet is global state and would otherwise leak into the next test of this process.
    set_planet_specs(0);
}

// Seeds of the generator whose first draws pass (below 0.1 of the range)
// or fail, as listed.
uint32_t seed_with(std::initializer_list<bool> passes)
{
    // Tries seeds from 1 upwards until the first draws match the wanted pattern. The search leaves
    // the generator advanced, so a caller must set the returned seed again before the code under
    // test draws.
    for (uint32_t s = 1;; s++) {
        hl_rand_set_state(s);
        bool all = true;
        for (bool p : passes) all = all && ((float(hl_rand()) / float(hl_rand_max) < 0.1f) == p);
        if (all) return s;
    }
}

TEST_F(RegionFinishTest, FireOnTheSteepestDryCellThatPassesItsDraw)
{
    all_land();
    struct Case {
        const char* what;
        std::initializer_list<bool> draws;
        int avail, i, j;
    } cases[] = {
        {"both pass: the steeper, later one", {true, true}, 1, 200, 200},
        {"only the first passes", {true, false}, 1, 100, 100},
        {"only the second passes", {false, true}, 1, 200, 200},
        {"neither passes", {false, false}, 0, 0, 0},
    };
    // Slopes of 0.3 in x and -0.6 in z: direction and sign differ, and the second must still count
    // as the steeper.
    planenrml[100][100][0] = 0.3f;
    planenrml[200][200][2] = -0.6f;
    planenrml[250][250][0] = 0.9f;
    // Node (251, 251) is a corner of cell (250, 250), so a single wet corner is enough to rule
    // that cell out, and it must not use up a draw either.
    landuse[251][251] = 14;  // the steepest cell is wet
    for (const Case& c : cases) {
        // Puts the old fire far outside the region and clears the flags, so that what is read
        // afterwards was written by this call.
        for (int k = 0; k < 10; k++) scn.firexyz[k][0] = scn.firexyz[k][2] = 1.0e9f, scn.fire_on[k] = 0;
        const uint32_t seed = seed_with(c.draws);
        hl_rand_set_state(seed);
        MP_finish_planet(1);
        EXPECT_EQ(scn.fire_avail, c.avail) << c.what;
        if (!c.avail) continue;
        for (int k = 0; k < 10; k++) {
            EXPECT_EQ(scn.firexyz[k][0], planexyz[c.i][c.j][0]) << c.what;
            EXPECT_EQ(scn.firexyz[k][2], planexyz[c.i][c.j][2]) << c.what;
            EXPECT_EQ(scn.fire_on[k], 1);
        }
        // two draws were taken, no more
        hl_rand_set_state(seed);
        hl_rand();
        hl_rand();
        const int next = hl_rand();
        // Replays the same seed: if the call takes exactly two draws, the next number is the third
        // of the sequence, stored in next. The fire from the first run is not carried over,
        // because typeshift 1 starts afresh.
        hl_rand_set_state(seed);
        MP_finish_planet(1);
        EXPECT_EQ(hl_rand(), next) << c.what;
    }
}

// The fire counts as carried when one of its ten slots is well inside the grid: node (20, 20)
// keeps it, but i = 10 or j = 385 is too near an edge. Typeshift 1 drops it even at (300, 300). A
// dropped fire restarts on the single tilted cell, (100, 100).
TEST_F(RegionFinishTest, ACarriedFireInsideTheInnerRectangleBurnsOnAfterAShiftOnly)
{
    all_land();
    planenrml[100][100][0] = 0.5f;
    struct Case {
        int typeshift, i, j;
        bool kept;
    } cases[] = {{4, 300, 300, true}, {2, 20, 20, true}, {5, 10, 200, false}, {3, 200, 385, false}, {1, 300, 300, false}};
    for (const Case& c : cases) {
        for (int k = 0; k < 10; k++) scn.firexyz[k][0] = scn.firexyz[k][2] = 1.0e9f;
        scn.firexyz[6][0] = planexyz[c.i][c.j][0];
        scn.firexyz[6][2] = planexyz[c.i][c.j][2];
        // The seed lets that cell pass its draw, so fire_avail is 1 in either outcome and the
        // position tells them apart.
        hl_rand_set_state(seed_with({true}));
        MP_finish_planet(c.typeshift);
        EXPECT_EQ(scn.fire_avail, 1);
        EXPECT_EQ(scn.firexyz[6][0], c.kept ? planexyz[c.i][c.j][0] : planexyz[100][100][0]) << c.typeshift;
    }
}

TEST_F(RegionFinishTest, BoatsGoToCoastalWaterTenKilometresApart)
{
    all_land();
    for (int i = 302; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) landuse[i][j] = 15;  // sea to the east
    env.boat_x[2] = 1000.0f, env.boat_z[2] = 2000.0f;             // inside: stays
    env.boat_x[5] = -9.9e9f;                                      // outside: moved
    MP_finish_planet(1);
    EXPECT_EQ(env.boat_x[2], 1000.0f);
    EXPECT_EQ(env.boat_z[2], 2000.0f);
    for (int b : {0, 1, 3, 4, 5}) {
        EXPECT_TRUE(ret_xz_inreg(env.boat_x[b], env.boat_z[b])) << b;
        // the only coastal cells scanned are those of column 310: the boat is
        // midway between nodes (310, j) and (311, j + 1) of one of them
        int found = 0;
        // Tries the 61 rows from 50 to 350 in steps of 5. Exactly one match is required, which
        // also rules out a boat placed between cells.
        for (int j = 50; j <= 350; j += 5)
            found += std::fabs(env.boat_x[b] - (planexyz[310][j][0] + planexyz[311][j + 1][0]) * 0.5f) < 0.01f &&
                     std::fabs(env.boat_z[b] - (planexyz[310][j][2] + planexyz[311][j + 1][2]) * 0.5f) < 0.01f;
        EXPECT_EQ(found, 1) << b;
    }
    const int spaced[] = {0, 1, 3, 4};
    for (int a : spaced)
        for (int b : spaced)
            if (a < b) {
                EXPECT_GT(std::hypot(env.boat_x[a] - env.boat_x[b], env.boat_z[a] - env.boat_z[b]), 10000.0f) << a << b;
            }

    // no coast in reach: outside boats stay outside
    all_land();
    // Sends boats 0, 1, 3 and 4 out of the region again after the first half moved them. It also
    // resets the grid, so the land has to be laid once more.
    MP_shift_and_clear(1);
    all_land();
    MP_finish_planet(1);
    for (int b : {0, 1, 3, 4}) EXPECT_EQ(env.boat_x[b], -9.9e9f) << b;
}

// Sets up a steep dry cell, a long coast and a seed that passes, so the planet is what holds fire
// and boats back. The odd value 7 in fire_avail shows that the call does not write it at all.
TEST_F(RegionFinishTest, NoFireAndNoBoatsOnMars)
{
    set_planet_specs(1);
    MP_shift_and_clear(1);
    all_land();
    for (int i = 200; i < REGN_DIM_I; i++)
        for (int j = 0; j < REGN_DIM_J; j++) landuse[i][j] = 15;
    planenrml[100][100][0] = 0.5f;
    scn.fire_avail = 7;
    hl_rand_set_state(seed_with({true}));
    EXPECT_EQ(MP_finish_planet(1), 1);
    EXPECT_EQ(scn.fire_avail, 7);
    for (int b : {0, 1, 3, 4}) EXPECT_EQ(env.boat_x[b], -9.9e9f) << b;
    set_planet_specs(0);
}

// A fresh process has empty local lists: finishing a region before any
// list was built reads no airport.
TEST(RegionFreshStartDeathTest, LocalListsStartEmpty)
{
    // In this style the child process runs the program anew, so the lists are seen with their
    // starting values and not as earlier tests left them. A plain TEST is used because
    // RegionFinishTest would set apt_lcl_max itself.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool empty = apt_lcl_max == -1 && vor_lcl_max == -1 && ndb_lcl_max == -1 && fix_lcl_max == -1;
            CON_init_tables();
            set_planet_specs(0);
            env.lat_sou = 40.0f;
            env.lon_wes = -121.0f;
            region_calls_reset();
            MP_finish_planet(1);
            std::exit(empty && region_calls.obs.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
