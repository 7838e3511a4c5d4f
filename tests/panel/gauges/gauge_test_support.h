// What the gauge tests share: a powered user aircraft with one slot of
// fixture strips, and the reading of drawn digit cells.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/gauges/gauges.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/panel_test_support.h"

inline constexpr int GT_SLOT = 5;

// A fresh panel with the slot GT_SLOT holding `type` at (400, 300), powered
// with the avionics on, knots, the engine page, no panel image, and no
// calibration; digit strips 16 cells of 16 pixels wide.
inline bool gt_fresh(int type)
{
    if (!pt_fresh_panel()) return false;
    std::memset(cus_dat_1, 0, sizeof cus_dat_1);
    std::memset(cus_dat_2, 0, sizeof cus_dat_2);
    std::memset(cus_dat_3, 0, sizeof cus_dat_3);
    std::memset(cus_dat_4, 0, sizeof cus_dat_4);
    pt_strips(GT_SLOT, 3);
    for (int k = 3; k <= 4; k++) ren.tex_dx_vis[pt_tex(GT_SLOT, k)] = 256.0f;
    ins_index = GT_SLOT;
    ins_type = type;
    ins_size = 1.0f;
    mnw.win_x = 400.0f;
    mnw.win_y = 300.0f;
    stg.battery = 1;
    stg.avionics = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    nav.mode_ecam = 0;
    ren.view_bmp_avail[0] = 0;
    veh[0].asi_is_kts = 1;
    alert_trial = 0;
    alert_trial_verdict.clear();
    return true;
}

inline void gt_unpowered()
{
    stg.battery = 0;
    for (int& g : stg.generator) g = 0;
}

// A drawn digit cell: its column of the 16-cell strip, its row of `rows`.
struct gt_cell {
    float x, y;
    int cell, row;
};

// The quads drawn from the slot's layer-`layer` strip cut into `rows` rows,
// as cells left to right.
inline std::vector<gt_cell> gt_cells(const std::vector<fb_prim>& prims, int layer, float rows)
{
    const int t = pt_tex(GT_SLOT, layer);
    const float cw = ren.tex_dx_vis[t] / 16.0f / ren.tex_dx_tot[t];
    const float rh = ren.tex_dy_vis[t] / rows / ren.tex_dy_tot[t];
    // the translucent speed and RPM marks carry no texture
    std::vector<fb_prim> opaque;
    for (const fb_prim& p : prims)
        if (p.v.empty() || p.v[0].a > 0.99f) opaque.push_back(p);
    std::vector<gt_cell> out;
    for (const pt_quad& q : pt_quads(opaque)) {
        if (std::fabs((q.s1 - q.s0) - cw) > 1e-5f || std::fabs((q.t1 - q.t0) - rh) > 1e-5f) continue;
        out.push_back({q.cx, q.cy, (int)std::lround(q.s0 / cw), (int)std::lround(q.t0 / rh)});
    }
    std::sort(out.begin(), out.end(), [](const gt_cell& a, const gt_cell& b) { return a.x < b.x; });
    return out;
}

// The cells as text: digits, '.' for the point, '-' the dash, '_' a blank
// leading zero.
inline std::string gt_text(const std::vector<gt_cell>& cells)
{
    std::string s;
    for (const gt_cell& c : cells) {
        if (c.cell >= 0 && c.cell <= 9) s += (char)('0' + c.cell);
        else if (c.cell == NUM_period) s += '.';
        else if (c.cell == NUM_dash) s += '-';
        else if (c.cell == NUM_lead_zero) s += '_';
        else s += '?';
    }
    return s;
}

// The rotated needle quads of layer 2.
inline std::vector<pt_quad> gt_needles(const std::vector<fb_prim>& prims)
{
    std::vector<pt_quad> out;
    for (const pt_quad& q : pt_quads(prims))
        if (q.layer == 2) out.push_back(q);
    return out;
}

// An angle brought into 0 ... 360.
inline float gt_deg(float a)
{
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}
