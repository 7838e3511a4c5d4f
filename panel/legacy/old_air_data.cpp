// The legacy air-data instruments: airspeed and Mach, the altimeters with
// their pressure knobs, and the vertical-speed indicators, as round dials,
// clear tapes and electronic elements.
#include "panel/legacy/legacy_local.h"

#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "records/rec_stg.h"

// Turns the readings of flt[0] into needle angles, tape positions and drum digits for the slot
// whose type is in ins_type. The update routines replace non-finite readings with 0 before any
// arithmetic, then choose a drawing by type code. Round dials get their angles from the two angle
// helpers, while tapes and drums take a rescaled reading directly. The electronic types 170, 171,
// 172 and 181 draw nothing unless this test passes: avionics on, more than 0.1 V available and
// fail_stat[7] not 6.
bool old_efis_powered()
{
    return stg.avionics && tot_volt_avail() > 0.1f && flt[0].fail_stat[7] != 6;
}

namespace {

// The needle law of a round vertical-speed dial: linear up to V0 at A0, then
// a power law to Amax at Vmax.
struct old_vvi_law {
    int code;
    float v0, a0, vmax, amax, ex;
    // Index of the needle picture in old_atlas_needles.
    int piece;
    float pivot_x;
};
constexpr old_vvi_law old_vvi_laws[] = {
    {122, 0, 0, 2000, 160, 1, 11, 0},
    {123, 1000, 70, 3000, 150, 1, 11, 0},
    {124, 0, 0, 2000, 160, 1, 13, 0},
    {125, 0, 0, 5000, 160, 1, 13, 0},
    {126, 1000, 60, 6000, 170, 0.65f, 13, 0},
    {127, 0, 0, 2000, 160, 1, 14, 0},
    {128, 0, 0, 5000, 160, 1, 14, 0},
    {129, 1000, 60, 6000, 170, 0.65f, 14, 0},
    {421, 0, 0, 2000, 160, 1, 13, 0},
    {172, 1000, 30, 6000, 70, 0.65f, 15, 17},
};

// Climb and descent mirror each other: the law works on the magnitude and the sign is put back.
// For type 123, 2,000 fpm gives 70 + 80 * (1000 / 2000) = 110 degrees.
float old_vvi_angle(const old_vvi_law& l, float v)
{
    const float s = v < 0.0f ? -1.0f : 1.0f;
    const float m = std::fabs(v);
    // With v0 at 0 this test is never true, so the division by v0 is not reached. The other branch
    // gives pow a base of 0 or more, as the fractional exponents need.
    float a = m < l.v0 ? s * l.a0 * m / l.v0
                       : s * (l.a0 + (l.amax - l.a0) * std::pow((m - l.v0) / (l.vmax - l.v0), l.ex));
    // Past vmax the law keeps rising, so the needle is stopped at the end of its scale: type 123
    // at 4,000 fpm works out to 190 and is held at 150.
    return fltlim(a, -l.amax, l.amax);
}

// An altimeter needle's angle: f 1 turns once per 1,000 ft, 0.1 per 10,000
// and 0.01 per 100,000, unless the aircraft gives the altimeter a scale.
float old_alt_angle(float h, float f)
{
    const veh_struct& v = veh[0];
    // 0.36 is 360 degrees over 1,000 ft: at 2,500 ft the three needles get 900, 90 and 9 degrees.
    if (!v.cus_rnd_use[3]) return h * 0.36f * f;
    const float span = v.cus_rnd_hi_val[3] - v.cus_rnd_lo_val[3];
    // A scale with equal end values would divide by zero below, so the needle rests at its low
    // angle.
    if (span == 0.0f) return v.cus_rnd_lo_ang[3];
    return (v.cus_rnd_hi_ang[3] - v.cus_rnd_lo_ang[3]) * h * f / span + v.cus_rnd_lo_ang[3];
}

}  // namespace

void OLD_update_airspeed()
{
    const flt_struct& f = flt[0];
    const float kias = old_finite(f.v_ind_kts);
    switch (ins_type) {
    case 87: OLD_plot_clear_tape(0, 1, -13, 9, 0, 58, -999, kias, 2, 10, 2, 1, 0, 110); return;
    case 88: OLD_plot_clear_tape(0, 1, -13, 10, 0, 60, -999, old_finite(f.Mach), 0.1f, 1, 50, 1, 0, 110); return;
    case 170: {
        if (!old_efis_powered()) return;
        OLD_plot_clear_tape(43, -1, -12, 11, 0, 62, 10, kias, 5, 10, 2, 1, 0, 110);
        const veh_struct& v = veh[0];
        const struct {
            float kts;
            int color;
        } marks[4] = {{v.Vso_kts, 43}, {v.Vs_kts, 44}, {v.Vno_kts, 52}, {v.Vne_kts, 51}};
        for (const auto& m : marks) {
            // Two pixels a knot, the same scale as the tape above, keeps the marks aligned with
            // it. A mark more than 30 knots from the present speed is skipped.
            const float d = (m.kts - kias) * 2.0f;
            if (d >= -60.0f && d <= 60.0f) OGL_fillrect(m.color, 1.0f, 9.0f, d + 3.0f, 4.0f, 5.0f);
        }
        const float z = ins_size;
        OLD_OGL_number(44, -13.0f * z, -4.0f * z, fltlim(kias, 0.0f, 999.0f), 3, 0, 0, 110);
        return;
    }
    default: OLD_update_eng_asi(ins_type, 0.0f, 0.0f, 0, 0); return;
    }
}

void OLD_update_altitude()
{
    const int c = ins_type;
    const float h = fltlim(old_finite(flt[0].h_ind_ft), -1.0e6f, 1.0e7f);
    const float z = ins_size;
    if (c == 100 || c == 171) {
        if (c == 171 && !old_efis_powered()) return;
        if (c == 100)
            OLD_plot_clear_tape(0, 1, -10, -14, 0, 58, -999, h * 0.01f, 1, 5, 10, 1, 0, 110);
        else
            OLD_plot_clear_tape(43, -1, -11, -18, 0, 62, 10, h * 0.01f, 1, 5, 10, 1, 0, 110);
        // The ground's place on the tape, at the tape's 10 pixels per 100 ft: 300 ft above ground
        // puts the mark 30 pixels below centre.
        const float g = -flt[0].y_agl_mtr * con.mtrstoft * 0.1f;
        if (c == 100 && g >= -56.0f && g <= 56.0f) OGL_fillrect(1, 1.0f, -8.0f, g - 3.0f, 4.0f, 5.0f);
        if (c == 171 && g >= -60.0f && g <= 60.0f) OGL_fillrect(51, 1.0f, -21.0f, g - 3.0f, 4.0f, 5.0f);
        if (c == 171) {
            OLD_OGL_number(44, -11.0f * z, -4.0f * z, std::round(h / 10.0f) * 10.0f, 5, 0, 0, 110);
            OLD_OGL_number(53, -11.0f * z, -72.0f * z, nav.baro_setting_HG, 4, 2, 0, 110);
        }
        return;
    }
    const float baro = nav.baro_setting_HG;
    if (c >= 97 && c <= 99) {
        OLD_plot_solid_tape_group(-17.0f, 19.0f, h * 0.1f, 4);
        // The units drum is fixed at 0, since the group before it shows tens of feet: 12,340 ft
        // reads 1234 and then 0.
        OLD_plot_solid_tape_group(11.0f, 19.0f, 0.0f, 1);
        OLD_plot_solid_tape_group(-36.0f, -24.0f, baro * con.hg_tomil, 4);
        OLD_plot_solid_tape_group(5.0f, -24.0f, baro * 100.0f, 4);
    } else if (c >= 94 && c <= 96) {
        OLD_plot_solid_tape_group(-12.0f, -26.0f, baro * (con.metric_press ? con.hg_tomil : 100.0f), 4);
    }
    const float a100 = old_alt_angle(h, 1.0f), a1000 = old_alt_angle(h, 0.1f),
                a10000 = old_alt_angle(h, 0.01f);
    switch (c) {
    case 97: OLD_plot_INS_needle(0.0f, 0.0f, a100, 6); break;
    case 98: OLD_plot_INS_needle(0.0f, 0.0f, a100, 8); break;
    case 99: OLD_plot_INS_needle(0.0f, 0.0f, a100, 7); break;
    case 95:
    case 96:
        OLD_plot_INS_needle(0.0f, 0.0f, a10000, 5);
        OLD_plot_INS_needle(0.0f, 0.0f, a1000, 4);
        OLD_plot_INS_needle(0.0f, 0.0f, a100, 3);
        break;
    case 94:
        OLD_plot_INS_needle(0.0f, 0.0f, a1000, 4);
        OLD_plot_INS_needle(0.0f, 0.0f, a100, 3);
        break;
    // Returns rather than breaks, so this type gets no pressure knob.
    case 420: OLD_plot_INS_needle(0.0f, 0.0f, a1000, 4); return;
    default: return;
    }
    // the pressure knobs are the panel's own barometer knob
    if (c == 98 || c == 99) update_rhe(50.0f, -55.0f, 41);
    update_rhe(-47.0f, -55.0f, 41);
}

void OLD_update_VVI()
{
    const int c = ins_type;
    const float v = fltlim(old_finite(flt[0].vvi_ind_fpm), -1.0e6f, 1.0e6f);
    if (c == 130) {
        OLD_plot_clear_tape(0, 1, -13, 9, 0, 58, -999, v * 0.01f, 1, 10, 5, 2, 0, 110);
        return;
    }
    if (c == 181) {
        if (old_efis_powered()) OLD_OGL_number(43, -12.0f, -4.0f, v, 4, 0, 1, 110);
        return;
    }
    if (c == 440) {
        OLD_update_eng_asi(440, 0.0f, 0.0f, 0, 0);
        return;
    }
    // The remaining types are mechanical dials and draw without electrical power.
    if (c == 172 && !old_efis_powered()) return;
    // The laws measure from zero climb, which lies at nine o'clock, while needles turn from
    // straight up, hence the 90 subtracted. A type without a row draws nothing.
    for (const old_vvi_law& l : old_vvi_laws)
        if (l.code == c) OLD_plot_INS_needle(l.pivot_x, 0.0f, old_vvi_angle(l, v) - 90.0f, l.piece);
}
