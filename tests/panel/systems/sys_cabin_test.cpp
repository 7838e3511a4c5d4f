// Cabin pressurisation: the selector knobs, the search for the maximum
// altitude against the standard atmosphere, and the gauges' needle laws.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "sim/sim_weather.h"
#include "world/world.h"
#include "tests/panel/systems/sys_test_support.h"

namespace {

// Checks the cabin pressure instruments by writing their inputs into the shared records, drawing
// frames and reading back the settings and needle angles. A test puts an instrument in slot 0, and
// sys_frame both applies the mouse and draws, so results are read only after a frame has run. The
// maximum altitude is approached over many frames, and its test compares the settled value with
// the program's own atmosphere and with isa_rho and isa_alt_ft_of, which compute the standard
// atmosphere independently. SetUp restores the settings before each test and skips it without a
// display.
class Cabin : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sys_fresh()) GTEST_SKIP() << "no display";
        env.planet = 0;
        con.sl_r_met = 1.225f;
        stg.cabin_alt_set_ft = 2000.0f;
        stg.cabin_vvi_set_fpm = 500.0f;
        stg.max_allowable_alt_ft = 0.0f;
    }
    // The needle angles of the pass, layer 2, within -180 ... 180.
    static std::vector<float> needles()
    {
        std::vector<float> out;
        for (const pt_quad& q : sys_layer(sys_frame(), 2))
            out.push_back(std::remainder(q.angle, 360.0f));
        return out;
    }
};

// The standard atmosphere's density (kg/m^3) at geopotential altitude h (m),
// from the troposphere and lower-stratosphere formulas of ICAO Doc 7488.
double isa_rho(double h)
{
    const double g0 = 9.80665, R = 287.05287, T0 = 288.15, P0 = 101325.0, L = -0.0065;
    // Up to 11 km the temperature falls linearly, to 216.65 K at the top. L is negative, so the
    // exponent -g0 / (L * R) is positive, about 5.256.
    if (h <= 11000.0) {
        const double T = T0 + L * h;
        return P0 * std::pow(T / T0, -g0 / (L * R)) / (R * T);
    }
    // Above 11 km the temperature stays constant and pressure decays exponentially. Starting from
    // the pressure at 11 km makes the two branches meet there.
    const double T11 = T0 + L * 11000.0;
    const double P11 = P0 * std::pow(T11 / T0, -g0 / (L * R));
    return P11 * std::exp(-g0 / (R * T11) * (h - 11000.0)) / (R * T11);
}

// The altitude (ft) whose standard density is rho.
double isa_alt_ft_of(double rho)
{
    // Bisection in metres, which works because density falls steadily with height. A density
    // outside the range settles at one end, 0 or 20,000 m; the latter is also where the
    // constant-temperature layer in isa_rho ends.
    double lo = 0.0, hi = 20000.0;
    for (int i = 0; i < 100; i++) {
        const double mid = 0.5 * (lo + hi);
        (isa_rho(mid) > rho ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi) / 0.3048;
}

TEST_F(Cabin, AltitudeKnobStepsFiftyFeetAndRunsWhenHeld)
{
    pt_slot(0, 418, 200.0f, 300.0f);
    mnw.prd_FM = 0.05f;
    // Offsets are from the knob's centre. A click moves the setting by 50 and the result is held
    // within 0 to 12500: 20 - 50 gives 0, and 12490 + 25 gives 12500.
    struct Case {
        float from, dx, dy;
        sys_press how;
        float want;
        int cursor;
    } cases[] = {
        {2000, 5, 5, SYS_CLICK, 2050, 5}, {2000, -5, -5, SYS_CLICK, 1950, 4}, {2000, 5, -5, SYS_CLICK, 2000, 0},  // the diagonal
        {2000, 5, 5, SYS_HOLD_LONG, 2025, 5},                                                                     // 500 ft/s for 0.05 s
        {12490, 5, 5, SYS_HOLD_LONG, 12500, 5},
        {20, -5, -5, SYS_CLICK, 0, 4},
        {20000, 30, 30, SYS_CLICK, 12500, 0},  // clamped untouched
    };
    for (const Case& c : cases) {
        stg.cabin_alt_set_ft = c.from;
        // Cleared for each case, so an expected 0 shows that the frame chose no knob cursor rather
        // than leaving the last one.
        mnw.cursor_type = 0;
        // The knob's centre lies 19 pixels below the slot's.
        sys_mouse(200.0f, 300.0f, c.dx, -19.0f + c.dy, c.how);
        sys_frame();
        EXPECT_FLOAT_EQ(stg.cabin_alt_set_ft, c.want) << c.from << " " << c.dx << "," << c.dy;
        EXPECT_EQ(mnw.cursor_type, c.cursor) << c.from;
    }
    stg.cabin_alt_set_ft = 4000.0f;
    stg.max_allowable_alt_ft = 25000.0f;
    // Drops the calls of the frames above, so the count of two drums belongs to one frame.
    sys_calls.clear();
    sys_frame();
    const auto drums = sys_named("plot_solid_0_10_vert");
    ASSERT_EQ(drums.size(), 2u);
    EXPECT_EQ(drums[0].args, (std::vector<float>{4, 20, 40, 3, 0, 2, 0}));
    EXPECT_EQ(drums[1].args[0], 4.0f);
    EXPECT_EQ(drums[1].args[1], 2.0f);
    // Compared with the field as it stands after the frame, not with the 25000 set above, because
    // drawing also advances the search for this altitude.
    EXPECT_NEAR(drums[1].args[2], stg.max_allowable_alt_ft * 0.01f, 1e-3f);
    EXPECT_EQ(drums[1].args[4], 1.0f);
}

TEST_F(Cabin, RateKnobOnlyMovesWhenHeld)
{
    pt_slot(0, 419, 200.0f, 300.0f);
    mnw.prd_FM = 0.05f;
    // Holding runs at 1000 ft/min per second, so one 0.05 s frame moves 50: 500 becomes 450. The
    // limits are 250 and 2500: 280 - 50 stops at 250, and 100 is raised to 250 with the mouse off
    // the knob.
    struct Case {
        float from, dx, dy;
        sys_press how;
        float want;
    } cases[] = {
        {500, 10, 10, SYS_CLICK, 500},
        {500, -10, -10, SYS_CLICK, 500},
        {500, -10, -10, SYS_HOLD_LONG, 450},
        {280, -10, -10, SYS_HOLD_LONG, 250},
        {2480, 10, 10, SYS_HOLD_LONG, 2500},
        {100, 40, 40, SYS_CLICK, 250},
    };
    for (const Case& c : cases) {
        stg.cabin_vvi_set_fpm = c.from;
        sys_mouse(200.0f, 300.0f, c.dx, c.dy, c.how);
        // Draws the frame that applies the mouse, so it has to come before the setting is checked.
        const auto n = needles();
        EXPECT_FLOAT_EQ(stg.cabin_vvi_set_fpm, c.want) << c.from << " " << c.dx;
        ASSERT_EQ(n.size(), 1u);
        // The scale runs from -135 degrees at 250 ft/min to 135 at 2500; 500 gives -105.
        EXPECT_NEAR(n[0], (c.want - 250.0f) * 0.12f - 135.0f, 0.01f);
    }
}

TEST_F(Cabin, MaximumAltitudeSettlesWhereTheOutsideAirStillHoldsTheCabin)
{
    pt_slot(0, 418, 200.0f, 300.0f);
    struct Case {
        float diff_pa, cabin_ft;
    } cases[] = {{55158.0f, 8000.0f}, {0.0f, 8000.0f}, {30000.0f, 2000.0f}};
    for (const Case& c : cases) {
        veh[0].max_press_diff = c.diff_pa;
        stg.cabin_alt_set_ft = c.cabin_ft;
        // Each case starts its search from the ground, not from the previous answer.
        stg.max_allowable_alt_ft = 0.0f;
        for (int k = 0; k < 3000; k++) sys_frame();
        // the lowest outside density that holds the cabin, from the cabin's
        // density as the program's atmosphere gives it
        const double rho_set = find_standard_rho(0, c.cabin_ft * con.fttomtrs);
        // Density stands in for pressure, scaled by the sea-level values. In the standard
        // atmosphere 8,000 ft has about 0.786 of sea-level density, or 79,600 Pa; less 55,158 that
        // leaves about 24,500 Pa, a density near 0.296.
        const double rho_out = 1.225 * (rho_set / 1.225 * 101325.0 - c.diff_pa) / 101325.0;
        const char* what = c.diff_pa == 0.0f ? "0 Pa" : (c.diff_pa > 50000.0f ? "8 psi" : "30 kPa");
        // settled: the program's atmosphere has that density up there
        EXPECT_NEAR(find_standard_rho(0, stg.max_allowable_alt_ft * con.fttomtrs), rho_out,
                    rho_out * 0.002)
            << what;
        // With no pressure difference allowed, the outside density equals the cabin's, so the
        // limit is the cabin altitude itself.
        if (c.diff_pa == 0.0f) {
            EXPECT_NEAR(stg.max_allowable_alt_ft, c.cabin_ft, 50.0f);
        }
        if (c.diff_pa > 50000.0f) {
            // and the standard atmosphere has it within 200 ft of there
            EXPECT_NEAR(stg.max_allowable_alt_ft, isa_alt_ft_of(rho_out), 200.0);
            // on the standard atmosphere throughout: about 40,400 ft; the
            // program's table, linear over 10,000-ft steps, puts the
            // cabin's density at 8,000 ft 0.6 % above the standard
            const double isa_out =
                1.225 * (isa_rho(c.cabin_ft * 0.3048) / 1.225 * 101325.0 - c.diff_pa) / 101325.0;
            // Checks this file's own formulas against the known figure; the panel's result plays
            // no part here.
            EXPECT_NEAR(isa_alt_ft_of(isa_out), 40400.0, 100.0);
            EXPECT_NEAR(stg.max_allowable_alt_ft, 40400.0, 500.0);
        }
    }
}

TEST_F(Cabin, GaugesFollowTheirNeedleLaws)
{
    pt_slot(0, 421, 200.0f, 300.0f);
    // The needle rests at -90 and deflects equally both ways: 1000 gives -90 + 74 and -1000 gives
    // -90 - 74. It is already at its stop of 65 by 3500.
    struct Vvi {
        float fpm, angle;
    } vvi[] = {{0, -90}, {500, -41.18f}, {1000, -16.0f}, {2000, 22.16f}, {4000, 65}, {3500, 65}, {-1000, -164.0f}};
    for (const Vvi& c : vvi) {
        stg.cabin_vvi_act_fpm = c.fpm;
        const auto n = needles();
        ASSERT_EQ(n.size(), 1u);
        EXPECT_NEAR(n[0], c.angle, 0.01f) << c.fpm << " ft/min";
    }

    pt_slot(0, 499, 200.0f, 300.0f);
    stg.cabin_alt_set_ft = 10000.0f;
    struct Combo {
        float ft, angle;
    } combo[] = {{0, 0}, {1000, 10}, {10000, 114.82f}, {20000, 212.35f}, {40000, 320.58f}, {-500, 0}};
    for (const Combo& c : combo) {
        stg.cabin_alt_act_ft = c.ft;
        const auto n = needles();
        ASSERT_EQ(n.size(), 2u);
        EXPECT_NEAR(n[0], std::remainder(c.angle, 360.0f), 0.01f) << c.ft << " ft";
        EXPECT_FALSE(std::isnan(n[0]));
        // The bug turns 0.033 degrees per foot, so 10,000 ft is 330, which needles() returns as
        // -30.
        EXPECT_NEAR(n[1], -30.0f, 0.01f) << "the bug stops at 330";
    }
    stg.cabin_alt_set_ft = 5000.0f;
    EXPECT_NEAR(needles()[1], 165.0f, 0.01f);

    pt_slot(0, 420, 200.0f, 300.0f);
    // The short hand turns once in 10,000 ft and the long hand once in 1,000: 12,000 ft is 432
    // degrees, seen as 72, and 250 ft puts the long hand at 90.
    struct Alt {
        float ft, shrt, lng;
    } alt[] = {{0, 0, 0}, {1000, 36, 0}, {7000, -108, 0}, {12000, 72, 0}, {2500, 90, 180}, {250, 9, 90}};
    for (const Alt& c : alt) {
        stg.cabin_alt_act_ft = c.ft;
        const auto n = needles();
        ASSERT_EQ(n.size(), 2u);
        EXPECT_NEAR(n[0], c.shrt, 0.01f) << c.ft << " ft, short hand";
        // Half a turn may come back as 180 or -180, so both count as 180.
        EXPECT_NEAR(std::fabs(n[1]) == 180.0f ? 180.0f : n[1], c.lng, 0.01f) << c.ft << " ft, long hand";
    }
}

}  // namespace
