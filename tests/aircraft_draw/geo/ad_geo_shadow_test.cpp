// The ground shadow raster and the aircraft's plan size: image sizes, the
// margin, lifting parts as root-to-tip quadrilaterals, bodies as quads of
// the right winding, the blur, and designs no buffer may be overrun by.
// The plan form and the round body are checked against numpy
// (tests/aircraft_draw/geo/geo_reference.py).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "tests/aircraft_draw/ad_geo_fixture.h"
#include "tests/support/outside_program.h"

namespace {

// Each test writes parts into the global veh[0] and flt[0], calls raster, then checks both the
// returned pixels and the size_x, size_z and size_tot that the same call leaves in veh[0]. The
// sizes are therefore valid only after a raster call, and each belongs to the pix of the last one.
class GeoShadow : public ::testing::Test {
protected:
    void SetUp() override { geo_fixture(); }

    // The unblurred silhouette of aircraft 0 at pix x pix.
    std::vector<unsigned char> raster(int pix)
    {
        // Prefilled with 9, a value that is neither 255 nor 0, so a byte the raster fails to write
        // shows up in the test that checks every byte of the empty image.
        std::vector<unsigned char> img(size_t(pix) * size_t(pix) * 4, 9);
        ad_shadow_raster(0, pix, img.data());
        return img;
    }
};

// Pixels are stored row by row, four bytes each with alpha last: at pix 64, column 2 of row 1 is
// byte 4 * 66 + 3 = 267.
int alpha(const std::vector<unsigned char>& img, int pix, int col, int row)
{
    return img[4 * (size_t(row) * size_t(pix) + size_t(col)) + 3];
}

// Counts pixels of nonzero alpha by stepping through every fourth byte from 3; the colour bytes
// are white even where nothing is drawn, so they can't tell.
int filled(const std::vector<unsigned char>& img)
{
    int n = 0;
    for (size_t i = 3; i < img.size(); i += 4) n += img[i] ? 1 : 0;
    return n;
}

// Columns and rows that hold silhouette: lo, hi of each (inclusive).
struct Box {
    // The starting limits are inverted, so the first silhouette pixel sets all four; an image
    // without any leaves lo above hi.
    int c0 = 1 << 30, c1 = -1, r0 = 1 << 30, r1 = -1;
};

Box box(const std::vector<unsigned char>& img, int pix)
{
    Box b;
    for (int r = 0; r < pix; r++)
        for (int c = 0; c < pix; c++)
            if (alpha(img, pix, c, r)) {
                b.c0 = std::min(b.c0, c);
                b.c1 = std::max(b.c1, c);
                b.r0 = std::min(b.r0, r);
                b.r1 = std::max(b.r1, r);
            }
    return b;
}

// Expected half size once the margin is added. At pix 64, 4 m becomes 4 * 68 / 64 = 4.25 m, so an
// 8 m span covers 64 * 8 / 8.5 = 60.2 pixels and about two stay free on each side. The margin is
// fixed in pixels, so the same aircraft measures larger in a smaller image.
float grown(float v, int pix)
{
    return v * (float(pix + 4) / float(pix));
}

TEST_F(GeoShadow, ImageSideFollowsTheTextureResolution)
{
    // Pairs of setting and side: 32 doubles per step up to 512 at setting 4, and anything outside
    // 0 to 4, negative values included, also gives 512.
    const int want[][2] = {{0, 32}, {1, 64}, {2, 128}, {3, 256}, {4, 512}, {5, 512}, {6, 512}, {-1, 512}, {99, 512}};
    for (const auto& w : want) EXPECT_EQ(ad_shadow_pixdim(w[0]), w[1]) << w[0];
}

TEST_F(GeoShadow, AnAircraftWithoutPartsIsSmallAndTransparent)
{
    for (int pix : {32, 512}) {
        const std::vector<unsigned char> img = raster(pix);
        // With no part to measure, the half sizes rest on a floor of 0.01 m rather than zero; at
        // pix 32 that is 0.01 * 36 / 32 = 0.01125.
        EXPECT_FLOAT_EQ(veh[0].size_x, grown(0.01f, pix));
        EXPECT_FLOAT_EQ(veh[0].size_z, grown(0.01f, pix));
        EXPECT_FLOAT_EQ(veh[0].size_tot, std::sqrt(2.0f) * grown(0.01f, pix));
        // Colour is white even where alpha is 0; only alpha carries the silhouette.
        for (size_t i = 0; i < img.size(); i++) ASSERT_EQ(img[i], (i % 4 == 3) ? 0 : 255) << i;
    }
}

TEST_F(GeoShadow, TheWorkedWingSetsTheSizes)
{
    // root at x 1, tip at x 6, chords 2 and 1, no sweep, arm z 0
    geo_wing(0, 9, 1, 5.0f, 1.0f, 0.0f, 2.0f, 1.0f, 1.0f);
    for (int pix : {32, 512}) {
        raster(pix);
        EXPECT_FLOAT_EQ(veh[0].size_x, grown(6.0f, pix)) << pix;
        // The wing reaches three quarters of its 2 m root chord past the arm, hence 1.5; at pix 32
        // this grows to 1.6875 and the 6 m tip to 6.75.
        EXPECT_FLOAT_EQ(veh[0].size_z, grown(1.5f, pix)) << pix;
        EXPECT_FLOAT_EQ(veh[0].size_tot, std::sqrt(veh[0].size_x * veh[0].size_x + veh[0].size_z * veh[0].size_z));
    }
}

TEST_F(GeoShadow, RectangularWingCastsItsPlanForm)
{
    const int pix = 64;
    // Mirrored halves with a gap between the roots, so the reference gives one rectangle for each
    // in rows 1 and 2, after the sizes in row 0.
    geo_wing(0, 8, 2, 2.5f, -0.5f, 1.0f, 2.0f, 2.0f, -1.0f);
    geo_wing(0, 9, 2, 2.5f, 0.5f, 1.0f, 2.0f, 2.0f, 1.0f);
    const std::vector<unsigned char> img = raster(pix);
    const auto rows = outside_rows(python_reference("tests/aircraft_draw/geo/geo_reference.py", {}, "wing 64 0.5 5 1 2"));
    ASSERT_GE(rows.size(), 3u);
    EXPECT_NEAR(veh[0].size_x, rows[0][0], 1e-5);
    EXPECT_NEAR(veh[0].size_z, rows[0][1], 1e-5);
    for (int r = 0; r < pix; r++)
        for (int c = 0; c < pix; c++) {
            // A pixel must be filled if it lies at least one pixel inside a rectangle and empty if
            // it lies more than one outside both. The band along the edges goes unchecked, since
            // rounding there may fall either way.
            bool inner = false, near = false;
            for (int h = 1; h <= 2; h++) {
                const std::vector<double>& f = rows[h];
                inner = inner || (c >= f[0] + 1 && c + 1 <= f[1] - 1 && r >= f[2] + 1 && r + 1 <= f[3] - 1);
                near = near || (c + 1 > f[0] - 1 && c < f[1] + 1 && r + 1 > f[2] - 1 && r < f[3] + 1);
            }
            if (inner) {
                EXPECT_EQ(alpha(img, pix, c, r), 255) << c << " " << r;
            }
            if (!near) {
                EXPECT_EQ(alpha(img, pix, c, r), 0) << c << " " << r;
            }
        }
}

TEST_F(GeoShadow, AFinWidensTheSizeButFillsNothing)
{
    const int pix = 64;
    geo_wing(0, 18, 1, 2.0f, 0.0f, 8.0f, 2.0f, 1.0f, 1.0f);
    // Set after geo_wing so that these values stand. With a cosine of 0 the span has no width in
    // plan view, yet the chord still counts for size_z: 8 + 0.75 * 2 = 9.5.
    flt[0].cos_act_dihed[18] = 0.0f;  // standing upright
    flt[0].sin_act_dihed[18] = 1.0f;
    const std::vector<unsigned char> img = raster(pix);
    EXPECT_FLOAT_EQ(veh[0].size_z, grown(9.5f, pix));
    EXPECT_FLOAT_EQ(veh[0].size_x, grown(0.01f, pix));
    EXPECT_EQ(filled(img), 0);
}

TEST_F(GeoShadow, ANacelleCantedSidewaysLiesTurned)
{
    const int pix = 128;
    veh_struct& v = veh[0];
    // a thin nacelle 8 m long about its arm, and an upright fin far out that
    // makes the shadow square (10 x 10 m)
    v.part_eq[53] = 1;
    geo_round_body(v.body_X[53], v.body_Y[53], v.body_Z[53], 12, 18, 0.5f, 8.0f, -4.0f);
    // The fin reaches x 10 and z 9.25 + 0.75 = 10, farther than the nacelle at any cant, so the
    // scale is the same in all cases and the pixel lengths can be compared.
    geo_wing(0, 18, 1, 1.0f, 10.0f, 9.25f, 1.0f, 1.0f, 1.0f);
    flt[0].cos_act_dihed[18] = 0.0f;

    struct Case {
        float cant;
        bool long_in_rows;
    } cases[] = {{0.0f, true}, {90.0f, false}, {-90.0f, false}};
    for (const Case& c : cases) {
        v.side_cant_init[0] = c.cant;
        const std::vector<unsigned char> img = raster(pix);
        EXPECT_FLOAT_EQ(v.size_x, grown(10.0f, pix)) << c.cant;
        EXPECT_FLOAT_EQ(v.size_z, grown(10.0f, pix)) << c.cant;
        const Box b = box(img, pix);
        // These are differences of inclusive limits, one less than the pixels covered. With the
        // margin the image spans 20.625 m, or 6.2 pixels per metre, so 8 m covers about 49.6
        // pixels; the tolerance of 2 takes up the rest.
        const int across = c.long_in_rows ? b.c1 - b.c0 : b.r1 - b.r0;
        const int along = c.long_in_rows ? b.r1 - b.r0 : b.c1 - b.c0;
        // 8 m of 20 is about 51 pixels, 1 m about 6
        EXPECT_NEAR(along, 50, 2) << c.cant;
        EXPECT_NEAR(across, 6, 2) << c.cant;
    }
}

// Body 45 as a fan from point a (station 0) to the ring of station 1,
// repeated along the rest of the body; plan-view points (x, z).
struct Pt {
    float x, z;
};

// Writes all 12 stations, so a second call fully replaces the first shape. Every point of station
// 0 is the same, which makes the first quads triangles; from station 1 on the rings are identical,
// so those quads have no area and add nothing to the fill.
void fan_body(veh_struct& v, Pt a, const std::vector<Pt>& ring)
{
    v.part_eq[45] = 1;
    for (int s = 0; s < 12; s++)
        for (int r = 0; r < 18; r++) {
            const Pt q = (s == 0) ? a : ring[size_t(r)];
            v.body_X[45][s][r] = q.x;
            v.body_Y[45][s][r] = 0.0f;
            v.body_Z[45][s][r] = q.z;
        }
}

TEST_F(GeoShadow, CoincidingCornersMakeTrianglesOrNothing)
{
    const int pix = 64;
    veh_struct& v = veh[0];

    // a pointed nose: one corner pair coincides, the quad is a triangle
    std::vector<Pt> ring(18, Pt{-4.0f, 4.0f});
    // Only the edges next to point 0 have any length, so the one triangle has its tip at z -4 and
    // its base from x -4 to 4 at z 4.
    ring[0] = Pt{4.0f, 4.0f};
    fan_body(v, Pt{0.0f, -4.0f}, ring);
    std::vector<unsigned char> img = raster(pix);
    EXPECT_FLOAT_EQ(v.size_x, grown(4.0f, pix));
    EXPECT_FLOAT_EQ(v.size_z, grown(4.0f, pix));
    // the triangle's middle is filled, the box corners beside its tip are not
    EXPECT_EQ(alpha(img, pix, 32, 28), 255);
    // Rows run against z, so the tip is near row 62. Row 56 lies at about z -3.25, where the
    // triangle is less than 3 pixels wide on each side of the middle; columns 6 and 57 are far
    // outside it.
    EXPECT_EQ(alpha(img, pix, 6, 56), 0);
    EXPECT_EQ(alpha(img, pix, 57, 56), 0);
    EXPECT_EQ(alpha(img, pix, 31, 8), 255);
    // The exact area is about 60.2 * 60.2 / 2 = 1800 pixels; the upper limit would catch a fill of
    // the whole square.
    EXPECT_GT(filled(img), 700);  // about half the 60 x 60 square
    EXPECT_LT(filled(img), 2000);

    // a needle: two pairs coincide in every quad; measured, not filled
    fan_body(v, Pt{0.0f, -4.0f}, std::vector<Pt>(18, Pt{3.0f, 5.0f}));
    img = raster(pix);
    EXPECT_EQ(filled(img), 0);
    EXPECT_FLOAT_EQ(v.size_x, grown(3.0f, pix));
    EXPECT_FLOAT_EQ(v.size_z, grown(5.0f, pix));
}

TEST_F(GeoShadow, OnlyOneWindingFills)
{
    const int pix = 64;
    veh_struct& v = veh[0];
    // The same circle of 18 points, 20 degrees apart, run through in opposite directions; only the
    // order differs.
    std::vector<Pt> ccw, cw;
    for (int r = 0; r < 18; r++) {
        const float a = float(r) * 2.0f * 3.14159265f / 18.0f;
        ccw.push_back(Pt{3.0f * std::cos(a), 3.0f * std::sin(a)});
        cw.push_back(Pt{3.0f * std::cos(a), -3.0f * std::sin(a)});
    }
    fan_body(v, Pt{0.0f, 0.0f}, ccw);
    const std::vector<unsigned char> one = raster(pix);
    // Copied now, because v refers to veh[0] and the next raster call overwrites its sizes.
    const float sx = v.size_x, sz = v.size_z;
    fan_body(v, Pt{0.0f, 0.0f}, cw);
    const std::vector<unsigned char> other = raster(pix);
    EXPECT_FLOAT_EQ(v.size_x, sx);
    EXPECT_FLOAT_EQ(v.size_z, sz);
    // the disc of the one winding, nothing of the other
    const int a = filled(one), b = filled(other);
    // The test doesn't fix which direction fills, only that exactly one does. The 18-sided disc of
    // radius 30.1 pixels has an area of about 2790, so 2500 leaves room for edge pixels.
    EXPECT_EQ(std::min(a, b), 0);
    EXPECT_GT(std::max(a, b), 2500);
    const std::vector<unsigned char>& disc = a ? one : other;
    EXPECT_EQ(alpha(disc, pix, 32, 32), 255);
    EXPECT_EQ(alpha(disc, pix, 4, 4), 0);
}

TEST_F(GeoShadow, BlurOfOnePixelMatchesItsTable)
{
    const int pix = 32;
    std::vector<unsigned char> img(size_t(pix) * pix * 4, 255);
    for (size_t i = 3; i < img.size(); i += 4) img[i] = 0;
    // A single opaque pixel at row 10, column 10 exposes the blur's whole footprint.
    img[4 * (10 * pix + 10) + 3] = 255;
    ad_shadow_blur(img.data(), pix);
    // (row, column, alpha)
    const int want[][3] = {{8, 10, 3}, {8, 11, 4}, {8, 12, 1}, {9, 9, 28}, {9, 10, 35}, {9, 11, 9}, {9, 12, 2}, {10, 9, 31}, {10, 10, 42}, {10, 11, 10}, {10, 12, 3}, {11, 9, 31}, {11, 10, 11}, {11, 11, 7}, {11, 12, 2}, {12, 9, 3}, {12, 10, 5}, {12, 11, 2}, {12, 12, 1}};
    // Pixels not in the table must stay exactly 0, so spreading any farther also fails.
    std::vector<int> expect(size_t(pix) * pix, 0);
    for (const auto& w : want) expect[size_t(w[0]) * pix + size_t(w[1])] = w[2];
    for (int r = 0; r < pix; r++)
        for (int c = 0; c < pix; c++) EXPECT_EQ(alpha(img, pix, c, r), expect[size_t(r) * pix + c]) << r << " " << c;
}

TEST_F(GeoShadow, RunawayDesignsStayInsideTheBuffer)
{
    // Static constants, because the lambdas below must capture nothing to convert to plain
    // function pointers.
    static constexpr float inf = std::numeric_limits<float>::infinity();
    static constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    veh_struct& v = veh[0];
    struct Case {
        const char* what;
        void (*set)(veh_struct&);
    } cases[] = {
        {"huge chord", [](veh_struct&) { geo_wing(0, 9, 2, 1.0f, 0.0f, 0.0f, 3.0e38f, 1.0f, 1.0f); }},
        {"too many elements", [](veh_struct& w) { geo_wing(0, 9, 2, 1.0f, 0.0f, 0.0f, 2.0f, 1.0f, 1.0f); w.els[9] = 1000; }},
        {"infinite arm", [](veh_struct& w) { geo_wing(0, 10, 2, 1.0f, 0.0f, 0.0f, 2.0f, 1.0f, 1.0f); w.Xarm[10] = inf; }},
        {"body out of range", [](veh_struct& w) {
             w.part_eq[44] = 1;
             geo_round_body(w.body_X[44], w.body_Y[44], w.body_Z[44], 20, 18, 1.0f, 10.0f, 0.0f);
             w.body_X[44][4][3] = 3.0e38f;
             w.body_Z[44][5][3] = -3.0e38f;
         }},
        {"body not a number", [](veh_struct& w) {
             w.part_eq[45] = 1;
             geo_round_body(w.body_X[45], w.body_Y[45], w.body_Z[45], 12, 18, 1.0f, 10.0f, 0.0f);
             w.body_X[45][4][3] = nan;
             w.body_Z[45][2][2] = inf;
         }},
    };
    for (const Case& c : cases) {
        // Starts each case from a fresh aircraft, or the damaged part of one case would remain in
        // the next.
        geo_fixture();
        c.set(v);
        const std::vector<unsigned char> img = raster(32);  // the sanitizer watches the bounds
        // Only not-a-number is ruled out; an infinite size would pass.
        EXPECT_FALSE(std::isnan(v.size_x)) << c.what;
        EXPECT_FALSE(std::isnan(v.size_z)) << c.what;
    }
}

TEST_F(GeoShadow, RoundBodyNormalsAreRadialAndItsUnwrapFollowsTheArc)
{
    veh_struct& v = veh[0];
    // Each row describes one of the 18 points around the ring: x, y, the three parts of the
    // normal, then the fraction of the arc.
    const auto rows = outside_rows(python_reference("tests/aircraft_draw/geo/geo_reference.py", {}, "cylinder 1.5"));
    ASSERT_GE(rows.size(), 18u);
    v.part_eq[45] = 1;
    for (int s = 0; s < 12; s++)
        for (int r = 0; r < 18; r++) {
            v.body_X[45][s][r] = float(rows[size_t(r)][0]);
            v.body_Y[45][s][r] = float(rows[size_t(r)][1]);
            // Every station has the same ring, spread from z 0 to 10, so one set of reference rows
            // serves them all.
            v.body_Z[45][s][r] = 10.0f * float(s) / 11.0f;
        }
    // Derives the normals and texture coordinates from the body points, so it must follow the loop
    // that fills them.
    load_plane_mesh(0);
    // The two end stations are left out; only those with a neighbour on both sides are compared.
    for (int s = 1; s < 11; s++)
        for (int r = 0; r < 18; r++) {
            for (int x = 0; x < 3; x++)
                EXPECT_NEAR(v.n_xyz[45][s][r][x], rows[size_t(r)][2 + size_t(x)], 1e-5) << s << " " << r;
            // Undoes the mapping onto the texture: 395/1024 gives 0, 520/1024 gives 1 and
            // 457.5/1024 gives 0.5, which can be compared directly with the arc fraction.
            const double frac = (double(v.st[45][s][r][1]) * 1024.0 - 395.0) / 125.0;
            EXPECT_NEAR(frac, rows[size_t(r)][5], 1e-5) << s << " " << r;
        }
}

}  // namespace
