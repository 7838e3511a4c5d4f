// The legacy moving map end to end: a tall map slot on the bundled
// legacy-panel twin in the panel view, at 10 nm. A near airport's symbol
// stands where the rotation of its offset puts it; traffic close below
// ahead sounds the alert once; the selector's airport button takes the
// airports off the next frame. The second test aircraft's own map at 10 and
// 320 nm: nothing over the aircraft's symbol, nothing cut at the window's
// edges, the range read-out clear of the heading line; at 320 nm, with
// the fields and ships about the start, no label over another.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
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

// The ink of a frame against the frame without it within the screen box
// (x0, y0)-(x1, y1): the pixels that differ.
std::vector<int> ink_of(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int x0, int y0,
                        int x1, int y1)
{
    std::vector<int> out;
    for (int o = 0; o < FH_SCREEN_W * FH_SCREEN_H; o++) {
        const int x = o % FH_SCREEN_W, y = o / FH_SCREEN_W;
        if (x < x0 || x >= x1 || y < y0 || y >= y1) continue;
        const size_t q = (size_t)o * 3;
        if (std::abs(a[q] - b[q]) + std::abs(a[q + 1] - b[q + 1]) + std::abs(a[q + 2] - b[q + 2]) >= 60)
            out.push_back(o);
    }
    return out;
}

// Of the pixels `ink` of frame `alone`, how many frame `all` shows alike.
int shown_alike(const std::vector<int>& ink, const std::vector<unsigned char>& alone,
                const std::vector<unsigned char>& all)
{
    int n = 0;
    for (int o : ink) {
        const size_t q = (size_t)o * 3;
        n += std::abs(alone[q] - all[q]) + std::abs(alone[q + 1] - all[q + 1]) + std::abs(alone[q + 2] - all[q + 2]) <
             60;
    }
    return n;
}

// The map of slot `map` at 320 nm (the aircraft's pivot `ay` up the slot;
// the window 95 either side and 115 above and below the origin) with the
// field nearest the start as the GPS destination and the ships 4 and 30 nm
// to the side, as a start by the sea has them: the fields about the start
// and the ships fall on the aircraft's symbol or beside it. What each field
// and ship draws alone, as the frame with everything shows it, is its drawn
// part (symbol, label or both): no two drawn parts' boxes meet, none meets
// the aircraft's symbol, and the destination's identifier reads as it does
// alone, nothing over it.
void expect_labels_apart_near_start(int map, float ay)
{
    int near = -1;
    float best = 1e30f;
    for (size_t w = 0; w < vec_apt.size(); w++) {
        if (vec_apt[w].rwy.empty()) continue;
        float ox, oz;
        map_flat_offset(vec_apt[w].rwy[0].lat, vec_apt[w].rwy[0].lon, &ox, &oz);
        if (std::hypot(ox, oz) < best) best = std::hypot(ox, oz), near = (int)w;
    }
    ASSERT_GE(near, 0);
    ASSERT_LT(best, 10.0f * con.nmtomtrs) << "no field by the start";
    const int drawboats = stg.drawboats, apt_last = apt_lcl_max;
    float bx[2], bz[2];
    for (int b = 0; b < 2; b++) bx[b] = env.boat_x[b], bz[b] = env.boat_z[b];
    const float psi = flt[0].psi * con.degtorad;
    auto ships = [&](int which) {  // -1 none, 2 both
        for (int b = 0; b < 2; b++) {
            const bool on = which == 2 || which == b;
            const float d = (b ? 30.0f : 4.0f) * con.nmtomtrs;
            env.boat_x[b] = on ? (float)flt[0].dob_x + d * std::cos(psi) : -9.9e9f;
            env.boat_z[b] = on ? (float)flt[0].dob_z + d * std::sin(psi) : -9.9e9f;
        }
    };
    nav.EFIS_tcas = nav.EFIS_fix = nav.EFIS_vor = nav.EFIS_ndb = 0;
    nav.EFIS_apt = 1;
    stg.drawboats = 1;
    stg.numacf = 1;
    int list[APT_LCL_DIM];
    for (int l = 0; l < APT_LCL_DIM; l++) list[l] = apt_lcl_to_wrl[l];
    float wx0, wy0, wx1, wy1;
    at(map, -95.0f, -115.0f, &wx0, &wy0);
    at(map, 95.0f, 115.0f, &wx1, &wy1);
    auto ink_of = [&](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        return ::ink_of(a, b, (int)wx0, (int)wy0, (int)wx1, (int)wy1);
    };
    auto frame = [&] {
        fh_grab();
        return fh_grab();
    };
    // nothing, the destination alone, each field alone, each ship alone
    nav.gps_type = 0;
    apt_lcl_max = -1;
    ships(-1);
    const auto none = frame();
    nav.gps_type = 1;
    nav.gps_apt_index = nav.gps_use_index = near;
    const auto dest = frame();
    nav.gps_type = 0;
    struct item {
        std::vector<unsigned char> alone;
        std::vector<int> ink;
        std::string what;
    };
    std::vector<item> items;
    for (int l = 0; l <= apt_last && l < APT_LCL_DIM; l++) {
        const int w = list[l];
        if (w < 0 || (size_t)w >= vec_apt.size() || vec_apt[(size_t)w].rwy.empty() || w == near) continue;
        float ox, oz;
        map_flat_offset(vec_apt[(size_t)w].rwy[0].lat, vec_apt[(size_t)w].rwy[0].lon, &ox, &oz);
        if (std::hypot(ox, oz) > 80.0f * con.nmtomtrs) continue;
        apt_lcl_to_wrl[0] = w;
        apt_lcl_max = 0;
        const auto alone = frame();
        items.push_back({alone, ink_of(alone, none),
                         std::string(vec_apt[(size_t)w].apt_id, strnlen(vec_apt[(size_t)w].apt_id, 8))});
    }
    apt_lcl_max = -1;
    for (int b = 0; b < 2; b++) {
        ships(b);
        const auto alone = frame();
        items.push_back({alone, ink_of(alone, none), b ? "the frigate" : "the carrier"});
    }
    // everything at once
    nav.gps_type = 1;
    for (int l = 0; l < APT_LCL_DIM; l++) apt_lcl_to_wrl[l] = list[l];
    apt_lcl_max = apt_last;
    ships(2);
    const auto all = frame();

    float ax0, ay0, ax1, ay1;
    at(map, -10.0f, ay - 16.0f, &ax0, &ay0);
    at(map, 10.0f, ay + 16.0f, &ax1, &ay1);
    struct box {
        int x0, y0, x1, y1;
    };
    auto box_of = [](const std::vector<int>& ink) {
        box b{1 << 30, 1 << 30, -1, -1};
        for (int o : ink) {
            const int x = o % FH_SCREEN_W, y = o / FH_SCREEN_W;
            b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x), b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
        }
        return b;
    };
    auto meet = [](const box& a, const box& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; };
    const box aircraft{(int)ax0, (int)ay0, (int)ax1, (int)ay1};
    const std::vector<int> dest_ink = ink_of(dest, none);
    // what of each item the frame with everything shows as the item drew
    // it alone: its drawn part
    std::vector<std::pair<box, std::string>> drawn{{box_of(dest_ink), "the destination"}};
    for (const item& it : items) {
        std::vector<int> kept;
        for (int o : it.ink)
            if (shown_alike({o}, it.alone, all) == 1) kept.push_back(o);
        // left out (a few pixels of another symbol in its place alike)
        if (kept.size() < 40) continue;
        drawn.push_back({box_of(kept), it.what});
    }
    for (size_t i = 0; i < drawn.size(); i++) {
        EXPECT_FALSE(meet(drawn[i].first, aircraft)) << drawn[i].second << " on the aircraft's symbol";
        for (size_t j = 0; j < i; j++)
            EXPECT_FALSE(meet(drawn[i].first, drawn[j].first)) << drawn[i].second << " over " << drawn[j].second;
    }
    for (int l = 0; l < APT_LCL_DIM; l++) apt_lcl_to_wrl[l] = list[l];
    apt_lcl_max = apt_last;
    for (int b = 0; b < 2; b++) env.boat_x[b] = bx[b], env.boat_z[b] = bz[b];
    stg.drawboats = drawboats;
    nav.gps_type = 0;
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
        if (range_sel == 5) expect_labels_apart_near_start(map, ay);
    }
    flt[1] = other;
    stg.numacf = numacf2;
    nav.gps_type = 0;
    overlays(1);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

}  // namespace
