// Engine control requests: limits of throttle, propeller speed, mixture and
// blade pitch, the single power lever's bands and read-back, and who has a
// FADEC and whether it runs.
#include "records/rec_stg.h"
#include "tests/flightmodel/fm_engine_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test here starts with two engines of type 0 and drives one request function directly, with
// no frame loop around it. The inputs and results live in the global records flt, veh, stg and
// mnw, so a test sets a mode or equipment flag, makes the request and reads the field back. Since
// that state outlives a call, tests whose rows change equipment rebuild the fixture inside the
// loop. Wherever a number can fall outside the arrays, the expected answer is zero and an
// untouched record.
class EngineControls : public ::testing::Test {
protected:
    void SetUp() override { fm_fixture_engines(0, 2); }
};

TEST_F(EngineControls, ThrottleHeldToTheLimitOfItsModeAndNeverNegative)
{
    // Only mode 3 has the lower ceiling of 0.8; modes 0, 1 and 2 share 1.2. Zero is the floor in
    // both modes that are given a negative request.
    struct Case {
        int mode;
        float val, want;
    } cases[] = {
        {3, 5.0f, 0.8f},
        {3, 0.5f, 0.5f},
        {3, -1.0f, 0.0f},  // reverse: the reverse limit
        {1, 5.0f, 1.2f},
        {1, 1.1f, 1.1f},
        {1, -0.1f, 0.0f},
        {0, 5.0f, 1.2f},
        {2, 1.0f, 1.0f},
        {2, 9.0f, 1.2f},
    };
    // Neighbouring rows expect different values, so a request that never reached engine 1 would
    // leave the previous row's result behind and fail.
    for (const Case& c : cases) {
        flt[0].CONT_prop_mode[1] = c.mode;
        set_thro(1, c.val);
        EXPECT_FLOAT_EQ(flt[0].CONT_thro_ref[1], c.want) << "mode " << c.mode << " value " << c.val;
    }
}

TEST_F(EngineControls, PropellerSpeedAndMixtureHeldWithinTheirRanges)
{
    struct Case {
        float val, want_rsc, want_mixt;
    } cases[] = {
        {-5.0f, 150.0f, 0.0f},
        {0.5f, 150.0f, 0.5f},
        {200.0f, 200.0f, 1.0f},
        {900.0f, 250.0f, 1.0f},
    };
    // One number is sent to both functions, so each row tests two ranges: 150 to 250 for propeller
    // speed and 0 to 1 for mixture. A request of 0.5 is raised to 150 by the first and kept by the
    // second.
    for (const Case& c : cases) {
        set_prop(0, c.val);
        set_mixt(0, c.val);
        EXPECT_FLOAT_EQ(flt[0].CONT_prop_rsc[0], c.want_rsc) << c.val;
        EXPECT_FLOAT_EQ(flt[0].CONT_mixt[0], c.want_mixt) << c.val;
    }
}

TEST_F(EngineControls, BladePitchLimitsFollowThePropellerMode)
{
    // Mode 1 allows 10 to 40 degrees and mode 3 allows -90 to 10, so the two ranges meet at 10.
    // Modes 0 and 2 ignore the request, and an unknown mode gives 0.
    struct Case {
        int mode;
        float val, want;
    } cases[] = {
        {0, 20.0f, 85.0f},  // feathered whatever is asked
        {1, 20.0f, 20.0f},
        {1, 5.0f, 10.0f},
        {1, 60.0f, 40.0f},
        {2, 20.0f, 0.0f},  // beta holds the blades flat
        {3, 20.0f, 10.0f},
        {3, -120.0f, -90.0f},
        {3, -30.0f, -30.0f},
        {7, 20.0f, 0.0f},  // no such mode
    };
    // A rate-limited type would cover only part of the way from 33 degrees in one call, which
    // would hide the limits tested here.
    veh[0].prop_type[0] = 0;  // a type that moves at once
    for (const Case& c : cases) {
        flt[0].CONT_prop_mode[0] = c.mode;
        // No row expects 33, so a call that changes nothing cannot pass.
        flt[0].POINT_pitch_deg_ref[0] = 33.0f;
        set_ptch(0, c.val);
        EXPECT_FLOAT_EQ(flt[0].POINT_pitch_deg_ref[0], c.want) << "mode " << c.mode << " value " << c.val;
    }
}

TEST_F(EngineControls, SomeHubsMoveTheirBladesAtFortyFiveDegreesPerSecond)
{
    // At 45 degrees per second a 0.1 s period allows 4.5 degrees a call, which takes 10 to 14.5 on
    // the way up and 40 to 35.5 on the way down.
    mnw.prd_FM = 0.1f;  // the callers' frame period
    flt[0].CONT_prop_mode[0] = 1;
    for (int type = 0; type <= 8; type++) {
        const bool limited = (type == 1 || type == 4 || type == 7);
        veh[0].prop_type[0] = type;
        flt[0].POINT_pitch_deg_ref[0] = 10.0f;
        set_ptch(0, 40.0f);
        EXPECT_FLOAT_EQ(flt[0].POINT_pitch_deg_ref[0], limited ? 14.5f : 40.0f) << "prop type " << type;
        if (!limited) continue;
        // down as well as up, and it stops at the request
        for (int k = 0; k < 20; k++) set_ptch(0, 40.0f);
        // Twenty calls could cover 90 degrees but only 25.5 remain, so the last step must be cut
        // short to end on exactly 40.
        EXPECT_FLOAT_EQ(flt[0].POINT_pitch_deg_ref[0], 40.0f) << "prop type " << type;
        set_ptch(0, 10.0f);
        EXPECT_FLOAT_EQ(flt[0].POINT_pitch_deg_ref[0], 35.5f) << "prop type " << type;
    }
}

TEST_F(EngineControls, WhoHasFadec)
{
    // The switch gives a FADEC except on types 4, 5 and 6, and a collective without a pre-rotator
    // gives one even without the switch. Separation, or a vector at 90 on an aircraft that hides
    // its propellers, takes it away again.
    struct Case {
        const char* what;
        int engn_type, collective, prerotate, fadec_switch;
        float vector_deg;
        int hide_at_90, separated;
        int want;
    } cases[] = {
        {"piston with the switch", 0, 0, 0, 1, 0.0f, 0, 0, 1},
        {"piston without", 0, 0, 0, 0, 0.0f, 0, 0, 0},
        {"low-bypass jet with the switch", 4, 0, 0, 1, 0.0f, 0, 0, 0},
        {"high-bypass jet with the switch", 5, 0, 0, 1, 0.0f, 0, 0, 0},
        {"rocket with the switch", 6, 0, 0, 1, 0.0f, 0, 0, 0},
        {"tip rockets with the switch", 7, 0, 0, 1, 0.0f, 0, 0, 1},
        {"collective without pre-rotator", 2, 1, 0, 0, 0.0f, 0, 0, 1},
        {"collective with pre-rotator", 2, 1, 1, 0, 0.0f, 0, 0, 0},
        {"pre-rotator, no switch", 8, 0, 1, 0, 0.0f, 0, 0, 0},
        {"pre-rotator and switch", 8, 0, 1, 1, 0.0f, 0, 0, 1},
        {"electric with the switch", 3, 0, 0, 1, 0.0f, 0, 0, 1},
        {"vector at 90 on a hiding aircraft", 2, 0, 0, 1, 90.0f, 1, 0, 0},
        {"vector at 89 on a hiding aircraft", 2, 0, 0, 1, 89.0f, 1, 0, 1},
        {"vector at 90, not hiding", 2, 0, 0, 1, 90.0f, 0, 0, 1},
        {"separated engine", 2, 0, 0, 1, 0.0f, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // Rebuilding for every row keeps one row's separation or equipment flags from deciding the
        // next.
        fm_fixture_engines(c.engn_type, 2);
        veh[0].has_collective = c.collective;
        veh[0].has_prerotate = c.prerotate;
        veh[0].has_FADECswitch = c.fadec_switch;
        veh[0].hide_prop_at_90_vect = c.hide_at_90;
        flt[0].vert_disc_cant_vector[1] = c.vector_deg;
        if (c.separated) flt[0].fail_stat[62 + 1] = 6;
        EXPECT_EQ(eng_has_fadec(0, 1), c.want) << c.what;
    }
    // an engine slot beyond the fitted engines, and numbers out of any array
    fm_fixture_engines(0, 2);
    // With the switch on, engines 0 and 1 would qualify, so each zero below comes from the engine
    // or aircraft number alone.
    veh[0].has_FADECswitch = 1;
    EXPECT_EQ(eng_has_fadec(0, 2), 0);
    EXPECT_EQ(eng_has_fadec(0, 8), 0);
    EXPECT_EQ(eng_has_fadec(0, -1), 0);
    EXPECT_EQ(eng_has_fadec(10, 0), 0);
    EXPECT_EQ(eng_has_fadec(-1, 0), 0);
}

TEST_F(EngineControls, AFailedFadecNeverRuns)
{
    // Only status 6 counts as failed: with the switch on, status 5 still runs. The status for
    // engine 1 sits in slot 127.
    struct Case {
        int switch_on, failed, want;
    } cases[] = {{1, 0, 1}, {0, 0, 0}, {1, 6, 0}, {1, 5, 1}};
    for (const Case& c : cases) {
        stg.fadec_on[1] = c.switch_on;
        flt[0].fail_stat[126 + 1] = char(c.failed);
        EXPECT_EQ(fadec_is_running(0, 1), c.want) << c.switch_on << " " << c.failed;
    }
    EXPECT_EQ(fadec_is_running(0, 8), 0);
    EXPECT_EQ(fadec_is_running(12, 0), 0);
}

TEST_F(EngineControls, PowerLeverBandsAndReadBack)
{
    // With reverser and beta, forward throttle is 1.2 * (lever - 0.3) / 0.7, so 0.65 gives 0.6.
    // Reverse is 0.8 * (1 - lever / 0.2), so 0.1 gives 0.4. Without a reverser the whole lever is
    // forward. In the customer build the reverse band ends at 0.17, so 0.085 is its middle.
    struct Case {
        const char* what;
        int reverser, beta, veritor;
        float lever;
        int want_mode;
        float want_thro, want_read;
    } cases[] = {
        {"no reverser, lever 0", 0, 1, 0, 0.0f, 1, 0.0f, 0.0f},
        {"no reverser, lever 0.5", 0, 1, 0, 0.5f, 1, 0.6f, 0.5f},
        {"no reverser, lever 1", 0, 0, 0, 1.0f, 1, 1.2f, 1.0f},
        {"forward band", 1, 1, 0, 0.65f, 1, 0.6f, 0.65f},
        {"bottom of the forward band", 1, 1, 0, 0.30f, 1, 0.0f, 0.30f},
        {"beta band", 1, 1, 0, 0.25f, 2, 0.0f, 0.20f},
        {"reverse band", 1, 1, 0, 0.1f, 3, 0.4f, 0.1f},
        {"full reverse", 1, 1, 0, 0.0f, 3, 0.8f, 0.0f},
        {"reverser without beta, 0.22", 1, 0, 0, 0.22f, 2, 0.0f, 0.20f},
        {"reverser without beta, 0.25", 1, 0, 0, 0.25f, 1, 0.0f, 0.25f},
        {"customer build, beta at 0.18", 1, 1, 1, 0.18f, 2, 0.0f, 0.17f},
        {"customer build, forward at 0.21", 1, 1, 1, 0.21f, 1, 0.0f, 0.21f},
        {"customer build, reverse at 0.085", 1, 1, 1, 0.085f, 3, 0.4f, 0.085f},
    };
    for (const Case& c : cases) {
        fm_fixture_engines(2, 2);
        veh[0].rev_thrust_EQ = c.reverser;
        veh[0].beta_prop_EQ = c.beta;
        mnw.is_veritor = c.veritor;
        flt[0].CONT_prop_mode[1] = 1;
        // The last argument, 1, means the lever is being dragged, so its position is applied
        // before being read back. In beta the reading snaps to the band's lower end: 0.25 reads
        // 0.20.
        const float read = set_thro_prop(c.lever, 1, 1);
        EXPECT_EQ(flt[0].CONT_prop_mode[1], c.want_mode) << c.what;
        EXPECT_NEAR(flt[0].CONT_thro_ref[1], c.want_thro, 1e-5f) << c.what;
        EXPECT_NEAR(read, c.want_read, 1e-5f) << c.what;
    }
}

TEST_F(EngineControls, PlacingTheLeverWithoutDraggingChangesNothing)
{
    veh[0].rev_thrust_EQ = 1;
    veh[0].beta_prop_EQ = 1;
    // The reading is worked back from mode and throttle: 0.3 + 0.7 * 0.6 / 1.2 = 0.65 in mode 1.
    // Mode 0 reads like forward, and an unknown mode reads 0.
    struct Case {
        int mode;
        float thro, want_read;
    } cases[] = {{1, 0.6f, 0.65f}, {0, 1.2f, 1.0f}, {2, 0.0f, 0.20f}, {3, 0.8f, 0.0f}, {5, 0.3f, 0.0f}};
    for (const Case& c : cases) {
        flt[0].CONT_prop_mode[0] = c.mode;
        flt[0].CONT_thro_ref[0] = c.thro;
        // The lever is passed as 0.9, which no row expects, so a reading taken from the argument
        // would show.
        EXPECT_NEAR(set_thro_prop(0.9f, 0, 0), c.want_read, 1e-5f) << c.mode;
        EXPECT_EQ(flt[0].CONT_prop_mode[0], c.mode);
        EXPECT_EQ(flt[0].CONT_thro_ref[0], c.thro);
    }
    // with no throttle range the lever reads the middle of its band
    veh[0].throt_max_FWD = 0.0f;
    flt[0].CONT_prop_mode[0] = 1;
    // A zero range leaves no ratio to divide by, so half is used: 0.3 + 0.7 * 0.5 = 0.65.
    EXPECT_NEAR(set_thro_prop(0.0f, 0, 0), 0.65f, 1e-6f);
}

TEST_F(EngineControls, EngineNumbersFromOutsideTouchNothing)
{
    // Comparing the whole record byte by byte also catches a write that lands in a neighbouring
    // field, which checking single fields would miss.
    std::vector<unsigned char> before(sizeof flt[0]);
    std::memcpy(before.data(), &flt[0], sizeof flt[0]);
    for (int en : {-1, 8, 1000}) {
        set_thro(en, 1.0f);
        set_prop(en, 200.0f);
        set_mixt(en, 0.5f);
        set_ptch(en, 20.0f);
        EXPECT_EQ(set_thro_prop(0.5f, en, 1), 0.0f);
    }
    EXPECT_EQ(std::memcmp(before.data(), &flt[0], sizeof flt[0]), 0);
}

}  // namespace
