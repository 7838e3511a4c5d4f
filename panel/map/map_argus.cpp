// The supplement map's own parts: its three mode buttons, the top band and
// the distance, course and speed read-outs.
#include "panel/map/map_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_render.h"

#include <GL/gl.h>

#include <cmath>

namespace {

constexpr int MA_STRIP_ROWS = 3;

// Cells of value v's places top ... 0 (the last digit place 0), blank
// where v is below the place.
void ma_places(long v, int top, int* cells)
{
    long p = 1;
    for (int k = 0; k < top; k++) p *= 10;
    for (int k = top; k >= 0; k--) {
        *cells++ = (v < p) ? NUM_lead_zero : (int)((v / p) % 10);
        p /= 10;
    }
}

void ma_readout(float x, float y, float value, bool tenths, int t)
{
    int cells[5], rows[5], n = 0;
    bool minus = false;
    map_readout_cells(value, tenths, cells, rows, &n, &minus);
    const float cw = ren.tex_dx_vis[t] / (float)NUM_DIM * ins_size;
    if (minus) NUM_plot_dig_INLOOP(x - cw, y, NUM_dash, 0, t, (float)MA_STRIP_ROWS);
    for (int i = 0; i < n; i++)
        NUM_plot_dig_INLOOP(x + cw * (float)i, y, cells[i], rows[i], t, (float)MA_STRIP_ROWS);
}

}  // namespace

void map_readout_cells(float value, bool tenths, int cells[5], int rows[5], int* count, bool* minus)
{
    *minus = value < 0.0f;
    double a = std::fabs((double)value) * (tenths ? 10.0 : 1.0);
    // only the last three whole places show: keep what is past them out of
    // the integer conversion
    if (!std::isfinite(a)) a = 0.0;
    a = std::fmod(a, 1.0e6);
    const long v = (long)a;
    if (tenths) {
        int places[4];
        ma_places(v, 3, places);
        // hundreds, tens and units from rows 2, 1, 0, as the other read-outs
        cells[0] = places[0], rows[0] = 2;
        cells[1] = places[1], rows[1] = 1;
        cells[2] = places[2], rows[2] = 0;
        cells[3] = NUM_period, rows[3] = 0;
        cells[4] = places[3], rows[4] = 0;
        *count = 5;
    } else {
        ma_places(v, 2, cells);
        rows[0] = 2, rows[1] = 1, rows[2] = 0;
        *count = 3;
    }
}

void map_argus_buttons()
{
    static const float ys[3] = {24.0f, 7.0f, -10.0f};
    for (int i = 0; i < 3; i++) {
        if (but_mouse_region(35.0f, ys[i] - 7.0f, 49.0f, ys[i] + 7.0f, 0)) nav.arg_mode = 7 + i;
        plot_ins_overlay(42.0f, ys[i], 0.0f, (nav.arg_mode == 7 + i) ? 1 : 0, 2.0f, 1, 0, 1);
    }
}

void map_argus_readouts(const map_view& v)
{
    const float s = ins_size;
    const float y = (float)intround((43.0f - v.y_rose_ctr - 4.0f) * s + mnw.win_y);
    const int t = map_tex(4);
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_setcolorINDEX(42, 1.0f);
    OGL_bind(t, 0);
    glBegin(GL_QUADS);
    ma_readout((float)intround(-35.0f * s + mnw.win_x), y, nav.dme_dist_nm[4], true, t);
    ma_readout((float)intround(-6.0f * s + mnw.win_x), y,
               fltwrap(nav.act_crs_mag[4], 0.0f, 360.0f), false, t);
    ma_readout((float)intround(12.0f * s + mnw.win_x), y, flt[0].V_msc * con.msctokts, false, t);
    glEnd();
}
