// The default airliner seen from the chase view at the default start, end to
// end: the frame drawn with it and the same frame drawn without it differ
// where its mesh projects and nowhere else but under its shadow; its fin and
// window band show the paint's colours as lit. At night its navigation
// lights show at its wing tips. In flight its gear, let down and taken up
// again by the gear key, shows under it and then no more. The scene passes
// fill the world: traffic whole when near and as lights when far, the tuned
// ILS's beam frames along its approach. On final with the path gates, the
// gates rise off the runway end where its record puts them.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "aircraft_draw/aircraft_draw.h"
#include "panel/glass/glass.h"
#include "platform/host/host.h"
#include "records/rec_msc.h"
#include "records/rec_navdb.h"
#include "records/rec_scn.h"
#include "render/render.h"
#include "sim/sim.h"
#include "sim/sim_stg.h"
#include "records/rec_stl.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "world/world.h"

extern "C" {
void __real__Z13plot_plane_3Dii(int p, int ren_type);
void __real__Z15plot_plane_partii(int p, int en);
void __real__Z17plot_approach_aidv();
void __real__Z14HUD_HOOPS_plotv();
}

namespace {

constexpr int W = 1024, H = 768;

// What the wrappers do: draw (the default), leave the user's aircraft out,
// record its draw in feedback mode, or record it only (nothing drawn).
enum class Seen { DRAW,
                  HIDE,
                  RECORD,
                  PROBE };
Seen seen = Seen::DRAW;
int recorded = 0;  // draws of slot 0 recorded
// Where the aircraft's reference point lay on the screen at the last
// recorded draw, by the matrices and viewport it was drawn with.
float ref_x = NAN, ref_y = NAN;
// The other aircraft's draws (slot, kind), recorded and left undrawn while
// `others_probe` is set.
bool others_probe = false;
std::vector<std::pair<int, int>> other_draws;
// The approach aid's lines in world metres, captured while `beams_probe` is set.
bool beams_probe = false;
struct Line3 {
    double a[3], b[3];
};
std::vector<Line3> beam_lines;
// The path gates' line ends in window pixels, and the matrices and viewport
// they were drawn with, captured while `hoops_probe` is set.
bool hoops_probe = false;
std::vector<std::array<double, 2>> hoops_ends;
GLdouble hoops_mv[16], hoops_pr[16];
GLint hoops_vp[4];

struct Vtx {
    float x, y, z, r, g, b, s, t;
    float fs = 0.0f, ft = 0.0f;  // a pixel's footprint in s and t (covered pixels only)
};
struct Poly {
    int part;  // -1: drawn by the aircraft outside its parts (shadow, doors, cockpit object)
    std::vector<Vtx> v;
};
std::vector<Poly> polys;
struct Paint {
    unsigned tex = 0;
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};
Paint part_paint[73];
// The matrices and viewport the fuselage was drawn with at the last
// recorded draw.
GLdouble body_mv[16], body_pr[16];
GLint body_vp[4];

// Feedback tokens come as floats; a part's polygons lie between its two
// pass-through markers (1000 + part, then -1).
std::vector<GLfloat> fb(1 << 22);

void parse_feedback(int n)
{
    int part = -1;
    for (int i = 0; i < n;) {
        const int tok = (int)fb[(size_t)i++];
        if (tok == GL_PASS_THROUGH_TOKEN) {
            const int m = (int)fb[(size_t)i++];
            part = m >= 1000 ? m - 1000 : -1;
        } else if (tok == GL_POLYGON_TOKEN) {
            const int k = (int)fb[(size_t)i++];
            Poly pl{part, {}};
            for (int j = 0; j < k; j++, i += 11)  // x y z, r g b a, s t r q
                pl.v.push_back({fb[(size_t)i], fb[(size_t)i + 1], fb[(size_t)i + 2], fb[(size_t)i + 3], fb[(size_t)i + 4],
                                fb[(size_t)i + 5], fb[(size_t)i + 7] / fb[(size_t)i + 10],
                                fb[(size_t)i + 8] / fb[(size_t)i + 10]});
            polys.push_back(std::move(pl));
        } else if (tok == GL_POINT_TOKEN || tok == GL_BITMAP_TOKEN || tok == GL_DRAW_PIXEL_TOKEN ||
                   tok == GL_COPY_PIXEL_TOKEN) {
            i += 11;
        } else if (tok == GL_LINE_TOKEN || tok == GL_LINE_RESET_TOKEN) {
            i += 22;
        } else {
            ADD_FAILURE() << "feedback token " << tok;
            return;
        }
    }
}

}  // namespace

extern "C" {
void __wrap__Z13plot_plane_3Dii(int p, int ren_type)
{
    if (p != 0 && others_probe) {
        other_draws.emplace_back(p, ren_type);
        return;
    }
    if (p == 0 && seen == Seen::HIDE) return;
    if (p == 0 && (seen == Seen::RECORD || seen == Seen::PROBE)) {
        polys.clear();
        GLdouble mv[16], pr[16];
        GLint vp[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        glGetIntegerv(GL_VIEWPORT, vp);
        // the world frame, or already the body frame
        const double o[4] = {ren_type == 2 ? 0.0 : flt[0].dob_x, ren_type == 2 ? 0.0 : flt[0].dob_y,
                             ren_type == 2 ? 0.0 : flt[0].dob_z, 1.0};
        double e[4], c[4];
        for (int r = 0; r < 4; r++) e[r] = mv[r] * o[0] + mv[4 + r] * o[1] + mv[8 + r] * o[2] + mv[12 + r] * o[3];
        for (int r = 0; r < 4; r++) c[r] = pr[r] * e[0] + pr[4 + r] * e[1] + pr[8 + r] * e[2] + pr[12 + r] * e[3];
        ref_x = (float)(vp[0] + (c[0] / c[3] + 1.0) * 0.5 * vp[2]);
        ref_y = (float)(vp[1] + (c[1] / c[3] + 1.0) * 0.5 * vp[3]);
        glFeedbackBuffer((GLsizei)fb.size(), GL_3D_COLOR_TEXTURE, fb.data());
        glRenderMode(GL_FEEDBACK);
        __real__Z13plot_plane_3Dii(p, ren_type);
        parse_feedback(glRenderMode(GL_RENDER));
        recorded++;
        if (seen == Seen::PROBE) return;
    }
    __real__Z13plot_plane_3Dii(p, ren_type);
}

// While probed: drawn in feedback mode into a box of +-20 km round the
// localizer, read back in world metres.
void __wrap__Z17plot_approach_aidv()
{
    if (!beams_probe) return __real__Z17plot_approach_aidv();
    constexpr double B = 20000.0;
    const double c[3] = {nav.X_nav[0], nav.Y_nav[0], nav.Z_nav[0]};
    glPushAttrib(GL_VIEWPORT_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(-B, B, -B, B, -B, B);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslated(-c[0], -c[1], -c[2]);
    glViewport(0, 0, 1000, 1000);
    static std::vector<GLfloat> buf(1 << 20);
    glFeedbackBuffer((GLsizei)buf.size(), GL_3D, buf.data());
    glRenderMode(GL_FEEDBACK);
    __real__Z17plot_approach_aidv();
    const int n = glRenderMode(GL_RENDER);
    auto back = [&](int i, double* o) {
        o[0] = buf[(size_t)i] * 2.0 * B / 1000.0 - B + c[0];
        o[1] = buf[(size_t)i + 1] * 2.0 * B / 1000.0 - B + c[1];
        o[2] = B - 2.0 * B * buf[(size_t)i + 2] + c[2];
    };
    for (int i = 0; i < n;) {
        const int tok = (int)buf[(size_t)i++];
        if (tok == GL_LINE_TOKEN || tok == GL_LINE_RESET_TOKEN) {
            Line3 l;
            back(i, l.a);
            back(i + 3, l.b);
            beam_lines.push_back(l);
            i += 6;
        } else if (tok == GL_POLYGON_TOKEN) {
            i += 1 + 3 * (int)buf[(size_t)i];
        } else {
            i += 3;
        }
    }
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

// While probed: drawn in feedback mode, the lines' ends kept.
void __wrap__Z14HUD_HOOPS_plotv()
{
    if (!hoops_probe) return __real__Z14HUD_HOOPS_plotv();
    glGetDoublev(GL_MODELVIEW_MATRIX, hoops_mv);
    glGetDoublev(GL_PROJECTION_MATRIX, hoops_pr);
    glGetIntegerv(GL_VIEWPORT, hoops_vp);
    static std::vector<GLfloat> buf(1 << 22);
    glFeedbackBuffer((GLsizei)buf.size(), GL_3D, buf.data());
    glRenderMode(GL_FEEDBACK);
    __real__Z14HUD_HOOPS_plotv();
    const int n = glRenderMode(GL_RENDER);
    ASSERT_GE(n, 0) << "feedback buffer overflow";
    for (int i = 0; i < n;) {
        const int tok = (int)buf[(size_t)i++];
        if (tok == GL_LINE_TOKEN || tok == GL_LINE_RESET_TOKEN) {
            hoops_ends.push_back({buf[(size_t)i], buf[(size_t)i + 1]});
            hoops_ends.push_back({buf[(size_t)i + 3], buf[(size_t)i + 4]});
            i += 6;
        } else if (tok == GL_POLYGON_TOKEN) {
            i += 1 + 3 * (int)buf[(size_t)i];
        } else {
            i += 3;
        }
    }
}

void __wrap__Z15plot_plane_partii(int p, int en)
{
    GLint mode = GL_RENDER;
    glGetIntegerv(GL_RENDER_MODE, &mode);
    if (p != 0 || mode != GL_FEEDBACK || en < 0 || en >= 73) {
        __real__Z15plot_plane_partii(p, en);
        return;
    }
    // the paint the part is drawn in, read back once
    GLint tex = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &tex);
    Paint& pt = part_paint[en];
    if (tex != 0 && pt.tex != (unsigned)tex) {
        pt.tex = (unsigned)tex;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &pt.w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &pt.h);
        pt.rgba.assign((size_t)pt.w * (size_t)pt.h * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pt.rgba.data());
    }
    // the body frame (metres from the centre of gravity), as the parts
    // are placed in it
    if (en == 44) {
        glGetDoublev(GL_MODELVIEW_MATRIX, body_mv);
        glGetDoublev(GL_PROJECTION_MATRIX, body_pr);
        glGetIntegerv(GL_VIEWPORT, body_vp);
    }
    glPassThrough(GLfloat(1000 + en));
    __real__Z15plot_plane_partii(p, en);
    glPassThrough(-1.0f);
}
}

namespace {

std::vector<unsigned char> scene()
{
    // a flat backdrop and a far depth under the frame: the scene's sky pass,
    // which clears, does not draw yet
    glClearColor(0.45f, 0.6f, 0.8f, 1.0f);
    glClearDepth(1.0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // no time passes between the pictures: the water stands still
    const float prd = mnw.prd_FM;
    mnw.prd_FM = 0.0f;
    WORLD_scene_all_cases();
    mnw.prd_FM = prd;
    glReadBuffer(GL_BACK);
    std::vector<unsigned char> px((size_t)W * H * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, W, H, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

const unsigned char* at(const std::vector<unsigned char>& px, int x, int y)
{
    return &px[((size_t)y * W + (size_t)x) * 3];
}

struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void add(float x, float y)
    {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    bool holds(float x, float y, float m = 0.0f) const
    {
        return x >= x0 - m && x <= x1 + m && y >= y0 - m && y <= y1 + m;
    }
};

// The pixel centres a polygon covers, with its vertex values interpolated
// (as a fan of triangles, linearly on the screen).
template <class F>
void cover(const Poly& pl, F&& f)
{
    for (size_t k = 1; k + 1 < pl.v.size(); k++) {
        const Vtx& a = pl.v[0];
        const Vtx& b = pl.v[k];
        const Vtx& c = pl.v[k + 1];
        const float d = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::fabs(d) < 1e-6f) continue;
        // s and t change linearly across the triangle: a pixel spans this much of them
        const float dsdx = ((b.s - a.s) * (c.y - a.y) - (c.s - a.s) * (b.y - a.y)) / d;
        const float dsdy = ((c.s - a.s) * (b.x - a.x) - (b.s - a.s) * (c.x - a.x)) / d;
        const float dtdx = ((b.t - a.t) * (c.y - a.y) - (c.t - a.t) * (b.y - a.y)) / d;
        const float dtdy = ((c.t - a.t) * (b.x - a.x) - (b.t - a.t) * (c.x - a.x)) / d;
        const float fs = std::max(std::fabs(dsdx), std::fabs(dsdy));
        const float ft = std::max(std::fabs(dtdx), std::fabs(dtdy));
        const int x0 = std::max(0, (int)std::floor(std::min({a.x, b.x, c.x})));
        const int x1 = std::min(W - 1, (int)std::ceil(std::max({a.x, b.x, c.x})));
        const int y0 = std::max(0, (int)std::floor(std::min({a.y, b.y, c.y})));
        const int y1 = std::min(H - 1, (int)std::ceil(std::max({a.y, b.y, c.y})));
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) {
                const float px = x + 0.5f, py = y + 0.5f;
                const float wb = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) / d;
                const float wc = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / d;
                const float wa = 1.0f - wb - wc;
                if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
                Vtx v;
                v.x = px, v.y = py;
                v.z = wa * a.z + wb * b.z + wc * c.z;
                v.r = wa * a.r + wb * b.r + wc * c.r;
                v.g = wa * a.g + wb * b.g + wc * c.g;
                v.b = wa * a.b + wb * b.b + wc * c.b;
                v.s = wa * a.s + wb * b.s + wc * c.s;
                v.t = wa * a.t + wb * b.t + wc * c.t;
                v.fs = fs, v.ft = ft;
                f(x, y, v);
            }
    }
}

// What each pixel shows of the aircraft's parts: the nearest of those over
// it (part -1: none).
struct Nearest {
    std::vector<Vtx> v;
    std::vector<int> part;
};
Nearest nearest(const std::vector<Poly>& ps)
{
    Nearest n{std::vector<Vtx>((size_t)W * H), std::vector<int>((size_t)W * H, -1)};
    for (const Poly& pl : ps)
        if (pl.part >= 0)
            cover(pl, [&](int x, int y, const Vtx& v) {
                const size_t k = (size_t)y * W + (size_t)x;
                if (n.part[k] >= 0 && n.v[k].z <= v.z) return;
                n.v[k] = v;
                n.part[k] = pl.part;
            });
    return n;
}

// The share of a part's pixels (those whose texel passes `keep`) that show
// its paint as lit: the texel times the lit colour, within 24 levels.
template <class K>
float paint_match(const std::vector<unsigned char>& px, int part, K&& keep, int* n_out)
{
    const Paint& pt = part_paint[part];
    if (pt.w == 0) return 0.0f;
    const Nearest nr = nearest(polys);
    const std::vector<Vtx>& near = nr.v;
    const std::vector<int>& near_part = nr.part;
    int n = 0, good = 0;
    for (int y = 1; y < H - 1; y++)
        for (int x = 1; x < W - 1; x++) {
            // clear of the part's edges, where the pixel mixes what lies behind
            bool all_part = true;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++) all_part = all_part && near_part[(size_t)(y + dy) * W + (size_t)(x + dx)] == part;
            if (!all_part) continue;
            const Vtx& v = near[(size_t)y * W + (size_t)x];
            const int ts = std::clamp((int)std::floor(v.s * (float)pt.w), 0, pt.w - 1);
            const int tt = std::clamp((int)std::floor(v.t * (float)pt.h), 0, pt.h - 1);
            const unsigned char* texel = &pt.rgba[((size_t)tt * pt.w + (size_t)ts) * 4];
            if (!keep(texel, tt)) continue;
            // the paint over the pixel's footprint, as the filtered texture shows it
            const int hs = std::min(8, (int)(0.5f * v.fs * (float)pt.w)), ht = std::min(8, (int)(0.5f * v.ft * (float)pt.h));
            float mean[3] = {0.0f, 0.0f, 0.0f};
            int cnt = 0;
            for (int j = std::max(0, tt - ht); j <= std::min(pt.h - 1, tt + ht); j++)
                for (int i = std::max(0, ts - hs); i <= std::min(pt.w - 1, ts + hs); i++, cnt++)
                    for (int c = 0; c < 3; c++) mean[c] += pt.rgba[((size_t)j * pt.w + (size_t)i) * 4 + (size_t)c];
            const float want[3] = {mean[0] / (float)cnt * v.r, mean[1] / (float)cnt * v.g, mean[2] / (float)cnt * v.b};
            const unsigned char* got = at(px, x, y);
            n++;
            if (std::fabs(got[0] - want[0]) <= 24 && std::fabs(got[1] - want[1]) <= 24 &&
                std::fabs(got[2] - want[2]) <= 24)
                good++;
        }
    *n_out = n;
    return n ? (float)good / (float)n : 0.0f;
}

// The same frame with and without the user's aircraft, no clock step
// between; its draw as recorded in the first, and where its reference point
// lay on the screen.
struct Frames {
    std::vector<unsigned char> with, without;
    std::vector<Poly> polys;
    float ref_x = NAN, ref_y = NAN;
};
Frames with_and_without()
{
    Frames f;
    seen = Seen::RECORD;
    recorded = 0;
    f.with = scene();
    f.polys = polys;
    f.ref_x = ref_x, f.ref_y = ref_y;
    seen = Seen::HIDE;
    f.without = scene();
    seen = Seen::DRAW;
    return f;
}

bool differ(const Frames& f, int x, int y)
{
    const unsigned char* a = at(f.with, x, y);
    const unsigned char* b = at(f.without, x, y);
    return a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
}

// The aircraft's box: its parts (and doors, drawn after them) as projected
// at its draw; the shadow's: the quad it draws before its first part.
void aircraft_box(const std::vector<Poly>& ps, Box* box, Box* shadow)
{
    bool in_parts = false;
    for (const Poly& pl : ps) {
        if (pl.part >= 0) in_parts = true;
        for (const Vtx& v : pl.v) (in_parts ? box : shadow)->add(v.x, v.y);
    }
}

// Where the frames with and without the aircraft differ: on the pixels its
// projected parts cover (inside_diff of inside), and away from its box and
// its shadow's (outside_diff, the first at first_x, first_y).
struct Drawn {
    int inside = 0, inside_diff = 0, outside_diff = 0, first_x = -1, first_y = -1;
};
Drawn drawn(const Frames& f, const Box& box, const Box& shadow)
{
    std::vector<char> mesh((size_t)W * H, 0);
    for (const Poly& pl : f.polys)
        if (pl.part >= 0) cover(pl, [&](int x, int y, const Vtx&) { mesh[(size_t)y * W + (size_t)x] = 1; });
    Drawn d;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            if (mesh[(size_t)y * W + (size_t)x]) {
                d.inside++;
                d.inside_diff += differ(f, x, y);
            }
            if (!box.holds(cx, cy, 3.0f) && !shadow.holds(cx, cy) && differ(f, x, y) && d.outside_diff++ == 0)
                d.first_x = x, d.first_y = y;
        }
    return d;
}

TEST(OutsideView, DefaultAirlinerSeenFromTheChaseView)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    const std::string def(stg.def_pln_path);
    ASSERT_NE(def.find("B747-400"), std::string::npos) << def;
    ren.view_menu_TYPE = 1518;
    // the chase camera eases out to its distance and round behind the tail
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 300; k++) fh_frame();
    }
    ASSERT_EQ(ren.view_type_act, 1518);
    ASSERT_TRUE(ren.view_is_external);
    ASSERT_LE(ren.lite_rat_on, 0.25f) << "the default start is by day";

    const Frames f = with_and_without();
    ASSERT_EQ(recorded, 1) << "the sky pass draws the user's aircraft once";
    const std::vector<unsigned char>& with = f.with;
    const std::vector<unsigned char>& without = f.without;

    Box box, shadow;
    aircraft_box(f.polys, &box, &shadow);
    ASSERT_LT(box.x0, box.x1);
    ASSERT_LT(shadow.x0, shadow.x1) << "a shadow quad";
    EXPECT_GE(box.x0, 0.0f);
    EXPECT_LE(box.x1, (float)W);
    EXPECT_GE(box.y0, 0.0f);
    EXPECT_LE(box.y1, (float)H);
    EXPECT_GE(box.x1 - box.x0, 100.0f) << "the chase view shows the aircraft large";

    const Drawn d = drawn(f, box, shadow);
    EXPECT_GE(d.inside_diff, d.inside * 60 / 100) << d.inside_diff << " of " << d.inside;
    EXPECT_EQ(d.outside_diff, 0) << "first at (" << d.first_x << ", " << d.first_y << ")";

    // the shadow darkens the ground it lies on and lightens nothing
    int under_shadow = 0, darker = 0, lighter = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            if (!shadow.holds(cx, cy) || box.holds(cx, cy, 3.0f)) continue;
            under_shadow++;
            const unsigned char* a = at(with, x, y);
            const unsigned char* b = at(without, x, y);
            const int dl = (a[0] + a[1] + a[2]) - (b[0] + b[1] + b[2]);
            darker += dl < -6;
            lighter += dl > 6;
        }
    EXPECT_GT(darker, under_shadow / 20) << darker << " of " << under_shadow;
    EXPECT_EQ(lighter, 0);

    // the fin (vertical stabiliser 1) in its paint
    int n = 0;
    const float fin = paint_match(
        with, 18, [](const unsigned char*, int) { return true; }, &n);
    EXPECT_GE(n, 50) << "fin pixels";
    EXPECT_GE(fin, 0.8f) << n << " fin pixels";
    // the fuselage's window band: the rows of its paint holding window colour
    const Paint& fp = part_paint[44];
    ASSERT_GT(fp.w, 0);
    std::vector<char> band_row((size_t)fp.h, 0);
    int rows = 0;
    for (int t = 0; t < fp.h; t++)
        for (int s = 0; s < fp.w && !band_row[(size_t)t]; s++) {
            const unsigned char* c = &fp.rgba[((size_t)t * fp.w + (size_t)s) * 4];
            if (std::abs(c[0] - 40) <= 6 && std::abs(c[1] - 52) <= 6 && std::abs(c[2] - 70) <= 6)
                band_row[(size_t)t] = 1, rows++;
        }
    ASSERT_GT(rows, 0) << "the paint has windows";
    n = 0;
    const float band = paint_match(
        with, 44, [&](const unsigned char*, int t) { return band_row[(size_t)t] != 0; }, &n);
    EXPECT_GE(n, 30) << "window-band pixels";
    EXPECT_GE(band, 0.8f) << n << " window-band pixels";
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

// At noon on a clear, calm, warm day the hot-air balloons fly round the
// airliner: with the camera beyond one of them, looking at the aircraft
// through it, the balloon covers the middle of the frame; on a hot day
// (no balloons) the same frame shows what lies behind it there.
TEST(OutsideView, BalloonsSeenAtNoonOnAFairDay)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    mnw.locl_date_jan1 = 172;
    mnw.locl_time = 12.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    fh_calm_air();
    atm.vis_rep = 40000.0f;
    atm.cld_type[0] = atm.cld_type[1] = 0;
    atm.rain_set = atm.tstm_set = 0.0f;
    con.sl_T_cel = 20.0f;
    stg.drawobjects = 1;
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 20; k++) fh_frame();
    }
    ASSERT_LE(ren.lite_rat_on, REN_LITES_ON_RAT) << "noon is day";
    ASSERT_GT(ren.lite_rat_on, 0.0f) << "the renderer's day factor, never quite 0";
    ASSERT_FALSE(scn.balloon_x[0] == 0.0f && scn.balloon_z[0] == 0.0f) << "the balloons were placed";

    // 150 m beyond balloon 0 on the line from the aircraft through it; the
    // spot view turns to the aircraft over a second or so
    ren.view_menu_TYPE = 1522;
    float eye[3];
    {
        const double b[3] = {scn.balloon_x[0], scn.balloon_y[0] - 2.0, scn.balloon_z[0]};
        const double a[3] = {flt[0].dob_x, flt[0].dob_y, flt[0].dob_z};
        const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const double len = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
        for (int i = 0; i < 3; i++) eye[i] = float(b[i] + 150.0 * u[i] / len);
    }
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 120; k++) {
            for (int i = 0; i < 3; i++) ren.view_xyz[i] = eye[i];
            fh_frame();
        }
    }
    auto look = [&eye](float temp) {
        con.sl_T_cel = temp;
        for (int i = 0; i < 3; i++) ren.view_xyz[i] = eye[i];
        return fh_grab();
    };
    const std::vector<unsigned char> fair = look(20.0f);
    const std::vector<unsigned char> hot = look(30.0f);
    con.sl_T_cel = 20.0f;
    // where the two frames differ: one round patch about the middle, as
    // wide as the envelope's 13 m seen from 150 m
    long changed = 0;
    double cx = 0.0, cy = 0.0;
    int x0 = W, x1 = -1, y0 = H, y1 = -1;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            const size_t k = (size_t(y) * W + size_t(x)) * 3;
            if (std::abs(fair[k] - hot[k]) + std::abs(fair[k + 1] - hot[k + 1]) + std::abs(fair[k + 2] - hot[k + 2]) <=
                30)
                continue;
            changed++;
            cx += x, cy += y;
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    ASSERT_GT(changed, 400) << "the balloon shows";
    cx /= double(changed), cy /= double(changed);
    printf("balloon: %ld pixels about (%.0f, %.0f), box %d..%d x %d..%d\n", changed, cx, cy, x0, x1, y0, y1);
    EXPECT_NEAR(cx, W / 2.0, 60.0);
    EXPECT_NEAR(cy, H / 2.0, 60.0);
    EXPECT_LT(x1 - x0, 200) << "one balloon, not the whole scene";
    EXPECT_GT(double(changed), 0.4 * double(x1 - x0 + 1) * double(y1 - y0 + 1)) << "a solid patch";
    if (HasFailure()) {
        fh_write_png("/tmp/h147_balloon_fair.png", fair);
        fh_write_png("/tmp/h147_balloon_hot.png", hot);
    }
    ren.view_menu_TYPE = 1518;
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

// The light single at 22:00 from the chase view (the airliner's wing tips
// lie outside the frame), navigation lights on and the red beacons off: the
// red light shows at the left wing tip's light as projected at the
// aircraft's draw, the green at the right's.
TEST(OutsideView, NightNavigationLightsAtTheWingTips)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf"));
    mnw.locl_time = 22.0f * 3600.0f;
    mnw.zulu_time = std::fmod(mnw.locl_time + 28800.0f, 86400.0f);
    ren.view_menu_TYPE = 1518;
    stg.battery = 1;
    flt[0].str_lite = 0;
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 300; k++) {
            // from behind and above, where no wing lies between the eye and a tip
            if (k > 10) ren.circ_dist = 40.0f, ren.circ_the_rad = 0.5f;
            flt[0].nav_lite = 1;
            fh_frame();
        }
    }
    ASSERT_TRUE(ren.view_is_external);
    ASSERT_GT(ren.lite_rat_on, 0.5f) << "22:00 is night";
    ASSERT_EQ(flt[0].str_inflash, 0);

    flt[0].bea_lite = 0;
    seen = Seen::RECORD;
    recorded = 0;
    const std::vector<unsigned char> px = scene();
    seen = Seen::DRAW;
    ASSERT_EQ(recorded, 1);

    // the light squares the aircraft drew outside its parts, by colour
    auto centre = [](float r, float g, float* x, float* y) {
        int n = 0;
        *x = *y = 0.0f;
        for (const Poly& pl : polys) {
            if (pl.part >= 0 || pl.v.empty()) continue;
            const Vtx& v = pl.v[0];
            if (std::fabs(v.r - r) > 0.01f || std::fabs(v.g - g) > 0.01f || v.b > 0.01f) continue;
            for (const Vtx& w : pl.v) *x += w.x, *y += w.y, n++;
        }
        if (n) *x /= (float)n, *y /= (float)n;
        return n > 0;
    };
    // a pixel of the light's colour within 4 pixels of its projection
    auto shows = [&](float cx, float cy, int ch) {
        for (int y = (int)cy - 4; y <= (int)cy + 4; y++)
            for (int x = (int)cx - 4; x <= (int)cx + 4; x++) {
                if (x < 0 || y < 0 || x >= W || y >= H) continue;
                if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) > 4.0f) continue;
                const unsigned char* c = at(px, x, y);
                const int other = std::max(c[ch == 0 ? 1 : 0], c[2]);
                if (c[ch] > 80 && c[ch] > 2 * other) return true;
            }
        return false;
    };
    float rx, ry, gx, gy;
    ASSERT_TRUE(centre(1.0f, 0.0f, &rx, &ry)) << "a red light";
    ASSERT_TRUE(centre(0.0f, 1.0f, &gx, &gy)) << "a green light";
    EXPECT_LT(rx, gx) << "seen from behind, red is on the left";
    EXPECT_TRUE(shows(rx, ry, 0)) << "red at (" << rx << ", " << ry << ")";
    EXPECT_TRUE(shows(gx, gy, 1)) << "green at (" << gx << ", " << gy << ")";
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

// The airliner on a long final from the chase view, from behind, beside and
// a little below: the gear key lets its gear down and, pressed again, takes
// it up. Each time the aircraft is drawn about its reference point, which the
// chase camera holds in the middle of the window, and nowhere else; with the
// gear down its legs and wheels show, and with the gear up the frame shows
// nothing of the aircraft where they would stand down.
constexpr unsigned VK_G = 0x47;

void gear_key()
{
    HOST_set_key_held(HOST_VK_SHIFT, 1);
    fh_key(VK_G);
    HOST_set_key_held(HOST_VK_SHIFT, 0);
}

bool gear_part(int part) { return part >= 67 && part <= 72; }

// Flies on until every leg has travelled to `to` (0 up, 1 down); false when
// one has not within `limit` frames.
bool gear_travels(float to, int limit)
{
    for (int k = 0; k < limit; k++) {
        bool there = true;
        for (int g = 67; g <= 72; g++) there = there && (!veh[0].part_eq[g] || veh[0].gear_deploy[g] == to);
        if (there) return true;
        fh_frame();
    }
    return false;
}

// The aircraft's draw in the present frame (no clock step) as it would be
// with every leg down: the legs placed by the aircraft's own gear geometry,
// then put back where they were.
std::vector<Poly> drawn_with_gear_down()
{
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    float deploy[73];
    std::copy(std::begin(v.gear_deploy), std::end(v.gear_deploy), deploy);
    const int handle = f.gear_handle;
    const float prd = mnw.prd_FM;
    mnw.prd_FM = 0.0f;  // nothing else moves
    f.gear_handle = 1;
    for (int g = 67; g <= 72; g++) v.gear_deploy[g] = 1.0f;
    update_def_angles(0);
    seen = Seen::PROBE;
    recorded = 0;
    scene();
    seen = Seen::DRAW;
    EXPECT_EQ(recorded, 1);
    std::vector<Poly> out = polys;
    f.gear_handle = handle;
    std::copy(std::begin(deploy), std::end(deploy), v.gear_deploy);
    update_def_angles(0);
    mnw.prd_FM = prd;
    return out;
}

// The pixels where the gear of `gear_from` is the nearest of its parts,
// more than two pixels from any pixel that something of `others` other than
// its gear covers: where the gear shows against the world behind it.
std::vector<char> gear_against_world(const std::vector<Poly>& gear_from, const std::vector<Poly>& others)
{
    const Nearest nr = nearest(gear_from);
    std::vector<char> rest((size_t)W * H, 0);
    for (const Poly& pl : others)
        if (!gear_part(pl.part)) cover(pl, [&](int x, int y, const Vtx&) { rest[(size_t)y * W + (size_t)x] = 1; });
    std::vector<char> out((size_t)W * H, 0);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            if (!gear_part(nr.part[(size_t)y * W + (size_t)x])) continue;
            bool clear = true;
            for (int dy = -2; dy <= 2 && clear; dy++)
                for (int dx = -2; dx <= 2 && clear; dx++) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx >= 0 && yy >= 0 && xx < W && yy < H) clear = !rest[(size_t)yy * W + (size_t)xx];
                }
            out[(size_t)y * W + (size_t)x] = clear;
        }
    return out;
}

// Drawn about its reference point, in the middle of the window, large, and
// only where its parts project (or its shadow lies).
void drawn_in_place(const Frames& f)
{
    Box box, shadow;
    aircraft_box(f.polys, &box, &shadow);
    ASSERT_LT(box.x0, box.x1) << "no parts drawn";
    EXPECT_GE(box.x0, 0.0f);
    EXPECT_LE(box.x1, (float)W);
    EXPECT_GE(box.y0, 0.0f);
    EXPECT_LE(box.y1, (float)H);
    EXPECT_GE(box.x1 - box.x0, 200.0f) << "the chase view shows the aircraft large";
    EXPECT_TRUE(box.holds(f.ref_x, f.ref_y)) << f.ref_x << ", " << f.ref_y;
    EXPECT_NEAR(f.ref_x, 0.5f * W, 0.1f * W) << "the chase camera looks at the aircraft; projection "
                                             << mnw.x1_rat << " ... " << mnw.x2_rat << ", window " << mnw.x_res_now
                                             << " x " << mnw.y_res_now << ", " << ren.elum_renders << " renders";
    EXPECT_NEAR(f.ref_y, 0.5f * H, 0.1f * H) << "the chase camera looks at the aircraft";
    const Drawn d = drawn(f, box, shadow);
    EXPECT_GE(d.inside_diff, d.inside * 60 / 100) << d.inside_diff << " of " << d.inside;
    EXPECT_EQ(d.outside_diff, 0) << "first at (" << d.first_x << ", " << d.first_y << ")";
}

// Each heavy jet on long final, seen from below and behind its left wing in
// the chase view: at every engine the file places, that engine's nacelle
// shows in the frame (the nearest of the aircraft's surfaces over a patch
// of its own, and drawn there) and, projected whole, reaches the engine's
// thrust point as the body frame of the draw projects it.
struct JetCase {
    const char* name;
    const char* acf;  // null: the first start's aircraft
};
const JetCase kJets[] = {
    {"Airliner", nullptr},
    {"Tanker", "Aircraft/Heavy Metal/KC-10/KC-10.acf"},
    {"Carrier", "Aircraft/Heavy Metal/B-52G NASA/B-52G NASA.acf"},
};

TEST(OutsideView, EachJetShowsItsNacellesWhereItsEnginesAre)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ASSERT_TRUE(fh_start()) << "no window";
    fh_calm_air();
    for (const JetCase& jet : kJets) {
        SCOPED_TRACE(jet.name);
        if (jet.acf) {
            ASSERT_TRUE(fh_choose_aircraft(jet.acf)) << jet.acf;
        } else {
            ASSERT_NE(std::string(veh[0].path).find("United-Air.acf"), std::string::npos) << veh[0].path;
        }
        ASSERT_TRUE(fh_start_airport(START_LONG_FINAL));
        // the airport the aircraft was chosen at may have no instrument
        // landing system, which the start says
        std::erase_if(fh_alerts, [](const std::string& a) { return a.find(stl.text[1193]) != std::string::npos; });
        fh_calm_air();
        ren.view_menu_TYPE = 1518;
        {
            const FhCornerFrame corner;
            for (int k = 0; k < 150; k++) {
                if (k > 10) ren.circ_psi_rad = 0.5f, ren.circ_the_rad = -0.25f;
                fh_frame();
            }
        }
        ASSERT_TRUE(ren.view_is_external);
        Frames fr;
        {
            const FhFullFrame whole_window;
            fr = with_and_without();
        }
        ASSERT_EQ(recorded, 1);
        const Nearest near = nearest(fr.polys);
        const veh_struct& v = veh[0];
        ASSERT_GE(v.num_thrustpoints, 1);
        for (int e = 0; e < v.num_thrustpoints; e++) {
            SCOPED_TRACE("engine " + std::to_string(e));
            const int nac = 53 + e;
            // the nacelle as projected whole, and the pixels it shows
            Box box;
            for (const Poly& pl : fr.polys)
                if (pl.part == nac)
                    for (const Vtx& q : pl.v) box.add(q.x, q.y);
            int shown = 0;
            for (int y = 0; y < H; y++)
                for (int x = 0; x < W; x++)
                    shown += near.part[(size_t)y * W + (size_t)x] == nac && differ(fr, x, y);
            double wx, wy, wz;
            ASSERT_TRUE(gluProject(v.Xarm[e], v.Yarm[e], v.Zarm[e], body_mv, body_pr, body_vp, &wx, &wy, &wz));
            ASSERT_TRUE(wz > 0.0 && wz < 1.0 && wx >= 0.0 && wx < W && wy >= 0.0 && wy < H)
                << "the thrust point is off the frame at " << wx << ", " << wy;
            EXPECT_GE(shown, 40) << "nacelle pixels in view";
            EXPECT_TRUE(box.holds((float)wx, (float)wy, 1.0f))
                << "thrust point at " << wx << ", " << wy << "; the nacelle lies over " << box.x0 << "-" << box.x1
                << ", " << box.y0 << "-" << box.y1;
        }
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

TEST(OutsideView, AirlinerGearShowsWhenDownAndGoesAwayWhenUp)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ASSERT_TRUE(fh_start()) << "no window";
    fh_calm_air();
    ASSERT_NE(std::string(veh[0].path).find("United-Air.acf"), std::string::npos) << veh[0].path;
    ASSERT_TRUE(fh_start_airport(START_LONG_FINAL));
    ren.view_menu_TYPE = 1518;
    {
        const FhCornerFrame corner;
        for (int k = 0; k < 150; k++) {
            if (k > 10) ren.circ_psi_rad = 0.6f, ren.circ_the_rad = -0.15f;
            fh_frame();
        }
    }
    ASSERT_TRUE(ren.view_is_external);
    const flt_struct& f = flt[0];
    // a final starts with the gear down: up first, then down again
    ASSERT_EQ(f.gear_handle, 1) << "a start on a final has the gear down";
    gear_key();
    ASSERT_EQ(f.gear_handle, 0) << "the gear key did not take the gear up";
    ASSERT_TRUE(gear_travels(0.0f, 50 * 30)) << "the gear did not go up";

    gear_key();
    ASSERT_EQ(f.gear_handle, 1) << "the gear key did not let the gear down";
    ASSERT_TRUE(gear_travels(1.0f, 50 * 30)) << "the gear did not come down";
    ASSERT_GT(f.y_agl_mtr, 100.0f) << "not in the air";
    Frames down;
    {
        const FhFullFrame whole_window;
        down = with_and_without();
    }
    ASSERT_EQ(recorded, 1);
    {
        SCOPED_TRACE("gear down");
        drawn_in_place(down);
    }
    const std::vector<char> legs = gear_against_world(down.polys, down.polys);
    int shown = 0, shown_diff = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            if (legs[(size_t)y * W + (size_t)x]) shown++, shown_diff += differ(down, x, y);
    EXPECT_GE(shown, 200) << "the legs stand clear of the aircraft in this view";
    EXPECT_GE(shown_diff, shown * 9 / 10) << "gear pixels drawn: " << shown_diff << " of " << shown;

    gear_key();
    ASSERT_EQ(f.gear_handle, 0) << "the gear key did not take the gear up";
    ASSERT_TRUE(gear_travels(0.0f, 50 * 30)) << "the gear did not go up";
    Frames up;
    std::vector<Poly> as_if_down;
    {
        const FhFullFrame whole_window;
        up = with_and_without();
        as_if_down = drawn_with_gear_down();
    }
    {
        SCOPED_TRACE("gear up");
        drawn_in_place(up);
    }
    const std::vector<char> gone = gear_against_world(as_if_down, up.polys);
    int where = 0, still = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            if (gone[(size_t)y * W + (size_t)x]) {
                where++;
                if (differ(up, x, y) && still++ == 0) first_x = x, first_y = y;
            }
    EXPECT_GE(where, 200) << "the legs would stand clear of the aircraft in this view";
    EXPECT_EQ(still, 0) << "of " << where << " pixels where the legs stood, first at (" << first_x << ", "
                        << first_y << ")";
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

// From the cockpit at the start: an aircraft in slot 1 drawn whole 500 m
// ahead and as lights 20 km ahead (or as far as the sky's box reaches), and
// NAV1 on the region's nearest ILS with the approach aid shown: the beam
// frames lie where the localizer puts them.
TEST(OutsideView, ScenePassesTrafficAndApproachBeams)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    ren.view_menu_TYPE = 1500;
    for (int k = 0; k < 40; k++) fh_frame();
    ASSERT_EQ(ren.view_type_act, 1500);
    // NAV1 on the region's nearest ILS (the bundled KSBD region's are the
    // ships'); out of its glide slope's range, the receiver is given a
    // 3-degree slope with the antenna 300 m down the course
    int ils = -1;
    double best = 1e30;
    for (size_t i = 0; i < vec_nav.size(); i++) {
        const vec_nav_struct& n = vec_nav[i];
        if (n.type != NAV_ILS_LOC || !n.inreg) continue;
        const double d = std::hypot(n.lat - flt[0].dob_lat, n.lon - flt[0].dob_lon);
        if (d < best) best = d, ils = (int)i;
    }
    ASSERT_GE(ils, 0) << "an ILS in the region";
    nav.Nfreq[0] = vec_nav[(size_t)ils].frq;
    for (int k = 0; k < 5; k++) fh_frame();
    ASSERT_EQ(nav.nav_type[0], NAV_ILS_LOC) << "NAV1 receives the localizer";
    if (!(nav.slope[0] > 1.0f)) {
        const float crs = (nav.sel_crs_mag[0] - env.mag_var) * 3.14159265f / 180.0f;
        nav.slope[0] = 3.0f;
        nav.X_gls[0] = nav.X_nav[0] - 300.0f * std::sin(crs);
        nav.Y_gls[0] = nav.Y_nav[0];
        nav.Z_gls[0] = nav.Z_nav[0] + 300.0f * std::cos(crs);
    }

    const float ahead[3] = {ren.sin_final_psi, 0.0f, -ren.cos_final_psi};
    // traffic in slot 1, of the user's size
    const int numacf = stg.numacf;
    const float size1 = veh[1].size_tot;
    const flt_struct flt1 = flt[1];
    stg.numacf = 2;
    veh[1].size_tot = veh[0].size_tot;
    auto traffic_at = [&](float dis) {
        flt[1].dob_x = ren.view_xyz[0] + dis * ahead[0];
        flt[1].dob_y = ren.view_xyz[1] + 50.0f;
        flt[1].dob_z = ren.view_xyz[2] + dis * ahead[2];
    };
    traffic_at(500.0f);
    others_probe = true;
    other_draws.clear();
    scene();
    EXPECT_EQ(other_draws, (std::vector<std::pair<int, int>>{{1, 1}})) << "whole at 500 m";

    // 20 km ahead, or within the sky's box when the haze closes it nearer:
    // lights only
    float reach = 1e30f;  // along the view's heading, to the face of the box (and its margin)
    for (int k : {0, 2})
        if (std::fabs(ahead[k]) > 1e-3f)
            reach = std::min(reach, ((ahead[k] > 0.0f ? ren.xyz_hi_cone_sky[k] + 100.0f : ren.xyz_lo_cone_sky[k] - 100.0f) -
                                     ren.view_xyz[k]) /
                                        ahead[k]);
    const float far = std::min(20000.0f, 0.9f * reach);
    ASSERT_GT(far * 0.01f, veh[1].size_tot * ren.zoom_act) << "far enough for lights";
    traffic_at(far);
    other_draws.clear();
    ren.show_path = 4;
    beams_probe = true;
    beam_lines.clear();
    scene();
    beams_probe = false;
    others_probe = false;
    EXPECT_EQ(other_draws, (std::vector<std::pair<int, int>>{{1, 0}})) << "lights at " << far << " m";
    stg.numacf = numacf;
    veh[1].size_tot = size1;
    flt[1] = flt1;
    ren.show_path = 0;

    // the 31 frames from the localizer, course and slope
    const double d2r = 3.14159265358979 / 180.0;
    const double psi = (nav.sel_crs_mag[0] - env.mag_var) * d2r, tt = std::tan(nav.slope[0] * d2r);
    const double gx = nav.X_gls[0] - nav.X_nav[0], gy = nav.Y_gls[0] - nav.Y_nav[0], gz = nav.Z_gls[0] - nav.Z_nav[0];
    const double back = std::sqrt(gx * gx + gy * gy + gz * gz);
    const double ox = nav.X_nav[0] - back * std::sin(psi), oy = nav.Y_nav[0], oz = nav.Z_nav[0] + back * std::cos(psi);
    const double wl = std::tan(3.0 * d2r), hl = std::tan(0.7 * d2r);
    auto drawn_near = [&](const double* p) {
        for (const Line3& l : beam_lines)
            for (const double* v : {l.a, l.b})
                if (std::fabs(v[0] - p[0]) < 1.0 && std::fabs(v[1] - p[1]) < 1.0 && std::fabs(v[2] - p[2]) < 1.0)
                    return true;
        return false;
    };
    EXPECT_GE(beam_lines.size(), 31u * 4u);
    for (int k = 1; k <= 31; k++) {
        const double s = 500.0 * k;
        const double cx = ox - s * std::sin(psi), cy = oy + s * tt, cz = oz + s * std::cos(psi);
        const double lx = s * wl * std::cos(psi), lz = s * wl * std::sin(psi), h = s * hl;
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                const double p[3] = {cx + sx * lx, cy + sy * h, cz + sx * lz};
                EXPECT_TRUE(drawn_near(p)) << "frame " << k << " corner " << sx << ", " << sy;
            }
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
}

// Ten miles out on runway 06's final of the first start's airport, brought
// five miles nearer (gates show within six of an end), the aircraft fitted
// with the path gates, in the head-up view: each of the 15 gates off 06's
// end, worked out here from the runway's end piece (every 0.2 nm from
// 0.1 nm back along the centre line, rising 1 in 20; 20 m high and twice
// as wide, growing past 1 km), is drawn with its posts and bottom bar: every
// corner on the screen is the end of a drawn line within a pixel.
TEST(OutsideView, PathGatesOffTheRunwayEnd)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    fh_calm_air();
    ASSERT_LT((size_t)msc.loc_apt_wrl, vec_apt.size());
    const vec_apt_struct& apt = vec_apt[(size_t)msc.loc_apt_wrl];
    ASSERT_STREQ(apt.apt_id, "KSBD");
    int r06 = -1;
    for (size_t r = 0; r < apt.rwy.size(); r++)
        if (std::string(apt.rwy[r].num_str) == "06") r06 = (int)r;
    ASSERT_GE(r06, 0) << "runway 06";
    const vec_rwy_struct& rw = apt.rwy[(size_t)r06];
    ASSERT_GE(rw.geo_ind, 0);
    ASSERT_LT((size_t)rw.geo_ind, vec_rwy_geo.size());
    const auto& pieces = vec_rwy_geo[(size_t)rw.geo_ind].vec_rwy_pol;
    ASSERT_FALSE(pieces.empty());
    ASSERT_TRUE(fh_start_airport(START_LONG_FINAL, 2 * r06));

    flt_struct& f = flt[0];
    veh[0].has_HOOPS_HUD = 1;
    ren.view_menu_TYPE = 1524;
    const double nm = 1852.0, s = std::sin(f.psi * M_PI / 180.0), c = std::cos(f.psi * M_PI / 180.0);
    f.dob_x += 5.0 * nm * s;
    f.dob_z -= 5.0 * nm * c;
    f.dob_y -= 5.0 * nm * std::tan(3.0 * M_PI / 180.0);
    for (int k = 0; k < 5; k++) fh_frame();
    ASSERT_EQ(ren.view_type_act, 1524);

    // 06's end: the middle of the first piece's near edge
    const auto& p = pieces.front().xyz;
    const double e[3] = {0.5 * (p[0][0] + p[1][0]), 0.5 * (p[0][1] + p[1][1]), 0.5 * (p[0][2] + p[1][2])};
    ASSERT_LT(std::hypot(e[0] - f.dob_x, e[2] - f.dob_z), 6.0 * nm) << "within six miles of the end";

    hoops_probe = true;
    hoops_ends.clear();
    fh_grab();
    hoops_probe = false;
    ASSERT_FALSE(hoops_ends.empty()) << "no gates drawn";

    const double hs = std::sin(rw.psi_true * M_PI / 180.0), hc = std::cos(rw.psi_true * M_PI / 180.0);
    int checked = 0;
    for (int k = 0; k < 15; k++) {
        const double d = (0.1 + 0.2 * k) * nm, half_h = std::max(10.0, 0.01 * d);
        const double mid[3] = {e[0] - d * hs, e[1] + 0.05 * d, e[2] + d * hc};
        for (int side : {-1, 1})
            for (int up : {-1, 1}) {
                double wx, wy, wz;
                ASSERT_TRUE(gluProject(mid[0] + side * 2.0 * half_h * hc, mid[1] + up * half_h,
                                       mid[2] + side * 2.0 * half_h * hs, hoops_mv, hoops_pr, hoops_vp, &wx, &wy, &wz));
                // corners off the screen or behind the eye are cut by the clip
                if (wz <= 0.0 || wz >= 1.0 || wx < hoops_vp[0] + 2 || wy < hoops_vp[1] + 2 ||
                    wx > hoops_vp[0] + hoops_vp[2] - 2 || wy > hoops_vp[1] + hoops_vp[3] - 2)
                    continue;
                checked++;
                const bool drawn = std::any_of(hoops_ends.begin(), hoops_ends.end(), [&](const std::array<double, 2>& q) {
                    return std::fabs(q[0] - wx) <= 1.0 && std::fabs(q[1] - wy) <= 1.0;
                });
                EXPECT_TRUE(drawn) << "gate " << k << " corner " << side << ", " << up << " at " << wx << ", " << wy;
            }
    }
    RecordProperty("corners_checked", checked);
    EXPECT_GE(checked, 40) << "most gates on the screen";
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

}  // namespace
