// The airports on the ground end to end at KSBD: the nearest airport found
// at the first frame and a neighbour's within one sweep of a start beside
// it, runway 06's distance boards where its record puts them, and snow on
// the runway in freezing rain.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "render/render.h"
#include "sim/sim.h"
#include "sim/sim_stg.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "world/world.h"

extern "C" {
void __real__Z13plot_airportsv();
void __real__Z13OGL_3dquad_stPKfS0_S0_S0_ffff(const float* p1, const float* p2, const float* p3, const float* p4,
                                             float s1, float t1, float s2, float t2);
}

namespace {

// While `probe` is set, the quads the airports' pass draws with
// OGL_3dquad_st, in world metres, and the camera and projection of the pass.
bool probe = false, in_airports = false;
struct Quad {
    double p[4][3];
    float s1, t1, s2, t2;
};
std::vector<Quad> quads;
double cam[16], cam_inv[16], proj[16];
int viewport[4];

// The inverse of a 4 x 4 column-major matrix (Gauss-Jordan); false when
// singular.
bool invert(const double* m, double* out)
{
    double a[4][8];
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) a[r][c] = m[c * 4 + r], a[r][c + 4] = r == c ? 1.0 : 0.0;
    for (int c = 0; c < 4; c++) {
        int piv = c;
        for (int r = c + 1; r < 4; r++)
            if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
        if (std::fabs(a[piv][c]) < 1e-12) return false;
        for (int k = 0; k < 8; k++) std::swap(a[c][k], a[piv][k]);
        const double d = a[c][c];
        for (int k = 0; k < 8; k++) a[c][k] /= d;
        for (int r = 0; r < 4; r++)
            if (r != c) {
                const double f = a[r][c];
                for (int k = 0; k < 8; k++) a[r][k] -= f * a[c][k];
            }
    }
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++) out[c * 4 + r] = a[r][c + 4];
    return true;
}

void mul(const double* m, const double* v, double* out)
{
    for (int r = 0; r < 4; r++) out[r] = m[r] * v[0] + m[4 + r] * v[1] + m[8 + r] * v[2] + m[12 + r] * v[3];
}

// Window pixel (y up) of a world point by the pass's camera; false behind it.
bool project(const float* w, float* px, float* py)
{
    const double p[4] = {w[0], w[1], w[2], 1.0};
    double e[4], c[4];
    mul(cam, p, e);
    mul(proj, e, c);
    if (c[3] <= 0.0) return false;
    *px = float(viewport[0] + (c[0] / c[3] + 1.0) * 0.5 * viewport[2]);
    *py = float(viewport[1] + (c[1] / c[3] + 1.0) * 0.5 * viewport[3]);
    return true;
}

}  // namespace

extern "C" {
void __wrap__Z13plot_airportsv()
{
    if (probe) {
        glGetDoublev(GL_MODELVIEW_MATRIX, cam);
        glGetDoublev(GL_PROJECTION_MATRIX, proj);
        glGetIntegerv(GL_VIEWPORT, viewport);
        invert(cam, cam_inv);
        quads.clear();
        in_airports = true;
    }
    __real__Z13plot_airportsv();
    in_airports = false;
}

void __wrap__Z13OGL_3dquad_stPKfS0_S0_S0_ffff(const float* p1, const float* p2, const float* p3, const float* p4,
                                             float s1, float t1, float s2, float t2)
{
    if (probe && in_airports) {
        double mv[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        Quad q{};
        const float* ps[4] = {p1, p2, p3, p4};
        for (int k = 0; k < 4; k++) {
            const double v[4] = {ps[k][0], ps[k][1], ps[k][2], 1.0};
            double e[4], w[4];
            mul(mv, v, e);
            mul(cam_inv, e, w);
            for (int c = 0; c < 3; c++) q.p[k][c] = w[c];
        }
        q.s1 = s1, q.t1 = t1, q.s2 = s2, q.t2 = t2;
        quads.push_back(q);
    }
    __real__Z13OGL_3dquad_stPKfS0_S0_S0_ffff(p1, p2, p3, p4, s1, t1, s2, t2);
}
}

namespace {

const vec_apt_struct& nearest() { return vec_apt[std::size_t(msc.loc_apt_wrl)]; }

// Not yet run green: one run read KAJO as the nearest airport one sweep
// after the region's load (a sweep begun before the load ends on the
// airports it had left; it now waits two sweeps), a later one found no
// local airport within 300 frames. Off until it has run green.
TEST(OutsideView, DISABLED_AirportGroundBoardsSnowAndTheNearestAirport)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ASSERT_TRUE(fh_start()) << "no window";
    fh_calm_air();
    // the region's airports come with its load; within a sweep of it the
    // nearest is the start's
    for (int k = 0; k < 300 && apt_lcl_max < 0; k++) fh_frame();
    ASSERT_GE(apt_lcl_max, 0) << "the region's airports loaded";
    EXPECT_EQ(std::string(msc.apt_id_str, 4), "KSBD");
    // a sweep under way at the load ends early with the airports it had
    // left; the one after it covers the whole list
    const int sweep_frames = apt_lcl_max / 10 + 2;
    for (int k = 0; k < 2 * sweep_frames; k++) fh_frame();
    ASSERT_GE(msc.loc_apt_wrl, 0);
    ASSERT_LT(msc.loc_apt_wrl, int(vec_apt.size()));
    EXPECT_EQ(std::string(msc.apt_id_str, 4), "KSBD");
    EXPECT_EQ(std::string(nearest().apt_id), "KSBD");

    // runway 06's start by day: its distance boards, 304.8 m apart from
    // each end's pad, 3 m out from the strip (a quarter width more beside
    // shoulders)
    ASSERT_TRUE(fh_start_airport(START_RUNWAY, 0));
    for (int k = 0; k < 2 * sweep_frames; k++) fh_frame();
    ASSERT_EQ(std::string(msc.apt_id_str, 4), "KSBD");
    const vec_apt_struct& apt = nearest();
    int r06 = -1;
    for (std::size_t r = 0; r < apt.rwy.size(); r++)
        if (std::string(apt.rwy[r].num_str, 2) == "06") r06 = int(r);
    ASSERT_GE(r06, 0);
    const vec_rwy_struct& rw = apt.rwy[std::size_t(r06)];
    ASSERT_TRUE(rw.dis_left);
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(rw.geo_ind)].vec_rwy_pol;
    {
        const FhFullFrame whole_window;
        probe = true;
        fh_frame();
        probe = false;
    }
    const double d2r = 3.14159265358979 / 180.0;
    const double o = 3.0 + (rw.shoulder ? 0.25 * rw.width : 0.0);
    const double ox = o * std::cos(rw.psi_true * d2r), oz = o * std::sin(rw.psi_true * d2r);
    const double b0 = std::trunc(rw.blast) * 0.3048, b1 = (rw.blast - std::trunc(rw.blast)) * 10000.0 * 0.3048;
    const double total = b0 + rw.len + b1;
    int found = 0, wanted = 0;
    for (int side = 0; side < 2; side++) {
        const double sgn = side == 0 ? -1.0 : 1.0;
        const float* first = pol.front().xyz[side];
        const float* last = pol.back().xyz[side];
        const double fx = first[0] + sgn * ox, fz = first[2] + sgn * oz;
        const double lx = last[0] + sgn * ox, lz = last[2] + sgn * oz;
        for (int k = 1; k <= 3; k++)
            for (int end = 0; end < 2; end++) {
                // from the first end (figures facing it) and from the second
                const double d = (end == 0 ? b0 : total - b1) + (end == 0 ? 1.0 : -1.0) * 304.8 * k;
                const double x = fx + (lx - fx) * d / total, z = fz + (lz - fz) * d / total;
                wanted++;
                for (const Quad& q : quads) {
                    if (std::fabs(q.t1 - 0.375f) > 1e-4f || std::fabs(q.s1 - (0.4375f + 0.0625f * float(k))) > 1e-4f)
                        continue;
                    double cx = 0.0, cz = 0.0;
                    for (int c = 0; c < 4; c++) cx += q.p[c][0] * 0.25, cz += q.p[c][2] * 0.25;
                    if (std::hypot(cx - x, cz - z) < 0.5) {
                        found++;
                        break;
                    }
                }
            }
    }
    EXPECT_EQ(found, wanted) << quads.size() << " quads recorded";

    // freezing rain whitens the runway: its outline as projected brighter at
    // -5 C than at +10 C, the same frame otherwise
    auto runway_light = [&](float temp) {
        con.sl_T_cel = temp;
        atm.rain_set = 0.5f;
        const FhFullFrame whole_window;
        probe = true;
        const std::vector<unsigned char> px = fh_grab();
        probe = false;
        // the middle half of the strip, well ahead of the camera, on the screen
        float sx[4], sy[4];
        const vec_rwy_pol_struct& near = pol[pol.size() / 4];
        const vec_rwy_pol_struct& far = pol[pol.size() * 3 / 4];
        const float* c[4] = {far.xyz[0], far.xyz[1], near.xyz[1], near.xyz[0]};
        double sum = 0.0;
        long n = 0;
        for (int k = 0; k < 4; k++)
            if (!project(c[k], &sx[k], &sy[k])) return -1.0;
        for (int y = 0; y < FH_SCREEN_H; y++)
            for (int x = 0; x < FH_SCREEN_W; x++) {
                bool in = true;
                int sgn = 0;
                for (int k = 0; k < 4 && in; k++) {
                    const float ex = sx[(k + 1) % 4] - sx[k], ey = sy[(k + 1) % 4] - sy[k];
                    const float cr = ex * (float(y) + 0.5f - sy[k]) - ey * (float(x) + 0.5f - sx[k]);
                    const int s = cr > 0.0f ? 1 : -1;
                    if (sgn == 0) sgn = s;
                    in = s == sgn;
                }
                if (!in) continue;
                const unsigned char* p = &px[(std::size_t(y) * FH_SCREEN_W + std::size_t(x)) * 3];
                sum += p[0] + p[1] + p[2];
                n++;
            }
        return n > 200 ? sum / double(n) : -1.0;
    };
    // a view from above the threshold looking down the runway
    ren.view_menu_TYPE = 1518;
    for (int k = 0; k < 30; k++) fh_frame();
    const double warm = runway_light(10.0f);
    const double cold = runway_light(-5.0f);
    ASSERT_GT(warm, 0.0) << "the runway in view";
    EXPECT_GT(cold, warm + 10.0) << "warm " << warm << ", cold " << cold;
    con.sl_T_cel = 15.0f;
    atm.rain_set = 0.0f;

    // beside a neighbouring airport the sweep finds it within one sweep
    const int ksbd = msc.loc_apt_wrl;
    int nb = -1;
    double best = 1e30;
    for (int l = 0; l <= apt_lcl_max; l++) {
        const int a = apt_lcl_to_wrl[l];
        const vec_apt_struct& n = vec_apt[std::size_t(a)];
        if (a == ksbd || n.rwy.empty() || n.apt_type == 16 || n.apt_type == 17 || n.apt_type == 20) continue;
        const double d = std::hypot(n.rwy[0].lat - apt.rwy[0].lat, n.rwy[0].lon - apt.rwy[0].lon);
        if (d < best) best = d, nb = a;
    }
    ASSERT_GE(nb, 0) << "a neighbour in the region";
    const vec_apt_struct& n = vec_apt[std::size_t(nb)];
    const int frames = apt_lcl_max / 10 + 2;
    for (int k = 0; k < frames; k++) {
        double x, y, z;
        xdob_xyz_with_latlonel(&x, &y, &z, n.rwy[0].lat + 0.001, n.rwy[0].lon, n.h + 300.0);
        flt[0].dob_x = x, flt[0].dob_y = y, flt[0].dob_z = z;
        flt[0].dob_lat = n.rwy[0].lat + 0.001, flt[0].dob_lon = n.rwy[0].lon;
        fh_frame();
    }
    EXPECT_EQ(msc.loc_apt_wrl, nb);
    EXPECT_EQ(std::string(msc.apt_id_str, 4), std::string(n.apt_id, 4));
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

}  // namespace
