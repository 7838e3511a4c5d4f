// Gun and rocket projectiles: shots into the pool by rate and rounds, their
// launch, motor, drag and smoke, reuse of freed elements, and the flight of
// stores and bullets against closed forms and a scipy integration
// (tests/flightmodel/stores/bro_drag_reference.py).
#include "tests/flightmodel/stores/fm_stores_fixture.h"
#include "tests/support/outside_program.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Fires guns and rocket pods and flies what they launch, all through force_weapons, which both
// adds shots to vec_bro and moves the bodies in it by mnw.prd_FM. An element with type 0 is free:
// the vector keeps its place for a later shot, so live() and the vector's size can differ. Cases
// either run whole frames through frames(), which re-attaches the gun first, or set a slot or a
// body by hand and call force_weapons directly. Those that call ad_wpn_fixture again must arm the
// weapons and set the air afterwards.
class Projectiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        ad_wpn_fixture();
        stg.gun_armed = stg.roc_armed = 1;
    }

    // A gun in slot en, carried at the aircraft's position and speed.
    static wpn_struct& gun(int en, float rate = 100.0f, float rounds = 1000.0f)
    {
        wpn_struct& w = veh[0].wpn[en];
        w.type = 3;
        w.bul_rounds_per_sec = rate;
        w.bul_rounds = rounds;
        w.bul_muzzle_speed = 800.0f;
        w.bul_area = 0.0005f;
        w.total_weapon_mass_max = 0.1f;
        return w;
    }

    // n frames of 1/32 s, `steps` weapon steps each (two, more on the
    // ground at a long frame), the key held.
    static void frames(int n, int steps = 2)
    {
        // The key is never released here, so it is still down when the helper returns.
        start_fire();
        for (int f = 0; f < n; f++) {
            mnw.totl_time += 1.0f / 32.0f;
            // The sub-steps share the frame's 1/32 s: two of them last 1/64 s each, eight last
            // 1/256 s.
            mnw.prd_FM = 1.0f / (32.0f * float(steps));
            // Gives the slot the aircraft's present position and motion before any shot leaves
            // from it.
            attach_weapon(0, 0);
            for (int k = 0; k < steps; k++) force_weapons();
        }
    }

    static int live()
    {
        int n = 0;
        for (const vec_bro_struct& b : vec_bro) n += b.type != 0;
        return n;
    }
};

TEST_F(Projectiles, AFastGunFiresOnceASubStepAndStopsWithItsRounds)
{
    gun(0);
    frames(10);
    // 100 rounds a second is more than the 64 sub-steps a second, so each of the 10 x 2 sub-steps
    // gives one shot.
    EXPECT_EQ(live(), 20);
    ad_wpn_fixture();
    stg.gun_armed = 1;
    wpn_struct& w = gun(0, 100.0f, 3.0f);
    frames(10);
    EXPECT_EQ(live(), 3);
    // The rounds stop at exactly zero, though the key stays down for 17 more sub-steps.
    EXPECT_EQ(w.bul_rounds, 0.0f);
    EXPECT_EQ(w.action_mode, 0);
}

// A gun faster than the sub-steps fires once in each of them, however many
// a frame takes.
TEST_F(Projectiles, AFastGunFiresInEverySubStepOfALongFrame)
{
    for (const int steps : {2, 4, 8}) {
        SCOPED_TRACE(std::to_string(steps) + " sub-steps a frame");
        ad_wpn_fixture();
        stg.gun_armed = 1;
        // 1000 rounds a second outruns even the 256 sub-steps a second of the longest frame, and
        // the default 1000 rounds outlast its 80 shots.
        gun(0, 1000.0f);
        frames(10, steps);
        EXPECT_EQ(live(), 10 * steps);
    }
}

TEST_F(Projectiles, AGunWithoutRateOrShotMassDoesNotFire)
{
    // Rate, then shot mass: each is zero or negative in turn while the other is good.
    const float cases[][2] = {{0.0f, 0.1f}, {-5.0f, 0.1f}, {100.0f, 0.0f}, {100.0f, -1.0f}};
    for (const auto& c : cases) {
        ad_wpn_fixture();
        stg.gun_armed = 1;
        gun(0, c[0]).total_weapon_mass_max = c[1];
        frames(5);
        // An empty pool says more than live() == 0: no element was even made.
        EXPECT_TRUE(vec_bro.empty()) << c[0] << " " << c[1];
    }
}

TEST_F(Projectiles, ShotsLeaveAlongTheBarrelAtMuzzleSpeedPlusTheAircrafts)
{
    struct Case {
        float psi, psi_acf, the_acf;
        float rx, ry, rz;
    };
    const float s10 = std::sin(10.0f * con.degtorad), c10 = std::cos(10.0f * con.degtorad);
    // The expected direction is the aircraft's heading with the barrel's own angles added. Ten
    // degrees up from north gives y = sin 10 and z = -cos 10.
    const Case cases[] = {
        {90.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 10.0f, 0.0f, s10, -c10},
        {0.0f, 90.0f, 0.0f, 1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        ad_wpn_fixture();
        stg.gun_armed = 1;
        con.lcl_sig = 0.0f;  // no drag for the one step it flies
        ad_wpn_pose(c.psi, 0.0f, 0.0f);
        wpn_struct& w = gun(0);
        // The slot's motion and angles are set by hand. A call to attach_weapon would overwrite
        // them with the aircraft's and the rack's.
        w.vx = 100.0f * c.rx;
        w.vy = 100.0f * c.ry;
        w.vz = 100.0f * c.rz;
        w.psi_acf = c.psi_acf;
        w.the_acf = c.the_acf;
        start_fire();
        force_weapons();
        ASSERT_EQ(vec_bro.size(), 1u);
        const vec_bro_struct& b = vec_bro[0];
        EXPECT_NEAR(b.ratx, c.rx, 1e-6f) << c.psi;
        EXPECT_NEAR(b.raty, c.ry, 1e-6f) << c.psi;
        EXPECT_NEAR(b.ratz, c.rz, 1e-6f) << c.psi;
        EXPECT_NEAR(b.vx, 900.0f * c.rx, 1e-3f) << c.psi;
        // 800 muzzle + 100 aircraft = 900 m/s along the barrel. The shot is already flown in the
        // sub-step that fires it, so one step of gravity has come off vy.
        EXPECT_NEAR(b.vy, 900.0f * c.ry - con.g * mnw.prd_FM, 1e-3f) << c.psi;
        EXPECT_NEAR(b.vz, 900.0f * c.rz, 1e-3f) << c.psi;
        EXPECT_EQ(b.type, 3);
        EXPECT_FLOAT_EQ(b.mass, 0.1f);
        EXPECT_FLOAT_EQ(b.S, 0.0005f);
    }
}

TEST_F(Projectiles, TheMuzzlePuffGrowsWithTheShotsMass)
{
    gun(0);
    start_fire();
    force_weapons();
    ASSERT_EQ(ad_puffs.size(), 1u);
    // 1.2649 is 4 times the square root of the shot's 0.1 kg.
    EXPECT_NEAR(ad_puffs[0].size, 1.2649f, 1e-4f);
    EXPECT_EQ(ad_puffs[0].color, 0);
    // drifting with a tenth of the shot's launch velocity
    EXPECT_NEAR(ad_puffs[0].vz, -80.0f, 1e-3f);
}

TEST_F(Projectiles, ARocketBurnsAlongItsLaunchSmokingEverySubStepThenCoasts)
{
    con.lcl_sig = 0.0f;
    ad_wpn_pose(90.0f, 0.0f, 0.0f);
    wpn_struct& pod = veh[0].wpn[0];
    pod.type = 4;
    pod.bul_rounds = 1.0f;
    pod.bul_rounds_per_sec = 1.0f;
    pod.total_weapon_mass_max = 10.0f;
    pod.mis_duration[0] = 1.5f;
    pod.mis_thrust[0] = 2000.0f;
    mnw.prd_FM = 1.0f / 64.0f;
    start_fire();
    force_weapons();
    // With the key up no further shot can grow the vector, which would leave the reference r below
    // dangling.
    stop_fire();
    ASSERT_EQ(vec_bro.size(), 1u);
    const vec_bro_struct& r = vec_bro[0];
    int smoky = 0;
    // 191 more sub-steps after the firing one make 192, or 3 s: half of it burning, half coasting.
    for (int k = 1; k < 3 * 64; k++) {
        const size_t puffs = ad_puffs.size();
        force_weapons();
        smoky += int(ad_puffs.size() - puffs);
        if (ad_puffs.size() > puffs) {
            EXPECT_EQ(ad_puffs.back().color, 8);
        }
    }
    EXPECT_EQ(smoky + 1, 96);                          // 1.5 s of 1/64 s sub-steps, the first in the firing step
    // 2000 N on 10 kg is 200 m/s2, for 1.5 s 300 m/s. Gravity acts through all 3 s, hence the 3.0
    // in vy.
    EXPECT_NEAR(r.vx, 2000.0f / 10.0f * 1.5f, 1e-2f);  // thrust along the launch only
    EXPECT_NEAR(r.vz, 0.0f, 1e-4f);
    EXPECT_NEAR(r.vy, -con.g * 3.0f, 1e-2f);
    EXPECT_NEAR(ad_puffs.back().size, 0.1f * std::sqrt(10.0f), 1e-5f);
}

TEST_F(Projectiles, ABodyAtRestFeelsNoDrag)
{
    vec_bro.push_back(vec_bro_struct{});
    vec_bro_struct& b = vec_bro[0];
    b.type = 3;
    b.mass = 0.1f;
    // A huge area on a light body, so that the least drag would show in the velocity.
    b.S = 10.0f;
    b.y = 100.0f;
    force_weapons();
    EXPECT_EQ(b.vx, 0.0f);
    EXPECT_EQ(b.vz, 0.0f);
    EXPECT_FLOAT_EQ(b.vy, -con.g * mnw.prd_FM);
    EXPECT_EQ(ad_terrain_mode, 0);  // the terrain alone, no decks or objects
}

TEST_F(Projectiles, FreedElementsAreReusedLowestFirst)
{
    ad_terrain_y = 0.0f;
    vec_bro.resize(4);
    for (int k = 0; k < 4; k++) {
        vec_bro[k].type = 3;
        vec_bro[k].mass = 0.1f;
        // The middle two start below the terrain at 0, the others far above it.
        vec_bro[k].y = (k == 1 || k == 2) ? -1.0f : 5000.0f;
    }
    force_weapons();  // two reach the terrain
    EXPECT_EQ(vec_bro[1].type, 0);
    EXPECT_EQ(vec_bro[2].type, 0);
    gun(0).y = 1000.0f;
    frames(2);  // four shots
    // Two of the four shots take the freed elements and two are appended: 4 + 2 = 6.
    ASSERT_EQ(vec_bro.size(), 6u);
    for (int k = 0; k < 6; k++) EXPECT_EQ(vec_bro[k].type, 3) << k;
    EXPECT_GT(vec_bro[1].y, 900.0f);  // a shot, not the old body
    EXPECT_GT(vec_bro[2].y, 900.0f);
}

TEST_F(Projectiles, BodiesLeaveOnlyIntoTheTerrainAndNeverAsNumbersGoneBad)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    vec_bro.resize(4);
    for (vec_bro_struct& b : vec_bro) {
        b.type = 4;
        b.mass = 1.0f;
        b.y = 100.0f;
        // Every body has a burning motor, so the puffs tell which of them were still flown.
        b.burn_duration[0] = 1.0f;
        b.burn_thrust[0] = 10.0f;
        b.ratx = 1.0f;
    }
    vec_bro[0].x = env.hi_x + 5000.0f;  // far outside the region: flies on
    vec_bro[1].mass = 0.0f;             // no mass
    vec_bro[2].vx = nan;
    force_weapons();
    EXPECT_EQ(vec_bro[0].type, 4);
    // Zero mass and a NaN velocity each free the element before it lays a puff, so no bad number
    // reaches the smoke.
    EXPECT_EQ(vec_bro[1].type, 0);
    EXPECT_EQ(vec_bro[2].type, 0);
    EXPECT_EQ(vec_bro[3].type, 4);
    EXPECT_EQ(ad_puffs.size(), 2u);  // the two still flying smoke
    for (const ad_puff& p : ad_puffs) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.vx));
}

// Released level over flat terrain at 50 frames a second, with no air: the
// store and a bullet fall as in a vacuum.
TEST_F(Projectiles, StoresAndBulletsInVacuumFollowTheClosedForm)
{
    // Both the density and its ratio go to zero. Body area and drag coefficient stay real below,
    // so it is the missing air that removes the drag.
    con.lcl_r_met = con.lcl_sig = 0.0f;
    ad_terrain_y = 0.0f;
    wpn_struct& w = ad_wpn_store(0, 22);
    w.action_mode = 1;
    w.y = 3000.0f;
    w.vz = -200.0f;
    w.s_frn = 0.1f;
    w.mis_drag_co = 0.3f;
    init_quaternion(0.0f, 0.0f, 0.0f, w.q);
    vec_bro.push_back(vec_bro_struct{});
    vec_bro[0].type = 3;
    vec_bro[0].mass = 0.1f;
    vec_bro[0].S = 0.0005f;
    vec_bro[0].y = 3000.0f;
    vec_bro[0].vz = -800.0f;
    const float g = con.g;
    int frame = 0;
    for (int t : {10, 20}) {
        // frame carries on from one check to the next: 500 frames to 10 s, 500 more to 20 s.
        for (; frame < t * 50; frame++) {
            // Bullets move in force_weapons, twice 0.01 s, the store in integ_weapons, once 0.02
            // s. Both read the same prd_FM, so it must be set before each; left at 0.02 the bullet
            // would fly twice as far.
            mnw.prd_FM = 0.01f;
            force_weapons();
            force_weapons();
            mnw.prd_FM = 0.02f;
            integ_weapons(0);
            mnw.totl_time += 0.02f;
        }
        // About 490 m after 10 s and 1,960 m after 20 s, so from 3,000 m both are still above the
        // terrain at 0.
        const float drop = 0.5f * g * float(t * t);
        EXPECT_NEAR(-w.z, 200.0f * t, 0.005f * 200.0f * t) << t;
        EXPECT_NEAR(3000.0f - w.y, drop, 0.005f * drop) << t;
        EXPECT_NEAR(-vec_bro[0].z, 800.0f * t, 0.005f * 800.0f * t) << t;
        EXPECT_NEAR(3000.0f - vec_bro[0].y, drop, 0.005f * drop) << t;
        EXPECT_EQ(w.action_mode, 1);
        EXPECT_EQ(vec_bro[0].type, 3);
    }
}

TEST_F(Projectiles, TheDragModelMatchesAnOutsideIntegration)
{
    struct Case {
        float S, mass, vx, vy, vz;
    };
    const Case cases[] = {{0.0005f, 0.05f, 700.0f, 50.0f, -300.0f}, {0.01f, 2.0f, 0.0f, 200.0f, -400.0f}};
    for (const Case& c : cases) {
        ad_wpn_fixture();
        con.lcl_sig = 1.0f;
        vec_bro.push_back(vec_bro_struct{});
        vec_bro_struct& b = vec_bro[0];
        b.type = 3;
        b.S = c.S;
        b.mass = c.mass;
        b.vx = c.vx;
        b.vy = c.vy;
        b.vz = c.vz;
        mnw.prd_FM = 0.01f;
        // 300 steps of 0.01 s are the 3 s given as the script's last argument.
        for (int k = 0; k < 300; k++) force_weapons();
        char q[160];
        // Nine significant digits carry a float through text unchanged. The literal 1 is the
        // density ratio and must agree with con.lcl_sig above.
        std::snprintf(q, sizeof q, "%.9g %.9g 1 %.9g %.9g %.9g %.9g 3", double(c.S), double(c.mass), double(con.g),
                      double(c.vx), double(c.vy), double(c.vz));
        const auto rows = outside_rows(python_reference("tests/flightmodel/stores/bro_drag_reference.py", {q}));
        ASSERT_FALSE(rows.empty());
        ASSERT_EQ(rows[0].size(), 6u);
        const auto& r = rows[0];
        // The tolerance is 1% of the whole distance or speed, so a component near zero is not held
        // to a tiny error of its own.
        const double dist = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
        const double speed = std::sqrt(r[3] * r[3] + r[4] * r[4] + r[5] * r[5]);
        EXPECT_NEAR(b.x, r[0], 0.01 * dist) << c.S;
        EXPECT_NEAR(b.y, r[1], 0.01 * dist) << c.S;
        EXPECT_NEAR(b.z, r[2], 0.01 * dist) << c.S;
        EXPECT_NEAR(b.vx, r[3], 0.01 * speed) << c.S;
        EXPECT_NEAR(b.vy, r[4], 0.01 * speed) << c.S;
        EXPECT_NEAR(b.vz, r[5], 0.01 * speed) << c.S;
    }
}

}  // namespace
