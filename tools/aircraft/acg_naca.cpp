// NACA 4- and 5-digit sections from their published formulas: the standard
// thickness form with its open trailing edge (0.21 % of the chord thick at
// the edge, as the sections were tested) and the mean lines of both families.
#include <cctype>
#include <cmath>

#include "acg_local.h"

namespace {

bool all_digits(const std::string& s)
{
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return !s.empty();
}

// The standard non-reflexed 5-digit mean lines (position digit 1..5): the
// end of the cubic part and its factor at a design lift of 0.3.
struct five_line {
    double r, k1;
};
const five_line kFive[5] = {{0.0580, 361.4}, {0.1260, 51.64}, {0.2025, 15.957}, {0.2900, 6.643}, {0.3910, 3.230}};

double thickness(double t, double x)
{
    return 5.0 * t *
           (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1015 * x * x * x * x);
}

// Mean line height and slope at x.
void camber(const std::string& d, double x, double* yc, double* dyc)
{
    *yc = *dyc = 0.0;
    if (d.size() == 4) {
        const double m = (d[0] - '0') / 100.0, p = (d[1] - '0') / 10.0;
        if (m <= 0.0 || p <= 0.0) return;
        if (x < p) {
            *yc = m / (p * p) * (2.0 * p * x - x * x);
            *dyc = 2.0 * m / (p * p) * (p - x);
        } else {
            *yc = m / ((1.0 - p) * (1.0 - p)) * (1.0 - 2.0 * p + 2.0 * p * x - x * x);
            *dyc = 2.0 * m / ((1.0 - p) * (1.0 - p)) * (p - x);
        }
        return;
    }
    const double cl = 0.15 * (d[0] - '0');
    const five_line& f = kFive[(d[1] - '0') - 1];
    const double k1 = f.k1 * cl / 0.3, r = f.r;
    if (x < r) {
        *yc = k1 / 6.0 * (x * x * x - 3.0 * r * x * x + r * r * (3.0 - r) * x);
        *dyc = k1 / 6.0 * (3.0 * x * x - 6.0 * r * x + r * r * (3.0 - r));
    } else {
        *yc = k1 * r * r * r / 6.0 * (1.0 - x);
        *dyc = -k1 * r * r * r / 6.0;
    }
}

}  // namespace

bool acg_naca_params(const std::string& d, float* t_rat, float* cl_design)
{
    if (!all_digits(d)) return false;
    if (d.size() == 4) {
        *t_rat = float((d[2] - '0') * 10 + (d[3] - '0')) / 100.0f;
        *cl_design = d[0] == '0' ? 0.0f : 0.1f * float(d[0] - '0');
        return *t_rat > 0.0f;
    }
    // Only the standard mean lines: position 1..5, not reflexed.
    if (d.size() == 5 && d[1] >= '1' && d[1] <= '5' && d[2] == '0') {
        *t_rat = float((d[3] - '0') * 10 + (d[4] - '0')) / 100.0f;
        *cl_design = 0.15f * float(d[0] - '0');
        return *t_rat > 0.0f;
    }
    return false;
}

std::vector<std::pair<double, double>> acg_naca_outline(const std::string& d, int per_side)
{
    float t_rat = 0.0f, cl = 0.0f;
    acg_naca_params(d, &t_rat, &cl);
    std::vector<std::pair<double, double>> upper, lower;
    const double pi = 3.14159265358979323846;
    for (int i = 0; i <= per_side; i++) {
        const double x = 0.5 * (1.0 - std::cos(pi * double(i) / double(per_side)));  // bunched at both edges
        double yc = 0.0, dyc = 0.0;
        camber(d, x, &yc, &dyc);
        const double yt = thickness(t_rat, x), th = std::atan(dyc);
        upper.push_back({x - yt * std::sin(th), yc + yt * std::cos(th)});
        lower.push_back({x + yt * std::sin(th), yc - yt * std::cos(th)});
    }
    std::vector<std::pair<double, double>> out;
    for (int i = per_side; i >= 0; i--) out.push_back(upper[i]);
    for (int i = 1; i <= per_side; i++) out.push_back(lower[i]);
    return out;
}
