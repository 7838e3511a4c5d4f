// Automatic gauge scales: spacing from span and dial size, the labels cut
// from the scale strip, the speed arcs and the RPM arcs.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/panel/gauges/gauge_test_support.h"

namespace {

class GaugeScale : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!gt_fresh(297)) GTEST_SKIP() << "no display";
        veh[0].EPR_max = 1.9f;
        veh[0].max_ITT = 900.0f;
        veh[0].engn_type[0] = 4;
    }
    // The labels a gauge prints, each as text: cells at about one height
    // that follow each other closely (scale cells 8 pixels wide).
    static std::multiset<std::string> labels(const std::vector<fb_prim>& prims)
    {
        std::vector<std::vector<gt_cell>> found;
        for (const gt_cell& c : gt_cells(prims, 4, 4.0f)) {
            if (c.cell == NUM_tick) continue;
            std::vector<gt_cell>* into = nullptr;
            for (auto& l : found)
                if (std::fabs(l.front().y - c.y) <= 3.0f && c.x - l.back().x <= 9.0f) into = &l;
            if (into)
                into->push_back(c);
            else
                found.push_back({c});
        }
        std::multiset<std::string> out;
        for (const auto& l : found) out.insert(gt_text(l));
        return out;
    }
    // Untextured marks (drawn at alpha 0.6): per polygon, its radii and
    // mean angle about (cx, cy).
    struct mark {
        float r0, r1, ang;
    };
    static std::vector<mark> marks(const std::vector<fb_prim>& prims, float cx, float cy)
    {
        std::vector<mark> out;
        for (const fb_prim& p : prims) {
            if (p.kind != fb_prim::POLYGON || p.v.empty() || std::fabs(p.v[0].a - 0.6f) > 0.01f)
                continue;
            mark m{1e9f, -1e9f, 0.0f};
            float sx = 0, sy = 0;
            for (const fb_vertex& v : p.v) {
                const float r = std::hypot(v.x - cx, v.y - cy);
                m.r0 = std::min(m.r0, r);
                m.r1 = std::max(m.r1, r);
                sx += (v.x - cx) / r;
                sy += (v.y - cy) / r;
            }
            m.ang = gt_deg(std::atan2(sx, sy) * 57.29578f);
            out.push_back(m);
        }
        return out;
    }
};

TEST_F(GaugeScale, SpacingFollowsTheSpanAndTheDialSize)
{
    struct Case {
        int type;
        float num_rad, range, step, modnum, units, lo;
    } cases[] = {
        {297, 30, 1.106f, 0.05f, 0.2f, 1, 1.0f},     // EPR 1.0 ... 2.0 on 270 degrees
        {295, 30, 110.6f, 5, 20, 1, 0},              // N1 0 ... 100
        {300, 30, 995.0f, 50, 200, 100, 0},          // ITT 0 ... 900 prints hundreds
        {300, 120, 497.5f, 20, 100, 10, 0},          // a bigger dial spaces finer
        {440, 30, 4062.0f, 200, 1000, 1000, -2000},  // 320 degrees
    };
    for (const Case& c : cases) {
        ins_type = c.type;
        gauge_desc d;
        ASSERT_EQ(gauge_describe(&d, 0, 0), 1);
        gauge_scale s;
        gauge_scale_spacing(&d, c.num_rad, &s);
        SCOPED_TRACE(c.type);
        EXPECT_NEAR(s.range, c.range, c.range * 0.001f);
        EXPECT_FLOAT_EQ(s.step, c.step);
        EXPECT_FLOAT_EQ(s.modnum, c.modnum);
        if (c.type != 440) {
            EXPECT_FLOAT_EQ(s.units, c.units);
        }
        EXPECT_FLOAT_EQ(d.lo_val_ned, c.lo);
    }
}

TEST_F(GaugeScale, LowEndsMoveOntoANumberedTickExceptOnVerticalSpeed)
{
    veh[0].Vso_kts = 70.0f;   // range from 50
    veh[0].Vne_kts = 180.0f;  // to 200
    ins_type = 84;
    gauge_desc d;
    gauge_describe(&d, 0, 0);
    ASSERT_EQ(d.lo_val_ned, 50.0f);
    gauge_scale s;
    gauge_scale_spacing(&d, 30.0f, &s);
    EXPECT_EQ(s.modnum, 20.0f);
    EXPECT_EQ(d.lo_val_ned, 60.0f);
    EXPECT_EQ(s.lo_val_lab, 60.0f);
    EXPECT_EQ(s.units, 1.0f);  // airspeeds print as they are

    // a span of nothing over no sweep takes the finest row
    gauge_desc z{};
    z.is_round = 1;
    gauge_scale_spacing(&z, 30.0f, &s);
    EXPECT_EQ(s.step, 0.02f);
    EXPECT_EQ(s.modnum, 0.1f);
}

TEST_F(GaugeScale, NumbersAreCutFromTheScaleStrip)
{
    cus_dat_3[297] = cus_dat_3[295] = 40.0f;
    cus_dat_4[297] = cus_dat_4[295] = 30.0f;
    ren.tex_dx_vis[pt_tex(GT_SLOT, 4)] = 128.0f;
    struct Case {
        int type;
        std::multiset<std::string> want;
    } cases[] = {
        {297, {"1.00", "1.20", "1.40", "1.60", "1.80", "2.00"}},
        {295, {"0", "20", "40", "60", "80", "100"}},
    };
    for (const Case& c : cases) {
        ins_type = c.type;
        const auto prims = fb_capture([] { update_eng_asi(0, 0); });
        EXPECT_EQ(labels(prims), c.want) << c.type;
        // every tick and number sits on its ring
        int ticks = 0;
        for (const gt_cell& cell : gt_cells(prims, 4, 4.0f))
            if (cell.cell == NUM_tick) ticks++;
        EXPECT_EQ(ticks, 21) << c.type;
    }
}

// The numbers of the adaptive airspeed dial standing still (the bundled
// rings: ticks at 52, numbers at 44, 8-pixel digits): each reads by itself
// (side by side at the bottom of the dial, or where the end comes round to
// the start, two once ran into one: "160140", "24040"), none lies past the
// dial's last value, and the needle's rest stop below the range carries no
// number, which would read as the speed, unless that number is 0.
TEST_F(GaugeScale, AirspeedNumbersReadApartEndAtTheDialAndLeaveTheRestStopBare)
{
    veh_struct& v = veh[0];
    cus_dat_3[80] = 52.0f;
    cus_dat_4[80] = 44.0f;
    ren.tex_dx_vis[pt_tex(GT_SLOT, 4)] = 128.0f;
    ins_type = 80;
    flt[0].v_ind_kts = 0.0f;
    auto every = [](int from, int to) {
        std::set<std::string> out;
        for (int k = from; k <= to; k += 20) out.insert(std::to_string(k));
        return out;
    };
    struct Case {
        const char* what;
        float vso, vne;
        int vect;                      // a vectored-thrust aircraft's dial starts at 0
        float cus_hi_val, cus_hi_ang;  // a custom scale from 0 at 0 degrees; 0: none
        std::set<std::string> may;     // the numbers the dial may print
        std::set<std::string> must;    // its ends, which it prints
    } cases[] = {
        // 40 ... 240 kt: the needle rests at "40"
        {"twin", 62, 223, 0, 0, 0, every(60, 240), {"60", "240"}},
        {"from 0", 60, 163, 1, 0, 0, every(0, 180), {"0", "180"}},
        // 238 kt at 330 degrees: no "240" a step past the end
        {"short of a number", 60, 163, 0, 238, 330, every(0, 220), {"0", "220"}},
        // a whole turn: 200 kt stands where 0 does
        {"whole turn", 60, 163, 0, 200, 360, every(0, 180), {"0"}},
    };
    for (const Case& c : cases) {
        v.Vso_kts = c.vso;
        v.Vne_kts = c.vne;
        v.vect_EQ = c.vect;
        v.cus_rnd_use[0] = c.cus_hi_val > 0.0f;
        v.cus_rnd_lo_val[0] = 0.0f;
        v.cus_rnd_lo_ang[0] = 0.0f;
        v.cus_rnd_hi_val[0] = c.cus_hi_val;
        v.cus_rnd_hi_ang[0] = c.cus_hi_ang;
        const std::multiset<std::string> got = labels(fb_capture([] { update_eng_asi(0, 0); }));
        for (const std::string& l : got) EXPECT_TRUE(c.may.count(l)) << c.what << ": \"" << l << "\"";
        for (const std::string& l : c.must) EXPECT_EQ(got.count(l), 1u) << c.what << ": \"" << l << "\"";
        // most numbers stand: only one crowding its neighbour is left out
        EXPECT_GE(got.size() + 3, c.may.size()) << c.what;
    }
}

TEST_F(GaugeScale, RoundGaugesWithoutCalibratedRingsDrawNoScale)
{
    veh[0].Vso_kts = 70.0f;
    veh[0].Vne_kts = 180.0f;
    flt[0].v_ind_kts = 50.0f;
    ins_type = 80;
    struct Case {
        float tic, num;
        bool scale;
        float needle_at_50;
    } cases[] = {
        {40, 30, true, 0.0f},     // the range now starts at 60: 50 kt rests at its stop
        {0.5f, 30, false, 0.0f},  // unscaled: the range starts at 50
        {40, 0, false, 0.0f},
    };
    for (const Case& c : cases) {
        cus_dat_3[80] = c.tic;
        cus_dat_4[80] = c.num;
        const auto prims = fb_capture([] { update_eng_asi(0, 0); });
        EXPECT_EQ(!gt_cells(prims, 4, 4.0f).empty(), c.scale) << c.tic << " " << c.num;
        const auto n = gt_needles(prims);
        ASSERT_EQ(n.size(), 1u);
        EXPECT_NEAR(gt_deg(n[0].angle), c.needle_at_50, 0.05f);
    }
    // 60 kt: at the stop of the scaled dial, a step up the unscaled one
    flt[0].v_ind_kts = 60.0f;
    cus_dat_3[80] = 40.0f;
    cus_dat_4[80] = 30.0f;
    EXPECT_NEAR(gt_needles(fb_capture([] { update_eng_asi(0, 0); }))[0].angle, 0.0f, 0.05f);
    cus_dat_3[80] = 0.0f;
    EXPECT_NEAR(gt_needles(fb_capture([] { update_eng_asi(0, 0); }))[0].angle, 330.0f * 10 / 150,
                0.05f);
}

TEST_F(GaugeScale, SpeedMarksShowOnlyForTheSpeedsTheAircraftHas)
{
    veh_struct& v = veh[0];
    cus_dat_3[80] = 40.0f;
    cus_dat_4[80] = 30.0f;
    ins_type = 80;
    const float cx = mnw.win_x, cy = mnw.win_y;
    struct Case {
        float vmca, vyse, vfe;
        int lines, outer_arcs;
    } cases[] = {{70, 90, 100, 3, 1}, {0, 0, 100, 1, 1}, {70, 0, 0, 2, 0}};
    for (const Case& c : cases) {
        v.Vso_kts = 50;
        v.Vs_kts = 60;
        v.Vno_kts = 140;
        v.Vne_kts = 180;
        v.Vmca_kts = c.vmca;
        v.Vyse_kts = c.vyse;
        v.Vfe_kts = c.vfe;
        int lines = 0, outer = 0;
        std::set<long> line_at;
        for (const mark& m : marks(fb_capture([] { update_eng_asi(0, 0); }), cx, cy)) {
            if (m.r0 < 37.5f && m.r1 > 42.5f) line_at.insert(std::lround(m.ang / 10.0f));
            if (m.r0 > 39.5f && m.r1 > 42.5f) outer++;
        }
        lines = (int)line_at.size();
        EXPECT_EQ(lines, c.lines) << c.vmca << " " << c.vyse;
        EXPECT_EQ(outer > 0 ? 1 : 0, c.outer_arcs) << c.vfe;
    }
}

TEST_F(GaugeScale, RpmArcsAndTicksTurnTheOtherWayOnOddEnginesOfAMirroredScale)
{
    veh_struct& v = veh[0];
    const float k = con.rsctorpm;
    v.num_engines = 2;
    v.engn_type[0] = v.engn_type[1] = 1;
    v.RSC_mingreen_PROP = 2000 / k;
    v.RSC_maxgreen_PROP = 2400 / k;
    v.RSC_redline_PROP = 2500 / k;
    v.cus_rnd_use[4] = 1;
    v.cus_rnd_mirror[4] = 1;
    v.cus_rnd_lo_val[4] = 0;
    v.cus_rnd_hi_val[4] = 3000;
    v.cus_rnd_lo_ang[4] = -135;
    v.cus_rnd_hi_ang[4] = 135;
    cus_dat_3[294] = 40.0f;
    cus_dat_4[294] = 30.0f;
    ins_type = 294;
    const float red = -135 + 270 * 2500.0f / 3000, green_lo = -135 + 270 * 2000.0f / 3000,
                green_hi = -135 + 270 * 2400.0f / 3000;
    for (int en : {0, 1}) {
        float red_at = -1, green_min = 1e9f, green_max = -1e9f;
        const auto prims = fb_capture([en] { update_eng_asi(en, 0); });
        for (const mark& m : marks(prims, mnw.win_x, mnw.win_y)) {
            if (m.r0 < 33.0f) red_at = m.ang;
            else {
                green_min = std::min(green_min, m.ang);
                green_max = std::max(green_max, m.ang);
            }
        }
        auto at = [en](float a) { return gt_deg(en ? 360.0f - a : a); };
        // the line is drawn from 0.1 rad before its angle
        EXPECT_NEAR(red_at, at(red) - 2.9f, 1.5f) << en;
        EXPECT_NEAR(std::min(at(green_lo), at(green_hi)), green_min, 6.0f) << en;
        EXPECT_NEAR(std::max(at(green_lo), at(green_hi)), green_max, 6.0f) << en;
        // the lone "0" label sits on the number ring at -135 degrees, or at
        // +135 mirrored
        auto zero_at = [&](float a) {
            const float qx = (float)intround(mnw.win_x + 30.0f * std::sin(a / 57.29578f));
            const float qy = (float)intround(mnw.win_y + 30.0f * std::cos(a / 57.29578f));
            for (const gt_cell& c : gt_cells(prims, 4, 4.0f))
                if (c.cell == 0 && c.row == 0 && std::fabs(c.x - (qx + 8.0f)) < 2.0f &&
                    std::fabs(c.y - (qy - 2.25f)) < 2.0f)
                    return true;
            return false;
        };
        EXPECT_EQ(zero_at(-135.0f), en == 0);
        EXPECT_EQ(zero_at(135.0f), en == 1);
    }
}

}  // namespace
