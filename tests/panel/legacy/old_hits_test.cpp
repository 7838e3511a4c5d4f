// The legacy synthetic-view display and bomb view: gates, window modes per
// slot, the bomb pick and steering, viewports, read-outs and the flat
// head-up symbols, from scripted frames, the recorded calls and the GL
// state the call leaves.
#include <GL/gl.h>

#include <cmath>

#include "panel/legacy/legacy_local.h"
#include "records/rec_stg.h"
#include "tests/panel/legacy/old_gauge_support.h"
#include "tests/panel/legacy/old_heads_fixture.h"

extern "C" {
void __real__Z15OLD_update_HITSi(int a0);
}

namespace {

// Adds weapons and a stubbed map page to the heads' fixture. Tests call hits() for one frame, then
// read what it returned and what panel_calls still holds, which the next frame clears.
class LegacyHits : public oh::Heads {
protected:
    void SetUp() override
    {
        oh::Heads::SetUp();
        // The base's GTEST_SKIP returns from the base SetUp alone, so the skip has to be asked for
        // again here.
        if (IsSkipped()) return;
        // The base fixture restores stg and nav but not the weapons, so they are emptied before
        // each test.
        for (wpn_struct& w : veh[0].wpn) w = wpn_struct{};
        stg.bom_armed = 1;
        // the map page draws itself elsewhere
        panel_calls.hooks["OLD_update_EFIS_map"] = [](const pc_call&) {};
    }
    void TearDown() override
    {
        // frame() clears the recorded calls but not the hooks, and a hook may hold references to a
        // test's locals.
        panel_calls.hooks.clear();
        flt[0].fail_stat[7] = 0;
        oh::Heads::TearDown();
    }
    // By default the mouse is at (300, 300), away from buttons and steering. The frame clears the
    // click itself; the drag is cleared here.
    std::vector<fb_prim> hits(int type, int index, float dx = 300, float dy = 300, int click = 0, int drag = 0)
    {
        mnw.now_dragging = drag;
        auto p = frame(type, dx, dy, click, [index] { __real__Z15OLD_update_HITSi(index); });
        mnw.now_dragging = 0;
        return p;
    }
    // The lamp the last frame lit: -88 the synthetic view, -54 the map.
    static float lamp()
    {
        // Zero unless exactly one piece was drawn; it matches neither lamp.
        const auto p = pieces();
        return p.size() == 1 ? p[0].x : 0.0f;
    }
    // The extent of the sky band and terrain the frame drew, window pixels.
    static void extent(const std::vector<fb_prim>& prims, float* w, float* h)
    {
        // The limits start inside out, so a frame with no sky band gives -2e9 and fails a size
        // check.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const fb_prim& p : prims)
            // the sky band fills the viewport
            if (p.kind == fb_prim::POLYGON && std::fabs(p.v[0].r - 0.7f) < 0.02f && std::fabs(p.v[0].b - 1.0f) < 0.02f)
                for (const fb_vertex& v : p.v)
                    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
        *w = x1 - x0;
        *h = y1 - y0;
    }
};

TEST_F(LegacyHits, GatesLeaveEverythingAsItWas)
{
    const struct {
        const char* what;
        std::function<void()> set;
        int type;
    } gates[] = {
        {"avionics off", [] { stg.avionics = 0; }, 191},
        {"supply 0.1", [] { og_supply(0.1f); }, 191},
        {"display failed", [] { flt[0].fail_stat[7] = 6; }, 191},
        {"bombs not armed", [] { stg.bom_armed = 0; veh[0].wpn[0].type = 14; }, 435},
        {"no guided bomb", [] { veh[0].wpn[0].type = 13; }, 435},
        {"flying off course", [] { veh[0].wpn[0].type = 14, veh[0].wpn[0].free_flyer = 1, veh[0].wpn[0].action_mode = 2; }, 435},
    };
    for (const auto& g : gates) {
        // A fresh setup for each row, so that one gate is closed at a time and the row before
        // can't be what stops the drawing.
        SetUp();
        g.set();
        const auto prims = hits(g.type, 0, -88, -150, 1);
        EXPECT_TRUE(prims.empty()) << g.what;
        EXPECT_TRUE(panel_calls.calls.empty()) << g.what;
        TearDown();
    }
}

// The modes outlive a frame, so the steps build on each other and the order matters. The end puts
// slot 0 back on the picture and slot 1 on the map, as other tests expect slot 0 on the picture.
TEST_F(LegacyHits, EachSlotKeepsItsWindowMode)
{
    hits(191, 0);
    EXPECT_EQ(lamp(), -88.0f) << "first slot starts on the picture";
    EXPECT_TRUE(panel_calls.named("OLD_update_EFIS_map").empty());
    hits(191, 1);
    EXPECT_EQ(lamp(), -54.0f) << "second slot starts on the map";
    EXPECT_EQ(panel_calls.named("OLD_update_EFIS_map").size(), 1u);
    hits(191, 0, -54, -150, 1);
    EXPECT_EQ(lamp(), -54.0f) << "the map button, shown in the click's frame";
    hits(191, 2);
    EXPECT_EQ(lamp(), -54.0f) << "a third slot shares the first's mode";
    hits(191, 1, -88, -140, 1);
    EXPECT_EQ(lamp(), -88.0f);
    // Slot 0 is on the map since its earlier click; a click at x -70, between the two lamps,
    // leaves it there.
    hits(191, 0, -70, -150, 1);
    EXPECT_EQ(lamp(), -54.0f) << "the gap between the buttons";
    // put both back
    hits(191, 0, -98, -160, 1);
    // These clicks lie 10 pixels off (-88, -150) and (-54, -150) both ways, and still count as on
    // the buttons. The frames after them have no click, so they show the mode was kept.
    hits(191, 1, -44, -140, 1);
    hits(191, 0);
    EXPECT_EQ(lamp(), -88.0f);
    hits(191, 1);
    EXPECT_EQ(lamp(), -54.0f);
}

TEST_F(LegacyHits, BombPickAndSteering)
{
    wpn_struct* w = veh[0].wpn;
    w[3].type = 14;                                             // carried
    w[1].type = 21, w[1].free_flyer = 1, w[1].action_mode = 1;  // guided, in flight
    const struct {
        float x, y;
        float rudd, elev;
    } drags[] = {{9, -62, 1, 0}, {0, -53, 0, -1}, {-4.5f, -66.5f, -0.5f, 0.5f}, {0, -78, 0.25f, 0.25f}, {16, -62, 0.25f, 0.25f}};
    // Steering is the drag's offset from (0, -62) over 9 pixels, with elevator positive downwards:
    // (-4.5, -66.5) gives -0.5 and 0.5. Sixteen pixels out is off the control, and the 0.25 set
    // before each drag stays.
    for (const auto& d : drags) {
        w[1].rudd_rat = w[1].elev_rat = 0.25f;
        hits(435, 0, d.x, d.y, 0, 1);
        EXPECT_FLOAT_EQ(w[1].rudd_rat, d.rudd) << d.x << ", " << d.y;
        EXPECT_FLOAT_EQ(w[1].elev_rat, d.elev) << d.x << ", " << d.y;
        EXPECT_EQ(w[3].rudd_rat, 0.0f) << "the carried bomb is not the one steered";
    }
    // the bomb view has no buttons, symbols or read-outs
    EXPECT_TRUE(panel_calls.calls.empty());
    // without a guided one in flight the carried one is seen from
    w[1].action_mode = 2;
    // Mode 2 takes the bomb in slot 1 out of the choice, so the same drag of 9 pixels now steers
    // slot 3 to full rudder.
    w[3].rudd_rat = 0.0f;
    hits(435, 0, 9, -62, 0, 1);
    EXPECT_FLOAT_EQ(w[3].rudd_rat, 1.0f);
}

TEST_F(LegacyHits, ViewportsAndTheTwoDProjectionAfter)
{
    GLint before[4];
    glGetIntegerv(GL_VIEWPORT, before);
    // An armed guided bomb, without which code 435 draws nothing and has no extent to measure.
    veh[0].wpn[0].type = 14;
    const struct {
        int type;
        float size, w, h;
    } cases[] = {{191, 1, 166, 148}, {191, 2, 332, 296}, {435, 1, 124, 94}};
    for (const auto& c : cases) {
        ins_size = c.size;
        float w, h;
        extent(hits(c.type, 0), &w, &h);
        EXPECT_NEAR(w, c.w, 1.0f) << c.type << " at " << c.size;
        EXPECT_NEAR(h, c.h, 1.0f) << c.type << " at " << c.size;
        GLint after[4];
        glGetIntegerv(GL_VIEWPORT, after);
        // The picture sets a smaller viewport of its own. The rest of the panel draws after it, so
        // viewport and window origin must be back as they were.
        EXPECT_EQ(std::vector<GLint>(after, after + 4), std::vector<GLint>(before, before + 4));
        EXPECT_EQ(mnw.win_x, oh::OX);
        EXPECT_EQ(mnw.win_y, oh::OY);
    }
}

TEST_F(LegacyHits, BaroMachAndTheFlatHeadUpSymbols)
{
    nav.baro_setting_HG = 29.92f;
    flt[0].Mach = 0.456f;
    flt[0].v_ind_kts = 120.0f;
    flt[0].h_ind_ft = 12345.0f;
    auto baro = [] {
        for (const pc_call& c : panel_calls.named("OLD_OGL_number"))
            if (c.args[1] == 88.0f && c.args[2] == -22.0f) return c.args[3];
        return -1.0f;
    };
    con.metric_press = 0;
    hits(191, 0);
    // Inches are shown in hundredths without a point, 29.92 as 2992. In metric the same pressure
    // is 29.92 x 33.864 = 1013.2 hPa.
    EXPECT_NEAR(baro(), 2992.0f, 0.01f);
    con.metric_press = 1;
    hits(191, 0);
    EXPECT_NEAR(baro(), 1013.2f, 0.5f);
    con.metric_press = 0;

    // the tapes and read-outs about the box's centre (0.5, 64)
    const auto tapes = panel_calls.named("OLD_plot_clear_tape");
    ASSERT_EQ(tapes.size(), 3u) << "airspeed, altitude, vertical speed";
    EXPECT_FLOAT_EQ(tapes[0].args[2], -112.0f);
    EXPECT_FLOAT_EQ(tapes[0].args[4], 64.0f);
    EXPECT_FLOAT_EQ(tapes[0].args[5], 74.0f);
    EXPECT_FLOAT_EQ(tapes[1].args[2], 95.0f);
    // The altitude tape counts in hundreds of feet: 12345 / 100 = 123.45.
    EXPECT_FLOAT_EQ(tapes[1].args[7], 123.45f);
    EXPECT_EQ((int)tapes[1].args[12], 2) << "the ground band";
    // the marks are clipped to x -86 ... 87, y -10 ... 138
    GLint box[4] = {0, 0, 0, 0};
    GLboolean on = GL_FALSE;
    // Reads the GL state while the "+" is being drawn, as the scissor test is off again once the
    // call returns. If no "+" is drawn, `on` stays false and the test fails.
    panel_calls.hooks["OLD_OGL_string"] = [&](const pc_call& c) {
        if (og_text(c, 5) == "+") {
            on = glIsEnabled(GL_SCISSOR_TEST);
            glGetIntegerv(GL_SCISSOR_BOX, box);
            EXPECT_FLOAT_EQ(c.args[1], -2.5f);
            EXPECT_FLOAT_EQ(c.args[2], 61.0f);
        }
    };
    hits(191, 0);
    EXPECT_TRUE(on);
    EXPECT_NEAR(box[0], oh::OX - 86.0f, 1.0f);
    EXPECT_NEAR(box[1], oh::OY - 10.0f, 1.0f);
    // 87 - (-86) = 173 wide and 138 - (-10) = 148 high.
    EXPECT_NEAR(box[2], 173.0f, 1.0f);
    EXPECT_NEAR(box[3], 148.0f, 1.0f);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // The hook refers to `on` and `box`, so it must go before they do.
    panel_calls.hooks.erase("OLD_OGL_string");

    // supply exactly 0.1: the flat symbols draw nothing
    panel_calls.calls.clear();
    og_supply(0.1f);
    // Called directly because the display's own power gate would stop the frame before reaching
    // the symbols.
    auto prims = fb_capture([] { OLD_plot_nrml_hud(-113, -26, 114, 154, 1); });
    EXPECT_TRUE(prims.empty());
    EXPECT_TRUE(panel_calls.calls.empty());
}

}  // namespace
