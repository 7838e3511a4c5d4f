// The rotating half of propulsion: jet power handed to lift fans and rotor
// pre-rotators, engine torque passed to the propellers through one clutch
// per engine or one linked transmission, the propeller speeds integrated
// with the drive's reaction on the airframe, then every disc's blades.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"

#include <cmath>

namespace {

// Figures from the aircraft file that the shaft code divides by, floored so
// that a zero (or a sign slip) never divides by nothing.
float gear_of(int i)
{
    const float g = veh[0].prop_gear_rat[i];
    return (g > 0.01f) ? g : 0.01f;
}
float redline_of()
{
    const float r = veh[0].RSC_redline_ENGN;
    return (r > 1.0f) ? r : 1.0f;
}

bool is_lift_fan(int i) { return veh[0].prop_type[i] == 6; }
bool is_prerotated(int i)
{
    const veh_struct& v = veh[0];
    return v.has_prerotate && (v.prop_type[i] == 3 || v.prop_type[i] == 7);
}

void dump_engine(int e)
{
    const flt_struct& f = flt[0];
    cyc << '\n';
    cyc_bar();
    cyc_marks(3);
    cyc << "ENGINE #";
    cyc_num(e + 1, 2, 0);
    cyc_marks(87);
    cyc << '\n';
    cyc_bar();
    cyc_line("   throttle=", f.CONT_thro_use[e], 7, 4, " ratio.\n");
    cyc_line("   omega   =", f.ENGN_tacrad[e], 7, 2, " rad/sec.\n");
    cyc_line("   torque  =", f.ENGN_TRQ_nm[e], 10, 2, " N-m.\n");
    cyc_line("   power   =", f.ENGN_power[e], 10, 2, " W.\n");
}

// The jets' diverted power shared out among the lift fans and the rotors
// they pre-rotate.
void jet_driven_points(int points)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float lift_fans = 0.0f, prerotated = 0.0f;
    for (int i = 0; i < points; i++) {
        if (is_lift_fan(i)) lift_fans += 1.0f;
        if (is_prerotated(i)) prerotated += 1.0f;
    }
    const float trq_lim = v.thrust_max * v.lift_fan_rat * 340.0f / redline_of() * 1.5f;
    for (int i = 0; i < points; i++) {
        const bool fan = is_lift_fan(i);
        if (!fan && !is_prerotated(i)) continue;
        f.ENGN_power[i] = fan ? f.lift_fan_total_power / lift_fans : f.pre_rot_total_power / prerotated;
        f.ENGN_tacrad[i] = f.POINT_tac_rad[i];
        const float w = (f.ENGN_tacrad[i] > 1.0f) ? f.ENGN_tacrad[i] : 1.0f;
        f.ENGN_TRQ_nm[i] = fltlim(f.ENGN_power[i] / w, -trq_lim, trq_lim);
        f.ENGN_N1_[i] = f.ENGN_tacrad[i] / redline_of() * 100.0f;
    }
}

// One transmission: the engines drive it through their clutches, every
// propeller is held to its speed, the pre-rotators draw from it.
void linked_transmission(int engines, float* drive)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    float W = f.POINT_tac_rad[0] * gear_of(0);
    float S = 0.0f, D = 0.0f, I = 0.01f;
    for (int e = 0; e < engines; e++)
        if (have_this_part(0, e, 1)) S += get_clutch_trq(e, W);
    for (int i = 0; i < FLT_ENGINES; i++) {
        if (!have_this_part(0, i, 6) || is_lift_fan(i) || is_prerotated(i)) continue;
        const float g = gear_of(i);
        D += f.POINT_drag_TRQ[i] / g;
        I += prop_inertia(i) / (g * g);
    }
    for (int i = 0; i < FLT_ENGINES; i++) {
        if (!have_this_part(0, i, 6) || !is_prerotated(i)) continue;
        float pre = 0.0f;
        if (stg.pre_rotating) {
            const float d = (W / gear_of(i) + 0.85f) - f.POINT_tac_rad[i];
            if (stg.pre_rotate_level == 0) pre = fltlim(d, -0.5f, 0.5f);
            if (stg.pre_rotate_level == 1) pre = fltlim(d, -1.5f, 1.5f);
        }
        const float T = v.trq_max_eng * pre;
        S -= T;
        drive[i] = T * gear_of(i);
    }
    W += (S - D) / I * mnw.prd_FM;
    for (int i = 0; i < FLT_ENGINES; i++) {
        if (!have_this_part(0, i, 6) || is_lift_fan(i) || is_prerotated(i)) continue;
        if (v.prop_type[i] == 5 && f.fail_stat[48] == 6) {
            f.POINT_tac_rad[i] = 0.0f;
            drive[i] = 0.0f;
            continue;
        }
        // exactly the torque that brings the point to the transmission's speed
        drive[i] = prop_inertia(i) * (W / gear_of(i) - f.POINT_tac_rad[i]) / mnw.prd_FM + f.POINT_drag_TRQ[i];
    }
}

}  // namespace

float get_clutch_trq(int e, float w)
{
    if (e < 0 || e >= FLT_ENGINES) return 0.0f;
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int t = v.engn_type[e];
    const bool has_clutch = v.prop_clutch_EQ[e] != 0;

    bool engaged = stg.clutch_trq_engag != 0;
    if (has_clutch && !v.has_clutchswitch) {
        if (t == 0 || t == 1) engaged = f.ENGN_tacrad[e] > 2.0f * v.RSC_idlespeed_ENGN;
        if (t == 2 || t == 8) engaged = f.ENGN_N1_[e] > 1.0f;
    }
    const float full = 1.5f * v.trq_max_eng;
    float upper = full, lower = -full;
    if (!engaged && !v.has_prerotate) upper = lower = 0.0f;
    if (v.props_linked && !v.has_prerotate) lower = 0.0f;  // a linked drive only pushes
    if (f.fail_stat[70 + e] == 6) upper = lower = 0.0f;

    if (has_clutch && v.has_clutchswitch && (t == 0 || t == 1)) {
        // a manual clutch takes 50 s from open to fully engaged
        float& rat = stg.clutch_rat[e];
        rat = fltlim(rat + (stg.clutch_trq_engag ? 0.02f : -0.02f) * mnw.prd_FM, 0.0f, 1.0f);
        upper = rat * full;
        lower = v.props_linked ? lower : -rat * full;
    }

    const float clutch = fltlim(f.ENGN_TRQ_nm[e] + 10.0f * v.trq_max_eng * (f.ENGN_tacrad[e] - w) / redline_of(),
                                lower, upper);
    float inertia = v.mi_engn_rpm[e] * v.inertia_rat_prop;
    if (!(inertia > 0.01f)) inertia = 0.01f;
    f.ENGN_omegadot[e] = (f.ENGN_TRQ_nm[e] - clutch) / inertia;
    f.ENGN_tacrad[e] += f.ENGN_omegadot[e] * mnw.prd_FM;
    // an engine file with next to no inertia would swing the free engine
    // ever wider from step to step; ten times its redline is far past any
    // real overspeed
    f.ENGN_tacrad[e] = fltlim(f.ENGN_tacrad[e], -10.0f * redline_of(), 10.0f * redline_of());

    if (stg.clutch_rat[e] > 0.99f) {
        // a locked clutch does not let the engine overshoot its load
        if (f.ENGN_omegadot[e] > 0.0f && f.ENGN_tacrad[e] > w && upper > 0.0f) f.ENGN_tacrad[e] = w;
        if (f.ENGN_omegadot[e] < 0.0f && f.ENGN_tacrad[e] < w && lower < 0.0f) f.ENGN_tacrad[e] = w;
    }
    const float sigma = (f.POINT_tac_rad[e] < 0.0f) ? -1.0f : 1.0f;
    return clutch - v.trans_loss * v.trq_max_eng * sigma;
}

void do_all_props()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int engines = intlim(v.num_engines, 0, FLT_ENGINES);
    const int points = intlim(v.num_thrustpoints, 0, FLT_ENGINES);
    float drive[FLT_ENGINES] = {};

    jet_driven_points(points);
    for (int e = 0; e < engines; e++)
        if (have_this_part(0, e, 1)) f.ENGN_power[e] = f.ENGN_TRQ_nm[e] * f.ENGN_tacrad[e];

    if (v.props_linked) {
        linked_transmission(engines, drive);
    } else {
        for (int e = 0; e < engines; e++) {
            if (!have_this_part(0, e, 6) || is_lift_fan(e)) continue;
            drive[e] = (v.engn_type[e] == 7) ? 0.0f
                                             : get_clutch_trq(e, f.POINT_tac_rad[e] * gear_of(e)) * gear_of(e);
        }
    }
    for (int i = 0; i < FLT_ENGINES; i++)
        if (have_this_part(0, i, 6) && is_lift_fan(i)) drive[i] = f.ENGN_TRQ_nm[i];

    for (int i = 0; i < FLT_ENGINES; i++) {
        if (!have_this_part(0, i, 6)) continue;
        f.POINT_omega_dot[i] = (drive[i] - f.POINT_drag_TRQ[i]) / prop_inertia(i);
        f.POINT_tac_rad[i] += f.POINT_omega_dot[i] * mnw.prd_FM;
        // the drive's reaction turns the airframe the other way
        const float vc = f.vert_disc_cant_cyclic[i] * con.degtorad;
        const float sc = f.side_disc_cant_cyclic[i] * con.degtorad;
        const float Q = v.prop_dir[i] * drive[i];
        f.L -= Q * std::cos(vc) * std::cos(sc);
        f.N += Q * std::sin(vc) * std::cos(sc);
        f.M += Q * std::sin(sc);
    }

    if (mnw.cyc_out)
        for (int e = 0; e < engines; e++)
            if (en_is_prop(0, e)) dump_engine(e);

    for (int i = 0; i < FLT_ENGINES; i++)
        if (have_this_part(0, i, 6)) do_a_prop(i);
}
