// The built-in objects: navaid antennas and huts, control towers, hangars,
// buildings, radio and cooling towers and smoke stacks, generated as commands.
#include <cmath>

#include "world/world_local.h"

// Texture slots of the world images the built-in objects use.
static constexpr int TEX_BUILDINGS = 190;
static constexpr int TEX_BUILDINGS_LIT = 191;
static constexpr int TEX_SURFACES = 193;

// Light colour codes: pulsing red and strobe.
static constexpr float LITE_PULSE = 9.9f;
static constexpr float LITE_STROBE = 9.8f;

// The one-degree tables, 0 ... 360 degrees.
static float def_sin(int deg) { return lookup_sin[deg]; }
static float def_cos(int deg) { return lookup_cos[deg]; }

// One ring strip: for the angles 0, step, ..., 360 a normal, the upper ring
// point (r_t, y_t) and the lower (r_b, y_b); s alternates 0.25 / 0 by step.
static void def_round_strip(int M, int L, int* C, int step, float r_b, float y_b, float t_b, float r_t,
                            float y_t, float t_t)
{
    build_cmd(M, L, C, OBJ_QUAD_STRIP);
    for (int a = 0, k = 0; a <= 360; a += step, k++) {
        const float s = (k % 2 == 0) ? 0.25f : 0.0f;
        build_cmd(M, L, C, OBJ_NORMAL);
        build_cmd(M, L, C, OBJ_TEX_VRT);
        float* u = vec_mod[M].vec_lod[L].vec_act[*C].dat;
        u[0] = r_t * def_sin(a);
        u[1] = y_t;
        u[2] = -r_t * def_cos(a);
        u[3] = s;
        u[4] = t_t;
        build_cmd(M, L, C, OBJ_TEX_VRT);
        float* d = vec_mod[M].vec_lod[L].vec_act[*C].dat;
        d[0] = r_b * def_sin(a);
        d[1] = y_b;
        d[2] = -r_b * def_cos(a);
        d[3] = s;
        d[4] = t_b;
    }
    build_cmd(M, L, C, OBJ_END);
}

// A braced tower mast: three legs of height h_top and brace triangles.
static void def_mast_legs(int M, int L, int* C, float h_top, float r, float g, float b)
{
    build_obs_line(M, L, C, 0, 0, -1, 0, h_top, -1, r, g, b);
    build_obs_line(M, L, C, -0.9f, 0, 0.5f, -0.9f, h_top, 0.5f, r, g, b);
    build_obs_line(M, L, C, 0.9f, 0, 0.5f, 0.9f, h_top, 0.5f, r, g, b);
}

static void def_brace(int M, int L, int* C, float h, float c)
{
    build_obs_line(M, L, C, 0, h, -1, 0.9f, h, 0.5f, 0.8f, c, c);
    build_obs_line(M, L, C, 0.9f, h, 0.5f, -0.9f, h, 0.5f, 0.8f, c, c);
    build_obs_line(M, L, C, -0.9f, h, 0.5f, 0, h, -1, 0.8f, c, c);
}

// Four roof-corner lights at half-width w, height h.
static void def_corner_lights(int M, int L, int* C, float w, float h, float r, float g, float b)
{
    build_obs_point(M, L, C, -w, h, -w, r, g, b);
    build_obs_point(M, L, C, w, h, -w, r, g, b);
    build_obs_point(M, L, C, -w, h, w, r, g, b);
    build_obs_point(M, L, C, w, h, w, r, g, b);
}

void build_default_object(int object_type, float dh, const std::string& path, int M, int L, int* C)
{
    vec_mod_struct& mod = vec_mod[M];
    switch (object_type) {
    case 9: {  // NDB antenna: a 15 m mast and 18 top wires
        mod.tex1 = TEX_SURFACES;
        build_obs_cube(M, L, C, 0.2f, 0, 0.2f, 0.2f, 15, 0.2f, 0, 9, 0, 1);
        for (int i = 0; i < 18; i++)
            build_obs_line(M, L, C, 0, 14.8f, 0, 4.0f * def_cos(20 * i), 14.8f, 4.0f * def_sin(20 * i),
                           0.5f, 0.5f, 0.5f);
        break;
    }
    case 10: {  // VOR station: round building, rim and antenna cone
        mod.tex1 = TEX_SURFACES;
        static const float ring[5][4] = {
            {7, 0, 7, 6}, {7, 6, 9, 6}, {9, 6, 9, 7}, {9, 7, 4, 7}, {4, 7, 0.1f, 16}};
        for (const auto& r : ring) def_round_strip(M, L, C, 45, r[0], r[1], 0.0f, r[2], r[3], 0.5f);
        break;
    }
    case 11: {  // localizer: seven elements on legs
        mod.tex1 = TEX_SURFACES;
        for (int i = -3; i <= 3; i++) {
            const float x = 2.0f * float(i);
            build_obs_cube(M, L, C, 0.4f, 1, 2, 0.4f, 1.5f, 2, x, 11, 0, 1);
            build_obs_line(M, L, C, x, 0, 1.8f, x, 1, 1.8f, 0.8f, 0.8f, 0.8f);
            build_obs_line(M, L, C, x, 0, -1.8f, x, 1, -1.8f, 0.8f, 0.8f, 0.8f);
        }
        break;
    }
    case 12: {  // glide slope: hut and a 14 m red and white mast
        mod.tex1 = TEX_SURFACES;
        build_obs_cube(M, L, C, 2, 0, 2, 2, 4, 2, 4, 12, 0, 1);
        def_mast_legs(M, L, C, 14, 0.8f, 0.1f, 0.1f);
        for (int k = 1; k <= 14; k++) def_brace(M, L, C, float(k), ((k / 3) % 2 == 0) ? 0.8f : 0.1f);
        break;
    }
    case 13: {  // marker beacon: hut, mast and a V antenna with cross bars
        mod.tex1 = TEX_SURFACES;
        build_obs_cube(M, L, C, 1.5f, 0, 1.5f, 1.5f, 3, 1.5f, 4, 13, 0, 1);
        build_obs_cube(M, L, C, 0.2f, 0, 0.2f, 0.2f, 4.1f, 0.2f, 0, 13, 0, 1);
        build_obs_line(M, L, C, 0, 4, 0, -4, 8, 0, 0.4f, 0.4f, 0.4f);
        build_obs_line(M, L, C, 0, 4, 0, 4, 8, 0, 0.4f, 0.4f, 0.4f);
        static const float bar[8][3] = {{-4, 8, 1}, {-3, 7, 1.2f}, {-2, 6, 1.4f}, {-1, 5, 1.6f}, {1, 5, 1.6f}, {2, 6, 1.4f}, {3, 7, 1.2f}, {4, 8, 1}};
        for (const auto& b : bar) build_obs_line(M, L, C, b[0], b[1], -b[2], b[0], b[1], b[2], 0.4f, 0.4f, 0.4f);
        break;
    }
    case 3: {  // radio tower: hut, legs, banded braces, pulsing lights and a top strobe
        mod.mod_type = 2;
        mod.tex1 = TEX_SURFACES;
        build_obs_cube(M, L, C, 1.5f, 0, 1.5f, 1.5f, 3, 1.5f, 4, 13, 0, 1);
        def_mast_legs(M, L, C, dh, 0.8f, 0.8f, 0.8f);
        for (int h = 2; float(h) < dh; h += 3) def_brace(M, L, C, float(h), ((h / 10) % 2 == 0) ? 0.8f : 0.1f);
        for (int h = 2; float(h) < dh; h += 10)
            build_obs_point(M, L, C, 0, float(h), 0, LITE_PULSE, LITE_PULSE, LITE_PULSE);
        build_obs_point(M, L, C, 0, dh, 0, LITE_STROBE, LITE_STROBE, LITE_STROBE);
        break;
    }
    case 2: {  // building block under 300 ft
        mod.tex1 = TEX_BUILDINGS;
        mod.tex2 = TEX_BUILDINGS_LIT;
        mod.mod_type = 2;
        const float w = 0.3f * dh;
        build_obs_cube(M, L, C, w, 0, w, w, dh, w, 0, 2, 0, 1);
        break;
    }
    case 6: {  // smoke stack with black smoke and four pulsing lights
        mod.mod_type = 2;
        mod.tex1 = TEX_SURFACES;
        def_round_strip(M, L, C, 45, 0.05f * dh, 0, 0.5f, 0.025f * dh, dh, 1.0f);
        build_cmd(M, L, C, OBJ_SMOKE_BLACK);
        float* d = vec_mod[M].vec_lod[L].vec_act[*C].dat;
        d[0] = 0;
        d[1] = dh - 2.0f;
        d[2] = 0;
        d[3] = 4;
        def_corner_lights(M, L, C, 0.025f * dh, dh + 1.0f, LITE_PULSE, LITE_PULSE, LITE_PULSE);
        break;
    }
    case 1: {  // control tower: shaft, widening cab, cab roof with a hard top
        mod.tex1 = TEX_BUILDINGS;
        mod.tex2 = TEX_BUILDINGS_LIT;
        build_obs_cube(M, L, C, 3, 0, 3, 3, dh - 2, 3, 0, 1, 0, 0);
        build_obs_cube(M, L, C, 3, dh - 2, 3, 5, dh + 2, 5, 0, 1, 1, 0);
        build_obs_cube(M, L, C, 5, dh + 2, 5, 3, dh + 3.5f, 3, 0, 1, 2, 1);
        break;
    }
    case 90:
    case 91:
    case 92:
    case 93:
    case 105: {  // tall building or helipad building with roof-corner lights
        mod.tex1 = TEX_BUILDINGS;
        mod.tex2 = TEX_BUILDINGS_LIT;
        const float w = 0.15f * dh;
        build_obs_cube(M, L, C, w, 0, w, w, dh, w, 0, object_type, 0, 1);
        float r = 1, g = 1, b = 1;
        if (float(hl_rand()) / float(hl_rand_max) < 0.25f) r = g = b = LITE_PULSE;
        if (float(hl_rand()) / float(hl_rand_max) < 0.25f) r = g = b = LITE_STROBE;
        if (float(hl_rand()) / float(hl_rand_max) < 0.25f) g = b = 0.1f;
        def_corner_lights(M, L, C, w, dh + 1.0f, r, g, b);
        break;
    }
    case 5: {  // cooling tower: five strips, a top disc, white smoke and strobes
        mod.mod_type = 2;
        mod.tex1 = TEX_SURFACES;
        static const float ring[5][4] = {{0.45f, 0, 0.35f, 0.2f},
                                         {0.35f, 0.2f, 0.30f, 0.4f},
                                         {0.30f, 0.4f, 0.27f, 0.6f},
                                         {0.27f, 0.6f, 0.28f, 0.8f},
                                         {0.28f, 0.8f, 0.32f, 1.0f}};
        for (const auto& r : ring)
            def_round_strip(M, L, C, 30, r[0] * dh, r[1] * dh, 0.5f, r[2] * dh, r[3] * dh, 1.0f);
        build_cmd(M, L, C, OBJ_POLYGON);
        build_cmd(M, L, C, OBJ_NORMAL);
        for (int a = 0; a <= 360; a += 30) {
            build_cmd(M, L, C, OBJ_TEX_VRT);
            float* v = vec_mod[M].vec_lod[L].vec_act[*C].dat;
            v[0] = 0.32f * dh * def_sin(a);
            v[1] = dh;
            v[2] = -0.32f * dh * def_cos(a);
            v[3] = 0.125f * def_sin(a) + 0.125f;
            v[4] = 0.25f * def_cos(a) + 0.75f;
        }
        build_cmd(M, L, C, OBJ_END);
        build_cmd(M, L, C, OBJ_SMOKE_WHITE);
        float* d = vec_mod[M].vec_lod[L].vec_act[*C].dat;
        d[0] = 0;
        d[1] = dh - 2.0f;
        d[2] = 0;
        d[3] = 20;
        for (int a = 0; a <= 360; a += 30)
            build_obs_point(M, L, C, -0.33f * dh * def_sin(a), dh + 1.0f, -0.33f * dh * def_cos(a), LITE_STROBE,
                            LITE_STROBE, LITE_STROBE);
        break;
    }
    case 94: {  // hangar: walls, eaves and a sloping roof with a flat hard top
        mod.tex1 = TEX_SURFACES;
        build_obs_cube(M, L, C, 10, 0, 20, 10, 5, 20, 0, 94, 0, 0);
        build_obs_cube(M, L, C, 10, 5, 20, 10.5f, 5.1f, 20, 0, 94, 0, 0);
        build_obs_cube(M, L, C, 10.5f, 5.1f, 20, 1, 6.5f, 20, 0, 94, 0, 1);
        break;
    }
    default:
        __MACIBM_alert(0, "Invalid object type!", "path:", path, "", ALERT_FATAL, "IO_OBJ", __LINE__);
        return;
    }
}
