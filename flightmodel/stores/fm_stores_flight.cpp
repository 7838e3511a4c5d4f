// Stores as small rigid bodies: a body of revolution, up to four fin pairs, a
// drag chute and a three-phase motor. Carried stores add their air forces to
// the user aircraft; released ones fly on them until they come down.
#include "flightmodel/stores/fm_stores_local.h"

#include <cmath>
#include <cstdio>

#include "records/rec_atm.h"
#include "records/rec_env.h"
#include "records/rec_stg.h"

namespace {

constexpr int leg_slot_base = 55;  // rack code 12 ... 17 rides on leg 67 ... 72

// Types 8, 9 and 10 also form the air-to-air set of the release code; 15, 19 and 20 belong to its
// air-to-ground set.
bool is_seeker_type(int type)
{
    return type == 8 || type == 9 || type == 10 || type == 15 || type == 19 || type == 20;
}

// Bearing and distance of the target aircraft's predicted position.
void seek(wpn_struct& w)
{
    if (stg.p_targ < 0 || stg.p_targ >= VEH_SLOTS) return;  // no such aircraft to look at
    const flt_struct& t = flt[stg.p_targ];
    // The lead uses time_point from the previous pass, and the new distance then refines it for
    // the next one. At 900 m and 300 m/s it becomes 3 s; the limit is 10 s, and the speed floor of
    // 1 avoids a division by zero.
    const double ax = t.dob_x + t.vx * w.time_point;
    const double ay = t.dob_y + t.vy * w.time_point;
    const double az = t.dob_z + t.vz * w.time_point;
    const float dx = float(ax - w.x), dy = float(ay - w.y), dz = float(az - w.z);
    w.dist_point = std::sqrt(dx * dx + dy * dy + dz * dz);
    w.time_point = fltlim(w.dist_point / (w.V_msc > 1.0f ? w.V_msc : 1.0f), 0.0f, 10.0f);
    const float psi_point = std::atan2(dx, -dz) * con.radtodeg;
    const float the_point = std::atan(dy / std::sqrt(dx * dx + dz * dz)) * con.radtodeg;
    // Wrapped so the error takes the short way round: a bearing of 10 against a heading of 350
    // gives 20 degrees, not -340.
    w.del_psi = fltwrap(psi_point - w.psi_wrl, -180.0f, 180.0f);
    w.del_the = fltwrap(the_point - w.the_wrl, -180.0f, 180.0f);
    w.rudd_rat = 0.0f;
    w.elev_rat = 0.0f;
    // Unlike dist_point, this is the distance to where the target is now, without lead.
    const float tx = float(t.dob_x - w.x), ty = float(t.dob_y - w.y), tz = float(t.dob_z - w.z);
    w.dist_targ = std::sqrt(tx * tx + ty * ty + tz * tz);
}

// Path-axis force sums of one store in one pass.
struct path_sums {
    // Both the body and the fins add to these sums; the moments go straight into L, M and N of the
    // store.
    float faxil = 0.0f, fside = 0.0f, fnrml = 0.0f;
};

// Treats each half of a fin pair as a flat panel with its own local flow angle, and adds its lift
// and drag at its distance z from the store's origin.
void fins(wpn_struct& w, float rho, float w_axial, float alph_rad, float beta_rad, float sa, float ca, float sb, float cb,
          path_sums& s)
{
    for (int f = 0; f < 4; f++) {
        if (!(w.mis_fin_semilen[f] > 0.01f && (w.mis_fin_cr[f] > 0.01f || w.mis_fin_ct[f] > 0.01f))) continue;
        for (int half = 0; half < 2; half++) {
            const float dih = w.mis_fin_dihed[f][half] * con.degtorad;
            const float sweep = w.mis_fin_sweep[f] * con.degtorad;
            const float side_sign = (half == 0) ? 1.0f : -1.0f;
            const float cos_sw = std::cos(sweep);
            // Only the flow across the swept panel counts, so at 60 degrees of sweep the pressure
            // Q falls to a quarter.
            const float wn = w_axial * cos_sw;
            const float Q = 0.5f * rho * wn * wn;
            const float S = 0.5f * (w.mis_fin_cr[f] + w.mis_fin_ct[f]) * w.mis_fin_semilen[f] * cos_sw;
            const float z = w.mis_fin_z[f] + 0.5f * w.mis_fin_semilen[f] * cos_sw;
            // A very small axial speed is replaced by its sign, or the damping angles below would
            // swing towards 90 degrees at the slightest rotation.
            const float wc = (std::fabs(w_axial) < 1.0f) ? fm_sgn(w_axial) : w_axial;
            // Rotation moves the fin sideways through the air and so changes its angle: z 1.5, a
            // rate of 0.2 rad/s and 100 m/s add about 0.17 degrees.
            const float alph_rad_damp = std::atan(z * w.Qrad / wc);
            const float beta_rad_damp = std::atan(z * w.Rrad / wc);
            const float sd = std::sin(dih), cd = std::cos(dih);
            // A panel with no dihedral sees only the pitch-plane angle, and one at 90 degrees only
            // the yaw-plane angle, with opposite sign on the two halves.
            const float alph_deg =
                ((alph_rad + alph_rad_damp) * cd + (beta_rad + beta_rad_damp) * sd * side_sign) * con.radtodeg;
            // Forward is -z, so a negative z lies ahead of the origin. Reversing the deflection
            // there makes nose and tail fins steer the store the same way.
            const float zeta = (z < 0.0f) ? -1.0f : 1.0f;
            const float con_def = (-w.rudd_rat * sd * side_sign * zeta - w.elev_rat * cd * zeta) * w.mis_fin_steer[f];
            // At 4 degrees without steering, cl is 0.2 and cdrag 0.016.
            const float cl = 0.05f * alph_deg + 0.025f * con_def;
            const float cdrag = 0.001f * alph_deg * alph_deg;
            const float lift = cl * S * Q;
            const float drag = cdrag * S * Q;
            addFaero_BOMB(sa, ca, sb, cb, drag, 0.0f, lift * sd * side_sign, 0.0f, lift * cd, z, &s.faxil, &w.L,
                          &s.fside, &w.M, &s.fnrml, &w.N);
        }
    }
}

// Reports this store alone, since aero_store starts its sums from zero for each slot.
void dump_carried(const path_sums& s)
{
    char line[96];
    std::snprintf(line, sizeof line, "   carried-weapon aero drag force=%10.2f N.\n", double(s.faxil));
    cyc << line;
    std::snprintf(line, sizeof line, "   carried-weapon aero side force=%10.2f N.\n", double(s.fside));
    cyc << line;
    std::snprintf(line, sizeof line, "   carried-weapon aero lift force=%10.2f N.\n\n", double(s.fnrml));
    cyc << line;
    aero_forcerep("After weapon:");
}

// One store; false when it came down, which ends the weapon step.
bool aero_store(int en)
{
    veh_struct& v = veh[0];
    wpn_struct& w = v.wpn[en];
    const bool carried = stores_carried(0, en);
    const bool flying = stores_in_flight(0, en);
    const int code = v.wpn_att_con[en];
    // A store on a retracted leg feels no air, yet the pass goes on to the next slot.
    if (carried && code >= 12 && code <= 17 && v.gear_deploy[leg_slot_base + code] < 0.01f) return true;
    // Empty slots and stores already down also return true, so a store ends the step only in the
    // pass in which it comes down.
    if (!carried && !flying) return true;

    double lat = 0.0, lon = 0.0, ele = 0.0;
    xdob_latlonel_with_xyz(&lat, &lon, &ele, w.x, w.y, w.z);

    if (flying) {
        if (is_seeker_type(w.type)) seek(w);
        // Leaving the loaded area counts as coming down, but sets neither a ground height nor an
        // impact time.
        if (w.x < env.lo_x || w.x > env.hi_x || w.z < env.lo_z || w.z > env.hi_z) {
            w.action_mode = 2;
            return false;
        }
        float nx = 0.0f, ny = 0.0f, nz = 0.0f;
        const float y_gnd = find_local_y(w.x, w.z, &nx, &ny, &nz, &w.i, &w.j, 0);
        if (w.y < y_gnd) {
            // Mode 2 takes the store out of stores_in_flight, so integ_weapons no longer moves it.
            w.action_mode = 2;
            w.y = y_gnd;
            w.impact_time = mnw.totl_time;
            return false;
        }
    }

    const float r = con.degtorad;
    // Kept in the store because integ_weapons uses them to turn the forces found here into world
    // axes.
    w.sin_the = std::sin(w.the_wrl * r);
    w.cos_the = std::cos(w.the_wrl * r);
    w.sin_psi = std::sin(w.psi_wrl * r);
    w.cos_psi = std::cos(w.psi_wrl * r);
    w.sin_phi = std::sin(w.phi_wrl * r);
    w.cos_phi = std::cos(w.phi_wrl * r);
    // The force helpers add to the moments, so without this reset they would grow from pass to
    // pass.
    w.L = w.M = w.N = 0.0f;
    path_sums s;

    const float ax = w.vx - atm.wind_X_msc, ay = w.vy - atm.wind_Y_msc, az = w.vz - atm.wind_Z_msc;
    float u = 0.0f, vv = 0.0f, ww = 0.0f;
    // The reversed air velocity is the wind the store feels. Flying nose first gives a positive
    // ww, and 100 m/s forward with 10 m/s of sink gives an alpha of about 5.7 degrees.
    wrl_to_any(-ax, -ay, -az, &u, &vv, &ww, w.sin_psi, w.cos_psi, w.sin_the, w.cos_the, w.sin_phi, w.cos_phi);
    const float alph_rad = std::atan2(vv, ww);
    const float beta_rad = std::atan2(u, ww);
    // The absolute value keeps this total angle within 0 to 90 degrees, the same for nose-first
    // and tail-first flow.
    const float angl_rad = std::atan2(std::sqrt(u * u + vv * vv), std::fabs(ww));
    w.V_msc = std::sqrt(w.vx * w.vx + w.vy * w.vy + w.vz * w.vz);
    w.AV_msc = std::sqrt(ax * ax + ay * ay + az * az);
    const float rho = find_current_rho_rat() * find_standard_rho(env.planet, float(ele));

    float lift = 0.0f, side = 0.0f, drag = 0.0f;
    get_body_coeffs(w.s_frn, w.s_sid, w.s_top, w.mis_drag_co, w.AV_msc, alph_rad, &lift, beta_rad, &side, angl_rad,
                    &drag);
    // The chute acts only after release, and the divisor floor of 1 keeps its direction finite in
    // still air.
    if (flying) {
        const float div = (w.AV_msc > 1.0f) ? w.AV_msc : 1.0f;
        w.chute_vector_wrl[0] = -ax / div;
        w.chute_vector_wrl[1] = -ay / div;
        w.chute_vector_wrl[2] = -az / div;
        drag += w.mis_drag_chute_S * w.AV_msc * w.AV_msc * con.lcl_r_met * 0.5f;
    }
    const float sa = std::sin(alph_rad), ca = std::cos(alph_rad);
    const float sb = std::sin(beta_rad), cb = std::cos(beta_rad);
    addFaero_BOMB(sa, ca, sb, cb, drag, w.X_body_aero, side, w.Y_body_aero, lift, w.Z_body_aero, &s.faxil, &w.L,
                  &s.fside, &w.M, &s.fnrml, &w.N);
    fins(w, rho, ww, alph_rad, beta_rad, sa, ca, sb, cb, s);

    if (carried) {
        // While carried, the forces load the aircraft at the store's place and the function ends
        // here, so the motor below cannot burn on the rack.
        addFaero(s.faxil, s.fside, s.fnrml, v.x_wpn_att[en] - w.x_wpn_att, v.y_wpn_att[en] - w.y_wpn_att,
                 v.z_wpn_att[en] - w.z_wpn_att, -1, -1);
        if (mnw.cyc_out) dump_carried(s);
        return true;
    }
    // Turns the path-axis sums back into the store's axes through alpha and then beta. With both
    // zero, drag becomes a pure +z force, towards the tail.
    const float a = s.faxil * ca - s.fnrml * sa;
    w.fx_axis = s.fside * cb + a * sb;
    w.fy_axis = s.fnrml * ca + s.faxil * sa;
    w.fz_axis = a * cb - s.fside * sb;
    float thrust = 0.0f;
    if (stores_motor_burn(w.mis_duration, w.mis_thrust, mnw.prd_FM, &thrust)) {
        w.fz_axis -= thrust;  // forward
        world_imports.spawn_puff(w.x, w.y, w.z, w.vx, w.vy, w.vz,
                                       std::sqrt(std::fmax(w.total_weapon_mass_max, 0.0f)) * 0.04f, 0, 2.0f);
    }
    return true;
}

}  // namespace

bool stores_aero_pass()
{
    for (int en = 0; en < VEH_WPN_SLOTS; en++) {
        // Weapons that cannot fly free, carried or not, are left out of the pass.
        if (!veh[0].wpn[en].free_flyer) continue;
        if (!aero_store(en)) return false;
    }
    return true;
}

void integ_weapons(int p)
{
    const float dt = mnw.prd_FM;
    // Carried stores are placed from the aircraft's pose; only released ones are integrated below.
    for (int en = 0; en < VEH_WPN_SLOTS; en++)
        if (stores_carried(p, en)) attach_weapon(p, en);
    for (int en = 0; en < VEH_WPN_SLOTS; en++) {
        if (!stores_in_flight(p, en)) continue;
        wpn_struct& w = veh[p].wpn[en];
        const float m = w.total_weapon_mass_now;
        // a store without mass or inertia cannot be flown
        if (!(m > 0.0f && w.Jxx_unitmass > 0.0f && w.Jyy_unitmass > 0.0f && w.Jzz_unitmass > 0.0f)) continue;
        float ax = 0.0f, ay = 0.0f, az = 0.0f;
        any_to_wrl(w.fx_axis, w.fy_axis, w.fz_axis, &ax, &ay, &az, w.sin_psi, w.cos_psi, w.sin_the, w.cos_the,
                   w.sin_phi, w.cos_phi);
        ax /= m;
        // Gravity acts along world y, so it is taken off only after the forces have been turned
        // out of the store's axes.
        ay = ay / m - con.g;
        az /= m;
        // Velocity is updated before position, so each position step already uses the new
        // velocity.
        w.vx += ax * dt;
        w.x += w.vx * dt;
        w.Prad += w.L / (w.Jzz_unitmass * m) * dt;
        w.vy += ay * dt;
        w.y += w.vy * dt;
        // Inertias are per unit mass and so multiplied by m. The long axis is z, hence Jzz for
        // roll, Jxx for pitch and Jyy for yaw.
        w.Qrad += w.M / (w.Jxx_unitmass * m) * dt;
        w.vz += az * dt;
        w.z += w.vz * dt;
        w.Rrad += w.N / (w.Jyy_unitmass * m) * dt;
        // the roll stabiliser holds the wings level whatever the roll moment
        w.Prad = -0.01f * fltlim(w.phi_wrl, -30.0f, 30.0f);
        float dq[4];
        // The rates times dt form this sub-step's small turn: 0.2 rad/s over 0.01 s is about 0.11
        // degrees. The quaternion carries the attitude, and the Euler angles are read back from it
        // for the next aero pass.
        init_quaternion(w.Rrad * dt * con.radtodeg, w.Qrad * dt * con.radtodeg, w.Prad * dt * con.radtodeg, dq);
        mul_quat(w.q, dq, w.q);
        quat_to_euler(w.q, &w.psi_wrl, &w.the_wrl, &w.phi_wrl);
    }
}
