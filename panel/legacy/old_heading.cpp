// The legacy heading instruments: directional gyros, HSIs and the compass
// cards of the electronic displays, with heading bug, lubber mark, course
// and DME read-outs and the drift, heading-bug and course knobs; the course
// pointer, deviation bar, TO/FROM arrow and glide slope over them; and the
// stand-alone heading-bug knob.
#include "panel/legacy/legacy_local.h"

#include <cmath>

#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "records/rec_stg.h"

namespace {

constexpr float OLD_DEGTORAD = 0.017453292519943295f;

// The receiver slot of a table row: a slot, none, or the HSI source
// selector's.
constexpr int OLD_RX_NONE = -1;
constexpr int OLD_RX_SEL = -2;

int old_rx_slot(int s) { return s == OLD_RX_SEL ? glass_hsi_slot(nav.HSIsel) : s; }

// ---------------------------------------------------------------------------
// What each type shows
// ---------------------------------------------------------------------------

// A card instrument: the heading entry turning it, glass or mechanical, the
// card style (0 the heading tape) and the receiver of its read-outs, course
// marker and course knob.
struct old_dg_kind {
    int lo, hi;
    int entry, glass, style, rx;
};
constexpr old_dg_kind old_dg_kinds[] = {
    {109, 109, 0, 0, 2, OLD_RX_NONE},
    {479, 479, 0, 0, 2, OLD_RX_NONE},
    {110, 112, 1, 0, 2, 0},
    {113, 115, 1, 0, 2, 1},
    {116, 118, 1, 0, 2, OLD_RX_SEL},
    {119, 121, 1, 1, 2, OLD_RX_NONE},
    {167, 167, 1, 1, 0, OLD_RX_SEL},
    {168, 169, 1, 1, 2, OLD_RX_NONE},
    {185, 187, 1, 1, 4, OLD_RX_NONE},
    {371, 373, 1, 1, 4, OLD_RX_NONE},
    {188, 188, 1, 1, 2, OLD_RX_NONE},
    {191, 191, 1, 1, 2, OLD_RX_NONE},
};
// Any other code: a mechanical card on NAV 1.
constexpr old_dg_kind old_dg_other = {0, 0, 1, 0, 2, 0};

const old_dg_kind& old_dg_kind_of(int c)
{
    for (const old_dg_kind& k : old_dg_kinds)
        if (c >= k.lo && c <= k.hi) return k;
    return old_dg_other;
}

// The knobs of the mechanical types: the drift or course knob at (-x, y),
// the heading-bug knob at (x, y).
struct old_dg_knobs {
    int c1, c2, c3;
    float x, y;
};
constexpr old_dg_knobs old_dg_knob_places[] = {
    {109, 109, 109, 48, -56},
    {479, 479, 479, 49, -56},
    {110, 113, 116, 55, -59},
    {111, 114, 117, 55, -57},
    {112, 115, 118, 55, -72},
};

// The DME and course read-outs of the BC and HM HSIs.
struct old_dg_readout {
    int c1, c2, c3;
    float dme_x, dme_y, crs_x, crs_y;
    int charset;
};
constexpr old_dg_readout old_dg_readouts[] = {
    {111, 114, 117, -46, 60, 30, 60, 113},
    {112, 115, 115, -56, 67, 40, 67, 114},
    {118, 118, 118, -56, 73, 40, 73, 114},
};

// The types the course, deviation and glide-slope pieces serve: glass or
// mechanical pieces, the glide-slope pointers' offset from the centre and
// the receiver.
struct old_lg_kind {
    int lo, hi;
    int glass;
    float g;
    int rx;
};
constexpr old_lg_kind old_lg_kinds[] = {
    {110, 112, 0, 60, 0},
    {113, 115, 0, 60, 1},
    {116, 118, 0, 60, OLD_RX_SEL},
    {119, 121, 1, 60, OLD_RX_SEL},
    {168, 169, 1, 60, OLD_RX_SEL},
    {173, 174, 1, 0, OLD_RX_SEL},
    {185, 187, 1, 80, OLD_RX_SEL},
    {371, 373, 1, 80, OLD_RX_SEL},
    {188, 188, 1, 60, OLD_RX_SEL},
    {191, 191, 1, 60, OLD_RX_SEL},
};

// A heading shown as a three-digit read-out: 0 ... 360.
float old_shown_deg(float h) { return fltwrap(old_finite(h), 0.0f, 360.0f); }

// A marker of the heading tape for a heading `d` degrees off the tape's
// centre, hidden past the tape's ends.
void old_tape_marker(float d, int piece)
{
    const float x = -1.2f * fltwrap(old_finite(d), -180.0f, 180.0f);
    if (x >= -49.0f && x <= 49.0f) OLD_plot_INS_needle(x, -10.0f, 0.0f, piece);
}

void old_dg_readout_of(int c, int rx)
{
    const float z = ins_size;
    for (const old_dg_readout& r : old_dg_readouts) {
        if (c != r.c1 && c != r.c2 && c != r.c3) continue;
        if (nav.has_dme[rx])
            OLD_OGL_number(43, r.dme_x * z, r.dme_y * z, old_hold(nav.dme_dist_nm[rx], 0.0f, 99.0f), 3, 1, 0,
                           r.charset);
        OLD_OGL_number(43, r.crs_x * z, r.crs_y * z, old_shown_deg(nav.OBS_mag[rx]), 3, 0, 0, r.charset);
        return;
    }
}

// The knobs of a mechanical card; false when the instrument ends with them
// (the directional gyros show no course).
bool old_dg_knobs_of(int c, int rx)
{
    for (const old_dg_knobs& k : old_dg_knob_places) {
        if (c != k.c1 && c != k.c2 && c != k.c3) continue;
        if (c == 109 || c == 479) {
            update_rhe(-k.x, k.y, 519);
            if (c == 479) return false;
        }
        update_rhe(k.x, k.y, 478);
        if (c == 109) return false;
        update_rhe(-k.x, k.y, rx == 0 ? 42 : rx == 1 ? 43
                                                     : 375);
        return true;
    }
    return true;
}

}  // namespace

void OLD_update_DG_HSI()
{
    const int c = ins_type;
    const old_dg_kind& k = old_dg_kind_of(c);
    if (k.glass && !old_efis_powered()) return;
    const float z = ins_size;
    const float h = old_finite(flt[0].psi_ind_mag[k.entry]);
    const float bug = old_finite(nav.hdg_hold_mag);
    const int rx = old_rx_slot(k.rx);

    if (c == 168) {
        // the arc view: the card's upper half, 30 pixels lower
        mnw.win_y -= 30.0f;
        OGL_scissors(-100.0f, 0.0f, 200.0f, 100.0f);
    }
    if (k.style == 0) {
        OLD_plot_solid_tape(2, 0.0f, 0.0f, h);
        old_tape_marker(h - bug, 22);
        old_tape_marker(h - nav.OBS_mag[rx], 49);
        OLD_OGL_number(43, -9.0f, 15.0f, old_shown_deg(h), 3, 0, 0, 110);
        return;
    }

    const float R = OLD_plot_DG(h, k.style, k.glass) / z;
    const float b = bug - h;
    const float r = R - 3.0f;
    OLD_plot_INS_needle(r * std::sin(b * OLD_DEGTORAD), r * std::cos(b * OLD_DEGTORAD), b, k.glass ? 22 : 21);
    OLD_plot_INS_needle(0.0f, 1.02f * R, 0.0f, k.glass ? 20 : 19);
    if (c == 168 || c == 169) OLD_OGL_number(43, -8.0f * z, 60.0f * z, old_shown_deg(h), 3, 0, 0, 110);
    if (rx >= 0) old_dg_readout_of(c, rx);
    if (!k.glass && !old_dg_knobs_of(c, rx)) return;
    if (c == 168) OGL_scissors_end();
    OLD_update_loc_gls(h);
}

void OLD_update_loc_gls(float psi_mag)
{
    const int c = ins_type;
    const old_lg_kind* k = nullptr;
    for (const old_lg_kind& l : old_lg_kinds)
        if (c >= l.lo && c <= l.hi) k = &l;
    if (!k) {
        MACIBM_alert(0, "Bad OLD_update_loc_gls ins_type!", "", "", "", ALERT_FATAL);
        return;
    }
    const int rx = old_rx_slot(k->rx);
    const int gl = k->glass;
    float d = old_hold(nav.hdef_dots[rx], -5.0f, 5.0f) * (gl ? 11.0f : 8.0f);
    float v = -old_hold(nav.vdef_dots[rx], -5.0f, 5.0f) * 17.0f;
    if (gl && flt[0].fail_stat[7] == 6) return;
    if (!stg.avionics || !(tot_volt_avail() > 0.1f)) {
        // without avionics power the mechanical bar and pointers stand centred
        if (gl) return;
        d = v = 0.0f;
    }

    const float z = ins_size, g = k->g;
    if (c == 173 || c == 174) {
        OLD_plot_INS_handle(0.0f, 0.0f, 0);
    } else if (gl && c != 168) {
        // the glide-slope scales are the elements' own piece
        ins_type = 174;
        OLD_plot_INS_handle(-g * z, 0.0f, 0);
        OLD_plot_INS_handle(g * z, 0.0f, 0);
        ins_type = c;
    }
    if (c == 173) {
        OLD_plot_INS_needle(d, 0.0f, 0.0f, 50);
        return;
    }
    if (c == 174) {
        OLD_plot_INS_needle(0.0f, v, 0.0f, 26);
        return;
    }
    if (c == 168) return;

    const float a = old_finite(psi_mag) - old_finite(nav.OBS_mag[rx]);
    const float co = std::cos(a * OLD_DEGTORAD), si = std::sin(a * OLD_DEGTORAD);
    OLD_plot_INS_needle(0.0f, 0.0f, -a, 29 + gl);
    OLD_plot_INS_needle(d * co, d * si, -a, 31 + gl);
    const int ntf = nav.ntf[rx];
    if (ntf == 1) OLD_plot_INS_needle(15.0f * (co - si), 15.0f * (si + co), -a, 23 + gl);
    if (ntf == 2) OLD_plot_INS_needle(15.0f * (co + si), 15.0f * (si - co), 180.0f - a, 23 + gl);
    if (nav.nav_type[rx] != 4) return;
    if (ntf == 0) {
        OLD_plot_INS_needle(-g, 0.0f, 0.0f, 33 + gl);
        OLD_plot_INS_needle(g, 0.0f, 0.0f, 33 + gl);
    } else {
        OLD_plot_INS_needle(-g, v, 0.0f, 25 + gl);
        OLD_plot_INS_needle(g, v, 0.0f, 27 + gl);
    }
}

void OLD_update_heading_bug() { update_rhe(0.0f, 0.0f, 478); }
