// Sky and light colours: time rows and frames by the sun's elevation, the
// blend of the tables, fog by the view direction, thick fog and thin air in
// the sky texture, flashes, night vision, moonlight, the panel lighting,
// the cockpit light and the panel picture's reload.
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "tests/render/scene_test_support.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Checks the colour chain on tables filled by the tests themselves, so results can be worked out
// by hand. fill() or fill_ramps() writes the raw tables in ren, sun() and the local time pick the
// place in them, and colours() blends them by the weights in sp into light, fog and sky colours.
// scene_flashes, scene_panel_lighting and scene_light_split then work on those results, so
// colours() has to come first, and again after a change of table. sp lives through a whole test,
// so values set by one case carry over to the next.
class SceneColourTest : public SceneTest {
protected:
    scene_pass sp{};
    void SetUp() override
    {
        SceneTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // set-up would go on after it.
        if (IsSkipped()) return;
        sp.rat_clean_set = sp.rat_shade_set[0] = 1.0f;
        sp.sun_use_rat = 1.0f;
        sp.moon_brt = 1.0f;
        sp.view_sig_earth_rat = sp.view_sig_planet_rat = 1.0f;
        atm.vis_sky = 20.0f * con.nmtomtrs;
        stg.battery = 1;
        veh[0].num_engines = 1;
        flt[0].ENGN_bat_volt[0] = 1.0f;
    }
    // Every light table at v, every sky byte at b.
    static void fill(float v, unsigned char b)
    {
        // The seven tables share one shape, 5 conditions x 512 time rows x 3 channels, so a flat
        // fill of 7680 floats covers each.
        for (auto* t : {ren.raw_sun_amb, ren.raw_sun_dir, ren.raw_sun_rgb, ren.raw_mon_rgb, ren.raw_wat_rgb,
                        ren.raw_cld_drk, ren.raw_cld_lgt})
            std::fill(&t[0][0][0], &t[0][0][0] + 5 * 512 * 3, v);
        std::memset(ren.raw_sky_256, b, sizeof ren.raw_sky_256);
    }
    // Light tables that differ by table, row, channel and condition.
    static void fill_ramps()
    {
        int n = 0;
        for (auto* t : {ren.raw_sun_amb, ren.raw_sun_dir, ren.raw_sun_rgb, ren.raw_mon_rgb, ren.raw_wat_rgb,
                        ren.raw_cld_drk, ren.raw_cld_lgt}) {
            // n shifts each table by 31 steps, so a read from the wrong table shows. In the first
            // table, condition 0 and channel 0 hold (1785 + 31) % 100 = 16, or 0.16, in row 255
            // and 0.23 in row 256.
            n++;
            for (int c = 0; c < 5; c++)
                for (int r = 0; r < 512; r++)
                    for (int k = 0; k < 3; k++) t[c][r][k] = float((r * 7 + k * 13 + c * 29 + n * 31) % 100) / 100.0f;
        }
        for (int c = 0; c < 5; c++)
            for (int f = 0; f < 16; f++)
                for (int i = 0; i < 64; i++)
                    for (int j = 0; j < 16; j++)
                        for (int k = 0; k < 3; k++)
                            ren.raw_sky_256[c][f][i][j][k] =
                                static_cast<unsigned char>((f * 11 + i * 3 + j * 5 + k + c * 17) % 256);
    }
    void sun(float elevation, float heading = 180.0f)
    {
        sp.lgt_the_sun_mon_any[0] = elevation;
        sp.lgt_psi_sun_mon_any[0] = heading;
    }
    void colours() { scene_colours(&sp); }
};

// Turns a pair of neighbouring rows and their shares into one position: 255 and 256 at 0.5 each
// give 255.5.
float pos(int ind1, int ind2, float rat1, float rat2)
{
    EXPECT_EQ(ind2, ind1 + 1);
    EXPECT_NEAR(rat1 + rat2, 1.0f, 1e-5f);
    return float(ind1) + rat2;
}

// Morning climbs from row 0 to the middle at 255.5 and evening goes on to 511 as its mirror: -5
// degrees is close to row 80 at dawn and to 511 - 80 = 431 at dusk. The 16 frames do the same
// about 7.5, with 2.5 and 15 - 2.5 = 12.5.
TEST_F(SceneColourTest, TimeRowsAndFramesBySunAndClock)
{
    struct Case {
        const char* name;
        float elev, hour;
        float pixel, frame;
        int row;
    } const cases[] = {
        {"-5 at dawn", -5.0f, 6.0f, 79.996875f, 2.496875f, 79},
        {"-5 at dusk", -5.0f, 18.0f, 430.993125f, 12.493125f, 430},
        {"+20 just before noon", 20.0f, 11.99f, 255.5f, 7.5f, 255},
        {"+20 just after noon", 20.0f, 12.01f, 255.5f, 7.5f, 255},
        {"-10 in the morning: row 0", -10.0f, 5.0f, 0.0f, 0.0f, 0},
        {"-30 in the morning: row 0", -30.0f, 5.0f, 0.0f, 0.0f, 0},
        {"-10 in the evening: rows 510 and 511", -10.0f, 19.0f, 510.99f, 14.99f, 510},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mnw.locl_time = c.hour * 3600.0f;
        int i1, i2, f1, f2;
        float r1, r2, g1, g2;
        get_time_pixels(&i1, &i2, &r1, &r2, c.elev);
        get_time_frames(&f1, &f2, &g1, &g2, c.elev);
        EXPECT_NEAR(pos(i1, i2, r1, r2), c.pixel, 2e-4f);
        EXPECT_NEAR(pos(f1, f2, g1, g2), c.frame, 2e-5f);
        // The position alone cannot tell row 79 with a share of 0.997 from row 80 with -0.003, so
        // the lower row is checked as well.
        EXPECT_EQ(i1, c.row);
        if (c.elev <= -10.0f && c.hour < 12.0f) {
            EXPECT_EQ(r1, 1.0f);
        }
        if (c.elev <= -10.0f && c.hour > 12.0f) {
            // The lower row stops at 510 because its partner must stay inside the 512 rows, so the
            // end of the day is 0.01 of row 510 and 0.99 of row 511.
            EXPECT_NEAR(r1, 0.01f, 1e-4f);
            EXPECT_NEAR(r2, 0.99f, 1e-4f);
        }
    }
}

TEST_F(SceneColourTest, NoJumpAtNoon)
{
    fill_ramps();
    sp.rat_clean_set = 0.4f, sp.rat_misty_set = 0.3f, sp.rat_foggy_set = 0.3f;
    sun(20.0f);
    mnw.locl_time = 11.0f * 3600.0f + 59.0f * 60.0f;
    colours();
    // colours() writes over ren, so the first result is copied; the copy goes on the heap because
    // ren holds the raw tables, with 245760 bytes of sky alone.
    const auto saved = std::make_unique<ren_struct>(ren);
    const ren_struct& before = *saved;
    mnw.locl_time = 12.0f * 3600.0f + 60.0f;
    colours();
    EXPECT_EQ(0, std::memcmp(before.lgt_amb, ren.lgt_amb, sizeof ren.lgt_amb));
    EXPECT_EQ(0, std::memcmp(before.lgt_dir, ren.lgt_dir, sizeof ren.lgt_dir));
    EXPECT_EQ(0, std::memcmp(before.wat_rgb, ren.wat_rgb, sizeof ren.wat_rgb));
    EXPECT_EQ(0, std::memcmp(before.cld_lgt, ren.cld_lgt, sizeof ren.cld_lgt));
    EXPECT_EQ(0, std::memcmp(before.fog_rgb, ren.fog_rgb, sizeof ren.fog_rgb));
    EXPECT_EQ(0, std::memcmp(before.sky_256, ren.sky_256, sizeof ren.sky_256));
    // and the blend is the weighted sum of rows 255 and 256
    for (int k = 0; k < 3; k++) {
        float want = 0.0f;
        const float w[5] = {0.4f, 0.3f, 0.3f, 0.0f, 0.0f};
        for (int c = 0; c < 5; c++) want += 0.5f * w[c] * (ren.raw_sun_rgb[c][255][k] + ren.raw_sun_rgb[c][256][k]);
        EXPECT_NEAR(ren.sun_rgb[k], want, 1e-5f);
    }
}

TEST_F(SceneColourTest, FogTakesTheHorizonWhereTheCameraLooks)
{
    fill(0.5f, 0);
    // Row 0, the horizon, gets the column number while the rows above stay black, so a fog colour
    // taken from higher up fails.
    for (int c = 0; c < 5; c++)
        for (int f = 0; f < 16; f++)
            for (int i = 0; i < 64; i++)
                for (int k = 0; k < 3; k++) ren.raw_sky_256[c][f][i][0][k] = static_cast<unsigned char>(i * 3 + k);
    sun(20.0f, 100.0f);
    struct Case {
        float view_psi;
        float column;
    } const cases[] = {{280.0f, 0.0f}, {-80.0f, 0.0f}, {100.0f, 32.0f}, {145.0f, 40.0f}, {55.0f, 24.0f}};
    // The sun's heading is column 32 and a column spans 360 / 64 = 5.625 degrees. Looking 45
    // degrees to its right gives 32 + 8 = 40, to its left 24, and directly away 64, which wraps to
    // 0; -80 is the same heading as 280.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view_psi);
        ren.final_psi = c.view_psi;
        colours();
        for (int k = 0; k < 3; k++) EXPECT_NEAR(ren.fog_rgb[k], (c.column * 3.0f + float(k)) / 255.0f, 1e-5f);
    }
    EXPECT_EQ(ren.fog_rgb[3], 0.0f);
}

TEST_F(SceneColourTest, ThickFogAndThinAirInTheSky)
{
    fill(0.5f, 200);
    for (int c = 0; c < 5; c++)
        for (int f = 0; f < 16; f++)
            for (int i = 0; i < 64; i++)
                for (int k = 0; k < 3; k++) ren.raw_sky_256[c][f][i][0][k] = 60;  // the horizon gives the fog
    sun(20.0f);
    struct Case {
        const char* name;
        float vis_nm, sig;
        float sock;  // share of the fog colour in the sky
    } const cases[] = {
        {"clear, sea level", 10.0f, 1.0f, 0.0f},
        {"1 nm: all fog", 1.0f, 1.0f, 1.0f},
        {"3 nm: half fog", 3.0f, 1.0f, 0.5f},
        {"thin air 0.1", 10.0f, 0.1f, 0.0f},
        {"fog in thin air", 0.5f, 0.1f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        atm.vis_sky = c.vis_nm * con.nmtomtrs;
        sp.view_sig_planet_rat = c.sig;
        colours();
        const float fog = 60.0f / 255.0f;
        EXPECT_NEAR(ren.fog_rgb[0], fog, 1e-6f);
        // Thin air darkens the top sooner than the horizon: at 0.1 the top keeps 0.1 / 0.35 =
        // 0.286 and the horizon 0.1 / 0.15 = 0.667, with a straight line between them over the 16
        // rows.
        const float top = fltmin2(c.sig / 0.35f, 1.0f), bot = fltmin2(c.sig / 0.15f, 1.0f);
        for (int j : {0, 7, 15}) {
            const float s = bot + (top - bot) * float(j) / 15.0f;
            const float table = (j == 0) ? 60.0f : 200.0f;
            const float want = s * ((1.0f - c.sock) * table + 255.0f * c.sock * fog);
            for (int i : {0, 31, 63}) EXPECT_NEAR(float(ren.sky_256[j][i][1]), want, 1.0f) << j;
        }
    }
    // bytes are truncated, not rounded
    fill(0.5f, 101);
    atm.vis_sky = 10.0f * con.nmtomtrs;
    sp.view_sig_planet_rat = 0.3465f;  // 0.99 of the top
    colours();
    // 101 x 0.99 = 99.99, which truncates to 99 but would round to 100.
    EXPECT_EQ(ren.sky_256[15][10][0], 99);
}

TEST_F(SceneColourTest, LightningFlashesOnlyInTheDark)
{
    atm.strike_alpha = 1.0f;
    atm.strike_distance = 20.0f;
    for (float table : {0.0f, 0.5f}) {
        SCOPED_TRACE(table);
        fill(table, 0);
        sun(20.0f);
        colours();
        scene_flashes(&sp);
        // The same strike adds 0.5 to a black scene and nothing to one at 0.5. colours() runs
        // before each flash because the flash changes the colours in place.
        const float add = table < 0.5f ? 0.5f : 0.0f;
        for (int k = 0; k < 3; k++) {
            EXPECT_NEAR(ren.lgt_amb[k], table + add, 1e-6f);
            EXPECT_NEAR(ren.lgt_dir[k], table + add, 1e-6f);
            EXPECT_NEAR(ren.wat_rgb[k], table + add, 1e-6f);
            EXPECT_NEAR(ren.sun_rgb[k], table, 1e-6f) << "the discs keep their colour";
        }
    }
    // no strike: nothing
    atm.strike_alpha = 0.0f;
    fill(0.0f, 0);
    colours();
    scene_flashes(&sp);
    EXPECT_EQ(sp.rat_lite, 0.0f);
    EXPECT_EQ(ren.lgt_amb[0], 0.0f);
}

TEST_F(SceneColourTest, NightVisionGreensLightsAndInPoorVisibilityTheSky)
{
    ren.night_vision_on = 1;
    struct Case {
        float vis_nm;
        bool sky_green;
    } const cases[] = {{10.0f, false}, {6.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vis_nm);
        fill(0.3f, 120);
        atm.vis_sky = c.vis_nm * con.nmtomtrs;
        sun(20.0f);
        colours();
        scene_flashes(&sp);
        for (const float* col : {ren.lgt_amb, ren.lgt_dir, ren.wat_rgb, ren.sun_rgb, ren.mon_rgb, ren.cld_drk,
                                 ren.cld_lgt}) {
            EXPECT_EQ(col[0], 0.0f);
            EXPECT_EQ(col[1], 1.0f);
            EXPECT_EQ(col[2], 0.0f);
        }
        // The change of the sky falls between the two cases: 10 nm leaves sky and fog at the
        // table's 120, 6 nm turns both green.
        if (c.sky_green) {
            EXPECT_EQ(ren.fog_rgb[0], 0.0f);
            EXPECT_EQ(ren.fog_rgb[1], 1.0f);
            EXPECT_EQ(ren.sky_256[8][20][0], 0);
            EXPECT_EQ(ren.sky_256[8][20][1], 255);
        } else {
            EXPECT_NEAR(ren.fog_rgb[0], 120.0f / 255.0f, 1e-6f);
            EXPECT_NEAR(float(ren.sky_256[8][20][0]), 120.0f, 1.0f);
        }
    }
}

TEST_F(SceneColourTest, MoonlightHalvesWhatItLights)
{
    fill_ramps();
    // At 30 degrees below the horizon in the morning the tables are read at row 0 with a share of
    // 1, so results can be compared directly with raw row 0.
    sun(-30.0f);
    mnw.locl_time = 3.0f * 3600.0f;
    sp.sun_use_rat = 0.0f;
    sp.moon_use_rat = 1.0f;
    sp.moon_brt = 0.5f;
    colours();
    const auto saved = std::make_unique<ren_struct>(ren);
    const ren_struct& moon = *saved;
    sp.moon_brt = 1.0f;
    colours();
    for (int k = 0; k < 3; k++) {
        EXPECT_NEAR(moon.lgt_amb[k], 0.5f * ren.lgt_amb[k], 1e-6f);
        // The ramps keep the two tables apart: for channel 0, row 0 holds 0.31 in the ambient
        // table and 0.62 in the direct one, so half brightness gives 0.155 and not 0.31.
        EXPECT_NEAR(moon.lgt_dir[k], 0.5f * ren.raw_sun_amb[0][0][k], 1e-6f)
            << "the moon lights with the ambient table";
        EXPECT_NEAR(moon.wat_rgb[k], 0.5f * ren.wat_rgb[k], 1e-6f);
        EXPECT_NEAR(moon.cld_drk[k], 0.5f * ren.cld_drk[k], 1e-6f);
        EXPECT_NEAR(moon.cld_lgt[k], 0.5f * ren.cld_lgt[k], 1e-6f);
        EXPECT_NEAR(moon.fog_rgb[k], 0.5f * ren.fog_rgb[k], 1e-6f);
        EXPECT_EQ(moon.sun_rgb[k], ren.sun_rgb[k]);
        EXPECT_EQ(moon.mon_rgb[k], ren.mon_rgb[k]);
    }
    EXPECT_EQ(0, std::memcmp(moon.sky_256, ren.sky_256, sizeof ren.sky_256));
}

TEST_F(SceneColourTest, PanelLightingAndTheCockpitLight)
{
    // a dark scene: night ratio 1
    fill(0.1f, 0);
    sun(-20.0f);
    colours();
    scene_flashes(&sp);
    scene_panel_lighting(sp);
    EXPECT_NEAR(r_manual_lighting, 0.1f, 1e-6f);
    EXPECT_EQ(ren.lite_rat_on, 1.0f);
    EXPECT_EQ(ren.cockpit_lite_on, 1);

    struct Case {
        const char* name;
        float volts;
        int fail43, fail44;
        int lit;
    } const cases[] = {
        {"powered", 1.0f, 0, 0, 1},
        {"0.1 V: too little", 0.1f, 0, 0, 0},
        {"cockpit-lights failure", 1.0f, 6, 0, 0},
        {"electrical failure", 1.0f, 0, 6, 0},
        {"failure on its way, not failed", 1.0f, 3, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flt[0].ENGN_bat_volt[0] = c.volts;
        flt[0].fail_stat[43] = static_cast<char>(c.fail43);
        flt[0].fail_stat[44] = static_cast<char>(c.fail44);
        scene_panel_lighting(sp);
        EXPECT_EQ(ren.cockpit_lite_on, c.lit);
    }
    // Power and failures are put back so that the light going out below can only come from the
    // night ratio.
    flt[0].fail_stat[43] = flt[0].fail_stat[44] = 0;
    flt[0].ENGN_bat_volt[0] = 1.0f;

    // a bright scene during a flash keeps the night ratio
    fill(0.9f, 0);
    colours();
    // At 0.9 the scene would count as day, but with rat_lite set the ratio of 1 from the dark
    // scene stays, so this step depends on the dark calls above having run first.
    sp.rat_lite = 0.5f;
    scene_panel_lighting(sp);
    EXPECT_EQ(ren.lite_rat_on, 1.0f);
    sp.rat_lite = 0.0f;
    scene_panel_lighting(sp);
    EXPECT_EQ(ren.lite_rat_on, 0.0f);
    EXPECT_EQ(ren.cockpit_lite_on, 0);
}

TEST_F(SceneColourTest, LitPanelPictureReloadsOncePerChange)
{
    fill(0.1f, 0);
    sun(-20.0f);
    colours();
    scene_panel_lighting(sp);  // settles the remembered state
    render_calls_reset();
    auto reloads = [] {
        return int(std::count(render_calls.passes.begin(), render_calls.passes.end(), "back_texes"));
    };
    ren.view_bmp_avail[8] = 0;
    scene_panel_lighting(sp);
    // Counted after slot 8 is cleared, since that may itself cause a reload; the checks below then
    // measure later changes alone.
    const int base = reloads();
    ren.view_bmp_avail[8] = 1;
    scene_panel_lighting(sp);
    EXPECT_EQ(reloads(), base + 1) << "a lit panel picture appears";
    scene_panel_lighting(sp);
    scene_panel_lighting(sp);
    EXPECT_EQ(reloads(), base + 1) << "steady state";
    ren.view_bmp_avail[8] = 0;
    scene_panel_lighting(sp);
    EXPECT_EQ(reloads(), base + 2) << "and goes again";
}

TEST_F(SceneColourTest, AmbientAndDiffuseSplitWithGlare)
{
    struct Case {
        float sig, glare;
        float amb, dif;
    } const cases[] = {{1.0f, 0.0f, 0.4f, 0.6f}, {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.5f, 0.2f, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sig);
        // Tables of 1 make the results the shares themselves. The rows fit 0.4 x sig for ambient
        // and the rest of 1 for direct, both times 1 - glare: 0.4 x 0.5 = 0.2 and 0.6 x 0.5 = 0.3.
        fill(1.0f, 0);
        sp.view_sig_earth_rat = c.sig;
        ren.glare_rat = c.glare;
        sun(20.0f);
        // Refills both lights, which the split scales in place; otherwise a row would start from
        // the last row's shares.
        colours();
        scene_light_split(sp);
        EXPECT_NEAR(ren.lgt_amb[0], c.amb, 1e-6f);
        EXPECT_NEAR(ren.lgt_dir[2], c.dif, 1e-6f);
    }
}

}  // namespace
