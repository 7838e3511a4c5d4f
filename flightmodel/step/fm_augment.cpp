// Stability augmentation, trims and the three control-surface commands:
// the pilot's inputs, the autopilot's commands and the augmentation mixed
// with hydraulic authority, tabs, interconnects and jammed controls.
#include "flightmodel/flightmodel.h"
#include "flightmodel/autopilot/fm_autopilot_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "records/rec_rel.h"
#include "platform/platform.h"

namespace {

// Turns pilot, autopilot and trim inputs into the three surface commands in two stages. Rate,
// attitude, G and angle errors first become augmentation outputs in mnw, blended between a
// low-speed and a high-speed law by airspeed. AP_augment then updates the trims and sums
// everything into FC_ptch, FC_hdng and FC_roll, so the augmentation works with the trims left by
// the previous call.
struct ag_blend {
    float lo, hi;
};

ag_blend ag_weights(float v_kts, float lo_v, float hi_v)
{
    // Equal speeds leave no range to blend over, so both laws get half and the division by zero is
    // avoided. Otherwise, with 60 and 100 kts, 70 kts gives hi 0.25 and lo 0.75.
    if (hi_v == lo_v) return {0.5f, 0.5f};
    const float hi = fltlim((v_kts - lo_v) / (hi_v - lo_v), 0.0f, 1.0f);
    return {1.0f - hi, hi};
}

void ag_augmentation(int p)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    const ap_step_struct& a = ap_stp;
    const ag_blend wp = ag_weights(f.v_ind_kts, v.ASlo_the_V, v.AShi_the_V);
    const ag_blend wy = ag_weights(f.v_ind_kts, v.ASlo_psi_V, v.AShi_psi_V);
    const ag_blend wr = ag_weights(f.v_ind_kts, v.ASlo_phi_V, v.AShi_phi_V);
    // Fades out the high-speed terms below 5 kts: at 2 kts they keep 0.4 of their weight.
    const float r5 = fltlim(f.v_ind_kts / 5.0f, 0.0f, 1.0f);

    const float in_p = mnw.YK_ptch + a.cmd_ptch + f.elev_trim;
    const float in_y = mnw.YK_hdng + a.cmd_hdng + f.rudd_trim;
    const float in_r = mnw.YK_roll + a.cmd_roll + f.ailn_trim;

    // Input times the maximum rate is the rate asked for; the gain acts on what the aircraft still
    // lacks of it.
    float lo_p = (in_p * v.ASlo_max_thedot - f.Q) * v.ASlo_thedot_k;
    float lo_y = (in_y * v.ASlo_max_psidot - f.R) * v.ASlo_psidot_k;
    float lo_r = (in_r * v.ASlo_max_phidot - f.P) * v.ASlo_phidot_k;
    if (v.lo_speed_is_position) {
        // Wrapping takes the attitude error the short way round: 185 degrees becomes -175.
        lo_p += v.ASlo_the_k * fltwrap(in_p * v.ASlo_max_the - f.the, -180.0f, 180.0f);
        lo_r += v.ASlo_phi_k * fltwrap(in_r * v.ASlo_max_phi - f.phi, -180.0f, 180.0f);
    }
    float hi_p = (in_p * v.AShi_max_G - f.g_nrml) * v.AShi_G_k - a.Glo_dot * v.AShi_Gdot_k +
                 (in_p * v.AShi_max_alpha - a.alph_use) * v.AShi_alpha_k - a.alp_dot * v.AShi_alphadot_k;
    float hi_y = (in_y * v.AShi_max_beta - a.beta_use) * v.AShi_beta_k - f.R * v.AShi_betadot_k;
    float hi_r = (in_r * v.AShi_max_phidot - f.P) * v.AShi_phidot_k;
    if (!stg.yaw_damper_on) lo_y = hi_y = 0.0f;
    if (!stg.art_stab_on) lo_p = lo_y = lo_r = hi_p = hi_y = hi_r = 0.0f;

    const bool failed = f.fail_stat[46] == 6;
    const float k = failed ? 0.0f : a.c_rat_artstab;
    mnw.AS_ptch = (lo_p * wp.lo + hi_p * wp.hi * r5) * k;
    // Yaw augmentation is also held at zero while onground_all is set; pitch and roll are not.
    mnw.AS_hdng = (lo_y * wy.lo + hi_y * wy.hi * r5) * (f.onground_all ? 0.0f : k);
    mnw.AS_roll = (lo_r * wr.lo + hi_r * wr.hi * r5) * k;
}

// The lower limit is passed as a magnitude and negated here. A failure state of 6 returns zero,
// and the caller stores it, so the earlier trim is lost.
float ag_trim_limit(float trim, float min_mag, float max, int fail)
{
    return fail == 6 ? 0.0f : fltlim(trim, -min_mag, max);
}

}  // namespace

void AP_augment(int p)
{
    const veh_struct& v = veh[p];
    flt_struct& f = flt[p];
    const ap_step_struct& a = ap_stp;

    if (!net.getting_astab) ag_augmentation(p);

    // Held yoke builds up trim by time step: full deflection for one second adds 0.1.
    if (v.auto_trim_EQ) f.elev_trim += mnw.YK_ptch * 0.1f * mnw.prd_FM;
    if (a.trim_by_otto) f.elev_trim += a.cmd_ptch * 0.1f * mnw.prd_FM;
    f.elev_trim = ag_trim_limit(f.elev_trim, v.min_trim_elev, v.max_trim_elev, f.fail_stat[24]);
    f.ailn_trim = ag_trim_limit(f.ailn_trim, v.min_trim_ailn, v.max_trim_ailn, f.fail_stat[23]);
    f.rudd_trim = ag_trim_limit(f.rudd_trim, v.min_trim_rudd, v.max_trim_rudd, f.fail_stat[25]);

    // The trims above are still updated, but the FC commands keep their present values.
    if (net.getting_flightcons) return;
    // Full authority is reached at a hyd_rat of two thirds; 0.4 gives 0.6. Manual reversion sets
    // the floor, and tabs and trims are added outside this factor.
    const float eff = fltmax2(v.manual_reversion_rat, fltlim(rel.hyd_rat * 1.5f, 0.0f, 1.0f));
    float fp = (mnw.YK_ptch + a.cmd_ptch + mnw.AS_ptch) * eff + v.elev_tab;
    float fh = (mnw.YK_hdng + a.cmd_hdng + mnw.AS_hdng) * eff + v.rudd_tab;
    float fr = (mnw.YK_roll + a.cmd_roll + mnw.AS_roll) * eff + v.ailn_tab;
    // Takes roll before its trim and limits are applied, so aileron trim does not feed the rudder.
    if (flt_abs(v.rudd_with_ailn_rat) > 0.01f) fh += fr * v.rudd_with_ailn_rat;
    if (flt_abs(v.elev_with_flap_rat) > 0.01f) fp += f.flap_rat * v.elev_with_flap_rat;
    if (!v.is_flying_stab) fp += f.elev_trim;
    fh += f.rudd_trim;
    fr += f.ailn_trim;
    fp = fltlim(fp, -1.0f, 1.0f);
    fh = fltlim(fh, -1.0f, 1.0f);
    fr = fltlim(fr, -1.0f, 1.0f);
    // a jammed surface moves one way only
    if (f.fail_stat[17] == 6) fr = fltlim(fr, 0.0f, 1.0f);
    // With both roll failures set, the two ranges meet only at zero: 0.4 passes the first and
    // becomes 0 here.
    if (f.fail_stat[18] == 6) fr = fltlim(fr, -1.0f, 0.0f);
    if (f.fail_stat[19] == 6) fp = fltlim(fp, -1.0f, 0.0f);
    if (f.fail_stat[20] == 6) fp = fltlim(fp, 0.0f, 1.0f);
    if (f.fail_stat[21] == 6) fh = fltlim(fh, 0.0f, 1.0f);
    if (f.fail_stat[22] == 6) fh = fltlim(fh, -1.0f, 0.0f);
    f.FC_ptch = fp;
    f.FC_hdng = fh;
    f.FC_roll = fr;
}
