// The default airliner drawn into a screen rectangle from the side, nose-on
// and from above: the pixels it covers reach as far as the drawn mesh does.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "sim/sim_stg.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/support/app_copy.h"

namespace {

struct Extent {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

TEST(PlaneAirliner, SilhouetteReachesTheDrawnMeshInThreeViews)
{
    if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
    const std::filesystem::path copy = std::filesystem::absolute("app");
    link_app_copy(copy);
    MACIBM_set_paths(copy.string() + "/", APP_SIMULATOR);
    MACIBM_align_buffers();
    CON_init_tables();
    const char* airliner = "Aircraft:Heavy Metal:B747-400 United:United-Air.acf";
    C_to_C(airliner, stg.def_pln_path);
    C_to_C((app_path + airliner).c_str(), veh[0].path);
    ASSERT_EQ(load_plane(0), 1);
    // no ground shadow in the picture: the silhouette is the aircraft's own
    veh[0].size_x = veh[0].size_z = 0.0f;
    ren.zoom_act = 1.0f;
    mnw.x_off = mnw.win_x = mnw.win_y = 0.0f;
    mnw.xy_scale = 1.0f;

    struct View {
        const char* name;
        float psi, the;
    };
    for (const View& view : {View{"side", 90.0f, 0.0f}, View{"nose-on", 0.0f, 0.0f}, View{"plan", 0.0f, 89.9f}}) {
        flt[0].dob_x = flt[0].dob_y = 0.0;
        flt[0].psi = view.psi;
        flt[0].the = view.the;
        flt[0].phi = 0.0f;
        glViewport(0, 0, 1000, 1000);
        glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

        Extent mesh;
        for (const fb_prim& p : fb_capture([] { plot_plane_2D(100, 100, 700, 500, 0); }))
            if (p.kind == fb_prim::POLYGON)
                for (const fb_vertex& v : p.v)
                    mesh.x0 = std::min(mesh.x0, v.x), mesh.x1 = std::max(mesh.x1, v.x),
                    mesh.y0 = std::min(mesh.y0, v.y), mesh.y1 = std::max(mesh.y1, v.y);

        plot_plane_2D(100, 100, 700, 500, 0);
        std::vector<unsigned char> px(1000 * 1000 * 4);
        glReadPixels(0, 0, 1000, 1000, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        Extent seen;
        for (int y = 0; y < 1000; y++)
            for (int x = 0; x < 1000; x++) {
                const unsigned char* c = &px[4 * (size_t(y) * 1000 + size_t(x))];
                if (c[0] == 255 && c[1] == 0 && c[2] == 255) continue;
                seen.x0 = std::min(seen.x0, float(x)), seen.x1 = std::max(seen.x1, float(x + 1));
                seen.y0 = std::min(seen.y0, float(y)), seen.y1 = std::max(seen.y1, float(y + 1));
            }
        ASSERT_LT(mesh.x0, mesh.x1) << view.name;
        EXPECT_NEAR(seen.x0, mesh.x0, 3.0f) << view.name;
        EXPECT_NEAR(seen.x1, mesh.x1, 3.0f) << view.name;
        EXPECT_NEAR(seen.y0, mesh.y0, 3.0f) << view.name;
        EXPECT_NEAR(seen.y1, mesh.y1, 3.0f) << view.name;
        // and the mesh fills a good part of the rectangle, inside it
        EXPECT_GE(mesh.x0, 100.0f);
        EXPECT_LE(mesh.x1, 700.0f);
    }
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
}

}  // namespace
