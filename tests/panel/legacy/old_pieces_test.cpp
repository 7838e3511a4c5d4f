// Needles and solid tapes of the linear atlas, read back from captured quads.
#include <gtest/gtest.h>

#include <cmath>

#include "panel/legacy/legacy.h"
#include "render/render.h"
#include "tests/panel/legacy/old_test_support.h"

namespace {

// Every expected screen position below is measured from the panel origin that SetUp pins at (500,
// 400). A slot offset is multiplied by ins_size and added to it, so slot (10, 5) at size 2 lands
// on (520, 410).
class LegacyPieces : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp only; the test body is not run, but TearDown still is.
        if (!pt_fresh_panel()) GTEST_SKIP() << "no display";
        ren.cockpit_lite_on = 0;
        ren.trans_panel = 0;
        mnw.win_x = 500.0f;
        mnw.win_y = 400.0f;
    }
    void TearDown() override
    {
        // These are globals that tests overwrite. SetUp sets neither the size nor the lighting, so
        // without this reset a doubled size or half lighting would leak into the next test.
        ins_size = 1.0f;
        ren.trans_panel = 0;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    }
};

// A needle read back: the middle of its tip edge (the atlas rows' far end)
// and of its tail edge, its width, and its texel window.
struct needle_seen {
    int quads;
    float tip_x, tip_y, tail_x, tail_y;
    float s0, s1, t0, t1;
    // Taken from the last vertex read, so they describe the whole needle only while its vertices
    // share one colour.
    float a, r;
};

// Works in two passes: the first finds the texel window, the second sorts corners into tip and
// tail by comparing them with the finished t1. With nothing drawn, quads and the positions stay 0
// and the window keeps its inverted start values.
needle_seen see_needle(float x, float y, float angle, int kind)
{
    const auto prims = fb_capture([&] { OLD_plot_INS_needle(x, y, angle, kind); });
    needle_seen n{};
    n.s0 = n.t0 = 1e9f;
    n.s1 = n.t1 = -1e9f;
    for (const fb_prim& p : prims)
        for (const fb_vertex& v : p.v) {
            // Texture coordinates run 0 to 1 over a 512 texel atlas, so the product is in texels.
            n.s0 = std::min(n.s0, v.s * 512.0f);
            n.s1 = std::max(n.s1, v.s * 512.0f);
            n.t0 = std::min(n.t0, v.t * 512.0f);
            n.t1 = std::max(n.t1, v.t * 512.0f);
            n.a = v.a;
            n.r = v.r;
        }
    // corners by their texel row, each counted once
    float tx = 0, ty = 0, lx = 0, ly = 0;
    int nt = 0, nl = 0;
    std::vector<std::pair<float, float>> seen;
    for (const fb_prim& p : prims)
        for (const fb_vertex& v : p.v) {
            bool dup = false;
            // A corner shared by two primitives must not weigh twice. With tip corners at x 496.5
            // and 503.5, counting the first twice would give a middle of 498.83 instead of 500.
            // The tolerance is far below one texel, which is about 0.002 here.
            for (auto& s : seen) dup = dup || (std::fabs(s.first - v.s) < 1e-6f && std::fabs(s.second - v.t) < 1e-6f);
            if (dup) continue;
            seen.push_back({v.s, v.t});
            if (std::fabs(v.t * 512.0f - n.t1) < 1e-3f) {
                tx += v.x;
                ty += v.y;
                nt++;
            } else {
                lx += v.x;
                ly += v.y;
                nl++;
            }
        }
    n.quads = (int)fb_boxes(prims).size();
    if (nt) n.tip_x = tx / (float)nt, n.tip_y = ty / (float)nt;
    if (nl) n.tail_x = lx / (float)nl, n.tail_y = ly / (float)nl;
    return n;
}
}  // namespace

// At angle 0 the tip points towards larger y: 47 * 0.6667 = 31.33 puts it at 431.33, and the tail
// lies 15.67 below the pivot at 384.33. At 90 the same lengths lie along x, tip to the right.
TEST_F(LegacyPieces, NeedlesTurnClockwiseAboutTheirPivot)
{
    // kind 35: 7 x 47 texels, a third (0.3333) behind the pivot
    struct {
        float angle;
        float tip_x, tip_y, tail_x, tail_y;
    } cases[] = {
        {0.0f, 500.0f, 400.0f + 47.0f * (1.0f - 0.3333f), 500.0f, 400.0f - 47.0f * 0.3333f},
        {90.0f, 500.0f + 47.0f * (1.0f - 0.3333f), 400.0f, 500.0f - 47.0f * 0.3333f, 400.0f},
        {-90.0f, 500.0f - 47.0f * (1.0f - 0.3333f), 400.0f, 500.0f + 47.0f * 0.3333f, 400.0f},
    };
    for (const auto& c : cases) {
        const needle_seen n = see_needle(0, 0, c.angle, 35);
        EXPECT_NEAR(n.tip_x, c.tip_x, 1e-2f) << c.angle;
        EXPECT_NEAR(n.tip_y, c.tip_y, 1e-2f) << c.angle;
        EXPECT_NEAR(n.tail_x, c.tail_x, 1e-2f) << c.angle;
        EXPECT_NEAR(n.tail_y, c.tail_y, 1e-2f) << c.angle;
        EXPECT_NEAR(n.s0, 319.0f, 1e-3f);
        EXPECT_NEAR(n.s1, 326.0f, 1e-3f);
        EXPECT_NEAR(n.t0, 0.0f, 1e-3f);
        EXPECT_NEAR(n.t1, 47.0f, 1e-3f);
    }

    // size 2 doubles the needle and the pivot's offset, not the turn
    ins_size = 2.0f;
    // The length becomes 94, so the tip is expected at 520 + 62.67 = 582.67 and the tail at 520 -
    // 31.33 = 488.67.
    const needle_seen n = see_needle(10, 5, 90.0f, 35);
    EXPECT_NEAR(n.tip_x, 520.0f + 94.0f * (1.0f - 0.3333f), 1e-2f);
    EXPECT_NEAR(n.tip_y, 410.0f, 1e-2f);
    EXPECT_NEAR(n.tail_x, 520.0f - 94.0f * 0.3333f, 1e-2f);
}

TEST_F(LegacyPieces, TheNeedleCatalogue)
{
    // rows spelled out: kind, texel window, share behind the pivot
    struct {
        int kind;
        // A tail of 0 puts the pivot on the tail edge, 0.5 in the middle and 1 on the tip edge.
        // Kind 61 is 36 texels long with tail 1, so it runs from y 364 up to 400.
        float s1, s2, t1, t2, tail;
    } rows[] = {
        {0, 88, 99, 0, 98, 0.3333f},
        {9, 193, 220, 0, 88, 0.5f},
        {10, 193, 204, 90, 133, 0.0f},
        {26, 484, 497, 129, 144, 0.5f},
        {28, 499, 512, 129, 144, 0.5f},
        {52, 359, 365, 84, 117, 0.3333f},
        {59, 371, 378, 0, 47, 0.3333f},
        {61, 24, 40, 0, 36, 1.0f},
        {68, 72, 88, 44, 80, 0.0f},
    };
    for (const auto& r : rows) {
        const needle_seen n = see_needle(0, 0, 0.0f, r.kind);
        EXPECT_NEAR(n.s0, r.s1, 1e-3f) << r.kind;
        EXPECT_NEAR(n.s1, r.s2, 1e-3f) << r.kind;
        EXPECT_NEAR(n.t0, r.t1, 1e-3f) << r.kind;
        EXPECT_NEAR(n.t1, r.t2, 1e-3f) << r.kind;
        const float len = r.t2 - r.t1;
        EXPECT_NEAR(n.tail_y, 400.0f - len * r.tail, 1e-2f) << r.kind;
        EXPECT_NEAR(n.tip_y, 400.0f + len * (1.0f - r.tail), 1e-2f) << r.kind;
    }
    // every kind is one quad at one screen pixel per texel; beyond the
    // catalogue nothing is drawn
    for (int kind = 0; kind < 69; kind++) {
        const needle_seen n = see_needle(0, 0, 0.0f, kind);
        EXPECT_EQ(n.quads, 1) << kind;
        // The difference in y equals the full length only because the angle is 0 and the size 1.
        EXPECT_NEAR(std::fabs(n.tip_y - n.tail_y), n.t1 - n.t0, 1e-2f) << kind;
    }
    // -1 and 69 are the neighbours of the valid range 0 to 68.
    for (int kind : {-1, 69, 1000})
        EXPECT_TRUE(fb_capture([&] { OLD_plot_INS_needle(0, 0, 0, kind); }).empty()) << kind;
}

TEST_F(LegacyPieces, SeeThroughPanelsFadeNeedlesButNotTapes)
{
    for (int trans : {0, 1}) {
        ren.trans_panel = trans;
        EXPECT_NEAR(see_needle(0, 0, 0, 35).a, trans ? 0.4f : 1.0f, 1e-3f);
        const auto tape = fb_capture([] { OLD_plot_solid_tape(0, 0, 0, 1.0f); });
        ASSERT_FALSE(tape.empty());
        EXPECT_NEAR(tape[0].v[0].a, 1.0f, 1e-3f);
    }
    // glass needles keep full white under dimmed panel lighting
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.5f;
    // trans_panel is still 1 from the loop's last pass, so both lighting checks run on a
    // see-through panel.
    EXPECT_LT(see_needle(0, 0, 0, 35).r, 0.6f);
    EXPECT_NEAR(see_needle(0, 0, 0, 15).r, 1.0f, 1e-3f);
}

TEST_F(LegacyPieces, SolidTapesSlideTheirStripUnderAFixedWindow)
{
    struct {
        int kind;
        // The value moves the texels and size scales only the window. For kind 0, one unit shifts
        // t by 9 texels, 266 to 275, at either size. For kind 1, 90 units shift s by -36, from 144
        // to 108.
        float val, size;
        float x0, y0, x1, y1;  // window on the screen
        float s0, s1, t0, t1;  // strip under it
    } cases[] = {
        {0, 0.0f, 1.0f, 510.5f, 415.5f, 516.5f, 425.5f, 246, 252, 266, 276},
        {0, 1.0f, 1.0f, 510.5f, 415.5f, 516.5f, 425.5f, 246, 252, 275, 285},
        {0, 1.0f, 2.0f, 520.5f, 430.5f, 532.5f, 450.5f, 246, 252, 275, 285},
        {1, 0.0f, 1.0f, 490.5f, 415.5f, 530.5f, 425.5f, 144, 184, 231, 241},
        {1, 90.0f, 1.0f, 490.5f, 415.5f, 530.5f, 425.5f, 108, 148, 231, 241},
        {2, 10.0f, 1.0f, 470.5f, 409.5f, 550.5f, 423.5f, 13, 93, 242, 256},
    };
    for (const auto& c : cases) {
        ins_size = c.size;
        const auto boxes = fb_boxes(fb_capture([&] { OLD_plot_solid_tape(c.kind, 10, 20, c.val); }));
        // Stops the test before boxes[0] is read from an empty result.
        ASSERT_EQ(boxes.size(), 1u) << c.kind;
        const fb_box& b = boxes[0];
        EXPECT_NEAR(b.x0, c.x0, 1e-3f) << c.kind << " " << c.val;
        EXPECT_NEAR(b.y0, c.y0, 1e-3f) << c.kind << " " << c.val;
        EXPECT_NEAR(b.x1, c.x1, 1e-3f) << c.kind << " " << c.val;
        EXPECT_NEAR(b.y1, c.y1, 1e-3f) << c.kind << " " << c.val;
        EXPECT_NEAR(b.s0, c.s0, 1e-2f) << c.kind << " " << c.val;
        EXPECT_NEAR(b.s1, c.s1, 1e-2f) << c.kind << " " << c.val;
        EXPECT_NEAR(b.t0, c.t0, 1e-2f) << c.kind << " " << c.val;
        EXPECT_NEAR(b.t1, c.t1, 1e-2f) << c.kind << " " << c.val;
    }
    for (int kind : {-1, 3})
        EXPECT_TRUE(fb_capture([&] { OLD_plot_solid_tape(kind, 0, 0, 0); }).empty()) << kind;
}
