// Stores in the air: the forces of body, fins, chute and motor, the seeker
// values, coming down on the terrain or at the region's edge, the roll
// stabiliser, and the drag carried stores add to the aircraft.
#include "tests/flightmodel/stores/fm_stores_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Flies released stores and loads the aircraft with carried ones, in the two stages the flight
// model uses. force_weapons works out a slot's forces, burns its motor and finds whether it has
// come down; integ_weapons then moves it. The slot's action_mode decides its treatment: 0 carried,
// 1 flying, 2 down. flying() and carried() prepare a slot in the first two states, and the cases
// call one stage or both, then read the slot, the aircraft's axial force or the puffs.
class WeaponFlight : public ::testing::Test {
protected:
    void SetUp() override
    {
        ad_wpn_fixture();
        flt[0].cos_alph = flt[0].cos_beta = 1.0f;
    }

    // A released store at (0, 1000, 0) pointing north, at rest.
    static wpn_struct& flying(int en, int type = 22)
    {
        wpn_struct& w = ad_wpn_store(en, type);
        // ad_wpn_store leaves the slot carried, so the release has to come after it.
        w.action_mode = 1;
        w.y = 1000.0f;
        init_quaternion(0.0f, 0.0f, 0.0f, w.q);
        return w;
    }

    // A carried store with a body that has drag, moving north at 100 m/s.
    static wpn_struct& carried(int en)
    {
        wpn_struct& w = ad_wpn_store(en, 22);
        w.s_frn = 0.1f;
        w.mis_drag_co = 0.5f;
        w.vz = -100.0f;
        return w;
    }
};

bool all_finite(const wpn_struct& w)
{
    // Forces, moments and speeds only; position and attitude are not looked at.
    const float v[] = {w.fx_axis, w.fy_axis, w.fz_axis, w.L, w.M, w.N, w.V_msc, w.AV_msc};
    for (float x : v)
        if (!std::isfinite(x)) return false;
    return true;
}

TEST_F(WeaponFlight, AStoreAtRestInStillAirFeelsNothingAndStaysFinite)
{
    wpn_struct& w = flying(0);
    w.mis_fin_z[0] = 1.0f;
    w.mis_fin_cr[0] = w.mis_fin_ct[0] = 0.2f;
    w.mis_fin_semilen[0] = 0.3f;
    // One fin lies flat and one stands upright, so both pitch and yaw damping come into play.
    w.mis_fin_dihed[0][0] = 0.0f;
    w.mis_fin_dihed[0][1] = 90.0f;
    w.Qrad = 0.5f;  // turning with no airflow: the fin damping divides by 1
    w.Rrad = -0.5f;
    w.s_frn = 0.1f;
    w.mis_drag_co = 0.3f;
    force_weapons();
    EXPECT_TRUE(all_finite(w));
    EXPECT_EQ(w.fx_axis, 0.0f);
    // The store's weight is not among these forces: integ_weapons adds gravity itself, so fy_axis
    // is zero here.
    EXPECT_EQ(w.fy_axis, 0.0f);
    EXPECT_EQ(w.fz_axis, 0.0f);
    EXPECT_EQ(w.action_mode, 1);
}

TEST_F(WeaponFlight, TheMotorBurnsItsPhasesInOrderAndSmokesWhileBurning)
{
    mnw.prd_FM = 1.0f / 64.0f;  // exact in binary: the phases end on a sub-step
    wpn_struct& w = flying(0);
    w.mis_duration[0] = 2.0f;
    w.mis_duration[1] = 0.0f;
    w.mis_duration[2] = 3.0f;
    w.mis_thrust[0] = 1000.0f;
    w.mis_thrust[1] = 7000.0f;
    w.mis_thrust[2] = 500.0f;
    int burned[3] = {0, 0, 0}, other = 0;
    // Six seconds of sub-steps. mnw.totl_time stands still throughout, so the phases are timed by
    // the sub-steps and not by the clock.
    for (int k = 0; k < 6 * 64; k++) {
        const size_t puffs = ad_puffs.size();
        force_weapons();
        // Thrust points ahead, which is -z, so each phase shows as its own negative force.
        if (w.fz_axis == -1000.0f) burned[0]++;
        else if (w.fz_axis == -7000.0f) burned[1]++;
        else if (w.fz_axis == -500.0f) burned[2]++;
        else other++;
        EXPECT_EQ(ad_puffs.size() - puffs, (w.fz_axis != 0.0f) ? 1u : 0u) << "sub-step " << k;
    }
    EXPECT_EQ(burned[0], 2 * 64);
    // A phase without duration is passed over, whatever its thrust: not one sub-step sees the 7000
    // N.
    EXPECT_EQ(burned[1], 0);
    EXPECT_EQ(burned[2], 3 * 64);
    // 128 + 192 burning sub-steps out of 384 leave the last second without thrust.
    EXPECT_EQ(other, 64);
    ASSERT_FALSE(ad_puffs.empty());
    EXPECT_EQ(ad_puffs[0].color, 0);
    EXPECT_FLOAT_EQ(ad_puffs[0].size, 10.0f * 0.04f);  // sqrt of 100 kg
}

TEST_F(WeaponFlight, TheChuteDragsAlongTheRelativeWindFromRelease)
{
    wpn_struct& w = flying(0);
    w.mis_drag_chute_S = 2.0f;
    w.vx = 30.0f;
    w.vz = -40.0f;
    atm.wind_X_msc = 30.0f;  // the air moves with the store sideways: 40 m/s from ahead
    force_weapons();
    // 0.5 x 1.225 x 40^2 x 2 = 1960 N towards the tail, +z. The store has no other area that could
    // add to it.
    EXPECT_NEAR(w.fz_axis, 0.5f * 1.225f * 40.0f * 40.0f * 2.0f, 0.05f);
    EXPECT_NEAR(w.fx_axis, 0.0f, 1e-3f);
    EXPECT_NEAR(w.fy_axis, 0.0f, 1e-3f);
    EXPECT_NEAR(w.chute_vector_wrl[0], 0.0f, 1e-6f);
    EXPECT_NEAR(w.chute_vector_wrl[1], 0.0f, 1e-6f);
    EXPECT_NEAR(w.chute_vector_wrl[2], 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(w.AV_msc, 40.0f);
    // Speed over the ground from 30 and 40 is 50 m/s; only the speed through the air leaves out
    // the wind.
    EXPECT_FLOAT_EQ(w.V_msc, 50.0f);
}

TEST_F(WeaponFlight, AStoreComesDownAtTheRegionEdgeOrOnTheTerrain)
{
    struct Case {
        float x, z, y, terrain;
        int mode;
        float y_after;
    };
    const Case cases[] = {
        {100000.0f, 0.0f, 1000.0f, 0.0f, 1, 1000.0f},  // on the edge: still inside
        {100001.0f, 0.0f, 1000.0f, 0.0f, 2, 1000.0f},  // beyond: down where it is, in the air
        {0.0f, -100010.0f, 1000.0f, 0.0f, 2, 1000.0f},
        {0.0f, 0.0f, 400.0f, 500.0f, 2, 500.0f},  // below the terrain: put on it
        {0.0f, 0.0f, 500.0f, 500.0f, 1, 500.0f},
    };
    for (const Case& c : cases) {
        ad_wpn_fixture();
        wpn_struct& w = flying(0);
        w.x = c.x;
        w.z = c.z;
        w.y = c.y;
        // Has to follow ad_wpn_fixture, which puts the terrain back to -10000.
        ad_terrain_y = c.terrain;
        mnw.totl_time = 321.0f;
        force_weapons();
        EXPECT_EQ(w.action_mode, c.mode) << c.x << " " << c.z << " " << c.y;
        EXPECT_EQ(w.y, c.y_after) << c.x << " " << c.z << " " << c.y;
        // Only meeting the terrain stamps the time. A store that leaves the region is down as
        // well, but its impact_time stays 0.
        EXPECT_EQ(w.impact_time, (c.y < c.terrain) ? 321.0f : 0.0f);
    }
    // the terrain alone counts, not decks or objects on it
    EXPECT_EQ(ad_terrain_mode, 0);
}

TEST_F(WeaponFlight, AStoreComingDownEndsTheWeaponStepForThatSubStep)
{
    // The store that comes down sits in the lowest slot, so the carried store and the gun are
    // still to be dealt with when it ends the sub-step.
    wpn_struct& down = flying(0);
    down.y = -20000.0f;  // below the terrain
    carried(1);
    stg.gun_armed = 1;
    wpn_struct& gun = veh[0].wpn[2];
    gun.type = 3;
    gun.bul_rounds = 10.0f;
    gun.bul_rounds_per_sec = 10.0f;
    gun.total_weapon_mass_max = 0.1f;
    vec_bro.push_back(vec_bro_struct{});
    vec_bro[0].type = 3;
    vec_bro[0].mass = 1.0f;
    vec_bro[0].y = 500.0f;
    start_fire();
    force_weapons();
    EXPECT_EQ(down.action_mode, 2);
    EXPECT_EQ(flt[0].faxil_aero_acf, 0.0f);  // the carried store after it added nothing
    EXPECT_EQ(vec_bro.size(), 1u);           // no shot
    EXPECT_EQ(vec_bro[0].y, 500.0f);         // the pool stood still
    // The store is now down and no longer flown, so the same call goes on to the carried store,
    // the gun and the pool.
    force_weapons();
    EXPECT_GT(flt[0].faxil_aero_acf, 0.0f);
    EXPECT_EQ(vec_bro.size(), 2u);
    EXPECT_LT(vec_bro[0].y, 500.0f);
}

// The frame's integration re-attaches what is carried, flies what is
// released and leaves what is down where it lies.
TEST_F(WeaponFlight, TheFrameIntegrationTreatsEachSlotByItsState)
{
    flt[0].dob_x = 10.0;
    flt[0].dob_y = 20.0;
    flt[0].dob_z = 30.0;
    // Slots 2 and 3 get a rack as well: if they were wrongly re-attached, they would jump to the
    // aircraft at y = 19.
    veh[0].y_wpn_att[0] = veh[0].y_wpn_att[1] = veh[0].y_wpn_att[2] = veh[0].y_wpn_att[3] = -1.0f;
    ad_wpn_store(0, 22);                 // carried
    // With free_flyer at 0 the slot is carried even though its mode says flying.
    ad_wpn_store(1, 22).free_flyer = 0;  // carried, whatever its mode
    veh[0].wpn[1].action_mode = 1;
    wpn_struct& air = flying(2);
    air.vz = -100.0f;
    wpn_struct& down = flying(3);
    down.action_mode = 2;
    down.vz = -100.0f;
    mnw.prd_FM = 0.02f;
    integ_weapons(0);
    for (int en : {0, 1}) {
        EXPECT_FLOAT_EQ(veh[0].wpn[en].x, 10.0f) << en;
        EXPECT_FLOAT_EQ(veh[0].wpn[en].y, 19.0f) << en;
        EXPECT_FLOAT_EQ(veh[0].wpn[en].z, 30.0f) << en;
    }
    // One frame of 0.02 s at 100 m/s. force_weapons was not called, so gravity alone changes the
    // velocity.
    EXPECT_FLOAT_EQ(air.z, -2.0f);
    EXPECT_FLOAT_EQ(air.vy, -con.g * 0.02f);
    EXPECT_EQ(down.z, 0.0f);
    EXPECT_EQ(down.y, 1000.0f);
}

TEST_F(WeaponFlight, TheRollStabiliserSetsTheRollRateFromTheBank)
{
    // The rate is -0.01 for each degree of bank, held within 0.3 either way: 10 degrees give -0.1,
    // while 45 would give -0.45 and is cut to -0.3.
    const float cases[][2] = {{45.0f, -0.3f}, {10.0f, -0.1f}, {-20.0f, 0.2f}, {-90.0f, 0.3f}};
    for (const auto& c : cases) {
        ad_wpn_fixture();
        wpn_struct& w = flying(0);
        // Set by hand while q still says level, so the rate must come from phi_wrl as it stands
        // when integ_weapons is called.
        w.phi_wrl = c[0];
        w.L = 1.0e6f;  // whatever the roll moment
        integ_weapons(0);
        EXPECT_FLOAT_EQ(w.Prad, c[1]) << c[0];
    }
}

TEST_F(WeaponFlight, SeekingWeaponsReportBearingsToTheTargetButDoNotSteer)
{
    struct Case {
        int type, p_targ;
        bool seeks;
    };
    // The last two rows have a seeking type but a p_targ that names no target, and must act like
    // the types that do not seek.
    const Case cases[] = {{8, 1, true}, {9, 1, true}, {10, 1, true}, {15, 1, true}, {20, 1, true}, {22, 1, false}, {14, 1, false}, {9, 12, false}, {9, -1, false}};
    for (const Case& c : cases) {
        ad_wpn_fixture();
        stg.p_targ = c.p_targ;
        // 1,000 m east and 1,000 m north at the store's own height: bearing 45 degrees, elevation
        // 0, distance 1000 x sqrt 2.
        flt[1].dob_x = 1000.0;
        flt[1].dob_y = 1000.0;
        flt[1].dob_z = -1000.0;
        wpn_struct& w = flying(0, c.type);
        // A value other than zero to start from: seeking sets both ratios to zero, not seeking
        // leaves them alone.
        w.rudd_rat = w.elev_rat = 0.7f;
        force_weapons();
        if (c.seeks) {
            EXPECT_NEAR(w.del_psi, 45.0f, 1e-3f) << c.type;
            EXPECT_NEAR(w.del_the, 0.0f, 1e-3f) << c.type;
            EXPECT_NEAR(w.dist_targ, 1414.2136f, 1e-2f) << c.type;
            EXPECT_EQ(w.rudd_rat, 0.0f) << c.type;
            EXPECT_EQ(w.elev_rat, 0.0f) << c.type;
        } else {
            EXPECT_EQ(w.del_psi, 0.0f) << c.type << " " << c.p_targ;
            EXPECT_EQ(w.rudd_rat, 0.7f) << c.type << " " << c.p_targ;
        }
    }
}

TEST_F(WeaponFlight, AStoreInARetractedGearWellAddsNoDrag)
{
    carried(0);
    veh[0].wpn_att_con[0] = 14;  // leg 69
    veh[0].gear_deploy[69] = 0.0f;
    force_weapons();
    EXPECT_EQ(flt[0].faxil_aero_acf, 0.0f);
    veh[0].gear_deploy[69] = 1.0f;
    force_weapons();
    // the body's drag at 100 m/s: 0.5 x 1.225 x 100^2 x 0.5 x 0.1
    EXPECT_NEAR(flt[0].faxil_aero_acf, 306.25f, 0.5f);
}

TEST_F(WeaponFlight, FinsOfOneCentimetreOrLessAreIgnored)
{
    struct Case {
        float cr, ct, semilen;
        bool counts;
    };
    // The limit is strict: a span of 0.01 is ignored, 0.011 counts. Chords of 0.02 and 0 count
    // although their mean is the same 0.01 as in the ignored second row, so the rule is not about
    // the mean.
    const Case cases[] = {{0.2f, 0.1f, 0.3f, true}, {0.01f, 0.01f, 0.3f, false}, {0.02f, 0.0f, 0.3f, true}, {0.2f, 0.1f, 0.01f, false}, {0.2f, 0.1f, 0.011f, true}};
    for (const Case& c : cases) {
        ad_wpn_fixture();
        wpn_struct& w = flying(0);
        w.vz = -100.0f;
        // The body has no area of its own, so any fy_axis must come from the fin.
        w.vy = -10.0f;  // some angle of attack
        w.mis_fin_z[0] = 1.0f;
        w.mis_fin_cr[0] = c.cr;
        w.mis_fin_ct[0] = c.ct;
        w.mis_fin_semilen[0] = c.semilen;
        force_weapons();
        if (c.counts)
            EXPECT_NE(w.fy_axis, 0.0f) << c.cr << " " << c.ct << " " << c.semilen;
        else
            EXPECT_EQ(w.fy_axis, 0.0f) << c.cr << " " << c.ct << " " << c.semilen;
    }
}

TEST_F(WeaponFlight, TheOneCycleDumpCarriesEachCarriedStoresForces)
{
    carried(0);
    carried(3);
    // cyc is shared by the whole program: whatever held it before is closed and its error flags
    // dropped before it is opened here.
    if (cyc.is_open()) cyc.close();
    cyc.clear();
    // Binary, so that line ends are written as they are and the text searched for below matches
    // byte for byte.
    cyc.open("Aviora.out", std::ios::out | std::ios::trunc | std::ios::binary);
    mnw.cyc_out = 1;
    force_weapons();
    mnw.cyc_out = 0;
    // Closing flushes the text to the file before it is read back.
    cyc.close();
    std::ifstream in("Aviora.out", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    // Both stores have the same body and speed, so their sets read alike and are told apart only
    // by their place in the file. The drag is 0.5 x 1.225 x 100^2 x 0.5 x 0.1 = 306.25 N.
    const std::string set =
        "   carried-weapon aero drag force=    306.25 N.\n"
        "   carried-weapon aero side force=      0.00 N.\n"
        "   carried-weapon aero lift force=      0.00 N.\n\n";
    const std::string after = "After weapon:\n";
    const size_t first = s.find(set);
    ASSERT_NE(first, std::string::npos) << s;
    const size_t second = s.find(set, first + 1);
    ASSERT_NE(second, std::string::npos) << s;
    // No third set: the empty slots print nothing.
    EXPECT_EQ(s.find(set, second + 1), std::string::npos);
    // each set is followed by the aircraft's totals
    const size_t report = s.find(after, first);
    // The totals come between the two sets and once more after the second, not just once at the
    // end.
    EXPECT_LT(report, second);
    EXPECT_NE(s.find(after, second), std::string::npos);
    EXPECT_EQ(s.find(after, s.find(after, second) + 1), std::string::npos);
}

TEST_F(WeaponFlight, AStoreWithoutMassOrInertiaIsNotFlown)
{
    struct Case {
        float m, jxx, jyy, jzz;
    };
    const Case cases[] = {{0.0f, 1, 1, 1}, {-5.0f, 1, 1, 1}, {100.0f, 0, 1, 1}, {100.0f, 1, -1, 1}, {100.0f, 1, 1, 0}};
    for (const Case& c : cases) {
        ad_wpn_fixture();
        wpn_struct& w = flying(0);
        w.total_weapon_mass_now = c.m;
        w.Jxx_unitmass = c.jxx;
        w.Jyy_unitmass = c.jyy;
        w.Jzz_unitmass = c.jzz;
        // Speed and drag make sure there is a force that a zero mass or inertia would turn into
        // infinities.
        w.vz = -100.0f;
        w.s_frn = 0.1f;
        w.mis_drag_co = 0.5f;
        force_weapons();
        integ_weapons(0);
        EXPECT_TRUE(all_finite(w)) << c.m;
        EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y) && std::isfinite(w.z) && std::isfinite(w.q[0]));
        // Exactly the starting height: not even gravity moves a store that is not flown.
        EXPECT_EQ(w.y, 1000.0f) << c.m;
    }
}

}  // namespace
