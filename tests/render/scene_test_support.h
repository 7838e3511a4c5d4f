// The scene set-up tests: the render fixture with clear default weather, a
// 1024 x 768 window, the eye 100 m over flat ground at the region's origin,
// noon at the equinox, and a flat 100-m grid under the region.
#pragma once

#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "render/render_local.h"
#include "tests/render/render_load_calls.h"
#include "tests/render/render_test_support.h"

class SceneTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        kept_.keep(planexyz);
        atm.vis_rep = 20000.0f;
        atm.vis_frmult = 1.0f;
        atm.prim_layer = 0;
        for (int i = 0; i < 2; i++) atm.cld_type[i] = 0, atm.base_h_MSL[i] = atm.tops_h_MSL[i] = 0.0f;
        atm.strike_alpha = 0.0f;
        atm.strike_distance = 40.0f;
        atm.vis_sky = 20000.0f;
        mnw.x_res_now = 1024;
        mnw.y_res_now = 768;
        mnw.is_veritor = 0;
        mnw.zulu_time = 12.0f * 3600.0f;
        mnw.locl_time = 12.0f * 3600.0f;
        mnw.locl_date_jan1 = 80;
        ren.view_xyz[0] = ren.view_xyz[2] = 0.0f;
        ren.view_xyz[1] = 100.0f;
        ren.view_ele = 100.0f;
        ren.local_y_vp = 0.0f;
        ren.wpn_to_track = -1;
        ren.final_psi = ren.final_the = 0.0f;
        ren.sin_final_psi = 0.0f;
        ren.cos_final_psi = 1.0f;
        stg.numacf = 1;
        render_load_calls.record = true;
        render_load_calls.planes = 1;
        // a flat grid of 100-m cells, the region's origin at its middle
        for (int i = 0; i < REGN_DIM_I; i++)
            for (int j = 0; j < REGN_DIM_J; j++) {
                planexyz[i][j][0] = 100.0f * float(i - 225);
                planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = -100.0f * float(j - 200);
            }
        env.lo_x = -22500.0f, env.hi_x = 22500.0f;
        env.lo_z = -20000.0f, env.hi_z = 20000.0f;
        ren.ic_plot = ren.jc_plot = ren.i1_plot = ren.i2_plot = ren.j1_plot = ren.j2_plot = 0;
    }

    void TearDown() override
    {
        render_load_calls.record = false;
        render_load_calls.planes = 2;
        RenderTest::TearDown();
    }

    // The set-up stage's atmosphere steps at the present eye.
    static scene_pass atmosphere()
    {
        scene_pass sp{};
        scene_density(&sp);
        scene_visibility(&sp);
        scene_distances(&sp);
        scene_view_fov(&sp);
        scene_sky_weights(&sp);
        return sp;
    }

    // Places the eye at elevation ele, h metres above the ground.
    static void eye(float ele, float h)
    {
        ren.view_ele = ele;
        ren.view_xyz[1] = ele;
        ren.local_y_vp = ele - h;
    }
};
