// The sky: its factor maths as library calls, then what the sky pass draws
// under a plain frustum (one unit of tangent is 1024 pixels, the window's
// middle straight ahead), captured in feedback mode or read back as pixels.
#include "aviora_paths.h"
#include "records/rec_atm.h"
#include "render/render_local.h"
#include "tests/render/render_test_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float kD = SKY_DIS_TO_SUN;
const float kRad = float(M_PI / 180.0);

// ---------------------------------------------------------------------------
// Factor maths
// ---------------------------------------------------------------------------

class SkyFactorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep(con);
        con.planet_rad = 6378145.0f;
        con.radtodeg = float(180.0 / M_PI);
    }
    void TearDown() override { kept_.put_back(); }
    KeptRecords kept_;
};

TEST_F(SkyFactorsTest, HorizonDipAndBandRows)
{
    const double R = 6378145.0;
    const struct {
        float ele, dip;
    } dips[] = {
        {-300.0f, 0.0f},  // below sea level: the true horizontal
        {0.0f, 0.0f},
        {1000.0f, float(std::acos(R / (R + 1000.0)) * 180.0 / M_PI)},
        {1.0e6f, float(std::acos(R / (R + 1.0e6)) * 180.0 / M_PI)},
        {1.0e8f, 45.0f},  // far out the dip is held
    };
    for (const auto& c : dips) {
        SCOPED_TRACE(c.ele);
        EXPECT_NEAR(sky_horizon_dip(c.ele), c.dip, 1e-3f);
    }
    EXPECT_NEAR(sky_horizon_dip(1000.0f), 1.015f, 0.002f) << "a kilometre up sees a degree further down";

    const struct {
        float the_ref, t;
    } rows[] = {{0.0f, 0.0625f}, {1.0f, 0.0625f}, {15.0f, 0.5f}, {28.125f, 0.9375f}, {30.0f, 0.9375f}, {180.0f, 0.9375f}};
    for (const auto& c : rows) EXPECT_FLOAT_EQ(sky_band_t(c.the_ref), c.t) << c.the_ref;
}

TEST_F(SkyFactorsTest, BrightnessByVisibilityDaylightPlanetAndNightVision)
{
    const struct {
        const char* name;
        float vis_nm;
        float amb[3];
        int planet, nv;
        sky_brightness want;
    } cases[] = {
        {"no visibility: nothing shows", 0.0f, {0, 0, 0}, 0, 0, {0, 0, 0, 0}},
        {"half way", 3.5f, {0, 0, 0}, 0, 0, {0.5f, 0.5f, 0.7f, 0.7f}},
        {"sun and moon full from 5 nm", 5.0f, {0, 0, 0}, 0, 0, {5 / 7.0f, 5 / 7.0f, 1, 1}},
        {"stars and aurora full from 7 nm", 7.0f, {0, 0, 0}, 0, 0, {1, 1, 1, 1}},
        {"ambient sum 1/6: no aurora", 20.0f, {1 / 18.0f, 1 / 18.0f, 1 / 18.0f}, 0, 0, {2 / 3.0f, 0, 1, 1 - 0.4f / 6}},
        {"ambient sum 0.5: no stars", 20.0f, {0.2f, 0.2f, 0.1f}, 0, 0, {0, -2, 1, 0.8f}},
        {"ambient sum held at 1", 20.0f, {0.9f, 0.9f, 0.9f}, 0, 0, {-1, -5, 1, 0.6f}},
        {"Mars: no moon", 20.0f, {0, 0, 0}, 1, 0, {1, 1, 1, 0}},
        {"Mars under night vision: moon and stars full", 2.0f, {0.4f, 0.4f, 0.4f}, 1, 1, {1, 2 / 7.0f * -5, 0.4f, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const sky_brightness b = sky_brightness_factors(c.vis_nm, c.amb, c.planet, c.nv);
        EXPECT_NEAR(b.star, c.want.star, 1e-5f);
        EXPECT_NEAR(b.aurora, c.want.aurora, 1e-5f);
        EXPECT_NEAR(b.sun, c.want.sun, 1e-5f);
        EXPECT_NEAR(b.moon, c.want.moon, 1e-5f);
    }
}

TEST_F(SkyFactorsTest, StarListsDiscsGlowAndAuroraShape)
{
    EXPECT_FLOAT_EQ(sky_star_boost(1.0f), 0.0f) << "sea-level air";
    EXPECT_FLOAT_EQ(sky_star_boost(0.0f), 0.6f) << "vacuum";
    EXPECT_FLOAT_EQ(sky_star_boost(0.75f), 0.3f);
    const float at_sea[6] = {1.0f, 1.0f, 0.7f, 0.4f, 0.1f, 0.0f};
    const float in_vacuum[6] = {1.0f, 1.0f, 1.0f, 1.0f, 0.7f, 0.4f};
    for (int k = 0; k < 6; k++) {
        EXPECT_NEAR(sky_star_list_factor(k, 0.0f), at_sea[k], 1e-6f) << k;
        EXPECT_NEAR(sky_star_list_factor(k, 0.6f), in_vacuum[k], 1e-6f) << k;
    }

    const struct {
        float elev, magnify;
    } discs[] = {{30.0f, 1.0f}, {5.0f, 1.0f}, {2.5f, 1.25f}, {0.0f, 1.5f}, {-4.0f, 1.5f}};
    for (const auto& c : discs) EXPECT_FLOAT_EQ(sky_disc_magnify(c.elev), c.magnify) << c.elev;

    const struct {
        float vis_nm, max_vis_nm, g;
    } glows[] = {{0.0f, 25.0f, 0.0f}, {2.5f, 25.0f, 0.5f}, {5.0f, 25.0f, 1.0f}, {15.0f, 25.0f, 0.5f}, {40.0f, 25.0f, 0.0f},
                 // a planet whose terrain shows no further than 5 nm
                 {5.0f, 5.0f, 0.5f},
                 {50.0f, 5.0f, 0.5f},
                 {4.0f, 5.0f, 0.8f}};
    for (const auto& c : glows) {
        SCOPED_TRACE(testing::Message() << c.vis_nm << " nm of " << c.max_vis_nm);
        EXPECT_NEAR(sky_glow_factor(c.vis_nm, c.max_vis_nm), c.g, 1e-6f);
    }

    const float ave_dy = 0.5f * kD;
    const struct {
        const char* name;
        float cx, dx, dy, fade;
    } sheets[] = {
        {"at rest", 0.5f, kD, ave_dy, 1.0f},
        {"fold near the right edge", 0.9f, kD, ave_dy, 0.5f},
        {"fold near the left edge", 0.1f, kD, ave_dy, 0.5f},
        {"fold at an edge", 1.0f, kD, ave_dy, 0.0f},
        {"too high", 0.5f, kD, 1.75f * ave_dy, 0.5f},
        {"too narrow for its height", 0.5f, 0.2f * kD, 0.9f * ave_dy, 0.5f},
        {"too flat", 0.5f, 1.6f * kD, 0.4f * kD, 0.4f},
    };
    for (const auto& c : sheets) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(sky_aurora_fade(c.cx, c.dx, c.dy, ave_dy), c.fade, 1e-5f);
    }
}

// Meteors fall on a 10-s tick with the chance 10 s over the mean interval,
// drawn from the program's seeded generator.
TEST_F(SkyFactorsTest, MeteorRateByCode)
{
    const struct {
        int code;
        float interval;
    } cases[] = {{1, 600.0f}, {2, 300.0f}, {3, 150.0f}, {4, 30.0f}, {0, 300.0f}, {5, 300.0f}, {-1, 300.0f}};
    const uint32_t kept_state = hl_rand_get_state();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_FLOAT_EQ(sky_meteor_interval(c.code), c.interval);
        hl_rand_set_state(4711);
        const int ticks = 60000;
        int due = 0;
        for (int n = 0; n < ticks; n++) due += sky_meteor_due(c.code);
        const float expected = ticks * 10.0f / c.interval;
        EXPECT_NEAR(float(due), expected, 0.1f * expected);
    }
    hl_rand_set_state(kept_state);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

// A clear night at the equator on the region's reference point, level and
// looking north; sky band 17 km out.
class SkyTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        kept_.keep(con);
        env.planet = 0;
        env.lat_sou = -lat_secs_os[0];
        env.lon_wes = -lon_secs_os[0];
        flt[0].dob_lat = flt[0].dob_lon = 0.0;
        atm.vis_sky = 20.0f * con.nmtomtrs;
        atm.plot_aurora = 0;
        atm.meteorite_code = 2;
        mnw.puff01 = 0;
        ren.stars_are_vis = 1;
        ren.view_ele = 0.0f;
        ren.FOV = 45.0f;
        ren.fog_rgb[0] = 0.8f, ren.fog_rgb[1] = 0.4f, ren.fog_rgb[2] = 0.2f;
        ren.sun_rgb[0] = 1.0f, ren.sun_rgb[1] = 0.9f, ren.sun_rgb[2] = 0.5f;
        ren.mon_rgb[0] = 0.25f, ren.mon_rgb[1] = 0.25f, ren.mon_rgb[2] = 0.25f;
        for (int k = 0; k < 6; k++) ren.DL_stars[k] = 0;
        sp_.far_dis = 10000.0f;
        sp_.view_sig_earth_rat = 1.0f;
        sp_.sig_rat_bot = 0.5f;
        sp_.night_glare_fadeout = 1.0f;
        sp_.moon_tex = 228;
        // sun and moon behind the viewer unless a case moves them
        place(0, 90.0f);
        place(1, 90.0f);
        look(0.0f);
    }

    void TearDown() override
    {
        for (int k = 0; k < 6; k++)
            if (ren.DL_stars[k] != 0) glDeleteLists(GLuint(ren.DL_stars[k]), 1);
        RenderTest::TearDown();
    }

    // The eye-centred frame looking along heading psi, level.
    static void look(float psi)
    {
        ren.basic_psi = ren.final_psi = psi;
        ren.basic_the = ren.basic_phi = ren.final_the = 0.0f;
        ren.sin_final_psi = std::sin(psi * kRad);
        ren.cos_final_psi = std::cos(psi * kRad);
        glViewport(0, 0, 1024, 768);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-0.5, 0.5, -0.375, 0.375, 1.0, 1.05 * std::sqrt(3.0) * 10000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glRotatef(psi, 0.0f, 1.0f, 0.0f);
    }

    // Window row of a point `elev` degrees above the level ahead.
    static float row_at(float elev) { return 384.0f + 1024.0f * std::tan(elev * kRad); }

    // Light i (0 sun, 1 moon) straight north of the zenith by dec degrees:
    // -80 stands 10 degrees above the northern horizon.
    void place(int i, float dec)
    {
        sp_.lgt_azi_sun_mon_any[i] = 0.0f;
        sp_.lgt_dec_sun_mon_any[i] = dec;
        sp_.lgt_the_sun_mon_any[i] = 90.0f - std::fabs(dec);
    }

    // Star list k holding the given vertices.
    static void stars(int k, const std::vector<std::array<float, 3>>& v)
    {
        ren.DL_stars[k] = int(glGenLists(1));
        glNewList(GLuint(ren.DL_stars[k]), GL_COMPILE);
        for (const auto& p : v) glVertex3f(p[0], p[1], p[2]);
        glEndList();
    }

    std::vector<fb_prim> capture()
    {
        return fb_capture([&] { scene_sky(sp_); });
    }

    scene_pass sp_{};
};

bool same_rgb(const fb_vertex& v, float r, float g, float b)
{
    return std::fabs(v.r - r) < 0.01f && std::fabs(v.g - g) < 0.01f && std::fabs(v.b - b) < 0.01f;
}

// The sky band: the sky colours from the dipped horizon up, the texture's
// columns centred on the sun's azimuth; the horizon band opaque fog below,
// clear one degree above the dipped horizon.
TEST_F(SkyTest, BandsStandOnTheDippedHorizon)
{
    const struct {
        float ele;
        float del_psi;
    } cases[] = {{-50.0f, 0.0f}, {0.0f, 90.0f}, {100000.0f, -30.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ele);
        ren.view_ele = c.ele;
        sp_.del_psi_from_sun = c.del_psi;
        const float dip = sky_horizon_dip(c.ele);
        const std::vector<fb_prim> prims = capture();
        const float s_lft = (c.del_psi + 45.0f) / 360.0f + 0.5f, s_rgt = (c.del_psi - 45.0f) / 360.0f + 0.5f;
        int band = 0, fog = 0, clear_top = 0;
        float lowest_band = 1e9f;
        for (const fb_prim& p : prims) {
            ASSERT_EQ(p.kind, fb_prim::POLYGON);
            for (const fb_vertex& v : p.v) {
                if (same_rgb(v, 1.0f, 1.0f, 1.0f)) {  // the textured sky band
                    band++;
                    EXPECT_GE(v.t, 0.0625f - 1e-4f);
                    EXPECT_LE(v.t, 0.9375f + 1e-4f);
                    EXPECT_GE(v.s, s_rgt - 1e-4f);
                    EXPECT_LE(v.s, s_lft + 1e-4f);
                    // along the horizon the columns run evenly, the sun's
                    // azimuth straight ahead
                    if (std::fabs(v.y - row_at(-dip)) < 0.5f) {
                        const float u = (v.x - 512.0f) / 1024.0f;
                        const float lat_rat = 2.0f * std::tan(22.5f * kRad);
                        const float across = u * std::cos(dip * kRad) / (2.0f * lat_rat);
                        EXPECT_NEAR(v.s, 0.5f * (s_lft + s_rgt) + across * (s_lft - s_rgt), 1e-3f);
                    }
                    lowest_band = std::min(lowest_band, v.y);
                } else {
                    ASSERT_TRUE(same_rgb(v, 0.4f, 0.2f, 0.1f)) << v.r << " " << v.g << " " << v.b;
                    fog++;
                    if (v.y < row_at(-dip) - 0.5f) {
                        EXPECT_FLOAT_EQ(v.a, 1.0f) << "opaque below the horizon";
                    }
                    if (std::fabs(v.y - row_at(1.0f - dip)) < 0.5f) {
                        EXPECT_FLOAT_EQ(v.a, 0.0f) << "clear a degree above it";
                        clear_top++;
                    }
                }
            }
        }
        EXPECT_GT(band, 0);
        EXPECT_GT(fog, 0);
        EXPECT_GT(clear_top, 0);
        EXPECT_NEAR(lowest_band, row_at(-dip), 0.5f) << "the sky band starts at the dipped horizon";
    }
    GLint func = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &func);
    EXPECT_EQ(func, GL_LEQUAL) << "the world draws with less-or-equal";
}

// Pixels: the sky colours of this render replace the texture's image and
// paint over whatever the depth buffer holds; the horizon band covers the
// ground half in dimmed fog colour.
TEST_F(SkyTest, SkyColoursPaintOverAnyDepth)
{
    for (int j = 0; j < 16; j++)
        for (int i = 0; i < 64; i++) {
            const unsigned char low[3] = {200, 60, 60}, high[3] = {40, 90, 220};
            for (int k = 0; k < 3; k++) ren.sky_256[j][i][k] = j < 4 ? low[k] : high[k];
        }
    glClearColor(0, 0, 0, 1);
    glClearDepth(0.0);  // nothing would pass a depth test
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glClearDepth(1.0);
    scene_sky(sp_);
    auto pixel = [](float y) {
        unsigned char px[4];
        glReadPixels(512, GLint(y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
        return std::array<int, 3>{px[0], px[1], px[2]};
    };
    const std::array<int, 3> near_horizon = pixel(row_at(2.5f)), top = pixel(760.0f), ground = pixel(100.0f);
    for (int k = 0; k < 3; k++) {
        const int low[3] = {200, 60, 60}, high[3] = {40, 90, 220}, fog[3] = {102, 51, 25};
        EXPECT_NEAR(near_horizon[k], low[k], 4) << k;
        EXPECT_NEAR(top[k], high[k], 4) << k;
        EXPECT_NEAR(ground[k], fog[k], 2) << k;
    }
}

// Pixels of the horizon band over two different pictures beneath: below the
// dipped horizon the band is the same fog colour whatever lay there (it
// replaces, never mixes); over the degree above it the band still mixes with
// what lies beneath; while the scene fades, the whole band mixes.
TEST_F(SkyTest, HorizonBandReplacesBelowAndMixesOnlyOverItsFadingDegree)
{
    for (int j = 0; j < 16; j++)
        for (int i = 0; i < 64; i++)
            for (int k = 0; k < 3; k++) ren.sky_256[j][i][k] = (unsigned char)(60 + 40 * k);
    ren.stars_are_vis = 0;
    // the window beneath, then the sky; the band's rows after
    auto rows = [&](float fade, int beneath) {
        ren.current_alpha = fade;
        glClearColor(0.0f, beneath ? 1.0f : 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene_sky(sp_);
        ren.current_alpha = 1.0f;
        std::vector<unsigned char> px(std::size_t(1024 * 768 * 3));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 1024, 768, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    };
    const int horizon = int(row_at(0.0f)), fade_top = int(row_at(1.0f));
    const std::vector<unsigned char> a = rows(1.0f, 0), b = rows(1.0f, 1);
    const int fog[3] = {102, 51, 25};
    for (int y = 0; y < horizon - 1; y += 7)
        for (int x = 0; x < 1024; x += 13)
            for (int k = 0; k < 3; k++) {
                const std::size_t at = std::size_t((y * 1024 + x) * 3 + k);
                ASSERT_EQ(a[at], b[at]) << "below the horizon, row " << y;
                ASSERT_NEAR(a[at], fog[k], 1) << "row " << y;
            }
    // the fading degree lies over the sky band, which paints over both
    // pictures alike: the same there too, and between the sky and the fog
    const std::size_t mid = std::size_t((((horizon + fade_top) / 2) * 1024 + 512) * 3);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(a[mid + std::size_t(k)], b[mid + std::size_t(k)]);
        EXPECT_GE(a[mid + std::size_t(k)], std::min(fog[k], 60 + 40 * k) - 1);
        EXPECT_LE(a[mid + std::size_t(k)], std::max(fog[k], 60 + 40 * k) + 1);
    }
    // fading: the band takes half of what lay beneath
    const std::vector<unsigned char> fa = rows(0.5f, 0), fb = rows(0.5f, 1);
    const std::size_t low = std::size_t((100 * 1024 + 512) * 3);
    EXPECT_NEAR(int(fb[low + 1]) - int(fa[low + 1]), 128, 2) << "green beneath shows through by half";
}

// The six star lists by class, turned for latitude and sidereal time, in
// the strength that visibility, daylight, thin air and night vision give.
TEST_F(SkyTest, StarsByClassDaylightAndNightVision)
{
    // star k ahead on the horizon, spread across the window
    // star k ahead 0.06 up (clear of the horizon band), spread across
    for (int k = 0; k < 6; k++) stars(k, {{(float(k) - 2.5f) * 0.12f * kD, 0.06f * kD, -kD}});
    const float star_row = 384.0f + 0.06f * 1024.0f;
    const struct {
        const char* name;
        float amb[3];
        float vis_nm, sig_earth;
        int nv;
        float alpha[6];  // -1: not drawn
    } cases[] = {
        {"clear night", {0, 0, 0}, 20, 1, 0, {1, 1, 0.7f, 0.4f, 0.1f, -1}},
        {"clear night in vacuum", {0, 0, 0}, 20, 0, 0, {1, 1, 1, 1, 0.7f, 0.4f}},
        {"dusk", {0.1f, 0.1f, 0.1f}, 20, 1, 0, {0.4f, 0.4f, 0.28f, 0.16f, 0.04f, -1}},
        {"half visibility", {0, 0, 0}, 3.5f, 1, 0, {0.5f, 0.5f, 0.35f, 0.2f, 0.05f, -1}},
        {"no brighter than the ambient light", {0.15f, 0.15f, 0.15f}, 20, 1, 0, {-1, -1, -1, -1, -1, -1}},
        {"day", {0.3f, 0.3f, 0.3f}, 20, 1, 0, {-1, -1, -1, -1, -1, -1}},
        {"no visibility", {0, 0, 0}, 0, 1, 0, {-1, -1, -1, -1, -1, -1}},
        {"night vision by day", {0.3f, 0.3f, 0.3f}, 20, 1, 1, {1, 1, 0.7f, 0.4f, 0.1f, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int k = 0; k < 3; k++) ren.lgt_amb[k] = c.amb[k];
        atm.vis_sky = c.vis_nm * con.nmtomtrs;
        sp_.view_sig_earth_rat = c.sig_earth;
        ren.night_vision_on = c.nv;
        float got[6] = {-1, -1, -1, -1, -1, -1};
        for (const fb_prim& p : capture()) {
            if (p.kind != fb_prim::POINT) continue;
            const fb_vertex& v = p.v[0];
            const int k = int(std::lround((v.x - 512.0f) / (0.12f * 1024.0f) + 2.5f));
            ASSERT_TRUE(k >= 0 && k < 6) << v.x;
            EXPECT_NEAR(v.y, star_row, 0.5f);
            got[k] = v.a;
            if (c.nv)
                EXPECT_TRUE(same_rgb(v, 0, 1, 0));
            else
                EXPECT_TRUE(same_rgb(v, 1, 1, 1));
        }
        for (int k = 0; k < 6; k++) EXPECT_NEAR(got[k], c.alpha[k], 1e-4f) << "list " << k;
    }

    // the brightest class as bigger points
    ren.night_vision_on = 0;
    for (int k = 0; k < 3; k++) ren.lgt_amb[k] = 0.0f;
    atm.vis_sky = 20.0f * con.nmtomtrs;
    sp_.view_sig_earth_rat = 1.0f;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (auto& row : ren.sky_256)
        for (auto& px : row) px[0] = px[1] = px[2] = 0;
    ren.fog_rgb[0] = ren.fog_rgb[1] = ren.fog_rgb[2] = 0.0f;
    scene_sky(sp_);
    std::vector<unsigned char> px(1024 * 20 * 4);
    glReadPixels(0, GLint(star_row) - 10, 1024, 20, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    auto lit_near = [&](int k) {
        const int cx = int(512.0f + (float(k) - 2.5f) * 0.12f * 1024.0f);
        int n = 0;
        for (int y = 0; y < 20; y++)
            for (int x = cx - 5; x <= cx + 5; x++) n += px[(y * 1024 + x) * 4 + 1] > 100 ? 1 : 0;
        return n;
    };
    EXPECT_GT(lit_near(0), lit_near(1)) << "list 0 at point size 2";
    EXPECT_GE(lit_near(1), 1);
}

// The star sphere turns with the aircraft's latitude and the sidereal time:
// the pole star stands at the latitude's height over the north, a star at
// hour 0 on the equator rises in the east at 6 h sidereal.
TEST_F(SkyTest, StarsTurnWithLatitudeAndSiderealTime)
{
    const struct {
        const char* name;
        float lat, side_hrs, look_psi;
        std::array<float, 3> star;
        float elev;
    } cases[] = {
        {"pole star at the equator", 0.0f, 0.0f, 0.0f, {0.0f, 0.0f, -kD}, 0.0f},
        {"pole star at 10 degrees north", 10.0f, 5.0f, 0.0f, {0.0f, 0.0f, -kD}, 10.0f},
        {"equator star rising in the east", 0.0f, 6.0f, 90.0f, {0.0f, -kD, 0.0f}, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stars(0, {c.star});
        flt[0].dob_lat = c.lat;
        env.lat_sou = c.lat - lat_secs_os[0];  // no attitude shift to the reference point
        sp_.side_time_hrs = c.side_hrs;
        look(c.look_psi);
        int points = 0;
        for (const fb_prim& p : capture()) {
            if (p.kind != fb_prim::POINT) continue;
            points++;
            EXPECT_NEAR(p.v[0].x, 512.0f, 0.5f);
            EXPECT_NEAR(p.v[0].y, row_at(c.elev), 0.5f);
        }
        EXPECT_EQ(points, 1);
        glDeleteLists(GLuint(ren.DL_stars[0]), 1);
        ren.DL_stars[0] = 0;
    }
}

// The sun's disc, glow and glare, and the moon's disc, facing the view at
// their places; the discs grow near the horizon, the glow follows the
// visibility and sunset, the glare its own ratio; the moon needs night
// vision on Mars.
TEST_F(SkyTest, SunAndMoonDiscs)
{
    ren.lgt_amb[0] = ren.lgt_amb[1] = ren.lgt_amb[2] = 0.3f;  // daylight: no stars
    const struct {
        const char* name;
        int light;         // which one stands ahead
        float elev_param;  // elevation the magnification reads
        float vis_nm, fadeout, glare;
        int planet, nv;
        float disc_alpha;                        // -1: no disc
        float magnify, glow_alpha, glare_alpha;  // -1: no quad
    } cases[] = {
        {"sun high in clear air", 0, 10.0f, 20.0f, 1.0f, 0.0f, 0, 0, 1.0f, 1.0f, 0.25f, -1},
        {"sun at the horizon with glare", 0, 0.0f, 20.0f, 1.0f, 0.5f, 0, 0, 1.0f, 1.5f, 0.25f, 0.5f},
        {"sun in haze, setting", 0, 2.5f, 2.5f, 0.6f, 0.0f, 0, 0, 0.5f, 1.25f, 0.3f, -1},
        {"sun set: no glow", 0, 10.0f, 20.0f, 0.0f, 0.0f, 0, 0, 1.0f, 1.0f, -1, -1},
        {"sun without visibility", 0, 10.0f, 0.0f, 1.0f, 0.5f, 0, 0, -1, 1.0f, -1, -1},
        {"moon", 1, 10.0f, 2.5f, 1.0f, 0.0f, 0, 0, 0.5f * (1 - 0.36f), 1.0f, -1, -1},
        {"no moon on Mars", 1, 10.0f, 20.0f, 1.0f, 0.0f, 1, 0, -1, 1.0f, -1, -1},
        {"Mars moon under night vision", 1, 0.0f, 20.0f, 1.0f, 0.0f, 1, 1, 1.0f, 1.5f, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        place(0, 90.0f);
        place(1, 90.0f);
        place(c.light, -87.0f);
        env.lat_sou = -lat_secs_os[c.planet];
        env.lon_wes = -lon_secs_os[c.planet];
        sp_.lgt_the_sun_mon_any[c.light] = c.elev_param;
        atm.vis_sky = c.vis_nm * con.nmtomtrs;
        sp_.night_glare_fadeout = c.fadeout;
        ren.glare_rat = c.glare;
        env.planet = c.planet;
        mnw.win_x = 120.0f, mnw.win_y = 40.0f;  // left by a screen: no shift in the sky
        ren.night_vision_on = c.nv;
        const float* rgb = c.light == 0 ? ren.sun_rgb : ren.mon_rgb;
        const float want_rgb[3] = {c.nv ? 0.0f : rgb[0], c.nv ? 0.75f : rgb[1], c.nv ? 0.0f : rgb[2]};
        const float half = (c.light == 0 ? 0.04f : 0.02f) * kD;  // disc half-size
        const float cx = 512.0f, cy = row_at(3.0f);
        // half-width in pixels of a quad of half-size h at the light's place
        auto px = [&](float h) { return 1024.0f * h / (kD * std::cos(3.0f * kRad)); };
        std::vector<fb_box> disc, glow, glare;
        for (const fb_box& b : fb_boxes(capture())) {
            const float w = 0.5f * (b.x1 - b.x0);
            if (b.x1 < cx || b.x0 > cx) continue;  // not a quad centred ahead
            if (std::fabs(b.r - want_rgb[0]) < 0.01f && std::fabs(b.g - want_rgb[1]) < 0.01f &&
                std::fabs(b.b - want_rgb[2]) < 0.01f && std::fabs(w - px(half * c.magnify)) < 1.0f)
                disc.push_back(b);
            else if (std::fabs(w - px(7 * 0.04f * kD)) < 1.0f)
                glow.push_back(b);
            else if (std::fabs(w - px(5 * 0.04f * kD)) < 1.0f)
                glare.push_back(b);
        }
        EXPECT_EQ(mnw.win_x, 120.0f) << "the drawing origin is put back";
        if (c.disc_alpha < 0) {
            EXPECT_TRUE(disc.empty());
        } else {
            ASSERT_EQ(disc.size(), 1u);
            EXPECT_NEAR(disc[0].a, c.disc_alpha, 1e-3f);
            EXPECT_NEAR(0.5f * (disc[0].x0 + disc[0].x1), cx, 1.0f);
            EXPECT_NEAR(0.5f * (disc[0].y0 + disc[0].y1), cy, 1.0f);
            // texels of the 512 image: the sun's corner of the lights atlas,
            // the moon's whole phase picture
            EXPECT_NEAR(disc[0].s1, c.light == 0 ? 128.0f : 512.0f, 0.5f);
            EXPECT_NEAR(disc[0].t0, c.light == 0 ? 256.0f : 0.0f, 0.5f);
        }
        if (c.glow_alpha < 0) {
            EXPECT_TRUE(glow.empty());
        } else {
            ASSERT_EQ(glow.size(), 1u);
            EXPECT_NEAR(glow[0].a, c.glow_alpha, 1e-3f);
        }
        if (c.glare_alpha < 0) {
            EXPECT_TRUE(glare.empty());
        } else {
            ASSERT_EQ(glare.size(), 1u);
            EXPECT_NEAR(glare[0].a, c.glare_alpha, 1e-3f);
            EXPECT_NEAR(glare[0].s0, 256.0f, 0.5f) << "the glare half of the atlas";
        }
    }
}

// With stars_are_vis clear (under an overcast) only the two bands draw.
TEST_F(SkyTest, UnderOvercastOnlyTheBands)
{
    for (int k = 0; k < 6; k++) stars(k, {{0.0f, 0.0f, -kD}});
    place(0, -80.0f);
    atm.plot_aurora = 1;
    ren.stars_are_vis = 0;
    for (const fb_prim& p : capture()) {
        ASSERT_EQ(p.kind, fb_prim::POLYGON);
        for (const fb_vertex& v : p.v) EXPECT_TRUE(same_rgb(v, 1, 1, 1) || same_rgb(v, 0.4f, 0.2f, 0.1f));
    }
}

// A meteor falls on a 10-s tick and streaks for two seconds of renders,
// lit by the manual lighting until its last; none falls by daylight.
TEST_F(SkyTest, MeteorStreaksForTwoSeconds)
{
    look(90.0f);  // the streak lies in the east-up plane
    mnw.x1_pix = mnw.x2_pix = 1000.0f;
    mnw.y1_pix = mnw.y2_pix = 0.0f;
    mnw.prd_FM = 0.5f;
    atm.meteorite_code = 4;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 0.5f;
    const uint32_t kept_state = hl_rand_get_state();
    hl_rand_set_state(99);
    auto lines = [&] {
        std::vector<fb_prim> out;
        for (const fb_prim& p : capture())
            if (p.kind == fb_prim::LINE) out.push_back(p);
        return out;
    };
    // let any meteor of an earlier case burn out
    for (int n = 0; n < 4; n++) capture();

    ren.lgt_amb[0] = ren.lgt_amb[1] = ren.lgt_amb[2] = 0.3f;
    mnw.puff01 = 1;
    for (int n = 0; n < 30; n++) EXPECT_TRUE(lines().empty()) << "no meteor by day";

    ren.lgt_amb[0] = ren.lgt_amb[1] = ren.lgt_amb[2] = 0.0f;
    int tick = 0;
    std::vector<fb_prim> first;
    for (; tick < 40 && first.empty(); tick++) first = lines();
    ASSERT_EQ(first.size(), 1u) << "a meteor within 40 ticks at one in three";
    // in the east-up plane, one step of 4 ... 16 m down about 1000 m ahead
    const fb_vertex &a = first[0].v[0], &b = first[0].v[1];
    EXPECT_NEAR(a.x, 512.0f, 0.5f);
    EXPECT_NEAR(b.x, 512.0f, 0.5f);
    EXPECT_LT(a.y, 384.0f - 4.0f);
    EXPECT_GT(a.y, 384.0f - 17.0f);
    EXPECT_LT(b.y - a.y, -3.5f);
    EXPECT_GT(b.y - a.y, -17.5f);
    EXPECT_NEAR(a.r, 0.5f, 1e-3f) << "lit by the manual lighting";

    mnw.puff01 = 0;
    std::vector<float> reds;
    for (int n = 0; n < 6; n++) {
        const std::vector<fb_prim> l = lines();
        if (!l.empty()) reds.push_back(l[0].v[0].r);
    }
    // 0.5 s a render: ages 1.0, 1.5 and 2.0 after the first
    ASSERT_EQ(reds.size(), 3u);
    EXPECT_NEAR(reds[0], 0.5f, 1e-3f);
    EXPECT_NEAR(reds[1], 0.5f, 1e-3f);
    EXPECT_NEAR(reds[2], 1.0f, 1e-3f) << "the last render is not dimmed";
    hl_rand_set_state(kept_state);
}

// The aurora's four sheets over the northern horizon, two quads each, only
// at night with the aurora set, at most 0.4 opaque.
TEST_F(SkyTest, AuroraSheetsAtNight)
{
    const uint32_t kept_state = hl_rand_get_state();
    hl_rand_set_state(5);
    auto sheets = [&] {
        std::vector<fb_box> out;
        for (const fb_box& b : fb_boxes(capture(), fb_fold::place_and_colour))
            if (!(std::fabs(b.r - 1) < 0.01f && b.a == 1.0f) && std::fabs(b.r - 0.4f) > 0.01f) out.push_back(b);
        return out;
    };
    const struct {
        const char* name;
        int plot;
        float amb, vis_nm;
        bool drawn;
    } cases[] = {
        {"aurora off", 0, 0.0f, 20.0f, false},
        {"ambient sum 1/6", 1, 1.0f / 18.0f, 20.0f, false},
        {"no visibility", 1, 0.0f, 0.0f, false},
        {"clear night", 1, 0.0f, 20.0f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        atm.plot_aurora = c.plot;
        ren.lgt_amb[0] = ren.lgt_amb[1] = ren.lgt_amb[2] = c.amb;
        atm.vis_sky = c.vis_nm * con.nmtomtrs;
        const std::vector<fb_box> s = sheets();
        if (!c.drawn) {
            EXPECT_TRUE(s.empty());
            continue;
        }
        ASSERT_GE(s.size(), 8u);
        float brightest = 0.0f, lowest = 1e9f;
        for (const fb_box& b : s) {
            EXPECT_GT(b.y1, row_at(0.0f)) << "above the horizon";
            EXPECT_LE(b.a, 0.4f + 1e-3f);
            brightest = std::max(brightest, b.a);
            lowest = std::min(lowest, b.y0);
        }
        EXPECT_NEAR(lowest, row_at(-std::atan(0.1f / 0.7f) / kRad), 1.0f) << "from just below it";
        EXPECT_GT(brightest, 0.05f);
    }
    hl_rand_set_state(kept_state);
}

}  // namespace

namespace {

// The planet from orbit: its list in fog and light 0, nothing when none was
// built.
TEST_F(SkyTest, PlanetFromOrbit)
{
    ren.DL_planet_real = 0;
    EXPECT_TRUE(fb_capture([] { scene_planet(); }).empty());

    ren.DL_planet_real = int(glGenLists(1));
    glNewList(GLuint(ren.DL_planet_real), GL_COMPILE);
    // the real list binds the planet's two pictures itself
    glBindTexture(GL_TEXTURE_2D, 387);
    glBegin(GL_TRIANGLES);
    glVertex3f(-100.0f, -100.0f, -1000.0f);
    glVertex3f(100.0f, -100.0f, -1000.0f);
    glVertex3f(0.0f, 100.0f, -1000.0f);
    glEnd();
    glEndList();
    glDisable(GL_CULL_FACE);
    const std::vector<fb_prim> prims = fb_capture([] { scene_planet(); });
    glEnable(GL_CULL_FACE);
    EXPECT_EQ(prims.size(), 1u);
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // the sky's band, bound before, is bound again by the next pass that
    // asks for it, not taken for still bound
    OGL_bind(481, 0);
    fb_capture([] { scene_planet(); });
    OGL_bind(481, 0);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 481);
    glDeleteLists(GLuint(ren.DL_planet_real), 1);
    ren.DL_planet_real = 0;
}

// A whole frame draws the sky first: the sky colours above the horizon and
// the dimmed fog colour below, where no terrain is drawn yet in this test.
TEST_F(SkyTest, FrameDrawsTheSky)
{
    for (int c = 0; c < 5; c++)
        for (int f = 0; f < 16; f++)
            for (int j = 0; j < 16; j++)
                for (int i = 0; i < 64; i++) {
                    // a warm band along the horizon, which the fog takes
                    const int rgb[3] = {j < 4 ? 200 : 30, j < 4 ? 120 : 80, j < 4 ? 60 : 200};
                    for (int k = 0; k < 3; k++)
                        ren.raw_sky_256[c][f][i][j][k] = static_cast<unsigned char>(rgb[k]);
                }
    frame();
    unsigned char top[4], bottom[4];
    glReadPixels(512, 740, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, top);
    glReadPixels(512, 40, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, bottom);
    EXPECT_NEAR(top[0], 30, 6);
    EXPECT_NEAR(top[1], 80, 6);
    EXPECT_NEAR(top[2], 200, 6);
    for (int k = 0; k < 3; k++) EXPECT_NEAR(bottom[k], 255.0f * ren.fog_rgb[k], 6.0f) << k;
    EXPECT_GT(bottom[0], bottom[2]) << "the warm horizon colour below";
}

}  // namespace

namespace {

// A whole frame on a clear night with the bundled star catalogue: a dark
// sky with star points.
TEST_F(SkyTest, NightFrameShowsStarPoints)
{
    kept_.keep(ear_path);
    ear_path = std::string(AVIORA_APP_DIR) + "/Resources/Earth nav data/";
    if (!std::ifstream(ear_path + "astro.dat")) GTEST_SKIP() << "no bundled star catalogue (build aviora_images)";
    init_world_rendering(1);
    for (int c = 0; c < 5; c++)
        for (int f = 0; f < 16; f++)
            for (int i = 0; i < 64; i++)
                for (int j = 0; j < 16; j++) {
                    ren.raw_sky_256[c][f][i][j][0] = ren.raw_sky_256[c][f][i][j][1] = 4;
                    ren.raw_sky_256[c][f][i][j][2] = 16;
                }
    frame();
    std::vector<unsigned char> px(1024 * 768 * 4);
    glReadPixels(0, 0, 1024, 768, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    auto lum = [&](int x, int y) {
        const unsigned char* p = &px[(size_t(y) * 1024 + size_t(x)) * 4];
        return int(p[0]) + int(p[1]) + int(p[2]);
    };
    // bright pixels with a dark ring three pixels out
    int points = 0, dark = 0, sky = 0;
    for (int y = 420; y < 760; y += 1)
        for (int x = 8; x < 1016; x++) {
            sky++;
            if (lum(x, y) < 90) dark++;
            if (lum(x, y) < 300) continue;
            bool isolated = true;
            for (int d = -3; d <= 3 && isolated; d++)
                isolated = lum(x + d, y - 3) < 90 && lum(x + d, y + 3) < 90 && lum(x - 3, y + d) < 90 &&
                           lum(x + 3, y + d) < 90;
            points += isolated ? 1 : 0;
        }
    printf("points %d dark %d of %d\n", points, dark, sky);
    EXPECT_GT(points, 10) << "star points";
    EXPECT_GT(dark, sky * 95 / 100) << "a dark sky";
}

}  // namespace
