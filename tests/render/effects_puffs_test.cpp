// Smoke puffs: the pool's slot reuse, the scatter of a spawn, and one step
// of plot_puffs (wind drift, fading, the surface, the codes with their own
// behaviour, the view box) with what it draws, captured through feedback.
#include <cmath>
#include <cstring>
#include <limits>

#include "tests/render/effects_test_support.h"
#include "records/rec_atm.h"

namespace {

// Each case fills the global pool `vec_puf`, either through `spawn_puff`, which scatters what it
// is asked for, or with `puff()`, which sets exact values so that results can be worked out by
// hand. `step()` then runs `plot_puffs` once under feedback and returns the polygons drawn, so a
// case can check both the moved pool and the picture. The length of a step comes from `mnw.prd_FM`
// and the drift from `atm` and `env`, so these must be set before `step()` is called.
class Puffs : public EffectsTest {
protected:
    // A live puff at rest, large enough to outlast a step, high above the ground.
    static vec_puf_struct puff(float x, float y, float z, int color = 0)
    {
        // Value-initialised, so velocity and turn start at zero and what a step changes in them
        // comes from the step alone.
        vec_puf_struct p{};
        p.in_play = 1;
        p.s_x = x, p.s_y = y, p.s_z = z;
        p.s_miny = -1000.0f;
        p.s_size = 100.0f;
        p.s_dsize = 1.0f;
        p.s_color = color;
        p.s_alpha = 1.0f;
        return p;
    }

    // One step of the pool seen from above (the squares lie flat).
    static std::vector<fb_prim> step()
    {
        // Half the window is 2000 m, so the view is 4000 m across; the pixel scale in the last
        // case depends on this number.
        top_down(2000.0f);
        camera(0.0f, -90.0f);
        return of_kind(fb_capture([] { plot_puffs(); }), fb_prim::POLYGON);
    }
};

TEST_F(Puffs, SpawnAppendsOnlyWhenEverySlotIsLiveAndElseTakesTheLowestFree)
{
    for (int n = 0; n < 3; n++) spawn_puff(float(n), 0, 0, 0, 0, 0, 1.0f, 0, 1.0f);
    ASSERT_EQ(vec_puf.size(), 3u);
    spawn_puff(3, 0, 0, 0, 0, 0, 1.0f, 0, 1.0f);
    EXPECT_EQ(vec_puf.size(), 4u) << "every slot live: exactly one more";

    // With slots 1 and 2 both free, a search from the end would fill slot 2 and an append would
    // make the size 5.
    vec_puf[2].in_play = 0;
    vec_puf[1].in_play = 0;
    spawn_puff(9, 0, 0, 0, 0, 0, 1.0f, 0, 1.0f);
    EXPECT_EQ(vec_puf.size(), 4u);
    EXPECT_EQ(vec_puf[1].in_play, 1);
    EXPECT_EQ(vec_puf[1].s_x, 9.0f) << "the lowest free slot, not the end";
    EXPECT_EQ(vec_puf[2].in_play, 0);
}

TEST_F(Puffs, SpawnScattersVelocitySizeOpacityAndTurnWithinTheirRanges)
{
    // The slope treats x and z differently, so swapped arguments show: (40, -6) gives 20 + 6 = 26,
    // the `s_miny` expected below, while (-6, 40) would give -43.
    effects_calls.ground = [](float x, float z) { return 0.5f * x - z; };
    struct Case {
        int color;
        // The limits are those of two factors multiplied: within 1% each for code 3, within 10%
        // each for 7 and 22, where 0.9 x 0.9 = 0.81 and 1.1 x 1.1 = 1.21.
        float lo, hi;  // bounds of each velocity component over the request
    } cases[] = {{3, 0.99f * 0.99f, 1.01f * 1.01f}, {7, 0.9f * 0.9f, 1.1f * 1.1f}, {22, 0.81f, 1.21f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        vec_puf.clear();
        effects_calls.probes.clear();
        float vmin = 9.0f, vmax = 0.0f, amin = 9.0f, amax = 0.0f;
        for (int n = 0; n < 500; n++) spawn_puff(40.0f, 7.0f, -6.0f, 10.0f, -20.0f, 5.0f, 4.0f, c.color, 1.0f);
        ASSERT_EQ(vec_puf.size(), 500u);
        for (const vec_puf_struct& p : vec_puf) {
            // Dividing by the requested velocity, sign included, puts the three components on one
            // scale, so a single pair of bounds serves them all.
            const float r[3] = {p.s_vx / 10.0f, p.s_vy / -20.0f, p.s_vz / 5.0f};
            for (float v : r) {
                // The small slack on both bounds allows for float rounding in the product and the
                // division.
                EXPECT_GE(v, c.lo * 0.99999f);
                EXPECT_LE(v, c.hi * 1.00001f);
                vmin = std::fmin(vmin, v), vmax = std::fmax(vmax, v);
            }
            EXPECT_EQ(p.s_x, 40.0f);
            EXPECT_EQ(p.s_y, 7.0f);
            EXPECT_EQ(p.s_z, -6.0f);
            EXPECT_EQ(p.s_miny, 26.0f);
            EXPECT_EQ(p.s_color, c.color);
            EXPECT_TRUE(p.s_size >= 2.0f && p.s_size <= 6.0f) << p.s_size;
            EXPECT_TRUE(p.s_dsize >= 0.16f && p.s_dsize <= 0.32f) << p.s_dsize;
            EXPECT_TRUE(p.s_rot >= 0.0f && p.s_rot <= 360.0f) << p.s_rot;
            EXPECT_TRUE(p.s_alpha >= 0.5f && p.s_alpha <= 2.0f) << p.s_alpha;
            amin = std::fmin(amin, p.s_alpha), amax = std::fmax(amax, p.s_alpha);
        }
        // the draws spread over the ranges rather than sitting in the middle
        EXPECT_LT(vmin, c.lo + 0.2f * (c.hi - c.lo));
        EXPECT_GT(vmax, c.hi - 0.2f * (c.hi - c.lo));
        EXPECT_LT(amin, 0.6f);
        EXPECT_GT(amax, 1.9f);
        ASSERT_EQ(effects_calls.probes.size(), 500u);
        const effects_probe_call& q = effects_calls.probes[0];
        EXPECT_EQ(q.x, 40.0f);
        EXPECT_EQ(q.z, -6.0f);
        EXPECT_EQ(q.i, 0) << "no cell hint";
        EXPECT_EQ(q.j, 0);
        EXPECT_EQ(q.fullcheck, 1) << "decks and object tops count";
    }
}

TEST_F(Puffs, DriftWithTheWindIsNeverSlowerThanTwoMetresASecond)
{
    struct Case {
        float wind[3];
        float dir, mag_var;
        // Expected drift in m/s. For a wind under 2 m/s it is 2 x (-sin a, cos a) in x and z, with
        // a = dir - mag_var, and the vertical part is kept: 180 - 30 = 150 degrees gives (-1,
        // -1.732).
        float drift[3];
    } cases[] = {
        {{1.0f, 0.5f, 0.0f}, 90.0f, 0.0f, {-2.0f, 0.5f, 0.0f}},
        {{0.0f, 0.0f, 1.9f}, 180.0f, 30.0f, {-1.0f, 0.0f, -1.7320508f}},
        {{0.0f, 0.0f, 0.0f}, 0.0f, 0.0f, {0.0f, 0.0f, 2.0f}},
        {{2.0f, 0.0f, 0.0f}, 90.0f, 0.0f, {2.0f, 0.0f, 0.0f}},  // exactly 2: the real wind
        {{0.0f, -1.0f, -3.0f}, 90.0f, 0.0f, {0.0f, -1.0f, -3.0f}},
    };
    mnw.prd_FM = 0.5f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        atm.wind_X_msc = c.wind[0], atm.wind_Y_msc = c.wind[1], atm.wind_Z_msc = c.wind[2];
        atm.set_wind_dir_mag[0] = c.dir;
        atm.set_wind_dir_mag[1] = c.dir + 90.0f;  // only the first layer counts
        env.mag_var = c.mag_var;
        // A fresh puff at rest at the origin makes its position after the step equal to the drift
        // times 0.5 s.
        vec_puf.assign(1, puff(0.0f, 0.0f, 0.0f));
        step();
        EXPECT_NEAR(vec_puf[0].s_x, c.drift[0] * 0.5f, 1e-5f);
        EXPECT_NEAR(vec_puf[0].s_y, c.drift[1] * 0.5f, 1e-5f);
        EXPECT_NEAR(vec_puf[0].s_z, c.drift[2] * 0.5f, 1e-5f);
    }
}

TEST_F(Puffs, FadedOrMalformedPuffsAreFreedUndrawn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        // These go through the spawn's scatter, which can halve a requested opacity of 1, so the
        // opaque row asks for 4, well clear of the limit.
        float size1, alpha1;
        int color;
        bool live, drawn;
        float drawn_alpha;
    } cases[] = {
        {"size 0 fades at once", 0.0f, 1.0f, 0, false, false, 0.0f},
        {"negative size", -3.0f, 1.0f, 0, false, false, 0.0f},
        {"size no number", nan, 1.0f, 0, false, false, 0.0f},
        {"opacity no number", 5.0f, nan, 0, false, false, 0.0f},
        {"opacity without end", 5.0f, inf, 0, false, false, 0.0f},
        {"too faint", 5.0f, 0.001f, 0, false, false, 0.0f},
        {"above 1 drawn opaque", 5.0f, 4.0f, 0, true, true, 1.0f},
        {"spray in the air", 5.0f, 1.0f, 18, true, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vec_puf.clear();
        spawn_puff(0.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, c.size1, c.color, c.alpha1);
        const std::vector<fb_prim> drawn = step();
        EXPECT_EQ(vec_puf[0].in_play, c.live ? 1 : 0);
        EXPECT_EQ(!drawn.empty(), c.drawn);
        // A failed expectation does not stop the test, so the emptiness check is repeated before
        // the first polygon is indexed.
        if (c.drawn && !drawn.empty()) {
            EXPECT_FLOAT_EQ(drawn[0].v[0].a, c.drawn_alpha);
        }
        // a freed slot stays free and is not touched again
        const vec_puf_struct before = vec_puf[0];
        if (!c.live) {
            EXPECT_TRUE(step().empty());
            // Bytes are compared because some rows leave a NaN in the slot, and NaN never equals
            // itself.
            EXPECT_EQ(std::memcmp(&before, &vec_puf[0], sizeof before), 0);
        }
    }
}

TEST_F(Puffs, SprayIsDrawnOnlyOnceItLandsAndThenFadesFaster)
{
    mnw.prd_FM = 0.1f;
    struct Case {
        int code, landed;
    } cases[] = {{18, 22}, {23, 27}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        vec_puf.assign(1, puff(0.0f, 60.0f, 0.0f, c.code));
        vec_puf[0].s_miny = 0.0f, vec_puf[0].s_size = 4.0f, vec_puf[0].s_dsize = 0.01f, vec_puf[0].s_vy = -3.0f;
        EXPECT_TRUE(step().empty()) << "airborne";
        EXPECT_EQ(vec_puf[0].s_color, c.code);

        vec_puf[0].s_y = 2.0f;  // below its size above the ground
        // Set again because the airborne step may have changed the speed and opacity; the landing
        // starts from known values.
        vec_puf[0].s_vy = -3.0f;
        vec_puf[0].s_alpha = 1.0f;
        const std::vector<fb_prim> drawn = step();
        const vec_puf_struct& p = vec_puf[0];
        EXPECT_EQ(p.s_color, c.landed);
        EXPECT_FALSE(drawn.empty());
        EXPECT_FLOAT_EQ(p.s_y, p.s_miny + p.s_size);
        // The fall of 3 m/s is replaced by a slight rise, 2 x `prd_FM` x `s_dsize`, with the
        // growth rate read after the step.
        EXPECT_FLOAT_EQ(p.s_vy, 2.0f * 0.1f * p.s_dsize);
        // the plain fade and the growth leave about 0.995; the landed spray loses 0.05 more
        EXPECT_LT(p.s_alpha, 0.951f);
        // The lower bound shows that the extra loss is taken once: twice would leave about 0.895.
        EXPECT_GT(p.s_alpha, 0.90f);
    }
}

TEST_F(Puffs, WaterDropsPutOutFiresCloserThan100Metres)
{
    // the drop ends its step at (1, 100, 0): moved by a 2 m/s wind, sunk 5 m/s
    mnw.prd_FM = 0.5f;
    atm.wind_X_msc = 2.0f;
    vec_puf.assign(1, puff(0.0f, 102.5f, 0.0f, 3));
    // Distances from the drop's end point are 0, 99.9, 100, 100, 50 and about 301 m. The fourth
    // fire lies straight below, so a distance measured only along the ground would wrongly put it
    // out.
    const float fires[6][3] = {{1.0f, 100.0f, 0.0f}, {1.0f, 100.0f, 99.9f}, {101.0f, 100.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 150.0f, 0.0f}, {-300.0f, 100.0f, 0.0f}};
    const int lit[6] = {1, 0, 1, 1, 1, 1};
    const int after[6] = {0, 0, 1, 1, 0, 1};  // at 100 m or more: untouched
    for (int i = 0; i < 10; i++) {
        scn.fire_on[i] = i < 6 ? lit[i] : 1;
        for (int k = 0; k < 3; k++) scn.firexyz[i][k] = i < 6 ? fires[i][k] : 1e5f;
    }
    step();
    // The fires sit right at the limit, so the drop must end exactly here; 102.5, 2.5 and 1 are
    // exact in a float, which allows an equality test.
    ASSERT_EQ(vec_puf[0].s_x, 1.0f);
    ASSERT_EQ(vec_puf[0].s_y, 100.0f);
    for (int i = 0; i < 6; i++) EXPECT_EQ(scn.fire_on[i], after[i]) << "fire " << i;
    for (int i = 6; i < 10; i++) EXPECT_EQ(scn.fire_on[i], 1);
}

TEST_F(Puffs, OutOfViewPuffsMoveAndFadeButKeepTheirTurn)
{
    mnw.prd_FM = 0.1f;
    sky_box(-500.0f, 500.0f);
    vec_puf.assign(2, puff(0.0f, 0.0f, 0.0f));
    // Still inside the 2000 m half-width of the window, so its absence from the picture comes from
    // the view box and not from clipping.
    vec_puf[1].s_x = 1500.0f;
    for (vec_puf_struct& p : vec_puf) p.s_vx = 10.0f, p.s_rot = 30.0f;
    const std::vector<fb_prim> drawn = step();
    EXPECT_FALSE(drawn.empty());
    for (const fb_prim& q : drawn)
        for (const fb_vertex& v : q.v) EXPECT_LT(v.x, 400.0f) << "only the puff in view is drawn";
    EXPECT_FLOAT_EQ(vec_puf[0].s_rot, 30.0f + 0.25f * 1.0f);
    EXPECT_FLOAT_EQ(vec_puf[1].s_rot, 30.0f);
    EXPECT_GT(vec_puf[1].s_x, 1500.0f);
    EXPECT_LT(vec_puf[1].s_alpha, 1.0f);
    // Both puffs start with the same size and opacity, so exact equality shows that fading does
    // not depend on being in view.
    EXPECT_EQ(vec_puf[0].s_alpha, vec_puf[1].s_alpha);
}

TEST_F(Puffs, SlotsAreDrawnFromTheLastDownAsSquaresFacingTheCamera)
{
    // three colours, one a slot apart; the free slot between draws nothing
    const int colours[4] = {0, 8, 14, 51};
    vec_puf.clear();
    // The slots stand at x = -300, -100, 100 and 300 m; squares about 200 m across leave
    // neighbours hardly overlapping.
    for (int s = 0; s < 4; s++) vec_puf.push_back(puff(-300.0f + 200.0f * float(s), 0.0f, 0.0f, colours[s]));
    vec_puf[2].in_play = 0;
    for (vec_puf_struct& p : vec_puf) p.s_rot = 0.0f;
    const std::vector<fb_prim> drawn = step();
    std::vector<float> greens;
    // Green serves as the slot's tag. A square may arrive as several polygons, so repeats in a row
    // count once, and the list gives the drawing order 51, 8, 0.
    for (const fb_prim& q : drawn)
        if (greens.empty() || greens.back() != q.v[0].g) greens.push_back(q.v[0].g);
    ASSERT_EQ(greens.size(), 3u);
    EXPECT_FLOAT_EQ(greens[0], col_rgb[51][1]);
    EXPECT_FLOAT_EQ(greens[1], col_rgb[8][1]);
    EXPECT_FLOAT_EQ(greens[2], col_rgb[0][1]);

    // the last slot's square: unturned, 2 x size across, its texture whole
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    const float px_per_m = float(WIN) / 4000.0f;
    for (const fb_prim& q : drawn) {
        if (q.v[0].g != greens[0]) continue;
        for (const fb_vertex& v : q.v) {
            x0 = std::fmin(x0, v.x), x1 = std::fmax(x1, v.x), y0 = std::fmin(y0, v.y), y1 = std::fmax(y1, v.y);
            EXPECT_TRUE((v.s == 0.0f || v.s == 1.0f) && (v.t == 0.0f || v.t == 1.0f));
            // s follows the camera's right (east), t its up (north)
            EXPECT_EQ(v.s == 1.0f, v.x > float(WIN) / 2.0f + 300.0f * px_per_m);
            EXPECT_EQ(v.t == 1.0f, v.y > float(WIN) / 2.0f);
        }
    }
    // Read after the step, so the growth during it is part of the width expected.
    const float size = vec_puf[3].s_size;
    EXPECT_NEAR(x1 - x0, 2.0f * size * px_per_m, 0.05f);
    EXPECT_NEAR(y1 - y0, 2.0f * size * px_per_m, 0.05f);
}

}  // namespace
