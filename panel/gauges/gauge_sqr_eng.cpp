// Square engine gauges: a short needle swing clipped to the gauge's window
// under its cover.
#include "panel/gauges/gauges_local.h"

#include "aircraft/aircraft.h"
#include "flightmodel/flightmodel.h"
#include "panel/glass/glass.h"
#include "records/rec_render.h"
#include "records/rec_stg.h"

// crt_fuel_rat and crt_fuel_en: set by the fuel routine (panel/systems/).

float gauge_sqr_angle(float val, float loval, float hival, float loang, float hiang)
{
    // Equal end values would make the next line divide by zero.
    if (loval == hival) return (loang + hiang) * 0.5f;
    // Straight-line mapping: 0.75 on a scale of 0 ... 1 swung over -30 ... 30 degrees gives 15.
    const float a = loang + (val - loval) * (hiang - loang) / (hival - loval);
    // a broken value rests at the low end
    if (!std::isfinite(a)) return loang;
    // The two angles may come in falling order, as a mirrored gauge passes them, so they are
    // sorted before they serve as limits.
    return fltlim(a, fltmin2(loang, hiang), fltmax2(loang, hiang));
}

void update_sqr_eng(int en)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int c = ins_type;
    // Holds the engine number inside the per-engine arrays, which are indexed with it below.
    const int e = intlim(en, 0, FLT_ENGINES - 1);
    float val, loval = 0.0f, hival = 1.0f;
    int cus_en = -1;
    switch (c) {
    case 324:
        val = f.ENGN_EGT[e];
        hival = v.max_EGT;
        cus_en = 12;
        break;
    case 606:
        val = f.ENGN_CHT[e];
        hival = v.max_CHT;
        cus_en = 13;
        break;
    case 325: val = f.ENGN_OILQ[e]; break;
    case 326:
        val = f.ENGN_OILP[e];
        hival = v.max_OILP;
        cus_en = 14;
        break;
    case 327:
        val = f.ENGN_OILT[e];
        hival = v.max_OILT;
        cus_en = 15;
        break;
    case 585:
        val = f.ENGN_gen_amp[e];
        cus_en = 24;
        break;
    case 328:
        // the volt-check button turns the ammeter into a voltmeter
        val = (mnw.totl_time < stg.amm_is_volt_timeout[e]) ? f.ENGN_bat_volt[e] : f.ENGN_bat_amp[e];
        // A low end of -1 against a high end of 1 puts zero in the middle of the swing, at 0
        // degrees by default.
        loval = -1.0f;
        cus_en = 24;
        break;
    case 412:
        val = f.ENGN_bat_volt[e];
        cus_en = 25;
        break;
    case 347:
        val = crt_fuel_rat;
        cus_en = crt_fuel_en;
        break;
    case 352:
        val = con.lcl_T_cel;
        loval = -40.0f;
        hival = 80.0f;
        break;
    case 353:
        val = con.lcl_T_cel * 1.8f + 32.0f;
        loval = -40.0f;
        hival = 80.0f;
        break;
    default: {
        const std::string path = (c >= 0 && c < INS_PATHS) ? ins_path[c] : "";
        MACIBM_alert(0, "Bad update_sqr_eng type!", "", "", path, ALERT_FATAL);
        return;
    }
    }
    float loang = -30.0f, hiang = 30.0f;
    // Written as a negated test so that a voltage that is not a number also counts as no power.
    if (!(tot_volt_avail() > 0.1f)) val = loval;
    // The range check matters because type 347 takes its entry from a global. A custom scale
    // replaces both the angles and the end values.
    if (cus_en >= 0 && cus_en < 50 && v.cus_rnd_use[cus_en]) {
        loang = v.cus_rnd_lo_ang[cus_en];
        hiang = v.cus_rnd_hi_ang[cus_en];
        loval = v.cus_rnd_lo_val[cus_en];
        hival = v.cus_rnd_hi_val[cus_en];
        // Odd-numbered engines swing the other way: ends of -40 and 40 become 400 and 320, which
        // are the same directions as 40 and -40.
        if (v.cus_rnd_mirror[cus_en] && (e % 2) != 0) {
            loang = 360.0f - loang;
            hiang = 360.0f - hiang;
        }
    }
    const float ang = gauge_sqr_angle(val, loval, hival, loang, hiang);

    const int t3 = ins_index + PANEL_OVERLAY_TEX + VEH_INS * 2;
    const float dx = ren.tex_dx_vis[t3] * ins_size;
    const float dy = ren.tex_dy_vis[t3] * ins_size;
    // The clip is centred on the slot origin and ends before the cover is drawn, so it cuts the
    // needle but not the cover.
    OGL_scissors(-dx / 2.0f, -dy / 2.0f, dx, dy);
    plot_ins_overlay(cus_dat_1[c], cus_dat_2[c], ang, 0, 1.0f, 0, 1, 2);
    OGL_scissors_end();
    plot_ins_overlay(0.0f, 0.0f, 0.0f, 0, 1.0f, 0, 0, 3);
}
