// Overlays of a panel slot (frame, placement, rotation, colour, layer) and
// needle angles on plain, custom, non-linear and mirrored scales.
#include <gtest/gtest.h>

#include "records/rec_stl.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>
#include <sstream>

#include "aircraft/aircraft.h"
#include "panel/panel.h"
#include "platform/gl/gl_drawn.h"
#include "platform/host/host.h"
#include "tests/panel/panel_test_support.h"

namespace {

class PanelOverlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        ins_index = 5;
        ins_type = 101;
        ins_size = 1.0f;
        pt_strips(5, 3);
    }
    void TearDown() override
    {
        ins_size = 1.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        alert_trial = 0;
    }
    static pt_quad one(float x, float y, float ang, int val, float num_vals, int lit, int rotated,
                       int layer)
    {
        const auto q = pt_quads(fb_capture([&] { plot_ins_overlay(x, y, ang, val, num_vals, lit, rotated, layer); }),
                                ins_size);
        EXPECT_EQ(q.size(), 1u);
        return q.empty() ? pt_quad{} : q[0];
    }
};

TEST_F(PanelOverlay, FramesOutsideTheStripShowItsEnds)
{
    struct Case {
        int val;
        float num_vals;
        int frame;
    } cases[] = {{-3, 3, 0}, {0, 3, 0}, {1, 3, 1}, {2, 3, 2}, {7, 3, 2}, {4, 2.5f, 1}, {1, 1, 0}};
    for (const Case& c : cases) {
        const pt_quad q = one(50, 50, 0, c.val, c.num_vals, 0, 0, 1);
        EXPECT_EQ(q.frame, c.frame) << c.val << " of " << c.num_vals;
        EXPECT_NEAR(q.s1 - q.s0, PT_FRAME_W * 3.0f / c.num_vals / 512.0f, 1e-6f);
        EXPECT_NEAR(q.t1, PT_LAYER_H[1] / 64.0f, 1e-6f);
    }
}

TEST_F(PanelOverlay, LayersAreTheSlotsFourStrips)
{
    for (int layer = 1; layer <= 4; layer++) {
        const pt_quad q = one(50, 50, 0, 0, 3, 0, 0, layer);
        EXPECT_EQ(q.layer, layer);
        EXPECT_NEAR(q.w, PT_FRAME_W, 1e-3f);
    }
}

TEST_F(PanelOverlay, UnrotatedOverlaysSitOnWholePixelsRotatedOnesDoNot)
{
    mnw.win_x = 100.0f;
    mnw.win_y = 200.0f;
    pt_quad q = one(-89.5f, 0.0f, 0, 0, 3, 0, 0, 2);
    EXPECT_EQ(q.cx, 11.0f);
    EXPECT_EQ(q.cy, 200.0f);
    q = one(-89.5f, 0.0f, 0, 0, 3, 0, 1, 2);
    EXPECT_NEAR(q.cx, 10.5f, 1e-3f);
    // a scaled slot: offsets and sizes grow with it, the origin does not
    ins_size = 2.0f;
    q = one(5.0f, -5.0f, 0, 0, 3, 0, 0, 3);
    EXPECT_EQ(q.cx, 110.0f);
    EXPECT_EQ(q.cy, 190.0f);
    EXPECT_NEAR(q.h, 2.0f * PT_LAYER_H[3], 1e-3f);
    EXPECT_EQ(q.layer, 3);
}

TEST_F(PanelOverlay, AnglesTurnClockwiseFromTwelve)
{
    mnw.win_x = 200.0f;
    mnw.win_y = 200.0f;
    for (float ang : {0.0f, 45.0f, 90.0f, 180.0f, -30.0f}) {
        const pt_quad q = one(0, 0, ang, 1, 3, 0, 1, 1);
        // the quad's up edge points at the needle's angle
        float got = q.angle;
        if (got - ang > 180.0f) got -= 360.0f;
        if (ang - got > 180.0f) got += 360.0f;
        EXPECT_NEAR(got, ang, 0.05f);
        EXPECT_NEAR(q.cx, 200.0f, 1e-3f);
        EXPECT_NEAR(q.cy, 200.0f, 1e-3f);
        EXPECT_EQ(q.frame, 1);
    }
    // 90: the tip (top centre of the image) lies right of the centre
    const auto prims = fb_capture([] { plot_ins_overlay(0, 0, 90, 0, 3, 0, 1, 1); });
    float max_x = -1e9f;
    for (const fb_prim& p : prims)
        for (const fb_vertex& v : p.v) max_x = std::max(max_x, v.x);
    EXPECT_NEAR(max_x, 200.0f + PT_LAYER_H[1] / 2.0f, 1e-3f);
}

TEST_F(PanelOverlay, LitOverlaysTakeTheInstrumentLight)
{
    OGL_assigncolor(42, 1.0f, 0.5f, 0.25f);
    OGL_assigncolor(0, 0.25f, 0.25f, 0.25f);
    const pt_quad lit = one(0, 0, 0, 0, 3, 1, 0, 1);
    const pt_quad unlit = one(0, 0, 0, 0, 3, 0, 0, 1);
    EXPECT_NEAR(lit.r, 1.0f, 0.01f);
    EXPECT_NEAR(lit.g, 0.5f, 0.01f);
    EXPECT_NEAR(lit.b, 0.25f, 0.01f);
    EXPECT_NEAR(unlit.r, 0.25f, 0.01f);
}

TEST_F(PanelOverlay, AnIllegalLayerNamesTheInstrument)
{
    alert_trial = 1;
    for (int layer : {0, 5, -1}) {
        alert_trial_verdict.clear();
        EXPECT_TRUE(fb_capture([&] { plot_ins_overlay(0, 0, 0, 0, 3, 0, 0, layer); }).empty());
        EXPECT_EQ(alert_trial_verdict,
                  "Trying to do an illegal overlay! instrument path: cockpit:standard six:turn slip:turn.png");
    }
}

// A layer whose picture was read nowhere (its slot empty) draws nothing;
// before the next frame one message names the bundled file the instrument
// misses and counts the others, each file once a run however often drawn.
TEST_F(PanelOverlay, AMissingPictureIsNamedOnceBeforeTheNextFrame)
{
    const int t2 = PANEL_OVERLAY_TEX + VEH_INS + ins_index, t3 = t2 + VEH_INS;
    ren.tex_dx_vis[t2] = ren.tex_dx_tot[t2] = ren.tex_dy_vis[t2] = ren.tex_dy_tot[t2] = 0.0f;
    alert_trial = 1;
    panel_show_missing_pictures();  // whatever an earlier test left
    alert_trial_verdict.clear();
    for (int k = 0; k < 3; k++) fb_capture([] { plot_ins_overlay(0, 0, 0, 0, 3, 0, 1, 2); });
    EXPECT_EQ(alert_trial_verdict, "") << "nothing shown inside the panel's drawing";
    stl.text[1182] = "Ein Instrumentenbild fehlt:";  // from the language's text table
    stl.text[1183] = "Das Instrument wird ohne es gezeichnet.";
    panel_show_missing_pictures();
    std::string file = bmp_path + "cockpit:standard six:turn slip:turn-2.png";
    set_dir_chars(&file);
    EXPECT_EQ(alert_trial_verdict, "Ein Instrumentenbild fehlt: " + file + " Das Instrument wird ohne es gezeichnet.");
    alert_trial_verdict.clear();
    fb_capture([] { plot_ins_overlay(0, 0, 0, 0, 3, 0, 1, 2); });
    panel_show_missing_pictures();
    EXPECT_EQ(alert_trial_verdict, "") << "named once";
    // two more files at once: each named in a message of its own
    ren.tex_dx_vis[t3] = ren.tex_dx_tot[t3] = ren.tex_dy_vis[t3] = ren.tex_dy_tot[t3] = 0.0f;
    fb_capture([] { plot_ins_overlay(0, 0, 0, 0, 3, 0, 1, 3); });
    ins_type = 102;
    fb_capture([] { plot_ins_overlay(0, 0, 0, 0, 3, 0, 1, 3); });
    ins_type = 101;
    ASSERT_EQ(alert_trial_verdict, "");
    panel_show_missing_pictures();
    EXPECT_EQ(alert_trial_verdict.rfind("Ein Instrumentenbild fehlt: ", 0), 0u) << alert_trial_verdict;
    EXPECT_NE(alert_trial_verdict.find("turn-3.png"), std::string::npos) << alert_trial_verdict;
    EXPECT_EQ(alert_trial_verdict.find("more"), std::string::npos) << "named, not counted: " << alert_trial_verdict;
    pt_strips(5, 3);
}

// A layer whose picture the cockpit load told as damaged (it could not be
// read, so its slot stays empty) is not told again as missing when drawn.
TEST_F(PanelOverlay, ALayerToldDamagedWhenReadIsNotToldMissing)
{
    std::string file = bmp_path + "cockpit:standard six:turn slip:turn-4.png";
    set_dir_chars(&file);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file, std::ios::binary) << "not a picture at all";
    veh[0].ins_type[5] = 101;
    std::strcpy(veh[0].path, (app_path + "Aircraft:Test:plane.acf").c_str());
    stl.text[1180] = "told damaged:";
    alert_trial = 1;
    if (scratch_array == nullptr) MACIBM_align_buffers();
    testing::internal::CaptureStderr();
    acf_panel_images();  // the other pictures are missing too: their alerts return in a trial
    testing::internal::GetCapturedStderr();
    std::filesystem::remove(file);
    EXPECT_TRUE(acf_picture_told(file)) << file;
    panel_show_missing_pictures();  // whatever an earlier test left
    alert_trial_verdict.clear();
    fb_capture([] { plot_ins_overlay(0, 0, 0, 0, 3, 0, 1, 4); });
    panel_show_missing_pictures();
    EXPECT_EQ(alert_trial_verdict, "") << "told twice";
    pt_strips(5, 3);
}

// An overlay is drawn only over the part of its frame whose texels show
// (and their filter's reach): the window must come out as the whole frame's
// blended quad leaves it. A strip of four 48-texel frames uploaded through
// the loader: a needle with a lone texel on the frame's right edge, a lamp
// whose frame's left edge reads that texel when filtered, and two empty
// frames; each drawn over a pattern unrotated, turned, scaled up and down,
// lit, and once with the picture's texels not known (the whole frame);
// the renderer counts the pixels each shades. In feedback the frame is
// placed whole.
TEST_F(PanelOverlay, OnlyTheTexelsThatShowAreCoveredWithTheSamePixels)
{
    ASSERT_TRUE(ogl_2d_setup());
    const auto gen_queries = reinterpret_cast<PFNGLGENQUERIESPROC>(HOST_gl_proc("glGenQueries"));
    const auto begin_query = reinterpret_cast<PFNGLBEGINQUERYPROC>(HOST_gl_proc("glBeginQuery"));
    const auto end_query = reinterpret_cast<PFNGLENDQUERYPROC>(HOST_gl_proc("glEndQuery"));
    const auto query_result = reinterpret_cast<PFNGLGETQUERYOBJECTUIVPROC>(HOST_gl_proc("glGetQueryObjectuiv"));
    ASSERT_TRUE(gen_queries && begin_query && end_query && query_result);
    GLuint query = 0;
    gen_queries(1, &query);
    const int t = pt_tex(ins_index, 2);
    constexpr int W = 256, H = 64, FRAME = 48;
    std::vector<unsigned char> pic(W * H * 4, 0);
    auto put = [&](int x, int y, int bright) {
        unsigned char* p = &pic[4 * (y * W + x)];
        p[0] = (unsigned char)bright;
        p[1] = (unsigned char)(bright * 3 / 4);
        p[2] = (unsigned char)(255 - bright / 2);
        p[3] = (unsigned char)((p[0] + p[1] + p[2]) / 3);  // as the bright filter makes it
    };
    for (int y = 8; y < 52; y++)
        for (int x = 22; x < 26; x++) put(x, y, 80 + 3 * y);
    put(FRAME - 1, 30, 250);
    for (int y = 30; y < 50; y++)
        for (int x = 62; x < 82; x++)
            if ((x - 72) * (x - 72) + (y - 40) * (y - 40) < 50) put(x, y, 40 + 9 * (x - 62));
    ren.tex_dx_vis[t] = 4.0f * FRAME;
    ren.tex_dy_vis[t] = 60.0f;
    ren.tex_dx_tot[t] = (float)W;
    ren.tex_dy_tot[t] = (float)H;
    std::vector<unsigned char> upload = pic;
    OGL_load_tex("overlay fixture", t, 0, filt_bright, GL_RGBA, upload.data());

    constexpr int WW = 1024, WH = 768;
    std::vector<unsigned char> pattern(WW * WH * 3);
    for (int y = 0; y < WH; y++)
        for (int x = 0; x < WW; x++) {
            unsigned char* p = &pattern[3 * (y * WW + x)];
            p[0] = (unsigned char)(x * 7 + y);
            p[1] = (unsigned char)(y * 5 + x * 3);
            p[2] = (unsigned char)((x ^ y) * 5);
        }
    struct Case {
        const char* what;
        int val, lit, rotated;
        float ang, size;
        bool shows;
    };
    const Case cases[] = {
        {"needle", 0, 0, 0, 0.0f, 1.0f, true},
        {"needle turned", 0, 0, 1, 37.0f, 1.0f, true},
        {"needle turned, scaled up, lit", 0, 1, 1, 123.0f, 1.5f, true},
        {"lamp beside the needle's edge texel, turned and scaled", 1, 0, 1, 15.0f, 1.3f, true},
        {"lamp scaled down", 1, 0, 0, 0.0f, 0.8f, true},
        {"an empty frame", 3, 0, 1, 20.0f, 1.0f, false},
    };
    OGL_assigncolor(42, 1.0f, 0.8f, 0.6f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ins_size = c.size;
        mnw.win_x = 400.0f;
        mnw.win_y = 300.0f;
        std::vector<unsigned char> shown[2];
        std::vector<fb_prim> prims[2];
        GLuint shaded[2] = {0, 0};
        for (int whole = 0; whole < 2; whole++) {
            OGL_drawn_note(t, whole ? nullptr : pic.data(), W, H);
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glRasterPos2i(0, 0);
            glDrawPixels(WW, WH, GL_RGB, GL_UNSIGNED_BYTE, pattern.data());
            begin_query(GL_SAMPLES_PASSED, query);
            plot_ins_overlay(3.0f, -2.0f, c.ang, c.val, 4.0f, c.lit, c.rotated, 2);
            end_query(GL_SAMPLES_PASSED);
            query_result(query, GL_QUERY_RESULT, &shaded[whole]);
            shown[whole].resize(pattern.size());
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, WW, WH, GL_RGB, GL_UNSIGNED_BYTE, shown[whole].data());
            prims[whole] = fb_capture([&] { plot_ins_overlay(3.0f, -2.0f, c.ang, c.val, 4.0f, c.lit, c.rotated, 2); });
        }
        long changed = 0, differ = 0;
        int worst = 0;
        for (size_t i = 0; i < pattern.size(); i++) {
            changed += shown[1][i] != pattern[i];
            const int d = std::abs((int)shown[0][i] - (int)shown[1][i]);
            differ += d > 0;
            worst = std::max(worst, d);
        }
        EXPECT_EQ(changed > 0, c.shows);
        EXPECT_LE(worst, 1) << differ << " values differ";
        EXPECT_LT(differ, 20);
        // far fewer pixels shaded than for the whole frame, none for a frame
        // with nothing to show; feedback sees the frame whole either way
        EXPECT_GT(shaded[1], 0u);
        if (c.shows)
            EXPECT_LT(shaded[0], shaded[1] * 3 / 5);
        else
            EXPECT_EQ(shaded[0], 0u);
        ASSERT_EQ(prims[0].size(), prims[1].size());
        for (size_t k = 0; k < prims[0].size(); k++)
            for (size_t j = 0; j < prims[0][k].v.size() && j < prims[1][k].v.size(); j++) {
                EXPECT_EQ(prims[0][k].v[j].x, prims[1][k].v[j].x);
                EXPECT_EQ(prims[0][k].v[j].s, prims[1][k].v[j].s);
            }
    }
    OGL_drawn_note(t, nullptr, W, H);
}

TEST(PanelOverlayDeath, AnIllegalLayerIsFatal)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::remove("Error.out");
    EXPECT_EXIT(
        {
            ins_type = 101;
            plot_ins_overlay(0, 0, 0, 0, 1, 0, 0, 5);
            std::exit(0);
        },
        ::testing::ExitedWithCode(ALERT_FATAL_EXIT_STATUS), "");
    std::ifstream in("Error.out");
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_NE(ss.str().find("Trying to do an illegal overlay!"), std::string::npos) << ss.str();
}

// ---------------------------------------------------------------------------
// Needle angles
// ---------------------------------------------------------------------------

class NeedleAngle : public ::testing::Test {
protected:
    void SetUp() override { std::memset(static_cast<void*>(&veh[0]), 0, sizeof veh[0]); }
    static void scale(int sel, float lo, float hi, int non_lin, float d, int mirror)
    {
        veh[0].cus_rnd_use[sel] = 1;
        veh[0].cus_rnd_lo_val[sel] = lo;
        veh[0].cus_rnd_hi_val[sel] = hi;
        veh[0].cus_non_lin[sel] = non_lin;
        veh[0].cus_doub_val[sel] = d;
        veh[0].cus_rnd_mirror[sel] = mirror;
    }
};

TEST_F(NeedleAngle, PlainScaleHeldAtItsEnds)
{
    struct Case {
        float val, ang;
    } cases[] = {{50, 0}, {-10, -135}, {150, 135}, {0, -135}, {100, 135}, {25, -67.5f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(val_to_ang(-1, 0, -135, 100, 135, 0, c.val), c.ang) << c.val;
    EXPECT_FLOAT_EQ(val_to_ang(-1, 5, 10, 5, 30, 0, 99), 20.0f) << "an empty range gives the mean";
}

TEST_F(NeedleAngle, NonLinearScalesDoubleTheBandAroundZero)
{
    struct Case {
        float lo, hi, d, val, ang;
    } cases[] = {
        {-2000, 2000, 1000, -2000, 0},
        {-2000, 2000, 1000, -1000, 50},
        {-2000, 2000, 1000, 0, 150},
        {-2000, 2000, 1000, 500, 200},
        {-2000, 2000, 1000, 1000, 250},
        {-2000, 2000, 1000, 2000, 300},
        {-2000, 2000, 1000, 3000, 300},
        {-2000, 2000, 1000, -1500, 25},
        {0, 100, 20, 10, 50},
        {0, 100, 20, 50, 175},
        {0, 100, 20, 100, 300},
        {0, 100, 20, 0, 0},
    };
    for (const Case& c : cases) {
        scale(7, c.lo, c.hi, 1, c.d, 0);
        // the needle's own value range is not used on this path
        EXPECT_NEAR(val_to_ang(7, -1, 0, 1, 300, 0, c.val), c.ang, 1e-3f) << c.lo << ".." << c.hi << " @" << c.val;
    }
}

TEST_F(NeedleAngle, MirroredScalesTurnOddEnginesTheOtherWay)
{
    scale(3, 0, 100, 0, 0, 1);
    struct Case {
        int en;
        float ang;
    } cases[] = {{0, 150}, {1, 210}, {2, 150}, {-1, 210}, {-2, 150}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(val_to_ang(3, 0, 0, 100, 300, c.en, 50), c.ang) << c.en;
    // a custom linear scale is the caller's business: only the mirror applies
    scale(4, 0, 50, 0, 0, 0);
    EXPECT_FLOAT_EQ(val_to_ang(4, 0, 0, 100, 300, 1, 50), 150.0f);
    // no selector: no mirror
    EXPECT_FLOAT_EQ(val_to_ang(-1, 0, 0, 100, 300, 1, 50), 150.0f);
}

}  // namespace
