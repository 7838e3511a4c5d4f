// The visible engine wash, end to end at KSBD: the light single at full
// power on its brakes, with the wash shown, streams its wash back from the
// propeller along its heading, drawn as squares and joins.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "sim/sim_stg.h"
#include "tests/e2e/flight_harness.h"
#include "world/world.h"

extern "C" {
void __real__Z13plot_vis_washv();
}

namespace {

// Lines the wash drew in the last pass (read back through feedback).
int wash_lines = 0;

}  // namespace

extern "C" {
void __wrap__Z13plot_vis_washv()
{
    static std::vector<GLfloat> buf(1 << 20);
    glFeedbackBuffer((GLsizei)buf.size(), GL_3D, buf.data());
    glRenderMode(GL_FEEDBACK);
    __real__Z13plot_vis_washv();
    const int n = glRenderMode(GL_RENDER);
    wash_lines = 0;
    for (int i = 0; i < n;) {
        const int tok = (int)buf[(size_t)i++];
        if (tok == GL_LINE_TOKEN || tok == GL_LINE_RESET_TOKEN) {
            wash_lines++;
            i += 6;
        } else if (tok == GL_POLYGON_TOKEN) {
            i += 3 * (int)buf[(size_t)i] + 1;
        } else if (tok == GL_PASS_THROUGH_TOKEN) {
            i += 1;
        } else {
            i += 3;
        }
    }
    // then drawn as the pass draws them, paused so that they move once
    const int paused = mnw.paused;
    mnw.paused = 1;
    __real__Z13plot_vis_washv();
    mnw.paused = paused;
}
}

namespace {

TEST(OutsideView, EngineWashStreamsBackFromThePropeller)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ASSERT_TRUE(fh_start()) << "no window";
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf"));
    fh_calm_air();
    scn.vis_math_level = 5;
    ren.view_menu_TYPE = 1518;  // from behind, where the wash streams
    flt[0].parkbrake = 1.0f;
    fh_throttle_to(1.0f);
    for (int k = 0; k < 60; k++) fh_frame();
    ASSERT_EQ(scn.vis_math_level, 5);

    const flt_struct& f = flt[0];
    const float psi = f.psi * 3.14159265f / 180.0f;
    const float fwd[2] = {std::sin(psi), -std::cos(psi)};
    int live = 0, behind = 0;
    float farthest = 0.0f;
    for (int i = 0; i < SCN_WASH_PARTS; i++) {
        if (!scn.cont_inited[0][i]) continue;
        live++;
        const float dx = scn.cont_xyz[0][i][0] - float(f.dob_x), dz = scn.cont_xyz[0][i][2] - float(f.dob_z);
        // from the propeller, a few metres ahead of the centre of gravity
        const float along = dx * fwd[0] + dz * fwd[1] - 3.0f, across = std::fabs(dx * fwd[1] - dz * fwd[0]);
        behind += along < 0.0f && across < 0.5f * -along + 3.0f;
        farthest = std::min(farthest, along);
    }
    ASSERT_GT(live, 10) << "the propeller's wash at full power";
    EXPECT_GE(behind, live * 9 / 10) << "streaming back along the heading";
    EXPECT_LT(farthest, -1.0f);
    EXPECT_GT(wash_lines, 8 * 10) << "the wash's squares and joins drawn";
}

}  // namespace
