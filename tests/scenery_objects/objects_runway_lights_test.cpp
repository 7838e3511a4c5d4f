// The runway lights read back through feedback: which end's lights show for
// the camera's heading, the glide-slope units' colour by the camera's
// elevation, the flasher's run, the strobes, the day set, bad indices, the
// lights-on rule and the GL state the pass leaves.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "sim/sim_stg.h"
#include "tests/aircraft_draw/ad_effects_fixture.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

namespace {

// Half size of the box the lights are drawn in, metres on every axis.
constexpr float kBox = 1000.0f;

// One drawn light back in world metres with its colour.
struct lit_pt {
    float x, y, z, r, g, b, a;
};

// Airport 0 with runway 0 (geometry 0) heading `psi_true`; lights are
// added with `add`. The box maps world metres to the window one to one, the
// modelview is the identity, lights are GL points unless a case says else.
class RunwayLights : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep(ren).keep(stg).keep(mnw).keep(atm).keep(msc);
        kept_.keep(vec_apt).keep(vec_rwy_geo);
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        fx_randrat();
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-kBox, kBox, -kBox, kBox, -kBox, kBox);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glPointSize(1.0f);
        vec_apt.assign(1, vec_apt_struct{});
        vec_apt[0].rwy.assign(1, vec_rwy_struct{});
        vec_apt[0].rwy[0].geo_ind = 0;
        vec_rwy_geo.assign(1, vec_rwy_geo_struct{});
        stg.drawtexlites = 0;
        ren.zoom_act = 1.0f;
        ren.apt_lite_rat = 1.0f;
        ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
        camera(0.0f);
        mnw.totl_time = 0.0f;
        mnw.puff2 = 0;
    }
    void TearDown() override { kept_.put_back(); }

    static void camera(float psi)
    {
        ren.final_psi = psi;
        ren.final_the = 0.0f;
        ren.sin_final_psi = std::sin(psi * con.degtorad), ren.cos_final_psi = std::cos(psi * con.degtorad);
        ren.sin_final_the = 0.0f, ren.cos_final_the = 1.0f;
    }
    static void add(int color, float x, float y = 0.0f, float z = 0.0f, int geo = 0)
    {
        vec_apt_lit_struct l{};
        l.color = color;
        l.xyz[0] = x, l.xyz[1] = y, l.xyz[2] = z;
        vec_rwy_geo[std::size_t(geo)].vec_apt_lit.push_back(l);
    }
    static std::vector<lit_pt> draw(int plot_lites, int apt = 0)
    {
        std::vector<lit_pt> out;
        const float k = 2.0f * kBox / 1000.0f;
        for (const fb_prim& p : fb_capture([&] { plot_runway_lights(apt, 0.0f, plot_lites); })) {
            EXPECT_EQ(p.kind, fb_prim::POINT);
            const fb_vertex& v = p.v[0];
            out.push_back({v.x * k - kBox, v.y * k - kBox, kBox - 2.0f * kBox * v.z, v.r, v.g, v.b, v.a});
        }
        // in order along x: the points go out grouped by size
        std::stable_sort(out.begin(), out.end(), [](const lit_pt& a, const lit_pt& b) { return a.x < b.x; });
        return out;
    }
    // The lights drawn, named by their x (metres).
    static std::vector<int> drawn_x(const std::vector<lit_pt>& pts)
    {
        std::vector<int> xs;
        for (const lit_pt& p : pts) xs.push_back(int(std::lround(p.x)));
        return xs;
    }
    KeptRecords kept_;
};

TEST_F(RunwayLights, EachEndsLightsShowOnlyToTheCameraHeadingAlongItsTraffic)
{
    // x 0: seen from end 0, x 10: from end 1, x 20: from both
    add(1005, 0.0f);
    add(2005, 10.0f);
    add(5, 20.0f);
    struct Case {
        float rwy_psi, cam_psi;
        int end;
    } const cases[] = {
        {0.0f, 0.0f, 0},
        {0.0f, 180.0f, 1},
        {0.0f, 89.9f, 0},
        {0.0f, 90.1f, 1},
        {0.0f, -89.9f, 0},
        {0.0f, -90.1f, 1},
        {0.0f, 90.0f, 1},
        {0.0f, 270.1f, 0},
        {350.0f, 20.0f, 0},
        {10.0f, 340.0f, 0},
        {10.0f, 190.0f, 1},
        {270.0f, 359.9f, 0},
        {270.0f, 0.1f, 1},
        {90.0f, 270.0f, 1},
        {45.0f, -200.0f, 1},
        {45.0f, 404.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "runway " << c.rwy_psi << " camera " << c.cam_psi);
        vec_apt[0].rwy[0].psi_true = c.rwy_psi;
        camera(c.cam_psi);
        EXPECT_EQ(drawn_x(draw(1)), (std::vector<int>{c.end == 0 ? 0 : 10, 20}));
    }
}

// A unit at the origin seen from the camera `dist` metres away over the
// ground at an elevation of `angle`; lights on or off alike. A camera on
// the unit's angle to the last bit of a float may fall either side, so the
// nearest cases stay a thousandth of a degree off it.
TEST_F(RunwayLights, GlideSlopeUnitsShowRedBelowTheirAngleAndWhiteFromIt)
{
    ren.apt_lite_rat = 0.5f;  // dimmed lights leave the units at full brightness
    struct Case {
        int code;
        float angle;  // camera elevation, degrees; 90 straight above
        float dist;
        bool red;
    } const cases[] = {
        {75, 2.45f, 1000.0f, true},
        {75, 2.55f, 1000.0f, false},
        {76, 3.45f, 800.0f, true},
        {76, 3.55f, 800.0f, false},
        {78, 2.85f, 500.0f, true},
        {78, 2.95f, 500.0f, false},
        {84, 22.9f, 300.0f, true},
        {84, 23.1f, 300.0f, false},
        {81, 16.9f, 300.0f, true},
        {79, 90.0f, 0.0f, false},
        {84, 90.0f, 0.0f, false},
        {75, -1.0f, 500.0f, true},
        {75, -90.0f, 0.0f, true},
        {2077, 2.5f, 1000.0f, true},
        {1082, 19.5f, 200.0f, false},
        {75, 2.499f, 1000.0f, true},
        {75, 2.501f, 1000.0f, false},
        {84, 22.999f, 300.0f, true},
        {84, 23.001f, 300.0f, false},
    };
    for (int plot_lites : {0, 1})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "code " << c.code << " at " << c.angle << " deg, lights " << plot_lites);
            vec_rwy_geo[0].vec_apt_lit.clear();
            add(c.code, 0.0f, 0.0f, 0.0f);
            camera(c.code >= 2000 ? 180.0f : 0.0f);
            ren.view_xyz[0] = 0.0f;
            ren.view_xyz[2] = c.dist;
            ren.view_xyz[1] = std::fabs(c.angle) == 90.0f
                                  ? (c.angle > 0.0f ? 300.0f : -300.0f)
                                  : float(double(c.dist) * std::tan(double(c.angle) * M_PI / 180.0));
            const std::vector<lit_pt> pts = draw(plot_lites);
            ASSERT_EQ(pts.size(), 1u);
            EXPECT_FLOAT_EQ(pts[0].r, 1.0f);
            EXPECT_FLOAT_EQ(pts[0].g, c.red ? 0.0f : 1.0f);
            EXPECT_FLOAT_EQ(pts[0].b, c.red ? 0.0f : 1.0f);
            EXPECT_NEAR(pts[0].a, flt_seedrand(0.35f, 1.0f, 0), 1e-5f);
        }
}

// By day only the glide-slope units show; with the lights on every kind,
// the palette lights at the runway-light intensity.
TEST_F(RunwayLights, ByDayOnlyTheGlideSlopeUnitsShow)
{
    add(75, 0.0f, 0.0f, 0.0f);
    add(51, 100.0f);
    add(87, 200.0f);
    add(85, 300.0f);
    add(86, 400.0f);
    add(64, 500.0f);
    mnw.puff2 = 1;
    ren.apt_lite_rat = 0.75f;
    ren.view_xyz[1] = 100.0f;
    EXPECT_EQ(drawn_x(draw(0)), (std::vector<int>{0}));
    const std::vector<lit_pt> pts = draw(1);
    ASSERT_EQ(drawn_x(pts), (std::vector<int>{0, 100, 200, 300, 400, 500}));
    struct Want {
        int code;
        float alpha;
    } const want[] = {{75, 1.0f}, {51, 0.75f}, {87, 0.75f}, {85, 1.0f}, {86, 1.0f}, {64, 0.75f}};
    for (int c = 0; c < 6; c++) {
        SCOPED_TRACE(want[c].code);
        const lit_pt& p = pts[std::size_t(c)];
        EXPECT_NEAR(p.a, want[c].alpha * flt_seedrand(0.35f, 1.0f, c), 1e-5f);
        if (want[c].code == 85 || want[c].code == 86 || want[c].code == 75) {
            EXPECT_FLOAT_EQ(p.r * p.g * p.b, 1.0f);
        } else {
            EXPECT_NEAR(p.r, col_rgb[want[c].code][0], 1e-5f);
            EXPECT_NEAR(p.g, col_rgb[want[c].code][1], 1e-5f);
            EXPECT_NEAR(p.b, col_rgb[want[c].code][2], 1e-5f);
        }
    }
}

// The flasher at the origin jumps 50 m every tenth of a second along the
// heading of the traffic of the end seen, from 0 to 450 m, then starts over.
TEST_F(RunwayLights, TheFlasherRunsTowardsTheRunwayInFiftyMetreSteps)
{
    add(85, 0.0f);
    struct Case {
        float rwy_psi, cam_psi, time;
        float x, z;
    } const cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
        {0.0f, 0.0f, 0.04f, 0.0f, 0.0f},
        {0.0f, 0.0f, 0.05f, 0.0f, -50.0f},
        {0.0f, 0.0f, 0.94f, 0.0f, -450.0f},
        {0.0f, 0.0f, 0.96f, 0.0f, 0.0f},
        {0.0f, 0.0f, 1.23f, 0.0f, -100.0f},
        {0.0f, 0.0f, 100.37f, 0.0f, -200.0f},
        {0.0f, 180.0f, 0.3f, 0.0f, 150.0f},
        {90.0f, 80.0f, 0.4f, 200.0f, 0.0f},
        {90.0f, 270.0f, 0.4f, -200.0f, 0.0f},
        {45.0f, 45.0f, 0.2f, 70.7107f, -70.7107f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "runway " << c.rwy_psi << " camera " << c.cam_psi << " at " << c.time << " s");
        vec_apt[0].rwy[0].psi_true = c.rwy_psi;
        camera(c.cam_psi);
        mnw.totl_time = c.time;
        const std::vector<lit_pt> pts = draw(1);
        ASSERT_EQ(pts.size(), 1u);
        EXPECT_NEAR(pts[0].x, c.x, 0.01f);
        EXPECT_NEAR(pts[0].y, 0.0f, 0.01f);
        EXPECT_NEAR(pts[0].z, c.z, 0.01f);
    }
}

TEST_F(RunwayLights, StrobesFlashOnTheHalfSecondFlagAndStrangeCodesAreSkipped)
{
    add(86, 0.0f);
    add(-1, 10.0f);
    add(col_rgb_dim, 20.0f);
    add(999, 30.0f);
    add(1999, 40.0f);
    add(2000 + col_rgb_dim, 50.0f);
    add(col_rgb_dim - 1, 60.0f);
    add(3005, 70.0f);
    for (int puff : {0, 1}) {
        mnw.puff2 = puff;
        EXPECT_EQ(drawn_x(draw(1)), puff ? (std::vector<int>{0, 60}) : (std::vector<int>{60})) << puff;
    }
}

// Bad indices draw nothing of their own and leave the GL state alone; the
// airport's good runways are still drawn.
TEST_F(RunwayLights, BadRunwayAndAirportIndicesDrawNothing)
{
    vec_apt[0].rwy.assign(4, vec_rwy_struct{});
    vec_apt[0].rwy[0].geo_ind = -1;
    vec_apt[0].rwy[1].geo_ind = 2;  // one past the geometry
    vec_apt[0].rwy[2].geo_ind = 1000000;
    vec_apt[0].rwy[3].geo_ind = 1;
    vec_rwy_geo.assign(2, vec_rwy_geo_struct{});
    add(5, 0.0f);
    add(5, 10.0f, 0.0f, 0.0f, 1);
    EXPECT_EQ(drawn_x(draw(1)), (std::vector<int>{10}));
    for (int apt : {-1, 1, -1000000, 1000000}) {
        SCOPED_TRACE(apt);
        GLint depth0 = 0, depth1 = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth0);
        EXPECT_TRUE(draw(1, apt).empty());
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth1);
        EXPECT_EQ(depth1, depth0);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// Drawn as points or as sprites, for real (not into feedback), the pass
// leaves the modelview as it found it and the point size at one.
TEST_F(RunwayLights, TheMatrixStackAndPointSizeAreLeftAsFound)
{
    add(75, 0.0f);
    add(51, 10.0f);
    add(87, 20.0f);
    add(85, 30.0f);
    add(86, 40.0f);  // the last batch is of strobes, 6 pixels
    mnw.puff2 = 1;
    vec_apt[0].rwy.push_back(vec_apt[0].rwy[0]);
    for (int tex : {0, 1}) {
        SCOPED_TRACE(tex);
        stg.drawtexlites = tex;
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslatef(1.0f, 2.0f, 3.0f);
        GLint depth0 = 0, depth1 = 0;
        GLfloat m0[16], m1[16], size = 0.0f;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth0);
        glGetFloatv(GL_MODELVIEW_MATRIX, m0);
        plot_runway_lights(0, 25.0f, 1);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth1);
        glGetFloatv(GL_MODELVIEW_MATRIX, m1);
        glGetFloatv(GL_POINT_SIZE, &size);
        EXPECT_EQ(depth1, depth0);
        for (int i = 0; i < 16; i++) EXPECT_EQ(m1[i], m0[i]) << i;
        EXPECT_EQ(size, 1.0f);
        glPopMatrix();
    }
}

// Lights on at night, in low visibility and under an overcast low over the
// nearest airport (500 m high); off on a clear day.
TEST_F(RunwayLights, LightsAreOnAtNightInLowVisibilityAndUnderALowOvercast)
{
    vec_apt[0].h = 500.0f;
    const float five_nm = 5.0f * con.nmtomtrs, low = 500.0f + 2000.0f * con.fttomtrs;
    struct Case {
        const char* name;
        float night, vis;
        int cld;
        float base;
        int apt;
        bool on;
    } const cases[] = {
        {"clear day", 0.0f, 40000.0f, 0, 3000.0f, 0, false},
        {"a bright hazy day", 0.2188f, 40000.0f, 0, 3000.0f, 0, false},
        {"at the lights' threshold", REN_LITES_ON_RAT, 40000.0f, 0, 3000.0f, 0, false},
        {"dusk", REN_LITES_ON_RAT + 0.01f, 40000.0f, 0, 3000.0f, 0, true},
        {"night", 1.0f, 40000.0f, 0, 3000.0f, 0, true},
        {"haze under 5 nm", 0.0f, five_nm - 1.0f, 0, 3000.0f, 0, true},
        {"5 nm", 0.0f, five_nm, 0, 3000.0f, 0, false},
        {"overcast under 2000 ft above the field", 0.0f, 40000.0f, 5, low - 1.0f, 0, true},
        {"overcast over 2000 ft above the field", 0.0f, 40000.0f, 5, low + 1.0f, 0, false},
        {"broken layer low", 0.0f, 40000.0f, 4, 600.0f, 0, false},
        {"no nearest airport", 0.0f, 40000.0f, 5, 700.0f, -1, false},
        {"nearest airport past the list", 0.0f, 40000.0f, 5, 700.0f, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ren.lite_rat_on = c.night;
        atm.vis_rep = c.vis;
        atm.cld_type[0] = c.cld;
        atm.base_h_MSL[0] = c.base;
        msc.loc_apt_wrl = c.apt;
        EXPECT_EQ(apt_lights_on(), c.on);
    }
}

}  // namespace
