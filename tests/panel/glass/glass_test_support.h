// What the glass display tests share: a slot with strips of known sizes, the
// avionics powered, and the captured quads read back as overlay symbols and
// as texts of the slot's text strip.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/panel/panel_test_support.h"

// The slot origin the glass tests draw at (window pixels).
inline constexpr float GT_OX = 400.0f, GT_OY = 400.0f;

// Slot 0 of type `type` at GT_OX, GT_OY with strips of frames `frames` wide
// (PT_FRAME_W each, layer heights PT_LAYER_H); layer `wide_layer` may be given
// a visible width of its own. The avionics on, battery full.
inline void gt_slot(int type, int frames, int wide_layer = 0, float wide = 0.0f)
{
    pt_strips(0, frames);
    if (wide_layer) ren.tex_dx_vis[pt_tex(0, wide_layer)] = wide;
    ins_index = 0;
    ins_type = type;
    ins_size = 1.0f;
    mnw.win_x = GT_OX;
    mnw.win_y = GT_OY;
    veh[0].ins_type[0] = type;
    veh[0].num_engines = 1;
    stg.avionics = 1;
    stg.battery = 1;
    flt[0].ENGN_bat_volt[0] = 1.0f;
    std::memset(flt[0].fail_stat, 0, sizeof flt[0].fail_stat);
}

// A text the strip printed: its characters, left edge and baseline about the
// slot origin, strip row.
struct gt_text {
    std::string s;
    float x, y;
    int row;
};

inline char gt_char(int cell)
{
    if (cell == 0) return ' ';
    if (cell >= 1 && cell <= 10) return (char)('0' + cell - 1);
    if (cell >= 11 && cell <= 36) return (char)('A' + cell - 11);
    static const char more[] = "%()-_+=|:<.>,/`*";
    if (cell >= 37 && cell <= 52) return more[cell - 37];
    return '?';
}

// The texts in quads q from a text strip `cols` cells of width cw, rows of
// height rh: runs of adjacent cells on one baseline, without their outer
// blanks.
inline std::vector<gt_text> gt_texts(const std::vector<pt_quad>& q, float cw, float rh, float tex_w = 512.0f,
                                     float tex_h = 64.0f)
{
    struct cell {
        float x, y;
        int row;
        char c;
    };
    std::vector<cell> cells;
    for (const pt_quad& p : q) {
        if (std::fabs(p.h - rh) > 0.05f || std::fabs(p.w - cw) > 0.05f || std::fabs(p.angle) > 0.01f) continue;
        const int c = (int)std::lround(p.s0 * tex_w / cw);
        const int row = (int)std::lround(p.t0 * tex_h / rh);
        cells.push_back({p.cx - 0.5f * p.w - GT_OX, p.cy - 0.5f * p.h - GT_OY, row, gt_char(c)});
    }
    std::stable_sort(cells.begin(), cells.end(), [](const cell& a, const cell& b) {
        if (a.y != b.y) return a.y > b.y;
        return a.row != b.row ? a.row < b.row : a.x < b.x;
    });
    std::vector<gt_text> out;
    for (const cell& c : cells) {
        if (!out.empty()) {
            gt_text& t = out.back();
            if (std::fabs(t.y - c.y) < 0.01f && t.row == c.row && std::fabs(t.x + cw * (float)t.s.size() - c.x) < 0.01f) {
                t.s += c.c;
                continue;
            }
        }
        out.push_back({std::string(1, c.c), c.x, c.y, c.row});
    }
    // blanks around a text are part of its cells, not of what it says
    for (gt_text& t : out) {
        while (!t.s.empty() && t.s[0] == ' ') {
            t.s.erase(0, 1);
            t.x += cw;
        }
        while (!t.s.empty() && t.s.back() == ' ') t.s.pop_back();
    }
    return out;
}

// The first text equal to s, or null.
inline const gt_text* gt_find(const std::vector<gt_text>& t, const std::string& s)
{
    for (const gt_text& x : t)
        if (x.s == s) return &x;
    return nullptr;
}

// The overlay quads of layer k, frame f (any frame when f < 0).
inline std::vector<pt_quad> gt_layer(const std::vector<pt_quad>& q, int k, int f = -1)
{
    std::vector<pt_quad> out;
    for (const pt_quad& p : q)
        if (p.layer == k && (f < 0 || p.frame == f)) out.push_back(p);
    return out;
}

// An angle brought into 0 ... 360 for comparisons.
inline float gt_deg(float a)
{
    a = std::fmod(a, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}
