// The automatic functions after the autopilot: touchdown actions, idle and
// steering brakes, flaps, sweep and slats; the FADEC governor, propeller
// pitch by type and mode, feathering, reverse and the throttle failure.
#include <gtest/gtest.h>

#include <cmath>

#include "flightmodel/parts/fm_parts_local.h"
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_ap_fixture.h"

namespace {

class Automation : public ::testing::Test {
protected:
    void SetUp() override { fm_ap_fixture(); }
    // One step in the air, then one on the ground at speed v.
    static void touch_down(float v)
    {
        flt[0].onground_any = 0;
        update_autopilot(0);
        flt[0].onground_any = 1;
        flt[0].V_msc = v;
        update_autopilot(0);
    }
};

TEST_F(Automation, TouchdownActions)
{
    struct row {
        const char* what;
        float v, sbrk;
        int brake_lvl, otto;
        float want_sbrk, want_park;
        int want_hdng;
    } rows[] = {
        {"armed speedbrake deploys", 30, -0.5f, 1, 0, 1, 0, 9},
        {"stowed speedbrake stays", 30, 0, 1, 0, 0, 0, 9},
        {"autobrake 3 sets the brakes", 30, 0, 3, 0, 0, 1, 9},
        {"autopilot disconnects", 30, 0, 1, 1, 0, 0, 9},
        {"0.5 m/s fires nothing", 0.5f, -0.5f, 3, 1, -0.5f, 0, 11},
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.sbrk_on_td_EQ = v.fbrk_on_td_EQ = 1;
        f.sbrk_rqst = r.sbrk;
        f.CONT_thro_ref[0] = f.CONT_thro_ref[1] = 0.5f;
        stg.auto_brake_lvl = r.brake_lvl;
        mnw.key[9] = 'q';
        if (r.otto) {
            v.has_hdg_set = 1;
            nav.mode_fdir = 2;
            nav.mode_hdng = 11;
        }
        touch_down(r.v);
        EXPECT_FLOAT_EQ(f.sbrk_rqst, r.want_sbrk) << r.what;
        EXPECT_FLOAT_EQ(f.parkbrake, r.want_park) << r.what;
        EXPECT_EQ(nav.mode_hdng, r.otto ? r.want_hdng : 9) << r.what;
    }
}

TEST_F(Automation, IdleBrakingSetsTheParkingBrakeOnce)
{
    flt_struct& f = flt[0];
    f.CONT_thro_ref[0] = f.CONT_thro_ref[1] = 0.5f;
    update_autopilot(0);
    EXPECT_EQ(f.parkbrake, 0.0f);
    f.CONT_thro_ref[0] = f.CONT_thro_ref[1] = 0.05f;
    update_autopilot(0);
    EXPECT_EQ(f.parkbrake, 1.0f);
    f.parkbrake = 0.0f;  // released at idle: stays released
    update_autopilot(0);
    EXPECT_EQ(f.parkbrake, 0.0f);

    fm_ap_fixture();  // autobrake 1 does nothing at idle
    stg.auto_brake_lvl = 1;
    flt[0].CONT_thro_ref[0] = flt[0].CONT_thro_ref[1] = 0.5f;
    update_autopilot(0);
    flt[0].CONT_thro_ref[0] = flt[0].CONT_thro_ref[1] = 0.05f;
    update_autopilot(0);
    EXPECT_EQ(flt[0].parkbrake, 0.0f);
}

TEST_F(Automation, DifferentialBrakingSteersATaildragger)
{
    struct row {
        int gear, ped_nobrk, stick;
        float yk_h, yk_r, want_l, want_r;
    } rows[] = {
        {0, 1, 1, -1, 0, 1, 0},           // full left rudder
        {0, 0, 1, 0, 0.5f, 0, 0.5f},      // a stick without pedals: its roll steers
        {0, 0, 0, -0.5f, 0.5f, 0.5f, 0},  // the keys alone: the rudder keys, never their roll
        {99, 1, 1, -1, 0, 0, 0},          // a steering gear outside the gear table: none
        {-1, 1, 1, -1, 0, 0, 0},
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        veh_struct& v = veh[0];
        v.nw_steerdeg1 = 0.0f;
        v.nw_cutoff_omega = 5.0f;
        v.steer_gear = r.gear;
        mnw.eq_ped_nobrk = r.ped_nobrk;
        mnw.has_joy = r.stick;
        mnw.YK_hdng = r.yk_h;
        mnw.YK_roll = r.yk_r;
        update_autopilot(0);
        EXPECT_FLOAT_EQ(flt[0].l_brake_add, r.want_l) << r.gear;
        EXPECT_FLOAT_EQ(flt[0].r_brake_add, r.want_r) << r.gear;
    }
}

TEST_F(Automation, FlapsSweepAndSlats)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.flaps_with_gear_EQ = v.flaps_with_vec_EQ = 1;
    v.sweep_with_vect_EQ = v.sweep_with_flaps_EQ = 1;
    f.gear_handle = 1;
    f.vect_rat = 0.5f;
    f.flap_rat = 0.64f;
    update_autopilot(0);
    EXPECT_FLOAT_EQ(f.flap_rqst, 0.25f);  // the vector wins over the gear
    EXPECT_FLOAT_EQ(f.swdi_rqst, 0.2f);   // the flaps win over the vector
    EXPECT_FLOAT_EQ(f.slat_rqst, 1.0f);

    fm_ap_fixture();  // slats by stall: only above a quarter of the stall speed
    veh_struct& w = veh[0];
    w.slatEQ = w.slat_with_stall_EQ = 1;
    w.Vs_kts = 60.0f;
    w.alpha_max[8] = w.alpha_max[9] = 15.0f;
    flt[0].alpha_el[8][0][0] = 12.0f;
    for (float kts : {14.0f, 16.0f}) {
        flt[0].v_ind_kts = kts;
        update_autopilot(0);
        EXPECT_FLOAT_EQ(flt[0].slat_rqst, kts > 15.0f ? 1.0f : 0.0f) << kts;
    }
    flt[0].fail_stat[126 + 8] = 6;  // the wing half gone: no slats from it
    update_autopilot(0);
    EXPECT_FLOAT_EQ(flt[0].slat_rqst, 0.0f);
}

TEST_F(Automation, FadecThrottlesConvergeOnTheirMean)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.has_FADECswitch = 1;
    v.has_collective = 1;
    v.RSC_redline_ENGN = 300.0f;
    stg.fadec_on[0] = stg.fadec_on[1] = 1;
    for (int e = 0; e < 2; e++) {
        f.ENGN_burning_fuel[e] = 1;
        f.ENGN_tacrad[e] = 300.0f;
    }
    f.CONT_thro_ref[0] = 0.4f;
    f.CONT_thro_ref[1] = 0.6f;
    update_autopilot(0);
    EXPECT_NEAR(f.CONT_thro_ref[0], 0.4f + 0.05f * 0.1f, 1e-6f);
    EXPECT_NEAR(f.CONT_thro_ref[1], 0.6f - 0.05f * 0.1f, 1e-6f);
}

// An aeroplane's FADEC keeps the pilot's throttle: an engine at idle below
// the red line stays at idle (a rotor's would be run up), one past the red
// line runs on a throttle taken back from the one in use while the pilot's
// stays as set, and the throttles are not pulled together.
TEST_F(Automation, AnAeroplanesFadecHoldsThePilotsThrottleBelowTheRedLine)
{
    const struct {
        const char* what;
        int collective;
        float tac, omega_dot, want0;
    } rows[] = {
        {"aeroplane at idle stays", 0, 200.0f, 0.0f, 0.0f},
        {"rotor at idle runs up", 1, 200.0f, 0.0f, (100.0f * 0.1f * 0.05f) * 0.95f + 0.3f * 0.05f},
        {"aeroplane past the red line is taken back", 0, 320.0f, 0.0f, 0.0f},
    };
    for (const auto& r : rows) {
        fm_ap_fixture();
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.has_FADECswitch = 1;
        v.has_collective = r.collective;
        v.RSC_redline_ENGN = 300.0f;
        stg.fadec_on[0] = stg.fadec_on[1] = 1;
        for (int e = 0; e < 2; e++) {
            f.ENGN_burning_fuel[e] = 1;
            f.ENGN_tacrad[e] = r.tac;
            f.ENGN_omegadot[e] = r.omega_dot;
            f.CONT_thro_use[e] = 0.5f;
        }
        const bool past = r.tac > 300.0f;
        f.CONT_thro_ref[0] = past ? 0.5f : 0.0f;
        f.CONT_thro_ref[1] = past ? 0.5f : 0.6f;
        update_autopilot(0);
        EXPECT_NEAR(f.CONT_thro_ref[0], r.want0 + (past ? 0.5f : 0.0f), 1e-5f) << r.what;
        if (!r.collective) {
            EXPECT_NEAR(f.CONT_thro_ref[1], past ? 0.5f : 0.6f, 1e-5f) << r.what;
            // taken back by the overspeed past the margin of a hundredth of the red line
            const float back = past ? 0.5f + (300.0f * 1.01f - r.tac) * 0.1f * 0.05f : v.throt_max_FWD;
            for (int e = 0; e < 2; e++) EXPECT_NEAR(fadec_throttle_limit(0, e), back, 1e-5f) << r.what;
        }
    }
}

// Full throttle with the FADEC on (its step and the throttle lag, run
// alone): the pilot's throttle is never written back; an engine held at the
// red line by its propeller governor keeps full throttle, both flickering
// about the line and as the governor really leaves it, a few tenths of a
// rad/s above the line all the time; an overspeed past the margin is taken
// back, and one that ends gives the throttle back.
TEST_F(Automation, AnAeroplanesFadecGivesFullThrottleWithoutPassingTheRedLine)
{
    const struct {
        const char* what;
        float over, flicker;  // rad/s past the red line; +- rad/s and rad/s^2 of noise
        float seconds, want_min, want_max;
    } rows[] = {
        {"governed at the red line", 0.0f, 3.0f, 30.0f, 0.98f, 1.0f},
        {"governed 0.1-0.4 rad/s above the red line", 0.25f, 0.15f, 60.0f, 0.98f, 1.0f},
        {"an overspeed past the margin", 8.0f, 0.0f, 5.0f, 0.0f, 0.95f},
        {"below the red line", -40.0f, 0.0f, 5.0f, 1.0f, 1.0f},
        {"an overspeed held", 30.0f, 0.0f, 2.0f, 0.0f, 0.8f},
    };
    for (const auto& r : rows) {
        fm_ap_fixture();
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.has_FADECswitch = 1;
        v.has_collective = 0;
        v.RSC_redline_ENGN = 280.0f;
        stg.fadec_on[0] = stg.fadec_on[1] = 1;
        f.CONT_thro_ref[0] = v.throt_max_FWD;
        f.CONT_thro_use[0] = v.throt_max_FWD;
        f.ENGN_burning_fuel[0] = 1;
        const int steps = (int)(r.seconds / mnw.prd_FM);
        for (int k = 0; k < steps; k++) {
            const float sign = (k % 2) ? 1.0f : -1.0f;
            f.ENGN_tacrad[0] = 280.0f + r.over + sign * r.flicker;
            f.ENGN_omegadot[0] = -sign * r.flicker;
            AP_engine_props(0);
            parts_throttle_lag(0);
        }
        EXPECT_EQ(f.CONT_thro_ref[0], v.throt_max_FWD) << r.what << ": the pilot's throttle as set";
        EXPECT_GE(f.CONT_thro_use[0], r.want_min * v.throt_max_FWD) << r.what;
        EXPECT_LE(f.CONT_thro_use[0], r.want_max * v.throt_max_FWD) << r.what;
        if (r.over > 0.0f) {
            // back under the red line: the throttle opens again within seconds
            f.ENGN_tacrad[0] = 270.0f;
            f.ENGN_omegadot[0] = 0.0f;
            for (int k = 0; k < (int)(10.0f / mnw.prd_FM); k++) {
                AP_engine_props(0);
                parts_throttle_lag(0);
            }
            EXPECT_EQ(f.CONT_thro_use[0], v.throt_max_FWD) << r.what;
        }
    }
}

// One constant-speed propeller on engine 0.
void governed_prop()
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = v.num_thrustpoints = 1;
    v.prop_type[0] = 1;
    v.RSC_redline_PROP = 250.0f;
    v.RSC_mingreen_PROP = 100.0f;
    v.RSC_maxgreen_PROP = 240.0f;
    v.min_pitch[0] = 10.0f;
    v.max_pitch[0] = 40.0f;
    v.feathered_pitch = 85.0f;
    f.CONT_prop_mode[0] = 1;
    f.CONT_prop_rsc[0] = 200.0f;
    f.POINT_pitch_deg_ref[0] = 20.0f;
    f.ENGN_burning_fuel[0] = 1;
}

TEST_F(Automation, GovernedPropellerPitch)
{
    struct row {
        const char* what;
        float tac, omega_dot, ospeed_timeout, want;
    } rows[] = {
        {"3 % fast coarsens 3 deg/s", 207.5f, 0, 0, 20 + 3 * 0.05f},
        {"fast by the predicted speed", 200, 5, 0, 20 + 3 * 0.05f},
        {"3 % slow fines", 192.5f, 0, 0, 20 - 3 * 0.05f},
        {"overspeed test: 87.5 % target", 175, 0, 1000, 20},
        {"far too fast: 30 deg/s at most", 400, 0, 0, 20 + 30 * 0.05f},
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        governed_prop();
        flt[0].POINT_tac_rad[0] = r.tac;
        flt[0].POINT_omega_dot[0] = r.omega_dot;
        flt[0].prop_ospeed_test_timeout = r.ospeed_timeout;
        update_autopilot(0);
        EXPECT_NEAR(flt[0].POINT_pitch_deg_ref[0], r.want, 1e-4f) << r.what;
    }
}

TEST_F(Automation, FeatheringAndItsReturn)
{
    struct row {
        const char* what;
        float rsc, tac, start_time;
        int burning, auto_eq, mode0, want;
    } rows[] = {
        {"lever at minimum green", 103, 200, 0, 1, 0, 1, 0},
        {"lever just outside the band", 107, 200, 0, 1, 0, 1, 1},
        {"dead engine, armed", 200, 200, 0, 0, 1, 1, 0},
        {"dead engine while the starter runs", 200, 200, 500, 0, 1, 1, 1},
        {"feathered, lever up, windmilling fast", 200, 13, 0, 1, 0, 0, 1},
        {"feathered, lever up, barely turning", 200, 12, 0, 1, 0, 0, 0},
    };
    for (const row& r : rows) {
        fm_ap_fixture();
        governed_prop();
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        v.feather_with_prop_EQ = 1;
        v.auto_feather_EQ = r.auto_eq;
        stg.feather_mode = 1;
        stg.start_time[0] = r.start_time;
        f.CONT_prop_rsc[0] = r.rsc;
        f.POINT_tac_rad[0] = r.tac;
        f.ENGN_burning_fuel[0] = r.burning;
        f.CONT_prop_mode[0] = r.mode0;
        update_autopilot(0);
        EXPECT_EQ(f.CONT_prop_mode[0], r.want) << r.what;
    }
}

TEST_F(Automation, ReverseIdleAfterburnerAndTheThrottleFailure)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    governed_prop();
    v.throt_max_REV = 0.0f;  // no reverse range: the forced reverse sets no pitch
    f.fail_stat[78] = 6;
    f.CONT_prop_rsc[0] = 240.0f;
    update_autopilot(0);
    EXPECT_EQ(f.CONT_prop_mode[0], 3);
    EXPECT_TRUE(std::isfinite(f.POINT_pitch_deg_ref[0]));

    fm_ap_fixture();  // pulling the lever back cancels reverse
    governed_prop();
    flt[0].CONT_prop_mode[0] = 3;
    flt[0].CONT_prop_rsc[0] = 150.0f;
    flt[0].CONT_thro_ref[0] = 0.3f;
    update_autopilot(0);
    EXPECT_EQ(flt[0].CONT_prop_mode[0], 1);
    EXPECT_EQ(flt[0].CONT_thro_ref[0], 0.0f);

    fm_ap_fixture();  // a turboprop's condition lever picks high idle
    veh[0].engn_type[0] = 2;
    flt[0].CONT_mixt[0] = 0.3f;
    update_autopilot(0);
    EXPECT_EQ(stg.idle_speed[0], 1);

    fm_ap_fixture();  // the throttle failure closes every throttle, the autothrottle's too
    nav.mode_fdir = 1;
    nav.mode_thro = 10;
    for (int e = 0; e < 8; e++) flt[0].CONT_thro_ref[e] = 0.7f;
    flt[0].fail_stat[31] = 6;
    update_autopilot(0);
    for (int e = 0; e < 8; e++) EXPECT_EQ(flt[0].CONT_thro_ref[e], 0.0f) << e;
}

TEST_F(Automation, RotorScheduleSkipsADiscWithoutRadius)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    governed_prop();
    v.prop_type[0] = 4;
    v.tip_mach_des_100 = v.tip_mach_des_50 = 0.6f;
    v.power_max = 0.0f;
    v.semilen_SEG[0] = 0.0f;
    f.CONT_prop_rsc[0] = 200.0f;
    update_autopilot(0);
    EXPECT_FLOAT_EQ(f.CONT_prop_rsc[0], 200.0f);
    v.semilen_SEG[0] = 1.0f;  // tip at Mach 0.6: 204 rad/s, reached with a ten-second lag
    update_autopilot(0);
    EXPECT_NEAR(f.CONT_prop_rsc[0], 200.0f + 0.1f * 0.05f * (0.6f * 340.3f - 200.0f), 1e-3f);
}

}  // namespace
