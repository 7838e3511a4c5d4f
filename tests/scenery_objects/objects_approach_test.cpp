// The approach aid: the tuned ILS's beam frames every 500 m and its
// markers, read back in world metres from a feedback capture.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "scenery_objects/scenery_objects.h"
#include "sim/sim.h"
#include "tests/aircraft_draw/ad_draw_fixture.h"
#include "tests/scenery_objects/objects_fb_world.h"
#include "tests/support/kept_records.h"
#include "world/world.h"

namespace {

// Draws the approach aid under made-up radio settings, turns the captured lines into coloured
// segments, and checks their count, position and size against the beam's geometry. The fixture
// writes the globals that the drawing reads, and each test then changes the tuning or adds markers
// before capturing again. Alpha tells the two kinds of line apart: 0.5 for beam frames, 0.4 for
// markers. The box must hold the farthest frame, at z = 300 + 15500 = 15800 m, because GL feedback
// cuts or drops lines outside the clip volume.
constexpr float kBox = 20000.0f;  // half size of the captured box, m

struct seg {
    float a[3], b[3];
    float r, g, bl, alpha;
};

// The lines drawn, in world metres.
std::vector<seg> world_lines(void (*draw)())
{
    std::vector<seg> out;
    for (const fbw_prim& p : fbw_of_kind(fbw_capture(kBox, draw), fb_prim::LINE)) {
        // Colour and alpha come from the first vertex alone, so a segment counts as one colour
        // from end to end.
        seg s{};
        for (int k = 0; k < 3; k++) s.a[k] = p.v[0].xyz[k], s.b[k] = p.v[1].xyz[k];
        s.r = p.v[0].rgba[0], s.g = p.v[0].rgba[1], s.bl = p.v[0].rgba[2], s.alpha = p.v[0].rgba[3];
        out.push_back(s);
    }
    return out;
}

class ApproachTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Everything is saved before the context check, since TearDown runs even after a skip and
        // would otherwise overwrite vec_nav and nav_hash with empty copies.
        kept_.keep(nav).keep(env).keep(stl).keep(ren).keep(con).keep(nav_wrl);
        kept_vec_ = vec_nav;
        kept_hash_ = nav_hash;
        if (!draw_fixture()) GTEST_SKIP() << "no OpenGL context";
        glViewport(0, 0, 1000, 1000);
        ren.current_alpha = 1.0f;
        con.planet_rad = 6378145.0f;
        env.mag_var = 4.0f;
        // NAV1 on a 3-degree ILS: localizer at (0, 10, 0), glide slope
        // antenna 300 m south, the approach course due north
        tune(0, 0.0f, 3.0f);
        // With the second receiver off, the frames must come from index 0, centred on x = 0.
        nav.nav_type[1] = 0;
        stl.nav_name[0] = "KSBD ILS 06";
        vec_nav.clear();
        nav_hash.clear();
    }
    void TearDown() override
    {
        vec_nav = kept_vec_;
        nav_hash = kept_hash_;
        kept_.put_back();
    }
    static void tune(int w, float x_loc, float slope)
    {
        nav.nav_type[w] = NAV_ILS_LOC;
        nav.slope[w] = slope;
        // Reads env.mag_var, so the variation has to be set before tune is called, as SetUp does.
        nav.sel_crs_mag[w] = env.mag_var;  // true course 0
        nav.X_nav[w] = x_loc, nav.Y_nav[w] = 10.0f, nav.Z_nav[w] = 0.0f;
        nav.X_gls[w] = x_loc, nav.Y_gls[w] = 10.0f, nav.Z_gls[w] = 300.0f;
    }
    // A marker of `type` at world (x, y, z) under the marker key.
    static void marker(int type, const char* name, float x, float y, float z, char inreg = 1)
    {
        vec_nav_struct n{};
        double lat = 0.0, lon = 0.0, ele = 0.0;
        // The way back from world metres to the stored position; narrowing to float below loses
        // some precision, and the marker checks allow 0.5 m where the frames get 0.1 m.
        xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
        n.type = type;
        n.lat = float(lat), n.lon = float(lon), n.h = float(ele);
        n.nav_name = name;
        n.inreg = inreg;
        // The size is taken before the push_back, so it is the index the new record is about to
        // get: 0 for the first marker, 1 for the second.
        nav_hash.emplace(marker_frq, int32_t(vec_nav.size()));
        vec_nav.push_back(n);
    }
    static std::vector<seg> beams(const std::vector<seg>& all)
    {
        std::vector<seg> out;
        for (const seg& s : all)
            if (std::fabs(s.alpha - 0.5f) < 1e-3f) out.push_back(s);
        return out;
    }
    KeptRecords kept_;
    std::vector<vec_nav_struct> kept_vec_;
    std::unordered_multimap<int32_t, int32_t> kept_hash_;
};

TEST_F(ApproachTest, ThirtyOneFramesAlongTheGlidePath)
{
    const std::vector<seg> b = beams(world_lines(plot_approach_aid));
    ASSERT_EQ(b.size(), 31u * 4u);
    // the frames by their distance out from the origin abeam the glide slope
    std::map<int, std::vector<const seg*>> frames;
    for (const seg& s : b) {
        // The course is due north, so a frame standing across it has one z for both ends of every
        // side.
        EXPECT_NEAR(s.a[2], s.b[2], 0.05f);
        // Numbers a frame by its 500 m steps from the antenna at z = 300: z = 800 gives 1 and z =
        // 15800 gives 31. The pointers stay good because b is const and outlives the map.
        frames[int(std::lround((s.a[2] - 300.0f) / 500.0f))].push_back(&s);
    }
    ASSERT_EQ(frames.size(), 31u);
    EXPECT_EQ(frames.begin()->first, 1);
    EXPECT_EQ(frames.rbegin()->first, 31);
    const float tan3 = std::tan(3.0f * 3.14159265f / 180.0f), tan07 = std::tan(0.7f * 3.14159265f / 180.0f);
    for (const auto& [k, segs] : frames) {
        const float s = 500.0f * float(k);
        // The bounds start inside out so that the first vertex replaces them.
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const seg* g : segs)
            for (const float* v : {g->a, g->b}) {
                x0 = std::min(x0, v[0]), x1 = std::max(x1, v[0]);
                y0 = std::min(y0, v[1]), y1 = std::max(y1, v[1]);
            }
        // Half width and centre height both grow with tan 3°, the full height with twice tan 0.7°.
        // For k = 1, s is 500 m: 26.2 m to each side, centre at 36.2 m, 12.2 m high.
        EXPECT_NEAR(x0, -s * tan3, 0.1f) << s;
        EXPECT_NEAR(x1, s * tan3, 0.1f) << s;
        EXPECT_NEAR(0.5f * (y0 + y1), 10.0f + s * tan3, 0.1f) << s;
        EXPECT_NEAR(y1 - y0, 2.0f * s * tan07, 0.1f) << s;
    }
    // the last: 15.5 km out, 812 m up, about 1,625 by 379 m
    const float s = 15500.0f;
    EXPECT_NEAR(s * tan3, 812.0f, 1.0f);
    EXPECT_NEAR(2.0f * s * tan3, 1625.0f, 1.0f);
    EXPECT_NEAR(2.0f * s * tan07, 379.0f, 1.0f);
}

TEST_F(ApproachTest, NavTwoWinsAndOnlyAGlideSlopeSteeperThanOneDegree)
{
    tune(1, 3000.0f, 3.0f);
    std::vector<seg> b = beams(world_lines(plot_approach_aid));
    ASSERT_EQ(b.size(), 124u);
    // 2000 m separates the two receivers: NAV2's widest frame reaches in to 3000 - 812 = 2188 m,
    // while NAV1's would end at 812 m.
    for (const seg& s : b) EXPECT_GT(s.a[0], 2000.0f);
    // NAV1 still has its 3° slope here, so an empty result shows that the receiver is chosen
    // before the slope is tested, with no falling back. Exactly 1.0 is refused and 1.01 accepted.
    nav.slope[1] = 1.0f;  // NAV2 still chosen, and too flat
    EXPECT_TRUE(world_lines(plot_approach_aid).empty());
    nav.slope[1] = 1.01f;
    EXPECT_EQ(beams(world_lines(plot_approach_aid)).size(), 124u);
    nav.nav_type[0] = nav.nav_type[1] = NAV_LOC;  // a localizer alone
    EXPECT_TRUE(world_lines(plot_approach_aid).empty());
}

TEST_F(ApproachTest, MarkersOfThisApproachAcrossIt)
{
    const float tan3 = std::tan(3.0f * 3.14159265f / 180.0f), tan07 = std::tan(0.7f * 3.14159265f / 180.0f);
    // The last two records share their type, and so their colour, with a wanted marker; if either
    // were drawn, that colour would have more than the seven lines expected below.
    marker(NAV_OM, "KSBD ILS 06 OM", 0.0f, 20.0f, 300.0f + 7000.0f);
    marker(NAV_MM, "KSBD ILS 06 MM", 0.0f, 15.0f, 300.0f + 1000.0f);
    marker(NAV_IM, "KSBD ILS 24 IM", 0.0f, 15.0f, 300.0f + 300.0f);      // same first 8 characters
    marker(NAV_OM, "KSBX ILS 06 OM", 0.0f, 20.0f, 300.0f + 9000.0f);     // another airport's
    marker(NAV_MM, "KSBD ILS 06 MM", 0.0f, 15.0f, 300.0f + 2000.0f, 0);  // outside the region
    const std::vector<seg> all = world_lines(plot_approach_aid);
    auto of_colour = [&](float r, float g, float b) {
        std::vector<seg> out;
        for (const seg& s : all)
            if (std::fabs(s.alpha - 0.4f) < 1e-3f && std::fabs(s.r - r) < 1e-3f && std::fabs(s.g - g) < 1e-3f &&
                std::fabs(s.bl - b) < 1e-3f)
                out.push_back(s);
        return out;
    };
    struct Want {
        const char* name;
        float r, g, b, y, z;
    } const want[] = {{"outer", 0.4f, 0.4f, 1.0f, 20.0f, 7300.0f},
                      {"middle", 1.0f, 1.0f, 0.0f, 15.0f, 1300.0f},
                      {"inner", 1.0f, 1.0f, 1.0f, 15.0f, 600.0f}};
    for (const Want& w : want) {
        SCOPED_TRACE(w.name);
        const std::vector<seg> m = of_colour(w.r, w.g, w.b);
        ASSERT_EQ(m.size(), 7u);  // a rectangle with both diagonals
        // Straight-line distance from the glide slope antenna at y = 10, z = 300, height
        // difference included. The outer marker is 10 m up and 7000 m out, giving about 7000 m,
        // hence a half width of 366.9 m and a height of 452.4 m.
        const float dis = std::sqrt((w.y - 10.0f) * (w.y - 10.0f) + (w.z - 300.0f) * (w.z - 300.0f));
        float x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const seg& s : m)
            for (const float* v : {s.a, s.b}) {
                EXPECT_NEAR(v[2], w.z, 0.5f);
                x1 = std::max(x1, v[0]);
                y0 = std::min(y0, v[1]), y1 = std::max(y1, v[1]);
            }
        EXPECT_NEAR(x1, dis * tan3, 0.5f);
        // The rectangle stands on the marker's own height, not on the antenna's or the beam's
        // lower edge.
        EXPECT_NEAR(y0, w.y, 0.5f);
        EXPECT_NEAR(y1 - y0, (tan07 + tan3) * dis, 0.5f);
    }
    EXPECT_GE(nav_wrl, 0);
    // a tuned name of four characters shows no markers
    stl.nav_name[0] = "KSBD";
    // Records 0 and 1 are the outer and middle markers that were drawn above. They now equal the
    // tuned name exactly, so it is the name's shortness that hides them, not a mismatch.
    vec_nav[0].nav_name = vec_nav[1].nav_name = "KSBD";
    for (const seg& s : world_lines(plot_approach_aid)) EXPECT_NEAR(s.alpha, 0.5f, 1e-3f);
}

}  // namespace
