// The airports end to end at KSBD: once the region's airports are loaded,
// the nearest airport published is the start's, a runway start keeps it,
// and beside a neighbouring airport the sweep names that one. From 06's
// start the distance boards stand a thousand feet apart beside the runway,
// the pavement near the eye shows its picture's fine grain, and below
// freezing in rain the runway shows brighter under blowing snow.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flightmodel/flightmodel.h"
#include "platform/platform.h"
#include "records/rec_msc.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "world/world.h"

extern "C" {
void __real__Z19plot_runway_dynamiciiiPi(int apt_wrl, int rwy_wrl, int rwy_geo, int* pln_drawn);
void __real__Z12OGL_setstateiiiiii(int fog, int tex, int lit, int al, int deR, int deW);
void __real__Z13OGL_3dquad_stPKfS0_S0_S0_ffff(const float* a, const float* b, const float* c, const float* d,
                                              float s1, float t1, float s2, float t2);
}

namespace {

// The runway whose extras are watched: the world frame they were drawn in,
// and each distance board drawn, its glyph and the model-view it stood in.
int probe_apt = -1, probe_rwy = -1;
bool in_probe = false;
GLdouble probe_mv[16], state_mv[16];
struct Board {
    int glyph;
    GLdouble mv[16];
};
std::vector<Board> boards;

// When asked, the watched runway's mean brightness in the picture as soon as
// its extras are drawn (before rain, aircraft or panel cover it), taken at
// points across its middle half along its whole strip; -1 when none of them
// lies in the window.
bool read_runway = false;
double runway_brightness = -1.0;

// The viewport's pixels as drawn so far: RGB rows, bottom row first.
const std::vector<unsigned char>& read_viewport(const int* vp)
{
    static std::vector<unsigned char> px;
    px.resize(std::size_t(vp[2]) * std::size_t(vp[3]) * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(vp[0], vp[1], vp[2], vp[3], GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

void read_runway_brightness(int rwy_geo)
{
    const FhProjection m = fh_projection();
    const int* vp = m.vp;
    const std::vector<unsigned char>& px = read_viewport(vp);
    double sum = 0.0;
    int n = 0;
    for (const vec_rwy_pol_struct& p : vec_rwy_geo[std::size_t(rwy_geo)].vec_rwy_pol)
        for (double f = 0.25; f <= 0.75; f += 0.125) {
            double w[2];
            const double at[3] = {p.xyz[0][0] + f * (p.xyz[1][0] - p.xyz[0][0]),
                                  p.xyz[0][1] + f * (p.xyz[1][1] - p.xyz[0][1]),
                                  p.xyz[0][2] + f * (p.xyz[1][2] - p.xyz[0][2])};
            if (!fh_to_window(m, at, w)) continue;
            const int x = int(w[0]) - vp[0], y = int(w[1]) - vp[1];
            const unsigned char* c = &px[(std::size_t(y) * std::size_t(vp[2]) + std::size_t(x)) * 3];
            sum += (c[0] + c[1] + c[2]) / 3.0;
            n++;
        }
    runway_brightness = n > 0 ? sum / n : -1.0;
}

// When asked, the grain of the watched runway's plain pavement as soon as its
// extras are drawn, against the pavement picture's own: at points of the
// plain pieces away from the centre line and the edges, the picture's mean
// grey step to the next pixel right and up, and what the picture's own steps
// give at the scale it is seen there: the step to the next texel of the
// picture's level that a pixel's footprint selects, spread over the pixels
// such a texel spans, times the light on it. A smooth or stretched picture,
// or one drawn from too coarse a level, falls well short of it.
bool read_grain = false;
struct Grain {
    int points = 0;
    double seen = 0.0, own = 0.0;  // summed over the points
    double texel_step = 0.0;       // the picture's own at full size, grey levels
};
Grain grain, ground_grain;
constexpr int GRAIN_LEVELS = 9;
struct Levels {
    double mean[GRAIN_LEVELS], step[GRAIN_LEVELS];
    int count = 0, w = 256, h = 256;  // levels, full size
};

// The uploaded picture's mean grey and mean step to the next texel along
// both axes (it repeats), at each of its levels.
Levels picture_grain(int tex)
{
    Levels lv;
    GLint was = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &was);
    glBindTexture(GL_TEXTURE_2D, GLuint(tex));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int l = 0; l < GRAIN_LEVELS; l++) {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, l, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, l, GL_TEXTURE_HEIGHT, &h);
        if (w < 2 || h < 2) break;
        std::vector<unsigned char> t(std::size_t(w) * std::size_t(h) * 3);
        glGetTexImage(GL_TEXTURE_2D, l, GL_RGB, GL_UNSIGNED_BYTE, t.data());
        auto grey = [&](int x, int y) {
            const unsigned char* c = &t[(std::size_t(y % h) * std::size_t(w) + std::size_t(x % w)) * 3];
            return (c[0] + c[1] + c[2]) / 3.0;
        };
        double sum = 0.0, steps = 0.0;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                sum += grey(x, y);
                steps += 0.5 * (std::fabs(grey(x + 1, y) - grey(x, y)) + std::fabs(grey(x, y + 1) - grey(x, y)));
            }
        lv.mean[l] = sum / (double(w) * double(h));
        lv.step[l] = steps / (double(w) * double(h));
        if (l == 0) lv.w = w, lv.h = h;
        lv.count = l + 1;
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(was));
    return lv;
}

// What a picture's own steps give in a window of pixels: the step to the
// next texel of the level that a pixel's footprint selects (a full-size
// texel spans span_a and span_b pixels along its two axes), spread over the
// pixels such a texel spans, times the light on it (lit, the window's mean
// grey); and the level; -1 when too far to show a grain.
double picture_step_seen(const Levels& lv, double span_a, double span_b, double lit, int* level_used)
{
    *level_used = -1;
    const double least = std::fmin(span_a, span_b);
    if (!(least > 0.0)) return 0.0;
    const int wanted = int(std::lround(std::fmax(0.0, -std::log2(least))));
    if (wanted > 6) return 0.0;                        // too far to show a grain
    const int level = std::min(wanted, lv.count - 1);  // a picture without levels: its own
    const double ma = span_a * std::ldexp(1.0, level), mc = span_b * std::ldexp(1.0, level);
    const double spread = 0.5 * (1.0 / std::fmax(1.0, ma) + 1.0 / std::fmax(1.0, mc));
    *level_used = level;
    return lv.step[level] * spread * lit / std::fmax(1.0, lv.mean[level]);
}

// Mean grey, and mean grey step to the next pixel right and up, over the
// window of (2 r + 1)^2 pixels about (cx, cy).
template <class Grey>
void window_grain(const Grey& grey, int cx, int cy, int r, double* lit, double* step)
{
    double steps = 0.0, sum = 0.0;
    for (int y = cy - r; y <= cy + r; y++)
        for (int x = cx - r; x <= cx + r; x++) {
            sum += grey(x, y);
            steps += 0.5 * (std::fabs(grey(x + 1, y) - grey(x, y)) + std::fabs(grey(x, y + 1) - grey(x, y)));
        }
    const double n = (2 * r + 1) * (2 * r + 1);
    *lit = sum / n, *step = steps / n;
}

void read_runway_grain(int rwy_geo)
{
    const FhProjection m = fh_projection();
    const int* vp = m.vp;
    const std::vector<unsigned char>& px = read_viewport(vp);
    auto grey = [&](int x, int y) {
        const unsigned char* c = &px[(std::size_t(y) * std::size_t(vp[2]) + std::size_t(x)) * 3];
        return (c[0] + c[1] + c[2]) / 3.0;
    };
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(rwy_geo)].vec_rwy_pol;
    grain = Grain{};
    Levels lv;
    constexpr int R = 4;  // the window about a point: 9 x 9 pixels
    for (std::size_t k = 0; k + 1 < pol.size(); k++) {
        const vec_rwy_pol_struct &a = pol[k], &b = pol[k + 1];
        // the plain pavement and the centre line's pieces, whole pieces only
        if (!(a.tex == 156 || a.tex == 157 || a.tex == 162 || a.tex == 163)) continue;
        if (lv.count == 0) lv = picture_grain(a.tex);
        if (lv.count == 0) return;
        for (double f : {0.22, 0.32, 0.68, 0.78}) {
            double at[3], along[3], across[3];
            for (int i = 0; i < 3; i++) {
                const double p0 = a.xyz[0][i] + f * (a.xyz[1][i] - a.xyz[0][i]);
                const double p1 = b.xyz[0][i] + f * (b.xyz[1][i] - b.xyz[0][i]);
                at[i] = 0.5 * (p0 + p1);
                along[i] = at[i] + (p1 - p0) / lv.h;
                across[i] = at[i] + (a.xyz[1][i] - a.xyz[0][i]) / lv.w;
            }
            double w[2], wa[2], wc[2];
            if (!fh_to_window(m, at, w, R + 2.0) || !fh_to_window(m, along, wa) || !fh_to_window(m, across, wc)) continue;
            // pixels a full-size texel spans along and across the runway
            const double span_along = std::hypot(wa[0] - w[0], wa[1] - w[1]);
            const double span_across = std::hypot(wc[0] - w[0], wc[1] - w[1]);
            double lit, step;
            window_grain(grey, int(w[0]) - vp[0], int(w[1]) - vp[1], R, &lit, &step);
            int level;
            const double own = picture_step_seen(lv, span_along, span_across, lit, &level);
            if (level < 0) continue;
            grain.seen += step;
            grain.own += own;
            grain.points++;
        }
    }
    grain.texel_step = lv.step[0];
}

// When asked with the runway's grain, the grain of the land about the
// runway close to the eye, against the ground detail picture's own (slot
// 372, laid over the land by its ground position, a texel every 0.1 m): at
// pixels on a grid over the window, the point seen there (read back from
// the depth drawn so far, so it lies on the land whatever its height) away
// from the runway, where a pixel's footprint selects a level of the picture
// that has a grain.
void read_ground_grain(int rwy_geo)
{
    const FhProjection m = fh_projection();
    const int* vp = m.vp;
    const std::vector<unsigned char>& px = read_viewport(vp);
    static std::vector<float> depth;
    depth.resize(std::size_t(vp[2]) * std::size_t(vp[3]));
    glReadPixels(vp[0], vp[1], vp[2], vp[3], GL_DEPTH_COMPONENT, GL_FLOAT, depth.data());
    auto grey = [&](int x, int y) {
        const unsigned char* c = &px[(std::size_t(y) * std::size_t(vp[2]) + std::size_t(x)) * 3];
        return (c[0] + c[1] + c[2]) / 3.0;
    };
    ground_grain = Grain{};
    const Levels lv = picture_grain(372);
    if (lv.count == 0) return;
    ground_grain.texel_step = lv.step[0];
    // the runway's centre line and half width
    const std::vector<vec_rwy_pol_struct>& pol = vec_rwy_geo[std::size_t(rwy_geo)].vec_rwy_pol;
    if (pol.size() < 2) return;
    double c0[3], c1[3];
    for (int i = 0; i < 3; i++) {
        c0[i] = 0.5 * (pol.front().xyz[0][i] + pol.front().xyz[1][i]);
        c1[i] = 0.5 * (pol.back().xyz[0][i] + pol.back().xyz[1][i]);
    }
    const double half =
        0.5 * std::hypot(pol.front().xyz[1][0] - pol.front().xyz[0][0], pol.front().xyz[1][2] - pol.front().xyz[0][2]);
    const double ax = c1[0] - c0[0], az = c1[2] - c0[2], len2 = ax * ax + az * az;
    if (!(len2 > 0.0)) return;
    constexpr int R = 4, STEP = 16;
    constexpr double TEXEL = 0.1;  // metres of ground a full-size texel covers
    for (int cy = R + 2; cy < vp[3] - R - 2; cy += STEP)
        for (int cx = R + 2; cx < vp[2] - R - 2; cx += STEP) {
            const float d = depth[std::size_t(cy) * std::size_t(vp[2]) + std::size_t(cx)];
            if (!(d < 1.0f)) continue;  // nothing drawn there yet
            const double w[2] = {double(vp[0] + cx) + 0.5, double(vp[1] + cy) + 0.5};
            double seen[3];
            if (gluUnProject(w[0], w[1], double(d), m.mv, m.pr, m.vp, &seen[0], &seen[1], &seen[2]) != GL_TRUE)
                continue;
            // well off the runway, and on the ground about its height
            const double f = std::clamp(((seen[0] - c0[0]) * ax + (seen[2] - c0[2]) * az) / len2, 0.0, 1.0);
            const double off = std::hypot(seen[0] - c0[0] - f * ax, seen[2] - c0[2] - f * az);
            if (off < half + 10.0 || std::fabs(seen[1] - c0[1]) > 30.0) continue;
            const double sx[3] = {seen[0] + TEXEL, seen[1], seen[2]}, sz[3] = {seen[0], seen[1], seen[2] + TEXEL};
            double wx[2], wz[2];
            if (!fh_to_window(m, sx, wx) || !fh_to_window(m, sz, wz)) continue;
            // texels a pixel step right and up crosses (the inverse of the
            // pixels a texel step along x and z spans), as the level is chosen
            const double j00 = wx[0] - w[0], j10 = wx[1] - w[1], j01 = wz[0] - w[0], j11 = wz[1] - w[1];
            const double det = j00 * j11 - j01 * j10;
            if (!(std::fabs(det) > 1e-9)) continue;
            const double right = std::hypot(j11, j10) / std::fabs(det), up = std::hypot(j01, j00) / std::fabs(det);
            double lit, step;
            window_grain(grey, cx, cy, R, &lit, &step);
            int level;
            const double own = picture_step_seen(lv, 1.0 / right, 1.0 / up, lit, &level);
            if (level < 0 || lv.step[level] < 1.0) continue;  // only where the picture has a grain
            ground_grain.seen += step;
            ground_grain.own += own;
            ground_grain.points++;
        }
}

const vec_apt_struct& nearest() { return vec_apt[std::size_t(msc.loc_apt_wrl)]; }

// Back from the probed world frame: the world point at eye-space point e,
// and the world direction of eye-space direction v (the frame is a turn
// and a shift).
void to_world(const double* e, bool point, double* w)
{
    for (int i = 0; i < 3; i++) {
        w[i] = 0.0;
        for (int r = 0; r < 3; r++) w[i] += probe_mv[i * 4 + r] * (e[r] - (point ? probe_mv[12 + r] : 0.0));
    }
}

// The point (x, z) on the airport's ground at elevation h, as the region
// frame puts it.
void on_ground(double x, double y, double z, float h, double* p)
{
    double lat, lon, ele;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, x, y, z);
    xdob_xyz_with_latlonel(&p[0], &p[1], &p[2], lat, lon, h);
}

}  // namespace

extern "C" void __wrap__Z19plot_runway_dynamiciiiPi(int apt_wrl, int rwy_wrl, int rwy_geo, int* pln_drawn)
{
    const bool probe = apt_wrl == probe_apt && rwy_wrl == probe_rwy;
    if (probe) {
        glGetDoublev(GL_MODELVIEW_MATRIX, probe_mv);
        boards.clear();
    }
    in_probe = probe;
    __real__Z19plot_runway_dynamiciiiPi(apt_wrl, rwy_wrl, rwy_geo, pln_drawn);
    in_probe = false;
    if (probe && read_runway) read_runway_brightness(rwy_geo);
    if (probe && read_grain) {
        read_runway_grain(rwy_geo);
        read_ground_grain(rwy_geo);
    }
}

// A board's faces are set up (outside its quads) in the board's own frame.
extern "C" void __wrap__Z12OGL_setstateiiiiii(int fog, int tex, int lit, int al, int deR, int deW)
{
    if (in_probe) glGetDoublev(GL_MODELVIEW_MATRIX, state_mv);
    __real__Z12OGL_setstateiiiiii(fog, tex, lit, al, deR, deW);
}

// A distance board's face: the 1.4 m board's corner first, a figure of the
// glyph row 0.375 ... 0.5.
extern "C" void __wrap__Z13OGL_3dquad_stPKfS0_S0_S0_ffff(const float* a, const float* b, const float* c,
                                                         const float* d, float s1, float t1, float s2, float t2)
{
    if (in_probe && a[0] == -0.7f && a[1] == 0.0f && a[2] == 0.1f && t1 == 0.375f && t2 == 0.5f) {
        Board bd;
        bd.glyph = int(std::lround((s1 - 0.5f) / 0.0625f)) + 12;
        for (int i = 0; i < 16; i++) bd.mv[i] = state_mv[i];
        boards.push_back(bd);
    }
    __real__Z13OGL_3dquad_stPKfS0_S0_S0_ffff(a, b, c, d, s1, t1, s2, t2);
}

namespace {

TEST(OutsideView, AirportGroundNearestAirportAndItsNeighbour)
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

    // a start on the runway keeps it
    ASSERT_TRUE(fh_start_airport(START_RUNWAY, 0));
    for (int k = 0; k < 2 * sweep_frames; k++) fh_frame();
    ASSERT_EQ(std::string(msc.apt_id_str, 4), "KSBD");
    const vec_apt_struct& apt = nearest();

    // By day from 06's start: twelve distance boards, a thousand feet apart
    // from each end of the runway's record, 3 m out from its sides, the
    // figure's face turned to the end it counts from.
    {
        const FhFullFrame whole_window;
        const vec_rwy_struct& r = apt.rwy[0];
        ASSERT_EQ(std::string(r.num_str, 2), "06");
        ASSERT_EQ(r.shoulder, 0);
        ASSERT_EQ(r.blast, 0.0f) << "the ends of the record are the strip's";
        mnw.locl_time = 12.0f * 3600.0f;
        mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
        probe_apt = msc.loc_apt_wrl, probe_rwy = 0;
        double c[3];
        xdob_xyz_with_latlonel(&c[0], &c[1], &c[2], r.lat, r.lon, apt.h);
        const double psi = (z_north_os(r.lat, r.lon) + r.psi_true) * con.degtorad;
        const double u[2] = {std::sin(psi), -std::cos(psi)}, n[2] = {std::cos(psi), std::sin(psi)};
        const double half = 0.5 * r.len, out = 0.5 * r.width + 3.0;

        fh_grab();
        ASSERT_EQ(boards.size(), 12u) << "three distance boards at each end on each side";
        int found[2][2][4] = {};
        for (const Board& b : boards) {
            double w[3], face[3];
            to_world(&b.mv[12], true, w);
            to_world(&b.mv[8], false, face);
            // the board's place along and across the runway from its middle
            const double a = (w[0] - c[0]) * u[0] + (w[2] - c[2]) * u[1];
            const double x = (w[0] - c[0]) * n[0] + (w[2] - c[2]) * n[1];
            const int e = a > 0.0 ? 0 : 1, s = x > 0.0 ? 1 : 0;
            const int k = int(std::lround((half - std::fabs(a)) / 304.8));
            SCOPED_TRACE(testing::Message() << "board at " << a << " m along, " << x << " m across");
            ASSERT_TRUE(k >= 1 && k <= 3);
            found[e][s][k]++;
            EXPECT_EQ(b.glyph, 11 + k);
            const double along = (e == 0 ? 1.0 : -1.0) * (half - 304.8 * k), across = (s == 1 ? 1.0 : -1.0) * out;
            double want[3];
            on_ground(c[0] + along * u[0] + across * n[0], c[1], c[2] + along * u[1] + across * n[1], apt.h, want);
            EXPECT_LT(std::hypot(w[0] - want[0], w[1] - want[1], w[2] - want[2]), 0.5);
            // the second end's boards face the first end, and the other way
            const double faces = face[0] * u[0] + face[2] * u[1];
            EXPECT_LT(e == 0 ? faces : -faces, -0.99);
        }
        for (int e = 0; e < 2; e++)
            for (int s = 0; s < 2; s++)
                for (int k = 1; k < 4; k++) EXPECT_EQ(found[e][s][k], 1) << e << s << k;

        probe_apt = probe_rwy = -1;
    }

    // Blowing snow: in the same rain, the runway seen from behind the
    // aircraft at its start is brighter at -5 C than at +10 C.
    {
        const FhFullFrame whole_window;
        atm.cld_type[0] = atm.cld_type[1] = 0;  // no cloud shadow drifting over it
        ren.view_menu_TYPE = 1518;
        {
            const FhCornerFrame corner;
            for (int k = 0; k < 20; k++) fh_frame();
        }
        probe_apt = msc.loc_apt_wrl, probe_rwy = 0;

        // Dry, the pavement near the eye shows the picture's fine grain: its
        // steps from pixel to pixel are of the order the picture's own give
        // at that scale, not the blur of a smooth or stretched picture.
        read_grain = true;
        fh_grab();
        read_grain = false;
        ASSERT_GE(grain.points, 8) << "runway 06's pavement near the eye in the picture";
        std::printf("runway grain: %d points, seen %.2f, the picture's own at that scale %.2f (texel step %.2f)\n",
                    grain.points, grain.seen / grain.points, grain.own / grain.points, grain.texel_step);
        EXPECT_GT(grain.texel_step, 2.0) << "the pavement picture has a grain at the texel's scale";
        EXPECT_GT(grain.seen, 0.5 * grain.own) << "the pavement near the eye is smoother than its picture";
        EXPECT_LT(grain.seen, 4.0 * grain.own) << "the pavement near the eye is rougher than its picture";

        atm.rain_set = 0.5f;
        {
            const FhCornerFrame corner;
            for (int k = 0; k < 60; k++) fh_frame();
        }
        read_runway = true;
        double seen[2];
        const float temp[2] = {10.0f, -5.0f};
        for (int t = 0; t < 2; t++) {
            con.sl_T_cel = temp[t];
            fh_frame();
            runway_brightness = -1.0;
            fh_grab();
            seen[t] = runway_brightness;
            ASSERT_GT(seen[t], 0.0) << "runway 06 in the picture at " << temp[t] << " C";
        }
        read_runway = false;
        probe_apt = probe_rwy = -1;
        EXPECT_GT(seen[1], seen[0] + 4.0) << "at -5 C the runway reads " << seen[1] << ", at +10 C " << seen[0];
        con.sl_T_cel = 15.0f;
        atm.rain_set = 0.0f;

        // Moved onto the grass 150 m beside the runway, the chase view looks
        // down on the land close by: it shows the ground detail's grain at
        // the scale it is seen there, not the blur of the land picture
        // magnified many times; drawn without the detail it does not.
        const vec_rwy_struct& r = apt.rwy[0];
        const double psi = (z_north_os(r.lat, r.lon) + r.psi_true) * con.degtorad;
        const double on_grass[3] = {flt[0].dob_x + 150.0 * std::cos(psi), flt[0].dob_y,
                                    flt[0].dob_z + 150.0 * std::sin(psi)};
        auto hold = [&] {
            double lat, lon, ele;
            xdob_latlonel_with_xyz(&lat, &lon, &ele, on_grass[0], on_grass[1], on_grass[2]);
            flt[0].dob_x = on_grass[0], flt[0].dob_y = on_grass[1], flt[0].dob_z = on_grass[2];
            flt[0].dob_lat = lat, flt[0].dob_lon = lon;
        };
        probe_apt = msc.loc_apt_wrl, probe_rwy = 0;
        {
            const FhCornerFrame corner;
            for (int k = 0; k < 30; k++) {
                hold();
                fh_frame();
            }
        }
        auto grass_grain = [&] {
            hold();
            read_grain = true;
            const std::vector<unsigned char> fr = fh_grab();
            read_grain = false;
        };
        grass_grain();
        std::printf("ground grain: %d points, seen %.2f, the detail's own at that scale %.2f (texel step %.2f)\n",
                    ground_grain.points, ground_grain.seen / std::max(1, ground_grain.points),
                    ground_grain.own / std::max(1, ground_grain.points), ground_grain.texel_step);
        ASSERT_GE(ground_grain.points, 8) << "the land near the eye in the picture";
        EXPECT_GT(ground_grain.texel_step, 2.0) << "the ground detail has a grain at the texel's scale";
        EXPECT_GT(ground_grain.seen, 0.5 * ground_grain.own) << "the land near the eye is smoother than the detail";
        EXPECT_LT(ground_grain.seen, 4.0 * ground_grain.own) << "the land near the eye is rougher than the detail";
        const int detail_bytes = ren.tex_vram[372];
        ren.tex_vram[372] = 0;
        hold();
        fh_frame();
        grass_grain();
        ren.tex_vram[372] = detail_bytes;
        std::printf("ground grain without the detail: %d points, seen %.2f, the detail's own %.2f\n",
                    ground_grain.points, ground_grain.seen / std::max(1, ground_grain.points),
                    ground_grain.own / std::max(1, ground_grain.points));
        EXPECT_LT(ground_grain.seen, 0.5 * ground_grain.own) << "the magnified land alone passes for the grain";
        probe_apt = probe_rwy = -1;
    }

    // beside a neighbouring airport the sweep finds it: the sweep under way
    // ends on the airports it had left, the next one covers them all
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
    for (int k = 0; k < 2 * sweep_frames; k++) {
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
