// A legacy bitmap panel end to end: the light single in a folder of its own,
// with atlas pictures beside it, loads as a legacy panel; with the flight
// state held, its needles and airspeed trend are read back from the screen,
// and its switches, knob, levers and trim wheel are worked by the mouse.
// The bundled legacy-panel twin loads its own and the default atlases, is
// laid out as a pilot's panel (as are its variants), and its battery
// switch and compass show on the screen where its slots are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "flightmodel/flightmodel.h"
#include "panel/legacy/legacy.h"
#include "panel/legacy/old_atlas_table.h"
#include "panel/panel.h"
#include "platform/host/host.h"
#include "platform/io/io.h"
#include "platform/platform.h"
#include "records/rec_navdb.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "tests/platform/bitmap_test_support.h"
#include "tests/platform/ink_frame.h"

#include <GL/gl.h>
#include "tests/support/whole_file.h"

namespace {

namespace fs = std::filesystem;

std::string g_app;

constexpr const char* LEGACY_ACF = "Aircraft/Legacy Panel Test/Cessna 172SP.acf";

// The atlas pictures: the needles' columns (turn needle 193-204, suction
// needle 359-365) white from top to bottom, so the picture's row order does
// not matter; the rest black.
void write_atlases(const fs::path& dir)
{
    bmp_test::BmpSpec s;
    s.w = s.h = 512;
    s.pixel = [](int x, int) {
        const bool lit = (x >= 193 && x < 204) || (x >= 359 && x < 365);
        const unsigned char v = lit ? 255 : 0;
        return std::array<unsigned char, 3>{v, v, v};
    };
    const auto bytes = bmp_test::bmp_bytes(s);
    bmp_test::write_bytes((dir / "Cessna 172SP_test_nearest.bmp").string(), bytes);
    bmp_test::write_bytes((dir / "Cessna 172SP_test_linear.bmp").string(), bytes);
}

// The frame drawn with slot i emptied.
std::vector<unsigned char> grab_without(int i)
{
    const int code = veh[0].ins_type[i];
    veh[0].ins_type[i] = -1;
    auto without = fh_grab();
    veh[0].ins_type[i] = code;
    return without;
}

// What slot i adds to the frame: the changed pixels' box about its origin
// (panel pixels) and their count.
struct added {
    int n = 0;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
added added_by(int i)
{
    const auto with = fh_grab();
    const auto without = grab_without(i);
    float px, py;
    fh_slot_origin(i, &px, &py);
    added a;
    for (int y = 0; y < FH_SCREEN_H; y++)
        for (int x = 0; x < FH_SCREEN_W; x++) {
            const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
            if (std::abs((int)with[o] - (int)without[o]) + std::abs((int)with[o + 1] - (int)without[o + 1]) +
                    std::abs((int)with[o + 2] - (int)without[o + 2]) <
                30)
                continue;
            a.n++;
            const float sx = ((float)x + 0.5f - px) / mnw.xy_scale, sy = ((float)y + 0.5f - py) / mnw.xy_scale;
            a.x0 = std::min(a.x0, sx), a.x1 = std::max(a.x1, sx);
            a.y0 = std::min(a.y0, sy), a.y1 = std::max(a.y1, sy);
        }
    return a;
}

// Slot i added more than `more_than` pixels, all inside the box (panel
// pixels about its origin).
void expect_added_inside(int i, int more_than, float x0, float x1, float y0, float y1)
{
    const added a = added_by(i);
    EXPECT_GT(a.n, more_than) << "slot " << i;
    EXPECT_GE(a.x0, x0) << "slot " << i;
    EXPECT_LE(a.x1, x1) << "slot " << i;
    EXPECT_GE(a.y0, y0) << "slot " << i;
    EXPECT_LE(a.y1, y1) << "slot " << i;
}

// The needle of slot i read on rings r0 ... r1 (panel pixels) about its
// origin, against the same frame with the slot emptied.
float slot_needle(int i, float r0, float r1, const std::vector<unsigned char>& with)
{
    const auto without = grab_without(i);
    float px, py;
    fh_slot_origin(i, &px, &py);
    return fh_ring_angle(px, py, r0 * mnw.xy_scale, r1 * mnw.xy_scale, with, without);
}

// The directions (degrees clockwise from up) of the bright needle tips of
// slot i on the ring r0 ... r1 (panel pixels) about its origin: the pixels
// that are among the brightest of the ring in `with` and much brighter
// there than in `without`, grouped where they lie within 10 degrees of
// each other; the groups' mean directions, the largest group first.
std::vector<float> bright_tips(int i, float r0, float r1, const std::vector<unsigned char>& with,
                               const std::vector<unsigned char>& without)
{
    float px, py;
    fh_slot_origin(i, &px, &py);
    const float s = mnw.xy_scale;
    auto lum = [](const std::vector<unsigned char>& f, size_t o) { return (f[o] + f[o + 1] + f[o + 2]) / 3; };
    std::vector<std::pair<float, int>> seen;  // direction, brightness
    int top = 0;
    for (int y = (int)(py - r1 * s) - 1; y <= (int)(py + r1 * s) + 1; y++)
        for (int x = (int)(px - r1 * s) - 1; x <= (int)(px + r1 * s) + 1; x++) {
            if (x < 0 || y < 0 || x >= FH_SCREEN_W || y >= FH_SCREEN_H) continue;
            const float dx = (float)x + 0.5f - px, dy = (float)y + 0.5f - py;
            const float r = std::sqrt(dx * dx + dy * dy) / s;
            if (r < r0 || r > r1) continue;
            const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
            const int l = lum(with, o);
            if (l - lum(without, o) < 20) continue;
            top = std::max(top, l);
            float a = std::atan2(dx, dy) * 57.29578f;
            if (a < 0.0f) a += 360.0f;
            seen.push_back({a, l});
        }
    std::vector<float> dirs;
    for (auto& p : seen)
        if (p.second >= 0.8f * (float)top) dirs.push_back(p.first);
    std::sort(dirs.begin(), dirs.end());
    std::vector<std::vector<float>> groups;
    for (float a : dirs) {
        if (groups.empty() || a - groups.back().back() > 10.0f) groups.push_back({});
        groups.back().push_back(a);
    }
    // a group across north joins the first
    if (groups.size() > 1 && groups.front().front() + 360.0f - groups.back().back() <= 10.0f) {
        for (float a : groups.front()) groups.back().push_back(a + 360.0f);
        groups.erase(groups.begin());
    }
    std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    std::vector<float> out;
    for (const auto& g : groups) {
        float sx = 0.0f, sy = 0.0f;
        for (float a : g) sx += std::sin(a / 57.29578f), sy += std::cos(a / 57.29578f);
        float m = std::atan2(sx, sy) * 57.29578f;
        if (m < 0.0f) m += 360.0f;
        out.push_back(m);
    }
    return out;
}

// Slot i drawn alone on the panel while `body` runs.
template <class F>
void with_slot_alone(int i, F body)
{
    int keep[VEH_INS];
    for (int k = 0; k < VEH_INS; k++) {
        keep[k] = veh[0].ins_type[k];
        if (k != i) veh[0].ins_type[k] = -1;
    }
    body();
    for (int k = 0; k < VEH_INS; k++) veh[0].ins_type[k] = keep[k];
}

// The face the panel paints for slot i, as the loader reads it (the
// aircraft folder's picture, else the bundled one) at the slot's scale and
// place: panel pixels, y up; false when there is no face picture.
struct face_box {
    int code;
    float x1, y1, x2, y2;
};
bool slot_face(int i, face_box* b)
{
    const veh_struct& v = veh[0];
    const int code = v.ins_type[i];
    if (code < 0 || code >= INS_PATHS) return false;
    const std::string acf(v.path, strnlen(v.path, sizeof v.path));
    size_t cut = 0;
    for (size_t c = acf.size(); c > 0; c--)
        if (is_a_dir_char(acf[c - 1])) {
            cut = c;
            break;
        }
    fh_picture pic;
    if (!fh_read_png(acf.substr(0, cut) + ins_path[code], &pic) && !fh_read_png(bmp_path + ins_path[code], &pic))
        return false;
    const float s = v.ins_size[i];
    const float dx = (float)(int)((float)pic.w * s), dy = (float)(int)((float)pic.h * s);
    b->code = code;
    b->x1 = (float)(int)(v.ins_x[i] - (float)pic.w * s * 0.5f);
    b->y1 = (float)(int)(v.ins_y[i] - (float)pic.h * s * 0.5f);
    b->x2 = b->x1 + dx;
    b->y2 = b->y1 + dy;
    return true;
}

// The autopilot's faces with every lamp lit (the lamp test lights each
// button, the modes the annunciators; the altitude modes in turn), and the
// engines' read-outs and ignition key as they stand: what a slot draws
// covers no word its face prints. A word's ink is what stands
// bright on the face drawn without the slot's routine (the words, under
// the panel light, about 100 of 255; the plates and bodies below 40).
void expect_words_clear_when_lit()
{
    const float keep_test = nav.auto_test_timeout;
    const int keep[4] = {nav.mode_hdng, nav.mode_alt_, nav.mode_hnav, nav.mode_vnav};
    for (int i = 0; i < VEH_INS; i++) {
        const int code = veh[0].ins_type[i];
        if (!((code >= 242 && code <= 293) || (code >= 399 && code <= 402) || (code >= 441 && code <= 444) ||
              (code >= 404 && code <= 410) || code == 465 || code == 34))
            continue;
        face_box b;
        if (!slot_face(i, &b)) continue;
        for (int alt : {15, 14}) {
            auto lit = [&] {
                nav.auto_test_timeout = (float)mnw.totl_time + 100.0f;
                nav.mode_hdng = 11, nav.mode_alt_ = alt, nav.mode_hnav = 19, nav.mode_vnav = 21;
            };
            std::vector<unsigned char> with, without;
            with_slot_alone(i, [&] {
                lit();
                fh_grab();
                lit();
                with = fh_grab();
                lit();
                without = grab_without(i);
            });
            float px, py;
            fh_slot_origin(i, &px, &py);
            const float s = mnw.xy_scale, ox = veh[0].ins_x[i], oy = veh[0].ins_y[i];
            int ink = 0, covered = 0;
            for (int y = (int)(py + (b.y1 - oy) * s) + 1; y < (int)(py + (b.y2 - oy) * s) - 1; y++)
                for (int x = (int)(px + (b.x1 - ox) * s) + 1; x < (int)(px + (b.x2 - ox) * s) - 1; x++) {
                    const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
                    if ((without[o] + without[o + 1] + without[o + 2]) / 3 <= 70) continue;
                    ink++;
                    covered += std::abs((int)with[o] - (int)without[o]) + std::abs((int)with[o + 1] - (int)without[o + 1]) +
                                   std::abs((int)with[o + 2] - (int)without[o + 2]) >=
                               30;
                }
            EXPECT_GT(ink, 10) << "code " << code << ": no word on its face";
            EXPECT_EQ(covered, 0) << "code " << code << " lit covers " << covered << " of its face's " << ink
                                  << " word pixels";
        }
    }
    nav.auto_test_timeout = keep_test;
    nav.mode_hdng = keep[0], nav.mode_alt_ = keep[1], nav.mode_hnav = keep[2], nav.mode_vnav = keep[3];
}

// The panel of the aircraft loaded, powered, laid out as a pilot's: every
// face on the panel's board, no two over each other, and what each slot
// draws on the screen (drawn alone, against the frame without it) inside
// its own face. The loader's three display elements over an orbiter's
// primary display are drawn live over that display's face. The head-up
// power switch draws the head-up display over the view: its switch is
// read, not the display.
void expect_panel_laid_out(const std::string& name)
{
    SCOPED_TRACE(name);
    stg.battery = 1;
    stg.avionics = 1;
    for (int e = 0; e < FLT_ENGINES; e++) flt[0].ENGN_bat_volt[e] = 1.0f;
    const veh_struct& v = veh[0];
    const bool orbiter = fh_slot_of(188) >= 0;
    // the board: the panel picture's rows up to the first clear one
    fh_picture panel;
    ASSERT_TRUE(fh_read_png(bmp_path + panel_default_path(v.cockpit_type), &panel));
    int rows = panel.h;
    for (int t = 0; t < panel.h && rows == panel.h; t++)
        for (int x = 0; x < panel.w; x += 8)
            if (panel.alpha(x, t) < 128) {
                rows = t;
                break;
            }
    const float board = (float)rows;
    std::vector<face_box> faces;
    std::vector<int> slots;
    for (int i = 0; i < VEH_INS; i++) {
        if (v.ins_type[i] < 0 || (orbiter && i >= VEH_INS - 3)) continue;
        face_box b;
        ASSERT_TRUE(slot_face(i, &b)) << "no face for slot " << i << ", code " << v.ins_type[i];
        EXPECT_TRUE(b.x1 >= 0.0f && b.y1 >= 0.0f && b.x2 <= 1024.0f && b.y2 <= board)
            << "code " << b.code << ": " << b.x1 << ", " << b.y1 << " ... " << b.x2 << ", " << b.y2;
        for (const face_box& o : faces)
            EXPECT_FALSE(b.x1 < o.x2 && o.x1 < b.x2 && b.y1 < o.y2 && o.y1 < b.y2)
                << "code " << b.code << " covers code " << o.code;
        faces.push_back(b);
        slots.push_back(i);
    }
    // each VOR indicator beside a NAV head that tunes its receiver: the
    // nearest head's face is one of its own receiver's (or the combined
    // head's, which tunes either), and any head of the other receiver's
    // lies clearly farther, so that no pilot takes it for the one to tune
    auto head_receiver = [](int code) {
        if (code == 231 || code == 474) return 2;
        if ((code >= 215 && code <= 218) || (code >= 223 && code <= 226)) return (code - 215) / 2 % 2;
        return -1;
    };
    auto gap = [](const face_box& a, const face_box& b) {
        const float dx = std::max({0.0f, b.x1 - a.x2, a.x1 - b.x2}), dy = std::max({0.0f, b.y1 - a.y2, a.y1 - b.y2});
        return std::sqrt(dx * dx + dy * dy);
    };
    for (const face_box& ind : faces) {
        const int r = ind.code == 131 || ind.code == 480 || ind.code == 482   ? 0
                      : ind.code == 132 || ind.code == 481 || ind.code == 483 ? 1
                                                                              : -1;
        if (r < 0) continue;
        float own = 1e9f, other = 1e9f;
        for (const face_box& h : faces) {
            const int hr = head_receiver(h.code);
            if (hr == r || hr == 2) own = std::min(own, gap(ind, h));
            if (hr == 1 - r) other = std::min(other, gap(ind, h));
        }
        EXPECT_LT(own, 1e9f) << "code " << ind.code << ": no head tunes its receiver";
        EXPECT_LT(own + 10.0f, other) << "code " << ind.code << " (NAV " << r + 1 << ") lies as near a NAV "
                                      << 2 - r << " head as its own";
    }
    // the autopilot's target knobs with their group: each face touches (or
    // nearly) a face of the group's buttons and lamps
    auto autopilot_mode = [](int code) {
        return (code >= 242 && code <= 281) || (code >= 399 && code <= 402) || (code >= 441 && code <= 444);
    };
    for (const face_box& k : faces) {
        if (!(k.code >= 282 && k.code <= 293)) continue;
        float nearest = 1e9f;
        for (const face_box& m : faces)
            if (autopilot_mode(m.code)) nearest = std::min(nearest, gap(k, m));
        EXPECT_LE(nearest, 8.0f) << "the target knob " << k.code << " stands away from its autopilot group";
    }
    expect_words_clear_when_lit();
    const face_box* display = nullptr;
    for (const face_box& f : faces)
        if (f.code == 188) display = &f;
    for (int i = 0; i < VEH_INS; i++) {
        const int code = v.ins_type[i];
        if (code < 0 || code == 2) continue;
        const bool live_over = orbiter && i >= VEH_INS - 3;
        face_box own{};
        if (live_over)
            own = *display;
        else
            own = faces[std::find(slots.begin(), slots.end(), i) - slots.begin()];
        added a;
        with_slot_alone(i, [&] { a = added_by(i); });
        if (a.n == 0) continue;
        // about the slot origin, as added_by gives it
        const float ox = v.ins_x[i], oy = v.ins_y[i];
        EXPECT_TRUE(a.x0 + ox >= own.x1 - 1.0f && a.x1 + ox <= own.x2 + 1.0f && a.y0 + oy >= own.y1 - 1.0f &&
                    a.y1 + oy <= own.y2 + 1.0f)
            << "code " << code << " draws " << a.x0 << " ... " << a.x1 << ", " << a.y0 << " ... " << a.y1
            << " about its slot, past its face " << own.x1 - ox << " ... " << own.x2 - ox << ", " << own.y1 - oy
            << " ... " << own.y2 - oy;
    }
}

// Whether the face under slot i shows a scale tick at `angle` (degrees
// clockwise from up) on radius r (panel pixels about its origin): the
// brightest pixel within 2 degrees of it much brighter than the brightest
// 6 to 10 degrees either side, where the dial between ticks shows.
bool face_tick_at(int i, float angle, float r, const std::vector<unsigned char>& frame)
{
    float px, py;
    fh_slot_origin(i, &px, &py);
    const float s = mnw.xy_scale;
    auto lum = [&](float a) {
        const float rad = a / 57.29578f;
        const int x = (int)std::floor(px + r * s * std::sin(rad)), y = (int)std::floor(py + r * s * std::cos(rad));
        const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
        return (frame[o] + frame[o + 1] + frame[o + 2]) / 3;
    };
    int on = 0, off = 0;
    for (float d = -2.0f; d <= 2.0f; d += 0.25f) on = std::max(on, lum(angle + d));
    for (float d = 6.0f; d <= 10.0f; d += 0.25f) off = std::max({off, lum(angle + d), lum(angle - d)});
    return on > off + 30;
}

// The simulator is to start with the light single linked into a folder of
// its own, beside test atlas pictures.
void start_with_legacy_panel()
{
    g_app.clear();
    fh_before_start = [](const std::string& app) {
        g_app = app;
        // the light single's files, linked into a folder of its own
        const fs::path src = fs::canonical(fs::path(app) / "Aircraft" / "General Aviation" / "Cessna 172 Skyhawk");
        const fs::path dst = fs::path(app) / "Aircraft" / "Legacy Panel Test";
        fs::create_directories(dst);
        for (const auto& e : fs::recursive_directory_iterator(src)) {
            const fs::path to = dst / e.path().lexically_relative(src);
            if (e.is_directory())
                fs::create_directories(to);
            else
                fs::create_symlink(fs::canonical(e.path()), to);
        }
        write_atlases(dst);
    };
}

float wrap180(float a) { return a - 360.0f * std::round(a / 360.0f); }

// How many of the digits of `want` (charset 112, one 6 x 11 cell each from
// (x, y) slot pixels of slot i, the text pen 2 pixels above the cells) show
// on the frame as their atlas cell does: every texel of the cell that the
// glyph covers is a pixel the head changed, and at most two others (the
// decimal point, drawn over the cells' edge).
int legacy_digits_shown(int i, const std::vector<unsigned char>& with, const std::vector<unsigned char>& without,
                        float x, float y, const std::string& want)
{
    const old_atlas_font& f = old_atlas_fonts[112 - 109];
    std::vector<unsigned char> atlas(512 * 512 * 4);
    OGL_bind(near_tex(), 0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
    const std::string map = old_glyph_map_text[f.map];
    float ox, oy;
    fh_slot_origin(i, &ox, &oy);
    const float sc = mnw.xy_scale;
    int shown = 0;
    for (size_t k = 0; k < want.size(); k++) {
        const int cell = (int)map.find(want[k]);
        const int s0 = (int)f.s + (int)f.ds * (cell % OLD_GRID_COLUMNS);
        const int t0 = (int)f.t + (int)f.dt * (cell / OLD_GRID_COLUMNS);
        int hits = 0, lit = 0, extra = 0;
        for (int v = 0; v < (int)f.dt; v++)
            for (int u = 0; u < (int)f.ds; u++) {
                const bool glyph = atlas[((size_t)(t0 + v) * 512 + (size_t)(s0 + u)) * 4 + 3] > 127;
                const int px = (int)std::floor(ox + (x + 6.0f * (float)k + (float)u + 0.5f) * sc);
                const int py = (int)std::floor(oy + (y - 2.0f + (float)v + 0.5f) * sc);
                const size_t o = ((size_t)py * FH_SCREEN_W + (size_t)px) * 3;
                int d = 0;
                for (int c = 0; c < 3; c++) d += std::abs((int)with[o + c] - (int)without[o + c]);
                const bool changed = d > 30;
                lit += glyph ? 1 : 0;
                hits += (glyph && changed) ? 1 : 0;
                extra += (!glyph && changed) ? 1 : 0;
            }
        if (lit > 0 && hits == lit && extra <= 2) shown++;
    }
    return shown;
}

// The digits slot i draws in charset `charset` from (x, y) slot pixels (the
// number plotter's pen), n cells 6 pixels apart: each cell of the frame's
// difference against the slot emptied is matched against the charset's
// digit cells in the atlas; '?' where no digit matches at least nine tenths
// of the cell's texels.
std::string slot_digits(int i, float x, float y, int n, int charset, const std::vector<unsigned char>& with)
{
    const auto without = grab_without(i);
    const old_atlas_font& f = old_atlas_fonts[charset - 109];
    OGL_bind(near_tex(), 0);
    GLint tw = 0, th = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &tw);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &th);
    std::vector<unsigned char> tex((size_t)tw * th * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, tex.data());
    const float k = (float)tw / 512.0f;  // texels per atlas pixel
    auto ink = [&](float s, float t) {
        const int a = (int)(s * k), b = (int)(t * k);
        if (a < 0 || b < 0 || a >= tw || b >= th) return false;
        return tex[((size_t)b * tw + a) * 4 + 3] > 127;
    };
    float px, py;
    fh_slot_origin(i, &px, &py);
    const float sc = mnw.xy_scale;
    auto lit = [&](float sx, float sy) {
        const int X = (int)std::floor(px + sx * sc), Y = (int)std::floor(py + sy * sc);
        if (X < 0 || Y < 0 || X >= FH_SCREEN_W || Y >= FH_SCREEN_H) return false;
        const size_t o = ((size_t)Y * FH_SCREEN_W + X) * 3;
        return std::abs((int)with[o] - (int)without[o]) + std::abs((int)with[o + 1] - (int)without[o + 1]) +
                   std::abs((int)with[o + 2] - (int)without[o + 2]) >=
               30;
    };
    const char* map = old_glyph_map_text[f.map];
    // the pen lies on a whole window pixel 2 below the asked point
    const float x0 = std::round(mnw.win_x + x) - mnw.win_x, y0 = std::round(mnw.win_y + y) - 2.0f - mnw.win_y;
    std::string out;
    for (int c = 0; c < n; c++) {
        char best = '?';
        float best_share = 0.9f;
        for (char d = '0'; d <= '9'; d++) {
            const char* at = std::strchr(map, d);
            if (!at) continue;
            const int cell = (int)(at - map);
            const float s0 = f.s + (float)(cell % OLD_GRID_COLUMNS) * f.ds;
            const float t0 = f.t + (float)(cell / OLD_GRID_COLUMNS) * f.dt;
            int same = 0, all = 0;
            for (int v = 0; v < (int)f.dt; v++)
                for (int u = 0; u < (int)f.ds; u++) {
                    all++;
                    same += ink(s0 + (float)u + 0.5f, t0 + (float)v + 0.5f) ==
                            lit(x0 + f.shift + 6.0f * (float)c + (float)u + 0.5f, y0 + (float)v + 0.5f);
                }
            const float share = (float)same / (float)all;
            if (share > best_share) best_share = share, best = d;
        }
        out += best;
    }
    return out;
}

// The bundled legacy-panel twin started in the panel view, its panel
// emptied but for `slots` (code and place, scale 1); false when it did
// not come up.
struct legacy_slot {
    int code;
    float x, y;
};
bool legacy_twin_with(std::initializer_list<legacy_slot> slots)
{
    fh_before_start = nullptr;
    if (!fh_start() || !fh_choose_aircraft("Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy.acf")) return false;
    fh_calm_air();
    fh_panel_view();
    if (ren.view_type_act != 1500) return false;
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_INS; i++) v.ins_type[i] = -1;
    int i = 0;
    for (const legacy_slot& s : slots) {
        v.ins_type[i] = s.code;
        v.ins_x[i] = s.x;
        v.ins_y[i] = s.y;
        v.ins_size[i++] = 1.0f;
    }
    return true;
}

// A test aircraft as its pilot flies it: the VOR indicator it carries, the
// NAV head beside it that tunes the indicator's receiver, whether that
// head has a standby frequency, and whether its orbiter's horizontal
// display steers the heading bug (it sets the bug to the course to its
// next fix every frame, over the bug knob).
struct own_cockpit {
    const char* name;
    int vor, head, receiver;
    bool standby, bug_steered;
    int adf, adf_head, adf_receiver;  // the ADF needle's display, its head and receiver slot
    bool levers_apart;                // a throttle dragged alone moves its own engine alone
};
constexpr own_cockpit kOwnCockpits[] = {
    {"Meridian Legacy", 131, 215, 0, false, false, 133, 231, 2, true},
    {"Meridian Legacy 2", 132, 218, 1, true, false, 154, 229, 3, false},
    {"Meridian Legacy 3", 131, 216, 0, true, true, 133, 227, 2, false},
    {"Meridian Legacy 4", 132, 218, 1, true, false, 133, 228, 2, false},
};

// Runs the flight `seconds` on without drawing it.
void fly_unseen(float seconds)
{
    fh_draw_passes(false);
    fh_full_frame(false);
    for (float t = 0.0f; t < seconds; t += 0.05f) fh_frame(0.05f);
    fh_full_frame(true);
    fh_draw_passes(true);
}

// Where the VOR indicator of slot i shows its course needle: the column
// (panel pixels about the slot's origin) that is brightest in `with`
// against `other` over the rows 16 to 28 below the origin, which only the
// upright needle crosses there (the card's marks and the flags lie
// farther out or higher up).
float course_needle_x(int i, const std::vector<unsigned char>& with, const std::vector<unsigned char>& other)
{
    float px, py;
    fh_slot_origin(i, &px, &py);
    const float s = veh[0].ins_size[i] * mnw.xy_scale;
    int best = 0;
    float at = NAN;
    for (int x = (int)(px - 30.0f * s); x <= (int)(px + 30.0f * s); x++) {
        int sum = 0;
        for (int y = (int)(py - 28.0f * s); y <= (int)(py - 16.0f * s); y++) {
            const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
            sum += (with[o] + with[o + 1] + with[o + 2]) - (other[o] + other[o + 1] + other[o + 2]);
        }
        if (sum > best) best = sum, at = ((float)x + 0.5f - px) / s;
    }
    return at;
}

// How many pixels of the face of slot i differ between frames a and b.
int changed_on_face(int i, const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    face_box box;
    if (!slot_face(i, &box)) return 0;
    float px, py;
    fh_slot_origin(i, &px, &py);
    const float s = mnw.xy_scale, ox = veh[0].ins_x[i], oy = veh[0].ins_y[i];
    int n = 0;
    for (int y = (int)(py + (box.y1 - oy) * s); y < (int)(py + (box.y2 - oy) * s); y++)
        for (int x = (int)(px + (box.x1 - ox) * s); x < (int)(px + (box.x2 - ox) * s); x++) {
            const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
            n += std::abs((int)a[o] - (int)b[o]) + std::abs((int)a[o + 1] - (int)b[o + 1]) +
                     std::abs((int)a[o + 2] - (int)b[o + 2]) >=
                 30;
        }
    return n;
}

// How many pixels of a lamp's dark body (what stands brighter than the plate
// on slot i's face in frame `dark`, from 11 units below the slot's origin to
// 7 above, under the name) stay as they were in frame `lit` outside the lit
// piece (what the lit frame shows far brighter): none where the lit piece
// covers the dark lamp; -1 when nothing lit.
int dark_body_left(int i, const std::vector<unsigned char>& dark, const std::vector<unsigned char>& lit)
{
    face_box box;
    if (!slot_face(i, &box)) return -1;
    float px, py;
    fh_slot_origin(i, &px, &py);
    const float s = mnw.xy_scale, ox = veh[0].ins_x[i];
    auto at = [&](const std::vector<unsigned char>& f, int x, int y) {
        const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
        return (int)f[o] + (int)f[o + 1] + (int)f[o + 2];
    };
    auto differs = [&](int x, int y) {
        const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
        return std::abs((int)dark[o] - (int)lit[o]) + std::abs((int)dark[o + 1] - (int)lit[o + 1]) +
                   std::abs((int)dark[o + 2] - (int)lit[o + 2]) >=
               30;
    };
    const int x1 = (int)(px + (box.x1 - ox) * s), x2 = (int)(px + (box.x2 - ox) * s);
    const int plate = at(dark, x1 + (int)(2 * s) + 1, (int)py);
    const int y0 = (int)(py - 11 * s), y1 = (int)(py + 7 * s), xa = x1 + (int)(2 * s) + 1, xb = x2 - (int)(2 * s) - 1;
    // the lit piece: where the frame lit stands far brighter than dark
    int lx0 = 1 << 30, lx1 = -1, ly0 = 1 << 30, ly1 = -1;
    for (int y = y0; y < y1; y++)
        for (int x = xa; x < xb; x++)
            if (at(lit, x, y) > at(dark, x, y) + 150)
                lx0 = std::min(lx0, x), lx1 = std::max(lx1, x), ly0 = std::min(ly0, y), ly1 = std::max(ly1, y);
    if (lx1 < 0) return -1;
    // the lit piece's own edge, a texel of dark rim about its light, is the
    // piece's, not the dark lamp's: in daylight it reads as bright as the
    // dark lamp's body
    const int rim = (int)std::ceil(s) + 1;
    lx0 -= rim, lx1 += rim, ly0 -= rim, ly1 += rim;
    int n = 0;
    for (int y = y0; y < y1; y++)
        for (int x = xa; x < xb; x++)
            n += (x < lx0 || x > lx1 || y < ly0 || y > ly1) && at(dark, x, y) > plate + 40 && !differs(x, y);
    return n;
}

// The aircraft loaded on the runway: the parking brake the start sets shows
// on its own handle, and a click on the handle lets it go, which the handle
// shows too. Then its throttles, one for each engine, pushed to the stop
// from its own panel: full throttle with the FADEC on, full power kept
// within the red line, and the aircraft rolls away on its tyres (with the
// brake left set, full power dragged its locked wheels until a tyre blew).
void expect_full_throttle_from_own_levers(const own_cockpit& c)
{
    SCOPED_TRACE(c.name);
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    {
        const int brake = fh_slot_of(19);
        ASSERT_GE(brake, 0) << "no parking brake on the panel";
        ASSERT_GT(f.parkbrake, 0.5f) << "the start on the runway sets the brake";
        fh_grab();
        const auto set = fh_grab();
        const auto bare = grab_without(brake);
        EXPECT_GT(changed_on_face(brake, set, bare), 30) << "the handle shows nothing of the brake set";
        fh_slot_press(brake, 0.0f, 0.0f);
        EXPECT_LT(f.parkbrake, 0.01f) << "the handle did not let the brake go";
        fh_grab();
        const auto released = fh_grab();
        EXPECT_GT(changed_on_face(brake, set, released), 30) << "the handle shows the brake set and let go alike";
        // the handle shows set for any brake above a hundredth: the brake
        // key's half brake shows as set, a trace of brake as let go
        const struct {
            float brake;
            bool shows_set;
        } amounts[] = {{0.5f, true}, {0.02f, true}, {0.005f, false}};
        for (const auto& a : amounts) {
            f.parkbrake = a.brake;
            fh_grab();
            const auto shot = fh_grab();
            EXPECT_LT(changed_on_face(brake, a.shows_set ? set : released, shot), 30) << "brake " << a.brake;
        }
        f.parkbrake = 0.0f;
    }
    const double x0 = f.dob_x, z0 = f.dob_z;
    // full throttle from the panel's own levers, the FADEC on
    std::vector<int> levers;
    for (int i = 0; i < VEH_INS; i++)
        if (v.ins_type[i] == 47) levers.push_back(i);
    ASSERT_FALSE(levers.empty()) << "no throttle";
    {
        ASSERT_EQ((int)levers.size(), v.num_engines);
        // the FADEC on where the panel has its switch
        const int fadec = fh_slot_of(9) >= 0 ? 1 : 0;
        for (int e = 0; e < v.num_engines; e++) {
            EXPECT_EQ(stg.fadec_on[e], fadec) << "engine " << e;
            f.CONT_thro_ref[e] = 0.0f;
        }
        // each lever, in slot order one engine's, dragged alone to its stop
        // anywhere across its knob moves its own engine and leaves the
        // other at idle
        for (size_t k = 0; k < levers.size() && c.levers_apart; k++)
            for (const float across : {-12.0f, 0.0f, 12.0f}) {
                fh_slot_drag(levers[k], across, -33.0f, across, 0.0f);
                for (int e = 0; e < v.num_engines; e++) {
                    EXPECT_FLOAT_EQ(f.CONT_thro_ref[e], e == (int)k ? v.throt_max_FWD : 0.0f)
                        << "engine " << e + 1 << ", lever " << k + 1 << " dragged alone, " << across << " across";
                    f.CONT_thro_ref[e] = 0.0f;
                }
            }
        for (int i : levers) fh_slot_drag(i, 0.0f, -33.0f, 0.0f, 0.0f);
        for (int e = 0; e < v.num_engines; e++)
            EXPECT_FLOAT_EQ(f.CONT_thro_ref[e], v.throt_max_FWD) << "engine " << e << ": the lever at its stop";
        // the roll in the light wind a first start often gives, 4 kt from 25
        // degrees left of the runway, the pedals and wheel centred: with
        // both engines alike the twin holds its heading within a few degrees
        // (the levers, pushed one after the other, give the left engine a
        // moment's lead) and stays well inside the runway
        for (int k = 0; k < 3; k++) {
            atm.set_wind_spd_kts[k] = 4.0f;
            atm.set_wind_dir_mag[k] = std::fmod(f.psi + env.mag_var - 25.0f + 360.0f, 360.0f);
        }
        const float psi0 = f.psi;
        float turned_most = 0.0f, off_most = 0.0f;
        fh_draw_passes(false);
        fh_full_frame(false);
        for (float t = 0.0f; t < 10.0f; t += 0.05f) {
            fh_frame(0.05f);
            turned_most = std::max(turned_most, std::fabs(wrap180(f.psi - psi0)));
            const float p = psi0 * con.degtorad;
            off_most = std::max(off_most, (float)std::fabs((f.dob_x - x0) * std::cos(p) + (f.dob_z - z0) * std::sin(p)));
        }
        fh_full_frame(true);
        fh_draw_passes(true);
        fh_calm_air();
        EXPECT_LT(turned_most, 3.0f) << "the heading swung on the roll, feet off";
        EXPECT_LT(off_most, 5.0f) << "ran off the centre line, feet off";
        const float red_rpm = v.RSC_redline_ENGN * con.rsctorpm;
        for (int e = 0; e < v.num_engines; e++) {
            EXPECT_GT(f.CONT_thro_use[e], 0.95f * v.throt_max_FWD) << "engine " << e << ": the FADEC took power back";
            EXPECT_LE(f.ENGN_tacrad[e] * con.rsctorpm, 1.01f * red_rpm) << "engine " << e;
        }
        for (int k = 0; k < 6; k++) EXPECT_NE(f.fail_stat[37 + k], 6) << "tyre " << k << " blown";
        EXPECT_GT(std::hypot(f.dob_x - x0, f.dob_z - z0), 50.0) << "the aircraft did not roll away";
        EXPECT_GT(f.V_msc, 15.0f) << "no speed gathered on the roll";
        for (int e = 0; e < v.num_engines; e++) f.CONT_thro_ref[e] = 0.0f;
    }
}

// The grey (mean of the channels) of the frame at (dx, dy) panel pixels
// about slot i's origin, y up.
int grey_at(const std::vector<unsigned char>& f, int i, float dx, float dy)
{
    float px, py;
    fh_slot_origin(i, &px, &py);
    const int x = (int)std::floor(px + dx * mnw.xy_scale), y = (int)std::floor(py + dy * mnw.xy_scale);
    if (x < 0 || y < 0 || x >= FH_SCREEN_W || y >= FH_SCREEN_H) return 0;
    const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
    return (f[o] + f[o + 1] + f[o + 2]) / 3;
}

// The rows dy0 ... dy1 (panel pixels about slot i, across x0 ... x1) that
// carry ink, a word's pixels brighter than the plate by 40, grouped into
// runs of touching rows: the lines of words a pilot reads there.
std::vector<std::pair<float, float>> ink_lines(const std::vector<unsigned char>& f, int i, float x0, float x1,
                                               float dy0, float dy1)
{
    const int plate = grey_at(f, i, x0, dy0);
    std::vector<std::pair<float, float>> lines;
    bool in = false;
    for (float dy = dy0; dy <= dy1; dy += 1.0f) {
        bool ink = false;
        for (float dx = x0; dx <= x1 && !ink; dx += 1.0f) ink = grey_at(f, i, dx, dy) > plate + 40;
        if (ink && !in) lines.push_back({dy, dy});
        if (ink) lines.back().second = dy;
        in = ink;
    }
    return lines;
}

// The levers: each kind's box between its two levers, at the centre the
// panel moves both from, naming engine 1 on its left and 2 on its right;
// the box between the throttles, dragged up, takes both to the stop.
struct lever_kind {
    int code;
    float centre;
};
void expect_levers_named_by_their_box(const std::vector<unsigned char>& shot, std::initializer_list<lever_kind> kinds)
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    for (const auto& k : kinds) {
        SCOPED_TRACE("lever " + std::to_string(k.code));
        std::vector<int> levers;
        int box = -1;
        for (int i = 0; i < VEH_INS; i++) {
            if (v.ins_type[i] == k.code) levers.push_back(i);
            if (v.ins_type[i] == 157 && std::fabs(v.ins_x[i] - k.centre) < 0.5f) box = i;
        }
        ASSERT_EQ(levers.size(), 2u);
        ASSERT_GE(box, 0) << "no face on the box at " << k.centre;
        EXPECT_LT(v.ins_x[levers[0]], v.ins_x[box]) << "engine 1's lever right of the box";
        EXPECT_GT(v.ins_x[levers[1]], v.ins_x[box]) << "engine 2's lever left of the box";
        // the engines' numbers on the levers' name row, one each side
        EXPECT_EQ(ink_lines(shot, box, -15.0f, -8.0f, 49.0f, 60.0f).size(), 1u) << "no 1 beside engine 1's lever";
        EXPECT_EQ(ink_lines(shot, box, 8.0f, 15.0f, 49.0f, 60.0f).size(), 1u) << "no 2 beside engine 2's lever";
        EXPECT_GE(ink_lines(shot, box, -10.0f, 10.0f, -40.0f, 2.0f).size(), 1u) << "no word on the box";
    }
    // the box between the throttles, dragged up, takes both to the stop
    const int box = [&] {
        for (int i = 0; i < VEH_INS; i++)
            if (v.ins_type[i] == 157 && std::fabs(v.ins_x[i] - stg.thro_x_ctr) < 0.5f) return i;
        return -1;
    }();
    ASSERT_GE(box, 0) << "no box between the throttles";
    for (int e = 0; e < v.num_engines; e++) f.CONT_thro_ref[e] = 0.0f;
    fh_slot_drag(box, 0.0f, -33.0f, 0.0f, 0.0f);
    for (int e = 0; e < v.num_engines; e++) {
        EXPECT_FLOAT_EQ(f.CONT_thro_ref[e], v.throt_max_FWD) << "engine " << e + 1 << " by the box";
        f.CONT_thro_ref[e] = 0.0f;
    }
}

// The twin's panel as a pilot reads it: every switch's name on a line of
// its own above its "ON"; the lit audio key named; a green lamp for each leg
// of the gear down and locked (red in transit), each with its word; the
// levers of a kind with the box that moves both between them, which names
// the engine of the lever on each side and moves both; the chronometer's
// digits never under a hand; the elevator trim wheel drawn wherever it
// stops, and a click on it a step its indicator shows.
void expect_twin_reads_whole()
{
    const veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    stg.battery = 1;
    stg.avionics = 1;
    for (int e = 0; e < FLT_ENGINES; e++) f.ENGN_bat_volt[e] = 1.0f;
    f.fail_stat[43] = 6;  // the day pictures
    fh_grab();
    const auto shot = fh_grab();
    // the switches, on: the name and the "ON" two lines, apart
    for (int code : {29, 31, 33, 9}) {
        const int i = fh_slot_of(code);
        ASSERT_GE(i, 0) << code;
        const auto lines = ink_lines(shot, i, -18.0f, 18.0f, 15.5f, 27.5f);
        EXPECT_EQ(lines.size(), 2u) << "code " << code << ": the name and its ON read as one line";
    }
    // the audio panel's NAV 1 key lit: dark letters on the lit key
    {
        const int i = fh_slot_of(211);
        ASSERT_GE(i, 0);
        const int keep = nav.audio_sel;
        fh_slot_press(i, 10.0f, 6.0f);
        EXPECT_EQ(nav.audio_sel, 0) << "the NAV 1 key";
        fh_grab();
        const auto lit = fh_grab();
        int top = 0;
        for (float dy = 2.0f; dy <= 10.0f; dy += 1.0f)
            for (float dx = -1.0f; dx <= 21.0f; dx += 1.0f) top = std::max(top, grey_at(lit, i, dx, dy));
        int letters = 0;
        for (float dy = 3.0f; dy <= 9.0f; dy += 1.0f)
            for (float dx = 1.0f; dx <= 19.0f; dx += 1.0f) letters += grey_at(lit, i, dx, dy) < top / 2;
        EXPECT_GT(top, 150) << "the key is not lit";
        EXPECT_GT(letters, 15) << "the lit key shows no word";
        nav.audio_sel = keep;
    }
    // the gear down and locked: a lamp for each leg, green, its word above
    // it; the handle up with the legs still out, each red
    {
        std::vector<int> lamps;
        for (int i = 0; i < VEH_INS; i++)
            if (v.ins_type[i] == 22 || v.ins_type[i] == 23) lamps.push_back(i);
        int legs = 0;
        for (int p = 67; p <= 72; p++) legs += v.part_eq[p] != 0 && v.gear_deploy[p] > 0.99f;
        ASSERT_EQ(legs, 3) << "the twin's three legs down";
        EXPECT_EQ((int)lamps.size(), legs) << "a lamp for each leg";
        for (int i : lamps) {
            float px, py;
            fh_slot_origin(i, &px, &py);
            const size_t o = ((size_t)py * FH_SCREEN_W + (size_t)px) * 3;
            EXPECT_GT((int)shot[o + 1], (int)shot[o] + 60) << "lamp at " << v.ins_x[i] << ": not green";
            EXPECT_GT((int)shot[o + 1], (int)shot[o + 2] + 60) << "lamp at " << v.ins_x[i] << ": not green";
            EXPECT_EQ(ink_lines(shot, i, -20.0f, 20.0f, 6.0f, 15.0f).size(), 1u)
                << "lamp at " << v.ins_x[i] << ": no word above it";
        }
        f.gear_handle = 0;
        fh_grab();
        const auto transit = fh_grab();
        f.gear_handle = 1;
        for (int i : lamps) {
            float px, py;
            fh_slot_origin(i, &px, &py);
            const size_t o = ((size_t)py * FH_SCREEN_W + (size_t)px) * 3;
            EXPECT_GT((int)transit[o], (int)transit[o + 1] + 60) << "lamp at " << v.ins_x[i] << ": not red in transit";
        }
    }
    expect_levers_named_by_their_box(shot, {{47, stg.thro_x_ctr}, {49, stg.prop_x_ctr}, {51, stg.mixt_x_ctr}});
    // the chronometer: its digits read the same with the second hand up and
    // down (at hh:mm:00 and hh:mm:30), so that no hand crosses a digit
    {
        const int i = fh_slot_of(342);
        ASSERT_GE(i, 0);
        const float keep = mnw.locl_time;
        std::vector<unsigned char> at[2];
        for (int k = 0; k < 2; k++) {
            mnw.locl_time = 10.0f * 3600.0f + 20.0f * 60.0f + 30.0f * (float)k;
            fh_grab();
            at[k] = fh_grab();
        }
        mnw.locl_time = keep;
        int digits = 0, crossed = 0;
        for (const float row : {36.0f, -48.0f})
            for (float dy = row - 2.0f; dy <= row + 9.0f; dy += 1.0f)
                for (float dx = -12.0f; dx <= 14.0f; dx += 1.0f) {
                    digits += grey_at(at[0], i, dx, dy) > 150;
                    crossed += std::abs(grey_at(at[0], i, dx, dy) - grey_at(at[1], i, dx, dy)) > 20;
                }
        EXPECT_GT(digits, 60) << "no digits in the chronometer's windows";
        EXPECT_EQ(crossed, 0) << "a hand crosses the chronometer's digits";
    }
    // the elevator trim: one click up, then the wheel left to stop (half a
    // second at 5 phases a second stops it in its third phase), still drawn;
    // five clicks down move the indicator's marker five pixels down
    {
        const int wheel = fh_slot_of(66), ind = fh_slot_of(67);
        ASSERT_GE(wheel, 0);
        ASSERT_GE(ind, 0) << "no elevator trim indicator";
        const float before = f.elev_trim;
        fh_slot_press(wheel, 0.0f, 15.0f);
        const float click = before - f.elev_trim;
        EXPECT_NEAR(click, 0.02f * (v.min_trim_elev + v.max_trim_elev) * v.elev_trim_speedrat, 1e-5f);
        fly_unseen(1.0f);
        f.elev_trim = 0.0f;
        fh_grab();
        const auto stopped = fh_grab();
        const auto bare = grab_without(wheel);
        int wheel_px = 0;
        for (float dy = -25.0f; dy <= 25.0f; dy += 1.0f)
            for (float dx = -6.0f; dx <= 2.0f; dx += 1.0f)
                wheel_px += std::abs(grey_at(stopped, wheel, dx, dy) - grey_at(bare, wheel, dx, dy)) > 20;
        EXPECT_GT(wheel_px, 150) << "the wheel vanished where it stopped";
        // the marker's middle row, read on the indicator's column against
        // the frame drawn without it
        auto marker = [&](const std::vector<unsigned char>& fr) {
            const auto without = grab_without(ind);
            float sum = 0.0f, n = 0.0f;
            for (float dy = -30.0f; dy <= 30.0f; dy += 1.0f)
                if (std::abs(grey_at(fr, ind, 7.0f, dy) - grey_at(without, ind, 7.0f, dy)) > 30) sum += dy, n += 1.0f;
            return n > 0.0f ? sum / n : 999.0f;
        };
        const float y0 = marker(stopped);
        EXPECT_NEAR(y0, 0.0f, 1.0f) << "the marker at neutral trim";
        for (int k = 0; k < 5; k++) fh_slot_press(wheel, 0.0f, -15.0f);
        fh_grab();
        const auto trimmed = fh_grab();
        const float y5 = marker(trimmed);
        EXPECT_NEAR(y5 - y0, -5.0f, 1.5f) << "five clicks nose up, trim " << f.elev_trim;
        f.elev_trim = 0.0f;
    }
    f.fail_stat[43] = 0;
}

// The aircraft loaded, flown from its own panel: its NAV head, pressed, tunes
// the VOR nearest the field, whose course needle then stands on the
// indicator where the selected course puts it (half a dot a degree, 10.2
// texels a dot) on either side; its ADF head tunes the field's beacon, and
// its ADF needle points at the beacon; its autopilot's heading and altitude
// buttons engage their modes and light their lamps, and the heading the
// bug knob set is the one held; a failed engine lights its own lamp.
void expect_flown_from_own_panel(const own_cockpit& c)
{
    SCOPED_TRACE(c.name);
    flt_struct& f = flt[0];
    stg.battery = 1;
    stg.avionics = 1;
    for (int e = 0; e < FLT_ENGINES; e++) f.ENGN_bat_volt[e] = 1.0f;

    // the VOR nearest the field, tuned on the head: one click of the outer
    // ring's upper half steps up one MHz (and the flip-flop key makes the
    // standby frequency the one in use)
    const vec_nav_struct* vor = nullptr;
    double nearest = 1e30;
    for (const vec_nav_struct& n : vec_nav) {
        const double dl = n.lat - f.dob_lat, dn = (n.lon - f.dob_lon) * std::cos(f.dob_lat * M_PI / 180.0);
        if (n.type == NAV_VOR && dl * dl + dn * dn < nearest) nearest = dl * dl + dn * dn, vor = &n;
    }
    ASSERT_NE(vor, nullptr) << "a VOR near the field";
    const int r = c.receiver, head = fh_slot_of(c.head), ind = fh_slot_of(c.vor);
    ASSERT_GE(head, 0);
    ASSERT_GE(ind, 0);
    int& tuned = c.standby ? nav.NfreqSTDBY[r] : nav.Nfreq[r];
    tuned = vor->frq >= 10900 ? vor->frq - 100 : vor->frq + 900;
    if (c.standby) nav.Nfreq[r] = 10800;
    nav.power[r] = 1;
    const float kx = c.standby ? 15.0f : 10.0f, ky = c.standby ? -22.0f : -15.0f;
    fh_slot_press(head, kx + 10.0f, ky + 7.0f);
    EXPECT_EQ(tuned, vor->frq) << "the outer ring, one MHz up";
    if (c.standby) {
        fh_slot_press(head, kx + 9.0f, ky + 42.0f);
        EXPECT_EQ(nav.Nfreq[r], vor->frq) << "the flip-flop key";
        // both lines' points read as marks of their own: the one in use
        // never joins the standby digits under it ("111.70" over "111.70"
        // read "11170" twice)
        float hx, hy;
        fh_slot_origin(head, &hx, &hy);
        const float sc = mnw.xy_scale;
        const int x0 = (int)std::floor(hx - 30.0f * sc), y0 = (int)std::floor(hy + 5.0f * sc);
        const ink_frame seen = ink_from_rgb(fh_grab(), FH_SCREEN_W, x0, y0, (int)(34.0f * sc), (int)(28.0f * sc));
        int points = 0;
        for (const ink_mark& m : ink_marks(seen, 100))
            if ((float)(m.x1 - m.x0) <= 3.0f * sc + 1.0f && (float)(m.y1 - m.y0) <= 3.0f * sc + 1.0f) points++;
        EXPECT_EQ(points, 2) << "the points of " << nav.Nfreq[r] << " over " << nav.NfreqSTDBY[r];
    }
    fly_unseen(1.0f);
    ASSERT_EQ(nav.nav_type[r], NAV_VOR) << vor->nav_id << " received";
    // the course that centres the needle: the selected one turned by the
    // station's bearing off it
    const float bearing = (float)(std::atan2((double)nav.X_nav[r] - f.dob_x, f.dob_z - (double)nav.Z_nav[r]) * 180.0 / M_PI);
    const float centred = nav.OBS_mag[r] + wrap180(bearing + env.mag_var - nav.sel_crs_mag[r]);
    std::vector<unsigned char> frames[2];
    const float off[2] = {-1.5f, 1.5f};
    float dots[2];
    for (int k = 0; k < 2; k++) {
        nav.OBS_mag[r] = std::fmod(centred + off[k] + 360.0f, 360.0f);
        fly_unseen(6.0f);
        EXPECT_EQ(nav.ntf[r], 1) << "TO";
        dots[k] = nav.hdef_dots[r];
        EXPECT_NEAR(dots[k], -0.5f * off[k], 0.15f) << "OBS " << off[k] << " degrees off the course";
        frames[k] = fh_grab();
    }
    EXPECT_NEAR(dots[0] - dots[1], 0.5f * (off[1] - off[0]), 0.05f) << "half a dot a degree";
    const float x0 = course_needle_x(ind, frames[0], frames[1]), x1 = course_needle_x(ind, frames[1], frames[0]);
    EXPECT_NEAR(x0 - x1, 10.2f * (dots[0] - dots[1]), 1.5f) << "the needle at " << x0 << " and " << x1;

    // the field's beacon on 210 kHz, tuned on the ADF head: the digit
    // knobs' hundreds down once, or the standby frequency made the one in
    // use by the flip-flop key (on the combined head in its ADF 1 mode);
    // the needle then points at the beacon off the nose
    const vec_nav_struct* ndb = nullptr;
    for (const vec_nav_struct& n : vec_nav)
        if (n.type == NAV_NDB && n.frq == 210) ndb = &n;
    ASSERT_NE(ndb, nullptr) << "the bundled beacon on 210 kHz";
    const int a = c.adf_receiver, adf_head = fh_slot_of(c.adf_head), adf = fh_slot_of(c.adf);
    ASSERT_GE(adf_head, 0);
    ASSERT_GE(adf, 0);
    nav.power[a] = 1;
    if (c.adf_head == 227 || c.adf_head == 229) {
        nav.Nfreq[a] = 310;
        fh_slot_press(adf_head, -22.0f, -14.0f);
    } else {
        nav.Nfreq[a] = 400;
        nav.NfreqSTDBY[a] = 210;
        if (c.adf_head == 231) {
            fh_slot_press(adf_head, 9.0f, -7.0f);  // ADF 1
            fh_slot_press(adf_head, 0.0f, 18.0f);
        } else {
            fh_slot_press(adf_head, 25.0f, 18.0f);
        }
    }
    EXPECT_EQ(nav.Nfreq[a], 210) << "tuned on code " << c.adf_head;
    if (c.adf == 154) {
        // the RMI's right needle on ADF 2 by its source button, the left
        // one left out
        nav.RMI_R_adf = 0;
        nav.RMI_L_adf = 2;
        fh_slot_press(adf, 55.0f, -58.0f);
        EXPECT_EQ(nav.RMI_R_adf, 1);
    }
    fly_unseen(1.0f);
    EXPECT_EQ(nav.nav_type[a], NAV_NDB) << "the beacon received";
    {
        // the day pictures; the needle turns at most 45 degrees a pass
        f.fail_stat[43] = 6;
        const float keep_prd = mnw.prd_FM;
        mnw.prd_FM = 1.0f;
        std::vector<unsigned char> on, about;
        for (int k = 0; k < 6; k++) on = fh_grab();
        const float seen = nav.rel_crs[a];
        nav.rel_crs[a] = seen + 180.0f;
        for (int k = 0; k < 6; k++) about = fh_grab();
        nav.rel_crs[a] = seen;
        mnw.prd_FM = keep_prd;
        f.fail_stat[43] = 0;
        std::FILE* out = popen(("echo " + std::to_string(f.dob_lat) + " " + std::to_string(f.dob_lon) + " " +
                                std::to_string(ndb->lat) + " " + std::to_string(ndb->lon) + " | /usr/bin/GeodSolve -i -p 3")
                                   .c_str(),
                               "r");
        ASSERT_NE(out, nullptr);
        double azi1 = 0.0, azi2 = 0.0, s12 = 0.0;
        ASSERT_EQ(std::fscanf(out, "%lf %lf %lf", &azi1, &azi2, &s12), 3);
        pclose(out);
        const std::vector<float> tips = bright_tips(adf, 38.0f, 47.0f, on, about);
        ASSERT_FALSE(tips.empty()) << "no bright needle head";
        EXPECT_NEAR(wrap180(tips[0] - ((float)azi1 - f.psi)), 0.0f, 3.0f)
            << "the needle at " << tips[0] << ", the beacon " << s12 / 1852.0 << " nm off";
    }

    // the autopilot from its own buttons: heading hold keeps the bug the
    // knob set, altitude hold engages; each lamp lights
    const int knob = fh_slot_of(478), hdg = fh_slot_of(245), alt = fh_slot_of(254);
    const int hdg_lamp = fh_slot_of(273), alt_lamp = fh_slot_of(276);
    ASSERT_TRUE(knob >= 0 && hdg >= 0 && alt >= 0 && hdg_lamp >= 0 && alt_lamp >= 0);
    nav.mode_hdng = 9;
    nav.mode_alt_ = 9;
    const auto dark = fh_grab();
    const float heading = f.psi_ind_mag[1];
    nav.hdg_hold_mag = std::fmod(std::round(heading) + 77.0f, 360.0f);
    fh_slot_press(knob, 3.0f, 2.0f);
    const float bug = nav.hdg_hold_mag;
    if (!c.bug_steered) {
        EXPECT_NEAR(wrap180(bug - std::round(heading) - 78.0f), 0.0f, 1e-3f) << "the knob, one degree up";
    }
    // the altitude target preselected on the group's own knob: a click on
    // its upper right half one step up
    const int alt_knob = fh_slot_of(292);
    ASSERT_GE(alt_knob, 0) << "no altitude knob";
    nav.alt_hold_ft_dial = 3000.0f;
    fh_slot_press(alt_knob, 31.0f, 3.0f);
    EXPECT_FLOAT_EQ(nav.alt_hold_ft_dial, 3100.0f) << "the altitude knob, one step up";
    fh_slot_press(hdg, 0.0f, 0.0f);
    fh_slot_press(alt, 0.0f, 0.0f);
    EXPECT_EQ(nav.mode_hdng, 11);
    EXPECT_EQ(nav.mode_alt_, 15);
    fly_unseen(1.0f);
    if (!c.bug_steered) {
        EXPECT_NEAR(wrap180(nav.hdg_hold_mag - bug), 0.0f, 1e-3f) << "the bug went to the heading " << heading;
    }
    const auto lit = fh_grab();
    EXPECT_GT(changed_on_face(hdg_lamp, dark, lit), 20) << "the heading lamp";
    EXPECT_GT(changed_on_face(alt_lamp, dark, lit), 20) << "the altitude lamp";
    fh_slot_press(hdg, 0.0f, 0.0f);
    fh_slot_press(alt, 0.0f, 0.0f);
    EXPECT_EQ(nav.mode_hdng, 9);
    EXPECT_EQ(nav.mode_alt_, 9);

    // the cockpit's other mode buttons, each pressed on screen alone: the
    // mode the flight state reports is the one its face names, its button
    // lamp and its annunciator light, and it leaves the other axes alone
    // (the navigation button takes the course or localizer, the approach
    // button the localizer with the glide slope)
    struct mode_button {
        int button, lamp;
        int* field;
        int lit_lo, lit_hi;  // armed and captured where the mode has both
    };
    const mode_button modes[] = {
        {257, 277, &nav.mode_alt_, 14, 14},
        {251, 275, &nav.mode_hnav, 18, 19},
        {260, 278, &nav.mode_vnav, 20, 21},
    };
    for (const mode_button& m : modes) {
        const int b = fh_slot_of(m.button), l = fh_slot_of(m.lamp);
        if (b < 0) continue;
        SCOPED_TRACE("button " + std::to_string(m.button));
        ASSERT_GE(l, 0) << "a mode button without its annunciator";
        nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
        const auto none = fh_grab();
        fh_slot_press(b, 0.0f, 0.0f);
        EXPECT_GE(*m.field, m.lit_lo);
        EXPECT_LE(*m.field, m.lit_hi);
        for (int* other : {&nav.mode_alt_, &nav.mode_hnav, &nav.mode_vnav}) {
            if (other == m.field) continue;
            // the glide slope armed with no pitch mode holds the attitude of
            // the moment (pitch hold) until it captures
            if (m.field == &nav.mode_vnav && other == &nav.mode_alt_ && *other == 17) continue;
            // the approach button arms the localizer too (captured at once
            // when its needle lies within the capture)
            if (m.field == &nav.mode_vnav && other == &nav.mode_hnav) {
                EXPECT_TRUE(*other == 18 || *other == 19) << "the approach button left the localizer unarmed";
                continue;
            }
            EXPECT_EQ(*other, 9) << "another axis engaged";
        }
        const auto shown = fh_grab();
        EXPECT_GT(changed_on_face(b, none, shown), 20) << "the button's lamp";
        EXPECT_GT(changed_on_face(l, none, shown), 20) << "the annunciator";
        fh_slot_press(b, 0.0f, 0.0f);
        EXPECT_EQ(*m.field, 9) << "a second press lets the mode go";
    }
    nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;

    // an engine failed (as a blade striking the ground fails it): that
    // engine's failure lamp lights, the other engine's stays dark
    {
        std::vector<int> lamps;
        for (int i = 0; i < VEH_INS; i++)
            if (veh[0].ins_type[i] == 365) lamps.push_back(i);
        ASSERT_EQ(lamps.size(), 2u) << "an engine failure lamp for each engine";
        const auto sound = fh_grab();
        for (int e = 0; e < 2; e++) {
            f.fail_stat[54 + e] = 6;
            fly_unseen(0.2f);  // the lamps' states come from the flight model's step
            fh_grab();
            const auto failed = fh_grab();
            f.fail_stat[54 + e] = 0;
            EXPECT_GT(changed_on_face(lamps[(size_t)e], sound, failed), 20) << "engine " << e + 1 << "'s lamp";
            EXPECT_EQ(dark_body_left(lamps[(size_t)e], sound, failed), 0)
                << "engine " << e + 1 << "'s lit lamp leaves its dark lamp showing";
            EXPECT_LE(changed_on_face(lamps[(size_t)(1 - e)], sound, failed), 20) << "engine " << 2 - e << "'s lamp";
        }
    }
    // where the cockpit has the lamp, the autopilot letting go says so
    const int off_lamp = fh_slot_of(356);
    if (off_lamp >= 0) {
        fly_unseen(0.5f);
        EXPECT_GT(changed_on_face(off_lamp, dark, fh_grab()), 20) << "the autopilot-off lamp, just let go";
        fly_unseen(4.0f);
        EXPECT_LE(changed_on_face(off_lamp, dark, fh_grab()), 20) << "the autopilot-off lamp, seconds later";
    }
}

TEST(PanelScreenshot, LegacyLoopNeedles)
{
    start_with_legacy_panel();
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    if (g_app.empty()) GTEST_SKIP() << "the simulator started earlier in this process";
    ASSERT_TRUE(fh_choose_aircraft(LEGACY_ACF));
    ASSERT_EQ(veh[0].old_cus_layers, 1);
    fh_calm_air();
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);

    // four instruments on an otherwise empty panel
    veh_struct& v = veh[0];
    for (int i = 0; i < VEH_INS; i++) v.ins_type[i] = -1;
    const struct {
        int code;
        float x, y;
    } slots[] = {{0, 150, 150}, {102, 300, 150}, {338, 450, 150}, {445, 600, 150}};
    for (int i = 0; i < 4; i++) {
        v.ins_type[i] = slots[i].code;
        v.ins_x[i] = slots[i].x;
        v.ins_y[i] = slots[i].y;
        v.ins_size[i] = 1.0f;
    }

    flt_struct& f = flt[0];
    // suction: 0.8 straight up, 0.4 a quarter turn left; rings clear of the
    // needle's tail (11 pixels behind the pivot)
    for (const auto& c : {std::pair<float, float>{0.8f, 0.0f}, {0.4f, -90.0f}}) {
        f.vacuum = c.first;
        const auto with = fh_grab();
        EXPECT_NEAR(wrap180(slot_needle(2, 13.0f, 20.0f, with) - c.second), 0.0f, 2.0f) << c.first;
    }
    // the turn needle at the indicated turn
    f.TR_hdng_ind_deg = 20.0f;
    EXPECT_NEAR(wrap180(slot_needle(1, 12.0f, 36.0f, fh_grab()) - 20.0f), 0.0f, 2.0f);

    // the airspeed trend: 10 knots a second gives 40 panel pixels up
    f.v_ind_kts = 100.0f;
    fh_grab();
    f.v_ind_kts = 100.0f + 10.0f * mnw.prd_FM;
    const auto with = fh_grab();
    v.ins_type[3] = -1;
    const auto without = fh_grab();
    v.ins_type[3] = 445;
    float px, py;
    fh_slot_origin(3, &px, &py);
    int top = -1;
    for (int y = (int)py; y < FH_SCREEN_H; y++) {
        int d = 0;
        for (int x = (int)px - 1; x <= (int)px + 1; x++)
            for (int c = 0; c < 3; c++) {
                const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3 + c;
                d += std::abs((int)with[o] - (int)without[o]);
            }
        if (d > 0) top = y;
    }
    EXPECT_NEAR((float)top - py, 40.0f * mnw.xy_scale, 2.0f);

    // the registration in the interface font: 8 x 11 cells from 16 pixels
    // left of the slot and 6 below it (the text start's 2-pixel drop)
    const size_t chars = strnlen(v.tailnum, sizeof v.tailnum);
    ASSERT_GT(chars, 0u);
    const auto named = fh_grab();
    // what moves between two frames of the same panel (a needle settling by
    // a pixel), with the registration or without it, is no part of it
    const auto named_again = fh_grab();
    v.ins_type[0] = -1;
    const auto unnamed = fh_grab();
    const auto unnamed_again = fh_grab();
    v.ins_type[0] = 0;
    fh_slot_origin(0, &px, &py);
    const float sc = mnw.xy_scale;
    const float x0 = px - 16.0f * sc, x1 = px + (-16.0f + 8.0f * (float)chars) * sc;
    const float y0 = py - 6.0f * sc, y1 = py + 5.0f * sc;
    int inside = 0, outside = 0;
    for (int y = 0; y < FH_SCREEN_H; y++)
        for (int x = 0; x < FH_SCREEN_W; x++) {
            const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
            if (named[o] == unnamed[o] && named[o + 1] == unnamed[o + 1] && named[o + 2] == unnamed[o + 2])
                continue;
            if (named[o] != named_again[o] || named[o + 1] != named_again[o + 1] || named[o + 2] != named_again[o + 2])
                continue;
            if (unnamed[o] != unnamed_again[o] || unnamed[o + 1] != unnamed_again[o + 1] ||
                unnamed[o + 2] != unnamed_again[o + 2])
                continue;
            const bool in = x >= x0 - 1 && x <= x1 + 1 && y >= y0 - 1 && y <= y1 + 1;
            (in ? inside : outside)++;
        }
    EXPECT_GT(inside, 4 * (int)chars) << v.tailnum;
    EXPECT_EQ(outside, 0) << v.tailnum;
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

TEST(PanelControls, LegacyControlsByTheMouse)
{
    start_with_legacy_panel();
    ASSERT_TRUE(fh_start()) << "no window";
    if (g_app.empty()) GTEST_SKIP() << "the simulator started earlier in this process";
    ASSERT_TRUE(fh_choose_aircraft(LEGACY_ACF));
    ASSERT_EQ(veh[0].old_cus_layers, 1);
    fh_calm_air();
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);
    ASSERT_EQ(mnw.menu_up, -1);

    // a battery switch, an OBS knob, a throttle, a flap handle, an
    // elevator trim wheel and a vernier mixture lever on an otherwise empty
    // panel
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    for (int i = 0; i < VEH_INS; i++) v.ins_type[i] = -1;
    const int codes[6] = {29, 42, 48, 62, 66, 51};
    for (int i = 0; i < 6; i++) {
        v.ins_type[i] = codes[i];
        v.ins_x[i] = 150.0f + 120.0f * (float)i;
        v.ins_y[i] = 150.0f;
        v.ins_size[i] = 1.0f;
    }
    const int battery = 0, obs = 1, throttle = 2, flaps = 3, trim = 4, mixture = 5;

    // the vernier lever's 32-pixel knob, read from the screen, spans its
    // face's track: lean, its centre 33 pixels below the slot; rich, 5 below
    {
        const FhFullFrame whole_window;
        f.CONT_mixt[0] = 0.0f;
        fh_grab();
        const auto lean = fh_grab();
        f.CONT_mixt[0] = 1.0f;
        fh_grab();
        const auto rich = fh_grab();
        float px, py;
        fh_slot_origin(mixture, &px, &py);
        const float sc = mnw.xy_scale;
        float lo = 1e9f, hi = -1e9f;
        for (int y = (int)(py - 60.0f * sc); y <= (int)(py + 30.0f * sc); y++)
            for (int x = (int)px - 2; x <= (int)px + 2; x++) {
                const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
                const int d = std::abs((int)lean[o] - (int)rich[o]) + std::abs((int)lean[o + 1] - (int)rich[o + 1]) +
                              std::abs((int)lean[o + 2] - (int)rich[o + 2]);
                if (d < 30) continue;
                lo = std::min(lo, ((float)y - py) / sc);
                hi = std::max(hi, ((float)y - py) / sc);
            }
        EXPECT_NEAR(lo, -33.0f - 16.0f, 2.5f) << "the lean knob's foot";
        EXPECT_NEAR(hi, -5.0f + 16.0f, 2.5f) << "the rich knob's top";
    }

    // one flip per click, also when every frame renders thrice
    const int renders_before = ren.elum_renders;
    for (int renders : {1, 3}) {
        ren.elum_renders = renders;
        const int before = stg.battery;
        fh_slot_press(battery, 0.0f, 0.0f);
        EXPECT_EQ(stg.battery, before ? 0 : 1) << renders << " renders";
        fh_slot_press(battery, 3.0f, -3.0f, 0.5f);
        EXPECT_EQ(stg.battery, before) << "held half a second: one flip";
    }
    ren.elum_renders = renders_before;
    nav.OBS_mag[0] = 100.0f;
    fh_slot_press(obs, 5.0f, 4.0f);
    EXPECT_NEAR(nav.OBS_mag[0], 101.0f, 1e-3f);

    f.CONT_prop_mode[0] = 1;
    f.CONT_thro_ref[0] = 0.0f;
    fh_slot_drag(throttle, 0.0f, -33.0f, 0.0f, 20.0f);
    EXPECT_GT(f.CONT_thro_ref[0], 0.5f * v.throt_max_FWD);

    fh_slot_drag(flaps, 0.0f, 0.0f, 0.0f, -27.0f);
    EXPECT_FLOAT_EQ(f.flap_rqst, 1.0f) << "the last detent";

    // one click a fiftieth of the trim's travel, one pixel of its indicator
    const float trim_before = f.elev_trim;
    fh_slot_press(trim, 0.0f, -15.0f);
    EXPECT_NEAR(f.elev_trim - trim_before, 0.02f * (v.min_trim_elev + v.max_trim_elev) * v.elev_trim_speedrat, 1e-5f);

    // with a menu pulled down the panel takes no input: the button, pressed
    // beside the throttle, held and moved onto its knob, moves nothing
    const float thro = f.CONT_thro_ref[0];
    int px, py;
    fh_slot_pixel(throttle, 60.0f, 0.0f, &px, &py);
    ASSERT_TRUE(HOST_push_mouse_move(px, py));
    fh_frame();
    ASSERT_TRUE(HOST_push_mouse_button(1, 1, px, py));
    fh_frame();
    fh_slot_pixel(throttle, 0.0f, -30.0f, &px, &py);
    ASSERT_TRUE(HOST_push_mouse_move(px, py));
    for (int k = 0; k < 20; k++) {
        mnw.menu_up = 0;
        fh_frame(0.02f);
    }
    EXPECT_EQ(f.CONT_thro_ref[0], thro) << "moved under an open menu";
    mnw.menu_up = -1;
    ASSERT_TRUE(HOST_push_mouse_button(0, 1, px, py));
    fh_frame();
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}


// The bundled legacy-panel twin, with its own nearest atlas and the bundled
// defaults: it loads as a legacy panel without a message, laid out as a
// pilot's panel (as are its variants); a click on its battery switch draws
// the lit switch cell at the switch's slot, its compass window shows the
// card at the compass reading, and the ADF's and the altimeter's needles
// read on the whole panel as drawn. Each of the four is flown from its own
// panel: a VOR and the field's beacon tuned on its own heads and read on
// its own indicators, heading and altitude hold from its own buttons, and
// full throttle from its own levers where it carries them.
TEST(PanelScreenshot, LegacyTestAircraft)
{
    fh_before_start = nullptr;
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy.acf"));
    EXPECT_EQ(veh[0].old_cus_layers, 1);
    for (int slot = 470; slot <= 476; slot++) {
        OGL_bind(slot, 0);
        GLint w = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        EXPECT_EQ(w, slot <= 474 ? 512 : 256) << slot;
    }
    fh_calm_air();

    // at rest against the parking brake: 20 s at idle, not a metre rolled,
    // no tyre blown; the one FADEC switch frees both engines
    {
        flt_struct& f = flt[0];
        const veh_struct& v = veh[0];
        ASSERT_GT(f.parkbrake, 0.5f) << "the flight starts with the brake set";
        ASSERT_EQ(v.num_engines, 2);
        // nothing of these passes is looked at: they are not drawn, not
        // even with the whole window asked for
        fh_draw_passes(false);
        fh_full_frame(false);
        float fastest = 0.0f, rpm_top = 0.0f;
        for (int i = 0; i < 50 * 20; i++) {
            fh_frame(0.02f);
            if (i >= 50) fastest = std::max(fastest, f.V_msc);  // after the first second's settling on the gear
            for (int e = 0; e < 2; e++) rpm_top = std::max(rpm_top, f.ENGN_tacrad[e] * con.rsctorpm);
        }
        fh_full_frame(true);
        fh_draw_passes(true);
        const float idle_rpm = v.RSC_idlespeed_ENGN * con.rsctorpm, red_rpm = v.RSC_redline_ENGN * con.rsctorpm;
        EXPECT_LT(rpm_top, idle_rpm + 0.25f * (red_rpm - idle_rpm)) << "idle " << idle_rpm << ", red line " << red_rpm;
        EXPECT_LT(fastest, 0.1f) << "the aircraft moved";
        for (int k = 0; k < 6; k++) EXPECT_NE(f.fail_stat[37 + k], 6) << "tyre " << k << " blown";
        const int fadec = fh_slot_of(9);
        ASSERT_GE(fadec, 0);
        EXPECT_EQ(stg.fadec_on[0], 1);
        EXPECT_EQ(stg.fadec_on[1], 1);
        fh_panel_view();
        fh_slot_press(fadec, 0.0f, 0.0f);
        EXPECT_EQ(stg.fadec_on[0], 0);
        EXPECT_EQ(stg.fadec_on[1], 0) << "the panel's one FADEC switch serves both engines";
        fh_slot_press(fadec, 0.0f, 0.0f);
        EXPECT_EQ(stg.fadec_on[1], 1);
    }
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    expect_panel_laid_out("Meridian Legacy");
    expect_twin_reads_whole();

    // the battery switch: its cell lit at its slot (the cockpit lights
    // failed, so that the bus the switch powers lights no face beside it)
    const int battery = fh_slot_of(29);
    ASSERT_GE(battery, 0);
    flt[0].fail_stat[43] = 6;
    if (stg.battery) fh_slot_press(battery, 0.0f, 0.0f);
    ASSERT_EQ(stg.battery, 0);
    fh_grab();
    const auto off = fh_grab();
    fh_slot_press(battery, 0.0f, 0.0f);
    ASSERT_EQ(stg.battery, 1);
    fh_grab();
    const auto on = fh_grab();
    float px, py;
    fh_slot_origin(battery, &px, &py);
    const float half = 15.0f * mnw.xy_scale;
    int inside = 0;
    float x_lo = 1e9f, x_hi = -1e9f, y_lo = 1e9f, y_hi = -1e9f;
    for (int y = (int)(py - half - 4); y <= (int)(py + half + 4); y++)
        for (int x = (int)(px - half - 4); x <= (int)(px + half + 4); x++) {
            const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
            if (std::abs((int)on[o] - (int)off[o]) + std::abs((int)on[o + 1] - (int)off[o + 1]) +
                    std::abs((int)on[o + 2] - (int)off[o + 2]) <
                30)
                continue;
            inside++;
            x_lo = std::min(x_lo, (float)x), x_hi = std::max(x_hi, (float)x);
            y_lo = std::min(y_lo, (float)y), y_hi = std::max(y_hi, (float)y);
        }
    ASSERT_GT(inside, 60) << "no switch drawn at (" << px << ", " << py << ")";
    EXPECT_NEAR(0.5f * (x_lo + x_hi + 1.0f), px, 3.0f);
    EXPECT_LE(x_hi - x_lo, 2.0f * half + 1.0f);
    EXPECT_LE(y_hi - y_lo, 2.0f * half + 1.0f);
    EXPECT_GE(y_lo, py - half - 1.0f);
    EXPECT_LE(y_hi, py + half + 1.0f);
    // off, the face shows the lever thrown down; on, the switch's picture
    // covers it and shows the lever up, nothing of it below the nut (7
    // pixels round the slot)
    auto lever = [&](const std::vector<unsigned char>& shot, float from, float to) {
        int top = 0;
        for (int y = (int)(py + from * mnw.xy_scale); y <= (int)(py + to * mnw.xy_scale); y++)
            for (int x = (int)px - 1; x <= (int)px + 1; x++) {
                const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
                top = std::max(top, (shot[o] + shot[o + 1] + shot[o + 2]) / 3);
            }
        return top;
    };
    EXPECT_GT(lever(off, -12.0f, -8.0f), lever(off, 8.0f, 12.0f) + 25) << "the switch off shows no lever down";
    EXPECT_GT(lever(on, 8.0f, 12.0f), lever(on, -12.0f, -8.0f) + 25) << "the switch on shows its lever down too";

    // the throttle at idle: its knob at the foot of the face's track, the
    // track showing above it and ending where the knob's full travel ends
    // (5 pixels below the slot, the track's round end 2.5 past it), the
    // face's plate above
    {
        const int thr = fh_slot_of(47);
        ASSERT_GE(thr, 0);
        const auto shot = fh_grab();
        float tx, ty;
        fh_slot_origin(thr, &tx, &ty);
        const float sc = mnw.xy_scale;
        auto grey = [&](float dx, float dy) {
            const size_t o = ((size_t)(ty + dy * sc) * FH_SCREEN_W + (size_t)(tx + dx * sc)) * 3;
            return (shot[o] + shot[o + 1] + shot[o + 2]) / 3.0f;
        };
        float top = -99.0f;
        for (float dy = -16.0f; dy <= 12.0f; dy += 1.0f)
            if (grey(0.0f, dy) < 0.6f * grey(10.0f, dy)) top = dy;
        EXPECT_NEAR(top, -5.0f + 2.5f, 1.5f) << "the track's top";
    }

    // the gear handle: a click on the upper end of the handle drawn down
    // raises it (the piece goes), a second lowers it again; no word of the
    // face lies under the handle's 30 x 60 pixels, and "UP" and "DN" stand
    // above and below it
    {
        const int gear = fh_slot_of(20);
        ASSERT_GE(gear, 0);
        ASSERT_NE(flt[0].gear_handle, 0) << "the flight starts with the gear down";
        fh_grab();
        const auto down = fh_grab();
        fh_slot_press(gear, 0.0f, 25.0f);
        EXPECT_EQ(flt[0].gear_handle, 0) << "the click raised no gear";
        fh_grab();
        const auto up = fh_grab();
        fh_slot_press(gear, 0.0f, 25.0f);
        EXPECT_NE(flt[0].gear_handle, 0) << "the second click lowered no gear";
        float gx, gy;
        fh_slot_origin(gear, &gx, &gy);
        const float sc = mnw.xy_scale;
        auto grey = [&](const std::vector<unsigned char>& shot, float dx, float dy) {
            const size_t o = ((size_t)(gy + dy * sc) * FH_SCREEN_W + (size_t)(gx + dx * sc)) * 3;
            return (shot[o] + shot[o + 1] + shot[o + 2]) / 3;
        };
        const int blank = grey(up, 0.0f, 0.0f);
        int piece = 0, under = 0, above = 0, below = 0;
        for (float dy = -47.0f; dy <= 47.0f; dy += 1.0f)
            for (float dx = -14.0f; dx <= 14.0f; dx += 1.0f) {
                const int u = grey(up, dx, dy), d = grey(down, dx, dy);
                if (std::abs(d - u) > 12) piece++;
                const bool word = u > blank + 40;
                if (!word) continue;
                if (dy > -29.0f && dy < 29.0f) under++;
                if (dy >= 31.0f && dy <= 40.0f) above++;
                if (dy <= -31.0f) below++;
            }
        EXPECT_GT(piece, 29 * 40) << "no handle drawn down";
        EXPECT_EQ(under, 0) << "face words under the handle";
        EXPECT_GT(above, 8) << "no UP above the handle";
        EXPECT_GT(below, 8) << "no DN below the handle";
    }

    // the DME head: beside each read-out its legend, words and not a lit
    // block (the cells of 16 x 8 pixels 8 right of where the routine puts
    // them; the distance's right end lies under the mode button, 20 x 16
    // about 12 x mode + 18). Each legend is whole and clear of the button:
    // no ink of it inside the button's grey (right of its rim column), one
    // run of ink columns a letter with a clear column between letters, and
    // an M at least five columns wide (narrower, it reads as an H)
    {
        const int dme = fh_slot_of(235);
        ASSERT_GE(dme, 0);
        float hx, hy;
        fh_slot_origin(dme, &hx, &hy);
        const float sc = mnw.xy_scale;
        const int mode_before = nav.DME_mode;
        const struct {
            int mode;
            float x, x_end;
            const char* what;
            const char* word;
        } legends[] = {
            {1, -32.0f, -25.0f, "frequency", "MHZ"},
            {1, 16.0f, 19.0f, "distance", "NM"},
            {2, -50.0f, -43.0f, "speed", "KT"},
            {2, 4.0f, 11.0f, "time", "MIN"},
        };
        for (const auto& l : legends) {
            SCOPED_TRACE(l.what);
            nav.DME_mode = l.mode;
            fh_grab();
            const auto shot = fh_grab();
            auto lit_at = [&](float dx, float dy) {
                const size_t o = ((size_t)(hy + (2.0f + dy) * sc) * FH_SCREEN_W + (size_t)(hx + dx * sc)) * 3;
                return (shot[o] + shot[o + 1] + shot[o + 2]) / 3 > 128;
            };
            int lit = 0, all = 0;
            for (float dy = -3.0f; dy <= 3.0f; dy += 1.0f)
                for (float dx = l.x - 7.0f; dx <= l.x_end; dx += 1.0f) {
                    all++;
                    lit += lit_at(dx, dy);
                }
            EXPECT_GT(lit, all / 10) << l.what << ": no legend";
            EXPECT_LT(lit, all * 3 / 4) << l.what << ": a lit block for a legend";
            // the legend's piece from the button's edge to its own end: no
            // texel brighter than the button's rim (as it shows below the
            // legend's rows)
            const float button = 12.0f * (float)l.mode + 18.0f - 10.0f;
            auto grey_at = [&](float dx, float dy) {
                const size_t o = ((size_t)(hy + (2.0f + dy) * sc) * FH_SCREEN_W + (size_t)(hx + dx * sc)) * 3;
                return (shot[o] + shot[o + 1] + shot[o + 2]) / 3;
            };
            const int rim = grey_at(button, -8.0f);
            int under_button = 0;
            for (float dy = -3.0f; dy <= 3.0f; dy += 1.0f)
                for (float dx = button; dx < l.x + 8.0f; dx += 1.0f) under_button += grey_at(dx, dy) > rim + 15;
            EXPECT_EQ(under_button, 0) << l.what << ": the legend runs onto the mode button (rim " << rim << ")";
            std::vector<int> runs;  // widths of the runs of inked columns
            bool in_run = false;
            for (float dx = l.x - 8.0f; dx < std::min(l.x + 8.0f, button); dx += 1.0f) {
                bool ink = false;
                for (float dy = -3.0f; dy <= 3.0f; dy += 1.0f) ink = ink || lit_at(dx, dy);
                if (ink && !in_run) runs.push_back(0);
                if (ink) runs.back()++;
                in_run = ink;
            }
            const std::string word = l.word;
            ASSERT_EQ(runs.size(), word.size()) << l.what << ": the letters of " << word << " run together or are cut";
            for (size_t k = 0; k < word.size(); k++)
                EXPECT_TRUE(word[k] != 'M' || runs[k] >= 5) << l.what << ": the M of " << word << " squeezed into "
                                                            << runs[k] << " columns";
        }
        nav.DME_mode = mode_before;
    }
    flt[0].fail_stat[43] = 0;

    // the compass, three times enlarged: the card's 10-degree ticks stand
    // where the compass reading puts them (0.4 atlas texel a degree)
    const int compass = fh_slot_of(106);
    ASSERT_GE(compass, 0);
    const float z = 3.0f;
    veh[0].ins_size[compass] = z;
    fh_grab();
    const auto card = fh_grab();
    const float heading = flt[0].com_ind_mag;
    fh_slot_origin(compass, &px, &py);
    const float s = z * mnw.xy_scale;
    // the window: 40 x 10 texels about (-3, 2), the ticks in its top two rows
    const float x_mid = px + (-3.0f) * s + 0.5f, y_tick = py + (2.0f + 5.0f - 1.0f) * s;
    // the panel light dims the card: a tick is brighter than halfway
    // between the row's darkest and brightest
    const int x0 = (int)(x_mid - 19.0f * s), x1 = (int)(x_mid + 19.0f * s);
    auto bright_at = [&](int x) {
        const size_t o = ((size_t)y_tick * FH_SCREEN_W + x) * 3;
        return (card[o] + card[o + 1] + card[o + 2]) / 3;
    };
    int lo = 255, hi = 0;
    for (int x = x0; x <= x1; x++) lo = std::min(lo, bright_at(x)), hi = std::max(hi, bright_at(x));
    ASSERT_GT(hi - lo, 15) << "no card in the compass window";
    std::vector<float> seen;
    int run = -1;
    for (int x = x0; x <= x1; x++) {
        const bool bright = bright_at(x) > (lo + hi) / 2;
        if (bright && run < 0) run = x;
        if (!bright && run >= 0) {
            seen.push_back(0.5f * (float)(run + x));
            run = -1;
        }
    }
    int found = 0, expected = 0;
    for (int mark = (int)std::floor((heading - 50.0f) / 10.0f) * 10; mark <= heading + 50.0f; mark += 10) {
        const float x = x_mid - 0.4f * (float)mark * s + 0.4f * heading * s;
        if (std::fabs(x - x_mid) > 17.0f * s) continue;
        expected++;
        for (float v : seen)
            if (std::fabs(v - x) <= 1.5f) {
                found++;
                break;
            }
    }
    EXPECT_GE(expected, 3);
    EXPECT_EQ(found, expected) << "heading " << heading << ", " << seen.size() << " ticks seen";
    veh[0].ins_size[compass] = 1.0f;

    // the radios, by the mouse: NAV1's outer ring turned down takes 108.00
    // to 117.00, and the next frame shows it in the digit charset's cells
    stg.avionics = 1;
    const int nav1 = fh_slot_of(215);
    ASSERT_GE(nav1, 0);
    nav.Nfreq[0] = 10800;
    fh_slot_press(nav1, 10.0f - 10.0f, -15.0f - 10.0f);
    EXPECT_EQ(nav.Nfreq[0], 11700);
    const auto tuned = fh_grab();
    veh[0].ins_type[nav1] = -1;
    const auto bare = fh_grab();
    veh[0].ins_type[nav1] = 215;
    EXPECT_EQ(legacy_digits_shown(nav1, tuned, bare, -16.0f, 8.0f, "11700"), 5);

    // the keypad transponder (the test panel's digit-knob head made one)
    const int xpn = fh_slot_of(239);
    ASSERT_GE(xpn, 0);
    veh[0].ins_type[xpn] = 241;
    stg.tran_mode = 1;
    nav.transponder = 1200;
    fh_slot_press(xpn, -2.0f, -19.0f);  // back to the first digit
    for (const float x : {-30.0f, -30.0f, -16.0f, -16.0f}) fh_slot_press(xpn, x, -19.0f);
    EXPECT_EQ(nav.transponder, 7700);
    veh[0].ins_type[xpn] = 239;

    // the ADF with the station behind: the needle's bright head points at
    // the station's relative bearing, read against the needle turned about
    // (the cockpit lights failed, so that the day pictures show)
    flt[0].fail_stat[43] = 6;
    {
        const int adf = fh_slot_of(133);
        ASSERT_GE(adf, 0);
        const float keep_prd = mnw.prd_FM;
        mnw.prd_FM = 1.0f;  // the needle turns at most 45 degrees a pass
        const auto point_at = [](float bearing) {
            nav.rel_crs[2] = bearing;
            std::vector<unsigned char> f;
            for (int k = 0; k < 6; k++) f = fh_grab();
            return f;
        };
        const auto behind = point_at(170.0f);
        const auto ahead = point_at(350.0f);
        const std::vector<float> tips = bright_tips(adf, 38.0f, 47.0f, behind, ahead);
        mnw.prd_FM = keep_prd;
        ASSERT_FALSE(tips.empty()) << "no bright needle head";
        EXPECT_NEAR(wrap180(tips[0] - 170.0f), 0.0f, 3.0f) << "the head reads " << tips[0];
    }

    // the altimeter at 1,866 ft, read from its two needles' tips: the
    // thousands at 67.2 degrees, the hundreds at 311.8
    {
        const int alt = fh_slot_of(94);
        ASSERT_GE(alt, 0);
        flt[0].h_ind_ft = 1866.0f;
        const auto with = fh_grab();
        const auto without = grab_without(alt);
        std::vector<float> tips = bright_tips(alt, 44.0f, 58.0f, with, without);
        ASSERT_EQ(tips.size(), 2u) << "two needle tips";
        std::sort(tips.begin(), tips.end());
        EXPECT_NEAR(tips[0], 0.036f * 1866.0f, 3.0f) << "thousands";
        EXPECT_NEAR(tips[1], std::fmod(0.36f * 1866.0f, 360.0f), 3.0f) << "hundreds";
        const float read = std::floor(tips[0] / 36.0f) * 1000.0f + tips[1] / 0.36f;
        EXPECT_NEAR(read, 1866.0f, 30.0f);
    }
    flt[0].fail_stat[43] = 0;

    // the heading button sends its key
    const int hdg = fh_slot_of(245);
    ASSERT_GE(hdg, 0);
    nav.mode_hdng = 9;
    fh_slot_press(hdg, 0.0f, 0.0f);
    EXPECT_EQ(nav.mode_hdng, 11);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
    // flown on its autopilot, it shows when the autopilot lets go (a touch
    // of the wheels on rising ground drops it)
    EXPECT_GE(fh_slot_of(356), 0) << "no autopilot-off lamp";
    expect_flown_from_own_panel(kOwnCockpits[0]);

    // the variants in the same folder, which carry the legacy instruments
    // the first panel cannot hold: each a legacy panel of its own, laid out
    // as the first
    bool dial_found[3] = {false, false, false};
    for (const own_cockpit& own : kOwnCockpits) {
        const char* name = own.name;
        if (name == kOwnCockpits[0].name) continue;
        ASSERT_TRUE(fh_choose_aircraft(std::string("Aircraft/Legacy Panels/Meridian Legacy/") + name + ".acf"));
        EXPECT_EQ(veh[0].old_cus_layers, 1) << name;
        fh_calm_air();
        fh_panel_view();
        ASSERT_EQ(ren.view_type_act, 1500) << name;
        EXPECT_TRUE(fh_alerts.empty()) << name << ": " << fh_alerts_text();
        expect_panel_laid_out(name);

        // the horizontal-situation display from the runway: the target's
        // identifier (what the frame loses with the identifier blanked)
        // reads whole inside the display's window (230 x 230 about the slot)
        if (const int hs = fh_slot_of(189); hs >= 0) {
            char keep[NAV_ID_DIM];
            std::memcpy(keep, nav.nav_id[4], sizeof keep);
            fh_grab();
            const auto with_id = fh_grab();
            std::memset(nav.nav_id[4], 0, sizeof nav.nav_id[4]);
            fh_grab();
            const auto without_id = fh_grab();
            std::memcpy(nav.nav_id[4], keep, sizeof keep);
            float hx, hy;
            fh_slot_origin(hs, &hx, &hy);
            const float sc = mnw.xy_scale;
            int ink = 0, at_edge = 0;
            for (int y = (int)(hy - 115.0f * sc); y < (int)(hy + 115.0f * sc); y++)
                for (int x = (int)(hx - 115.0f * sc); x < (int)(hx + 115.0f * sc); x++) {
                    const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
                    if (std::abs((int)with_id[o] - (int)without_id[o]) + std::abs((int)with_id[o + 1] - (int)without_id[o + 1]) +
                            std::abs((int)with_id[o + 2] - (int)without_id[o + 2]) <
                        30)
                        continue;
                    ink++;
                    const float ex = std::fabs((float)x + 0.5f - hx) / sc, ey = std::fabs((float)y + 0.5f - hy) / sc;
                    at_edge += ex > 114.0f || ey > 114.0f;
                }
            EXPECT_GT(ink, 10) << name << ": no target identifier on the display";
            EXPECT_EQ(at_edge, 0) << name << ": the identifier runs into the display's edge";
        }

        // the dials the aircraft's own faces print a scale on: each needle
        // (read on rings inside its tip) stands at the angle of the value
        // flown, on the tick of its face's scale there, just inside the
        // scale's rim, beyond the tip. The angles, clockwise from up:
        // suction 0.8 x 225 - 180 = 0; g-meter 2 x 17 - 90 = -56; radar
        // altimeter 165 x 500 / 500 = 165 at 500 ft (the decision-height
        // bug set there too, so both needles stand on the one tick)
        flt[0].vacuum = 0.8f;
        flt[0].g_nrml = 2.0f;
        flt[0].y_agl_mtr = 500.0f / con.mtrstoft;
        nav.radalt_bug_ft = 500.0f;
        const struct {
            int code;
            float r0, r1, rim, angle;
        } dials[] = {{338, 8.0f, 18.0f, 33.5f, 0.0f}, {329, 10.0f, 27.0f, 41.5f, -56.0f}, {334, 20.0f, 42.0f, 53.5f, 165.0f}};
        for (int k = 0; k < 3; k++) {
            const auto& d = dials[k];
            const int i = fh_slot_of(d.code);
            if (i < 0) continue;
            dial_found[k] = true;
            const auto with = fh_grab();
            const float a = slot_needle(i, d.r0, d.r1, with);
            ASSERT_FALSE(std::isnan(a)) << "code " << d.code << ": no needle";
            EXPECT_NEAR(wrap180(a - d.angle), 0.0f, 2.5f) << name << ", code " << d.code;
            EXPECT_TRUE(face_tick_at(i, d.angle, d.rim, with))
                << name << ", code " << d.code << ": no tick of its face at " << d.angle << " degrees";
        }
        expect_flown_from_own_panel(own);

        // the GPS head on its airport page: its name and identifier lines,
        // set ten pixels apart, with a clear row between the name's
        // descenders and the identifier's capitals (right of the first
        // character's cell, where the cursor stands in that row); the lit
        // airport key keeps its word, dark letters on the lamp, not a blank
        // lamp over the face's
        if (const int gps = fh_slot_of(232); gps >= 0) {
            SCOPED_TRACE("GPS");
            const int page_before = nav.gps_type;
            nav.gps_type = 1;
            fh_grab();
            const auto shot = fh_grab();
            nav.gps_type = page_before;
            float gx, gy;
            fh_slot_origin(gps, &gx, &gy);
            const float gs = veh[0].ins_size[gps] * mnw.xy_scale;
            auto grey = [&](float dx, float dy) {
                const size_t o = ((size_t)(gy + dy * gs) * FH_SCREEN_W + (size_t)(gx + dx * gs)) * 3;
                return (shot[o] + shot[o + 1] + shot[o + 2]) / 3;
            };
            // the text's base (-7, -4); the two lines' cells from 10 and 20
            // above it, their ink two lower on the screen; 19 characters of
            // 6 from 66 left of it
            std::string profile;
            int runs = 0;
            bool in_run = false;
            for (float dy = -4.0f + 10.0f; dy <= -4.0f + 28.0f; dy += 1.0f) {
                int ink = 0;
                for (float dx = -7.0f - 60.0f; dx < -7.0f - 66.0f + 6.0f * 19.0f; dx += 1.0f) ink += grey(dx, dy) > 60;
                profile += " " + std::to_string(ink);
                if (ink > 0 && !in_run) runs++;
                in_run = ink > 0;
            }
            EXPECT_EQ(runs, 2) << name << ": the GPS lines touch; ink by row, from the identifier's foot up:"
                               << profile;
            int dark = 0, columns = 0;
            bool in_word = false;
            for (float dx = 64.0f - 11.0f; dx <= 64.0f + 11.0f; dx += 1.0f) {
                bool ink = false;
                for (float dy = 11.0f - 5.0f; dy <= 11.0f + 5.0f; dy += 1.0f)
                    if (grey(dx, dy) < 120) ink = true, dark++;
                if (ink && !in_word) columns++;
                in_word = ink;
            }
            EXPECT_GT(dark, 12) << name << ": the lit APT key shows no word";
            EXPECT_EQ(columns, 3) << name << ": the lit APT key's word is not three letters";
        }

        // the bearing source's name piece above the receiver's identifier:
        // its name on the plate, not a button over the identifier's top
        // (the band 7 to 11 above the slot is mostly the plate's colour, as
        // just above the piece)
        if (const int src = fh_slot_of(176); src >= 0) {
            nav.EFIS_1_sel = 2;
            fh_grab();
            const auto shot = fh_grab();
            float sx, sy;
            fh_slot_origin(src, &sx, &sy);
            auto grey = [&](float dx, float dy) {
                const size_t o =
                    ((size_t)(sy + dy * mnw.xy_scale) * FH_SCREEN_W + (size_t)(sx + dx * mnw.xy_scale)) * 3;
                return (shot[o] + shot[o + 1] + shot[o + 2]) / 3;
            };
            const int plate = grey(0.0f, 14.0f);
            int like_plate = 0, all = 0;
            for (float dy = 7.0f; dy <= 11.0f; dy += 1.0f)
                for (float dx = -13.0f; dx <= 13.0f; dx += 1.0f, all++)
                    if (std::abs(grey(dx, dy) - plate) <= 12) like_plate++;
            EXPECT_GT(like_plate, all / 2) << name << ": a button over the identifier";
        }

        // the ignition key at each of its positions: drawn over its slot,
        // each turned from the one before
        if (const int key = fh_slot_of(34); key >= 0) {
            std::vector<unsigned char> shots[4];
            for (int k = 0; k < 4; k++) {
                flt[0].CONT_ignition[0] = k;
                fh_grab();
                shots[k] = fh_grab();
            }
            const auto bare = grab_without(key);
            for (int k = 0; k < 4; k++) {
                EXPECT_GT(changed_on_face(key, shots[k], bare), 30) << name << ": no key at position " << k;
                if (k > 0) {
                    EXPECT_GT(changed_on_face(key, shots[k], shots[k - 1]), 10)
                        << name << ": the key at position " << k << " as at " << k - 1;
                }
            }
        }

        // the rudder and aileron trim wheels: a click left of the slot trims
        // left, one right of it right, by a fiftieth of the trim's travel,
        // and for the half second after it the wheel is seen to turn: of
        // the frames that show it (its 60 x 10 picture 2 above the slot, in
        // every part of its turn), two differ
        const struct {
            int code;
            float* trim;
            float rate, travel;
        } wheels[] = {{68, &flt[0].rudd_trim, veh[0].rudd_trim_speedrat, veh[0].min_trim_rudd + veh[0].max_trim_rudd},
                      {70, &flt[0].ailn_trim, veh[0].ailn_trim_speedrat, veh[0].min_trim_ailn + veh[0].max_trim_ailn}};
        for (const auto& wh : wheels) {
            SCOPED_TRACE(wh.code);
            const int wheel = fh_slot_of(wh.code);
            if (wheel < 0) continue;
            EXPECT_GT(wh.rate, 0.0f);
            const float before = *wh.trim;
            fh_slot_press(wheel, -15.0f, 0.0f);
            EXPECT_NEAR(*wh.trim - before, -0.02f * wh.travel * wh.rate, 1e-5f) << name << ": a click left of the slot";
            const float left = *wh.trim;
            fh_slot_press(wheel, 15.0f, 0.0f);
            EXPECT_NEAR(*wh.trim - left, 0.02f * wh.travel * wh.rate, 1e-5f) << name << ": a click right of the slot";
            float px, py;
            fh_slot_origin(wheel, &px, &py);
            const float sc = mnw.xy_scale;
            auto ribs = [&](const std::vector<unsigned char>& a, const std::vector<unsigned char>* b) {
                int n = 0;
                for (int y = (int)(py + (2.0f - 4.0f) * sc); y < (int)(py + (2.0f + 4.0f) * sc); y++)
                    for (int x = (int)(px - 28.0f * sc); x < (int)(px + 28.0f * sc); x++) {
                        const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
                        if (!b) {
                            n += (a[o] + a[o + 1] + a[o + 2]) / 3 > 60;
                        } else {
                            n += std::abs((int)a[o] - (int)(*b)[o]) + std::abs((int)a[o + 1] - (int)(*b)[o + 1]) +
                                     std::abs((int)a[o + 2] - (int)(*b)[o + 2]) >=
                                 30;
                        }
                    }
                return n;
            };
            std::vector<unsigned char> first;
            int moved = 0;
            for (int k = 0; k < 40 && moved <= 40; k++) {
                const auto shot = fh_grab();
                EXPECT_GE(ribs(shot, nullptr), 30) << name << ": the wheel vanished in its turn";
                if (first.empty())
                    first = shot;
                else
                    moved = ribs(first, &shot);
            }
            EXPECT_FALSE(first.empty()) << name << ": no wheel shown";
            EXPECT_GT(moved, 40) << name << ": the wheel is not seen to turn";
        }
    }
    for (int k = 0; k < 3; k++) EXPECT_TRUE(dial_found[k]) << "no variant carries code " << (k == 0 ? 338 : k == 1 ? 329
                                                                                                                   : 334);
    for (const own_cockpit& own : kOwnCockpits) {
        // each from the runway, at rest
        ASSERT_TRUE(fh_choose_aircraft(std::string("Aircraft/Legacy Panels/Meridian Legacy/") + own.name + ".acf"));
        ASSERT_TRUE(fh_start_airport(START_RUNWAY));
        fh_calm_air();
        fh_panel_view();
        expect_full_throttle_from_own_levers(own);
    }
    // the skidding tyres' smoke would drift over the views of the cases
    // that follow in this process: it is blown away
    for (vec_puf_struct& p : vec_puf) p.in_play = 0;
}

// The test aircraft in a folder of its own, as a user may leave it: its own
// atlas cut short, one slot's scale at a million, the airspeed dial's at 0
// and the altimeter moved to x 1e9. The load ends with one message for each
// fault (never a hang painting the slot, never the panel turned off, never
// a face picture said to be unreadable); the scales are held to the panel's
// range, the altimeter is left off the panel, the bundled atlas stands in,
// the legacy clock's hands still show and the airspeed dial draws whole,
// small, about its own place.
// The fourth legacy twin's panel as a pilot reads it: laid out as the
// others, its two throttles with the box between them that names their
// engines; its transponder's ident key on the face where the routine
// presses it, named, and a press there idents; parked in a tailwind, the
// highway-in-the-sky display's airspeed reads 000, no minus and no 12.
TEST(PanelScreenshot, LegacyTwin4ReadsWhole)
{
    fh_before_start = nullptr;
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy 4.acf"));
    fh_calm_air();
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);
    expect_panel_laid_out("Meridian Legacy 4");
    flt_struct& f = flt[0];
    stg.battery = 1;
    stg.avionics = 1;
    for (int e = 0; e < FLT_ENGINES; e++) f.ENGN_bat_volt[e] = 1.0f;
    f.fail_stat[43] = 6;  // the day pictures
    fh_grab();
    const auto shot = fh_grab();
    expect_levers_named_by_their_box(shot, {{47, stg.thro_x_ctr}});
    {
        const int x = fh_slot_of(240);
        ASSERT_GE(x, 0) << "the transponder";
        const int plate = grey_at(shot, x, -3.0f, 2.0f);
        int key = 0, word = 0;
        for (float dy = -19.0f; dy <= -5.0f; dy += 1.0f)
            for (float dx = -10.0f; dx <= 4.0f; dx += 1.0f) {
                const int g = grey_at(shot, x, dx, dy);
                key += g > plate + 15;
                word += g > plate + 100;
            }
        EXPECT_GT(key, 150) << "no ident key where the routine presses it";
        EXPECT_GT(word, 8) << "the ident key names nothing";
        stg.tran_ID = 0;
        fh_slot_press(x, -3.0f, -12.0f);
        EXPECT_EQ(stg.tran_ID, 1) << "a press on the key did not ident";
    }
    {
        // the read-out's cells (a sign's one cell left of them too), read
        // against the frame at rest: -12 kt shows what 0 does, 12 does not
        const int h = fh_slot_of(191);
        ASSERT_GE(h, 0) << "the highway-in-the-sky display";
        const float keep = f.v_ind_kts;
        auto at = [&](float kias) {
            f.v_ind_kts = kias;
            fh_grab();
            return fh_grab();
        };
        const auto rest = at(0.0f), tail = at(-12.0f), head = at(12.0f);
        f.v_ind_kts = keep;
        int tail_px = 0, head_px = 0;
        for (float dy = 57.0f; dy <= 70.0f; dy += 1.0f)
            for (float dx = -86.0f; dx <= -60.0f; dx += 1.0f) {
                tail_px += std::abs(grey_at(tail, h, dx, dy) - grey_at(rest, h, dx, dy)) > 30;
                head_px += std::abs(grey_at(head, h, dx, dy) - grey_at(rest, h, dx, dy)) > 30;
            }
        EXPECT_EQ(tail_px, 0) << "parked in a tailwind the airspeed reads other than 000";
        EXPECT_GT(head_px, 10) << "12 kt reads as 000";
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

// The second legacy twin's GPS: the distance's point on its own line, clear
// of the minutes' line 10 below it: across the distance's field that line's
// ink reaches no higher than over its first digits, where nothing stands
// above it (the point once dropped under the distance's digits onto it).
TEST(PanelScreenshot, LegacyGpsPointClearOfTheLineBelow)
{
    fh_before_start = nullptr;
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/Legacy Panels/Meridian Legacy/Meridian Legacy 2.acf"));
    fh_calm_air();
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);
    flt_struct& f = flt[0];
    stg.battery = 1;
    stg.avionics = 1;
    for (int e = 0; e < FLT_ENGINES; e++) f.ENGN_bat_volt[e] = 1.0f;
    f.fail_stat[43] = 6;  // the day pictures
    const int gps = fh_slot_of(232);
    ASSERT_GE(gps, 0) << "the GPS";
    nav.dme_dist_nm[4] = 93.5f;
    fh_grab();
    const auto shot = fh_grab();
    // the field's text base (-7, -4): the distance from 6 right of it, 10 up
    const auto field = ink_lines(shot, gps, -1.0f, 29.0f, -5.0f, 14.0f);
    const auto first = ink_lines(shot, gps, -1.0f, 11.0f, -5.0f, 14.0f);
    for (const auto& l : field) std::printf("  ink rows %.0f ... %.0f\n", l.first, l.second);
    ASSERT_EQ(field.size(), 2u) << "the distance's line and the minutes' line";
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(field[0].second, first[0].second) << "the distance's point touches the minutes' line below it";
}

TEST(PanelScreenshot, LegacyDamagedAtlasAndHugeSlot)
{
    g_app.clear();
    // the slots are found by what they carry, wherever the layout puts them
    static int huge_slot = -1, asi_slot = -1, alt_slot = -1;
    fh_before_start = [](const std::string& app) {
        g_app = app;
        const fs::path src = fs::canonical(fs::path(app) / "Aircraft" / "Legacy Panels" / "Meridian Legacy");
        const fs::path dst = fs::path(app) / "Aircraft" / "Legacy Damaged";
        fs::create_directories(dst);
        for (const auto& e : fs::directory_iterator(src)) {
            const fs::path to = dst / e.path().filename();
            const std::string name = e.path().filename().string();
            if (e.is_directory()) {
                fs::create_directory_symlink(fs::canonical(e.path()), to);
            } else if (name == "Meridian Legacy_test_nearest.bmp" || name == "Meridian Legacy.acf") {
                std::string bytes = read_whole_file(e.path());
                if (name.size() > 4 && name.substr(name.size() - 4) == ".bmp") {
                    bytes.resize(bytes.size() / 2);
                } else {
                    // the record's ins_type, ins_size and ins_x behind the 5-byte header
                    const auto put = [&](size_t field, int slot, float v) {
                        std::memcpy(bytes.data() + 5 + field + 4 * slot, &v, 4);
                    };
                    const auto type_of = [&](int slot) {
                        int32_t t = 0;
                        std::memcpy(&t, bytes.data() + 5 + 2308 + 4 * slot, 4);
                        return t;
                    };
                    for (int slot = 0; slot < 200; slot++) {
                        const int t = type_of(slot);
                        if (t == 74 && asi_slot < 0) asi_slot = slot;
                        if (t == 94 && alt_slot < 0) alt_slot = slot;
                        if (t > 0 && t != 74 && t != 94) huge_slot = slot;  // the last
                    }
                    if (asi_slot >= 0 && alt_slot >= 0 && huge_slot >= 0) {
                        put(3508, huge_slot, 1.0e6f);
                        put(3508, asi_slot, 0.0f);
                        put(4708, alt_slot, 1.0e9f);
                    }
                }
                std::ofstream(to, std::ios::binary) << bytes;
            } else {
                fs::create_symlink(fs::canonical(e.path()), to);
            }
        }
    };
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    if (g_app.empty()) GTEST_SKIP() << "the simulator started earlier in this process";
    fh_alerts.clear();
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/Legacy Damaged/Meridian Legacy.acf"));
    EXPECT_EQ(veh[0].old_cus_layers, 1) << "the legacy panel was turned off";
    ASSERT_TRUE(asi_slot >= 0 && alt_slot >= 0 && huge_slot >= 0) << "the test aircraft lacks its airspeed or altimeter";
    ASSERT_EQ(veh[0].ins_type[asi_slot], 74);
    ASSERT_EQ(veh[0].ins_type[alt_slot], 94);
    EXPECT_FLOAT_EQ(veh[0].ins_size[huge_slot], ACF_INS_SIZE_MAX);
    EXPECT_FLOAT_EQ(veh[0].ins_size[asi_slot], ACF_INS_SIZE_MIN);
    EXPECT_EQ(veh[0].ins_x[alt_slot], 1.0e9f) << "the record keeps the file's place";
    int scale_said = 0, atlas_said = 0, place_said = 0;
    for (const std::string& a : fh_alerts) {
        if (a.find("where no panel can show it") != std::string::npos) {
            place_said++;
            EXPECT_NE(a.find("Instrument slot " + std::to_string(alt_slot) + " stands at x 1e+09."), std::string::npos)
                << a;
            EXPECT_NE(a.find("Legacy Damaged"), std::string::npos) << a;
        }
        if (a.find("scales an instrument") != std::string::npos) {
            scale_said++;
            EXPECT_NE(a.find("(and 1 more"), std::string::npos) << a;
        }
        if (a.find("could not be read") != std::string::npos) {
            atlas_said++;
            EXPECT_NE(a.find("Meridian Legacy_test_nearest.bmp"), std::string::npos) << a;
            EXPECT_EQ(a.find("more)"), std::string::npos) << a;
        }
    }
    EXPECT_EQ(scale_said, 1) << fh_alerts_text();
    EXPECT_EQ(atlas_said, 1) << fh_alerts_text();
    EXPECT_EQ(place_said, 1) << fh_alerts_text();

    // the clock's hands, from the legacy atlas, on a panel of the legacy kind
    fh_calm_air();
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);
    const int clock = fh_slot_of(342);
    ASSERT_GE(clock, 0);
    const auto with = fh_grab();
    const auto without = grab_without(clock);
    float px, py;
    fh_slot_origin(clock, &px, &py);
    const float r = 30.0f * veh[0].ins_size[clock] * mnw.xy_scale;
    int hands = 0;
    for (int y = (int)(py - r); y <= (int)(py + r); y++)
        for (int x = (int)(px - r); x <= (int)(px + r); x++) {
            if ((x - px) * (x - px) + (y - py) * (y - py) > r * r) continue;
            const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
            if (std::abs((int)with[o] - (int)without[o]) + std::abs((int)with[o + 1] - (int)without[o + 1]) +
                    std::abs((int)with[o + 2] - (int)without[o + 2]) >=
                30)
                hands++;
        }
    EXPECT_GT(hands, 40) << "no clock hands drawn about the clock's centre";

    // the airspeed dial at half size: its needle and labels within its face
    // (68 pixels from the centre at full size), none standing off it
    const auto asi_with = fh_grab();
    const auto asi_without = grab_without(asi_slot);
    float ax, ay;
    fh_slot_origin(asi_slot, &ax, &ay);
    const float face = 68.0f * ACF_INS_SIZE_MIN * mnw.xy_scale, ring = face + 12.0f * mnw.xy_scale;
    int inside = 0, off_face = 0;
    for (int y = (int)(ay - ring); y <= (int)(ay + ring); y++)
        for (int x = (int)(ax - ring); x <= (int)(ax + ring); x++) {
            const float d = std::hypot((float)x + 0.5f - ax, (float)y + 0.5f - ay);
            if (d > ring) continue;
            const size_t o = ((size_t)y * FH_SCREEN_W + x) * 3;
            const int diff = std::abs((int)asi_with[o] - (int)asi_without[o]) +
                             std::abs((int)asi_with[o + 1] - (int)asi_without[o + 1]) +
                             std::abs((int)asi_with[o + 2] - (int)asi_without[o + 2]);
            if (diff < 30) continue;
            (d <= face + 1.0f ? inside : off_face)++;
        }
    EXPECT_GT(inside, 20) << "the airspeed dial drew nothing";
    EXPECT_EQ(off_face, 0) << "the airspeed dial drew off its face";
}

// The bundled legacy-panel twin with engine gauges in its slots: the N1
// dial's needle stands where its scale puts it, the digital N1 and the ECAM
// fuel page show in their cells, and an engine lamp lights for its engine's
// annunciator bit only.
TEST(PanelScreenshot, LegacyEngineNeedles)
{
    const FhFullFrame whole_window;
    ASSERT_TRUE(legacy_twin_with({{295, 150, 200}, {316, 300, 200}, {198, 500, 250}, {360, 700, 200}}));
    flt_struct& f = flt[0];
    const int dial = 0, digits = 1, ecam = 2, lamp = 3;
    stg.battery = 1;
    for (int e = 0; e < FLT_ENGINES; e++) f.ENGN_bat_volt[e] = 1.0f;
    nav.mode_ecam = 1;
    for (int& c : stg.ann_code) c = 0;

    // N1 0 ... 100 over -135 ... 135 degrees; rings clear of the needle's
    // tail, the scale left to the panel's own bitmap so that the rings see
    // the needle alone
    const int own_bitmap = ren.view_bmp_avail[0];
    ren.view_bmp_avail[0] = 1;
    for (const auto& c : {std::pair<float, float>{50.0f, 0.0f}, {80.0f, 81.0f}}) {
        f.ENGN_N1_[0] = f.ENGN_N1_[1] = c.first;
        const auto with = fh_grab();
        EXPECT_NEAR(wrap180(slot_needle(dial, 16.0f, 26.0f, with) - c.second), 0.0f, 2.0f) << c.first;
    }
    ren.view_bmp_avail[0] = own_bitmap;

    // the digital N1, of engine 1 (the dial took engine 0 of the N1 row): a
    // sign cell and three digits of 6 x 11 from 12 pixels left of the slot,
    // 6 below it
    f.ENGN_N1_[1] = 87.0f;
    EXPECT_EQ(slot_digits(digits, -6.0f, -4.0f, 3, 115, fh_grab()), "087");
    expect_added_inside(digits, 10, -14.0f, 14.0f, -9.0f, 7.0f);

    // the ECAM fuel page: rows from 48 down to the weight row of a twin at -42,
    // between the labels' start and the numbers' end
    // tank 1 holds 1234 pounds
    f.m_fuel[0] = 1234.0f / con.kgstolbs;
    EXPECT_EQ(slot_digits(ecam, -5.0f, 48.0f, 6, 110, fh_grab()), "001234");
    expect_added_inside(ecam, 200, -66.0f, 70.0f, -45.0f, 60.0f);

    // the fuel-pressure lamp of engine 0: dark for engine 1's bit, lit for its own
    stg.ann_code[10] = 0b10;
    EXPECT_EQ(added_by(lamp).n, 0);
    stg.ann_code[10] = 0b01;
    expect_added_inside(lamp, 40, -21.0f, 21.0f, -6.0f, 6.0f);

    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

// What slot i shows on rings r0 ... r1 (panel pixels) about (dx, dy) panel
// pixels from its origin, counting only the pixels of a colour `is`: their
// angle (degrees clockwise from 12 o'clock) against the slot emptied.
template <class Colour>
float slot_colour_angle(int i, float dx, float dy, float r0, float r1, const std::vector<unsigned char>& with,
                        Colour is)
{
    const auto without = grab_without(i);
    auto only = [&](const std::vector<unsigned char>& frame) {
        std::vector<unsigned char> out(frame.size(), 0);
        for (size_t o = 0; o + 2 < frame.size(); o += 3)
            if (is(frame[o], frame[o + 1], frame[o + 2])) out[o] = 255;
        return out;
    };
    float px, py;
    fh_slot_origin(i, &px, &py);
    const float s = mnw.xy_scale;
    return fh_ring_angle(px + dx * s, py + dy * s, r0 * s, r1 * s, only(with), only(without));
}

// The bundled legacy-panel twin with an attitude indicator, a vertical-speed
// dial, an HSI and a heading-bug knob on an otherwise empty panel, the
// flight state held: a 30-degree bank tilts the sky 30 degrees to the left,
// 2,000 ft/min stands the needle 98.6 degrees round its dial from the
// nine-o'clock zero, a heading of 90 turns the card's north to the left, and
// a click on the knob moves the heading bug one degree.
TEST(PanelScreenshot, LegacyFlightNeedles)
{
    const FhFullFrame whole_window;
    ASSERT_TRUE(legacy_twin_with({{90, 180, 250}, {126, 400, 250}, {110, 620, 250}, {478, 800, 250}}));
    veh_struct& v = veh[0];
    flt_struct& f = flt[0];
    const int horizon = 0, vvi = 1, hsi = 2, knob = 3;
    // the cockpit lights failed: the day pictures, dimmed by the light of
    // the scene alone, so that the sky and the card's north keep their hue
    f.fail_stat[43] = 6;
    // no director bars over the sky
    v.has_SC_fd = v.has_DC_fd = 0;
    for (int g = 0; g < 2; g++) {
        f.phi_ind[g] = 30.0f;
        f.the_ind[g] = 0.0f;
    }
    f.vvi_ind_fpm = 2000.0f;
    f.psi_ind_mag[1] = 90.0f;
    nav.hdg_hold_mag = 90.0f;
    nav.OBS_mag[0] = 90.0f;  // the course pointer upright, clear of north
    nav.hdef_dots[0] = 0.0f;
    nav.nav_type[0] = 0;
    nav.ntf[0] = 0;
    const auto with = fh_grab();
    EXPECT_EQ(ren.cockpit_lite_on, 0) << "day";

    // the sky's half of the pitch window, between the aircraft symbol's
    // wing tips and the roll ring, about the origin moved 2 left and 2 up
    const float sky = slot_colour_angle(horizon, -2.0f, 2.0f, 41.0f, 50.0f, with, [](int r, int g, int b) {
        return b > 1.6f * (float)r + 5.0f && b > 1.2f * (float)g + 3.0f;
    });
    EXPECT_NEAR(wrap180(-sky), 30.0f, 2.0f) << "the horizon turned " << -sky;

    // the needle read beyond its tail (a third of 98 texels behind the pivot)
    EXPECT_NEAR(wrap180(slot_needle(vvi, 40.0f, 58.0f, with) + 90.0f - 98.6f), 0.0f, 2.0f);
    f.vvi_ind_fpm = -1000.0f;
    EXPECT_NEAR(wrap180(slot_needle(vvi, 40.0f, 58.0f, fh_grab()) + 90.0f + 60.0f), 0.0f, 2.0f) << "a descent turns it back";

    // the card's north, the one yellow letter, on the letters' ring
    const float north = slot_colour_angle(hsi, 0.0f, 0.0f, 31.0f, 41.0f, with, [](int r, int g, int b) {
        return r > 2.0f * (float)b + 10.0f && g > 1.6f * (float)b + 5.0f;
    });
    EXPECT_NEAR(wrap180(north + 90.0f), 0.0f, 2.0f) << "north at " << north;

    // the heading-bug knob: a click in its upper right half
    const float bug = nav.hdg_hold_mag;
    fh_slot_press(knob, 3.0f, 2.0f);
    EXPECT_NEAR(wrap180(nav.hdg_hold_mag - bug), 1.0f, 1e-3f);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

// The bundled legacy-panel twin with a timer, a planet display and a radar
// altimeter after it on an otherwise empty panel: at 500 ft above the
// ground the altimeter's needle stands 165 degrees round its dial, drawn in
// place after the globe's own projection; three clicks on the timer button
// start, stop and clear the panel timer, whose digits show on the screen.
TEST(PanelScreenshot, LegacyTimerAndRadarNeedles)
{
    const FhFullFrame whole_window;
    ASSERT_TRUE(legacy_twin_with({{343, 200, 250}, {477, 450, 250}, {334, 700, 250}}));
    flt_struct& f = flt[0];
    const int timer = 0, planet = 1, radalt = 2;
    f.fail_stat[43] = 6;  // no red cockpit light over the digits
    stg.battery = 1;
    stg.avionics = 1;
    for (int e = 0; e < FLT_ENGINES; e++) f.ENGN_bat_volt[e] = 1.0f;

    // the bug under the needle, so the rings see one needle; read beyond
    // the pivot's tail
    f.y_agl_mtr = 500.0f / con.mtrstoft;
    nav.radalt_bug_ft = 500.0f;
    const auto with = fh_grab();
    EXPECT_NEAR(wrap180(slot_needle(radalt, 30.0f, 42.0f, with) - 165.0f), 0.0f, 2.0f);

    // the globe drew inside its square, and nothing beyond it
    expect_added_inside(planet, 500, -96.0f, 96.0f, -96.0f, 96.0f);

    // the timer button: start, stop, clear
    mnw.timer_running = 0;
    mnw.timr_time = 0.0f;
    const auto shown = [&] {
        const auto frame = fh_grab();
        return slot_digits(timer, -15.0f, 4.0f, 2, 115, frame) + ":" + slot_digits(timer, 3.0f, 4.0f, 2, 115, frame);
    };
    EXPECT_EQ(shown(), "00:00");
    fh_slot_press(timer, 15.0f, -10.0f);
    EXPECT_EQ(mnw.timer_running, 1);
    for (int k = 0; k < 10; k++) fh_frame(0.05f);
    EXPECT_GT(mnw.timr_time, 0.0f);
    fh_slot_press(timer, 15.0f, -10.0f);
    EXPECT_EQ(mnw.timer_running, 0);
    mnw.timr_time = 75.0f;
    EXPECT_EQ(shown(), "01:15");
    fh_slot_press(timer, 15.0f, -10.0f);
    EXPECT_EQ(mnw.timer_running, 0);
    EXPECT_EQ(mnw.timr_time, 0.0f);
    EXPECT_EQ(shown(), "00:00");
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

}  // namespace

// The legacy read-outs with decimals set their point on the digits' line, a
// cell of its own, so that their ink is one line: the third twin's angle of
// attack at 43.3, the fourth's Mach number of 0.019 ("M=", then 0.019); the
// third's Mach number stands two clear rows above its name. A read-out that stands at zero shows no minus in its sign
// cell: the third twin's vertical speed and the fourth's beside its
// altitude tape, each at -0.3 of its unit.
TEST(PanelScreenshot, LegacyPointsOnTheirDigitsLineNoMinusOnZero)
{
    fh_before_start = nullptr;
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    const struct {
        const char* aircraft;
        int code;
        float alpha, mach, vvi_fpm;
        struct Box {
            const char* what;
            float x0, x1, y0, y1;
            size_t lines;
        } boxes[3];
    } cases[] = {
        {"Meridian Legacy 3", 188, 43.3f, 0.85f, -18.0f,
         {{"the angle of attack", -113.0f, -87.0f, 121.0f, 137.0f, 1},
          {"a minus before the vertical speed", 59.0f, 63.0f, 121.0f, 137.0f, 0},
          {"the Mach number and its name below", -83.0f, -58.0f, -31.0f, -12.0f, 2}}},
        {"Meridian Legacy 4", 191, 0.0f, 0.019f, -30.0f,
         {{"the Mach number", -98.0f, -68.0f, -32.0f, -12.0f, 1},
          {"a minus before the vertical speed", 70.0f, 74.0f, -87.0f, -70.0f, 0},
          {nullptr, 0.0f, 0.0f, 0.0f, 0.0f, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aircraft);
        ASSERT_TRUE(fh_choose_aircraft(std::string("Aircraft/Legacy Panels/Meridian Legacy/") + c.aircraft + ".acf"));
        fh_calm_air();
        fh_panel_view();
        ASSERT_EQ(ren.view_type_act, 1500);
        flt_struct& f = flt[0];
        stg.battery = 1;
        stg.avionics = 1;
        for (int e = 0; e < FLT_ENGINES; e++) f.ENGN_bat_volt[e] = 1.0f;
        f.fail_stat[43] = 6;  // the day pictures
        const int i = fh_slot_of(c.code);
        ASSERT_GE(i, 0) << c.code;
        f.V_msc = 50.0f;
        f.alpha = c.alpha;
        f.Mach = c.mach;
        f.vvi_ind_fpm = c.vvi_fpm;
        fh_grab();
        const auto shot = fh_grab();
        for (const auto& b : c.boxes) {
            if (!b.what) continue;
            const auto lines = ink_lines(shot, i, b.x0, b.x1, b.y0, b.y1);
            for (const auto& l : lines) std::printf("  %s: ink rows %.0f ... %.0f\n", b.what, l.first, l.second);
            EXPECT_EQ(lines.size(), b.lines) << b.what;
            // two lines keep two clear rows between them, which a panel
            // drawn smaller does not close up
            if (b.lines == 2 && lines.size() == 2) {
                EXPECT_GE(lines[1].first - lines[0].second - 1.0f, 2.0f) << b.what << " run together";
            }
        }
    }
}
