// The drag chute's riser, shroud lines and canopy as its deployment goes
// on, read back in world metres.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenery_objects/scenery_objects.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/scenery_objects/objects_fb_world.h"

namespace {

// Captures what plot_chute draws and reduces it to a few lengths along and across the chute's
// axis, which two tests compare with hand-worked figures. Each call of measure makes a fresh
// capture, so no shape carries over from one case to the next. One test steps the deployment ratio
// with the axis fixed along x. The other turns the axis with the chute fully open and also checks
// the culling state left behind. Both skip when there is no OpenGL context to draw in.
struct chute_shape {
    float riser_from[3], riser_to[3];
    int shroud_lines = 0;
    float canopy_lo = 1e9f, canopy_hi = -1e9f;  // along the axis, m from the attachment
    float canopy_rad = 0.0f;                    // largest distance from the axis
    int canopy_polys = 0;
};

// The chute at `at` trailing along unit `vec`, measured along and off
// that axis.
chute_shape measure(const float at[3], const float vec[3], float S, float rat)
{
    const std::vector<fbw_prim> all = fbw_capture(20.0f, [&] {
        // plot_chute takes pointers to non-const floats, so it gets copies and the axis used for
        // measuring below stays as the caller gave it.
        float a[3] = {at[0], at[1], at[2]}, v[3] = {vec[0], vec[1], vec[2]};
        plot_chute(a, v, S, rat);
    });
    chute_shape c{};
    c.canopy_lo = 1e9f, c.canopy_hi = -1e9f;
    // Projection on the axis, in metres only because vec has unit length; a longer vec would scale
    // every reading.
    auto along = [&](const float* p) { return (p[0] - at[0]) * vec[0] + (p[1] - at[1]) * vec[1] + (p[2] - at[2]) * vec[2]; };
    auto off = [&](const float* p) {
        const float s = along(p);
        float d2 = 0.0f;
        // Taking the axial part s * vec away leaves the sideways offset. With at (0, 5, 0) and vec
        // (0, -1, 0), the point (1, -1, 0) lies 6 m along and 1 m off.
        for (int k = 0; k < 3; k++) d2 += (p[k] - at[k] - s * vec[k]) * (p[k] - at[k] - s * vec[k]);
        return std::sqrt(d2);
    };
    const std::vector<fbw_prim> lines = fbw_of_kind(all, fb_prim::LINE);
    if (!lines.empty()) {
        // the riser comes last, from the attachment point
        const fbw_prim& r = lines.back();
        std::copy(r.v[0].xyz, r.v[0].xyz + 3, c.riser_from);
        std::copy(r.v[1].xyz, r.v[1].xyz + 3, c.riser_to);
        // Every line but the riser counts as a shroud line, so 20 captured lines give 19.
        c.shroud_lines = int(lines.size()) - 1;
    }
    // With no polygons the limits keep their inverted start values and the radius stays 0, so
    // check canopy_polys before trusting the limits.
    for (const fbw_prim& p : fbw_of_kind(all, fb_prim::POLYGON)) {
        c.canopy_polys++;
        for (const fbw_vertex& v : p.v) {
            c.canopy_lo = std::min(c.canopy_lo, along(v.xyz));
            c.canopy_hi = std::max(c.canopy_hi, along(v.xyz));
            c.canopy_rad = std::max(c.canopy_rad, off(v.xyz));
        }
    }
    return c;
}

TEST(Chute, GrowsOutThenOpensWithTheDeployment)
{
    if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
    const float pi = 3.14159265f;
    const float at[3] = {-5.0f, 1.0f, 2.0f}, vec[3] = {1.0f, 0.0f, 0.0f};
    struct Case {
        // The riser runs out over the first half of the ratio and the canopy opens over the
        // second: 0.25 gives half of the 4 m riser, 0.75 half of the 1 m radius. An area of pi
        // makes the full radius 1, and a ratio of 2 must draw the same as 1.
        float rat, riser, rad;
    } const cases[] = {{1.0f, 4.0f, 1.0f}, {0.25f, 2.0f, 0.0f}, {0.5f, 4.0f, 0.0f}, {0.75f, 4.0f, 0.5f}, {2.0f, 4.0f, 1.0f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.rat);
        const chute_shape c = measure(at, vec, pi, k.rat);
        EXPECT_NEAR(c.riser_from[0], -5.0f, 0.02f);
        EXPECT_NEAR(c.riser_to[0], -5.0f + k.riser, 0.02f);
        EXPECT_NEAR(c.riser_to[1], 1.0f, 0.02f);
        EXPECT_EQ(c.shroud_lines, 19);
        // An unopened canopy has no skirt or apex to measure, so only its width is checked; this
        // also passes when no polygon was drawn.
        if (k.rad == 0.0f) {
            EXPECT_NEAR(c.canopy_rad, 0.0f, 0.02f);
            continue;
        }
        EXPECT_GT(c.canopy_polys, 0);
        EXPECT_NEAR(c.canopy_rad, k.rad, 0.02f);
        // the skirt half the riser beyond its end, the apex closed 15 degrees short
        EXPECT_NEAR(c.canopy_lo, k.riser * 1.5f, 0.02f);
        // At ratio 0.75 this is 6 + 0.5 * 0.966, about 6.48 m.
        EXPECT_NEAR(c.canopy_hi, k.riser * 1.5f + k.rad * std::cos(15.0f * pi / 180.0f), 0.02f);
    }
    // S = pi fully open: the skirt 6 m from the attachment
    const chute_shape full = measure(at, vec, pi, 1.0f);
    EXPECT_NEAR(full.canopy_lo, 6.0f, 0.02f);
    EXPECT_NEAR(full.canopy_hi, 6.0f + std::cos(15.0f * pi / 180.0f), 0.02f);
}

TEST(Chute, HangsAlongItsVectorAndLeavesCullingOn)
{
    if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
    const float pi = 3.14159265f;
    const float at[3] = {0.0f, 5.0f, 0.0f};
    // Each direction has unit length, as measure needs (0.36 + 0.64 = 1), and they include
    // straight down and slanted ones.
    const float dirs[][3] = {{0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.6f, 0.0f, 0.8f}, {0.0f, 0.6f, -0.8f}};
    for (const auto& d : dirs) {
        SCOPED_TRACE(testing::Message() << d[0] << " " << d[1] << " " << d[2]);
        // Culling is switched off first, so finding it on afterwards shows that it was enabled
        // during the measured draw and not merely left alone.
        glDisable(GL_CULL_FACE);
        const chute_shape c = measure(at, d, pi, 1.0f);
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
        EXPECT_NEAR(c.canopy_rad, 1.0f, 0.02f);
        EXPECT_NEAR(c.canopy_lo, 6.0f, 0.02f);
        // For the direction (0.6, 0, 0.8) the riser must end at (2.4, 5, 3.2).
        for (int k = 0; k < 3; k++) EXPECT_NEAR(c.riser_to[k], at[k] + 4.0f * d[k], 0.02f) << k;
    }
}

}  // namespace
