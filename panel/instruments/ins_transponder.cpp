// The transponder heads: the mode selector, the code by digit knobs, a
// concentric knob or a keypad, ident and the reply lamp. The world step
// times the lamp out; a head only starts it.
#include "panel/instruments/instruments_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_stg.h"

namespace {

struct xp_face {
    int type;
    float ident_x, ident_y;  // ident button, half-size 8
    float lamp_x, lamp_y;    // reply lamp, 8 x 8 pixels at any size
    float power_x, power_y;  // mode selector, half-size 10
    int mode_frames;         // frames of overlay layer 1
    bool has_alt, has_test;  // selector positions of their own for 3 and 4
};

const xp_face xp_faces[] = {
    {239, -68, 8, -66, -6, 62, -2, 4, false, true},
    {240, 0, -13, -34, -31, -19, -20, 8, true, false},
    {241, 17, -15, -16, 21, 50, -17, 5, true, true},
    {475, 4, -9, 4, 8, 27, -5, 4, false, true},
};

// The BC face's select switch (it only shows where it stands), its
// underlined digit (0 the thousands), and the keypads' entry position.
int xp_which_tran = 0;
int xp_bc_digit = 0;
int xp_key_digit = 0;

constexpr float XP_DIGIT_ROWS = 4;

int xp_clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The selector frame of mode m on a face.
int xp_selector_frame(const xp_face& f, int m)
{
    if (!f.has_test && m == 4) m = 3;
    if (!f.has_alt && (m == 3 || m == 4)) m -= 1;
    return m;
}

// One code digit as a one-digit read-out: 0 shows the leading-zero cell.
void xp_digit(float x, float y, int d) { NUM_plot_number(x, y, (float)d, 1, 0, 0, (int)XP_DIGIT_ROWS); }

// The lamp rules of an ident press and the selector's test position.
void xp_lamp_timing(bool ident, bool test)
{
    if (ident) {
        stg.tran_wink_time_left = 5.0f;
        stg.tran_ID = 1;
    }
    if (test) stg.tran_wink_time_left = 5.0f;
    // the test position holds the lamp lit while the head is called
    if (stg.tran_mode == 4) stg.tran_wink_time_left = 1.0f;
}

void xp_keypad(const xp_face& f, int xpn[4])
{
    const bool hm = f.type == 241;
    const float s = hm ? 7.0f : 5.0f;
    const float col[3] = {hm ? -30.0f : -41.0f, hm ? -16.0f : -27.0f, hm ? -2.0f : -13.0f};
    const float row[3] = {hm ? 11.0f : 10.0f, hm ? -4.0f : 0.0f, hm ? -19.0f : -10.0f};  // top first
    // keys 1 ... 7, 0, clear, row by row
    const int value[9] = {1, 2, 3, 4, 5, 6, 7, 0, -1};
    for (int k = 0; k < 9; k++) {
        if (!but_bool(col[k % 3], row[k / 3], s, 0)) continue;
        if (value[k] < 0) {
            xp_key_digit = 0;
        } else {
            xp_key_digit = xp_clamp(xp_key_digit, 0, 3);
            xpn[xp_key_digit] = value[k];
            xp_key_digit = (xp_key_digit + 1) % 4;
        }
    }
    const float dy = hm ? 12.0f : 8.0f;
    const float dx0 = hm ? 27.0f : 12.0f;
    for (int i = 0; i < 4; i++) xp_digit(dx0 + 8.0f * (float)i, dy, xpn[i]);
    nav.transponder = 1000 * xpn[0] + 100 * xpn[1] + 10 * xpn[2] + xpn[3];
}

}  // namespace

void update_XPNDR(int manual_press)
{
    if (manual_press != 0) {
        xp_lamp_timing(true, false);
        return;
    }
    const xp_face* face = nullptr;
    for (const xp_face& f : xp_faces)
        if (f.type == ins_type) face = &f;
    if (!face) return;
    const xp_face& f = *face;
    const bool bc = f.type == 240;

    // ident, the BC face's buttons and switch, and the selector work and
    // show unpowered
    const bool ident = but_bool(f.ident_x, f.ident_y, 8.0f, 1);
    bool test = false;
    if (bc) {
        plot_ins_overlay(f.ident_x, f.ident_y, 0.0f, ident ? 7 : 6, 8.0f, 0, 0, 1);
        test = but_bool(0.0f, -29.0f, 8.0f, 1);
        plot_ins_overlay(0.0f, -29.0f, 0.0f, test ? 7 : 6, 8.0f, 0, 0, 1);
        xp_which_tran = xp_clamp(xp_which_tran + ins_click_rocker(28.0f, 22.0f, 10.0f), 0, 1);
        plot_ins_overlay(28.0f, 22.0f, 0.0f, xp_which_tran == 1 ? 5 : 4, 8.0f, 0, 0, 1);
    }
    stg.tran_mode = xp_clamp(stg.tran_mode + ins_click_rocker(f.power_x, f.power_y, 10.0f), 0, 4);
    plot_ins_overlay(f.power_x, f.power_y, 0.0f, xp_selector_frame(f, stg.tran_mode), (float)f.mode_frames, 0,
                     0, 1);
    xp_lamp_timing(ident, test);

    if (!ins_avionics_powered() || stg.tran_mode <= 0) return;

    if (stg.tran_alpha > 0.01f) {
        const float lx = f.lamp_x * ins_size, ly = f.lamp_y * ins_size;
        OGL_2dquad(ins_index + PANEL_OVERLAY_TEX + VEH_INS, 42, stg.tran_alpha, lx - 4.0f, ly - 4.0f, 0.0f, 0.0f,
                   lx - 4.0f, ly + 4.0f, 0.0f, 1.0f, lx + 4.0f, ly + 4.0f, 0.5f, 1.0f, lx + 4.0f, ly - 4.0f, 0.5f,
                   0.0f, 1, OGL_AL_BLEND);
    }

    const int code = nav.transponder;
    int xpn[4] = {code / 1000 % 10, code / 100 % 10, code / 10 % 10, code % 10};
    if (f.type == 239) {
        // the digits shown are those read before the knobs: a click shows
        // next frame; a step of 0 still brings an 8 or 9 into 0 ... 7
        for (int k = 0; k < 4; k++) {
            XPNinc(&nav.transponder, ins_click_rocker(-37.0f + 23.0f * (float)k, -11.0f, 10.0f), k + 1);
            xp_digit(-38.0f + 23.0f * (float)k, 10.0f, xpn[k]);
        }
    } else if (bc) {
        const int delta = ins_dual_knob(16.0f, -21.0f);
        xp_bc_digit = xp_clamp(xp_bc_digit, 0, 3);
        if (delta == 1 || delta == -1) xp_bc_digit = (xp_bc_digit + delta + 4) % 4;
        if (delta == 2 || delta == -2) XPNinc(&nav.transponder, delta > 0 ? 1 : -1, xp_bc_digit + 1);
        for (int k = 0; k < 4; k++) xp_digit(-25.0f + 10.0f * (float)k, 17.0f, xpn[k]);
        NUM_plot_string(-25.0f + 10.0f * (float)xp_bc_digit, 15.0f, "_", (int)XP_DIGIT_ROWS);
    } else {
        xp_keypad(f, xpn);
    }
}
