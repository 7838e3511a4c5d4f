// The cloud tests: a real Mesa context in a 512 x 512 window (the shadow
// capture needs that much), clear weather with both layers empty, the sun
// straight overhead, and the settings the clouds were built from forgotten,
// so that each case's first cloud_update_vars builds afresh.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "records/rec_atm.h"
#include "render/render_local.h"
#include "sim/sim.h"
#include "tests/platform/ogl_feedback.h"
#include "tests/render/clouds_calls.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

class CloudTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep(ren).keep(atm).keep(mnw).keep(con).keep(env).keep(planexyz);
        kept_.keep(r_manual_lighting).keep(g_manual_lighting).keep(b_manual_lighting);
        if (!ogl_2d_setup(512, 512)) GTEST_SKIP() << "no OpenGL context";
        MACIBM_align_buffers();  // the radar picture is built in the image buffer
        set_planet_specs(0);
        env.lat_sou = 34.0f;
        env.lon_wes = -118.0f;
        // the noise lattice, made once as the program's start-up makes it
        static bool lattice = false;
        if (!lattice) CON_init_randrat(), lattice = true;
        ren.sel_cld_num_rat = ren.sel_cld_rad_rat = 1.0f;
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
        ren.shadow_build_tex = ren.shadow_final_tex = 0;
        ren.shadow_alpha = 0.5f;
        for (int c = 0; c < 3; c++) ren.cld_drk[c] = 0.2f, ren.cld_lgt[c] = 0.9f;
        overhead_light();
        for (int l = 0; l < 2; l++) atm.cld_type[l] = 0;
        atm.base_h_MSL[0] = 1000.0f, atm.tops_h_MSL[0] = 2000.0f;
        atm.base_h_MSL[1] = 5000.0f, atm.tops_h_MSL[1] = 6000.0f;
        atm.rain_set = atm.tstm_set = 0.0f;
        atm.weather_seed = 7;
        atm.prim_layer = 0;
        atm.vis_sky = 20000.0f;
        atm.strike_alpha = 0.0f;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        cloud_calls = cloud_calls_struct{};
        cloud_forget_settings();
    }

    void TearDown() override { kept_.put_back(); }

    // The light straight overhead.
    static void overhead_light()
    {
        ren.sin_azi_any = 0.0f, ren.cos_azi_any = 1.0f;
        ren.sin_dec_any = 0.0f, ren.cos_dec_any = 1.0f;
    }

    // The field's geometry and shadow textures, every bucket empty.
    static void empty_field()
    {
        cloud_init_once();
        ren.cld_buc00_origin_x = ren.cld_buc00_origin_z = 0.0f;
        for (auto& col : puff_buck)
            for (puff_buck_struct& b : col) {
                b.puff_number = b.p1 = b.p2 = 0;
                b.puff.clear();
                b.view_index.clear();
                b.shad_index.clear();
            }
    }

    // Adds a puff to bucket (bi, bj) at bucket-local (x, y, z), radius r.
    static puff_struct& add_puff(int bi, int bj, float x, float y, float z, float r)
    {
        puff_buck_struct& b = puff_buck[bi][bj];
        puff_struct p = zero_puff;
        p.xyzr[0] = x, p.xyzr[1] = y, p.xyzr[2] = z, p.xyzr[3] = r;
        b.puff.push_back(p);
        b.puff_number = int(b.puff.size());
        b.view_index.push_back(b.puff_number - 1);
        b.shad_index.push_back(b.puff_number - 1);
        return b.puff.back();
    }

    KeptRecords kept_;
};
