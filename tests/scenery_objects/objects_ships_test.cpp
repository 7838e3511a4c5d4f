// The ship set on a synthetic sea: motion and the turn away from land, the
// swell, replays, the boats switch, the moving navaids, the landing-signal
// offset, the culling and the end of a launch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "tests/scenery_objects/objects_ships_fixture.h"
#include "tests/support/outside_program.h"

namespace {

// The cover pass's ship steps: the ships move and hold what stands on their
// decks, then are drawn.
void ships_pass()
{
    ships_step();
    manage_ships();
}

class Ships : public ::testing::Test {
protected:
    SeaRegion sea;
    void SetUp() override
    {
        sea.set_up();
        if (!sea.gl) GTEST_SKIP() << "no OpenGL context";
    }

    // Ship n at (x, z) on heading psi, its cell the one under it.
    static void place(int n, float x, float z, float psi)
    {
        env.boat_x[n] = x, env.boat_z[n] = z, env.boat_psi[n] = psi;
        ship_cell_i[n] = sea_cell_i(x), ship_cell_j[n] = sea_cell_j(z);
    }
    // Land on every grid point of column i and west of it.
    static void land_west_of(int i)
    {
        for (int a = 0; a <= i; a++)
            for (int b = 0; b < REGN_DIM_J; b++) landuse[a][b] = 1;
    }
};

TEST_F(Ships, ShipsSteamAheadAtTheirSpeeds)
{
    place(0, 0.0f, 0.0f, 90.0f);
    place(1, 2000.0f, 2000.0f, 0.0f);
    ships_pass();
    EXPECT_NEAR(env.boat_x[0], 15.0f * 0.5f, 1e-4f);
    EXPECT_NEAR(env.boat_z[0], 0.0f, 1e-4f);
    EXPECT_NEAR(env.boat_z[1], 2000.0f - 10.0f * 0.5f, 1e-3f);
    EXPECT_EQ(env.boat_vpsi[0], 0.0f);
    EXPECT_EQ(env.boat_psi[0], 90.0f);
    // a second render of the frame moves them again
    ships_pass();
    EXPECT_NEAR(env.boat_x[0], 15.0f, 1e-4f);
    EXPECT_NEAR(env.boat_z[1], 1990.0f, 1e-3f);
}

TEST_F(Ships, ALandWardHeadingTurnsRightUntilItPointsAway)
{
    // the carrier's cell is wet, the cells west of it dry
    land_west_of(sea_cell_i(50.0f));
    struct Case {
        int n;
        float psi, rate;  // the ship's fastest turn, 0 for none
    };
    const Case cases[] = {
        {0, 200.0f, 1.0f},  // heading west of south: towards the land
        {0, 170.0f, 0.0f},  // east of south: away from it
        {1, 250.0f, 2.0f},  // the frigate turns faster
    };
    for (const Case& c : cases) {
        const int other = 1 - c.n;
        env.boat_x[other] = env.boat_z[other] = -9.9e9f;
        place(c.n, 50.0f, -50.0f, c.psi);
        env.boat_vpsi[c.n] = 0.0f;
        // the turn builds up, never a jump, to the ship's rate
        float psi = c.psi, rate = 0.0f, peak = 0.0f;
        for (int k = 0; k < 40; k++) {
            place(c.n, 50.0f, -50.0f, env.boat_psi[c.n]);
            ships_pass();
            const float r = env.boat_vpsi[c.n];
            EXPECT_GE(r, 0.0f) << "no left turn";
            EXPECT_LE(r - rate, 0.5f * 0.5f + 1e-5f) << c.psi << " pass " << k;
            EXPECT_NEAR(env.boat_psi[c.n], psi + 0.5f * (rate + r) * 0.5f, 1e-3f) << "the rate is the heading's derivative";
            psi = env.boat_psi[c.n], rate = r, peak = std::max(peak, r);
        }
        EXPECT_FLOAT_EQ(peak, c.rate) << c.n << " " << c.psi;
    }
    // due north counts as west's edge of the range: a short turn that stops
    // once the heading has passed north
    place(0, 50.0f, -50.0f, 360.0f);
    env.boat_vpsi[0] = 0.0f;
    for (int k = 0; k < 40; k++) {
        place(0, 50.0f, -50.0f, env.boat_psi[0]);
        ships_pass();
    }
    EXPECT_GT(env.boat_psi[0], 0.0f);
    EXPECT_LT(env.boat_psi[0], 5.0f);
    EXPECT_EQ(env.boat_vpsi[0], 0.0f);
}

TEST_F(Ships, OverAnHourBothShipsTurnAtAShipsRateAndStayOnWater)
{
    // a coast 3 km west of the origin and another 4 km north of it: the
    // ships start heading into the corner and sail on for an hour
    land_west_of(kSeaI0 - 30);
    for (int i = 0; i < REGN_DIM_I; i++)
        for (int j = kSeaJ0 + 40; j < REGN_DIM_J; j++) landuse[i][j] = 1;
    place(0, 0.0f, 0.0f, 315.0f);
    place(1, 1500.0f, -1500.0f, 300.0f);
    const float fastest[2] = {1.0f, 2.0f};
    float turned[2] = {0.0f, 0.0f};
    for (int k = 0; k < 7200; k++) {
        float psi0[2], rate0[2];
        for (int n = 0; n < 2; n++) psi0[n] = env.boat_psi[n], rate0[n] = env.boat_vpsi[n];
        ships_step();
        for (int n = 0; n < 2; n++) {
            float d = env.boat_psi[n] - psi0[n];
            if (d < -180.0f) d += 360.0f;
            if (d > 180.0f) d -= 360.0f;
            turned[n] += d;
            ASSERT_LE(std::fabs(env.boat_vpsi[n]), fastest[n] + 1e-5f) << n << " at " << k * 0.5f << " s";
            ASSERT_NEAR(d, 0.5f * (rate0[n] + env.boat_vpsi[n]) * 0.5f, 1e-3f) << n << " at " << k * 0.5f << " s";
            ASSERT_TRUE(ret_xz_inreg(env.boat_x[n], env.boat_z[n])) << n << " at " << k * 0.5f << " s";
            const int i = sea_cell_i(env.boat_x[n]), j = sea_cell_j(env.boat_z[n]);
            for (int a = i; a <= i + 1; a++)
                for (int b = j; b <= j + 1; b++)
                    ASSERT_NE(landuse[a][b], 1) << n << " aground at " << k * 0.5f << " s";
        }
    }
    // both came about, more than once
    EXPECT_GT(turned[0], 180.0f);
    EXPECT_GT(turned[1], 180.0f);
}

TEST_F(Ships, BlockedSidesAtTheEdgesAndNextToLand)
{
    bool b[4];
    ship_blocked_sides(0, 0, 2, b);  // the first pass's cell
    EXPECT_TRUE(b[SHIP_WEST]);
    EXPECT_TRUE(b[SHIP_SOUTH]);
    EXPECT_FALSE(b[SHIP_EAST]);
    EXPECT_FALSE(b[SHIP_NORTH]);
    ship_blocked_sides(regn_imax[0] - 6, regn_jmax[0] - 6, 2, b);
    EXPECT_TRUE(b[SHIP_EAST]);
    EXPECT_TRUE(b[SHIP_NORTH]);
    EXPECT_FALSE(b[SHIP_WEST]);
    // land two cells north of cell (100, 100): only north blocked
    for (int i = 0; i < REGN_DIM_I; i++) landuse[i][102] = landuse[i][103] = 1;
    ship_blocked_sides(100, 100, 2, b);
    EXPECT_TRUE(b[SHIP_NORTH]);
    EXPECT_FALSE(b[SHIP_SOUTH] || b[SHIP_EAST] || b[SHIP_WEST]);
    // the ship's own cell dry: every way blocked
    ship_blocked_sides(100, 102, 2, b);
    EXPECT_TRUE(b[SHIP_NORTH] && b[SHIP_SOUTH] && b[SHIP_EAST] && b[SHIP_WEST]);
    // with the south-west tile read and its eastern neighbour not: the
    // grid's flat water where no tile was read is no sea, and a ship two
    // cells short of it turns away as from land
    for (int i = 0; i < REGN_DIM_I; i++) landuse[i][102] = landuse[i][103] = 15;
    region_tile_read[0][0] = 1;
    ship_blocked_sides(file_imax[0] - 2, 100, 2, b);
    EXPECT_TRUE(b[SHIP_EAST]);
    EXPECT_FALSE(b[SHIP_SOUTH] || b[SHIP_NORTH] || b[SHIP_WEST]);
    ship_blocked_sides(file_imax[0] - 3, 100, 2, b);
    EXPECT_FALSE(b[SHIP_EAST]) << "the read tile's own water to its edge";
    region_tile_read[0][0] = 0;
}

TEST_F(Ships, TheSwellPitchesAndRollsEachAtItsOwnPaceAndAReplayOnlyFloats)
{
    atm.wave_height = 2.0f;
    mnw.totl_time = 3.0f;
    place(0, 0.0f, 0.0f, 45.0f);
    place(1, 1000.0f, 0.0f, 45.0f);
    env.boat_y[0] = env.boat_y[1] = 55.0f;
    mnw.replay_mode = 1;
    ships_pass();
    EXPECT_EQ(env.boat_x[0], 0.0f);
    EXPECT_EQ(env.boat_z[0], 0.0f);
    EXPECT_EQ(env.boat_psi[0], 45.0f);
    EXPECT_EQ(env.boat_y[0], 0.0f);  // back on the water
    EXPECT_EQ(env.boat_y[1], 0.0f);
    // amplitudes in a 2-m sea (degrees), frequencies (rad/s), the roll's lag
    struct Case {
        int n;
        float pitch, w_pitch, roll, w_roll, lag;
    };
    const float t = 3.0f;
    for (const Case& c : {Case{0, 0.5f, 0.65f, 1.0f, 0.28f, 1.0f}, Case{1, 1.2f, 0.9f, 3.0f, 0.55f, 1.0f}}) {
        EXPECT_NEAR(env.boat_the[c.n], c.pitch * std::sin(c.w_pitch * t), 1e-5f) << c.n;
        EXPECT_NEAR(env.boat_phi[c.n], c.roll * std::sin(c.w_roll * t - c.lag), 1e-5f) << c.n;
        EXPECT_NEAR(env.boat_vthe[c.n], c.w_pitch * c.pitch * std::cos(c.w_pitch * t), 1e-5f) << c.n;
        EXPECT_NEAR(env.boat_vphi[c.n], c.w_roll * c.roll * std::cos(c.w_roll * t - c.lag), 1e-5f) << c.n;
    }
    // a flat sea: level ships
    atm.wave_height = 0.0f;
    ships_pass();
    EXPECT_EQ(env.boat_the[0], 0.0f);
    EXPECT_EQ(env.boat_vphi[1], 0.0f);
}

// The highest sea the weather allows, two minutes of it, against what
// ships of these sizes do in such a sea (a 320-m carrier of 40 m beam: pitch
// within 2 degrees near a 10-s period, roll within 4 degrees near 20-25 s,
// its ramp rising and falling no more than 5 m; a 130-m frigate: pitch
// within 5 degrees near 7 s, roll within 12 degrees near 11 s). Each still
// moves, each rate is the rate its angle changes at (a rate out of step
// with its angle has the deck's contact fight the deck), and what a parked
// aircraft feels sideways on the deck stays small: the tilt's share of
// gravity and the deck's own sway at its height over the roll's axis.
TEST_F(Ships, TheHighestSeaMovesTheShipsAsShipsOfTheirSizeMove)
{
    struct Case {
        int n;
        float pitch_max, roll_max;
        float pitch_period[2], roll_period[2];
        float deck_y;                // the deck's height over the roll's axis (m)
        float points[2][3];          // the catapult's start and the ramp; the helicopter deck and the bow
        float rise_max, side_max_g;  // their swing (m), the side force on the deck
    };
    const Case cases[] = {
        {0, 2.0f, 4.0f, {8.0f, 12.0f}, {18.0f, 28.0f}, 21.0f, {{-12.5f, 21.0f, -60.0f}, {0.0f, 21.0f, 158.0f}}, 5.0f, 0.1f},
        {1, 5.0f, 12.0f, {5.0f, 9.0f}, {8.0f, 14.0f}, 7.0f, {{0.0f, 7.0f, 55.0f}, {0.0f, 7.0f, -65.0f}}, 5.0f, 0.25f},
    };
    atm.wave_height = ATM_WAVE_HEIGHT_MAX;
    place(0, 0.0f, 0.0f, 45.0f);
    place(1, 1000.0f, 0.0f, 200.0f);
    const float dt = 0.02f, d = con.degtorad;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const int steps = int(120.0f / dt);
        std::vector<float> the, phi, vthe, vphi;
        for (int s = 0; s <= steps; s++) {
            mnw.totl_time = 100.0f + float(s) * dt;
            ships_float();
            the.push_back(env.boat_the[c.n]), phi.push_back(env.boat_phi[c.n]);
            vthe.push_back(env.boat_vthe[c.n]), vphi.push_back(env.boat_vphi[c.n]);
        }
        // the mean time between upward zero crossings
        auto period = [dt](const std::vector<float>& a) {
            float first = -1.0f, last = -1.0f;
            int n = 0;
            for (std::size_t s = 1; s < a.size(); s++)
                if (a[s - 1] < 0.0f && a[s] >= 0.0f) {
                    const float at = (float(s - 1) + a[s - 1] / (a[s - 1] - a[s])) * dt;
                    if (first < 0.0f) first = at;
                    else n++;
                    last = at;
                }
            return n > 0 ? (last - first) / float(n) : 0.0f;
        };
        auto peak = [](const std::vector<float>& a) {
            float m = 0.0f;
            for (float v : a) m = std::fmax(m, std::fabs(v));
            return m;
        };
        EXPECT_LE(peak(the), c.pitch_max);
        EXPECT_GT(peak(the), 0.5f) << "pitching in the sea all the same";
        EXPECT_LE(peak(phi), c.roll_max);
        EXPECT_GT(peak(phi), 0.5f) << "rolling in the sea all the same";
        const float tp = period(the), tr = period(phi);
        EXPECT_GE(tp, c.pitch_period[0]);
        EXPECT_LE(tp, c.pitch_period[1]);
        EXPECT_GE(tr, c.roll_period[0]);
        EXPECT_LE(tr, c.roll_period[1]);

        const float rate_peak[2] = {fltmax2(peak(vthe), 1e-3f), fltmax2(peak(vphi), 1e-3f)};
        float worst_rate = 0.0f, worst_side = 0.0f, rise[2] = {0.0f, 0.0f};
        for (std::size_t s = 1; s + 1 < the.size(); s++) {
            // the rates against the angles' central differences, as a share
            // of the rate's own peak
            const float dthe = (the[s + 1] - the[s - 1]) / (2.0f * dt), dphi = (phi[s + 1] - phi[s - 1]) / (2.0f * dt);
            worst_rate = std::fmax(worst_rate, std::fabs(vthe[s] - dthe) / rate_peak[0]);
            worst_rate = std::fmax(worst_rate, std::fabs(vphi[s] - dphi) / rate_peak[1]);
            // across the deck: gravity along the tilt less the deck's own
            // sway, the roll's angular acceleration at the deck's height
            const float ddphi = (phi[s + 1] - 2.0f * phi[s] + phi[s - 1]) / (dt * dt) * d;
            const float side = std::fabs(con.g * std::sin(phi[s] * d) - c.deck_y * ddphi);
            worst_side = std::fmax(worst_side, side / con.g);
            for (int k = 0; k < 2; k++) {
                float x, y, z;
                any_to_wrl(c.points[k][0], c.points[k][1], c.points[k][2], &x, &y, &z, 0.0f, 1.0f,
                           std::sin(the[s] * d), std::cos(the[s] * d), std::sin(phi[s] * d), std::cos(phi[s] * d));
                rise[k] = std::fmax(rise[k], std::fabs(y - c.points[k][1]));
            }
        }
        EXPECT_LT(worst_rate, 0.02f) << "a rate out of step with its angle";
        EXPECT_LT(worst_side, c.side_max_g) << "sideways on the deck (g)";
        EXPECT_LE(rise[0], c.rise_max) << "the catapult's or the helicopter deck's swing";
        EXPECT_LE(rise[1], c.rise_max) << "the carrier's ramp's or the frigate's bow's swing";
    }
    atm.wave_height = 0.0f;
}

TEST_F(Ships, AShipOutsideTheRegionIsLeftAsItIs)
{
    env.boat_x[0] = 1e7f, env.boat_z[0] = 0.0f, env.boat_psi[0] = 30.0f, env.boat_y[0] = 5.0f;
    atm.wave_height = 2.0f;
    mnw.totl_time = 1.0f;
    ships_pass();
    EXPECT_EQ(env.boat_x[0], 1e7f);
    EXPECT_EQ(env.boat_y[0], 5.0f);
    EXPECT_EQ(env.boat_the[0], 0.0f);
    EXPECT_EQ(vec_nav[0].inreg, 1);  // its navaids follow it all the same
}

TEST_F(Ships, NavaidsMoveWithTheShipsAndTheSignalOffsetIsFromTheReferencePoint)
{
    place(0, 1000.0f, 2000.0f, 30.0f);
    place(1, -3000.0f, 500.0f, 200.0f);
    ren.view_xyz[0] = 1500.0f, ren.view_xyz[1] = 300.0f, ren.view_xyz[2] = 2500.0f;
    mnw.prd_FM = 0.0f;  // hold them still to read the frame
    ships_pass();
    EXPECT_FLOAT_EQ(atc.carr_dxyz[0], 500.0f);
    EXPECT_FLOAT_EQ(atc.carr_dxyz[1], 300.0f - 17.0f);
    EXPECT_FLOAT_EQ(atc.carr_dxyz[2], 500.0f);

    // light 30 is the carrier's antenna
    EXPECT_NEAR(carr_lxyz[30][0], -12.06f, 0.01f);
    EXPECT_NEAR(carr_lxyz[30][1], 21.0f, 1e-6f);
    EXPECT_NEAR(carr_lxyz[30][2], 54.30f, 0.01f);
    const float s0 = std::sin(30.0f * con.degtorad), c0 = std::cos(30.0f * con.degtorad);
    const float lx = carr_lxyz[30][0], lz = carr_lxyz[30][2];
    const float carr[3] = {1000.0f + lx * c0 - lz * s0, 21.0f, 2000.0f + lz * c0 + lx * s0};
    const float s1 = std::sin(200.0f * con.degtorad), c1 = std::cos(200.0f * con.degtorad);
    const float frig[3] = {-3000.0f - 55.0f * s1, 7.0f, 500.0f + 55.0f * c1};
    const float psi[6] = {22.0f, 400022.0f, 0.0f, 200.0f, 400200.0f, 0.0f};
    for (int e = 0; e < 6; e++) {
        const float* at = e < 3 ? carr : frig;
        const vec_nav_struct& n = vec_nav[std::size_t(e)];
        double x = 0, y = 0, z = 0;
        xdob_xyz_with_latlonel(&x, &y, &z, n.lat, n.lon, n.h);
        EXPECT_NEAR(x, at[0], 0.5) << e;
        EXPECT_NEAR(y, at[1], 0.5) << e;
        EXPECT_NEAR(z, at[2], 0.5) << e;
        EXPECT_FLOAT_EQ(n.psi_true, psi[e]) << e;
        EXPECT_EQ(n.inreg, 1);
    }
    // a localizer course below north wraps round
    place(0, 1000.0f, 2000.0f, 5.0f);
    ships_pass();
    EXPECT_FLOAT_EQ(vec_nav[0].psi_true, 357.0f);
    EXPECT_FLOAT_EQ(vec_nav[1].psi_true, 400357.0f);
}

TEST_F(Ships, OnMarsTheNavaidListIsTheFilesOwn)
{
    env.planet = 1;
    place(0, 1000.0f, 2000.0f, 30.0f);
    vec_nav[0].lat = 12.5f, vec_nav[0].psi_true = 77.0f;
    ships_pass();
    EXPECT_EQ(vec_nav[0].lat, 12.5f);
    EXPECT_EQ(vec_nav[0].psi_true, 77.0f);
    EXPECT_EQ(vec_nav[2].inreg, 0);
}

TEST_F(Ships, WithBoatsOffOnlyTheAircraftsWakeRuns)
{
    stg.drawboats = 0;
    place(0, 0.0f, 0.0f, 90.0f);
    // the aircraft floats over the carrier's deck
    flt[0].dob_x = 0.0, flt[0].dob_z = 0.0;
    flt[0].onground_any = flt[0].onground_all = 1;
    flt[0].i = sea_cell_i(0.0f), flt[0].j = sea_cell_j(0.0f);
    flt[0].V_msc = 3.0f;
    scn.xlast[2] = 100.0f;  // far enough to lay a point
    vec_nav[0].psi_true = 5.0f;
    ships_pass();
    EXPECT_EQ(env.boat_x[0], 0.0f);
    EXPECT_EQ(env.over_carr, 0);
    EXPECT_EQ(vec_nav[0].psi_true, 5.0f);
    EXPECT_EQ(scn.e_base[2], 1);  // the aircraft's wake grew
    EXPECT_EQ(scn.e_base[0], 0);  // the ships' did not
    EXPECT_EQ(scn.e_base[1], 0);
}

// What the aircraft stands on does not depend on the view: behind the
// camera the carrier's deck holds it, and leaving that deck ends a launch.
TEST_F(Ships, ABoatOutsideTheViewStillHoldsItsDeck)
{
    place(0, 0.0f, 0.0f, 0.0f);
    flt[0].dob_x = 0.0, flt[0].dob_z = 100.0;  // over the deck, aft
    mnw.prd_FM = 0.0f;
    // a view towards the north from z = 1000: the carrier is behind it
    ren.view_xyz[0] = 0.0f, ren.view_xyz[2] = 1000.0f;
    ren.x0_cone_ground = -10.0f, ren.z0_cone_ground = 990.0f;
    ren.x1_cone_ground = -5000.0f, ren.z1_cone_ground = -4000.0f;
    ren.x2_cone_ground = 5000.0f, ren.z2_cone_ground = -4000.0f;
    ren.x3_cone_ground = 10.0f, ren.z3_cone_ground = 990.0f;
    ren.view_xyz[2] = 1000.0f;
    // behind the camera the view's footprint box ends at 1490 m
    place(0, 0.0f, 2000.0f, 0.0f);
    flt[0].dob_z = 2100.0;
    stg.cat_inprog = 1;
    auto pass = [] {
        env.over_carr = 0;
        ships_pass();
    };
    pass();
    EXPECT_EQ(env.over_carr, 1);
    EXPECT_EQ(stg.cat_inprog, 1);
    // behind the camera and off its deck: the launch is over
    flt[0].dob_z = 1600.0;
    pass();
    EXPECT_EQ(env.over_carr, 0);
    EXPECT_EQ(stg.cat_inprog, 0);

    // in view and over its deck: the flag, the launch goes on
    stg.cat_inprog = 1;
    place(0, 0.0f, 0.0f, 0.0f);
    flt[0].dob_z = 100.0;
    pass();
    EXPECT_EQ(env.over_carr, 1);
    EXPECT_EQ(stg.cat_inprog, 1);
    // in view and off its deck: the launch is over
    flt[0].dob_z = -400.0;
    pass();
    EXPECT_EQ(env.over_carr, 0);
    EXPECT_EQ(stg.cat_inprog, 0);
}

// The carrier's deck outlines turned by 36 headings, against the same
// outlines turned by shapely (tests/scenery_objects/ships_zone_reference.py).
TEST(ShipZones, TurnedOutlinesMatchTheReference)
{
    std::istringstream in(python_reference("tests/scenery_objects/ships_zone_reference.py"));
    std::vector<std::vector<float>> zones;
    std::string tag;
    int points = 0;
    while (in >> tag) {
        int k = 0;
        in >> k;
        if (tag == "Z") {
            int n = 0;
            in >> n;
            std::vector<float> c(std::size_t(2 * n));
            for (float& v : c) in >> v;
            zones.push_back(c);
            continue;
        }
        float psi = 0, x = 0, z = 0;
        int inside = 0;
        in >> psi >> x >> z >> inside;
        ASSERT_LT(std::size_t(k), zones.size());
        const std::vector<float>& c = zones[std::size_t(k)];
        const float r = psi * float(M_PI) / 180.0f;
        const int got = inside_zone_rotated(reinterpret_cast<const float(*)[2]>(c.data()), int(c.size() / 2), x, z,
                                            std::sin(r), std::cos(r));
        EXPECT_EQ(got, inside) << "zone " << k << " at " << psi << ": " << x << " " << z;
        points++;
    }
    EXPECT_EQ(zones.size(), 5u);
    EXPECT_EQ(points, 5 * 36 * 40);
}

TEST(ShipZones, APointOnAnEdgeOrADegenerateEdgeIsOutside)
{
    // the main deck's port edge, x = -19, seen on heading 0 and 90
    EXPECT_EQ(inside_cw_reg_rotated(-19, 160, -19, -56, -19.0f, 0.0f, 0.0f, 1.0f), 0);
    EXPECT_EQ(inside_cw_reg_rotated(-19, 160, -19, -56, -18.9f, 0.0f, 0.0f, 1.0f), 1);
    EXPECT_EQ(inside_cw_reg_rotated(-19, 160, -19, -56, -19.1f, 0.0f, 0.0f, 1.0f), 0);
    EXPECT_EQ(inside_cw_reg_rotated(-19, 160, -19, -56, 0.0f, -18.9f, 1.0f, 0.0f), 1);
    EXPECT_EQ(inside_cw_reg_rotated(5, 5, 5, 5, 0.0f, 0.0f, 0.0f, 1.0f), 0);
}

}  // namespace
