// The panel tests' record of instrument calls, fixture strips and quad decoding.
#include "tests/panel/panel_test_support.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "records/rec_msc.h"
#include "sim/sim.h"

// Logs calls to the instrument routines in one global record and folds captured polygons back into
// quads that a test can compare. pt_fresh_panel comes first, since it empties the slots and the
// record; pt_slot and pt_strips then set up what is to be drawn. Calls arrive through pc_record or
// pc_record_leaf, whose result tells the caller whether to go on to the real routine. pt_quads
// finds a quad's layer by comparing its height with the strip heights, and pt_readout looks for
// digits among the quads that matched no layer.
panel_calls_struct panel_calls;

std::vector<pc_call> panel_calls_struct::named(const std::string& name) const
{
    std::vector<pc_call> out;
    for (const pc_call& c : calls)
        if (c.name == name) out.push_back(c);
    return out;
}

namespace {
// Above zero while a body runs under pc_nested. A count rather than a flag, so the end of an inner
// body does not resume recording inside the outer one.
int pc_depth = 0;
}

void pc_nested(const std::function<void()>& body)
{
    pc_depth++;
    body();
    pc_depth--;
}

bool pc_record(const char* name, std::vector<float> args)
{
    // Nested calls bypass the hooks as well as the record.
    if (pc_depth > 0) return true;
    return pc_record_leaf(name, std::move(args));
}

bool pc_record_leaf(const char* name, std::vector<float> args)
{
    pc_call c{name, ins_index, ins_type, mnw.win_x, mnw.win_y, ins_size, std::move(args)};
    panel_calls.calls.push_back(c);
    auto h = panel_calls.hooks.find(name);
    if (h == panel_calls.hooks.end()) return true;
    // The hook gets the local copy, so it may clear or grow the record without spoiling its
    // argument.
    h->second(c);
    return false;
}

void pt_strips(int slot, int frames)
{
    for (int k = 1; k <= 4; k++) {
        const int t = pt_tex(slot, k);
        ren.tex_dx_vis[t] = PT_FRAME_W * (float)frames;
        ren.tex_dy_vis[t] = PT_LAYER_H[k];
        ren.tex_dx_tot[t] = 512.0f;
        ren.tex_dy_tot[t] = 64.0f;
    }
}

namespace {

struct pt_corner {
    float x, y, s, t;
};

}  // namespace

std::vector<pt_quad> pt_quads(const std::vector<fb_prim>& prims, float scale)
{
    std::vector<pt_quad> out;
    // corners gathered by texture coordinate until a polygon of another
    // texture window starts
    std::vector<pt_corner> cur;
    float ws0 = 0, ws1 = 0, wt0 = 0, wt1 = 0;
    fb_vertex first{};
    auto flush = [&]() {
        if (cur.empty()) return;
        // Finds the gathered corner at a texture position. A missing corner comes back as NaN,
        // which spreads to the values computed from it instead of passing for a real position.
        auto at = [&](float s, float t) {
            for (const pt_corner& c : cur)
                if (std::fabs(c.s - s) < 1e-6f && std::fabs(c.t - t) < 1e-6f) return c;
            return pt_corner{NAN, NAN, s, t};
        };
        const pt_corner ll = at(ws0, wt0), ul = at(ws0, wt1), ur = at(ws1, wt1), lr = at(ws1, wt0);
        pt_quad q{};
        q.s0 = ws0;
        q.s1 = ws1;
        q.t0 = wt0;
        q.t1 = wt1;
        q.cx = (ll.x + ur.x) * 0.5f;
        q.cy = (ll.y + ur.y) * 0.5f;
        // Passing x before y measures the left edge clockwise from straight up: an edge pointing
        // right (dx > 0, dy = 0) gives 90.
        q.angle = std::atan2(ul.x - ll.x, ul.y - ll.y) * 57.29578f;
        q.w = std::hypot(lr.x - ll.x, lr.y - ll.y);
        q.h = std::hypot(ul.x - ll.x, ul.y - ll.y);
        // Frames are equally wide and start at s = 0, so a window from 3/32 to 4/32 is frame 3.
        q.frame = (ws1 > ws0) ? (int)std::lround(ws0 / (ws1 - ws0)) : -1;
        q.layer = 0;
        // At scale 1 the closest heights, 28 and 30, are 2 pixels apart, so the 0.75 tolerance
        // cannot match two layers.
        for (int k = 1; k <= 4; k++)
            if (std::fabs(q.h - PT_LAYER_H[k] * scale) < 0.75f) q.layer = k;
        q.r = first.r;
        q.g = first.g;
        q.b = first.b;
        out.push_back(q);
        cur.clear();
    };
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::POLYGON || p.v.empty()) continue;
        float s0 = 1e9f, s1 = -1e9f, t0 = 1e9f, t1 = -1e9f;
        for (const fb_vertex& v : p.v) {
            s0 = std::min(s0, v.s);
            s1 = std::max(s1, v.s);
            t0 = std::min(t0, v.t);
            t1 = std::max(t1, v.t);
        }
        // a triangle shows only part of its quad's window: it belongs to the
        // quad being gathered when it fits inside it and adds a corner
        const bool same = !cur.empty() && s0 >= ws0 - 1e-6f && s1 <= ws1 + 1e-6f &&
                          t0 >= wt0 - 1e-6f && t1 <= wt1 + 1e-6f && cur.size() < 4;
        // A triangle reaching outside the window still joins an unfinished quad and enlarges its
        // window; a polygon with more corners starts a new quad.
        const bool widen = !cur.empty() && !same && cur.size() < 4 && p.v.size() == 3;
        if (!same && !widen) {
            flush();
            first = p.v[0];
            ws0 = s0;
            ws1 = s1;
            wt0 = t0;
            wt1 = t1;
        } else {
            ws0 = std::min(ws0, s0);
            ws1 = std::max(ws1, s1);
            wt0 = std::min(wt0, t0);
            wt1 = std::max(wt1, t1);
        }
        for (const fb_vertex& v : p.v) {
            bool have = false;
            for (const pt_corner& c : cur)
                if (std::fabs(c.s - v.s) < 1e-6f && std::fabs(c.t - v.t) < 1e-6f) have = true;
            // Two triangles of one quad share two corners, so their six vertices leave four
            // entries.
            if (!have) cur.push_back({v.x, v.y, v.s, v.t});
        }
        // Closing at four corners keeps a following quad with the same texture window, such as the
        // same frame drawn elsewhere, from being merged into this one.
        if (cur.size() >= 4) flush();
    }
    flush();
    return out;
}

bool pt_fresh_panel()
{
    if (!ogl_2d_setup()) return false;
    std::memset(static_cast<void*>(&veh[0]), 0, sizeof veh[0]);
    std::memset(static_cast<void*>(&flt[0]), 0, sizeof flt[0]);
    for (int i = 0; i < VEH_INS; i++) {
        veh[0].ins_type[i] = -1;
        veh[0].ins_size[i] = 1.0f;
    }
    veh[0].num_engines = 1;
    mnw.menu_up = -1;
    // Far off the window, so no instrument finds the mouse over it until a test moves it.
    mnw.mx = mnw.my = -1000.0f;
    mnw.mouse_clicked = mnw.now_dragging = mnw.delay_dragging = 0;
    mnw.cursor_type = 0;
    mnw.look_up = 0.0f;
    mnw.prd_FM = 0.05f;
    msc.show_hotspots = 0;
    ins_index = 0;
    ins_type = 1;
    ren.ins_brt = 1.0f;
    panel_calls = panel_calls_struct{};
    return true;
}

void pt_slot(int slot, int type, float x, float y, float size)
{
    veh[0].ins_type[slot] = type;
    veh[0].ins_x[slot] = x;
    veh[0].ins_y[slot] = y;
    veh[0].ins_size[slot] = size;
}

std::string pt_readout(const std::vector<pt_quad>& q, float ox, float oy, float x, float y, int n, int rows)
{
    std::vector<std::pair<float, char>> cells;
    const float row_h = 30.0f / (float)rows;
    for (const pt_quad& p : q) {
        if (p.layer != 0 || !(p.s1 > p.s0)) continue;
        const float left = p.cx - 0.5f * p.w - ox, bottom = p.cy - 0.5f * p.h - oy;
        if (std::fabs(bottom - (y - 6.0f)) > 0.6f || std::fabs(p.h - row_h) > 0.1f) continue;
        // Cells are 6 pixels apart with half a pixel of slack: for x = 0 and n = 3 the left edges
        // may be -6 (the dash), 0, 6 and 12.
        if (left < x - 6.5f || left > x + 6.0f * (float)n - 5.5f) continue;
        const int cell = (int)std::lround(p.s0 / (p.s1 - p.s0));
        char ch = '?';
        if (cell <= 9) ch = (char)('0' + cell);
        if (cell == NUM_period) ch = '.';
        if (cell == NUM_dash) ch = '-';
        if (cell == NUM_lead_zero) ch = '_';
        if (cell == NUM_underscore) ch = 'u';
        cells.push_back({left, ch});
    }
    // Quads come in drawing order; sorting by left edge gives reading order.
    std::sort(cells.begin(), cells.end());
    std::string s;
    for (const auto& cl : cells) s += cl.second;
    return s;
}
