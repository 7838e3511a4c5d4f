// The runway tests: one airport at 100 m in an Earth region at (40, -121),
// runways added by designator, size, surface and lighting code, and the
// strips and lights built the way the region loader builds them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "render/render.h"
#include "world/world.h"

struct rwy_spec {
    const char* num;
    float len, width;
    int surf = 162;
    int markings = 3;
    float disp = 0.0f, blast = 0.0f;
    int code = 111111;
    float psi = 90.0f;
    float lat = 40.5f, lon = -119.5f;  // the region's reference point
};

class RunwayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CON_init_tables();
        env.planet = 0;
        set_planet_specs(0);
        env.lat_sou = 40.0f;
        env.lon_wes = -121.0f;
        ren.ground_is_vis = 1;
        vec_apt.clear();
        vec_rwy_geo.clear();
        vec_apt_struct a = zero_apt;
        a.h = 100.0f;
        vec_apt.push_back(a);
    }
    void TearDown() override
    {
        vec_apt.clear();
        vec_rwy_geo.clear();
    }

    static int add(const rwy_spec& s)
    {
        vec_rwy_struct r = zero_rwy;
        std::memset(r.num_str, 0, sizeof r.num_str);
        std::strncpy(r.num_str, s.num, 3);
        r.len = s.len;
        r.width = s.width;
        r.surf_tex = s.surf;
        r.markings = s.markings;
        r.disp = s.disp;
        r.blast = s.blast;
        r.code = s.code;
        r.psi_true = s.psi;
        r.lat = s.lat;
        r.lon = s.lon;
        vec_apt[0].rwy.push_back(r);
        return int(vec_apt[0].rwy.size()) - 1;
    }
    // All strips of the airport, then all lights, as the loader calls them.
    static void build(bool lights = true)
    {
        vec_rwy_geo.clear();
        std::vector<vec_rwy_struct>& rw = vec_apt[0].rwy;
        for (std::size_t k = 0; k < rw.size(); k++) {
            rw[k].geo_ind = int(vec_rwy_geo.size());
            set_up_runway_geo(0, int(k), rw[k].geo_ind);
        }
        if (lights)
            for (std::size_t k = 0; k < rw.size(); k++) set_up_runway_lit(0, int(k), rw[k].geo_ind);
    }
    static const std::vector<vec_rwy_pol_struct>& pieces(int k)
    {
        return vec_rwy_geo[std::size_t(k)].vec_rwy_pol;
    }
    static const std::vector<vec_apt_lit_struct>& lights(int k)
    {
        return vec_rwy_geo[std::size_t(k)].vec_apt_lit;
    }
    static int count(int k, int color)
    {
        int n = 0;
        for (const vec_apt_lit_struct& l : lights(k)) n += l.color == color;
        return n;
    }
    static float dist(const float* a, const float* b)
    {
        return std::hypot(a[0] - b[0], a[2] - b[2]);
    }
    // The middle of piece s.
    static void mid(int k, int s, float* out)
    {
        const vec_rwy_pol_struct& p = pieces(k)[std::size_t(s)];
        for (int c = 0; c < 3; c++) out[c] = 0.5f * (p.xyz[0][c] + p.xyz[1][c]);
    }
};
