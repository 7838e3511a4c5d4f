// A synthetic sea region for the ship and wake tests: the whole grid water
// at height 0, 100 m between grid points, the region's centre at the
// origin; a wide view footprint round the origin, and clean ship, wake and
// navaid records. Records touched are kept and put back.
#pragma once

#include <cmath>
#include <cstring>

#include "records/rec_atc.h"
#include "records/rec_atm.h"
#include "records/rec_navdb.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "tests/aircraft_draw/ad_effects_fixture.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

constexpr float kSeaStep = 100.0f;
constexpr int kSeaI0 = 225, kSeaJ0 = 200;  // the grid point at the origin

// Grid cell (i east, j north) under a point of the region frame.
inline int sea_cell_i(float x) { return int(std::floor(x / kSeaStep)) + kSeaI0; }
inline int sea_cell_j(float z) { return int(std::floor(-z / kSeaStep)) + kSeaJ0; }

// The view footprint: a square of +-half metres round the origin.
inline void sea_footprint(float half)
{
    ren.x0_cone_ground = -half, ren.z0_cone_ground = half;
    ren.x1_cone_ground = -half, ren.z1_cone_ground = -half;
    ren.x2_cone_ground = half, ren.z2_cone_ground = -half;
    ren.x3_cone_ground = half, ren.z3_cone_ground = half;
}

struct SeaRegion {
    KeptRecords kept;
    bool gl = false;

    void set_up()
    {
        kept.keep(env).keep(atm).keep(ren).keep(stg).keep(mnw).keep(atc).keep(scn).keep(flt).keep(dis_fog_avail);
        kept.keep(landuse).keep(planexyz).keep(vec_nav).keep(ship_cell_i).keep(ship_cell_j);
        gl = draw_fixture();
        fx_randrat();
        env.planet = 0;
        env.lat_sou = 34.0f, env.lon_wes = -118.0f;
        env.lo_x = -kSeaI0 * kSeaStep, env.hi_x = (regn_imax[0] - kSeaI0) * kSeaStep;
        env.lo_z = -(regn_jmax[0] - kSeaJ0) * kSeaStep, env.hi_z = kSeaJ0 * kSeaStep;
        for (int i = 0; i < REGN_DIM_I; i++)
            for (int j = 0; j < REGN_DIM_J; j++) {
                landuse[i][j] = 14;
                planexyz[i][j][0] = float(i - kSeaI0) * kSeaStep;
                planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = -float(j - kSeaJ0) * kSeaStep;
            }
        for (int n = 0; n < 6; n++) {
            env.boat_x[n] = env.boat_z[n] = -9.9e9f;  // away, as a region load leaves them
            env.boat_y[n] = env.boat_psi[n] = env.boat_the[n] = env.boat_phi[n] = 0.0f;
            env.boat_vpsi[n] = env.boat_vthe[n] = env.boat_vphi[n] = 0.0f;
            ship_cell_i[n] = ship_cell_j[n] = 0;
        }
        std::memset(static_cast<void*>(&scn), 0, sizeof scn);
        env.over_carr = env.over_frig = env.over_obs = 0;
        stg.drawboats = 1;
        stg.drawtexlites = 0;
        stg.wired = stg.cat_waiting = stg.cat_inprog = stg.arrest_gear = 0;
        mnw.replay_mode = 0;
        mnw.paused = 0;
        mnw.prd_FM = 0.5f;
        mnw.totl_time = 0.0f;
        atm.wave_height = 0.0f;
        atm.vis_ground = 100000.0f;
        dis_fog_avail = 0;
        ren.lite_rat_on = 0.0f;
        ren.zoom_act = 1.0f;
        ren.current_alpha = 1.0f;
        ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
        ren.final_psi = ren.final_the = 0.0f;
        ren.DL_carr = 0;
        sea_footprint(20000.0f);
        // the aircraft far off, airborne
        flt[0].dob_x = flt[0].dob_z = 15000.0;
        flt[0].V_msc = 50.0f;
        flt[0].onground_any = flt[0].onground_all = 0;
        vec_nav.assign(6, zero_nav);
        ren.DL_frig = ren.DL_opla = ren.DL_orig = 0;
        if (gl)
            for (auto build : {build_a_carr, build_a_frig, build_a_opla, build_a_orig}) build_tables(build);
    }

    // A model's tables as the start-up leaves them (the model's commands go
    // nowhere: feedback mode with the result dropped).
    static void build_tables(void (*build)())
    {
        static std::vector<GLfloat> buf(1 << 20);
        glFeedbackBuffer(GLsizei(buf.size()), GL_3D, buf.data());
        glRenderMode(GL_FEEDBACK);
        build();
        glRenderMode(GL_RENDER);
    }

    // Model `build` recorded into a display list as the start-up does it.
    static int compile(void (*build)())
    {
        OGL_setstate(OGL_FOG_ON, 1, OGL_LIT_ON, OGL_AL_NONE, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
        OGL_setcolorINDEX(43, 1.0f);
        OGL_bind(225, 0);
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        build();
        glEndList();
        return int(list);
    }
};
