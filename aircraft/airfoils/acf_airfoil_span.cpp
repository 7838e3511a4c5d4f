// Span efficiency: the built-in table over aspect ratio, washout, sweep and
// taper ratio (computed at build time by tools/span_eff), interpolated
// linearly along each axis.
#include "aircraft/aircraft.h"

#include <algorithm>

extern const float afl_e_table[5][3][6][8];

namespace {

constexpr float dat_aspec[5] = {1.0f, 5.0f, 10.0f, 25.0f, 60.0f};
constexpr float dat_washo[3] = {0.0f, 2.0f, 5.0f};
constexpr float dat_sweep[6] = {-40.0f, -25.0f, 0.0f, 25.0f, 40.0f, 70.0f};
constexpr float dat_taper[8] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.7f, 1.0f};

// The upper index of the bracket of x: the first from 1 on whose value is
// not below x, never past the last.
int e_bracket(const float* axis, int m, float x)
{
    int k = 1;
    while (x > axis[k] && k < m - 1) k++;
    return k;
}

// Straight line through (x0, v0), (x1, v1) at x, held between v0 and v1.
float e_blend(float x, float x0, float x1, float v0, float v1)
{
    const float v = v0 + (x - x0) / (x1 - x0) * (v1 - v0);
    return std::clamp(v, std::min(v0, v1), std::max(v0, v1));
}

}  // namespace

float ret_e(float aspec, float washo, float sweep, float taper)
{
    const int a = e_bracket(dat_aspec, 5, aspec);
    const int w = e_bracket(dat_washo, 3, washo);
    const int s = e_bracket(dat_sweep, 6, sweep);
    const int t = e_bracket(dat_taper, 8, taper);
    // The search cannot leave the axes; a change to it that could must not
    // read outside the table.
    if (a < 1 || a > 4 || w < 1 || w > 2 || s < 1 || s > 5 || t < 1 || t > 7) {
        MACIBM_alert(0, "Out of bounds e-search!", "", "", "", ALERT_FATAL);
        return 1.0f;
    }

    // Taper first, then sweep, washout and aspect ratio.
    float v_a[2];
    for (int ia = 0; ia < 2; ia++) {
        float v_w[2];
        for (int iw = 0; iw < 2; iw++) {
            float v_s[2];
            for (int is = 0; is < 2; is++) {
                const float* row = afl_e_table[a - 1 + ia][w - 1 + iw][s - 1 + is];
                v_s[is] = e_blend(taper, dat_taper[t - 1], dat_taper[t], row[t - 1], row[t]);
            }
            v_w[iw] = e_blend(sweep, dat_sweep[s - 1], dat_sweep[s], v_s[0], v_s[1]);
        }
        v_a[ia] = e_blend(washo, dat_washo[w - 1], dat_washo[w], v_w[0], v_w[1]);
    }
    return e_blend(aspec, dat_aspec[a - 1], dat_aspec[a], v_a[0], v_a[1]);
}
