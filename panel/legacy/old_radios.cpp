// The legacy radio heads: the audio panel, the NAV, COM and ADF heads with
// their concentric knobs and flip-flops, the transponder and the DME. The
// frequency and code steps, the concentric knob and the ident press are the
// current panel's; the faces, regions and what each head keeps are the
// legacy panel's own.
#include "panel/legacy/legacy_local.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "panel/instruments/instruments.h"
#include "records/rec_stg.h"

namespace {

// ---------------------------------------------------------------------------
// What the heads keep between frames, shared by every head of a kind
// ---------------------------------------------------------------------------

// The radio the combined heads show and tune: 0 NAV1, 1 NAV2, 2 COM1,
// 3 COM2, 4 ADF1, 5 ADF2.
int old_combined_radio = 0;
// The standby ADF digit the knob changes (1 hundreds ... 3 units): on the
// ADF flip-flop heads, and on the combined heads in an ADF mode.
int old_adf_digit = 1;
int old_combined_adf_digit = 1;
// The transponder digit the concentric knob changes, and the one the next
// keypad key writes (0 thousands ... 3 units).
int old_xpn_knob_digit = 0;
int old_xpn_key_digit = 0;

bool old_bus_powered() { return tot_volt_avail() > 0.1f; }

bool old_radio_powered() { return stg.avionics != 0 && old_bus_powered(); }

// A push button of half-size h about (x, y), clicked this frame.
bool old_button(float x, float y, float h) { return OLD_but_mouse_region(x - h, y - h, x + h, y + h, 0) != 0; }

// A piece of the slot's kind at (x, y) instrument units.
void old_piece(float x, float y, int state) { OLD_plot_INS_handle(x * ins_size, y * ins_size, state); }

// Digits of a head at (x, y) instrument units.
void old_digits(float x, float y, float value, int dig, int dec, int charset)
{
    OLD_OGL_number(43, x * ins_size, y * ins_size, value, dig, dec, 0, charset);
}

void old_marker(float x, float y, int charset) { OLD_OGL_string(43, x * ins_size, y * ins_size, "_", 9999.0f, charset); }

// ---------------------------------------------------------------------------
// NAV, COM and ADF heads
// ---------------------------------------------------------------------------

// The standby ADF digit moved by an outer-ring step (+1 right, -1 left,
// wrapping within 1 ... 3), or the digit stepped by an inner-knob step.
void old_adf_knob(int delta, int* digit, int* freq)
{
    if (delta == 1 || delta == -1) *digit = ((*digit - 1 + delta) % 3 + 3) % 3 + 1;
    if (delta == 2 || delta == -2) ADFinc(freq, delta > 0 ? 1 : -1, *digit);
}

void old_nav_com(int w, int is_nav, int is_com, int is_ff)
{
    const bool both = is_nav && is_com;
    const float ff = is_ff ? 1.0f : 0.0f;
    const float knob_y = -15.0f - 7.0f * ff;
    const float nav_knob_x = 10.0f + 5.0f * ff + (both ? 41.0f : 0.0f);
    const float com_knob_x = 10.0f + 5.0f * ff - (both ? (is_ff ? 39.0f : 41.0f) : 0.0f);
    const float disp_y = 8.0f + 15.0f * ff;
    const float nav_disp_x = -16.0f - 15.0f * ff + (both ? 41.0f : 0.0f);
    const float com_disp_x = -16.0f - 15.0f * ff - (both ? (is_ff ? 39.0f : 41.0f) : 0.0f);
    const int font = is_ff ? 113 : 112;

    if (is_nav) {
        const int delta = ins_dual_knob(nav_knob_x, knob_y);
        if (delta != 0) NAVinc(is_ff ? &nav.NfreqSTDBY[w] : &nav.Nfreq[w], delta, std::abs(delta));
    }
    if (is_com) {
        const int delta = ins_dual_knob(com_knob_x, knob_y);
        if (delta != 0) COMinc(is_ff ? &nav.CfreqSTDBY[w] : &nav.Cfreq[w], delta, std::abs(delta));
    }
    if (is_nav) old_digits(nav_disp_x, disp_y, (float)nav.Nfreq[w] / 100.0f, 5, 2, font);
    if (is_com) old_digits(com_disp_x, disp_y, (float)nav.Cfreq[w] / 100.0f, 5, 2, font);
    if (is_nav && is_ff) old_digits(nav_disp_x, disp_y - OLD_STANDBY_STEP, (float)nav.NfreqSTDBY[w] / 100.0f, 5, 2, font);
    if (is_com && is_ff) old_digits(com_disp_x, disp_y - OLD_STANDBY_STEP, (float)nav.CfreqSTDBY[w] / 100.0f, 5, 2, font);
    if (!is_ff) return;
    if (is_com && old_button(com_knob_x + 9.0f, knob_y + 42.0f, 6.0f)) std::swap(nav.Cfreq[w], nav.CfreqSTDBY[w]);
    if (is_nav && old_button(nav_knob_x + 9.0f, knob_y + 42.0f, 6.0f)) std::swap(nav.Nfreq[w], nav.NfreqSTDBY[w]);
}

// A plain ADF head: one click knob a digit. The stepper runs every frame,
// so a frequency of four digits loses its thousands here.
void old_adf_plain(int w)
{
    static constexpr float centre_x[3] = {-18.0f, 0.0f, 18.0f};
    for (int k = 0; k < 3; k++) {
        const int step = ins_click_rocker(centre_x[k], -10.0f, 8.0f);
        ADFinc(&nav.Nfreq[w], step, k + 1);
    }
    old_digits(-10.0f, 2.0f, (float)nav.Nfreq[w], 3, 0, 112);
}

void old_adf_flip_flop(int w)
{
    old_adf_knob(ins_dual_knob(16.0f, -21.0f), &old_adf_digit, &nav.NfreqSTDBY[w]);
    old_digits(-15.0f, 23.0f, (float)nav.Nfreq[w], 3, 0, 113);
    old_digits(-15.0f, 13.0f, (float)nav.NfreqSTDBY[w], 3, 0, 113);
    old_marker(6.0f * (float)old_adf_digit - 21.0f, 10.0f, 113);
    if (OLD_but_mouse_region(20.0f, 13.0f, 30.0f, 23.0f, 0)) std::swap(nav.Nfreq[w], nav.NfreqSTDBY[w]);
}

// The combined heads: six selector buttons choose the radio the knob tunes
// (always its standby) and the flip-flop swaps.
void old_combined()
{
    const bool big = ins_type == 231;
    const float s = big ? 10.0f : 7.0f;
    const float sx[3] = {big ? -45.0f : -37.0f, big ? -18.0f : -14.0f, 9.0f};
    const float sy[2] = {big ? -7.0f : 0.0f, big ? -27.0f : -10.0f};
    const float fx1 = big ? -64.0f : -40.0f, fx2 = big ? 20.0f : 15.0f, fy = big ? 15.0f : 8.0f;
    const float kx = big ? 54.0f : 37.0f, ky = big ? -18.0f : 0.0f;

    for (int n = 0; n < 6; n++) {
        const float x = sx[n / 2], y = sy[n % 2];
        if (old_button(x, y, s)) old_combined_radio = n;
        if (old_combined_radio != n) continue;
        old_piece(x, y, n);
        if (big) old_piece(x, y + 9.0f, n + 10);
    }
    const int delta = ins_dual_knob(kx, ky);
    const int m = intlim(old_combined_radio, 0, 5);
    int *act, *sby;
    if (m <= 1) {
        act = &nav.Nfreq[m];
        sby = &nav.NfreqSTDBY[m];
        if (delta != 0) NAVinc(sby, delta, std::abs(delta));
    } else if (m <= 3) {
        act = &nav.Cfreq[m - 2];
        sby = &nav.CfreqSTDBY[m - 2];
        if (delta != 0) COMinc(sby, delta, std::abs(delta));
    } else {
        act = &nav.Nfreq[m - 2];
        sby = &nav.NfreqSTDBY[m - 2];
        old_adf_knob(delta, &old_combined_adf_digit, sby);
    }
    if (m <= 3) {
        old_digits(fx1, fy, (float)*act / 100.0f, 5, 2, 114);
        old_digits(fx2, fy, (float)*sby / 100.0f, 5, 2, 114);
    } else {
        old_digits(fx1, fy, (float)*act, 3, 0, 114);
        old_digits(fx2, fy, (float)*sby, 3, 0, 114);
        old_marker(fx2 + 6.0f * (float)(old_combined_adf_digit - 1), fy - 2.0f, 114);
    }
    if (old_button(0.0f, big ? 18.0f : 14.0f, big ? 8.0f : 6.0f)) std::swap(*act, *sby);
}

// ---------------------------------------------------------------------------
// Transponder
// ---------------------------------------------------------------------------

struct old_xpn_face {
    int type;
    float ident_x, ident_y, knob_x, knob_y, lamp_x, lamp_y;
};
constexpr old_xpn_face old_xpn_faces[] = {
    {239, -68, 8, 62, -2, -66, -6},
    {240, -3, -12, -19, -20, -34, -31},
    {241, 17, -15, 50, -17, -16, 21},
    {475, 4, -9, 27, -5, 4, 8},
};

void old_xpn_digit_knobs(const int d[4])
{
    static constexpr float knob_x[4] = {-37.0f, -14.0f, 9.0f, 32.0f};
    static constexpr float digit_x[4] = {-38.0f, -15.0f, 8.0f, 31.0f};
    for (int k = 0; k < 4; k++) {
        XPNinc(&nav.transponder, ins_click_rocker(knob_x[k], -11.0f, 10.0f), k + 1);
        old_digits(digit_x[k], 5.0f, (float)d[k], 1, 0, 112);
    }
}

void old_xpn_concentric(const int d[4])
{
    const int delta = ins_dual_knob(16.0f, -21.0f);
    old_xpn_knob_digit = intlim(old_xpn_knob_digit, 0, 3);
    if (delta == 1 || delta == -1) old_xpn_knob_digit = (old_xpn_knob_digit + delta + 4) % 4;
    if (delta == 2 || delta == -2) XPNinc(&nav.transponder, delta > 0 ? 1 : -1, old_xpn_knob_digit + 1);
    for (int k = 0; k < 4; k++) old_digits(-25.0f + 10.0f * (float)k, 17.0f, (float)d[k], 1, 0, 113);
    old_marker(-25.0f + 10.0f * (float)old_xpn_knob_digit, 15.0f, 113);
}

void old_xpn_keypad(int d[4])
{
    const bool large = ins_type == 241;
    const float h = large ? 7.0f : 5.0f;
    const float col[3] = {large ? -30.0f : -41.0f, large ? -16.0f : -27.0f, large ? -2.0f : -13.0f};
    const float row[3] = {large ? 11.0f : 10.0f, large ? -4.0f : 0.0f, large ? -19.0f : -10.0f};
    // keys 1 ... 7, 0 and the position reset, row by row from the top
    static constexpr int value[9] = {1, 2, 3, 4, 5, 6, 7, 0, -1};
    for (int k = 0; k < 9; k++) {
        if (!old_button(col[k % 3], row[k / 3], h)) continue;
        if (value[k] < 0) {
            old_xpn_key_digit = 0;
            continue;
        }
        old_xpn_key_digit = intlim(old_xpn_key_digit, 0, 3);
        d[old_xpn_key_digit] = value[k];
        old_xpn_key_digit = (old_xpn_key_digit + 1) % 4;
    }
    const float x0 = large ? 27.0f : 14.0f, y = large ? 8.0f : 4.0f;
    for (int k = 0; k < 4; k++) old_digits(x0 + 8.0f * (float)k, y, (float)d[k], 1, 0, 114);
    nav.transponder = 1000 * d[0] + 100 * d[1] + 10 * d[2] + d[3];
}

// The reply light: 8 x 8 pixels of the nearest atlas at any slot size, only
// its centre scaled.
void old_xpn_reply_light(const old_xpn_face& f)
{
    if (!(stg.tran_alpha > 0.01f)) return;
    const float lx = f.lamp_x * ins_size, ly = f.lamp_y * ins_size;
    OGL_2dquad(near_tex(), 43, stg.tran_alpha,
               lx - 4.0f, ly - 4.0f, 0.3125f, 0.634765625f,
               lx - 4.0f, ly + 4.0f, 0.3125f, 0.650390625f,
               lx + 4.0f, ly + 4.0f, 0.328125f, 0.650390625f,
               lx + 4.0f, ly - 4.0f, 0.328125f, 0.634765625f, 1, OGL_AL_BLEND);
}

// ---------------------------------------------------------------------------
// DME
// ---------------------------------------------------------------------------

// n written with at least `digits` digits, a minus before a negative one.
std::string old_padded(long n, int digits)
{
    std::string s = std::to_string(n < 0 ? -n : n);
    if ((int)s.size() < digits) s.insert(0, (size_t)(digits - (int)s.size()), '0');
    if (n < 0) s.insert(0, 1, '-');
    return s;
}

// A value truncated toward zero for a read-out; what no long holds reads 0.
long old_trunc(float v)
{
    if (!std::isfinite(v) || std::fabs(v) > 1e15f) return 0;
    return (long)std::trunc(v);
}

struct old_dme_texts {
    std::string freq, dist, speed, time;
};

old_dme_texts old_dme_read_outs(int w)
{
    old_dme_texts t;
    const int f = nav.Nfreq[5];
    t.freq = old_padded(f / 100, 3) + "." + old_padded(std::abs(f % 100), 2);
    if (!nav.has_dme[w]) {
        t.dist = "-----";
        t.speed = t.time = "---";
        return t;
    }
    float d = nav.dme_dist_nm[w];
    d = std::isfinite(d) ? fltlim(d, 0.0f, 999.9f) : 0.0f;
    const long tenths = (long)(d * 10.0f);
    t.dist = old_padded(tenths / 10, 3) + "." + std::to_string(tenths % 10);
    t.speed = old_padded(old_trunc(nav.dme_speed[w]), 3);
    t.time = old_padded(old_trunc(nav.dme_time[w]), 3);
    return t;
}

// The DME's buttons, each acting at once, with the selection marks.
void old_dme_selectors()
{
    switch (ins_type) {
    case 237:
        if (OLD_but_mouse_region(48, -7, 60, 5, 0)) nav.DME_01 = 0;
        if (OLD_but_mouse_region(60, -7, 72, 5, 0)) nav.DME_01 = 1;
        old_piece(12.0f * (float)nav.DME_01 + 54.0f, -1.0f, 0);
        break;
    case 235:
        if (OLD_but_mouse_region(24, -7, 36, 5, 0)) nav.DME_mode = 1;
        if (OLD_but_mouse_region(37, -7, 49, 5, 0)) nav.DME_mode = 2;
        old_piece(12.0f * (float)nav.DME_mode + 18.0f, -1.0f, 0);
        break;
    case 454:
        if (OLD_but_mouse_region(12, -2, 24, 10, 0)) nav.DME_mode = 0;
        if (OLD_but_mouse_region(24, -2, 36, 10, 0)) nav.DME_mode = 1;
        if (OLD_but_mouse_region(36, -2, 48, 10, 0)) nav.DME_mode = 2;
        old_piece(12.0f * (float)nav.DME_mode + 18.0f, 4.0f, 0);
        if (OLD_but_mouse_region(24, -12, 36, 0, 0)) nav.DME_01 = 0;
        if (OLD_but_mouse_region(36, -12, 48, 0, 0)) nav.DME_01 = 1;
        old_piece(12.0f * (float)nav.DME_01 + 30.0f, -6.0f, 0);
        break;
    case 236:
        if (OLD_but_mouse_region(18, 14, 30, 26, 0)) nav.DME_mode = nav.DME_mode == 1 ? 2 : 1;
        break;
    case 238:
        if (OLD_but_mouse_region(16, -26, 28, -14, 0)) nav.DME_01 = nav.DME_01 == 0 ? 1 : 0;
        break;
    default: break;
    }
}

// Where the type shows each read-out in the present mode; false for none.
struct old_dme_place {
    bool on;
    float x, y;
};
void old_dme_layout(old_dme_place p[4])
{
    for (int i = 0; i < 4; i++) p[i] = {false, 0.0f, 0.0f};
    const int m = nav.DME_mode;
    auto set = [&](int i, float x, float y) { p[i] = {true, x, y}; };
    switch (ins_type) {
    case 454:
        if (m == 1) set(0, -76, 2);
        set(1, -76, -8);
        if (m != 1) set(2, -76, 2);
        set(3, -22, 2);
        break;
    case 235:
        if (m == 1) set(0, -76, -1), set(1, -22, -1);
        if (m == 2) set(2, -76, -1), set(3, -22, -1);
        break;
    case 237: set(1, -76, -1), set(2, -30, -1), set(3, 0, -1); break;
    case 236:
        if (m == 1) set(0, -35, 20), set(1, -35, 10);
        if (m == 2) set(2, -35, 20), set(3, -35, 10);
        break;
    case 238: set(1, -35, 20), set(2, -35, 10), set(3, 0, 10); break;
    default: break;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The heads
// ---------------------------------------------------------------------------

void OLD_update_rad_audiopanel()
{
    if (ins_type != 211 && ins_type != 212) return;
    if (!old_bus_powered()) return;
    // COM1, COM2, NAV1, NAV2, ADF1, ADF2, DME, Marker (-1)
    static constexpr int sel[8] = {10, 11, 0, 1, 2, 3, 5, -1};
    static constexpr float two_rows[8][2] = {{-17, 6}, {-17, -6}, {10, 6}, {10, -6}, {37, 6}, {37, -6}, {64, 6}, {64, -6}};
    const bool rows = ins_type == 211;
    for (int i = 0; i < 8; i++) {
        const float x = rows ? two_rows[i][0] : -78.0f + 22.0f * (float)i;
        const float y = rows ? two_rows[i][1] : 2.0f;
        if (old_button(x, y, 8.0f)) {
            if (sel[i] < 0)
                nav.marker_aud = nav.marker_aud ? 0 : 1;
            else
                nav.audio_sel = sel[i];
        }
        const bool pressed = sel[i] < 0 ? nav.marker_aud != 0 : nav.audio_sel == sel[i];
        if (pressed) old_piece(x, y, i);
    }
}

void OLD_update_navcomadf(int w, int is_nav, int is_com, int is_adf, int is_ff)
{
    if (!old_radio_powered()) return;
    if (w < 0 || w >= NAV_SLOTS) return;
    if (!is_nav && !is_com && is_adf) {
        if (is_ff)
            old_adf_flip_flop(w);
        else
            old_adf_plain(w);
    } else if (is_nav && is_com && is_adf) {
        old_combined();
    } else if (w <= 1) {
        old_nav_com(w, is_nav, is_com, is_ff);
    }
}

void OLD_update_xpndr(int manual_press)
{
    const old_xpn_face* face = nullptr;
    for (const old_xpn_face& f : old_xpn_faces)
        if (f.type == ins_type) face = &f;
    // ident: a click, or the press as a command, which does nothing more
    const bool ident = face && old_button(face->ident_x, face->ident_y, 8.0f);
    if (ident || manual_press != 0) update_XPNDR(1);
    if (manual_press != 0 || !face) return;
    const old_xpn_face& f = *face;

    // the mode knob works and shows unpowered
    stg.tran_mode = intlim(stg.tran_mode + ins_click_rocker(f.knob_x, f.knob_y, 10.0f), 0, 4);
    old_piece(f.knob_x, f.knob_y, stg.tran_mode);
    if (!old_radio_powered() || stg.tran_mode < 1) return;

    // the digits shown are those of the frame's start
    const int code = nav.transponder;
    int d[4] = {code / 1000 % 10, code / 100 % 10, code / 10 % 10, code % 10};
    for (int& k : d) k = std::abs(k);
    if (f.type == 239)
        old_xpn_digit_knobs(d);
    else if (f.type == 240)
        old_xpn_concentric(d);
    else
        old_xpn_keypad(d);
    old_xpn_reply_light(f);
}

void OLD_update_DME()
{
    if (!old_radio_powered()) return;
    const int t = ins_type;
    if (t != 235 && t != 236 && t != 237 && t != 238 && t != 454) return;
    const int charset = (t == 236 || t == 238) ? 113 : 112;

    if (t == 454 || t == 235 || t == 236) {
        const float cx = t == 236 ? 17.0f : 63.0f;
        const float cy = t == 454 ? -1.0f : (t == 235 ? -8.0f : -22.0f);
        const int v = ins_dual_knob(cx, cy);
        if (v != 0) NAVinc(&nav.Nfreq[5], v, std::abs(v));
    }
    old_dme_selectors();

    const int w = (t == 235 || t == 236) ? 5 : dme_nav_slot();
    const old_dme_texts txt = old_dme_read_outs(w);
    const std::string* text[4] = {&txt.freq, &txt.dist, &txt.speed, &txt.time};
    static constexpr float legend_dx[4] = {36.0f, 30.0f, 18.0f, 18.0f};
    old_dme_place p[4];
    old_dme_layout(p);
    for (int i = 0; i < 4; i++) {
        if (!p[i].on) continue;
        OLD_OGL_string(43, p[i].x * ins_size, p[i].y * ins_size, *text[i], 9999.9f, charset);
        old_piece(p[i].x + legend_dx[i] + 8.0f, p[i].y + 3.0f, i + 1);
    }
}
