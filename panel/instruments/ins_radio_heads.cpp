// The tuning heads of the radio stack: single and standby NAV, COM, NAV/COM
// and ADF heads, the combined NAV/COM/ADF heads with their receiver
// selector, and the DME heads with their read-outs. The heads draw only
// their moving parts (switches, buttons, lamps, digits) over the face.
#include "panel/instruments/instruments_local.h"

#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"

#include <cstdlib>

// ---------------------------------------------------------------------------
// Controls shared with the transponder
// ---------------------------------------------------------------------------

bool ins_avionics_powered() { return stg.avionics != 0 && tot_volt_avail() > 0.1f; }

bool but_bool(float x, float y, float s, int constant_drag)
{
    return but_mouse_region(x - s, y - s, x + s, y + s, constant_drag);
}

int ins_dual_knob(float cx, float cy)
{
    int d = (int)but_scroll(0, cx, cy, 5.0f, 2.0f, 2.0f, 0);
    if (d != 0) return d;
    const int inner_cursor = mnw.cursor_type;
    d = (int)but_scroll(0, cx, cy, 15.0f, 1.0f, 1.0f, 0);
    // over the inner knob its cursor wins over the ring's around it
    if (d == 0 && (inner_cursor == 2 || inner_cursor == 3)) mnw.cursor_type = inner_cursor;
    return d;
}

int ins_click_rocker(float cx, float cy, float h)
{
    if (!in_ins_box(cx - h, cy - h, cx + h, cy + h)) return 0;
    const int size = (panel_input_pass && mnw.mouse_clicked) ? 1 : 0;
    const float dx = mnw.mx - (cx * ins_size + mnw.win_x);
    const float dy = mnw.my - (cy * ins_size + mnw.win_y);
    if (dx + dy < 0.0f) {
        mnw.cursor_type = 2;
        return -size;
    }
    if (dx + dy > 0.0f) {
        mnw.cursor_type = 3;
        return size;
    }
    return 0;
}

int dme_nav_slot() { return nav.DME_01 == 1 ? 1 : 0; }

namespace {

// ---------------------------------------------------------------------------
// Digits
// ---------------------------------------------------------------------------

constexpr int RH_DIGIT_ROWS = 5;

// A MHz frequency (hundredths) as ddd.dd: a little over the stored
// hundredths, so that truncation always gives them back.
void rh_mhz(float x, float y, int freq)
{
    NUM_plot_number(x, y, (float)freq * 0.01f + 0.001f, 3, 2, 0, RH_DIGIT_ROWS);
}

void rh_khz(float x, float y, int freq) { NUM_plot_number(x, y, (float)freq, 3, 0, 0, RH_DIGIT_ROWS); }

// The underscore under ADF digit `digit` (1 hundreds ... 3 units) of the
// three digits from x.
void rh_underscore(float x, float y, int digit)
{
    NUM_plot_string(x + 6.0f * (float)(digit - 1), y, "_", RH_DIGIT_ROWS);
}

// ADF digit selection by the outer ring, 1 ... 3 wrapped; the inner knob
// steps the selected standby digit.
void rh_adf_knob(int delta, int* digit, int* freq)
{
    if (delta == 1 || delta == -1) {
        *digit += delta;
        if (*digit > 3) *digit = 1;
        if (*digit < 1) *digit = 3;
    } else if (delta == 2 || delta == -2) {
        // a selection a debugger or an old build left out of range starts
        // again at the hundreds
        if (*digit < 1 || *digit > 3) *digit = 1;
        ADFinc(freq, delta > 0 ? 1 : -1, *digit);
    }
}

void rh_swap(int* a, int* b)
{
    const int t = *a;
    *a = *b;
    *b = t;
}

int rh_clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// ---------------------------------------------------------------------------
// Combined NAV/COM/ADF heads (231, 474)
// ---------------------------------------------------------------------------

// The receiver the combined heads tune: 0 NAV1, 1 NAV2, 2 COM1, 3 COM2,
// 4 ADF1, 5 ADF2; and the ADF digit their knob steps (1 ... 3).
int rh_mode = 0;
int rh_combined_digit = 1;
// The digit every standby ADF head steps.
int rh_bc_digit = 1;

void rh_combined(bool power)
{
    const bool big = ins_type == 231;
    const float s = big ? 10.0f : 7.0f;
    const float sx[3] = {big ? -45.0f : -35.0f, big ? -18.0f : -13.0f, 9.0f};
    const float sy[2] = {big ? -6.0f : 1.0f, big ? -26.0f : -11.0f};
    const float fy = big ? 19.0f : 13.0f, fx1 = big ? -54.0f : -46.0f, fx2 = big ? 24.0f : 10.0f;
    const float tog_x = 0.0f, tog_y = big ? 18.0f : 14.0f, tog_s = big ? 8.0f : 6.0f;
    const float knob_x = big ? 54.0f : 37.0f, knob_y = big ? -18.0f : 0.0f;

    // the selector works unpowered; its lamp needs power
    for (int k = 0; k < 6; k++) {
        const float x = sx[k / 2], y = sy[k % 2];
        if (but_mouse_region(x - s, y - s, x + s, y + s, 0)) rh_mode = k;
        if (big) plot_ins_overlay(x, y, 0.0f, rh_mode == k ? 2 * k + 1 : 2 * k, 14.0f, 0, 0, 1);
        if (rh_mode == k && power) plot_ins_overlay(x, y, 0.0f, 0, 1.0f, 1, 0, 2);
    }
    if (big) plot_ins_overlay(tog_x, tog_y, 0.0f, but_bool(tog_x, tog_y, tog_s, 1) ? 13 : 12, 14.0f, 0, 0, 1);
    if (!power) return;

    const int delta = ins_dual_knob(knob_x, knob_y);
    int *act, *sby;
    if (rh_mode <= 1) {
        act = &nav.Nfreq[rh_mode];
        sby = &nav.NfreqSTDBY[rh_mode];
        if (delta != 0) NAVinc(sby, delta, std::abs(delta));
        rh_mhz(fx1, fy, *act);
        rh_mhz(fx2, fy, *sby);
    } else if (rh_mode <= 3) {
        act = &nav.Cfreq[rh_mode - 2];
        sby = &nav.CfreqSTDBY[rh_mode - 2];
        if (delta != 0) COMinc(sby, delta, std::abs(delta));
        rh_mhz(fx1, fy, *act);
        rh_mhz(fx2, fy, *sby);
    } else {
        act = &nav.Nfreq[rh_mode - 2];
        sby = &nav.NfreqSTDBY[rh_mode - 2];
        rh_adf_knob(delta, &rh_combined_digit, sby);
        rh_khz(fx1, fy, *act);
        rh_khz(fx2, fy, *sby);
        rh_underscore(fx2, fy - 2.0f, rh_combined_digit);
    }
    // the digits of this frame were drawn before the swap
    if (but_mouse_region(tog_x - tog_s, tog_y - tog_s, tog_x + tog_s, tog_y + tog_s, 0)) rh_swap(act, sby);
}

// ---------------------------------------------------------------------------
// DME read-out
// ---------------------------------------------------------------------------

struct rh_dme_fields {
    float frq[2], dis[2], spd[2], tim[2];
    bool has_frq, has_dis, has_spd, has_tim;
};

// Which fields a DME head shows where, by its type and the DME mode; a mode
// outside the head's own values shows none.
rh_dme_fields rh_dme_layout(int type, int mode)
{
    rh_dme_fields f{};
    auto put = [](float* p, bool* has, float x, float y) {
        p[0] = x;
        p[1] = y;
        *has = true;
    };
    switch (type) {
    case 237:
        put(f.dis, &f.has_dis, -76, 4);
        put(f.spd, &f.has_spd, -28, 4);
        put(f.tim, &f.has_tim, 2, 4);
        break;
    case 235:
        if (mode == 1) {
            put(f.frq, &f.has_frq, -76, 4);
            put(f.dis, &f.has_dis, -22, 4);
        } else if (mode == 2) {
            put(f.spd, &f.has_spd, -76, 4);
            put(f.tim, &f.has_tim, -22, 4);
        }
        break;
    case 454:
        if (mode == 0 || mode == 2) {
            put(f.dis, &f.has_dis, -76, -4);
            put(f.spd, &f.has_spd, -76, 10);
            put(f.tim, &f.has_tim, -22, 10);
        } else if (mode == 1) {
            put(f.frq, &f.has_frq, -76, 10);
            put(f.dis, &f.has_dis, -76, -4);
            put(f.tim, &f.has_tim, -22, 10);
        }
        break;
    case 238:
        put(f.dis, &f.has_dis, -32, 24);
        put(f.tim, &f.has_tim, -32, 12);
        break;
    case 236:
        if (mode == 1) {
            put(f.frq, &f.has_frq, -32, 24);
            put(f.dis, &f.has_dis, -32, 12);
        } else if (mode == 2) {
            put(f.spd, &f.has_spd, -32, 24);
            put(f.tim, &f.has_tim, -32, 12);
        }
        break;
    default: break;
    }
    return f;
}

// The read-out of receiver slot w: its unit labels always, the distance,
// speed and time only with a station.
void rh_dme_readout(int w)
{
    const rh_dme_fields f = rh_dme_layout(ins_type, nav.DME_mode);
    const bool station = nav.has_dme[w] != 0;
    if (f.has_frq) {
        rh_mhz(f.frq[0], f.frq[1], nav.Nfreq[w]);
        plot_ins_overlay(f.frq[0] + 42.0f, f.frq[1] - 1.0f, 0.0f, 5, 6.0f, 1, 0, 2);
    }
    if (f.has_dis) {
        if (station) NUM_plot_number(f.dis[0], f.dis[1], nav.dme_dist_nm[w], 4, 1, 0, RH_DIGIT_ROWS);
        plot_ins_overlay(f.dis[0] + 40.0f, f.dis[1] - 1.0f, 0.0f, 3, 6.0f, 1, 0, 2);
    }
    if (f.has_spd) {
        if (station) NUM_plot_number(f.spd[0], f.spd[1], nav.dme_speed[w], 3, 0, 0, RH_DIGIT_ROWS);
        plot_ins_overlay(f.spd[0] + 22.0f, f.spd[1] - 1.0f, 0.0f, 2, 6.0f, 1, 0, 2);
    }
    if (f.has_tim) {
        if (station) NUM_plot_number(f.tim[0], f.tim[1], nav.dme_time[w], 3, 0, 0, RH_DIGIT_ROWS);
        plot_ins_overlay(f.tim[0] + 24.0f, f.tim[1] - 1.0f, 0.0f, 4, 6.0f, 1, 0, 2);
    }
}

// ---------------------------------------------------------------------------
// DME heads with switches (235, 237, 454)
// ---------------------------------------------------------------------------

void rh_dme_switched(bool power)
{
    if (power && (ins_type == 235 || ins_type == 454)) {
        const int delta = ins_dual_knob(64.0f, ins_type == 235 ? -7.0f : -5.0f);
        if (delta != 0) NAVinc(&nav.Nfreq[5], delta, std::abs(delta));
    }
    if (ins_type == 237) {
        if (but_mouse_region(46, -8, 62, 8, 0)) nav.DME_01 = 0;
        if (but_mouse_region(62, -8, 78, 8, 0)) nav.DME_01 = 1;
        plot_ins_overlay(62, 0, 0.0f, dme_nav_slot(), 2.0f, 0, 0, 1);
    } else if (ins_type == 235) {
        if (but_mouse_region(26, -7, 38, 5, 0)) nav.DME_mode = 1;
        if (but_mouse_region(38, -7, 50, 5, 0)) nav.DME_mode = 2;
        plot_ins_overlay(38, 1, 0.0f, rh_clamp(nav.DME_mode - 1, 0, 1), 2.0f, 0, 0, 1);
    } else if (ins_type == 454) {
        if (but_mouse_region(12, -2, 24, 10, 0)) nav.DME_mode = 0;
        if (but_mouse_region(24, -2, 36, 10, 0)) nav.DME_mode = 1;
        if (but_mouse_region(36, -2, 48, 10, 0)) nav.DME_mode = 2;
        // the strip's last two cells are the other switch's
        plot_ins_overlay(30, 8, 0.0f, rh_clamp(nav.DME_mode, 0, 2), 5.0f, 0, 0, 1);
        if (but_mouse_region(18, -12, 30, 0, 0)) nav.DME_01 = 0;
        if (but_mouse_region(30, -12, 42, 0, 0)) nav.DME_01 = 1;
        plot_ins_overlay(30, -3, 0.0f, dme_nav_slot() + 3, 5.0f, 0, 0, 1);
    }
}

// ---------------------------------------------------------------------------
// Single, standby and BC DME heads (215-230, 236, 238)
// ---------------------------------------------------------------------------

enum { RH_NAV,
       RH_COM,
       RH_ADF,
       RH_DME,
       RH_PARTS };

struct rh_part {
    bool present;
    float disp_x, disp_y;  // active digits (standby 10 below)
    float knob_x, knob_y;
};

void rh_single(int w, int is_nav, int is_com, int is_adf, int is_dme, int is_ff, bool power)
{
    const bool ff = is_ff != 0;
    const bool both = is_nav && is_com;
    const float bx = ff ? -10.0f : 0.0f, by = ff ? 12.0f : 0.0f;
    const float kx = ff ? 6.0f : 0.0f, ky = ff ? -8.0f : 0.0f;
    rh_part p[RH_PARTS];
    p[RH_NAV] = {is_nav != 0, -13 + bx + (both ? 40.0f : 0.0f), 14 + by, 9 + kx + (both ? 40.0f : 0.0f), -14 + ky};
    p[RH_COM] = {is_com != 0, -13 + bx + (both ? -39.0f : 0.0f), 14 + by, 9 + kx + (both ? -39.0f : 0.0f), -14 + ky};
    p[RH_ADF] = {is_adf != 0, -6.0f + (ff ? -4.0f : 0.0f), 8.0f + (ff ? 17.0f : 0.0f), ff ? 15.0f : 0.0f,
                 ff ? -22.0f : -10.0f};
    p[RH_DME] = {is_dme != 0, 0.0f, 0.0f, 15.0f, -22.0f};

    // knobs, with or without power
    if (p[RH_NAV].present) {
        const int d = ins_dual_knob(p[RH_NAV].knob_x, p[RH_NAV].knob_y);
        if (d != 0) NAVinc(ff ? &nav.NfreqSTDBY[w] : &nav.Nfreq[w], d, std::abs(d));
    }
    if (p[RH_COM].present) {
        const int d = ins_dual_knob(p[RH_COM].knob_x, p[RH_COM].knob_y);
        if (d != 0) COMinc(ff ? &nav.CfreqSTDBY[w] : &nav.Cfreq[w], d, std::abs(d));
    }
    if (p[RH_DME].present) {
        const int d = ins_dual_knob(p[RH_DME].knob_x, p[RH_DME].knob_y);
        if (d != 0) NAVinc(&nav.Nfreq[w], d, std::abs(d));
    }
    if (p[RH_ADF].present) {
        if (ff) {
            rh_adf_knob(ins_dual_knob(p[RH_ADF].knob_x, p[RH_ADF].knob_y), &rh_bc_digit, &nav.NfreqSTDBY[w]);
        } else {
            // a rocker a digit; stepping by 0 keeps a stored value to three digits
            for (int digit = 1; digit <= 3; digit++) {
                const float x = p[RH_ADF].knob_x + 18.0f * (float)(digit - 2);
                ADFinc(&nav.Nfreq[w], ins_click_rocker(x, p[RH_ADF].knob_y, 8.0f), digit);
            }
        }
    }

    if (ff) {
        // mode (power) switches: both parts of a NAV/COM head drive the one flag
        for (int k = 0; k < RH_PARTS; k++) {
            if (!p[k].present) continue;
            const int top = k == RH_ADF ? 3 : 2;
            const float x = p[k].knob_x - 35.0f, y = p[k].knob_y;
            plot_ins_overlay(x, y, 0.0f, rh_clamp(nav.power[w], 0, top), k == RH_ADF ? 8.0f : 7.0f, 0, 0, 1);
            nav.power[w] = rh_clamp(nav.power[w] + ins_click_rocker(x, y, 10.0f), 0, top);
        }
        // store and test buttons only move
        for (const float dy : {9.0f, -7.0f})
            for (int k = 0; k < RH_PARTS; k++) {
                if (!p[k].present) continue;
                const float x = p[k].knob_x - 16.0f, y = p[k].knob_y + dy;
                const int adf = k == RH_ADF ? 1 : 0;
                plot_ins_overlay(x, y, 0.0f, (but_bool(x, y, 6.0f, 1) ? 6 : 5) + adf, 7.0f + (float)adf, 0, 0, 1);
            }
        for (int k = 0; k < RH_PARTS; k++) {
            if (!p[k].present) continue;
            const float x = p[k].knob_x + 11.0f, y = p[k].knob_y + 41.0f;
            const bool click = but_mouse_region(x - 6.0f, y - 6.0f, x + 6.0f, y + 6.0f, 0);
            if (k == RH_DME) {
                // 236: own frequency and distance or speed and time; 238: NAV 1 or NAV 2
                if (ins_type == 236) {
                    plot_ins_overlay(x, y, 0.0f, nav.DME_mode == 2 ? 3 : 4, 7.0f, 0, 0, 1);
                    if (click) nav.DME_mode = nav.DME_mode == 1 ? 2 : 1;
                } else {
                    plot_ins_overlay(x, y, 0.0f, dme_nav_slot() == 1 ? 3 : 4, 7.0f, 0, 0, 1);
                    if (click) nav.DME_01 = dme_nav_slot() == 1 ? 0 : 1;
                }
                continue;
            }
            const int adf = k == RH_ADF ? 1 : 0;
            plot_ins_overlay(x, y, 0.0f, (but_bool(x, y, 6.0f, 1) ? 3 : 4) + adf, 7.0f + (float)adf, 0, 0, 1);
            if (!click) continue;
            if (k == RH_COM)
                rh_swap(&nav.Cfreq[w], &nav.CfreqSTDBY[w]);
            else
                rh_swap(&nav.Nfreq[w], &nav.NfreqSTDBY[w]);
        }
    }

    if (!power) return;
    // what the knobs and swaps of this frame did shows at once
    const float below = 10.0f;
    if (p[RH_NAV].present) {
        rh_mhz(p[RH_NAV].disp_x, p[RH_NAV].disp_y, nav.Nfreq[w]);
        if (ff) rh_mhz(p[RH_NAV].disp_x, p[RH_NAV].disp_y - below, nav.NfreqSTDBY[w]);
    }
    if (p[RH_COM].present) {
        rh_mhz(p[RH_COM].disp_x, p[RH_COM].disp_y, nav.Cfreq[w]);
        if (ff) rh_mhz(p[RH_COM].disp_x, p[RH_COM].disp_y - below, nav.CfreqSTDBY[w]);
    }
    if (p[RH_ADF].present) {
        rh_khz(p[RH_ADF].disp_x, p[RH_ADF].disp_y, nav.Nfreq[w]);
        if (ff) {
            rh_khz(p[RH_ADF].disp_x, p[RH_ADF].disp_y - below, nav.NfreqSTDBY[w]);
            rh_underscore(p[RH_ADF].disp_x, p[RH_ADF].disp_y - 12.0f, rh_bc_digit);
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// The heads
// ---------------------------------------------------------------------------

void update_NAV_COM_ADF(int w, int is_nav, int is_com, int is_adf, int is_dme, int is_ff)
{
    if (w < 0 || w >= NAV_SLOTS) w = 0;
    const bool combined = is_nav && is_com && is_adf;
    bool power = ins_avionics_powered();
    if (combined) {
        rh_combined(power);
        return;
    }
    if (is_dme)
        power = power && nav.power[5] != 0;
    else
        power = power && nav.power[w] != 0;
    if (is_dme && !is_ff)
        rh_dme_switched(power);
    else
        rh_single(w, is_nav, is_com, is_adf, is_dme, is_ff, power);
    if (is_dme && power) rh_dme_readout(w);
}
