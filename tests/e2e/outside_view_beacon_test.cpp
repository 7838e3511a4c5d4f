// KSBD's beacon and windsock seen from a spot beside them, end to end: the
// frame drawn with them against the same frame drawn without (their
// records taken away for it). At night the beacon's light shows white and
// then green 23 m over its mast's foot; by day it is dark and its mast shows. The
// windsock stands level downwind in a 10 m/s wind and hangs in calm air.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "sim/sim_stg.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "world/world.h"

namespace outside_view_beacon_test {

extern "C" {
void __real__Z18plot_runway_lightsifi(int apt_wrl, float light_offset, int plot_lites);
}

namespace {

constexpr int W = FH_SCREEN_W, H = FH_SCREEN_H;
constexpr float kPi = 3.14159265f;

// The matrices and viewport the airports' lights of `probe_apt` were drawn
// with: the world frame of the scene, as the beacon and socks before them.
int probe_apt = -1;
GLdouble probe_mv[16], probe_pr[16];
GLint probe_vp[4];
int probed = 0;

// Where the world point (x, y, z) fell on the window at the last probe,
// pixels from the lower left.
void project(const float* p, float* wx, float* wy)
{
    const double o[4] = {p[0], p[1], p[2], 1.0};
    double e[4], c[4];
    for (int r = 0; r < 4; r++)
        e[r] = probe_mv[r] * o[0] + probe_mv[4 + r] * o[1] + probe_mv[8 + r] * o[2] + probe_mv[12 + r] * o[3];
    for (int r = 0; r < 4; r++)
        c[r] = probe_pr[r] * e[0] + probe_pr[4 + r] * e[1] + probe_pr[8 + r] * e[2] + probe_pr[12 + r] * e[3];
    *wx = float(probe_vp[0] + (c[0] / c[3] + 1.0) * 0.5 * probe_vp[2]);
    *wy = float(probe_vp[1] + (c[1] / c[3] + 1.0) * 0.5 * probe_vp[3]);
}

int ksbd()
{
    for (std::size_t a = 0; a < vec_apt.size(); a++)
        if (std::string(vec_apt[a].apt_id) == "KSBD") return int(a);
    return -1;
}

void place(float lat, float lon, float up, float* p)
{
    double x, y, z;
    xdob_xyz_with_latlonel(&x, &y, &z, lat, lon, vec_apt[std::size_t(ksbd())].h + up);
    p[0] = float(x), p[1] = float(y), p[2] = float(z);
}

// A frame with no time passing, so that the camera and the water stand
// still between the pictures compared.
std::vector<unsigned char> still()
{
    const float prd = mnw.prd_FM;
    mnw.prd_FM = 0.0f;
    probed = 0;
    std::vector<unsigned char> px = fh_grab();
    mnw.prd_FM = prd;
    return px;
}

const unsigned char* at(const std::vector<unsigned char>& px, int x, int y)
{
    return &px[((size_t)y * W + (size_t)x) * 3];
}

// The day or night start at KSBD in clear air, the camera held at `eye`
// looking at the user's aircraft (the spot view), for long enough that it
// has turned to it and the light of the hour has settled. The date is
// fixed at midsummer: the run's own date would move the sunrise.
void start_at(float hour, const float* eye)
{
    mnw.locl_date_jan1 = 172;
    mnw.locl_time = hour * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    fh_calm_air();
    atm.vis_rep = 40000.0f;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    ren.view_menu_TYPE = 1522;
    const FhCornerFrame corner;
    for (int k = 0; k < 120; k++) {
        for (int i = 0; i < 3; i++) ren.view_xyz[i] = eye[i];
        fh_frame();
    }
}

// The pixels that differ between two frames within r pixels of (cx, cy),
// the largest rise of each channel among them.
struct Change {
    int n = 0;
    int dr = -255, dg = -255, db = -255;  // at the pixel of the largest total rise
};
Change change_near(const std::vector<unsigned char>& with, const std::vector<unsigned char>& without, float cx,
                   float cy, float r)
{
    Change c;
    int best = -1000;
    for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; y++)
        for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; x++) {
            if (x < 0 || y < 0 || x >= W || y >= H || std::hypot(x + 0.5f - cx, y + 0.5f - cy) > r) continue;
            const unsigned char* a = at(with, x, y);
            const unsigned char* b = at(without, x, y);
            if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
            c.n++;
            const int dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
            if (dr + dg + db > best) best = dr + dg + db, c.dr = dr, c.dg = dg, c.db = db;
        }
    return c;
}

}  // namespace

extern "C" void __wrap__Z18plot_runway_lightsifi(int apt_wrl, float light_offset, int plot_lites)
{
    if (apt_wrl == probe_apt) {
        glGetDoublev(GL_MODELVIEW_MATRIX, probe_mv);
        glGetDoublev(GL_PROJECTION_MATRIX, probe_pr);
        glGetIntegerv(GL_VIEWPORT, probe_vp);
        probed++;
    }
    __real__Z18plot_runway_lightsifi(apt_wrl, light_offset, plot_lites);
}

namespace {

// At 22:00, 600 m from the beacon: white over the mast while the flash's q1
// (sin t |sin t|, t the airport's index plus the run's time) is over 0.5,
// green while under -0.5; lit still at dawn. At 08:00 no light, but the mast
// shows.
TEST(OutsideView, NightBeaconFlashesWhiteThenGreenAndByDayItsMastShows)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    const int a = ksbd();
    ASSERT_GE(a, 0);
    vec_apt_struct& apt = vec_apt[std::size_t(a)];
    ASSERT_TRUE(std::fabs(apt.bcn_lat) > 0.01f) << "KSBD has its beacon";
    ASSERT_EQ(apt.bcn_typ, 1);
    probe_apt = a;
    float foot[3], light[3], top[3];
    place(apt.bcn_lat, apt.bcn_lon, 0.0f, foot);
    place(apt.bcn_lat, apt.bcn_lon, 23.0f, light);
    place(apt.bcn_lat, apt.bcn_lon, 20.0f, top);
    // 600 m from the beacon, on the side away from the aircraft and turned
    // 20 degrees off that line, the eye level with the light
    const float ax = float(flt[0].dob_x) - foot[0], az = float(flt[0].dob_z) - foot[2];
    const float d = std::hypot(ax, az), turn = 20.0f * kPi / 180.0f;
    const float ux = -ax / d, uz = -az / d;
    const float eye[3] = {foot[0] + 600.0f * (ux * std::cos(turn) - uz * std::sin(turn)), light[1],
                          foot[2] + 600.0f * (ux * std::sin(turn) + uz * std::cos(turn))};

    const float lat = apt.bcn_lat, lon = apt.bcn_lon;
    auto without_beacon = [&] {
        apt.bcn_lat = apt.bcn_lon = 0.0f;
        std::vector<unsigned char> px = still();
        apt.bcn_lat = lat, apt.bcn_lon = lon;
        return px;
    };

    start_at(22.0f, eye);
    ASSERT_GT(ren.lite_rat_on, 0.5f) << "22:00 is night";
    ASSERT_TRUE(apt_lights_on());
    struct Flash {
        const char* what;
        float t;
        bool white;
    } const flashes[] = {{"q1 = 1", kPi / 2, true}, {"q1 = 0.6", 0.886f, true}, {"q1 = -1", -kPi / 2, false}, {"q1 = -0.6", -0.886f, false}};
    for (const Flash& f : flashes) {
        SCOPED_TRACE(f.what);
        mnw.totl_time = f.t - float(a);
        const std::vector<unsigned char> with = still();
        ASSERT_GT(probed, 0) << "KSBD's lights were drawn";
        float lx, ly;
        project(light, &lx, &ly);
        ASSERT_TRUE(lx > 10 && lx < W - 10 && ly > 10 && ly < H - 10) << lx << ", " << ly;
        const Change c = change_near(with, without_beacon(), lx, ly, 4.0f);
        std::printf("  %s: light at (%.1f, %.1f), %d pixels changed, rise %d %d %d\n", f.what, lx, ly, c.n, c.dr,
                    c.dg, c.db);
        ASSERT_GT(c.n, 0) << "a light at (" << lx << ", " << ly << ")";
        EXPECT_GT(c.dg, 40);
        if (f.white) {
            EXPECT_GT(c.dr, 40);
            EXPECT_GT(c.db, 40);
        } else {
            EXPECT_LE(c.dr, 2) << "green, no red";
            EXPECT_LE(c.db, 2) << "green, no blue";
        }
    }

    // at dawn the lights are still on
    mnw.locl_time = 5.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 30; k++) fh_frame();
    }
    EXPECT_GT(ren.lite_rat_on, REN_LITES_ON_RAT) << "05:00 is dawn";
    EXPECT_TRUE(apt_lights_on()) << "lit at dawn";

    // at 08:00, in the flash's white, no light over the mast; the mast shows
    start_at(8.0f, eye);
    EXPECT_FALSE(apt_lights_on()) << "unlit by day, night factor " << ren.lite_rat_on;
    mnw.totl_time = kPi / 2 - float(a);
    const std::vector<unsigned char> day = still();
    const std::vector<unsigned char> day_without = without_beacon();
    float fx, fy, tx, ty, lx, ly;
    project(foot, &fx, &fy);
    project(top, &tx, &ty);
    project(light, &lx, &ly);
    const Change lit = change_near(day, day_without, lx, ly, 0.45f * std::hypot(lx - tx, ly - ty));
    EXPECT_EQ(lit.n, 0) << "no light at (" << lx << ", " << ly << "): rise " << lit.dr << " " << lit.dg << " "
                        << lit.db;
    // the mast: changed pixels along it from the foot to its top
    int mast = 0;
    for (int k = 1; k < 10; k++) {
        const float s = float(k) / 10.0f;
        mast += change_near(day, day_without, fx + s * (tx - fx), fy + s * (ty - fy), 3.0f).n > 0;
    }
    EXPECT_GE(mast, 7) << "the mast shows between (" << fx << ", " << fy << ") and (" << tx << ", " << ty << ")";
    probe_apt = -1;
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

// By day, 60 m from KSBD's windsock with the eye at its pivot's height: in
// a 10 m/s wind from the north the sock lies to the south of its pivot,
// level with it; in calm air it hangs below it.
TEST(OutsideView, WindsockPointsDownwindLevelAndHangsInCalmAir)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    const int a = ksbd();
    ASSERT_GE(a, 0);
    vec_apt_struct& apt = vec_apt[std::size_t(a)];
    ASSERT_FALSE(apt.soc.empty()) << "KSBD has its windsock";
    probe_apt = a;
    float pivot[3], south[3];
    place(apt.soc[0].lat, apt.soc[0].lon, 5.0f, pivot);
    for (int k = 0; k < 3; k++) south[k] = pivot[k];
    south[2] += 3.0f;
    // beyond the sock as seen from the aircraft, which the camera faces
    const float ax = float(flt[0].dob_x) - pivot[0], az = float(flt[0].dob_z) - pivot[2];
    const float d = std::hypot(ax, az);
    const float eye[3] = {pivot[0] - 60.0f * ax / d, pivot[1], pivot[2] - 60.0f * az / d};
    start_at(10.0f, eye);

    const std::vector<vec_soc_struct> socks = apt.soc;
    struct Wind {
        const char* what;
        float wz;
        bool calm;
    } const winds[] = {{"10 m/s from the north", 10.0f, false}, {"calm", 0.0f, true}};
    for (const Wind& w : winds) {
        SCOPED_TRACE(w.what);
        atm.wind_X_msc = 0.0f, atm.wind_Z_msc = w.wz;
        mnw.totl_time = 0.0f;  // no sway
        const std::vector<unsigned char> with = still();
        apt.soc.clear();
        const std::vector<unsigned char> without = still();
        apt.soc = socks;
        ASSERT_GT(probed, 0) << "KSBD's lights were drawn";
        float px, py, sx, sy;
        project(pivot, &px, &py);
        project(south, &sx, &sy);
        ASSERT_TRUE(px > 60 && px < W - 60 && py > 60 && py < H - 60) << px << ", " << py;
        ASSERT_GT(std::fabs(sx - px), 10.0f) << "south runs across the view";
        // the sock's pixels, the pole's column under the pivot left out
        double n = 0, mx = 0, my = 0;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                const unsigned char* c0 = at(with, x, y);
                const unsigned char* c1 = at(without, x, y);
                if (c0[0] == c1[0] && c0[1] == c1[1] && c0[2] == c1[2]) continue;
                if (std::fabs(x + 0.5f - px) <= 1.5f && y + 0.5f < py - 1.0f) continue;
                n++, mx += x + 0.5 - px, my += y + 0.5 - py;
            }
        ASSERT_GT(n, 20) << "the sock shows";
        mx /= n, my /= n;
        std::printf("  %s: pivot (%.1f, %.1f), %g sock pixels, their middle %+.1f, %+.1f px off it\n", w.what, px, py,
                    n, mx, my);
        if (w.calm) {
            EXPECT_LT(my, -10.0) << "below the pivot";
            EXPECT_LT(std::fabs(mx), 3.0) << "straight down";
        } else {
            EXPECT_GT(mx * (sx - px), 0.0) << "on the south side of the pivot";
            EXPECT_GT(std::fabs(mx), 10.0);
            EXPECT_LT(std::fabs(my), 3.0) << "level with the pivot";
        }
    }
    probe_apt = -1;
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

}  // namespace

}  // namespace outside_view_beacon_test
