// The bundled aircraft's needles in the forward cockpit view, end to end:
// with the flight state held at known values, each needle's angle is read
// back from the screen on a ring about its pivot, against the same frame
// drawn without the needle.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "render/render.h"
#include "tests/e2e/flight_harness.h"

namespace {

constexpr int kW = 1024, kH = 768;

std::vector<unsigned char> grab()
{
    WORLD_scene_all_cases();
    glReadBuffer(GL_BACK);
    std::vector<unsigned char> px((size_t)kW * kH * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kW, kH, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// The needle angle of slot i (degrees clockwise from 12 o'clock), from the
// difference the needle makes on a ring about the pivot; NAN when it makes
// none.
float needle_angle(int i, const std::vector<unsigned char>& with)
{
    const int t = veh[0].ins_type[i];
    const int tex = PANEL_OVERLAY_TEX + VEH_INS + i;   // layer 2
    const float keep = ren.tex_dx_vis[tex];
    ren.tex_dx_vis[tex] = 0.0f;
    const auto without = grab();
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
            if (x < 0 || y < 0 || x >= kW || y >= kH) continue;
            double d = 0;
            for (int c = 0; c < 3; c++) {
                const size_t o = ((size_t)y * kW + x) * 3 + c;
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

TEST(PanelScreenshot, NeedlesPointAtTheirValues)
{
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    struct Case {
        const char* acf;
        int type;
        const char* what;
        float value, angle;
    } cases[] = {
        // Vso 48, Vne 163: 30 ... 180 kt, whose scale (a number every 20 kt)
        // starts the dial at 40: 40 ... 180 kt over 0 ... 330 degrees
        {"Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf", 80, "kt", 120, 188.57f},
        // redline 2,700: 0 ... 3,240 rpm over -135 ... 135
        {"Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf", 461, "rpm", 2430, 67.5f},
        {"Aircraft/Heavy Metal/B747-400 United/United-Air.acf", 295, "% N1", 85, 94.5f},
    };
    std::string loaded;
    for (const Case& c : cases) {
        if (loaded != c.acf) {
            ASSERT_TRUE(fh_choose_aircraft(c.acf));
            fh_calm_air();
            ren.view_menu_TYPE = 1500;
            for (int k = 0; k < 3; k++) fh_frame();
            ASSERT_EQ(ren.view_type_act, 1500);
            loaded = c.acf;
        }
        flt_struct& f = flt[0];
        f.v_ind_kts = c.value;
        for (int e = 0; e < FLT_ENGINES; e++) {
            f.ENGN_tacrad[e] = c.value / con.rsctorpm;
            f.ENGN_N1_[e] = c.value;
        }
        const auto with = grab();
        int slots = 0;
        for (int i = 0; i < VEH_INS; i++) {
            if (veh[0].ins_type[i] != c.type) continue;
            slots++;
            EXPECT_NEAR(needle_angle(i, with), c.angle, 1.5f)
                << c.acf << " slot " << i << " at " << c.value << " " << c.what;
        }
        EXPECT_GT(slots, 0) << c.acf << " has a gauge of type " << c.type;
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

}  // namespace
