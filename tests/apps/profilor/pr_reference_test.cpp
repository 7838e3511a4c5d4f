// The editor's model against an outside reference: xfoil's viscous polars
// of NACA sections. The section a fresh start offers, computed by the editor
// alone, follows the polar of the NACA 2410 at Re 4.5 million it stands for;
// and for three sections at Re 3 million and two at Re 5 million the figures
// a designer reads off a polar go into the fields, the generated lift and
// drag then following the polar beyond them, from -20 to 20 degrees where
// xfoil converges, within the departures the README states. xfoil runs once
// per foil and program run, side by side.
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

#include "tests/apps/profilor/pr_test_support.h"

namespace {

using polar = std::map<int, std::pair<float, float>>;  // whole degrees -> cl, cd

constexpr int FOILS = 6;
const char* const foils[FOILS] = {"0012", "2412", "4415", "2410", "0012", "4412"};
const char* const reynolds[FOILS] = {"3000000", "3000000", "3000000", "4500000", "5000000", "5000000"};

// Runs xfoil for the foils (once) and returns the polar of foil k.
const polar& xfoil_polar(int k)
{
    static polar polars[FOILS];
    static bool ran = false;
    if (!ran) {
        ran = true;
        const std::string root = std::filesystem::absolute("pr_xfoil").string();
        std::filesystem::remove_all(root);
        std::string cmd = "unset ASAN_OPTIONS UBSAN_OPTIONS; ";
        for (int n = 0; n < FOILS; n++) {
            const std::string dir = root + "/" + foils[n] + "_" + reynolds[n];
            std::filesystem::create_directories(dir);
            std::ofstream(dir + "/commands.txt")
                << "plop\ng f\n\nnaca " << foils[n] << "\npane\noper\nvisc " << reynolds[n]
                << "\niter 200\npacc\npol.txt\n\n"
                << "aseq 0 20 1\ninit\naseq -1 -20 -1\npacc\n\nquit\n";
            cmd += "(cd '" + dir + "' && LD_PRELOAD='" AVIORA_XFOIL_STUB "' xfoil < commands.txt > xfoil.out 2>&1) & ";
        }
        cmd += "wait";
        if (std::system(cmd.c_str()) != 0) return polars[k];
        for (int n = 0; n < FOILS; n++) {
            std::ifstream in(root + "/" + foils[n] + "_" + reynolds[n] + "/pol.txt");
            std::string line;
            bool rows = false;
            while (std::getline(in, line)) {
                if (line.find("------") != std::string::npos) {
                    rows = true;
                    continue;
                }
                if (!rows) continue;
                std::istringstream s(line);
                float a, cl, cd;
                if (s >> a >> cl >> cd && std::fabs(a - std::round(a)) < 1e-3f)
                    polars[n][int(std::lround(a))] = {cl, cd};
            }
        }
    }
    return polars[k];
}

}  // namespace

class PrReference : public PrTest {};

TEST_F(PrReference, TheDefaultSectionFollowsXfoilsPolarOfItsNacaSection)
{
    // Nothing is read off the polar: the section is the editor's own. xfoil
    // leaves out an angle where it does not converge; most must be there.
    const polar& p = xfoil_polar(3);
    const airfoil_struct& f = veh[0].afl[0];
    auto cl = [&](int a) { return f.cl[0][0][360 + 10 * a]; };
    auto cd = [&](int a) { return f.cd[0][0][360 + 10 * a]; };
    int points = 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0, own_sy = 0, own_sxy = 0;
    for (int a = -6; a <= 10; a++) {
        if (!p.count(a)) continue;
        points++;
        const float want = p.at(a).first;
        EXPECT_NEAR(cl(a), want, 0.08f) << "cl at " << a;
        // drag within the spread of a model of a few parameters: no more
        // than 60 % above the polar's, nor below half of it
        EXPECT_GT(cd(a), 0.5f * p.at(a).second) << "cd at " << a;
        EXPECT_LT(cd(a), 1.6f * p.at(a).second) << "cd at " << a;
        if (a >= -4 && a <= 8) {
            sx += a, sy += want, sxx += a * a, sxy += a * want;
            own_sy += cl(a), own_sxy += a * cl(a);
        }
    }
    ASSERT_GE(points, 12) << "xfoil gave too few points";
    // the lift slope and the angle of zero lift, fitted over -4 ... 8 degrees
    const int n = [&] {
        int k = 0;
        for (int a = -4; a <= 8; a++) k += int(p.count(a));
        return k;
    }();
    const double den = n * sxx - sx * sx;
    ASSERT_GT(den, 0.0);
    const double slope = (n * sxy - sx * sy) / den, own = (n * own_sxy - sx * own_sy) / den;
    const double zero = -(sy - slope * sx) / n / slope, own_zero = -(own_sy - own * sx) / n / own;
    EXPECT_NEAR(own, slope, 0.1 * slope);
    EXPECT_NEAR(own_zero, zero, 0.5);
}

TEST_F(PrReference, FieldsReadOffAnXfoilPolarFollowIt)
{
    for (int k : {0, 1, 2, 4, 5}) {
        SCOPED_TRACE(std::string("NACA ") + foils[k] + " at Re " + reynolds[k]);
        const polar& p = xfoil_polar(k);
        for (int a : {-6, -4, 0, 4, 10}) ASSERT_TRUE(p.count(a)) << "xfoil gave no point at " << a;

        // The designer's figures: lift at 0, the slope over +-4 degrees, the
        // linear range, the largest lift and its angle, the lift lost from
        // there to 20 degrees and how it goes (the exponent that gives the
        // loss half-way), the least drag with its lift, and the drag at 10
        // degrees.
        const float cl0 = p.at(0).first;
        const float slope = (p.at(4).first - p.at(-4).first) / 8.0f;
        float lin = 0.0f;
        for (int a = 1; a <= 16; a++) {
            if (!p.count(a) || !p.count(-a)) break;
            if (std::fabs(p.at(a).first - (cl0 + slope * a)) > 0.02f ||
                std::fabs(p.at(-a).first - (cl0 - slope * a)) > 0.02f)
                break;
            lin = float(a);
        }
        float clmax = -9.0f, alstall = 0.0f, cdmin = 9.0f, cl_at_cdmin = 0.0f;
        int al_cdmin = 0;
        for (const auto& [a, v] : p) {
            if (a <= 20 && v.first > clmax) {
                clmax = v.first;
                alstall = float(a);
            }
            if (v.second < cdmin) {
                cdmin = v.second;
                cl_at_cdmin = v.first;
                al_cdmin = a;
            }
        }

        // xfoil's lift past its peak holds on: nothing is lost at once
        float drop2 = 0.0f, powstl = 1.0f;
        const int mid = int(alstall + 20.0f) / 2;
        if (alstall < 20.0f && p.count(20) && p.count(mid)) {
            drop2 = clmax - p.at(20).first;
            const float half = (clmax - p.at(mid).first) / drop2;
            const float x = (float(mid) - alstall) / (20.0f - alstall);
            if (drop2 > 0.01f && half > 0.0f && half < 1.0f) powstl = std::log(half) / std::log(x);
        }

        airfoil_struct& f = veh[0].afl[0];
        reset_to_default();
        f.Llinrange = lin;
        f.re_num[0][0] = std::stof(reynolds[k]) / 1e6f;
        f.clB[0][0] = cl0;
        f.clM[0][0] = slope;
        f.Lstall = clmax;
        f.almax[0][0] = alstall;
        f.almin[0][0] = -alstall;
        f.Dmin = cdmin;
        f.DminCL = cl_at_cdmin;
        f.Dal10 = p.at(10).second;
        f.Ldrop1 = 0.0f;
        f.Ldrop2 = drop2;
        f.Lpowstl = powstl;
        frame_at(0.0f, 0.0f);  // the fields and limits hold what was entered
        gen_cl_cd_cm(&f, 0, 0);
        // past the stall to 20 degrees, where xfoil converges, the lift holds
        // as xfoil's does (the drag there departs by design: one power law)
        for (int a = int(alstall); a <= 20; a++) {
            if (!p.count(a)) continue;
            const int n = a < 20 ? 360 + 10 * a : 560;
            EXPECT_NEAR(f.cl[0][0][n], p.at(a).first, 0.05f) << "cl past the stall at " << a;
        }
        // The negative side where xfoil converges, down to its negative stall:
        // a symmetric section's is the positive side mirrored, as xfoil's;
        // a cambered section's stall is weaker than xfoil's by up to about
        // half a unit of lift and its drag there several times xfoil's (the
        // departures the README states), never below either.
        const bool cambered = std::fabs(cl0) > 0.01f;
        int neg_stall = 0;
        for (const auto& [a, v] : p)
            if (a < 0 && a >= -20 && v.first < p.at(neg_stall).first) neg_stall = a;
        for (int a = -1; a >= neg_stall; a--) {
            if (!p.count(a)) continue;
            const int n = 360 + 10 * a;
            const float xcl = p.at(a).first, xcd = p.at(a).second;
            if (!cambered) {
                EXPECT_NEAR(f.cl[0][0][n], xcl, a >= -lin ? 0.08f : 0.05f) << "cl at " << a;
                EXPECT_GE(f.cd[0][0][n], 0.5f * xcd) << "cd at " << a;
                EXPECT_LE(f.cd[0][0][n], 1.25f * xcd) << "cd at " << a;
            } else {
                EXPECT_GE(f.cl[0][0][n], xcl - 0.05f) << "cl at " << a;
                EXPECT_LE(f.cl[0][0][n], xcl + 0.55f) << "cl at " << a;
                EXPECT_GE(f.cd[0][0][n], 0.9f * xcd) << "cd at " << a;
                EXPECT_LE(f.cd[0][0][n], 7.0f * xcd) << "cd at " << a;
            }
        }
        // past the stall the drag grows about half as fast as xfoil's: it
        // stays between half of xfoil's and xfoil's own
        for (int a = int(alstall) + 1; a <= 20; a++) {
            if (!p.count(a)) continue;
            const int n = 360 + 10 * a;
            EXPECT_GE(f.cd[0][0][n], 0.5f * p.at(a).second) << "cd past the stall at " << a;
            EXPECT_LE(f.cd[0][0][n], 1.1f * p.at(a).second) << "cd past the stall at " << a;
        }

        for (const auto& [a, v] : p) {
            const int n = 360 + 10 * a;
            if (a >= -6 && a <= 10) {
                EXPECT_NEAR(f.cl[0][0][n], v.first, 0.08f) << "cl at " << a;
            }
            if (a >= al_cdmin && a <= 10) {
                EXPECT_NEAR(f.cd[0][0][n], v.second, std::max(0.25f * v.second, 0.0025f)) << "cd at " << a;
            }
        }
    }
}
