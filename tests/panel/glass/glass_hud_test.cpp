// Head-up display: the glass's deploy law and the views and switches that
// gate the symbology, the conformal offset, the ladder and heading scale,
// the guidance cues by source, the read-outs and the failure pictures.
#include <gtest/gtest.h>

#include <limits>

#include "aircraft/aircraft.h"
#include "platform/shell/shell.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "tests/panel/glass/glass_test_support.h"

namespace {

class Hud : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        std::memset(static_cast<void*>(&nav), 0, sizeof nav);
        std::memset(static_cast<void*>(&atm), 0, sizeof atm);
        saved_view = ren.view_type_act;
        saved_con = con;
        CON_init_tables();
        gt_slot(554, 6);
        veh[0].ins_x[0] = GT_OX;
        veh[0].ins_y[0] = GT_OY;
        ren.view_type_act = 1500;
        ren.FOV = 90.0f;
        ren.zoom_act = 1.0f;
        mnw.x_off = 0.0f;
        mnw.look_down_deg_act = 0.0f;
        mnw.prd_FM = 0.02f;
        stg.HUD_on = 1;
        HUD_deploy_rat = 1.0f;
        for (float* c : {&cus_dat_1[554], &cus_dat_2[554]}) *c = 0.0f;
    }
    void TearDown() override
    {
        alert_trial = 0;
        ren.view_type_act = saved_view;
        con = saved_con;
        mnw.win_x = mnw.win_y = 0.0f;
        ins_size = 1.0f;
        HUD_deploy_rat = 0.0f;
    }
    static std::vector<pt_quad> draw(int type)
    {
        veh[0].ins_type[0] = type;
        return pt_quads(fb_capture([] { HUD_reg_plot(0); }));
    }
    // The one quad of layer k, frame f (fails when there is not exactly one).
    static pt_quad one(const std::vector<pt_quad>& q, int k, int f)
    {
        const std::vector<pt_quad> m = gt_layer(q, k, f);
        EXPECT_EQ(m.size(), 1u) << "layer " << k << " frame " << f;
        return m.empty() ? pt_quad{} : m[0];
    }
    static float P(float a) { return glass_hud_offset(a); }
    int saved_view = 0;
    con_struct saved_con{};
};

TEST_F(Hud, ConformalOffsetFollowsTheViewFrustum)
{
    struct Case {
        float x_off, zoom, fov, a, want;
    } cases[] = {
        {0, 1, 90, 0, 0},
        {0, 1, 90, 45, 512},
        {0, 1, 90, -45, -512},
        {0, 1, 90, 89, 512 * std::tan(89 * 0.01745329f)},
        {0, 1, 90, 120, 512 * std::tan(89 * 0.01745329f)},  // held at 89 degrees
        {0, 1, 90, -400, -512 * std::tan(89 * 0.01745329f)},
        {128, 2, 60, 30, 640 * 0.5773503f * 2 * 1.5f},
    };
    for (const Case& c : cases) {
        mnw.x_off = c.x_off;
        ren.zoom_act = c.zoom;
        ren.FOV = c.fov;
        EXPECT_NEAR(P(c.a), c.want, std::fabs(c.want) * 1e-4f + 1e-3f) << c.a << " fov " << c.fov;
    }
}

TEST_F(Hud, GlassDeploysBeforeTheSymbologyShows)
{
    // no symbols until the glass is past 0.999 down, one step a call
    HUD_deploy_rat = 0.0f;
    int calls = 0;
    bool shown = false;
    while (!shown && calls < 1000) {
        shown = !draw(554).empty();
        calls++;
        if (shown) {
            EXPECT_GT(HUD_deploy_rat, 0.999f);
        }
    }
    EXPECT_EQ(calls, 342);

    // the glass hangs from its top edge, squeezed into the deployed height
    veh[0].ins_type[0] = 553;
    HUD_deploy_rat = 0.48f / 0.98f;  // 0.5 after this call's step toward 1
    const std::vector<fb_prim> g = fb_capture([] { HUD_reg_plot(0); });
    EXPECT_NEAR(HUD_deploy_rat, 0.5f, 1e-5f);
    const std::vector<pt_quad> q = pt_quads(g);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].h, 0.5f * PT_LAYER_H[1], 0.01f);
    EXPECT_NEAR(q[0].cy - 0.5f * q[0].h, GT_OY, 0.01f);
    EXPECT_NEAR(q[0].t1 - q[0].t0, PT_LAYER_H[1] / 64.0f, 1e-4f);  // the whole picture

    // switched off: the symbology goes at once, the glass rises slowly
    stg.HUD_on = 0;
    HUD_deploy_rat = 1.0f;
    EXPECT_TRUE(draw(554).empty());
    EXPECT_NEAR(HUD_deploy_rat, 0.98f, 1e-5f);
    EXPECT_EQ(draw(553).size(), 1u);
}

TEST_F(Hud, ViewsSwitchesAndPower)
{
    struct Case {
        const char* what;
        int view, hud_on, avionics, battery;
        float deploy;
        bool shows;
    } cases[] = {
        {"panel view, all on", 1500, 1, 1, 1, 1.0f, true},
        {"panel view, avionics off", 1500, 1, 0, 1, 1.0f, false},
        {"panel view, no power", 1500, 1, 1, 0, 1.0f, false},
        {"panel view, glass not down", 1500, 1, 1, 1, 0.5f, false},
        {"HUD view, all off", 1524, 0, 0, 0, 0.0f, true},
        {"another view", 1501, 1, 1, 1, 1.0f, false},
    };
    for (const Case& c : cases) {
        ren.view_type_act = c.view;
        stg.HUD_on = c.hud_on;
        stg.avionics = c.avionics;
        stg.battery = c.battery;
        flt[0].ENGN_bat_volt[0] = (float)c.battery;
        mnw.prd_FM = 0.0f;
        HUD_deploy_rat = c.deploy;
        EXPECT_EQ(!draw(554).empty(), c.shows) << c.what;
        EXPECT_EQ(draw(553).size(), c.view == 1500 ? 1u : 0u) << c.what;
    }
    // the HUD view puts the aircraft's HUD centre on the screen centre
    ren.view_type_act = 1524;
    veh[0].HUD_ctr_x = 300.0f;
    veh[0].HUD_ctr_y[0] = 350.0f;
    mnw.y_res_now = 768;
    mnw.xy_scale = 1.0f;
    draw(569);
    EXPECT_FLOAT_EQ(mnw.win_x, GT_OX + 512.0f - 300.0f);
    EXPECT_FLOAT_EQ(mnw.win_y, GT_OY + 384.0f - 350.0f);
}

TEST_F(Hud, LadderBoresightAndFlightPathMarker)
{
    // every line from +60 to -60 is drawn (the clip hides them, not the code)
    flt[0].the_ind[1] = 5.0f;
    ren.zoom_act = 0.1f;
    std::vector<pt_quad> q = draw(554);
    ASSERT_EQ(gt_layer(q, 1).size(), 25u);
    ren.zoom_act = 1.0f;
    q = draw(554);
    for (int slot : {10, 12, 13, 14}) {
        const pt_quad l = one(q, 1, slot);
        EXPECT_NEAR(l.cx - GT_OX, 0.0f, 0.01f) << slot;
        EXPECT_NEAR(l.cy - GT_OY, P(60.0f - 5.0f * slot - 5.0f), 0.05f) << slot;
        EXPECT_NEAR(gt_deg(l.angle), 90.0f, 0.01f) << slot;
    }
    // at rest the flight-path marker sits on the boresight
    for (int f : {0, 1, 2}) {
        const pt_quad m = one(q, 2, f);
        EXPECT_NEAR(m.cx - GT_OX, 0.0f, 0.01f) << f;
        EXPECT_NEAR(m.cy - GT_OY, 0.0f, 0.01f) << f;
    }

    // banked 30 degrees: the ladder and the stall marker turn, the boresight stays
    flt[0].phi_ind[1] = 30.0f;
    veh[0].stall_warn_aoa = 10.0f;
    q = draw(554);
    const float sn = std::sin(30 * 0.01745329f), cs = std::cos(30 * 0.01745329f);
    const pt_quad h = one(q, 1, 12);
    EXPECT_NEAR(h.cx - GT_OX, P(5.0f) * sn, 0.05f);
    EXPECT_NEAR(h.cy - GT_OY, -P(5.0f) * cs, 0.05f);
    EXPECT_NEAR(gt_deg(h.angle), 60.0f, 0.01f);
    const pt_quad st = one(q, 2, 7);
    EXPECT_NEAR(st.cx - GT_OX, -P(10.0f) * sn, 0.05f);
    EXPECT_NEAR(st.cy - GT_OY, P(10.0f) * cs, 0.05f);
    EXPECT_NEAR(one(q, 2, 0).cx - GT_OX, 0.0f, 0.01f);

    // forward flight with a sideways drift puts the rearward marker far off
    flt[0].phi_ind[1] = 0.0f;
    flt[0].vz_acf_axis = -50.0f;
    flt[0].vx_acf_axis = 5.0f;
    q = draw(554);
    EXPECT_NEAR(one(q, 2, 1).cx - GT_OX, P(std::atan2(5.0f, 51.0f) * 57.29578f), 0.05f);
    EXPECT_TRUE(gt_layer(q, 2, 2).empty()) << "at the 89-degree offset, off the screen";

    // attitude failure: the failure picture alone
    flt[0].fail_stat[2] = 6;
    q = draw(554);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].layer, 2);
    EXPECT_EQ(q[0].frame, 8);
}

TEST_F(Hud, HeadingScaleLabelsInTens)
{
    struct Case {
        float psi;
        const char* want;
    } cases[] = {{90, "_9"}, {100, "10"}, {0, "36"}, {355, "36"}, {270, "27"}};
    for (const Case& c : cases) {
        flt[0].psi_ind_mag[1] = c.psi;
        std::vector<pt_quad> q = draw(554);
        // the tick marks are not part of the label
        q.erase(std::remove_if(q.begin(), q.end(), [](const pt_quad& p) { return p.layer == 0 && p.frame == NUM_tick; }),
                q.end());
        // the mark c.psi rounded to ten lies at half its conformal offset, 5 above the horizon
        const float mark = c.psi == 0 ? 360.0f : std::round(c.psi / 10.0f) * 10.0f;
        const float x = 0.5f * P(glass_wrap180(mark - c.psi));
        EXPECT_EQ(pt_readout(q, GT_OX, GT_OY, x - 3.0f, 5.0f, 2, 2), c.want) << c.psi;
    }
}

TEST_F(Hud, GuidanceCuesBySource)
{
    struct Case {
        const char* what;
        int sel, type0;
        bool lateral, vertical;
        float loc_x, bar_x;
        int ann;
    } cases[] = {
        // GPS: slot 4 drives the cue even with no navaid, never a glideslope
        {"GPS", 2, 0, true, false, 10.0f, 0.52f * 96.0f, 4},
        {"NAV 1 on an ILS", 0, 4, true, true, -10.0f, -0.52f * 96.0f, 2},
        {"NAV 1 on a VOR", 0, 3, true, false, -10.0f, -0.52f * 96.0f, 0},
        {"NAV 1 untuned", 0, 0, false, false, 0, 0, 0},
        {"a source out of range reads NAV 1", 7, 4, true, true, -10.0f, -0.52f * 96.0f, -1},
    };
    nav.hdef_dots[4] = 1.0f;
    nav.hdef_dots[0] = -1.0f;
    nav.vdef_dots[0] = 0.5f;
    nav.vdef_dots[4] = 2.0f;
    for (const Case& c : cases) {
        nav.HSIsel = c.sel;
        nav.nav_type[0] = c.type0;
        std::vector<pt_quad> q = draw(554);
        ASSERT_EQ(gt_layer(q, 2, 3).size(), c.lateral ? 1u : 0u) << c.what;
        ASSERT_EQ(gt_layer(q, 2, 4).size(), c.vertical ? 1u : 0u) << c.what;
        if (c.lateral) {
            EXPECT_NEAR(one(q, 2, 3).cx - GT_OX, c.loc_x, 0.01f) << c.what;
        }
        if (c.vertical) {
            EXPECT_NEAR(one(q, 2, 4).cy - GT_OY, -5.0f, 0.01f) << c.what;
        }

        q = draw(559);
        ASSERT_EQ(gt_layer(q, 2).size(), c.lateral ? 1u : 0u) << c.what;
        if (c.lateral) {
            // 2.5 dots move the bar by 52 % of the picture's width
            nav.hdef_dots[c.sel == 2 ? 4 : 0] *= 2.5f;
            EXPECT_NEAR(one(draw(559), 2, 0).cx - GT_OX, c.bar_x, 0.01f) << c.what;
            nav.hdef_dots[c.sel == 2 ? 4 : 0] /= 2.5f;
        }
        EXPECT_EQ(gt_layer(draw(560), 2).size(), c.vertical ? 1u : 0u) << c.what;

        q = draw(572);
        if (c.ann < 0) {
            EXPECT_TRUE(q.empty()) << c.what;
        } else {
            ASSERT_EQ(q.size(), 1u) << c.what;
            EXPECT_EQ(q[0].frame, c.ann) << c.what;
        }
    }
}

TEST_F(Hud, Readouts)
{
    struct Case {
        int type;
        float x, y;
        int n;
        const char* want;
    } cases[] = {
        {566, -14, -1, 4, "-1500"},
        {568, -12, -4, 4, "2345"},
        {566, -14, -1, 4, "-____"},
        {563, -20, 1, 6, "__.850"},
        {564, -16, -1, 4, "2992"},
        {565, -16, 0, 4, "_300"},
        {565, -16, 0, 4, ""},
        {562, -10, -4, 4, "____"},
    };
    const float values[] = {-1500.0f, 12345.0f, -0.4f, 0.85f, 29.92f, 300.0f, 2500.0f, 0.0f};
    con.metric_press = 0;
    con.mtrstoft = 1.0f;
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        const Case& c = cases[i];
        flt[0].vvi_ind_fpm = values[i];
        nav.radalt_bug_ft = values[i];
        flt[0].Mach = values[i];
        nav.baro_setting_HG = values[i];
        flt[0].y_agl_mtr = values[i];
        const std::vector<pt_quad> q = draw(c.type);
        EXPECT_EQ(pt_readout(q, GT_OX, GT_OY, (float)c.x, (float)c.y, c.n, c.n - (c.type == 563)), c.want)
            << c.type << " " << values[i];
        EXPECT_EQ(gt_layer(q, 1).size(), 1u) << c.type;
    }
    // millibars on the second frame
    con.metric_press = 1;
    nav.baro_setting_HG = 29.92f;
    const std::vector<pt_quad> q = draw(564);
    EXPECT_EQ(one(q, 1, 1).frame, 1);
    EXPECT_EQ(pt_readout(q, GT_OX, GT_OY, -16, -1, 4, 4), std::to_string((int)(29.92f * con.hg_tomil)));
}

TEST_F(Hud, ASlotWhereNoPanelReachesIsLeftOut)
{
    // In the HUD view the slot is drawn about the aircraft's HUD centre, so
    // a far HUD centre brings a far slot on screen: only the slot's own
    // place decides, as it does for the panel loops.
    const float far = ACF_INS_PLACE_MAX;
    struct Case {
        const char* what;
        float x, y;
        bool shows;
    } cases[] = {
        {"at the farthest place", far, -far, true},
        {"just past it across", far * 1.001f, 0.0f, false},
        {"just past it up", 0.0f, -far * 1.001f, false},
        {"a whole pixel number far out", -2.0e4f, 0.0f, false},
        {"far beyond", 1.0e9f, 1.0e9f, false},
        {"no number", std::nanf(""), 0.0f, false},
        {"infinite", 0.0f, std::numeric_limits<float>::infinity(), false},
    };
    mnw.y_res_now = 768;
    mnw.xy_scale = 1.0f;
    stg.avionics = stg.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    mnw.prd_FM = 0.0f;
    for (int view : {1500, 1524})
        for (const Case& c : cases) {
            ren.view_type_act = view;
            veh[0].ins_x[0] = c.x;
            veh[0].ins_y[0] = c.y;
            // the HUD centre on the slot: in the HUD view a drawn slot stands
            // in the screen's middle
            veh[0].HUD_ctr_x = std::isfinite(c.x) ? c.x : 0.0f;
            veh[0].HUD_ctr_y[0] = std::isfinite(c.y) ? c.y : 0.0f;
            // in the panel view a slot this far out is off the screen
            // either way: there it must not even be placed
            for (int type : {553, 554}) {
                mnw.win_x = mnw.win_y = -7.0f;
                const bool drawn = !draw(type).empty();
                EXPECT_EQ(drawn, c.shows && view == 1524 && type == 554) << c.what << ", view " << view;
                EXPECT_EQ(mnw.win_x != -7.0f, c.shows) << c.what << ", view " << view << ", type " << type;
            }
        }
}

TEST_F(Hud, MarkersAndABadElement)
{
    for (int t : {569, 570, 571}) EXPECT_TRUE(draw(t).empty()) << t;
    nav.MM_lit = 1;
    EXPECT_EQ(draw(570).size(), 1u);
    EXPECT_TRUE(draw(569).empty());

    ren.view_type_act = 1524;
    alert_trial = 1;
    alert_trial_verdict.clear();
    draw(600);
    alert_trial = 0;
    EXPECT_EQ(alert_trial_verdict.rfind("Bad HUD element type!", 0), 0u) << alert_trial_verdict;
}

}  // namespace
