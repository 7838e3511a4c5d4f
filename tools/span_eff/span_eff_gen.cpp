// Computes the span-efficiency table e[aspect][washout][sweep][taper] and
// writes it as a C++ source file (the one argument) for the aircraft library.
//
// The surface is built in three layers:
//  1. A lifting-line solution (Glauert's Fourier series) of a straight,
//     linearly tapered wing with linear washout at a lift coefficient of
//     0.8: the physics of taper, washout and aspect ratio.
//  2. Sweep as a shift of the effective taper: aft sweep loads the tips, so
//     a swept wing behaves like an unswept one of larger taper ratio (and
//     forward sweep like one of smaller), saturating at strong sweep.
//  3. A smooth residual that takes the surface exactly through nine
//     reference rows fixed by hand (below), spread over the neighbouring grid
//     points with weights that vanish on the rows already fitted.
// Every value is rounded to three decimals and held within 0.505 ... 1.000;
// away from the reference rows the top is eased off below 0.999, so that
// only the best wing of the references reaches 1.000.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int NA = 5, NW = 3, NS = 6, NT = 8;
constexpr double aspec[NA] = {1, 5, 10, 25, 60};
constexpr double washo[NW] = {0, 2, 5};
constexpr double sweep[NS] = {-40, -25, 0, 25, 40, 70};
constexpr double taper[NT] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.7, 1.0};

constexpr double design_cl = 0.8;
constexpr double section_slope = 0.1 * 180.0 / M_PI;  // per radian
constexpr int terms = 40;

// The reference rows: aspect, washout, sweep, then the eight tapers.
struct ref_row {
    int a, w, s;
    double e[NT];
};
constexpr ref_row refs[9] = {
    {0, 0, 2, {0.972, 0.982, 0.983, 0.983, 0.983, 0.983, 0.983, 0.983}},
    {1, 0, 2, {0.911, 0.968, 0.984, 0.991, 0.994, 0.994, 0.993, 0.986}},
    {2, 0, 2, {0.864, 0.947, 0.978, 0.991, 0.996, 0.995, 0.986, 0.964}},
    {3, 0, 2, {0.805, 0.908, 0.958, 0.978, 0.982, 0.975, 0.947, 0.893}},
    {4, 0, 2, {0.766, 0.878, 0.935, 0.954, 0.951, 0.934, 0.882, 0.801}},
    {2, 2, 2, {0.771, 0.850, 0.896, 0.927, 0.949, 0.965, 0.986, 0.999}},
    {2, 2, 3, {0.820, 0.902, 0.943, 0.968, 0.983, 0.992, 1.000, 0.996}},
    {3, 0, 5, {0.821, 0.920, 0.934, 0.910, 0.871, 0.826, 0.740, 0.640}},
    {4, 2, 0, {0.505, 0.582, 0.650, 0.710, 0.762, 0.804, 0.866, 0.909}},
};

// ---- lifting line ----------------------------------------------------------
// Solves the square system m x = r in place (Gaussian elimination with
// partial pivoting).
void solve(std::vector<double>& m, std::vector<double>& r, int n)
{
    for (int c = 0; c < n; c++) {
        int piv = c;
        for (int i = c + 1; i < n; i++)
            if (std::fabs(m[i * n + c]) > std::fabs(m[piv * n + c])) piv = i;
        if (piv != c) {
            for (int j = 0; j < n; j++) std::swap(m[c * n + j], m[piv * n + j]);
            std::swap(r[c], r[piv]);
        }
        for (int i = c + 1; i < n; i++) {
            const double f = m[i * n + c] / m[c * n + c];
            for (int j = c; j < n; j++) m[i * n + j] -= f * m[c * n + j];
            r[i] -= f * r[c];
        }
    }
    for (int i = n - 1; i >= 0; i--) {
        double s = r[i];
        for (int j = i + 1; j < n; j++) s -= m[i * n + j] * r[j];
        r[i] = s / m[i * n + i];
    }
}

// Span efficiency of a straight wing: aspect ratio A, washout w (degrees,
// linear from root to tip), taper ratio t (any positive value; 0 is a
// pointed tip), at the design lift coefficient. Symmetric loading: odd
// Fourier terms, collocation on the half span.
double lifting_line_e(double A, double w, double t)
{
    const int n = terms;
    std::vector<double> m(n * n), r1(n), r2(n);
    const double span = 1.0, root = 2.0 * span / (A * (1.0 + t));
    for (int i = 0; i < n; i++) {
        const double th = (i + 0.5) * M_PI / (2.0 * n);
        const double eta = std::fabs(std::cos(th));  // share of the half span from the root
        const double chord = root * (1.0 - (1.0 - t) * eta);
        for (int j = 0; j < n; j++) {
            const int k = 2 * j + 1;
            m[i * n + j] = std::sin(k * th) * (4.0 * span / (section_slope * chord) + k / std::sin(th));
        }
        r1[i] = 1.0;                      // one radian of incidence everywhere
        r2[i] = -w * M_PI / 180.0 * eta;  // the washout alone
    }
    std::vector<double> m2 = m;
    solve(m, r1, n);
    solve(m2, r2, n);
    // Incidence that gives the design lift: CL = pi A A1.
    const double k = (design_cl - M_PI * A * r2[0]) / (M_PI * A * r1[0]);
    const double a1 = k * r1[0] + r2[0];
    double delta = 0.0;
    for (int j = 1; j < n; j++) {
        const double an = (k * r1[j] + r2[j]) / a1;
        delta += (2 * j + 1) * an * an;
    }
    return 1.0 / (1.0 + delta);
}

// ---- the surface -------------------------------------------------------------
// Piecewise-linear in taper over the grid, held beyond its ends.
double along_taper(const double* v, double t)
{
    if (t <= taper[0]) return v[0];
    if (t >= taper[NT - 1]) return v[NT - 1];
    int i = 0;
    while (t > taper[i + 1]) i++;
    const double f = (t - taper[i]) / (taper[i + 1] - taper[i]);
    return v[i] + f * (v[i + 1] - v[i]);
}

// Weight of a reference aspect ratio at another: a bell in log aspect ratio.
double near_aspect(double A, double A0) { return std::exp(-0.5 * std::pow(std::log(A / A0), 2)); }

// Sweep as a taper factor: exp(k S) with S = c tanh(sweep / c).
double taper_factor(double s) { return std::exp(0.035 * 30.0 * std::tanh(s / 30.0)); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_span_eff <output.cpp>\n");
        return 2;
    }

    // Unswept washout-free rows, and the washout-5 row at aspect 10: what the
    // lifting line misses there, as residuals along taper.
    double ll0[NA][NT], r0[NA][NT], r_wash[NT];
    for (int a = 0; a < NA; a++)
        for (int t = 0; t < NT; t++) {
            ll0[a][t] = lifting_line_e(aspec[a], 0.0, taper[t]);
            r0[a][t] = refs[a].e[t] - ll0[a][t];
        }
    for (int t = 0; t < NT; t++)
        r_wash[t] = refs[5].e[t] - lifting_line_e(10.0, 5.0, taper[t]) - r0[2][t];
    // The washout correction fades out towards the stubbiest wing, where the
    // lifting line's washout effect is small to begin with.
    const double wash_share[NA] = {0.0, 0.5, 1.0, 1.0, 1.0};

    static double e[NA][NW][NS][NT];
    for (int a = 0; a < NA; a++)
        for (int w = 0; w < NW; w++)
            for (int s = 0; s < NS; s++)
                for (int t = 0; t < NT; t++) {
                    const double te = taper[t] * taper_factor(sweep[s]);
                    e[a][w][s][t] = lifting_line_e(aspec[a], washo[w], te) + along_taper(r0[a], te) +
                                    wash_share[a] * washo[w] / 5.0 * along_taper(r_wash, te);
                }

    // The swept reference rows, one after the other; each weight is zero on
    // every row fitted before it.
    const auto fit = [&](const ref_row& ref, auto weight) {
        double r[NT];
        for (int t = 0; t < NT; t++) r[t] = ref.e[t] - e[ref.a][ref.w][ref.s][t];
        for (int a = 0; a < NA; a++)
            for (int w = 0; w < NW; w++)
                for (int s = 0; s < NS; s++) {
                    const double g = weight(aspec[a], washo[w], sweep[s]);
                    for (int t = 0; t < NT; t++) e[a][w][s][t] += g * r[t];
                }
    };
    fit(refs[6], [](double A, double w, double s) {
        return w / 5.0 * (s <= 0.0 ? 0.0 : std::fmin(s / 25.0, 1.0)) * near_aspect(A, 10.0);
    });
    fit(refs[7], [](double A, double, double s) { return std::fmax(0.0, (s - 25.0) / 45.0) * near_aspect(A, 25.0); });
    fit(refs[8], [](double A, double w, double s) {
        return w / 5.0 * std::fmax(0.0, -s / 40.0) * near_aspect(A, 60.0);
    });

    bool is_ref[NA][NW][NS] = {};
    for (const ref_row& ref : refs) is_ref[ref.a][ref.w][ref.s] = true;
    for (int a = 0; a < NA; a++)
        for (int w = 0; w < NW; w++)
            for (int s = 0; s < NS; s++)
                for (int t = 0; t < NT; t++) {
                    double& v = e[a][w][s][t];
                    if (!is_ref[a][w][s] && v > 0.99) v = 0.99 + 0.009 * std::tanh((v - 0.99) / 0.009);
                }

    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out,
                 "// Generated by tools/span_eff at build time; do not edit.\n"
                 "// Span efficiency [aspect 1,5,10,25,60][washout 0,2,5][sweep -40,-25,0,25,40,70]\n"
                 "// [taper 0,0.1,0.2,0.3,0.4,0.5,0.7,1].\n"
                 "extern const float afl_e_table[5][3][6][8];\n"
                 "const float afl_e_table[5][3][6][8] = {\n");
    for (int a = 0; a < NA; a++) {
        std::fprintf(out, "  {\n");
        for (int w = 0; w < NW; w++) {
            std::fprintf(out, "    {\n");
            for (int s = 0; s < NS; s++) {
                std::fprintf(out, "      {");
                for (int t = 0; t < NT; t++) {
                    double v = std::round(e[a][w][s][t] * 1000.0) / 1000.0;
                    v = std::fmin(1.0, std::fmax(0.505, v));
                    std::fprintf(out, "%.3ff%s", v, t + 1 < NT ? ", " : "");
                }
                std::fprintf(out, "},\n");
            }
            std::fprintf(out, "    },\n");
        }
        std::fprintf(out, "  },\n");
    }
    std::fprintf(out, "};\n");
    if (std::fclose(out) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
