// One contact point against the surface: a strut spring and damper along the
// surface normal, tyre friction with an adaptive slip curve, wheel spin, skid
// and flat spots, smoke and spray puffs and the contact thumps.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_atm.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"
#include "world/world.h"

#include <cmath>

namespace {

constexpr int GEAR_FIRST = 67;
constexpr int GEAR_SLOTS = 6;

// Per gear slot, kept for the whole run.
float gain[GEAR_SLOTS] = {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f};  // slip-curve stiffness, 1/(m/s)
float o_slide_x_vel_tir[GEAR_SLOTS];
float o_slide_z_vel_tir[GEAR_SLOTS];
// A parked wheel or skid grips where it stands: how far its tread has been
// pushed over the surface since it came to rest (world axes, in the
// surface's plane, m). The slip curve alone lets a steady load (wind, a
// rotor's torque) creep it along.
bool held[GEAR_SLOTS];
float held_x[GEAR_SLOTS], held_y[GEAR_SLOTS], held_z[GEAR_SLOTS];
constexpr float HOLD_FULL_M = 0.02f;    // tread deflection that takes the whole grip
constexpr float HOLD_SPEED_MSC = 0.5f;  // above this over the surface it rolls or slides again
// A tyre held still grips as rubber does before it slips, above the braking
// coefficient of the aircraft file, which is what a braked tyre gives rolling
// (dry concrete: about 0.9 held against 0.5 braked): a light twin's brakes
// hold its full power on a dry runway.
constexpr float HOLD_TYRE_GRIP = 1.8f;

inline float sign_of(float v) { return (v < 0.0f) ? -1.0f : 1.0f; }
inline float sgn_sqrt(float v) { return (v >= 0.0f) ? std::sqrt(v) : -std::sqrt(-v); }

// Weather factor on the gripping and skidding friction.
float weather_friction(float x_glo, float z_glo)
{
    int apply_slick = 1;
    if (atm.rway_patchy) {
        // repeatable rings 2 m wide around the world origin, about half slick
        const int n = int(0.5f * std::sqrt(x_glo * x_glo + z_glo * z_glo));
        if (flt_seedrand(0.0f, 1.0f, n) < 0.5f) apply_slick = 0;
    }
    const int freezing = (con.lcl_T_cel <= 0.0f);
    const int code = atm.rway_fric_code;
    if (code == 0) return freezing ? 0.8f : 1.0f;
    if (code == 1 && apply_slick) return freezing ? 0.45f : 0.75f;
    if (code == 2 && apply_slick) return freezing ? 0.1f : 0.5f;
    return 1.0f;
}

struct contact_dump {
    float y_glo, v_road, beta_road, fco_max, frc_max;
    float fx_friction_tir, fz_friction_tir, fx_friction_veh, fz_friction_veh;
    float fx_spring_veh, fy_spring_veh, fz_spring_veh;
};

void dump_contact(int en, const contact_dump& d)
{
    FM_cyc_title(("GROUND-CONTACT ON " + stl.text[820 + en] + ":").c_str(), 67);
    FM_cyc_line("vertical location=", d.y_glo, 7, 2, " m.\n");
    FM_cyc_line("     v_road      =", d.v_road, 7, 2, " m/s.\n");
    FM_cyc_line("  beta_road      =", d.beta_road, 7, 2, " deg.\n");
    FM_cyc_line("  fco_max        =", d.fco_max, 10, 5, ".\n");
    FM_cyc_line("  frc_max        =", d.frc_max, 10, 5, ".\n");
    FM_cyc_line("  fx_friction_tir=", d.fx_friction_tir, 10, 2, " N.\n");
    FM_cyc_line("  fz_friction_tir=", d.fz_friction_tir, 10, 2, " N.\n");
    FM_cyc_line("  fx_friction_veh=", d.fx_friction_veh, 10, 2, " N.\n");
    FM_cyc_line("  fz_friction_veh=", d.fz_friction_veh, 10, 2, " N.\n");
    FM_cyc_line("  fx_spring_veh  =", d.fx_spring_veh, 10, 2, " N.\n");
    FM_cyc_line("  fy_spring_veh  =", d.fy_spring_veh, 10, 2, " N.\n");
    FM_cyc_line("  fz_spring_veh  =", d.fz_spring_veh, 10, 2, " N.\n\n");
    gear_forcerep("After landing gear:");
}

}  // namespace

void FM_reset_contact_state()
{
    for (int k = 0; k < GEAR_SLOTS; k++) {
        gain[k] = 2.0f;
        o_slide_x_vel_tir[k] = 0.0f;
        o_slide_z_vel_tir[k] = 0.0f;
        held[k] = false;
        held_x[k] = held_y[k] = held_z[k] = 0.0f;
    }
}

int handle_contact_point(int w, int en, float x_glo_ctr, float vx_glo_ctr, float x_veh, float vx_veh,
                         float fco_roll, float y_glo_ctr, float vy_glo_ctr, float y_veh, float vy_veh,
                         float fco_stat, float spr_con, float* tire_steer, float z_glo_ctr,
                         float vz_glo_ctr, float z_veh, float vz_veh, float fco_kine, float spr_dmp)
{
    flt_struct& f = flt[w];
    const veh_struct& v = veh[w];
    const int is_tire = (en >= GEAR_FIRST && en < GEAR_FIRST + GEAR_SLOTS);
    const int k = en - GEAR_FIRST;
    const int castors = (v.gear_steers[en] != 0 && v.nw_steerdeg1 < 0.01f);
    const int is_cat = ((stg.cat_waiting || stg.cat_inprog) && is_tire && z_veh < 0.0f);
    const float r_tire = v.tire_radius[en];
    const float r_div = fltmax2(r_tire, 0.01f);

    // point kinematics
    const float pvx = vx_veh + y_veh * f.Prad - z_veh * f.Rrad;
    const float pvy = vy_veh - x_veh * f.Prad - z_veh * f.Qrad;
    const float pvz = vz_veh + x_veh * f.Rrad + y_veh * f.Qrad;
    float x_glo, y_glo, z_glo, wvx, wvy, wvz;
    any_to_wrl(x_veh, y_veh, z_veh, &x_glo, &y_glo, &z_glo, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the,
               f.sin_phi, f.cos_phi);
    x_glo += x_glo_ctr;
    y_glo += y_glo_ctr;
    z_glo += z_glo_ctr;
    any_to_wrl(pvx, pvy, pvz, &wvx, &wvy, &wvz, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi,
               f.cos_phi);
    wvx += vx_glo_ctr;
    wvy += vy_glo_ctr;
    wvz += vz_glo_ctr;

    // surface
    float vx_srf = 0.0f, vy_srf = 0.0f, vz_srf = 0.0f;
    const float y_grnd_wrl = find_local_y(x_glo, z_glo, &vx_srf, &vy_srf, &vz_srf, &f.i, &f.j, 1);
    const float rvx = wvx - vx_srf, rvy = wvy - vy_srf, rvz = wvz - vz_srf;

    // strut
    float tot_def_veh_shocks = y_grnd_wrl - y_glo;
    if (!(tot_def_veh_shocks > 0.0f)) tot_def_veh_shocks = 0.0f;
    float tot_def_dot = 0.0f;
    if (tot_def_veh_shocks != 0.0f)
        tot_def_dot = -(rvx * env.terrain_nrm[0] + rvy * env.terrain_nrm[1] + rvz * env.terrain_nrm[2]);
    const float tot_frc_veh_shocks =
        fltlim(tot_def_veh_shocks * spr_con + tot_def_dot * spr_dmp, 0.0f, 4.0f * con.g * v.m_max);

    float terrain_nrm_veh[3] = {0.0f, 1.0f, 0.0f};
    float total_fric_rat = 0.0f, fx_friction_veh = 0.0f, fz_friction_veh = 0.0f;
    float total_z_vel_tir = 0.0f, frc_max = 0.0f, total_skid_vel = 0.0f;
    int ret_val = 0;

    if (tot_frc_veh_shocks != 0.0f || is_cat) {
        ret_val = 1;
        contact_dump d = {};

        wrl_to_any(env.terrain_nrm[0], env.terrain_nrm[1], env.terrain_nrm[2], &terrain_nrm_veh[0],
                   &terrain_nrm_veh[1], &terrain_nrm_veh[2], f.sin_psi, f.cos_psi, f.sin_the, f.cos_the,
                   f.sin_phi, f.cos_phi);
        const float fx_spring_veh = tot_frc_veh_shocks * terrain_nrm_veh[0];
        const float fy_spring_veh = tot_frc_veh_shocks * terrain_nrm_veh[1];
        const float fz_spring_veh = tot_frc_veh_shocks * terrain_nrm_veh[2];

        float va_x, va_y, va_z;
        wrl_to_any(rvx, rvy, rvz, &va_x, &va_y, &va_z, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the,
                   f.sin_phi, f.cos_phi);
        const float v_road = std::sqrt(va_x * va_x + va_y * va_y + va_z * va_z);
        float beta_road = std::atan2(-va_x, -va_z) * con.radtodeg;
        if (castors) {
            *tire_steer = -beta_road * fltlim(10.0f * std::sqrt(va_x * va_x + va_z * va_z), 0.0f, 1.0f);
            beta_road = 0.0f;
        } else {
            beta_road += *tire_steer;
        }

        const float wxr = weather_friction(x_glo, z_glo);
        fco_stat *= wxr;
        fco_kine *= wxr;

        // tyre slide
        const float cb = std::cos(beta_road * con.degtorad);
        const float sb = std::sin(beta_road * con.degtorad);
        total_z_vel_tir = v_road * cb;
        const float slide_z_vel_tir = total_z_vel_tir - f.tire_omega[en] * r_tire;
        const float slide_x_vel_tir = v_road * sb;
        float this_gain = 2.0f;
        if (is_tire) {
            const int flutter = (sign_of(slide_x_vel_tir) != sign_of(o_slide_x_vel_tir[k])) ||
                                (sign_of(slide_z_vel_tir) != sign_of(o_slide_z_vel_tir[k]));
            o_slide_x_vel_tir[k] = slide_x_vel_tir;
            o_slide_z_vel_tir[k] = slide_z_vel_tir;
            gain[k] = fltlim(gain[k] * (flutter ? 0.9f : 1.1f), 0.2f, 20.0f);
            this_gain = gain[k];
        }
        const float total_z_rat_tir = fltlim(total_z_vel_tir * this_gain, -1.0f, 1.0f);
        const float slide_z_rat_tir = fltlim(slide_z_vel_tir * this_gain, -1.0f, 1.0f);
        const float slide_x_rat_tir = fltlim(slide_x_vel_tir * this_gain, -1.0f, 1.0f);
        total_skid_vel = std::sqrt(slide_x_vel_tir * slide_x_vel_tir + slide_z_vel_tir * slide_z_vel_tir);
        total_fric_rat =
            fltlim(std::sqrt(slide_x_rat_tir * slide_x_rat_tir + slide_z_rat_tir * slide_z_rat_tir), 0.0f, 1.0f);

        // friction
        const float fco_max = (total_fric_rat > 0.999f) ? fco_kine : fco_stat;
        frc_max = tot_frc_veh_shocks * fco_max;
        const float fx_friction_tir =
            fltlim(tot_frc_veh_shocks * fco_max * slide_x_rat_tir, -frc_max, frc_max);
        const float fz_friction_tir = fltlim(
            tot_frc_veh_shocks * fco_roll * total_z_rat_tir - f.tire_trq[en] / r_div, -frc_max, frc_max);
        const float s = *tire_steer * con.degtorad;
        const float cs = std::cos(s), ss = std::sin(s);
        fx_friction_veh = fx_friction_tir * cs - fz_friction_tir * ss;
        fz_friction_veh = fz_friction_tir * cs + fx_friction_tir * ss;
        if (v.gear_steers[en] && v.nw_side_k > 0.01f) {
            const float lim = v.nw_side_k * std::fabs(beta_road);
            fx_friction_veh = fltlim(fx_friction_veh, -lim, lim);
        }

        // The parking brake holds a braked wheel or a skid where it stands:
        // its tread springs back toward where it came to rest, as far as the
        // grip allows, in the plane of a surface that may itself move and
        // tilt (a deck). Waiting on the catapult it never lets go for speed:
        // a rolling deck sways a resting wheel faster than that, and a wheel
        // let go there slides and grips again with a jolt every swing.
        const float* n = env.terrain_nrm;
        const float rv_n = rvx * n[0] + rvy * n[1] + rvz * n[2];
        const float tvx = rvx - rv_n * n[0], tvy = rvy - rv_n * n[1], tvz = rvz - rv_n * n[2];
        // (skids waiting on the catapult are held along its track instead:
        // anchored where they came down, they kept the aircraft turned)
        const bool skids_on_catapult = stg.cat_waiting && v.gear_type[GEAR_FIRST] == 1;
        const int parks = w == 0 && is_tire && f.parkbrake > 0.5f && (v.gear_type[en] == 1 || !v.gear_steers[en]) &&
                          !skids_on_catapult &&
                          (stg.cat_waiting || std::sqrt(tvx * tvx + tvy * tvy + tvz * tvz) < HOLD_SPEED_MSC);
        float fy_hold = 0.0f;
        if (parks) {
            const float dt = mnw.prd_FM;
            if (!held[k]) held_x[k] = held_y[k] = held_z[k] = 0.0f;
            held[k] = true;
            held_x[k] += tvx * dt;
            held_y[k] += tvy * dt;
            held_z[k] += tvz * dt;
            // the tread stays in the surface's plane as the surface tilts
            const float off_n = held_x[k] * n[0] + held_y[k] * n[1] + held_z[k] * n[2];
            held_x[k] -= off_n * n[0], held_y[k] -= off_n * n[1], held_z[k] -= off_n * n[2];
            const float grip = tot_frc_veh_shocks * fco_stat * (v.gear_type[en] == 1 ? 1.0f : HOLD_TYRE_GRIP);
            const float k_hold = grip / HOLD_FULL_M;
            const float c_hold = 1.4f * std::sqrt(k_hold * tot_frc_veh_shocks / fltmax2(con.g, 0.1f));
            float fxw = -k_hold * held_x[k] - c_hold * tvx;
            float fyw = -k_hold * held_y[k] - c_hold * tvy;
            float fzw = -k_hold * held_z[k] - c_hold * tvz;
            const float fw = std::sqrt(fxw * fxw + fyw * fyw + fzw * fzw);
            if (fw > grip && fw > 0.0f) {
                // more than the grip: it slides, the tread as far over as it goes
                fxw *= grip / fw;
                fyw *= grip / fw;
                fzw *= grip / fw;
                const float d = std::sqrt(held_x[k] * held_x[k] + held_y[k] * held_y[k] + held_z[k] * held_z[k]);
                if (d > HOLD_FULL_M) {
                    held_x[k] *= HOLD_FULL_M / d;
                    held_y[k] *= HOLD_FULL_M / d;
                    held_z[k] *= HOLD_FULL_M / d;
                }
            }
            wrl_to_any(fxw, fyw, fzw, &fx_friction_veh, &fy_hold, &fz_friction_veh, f.sin_psi, f.cos_psi, f.sin_the,
                       f.cos_the, f.sin_phi, f.cos_phi);
        } else if (is_tire) {
            held[k] = false;
        }

        // forces and moments; the horizontal forces act at the surface
        const float arm_y = y_veh + tot_def_veh_shocks;
        const float fs = fx_spring_veh + fx_friction_veh;
        const float fa = fz_spring_veh + fz_friction_veh;
        f.fside_gear_acf += fs;
        f.L += fs * arm_y;
        f.N -= fs * z_veh;
        const float fn = fy_spring_veh + fy_hold;
        f.fnrml_gear_acf += fn;
        f.L -= fn * x_veh;
        f.M -= fn * z_veh;
        f.faxil_gear_acf += fa;
        f.M += fa * arm_y;
        f.N += fa * x_veh;

        if (mnw.cyc_out) {
            d = {y_glo, v_road, beta_road, fco_max, frc_max, fx_friction_tir, fz_friction_tir,
                 fx_friction_veh, fz_friction_veh, fx_spring_veh, fy_spring_veh, fz_spring_veh};
            dump_contact(en, d);
        }
    }

    if (is_tire) {
        const float skid = fltlim((total_fric_rat - 0.8f) * 5.0f, 0.0f, 1.0f) *
                           fltlim((0.5f * total_skid_vel) * (0.5f * total_skid_vel), 0.0f, 1.0f);
        f.tire_skid_rat[en] = (skid < 0.1f) ? 0.0f : skid;
        f.tire_vrt_frc_veh[en] = tot_frc_veh_shocks * terrain_nrm_veh[1];
        f.tire_vrt_def_veh[en] = tot_def_veh_shocks * terrain_nrm_veh[1];
        f.tire_net_thrust[en] = -fz_friction_veh;
        f.tire_net_power[en] = total_z_vel_tir * fz_friction_veh;

        const float dt = mnw.prd_FM;
        const float w0 = f.tire_omega[en];
        if (v.gear_type[en] == 1) {
            f.term_omega[en] = 0.0f;
            f.tire_omega[en] = 0.0f;
        } else {
            const float t = total_z_vel_tir / r_div;
            f.term_omega[en] = t;
            const float lim = frc_max * r_tire;
            const float ground_trq =
                fltlim(f.tire_trq[en] + (f.tire_omega[en] - t) * v.tire_mi[en] / dt, -lim, lim);
            float w1 = f.tire_omega[en] + (f.tire_trq[en] - ground_trq) / fltmax2(v.tire_mi[en], 0.01f) * dt;
            if (w0 < t - 0.01f && w1 > t + 0.01f) w1 = t;
            if (w0 > t + 0.01f && w1 < t - 0.01f) w1 = t;
            if (w0 < -0.01f && w1 > 0.01f) w1 = 0.0f;
            if (w0 > 0.01f && w1 < -0.01f) w1 = 0.0f;
            f.tire_omega[en] = w1;
        }
        f.tire_rotation[en] = fltwrap(f.tire_rotation[en] + con.radtodeg * f.tire_omega[en] * dt, 0.0f, 360.0f);

        if (ret_val) {
            // a locked tyre dragged over the surface wears a flat spot
            const float tread = f.tire_omega[en] * r_tire;
            const float d = std::fabs(f.term_omega[en] * r_tire - tread);
            if (std::fabs(tread) < 0.5f && d > 0.5f) f.tire_drag_dis[en] += d * dt;
            if (f.tire_drag_dis[en] > 100.0f) f.fail_stat[en - 30] = 6;
        }
        f.tire_drag_dis[en] *= (1.0f - 0.05f * dt);
    }

    if (ret_val && mnw.puff20) {
        float puff_rat = 0.3f * sgn_sqrt(total_skid_vel - 0.8f);
        int puff_col = 7;
        if (atm.rway_fric_code > 0) {
            puff_rat = 0.3f * sgn_sqrt(total_z_vel_tir);
            puff_col = 22;
        }
        if (env.surf_tex <= 49) puff_rat = 0.3f * sgn_sqrt(total_z_vel_tir);
        if (puff_rat > 0.01f) {
            const float om = f.tire_omega[en];
            const float s = *tire_steer * con.degtorad;
            float tx, ty, tz;
            any_to_wrl(-om * r_tire * std::sin(s), 0.0f, om * r_tire * std::cos(s), &tx, &ty, &tz, f.sin_psi,
                       f.cos_psi, f.sin_the, f.cos_the, f.sin_phi, f.cos_phi);
            const float size = is_tire ? r_tire * puff_rat : 0.25f * puff_rat;
            world_imports.spawn_puff(x_glo, y_glo, z_glo, rvx + tx, rvy + ty, rvz + tz, size, puff_col,
                                     puff_rat);
        }
    }

    if (ret_val && w == 0) {
        if (tot_def_dot < -4.0f)
            flightmodel_imports.sound_play_buffer(44, 1.0f, 1.0f);
        else if (tot_def_dot < -3.0f)
            flightmodel_imports.sound_play_buffer(43, 1.0f, 1.0f);
        else if (tot_def_dot < -2.0f)
            flightmodel_imports.sound_play_buffer(42, 1.0f, 1.0f);
        else if (tot_def_dot < -1.0f)
            flightmodel_imports.sound_play_buffer(41, 1.0f, 1.0f);
    }
    return ret_val;
}
