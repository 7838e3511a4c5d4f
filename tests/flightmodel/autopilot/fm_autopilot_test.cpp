// The autopilot's mode logic (engagement, synchronisation, exclusions,
// captures, knots/Mach), its autothrottle, the director/servo split and the
// lateral and vertical laws, one step at a time.
#include <gtest/gtest.h>

#include <cmath>

#include "records/rec_atm.h"
#include "records/rec_navdb.h"
#include "tests/flightmodel/fm_ap_fixture.h"

namespace {

class Autopilot : public ::testing::Test {
protected:
    void SetUp() override { fm_ap_fixture(); }
};

TEST_F(Autopilot, SelectingAModeEngagesTheDirectorWhereFittedElseTheServos)
{
    struct row {
        int has_fd, pfc_switches, mode_fdir, want;
    } rows[] = {
        {1, 0, 0, 1},  // director fitted: the bars come on
        {1, 0, 2, 2},  // already flying on the servos: stays
        {0, 0, 0, 2},  // no director: the autopilot itself
        {0, 1, 0, 0},  // console switches decide on a bare aircraft
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        veh[0].has_SC_fd = r.has_fd;
        mnw.eq_pfc_switches = r.pfc_switches;
        nav.mode_fdir = r.mode_fdir;
        nav.mode_hdng = 11;
        update_autopilot(0);
        EXPECT_EQ(nav.mode_fdir, r.want) << "fd " << r.has_fd << " pfc " << r.pfc_switches;
    }
    fm_ap_fixture();
    update_autopilot(0);  // no mode, no engagement
    EXPECT_EQ(nav.mode_fdir, 0);
}

TEST_F(Autopilot, AltitudeHoldTakesTheMomentOrTheDial)
{
    struct row {
        int has_alt_set, pfc, want;
    } rows[] = {
        {0, 0, 5230},  // no knob: the altitude of the moment, whatever the dial
        {1, 0, 8000},  // knob and no console: the dial
        {1, 1, 3000},  // knob and console: the target stays as set
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        veh[0].has_alt_set = r.has_alt_set;
        veh[0].has_SC_fd = 1;
        mnw.eq_pfc_switches = r.pfc;
        flt[0].h_ind_ft = 5230.0f;
        nav.alt_hold_ft_dial = 8000.0f;
        nav.alt_hold_ft_use = 3000.0f;
        nav.mode_alt_ = 15;
        update_autopilot(0);
        EXPECT_FLOAT_EQ(nav.alt_hold_ft_use, (float)r.want) << r.has_alt_set << r.pfc;
    }
}

TEST_F(Autopilot, AutothrottleAndPitchSpeedModesExcludeEachOther)
{
    for (int alt : {13, 16}) {
        fm_ap_fixture();
        nav.alt_hold_ft_dial = 10000.0f;  // far from level: no capture
        nav.mode_alt_ = alt;
        update_autopilot(0);
        nav.mode_thro = 10;  // engaging the autothrottle drops the pitch-speed mode
        update_autopilot(0);
        EXPECT_EQ(nav.mode_thro, 10);
        EXPECT_EQ(nav.mode_alt_, 9) << alt;

        nav.mode_alt_ = alt;  // and the other way round
        update_autopilot(0);
        EXPECT_EQ(nav.mode_alt_, alt);
        EXPECT_EQ(nav.mode_thro, 9) << alt;
    }
}

TEST_F(Autopilot, CapturesAtTheirThresholds)
{
    struct row {
        const char* what;
        float h_ind, hdef, vdef;
        int hsisel, received, alt, hnav, vnav;  // received: the source receiver's station kind
        int want_alt, want_thro, want_hnav, want_vnav;
    } rows[] = {
        {"level change 149 ft off", 4851, 0, 9, 0, 4, 16, 9, 9, 15, 10, 9, 9},
        {"level change 150 ft off", 4850, 0, 9, 0, 4, 16, 9, 9, 16, 9, 9, 9},
        {"glide path at 0.04 dots", 0, 0, 0.04f, 0, 4, 14, 9, 20, 9, 9, 9, 21},
        {"glide path at 0.06 dots", 0, 0, 0.06f, 0, 4, 14, 9, 20, 14, 9, 9, 20},
        // a needle resting at 0 without a glide slope: armed it stays
        {"no station tuned, needle at 0", 0, 0, 0, 0, 0, 14, 9, 20, 14, 9, 9, 20},
        {"localizer without glide slope", 0, 0, 0, 0, NAV_LOC, 14, 9, 20, 14, 9, 9, 20},
        {"VOR, needle at 0", 0, 0, 0, 0, NAV_VOR, 14, 9, 20, 14, 9, 9, 20},
        {"GPS source, needle at 0", 0, 0, 0, 2, 22, 14, 9, 20, 14, 9, 9, 20},
        {"nav 1 at 2 dots", 0, 2.0f, 9, 0, 4, 9, 18, 9, 9, 9, 19, 9},
        {"nav 1 at 2.5 dots", 0, 2.5f, 9, 0, 4, 9, 18, 9, 9, 9, 18, 9},
        {"GPS at full scale", 0, 2.5f, 9, 2, 4, 9, 18, 9, 9, 9, 19, 9},
        {"selector out of range reads nav 1", 0, 2.5f, 9, 7, 4, 9, 18, 9, 9, 9, 18, 9},
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        nav.alt_hold_ft_use = nav.alt_hold_ft_dial = 5000.0f;
        flt[0].h_ind_ft = r.h_ind;
        nav.HSIsel = r.hsisel;
        const int s = r.hsisel == 2 ? 4 : 0;
        nav.hdef_dots[s] = r.hdef;
        nav.vdef_dots[s] = r.vdef;
        nav.hdef_dots[4] = r.hsisel == 2 ? r.hdef : 9.0f;
        nav.nav_type[s] = r.received;
        veh[0].has_asi_set = 1;
        veh[0].has_vvi_set = 1;
        nav.mode_alt_ = r.alt;
        nav.mode_hnav = r.hnav;
        nav.mode_vnav = r.vnav;
        nav.mode_hdng = r.hnav == 18 ? 11 : 9;
        update_autopilot(0);
        EXPECT_EQ(nav.mode_alt_, r.want_alt) << r.what;
        EXPECT_EQ(nav.mode_thro, r.want_thro) << r.what;
        EXPECT_EQ(nav.mode_hnav, r.want_hnav) << r.what;
        EXPECT_EQ(nav.mode_vnav, r.want_vnav) << r.what;
        if (r.want_hnav == 19) {
            EXPECT_EQ(nav.mode_hdng, 9) << r.what;
        }
    }
    EXPECT_TRUE(fm_dashbool_calls.empty());
}

TEST_F(Autopilot, LevelChangeEndsInAltitudeHoldWithTheThrottlesStepped)
{
    flt_struct& f = flt[0];
    nav.mode_fdir = 1;
    nav.alt_hold_ft_dial = 5000.0f;  // level change takes the dial
    f.h_ind_ft = 4000.0f;
    f.CONT_thro_ref[0] = f.CONT_thro_ref[1] = 0.5f;
    f.v_ind_kts = 100.0f;
    nav.mode_alt_ = 16;
    update_autopilot(0);
    f.h_ind_ft = 4900.0f;  // captured: 15 and the autothrottle
    update_autopilot(0);
    ASSERT_EQ(nav.mode_alt_, 15);
    update_autopilot(0);                            // the edge from 16: throttles back by 0.05, then the autothrottle
    EXPECT_FLOAT_EQ(nav.alt_hold_ft_use, 4900.0f);  // no knob: the altitude reached
    EXPECT_FLOAT_EQ(nav.asi_hold_kts_mac, 100.0f);
    EXPECT_NEAR(f.CONT_thro_ref[1], 0.45f + 0.04f * 0.05f, 1e-5f);
}

TEST_F(Autopilot, CrossingTheMachLevelFlipsTheUnitOnceOnlyWithoutTheButton)
{
    const float edge = 28000.0f * con.fttomtrs;
    for (int button : {0, 1}) {
        fm_ap_fixture();
        veh[0].has_knots_mach = button;
        flt[0].dob_y = edge + 10.0f;
        update_autopilot(0);
        update_autopilot(0);
        EXPECT_EQ((int)fm_dashbool_calls.size(), button ? 0 : 1);
        EXPECT_EQ(nav.km_is_mach, button ? 0 : 1);
        flt[0].dob_y = edge - 10.0f;
        update_autopilot(0);
        update_autopilot(0);
        EXPECT_EQ((int)fm_dashbool_calls.size(), button ? 0 : 2);
        EXPECT_EQ(nav.km_is_mach, 0);
    }
}

TEST_F(Autopilot, AutothrottleWritesAllEightThrottlesAndClosesOnTheGlidePath)
{
    flt_struct& f = flt[0];
    veh[0].has_asi_set = 1;
    nav.mode_fdir = 1;
    nav.mode_thro = 10;
    nav.asi_hold_kts_mac = 120.0f;
    f.v_ind_kts = 120.0f;
    ap_mod.kts_old = 120.0f;
    f.CONT_thro_ref[0] = 0.3f;
    f.y_agl_mtr = 300.0f;
    update_autopilot(0);
    // on speed the target is half throttle, reached at 0.04 per second
    for (int i = 0; i < 8; i++) EXPECT_NEAR(f.CONT_thro_ref[i], 0.3f + 0.04f * 0.05f, 1e-6f) << i;

    nav.mode_vnav = 21;
    f.y_agl_mtr = 14.0f;
    const float before = f.CONT_thro_ref[0];
    update_autopilot(0);
    for (int i = 0; i < 8; i++) EXPECT_NEAR(f.CONT_thro_ref[i], before - 0.04f * 0.05f, 1e-6f) << i;

    nav.mode_vnav = 9;
    nav.mode_fdir = 0;  // no director, no autothrottle
    const float held = f.CONT_thro_ref[0];
    update_autopilot(0);
    EXPECT_FLOAT_EQ(f.CONT_thro_ref[0], held);
}

TEST_F(Autopilot, DirectorOffClearsTheBarsDirectorOnlyKeepsTheServosStill)
{
    flt_struct& f = flt[0];
    f.V_msc = 60.0f;
    f.psi_ind_mag[0] = 100.0f;
    f.phi = 5.0f;
    nav.hdg_hold_mag = 120.0f;
    veh[0].has_hdg_set = 1;
    veh[0].has_SC_fd = 1;
    nav.mode_hdng = 11;
    nav.mode_alt_ = 17;
    f.the_ind[0] = 5.0f;  // pitch hold keeps the attitude of engagement

    nav.mode_fdir = 2;  // servos: commands and the roll integrator run
    update_autopilot(0);
    EXPECT_GT(nav.fd_roll, 0.0f);
    EXPECT_GT(f.FC_roll, 0.0f);
    const float tune = ap_mod.roll_tune;
    EXPECT_NE(tune, 0.0f);

    nav.mode_fdir = 1;  // director only
    update_autopilot(0);
    EXPECT_GT(nav.fd_roll, 0.0f);
    EXPECT_NE(nav.fd_ptch, 0.0f);
    EXPECT_FLOAT_EQ(f.FC_roll, 0.0f);
    EXPECT_FLOAT_EQ(f.FC_ptch, 0.0f);
    EXPECT_FLOAT_EQ(ap_mod.roll_tune, tune);

    f.fail_stat[47] = 6;  // a failed autopilot: bars cleared, integrators reset
    update_autopilot(0);
    EXPECT_FLOAT_EQ(nav.fd_roll, 0.0f);
    EXPECT_FLOAT_EQ(nav.fd_ptch, 0.0f);
    EXPECT_FLOAT_EQ(ap_mod.roll_tune, 0.0f);
    EXPECT_EQ(nav.mode_hdng, 11);  // the modes stay as they are
}

TEST_F(Autopilot, LateralLawBankCommands)
{
    struct row {
        const char* what;
        float V, psi, bug, phi_ind, P;
        int mode, roll_mode;
        float want;
    } rows[] = {
        {"10 right, limit 28 at 100 m/s", 100, 0, 10, 0, 0, 11, 0, 10},
        {"90 right at 100 m/s", 100, 0, 90, 0, 0, 11, 0, 28.11f},
        {"90 right at 30 m/s", 30, 0, 90, 0, 0, 11, 0, 9.11f},
        {"90 right at 120 m/s: 30 at most", 120, 0, 90, 0, 0, 11, 0, 30},
        {"90 right, roll mode 2", 100, 0, 90, 0, 0, 11, 2, 10},
        {"the short way round", 100, 10, 350, 0, 0, 11, 0, -20},
        {"wing leveller in 20 right", 100, 45, 0, 20, 0, 12, 0, -20},
        {"wing leveller rolling", 100, 45, 0, 0, 5, 12, 0, -5},
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        flt_struct& f = flt[0];
        f.V_msc = r.V;
        f.psi_ind_mag[0] = r.psi;
        f.phi_ind[0] = r.phi_ind;
        f.P = r.P;
        nav.hdg_hold_mag = r.bug;
        nav.hdg_roll_mode = r.roll_mode;
        veh[0].has_hdg_set = 1;
        nav.mode_fdir = 1;
        nav.mode_hdng = r.mode;
        update_autopilot(0);
        EXPECT_NEAR(nav.fd_roll, r.want, 0.05f) << r.what;
    }
}

TEST_F(Autopilot, CourseTrackingInterceptsByTheNeedleAndReversesOnTheBackCourse)
{
    for (int back : {0, 1}) {
        fm_ap_fixture();
        flt_struct& f = flt[0];
        f.V_msc = 100.0f;
        nav.sel_crs_mag[0] = 90.0f;
        nav.hdef_dots[0] = 1.0f;
        ap_mod.hdef_old = 1.0f;  // needle steady
        nav.loc_is_back = back;
        f.psi_ind_mag[0] = back ? 270.0f : 90.0f;
        nav.mode_fdir = 1;
        nav.mode_hnav = 19;
        update_autopilot(0);
        const float tune = 4.0f * 0.05f / 20.0f;
        EXPECT_NEAR(ap_mod.hdng_tune, back ? -tune : tune, 1e-6f);
        EXPECT_NEAR(nav.fd_roll, back ? -(4.0f + tune) : 4.0f + tune, 1e-4f) << back;
    }
    fm_ap_fixture();
    ap_mod.hdng_tune = 5.0f;
    ap_mod.roll_tune = 0.3f;
    nav.mode_fdir = 1;
    update_autopilot(0);  // no lateral mode: the integrators return to 0
    EXPECT_EQ(ap_mod.hdng_tune, 0.0f);
    EXPECT_EQ(ap_mod.roll_tune, 0.0f);
}

TEST_F(Autopilot, VerticalLawBaseAttitudes)
{
    const float fpm = 0.00508f;
    // the vertical-speed hold takes up its new rate at 0.1 g, from the
    // rate flown (0 here): one step's share of it, m/s
    const float ramp = 0.1f * con.g * 0.05f;
    struct row {
        const char* what;
        int alt, vnav, back;
        float h_ind, vvi_hold, v_kts, agl;
        float want_b;  // base attitude, deg
        float want_e;  // error term, deg
        float alpha = 0.0f;
        float the = 0.0f;  // indicated pitch as the mode engages, deg
    } rows[] = {
        {"altitude 1000 ft low, 500 ft/min", 15, 9, 0, 4000, 0, 0, 300,
         std::asin(500 * fpm / 100) * 57.29578f, std::asin(500 * fpm / 100) * 57.29578f},
        {"vertical speed 1000 ft/min", 14, 9, 0, 5000, 1000, 0, 300,
         std::asin(ramp / 100) * 57.29578f, std::asin(ramp / 100) * 57.29578f},
        {"speed 10 kt fast", 13, 9, 0, 5000, 0, 110, 300, 5, 2},
        {"glide path above 50 m", 9, 21, 0, 5000, 0, 100, 300, -3, 0},
        {"glide path at 25 m", 9, 21, 0, 5000, 0, 100, 25, -1.5f, 0},
        {"glide path at the ground", 9, 21, 0, 5000, 0, 100, 0, 0, 0},
        {"back course", 9, 21, 1, 5000, 0, 100, 300, 3, 0},
        // the path angle is flown at the angle of attack above it, engaged
        // from level flight, where the pitch is the angle of attack: the bar
        // asks for that angle once; speed and pitch modes hold no path
        {"vertical speed at 4 deg of attack", 14, 9, 0, 5000, 1000, 100, 300,
         std::asin(ramp / 100) * 57.29578f + 4, std::asin(ramp / 100) * 57.29578f, 4, 4},
        {"altitude at 4 deg of attack", 15, 9, 0, 4000, 0, 100, 300,
         std::asin(500 * fpm / 100) * 57.29578f + 4, std::asin(500 * fpm / 100) * 57.29578f, 4, 4},
        {"glide path at 4 deg of attack", 9, 21, 0, 5000, 0, 100, 300, 1, 0, 4, 4},
        {"glide path at 8 deg of attack", 9, 21, 0, 5000, 0, 100, 300, 5, 0, 8, 8},
        {"glide path at the ground at 4 deg of attack", 9, 21, 0, 5000, 0, 100, 0, 4, 0, 4, 4},
        // at 5 kt half the angle of attack counts, in the base and against the pitch
        {"angle of attack faded out at 5 kt", 14, 9, 0, 5000, 1000, 5, 300,
         std::asin(ramp / 100) * 57.29578f + 2, std::asin(ramp / 100) * 57.29578f, 4, 2},
        {"speed 10 kt fast at 4 deg of attack", 13, 9, 0, 5000, 0, 110, 300, 5, 2, 4},
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        flt_struct& f = flt[0];
        veh[0].has_asi_set = veh[0].has_vvi_set = veh[0].has_alt_set = 1;
        mnw.eq_pfc_switches = 1;
        f.V_msc = 100.0f;
        f.h_ind_ft = r.h_ind;
        f.v_ind_kts = r.v_kts;
        ap_mod.kts_old = r.v_kts;
        f.y_agl_mtr = r.agl;
        f.alpha = r.alpha;
        f.the_ind[0] = f.the_ind[1] = r.the;
        nav.alt_hold_ft_use = 5000.0f;
        nav.vvi_hold_fpm = r.vvi_hold;
        nav.asi_hold_kts_mac = 100.0f;
        nav.slope[0] = 3.0f;
        nav.loc_is_back = r.back;
        nav.mode_fdir = 1;
        update_autopilot(0);  // the step before the engagement seeds the integrators
        nav.mode_alt_ = r.alt;
        nav.mode_vnav = r.vnav;
        update_autopilot(0);
        // the pitch bias started from the indicated pitch beyond what the base
        // holds (0 here) and took one step of e
        const float leak = 1.0f - 0.05f * 0.25f / 10.0f;
        // the vertical-speed hold's bias gathers only within a degree of
        // its path: a whole new rate is left to the proportional term
        const float gather = r.alt == 14 ? std::fmax(0.0f, 1.0f - std::fabs(r.want_e) / 1.0f) : 1.0f;
        const float tune = (r.want_e * gather * 0.05f / 10.0f) * leak;
        EXPECT_NEAR(nav.fd_ptch, r.want_b + r.want_e + tune, 1e-3f) << r.what;
    }
}

// The pitch servo drives the attitude onto the bar: on the bar its command
// is 0 at any bar angle (the trim follows the command, so a command that
// stayed would pull the attitude off the bar), below the bar it pulls the
// nose up at twice the error over the full-travel error.
TEST_F(Autopilot, PitchServoCommandsTheErrorToTheBar)
{
    const struct {
        float bar, attitude, want;
    } rows[] = {
        {-10.0f, -10.0f, 0.0f},
        {0.0f, 0.0f, 0.0f},
        {12.0f, 12.0f, 0.0f},
        {12.0f, 10.0f, 2.0f * 2.0f / 30.0f},
        {-5.0f, -2.0f, -2.0f * 3.0f / 30.0f},
    };
    for (const auto& r : rows) {
        fm_ap_fixture();
        flt_struct& f = flt[0];
        veh[0].has_SC_fd = 1;
        mnw.eq_pfc_switches = 1;
        f.V_msc = 60.0f;
        f.v_ind_kts = 117.0f;
        f.y_agl_mtr = 300.0f;
        f.the_ind[0] = r.attitude;
        ap_mod.the_old = r.attitude;  // no pitch rate
        ap_mod.prev_mode_alt_ = 17;   // pitch hold engaged before, on the bar
        nav.syn_hold_deg = r.bar;
        nav.mode_alt_ = 17;
        nav.mode_fdir = 2;
        update_autopilot(0);
        ASSERT_NEAR(nav.fd_ptch, r.bar, 1e-4f);
        // the servo runs toward the command at a full travel a second
        EXPECT_NEAR(ap_stp.cmd_ptch, std::fmax(-0.05f, std::fmin(0.05f, r.want)), 2e-3f)
            << "first step, bar " << r.bar << ", attitude " << r.attitude;
        for (int i = 0; i < 3; i++) update_autopilot(0);
        EXPECT_NEAR(ap_stp.cmd_ptch, r.want, 2e-3f) << "bar " << r.bar << ", attitude " << r.attitude;
    }
}

// Where the speed is not held (no autothrottle, or its lever at the stop),
// no vertical mode asks for more attitude than leaves the angle of attack
// 2 degrees short of the stall warning; with the autothrottle holding the
// speed the bar is the law's.
TEST_F(Autopilot, TheBarStopsShortOfTheStallWarningWhenTheSpeedIsNotHeld)
{
    const struct {
        const char* what;
        int thro;
        float lever;
        bool capped;
    } rows[] = {
        {"no autothrottle", 9, 0.5f, true},
        {"autothrottle at full", 10, 1.0f, true},
        {"autothrottle with throttle to give", 10, 0.5f, false},
    };
    for (const auto& r : rows) {
        fm_ap_fixture();
        flt_struct& f = flt[0];
        veh[0].has_vvi_set = 1;
        veh[0].stall_warn_aoa = 12.0f;
        mnw.eq_pfc_switches = 1;
        f.V_msc = 60.0f;
        f.v_ind_kts = 117.0f;
        ap_mod.kts_old = ap_mod.kts_lag = 117.0f;
        f.y_agl_mtr = 300.0f;
        f.alpha = 11.0f;  // a degree short of the warning
        f.the_ind[0] = f.the_ind[1] = 5.0f;
        ap_mod.the_old = 5.0f;
        for (float& t : f.CONT_thro_ref) t = r.lever;
        // climbing at the rate held already
        f.vvi_ind_fpm = nav.vvi_hold_fpm = 1000.0f;
        nav.mode_fdir = 1;
        update_autopilot(0);
        nav.mode_alt_ = 14;
        nav.mode_thro = r.thro;
        ap_mod.prev_mode_thro = r.thro;
        update_autopilot(0);
        if (r.capped) {
            EXPECT_NEAR(nav.fd_ptch, 5.0f + (12.0f - 2.0f - 11.0f), 0.05f) << r.what;
        } else {
            // the climb's path and the angle of attack, well past the stop
            EXPECT_GT(nav.fd_ptch, 8.0f) << r.what;
        }
    }
}

// Nor, while the speed is not held, below 1.2 times the stall speed with the
// landing flaps at the weight: there the bar takes the attitude that holds
// that speed, half a degree per knot; with throttle to give it is the law's.
TEST_F(Autopilot, TheBarKeepsTheLeastSpeedWhenTheSpeedIsNotHeld)
{
    const struct {
        const char* what;
        int thro;
        float lever, kias, mass;
        float want;  // the bar; < 0 for the law's own
    } rows[] = {
        // floor 1.2 x 60 = 72 kt at the full weight, 36 at a quarter of it
        {"no autothrottle, 4 kt under the floor", 9, 0.5f, 68.0f, 2000.0f, 5.0f - 4.0f * 0.5f},
        {"autothrottle at full, 6 kt over it", 10, 1.0f, 78.0f, 2000.0f, 5.0f + 6.0f * 0.5f},
        {"a quarter of the weight", 9, 0.5f, 68.0f, 500.0f, -1.0f},
        {"autothrottle with throttle to give", 10, 0.5f, 68.0f, 2000.0f, -1.0f},
    };
    for (const auto& r : rows) {
        fm_ap_fixture();
        flt_struct& f = flt[0];
        veh[0].has_vvi_set = 1;
        veh[0].stall_warn_aoa = 30.0f;  // far off: the speed stops the bar
        veh[0].Vso_kts = 60.0f;
        veh[0].m_max = 2000.0f;
        f.m_total = r.mass;
        mnw.eq_pfc_switches = 1;
        f.V_msc = 40.0f;
        f.v_ind_kts = r.kias;
        ap_mod.kts_old = ap_mod.kts_lag = r.kias;
        f.y_agl_mtr = 300.0f;
        f.alpha = 6.0f;
        f.the_ind[0] = f.the_ind[1] = 5.0f;
        ap_mod.the_old = 5.0f;
        for (float& t : f.CONT_thro_ref) t = r.lever;
        f.vvi_ind_fpm = nav.vvi_hold_fpm = 1000.0f;
        nav.mode_fdir = 1;
        update_autopilot(0);
        nav.mode_alt_ = 14;
        nav.mode_thro = r.thro;
        ap_mod.prev_mode_thro = r.thro;
        update_autopilot(0);
        if (r.want >= 0.0f) {
            EXPECT_NEAR(nav.fd_ptch, r.want, 0.05f) << r.what;
        } else {
            EXPECT_GT(nav.fd_ptch, 10.0f) << r.what;  // the climb's path and the angle of attack
        }
    }
}

// The vertical-speed hold takes up a new rate at 0.1 g from the rate flown
// as it engages, and a rate turned while engaged from the one it holds; the
// altitude hold's rate is not held back.
TEST_F(Autopilot, VerticalSpeedTakesUpANewRateAtATransportsAcceleration)
{
    fm_ap_fixture();
    flt_struct& f = flt[0];
    veh[0].has_vvi_set = veh[0].has_alt_set = 1;
    mnw.eq_pfc_switches = 1;
    f.V_msc = 100.0f;
    f.v_ind_kts = 150.0f;
    ap_mod.kts_old = ap_mod.kts_lag = 150.0f;
    f.y_agl_mtr = 300.0f;
    f.vvi_ind_fpm = -500.0f;
    nav.mode_fdir = 1;
    update_autopilot(0);
    nav.mode_alt_ = 14;
    nav.vvi_hold_fpm = 1000.0f;
    const float per_s = 0.1f * con.g;  // m/s each second
    const float from = -500.0f * con.fpmtomsc;
    for (int i = 1; i <= 40; i++) {
        update_autopilot(0);
        ASSERT_NEAR(ap_mod.vs_cmd, std::fmin(from + per_s * 0.05f * i, 1000.0f * con.fpmtomsc), 1e-4f) << i;
    }
    // the wheel turned to a descent: from the rate held, at the same pace
    const float held = ap_mod.vs_cmd;
    nav.vvi_hold_fpm = -1000.0f;
    update_autopilot(0);
    EXPECT_NEAR(ap_mod.vs_cmd, held - per_s * 0.05f, 1e-4f);
    // altitude hold flies the rate its error asks at once
    nav.mode_alt_ = 15;
    nav.alt_hold_ft_dial = f.h_ind_ft + 1000.0f;
    update_autopilot(0);
    EXPECT_NEAR(ap_mod.vs_cmd, f.vvi_ind_fpm * con.fpmtomsc, 1e-4f);
}

TEST_F(Autopilot, BarsAndCommandsStayInsideTheirLimits)
{
    flt_struct& f = flt[0];
    nav.mode_fdir = 2;
    nav.mode_alt_ = 13;
    nav.mode_hdng = 11;
    veh[0].has_asi_set = veh[0].has_hdg_set = 1;
    nav.asi_hold_kts_mac = 50.0f;
    nav.hdg_hold_mag = 180.0f;
    f.V_msc = 150.0f;
    for (int i = 0; i < 200; i++) {
        f.v_ind_kts = (i % 2) ? 400.0f : 20.0f;  // a wildly jumping airspeed
        f.the_ind[0] = (i % 3) * 40.0f - 40.0f;
        update_autopilot(0);
        ASSERT_LE(std::fabs(nav.fd_ptch), 20.0f);
        ASSERT_LE(std::fabs(ap_stp.cmd_ptch), 1.0f);
        ASSERT_LE(std::fabs(f.FC_ptch), 1.0f);
        ASSERT_LE(std::fabs(f.FC_roll), 1.0f);
        ASSERT_LE(std::fabs(ap_mod.FDIR_tune), 10.0f);
        ASSERT_LE(std::fabs(ap_mod.roll_tune), 0.5f);
    }
}

TEST_F(Autopilot, GainsOfZeroFromTheFileTakeTheirDefaults)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.ott_asi_kts_off_for_full_def = 0.0f;
    v.ott_def_sec_to_tune = 0.0f;
    v.ott_phi_sec_to_tune = -1.0f;
    v.ott_phi_deg_off_for_full_def = 0.0f;
    v.ott_the_sec_to_tune = 0.0f;
    v.ott_the_deg_off_for_full_def = 0.0f;
    v.V_ref_ms = 0.0f;
    f.V_msc = 80.0f;
    f.v_ind_kts = 150.0f;
    nav.hdef_dots[0] = 1.0f;
    nav.mode_fdir = 2;
    nav.mode_thro = 10;
    nav.mode_hnav = 19;
    nav.mode_alt_ = 14;
    for (int i = 0; i < 20; i++) update_autopilot(0);
    for (float x : {nav.fd_ptch, nav.fd_roll, f.FC_ptch, f.FC_roll, f.FC_hdng, f.CONT_thro_ref[0],
                    ap_mod.hdng_tune, ap_mod.FDIR_tune, ap_mod.OTTO_tune})
        EXPECT_TRUE(std::isfinite(x));
}

// A flight start gives the targets the flight's own values: the altimeter's
// altitude to the nearest 100 ft (dialled and in use), the indicated speed
// through the air (or the Mach number), the heading and level flight.
TEST_F(Autopilot, TargetsStartFromTheFlight)
{
    struct row {
        const char* what;
        double ele_ft;
        float baro_off_hg, tas, wind_x, sigma, psi;
        int mach;
        float alt, spd, hdg;
    } rows[] = {
        {"on the approach", 4047.0, 0.0f, 80.0f, 0.0f, 0.81f, 53.6f, 0, 4000.0f, 140.0f, 54.0f},
        {"a tenth of an inch up", 4047.0, 0.1f, 80.0f, 0.0f, 0.81f, 359.7f, 0, 4100.0f, 140.0f, 0.0f},
        {"against the wind", 2950.0, 0.0f, 90.0f, -10.0f, 1.0f, 90.0f, 0, 3000.0f, 175.0f, 90.0f},
        {"in Mach", 35020.0, 0.0f, 170.15f, 0.0f, 0.3f, 180.0f, 1, 35000.0f, 0.5f, 180.0f},
        {"on the ground", 1150.0, 0.0f, 0.0f, 0.0f, 1.0f, 240.2f, 0, 1200.0f, 0.0f, 240.0f},
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        flt_struct& f = flt[0];
        env.planet = 1;  // no magnetic variation
        f.dob_ele = r.ele_ft / con.mtrstoft;
        nav.baro_setting_HG = con.sl_P_pas * con.pasto_hg + r.baro_off_hg;
        // flying east at the airspeed through a wind from ahead
        f.vx = r.tas + r.wind_x;
        atm.wind_X_msc = r.wind_x;
        atm.wind_Y_msc = atm.wind_Z_msc = 0.0f;
        con.lcl_sig = r.sigma;
        con.lcl_a = 340.3f;
        f.psi = r.psi;
        nav.km_is_mach = r.mach;
        nav.vvi_hold_fpm = -700.0f;
        ap_sync_targets_to_flight();
        EXPECT_FLOAT_EQ(nav.alt_hold_ft_dial, r.alt) << r.what;
        EXPECT_FLOAT_EQ(nav.alt_hold_ft_use, r.alt) << r.what;
        const float spd = r.mach ? r.spd : std::round(r.tas * std::sqrt(r.sigma) * con.msctokts);
        EXPECT_NEAR(nav.asi_hold_kts_mac, spd, 1e-4f) << r.what;
        if (!r.mach && r.tas > 0.0f) {
            EXPECT_NEAR(nav.asi_hold_kts_mac, r.spd, 1.0f) << r.what;
        }
        EXPECT_FLOAT_EQ(nav.hdg_hold_mag, r.hdg) << r.what;
        EXPECT_EQ(nav.vvi_hold_fpm, 0.0f) << r.what;
    }
    env.planet = 0;
}

// A target written past its limit, by a knob, a typed FMS altitude, a
// plug-in or the network, stops at the limit at the next step; within its
// range it is kept as written.
TEST_F(Autopilot, TargetsPastTheirLimitsStopAtTheLimit)
{
    struct row {
        const char* what;
        float* field;
        float value, want;
        int mach;
    } rows[] = {
        {"speed past 999 kt", &nav.asi_hold_kts_mac, 1500.0f, 999.0f, 0},
        {"negative speed", &nav.asi_hold_kts_mac, -20.0f, 0.0f, 0},
        {"Mach past 9.99", &nav.asi_hold_kts_mac, 12.0f, 9.99f, 1},
        {"speed within its range", &nav.asi_hold_kts_mac, 250.0f, 250.0f, 0},
        {"heading past north", &nav.hdg_hold_mag, 370.0f, 10.0f, 0},
        {"heading below north", &nav.hdg_hold_mag, -30.0f, 330.0f, 0},
        {"climb past 9,900", &nav.vvi_hold_fpm, 25000.0f, 9900.0f, 0},
        {"descent past 9,900", &nav.vvi_hold_fpm, -12000.0f, -9900.0f, 0},
        {"typed altitude past 99,900", &nav.alt_hold_ft_dial, 250000.0f, 99900.0f, 0},
        {"typed altitude below 0", &nav.alt_hold_ft_dial, -5000.0f, 0.0f, 0},
        {"altitude in use past 99,900", &nav.alt_hold_ft_use, 150000.0f, 99900.0f, 0},
        {"altitude in use below the lowest ground", &nav.alt_hold_ft_use, -9000.0f, -1500.0f, 0},
        {"altitude in use below sea level", &nav.alt_hold_ft_use, -1200.0f, -1200.0f, 0},
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        nav.km_is_mach = r.mach;
        *r.field = r.value;
        update_autopilot(0);
        EXPECT_FLOAT_EQ(*r.field, r.want) << r.what;
    }
}

// The autothrottle trims its law to the throttle the speed needs: engaged
// on speed it keeps the throttle where it stands, and with the speed held 2 kt
// slow (where half throttle and a tenth of travel a knot alone gave 0.7 for
// ever) it opens on to the stop.
TEST_F(Autopilot, AutothrottleHoldsTheThrottleItFindsAndRemovesAStandingSpeedError)
{
    flt_struct& f = flt[0];
    veh[0].has_asi_set = 1;
    nav.mode_fdir = 1;
    nav.asi_hold_kts_mac = 120.0f;
    f.v_ind_kts = 120.0f;
    ap_mod.kts_old = 120.0f;
    f.CONT_thro_ref[0] = 0.8f;
    update_autopilot(0);  // off: nothing moves
    nav.mode_thro = 10;
    for (int i = 0; i < 20; i++) update_autopilot(0);
    EXPECT_NEAR(f.CONT_thro_ref[0], 0.8f, 1e-4f) << "engaged on speed";

    f.v_ind_kts = 118.0f;
    for (int i = 0; i < (int)(60.0f / mnw.prd_FM); i++) {
        update_autopilot(0);
    }
    EXPECT_GT(f.CONT_thro_ref[0], 0.95f) << "2 kt slow for a minute";
    EXPECT_LE(f.CONT_thro_ref[0], 1.0f);
}

// The lever moves at its rate alone: running at it toward the throttle the
// law asks, it is at a stop for the trim, which holds meanwhile (gathering,
// it wound up past the throttle the speed needed and the lever ran on after
// it); once the lever has caught up, the trim gathers the standing error.
TEST_F(Autopilot, AutothrottleTrimHoldsWhileTheLeverRunsAtItsRate)
{
    struct row {
        const char* what;
        float lever, kias;  // the lever as engaged and the speed held, bug 120 kt
    } rows[] = {
        {"2 kt slow, the lever opening from 0.3 toward 0.5", 0.3f, 118.0f},
        {"2 kt fast, the lever closing from 0.7 toward 0.5", 0.7f, 122.0f},
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        flt_struct& f = flt[0];
        veh[0].has_asi_set = 1;
        nav.mode_fdir = 1;
        nav.asi_hold_kts_mac = 120.0f;
        f.v_ind_kts = r.kias;
        ap_mod.kts_old = r.kias;
        f.CONT_thro_ref[0] = r.lever;
        update_autopilot(0);  // off: the trim takes the lever as it stands
        const float tune0 = ap_mod.thro_tune;
        const float sense = r.lever < 0.5f ? 1.0f : -1.0f;
        nav.mode_thro = 10;
        for (int i = 0; i < (int)std::lround(4.0f / mnw.prd_FM); i++) update_autopilot(0);
        EXPECT_NEAR(f.CONT_thro_ref[0], r.lever + sense * 4.0f * veh[0].ott_asi_ratio, 1e-3f) << r.what;
        EXPECT_NEAR(ap_mod.thro_tune, tune0, 1e-4f) << r.what << ": the trim gathered while the lever ran";
        for (int i = 0; i < (int)std::lround(16.0f / mnw.prd_FM); i++) update_autopilot(0);
        EXPECT_GT((ap_mod.thro_tune - tune0) * sense, 0.2f) << r.what << ": the standing error left";
    }
}

// The speed's trend is taken over seconds: a gust that moves the airspeed
// reading by a knot each frame, up and down, moves the throttle by no more
// than its rate allows over the same frames, and not from stop to stop.
TEST_F(Autopilot, AutothrottleRidesThroughAFlickeringAirspeed)
{
    flt_struct& f = flt[0];
    nav.mode_fdir = 1;
    nav.mode_thro = 10;
    nav.asi_hold_kts_mac = 120.0f;
    ap_mod.kts_old = 120.0f;
    f.CONT_thro_ref[0] = 0.5f;
    mnw.prd_FM = 0.02f;
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 500; i++) {
        f.v_ind_kts = (i % 2) ? 121.0f : 119.0f;
        update_autopilot(0);
        if (i > 100) {
            lo = std::fmin(lo, f.CONT_thro_ref[0]);
            hi = std::fmax(hi, f.CONT_thro_ref[0]);
        }
    }
    EXPECT_LT(hi - lo, 0.05f) << "the throttle swings with the gusts";
}

// The roll integrator holds the aileron a bank needs (a share of travel,
// up to half): a bank held 5 degrees short of the director's builds the
// command beyond the proportional 5/60 of travel within half a minute.
TEST_F(Autopilot, RollIntegratorBuildsTheAileronTheBankNeeds)
{
    flt_struct& f = flt[0];
    f.V_msc = 60.0f;
    f.psi_ind_mag[0] = 100.0f;
    nav.hdg_hold_mag = 105.0f;
    veh[0].has_hdg_set = 1;
    nav.mode_fdir = 2;
    nav.mode_hdng = 11;
    for (int i = 0; i < (int)(30.0f / mnw.prd_FM); i++) update_autopilot(0);
    ASSERT_NEAR(nav.fd_roll, 5.0f, 1e-3f);
    EXPECT_NEAR(ap_mod.roll_tune, 5.0f / 60.0f * 30.0f / 20.0f, 0.01f);
    EXPECT_GT(f.FC_roll, 2.0f * 5.0f / 60.0f);
}

}  // namespace
