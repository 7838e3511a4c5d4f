// The legacy moving map end to end: a tall map slot on the bundled
// legacy-panel twin in the panel view, at 10 nm. The start airport's symbol
// stands where the rotation of its offset puts it; traffic close below
// ahead sounds the alert once; the selector's airport button takes the
// airports off the next frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/legacy/legacy.h"
#include "panel/map/map.h"
#include "platform/platform.h"
#include "records/rec_navdb.h"
#include "records/rec_region.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_sounds.h"
#include "tests/e2e/flight_screen.h"

namespace {

constexpr int snd_traffic_alert = 70;

// The screen pixels (y up) of slot i's point (dx, dy) slot units from its
// origin.
void at(int i, float dx, float dy, float* px, float* py)
{
    const float s = mnw.xy_scale;
    *px = mnw.x_off + (veh[0].ins_x[i] + dx) * s;
    *py = mnw.y_off + (veh[0].ins_y[i] + dy - mnw.look_up) * s;
}

// The box of the pixels that differ between two frames within the square
// of half size r about (x, y): its centre, false when none differ.
bool diff_centre(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, float x, float y, int r,
                 float* cx, float* cy)
{
    int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
    for (int py = (int)y - r; py <= (int)y + r; py++)
        for (int px = (int)x - r; px <= (int)x + r; px++) {
            if (px < 0 || py < 0 || px >= FH_SCREEN_W || py >= FH_SCREEN_H) continue;
            const size_t o = ((size_t)py * FH_SCREEN_W + px) * 3;
            if (std::abs(a[o] - b[o]) + std::abs(a[o + 1] - b[o + 1]) + std::abs(a[o + 2] - b[o + 2]) < 60) continue;
            x0 = std::min(x0, px), x1 = std::max(x1, px), y0 = std::min(y0, py), y1 = std::max(y1, py);
        }
    if (x1 < 0) return false;
    *cx = 0.5f * (float)(x0 + x1 + 1);
    *cy = 0.5f * (float)(y0 + y1 + 1);
    return true;
}

TEST(PanelScreenshot, LegacyEfisMap)
{
    fh_before_start = nullptr;
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy.acf"));
    fh_calm_air();
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);

    auto free_slot = [](int from) {
        for (int i = from; i < VEH_INS; i++)
            if (veh[0].ins_type[i] < 0) return i;
        return -1;
    };
    // a tall map in the first free slot, over the middle of the panel
    const int slot = free_slot(0);
    ASSERT_GE(slot, 0);
    veh[0].ins_type[slot] = 185;
    veh[0].ins_x[slot] = 512.0f;
    veh[0].ins_y[slot] = 300.0f + mnw.look_up;
    veh[0].ins_size[slot] = 1.0f;
    stg.avionics = stg.battery = 1;
    flt[0].fail_stat[8] = 0;
    nav.map_range_sel = 0;
    nav.map_mode_is_HSI = 0;
    nav.gps_type = 0;
    nav.EFIS_wxr = 0;
    nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
    fh_frame();

    // the nearest local airport: where its offset, turned to the heading, lies
    int near = -1;
    float near_d = 1e30f, dx = 0.0f, dz = 0.0f;
    for (int l = 0; l <= apt_lcl_max && l < APT_LCL_DIM; l++) {
        const int w = apt_lcl_to_wrl[l];
        if (w < 0 || (size_t)w >= vec_apt.size() || vec_apt[(size_t)w].rwy.empty()) continue;
        float x, z;
        map_flat_offset(vec_apt[(size_t)w].rwy[0].lat, vec_apt[(size_t)w].rwy[0].lon, &x, &z);
        if (std::hypot(x, z) < near_d) near_d = std::hypot(x, z), near = w, dx = x, dz = z;
    }
    ASSERT_GE(near, 0) << "no airport about the start";
    ASSERT_LT(near_d, 5.0f * con.nmtomtrs);
    const float ppm = 0.85f * 230.0f / (10.0f * con.nmtomtrs);
    const float sx = ppm * rx3d(dx, dz, 360.0f - flt[0].psi), sy = -80.5f - ppm * rz3d(dx, dz, 360.0f - flt[0].psi);
    float px, py;
    at(slot, sx, sy, &px, &py);

    // the airport symbol against the same frame without the airports; the
    // own aircraft's symbol stands in both
    const auto with = fh_grab();
    nav.EFIS_apt = 0;
    const auto without = fh_grab();
    nav.EFIS_apt = 1;
    float cx, cy;
    ASSERT_TRUE(diff_centre(with, without, px, py, 6, &cx, &cy)) << "no airport symbol at " << px << ", " << py;
    // the box is the symbol's alone: its label stands 15 pixels below
    EXPECT_NEAR(cx, px, 2.0f);
    EXPECT_NEAR(cy, py, 2.0f);

    // traffic 90 ft below, 0.9 nm ahead: the alert sounds once
    const int numacf = stg.numacf;
    const flt_struct flt1 = flt[1];
    const int paused = mnw.paused;
    mnw.paused = 1;
    stg.numacf = 2;
    const float psi = flt[0].psi * con.degtorad, d = 0.9f * con.nmtomtrs;
    auto place = [&] {
        flt[1].dob_x = flt[0].dob_x + d * std::sin(psi);
        flt[1].dob_z = flt[0].dob_z - d * std::cos(psi);
        flt[1].dob_y = flt[0].dob_y - 90.0 / con.mtrstoft;
    };
    const int onground = flt[0].onground_any;
    const int alerts = fh_sounds_played(snd_traffic_alert);
    for (int f = 0; f < 3; f++) {
        place();
        flt[0].onground_any = 0;
        fh_frame();
    }
    EXPECT_EQ(fh_sounds_played(snd_traffic_alert) - alerts, 1);

    // the selector's airport button clears the airports the next frame
    const int sel = free_slot(slot + 1);
    ASSERT_GE(sel, 0);
    veh[0].ins_type[sel] = 192;
    veh[0].ins_x[sel] = 512.0f;
    veh[0].ins_y[sel] = 140.0f + mnw.look_up;
    veh[0].ins_size[sel] = 1.0f;
    const auto shown = fh_grab();
    fh_slot_press(sel, -11.0f, -2.0f);
    EXPECT_EQ(nav.EFIS_apt, 0);
    const auto cleared = fh_grab();
    ASSERT_TRUE(diff_centre(shown, cleared, px, py, 6, &cx, &cy)) << "the airport still shown";
    EXPECT_NEAR(cx, px, 2.0f);

    flt[0].onground_any = onground;
    stg.numacf = numacf;
    flt[1] = flt1;
    mnw.paused = paused;
    veh[0].ins_type[slot] = veh[0].ins_type[sel] = -1;
    nav.EFIS_apt = 1;
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

}  // namespace
