// The switch routine: latching switches and push buttons worked by the
// mouse on the panel and thrown by code, and the knots/Mach and gear-handle
// commands.
#include "panel/panel.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/panel/controls/ctl_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

namespace {

TEST(DashSwitch, KnotsMachToggleConvertsTheSpeedTargetAtThePresentAir)
{
    const float a0 = 340.29f;  // m/s, sea level
    const struct {
        float a, sig, kts, mach;  // speed of sound, density ratio, target in knots, in Mach
    } cases[] = {
        // sea level: the speed of sound in knots is one Mach
        {a0, 1.0f, 300.0f, 300.0f / (a0 * 1.943844f)},
        // 30000 ft: 303 m/s, a third of the density; 250 KIAS is Mach 0.72
        {303.1f, 0.3747f, 250.0f, 250.0f / (303.1f * 1.943844f * std::sqrt(0.3747f))},
        // a density ratio above one counts as one
        {a0, 1.2f, 300.0f, 300.0f / (a0 * 1.943844f)},
        // no air at all: the root is held at 0.01
        {a0, 0.0f, 10.0f, 10.0f / (a0 * 1.943844f * 0.01f)},
    };
    con.msctokts = 1.943844f;
    for (const auto& c : cases) {
        con.lcl_a = c.a;
        con.lcl_sig = c.sig;
        nav.km_is_mach = 0;
        nav.asi_hold_kts_mac = c.kts;
        update_dashbool(476, 0);
        EXPECT_EQ(nav.km_is_mach, 1) << c.a << " " << c.sig;
        EXPECT_NEAR(nav.asi_hold_kts_mac, c.mach, 1e-3f * c.mach) << c.a << " " << c.sig;
        update_dashbool(476, 0);
        EXPECT_EQ(nav.km_is_mach, 0);
        EXPECT_NEAR(nav.asi_hold_kts_mac, c.kts, 1e-3f * c.kts) << "not back to the same knots";
    }
}

// Before the first atmosphere step the speed of sound is 0: the unit flips
// and the number stays instead of turning infinite.
TEST(DashSwitch, KnotsMachToggleWithoutAirKeepsTheNumber)
{
    con.lcl_a = 0.0f;
    con.lcl_sig = 0.0f;
    nav.km_is_mach = 0;
    nav.asi_hold_kts_mac = 250.0f;
    update_dashbool(476, 0);
    EXPECT_EQ(nav.km_is_mach, 1);
    EXPECT_EQ(nav.asi_hold_kts_mac, 250.0f);
    update_dashbool(476, 0);
    EXPECT_EQ(nav.km_is_mach, 0);
    EXPECT_EQ(nav.asi_hold_kts_mac, 250.0f);
}

// The gear handles thrown as commands (the gear key, the console's gear
// switch): each throw flips the handle of retractable gear; fixed gear has
// no handle and stays down.
TEST(DashSwitch, GearHandleCommandsFlipOnlyRetractableGear)
{
    const struct {
        int code, retract, before, after;
    } cases[] = {
        {20, 1, 0, 1},
        {20, 1, 1, 0},
        {21, 1, 0, 1},
        {486, 1, 1, 0},
        {20, 0, 1, 1},
        {486, 0, 1, 1},
    };
    for (const auto& c : cases) {
        veh[0].gear_retract = c.retract;
        flt[0].gear_handle = c.before;
        update_dashbool(c.code, 0);
        EXPECT_EQ(flt[0].gear_handle, c.after) << "code " << c.code << " retract " << c.retract;
    }
}

// ---------------------------------------------------------------------------
// Switches on the panel
// ---------------------------------------------------------------------------

class PanelSwitch : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        std::memset(static_cast<void*>(&stg), 0, sizeof stg);
        mnw.totl_time = 100.0f;
        alert_trial = 0;
        alert_trial_verdict.clear();
    }
    void TearDown() override { alert_trial = 0; }
    // A panel of `code` in slots at x = 100, 200, ... (y 100).
    static void panel_of(int code, int slots, int frames = 3)
    {
        for (int i = 0; i < slots; i++) {
            pt_slot(i, code, 100.0f * (float)(i + 1), 100.0f);
            pt_strips(i, frames);
        }
    }
    static std::vector<int> frames_of(const std::vector<pt_quad>& q)
    {
        std::vector<int> out;
        for (const pt_quad& p : q) out.push_back(p.layer == 1 ? p.frame : -100);
        return out;
    }
};

// Each latching switch flips its own field once a click, holding does not
// flip it again, and it shows the field.
TEST_F(PanelSwitch, LatchingSwitchesFlipOncePerClickAndShowTheirField)
{
    const struct {
        int code;
        std::function<int&()> field;
        int on_frame;
    } cases[] = {
        {387, []() -> int& { return flt[0].nav_lite; }, 1},
        {388, []() -> int& { return flt[0].bea_lite; }, 1},
        {436, []() -> int& { return flt[0].str_lite; }, 1},
        {1, []() -> int& { return flt[0].lan_lite; }, 1},
        {456, []() -> int& { return flt[0].tax_lite; }, 1},
        {2, []() -> int& { return stg.HUD_on; }, 1},
        {4, []() -> int& { return stg.ice_all; }, 1},
        {3, []() -> int& { return stg.ice_pitot_heat; }, 1},
        {466, []() -> int& { return stg.ice_auto_ignite; }, 1},
        {467, []() -> int& { return stg.ice_inert_sep; }, 1},
        {468, []() -> int& { return stg.ice_inlet_heat; }, 1},
        {469, []() -> int& { return stg.ice_prop_heat; }, 1},
        {470, []() -> int& { return stg.ice_surf_heat; }, 1},
        {471, []() -> int& { return stg.ice_surf_boot; }, 1},
        {472, []() -> int& { return stg.ice_window_heat; }, 1},
        {7, []() -> int& { return stg.yaw_damper_on; }, 1},
        {8, []() -> int& { return stg.prop_sync_on; }, 1},
        {9, []() -> int& { return stg.fadec_on[0]; }, 1},
        {411, []() -> int& { return stg.idle_speed[0]; }, 1},
        {10, []() -> int& { return stg.arrest_gear; }, 1},
        {13, []() -> int& { return stg.chute_on; }, 1},
        {15, []() -> int& { return stg.pre_rotating; }, 1},
        {16, []() -> int& { return stg.pre_rotate_level; }, 1},
        {29, []() -> int& { return stg.battery; }, 1},
        {30, []() -> int& { return stg.avionics; }, 1},
        {31, []() -> int& { return stg.generator[0]; }, 1},
        {32, []() -> int& { return stg.inverter[0]; }, 1},
        {33, []() -> int& { return stg.fuel_pump[0]; }, 1},
        {447, []() -> int& { return stg.igniter[0]; }, 1},
        {389, []() -> int& { return stg.art_stab_on; }, 1},
        {450, []() -> int& { return stg.puffers_on; }, 1},
        {459, []() -> int& { return stg.water_scoop; }, 1},
        {446, []() -> int& { return stg.clutch_trq_engag; }, 1},
        {533, []() -> int& { return stg.tot_ener_audio; }, 1},
        {140, []() -> int& { return stg.HSI_is_arc; }, 1},
        // the fuel dump's middle frame is never shown
        {12, []() -> int& { return stg.dumping_fuel; }, 2},
    };
    const struct {
        ct_mouse m;
        int on;
    } script[] = {
        {ct_hover(100, 100), 0}, {ct_press(100, 100), 1}, {ct_hold(100, 100), 1}, {ct_long(100, 100), 1}, {ct_hover(100, 100), 1}, {ct_press(108, 92), 0}, {ct_press(113, 100), 0},  // outside the box
    };
    for (const auto& c : cases) {
        pt_fresh_panel();
        panel_of(c.code, 1);
        c.field() = 0;
        for (const auto& f : script) {
            const auto q = ct_frame(f.m);
            EXPECT_EQ(c.field(), f.on) << "code " << c.code << " at " << f.m.mx;
            EXPECT_EQ(frames_of(q), std::vector<int>{f.on ? c.on_frame : 0}) << "code " << c.code;
        }
        mnw.cursor_type = 0;
        ct_frame(ct_hover(113, 100));
        EXPECT_EQ(mnw.cursor_type, 0) << "outside the box the cursor stays";
        ct_frame(ct_hover(88, 112));
        EXPECT_EQ(mnw.cursor_type, 10);
    }
}

// Two slots of one code show one flag; per-engine slots act on the engine
// the panel loop counts for them, and the third inverter slot of a
// three-engine aircraft has no inverter to throw.
TEST_F(PanelSwitch, SlotsShareFlagsAndPerEngineSlotsFollowTheirEngines)
{
    panel_of(29, 2);
    auto q = ct_frame(ct_press(200, 100));
    EXPECT_EQ(stg.battery, 1);
    // the first slot was drawn before the click on the second
    EXPECT_EQ(frames_of(q), (std::vector<int>{0, 1}));
    q = ct_frame(ct_hold(200, 100));
    EXPECT_EQ(stg.battery, 1);
    EXPECT_EQ(frames_of(q), (std::vector<int>{1, 1}));

    const struct {
        int code, engines, slots;
        int clicked_slot;
        std::function<int*()> field;  // entries 0 ... 2
        std::vector<int> after, frames;
    } cases[] = {
        {31, 2, 2, 1, [] { return stg.generator; }, {0, 1, 0}, {0, 1}},
        {33, 3, 3, 2, [] { return stg.fuel_pump; }, {0, 0, 1}, {0, 0, 1}},
        {447, 2, 2, 0, [] { return stg.igniter; }, {1, 0, 0}, {1, 0}},
        {9, 3, 3, 2, [] { return stg.fadec_on; }, {0, 0, 1}, {0, 0, 1}},
        // fewer slots than engines: the last slot serves the engines without one
        {31, 2, 1, 0, [] { return stg.generator; }, {1, 1, 0}, {1}},
        {33, 3, 2, 1, [] { return stg.fuel_pump; }, {0, 1, 1}, {0, 1}},
        {33, 3, 2, 0, [] { return stg.fuel_pump; }, {1, 0, 0}, {1, 0}},
        {447, 2, 1, 0, [] { return stg.igniter; }, {1, 1, 0}, {1}},
        {9, 2, 1, 0, [] { return stg.fadec_on; }, {1, 1, 0}, {1}},
        // a third inverter slot on a three-engine aircraft acts on nothing, shows off
        {32, 3, 3, 2, [] { return stg.inverter; }, {0, 0, 0}, {0, 0, 0}},
        {32, 3, 3, 1, [] { return stg.inverter; }, {0, 1, 0}, {0, 1, 0}},
    };
    for (const auto& c : cases) {
        pt_fresh_panel();
        std::memset(static_cast<void*>(&stg), 0, sizeof stg);
        veh[0].num_engines = c.engines;
        panel_of(c.code, c.slots);
        q = ct_frame(ct_press(100.0f * (float)(c.clicked_slot + 1), 100));
        const int* f = c.field();
        const int n = (c.code == 32) ? 2 : 3;
        for (int e = 0; e < n; e++) EXPECT_EQ(f[e], c.after[e]) << "code " << c.code << " engine " << e;
        EXPECT_EQ(frames_of(q), c.frames) << "code " << c.code;
    }
}

// A test or starter button keeps its until time at the present total time
// plus two frame periods while held, so it stays active two periods past
// the release; a command makes it two periods long.
TEST_F(PanelSwitch, PushButtonsHoldTheirUntilTimeTwoFramesPastTheRelease)
{
    const struct {
        int code, en;
        std::function<float&()> until;
    } cases[] = {
        {417, 0, []() -> float& { return stg.press_test_timeout; }},
        {455, 0, []() -> float& { return nav.auto_test_timeout; }},
        {492, 0, []() -> float& { return nav.auto_test_timeout; }},
        {493, 0, []() -> float& { return nav.auto_test_timeout; }},
        {413, 1, []() -> float& { return stg.amm_is_volt_timeout[1]; }},
        {36, 1, []() -> float& { return stg.start_time[1]; }},
        {414, 0, []() -> float& { return flt[0].prop_ospeed_test_timeout; }},
    };
    for (const auto& c : cases) {
        pt_fresh_panel();
        veh[0].num_engines = 2;
        // the second slot of a per-engine button is engine 1
        panel_of(c.code, 2);
        c.until() = 0.0f;
        mnw.totl_time = 100.0f;
        float last = 0.0f;
        for (int i = 0; i < 60; i++) {  // three seconds held
            const auto q = ct_frame(i == 0 ? ct_press(200, 100) : ct_hold(200, 100));
            EXPECT_FLOAT_EQ(c.until(), mnw.totl_time + 2.0f * mnw.prd_FM) << "code " << c.code;
            EXPECT_EQ(frames_of(q), (std::vector<int>{0, 1})) << "code " << c.code;
            last = mnw.totl_time;
            mnw.totl_time += mnw.prd_FM;
        }
        const auto q = ct_frame(ct_hover(200, 100));
        EXPECT_FLOAT_EQ(c.until(), last + 2.0f * mnw.prd_FM) << "released: no longer renewed";
        EXPECT_EQ(frames_of(q), (std::vector<int>{0, 0}));
        EXPECT_GT(c.until(), mnw.totl_time);
        EXPECT_LT(c.until(), mnw.totl_time + 2.0f * mnw.prd_FM);

        mnw.totl_time = 500.0f;
        const auto none = fb_capture([&] { update_dashbool(c.code, c.en); });
        EXPECT_FLOAT_EQ(c.until(), 500.0f + 2.0f * mnw.prd_FM) << "command, code " << c.code;
        EXPECT_TRUE(none.empty());
    }
}

// The buttons that silence or reset something do it while held or on a
// command.
TEST_F(PanelSwitch, SilenceAndResetButtons)
{
    const struct {
        int code;
        std::function<float()> value;
    } cases[] = {
        {377, [] { return (float)nav.marker_audio_working; }},
        {379, [] { return (float)nav.gear_audio_working; }},
        {17, [] { return flt[0].rudd_trim; }},
        {18, [] { return flt[0].ailn_trim; }},
    };
    for (const auto& c : cases) {
        for (int command = 0; command <= 1; command++) {
            pt_fresh_panel();
            panel_of(c.code, 1);
            nav.marker_audio_working = nav.gear_audio_working = 1;
            flt[0].rudd_trim = flt[0].ailn_trim = 0.5f;
            ct_frame(ct_hover(100, 100));
            EXPECT_NE(c.value(), 0.0f) << "code " << c.code << ": hovering does nothing";
            if (command)
                update_dashbool(c.code, 0);
            else
                ct_frame(ct_hold(100, 100));
            EXPECT_EQ(c.value(), 0.0f) << "code " << c.code << " command " << command;
        }
    }
}

// A command throws the switch as a click would, draws nothing and leaves
// its code as the current one.
TEST_F(PanelSwitch, CommandsChangeTheFieldDrawNothingAndKeepTheirCode)
{
    veh[0].gear_retract = 1;
    flt[0].m_jettison = 200.0f;
    veh[0].wpn[5].type = 23;
    const struct {
        int code, en;
        std::function<float()> value;
        float after;
    } cases[] = {
        {29, 0, [] { return (float)stg.battery; }, 1},
        {446, 0, [] { return (float)stg.clutch_trq_engag; }, 1},
        {411, 2, [] { return (float)stg.idle_speed[2]; }, 1},
        {9, 1, [] { return (float)stg.fadec_on[1]; }, 1},
        {389, 0, [] { return (float)stg.art_stab_on; }, 1},
        {20, 0, [] { return (float)flt[0].gear_handle; }, 1},
        {11, 0, [] { return flt[0].m_jettison; }, 0},
        {473, 0, [] { return (float)veh[0].wpn[5].action_mode; }, 1},
        {476, 0, [] { return (float)nav.km_is_mach; }, 1},
        {12, 0, [] { return (float)stg.dumping_fuel; }, 1},
    };
    for (const auto& c : cases) {
        ins_type = 1;
        const auto prims = fb_capture([&] { update_dashbool(c.code, c.en); });
        EXPECT_TRUE(prims.empty()) << "code " << c.code;
        EXPECT_EQ(c.value(), c.after) << "code " << c.code;
        EXPECT_EQ(ins_type, c.code);
    }
    // a selector takes no command: its value is only kept within its positions
    stg.auto_brake_lvl = 2;
    update_dashbool(5, 0);
    EXPECT_EQ(stg.auto_brake_lvl, 2);
    stg.auto_brake_lvl = 9;
    update_dashbool(5, 0);
    EXPECT_EQ(stg.auto_brake_lvl, 5);
}

// JATO cannot be switched off while it burns; its button shows its last
// frame once the burn has begun, and the fuel dump shows frame 2 while on.
TEST_F(PanelSwitch, JatoCannotBeSwitchedOffWhileBurning)
{
    const struct {
        float left, dur;
        int before, after, frame;
    } cases[] = {
        {5.0f, 5.0f, 0, 1, 0},    // full, not yet lit
        {3.0f, 5.0f, 1, 1, 2},    // burning: stays on
        {0.005f, 5.0f, 1, 0, 2},  // burnt out: off
        {0.0f, 0.0f, 0, 0, 0},    // no JATO fitted
    };
    for (const auto& c : cases) {
        pt_fresh_panel();
        panel_of(14, 1);
        flt[0].jato_left = c.left;
        veh[0].jato_dur = c.dur;
        stg.jato_on = c.before;
        const auto q = ct_frame(ct_press(100, 100));
        EXPECT_EQ(stg.jato_on, c.after) << c.left;
        EXPECT_EQ(frames_of(q), std::vector<int>{c.frame}) << c.left;
        stg.jato_on = c.before;
        update_dashbool(14, 0);
        EXPECT_EQ(stg.jato_on, c.after) << "command, " << c.left;
    }
}

TEST_F(PanelSwitch, CodesWithoutABranchAreFatal)
{
    alert_trial = 1;
    for (int code : {0, 39, 340, 415 + 197}) {
        alert_trial_verdict.clear();
        const std::string path = ins_path[(size_t)code];
        const auto prims = fb_capture([&] { update_dashbool(code, 0); });
        EXPECT_EQ(alert_trial_verdict, "Bad update_dashbool type!" + (path.empty() ? "" : " " + path));
        EXPECT_TRUE(prims.empty());
    }
}

TEST(PanelSwitchDeath, CodeWithoutABranchEndsTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            update_dashbool(42, 0);
            std::exit(0);
        },
        ::testing::ExitedWithCode(ALERT_FATAL_EXIT_STATUS), "");
}

}  // namespace
