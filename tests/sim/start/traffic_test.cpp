// Computer-flown traffic: which aircraft each slot gets from the aircraft
// folder, and where, how high and how fast it is put into the sky.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "sim/sim.h"
#include "tests/sim/start_fixture.h"
#include "world/world.h"

namespace {

class Traffic : public StartWorld {
protected:
    void SetUp() override
    {
        StartWorld::SetUp();
        flt[0].sin_psi = 0.0f;
        flt[0].cos_psi = 1.0f;
    }
    // Places slot p `runs` times, calling check after each.
    template <class F>
    void place_many(int p, int runs, F check)
    {
        for (int n = 0; n < runs; n++) {
            init_flt_p_other_ai(p);
            check(flt[p]);
        }
    }
};

TEST_F(Traffic, ModeAndHeightByTheSlotAndFirstEngine)
{
    flt[0].dob_y = 60000.0;  // far above: no traffic comes near the user's height
    start_fx.ground = [](float, float, int fullcheck) { return fullcheck ? 9999.0f : 200.0f; };
    struct {
        int p, engine, mode;
        float lo, hi;  // above the terrain
    } cases[] = {
        {1, 4, 1, 400, 1200},
        {3, 4, 1, 400, 1200},
        {4, 0, 1, 400, 1200},
        {6, 2, 1, 400, 1200},
        {7, 5, 1, 400, 1200},
        {9, 0, 1, 400, 1200},
        {2, 0, 0, 1000, 3000},
        {2, 1, 0, 1000, 3000},
        {5, 7, 0, 1000, 3000},
        {5, 2, 0, 3000, 6000},
        {8, 8, 0, 3000, 6000},
        {2, 3, 0, 9000, 12000},
        {5, 4, 0, 9000, 12000},
        {8, 5, 0, 9000, 12000},
        {8, 6, 0, 9000, 12000},
        {2, 9, 0, 1000, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.p << " engine " << c.engine);
        veh[c.p].engn_type[0] = c.engine;
        veh[c.p].V_ref_ms = 50.0f;
        place_many(c.p, 40, [&](const flt_struct& f) {
            EXPECT_EQ(f.ai_app_mode, c.mode);
            EXPECT_GE(f.dob_y, 200.0 + c.lo - 0.01);
            EXPECT_LE(f.dob_y, 200.0 + c.hi + 0.01);
            EXPECT_EQ(f.update_type, 1);
            EXPECT_EQ(f.the, 0.0f);
            EXPECT_EQ(f.phi, 0.0f);
            const float sigma = find_standard_rho(0, (float)f.dob_y) / 1.225f;
            EXPECT_NEAR(f.V_msc, 75.0f / std::sqrt(std::fmax(sigma, 0.1f)), 1e-3);
        });
    }
}

TEST_F(Traffic, PlacedAroundACentreAheadAndHeadingBackToIt)
{
    flt[0].dob_x = 1000.0;
    flt[0].dob_z = 2000.0;
    flt[0].dob_y = 60000.0;
    flt[0].sin_psi = 1.0f;  // the user heads east
    flt[0].cos_psi = 0.0f;
    env.lo_x = env.lo_z = -1.0e6f;
    env.hi_x = env.hi_z = 1.0e6f;
    veh[3].V_ref_ms = 50.0f;
    place_many(3, 200, [&](const flt_struct& f) {
        // the centre lies d/2 east of the user, the aircraft d from it, so
        // d = 2 (centre - user) and d lies within half to all of the traffic distance
        double best = 1e9, best_d = 0.0;
        for (double d = 23150.0; d <= 46300.0; d += 1.0) {
            const double cx = 1000.0 + 0.5 * d, cz = 2000.0;
            const double miss = std::fabs(std::hypot(f.dob_x - cx, f.dob_z - cz) - d);
            if (miss < best) {
                best = miss;
                best_d = d;
            }
        }
        EXPECT_LT(best, 1.0);
        // heading back toward the centre of its ring, give or take 10 degrees
        EXPECT_GE(f.psi, 0.0f);
        EXPECT_LE(f.psi, 360.0f);
        const double to_centre = std::atan2(1000.0 + 0.5 * best_d - f.dob_x, -(2000.0 - f.dob_z)) * 180.0 / M_PI;
        double off = std::fmod(f.psi - to_centre + 720.0, 360.0);
        if (off > 180.0) off -= 360.0;
        EXPECT_LE(std::fabs(off), 10.05);
    });
}

TEST_F(Traffic, StaysInsideNinetyPercentOfTheRegion)
{
    flt[0].dob_x = 118000.0;   // at the east edge
    flt[0].dob_z = -108000.0;  // and the north edge
    flt[0].dob_y = 60000.0;
    place_many(2, 300, [&](const flt_struct& f) {
        EXPECT_LE(f.dob_x, 0.9 * 120000.0 + 0.01);
        EXPECT_GE(f.dob_x, 0.9 * -120000.0 - 0.01);
        EXPECT_GE(f.dob_z, 0.9 * -110000.0 - 0.01);
        EXPECT_LE(f.dob_z, 0.9 * 110000.0 + 0.01);
    });
}

TEST_F(Traffic, NearTheUsersHeightItFliesWithin500MetresOfIt)
{
    veh[2].engn_type[0] = 4;  // a jet cruising 9000-12000 m above the ground
    veh[2].V_ref_ms = 70.0f;
    flt[0].dob_y = 10500.0;
    place_many(2, 50, [&](const flt_struct& f) { EXPECT_LE(std::fabs(f.dob_y - 10500.0), 500.01); });

    // a user on the ground at sea level: the jet keeps its own band
    flt[0].dob_y = 1.5;
    place_many(2, 50, [&](const flt_struct& f) {
        EXPECT_GE(f.dob_y, 9000.0);
        EXPECT_LE(f.dob_y, 12000.0);
    });

    // approach traffic near a user on the ground ends near the user's height,
    // terrain or not
    start_fx.ground = [](float, float, int) { return 300.0f; };
    place_many(1, 50, [&](const flt_struct& f) { EXPECT_LE(std::fabs(f.dob_y - 1.5), 500.01); });
}

TEST_F(Traffic, ThinAirLimitsTheSpeed)
{
    start_fx.ground = [](float, float, int) { return 10000.0f; };
    veh[5].engn_type[0] = 5;
    veh[5].V_ref_ms = 60.0f;
    flt[0].dob_y = 0.0;
    place_many(5, 20, [&](const flt_struct& f) {
        ASSERT_LT(find_standard_rho(0, (float)f.dob_y) / 1.225f, 0.1f);
        EXPECT_NEAR(f.V_msc, 90.0f / std::sqrt(0.1f), 1e-3);
    });
}

// ---------------------------------------------------------------------------
// The folder walk
// ---------------------------------------------------------------------------
class TrafficFolders : public Traffic {
protected:
    void SetUp() override
    {
        Traffic::SetUp();
        start_fx.folders["/app/Aircraft:"] = {
            {"Fighters", true}, {"General Aviation", true}, {"Gliders", true}, {"Heavy Metal", true}};
        start_fx.folders["/app/Aircraft:Fighters:"] = {{"F-4.acf", false}};
        start_fx.folders["/app/Aircraft:General Aviation:"] = {
            {"Singles", true}, {"Baron.acf", false}, {"Cub.acf", false}};
        start_fx.folders["/app/Aircraft:Gliders:"] = {{"ASK-21.acf", false}};
        start_fx.folders["/app/Aircraft:Heavy Metal:"] = {{"KC-10.acf", false}};
    }
};

TEST_F(TrafficFolders, SlotsPreferTheirFoldersAndTakeTheFirstFile)
{
    struct {
        int p;
        const char* path;
    } cases[] = {{2, "/app/Aircraft:General Aviation:Baron.acf"},
                 {3, "/app/Aircraft:General Aviation:Baron.acf"},
                 {4, "/app/Aircraft:General Aviation:Baron.acf"},
                 {5, "/app/Aircraft:Heavy Metal:KC-10.acf"},
                 {7, "/app/Aircraft:Heavy Metal:KC-10.acf"}};
    for (const auto& c : cases) {
        start_fx.loaded.clear();
        get_random_plane(c.p);
        EXPECT_STREQ(veh[c.p].path, c.path) << c.p;
        EXPECT_EQ(std::string(veh[c.p].name), std::string(c.path).substr(std::string(c.path).rfind(':') + 1));
        EXPECT_EQ(start_fx.loaded, std::vector<int>{c.p});
        EXPECT_EQ(flt[c.p].dob_x, 9.9e9);
        EXPECT_EQ(flt[c.p].dob_z, 9.9e9);
        EXPECT_EQ(wrk_path, std::string(c.path).substr(0, std::string(c.path).rfind(':') + 1));
    }
    // the other slots go into a random folder: over many tries, every one
    std::set<std::string> seen;
    for (int n = 0; n < 200; n++)
        for (int p : {1, 8, 9}) {
            get_random_plane(p);
            seen.insert(veh[p].name);
        }
    EXPECT_EQ(seen, (std::set<std::string>{"F-4.acf", "Baron.acf", "ASK-21.acf", "KC-10.acf"}));
}

TEST_F(TrafficFolders, AFileInTheTopFolderIsEverySlotsAircraft)
{
    start_fx.folders["/app/Aircraft:"].insert(start_fx.folders["/app/Aircraft:"].begin(),
                                              {"Alpha.acf", false});
    for (int p = 1; p <= 9; p++) {
        get_random_plane(p);
        EXPECT_STREQ(veh[p].name, "Alpha.acf") << p;
    }
}

TEST_F(TrafficFolders, EmptyFoldersStartTheWalkAgain)
{
    // slots 2-4 always meet the empty light-aircraft folder; the walk starts
    // again from the top until it gives up
    start_fx.folders["/app/Aircraft:General Aviation:"] = {};
    // the alert's shutdown closes the window system's connection: a forked
    // child would close the one an earlier case of this process opened
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(get_random_plane(3), testing::ExitedWithCode(3),
                "I Could not find planes to put in the sky with you!");
    // slot 5 is unaffected
    get_random_plane(5);
    EXPECT_STREQ(veh[5].name, "KC-10.acf");
}

TEST_F(TrafficFolders, FewEmptyFoldersAreRetried)
{
    // the random slots meet an empty folder now and then, and retry
    start_fx.folders["/app/Aircraft:Fighters:"] = {};
    std::set<std::string> seen;
    for (int n = 0; n < 30; n++) {
        get_random_plane(1);
        seen.insert(veh[1].name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Baron.acf", "ASK-21.acf", "KC-10.acf"}));
}

}  // namespace
