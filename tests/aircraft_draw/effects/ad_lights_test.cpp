// The external lights of an aircraft read back as camera-facing squares:
// the supply gate, the fixed lights, which tips carry the navigation lights,
// strobes and fin beacons, and the sprite size with distance and attitude.
#include <gtest/gtest.h>

#include <cmath>

#include "records/rec_stg.h"
#include "tests/aircraft_draw/ad_effects_fixture.h"

namespace {

float kFlicker = 0.0f;  // the seeded flicker of every aircraft light

// A wing pair (left part `left`, right part left + 1) reaching `tip` metres
// out from 0.5 m either side of the centre line, two elements each.
void wing_pair(int p, int left, float tip)
{
    geo_wing(p, left, 2, (tip - 0.5f) / 2.0f, -0.5f, 0.0f, 1.0f, 1.0f, -1.0f);
    geo_wing(p, left + 1, 2, (tip - 0.5f) / 2.0f, 0.5f, 0.0f, 1.0f, 1.0f, 1.0f);
}

// A vertical fin at lateral x and height y0, 2 m tall.
void fin(int p, int part, float x, float y0)
{
    geo_wing(p, part, 2, 1.0f, x, 0.0f, 1.0f, 1.0f, 1.0f);
    veh[p].Yarm[part] = y0;
    flt[p].cos_act_dihed[part] = 0.0f;
    flt[p].sin_act_dihed[part] = 1.0f;
}

class Lights : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        fx_randrat();
        kFlicker = flt_seedrand(0.35f, 1.0f, 0);
        fx_power(1.0f);
        ren.zoom_act = 1.0f;
        ren.final_psi = ren.final_the = 0.0f;
        ren.view_xyz[0] = ren.view_xyz[1] = ren.view_xyz[2] = 0.0f;
        mnw.totl_time = 0.0f;
        for (int p : {0, 1}) {
            veh[p].part_eq[44] = 1;
            draw_hand_grid(p, 44, 4, 8);
            veh[p].cockpit_M = -1;
            flt[p].cos_the = flt[p].cos_phi = 1.0f;
        }
    }
    static std::vector<fx_sprite> lights(int p, int pass = 0)
    {
        std::vector<fx_sprite> out;
        // only the lights: a pass-1 capture also holds the parts
        for (const fx_sprite& s : fx_sprites(fb_capture([&] { plot_plane_3D(p, pass); })))
            if (s.cell) out.push_back(s);
        return out;
    }
    // The sprite nearest (x, y), or nullptr if none is within 5 cm.
    static const fx_sprite* at(const std::vector<fx_sprite>& s, float x, float y)
    {
        for (const fx_sprite& l : s)
            if (std::fabs(l.x - x) < 0.05f && std::fabs(l.y - y) < 0.05f) return &l;
        return nullptr;
    }
};

TEST_F(Lights, TheUsersSupplyGatesTheLightsOfEveryAircraftAndPassZeroDrawsThem)
{
    for (int p : {0, 1}) {
        veh[p].has_lanlite1 = 1;
        veh[p].lanlite1_xyz[0] = 1.0f;
        flt[p].lan_lite = 1;
    }
    struct Case {
        int battery;
        float volt;
        bool lit;
    };
    const Case cases[] = {{1, 0.1f, false}, {1, 0.1001f, true}, {0, 1.0f, false}, {1, 1.0f, true}};
    for (const Case& c : cases) {
        fx_power(c.volt);
        stg.battery = c.battery;
        stg.generator[0] = 0;
        for (int p : {0, 1}) {
            const auto s = lights(p, 0);
            EXPECT_EQ(s.size(), c.lit ? 1u : 0u) << "aircraft " << p << " volt " << c.volt;
            if (c.lit) {
                EXPECT_EQ(lights(p, 1).size(), 1u);
                EXPECT_NE(at(s, 1.0f, 0.0f), nullptr);
            }
        }
    }
    // pass 0 draws nothing but the lights: no body, no shadow
    fx_power(1.0f);
    EXPECT_EQ(fx_sprites(fb_capture([] { plot_plane_3D(0, 0); })).size(), 1u);
    EXPECT_GT(fx_sprites(fb_capture([] { plot_plane_3D(0, 1); })).size(), lights(0, 1).size());
}

TEST_F(Lights, TheFixedLightsShowWithTheirSwitchesInTheirColoursAndSizes)
{
    veh_struct& v = veh[1];
    flt_struct& f = flt[1];
    struct Light {
        int* has;
        float* xyz;
        float x;
    };
    const Light list[] = {{&v.has_lanlite1, v.lanlite1_xyz, -3}, {&v.has_lanlite2, v.lanlite2_xyz, -2}, {&v.has_taxilite, v.lanlite3_xyz, -1}, {&v.has_fuserb1, v.fuserb1_xyz, 1}, {&v.has_fuserb2, v.fuserb2_xyz, 2}, {&v.has_taillite, v.taillite_xyz, 3}};
    for (const Light& l : list) {
        *l.has = 1;
        l.xyz[0] = l.x;
        l.xyz[1] = 1.0f;
    }
    mnw.totl_time = 0.1f;
    const float blink = 0.5f + 0.5f * std::sin(4.0f * (0.1f + 1.5f));  // slot 1 is 1.5 s on

    struct Case {
        int lan, tax, bea, nav;
    };
    const Case cases[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 1, 1, 1}};
    for (const Case& c : cases) {
        f.lan_lite = c.lan, f.tax_lite = c.tax, f.bea_lite = c.bea, f.nav_lite = c.nav;
        const auto s = lights(1);
        struct Want {
            float x;
            int on;
            float r, g, b, a, size;
            bool star;
        };
        const Want want[] = {{-3, c.lan, 1, 1, 1, 1, 4, true}, {-2, c.lan, 1, 1, 1, 1, 4, true}, {-1, c.tax, 1, 1, 1, 1, 4, true}, {1, c.bea, 1, 0, 0, blink, 2, false}, {2, c.bea, 1, 0, 0, blink, 2, false}, {3, c.nav, 1, 1, 1, 1, 1.5f, false}};
        size_t on = 0;
        for (const Want& w : want) {
            const fx_sprite* l = at(s, w.x, 1.0f);
            ASSERT_EQ(l != nullptr, w.on != 0) << w.x;
            if (!l) continue;
            on++;
            EXPECT_NEAR(l->r, w.r, 2e-3f);
            EXPECT_NEAR(l->g, w.g, 2e-3f);
            EXPECT_NEAR(l->b, w.b, 2e-3f);
            EXPECT_NEAR(l->a, w.a * kFlicker, 2e-3f) << w.x;
            // the size factor, at the light's own distance from the eye
            const float d2 = w.x * w.x + 1.0f;
            EXPECT_NEAR(l->half, w.size * std::pow(d2, 0.35f) * 0.02f, 2e-3f) << w.x;
            EXPECT_EQ(l->star, w.star) << w.x;
        }
        EXPECT_EQ(s.size(), on);
    }
}

TEST_F(Lights, StrobesReplaceTheNavigationLightsOnlyWhileTheyAreOn)
{
    veh[0].has_navlites = 1;
    wing_pair(0, 8, 5.0f);
    struct Case {
        int nav, flash;
        int count;
        float r_left, g_right;
        bool star;
        float size;
    };
    const Case cases[] = {{1, 0, 2, 1, 1, false, 1.5f}, {1, 1, 2, 1, 1, true, 4.0f}, {0, 1, 0, 0, 0, false, 0}};
    for (const Case& c : cases) {
        flt[0].nav_lite = c.nav;
        flt[0].str_inflash = c.flash;
        const auto s = lights(0);
        ASSERT_EQ(int(s.size()), c.count) << c.nav << c.flash;
        if (!c.count) continue;
        // a hundredth of the wing's length beyond each tip
        const float tip = 0.5f + 1.01f * 4.5f;
        const fx_sprite* left = at(s, -tip, 0.0f);
        const fx_sprite* right = at(s, tip, 0.0f);
        ASSERT_TRUE(left && right);
        EXPECT_NEAR(left->r, 1.0f, 2e-3f);
        EXPECT_NEAR(left->g, c.flash ? 1.0f : 0.0f, 2e-3f);
        EXPECT_NEAR(right->g, 1.0f, 2e-3f);
        EXPECT_NEAR(right->r, c.flash ? 1.0f : 0.0f, 2e-3f);
        EXPECT_EQ(left->star, c.star);
        EXPECT_NEAR(right->half, c.size * std::pow(tip * tip, 0.35f) * 0.02f, 2e-3f);
    }
}

TEST_F(Lights, TheNavigationLightsGoToTheOutermostWingOfEachPair)
{
    veh[0].has_navlites = 1;
    flt[0].nav_lite = 1;
    struct Case {
        float tip1, tip2, tip3;  // 0: the wing is absent
        bool fail1;
        float lit_at;  // 0: no navigation lights
    };
    const Case cases[] = {
        {5, 0, 0, false, 5},
        {5, 7, 0, false, 7},  // wing 2 reaches farther out
        {5, 4, 0, false, 5},
        {5, 3, 4, false, 4},  // wing 3 is only compared with wing 2
        {5, 0, 0, true, 0},   // a failed wing carries none
    };
    for (const Case& c : cases) {
        draw_fixture();
        fx_power(1.0f);
        veh[0].has_navlites = 1;
        flt[0].nav_lite = 1;
        wing_pair(0, 8, c.tip1);
        if (c.tip2 > 0) wing_pair(0, 10, c.tip2);
        if (c.tip3 > 0) wing_pair(0, 12, c.tip3);
        if (c.fail1) flt[0].fail_stat[126 + 8] = flt[0].fail_stat[126 + 9] = 6;
        const auto s = lights(0);
        if (c.lit_at == 0) {
            EXPECT_TRUE(s.empty());
            continue;
        }
        ASSERT_EQ(s.size(), 2u) << c.tip1 << " " << c.tip2 << " " << c.tip3;
        const float x = 0.5f + 1.01f * (c.lit_at - 0.5f);
        const fx_sprite* left = at(s, -x, 0.0f);
        const fx_sprite* right = at(s, x, 0.0f);
        ASSERT_TRUE(left && right) << c.lit_at;
        EXPECT_NEAR(left->r, 1.0f, 2e-3f);
        EXPECT_NEAR(right->g, 1.0f, 2e-3f);
    }
}

TEST_F(Lights, FinBeaconsShowOnceOrOnEachOfTwoFinsAboveOneAnother)
{
    veh[0].has_navlites = 1;
    flt[0].bea_lite = 1;
    flt[0].bea_alpha = 0.6f;
    struct Case {
        bool has19;
        float x19, y19;
        std::vector<std::pair<float, float>> beacons;  // where the lights stand
    };
    const float top = 1.01f * 2.0f;
    const Case cases[] = {
        {false, 0, 0, {{0.0f, top}}},
        {true, 1.0f, 0, {{1.0f, top}}},   // farther right: on 19
        {true, -1.0f, 0, {{0.0f, top}}},  // farther left: stays on 18
        {true, 0.005f, 3.0f, {{0.0f, top}, {0.005f, 3.0f + top}}},
    };
    for (const Case& c : cases) {
        draw_fixture();
        fx_power(1.0f);
        veh[0].has_navlites = 1;
        flt[0].bea_lite = 1;
        flt[0].bea_alpha = 0.6f;
        fin(0, 18, 0.0f, 0.0f);
        if (c.has19) fin(0, 19, c.x19, c.y19);
        const auto s = lights(0);
        ASSERT_EQ(s.size(), c.beacons.size()) << c.x19;
        for (const auto& b : c.beacons) {
            const fx_sprite* l = at(s, b.first, b.second);
            ASSERT_NE(l, nullptr) << b.first << " " << b.second;
            EXPECT_NEAR(l->r, 1.0f, 2e-3f);
            EXPECT_NEAR(l->a, 0.6f * kFlicker, 2e-3f);
            EXPECT_FALSE(l->star);
        }
    }
}

// Seen from 100 m at zoom 1 a size-4 light is about 2 m across each way of
// its centre, and stays a square facing the camera however the aircraft
// is turned.
TEST_F(Lights, TheSpriteHalfSizeIsAbout2MetresAt100MetresAndFacesTheCamera)
{
    veh[0].has_lanlite1 = 1;
    flt[0].lan_lite = 1;
    ren.view_xyz[2] = -100.0f;
    struct Case {
        float psi, the, phi;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{30, 10, 45}, Case{200, -20, -70}}) {
        flt[0].psi = c.psi, flt[0].the = c.the, flt[0].phi = c.phi;
        const auto boxes = fb_boxes(fb_capture([] { plot_plane_3D(0, 0); }));
        ASSERT_EQ(boxes.size(), 1u);
        const float k = 2.0f * kDrawBox / 1000.0f;
        EXPECT_NEAR((boxes[0].x1 - boxes[0].x0) * k / 2.0f, 2.0095f, 0.01f) << c.psi;
        EXPECT_NEAR((boxes[0].y1 - boxes[0].y0) * k / 2.0f, 2.0095f, 0.01f) << c.psi;
    }
}

}  // namespace
