// The per-frame update of an aircraft's moving parts: slow actuators at
// their fixed rates, control-surface deflections from the control ratios,
// the current sweep, dihedral and incidence of the wings, the incidence each
// element gains from them, and the sines and cosines the flight model and
// the drawing read. The gear, thrust-line and throttle steps live in
// fm_parts_gear_thrust.cpp; update_def_angles runs them all in order.
#include "flightmodel/parts/fm_parts_local.h"

#include <cmath>
#include <cstdio>

#include "records/rec_net.h"

namespace {

// Wing, stabiliser and miscellaneous-wing slots carry control surfaces;
// pylons (up to 43) only sweep and dihedral.
constexpr int first_wing = 8, last_surface = 27, last_pylon = 43;

int parts_els(const veh_struct& v, int en)
{
    return intlim(v.els[en], 0, FLT_ELS);
}

// Moves *rat by at most `rate` towards rqst (rate already within the difference).
void parts_move_towards(float* rat, float rqst, float rate)
{
    *rat += (rqst - *rat < 0.0f) ? -rate : rate;
}

// ---------------------------------------------------------------------------
// Wing geometry
// ---------------------------------------------------------------------------
void parts_wing_geometry(int p)
{
    veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    for (int en = first_wing; en <= last_pylon; en++) {
        if (!have_this_part(p, en, 5)) continue;
        v.sweepnow[en] = v.sweep1[en];
        v.dihednow[en] = v.dihed1[en];
        v.incnow[en] = 0.0f;
        // a swing of 350 degrees is the short way round, -10
        if (v.varsweep[en])
            v.sweepnow[en] = v.sweep1[en] + f.swdi_rat * fltwrap(v.sweep2[en] - v.sweep1[en], -180.0f, 180.0f);
        if (v.vardihed[en])
            v.dihednow[en] = v.dihed1[en] + f.swdi_rat * fltwrap(v.dihed2[en] - v.dihed1[en], -180.0f, 180.0f);
        if (v.varinc[en]) v.incnow[en] = v.inc2[en] * f.swdi_rat;
        if (en <= 15) v.dihednow[en] -= v.wing_tilt_roll * f.FC_roll * v.lat_sign[en];
        f.foil_swe_inc[en] = v.sweepnow[en] - v.sweep1[en];
        f.foil_dih_inc[en] = v.dihednow[en] - v.dihed1[en];
    }
}

// ---------------------------------------------------------------------------
// Element incidence
// ---------------------------------------------------------------------------
void parts_report_line(int en, int el, float value, const char* ending)
{
    char num[64];
    std::snprintf(num, sizeof num, "element #%2d incidence is being increased by %7.2f", el, value);
    cyc << stl.text[820 + en] << num << ending;
}

void parts_element_incidence(int p, float vert_nace_cant_add)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const bool report = mnw.cyc_out && p == 0;
    const float speed_rat = (v.Vne_kts > 0.0f) ? fltlim(f.v_ind_kts / v.Vne_kts, 0.0f, 1.0f) : 0.0f;
    const float stab_delinc_to_Vne = v.stab_delinc_to_Vne * speed_rat;
    for (int en = 0; en < FLT_PARTS; en++)
        for (int el = 0; el < FLT_ELS; el++) f.elem_inc_inc[en][el] = 0.0f;

    for (int en = first_wing; en <= last_surface; en++) {
        if (!have_this_part(p, en, 5)) continue;
        const float wing_tilt_ptch = v.wing_tilt_ptch * f.FC_ptch;
        // a surface ahead of the CG trims the other way from a tail
        const int rev_elev = (v.Zarm[en] + v.Croot[en] * (0.25f + 0.25f * v.delta_fac[en]) < 0.0f) ? 1 : 0;
        f.stab_def = 0.0f;
        if (f.elev_trim < 0.0f && v.min_trim_elev != 0.0f)
            f.stab_def = (f.elev_trim / v.min_trim_elev) * (rev_elev ? v.hstb_trim_up : -v.hstb_trim_dn);
        if (f.elev_trim > 0.0f && v.max_trim_elev != 0.0f)
            f.stab_def = (f.elev_trim / v.max_trim_elev) * (rev_elev ? v.hstb_trim_dn : -v.hstb_trim_up);

        const int n = parts_els(v, en);
        for (int el = 0; el < n; el++) {
            float& inc = f.elem_inc_inc[en][el];
            // what the element adds, the value reported, the report's ending
            const struct {
                bool on;
                float add, shown;
                const char* ending;
            } terms[] = {
                {wing_tilt_ptch != 0.0f, wing_tilt_ptch, wing_tilt_ptch,
                 " deg thanks to wing tilt for pitch control.\n"},
                {v.inc_ail1[en][el] != 0, -f.ail1_def[en], f.ail1_def[en], " deg thanks to aileron-1.\n"},
                {v.inc_ail2[en][el] != 0, -f.ail2_def[en], f.ail2_def[en], " deg thanks to aileron-2.\n"},
                {v.inc_elev[en][el] != 0, -f.elev_def[en], f.elev_def[en], " deg thanks to elevator.\n"},
                {v.inc_rudd[en][el] != 0, -f.rudd_def[en], f.rudd_def[en], " deg thanks to rudder.\n"},
                {v.inc_vect[en][el] != 0, vert_nace_cant_add, vert_nace_cant_add, " deg thanks to thrust vector.\n"},
                {v.inc_trim[en][el] != 0, f.stab_def, f.stab_def, " deg thanks to stab trim.\n"},
                {v.varinc[en] != 0, v.incnow[en], v.incnow[en], " deg thanks to variable incidence.\n"},
                {en == 16 || en == 17, stab_delinc_to_Vne, stab_delinc_to_Vne,
                 " deg thanks to incidence change with speed.\n"},
            };
            for (const auto& t : terms) {
                if (!t.on) continue;
                inc += t.add;
                if (report) parts_report_line(en, el, t.shown, t.ending);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Actuators
// ---------------------------------------------------------------------------
void parts_actuators(int p)
{
    // every aircraft's actuators run off the user aircraft's supply
    if (!(tot_volt_avail() > 0.1f)) return;
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const float dt = mnw.prd_FM;

    const float del_swdi = f.swdi_rqst - f.swdi_rat;  // full travel in 10 seconds
    const float rate_swdi = fltlim(dt * 0.1f, 0.0f, std::fabs(del_swdi));
    if ((v.varsweepEQ || v.vardihedEQ || v.varincEQ) && std::fabs(del_swdi) > 0.0001f)
        parts_move_towards(&f.swdi_rat, f.swdi_rqst, rate_swdi);

    const float del_vect = f.vect_rqst - f.vect_rat;
    const float rate_vect = fltlim(dt * v.vect_rate, 0.0f, std::fabs(del_vect));
    if (v.vect_EQ && std::fabs(del_vect) > 0.0001f) parts_move_towards(&f.vect_rat, f.vect_rqst, rate_vect);

    // a travel time of 0 from the file means the flaps and slats move at once
    const bool instant = !(v.flap_deftime > 0.0f);
    const float del_flap = f.flap_rqst - f.flap_rat;
    float rate_flap = 0.0f;
    if (v.flapEQ) rate_flap = instant ? std::fabs(del_flap) : fltlim(dt / v.flap_deftime, 0.0f, std::fabs(del_flap));
    if (v.flapEQ && std::fabs(del_flap) > 0.0001f) parts_move_towards(&f.flap_rat, f.flap_rqst, rate_flap);

    // slats travel four times as fast as flaps
    const float del_slat = f.slat_rqst - f.slat_rat;
    float rate_slat = 0.0f;
    if (v.slatEQ)
        rate_slat = instant ? std::fabs(del_slat) : fltlim(4.0f * dt / v.flap_deftime, 0.0f, std::fabs(del_slat));
    if (v.slatEQ && f.fail_stat[30] != 6 && std::fabs(del_slat) > 0.0001f)
        parts_move_towards(&f.slat_rat, f.slat_rqst, rate_slat);

    f.sbrk_rat = fltlim((1.0f - 3.0f * dt) * f.sbrk_rat + 3.0f * dt * f.sbrk_rqst, 0.0f, 1.0f);
}

// ---------------------------------------------------------------------------
// Control-surface deflections
// ---------------------------------------------------------------------------
// Roll spoilers and yaw brakes rise only; a spoiler that engages at full roll
// or beyond never rises.
float parts_roll_spoiler(float roll, float roll_to_eng, float up)
{
    const float span = 1.0f - roll_to_eng;
    if (!(span > 0.0f)) return 0.0f;
    const float def = ((roll - roll_to_eng) / span) * up;
    return def > 0.0f ? def : 0.0f;
}

void parts_surface_deflections(int p)
{
    if (net.getting_indcons) return;  // the data input writes them as they are
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const float roll = f.FC_roll, ptch = f.FC_ptch, hdng = f.FC_hdng;
    const float lodef1 = -fltmax2(v.ail1_flaps, v.ail1_dn) - std::fabs(v.ail1_pitch);
    const float hidef1 = fltmax2(v.ail1_flaps, v.ail1_up) + std::fabs(v.ail1_pitch);
    const float lodef2 = -fltmax2(v.ail2_flaps, v.ail2_dn) - std::fabs(v.ail2_pitch);
    const float hidef2 = fltmax2(v.ail2_flaps, v.ail2_up) + std::fabs(v.ail2_pitch);
    const int detent = intlim(v.flap_detents, 0, VEH_DETENTS - 1);
    const float flap_lo = v.flap_dn[0], flap_hi = v.flap_dn[detent];

    for (int en = first_wing; en <= last_surface; en++) {
        if (!have_this_part(p, en, 5)) continue;
        const bool left = v.is_left[en] != 0;
        const float side = v.lat_sign[en];

        // right stick: the right aileron goes up, the left one down
        float a1, a2;
        if (!left) {
            a1 = roll < 0.0f ? roll * v.ail1_dn : roll * v.ail1_up;
            a2 = roll < 0.0f ? roll * v.ail2_dn : roll * v.ail2_up;
        } else {
            a1 = roll < 0.0f ? -roll * v.ail1_up : -roll * v.ail1_dn;
            a2 = roll < 0.0f ? -roll * v.ail2_up : -roll * v.ail2_dn;
        }
        a1 += ptch * v.ail1_pitch - f.flap_rat * v.ail1_flaps;
        a2 += ptch * v.ail2_pitch - f.flap_rat * v.ail2_flaps;
        f.ail1_def[en] = fltlim(a1, lodef1, hidef1);
        f.ail2_def[en] = fltlim(a2, lodef2, hidef2);
        if (f.v_ind_kts > v.ail1_vmax) f.ail1_def[en] = 0.0f;
        if (f.v_ind_kts > v.ail2_vmax) f.ail2_def[en] = 0.0f;

        const float side_roll = left ? -roll : roll;
        f.spo1_def[en] = parts_roll_spoiler(side_roll, v.roll_to_eng_spo1, v.spo1_up);
        f.spo2_def[en] = parts_roll_spoiler(side_roll, v.roll_to_eng_spo2, v.spo2_up);
        const float yawb = (left ? -hdng : hdng) * v.yawb_ud;
        f.yawb_def[en] = yawb > 0.0f ? yawb : 0.0f;
        if (f.v_ind_kts > v.spo1_vmax) f.spo1_def[en] = 0.0f;
        if (f.v_ind_kts > v.spo2_vmax) f.spo2_def[en] = 0.0f;

        const float r = (v.rev_con[en] == 1) ? -1.0f : 1.0f;
        const float e = (ptch <= 0.0f) ? ptch * v.elev_dn : ptch * v.elev_up;
        f.elev_def[en] = roll * v.stab_roll * side + e * r - hdng * v.stab_hdng * side;

        // a fin hanging below the fuselage moves the other way for the same yaw
        const float dsign = (v.dihednow[en] < 0.0f) ? -1.0f : 1.0f;
        f.rudd_def[en] = -hdng * v.rudd_lr * dsign * r * side;

        const float z = (v.Zarm[en] < 0.0f) ? -1.0f : 1.0f;
        const float flap = flap_lo + f.flap_rat * (flap_hi - flap_lo) - v.flap_roll * roll * side - v.flap_ptch * ptch * z;
        f.flap_def[en] = fltlim(flap, flap_lo, flap_hi);
        if ((side < 0.0f && f.fail_stat[26] == 6) || (side > 0.0f && f.fail_stat[27] == 6)) f.flap_def[en] = 0.0f;
    }
}

// ---------------------------------------------------------------------------
// Cached sines and cosines
// ---------------------------------------------------------------------------
void parts_wing_trig(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const float d = con.degtorad;
    for (int en = first_wing; en <= last_pylon; en++) {
        if (!have_this_part(p, en, 5)) continue;
        f.sin_act_dihed[en] = std::sin(v.dihednow[en] * d);
        f.cos_act_dihed[en] = std::cos(v.dihednow[en] * d);
        f.sin_act_sweep[en] = std::sin(v.sweepnow[en] * d);
        f.cos_act_sweep[en] = std::cos(v.sweepnow[en] * d);
    }
}

}  // namespace

void parts_attitude_trig(int p)
{
    flt_struct& f = flt[p];
    const float d = con.degtorad;
    f.sin_the = std::sin(f.the * d);
    f.cos_the = std::cos(f.the * d);
    f.sin_psi = std::sin(f.psi * d);
    f.cos_psi = std::cos(f.psi * d);
    f.sin_phi = std::sin(f.phi * d);
    f.cos_phi = std::cos(f.phi * d);
}

void update_def_angles(int p)
{
    if (p < 0 || p >= FLT_SLOTS) return;
    parts_gear_extension(p);
    parts_gear_geometry(p);
    parts_gear_doors(p);
    // taken before the actuators move the vector ratio, as the thrust lines were
    const float vert_nace_cant_add = parts_thrust_lines(p);
    parts_throttle_lag(p);
    parts_burner_lag(p);
    parts_wing_geometry(p);
    // reads the deflections of the last call: they are set further down
    parts_element_incidence(p, vert_nace_cant_add);
    parts_actuators(p);
    parts_surface_deflections(p);
    parts_blade_pitch(p);
    parts_attitude_trig(p);
    parts_wing_trig(p);
}
