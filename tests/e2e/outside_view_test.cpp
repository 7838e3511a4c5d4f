// The default airliner seen from the chase view at the default start, end to
// end: the frame drawn with it and the same frame drawn without it differ
// where its mesh projects and nowhere else but under its shadow; its fin and
// window band show the paint's colours as lit. At night its navigation
// lights show at its wing tips.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "render/render.h"
#include "sim/sim_stg.h"
#include "tests/e2e/flight_harness.h"
#include "world/world.h"

extern "C" {
void __real__Z13plot_plane_3Dii(int p, int ren_type);
void __real__Z15plot_plane_partii(int p, int en);
}

namespace {

constexpr int W = 1024, H = 768;

// What the wrappers do: draw (the default), leave the user's aircraft out, or
// record its draw in feedback mode.
enum class Seen { DRAW, HIDE, RECORD };
Seen seen = Seen::DRAW;
int recorded = 0;   // draws of slot 0 recorded

struct Vtx {
    float x, y, z, r, g, b, s, t;
    float fs = 0.0f, ft = 0.0f;   // a pixel's footprint in s and t (covered pixels only)
};
struct Poly {
    int part;   // -1: drawn by the aircraft outside its parts (shadow, doors, cockpit object)
    std::vector<Vtx> v;
};
std::vector<Poly> polys;
struct Paint {
    unsigned tex = 0;
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};
Paint part_paint[73];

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
            for (int j = 0; j < k; j++, i += 11)   // x y z, r g b a, s t r q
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
    if (p == 0 && seen == Seen::HIDE) return;
    if (p == 0 && seen == Seen::RECORD) {
        polys.clear();
        glFeedbackBuffer((GLsizei)fb.size(), GL_3D_COLOR_TEXTURE, fb.data());
        glRenderMode(GL_FEEDBACK);
        __real__Z13plot_plane_3Dii(p, ren_type);
        parse_feedback(glRenderMode(GL_RENDER));
        recorded++;
    }
    __real__Z13plot_plane_3Dii(p, ren_type);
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

// The share of a part's pixels (those whose texel passes `keep`) that show
// its paint as lit: the texel times the lit colour, within 24 levels.
template <class K>
float paint_match(const std::vector<unsigned char>& px, int part, K&& keep, int* n_out)
{
    const Paint& pt = part_paint[part];
    if (pt.w == 0) return 0.0f;
    // each pixel shows the nearest of the parts over it
    std::vector<Vtx> near((size_t)W * H);
    std::vector<int> near_part((size_t)W * H, -1);
    for (const Poly& pl : polys)
        if (pl.part >= 0)
            cover(pl, [&](int x, int y, const Vtx& v) {
                const size_t k = (size_t)y * W + (size_t)x;
                if (near_part[k] >= 0 && near[k].z <= v.z) return;
                near[k] = v;
                near_part[k] = pl.part;
            });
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

TEST(OutsideView, DefaultAirlinerSeenFromTheChaseView)
{
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    const std::string def(stg.def_pln_path);
    ASSERT_NE(def.find("B747-400"), std::string::npos) << def;
    ren.view_menu_TYPE = 1518;
    // the chase camera eases out to its distance and round behind the tail
    for (int k = 0; k < 300; k++) fh_frame();
    ASSERT_EQ(ren.view_type_act, 1518);
    ASSERT_TRUE(ren.view_is_external);
    ASSERT_LE(ren.lite_rat_on, 0.25f) << "the default start is by day";

    // the same frame with and without the aircraft, no clock step between
    seen = Seen::RECORD;
    recorded = 0;
    const std::vector<unsigned char> with = scene();
    seen = Seen::HIDE;
    const std::vector<unsigned char> without = scene();
    seen = Seen::DRAW;
    ASSERT_EQ(recorded, 1) << "the sky pass draws the user's aircraft once";

    // its box: the parts (and doors, drawn after them) as projected at its draw;
    // the shadow quad is what it draws before its first part
    Box box, shadow;
    bool in_parts = false;
    for (const Poly& pl : polys) {
        if (pl.part >= 0) in_parts = true;
        for (const Vtx& v : pl.v) (in_parts ? box : shadow).add(v.x, v.y);
    }
    ASSERT_LT(box.x0, box.x1);
    ASSERT_LT(shadow.x0, shadow.x1) << "a shadow quad";
    EXPECT_GE(box.x0, 0.0f);
    EXPECT_LE(box.x1, (float)W);
    EXPECT_GE(box.y0, 0.0f);
    EXPECT_LE(box.y1, (float)H);
    EXPECT_GE(box.x1 - box.x0, 100.0f) << "the chase view shows the aircraft large";

    // the pixels the projected parts cover
    std::vector<char> mesh((size_t)W * H, 0);
    for (const Poly& pl : polys)
        if (pl.part >= 0) cover(pl, [&](int x, int y, const Vtx&) { mesh[(size_t)y * W + (size_t)x] = 1; });
    auto differ = [&](int x, int y) {
        const unsigned char* a = at(with, x, y);
        const unsigned char* b = at(without, x, y);
        return a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
    };
    int inside = 0, inside_diff = 0, outside_diff = 0, first_x = -1, first_y = -1;
    int under_shadow = 0, darker = 0, lighter = 0;
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            if (mesh[(size_t)y * W + (size_t)x]) {
                inside++;
                inside_diff += differ(x, y);
            }
            if (box.holds(cx, cy)) {
            } else if (!box.holds(cx, cy, 3.0f) && !shadow.holds(cx, cy)) {
                if (differ(x, y) && outside_diff++ == 0) first_x = x, first_y = y;
            } else if (shadow.holds(cx, cy) && !box.holds(cx, cy, 3.0f)) {
                under_shadow++;
                const unsigned char* a = at(with, x, y);
                const unsigned char* b = at(without, x, y);
                const int d = (a[0] + a[1] + a[2]) - (b[0] + b[1] + b[2]);
                darker += d < -6;
                lighter += d > 6;
            }
        }
    EXPECT_GE(inside_diff, inside * 60 / 100) << inside_diff << " of " << inside;
    EXPECT_EQ(outside_diff, 0) << "first at (" << first_x << ", " << first_y << ")";
    // the shadow darkens the ground it lies on and lightens nothing
    EXPECT_GT(darker, under_shadow / 20) << darker << " of " << under_shadow;
    EXPECT_EQ(lighter, 0);

    // the fin (vertical stabiliser 1) in its paint
    int n = 0;
    const float fin = paint_match(with, 18, [](const unsigned char*, int) { return true; }, &n);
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
    const float band = paint_match(with, 44, [&](const unsigned char*, int t) { return band_row[(size_t)t] != 0; }, &n);
    EXPECT_GE(n, 30) << "window-band pixels";
    EXPECT_GE(band, 0.8f) << n << " window-band pixels";
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts.front();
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
    for (int k = 0; k < 300; k++) {
        // from behind and above, where no wing lies between the eye and a tip
        if (k > 10) ren.circ_dist = 40.0f, ren.circ_the_rad = 0.5f;
        flt[0].nav_lite = 1;
        fh_frame();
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

}  // namespace
