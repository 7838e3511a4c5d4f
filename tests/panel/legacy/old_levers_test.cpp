// Legacy knobs, engine levers, flap handle and trims worked by scripted
// mouse frames, their pieces read back from captured quads.
#include <gtest/gtest.h>

#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/legacy/legacy.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/legacy/old_test_support.h"

namespace {

class LegacyLevers : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        ren.cockpit_lite_on = 0;
        panel_input_pass = 1;
        mnw.win_x = 500.0f;
        mnw.win_y = 400.0f;
        mnw.totl_time = 100.0f;
        mnw.prd_FM = 0.05f;
        ins_size = 1.0f;
        kept_stg = stg;
        kept_nav = nav;
        kept_ren = ren;
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        ins_type = 1;
        panel_input_pass = 1;
        mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
        stg = kept_stg;
        nav = kept_nav;
        ren = kept_ren;
    }
    stg_struct kept_stg;
    nav_struct kept_nav;
    ren_struct kept_ren;

    static void mouse(float dx, float dy)
    {
        mnw.mx = mnw.win_x + dx;
        mnw.my = mnw.win_y + dy;
    }
    template <class F>
    static std::vector<fb_box> boxes(F draw)
    {
        return fb_boxes(fb_capture(draw));
    }
    // The centre y of the last piece drawn, relative to the slot origin.
    template <class F>
    static float knob(F draw)
    {
        const auto b = boxes(draw);
        return b.empty() ? -1e9f : (b.back().y0 + b.back().y1) * 0.5f - mnw.win_y;
    }
};

// One knob frame: a click (or a hold past the repeat delay) at (dx, dy).
void rhe_frame(int code, float dx, float dy, int click, int held = 0)
{
    ins_type = code;
    mnw.mx = mnw.win_x + dx;
    mnw.my = mnw.win_y + dy;
    mnw.mouse_clicked = click;
    mnw.delay_dragging = held;
    OLD_update_rhe();
    mnw.mouse_clicked = mnw.delay_dragging = 0;
}

TEST_F(LegacyLevers, KnobsTurnByTheHalfClickedAndKeepTheirRange)
{
    struct {
        int code;
        float* field;
        float start;
        float dx, dy;
        float want;
    } cases[] = {
        {42, &nav.OBS_mag[0], 359.5f, 5, 5, 0.5f},
        {42, &nav.OBS_mag[0], 0.5f, -5, -5, 359.5f},
        {42, &nav.OBS_mag[0], 360.0f, 50, 50, 360.0f},
        {43, &nav.OBS_mag[1], 10.0f, 5, 5, 11.0f},
        {44, &nav.CARD_mag[2], 10.0f, 5, 5, 9.0f},
        {45, &nav.CARD_mag[3], 10.0f, -5, -5, 11.0f},
        {40, &ren.hud_brt, 0.5f, 5, 5, 1.0f},
        {40, &ren.hud_brt, 0.5f, -5, -5, 0.1f},
        {39, &ren.pan_brt, 0.5f, 5, 5, 0.55f},
        {39, &ren.pan_brt, 0.05f, 50, 50, 0.1f},
        {41, &nav.baro_setting_HG, 40.0f, 50, 50, 35.0f},
        {41, &nav.baro_setting_HG, 29.92f, 5, 5, 29.93f},
        {46, &nav.radalt_bug_ft, 200.0f, -5, -5, 190.0f},
        {42, &nav.OBS_mag[0], 100.0f, 5, -5, 100.0f},  // on the diagonal
    };
    for (const auto& c : cases) {
        *c.field = c.start;
        rhe_frame(c.code, c.dx, c.dy, 1);
        EXPECT_NEAR(*c.field, c.want, 1e-4f) << c.code << " from " << c.start;
    }
    // the HSI's course knob turns the course of the source it shows
    nav.HSIsel = 2;
    nav.OBS_mag[4] = 20.0f;
    rhe_frame(375, 5, 5, 1);
    EXPECT_FLOAT_EQ(nav.OBS_mag[4], 21.0f);
}

TEST_F(LegacyLevers, TheDecisionHeightKnobSpeedsUpFrom500Feet)
{
    mnw.prd_FM = 0.1f;
    nav.radalt_bug_ft = 480.0f;
    std::vector<float> seen;
    for (int i = 0; i < 5; i++) {
        rhe_frame(46, 5, 5, 0, 1);
        seen.push_back(nav.radalt_bug_ft);
    }
    const std::vector<float> want = {490, 500, 550, 600, 650};
    for (size_t i = 0; i < want.size(); i++) EXPECT_NEAR(seen[i], want[i], 1e-2f) << i;
    for (int i = 0; i < 60; i++) rhe_frame(46, 5, 5, 0, 1);
    EXPECT_FLOAT_EQ(nav.radalt_bug_ft, 2500.0f);
}

TEST_F(LegacyLevers, LeverKnobsRideTheirTravels)
{
    veh[0].RSC_redline_PROP = 250.0f;
    veh[0].RSC_mingreen_PROP = 100.0f;
    veh[0].num_engines = 1;
    veh[0].sbrk_on_td_EQ = 1;
    flt_struct& f = flt[0];
    struct {
        int code;
        float dely;
        float* field;
        float top_val, bot_val;
        float top, bot;
    } cases[] = {
        {52, 76, &f.CONT_mixt[0], 1, 0, 33, -33},
        {51, 76, &f.CONT_mixt[0], 1, 0, -5, -33},
        {49, 76, &f.CONT_prop_rsc[0], 250, 100, -5, -33},
        {53, 76, &f.CONT_heat[0], 0, 1, -5, -33},
        {55, 49, &f.CONT_cowl[0], 0, 1, 19.5f, -19.5f},
        {56, 76, &f.sbrk_rqst, -0.5f, 1, 25, -5},
        {58, 76, &f.swdi_rqst, 0, 1, 31, -21},
        {59, 76, &f.vect_rqst, 0, 1, 31, -21},
        {61, 76, &f.disp_rat, 1, 0, 33, -33},
    };
    for (const auto& c : cases) {
        ins_type = c.code;
        *c.field = c.top_val;
        EXPECT_NEAR(knob([&] { OLD_update_econs(0, c.dely); }), c.top, 1e-3f) << c.code;
        *c.field = c.bot_val;
        EXPECT_NEAR(knob([&] { OLD_update_econs(0, c.dely); }), c.bot, 1e-3f) << c.code;
    }
    // the speed brake's stops
    for (const float r : {-0.5f, 0.0f, 0.5f, 1.0f}) {
        ins_type = 56;
        f.sbrk_rqst = r;
        EXPECT_NEAR(knob([] { OLD_update_econs(0, 76.0f); }), 15.0f - 20.0f * r, 1e-3f) << r;
    }
    // the sweep indicator shows the actual sweep, beyond the travel too
    ins_type = 58;
    f.swdi_rat = 1.5f;
    const auto b = boxes([] { OLD_update_econs(0, 76.0f); });
    ASSERT_EQ(b.size(), 2u);
    EXPECT_NEAR((b[0].x0 + b[0].x1) * 0.5f, 519.0f, 1e-3f);
    EXPECT_NEAR((b[0].y0 + b[0].y1) * 0.5f, 400.0f - 47.0f, 1e-3f);
}

TEST_F(LegacyLevers, SpeedBrakeDragsStopAtHalves)
{
    flt_struct& f = flt[0];
    veh[0].sbrk_on_td_EQ = 0;
    mnw.now_dragging = 1;
    struct {
        int engines;
        float m, want;
    } cases[] = {
        {1, 9.0f, 0.5f},   // a request of 0.3
        {1, 11.0f, 0.0f},  // 0.2
        {1, 25.0f, 0.0f},  // -0.5, unarmed
        {0, 9.0f, 0.3f},   // no engines: free
    };
    for (const auto& c : cases) {
        veh[0].num_engines = c.engines;
        f.sbrk_rqst = 0.0f;
        mouse(0, c.m);
        ins_type = 57;
        fb_capture([] { OLD_update_econs(0, 76.0f); });
        EXPECT_NEAR(f.sbrk_rqst, c.want, 1e-4f) << c.engines << " " << c.m;
    }
}

TEST_F(LegacyLevers, ThrottlesPassTheReverseGateOnlyAfterTheDelay)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = 2;
    v.throt_max_FWD = 1.0f;
    v.throt_max_REV = 0.5f;
    v.rev_thrust_EQ = 1;
    v.beta_prop_EQ = 1;
    f.CONT_prop_mode[0] = f.CONT_prop_mode[1] = 1;
    f.CONT_thro_ref[0] = 0.5f;
    ins_type = 48;
    mnw.now_dragging = 1;

    mouse(0, 33);  // the top: full forward
    EXPECT_NEAR(knob([] { OLD_update_econs(0, 76.0f); }), 33.0f, 1e-3f);
    EXPECT_EQ(f.CONT_prop_mode[0], 1);
    EXPECT_FLOAT_EQ(f.CONT_thro_ref[0], 1.0f);

    // into the beta range within the delay: held at forward idle
    mouse(0, -16.5f);
    EXPECT_NEAR(knob([] { OLD_update_econs(0, 76.0f); }), -33.0f + 0.3f * 66.0f, 1e-3f);
    EXPECT_EQ(f.CONT_prop_mode[0], 1);
    EXPECT_FLOAT_EQ(f.CONT_thro_ref[0], 0.0f);
    // after the delay: beta, and further down reverse
    mnw.delay_dragging = 1;
    fb_capture([] { OLD_update_econs(0, 76.0f); });
    EXPECT_EQ(f.CONT_prop_mode[0], 2);
    mouse(0, -30.0f);
    fb_capture([] { OLD_update_econs(0, 76.0f); });
    EXPECT_EQ(f.CONT_prop_mode[0], 3);
    EXPECT_EQ(f.CONT_prop_mode[1], 1);  // the other engine's lever stays

    // a thrust-vectoring aircraft's engines all follow
    v.vect_EQ = 1;
    mnw.delay_dragging = 0;
    f.CONT_prop_mode[0] = 1;
    mouse(0, 0);
    fb_capture([] { OLD_update_econs(0, 76.0f); });
    EXPECT_FLOAT_EQ(f.CONT_thro_ref[1], f.CONT_thro_ref[0]);
    EXPECT_GT(f.CONT_thro_ref[1], 0.0f);
}

TEST_F(LegacyLevers, TheGrabAllBoxMovesEveryEnginesLever)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_engines = 2;
    f.CONT_mixt[0] = f.CONT_mixt[1] = 0.0f;
    stg.mixt_x_ctr = 560.0f;
    ins_type = 52;
    mnw.now_dragging = 1;
    mnw.mx = 560.0f;
    mnw.my = mnw.win_y + 33.0f;
    for (int en : {0, 1}) fb_capture([en] { OLD_update_econs(en, 76.0f); });
    EXPECT_FLOAT_EQ(f.CONT_mixt[0], 1.0f);
    EXPECT_FLOAT_EQ(f.CONT_mixt[1], 1.0f);
    // a centre that truncates to 0 has no box
    stg.mixt_x_ctr = 0.5f;
    f.CONT_mixt[0] = 0.0f;
    mnw.mx = 0.5f;
    fb_capture([] { OLD_update_econs(0, 76.0f); });
    EXPECT_FLOAT_EQ(f.CONT_mixt[0], 0.0f);
}

TEST_F(LegacyLevers, ATwinsThreeThrottleSlotsWorkEnginesInTurn)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.old_cus_layers = 1;
    v.num_engines = 2;
    v.throt_max_FWD = 1.0f;
    for (int e = 0; e < 2; e++) {
        f.CONT_prop_mode[e] = 1;
        f.CONT_thro_ref[e] = 0.0f;
    }
    pt_slot(0, 48, 100, 300);
    pt_slot(1, 48, 200, 300);
    pt_slot(2, 48, 300, 300);
    // press on each slot's knob top in turn and see which engine moves
    std::vector<int> moved;
    for (int slot = 0; slot < 3; slot++) {
        for (int e = 0; e < 2; e++) f.CONT_thro_ref[e] = 0.0f;
        mnw.now_dragging = 0;
        mnw.mx = mnw.my = -1000.0f;
        fb_capture([] { OLD_ins_loop(); });  // learn the slot's origin
        const auto calls = panel_calls.named("OLD_update_econs");
        ASSERT_GE(calls.size(), 3u);
        const pc_call& c = calls[calls.size() - 3 + (size_t)slot];
        mnw.mx = c.win_x;
        mnw.my = c.win_y + 33.0f;
        mnw.now_dragging = 1;
        fb_capture([] { OLD_ins_loop(); });
        int m = -1;
        for (int e = 0; e < 2; e++)
            if (f.CONT_thro_ref[e] > 0.5f) m = e;
        moved.push_back(m);
    }
    EXPECT_EQ(moved, (std::vector<int>{0, 1, 0}));
}

TEST_F(LegacyLevers, CollectiveKnobsForEveryRotor)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.num_thrustpoints = 3;
    v.prop_type[0] = 3;
    v.prop_type[1] = 1;
    v.prop_type[2] = 3;
    v.min_pitch[0] = 0.0f;
    v.max_pitch[0] = 10.0f;
    v.min_pitch[2] = 2.0f;
    v.max_pitch[2] = 12.0f;
    f.POINT_pitch_deg_ref[0] = 10.0f;  // at the bottom
    f.POINT_pitch_deg_ref[1] = 7.0f;
    f.POINT_pitch_deg_ref[2] = 2.0f;  // at the top
    ins_type = 60;
    mnw.now_dragging = 1;
    mouse(0, 0);
    EXPECT_EQ(boxes([] { OLD_update_econs(0, 76.0f); }).size(), 2u);
    EXPECT_FLOAT_EQ(f.POINT_pitch_deg_ref[0], 5.0f);
    EXPECT_FLOAT_EQ(f.POINT_pitch_deg_ref[2], 7.0f);
    EXPECT_FLOAT_EQ(f.POINT_pitch_deg_ref[1], 7.0f);
}

TEST_F(LegacyLevers, TheFlapHandleStandsOnlyAtDetents)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.flap_detents = 2;
    v.flap_dn[0] = 0.0f;
    v.flap_dn[1] = 10.0f;
    v.flap_dn[2] = 40.0f;
    ins_type = 62;
    mnw.now_dragging = 1;
    struct {
        float m;  // pointer height
        float rqst, knob;
    } drags[] = {
        {-28.0f, 1.0f, -28.0f},  // the bottom: the last detent
        {0.0f, 0.25f, 14.0f},    // 0.5 lies nearer 0.25 than 1
        {27.0f, 0.0f, 28.0f},
        {-29.0f, 0.0f, 28.0f},  // below the box: stays
    };
    for (const auto& d : drags) {
        mouse(0, d.m);
        EXPECT_NEAR(knob([] { OLD_update_flaps(); }), d.knob, 1e-3f) << d.m;
        EXPECT_FLOAT_EQ(f.flap_rqst, d.rqst) << d.m;
    }
    // a request set elsewhere snaps with no input; a tie takes the earlier
    mnw.now_dragging = 0;
    v.flap_dn[2] = 20.0f;
    f.flap_rqst = 0.25f;
    fb_capture([] { OLD_update_flaps(); });
    EXPECT_FLOAT_EQ(f.flap_rqst, 0.0f);
    // no span: every detent is the middle
    v.flap_dn[2] = 0.0f;
    f.flap_rqst = 0.9f;
    fb_capture([] { OLD_update_flaps(); });
    EXPECT_FLOAT_EQ(f.flap_rqst, 0.5f);
    // a detent count past the table reads its last entry
    v.flap_detents = 9;
    for (int i = 0; i < 8; i++) v.flap_dn[i] = 10.0f * (float)i;
    f.flap_rqst = 0.95f;
    fb_capture([] { OLD_update_flaps(); });
    EXPECT_FLOAT_EQ(f.flap_rqst, 1.0f);
}

TEST_F(LegacyLevers, FlapIndicatorsFollowTheFlaps)
{
    flt_struct& f = flt[0];
    ins_type = 65;
    ins_size = 2.0f;
    f.flap_rat = 1.5f;  // not held in the travel
    EXPECT_NEAR(knob([] { OLD_update_flaps(); }), (30.0f - 56.0f * 1.5f) * 2.0f, 1e-3f);
    ins_size = 1.0f;
    ins_type = 453;
    f.flap_rat = 1.0f;
    const auto prims = fb_capture([] { OLD_update_flaps(); });
    // needle 51 at the pivot, 135 degrees clockwise at full flaps
    EXPECT_TRUE(fb_contains_all(prims, fb_capture([] { OLD_plot_INS_needle(0, 0, 135.0f, 51); }),
                                fb_match::corners_and_texels));
    f.flap_rat = 0.0f;
    EXPECT_TRUE(fb_contains_all(fb_capture([] { OLD_update_flaps(); }),
                                fb_capture([] { OLD_plot_INS_needle(0, 0, 0.0f, 51); }),
                                fb_match::corners_and_texels));
    // the aircraft's own scale, turning the other way
    veh[0].cus_rnd_use[22] = 1;
    veh[0].cus_rnd_lo_val[22] = 0.0f;
    veh[0].cus_rnd_hi_val[22] = 1.0f;
    veh[0].cus_rnd_lo_ang[22] = 90.0f;
    veh[0].cus_rnd_hi_ang[22] = -90.0f;
    f.flap_rat = 2.0f;
    EXPECT_TRUE(fb_contains_all(fb_capture([] { OLD_update_flaps(); }),
                                fb_capture([] { OLD_plot_INS_needle(0, 0, -90.0f, 51); }),
                                fb_match::corners_and_texels));
}

// One trim frame with the pointer at (dx, dy).
std::vector<fb_box> trim_frame(int code, float dx, float dy, int click)
{
    ins_type = code;
    mnw.mx = mnw.win_x + dx;
    mnw.my = mnw.win_y + dy;
    mnw.mouse_clicked = click;
    auto b = fb_boxes(fb_capture([] { OLD_update_trims(-1, mnw.delay_dragging); }));
    mnw.mouse_clicked = 0;
    return b;
}

TEST_F(LegacyLevers, TrimWheelsMoveTheirTrimAndTurn)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.elev_trim_speedrat = 2.0f;
    v.rudd_trim_speedrat = 1.0f;
    // a click moves a fiftieth of the trim's whole travel, times its rate
    v.min_trim_elev = v.max_trim_elev = 0.5f;
    v.min_trim_rudd = v.max_trim_rudd = 0.25f;
    struct {
        int code;
        float dx, dy;
        float* trim;
        float change;
    } clicks[] = {
        {66, 0, 15, &f.elev_trim, -0.04f},
        {66, 0, -5, &f.elev_trim, 0.04f},
        {66, 0, 4.9f, &f.elev_trim, 0.0f},
        {66, 0, 5, &f.elev_trim, -0.04f},
        {68, -15, 0, &f.rudd_trim, -0.01f},
        {68, 25, 0, &f.rudd_trim, 0.01f},
        {68, 3, 0, &f.rudd_trim, 0.0f},
        {72, 0, -15, &f.rotr_trim, 0.01f},
    };
    for (const auto& c : clicks) {
        *c.trim = 0.5f;
        trim_frame(c.code, c.dx, c.dy, 1);
        EXPECT_NEAR(*c.trim - 0.5f, c.change, 1e-6f) << c.code << " at " << c.dx << "," << c.dy;
    }
    // a hold moves nothing before the delay, then 0.05 a second
    f.elev_trim = 0.0f;
    mnw.now_dragging = 1;
    trim_frame(66, 0, -15, 0);
    EXPECT_EQ(f.elev_trim, 0.0f);
    mnw.delay_dragging = 1;
    trim_frame(66, 0, -15, 0);
    EXPECT_NEAR(f.elev_trim, 0.05f * 0.05f * 2.0f, 1e-7f);
    mnw.delay_dragging = mnw.now_dragging = 0;
    // the rotor trim stops at 1
    f.rotr_trim = 0.999f;
    trim_frame(72, 0, -15, 1);
    EXPECT_FLOAT_EQ(f.rotr_trim, 1.0f);

    // the aileron wheel turns 0.25 of a phase a frame: picture 0, then 1,
    // then 0 again from 2 to 3 (it never vanishes), then round again
    f.ailn_trim = 0.0f;
    const auto first = trim_frame(70, 15, 0, 1);
    ASSERT_EQ(first.size(), 1u);
    auto same_picture = [](const fb_box& a, const fb_box& b) { return a.s0 == b.s0 && a.t0 == b.t0; };
    const fb_box pic0 = first[0];
    std::vector<int> shown;
    for (int i = 0; i < 13; i++) {
        const auto b = trim_frame(70, 200, 0, 0);
        ASSERT_EQ(b.size(), 1u) << "frame " << i << ": the wheel always shows";
        shown.push_back(same_picture(b[0], pic0) ? 0 : 1);
    }
    // a turn of three phases shows picture 1 in its second phase only
    int changes = 0;
    for (size_t i = 1; i < shown.size(); i++) changes += shown[i] != shown[i - 1];
    EXPECT_GE(changes, 2) << "the wheel turns through both its pictures";
    EXPECT_EQ(std::count(shown.begin() + 7, shown.begin() + 11, 1), 0) << "phases 2 to 3 show picture 0";
    // two slots of the same wheel turn it twice as fast: four frames of two
    // slots bring it from 0.25 to 2.25 (picture 0), where one slot would
    // show 1.25 (picture 1)
    mnw.totl_time = 200.0f;
    trim_frame(70, 15, 0, 1);
    std::vector<fb_box> last;
    for (int i = 0; i < 4; i++) {
        trim_frame(70, 200, 0, 0);
        last = trim_frame(70, 200, 0, 0);
    }
    ASSERT_EQ(last.size(), 1u);
    EXPECT_TRUE(same_picture(last[0], pic0));
}

TEST_F(LegacyLevers, TrimIndicatorsShowTheTrimOverItsSidesLimit)
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    v.max_trim_elev = 0.5f;
    v.min_trim_elev = 0.25f;
    v.max_trim_rudd = 0.0f;
    ins_size = 2.0f;
    auto centre = [](int code) {
        ins_type = code;
        const auto b = fb_boxes(fb_capture([] { OLD_update_trims(-1, 0); }));
        return b.empty() ? std::make_pair(-1e9f, -1e9f)
                         : std::make_pair((b[0].x0 + b[0].x1) * 0.5f - 500.0f, (b[0].y0 + b[0].y1) * 0.5f - 400.0f);
    };
    f.elev_trim = 0.25f;
    EXPECT_NEAR(centre(67).second, -25.0f, 1e-3f);
    EXPECT_NEAR(centre(67).first, 7.0f, 1e-3f);
    f.elev_trim = -0.25f;
    EXPECT_NEAR(centre(67).second, 50.0f, 1e-3f);
    f.rudd_trim = 0.3f;  // a limit of 0: centred
    EXPECT_NEAR(centre(69).first, 0.0f, 1e-3f);
    EXPECT_NEAR(centre(69).second, -6.0f, 1e-3f);
    f.rotr_trim = 0.5f;
    EXPECT_NEAR(centre(73).second, 20.0f - 40.0f, 1e-3f);
}

}  // namespace
