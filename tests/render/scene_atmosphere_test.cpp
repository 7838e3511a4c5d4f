// How far the pilot sees: density factors, visibility with overcast
// dimming, the ground and star flags, fog, far and near distances, the
// diagonal field of view, the view octant and the sky-condition weights.
#include "records/rec_atm.h"
#include "tests/render/scene_test_support.h"

#include <cmath>

namespace {

// Checks what the atmosphere pass works out from the eye's place and the weather. A test sets the
// records, places the eye with eye() and calls atmosphere(); the returned scene_pass gives weights
// and distances, while visibilities and the star and ground flags come back in the globals atm and
// ren. The next call overwrites those globals, so a value to compare later is copied first.
// weight_sum adds the five sky-condition weights, which have to share out one whole however a case
// mixes them.
float weight_sum(const scene_pass& sp)
{
    return sp.rat_clean_set + sp.rat_misty_set + sp.rat_foggy_set + sp.rat_hialt_set + sp.rat_ocast_set;
}

TEST_F(SceneTest, DensityFactorsAndDistanceFromTheGround)
{
    struct Case {
        const char* name;
        float ele, height;
        float sig_earth;  // below 0: only compared as 0 < x < 1
        float dis_from_ground;
        int planet_vis;
    } const cases[] = {
        {"sea level", 0.0f, 0.0f, 1.0f, 0.0f, 0},
        {"low: height over the ground", 5000.0f, 1200.0f, -1.0f, 1200.0f, 0},
        {"at 0.3 x terrain range", 13890.0f, 1000.0f, -1.0f, 1000.0f, 0},
        {"at 3 x terrain range: the elevation", 138900.0f, 1000.0f, 0.0f, 138900.0f, 1},
        {"about 120 km up", 120400.0f, 120400.0f, 0.0f, 120400.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eye(c.ele, c.height);
        const scene_pass sp = atmosphere();
        // A negative factor marks a row with no exact value to expect; the density must then lie
        // strictly between 0 and 1, so a result stuck at either end fails.
        if (c.sig_earth >= 0.0f) {
            EXPECT_NEAR(sp.view_sig_earth_rat, c.sig_earth, 1e-4f);
        } else {
            EXPECT_GT(sp.view_sig_earth_rat, 0.0f);
            EXPECT_LT(sp.view_sig_earth_rat, 1.0f);
        }
        EXPECT_NEAR(sp.dis_from_ground, c.dis_from_ground, 1e-2f);
        EXPECT_EQ(sp.planet_geo_is_vis, c.planet_vis);
    }
    // halfway through the band the two blend
    eye(0.5f * (13890.0f + 138900.0f), 1000.0f);
    // Between 13890 m and 138900 m the distance moves from the height over the ground to the
    // elevation. The middle is 76395 m, so the expected value is 0.5 x (1000 + 76395) = 38697.5 m.
    const float mid = atmosphere().dis_from_ground;
    EXPECT_NEAR(mid, 0.5f * (1000.0f + ren.view_ele), 1.0f);
}

TEST_F(SceneTest, NearDistanceStaysClearOfAircraftAndWeapon)
{
    struct Case {
        const char* name;
        float ele, height;
        float near_dis;
    } const cases[] = {
        {"on the runway: 0.5 raised to 1", 2.0f, 2.0f, 1.0f},
        {"low: a quarter of the height", 100.0f, 100.0f, 25.0f},
        {"high above the ground: at most 50", 5000.0f, 5000.0f, 50.0f},
        {"in orbit: at most 500", 400000.0f, 400000.0f, 500.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eye(c.ele, c.height);
        EXPECT_NEAR(atmosphere().near_dis, c.near_dis, 1e-3f);
    }

    // another aircraft 30 m away counts with the user's size (10 m)
    eye(1000.0f, 1000.0f);
    render_load_calls.planes = 2;
    flt[1].dob_x = ren.view_xyz[0] + 30.0;
    flt[1].dob_y = ren.view_xyz[1];
    flt[1].dob_z = ren.view_xyz[2];
    // The clearance is 12.5 m, 1.25 times the 10 m size, so 17.5 m remains, less than the 50 m
    // that the height of 1000 m allows.
    EXPECT_NEAR(atmosphere().near_dis, 30.0f - 12.5f, 1e-3f);
    // the user's own aircraft counts only in outside views
    render_load_calls.planes = 1;
    flt[0].dob_x = ren.view_xyz[0] + 20.0;
    flt[0].dob_y = ren.view_xyz[1];
    flt[0].dob_z = ren.view_xyz[2];
    // The user's aircraft is 20 m off, yet the inside view leaves it out and the height limit of
    // 50 stands; the outside view below gives 20 - 12.5 = 7.5.
    EXPECT_NEAR(atmosphere().near_dis, 50.0f, 1e-3f);
    ren.view_is_external = 1;
    EXPECT_NEAR(atmosphere().near_dis, 7.5f, 1e-3f);
    // a tracked weapon 25 m away
    ren.view_is_external = 0;
    // The outside-view flag is cleared first: the aircraft is still 20 m away and its 7.5 would
    // hide the weapon's 25 - 10 = 15.
    ren.wpn_to_track = 3;
    veh[0].wpn[3].x = ren.view_xyz[0];
    veh[0].wpn[3].y = ren.view_xyz[1] - 25.0f;
    veh[0].wpn[3].z = ren.view_xyz[2];
    EXPECT_NEAR(atmosphere().near_dis, 15.0f, 1e-3f);
}

TEST_F(SceneTest, OvercastLayerDimsVisibilityAndHidesTheStars)
{
    atm.base_h_MSL[0] = 1000.0f;
    atm.tops_h_MSL[0] = 2000.0f;
    struct Case {
        const char* name;
        float ele;
        int stars;
        float ocast;  // below 0: not checked
        bool inside;
        bool half_top;
    } const cases[] = {
        {"well below the base: stars hidden, overcast sky", 500.0f, 0, 1.0f, false, false},
        {"inside the layer", 1500.0f, 0, 1.0f, true, false},
        {"at the top", 2000.0f, 1, 1.0f, true, false},
        {"half the buffer above the top", 2000.0f + 91.44f, 1, 0.5f, false, true},
        {"above the top plus 600 ft", 2190.0f, 1, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eye(c.ele, c.ele);
        atm.cld_type[0] = 0;  // the same layer, not overcast: the undimmed values
        const scene_pass before = atmosphere();
        // Taken before the second call, which writes the dimmed values over these two.
        const float g0 = atm.vis_ground, s0 = atm.vis_sky;
        EXPECT_EQ(before.rat_ocast_set, 0.0f);
        atm.cld_type[0] = 5;
        const scene_pass sp = atmosphere();
        EXPECT_EQ(ren.stars_are_vis, c.stars);
        EXPECT_NEAR(sp.rat_ocast_set, c.ocast, 1e-3f);
        EXPECT_NEAR(weight_sum(sp), 1.0f, 1e-5f);
        if (c.inside) {
            EXPECT_EQ(atm.vis_ground, 100.0f);
            EXPECT_EQ(atm.vis_sky, 100.0f);
        } else if (c.half_top) {
            // The dimming fades out over 182.88 m beyond the layer, so 91.44 m above the top lies
            // halfway between the clear value and 100 m: 20000 would give 10050.
            EXPECT_NEAR(atm.vis_ground, 0.5f * (g0 + 100.0f), 0.5f);
            EXPECT_NEAR(atm.vis_sky, 0.5f * (s0 + 100.0f), 0.5f);
        } else if (c.ele > 2183.0f || c.ele < 817.0f) {
            EXPECT_EQ(atm.vis_ground, g0);
            EXPECT_EQ(atm.vis_sky, s0);
        }
    }
    // the dimming never builds up from render to render
    eye(2000.0f + 91.44f, 2091.44f);
    // The layer is still overcast from the loop. Were the second run to start from the dimmed
    // value, 20000 m would go to 10050 and then to 5075.
    atmosphere();
    const float once = atm.vis_ground;
    atmosphere();
    EXPECT_EQ(atm.vis_ground, once);
}

// The second overcast layer's zone acts on what the first left.
TEST_F(SceneTest, TwoOvercastLayersDimInTurn)
{
    atm.cld_type[0] = atm.cld_type[1] = 5;
    atm.base_h_MSL[0] = 1000.0f, atm.tops_h_MSL[0] = 2000.0f;
    atm.base_h_MSL[1] = 2100.0f, atm.tops_h_MSL[1] = 3000.0f;
    const float E = 2050.0f;
    eye(E, E);
    atmosphere();
    // The eye is 50 m above the lower layer's top: 100 + 19900 x 50 / 182.88 = 5540.7 m. It is
    // also 50 m below the upper layer's base, so the same share applied to 5540.7 leaves about
    // 1587.5 m.
    const float first = interp(2000.0f + 182.88f, 20000.0f, 2000.0f, 100.0f, E, 0);
    const float both = interp(2100.0f - 182.88f, first, 2100.0f, 100.0f, E, 0);
    EXPECT_NEAR(atm.vis_ground, both, 0.05f);
    EXPECT_LT(atm.vis_ground, first);
    EXPECT_EQ(ren.stars_are_vis, 0);
}

TEST_F(SceneTest, SkyConditionWeights)
{
    struct Case {
        const char* name;
        float vis_nm;
        float ele;
        int type0;
        float clean, misty, foggy, hialt, ocast;
    } const cases[] = {
        {"clear at sea level", 20.0f, 0.0f, 0, 1, 0, 0, 0, 0},
        {"5 nm: foggy", 5.0f, 0.0f, 0, 0, 0, 1, 0, 0},
        {"7.5 nm: half foggy", 7.5f, 0.0f, 0, 0.5f, 0, 0.5f, 0, 0},
        {"under a stratus layer: misty", 20.0f, 800.0f, 2, 0, 1, 0, 0, 0},
        {"inside a stratus layer: half misty", 20.0f, 1500.0f, 2, 0.5f, 0.5f, 0, 0, 0},
        {"very high: thin air", 20.0f, 30000.0f, 0, 0, 0, 0, 1, 0},
        {"in an overcast layer, 3 nm", 3.0f, 1500.0f, 5, 0, 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        atm.cld_type[0] = c.type0;
        atm.base_h_MSL[0] = 1000.0f, atm.tops_h_MSL[0] = 2000.0f;
        // the layer is placed far away unless the case is about it
        if (c.type0 == 0) atm.base_h_MSL[0] = atm.tops_h_MSL[0] = 90000.0f;
        atm.vis_rep = c.vis_nm * con.nmtomtrs;
        eye(c.ele, fltmin2(c.ele, 1000.0f));
        const scene_pass sp = atmosphere();
        EXPECT_NEAR(sp.rat_clean_set, c.clean, 1e-4f);
        EXPECT_NEAR(sp.rat_misty_set, c.misty, 1e-4f);
        EXPECT_NEAR(sp.rat_foggy_set, c.foggy, 1e-4f);
        EXPECT_NEAR(sp.rat_hialt_set, c.hialt, 1e-4f);
        // The last row has 3 nm, which would be all foggy in clear air; the overcast layer takes
        // the whole weight instead.
        EXPECT_NEAR(sp.rat_ocast_set, c.ocast, 1e-4f);
        EXPECT_NEAR(weight_sum(sp), 1.0f, 1e-5f);
    }
}

TEST_F(SceneTest, FogAndFarDistanceGrowTowardOrbit)
{
    eye(100.0f, 100.0f);
    scene_pass sp = atmosphere();
    EXPECT_FLOAT_EQ(sp.ogl_fog_dis, atm.vis_ground);
    EXPECT_FLOAT_EQ(sp.far_dis, fltmax2(atm.vis_ground, atm.vis_sky));
    EXPECT_EQ(ren.ground_is_vis, 1);
    // in orbit the fog reaches the planet's limb (sum of squares)
    eye(200000.0f, 200000.0f);
    sp = atmosphere();
    const float limb = std::sqrt(sqr(con.planet_rad + 200000.0f) + sqr(con.planet_rad));
    EXPECT_NEAR(sp.ogl_fog_dis, limb, limb * 1e-5f);
    EXPECT_FLOAT_EQ(sp.far_dis, sp.ogl_fog_dis);
    EXPECT_EQ(ren.ground_is_vis, 0);
}

TEST_F(SceneTest, FieldOfViewAndOctant)
{
    mnw.x_res_now = 800;
    mnw.y_res_now = 600;
    ren.FOV = 60.0f;
    // At 800 x 600 the diagonal is 1000, so 60 degrees across the width become 60 x 1000 / 800 =
    // 75; 170 would become 212.5 and is held at 180.
    EXPECT_NEAR(atmosphere().FOV_use, 75.0f, 1e-4f);
    ren.FOV = 170.0f;
    EXPECT_EQ(atmosphere().FOV_use, 180.0f);

    const struct {
        float psi;
        int oct;
    } octs[] = {{-10.0f, 1}, {0.0f, 1}, {44.99f, 1}, {45.0f, 2}, {90.0f, 3}, {180.0f, 5}, {269.9f, 6}, {314.9f, 7}, {315.0f, 8}, {359.9f, 8}};
    // Octants are 45 degrees wide and count from 1, with the lower edge inside: 44.99 gives 1 and
    // 45 gives 2. The heading of -10 goes to octant 1 and is not wrapped, as 350 would give 8.
    for (const auto& o : octs) EXPECT_EQ(scene_view_octant(o.psi), o.oct) << o.psi;
}

}  // namespace
