// Engine gauges: needles, bars and their read-outs, rotor needles, the
// digital read-outs and the square gauges.
#include <gtest/gtest.h>

#include "platform/hl_inscut.h"
#include "records/rec_stg.h"
#include "tests/panel/gauges/gauge_test_support.h"

namespace {

// Checks what the engine gauges draw: a test sets global aircraft and flight values, picks a gauge
// through ins_type and reads digits or needle angles back from the primitives that fb_capture
// collects. SetUp lays down a twin with known limits, from which many expected readings follow.
// Calls to update_eng_asi go through draw, while update_num_eng and update_sqr_eng are captured
// directly. Values, power state and ins_type are shared globals, so a case must set or restore
// what it depends on before it draws.
class GaugeEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip raised in SetUp also keeps the test body from running, so nothing is drawn
        // without a display.
        if (!gt_fresh(311)) GTEST_SKIP() << "no display";
        veh_struct& v = veh[0];
        v.num_engines = 2;
        v.engn_type[0] = v.engn_type[1] = 4;
        v.EPR_max = 1.9f;
        v.MP_max = 29.0f;
        v.trq_max_eng = 1500.0f;
        v.max_EGT = 800.0f;
        v.max_OILT = 120.0f;
        v.max_OILP = 100.0f;
        // Speeds are held in the program's own unit; dividing an rpm figure by con.rsctorpm
        // converts it on the way in.
        v.RSC_redline_ENGN = 2700.0f / con.rsctorpm;
        panel_calls.hooks["plot_solid_0_10_vert"] = [](const pc_call&) {};
    }
    // This runs even when a failed ASSERT leaves a test early, so the trial mode set by
    // BadCodesAreFatal can't carry over into a later test.
    void TearDown() override { alert_trial = 0; }
    // The gauge code isn't a parameter: ins_type must be set before the call.
    static std::vector<fb_prim> draw(int en = 0, int side = 0)
    {
        return fb_capture([=] { update_eng_asi(en, side); });
    }
};

TEST_F(GaugeEngine, LinearReadOutsShowTheirDigitsAndPoint)
{
    // The field pointer lets one loop drive different quantities. Torque reads as a percentage of
    // trq_max_eng: 1800 / 1500 gives "120".
    struct Case {
        int type;
        float* field;
        float value;
        const char* text;
    } cases[] = {
        {311, &flt[0].ENGN_EPR[0], 1.5f, "1.50"},
        {577, &flt[0].ENGN_MPR[0], 29.94f, "29.9"},
        {309, &flt[0].ENGN_N1_[0], 85.4f, "085"},
        {309, &flt[0].ENGN_N1_[0], 1234.0f, "234"},  // wider than the read-out: its last digits
        {309, &flt[0].ENGN_N1_[0], -5.0f, "000"},    // a negative value reads 0
        {312, &flt[0].ENGN_TRQ_nm[0], 1800.0f, "120"},
    };
    for (const Case& c : cases) {
        *c.field = c.value;
        ins_type = c.type;
        // three digits, each from its place's row of the strip as its
        // picture is cut (a row for each place it is made for)
        const auto cells = gt_cells(draw(), 3, (float)ins_cut_rows(c.type, 3, 3));
        EXPECT_EQ(gt_text(cells), c.text) << c.type << " at " << c.value;
        *c.field = 0.0f;
    }
}

TEST_F(GaugeEngine, LinearGaugesStretchTheirBarAndGoBlankWithoutPower)
{
    ins_type = 309;
    flt[0].ENGN_N1_[0] = 50.0f;
    // Finds the bar by its texture edge and width and returns its top edge. NAN stands for "no
    // bar": it fails any EXPECT_NEAR, and the unpowered check below looks for it on purpose.
    auto bar_top = [](const std::vector<fb_prim>& prims) {
        for (const pt_quad& q : pt_quads(prims))
            if (q.layer != 2 && std::fabs(q.s1 - 48.0f / 512.0f) < 1e-5f && q.w > 40.0f)
                return q.cy + q.h / 2.0f;
        return NAN;
    };
    // from -50 to the value's place on -50 ... 34, on the slot's scale
    EXPECT_NEAR(bar_top(draw()), 300.0f - 8.0f, 0.01f);
    // N1 of 50 lies halfway along the 84-pixel run, at -50 + 42 = -8. Doubling ins_size doubles
    // that offset to -16.
    ins_size = 2.0f;
    EXPECT_NEAR(bar_top(draw()), 300.0f - 16.0f, 0.01f);
    ins_size = 1.0f;
    // unpowered: no bar, fixed image or read-out; the scale's numbers stay
    gt_unpowered();
    const auto prims = draw();
    EXPECT_TRUE(std::isnan(bar_top(prims)));
    EXPECT_TRUE(gt_cells(prims, 3, (float)ins_cut_rows(309, 3, 3)).empty());
    EXPECT_FALSE(gt_cells(prims, 4, 4.0f).empty());
    for (const pt_quad& q : pt_quads(prims)) EXPECT_NE(q.layer, 2);
    // round gauges keep their needles
    ins_type = 295;
    // Power is still off at this point, which is what makes the remaining needle meaningful.
    EXPECT_EQ(gt_needles(draw()).size(), 1u);
}

TEST_F(GaugeEngine, NeedlesOfRoundAndTwinGauges)
{
    flt[0].ENGN_EPR[1] = 1.5f;
    flt[0].ENGN_OILT[0] = 60.0f;
    flt[0].ENGN_OILP[1] = 25.0f;
    // Each value was put on one engine only, so the en column matters as well as the type. Oil
    // temperature 60 of 120 is half its range, and oil pressure 25 of 100 is a quarter.
    struct Case {
        int type, en, side;
        float ang;
    } cases[] = {
        {297, 1, 0, 0.0f},    // EPR 1.5 on 1.0 ... 2.0
        {607, 0, 0, 260.0f},  // oil temperature on the left half
        {607, 1, 1, 130.0f},  // oil pressure on the right, sweeping down
        {300, 0, 0, 0.0f},    // no ITT limit: midway
    };
    for (const Case& c : cases) {
        ins_type = c.type;
        const auto n = gt_needles(draw(c.en, c.side));
        // ASSERT rather than EXPECT, because n[0] below would be out of range on an empty result.
        // A failure here also abandons the remaining rows.
        ASSERT_EQ(n.size(), 1u) << c.type;
        EXPECT_NEAR(gt_deg(n[0].angle), c.ang, 0.05f) << c.type;
        EXPECT_TRUE(std::isfinite(n[0].cx));
    }
}

TEST_F(GaugeEngine, RotorGaugesAddANeedlePerEngineOrWorkingRotor)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    // This offset moves the pivot 10 pixels right of the slot's origin, which separates the first
    // needle (410) from the second (400).
    cus_dat_1[322] = cus_dat_1[323] = 10.0f;
    v.engn_type[0] = v.engn_type[1] = 2;
    // With a ratio of 10, the engines' 2700 and 1350 rpm are shown as 270 and 135 on the rotor's
    // scale.
    v.prop_gear_rat[0] = 10.0f;
    f.POINT_tac_rad[0] = 300.0f / con.rsctorpm;
    f.ENGN_tacrad[0] = 2700.0f / con.rsctorpm;
    f.ENGN_tacrad[1] = 1350.0f / con.rsctorpm;
    ins_type = 322;
    auto n = gt_needles(draw());
    ASSERT_EQ(n.size(), 4u);
    EXPECT_NEAR(n[0].cx, 410.0f, 0.01f);  // at the pivot
    EXPECT_NEAR(n[1].cx, 400.0f, 0.01f);  // and again at the slot's origin
    // Full scale is 3240 rpm, 1.2 times the 2700 redline. The rotor's 300 rpm therefore stands 25
    // degrees up from the low stop, at -110.
    const float rotor = -135.0f + 270.0f * 300.0f / 3240.0f;
    EXPECT_NEAR(n[1].angle, rotor, 0.05f);
    EXPECT_NEAR(n[2].angle, -135.0f + 270.0f * 270.0f / 3240.0f, 0.05f);  // geared down
    EXPECT_NEAR(n[3].angle, -135.0f + 270.0f * 135.0f / 3240.0f, 0.05f);

    // the gyroplane: its rotors, unless failed or tilted up while hidden
    ins_type = 323;
    v.num_engines = 1;
    v.engn_type[0] = 1;
    v.num_thrustpoints = 3;
    v.prop_type[0] = 0;
    v.prop_type[1] = 3;
    v.prop_type[2] = 7;
    // Failure and hiding each take away one needle, and together two. Hiding needs both the flag
    // and a tilt of at least 90: 89.9 with the flag keeps the needle, and so does 95 without it.
    struct Case {
        int fail1, hide;
        float cant2;
        size_t needles;
    } cases[] = {
        {0, 0, 0, 4},
        {6, 0, 0, 3},
        {0, 1, 90, 3},
        {0, 1, 89.9f, 4},
        {0, 0, 95, 4},
        {6, 1, 90, 2},
    };
    for (const Case& c : cases) {
        f.fail_stat[63] = (char)c.fail1;
        v.hide_prop_at_90_vect = c.hide;
        f.vert_disc_cant_vector[2] = c.cant2;
        EXPECT_EQ(gt_needles(draw()).size(), c.needles) << c.fail1 << " " << c.hide << " " << c.cant2;
    }
}

// ---------------------------------------------------------------------------
// Digital read-outs
// ---------------------------------------------------------------------------

TEST_F(GaugeEngine, DigitalReadOutsShowEachQuantity)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    // Leading places are blank, but decimals are kept, so 0.5 shows as "__.50". The rows column is
    // the number of digit places and also tells gt_cells how the strip is divided.
    struct Case {
        int type;
        float* field;
        float value;
        int rows;
        const char* text;
    } cases[] = {
        {315, &f.POINT_tac_rad[0], 2450.0f / con.rsctorpm, 4, "2450"},
        {404, &f.POINT_tac_rad[0], 2450.0f / con.rsctorpm, 4, "2450"},
        {317, &f.ENGN_MPR[0], 29.92f, 4, "29.92"},
        {318, &f.ENGN_EPR[0], 1.52f, 3, "1.52"},
        {317, &f.ENGN_MPR[0], 0.5f, 4, "__.50"},
        {316, &f.ENGN_N1_[0], 0.0f, 3, "___"},
        {406, &f.ENGN_MPR[0], 0.0f, 4, "__.__"},      // stopped: blanks and the point
        {319, &f.ENGN_TRQ_nm[0], 1800.0f, 3, "120"},  // 1.2 times the maximum
        {534, &f.ENGN_EGT[0], 650.0f, 4, "_650"},
    };
    for (const Case& c : cases) {
        *c.field = c.value;
        ins_type = c.type;
        const auto cells = gt_cells(fb_capture([] { update_num_eng(0); }), 4, (float)c.rows);
        EXPECT_EQ(gt_text(cells), c.text) << c.type << " at " << c.value;
        // digit k from the right on row k; the point on row 0
        int k = 0;
        // Walks from the rightmost cell. The point doesn't advance k, so in "29.92" the digits
        // from the right use rows 0, 1, 2 and 3 with the point skipped between rows 1 and 2.
        for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
            if (it->cell == NUM_period) {
                EXPECT_EQ(it->row, 0);
                continue;
            }
            EXPECT_EQ(it->row, k++) << c.type;
        }
        *c.field = 0.0f;
    }
    // no torque limit: the torque itself, times a hundred
    v.trq_max_eng = 0.0f;
    f.ENGN_TRQ_nm[0] = 1.5f;
    ins_type = 319;
    EXPECT_EQ(gt_text(gt_cells(fb_capture([] { update_num_eng(0); }), 4, 3)), "150");
}

TEST_F(GaugeEngine, DigitalReadOutsCentreAndTakeTheAircraftsFormat)
{
    veh_struct& v = veh[0];
    flt[0].ENGN_tacrad[0] = 2450.0f / con.rsctorpm;
    ins_type = 464;
    auto cells = gt_cells(fb_capture([] { update_num_eng(0); }), 4, 4);
    ASSERT_EQ(cells.size(), 4u);
    // four 16-pixel cells centred on the slot's origin
    EXPECT_NEAR(cells[0].x, 400.0f - 32.0f + 8.0f, 0.01f);
    // entry 4 changes engine and propeller speeds alike; a negative value
    // gets a dash a cell left of the digits
    v.cus_dig_use[4] = 1;
    // 2450 * 0.1 - 300.5 is -55.5, which shows as a dash, a blank and 55 in three places.
    v.cus_dig_scale[4] = 0.1f;
    v.cus_dig_offset[4] = -300.5f;
    v.cus_dig_dig[4] = 3;
    v.cus_dig_dec[4] = 0;
    for (int code : {464, 315}) {
        ins_type = code;
        // Code 315 reads the propeller speed and 464 the engine speed, so both need the same value
        // to give the same text.
        flt[0].POINT_tac_rad[0] = flt[0].ENGN_tacrad[0];
        cells = gt_cells(fb_capture([] { update_num_eng(0); }), 4, 3);
        EXPECT_EQ(gt_text(cells), "-_55") << code;
        EXPECT_NEAR(cells[0].x, 400.0f - 24.0f - 16.0f + 8.0f, 0.01f);
    }
    // a format of no digits still draws a cell and never divides by zero
    v.cus_dig_dig[4] = 0;
    // With the offset gone the value is 245, and the single cell shows its last digit.
    v.cus_dig_offset[4] = 0.0f;
    cells = gt_cells(fb_capture([] { update_num_eng(0); }), 4, 1);
    EXPECT_EQ(gt_text(cells), "5");
}

TEST_F(GaugeEngine, DigitalReadOutsNeedAvionicsPower)
{
    flt[0].ENGN_N1_[0] = 50.0f;
    ins_type = 316;
    EXPECT_FALSE(fb_capture([] { update_num_eng(0); }).empty());
    stg.avionics = 0;
    EXPECT_TRUE(fb_capture([] { update_num_eng(0); }).empty());
    // Avionics go back on so that the last check depends on the loss of power alone.
    stg.avionics = 1;
    gt_unpowered();
    EXPECT_TRUE(fb_capture([] { update_num_eng(0); }).empty());
}

TEST_F(GaugeEngine, BadCodesAreFatal)
{
    // In trial mode the alert's text can be read back from alert_trial_verdict after the call.
    alert_trial = 1;
    struct Case {
        void (*call)();
        int code;
        const char* text;
    } cases[] = {
        {[] { update_num_eng(0); }, 295, "Bad update_num_eng type!"},
        {[] { update_num_eng(0); }, 700, "Bad update_num_eng type!"},
        {[] { update_sqr_eng(0); }, 316, "Bad update_sqr_eng type!"},
        {[] { update_sqr_eng(0); }, -4, "Bad update_sqr_eng type!"},
    };
    for (const Case& c : cases) {
        // Neighbouring rows expect the same text, so a message left from the row before would hide
        // a missing alert.
        alert_trial_verdict.clear();
        ins_type = c.code;
        EXPECT_TRUE(fb_capture(c.call).empty());
        // rfind with position 0 matches only at the start, so the message may carry more text
        // after the expected words.
        EXPECT_EQ(alert_trial_verdict.rfind(c.text, 0), 0u) << c.code;
    }
}

// ---------------------------------------------------------------------------
// Square gauges
// ---------------------------------------------------------------------------

TEST_F(GaugeEngine, SquareNeedlesSwingThirtyDegreesEachWay)
{
    flt_struct& f = flt[0];
    // The sweep runs from -30 to 30. An ammeter range of -1 to 1 puts 0.5 at 15, and an oil
    // quantity of 0.25 on 0 to 1 stands at -30 + 15 = -15.
    struct Case {
        int type;
        float* field;
        float value;
        bool powered;
        float ang;
    } cases[] = {
        {324, &f.ENGN_EGT[0], 400, true, 0},     // midway
        {324, &f.ENGN_EGT[0], 1000, true, 30},   // beyond: at the stop
        {324, &f.ENGN_EGT[0], 400, false, -30},  // unpowered: the low end
        {352, &con.lcl_T_cel, 20, true, 0},
        {352, &con.lcl_T_cel, 20, false, -30},  // -40 degrees
        {353, &con.lcl_T_cel, -40, true, -30},  // -40 F
        {328, &f.ENGN_bat_amp[0], 0.5f, true, 15},
        {328, &f.ENGN_bat_amp[0], 0.5f, false, -30},  // the ammeter's -1
        {325, &f.ENGN_OILQ[0], 0.25f, true, -15},
    };
    for (const Case& c : cases) {
        // Starting afresh for each row undoes the power loss of an earlier one. The EGT limit is
        // set again afterwards.
        gt_fresh(c.type);
        veh[0].max_EGT = 800.0f;
        *c.field = c.value;
        if (!c.powered) gt_unpowered();
        const auto prims = fb_capture([] { update_sqr_eng(0); });
        const auto n = gt_needles(prims);
        ASSERT_EQ(n.size(), 1u) << c.type;
        EXPECT_NEAR(n[0].angle, c.ang, 0.05f) << c.type << " at " << c.value;
        int covers = 0;
        // Counts unturned quads on layer 3; exactly one cover must be drawn with the needle.
        for (const pt_quad& q : pt_quads(prims)) covers += q.layer == 3 && q.angle == 0.0f;
        EXPECT_EQ(covers, 1);
        *c.field = 0.0f;
    }
}

TEST_F(GaugeEngine, SquareGaugesOfOddEnginesMirrorAndTheAmmeterChecksVolts)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.max_OILT = 100.0f;
    v.cus_rnd_use[15] = 1;
    v.cus_rnd_mirror[15] = 1;
    v.cus_rnd_lo_val[15] = 0;
    v.cus_rnd_hi_val[15] = 100;
    v.cus_rnd_lo_ang[15] = -40;
    v.cus_rnd_hi_ang[15] = 40;
    // 75 on 0 to 100 over -40 to 40 degrees gives 20. Engine 1 mirrors this to -20, which gt_deg
    // reports as 340.
    f.ENGN_OILT[0] = f.ENGN_OILT[1] = 75.0f;
    ins_type = 327;
    EXPECT_NEAR(gt_needles(fb_capture([] { update_sqr_eng(0); }))[0].angle, 20.0f, 0.05f);
    EXPECT_NEAR(gt_deg(gt_needles(fb_capture([] { update_sqr_eng(1); }))[0].angle), 340.0f, 0.05f);

    ins_type = 328;
    f.ENGN_bat_amp[1] = -0.5f;
    f.ENGN_bat_volt[1] = 0.9f;
    mnw.totl_time = 10.0f;
    // While the timeout lies ahead of totl_time the gauge shows volts, 0.9 * 30 = 27. Once it has
    // passed, the needle returns to amperes, -0.5 * 30 = -15.
    stg.amm_is_volt_timeout[1] = 10.5f;
    EXPECT_NEAR(gt_needles(fb_capture([] { update_sqr_eng(1); }))[0].angle, 27.0f, 0.05f);
    stg.amm_is_volt_timeout[1] = 9.5f;
    EXPECT_NEAR(gt_needles(fb_capture([] { update_sqr_eng(1); }))[0].angle, -15.0f, 0.05f);
}

TEST_F(GaugeEngine, TwoSquareGaugesOfASingleBothShowItsEngine)
{
    veh[0].num_engines = 1;
    std::vector<float> engines;
    // Records the engine index passed for each slot; the second gauge must ask for engine 0 again,
    // not 1.
    panel_calls.hooks["update_sqr_eng"] = [&](const pc_call& c) { engines.push_back(c.args[0]); };
    pt_slot(3, 324, 100, 100);
    pt_slot(4, 324, 200, 100);
    APPLICATION_update_panel();
    EXPECT_EQ(engines, (std::vector<float>{0, 0}));
}

}  // namespace
