// The autopilot's lateral laws (heading hold, wing leveller, course
// tracking, helicopter yaw coordination) and vertical laws (speed by pitch,
// vertical speed, altitude, pitch and glide path): the director bars, the
// servo commands and their integrators.
#include "flightmodel/flightmodel.h"
#include "flightmodel/autopilot/fm_autopilot_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_net.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "records/rec_nav.h"
#include "platform/platform.h"

#include <cmath>

// ---------------------------------------------------------------- lateral

// s of heading-rate lead in the heading error per second of the aircraft's
// roll-rate look-ahead
constexpr float AP_HDG_LEAD = 2.0f;
// kg, the weight past which an aircraft is a transport (12,500 lb), and the
// bank, deg, its autopilot's lateral modes hold at most
constexpr float AP_TRANSPORT_KGS = 5670.0f;
constexpr float AP_TRANSPORT_BANK = 25.0f;

void AP_lateral(int p)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    ap_step_struct& a = ap_stp;

    // The sideslip term coordinates forward flight only: below translational
    // speed a light wind's sideslip would take the pedals over and turn a
    // hovering helicopter into the wind.
    if (v.has_tailrotor && (stg.auto_coord_helos || (a.servos_on && nav.mode_hdng != 9))) {
        const float forward = fltlim((f.v_ind_kts - 15.0f) / 15.0f, 0.0f, 1.0f);
        a.cmd_hdng = -(a.beta_use * forward * 0.1f + f.R * 0.05f) * a.c_rat_antitrq;
    }

    const bool active = a.director_on &&
                        (nav.mode_hdng == 11 || nav.mode_hdng == 12 || nav.mode_hnav == 19);
    if (!active) {
        ap_mod.hdng_tune = 0.0f;
        ap_mod.roll_tune = 0.0f;
        return;
    }
    const int s = a.s, dg = a.dg;
    const float gl = fltlim(1.0f - flt_abs(nav.fd_roll) / 15.0f, 0.0f, 1.0f);
    const float gh = fltlim((flt_abs(nav.fd_roll) - 15.0f) / 15.0f, 0.0f, 1.0f);

    float tgt = 0.0f;
    if (nav.mode_hdng == 12) {
        tgt = f.psi_ind_mag[dg] - f.phi_ind[dg] - f.P;
    } else if (nav.mode_hdng == 11) {
        tgt = nav.hdg_hold_mag;
    } else {
        const float sense = nav.loc_is_back ? -1.0f : 1.0f;
        const float icpt = fltlim((a.hdef_rate * AP_gain(v.ott_def_sec_into_future, 60.0f) + nav.hdef_dots[s]) *
                                      v.ott_def_dot_off_for_full_def * sense,
                                  -30.0f, 30.0f);
        ap_mod.hdng_tune = fltlim(ap_mod.hdng_tune + icpt * mnw.prd_FM * gl /
                                                         AP_gain(v.ott_def_sec_to_tune, 20.0f),
                                  -30.0f, 30.0f);
        tgt = nav.sel_crs_mag[s] + fltlim(icpt + ap_mod.hdng_tune, -30.0f, 30.0f) +
              (nav.loc_is_back ? 180.0f : 0.0f);
        tgt = fltwrap(tgt, 0.0f, 360.0f);
    }

    static const float roll_mode_bank[7] = {0.0f, 5.0f, 10.0f, 15.0f, 20.0f, 25.0f, 30.0f};
    float bank = fltlim(std::atan(f.V_msc / con.g * ap_mod.psi_dot_des_rad) * con.radtodeg, 0.0f, 30.0f);
    if (nav.hdg_roll_mode >= 1 && nav.hdg_roll_mode <= 6) bank = roll_mode_bank[nav.hdg_roll_mode];
    // A transport's autopilot banks no more than its own limit, whatever the
    // selector: at 30 degrees an airliner at its approach speed, its flaps
    // part way out, turned with its stall warning sounding.
    if (v.m_max > AP_TRANSPORT_KGS) bank = fltmin2(bank, AP_TRANSPORT_BANK);

    // The heading error is taken against the heading the turn reaches
    // while the wings roll level: one degree of bank per degree of error
    // alone rolls out only as the bug is reached, and an aircraft whose
    // roll answers slowly then ran 6 to 19 degrees past the bug. The wing
    // leveller's target already holds the roll rate.
    const float lead = nav.mode_hdng == 12 ? 0.0f : f.R * AP_gain(v.ott_phi_sec_into_future, 1.0f) * AP_HDG_LEAD;
    const float err = fltwrap(tgt - f.psi_ind_mag[dg] - lead, -180.0f, 180.0f);
    if (!net.getting_FD) nav.fd_roll = fltlim(err, -bank, bank);

    if (!a.servos_on) return;  // director only: the roll integrator holds
    // The integrator is the aileron that holds the bank (a share of travel,
    // at most half): an aircraft that needs some aileron to keep its wings
    // level otherwise held a bank error that the bank command could remove
    // only as a standing heading error of as many degrees.
    const float full = AP_gain(v.ott_phi_deg_off_for_full_def, 60.0f);
    ap_mod.roll_tune += (nav.fd_roll - f.phi) / full * mnw.prd_FM * gl / AP_gain(v.ott_phi_sec_to_tune, 20.0f);
    ap_mod.roll_tune *= 1.0f - mnw.prd_FM * gh;
    ap_mod.roll_tune = fltlim(ap_mod.roll_tune, -0.5f, 0.5f);
    a.cmd_roll = ((nav.fd_roll - f.phi) - f.P * v.ott_phi_sec_into_future) / full * a.c_rat_hdng + ap_mod.roll_tune;
}

// ---------------------------------------------------------------- vertical

// s: the longest frame at which the pitch servo takes the aircraft's whole
// pitch-rate look-ahead
constexpr float AP_LOOK_FRAME = 0.04f;
// deg of missing path angle past which the vertical-speed integrator waits
constexpr float AP_VS_TUNE_WINDOW = 1.0f;
// g, the vertical acceleration with which the vertical-speed hold takes up
// a new rate
constexpr float AP_VS_ACCEL = 0.1f;
// s, the lag of the vertical speed's trend and how far ahead the vertical
// laws take it
constexpr float AP_VS_TREND_LAG = 1.0f;
constexpr float AP_VS_LEAD = 3.0f;
// deg short of the stall warning at which the bar stops, and the s over
// which the angle of attack is lagged for it
constexpr float AP_PROT_MARGIN = 2.0f;
constexpr float AP_PROT_LAG = 1.0f;
constexpr float AP_PROT_LEAD = 3.0f;  // s
// the least speed a vertical mode keeps while the speed is not held, in
// stall speeds with the landing flaps
constexpr float AP_PROT_VSO = 1.2f;
// the pitch servo's rate, travel per second
constexpr float AP_SERVO_RATE = 1.0f;

void AP_vertical(int p)
{
    const veh_struct& v = veh[p];
    const flt_struct& f = flt[p];
    ap_step_struct& a = ap_stp;
    const int ah = a.ah, s = a.s;
    const int m = nav.mode_alt_;

    const bool active = a.director_on && ((m >= 13 && m <= 17) || nav.mode_vnav == 21);
    if (!active) {
        // the next engagement starts from the present attitude and trim
        ap_mod.FDIR_tune = f.the_ind[ah];
        ap_mod.OTTO_tune = f.elev_trim;
        ap_mod.FDIR_base_alpha = 0;
        ap_mod.vs_cmd = ap_mod.vs_lag = con.fpmtomsc * f.vvi_ind_fpm;
        ap_mod.alpha_prot = a.alph_use;
        ap_mod.servo_ptch = 0.0f;
        return;
    }
    const float lim = con.fpmtomsc * fltmax2(flt_abs(nav.vvi_hold_fpm), 500.0f);
    float vs_t = 0.0f;
    if (m == 14) vs_t = nav.vvi_hold_fpm * con.fpmtomsc;
    if (m == 15) vs_t = fltlim((nav.alt_hold_ft_use - f.h_ind_ft) * con.fttomtrs * 0.04f, -lim, lim);
    // A new vertical speed is taken up at a transport's vertical
    // acceleration, from the rate flown as the mode engages or from the one
    // held when the wheel is turned: the whole step at once pitched an
    // airliner for it seconds before its path could follow, and it ran past
    // a 1,000 ft/min climb by a third to a half. (The altitude hold's rate
    // follows the altitude error smoothly and is flown as it comes: held
    // back, an ALT pressed in a fast descent ran hundreds of feet past.)
    if (m == 14) {
        const float dv = AP_VS_ACCEL * con.g * mnw.prd_FM;
        ap_mod.vs_cmd = fltlim(vs_t, ap_mod.vs_cmd - dv, ap_mod.vs_cmd + dv);
        vs_t = ap_mod.vs_cmd;
    } else {
        ap_mod.vs_cmd = con.fpmtomsc * f.vvi_ind_fpm;
    }
    // The path follows the attitude only after a few seconds, and an
    // airliner's after several: the rate it is about to fly is the rate now
    // and its trend, which a missing rate measured only now left to swing
    // past the target and back. The trend is the rate's lead over a lagged
    // copy of it, which the gusts move little.
    const float vs_now = con.fpmtomsc * f.vvi_ind_fpm;
    ap_mod.vs_lag += (vs_now - ap_mod.vs_lag) * fltmin2(1.0f, mnw.prd_FM / AP_VS_TREND_LAG);
    const float vs_ahead = vs_now + (vs_now - ap_mod.vs_lag) / AP_VS_TREND_LAG * AP_VS_LEAD;
    const float vs_e = vs_t - vs_ahead;
    const float den = fltmax4(1.1f * flt_abs(vs_e), 1.1f * flt_abs(vs_t), f.V_msc, 1.0f);
    const float g50 = fltlim(f.y_agl_mtr / 50.0f, 0.0f, 1.0f);
    const float g500 = fltlim(f.y_agl_mtr / 500.0f, 0.0f, 1.0f);

    float b = 0.0f, e = 0.0f;
    if (m == 17) {
        b = nav.syn_hold_deg;
    } else if (m == 13 || m == 16) {
        b = a.del_v_kts * v.ott_the_deg_per_kt;  // fast gives nose up
        e = a.del_v_kts * 0.2f;
    } else if (m == 14 || m == 15) {
        // The attitude that flies a path angle is that angle plus the angle
        // of attack: without it the leaking bias could only stand in for the
        // angle of attack with a standing altitude error.
        b = std::asin(vs_t / den) * con.radtodeg + a.alph_use;
        e = std::asin(vs_e / den) * con.radtodeg;
    } else {
        const float sense = nav.loc_is_back ? 1.0f : -1.0f;
        // the same for the glide path, or its needle would stand off centre
        b = nav.slope[s] * sense * g50 + a.alph_use;
        e = -(a.vdef_rate * AP_gain(v.ott_def_sec_into_future, 60.0f) * g500 + nav.vdef_dots[s]) * g50;
    }
    // The vertical-speed, altitude and glide-path bases hold the angle of
    // attack themselves; the integrator seeded from the attitude, or left by
    // a base without it, holds it too. Passing between the two moves it over
    // to the other side, so that the bar does not jump by the angle of attack
    // as a mode engages or hands over.
    const int base_alpha = (m == 14 || m == 15 || !(m >= 13 && m <= 17)) ? 1 : 0;
    if (base_alpha != ap_mod.FDIR_base_alpha)
        ap_mod.FDIR_tune += base_alpha ? -a.alph_use : a.alph_use;
    ap_mod.FDIR_base_alpha = base_alpha;
    const float tune_t = AP_gain(v.ott_the_sec_to_tune, 10.0f);
    const float leak = 1.0f - mnw.prd_FM * 0.25f / tune_t;
    // The vertical-speed integrator trims what the base leaves over once
    // the path is near its rate; while the aircraft still pitches toward a
    // new rate, the missing rate is the proportional term's work, and
    // integrating it as well stored up to half the new rate again, flown as
    // an overshoot of as much once the rate was reached. (The altitude
    // hold's rate follows the altitude error smoothly and keeps its
    // integrator whole.)
    const float gather = m == 14 ? fltlim(1.0f - flt_abs(e) / AP_VS_TUNE_WINDOW, 0.0f, 1.0f) : 1.0f;
    // Near its rate the vertical-speed integrator holds what it gathered:
    // leaking there, it settled where the leak took as much as the error
    // gave, a fifth of what it trims standing off the rate (a tanker's
    // 700 ft/min descent flown at 616).
    const float leak_vs = m == 14 ? 1.0f - (1.0f - leak) * (1.0f - gather) : leak;
    const float tune_was = ap_mod.FDIR_tune;
    ap_mod.FDIR_tune = fltlim(ap_mod.FDIR_tune + e * gather * mnw.prd_FM / tune_t, -10.0f, 10.0f) * leak_vs;
    float bar = fltlim(b + e + ap_mod.FDIR_tune, -20.0f, 20.0f);
    // No mode pitches the wing into its stall warning: where the power
    // cannot hold the speed the path asks for, the bar stops at the attitude
    // that leaves the angle of attack short of the warning and the path is
    // given up instead (the bias not gathering meanwhile). Without it an
    // altitude held at idle power pitched the nose up until the wing
    // stalled and the aircraft spun down. The angle is lagged over a second,
    // so that a gust does not throw the bar.
    ap_mod.alpha_prot += (a.alph_use - ap_mod.alpha_prot) * fltmin2(1.0f, mnw.prd_FM / AP_PROT_LAG);
    // The speed is held while the autothrottle still has throttle to give;
    // with the autothrottle off or at its stop it may not be, and a falling
    // speed raises the angle of attack with its square, some seconds ahead.
    const float full = fltmax2(v.throt_max_FWD, 0.0f);
    const bool speed_unheld = nav.mode_thro != 10 || f.CONT_thro_ref[0] >= 0.95f * full;
    if (v.stall_warn_aoa > 0.0f && speed_unheld) {
        const float rise = f.v_ind_kts > 10.0f
                               ? fltmax2(0.0f, -2.0f * ap_mod.alpha_prot * a.kts_rate / f.v_ind_kts) * AP_PROT_LEAD
                               : 0.0f;
        float cap = f.the_ind[ah] + (v.stall_warn_aoa - AP_PROT_MARGIN - ap_mod.alpha_prot - rise);
        // Nor below 1.2 times the stall speed with the landing flaps at the
        // present weight: a twin's wing, its propellers' wash over it at full
        // power, flew short of its warning's angle down to 58 kt, below its
        // stated stall speed, in a climb asked of it that it could not make.
        // There the bar takes the attitude that holds that speed, by the
        // speed law's own pitch per knot.
        if (v.Vso_kts > 0.0f && v.m_max > 0.0f && f.m_total > 0.0f) {
            const float floor_kt = AP_PROT_VSO * v.Vso_kts * std::sqrt(fltmin2(f.m_total / v.m_max, 1.0f));
            const float ahead = f.v_ind_kts + a.kts_rate * AP_PROT_LEAD;
            cap = fltmin2(cap, f.the_ind[ah] + (ahead - floor_kt) * AP_gain(v.ott_the_deg_per_kt, 0.5f));
        }
        if (bar > cap) {
            bar = fltmax2(cap, -20.0f);
            ap_mod.FDIR_tune = fltmin2(ap_mod.FDIR_tune, tune_was);
        }
    }
    if (!net.getting_FD) nav.fd_ptch = bar;

    // The pitch rate is one frame's change of the pitch, and through the
    // look-ahead it moves the elevator, which changes that rate by the next
    // frame in proportion to the frame. A look-ahead shrinking only as the
    // frame grows keeps that loop's gain the same at every frame, on the edge
    // for an aircraft whose pitch answers the elevator briskly: past
    // AP_LOOK_FRAME it then throws the elevator from stop to stop each frame,
    // the mean elevator no longer follows the command and the attitude
    // stands off the bar. Shrinking with the square of the frame, the gain
    // falls as the frame grows.
    const float shrink = fltmin2(1.0f, AP_LOOK_FRAME / fltmax2(mnw.prd_FM, AP_LOOK_FRAME));
    const float look = v.ott_the_sec_into_future * shrink * shrink;
    const float perr = nav.fd_ptch - (a.the_dot * look + f.the_ind[ah]);
    ap_mod.OTTO_tune = fltlim(ap_mod.OTTO_tune + perr * mnw.prd_FM / tune_t, -10.0f, 10.0f) * leak;

    if (nav.mode_fdir == 2) {
        // The servo drives the pitch error alone: the trim follows the
        // command, so the command settles at 0, and a share of the bar in it
        // would leave the attitude off the bar by a fifth of the bar.
        const float want = fltlim((2.0f * perr + ap_mod.OTTO_tune) /
                                      AP_gain(v.ott_the_deg_off_for_full_def, 30.0f) * a.c_rat_ptch,
                                  -1.0f, 1.0f);
        // The servo moves the elevator at its own rate, whatever the frame:
        // at a slow machine's 0.08 s the command thrown anew each frame from
        // the frame's pitch change set a twin's pitch swinging from stop to
        // stop as its speed rose, and the swinging wing's drag cost it the
        // speed of its climb.
        const float step = AP_SERVO_RATE * mnw.prd_FM;
        ap_mod.servo_ptch = fltlim(want, ap_mod.servo_ptch - step, ap_mod.servo_ptch + step);
        a.cmd_ptch = ap_mod.servo_ptch;
        a.trim_by_otto = true;
    } else {
        ap_mod.servo_ptch = 0.0f;
    }
}
