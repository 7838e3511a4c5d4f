// The button functions: what each code calls in the rest of the program,
// and what it changes in the aircraft and the settings.
#include <cmath>
#include <map>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim_stg.h"
#include "tests/cockpit_io/joystick/joy_test_support.h"

namespace {

std::string menu(int n) { return "menu " + std::to_string(n); }
// The second argument is written as 0 here; codes 11 and 106, which make a second call with 1,
// have both calls spelled out in the table.
std::string dash(int t) { return "dash " + std::to_string(t) + " 0"; }

// The calls of one code on its press, release, every held frame and every
// up frame, in the fixture's world (two engines, view 1530, gear down,
// levers at half, prd_FM 0.1 s).
struct calls {
    // Each string is the whole log expected from that one event, its calls joined by ";" in the
    // order made. An empty string is a check too: the event must log nothing.
    std::string press, release, held, up;
};

// Only calls that reach the log belong here. Codes that just change a field, such as 19 or 70,
// have no entry and are therefore expected to log nothing; their effect is checked in
// CodesSetTheirFields.
std::map<int, calls> expected_calls()
{
    std::map<int, calls> t;
    t[11] = {"dash 411 0;dash 411 1", "", "", ""};
    t[12] = {"thro 0 1.2;thro 1 1.2", "", "", ""};
    // The lever codes act on every held frame and move by a rate times prd_FM: 0.25 a second over
    // 0.1 s turns 0.5 into 0.525 or 0.475. Another period in the fixture would change these
    // numbers.
    t[13] = {"", "", "thro 0 0.525;thro 1 0.525", ""};
    t[14] = {"", "", "thro 0 0.475;thro 1 0.475", ""};
    t[15] = {"", "", "prop 0 152.5;prop 1 152.5", ""};
    t[16] = {"", "", "prop 0 147.5;prop 1 147.5", ""};
    t[17] = {"", "", "mixt 0 0.525;mixt 1 0.525", ""};
    t[18] = {"", "", "mixt 0 0.475;mixt 1 0.475", ""};
    t[22] = {joy_slot(1), "", "", ""};
    t[23] = {"mixt 0 0;mixt 1 0", "", "", ""};
    // The trim call logs the button code itself. Codes 25 and 30 are left out because they set a
    // trim on the press and log no call.
    for (int c : {24, 26, 27, 28, 29, 31, 32, 34}) t[c] = {"", "", "trim " + std::to_string(c) + " 1", ""};
    t[38] = {menu(1500), "", "", ""};
    // The look-aside codes are the ones with a release call: letting go selects view 1500,
    // whichever view was shown before the press.
    t[39] = {menu(1507), menu(1500), "", ""};
    t[40] = {menu(1508), menu(1500), "", ""};
    t[41] = {joy_slot(76), "", "", ""};
    t[42] = {joy_slot(77), "", "", ""};
    // The key follows the menu call on the press only because view 1530 is not a circling view; in
    // those the key moves to the held frames.
    t[43] = {menu(1502) + ";key 1 32256", "", "", ""};
    t[44] = {menu(1503) + ";key 1 32000", "", "", ""};
    const int views[12] = {1525, 1524, 1515, 1516, 1518, 1519, 1520, 1521, 1533, 1530, 1527, 1528};
    // Codes 45 to 56 take the views by position, so the array's order matters: code 54 is 45 + 9
    // and selects views[9], 1530.
    for (int k = 0; k < 12; k++) t[45 + k] = {menu(views[k]), "", "", ""};
    t[57] = {joy_slot(62), "", "", ""};
    t[58] = {joy_slot(63), "", "", ""};
    t[66] = {joy_slot(5), "", "", ""};  // the gear is down: up
    t[68] = {joy_slot(5), "", "", ""};
    t[71] = {joy_slot(4), "", "", ""};
    t[74] = {joy_slot(9), "", "", ""};
    t[75] = {joy_slot(10), "", "", ""};
    for (int k = 0; k < 4; k++) t[76 + k] = {joy_slot(13 + k), "", "", ""};
    t[80] = {joy_slot(11), "", "", ""};
    t[81] = {joy_slot(12), "", "", ""};
    t[82] = {joy_slot(18), "", "", ""};
    t[83] = {joy_slot(20), "", "", ""};
    const int rockets[6] = {384, 385, 383, 382, 380, 381};
    // The numbers are not in ascending order: code 90 logs 384 but code 92 logs 383.
    for (int k = 0; k < 6; k++) t[90 + k] = {"", "", "rocket 0 " + std::to_string(rockets[k]) + " 0.2", ""};
    t[96] = {dash(459), "", "", ""};
    t[97] = {dash(11), "", "", ""};
    t[98] = {dash(12), "", "", ""};
    t[99] = {dash(473), "", "", ""};
    t[101] = {dash(14), "", "", ""};
    t[106] = {"dash 9 0;dash 9 1", "", "", ""};
    t[107] = {dash(7), "", "", ""};
    t[108] = {dash(389), "", "", ""};
    t[109] = {menu(1531), "", "", ""};
    t[110] = {dash(10), "", "", ""};
    t[111] = {dash(13), "", "", ""};
    t[112] = {dash(15), "", "", ""};
    t[115] = {joy_slot(0), "", "", ""};
    t[117] = {"key 2 13", "", "", ""};
    t[118] = {"key 3 96", "", "", ""};
    return t;
}

TEST_F(JoyTest, EachCodeCallsWhatItReplays)
{
    const std::map<int, calls> table = expected_calls();
    // every code of the table, and codes no button can have, which do nothing
    for (int code = -2; code <= 121; code++) {
        SCOPED_TRACE(code);
        auto it = table.find(code);
        // A code without an entry gets four empty strings, so a call added to the program for it
        // fails here until the table lists it.
        const calls want = it == table.end() ? calls{} : it->second;
        struct {
            void (*run)(int);
            const std::string& want;
            const char* name;
        } events[] = {{JOY_press_one, want.press, "press"},
                      {JOY_release_one, want.release, "release"},
                      {JOY_press_always, want.held, "held"},
                      {JOY_release_always, want.up, "up"}};
        for (const auto& e : events) {
            // The fixture is set up again before each event, so what a press changed (the gear,
            // the view, a lever) cannot alter what the release or the held frame logs.
            SetUp();
            e.run(code);
            EXPECT_EQ(joy_log_text(), e.want) << e.name;
        }
    }
}

// ---------------------------------------------------------------------------
// What the codes change
// ---------------------------------------------------------------------------

TEST_F(JoyTest, CodesSetTheirFields)
{
    flt_struct& f = flt[0];
    veh_struct& v = veh[0];
    // The functions here are plain pointers, so the lambdas capture nothing and reach the aircraft
    // through the global records.
    struct {
        int code;
        void (*run)(int);
        void (*before)();
        // Some cases pack two fields into one number to check both: for code 1, 13 means that the
        // first ignition reads 1 while the second keeps the 3 it was given.
        float (*read)();
        float want;
    } cases[] = {
        {1, JOY_press_one, [] { flt[0].CONT_ignition[1] = 3; }, [] { return (float)(flt[0].CONT_ignition[0] * 10 + flt[0].CONT_ignition[1]); }, 13},
        {2, JOY_press_always, [] {}, [] { return stg.start_time[1]; }, 100.2f},
        {5, JOY_press_always, [] { stg.start_time[0] = 0; }, [] { return stg.start_time[2] + stg.start_time[0]; }, 100.2f},
        {19, JOY_press_one, [] {}, [] { return flt[0].CONT_heat[1]; }, 1},
        {21, JOY_press_one, [] { flt[0].CONT_heat[0] = 0.7f; }, [] { return flt[0].CONT_heat[0] * 10 + flt[0].CONT_heat[1]; }, 1},
        {25, JOY_press_one, [] { veh[0].takeoff_trim = 0.5f; veh[0].min_trim_elev = 0.4f; veh[0].max_trim_elev = 0.8f; }, [] { return flt[0].elev_trim; }, 0.5f},
        {30, JOY_press_one, [] { flt[0].rudd_trim = 0.3f; }, [] { return flt[0].rudd_trim; }, 0},
        {35, JOY_press_always, [] { mnw.YK_hdng = -0.99f; }, [] { return mnw.YK_hdng; }, -1},
        {37, JOY_press_always, [] { mnw.YK_hdng = 0.1f; }, [] { return mnw.YK_hdng; }, 0.13f},
        {61, JOY_press_one, [] { flt[0].sbrk_rqst = 0.5f; }, [] { return flt[0].sbrk_rqst; }, 0},
        {61, JOY_press_one, [] { flt[0].sbrk_rqst = -0.5f; }, [] { return flt[0].sbrk_rqst; }, 1},
        {63, JOY_press_always, [] { veh[0].vect_EQ = 1; veh[0].vect_rate = 0.5f; flt[0].vect_rqst = 0.98f; }, [] { return flt[0].vect_rqst; }, 1},
        {62, JOY_press_always, [] { veh[0].varsweepEQ = 1; flt[0].swdi_rqst = 0.5f; }, [] { return flt[0].swdi_rqst; }, 0.45f},
        {64, JOY_press_always, [] { flt[0].disp_rat = 0.5f; }, [] { return flt[0].disp_rat; }, 0.5f},  // no displacement control
        {64, JOY_press_always, [] { veh[0].disp_rat = 1; flt[0].disp_rat = 0.5f; }, [] { return flt[0].disp_rat; }, 0.505f},
        {70, JOY_press_one, [] {}, [] { return flt[0].parkbrake; }, 1},
        {70, JOY_release_one, [] { flt[0].parkbrake = 1; }, [] { return flt[0].parkbrake; }, 0},
        {73, JOY_press_one, [] {}, [] { return flt[0].r_brake_add; }, 0.5f},
        {85, JOY_press_one, [] { flt[0].lan_lite = 0; flt[0].tax_lite = 0; }, [] { return (float)(flt[0].lan_lite + flt[0].tax_lite); }, 2},
        {86, JOY_press_always, [] { veh[0].lan_lite_psi_off = -89.5f; }, [] { return veh[0].lan_lite_psi_off; }, -90},
        {88, JOY_press_always, [] { veh[0].lan_lite_the_off = 0; }, [] { return veh[0].lan_lite_the_off; }, 1},
        {102, JOY_press_one, [] {}, [] { return (float)mnw.timer_running; }, 1},
        {103, JOY_press_one, [] {}, [] { return mnw.timr_time; }, 0},
        {105, JOY_press_one, [] { nav.mode_ecam = 0; }, [] { return (float)nav.mode_ecam; }, 4},
        {104, JOY_press_one, [] { nav.mode_ecam = 4; }, [] { return (float)nav.mode_ecam; }, 0},
        {112, JOY_press_one, [] { stg.pre_rotating = 1; stg.pre_rotate_level = 0; }, [] { return (float)stg.pre_rotate_level; }, 1},
        {116, JOY_press_one, [] { rel.fail_key_hit = 0; }, [] { return (float)rel.fail_key_hit; }, 1},
    };
    (void)f;
    (void)v;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The set-up must come before the case's own preparation, which it would otherwise
        // overwrite. It also lets a code appear twice with different starts, as 61 does for a
        // request of 0.5 and of -0.5.
        SetUp();
        c.before();
        c.run(c.code);
        // The tolerance is little more than one float step at the largest value: near 100.2
        // neighbouring floats lie about 7.6e-6 apart.
        EXPECT_NEAR(c.read(), c.want, 1e-5f);
    }
}

// Codes 66 and 67 replay the same slot, 5, so the log does not show a direction. What separates
// them is the handle: 66 acts only when it is down (1), 67 only when it is up (0).
TEST_F(JoyTest, GearButtonsDoNothingWhenTheGearIsAlreadyThere)
{
    flt[0].gear_handle = 1;
    JOY_press_one(67);
    EXPECT_EQ(joy_log_text(), "");
    flt[0].gear_handle = 0;
    JOY_press_one(66);
    EXPECT_EQ(joy_log_text(), "");
    // The handle is still 0, since code 66 did nothing, so this press is the first to log a call.
    JOY_press_one(67);
    EXPECT_EQ(joy_log_text(), joy_slot(5));
}

TEST_F(JoyTest, ViewButtonsInCirclingViewsStepWhileHeld)
{
    // In these views a press of 41 logs nothing, and 43 and 44 log their menu call without the key
    // that follows it in view 1530.
    for (int view : {1519, 1520, 1539}) {
        SCOPED_TRACE(view);
        SetUp();
        ren.view_type_act = view;
        JOY_press_one(41);
        JOY_press_one(43);
        JOY_press_one(44);
        EXPECT_EQ(joy_log_text(), "menu 1502;menu 1503");
        joy_log_clear();
        // Two rounds show that the keys repeat on every held frame instead of being sent once.
        for (int frame = 0; frame < 2; frame++)
            for (int c : {41, 42, 43, 44}) JOY_press_always(c);
        EXPECT_EQ(joy_log_text(),
                  "key 1 31488;key 1 31744;key 1 32256;key 1 32000;"
                  "key 1 31488;key 1 31744;key 1 32256;key 1 32000");
    }
}

TEST_F(JoyTest, AltitudeButtonReleaseSetsModeSeventeen)
{
    // Starting from 15 shows that the release neither looks at the present mode nor needs an
    // earlier press: it writes 17 regardless.
    nav.mode_alt_ = 15;
    JOY_release_one(84);  // never pressed
    EXPECT_EQ(nav.mode_alt_, 17);
    JOY_press_one(84);
    EXPECT_EQ(nav.mode_alt_, 9);
}

TEST_F(JoyTest, EcamButtonWithTheSpokenWarningOnSilencesForThirtySeconds)
{
    stg.ecam_warning = 1;
    for (int code : {104, 105}) {
        // Both values are put back for each code, so that 105 cannot pass on what 104 left behind.
        nav.mode_ecam = 2;
        stg.warning_suppress_timeout = 0;
        JOY_press_one(code);
        EXPECT_EQ(nav.mode_ecam, 2);
        // The fixture's clock stands at 100, and 100 + 30 = 130. The mode stays at 2 because the
        // press is spent on the silencing.
        EXPECT_FLOAT_EQ(stg.warning_suppress_timeout, 130.0f);
    }
}

TEST_F(JoyTest, RotorBrakeButtonHoldsTheParkingBrakeWhileUp)
{
    flt[0].parkbrake = 0;
    // This runs on every frame with the button up, so a brake released elsewhere is set again on
    // the next frame.
    JOY_release_always(113);
    EXPECT_EQ(flt[0].parkbrake, 1.0f);
    stg.pre_rotating = stg.pre_rotate_level = 1;
    JOY_press_one(113);
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
    EXPECT_EQ(stg.pre_rotating, 0);
    EXPECT_EQ(stg.pre_rotate_level, 0);
}

TEST_F(JoyTest, RotorSpeedGovernorAimsFromTheAirspeed)
{
    // From 80 to 200 kt the targets lie on a line falling 1.2 rpm a knot: 150 kt gives 244 - 70 x
    // 1.2 = 160. Beyond 200 kt they rise again, and below 80 kt the target stays at 244.
    struct {
        float kts, target_rpm;
    } cases[] = {{80, 244}, {150, 160}, {200, 100}, {250, 125}, {400, 150}, {20, 244}};
    flt_struct& f = flt[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kts);
        f.v_ind_kts = c.kts;
        // With no acceleration the predicted speed equals the present one, so these cases test the
        // target alone.
        f.POINT_omega_dot[1] = 0;
        // just below the target: the trim moves up by a twentieth of the gap
        f.POINT_tac_rad[1] = (c.target_rpm - 0.05f) / con.rsctorpm;
        f.rotr_trim = 0.5f;
        JOY_press_always(113);
        // The gap of 0.05 rpm times the 0.1 s period gives 0.005, half the largest step, so the
        // limit plays no part. The tolerance is wider because a small difference is taken between
        // speeds in the hundreds.
        EXPECT_NEAR(f.rotr_trim, 0.505f, 2e-4f);
        // far off: at most 0.1 a second
        f.POINT_tac_rad[1] = (c.target_rpm + 50) / con.rsctorpm;
        f.rotr_trim = 0.5f;
        JOY_press_always(113);
        // A surplus of 50 rpm would ask for a step of 5; the limit leaves 0.1 x 0.1 s = 0.01,
        // downwards.
        EXPECT_NEAR(f.rotr_trim, 0.49f, 1e-5f);
    }
    // the speed five seconds ahead counts
    f.v_ind_kts = 80;
    f.POINT_tac_rad[1] = 244 / con.rsctorpm;
    // Slowing by 0.01 rpm a second for five seconds gives the same gap of 0.05 as above, hence the
    // same 0.505, although the present speed is exactly on target.
    f.POINT_omega_dot[1] = -0.01f / con.rsctorpm;
    f.rotr_trim = 0.5f;
    JOY_press_always(113);
    EXPECT_NEAR(f.rotr_trim, 0.505f, 2e-4f);
}

TEST_F(JoyTest, BladePitchGovernorBelowAndAboveFiftyKnots)
{
    flt_struct& f = flt[0];
    // slow: the pitch for the rotor speed, at most 6 degrees a second
    f.v_ind_kts = 30;
    f.POINT_tac_rad[1] = 220 / con.rsctorpm;  // 5 degrees
    // Only 0.1 degree is missing, less than the 0.6 allowed in one call, so the pitch arrives
    // without overshooting. From 2.0 the same call gets no further than 2.6.
    f.POINT_pitch_deg_ref[1] = 4.9f;
    JOY_release_always(114);
    EXPECT_NEAR(f.POINT_pitch_deg_ref[1], 5.0f, 1e-4f);
    f.POINT_pitch_deg_ref[1] = 2.0f;
    JOY_release_always(114);
    EXPECT_NEAR(f.POINT_pitch_deg_ref[1], 2.6f, 1e-4f);
    f.POINT_tac_rad[1] = 400 / con.rsctorpm;  // held at 7
    f.POINT_pitch_deg_ref[1] = 6.8f;
    JOY_release_always(114);
    EXPECT_NEAR(f.POINT_pitch_deg_ref[1], 7.0f, 1e-4f);

    // fast: towards the flapping wanted, 3.5 degrees at 100 kt
    f.v_ind_kts = 100;
    f.cyclic_elev_blad_alph[1] = 1.8f;
    // The flapping is the length of both parts together: the root of 1.8² + 2.4² is 3.
    f.cyclic_ailn_blad_alph[1] = 2.4f;  // flapping 3
    JOY_release_always(114);            // the flapping's rate is known from here on
    f.POINT_pitch_deg_ref[1] = 10;
    // The flapping is unchanged since the call before, so its rate is zero and only the error
    // counts: (3.5 - 3) x 0.1 s = 0.05.
    JOY_release_always(114);
    EXPECT_NEAR(f.POINT_pitch_deg_ref[1], 10.05f, 1e-4f);
    // flapping growing 2 degrees a second: the pitch comes down at the limit
    f.cyclic_elev_blad_alph[1] = 0;
    // From 3 to 3.2 in 0.1 s is the 2 degrees a second. The flapping is still below the 3.5
    // wanted, yet the pitch falls, because the rate outweighs the error; the step is held to 0.1,
    // not the 0.6 of the slow case.
    f.cyclic_ailn_blad_alph[1] = 3.2f;
    JOY_release_always(114);
    EXPECT_NEAR(f.POINT_pitch_deg_ref[1], 9.95f, 1e-4f);
    // held within the blade's range
    veh[0].max_pitch[1] = 9.0f;
    // The drop from 9.95 to 9 is larger than one step allows: the blade's range is applied after
    // the rate limit and overrides it.
    JOY_release_always(114);
    EXPECT_NEAR(f.POINT_pitch_deg_ref[1], 9.0f, 1e-4f);
    // never while paused, and never while held
    mnw.paused = 1;
    f.POINT_pitch_deg_ref[1] = 5;
    JOY_release_always(114);
    // The pause is lifted before the held call, so that call is shown to leave the pitch alone by
    // itself. The one check at the end covers both.
    mnw.paused = 0;
    JOY_press_always(114);
    EXPECT_EQ(f.POINT_pitch_deg_ref[1], 5.0f);
}

}  // namespace
