// Glass HSI and airspeed trend: the tape's marks, the rose's pointers and
// read-out, the track blend and the trend filter.
#include <gtest/gtest.h>

#include "tests/panel/glass/glass_test_support.h"

namespace {

class GlassHsi : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        env.mag_var = 0.0f;
    }
    void TearDown() override
    {
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
    }
    static std::vector<pt_quad> draw(float scale = 1.0f)
    {
        mnw.win_x = GT_OX;
        mnw.win_y = GT_OY;
        ins_size = scale;
        return pt_quads(fb_capture([] { update_EFIS_element(); }), scale);
    }
};

TEST(GlassLaws, TrackBlendGoesTheShortWayRound)
{
    struct Case {
        float psi, trk, v, want;
    } cases[] = {
        {350, 10, 0.5f, 0},
        {350, 10, 0, 350},
        {350, 10, 1, 10},
        {350, 10, 7, 10},
        {10, 350, 0.5f, 0},
        {90, 180, 0.5f, 135},
        {90, 180, -3, 90},
        {0, 359, 0.5f, 359.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(panel_track_shown(c.psi, c.trk, c.v), c.want, 1e-3f) << c.psi << " " << c.trk << " " << c.v;
    EXPECT_EQ(glass_hsi_slot(2), 4);
    EXPECT_EQ(glass_hsi_slot(1), 1);
    for (int bad : {0, -1, 3, 99}) EXPECT_EQ(glass_hsi_slot(bad), 0) << bad;
}

TEST(GlassLaws, TrendFilter)
{
    // a steady 2 kt/s settles at 2 kt/s, 10 pixels
    float t = 100.0f, v = 100.0f, a = 0.0f;
    for (int i = 0; i < 200; i++) {
        t += 0.05f;
        v += 0.1f;
        a = glass_trend_step(v, t, 0.05f, 20.0f);
    }
    EXPECT_NEAR(a, 2.0f, 0.01f);
    EXPECT_NEAR(glass_trend_length(a), 10.0f, 0.05f);
    // a second call within 1 ms keeps the rate
    EXPECT_NEAR(glass_trend_step(v + 5.0f, t + 0.0005f, 0.05f, 20.0f), 2.0f, 0.01f);
    EXPECT_FLOAT_EQ(glass_trend_length(12.0f), 60.0f);
    EXPECT_FLOAT_EQ(glass_trend_length(-30.0f), -60.0f);
    // at rest the input fades out
    t += 1.0f;
    for (int i = 0; i < 200; i++) {
        t += 0.05f;
        v += 0.1f;
        a = glass_trend_step(v, t, 0.05f, 0.0f);
    }
    EXPECT_NEAR(a, 0.0f, 1e-3f);
    // decelerating at 20 kt/s, then a new flight at rest: its first frames
    // show no trend, not the jump from the last flight's speed
    for (int i = 0; i < 40; i++) {
        t += 0.05f;
        v -= 1.0f;
        a = glass_trend_step(v, t, 0.05f, 20.0f);
    }
    EXPECT_LT(a, -15.0f);
    glass_trend_reset();
    for (int i = 0; i < 3; i++) {
        t += 0.02f;
        EXPECT_FLOAT_EQ(glass_trend_step(0.0f, t, 0.02f, 0.0f), 0.0f) << "frame " << i;
    }
    // paused (no time passing) with the speed set anew each call: the trend
    // stands where it was
    for (int i = 0; i < 40; i++) {
        t += 0.05f;
        v += 0.1f;
        a = glass_trend_step(v, t, 0.05f, 20.0f);
    }
    for (float set : {270.0f, 0.0f, 4300.0f}) EXPECT_FLOAT_EQ(glass_trend_step(set, t, 0.05f, 20.0f), a) << set;
}

TEST_F(GlassHsi, TapeMarksWrapAndHideBeyondTheFrame)
{
    gt_slot(167, 3, 1, 860.0f);  // 2 texels a degree
    ren.tex_dx_vis[pt_tex(0, 3)] = 100.0f;
    flt[0].psi_ind_mag[1] = 350.0f;
    flt[0].h_path = 200.0f;  // at rest: the track is the heading
    nav.hdg_hold_mag = 10.0f;
    nav.OBS_mag[0] = 100.0f;  // 110 right: beyond the frame
    const auto marks = gt_layer(draw(), 2);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].frame, 0);
    EXPECT_NEAR(marks[0].cx - GT_OX, 0.0f, 0.5f);
    EXPECT_EQ(marks[1].frame, 1);
    EXPECT_NEAR(marks[1].cx - GT_OX, 40.0f, 0.5f) << "the bug 20 degrees right";
}

TEST_F(GlassHsi, RoseReadoutAndSources)
{
    gt_slot(169, 6);
    cus_dat_2[169] = 0.0f;
    cus_dat_7[169] = 10.0f;
    struct Case {
        float H;
        const char* want;
    } cases[] = {{5.7f, "__5"}, {0.0f, "___"}, {359.9f, "359"}, {123.0f, "123"}};
    for (const Case& c : cases) {
        flt[0].psi_ind_mag[1] = c.H;
        // three cells centred over the rose, 3 pixels above the cover
        EXPECT_EQ(pt_readout(draw(), GT_OX, GT_OY, -9, 17, 3, 3), c.want) << c.H;
    }

    // the GPS: pointer cell 5, bar cell 6 from slot 4, even with no station
    flt[0].psi_ind_mag[1] = 40.0f;
    nav.HSIsel = 2;
    nav.OBS_mag[4] = 40.0f;
    nav.hdef_dots[4] = 1.0f;
    nav.ntf[4] = 1;
    auto q = gt_layer(draw(), 2);
    std::vector<int> frames;
    for (const pt_quad& p : q) frames.push_back(p.frame);
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 7, 8, 5, 6}));
    EXPECT_NEAR(q.back().cx - GT_OX, 10.0f, 0.01f) << "10 pixels a dot, right";
    EXPECT_NEAR(q.back().cy - GT_OY, 0.0f, 0.01f);

    // a NAV receiver without a station: no bar
    nav.HSIsel = 0;
    q = gt_layer(draw(), 2);
    frames.clear();
    for (const pt_quad& p : q) frames.push_back(p.frame);
    EXPECT_EQ(frames, (std::vector<int>{2, 7, 8, 0}));
    nav.nav_type[0] = 3;
    EXPECT_EQ(gt_layer(draw(), 2).back().frame, 1);
}

TEST_F(GlassHsi, ArcMovesTheOriginToTheRoseCentre)
{
    gt_slot(168, 6);
    cus_dat_1[168] = 0.0f;
    cus_dat_2[168] = -30.0f;
    flt[0].psi_ind_mag[1] = 0.0f;
    const auto q = draw();
    const auto rose = gt_layer(q, 1);
    const auto cover = gt_layer(q, 3);
    ASSERT_EQ(rose.size(), 1u);
    ASSERT_EQ(cover.size(), 1u);
    EXPECT_NEAR(rose[0].cy - GT_OY, -30.0f, 0.5f);
    EXPECT_NEAR(cover[0].cy - GT_OY, 0.0f, 0.5f) << "the cover stays where it was";
    EXPECT_FLOAT_EQ(mnw.win_y, GT_OY - 30.0f);
}

TEST_F(GlassHsi, TrendBarAndHeadEndTogether)
{
    gt_slot(445, 4);
    mnw.prd_FM = 0.05f;
    flt[0].V_msc = 50.0f;
    // below 1 kt/s of trend (5 pixels): nothing
    for (int i = 0; i < 100; i++) {
        mnw.totl_time = 200.0f + 0.05f * (float)i;
        flt[0].v_ind_kts = 100.0f;
        draw();
    }
    EXPECT_TRUE(draw().empty());
    // 4 kt/s: 20 pixels, at scale 2 40 pixels, the head at the bar's end
    std::vector<fb_prim> prims;
    for (int i = 0; i < 100; i++) {
        mnw.totl_time = 300.0f + 0.05f * (float)i;
        flt[0].v_ind_kts = 100.0f + 0.2f * (float)i;
        mnw.win_x = GT_OX;
        mnw.win_y = GT_OY;
        ins_size = 2.0f;
        prims = fb_capture([] { update_EFIS_element(); });
    }
    const auto q = pt_quads(prims, 2.0f);
    const auto head = gt_layer(q, 1, 3);
    ASSERT_EQ(head.size(), 1u);
    EXPECT_NEAR(head[0].cy - GT_OY, 40.0f, 0.1f);
    float top = -1e9f;
    for (const fb_prim& p : prims)
        for (const fb_vertex& v : p.v)
            if (std::fabs(v.t - 0.51f) < 1e-4f) top = std::max(top, v.y - GT_OY);
    EXPECT_NEAR(top, 40.0f, 0.1f) << "the bar's far end";
}

}  // namespace
