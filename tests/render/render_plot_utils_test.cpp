// The lit-instrument colour and the person figure (drawn through GL
// feedback in a frame of metres).
#include "tests/render/render_test_support.h"

#include <cmath>

namespace {

TEST_F(RenderTest, LitInstrumentColour)
{
    const struct {
        int type;
        float want[3];
    } cases[] = {{0, {1.0f, 0.5f, 0.2f}}, {1, {0.2f, 0.2f, 0.2f}}, {2, {0.6f, 0.6f, 0.6f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        ren.ins_brt = 0.2f;
        ren.hud_brt = 0.6f;
        r_manual_lighting = 1.0f, g_manual_lighting = 0.5f, b_manual_lighting = 0.1f;
        set_lit_ins(c.type);
        for (int k = 0; k < 3; k++) EXPECT_FLOAT_EQ(col_rgb[42][k], c.want[k]) << k;
    }
    OGL_assigncolor(42, 0.3f, 0.3f, 0.3f);
    for (int bad : {3, -1}) {
        try {
            set_lit_ins(bad);
            ADD_FAILURE() << bad << " was taken";
        } catch (const render_fatal& f) {
            EXPECT_EQ(f.line1, "bad col_type!");
        }
        EXPECT_FLOAT_EQ(col_rgb[42][0], 0.3f) << "the colour stays";
    }
}

// A 400 x 400 window over x -2 ... 2 m, y -0.5 ... 3.5 m: 100 pixels a metre.
std::vector<fb_prim> person_capture(float wave_offset)
{
    glViewport(0, 0, 400, 400);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-2.0, 2.0, -0.5, 3.5, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    auto prims = fb_capture([&] { OGL_person(0.0f, 0.0f, 0.0f, 0.0f, wave_offset); });
    glEnable(GL_CULL_FACE);
    return prims;
}

// Height span (m) of the polygons textured from the body's side of the
// picture (legs, body, neck, head), and the rightmost reach (m) of the arms.
void person_measure(const std::vector<fb_prim>& prims, float* lo, float* hi, float* reach)
{
    *lo = 1e9f, *hi = -1e9f, *reach = -1e9f;
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::POLYGON) continue;
        bool arm = true;
        for (const fb_vertex& v : p.v) arm = arm && v.s >= 0.75f - 1e-4f;
        for (const fb_vertex& v : p.v) {
            const float x = v.x / 100.0f - 2.0f, y = v.y / 100.0f - 0.5f;
            if (arm) {
                *reach = std::max(*reach, x);
            } else {
                *lo = std::min(*lo, y);
                *hi = std::max(*hi, y);
            }
        }
    }
}

TEST_F(RenderTest, PersonStandsTallAndWaves)
{
    mnw.totl_time = 0.0f;
    float lo, hi, reach;
    person_measure(person_capture(0.0f), &lo, &hi, &reach);
    EXPECT_NEAR(lo, 0.0f, 0.01f) << "feet on the ground";
    EXPECT_NEAR(hi, 1.9f, 0.01f) << "1.9 m to the top of the head";

    // two figures a sixteenth of pi seconds apart: one arm high when the
    // other is low, level with it half-way
    const float quarter = 3.14159265f / 16.0f;  // a quarter of the wave's period
    const struct {
        float time;
        int order;  // sign of (first reach - second reach)
    } cases[] = {{quarter, 1}, {3.0f * quarter, -1}, {0.0f, 0}, {2.0f * quarter, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        mnw.totl_time = c.time;
        float r1, r2;
        person_measure(person_capture(0.0f), &lo, &hi, &r1);
        person_measure(person_capture(quarter), &lo, &hi, &r2);
        if (c.order == 0)
            EXPECT_NEAR(r1, r2, 1e-3f);
        else
            EXPECT_GT(float(c.order) * (r1 - r2), 0.3f);
    }
}

}  // namespace
