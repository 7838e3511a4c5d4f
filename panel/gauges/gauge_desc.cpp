// The description of a needle gauge: which quantity, where it is read, its
// range and sweep, the aircraft's own scales and the read-out format.
#include "panel/gauges/gauges.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "panel/panel.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

#include <cmath>

namespace {

// Turns the instrument code in ins_type, with an engine index and a side, into a filled
// gauge_desc. gauge_describe first sets the shape, lighting and scale flags from the code alone,
// and gives up early if the gauge is dark. It then sorts the code into a quantity with
// gauge_qty_of, which picks range, sweep, format and current value. The aircraft's custom slots
// override those defaults, so they have to be applied afterwards. Aircraft limits and readings
// come from slot 0 of veh and flt.
enum gauge_qty {
    GQ_NONE,
    GQ_RPM_PROP,
    GQ_RPM_ENGN,
    GQ_N1,
    GQ_N2,
    GQ_MP,
    GQ_EPR,
    GQ_TRQ,
    GQ_FF,
    GQ_ITT,
    GQ_EGT,
    GQ_CHT,
    GQ_OILP,
    GQ_OILT,
    GQ_HELO,
    GQ_GYRO,
    GQ_TWIN_OIL,
    GQ_TWIN_CYL,
    GQ_MACH,
    GQ_VVI,
    GQ_ASI_ADAP,
    GQ_ASI_PRESET
};

// The runs 196 to 205 and 573 to 582 hold the same ten quantities in the same order, RPM to EGT. A
// code without a case is not rejected: gauge_describe leaves its range at zero and still returns
// 1.
gauge_qty gauge_qty_of(int c)
{
    switch (c) {
    case 294:
    case 301:
    case 308:
    case 196:
    case 573: return GQ_RPM_PROP;
    case 461:
    case 462:
    case 463:
    case 197:
    case 574: return GQ_RPM_ENGN;
    case 295:
    case 302:
    case 309:
    case 198:
    case 575: return GQ_N1;
    case 539:
    case 541:
    case 543:
    case 199:
    case 576: return GQ_N2;
    case 296:
    case 303:
    case 200:
    case 577: return GQ_MP;
    case 297:
    case 304:
    case 311:
    case 201:
    case 578: return GQ_EPR;
    case 298:
    case 305:
    case 312:
    case 202:
    case 579: return GQ_TRQ;
    case 299:
    case 306:
    case 313:
    case 203:
    case 580: return GQ_FF;
    case 300:
    case 307:
    case 314:
    case 204:
    case 581: return GQ_ITT;
    case 538:
    case 540:
    case 205:
    case 582: return GQ_EGT;
    // Codes 296 and 303 are MP, yet 310, another seven on, is CHT, so the groups cannot be worked
    // out by steps of seven.
    case 310:
    case 542: return GQ_CHT;
    case 598: return GQ_OILP;
    case 599: return GQ_OILT;
    case 322: return GQ_HELO;
    case 323: return GQ_GYRO;
    case 607: return GQ_TWIN_OIL;
    case 608: return GQ_TWIN_CYL;
    case 86: return GQ_MACH;
    case 440:
    case 584: return GQ_VVI;
    case 80:
    case 81:
    case 82:
    case 83:
    case 84:
    case 85: return GQ_ASI_ADAP;
    case 74:
    case 75:
    case 76:
    case 77:
    case 78:
    case 79:
    case 527: return GQ_ASI_PRESET;
    default: return GQ_NONE;
    }
}

// Nearest multiple of ten within 0 ... 9999.
float gauge_r10(float x) { return fltlim((float)intround(x / 10.0f) * 10.0f, 0.0f, 9999.0f); }

// Nearest multiple of 0.1.
float gauge_r01(float x) { return (float)intround(x / 0.1f) * 0.1f; }


// Unknown codes count as round. Of the two ECAM runs only 573 to 582 are bars; 196 to 205 are
// dials.
bool gauge_is_linear(int c)
{
    switch (c) {
    case 87:
    case 88:
    case 308:
    case 309:
    case 311:
    case 312:
    case 313:
    case 314:
    case 463:
    case 543:
        return true;
    default: return c >= 573 && c <= 582;
    }
}

}  // namespace

// The result is in the unit of ENGN_FF_kgs, since the caller scales both by the same factor. An
// engine of no known kind gets 0.001 instead of zero, which keeps the gauge's span from
// collapsing.
float gauge_full_ff(int en)
{
    const veh_struct& v = veh[0];
    if (en_is_roc(0, en)) return v.SFC[en] * v.rock_max_opt;
    // An afterburner triples the full-scale flow: a dry maximum of 0.5 gives a range up to 1.5.
    if (en_is_jet(0, en)) return v.SFC[en] * v.thrust_max * (v.burner_inc > 1.0f ? 3.0f : 1.0f);
    if (en_is_prop(0, en)) return v.SFC[en] * v.power_max;
    return 0.001f;
}

// A limit of 1 or less is taken as 1, which avoids a division by zero. num_value repeats this
// formula for the digital read-outs, so change both together.
float gauge_torque_pct(float trq_nm)
{
    const float m = veh[0].trq_max_eng > 1.0f ? veh[0].trq_max_eng : 1.0f;
    return trq_nm / m * 100.0f;
}

int gauge_describe(gauge_desc* d, int en, int side)
{
    const veh_struct& v = veh[0];
    const flt_struct& f = flt[0];
    const int c = ins_type;
    // The index goes straight into per-engine arrays below, so it is clamped first.
    en = intlim(en, 0, FLT_ENGINES - 1);

    *d = gauge_desc{};
    d->type = c;
    d->en = en;
    d->side = side;
    // A slot of -1 skips the custom block near the end; the twin gauges and preset airspeed dials
    // keep it.
    d->cus_sel = -1;
    d->dig_scale = 1.0f;
    d->u = v.asi_is_kts ? 1.0f : con.nm_to_sm;

    d->is_ecam = (c >= 196 && c <= 205) || (c >= 573 && c <= 582);
    d->is_asi = (c >= 74 && c <= 86) || c == 527;
    d->is_vvi = c == 440 || c == 584;
    d->is_mach = c == 86 || c == 88;
    d->is_round = !gauge_is_linear(c);
    d->lit_all = d->is_ecam || c == 584;
    const bool powered = stg.avionics && tot_volt_avail() > 0.1f;
    d->lit_scale = d->lit_all || (!d->is_asi && !d->is_vvi && powered);
    const bool preset = (c >= 74 && c <= 79) || c == 527;
    // Preset airspeed dials get no automatic scale, and neither do other gauges while
    // view_bmp_avail[0] is set, except the ECAM ones.
    d->draw_scale = !preset && !(ren.view_bmp_avail[0] && !d->is_ecam);

    // On either return of 0 only the flags are filled in; range, value and position still hold
    // their cleared defaults.
    if (d->is_ecam && nav.mode_ecam != 0) return 0;
    if (d->lit_all && !powered) return 0;

    const float rpm = con.rsctorpm;
    const float ff_lbh = con.kgstolbs * 3600.0f;
    // For a bar these are not degrees: engine_draw_linear uses them as vertical offsets, from -50
    // at the bottom to 34 at the top.
    const float std_lo = d->is_round ? -135.0f : -50.0f;
    const float std_hi = d->is_round ? 135.0f : 34.0f;
    // This also resets the angles to the standard sweep, so a call to sweep must come after it.
    auto range = [&](int sel, float lo, float hi, int dig, int dec, float val) {
        d->cus_sel = sel;
        d->lo_val_ned = lo;
        d->hi_val_ned = hi;
        d->lo_ang_ned = std_lo;
        d->hi_ang_ned = std_hi;
        d->dig_use = dig;
        d->dec_use = dec;
        d->value = val;
    };
    auto sweep = [&](float lo, float hi) {
        d->lo_ang_ned = lo;
        d->hi_ang_ned = hi;
    };

    switch (gauge_qty_of(c)) {
    case GQ_RPM_PROP: {
        // The scale runs a fifth past the redline: 2700 rpm gives 3240.
        float hi = v.RSC_redline_PROP * rpm * 1.2f;
        if (v.prop_type[en] == 5 && v.prop_gear_rat[en] != 0.0f)
            hi *= v.prop_gear_rat[0] / v.prop_gear_rat[en];
        range(4, 0.0f, hi, 4, 0, f.POINT_tac_rad[en] * rpm);
        break;
    }
    case GQ_RPM_ENGN:
        range(4, 0.0f, v.RSC_redline_ENGN * rpm * 1.2f, 4, 0, f.ENGN_tacrad[en] * rpm);
        break;
    case GQ_N1: range(5, 0.0f, 100.0f, 3, 0, f.ENGN_N1_[en]); break;
    case GQ_N2: range(6, 0.0f, 100.0f, 3, 0, f.ENGN_N2_[en]); break;
    // One unit of headroom, then rounding: a maximum of 29.9 ends the scale at 31.
    case GQ_MP: range(7, 0.0f, (float)intround(v.MP_max + 1.0f), 3, 1, f.ENGN_MPR[en]); break;
    case GQ_EPR: range(8, 1.0f, gauge_r01(v.EPR_max + 0.1f), 3, 2, f.ENGN_EPR[en]); break;
    case GQ_TRQ: range(9, 0.0f, 100.0f, 3, 0, gauge_torque_pct(f.ENGN_TRQ_nm[en])); break;
    case GQ_FF:
        range(10, 0.0f, gauge_full_ff(en) * ff_lbh, 4, 0, f.ENGN_FF_kgs[en] * ff_lbh);
        break;
    case GQ_ITT: range(11, 0.0f, v.max_ITT, 4, 0, f.ENGN_ITT[en]); break;
    case GQ_EGT: range(12, 0.0f, v.max_EGT, 4, 0, f.ENGN_EGT[en]); break;
    case GQ_CHT: range(13, 0.0f, v.max_CHT, 4, 0, f.ENGN_CHT[en]); break;
    case GQ_OILP: range(14, 0.0f, v.max_OILP, 3, 0, f.ENGN_OILP[en]); break;
    case GQ_OILT: range(15, 0.0f, v.max_OILT, 3, 0, f.ENGN_OILT[en]); break;
    case GQ_HELO:
        // The scale follows the engine redline, but the needle shows the thrust point's speed.
        // GQ_GYRO uses the same scale with the engine's own speed.
        range(4, 0.0f, v.RSC_redline_ENGN * rpm * 1.2f, 4, 0, f.POINT_tac_rad[en] * rpm);
        break;
    case GQ_GYRO:
        range(4, 0.0f, v.RSC_redline_ENGN * rpm * 1.2f, 4, 0, f.ENGN_tacrad[en] * rpm);
        break;
    case GQ_TWIN_OIL:
        if (side == 0) {
            range(-1, 0.0f, v.max_OILT, 3, 0, f.ENGN_OILT[en]);
            // Angles run clockwise from the top, so this needle climbs on the left, while 160 to
            // 40 on the other side is its mirror image. Both rise with the value.
            sweep(200.0f, 320.0f);
        } else {
            range(-1, 0.0f, v.max_OILP, 3, 0, f.ENGN_OILP[en]);
            sweep(160.0f, 40.0f);
        }
        break;
    case GQ_TWIN_CYL:
        if (side == 0) {
            range(-1, 0.0f, v.max_CHT, 3, 0, f.ENGN_CHT[en]);
            sweep(200.0f, 320.0f);
        } else {
            range(-1, 0.0f, v.max_EGT, 4, 0, f.ENGN_EGT[en]);
            sweep(160.0f, 40.0f);
        }
        break;
    case GQ_MACH:
        range(1, 0.0f, gauge_r01(v.Mmo + 0.1f), 0, 0, 0.0f);
        sweep(0.0f, 330.0f);
        break;
    case GQ_VVI:
        range(2, -2000.0f, 2000.0f, 0, 0, 0.0f);
        // Both sweeps are centred on 270, so zero, the middle of the range, points left.
        if (c == 440)
            sweep(110.0f, 430.0f);
        else
            sweep(210.0f, 330.0f);
        break;
    case GQ_ASI_ADAP:
        // With Vso at 48 and u at 1 the low end is 28, rounded to 30; a Vne of 163 gives 183,
        // rounded to 180. gauge_r10 also stops a slow aircraft's low end from going below zero.
        range(0, v.vect_EQ ? 0.0f : gauge_r10(v.Vso_kts * d->u - 20.0f),
              gauge_r10(v.Vne_kts * d->u + 20.0f), 0, 0, 0.0f);
        sweep(0.0f, 330.0f);
        break;
    case GQ_ASI_PRESET:
    case GQ_NONE:
        break;
    }

    if (d->cus_sel >= 0 && d->cus_sel < 50) {
        const int q = d->cus_sel;
        if (v.cus_rnd_use[q]) {
            // linear gauges scale every position with the slot when drawn
            d->lo_val_ned = v.cus_rnd_lo_val[q];
            d->hi_val_ned = v.cus_rnd_hi_val[q];
            d->lo_ang_ned = v.cus_rnd_lo_ang[q];
            d->hi_ang_ned = v.cus_rnd_hi_ang[q];
        }
        if (v.cus_dig_use[q]) {
            // the file's format is held to what a strip can show
            d->dig_offset = v.cus_dig_offset[q];
            d->dig_scale = v.cus_dig_scale[q];
            d->dig_use = intlim(v.cus_dig_dig[q], 1, 6);
            d->dec_use = intlim(v.cus_dig_dec[q], 0, 3);
        } else {
            // The read-outs take whole numbers, so the decimals are shifted up: an EPR of 1.45
            // with two decimals becomes 145.
            d->dig_scale = std::pow(10.0f, (float)d->dec_use);
            // Large fuel flows are cut down to fit four digits: with a range above 9999, a flow of
            // 12000 reads 120. The test uses the range after any custom override, so a custom
            // range can change the factor.
            if (d->cus_sel == 10) {
                if (d->hi_val_ned > 99999.0f)
                    d->dig_scale *= 0.001f;
                else if (d->hi_val_ned > 9999.0f)
                    d->dig_scale *= 0.01f;
            }
        }
    }

    // The layout tables are indexed by the code itself, so a code outside them keeps the default
    // position.
    if (c >= 0 && c < 613) {
        d->xc = cus_dat_1[c];
        d->yc = cus_dat_2[c];
    }
    return 1;
}
