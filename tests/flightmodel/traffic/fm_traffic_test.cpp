// Computer-flown traffic: re-placement around the user, the circuit's
// altitude, bank and gear rules, runways too short for jets, separation,
// the tow plane, the turn-rate laws, the on-runway flag and airport indices
// that lead nowhere.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "aircraft_draw/aircraft_draw.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "tests/flightmodel/fm_ground_fixture.h"
#include "tests/flightmodel/fm_integ_calls.h"

namespace {

// Frame time in seconds. SetUp also hands it to the code under test as mnw.prd_FM, so per-frame
// expectations scale with it: 2 m/s^2 gives 0.2 m/s in one frame.
constexpr float dt = 0.1f;

// Scene shared by the tests: the user in slot 0, two computer-flown aircraft in slots 1 and 2, and
// one airport with one runway. The table tests call SetUp again for each row without a TearDown
// between, so SetUp must overwrite whatever an earlier row changed.
class Traffic : public ::testing::Test {
protected:
    void SetUp() override
    {
        fm_fixture_aircraft();
        fm_region([](int, int) { return 0.0f; }, 300.0f);
        fm_surface_reset();
        env.planet = 0;
        env.lat_sou = -1.0f;  // reference point 0 N, 0 E
        env.lon_wes = -1.5f;
        con.planet_rad = 6378145.0f;
        mnw.prd_FM = dt;
        mnw.totl_time = 10.0f;
        ren.lite_rat_on = 0.0f;
        atm.wind_X_msc = atm.wind_Z_msc = 0.0f;
        stg.numacf = 3;
        stg.tow_inprog = 0;

        // one runway centred on the reference point, landing north
        vec_apt.clear();
        // The list holds copies, so the runway goes into the airport before the airport goes into
        // the list. The clear above keeps rows from piling up airports and drops a runway length
        // changed by an earlier row.
        vec_apt_struct apt;
        apt.h = 0.0f;
        vec_rwy_struct rwy{};
        rwy.len = 2500.0f;
        rwy.width = 45.0f;
        apt.rwy.push_back(rwy);
        vec_apt.push_back(apt);
        msc.ai_apt_wrl_use = msc.ai_rwy_wrl_use = 0;
        msc.ai_directn_use = 1;

        // the user far away, airborne
        flt[0].dob_y = 3000.0;
        // About 10 km from the traffic along z, so the separation rule stays quiet unless a test
        // moves the user closer.
        flt[0].dob_z = 30000.0;
        flt[0].onground_all = 0;
        for (int p = 1; p < 3; p++) {
            veh[p].V_ref_ms = 40.0f;
            // With the ground at 0 this is the height of dob_y at rest, which the tow and runway
            // tests expect as 1.5.
            veh[p].h_eqlbm = 1.5f;
            veh[p].gear_retract = 1;
            veh[p].num_engines = 1;
            place(p, 0.0f, 1000.0f, 20000.0f, 0.0f, 60.0f, 1);
        }
        // The loop put both aircraft on the same point. Moving slot 2 aside keeps the separation
        // rule from changing modes in tests about something else.
        flt[2].dob_x = 5000.0;
        fm_integ_stubs_start();
    }
    void TearDown() override
    {
        fm_integ_stubs = false;
        vec_apt.clear();
    }
    // Puts slot p at a local position, x growing east and z growing south, in level flight without
    // pitch or roll rate. The stored sine and cosine are set along with psi, since they would
    // otherwise belong to the old heading. The phi, vy and alpha a test needs must be set after
    // this call or come from elsewhere: phi is zeroed here, the other two are not touched.
    static void place(int p, float x, float y, float z, float psi, float V, int mode)
    {
        flt_struct& f = flt[p];
        f.dob_x = x;
        f.dob_y = y;
        f.dob_z = z;
        f.dob_ele = y;
        f.psi = psi;
        f.sin_psi = std::sin(psi * con.degtorad);
        f.cos_psi = std::cos(psi * con.degtorad);
        f.the = f.phi = f.P = f.Q = 0.0f;
        f.V_msc = V;
        f.ai_app_mode = mode;
    }
    // From a level start with no pitch rate, the step's pitch target less
    // the angle of attack: the altitude law's share.
    static float climb_share(int p) { return flt[p].Q / (5.0f * dt * 1.5f) - flt[p].alpha; }
};

TEST_F(Traffic, AircraftLeavingTheSquareOrStoppingAreReplacedInTheSameFrame)
{
    // dx and dz are offsets from the user, not local coordinates. The edge rows lie 1 m apart
    // around 46300 m, which is 25 nautical miles, and the speed rows lie either side of 0.01 m/s.
    struct row {
        const char* name;
        float dx, dz, V;
        int mode;
        bool replaced;
    };
    const row rows[] = {
        {"at the east edge", 46300.0f, 0.0f, 60.0f, 0, false},
        {"beyond it", 46301.0f, 0.0f, 60.0f, 0, true},
        {"beyond the west edge", -46301.0f, 0.0f, 60.0f, 1, true},
        {"beyond the north edge", 0.0f, -46301.0f, 60.0f, 2, true},
        {"at the south edge", 0.0f, 46300.0f, 60.0f, 0, false},
        {"beyond the south edge", 0.0f, 46301.0f, 60.0f, 0, true},
        {"nearly stopped", 0.0f, 0.0f, 0.009f, 0, true},
        {"slow", 0.0f, 0.0f, 0.011f, 0, false},
        {"a tow plane never", 50000.0f, 0.0f, 0.0f, 3, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        // With the user off x = 0, a square measured from the reference point instead of from the
        // user would fail the edge rows.
        flt[0].dob_x = 1000.0;
        place(1, 1000.0f + r.dx, 2000.0f, 30000.0f + r.dz, 90.0f, r.V, r.mode);
        update_with_AI(1);
        EXPECT_EQ(fm_replaced.size(), r.replaced ? 1u : 0u);
        // a replaced aircraft flies on from its new place in the same frame
        if (r.replaced) {
            // A new place at x = 2000 plus one frame of travel at the replacement speed; stopping
            // after the re-placement would leave it at 2000.
            EXPECT_NEAR(flt[1].dob_x, 2000.0 + double(fm_replace_speed * dt), 0.05);
        }
    }
}

// The climb share is limited to 7 either way. In the slope row the aircraft is 100 m short of the
// point, where the slope stands at 0.052 * 100 = 5.2 m; from 350 m that asks for 100 * (5.2 - 350)
// / 60, far below -7. In the bank row the aircraft heads east with the fix to its north, so it
// must roll left and P is negative.
TEST_F(Traffic, TheCircuitHoldsItsHeightsBankAndGear)
{
    struct row {
        const char* name;
        int mode;
        float z, ele, psi;
        float climb_share, P;
        int gear;
    };
    // mode 1's fix lies 6 nm + 0.45 runway lengths south (z 12237), mode 2's
    // point 0.45 lengths (z 1125); the aircraft 100 m short of it
    const float fix1 = 6.0f * 1852.0f + 1125.0f;
    const row rows[] = {
        {"mode 1 below 400 m climbs", 1, fix1 + 100.0f, 350.0f, 0.0f, 7.0f, 0.0f, 0},
        {"mode 1 above 400 m descends to it", 1, fix1 + 100.0f, 450.0f, 0.0f, -7.0f, 0.0f, 0},
        {"mode 2 follows the slope down", 2, 1225.0f, 350.0f, 0.0f, -7.0f, 0.0f, 1},
        {"mode 1 below 200 m: wings level, gear down", 1, fix1 + 100.0f, 199.0f, 90.0f, 7.0f, 0.0f, 1},
        {"mode 1 above 200 m banks toward the fix", 1, fix1 + 100.0f, 201.0f, 90.0f, 7.0f, -0.75f, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        place(1, 0.0f, r.ele, r.z, r.psi, 60.0f, r.mode);
        update_with_AI(1);
        EXPECT_NEAR(climb_share(1), r.climb_share, 1e-3f);
        EXPECT_NEAR(flt[1].P, r.P, 1e-4f);
        EXPECT_EQ(flt[1].gear_handle, r.gear);
        EXPECT_EQ(flt[1].flap_rqst, r.mode == 2 ? 1.0f : 0.0f);
    }
}

// Sending an aircraft from mode 2 back to mode 1 takes more than one engine, type 4 or 5, and a
// runway under 2000 m. The last three rows each miss just one of these and stay in mode 2.
TEST_F(Traffic, MultiEngineJetsNeverLandOnShortRunways)
{
    struct row {
        int engines, type;
        float len;
        int mode;
    };
    const row rows[] = {
        {2, 4, 1500.0f, 1},
        {4, 5, 1999.0f, 1},
        {2, 4, 2000.0f, 2},
        {1, 4, 1500.0f, 2},
        {2, 0, 1500.0f, 2},
    };
    for (const row& r : rows) {
        SetUp();
        veh[1].num_engines = r.engines;
        veh[1].engn_type[0] = r.type;
        // Changes the listed copy; the next SetUp builds the runway anew at 2500 m.
        vec_apt[0].rwy[0].len = r.len;
        place(1, 0.0f, 400.0f, 8000.0f, 0.0f, 60.0f, 2);
        update_with_AI(1);
        EXPECT_EQ(flt[1].ai_app_mode, r.mode) << r.engines << " engines of type " << r.type << ", " << r.len;
    }
}

TEST_F(Traffic, CloseAircraftSendTheLowerSlotBackToTheFix)
{
    // p is the aircraft that is updated, while slot is the one whose mode may change: the lower of
    // the two, even when that is the user's slot 0.
    struct row {
        const char* name;
        int p;
        std::function<void()> other;
        int slot;  // whose mode is checked
        int want;
    };
    // the aircraft flies north at (0, 1000, 20000)
    const row rows[] = {
        {"traffic in a lower slot", 2, [] { place(1, 300.0f, 1000.0f, 20000.0f, 0.0f, 60.0f, 0); }, 1, 1},
        {"a tow plane keeps towing", 2, [] { place(1, 300.0f, 1000.0f, 20000.0f, 0.0f, 60.0f, 3); }, 1, 3},
        {"traffic in a higher slot", 1, [] { place(2, 0.0f, 1300.0f, 20000.0f, 0.0f, 60.0f, 2); }, 1, 1},
        {"the user ahead, airborne", 2, [] { place(0, 100.0f, 1000.0f, 19700.0f, 0.0f, 60.0f, 0); }, 0, 1},
        {"the user 44 degrees off the nose", 2,
         [] { place(0, 300.0f * std::sin(0.768f), 1000.0f, 20000.0f - 300.0f * std::cos(0.768f), 0.0f, 60.0f, 0); },
         0, 1},
        {"the user abeam", 2, [] { place(0, 300.0f, 1000.0f, 20000.0f, 0.0f, 60.0f, 0); }, 0, 0},
        {"the user behind", 2, [] { place(0, 0.0f, 1000.0f, 20300.0f, 0.0f, 60.0f, 0); }, 0, 0},
        {"the user ahead on the ground", 2,
         [] {
             place(0, 0.0f, 1000.0f, 19700.0f, 0.0f, 60.0f, 0);
             flt[0].onground_all = 1;
         },
         0, 0},
        {"the user 501 m ahead", 2, [] { place(0, 0.0f, 1000.0f, 19499.0f, 0.0f, 60.0f, 0); }, 0, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        // In the user rows slot 1 still stands where SetUp put it, on the same point as slot 2.
        // That does not disturb them, because only the mode of slot 0 is checked there.
        place(r.p, 0.0f, 1000.0f, 20000.0f, 0.0f, 60.0f, 2);
        r.other();
        update_with_AI(r.p);
        EXPECT_EQ(flt[r.slot].ai_app_mode, r.want);
    }
}

// The speeds fit a pull of 0.4 per second toward 35 m/s, capped at 2 m/s^2: from 34 the gain is
// 0.4 * 1 * 0.1 = 0.04. The climb is half the new speed's excess over 25, so 30.2 gives 2.6 m/s.
// Wind shows in vx only once airborne, and a time of 150 s falls in the straight minute after two
// minutes of turning.
TEST_F(Traffic, TheTowPlaneRollsLiftsOffClimbsAndCircles)
{
    struct row {
        const char* name;
        float V;
        int on_tow;
        float time, phi;
        float want_V, want_vy, want_vx, want_phi;
        bool on_ground, turns;
    };
    // wind 5 m/s from the west; the tow plane heads north
    const row rows[] = {
        {"standing start: 2 m/s^2 at most", 0.0f, 1, 10.0f, 0.0f, 0.2f, 0.0f, 0.0f, 0.0f, true, false},
        {"rolling", 20.0f, 1, 10.0f, 0.0f, 20.2f, 0.0f, 0.0f, 0.0f, true, false},
        {"lifted off at 25", 30.0f, 1, 10.0f, 0.0f, 30.2f, 2.6f, 5.0f, 0.0f, false, false},
        {"close to 35: gently", 34.0f, 1, 10.0f, 0.0f, 34.04f, 4.52f, 5.0f, 0.0f, false, false},
        {"34.9 or less: no turn", 34.895f, 1, 10.0f, 0.0f, 34.8992f, 4.9496f, 5.0f, 0.0f, false, false},
        {"above 34.9: two minutes right", 35.0f, 1, 10.0f, 0.0f, 35.0f, 5.0f, 5.0f, 0.3f, false, true},
        {"then one straight", 35.0f, 1, 150.0f, 5.0f, 35.0f, 5.0f, 5.0f, 4.9f, false, true},
        {"released: turning away", 40.0f, 0, 10.0f, 0.0f, 40.0f, 7.5f, 5.0f, -0.9f, false, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        atm.wind_X_msc = 5.0f;
        stg.tow_inprog = r.on_tow;
        mnw.totl_time = r.time;
        place(1, 0.0f, 200.0f, 0.0f, 0.0f, r.V, 3);
        flt[1].phi = r.phi;
        // place leaves vy alone, so it is given a known start here.
        flt[1].vy = 0.0f;
        update_with_AI(1);
        const flt_struct& f = flt[1];
        // The standing start has zero speed, which would get an aircraft in another mode replaced.
        EXPECT_TRUE(fm_replaced.empty());
        EXPECT_NEAR(f.V_msc, r.want_V, 1e-4f);
        EXPECT_NEAR(f.vy, r.want_vy, 1e-4f);
        EXPECT_NEAR(f.vx, r.want_vx, 1e-4f);
        EXPECT_NEAR(f.phi, r.want_phi, 1e-4f);
        // The row began at 200 m, so 1.5 shows that the rolling tow plane is set onto the ground.
        if (r.on_ground) {
            EXPECT_DOUBLE_EQ(f.dob_y, 1.5);
        }
        EXPECT_EQ(f.psi != 0.0f, r.turns);
        EXPECT_EQ(f.the, 0.0f);
    }
}

// The radius is V^2 / (g tan bank). At 30 degrees and 60 m/s it is about 636 m and used as it is;
// at 80 degrees it would be about 65 m, so the 500 m floor takes over.
TEST_F(Traffic, TurnsFollowTheBankWithA500MetreRadiusFloor)
{
    struct row {
        float phi;
        float want_dpsi;
    };
    // 60 m/s: a 500 m radius turns 6.875 deg/s
    const float floor_rate = 360.0f * 60.0f / (2.0f * con.pi * 500.0f);
    // Zero bank is turned as if it were 0.01 degrees, which gives a radius of some 2100 km and
    // about 0.00016 degrees per frame.
    const float level_rate = 360.0f * 60.0f / (2.0f * con.pi * (3600.0f / (con.g * std::tan(0.01f * con.degtorad))));
    const row rows[] = {
        {0.0f, level_rate * dt},
        {80.0f, floor_rate * dt},
        {-80.0f, -floor_rate * dt},
        {30.0f, 360.0f * 60.0f / (2.0f * con.pi * 3600.0f / (con.g * std::tan(30.0f * con.degtorad))) * dt},
    };
    for (const row& r : rows) {
        SetUp();
        place(1, 0.0f, 1000.0f, 20000.0f, 180.0f, 60.0f, 1);
        flt[1].phi = r.phi;
        update_with_AI(1);
        // Floats near 180 lie about 1.5e-5 apart, so the tolerance allows two such steps and still
        // tells the level row's tiny turn from none.
        EXPECT_NEAR(fltwrap(flt[1].psi - 180.0f, -180.0f, 180.0f), r.want_dpsi, 3e-5f) << r.phi;
        if (r.phi == 0.0f) {
            EXPECT_GT(flt[1].psi, 180.0f);
        }
    }
}

// Resting on the centreline, the plain slope would ask for only 100 * (0.052 * 75 - 1.5) / 60 = 4,
// so a share of 7 proves the target has moved. At x = 40 the aircraft is outside the 22.5 m half
// width and gets the plain slope, about 4.9. At 31.5 m it is over the runway but not on it, and
// descends.
TEST_F(Traffic, OnItsRunwayTheTargetMovesAsideAndUpward)
{
    struct row {
        const char* name;
        float x, y;
        float climb_share;
    };
    // 75 m short of mode 2's point; at rest the aircraft stands at 1.5 m
    const row rows[] = {
        {"resting on the runway", 0.0f, 1.5f, 7.0f},
        {"resting beside the runway", 40.0f, 1.5f, 100.0f * (0.052f * std::sqrt(40.0f * 40.0f + 75.0f * 75.0f) - 1.5f) / 60.0f},
        {"above the runway", 0.0f, 31.5f, -7.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        place(1, r.x, r.y, 1200.0f, 0.0f, 60.0f, 2);
        update_with_AI(1);
        EXPECT_NEAR(climb_share(1), r.climb_share, 1e-2f);
    }
}

// The fixture has one airport with one runway, so index 1 is the first past either list. Each case
// must leave the mode alone and fly on without a target.
TEST_F(Traffic, WithoutAKnownRunwayTheCircuitModesCruise)
{
    struct row {
        const char* name;
        std::function<void()> setup;
    };
    const row rows[] = {
        {"no airports", [] { vec_apt.clear(); }},
        {"airport past the list", [] { msc.ai_apt_wrl_use = 1; }},
        {"negative airport", [] { msc.ai_apt_wrl_use = -1; }},
        {"runway past the list", [] { msc.ai_rwy_wrl_use = 1; }},
    };
    for (const row& r : rows) {
        for (int mode : {1, 2}) {
            SCOPED_TRACE(r.name);
            SetUp();
            // Runs after SetUp, which would otherwise put the airport and the indices back.
            r.setup();
            place(1, 0.0f, 100.0f, 20000.0f, 45.0f, 60.0f, mode);
            update_with_AI(1);
            const flt_struct& f = flt[1];
            EXPECT_EQ(f.ai_app_mode, mode);
            // below 500 m over the ground it climbs, keeping its heading
            EXPECT_NEAR(f.Q, 5.0f * dt * 1.5f * 7.0f, 1e-4f);
            // This comparison allows about 1.5e-5 degrees at 45, finer than the drift of a level
            // circuit turn, so it passes only if no turn is made at all.
            EXPECT_FLOAT_EQ(f.psi, 45.0f);
            EXPECT_FLOAT_EQ(f.V_msc, 60.0f);
        }
    }
}

// Either condition is enough: a light ratio above 0.25, or engine type 4 or 5 at low height. 2000
// m counts as low and 3100 m does not.
TEST_F(Traffic, LightsComeOnAtNightAndForLowJets)
{
    struct row {
        float lite, y;
        int type;
        int want;
    };
    const row rows[] = {{0.26f, 5000.0f, 0, 1}, {0.25f, 5000.0f, 0, 0}, {0.0f, 2000.0f, 4, 1}, {0.0f, 2000.0f, 5, 1}, {0.0f, 3100.0f, 5, 0}, {0.0f, 2000.0f, 0, 0}};
    for (const row& r : rows) {
        SetUp();
        ren.lite_rat_on = r.lite;
        veh[1].engn_type[0] = r.type;
        place(1, 0.0f, r.y, 20000.0f, 0.0f, 60.0f, 0);
        update_with_AI(1);
        const flt_struct& f = flt[1];
        // The sum checks the five switches together; a partly lit aircraft gives neither 0 nor 5.
        EXPECT_EQ(f.nav_lite + f.bea_lite + f.str_lite + f.lan_lite + f.tax_lite, 5 * r.want);
    }
}

// The call ends the process, so it runs in a child process, where both the exit status and the
// text on the error stream must match.
TEST_F(Traffic, TheUsersSlotIsRefused)
{
    EXPECT_EXIT(update_with_AI(0), ::testing::ExitedWithCode(ALERT_FATAL_EXIT_STATUS),
                "I cannot do aupdate_with_AI with p==0!");
}

}  // namespace
