// Fuel of the fixture engines: which tank feeds, the once-a-second draw,
// the fuel flow and what an engine burns at a given power or thrust.
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Every test works on global state (flt, veh, stg, net, mnw), so SetUp builds the engines anew,
// and tests that loop over cases build them again inside the loop. A test sets tanks and switches
// first, runs one sub-step through draw_once, and then compares the tank masses, since the tank
// that lost fuel is the one that fed.
class Fuel : public ::testing::Test {
protected:
    void SetUp() override { fm_fixture_engines(0); }

    // One sub-step 0 in a frame with the one-second flag, the engine
    // flowing ff kg/s; returns the fuel the tanks lost.
    static float draw_once(int en, float ff)
    {
        // Must come before init_engine_specs: the draw uses the flow left by the previous
        // sub-step, and the same call then works out a new one.
        flt[0].ENGN_FF_kgs[en] = ff;
        const float before = tanks_total();
        mnw.puff1 = 1;
        init_engine_specs(en, 1);
        return before - tanks_total();
    }
    static float tanks_total()
    {
        // Counts internal and external tanks together, so a loss shows whichever tank fed. Slots
        // of other types stay out even when they carry a fuel or warhead mass.
        float m = flt[0].m_fuel[0] + flt[0].m_fuel[1] + flt[0].m_fuel[2];
        for (int k = 0; k < 24; k++)
            if (veh[0].wpn[k].type == 23) m += veh[0].wpn[k].fuel_warhead_mass_now;
        return m;
    }
    static void external_tank(int k, float fuel)
    {
        // Structure is 150 - 120 = 30 kg, so 50 kg of fuel makes a total of 80 kg. free_flyer and
        // action_mode are left alone; a released tank needs them set after this call.
        wpn_struct& w = veh[0].wpn[k];
        w.type = 23;
        w.total_weapon_mass_max = 150.0f;
        w.fuel_warhead_mass_max = 120.0f;
        w.fuel_warhead_mass_now = fuel;
        w.total_weapon_mass_now = 30.0f + fuel;
    }
};

TEST_F(Fuel, AMixtureAtCutOffStarvesTheEngine)
{
    // A mixture of 0.025 still counts as cut off, while 0.03 feeds. Failure entry 110 starves the
    // engine at 6 but not at 5, and the pump switch brings the fuel back.
    struct Case {
        float mixture;
        int pump_failed, pump_switch;
        bool fed;
    } cases[] = {
        {0.02f, 0, 0, false},
        {0.025f, 0, 0, false},
        {0.03f, 0, 0, true},
        {1.0f, 6, 0, false},
        {1.0f, 6, 1, true},
        {1.0f, 5, 0, true},
    };
    for (const Case& c : cases) {
        fm_fixture_engines(0);
        flt[0].CONT_mixt[0] = c.mixture;
        flt[0].fail_stat[110] = char(c.pump_failed);
        stg.fuel_pump[0] = c.pump_switch;
        EXPECT_NEAR(draw_once(0, 0.5f), c.fed ? 0.5f : 0.0f, 1e-5f)
            << c.mixture << " " << c.pump_failed << " " << c.pump_switch;
    }
}

TEST_F(Fuel, TheSelectorChoosesTheTank)
{
    // Selector 4 takes the fullest tank and the lower index on a tie, so 100/150/150 feeds from
    // tank 1. Selectors 1 to 3 name tank 0 to 2 and do not fall over to another when that one is
    // empty. Values outside 1 to 4 feed nothing.
    struct Case {
        int sel;
        float m0, m1, m2;
        int want;  // -1: no tank feeds
    } cases[] = {
        {4, 100.0f, 100.0f, 50.0f, 0},
        {4, 100.0f, 150.0f, 150.0f, 1},
        {4, 100.0f, 100.0f, 100.0f, 0},
        {4, 10.0f, 20.0f, 30.0f, 2},
        {4, 0.0f, 0.0f, 0.0f, -1},
        {1, 10.0f, 20.0f, 30.0f, 0},
        {2, 10.0f, 20.0f, 30.0f, 1},
        {3, 10.0f, 20.0f, 30.0f, 2},
        {2, 10.0f, 0.0f, 30.0f, -1},
        {0, 10.0f, 20.0f, 30.0f, -1},
        {5, 10.0f, 20.0f, 30.0f, -1},
        {-1, 10.0f, 20.0f, 30.0f, -1},
    };
    for (const Case& c : cases) {
        fm_fixture_engines(0);
        stg.fuel_tank_sel = c.sel;
        const float m[3] = {c.m0, c.m1, c.m2};
        for (int t = 0; t < 3; t++) flt[0].m_fuel[t] = m[t];
        draw_once(0, 1.0f);
        // Checks all three tanks, so a draw from the wrong tank, or from two at once, fails too.
        for (int t = 0; t < 3; t++)
            EXPECT_FLOAT_EQ(flt[0].m_fuel[t], m[t] - (t == c.want ? 1.0f : 0.0f))
                << "selector " << c.sel << " tank " << t;
    }
}

TEST_F(Fuel, EnginesDrawInSlotOrderFromTheTankFullestAtTheirTurn)
{
    fm_fixture_engines(0, 2);
    flt[0].m_fuel[0] = 100.0f;
    flt[0].m_fuel[1] = 100.5f;
    flt[0].m_fuel[2] = 0.0f;
    // Set ahead because draw_once(0, ...) writes the flow of engine 0 only.
    flt[0].ENGN_FF_kgs[1] = 1.0f;
    draw_once(0, 1.0f);  // tank 1 is fullest
    mnw.puff1 = 1;
    init_engine_specs(1, 1);  // now tank 0 is
    // Engine 0 takes 1 kg from tank 1, 100.5 to 99.5, which leaves tank 0 fullest at 100 for
    // engine 1. Had both engines chosen before either drew, tank 1 would end at 98.5.
    EXPECT_FLOAT_EQ(flt[0].m_fuel[0], 99.0f);
    EXPECT_FLOAT_EQ(flt[0].m_fuel[1], 99.5f);
}

TEST_F(Fuel, AnAttachedExternalTankFeedsFirst)
{
    struct Case {
        const char* what;
        float fuel_a, fuel_b;
        int released_b;
        int want;  // slot that feeds, -1 the internal tank
    } cases[] = {
        {"one tank", 50.0f, 0.0f, 0, 3},
        {"the fuller tank", 50.0f, 60.0f, 0, 7},
        {"equal tanks: the lower slot", 60.0f, 60.0f, 0, 3},
        {"empty tanks", 0.0f, 0.0f, 0, -1},
        {"the fuller one released", 50.0f, 60.0f, 1, 3},
    };
    for (const Case& c : cases) {
        fm_fixture_engines(0);
        // Makes internal tank 0 the fallback, so its 100 kg drops to 98 only when no external tank
        // feeds.
        stg.fuel_tank_sel = 1;
        external_tank(3, c.fuel_a);
        external_tank(7, c.fuel_b);
        // With the fuller tank 7 released, its 60 kg must stay and slot 3 goes from 50 to 48.
        veh[0].wpn[7].free_flyer = c.released_b;
        veh[0].wpn[7].action_mode = c.released_b;
        // 500 kg is more than either tank holds, so a choice by mass alone, without the type,
        // would pick this slot.
        veh[0].wpn[5].type = 1;  // a bomb holds no fuel for the engines
        veh[0].wpn[5].fuel_warhead_mass_now = 500.0f;
        draw_once(0, 2.0f);
        EXPECT_FLOAT_EQ(veh[0].wpn[3].fuel_warhead_mass_now, c.fuel_a - (c.want == 3 ? 2.0f : 0.0f)) << c.what;
        EXPECT_FLOAT_EQ(veh[0].wpn[7].fuel_warhead_mass_now, c.fuel_b - (c.want == 7 ? 2.0f : 0.0f)) << c.what;
        EXPECT_FLOAT_EQ(flt[0].m_fuel[0], c.want < 0 ? 98.0f : 100.0f) << c.what;
        EXPECT_EQ(veh[0].wpn[5].fuel_warhead_mass_now, 500.0f) << c.what;
        // the tank's total mass follows its fuel: structure plus fuel now
        if (c.want >= 0) {
            const wpn_struct& w = veh[0].wpn[c.want];
            EXPECT_FLOAT_EQ(w.total_weapon_mass_now, 30.0f + w.fuel_warhead_mass_now) << c.what;
        }
    }
}

TEST_F(Fuel, FuelIsDrawnOncePerSecondOnTheFirstSubStepOnly)
{
    flt_struct& f = flt[0];
    // Both conditions are needed, sub-step 0 and the one-second flag; the last step shows that a
    // later flagged frame draws again.
    struct Step {
        int substep, puff1;
        bool draws;
    } frames[] = {{0, 1, true}, {1, 1, false}, {0, 0, false}, {1, 0, false}, {0, 1, true}};
    for (const Step& s : frames) {
        // Set again for each step, because the sub-step recalculates the flow after drawing.
        f.ENGN_FF_kgs[0] = 0.5f;
        const float before = tanks_total();
        mnw.puff1 = s.puff1;
        set_vel_flight(s.substep);
        // by the flow of the previous sub-step
        EXPECT_NEAR(before - tanks_total(), s.draws ? 0.5f : 0.0f, 1e-5f) << s.substep << " " << s.puff1;
    }
}

TEST_F(Fuel, ATankNeverGoesBelowEmpty)
{
    // The internal tank is tested before the external one is attached, since an external tank with
    // fuel would feed first and leave it untouched.
    stg.fuel_tank_sel = 1;
    flt[0].m_fuel[0] = 0.3f;
    draw_once(0, 1.0f);
    EXPECT_EQ(flt[0].m_fuel[0], 0.0f);
    external_tank(2, 0.3f);
    // Asks for 1 kg from 0.3 kg: the fuel stops at exactly 0 and the total mass at the 30 kg of
    // structure, not below.
    draw_once(0, 1.0f);
    EXPECT_EQ(veh[0].wpn[2].fuel_warhead_mass_now, 0.0f);
    EXPECT_FLOAT_EQ(veh[0].wpn[2].total_weapon_mass_now, 30.0f);
}

TEST_F(Fuel, FlowFromOutsideIsLeftAloneAndDrawnBy)
{
    net.getting_ff = 1;
    // Gives the engine a running state whose own burn would be about 100000 * 8e-8 = 0.008 kg/s,
    // so a recalculated flow could not stay at 0.25 by chance.
    fm_engine_running(0, 0.8f);
    flt[0].ENGN_power[0] = 100000.0f;
    flt[0].CONT_mixt[0] = fm_best_mixture(0.8f);
    EXPECT_NEAR(draw_once(0, 0.25f), 0.25f, 1e-5f);
    EXPECT_EQ(flt[0].ENGN_FF_kgs[0], 0.25f);
    // Clears the global flag and shows the contrast: the same engine now moves its flow away from
    // 0.25.
    net.getting_ff = 0;
    init_engine_specs(0, 0);
    EXPECT_NE(flt[0].ENGN_FF_kgs[0], 0.25f);
}

TEST_F(Fuel, FlowLagsTowardsWhatThePowerBurnsAndDecaysWhenStarved)
{
    flt_struct& f = flt[0];
    fm_engine_running(0, 0.8f);
    f.CONT_mixt[0] = fm_best_mixture(0.8f);  // flow ratio 1
    f.ENGN_power[0] = 100000.0f;
    f.CONT_thro_use[0] = 1.0f;
    // The flow closes rate * step of the gap to its target: 5 * 0.2 = 1 reaches it at once.
    mnw.prd_FM = 0.2f;  // one step of rate 5 lands on the target
    init_engine_specs(0, 0);
    EXPECT_NEAR(f.ENGN_FF_kgs[0], fuelburn_kgpersec(100000.0f, 0), 1e-9f);
    EXPECT_NEAR(f.ENGN_FF_kgs[0], 100000.0f * 8.0e-8f, 1e-9f);

    // Cut-off makes the target zero. With a step of 0.01 the flow loses 5 * 0.01 = 5 %, from 0.008
    // to 0.0076 kg/s.
    f.CONT_mixt[0] = 0.0f;
    mnw.prd_FM = 0.01f;
    init_engine_specs(0, 0);
    EXPECT_NEAR(f.ENGN_FF_kgs[0], 0.95f * 100000.0f * 8.0e-8f, 1e-9f);
}

TEST_F(Fuel, WhatAnEngineBurnsAtAPowerOrThrust)
{
    // These are not written to the vehicle here, so they have to equal the fixture's thrust,
    // afterburner and power figures.
    const float T = 20000.0f, B = 10000.0f, P = 150000.0f;
    const float s = 0.8f, b = 0.5f;
    // The jet's idle burn is 0.2 * 20000 * 2e-5 * 0.8 * 0.5 = 0.032 kg/s, and a lit afterburner
    // scales it by 40000 / 30000 to about 0.0427. Negative power adds no burn in forward mode,
    // leaving the idle share that shrinks with throttle; in reverse its size counts, 0.004 +
    // 0.000288 for the piston. The rocket ignores density and burning ratio.
    struct Case {
        const char* what;
        int type, mode, burner;
        float thro, pow_thr, want;
    } cases[] = {
        {"jet at zero throttle", 4, 1, 0, 0.0f, 0.0f, 0.2f * T * 2e-5f * s * b},
        {"jet at zero throttle, afterburner lit", 5, 1, 1, 0.0f, 0.0f,
         0.2f * T * 2e-5f * s * b * (T + 2.0f * B) / (T + B)},
        {"jet at full throttle", 4, 1, 0, 1.0f, 15000.0f,
         (15000.0f * 2e-5f - 0.2f * T * 2e-5f * s * b) * std::sqrt(s) + 0.2f * T * 2e-5f * s * b},
        {"piston, negative power forward", 0, 1, 0, 0.4f, -50000.0f, (1.0f - 0.4f) * 0.1f * P * 8e-8f * s * b},
        {"piston, negative power in reverse", 1, 3, 0, 0.4f, -50000.0f,
         50000.0f * 8e-8f - 0.4f * 0.1f * P * 8e-8f * s * b + 0.1f * P * 8e-8f * s * b},
        {"free turbine, negative power forward", 2, 2, 0, 0.5f, -1.0f,
         (1.0f - 0.5f * std::sqrt(s)) * 0.2f * P * 8e-8f * s * b},
        {"fixed-shaft turbine idle", 8, 1, 0, 0.0f, 0.0f, 0.18f * P * 8e-8f * s * b},
        {"rocket", 6, 1, 0, 1.0f, 1000.0f, 1000.0f * 2e-5f},
        {"electric motor", 3, 1, 1, 1.0f, 50000.0f, 0.0f},
        {"no such engine", 11, 1, 0, 1.0f, 50000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        fm_fixture_engines(c.type);
        flt_struct& f = flt[0];
        f.ENGN_sigma[0] = s;
        f.ENGN_burning_rat[0] = b;
        f.CONT_prop_mode[0] = c.mode;
        f.ENGN_burner_on[0] = c.burner;
        f.CONT_thro_use[0] = c.thro;
        // The absolute part keeps the check usable where the expected burn is 0, and is still far
        // below the smallest other value, 0.000288.
        EXPECT_NEAR(fuelburn_kgpersec(c.pow_thr, 0), c.want, 1e-6f * (1.0f + std::fabs(c.want))) << c.what;
    }
    // an afterburner with no thrust figures at all divides by nothing
    fm_fixture_engines(4);
    // The afterburner factor would be 0 / 0 here. The expected 100 * 2e-5 = 0.002 means it counts
    // as 1, and the idle share vanishes with thrust_max.
    veh[0].thrust_max = veh[0].burner_inc = 0.0f;
    flt[0].ENGN_burner_on[0] = 1;
    flt[0].ENGN_sigma[0] = 1.0f;
    EXPECT_FLOAT_EQ(fuelburn_kgpersec(100.0f, 0), 100.0f * 2e-5f);
    EXPECT_EQ(fuelburn_kgpersec(100.0f, 8), 0.0f);
}

}  // namespace
