// Control-surface increments: drag-only brakes, the halved lift of spoilers
// and speed brakes, smoothness, flaps at full and partial travel, a blown-off
// flap, and the flap lift-ratio curve.
#include "tests/flightmodel/fm_aero_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm_controls_test {

namespace {

// The tests ask set_con_eff for the increments of one surface at a time on element 1 and compare
// them with the formula written out by hand. control_fixture rebuilds the shared veh[0] and
// flt[0], so a test changes geometry, slopes or failures only after calling it. The kind numbers
// follow the order of the arrays in surfaces_everywhere, from 0 for the first aileron to 8 for the
// speed brake.
constexpr int W = 10;  // wing 2 left

// Part n with every kind of surface over its whole span at a chord ratio of
// crat (a constant chord, so the ratio is the same everywhere).
void surfaces_everywhere(int n, float crat)
{
    veh_struct& v = veh[0];
    v.els[n] = 4;
    v.Croot[n] = v.Ctip[n] = 2.0f;
    float* elR[] = {v.ail1_elR, v.ail2_elR, v.spo1_elR, v.spo2_elR, v.yawb_elR, v.elev_elR, v.rudd_elR, v.flap_elR, v.sbrk_elR};
    float* elT[] = {v.ail1_elT, v.ail2_elT, v.spo1_elT, v.spo2_elT, v.yawb_elT, v.elev_elT, v.rudd_elT, v.flap_elT, v.sbrk_elT};
    // Chord ratios are single values for the whole aircraft, while the spanwise limits are held
    // per part. Calling this for a second part therefore replaces the ratios of the first.
    float* crR[] = {&v.ail1_cratR, &v.ail2_cratR, &v.spo1_cratR, &v.spo2_cratR, &v.yawb_cratR, &v.elev_cratR, &v.rudd_cratR, &v.flap_cratR, &v.sbrk_cratR};
    float* crT[] = {&v.ail1_cratT, &v.ail2_cratT, &v.spo1_cratT, &v.spo2_cratT, &v.yawb_cratT, &v.elev_cratT, &v.rudd_cratT, &v.flap_cratT, &v.sbrk_cratT};
    for (int k = 0; k < 9; k++) {
        elR[k][n] = 0.0f;
        // Limits of 0 and 4 enclose all four elements, so element 1 is fully covered and no
        // partial-coverage factor enters the expected values.
        elT[k][n] = 4.0f;
        *crR[k] = *crT[k] = crat;
    }
}

struct incs {
    // The increments are added to what the caller passes in, so starting from zero leaves the
    // surface's own contribution.
    float al = 0, cl = 0, cd = 0, cm = 0;
};

incs effect(int en, int kind, float def, int is_end)
{
    incs r;
    set_con_eff(en, 1, kind, def, &r.al, &r.cl, &r.cd, &r.cm, "test", is_end);
    return r;
}

void control_fixture(float crat = 0.3f)
{
    aero_fixture();
    for (int n : {W, 18}) {
        surfaces_everywhere(n, crat);
        for (int RT = 0; RT < 2; RT++)
            for (int Re = 0; Re < 2; Re++) veh[0].afl[n].clM[RT][Re] = 0.1f;
        veh[0].al_D_al0[n] = 0.8f;
    }
    // Smoothness 2 has a multiplier of 1, which keeps it out of the formulas in the other tests.
    veh[0].con_smooth = 2;
}

TEST(Controls, NoDeflectionAddsNothing)
{
    control_fixture();
    for (int kind = 0; kind <= 9; kind++) {
        incs r;
        // Distinct non-zero starting values show both an accidental overwrite and an accidental
        // addition. Negative zero must count as no deflection too.
        r.al = 1;
        r.cl = 2;
        r.cd = 3;
        r.cm = 4;
        set_con_eff(W, 1, kind, 0.0f, &r.al, &r.cl, &r.cd, &r.cm, "test", 1);
        set_con_eff(W, 1, kind, -0.0f, &r.al, &r.cl, &r.cd, &r.cm, "test", 0);
        EXPECT_EQ(r.al, 1);
        EXPECT_EQ(r.cl, 2);
        EXPECT_EQ(r.cd, 3);
        EXPECT_EQ(r.cm, 4) << kind;
    }
}

TEST(Controls, YawBrakeAndFinSpeedBrakeOnlyDrag)
{
    control_fixture(0.3f);
    for (float def : {30.0f, -30.0f}) {
        const incs y = effect(W, 4, def, 1);
        // At 30 degrees either way the drag is 1.23 x 0.3 = 0.369, twice what the sine law for
        // wing spoilers gives at that angle, and its sign does not follow the deflection.
        EXPECT_NEAR(y.cd, 1.23f * 0.3f, 1e-6f) << def;
        EXPECT_EQ(y.al, 0.0f);
        EXPECT_EQ(y.cl, 0.0f);
        EXPECT_EQ(y.cm, 0.0f);
        const incs b = effect(18, 8, def, 0);
        EXPECT_NEAR(b.cd, 1.23f * 0.3f, 1e-6f) << def;
        EXPECT_EQ(b.al + b.cl + b.cm, 0.0f);
    }
}

TEST(Controls, HingedSurfacesLowerAngleAndLiftSpoilersAndBrakesByHalf)
{
    control_fixture(0.3f);
    const float def = 20.0f;
    // A positive deflection lowers the angle: -20 x 0.3^0.9 is about -6.77 degrees. The lift
    // change then follows as 0.08 x 0.9 x -6.77 x 0.8 = -0.39, with al_D_al0 entering twice.
    const float al_full = -def * std::pow(0.3f, 0.9f);
    const float slope = 0.1f * 0.8f;  // the four slots' mean slope times al_D_al0
    const float cl_full = slope * 0.9f * al_full * 0.8f;
    const float cd_hinge = 0.3f * 0.000015f * def * def;
    const float cd_panel = 0.3f * 1.23f * std::sin(def * con.degtorad);
    struct row {
        int kind;
        float al, cl, cd, cm;
    };
    const row rows[] = {
        {5, al_full, cl_full, cd_hinge, -0.5f * cl_full},          // elevator
        {6, al_full, cl_full, cd_hinge, -0.5f * cl_full},          // rudder
        {2, al_full / 2, cl_full / 2, cd_panel, -0.5f * cl_full},  // spoiler 1
        {3, al_full / 2, cl_full / 2, cd_panel, -0.5f * cl_full},  // spoiler 2
        {8, al_full / 2, cl_full / 2, cd_panel, -0.5f * cl_full},  // speed brake on a wing
    };
    for (const row& r : rows) {
        const incs g = effect(W, r.kind, def, 0);
        EXPECT_NEAR(g.al, r.al, 1e-5f) << r.kind;
        EXPECT_NEAR(g.cl, r.cl, 1e-6f) << r.kind;
        EXPECT_NEAR(g.cd, r.cd, 1e-7f) << r.kind;
        EXPECT_NEAR(g.cm, r.cm, 1e-6f) << r.kind;
    }
    // ailerons take al_D_al0 squared: their lift change carries its fourth power
    const incs a = effect(W, 0, def, 1);
    const float sq = 0.8f * 0.8f;
    EXPECT_NEAR(a.cl, 0.1f * sq * 0.9f * al_full * sq, 1e-6f);
    EXPECT_NEAR(effect(W, 0, def, 1).cl / effect(W, 5, def, 0).cl, sq, 1e-5f);
}

TEST(Controls, SmoothnessScalesTheAngleChange)
{
    control_fixture();
    const struct {
        int smooth;
        float mult;
    } rows[] = {{0, 0.7f}, {1, 0.85f}, {2, 1.0f}, {3, 1.5f}, {7, 1.0f}, {-1, 1.0f}};
    for (const auto& r : rows) {
        veh[0].con_smooth = r.smooth;
        for (int kind : {0, 5, 6})
            EXPECT_NEAR(effect(W, kind, 10.0f, 0).al, -10.0f * std::pow(0.3f, 0.9f) * r.mult, 1e-5f) << r.smooth;
    }
    veh[0].con_smooth = 3;
    const float a3 = effect(W, 0, 10.0f, 1).al;
    veh[0].con_smooth = 2;
    EXPECT_NEAR(a3 / effect(W, 0, 10.0f, 1).al, 1.5f, 1e-6f);
}

TEST(Controls, FlapLiftRatioCurve)
{
    const struct {
        float def, rat;
    } rows[] = {{0, 0}, {10, 0.35f}, {-10, -0.35f}, {20, 0.7f}, {30, 0.74f}, {45, 0.8f}, {60, 0.8667f}, {90, 1.0f}, {120, 1.0f}};
    for (const auto& r : rows) EXPECT_NEAR(flap_cl_rat(r.def), r.rat, 1e-4f) << r.def;
}

TEST(Controls, FlapsAtFullAndPartialTravel)
{
    control_fixture(0.25f);
    veh_struct& v = veh[0];
    v.flap_detents = 3;
    v.flap_dn[3] = 40.0f;
    v.flap_cl = 1.1f;
    v.flap_cd = 0.08f;
    v.flap_cm = -0.2f;
    const float slope = 0.1f * 0.8f;
    const incs full = effect(W, 7, 40.0f, 0);
    EXPECT_NEAR(full.al, 40.0f * 0.25f * 0.25f, 1e-6f);
    // The raised angle brings lift of its own when the section is looked up, so that share, 2.5 x
    // 0.08 = 0.2, is taken out here: 0.88 - 0.2 = 0.68. The sum of both is then the flap's rated
    // lift.
    EXPECT_NEAR(full.cl, 1.1f * 0.8f - full.al * slope, 1e-6f);
    EXPECT_EQ(full.cd, 0.08f);
    EXPECT_EQ(full.cm, -0.2f * 0.8f);
    // with a flat lift curve the whole lift increment is the flap's own
    for (int RT = 0; RT < 2; RT++)
        for (int Re = 0; Re < 2; Re++) v.afl[W].clM[RT][Re] = 0.0f;
    EXPECT_EQ(effect(W, 7, 40.0f, 0).cl, 1.1f * 0.8f);
    for (int RT = 0; RT < 2; RT++)
        for (int Re = 0; Re < 2; Re++) v.afl[W].clM[RT][Re] = 0.1f;

    const incs part = effect(W, 7, 10.0f, 0);
    // Partial travel is measured against the full deflection: 0.35 / 0.78 = 0.449 of the lift and
    // moment. Drag uses the ratio of the sines instead, giving 0.0216.
    const float rat = 0.35f / flap_cl_rat(40.0f);
    EXPECT_NEAR(part.cl + part.al * slope, rat * 1.1f * 0.8f, 1e-5f);
    EXPECT_NEAR(part.cd, 0.08f * std::sin(10 * con.degtorad) / std::sin(40 * con.degtorad), 1e-6f);
    EXPECT_NEAR(part.cm, -0.2f * rat * 0.8f, 1e-6f);

    // a detent index past the table reads its last entry
    v.flap_detents = 99;
    // Entry 7 is the table's last, so it must hold the full deflection for the out-of-range index
    // to give the full drag.
    v.flap_dn[7] = 40.0f;
    EXPECT_EQ(effect(W, 7, 40.0f, 0).cd, 0.08f);
    v.flap_detents = 3;

    // an aircraft without a full-flap deflection gets no flap ratios, not a division by zero
    v.flap_dn[3] = 0.0f;
    const incs none = effect(W, 7, 10.0f, 0);
    // Only the correction for the raised angle remains: 10 x 0.0625 x 0.08 = 0.05, taken off.
    EXPECT_NEAR(none.cl, -none.al * slope, 1e-6f);
    EXPECT_EQ(none.cd, 0.0f);
    EXPECT_EQ(none.cm, 0.0f);
}

TEST(Controls, BlownOffFlapLosesLiftOnItsOwnSide)
{
    control_fixture(0.25f);
    veh_struct& v = veh[0];
    v.flap_detents = 1;
    v.flap_dn[1] = 30.0f;
    v.flap_cl = 1.0f;
    v.afl[W].t_rat[0] = 0.15f;
    flt[0].alpha_el[W][1][0] = 8.0f;
    struct row {
        int is_left, fail28, fail29;
        bool gone;
    };
    // Entry 28 belongs to the left flap and 29 to the right, and a failure on the other side has
    // no effect. State 6 means gone; state 5 leaves the flap working.
    const row rows[] = {{1, 6, 0, true}, {1, 0, 6, false}, {0, 0, 6, true}, {0, 6, 0, false}, {1, 5, 0, false}};
    for (const row& r : rows) {
        v.is_left[W] = r.is_left;
        flt[0].fail_stat[28] = char(r.fail28);
        flt[0].fail_stat[29] = char(r.fail29);
        const incs g = effect(W, 7, 30.0f, 0);
        if (r.gone) {
            // The lost lift grows with the element's angle, not with the flap deflection: -8 x 0.1
            // x 0.25 x 2 = -0.4. The moment is then 0.4 x 0.625 = 0.25, and the drag equals the
            // thickness ratio of 0.15 set above.
            const float cl = -8.0f * 0.1f * 0.25f * 2.0f;
            EXPECT_EQ(g.al, 0.0f);
            EXPECT_NEAR(g.cl, cl, 1e-6f);
            EXPECT_NEAR(g.cd, 0.15f, 1e-7f);
            EXPECT_NEAR(g.cm, -cl * (0.75f - 0.125f), 1e-6f);
        } else {
            EXPECT_GT(g.al, 0.0f) << r.is_left << r.fail28 << r.fail29;
        }
    }
}

}  // namespace

}  // namespace fm_controls_test
