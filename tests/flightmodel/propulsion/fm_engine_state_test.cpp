// The engine state of one sub-step on fixture engines: when an engine burns,
// the air density it works with, manifold pressure, drive-by-wire mixture,
// over-temperature, oil and the consumers' load on the battery.
#include "records/rec_stg.h"
#include "tests/support/outside_program.h"
#include "tests/flightmodel/fm_engine_fixture.h"

#include "panel/panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Each test puts a fixture engine into a chosen condition, calls init_engine_specs for one engine
// and reads the results from the global flight record. The engine type passed to the fixture
// selects the rules that apply, so many tests loop over types and rebuild the fixture for each
// row. Quantities that lag move by mnw.prd_FM per call: tests either make many 0.01 s calls, set
// the period to 1 to reach the target in one, or set it to 0 to hold speeds still.
class EngineState : public ::testing::Test {
protected:
    void SetUp() override { fm_fixture_engines(0); }
};

TEST_F(EngineState, AnElectricMotorAlwaysRunsWithoutFuel)
{
    fm_fixture_engines(3);
    flt_struct& f = flt[0];
    for (int t = 0; t < 3; t++) f.m_fuel[t] = 0.0f;
    f.CONT_mixt[0] = 0.0f;
    f.CONT_ignition[0] = 0;
    // Thin air and dynamic pressure would both change the density ratio of an engine that
    // breathes; the motor's must stay at exactly 1.
    con.lcl_sig = 0.3f;
    f.Qstatic = 5000.0f;
    f.ENGN_power[0] = 50000.0f;
    f.CONT_thro_use[0] = 1.0f;
    for (int k = 0; k < 100; k++) init_engine_specs(0, 1);
    EXPECT_EQ(f.ENGN_burning_fuel[0], 1);
    EXPECT_EQ(f.ENGN_sigma[0], 1.0f);
    EXPECT_EQ(f.ENGN_FF_kgs[0], 0.0f);
    // The ratio climbs over five seconds, so 100 calls of 0.01 s bring it to 0.2.
    EXPECT_NEAR(f.ENGN_burning_rat[0], 100 * 0.01f / 5.0f, 1e-5f);

    // failure or separation stops it like any engine
    for (int slot : {54, 62}) {
        // Slot 54 holds engine 0's failure and slot 62 its separation. Either one clears the
        // running flag and the ratio within a single call.
        fm_fixture_engines(3);
        flt[0].fail_stat[slot] = 6;
        init_engine_specs(0, 0);
        EXPECT_EQ(flt[0].ENGN_burning_fuel[0], 0) << slot;
        EXPECT_EQ(flt[0].ENGN_burning_rat[0], 0.0f) << slot;
    }
}

TEST_F(EngineState, APistonStopsInTheSameSubStep)
{
    // The limits are tested from both sides and the limit itself still burns: ice of exactly 0.5,
    // a shaft at exactly a quarter of idle, and a mixture of exactly 0.5 where the density ratio
    // is 1.
    struct Case {
        const char* what;
        int ignition;
        float carb_ice, tacrad_of_idle, mixture;
        int burns;
    } cases[] = {
        {"running", 3, 0.0f, 2.0f, 1.0f, 1},
        {"one magneto", 1, 0.0f, 2.0f, 1.0f, 1},
        {"ignition off", 0, 0.0f, 2.0f, 1.0f, 0},
        {"carburettor ice 0.5", 3, 0.5f, 2.0f, 1.0f, 1},
        {"carburettor ice past 0.5", 3, 0.51f, 2.0f, 1.0f, 0},
        {"shaft at a quarter of idle", 3, 0.0f, 0.25f, 1.0f, 1},
        {"shaft below a quarter of idle", 3, 0.0f, 0.24f, 1.0f, 0},
        {"mixture at sigma - 0.5", 3, 0.0f, 2.0f, 0.5f, 1},
        {"mixture too lean for the air", 3, 0.0f, 2.0f, 0.49f, 0},
    };
    for (const Case& c : cases) {
        fm_fixture_engines(0);
        flt_struct& f = flt[0];
        // Starting from a running engine leaves the row's one changed input as the only reason for
        // it to stop.
        fm_engine_running(0, 0.5f);
        f.CONT_ignition[0] = c.ignition;
        f.ENGN_carb_ice[0] = c.carb_ice;
        // The row gives shaft speed as a fraction of idle, so it holds whatever idle speed the
        // fixture chooses.
        f.ENGN_tacrad[0] = c.tacrad_of_idle * veh[0].RSC_idlespeed_ENGN;
        f.CONT_mixt[0] = c.mixture;
        init_engine_specs(0, 0);
        EXPECT_EQ(f.ENGN_burning_fuel[0], c.burns) << c.what;
        EXPECT_EQ(f.ENGN_burning_rat[0], c.burns ? 1.0f : 0.0f) << c.what;
    }
}

// The calls build on each other: the engine must be dark before the igniter comes on, and must be
// burning before the igniter goes off, or the last check would not show that it stays lit.
TEST_F(EngineState, ATurbineLightsOnlyWithTheIgniterAndThenStaysLit)
{
    for (int type : {2, 8, 4, 5}) {
        fm_fixture_engines(type);
        flt_struct& f = flt[0];
        f.ENGN_N1_[0] = f.ENGN_N2_[0] = 20.0f;
        f.ENGN_tacrad[0] = 0.2f * veh[0].RSC_redline_ENGN;  // a fixed shaft turns at 20 %
        // With a period of zero, the spool speeds set above stay at 20 through all the calls, so
        // fuel and igniter alone decide.
        mnw.prd_FM = 0.0f;                                  // spools hold still
        stg.igniter[0] = 0;
        init_engine_specs(0, 0);
        EXPECT_EQ(f.ENGN_burning_fuel[0], 0) << "type " << type << ": fuel but no spark";
        stg.igniter[0] = 1;
        init_engine_specs(0, 0);
        EXPECT_EQ(f.ENGN_burning_fuel[0], 1) << "type " << type << ": lit";
        stg.igniter[0] = 0;
        init_engine_specs(0, 0);
        EXPECT_EQ(f.ENGN_burning_fuel[0], 1) << "type " << type << ": stays lit";

        // out on fuel loss, and no relight while the spool is stopped
        f.CONT_mixt[0] = 0.0f;
        init_engine_specs(0, 0);
        EXPECT_EQ(f.ENGN_burning_fuel[0], 0) << "type " << type << ": fuel cut";
        f.CONT_mixt[0] = 1.0f;
        stg.igniter[0] = 1;
        // Fuel and igniter are both back on, leaving the spool speed of 0.9 as the one thing that
        // prevents a relight.
        f.ENGN_N1_[0] = f.ENGN_N2_[0] = 0.9f;
        init_engine_specs(0, 0);
        EXPECT_EQ(f.ENGN_burning_fuel[0], 0) << "type " << type << ": spool below 1 %";
    }
}

TEST_F(EngineState, PropellerEngineDensityRatioBands)
{
    const float q = 3000.0f;
    // Ram adds three quarters of the dynamic pressure as a share of sea-level pressure: 2250 /
    // 101325, or about 0.022.
    const float ram = 0.75f * q / 101325.0f;
    // Boost can lift the ratio to 1 but not past it: 0.8 + 0.296 is held at 1, and ram is not
    // added there. At 0.5 the sum stays below 1, so boost and ram count in full, about 0.72. Below
    // a ratio of 0.1 both fade in proportion, so 0.05 lets half of them through.
    struct Case {
        const char* what;
        float lcl_sig, boost_pas, want;
    } cases[] = {
        {"sea level, no boost", 1.0f, 0.0f, 1.0f + ram},
        {"sea level, boosted", 1.0f, 30000.0f, 1.0f + ram},
        {"in the boosted band", 0.8f, 30000.0f, 1.0f},
        {"above the boosted band", 0.5f, 20000.0f, 0.5f + 20000.0f / 101325.0f + ram},
        {"thin air fades the boost", 0.05f, 20000.0f, 0.05f + (20000.0f / 101325.0f + ram) * 0.5f},
        {"no air", 0.0f, 20000.0f, 0.0f},
    };
    for (int type : {0, 1, 2, 8}) {
        for (const Case& c : cases) {
            fm_fixture_engines(type);
            flt[0].Qstatic = q;
            con.lcl_sig = c.lcl_sig;
            veh[0].max_boost_pas_prop = c.boost_pas;
            init_engine_specs(0, 0);
            EXPECT_NEAR(flt[0].ENGN_sigma[0], c.want, 2e-6f) << "type " << type << ": " << c.what;
        }
    }
}

TEST_F(EngineState, CarburettorIgnitionAndIntakeIceThinThePistonsAir)
{
    // Heat and carburettor ice are tested on type 0, and heat leaves the injected type 1 alone. A
    // single magneto costs a piston 15 percent and a turbine nothing. Intake ice is subtracted
    // from 1 and stops at zero, so 1.5 gives 0 rather than a negative density.
    struct Case {
        const char* what;
        int type;
        float heat, carb_ice;
        int ignition;
        float inlet_ice, want;
    } cases[] = {
        {"carburettor heat", 0, 1.0f, 0.0f, 3, 0.0f, 0.9f},
        {"heat on an injected engine", 1, 1.0f, 0.0f, 3, 0.0f, 1.0f},
        {"carburettor ice", 0, 0.0f, 0.3f, 3, 0.0f, 0.7f},
        {"one magneto", 1, 0.0f, 0.0f, 2, 0.0f, 0.85f},
        {"one magneto on a turbine", 2, 0.0f, 0.0f, 1, 0.0f, 1.0f},
        {"intake ice", 8, 0.0f, 0.0f, 3, 0.25f, 0.75f},
        {"intake ice past 1", 2, 0.0f, 0.0f, 3, 1.5f, 0.0f},
    };
    for (const Case& c : cases) {
        fm_fixture_engines(c.type);
        flt[0].CONT_heat[0] = c.heat;
        flt[0].ENGN_carb_ice[0] = c.carb_ice;
        flt[0].CONT_ignition[0] = c.ignition;
        // Intake ice is one value for the aircraft, unlike carburettor ice, which is kept per
        // engine.
        flt[0].inlet_ice = c.inlet_ice;
        init_engine_specs(0, 0);
        EXPECT_NEAR(flt[0].ENGN_sigma[0], c.want, 1e-6f) << c.what;
    }
}

TEST_F(EngineState, JetDensityRatioWithMach)
{
    // Type 5 follows 1 - Mach / 2, so 0.4 gives 0.8. Type 4 follows 1 + 0.2 * Mach, so 0.5 gives
    // 1.1.
    struct Case {
        int type;
        float mach, want;
    } cases[] = {
        {5, 0.0f, 1.0f}, {5, 0.4f, 0.8f}, {5, 0.8f, 0.6f},  // a fan loses with speed
        {4, 0.0f, 1.0f},
        {4, 0.5f, 1.1f},
        {4, 1.0f, 1.2f},  // a low-bypass inlet gains up to Mach 1
    };
    for (const Case& c : cases) {
        fm_fixture_engines(c.type);
        flt[0].Mach = c.mach;
        init_engine_specs(0, 0);
        EXPECT_NEAR(flt[0].ENGN_sigma[0], c.want, 1e-6f) << "type " << c.type << " Mach " << c.mach;
    }
    // past the inlet's best Mach number it is divided down
    fm_fixture_engines(4);
    veh[0].max_mach_eff = 0.6f;
    flt[0].Mach = 0.8f;
    init_engine_specs(0, 0);
    // At Mach 0.8 the inlet gain alone would be 1.16; being 0.2 past the best Mach number halves
    // it to 0.58.
    EXPECT_NEAR(flt[0].ENGN_sigma[0], (1.0f + 0.16f) / 2.0f, 1e-6f);
    // a jet's boost, faded in thin air
    fm_fixture_engines(4);
    // This is 0.2 of sea-level pressure. Air at 0.05 lets half of it through, so the ratio becomes
    // 0.15.
    veh[0].max_boost_pas_jet = 20265.0f;
    con.lcl_sig = 0.05f;
    init_engine_specs(0, 0);
    EXPECT_NEAR(flt[0].ENGN_sigma[0], 0.05f + 0.2f * 0.5f, 1e-6f);
}

// The density ratio across a normal shock, NACA Report 1135, equation 94.
double naca1135_density_ratio(double M, double gamma)
{
    // At Mach 2 and gamma 1.4 this is 9.6 / 3.6 = 2.667, the first figure checked in the test
    // below.
    return (gamma + 1.0) * M * M / ((gamma - 1.0) * M * M + 2.0);
}

TEST_F(EngineState, AboveMachOneTheInletDensityFactorIsTheNormalShockRatio)
{
    // the quoted figures of the report's chart for air
    EXPECT_NEAR(naca1135_density_ratio(2.0, 1.4), 2.667, 0.001);
    EXPECT_NEAR(naca1135_density_ratio(1.5, 1.4), 1.862, 0.001);
    for (float M : {1.01f, 1.2f, 1.5f, 2.0f, 2.5f, 2.9f}) {
        for (int type : {4, 5}) {
            fm_fixture_engines(type);
            // A best Mach number above every tested speed keeps the inlet's own division out, so
            // only the shock factor remains.
            veh[0].max_mach_eff = 5.0f;
            flt[0].Mach = M;
            init_engine_specs(0, 0);
            // Type 4's gain stays at its Mach 1 value of 1.2, while type 5's loss goes on growing
            // and reaches zero at Mach 2.
            const float before_shock = (type == 4) ? 1.0f + 0.2f : 1.0f - M * 0.5f;
            const double factor = flt[0].ENGN_sigma[0] / before_shock;
            // From Mach 2 up a type 5 engine has no density left to multiply, so there is no
            // factor to compare and the ratio itself must be zero.
            if (before_shock <= 0.0f) {
                EXPECT_EQ(flt[0].ENGN_sigma[0], 0.0f);
                continue;
            }
            EXPECT_NEAR(factor, naca1135_density_ratio(M, 1.4), 0.001 * naca1135_density_ratio(M, 1.4))
                << "type " << type << " Mach " << M;
        }
    }
}

std::string units_inHg(const char* pressure)
{
    // The -t option prints the bare number, which std::stod can read, and the program's error text
    // is discarded.
    return outside_output(std::string("units -t '") + pressure + "' inHg 2>/dev/null");
}

TEST_F(EngineState, AStoppedPistonReadsTheAmbientPressure)
{
    // The expected value comes from an independent converter, so a wrong conversion constant in
    // the engine code cannot confirm itself.
    const std::string ref = units_inHg("101325 Pa");
    ASSERT_FALSE(ref.empty()) << "the units program is needed";
    const double want = std::stod(ref);
    EXPECT_NEAR(want, 29.92, 0.005);

    for (int type : {0, 1}) {
        fm_fixture_engines(type);
        flt_struct& f = flt[0];
        f.ENGN_tacrad[0] = 0.0f;
        // Starting far below ambient makes the pressure rise to its target. After 20 s at rate 1
        // the remaining gap is negligible.
        f.ENGN_MPR[0] = 10.0f;
        for (int k = 0; k < 2000; k++) init_engine_specs(0, 0);  // 20 s at rate 1
        EXPECT_EQ(f.ENGN_burning_fuel[0], 0);
        EXPECT_NEAR(f.ENGN_MPR[0], want, 0.001 * want) << "type " << type;
    }
}

TEST_F(EngineState, ManifoldPressureRisesWithShaftSpeedToItsRunningValue)
{
    flt_struct& f = flt[0];
    const float ambient = 101325.0f * con.pasto_hg;
    // The 0.5 is shaft speed over redline, which the loop sets up by making redline twice the
    // shaft speed. At full throttle the result is 1.0 * 1.0 * 30 = 30.
    const float running_full = (1.05f - 0.1f * 0.5f) * (0.3f + 0.7f * 1.0f) * 30.0f;
    // Below idle the target blends from ambient to the running value, so half idle speed gives
    // their mean, about 29.96. With a redline of zero the speed ratio counts as 0, nothing is
    // taken off 1.05, and the result is 31.5.
    struct Case {
        float idle_speed, tacrad, want;
    } cases[] = {
        {70.0f, 140.0f, running_full},                    // above idle
        {70.0f, 35.0f, (ambient + running_full) * 0.5f},  // half idle speed
        {0.0f, 140.0f, running_full},                     // no idle speed: running
        {0.0f, 0.0f, 1.05f * 30.0f},                      // nor a redline, at rest
    };
    for (const Case& c : cases) {
        fm_fixture_engines(1);
        veh[0].RSC_idlespeed_ENGN = c.idle_speed;
        f.CONT_thro_use[0] = 1.0f;
        mnw.prd_FM = 1.0f;  // one step of the lag lands on the target
        f.ENGN_tacrad[0] = c.tacrad;
        veh[0].RSC_redline_ENGN = 2.0f * c.tacrad;
        init_engine_specs(0, 0);
        EXPECT_NEAR(f.ENGN_MPR[0], c.want, 1e-4f) << c.idle_speed << " " << c.tacrad;
    }
}

TEST_F(EngineState, DriveByWireSetsARunningPistonsMixtureToBestPower)
{
    veh[0].drive_by_wire_EQ = 1;
    flt_struct& f = flt[0];
    fm_engine_running(0, 0.5f);
    f.CONT_mixt[0] = 0.95f;
    init_engine_specs(0, 0);
    // The expected mixture is computed for 0.5, the same value the engine was started with above;
    // the two must be changed together.
    EXPECT_FLOAT_EQ(f.CONT_mixt[0], fm_best_mixture(0.5f));

    // a stopped engine keeps the lever's value
    f.CONT_ignition[0] = 0;
    // With the ignition off, the piston stops within the next call, so even that call must leave
    // the mixture alone.
    f.CONT_mixt[0] = 0.95f;
    init_engine_specs(0, 0);
    EXPECT_EQ(f.CONT_mixt[0], 0.95f);

    // without drive-by-wire the lever stays where it is
    veh[0].drive_by_wire_EQ = 0;
    // The ignition goes back on, so the drive-by-wire flag is what keeps the mixture from being
    // changed.
    f.CONT_ignition[0] = 3;
    init_engine_specs(0, 0);
    EXPECT_EQ(f.CONT_mixt[0], 0.95f);
}

TEST_F(EngineState, TheCustomerBuildFailsATurbinePastItsMaximumITT)
{
    for (int veritor : {0, 1}) {
        fm_fixture_engines(4);
        mnw.is_veritor = veritor;
        flt[0].ENGN_ITT[0] = 900.0f;
        fm_engine_running(0, 0.0f, 90.0f);
        init_engine_specs(0, 0);
        EXPECT_EQ(flt[0].fail_stat[54], veritor ? 6 : 0) << veritor;
        // The first call only records the failure in slot 54; the burning flag is checked after a
        // second call, which finds the failure already set.
        init_engine_specs(0, 0);
        EXPECT_EQ(flt[0].ENGN_burning_fuel[0], veritor ? 0 : 1) << veritor;
    }
}

TEST_F(EngineState, AnOilPumpFailureDriesTheEngineInFourMinutes)
{
    flt_struct& f = flt[0];
    fm_engine_running(0, 0.8f);
    f.fail_stat[102] = 6;
    f.ENGN_OILP[0] = 50.0f;
    // Lubrication falls by 1/240 per second, so 120 s leaves half of it.
    for (int k = 0; k < 12000; k++) init_engine_specs(0, 0);  // 120 s
    EXPECT_NEAR(f.ENGN_oil_lube_rat[0], 0.5f, 0.002f);
    EXPECT_LT(f.ENGN_OILP[0], 1e-6f);
    // Another 121 s runs past the four minutes, so the exact zero shows that the ratio stops there
    // and does not go negative.
    for (int k = 0; k < 12100; k++) init_engine_specs(0, 0);
    EXPECT_EQ(f.ENGN_oil_lube_rat[0], 0.0f);

    // a working pump keeps it lubricated and builds pressure with speed
    f.fail_stat[102] = 0;
    // Lubrication returns in one call, but oil pressure lags. It is therefore checked only after a
    // step with a period of 1, which lands on its target of about 44.7.
    init_engine_specs(0, 0);
    EXPECT_EQ(f.ENGN_oil_lube_rat[0], 1.0f);
    mnw.prd_FM = 1.0f;
    init_engine_specs(0, 0);
    EXPECT_NEAR(f.ENGN_OILP[0], 0.5f * 100.0f * std::sqrt(0.8f), 1e-4f);
}

TEST_F(EngineState, EachSwitchedOnConsumerLoadsEveryBattery)
{
    // Each flag points into the global records, so one loop can switch on any consumer, whether it
    // belongs to the systems record or to the aircraft.
    struct Case {
        const char* what;
        int* flag;
        float load;
    } cases[] = {
        {"avionics", &stg.avionics, 0.001f},
        {"all anti-ice", &stg.ice_all, 0.02f},
        {"pitot heat", &stg.ice_pitot_heat, 0.02f},
        {"auto-ignition", &stg.ice_auto_ignite, 0.05f},
        {"inlet heat", &stg.ice_inlet_heat, 0.05f},
        {"propeller heat", &stg.ice_prop_heat, 0.05f},
        {"surface heat", &stg.ice_surf_heat, 0.05f},
        {"window heat", &stg.ice_window_heat, 0.05f},
        {"inverter 1", &stg.inverter[0], 0.005f},
        {"inverter 2", &stg.inverter[1], 0.005f},
        {"navigation lights", &flt[0].nav_lite, 0.005f},
        {"beacon", &flt[0].bea_lite, 0.005f},
        {"strobes", &flt[0].str_lite, 0.05f},
        {"landing lights", &flt[0].lan_lite, 0.05f},
        {"taxi light", &flt[0].tax_lite, 0.05f},
    };
    for (const Case& c : cases) {
        // The fixture has to run before the flag is set, so that the row's consumer is the only
        // one adding to the base load of 0.001.
        fm_fixture_engines(0, 2);
        veh[0].battery_rat = 0.5f;
        *c.flag = 1;
        init_engine_specs(0, 0);
        init_engine_specs(1, 0);
        // Current is negative while discharging and is divided by the battery ratio: avionics give
        // -(0.001 + 0.001) / 0.5 = -0.004. Each engine needs its own call, as each has its own
        // battery current.
        for (int e : {0, 1}) EXPECT_NEAR(flt[0].ENGN_bat_amp[e], -(0.001f + c.load) / 0.5f, 1e-6f) << c.what;
    }
    // the starter, while it runs
    fm_fixture_engines(0, 2);
    // A start time later than the total time means the starter is running. Its load of 0.75 falls
    // only on the battery of its own engine, unlike the consumers above.
    stg.start_time[0] = mnw.totl_time + 1.0f;
    init_engine_specs(0, 0);
    init_engine_specs(1, 0);
    EXPECT_NEAR(flt[0].ENGN_bat_amp[0], -(0.001f + 0.75f), 1e-6f);
    EXPECT_NEAR(flt[0].ENGN_bat_amp[1], -0.001f, 1e-6f);
    // a battery ratio of 0 is taken as 0.01
    fm_fixture_engines(0);
    veh[0].battery_rat = 0.0f;
    init_engine_specs(0, 0);
    // The base load of 0.001 divided by 0.01 gives 0.1; dividing by the ratio of 0 itself would
    // give no finite current.
    EXPECT_NEAR(flt[0].ENGN_bat_amp[0], -0.1f, 1e-6f);
}

TEST_F(EngineState, NoElectricalSupplyNoLoad)
{
    // A battery at exactly 0.1 already counts as flat, so the voltage has to be above that for
    // current to flow.
    struct Case {
        const char* what;
        int fail44, battery;
        float bat_volt;
        int generator;
        float N1;
        bool loaded;
    } cases[] = {
        {"powered", 0, 1, 1.0f, 1, 0.0f, true},
        {"electrical system failed", 6, 1, 1.0f, 1, 0.0f, false},
        {"battery off, no turbine", 0, 0, 1.0f, 1, 0.0f, false},
        {"flat battery", 0, 1, 0.0f, 1, 0.0f, false},
        {"battery at 0.1", 0, 1, 0.1f, 1, 0.0f, false},
    };
    for (const Case& c : cases) {
        fm_fixture_engines(0);
        flt[0].fail_stat[44] = char(c.fail44);
        stg.battery = c.battery;
        flt[0].ENGN_bat_volt[0] = c.bat_volt;
        stg.avionics = 1;
        init_engine_specs(0, 0);
        EXPECT_EQ(flt[0].ENGN_bat_amp[0] < 0.0f, c.loaded) << c.what;
        if (!c.loaded) {
            // The value must be exactly zero: without supply even the base load of 0.001
            // disappears.
            EXPECT_EQ(flt[0].ENGN_bat_amp[0], 0.0f) << c.what;
        }
    }
}

TEST_F(EngineState, TheStarterSwitchesAZeroIgnitionToBoth)
{
    flt_struct& f = flt[0];
    f.CONT_ignition[0] = 0;
    // A first call with the starter idle shows that the ignition is not switched on by the update
    // alone.
    init_engine_specs(0, 0);
    EXPECT_EQ(f.CONT_ignition[0], 0);
    stg.start_time[0] = mnw.totl_time + 2.0f;
    init_engine_specs(0, 0);
    EXPECT_EQ(f.CONT_ignition[0], 3);
    f.CONT_ignition[0] = 1;  // a chosen magneto stays chosen
    init_engine_specs(0, 0);
    EXPECT_EQ(f.CONT_ignition[0], 1);
}

}  // namespace
