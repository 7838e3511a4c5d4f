// The terrain grid: water animation, texture-coordinate frames, the landing
// light and the water and land states, the view-cone marks, the land strips,
// custom and border cells, and the map mode, captured from a real Mesa
// context in feedback mode with the texture binds marked in the stream.
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "records/rec_atm.h"
#include "render/render_local.h"
#include "platform/gl/gl_texqueue.h"
#include "sim/sim.h"
#include "tests/platform/bitmap_test_support.h"
#include "tests/platform/ogl_feedback.h"
#include "tests/render/terrain_calls.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

namespace {

// ===========================================================================
// Capture: polygons with unit-0 texture coordinates, and the binds between
// them
// ===========================================================================

struct ter_event {
    int tex = -1, unit = -1;   // a bind
    std::vector<fb_vertex> v;  // or a polygon
    bool is_bind() const { return v.empty(); }
};

template <class F>
std::vector<ter_event> ter_capture(F draw)
{
    static std::vector<GLfloat> buf(1 << 23);
    glFeedbackBuffer(GLsizei(buf.size()), GL_3D_COLOR_TEXTURE, buf.data());
    glRenderMode(GL_FEEDBACK);
    terrain_binds_marked = true;
    draw();
    terrain_binds_marked = false;
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<ter_event> out;
    if (n < 0) {
        ADD_FAILURE() << "feedback buffer overflow";
        return out;
    }
    auto vert = [&](GLint& i) {
        fb_vertex v;
        v.x = buf[i], v.y = buf[i + 1], v.z = buf[i + 2];
        v.r = buf[i + 3], v.g = buf[i + 4], v.b = buf[i + 5], v.a = buf[i + 6];
        const float q = buf[i + 10] != 0.0f ? buf[i + 10] : 1.0f;
        v.s = buf[i + 7] / q, v.t = buf[i + 8] / q;
        i += 11;
        return v;
    };
    for (GLint i = 0; i < n;) {
        const int token = int(buf[i++]);
        ter_event e;
        if (token == GL_PASS_THROUGH_TOKEN) {
            const int code = int(buf[i++]);
            e.tex = code / 10, e.unit = code % 10;
        } else if (token == GL_POLYGON_TOKEN) {
            const int count = int(buf[i++]);
            for (int k = 0; k < count; k++) e.v.push_back(vert(i));
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            vert(i), vert(i);
            continue;
        } else {
            vert(i);
            continue;
        }
        out.push_back(e);
    }
    return out;
}

std::vector<ter_event> polygons(const std::vector<ter_event>& ev)
{
    std::vector<ter_event> p;
    for (const ter_event& e : ev)
        if (!e.is_bind()) p.push_back(e);
    return p;
}

float min_x(const ter_event& e)
{
    float m = 1e9f;
    for (const fb_vertex& v : e.v) m = std::min(m, v.x);
    return m;
}
float max_x(const ter_event& e)
{
    float m = -1e9f;
    for (const fb_vertex& v : e.v) m = std::max(m, v.x);
    return m;
}

// ===========================================================================
// Fixture: a flat grid whose map copy puts node (i, j) at pixel
// (X0 + D i, Y0 + D j), north up
// ===========================================================================

constexpr float X0 = 10.0f, Y0 = 10.0f, D = 6.0f;
float px(int i) { return X0 + D * float(i); }
float py(int j) { return Y0 + D * float(j); }

float (*screen_xyz)[401][3] = nullptr;

class TerrainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep(ren).keep(mnw).keep(atm).keep(env).keep(veh[0].lan_lite_power).keep(dis_fog_avail);
        kept_.keep(ter_inrange).keep(PLOT_planetex).keep(BORD_planetex).keep(BORD_alphatex);
        kept_.keep(planexyz).keep(planenrml).keep(planest);
        if (!ogl_2d_setup(1024, 768)) GTEST_SKIP() << "no OpenGL context";
        glDisable(GL_CULL_FACE);
        // the whole grid's map copy in view, one unit one feedback unit
        glViewport(0, 0, 3000, 3000);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 3000, 0, 3000, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (!screen_xyz) screen_xyz = new float[451][401][3];
        for (int i = 0; i < 451; i++)
            for (int j = 0; j < 401; j++) {
                screen_xyz[i][j][0] = px(i), screen_xyz[i][j][1] = py(j), screen_xyz[i][j][2] = 0.0f;
                planexyz[i][j][0] = 100.0f * float(i), planexyz[i][j][1] = 0.0f;
                planexyz[i][j][2] = -100.0f * float(j);
                planenrml[i][j][0] = planenrml[i][j][2] = 0.0f, planenrml[i][j][1] = 1.0f;
            }
        std::memset(ter_inrange, 0, sizeof ter_inrange);
        std::memset(PLOT_planetex, 0, sizeof PLOT_planetex);
        ren.num_land_texes = 4;
        for (int k = 0; k < REN_LAND_TEXES; k++) ren.tex_tiles[k] = 1.0f, ren.tex_is_water[k] = 0;
        for (int k = 0; k < REN_LAND_TEXES; k++) ren.tex_vram[k] = 0;
        ren.sha_or_lit_or_sun = ren.plot_sun_reflect = ren.plot_lan_litemap = ren.shadow_final_tex = 0;
        ren.night_vision_on = 0;
        ren.ic_plot = 0;
        env.planet = 0;
        mnw.prd_FM = 0.0f;
        mnw.map_pix_per_meter = 1.0f;
        mnw.map_os_x = mnw.map_os_z = 0.0f;
        atm.wave_dir = 0;
        atm.wave_speed = 0.0f;
        box(0, 0, 0, 0);
    }
    void TearDown() override { kept_.put_back(); }

    static void box(int i1, int i2, int j1, int j2)
    {
        ren.i1_plot = i1, ren.i2_plot = i2, ren.j1_plot = j1, ren.j2_plot = j2;
    }
    // the map: 2-D, every cell of the box
    static std::vector<ter_event> map(int borders = 0)
    {
        return ter_capture([&] { terrain_grid_2d_3d(screen_xyz, 2, 1, borders); });
    }

    KeptRecords kept_;
};

// ===========================================================================
// Water animation and texture-coordinate frames
// ===========================================================================

TEST_F(TerrainTest, WaterTextureBySeaAndPhase)
{
    struct Case {
        const char* name;
        float wind_kt, waves_m, phase, dt;
        int tex;
    } const cases[] = {
        {"calm, phase 0", 0.0f, 0.0f, 0.0f, 0.0f, 251},
        {"calm, phase 0.5", 0.0f, 0.0f, 0.5f, 0.0f, 251 + 8},
        {"calm, 0.2 s on from 0.1: phase 0.2", 0.0f, 0.0f, 0.1f, 0.2f, 251 + 3},
        {"20 kt without waves: set 6", 20.0f, 0.0f, 0.0f, 0.0f, 251 + 96},
        {"10 kt: set 3", 10.0f, 0.0f, 0.0f, 0.0f, 251 + 48},
        {"1 m waves, no wind: 3 x 1.5 rounds to set 5", 0.0f, 1.0f, 0.0f, 0.0f, 251 + 80},
        {"phase exactly 1 stays: frame 15", 0.0f, 0.0f, 1.0f, 0.0f, 251 + 15},
        {"0.9 + 0.3 wraps to 0.2", 0.0f, 0.0f, 0.9f, 0.6f, 251 + 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        atm.set_wind_spd_kts[0] = c.wind_kt;
        atm.wave_height = c.waves_m;
        terrain_set_water_phase(c.phase);
        mnw.prd_FM = c.dt;
        EXPECT_EQ(water_tex(), c.tex);
    }
    // whatever the sea and the frame period, a water frame
    terrain_set_water_phase(0.0f);
    for (int n = 0; n < 400; n++) {
        atm.set_wind_spd_kts[0] = float(n % 97) - 10.0f;
        atm.wave_height = float(n % 13) * 0.7f - 1.0f;
        mnw.prd_FM = float(n % 7) * 0.37f;
        const int t = water_tex();
        ASSERT_GE(t, 251);
        ASSERT_LE(t, 362);
    }
}

TEST_F(TerrainTest, ASeaStateNotReadYetIsReadWholeAtItsFirstFrame)
{
    // The start read the sea state of its weather and left the others to
    // their first bind; the wind has risen since (set 3 now).
    const std::string dir =
        std::filesystem::absolute("sea_states_" + std::to_string(getpid())).string() + "/";
    std::filesystem::create_directories(dir + "Resources/bitmaps");
    const std::string saved_app = app_path, saved_bmp = bmp_path;
    app_path = dir;
    bmp_path = dir + "Resources:bitmaps:";
    bmp_test::write_png_rgba(dir + "Resources/bitmaps/sea.png", 8, 8, false, [](int x, int y) {
        return std::array<unsigned char, 4>{(unsigned char)(x * 30), (unsigned char)(y * 30), 90, 255};
    });
    const int set2 = 251 + 32, set3 = 251 + 48;
    for (int t = set2; t < set3 + 16; t++) {
        const GLuint name = GLuint(t);
        glDeleteTextures(1, &name);
        OGL_texbmp_defer(t, filt_rgb_mip, "sea.png");
    }
    atm.set_wind_spd_kts[0] = 10.0f;
    atm.wave_height = 0.0f;
    terrain_set_water_phase(0.5f);
    mnw.prd_FM = 0.0f;
    EXPECT_EQ(water_tex(), set3 + 8);
    for (int f = 0; f < 16; f++) {
        SCOPED_TRACE(f);
        EXPECT_FALSE(OGL_texbmp_deferred(set3 + f)) << "the whole state is read";
        EXPECT_TRUE(glIsTexture(GLuint(set3 + f)));
        EXPECT_TRUE(OGL_texbmp_deferred(set2 + f)) << "another state waits";
        EXPECT_FALSE(glIsTexture(GLuint(set2 + f)));
    }
    EXPECT_EQ(water_tex(), set3 + 8) << "a state read is bound as it is";

    for (int t = set2; t < set3 + 16; t++) {
        OGL_texbmp_read(t);
        const GLuint name = GLuint(t);
        glDeleteTextures(1, &name);
        OGL_bind_forget(0);
    }
    app_path = saved_app;
    bmp_path = saved_bmp;
    std::filesystem::remove_all(dir);
}

TEST_F(TerrainTest, TextureCoordinateFrames)
{
    ren.view_xyz[0] = 10.0f, ren.view_xyz[2] = -20.0f;
    ren.reflect_ds_dx = 0.01f, ren.reflect_ds_dz = 0.002f, ren.reflect_dt_dx = -0.003f, ren.reflect_dt_dz = 0.02f;
    ren.light_x_cen = 100.0f, ren.light_z_cen = 50.0f;
    ren.light_ds_dx = 0.05f, ren.light_ds_dz = 0.0f, ren.light_dt_dx = 0.0f, ren.light_dt_dz = -0.05f;
    ren.shad_yc = 2000.0f, ren.lgt_dx_by_dy = 0.5f, ren.lgt_dz_by_dy = -0.25f;
    ren.shad_x1 = -1000.0f, ren.shad_z1 = 500.0f, ren.shad_dspm = 0.001f, ren.shad_dtpm = 0.002f;
    ren.wave_osx_units = 5.0f, ren.wave_osz_units = -5.0f;
    ren.sin_wave_psi_tpu = 0.01f * std::sin(0.5f), ren.cos_wave_psi_tpu = 0.01f * std::cos(0.5f);
    const float p[3] = {110.0f, 400.0f, 30.0f};
    struct Case {
        const char* name;
        void (*fn)(const float*, float*);
        float s, t;
    } const cases[] = {
        {"reflection", ret_reflect_st, 0.5f + 100.0f * 0.01f + 50.0f * 0.002f,
         0.5f - 100.0f * 0.003f + 50.0f * 0.02f},
        {"landing light", ret_lite_st, 0.5f + 10.0f * 0.05f, 0.5f + 20.0f * 0.05f},
        // 1600 m up to the layer along the sun, then into the texture
        {"shadow", ret_shadow_st, (1600.0f * 0.5f + 1110.0f) * 0.001f, (-1600.0f * 0.25f - 470.0f) * 0.002f},
        {"water", ret_water_st, 105.0f * 0.01f * std::cos(0.5f) - 35.0f * 0.01f * std::sin(0.5f),
         105.0f * 0.01f * std::sin(0.5f) + 35.0f * 0.01f * std::cos(0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float st[2];
        c.fn(p, st);
        EXPECT_NEAR(st[0], c.s, 1e-4f);
        EXPECT_NEAR(st[1], c.t, 1e-4f);
    }
}

// ===========================================================================
// Landing light and water and land states
// ===========================================================================

// The current colour after the water or land state.
std::vector<float> state_colour(int is_water)
{
    set_water_land_color_state(is_water, 0, 1, OGL_FOG_ON, OGL_DEPTH_TEST_ON, OGL_DEPTH_WRITE_ON);
    float c[4];
    glGetFloatv(GL_CURRENT_COLOR, c);
    return {c[0], c[1], c[2]};
}

void expect_rgb(const std::vector<float>& got, float r, float g, float b)
{
    EXPECT_NEAR(got[0], r, 1e-5f);
    EXPECT_NEAR(got[1], g, 1e-5f);
    EXPECT_NEAR(got[2], b, 1e-5f);
}

TEST_F(TerrainTest, LandingLightTurnsTheWaterCleanAndFallsOffByPower)
{
    ren.wat_rgb[0] = 0.1f, ren.wat_rgb[1] = 0.2f, ren.wat_rgb[2] = 0.3f;
    for (int c = 0; c < 3; c++) ren.raw_wat_rgb[0][256][c] = 0.4f + 0.1f * float(c);
    ren.raw_wat_rgb[0][255][0] = ren.raw_wat_rgb[1][256][0] = 0.9f;
    terrain_grid_2d_3d(planexyz, 3, 1, 0);  // the world's water state
    expect_rgb(state_colour(1), 0.1f, 0.2f, 0.3f);

    struct Case {
        float power, linear;
    } const cases[] = {{0.0f, 1.0f}, {-3.0f, 1.0f}, {0.01f, 1.0f}, {1.0f, 0.01f}, {10.0f, 0.001f}, {50.0f, 0.001f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        veh[0].lan_lite_power = c.power;
        turn_lite_on();
        EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
        float lin = 0.0f;
        glGetLightfv(GL_LIGHT1, GL_LINEAR_ATTENUATION, &lin);
        EXPECT_NEAR(lin, c.linear, 1e-6f);
        expect_rgb(state_colour(1), 0.4f, 0.5f, 0.6f);
        expect_rgb(state_colour(0), 1.0f, 1.0f, 1.0f);  // land stays lit white
        turn_lite_off();
        EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
        expect_rgb(state_colour(1), 0.1f, 0.2f, 0.3f);
    }
}

TEST_F(TerrainTest, WaterColourByModeAndNightVision)
{
    struct Case {
        const char* name;
        int dims, night;
        float wat[3];
        float want[3];
    } const cases[] = {
        {"world: the scene's water", 3, 0, {0.2f, 0.3f, 0.1f}, {0.2f, 0.3f, 0.1f}},
        {"world, night vision: green of the sum", 3, 1, {0.2f, 0.3f, 0.1f}, {0.0f, 0.6f, 0.0f}},
        {"world, night vision: held at 1", 3, 1, {0.5f, 0.5f, 0.5f}, {0.0f, 1.0f, 0.0f}},
        {"map: the fixed dark blue", 2, 0, {0.9f, 0.9f, 0.9f}, {45.0f / 255, 65.0f / 255, 75.0f / 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 3; k++) ren.wat_rgb[k] = c.wat[k];
        ren.night_vision_on = 0;
        terrain_grid_2d_3d(c.dims == 3 ? planexyz : screen_xyz, c.dims, 1, 0);
        ren.night_vision_on = c.night;
        expect_rgb(state_colour(1), c.want[0], c.want[1], c.want[2]);
    }
}

TEST_F(TerrainTest, MapModeDrawsWithoutFogOrDepthAndTheWorldWithBoth)
{
    ren.tex_vram[1] = 1;
    box(0, 3, 0, 3);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 4; j++) PLOT_planetex[i][j] = 1;
    PLOT_planetex[2][2] = 1000;  // a custom cell: its pass comes last
    for (int dims : {2, 3}) {
        SCOPED_TRACE(dims);
        // seen in the middle of the last pass, and after the call
        GLboolean fog = 2, depth = 2;
        terrain_bind_probe = [&](int tex, int) {
            if (tex == 1000) fog = glIsEnabled(GL_FOG), depth = glIsEnabled(GL_DEPTH_TEST);
        };
        terrain_grid_2d_3d(dims == 3 ? planexyz : screen_xyz, dims, 1, 1);
        terrain_bind_probe = nullptr;
        EXPECT_EQ(fog, dims == 3 ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(depth, dims == 3 ? GL_TRUE : GL_FALSE);
        GLboolean mask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        EXPECT_EQ(mask, GL_TRUE) << "depth writes are left on";
        EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL)) << "polygon offset is left off";
    }
}

// ===========================================================================
// View cone
// ===========================================================================

TEST_F(TerrainTest, ViewConeMarksWithAndWithoutDistanceFog)
{
    // a wedge looking north from (1000, 0): back edge at z 0, front edge
    // 2 km ahead, the sides opening from 100 m to 2 km wide
    env.lo_x = 0.0f, env.hi_x = 3000.0f, env.lo_z = -3000.0f, env.hi_z = 0.0f;
    ren.x0_cone_ground = 950.0f, ren.z0_cone_ground = 0.0f;
    ren.x1_cone_ground = 0.0f, ren.z1_cone_ground = -2000.0f;
    ren.x2_cone_ground = 2000.0f, ren.z2_cone_ground = -2000.0f;
    ren.x3_cone_ground = 1050.0f, ren.z3_cone_ground = 0.0f;
    ren.view_xyz[0] = 1000.0f, ren.view_xyz[2] = 0.0f;
    atm.vis_ground = 1000.0f;
    box(0, 25, 0, 25);
    const float buf = std::sqrt(sqr(3000.0f / 150.0f) + sqr(3000.0f / 200.0f));

    // cells by their test node (i, j + 1)
    struct Case {
        const char* name;
        int i, j;
        char no_fog, fog;
    } const cases[] = {
        {"just ahead", 10, 0, 1, 1},
        {"1.6 km ahead: in the wedge, beyond the fog circle", 10, 15, 1, 0},
        {"west of the left side", 1, 2, 0, 0},
        {"past the front edge", 10, 21, 0, 0},
        {"past the front edge by less than the margin", 10, 19, 1, 0},
        {"east of the right side", 19, 2, 0, 0},
        {"beyond the box around the wedge", 25, 10, 0, 0},
    };
    for (int fog : {0, 1}) {
        dis_fog_avail = fog;
        std::memset(ter_inrange, 7, sizeof ter_inrange);
        terrain_grid_2d_3d(planexyz, 3, 0, 0);
        EXPECT_FLOAT_EQ(ren.cone_buffer_ground, buf);
        EXPECT_FLOAT_EQ(ren.cone_dissqr_ground, sqr(1000.0f + buf));
        EXPECT_FLOAT_EQ(ren.xyz_lo_cone_ground[0], 0.0f);
        EXPECT_FLOAT_EQ(ren.xyz_hi_cone_ground[0], 2000.0f + buf);
        EXPECT_FLOAT_EQ(ren.xyz_lo_cone_ground[2], -2000.0f - buf);
        EXPECT_FLOAT_EQ(ren.xyz_hi_cone_ground[2], 0.0f);
        for (const Case& c : cases)
            EXPECT_EQ(ter_inrange[c.i][c.j], fog ? c.fog : c.no_fog) << c.name << (fog ? ", distance fog" : "");
        EXPECT_EQ(ter_inrange[26][0], 7) << "outside the box the marks stay";
    }
}

TEST_F(TerrainTest, DrawAllMarksEveryCellOfTheBoxOnly)
{
    std::memset(ter_inrange, 7, sizeof ter_inrange);
    box(5, 8, 10, 12);
    terrain_grid_2d_3d(screen_xyz, 2, 1, 0);
    for (int i = 3; i <= 10; i++)
        for (int j = 8; j <= 14; j++) {
            const bool in = i >= 5 && i <= 8 && j >= 10 && j <= 12;
            EXPECT_EQ(ter_inrange[i][j], in ? 1 : 7) << i << ", " << j;
        }
}

// ===========================================================================
// Land strips
// ===========================================================================

TEST_F(TerrainTest, RunsOfOneTextureBecomeStripsClosedAtTheNextColumn)
{
    // row 5: cells 10, 11 and 13 use texture 3, 12 too but out of sight;
    // the rest use texture 2, which is not loaded and not drawn
    ren.tex_vram[3] = 1;
    box(8, 16, 5, 5);
    for (int i = 8; i <= 16; i++) PLOT_planetex[i][5] = 2;
    for (int i : {10, 11, 12, 13}) PLOT_planetex[i][5] = 3;
    env.lo_x = -1e5f, env.hi_x = 1e5f, env.lo_z = -1e5f, env.hi_z = 1e5f;
    ren.x0_cone_ground = -1e4f, ren.z0_cone_ground = 1e4f, ren.x1_cone_ground = -1e4f, ren.z1_cone_ground = -1e4f;
    ren.x2_cone_ground = 1e4f, ren.z2_cone_ground = -1e4f, ren.x3_cone_ground = 1e4f, ren.z3_cone_ground = 1e4f;
    dis_fog_avail = 0;
    planexyz[12][6][0] = 1e6f;  // cell 12's test node, far outside
    ren.ic_plot = 0;

    const std::vector<ter_event> ev = ter_capture([] { terrain_grid_2d_3d(screen_xyz, 2, 0, 0); });
    EXPECT_EQ(ter_inrange[12][5], 0);
    EXPECT_EQ(ter_inrange[11][5], 1);
    const std::vector<ter_event> tri = polygons(ev);
    // columns 10, 11, 12: six vertices, four triangles; 13, 14: two
    ASSERT_EQ(tri.size(), 6u);
    for (int k = 0; k < 4; k++) {
        EXPECT_GE(min_x(tri[std::size_t(k)]), px(10) - 0.01f);
        EXPECT_LE(max_x(tri[std::size_t(k)]), px(12) + 0.01f);
    }
    for (int k = 4; k < 6; k++) {
        EXPECT_GE(min_x(tri[std::size_t(k)]), px(13) - 0.01f);
        EXPECT_LE(max_x(tri[std::size_t(k)]), px(14) + 0.01f);
    }
    // one texture repeat per cell along the row, shifted by the row's
    // whole-cell offset; one height per row
    const int offset = int(2.0f * randrat[5]);
    for (const ter_event& e : tri)
        for (const fb_vertex& v : e.v) {
            const int i = int(std::lround((v.x - X0) / D));
            EXPECT_NEAR(v.s, float(i + offset), 1e-4f) << "column " << i;
            EXPECT_NEAR(v.t, std::fabs(v.y - py(6)) < 0.01f ? 1.0f : 0.0f, 1e-5f);
        }
    // the bind of texture 3, the only one on unit 0
    int binds3 = 0;
    for (const ter_event& e : ev) binds3 += e.is_bind() && e.unit == 0 && e.tex == 3;
    EXPECT_EQ(binds3, 1);
    for (const ter_event& e : ev) EXPECT_FALSE(e.is_bind() && e.unit == 0 && e.tex == 2);
}

TEST_F(TerrainTest, TheLastColumnStaysInsideTheArrays)
{
    ren.tex_vram[1] = 1;
    box(440, 470, 390, 420);  // past the grid: held at the last cell
    for (int i = 440; i < 450; i++)
        for (int j = 390; j < 400; j++) PLOT_planetex[i][j] = 1;
    const std::vector<ter_event> tri = polygons(map());
    EXPECT_EQ(ren.i2_plot, 470) << "the caller's box stays";
    // ten rows of one strip over ten cells
    EXPECT_EQ(tri.size(), 10u * 20u);
    EXPECT_EQ(ter_inrange[449][399], 1);
}

// ===========================================================================
// Custom and border cells
// ===========================================================================

TEST_F(TerrainTest, ACustomCellIsDrawnOverTextureZero)
{
    ren.tex_vram[0] = 1;
    box(4, 4, 4, 4);
    PLOT_planetex[4][4] = 1234;
    const float st[4][2] = {{0.1f, 0.2f}, {0.1f, 0.7f}, {0.6f, 0.7f}, {0.6f, 0.2f}};
    std::memcpy(planest[4][4], st, sizeof st);
    const std::vector<ter_event> ev = map();
    std::vector<int> binds;
    std::vector<std::pair<int, float>> tri;  // bound texture, least s
    int bound = -1;
    for (const ter_event& e : ev) {
        if (e.is_bind()) {
            if (e.unit == 0) bound = e.tex;
            continue;
        }
        float s = 1e9f;
        for (const fb_vertex& v : e.v) s = std::min(s, v.s);
        tri.push_back({bound, s});
    }
    // two triangles of the land strip in texture 0, then two of the
    // custom texture with its own patch coordinates
    ASSERT_EQ(tri.size(), 4u);
    EXPECT_EQ(tri[0].first, 0);
    EXPECT_EQ(tri[1].first, 0);
    EXPECT_EQ(tri[2].first, 1234);
    EXPECT_EQ(tri[3].first, 1234);
    EXPECT_NEAR(tri[2].second, 0.1f, 1e-5f);
    EXPECT_NEAR(tri[3].second, 0.1f, 1e-5f);
    // corners 1, 3, 0 then 1, 2, 3
    const std::vector<ter_event> p = polygons(ev);
    const float want[6][2] = {{px(4), py(5)}, {px(5), py(4)}, {px(4), py(4)}, {px(4), py(5)}, {px(5), py(5)}, {px(5), py(4)}};
    for (int k = 0; k < 6; k++) {
        const fb_vertex& v = p[std::size_t(2 + k / 3)].v[std::size_t(k % 3)];
        EXPECT_NEAR(v.x, want[k][0], 0.01f) << "vertex " << k;
        EXPECT_NEAR(v.y, want[k][1], 0.01f) << "vertex " << k;
        EXPECT_NEAR(v.s, st[k == 0 || k == 3 ? 1 : k == 1 || k == 5 ? 3
                                               : k == 2             ? 0
                                                                    : 2][0],
                    1e-5f);
    }
}

TEST_F(TerrainTest, BorderOverlaysSkipTheAbsentOnes)
{
    for (int k = 0; k < 4; k++) ren.tex_vram[k] = 1;
    ren.tex_tiles[1] = 2.0f, ren.tex_tiles[2] = 4.0f;
    box(6, 6, 6, 6);
    PLOT_planetex[6][6] = 7000;
    struct Case {
        const char* name;
        uint16_t over[4];
        std::vector<int> drawn;  // the overlays drawn, in order
    } const cases[] = {
        {"one overlay", {0, 1, 9999, 9999}, {1}},
        {"two", {0, 1, 2, 9999}, {1, 2}},
        {"three", {0, 1, 2, 3}, {1, 2, 3}},
        {"the second absent, the third there", {0, 2, 9999, 1}, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int n = 0; n < 4; n++) BORD_planetex[6][6][n] = c.over[n], BORD_alphatex[6][6][n] = uint16_t(7100 + n);
        // each overlay: its land texture, its mask, its triangles and the
        // widest s of its land texture
        struct Drawn {
            int tex, mask, tris;
            float max_s;
        };
        std::vector<Drawn> drawn;
        int t0 = -1, t1 = -1;
        for (const ter_event& e : map(1)) {
            if (e.is_bind()) {
                (e.unit == 0 ? t0 : t1) = e.tex;
                continue;
            }
            if (t1 < 0) {
                EXPECT_EQ(t0, 0) << "the base texture under the overlays";
                continue;
            }
            if (drawn.empty() || drawn.back().mask != t1) drawn.push_back({t0, t1, 0, 0.0f});
            drawn.back().tris++;
            for (const fb_vertex& v : e.v) drawn.back().max_s = std::max(drawn.back().max_s, v.s);
        }
        ASSERT_EQ(drawn.size(), c.drawn.size());
        for (std::size_t k = 0; k < drawn.size(); k++) {
            const int n = c.drawn[k];
            EXPECT_EQ(drawn[k].tex, c.over[n]);
            EXPECT_EQ(drawn[k].mask, 7100 + n);
            EXPECT_EQ(drawn[k].tris, 2);
            // the land texture keeps its aspect across the cell
            EXPECT_NEAR(drawn[k].max_s, 1.0f / ren.tex_tiles[c.over[n]], 1e-5f);
        }
    }
}

// ===========================================================================
// Border cells in one pass against the blended passes, in pixels
// ===========================================================================

// An RGB picture with a pattern in each channel, so that its coordinates
// show, and an alpha mask that ramps across the cell.
void border_upload(int tex, bool mask, int seed)
{
    constexpr int N = 32;
    std::vector<unsigned char> px(std::size_t(N * N * (mask ? 1 : 3)));
    for (int y = 0; y < N; y++)
        for (int x = 0; x < N; x++) {
            const std::size_t at = std::size_t(y * N + x) * (mask ? 1 : 3);
            if (mask) {
                px[at] = (unsigned char)(seed % 2 ? 255 * x / (N - 1) : 255 * (x + y) / (2 * N - 2));
                continue;
            }
            px[at] = (unsigned char)((x * 7 + seed * 40) % 256);
            px[at + 1] = (unsigned char)((y * 5 + seed * 90) % 256);
            px[at + 2] = (unsigned char)(((x ^ y) * 8 + seed * 20) % 256);
        }
    glBindTexture(GL_TEXTURE_2D, GLuint(tex));
    glTexImage2D(GL_TEXTURE_2D, 0, mask ? GL_ALPHA : GL_RGB, N, N, 0, mask ? GL_ALPHA : GL_RGB, GL_UNSIGNED_BYTE,
                 px.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mask ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mask ? GL_CLAMP_TO_EDGE : GL_REPEAT);
}

// The border cells' scene: the map's cells 60 pixels wide from (20, 20),
// facing the viewer, lit by a tinted light; land textures 5, 6, 7 (5 and 7
// repeat across several cells), their masks, and a shadow picture. All put
// back when it goes.
struct border_scene {
    static constexpr int W = 1024, H = 768, CELL = 60, N_CELLS = 8, SHADOW = 422;
    static constexpr int LAND[3] = {5, 6, 7};
    GLfloat kept_diffuse[4], kept_position[4];

    border_scene()
    {
        gl_test_pixel_space(W, H);
        for (int i = 0; i < 451; i++)
            for (int j = 0; j < 401; j++) {
                screen_xyz[i][j][0] = 20.0f + float(CELL * i), screen_xyz[i][j][1] = 20.0f + float(CELL * j);
                planenrml[i][j][0] = planenrml[i][j][1] = 0.0f, planenrml[i][j][2] = 1.0f;
            }
        ren.num_land_texes = 8;
        ren.tex_tiles[5] = 3.0f, ren.tex_tiles[6] = 1.0f, ren.tex_tiles[7] = 2.0f;
        for (int t : LAND) {
            ren.tex_vram[t] = 1;
            border_upload(t, false, t);
            for (int w = 0; w < 14; w++) border_upload(7000 + 14 * t + w, true, w);
        }
        border_upload(SHADOW, false, 11);
        glGetLightfv(GL_LIGHT0, GL_DIFFUSE, kept_diffuse);
        glGetLightfv(GL_LIGHT0, GL_POSITION, kept_position);
        const GLfloat tint[4] = {0.8f, 0.6f, 0.9f, 1.0f}, towards_viewer[4] = {0.0f, 0.0f, 1.0f, 0.0f};
        glLightfv(GL_LIGHT0, GL_DIFFUSE, tint);
        glLightfv(GL_LIGHT0, GL_POSITION, towards_viewer);
        ren.shad_yc = 0.0f, ren.lgt_dx_by_dy = ren.lgt_dz_by_dy = 0.0f;
        ren.shad_x1 = ren.shad_z1 = 0.0f, ren.shad_dspm = ren.shad_dtpm = 1.0f / 300.0f;
    }
    ~border_scene()
    {
        glLightfv(GL_LIGHT0, GL_DIFFUSE, kept_diffuse);
        glLightfv(GL_LIGHT0, GL_POSITION, kept_position);  // read in eye space: the same again
        std::vector<GLuint> names = {GLuint(SHADOW)};
        for (int t : LAND) {
            names.push_back(GLuint(t));
            for (int w = 0; w < 14; w++) names.push_back(GLuint(7000 + 14 * t + w));
        }
        glDeleteTextures(GLsizei(names.size()), names.data());
        for (int u = 0; u < OGL_TEX_UNITS; u++) OGL_bind_forget(u);
    }
};

// The scene's cells in the world, 3 m each, on the ground 10 m under an eye
// that looks straight down, 0.005 rad a pixel, with the ground's grain
// loaded (a picture darker than mid grey on average, which the upload
// centres): every cell is near enough for it. Gives the world's grid;
// border_world_end puts the fog back and deletes the grain.
float (*border_world())[401][3]
{
    constexpr int W = border_scene::W, H = border_scene::H, CELL = border_scene::CELL;
    constexpr int N_CELLS = border_scene::N_CELLS;
    constexpr int G = 64;
    std::vector<unsigned char> grain(std::size_t(G * G * 3));
    for (int y = 0; y < G; y++)
        for (int x = 0; x < G; x++)
            for (int ch = 0; ch < 3; ch++)
                grain[std::size_t((y * G + x) * 3 + ch)] = (unsigned char)(70 + (x * 37 + y * 91 + x * y * 13) % 61);
    terrain_detail_upload(grain.data(), G, G);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.005 * W / 2, 0.005 * W / 2, -0.005 * H / 2, 0.005 * H / 2, 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 1000.0f);
    glFogf(GL_FOG_END, 2000.0f);
    static float world[451][401][3];
    for (int i = 0; i <= N_CELLS; i++)
        for (int j = 0; j <= N_CELLS; j++) {
            world[i][j][0] = 0.05f * float(CELL * i - CELL * N_CELLS / 2), world[i][j][1] = -10.0f;
            world[i][j][2] = -0.05f * float(CELL * j - CELL * N_CELLS / 2);
            planenrml[i][j][0] = planenrml[i][j][2] = 0.0f, planenrml[i][j][1] = 1.0f;
        }
    ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
    ren.ic_plot = ren.jc_plot = N_CELLS / 2;
    env.lo_x = env.lo_z = 0.0f;
    env.hi_x = 3.0f * float(file_imax[0]), env.hi_z = -3.0f * float(file_jmax[0]);
    ren.current_alpha = 1.0f;
    return world;
}

void border_world_end()
{
    glFogi(GL_FOG_MODE, GL_EXP);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 1.0f);
    const GLuint detail = 372;
    glDeleteTextures(1, &detail);
}

TEST_F(TerrainTest, BorderCellsInOnePassLookAsTheBlendedPasses)
{
    const border_scene scene;
    constexpr int W = border_scene::W, H = border_scene::H, CELL = border_scene::CELL;
    constexpr int N_CELLS = border_scene::N_CELLS, SHADOW = border_scene::SHADOW;
    const int* land = border_scene::LAND;

    // every cell a border cell over texture 5, with one to three overlays
    // whose masks differ from cell to cell; one plain cell
    box(0, N_CELLS - 1, 0, N_CELLS - 1);
    for (int i = 0; i < N_CELLS; i++)
        for (int j = 0; j < N_CELLS; j++) {
            uint16_t* t = BORD_planetex[i][j];
            uint16_t* m = BORD_alphatex[i][j];
            PLOT_planetex[i][j] = 7000;
            t[0] = m[0] = 5;
            const int overs = 1 + (i + j) % 3;
            for (int n = 1; n < 4; n++) {
                const int tex = n <= overs ? land[(i + n) % 3] : 9999;
                t[n] = uint16_t(tex);
                m[n] = uint16_t(tex == 9999 ? 9999 : 7000 + 14 * tex + (i * 3 + j + n) % 14);
            }
        }
    PLOT_planetex[3][3] = 6;

    // the picture, and how many binds went past the fourth unit
    auto draw = [&](int units, bool shadow, std::vector<unsigned char>* px) {
        ren.num_tex_units = units;
        ren.sha_or_lit_or_sun = shadow ? 1 : 0;
        ren.shadow_final_tex = shadow ? SHADOW : 0;
        int high_units = 0;
        terrain_bind_probe = [&](int, int unit) { high_units += unit >= 3; };
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        terrain_grid_2d_3d(screen_xyz, 2, 1, 1);
        terrain_bind_probe = nullptr;
        px->assign(std::size_t(W * H * 3), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, px->data());
        return high_units;
    };
    // the largest channel difference of two pictures, and how many channel
    // values differ by more than `by`
    auto apart = [](const std::vector<unsigned char>& a, const std::vector<unsigned char>& b, int by, int* worst) {
        int count = 0;
        *worst = 0;
        for (std::size_t k = 0; k < a.size(); k++) {
            const int d = std::abs(int(a[k]) - int(b[k]));
            *worst = std::max(*worst, d);
            count += d > by;
        }
        return count;
    };
    for (bool shadow : {false, true}) {
        SCOPED_TRACE(shadow ? "under a cloud shadow" : "no shadow");
        std::vector<unsigned char> one, passes, plain;
        EXPECT_GT(draw(8, shadow, &one), 0) << "eight units: the one pass";
        EXPECT_EQ(draw(4, shadow, &passes), 0) << "four units: the blended passes";
        int worst = 0;
        const int differ = apart(one, passes, 1, &worst);
        EXPECT_LE(worst, 3) << "channel levels apart at most";
        std::size_t dark = 0;
        for (int y = 20; y < 20 + CELL * N_CELLS; y++)
            for (int x = 20; x < 20 + CELL * N_CELLS; x++) dark += one[std::size_t((y * W + x) * 3 + 1)] == 0;
        EXPECT_LT(dark, std::size_t(CELL * CELL)) << "the cells are drawn and lit";
        EXPECT_LT(differ, int(one.size()) / 100) << "values more than one level apart";

        // the overlays are in the picture: without them it is far off
        for (int i = 0; i < N_CELLS; i++)
            for (int j = 0; j < N_CELLS; j++) BORD_planetex[i][j][1] += 1000;
        draw(8, shadow, &plain);
        for (int i = 0; i < N_CELLS; i++)
            for (int j = 0; j < N_CELLS; j++) BORD_planetex[i][j][1] -= 1000;
        long off = 0;
        for (std::size_t k = 0; k < one.size(); k++) off += std::abs(int(one[k]) - int(plain[k]));
        EXPECT_GT(off, long(CELL * CELL * N_CELLS * N_CELLS) * 3 * 5) << "mean level difference over 5";
    }

    // The same cells in the world, every one near enough for the ground's
    // grain. With eight units it rides in one more unit, with four in a
    // blended pass; the two agree, the grain is there and the mean colour is
    // the land's own.
    {
        float(*world)[401][3] = border_world();
        auto draw_world = [&](int units, bool with_grain, bool shadow, std::vector<unsigned char>* px) {
            const int kept_vram = ren.tex_vram[372];
            if (!with_grain) ren.tex_vram[372] = 0;
            ren.num_tex_units = units;
            ren.sha_or_lit_or_sun = shadow ? 1 : 0;
            ren.shadow_final_tex = shadow ? SHADOW : 0;
            int grain_unit = -1;
            terrain_bind_probe = [&](int tex, int unit) { grain_unit = tex == 372 ? unit : grain_unit; };
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glDepthMask(GL_TRUE);  // the map leaves depth writes off, which the clear obeys
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            terrain_grid_2d_3d(world, 3, 1, 1);
            terrain_bind_probe = nullptr;
            ren.tex_vram[372] = kept_vram;
            px->assign(std::size_t(W * H * 3), 0);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, px->data());
            return grain_unit;
        };
        // over the cells' pixels: the mean level, and the mean level apart
        // from the picture without the grain
        const int x1 = W / 2 - CELL * N_CELLS / 2 + 2, y1 = H / 2 - CELL * N_CELLS / 2 + 2;
        const int x2 = x1 + CELL * N_CELLS - 4, y2 = y1 + CELL * N_CELLS - 4;
        auto figures = [&](const std::vector<unsigned char>& px, const std::vector<unsigned char>& bare,
                           double* mean, double* apart) {
            double sum = 0.0, off = 0.0;
            long n = 0;
            for (int y = y1; y < y2; y++)
                for (int x = x1; x < x2; x++)
                    for (int ch = 0; ch < 3; ch++) {
                        const std::size_t k = std::size_t((y * W + x) * 3 + ch);
                        sum += px[k];
                        off += std::abs(int(px[k]) - int(bare[k]));
                        n++;
                    }
            *mean = sum / double(n), *apart = off / double(n);
        };
        for (bool shadow : {false, true}) {
            SCOPED_TRACE(shadow ? "in the world, under a cloud shadow" : "in the world");
            std::vector<unsigned char> one, passes, bare;
            EXPECT_GE(draw_world(8, true, shadow, &one), 1) << "eight units: the grain in a unit of its own";
            EXPECT_EQ(draw_world(4, true, shadow, &passes), 0) << "four units: the grain in a blended pass";
            draw_world(8, false, shadow, &bare);
            int worst = 0;
            const int differ = apart(one, passes, 2, &worst);
            EXPECT_LE(worst, 6) << "channel levels apart at most";
            EXPECT_LT(differ, int(one.size()) / 200) << "values more than two levels apart";
            double m_one, g_one, m_passes, g_passes, m_bare, g_bare;
            figures(one, bare, &m_one, &g_one);
            figures(passes, bare, &m_passes, &g_passes);
            figures(bare, bare, &m_bare, &g_bare);
            std::printf("grain %s: worst %d, %d values over 2 apart; mean %.2f / %.2f / %.2f bare; grain %.2f / %.2f\n",
                        shadow ? "shadow" : "plain", worst, differ, m_one, m_passes, m_bare, g_one, g_passes);
            EXPECT_GT(m_bare, 20.0) << "the cells are drawn and lit";
            EXPECT_NEAR(m_one, m_bare, 2.0) << "the grain leaves the mean colour";
            EXPECT_NEAR(m_passes, m_bare, 2.0) << "the grain leaves the mean colour";
            EXPECT_GT(g_one, 4.0) << "the grain shows";
            EXPECT_GT(g_passes, 4.0) << "the grain shows";
        }
        border_world_end();
    }
}

// What the terrain leaves set for the rest of the frame, value by value: the
// drawing switches, the active unit, and each unit's texturing, coordinate
// generation, texture and environment. Marked idle: a unit's combiner
// settings while it modulates (read again only once a unit combines, which
// the terrain always sets in full) and the texture of a unit that is off.
struct gl_value {
    std::string name;
    double v;
    bool idle;
};

std::vector<gl_value> gl_left_state()
{
    std::vector<gl_value> out;
    for (GLenum cap : {GL_LIGHTING, GL_FOG, GL_BLEND, GL_ALPHA_TEST, GL_DEPTH_TEST, GL_POLYGON_OFFSET_FILL})
        out.push_back({"switch " + std::to_string(cap), double(glIsEnabled(cap)), false});
    GLint depth_writes = 0, active = 0;
    glGetIntegerv(GL_DEPTH_WRITEMASK, &depth_writes);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    out.push_back({"depth writes", double(depth_writes), false});
    out.push_back({"active unit", double(active - GL_TEXTURE0), false});
    struct Env {
        GLenum name;
        const char* label;
    };
    static const Env env[] = {
        {GL_COMBINE_RGB, "combine rgb"}, {GL_SOURCE0_RGB, "source 0"}, {GL_SOURCE1_RGB, "source 1"}, {GL_SOURCE2_RGB, "source 2"}, {GL_OPERAND0_RGB, "operand 0"}, {GL_OPERAND1_RGB, "operand 1"}, {GL_OPERAND2_RGB, "operand 2"}, {GL_COMBINE_ALPHA, "combine alpha"}, {GL_SOURCE0_ALPHA, "alpha source"}, {GL_OPERAND0_ALPHA, "alpha operand"}};
    for (int u = 0; u < OGL_TEX_UNITS; u++) {
        glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + u));
        const std::string at = "unit " + std::to_string(u) + " ";
        GLint bound = 0, mode = 0;
        GLfloat rgb_scale = 0.0f, alpha_scale = 0.0f;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        glGetTexEnvfv(GL_TEXTURE_ENV, GL_RGB_SCALE, &rgb_scale);
        glGetTexEnvfv(GL_TEXTURE_ENV, GL_ALPHA_SCALE, &alpha_scale);
        const bool on = glIsEnabled(GL_TEXTURE_2D);
        out.push_back({at + "texturing", double(on), false});
        out.push_back({at + "s generated", double(glIsEnabled(GL_TEXTURE_GEN_S)), false});
        out.push_back({at + "t generated", double(glIsEnabled(GL_TEXTURE_GEN_T)), false});
        out.push_back({at + "texture", double(bound), !on});
        out.push_back({at + "mode", double(mode), false});
        out.push_back({at + "rgb scale", double(rgb_scale), false});
        out.push_back({at + "alpha scale", double(alpha_scale), false});
        for (const Env& e : env) {
            GLint v = 0;
            glGetTexEnviv(GL_TEXTURE_ENV, e.name, &v);
            out.push_back({at + e.label, double(v), mode != GL_COMBINE});
        }
    }
    glActiveTextureARB(GLenum(active));
    return out;
}

// Every unit but the first off and modulating, its combiner settings left
// stale (values no default gives, which the terrain must not take for its
// own) or at OpenGL's defaults, no coordinates generated, no texture bound;
// unit 0 active.
void units_left(bool stale)
{
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_ON);
    const GLint src = stale ? GL_CONSTANT : GL_TEXTURE, src1 = stale ? GL_CONSTANT : GL_PREVIOUS;
    const GLint op = stale ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
    const GLint op_alpha = stale ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    const GLint combine = stale ? GL_ADD : GL_MODULATE;
    for (int u = OGL_TEX_UNITS - 1; u >= 0; u--) {
        glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + u));
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, combine);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, combine);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, src);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB, src1);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB, GL_CONSTANT);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, src);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, op);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB, op);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB, op_alpha);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, op_alpha);
        glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE, stale ? 4.0f : 1.0f);
        glTexEnvf(GL_TEXTURE_ENV, GL_ALPHA_SCALE, stale ? 2.0f : 1.0f);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        if (u > 0) glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        OGL_bind_forget(u);
    }
}

TEST_F(TerrainTest, BorderCellsByOverlayCountDrawAsSetBySetWithEveryEnvironmentSent)
{
    // The one pass takes its cells by count of overlays and sends a unit's
    // environment only where it changes; with terrain_state_cache off it
    // takes them texture set by texture set and sends every environment in
    // full. From the same stale units the two draw the same pixels and leave
    // the same state, on the map and in the world with the grain, at eight
    // units (the one pass) and at four (the blended passes), with and
    // without the shadow layer.
    kept_.keep(terrain_state_cache);
    const border_scene scene;
    constexpr int W = border_scene::W, H = border_scene::H, CELL = border_scene::CELL;
    constexpr int N_CELLS = border_scene::N_CELLS;
    ren.current_alpha = 1.0f;
    box(0, N_CELLS - 1, 0, N_CELLS - 1);
    // bases 5 and 6 under one to three overlays, mixed from cell to cell, so
    // that the counts alternate along the texture sets; the last sets, the
    // two cells of base 7, have three (the last combiners of the two ways
    // are then alike on every unit); one plain cell
    for (int i = 0; i < N_CELLS; i++)
        for (int j = 0; j < N_CELLS; j++) {
            uint16_t* t = BORD_planetex[i][j];
            uint16_t* m = BORD_alphatex[i][j];
            const bool last = i == N_CELLS - 1 && j >= N_CELLS - 2;
            PLOT_planetex[i][j] = 7000;
            t[0] = m[0] = uint16_t(last ? 7 : 5 + (i * 3 + j) % 2);
            const int overs = last ? 3 : 1 + (i * 7 + j * 5) % 3;
            for (int n = 1; n < 4; n++) {
                const int tex = n <= overs ? border_scene::LAND[(i + j + n) % 3] : 9999;
                t[n] = uint16_t(tex);
                m[n] = uint16_t(tex == 9999 ? 9999 : 7000 + 14 * tex + (i * 5 + j * 3 + n) % 14);
            }
        }
    PLOT_planetex[2][5] = 6;

    struct Drawn {
        std::vector<unsigned char> px;
        std::vector<gl_value> state;
        int high_binds = 0;  // binds past the third unit
    };
    float(*world)[401][3] = nullptr;
    auto draw = [&](bool cached, int units, bool shadow) {
        Drawn d;
        terrain_state_cache = cached ? 1 : 0;
        ren.num_tex_units = units;
        ren.sha_or_lit_or_sun = shadow ? 1 : 0;
        ren.shadow_final_tex = shadow ? border_scene::SHADOW : 0;
        units_left(true);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        terrain_bind_probe = [&](int, int unit) { d.high_binds += unit >= 3; };
        terrain_grid_2d_3d(world ? world : screen_xyz, world ? 3 : 2, 1, 1);
        terrain_bind_probe = nullptr;
        d.state = gl_left_state();
        d.px.assign(std::size_t(W * H * 3), 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, d.px.data());
        return d;
    };
    for (bool in_world : {false, true}) {
        if (in_world) world = border_world();
        for (int units : {8, 4})
            for (bool shadow : {false, true}) {
                SCOPED_TRACE(std::string(in_world ? "in the world" : "on the map") + ", " + std::to_string(units) +
                             " units" + (shadow ? ", under a cloud shadow" : ""));
                const Drawn set_by_set = draw(false, units, shadow);
                const Drawn by_count = draw(true, units, shadow);
                EXPECT_EQ(by_count.high_binds > 0, units == 8) << "the one pass at eight units alone";
                EXPECT_EQ(set_by_set.high_binds > 0, units == 8) << "the one pass at eight units alone";
                long lit = 0, differ = 0;
                for (std::size_t k = 0; k < by_count.px.size(); k += 3) lit += by_count.px[k + 1] > 0;
                for (std::size_t k = 0; k < by_count.px.size(); k++) differ += by_count.px[k] != set_by_set.px[k];
                EXPECT_GT(lit, long(CELL * CELL * N_CELLS * N_CELLS) / 2) << "the cells are drawn";
                EXPECT_EQ(differ, 0) << "channel values that differ";
                // on the map even the idle combiner settings agree: the last
                // texture sets have three overlays either way; in the world
                // the near cells' last sets differ
                ASSERT_EQ(by_count.state.size(), set_by_set.state.size());
                for (std::size_t k = 0; k < by_count.state.size(); k++) {
                    if (in_world && set_by_set.state[k].idle) continue;
                    EXPECT_EQ(by_count.state[k].v, set_by_set.state[k].v) << by_count.state[k].name;
                }
            }
    }
    border_world_end();
    units_left(false);
}

TEST_F(TerrainTest, BorderCellsStayWithThePassesWhereOnePassCannotMatch)
{
    // a cell the one pass takes: base 1, overlay 2 with one of its masks
    for (int k = 0; k < 4; k++) ren.tex_vram[k] = 1;
    box(6, 6, 6, 6);
    PLOT_planetex[6][6] = 7000;
    auto one_pass = [] {
        int high = 0, mask_on_1 = 0;
        terrain_bind_probe = [&](int tex, int unit) {
            high += unit >= 2;
            mask_on_1 += unit == 1 && tex >= 7000;
        };
        map(1);
        terrain_bind_probe = nullptr;
        return high > 0 && mask_on_1 == 0;
    };
    struct Case {
        const char* name;
        uint16_t base, over, mask;
        int units;
        float alpha;
        int shadow, lite;
        bool one;
    } const cases[] = {
        {"a land base with a mask of its overlay", 1, 2, 7000 + 28 + 5, 8, 1.0f, 0, 0, true},
        {"under a shadow", 1, 2, 7000 + 28 + 5, 8, 1.0f, 422, 0, true},
        {"under the landing light", 1, 2, 7000 + 28 + 5, 8, 1.0f, 0, 1, true},
        {"shadow and landing light: the strips and overlays hold different layers", 1, 2, 7000 + 28, 8, 1.0f,
         422, 1, false},
        {"a water base", 3, 2, 7000 + 28, 8, 1.0f, 0, 0, false},
        {"a mask of another land texture", 1, 2, 7000 + 14, 8, 1.0f, 0, 0, false},
        {"seven units", 1, 2, 7000 + 28, 7, 1.0f, 0, 0, false},
        {"the scene fading", 1, 2, 7000 + 28, 8, 0.5f, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ren.tex_is_water[3] = c.base == 3;
        BORD_planetex[6][6][0] = BORD_alphatex[6][6][0] = c.base;
        BORD_planetex[6][6][1] = c.over, BORD_alphatex[6][6][1] = c.mask;
        for (int n = 2; n < 4; n++) BORD_planetex[6][6][n] = BORD_alphatex[6][6][n] = 9999;
        ren.num_tex_units = c.units;
        ren.current_alpha = c.alpha;
        ren.shadow_final_tex = c.shadow, ren.plot_lan_litemap = c.lite;
        ren.sha_or_lit_or_sun = c.shadow || c.lite;
        EXPECT_EQ(one_pass(), c.one);
        // afterwards every unit modulates again
        for (int u = 0; u < OGL_TEX_UNITS; u++) {
            glActiveTextureARB(GLenum(GL_TEXTURE0_ARB + u));
            GLint mode = 0;
            glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
            EXPECT_EQ(mode, GL_MODULATE) << "unit " << u;
        }
        glActiveTextureARB(GL_TEXTURE0_ARB);
    }
    ren.current_alpha = 1.0f;
}

// ===========================================================================
// Overlay layer
// ===========================================================================

TEST_F(TerrainTest, SunGlitterReachesOnlyTheWaterBeforeTheFirstLand)
{
    box(0, 1, 0, 0);
    PLOT_planetex[0][0] = 0, PLOT_planetex[1][0] = 1;
    struct Case {
        const char* name;
        char water0, water1;
        int kept;  // the glitter flags after the call
    } const cases[] = {
        {"all water", 1, 1, 1},
        {"water, then land", 1, 0, 0},
        {"land first", 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ren.tex_vram[0] = ren.tex_vram[1] = 1;
        ren.tex_is_water[0] = c.water0, ren.tex_is_water[1] = c.water1;
        ren.plot_sun_reflect = ren.sha_or_lit_or_sun = 1;
        const std::vector<ter_event> ev = map();
        EXPECT_EQ(ren.plot_sun_reflect, c.kept);
        EXPECT_EQ(ren.sha_or_lit_or_sun, c.kept);
        bool glitter = false;
        for (const ter_event& e : ev) glitter = glitter || (e.is_bind() && e.unit == 1 && e.tex == 227);
        EXPECT_TRUE(glitter) << "the glitter on the second unit";
    }
}

// ===========================================================================
// The map, and the scenery editor's whole tile
// ===========================================================================

TEST_F(TerrainTest, MapOfAWholeTileInWater)
{
    // the editor's one tile: 150 x 200 cells, all water
    ren.tex_is_water[0] = 1;
    box(0, 149, 0, 199);
    mnw.map_pix_per_meter = 0.5f;
    mnw.map_os_x = 100.0f, mnw.map_os_z = -40.0f;
    const std::vector<ter_event> tri = polygons(map());
    EXPECT_EQ(tri.size(), 200u * 300u);
    EXPECT_EQ(ter_inrange[149][199], 1);
    // one repeat per 100 m of map, offset by the pan
    const float upt = 100.0f * 0.5f, osx = -100.0f * 0.5f, osz = -40.0f * 0.5f;
    for (std::size_t k = 0; k < tri.size(); k += 997)
        for (const fb_vertex& v : tri[k].v) {
            EXPECT_NEAR(v.s, (v.x - osx) / upt, 1e-3f);
            EXPECT_NEAR(v.t, (v.y - osz) / upt, 1e-3f);
            EXPECT_NEAR(v.r, 45.0f / 255.0f, 1e-3f);
            EXPECT_NEAR(v.g, 65.0f / 255.0f, 1e-3f);
            EXPECT_NEAR(v.b, 75.0f / 255.0f, 1e-3f);
        }
}

}  // namespace
