// The twin's glass primary and multifunction displays in the forward
// cockpit view, end to end: the primary display's keys and knobs by the
// mouse, its vertical-speed needle read from the frame, and both displays
// dark without power.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "tests/panel/panel_test_support.h"

namespace {

// Visits the pixels of slot i's layer-3 rectangle (the display's bezel).
template <class F>
void slot_pixels(int i, F visit)
{
    const int l3 = PANEL_OVERLAY_TEX + 2 * VEH_INS + i;
    const float s = mnw.xy_scale * veh[0].ins_size[i];
    int px, py;
    fh_slot_pixel(i, 0.0f, 0.0f, &px, &py);
    const int hw = (int)(0.45f * ren.tex_dx_vis[l3] * s), hh = (int)(0.45f * ren.tex_dy_vis[l3] * s);
    const int cy = FH_SCREEN_H - 1 - py;   // rows from the bottom
    for (int y = cy - hh; y <= cy + hh; y++)
        for (int x = px - hw; x <= px + hw; x++)
            if (x >= 0 && y >= 0 && x < FH_SCREEN_W && y < FH_SCREEN_H) visit(((size_t)y * FH_SCREEN_W + x) * 3);
}

// The pixels of slot i's rectangle that differ between two frames.
int differing_in(int i, const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int n = 0;
    slot_pixels(i, [&](size_t o) {
        if (a[o] != b[o] || a[o + 1] != b[o + 1] || a[o + 2] != b[o + 2]) n++;
    });
    return n;
}

// The quads `draw` gives slot i, drawn as the panel pass hands it the slot;
// the layer read by the strip heights of the fixture set below.
std::vector<pt_quad> slot_quads(int i, void (*draw)())
{
    return fh_as_slot(i, [&] {
        // the layers told apart by the fixture's heights
        float keep_h[5];
        for (int k = 1; k <= 4; k++) {
            keep_h[k] = ren.tex_dy_vis[pt_tex(i, k)];
            ren.tex_dy_vis[pt_tex(i, k)] = PT_LAYER_H[k];
        }
        const auto q = pt_quads(fb_capture(draw), ins_size * mnw.xy_scale);
        for (int k = 1; k <= 4; k++) ren.tex_dy_vis[pt_tex(i, k)] = keep_h[k];
        return q;
    });
}

TEST(PanelScreenshot, GlassTwinKeysKnobsAndNeedle)
{
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf"));
    fh_calm_air();
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);
    const int pfd = fh_slot_of(611), mfd = fh_slot_of(612);
    ASSERT_GE(pfd, 0);
    ASSERT_GE(mfd, 0);
    stg.avionics = 1;
    stg.battery = 1;
    const float u = ren.tex_dx_vis[PANEL_OVERLAY_TEX + 2 * VEH_INS + pfd] / 314.0f;
    ASSERT_GT(u, 0.0f);

    // the top left key steps the primary source
    const int src = nav.avi_src[0];
    fh_slot_press(pfd, -180.0f * u, -17.0f * u);
    EXPECT_EQ(nav.avi_src[0], src % 4 + 1);

    // the right knob, on the heading bug, a degree a click
    nav.avi_rgt_hil = 0;
    nav.hdg_hold_mag = 100.0f;
    fh_slot_press(pfd, 140.0f * u + 5.0f, -142.0f * u + 5.0f);
    EXPECT_NEAR(nav.hdg_hold_mag, 101.0f, 1e-3f);

    // climbing at 1,000 ft/min: the needle, read from the frame's quads (its
    // layer holds every symbol of the display)
    flt[0].vvi_ind_fpm = 1000.0f;
    nav.vvi_hold_fpm = -1000.0f;
    const auto q = slot_quads(pfd, update_avidyne_PFD);
    float ox, oy;
    fh_slot_origin(pfd, &ox, &oy);
    const float s = mnw.xy_scale * veh[0].ins_size[pfd];
    std::vector<float> at_pivot;
    for (const pt_quad& n : q)
        if (n.layer == 2 && std::fabs(n.cx - (ox + 190.0f * u * s)) < 1.0f && std::fabs(n.cy - (oy + 56.0f * u * s)) < 1.0f)
            at_pivot.push_back(n.angle < 0.0f ? n.angle + 360.0f : n.angle);
    ASSERT_EQ(at_pivot.size(), 2u) << "the needle and the bug";
    EXPECT_NEAR(at_pivot[0], 295.2f, 1.5f) << "the needle";
    EXPECT_NEAR(at_pivot[1], 244.8f, 1.5f) << "the bug";

    // the battery off: both displays dark
    const auto lit = fh_grab();
    stg.battery = 0;
    for (int e = 0; e < 8; e++) stg.generator[e] = 0;
    const auto dark = fh_grab();
    // nothing of either display is drawn: the frame is the panel's own
    const int l1 = PANEL_OVERLAY_TEX + pfd, l1m = PANEL_OVERLAY_TEX + mfd;
    float keep[8];
    for (int k = 0; k < 4; k++) {
        keep[k] = ren.tex_dx_vis[l1 + k * VEH_INS];
        keep[4 + k] = ren.tex_dx_vis[l1m + k * VEH_INS];
        ren.tex_dx_vis[l1 + k * VEH_INS] = ren.tex_dx_vis[l1m + k * VEH_INS] = 0.0f;
    }
    const auto bare = fh_grab();
    for (int k = 0; k < 4; k++) {
        ren.tex_dx_vis[l1 + k * VEH_INS] = keep[k];
        ren.tex_dx_vis[l1m + k * VEH_INS] = keep[4 + k];
    }
    EXPECT_GT(differing_in(pfd, lit, bare), 1000) << "powered, the display shows";
    EXPECT_EQ(differing_in(pfd, dark, bare), 0);
    EXPECT_EQ(differing_in(mfd, dark, bare), 0);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

}  // namespace
