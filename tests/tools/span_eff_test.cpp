// The span-efficiency table against an outside reference: the lifting-line
// equation solved here on its own (Fourier series over the full span,
// straight tapered wing, linear washout, section slope 0.1 per degree, lift
// coefficient 0.8), and the character the table must have.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "aircraft/aircraft.h"

namespace {

const float aspects[5] = {1, 5, 10, 25, 60};
const float washouts[3] = {0, 2, 5};
const float sweeps[6] = {-40, -25, 0, 25, 40, 70};
const float tapers[8] = {0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.7f, 1.0f};

// Span efficiency from the monoplane equation
//   sum_n A_n sin(n th) (4 b / (a0 c) + n / sin th) = alpha(th)
// with n = 1..40 over collocation points spread over the whole span.
double reference_e(double aspect, double washout, double taper)
{
    const int n = 40;
    const double a0 = 0.1 * 180.0 / M_PI;
    const double b = 2.0, root = 2.0 * b / (aspect * (1.0 + taper));
    // Two right-hand sides: unit incidence, and the washout alone.
    std::vector<std::vector<double>> m(n, std::vector<double>(n + 2));
    for (int i = 0; i < n; i++) {
        const double th = M_PI * (i + 1) / (n + 1);
        const double eta = std::fabs(std::cos(th));
        const double c = root * (1.0 - (1.0 - taper) * eta);
        for (int k = 1; k <= n; k++) m[i][k - 1] = std::sin(k * th) * (4.0 * b / (a0 * c) + k / std::sin(th));
        m[i][n] = 1.0;
        m[i][n + 1] = -washout * M_PI / 180.0 * eta;
    }
    for (int c = 0; c < n; c++) {
        int p = c;
        for (int i = c + 1; i < n; i++)
            if (std::fabs(m[i][c]) > std::fabs(m[p][c])) p = i;
        std::swap(m[c], m[p]);
        for (int i = 0; i < n; i++) {
            if (i == c) continue;
            const double f = m[i][c] / m[c][c];
            for (int j = c; j < n + 2; j++) m[i][j] -= f * m[c][j];
        }
    }
    std::vector<double> u(n), w(n);
    for (int i = 0; i < n; i++) {
        u[i] = m[i][n] / m[i][i];
        w[i] = m[i][n + 1] / m[i][i];
    }
    // Lift coefficient pi AR A_1 = 0.8 fixes the incidence.
    const double k = (0.8 - M_PI * aspect * w[0]) / (M_PI * aspect * u[0]);
    const double a1 = k * u[0] + w[0];
    double delta = 0.0;
    for (int j = 1; j < n; j++) {
        const double r = (k * u[j] + w[j]) / a1;
        delta += (j + 1) * r * r;
    }
    return 1.0 / (1.0 + delta);
}

int peak(const float* row)
{
    int best = 0;
    for (int t = 1; t < 8; t++)
        if (row[t] > row[best]) best = t;
    return best;
}

TEST(SpanEfficiencyTable, ReferenceMeetsTheWashedOutRow)
{
    const float row[8] = {0.771f, 0.850f, 0.896f, 0.927f, 0.949f, 0.965f, 0.986f, 0.999f};
    for (int t = 0; t < 7; t++) EXPECT_NEAR(reference_e(10, 5, tapers[t]), row[t], 0.02) << tapers[t];
    // An elliptic-like loading of a moderately tapered wing is close to ideal.
    EXPECT_GT(reference_e(10, 0, 0.4), 0.97);
    EXPECT_LT(reference_e(10, 0, 0.0), reference_e(10, 0, 0.4));
}

TEST(SpanEfficiencyTable, UnsweptWingsFollowTheLiftingLine)
{
    for (int a = 1; a < 5; a++)
        for (float w : washouts) {
            float table[8], ref[8];
            for (int t = 0; t < 8; t++) {
                table[t] = ret_e(aspects[a], w, 0, tapers[t]);
                ref[t] = float(reference_e(aspects[a], w, tapers[t]));
                EXPECT_NEAR(table[t], ref[t], 0.07) << aspects[a] << " " << w << " " << tapers[t];
            }
            EXPECT_LE(std::abs(peak(table) - peak(ref)), 1) << aspects[a] << " " << w;
        }
}

TEST(SpanEfficiencyTable, WashoutAndSweepMoveTheBestTaper)
{
    for (float a : aspects) {
        // washout costs at small tapers and helps a rectangular wing
        EXPECT_LT(ret_e(a, 5, 0, 0.0f), ret_e(a, 0, 0, 0.0f)) << a;
        EXPECT_LT(ret_e(a, 5, 0, 0.1f), ret_e(a, 0, 0, 0.1f)) << a;
        EXPECT_GT(ret_e(a, 5, 0, 1.0f), ret_e(a, 0, 0, 1.0f)) << a;
        for (float w : washouts) {
            float fwd[8], straight[8], aft[8];
            for (int t = 0; t < 8; t++) {
                fwd[t] = ret_e(a, w, -40, tapers[t]);
                straight[t] = ret_e(a, w, 0, tapers[t]);
                aft[t] = ret_e(a, w, 70, tapers[t]);
            }
            EXPECT_GE(peak(fwd), peak(straight)) << a << " " << w;
            EXPECT_LE(peak(aft), peak(straight)) << a << " " << w;
        }
    }
}

// Neighbouring grid values along any axis differ by a bounded step: the
// residual that meets the reference rows leaves no spikes.
TEST(SpanEfficiencyTable, SurfaceIsSmooth)
{
    for (int a = 0; a < 5; a++)
        for (int w = 0; w < 3; w++)
            for (int s = 0; s < 6; s++)
                for (int t = 0; t < 8; t++) {
                    const float e = ret_e(aspects[a], washouts[w], sweeps[s], tapers[t]);
                    if (t + 1 < 8) {
                        EXPECT_LT(std::fabs(ret_e(aspects[a], washouts[w], sweeps[s], tapers[t + 1]) - e), 0.2f);
                    }
                    if (s + 1 < 6) {
                        EXPECT_LT(std::fabs(ret_e(aspects[a], washouts[w], sweeps[s + 1], tapers[t]) - e), 0.2f);
                    }
                    if (w + 1 < 3) {
                        EXPECT_LT(std::fabs(ret_e(aspects[a], washouts[w + 1], sweeps[s], tapers[t]) - e), 0.2f);
                    }
                }
}

}  // namespace
