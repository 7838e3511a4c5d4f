// The re-entry glider's primary display (188): five moving tapes (angle of
// attack, airspeed, vertical speed, altitude, deceleration), each with its
// captions and a three-place read-out of the value at its centre.
#include "panel/glass/glass.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

#include <cmath>

namespace {

// Rows of the display and the captions' and read-out's heights about a
// tape's centre (panel pixels).
constexpr float top_row_y = 70.0f, bot_row_y = -70.0f;
constexpr float tape_y_label = 60.0f, tape_y_number = 56.0f, tape_y_units = -64.0f;
// The digit strip holds four rows, one per digit place, for the tapes and
// the read-outs alike.
constexpr float orb_strip_rows = 4.0f;

struct orb_tape {
    const char* caption;
    float caption_x;
    const char* unit;
    float unit_x;
    float offset;
    bool top;
    int decimals;
    // the tape's scale
    float x_num;
    int dig;
    float sma_tic_mod;
    int big_tic_mod, num_mod;
    float pix_per_unit;
    int dir;
};
const orb_tape orb_tapes[5] = {
    {"ALPH", -12.0f, "deg", -9.0f, -100.0f, true, 1, 3.0f, 2, 1.0f, 5, 5, 5.0f, 2},
    {"KIAS", -12.0f, "kt", -6.0f, -70.0f, true, 0, -1.0f, 3, 5.0f, 10, 10, 2.0f, 1},
    {"VERT", -12.0f, "ft-s", -12.0f, 70.0f, true, 0, -9.0f, 5, 1.0f, 10, 10, 5.0f, 2},
    {"ALT", -9.0f, "k-ft", -12.0f, 100.0f, true, 0, -13.0f, 6, 1.0f, 2, 2, 10.0f, 1},
    {"DEC", -9.0f, "ftss", -12.0f, -100.0f, false, 1, -1.0f, 3, 1.0f, 5, 5, 5.0f, 2},
};

void orb_tape_values(float v[5])
{
    const flt_struct& f = flt[0];
    v[0] = f.alpha * fltlim(f.V_msc, 0.0f, 1.0f);
    v[1] = f.v_ind_kts;
    v[2] = f.vvi_ind_fpm / 60.0f;
    v[3] = f.h_ind_ft * 0.001f;
    v[4] = -f.g_axil * con.g * con.mtrstoft;
}

}  // namespace

int orb_readout_cells(float value, int decimals, orb_cell out[5])
{
    const double scaled = (double)(flt_abs(value) * (decimals > 0 ? 10.0f : 1.0f));
    // only the last three places show; above them only "is there more"
    // matters, which keeps a zero hundreds digit from turning blank
    long long v = 0;
    if (scaled == scaled) {
        const double whole = std::trunc(scaled);
        v = whole >= 1000.0 ? 1000 + (long long)std::fmod(whole, 1000.0) : (long long)whole;
    }
    int d2 = (int)(v / 100 % 10), d1 = (int)(v / 10 % 10), d0 = (int)(v % 10);
    if (d2 == 0 && v < 1000) d2 = NUM_lead_zero;
    if (d1 == 0 && v < 100) d1 = NUM_lead_zero;
    if (d0 == 0 && v < 10) d0 = NUM_lead_zero;

    int n = 0;
    if (value < 0.0f) out[n++] = {NUM_dash, -1, 0};
    out[n++] = {d2, 0, 2};
    out[n++] = {d1, 1, 1};
    if (decimals > 0) {
        out[n++] = {NUM_period, 2, 0};
        out[n++] = {d0, 3, 0};
    } else {
        out[n++] = {d0, 2, 0};
    }
    return n;
}

void plot_orb_readout(float value, int decimals)
{
    const float s = ins_size;
    const float x0 = (float)intround(mnw.win_x - 9.0f * s);
    const float y0 = (float)intround(mnw.win_y + tape_y_number * s);
    const int tex = ins_index + PANEL_OVERLAY_TEX + 3 * VEH_INS;
    const float w = ren.tex_dx_vis[tex] * inv_num_NUM * s;

    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(tex, 0);
    OGL_setcolorINDEX(42, 1.0f);
    orb_cell cells[5];
    const int n = orb_readout_cells(value, decimals, cells);
    glBegin(GL_QUADS);
    for (int k = 0; k < n; k++)
        NUM_plot_dig_INLOOP(x0 + (float)cells[k].col * w, y0, cells[k].cell, cells[k].row, tex, orb_strip_rows);
    glEnd();
}

void update_orb_prim()
{
    if (!stg.avionics || !(tot_volt_avail() > 0.1f)) return;

    float v[5];
    orb_tape_values(v);
    const float ox = mnw.win_x, oy = mnw.win_y;
    for (int k = 0; k < 5; k++) {
        const orb_tape& t = orb_tapes[k];
        // tapes stand at unscaled offsets and scale about their centres
        mnw.win_x = ox + t.offset;
        mnw.win_y = oy + (t.top ? top_row_y : bot_row_y);
        OGL_fillrect(61, 1.0f, -12.0f, -50.0f, 24.0f, 100.0f);
        plot_clear_tape(t.x_num, 8.0f, 0.0f, 50.0f, v[k], t.dig, t.sma_tic_mod, t.big_tic_mod, t.num_mod,
                        t.pix_per_unit, t.dir, 4);
        TEXT_plot_string(t.caption_x, tape_y_label, t.caption, 0.0f, orb_strip_rows);
        TEXT_plot_string(t.unit_x, tape_y_units, t.unit, 0.0f, orb_strip_rows);
        plot_orb_readout(v[k], t.decimals);
    }
    mnw.win_x = ox;
    mnw.win_y = oy;
}
