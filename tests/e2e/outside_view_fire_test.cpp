// The forest fire end to end: from the fire start over the region's fire
// site, every burning fire in view shows its flame where the fire stands,
// smoke rises from the site, and a water drop puts out the fires within
// 100 m of it and no others.
//
// What is read is taken inside the fire pass itself (a link wrap): the fire
// places, the view cone and the matrices of the very draw the flames are
// captured from, so neither the region's load, the fires' animation phase
// nor the line's turn with the wind can put the check out of step with the
// picture.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "records/rec_aircraft.h"
#include "records/rec_scn.h"
#include "render/render.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "tests/platform/ogl_feedback.h"
#include "world/world.h"

extern "C" {
void __real__Z10plot_firesv();
}

namespace {

constexpr int FIRES = 10;

// The last fire pass: each fire's place, whether it burned and stood in the
// view cone, the two lower corners its flame would have (35 m either side
// across the camera's heading) in window pixels, and the flames' polygons
// as they came out of the pass.
struct FireLook {
    bool armed = false, taken = false;
    float at[FIRES][3];
    bool on[FIRES], in_cone[FIRES], shown[FIRES];
    double corner[FIRES][2][2];
    std::vector<fb_prim> flames;
};
FireLook look;

}  // namespace

extern "C" void __wrap__Z10plot_firesv()
{
    if (!look.armed) {
        __real__Z10plot_firesv();
        return;
    }
    const FhProjection m = fh_projection();
    look.flames = fb_capture([] { __real__Z10plot_firesv(); });
    // the pass placed the fires and set the cone just now; drawn once more
    // for the picture, the smoke puff of a second call left out
    const int puff10 = mnw.puff10;
    mnw.puff10 = 0;
    __real__Z10plot_firesv();
    mnw.puff10 = puff10;
    const float c = 35.0f * std::cos(ren.final_psi * con.degtorad), sn = 35.0f * std::sin(ren.final_psi * con.degtorad);
    for (int i = 0; i < FIRES; i++) {
        for (int k = 0; k < 3; k++) look.at[i][k] = scn.firexyz[i][k];
        look.on[i] = scn.fire_on[i] != 0;
        look.in_cone[i] = cone_ground_in(look.at[i][0], look.at[i][2]);
        look.shown[i] = true;
        for (int e = 0; e < 2; e++) {
            const float side = e == 0 ? -1.0f : 1.0f;
            const double p[3] = {look.at[i][0] + side * c, look.at[i][1], look.at[i][2] + side * sn};
            // well inside the window, so that the flame is not clipped
            look.shown[i] = fh_to_window(m, p, look.corner[i][e], 40.0) && look.shown[i];
        }
    }
    look.armed = false;
    look.taken = true;
}

namespace {

// A flame drawn on fire i: a polygon with a vertex on each of the fire's
// two lower corners (within a pixel).
bool flame_at(int i)
{
    for (const fb_prim& p : look.flames) {
        if (p.kind != fb_prim::POLYGON) continue;
        bool hit[2] = {false, false};
        for (const fb_vertex& v : p.v)
            for (int e = 0; e < 2; e++)
                hit[e] = hit[e] || std::hypot(v.x - look.corner[i][e][0], v.y - look.corner[i][e][1]) < 1.0;
        if (hit[0] && hit[1]) return true;
    }
    return false;
}

double dist3(const float* a, const float* b)
{
    return std::sqrt(double(a[0] - b[0]) * (a[0] - b[0]) + double(a[1] - b[1]) * (a[1] - b[1]) +
                     double(a[2] - b[2]) * (a[2] - b[2]));
}

// One pass with the camera 1.5 km beyond the aircraft on the line from the
// site's middle, 100 m up: the spot view looks at the aircraft and so over
// it at the fires; the fire pass read when `read`.
void frame_towards_fires(bool read)
{
    float c[3] = {0, 0, 0};
    for (int i = 0; i < FIRES; i++)
        for (int k = 0; k < 3; k++) c[k] += scn.firexyz[i][k] / FIRES;
    const double dx = flt[0].dob_x - c[0], dz = flt[0].dob_z - c[2], d = std::hypot(dx, dz);
    ren.view_xyz[0] = float(flt[0].dob_x + 1500.0 * dx / d);
    ren.view_xyz[1] = float(flt[0].dob_y + 100.0);
    ren.view_xyz[2] = float(flt[0].dob_z + 1500.0 * dz / d);
    look.armed = read;
    look.taken = false;
    fh_frame();
}

TEST(OutsideView, ForestFireFlamesSmokeAndAWaterDropPutsOutTheFiresNearIt)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ASSERT_TRUE(fh_start()) << "no window";
    fh_calm_air();
    con.sl_T_cel = 15.0f;
    atm.rain_set = atm.tstm_set = 0.0f;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    mnw.locl_time = 12.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    for (int k = 0; k < 300 && !scn.fire_avail; k++) fh_frame();
    ASSERT_TRUE(scn.fire_avail) << "the region's fire site";

    fh_alerts.clear();
    init_flt_0(4805, 0);
    ASSERT_EQ(fh_alerts_text().find("forest fires"), std::string::npos) << fh_alerts_text();
    // the airliner has no water: the message names a bundled aircraft that has
    const std::string no_water = fh_alerts_text();
    EXPECT_NE(no_water.find("no water to drop"), std::string::npos) << no_water;
    EXPECT_NE(no_water.find("Kestrel Utility in the 'Helicopters' folder"), std::string::npos) << no_water;
    // far enough to see the whole line
    atm.vis_rep = 40000.0f;
    ren.view_menu_TYPE = 1522;
    for (int i = 0; i < FIRES; i++) ASSERT_TRUE(scn.fire_on[i]) << "fire " << i << " burns from the start";

    // the spot view turns to the aircraft over a second or so
    for (int k = 0; k < 60; k++) frame_towards_fires(false);

    // flames: every burning fire in the cone and in the window, over a
    // dozen passes (every frame of the flames' cycle)
    {
        const FhFullFrame whole_window;
        int checked = 0;
        for (int k = 0; k < 12; k++) {
            frame_towards_fires(true);
            ASSERT_TRUE(look.taken) << "the fire pass ran";
            for (int i = 0; i < FIRES; i++) {
                if (!look.on[i] || !look.in_cone[i] || !look.shown[i]) continue;
                checked++;
                EXPECT_TRUE(flame_at(i)) << "fire " << i << " at pass " << k << ", foot corner at "
                                         << look.corner[i][0][0] << " " << look.corner[i][0][1];
            }
        }
        EXPECT_GE(checked, 12 * 5) << "most of the fires in view";
    }

    // smoke: puffs of the fire's colour over the site, each one higher a
    // second later
    {
        std::vector<int> slots;
        std::vector<float> y0;
        for (std::size_t s = 0; s < vec_puf.size(); s++) {
            const vec_puf_struct& p = vec_puf[s];
            if (!p.in_play || p.s_color != 11) continue;
            slots.push_back(int(s));
            y0.push_back(p.s_y);
        }
        ASSERT_GE(slots.size(), 5u) << "smoke puffs from the site";
        for (int k = 0; k < 50; k++) frame_towards_fires(false);
        int rose = 0, kept = 0;
        for (std::size_t n = 0; n < slots.size(); n++) {
            const vec_puf_struct& p = vec_puf[std::size_t(slots[n])];
            if (!p.in_play || p.s_color != 11) continue;
            kept++;
            rose += p.s_y > y0[n] + 1.0f;
        }
        EXPECT_GT(kept, 0);
        EXPECT_EQ(rose, kept) << "the smoke rises";
    }

    // water: one drop (a puff of colour 3, held still) on the fire farthest
    // from the site's first; gone again after a few passes
    frame_towards_fires(true);
    int target = 1;
    for (int i = 1; i < FIRES; i++)
        if (dist3(look.at[i], look.at[0]) > dist3(look.at[target], look.at[0])) target = i;
    float drop[3] = {look.at[target][0], look.at[target][1] + 10.0f, look.at[target][2]};
    float at_drop[FIRES][3];
    for (int i = 0; i < FIRES; i++)
        for (int k = 0; k < 3; k++) at_drop[i][k] = look.at[i][k];
    spawn_puff(drop[0], drop[1], drop[2], 0.0f, 0.0f, 0.0f, 5.0f, 3, 1.0f);
    for (int k = 0; k < 3; k++) frame_towards_fires(false);
    float moved = 0.0f;
    for (vec_puf_struct& p : vec_puf)
        if (p.in_play && p.s_color == 3) {
            const float now[3] = {p.s_x, p.s_y, p.s_z};
            moved = std::fmax(moved, float(dist3(now, drop)));
            p.in_play = 0;
        }
    {
        const FhFullFrame whole_window;
        for (int k = 0; k < 3; k++) {
            frame_towards_fires(true);
            ASSERT_TRUE(look.taken);
            for (int i = 0; i < FIRES; i++) {
                const double d = dist3(at_drop[i], drop);
                SCOPED_TRACE(testing::Message() << "fire " << i << " " << d << " m from the drop");
                const bool seen = look.in_cone[i] && look.shown[i];
                if (d < 100.0 - moved - 1.0) {
                    EXPECT_FALSE(look.on[i]) << "put out";
                    EXPECT_FALSE(seen && flame_at(i)) << "no flame";
                } else if (d > 100.0 + moved + 1.0) {
                    EXPECT_TRUE(look.on[i]) << "burns on";
                    EXPECT_TRUE(!seen || flame_at(i)) << "its flame";
                }
            }
        }
        EXPECT_FALSE(look.on[target]);
    }
    EXPECT_TRUE(fh_alerts_text().find("fatal") == std::string::npos) << fh_alerts_text();

    // the aircraft the message names, opened: it carries water, and the
    // fire start says nothing of it; the jettison control drops it
    fh_alerts.clear();
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/Helicopters/Kestrel Utility/Kestrel Utility.acf"));
    fh_alerts.clear();
    init_flt_0(4805, 0);
    EXPECT_EQ(fh_alerts_text().find("no water"), std::string::npos) << fh_alerts_text();
    EXPECT_TRUE(veh[0].jett_is_water);
    const float load = flt[0].m_jettison;
    EXPECT_GT(load, 100.0f) << "kg of water on board";
    flt[0].is_dumping_water = 1;
    for (int k = 0; k < 50; k++) fh_frame();
    EXPECT_LT(flt[0].m_jettison, load) << "the water goes";
}

}  // namespace
