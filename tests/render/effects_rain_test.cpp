// Rain and snow: the kind and colour of the drops, how far the field moves
// each pass and that it stays within one cube of the eye, the threshold
// below which nothing is drawn, the fade with the distance ahead and the
// tiles the view box leaves out. Points are captured through feedback and
// their distance ahead read back from their depth.
#include <cmath>
#include <limits>
#include <vector>

#include "tests/render/effects_test_support.h"
#include "records/rec_atm.h"

namespace {

constexpr float NEAR_M = 0.04f, FAR_M = 40.0f;

class Rain : public EffectsTest {
protected:
    void SetUp() override
    {
        EffectsTest::SetUp();
        if (IsSkipped()) return;
        mnw.x_off = 0.0f, mnw.xy_scale = 1.0f;
        mnw.x1_pix = mnw.y1_pix = 0.0f;
        mnw.x2_pix = mnw.y2_pix = float(WIN);
        mnw.x1_rat = mnw.y1_rat = -0.5f;
        mnw.x2_rat = mnw.y2_rat = 0.5f;
        ren.zoom_act = 1.0f;
        for (float& v : ren.view_xyz) v = 0.0f;
        sky_box(-1000.0f, 1000.0f);
        atm.rain_rat_amb = 0.5f, atm.snow_rat_amb = 0.0f;
    }

    static std::vector<fb_prim> pass()
    {
        return fb_capture([] { OGL_rain(); });
    }

    static void offsets(float* os) { rain_field_offset(os); }

    // Distance ahead of the eye of a captured point, from its depth.
    static float ahead(const fb_vertex& v)
    {
        const float zn = 2.0f * v.z - 1.0f;
        return 2.0f * FAR_M * NEAR_M / ((FAR_M + NEAR_M) - zn * (FAR_M - NEAR_M));
    }

    // Moves the field so that its offset is `os` on every axis, then holds it.
    static void place_field(float os)
    {
        float now[3];
        offsets(now);
        const float fall = (atm.rain_rat_amb > atm.snow_rat_amb ? 20.0f : 3.0f) * con.ktstomsc;
        mnw.prd_FM = 1.0f;
        flt[0].vx = os - now[0], flt[0].vy = os - now[1] - fall, flt[0].vz = os - now[2];
        OGL_rain();
        offsets(now);
        for (float o : now) EXPECT_NEAR(o, os, 1e-4f);
        mnw.prd_FM = 0.0f;
        flt[0].vx = flt[0].vy = flt[0].vz = 0.0f;
    }

    // The farthest drop ahead of the eye.
    static float far_end(const std::vector<fb_prim>& drawn)
    {
        float d = 0.0f;
        for (const fb_prim& p : drawn) d = std::fmax(d, ahead(p.v[0]));
        return d;
    }

    // How far the field moved along axis k in one pass, folded into -10 ... 10.
    static float moved(const float* before, const float* after, int k)
    {
        float d = after[k] - before[k];
        while (d < -10.0f) d += 20.0f;
        while (d > 10.0f) d -= 20.0f;
        return d;
    }
};

TEST_F(Rain, TheStrongerKindPicksColourAndFallSpeed)
{
    struct Case {
        const char* what;
        float rain, snow;
        float lit[3];
        int lite_map;
        float beacon;
        int night_vision;
        float rgb[3];
        float fall_kts;
    } cases[] = {
        {"equal: snow", 0.5f, 0.5f, {1, 1, 1}, 0, 0.0f, 0, {1, 1, 1}, 3.0f},
        {"rain", 0.6f, 0.2f, {1, 1, 1}, 0, 0.0f, 0, {0.75f, 0.75f, 0.75f}, 20.0f},
        {"snow", 0.2f, 0.6f, {1, 1, 1}, 0, 0.0f, 0, {1, 1, 1}, 3.0f},
        {"dusk with the beacon", 0.6f, 0.0f, {0.5f, 1, 0}, 0, 0.1f, 0, {0.75f * 0.75785828f + 0.1f, 0.75f, 0.0f}, 20.0f},
        {"the map light", 0.6f, 0.0f, {0.5f, 1, 0}, 1, 0.5f, 0, {1.0f, 0.75f, 0.75f}, 20.0f},
        {"night vision", 0.0f, 0.3f, {0.5f, 1, 0}, 0, 0.0f, 1, {0, 1, 0}, 3.0f},
    };
    mnw.prd_FM = 0.05f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        atm.rain_rat_amb = c.rain, atm.snow_rat_amb = c.snow;
        r_manual_lighting = c.lit[0], g_manual_lighting = c.lit[1], b_manual_lighting = c.lit[2];
        flt[0].lite_map = c.lite_map;
        flt[0].bea_alpha = c.beacon;
        ren.night_vision_on = c.night_vision;
        float before[3], after[3];
        offsets(before);
        const std::vector<fb_prim> drawn = pass();
        offsets(after);
        ASSERT_GT(drawn.size(), 100u);
        for (const fb_prim& p : drawn) {
            ASSERT_EQ(p.kind, fb_prim::POINT);
            ASSERT_NEAR(p.v[0].r, c.rgb[0], 1e-5f);
            ASSERT_NEAR(p.v[0].g, c.rgb[1], 1e-5f);
            ASSERT_NEAR(p.v[0].b, c.rgb[2], 1e-5f);
        }
        // the aircraft is still in calm air: only the fall moves the field
        EXPECT_NEAR(moved(before, after, 1), c.fall_kts * con.ktstomsc * 0.05f, 1e-4f);
        EXPECT_NEAR(moved(before, after, 0), 0.0f, 1e-6f);
        EXPECT_NEAR(moved(before, after, 2), 0.0f, 1e-6f);
    }
}

TEST_F(Rain, TheFieldFollowsTheAirAndStaysWithinACubeOfTheEye)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float vx, wind_x;
        float step;  // the move along x in one pass, -1e9 when not a plain step
    } cases[] = {{30.0f, 0.0f, 1.5f}, {-30.0f, 0.0f, -1.5f}, {30.0f, 30.0f, 0.0f}, {330.0f, 0.0f, -3.5f}, {1e7f, 0.0f, -1e9f}, {1e30f, 0.0f, -1e9f}, {inf, 0.0f, -1e9f}, {nan, 0.0f, -1e9f}, {-1e30f, 5.0f, -1e9f}};
    mnw.prd_FM = 0.05f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vx);
        flt[0].vx = c.vx;
        atm.wind_X_msc = c.wind_x;
        for (int n = 0; n < 3; n++) {
            float before[3], after[3];
            offsets(before);
            OGL_rain();
            offsets(after);
            for (float o : after) {
                EXPECT_GE(o, -10.0f);
                EXPECT_LE(o, 10.0f);
            }
            if (c.step > -1e8f) {
                EXPECT_NEAR(moved(before, after, 0), c.step, 1e-3f);
            }
        }
    }
}

TEST_F(Rain, AtMostAHundredthOfPrecipitationSetsTheViewButDrawsAndMovesNothing)
{
    mnw.prd_FM = 0.05f;
    flt[0].vx = 40.0f;
    camera(0.0f, 0.0f);
    ren.basic_psi = 90.0f;  // the rotation alone, no translation
    atm.rain_rat_amb = 0.005f, atm.snow_rat_amb = 0.005f;
    float before[3], after[3];
    offsets(before);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(5.0f, 6.0f, 7.0f);
    const std::vector<fb_prim> drawn = pass();
    offsets(after);
    EXPECT_TRUE(drawn.empty());
    for (int k = 0; k < 3; k++) EXPECT_EQ(after[k], before[k]);
    float proj[16], view[16];
    glGetFloatv(GL_PROJECTION_MATRIX, proj);
    glGetFloatv(GL_MODELVIEW_MATRIX, view);
    EXPECT_NEAR(proj[10], -(FAR_M + NEAR_M) / (FAR_M - NEAR_M), 1e-5f);
    EXPECT_NEAR(proj[14], -2.0f * FAR_M * NEAR_M / (FAR_M - NEAR_M), 1e-5f);
    EXPECT_NEAR(view[12], 0.0f, 1e-6f);
    EXPECT_NEAR(view[13], 0.0f, 1e-6f);
    EXPECT_NEAR(view[14], 0.0f, 1e-6f);
    EXPECT_NEAR(view[2], -1.0f, 1e-6f) << "turned 90 degrees about y";

    atm.rain_rat_amb = 0.0051f;
    EXPECT_FALSE(pass().empty());
}

TEST_F(Rain, DropsFadeOutOverTwentyMetresAhead)
{
    mnw.prd_FM = 0.0f;
    const float views[2][2] = {{30.0f, 10.0f}, {200.0f, -35.0f}};
    for (const float* view : views) {
        camera(view[0], view[1]);
        SCOPED_TRACE(view[0]);
        const std::vector<fb_prim> drawn = pass();
        ASSERT_GT(drawn.size(), 300u);
        float dmin = 1e9f, dmax = 0.0f;
        int near_ten = 0;
        for (const fb_prim& p : drawn) {
            const float d = ahead(p.v[0]);
            ASSERT_NEAR(p.v[0].a, 1.0f - d / 20.0f, 2e-3f) << "at " << d << " m";
            dmin = std::fmin(dmin, d), dmax = std::fmax(dmax, d);
            if (std::fabs(d - 10.0f) < 0.05f) {
                near_ten++;
                EXPECT_NEAR(p.v[0].a, 0.5f, 4e-3f);
            }
        }
        EXPECT_LT(dmax, 20.0f);
        EXPECT_GT(dmax, 19.0f);
        // drops come up to the eye: the view holds about 10 of them within
        // 5 m wherever the field's offset stands (within 3 m about 2, which
        // an offset left by an earlier case could leave empty)
        EXPECT_LT(dmin, 5.0f);
        EXPECT_GT(near_ten, 0);
    }
}

TEST_F(Rain, TilesOnASideTheViewBoxDoesNotReachAreLeftOut)
{
    struct Case {
        int axis;
        bool at_low_end;
        float psi, the;  // looking straight towards that side
    } cases[] = {{0, true, 270.0f, 0.0f}, {0, false, 90.0f, 0.0f}, {2, true, 0.0f, 0.0f}, {2, false, 180.0f, 0.0f}, {1, true, 0.0f, -90.0f}, {1, false, 0.0f, 90.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis * 2 + (c.at_low_end ? 1 : 0));
        place_field(3.0f);
        camera(c.psi, c.the);
        // the tile at the eye reaches 10 - 3 m towards the high side and
        // 10 + 3 m towards the low side; the next tile out goes past 20 m
        const float reach = c.at_low_end ? 13.0f : 7.0f;
        const float end = c.at_low_end ? ren.xyz_lo_cone_sky[c.axis] : ren.xyz_hi_cone_sky[c.axis];
        for (float& v : ren.view_xyz) v = 0.0f;
        const std::vector<fb_prim> full = pass();
        ren.view_xyz[c.axis] = end;
        const std::vector<fb_prim> cut = pass();
        ren.view_xyz[c.axis] = c.at_low_end ? end + 0.01f : end - 0.01f;
        EXPECT_EQ(pass().size(), full.size()) << "inside the box: every tile";
        EXPECT_GT(far_end(full), 19.0f);
        EXPECT_LT(far_end(cut), reach + 0.01f);
        EXPECT_GT(far_end(cut), reach - 1.0f);
    }
}

}  // namespace

// Drops read as rain, not specks: each covers a few pixels, its point
// growing with the window's lines (3 px at 768), and hundreds show at once.
TEST_F(Rain, DropsShowAsSpotsOfAFewPixelsNotSpecks)
{
    const struct {
        int lines;
        float size;
    } sizes[] = {{200, 1.0f}, {512, 2.0f}, {768, 3.0f}, {1200, 5.0f}};
    for (const auto& c : sizes) {
        glViewport(0, 0, WIN, c.lines);
        EXPECT_EQ(rain_point_size(), c.size) << c.lines << " lines";
    }

    mnw.prd_FM = 0.0f;
    r_manual_lighting = g_manual_lighting = b_manual_lighting = 1.0f;
    flt[0].lite_map = 0, flt[0].bea_alpha = 0.0f;
    ren.night_vision_on = 0;
    atm.rain_rat_amb = 0.8f;
    camera(30.0f, 10.0f);
    // drops bright enough to count on black: alpha above a tenth
    size_t bright = 0;
    for (const fb_prim& p : pass()) bright += p.v[0].a > 0.1f;
    EXPECT_GT(bright, 300u);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    OGL_rain();
    std::vector<unsigned char> px((size_t)WIN * WIN * 3);
    glReadPixels(0, 0, WIN, WIN, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    size_t lit = 0;
    for (size_t i = 0; i < px.size(); i += 3) lit += px[i] > 0.1f * 0.75f * 255.0f;
    // 2 x 2 px a drop in this 512-line window, less where drops overlap
    EXPECT_GT(double(lit), 2.5 * double(bright)) << lit << " pixels lit by " << bright << " drops";
    EXPECT_LT(double(lit), 4.5 * double(bright)) << lit << " pixels lit by " << bright << " drops";
    GLfloat size = 0.0f;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f) << "the point size is given back";
}
