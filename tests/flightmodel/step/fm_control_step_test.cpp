// The user aircraft's control step: moved axes into their controls, the
// throttle lever's lock-out and diversions, the yoke limits, and the
// computer pilot's targets, restarts and refuelling.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/flightmodel/fm_fixture.h"
#include "tests/flightmodel/fm_integ_calls.h"
#include "world/world.h"

// tests/flightmodel/fm_autopilot_calls.cpp: the targets are read as the
// computer pilot sets them, before the autopilot's engagement logic
extern bool fm_autopilot_skip;

namespace {

// Shared start state for the tests here. The tests set globals such as mnw, flt and veh, run one
// control step through update_with_fullsim1(0), and read the same globals back. The table tests
// call SetUp again for each row, so anything a row changes must be put back by SetUp or by the row
// itself.
class ControlStep : public ::testing::Test {
protected:
    // The fixture aircraft comes first because the lines after it overwrite parts of that state. A
    // derived fixture has to call this before adding its own settings, since it clears nav, the
    // airport list and the computer pilot flag.
    void SetUp() override
    {
        fm_fixture_aircraft();
        // The cast to void* marks the bytewise clearing as intended; compilers may warn when
        // memset is given a pointer to a class type that is not trivial.
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        std::memset(mnw.axis, 0, sizeof mnw.axis);
        std::memset(mnw.assigned, 0, sizeof mnw.assigned);
        // With no joystick axis given a use, the collective and the speed brake have no axis of
        // their own. The lever diversion tests start from this and assign 5 or 13 where they need
        // one.
        std::memset(mnw.joy_AXIS_use, 0, sizeof mnw.joy_AXIS_use);
        mnw.YK_ptch = mnw.YK_roll = mnw.YK_hdng = 0.0f;
        net.getting_ptch = net.getting_roll = net.getting_hdng = net.getting_rawjoy = 0;
        msc.ai_flys = 0;
        msc.loc_apt_wrl = msc.lcl_rwy_ram = msc.backwards = 0;
        env.mag_var = 0.0f;
        // SetUp can run many times within one test, and ComputerPilot appends an airport each
        // time. Without this the list would grow, and the row for an airport past the list would
        // find one.
        vec_apt.clear();
        veh_struct& v = veh[0];
        // The limits differ from 1 and from each other so that a wrong scale shows: half an axis
        // gives 0.6 forward but 0.2 in reverse.
        v.throt_max_FWD = 1.2f;
        v.throt_max_REV = 0.4f;
        // An axis from 0 to 1 spans this range, so 0.5 gives 100 + 0.5 * 150 = 175.
        v.RSC_mingreen_PROP = 100.0f;
        v.RSC_redline_PROP = 250.0f;
        // Mode 1 takes the forward throttle limit; the reverse row of the axis table switches an
        // engine to 3 to get the reverse limit.
        for (int e = 0; e < 2; e++) flt[0].CONT_prop_mode[e] = 1;
        // Whatever the control step remembers between calls must not pass from one row to the
        // next. The airborne test counts on this for new targets at its first step.
        FM_reset_control_state();
        fm_integ_stubs_start();
    }
    void TearDown() override
    {
        // The stub switch is a global, so it is turned off here to keep it from staying on after
        // the test.
        fm_integ_stubs = false;
        vec_apt.clear();
    }
    // Sets the axis value together with its moved mark. The step ignores an axis whose mark is 0,
    // whatever its value, as the still-axis test shows by writing mnw.axis directly. The index k
    // is the axis's function, such as 4 for the throttle, not a joystick slot.
    static void move_axis(int k, float value)
    {
        mnw.axis[k] = value;
        mnw.assigned[k] = 1;
    }
    // Battery up; the autopilot's inverter 0 on; throttle mode 10 with the
    // flight director on.
    static void autothrottle_engaged()
    {
        stg.battery = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        stg.inverter[0] = 1;
        nav.mode_fdir = 1;
        nav.mode_thro = 10;
    }
};

// One row per axis function from 1 to 26, each run alone from a fresh state. The control is read
// through a callback because the value must be fetched after the step, not when the table is
// built.
TEST_F(ControlStep, EachMovedAxisReachesItsControl)
{
    // The callbacks below capture this reference. It stays good through the repeated SetUp calls
    // because they refill flt[0] in place.
    flt_struct& f = flt[0];
    struct row {
        const char* name;
        int k;
        float value;
        std::function<void()> setup;
        std::function<float()> got;
        float want;
    };
    const auto none = [] {};
    // The wanted values carry the scaling. The collective runs backwards from maximum to minimum
    // pitch: 14 - 0.25 * (14 - 2) = 11. The speed brake is reversed too: 1 - 0.25 = 0.75.
    // Propeller axes beyond 0 to 1 are limited: 1.5 would give 325 and is held at 250, and -0.5
    // would give 25 and is held at 100.
    const row rows[] = {
        {"pitch", 1, 0.5f, none, [] { return mnw.YK_ptch; }, 0.5f},
        {"roll", 2, -0.25f, none, [] { return mnw.YK_roll; }, -0.25f},
        {"yaw", 3, 0.75f, none, [] { return mnw.YK_hdng; }, 0.75f},
        {"throttle, engine 2 of 2", 4, 0.5f, none, [&] { return f.CONT_thro_ref[1]; }, 0.6f},
        {"collective to the rotor", 5, 0.25f,
         [] {
             veh[0].prop_type[0] = 3;
             veh[0].min_pitch[0] = 2.0f;
             veh[0].max_pitch[0] = 14.0f;
         },
         [&] { return f.POINT_pitch_deg_ref[0]; }, 11.0f},
        {"left toe brake", 6, 0.3f, none, [&] { return f.l_brake_add; }, 0.3f},
        {"right toe brake", 7, 0.4f, none, [&] { return f.r_brake_add; }, 0.4f},
        {"propeller speed", 8, 0.5f, [] { veh[0].prop_type[1] = 1; }, [&] { return f.CONT_prop_rsc[1]; }, 175.0f},
        {"mixture, all engines", 9, 0.7f, none, [&] { return f.CONT_mixt[1]; }, 0.7f},
        {"carburettor heat", 10, 0.2f, none, [&] { return f.CONT_heat[1]; }, 0.2f},
        {"thrust vector", 11, 0.3f, none, [&] { return f.vect_rqst; }, 0.3f},
        {"wing sweep", 12, 0.4f, none, [&] { return f.swdi_rqst; }, 0.4f},
        {"speed brake, reversed", 13, 0.25f, none, [&] { return f.sbrk_rqst; }, 0.75f},
        {"displacement", 14, 0.6f, none, [&] { return f.disp_rat; }, 0.6f},
        {"throttle 1", 15, 0.5f, none, [&] { return f.CONT_thro_ref[0]; }, 0.6f},
        {"throttle 2 in reverse", 16, 0.5f, [&] { f.CONT_prop_mode[1] = 3; },
         [&] { return f.CONT_thro_ref[1]; }, 0.2f},
        {"throttle 3", 17, 1.0f, none, [&] { return f.CONT_thro_ref[2]; }, 1.2f},
        {"throttle 4", 18, 0.25f, none, [&] { return f.CONT_thro_ref[3]; }, 0.3f},
        {"propeller 1", 19, 0.2f, none, [&] { return f.CONT_prop_rsc[0]; }, 130.0f},
        {"propeller 2 held at the redline", 20, 1.5f, none, [&] { return f.CONT_prop_rsc[1]; }, 250.0f},
        {"propeller 3 held at the green", 21, -0.5f, none, [&] { return f.CONT_prop_rsc[2]; }, 100.0f},
        {"propeller 4", 22, 1.0f, none, [&] { return f.CONT_prop_rsc[3]; }, 250.0f},
        {"mixture 1", 23, 0.1f, none, [&] { return f.CONT_mixt[0]; }, 0.1f},
        {"mixture 2", 24, 0.2f, none, [&] { return f.CONT_mixt[1]; }, 0.2f},
        {"mixture 3", 25, 0.3f, none, [&] { return f.CONT_mixt[2]; }, 0.3f},
        {"mixture 4", 26, 0.4f, none, [&] { return f.CONT_mixt[3]; }, 0.4f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // The row's setup has to follow SetUp, which would otherwise wipe it.
        SetUp();
        r.setup();
        move_axis(r.k, r.value);
        update_with_fullsim1(0);
        EXPECT_FLOAT_EQ(r.got(), r.want);
    }
}

// Axis values that differ from the controls are written without the moved mark, so a step that
// copied them would change all three checked controls.
TEST_F(ControlStep, AStillAxisLeavesWhatOtherInputsSet)
{
    flt_struct& f = flt[0];
    f.CONT_thro_ref[0] = 0.8f;  // from the keyboard
    f.sbrk_rqst = 0.5f;
    mnw.YK_ptch = 0.3f;
    mnw.axis[4] = 0.1f;
    mnw.axis[13] = 0.9f;
    mnw.axis[1] = -1.0f;
    update_with_fullsim1(0);
    EXPECT_FLOAT_EQ(f.CONT_thro_ref[0], 0.8f);
    EXPECT_FLOAT_EQ(f.sbrk_rqst, 0.5f);
    EXPECT_FLOAT_EQ(mnw.YK_ptch, 0.3f);

    // any movement writes at once
    move_axis(4, 0.1001f);
    // The axis went from 0.1 to 0.1001, a change of 0.0001, and the throttle still follows to
    // 0.1001 * 1.2 = 0.12012. There is no dead band to cross first.
    update_with_fullsim1(0);
    EXPECT_FLOAT_EQ(f.CONT_thro_ref[0], 0.1001f * 1.2f);
}

// A request that comes from the network must not be overwritten by the local axis. Each of the
// first three flags blocks its own axis and leaves the other two working; the raw joystick flag
// blocks all three. A blocked request keeps the 0 that SetUp gave it.
TEST_F(ControlStep, NetworkSuppliedAxesIgnoreTheStick)
{
    struct row {
        const char* name;
        int* flag;
        float want_ptch, want_roll, want_hdng;
    };
    const row rows[] = {
        {"pitch", &net.getting_ptch, 0.0f, 0.5f, 0.5f},
        {"roll", &net.getting_roll, 0.5f, 0.0f, 0.5f},
        {"yaw", &net.getting_hdng, 0.5f, 0.5f, 0.0f},
        {"raw joystick", &net.getting_rawjoy, 0.0f, 0.0f, 0.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        // SetUp clears the four network flags, so the row's flag is raised after it. The flag is
        // lowered again at the end of the row because TearDown does not touch it.
        SetUp();
        *r.flag = 1;
        for (int k = 1; k <= 3; k++) move_axis(k, 0.5f);
        update_with_fullsim1(0);
        EXPECT_FLOAT_EQ(mnw.YK_ptch, r.want_ptch);
        EXPECT_FLOAT_EQ(mnw.YK_roll, r.want_roll);
        EXPECT_FLOAT_EQ(mnw.YK_hdng, r.want_hdng);
        *r.flag = 0;
    }
}

// Every row starts with the autothrottle engaged and takes away or swaps one condition. An obeyed
// axis at 1 gives 1.2; a locked-out one leaves the 0.5 set before the step.
TEST_F(ControlStep, TheAutothrottleLocksTheThrottleAxisOutOnlyWhilePowered)
{
    struct row {
        const char* name;
        std::function<void()> setup;
        bool obeyed;
    };
    // A failure is entered as 6 in fail_stat. Entry 50 silences inverter 0, the one that
    // autothrottle_engaged turns on, and entry 47 the autopilot. The row with both inverters off
    // clears inverter 0 alone, so it relies on SetUp having undone the inverter 1 of the row
    // before.
    const row rows[] = {
        {"engaged through inverter 0", [] {}, false},
        {"engaged through inverter 1", [] { stg.inverter[0] = 0; stg.inverter[1] = 1; }, false},
        {"both inverters off", [] { stg.inverter[0] = 0; }, true},
        {"the only inverter failed", [] { flt[0].fail_stat[50] = 6; }, true},
        {"autopilot failed", [] { flt[0].fail_stat[47] = 6; }, true},
        {"flight director off", [] { nav.mode_fdir = 0; }, true},
        {"throttle mode off", [] { nav.mode_thro = 9; }, true},
        {"no supply", [] { flt[0].ENGN_bat_volt[0] = 0.1f; }, true},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        autothrottle_engaged();
        r.setup();
        flt[0].CONT_thro_ref[0] = 0.5f;
        move_axis(4, 1.0f);
        update_with_fullsim1(0);
        EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[0], r.obeyed ? 1.2f : 0.5f);
    }
}

// When the lever is diverted, the throttle must stay at 0.5, and when it is not, the lever at 1
// gives a throttle of 1.2. Checking all three controls in every row also catches a lever that
// drives two of them at once.
TEST_F(ControlStep, TheThrottleLeverDrivesACollectiveOrSpeedBrakeWithoutAxesOfTheirOwn)
{
    struct row {
        const char* name;
        std::function<void()> setup;
        float lever;
        float want_pitch, want_sbrk, want_thro;
    };
    // rotor on thrust point 0, pitch 2 ... 14; speed brake and throttle at 0.5
    const auto helicopter = [] {
        veh_struct& v = veh[0];
        v.has_collective = 1;
        v.collective_en = 0;
        v.prop_type[0] = 3;
        v.min_pitch[0] = 2.0f;
        v.max_pitch[0] = 14.0f;
    };
    // An aircraft with neither engines nor thrust points takes the glider path, where the lever
    // works the speed brake in reverse: 0.25 gives 0.75. No throttle is written even when the
    // brake has its own axis, hence the 0.5 wanted there.
    const auto glider = [] { veh[0].num_engines = veh[0].num_thrustpoints = 0; };
    // Three conditions meet here: engine type 6, no fuel capacity and a fitted speed brake. The
    // row that removes the brake shows the lever going back to the throttle.
    const auto empty_rocket = [] {
        veh[0].engn_type[0] = 6;
        veh[0].m_fuel_tot = 0.0f;
        veh[0].sbrkEQ = 1;
    };
    // The own-axis rows use different joystick slots, 7 and 0, because an assignment counts
    // wherever it stands in the list. The last row satisfies both the collective and the no-engine
    // case and gives one thrust point back for the rotor; the pitch moves to 2 while the brake
    // stays at 0.5, which fixes the order of the tests.
    const row rows[] = {
        {"collective: lever forward is minimum pitch", helicopter, 1.0f, 2.0f, 0.5f, 0.5f},
        {"collective: lever back is maximum pitch", helicopter, 0.0f, 14.0f, 0.5f, 0.5f},
        {"collective with its own axis", [&] { helicopter(); mnw.joy_AXIS_use[7] = 5; }, 1.0f, 8.0f, 0.5f, 1.2f},
        {"no pitch range: no collective", [&] { helicopter(); veh[0].max_pitch[0] = 2.0f; }, 1.0f, 8.0f, 0.5f,
         1.2f},
        {"glider: lever forward retracts", glider, 1.0f, 8.0f, 0.0f, 0.5f},
        {"glider: lever back extends", glider, 0.25f, 8.0f, 0.75f, 0.5f},
        {"glider with a speed-brake axis", [&] { glider(); mnw.joy_AXIS_use[0] = 13; }, 1.0f, 8.0f, 0.5f, 0.5f},
        {"rocket without fuel, brakes fitted", empty_rocket, 0.0f, 8.0f, 1.0f, 0.5f},
        {"rocket without brakes", [&] { empty_rocket(); veh[0].sbrkEQ = 0; }, 1.0f, 8.0f, 0.5f, 1.2f},
        {"collective tested first", [&] { helicopter(); glider(); veh[0].num_thrustpoints = 1; }, 1.0f, 2.0f,
         0.5f, 0.5f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        flt_struct& f = flt[0];
        r.setup();
        // The starting values match no diverted result: 8 lies between the pitch limits 2 and 14,
        // and 0.5 differs from the brake positions 0, 0.75 and 1. An untouched control can
        // therefore be told from a written one.
        f.POINT_pitch_deg_ref[0] = 8.0f;
        f.sbrk_rqst = 0.5f;
        f.CONT_thro_ref[0] = 0.5f;
        move_axis(4, r.lever);
        update_with_fullsim1(0);
        EXPECT_FLOAT_EQ(f.POINT_pitch_deg_ref[0], r.want_pitch);
        EXPECT_FLOAT_EQ(f.sbrk_rqst, r.want_sbrk);
        EXPECT_FLOAT_EQ(f.CONT_thro_ref[0], r.want_thro);
    }
}

// A rotor's FADEC holds its engine's throttle whatever the throttle axis
// does (the collective has an axis of its own); an aeroplane's FADEC leaves
// the throttle to the pilot.
TEST_F(ControlStep, ARunningFadecKeepsItsEngineThrottle)
{
    // Only FADEC 0 is switched on, so engine 1 acts as the control case: the same lever movement
    // takes it from 0.3 to 1.2 while engine 0 stays at 0.3.
    veh[0].has_FADECswitch = 1;
    veh[0].has_collective = 1;
    mnw.joy_AXIS_use[0] = 5;  // the collective on an axis of its own
    stg.fadec_on[0] = 1;
    flt[0].CONT_thro_ref[0] = flt[0].CONT_thro_ref[1] = 0.3f;
    move_axis(4, 1.0f);
    update_with_fullsim1(0);
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[0], 0.3f);
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[1], 1.2f);

    // a failed FADEC does not run
    flt[0].fail_stat[126] = 6;
    // No new move_axis is needed: the throttle axis still holds 1 and its moved mark, so it takes
    // over as soon as the FADEC lets go.
    update_with_fullsim1(0);
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[0], 1.2f);

    // an aeroplane with a FADEC switch: the axis sets every throttle
    flt[0].fail_stat[126] = 0;
    // The failure has been cleared and the FADEC is still switched on, so the collective flag is
    // the one thing left that can free engine 0. The throttles go back to 0.3 so that the 1.2 of
    // the previous step cannot pass for a new write.
    veh[0].has_collective = 0;
    flt[0].CONT_thro_ref[0] = flt[0].CONT_thro_ref[1] = 0.3f;
    update_with_fullsim1(0);
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[0], 1.2f);
    EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[1], 1.2f);
}

// The limit applies to the result, whichever input wrote it: the second row comes in through the
// axes, the others are written straight to the yoke as another input would. Values inside the
// range, such as -0.4, pass unchanged.
TEST_F(ControlStep, YokeRequestsStayWithinOne)
{
    struct row {
        float in_ptch, in_roll, in_hdng;
        bool from_axes;
        float ptch, roll, hdng;
    };
    const row rows[] = {
        {3.0f, -2.0f, 1.5f, false, 1.0f, -1.0f, 1.0f},
        {1.7f, -1.01f, 0.5f, true, 1.0f, -1.0f, 0.5f},
        {-0.4f, 0.4f, -9.0f, false, -0.4f, 0.4f, -1.0f},
    };
    for (const row& r : rows) {
        SetUp();
        if (r.from_axes) {
            move_axis(1, r.in_ptch);
            move_axis(2, r.in_roll);
            move_axis(3, r.in_hdng);
        } else {
            mnw.YK_ptch = r.in_ptch;
            mnw.YK_roll = r.in_roll;
            mnw.YK_hdng = r.in_hdng;
        }
        update_with_fullsim1(0);
        EXPECT_FLOAT_EQ(mnw.YK_ptch, r.ptch);
        EXPECT_FLOAT_EQ(mnw.YK_roll, r.roll);
        EXPECT_FLOAT_EQ(mnw.YK_hdng, r.hdng);
    }
}

TEST_F(ControlStep, OnlyTheUsersSlotIsAccepted)
{
    // The call ends the process, so it runs in a child process and the test itself carries on. The
    // text is a pattern matched against what the child writes to its error output.
    EXPECT_EXIT(update_with_fullsim1(1), ::testing::ExitedWithCode(ALERT_FATAL_EXIT_STATUS),
                "I cannot do an update_with_fullsim1 with p!=0!");
}

// ---------------------------------------------------------------------------
// The computer flies the user's aircraft
// ---------------------------------------------------------------------------

class ComputerPilot : public ControlStep {
protected:
    // Starts from an aircraft that triggers none of the special cases: it moves at 50, has fuel in
    // both tanks and no failure. Tests then bring in the one condition they are about. The base
    // SetUp must run first because it sets msc.ai_flys to 0 and empties the airport list.
    void SetUp() override
    {
        ControlStep::SetUp();
        fm_autopilot_skip = true;
        msc.ai_flys = 1;
        vec_apt_struct apt;
        vec_rwy_struct rwy{};
        rwy.psi_true = 90.0f;
        // push_back stores a copy, so the same rwy can be changed and added again as the second
        // runway.
        apt.rwy.push_back(rwy);
        rwy.psi_true = 300.0f;
        apt.rwy.push_back(rwy);
        vec_apt.push_back(apt);
        veh_struct& v = veh[0];
        // The two speeds differ so that the phases can be told apart: the target is 200 on the
        // ground and 150 once airborne.
        v.Vne_kts = 200.0f;
        v.Vno_kts = 150.0f;
        v.V_ref_ms = 40.0f;
        v.num_tanks = 2;
        v.m_fuel_tot = 1000.0f;
        v.tank_rat[0] = 0.6f;
        v.tank_rat[1] = 0.4f;
        flt_struct& f = flt[0];
        f.m_fuel[0] = f.m_fuel[1] = 100.0f;
        f.V_msc = 50.0f;
        f.terrain_y_cg = 100.0f;
    }
    void TearDown() override
    {
        fm_autopilot_skip = false;
        ControlStep::TearDown();
    }
};

// The target is the runway's true heading plus env.mag_var, plus 180 when used backwards, brought
// into one turn: 300 - 10 + 180 = 470 becomes 110. An airport or runway index outside the lists,
// negative ones included, must leave the heading held before, 123.
TEST_F(ComputerPilot, OnTheGroundItHoldsTheRunwayHeadingAndTakesOff)
{
    struct row {
        const char* name;
        int apt, rwy, backwards;
        float want_hdg;
    };
    const row rows[] = {
        {"runway 1", 0, 0, 0, 80.0f},
        {"runway 1 backwards", 0, 0, 1, 260.0f},
        {"runway 2 wraps", 0, 1, 1, 110.0f},
        {"airport past the list", 1, 0, 0, 123.0f},
        {"runway past the list", 0, 2, 0, 123.0f},
        {"negative runway", 0, -1, 0, 123.0f},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        env.mag_var = -10.0f;
        msc.loc_apt_wrl = r.apt;
        msc.lcl_rwy_ram = r.rwy;
        msc.backwards = r.backwards;
        nav.hdg_hold_mag = 123.0f;
        flt_struct& f = flt[0];
        // Just under the height of 10 at which the airborne test begins, so this still counts as
        // on the ground.
        f.y_agl_mtr = 9.9f;
        f.Vh_fpm = 120.0f;
        f.parkbrake = 1.0f;
        // The aircraft already points along the wanted heading, so the yaw request has no error to
        // correct and must come out as 0.
        f.psi_mag_act = r.want_hdg;
        update_with_fullsim1(0);
        EXPECT_FLOAT_EQ(nav.hdg_hold_mag, r.want_hdg);
        EXPECT_EQ(nav.mode_thro, 10);
        EXPECT_FLOAT_EQ(nav.asi_hold_kts_mac, 200.0f);
        EXPECT_EQ(nav.mode_alt_, 17);
        EXPECT_FLOAT_EQ(nav.syn_hold_deg, 10.0f);
        EXPECT_EQ(nav.mode_hdng, 11);
        EXPECT_FLOAT_EQ(nav.vvi_hold_fpm, 120.0f);
        EXPECT_FLOAT_EQ(nav.alt_hold_ft_use, 100.0f * con.mtrstoft + 1000.0f);
        EXPECT_FLOAT_EQ(nav.alt_hold_ft_dial, nav.alt_hold_ft_use);
        EXPECT_FLOAT_EQ(mnw.YK_hdng, 0.0f);
        EXPECT_FLOAT_EQ(f.parkbrake, 0.0f);
        EXPECT_FLOAT_EQ(f.flap_rqst, 0.33f);
        EXPECT_EQ(f.gear_handle, 1);
    }
}

// The targets are random, so the test checks ranges and timing instead of exact values. The value
// -1 lies outside both ranges and serves as a marker: if it is still there after a step, nothing
// was drawn.
TEST_F(ComputerPilot, AirborneItPicksNewTargetsAtOnceThenEveryHalfToTwoMinutes)
{
    flt_struct& f = flt[0];
    f.y_agl_mtr = 10.0f;
    f.gear_handle = 1;
    const float floor_ft = 100.0f * con.mtrstoft + 3000.0f;
    const float ceiling_ft = 100.0f * con.mtrstoft + 5000.0f;

    mnw.totl_time = 100.0f;
    nav.hdg_hold_mag = -1.0f;
    nav.alt_hold_ft_use = -1.0f;
    update_with_fullsim1(0);
    EXPECT_GE(nav.hdg_hold_mag, 0.0f);
    EXPECT_LE(nav.hdg_hold_mag, 360.0f);
    EXPECT_GE(nav.alt_hold_ft_use, floor_ft);
    EXPECT_LE(nav.alt_hold_ft_use, ceiling_ft);
    EXPECT_EQ(nav.mode_alt_, 15);
    EXPECT_FLOAT_EQ(nav.asi_hold_kts_mac, 150.0f);
    EXPECT_EQ(f.gear_handle, 0);
    // A quarter of 50 knots expressed in feet per minute, roughly 1266.
    EXPECT_FLOAT_EQ(nav.vvi_hold_fpm, 50.0f * con.ktstomsc * con.msctofpm * 0.25f);

    // nothing new within 30 s; the altitude still never below terrain + 3000 ft
    mnw.totl_time = 129.9f;
    // At 29.9 s after the first draw the heading marker has to survive. The altitude marker does
    // not, because the lower limit is applied at every step and lifts it to the floor.
    nav.hdg_hold_mag = -1.0f;
    nav.alt_hold_ft_use = -1.0f;
    update_with_fullsim1(0);
    EXPECT_FLOAT_EQ(nav.hdg_hold_mag, -1.0f);
    EXPECT_FLOAT_EQ(nav.alt_hold_ft_use, floor_ft);

    // both drawn again by 120 s
    mnw.totl_time = 220.1f;
    update_with_fullsim1(0);
    EXPECT_GE(nav.hdg_hold_mag, 0.0f);
    EXPECT_GE(nav.alt_hold_ft_use, floor_ft);
}

// At full throttle the climb target shrinks with the margin over the reference speed: none at 40
// m/s, all of it at 60, so 50 gives (50 - 40) / 20 = 0.5. Below 40 it stays at 0 and does not turn
// into a descent. At 0.99 throttle there is power in hand, and the same 50 m/s keeps the full
// climb.
TEST_F(ComputerPilot, SlowAtFullThrottleItClimbsLess)
{
    struct row {
        float eas_ms, thro;
        float factor;
    };
    // reference speed 40 m/s
    const row rows[] = {
        {60.0f, 1.0f, 1.0f},
        {50.0f, 1.0f, 0.5f},
        {40.0f, 1.0f, 0.0f},
        {30.0f, 1.0f, 0.0f},
        {50.0f, 0.99f, 1.0f},
    };
    for (const row& r : rows) {
        SetUp();
        flt_struct& f = flt[0];
        f.y_agl_mtr = 500.0f;
        f.h_ind_ft = 0.0f;
        // The rows are in metres per second while the signal is in knots, hence the division.
        f.AV_sig_kts = r.eas_ms / con.ktstomsc;
        f.CONT_thro_ref[0] = r.thro;
        update_with_fullsim1(0);
        EXPECT_NEAR(nav.vvi_hold_fpm, r.factor * 50.0f * con.ktstomsc * con.msctofpm * 0.25f, 0.5f)
            << r.eas_ms << " m/s";
    }
}

// The rows stand on both sides of the limits: a bank of 130 is not yet inverted but -136 is, and a
// speed of 0.5 counts as stopped but 1.5 does not. Several failures, or a failure together with
// being inverted, must still ask for a single restart.
TEST_F(ComputerPilot, AFailureOrRestingInvertedRestartsOnce)
{
    struct row {
        const char* name;
        float V, phi;
        std::vector<int> failed;
        size_t restarts;
    };
    const row rows[] = {
        {"inverted and stopped", 0.5f, 140.0f, {}, 1},
        {"inverted the other way", 0.0f, -136.0f, {}, 1},
        {"inverted but moving", 1.5f, 140.0f, {}, 0},
        {"steep bank, stopped", 0.0f, 130.0f, {}, 0},
        {"one failure", 50.0f, 0.0f, {77}, 1},
        {"three failures", 50.0f, 0.0f, {0, 3, 169}, 1},
        {"failure while inverted", 0.0f, 170.0f, {44}, 1},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        flt_struct& f = flt[0];
        f.y_agl_mtr = 0.0f;
        f.V_msc = r.V;
        f.phi = r.phi;
        for (int k : r.failed) f.fail_stat[k] = 6;
        update_with_fullsim1(0);
        // An assertion that ends the test on a mismatch, because the next check reads
        // fm_restarts[0] and an empty list has no such element.
        ASSERT_EQ(fm_restarts.size(), r.restarts);
        if (r.restarts) {
            EXPECT_EQ(fm_restarts[0], FM_RESTART_AGAIN) << "the start the user chose, again";
        }
    }
}

// The refill comes to half of the 1000 total, shared evenly: 250 in each of two tanks, although
// their ratios are 0.6 and 0.4, or 500 in a single one. A remainder of 0.005 counts as empty and
// 0.01 does not. Without engines or without tanks there is neither a refill nor a restart.
TEST_F(ComputerPilot, OutOfFuelItRefillsAndRestarts)
{
    struct row {
        const char* name;
        int num_engines, num_tanks;
        float fuel;
        std::vector<float> want;
        size_t restarts;
    };
    const row rows[] = {
        {"two tanks, at most half the fuel each", 2, 2, 0.0f, {250.0f, 250.0f, 0.0f}, 1},
        {"one tank takes its own share", 2, 1, 0.005f, {500.0f, 0.0f, 0.0f}, 1},
        {"fuel left", 2, 2, 0.01f, {0.01f, 0.0f, 0.0f}, 0},
        {"no tanks: nothing to refill", 2, 0, 0.0f, {0.0f, 0.0f, 0.0f}, 0},
        {"no engines", 0, 2, 0.0f, {0.0f, 0.0f, 0.0f}, 0},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.name);
        SetUp();
        flt_struct& f = flt[0];
        veh[0].num_engines = r.num_engines;
        veh[0].num_tanks = r.num_tanks;
        // A single tank holds the whole capacity, so its ratio becomes 1.
        veh[0].tank_rat[0] = (r.num_tanks == 1) ? 1.0f : 0.6f;
        f.y_agl_mtr = 500.0f;
        f.m_fuel[0] = r.fuel;
        // SetUp put 100 in the second tank; it has to go, or the aircraft would not be out of
        // fuel.
        f.m_fuel[1] = f.m_fuel[2] = 0.0f;
        update_with_fullsim1(0);
        // The third tank is checked as well, to show that the refill stops at num_tanks.
        for (int k = 0; k < 3; k++) EXPECT_FLOAT_EQ(f.m_fuel[k], r.want[k]) << "tank " << k;
        EXPECT_EQ(fm_restarts.size(), r.restarts);
    }
}

}  // namespace
