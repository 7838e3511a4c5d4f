// The digit read-outs of the system instruments, and the barometer and DME
// displays that are nothing else.
#include "panel/systems/systems_local.h"

#include "aircraft/aircraft.h"
#include "panel/glass/glass.h"
#include "render/render.h"
#include "sim/sim.h"

#include <GL/gl.h>

void sys_readout(float x, float y, float value, int n, int decimals, bool rounded)
{
    const int t = ins_index + PANEL_OVERLAY_TEX + VEH_INS * 3;
    if (n < 1 || n > 9) return;
    float scaled = flt_abs(value);
    for (int i = 0; i < decimals; i++) scaled *= 10.0f;
    // a value past what n cells hold shows its lowest digits; keep the
    // integer conversion defined
    if (!(scaled < 2.0e9f)) scaled = 0.0f;
    const long v = rounded ? (long)intround(scaled) : (long)scaled;

    const float x0 = (float)intround(mnw.win_x + x * ins_size);
    const float y0 = (float)intround(mnw.win_y + y * ins_size);
    const float dx = ren.tex_dx_vis[t] / (float)NUM_DIM * ins_size;
    const float rows = (float)n;

    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF,
                 OGL_DEPTH_WRITE_OFF);
    OGL_bind(t, 0);
    OGL_setcolorINDEX(42, 1.0f);
    glBegin(GL_QUADS);
    if (value < 0.0f) NUM_plot_dig_INLOOP(x0 - dx, y0, NUM_dash, 0, t, rows);
    float px = x0;
    long pow10 = 1;
    for (int k = 1; k < n; k++) pow10 *= 10;
    for (int k = n - 1; k >= 0; k--) {
        const int dig = (int)((v / pow10) % 10);
        const int cell = (dig == 0 && v < pow10 * 10) ? NUM_lead_zero : dig;
        if (decimals == 1 && k == 0) {
            NUM_plot_dig_INLOOP(px, y0, NUM_period, 0, t, rows);
            px += dx;
        }
        NUM_plot_dig_INLOOP(px, y0, cell, k, t, rows);
        px += dx;
        pow10 /= 10;
    }
    glEnd();
}

bool sys_avionics_powered() { return stg.avionics && tot_volt_avail() > 0.1f; }

void update_baro_pressdig()
{
    if (tot_volt_avail() <= 0.1f) return;
    const float v = con.metric_press ? nav.baro_setting_HG * con.hg_tomil
                                     : nav.baro_setting_HG * 100.0f;
    sys_readout(-10.0f, -1.0f, v, 4, 0, false);
}

void update_dme_dig_disp()
{
    // the receiver keeps its last distance while it has no station
    const int w = (ins_type == 547 || ins_type == 549) ? 1 : 0;
    const float d = nav.dme_dist_nm[w];
    if (ins_type == 546 || ins_type == 547)
        sys_readout(-13.0f, 0.0f, d, 4, 1, false);
    else
        plot_solid_0_10_vert(0.0f, 0.0f, d * 10.0f, 4, 0, 1, 0);
}
