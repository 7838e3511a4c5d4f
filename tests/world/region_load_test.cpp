// A whole region load under Xvfb: the order of its stages and what it hands
// its neighbours, the bounds, the custom terrain textures, and the
// far-planet sphere it compiles.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/platform/gl_env.h"
#include "tests/world/region_test_support.h"
#include "aviora_paths.h"

namespace {

// Runs load_region as a whole and checks it through the recorded call names, the globals it leaves
// behind and the OpenGL state. The fixture opens a GL context, starts the thread layer and empties
// the custom texture slots, where slot k belongs to texture number 1000 + k. Tests feed the load
// through the read_a_quadrant hook, which writes into landuse while the load is running. Two
// recorded lists matter for order: the main thread's calls, compared exactly, and the full list,
// in which worker jobs are located by name.
class RegionLoadTest : public RegionTest {
protected:
    void SetUp() override
    {
        RegionTest::SetUp();
        ASSERT_TRUE(gl_test_context(640, 480));
        THREAD_Init();
        for (std::string& s : cus_tex_path) s.clear();
        for (int k = 1000; k < 7000; k++) ren.tex_vram[k] = 0;
    }
    void TearDown() override
    {
        // The thread layer is shut down before the texture paths are cleared, so no job can still
        // be using them.
        THREAD_Cleanup();
        for (std::string& s : cus_tex_path) s.clear();
        RegionTest::TearDown();
    }
};

// Matches by prefix: rfind with position 0 succeeds just when the name begins with the text.
// "THREAD_RunAsync MP_shift_and_clear 1 1" therefore stays with the main thread, while the job
// itself and its "done" entry are taken out.
bool on_worker(const std::string& n)
{
    return n.rfind("MP_shift_and_clear", 0) == 0 || n.rfind("MP_finish_planet", 0) == 0 ||
           n.rfind("set_up_runway", 0) == 0 || n.rfind("OGL_texbmp", 0) == 0;
}

// Shows which stages may overlap. The airport menus are built while the shift job runs, but no
// tile is read until that job has been waited for. With the ground visible, SP_finish_planet
// likewise runs beside MP_finish_planet, and a second wait comes before the object list is closed
// with MPSP_manage_obs_lis 2.
TEST_F(RegionLoadTest, StagesRunInOrderWithTheWorkerJobsBesideTheMainThread)
{
    struct Case {
        int typeshift, ground;
    } cases[] = {{1, 1}, {4, 1}, {2, 0}, {1, 0}};
    for (const Case& c : cases) {
        region_calls_reset();
        ren.ground_is_vis = c.ground;
        load_region(c.typeshift);
        const std::vector<std::string> all = region_calls_names(false);
        std::vector<std::string> main_thread;
        for (const std::string& n : all)
            if (!on_worker(n)) main_thread.push_back(n);
        // The last argument of the tile reads is 1 for a load with typeshift 1 and 0 for the
        // shifts.
        const std::string t = std::to_string(c.typeshift), f = c.typeshift == 1 ? "1" : "0";
        std::vector<std::string> want = {"load_region " + t, "MPSP_manage_obs_lis 0", "THREAD_RunAsync MP_shift_and_clear " + t + " 1",
                                         "MP_make_airports_and_menus " + t, "THREAD_IsDone 60"};
        // Six tiles, south row first and west to east: latitudes 40 and 41, longitudes -121 to
        // -119, each with its row and column in the region.
        for (int r = 0; r < 2; r++)
            for (int col = 0; col < 3; col++)
                want.push_back("read_a_quadrant " + std::to_string(40 + r) + " " + std::to_string(r) + " " +
                               std::to_string(-121 + col) + " " + std::to_string(col) + " " + f);
        if (c.ground) {
            want.push_back("init_world_rendering 4");
            want.push_back("THREAD_RunAsync MP_finish_planet " + t + " 1");
        }
        want.push_back("SP_finish_planet");
        if (c.ground) want.push_back("THREAD_IsDone 60");
        want.push_back("MPSP_manage_obs_lis 2");
        want.push_back("AVPEventHook 6");
        EXPECT_EQ(main_thread, want) << "typeshift " << c.typeshift << " ground " << c.ground;

        // each worker job runs between its start and the wait for it
        auto at = [&](const std::string& n) {
            // Gives the position of the first entry with that name, or all.size() when there is
            // none, which the hidden-ground branch uses to prove absence.
            return int(std::find(all.begin(), all.end(), n) - all.begin());
        };
        const int first_wait = at("THREAD_IsDone 60");
        EXPECT_LT(at("THREAD_RunAsync MP_shift_and_clear " + t + " 1"), at("MP_shift_and_clear " + t));
        EXPECT_LT(at("MP_shift_and_clear done"), first_wait);
        const int finish = at("MP_finish_planet " + t);
        if (c.ground) {
            EXPECT_LT(at("THREAD_RunAsync MP_finish_planet " + t + " 1"), finish);
            // Compared with the closing of the object list and not with the second wait, because
            // at() would find the first wait, which has the same name.
            EXPECT_LT(at("MP_finish_planet done"), at("MPSP_manage_obs_lis 2"));
        } else {
            EXPECT_EQ(finish, int(all.size())) << "no generated objects while the ground is hidden";
        }
    }
}

// The regions mirror each other, 40 to 42 north and 42 to 40 south, yet must give the same bounds
// within a metre. Since z grows southwards, lo_x and hi_z place the map offset at the south-west
// corner.
TEST_F(RegionLoadTest, BoundsAndTheLocalMapFollowTheRegion)
{
    struct Case {
        float lat_sou;
    } cases[] = {{40.0f}, {-42.0f}};
    for (const Case& c : cases) {
        env.lat_sou = c.lat_sou;
        // Any zoom other than 1 would do; it makes the reset by the load visible.
        mnw.map_zoom = 3.0f;
        load_region(1);
        EXPECT_NEAR(env.lo_x, -128961.0f, 1.0f) << c.lat_sou;
        EXPECT_NEAR(env.hi_x, 128961.0f, 1.0f) << c.lat_sou;
        EXPECT_NEAR(env.lo_z, -115169.0f, 1.0f) << c.lat_sou;
        EXPECT_NEAR(env.hi_z, 112231.0f, 1.0f) << c.lat_sou;
        EXPECT_EQ(mnw.map_zoom, 1.0f);
        EXPECT_EQ(mnw.map_os_x, env.lo_x);
        EXPECT_EQ(mnw.map_os_z, env.hi_z);
    }
}

TEST_F(RegionLoadTest, CustomTexturesNoNodeUsesArePurgedAndNewOnesLoaded)
{
    const std::string image = std::string(AVIORA_APP_DIR) + "/Resources/bitmaps/blank.bmp";
    cus_tex_path[5] = "gone.bmp";  // no node of the new region uses it
    ren.tex_vram[1005] = 1;
    cus_tex_path[7] = "kept.bmp";  // used and loaded: stays as it is
    ren.tex_vram[1007] = 1;
    cus_tex_path[9] = image;  // used and new: loaded
    // The hook acts for one tile only, so each node is written once. Value 1007 refers to slot 7
    // and 1009 to slot 9, while nothing refers to slot 5.
    region_calls.read_a_quadrant = [](int, int r, int, int c, int) {
        if (r == 0 && c == 0) {
            landuse[3][3] = 1007;
            landuse[4][4] = 1009;
        }
    };
    load_region(2);
    EXPECT_TRUE(cus_tex_path[5].empty());
    EXPECT_EQ(ren.tex_vram[1005], 0);
    EXPECT_EQ(cus_tex_path[7], "kept.bmp");
    EXPECT_EQ(ren.tex_vram[1007], 1);
    EXPECT_EQ(cus_tex_path[9], image);
    EXPECT_GT(ren.tex_vram[1009], 0);
    EXPECT_TRUE(glIsTexture(1009));
    // One load in total: slot 7 already had a nonzero tex_vram entry, so its file must not be
    // opened again.
    EXPECT_EQ(region_calls.texbmp_loads, 1);
    EXPECT_NE(region_calls_find("OGL_texbmp -100 1009 -111"), -1);

    // a load whose tiles use none of them frees every slot
    region_calls.read_a_quadrant = nullptr;
    load_region(3);
    for (int k : {7, 9}) EXPECT_TRUE(cus_tex_path[k].empty()) << k;
    EXPECT_EQ(ren.tex_vram[1009], 0);
    EXPECT_FALSE(glIsTexture(1009));
}

// 3000 new textures and some loaded before pass; the 3001st new one ends
// the program, once all of them are loaded.
void use_custom_slots(int first, int count)
{
    // Gives each slot a node of its own by counting along the first index: slot 3009 lands on
    // landuse[209][7]. The files need not exist, as the tests count load calls.
    for (int k = first; k < first + count; k++) {
        cus_tex_path[k] = "missing_" + std::to_string(k) + ".bmp";
        landuse[k % 400][k / 400] = uint16_t(1000 + k);
    }
}

TEST_F(RegionLoadTest, ThreeThousandNewCustomTexturesAreTheLimit)
{
    // Of the 3010 slots used, these ten count as loaded already, which leaves exactly 3000 new
    // ones, the largest number allowed.
    for (int k = 3000; k < 3010; k++) ren.tex_vram[1000 + k] = 1;  // loaded before the call
    region_calls.read_a_quadrant = [](int, int r, int, int c, int) {
        if (r == 0 && c == 0) use_custom_slots(0, 3010);
    };
    load_region(1);
    EXPECT_EQ(region_calls.texbmp_loads, 3000);
}

TEST(RegionLoadDeathTest, MoreThanThreeThousandNewCustomTexturesAreFatalAfterLoading)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ASSERT_TRUE(gl_test_context(640, 480));
            THREAD_Init();
            region_calls_reset();
            set_planet_specs(0);
            env.lat_sou = 40.0f;
            env.lon_wes = -121.0f;
            ren.ground_is_vis = 0;
            region_calls.announce_loads = 3001;
            region_calls.read_a_quadrant = [](int, int r, int, int c, int) {
                if (r == 0 && c == 0) use_custom_slots(0, 3001);
            };
            load_region(1);
        },
        ::testing::ExitedWithCode(3), "custom textures loaded: 3001.*Too many custom textures!");
}

TEST_F(RegionLoadTest, TheFarPlanetSphereIsCompiledInTheNewFrame)
{
    // With no list to begin with, a nonzero value afterwards must come from this load.
    ren.DL_planet_real = 0;
    load_region(4);
    ASSERT_NE(ren.DL_planet_real, 0);
    EXPECT_TRUE(glIsList(GLuint(ren.DL_planet_real)));

    // points of the sphere against GeographicLib's local frame
    const int pts[][2] = {{59, 130}, {180, 90}, {280, 30}, {1, 179}};
    std::vector<std::string> queries;
    for (const auto& p : pts)
        queries.push_back("enu 41 -119.5 " + std::to_string(p[1] - 90) + " " + std::to_string(p[0] - 180) + " 0");
    const auto ref = region_reference(queries);
    ASSERT_EQ(ref.size(), std::size(pts));
    for (std::size_t k = 0; k < std::size(pts); k++)
        for (int a = 0; a < 3; a++) EXPECT_NEAR(planet_xyz[pts[k][0]][pts[k][1]][a], ref[k][a], 2.0) << k << " " << a;

    // Draw it lit from straight above (region y) into feedback, shrunk so that
    // the planet centre is the origin and its radius is 0.5.
    const float R = con.planet_rad;
    glViewport(0, 0, 640, 480);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat up[4] = {0, 1, 0, 0}, white[4] = {1, 1, 1, 1}, black[4] = {0, 0, 0, 1};
    // The light position is transformed by the modelview matrix in force at this call, so it has
    // to be set while that is still the identity. With w = 0 it is a direction, straight along +y.
    glLightfv(GL_LIGHT0, GL_POSITION, up);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_AMBIENT, black);
    glLightfv(GL_LIGHT0, GL_SPECULAR, black);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black);
    glDisable(GL_COLOR_MATERIAL);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, black);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, black);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // The scaling below shrinks normals along with vertices; without renormalising, the colours
    // could not be read as normals.
    glEnable(GL_NORMALIZE);
    // The far side must reach the feedback buffer too, or half of the sphere would go unchecked.
    glDisable(GL_CULL_FACE);
    glDisable(GL_FOG);
    // Matrix calls apply to a vertex in reverse order: it is first raised by R, which brings the
    // centre from (0, -R, 0) to the origin, and then scaled. A radius of 0.5 stays clear of the
    // clip planes, so no polygon is cut.
    glScalef(0.5f / R, 0.5f / R, 0.5f / R);
    glTranslatef(0.0f, R, 0.0f);
    // Room for 8388608 values. A triangle takes 35, two for token and count plus three vertices of
    // 11, so about 239000 triangles fit.
    std::vector<GLfloat> buf(1 << 23);
    glFeedbackBuffer(GLsizei(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    glCallList(GLuint(ren.DL_planet_real));
    // Leaving feedback mode returns the number of values written, or a negative number if the
    // buffer overflowed, hence the check for more than 0.
    const GLint n = glRenderMode(GL_RENDER);
    glDisable(GL_LIGHTING);
    glDisable(GL_NORMALIZE);
    ASSERT_GT(n, 0);
    int polygons = 0, off_sphere = 0, pole_vertices = 0, pole_not_up = 0;
    for (GLint k = 0; k < n;) {
        ASSERT_EQ(int(buf[k]), GL_POLYGON_TOKEN);
        const int count = int(buf[k + 1]);
        k += 2;
        polygons++;
        float t_min = 2.0f;
        // A vertex has 11 values: x, y, z, four colour parts and four texture coordinates. Offset
        // 8 is therefore t, and its minimum over the polygon finds the band that touches t = 0.
        for (int v = 0; v < count; v++) t_min = std::min(t_min, buf[k + v * 11 + 8]);
        for (int v = 0; v < count; v++, k += 11) {
            // Undoes the viewport: window x of 480 in a width of 640 becomes 480 / 320 - 1 = 0.5,
            // and depth 0 to 1 becomes -1 to 1.
            const float x = buf[k] / 320.0f - 1.0f, y = buf[k + 1] / 240.0f - 1.0f, z = buf[k + 2] * 2.0f - 1.0f;
            off_sphere += std::fabs(std::sqrt(x * x + y * y + z * z) - 0.5f) > 0.005f;
            if (t_min < 1e-6f) {  // the band at the south pole: its normals point up the region's y
                pole_vertices++;
                // With a white diffuse light from +y and no other light, red equals the upward
                // part of the unit normal, so 1 means straight up.
                pole_not_up += std::fabs(buf[k + 3] - 1.0f) > 0.01f;
            }
        }
    }
    EXPECT_GE(polygons, 2 * 180 * 180 / 2);
    EXPECT_EQ(off_sphere, 0);
    // Without this the next check would also pass if no polygon of the band had been found.
    EXPECT_GT(pole_vertices, 0);
    EXPECT_EQ(pole_not_up, 0);
}

}  // namespace
