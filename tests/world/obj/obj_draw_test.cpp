// Drawing placed models: level choice, textures, attribute state, and the
// per-frame effects (lights, movie frames, smoke, hard roofs), captured with
// feedback mode, pixels and the OpenGL state (under Xvfb).
#include <cmath>

#include "records/rec_stg.h"
#include "sim/sim.h"
#include "tests/world/obj/obj_test_support.h"

namespace {

// Makes one model command. Data not given stays 0; for a light the six values are position then
// colour, for a textured corner position then s and t.
vec_act_struct A(int code, float a = 0, float b = 0, float c = 0, float d = 0, float e = 0, float f = 0)
{
    vec_act_struct x = zero_act;
    x.act = code;
    const float v[6] = {a, b, c, d, e, f};
    for (int k = 0; k < 6; k++) x.dat[k] = v[k];
    return x;
}

// A level square of 2 m by 2 m at height y, as a complete textured block: opening 4, upward
// normal, four corners, closing 21.
std::vector<vec_act_struct> quad(float y = 0)
{
    return {A(4), A(13, 0, 1, 0), A(17, -1, y, 1, 0, 0), A(17, -1, y, -1, 0, 1),
            A(17, 1, y, -1, 1, 1), A(17, 1, y, 1, 1, 0), A(21)};
}

class ObjDrawTest : public ObjTest {
protected:
    // With both switches off the lights are drawn as plain points, which the feedback checks
    // count. The base set-up has to come first so that it cannot undo these values.
    void SetUp() override
    {
        ObjTest::SetUp();
        stg.drawtexlites = 0;
        ren.tex_lites = 0;
        saved_env_ = add_env_avail;
    }
    void TearDown() override
    {
        add_env_avail = saved_env_;
        // Tests mark these two images as loaded without loading them, so the marks must be gone
        // before the next test draws.
        ren.tex_vram[190] = ren.tex_vram[191] = 0;
        ObjTest::TearDown();
    }
    // The points drawn by an instance of M at night.
    static std::vector<fb_prim> night_points(int M, float x, float z)
    {
        obj_view();
        return fb_capture([&] { plot_build_obj(M, 0, x, 0, z, 0, 0, 0, 1, 1, 0); });
    }
    int saved_env_ = 0;
};

// The view used below, scaled for a window of `half` metres each side.
void view(float half)
{
    // Keeps the model view that obj_view sets up and replaces just the projection. The depth range
    // of 10000 each way keeps a model 1000 m off from being clipped.
    obj_view();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-half, half, -half, half, -10000, 10000);
    glMatrixMode(GL_MODELVIEW);
}

TEST_F(ObjDrawTest, LevelChosenByDistance)
{
    const int M = obj_model_of({A(1), A(14, 0, 0, 0, 1, 0, 0), A(18)});
    vec_mod[M].vec_lod.push_back(zero_lod);
    // The limits are squares of distances in metres. Level 0 is red and reaches to 100 m, level 1
    // is green and covers 100 m to 200 m.
    vec_mod[M].vec_lod[0].dis_far_sqr = 100.0f * 100.0f;
    // Taken after the push_back above, which may move the levels and would leave an earlier
    // reference dangling.
    vec_lod_struct& far = vec_mod[M].vec_lod[1];
    far.dis_near_sqr = 100.0f * 100.0f;
    far.dis_far_sqr = 200.0f * 200.0f;
    far.vec_act = {A(1), A(14, 0, 0, 0, 0, 1, 0), A(18)};
    struct Case {
        float x;
        int level;  // -1 none
        bool cockpit;
    } cases[] = {{0, 0, false}, {50, 0, false}, {100, 1, false}, {150, 1, false}, {200, 1, false}, {250, -1, false}, {150, 0, true}, {250, 0, true}};
    // At exactly 100 m the farther level wins, and at exactly 200 m the last level is still drawn.
    // The cockpit's model gets level 0 even at 250 m, where another model is not drawn.
    for (const Case& c : cases) {
        veh[0].cockpit_M = c.cockpit ? M : -1;
        view(500);
        GLint before = 0, after = 0;
        // The matrix stack must come back to the same depth even when no level is drawn, or a
        // model out of range would leak a matrix on each frame.
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &before);
        const auto prims = fb_capture([&] { plot_build_obj(M, 0, c.x, 0, 0, 0, 0, 0, 1, 1, 0); });
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
        EXPECT_EQ(before, after);
        if (c.level < 0) {
            EXPECT_TRUE(prims.empty()) << c.x;
            continue;
        }
        ASSERT_EQ(prims.size(), 1u) << c.x;
        EXPECT_EQ(prims[0].v[0].r, c.level == 0 ? 1.0f : 0.0f) << c.x << (c.cockpit ? " cockpit" : "");
        EXPECT_EQ(prims[0].v[0].g, c.level == 1 ? 1.0f : 0.0f) << c.x;
    }
    // The vehicle is global, so a model index left here would outlive the model list it belongs
    // to.
    veh[0].cockpit_M = -1;
}

TEST_F(ObjDrawTest, LightColoursAndBlinking)
{
    // The pulse is 0.5 + 0.5 * sin(4 * time), taken at the case's time of 0.3 s, which gives about
    // 0.966.
    const double pulse0 = 0.5 + 0.5 * std::sin(0.3 * 4.0);
    // r, g and b are the colour as stored in the command, which may be a code, while er, eg and eb
    // are the colour that must reach OpenGL.
    struct Case {
        const char* what;
        float r, g, b;
        float t, x, z;
        bool shown;
        float er, eg, eb;
    } cases[] = {
        {"flash on the tenth", -1, -0.5f, 0, 0.0f, 0, 0, true, 1, 0.5f, 0},
        {"flash off", -1, -0.5f, 0, 0.1f, 0, 0, false, 0, 0, 0},
        {"flash of another z", -1, -0.5f, 0, 0.1f, 0, 9, true, 1, 0.5f, 0},
        {"flash rounded up", -1, -0.5f, 0, 1.04f, 0, 0, true, 1, 0.5f, 0},
        {"strobe on", 9.8f, 9.8f, 9.8f, 0.0f, 0, 0, true, 1, 1, 1},
        {"strobe off", 9.8f, 9.8f, 9.8f, 0.2f, 0, 0, false, 0, 0, 0},
        {"strobe of another x", 9.8f, 9.8f, 9.8f, 0.2f, 8, 0, true, 1, 1, 1},
        {"pulsing red", 9.9f, 9.9f, 9.9f, 0.3f, 0, 0, true, float(pulse0), 0, 0},
        {"traffic green", 9.7f, 9.7f, 9.7f, 0.0f, 0, 0, true, 0, 1, 0},
        {"traffic still green", 9.7f, 9.7f, 9.7f, 3.9f, 0, 0, true, 0, 1, 0},
        {"traffic yellow", 9.7f, 9.7f, 9.7f, 4.0f, 0, 0, true, 1, 1, 0},
        {"traffic still yellow", 9.7f, 9.7f, 9.7f, 5.9f, 0, 0, true, 1, 1, 0},
        {"traffic red", 9.7f, 9.7f, 9.7f, 6.0f, 0, 0, true, 1, 0, 0},
        {"traffic still red", 9.7f, 9.7f, 9.7f, 9.9f, 0, 0, true, 1, 0, 0},
        {"traffic green again", 9.7f, 9.7f, 9.7f, 10.0f, 0, 0, true, 0, 1, 0},
        {"no code: as stored", 9.75f, 0.25f, 0, 0.2f, 0, 0, true, 1, 0.25f, 0},
        {"plain", 0.2f, 0.4f, 0.6f, 0.2f, 0, 0, true, 0.2f, 0.4f, 0.6f},
    };
    for (const Case& c : cases) {
        vec_mod.clear();
        const int M = obj_model_of({A(1), A(14, 0, 0, 0, c.r, c.g, c.b), A(18)});
        mnw.totl_time = c.t;
        const auto prims = night_points(M, c.x, c.z);
        if (!c.shown) {
            EXPECT_TRUE(prims.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(prims.size(), 1u) << c.what;
        ASSERT_EQ(prims[0].kind, fb_prim::POINT);
        const fb_vertex& v = prims[0].v[0];
        EXPECT_NEAR(v.r, c.er, 1e-3f) << c.what;
        EXPECT_NEAR(v.g, c.eg, 1e-3f) << c.what;
        EXPECT_NEAR(v.b, c.eb, 1e-3f) << c.what;
        // The brightness comes from a random value seeded with the model's index, so it differs
        // between models but does not flicker from frame to frame.
        EXPECT_NEAR(v.a, flt_seedrand(0.35f, 1.0f, M + 1), 1e-3f) << c.what;
    }

    // by day the lights do nothing
    vec_mod.clear();
    const int M = obj_model_of({A(1), A(14, 0, 0, 0, 1, 1, 1), A(18)});
    obj_view();
    EXPECT_TRUE(fb_capture([&] { plot_build_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0); }).empty());
    // the model's share of the night: all its lights on or off together
    const float share = flt_seedrand(0.0f, 1.0f, M);
    ren.lite_rat_on = share - 0.001f;
    EXPECT_TRUE(night_points(M, 0, 0).empty());
    ren.lite_rat_on = share + 0.001f;
    EXPECT_EQ(night_points(M, 0, 0).size(), 1u);
}

TEST_F(ObjDrawTest, PointsAndSprites)
{
    const int M = obj_model_of({A(1), A(14, 0, 0, 0, 1, 1, 1), A(18)});
    // a point is 2 pixels square
    view(200);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    plot_build_obj(M, 0, 0.25f, 0.25f, 0, 0, 0, 0, 1, 1, 0);
    std::vector<unsigned char> px(400 * 400 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Nothing has been swapped to the screen, so the drawing is still in the back buffer.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, 400, 400, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    int lit = 0;
    for (size_t k = 0; k < px.size(); k += 3) lit += (px[k] | px[k + 1] | px[k + 2]) ? 1 : 0;
    // Two pixels by two, counting each pixel that is not pure black.
    EXPECT_EQ(lit, 4);
    GLfloat size = 0;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f) << "set back after the block";

    // a sprite 1000 m away is about 5 m each side of the light at zoom 1
    stg.drawtexlites = 1;
    ren.tex_lites = 1;
    for (float zoom : {1.0f, 2.0f}) {
        ren.zoom_act = zoom;
        view(200);
        const auto prims = fb_capture([&] { plot_build_obj(M, 0, 0, 0, -1000, 0, 0, 0, 1, 1, 0); });
        ASSERT_FALSE(prims.empty());
        float lo = 1e9f, hi = -1e9f;
        for (const fb_prim& p : prims) {
            EXPECT_EQ(p.kind, fb_prim::POLYGON);
            for (const fb_vertex& v : p.v) {
                lo = std::min(lo, v.x);
                hi = std::max(hi, v.x);
            }
        }
        // Half the width is 0.04 times the distance to the power 0.7. At 1000 m that is about 5.04
        // m, so the sprite is 10.07 m wide at zoom 1 and half that at zoom 2. The parallel
        // projection does not shrink it further.
        EXPECT_NEAR(hi - lo, 2.0 * 0.04 * std::pow(1000.0, 0.7) / zoom, 0.01) << zoom;
    }
}

TEST_F(ObjDrawTest, MovieFrames)
{
    // The checks call this entry point directly, so without multitexturing the test must stop here
    // and not call a null pointer.
    ASSERT_NE(HL_glActiveTextureARB, nullptr);
    const int M = obj_model_of({A(8), A(16, 0, 0, 0, 0, 0), A(16, 0, 1, 0, 0, 1), A(16, 1, 1, 0, 1, 1),
                                A(16, 1, 0, 0, 1, 0), A(20)});
    struct Case {
        float t;
        int frame;
    } cases[] = {{0, 0}, {10, 30}, {11, 33}, {12.3f, 34}, {13, 34}, {13.4f, 0}};
    // Three frames a second: 10 s gives 30 and 11 s gives 33. The count runs to 40 but there are
    // only 35 frames, so 12.3 s (36) and 13 s (39) hold frame 34, and 13.4 s (40) starts again at
    // 0.
    for (const Case& c : cases) {
        mnw.totl_time = c.t;
        view(200);
        plot_build_obj(M, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0);
        // the last corner of a quad shows the frame's (s0, t1)
        GLfloat st[4];
        // The current texture coordinates are kept per unit, so unit 1 has to be active for the
        // query, and unit 0 is made active again afterwards.
        HL_glActiveTextureARB(GL_TEXTURE1_ARB);
        glGetFloatv(GL_CURRENT_TEXTURE_COORDS, st);
        HL_glActiveTextureARB(GL_TEXTURE0_ARB);
        // Frames lie five to a row, each 204 by 146 texels of a 1024 texture. Frame 33 is column 3
        // of row 6, so s is 612 / 1024. The constant added to t is 146 / 1024, the frame's far
        // edge.
        EXPECT_FLOAT_EQ(st[0], float(c.frame % 5) * 204.0f / 1024.0f) << c.t;
        EXPECT_FLOAT_EQ(st[1], float(c.frame / 5) * 146.0f / 1024.0f + 0.142578125f) << c.t;
    }
}

TEST_F(ObjDrawTest, SmokePuffs)
{
    struct Case {
        int code;
        float psi;
        int rate;
        float ex, ez;
        int colour;
    } cases[] = {{6, 0, 1, 101, 200, 14}, {6, 90, 1, 100, 201, 14}, {7, 0, 1, 101, 200, 11}, {6, 0, 0, 0, 0, 0}};
    // The command puts the smoke 1 m along x and 3 m above the object. At heading 90 that metre
    // points along z, which moves the puff from (101, 200) to (100, 201), and its height is 5 + 3
    // = 8.
    for (const Case& c : cases) {
        vec_mod.clear();
        obj_calls.puffs.clear();
        const int M = obj_model_of({A(c.code, 1, 3, 0, 4)});
        mnw.puff05 = c.rate;
        view(200);
        plot_build_obj(M, 0, 100, 5, 200, c.psi, 0, 0, 0, 1, 0);
        // With the puff rate at 0 the command draws nothing and must not emit smoke either.
        if (!c.rate) {
            EXPECT_TRUE(obj_calls.puffs.empty());
            continue;
        }
        ASSERT_EQ(obj_calls.puffs.size(), 1u);
        const obj_puff& p = obj_calls.puffs[0];
        EXPECT_NEAR(p.x, c.ex, 1e-4f) << c.psi;
        EXPECT_NEAR(p.z, c.ez, 1e-4f) << c.psi;
        EXPECT_EQ(p.y, 8.0f);
        EXPECT_EQ(p.vx, 0.0f);
        EXPECT_EQ(p.vy, 4.0f);
        EXPECT_EQ(p.vz, 0.0f);
        EXPECT_EQ(p.size, 4.0f);
        EXPECT_EQ(p.color, c.colour);
        EXPECT_EQ(p.alpha, 1.0f);
    }
}

TEST_F(ObjDrawTest, HardRoofs)
{
    // a roof 4 m across x and 20 m along z, 12 m up
    const int M = obj_model_of({A(5), A(13, 0, 1, 0), A(17, -2, 12, 10), A(17, -2, 12, -10), A(17, 2, 12, -10),
                                A(17, 2, 12, 10), A(21)});
    struct Case {
        float dx, dz, psi;
        int terrain, check;
        bool over;
    } cases[] = {{1, 8, 0, 0, 1, true}, {1, 8, 90, 0, 1, true}, {3, 0, 0, 0, 1, false}, {0, -11, 0, 0, 1, false}, {1, 8, 0, 1, 1, false}, {1, 8, 0, 0, 0, false}};
    for (const Case& c : cases) {
        // These start values differ from what a hit writes, so a miss shows as values left
        // untouched.
        env.over_obs = 0;
        env.obj_y_top = -1;
        env.surf_tex = 49;
        net.getting_terrain = c.terrain;
        flt[0].dob_x = 500 + c.dx;
        flt[0].dob_z = -300 + c.dz;
        view(200);
        plot_build_obj(M, 0, 500, 40, -300, c.psi, 0, 0, 0, 1, c.check);
        EXPECT_EQ(env.over_obs, c.over ? 1 : 0) << c.dx << " " << c.dz << " " << c.psi;
        // The object's own height of 40 plus the roof's 12 gives a top of 52.
        EXPECT_EQ(env.obj_y_top, c.over ? 52.0f : -1.0f);
        EXPECT_EQ(env.surf_tex, c.over ? 156 : 49);
    }
    net.getting_terrain = 0;
}

TEST_F(ObjDrawTest, AttributesAndTextureState)
{
    struct Offset {
        float v;
        bool on;
        float factor;
        GLboolean writes;
    } offsets[] = {{2.7f, true, -10, GL_FALSE}, {0, false, 0, GL_TRUE}, {-1, true, 5, GL_TRUE}};
    for (const Offset& o : offsets) {
        vec_mod.clear();
        const int M = obj_model_of({A(33, o.v)});
        plot_build_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0);
        EXPECT_EQ(bool(glIsEnabled(GL_POLYGON_OFFSET_FILL)), o.on) << o.v;
        GLfloat factor = 0;
        GLboolean writes = GL_FALSE;
        glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
        if (o.on) {
            EXPECT_EQ(factor, o.factor) << o.v;
        }
        EXPECT_EQ(writes, o.writes) << o.v;
    }
    // Ends the offset of the last case so that the textured drawing below starts without one.
    OGL_poly_offset(0);

    // the night texture needs its image and the additive extension
    ren.tex_vram[190] = 1;
    struct Night {
        int lit_loaded, add_env, nite, units;
    } nights[] = {{1, 1, 1, 2}, {0, 1, 1, 1}, {1, 0, 1, 1}, {1, 1, 0, 1}};
    for (const Night& n : nights) {
        vec_mod.clear();
        ren.tex_vram[191] = n.lit_loaded;
        add_env_avail = n.add_env;
        const int M = obj_model_of(quad(), 190, 191);
        view(200);
        plot_build_obj(M, 0, 0, 0, 0, 0, 0, 0, n.nite, 1, 0);
        EXPECT_EQ(num_texes, n.units);
        HL_glActiveTextureARB(GL_TEXTURE1_ARB);
        // Enabling a texture is per unit, so this asks about unit 1, which was made active just
        // above.
        EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_2D)), n.units == 2);
        HL_glActiveTextureARB(GL_TEXTURE0_ARB);
    }
    ren.tex_vram[191] = 0;

    // lines between textured primitives switch texturing off and on again
    auto with_line = [](bool quad_after) {
        std::vector<vec_act_struct> acts = quad();
        for (const auto& a : {A(2), A(15, 0, 0, 0, 1, 1, 1), A(15, 1, 1, 1, 1, 1, 1), A(19)}) acts.push_back(a);
        if (quad_after)
            for (const auto& a : quad(1)) acts.push_back(a);
        return acts;
    };
    for (bool after : {true, false}) {
        vec_mod.clear();
        const int M = obj_model_of(with_line(after), 190, 479);
        view(200);
        plot_build_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0);
        // When the line comes last nothing turns texturing on again, so it is off after the draw.
        // Lighting must be back on in both cases.
        EXPECT_EQ(bool(glIsEnabled(GL_TEXTURE_2D)), after);
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    }
}

}  // namespace
