// The shared flight helpers: is the autopilot flying, Mach to indicated
// knots, and the single power lever.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "sim/sim.h"
#include "sim/sim_weather.h"
#include "tests/flightmodel/fm_fixture.h"

namespace {

TEST(FlightHelpers, AutopilotRunsOnlyWithServosAndSomeModeOn)
{
    struct row {
        int fdir, thro, hdng, alt, hnav, vnav;
        bool running;
    };
    // Servos on means mode_fdir is 2, and a mode value of 9 counts as off. The second row turns on
    // every mode at fdir 1 and still expects false. Each true row moves a single mode away from 9,
    // so a check that forgot one of the five modes would fail on its own row.
    const row rows[] = {
        {2, 9, 9, 9, 9, 9, false},
        {1, 10, 11, 15, 19, 21, false},
        {0, 10, 9, 9, 9, 9, false},
        {2, 10, 9, 9, 9, 9, true},
        {2, 9, 12, 9, 9, 9, true},
        {2, 9, 9, 17, 9, 9, true},
        {2, 9, 9, 9, 18, 9, true},
        {2, 9, 9, 9, 9, 20, true},
    };
    for (const row& r : rows) {
        nav.mode_fdir = r.fdir;
        nav.mode_thro = r.thro;
        nav.mode_hdng = r.hdng;
        nav.mode_alt_ = r.alt;
        nav.mode_hnav = r.hnav;
        nav.mode_vnav = r.vnav;
        EXPECT_EQ(otto_running(), r.running) << r.fdir << " " << r.thro << " " << r.hdng << " " << r.alt;
    }
}

TEST(FlightHelpers, MachOneAtStandardSeaLevelIsTheSpeedOfSound)
{
    fm_fixture_aircraft();
    env.planet = 0;
    con.sl_T_cel = 15.0f;
    con.sl_P_pas = 101325.0f;
    con.planet_mu = 3.986004e14f;
    flt[0].dob_ele = flt[0].dob_y = 0.0;  // standing at sea level
    flt[0].AV_msc = 0.0f;
    SIM_read_aircraft();
    SIM_local_air();
    // the published sea-level speed of sound: 340.294 m/s, 661.47 kt
    EXPECT_NEAR(kias_with_mach(1.0f), 661.47f, 0.1f);
    EXPECT_EQ(kias_with_mach(0.0f), 0.0f);
    EXPECT_NEAR(kias_with_mach(0.5f), 330.74f, 0.05f);

    // indicated speed falls with the square root of the density ratio
    con.lcl_sig = 0.25f;
    // The square root of 0.25 is 0.5, so Mach 1 reads half the local speed of sound in knots. The
    // ratio is written straight into con, leaving lcl_a as it was.
    EXPECT_NEAR(kias_with_mach(1.0f), 0.5f * con.lcl_a * con.msctokts, 1e-3f);
    con.lcl_sig = -0.1f;
    // A negative density ratio has no real square root, and the NaN must come through instead of
    // being clamped to zero.
    EXPECT_TRUE(std::isnan(kias_with_mach(1.0f)));
}

TEST(FlightHelpers, PowerLeverOpensTheThrottleFirstThenRaisesTheSpeed)
{
    fm_fixture_aircraft();
    veh_struct& v = veh[0];
    v.RSC_mingreen_PROP = 0.0f;  // propeller ratio = omega / 1000
    v.RSC_redline_PROP = 1000.0f;
    struct row {
        const char* what;
        float idle, open, fire, lever;
        float thro, omega;
    };
    // The lever picks a speed between idle and fire, and the throttle is that speed's share of the
    // way from idle to open, held at 1. Lever 0.25 gives 100 + 0.25 * 200 = 150, so the throttle
    // is 50 / 100 = 0.5. With open equal to idle that share has no range, and the throttle stays
    // at 0.5.
    const row rows[] = {
        {"below full throttle", 100, 200, 300, 0.25f, 0.5f, 150},
        {"above it", 100, 200, 300, 0.75f, 1.0f, 250},
        {"at it", 100, 200, 300, 0.5f, 1.0f, 200},
        {"idle", 100, 200, 300, 0.0f, 0.0f, 100},
        {"forward stop", 100, 200, 300, 1.0f, 1.0f, 300},
        {"past the forward stop", 100, 200, 300, 1.5f, 1.0f, 300},
        {"fire equals idle: range 1", 100, 100.5f, 100, 0.25f, 0.5f, 100.25f},
        {"open equals idle", 100, 100, 300, 0.0f, 0.5f, 100},
        {"open equals idle, lever half", 100, 100, 300, 0.5f, 0.5f, 200},
        {"open at the forward stop", 100, 300, 300, 1.0f, 1.0f, 300},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(r.what);
        v.auto_omega_idle = r.idle;
        v.auto_omega_open = r.open;
        v.auto_omega_fire = r.fire;
        // No row expects -1, so an output left unwritten fails.
        float thro = -1.0f, prop = -1.0f;
        auto_set_thro_prop(r.lever, &thro, &prop);
        EXPECT_NEAR(thro, r.thro, 1e-6f);
        EXPECT_NEAR(prop, r.omega / 1000.0f, 1e-6f);

        // the control step passes its own working value as lever and output
        float work = r.lever, work_prop = -1.0f;
        auto_set_thro_prop(work, &work, &work_prop);
        EXPECT_EQ(work, thro);
        EXPECT_EQ(work_prop, prop);
    }

    // The last row's speeds of 100 and 300 still apply. With both propeller limits equal, the
    // ratio is 0.5 whatever the lever asks for.
    v.RSC_mingreen_PROP = v.RSC_redline_PROP = 200.0f;  // no governing range
    float thro = 0.0f, prop = 0.0f;
    auto_set_thro_prop(0.3f, &thro, &prop);
    EXPECT_EQ(prop, 0.5f);
    v.RSC_mingreen_PROP = 120.0f;  // held to 0 ... 1 outside the range
    v.RSC_redline_PROP = 180.0f;
    // Lever 0 asks for 100, below the 120 limit, and lever 1 asks for 300, above 180.
    auto_set_thro_prop(0.0f, &thro, &prop);
    EXPECT_EQ(prop, 0.0f);
    auto_set_thro_prop(1.0f, &thro, &prop);
    EXPECT_EQ(prop, 1.0f);
}

}  // namespace
