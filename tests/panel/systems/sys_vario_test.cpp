// The total-energy variometer (needle, climb and sink tones) and the
// lightning-strike display.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/panel/systems/sys_test_support.h"

namespace {

// Each test starts its clock well past the last one's, so that what the
// shared instrument state remembers has lapsed.
float next_clock()
{
    static float base = 0.0f;
    base += 1000.0f;
    return base;
}

class Variometer : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sys_fresh()) GTEST_SKIP() << "no display";
        mnw.totl_time = next_clock();
        flt[0].dob_y = 100.0;
        flt[0].V_msc = 40.0f;
        stg.tot_ener_audio = 1;
    }
    // Passes of 0.1 s climbing at `fpm` by height alone; the last pass's
    // needle angle. The height follows the step the clock really made: far
    // along the clock a step of 0.1 s is rounded to what the clock can hold.
    static float climb(float fpm, int passes = 2)
    {
        float ang = NAN;
        for (int k = 0; k < passes; k++) {
            const float before = mnw.totl_time;
            mnw.totl_time += 0.1f;
            flt[0].dob_y += fpm / 196.85 * double(mnw.totl_time - before);
            const auto n = sys_layer(sys_frame(), 2);
            if (!n.empty()) ang = n[0].angle;
        }
        return ang;
    }
    // The last tone setting of a sound slot: {ratio, volume}, empty for none.
    static std::vector<float> tone(int slot)
    {
        std::vector<float> out;
        for (const sys_call& c : sys_named("SOUND_set_frq_vol"))
            if ((int)c.args[0] == slot) out = {c.args[1], c.args[2]};
        return out;
    }
};

TEST_F(Variometer, TonesFollowTheRateOfTotalEnergy)
{
    struct Case {
        int code;
        float fpm;
        float climb_r, sink_r;  // 0: silent
    } cases[] = {
        {337, 100, 0.1833f, 0},
        {337, 590, 1.0f, 0},
        {337, 1190, 2.0f, 0},
        {337, 5000, 2.0f, 0},
        {337, -100, 0, 0.1833f},
        {337, -590, 0, 1.0f},
        {397, -100, 0, 0.8333f},
        {397, -590, 0, 0.0167f},
        {397, -900, 0, 0.01f},
        {337, -300, 0, 0.5167f},
        {397, -300, 0, 0.5f},
        {337, 9.5f, 0, 0},
        {397, -9.5f, 0, 0},
    };
    for (const Case& c : cases) {
        pt_slot(0, c.code, 200.0f, 300.0f);
        climb(0.0f);  // level: silent, whatever came before
        sys_calls.clear();
        climb(c.fpm, 3);
        const auto up = tone(38), dn = tone(37);
        const char* what = c.code == 337 ? "337" : "397";
        if (c.climb_r > 0.0f) {
            ASSERT_EQ(up.size(), 2u) << what << " " << c.fpm;
            EXPECT_NEAR(up[0], c.climb_r, 2e-3f) << what << " " << c.fpm;
            EXPECT_EQ(up[0], up[1]);
        } else {
            EXPECT_TRUE(up.empty()) << what << " " << c.fpm;
        }
        if (c.sink_r > 0.0f) {
            ASSERT_EQ(dn.size(), 2u) << what << " " << c.fpm;
            EXPECT_NEAR(dn[0], c.sink_r, 2e-3f) << what << " " << c.fpm;
        } else {
            EXPECT_TRUE(dn.empty()) << what << " " << c.fpm;
        }
        // a tone starts once, quietly, at the first pass that wants it
        const auto play = sys_named("SOUND_play_buffer");
        ASSERT_EQ(play.size(), (c.climb_r > 0.0f || c.sink_r > 0.0f) ? 1u : 0u) << c.fpm;
        if (!play.empty()) {
            EXPECT_EQ(play[0].args, (std::vector<float>{c.climb_r > 0.0f ? 38.0f : 37.0f, 1, 0.01f}));
        }
    }
}

TEST_F(Variometer, SpeedCountsAsHeightAndTheNeedleSpansItsScale)
{
    pt_slot(0, 337, 200.0f, 300.0f);
    stg.tot_ener_audio = 0;
    struct Case {
        float fpm, angle;
    } cases[] = {{0, -90}, {800, 38}, {1600, 38}, {-400, -154}, {-800, 142}};  // -218 is 142
    for (const Case& c : cases) EXPECT_NEAR(climb(c.fpm), c.angle, 0.05f) << c.fpm;
    EXPECT_TRUE(sys_named("SOUND_play_buffer").empty()) << "audio off: silent";
    EXPECT_TRUE(sys_named("SOUND_set_frq_vol").empty());

    // speeding up from 20 to 20.5 m/s over a second: 10.125 J/kg a second,
    // 10.125 / g m/s of climb
    climb(0.0f);
    flt[0].V_msc = 20.0f;
    climb(0.0f);
    mnw.totl_time += 1.0f;
    flt[0].V_msc = 20.5f;
    const auto n = sys_layer(sys_frame(), 2);
    ASSERT_EQ(n.size(), 1u);
    const float fpm = 10.125f / 9.80665f * 196.85f;
    EXPECT_NEAR(n[0].angle, -90.0f + fpm * 128.0f / 800.0f, 0.1f);

    // custom scale 23
    veh[0].cus_rnd_use[23] = 1;
    veh[0].cus_rnd_lo_val[23] = -1000.0f;
    veh[0].cus_rnd_hi_val[23] = 1000.0f;
    veh[0].cus_rnd_lo_ang[23] = -90.0f;
    veh[0].cus_rnd_hi_ang[23] = 90.0f;
    EXPECT_NEAR(climb(500.0f), 45.0f, 0.05f);
}

TEST_F(Variometer, TonesStopWithTheSwitchAndInAFrameWithoutAVariometer)
{
    pt_slot(0, 337, 200.0f, 300.0f);
    climb(0.0f);
    sys_calls.clear();
    climb(300.0f);
    panel_frame_done();  // drawn this frame: the tone goes on
    EXPECT_TRUE(sys_named("SOUND_stop_buffer").empty());
    climb(-300.0f);
    const auto swap = sys_named("SOUND_stop_buffer");
    ASSERT_EQ(swap.size(), 1u);
    EXPECT_EQ(swap[0].args[0], 38.0f);
    stg.tot_ener_audio = 0;
    sys_calls.clear();
    climb(-300.0f);
    ASSERT_EQ(sys_named("SOUND_stop_buffer").size(), 1u);
    EXPECT_EQ(sys_named("SOUND_stop_buffer")[0].args[0], 37.0f);

    // another view: the panel draws no variometer, and the tone stops once
    stg.tot_ener_audio = 1;
    climb(500.0f);
    sys_calls.clear();
    pt_slot(0, -1, 0.0f, 0.0f);
    sys_frame();
    panel_frame_done();
    panel_frame_done();
    const auto stop = sys_named("SOUND_stop_buffer");
    ASSERT_EQ(stop.size(), 1u);
    EXPECT_EQ(stop[0].args[0], 38.0f);
}

TEST_F(Variometer, FirstCallTakesItsReferenceWithoutASpike)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto child = [] {
        pt_slot(0, 337, 200.0f, 300.0f);
        flt[0].dob_y = 3000.0;  // far from an energy of 0 at time 0
        mnw.totl_time = 5.0f;
        const auto first = sys_layer(sys_frame(), 2);
        const bool quiet = sys_calls.empty();
        const bool level = first.size() == 1u && std::fabs(first[0].angle + 90.0f) < 0.01f;
        std::exit(quiet && level ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}

class Stormscope : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!sys_fresh()) GTEST_SKIP() << "no display";
        mnw.totl_time = next_clock();
        flt[0].dob_x = 5000.0;
        flt[0].dob_z = -7000.0;
        flt[0].psi = 0.0f;
        atm.strike_stop_time = 0.0f;
        pt_slot(0, 332, 400.0f, 300.0f);
        sys_frame();  // no strike in progress
    }
    // A strike `nm` east and `nm_n` north of the aircraft, in progress for
    // `frames` passes of 0.1 s; the strike quads of each pass.
    static std::vector<std::vector<pt_quad>> strike(float nm_e, float nm_n, int frames = 1)
    {
        atm.strike_xyz[0][0][0] = (float)flt[0].dob_x + nm_e / con.mtrstonm;
        atm.strike_xyz[0][0][2] = (float)flt[0].dob_z - nm_n / con.mtrstonm;
        atm.strike_stop_time = mnw.totl_time + 0.1f * (float)frames - 0.05f;
        std::vector<std::vector<pt_quad>> out;
        for (int k = 0; k < frames; k++) {
            out.push_back(shown());
            mnw.totl_time += 0.1f;
        }
        return out;
    }
    static std::vector<pt_quad> shown()
    {
        const auto q = sys_frame();
        EXPECT_EQ(sys_layer(q, 3).size(), 1u) << "the cover";
        return sys_layer(q, 1);
    }
};

TEST_F(Stormscope, StrikesArePlacedAroundTheNoseOnceEach)
{
    const auto seen = strike(30.0f, 0.0f, 3);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), 1u) << "one record for a strike of three frames";
        EXPECT_NEAR(s[0].cx, 430.0f, 0.01f);
        EXPECT_NEAR(s[0].cy, 300.0f, 0.01f);
    }
    flt[0].psi = 90.0f;
    auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0].cx, 400.0f, 0.01f);
    EXPECT_NEAR(s[0].cy, 330.0f, 0.01f);

    flt[0].psi = 0.0f;
    strike(0.0f, 44.0f);
    EXPECT_EQ(shown().size(), 1u) << "44.0 nm is out of range";
    strike(0.0f, 43.9f);
    s = shown();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[1].cy, 344.0f, 0.01f);

    // forgotten 120 s after each strike
    mnw.totl_time += 119.0f;
    EXPECT_EQ(shown().size(), 2u);
    mnw.totl_time += 0.7f;  // the first 120.2 s ago, the second 119.8 s
    EXPECT_EQ(shown().size(), 1u);
    mnw.totl_time += 0.3f;
    EXPECT_TRUE(shown().empty());
}

TEST_F(Stormscope, ThirtyStrikesAreKeptAndNoneRecordedUnpowered)
{
    for (int i = 0; i < 31; i++) {
        strike(1.0f + (float)i, 0.0f);
        mnw.totl_time += 0.1f;
        shown();
    }
    auto s = shown();
    ASSERT_EQ(s.size(), 30u);
    float nearest = 1e9f;
    for (const pt_quad& q : s) nearest = std::min(nearest, q.cx);
    EXPECT_NEAR(nearest, 402.0f, 0.01f) << "the oldest, 1 nm away, was overwritten";

    mnw.totl_time += 200.0f;
    stg.avionics = 0;
    strike(10.0f, 0.0f, 2);
    stg.avionics = 1;
    EXPECT_TRUE(shown().empty()) << "a strike while off is never shown";
    sys_power_off();
    const auto q = sys_frame();
    EXPECT_TRUE(sys_layer(q, 1).empty());
    EXPECT_EQ(sys_layer(q, 3).size(), 1u);
}

}  // namespace
