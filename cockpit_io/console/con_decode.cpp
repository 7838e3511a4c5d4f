// The console decoder's first half: the nine analog channels, the yoke, the
// toe brakes and the throttle-quadrant layouts.
#include "cockpit_io/console/con_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"

namespace {

// The channel an identifier carries, or -1.
int con_channel(uint8_t id, uint8_t value)
{
    switch (id) {
    case 0x85: return 0;
    case 0x89: return 1;
    case 0x84: return 2;
    case 0x88: return 3;
    // A value of 123 on 0x83 gives -1, so that sample is dropped and channel 4 keeps its last
    // reading.
    case 0x83: return value == 123 ? -1 : 4;
    case 0x87: return 5;
    case 0x80: return 6;
    case 0x81: return 7;
    case 0x82: return mnw.eq_ped_wibrk ? 8 : -1;
    default: return -1;
    }
}

// The yoke buttons' values, by button 0 ... 8.
constexpr int con_yoke_button[9] = {10, 12, 11, 2, 0, 3, 1, 5, 7};

// Runs for every byte pair, whatever its identifier, so a held trim button keeps moving the trim
// while other controls are being reported.
void con_yoke(uint8_t id, uint8_t value, int ch)
{
    if (id == 0xD8) nav.mode_alt_ = 17;
    if (id == 0xC8) nav.mode_alt_ = 9;
    if (id == 0x9B)
        for (int b = 0; b < 9; b++)
            if (con_yoke_button[b] == value) mnw.n_button_pressed[b] = 1;
    if (id == 0xD0) con_st.trimming_dn = 1;
    if (id == 0xC0) con_st.trimming_dn = 0;
    if (id == 0xD1) con_st.trimming_up = 1;
    if (id == 0xC1) con_st.trimming_up = 0;

    // A flight start sets the clock back: no time has passed then.
    float dt = mnw.totl_time - con_st.prev_time;
    if (dt < 0.0f) dt = 0.0f;
    con_st.prev_time = mnw.totl_time;
    // The trim moves with elapsed time, not with the number of pairs: a rate of 1 over 0.1 s gives
    // 0.005. Further pairs decoded at the same totl_time see dt = 0 and add nothing.
    const float step = veh[0].elev_trim_speedrat * dt * 0.05f;
    if (con_st.trimming_dn) flt[0].elev_trim -= step;
    if (con_st.trimming_up) flt[0].elev_trim += step;
    // Trimming by hand drops any positive mode_fdir to 0. Zeroing it here means the key is sent
    // once, not again for each pair of the same hold.
    if ((con_st.trimming_dn || con_st.trimming_up) && nav.mode_fdir > 0) {
        nav.mode_fdir = 0;
        platform_imports.handlekey(2, mnw.key[9]);
    }

    // Channels 0 to 5 belong to the quadrant. The trim code has to stand above this return,
    // because the trim identifiers carry no channel and arrive with ch = -1.
    if (ch < 6) return;
    const float lo = mnw.PFC_thro_min[ch], hi = mnw.PFC_thro_max[ch];
    float c = 0.0f;
    // Maps the recorded range to -1 ... 1: with lo 20 and hi 220, raw 120 gives 0 and raw 20 gives
    // -1. An empty range would divide by zero, so c stays centred at 0.
    if (lo != hi) c = fltlim(2.0f * (con_st.flt_dat[ch] - lo) / (hi - lo) - 1.0f, -1.0f, 1.0f);
    if (ch == 6 && !net.getting_roll) mnw.YK_roll = JOY_curve(c, 1);
    if (ch == 7 && !net.getting_ptch) mnw.YK_ptch = JOY_curve(c, 0);
    if (ch == 8 && !net.getting_hdng) mnw.YK_hdng = JOY_curve(c, 2);
}

// Higher raw means less brake: 110 and above give 0, 90 gives 0.5, 70 and below give 1.
float con_brake(uint8_t value) { return fltlim(((float)value - 110.0f) * -0.025f, 0.0f, 1.0f); }

// A lever's position 0 ... 1 from its raw value: higher raw, lower lever.
float con_lever(int ch, float raw)
{
    if (mnw.is_veritor) return fltlim((127.0f - raw) / 127.0f, 0.0f, 1.0f);
    const float lo = mnw.PFC_thro_min[ch], hi = mnw.PFC_thro_max[ch];
    // With no recorded travel there is nothing to scale by, so the lever reads as half.
    if (lo == hi) return 0.5f;
    // The 1.1 stretch gives 5 percent of slack at both ends, so a lever reaches exactly 0 or 1
    // slightly before its recorded extreme. Raw hi gives -0.05 and raw lo gives 1.05, both then
    // limited.
    const float v = 1.1f * (hi - raw) / (hi - lo) - 0.05f;
    return fltlim(fltlim(v, -0.05f, 1.05f), 0.0f, 1.0f);
}

void con_throttle(int e, float v, bool reversing_kind)
{
    const veh_struct& a = veh[0];
    // The reverse limit applies only on layouts with a reverse lever, and only while this engine's
    // prop mode is already 3.
    const bool rev = reversing_kind && flt[0].CONT_prop_mode[e] == 3;
    flt[0].CONT_thro_ref[e] = v * (rev ? a.throt_max_REV : a.throt_max_FWD);
}

void con_prop(int e, float v)
{
    const veh_struct& a = veh[0];
    flt[0].CONT_prop_rsc[e] = a.RSC_mingreen_PROP + (a.RSC_redline_PROP - a.RSC_mingreen_PROP) * v;
}

void con_reverse_lever(float v)
{
    // The lever's lower half selects mode 3 and its upper half mode 1, for all eight slots. An
    // engine whose fail_stat entry is 6 keeps the mode it has.
    for (int e = 0; e < 8; e++)
        if (flt[0].fail_stat[78 + e] != 6) flt[0].CONT_prop_mode[e] = v < 0.5f ? 3 : 1;
}

// Kind 11: two throttles, each with a reverser lever.
void con_kind11(int ch)
{
    flt_struct& f = flt[0];
    const float* d = con_st.flt_dat;
    // Reverse needs the throttle lever near idle (below 0.1) and its reverser lever moved below
    // 0.9. The values are lever positions here, since con_quadrant has already converted them.
    const bool rev1 = d[1] < 0.1f && d[2] < 0.9f;
    const bool rev2 = d[4] < 0.1f && d[3] < 0.9f;
    if (ch == 0) f.sbrk_rqst = 1.0f - d[0];
    // In this mode pair the levers command neither thrust nor prop mode; the speed brake above
    // still follows its lever.
    if (nav.mode_thro == 10 && nav.mode_fdir == 2) return;
    const float rmax = veh[0].throt_max_REV;
    if (ch == 1 && !rev1) con_throttle(0, d[1], false);
    if (ch == 2 && rev1) f.CONT_thro_ref[0] = 1.0f - d[2] * rmax;
    if (ch == 3 && rev2) f.CONT_thro_ref[1] = 1.0f - d[3] * rmax;
    if (ch == 4 && !rev2) con_throttle(1, d[4], false);
    f.CONT_prop_mode[0] = rev1 ? 3 : 1;
    f.CONT_prop_mode[1] = rev2 ? 3 : 1;
}

void con_quadrant(int ch)
{
    // While this window and tab are open, each sample widens the channel's recorded range. It must
    // happen before the conversion below, which replaces the raw value.
    if (mnw.top_win == 14 && stg.joyW_tab == 1 && ch >= 0) {
        if (con_st.flt_dat[ch] < mnw.PFC_thro_min[ch]) mnw.PFC_thro_min[ch] = con_st.flt_dat[ch];
        if (con_st.flt_dat[ch] > mnw.PFC_thro_max[ch]) mnw.PFC_thro_max[ch] = con_st.flt_dat[ch];
    }
    // From here on entries 0 to 5 hold positions 0 ... 1, while 6 to 8 stay raw for con_yoke. A
    // channel gets here only just after a fresh raw value was stored, so none is converted twice.
    if (ch >= 0 && ch <= 5) con_st.flt_dat[ch] = con_lever(ch, con_st.flt_dat[ch]);

    const int kind = mnw.eq_pfc_throt;
    if (kind == 11) {
        con_kind11(ch);
        return;
    }
    if (ch < 0 || ch > 5) return;
    const float v = con_st.flt_dat[ch];
    flt_struct& f = flt[0];
    const bool rev_kind = kind >= 8;
    if (rev_kind && ch == 5 && kind != 11) con_reverse_lever(v);
    switch (kind) {
    case 1:
        if (ch == 0) con_throttle(0, v, false);
        if (ch == 4) f.CONT_mixt[0] = v;
        break;
    case 2:
        if (ch == 0) con_throttle(0, v, false);
        if (ch == 2) con_prop(0, v);
        if (ch == 4) f.CONT_mixt[0] = v;
        break;
    case 3:
        if (ch == 0) f.CONT_heat[0] = 1.0f - v;
        if (ch == 2) con_throttle(0, v, false);
        if (ch == 4) f.CONT_mixt[0] = v;
        break;
    case 4:
    case 5:
    case 6:
    case 7: {
        const bool lever_first = kind <= 5;
        // Kinds 4 and 5 have throttles on channels 0 and 1 and props on 2 and 3; kinds 6 and 7
        // swap the two groups. Mixtures sit on 4 and 5 in all four.
        if (ch <= 1) lever_first ? (void)set_thro_prop(v, ch, 1) : con_prop(ch, v);
        if (ch == 2 || ch == 3) lever_first ? con_prop(ch - 2, v) : (void)set_thro_prop(v, ch - 2, 1);
        if (ch >= 4) f.CONT_mixt[ch - 4] = v;
        break;
    }
    default:  // 8, 9, 10 and above: speed brake, throttles, reverse lever
        if (ch == 0) f.sbrk_rqst = 1.0f - v;
        if (kind == 8 && (ch == 2 || ch == 3)) con_throttle(ch - 2, v, true);
        if ((kind == 9 || kind == 10) && ch >= 1 && ch <= 3) con_throttle(ch - 1, v, true);
        if (kind == 10 && ch == 4) con_throttle(3, v, true);
        break;
    }
}

}  // namespace

void UTIL_cirrus_bytes(unsigned char id, unsigned char value)
{
    const int ch = con_channel(id, value);
    // Stored before the yoke and quadrant run, since both read the sample from flt_dat rather than
    // from value.
    if (ch >= 0) con_st.flt_dat[ch] = (float)value;

    if (mnw.eq_pfc_yoke) con_yoke(id, value, ch);

    if (mnw.eq_pfc_pedals) {
        if (id == 0x86) flt[0].l_brake_add = con_brake(value);
        if (id == 0x8A) flt[0].r_brake_add = con_brake(value);
    }

    if (mnw.eq_pfc_throt > 0) con_quadrant(ch);

    if (mnw.eq_pfc_switches) con_switches(id, value);
}
