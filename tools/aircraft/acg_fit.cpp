// Fits an airfoil's shape parameters to its xfoil polar: the linear lift
// range by least squares, the stall at xfoil's peak before its lift falls,
// the bend into it by a search, the drag polar with its bucket by a simplex
// search on the normalised error, and the moment line through the unstalled
// range.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "acg_local.h"

namespace {

constexpr float kStallLimit = acg_stall_limit;
// How far the lift must fall below its peak for the peak to count as the stall.
constexpr float kStallFall = 0.03f;

float interp(const std::vector<acg_point>& pts, float al, float acg_point::*field)
{
    if (pts.empty()) return 0.0f;
    if (al <= pts.front().al) return pts.front().*field;
    for (std::size_t i = 1; i < pts.size(); i++) {
        if (al <= pts[i].al) {
            const acg_point &a = pts[i - 1], &b = pts[i];
            const float t = (b.al > a.al) ? (al - a.al) / (b.al - a.al) : 0.0f;
            return a.*field + t * (b.*field - a.*field);
        }
    }
    return pts.back().*field;
}

// Least-squares line y = k x + d over the points with x in [lo, hi].
void fit_line(const std::vector<acg_point>& pts, float lo, float hi, float acg_point::*field, bool through_zero,
              float* k, float* d)
{
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    int n = 0;
    for (const acg_point& p : pts) {
        if (p.al < lo || p.al > hi) continue;
        sx += p.al, sy += p.*field, sxx += double(p.al) * p.al, sxy += double(p.al) * p.*field;
        n++;
    }
    if (through_zero || n < 2) {
        *k = sxx > 0 ? float(sxy / sxx) : 0.0f;
        *d = 0.0f;
        return;
    }
    const double den = n * sxx - sx * sx;
    *k = float((n * sxy - sx * sy) / den);
    *d = float((sy - *k * sx) / n);
}

// A plain Nelder-Mead simplex search: deterministic, no derivatives.
template <std::size_t N>
std::array<double, N> simplex(std::array<double, N> x0, const std::array<double, N>& step,
                              const std::function<double(const std::array<double, N>&)>& f, int iters)
{
    std::array<std::array<double, N>, N + 1> p;
    std::array<double, N + 1> v;
    for (std::size_t i = 0; i <= N; i++) {
        p[i] = x0;
        if (i > 0) p[i][i - 1] += step[i - 1];
        v[i] = f(p[i]);
    }
    for (int it = 0; it < iters; it++) {
        std::array<std::size_t, N + 1> o;
        for (std::size_t i = 0; i <= N; i++) o[i] = i;
        std::sort(o.begin(), o.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
        const std::size_t best = o[0], worst = o[N], second = o[N - 1];
        std::array<double, N> c{};
        for (std::size_t i = 0; i < N; i++) {
            for (std::size_t j = 0; j <= N; j++)
                if (j != worst) c[i] += p[j][i] / double(N);
        }
        auto along = [&](double t) {
            std::array<double, N> r;
            for (std::size_t i = 0; i < N; i++) r[i] = c[i] + t * (p[worst][i] - c[i]);
            return r;
        };
        const auto xr = along(-1.0);
        const double fr = f(xr);
        if (fr < v[best]) {
            const auto xe = along(-2.0);
            const double fe = f(xe);
            if (fe < fr) p[worst] = xe, v[worst] = fe;
            else p[worst] = xr, v[worst] = fr;
        } else if (fr < v[second]) {
            p[worst] = xr, v[worst] = fr;
        } else {
            const auto xc = along(0.5);
            const double fc = f(xc);
            if (fc < v[worst]) {
                p[worst] = xc, v[worst] = fc;
            } else {
                for (std::size_t j = 0; j <= N; j++) {
                    if (j == best) continue;
                    for (std::size_t i = 0; i < N; i++) p[j][i] = p[best][i] + 0.5 * (p[j][i] - p[best][i]);
                    v[j] = f(p[j]);
                }
            }
        }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i <= N; i++)
        if (v[i] < v[best]) best = i;
    return p[best];
}

// Away from zero angle on the side `dir` (+1 up, -1 down): the stall is the
// largest lift (in that sense) before the lift first falls clearly below
// it. Beyond that fall xfoil's points are a stalled wake's, whatever they do.
bool first_turn(const std::vector<acg_point>& pts, float dir, acg_point* stall)
{
    const acg_point* peak = nullptr;
    const int n = int(pts.size());
    for (int k = 0; k < n; k++) {
        const acg_point& p = pts[dir > 0.0f ? k : n - 1 - k];
        if (dir * p.al <= 0.0f) continue;
        if (!peak || dir * p.cl > dir * peak->cl) {
            peak = &p;
        } else if (dir * p.cl < (1.0f - kStallFall) * dir * peak->cl) {
            if (stall) *stall = *peak;
            return true;
        }
    }
    return false;
}

void fit_lift(const acg_foil& f, bool sym, airfoil_struct* a)
{
    const auto& pts = f.polar;
    float k = 0, d = 0;
    fit_line(pts, -4.0f, 5.0f, &acg_point::cl, sym, &k, &d);
    a->clM[0][0] = k;
    a->clB[0][0] = d;

    // xfoil's stall, held inside the table's range.
    acg_point peak = pts.back();
    acg_polar_stall(pts, &peak);
    a->almax[0][0] = std::min(peak.al, kStallLimit);
    a->Lstall = interp(pts, a->almax[0][0], &acg_point::cl);
    acg_point low = pts.front();
    first_turn(pts, -1.0f, &low);
    a->almin[0][0] = sym ? -a->almax[0][0] : std::max(low.al, -kStallLimit);

    // Past the stall: what xfoil still converges on, else a moderate loss.
    float after = a->Lstall;
    for (const acg_point& p : pts)
        if (p.al > a->almax[0][0]) after = std::min(after, p.cl);
    a->Ldrop1 = std::clamp(a->Lstall - after, 0.02f * a->Lstall, 0.25f * a->Lstall);
    a->Ldrop2 = 0.2f * a->Lstall;
    a->Lpowstl = 1.5f;

    // The bend into the stall: the linear range and exponent that follow
    // xfoil best between the stalls.
    const float span = std::min(a->almax[0][0], -a->almin[0][0]) - 1.0f;
    double best = 1e30;
    float bestL = 0.5f * span, bestP = 2.0f;
    for (float L = 1.0f; L <= span; L += 0.25f) {
        for (float P = 1.0f; P <= 6.0f; P += 0.05f) {
            a->Llinrange = L;
            a->Lpow = P;
            double e = 0.0;
            for (const acg_point& p : pts) {
                if (p.al < std::max(a->almin[0][0], -8.0f) || p.al > a->almax[0][0]) continue;
                const double r = ret_cl(p.al, a, 0, 0) - p.cl;
                e += r * r;
            }
            if (e < best) best = e, bestL = L, bestP = P;
        }
    }
    a->Llinrange = bestL;
    a->Lpow = bestP;
}

// The drag error of one point against its tolerance (a quarter of xfoil's
// drag, at least 0.002).
double drag_misfit(const acg_foil& f, const airfoil_struct* a)
{
    double e = 0.0;
    for (const acg_point& p : f.polar) {
        if (p.al < a->almin[0][0] || p.al > a->almax[0][0]) continue;
        const double cd = ret_cd(p.al, a, 0, 0);
        if (!(cd > 0.0)) return 1e30;
        const double tol = std::max(0.25 * p.cd, 0.002);
        const double r = (cd - p.cd) / tol;
        e += std::pow(r * r, 4.0) + 0.01 * r * r;
    }
    return e;
}

void fit_drag(const acg_foil& f, bool sym, airfoil_struct* a)
{
    const auto& pts = f.polar;
    acg_point least = pts.front();
    for (const acg_point& p : pts)
        if (p.al >= a->almin[0][0] && p.al <= a->almax[0][0] && p.cd < least.cd) least = p;
    const float clM = a->clM[0][0], clB = a->clB[0][0];
    const float cd10 = interp(pts, 10.0f, &acg_point::cd);
    // x: angle of least drag, log Dmin, log (Dal10 - Dmin), log Dpow, bucket
    // centre angle, log width, log depth, log power.
    auto apply = [&](const std::array<double, 8>& x) {
        const float al_min = sym ? 0.0f : float(x[0]);
        a->DminCL = clB + clM * al_min;
        a->Dmin = float(std::exp(x[1]));
        a->Dal10 = a->Dmin + float(std::exp(x[2]));
        a->Dpow = float(std::exp(x[3]));
        a->Bloc = sym ? 0.0f : clB + clM * float(x[4]);
        a->Bwidth = float(std::exp(x[5]));
        a->Bdepth = float(std::exp(x[6]));
        a->Bpower = float(std::exp(x[7]));
    };
    std::array<double, 8> x0 = {least.al,
                                std::log(least.cd),
                                std::log(std::max(cd10 - least.cd, 0.001f)),
                                std::log(2.0),
                                least.al,
                                std::log(0.4),
                                std::log(0.001),
                                std::log(2.0)};
    const std::array<double, 8> step = {1.0, 0.1, 0.2, 0.2, 1.0, 0.3, 0.5, 0.3};
    std::function<double(const std::array<double, 8>&)> cost = [&](const std::array<double, 8>& x) {
        apply(x);
        return drag_misfit(f, a);
    };
    // Restarts from the best point so far let the simplex leave a collapse.
    for (int round = 0; round < 4; round++) x0 = simplex<8>(x0, step, cost, 600);
    apply(x0);
}

void fit_moment(const acg_foil& f, bool sym, airfoil_struct* a)
{
    float k = 0, d = 0;
    // An odd line for a symmetrical section: no moment at zero lift.
    if (sym) {
        fit_line(f.polar, a->almin[0][0], a->almax[0][0], &acg_point::cm, true, &k, &d);
    } else {
        fit_line(f.polar, a->almin[0][0], a->almax[0][0], &acg_point::cm, false, &k, &d);
    }
    a->cmal2 = a->almin[0][0];
    a->cmal3 = a->almax[0][0];
    a->cm2 = k * a->cmal2 + d;
    a->cm3 = k * a->cmal3 + d;
    // Beyond the stall the centre of pressure moves aft: nose down past the
    // positive stall, nose up past the negative one.
    a->cm1 = a->cm2 + 0.05f;
    a->cm4 = a->cm3 - 0.05f;
}

}  // namespace

bool acg_polar_stall(const std::vector<acg_point>& pts, acg_point* stall)
{
    return first_turn(pts, 1.0f, stall);
}

bool acg_fit_foil(const acg_foil& f, airfoil_struct* a)
{
    if (f.polar.size() < 12 || !acg_polar_stall(f.polar, nullptr)) return false;
    float t_rat = 0, cl_design = 0;
    if (!acg_naca_params(f.digits, &t_rat, &cl_design)) return false;
    const bool sym = cl_design == 0.0f;
    std::memset(a, 0, sizeof *a);
    a->re_num[0][0] = f.re_mil;
    a->t_rat[0] = t_rat;
    // Korn's rule for a conventional section at its design lift.
    a->mach_div[0] = 0.87f - t_rat - 0.1f * cl_design;
    fit_lift(f, sym, a);
    fit_drag(f, sym, a);
    fit_moment(f, sym, a);
    gen_cl_cd_cm(a, 0, 0);
    return true;
}
