// Airports built by hand for the airports' pass: local airports with strips
// of any heading, a view cone that sees the whole region, and the records
// the pass reads and writes kept and put back.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "sim/sim_stg.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/scenery_objects/objects_cover_calls.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

class AirportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep(ren).keep(stg).keep(scn).keep(env).keep(msc).keep(flt[0]).keep(con).keep(atm).keep(mnw).keep(net);
        kept_.keep(vec_apt).keep(vec_rwy_geo).keep(apt_lcl_to_wrl).keep(apt_lcl_max).keep(dis_fog_avail);
        kept_.keep(scene_fog_end).keep(apt_lcl).keep(apt_wrl).keep(rwy_wrl);
        have_gl_ = draw_fixture();
        // the surface pass leaves its polygon offset on, which moves the
        // depths feedback reports
        if (have_gl_) OGL_poly_offset(0);
        cover_calls = cover_calls_struct{};
        cover_calls.record = true;
        cover_calls.real_airports = true;
        apt_sweep_reset();
        vec_apt.clear();
        vec_rwy_geo.clear();
        apt_lcl_max = -1;
        // a footprint over the whole region, no distance fog
        view_box(-40000.0f, -40000.0f, 40000.0f, 40000.0f);
        env.lo_x = env.lo_z = -50000.0f;
        env.hi_x = env.hi_z = 50000.0f;
        env.planet = 0;
        env.mag_var = 0.0f;
        env.lat_sou = 34.0f, env.lon_wes = -118.0f;
        con.planet_rad = 6378145.0f;
        atm.vis_ground = 20000.0f;
        dis_fog_avail = 0;
        scene_fog_end = 0.0f;
        msc.loc_apt_wrl = msc.loc_apt_lcl = -1;
        std::memcpy(msc.apt_id_str, "----", 5);
        mnw.first_miss_cycle = 0;
        mnw.prd_FM = 0.05f;
        flt[0].dob_lat = flt[0].dob_lon = 80.0;
        flt[0].dob_x = flt[0].dob_z = 99999.0;
        con.sl_T_cel = 15.0f;
        atm.rain_set = 0.0f;
        atm.set_wind_dir_mag[0] = 0.0f;
        atm.wind_X_msc = atm.wind_Z_msc = 0.0f;
        atm.vis_rep = 40000.0f;
        atm.cld_type[0] = 0;
        ren.plot_lan_litemap = 0;
        ren.shadow_final_tex = 0;
        ren.lite_rat_on = 0.0f;
        ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
        ren.local_y_vp = 0.0f;
        stg.arrest_gear = stg.wired = 0;
        stg.trap_accel = 0.0f;
        stg.drawtexlites = 0;
        ren.zoom_act = 1.0f;
        ren.apt_lite_rat = 1.0f;
        net.getting_terrain = 0;
    }
    void TearDown() override
    {
        cover_calls = cover_calls_struct{};
        apt_sweep_reset();
        if (have_gl_) OGL_poly_offset(0);
        kept_.put_back();
    }

    // The footprint as a box, corners clockwise on a north-up map.
    static void view_box(float x0, float z0, float x1, float z1)
    {
        ren.x0_cone_ground = x0, ren.z0_cone_ground = z0;
        ren.x1_cone_ground = x1, ren.z1_cone_ground = z0;
        ren.x2_cone_ground = x1, ren.z2_cone_ground = z1;
        ren.x3_cone_ground = x0, ren.z3_cone_ground = z1;
    }
    // A local airport of `type` whose runway 0 lies at (lat, lon); its index.
    static int airport(int type, const char* id, float lat = 0.0f, float lon = 0.0f)
    {
        vec_apt_struct a{};
        a.apt_type = type;
        a.inreg = 1;
        std::strncpy(a.apt_id, id, 5);
        vec_apt.push_back(a);
        const int w = int(vec_apt.size()) - 1;
        apt_lcl_to_wrl[++apt_lcl_max] = w;
        ref_lat_ = lat, ref_lon_ = lon;
        return w;
    }
    // A strip of airport a from (x, z) along heading psi, one cross-section
    // every `step` metres, `width` wide; its runway index.
    static int strip(int a, const char* num, int surf, const std::vector<int>& tex, float x, float z, float psi = 0.0f,
                     float step = 100.0f, float width = 40.0f)
    {
        vec_rwy_struct r{};
        std::strncpy(r.num_str, num, 4);
        r.surf_tex = surf;
        r.psi_true = psi;
        r.width = width;
        r.len = step * float(tex.size() - 1);
        r.roughness = 0.25f;
        r.lat = ref_lat_, r.lon = ref_lon_;
        r.geo_ind = int(vec_rwy_geo.size());
        vec_rwy_geo.push_back(vec_rwy_geo_struct{});
        const float s = std::sin(psi * 0.0174532925f), c = std::cos(psi * 0.0174532925f);
        for (std::size_t k = 0; k < tex.size(); k++) {
            vec_rwy_pol_struct p{};
            p.tex = tex[k];
            const float along = step * float(k);
            for (int side = 0; side < 2; side++) {
                const float across = (side == 0 ? -0.5f : 0.5f) * width;
                p.xyz[side][0] = x + along * s + across * c;
                p.xyz[side][2] = z - along * c + across * s;
            }
            vec_rwy_geo.back().vec_rwy_pol.push_back(p);
        }
        vec_apt[std::size_t(a)].rwy.push_back(r);
        return int(vec_apt[std::size_t(a)].rwy.size()) - 1;
    }
    static vec_rwy_struct& rwy(int a, int r) { return vec_apt[std::size_t(a)].rwy[std::size_t(r)]; }

    KeptRecords kept_;
    bool have_gl_ = false;
    static inline float ref_lat_ = 0.0f, ref_lon_ = 0.0f;
};
