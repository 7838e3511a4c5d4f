// The flight instruments of the light single, the airliner and the twin in
// the forward cockpit view, end to end, with the flight state held: the
// altimeters' and climb indicators' needles read from the frame's captured
// quads, each horizon's sky-ground edge from the frame's pixels inside its
// bezel, the barometric windows' digits matched to their drums, and the
// vacuum horizon's OFF flag by its red in the window.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/gauges/gauges.h"
#include "panel/glass/glass.h"
#include "panel/instruments/instruments.h"
#include "panel/panel.h"
#include "platform/platform.h"
#include "render/render.h"
#include "sim/sim.h"
#include "tests/e2e/flight_harness.h"
#include "tests/e2e/flight_horizon.h"
#include "tests/e2e/flight_screen.h"
#include "tests/panel/panel_test_support.h"

namespace {

// The needles instrument routine `draw` gives slot i in the frame just
// drawn, as the panel pass hands it the slot: the quads of its layer-2 height
// about the slot's origin, in drawing order.
std::vector<pt_quad> needles(int i, void (*draw)())
{
    const auto q = fh_as_slot(i, [&] { return pt_quads(fb_capture(draw)); });
    float ox, oy;
    fh_slot_origin(i, &ox, &oy);
    const float h = ren.tex_dy_vis[PANEL_OVERLAY_TEX + VEH_INS + i] * veh[0].ins_size[i] * mnw.xy_scale;
    std::vector<pt_quad> out;
    for (const pt_quad& n : q)
        if (std::fabs(n.cx - ox) < 1.0f && std::fabs(n.cy - oy) < 1.0f && std::fabs(n.h - h) < 1.0f) out.push_back(n);
    return out;
}

float angle_off(float got, float want) { return std::remainder(got - want, 360.0f); }

// The horizon card's edge inside slot i's bezel, from a frame drawn without
// the slot's symbols and roll scale: the tilt, and how far the line passes
// below the slot's centre.
void horizon_edge(int i, float* tilt, float* below)
{
    const int l2 = PANEL_OVERLAY_TEX + VEH_INS + i, l3 = l2 + VEH_INS, l4 = l3 + VEH_INS;
    const float keep2 = ren.tex_dx_vis[l2], keep3 = ren.tex_dx_vis[l3];
    ren.tex_dx_vis[l2] = ren.tex_dx_vis[l3] = 0.0f;
    const auto px = fh_grab();
    ren.tex_dx_vis[l2] = keep2;
    ren.tex_dx_vis[l3] = keep3;
    float ox, oy;
    fh_slot_origin(i, &ox, &oy);
    const float half = 0.6f * (ren.tex_dx_vis[l4] * 0.5f - 1.0f) * veh[0].ins_size[i] * mnw.xy_scale;
    const int x0 = (int)(ox - half), x1 = (int)(ox + half), y0 = (int)(oy - half), y1 = (int)(oy + half);
    // the box's rows stretched over the whole frame: sky above, ground below
    std::vector<unsigned char> box(px.size());
    for (int y = 0; y < FH_SCREEN_H; y++)
        for (int x = x0; x < x1; x++) {
            const int sy = std::clamp(y, y0, y1 - 1);
            for (int c = 0; c < 3; c++)
                box[((size_t)y * FH_SCREEN_W + x) * 3 + c] = px[((size_t)sy * FH_SCREEN_W + x) * 3 + c];
        }
    const FhHorizon h = fh_horizon(box, x0, x1);

    *tilt = h.tilt_deg;
    // the line's distance from the centre, across it
    *below = (h.row_at(ox) - oy) * std::cos(h.tilt_deg * (float)M_PI / 180.0f);
}

// The texels of texture `tex` as GL holds them: RGBA rows, row 0 at t = 0.
std::vector<unsigned char> texels(int tex)
{
    const int w = (int)ren.tex_dx_tot[tex], h = (int)ren.tex_dy_tot[tex];
    std::vector<unsigned char> out((size_t)w * (size_t)h * 4);
    glBindTexture(GL_TEXTURE_2D, (GLuint)tex);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    OGL_bind_forget(0);
    return out;
}

// How well the screen pixels of window quad q match texture `tex` placed
// with texel (s_lo, t_lo) at the quad's lower-left corner and spanning
// (ds, dt) texels over it: the correlation of their brightness (the light
// and the glass over the window change only its gain and offset).
double window_match(const std::vector<unsigned char>& px, const pt_quad& q, const std::vector<unsigned char>& tx,
                    int tex, float s_lo, float t_lo, float ds, float dt)
{
    const int tw = (int)ren.tex_dx_tot[tex], th = (int)ren.tex_dy_tot[tex];
    const float x0 = q.cx - 0.5f * q.w, y0 = q.cy - 0.5f * q.h;
    double n = 0, sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    // a pixel in from each edge: the window's edge pixels are shared
    for (int y = (int)std::ceil(y0) + 1; y < (int)(y0 + q.h) - 1; y++)
        for (int x = (int)std::ceil(x0) + 1; x < (int)(x0 + q.w) - 1; x++) {
            if (x < 0 || y < 0 || x >= FH_SCREEN_W || y >= FH_SCREEN_H) continue;
            const int s = std::clamp((int)(s_lo + ((float)x + 0.5f - x0) / q.w * ds), 0, tw - 1);
            const int t = std::clamp((int)(t_lo + ((float)y + 0.5f - y0) / q.h * dt), 0, th - 1);
            const unsigned char* a = &px[((size_t)y * FH_SCREEN_W + (size_t)x) * 3];
            const unsigned char* b = &tx[((size_t)t * (size_t)tw + (size_t)s) * 4];
            const double la = a[0] + a[1] + a[2], lb = (b[0] + b[1] + b[2]) * (b[3] / 255.0);
            n++, sa += la, sb += lb, saa += la * la, sbb += lb * lb, sab += la * lb;
        }
    const double va = saa - sa * sa / n, vb = sbb - sb * sb / n;
    return va > 0 && vb > 0 ? (sab - sa * sb / n) / std::sqrt(va * vb) : -1.0;
}

// The frame with slot i's needles (layer 2) hidden, over its windows.
std::vector<unsigned char> grab_without_needles(int i)
{
    const int l2 = PANEL_OVERLAY_TEX + VEH_INS + i;
    const float keep = ren.tex_dx_vis[l2];
    ren.tex_dx_vis[l2] = 0.0f;
    auto px = fh_grab();
    ren.tex_dx_vis[l2] = keep;
    return px;
}

// The digits slot i's rolling drums show in the frame: each drum's window
// (the first n quads `draw` gives the slot) matched to its column of the
// slot's strip at every height. The strip holds fourteen cells bottom up,
// 9, 0, 1 ... 9, 0, 1, 2; a digit shows centred in its window.
std::string drum_digits(int i, int n, void (*draw)())
{
    const auto q = fh_as_slot(i, [&] { return pt_quads(fb_capture(draw)); });
    if ((int)q.size() < n) return "?";
    const int tex = PANEL_OVERLAY_TEX + i;
    const auto tx = texels(tex);
    if (tx.empty()) return "no strip";
    const auto px = grab_without_needles(i);
    const float tall = ren.tex_dy_vis[tex], th = ren.tex_dy_tot[tex], tw = ren.tex_dx_tot[tex];
    std::string out;
    for (int k = 0; k < n; k++) {
        const float dt = (q[k].t1 - q[k].t0) * th;
        float best_tc = 0.0f;
        double best = -2.0;
        for (float tc = 0.5f * dt; tc <= tall - 0.5f * dt; tc += 0.25f) {
            const double m = window_match(px, q[k], tx, tex, q[k].s0 * tw, tc - 0.5f * dt, (q[k].s1 - q[k].s0) * tw, dt);
            if (m > best) best = m, best_tc = tc;
        }
        const long cell = std::lround(best_tc * 14.0f / tall - 1.5f);
        out += (char)('0' + (int)((cell % 10 + 10) % 10));
    }
    return out;
}

// The heading a compass card shows in its window, from the frame: the
// window (the first quad `update_compass` gives slot i) matched to the card
// at every column. The card runs from 412 degrees at its left edge to -52
// at its right.
float card_heading(int i)
{
    const auto q = fh_as_slot(i, [&] { return pt_quads(fb_capture(update_compass)); });
    if (q.empty()) return NAN;
    const int tex = PANEL_OVERLAY_TEX + i;
    const auto tx = texels(tex);
    if (tx.empty()) return NAN;
    const auto px = grab_without_needles(i);
    const float wide = ren.tex_dx_vis[tex], th = ren.tex_dy_tot[tex], tw = ren.tex_dx_tot[tex];
    const float ds = (q[0].s1 - q[0].s0) * tw;
    float best_r = 0.0f;
    double best = -2.0;
    for (float r = 0.5f * ds; r <= wide - 0.5f * ds; r += 0.25f) {
        const double m = window_match(px, q[0], tx, tex, r - 0.5f * ds, q[0].t0 * th, ds, (q[0].t1 - q[0].t0) * th);
        if (m > best) best = m, best_r = r;
    }
    return 412.0f - best_r * 464.0f / wide;
}

void mach_drum() { plot_solid_0_10_vert(0.0f, 0.0f, 0.0f, 3, 0, 1, 0); }

// The GA altimeter's setting windows, as its routine places them: only to
// locate the drums in the frame, whose pixels are then read.
void baro_mb_drum() { plot_solid_0_10_vert(misc1_tape[6][0], 0.0f, 0.0f, 4, 0, 2, 0); }
void baro_in_drum() { plot_solid_0_10_vert(misc1_tape[6][1], 0.0f, 0.0f, 4, 1, 2, 0); }

// The OFF flag's red inside slot i's window in a frame: how many pixels,
// and their mean place in slot units from the slot's centre.
struct FlagSeen {
    int pixels = 0;
    float x = 0, y = 0;
};
FlagSeen off_flag_seen(int i, const std::vector<unsigned char>& px)
{
    float ox, oy;
    fh_slot_origin(i, &ox, &oy);
    const float s = veh[0].ins_size[i] * mnw.xy_scale;
    const float r = 50.0f * s;  // the bezel's window
    FlagSeen seen;
    for (int y = (int)(oy - r); y <= (int)(oy + r); y++)
        for (int x = (int)(ox - r); x <= (int)(ox + r); x++) {
            const float dx = (float)x + 0.5f - ox, dy = (float)y + 0.5f - oy;
            if (dx * dx + dy * dy > r * r || x < 0 || y < 0 || x >= FH_SCREEN_W || y >= FH_SCREEN_H) continue;
            const unsigned char* c = &px[((size_t)y * FH_SCREEN_W + (size_t)x) * 3];
            // the flag's red, under any panel light: neither the sky, the
            // brown ground, the symbol nor the director bars come near
            if (c[0] > 60 && c[0] > 4.0f * c[1] && c[0] > 4.0f * c[2]) {
                seen.pixels++;
                seen.x += dx / s;
                seen.y += dy / s;
            }
        }
    if (seen.pixels > 0) seen.x /= (float)seen.pixels, seen.y /= (float)seen.pixels;
    return seen;
}

// Slot i's horizon drawn as the panel passes draw it, frame after frame,
// with its gyro's drive held at `force`, until its flag has swung.
void swing_flag(int i, float force)
{
    flt[0].gyro_force[0] = flt[0].gyro_force[1] = force;
    const float keep = mnw.prd_FM;
    mnw.prd_FM = 0.05f;
    for (int k = 0; k < 100; k++) fh_as_slot(i, [] { return fb_capture(update_art_horiz).size(); });
    mnw.prd_FM = keep;
}

// The horizons' pitch scales by type.
int horizon_tape(int type)
{
    switch (type) {
    case 90: return 8;
    case 93: return 15;
    case 520: return 7;
    case 524: return 17;
    default: return -1;
    }
}

TEST(PanelScreenshot, AttitudeAltitudeClimbNeedles)
{
    const FhFullFrame whole_window;
    ASSERT_TRUE(fh_start()) << "no window";
    const char* planes[] = {
        "Aircraft/General Aviation/Cessna 172 Skyhawk/Cessna 172SP.acf",
        "Aircraft/Heavy Metal/B747-400 United/United-Air.acf",
        "Aircraft/General Aviation/Meridian Twin/Meridian Twin.acf",
    };
    for (const char* acf : planes) {
        SCOPED_TRACE(acf);
        ASSERT_TRUE(fh_choose_aircraft(acf));
        fh_calm_air();
        fh_panel_view();
        ASSERT_EQ(ren.view_type_act, 1500);
        // held: nothing steps the flight between the frames below
        flt_struct& f = flt[0];
        f.h_ind_ft = 3250.0f;
        nav.baro_setting_HG = 29.92f;
        // the gyros' drive as the engine running gives it
        const float vacuum = f.gyro_force[0];
        for (int g = 0; g < 2; g++) {
            f.the_ind[g] = 5.0f;
            f.phi_ind[g] = 10.0f;
            f.gyro_force[g] = 1.0f;
        }
        f.vvi_ind_fpm = 500.0f;
        f.Mach = 0.82f;
        f.com_ind_mag = 90.0f;
        f.fail_stat[2] = f.fail_stat[7] = 0;
        stg.avionics = 1;
        fh_grab();

        int altimeters = 0, climbs = 0, horizons = 0, drums = 0, flags = 0;
        for (int i = 0; i < VEH_INS; i++) {
            const int t = veh[0].ins_type[i];
            if (t == 94 || t == 95 || t == 96) {
                altimeters++;
                const auto n = needles(i, update_altitude);
                ASSERT_EQ(n.size(), 3u) << "altimeter slot " << i;
                // drawn ten-thousands, thousands, hundreds
                const float want[3] = {11.7f, 117.0f, 90.0f};
                for (int k = 0; k < 3; k++) {
                    EXPECT_EQ(n[k].frame, 2 - k);
                    EXPECT_NEAR(angle_off(n[k].angle, want[k]), 0.0f, 0.5f) << "altimeter slot " << i << " hand " << k;
                }
            }
            // the windows: the Mach number, the barometer setting, the heading
            if (t == 134) {
                drums++;
                EXPECT_EQ(drum_digits(i, 3, mach_drum), "082") << "Mach slot " << i;
            }
            if (t == 95) {
                drums++;
                EXPECT_EQ(drum_digits(i, 4, update_altitude), "2992") << "altimeter slot " << i;
            }
            if (t == 94) {
                drums++;
                EXPECT_EQ(drum_digits(i, 4, baro_mb_drum), "1013") << "altimeter slot " << i;
                EXPECT_EQ(drum_digits(i, 4, baro_in_drum), "2992") << "altimeter slot " << i;
            }
            if (t == 90) {
                // the vacuum horizon's OFF flag: out of sight while the
                // engine's vacuum drives the gyro, swung into the window's
                // lower left without it, and out again
                flags++;
                EXPECT_GE(vacuum, 0.25f) << "the engine's vacuum drives the gyro";
                swing_flag(i, vacuum);
                EXPECT_EQ(off_flag_seen(i, fh_grab()).pixels, 0) << "flag shown with the gyro driven";
                swing_flag(i, 0.0f);
                const FlagSeen off = off_flag_seen(i, fh_grab());
                EXPECT_GT(off.pixels, 60) << "no flag with the gyro stopped";
                EXPECT_NEAR(off.x, -36.0f, 3.0f);
                EXPECT_NEAR(off.y, -10.0f, 3.0f);
                swing_flag(i, 1.0f);
                EXPECT_EQ(off_flag_seen(i, fh_grab()).pixels, 0) << "flag left in sight";
            }
            if (t == 106) {
                drums++;
                EXPECT_NEAR(card_heading(i), 90.0f, 1.0f) << "compass slot " << i;
            }
            if (t == 122 || t == 124 || t == 127) {
                climbs++;
                const auto n = needles(i, update_VVI);
                ASSERT_EQ(n.size(), 3u) << "climb slot " << i;
                EXPECT_EQ(n[0].frame, 0);
                EXPECT_NEAR(angle_off(n[0].angle, -50.0f), 0.0f, 0.5f) << "climb slot " << i;
            }
            if (horizon_tape(t) >= 0) {
                horizons++;
                float tilt, below;
                horizon_edge(i, &tilt, &below);
                const float k = ah_pitch_pix_per_deg(horizon_tape(t));
                EXPECT_GT(k, 0.0f);
                EXPECT_NEAR(tilt, 10.0f, 1.0f) << "horizon slot " << i;
                // the card's thin white level line, dimmed on an unlit card,
                // reads as ground: the edge may lie up to its width higher
                EXPECT_NEAR(below, -5.0f * k * veh[0].ins_size[i] * mnw.xy_scale, 1.5f) << "horizon slot " << i;
            }
        }
        EXPECT_EQ(altimeters, 1);
        // the twin's glass display shows the climb: no climb dial beside it
        const bool glass = std::count(veh[0].ins_type, veh[0].ins_type + VEH_INS, 611) > 0;
        EXPECT_EQ(climbs, glass ? 0 : 1);
        EXPECT_EQ(horizons, 1);
        EXPECT_GT(drums, 0);
        // the light single's vacuum horizon has the flag
        EXPECT_EQ(flags, std::count(veh[0].ins_type, veh[0].ins_type + VEH_INS, 90) > 0 ? 1 : 0);
    }
    EXPECT_TRUE(fh_alerts.empty()) << fh_alerts_text();
}

}  // namespace
