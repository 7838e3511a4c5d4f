// The render tests: a real Mesa context at 1024 x 768, the user's aircraft
// level at the region's origin in the forward view without panel, and the
// recording wrappers of tests/render/render_calls.h switched on.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>

#include "aircraft/aircraft.h"
#include "cockpit_io/cockpit_io.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/platform/ogl_feedback.h"
#include "tests/render/render_calls.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep(ren).keep(flt).keep(veh).keep(net).keep(atc).keep(mnw).keep(stg).keep(stl).keep(atm).keep(env);
        kept_.keep(r_manual_lighting).keep(g_manual_lighting).keep(b_manual_lighting);
        if (!ogl_2d_setup(1024, 768)) GTEST_SKIP() << "no OpenGL context";
        gl_test_screen(1024, 768);
        MACIBM_align_buffers();  // as the program's start: the frame's image work uses them
        set_planet_specs(0);
        env.lat_sou = 34.0f;
        env.lon_wes = -118.0f;
        std::memset(static_cast<void*>(&ren), 0, sizeof ren);
        ren.num_tex_units = 4;
        ren.FOV = 45.0f;
        ren.zoom_req = ren.zoom_act = 1.0f;
        ren.circ_dist = 50.0f;
        ren.view_type_act = 1525;
        ren.view_menu_TYPE = ren.view_menu_ACTION = -1;
        ren.ground_is_vis = 1;
        ren.current_alpha = 1.0f;
        ren.local_y_vp = -1000.0f;
        ren.pan_brt = ren.ins_brt = ren.hud_brt = 0.75f;
        flt[0] = flt_struct{};
        flt[0].cos_the = flt[0].cos_psi = flt[0].cos_phi = 1.0f;
        flt[0].dob_y = 100.0;
        veh[0].size_tot = 10.0f;
        veh[0].size_x = 10.0f;
        for (int s = 0; s < 300; s++) veh[0].ins_type[s] = 0;
        for (int w = 0; w < 25; w++) veh[0].wpn[w].type = veh[0].wpn[w].free_flyer = veh[0].wpn[w].action_mode = 0;
        net = inet_struct{};
        atc.menu_up = 0;
        mnw.top_win = 0;
        mnw.prd_FM = 0.02f;
        mnw.first_miss_cycle = 0;
        mnw.replay_mode = 0;
        mnw.movie_in_prog = 0;
        mnw.paused = 0;
        mnw.mouse_clicked = mnw.now_dragging = 0;
        mnw.mouse_is_joy = 0;
        mnw.has_joy = 1;
        mnw.look_up = 0.0f;
        mnw.look_down_deg_req = mnw.look_down_deg_act = 0.0f;
        mnw.typing_message = 0;
        for (int i = 0; i < MNW_DATA_ROWS; i++) mnw.Breal[i] = 0;
        for (int& p : mnw.Psumm) p = 0;
        stg.draw_g_load = 1;
        stg.warn_text = 1;
        stg.text_out = 0;
        stl.has_text_disp = stl.show_text_disp = 0;
        stl.has_checklist = stl.show_checklist = 0;
        atm.vis_ground = 20000.0f;
        // clear air with the clouds out of the way, noon at the equinox on
        // the equator (the sun straight overhead), a charged battery
        atm.vis_rep = 20000.0f;
        atm.vis_frmult = 1.0f;
        atm.prim_layer = 0;
        for (int i = 0; i < 2; i++) atm.cld_type[i] = 0, atm.base_h_MSL[i] = atm.tops_h_MSL[i] = 10000.0f;
        atm.strike_alpha = 0.0f;
        mnw.zulu_time = mnw.locl_time = 12.0f * 3600.0f;
        mnw.locl_date_jan1 = 262;
        stg.battery = 1;
        veh[0].num_engines = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        atm.rain_rat_amb = atm.snow_rat_amb = atm.hail_rat_amb = 0.0f;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
        render_calls_reset();
    }

    void TearDown() override
    {
        render_calls.record = false;
        kept_.put_back();
    }

    // One frame of the flight window.
    static void frame() { WORLD_scene_all_cases(); }

    // Runs `n` renders of the camera alone at frame period dt.
    static void camera(int n, float dt = 0.02f)
    {
        mnw.prd_FM = dt;
        for (int k = 0; k < n; k++) WORLD_view_per_frame();
    }

    // Asks for a view type or action as the menu command does.
    static void request(int id)
    {
        if ((id >= 1501 && id <= 1503) || (id >= 1527 && id <= 1537))
            ren.view_menu_ACTION = id;
        else
            ren.view_menu_TYPE = id;
    }

    // The records the cases change, put back when each ends.
    KeptRecords kept_;
};
