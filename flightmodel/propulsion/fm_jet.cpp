// Jet and rocket thrust: a jet's spool speed turned into thrust, less the
// shares diverted to lift fans, blown flaps and rotor pre-rotation, with
// the reverser and the nozzle's vector; a rocket's thrust for the density
// of the air it burns in.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_stg.h"
#include "world/world.h"

#include <cmath>

namespace {

float floor_at(float x, float lo) { return (x > lo) ? x : lo; }

void dump_jet(int e, float full_thrust, float idle_thrust, float burn_thrust, float total_thrust)
{
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    cyc << '\n';
    cyc_bar();
    cyc_marks(3);
    cyc << "JET ENGINE #";
    cyc_num(e + 1, 2, 0);
    cyc_marks(83);
    cyc << '\n';
    cyc_bar();
    cyc_line("   longitudinal thrust vector=", f.vert_disc_cant_cyclic[e], 7, 2, " deg (0=full aft)\n");
    cyc_line("   lateral      thrust vector=", f.side_disc_cant_cyclic[e], 7, 2, " deg (0=full aft)\n");
    cyc_line("   veh[0].thrust_max    =", v.thrust_max, 10, 2, "\n");
    cyc_line("   flt[0].ENGN_sigma    =", f.ENGN_sigma[e], 10, 2, "\n");
    cyc_line("   flt[0].ENGN_N1_      =", f.ENGN_N1_[e], 10, 2, "\n");
    cyc_line("   flt[0].Qstatic       =", f.Qstatic, 10, 2, "\n");
    cyc_line("   full_thrust          =", full_thrust, 10, 2, "\n");
    cyc_line("   idle_thrust          =", idle_thrust, 10, 2, "\n");
    cyc_line("   burn_thrust          =", burn_thrust, 10, 2, "\n");
    cyc_line("   total_thrust         =", total_thrust, 10, 2, "\n");
    cyc_line("   thrust               =", f.POINT_thrust[e], 10, 2, " N.\n");
    cyc_line("         x=", v.Xarm[e], 7, 2, " m.\n");
    cyc_line("         y=", v.Yarm[e], 7, 2, " m.\n");
    cyc_line("         z=", v.Zarm[e], 7, 2, " m.\n");
    cyc_line("   f-axil=", f.force_XYZ[e][0][2], 10, 2, " N.\n");
    cyc_line("   f-nrml=", f.force_XYZ[e][0][1], 10, 2, " N.\n");
    cyc_line("   f-side=", f.force_XYZ[e][0][0], 10, 2, " N.\n");
    prop_forcerep("After jet engine:");
}

}  // namespace

void do_a_jet(int e)
{
    if (e < 0 || e >= FLT_ENGINES) return;
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    // N1 is in percent while throt_max_FWD is a ratio, so a limit of 1.1 lets the spool count up
    // to 110; a negative spool speed counts as zero.
    const float N1 = fltlim(f.ENGN_N1_[e], 0.0f, 100.0f * v.throt_max_FWD);
    const float full_thrust = v.thrust_max * f.ENGN_sigma[e];
    // at idle a jet is only the drag of its face
    const float idle_thrust = -0.3f * v.face_jet * f.Qstatic;
    const float burn_thrust = f.ENGN_burner_on[e] ? v.burner_inc * f.ENGN_sigma[e] : 0.0f;
    const float n = N1 / 100.0f;
    // Thrust climbs with the cube of the spool speed, from the idle drag to full thrust. With
    // full_thrust 10000, idle_thrust -500 and N1 at 50, n cubed is 0.125 and the result is -500 +
    // 10500 * 0.125 = 812.5 N.
    const float total_thrust = idle_thrust + (full_thrust - idle_thrust) * n * n * n;

    // Each lift fan adds its own share, so two fans at a lift_fan_rat of 0.3 take 0.6 with the
    // vector at 90 degrees; at 0 degrees the squared sine takes nothing.
    float lf = 0.0f;
    const int points = intlim(v.num_thrustpoints, 0, FLT_ENGINES);
    const float sv = std::sin(f.vert_disc_cant_vector[e] * con.degtorad);
    for (int i = 0; i < points; i++)
        if (v.prop_type[i] == 6) lf += v.lift_fan_rat * sv * sv;
    const float bf = (f.blown_flap_engage_rat > 0.0f && v.blown_flap_add_speed > 0.0f)
                         ? v.blown_flap_throt_red * f.blown_flap_engage_rat
                         : 0.0f;
    const float pr = stg.pre_rotating ? 0.75f : 0.0f;
    // The diversions multiply, so lf 0.2 with pre-rotation leaves 0.8 * 0.25 = 0.2 of the thrust.
    // Burner thrust is added afterwards and gives up no share.
    f.POINT_thrust[e] = (1.0f - lf) * (1.0f - bf) * (1.0f - pr) * total_thrust + burn_thrust;

    // the diverted share leaves the nozzle's face at the momentum speed
    const float rho = floor_at(con.lcl_r_met, 0.001f);
    const float face = floor_at(v.face_jet, 0.01f);
    const float q = total_thrust / (face * rho);
    const float u = (q < 0.0f) ? -std::sqrt(-q) : std::sqrt(q);
    // Both totals gather over the jets; jet_driven_points divides them among the lift fans and the
    // pre-rotated rotors.
    f.lift_fan_total_power += total_thrust * lf * u * 0.75f;
    f.pre_rot_total_power += total_thrust * pr * u * 0.75f;

    // Power and pressure ratio are taken before the reverser flips the thrust, and the power uses
    // the wash speed left by the previous step. 50000 N over 0.5 m2 at 100000 Pa gives an EPR of
    // 2.
    f.ENGN_power[e] = f.POINT_thrust[e] * f.POINT_DVinc[e];
    f.ENGN_EPR[e] = f.POINT_thrust[e] / face / floor_at(con.lcl_P_pas, 0.01f) + 1.0f;
    if (f.CONT_prop_mode[e] == 3) f.POINT_thrust[e] *= -0.5f;

    // The divisor below is kept at 1 m/s or more in size, so a jet at rest does not divide by
    // zero.
    float vel = f.V_msc + f.POINT_DVinc[e];
    if (vel >= -1.0f && vel <= 1.0f) vel = (vel < 0.0f) ? -1.0f : 1.0f;
    vel = std::fabs(vel);
    f.POINT_DVinc[e] = fm_lag(f.POINT_DVinc[e], f.POINT_thrust[e] / (face * rho * vel), 1.0f);

    apply_point_thrust(e);

    if (mnw.cyc_out) dump_jet(e, full_thrust, idle_thrust, burn_thrust, total_thrust);
}

// Overwrites the engine's force instead of adding to it, then books each component at the thrust
// point. Aft is positive, so forward thrust is negative in fxyz[2]; with no side cant and 90
// degrees of vertical cant all of T goes into fxyz[1].
void apply_point_thrust(int e)
{
    flt_struct& f = flt[0];
    const float T = f.POINT_thrust[e];
    const float s = f.side_disc_cant_cyclic[e] * con.degtorad;
    const float c = f.vert_disc_cant_cyclic[e] * con.degtorad;
    float* fxyz = f.force_XYZ[e][0];
    fxyz[0] = T * std::sin(s);
    fxyz[1] = T * std::cos(s) * std::sin(c);
    fxyz[2] = -T * std::cos(s) * std::cos(c);
    const float* pt = f.POINT_XYZ[e];
    addFsprop(0, fxyz[0], pt[1], pt[2]);
    addFnprop(0, fxyz[1], pt[0], pt[2]);
    addFaprop(0, fxyz[2], pt[0], pt[1]);
}

float get_rocket_thrust(int e)
{
    if (e < 0 || e >= FLT_ENGINES) return 0.0f;
    const flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float rho_opt = find_standard_rho(0, v.rock_h_opt);
    const float rho = con.lcl_r_met;
    float max_thrust;
    // Both lines meet at rho_opt with rock_max_opt, so the thrust does not jump where the branch
    // changes.
    if (rho > rho_opt)
        max_thrust = interp(1.225f, v.rock_max_sl, rho_opt, v.rock_max_opt, rho, 1);
    else
        max_thrust = interp(0.0f, v.rock_max_vac, rho_opt, v.rock_max_opt, rho, 1);
    return f.CONT_thro_use[e] * max_thrust * float(f.ENGN_burning_fuel[e]);
}
