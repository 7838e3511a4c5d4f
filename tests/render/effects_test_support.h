// The effects tests: a real Mesa context at 512 x 512, the palette and
// tables filled, a seeded generator, the ground probe answered by the test
// (tests/render/effects_calls.h) and the records the cases change put back.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "aircraft/aircraft.h"
#include "render/render_local.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "tests/platform/ogl_feedback.h"
#include "tests/render/clouds_calls.h"
#include "tests/render/effects_calls.h"
#include "tests/support/kept_records.h"
#include "world/world.h"
#include "records/rec_atm.h"

class EffectsTest : public ::testing::Test {
protected:
    static constexpr int WIN = 512;

    void SetUp() override
    {
        kept_.keep(ren).keep(atm).keep(mnw).keep(env).keep(con).keep(scn).keep(flt).keep(vec_puf);
        kept_.keep(r_manual_lighting).keep(g_manual_lighting).keep(b_manual_lighting).keep(col_rgb);
        if (!ogl_2d_setup(WIN, WIN)) GTEST_SKIP() << "no OpenGL context";
        set_planet_specs(0);
        env.lat_sou = 34.0f;
        env.lon_wes = -118.0f;
        env.mag_var = 0.0f;
        hl_rand_set_state(12345u);
        ren.current_alpha = 1.0f;
        ren.night_vision_on = 0;
        mnw.prd_FM = 0.05f;
        mnw.first_miss_cycle = 0;
        atm.wind_X_msc = atm.wind_Y_msc = atm.wind_Z_msc = 0.0f;
        for (float& d : atm.set_wind_dir_mag) d = 0.0f;
        flt[0] = flt_struct{};
        vec_puf.clear();
        effects_calls = effects_calls_struct{};
        effects_calls.ground = [](float, float) { return -1000.0f; };
        cloud_calls = cloud_calls_struct{};
        camera(0.0f, 0.0f);
        sky_box(-1e6f, 1e6f);
    }

    void TearDown() override
    {
        effects_calls = effects_calls_struct{};
        kept_.put_back();
    }

    // The camera's final heading and pitch (degrees), its base frame the same.
    static void camera(float psi, float the)
    {
        ren.final_psi = ren.basic_psi = psi;
        ren.final_the = ren.basic_the = the;
        ren.basic_phi = 0.0f;
        ren.cock_the = ren.cock_psi = 0.0f;
        ren.vert1 = ren.vert2 = 0;
        ren.sin_final_psi = std::sin(psi * con.degtorad), ren.cos_final_psi = std::cos(psi * con.degtorad);
        ren.sin_final_the = std::sin(the * con.degtorad), ren.cos_final_the = std::cos(the * con.degtorad);
    }

    // The pass's sky view box, the same on every axis.
    static void sky_box(float lo, float hi)
    {
        for (int k = 0; k < 3; k++) ren.xyz_lo_cone_sky[k] = lo, ren.xyz_hi_cone_sky[k] = hi;
    }

    // Looking straight down on the x-z plane: window x runs east, window y
    // north, `half` metres from the middle to each edge.
    static void top_down(float half)
    {
        glViewport(0, 0, WIN, WIN);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-half, half, -half, half, -1e6, 1e6);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    }

    // The whole window in pixel units, origin at the lower left.
    static void flat_2d()
    {
        glViewport(0, 0, WIN, WIN);
        gl_test_pixel_space(WIN, WIN);
    }

    static std::vector<fb_prim> of_kind(const std::vector<fb_prim>& prims, fb_prim::kind_t kind)
    {
        std::vector<fb_prim> out;
        for (const fb_prim& p : prims)
            if (p.kind == kind) out.push_back(p);
        return out;
    }

    KeptRecords kept_;
};
