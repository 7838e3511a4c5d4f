// The legacy moving map end to end: a tall map slot on the bundled
// legacy-panel twin in the panel view, at 10 nm. A near airport's symbol
// stands where the rotation of its offset puts it; traffic close below
// ahead sounds the alert once; the selector's airport button takes the
// airports off the next frame. The second test aircraft's own map at 10 and
// 320 nm: nothing over the aircraft's symbol, nothing cut at the window's
// edges, the range read-out clear of the heading line.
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

    // the nearest local airport, with the aircraft held 2 nm back along its
    // heading so that the field's symbol stands clear of the aircraft's:
    // where its offset, turned to the heading, lies
    const int paused = mnw.paused;
    mnw.paused = 1;
    const double x_start = flt[0].dob_x, z_start = flt[0].dob_z;
    const float back = 2.0f * con.nmtomtrs, psi = flt[0].psi * con.degtorad;
    flt[0].dob_x -= back * std::sin(psi);
    flt[0].dob_z += back * std::cos(psi);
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
    ASSERT_LT(near_d, 7.0f * con.nmtomtrs);
    const float ppm = 0.85f * 230.0f / (10.0f * con.nmtomtrs);
    const float sx = ppm * rx3d(dx, dz, 360.0f - flt[0].psi), sy = -80.5f - ppm * rz3d(dx, dz, 360.0f - flt[0].psi);
    float px, py;
    at(slot, sx, sy, &px, &py);

    // the airport symbol against the same frame without the airports (the
    // navaids and fixes off, whose symbols would take its place); the own
    // aircraft's symbol stands in both
    nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 0;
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
    stg.numacf = 2;
    const float d = 0.9f * con.nmtomtrs;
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

    nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 1;
    flt[0].onground_any = onground;
    stg.numacf = numacf;
    flt[1] = flt1;
    flt[0].dob_x = x_start;
    flt[0].dob_z = z_start;
    mnw.paused = paused;
    veh[0].ins_type[slot] = veh[0].ins_type[sel] = -1;
    nav.EFIS_apt = 1;
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();

    // the second test aircraft's own map, from its own start over the
    // bundled airports, at 10 and 320 nm: all it shows about the aircraft
    // against the same frame with nothing of it shown. Nothing lies over
    // the aircraft's symbol (the field it stands on, traffic beside it),
    // nothing runs into the window's side or top edge cut (the GPS
    // destination chosen at the right edge), and the range read-out beside
    // the lubber line reads the same with the heading line run through it
    // as turned away.
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy 2.acf"));
    fh_calm_air();
    fh_panel_view();
    const int map = fh_slot_of(185);
    ASSERT_GE(map, 0);
    ASSERT_EQ(veh[0].ins_size[map], 1.0f);
    stg.avionics = stg.battery = 1;
    nav.map_mode_is_HSI = 0;
    nav.EFIS_wxr = 0;
    const float sc = mnw.xy_scale;
    // differing pixels over the slot box (x0, y0)-(x1, y1), slot units
    auto differ = [&](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, float x0, float y0,
                      float x1, float y1) {
        float ax, ay, bx, by;
        at(map, x0, y0, &ax, &ay);
        at(map, x1, y1, &bx, &by);
        int n = 0;
        for (int y = (int)std::floor(ay); y < (int)std::ceil(by); y++)
            for (int x = (int)std::floor(ax); x < (int)std::ceil(bx); x++) {
                const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
                n += std::abs(a[o] - b[o]) + std::abs(a[o + 1] - b[o + 1]) + std::abs(a[o + 2] - b[o + 2]) >= 60;
            }
        return n;
    };
    auto overlays = [](int on) {
        nav.EFIS_tcas = nav.EFIS_apt = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = on;
    };
    const float wx1 = -95.0f, wy1 = -115.0f, wx2 = 95.0f, wy2 = 115.0f, ay = wy1 + 0.15f * 230.0f;
    const int numacf2 = stg.numacf;
    const flt_struct other = flt[1];
    for (const int range_sel : {0, 5}) {
        SCOPED_TRACE(range_sel == 0 ? "10 nm" : "320 nm");
        nav.map_range_sel = range_sel;
        const float range = map_range_nm(range_sel), R = 0.85f * 230.0f, k = R / (range * con.nmtomtrs);
        // the GPS destination: at 320 nm an airport standing 6 to 10 inside
        // the window's right edge, in the window's wedge, its identifier
        // printed from 11 left of it running past the edge
        nav.gps_type = 0;
        int dest = -1;
        if (range_sel == 5) {
            int pick = -1;
            float best = 1e9f;
            for (size_t w = 0; w < vec_apt.size(); w++) {
                if (vec_apt[w].rwy.empty()) continue;
                float ox, oz;
                map_flat_offset(vec_apt[w].rwy[0].lat, vec_apt[w].rwy[0].lon, &ox, &oz);
                const float x = k * rx3d(ox, oz, 360.0f - flt[0].psi), y = ay - k * rz3d(ox, oz, 360.0f - flt[0].psi);
                if (x < wx2 - 10.0f || x > wx2 - 6.0f || y > wy2 - 20.0f || y - wy1 < std::fabs(x) + 4.0f) continue;
                if (x < best) best = x, pick = (int)w;
            }
            ASSERT_GE(pick, 0) << "no airport by the window's right edge";
            nav.gps_type = 1;
            nav.gps_apt_index = nav.gps_use_index = dest = pick;
        }
        // traffic 30 m off on the field
        stg.numacf = 2;
        flt[1].dob_x = flt[0].dob_x;
        flt[1].dob_z = flt[0].dob_z - 30.0;
        flt[1].dob_y = flt[0].dob_y;
        nav.hdg_hold_mag = std::fmod(flt[0].psi_ind_mag[1] + 270.0f, 360.0f);
        overlays(1);
        fh_grab();
        const auto all = fh_grab();
        const int gps = nav.gps_type == 1 ? nav.gps_apt_index : -1;
        overlays(0);
        nav.gps_type = 0;
        stg.numacf = 1;
        fh_grab();
        const auto none = fh_grab();
        EXPECT_EQ(differ(all, none, -10.0f, ay - 16.0f, 10.0f, ay + 16.0f), 0) << "over the aircraft's symbol";
        const float e = 2.0f / sc;
        EXPECT_EQ(differ(all, none, wx1, wy1, wx1 + e, wy2), 0) << "cut at the left edge";
        EXPECT_EQ(differ(all, none, wx2 - e, wy1, wx2, wy2), 0) << "cut at the right edge";
        EXPECT_EQ(differ(all, none, wx1, wy2 - e, wx2, wy2), 0) << "cut at the top edge";
        if (range_sel == 5) {
            EXPECT_EQ(gps, dest) << "the destination was not kept";
        }
        // the read-out's cells, 4 right of the line, the heading line run
        // through them at 6 degrees off the nose
        const auto away = fh_grab();
        nav.hdg_hold_mag = std::fmod(flt[0].psi_ind_mag[1] + 6.0f, 360.0f);
        fh_grab();
        const auto across = fh_grab();
        EXPECT_GT(differ(across, away, -10.0f, ay + 0.25f * R, 30.0f, ay + 0.75f * R), 20) << "no heading line";
        EXPECT_EQ(differ(across, away, 5.0f, ay + 0.5f * R - 2.0f, 33.0f, ay + 0.5f * R + 7.0f), 0)
            << "the range read-out crossed";
    }
    flt[1] = other;
    stg.numacf = numacf2;
    nav.gps_type = 0;
    overlays(1);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

}  // namespace
