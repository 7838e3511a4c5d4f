// Handle pieces and the draggable lever knob built on them.
#include "panel/legacy/legacy.h"

#include "panel/legacy/old_atlas_table.h"
#include "records/rec_msc.h"
#include "records/rec_render.h"

namespace {

// Piece positions and sizes are in texels; this scale turns them into texture coordinates for a
// 512-texel atlas.
constexpr float OLD_TEX_SCALE = 1.0f / 512.0f;

// s and t are the centre of the piece and ds and dt its half-sizes, which also serve as its
// half-sizes on the panel.
struct old_piece {
    int atlas, colour;
    float s, t, ds, dt, y_shift;
};

// The autopilot button face of `kind` at `state`; false for no face.
bool old_ap_piece(int kind, int state, old_piece* p)
{
    // Three kinds share a column, counted down from j = 2: 245, 246 and 247 give column 1 with j =
    // 2, 1 and 0. Kinds 273 to 279 take j = 3 in columns 1 to 7. A j still at -1 means no face.
    int column = 0, j = -1;
    if (kind >= 245 && kind <= 265) {
        column = (kind - 242) / 3;
        j = 2 - (kind - 242) % 3;
    } else if (kind >= 273 && kind <= 279) {
        column = kind - 272;
        j = 3;
    } else {
        static constexpr int order[4] = {2, 1, 0, 3};
        for (int g = 0; g < OLD_AP_GROUPS && j < 0; g++)
            for (int k = 0; k < 4; k++)
                if (old_atlas_ap_groups[g].kind[k] == kind) {
                    column = old_atlas_ap_groups[g].column;
                    j = order[k];
                }
    }
    if (j < 0) return false;
    // The first match wins, and a negative table state fits any state, so the order of the rows
    // matters.
    for (const old_atlas_ap_face& f : old_atlas_ap_faces) {
        if (f.j != j || (f.state >= 0 && f.state != state)) continue;
        *p = {OLD_ATLAS_NEAREST, f.colour, 144.0f + 32.0f * (float)column, f.t, f.ds, f.dt,
              f.y_shift};
        return true;
    }
    return false;
}

bool old_find_piece(int kind, int state, old_piece* p)
{
    // The first row covering both kind and state wins; its centre then moves by a fixed step per
    // state and per kind above lo.
    for (const old_atlas_handle& h : old_atlas_handles) {
        if (kind < h.lo || kind > h.hi || state < h.st_lo || state > h.st_hi) continue;
        const float st = (float)state, k = (float)(kind - h.lo);
        *p = {h.atlas, h.colour, h.s0 + h.ss * st + h.sk * k, h.t0 + h.ts * st + h.tk * k, h.ds,
              h.dt, 0.0f};
        return true;
    }
    return old_ap_piece(kind, state, p);
}

// Lever knobs, the flap handle and the EFIS map and HITS buttons keep their
// atlas size on a scaled slot.
bool old_piece_unscaled(int kind)
{
    return (kind >= 47 && kind <= 65) || (kind >= 185 && kind <= 187) || kind == 191 ||
           (kind >= 371 && kind <= 373);
}

}  // namespace

// The caller scales x and y; only the piece's size is scaled here. The kind comes from the global
// ins_type, so a caller can set that briefly to borrow another instrument's piece.
void OLD_plot_INS_handle(float x, float y, int state)
{
    old_piece p;
    if (!old_find_piece(ins_type, state, &p)) return;
    const float size_use = old_piece_unscaled(ins_type) ? 1.0f : ins_size;
    const float yy = y + p.y_shift;
    const float hx = p.ds * size_use, hy = p.dt * size_use;
    const float s1 = (p.s - p.ds) * OLD_TEX_SCALE, s2 = (p.s + p.ds) * OLD_TEX_SCALE;
    const float t1 = (p.t - p.dt) * OLD_TEX_SCALE, t2 = (p.t + p.dt) * OLD_TEX_SCALE;
    OGL_2dquad(p.atlas == OLD_ATLAS_LINEAR ? lin_tex() : near_tex(), p.colour,
               ren.trans_panel ? 0.4f : 1.0f,
               x - hx, yy - hy, s1, t1,
               x - hx, yy + hy, s1, t2,
               x + hx, yy + hy, s2, t2,
               x + hx, yy - hy, s2, t1, 1, OGL_AL_BLEND);
}

// Draws the knob at *val, then returns 1 if the mouse set a new value, which shows from the next
// call. With settings 1 to 0 over travel 40 to -40, a value of 0.25 puts the knob at -20, and a
// drag to -20 gives back 0.25.
int OLD_plot_econ(float top_setting, float bot_setting, float* val, float top_trav,
                  float bot_trav, float w, int graball)
{
    const float s = ins_size;
    const float trav_lo = fltmin2(top_trav, bot_trav), trav_hi = fltmax2(top_trav, bot_trav);
    float y;
    // Equal settings would divide by zero, so the knob rests at mid-travel.
    if (top_setting == bot_setting)
        y = (top_trav + bot_trav) * 0.5f;
    else
        y = fltlim(top_trav + (bot_trav - top_trav) / (bot_setting - top_setting) *
                                  (*val - top_setting),
                   trav_lo, trav_hi);
    OLD_plot_INS_handle(0.0f, y, 0);

    // w is a half-width and is scaled here, but the travel ends are used as passed.
    const float x1 = -w * s, x2 = w * s;
    const float y1 = bot_trav - 10.0f * s, y2 = top_trav + 10.0f * s;
    if (msc.show_hotspots) OGL_framerect(52, 0.5f, x1, y1, x2 - x1, y2 - y1);

    const float dx = mnw.mx - mnw.win_x, dy = mnw.my - mnw.win_y;
    const bool hit = mnw.menu_up == -1 && x1 <= dx && dx <= x2 && y1 <= dy && dy <= y2;
    if (hit) mnw.cursor_type = (ins_type >= 47 && ins_type <= 64) ? 11 : 10;
    // A nonzero graball skips the hit, drag and input-pass tests, so the lever follows the mouse
    // outside its box; the limits below still hold the value.
    if (!((hit && mnw.now_dragging && panel_input_pass) || graball)) return 0;
    if (top_trav == bot_trav) {
        *val = (top_setting + bot_setting) * 0.5f;
    } else {
        *val = fltlim(top_setting + (bot_setting - top_setting) / (bot_trav - top_trav) *
                                        (dy - top_trav),
                      fltmin2(top_setting, bot_setting), fltmax2(top_setting, bot_setting));
    }
    return 1;
}
