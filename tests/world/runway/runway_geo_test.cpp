// Runway strips: piece counts, band textures, designator bands, displaced
// thresholds and blast pads, bad records, and the footprint test.
#include "tests/world/runway/runway_test_support.h"

#include "screens/screens.h"

namespace {

using RunwayGeo = RunwayTest;

TEST_F(RunwayGeo, PrecisionRunwayBandsAndDesignators)
{
    add({"09L", 3000.0f, 45.0f});
    build(false);
    const auto& p = pieces(0);
    ASSERT_EQ(p.size(), 72u);  // smax 67 grown by 4 designator pieces
    struct Band {
        int s, tex;
    };
    const Band bands[] = {
        {0, 60},
        {1, 64},
        {2, 88},
        {3, 144},
        {4, 152},
        {5, 162},
        {6, 146},
        {7, 162},
        {8, 150},
        {10, 150},
        {12, 148},
        {14, 148},
        {15, 162},
        {55, 162},
        {56, 148},
        {58, 148},
        {60, 150},
        {62, 150},
        {64, 146},
        {66, 152},
        {67, 144},
        {68, 124},
        {69, 68},
        {70, 60},
    };
    for (const Band& b : bands) EXPECT_EQ(p[std::size_t(b.s)].tex, b.tex) << "piece " << b.s;

    // 3000 m over 67 bands of 44.78 m; designators a quarter (11.19 m), semi a
    // half (22.39 m).
    float a[3], b[3];
    struct Len {
        int s;
        float len;
    };
    for (const Len& l : {Len{0, 44.78f}, Len{1, 11.19f}, Len{2, 11.19f}, Len{3, 22.39f}, Len{67, 22.39f},
                         Len{68, 11.19f}, Len{69, 11.19f}, Len{70, 44.78f}}) {
        mid(0, l.s, a);
        mid(0, l.s + 1, b);
        EXPECT_NEAR(dist(a, b), l.len, 0.02f) << "band " << l.s;
    }

    // First and last piece on the corners of the strip.
    float lat[4], lon[4], ele[4];
    plot_build_rwy(0, 0, lat, lon, ele, 0);
    for (int k = 0; k < 4; k++) {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, lat[k], lon[k], 100.0);
        const float* got = k < 2 ? p.front().xyz[k] : p.back().xyz[k - 2];
        EXPECT_NEAR(got[0], x, 0.05) << "corner " << k;
        EXPECT_NEAR(got[2], z, 0.05) << "corner " << k;
    }
}

TEST_F(RunwayGeo, SurfacesMarkingsAndNumbers)
{
    struct Case {
        const char* what;
        rwy_spec r;
        std::vector<int> tex;  // every piece, or the first ones when `prefix`
        bool prefix;
        int markings_after;
    };
    const Case cases[] = {
        {"asphalt helipad: one band", {"H1x", 30, 30, 168, 0}, {168, 168}, false, 0},
        {"grass helipad: three bands", {"H1x", 30, 30, 170, 0}, {170, 170, 170, 170}, false, 0},
        {"grass runway: end bands, no markings", {"18x", 300, 30, 164, 3}, {172, 164, 164, 164, 164, 164, 164, 164, 164, 172, 164}, false, 0},
        {"short runway still three bands", {"18x", 40, 30, 162, 0}, {156, 156, 156, 156}, false, 0},
        {"taxiway: surface only", {"xxx", 90, 30, 162, 3}, {156, 156, 156, 156}, false, 0},
        {"concrete: odd slots", {"18x", 900, 30, 163, 1}, {59, 71, 107, 163, 163}, true, 1},
        {"concrete unmarked", {"18x", 90, 30, 163, 0}, {157, 157, 157, 157}, false, 0},
        {"36: number 36, far 18", {"36x", 900, 30, 162, 1}, {58, 70, 142}, true, 1},
        {"00 wraps to 36", {"00x", 900, 30, 162, 1}, {58, 70, 142}, true, 1},
        {"letters L C R", {"01R", 900, 30, 162, 1}, {58, 68, 72}, true, 1},
        {"odd letter falls to line", {"01Q", 900, 30, 162, 1}, {58, 162, 72}, true, 1},
        {"wide precision runway: thr2", {"01C", 3000, 60, 162, 3}, {62, 66, 72, 144}, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vec_apt[0].rwy.clear();
        add(c.r);
        build(false);
        const auto& p = pieces(0);
        if (!c.prefix) {
            ASSERT_EQ(p.size(), c.tex.size());
        }
        ASSERT_GE(p.size(), c.tex.size());
        for (std::size_t s = 0; s < c.tex.size(); s++) EXPECT_EQ(p[s].tex, c.tex[s]) << "piece " << s;
        EXPECT_EQ(vec_apt[0].rwy[0].markings, c.markings_after);
    }
    // A visual runway's far end: number 18 mirrored as 36's reciprocal.
    vec_apt[0].rwy.clear();
    add({"36x", 900, 30, 162, 1});
    build(false);
    const auto& p = pieces(0);
    const std::size_t n = p.size() - 1;  // smax
    EXPECT_EQ(p[n - 1].tex, 58);
    EXPECT_EQ(p[n - 2].tex, 70);
    EXPECT_EQ(p[n - 3].tex, 106);
}

TEST_F(RunwayGeo, DisplacedThresholdsAndBlastPads)
{
    // 300 ft at end 0 (three 30 m bands), about 150 ft at end 1 (two bands).
    add({"18x", 1500, 30, 162, 2, 300.0150f});
    build(false);
    const auto& p = pieces(0);
    const std::size_t n = p.size() - 1;
    EXPECT_EQ(p[0].tex, 52);
    EXPECT_EQ(p[1].tex, 54);
    EXPECT_EQ(p[2].tex, 56);
    EXPECT_EQ(p[3].tex, 60);
    EXPECT_EQ(p[n - 3].tex, 60);
    EXPECT_EQ(p[n - 2].tex, 56);
    EXPECT_EQ(p[n - 1].tex, 52);
    // The fraction as stored, not rounded: about 150 ft.
    const float frac = (vec_apt[0].rwy[0].disp - 300.0f) * 10000.0f;
    EXPECT_NEAR(frac, 150.0f, 0.2f);
    EXPECT_NE(frac, 150.0f);

    // Blast pads shorter than a band still get one; a displaced threshold whose
    // count equals the pad's gets a band of its own, dis3 beside the threshold.
    vec_apt[0].rwy.clear();
    add({"18x", 1500, 30, 163, 2, 60.0060f, 20.0020f});
    build(false);
    const auto& q = pieces(0);
    const std::size_t m = q.size() - 1;
    EXPECT_EQ(q[0].tex, 51);
    EXPECT_EQ(q[1].tex, 57);
    EXPECT_EQ(q[2].tex, 61);
    EXPECT_EQ(q[m - 1].tex, 51);
    EXPECT_EQ(q[m - 2].tex, 57);
    EXPECT_EQ(q[m - 3].tex, 61);

    // Long displaced area after a blast pad: dis1, dis2 ..., dis3.
    vec_apt[0].rwy.clear();
    add({"18x", 1500, 30, 162, 2, 400.0f, 100.0f});
    build(false);
    const auto& r = pieces(0);
    const int want[] = {50, 52, 54, 54, 56, 60};
    for (int s = 0; s < 6; s++) EXPECT_EQ(r[std::size_t(s)].tex, want[s]) << "piece " << s;
}

TEST_F(RunwayGeo, HiddenGroundAndBadRecordsGiveEmptyElements)
{
    const float nan = std::nanf(""), inf = INFINITY;
    struct Case {
        const char* what;
        rwy_spec r;
        int ground;
    };
    const Case cases[] = {
        {"ground hidden", {"18x", 1500, 30}, 0},
        {"length not a number", {"18x", nan, 30}, 1},
        {"width infinite", {"18x", 1500, inf}, 1},
        {"width zero", {"18x", 1500, 0}, 1},
        {"displacement past integer range", {"18x", 1500, 30, 162, 3, 3.0e10f}, 1},
        {"blast not a number", {"18x", 1500, 30, 162, 3, 0.0f, nan}, 1},
        {"too many pieces", {"18x", 3000, 0.001f}, 1},
        {"huge length", {"18x", 1.0e30f, 30}, 1},
        {"negative length", {"18x", -1500, 30}, 1},
        {"blast pads cancelling a negative length", {"18x", -60.96f, 30, 162, 3, 0, 100.0100f}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ren.ground_is_vis = c.ground;
        vec_apt[0].rwy.clear();
        add(c.r);
        vec_apt[0].rwy[0].code = 0;  // every light set it could have
        build();
        ASSERT_EQ(vec_rwy_geo.size(), 1u);
        EXPECT_TRUE(pieces(0).empty());
        EXPECT_TRUE(lights(0).empty());
        EXPECT_EQ(in_runway(0, -1, 1, 0.0f, 0.0f), 0);
    }
}

TEST_F(RunwayGeo, DisplacedThresholdLongerThanTheStripStaysInRange)
{
    // 1e9 ft of displaced threshold on a 10 cm strip: the band count is held
    // to the piece limit and every piece is displaced area.
    add({"18x", 0.1f, 1.0f, 162, 3, 1.0e9f, 0, 0});
    build();
    ASSERT_EQ(pieces(0).size(), 8u);
    for (std::size_t s = 0; s + 1 < pieces(0).size(); s++)  // the last piece is never drawn
        EXPECT_TRUE(pieces(0)[s].tex >= 52 && pieces(0)[s].tex <= 56) << pieces(0)[s].tex;
}

TEST_F(RunwayGeo, FootprintWidenedByFiveMetres)
{
    add({"36x", 2000, 40, 162, 1, 0, 0, 111111, 0.0f});                   // north-south
    add({"xxx", 300, 20, 162, 0, 0, 0, 111111, 90.0f, 40.5f, -119.49f});  // taxiway east of it
    build(false);
    const auto& p = pieces(0);
    const float east = fltmax2(p.front().xyz[1][0], p.back().xyz[1][0]);
    const float zc = 0.5f * (p.front().xyz[1][2] + p.back().xyz[1][2]);
    float t[3];
    mid(1, int(pieces(1).size() / 2), t);
    struct Case {
        const char* what;
        int skip, tways;
        float x, z;
        int want;
    };
    const Case cases[] = {
        {"on the centre line", -1, 0, 0.5f * (p[0].xyz[0][0] + p[0].xyz[1][0]), zc, 1},
        {"4 m east of the edge", -1, 0, east + 4.0f, zc, 1},
        {"6 m east of the edge", -1, 0, east + 6.0f, zc, 0},
        {"beyond the far end", -1, 0, east - 20.0f, p.back().xyz[1][2] - 6.0f, 0},
        {"4 m past the far end", -1, 0, east - 20.0f, p.back().xyz[1][2] - 4.0f, 1},
        {"runway skipped", 0, 1, east - 20.0f, zc, 0},
        {"taxiway without the flag", -1, 0, t[0], t[2], 0},
        {"taxiway with the flag", -1, 1, t[0], t[2], 1},
        {"other airport", -1, 1, east - 20.0f, zc, 0},
    };
    for (const Case& c : cases) {
        const int apt = std::string(c.what) == "other airport" ? 1 : 0;
        EXPECT_EQ(in_runway(apt, c.skip, c.tways, c.x, c.z), c.want) << c.what;
    }
}

}  // namespace
