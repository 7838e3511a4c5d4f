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

}  // namespace
