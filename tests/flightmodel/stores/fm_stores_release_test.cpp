// The trigger: which store the fire key releases, under which arming switch,
// fire mode and ripple rate; guns and lasers fire only while it is held.
#include "tests/flightmodel/stores/fm_stores_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Loads weapon slots of vehicle 0, works the fire key and reads back from the slots which stores
// went. ad_wpn_fixture sets the starting state before each test, and again inside the tests that
// loop over cases, ahead of the switches and stores a case needs. Single presses go through
// ad_wpn_press; tests that care about a held key call start_fire, run force_weapons step by step
// and end with stop_fire. A nonzero action_mode is taken as the sign of a release.
class WeaponRelease : public ::testing::Test {
protected:
    void SetUp() override { ad_wpn_fixture(); }

    // The slots whose action_mode is nonzero.
    static std::vector<int> released()
    {
        // Slots are listed in ascending order whatever the order of release, so back() is the
        // highest slot that has gone, not the latest.
        std::vector<int> out;
        for (int en = 0; en < VEH_WPN_SLOTS; en++)
            if (veh[0].wpn[en].action_mode) out.push_back(en);
        return out;
    }
};

TEST_F(WeaponRelease, AirToAirMissilesGoOnePerPressInSlotOrder)
{
    stg.mis_armed = 1;
    for (int en : {2, 5, 9}) ad_wpn_store(en, 9);
    ad_wpn_press();
    EXPECT_EQ(released(), (std::vector<int>{2}));
    start_fire();  // a press held long: still one missile
    for (int k = 0; k < 50; k++) force_weapons();
    stop_fire();
    force_weapons();
    EXPECT_EQ(released(), (std::vector<int>{2, 5}));
    ad_wpn_press();
    EXPECT_EQ(released(), (std::vector<int>{2, 5, 9}));
}

TEST_F(WeaponRelease, ModeZeroReleasesOneBombAPressInSlotOrder)
{
    stg.bom_armed = 1;
    stg.fire_mode = 0;
    for (int en = 0; en < 4; en++) ad_wpn_store(en, 22);
    for (int press = 1; press <= 4; press++) {
        ad_wpn_press();
        // The assert stops the test before back() could be called on an empty list. Count and
        // highest slot together fix the whole set: three slots of which the highest is 2 can only
        // be 0, 1 and 2.
        ASSERT_EQ(int(released().size()), press);
        EXPECT_EQ(released().back(), press - 1);
    }
}

// Mode 1: the first store and its mirror twin, looked for only in the next slot.
TEST_F(WeaponRelease, ModeOneReleasesTheMirroredTwinInTheNextSlotOnly)
{
    struct Case {
        int twin_slot;
        float twin_x;
        std::vector<int> expect;
    };
    // The first store hangs in slot 4 at x -2.0. A twin in slot 5 at 2.0 goes with it; at 2.5 it
    // is no mirror image, and in slot 6 it mirrors but is not next.
    const Case cases[] = {
        {5, 2.0f, {4, 5}},
        {5, 2.5f, {4}},
        {6, 2.0f, {4}},
    };
    for (const Case& c : cases) {
        ad_wpn_fixture();
        stg.bom_armed = 1;
        stg.fire_mode = 1;
        ad_wpn_store(4, 22);
        ad_wpn_store(c.twin_slot, 22);
        veh[0].x_wpn_att[4] = -2.0f;
        veh[0].x_wpn_att[c.twin_slot] = c.twin_x;
        // Equal y and z leave x as the only thing that can spoil the match.
        veh[0].y_wpn_att[4] = veh[0].y_wpn_att[c.twin_slot] = -0.5f;
        veh[0].z_wpn_att[4] = veh[0].z_wpn_att[c.twin_slot] = 1.0f;
        ad_wpn_press();
        EXPECT_EQ(released(), c.expect) << "twin in slot " << c.twin_slot << " at x " << c.twin_x;
    }
    // the last slot has no next slot to look in
    ad_wpn_fixture();
    stg.bom_armed = 1;
    stg.fire_mode = 1;
    ad_wpn_store(23, 22);
    ad_wpn_press();
    EXPECT_EQ(released(), (std::vector<int>{23}));
}

TEST_F(WeaponRelease, ModeTwoRipplesWhileHeldStrictlyAfterTheTimer)
{
    stg.bom_armed = 1;
    stg.fire_mode = 2;
    stg.fire_rate = 1;  // 0.5 s
    for (int en = 0; en < 8; en++) ad_wpn_store(en, 22);
    const float frame = 0.02f, t0 = mnw.totl_time;
    std::vector<float> times;
    start_fire();
    for (int f = 0; f * frame < 1.2f; f++) {
        // Both force_weapons steps of a frame see the same totl_time, which moves on only after
        // them. Releases can therefore fall only on frame times, for instance 0, 0.52 and 1.04 s.
        mnw.prd_FM = frame * 0.5f;
        for (int sub = 0; sub < 2; sub++) {
            const size_t before = released().size();
            force_weapons();
            if (released().size() > before) times.push_back(mnw.totl_time - t0);
        }
        mnw.totl_time += frame;
    }
    stop_fire();
    ASSERT_EQ(times.size(), 3u);
    EXPECT_FLOAT_EQ(times[0], 0.0f);
    EXPECT_GT(times[1], 0.5f);
    EXPECT_LE(times[1], 0.5f + frame + 1e-4f);
    // Each wait may overrun by up to one frame, and the next wait counts from the late release, so
    // the third release is allowed two frames: 1.0 + 0.04 s.
    EXPECT_GT(times[2], 1.0f);
    EXPECT_LE(times[2], 1.0f + 2 * frame + 1e-4f);
}

TEST_F(WeaponRelease, ModeThreeReleasesEveryAirToGroundStoreAndMissilesKeepTheirOwnSwitch)
{
    stg.bom_armed = 1;
    stg.fire_mode = 3;
    // The index is the slot. Types 9, 23 and 30 in slots 2, 7 and 8 stay at the first press; the
    // missile switch then adds slot 2 alone.
    const int types[] = {22, 15, 9, 19, 20, 14, 21, 23, 30};
    for (int en = 0; en < 9; en++) ad_wpn_store(en, types[en]);
    ad_wpn_press();
    EXPECT_EQ(released(), (std::vector<int>{0, 1, 3, 4, 5, 6}));
    stg.mis_armed = 1;
    ad_wpn_press();
    EXPECT_EQ(released(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(WeaponRelease, ABombAndATvMissileGoOnOnePressInModeZero)
{
    stg.bom_armed = 1;
    stg.fire_mode = 0;
    ad_wpn_store(0, 22);
    ad_wpn_store(1, 14);
    ad_wpn_store(2, 22);
    ad_wpn_press();
    EXPECT_EQ(released(), (std::vector<int>{0, 1}));
}

TEST_F(WeaponRelease, GunsNeedRoundsLasersDoNotAndBothStopWithTheKey)
{
    stg.gun_armed = 1;
    wpn_struct& gun = veh[0].wpn[0];
    gun.type = 3;
    gun.bul_rounds = 0.0f;
    gun.bul_rounds_per_sec = 10.0f;
    gun.total_weapon_mass_max = 0.1f;
    wpn_struct& laser = veh[0].wpn[1];
    laser.type = 1;
    start_fire();
    for (int k = 0; k < 10; k++) {
        force_weapons();
        EXPECT_EQ(gun.action_mode, 0);
        EXPECT_EQ(laser.action_mode, 1);
    }
    EXPECT_TRUE(vec_bro.empty());
    stop_fire();
    force_weapons();
    EXPECT_EQ(laser.action_mode, 0);
}

TEST_F(WeaponRelease, NothingGoesWithItsSwitchOff)
{
    // each weapon with every switch on but its own
    struct Case {
        int type;
        int* own_switch;
    };
    const Case cases[] = {
        {1, &stg.gun_armed},
        {3, &stg.gun_armed},
        {4, &stg.roc_armed},
        {8, &stg.mis_armed},
        {14, &stg.bom_armed},
        {21, &stg.bom_armed},
        {22, &stg.bom_armed},
    };
    for (const Case& c : cases) {
        for (int mode = 0; mode < 4; mode++) {
            ad_wpn_fixture();
            // All on first, then the one under test off; in the other order it would be switched
            // on again.
            stg.gun_armed = stg.roc_armed = stg.mis_armed = stg.bom_armed = 1;
            *c.own_switch = 0;
            stg.fire_mode = mode;
            wpn_struct& w = ad_wpn_store(3, c.type);
            // Types above 4 are made able to fly and rounds are loaded, so that only the switch is
            // left to hold the weapon back.
            w.free_flyer = (c.type <= 4) ? 0 : 1;
            w.bul_rounds = 100.0f;
            w.bul_rounds_per_sec = 10.0f;
            start_fire();
            bool went = false;
            for (int k = 0; k < 20; k++) {
                force_weapons();
                // Gathered at every step, because a release that showed for one step only would be
                // missed by a check at the end.
                went = went || w.action_mode != 0;
            }
            stop_fire();
            force_weapons();
            EXPECT_FALSE(went) << "type " << c.type << " mode " << mode;
            EXPECT_TRUE(vec_bro.empty()) << "type " << c.type;
        }
    }
}

TEST_F(WeaponRelease, AStoreThatCannotFlyStaysCarriedAndGoesAtEveryPress)
{
    stg.bom_armed = 1;
    stg.fire_mode = 0;
    wpn_struct& fixed = ad_wpn_store(0, 22);
    fixed.free_flyer = 0;
    wpn_struct& next = ad_wpn_store(1, 22);
    for (int press = 0; press < 3; press++) {
        // Cleared so that the 1 read below can only come from this press.
        fixed.action_mode = 0;
        ad_wpn_press();
        EXPECT_EQ(fixed.action_mode, 1) << "press " << press;
        EXPECT_EQ(next.action_mode, 0) << "press " << press;
    }
}

}  // namespace
