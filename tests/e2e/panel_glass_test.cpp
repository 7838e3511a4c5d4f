// The glass displays in the forward cockpit view, end to end: the twin's
// primary display's keys and knobs by the mouse, its vertical-speed needle
// read from the frame, and both its displays dark without power; the
// re-entry glider's entry displays on its final glide, checked against the
// approach worked out here from the destination's runway.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <cmath>
#include <vector>

#include "aircraft/aircraft.h"
#include "aircraft_draw/aircraft_draw.h"
#include "flightmodel/flightmodel.h"
#include "net/net.h"
#include "panel/glass/glass.h"
#include "panel/map/map.h"
#include "panel/panel.h"
#include "platform/hl_types.h"
#include "platform/io/io.h"
#include "platform/shell/shell.h"
#include "records/rec_navdb.h"
#include "records/rec_region.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_screen.h"
#include "tests/panel/panel_test_support.h"

namespace {

// Visits the pixels of slot i's layer-3 rectangle (the display's bezel).
template <class F>
void slot_pixels(int i, F visit)
{
    const int l3 = PANEL_OVERLAY_TEX + 2 * VEH_INS + i;
    const float s = mnw.xy_scale * veh[0].ins_size[i];
    int px, py;
    fh_slot_pixel(i, 0.0f, 0.0f, &px, &py);
    const int hw = (int)(0.45f * ren.tex_dx_vis[l3] * s), hh = (int)(0.45f * ren.tex_dy_vis[l3] * s);
    const int cy = FH_SCREEN_H - 1 - py;  // rows from the bottom
    for (int y = cy - hh; y <= cy + hh; y++)
        for (int x = px - hw; x <= px + hw; x++)
            if (x >= 0 && y >= 0 && x < FH_SCREEN_W && y < FH_SCREEN_H) visit(((size_t)y * FH_SCREEN_W + x) * 3);
}

// The pixels of slot i's rectangle that differ between two frames.
int differing_in(int i, const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int n = 0;
    slot_pixels(i, [&](size_t o) {
        if (a[o] != b[o] || a[o + 1] != b[o + 1] || a[o + 2] != b[o + 2]) n++;
    });
    return n;
}

using pg_picture = fh_picture;

// Layer k's picture of instrument code `code`.
bool pg_layer(int code, int k, pg_picture* out)
{
    const std::string& p = ins_path[code];
    return fh_read_png(bmp_path + p.substr(0, p.size() - 4) + "-" + std::to_string(k) + ".png", out);
}

double pg_lum(const unsigned char* c) { return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]; }

const unsigned char* pg_px(const std::vector<unsigned char>& f, int x, int y)
{
    return &f[((size_t)std::clamp(y, 0, FH_SCREEN_H - 1) * FH_SCREEN_W + std::clamp(x, 0, FH_SCREEN_W - 1)) * 3];
}

// The character a text cell of the frame shows, with its lower-left corner
// at window pixel (x0, y0): the one among `chars` whose ink in row `row` of
// the text strip (53 cells, `rows` rows) correlates best with the screen;
// ' ' where the screen is flat.
char pg_text_cell(const std::vector<unsigned char>& f, const pg_picture& strip, int rows, int row, int x0, int y0,
                  const std::string& chars)
{
    const int cw = strip.w / 53, ch = strip.h / rows;
    std::vector<double> sc;
    for (int y = 0; y < ch; y++)
        for (int x = 0; x < cw; x++) sc.push_back(pg_lum(pg_px(f, x0 + x, y0 + y)));
    double mean = 0, var = 0;
    for (double v : sc) mean += v;
    mean /= (double)sc.size();
    for (double v : sc) var += (v - mean) * (v - mean);
    if (std::sqrt(var / (double)sc.size()) < 6.0) return ' ';
    static const char cells[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    double best = -2;
    char pick = '?';
    for (char c : chars) {
        const int cell = (int)(std::strchr(cells, c) - cells);
        std::vector<double> tp;
        for (int y = 0; y < ch; y++)
            for (int x = 0; x < cw; x++) {
                const unsigned char* t = strip.at(cell * cw + x, row * ch + y);
                tp.push_back(t[3] / 255.0 * pg_lum(t));
            }
        const double r = fh_correlation(tp, sc, -1);
        if (r > best) best = r, pick = c;
    }
    return pick;
}

// The text of `n` cells of the frame from slot i's (dx, dy) display units on,
// in row `row` of the slot's text strip (6 rows).
std::string pg_text(const std::vector<unsigned char>& f, int i, const pg_picture& strip, float dx, float dy, int n,
                    int row, const std::string& chars)
{
    float ox, oy;
    fh_slot_origin(i, &ox, &oy);
    const float s = mnw.xy_scale * veh[0].ins_size[i];
    const int x0 = (int)std::lround(ox + dx * s), y0 = (int)std::lround(oy + dy * s);
    std::string out;
    for (int k = 0; k < n; k++) out += pg_text_cell(f, strip, 6, row, x0 + k * (strip.w / 53), y0, chars);
    return out;
}

// The quads `draw` gives slot i, drawn as the panel pass hands it the slot;
// the layer read by the strip heights of the fixture set below. The single
// background frame of layer 1 (a horizon wider than the slot's margin to the
// window's edge) is captured a fixture frame wide: a quad the viewport cuts
// comes back in pieces that no longer fold into their quad.
std::vector<pt_quad> slot_quads(int i, void (*draw)())
{
    return fh_as_slot(i, [&] {
        // the layers told apart by the fixture's heights
        float keep_h[5];
        for (int k = 1; k <= 4; k++) {
            keep_h[k] = ren.tex_dy_vis[pt_tex(i, k)];
            ren.tex_dy_vis[pt_tex(i, k)] = PT_LAYER_H[k];
        }
        const float keep_w1 = ren.tex_dx_vis[pt_tex(i, 1)];
        ren.tex_dx_vis[pt_tex(i, 1)] = PT_FRAME_W;
        const auto q = pt_quads(fb_capture(draw), ins_size * mnw.xy_scale);
        for (int k = 1; k <= 4; k++) ren.tex_dy_vis[pt_tex(i, k)] = keep_h[k];
        ren.tex_dx_vis[pt_tex(i, 1)] = keep_w1;
        return q;
    });
}

TEST(PanelScreenshot, GlassTwinKeysKnobsAndNeedle)
{
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    ASSERT_TRUE(fh_choose_aircraft("Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf"));
    fh_calm_air();
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);
    const int pfd = fh_slot_of(611), mfd = fh_slot_of(612);
    ASSERT_GE(pfd, 0);
    ASSERT_GE(mfd, 0);
    stg.avionics = 1;
    stg.battery = 1;
    const float u = ren.tex_dx_vis[PANEL_OVERLAY_TEX + 2 * VEH_INS + pfd] / 314.0f;
    ASSERT_GT(u, 0.0f);

    // the autopilot's mode buttons' lamps, from the frame's pixels: with
    // every mode off all are dark; each mode, armed or captured, lights its
    // own lamp and no other
    {
        struct Lamp {
            int code;
            int* mode;
            int on;
            const char* what;
        };
        const Lamp lamps[] = {{244, &nav.mode_thro, 10, "A/THR"}, {247, &nav.mode_hdng, 11, "HDG"},
                              {253, &nav.mode_hnav, 18, "NAV armed"}, {253, &nav.mode_hnav, 19, "NAV captured"},
                              {256, &nav.mode_alt_, 15, "ALT"},   {259, &nav.mode_alt_, 14, "V/S"},
                              {262, &nav.mode_vnav, 20, "glide path armed"}, {262, &nav.mode_vnav, 21, "glide path captured"}};
        const int keep[4] = {nav.mode_thro, nav.mode_hdng, nav.mode_alt_, nav.mode_hnav};
        const int keep_vnav = nav.mode_vnav;
        nav.mode_thro = nav.mode_hdng = nav.mode_alt_ = nav.mode_hnav = nav.mode_vnav = 9;
        const auto off = fh_grab();
        auto lit_in = [&](const std::vector<unsigned char>& shot, int slot) {
            float x, y;
            fh_slot_origin(slot, &x, &y);
            const float h = 12.0f * mnw.xy_scale * veh[0].ins_size[slot];
            int n = 0;
            for (int yy = (int)(y - h); yy <= (int)(y + h); yy++)
                for (int xx = (int)(x - h); xx <= (int)(x + h); xx++) n += pg_lum(pg_px(shot, xx, yy)) > pg_lum(pg_px(off, xx, yy)) + 40.0;
            return n;
        };
        for (const Lamp& l : lamps) {
            ASSERT_GE(fh_slot_of(l.code), 0) << "the twin's " << l.what << " lamp";
            *l.mode = l.on;
            const auto shot = fh_grab();
            *l.mode = 9;
            for (const Lamp& o : lamps) {
                const int n = lit_in(shot, fh_slot_of(o.code));
                if (o.code == l.code) {
                    EXPECT_GE(n, 40) << l.what << " on: its lamp lit";
                } else {
                    EXPECT_LE(n, 2) << l.what << " on: the " << o.what << " lamp lit";
                }
            }
        }
        nav.mode_thro = keep[0];
        nav.mode_hdng = keep[1];
        nav.mode_alt_ = keep[2];
        nav.mode_hnav = keep[3];
        nav.mode_vnav = keep_vnav;
    }

    // the start shows the receiver the autopilot flies, NAV 1; the top left
    // key steps the course source and the autopilot's source with it
    EXPECT_EQ(nav.avi_src[0], 2) << "the course source after the start";
    EXPECT_EQ(nav.HSIsel, 0) << "the autopilot's source after the start";
    const int src = nav.avi_src[0];
    fh_slot_press(pfd, -180.0f * u, -17.0f * u);
    EXPECT_EQ(nav.avi_src[0], src % 4 + 1);
    EXPECT_EQ(nav.HSIsel, 2) << "GPS-2 shown, the autopilot not on the GPS";
    // and on round the rest: the data file's navigation-source column (row 98,
    // its fourth: 0 NAV 1, 1 NAV 2, 2 GPS), read back, tells what each press shows
    const int keep_disk = mnw.Bdisk[98];
    mnw.Bdisk[98] = 1;
    auto data_source = [] {
        dat.close();
        dat.clear();
        dat.open("Data.out", std::ios::out | std::ios::trunc);
        set_dataoutput_params();
        for (int k = 0; k < 20; k++) fh_frame(0.02f);
        dat.flush();
        std::ifstream in("Data.out");
        std::string line, last;
        while (std::getline(in, line))
            if (line.find_first_of("0123456789") != std::string::npos && line.find(',') == std::string::npos)
                last = line;
        std::stringstream cols(last);
        std::string col;
        for (int k = 0; k < 4; k++) std::getline(cols, col, '|');
        return col.empty() ? -1.0 : std::stod(col);
    };
    const struct {
        int shown;  // the course source the press steps to
        int flown;  // the autopilot's source
    } presses[] = {{4, 1}, {1, 2}, {2, 0}};
    for (const auto& p : presses) {
        fh_slot_press(pfd, -180.0f * u, -17.0f * u);
        EXPECT_EQ(nav.avi_src[0], p.shown);
        EXPECT_EQ(nav.HSIsel, p.flown) << "shown " << p.shown;
        EXPECT_EQ(data_source(), (double)p.flown) << "the data file, shown " << p.shown;
    }
    mnw.Bdisk[98] = keep_disk;

    // the right knob, on the heading bug, a degree a click
    nav.avi_rgt_hil = 0;
    nav.hdg_hold_mag = 100.0f;
    fh_slot_press(pfd, 140.0f * u + 5.0f, -142.0f * u + 5.0f);
    EXPECT_NEAR(nav.hdg_hold_mag, 101.0f, 1e-3f);

    // climbing at 1,000 ft/min: the needle, read from the frame's quads (its
    // layer holds every symbol of the display)
    flt[0].vvi_ind_fpm = 1000.0f;
    nav.vvi_hold_fpm = -1000.0f;
    const auto q = slot_quads(pfd, update_avidyne_PFD);
    float ox, oy;
    fh_slot_origin(pfd, &ox, &oy);
    const float s = mnw.xy_scale * veh[0].ins_size[pfd];
    std::vector<float> at_pivot;
    for (const pt_quad& n : q)
        if (n.layer == 2 && std::fabs(n.cx - (ox + 190.0f * u * s)) < 1.0f && std::fabs(n.cy - (oy + 56.0f * u * s)) < 1.0f)
            at_pivot.push_back(n.angle < 0.0f ? n.angle + 360.0f : n.angle);
    ASSERT_EQ(at_pivot.size(), 2u) << "the needle and the bug";
    EXPECT_NEAR(at_pivot[0], 295.2f, 1.5f) << "the needle";
    EXPECT_NEAR(at_pivot[1], 244.8f, 1.5f) << "the bug";

    // the battery off: both displays dark
    const auto lit = fh_grab();
    stg.battery = 0;
    for (int e = 0; e < 8; e++) stg.generator[e] = 0;
    const auto dark = fh_grab();
    // nothing of either display is drawn: the frame is the panel's own
    const int l1 = PANEL_OVERLAY_TEX + pfd, l1m = PANEL_OVERLAY_TEX + mfd;
    float keep[8];
    for (int k = 0; k < 4; k++) {
        keep[k] = ren.tex_dx_vis[l1 + k * VEH_INS];
        keep[4 + k] = ren.tex_dx_vis[l1m + k * VEH_INS];
        ren.tex_dx_vis[l1 + k * VEH_INS] = ren.tex_dx_vis[l1m + k * VEH_INS] = 0.0f;
    }
    const auto bare = fh_grab();
    for (int k = 0; k < 4; k++) {
        ren.tex_dx_vis[l1 + k * VEH_INS] = keep[k];
        ren.tex_dx_vis[l1m + k * VEH_INS] = keep[4 + k];
    }
    EXPECT_GT(differing_in(pfd, lit, bare), 1000) << "powered, the display shows";

    // what the pilot reads on it, from the frame's pixels: the aircraft
    // symbol (frame 3 of the symbol strip) in its amber at the attitude
    // centre; the rose's ten-degree marks about the compass centre where the
    // heading turns them; the true airspeed and ground speed in their rows
    pg_picture sym, text;
    ASSERT_TRUE(pg_layer(611, 2, &sym));
    ASSERT_TRUE(pg_layer(611, 4, &text));
    {
        const int fw = sym.w / 32;
        int ink = 0, amber = 0;
        for (int t = 0; t < sym.h; t++)
            for (int k = 0; k < fw; k++) {
                if (sym.at(3 * fw + k, t)[3] < 200) continue;
                ink++;
                const int x = (int)std::floor(ox + (k + 0.5f - 0.5f * fw) * s);
                const int y = (int)std::floor(oy + 56.0f * u * s + (t + 0.5f - 0.5f * sym.h) * s);
                const unsigned char* c = pg_px(lit, x, y);
                amber += c[0] > 80 && c[0] > c[2] + 40 && c[1] > c[2] + 20;
            }
        ASSERT_GT(ink, 20);
        EXPECT_GE(amber, ink * 7 / 10) << "the aircraft symbol at the attitude centre";
    }
    {
        const float psi = flt[0].psi_ind_mag[1];
        const float cy = oy - 68.0f * u * s;
        int marks = 0;
        for (int h = 0; h < 360; h += 10) {
            const float a = (float)(h - psi) * (float)(M_PI / 180.0);
            bool seen = false;
            for (float r = 42.0f; r <= 46.0f; r += 1.0f) {
                const int x = (int)std::floor(ox + r * u * s * std::sin(a)), y = (int)std::floor(cy + r * u * s * std::cos(a));
                seen |= pg_lum(pg_px(lit, x, y)) > pg_lum(pg_px(bare, x, y)) + 40.0;
            }
            marks += seen;
        }
        EXPECT_GE(marks, 33) << "the rose's ten-degree marks";
    }
    {
        flt_struct& f = flt[0];
        const float keep[3] = {f.AV_msc, f.vx, f.vz};
        stg.battery = 1;
        f.AV_msc = 123.4f / con.msctokts;
        f.vx = 87.2f / con.msctokts;
        f.vz = 0.0f;
        const auto speeds = fh_grab();
        f.AV_msc = keep[0];
        f.vx = keep[1];
        f.vz = keep[2];
        EXPECT_EQ(pg_text(speeds, pfd, text, -145.0f * u, 5.0f * u, 3, 2, "TASG "), "TAS");
        EXPECT_EQ(pg_text(speeds, pfd, text, -125.0f * u, 5.0f * u, 3, 0, "0123456789"), "123") << "true airspeed";
        EXPECT_EQ(pg_text(speeds, pfd, text, -145.0f * u, -3.0f * u, 3, 2, "TASG "), " GS");
        EXPECT_EQ(pg_text(speeds, pfd, text, -125.0f * u, -3.0f * u, 3, 0, "0123456789"), "087") << "ground speed";
        stg.battery = 0;
    }

    // the heading read-out above the rose stays whole with the heading bug,
    // outlined or held, straight under it or a few degrees either side
    {
        flt_struct& f = flt[0];
        const float keep_psi = f.psi_ind_mag[1], keep_bug = nav.hdg_hold_mag;
        const int keep_mode = nav.mode_hdng;
        ASSERT_NE(keep_mode, 11) << "no heading hold at the start";
        stg.battery = 1;
        f.psi_ind_mag[1] = 47.0f;
        const int keep_hsi = nav.avi_hsi_mode;
        const float keep_turn = f.TR_roll_ind_deg;
        const struct {
            float bug;
            bool held;
            int view;    // the compass as a rose (0) or an arc (1)
            float turn;  // deg/s, the turn the trend band over the rose shows
        } bugs[] = {{47.0f, false, 0, 0.0f}, {47.0f, true, 0, 0.0f}, {52.0f, true, 0, 0.0f}, {42.0f, true, 0, 0.0f}, {55.0f, false, 0, 0.0f}, {39.0f, false, 0, 0.0f},
                    // far off the heading, turning toward it at the standard
                    // rate or faster: the trend band sweeps the read-out's cells
                    {354.0f, false, 0, 0.0f},
                    {354.0f, true, 0, -3.0f},
                    {354.0f, true, 0, -6.0f},
                    {100.0f, true, 0, 3.0f},
                    {100.0f, true, 0, 6.0f},
                    {354.0f, false, 1, 0.0f},
                    {354.0f, true, 1, -3.0f},
                    {100.0f, true, 1, 3.0f},
                    {47.0f, true, 1, 0.0f}};
        for (const auto& b : bugs) {
            nav.hdg_hold_mag = b.bug;
            nav.mode_hdng = b.held ? 11 : keep_mode;
            f.TR_roll_ind_deg = b.turn;
            nav.avi_hsi_mode = b.view;
            const auto shot = fh_grab();
            EXPECT_EQ(pg_text(shot, pfd, text, -6.0f * u, -18.0f * u, 3, 3, "0123456789"), "047")
                << "the bug at " << b.bug << (b.held ? ", held" : "") << ", view " << b.view << ", turning "
                << b.turn;
            // none of the bug's cyan inside the read-out's three cells
            const int x0 = (int)std::lround(ox - 6.0f * u * s), y0 = (int)std::lround(oy - 18.0f * u * s);
            int cyan = 0;
            for (int y = y0; y < y0 + text.h / 6; y++)
                for (int x = x0; x < x0 + 3 * (text.w / 53); x++) {
                    const unsigned char* c = pg_px(shot, x, y);
                    cyan += c[1] > c[0] + 40 && c[2] > c[0] + 40;
                }
            EXPECT_EQ(cyan, 0) << "the bug at " << b.bug << (b.held ? ", held" : "") << ", view " << b.view
                               << " covers the heading read-out";
        }
        // a small steady turn shows its trend band by the heading read-out:
        // what the turn adds to the frame over the rose's top lies on the
        // turn's side of the lubber line, and the read-out stays whole
        nav.avi_hsi_mode = 0;
        nav.hdg_hold_mag = 100.0f;
        nav.mode_hdng = keep_mode;
        f.TR_roll_ind_deg = 0.0f;
        const auto level = fh_grab();
        for (float turn : {1.5f, 3.0f, -3.0f, 5.0f, -5.0f}) {
            f.TR_roll_ind_deg = turn;
            const auto shot = fh_grab();
            int on = 0, off = 0;
            const float cy = oy - 68.0f * u * s;
            for (int y = (int)(cy + 40.0f * u * s); y < (int)(oy + 2.0f * u * s); y++)
                for (int x = (int)(ox - 40.0f * u * s); x < (int)(ox + 40.0f * u * s); x++) {
                    const unsigned char *a = pg_px(shot, x, y), *b = pg_px(level, x, y);
                    if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 30) continue;
                    ((x + 0.5f - ox) * turn > 0.0f ? on : off)++;
                }
            EXPECT_GE(on, 4) << "turning " << turn << " deg/s: no trend band by the lubber line";
            EXPECT_EQ(off, 0) << "turning " << turn << " deg/s";
            EXPECT_EQ(pg_text(shot, pfd, text, -6.0f * u, -18.0f * u, 3, 3, "0123456789"), "047") << "turning " << turn;
        }
        nav.avi_hsi_mode = keep_hsi;
        f.TR_roll_ind_deg = keep_turn;
        // each value by the right keys (heading bug, altitude, vertical
        // speed, setting), selected, stands in the middle of its selection
        // box: the digits' ink centred between the box's lines, touching
        // neither
        const int keep_rgt = nav.avi_rgt_hil;
        const float key_y[4] = {-17.0f, -43.0f, -69.0f, -95.0f};
        for (int k = 0; k < 4; k++) {
            nav.avi_rgt_hil = k;
            const auto shot = fh_grab();
            const int xa = (int)(ox + 105.0f * u * s), xb = (int)(ox + 165.0f * u * s);
            const int ya = (int)(oy + (key_y[k] - 20.0f) * u * s), yb = (int)(oy + (key_y[k] + 20.0f) * u * s);
            int line_lo = -1, line_hi = -1, ink_lo = -1, ink_hi = -1;
            const auto count = [&](int y, bool cyan) {
                int n = 0;
                for (int x = xa; x <= xb; x++) {
                    const unsigned char* c = pg_px(shot, x, y);
                    n += cyan ? (c[1] > c[0] + 40 && c[2] > c[0] + 40 && c[2] > 100) : (c[1] > c[0] + 40 && c[1] > c[2] + 40);
                }
                return n;
            };
            for (int y = ya; y <= yb; y++)
                if (count(y, true) >= 20) {
                    if (line_lo < 0) line_lo = y;
                    line_hi = y;
                }
            ASSERT_GE(line_lo, 0) << "row " << k << ": the selection box";
            ASSERT_GT(line_hi, line_lo + 4) << "row " << k;
            // the digits inside the box, its lines included
            for (int y = line_lo; y <= line_hi; y++)
                if (count(y, false) > 0) {
                    if (ink_lo < 0) ink_lo = y;
                    ink_hi = y;
                }
            ASSERT_GE(ink_lo, 0) << "row " << k << ": the value's digits";
            EXPECT_GT(ink_lo, line_lo + 1) << "row " << k << ": the digits on the box's bottom line";
            EXPECT_LT(ink_hi, line_hi - 1) << "row " << k << ": the digits on the box's top line";
            EXPECT_NEAR(0.5f * (float)(ink_lo + ink_hi), 0.5f * (float)(line_lo + line_hi), 1.0f)
                << "row " << k << ": the digits off the box's middle";
        }
        nav.avi_rgt_hil = keep_rgt;
        // the arc view's bug, outlined or held, straight ahead: whole up to
        // its top 71 units above the compass centre (90 below the attitude's)
        const int keep_view = nav.avi_hsi_mode;
        nav.avi_hsi_mode = 1;
        nav.hdg_hold_mag = 47.0f;
        for (bool held : {false, true}) {
            nav.mode_hdng = held ? 11 : keep_mode;
            const auto shot = fh_grab();
            float top = 0.0f;
            for (float r = 60.0f; r <= 76.0f; r += 0.25f) {
                const unsigned char* c = pg_px(shot, (int)std::floor(ox), (int)std::floor(oy + (r - 90.0f) * u * s));
                if (c[1] > c[0] + 40 && c[2] > c[0] + 40) top = r;
            }
            EXPECT_GE(top, 70.0f) << (held ? "held" : "outlined") << ": the arc's bug cut at its top";
            EXPECT_LE(top, 72.5f) << (held ? "held" : "outlined");
        }
        nav.avi_hsi_mode = keep_view;
        f.psi_ind_mag[1] = keep_psi;
        nav.hdg_hold_mag = keep_bug;
        nav.mode_hdng = keep_mode;
        stg.battery = 0;
    }

    // the horizon fills the attitude window (314 x 120 units above the
    // compass, less the bezel's border) level, banked and pitched: none of
    // the screen's black shows there, the symbols and texts drawn over it
    // hidden
    {
        flt_struct& f = flt[0];
        const float keep_att[2] = {f.phi_ind[1], f.the_ind[1]};
        const int l2 = PANEL_OVERLAY_TEX + VEH_INS + pfd, l4 = PANEL_OVERLAY_TEX + 3 * VEH_INS + pfd;
        const float keep_w[2] = {ren.tex_dx_vis[l2], ren.tex_dx_vis[l4]};
        ren.tex_dx_vis[l2] = ren.tex_dx_vis[l4] = 0.0f;
        stg.battery = 1;
        const struct {
            float phi, the;
        } atts[] = {{0.0f, 0.0f}, {30.0f, 0.0f}, {-30.0f, 5.0f}, {30.0f, -10.0f}, {-60.0f, 0.0f}, {0.0f, 20.0f}, {90.0f, 0.0f}};
        for (const auto& a : atts) {
            f.phi_ind[1] = a.phi;
            f.the_ind[1] = a.the;
            const auto shot = fh_grab();
            int black = 0, seen = 0;
            for (int y = (int)std::ceil(oy + 2.0f * u * s); y <= (int)std::floor(oy + 110.0f * u * s); y++)
                for (int x = (int)std::ceil(ox - 151.0f * u * s); x <= (int)std::floor(ox + 151.0f * u * s); x++) {
                    const unsigned char* c = pg_px(shot, x, y);
                    seen++;
                    black += std::max({c[0], c[1], c[2]}) < 50;
                }
            EXPECT_GT(seen, 10000);
            EXPECT_EQ(black, 0) << "black in the attitude window at bank " << a.phi << ", pitch " << a.the;
            // above the window no band of the bare screen: the bezel's top
            // closes on the horizon
            int band = 0;
            for (int y = (int)std::ceil(oy + 110.0f * u * s); y <= (int)std::floor(oy + 140.0f * u * s); y++)
                for (int x = (int)std::ceil(ox - 151.0f * u * s); x <= (int)std::floor(ox + 151.0f * u * s); x++) {
                    const unsigned char* c = pg_px(shot, x, y);
                    band += std::max({c[0], c[1], c[2]}) < 30;
                }
            EXPECT_EQ(band, 0) << "a black band above the horizon at bank " << a.phi << ", pitch " << a.the;
        }
        ren.tex_dx_vis[l2] = keep_w[0];
        ren.tex_dx_vis[l4] = keep_w[1];
        f.phi_ind[1] = keep_att[0];
        f.the_ind[1] = keep_att[1];
        stg.battery = 0;
    }

    // every face of the twin's panel on the board, none standing up into the
    // windshield above the board's top (the panel picture's highest opaque
    // row); the GPS head among them
    {
        pg_picture board;
        const char* bp = panel_default_path(veh[0].cockpit_type);
        ASSERT_NE(bp, nullptr);
        ASSERT_TRUE(fh_read_png(bmp_path + bp, &board));
        int top = 0;
        for (int t = 0; t < board.h; t++)
            if (board.at(board.w / 2, t)[3] == 255) top = t + 1;
        ASSERT_GT(top, 0);
        ASSERT_GE(fh_slot_of(233), 0) << "the twin's GPS";
        for (int i = 0; i < VEH_INS; i++) {
            const int t = veh[0].ins_type[i];
            if (t < 0 || acf_ins_drawn_live(t)) continue;
            pg_picture face;
            ASSERT_TRUE(fh_read_png(bmp_path + ins_path[t], &face)) << t;
            EXPECT_LE(veh[0].ins_y[i] + 0.5f * (float)face.h * veh[0].ins_size[i], (float)top)
                << "slot " << i << " type " << t << " stands into the windshield";
        }
    }

    // the map beside it, 40 nm to its top edge, track up (at rest the
    // heading), the aircraft's cross at its centre. Its box on the screen
    // is the opaque texels of the foreground's track-up frame (where the
    // pilot sees the cross): no name is printed there
    {
        const flt_struct& f = flt[0];
        float mx, my;
        fh_slot_origin(mfd, &mx, &my);
        const float ms = mnw.xy_scale * veh[0].ins_size[mfd];
        const float ppm = 0.5f * ren.tex_dy_vis[PANEL_OVERLAY_TEX + mfd] * ms / (40.0f * con.nmtomtrs);
        const float a = -f.psi * (float)(M_PI / 180.0);
        const float half_w = 0.5f * ren.tex_dx_vis[PANEL_OVERLAY_TEX + mfd] * ms, half_h = 0.5f * ren.tex_dy_vis[PANEL_OVERLAY_TEX + mfd] * ms;
        auto project = [&](double lat, double lon, float* px, float* py) {
            float dx, dz;
            map_flat_offset(lat, lon, &dx, &dz);
            const float x = (dx * std::cos(a) - dz * std::sin(a)) * ppm, y = -(dz * std::cos(a) + dx * std::sin(a)) * ppm;
            *px = std::round(mx + x);
            *py = std::round(my + y);
            return std::fabs(x) <= half_w - 12.0f && std::fabs(y) <= half_h - 14.0f;
        };
        int cx0 = 1 << 30, cx1 = -(1 << 30), cy0 = 1 << 30, cy1 = -(1 << 30);
        {
            pg_picture fg;
            ASSERT_TRUE(pg_layer(612, 4, &fg));
            const int fw = fg.w / 2;
            for (int t = 0; t < fg.h; t++)
                for (int k = 0; k < fw; k++) {
                    if (fg.alpha(k, t) <= 76) continue;
                    const int x = (int)std::floor(mx + (k + 0.5f - 0.5f * fw) * ms), y = (int)std::floor(my + (t + 0.5f - 0.5f * fg.h) * ms);
                    cx0 = std::min(cx0, x), cx1 = std::max(cx1, x), cy0 = std::min(cy0, y), cy1 = std::max(cy1, y);
                }
            ASSERT_LT(cx0, cx1) << "the aircraft's cross";
            int bright = 0;
            for (int y = cy0; y <= cy1; y++)
                for (int x = cx0; x <= cx1; x++) bright += pg_lum(pg_px(lit, x, y)) > pg_lum(pg_px(bare, x, y)) + 40.0;
            ASSERT_GT(bright, 10) << "the cross drawn at the map's centre";
        }
        auto on_cross = [&](int x0, int y0, int x1, int y1) { return x0 <= cx1 && cx0 <= x1 && y0 <= cy1 && cy0 <= y1; };

        // KSBD, where the flight starts, drawn as the airport symbol (the
        // atlas's cyan ring) under the cross, and the nearest airport whose
        // name is clear of the cross with its name below its symbol, where
        // the flat projection of their first runways puts them
        int ksbd = -1, other = -1;
        double best = 1e30;
        for (int l = 0; l <= apt_lcl_max && l < APT_LCL_DIM; l++) {
            const int w = apt_lcl_to_wrl[l];
            if (w < 0 || (size_t)w >= vec_apt.size() || vec_apt[(size_t)w].apt_type != 1 || vec_apt[(size_t)w].rwy.empty())
                continue;
            const vec_apt_struct& ap = vec_apt[(size_t)w];
            if (std::strncmp(ap.apt_id, "KSBD", 5) == 0) {
                ksbd = w;
                continue;
            }
            float px, py;
            const int len = (int)strnlen(ap.apt_id, sizeof ap.apt_id);
            if (!project(ap.rwy[0].lat, ap.rwy[0].lon, &px, &py) ||
                on_cross((int)px - 2 * len - 8, (int)py - 12, (int)px + 2 * len + 8, (int)py + 8))
                continue;
            const double d = std::hypot(ap.rwy[0].lat - f.dob_lat, (ap.rwy[0].lon - f.dob_lon) * std::cos(f.dob_lat * M_PI / 180.0));
            if (d < best) best = d, other = w;
        }
        ASSERT_GE(ksbd, 0) << "KSBD in the region";
        ASSERT_GE(other, 0) << "another airport in the region";
        for (int w : {ksbd, other}) {
            const vec_apt_struct& ap = vec_apt[(size_t)w];
            float px, py;
            project(ap.rwy[0].lat, ap.rwy[0].lon, &px, &py);
            ASSERT_LT(std::fabs(py - my), half_h) << ap.apt_id << " within the map";
            int ring = 0;
            for (int k = 0; k < 8; k++) {
                const float b = (float)k * (float)M_PI / 4.0f + 0.3f;
                const unsigned char* c = pg_px(lit, (int)std::floor(px + 3.8f * std::cos(b)), (int)std::floor(py + 3.8f * std::sin(b)));
                ring += c[2] > c[0] + 40 && c[1] > c[0] + 30;
            }
            EXPECT_GE(ring, 4) << ap.apt_id << "'s symbol at " << px << ", " << py;
            if (w == ksbd) continue;
            const int len = (int)strnlen(ap.apt_id, sizeof ap.apt_id);
            int label = 0;
            for (int yy = (int)py - 12; yy <= (int)py - 5; yy++)
                for (int xx = (int)px - 2 * len; xx < (int)px + 2 * len; xx++)
                    label += pg_lum(pg_px(lit, xx, yy)) > pg_lum(pg_px(bare, xx, yy)) + 40.0;
            EXPECT_GE(label, 4 * len) << ap.apt_id << "'s name below its symbol";
        }

        // around San Bernardino the airports stand close: each label the
        // map shows is the one that airport draws alone (the same glyph
        // pixels), no two shown labels lie on one another, none lies on the
        // cross or on the rose's numbers; most of the others show
        stg.battery = 1;
        const auto full = fh_grab();
        const int keep_max = apt_lcl_max, keep_first = apt_lcl_to_wrl[0];
        const int keep_vor = vor_lcl_max, keep_ndb = ndb_lcl_max;
        struct Shown {
            std::string id;
            int x0, y0, x1, y1;
        };
        std::vector<Shown> shown;
        int candidates = 0;
        // the rose's card, from its picture: the ring its ticks and numbers
        // ink, from the innermost inked texel out to the picture's edge
        pg_picture rose;
        {
            const std::string& p = ins_path[612];
            ASSERT_TRUE(fh_read_png(bmp_path + p.substr(0, p.size() - 4) + "-2.png", &rose));
        }
        float rose_in = 0.5f * (float)rose.w;
        for (int t = 0; t < rose.h; t++)
            for (int k = 0; k < rose.w; k++)
                if (rose.alpha(k, t) > 76)
                    rose_in = std::min(rose_in, std::hypot((float)k + 0.5f - 0.5f * (float)rose.w, (float)t + 0.5f - 0.5f * (float)rose.h));
        const float ring_in = rose_in * ms, ring_out = 0.5f * (float)rose.w * ms;
        // the map with no airport and no navaid: what a label adds is read
        // against it
        apt_lcl_max = vor_lcl_max = ndb_lcl_max = -1;
        const auto no_items = fh_grab();
        vor_lcl_max = keep_vor;
        ndb_lcl_max = keep_ndb;
        int cross_ink = 0;
        std::string on_the_cross;
        for (int l = 0; l <= keep_max && l < APT_LCL_DIM; l++) {
            const int w = l == 0 ? keep_first : apt_lcl_to_wrl[l];
            if (w < 0 || (size_t)w >= vec_apt.size() || vec_apt[(size_t)w].apt_type != 1 || vec_apt[(size_t)w].rwy.empty())
                continue;
            const vec_apt_struct& ap = vec_apt[(size_t)w];
            float fx, fy;
            if (!project(ap.rwy[0].lat, ap.rwy[0].lon, &fx, &fy)) continue;  // the label wholly on the map
            const int len = (int)strnlen(ap.apt_id, sizeof ap.apt_id);
            const int px = (int)fx, py = (int)fy;
            const Shown box{std::string(ap.apt_id, (size_t)len), px - 2 * len, py - 11, px + 2 * len, py - 5};
            apt_lcl_max = 0;
            apt_lcl_to_wrl[0] = w;
            vor_lcl_max = ndb_lcl_max = -1;
            const auto alone = fh_grab();
            vor_lcl_max = keep_vor;
            ndb_lcl_max = keep_ndb;
            apt_lcl_max = keep_max;
            apt_lcl_to_wrl[0] = keep_first;
            int ink = 0, same = 0, on_rose = 0, on_cross_here = 0;
            for (int yy = box.y0; yy < box.y1; yy++)
                for (int xx = box.x0; xx < box.x1; xx++) {
                    // the label's rows below the symbol's square (which may
                    // stand on the rose or under the cross)
                    const bool label_ink = yy < py - 8 && pg_lum(pg_px(alone, xx, yy)) > pg_lum(pg_px(no_items, xx, yy)) + 40.0;
                    if (label_ink && xx >= cx0 && xx <= cx1 && yy >= cy0 && yy <= cy1) on_cross_here++;
                    if (!(pg_lum(pg_px(alone, xx, yy)) > pg_lum(pg_px(bare, xx, yy)) + 40.0)) continue;
                    ink++;
                    const unsigned char *c = pg_px(alone, xx, yy), *d = pg_px(full, xx, yy);
                    same += std::abs(c[0] - d[0]) + std::abs(c[1] - d[1]) + std::abs(c[2] - d[2]) < 24;
                    const float r = std::hypot((float)xx + 0.5f - mx, (float)yy + 0.5f - my);
                    on_rose += label_ink && r >= ring_in && r <= ring_out;
                }
            if (on_cross_here > 0) on_the_cross += box.id + " ";
            cross_ink += on_cross_here;
            if (ink < 2 * len) continue;  // left out, or under a symbol
            candidates++;
            EXPECT_EQ(on_rose, 0) << box.id << "'s label lies on the rose's numbers";
            if (same < ink) continue;
            for (const Shown& o : shown)
                EXPECT_FALSE(box.x0 < o.x1 && o.x0 < box.x1 && box.y0 < o.y1 && o.y0 < box.y1)
                    << box.id << "'s label lies on " << o.id << "'s";
            shown.push_back(box);
        }
        EXPECT_EQ(cross_ink, 0) << "names printed on the aircraft's cross: " << on_the_cross;
        EXPECT_GE(candidates, 8) << "the airports around San Bernardino";
        EXPECT_GE(2 * shown.size(), (size_t)candidates) << "most labels show";

        // the VOR and the NDB nearest the aircraft whose symbol and name lie
        // on the map, clear of the cross: each drawn alone is its symbol in
        // its colour where the flat projection puts it (the VOR's teal, the
        // NDB's magenta, as the atlas paints them) with its identifier
        // below; and with every layer on, both show as drawn alone
        struct Aid {
            const char* what;
            int type;
            int* list;
            int* last;
            int keep_last;
        };
        const Aid aids[] = {{"VOR", NAV_VOR, vor_lcl_to_wrl, &vor_lcl_max, keep_vor},
                            {"NDB", NAV_NDB, ndb_lcl_to_wrl, &ndb_lcl_max, keep_ndb}};
        for (const Aid& aid : aids) {
            int pick = -1;
            double near = 1e30;
            float px = 0.0f, py = 0.0f;
            for (int l = 0; l <= aid.keep_last && l < VOR_LCL_DIM; l++) {
                const int w = aid.list[l];
                if (w < 0 || (size_t)w >= vec_nav.size() || vec_nav[(size_t)w].type != aid.type) continue;
                const vec_nav_struct& n = vec_nav[(size_t)w];
                float x, y;
                const int len = (int)strnlen(n.nav_id, sizeof n.nav_id);
                if (!project(n.lat, n.lon, &x, &y) || on_cross((int)x - 2 * len - 8, (int)y - 12, (int)x + 2 * len + 8, (int)y + 8))
                    continue;
                const double d = std::hypot(x - mx, y - my);
                if (d < near) near = d, pick = w, px = x, py = y;
            }
            ASSERT_GE(pick, 0) << "a " << aid.what << " on the map";
            // a name that would stand on the rose's numbers is left out
            const bool name_clear = std::hypot(std::fabs(px - mx) + 12.0f, std::fabs(py - my) + 12.0f) < ring_in;
            const vec_nav_struct& n = vec_nav[(size_t)pick];
            const int keep_first_aid = aid.list[0];
            apt_lcl_max = vor_lcl_max = ndb_lcl_max = -1;
            *aid.last = 0;
            aid.list[0] = pick;
            const auto alone = fh_grab();
            aid.list[0] = keep_first_aid;
            vor_lcl_max = keep_vor;
            ndb_lcl_max = keep_ndb;
            apt_lcl_max = keep_max;
            const bool vor = aid.type == NAV_VOR;
            auto coloured = [&](const unsigned char* c) {
                return vor ? (c[2] > c[0] + 40 && c[1] > c[0] + 30) : (c[0] > c[1] + 50 && c[2] > c[1] + 50);
            };
            int sym = 0, sym_full = 0;
            for (int yy = (int)py - 7; yy <= (int)py + 7; yy++)
                for (int xx = (int)px - 7; xx <= (int)px + 7; xx++) {
                    const bool added = pg_lum(pg_px(alone, xx, yy)) > pg_lum(pg_px(no_items, xx, yy)) + 20.0;
                    sym += added && coloured(pg_px(alone, xx, yy));
                    sym_full += added && coloured(pg_px(full, xx, yy));
                }
            EXPECT_GE(sym, 15) << aid.what << " " << n.nav_id << "'s symbol at " << px << ", " << py;
            const int len = (int)strnlen(n.nav_id, sizeof n.nav_id);
            int label = 0;
            for (int yy = (int)py - 11; yy < (int)py - 8; yy++)
                for (int xx = (int)px - 2 * len; xx < (int)px + 2 * len; xx++)
                    label += pg_lum(pg_px(alone, xx, yy)) > pg_lum(pg_px(no_items, xx, yy)) + 40.0;
            if (name_clear) {
                EXPECT_GE(label, 2 * len) << aid.what << " " << n.nav_id << "'s identifier below its symbol";
            }
            EXPECT_GE(sym_full, sym / 2) << aid.what << " " << n.nav_id << " on the whole map";
            std::printf("map 612: %s %s at %.0f, %.0f (%.0f px from the cross): %d symbol pixels, %d label pixels\n", aid.what,
                        n.nav_id, px, py, near, sym, label);
        }
        // the frame the map's checks read, for a reader of a failure
        if (HasFailure()) fh_write_png("map_612.png", full);
        stg.battery = 0;
    }
    EXPECT_EQ(differing_in(pfd, dark, bare), 0);
    EXPECT_EQ(differing_in(mfd, dark, bare), 0);
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

// The re-entry glider's approach to its destination runway, worked out on a
// flat earth from the runway's record: the threshold, the final-approach
// point 7 nm before it, the turn circle of 2.3 nm radius left of that point
// and its two other fixes (the circle's far side and its back), world x, z.
struct entry_approach {
    double td[2], fix[3][2];
};

entry_approach entry_approach_of(const vec_apt_struct& apt, const vec_rwy_struct& rw)
{
    constexpr double nm = 1852.0;
    double cx, cy, cz;
    xdob_xyz_with_latlonel(&cx, &cy, &cz, rw.lat, rw.lon, apt.h);
    const double psi = rw.psi_true * M_PI / 180.0;
    const double ahead[2] = {std::sin(psi), -std::cos(psi)}, right[2] = {std::cos(psi), std::sin(psi)};
    entry_approach a;
    for (int k = 0; k < 2; k++) {
        a.td[k] = cx * (k == 0) + cz * (k == 1) - 0.5 * rw.len * ahead[k];
        a.fix[2][k] = a.td[k] - 7.0 * nm * ahead[k];
        const double centre = a.fix[2][k] - 2.3 * nm * right[k];
        a.fix[0][k] = centre - 2.3 * nm * right[k];
        a.fix[1][k] = centre - 2.3 * nm * ahead[k];
    }
    return a;
}

// The vertical display's page for a distance to go (nm) and the symbol's x
// there (display pixels): each page spans two profile distances, its near
// one at -47 and its far one at 91, widened near by a power of the page.
int entry_page(double d)
{
    static const double edge[6] = {1100.0, 591.0, 378.0, 166.0, 60.0, 16.0};
    int page = 0;
    for (double e : edge) page += d < e;
    return page;
}

double entry_symbol_x(int page, double d)
{
    static const double dis[8] = {5053.0, 1100.0, 591.0, 378.0, 166.0, 60.0, 16.0, 4.0};
    static const double power[7] = {0.5, 0.5, 0.5, 0.67, 0.67, 0.75, 0.75};
    const double t = (d - dis[page + 1]) / (dis[page] - dis[page + 1]);
    return 138.0 * std::copysign(std::pow(std::fabs(t), power[page]), t) - 47.0;
}

// The re-entry scenario's final glide, hands off for a minute: every frame
// the horizontal display's distance to go runs through the fixes not yet
// passed to the threshold, its course (and the heading hold) points at the
// next of them, and the vertical display's page and symbol follow that
// distance; nothing either display draws has a vertex that is not a number.
TEST(PanelScreenshot, EntryDisplaysFollowTheFinalGlide)
{
    ASSERT_TRUE(fh_start()) << "no window";
    APPLICATION_handlemenu(4810);
    fh_alerts.clear();  // the scenario's briefing
    fh_calm_air();
    fh_hands_off();
    fh_panel_view();
    ASSERT_EQ(ren.view_type_act, 1500);
    const int horz = fh_slot_of(189), vert = fh_slot_of(190);
    ASSERT_GE(horz, 0) << "the glider's panel has a horizontal display";
    ASSERT_GE(vert, 0) << "and a vertical one";
    ASSERT_EQ(nav.gps_type, 1) << "the destination is an airport";
    ASSERT_LT((size_t)nav.gps_use_index, vec_apt.size());
    const vec_apt_struct& apt = vec_apt[(size_t)nav.gps_use_index];
    ASSERT_FALSE(apt.rwy.empty());
    const vec_rwy_struct& rw = apt.rwy[std::min(apt.rwy.size() - 1, (size_t)6)];
    const entry_approach a = entry_approach_of(apt, rw);
    // the runway is named by the destination's identifier, not by what the
    // GPS held before the scenario
    EXPECT_EQ(std::string(nav.nav_id[4]), std::string(apt.apt_id));
    // both displays' titles (140 units above their middle, a text row high)
    // lie on their faces
    for (int code : {189, 190}) {
        pg_picture face;
        ASSERT_TRUE(fh_read_png(bmp_path + ins_path[code], &face)) << code;
        const pg_picture* f = &face;
        EXPECT_GE(0.5f * (float)f->h, 140.0f + ren.tex_dy_vis[PANEL_OVERLAY_TEX + 3 * VEH_INS + (code == 189 ? horz : vert)])
            << code;
    }

    // the EFIS horizon over the primary display, powered: no failure flag
    // on it (its picture's frames cut where the routine cuts them)
    {
        const int efis = fh_slot_of(166);
        ASSERT_GE(efis, 0);
        ASSERT_NE(stg.avionics, 0);
        std::vector<unsigned char> px;
        {
            const FhFullFrame whole_window;
            px = fh_grab();
        }
        float ox, oy;
        fh_slot_origin(efis, &ox, &oy);
        const float s = mnw.xy_scale * veh[0].ins_size[efis];
        int red = 0, seen = 0;
        for (int y = (int)(oy - 56 * s); y <= (int)(oy + 56 * s); y++)
            for (int x = (int)(ox - 56 * s); x <= (int)(ox + 56 * s); x++) {
                if (x < 0 || y < 0 || x >= FH_SCREEN_W || y >= FH_SCREEN_H) continue;
                const unsigned char* c = &px[((size_t)y * FH_SCREEN_W + x) * 3];
                seen++;
                red += c[0] > 170 && c[1] < 90 && c[2] < 90;
            }
        EXPECT_GT(seen, 1000);
        EXPECT_EQ(red, 0) << "a failure flag on the powered horizon";
    }

    // the Mach read-out the loader adds beside the display stands clear of
    // the HSI, the horizon and the display's tapes: where it draws, the
    // frame without it shows the display's bare screen alone
    {
        const int mach = fh_slot_of(180);
        ASSERT_GE(mach, 0) << "the loader's Mach read-out";
        const FhFullFrame whole_window;
        flt[0].Mach = 0.888f;
        const auto with = fh_grab();
        veh[0].ins_type[mach] = -1;
        const auto without = fh_grab();
        veh[0].ins_type[mach] = 180;
        auto grey = [](const std::vector<unsigned char>& f, int x, int y) {
            const unsigned char* c = &f[((size_t)y * FH_SCREEN_W + x) * 3];
            return (c[0] + c[1] + c[2]) / 3;
        };
        // what the read-out draws, looked for about its slot (the view and
        // the other displays move between the two frames)
        float mx, my;
        fh_slot_origin(mach, &mx, &my);
        const float ms = mnw.xy_scale * veh[0].ins_size[mach];
        int x0 = FH_SCREEN_W, x1 = -1, y0 = FH_SCREEN_H, y1 = -1, drawn = 0;
        for (int y = std::max(0, (int)(my - 24.0f * ms)); y <= std::min(FH_SCREEN_H - 1, (int)(my + 24.0f * ms)); y++)
            for (int x = std::max(0, (int)(mx - 48.0f * ms)); x <= std::min(FH_SCREEN_W - 1, (int)(mx + 48.0f * ms)); x++)
                if (std::abs(grey(with, x, y) - grey(without, x, y)) > 20) {
                    drawn++;
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        ASSERT_GT(drawn, 30) << "no Mach read-out drawn";
        int under = 0;
        for (int y = std::max(0, y0 - 2); y <= std::min(FH_SCREEN_H - 1, y1 + 2); y++)
            for (int x = std::max(0, x0 - 2); x <= std::min(FH_SCREEN_W - 1, x1 + 2); x++) under += grey(without, x, y) > 70;
        EXPECT_EQ(under, 0) << "the Mach read-out at " << x0 << " ... " << x1 << ", " << y0 << " ... " << y1
                            << " lies over " << under << " drawn pixels of the display, the HSI or the horizon";
    }

    // the primary display's tapes keep their numbers inside their boxes,
    // left of the ticks: right of the altitude tape's box, up to the face's
    // edge, and in the gap between the vertical speed's box and the
    // altitude's, the display draws nothing (its numbers once ran out there,
    // cut at the face's edge)
    {
        const int prim = fh_slot_of(188);
        ASSERT_GE(prim, 0) << "the glider's primary display";
        const FhFullFrame whole_window;
        const auto with = fh_grab();
        const int avionics = stg.avionics;
        stg.avionics = 0;
        const auto without = fh_grab();
        stg.avionics = avionics;
        float ox, oy;
        fh_slot_origin(prim, &ox, &oy);
        const float ps = mnw.xy_scale * veh[0].ins_size[prim];
        // tape centres 70 and 100 right of the face's middle, 70 above it;
        // boxes 12 either side, windows 50 up and down
        const struct {
            const char* what;
            float x0, x1;
        } gaps[2] = {{"right of the altitude tape", 100.0f + 13.0f, 126.0f},
                     {"between the vertical speed and altitude tapes", 70.0f + 13.0f, 100.0f - 13.0f}};
        for (const auto& g : gaps) {
            int drawn = 0, looked = 0;
            for (int y = (int)std::ceil(oy + 22.0f * ps); y <= (int)std::floor(oy + 118.0f * ps); y++)
                for (int x = (int)std::ceil(ox + g.x0 * ps); x <= (int)std::floor(ox + g.x1 * ps); x++) {
                    if (x < 0 || y < 0 || x >= FH_SCREEN_W || y >= FH_SCREEN_H) continue;
                    const size_t o = ((size_t)y * FH_SCREEN_W + (size_t)x) * 3;
                    looked++;
                    drawn += std::abs(with[o] - without[o]) + std::abs(with[o + 1] - without[o + 1]) +
                                 std::abs(with[o + 2] - without[o + 2]) >
                             30;
                }
            EXPECT_GT(looked, 100) << g.what;
            EXPECT_EQ(drawn, 0) << "tape pixels " << g.what;
        }
    }

    // a fix is passed within a nautical mile of it, and so are those before
    // it; none is passed when the flight starts
    bool passed[3] = {false, false, false};
    double seen_by_vert = -1.0;  // the distance the vertical display drew from
    const flt_struct& f = flt[0];
    const int frames = 50 * 60;
    int fixes_passed_at[3] = {-1, -1, -1};
    for (int i = 0; i < frames; i++) {
        fh_frame();
        ASSERT_EQ(fh_nan_field(), "") << "frame " << i;
        ASSERT_GT(f.y_agl_mtr, 10.0f) << "down at frame " << i;
        const double at[2] = {f.dob_x, f.dob_z};
        auto nm_to = [&](const double* p) { return std::hypot(p[0] - at[0], p[1] - at[1]) / 1852.0; };
        for (int k = 2; k >= 0; k--)
            if (nm_to(a.fix[k]) < 1.0)
                for (int j = 0; j <= k; j++)
                    if (!passed[j]) passed[j] = true, fixes_passed_at[j] = i;
        const double* next = a.td;
        for (int k = 2; k >= 0; k--)
            if (!passed[k]) next = a.fix[k];
        double dis = nm_to(next);
        for (int k = 0; k < 3; k++)
            if (!passed[k]) dis += std::hypot(a.fix[k][0] - (k < 2 ? a.fix[k + 1][0] : a.td[0]),
                                              a.fix[k][1] - (k < 2 ? a.fix[k + 1][1] : a.td[1])) /
                                   1852.0;
        double course = std::atan2(next[0] - at[0], at[1] - next[1]) * 180.0 / M_PI + env.mag_var;
        ASSERT_NEAR(dis_nm, dis, 0.01) << "frame " << i;
        ASSERT_NEAR(nav.OBS_mag[4], course, 0.05) << "frame " << i;
        course = std::fmod(course + 720.0, 360.0);
        const double hold = nav.hdg_hold_mag;
        ASSERT_LT(std::fabs(std::remainder(hold - course, 360.0)), 0.05) << "frame " << i;
        ASSERT_GE(hold, 0.0);
        ASSERT_LT(hold, 360.0);

        // the vertical display, drawn after the horizontal one or before it
        // (from the last frame's distance)
        if (vert > horz) seen_by_vert = dis;
        if (seen_by_vert >= 0.0) {
            const int page = entry_page(seen_by_vert);
            ASSERT_EQ(EFIS_mode, page) << "frame " << i << " at " << seen_by_vert << " nm";
            ASSERT_NEAR(TAEM_disX(dis_nm), entry_symbol_x(page, dis), 1.0) << "frame " << i;
        }
        if (vert < horz) seen_by_vert = dis;

        // every 10 s, both displays drawn into feedback: all numbers
        if (i % 500 == 499) {
            for (int slot : {horz, vert}) {
                const auto prims = fh_as_slot(slot, [&] { return fb_capture(slot == horz ? update_orb_horz : update_orb_vert); });
                ASSERT_FALSE(prims.empty()) << "slot " << slot << " drew nothing at frame " << i;
                for (const fb_prim& p : prims)
                    for (const fb_vertex& v : p.v)
                        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
                            << "slot " << slot << " frame " << i;
            }
        }
    }
    RecordProperty("fixes_passed_at_frames", std::to_string(fixes_passed_at[0]) + " " + std::to_string(fixes_passed_at[1]) +
                                                 " " + std::to_string(fixes_passed_at[2]));
    RecordProperty("dis_nm_at_end", std::to_string(dis_nm));
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

}  // namespace
