// The ground light layers: the landing-light patch, the sun reflection, the
// cloud-shadow slots, and the sun's glare.
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "tests/render/scene_test_support.h"

#include <cmath>

namespace {

// Drives scene_ground_lights and scene_glare through the global records and checks which layers
// come on and with what numbers. SetUp lays down a powered aircraft 100 m up at night with its
// landing light on, a state in which the landing-light patch draws. Each test changes a few
// fields, sets the sun's angles in sp, runs the pass and reads the results back from ren and flt.
// The records are global, so what one loop case sets is still there for the next, and a later step
// must reset whatever it depends on.
class SceneLightsTest : public SceneTest {
protected:
    scene_pass sp{};
    void SetUp() override
    {
        SceneTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so without this check
        // the rest would run on a skipped test.
        if (IsSkipped()) return;
        stg.battery = 1;
        veh[0].num_engines = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
        flt[0].dob_x = 0.0, flt[0].dob_y = 100.0, flt[0].dob_z = 0.0;
        flt[0].lan_lite = 1;
        veh[0].lanlite1_xyz[0] = veh[0].lanlite1_xyz[1] = veh[0].lanlite1_xyz[2] = 0.0f;
        veh[0].has_lanlite2 = 0;
        veh[0].lan_lite_width = 5.0f;
        veh[0].lan_lite_the_ref = -10.0f;
        veh[0].lan_lite_psi_ref = veh[0].lan_lite_the_off = veh[0].lan_lite_psi_off = 0.0f;
        veh[0].lan_lite_steers = 0;
        veh[0].steer_gear = 67;
        ren.draw_shadows = 1;
        // 0.1 is dark enough for the patch; PatchNeedsPowerAndDarkness shows that 0.3 is not.
        r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.1f;
        for (int k = 0; k < 3; k++) ren.cld_lgt[k] = 1.0f, ren.cld_drk[k] = 0.0f;
        sun(-3.0f);
    }
    void sun(float e, float psi = 180.0f)
    {
        // Entries 0 and 2 get the same angles, while entry 1 keeps the zero from sp's initialiser.
        sp.lgt_the_sun_mon_any[0] = sp.lgt_the_sun_mon_any[2] = e;
        sp.lgt_psi_sun_mon_any[0] = sp.lgt_psi_sun_mon_any[2] = psi;
    }
    void lights() { scene_ground_lights(&sp); }
};

TEST_F(SceneLightsTest, LayersBySunElevation)
{
    atm.cld_type[0] = 3;
    struct Case {
        const char* name;
        float e;
        int patch, reflect, shadow;
    } const cases[] = {
        {"-3: night, the patch", -3.0f, 1, 0, 0},
        {"-1: low sun, the reflection", -1.0f, 0, 1, 0},
        {"5: reflection, no shadow yet", 5.0f, 0, 1, 0},
        {"5.1: shadow too faint for a slot", 5.1f, 0, 0, 0},
        {"30: shadow", 30.0f, 0, 0, 422},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sun(c.e, 120.0f);
        lights();
        EXPECT_EQ(ren.plot_lan_litemap, c.patch);
        EXPECT_EQ(ren.plot_sun_reflect, c.reflect);
        EXPECT_EQ(ren.shadow_final_tex, c.shadow);
        EXPECT_EQ(ren.sha_or_lit_or_sun, (c.patch || c.reflect || c.shadow) ? 1 : 0);
        // lite_map tells that a powered light is on, not that the patch is drawn, so it stays 1 at
        // every sun elevation here.
        EXPECT_EQ(flt[0].lite_map, 1);
        if (c.reflect) {
            // cos 120 is -0.5, so the s scale is -0.25 over 10 nm and the t scale +0.25 over 30
            // nm. A heading off the axes catches a lost cosine or sign.
            const float psi = 120.0f * con.degtorad;
            EXPECT_NEAR(ren.reflect_ds_dx, 0.5f * std::cos(psi) / (10.0f * con.nmtomtrs), 1e-9f);
            EXPECT_NEAR(ren.reflect_dt_dz, -0.5f * std::cos(psi) / (30.0f * con.nmtomtrs), 1e-9f);
        }
    }
    // shadows switched off: no reflection either
    ren.draw_shadows = 0;
    // Elevation 0 lies between -1 and 5, which both gave a reflection above, so only draw_shadows
    // can account for the 0.
    sun(0.0f);
    lights();
    EXPECT_EQ(ren.plot_sun_reflect, 0);
}

TEST_F(SceneLightsTest, PatchNeedsPowerAndDarkness)
{
    struct Case {
        const char* name;
        int lan, tax;
        float volts, light;
        int lite_map, patch;
    } const cases[] = {
        {"landing light", 1, 0, 1.0f, 0.1f, 1, 1},
        {"taxi light alone", 0, 1, 1.0f, 0.1f, 1, 1},
        {"no power", 1, 0, 0.05f, 0.1f, 0, 0},
        {"switched off", 0, 0, 1.0f, 0.1f, 0, 0},
        {"scene too bright", 1, 0, 1.0f, 0.3f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both switches are written in each case, so the taxi light of one case cannot light the
        // patch in the next. Low volts clear lite_map as well as the patch; a bright scene clears
        // the patch alone.
        flt[0].lan_lite = c.lan;
        flt[0].tax_lite = c.tax;
        flt[0].ENGN_bat_volt[0] = c.volts;
        r_manual_lighting = g_manual_lighting = b_manual_lighting = c.light;
        lights();
        EXPECT_EQ(flt[0].lite_map, c.lite_map);
        EXPECT_EQ(ren.plot_lan_litemap, c.patch);
    }
}

TEST_F(SceneLightsTest, PatchGeometry)
{
    const float r = con.degtorad;
    // aimed 10 degrees above the horizon: both pitches held at -1
    veh[0].lan_lite_the_ref = 10.0f;
    lights();
    ASSERT_EQ(ren.plot_lan_litemap, 1);
    float vx, vy, vz;
    int ci = 0, cj = 0;
    // The height that counts is the light's height above the ground below it, not its height above
    // sea level.
    const float del_y = ren.light_xyz[1] - find_local_y(ren.light_xyz[0], ren.light_xyz[2], &vx, &vy, &vz, &ci, &cj, 1);
    EXPECT_NEAR(del_y, 100.0f, 0.2f);
    // From 100 m, a pitch of -1 reaches the ground d = 5729 m ahead. The slant range of 5730 m
    // times tan 5 gives a half-width of 501 m, and dividing by cos 89 a half-length of about 28720
    // m. The centre then lies near z = -20090, since ahead is -z.
    const float d = del_y * std::tan(89.0f * r);
    const float semi_width = std::hypot(del_y, d) * std::tan(5.0f * r);
    const float semi_length = semi_width / std::cos(89.0f * r);
    EXPECT_NEAR(d / del_y, 57.29f, 0.01f);
    EXPECT_NEAR(semi_length / semi_width, 57.3f, 0.01f);
    EXPECT_NEAR(ren.light_z_cen, -(d + 0.5f * semi_length), 0.5f);
    EXPECT_NEAR(ren.light_x_cen, 0.0f, 1e-3f);
    EXPECT_NEAR(ren.light_dt_dz, -1.0f / semi_length, 1e-7f);
    // The width factor goes from 0.35 at level to 1 straight down. At -1 it is about 0.357, which
    // over 501 m gives 7.1e-4.
    EXPECT_NEAR(ren.light_ds_dx, interp(0.0f, 0.35f, -90.0f, 1.0f, -1.0f, 0) / semi_width, 1e-6f);

    // straight down: q 1, as long as wide
    veh[0].lan_lite_the_ref = -90.0f;
    lights();
    ASSERT_EQ(ren.plot_lan_litemap, 1);
    // Straight down, the cosine and the width factor are both 1, so the two scales differ only in
    // sign. The half-width is 100 * tan 5, about 8.75 m.
    EXPECT_NEAR(ren.light_ds_dx, -ren.light_dt_dz, 1e-7f);
    EXPECT_NEAR(1.0f / ren.light_ds_dx, ren.light_xyz[1] * std::tan(5.0f * r), 0.01f);

    // two lights: the patch starts from their midpoint
    veh[0].has_lanlite2 = 1;
    // The lights sit at x = -4 and 6, so the midpoint is 1; using either light alone would miss it
    // clearly.
    veh[0].lanlite1_xyz[0] = -4.0f;
    veh[0].lanlite2_xyz[0] = 6.0f;
    lights();
    EXPECT_NEAR(ren.light_xyz[0], 1.0f, 1e-4f);
}

TEST_F(SceneLightsTest, SteeringTurnsThePatchOnlyWhenTheLightSteers)
{
    // Index 67 matches the steer_gear set in SetUp. The angle stays at 30 for both passes, so the
    // first one proves it is ignored when the light does not steer.
    flt[0].tire_steer[67] = 30.0f;
    for (int steers : {0, 1}) {
        SCOPED_TRACE(steers);
        veh[0].lan_lite_steers = steers;
        lights();
        ASSERT_EQ(ren.plot_lan_litemap, 1);
        const float dx = ren.light_x_cen - ren.light_xyz[0], dz = ren.light_z_cen - ren.light_xyz[2];
        // With -z ahead and +x to the right, atan2(dx, -dz) is the patch's bearing from the light,
        // clockwise positive.
        EXPECT_NEAR(std::atan2(dx, -dz) * con.radtodeg, steers ? 30.0f : 0.0f, 1e-3f);
    }
}

// A beam without width, or a light on the ground, lights no patch and
// never divides by zero.
TEST_F(SceneLightsTest, DegeneratePatchIsSkipped)
{
    for (int which : {0, 1}) {
        SCOPED_TRACE(which ? "light on the ground" : "no beam width");
        if (which) {
            // The first pass left the width at 0; restoring it makes the height the only cause of
            // the second skip.
            veh[0].lan_lite_width = 5.0f;
            flt[0].dob_y = 0.0;
        } else {
            veh[0].lan_lite_width = 0.0f;
        }
        // The 7 is a marker: if it survives, the scales were not written at all, so no infinity
        // from a zero width or height can have reached them.
        ren.light_ds_dx = ren.light_dt_dz = 7.0f;
        lights();
        EXPECT_EQ(ren.plot_lan_litemap, 0);
        EXPECT_EQ(ren.light_ds_dx, 7.0f);
        EXPECT_TRUE(std::isfinite(ren.light_dt_dz));
    }
}

TEST_F(SceneLightsTest, CloudShadowSlotsByPrimaryType)
{
    sun(30.0f);
    // The shadow is placed at the middle of the primary layer: (3000 + 4000) / 2 = 3500.
    atm.base_h_MSL[1] = 3000.0f, atm.tops_h_MSL[1] = 4000.0f;
    struct Case {
        int type0, type1;
        int build, final_tex;
        float alpha_mult;
    } const cases[] = {
        {0, 4, 421, 422, 1.0f},
        {0, 3, 421, 422, 1.0f},
        {0, 2, 204, 423, 0.6f},
        {0, 1, 203, 423, 0.8f},
        {0, 0, 0, 0, 0.0f},
        {5, 3, 0, 0, 0.0f},
        {3, 5, 0, 0, 0.0f},
    };
    // Full strength, about 0.995, belongs to a lit side of 1 against a shaded side of 0. Type 2
    // scales it to about 0.597 and type 1 to 0.796. Type 5 in either layer leaves no shadow.
    const float full = std::sqrt(0.99f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type0 << " " << c.type1);
        atm.cld_type[0] = c.type0, atm.cld_type[1] = c.type1;
        atm.prim_layer = 1;
        // A height of -1 that survives the call shows that shad_yc is written only when a shadow
        // slot is chosen.
        ren.shad_yc = -1.0f;
        lights();
        EXPECT_EQ(ren.shadow_build_tex, c.build);
        EXPECT_EQ(ren.shadow_final_tex, c.final_tex);
        if (c.final_tex) {
            EXPECT_NEAR(ren.shadow_alpha, full * c.alpha_mult, 1e-5f);
            EXPECT_EQ(ren.shad_yc, 3500.0f);
        } else {
            EXPECT_EQ(ren.shad_yc, -1.0f);
        }
    }
    // no contrast between the lit and the shaded side: no shadow
    atm.cld_type[0] = 0, atm.cld_type[1] = 3;
    // SetUp made cld_lgt 1, so a cld_drk of 1 takes the contrast to 0. The cloud types just set
    // did give a shadow in the loop, so the contrast is the only cause.
    for (int k = 0; k < 3; k++) ren.cld_drk[k] = 1.0f;
    lights();
    EXPECT_EQ(ren.shadow_alpha, 0.0f);
    EXPECT_EQ(ren.shadow_final_tex, 0);
}

TEST_F(SceneLightsTest, GlareLookingAtTheSun)
{
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    atm.vis_sky = 20.0f * con.nmtomtrs;
    struct Case {
        const char* name;
        float sun_e, look_off;
        int sunglasses, overcast, dome;
        float vis_nm;
        float glare;
    } const cases[] = {
        {"straight at it", 60.0f, 0.0f, 0, 0, 0, 20.0f, 0.99f},
        {"with sunglasses", 60.0f, 0.0f, 1, 0, 0, 20.0f, 0.495f},
        {"10 degrees off", 60.0f, 10.0f, 0, 0, 0, 20.0f, 0.495f},
        {"20 degrees off", 60.0f, 20.0f, 0, 0, 0, 20.0f, 0.0f},
        {"under an overcast", 60.0f, 0.0f, 0, 1, 0, 20.0f, 0.0f},
        {"dome projection", 60.0f, 0.0f, 0, 0, 1, 20.0f, 0.0f},
        {"setting sun at 3 degrees", 3.0f, 0.0f, 0, 0, 0, 20.0f, 0.495f},
        {"7.5 nm", 60.0f, 0.0f, 0, 0, 0, 7.5f, 0.495f},
        {"5 nm", 60.0f, 0.0f, 0, 0, 0, 5.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sun(c.sun_e, 170.0f);
        // The view's pitch equals the sun's, leaving look_off as a pure heading error. At
        // elevation 60, 10 degrees of heading is only about 5 on the sphere, yet the glare halves,
        // so heading counts in full.
        ren.final_the = c.sun_e;
        ren.final_psi = 170.0f + c.look_off;
        ren.sunglasses_on = c.sunglasses;
        atm.cld_type[0] = c.overcast ? 5 : 0;
        atm.prim_layer = 0;
        atm.base_h_MSL[0] = 1000.0f, atm.tops_h_MSL[0] = 2000.0f;
        // The eye at 100 m is below the layer's base at 1000 m, so a type 5 layer stands between
        // it and the sun.
        ren.view_ele = 100.0f;
        ren.elum_renders = c.dome;
        atm.vis_sky = c.vis_nm * con.nmtomtrs;
        scene_glare(&sp);
        EXPECT_NEAR(ren.glare_rat, c.glare, 1e-4f);
    }
    // heading differences wrap: 359 against 1 is 2 degrees off
    sun(60.0f, 1.0f);
    ren.final_psi = 359.0f;
    ren.sunglasses_on = 0;
    ren.elum_renders = 0;
    atm.cld_type[0] = 0;
    // The last case left 5 nm, at which the glare is 0 whatever the heading.
    atm.vis_sky = 20.0f * con.nmtomtrs;
    scene_glare(&sp);
    // Glare falls to nothing over 20 degrees, so 2 degrees off leaves 1 - 2/20 = 0.9 of the full
    // 0.99. An unwrapped difference of 358 would give 0.
    EXPECT_NEAR(ren.glare_rat, 0.9f * 0.99f, 1e-4f);
}

}  // namespace
