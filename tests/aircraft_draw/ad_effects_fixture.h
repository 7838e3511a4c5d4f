// Lights, discs, flames, force vectors and weapons read back in metres: the
// draw fixture's box, the sprites folded into boxes, the lines and points
// of a capture, and the puffs and chutes the drawing asked for.
#pragma once

#include <GL/gl.h>

#include <vector>

#include "records/rec_stg.h"
#include "sim/sim_stg.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"

// One camera-facing square: centre and half-size in metres, colour, and
// whether it shows the star-shaped cell of the light image.
struct fx_sprite {
    float x, y, half;
    float r, g, b, a;
    bool star;
    bool cell;  // spans exactly one 0.25 x 0.5 cell of the light image
};

inline std::vector<fx_sprite> fx_sprites(const std::vector<fb_prim>& prims)
{
    const float k = 2.0f * kDrawBox / 1000.0f;
    std::vector<fx_sprite> out;
    for (const fb_box& q : fb_boxes(prims, fb_fold::place_and_colour))
        out.push_back({0.5f * (q.x0 + q.x1) * k - kDrawBox, 0.5f * (q.y0 + q.y1) * k - kDrawBox,
                       0.25f * ((q.x1 - q.x0) + (q.y1 - q.y0)) * k, q.r, q.g, q.b, q.a, q.s0 >= 0.25f * 512.0f - 0.5f,
                       std::fabs(q.s1 - q.s0 - 128.0f) < 0.5f && std::fabs(q.t1 - q.t0 - 256.0f) < 0.5f});
    return out;
}

struct fx_line {
    draw_pt a, b;
    float r, g, bl;
};

inline std::vector<fx_line> fx_lines(const std::vector<fb_prim>& prims)
{
    std::vector<fx_line> out;
    for (const fb_prim& p : prims)
        if (p.kind == fb_prim::LINE)
            out.push_back({draw_metres(p.v[0]), draw_metres(p.v[1]), p.v[0].r, p.v[0].g, p.v[0].b});
    return out;
}

inline std::vector<draw_pt> fx_points(const std::vector<fb_prim>& prims)
{
    std::vector<draw_pt> out;
    for (const fb_prim& p : prims)
        if (p.kind == fb_prim::POINT) out.push_back(draw_metres(p.v[0]));
    return out;
}

// The seeded ratio table the start-up fills, filled once.
inline void fx_randrat()
{
    static const bool filled = [] {
        CON_init_randrat();
        return true;
    }();
    (void)filled;
}

// The user's bus live (battery on one engine's bus at `volt`).
inline void fx_power(float volt)
{
    stg.battery = 1;
    veh[0].num_engines = 1;
    flt[0].ENGN_bat_volt[0] = volt;
}

// What the drawing handed to the puff system and the chute drawing.
struct fx_puff {
    float x, y, z, vx, vy, vz, size;
    int color;
    float alpha;
};
struct fx_chute {
    float xyz[3], vec[3], S, rat;
};
struct fx_calls_struct {
    std::vector<fx_puff> puffs;
    std::vector<fx_chute> chutes;
};
extern fx_calls_struct fx_calls;
