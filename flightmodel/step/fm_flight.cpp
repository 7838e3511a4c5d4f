// The flight-model sub-step of the user's aircraft: the force blocks in
// their fixed order, mass and inertia, accelerations, the special cases,
// one explicit Euler step of rates and world velocities, and the overall
// coefficients.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"
#include "world/world.h"

#include <cmath>

namespace {

// Carried from one sub-step to the next.
float o_A, o_B, o_P, o_Q, o_R;  // air data and rates of the previous call (dump prediction)
// One phase for each of roll, pitch and yaw, so the three axes shake independently of one another.
float btime1, btime2, btime3;   // buffet phases, rad, within 0 ... 2 pi
float running_Rdot;             // filtered yaw acceleration for the ground yaw stop

// Extends the last change by three quarters of a step: from 2 to 4 gives 4 + 0.75 * 2 = 5.5. It
// also stores now as the next old value, so call it once per sub-step for each quantity; a second
// call would see no change.
float predict(float now, float* old)
{
    const float del = now - *old;
    *old = now;
    return now + 0.75f * del;
}

// Counts from the aircraft file index only within the arrays.
int engines_of(const veh_struct& v) { return intlim(v.num_engines, 0, FLT_ENGINES); }
// Kept apart from the engine count, since the two numbers come from separate fields and index
// different loops.
int thrustpoints_of(const veh_struct& v) { return intlim(v.num_thrustpoints, 0, FLT_ENGINES); }

// ------------------------------------------------------------ force blocks

void ground_effect_factors()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    // A factor of 1 means no ground effect. Parts that the loop below skips, and those above index
    // 27, keep it.
    for (int n = 0; n < FLT_PARTS; n++) {
        f.CL_grndeffect[n] = 1.0f;
        f.CD_grndeffect[n] = 1.0f;
    }
    for (int n = 0; n <= 27; n++) {
        if (!have_this_part(0, n, 6)) continue;
        const float height_meters = ret_ge_hgt_mtrs(n);
        // Written as a negated comparison so that a NaN height is skipped along with zero and
        // negative ones.
        if (!(height_meters > 0.0f)) continue;
        // The floor of a tenth of the height limits the ratios below to 10 and avoids dividing by
        // zero for a part without chord or length.
        const float min_height = 0.1f * height_meters;
        // Lift rises once the height drops below the mean chord. With 1 m height and a 2 m chord,
        // 0.5 to the power 0.25 is 0.84, so the factor is 1.16. At or above one chord length the
        // lower limit holds it at 1.
        f.CL_grndeffect[n] = fltlim(
            2.0f - std::pow(height_meters / fltmax2(v.average_MAC[n], min_height), 0.25f), 1.0f, 2.0f);
        // Drag falls once the height is less than twice the semi-length. With 5 m height and a 10
        // m semi-length, 0.25 to the power 0.25 gives 0.71.
        f.CD_grndeffect[n] = fltlim(
            std::pow(height_meters / fltmax2(2.0f * v.semilen_JND[n], min_height), 0.25f), 0.0f, 1.0f);
    }
}

void rocket_engine(int e)
{
    flt_struct& f = flt[0];
    f.POINT_thrust[e] = get_rocket_thrust(e);
    float ff = f.ENGN_FF_kgs[e];
    // a flow this small (or none) still divides the thrust boundedly
    if (ff >= -0.01f && ff <= 0.01f) ff = (ff < 0.0f) ? -0.01f : 0.01f;
    // Newtons divided by kg/s give m/s: 20000 N at 8 kg/s is 2500 m/s. With no flow the divisor is
    // 0.01, so the result is large but finite.
    f.POINT_DVinc[e] = f.POINT_thrust[e] / ff;
    f.ENGN_power[e] = f.POINT_thrust[e] * f.POINT_DVinc[e];

    // The thrust goes into the totals before the dump, because the dump ends with the running
    // propulsive report.
    apply_point_thrust(e);
    if (mnw.cyc_out) FM_dump_rocket(e);
}

void engines(int i)
{
    const veh_struct& v = veh[0];
    const int n_eng = engines_of(v);
    for (int e = 0; e < n_eng; e++) {
        // Runs for every engine whatever its type, and before the type is examined. The flag is
        // true when the caller's i is 0.
        init_engine_specs(e, i == 0);
        const int t = v.engn_type[e];
        if (t == 4 || t == 5)
            do_a_jet(e);
        else if (t == 6)
            rocket_engine(e);
    }
}

void small_propulsive_blocks()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    // manoeuvring rockets: pure forces through the CG while the button's time runs
    if (mnw.totl_time < f.rocket_timeout) {
        // The modes form pairs that push in opposite directions along one axis: 380/381 axial,
        // 382/383 side, 384/385 normal. Any other mode adds no force.
        switch (f.rocket_mode) {
        case 380: addFaprop(0, v.puff_xyz[2], 0.0f, 0.0f); break;
        case 381: addFaprop(0, -v.puff_xyz[2], 0.0f, 0.0f); break;
        case 382: addFsprop(0, v.puff_xyz[0], 0.0f, 0.0f); break;
        case 383: addFsprop(0, -v.puff_xyz[0], 0.0f, 0.0f); break;
        case 384: addFnprop(0, v.puff_xyz[1], 0.0f, 0.0f); break;
        case 385: addFnprop(0, -v.puff_xyz[1], 0.0f, 0.0f); break;
        default: break;
        }
        if (mnw.cyc_out) prop_forcerep("After manuevering rockets:");
    }

    if (stg.jato_on) {
        const float th = v.jato_theta * con.degtorad;
        const float T = v.jato_thrust;
        addFaprop(0, -T * std::cos(th), 0.0f, v.jato_Y);
        addFnprop(0, T * std::sin(th), 0.0f, v.jato_Z);
        // this sub-step's thrust is in; the bottle goes out after it
        f.jato_left -= mnw.prd_FM;
        // jato_left counts down in seconds by the sub-step length. It also sets the remaining
        // propellant mass in mass_and_inertia(), which runs later in the same sub-step.
        if (f.jato_left < 0.0f) stg.jato_on = 0;
        if (mnw.cyc_out) prop_forcerep("After JATO:");
    }

    // One positive entry is enough to run the block. These are pure moments scaled by the control
    // ratios, so centred controls add nothing and no force total changes.
    if (stg.puffers_on && (v.puff_LMN[0] > 0.0f || v.puff_LMN[1] > 0.0f || v.puff_LMN[2] > 0.0f)) {
        f.L += v.puff_LMN[0] * f.FC_roll;
        f.M += v.puff_LMN[1] * f.FC_ptch;
        f.N += v.puff_LMN[2] * f.FC_hdng;
        if (mnw.cyc_out) prop_forcerep("After puffers:");
    }
}

// ---------------------------------------------------------- mass, inertia

void mass_and_inertia()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    // Ice scales the empty mass: a ratio of 0.05 on 1000 kg gives 1050 kg. A slung load is left
    // out of the sum. The last term is the propellant still to be burned, so it shrinks with
    // jato_left. Fuel and weapons are not in this sum; they follow below with their own positions.
    f.m_total = (1.0f + f.frame_ice) * v.m_empty + f.m_fixed + (v.jett_is_slung ? 0.0f : f.m_jettison) +
                f.jato_left * v.jato_thrust * v.jato_sfc / 3600.0f / con.g;
    // The unit-mass inertias are scaled by the mass before weapons and fuel are handled. Moving
    // these lines below the loops would count those items as if they were spread like the
    // airframe.
    f.Jxx_total = v.Jxx_unitmass * f.m_total;
    f.Jyy_total = v.Jyy_unitmass * f.m_total;
    f.Jzz_total = v.Jzz_unitmass * f.m_total;

    for (int w = 0; w < VEH_WPN_SLOTS; w++) {
        // An empty name marks an unused slot.
        if (v.wpn_name[w][0] == 0) continue;
        const wpn_struct& wp = v.wpn[w];
        // added_mass counts for every named slot. The weapon's own current mass joins it while the
        // weapon can exist, except for a free flyer in action mode.
        float m = wp.added_mass;
        if (wpn_can_exist(0, w) && !(wp.free_flyer && wp.action_mode)) m += wp.total_weapon_mass_now;
        // The aircraft's attachment point minus the weapon's own attachment offset gives the
        // weapon's position on the aircraft.
        inc_mass_mi(v.x_wpn_att[w] - wp.x_wpn_att, v.y_wpn_att[w] - wp.y_wpn_att,
                    v.z_wpn_att[w] - wp.z_wpn_att, m, "weapon");
    }
    const int n_tanks = intlim(v.num_tanks, 0, FLT_TANKS);
    for (int t = 0; t < n_tanks; t++) inc_mass_mi(v.tank_X[t], v.tank_Y[t], v.tank_Z[t], f.m_fuel[t], "fuel");
    // An engine with failure state 6 is taken out by adding its mass with a negative sign at its
    // position.
    const int n_tp = thrustpoints_of(v);
    for (int e = 0; e < n_tp; e++)
        if (f.fail_stat[62 + e] == 6) inc_mass_mi(v.Xarm[e], v.Yarm[e], v.Zarm[e], -v.engn_mass[e], "engine");

    // A separated engine heavier than the rest of the aircraft must not turn
    // the divisions below into infinities or NaN.
    f.m_total = fltmax2(f.m_total, 0.01f);
    f.Jxx_total = fltmax2(f.Jxx_total, 0.01f);
    f.Jyy_total = fltmax2(f.Jyy_total, 0.01f);
    f.Jzz_total = fltmax2(f.Jzz_total, 0.01f);
}

// ------------------------------------------------------- accelerations

void accelerations()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float g = con.g;
    const float mg = f.m_total * g;
    // Load factors come from the three force groups without gravity. The limits also bound the
    // accelerations, which are rebuilt from these values below.
    f.g_nrml = fltlim((f.fnrml_prop_acf + f.fnrml_aero_acf + f.fnrml_gear_acf) / mg, -1000.0f, 1000.0f);
    f.g_axil = fltlim((f.faxil_prop_acf + f.faxil_aero_acf + f.faxil_gear_acf) / mg, -1000.0f, 1000.0f);
    f.g_side = fltlim((f.fside_prop_acf + f.fside_aero_acf + f.fside_gear_acf) / mg, -1000.0f, 1000.0f);

    // Turns the body forces per mass into world axes, with side, normal and axial as the x, y and
    // z inputs. Multiplying by g turns load factors back into m/s2.
    any_to_wrl(f.g_side * g, f.g_nrml * g, f.g_axil * g, &f.ax, &f.ay, &f.az, f.sin_psi, f.cos_psi,
               f.sin_the, f.cos_the, f.sin_phi, f.cos_phi);

    // gravity toward the planet centre at (0, -R, 0)
    const double cy = double(con.planet_rad) + f.dob_y;
    const double tot_d = std::sqrt(f.dob_x * f.dob_x + cy * cy + f.dob_z * f.dob_z);
    if (tot_d > 0.0) {
        f.ax -= float(con.lcl_g * f.dob_x / tot_d);
        f.ay -= float(con.lcl_g * cy / tot_d);
        f.az -= float(con.lcl_g * f.dob_z / tot_d);
    }

    // Buoyancy from the displaced mass, reduced with air density: 500 kg at full ratio and a
    // density ratio of 0.8 lifts like 400 kg. It acts straight up in world axes, so it is added to
    // ay after the rotation.
    const float displace_lift_N = v.m_displaced * g * f.disp_rat * con.lcl_sig;
    f.ay += displace_lift_N / f.m_total;

    // With a positive m_displaced_y the lift acts like a pendulum: nose-up pitch gives a negative
    // M and positive roll a negative L, both turning the aircraft back to level.
    f.M -= displace_lift_N * f.sin_the * v.m_displaced_y;
    f.L -= displace_lift_N * f.sin_phi * v.m_displaced_y;

    // The controls move a mass sideways and lengthwise. Its arm times its load gives the moment:
    // 80 kg shifted 0.1 m at 1 g adds about 78 N-m to L.
    const float sx = v.mass_shift_dx * f.FC_roll;
    const float sz = v.mass_shift_dz * f.FC_ptch;
    const float sm = v.mass_shift;
    f.N -= f.g_axil * g * sx * sm;
    f.N += f.g_side * g * sz * sm;
    f.L += f.g_nrml * g * sx * sm;
    f.M += f.g_nrml * g * sz * sm;

    // the forces' arms are measured from the reference point, the CG lies aft of it
    f.N += f.g_side * g * f.cgz_ref_to_default * f.m_total;
    // At 1 g, 1000 kg with the CG 0.1 m aft adds about 981 N-m. All moment terms must be in before
    // the divisions below, or they would have no effect on this step's rates.
    f.M += f.g_nrml * g * f.cgz_ref_to_default * f.m_total;

    // Gravity has already been taken from ay, so it is added back here. An aircraft at rest on the
    // ground then reads about 1 rather than 0.
    f.g_total = std::sqrt(f.ax * f.ax + (f.ay + con.lcl_g) * (f.ay + con.lcl_g) + f.az * f.az) / g;

    const float rtd = con.radtodeg;
    // The artificial damping opposes both the rate and the bank angle, the latter up to 10
    // degrees: a bank of 30 still counts as 10 and gives 40 deg/s2 times the ratio. Pitch works
    // the same way with a factor of 6, while yaw opposes the rate alone.
    f.Pdot = f.L / f.Jzz_total * rtd - (4.0f * fltlim(f.phi, -10.0f, 10.0f) + f.P) * mnw.damp_rat[1];
    f.Qdot = f.M / f.Jxx_total * rtd - (6.0f * fltlim(f.the, -10.0f, 10.0f) + f.Q) * mnw.damp_rat[0];
    f.Rdot = f.N / f.Jyy_total * rtd - mnw.damp_rat[2] * f.R;
    f.Pdot = fltlim(f.Pdot, -10000.0f, 10000.0f);
    f.Qdot = fltlim(f.Qdot, -10000.0f, 10000.0f);
    f.Rdot = fltlim(f.Rdot, -10000.0f, 10000.0f);
}

void buffet_axis(float* phase, float* accel)
{
    // For random values from 0 to 32767 the phase advances by 1 to 4 rad/s. The sine uses ten
    // times the phase, and since 10 is a whole number, wrapping at 2 pi causes no jump.
    const float r1 = float(hl_rand());
    *phase += mnw.prd_FM * (1.0f + 3.0f * r1 / 32767.0f);
    while (*phase < 0.0f) *phase += con.pim2;
    while (*phase > con.pim2) *phase -= con.pim2;
    const float r2 = float(hl_rand());
    // A fresh draw each call gives 50 to 100 deg/s2, so the shaking has no constant strength.
    const float amplitude = 50.0f + 50.0f * r2 / 32767.0f;
    *accel += std::sin(10.0f * *phase) * amplitude;
}

// Has to run between accelerations() and integrate(): it replaces or adds to the accelerations
// that the first computes and the second consumes.
void special_cases()
{
    flt_struct& f = flt[0];
    // While carried, the aircraft takes the velocity of flt[1]. With the accelerations at zero,
    // integrate() adds nothing to it.
    if (stg.car_inprog) {
        f.ax = f.ay = f.az = 0.0f;
        f.P = f.Q = f.R = 0.0f;
        f.Prad = f.Qrad = f.Rrad = 0.0f;
        f.Pdot = f.Qdot = f.Rdot = 0.0f;
        f.vx = flt[1].vx;
        f.vy = flt[1].vy;
        f.vz = flt[1].vz;
    }

    // The buffet needs an airborne aircraft and both tow-line angles within 4 degrees, so moving
    // out in either direction ends it.
    if (stg.tow_inprog && f.onground_all == 0 &&
        std::fabs(env.tow_line_alph - f.the + flt[1].the) < 4.0f &&
        std::fabs(-env.tow_line_beta - f.psi + flt[1].psi) < 4.0f) {
        buffet_axis(&btime1, &f.Pdot);
        buffet_axis(&btime2, &f.Qdot);
        buffet_axis(&btime3, &f.Rdot);
    }

    // Applies at low speed when the gear carries more than half the weight, which keeps it out of
    // flight.
    if (f.V_msc < 5.0f && f.fnrml_gear_acf > 0.5f * f.m_total * con.g) {
        // A slow average with a time constant of about one second: at a step of 0.02 s it takes 2
        // percent of the new value. Brief spikes in Rdot therefore do not release the stop.
        running_Rdot = (1.0f - mnw.prd_FM) * running_Rdot + mnw.prd_FM * f.Rdot;
        // Full effect up to 2 deg/s, none from 4. The acceleration factor fades likewise between 1
        // and 2 deg/s2. At R = 3 with a quiet average the product is 0.5, so the rates are halved;
        // with both at full effect yaw stops completely.
        const float damp_vel = fltlim((std::fabs(f.R) - 4.0f) * -0.5f, 0.0f, 1.0f);
        const float damp_acc = fltlim((std::fabs(running_Rdot) - 2.0f) * -1.0f, 0.0f, 1.0f);
        const float rot_mult = 1.0f - damp_vel * damp_acc;
        f.Rrad *= rot_mult;
        f.R *= rot_mult;
        f.Rdot *= rot_mult;
    }
}

void integrate()
{
    flt_struct& f = flt[0];
    const float dt = mnw.prd_FM;
    f.P += f.Pdot * dt;
    f.Q += f.Qdot * dt;
    f.R += f.Rdot * dt;
    f.vx += f.ax * dt;
    f.vy += f.ay * dt;
    f.vz += f.az * dt;

    if (mnw.totl_time < msc.crash_damp_timeout) {
        // Strong damping after a crash: at dt = 0.02 the factor is 0.9 per sub-step, on rotation
        // and velocity alike.
        const float k = 1.0f - 5.0f * dt;
        f.P *= k;
        f.Q *= k;
        f.R *= k;
        f.vx *= k;
        f.vy *= k;
        f.vz *= k;
    }
    if (veh[0].chute_area > 0.0f && stg.chute_on) {
        // Damps the rotation and leaves the velocities alone. Fully deployed at dt = 0.02 the
        // factor is 0.998.
        const float k = 1.0f - stg.chute_deploy_rat * 0.1f * dt;
        f.P *= k;
        f.Q *= k;
        f.R *= k;
    }
    // Done last so that the radian copies include the damping above and agree with the rates in
    // degrees.
    f.Prad = f.P * con.degtorad;
    f.Qrad = f.Q * con.degtorad;
    f.Rrad = f.R * con.degtorad;
}

// Overall coefficients; they are only shown and logged, so a missing wing,
// no dynamic pressure or no drag give 0 rather than a division by zero.
void overall_coefficients(float* S_out, float* C_out, float* B_out)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    int n_ref = 0;
    float C_ref = 0.0f, B_ref = 0.0f, S_ref = 0.0f;
    for (int n = 8; n <= 27; n++) {
        // Surfaces at 45 degrees of dihedral or more, such as upright fins, do not count toward
        // the wing references.
        if (!have_this_part(0, n, 6) || !(std::fabs(v.dihednow[n]) < 45.0f)) continue;
        n_ref++;
        // The tip's distance from the centreline, doubled: 5 m unswept and flat, starting 1 m out,
        // gives a 12 m span. The largest value is kept, since adding segments would count the
        // inner ones repeatedly.
        const float span = 2.0f * (v.semilen_SEG[n] * f.cos_act_sweep[n] * f.cos_act_dihed[n] + v.Xarm[n]);
        B_ref = fltmax2(B_ref, span);
        C_ref += (v.Croot[n] + v.Ctip[n]) / 2.0f;
        // Area adds up over the parts, mean chord times swept length: chords of 2 and 1 m over 5 m
        // give 7.5 m2. The chord is a plain average over the parts, not weighted by area.
        S_ref += (v.Croot[n] + v.Ctip[n]) / 2.0f * v.semilen_SEG[n] * f.cos_act_sweep[n];
    }
    if (n_ref > 0) C_ref /= float(n_ref);

    // Turns the body-axis forces through alpha and beta into the direction of flight. At zero
    // angles, lift is the normal force and drag the axial one.
    f.lift_path_axis = f.fnrml_aero_acf * f.cos_alph - f.faxil_aero_acf * f.sin_alph;
    f.side_path_axis = f.fside_aero_acf * f.cos_beta - f.faxil_aero_acf * f.sin_beta;
    f.drag_path_axis =
        f.fnrml_aero_acf * f.sin_alph + f.faxil_aero_acf * f.cos_alph + f.fside_aero_acf * f.sin_beta;

    const float sq = S_ref * f.Qstatic;
    const float cm_div = sq * C_ref;
    const float cn_div = sq * B_ref;
    f.C_m = (n_ref > 0 && cm_div != 0.0f) ? f.M / cm_div : 0.0f;
    f.C_n = (n_ref > 0 && cn_div != 0.0f) ? f.N / cn_div : 0.0f;
    f.cl_overall = (n_ref > 0 && sq != 0.0f) ? f.lift_path_axis / sq : 0.0f;
    f.cd_overall = (n_ref > 0 && sq != 0.0f) ? f.drag_path_axis / sq : 0.0f;
    f.l_o_d = (f.drag_path_axis != 0.0f) ? f.lift_path_axis / f.drag_path_axis : 0.0f;
    *S_out = S_ref;
    *C_out = C_ref;
    *B_out = B_ref;
}

}  // namespace

// These values outlive a flight, so without the reset a new one would start its prediction, buffet
// phases and yaw filter from the last one's state.
void FM_reset_substep_state()
{
    o_A = o_B = o_P = o_Q = o_R = 0.0f;
    btime1 = btime2 = btime3 = 0.0f;
    running_Rdot = 0.0f;
}

void set_vel_flight(int i)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    fm_prediction pr;
    // Taken before the force blocks and the integration, so the prediction starts from the state
    // the sub-step began with. In this function the results go to the header dump alone.
    pr.A_use = predict(f.alpha, &o_A);
    pr.B_use = predict(f.beta, &o_B);
    pr.P_use = predict(f.Prad, &o_P);
    pr.Q_use = predict(f.Qrad, &o_Q);
    pr.R_use = predict(f.Rrad, &o_R);

    for (int n = 0; n < FLT_PARTS; n++) {
        f.nrml_force_path[n] = 0.0f;
        f.axil_force_path[n] = 0.0f;
        f.tire_trq[n] = 0.0f;
    }
    if (mnw.cyc_out) FM_dump_header(pr);

    ground_effect_factors();

    // The blocks below add to these sums, so they must start from zero, or the last sub-step's
    // forces and moments would be counted again.
    f.faxil_prop_acf = f.fside_prop_acf = f.fnrml_prop_acf = 0.0f;
    f.faxil_aero_acf = f.fside_aero_acf = f.fnrml_aero_acf = 0.0f;
    f.faxil_gear_acf = f.fside_gear_acf = f.fnrml_gear_acf = 0.0f;
    f.L = f.M = f.N = 0.0f;

    f.blown_flap_engage_rat = interp(v.blown_flap_min_engag, 0.0f, 1.0f, 1.0f, f.flap_rat, 0);
    f.lift_fan_total_power = 0.0f;
    f.pre_rot_total_power = 0.0f;

    engines(i);
    do_all_props();
    small_propulsive_blocks();
    FM_battery_balance();
    FM_lines();
    FM_wing_elements();
    FM_bodies();
    FM_gear_brakes_chute();
    FM_ground_contact();
    force_weapons();

    // These four depend on each other in this order: mass is needed for the divisions, the
    // accelerations for the special cases, and the result for the step.
    mass_and_inertia();
    accelerations();
    special_cases();
    integrate();

    if (mnw.cyc_out) FM_dump_grand_totals();

    float S_ref, C_ref, B_ref;
    // Runs in every sub-step, since the coefficients are stored in flt[0] as well as used by the
    // stability report.
    overall_coefficients(&S_ref, &C_ref, &B_ref);

    if (msc.stab_ptch_test == 1 || msc.stab_hdng_test == 1) {
        FM_dump_stability(S_ref, C_ref, B_ref);
        // Both flags are cleared after one report, so a test prints once and must be requested
        // again.
        msc.stab_ptch_test = 0;
        msc.stab_hdng_test = 0;
    }
}
