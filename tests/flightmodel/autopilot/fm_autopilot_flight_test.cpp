// The autopilot closing its loops around a small point-mass aircraft at
// 60 m/s: bank and pitch follow the surface commands at a fixed rate per
// unit of command after a short lag, the heading turns at g·tan(bank)/V, the climb is V·sin(pitch)
// and the speed follows the throttle against the climb. The laws must settle
// on their targets within the bands the pilot expects.
#include <gtest/gtest.h>

#include <cmath>

#include "records/rec_navdb.h"
#include "tests/flightmodel/fm_ap_fixture.h"

namespace {

struct point_mass {
    float V = 60.0f, psi = 0.0f, the = 0.0f, phi = 0.0f, h = 300.0f;  // m/s, deg, m
    float P = 0.0f, Q = 0.0f;                                         // deg/s
    float psi_dot = 0.0f;                                             // deg/s
    float x = 0.0f, y = 0.0f;                                         // m east and north
};

class AutopilotLoop : public ::testing::Test {
protected:
    void SetUp() override
    {
        fm_ap_fixture();
        veh[0].has_SC_fd = 1;
        veh[0].has_hdg_set = veh[0].has_alt_set = veh[0].has_vvi_set = veh[0].has_asi_set = 1;
        mnw.eq_pfc_switches = 1;
        mnw.prd_FM = 1.0f / 60.0f;
        nav.mode_fdir = 2;
        for (int e = 0; e < 8; e++) flt[0].CONT_thro_ref[e] = 0.5f;
        show();
    }
    // The instruments read the point mass exactly.
    void show()
    {
        flt_struct& f = flt[0];
        f.V_msc = a.V;
        f.v_ind_kts = a.V * con.msctokts;
        f.psi_ind_mag[0] = fltwrap(a.psi, 0.0f, 360.0f);
        f.the_ind[0] = f.the = a.the;
        f.phi_ind[0] = f.phi = a.phi;
        f.P = a.P;
        f.Q = a.Q;
        f.R = 0.0f;
        f.h_ind_ft = a.h / con.fttomtrs;
        f.y_agl_mtr = a.h;
        f.vvi_ind_fpm = a.V * std::sin(a.the * con.degtorad) / con.fpmtomsc;
    }
    void step()
    {
        update_autopilot(0);
        const flt_struct& f = flt[0];
        const float dt = mnw.prd_FM;
        // the body rates build up with a half-second lag, as inertia makes them
        a.P += (40.0f * f.FC_roll - a.P) * dt / 0.5f;
        a.Q += (20.0f * f.FC_ptch - a.Q) * dt / 0.5f;
        a.phi += a.P * dt;
        a.the += a.Q * dt;
        a.psi_dot = con.g * std::tan(a.phi * con.degtorad) / a.V * con.radtodeg;
        a.psi += a.psi_dot * dt;
        a.h += a.V * std::sin(a.the * con.degtorad) * dt;
        const float ground = a.V * std::cos(a.the * con.degtorad) * dt;
        a.x += ground * std::sin(a.psi * con.degtorad);
        a.y += ground * std::cos(a.psi * con.degtorad);
        if (ils) needles();
        a.V += (8.0f * (f.CONT_thro_ref[0] - 0.5f) - con.g * std::sin(a.the * con.degtorad)) * dt;
        show();
        ASSERT_TRUE(std::isfinite(f.FC_ptch) && std::isfinite(f.FC_roll) && std::isfinite(f.FC_hdng));
        ASSERT_LE(std::fabs(f.FC_ptch), 1.0f);
        ASSERT_LE(std::fabs(f.FC_roll), 1.0f);
        ASSERT_LE(std::fabs(nav.fd_ptch), 20.0f);
    }
    void fly(float seconds)
    {
        const int n = int(seconds * 60.0f);
        for (int i = 0; i < n && !HasFatalFailure(); i++) step();
    }
    // A runway pointing north with its localizer and glide-path antennas at
    // the origin: one dot per degree off the centreline, 0.28 degrees of path
    // angle per dot, both full scale at 2.5 dots.
    void needles()
    {
        const float dist = std::sqrt(a.x * a.x + a.y * a.y);
        // east of the centreline on either side of the antenna: the back beam
        // reads with the front course's sense
        const float off = std::atan2(a.x, std::fabs(a.y)) * con.radtodeg;
        nav.hdef_dots[0] = fltlim(-off, -2.5f, 2.5f);
        nav.hdef_dots[4] = fltlim(-a.x / 1852.0f * 4.0f, -2.5f, 2.5f);  // GPS: four dots per nm off the leg
        const float path = std::atan2(a.h, fltmax2(dist, 1.0f)) * con.radtodeg;
        nav.vdef_dots[0] = fltlim((path - 3.0f) / 0.28f, -2.5f, 2.5f);
        nav.nav_type[0] = NAV_ILS_LOC;  // NAV 1 receives the localizer and its glide slope
    }
    point_mass a;
    bool ils = false;
};

TEST_F(AutopilotLoop, HeadingHoldTurnsWithinItsBankLimitAndSettlesOnTheBug)
{
    for (int roll_mode : {0, 2}) {
        SetUp();
        a = point_mass{};
        show();
        const float limit = roll_mode ? 10.0f : std::atan(60.0f / con.g * 3.0f * con.degtorad) * con.radtodeg;
        nav.hdg_roll_mode = roll_mode;
        nav.hdg_hold_mag = 90.0f;
        nav.mode_hdng = 11;
        float max_bank = 0.0f;
        for (int i = 0; i < 90 * 60; i++) {
            step();
            max_bank = fltmax2(max_bank, std::fabs(a.phi));
        }
        EXPECT_LE(max_bank, limit + 3.0f) << roll_mode;
        EXPECT_GT(max_bank, limit - 3.0f) << roll_mode;
        EXPECT_NEAR(flt[0].psi_ind_mag[0], 90.0f, 2.0f) << roll_mode;
    }
}

TEST_F(AutopilotLoop, WingLevellerRollsOutOfTwentyDegrees)
{
    a.phi = 20.0f;
    show();
    nav.mode_hdng = 12;
    fly(15.0f);
    EXPECT_LT(std::fabs(a.phi), 2.0f);
}

TEST_F(AutopilotLoop, AltitudeHoldClimbsAt500FeetPerMinuteThenHolds)
{
    nav.alt_hold_ft_use = a.h / con.fttomtrs + 1000.0f;
    nav.vvi_hold_fpm = 0.0f;
    nav.mode_alt_ = 15;
    nav.asi_hold_kts_mac = a.V * con.msctokts;  // the autothrottle keeps the speed
    nav.mode_thro = 10;
    fly(30.0f);
    EXPECT_NEAR(flt[0].vvi_ind_fpm, 500.0f, 100.0f);
    fly(150.0f);
    for (int i = 0; i < 60; i++) {
        fly(1.0f);
        ASSERT_NEAR(flt[0].h_ind_ft, nav.alt_hold_ft_use, 50.0f) << i;
    }
}

TEST_F(AutopilotLoop, VerticalSpeedAndSpeedHolds)
{
    nav.vvi_hold_fpm = 1000.0f;
    nav.mode_alt_ = 14;
    nav.asi_hold_kts_mac = a.V * con.msctokts;
    nav.mode_thro = 10;
    fly(60.0f);
    for (int i = 0; i < 60; i++) {
        fly(1.0f);
        ASSERT_NEAR(flt[0].vvi_ind_fpm, 1000.0f, 100.0f) << i;
        ASSERT_NEAR(flt[0].v_ind_kts, nav.asi_hold_kts_mac, 5.0f) << i;
    }
}

TEST_F(AutopilotLoop, IlsCapturesTheLocalizerThenTheGlidePathAndTracksBoth)
{
    ils = true;
    nav.sel_crs_mag[0] = 0.0f;
    nav.slope[0] = 3.0f;
    a.y = -18520.0f;  // 10 nm out, 30 degrees off the localizer, below the path
    a.x = -1500.0f;
    a.psi = 30.0f;
    a.h = 600.0f;
    needles();
    show();
    nav.hdg_hold_mag = 30.0f;
    nav.mode_hdng = 11;
    nav.alt_hold_ft_use = a.h / con.fttomtrs;
    nav.mode_alt_ = 15;
    nav.asi_hold_kts_mac = a.V * con.msctokts;
    nav.mode_thro = 10;
    nav.mode_hnav = 18;
    nav.mode_vnav = 20;
    int loc_at = -1, gs_at = -1, frame_n = 0;
    float worst_h = 0.0f, worst_v = 0.0f, thro_low = 1.0f;
    while (a.h > 5.0f && frame_n < 600 * 60 && !HasFatalFailure()) {
        step();
        frame_n++;
        if (loc_at < 0 && nav.mode_hnav == 19) loc_at = frame_n;
        if (gs_at < 0 && nav.mode_vnav == 21) gs_at = frame_n;
        if (a.h < 1000.0f * con.fttomtrs && a.h > 200.0f * con.fttomtrs) {
            worst_h = fltmax2(worst_h, std::fabs(nav.hdef_dots[0]));
            worst_v = fltmax2(worst_v, std::fabs(nav.vdef_dots[0]));
        }
        if (a.h < 14.0f) thro_low = fltmin2(thro_low, flt[0].CONT_thro_ref[0]);
    }
    ASSERT_GT(loc_at, 0);
    ASSERT_GT(gs_at, 0);
    EXPECT_LT(loc_at, gs_at);  // localizer first
    EXPECT_EQ(nav.mode_hdng, 9);
    EXPECT_EQ(nav.mode_alt_, 9);
    EXPECT_LT(worst_h, 0.5f);
    EXPECT_LT(worst_v, 0.5f);
    EXPECT_LT(a.h, 5.0f);
    EXPECT_LT(thro_low, 0.5f);  // the throttles close in the last 15 m
}

TEST_F(AutopilotLoop, BackCourseAndGpsLegsAreTracked)
{
    struct row {
        const char* what;
        int back, hsisel;
        float y, x, psi, seconds;
    } rows[] = {
        {"back course, flying south", 1, 0, 18520.0f, 1500.0f, 210.0f, 240.0f},
        {"GPS leg north, 1 nm off", 0, 2, -40000.0f, -1852.0f, 0.0f, 120.0f},
    };
    for (const row& r : rows) {
        SetUp();
        a = point_mass{};
        ils = true;
        a.y = r.y;
        a.x = r.x;
        a.psi = r.psi;
        a.h = 600.0f;
        needles();
        show();
        nav.HSIsel = r.hsisel;
        nav.loc_is_back = r.back;
        nav.sel_crs_mag[0] = nav.sel_crs_mag[4] = 0.0f;
        nav.alt_hold_ft_use = a.h / con.fttomtrs;
        nav.mode_alt_ = 15;
        nav.asi_hold_kts_mac = a.V * con.msctokts;
        nav.mode_thro = 10;
        nav.hdg_hold_mag = r.psi;
        nav.mode_hdng = 11;
        nav.mode_hnav = 18;
        fly(r.seconds);
        EXPECT_EQ(nav.mode_hnav, 19) << r.what;
        if (r.back) {
            EXPECT_LT(std::fabs(nav.hdef_dots[0]), 0.5f) << r.what;
            EXPECT_NEAR(fltwrap(a.psi, 0.0f, 360.0f), 180.0f, 5.0f) << r.what;
        } else {
            EXPECT_LT(std::fabs(a.x) / 1852.0f, 0.1f) << r.what;
        }
    }
}

}  // namespace
