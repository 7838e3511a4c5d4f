// Whole aircraft drawn into the scene and into a screen rectangle, read back
// through feedback mode and the OpenGL state: what each pass draws, the
// shadow's strength and shape, day and night textures, gear doors, the state
// left behind, and the rectangle view's size, centre and clean-up.
#include <gtest/gtest.h>

#include <cmath>

#include "records/rec_stg.h"
#include "sim/sim_stg.h"
#include "world/world.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"

namespace {

// Aircraft p: a fuselage by hand 0.6 m wide, 1.2 m deep and 5 m long, one
// gear door, its plan size for the shadow.
void plane_fixture(int p)
{
    veh_struct& v = veh[p];
    v.part_eq[44] = 1;
    draw_hand_grid(p, 44, 20, 18);
    // the grid runs along x; turn it to run along z, centred
    for (int s = 0; s < 20; s++)
        for (int r = 0; r < 18; r++) {
            float* a = v.a_xyz[44][s][r];
            const float x = a[0];
            a[0] = a[2] * 0.5f;
            a[2] = x * 0.5f - 2.5f;
        }
    v.cockpit_M = -1;
    v.size_x = 3.0f;
    v.size_z = 4.0f;
    v.size_tot = 5.0f;
    v.gear_door_typ[0] = 1;
    const float corners[4][3] = {{0, -1, 0}, {0, -1, 1}, {1, -1, 1}, {1, -1, 0}};
    for (int c = 0; c < 4; c++)
        for (int i = 0; i < 3; i++) v.gear_door_geo[0][c][i] = corners[c][i];
    flt[p].cos_the = flt[p].cos_phi = 1.0f;
}

class PlaneDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        for (int p : {0, 1}) plane_fixture(p);
        ren.lite_rat_on = 0.0f;
        ren.current_alpha = 1.0f;
    }
    static std::vector<fb_prim> pass(int p, int type)
    {
        return fb_capture([&] { plot_plane_3D(p, type); });
    }
};

// The polygons of a capture whose alpha is a, the shadow's.
std::vector<fb_prim> with_alpha(const std::vector<fb_prim>& prims, float a)
{
    std::vector<fb_prim> out;
    for (const fb_prim& p : prims)
        if (p.kind == fb_prim::POLYGON && std::fabs(p.v[0].a - a) < 2e-3f) out.push_back(p);
    return out;
}

TEST_F(PlaneDraw, ThePassTypeChoosesWhatIsDrawn)
{
    for (int p : {0, 1}) {
        EXPECT_EQ(draw_polys(pass(p, 0)), 0) << p;
        const int full = draw_polys(pass(p, 1));
        EXPECT_GT(full, 0);
        // the body frame is the caller's in pass 2: the same aircraft at rest
        EXPECT_EQ(draw_polys(pass(p, 2)), full);
    }
}

TEST_F(PlaneDraw, TheShadowIsStrongerInBrighterLightUpToALimitAndThinsWithRoll)
{
    struct Case {
        float light;
        float alpha;
    };
    for (const Case& c : {Case{1.0f, 0.6f}, Case{0.5f, 0.3f}, Case{2.0f, 0.75f}}) {
        r_manual_lighting = g_manual_lighting = b_manual_lighting = c.light;
        const auto shadow = with_alpha(pass(1, 1), c.alpha);
        EXPECT_EQ(shadow.size(), 2u) << c.light;  // one quad, two triangles
        for (const fb_prim& p : shadow)
            for (const fb_vertex& v : p.v) EXPECT_NEAR(std::fabs(draw_metres(v).x), 3.0f, 1e-3f);
    }
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    flt[1].cos_phi = 0.0f;
    for (const fb_prim& p : with_alpha(pass(1, 1), 0.6f))
        for (const fb_vertex& v : p.v) EXPECT_NEAR(draw_metres(v).x, 0.0f, 1e-3f);
}

TEST_F(PlaneDraw, NightPicturesNeedTheDarkTheirPicturesAndTheAdditiveMode)
{
    if (ren.num_tex_units < 2 || !glActiveTextureARB) GTEST_SKIP() << "one texture unit";
    struct Case {
        float dark;
        int lit_1, lit_2, add;
        bool night;
    };
    const Case cases[] = {
        {0.25f, 1, 1, 1, false},
        {0.26f, 1, 1, 1, true},
        {0.9f, 0, 0, 1, false},
        {0.9f, 1, 1, 0, false},
        {0.9f, 0, 1, 1, true},
    };
    const int saved_add = add_env_avail;
    for (const Case& c : cases) {
        glActiveTextureARB(GL_TEXTURE1_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glActiveTextureARB(GL_TEXTURE0_ARB);
        ren.lite_rat_on = c.dark;
        veh[1].has_litemap_tex_1 = c.lit_1;
        veh[1].has_litemap_tex_2 = c.lit_2;
        add_env_avail = c.add;
        pass(1, 1);
        GLint mode = 0;
        glActiveTextureARB(GL_TEXTURE1_ARB);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
        glActiveTextureARB(GL_TEXTURE0_ARB);
        EXPECT_EQ(mode, c.night ? GL_ADD : GL_MODULATE) << c.dark << c.lit_1 << c.lit_2 << c.add;
        // a day aircraft stays on one unit with blending
        EXPECT_EQ(num_texes, 1);
        EXPECT_EQ(bool(glIsEnabled(GL_BLEND)), !c.night);
    }
    add_env_avail = saved_add;
}

TEST_F(PlaneDraw, AMissingNightPictureIsBlackNotWhatTheSlotHeld)
{
    const int slot = 425 + 4 * 3;
    glBindTexture(GL_TEXTURE_2D, 0);
    ad_black_texture(slot);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    glBindTexture(GL_TEXTURE_2D, slot);
    GLint w = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    unsigned char px[4] = {9, 9, 9, 9};
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(w, 1);
    EXPECT_EQ(px[0] + px[1] + px[2], 0);
}

TEST_F(PlaneDraw, TheUsersDoorsHideAboveTheGearSpeedOnly)
{
    const int with_doors = draw_polys(pass(1, 1));
    veh[1].gear_door_typ[0] = 0;
    const int without = draw_polys(pass(1, 1));
    EXPECT_EQ(with_doors - without, 4);  // two faces, two triangles each
    flt[0].over_vle = 1;
    EXPECT_EQ(draw_polys(pass(0, 1)), without);
    EXPECT_EQ(draw_polys(pass(1, 1)), without);
    veh[1].gear_door_typ[0] = 1;
    EXPECT_EQ(draw_polys(pass(1, 1)), with_doors);
}

TEST_F(PlaneDraw, TheMatrixAndPolygonOffsetAreLeftAsFound)
{
    glTranslatef(0.5f, 0.25f, -1.0f);
    glRotatef(20.0f, 0.0f, 1.0f, 0.0f);
    float before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    flt[1].dob_x = 1.0;
    flt[1].psi = 30.0f;
    flt[1].the = 5.0f;
    flt[1].phi = -10.0f;
    for (int type : {0, 1, 2}) {
        pass(1, type);
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(after[i], before[i]) << "pass " << type;
        EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    }
    glLoadIdentity();
}

// The rectangle view of aircraft 0, its fixture as in the set-up screen:
// position 0, the interface at scale 1 from the window's corner.
class PlaneRect : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        stg.battery = 1;
        mnw.prd_FM = 0.01f;
        plane_fixture(0);
        veh[0].gear_door_typ[0] = 0;
        ren.zoom_act = 1.0f;
        mnw.x_off = 0.0f;
        mnw.win_x = mnw.win_y = 0.0f;
        mnw.xy_scale = 1.0f;
    }
    // Window box of what the view draws, the shadow left out (the body only).
    static fb_box box(float x1, float y1, float x2, float y2)
    {
        const auto prims = fb_capture([&] { plot_plane_2D(x1, y1, x2, y2, 0); });
        fb_box b{1e9f, 1e9f, -1e9f, -1e9f, 0, 0, 0, 0, 0, 0, 0, 0};
        for (const fb_prim& p : prims) {
            if (p.kind != fb_prim::POLYGON || p.v[0].a < 0.99f) continue;
            for (const fb_vertex& v : p.v) {
                b.x0 = std::min(b.x0, v.x), b.x1 = std::max(b.x1, v.x);
                b.y0 = std::min(b.y0, v.y), b.y1 = std::max(b.y1, v.y);
            }
        }
        return b;
    }
};

TEST_F(PlaneRect, ATallRectangleShowsTheSameWidthAndTheCentreOfGravityCentred)
{
    veh[0].cgY = 0.2f;
    for (int s = 0; s < 20; s++)
        for (int r = 0; r < 18; r++) veh[0].a_xyz[44][s][r][1] += 0.2f;
    const fb_box square = box(100, 100, 300, 300);
    const fb_box tall = box(100, 100, 300, 500);
    ASSERT_LT(square.x0, square.x1);
    EXPECT_NEAR(tall.x1 - tall.x0, square.x1 - square.x0, 0.5f);
    EXPECT_NEAR(0.5f * (square.x0 + square.x1), 200.0f, 0.5f);
    EXPECT_NEAR(0.5f * (square.y0 + square.y1), 200.0f, 0.5f);
    EXPECT_NEAR(0.5f * (tall.y0 + tall.y1), 300.0f, 0.5f);
    EXPECT_EQ(flt[0].dob_x, 0.0);
    EXPECT_EQ(flt[0].dob_y, 0.0);
}

TEST_F(PlaneRect, TheViewportFollowsTheScissorsWindowOrigin)
{
    mnw.win_x = 40.0f;
    mnw.win_y = 10.0f;
    mnw.xy_scale = 2.0f;
    const fb_box b = box(50, 50, 150, 150);
    // the scissor box: (50 + 40) x 2 ... (150 + 40) x 2, (50 + 10) x 2 ...
    EXPECT_NEAR(0.5f * (b.x0 + b.x1), 280.0f, 0.5f);
    EXPECT_NEAR(0.5f * (b.y0 + b.y1), 220.0f, 0.5f);
}

TEST_F(PlaneRect, TheInterfaceProjectionComesBackWithoutScissor)
{
    OGL_viewport(2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    float want[16], got[16];
    glGetFloatv(GL_PROJECTION_MATRIX, want);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    plot_plane_2D(100, 100, 300, 400, 0);
    glGetFloatv(GL_PROJECTION_MATRIX, got);
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(got[i], want[i]);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(PlaneRect, OnlyRetractableGearIsPutDown)
{
    veh[0].part_eq[67] = 1;
    veh[0].gear_type[67] = 2;
    veh[0].gear_cyctim[67] = 10.0f;
    flt[0].gear_handle = 1;
    for (int retract : {1, 0}) {
        veh[0].gear_retract = retract;
        veh[0].gear_deploy[67] = 0.4f;
        flt[0].tire_vrt_def_veh[67] = 0.1f;
        plot_plane_2D(100, 100, 300, 300, 0);
        EXPECT_EQ(veh[0].gear_deploy[67], retract ? 1.0f : 0.4f) << retract;
        EXPECT_EQ(flt[0].tire_vrt_def_veh[67], 0.0f);
    }
}

}  // namespace

namespace {

// A cockpit object made here: a square 2 m across standing 2 m above the
// fuselage, facing the view both ways, so that it passes the culling the
// scene draws with (the object's own drawing turns culling on).
int cockpit_model()
{
    auto A = [](int code, float a = 0, float b = 0, float c = 0, float d = 0, float e = 0) {
        vec_act_struct x = zero_act;
        x.act = code;
        const float v[5] = {a, b, c, d, e};
        for (int k = 0; k < 5; k++) x.dat[k] = v[k];
        return x;
    };
    vec_mod.push_back(zero_mod);
    const int M = int(vec_mod.size()) - 1;
    vec_mod[M].path = "cockpit object " + std::to_string(M);
    vec_mod[M].vec_lod.push_back(zero_lod);
    vec_mod[M].vec_lod[0].dis_far_sqr = 1e8f;
    vec_mod[M].vec_lod[0].vec_act = {A(4),
                                     A(13, 0, 0, 1),
                                     A(17, -1, 2, 0, 0, 0),
                                     A(17, -1, 4, 0, 0, 1),
                                     A(17, 1, 4, 0, 1, 1),
                                     A(17, 1, 2, 0, 1, 0),
                                     A(17, 1, 2, 0, 1, 0),
                                     A(17, 1, 4, 0, 1, 1),
                                     A(17, -1, 4, 0, 0, 1),
                                     A(17, -1, 2, 0, 0, 0),
                                     A(21)};
    plot_build_obj(M, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    plot_build_obj(M, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1);
    return M;
}

TEST_F(PlaneDraw, CockpitObjectFollowsTheViewRules)
{
    const int M = cockpit_model();
    struct Case {
        int front, side, view, external, disabled, model;
        bool drawn;
    } cases[] = {
        {1, 0, 1500, 0, 0, M, true},  // front views: 1500 and 1520
        {1, 0, 1520, 0, 0, M, true},
        {1, 0, 1501, 0, 0, M, false},  // a side view, the front flag only
        {0, 1, 1501, 0, 0, M, true},
        {0, 1, 1500, 0, 0, M, false},
        {0, 0, 1500, 0, 0, M, false},
        {0, 0, 1518, 1, 0, M, true},    // outside, whatever the flags say
        {1, 1, 1518, 1, 1, M, false},   // a plug-in turned it off
        {1, 1, 1500, 1, 0, -1, false},  // no model
    };
    for (const Case& c : cases)
        for (int p : {0, 1}) {
            veh[p].draw_in_geo_frnt_views = c.front;
            veh[p].draw_in_geo_side_views = c.side;
            ren.view_type_act = c.view;
            ren.view_is_external = c.external;
            plg.disable_draw_cockpit_object = c.disabled;
            // the same view without the object (the inner skin has view rules of its own)
            veh[p].cockpit_M = -1;
            glEnable(GL_CULL_FACE);
            const size_t without = pass(p, 1).size();
            veh[p].cockpit_M = c.model;
            glEnable(GL_CULL_FACE);
            const size_t with = pass(p, 1).size();
            EXPECT_GE(with, without);
            EXPECT_EQ(with > without, c.drawn)
                << "slot " << p << " front " << c.front << " side " << c.side << " view " << c.view << " external "
                << c.external << " disabled " << c.disabled << " model " << c.model;
            // pass 0 never draws it
            glEnable(GL_CULL_FACE);
            const size_t lights = pass(p, 0).size();
            veh[p].cockpit_M = -1;
            glEnable(GL_CULL_FACE);
            EXPECT_EQ(lights, pass(p, 0).size()) << "pass 0, slot " << p;
        }
    veh[0].cockpit_M = veh[1].cockpit_M = -1;
    plg.disable_draw_cockpit_object = 0;
    vec_mod.pop_back();
    glDisable(GL_CULL_FACE);
}

}  // namespace
