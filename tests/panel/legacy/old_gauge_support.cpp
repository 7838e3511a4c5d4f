// The legacy gauge tests' fixture and readers.
#include "tests/panel/legacy/old_gauge_support.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/legacy/legacy.h"
#include "records/rec_stg.h"
#include "render/render.h"
#include "sim/sim.h"

// Builds the powered, empty aircraft the gauge tests start from, and turns what a gauge drew back
// into text, angles and scales. og_fresh returns before setting its own globals when
// pt_fresh_panel fails, so a caller has to check the result first. The string and needle readers
// filter panel_calls by routine name, while og_read_scale works on captured polygons and depends
// on their draw order.
bool og_fresh(int type)
{
    if (!pt_fresh_panel()) return false;
    std::memset(static_cast<void*>(&stg.ann_code), 0, sizeof stg.ann_code);
    for (int& g : stg.generator) g = 0;
    stg.battery = 1;
    og_supply(1.0f);
    ren.view_bmp_avail[0] = 0;
    ren.cockpit_lite_on = 0;
    mnw.tex_res = 2;
    mnw.totl_time = 100.0f;
    panel_input_pass = 1;
    nav.mode_ecam = 0;
    con.lcl_a = 340.294f;
    con.lcl_sig = 1.0f;
    con.lcl_T_cel = 15.0f;
    ins_type = type;
    ins_size = 1.0f;
    mnw.win_x = 200.0f;
    mnw.win_y = 300.0f;
    return true;
}

void og_supply(float ratio) { flt[0].ENGN_bat_volt[0] = ratio; }

std::string og_text(const pc_call& c, size_t skip)
{
    std::string s;
    for (size_t i = skip; i < c.args.size(); i++) s += (char)(int)c.args[i];
    return s;
}

std::vector<std::string> og_strings()
{
    std::vector<std::string> out;
    for (const pc_call& c : panel_calls.named("OLD_OGL_string")) out.push_back(og_text(c, 5));
    return out;
}

std::vector<float> og_needles(int kind)
{
    std::vector<float> out;
    // The recorded call holds the needle's angle as its third argument and its kind as the fourth.
    for (const pc_call& c : panel_calls.named("OLD_plot_INS_needle"))
        if ((int)c.args[3] == kind) out.push_back(c.args[2]);
    return out;
}

og_scale og_read_scale(const std::vector<fb_prim>& prims, int charset, float cx, float cy)
{
    og_scale sc;
    bool in_label = false;
    const fb_prim* last_tic = nullptr;
    std::vector<fb_vertex> corners;  // of the tic being read
    float lx = 0.0f, ly = 0.0f;      // the last glyph's box corner and polygon
    const fb_prim* lp = nullptr;
    auto close_tic = [&] {
        if (corners.empty()) return;
        float mx = 0.0f, my = 0.0f;
        for (const fb_vertex& q : corners) {
            // The two corners on the diagonal of a split quad count twice, but the diagonal's
            // midpoint is the quad's centre, so the mean stays there.
            mx += q.x / (float)corners.size();
            my += q.y / (float)corners.size();
        }
        // Passing x before y measures from straight up: a tic at (50, 0) from the centre gives 90
        // and one at (-50, 0) gives -90.
        sc.tic_angles.push_back(std::atan2(mx - cx, my - cy) * 57.29578f);
        corners.clear();
    };
    auto shares_edge = [](const fb_prim& a, const fb_prim& b) {
        int n = 0;
        for (const fb_vertex& p : a.v)
            for (const fb_vertex& q : b.v) n += std::fabs(p.x - q.x) < 1e-3f && std::fabs(p.y - q.y) < 1e-3f;
        return n >= 2;
    };
    for (const fb_prim& p : prims) {
        if (p.kind != fb_prim::POLYGON || p.v.empty()) continue;
        float s0 = 1e9f, s1 = -1e9f;
        for (const fb_vertex& q : p.v) {
            s0 = std::min(s0, q.s * 512.0f);
            s1 = std::max(s1, q.s * 512.0f);
        }
        const bool label_tic = std::fabs(s0 - 330.0f) < 0.01f && std::fabs(s1 - 333.0f) < 0.01f;
        const bool plain_tic = std::fabs(s0 - 338.0f) < 0.01f && std::fabs(s1 - 341.0f) < 0.01f;
        if (label_tic || plain_tic) {
            // the second triangle of a tic's quad
            if (last_tic && shares_edge(*last_tic, p)) {
                for (const fb_vertex& q : p.v) corners.push_back(q);
                last_tic = &p;
                continue;
            }
            // A tic's angle is stored when the next tic starts, or after the loop for the last
            // one, which keeps one angle per counted tic.
            close_tic();
            for (const fb_vertex& q : p.v) corners.push_back(q);
            sc.tics++;
            // A plain tic ends the label, so glyphs after it are skipped, and labels.back() is
            // reached only once a numbered tic has added an entry.
            in_label = label_tic;
            if (label_tic) sc.labels.emplace_back();
            last_tic = &p;
            continue;
        }
        last_tic = nullptr;
        if (!in_label) continue;
        const auto g = ot_glyphs({p}, charset);
        if (g.empty() || g[0].c == '?') continue;
        // a glyph's quad may come back as two triangles with one box
        const bool twin = lp && g[0].x0 == lx && g[0].y0 == ly && shares_edge(*lp, p);
        lp = &p;
        lx = g[0].x0;
        ly = g[0].y0;
        if (!twin) sc.labels.back() += g[0].c;
    }
    close_tic();
    return sc;
}
