// Attitude quaternions: construction, product and the way back to angles,
// against direction-cosine matrices built independently in numpy
// (tests/platform/quat_reference.py).
#include "tests/support/outside_program.h"
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

class Quaternion : public ::testing::Test {
protected:
    void SetUp() override { CON_init_tables(); }
};

// The vector v turned by q: q (0, v) q*.
void turn(const float* q, const float* v, float* out)
{
    const float p[4] = {0.0f, v[0], v[1], v[2]};
    const float conj[4] = {q[0], -q[1], -q[2], -q[3]};
    float t[4], r[4];
    mul_quat(q, p, t);
    mul_quat(t, conj, r);
    out[0] = r[1];
    out[1] = r[2];
    out[2] = r[3];
}

std::string run_reference()
{
    return python_reference("tests/platform/quat_reference.py");
}

TEST_F(Quaternion, RotationsAndProductsMatchDirectionCosineMatrices)
{
    std::istringstream in(run_reference());
    int cases = 0;
    float a[3], b[3], r1[9], r12[9];
    while (in >> a[0] >> a[1] >> a[2] >> b[0] >> b[1] >> b[2]) {
        for (float& x : r1) in >> x;
        for (float& x : r12) in >> x;
        float q1[4], q2[4], q12[4];
        init_quaternion(a[0], a[1], a[2], q1);
        init_quaternion(b[0], b[1], b[2], q2);
        mul_quat(q1, q2, q12);  // the second applied in the first's body axes
        for (int col = 0; col < 3; col++) {
            const float e[3] = {col == 0 ? 1.0f : 0.0f, col == 1 ? 1.0f : 0.0f, col == 2 ? 1.0f : 0.0f};
            float v1[3], v12[3];
            turn(q1, e, v1);
            turn(q12, e, v12);
            for (int row = 0; row < 3; row++) {
                EXPECT_NEAR(v1[row], r1[row * 3 + col], 1e-5f) << a[0] << " " << a[1] << " " << a[2];
                EXPECT_NEAR(v12[row], r12[row * 3 + col], 1e-5f) << a[0] << " " << a[1] << " " << a[2];
            }
        }
        cases++;
    }
    EXPECT_EQ(cases, 20);
}

TEST_F(Quaternion, KnownRotations)
{
    const struct {
        float psi, the, phi, q[4];
    } rows[] = {
        {0, 0, 0, {1, 0, 0, 0}},
        {90, 0, 0, {0.70710678f, 0, 0, 0.70710678f}},
        {0, 0, 90, {0.70710678f, 0.70710678f, 0, 0}},
        {0, 45, 0, {0.92387953f, 0, 0.38268343f, 0}},
    };
    for (const auto& r : rows) {
        float q[4];
        init_quaternion(r.psi, r.the, r.phi, q);
        for (int i = 0; i < 4; i++) EXPECT_NEAR(q[i], r.q[i], 1e-6f) << r.psi << " " << r.the << " " << r.phi;
    }
}

TEST_F(Quaternion, AnglesComeBackFromTheQuaternion)
{
    const struct {
        float psi, the, phi;  // in
        float psi_out;        // the heading as it comes back
        float tol;
    } rows[] = {
        {30, 10, 5, 30, 2e-4f},
        {350, -20, 170, 350, 2e-4f},
        {-90, 0, 0, 270, 2e-4f},
        {0, 0, 0, 0, 0},
        {359.9999f, 0, 0, 359.9999f, 2e-4f},
        {120, 60, -100, 120, 2e-4f},
        {10, 89.9f, 30, 10, 0.1f},  // near the vertical the angles lose digits
        {250, -89.9f, -30, 250, 0.1f},
        {45, 15, 179, 45, 2e-4f},
        {45, 15, -179, 45, 2e-4f},
    };
    for (const auto& r : rows) {
        float q[4], psi, the, phi;
        init_quaternion(r.psi, r.the, r.phi, q);
        quat_to_euler(q, &psi, &the, &phi);
        EXPECT_NEAR(psi, r.psi_out, r.tol) << r.psi << " " << r.the << " " << r.phi;
        EXPECT_NEAR(the, r.the, r.tol) << r.psi << " " << r.the << " " << r.phi;
        EXPECT_NEAR(phi, r.phi, r.tol) << r.psi << " " << r.the << " " << r.phi;
        EXPECT_GE(psi, 0.0f);
        EXPECT_LT(psi, 360.0f);
    }
}

TEST_F(Quaternion, HeadingJustBelowNorthNeverComesBackAs360)
{
    // a heading that rounds to -0 or a hair under zero wraps to [0, 360)
    for (float tiny : {-1e-6f, -1e-8f, -0.0f, 1e-8f}) {
        float q[4], psi, the, phi;
        init_quaternion(tiny, 0, 0, q);
        quat_to_euler(q, &psi, &the, &phi);
        EXPECT_GE(psi, 0.0f) << tiny;
        EXPECT_LT(psi, 360.0f) << tiny;
    }
}

TEST_F(Quaternion, ProductWithInverseIsIdentityAndAliasingIsSafe)
{
    float q[4], inv[4], id[4];
    init_quaternion(123, -37, 71, q);
    inv[0] = q[0];
    for (int i = 1; i < 4; i++) inv[i] = -q[i];
    mul_quat(q, inv, id);
    EXPECT_NEAR(id[0], 1.0f, 1e-6f);
    for (int i = 1; i < 4; i++) EXPECT_NEAR(id[i], 0.0f, 1e-6f);

    // the identity leaves a quaternion unchanged on either side
    float one[4], out[4];
    init_quaternion(0, 0, 0, one);
    mul_quat(q, one, out);
    for (int i = 0; i < 4; i++) EXPECT_EQ(out[i], q[i]);
    mul_quat(one, q, out);
    for (int i = 0; i < 4; i++) EXPECT_EQ(out[i], q[i]);

    // written into one of its own inputs, as the integrators call it
    float dq[4], right[4], left[4], qa[4], qb[4];
    init_quaternion(5, 3, -2, dq);
    mul_quat(q, dq, right);
    mul_quat(dq, q, left);
    for (int i = 0; i < 4; i++) qa[i] = qb[i] = q[i];
    mul_quat(qa, dq, qa);
    mul_quat(dq, qb, qb);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(qa[i], right[i]);
        EXPECT_EQ(qb[i], left[i]);
    }
    // body-axis and world-axis increments differ for turns that do not commute
    float diff = 0.0f;
    for (int i = 0; i < 4; i++) diff += std::fabs(right[i] - left[i]);
    EXPECT_GT(diff, 1e-3f);
}

TEST_F(Quaternion, ScaledQuaternionComesBackAtUnitLength)
{
    float q[4], psi0, the0, phi0;
    init_quaternion(210, 25, -60, q);
    float unit[4] = {q[0], q[1], q[2], q[3]};
    quat_to_euler(unit, &psi0, &the0, &phi0);

    for (int i = 0; i < 4; i++) q[i] *= 2.0f;
    float psi, the, phi;
    quat_to_euler(q, &psi, &the, &phi);
    EXPECT_NEAR(psi, psi0, 1e-4f);  // the arctangents ignore scale
    EXPECT_NEAR(phi, phi0, 1e-4f);
    EXPECT_EQ(the, 90.0f);  // the unscaled sine is clamped, not undefined
    EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-6f);
    for (int i = 0; i < 4; i++) EXPECT_NEAR(q[i], unit[i], 1e-6f);

    // an attitude integrated for a while stays at unit length
    float dq[4];
    init_quaternion(0.3f, -0.2f, 0.7f, dq);
    for (int step = 0; step < 10000; step++) {
        mul_quat(q, dq, q);
        quat_to_euler(q, &psi, &the, &phi);
    }
    EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1.0f, 1e-5f);

    // all zeros has no attitude: it comes back level rather than as NaN
    float zero[4] = {0, 0, 0, 0};
    quat_to_euler(zero, &psi, &the, &phi);
    EXPECT_EQ(zero[0], 1.0f);
    EXPECT_FALSE(std::isnan(psi) || std::isnan(the) || std::isnan(phi));
}

}  // namespace
