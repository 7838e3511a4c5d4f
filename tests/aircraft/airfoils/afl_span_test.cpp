// Span efficiency: grid points, held inputs, and the blend inside a cell.
#include <cmath>

#include "tests/aircraft/afl_test_support.h"

namespace {

// Checks ret_e(), which looks up span efficiency by aspect ratio, washout, sweep and taper, in
// that argument order. These four arrays repeat the grid lines of its table, 5 x 3 x 6 x 8 = 720
// points, and must change together with it. The tests first try single points and inputs beyond
// the ends, then the whole grid, then points between grid lines, which are checked against corner
// values taken from ret_e() itself.
const float aspects[5] = {1, 5, 10, 25, 60};
const float washouts[3] = {0, 2, 5};
const float sweeps[6] = {-40, -25, 0, 25, 40, 70};
const float tapers[8] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.7f, 1.0f};

TEST(SpanEfficiency, GridPointsAndHeldInputs)
{
    EXPECT_FLOAT_EQ(ret_e(10, 0, 0, 0.4f), 0.996f);
    // Taper 0.35 lies midway between 0.3 (0.991) and 0.4 (0.996), which gives 0.9935.
    EXPECT_FLOAT_EQ(ret_e(10, 0, 0, 0.35f), 0.9935f);  // half-way along taper
    EXPECT_FLOAT_EQ(ret_e(60, 5, -40, 0), 0.505f);
    EXPECT_FLOAT_EQ(ret_e(10, 5, 25, 0.7f), 1.000f);

    // Each row pushes one input past an end of its axis and pairs it with the same call at that
    // end, for example aspect 100 with 60. The results must be identical, so nothing is
    // extrapolated.
    const struct {
        float in[4], same[4];
    } held[] = {
        {{0.5f, 2, 25, 0.3f}, {1, 2, 25, 0.3f}},
        {{100, 2, 25, 0.3f}, {60, 2, 25, 0.3f}},
        {{10, 2, 25, 1.5f}, {10, 2, 25, 1.0f}},
        {{10, 2, 25, -0.2f}, {10, 2, 25, 0.0f}},
        {{10, -2, 25, 0.3f}, {10, 0, 25, 0.3f}},
        {{10, 7, 25, 0.3f}, {10, 5, 25, 0.3f}},
        {{10, 2, 80, 0.3f}, {10, 2, 70, 0.3f}},
        {{10, 2, -60, 0.3f}, {10, 2, -40, 0.3f}},
    };
    for (const auto& h : held)
        EXPECT_EQ(ret_e(h.in[0], h.in[1], h.in[2], h.in[3]), ret_e(h.same[0], h.same[1], h.same[2], h.same[3]))
            << h.in[0] << " " << h.in[1] << " " << h.in[2] << " " << h.in[3];
}

// The nine reference rows come out exactly; every grid value has three
// decimals and lies in 0.505 .. 1.000, the extremes where the references
// put them.
TEST(SpanEfficiency, ReferenceRowsAndRange)
{
    // Each row gives aspect, washout and sweep, then eight results in the order of tapers.
    const struct {
        float a, w, s, e[8];
    } rows[] = {
        {1, 0, 0, {0.972f, 0.982f, 0.983f, 0.983f, 0.983f, 0.983f, 0.983f, 0.983f}},
        {5, 0, 0, {0.911f, 0.968f, 0.984f, 0.991f, 0.994f, 0.994f, 0.993f, 0.986f}},
        {10, 0, 0, {0.864f, 0.947f, 0.978f, 0.991f, 0.996f, 0.995f, 0.986f, 0.964f}},
        {25, 0, 0, {0.805f, 0.908f, 0.958f, 0.978f, 0.982f, 0.975f, 0.947f, 0.893f}},
        {60, 0, 0, {0.766f, 0.878f, 0.935f, 0.954f, 0.951f, 0.934f, 0.882f, 0.801f}},
        {10, 5, 0, {0.771f, 0.850f, 0.896f, 0.927f, 0.949f, 0.965f, 0.986f, 0.999f}},
        {10, 5, 25, {0.820f, 0.902f, 0.943f, 0.968f, 0.983f, 0.992f, 1.000f, 0.996f}},
        {25, 0, 70, {0.821f, 0.920f, 0.934f, 0.910f, 0.871f, 0.826f, 0.740f, 0.640f}},
        {60, 5, -40, {0.505f, 0.582f, 0.650f, 0.710f, 0.762f, 0.804f, 0.866f, 0.909f}},
    };
    for (const auto& r : rows)
        for (int t = 0; t < 8; t++) EXPECT_EQ(ret_e(r.a, r.w, r.s, tapers[t]), r.e[t]) << r.a << " " << r.w << " " << r.s << " " << t;

    for (float a : aspects)
        for (float w : washouts)
            for (float s : sweeps)
                for (float t : tapers) {
                    const float e = ret_e(a, w, s, t);
                    // A three-decimal value times 1000 is a whole number up to float rounding,
                    // which the 1e-3 allows for.
                    EXPECT_NEAR(e * 1000.0f, std::round(e * 1000.0f), 1e-3f) << a << " " << w << " " << s << " " << t;
                    EXPECT_GE(e, 0.505f);
                    EXPECT_LE(e, 1.000f);
                    // This only says that the minimum occurs nowhere else; that it does occur here
                    // comes from the last reference row. The maximum below works the same way with
                    // the row for 10, 5, 25.
                    if (e == 0.505f) {
                        EXPECT_TRUE(a == 60 && w == 5 && s == -40 && t == 0);
                    }
                    if (e == 1.000f) {
                        EXPECT_TRUE(a == 10 && w == 5 && s == 25 && t == 0.7f);
                    }
                }
}

// Inside a cell the result is the multilinear blend of its 16 corners,
// whatever order the axes are blended in (here aspect first, taper last).
TEST(SpanEfficiency, CellInteriorIsTheBlendOfItsCorners)
{
    // lo holds, per axis, the index of the grid line below x. For the first point, 7 lies between
    // aspects 5 and 10, so lo is 1. It must stay below the last index, because lo + 1 is read too.
    const struct {
        float x[4];
        int lo[4];
    } points[] = {
        {{7.0f, 1.0f, 10.0f, 0.45f}, {1, 0, 2, 4}},
        {{40.0f, 3.5f, -30.0f, 0.05f}, {3, 1, 0, 0}},
        {{2.0f, 4.9f, 55.0f, 0.85f}, {0, 1, 4, 6}},
    };
    const float* axes[4] = {aspects, washouts, sweeps, tapers};
    for (const auto& p : points) {
        float f[4];
        // f is how far x lies across its cell, from 0 to 1; the first point gives 0.4, 0.5, 0.4
        // and 0.5.
        for (int k = 0; k < 4; k++) f[k] = (p.x[k] - axes[k][p.lo[k]]) / (axes[k][p.lo[k] + 1] - axes[k][p.lo[k]]);
        double sum = 0.0;
        // Bit k of c picks the upper or lower grid line on axis k. Corner 5 is upper in aspect and
        // sweep, so for the first point it weighs 0.4 * 0.5 * 0.4 * 0.5 = 0.04. The sixteen
        // weights add up to 1.
        for (int c = 0; c < 16; c++) {
            double wgt = 1.0;
            float at[4];
            for (int k = 0; k < 4; k++) {
                const int hi = (c >> k) & 1;
                wgt *= hi ? f[k] : 1.0 - f[k];
                at[k] = axes[k][p.lo[k] + hi];
            }
            sum += wgt * ret_e(at[0], at[1], at[2], at[3]);
        }
        // The reference sum is kept in double, so the tolerance mainly covers float rounding
        // inside ret_e().
        EXPECT_NEAR(ret_e(p.x[0], p.x[1], p.x[2], p.x[3]), sum, 2e-6) << p.x[0];
    }
}

}  // namespace
