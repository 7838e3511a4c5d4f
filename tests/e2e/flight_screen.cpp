// The needle reading of the panel: the frame drawn with and without one
// needle's layer, the difference summed on rings about its pivot.
#include "tests/e2e/flight_screen.h"

#include <GL/gl.h>

#include <cmath>

#include "aircraft/aircraft.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "render/render.h"

std::vector<unsigned char> fh_grab()
{
    WORLD_scene_all_cases();
    glReadBuffer(GL_BACK);
    std::vector<unsigned char> px((size_t)FH_SCREEN_W * FH_SCREEN_H * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, FH_SCREEN_W, FH_SCREEN_H, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

float fh_needle_angle(int i, const std::vector<unsigned char>& with)
{
    const int t = veh[0].ins_type[i];
    const int tex = PANEL_OVERLAY_TEX + VEH_INS + i;   // layer 2
    const float keep = ren.tex_dx_vis[tex];
    ren.tex_dx_vis[tex] = 0.0f;
    const auto without = fh_grab();
    ren.tex_dx_vis[tex] = keep;

    // the panel places slots on whole pixels; the pivot is offset from there
    const float s = mnw.xy_scale, size = veh[0].ins_size[i];
    const float ox = (float)intround(mnw.x_off + veh[0].ins_x[i] * s);
    const float oy = (float)intround(mnw.y_off + (veh[0].ins_y[i] - mnw.look_up) * s);
    const float px = ox + cus_dat_1[t] * size * s, py = oy + cus_dat_2[t] * size * s;
    double sx = 0, sy = 0, sum = 0;
    // rings from half to eight tenths of the needle's length
    for (float frac = 0.5f; frac <= 0.81f; frac += 0.1f) {
        const float r = frac * 0.5f * ren.tex_dy_vis[tex] * size * s;
        for (int k = 0; k < 3600; k++) {
            const double a = k * 0.1 * M_PI / 180.0;
            // the pixel a point lies in
            const int x = (int)std::floor(px + r * std::sin(a)), y = (int)std::floor(py + r * std::cos(a));
            if (x < 0 || y < 0 || x >= FH_SCREEN_W || y >= FH_SCREEN_H) continue;
            double d = 0;
            for (int c = 0; c < 3; c++) {
                const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3 + c;
                d += std::abs((int)with[o] - (int)without[o]);
            }
            sx += d * std::sin(a);
            sy += d * std::cos(a);
            sum += d;
        }
    }
    if (sum <= 0) return NAN;
    const float ang = (float)(std::atan2(sx, sy) * 180.0 / M_PI);
    return ang < 0 ? ang + 360.0f : ang;
}
