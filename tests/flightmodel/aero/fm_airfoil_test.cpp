// Section coefficients and element force: the table lookup and its angle
// scaling, the slot blend, the finite-span, sideslip, compressibility and
// supersonic treatment, against thin-airfoil, Prandtl-Glauert and
// linearised supersonic theory.
#include "tests/flightmodel/fm_aero_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The tests work on shared globals: each one rebuilds them with aero_fixture and aero_surface,
// overrides the values its formula depends on, then calls a lookup, a section function or
// F_el_force. Angle, speed and direction reach the code under test through flt[0], geometry and
// tables through veh[0], so a value must be written after the fixture and before the call. Most
// tests use one element; those with more check how root and tip are blended along the span.
constexpr int W = 8;  // the wing part the tests use

// Part W with one element whose tables hold their own index as cl, so a
// lookup returns the fractional table index it read at.
void index_tables()
{
    // The fixture goes first because the lines below overwrite parts of what it sets. In the
    // tables the first index is root or tip and the second the Reynolds number slot. All four are
    // filled alike, so the choice of slot cannot change an answer.
    aero_fixture();
    aero_surface(W, 1, 5.0f, 1.0f, 0, 0, 0);
    int i = 0;
    for (int RT = 0; RT < 2; RT++)
        for (int Re = 0; Re < 2; Re++) {
            for (i = 0; i < AFL_ALPHAS; i++) veh[0].afl[W].cl[RT][Re][i] = float(i);
            // A zero intercept puts the zero-lift angle at 0 degrees, so scaling an angle about it
            // is a plain multiplication.
            veh[0].afl[W].clB[RT][Re] = 0.0f;
            veh[0].afl[W].clM[RT][Re] = 0.1f;
        }
    // A ratio of 1 leaves the angle unscaled, and a stall angle of 1000 keeps the stall flag out
    // of the way even for the 500 degree row. Tests that need scaling or stall override these
    // after the call.
    veh[0].al_D_al0[W] = 1.0f;
    veh[0].alpha_max[W] = 1000.0f;
}

float lookup_cl(float alpha)
{
    float cl, cd, cm;
    subsonic_co_lookup(alpha, &cl, &cd, &cm, W, 0, 0, 0, 0);
    return cl;
}

void subsonic(float alpha, float mach, float* cl, float* cd, float* cm)
{
    // Fco_subsonic has no angle argument and reads it from alpha_el, so it must be stored first.
    // The three zeros in the call are the control increments, which leaves the bare section.
    flt[0].alpha_el[W][0][0] = alpha;
    Fco_subsonic(0.12f, veh[0].afl[W].mach_div[0], mach, 0, 0, 0, cl, cd, cm, W, 0, 0);
}

TEST(Airfoil, LookupAnglesMapOntoTheNonUniformTable)
{
    index_tables();
    const struct {
        float alpha, index;
    } rows[] = {{-180, 0}, {-20, 160}, {0, 360}, {20, 560}, {180, 719}, {-100, 80}, {-19.95f, 160.5f}, {5.55f, 415.5f}, {100.25f, 640.25f}, {500, 719}, {-500, 0}};
    for (const auto& r : rows) EXPECT_NEAR(lookup_cl(r.alpha), r.index, 2e-3f) << r.alpha;
}

TEST(Airfoil, ScaledAngleBelowTwentyDegreesTrueAngleFromNinety)
{
    index_tables();
    veh[0].al_D_al0[W] = 0.5f;
    flt[0].Q_centroid_MULT[W][0] = 1.0f;
    // (the index tables' "lift" rises along the whole circle: at the scaled
    // angles below zero it stands against the straight curve's, so the
    // induced angle, which follows the lift, takes nothing off there)
    const struct {
        // alpha is the true angle passed in, al the angle the table should be read at. Between 20
        // and 90 degrees the two are blended linearly: 55 is half way, so it reads at the mean of
        // 27.5 and 55, which is 41.25.
        float alpha, al;
    } rows[] = {
        {10, 5},
        {20, 10},
        {-20, -20},
        {55, (27.5f + 55.0f) / 2},
        {90, 90},
        {120, 120},
        {-55, -41.25f},
    };
    for (const auto& r : rows) {
        const float al = r.al;
        // Turns the expected angle into a table index with the same three pieces as the table's
        // spacing. An angle of 41.25 gives 21.25 + 560 = 581.25, and -41.25 gives 138.75.
        const float expect = al < -20 ? al + 180 : al < 20 ? (al + 20) * 10 + 160
                                                           : al - 20 + 560;
        EXPECT_NEAR(lookup_cl(r.alpha), expect, 2e-3f) << r.alpha;
    }
}

// A wing's induced angle follows the lift its section makes: along the
// straight part of the curve the table is read at the scaled angle; where
// the curve bends over toward the stall less is taken off, and past the
// stall, where the lift falls, less again, so the lift read falls further.
// The curve: 0.1 per degree to 10, then 0.02 per degree to its stall at 15,
// falling 0.1 per degree beyond; the angle scaled to 0.8.
TEST(Airfoil, InducedAngleFollowsTheSectionsLift)
{
    aero_fixture();
    aero_surface(W, 1, 5.0f, 1.0f, 0, 0, 0);
    auto curve = [](float al) {
        const float a = std::fabs(al);
        const float cl = a <= 10.0f ? 0.1f * a : a <= 15.0f ? 1.0f + 0.02f * (a - 10.0f) : 1.1f - 0.1f * (a - 15.0f);
        // Mirroring the curve makes it odd, so it passes through zero at 0 degrees in agreement
        // with the zero clB below, and the row at -15 must give exactly the opposite of the row at
        // 15.
        return al < 0.0f ? -cl : cl;
    };
    for (int RT = 0; RT < 2; RT++)
        for (int Re = 0; Re < 2; Re++) {
            aero_table(
                W, RT, Re, curve, [](float) { return 0.01f; }, [](float) { return 0.0f; });
            // The slope has to match the curve's straight part, because the induced angle is
            // scaled by the ratio of the lift read to the lift this line would give: at 12
            // degrees, 1.04 against 1.2.
            veh[0].afl[W].clM[RT][Re] = 0.1f;
            veh[0].afl[W].clB[RT][Re] = 0.0f;
        }
    veh[0].al_D_al0[W] = 0.8f;
    veh[0].alpha_max[W] = 1000.0f;
    flt[0].Q_centroid_MULT[W][0] = 1.0f;
    const struct {
        float alpha, cl;
    } rows[] = {
        {10, 0.8f},              // straight: read at 8
        {15, 1.048f},            // bent: read at 15 - 3 x 1.04 / 1.2 = 12.4, not at 12
        {-15, -1.048f},          // alike below zero
        {19, 1.1f - 0.13f},      // stalled: read at 19 - 3.8 x 1.08 / 1.52 = 16.3, not at 15.2
    };
    for (const auto& r : rows) EXPECT_NEAR(lookup_cl(r.alpha), r.cl, 2e-3f) << r.alpha;
}

TEST(Airfoil, NoLiftEffectivenessLeavesTheZeroLiftAngleAndHalvesTheInducedDragDivisor)
{
    aero_fixture();
    aero_surface(W, 1, 5.0f, 1.0f, 0, 0, 0);
    aero_table(
        W, 0, 0, [](float) { return 0.5f; }, [](float) { return 0.01f; }, [](float) { return -0.1f; });
    // Copies both Reynolds number slots of the root to the tip, so blending along the span leaves
    // the values unchanged.
    std::memcpy(veh[0].afl[W].cl[1], veh[0].afl[W].cl[0], sizeof veh[0].afl[W].cl[0]);
    std::memcpy(veh[0].afl[W].cd[1], veh[0].afl[W].cd[0], sizeof veh[0].afl[W].cd[0]);
    std::memcpy(veh[0].afl[W].cm[1], veh[0].afl[W].cm[0], sizeof veh[0].afl[W].cm[0]);
    // one lift curve: zero lift at -2 degrees
    for (int RT = 0; RT < 2; RT++)
        for (int Re = 0; Re < 2; Re++) {
            // Zero lift falls where 0.1 x alpha + 0.2 = 0, at -2 degrees. That angle sits at index
            // 160 + 18 x 10 = 340 of the table.
            veh[0].afl[W].clM[RT][Re] = 0.1f;
            veh[0].afl[W].clB[RT][Re] = 0.2f;
        }
    // Only the slot that lookup_cl reads becomes an index table; it is filled with the constant
    // lift again before the drag check.
    for (int i = 0; i < AFL_ALPHAS; i++) veh[0].afl[W].cl[0][0][i] = float(i);
    // With a multiplier of 0 the whole difference from the zero-lift angle is taken off, so 8 and
    // -15 degrees must both read the same entry.
    flt[0].Q_centroid_MULT[W][0] = 0.0f;
    EXPECT_NEAR(lookup_cl(8.0f), 340.0f, 1e-3f);  // -2 degrees
    EXPECT_NEAR(lookup_cl(-15.0f), 340.0f, 1e-3f);

    // the induced drag of a constant section cl of 0.5 at no lift effectiveness
    aero_table(
        W, 0, 0, [](float) { return 0.5f; }, [](float) { return 0.01f; }, [](float) { return -0.1f; });
    float cl, cd, cm;
    veh[0].AR[W] = 8.0f;
    veh[0].e[W] = 1.0f;
    subsonic(6.0f, 0.0f, &cl, &cd, &cm);
    // Lift and moment are multiplied away by the zero effectiveness, while the induced drag below
    // still comes from the section's own cl of 0.5, taken before that multiplication.
    EXPECT_EQ(cl, 0.0f);
    EXPECT_EQ(cm, 0.0f);
    // The divisor is held at half its full value instead of falling to zero with the
    // effectiveness. Here 0.25 / (3.1416 x 8 x 0.5) = 0.0199, which with the profile drag of 0.01
    // makes 0.0299.
    EXPECT_NEAR(cd, 0.01f + 0.25f / (float(M_PI) * 8.0f * 0.5f), 1e-6f);
}

TEST(Airfoil, SlatStretchesTheCurveTheLiftAndTheStallAngle)
{
    index_tables();
    veh[0].alpha_max[W] = 10.0f;
    veh[0].slat_effect[W] = 1.25f;
    flt[0].slat_rat = 1.0f;
    const struct {
        int slat;
        float alpha, cl;
        int stalled;
    } rows[] = {
        {1, 10.0f, 440.0f * 1.25f, 0},  // looked up at 8 degrees
        {1, 15.0f, 480.0f * 1.25f, 0},  // 12 < 12.5
        {1, 16.0f, 488.0f * 1.25f, 1},  // 12.8 > 12.5
        {0, 10.0f, 460.0f, 0},
        {0, 11.0f, 470.0f, 1},
    };
    for (const auto& r : rows) {
        veh[0].slat[W][0] = r.slat;
        EXPECT_NEAR(lookup_cl(r.alpha), r.cl, 2e-2f) << r.slat << " " << r.alpha;
        EXPECT_EQ(flt[0].stalled[W], r.stalled) << r.slat << " " << r.alpha;
    }
    // half out: a stretch of 1.125
    veh[0].slat[W][0] = 1;
    // The stretch grows linearly with slat travel, 1 + 0.5 x 0.25 = 1.125, so 9 degrees is again
    // looked up at 8.
    flt[0].slat_rat = 0.5f;
    EXPECT_NEAR(lookup_cl(9.0f), 440.0f * 1.125f, 2e-2f);
}

TEST(Airfoil, FlatLiftCurveAndNonFiniteAngleStayInsideTheTable)
{
    index_tables();
    // The zero-lift angle is -clB / clM, which a flat curve would turn into a division by zero.
    // The intercept is left non-zero so that the case is a real one.
    veh[0].afl[W].clM[0][0] = 0.0f;
    veh[0].afl[W].clB[0][0] = 0.3f;
    veh[0].al_D_al0[W] = 0.5f;
    // With the zero-lift angle at 0 and a ratio of 0.5, 10 degrees is read at 5, which is index
    // 160 + 25 x 10 = 410.
    EXPECT_NEAR(lookup_cl(10.0f), 410.0f, 1e-3f);  // zero-lift angle taken as 0
    // A NaN passes through ordinary range comparisons, so limiting the angle alone need not stop
    // it from becoming a table index. Infinities only have to land somewhere inside the table,
    // while NaN is pinned below to the entry for 0 degrees.
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
    for (float a : bad) {
        const float cl = lookup_cl(a);
        EXPECT_TRUE(std::isfinite(cl)) << a;
        EXPECT_GE(cl, 0.0f);
        EXPECT_LE(cl, 719.0f);
    }
    EXPECT_NEAR(lookup_cl(std::numeric_limits<float>::quiet_NaN()), 360.0f, 1e-3f);
}

TEST(Airfoil, OnlySlotsWithAirfoilsOfTheirOwnAreRead)
{
    aero_fixture();
    aero_surface(W, 2, 5.0f, 1.0f, 0, 0, 0);
    // four different constant tables; with one name everywhere only the
    // root's first is read
    const float val[2][2] = {{0.1f, 0.2f}, {0.3f, 0.4f}};
    for (int RT = 0; RT < 2; RT++)
        for (int Re = 0; Re < 2; Re++) {
            const float c = val[RT][Re];
            aero_table(
                W, RT, Re, [c](float) { return c; }, [](float) { return 0.0f; }, [](float) { return 0.0f; });
        }
    veh[0].afl[W].re_num[0][0] = veh[0].afl[W].re_num[1][0] = 0.0f;
    // The slots span Reynolds numbers 0 to 1000, so a speed of 0 selects purely the first and the
    // 1e9 used at the end lies far beyond the second.
    veh[0].afl[W].re_num[0][1] = veh[0].afl[W].re_num[1][1] = 1000.0f;
    veh[0].cl_D_cl0[W] = 1.0f;
    flt[0].frame_ice = 0.0f;
    flt[0].v_el[W][1][0] = 0.0f;  // Reynolds number 0: the first slots
    struct row {
        const char *r0, *r1, *t0, *t1;
        // The middle of the second of two elements lies at (1 + 0.5) / 2 = 0.75 of the span. With
        // a tip airfoil of its own the second row gives 0.1 + 0.75 x 0.2 = 0.25.
        float cl;  // element 1 of 2: root + 0.75 (tip - root)
    };
    const row rows[] = {
        {"a", "a", "a", "a", 0.1f},
        {"a", "a", "b", "b", 0.1f + 0.75f * (0.3f - 0.1f)},
        {"a", "b", "a", "a", 0.1f},
    };
    for (const row& r : rows) {
        std::strcpy(veh[0].Rafl0[W], r.r0);
        std::strcpy(veh[0].Rafl1[W], r.r1);
        std::strcpy(veh[0].Tafl0[W], r.t0);
        std::strcpy(veh[0].Tafl1[W], r.t1);
        flt[0].alpha_el[W][1][0] = 3.0f;
        float cl, cd, cm;
        Fco_subsonic(0.12f, 2.0f, 0.0f, 0, 0, 0, &cl, &cd, &cm, W, 1, 0);
        EXPECT_NEAR(cl, r.cl, 1e-6f) << r.r0 << r.r1 << r.t0 << r.t1;
    }
    // at the top Reynolds number the second slot of a root with its own second airfoil
    std::strcpy(veh[0].Tafl0[W], "a");
    std::strcpy(veh[0].Tafl1[W], "a");
    std::strcpy(veh[0].Rafl1[W], "b");
    flt[0].v_el[W][1][0] = 1e9f;
    float cl, cd, cm;
    // Mach number is a separate argument and stays 0, so the huge speed affects only the Reynolds
    // number. The root reads its second table, 0.2, while the tip, named like the root's first
    // airfoil, reads the root's 0.1 and not its own 0.3, giving 0.125.
    Fco_subsonic(0.12f, 2.0f, 0.0f, 0, 0, 0, &cl, &cd, &cm, W, 1, 0);
    EXPECT_NEAR(cl, 0.2f + 0.75f * (0.1f - 0.2f), 1e-6f);
}

TEST(Airfoil, SideslipShortensTheSpanOfHorizontalSurfacesOnly)
{
    aero_fixture();
    aero_surface(W, 1, 5.0f, 1.0f, 0, 0, 0);
    for (int RT = 0; RT < 2; RT++)
        for (int Re = 0; Re < 2; Re++)
            aero_table(
                W, RT, Re, [](float) { return 0.5f; }, [](float) { return 0.0f; }, [](float) { return 0.0f; });
    veh[0].AR[W] = 4.0f;
    veh[0].e[W] = 1.0f;
    const struct {
        float beta, dihed, ar;
    } rows[] = {{0, 0, 4.0f}, {90, 0, 0.25f}, {-90, 0, 0.25f}, {90, 90, 4.0f}, {30, 90, 4.0f}, {60, 0, 4.0f + 0.5f * (0.25f - 4.0f)}};
    for (const auto& r : rows) {
        flt[0].beta = r.beta;
        veh[0].dihednow[W] = r.dihed;
        float cl, cd, cm;
        subsonic(2.0f, 0.0f, &cl, &cd, &cm);
        // The tables have no profile drag, so cd is the induced drag alone and reveals the aspect
        // ratio used: 0.0199 at 4 and 0.318 at 0.25.
        EXPECT_NEAR(cd, 0.25f / (float(M_PI) * r.ar), 1e-5f) << r.beta << " " << r.dihed;
    }
}

TEST(Airfoil, CompressibilityFollowsPrandtlGlauertUpToMachPoint85)
{
    aero_fixture();
    aero_surface(W, 1, 5.0f, 1.0f, 0, 0, 0);
    veh[0].afl[W].mach_div[0] = veh[0].afl[W].mach_div[1] = 2.0f;  // no drag rise
    float cl0, cd0, cm0;
    subsonic(4.0f, 0.0f, &cl0, &cd0, &cm0);
    // The incompressible lift is a divisor below, so the test stops here if it is too small to
    // give a meaningful ratio.
    ASSERT_GT(cl0, 0.1f);
    for (float M : {0.3f, 0.5f, 0.8f, 0.85f}) {
        float cl, cd, cm;
        subsonic(4.0f, M, &cl, &cd, &cm);
        const double pg = 1.0 / std::sqrt(1.0 - double(M) * M);
        EXPECT_NEAR(cl / cl0, pg, 1e-4) << M;
        EXPECT_NEAR(cm / cm0, pg, 1e-4) << M;
    }
    float c85[3], c90[3];
    veh[0].afl[W].mach_div[0] = veh[0].afl[W].mach_div[1] = 0.7f;  // with drag rise
    subsonic(4.0f, 0.85f, &c85[0], &c85[1], &c85[2]);
    subsonic(4.0f, 0.9f, &c90[0], &c90[1], &c90[2]);
    // Exact equality holds because the Mach number is capped at 0.85, for the drag rise as well as
    // for the lift and moment factor. The factor stays at 1 / sqrt(1 - 0.7225) = 1.898.
    for (int q = 0; q < 3; q++) EXPECT_EQ(c90[q], c85[q]);
    EXPECT_NEAR(c90[0] / cl0, 1.898, 1e-3);
}

TEST(Airfoil, ThinAirfoilTablesGiveTwoPiAlpha)
{
    aero_fixture();
    aero_surface(W, 1, 5.0f, 1.0f, 0, 0, 0);
    veh[0].al_D_al0[W] = 1.0f;
    // Angles such as 0.37 and -1.05 fall between table entries, where linear interpolation of a
    // straight line adds no error beyond rounding. At 6 degrees theory gives a cl of 0.658.
    for (float a : {-10.0f, -7.3f, -1.05f, 0.0f, 0.37f, 3.37f, 6.0f, 9.99f}) {
        float cl, cd, cm;
        subsonic_co_lookup(a, &cl, &cd, &cm, W, 0, 0, 0, 0);
        EXPECT_NEAR(cl, 2.0 * M_PI * a * M_PI / 180.0, 2e-5) << a;
    }
}

TEST(Airfoil, SupersonicDoubleWedgeFloorAndZeroIncidence)
{
    aero_fixture();
    aero_surface(W, 1, 5.0f, 1.0f, 0, 0, 0);
    const float trat = 0.05f;
    const float d = std::atan(trat);
    // Below Mach 1.1 the wave term uses the value for 1.1, sqrt(0.21) = 0.458, so all three Mach
    // numbers give the same drag. Without that floor Mach 1 would divide by zero. With a
    // half-angle of 0.04996 the cd is 0.0218 + 0.0046 = 0.0264.
    for (float M : {1.0f, 1.05f, 1.1f}) {
        flt[0].alpha_el[W][0][0] = 0.0f;
        float cl, cd, cm;
        Fco_supersonic(trat, M, 0, 0, 0, &cl, &cd, &cm, W, 0, 0);
        const float beta = std::sqrt(1.1f * 1.1f - 1.0f);
        EXPECT_NEAR(beta, 0.458f, 1e-3f);
        EXPECT_NEAR(cl, 0.0f, 1e-7f) << M;
        EXPECT_NEAR(cm, 0.0f, 1e-7f) << M;
        EXPECT_NEAR(cd, 4.0f * d * std::sin(d) / beta + 0.0046f, 1e-6f) << M;
    }
    // control increments on wing parts, none on blades
    flt[0].alpha_el[W][0][0] = 0.0f;
    float cl, cd, cm;
    Fco_supersonic(trat, 2.0f, 0.1f, 0.01f, -0.02f, &cl, &cd, &cm, W, 0, 0);
    EXPECT_NEAR(cl, 0.1f, 1e-6f);
    flt[0].alpha_el[3][0][1] = 0.0f;
    Fco_supersonic(trat, 2.0f, 0.1f, 0.01f, -0.02f, &cl, &cd, &cm, 3, 0, 1);
    EXPECT_NEAR(cl, 0.0f, 1e-6f);
}

TEST(Airfoil, SupersonicSectionMatchesLinearisedDoubleWedgeTheory)
{
    aero_fixture();
    aero_surface(W, 1, 5.0f, 1.0f, 0, 0, 0);
    for (double M : {1.5, 2.0, 2.5, 3.0})
        for (double tc : {0.02, 0.05})
            for (double a_deg : {0.5, 1.0, 2.0}) {
                flt[0].alpha_el[W][0][0] = float(a_deg);
                float cl, cd, cm;
                Fco_supersonic(float(tc), float(M), 0, 0, 0, &cl, &cd, &cm, W, 0, 0);
                const double b = std::sqrt(M * M - 1.0);
                const double a = a_deg * M_PI / 180.0;
                const double d = std::atan(tc);
                const double cl_th = 4.0 * a / b;
                const double cdw_th = 4.0 * (a * a + d * d) / b;
                // Ratios are compared because lift and wave drag vary widely over the grid. The 3
                // percent leaves room for terms of higher order than linear theory, which stay
                // small at these thin sections and low angles.
                EXPECT_NEAR(cl / cl_th, 1.0, 0.03) << M << " " << tc << " " << a_deg;
                // The constant 0.0046 is taken off first, since the theory covers wave drag only.
                EXPECT_NEAR((cd - 0.0046) / cdw_th, 1.0, 0.03) << M << " " << tc << " " << a_deg;
            }
}


TEST(Airfoil, DamagedAircraftValuesGiveFiniteCoefficients)
{
    aero_fixture();
    aero_surface(W, 2, 5.0f, 1.0f, 0, 0, 0);
    struct row {
        float AR, e, slat_effect, mu;
    };
    // Each row zeroes one quantity that can end up as a divisor: aspect ratio, span efficiency,
    // slat stretch and air viscosity. The slat is fully out so that its factor really becomes 0,
    // and the speed is 0 so that zero viscosity faces 0 / 0 in the Reynolds number.
    const row rows[] = {{0.0f, 0.9f, 1.0f, 1.8e-5f}, {8.0f, 0.0f, 1.0f, 1.8e-5f}, {8.0f, 0.9f, 0.0f, 1.8e-5f}, {8.0f, 0.9f, 1.0f, 0.0f}};
    for (const row& r : rows) {
        veh[0].AR[W] = r.AR;
        veh[0].e[W] = r.e;
        veh[0].slat[W][1] = 1;
        veh[0].slat_effect[W] = r.slat_effect;
        flt[0].slat_rat = 1.0f;
        con.planet_mu_air = r.mu;
        flt[0].v_el[W][1][0] = 0.0f;
        flt[0].beta = 30.0f;
        flt[0].alpha_el[W][1][0] = 5.0f;
        float cl, cd, cm;
        Fco_subsonic(0.12f, 0.8f, 0.3f, 0, 0, 0, &cl, &cd, &cm, W, 1, 0);
        EXPECT_TRUE(std::isfinite(cl) && std::isfinite(cd) && std::isfinite(cm))
            << r.AR << " " << r.e << " " << r.slat_effect << " " << r.mu;
    }
}

TEST(ElementForce, TurnsSectionCoefficientsIntoFlightPathForces)
{
    aero_fixture();
    aero_surface(W, 2, 4.0f, 1.5f, 0, 0, 0);
    veh[0].afl[W].mach_div[0] = veh[0].afl[W].mach_div[1] = 2.0f;
    const int el = 1;
    struct row {
        float V, del_dir;
    };
    const row rows[] = {{40.0f, 0.0f}, {40.0f, 90.0f}, {40.0f, -30.0f}, {0.0f, 0.0f}, {0.0f, 45.0f}};
    for (const row& r : rows) {
        flt[0].alpha_el[W][el][0] = 5.0f;
        flt[0].v_el[W][el][0] = r.V;
        flt[0].del_dir[W][el][0] = r.del_dir;
        float cl, cd, cm;
        // Repeats the section calculation with the inputs F_el_force should derive for itself,
        // including Mach as speed over lcl_a. The drag divergence argument of 2.0 must match the
        // mach_div set above for the two to agree.
        Fco_subsonic(0.12f, 2.0f, r.V / con.lcl_a, 0.02f, 0.001f, 0.0f, &cl, &cd, &cm, W, el, 0);
        float lift, drag, momt;
        const float ret = F_el_force(0.02f, 0.001f, 0.0f, &lift, &drag, &momt, W, el, 0);
        const float qS = 0.5f * con.lcl_r_met * r.V * r.V * veh[0].s[W][el];
        const float dd = r.del_dir * con.degtorad;
        // The return value is the section cl before it is turned through del_dir, so it is the
        // same for any direction of the local flow.
        EXPECT_EQ(ret, cl);
        EXPECT_NEAR(lift, (cl * std::cos(dd) + cd * std::sin(dd)) * qS, 1e-3f) << r.V << " " << r.del_dir;
        EXPECT_NEAR(drag, (cd * std::cos(dd) - cl * std::sin(dd)) * qS, 1e-3f) << r.V << " " << r.del_dir;
        EXPECT_NEAR(momt, cm * qS * veh[0].mac[W][el], 1e-3f);
        if (r.V == 0.0f) {
            EXPECT_EQ(lift, 0.0f);
            EXPECT_EQ(drag, 0.0f);
            EXPECT_EQ(momt, 0.0f);
        }
        if (r.del_dir == 0.0f) {
            // Exact comparison of floats works only if the factors are multiplied in the same
            // order as in F_el_force, which is why qS is not reused here.
            EXPECT_EQ(lift, cl * (veh[0].s[W][el] * r.V * r.V * con.lcl_r_met * 0.5f));
        }
        // With the local flow turned by a right angle the two axes change places: section drag
        // acts as lift, and section lift as negative drag.
        if (r.del_dir == 90.0f) {
            EXPECT_NEAR(lift, cd * qS, 1e-3f);
            EXPECT_NEAR(drag, -cl * qS, 1e-3f);
        }
    }
}

TEST(ElementForce, SwitchesToTheWedgeAtMachOneAndBlendsThicknessAlongTheSpan)
{
    aero_fixture();
    aero_surface(W, 4, 4.0f, 1.0f, 0, 0, 0);
    veh[0].afl[W].t_rat[0] = 0.02f;
    veh[0].afl[W].t_rat[1] = 0.10f;
    for (int el = 0; el < 4; el++) {
        flt[0].alpha_el[W][el][0] = 0.0f;
        flt[0].del_dir[W][el][0] = 0.0f;
        // Dividing the speed by itself gives exactly 1, so this checks that the boundary belongs
        // to the supersonic branch.
        flt[0].v_el[W][el][0] = con.lcl_a;  // exactly Mach 1
        float lift, drag, momt;
        F_el_force(0, 0, 0, &lift, &drag, &momt, W, el, 0);
        // Thickness is taken at the middle of each element: 0.03, 0.05, 0.07 and 0.09 from root to
        // tip.
        const float t = 0.02f + (el + 0.5f) * 0.08f / 4.0f;
        float cl, cd, cm;
        Fco_supersonic(t, 1.0f, 0, 0, 0, &cl, &cd, &cm, W, el, 0);
        const float qS = 0.5f * con.lcl_r_met * con.lcl_a * con.lcl_a * veh[0].s[W][el];
        EXPECT_NEAR(drag, cd * qS, 1e-3f * cd * qS) << el;
    }
    // a part without elements takes the mean of root and tip
    veh[0].els[W] = 0;
    flt[0].v_el[W][0][0] = 2.0f * con.lcl_a;
    float lift, drag, momt;
    F_el_force(0, 0, 0, &lift, &drag, &momt, W, 0, 0);
    float cl, cd, cm;
    Fco_supersonic(0.06f, 2.0f, 0, 0, 0, &cl, &cd, &cm, W, 0, 0);
    EXPECT_NEAR(drag, cd * 0.5f * con.lcl_r_met * sqr(2.0f * con.lcl_a) * veh[0].s[W][0], 1e-2f);
}

}  // namespace
