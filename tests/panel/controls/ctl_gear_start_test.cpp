// Gear handles and lights, parking brake, ignition keys and starters,
// jettison, drop tanks and the clutch light.
#include "panel/panel.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/panel/controls/ctl_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class PanelGearStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        std::memset(static_cast<void*>(&stg), 0, sizeof stg);
        mnw.totl_time = 50.0f;
    }
    static void panel_of(int code, int slots = 1)
    {
        for (int i = 0; i < slots; i++) {
            pt_slot(i, code, 100.0f * (float)(i + 1), 100.0f);
            pt_strips(i, 5);
        }
    }
    // The frames of layer 1, in slot order (-1 where a slot draws nothing).
    static std::vector<int> frames(const ct_mouse& m, int slots = 1)
    {
        const auto q = ct_frame(m);
        std::vector<int> out;
        for (int i = 0; i < slots; i++) {
            const auto at = ct_at(q, 100.0f * (float)(i + 1), 100.0f, 1);
            out.push_back(at.size() == 1 ? at[0].frame : -1);
        }
        return out;
    }
    // Bus powered or dead.
    static void power(bool on)
    {
        stg.battery = 1;
        flt[0].ENGN_bat_volt[0] = on ? 1.0f : 0.0f;
    }
};

// A handle flips the gear once a press, by mouse or command, and sounds
// once each time; fixed gear has no handle to show or throw.
TEST_F(PanelGearStart, GearHandlesFlipOnceAndSoundEachFlip)
{
    const struct {
        int code;
        float hx, hy;
        int last;
    } cases[] = {{20, 15, 30, 1}, {486, 10, 20, 1}, {21, 20, 70, 2}};
    for (const auto& c : cases) {
        pt_fresh_panel();
        panel_of(c.code);
        veh[0].gear_retract = 1;
        flt[0].gear_handle = 1;
        EXPECT_EQ(frames(ct_press(100 + c.hx, 100 - c.hy)), std::vector<int>{0}) << c.code;
        EXPECT_EQ(frames(ct_hold(100 + c.hx, 100 - c.hy)), std::vector<int>{0});
        EXPECT_EQ(frames(ct_press(101 + c.hx, 100)), std::vector<int>{0}) << "outside";
        EXPECT_EQ(frames(ct_press(100, 100 + c.hy)), std::vector<int>{1});
        update_dashbool(c.code, 0);
        EXPECT_EQ(flt[0].gear_handle, 0);
        EXPECT_EQ(ct_sounds(), (std::vector<int>{39, 39, 39})) << c.code;
        // the sound plays at its own pitch and volume
        for (const pc_call& s : panel_calls.named("SOUND_play_buffer"))
            EXPECT_EQ(s.args, (std::vector<float>{39, 1, 1}));

        pt_fresh_panel();
        panel_of(c.code);
        veh[0].gear_retract = 0;
        flt[0].gear_handle = 1;
        EXPECT_EQ(frames(ct_press(100, 100)), std::vector<int>{-1}) << "fixed gear";
        update_dashbool(c.code, 0);
        EXPECT_EQ(flt[0].gear_handle, 1);
        EXPECT_TRUE(ct_sounds().empty());
    }
}

// Each light shows the gear the panel loop counts for it, by the handle and
// the gear's extension, only with bus power.
TEST_F(PanelGearStart, GearLightsShowHandleAndExtension)
{
    const struct {
        int handle;
        float deploy;
        bool test;                  // pressed to test
        int three_state, up, down;  // frames, -1 dark
    } cases[] = {
        {1, 1.0f, false, 2, 0, 1},
        {1, 0.5f, false, 1, 0, 0},
        {1, 0.0f, false, 1, 0, 0},
        {0, 0.5f, false, 1, 0, 0},
        {0, 0.0f, false, -1, 1, 0},
        {0, 0.0f, true, 2, 1, 0},
        {0, 0.995f, false, 1, 0, 0},
        {1, 0.995f, false, 2, 0, 1},
    };
    for (const auto& c : cases) {
        for (int code : {22, 23, 487, 530, 531}) {
            pt_fresh_panel();
            power(true);
            veh[0].num_engines = 1;
            // two lights: gears 67 and 68; only the second moves
            panel_of(code, 2);
            veh[0].gear_deploy[67] = (c.handle ? 1.0f : 0.0f);
            veh[0].gear_deploy[68] = c.deploy;
            flt[0].gear_handle = c.handle;
            const ct_mouse m = c.test ? ct_hold(200, 100) : ct_hover(0, 0);
            const int want = (code == 530) ? c.up : (code == 531) ? c.down
                                                                  : c.three_state;
            EXPECT_EQ(frames(m, 2)[1], want) << code << " handle " << c.handle << " at " << c.deploy;
            power(false);
            EXPECT_EQ(frames(m, 2), (std::vector<int>{-1, -1})) << code << ": dark without power";
        }
    }
}

TEST_F(PanelGearStart, ParkingBrakeLampLitByTheBrakeOrEitherToeBrake)
{
    panel_of(19);
    const struct {
        ct_mouse m;
        float before, left, right, after;
        int frame;
    } cases[] = {
        {ct_press(123, 107), 0.0f, 0, 0, 1.0f, 1},
        {ct_press(100, 100), 0.05f, 0, 0, 1.0f, 1},
        {ct_press(100, 100), 0.5f, 0, 0, 0.0f, 0},
        {ct_hold(100, 100), 1.0f, 0, 0, 1.0f, 1},
        {ct_press(125, 100), 0.0f, 0, 0, 0.0f, 0},  // outside ±24
        {ct_hover(0, 0), 0.0f, 0.6f, 0, 0.0f, 1},
        {ct_hover(0, 0), 0.0f, 0, 0.51f, 0.0f, 1},
        {ct_hover(0, 0), 0.0f, 0.5f, 0.5f, 0.0f, 0},
        {ct_hover(0, 0), 0.02f, 0, 0, 0.02f, 1},
    };
    for (const auto& c : cases) {
        flt[0].parkbrake = c.before;
        flt[0].l_brake_add = c.left;
        flt[0].r_brake_add = c.right;
        EXPECT_EQ(frames(c.m), std::vector<int>{c.frame}) << c.before << " " << c.left << " " << c.right;
        EXPECT_EQ(flt[0].parkbrake, c.after);
    }
}

// A key turns one position a click; held past the repeat delay it cranks
// the starter and shows the starting frame. A turbine's key knows only off
// and both.
TEST_F(PanelGearStart, IgnitionKeysTurnAndCrank)
{
    veh[0].num_engines = 2;
    veh[0].engn_type[0] = 0;  // piston
    veh[0].engn_type[1] = 2;  // turbine
    for (int code : {34, 35}) {
        pt_fresh_panel();
        std::memset(static_cast<void*>(&stg), 0, sizeof stg);
        veh[0].num_engines = 2;
        veh[0].engn_type[1] = 2;
        mnw.totl_time = 50.0f;
        panel_of(code, 2);
        const struct {
            ct_mouse m;
            int piston, turbine;
            std::vector<int> frames;
        } script[] = {
            {ct_press(106, 104), 1, 0, {1, 0}},
            {ct_press(106, 104), 2, 0, {2, 0}},
            {ct_hold(106, 104), 2, 0, {2, 0}},
            {ct_press(206, 104), 2, 3, {2, 3}},  // the turbine's key: 0 → 3
            {ct_press(206, 104), 2, 3, {2, 3}},
            {ct_press(194, 96), 2, 0, {2, 0}},   // and 3 → 0
            {ct_press(106, 104), 3, 0, {3, 0}},  // press at 2: steps to 3
            {ct_hold(106, 104), 3, 0, {3, 0}},   // within 0.25 s: no cranking
            {ct_long(106, 104), 3, 0, {4, 0}},   // past it: the starter runs
            {ct_long(106, 104), 3, 0, {4, 0}},
        };
        for (const auto& s : script) {
            EXPECT_EQ(frames(s.m, 2), s.frames) << code << " at " << s.m.mx;
            EXPECT_EQ(flt[0].CONT_ignition[0], s.piston);
            EXPECT_EQ(flt[0].CONT_ignition[1], s.turbine);
            mnw.totl_time += mnw.prd_FM;
        }
        EXPECT_FLOAT_EQ(stg.start_time[0], mnw.totl_time - mnw.prd_FM + 2.0f * mnw.prd_FM);
        EXPECT_EQ(stg.start_time[1], 0.0f);
        // released: it runs on two frame periods
        EXPECT_EQ(frames(ct_hover(0, 0), 2), (std::vector<int>{4, 0}));
        mnw.totl_time += 2.0f * mnw.prd_FM;
        EXPECT_EQ(frames(ct_hover(0, 0), 2), (std::vector<int>{3, 0}));
        // a turbine key set to 1 or 2 by another input
        flt[0].CONT_ignition[1] = 1;
        EXPECT_EQ(frames(ct_hover(0, 0), 2)[1], 3);
        flt[0].CONT_ignition[1] = 2;
        frames(ct_hover(0, 0), 2);
        EXPECT_EQ(flt[0].CONT_ignition[1], 0);
    }
}

TEST_F(PanelGearStart, JettisonDropsTheLoadOrDumpsWater)
{
    panel_of(11);
    const struct {
        int water;
        float load;
        int dumping;
        bool command;
        float load_after;
        int dumping_after, frame;
    } cases[] = {
        {0, 300.0f, 0, false, 0.0f, 0, 1}, {0, 300.0f, 0, true, 0.0f, 0, 1}, {1, 300.0f, 0, false, 300.0f, 1, 1}, {1, 300.0f, 1, true, 300.0f, 1, 1}, {1, 0.0f, 1, false, 0.0f, 0, 0},  // no water left: stops
    };
    for (const auto& c : cases) {
        veh[0].jett_is_water = c.water;
        flt[0].m_jettison = c.load;
        flt[0].is_dumping_water = c.dumping;
        if (c.command) {
            update_dashbool(11, 0);
            EXPECT_EQ(frames(ct_hover(0, 0)), std::vector<int>{c.frame});
        } else {
            EXPECT_EQ(frames(ct_press(100, 100)), std::vector<int>{c.frame});
        }
        EXPECT_EQ(flt[0].m_jettison, c.load_after);
        EXPECT_EQ(flt[0].is_dumping_water, c.dumping_after);
    }
    // before release the button shows the load still on
    veh[0].jett_is_water = 0;
    flt[0].m_jettison = 10.0f;
    EXPECT_EQ(frames(ct_hover(0, 0)), std::vector<int>{0});
}

// The highest-numbered attached drop tank goes first; with none left the
// button shows its empty frame.
TEST_F(PanelGearStart, DropTanksReleaseTheHighestSlotFirst)
{
    panel_of(473);
    veh[0].wpn[3].type = 23;
    veh[0].wpn[7].type = 23;
    veh[0].wpn[9].type = 5;  // not a drop tank
    veh[0].wpn[12].type = 23;
    veh[0].wpn[12].free_flyer = 1;
    veh[0].wpn[12].action_mode = 1;  // gone already
    EXPECT_EQ(frames(ct_press(100, 100)), std::vector<int>{0});
    EXPECT_EQ(veh[0].wpn[7].action_mode, 1);
    EXPECT_EQ(veh[0].wpn[3].action_mode, 0);
    EXPECT_EQ(veh[0].wpn[9].action_mode, 0);
    // released tanks fly free: held on, the next one goes the next frame
    veh[0].wpn[7].free_flyer = 1;
    EXPECT_EQ(frames(ct_hold(100, 100)), std::vector<int>{0});
    EXPECT_EQ(veh[0].wpn[3].action_mode, 1);
    veh[0].wpn[3].free_flyer = 1;
    EXPECT_EQ(frames(ct_hover(0, 0)), std::vector<int>{1});
    // a command with none left changes nothing
    update_dashbool(473, 0);
    EXPECT_EQ(veh[0].wpn[9].action_mode, 0);
}

TEST_F(PanelGearStart, ClutchLightShowsAClutchInTransit)
{
    panel_of(457);
    const struct {
        int has_switch;
        int clutch[3], type[3];
        float ratio[3];
        int frame;
    } cases[] = {
        {0, {1, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}, -1},
        {1, {0, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}, -1},
        {1, {1, 0, 0}, {0, 0, 0}, {0.5f, 0, 0}, 1},
        {1, {1, 0, 0}, {1, 0, 0}, {0.01f, 0, 0}, 1},
        {1, {1, 0, 0}, {0, 0, 0}, {0.995f, 0, 0}, 0},
        {1, {1, 0, 0}, {0, 0, 0}, {0.005f, 0, 0}, 0},
        {1, {1, 1, 0}, {0, 0, 0}, {0.5f, 1.0f, 0}, 0},  // the last such engine decides
        {1, {1, 1, 0}, {0, 2, 0}, {0.5f, 1.0f, 0}, 1},  // a turbine's clutch does not count
    };
    for (const auto& c : cases) {
        veh[0].has_clutchswitch = c.has_switch;
        for (int e = 0; e < 3; e++) {
            veh[0].prop_clutch_EQ[e] = c.clutch[e];
            veh[0].engn_type[e] = c.type[e];
            stg.clutch_rat[e] = c.ratio[e];
        }
        EXPECT_EQ(frames(ct_hover(0, 0)), std::vector<int>{c.frame}) << c.ratio[0];
    }
}

}  // namespace
