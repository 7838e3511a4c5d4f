// The aircraft's automatic functions after the autopilot: touchdown actions,
// idle and steering brakes, flaps, sweep and slats by equipment flag; then
// the engines and propellers: reverser locks, idle selection, afterburners,
// the FADEC governor, rotor and propeller speed, blade pitch by propeller
// type and mode, and the throttle failure.
#include "flightmodel/flightmodel.h"
#include "flightmodel/flightmodel_local.h"
#include "flightmodel/autopilot/fm_autopilot_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "records/rec_nav.h"
#include "platform/platform.h"

#include <cmath>

// ---------------------------------------------------------------- touchdown and configuration

void AP_touchdown_config(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const int n_eng = intlim(v.num_engines, 0, FLT_ENGINES);

    if (f.onground_any && !ap_mod.old_onground_any && f.V_msc > 1.0f) {
        if (v.sbrk_on_td_EQ && f.sbrk_rqst < 0.0f) f.sbrk_rqst = 1.0f;
        if (v.revt_on_td_EQ) platform_imports.handlekey(0, (unsigned char)mnw.key[1]);
        if (otto_running()) platform_imports.handlekey(2, (unsigned char)mnw.key[9]);
        if (v.fbrk_on_td_EQ && stg.auto_brake_lvl >= 2 && stg.auto_brake_lvl <= 5) f.parkbrake = 1.0f;
    }
    ap_mod.old_onground_any = f.onground_any;

    float tmin = 1.0f;
    for (int i = 0; i < n_eng; i++) tmin = fltmin2(tmin, f.CONT_thro_ref[i]);
    if (ap_mod.old_atidle == 0.0f && tmin < 0.1f && stg.auto_brake_lvl == 0) f.parkbrake = 1.0f;
    ap_mod.old_atidle = tmin < 0.1f ? 1.0f : 0.0f;

    // a steering gear index outside the gear table means no differential braking
    const bool gear_ok = v.steer_gear >= 0 && v.steer_gear <= 72;
    if (gear_ok && v.nw_steerdeg1 < 0.01f && !mnw.eq_ped_wibrk &&
        f.tire_omega[v.steer_gear] < v.nw_cutoff_omega) {
        const float in = FM_ground_steer_input(false);
        f.l_brake_add = fltlim(-in, 0.0f, 1.0f);
        f.r_brake_add = fltlim(in, 0.0f, 1.0f);
    } else if (f.l_brake_add > 0.9f || f.r_brake_add > 0.9f) {
        f.parkbrake = 0.0f;
    }

    if (v.flaps_with_gear_EQ) f.flap_rqst = (float)f.gear_handle;
    if (v.flaps_with_vec_EQ) f.flap_rqst = sqr(f.vect_rat);
    if (v.sweep_with_vect_EQ) f.swdi_rqst = 1.0f - f.vect_rat;
    if (v.sweep_with_flaps_EQ) f.swdi_rqst = 1.0f - std::sqrt(fltmax2(f.flap_rat, 0.0f));

    f.slat_rqst = f.flap_rqst > 0.01f ? 1.0f : 0.0f;
    if (v.slatEQ && f.fail_stat[30] != 6 && v.slat_with_stall_EQ && f.v_ind_kts > 0.25f * v.Vs_kts) {
        for (int i = 8; i <= 27; i++) {
            if (flt_abs(v.dihednow[i]) >= 45.0f) continue;  // fins carry no slats
            if (f.fail_stat[126 + i] == 6 || !v.part_eq[i]) continue;
            if (f.alpha_el[i][0][0] > v.alpha_max[i] - 5.0f) f.slat_rqst = 1.0f;
        }
    }
}

// ---------------------------------------------------------------- engines and propellers

namespace {

void au_engines(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const int n_eng = intlim(v.num_engines, 0, FLT_ENGINES);
    for (int e = 0; e < n_eng; e++) {
        const int t = v.engn_type[e];
        if (f.fail_stat[78 + e] == 6) f.CONT_prop_mode[e] = 3;
        if (en_is_prop(p, e) && v.prop_type[e] == 1 && f.CONT_prop_mode[e] == 3 &&
            f.CONT_prop_rsc[e] < 0.75f * v.RSC_redline_PROP) {
            f.CONT_prop_mode[e] = 1;  // pulling the propeller lever back cancels reverse
            f.CONT_thro_ref[e] = 0.0f;
        }
        if (!v.has_idlespeed && (t == 2 || t == 8)) stg.idle_speed[e] = f.CONT_mixt[e] > 0.25f ? 1 : 0;
        const bool burner = (t == 4 || t == 5) && v.burner_inc > 1.0f && f.ENGN_burning_fuel[e] &&
                            f.CONT_thro_use[e] > 0.99f && f.ENGN_N1_[e] > 95.0f &&
                            f.CONT_prop_mode[e] != 3 && nav.mode_thro != 10 &&
                            !(f.vect_rat > 0.01f && v.lift_fan_rat > 0.01f);
        f.ENGN_burner_on[e] = burner ? 1 : 0;
    }
}

// The share of the red line an aeroplane's engine may run past it before its
// FADEC takes the throttle back.
constexpr float FADEC_MARGIN = 0.01f;

// How far below its forward stop each aeroplane FADEC holds its engine's
// throttle; 0 lets the pilot's throttle through whole.
float fadec_closed[FLT_SLOTS][FLT_ENGINES] = {};

// The FADEC governor. A rotor flown by its collective is held at the red
// line: each FADEC throttle runs its engine up toward redline speed, damped
// by the acceleration, while all of them are pulled toward their mean. Any
// other engine keeps the throttle its pilot set: its FADEC closes a limit on
// the throttle in use only while the engine runs past the red line, and
// opens it again (at least half the travel a second) while it does
// not, so full throttle is full power without an overspeed and an engine
// held at the red line by its propeller governor keeps its throttle.
void au_fadec(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const int n_eng = intlim(v.num_engines, 0, FLT_ENGINES);
    const bool rotor = fadec_holds_redline(p) != 0;
    bool gov[FLT_ENGINES] = {};
    float sum = 0.0f;
    int n = 0;
    for (int e = 0; e < FLT_ENGINES; e++) {
        gov[e] = e < n_eng && eng_has_fadec(p, e) && fadec_is_running(p, e) && f.ENGN_burning_fuel[e];
        if (!gov[e] || rotor) fadec_closed[p][e] = 0.0f;
        if (gov[e]) {
            sum += f.CONT_thro_ref[e];
            n++;
        }
    }
    if (n == 0) return;
    const float avg = sum / (float)n;
    const float dt = mnw.prd_FM;
    const float full = fltmax2(v.throt_max_FWD, 0.0f);
    for (int e = 0; e < n_eng; e++) {
        if (!gov[e]) continue;
        const bool prop = v.engn_type[e] == 7;
        const float red = prop ? v.RSC_redline_PROP : v.RSC_redline_ENGN;
        const float spd = prop ? f.POINT_tac_rad[e] : f.ENGN_tacrad[e];
        const float acc = prop ? f.POINT_omega_dot[e] : f.ENGN_omegadot[e];
        if (rotor) {
            // the law's gains are the rotor's: an engine geared down to it is
            // read in the rotor's speeds, or its shaft, many times faster,
            // throws the throttle from stop to stop
            const float g = prop ? 1.0f : fltmax2(v.prop_gear_rat[e], 1.0f);
            const float t =
                fltlim(f.CONT_thro_ref[e] + ((red - spd) * 0.1f - acc * 0.2f) / g * dt, 0.0f, full);
            f.CONT_thro_ref[e] = (1.0f - dt) * t + avg * dt;
            continue;
        }
        // A propeller governor holds its engine a few tenths of a rad/s
        // either side of the red line: taken back from the line itself, the
        // throttle of a governed engine at full power came down to two thirds
        // and cycled there. The FADEC acts on an overspeed past a margin of a
        // hundredth of the red line, as an overspeed limiter does.
        const float over = red + FADEC_MARGIN * red;
        float limit = full - fadec_closed[p][e];
        if (spd > over)
            limit = fltmin2(limit, f.CONT_thro_use[e]) - ((spd - over) * 0.1f + fltmax2(acc, 0.0f) * 0.2f) * dt;
        else
            limit += fltmax2((red - spd) * 0.1f, 0.5f) * dt;
        fadec_closed[p][e] = full - fltlim(limit, 0.0f, full);
    }
}

void au_rotor_schedule(int p, int e)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    if (!(v.semilen_SEG[e] > 0.0f)) return;  // no disc radius, no tip speed to keep
    const float lo = fltmin2(v.tip_mach_des_50, v.tip_mach_des_100);
    const float hi = fltmax2(v.tip_mach_des_50, v.tip_mach_des_100);
    float tipM = 0.5f * (v.tip_mach_des_50 + v.tip_mach_des_100);
    if (v.power_max != 0.0f)
        tipM = fltlim(interp(0.5f * v.power_max, v.tip_mach_des_50, v.power_max, v.tip_mach_des_100,
                             f.ENGN_power[e], 1),
                      lo, hi);
    float w = std::sqrt(fltmax2(sqr(tipM * con.lcl_a) - sqr(f.AV_msc), 0.0f)) / v.semilen_SEG[e];
    w = fltlim(w, 1.05f * v.RSC_mingreen_PROP, v.RSC_redline_PROP);
    f.CONT_prop_rsc[e] = (1.0f - 0.1f * mnw.prd_FM) * f.CONT_prop_rsc[e] + 0.1f * mnw.prd_FM * w;
}

void au_governed(int p, int e)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    float tgt = f.CONT_prop_rsc[e];
    if (stg.prop_sync_on && e > 0) tgt = f.POINT_tac_rad[0];
    if (mnw.totl_time < f.prop_ospeed_test_timeout) tgt *= 0.875f;  // overspeed-governor test

    const bool by_lever = v.RSC_maxgreen_PROP > 0.0f && v.feather_with_prop_EQ &&
                          flt_abs(f.CONT_prop_rsc[e] - v.RSC_mingreen_PROP) / v.RSC_maxgreen_PROP < 0.025f;
    const bool automatic = !f.ENGN_burning_fuel[e] && v.auto_feather_EQ && stg.feather_mode == 1 &&
                           f.fail_stat[49] != 6 && mnw.totl_time > stg.start_time[e];
    if (by_lever || automatic)
        f.CONT_prop_mode[e] = 0;
    else if (f.CONT_prop_mode[e] == 0 && con.rsctorpm * f.POINT_tac_rad[e] > 120.0f)
        f.CONT_prop_mode[e] = 1;
    if (f.CONT_prop_mode[e] == 2 && f.CONT_thro_ref[e] > 0.0f) f.CONT_prop_mode[e] = 1;

    switch (f.CONT_prop_mode[e]) {
    case 0: set_ptch(e, v.feathered_pitch); break;
    case 1: {
        if (!(v.RSC_redline_PROP > 0.0f)) break;  // no redline to govern against
        const int t = v.engn_type[e];
        const float k = (t == 2 || t == 8) ? 2.0f : 1.5f;
        float dp = (k * f.POINT_omega_dot[e] + f.POINT_tac_rad[e] - tgt) / v.RSC_redline_PROP * 100.0f;
        dp = fltlim(dp, -30.0f, 30.0f);
        set_ptch(e, f.POINT_pitch_deg_ref[e] + dp * mnw.prd_FM);
        break;
    }
    case 2: set_ptch(e, 0.0f); break;
    case 3:
        // a reverser-lock failure forces reverse even on an aircraft without a reverse range
        if (v.throt_max_REV > 0.0f) set_ptch(e, v.reversed_pitch * f.CONT_thro_ref[e] / v.throt_max_REV);
        break;
    default: break;
    }
}

void au_props(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const int n_disc = intlim(v.num_thrustpoints, 0, FLT_ENGINES);
    float sum = 0.0f;
    int n = 0;
    for (int e = 0; e < n_disc; e++) {
        if (!have_this_part(p, e, 6)) continue;
        sum += f.POINT_pitch_deg_ref[e];
        n++;
    }
    const float avgp = n > 0 ? sum / (float)n : 0.0f;
    if (net.getting_prop) return;

    for (int e = 0; e < n_disc; e++) {
        if (!have_this_part(p, e, 6)) continue;
        const int pt = v.prop_type[e];
        if (pt == 4 && f.CONT_prop_mode[e] != 3) au_rotor_schedule(p, e);
        if (v.auto_rpm_with_tvec) {
            const float lo = v.RSC_mingreen_PROP, hi = v.RSC_redline_PROP;
            f.CONT_prop_rsc[e] = fltlim(lo + f.vect_rat * (hi - lo), fltmin2(lo, hi), fltmax2(lo, hi));
        }
        if (pt == 0) {
            f.CONT_prop_mode[e] = 1;
            set_ptch(e, 0.0f);
        } else if (pt == 2) {
            f.CONT_prop_mode[e] = 1;
            const float span = v.RSC_mingreen_PROP - v.RSC_redline_PROP;
            // the lever at redline gives fine pitch, at minimum green coarse
            const float pitch = span != 0.0f
                                    ? v.min_pitch[e] + (f.CONT_prop_rsc[e] - v.RSC_redline_PROP) *
                                                           (v.max_pitch[e] - v.min_pitch[e]) / span
                                    : 0.5f * (v.min_pitch[e] + v.max_pitch[e]);
            set_ptch(e, pitch);
        } else if (pt == 1 || pt == 7 || pt == 4) {
            au_governed(p, e);
            if (v.props_linked)
                set_ptch(e, (1.0f - 0.1f * mnw.prd_FM) * f.POINT_pitch_deg_ref[e] + 0.1f * mnw.prd_FM * avgp);
        }
    }
}

}  // namespace

void AP_reset_fadec()
{
    for (auto& slot : fadec_closed)
        for (float& c : slot) c = 0.0f;
}

float fadec_throttle_limit(int p, int e)
{
    if (p < 0 || p >= FLT_SLOTS || e < 0 || e >= FLT_ENGINES) return 0.0f;
    return veh[p].throt_max_FWD - fadec_closed[p][e];
}

void AP_engine_props(int p)
{
    flt_struct& f = flt[p];
    au_engines(p);
    au_fadec(p);
    au_props(p);
    if (f.fail_stat[31] == 6)
        for (int e = 0; e < FLT_ENGINES; e++) f.CONT_thro_ref[e] = 0.0f;
}
