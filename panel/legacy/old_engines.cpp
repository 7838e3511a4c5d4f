// The legacy round, drum, bar and digital engine gauges and the round
// airspeed, Mach and vertical-speed dials: their scales from the aircraft's
// limits, tics, numbers and coloured arcs, and the needles and read-outs.
#include "panel/legacy/legacy_local.h"

#include <GL/gl.h>

#include <cmath>

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/gauges/gauges.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

namespace {

// Draws one instrument per call, immediately, from veh[0] and flt[0]. OLD_update_eng_asi turns a
// code into a quantity and a presentation, fills an old_gauge with range, positions and value,
// lets the aircraft's own scale override them, then draws the scale and finally the needles or
// read-outs. That order matters: old_draw_scale may shift the low end of the gauge, and
// old_val_to_ang places tics, arcs and needles from the same struct. OLD_update_mini_eng serves
// the smaller gauges separately, choosing by the global ins_type and, for fuel, by crt_fuel_rat
// and crt_fuel_en, which must be set beforehand.
constexpr float OLD_TEX_SCALE = 1.0f / 512.0f;

// ---------------------------------------------------------------------------
// What a code shows
// ---------------------------------------------------------------------------

enum old_qty { OQ_NONE,
               OQ_PROP,
               OQ_ENGN,
               OQ_N1,
               OQ_MP,
               OQ_EPR,
               OQ_TRQ,
               OQ_FF,
               OQ_ITT,
               OQ_HELO,
               OQ_GYRO,
               OQ_ASI_PRESET,
               OQ_ASI,
               OQ_MACH,
               OQ_VVI };

// The quantity of a code and its presentation: set 1 round dial, 2 round dial
// with drums, 3 bar, 4 digital number; 0 for the others.
struct old_code {
    old_qty qty;
    int set;
};

// Codes 294 to 321 form four rows of seven, one row per presentation, with the quantities in the
// same order in each. An unknown code gives OQ_NONE, which the caller treats as an error.
old_code old_code_of(int c)
{
    static constexpr old_qty by_row[7] = {OQ_PROP, OQ_N1, OQ_MP, OQ_EPR, OQ_TRQ, OQ_FF, OQ_ITT};
    if (c >= 74 && c <= 79) return {OQ_ASI_PRESET, 0};
    if (c >= 80 && c <= 85) return {OQ_ASI, 0};
    if (c == 86) return {OQ_MACH, 0};
    if (c == 440) return {OQ_VVI, 0};
    // Must be tested before the row arithmetic, which would otherwise turn 310 into OQ_MP with set
    // 3.
    if (c == 310) return {OQ_NONE, 0};  // a bar of manifold pressure does not exist
    // For 303 the offset is 9: 9 % 7 = 2 picks OQ_MP and 9 / 7 + 1 = 2 picks the round dial with
    // drums.
    if (c >= 294 && c <= 321) return {by_row[(c - 294) % 7], (c - 294) / 7 + 1};
    if (c >= 461 && c <= 464) return {OQ_ENGN, c - 460};
    if (c == 322) return {OQ_HELO, 0};
    if (c == 323) return {OQ_GYRO, 0};
    return {OQ_NONE, 0};
}

// Index of the quantity in the aircraft's cus_ scale arrays, or -1 where no custom scale applies.
// The four shaft-speed quantities share slot 4, so one custom scale governs them all.
int old_cus_sel(old_qty q)
{
    switch (q) {
    case OQ_ASI: return 0;
    case OQ_MACH: return 1;
    case OQ_VVI: return 2;
    case OQ_PROP:
    case OQ_ENGN:
    case OQ_HELO:
    case OQ_GYRO: return 4;
    case OQ_N1: return 5;
    case OQ_MP: return 7;
    case OQ_EPR: return 8;
    case OQ_TRQ: return 9;
    case OQ_FF: return 10;
    case OQ_ITT: return 11;
    default: return -1;
    }
}

// a / b, or 0 where b is 0: a missing divisor drops its term rather than
// sending the gauge to infinity
float old_div(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// Ten-unit steps of the adaptive airspeed dials, halves away from zero.
float old_r10(float x) { return fltlim((float)intround(x / 10.0f) * 10.0f, 0.0f, 9999.0f); }

// ---------------------------------------------------------------------------
// One gauge's scale
// ---------------------------------------------------------------------------

struct old_gauge {
    int type, en, cus_sel;
    // Flags held as ints. is_round decides whether the positions below are angles or heights, and
    // draw_scale whether tics, numbers and arcs appear.
    int is_asi, is_vvi, is_round, is_ecam, draw_scale;
    // On a round dial lo_ang and hi_ang are degrees clockwise from the top. On a bar they are
    // vertical offsets already multiplied by ins_size, so they are added to the window position as
    // they stand.
    float lo_val, hi_val, lo_ang, hi_ang;
    float value;  // the engine read-out
    int dig, dec;
    // Multiplies the value for the drums only, to bring decimals into whole digits: a manifold
    // pressure of 29.9 goes to three drums as 299. The digital number uses the raw value with dec
    // instead.
    float dig_mult;
    int plain_units;  // numbers shown as they are
    // Offset of the gauge's centre in instrument units, not yet multiplied by ins_size.
    float dx, dy;
    int color, font;
};

// The scale position of v; mirrored for odd engines `en` on a mirrored scale
// (en 0 never mirrors).
float old_val_to_ang(const old_gauge& g, float v, int en)
{
    const veh_struct& a = veh[0];
    const int k = g.cus_sel;
    // The range test on k comes first because a quantity without a custom slot carries -1, which
    // must not index the arrays.
    if (k >= 0 && k < 50 && a.cus_rnd_use[k] && a.cus_non_lin[k]) {
        const float d = a.cus_doub_val[k];
        const float lo = a.cus_rnd_lo_val[k], hi = a.cus_rnd_hi_val[k];
        // Where the half-rate segment lies inside the scale the panel-wide
        // law draws the same two slopes; elsewhere the legacy dials keep
        // their own single break at d.
        if (!(lo >= -d && d <= hi)) {
            // Full rate up to d and half rate above it, with s chosen so that hi lands on hi_ang.
            // With lo -300, d 100, hi 300 and angles 0 to 330, s is 330 / (400 + 100) = 0.66, so
            // 100 sits at 264 and 200 at 297.
            const float s = (g.hi_ang - g.lo_ang) / ((d - lo) + 0.5f * (hi - d));
            float p = v < d ? g.lo_ang + (v - lo) * s : g.lo_ang + (d - lo) * s + 0.5f * (v - d) * s;
            // The limits are sorted first because a scale may run from a larger angle to a smaller
            // one. Clamping has to precede mirroring, since a mirrored angle can lie outside these
            // limits.
            p = fltlim(p, fltmin2(g.lo_ang, g.hi_ang), fltmax2(g.lo_ang, g.hi_ang));
            if (a.cus_rnd_mirror[k] && (en % 2) != 0) p = 360.0f - p;
            return p;
        }
    }
    return val_to_ang(k, g.lo_val, g.lo_ang, g.hi_val, g.hi_ang, en, v);
}

// The range, read-out and presentation of the engine quantities; false for a
// code that is not an engine gauge.
bool old_engine_range(old_gauge& g, old_qty q)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const int en = g.en;
    const float rpm = con.rsctorpm;
    // Kilograms per second to pounds per hour, applied to both the full-scale flow and the reading
    // so that they stay comparable.
    const float ff = 3600.0f * con.kgstolbs;
    auto set = [&](float lo, float hi, float val, int dig, int dec, float mult, int plain) {
        g.lo_val = lo;
        g.hi_val = hi;
        g.value = val;
        g.dig = dig;
        g.dec = dec;
        g.dig_mult = mult;
        g.plain_units = plain;
    };
    // The rpm scales end 20 percent above the redline, so a redline of 2700 gives a top of 3240
    // and leaves room for the red mark.
    const float engn_top = 1.2f * v.RSC_redline_ENGN * rpm;
    switch (q) {
    case OQ_PROP: {
        float hi = 1.2f * v.RSC_redline_PROP * rpm;
        // For this type the top follows the gear ratio relative to engine 0: ratios of 2 and 4
        // halve it. A zero ratio makes the top 0, and the caller then widens the span to one
        // unless a custom scale replaces it.
        if (v.prop_type[en] == 5) hi *= old_div(v.prop_gear_rat[0], v.prop_gear_rat[en]);
        set(0.0f, hi, f.POINT_tac_rad[en] * rpm, 4, 0, 1.0f, 0);
        return true;
    }
    case OQ_ENGN:
    case OQ_GYRO: set(0.0f, engn_top, f.ENGN_tacrad[en] * rpm, 4, 0, 1.0f, 0); return true;
    case OQ_HELO: set(0.0f, engn_top, f.POINT_tac_rad[en] * rpm, 4, 0, 1.0f, 0); return true;
    case OQ_N1: set(0.0f, 100.0f, f.ENGN_N1_[en], 3, 0, 1.0f, 1); return true;
    case OQ_MP: set(0.0f, v.MP_max, f.ENGN_MPR[en], 3, 1, 10.0f, 1); return true;
    // The scale starts at 1, not 0. Its top is thrust per unit of face area over sea-level
    // pressure, plus 1; a zero divisor leaves 1 as the top, which the caller widens to 2.
    case OQ_EPR:
        set(1.0f, old_div(old_div(v.thrust_max, v.face_jet), con.sl_P_pas) + 1.0f, f.ENGN_EPR[en], 3,
            2, 10.0f, 1);
        return true;
    case OQ_TRQ: set(0.0f, 100.0f, gauge_torque_pct(f.ENGN_TRQ_nm[en]), 3, 0, 1.0f, 1); return true;
    case OQ_FF: set(0.0f, ff * gauge_full_ff(en), ff * f.ENGN_FF_kgs[en], 4, 0, 1.0f, 0); return true;
    case OQ_ITT: set(0.0f, v.max_ITT, f.ENGN_ITT[en], 4, 0, 1.0f, 0); return true;
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Scale drawing
// ---------------------------------------------------------------------------

// A band between radii r1 and r2 from a1 while at most a2 (radians), in
// 0.1-radian steps.
void old_band(float cx, float cy, float r1, float r2, float a1, float a2, int color)
{
    OGL_setcolorINDEX(color, 1.0f);
    glBegin(GL_QUAD_STRIP);
    // a full turn takes 63 steps; a broken angle draws nothing. The band
    // ends at its own angle, not at the last whole step short of it.
    float last = a1;
    bool any = false;
    for (int i = 0; i < 200; i++) {
        const float a = a1 + 0.1f * (float)i;
        // Written as a negated comparison so that a NaN angle also leaves the loop, before any
        // vertex is emitted.
        if (!(a <= a2)) break;
        glVertex2f(cx + r1 * std::sin(a), cy + r1 * std::cos(a));
        glVertex2f(cx + r2 * std::sin(a), cy + r2 * std::cos(a));
        last = a;
        any = true;
    }
    // Adds the closing edge: a band from 0 to 0.25 has pairs at 0, 0.1 and 0.2 and needs one more
    // at 0.25. The 20-radian test leaves out spans that the 200-step limit has already cut short,
    // where the extra pair would jump across the dial.
    if (any && a2 - last > 1e-4f && a2 - a1 < 20.0f) {
        glVertex2f(cx + r1 * std::sin(a2), cy + r1 * std::cos(a2));
        glVertex2f(cx + r2 * std::sin(a2), cy + r2 * std::cos(a2));
    }
    glEnd();
}

// The V-speed bands of the adaptive airspeed dials and the green arc and red
// line of the round rpm dials.
void old_scale_arcs(const old_gauge& g, float xc, float yc)
{
    const veh_struct& v = veh[0];
    const float s = ins_size;
    const float deg = con.degtorad;
    const int c = g.type;
    const bool vspeeds = c >= 80 && c <= 85;
    const bool rpm = g.is_round && (c == 294 || c == 301 || c == 322 || c == 323 || c == 461 || c == 462);
    if (!vspeeds && !rpm) return;
    OGL_setstate(OGL_FOG_OFF, 0, OGL_LIT_OFF, OGL_AL_NONE, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    if (vspeeds) {
        // the bands never mirror
        auto a = [&](float kts) { return old_val_to_ang(g, kts, 0) * deg; };
        const float r3 = 49.0f * s, r4 = 52.0f * s, r5 = 51.0f * s, r6 = 54.0f * s;
        // A speed of zero counts as not given, so a band needs both its ends. Depth testing is
        // off, so drawing order decides what shows: the marks come after the bands to stay on top.
        if (v.Vno_kts > 0.0f && v.Vne_kts > 0.0f) old_band(xc, yc, r3, r4, a(v.Vno_kts), a(v.Vne_kts), 2);
        if (v.Vs_kts > 0.0f && v.Vno_kts > 0.0f) old_band(xc, yc, r3, r4, a(v.Vs_kts), a(v.Vno_kts), 13);
        if (v.Vso_kts > 0.0f && v.Vfe_kts > 0.0f) old_band(xc, yc, r5, r6, a(v.Vso_kts), a(v.Vfe_kts), 0);
        auto mark = [&](float kts, int color) {
            // A mark spans 0.06 radians, about 3.4 degrees, to each side of its speed and reaches
            // across the radii of both band rings.
            if (kts > 0.0f) old_band(xc, yc, r3, r6, a(kts) - 0.06f, a(kts) + 0.06f, color);
        };
        mark(v.Vne_kts, 1);
        mark(v.Vmca_kts, 1);
        mark(v.Vyse_kts, 16);
        return;
    }
    // These codes take the engine's green range and redline; the remaining rpm codes, 294 and 301,
    // take the propeller's.
    const bool engn = c == 322 || c == 323 || c == 461 || c == 462;
    const float k = con.rsctorpm;
    const float lo = (engn ? v.RSC_mingreen_ENGN : v.RSC_mingreen_PROP) * k;
    const float hi = (engn ? v.RSC_maxgreen_ENGN : v.RSC_maxgreen_PROP) * k;
    const float red = (engn ? v.RSC_redline_ENGN : v.RSC_redline_PROP) * k;
    // a mirrored green band runs backwards and draws nothing; its red line stays
    old_band(xc, yc, 19.0f * s, 22.0f * s, old_val_to_ang(g, lo, g.en) * deg,
             old_val_to_ang(g, hi, g.en) * deg, 13);
    const float r = old_val_to_ang(g, red, g.en) * deg;
    old_band(xc, yc, 16.0f * s, 22.0f * s, r - 0.1f, r + 0.1f, 1);
}

// One vertex of the scale batch: atlas pixel (u, v) at window (x, y).
void old_vtx(float x, float y, float u, float v)
{
    // The texture coordinate has to be set first, because glVertex2f emits the vertex with
    // whatever coordinate is current.
    glTexCoord2f(u * OLD_TEX_SCALE, v * OLD_TEX_SCALE);
    glVertex2f(x, y);
}

// The number of a numbered tic at anchor (xn, yn), in the batch.
void old_scale_number(const old_gauge& g, const gauge_scale& sc, float val, float xn, float yn)
{
    // Whole-pixel anchors keep the small glyphs from being smeared across neighbouring pixels.
    xn = (float)intround(xn);
    yn = (float)intround(yn) - 5.0f;
    int hasdec = 0;
    const int num = gauge_label(sc, val, &hasdec);
    const int digits = num >= 100 ? 3 : num >= 10 ? 2
                                                  : 1;
    // Moves the start left by about half the width of the text, at 5 pixels a digit, so that the
    // number is centred on its anchor.
    xn -= digits == 3 ? 8.0f : digits == 2 ? 5.0f
                                           : 2.0f;
    if (hasdec) OLD_OGL_char(xn + 2.0f, yn - 2.0f, '.', g.font);
    const int hundreds = num / 100, tens = (num % 100) / 10, units = num % 10;
    // a label past three digits shows a zero where its hundreds would not fit
    auto digit = [&](int d) {
        OLD_OGL_char(xn, yn, d >= 0 && d <= 9 ? '0' + d : '0', g.font);
        xn += 5.0f;
    };
    if (digits == 3) digit(hundreds);
    if (digits >= 2) digit(tens);
    digit(units);
}

// The scale of g: label range, spacing, alignment of its low end (which the
// needles then use), arcs, and the tics and numbers in one batch.
void old_draw_scale(old_gauge& g)
{
    const float s = ins_size;
    gauge_scale sc{};
    // 7.1: label range
    const int lo_ang_lab = (int)g.lo_ang;
    // The labelled arc is held between nothing and one full turn, so numbers cannot overrun the
    // start of the dial.
    const int hi_ang_lab = intlim((int)g.hi_ang, (int)g.lo_ang, (int)(g.lo_ang + 360.0f));
    // the ends read their own values exactly: a hair below a whole number
    // would truncate a whole step away
    auto val_at = [&](float ang) {
        if (ang == g.hi_ang && g.hi_ang != g.lo_ang) return g.hi_val;
        if (ang == g.lo_ang && g.hi_ang != g.lo_ang) return g.lo_val;
        return interp(g.lo_ang, g.lo_val, g.hi_ang, g.hi_val, ang, 0);
    };
    sc.lo_ang_lab = (float)lo_ang_lab;
    sc.hi_ang_lab = (float)hi_ang_lab;
    sc.lo_val_lab = std::trunc(val_at((float)lo_ang_lab));
    sc.hi_val_lab = std::trunc(val_at((float)hi_ang_lab));
    float range = sc.hi_val_lab - sc.lo_val_lab;
    if (g.is_round) range *= fltwrap((float)(hi_ang_lab - lo_ang_lab), 0.0f, 360.0f) / 330.0f;
    // A larger gauge has room for finer steps, so its range counts for less: at an ins_size of 2,
    // a range of 100 picks its spacing as 50 would.
    range /= s;
    sc.range = range;
    // 7.2: the legacy dials stop at the 0.05 row
    gauge_spacing_row(std::fmax(range, 0.8f), &sc);
    // Has to follow the spacing lookup, since it overrides the divisor stored in sc for dials
    // whose numbers are shown unscaled.
    if (g.is_asi || g.plain_units) sc.units = 1.0f;
    // 7.3: alignment
    g.lo_val = (float)intround(g.lo_val / sc.modnum) * sc.modnum;
    sc.lo_val_lab = std::trunc((float)intround(sc.lo_val_lab / sc.modnum) * sc.modnum);

    // 7.4: geometry
    const float tic_size = (g.is_asi || g.is_vvi) ? 1.5f : 1.0f;
    const float tic_x = s, num_x = 16.0f * s;
    const float tic_arc = tic_size * s, tic_drad = 10.0f * tic_size * s;
    // Airspeed and vertical-speed dials carry tics from 42 outwards with numbers inside at 35.
    // Engine dials have tics from 15 to 25 with numbers outside at 27.
    const float tic_rad1 = ((g.is_asi || g.is_vvi) ? 42.0f : 15.0f) * s;
    const float tic_rad2 = tic_rad1 + tic_drad;
    const float num_rad = ((g.is_asi || g.is_vvi) ? 35.0f : 27.0f) * s;
    const float xc = mnw.win_x + g.dx * s, yc = mnw.win_y + g.dy * s;

    // The arcs set their own untextured state and open their own strips, so they must be finished
    // before the textured batch begins. The tics then lie over them.
    old_scale_arcs(g, xc, yc);

    // 7.6: tics and numbers
    OGL_setstate(OGL_FOG_OFF, 1, OGL_LIT_OFF, OGL_AL_BLEND, OGL_DEPTH_TEST_OFF, OGL_DEPTH_WRITE_OFF);
    OGL_bind(lin_tex(), 0);
    OGL_setcolorINDEX(g.color, 1.0f);
    const float deg = con.degtorad;
    glBegin(GL_QUADS);
    // a step far finer than the span ends after a dial's worth of tics
    for (int i = 0; i < 2000; i++) {
        // Computed from the index instead of by repeated addition, so rounding errors do not build
        // up and labelled values are still recognised late in the scale.
        const float val = sc.lo_val_lab + sc.step * (float)i;
        // Lets the last tic reach or pass the top by less than one step: with a top of 90 and a
        // step of 20 from 0, the tic at 100 is still drawn. A NaN ends the loop too.
        if (!(val < sc.hi_val_lab + sc.step)) break;
        const bool label = gauge_is_label(val, sc.modnum);
        const float p = old_val_to_ang(g, val, g.en);
        const float u1 = label ? 330.0f : 338.0f, u2 = label ? 333.0f : 341.0f;
        float xn, yn;
        if (g.is_round) {
            const float S = std::sin(p * deg), C = std::cos(p * deg);
            xn = xc + num_rad * S;
            yn = yc + num_rad * C;
            // The tic runs along the radius (S, C) and is widened by tic_arc to either side along
            // the perpendicular (-C, S), so it turns with the dial.
            old_vtx(xc + tic_rad1 * S - tic_arc * C, yc + tic_rad1 * C + tic_arc * S, u1, 98.0f);
            old_vtx(xc + tic_rad2 * S - tic_arc * C, yc + tic_rad2 * C + tic_arc * S, u1, 108.0f);
            old_vtx(xc + tic_rad2 * S + tic_arc * C, yc + tic_rad2 * C - tic_arc * S, u2, 108.0f);
            old_vtx(xc + tic_rad1 * S + tic_arc * C, yc + tic_rad1 * C - tic_arc * S, u2, 98.0f);
        } else {
            xn = xc + num_x;
            // On a bar p is already a height in window units, so it is added directly instead of
            // going through sine and cosine.
            yn = yc + p;
            old_vtx(xc + tic_x, yc + p - tic_arc, u1, 98.0f);
            old_vtx(xc + tic_x, yc + p + tic_arc, u1, 108.0f);
            old_vtx(xc + tic_x + tic_drad, yc + p + tic_arc, u2, 108.0f);
            old_vtx(xc + tic_x + tic_drad, yc + p - tic_arc, u2, 98.0f);
        }
        if (label) old_scale_number(g, sc, val, xn, yn);
    }
    glEnd();
}

// ---------------------------------------------------------------------------
// Needles and read-outs
// ---------------------------------------------------------------------------

void old_draw_airspeed(const old_gauge& g, old_qty q)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const int c = g.type;
    const float speed = f.v_ind_kts;
    const float vmmo = gauge_mmo_kts();
    float a_speed, a_limit;
    // The preset dials do not use the range in g, which was never filled for them; their angles
    // come from OLD_a_of_v alone.
    if (q == OQ_ASI_PRESET) {
        a_speed = OLD_a_of_v(speed);
        a_limit = OLD_a_of_v(vmmo);
    } else if (q == OQ_MACH) {
        a_speed = old_val_to_ang(g, f.Mach, g.en);
        a_limit = old_val_to_ang(g, v.Mmo, g.en);
    } else {
        a_speed = old_val_to_ang(g, speed, g.en);
        a_limit = old_val_to_ang(g, vmmo, g.en);
    }
    if (c == 77 || c == 79 || c == 81 || c == 83 || c == 85)
        OLD_plot_solid_tape_group(g.dx - 10.0f, g.dy - 21.0f, speed, 3);
    // The limit needle goes first so that the speed needle covers it where they meet. An Mmo of
    // zero means no limit is shown.
    if (v.Mmo > 0.0f) OLD_plot_INS_needle(g.dx, g.dy, a_limit, 2);
    const bool kind1 = (c >= 76 && c <= 79) || (c >= 82 && c <= 85);
    OLD_plot_INS_needle(g.dx, g.dy, a_speed, kind1 ? 1 : 0);
}

// The set selects the drums, number, needle or bar. OQ_HELO and OQ_GYRO arrive with set 0, so they
// skip those branches and draw their needles in their own blocks below.
void old_draw_engine(const old_gauge& g, old_qty q, int set)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const float s = ins_size;
    const float angle = old_val_to_ang(g, g.value, g.en);
    const float drum = g.value * g.dig_mult;
    if (set == 3 && !g.is_ecam)
        OLD_plot_solid_tape_group(g.dx - 3.0f * (float)g.dig, g.dy + 43.0f, drum, g.dig);
    if (set == 2) OLD_plot_solid_tape_group(g.dx - 3.0f * (float)g.dig, g.dy - 22.0f, drum, g.dig);
    // Without bus voltage the digital number stays dark, while needles, drums and bars are drawn
    // regardless.
    if (set == 4 && tot_volt_avail() > 0.1f)
        OLD_OGL_number(g.color, g.dx - 3.0f * (float)g.dig * s + 3.0f, g.dy - 4.0f * s, g.value, g.dig,
                       g.dec, 1, 115);
    if (set == 1) OLD_plot_INS_needle(g.dx, g.dy, angle, g.is_ecam ? 39 : 53);
    if (set == 2) OLD_plot_INS_needle(g.dx, g.dy, angle, 54);
    if (set == 3) {
        // All four corners sample the same atlas point, which fills the bar with one flat colour
        // from the low end up to the current value.
        const float u = 85.0f * OLD_TEX_SCALE, t = 103.0f * OLD_TEX_SCALE;
        const float x1 = s * (g.dx - 2.0f), x2 = s * (g.dx + 2.0f), y = s * g.dy;
        OGL_2dquad(near_tex(), 43, 1.0f, x1, y + g.lo_ang, u, t, x1, y + angle, u, t, x2, y + angle, u, t,
                   x2, y + g.lo_ang, u, t, 1, OGL_AL_BLEND);
    }
    if (q == OQ_HELO) {
        OLD_plot_INS_needle(g.dx, g.dy, angle, 53);
        // Limited to FLT_ENGINES so that the loop stays within the per-engine arrays. Each
        // engine's speed is divided by the gear ratio of the gauge's own index: 2400 rpm at a
        // ratio of 6 points to 400, and a zero ratio points to 0.
        const int n = intlim(v.num_engines, 0, FLT_ENGINES);
        for (int k = 0; k < n; k++)
            OLD_plot_INS_needle(g.dx, g.dy,
                                old_val_to_ang(g, old_div(f.ENGN_tacrad[k] * con.rsctorpm, v.prop_gear_rat[g.en]), g.en),
                                53);
    }
    if (q == OQ_GYRO) {
        OLD_plot_INS_needle(g.dx, g.dy, angle, 54);
        const int n = intlim(v.num_thrustpoints, 0, FLT_ENGINES);
        for (int k = 0; k < n; k++) {
            if (!have_this_part(0, k, 6) || (v.prop_type[k] != 3 && v.prop_type[k] != 7)) continue;
            OLD_plot_INS_needle(g.dx, g.dy,
                                old_val_to_ang(g, 10.0f * f.POINT_tac_rad[1] * con.rsctorpm, k), 53);
        }
    }
}

// Returns a string literal, or nullptr for codes without a caption, such as 300 and 314; the
// caller then prints none.
const char* old_ecam_caption(int c)
{
    switch (c) {
    case 294:
    case 308:
    case 461:
    case 463: return "RPM";
    case 295:
    case 309: return "N1";
    case 296: return "MPR";
    case 297:
    case 311: return "EPR";
    case 298:
    case 312: return "TRQ";
    case 299:
    case 313: return "FF";
    default: return nullptr;
    }
}

}  // namespace

void OLD_update_eng_asi(int ins_type_in, float dx, float dy, int en, int ec_type)
{
    const veh_struct& v = veh[0];
    const float s = ins_size;
    const int c = ins_type_in;
    const old_code oc = old_code_of(c);
    if (oc.qty == OQ_NONE) {
        MACIBM_alert(0, "Bad OLD_update_eng_asi argument!", "", "", "", ALERT_FATAL);
        return;
    }
    // Zero-initialised because some codes fill only part of it: the preset airspeed dials set no
    // range and the airspeed family sets no value.
    old_gauge g{};
    g.type = c;
    // Clamped once here, since en indexes the per-engine arrays further down without another
    // check.
    g.en = intlim(en, 0, FLT_ENGINES - 1);
    g.dx = dx;
    g.dy = dy;
    g.is_asi = c >= 74 && c <= 86;
    g.is_vvi = c == 440;
    g.is_ecam = ec_type != 0;
    g.color = g.is_ecam ? 43 : 0;
    g.font = (g.is_asi || g.is_vvi) ? 116 : 117;
    g.is_round = g.is_asi || (c >= 294 && c <= 307) || c == 322 || c == 323 || c == 440 || c == 461 ||
                 c == 462;
    // By default the preset airspeed dials, bars and digital numbers have no drawn scale. An
    // ec_type of 1 turns it on below, and another non-zero ec_type turns it off; with ec_type 0 an
    // available view bitmap suppresses it.
    g.draw_scale = (c >= 80 && c <= 86) || !(g.is_asi || (c >= 308 && c <= 321) || c == 463 || c == 464);
    if (g.is_ecam)
        g.draw_scale = ec_type == 1;
    else if (ren.view_bmp_avail[0])
        g.draw_scale = 0;
    g.cus_sel = old_cus_sel(oc.qty);

    // the value range and its positions
    switch (oc.qty) {
    case OQ_ASI_PRESET: break;
    case OQ_ASI:
        // Twenty knots of margin, rounded to tens and never below zero: a Vso of 48 starts the
        // dial at 30, and a Vne of 163 ends it at 180.
        g.lo_val = v.vect_EQ ? 0.0f : old_r10(v.Vso_kts - 20.0f);
        g.hi_val = old_r10(v.Vne_kts + 20.0f);
        g.lo_ang = 0.0f;
        g.hi_ang = 330.0f;
        break;
    case OQ_MACH:
        g.lo_val = 0.0f;
        // An Mmo of 0.82 gives 0.9 here, which the minimum span of one then raises to 1.0 unless a
        // custom scale says otherwise.
        g.hi_val = (float)intround((v.Mmo + 0.1f) / 0.1f) * 0.1f;
        g.lo_ang = 0.0f;
        g.hi_ang = 330.0f;
        break;
    case OQ_VVI:
        g.lo_val = -1000.0f;
        g.hi_val = 1000.0f;
        g.lo_ang = 110.0f;
        // Going past 360 keeps the positions increasing through the top of the dial. Zero falls
        // midway at 275 degrees, close to nine o'clock.
        g.hi_ang = 440.0f;
        break;
    default:
        // The result can be ignored: OQ_NONE has already returned, and the quantities that reach
        // this branch all have a case.
        old_engine_range(g, oc.qty);
        if (g.is_round) {
            g.lo_ang = -135.0f;
            g.hi_ang = 135.0f;
        } else {
            g.lo_ang = (g.is_ecam ? -40.0f : -48.0f) * s;
            g.hi_ang = (g.is_ecam ? 60.0f : 33.0f) * s;
        }
        break;
    }
    // the aircraft's own scale
    const int k = g.cus_sel;
    // Comes after the defaults so that it replaces both values and positions. Only bar positions
    // are multiplied by ins_size, since angles do not grow with the gauge.
    if (k >= 0 && v.cus_rnd_use[k]) {
        const float f = g.is_round ? 1.0f : s;
        g.lo_val = v.cus_rnd_lo_val[k];
        g.hi_val = v.cus_rnd_hi_val[k];
        g.lo_ang = v.cus_rnd_lo_ang[k] * f;
        g.hi_ang = v.cus_rnd_hi_ang[k] * f;
    }
    // a span narrower than one (or broken) is widened to one
    if (!(g.hi_val >= g.lo_val + 1.0f)) g.hi_val = g.lo_val + 1.0f;

    if (g.is_ecam && g.draw_scale) {
        // The character test picks out N1 and FF, whose two letters need a shift of 6 to be
        // centred; the three-letter captions need 9.
        if (const char* cap = old_ecam_caption(c))
            OLD_OGL_string(43, dx - (cap[1] == '1' || cap[0] == 'F' ? 6.0f : 9.0f),
                           dy - (g.is_round ? 20.0f : 49.0f) * s, cap, 9999.0f, 110);
    }
    if (c >= 74 && c <= 85) {
        const float u1 = 26.0f * OLD_TEX_SCALE, u2 = 46.0f * OLD_TEX_SCALE;
        const float t1 = 114.0f * OLD_TEX_SCALE, t2 = 122.0f * OLD_TEX_SCALE;
        OGL_2dquad(lin_tex(), 0, 1.0f, -10.0f, 21.0f, u1, t1, -10.0f, 29.0f, u1, t2, 10.0f, 29.0f, u2, t2,
                   10.0f, 21.0f, u2, t1, 1, OGL_AL_BLEND);
    }
    // The preset dials are excluded even when an ec_type of 1 asks for a scale, because they have
    // no range to label.
    if (g.draw_scale && oc.qty != OQ_ASI_PRESET) old_draw_scale(g);

    switch (oc.qty) {
    case OQ_ASI_PRESET:
    case OQ_ASI:
    case OQ_MACH: old_draw_airspeed(g, oc.qty); break;
    case OQ_VVI: OLD_plot_INS_needle(dx, dy, old_val_to_ang(g, flt[0].vvi_ind_fpm, g.en), 11); break;
    default: old_draw_engine(g, oc.qty, oc.set); break;
    }
}

// ---------------------------------------------------------------------------
// Supplement gauges: square needles, digital read-outs, needle thermometers
// ---------------------------------------------------------------------------

namespace {

// The square gauges' window, instrument units about the origin.
void old_square_clip()
{
    const float s = ins_size;
    // The needles pivot at -40, below this window, so only their upper part shows. Each caller
    // must end the scissors, or later drawing would be clipped as well.
    OGL_scissors(-33.0f * s, -15.0f * s, 66.0f * s, 30.0f * s);
}

struct old_readout {
    int code;
    const char* label;
    int dig, dec;
};
constexpr old_readout old_readouts[] = {
    {404, "RPM:", 4, 0},
    {465, "RPM:", 4, 0},
    {405, " N1:", 3, 0},
    {406, "MPR:", 4, 2},
    {407, "EPR:", 3, 2},
    {408, "TRQ:", 3, 0},
    {409, " FF:", 4, 0},
    {410, "ITT:", 4, 0},
};

// Must stay in step with old_readouts: the default case serves 410, so a new row without its own
// case would show the ITT value.
float old_readout_value(int c, int en)
{
    const flt_struct& f = flt[0];
    switch (c) {
    case 404: return f.POINT_tac_rad[en] * con.rsctorpm;
    case 465: return f.ENGN_tacrad[en] * con.rsctorpm;
    case 405: return f.ENGN_N1_[en];
    case 406: return f.ENGN_MPR[en];
    case 407: return f.ENGN_EPR[en];
    case 408: return gauge_torque_pct(f.ENGN_TRQ_nm[en]);
    case 409: return f.ENGN_FF_kgs[en] * con.kgstolbs * 3600.0f;
    default: return f.ENGN_ITT[en];
    }
}

}  // namespace

void OLD_update_mini_eng(int en)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const int c = ins_type;
    en = intlim(en, 0, FLT_ENGINES - 1);

    for (const old_readout& r : old_readouts) {
        if (r.code != c) continue;
        OLD_OGL_string(44, -24.0f, -4.0f, r.label, 9999.0f, 110);
        OLD_OGL_number(44, 0.0f, -4.0f, old_readout_value(c, en), r.dig, r.dec, 0, 110);
        return;
    }

    if (c == 352 || c == 353) {
        const float t = c == 352 ? con.lcl_T_cel : con.lcl_T_cel * 1.8f + 32.0f;
        old_square_clip();
        // Half a degree of needle per degree of temperature, centred on 20: -40 gives -30, 20
        // gives 0 and 80 gives 30, where the needle stops. Both units share this scale.
        OLD_plot_INS_needle(0.0f, -40.0f, fltlim(-30.0f + (t + 40.0f) * 0.5f, -30.0f, 30.0f), 55);
        OGL_scissors_end();
        return;
    }

    // A case that sets no range keeps 0 to 1, and a k of -1, as for 325, means no custom scale can
    // apply.
    float val = 0.0f, lo = 0.0f, hi = 1.0f, unpowered = 0.0f;
    int k = -1;
    switch (c) {
    case 324:
        val = f.ENGN_EGT[en];
        hi = v.max_EGT;
        k = 12;
        break;
    case 325: val = f.ENGN_OILQ[en]; break;
    case 326:
        val = f.ENGN_OILP[en];
        hi = v.max_OILP;
        k = 14;
        break;
    case 327:
        val = f.ENGN_OILT[en];
        hi = v.max_OILT;
        k = 15;
        break;
    case 328:
        // One needle shows volts until this engine's timeout passes, then amps.
        val = mnw.totl_time < stg.amm_is_volt_timeout[en] ? f.ENGN_bat_volt[en] : f.ENGN_bat_amp[en];
        lo = -1.0f;
        // The scale runs from -1 to 1, so a dead gauge must rest at -1; zero would leave the
        // needle at mid-scale.
        unpowered = -1.0f;
        k = 24;
        break;
    case 412:
        val = f.ENGN_bat_volt[en];
        k = 25;
        break;
    case 347:
        // OLD_update_fuel sets both globals just before it calls here. The index picks the custom
        // scale and is range-checked below.
        val = crt_fuel_rat;
        k = crt_fuel_en;
        break;
    default: return;
    }
    // Placed before the choice of scale so that a loss of power drops the needle on custom and
    // standard scales alike.
    if (tot_volt_avail() <= 0.1f) val = unpowered;
    if (k >= 0 && k < 50 && v.cus_rnd_use[k]) {
        float la = v.cus_rnd_lo_ang[k], ha = v.cus_rnd_hi_ang[k];
        // Both ends are reflected, which reverses the direction of travel for odd engines: 45 to
        // 135 becomes 315 to 225.
        if (v.cus_rnd_mirror[k] && (en % 2) != 0) {
            la = 360.0f - la;
            ha = 360.0f - ha;
        }
        // the aircraft's scale turns the window into a round dial
        OLD_plot_INS_needle(0.0f, 0.0f,
                            gauge_sqr_angle(val, v.cus_rnd_lo_val[k], v.cus_rnd_hi_val[k], la, ha), 55);
        return;
    }
    old_square_clip();
    OLD_plot_INS_needle(0.0f, -40.0f, gauge_sqr_angle(val, lo, hi, -30.0f, 30.0f), 55);
    OGL_scissors_end();
}
