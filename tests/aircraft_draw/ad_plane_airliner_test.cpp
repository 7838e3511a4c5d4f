// The bundled heavy aircraft drawn into a screen rectangle, their pixels against the
// aircraft files' own geometry projected here: the picture's orthographic
// box is as wide as twice the aircraft's size, centred on its centre of
// gravity's plane of symmetry. From above the silhouette reaches the file's
// wing tips; head-on each engine's nacelle covers the point where the file
// puts it, and leaves it empty when the nacelle is taken out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "aircraft_draw/aircraft_draw_local.h"
#include "records/rec_stg.h"
#include "sim/sim_stg.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/support/app_copy.h"

namespace {

constexpr int kW = 1000, kH = 1000;
// the picture's rectangle, in window pixels
constexpr float kX1 = 100.0f, kY1 = 100.0f, kX2 = 700.0f, kY2 = 500.0f;

struct Extent {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

bool background(const std::vector<unsigned char>& px, int x, int y)
{
    if (x < 0 || y < 0 || x >= kW || y >= kH) return true;
    const unsigned char* c = &px[4 * (size_t(y) * kW + size_t(x))];
    return c[0] == 255 && c[1] == 0 && c[2] == 255;
}

std::vector<unsigned char> draw_picture()
{
    glViewport(0, 0, kW, kH);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    plot_plane_2D(kX1, kY1, kX2, kY2, 0);
    std::vector<unsigned char> px(size_t(kW) * kH * 4);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

Extent seen_extent(const std::vector<unsigned char>& px)
{
    Extent e;
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) {
            if (background(px, x, y)) continue;
            e.x0 = std::min(e.x0, float(x)), e.x1 = std::max(e.x1, float(x + 1));
            e.y0 = std::min(e.y0, float(y)), e.y1 = std::max(e.y1, float(y + 1));
        }
    return e;
}

// The window pixel of a point of the picture's view plane (metres from the
// centre of gravity, right and up).
struct Projection {
    float px_per_m, cx, cy;
    float x(float m) const { return cx + m * px_per_m; }
    float y(float m) const { return cy + m * px_per_m; }
};

Projection projection()
{
    const float dim = veh[0].size_tot / ren.zoom_act;
    return {(kX2 - kX1) / (2.0f * dim), 0.5f * (kX1 + kX2), 0.5f * (kY1 + kY2)};
}

void load_jet(const char* path)
{
    C_to_C(path, stg.def_pln_path);
    C_to_C((app_path + path).c_str(), veh[0].path);
    ASSERT_EQ(load_plane(0), 1) << path;
    // no ground shadow in the picture: the silhouette is the aircraft's own
    veh[0].size_x = veh[0].size_z = 0.0f;
}

void look(float psi, float the)
{
    flt[0].dob_x = flt[0].dob_y = 0.0;
    flt[0].psi = psi;
    flt[0].the = the;
    flt[0].phi = 0.0f;
}

class PlaneJets : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        const std::filesystem::path copy = std::filesystem::absolute("app");
        link_app_copy(copy);
        MACIBM_set_paths(copy.string() + "/", APP_SIMULATOR);
        MACIBM_align_buffers();
        CON_init_tables();
        ren.zoom_act = 1.0f;
        mnw.x_off = mnw.win_x = mnw.win_y = 0.0f;
        mnw.xy_scale = 1.0f;
    }
    void TearDown() override { glClearColor(0.0f, 0.0f, 0.0f, 0.0f); }
};

const char* const kAirliner = "Aircraft:Heavy Metal:B747-400 United:United-Air.acf";
// the jets, each with its engines' nacelles
const char* const kJets[] = {
    kAirliner,
    "Aircraft:Heavy Metal:KC-10:KC-10.acf",
    "Aircraft:Heavy Metal:B-52G NASA:B-52G NASA.acf",
};

// From above the picture runs from wing tip to wing tip, each within two
// pixels of the file's: the swept, raised span about the centre line.
TEST_F(PlaneJets, SilhouetteReachesTheFilesWingTips)
{
    load_jet(kAirliner);
    const veh_struct& v = veh[0];
    const Projection pr = projection();

    // plan view: wing tip to wing tip
    look(0.0f, 89.9f);
    Extent plan = seen_extent(draw_picture());
    const float tip = (std::fabs(v.Xarm[9]) + v.semilen_SEG[9] * std::cos(v.sweep1[9] * con.degtorad) *
                                                  std::cos(v.dihed1[9] * con.degtorad));
    EXPECT_NEAR(plan.x0, pr.x(-tip), 2.0f);
    EXPECT_NEAR(plan.x1, pr.x(tip), 2.0f);
}

// Head-on every engine's nacelle stands where the file puts the engine.
TEST_F(PlaneJets, EachJetShowsANacelleAtEveryEngine)
{
    for (const char* jet : kJets) {
        SCOPED_TRACE(jet);
        load_jet(jet);
        if (HasFatalFailure()) return;
        veh_struct& v = veh[0];
        const Projection pr = projection();
        look(0.0f, 0.0f);
        const std::vector<unsigned char> with = draw_picture();
        ASSERT_GE(v.num_thrustpoints, 1);
        for (int e = 0; e < v.num_thrustpoints; e++) {
            SCOPED_TRACE("engine " + std::to_string(e));
            const int nac = 53 + e;
            ASSERT_NE(v.part_eq[nac], 0) << "no nacelle";
            // the nacelle around the engine's thrust point
            EXPECT_NEAR(v.Xarm[nac], v.Xarm[e], 0.5f);
            EXPECT_NEAR(v.Yarm[nac], v.Yarm[e], 0.5f);
            // its centre, seen head-on (mirrored or not: the engines stand
            // in pairs, so both sides are tried)
            const float cx = v.Xarm[nac], cy = (v.Yarm[nac] - v.cgY);
            const int px = int(std::lround(pr.x(cx))), px_m = int(std::lround(pr.x(-cx)));
            const int py = int(std::lround(pr.y(cy)));
            EXPECT_TRUE(!background(with, px, py) && !background(with, px_m, py))
                << "nothing drawn at (" << px << ", " << py << ")";
        }
        // without their nacelles the engines' places under the wings are
        // empty (the tail engine of the tanker stands before its fin)
        int emptied = 0;
        for (int e = 0; e < v.num_thrustpoints; e++) v.part_eq[53 + e] = 0;
        const std::vector<unsigned char> without = draw_picture();
        for (int e = 0; e < v.num_thrustpoints; e++) {
            const float cx = v.Xarm[53 + e], cy = (v.Yarm[53 + e] - v.cgY);
            if (v.Yarm[e] > 0.0f) continue;
            emptied += background(without, int(std::lround(pr.x(cx))), int(std::lround(pr.y(cy)))) ? 1 : 0;
        }
        int under_wing = 0;
        for (int e = 0; e < v.num_thrustpoints; e++) under_wing += v.Yarm[e] > 0.0f ? 0 : 1;
        EXPECT_EQ(emptied, under_wing);
    }
}

// ---- fog that cannot reach the aircraft --------------------------------------

// The airliner in the scene's perspective, lit as the sky pass lights it,
// with fog from start to end; the pixels read back.
struct FogScene {
    float dist, psi, the, phi;  // placed dist metres ahead, turned so
    bool night, lights;
};

void fog_scene_place(const FogScene& c)
{
    flt_struct& f = flt[0];
    f.dob_x = 0.2 * c.dist;
    f.dob_y = -0.1 * c.dist;
    f.dob_z = -c.dist;
    f.psi = c.psi;
    f.the = c.the;
    f.phi = c.phi;
    f.nav_lite = f.bea_lite = f.str_lite = f.lan_lite = f.tax_lite = c.lights ? 1 : 0;
    ren.lite_rat_on = c.night ? 1.0f : 0.0f;
    const float light = c.night ? 0.3f : 1.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = light;
    const GLfloat amb[4] = {0.13f * light, 0.14f * light, 0.17f * light, 1.0f};
    const GLfloat dif[4] = {0.53f * light, 0.51f * light, 0.46f * light, 1.0f};
    const GLfloat sun[4] = {0.86f, 0.48f, 0.15f, 0.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, amb);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, dif);
    glLightfv(GL_LIGHT0, GL_POSITION, sun);
}

void fog_set(float start, float end)
{
    const GLfloat haze[4] = {0.66f, 0.76f, 0.88f, 0.0f};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, haze);
    glFogf(GL_FOG_START, start);
    glFogf(GL_FOG_END, end);
    glEnable(GL_FOG);
}

std::vector<unsigned char> fog_scene_draw(int nil_fog_off)
{
    ad_nil_fog_off(nil_fog_off);
    glViewport(0, 0, kW, kH);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.5, 0.5, -0.5, 0.5, 1.0, 20000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    plot_plane_3D(0, 1);
    std::vector<unsigned char> px(size_t(kW) * kH * 4);
    glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    ad_nil_fog_off(1);
    return px;
}

// Whether the fog reaches the airliner where plot_plane_3D puts it.
bool fog_reaches_placed()
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(float(flt[0].dob_x), float(flt[0].dob_y), float(flt[0].dob_z));
    glRotatef(-flt[0].psi, 0.0f, 1.0f, 0.0f);
    const bool reaches = ad_fog_reaches(0);
    glLoadIdentity();
    return reaches;
}

int bytes_differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int n = 0;
    for (size_t i = 0; i < a.size(); i++) n += a[i] != b[i] ? 1 : 0;
    return n;
}

int aircraft_pixels(const std::vector<unsigned char>& px)
{
    int n = 0;
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) n += background(px, x, y) ? 0 : 1;
    return n;
}

// Where the fog starts beyond the airliner's reach its parts go out without
// it, and the picture is the fogged one bit for bit: near and far, turned,
// by day and by night (night pictures, dim light), lights on and off. Fog
// starting short of the airliner is drawn as before and shows on it, and
// the fog is on again once the aircraft is drawn.
TEST_F(PlaneJets, FogThatCannotReachTheAirlinerLeavesEveryPixelAsItWas)
{
    load_jet(kAirliner);
    const float reach = 2.0f * veh[0].size_tot;
    ASSERT_GT(reach, 10.0f);
    const FogScene cases[] = {
        {60.0f, 30.0f, 0.0f, 0.0f, false, false},
        {150.0f, 200.0f, 10.0f, -20.0f, false, true},
        {400.0f, 90.0f, -5.0f, 45.0f, true, false},
        {90.0f, 320.0f, 3.0f, 10.0f, true, true},
    };
    for (const FogScene& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dist << " m, heading " << c.psi << (c.night ? ", night" : ", day")
                                          << (c.lights ? ", lights on" : ", lights off"));
        fog_scene_place(c);
        update_def_angles(0);

        fog_set(c.dist + reach + 50.0f, 10.0f * (c.dist + reach + 50.0f));
        EXPECT_FALSE(fog_reaches_placed());
        const std::vector<unsigned char> fogged = fog_scene_draw(0);
        const std::vector<unsigned char> skipped = fog_scene_draw(1);
        EXPECT_TRUE(glIsEnabled(GL_FOG));
        EXPECT_GE(aircraft_pixels(fogged), 2000);
        EXPECT_EQ(bytes_differing(fogged, skipped), 0);

        fog_set(0.5f * c.dist, 2.0f * c.dist);
        EXPECT_TRUE(fog_reaches_placed());
        const std::vector<unsigned char> hazy = fog_scene_draw(1);
        EXPECT_EQ(bytes_differing(hazy, fog_scene_draw(0)), 0);
        EXPECT_GT(bytes_differing(hazy, skipped), 1000) << "the near fog shows";
    }
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    ren.lite_rat_on = 0.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
}

// The reach test itself: the fog's start against the origin's eye distance
// plus twice the plan-view radius, stretched by the matrix; any fog it cannot
// bound reaches.
TEST_F(PlaneJets, FogReachesUnlessItStartsBeyondTheAircraftsBound)
{
    load_jet(kAirliner);
    const float reach = 2.0f * veh[0].size_tot;
    struct Case {
        const char* what;
        GLint mode;
        float start, end, away, scale, size;
        bool on, reaches;
    } cases[] = {
        {"starts beyond the bound", GL_LINEAR, 1000.0f + reach + 1.0f, 20000.0f, 1000.0f, 1.0f, 1.0f, true, false},
        {"starts within the bound", GL_LINEAR, 1000.0f + reach - 1.0f, 20000.0f, 1000.0f, 1.0f, 1.0f, true, true},
        {"a stretching matrix", GL_LINEAR, 1000.0f + reach + 1.0f, 20000.0f, 1000.0f, 1.5f, 1.0f, true, true},
        {"exponential fog", GL_EXP, 1000.0f + reach + 1.0f, 20000.0f, 1000.0f, 1.0f, 1.0f, true, true},
        {"end before start", GL_LINEAR, 5000.0f, 4000.0f, 1000.0f, 1.0f, 1.0f, true, true},
        {"no size measured", GL_LINEAR, 1000.0f + reach + 1.0f, 20000.0f, 1000.0f, 1.0f, 0.0f, true, true},
        {"fog off", GL_LINEAR, 1000.0f + reach + 1.0f, 20000.0f, 1000.0f, 1.0f, 1.0f, false, true},
    };
    const float size = veh[0].size_tot;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fog_set(c.start, c.end);
        glFogi(GL_FOG_MODE, c.mode);
        if (!c.on) glDisable(GL_FOG);
        veh[0].size_tot = size * c.size;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.6f * c.away, 0.0f, -0.8f * c.away);
        glRotatef(40.0f, 0.3f, 1.0f, 0.2f);
        glScalef(c.scale, c.scale, c.scale);
        EXPECT_EQ(ad_fog_reaches(0), c.reaches);
        glLoadIdentity();
    }
    veh[0].size_tot = size;
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glDisable(GL_FOG);
}

}  // namespace
