// The legacy engine, airspeed and vertical-speed gauges: scales from the
// aircraft's limits, the V-speed and rpm arcs, needles and read-outs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/legacy/legacy.h"
#include "render/render.h"
#include "tests/panel/legacy/old_gauge_support.h"

namespace old_engines_test {

namespace {

class LegacyEngineGauge : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!og_fresh(294)) GTEST_SKIP() << "no display";
    }
    void TearDown() override
    {
        alert_trial = 0;
        ins_size = 1.0f;
        ren.view_bmp_avail[0] = 0;
    }
};

// The gauge drawn by itself at the slot origin; returns the capture.
std::vector<fb_prim> draw(int code, int en = 0, int ec_type = 0, float dx = 0.0f, float dy = 0.0f)
{
    ins_type = code;
    panel_calls = panel_calls_struct{};
    return fb_capture([&] { __real__Z18OLD_update_eng_asiiffii(code, dx, dy, en, ec_type); });
}

float needle(int kind)
{
    const auto n = og_needles(kind);
    return n.empty() ? NAN : n.back();
}

}  // namespace

TEST_F(LegacyEngineGauge, CodesOutsideTheTablesAreFatal)
{
    alert_trial = 1;
    for (int code : {87, 88, 310, 73, 324}) {
        alert_trial_verdict.clear();
        const auto prims = draw(code);
        EXPECT_NE(alert_trial_verdict.find("Bad OLD_update_eng_asi argument!"), std::string::npos) << code;
        EXPECT_TRUE(prims.empty()) << code;
        EXPECT_TRUE(panel_calls.named("OLD_plot_INS_needle").empty()) << code;
    }
}

TEST_F(LegacyEngineGauge, ScalesFollowTheAircraftsLimits)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.Vso_kts = 70.0f;
    v.Vne_kts = 200.0f;
    v.Mmo = 0.82f;
    v.thrust_max = 1.5f;
    v.face_jet = 1.0f;
    con.sl_P_pas = 1.0f;
    v.RSC_redline_PROP = 2700.0f / con.rsctorpm;
    f.v_ind_kts = 120.0f;
    f.Mach = 0.5f;
    f.ENGN_EPR[0] = 1.75f;
    f.POINT_tac_rad[0] = 1620.0f / con.rsctorpm;
    struct {
        int code, charset;
        int tics;
        std::vector<std::string> labels;
        int needle_kind;
        float needle_angle;
    } cases[] = {
        // 50 ... 220 kt, numbered every 20 from 60; the needle uses the moved start
        {80, 116, 33, {"60", "80", "100", "120", "140", "160", "180", "200", "220"}, 0, (120.0f - 60.0f) / 160.0f * 330.0f},
        // Mmo 0.82: top 0.9 widened to 1.0, numbers as 100 times the value with a point
        {86, 116, 21, {".0", ".20", ".40", ".60", ".80", ".100"}, 0, 165.0f},
        // EPR 1.0 ... 2.5: tics every 0.05, numbers 100 ... 200
        {297, 117, 21, {".100", ".120", ".140", ".160", ".180", ".200"}, 53, -135.0f + 0.75f / 1.5f * 270.0f},
        // redline 2700 rpm: 0 ... 3240, tics every 100 up to 3300, numbers 0, 5 ... 30
        {294, 117, 34, {"0", "5", "10", "15", "20", "25", "30"}, 53, 0.0f},
    };
    for (const auto& c : cases) {
        const auto prims = draw(c.code);
        const og_scale sc = og_read_scale(prims, c.charset, 200.0f, 300.0f);
        EXPECT_EQ(sc.tics, c.tics) << c.code;
        EXPECT_EQ(sc.labels, c.labels) << c.code;
        EXPECT_NEAR(needle(c.needle_kind), c.needle_angle, 0.01f) << c.code;
    }
    // the last propeller tic, 3300, lies on the 135-degree end
    const og_scale sc = og_read_scale(draw(294), 117, 200.0f, 300.0f);
    ASSERT_FALSE(sc.tic_angles.empty());
    EXPECT_NEAR(sc.tic_angles.back(), 135.0f, 0.5f);
}

TEST_F(LegacyEngineGauge, MirroredScalesTurnOddEnginesTheOtherWay)
{
    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.cus_rnd_use[4] = v.cus_rnd_mirror[4] = 1;
    v.cus_rnd_lo_val[4] = 0.0f;
    v.cus_rnd_hi_val[4] = 3000.0f;
    v.cus_rnd_lo_ang[4] = -120.0f;
    v.cus_rnd_hi_ang[4] = 120.0f;
    flt[0].POINT_tac_rad[0] = flt[0].POINT_tac_rad[1] = 2250.0f / con.rsctorpm;
    draw(294, 0);
    EXPECT_NEAR(needle(53), 60.0f, 0.01f);
    draw(294, 1);
    EXPECT_NEAR(needle(53), 300.0f, 0.01f);
}

// The V-speed bands of the airspeed dial, each where the needle stands at
// its speeds and in its colour: the normal range (green) from Vs to Vno and
// the caution range (yellow) from Vno to Vne on the inner ring, the flap
// range (white) from Vso to Vfe on the outer one, and across both the red
// Vne and Vmca marks and the blue Vyse mark; a band whose speed is missing
// is not drawn.
TEST_F(LegacyEngineGauge, VSpeedBandsStandAtTheirSpeedsInTheirColours)
{
    veh_struct& v = veh[0];
    struct band {
        int r1, r2;
        float a1, a2;
        float rgb[3];
    };
    // the bands of the capture: polygons whose corners lie on one pair of
    // radii, joined where they touch with the same colour
    auto bands = [&] {
        std::vector<band> out;
        for (const fb_prim& p : draw(80)) {
            if (p.kind != fb_prim::POLYGON || p.v.empty()) continue;
            int r1 = 999, r2 = -1;
            float a1 = 1e9f, a2 = -1e9f;
            for (const fb_vertex& q : p.v) {
                const int r = (int)std::lround(std::hypot(q.x - 200.0f, q.y - 300.0f));
                r1 = std::min(r1, r), r2 = std::max(r2, r);
                float a = std::atan2(q.x - 200.0f, q.y - 300.0f) * 57.29578f;
                if (a < 0.0f) a += 360.0f;  // the dial runs clockwise from straight up
                a1 = std::min(a1, a), a2 = std::max(a2, a);
            }
            const bool on_rings = (r1 == 49 && r2 == 52) || (r1 == 51 && r2 == 54) || (r1 == 49 && r2 == 54);
            if (!on_rings) continue;
            const float c[3] = {p.v[0].r, p.v[0].g, p.v[0].b};
            bool joined = false;
            for (band& b : out)
                if (b.r1 == r1 && b.r2 == r2 && std::fabs(b.rgb[0] - c[0]) + std::fabs(b.rgb[1] - c[1]) + std::fabs(b.rgb[2] - c[2]) < 0.02f &&
                    a1 <= b.a2 + 0.5f && a2 >= b.a1 - 0.5f) {
                    b.a1 = std::min(b.a1, a1), b.a2 = std::max(b.a2, a2);
                    joined = true;
                }
            if (!joined) out.push_back({r1, r2, a1, a2, {c[0], c[1], c[2]}});
        }
        return out;
    };
    // where the needle stands at a speed
    auto at = [&](float kts) {
        flt[0].v_ind_kts = kts;
        draw(80);
        return needle(0);
    };
    // the palette colour nearest the band's, by direction (the panel light scales all)
    auto colour_of = [](const band& b) {
        int best = -1;
        float best_d = 1e9f;
        for (int k : {0, 1, 2, 13, 16}) {
            const float* p = col_rgb[k];
            const float n1 = std::hypot(std::hypot(b.rgb[0], b.rgb[1]), b.rgb[2]) + 1e-6f;
            const float n2 = std::hypot(std::hypot(p[0], p[1]), p[2]) + 1e-6f;
            float d = 0.0f;
            for (int i = 0; i < 3; i++) d += std::fabs(b.rgb[i] / n1 - p[i] / n2);
            if (d < best_d) best_d = d, best = k;
        }
        return best;
    };
    v.Vso_kts = 60.0f;
    v.Vs_kts = 70.0f;
    v.Vfe_kts = 110.0f;
    v.Vno_kts = 160.0f;
    v.Vne_kts = 200.0f;
    v.Vmca_kts = 80.0f;
    v.Vyse_kts = 95.0f;
    const float mark = 0.06f * 57.29578f;
    const struct {
        const char* what;
        int r1, r2, colour;
        float a1, a2;
    } want[] = {
        {"normal", 49, 52, 13, at(70.0f), at(160.0f)},
        {"caution", 49, 52, 2, at(160.0f), at(200.0f)},
        {"flap", 51, 54, 0, at(60.0f), at(110.0f)},
        {"Vne", 49, 54, 1, at(200.0f) - mark, at(200.0f) + mark},
        {"Vmca", 49, 54, 1, at(80.0f) - mark, at(80.0f) + mark},
        {"Vyse", 49, 54, 16, at(95.0f) - mark, at(95.0f) + mark},
    };
    const std::vector<band> got = bands();
    EXPECT_EQ(got.size(), sizeof want / sizeof want[0]);
    for (const auto& w : want) {
        SCOPED_TRACE(w.what);
        int found = 0;
        for (const band& b : got) {
            if (b.r1 != w.r1 || b.r2 != w.r2 || colour_of(b) != w.colour) continue;
            if (std::fabs(b.a1 - w.a1) > 1.0f || std::fabs(b.a2 - w.a2) > 1.0f) continue;
            found++;
        }
        std::string seen;
        for (const band& b : got)
            seen += " [" + std::to_string(b.r1) + "-" + std::to_string(b.r2) + " c" + std::to_string(colour_of(b)) + " " +
                    std::to_string(b.a1) + ".." + std::to_string(b.a2) + "]";
        EXPECT_EQ(found, 1) << "from " << w.a1 << " to " << w.a2 << "; drawn:" << seen;
    }

    // a missing speed takes its band or mark away
    auto count = [&](int r1, int r2) {
        int n = 0;
        for (const band& b : bands()) n += b.r1 == r1 && b.r2 == r2;
        return n;
    };
    v.Vyse_kts = 0.0f;
    EXPECT_EQ(count(49, 54), 2);
    v.Vmca_kts = -5.0f;
    EXPECT_EQ(count(49, 54), 1);
    v.Vno_kts = 0.0f;
    EXPECT_EQ(count(49, 52), 0);
    v.Vfe_kts = 0.0f;
    EXPECT_EQ(count(51, 54), 0);
}

TEST_F(LegacyEngineGauge, ThePanelsOwnBitmapHidesOrdinaryScalesOnly)
{
    flt[0].ENGN_N1_[0] = 50.0f;
    ren.view_bmp_avail[0] = 1;
    struct {
        int code, ec_type;
        bool scale;
    } cases[] = {{295, 0, false}, {80, 0, false}, {295, 1, true}, {309, 1, true}, {309, 2, false}};
    for (const auto& c : cases) {
        const std::vector<fb_prim> prims = draw(c.code, 0, c.ec_type);
        const og_scale sc = og_read_scale(prims, 117, 200.0f, 300.0f);
        EXPECT_EQ(sc.tics > 0, c.scale) << c.code << " " << c.ec_type;
        if (c.code != 309) continue;  // their needles: below
        // the N1 bar of an ECAM strip, 4 pixels wide, from the scale's foot
        // (40 below the origin) up to 50 % of its 100-pixel travel
        int bars = 0;
        for (const fb_prim& p : prims) {
            if (p.kind != fb_prim::POLYGON || p.v.empty()) continue;
            float x1 = 1e9f, x2 = -1e9f, y1 = 1e9f, y2 = -1e9f;
            for (const fb_vertex& q : p.v) {
                x1 = std::min(x1, q.x), x2 = std::max(x2, q.x);
                y1 = std::min(y1, q.y), y2 = std::max(y2, q.y);
            }
            if (std::fabs(x1 - 198.0f) < 0.6f && std::fabs(x2 - 202.0f) < 0.6f && std::fabs(y1 - 260.0f) < 0.6f &&
                std::fabs(y2 - 310.0f) < 0.6f)
                bars++;
        }
        EXPECT_GE(bars, 1) << "no N1 bar up to 50 % with ECAM type " << c.ec_type;
    }

    // without their scales the needles still stand on the scale's law, two
    // values each so that a wrong slope shows: the N1 dial runs 0 ... 100 %
    // over -135 ... 135 degrees (25 % at -135 + 0.25 x 270 = -67.5, 100 %
    // at 135); the adaptive airspeed dial, its bottom at 0 for a vectored
    // aircraft and its top (Vne 200 + 20) = 220 kt over 0 ... 330 degrees,
    // puts 80 kt at 80 x 1.5 = 120 and 160 kt at 240
    veh[0].vect_EQ = 1;
    veh[0].Vne_kts = 200.0f;
    veh[0].Mmo = 0.0f;
    const struct {
        int code;
        float value, angle;
        int kind;
    } needles[] = {{295, 25.0f, -67.5f, 53}, {295, 100.0f, 135.0f, 53}, {80, 80.0f, 120.0f, 0}, {80, 160.0f, 240.0f, 0}};
    for (const auto& n : needles) {
        flt[0].ENGN_N1_[0] = n.value;
        flt[0].v_ind_kts = n.value;
        draw(n.code, 0, 0);
        EXPECT_EQ(panel_calls.named("OLD_plot_INS_needle").size(), 1u) << n.code << " at " << n.value;
        EXPECT_NEAR(needle(n.kind), n.angle, 0.01f) << n.code << " at " << n.value;
    }
}

TEST_F(LegacyEngineGauge, EcamGaugesCarryTheirCaptionWithTheirScale)
{
    flt[0].ENGN_N1_[0] = 50.0f;
    struct {
        int code, ec_type;
        const char* caption;
        float x, y;
    } cases[] = {
        {295, 1, "N1", -36.0f - 6.0f, 30.0f - 20.0f},
        {299, 1, "FF", 30.0f - 6.0f, -35.0f - 20.0f},
        {463, 1, "RPM", -40.0f - 9.0f, -10.0f - 49.0f},
        {309, 2, nullptr, 0.0f, 0.0f},
        {300, 1, nullptr, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        const float dx = c.caption ? c.x + (c.caption[1] == '1' || c.caption[0] == 'F' ? 6.0f : 9.0f) : 0.0f;
        const float dy = c.caption ? c.y + (c.code == 463 ? 49.0f : 20.0f) : 0.0f;
        draw(c.code, 0, c.ec_type, dx, dy);
        const auto s = panel_calls.named("OLD_OGL_string");
        if (!c.caption) {
            EXPECT_TRUE(s.empty()) << c.code;
            continue;
        }
        ASSERT_EQ(s.size(), 1u) << c.code;
        EXPECT_EQ(og_text(s[0], 5), c.caption);
        EXPECT_EQ(s[0].args[0], 43.0f);
        EXPECT_EQ(s[0].args[1], c.x) << c.code;
        EXPECT_EQ(s[0].args[2], c.y) << c.code;
        EXPECT_EQ(s[0].args[4], 110.0f);
    }
}

TEST_F(LegacyEngineGauge, DigitalReadOutsNeedMoreThanATenthOfTheSupply)
{
    flt[0].ENGN_N1_[0] = 87.0f;
    og_supply(0.1f);
    draw(316);
    EXPECT_TRUE(panel_calls.named("OLD_OGL_number").empty());
    og_supply(0.11f);
    draw(316);
    const auto n = panel_calls.named("OLD_OGL_number");
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].args, (std::vector<float>{0, -9 + 3, -4, 87, 3, 0, 1, 115}));
}

TEST_F(LegacyEngineGauge, RotorGaugesAddANeedlePerEngineOrRotor)
{
    veh_struct& v = veh[0];
    v.num_engines = 2;
    v.RSC_redline_ENGN = 3000.0f / con.rsctorpm;
    v.prop_gear_rat[0] = 1.0f;
    draw(322);
    EXPECT_EQ(og_needles(53).size(), 3u);
    // no gear ratio: the engines' needles rest at the scale's start, never NaN
    v.prop_gear_rat[0] = 0.0f;
    flt[0].ENGN_tacrad[0] = flt[0].ENGN_tacrad[1] = 100.0f;
    draw(322);
    const auto n = og_needles(53);
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[1], -135.0f);
    EXPECT_EQ(n[2], -135.0f);
}

TEST_F(LegacyEngineGauge, MissingDivisorsDropTheirTermInsteadOfGoingNaN)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    // EPR without an inlet face: the scale's top is widened from 1 to 2
    v.thrust_max = 1000.0f;
    v.face_jet = 0.0f;
    f.ENGN_EPR[0] = 1.5f;
    draw(297);
    EXPECT_NEAR(needle(53), 0.0f, 0.01f);
    v.face_jet = 1.0f;
    con.sl_P_pas = 0.0f;
    draw(297);
    EXPECT_NEAR(needle(53), 0.0f, 0.01f);
    con.sl_P_pas = 101325.0f;
    // a geared propeller without a ratio: the scale spans 0 ... 1
    v.prop_type[1] = 5;
    v.RSC_redline_PROP = 200.0f;
    f.POINT_tac_rad[1] = 0.0f;
    draw(294, 1);
    EXPECT_EQ(needle(53), -135.0f);
    // an impossible density: the high-speed limit reads 0
    v.Vne_kts = 200.0f;
    v.Mmo = 0.8f;
    con.lcl_sig = -0.5f;
    draw(80);
    EXPECT_EQ(needle(2), 0.0f);
}

TEST_F(LegacyEngineGauge, UnknownEngineTypesGetTheSmallestFuelFlowScale)
{
    veh_struct& v = veh[0];
    v.engn_type[0] = 9;
    v.SFC[0] = 1.0f;
    v.power_max = 1.0e6f;
    // 3.6 * kgstolbs lb/h at the top: half of it stands the needle upright
    flt[0].ENGN_FF_kgs[0] = 0.0005f;
    draw(299);
    EXPECT_NEAR(needle(53), 0.0f, 0.5f);
}

TEST_F(LegacyEngineGauge, HighSpeedLimitAtSeaLevelIsMmoTimesTheSpeedOfSound)
{
    veh_struct& v = veh[0];
    v.Mmo = 0.8f;
    v.Vne_kts = 600.0f;
    draw(80);
    // the dial spans 0 ... 620 kt over 330 degrees; ISA sea level: 661.47 kt a Mach
    const float kts = needle(2) / 330.0f * 620.0f;
    EXPECT_NEAR(kts, 0.8f * 661.47f, 0.5f);
}

TEST(LegacyUnits, ConversionFactorsMatchTheReference)
{
    // reference values as GNU units gives them
    EXPECT_NEAR(con.rsctorpm, 9.5492966f, 1e-5f);
    EXPECT_NEAR(con.kgstolbs, 2.2046226f, 1e-5f);
    // the torque factor takes the simulator's own gravity (9.7982788 m/s^2)
    // for the pound-force: 0.085 per cent above the standard one
    EXPECT_NEAR(con.nmtoftlb, 0.73756215f * 9.80665f / 9.7982788f, 1e-6f);
    EXPECT_NEAR(con.nmtoftlb / 0.73756215f, 1.0f, 1e-3f);
}

}  // namespace old_engines_test
