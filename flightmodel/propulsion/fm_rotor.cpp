// The rotor head of a steerable rotor: the pilot's cyclic turned into blade
// angles, forces that answer a quarter turn late, the disc that tilts
// against its gyroscopic stiffness and bumps its mast at the stops, the
// hinge-offset moment, and the coning of every rotor's blades.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"

#include <cmath>

namespace {

float sign_of(float x) { return (x < 0.0f) ? -1.0f : 1.0f; }

// Radial position on the blades of point en at element coordinate u, m.
float blade_radius(int en, float u) { return get_el_base_loc(0, en, u, 'X'); }

// The precession rate moves half-way towards what the moment demands, but
// never faster than the moment can spin the disc up within one sub-step.
float follow_precession(float rate, float moment, float I, float W, float from_acf)
{
    const float term = moment / (I * W) - from_acf;
    if (term >= 0.0f) rate = 0.5f * rate + 0.5f * fltmin2(rate + (moment / I) * mnw.prd_FM, term);
    if (term <= 0.0f) rate = 0.5f * rate + 0.5f * fltmax2(rate + (moment / I) * mnw.prd_FM, term);
    return rate;
}

// The lower stop first, so a reversed range closes onto its upper end.
float hold_within(float x, float lo, float hi)
{
    if (x < lo) x = lo;
    if (x > hi) x = hi;
    return x;
}

}  // namespace

void rotor_cyclic_setup(prop_call& c)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int en = c.en;
    c.k = 1.0f;
    if (v.vect_EQ) {
        // a tilt-rotor has full cyclic with its thrust up and none with it forward
        const float s = std::sin(f.vert_disc_cant_vector[en] * con.degtorad);
        c.k = (s >= 0.0f) ? std::sqrt(s) : -std::sqrt(-s);
    }
    const float k = c.k;
    f.cyclic_ailn_command[en] =
        v.cyclic_def_ailn * f.FC_roll * k - v.diff_cycl_with_hdng_lat * f.FC_hdng * k * sign_of(v.Zarm[en]);
    f.cyclic_elev_command[en] =
        v.cyclic_def_elev * f.FC_ptch * k + v.diff_cycl_with_hdng_lon * f.FC_hdng * k * sign_of(v.Xarm[en]) +
        f.rotr_trim * (v.rotor_trim_max_fwd + f.FC_ptch * (v.rotor_trim_max_aft - v.rotor_trim_max_fwd));

    const float da = f.cyclic_ailn_command[en] - f.cyclic_ailn_disc_tilt[en];
    const float de = f.cyclic_elev_command[en] - f.cyclic_elev_disc_tilt[en];
    const float sd3 = std::sin(v.delta3 * con.degtorad);
    f.cyclic_elev_blad_alph[en] = de - std::atan(sd3 * std::tan(da * con.degtorad)) * con.radtodeg;
    f.cyclic_ailn_blad_alph[en] = da + std::atan(sd3 * std::tan(de * con.degtorad)) * con.radtodeg;
}

void rotor_point_of_application(const prop_call& c, int bld, float r, float* px, float* py)
{
    // clockwise: 12 o'clock answers at 3, 3 at 6, 6 at 9, 9 at 12
    static const float cw_at[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
    const float sense = c.cw ? 1.0f : -1.0f;
    *px = cw_at[bld][0] * r * sense;
    *py = cw_at[bld][1] * r * sense;
}

void rotor_head(prop_call& c)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int en = c.en;
    const float dt = mnw.prd_FM;
    const float w = f.POINT_tac_rad[en];
    const float I = prop_inertia(en);
    const float ax = c.zd[0], ay = c.zd[1], az = c.zd[2];
    const float R_tip = blade_radius(en, float(v.els[en]));
    float& M = c.M_PRP_on_HUB_prp_coord;
    float& N = c.N_PRP_on_HUB_prp_coord;

    const float Q_rotor_from_acf = f.Qrad * std::sqrt(ay * ay + az * az);
    const float R_rotor_from_acf = f.Prad * std::sqrt(ax * ax + ay * ay) + f.Rrad * std::sqrt(ax * ax + az * az);
    M -= (f.Q_rotor_rad[en] + Q_rotor_from_acf) * I * w;
    N -= (f.R_rotor_rad[en] + R_rotor_from_acf) * I * w;
    M -= v.prop_mass[en] * R_tip * 0.01f * f.cyclic_elev_disc_tilt[en];
    N -= v.prop_mass[en] * R_tip * 0.01f * f.cyclic_ailn_disc_tilt[en];

    if (c.apply_cyclic_def) {
        const float W = (std::fabs(w) > 1.0f) ? std::fabs(w) : 1.0f;
        f.Q_rotor_rad[en] = follow_precession(f.Q_rotor_rad[en], M, I, W, Q_rotor_from_acf);
        f.R_rotor_rad[en] = follow_precession(f.R_rotor_rad[en], N, I, W, R_rotor_from_acf);
    }
    if (c.apply_disc_tilt) {
        f.R_rotor_rad[en] = ((v.disc_tilt_ailn * f.FC_roll * c.k - f.cyclic_ailn_disc_tilt[en]) / dt) * con.degtorad;
        f.Q_rotor_rad[en] = ((v.disc_tilt_elev * f.FC_ptch * c.k - f.cyclic_elev_disc_tilt[en]) / dt) * con.degtorad;
    }
    f.cyclic_elev_disc_tilt[en] += f.Q_rotor_rad[en] * con.radtodeg * dt;
    f.cyclic_ailn_disc_tilt[en] += f.R_rotor_rad[en] * con.radtodeg * dt;

    // the hub moment reaches the airframe only against a stop, or when the
    // controls tilt the disc directly
    const float stop_e = 2.0f * v.cyclic_def_elev * c.k;
    const float stop_a = 2.0f * v.cyclic_def_ailn * c.k;
    const float te = f.cyclic_elev_disc_tilt[en], ta = f.cyclic_ailn_disc_tilt[en];
    if ((te > stop_e && M > 0.0f) || (te < -stop_e && M < 0.0f) || c.apply_disc_tilt) f.M += M;
    if ((ta > stop_a && N > 0.0f) || (ta < -stop_a && N < 0.0f) || c.apply_disc_tilt) {
        f.N += N * c.cv;
        f.L += N * c.sv;
    }
    if (mnw.cyc_out) {
        cyc_line("M_PRP_on_HUB_prp_coord=", M, 10, 2, "\n");
        cyc_line("N_PRP_on_HUB_prp_coord=", N, 10, 2, "\n\n");
        prop_forcerep("After mast-bumping:");
    }

    if (c.apply_cyclic_def) {
        f.cyclic_elev_disc_tilt[en] = hold_within(f.cyclic_elev_disc_tilt[en], -stop_e, stop_e);
        f.cyclic_ailn_disc_tilt[en] = hold_within(f.cyclic_ailn_disc_tilt[en], -stop_a, stop_a);
        const float f_centrifugal = w * w * R_tip * 0.7071f * v.prop_mass[en];
        const float arm = f_centrifugal * 0.7071f * v.flap_arm;
        const float dM = arm * std::sin(f.cyclic_elev_disc_tilt[en] * con.degtorad);
        const float dR = arm * std::sin(f.cyclic_ailn_disc_tilt[en] * con.degtorad);
        f.M += dM;
        f.N += dR * c.cv;
        f.L += dR * c.sv;
        if (mnw.cyc_out) {
            cyc_line("L_f_centrifugal=", dR * c.sv, 10, 2, "\n");
            cyc_line("M_f_centrifugal=", dM, 10, 2, "\n");
            cyc_line("N_f_centrifugal=", dR * c.cv, 10, 2, "\n\n");
            prop_forcerep("After centrifugal force:");
        }
    }

    f.L += c.L_HUB_on_COG_acf_coord;
    f.M += c.M_HUB_on_COG_acf_coord;
    f.N += c.N_HUB_on_COG_acf_coord;
    if (mnw.cyc_out) {
        cyc_line("L_HUB_on_COG_acf_coord=", c.L_HUB_on_COG_acf_coord, 10, 2, "\n");
        cyc_line("M_HUB_on_COG_acf_coord=", c.M_HUB_on_COG_acf_coord, 10, 2, "\n");
        cyc_line("N_HUB_on_COG_acf_coord=", c.N_HUB_on_COG_acf_coord, 10, 2, "\n\n");
        prop_forcerep("After torque applications:");
    }
}

void rotor_coning(int en)
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const int t = v.prop_type[en];
    if (t != 3 && t != 7) {
        f.POINT_cone_rad[en] = 0.0f;
        return;
    }
    const float R_mid = blade_radius(en, float(v.els[en]) * 0.5f);
    float force_up = f.POINT_thrust[en] - v.prop_mass[en];
    float force_out = f.POINT_tac_rad[en] * f.POINT_tac_rad[en] * R_mid * v.prop_mass[en];
    if (force_up >= -0.01f && force_up <= 0.01f) force_up = (force_up < 0.0f) ? -0.01f : 0.01f;
    if (force_out >= -0.01f && force_out <= 0.01f) force_out = (force_out < 0.0f) ? -0.01f : 0.01f;
    const float lim = 8.0f * con.degtorad;
    const float target = fltlim(std::atan(force_up / force_out), -lim, lim);
    f.POINT_cone_rad[en] = fm_lag(f.POINT_cone_rad[en], target, 1.0f);
}
