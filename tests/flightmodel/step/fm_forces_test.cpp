// The force and moment accumulators: which sum and which moments each force
// reaches, the flight-path rotation of aerodynamic forces, point masses and
// the airflow of the body's rotation.
#include "tests/flightmodel/fm_fixture.h"

#include <gtest/gtest.h>

namespace {

// Feeds single forces with round numbers into the accumulator routines and checks where they
// arrive in the flt records. The usual path is a reset by fm_fixture_aircraft, one or more calls,
// then a snapshot by sums_of that expect_sums compares field by field. Since the routines add to
// what is already there, tests that try several cases reset the aircraft between them. The later
// tests cover forces turned by the air angles, point masses and the air velocity caused by body
// rotation.
class Accumulators : public ::testing::Test {
protected:
    void SetUp() override { fm_fixture_aircraft(); }
};

// The field order is a contract: the expected rows and the return list of sums_of fill it by
// position. Missing values become zero, so {} means that nothing was touched.
struct sums {
    float faxil_aero, fside_aero, fnrml_aero, faxil_prop, fside_prop, fnrml_prop;
    float faxil_gear, fside_gear, fnrml_gear, L, M, N;
};

sums sums_of(int w)
{
    const flt_struct& f = flt[w];
    return {f.faxil_aero_acf, f.fside_aero_acf, f.fnrml_aero_acf, f.faxil_prop_acf, f.fside_prop_acf,
            f.fnrml_prop_acf, f.faxil_gear_acf, f.fside_gear_acf, f.fnrml_gear_acf, f.L, f.M, f.N};
}

// Uses EXPECT rather than ASSERT, so one wrong field does not hide the others in the report.
void expect_sums(const sums& got, const sums& want, const char* what)
{
    EXPECT_FLOAT_EQ(got.faxil_aero, want.faxil_aero) << what;
    EXPECT_FLOAT_EQ(got.fside_aero, want.fside_aero) << what;
    EXPECT_FLOAT_EQ(got.fnrml_aero, want.fnrml_aero) << what;
    EXPECT_FLOAT_EQ(got.faxil_prop, want.faxil_prop) << what;
    EXPECT_FLOAT_EQ(got.fside_prop, want.fside_prop) << what;
    EXPECT_FLOAT_EQ(got.fnrml_prop, want.fnrml_prop) << what;
    EXPECT_FLOAT_EQ(got.faxil_gear, want.faxil_gear) << what;
    EXPECT_FLOAT_EQ(got.fside_gear, want.fside_gear) << what;
    EXPECT_FLOAT_EQ(got.fnrml_gear, want.fnrml_gear) << what;
    EXPECT_FLOAT_EQ(got.L, want.L) << what;
    EXPECT_FLOAT_EQ(got.M, want.M) << what;
    EXPECT_FLOAT_EQ(got.N, want.N) << what;
}

// Each routine of the family with force 1000 at arms 2 and 3: the sum it
// reaches and the signs of its moments follow the axes (x right, y up, z aft).
TEST_F(Accumulators, EachForceReachesItsOwnSumAndMomentsBySign)
{
    struct row {
        const char* name;
        void (*add)(int, float, float, float);
        sums want;
    };
    // The two arms are the axes the force does not act along, in the order x, y, z. An axial force
    // takes x 2 and y 3, giving N = 1000 x 2 and M = 1000 x 3; a side force takes y and z, a
    // normal force x and z.
    const row rows[] = {
        {"addFagear", addFagear, {0, 0, 0, 0, 0, 0, 1000, 0, 0, 0, 3000, 2000}},
        {"addFsgear", addFsgear, {0, 0, 0, 0, 0, 0, 0, 1000, 0, 2000, 0, -3000}},
        {"addFngear", addFngear, {0, 0, 0, 0, 0, 0, 0, 0, 1000, -2000, -3000, 0}},
        {"addFaprop", addFaprop, {0, 0, 0, 1000, 0, 0, 0, 0, 0, 0, 3000, 2000}},
        {"addFsprop", addFsprop, {0, 0, 0, 0, 1000, 0, 0, 0, 0, 2000, 0, -3000}},
        {"addFnprop", addFnprop, {0, 0, 0, 0, 0, 1000, 0, 0, 0, -2000, -3000, 0}},
    };
    for (const row& r : rows) {
        fm_fixture_aircraft();
        r.add(0, 1000.0f, 2.0f, 3.0f);
        expect_sums(sums_of(0), r.want, r.name);
    }
}

TEST_F(Accumulators, ASlotOtherThanTheUsersTakesTheForceAlone)
{
    addFagear(3, 500.0f, 0.0f, 0.0f);
    expect_sums(sums_of(3), {0, 0, 0, 0, 0, 0, 500, 0, 0, 0, 0, 0}, "slot 3");
    // Includes slot 0, so a routine that ignored its slot argument would be caught.
    for (int w : {0, 1, 2, 4, 9}) expect_sums(sums_of(w), {}, "other slot");
}

TEST_F(Accumulators, MomentOnlyRoutinesMatchTheFamilyWithoutTouchingTheSums)
{
    // Starting from 1 instead of 0 tells adding from overwriting: L gets +2000 and -2000 and must
    // return to 1, while N ends at -999.
    float L = 1.0f, M = 1.0f, N = 1.0f;
    addFaprop_MOMENT_ONLY(1000.0f, 2.0f, 3.0f, &M, &N);
    addFsprop_MOMENT_ONLY(1000.0f, 2.0f, 3.0f, &L, &N);
    addFnprop_MOMENT_ONLY(1000.0f, 2.0f, 3.0f, &L, &M);
    EXPECT_FLOAT_EQ(L, 1.0f + 2000.0f - 2000.0f);
    EXPECT_FLOAT_EQ(M, 1.0f + 3000.0f - 3000.0f);
    EXPECT_FLOAT_EQ(N, 1.0f + 2000.0f - 3000.0f);
    expect_sums(sums_of(0), {}, "sums untouched");
}

TEST_F(Accumulators, AerodynamicForcesTurnByAlphaAndBetaAndAreKeptPerElement)
{
    // lift at alpha 10 tilts forward
    fm_set_air_angles(10.0f, 0.0f);
    // Axial force is positive aft, so the forward part of the lift is -1000 x sin 10 = -173.648,
    // and 1000 x cos 10 = 984.808 stays normal.
    addFaero(0.0f, 0.0f, 1000.0f, 0.0f, 0.0f, 0.0f, 12, 3);
    EXPECT_NEAR(flt[0].faxil_aero_acf, -173.648f, 0.01f);
    EXPECT_NEAR(flt[0].fnrml_aero_acf, 984.808f, 0.01f);
    EXPECT_FLOAT_EQ(flt[0].force_XYZ[12][3][0], 0.0f);
    // The value kept per element is the lift before turning, 1000 and not 984.8.
    EXPECT_FLOAT_EQ(flt[0].force_XYZ[12][3][1], 1000.0f);
    EXPECT_FLOAT_EQ(flt[0].force_XYZ[12][3][2], 0.0f);

    // drag at beta 90 pushes sideways
    fm_fixture_aircraft();
    fm_set_air_angles(0.0f, 90.0f);
    addFaero(100.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0);
    // A tolerance is needed because the cosine of 90 degrees in float need not be exactly zero.
    EXPECT_NEAR(flt[0].fside_aero_acf, 100.0f, 1e-4f);
    EXPECT_NEAR(flt[0].faxil_aero_acf, 0.0f, 1e-4f);

    // drag above the CG pitches the nose up; -1 for the part or element keeps nothing
    fm_fixture_aircraft();
    // A marker that a write through an index of -1 clamped to 0 would destroy.
    flt[0].force_XYZ[0][0][2] = 7.0f;
    addFaero(100.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, -1, -1);
    addFaero(100.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0, -1);
    addFaero(100.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, -1, 0);
    EXPECT_FLOAT_EQ(flt[0].faxil_aero_acf, 300.0f);
    EXPECT_FLOAT_EQ(flt[0].M, 300.0f);
    EXPECT_FLOAT_EQ(flt[0].force_XYZ[0][0][2], 7.0f);
}

TEST_F(Accumulators, AWeaponsForceTotalsUnturnedWithTheAircraftsMoments)
{
    fm_set_air_angles(10.0f, 20.0f);
    addFaero(30.0f, 40.0f, 500.0f, 1.0f, 2.0f, 3.0f, -1, -1);
    float fa = 0, L = 0, fs = 0, M = 0, fn = 0, N = 0;
    const flt_struct& f = flt[0];
    // Forces and arms alternate in this argument list. The same forces and arms went to addFaero,
    // so the moments must agree although the force sums here stay unturned.
    addFaero_BOMB(f.sin_alph, f.cos_alph, f.sin_beta, f.cos_beta, 30.0f, 1.0f, 40.0f, 2.0f, 500.0f, 3.0f,
                  &fa, &L, &fs, &M, &fn, &N);
    EXPECT_FLOAT_EQ(fa, 30.0f);
    EXPECT_FLOAT_EQ(fs, 40.0f);
    EXPECT_FLOAT_EQ(fn, 500.0f);
    EXPECT_FLOAT_EQ(L, f.L);
    EXPECT_FLOAT_EQ(M, f.M);
    EXPECT_FLOAT_EQ(N, f.N);
}

TEST_F(Accumulators, PointMassAddsInertiaAndItsLoadUnderTheLoadFactors)
{
    flt_struct& f = flt[0];
    // Clears the aircraft's own mass and inertia, so the results below belong to the point masses
    // alone.
    f.m_total = f.Jxx_total = f.Jyy_total = f.Jzz_total = 0.0f;
    inc_mass_mi(0.0f, 0.0f, 2.0f, 50.0f, "fuel");
    EXPECT_FLOAT_EQ(f.m_total, 50.0f);
    // Mass times arm squared, 50 x 2 x 2 = 200; on the z axis the mass has no arm for Jzz.
    EXPECT_FLOAT_EQ(f.Jxx_total, 200.0f);
    EXPECT_FLOAT_EQ(f.Jyy_total, 200.0f);
    EXPECT_FLOAT_EQ(f.Jzz_total, 0.0f);
    EXPECT_EQ(f.L, 0.0f);
    EXPECT_EQ(f.M, 0.0f);
    EXPECT_EQ(f.N, 0.0f);

    f.g_nrml = 1.0f;
    inc_mass_mi(0.0f, 0.0f, 2.0f, 50.0f, "fuel");
    EXPECT_FLOAT_EQ(f.M, 50.0f * con.g * 2.0f);

    // a negative mass takes mass and inertia away again
    f.g_nrml = 0.0f;
    // Two masses of 50 kg have built up 100 kg and an inertia of 400, which -100 kg at the same
    // arm brings back to zero.
    inc_mass_mi(0.0f, 0.0f, 2.0f, -100.0f, "engine");
    EXPECT_FLOAT_EQ(f.m_total, 0.0f);
    EXPECT_FLOAT_EQ(f.Jxx_total, 0.0f);
}

TEST_F(Accumulators, RotationAddsTheAirOfTheBodysMotionAtAPoint)
{
    flt[0].Prad = 1.0f;
    float vx = 0, vy = 0, vz = 0;
    inc_v(&vx, &vy, &vz, 5.0f, 0.0f, 0.0f);
    EXPECT_EQ(vx, 0.0f);
    // Rolling right, a point 5 m to the right moves down, so it meets air moving up at 1 x 5.
    EXPECT_EQ(vy, 5.0f);
    EXPECT_EQ(vz, 0.0f);

    // yaw right at a point ahead: air comes from the right
    flt[0].Prad = 0.0f;
    flt[0].Rrad = 2.0f;
    // inc_v adds to its arguments, so the result of the first case has to go.
    vx = vy = vz = 0;
    inc_v(&vx, &vy, &vz, 0.0f, 0.0f, -3.0f);
    EXPECT_EQ(vx, -6.0f);
    EXPECT_EQ(vz, 0.0f);
}

}  // namespace
