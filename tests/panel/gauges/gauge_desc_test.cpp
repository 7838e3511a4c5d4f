// The needle gauges' description: quantity, range, sweep and read-out format
// per code, the aircraft's own scales, and when a gauge is not drawn.
#include <gtest/gtest.h>

#include "records/rec_stg.h"
#include "tests/panel/gauges/gauge_test_support.h"

namespace {

// Checks what gauge_describe fills into a gauge_desc for a gauge code, without drawing anything.
// The fixture loads one twin-engined aircraft with limits and engine readings into the globals veh
// and flt, and the tests change single fields of it before asking again. of() sets ins_type,
// requires that the gauge is to be drawn and hands back the description; the tests of hidden
// gauges and of scales call gauge_describe themselves, since they look at its return value or set
// up the panel first.
class GaugeDesc : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!gt_fresh(295)) GTEST_SKIP() << "no display";
        veh_struct& v = veh[0];
        flt_struct& f = flt[0];
        // Dividing by k stores shaft speeds in the unit that rsctorpm turns into rpm, so the
        // tables below can expect plain rpm.
        const float k = con.rsctorpm;
        v.num_engines = 2;
        v.engn_type[0] = v.engn_type[1] = 1;
        v.RSC_redline_ENGN = 2700.0f / k;
        v.RSC_redline_PROP = 2500.0f / k;
        v.prop_type[1] = 5;
        v.prop_gear_rat[0] = 1.0f;
        // Gearing widens the second propeller's range but leaves its value alone: 2500 x 1.2 =
        // 3000 rpm, divided by 0.5, gives a top of 6000, while the reading stays 2200.
        v.prop_gear_rat[1] = 0.5f;
        // Limits between round numbers show that the top of the scale is rounded up: 29.3 gives
        // 30, and the 1.9 below gives 2.0.
        v.MP_max = 29.3f;
        v.EPR_max = 1.9f;
        v.trq_max_eng = 2000.0f;
        v.max_ITT = 900.0f;
        v.max_EGT = 800.0f;
        v.max_CHT = 500.0f;
        v.max_OILP = 100.0f;
        v.max_OILT = 120.0f;
        v.Mmo = 0.82f;
        v.Vso_kts = 48.0f;
        v.Vne_kts = 163.0f;
        f.POINT_tac_rad[0] = 2400.0f / k;
        f.POINT_tac_rad[1] = 2200.0f / k;
        f.ENGN_tacrad[0] = 2430.0f / k;
        // From here on each reading is set for one engine only, the one its row in the table asks
        // for, so a wrong engine index shows up.
        f.ENGN_N1_[1] = 85.0f;
        f.ENGN_N2_[0] = 90.0f;
        f.ENGN_MPR[0] = 24.5f;
        f.ENGN_EPR[0] = 1.52f;
        // Above the limit on purpose: 2400 of 2000 is 120 percent, and the description must pass
        // that on unclipped although its scale ends at 100.
        f.ENGN_TRQ_nm[0] = 2400.0f;
        f.ENGN_CHT[0] = 380.0f;
        f.ENGN_OILP[1] = 60.0f;
        f.ENGN_OILT[0] = 80.0f;
        f.ENGN_EGT[1] = 700.0f;
    }
    gauge_desc of(int type, int en = 0, int side = 0)
    {
        ins_type = type;
        gauge_desc d;
        EXPECT_EQ(gauge_describe(&d, en, side), 1) << type;
        return d;
    }
};

TEST_F(GaugeDesc, EachCodeGetsItsQuantityRangeSweepAndFormat)
{
    struct Case {
        int type, en, side, cus_sel;
        // The high angle may lie below the low one, as on side 1 of the double gauges (160 to 40),
        // where the needle turns the other way. It may also pass 360, as 430 does for code 440, so
        // that the sweep stays one rising range.
        float lo, hi, lo_ang, hi_ang;
        // The digit count includes the decimals: 1.52 times a dig_scale of 100 is 152, three
        // digits with two of them decimals.
        int dig, dec;
        float dig_scale, value;
    } cases[] = {
        {294, 0, 0, 4, 0, 3000, -135, 135, 4, 0, 1, 2400},
        {294, 1, 0, 4, 0, 6000, -135, 135, 4, 0, 1, 2200},  // geared propeller
        {308, 0, 0, 4, 0, 3000, -50, 34, 4, 0, 1, 2400},    // tape
        {461, 0, 0, 4, 0, 3240, -135, 135, 4, 0, 1, 2430},
        {198, 1, 0, 5, 0, 100, -135, 135, 3, 0, 1, 85},  // ECAM round
        {575, 1, 0, 5, 0, 100, -50, 34, 3, 0, 1, 85},    // ECAM linear
        {539, 0, 0, 6, 0, 100, -135, 135, 3, 0, 1, 90},
        {296, 0, 0, 7, 0, 30, -135, 135, 3, 1, 10, 24.5f},
        {297, 0, 0, 8, 1, 2.0f, -135, 135, 3, 2, 100, 1.52f},
        {298, 0, 0, 9, 0, 100, -135, 135, 3, 0, 1, 120},
        {300, 0, 0, 11, 0, 900, -135, 135, 4, 0, 1, 0},
        {310, 0, 0, 13, 0, 500, -135, 135, 4, 0, 1, 380},
        {598, 1, 0, 14, 0, 100, -135, 135, 3, 0, 1, 60},
        {599, 0, 0, 15, 0, 120, -135, 135, 3, 0, 1, 80},
        {322, 0, 0, 4, 0, 3240, -135, 135, 4, 0, 1, 2400},  // helicopter: the rotor
        {323, 0, 0, 4, 0, 3240, -135, 135, 4, 0, 1, 2430},  // gyroplane: the engine
        {607, 0, 0, -1, 0, 120, 200, 320, 3, 0, 1, 80},
        {607, 1, 1, -1, 0, 100, 160, 40, 3, 0, 1, 60},
        {608, 0, 0, -1, 0, 500, 200, 320, 3, 0, 1, 380},
        {608, 1, 1, -1, 0, 800, 160, 40, 4, 0, 1, 700},
        {86, 0, 0, 1, 0, 0.9f, 0, 330, 0, 0, 1, 0},
        {440, 0, 0, 2, -2000, 2000, 110, 430, 0, 0, 1, 0},
        {584, 0, 0, 2, -2000, 2000, 210, 330, 0, 0, 1, 0},
        {80, 0, 0, 0, 30, 180, 0, 330, 0, 0, 1, 0},  // Vso 48, Vne 163
        {74, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        const gauge_desc d = of(c.type, c.en, c.side);
        SCOPED_TRACE(::testing::Message() << "code " << c.type << " side " << c.side);
        EXPECT_EQ(d.cus_sel, c.cus_sel);
        EXPECT_NEAR(d.lo_val_ned, c.lo, 1e-3f);
        EXPECT_NEAR(d.hi_val_ned, c.hi, 0.05f);
        EXPECT_EQ(d.lo_ang_ned, c.lo_ang);
        EXPECT_EQ(d.hi_ang_ned, c.hi_ang);
        EXPECT_EQ(d.dig_use, c.dig);
        EXPECT_EQ(d.dec_use, c.dec);
        EXPECT_NEAR(d.dig_scale, c.dig_scale, 1e-4f);
        EXPECT_NEAR(d.value, c.value, 0.05f);
    }
}

TEST_F(GaugeDesc, AdaptiveAirspeedRangeRoundsToTensWithinTheDial)
{
    // Each end moves 20 outward and then goes to the nearest ten: 48 - 20 = 28 gives 30, 44 - 20 =
    // 24 gives 20, 163 + 20 = 183 gives 180, and 156 + 20 = 176 gives 180 as well.
    struct Case {
        float vso, vne;
        int vect;
        float lo, hi;
    } cases[] = {
        {48, 163, 0, 30, 180},
        {5, 163, 0, 0, 180},       // never below zero
        {48, 20000, 0, 30, 9999},  // nor beyond four digits
        {48, 163, 1, 0, 180},      // vectored thrust reads from zero
        {44, 156, 0, 20, 180},
    };
    for (const Case& c : cases) {
        veh[0].Vso_kts = c.vso;
        veh[0].Vne_kts = c.vne;
        veh[0].vect_EQ = c.vect;
        const gauge_desc d = of(82);
        EXPECT_EQ(d.lo_val_ned, c.lo) << c.vso;
        EXPECT_EQ(d.hi_val_ned, c.hi) << c.vne;
    }
}

TEST_F(GaugeDesc, MilesPerHourAircraftConvertTheirAirspeedRange)
{
    // The speeds are converted before the margin and the rounding: 55.2 - 20 = 35.2 gives 40 and
    // 187.6 + 20 = 207.6 gives 210. Converting the finished 30 to 180 would give other ends.
    veh[0].asi_is_kts = 0;
    const gauge_desc d = of(80);
    EXPECT_NEAR(d.u, con.nm_to_sm, 1e-6f);
    EXPECT_EQ(d.lo_val_ned, 40.0f);   // 48 kt = 55 mph, - 20
    EXPECT_EQ(d.hi_val_ned, 210.0f);  // 163 kt = 188 mph, + 20
}

TEST_F(GaugeDesc, FullPowerFuelFlowFollowsTheEngineKind)
{
    veh_struct& v = veh[0];
    v.SFC[0] = 0.01f;
    v.power_max = 100.0f;
    v.thrust_max = 200.0f;
    v.rock_max_opt = 300.0f;
    const float lbh = con.kgstolbs * 3600.0f;
    struct Case {
        int engn_type;
        // An afterburner counts by being there, not by its size: 1.5 still triples the flow, 0.01
        // x 200 x 3 = 6 kg/s, while 1.0 leaves it at 2.
        float burner;
        float kgs;
    } cases[] = {
        {1, 0, 1.0f}, {3, 0, 1.0f},  // propeller engines: SFC x power
        {4, 1.0f, 2.0f},
        {5, 1.5f, 6.0f},  // jets, with an afterburner three times
        {6, 0, 3.0f},     // rockets
        {9, 0, 0.001f},   // an unknown engine keeps a range
    };
    for (const Case& c : cases) {
        v.engn_type[0] = c.engn_type;
        v.burner_inc = c.burner;
        const gauge_desc d = of(299);
        EXPECT_EQ(d.cus_sel, 10);
        // The tolerance is relative because the expected flows run from about 8 to nearly 48000
        // lb/h.
        EXPECT_NEAR(d.hi_val_ned, c.kgs * lbh, c.kgs * lbh * 1e-5f) << c.engn_type;
    }
}

TEST_F(GaugeDesc, FuelFlowReadOutCountsInHundredsOrThousandsOfBigFlows)
{
    veh_struct& v = veh[0];
    v.engn_type[0] = 1;
    const float lbh = con.kgstolbs * 3600.0f;
    struct Case {
        float full_lbh, dig_scale;
    } cases[] = {{150000, 0.001f}, {15000, 0.01f}, {5000, 1.0f}};
    for (const Case& c : cases) {
        // With power_max at 1 the specific consumption alone is the full flow, so each row sets
        // its flow directly. 150000 and 15000 lb/h both come out as 150 on the read-out.
        v.SFC[0] = c.full_lbh / lbh;
        v.power_max = 1.0f;
        EXPECT_NEAR(of(306).dig_scale, c.dig_scale, 1e-7f) << c.full_lbh;
    }
}

TEST_F(GaugeDesc, TorqueWithoutALimitShowsRawNewtonMetresTimesAHundred)
{
    for (float lim : {0.0f, 0.5f, 1.0f}) {
        veh[0].trq_max_eng = lim;
        flt[0].ENGN_TRQ_nm[0] = 3.0f;
        // Limits up to and including 1 act like a limit of 1 in the percentage: 3 / 1 x 100 = 300.
        EXPECT_NEAR(of(298).value, 300.0f, 1e-3f) << lim;
    }
}

TEST_F(GaugeDesc, CustomScalesAndFormatsReplaceTheDefaults)
{
    veh_struct& v = veh[0];
    v.cus_rnd_use[5] = 1;
    v.cus_rnd_lo_val[5] = 20;
    v.cus_rnd_hi_val[5] = 110;
    v.cus_rnd_lo_ang[5] = -120;
    v.cus_rnd_hi_ang[5] = 150;
    v.cus_dig_use[5] = 1;
    v.cus_dig_offset[5] = 1.5f;
    v.cus_dig_scale[5] = 10;
    v.cus_dig_dig[5] = 4;
    v.cus_dig_dec[5] = 1;
    // A size other than 1 exposes early scaling: a dig_offset already multiplied here would come
    // back as 3 instead of 1.5.
    ins_size = 2.0f;
    for (int code : {295, 309}) {
        const gauge_desc d = of(code);
        EXPECT_EQ(d.lo_val_ned, 20);
        EXPECT_EQ(d.hi_val_ned, 110);
        // positions stay unscaled here; the drawing scales each once
        EXPECT_EQ(d.lo_ang_ned, -120);
        EXPECT_EQ(d.hi_ang_ned, 150);
        EXPECT_EQ(d.dig_use, 4);
        EXPECT_EQ(d.dec_use, 1);
        EXPECT_EQ(d.dig_scale, 10);
        EXPECT_EQ(d.dig_offset, 1.5f);
    }
}

TEST_F(GaugeDesc, AircraftDigitFormatsAreHeldToWhatAStripShows)
{
    veh_struct& v = veh[0];
    v.cus_dig_use[5] = 1;
    // Digits are held to 1 ... 6 and decimals to 0 ... 3, each by itself; 2 with 1 lies inside
    // both and passes unchanged.
    struct Case {
        int dig, dec, dig_use, dec_use;
    } cases[] = {{0, 0, 1, 0}, {-3, -1, 1, 0}, {9, 7, 6, 3}, {6, 3, 6, 3}, {2, 1, 2, 1}};
    for (const Case& c : cases) {
        v.cus_dig_dig[5] = c.dig;
        v.cus_dig_dec[5] = c.dec;
        const gauge_desc d = of(309);
        EXPECT_EQ(d.dig_use, c.dig_use) << c.dig;
        EXPECT_EQ(d.dec_use, c.dec_use) << c.dec;
    }
}

TEST_F(GaugeDesc, ElectronicGaugesNeedTheEnginePageAndAvionicsPower)
{
    gauge_desc d;
    struct Case {
        // Page, avionics and engine power each hide an electronic gauge on their own, so the
        // hidden rows differ from a drawn one in a single condition.
        int type, page, avionics, powered, drawn;
    } cases[] = {
        {198, 0, 1, 1, 1}, {198, 2, 1, 1, 0}, {575, 1, 1, 1, 0}, {198, 0, 0, 1, 0}, {578, 0, 1, 0, 0}, {584, 0, 0, 1, 0}, {584, 3, 1, 1, 1},  // the VSI has no page
        {295, 0, 0, 0, 1},
        {440, 0, 0, 0, 1},
        {80, 4, 0, 0, 1},  // mechanical dials
    };
    for (const Case& c : cases) {
        // The fresh panel has to come before the row's page and power settings, which it could
        // otherwise overwrite.
        gt_fresh(c.type);
        nav.mode_ecam = c.page;
        stg.avionics = c.avionics;
        if (!c.powered) gt_unpowered();
        EXPECT_EQ(gauge_describe(&d, 0, 0), c.drawn) << c.type << " page " << c.page;
    }
}

TEST_F(GaugeDesc, APanelImageDropsTheScalesOfAllButTheElectronicGauges)
{
    struct Case {
        // Drawing and lighting are decided separately: code 295 over a panel image loses its scale
        // yet still reports it as lit. The preset dials 74 and 527 get no scale even without an
        // image.
        int type, bmp, draw, lit;
    } cases[] = {
        {295, 0, 1, 1},
        {295, 1, 0, 1},
        {198, 1, 1, 1},
        {575, 1, 1, 1},
        {74, 0, 0, 0},
        {527, 0, 0, 0},
        {80, 0, 1, 0},
        {440, 0, 1, 0},
    };
    gauge_desc d;
    for (const Case& c : cases) {
        ren.view_bmp_avail[0] = c.bmp;
        ins_type = c.type;
        ASSERT_EQ(gauge_describe(&d, 0, 0), 1);
        EXPECT_EQ(d.draw_scale, c.draw) << c.type << " image " << c.bmp;
        EXPECT_EQ(d.lit_scale, c.lit) << c.type;
    }
    // without avionics power a mechanical gauge's scale is unlit
    stg.avionics = 0;
    // Code 295 was lit in the table with no image, so avionics power is what makes the difference
    // here.
    ins_type = 295;
    gauge_describe(&d, 0, 0);
    EXPECT_EQ(d.lit_scale, 0);
}

}  // namespace
