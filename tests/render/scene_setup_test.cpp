// A whole render with the set-up stage in place: the projection, fog and
// light 0 take what the stage worked out.
#include "records/rec_atm.h"
#include "tests/render/scene_test_support.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

TEST_F(SceneTest, RenderTakesFogLightAndClipFromTheStage)
{
    for (auto* t : {ren.raw_sun_amb, ren.raw_sun_dir})
        std::fill(&t[0][0][0], &t[0][0][0] + 5 * 512 * 3, 0.5f);
    std::memset(ren.raw_sky_256, 90, sizeof ren.raw_sky_256);
    flt[0].dob_lat = 35.0, flt[0].dob_lon = -116.5;
    flt[0].dob_y = 400.0;
    mnw.zulu_time = (12.0f + 116.5f / 15.0f) * 3600.0f;  // local noon
    atm.vis_rep = 15000.0f;
    render_calls.record = true;
    frame();
    ASSERT_EQ(render_calls.viewports.size(), 2u);
    // the eye's ground is the flat grid: a quarter of the height, held to 50
    EXPECT_NEAR(render_calls.viewports[0].near_clip, 50.0f, 1e-3f);
    EXPECT_NEAR(ren.local_y_vp, 0.0f, 0.1f);
    EXPECT_EQ(atm.vis_ground, 15000.0f);

    GLfloat fog[4], end = 0.0f, start = 0.0f, amb[4];
    glGetFloatv(GL_FOG_COLOR, fog);
    glGetFloatv(GL_FOG_END, &end);
    glGetFloatv(GL_FOG_START, &start);
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    EXPECT_NEAR(end, 15000.0f, 0.01f);
    EXPECT_NEAR(start, 1500.0f, 0.01f);
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR(fog[k], ren.fog_rgb[k], 1e-6f);
        EXPECT_NEAR(fog[k], 90.0f / 255.0f, 1e-6f);
        EXPECT_NEAR(amb[k], ren.lgt_amb[k], 1e-6f);
    }
    EXPECT_EQ(fog[3], 0.0f);
    // sea-level air: 0.4 of the table's ambient light, the sun well up
    EXPECT_NEAR(ren.lgt_amb[0], 0.2f, 0.005f);
    EXPECT_EQ(ren.stars_are_vis, 1);
    EXPECT_EQ(ren.view_oct, 1);
    // the window holds the eye's cell, the eye's position is refreshed
    EXPECT_LE(ren.i1_plot, ren.ic_plot);
    EXPECT_GE(ren.i2_plot, ren.ic_plot);
    EXPECT_NEAR(ren.view_ele, ren.view_xyz[1], 1.0f);
}

}  // namespace
