// The ground-contact block of the sub-step: steering, then on land the
// surface friction, wing tips, body points and gear with brakes, autobrake,
// anti-skid and blown tyres; on water the keel points, water rudder, splash
// and anchor; in both the water scoop, the arresting wire and the catapult.
#include "flightmodel/flightmodel_local.h"

#include "aircraft/aircraft.h"
#include "records/rec_net.h"
#include "records/rec_atm.h"
#include "records/rec_msc.h"
#include "records/rec_stg.h"
#include "records/rec_flight.h"
#include "platform/platform.h"
#include "world/world.h"

#include <cmath>

namespace {

constexpr int GEAR_FIRST = 67;
constexpr int GEAR_LAST = 72;

// The anti-skid: the tread's slip that lets the brake off, the share it
// keeps of the brake each sub-step it slips, and how long it takes to put
// the whole brake back.
constexpr float ANTISKID_SLIP_MSC = 0.2f;
constexpr float ANTISKID_DUMP = 0.7f;
constexpr float ANTISKID_APPLY_S = 0.5f;

// Carried between sub-steps for the whole run.
int down[FLT_PARTS];                                  // last land result of each gear
float braking_red;                                    // autobrake's brake reduction
float airframe_load;                                  // N the bodies and the legs not down bore this sub-step
float sink_into;                                      // m/s along the surface's normal, the most into it
float wheel_rotation[6];                              // wobble angle of a blown tyre, degrees
float anchor_x, anchor_z;                             // where the aircraft is anchored on water
float time_last_play;                                 // when the splash last started
float dx_acf_old, dy_acf_old, dz_acf_old, t_acf_old;  // catapult offsets of the previous call
// the share of each braking gear's brake the anti-skid lets through
float antiskid[6] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
// The ship moves once a frame, the aircraft every sub-step: the carrier's
// place when the catapult last saw it move, and the time since.
float cat_ship_x, cat_ship_z, cat_ship_psi, cat_since_ship;

// Sections and ring points of a body part's grid.
void body_grid(int p, int* S, int* R)
{
    if (p == 44) {
        *S = 20;
        *R = 18;
    } else if (p <= 60) {
        *S = 12;
        *R = 18;
    } else {
        *S = 8;
        *R = 10;
    }
}

float blown_factor(int gear_type)
{
    switch (gear_type) {
    case 2:
    case 4: return 1.0f;
    case 3: return 0.75f;
    case 5:
    case 6:
    case 7: return 0.5f;
    default: return 0.0f;
    }
}

float autobrake_target(int lvl)
{
    switch (lvl) {
    case 2: return 0.125f;
    case 3: return 0.155f;
    case 4: return 0.225f;
    case 5: return 0.4f;
    default: return 0.0f;
    }
}

// One land contact of the user's aircraft at body point (x, y, z).
int touch(int en, float x, float y, float z, float fco_roll, float fco_stat, float fco_kine, float spr_con,
          float spr_dmp, float* steer)
{
    const flt_struct& f = flt[0];
    const int in = handle_contact_point(0, en, float(f.dob_x), f.vx, x, 0.0f, fco_roll, float(f.dob_y), f.vy, y, 0.0f,
                                        fco_stat, spr_con, steer, float(f.dob_z), f.vz, z, 0.0f, fco_kine, spr_dmp);
    if (in) {
        const float* n = env.terrain_nrm;
        sink_into = fltmin2(sink_into, f.vx * n[0] + f.vy * n[1] + f.vz * n[2]);
    }
    return in;
}

void steering()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    const float input = FM_ground_steer_input(true);
    // an index from the aircraft file that names no gear selects the
    // low-speed range
    const int sg = v.steer_gear;
    const int fast = (sg >= 0 && sg < FLT_PARTS && f.tire_omega[sg] >= v.nw_cutoff_omega);
    const float full = fast ? v.nw_steerdeg2 : v.nw_steerdeg1;
    for (int p = GEAR_FIRST; p <= GEAR_LAST; p++) {
        if (!have_this_part(0, p, 6)) continue;
        f.tire_steer[p] = 0.0f;
        if (!v.gear_steers[p]) continue;
        if (v.nw_steerdeg1 < 0.01f)
            f.tire_steer[p] = -f.beta;
        else
            f.tire_steer[p] = input * ((v.gear_znodef[p] <= 0.0f) ? 1.0f : -1.0f) * full;
    }
}

void land()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    float mco = 0.4f, rco = v.roll_co, bco = v.brake_co;
    const int t = env.surf_tex;
    if (t <= 49 || t == 165 || t == 171 || t == 166) {
        rco *= 4.0f;
        bco *= 0.75f;
        mco = 0.8f;
    } else if (t == 164 || t == 170) {
        rco *= 2.0f;
        bco *= 0.75f;
        mco = 0.2f;
    } else if (t == 167) {
        bco *= 0.75f;
    } else if (atm.rway_fric_code == 2 && v.tire_s_contact > 0.0f) {
        // without a contact area from the aircraft file there is no pressure to test
        const float tire_pressure = f.m_total * con.lcl_g / v.tire_s_contact;
        const float hydroplane_v = 0.0116f * std::sqrt(fltmax2(tire_pressure, 0.0f));
        if (f.V_msc > hydroplane_v) rco = bco = 0.01f;
    }

    float steer = 0.0f;
    for (int p = 8; p <= 27; p++) {
        if (!have_this_part(0, p, 6)) continue;
        const float l = float(v.els[p]) * v.element_len[p];
        const float x = l * f.cos_act_sweep[p] * f.cos_act_dihed[p] * v.lat_sign[p] + v.Xarm[p];
        const float y = l * f.cos_act_sweep[p] * f.sin_act_dihed[p] + v.Yarm[p];
        const float z = l * f.sin_act_sweep[p] + v.Zarm[p];
        touch(p, x, y, z, mco, mco, mco, v.gearcon[p], v.geardmp[p], &steer);
    }

    const float nrml_before_bodies = f.fnrml_gear_acf;
    for (int p = 44; p <= 60; p++) {
        if (!have_this_part(0, p, 6)) continue;
        int S, R;
        body_grid(p, &S, &R);
        for (int s = 0; s < S; s += 2) {
            for (int r : {R / 2, 0}) {
                touch(p, v.Xarm[p] + v.body_X[p][s][r], v.Yarm[p] + v.body_Y[p][s][r],
                      v.Zarm[p] + v.body_Z[p][s][r], mco, mco, mco, 0.25f * v.gearcon[p], 0.25f * v.geardmp[p],
                      &steer);
            }
        }
    }

    airframe_load = fltmax2(f.fnrml_gear_acf - nrml_before_bodies, 0.0f);

    float num_braking_wheels = 0.0f;
    for (int p = GEAR_FIRST; p <= GEAR_LAST; p++)
        if (have_this_part(0, p, 6) && !v.gear_steers[p]) num_braking_wheels += 1.0f;
    if (num_braking_wheels <= 1.0f) num_braking_wheels = 1.0f;

    for (int p = GEAR_FIRST; p <= GEAR_LAST; p++) {
        if (!have_this_part(0, p, 6)) continue;
        const int k = p - GEAR_FIRST;
        const float omega_for_full_brakes = fltlim(interp(15.0f, 4.0f, 45.0f, 0.5f, mnw.prd_FM, 0), 0.5f, 4.0f);
        float part_brake = 0.001f;
        if (!v.gear_steers[p]) {
            part_brake = f.parkbrake + 0.001f;
            // Anti-skid: the brake eases as the tread slips behind the
            // surface under it, and where the wheel slips on it lets the
            // brake off quickly and back on slowly, so that it holds the
            // brake near what the tyre's grip takes (a landing's lift or a
            // wet runway leave little) and frees a wheel the brake has
            // stopped. It judges by the speed the wheel would roll at, not
            // by the wheel's own: a stopped wheel on a fast roll is the one
            // to free.
            if (f.term_omega[p] > 2.0f * omega_for_full_brakes) {
                const float d = (f.term_omega[p] - f.tire_omega[p]) * v.tire_radius[p];
                part_brake *= fltlim(1.0f - 2.0f * d, 0.25f, 1.0f);
                if (d > ANTISKID_SLIP_MSC)
                    antiskid[k] *= ANTISKID_DUMP;
                else
                    antiskid[k] = fltmin2(antiskid[k] + mnw.prd_FM / ANTISKID_APPLY_S, 1.0f);
                part_brake *= antiskid[k];
            } else {
                antiskid[k] = 1.0f;
            }
            const float target = v.fbrk_on_td_EQ ? autobrake_target(stg.auto_brake_lvl) : 0.0f;
            if (f.parkbrake > 0.99f && target > 0.0f) {
                braking_red = (1.0f - mnw.prd_FM) * braking_red + (f.g_axil - target) * 20.0f * mnw.prd_FM;
                part_brake = fltlim(part_brake - braking_red, 0.0f, 1.0f);
            }
            if (v.gear_xnodef[p] < -0.05f) part_brake += f.l_brake_add;
            if (v.gear_xnodef[p] > 0.05f) part_brake += f.r_brake_add;
        }
        f.tire_trq[p] = -(v.m_max * con.g / num_braking_wheels) * v.tire_radius[p] * part_brake *
                        fltlim(f.tire_omega[p] / omega_for_full_brakes, -1.0f, 1.0f);

        const float tire_blown_fac = (f.fail_stat[37 + k] == 6) ? blown_factor(v.gear_type[p]) : 0.0f;
        float this_rco = rco, this_bco = bco;
        if (v.gear_type[p] == 1) this_rco = this_bco = mco;
        float blown_tire_dy = 0.0f;
        if (tire_blown_fac > 0.0f) {
            wheel_rotation[k] =
                fltwrap(wheel_rotation[k] + f.term_omega[p] * con.radtodeg * mnw.prd_FM, 0.0f, 360.0f);
            const float a = wheel_rotation[k] * con.degtorad;
            const float wobble =
                0.45f + 0.2f * (std::cos(a) + std::sin(a) + std::sin(2.0f * a) + std::cos(2.0f * a));
            this_rco += wobble * tire_blown_fac;
            this_bco += wobble * tire_blown_fac;
            blown_tire_dy = (0.8f - 0.4f * wobble) * v.tire_radius[p] * tire_blown_fac;
        }
        down[p] = touch(p, v.gear_xnodef[p], v.gear_ynodef[p] - v.tire_radius[p] + blown_tire_dy, v.gear_znodef[p],
                        this_rco, this_bco, 0.7f * this_bco, v.gearcon[p], v.geardmp[p], &f.tire_steer[p]);
        // a leg not down and locked meets the ground with its doors and well
        if (v.gear_retract && v.gear_deploy[p] < 1.0f) airframe_load += fltmax2(f.tire_vrt_frc_veh[p], 0.0f);
    }

    for (int p = GEAR_FIRST; p <= GEAR_LAST; p++) {
        if (have_this_part(0, p, 6) && down[p]) {
            f.onground_all = 1;
            f.onground_any = 1;
        }
    }
    for (int p = GEAR_FIRST; p <= GEAR_LAST; p++)
        if (have_this_part(0, p, 6) && !down[p] && v.gear_type[p] != 1) f.onground_all = 0;
}

void water()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];

    for (int p = 44; p <= 66; p++) {
        if (!have_this_part(0, p, 6)) continue;
        if (mnw.cyc_out) {
            cyc << '\n';
            FM_cyc_marks(100);
            cyc << '\n';
            FM_cyc_title((stl.text[820 + p] + " WATER-CONTACT").c_str(), 72);
            FM_cyc_marks(100);
            cyc << '\n';
        }
        int S, R;
        body_grid(p, &S, &R);
        for (int s = 0; s <= S - 2; s++) {
            for (int r = R / 2 - 3; r <= R / 2 + 2; r++) {
                const float x = v.Xarm[p] + 0.5f * (v.body_X[p][s][r] + v.body_X[p][s + 1][r]);
                const float y = v.Yarm[p] + 0.5f * (v.body_Y[p][s][r] + v.body_Y[p][s + 1][r]);
                const float z = v.Zarm[p] + 0.5f * (v.body_Z[p][s][r] + v.body_Z[p][s + 1][r]);
                if (handle_float_point(p, s, r, x, y, z)) {
                    f.onground_any = 1;
                    f.onground_all = 1;
                }
            }
        }
    }

    if (f.onground_any) {
        const float beta_water = fltwrap(f.psi - f.h_path, -180.0f, 180.0f);
        const float Q = 0.5f * con.planet_rho_water * f.V_msc * f.V_msc;
        const float input = FM_ground_steer_input(false);
        const float def = v.water_rud_maxdef * input - beta_water;
        const float cl = fltlim(def * 0.05f, -1.0f, 1.0f);
        const float lim = fltmax2(v.m_empty, 0.0f);
        const float fr = fltlim(cl * v.water_rud_area * Q, -lim, lim);
        addFsgear(0, -fr, 0.0f, v.water_rud_longarm);
        if (time_last_play + 1.5f < mnw.totl_time) {
            time_last_play = mnw.totl_time;
            flightmodel_imports.sound_play_buffer(40, fltlim(f.V_msc * 0.05f, 0.0f, 1.0f), fltlim(f.V_msc * 0.02f, 0.0f, 1.0f));
        }
    }

    if (f.onground_any && f.parkbrake > 0.5f) {
        const float side = f.m_total * fltlim(-f.vx_acf_axis - 0.1f * float(f.dob_x - anchor_x), -2.0f, 2.0f);
        addFsgear(0, side, 0.0f, 0.0f);
        const float axial = f.m_total * fltlim(-f.vz_acf_axis - 0.1f * float(f.dob_z - anchor_z), -2.0f, 2.0f);
        addFagear(0, axial, 0.0f, 0.0f);
    } else {
        anchor_x = float(f.dob_x);
        anchor_z = float(f.dob_z);
    }
}

void water_bomber()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (!v.jett_is_water) return;
    if (stg.water_scoop && f.onground_any && poly_is_wet(f.i, f.j) && f.m_jettison < v.m_jettison) {
        const float rate = v.m_jettison / 12.0f;
        f.faxil_aero_acf += rate * f.V_msc;
        f.m_jettison += rate * mnw.prd_FM;
    }
    if (f.is_dumping_water) {
        f.m_jettison -= v.m_jettison / 4.0f * mnw.prd_FM;
        if (f.m_jettison <= 0.0f) f.is_dumping_water = 0;
    }
    f.m_jettison = fltlim(f.m_jettison, 0.0f, fltmax2(v.m_jettison, 0.0f));
}

void arresting_wire()
{
    flt_struct& f = flt[0];
    if (!stg.wired) return;
    f.faxil_aero_acf = f.m_total * stg.trap_accel;
    f.M -= f.m_total * stg.trap_accel * 3.0f * f.sin_alph;
    f.N -= f.m_total * stg.trap_accel * 3.0f * f.sin_beta;
}

// The hold on the towed gear while waiting for the launch, per unit of the
// aircraft's mass: stiffness (1/s^2) and damping (1/s), critical together,
// and its limit (g). Some centimetres under the deck's sway or the engines
// at full power, and stable at the ground's sub-steps.
constexpr float CAT_HOLD_K = 25.0f;
constexpr float CAT_HOLD_C = 10.0f;
constexpr float CAT_HOLD_MAX_G = 2.0f;
// An aircraft on skids is held along the catapult's track with this natural
// frequency (rad/s), critically damped, its moment no larger than the
// hold's force at this arm (m).
constexpr float CAT_YAW_HOLD_W = 5.0f;
constexpr float CAT_YAW_HOLD_ARM = 2.0f;
constexpr float CAT_YAW_SIGN = -1.0f;
// The longest the shuttle is carried on between the ship's steps (s): a
// ship that stands still is not run ahead of.
constexpr float CAT_SHIP_AHEAD_MAX_S = 0.25f;

void catapult()
{
    flt_struct& f = flt[0];
    const veh_struct& v = veh[0];
    if (!stg.cat_waiting && !stg.cat_inprog) return;
    if (stg.cat_waiting) stg.cat_start_time = mnw.totl_time;

    const float dtr = con.degtorad;
    const float bps = env.boat_psi[0] * dtr, bth = env.boat_the[0] * dtr, bph = env.boat_phi[0] * dtr;
    const float sps = std::sin(bps), cps = std::cos(bps);
    const float sth = std::sin(bth), cth = std::cos(bth);
    const float sph = std::sin(bph), cph = std::cos(bph);
    float x0, y0, z0, x1, y1, z1;
    any_to_wrl(CAT_SHUTTLE_START[0], CAT_SHUTTLE_START[1], CAT_SHUTTLE_START[2], &x0, &y0, &z0, sps, cps, sth, cth, sph, cph);
    any_to_wrl(-9.1f, 21.0f, -152.0f, &x1, &y1, &z1, sps, cps, sth, cth, sph, cph);

    // Waiting, the shuttle moves with the deck: its velocity is the ship's
    // ahead plus what the ship's turn, pitch and roll rates give its place,
    // and between the ship's steps it goes on at that velocity, so that the
    // hold pulls toward where the shuttle is, not where it was.
    float vsx = 0.0f, vsy = 0.0f, vsz = 0.0f;
    if (stg.cat_waiting) {
        const float e = 0.01f;  // s
        const float bps2 = bps + env.boat_vpsi[0] * dtr * e, bth2 = bth + env.boat_vthe[0] * dtr * e,
                    bph2 = bph + env.boat_vphi[0] * dtr * e;
        float xe, ye, ze;
        any_to_wrl(CAT_SHUTTLE_START[0], CAT_SHUTTLE_START[1], CAT_SHUTTLE_START[2], &xe, &ye, &ze, std::sin(bps2), std::cos(bps2), std::sin(bth2),
                   std::cos(bth2), std::sin(bph2), std::cos(bph2));
        vsx = SHIP_SPEED[0] * sps + (xe - x0) / e;
        vsy = (ye - y0) / e;
        vsz = -SHIP_SPEED[0] * cps + (ze - z0) / e;
        if (env.boat_x[0] != cat_ship_x || env.boat_z[0] != cat_ship_z || env.boat_psi[0] != cat_ship_psi) {
            cat_ship_x = env.boat_x[0], cat_ship_z = env.boat_z[0], cat_ship_psi = env.boat_psi[0];
            cat_since_ship = 0.0f;
        } else {
            cat_since_ship = fltmin2(cat_since_ship + mnw.prd_FM, CAT_SHIP_AHEAD_MAX_S);
        }
        x0 += vsx * cat_since_ship;
        y0 += vsy * cat_since_ship;
        z0 += vsz * cat_since_ship;
    }
    x0 += env.boat_x[0];
    y0 += env.boat_y[0];
    z0 += env.boat_z[0];
    x1 += env.boat_x[0];
    y1 += env.boat_y[0];
    z1 += env.boat_z[0];

    float xg, yg, zg;
    any_to_wrl(v.gear_xnodef[67], v.gear_ynodef[67] - v.tire_radius[67], v.gear_znodef[67], &xg, &yg, &zg,
               f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi, f.cos_phi);
    xg += float(f.dob_x);
    yg += float(f.dob_y);
    zg += float(f.dob_z);

    // an aircraft file without a stall speed still gets a finite stroke
    const float vso = fltmax2(v.Vso_kts, 1.0f);
    const float L = std::sqrt(8475.56f);
    const float end_time = stg.cat_start_time + 2.0f * L / (1.5f * vso * con.ktstomsc);
    if (mnw.totl_time > end_time) {
        stg.cat_inprog = 0;
        return;
    }
    // The stroke time is that of a constant acceleration to 1.5 times the
    // stall speed; the shuttle covers the track as the square of the time's
    // share, so that it starts from rest and ends at that speed.
    const float time_rat = fltlim(interp(stg.cat_start_time, 0.0f, end_time, 1.0f, mnw.totl_time, 0), 0.0f, 1.0f);
    const float cat_rat = time_rat * time_rat;
    const float xd = fltlim(x0 + cat_rat * (x1 - x0), fltmin2(x0, x1), fltmax2(x0, x1));
    const float yd = fltlim(y0 + cat_rat * (y1 - y0), fltmin2(y0, y1), fltmax2(y0, y1));
    const float zd = fltlim(z0 + cat_rat * (z1 - z0), fltmin2(z0, z1), fltmax2(z0, z1));

    float dx_acf, dy_acf, dz_acf;
    wrl_to_any(xd - xg, yd - yg, zd - zg, &dx_acf, &dy_acf, &dz_acf, f.sin_psi, f.cos_psi, f.sin_the, f.cos_the,
               f.sin_phi, f.cos_phi);
    float rx = 0.0f, ry = 0.0f, rz = 0.0f;
    if (!(mnw.totl_time - t_acf_old > 1.0f)) {
        rx = (dx_acf - dx_acf_old) / mnw.prd_FM;
        ry = (dy_acf - dy_acf_old) / mnw.prd_FM;
        rz = (dz_acf - dz_acf_old) / mnw.prd_FM;
    }
    if (stg.cat_waiting) {
        // the shuttle's velocity against the towed gear's, in the aircraft's axes
        const float gx = v.gear_xnodef[67], gy = v.gear_ynodef[67] - v.tire_radius[67], gz = v.gear_znodef[67];
        float fvx, fvy, fvz;
        any_to_wrl(gy * f.Prad - gz * f.Rrad, -gx * f.Prad - gz * f.Qrad, gx * f.Rrad + gy * f.Qrad, &fvx, &fvy, &fvz,
                   f.sin_psi, f.cos_psi, f.sin_the, f.cos_the, f.sin_phi, f.cos_phi);
        wrl_to_any(vsx - f.vx - fvx, vsy - f.vy - fvy, vsz - f.vz - fvz, &rx, &ry, &rz, f.sin_psi, f.cos_psi,
                   f.sin_the, f.cos_the, f.sin_phi, f.cos_phi);
    }
    dx_acf_old = dx_acf;
    dy_acf_old = dy_acf;
    dz_acf_old = dz_acf;
    t_acf_old = mnw.totl_time;

    // Waiting, the launch bar and the holdback hold the towed gear to the
    // shuttle stiffly and critically damped, so that a rolling deck carries
    // the aircraft with it (a soft hold lets the aircraft swing about its
    // nose wheel at the deck's pace); the stroke pulls it as a softer spring.
    // An aircraft far from the shuttle (not truly on it) is pulled no
    // harder than the hold's limit.
    const float k = stg.cat_waiting ? CAT_HOLD_K : 1.0f;
    const float tc = stg.cat_waiting ? CAT_HOLD_C / CAT_HOLD_K : 0.1f;
    // (down onto the deck it pulls as the stroke does: a stiff pull on the
    // nose as the aircraft settles on its struts would tip it onto its nose)
    const float k_normal = 5.0f;
    const float lim = stg.cat_waiting ? CAT_HOLD_MAX_G * con.g * f.m_total : 1e30f;
    const float side = fltlim((dx_acf + tc * rx) * f.m_total * k, -lim, lim);
    float normal = fltlim((dy_acf + 0.1f * ry) * f.m_total * k_normal, -lim, lim);
    if (normal > 0.0f) normal = 0.0f;  // the shuttle only pulls the gear down onto the deck
    const float axial = fltlim((dz_acf + tc * rz) * f.m_total * k, -lim, lim);
    addFsgear(0, side, v.gear_ynodef[67], v.gear_znodef[67]);
    addFngear(0, normal, v.gear_xnodef[67], v.gear_znodef[67]);
    addFagear(0, axial, v.gear_xnodef[67], v.gear_ynodef[67]);

    // A wheel in the shuttle's track keeps a wheeled aircraft along the
    // catapult; a skid held at one point does not, and the aircraft would
    // swing about it as the deck turns and rolls. Waiting, an aircraft on
    // skids is held along the track too, turning with the ship.
    if (stg.cat_waiting && v.gear_type[67] == 1) {
        float err = f.psi - env.boat_psi[0] - CAT_TRACK_OFF_DEG;
        while (err > 180.0f) err -= 360.0f;
        while (err < -180.0f) err += 360.0f;
        const float w = CAT_YAW_HOLD_W;
        const float rate = (f.R - env.boat_vpsi[0]) * dtr;
        const float lim_n = CAT_HOLD_MAX_G * con.g * f.m_total * CAT_YAW_HOLD_ARM;
        f.N += CAT_YAW_SIGN * fltlim(f.Jyy_total * (w * w * err * dtr + 2.0f * w * rate), -lim_n, lim_n);
    }
}

}  // namespace

float FM_ground_steer_input(bool remote)
{
    const bool pedals = mnw.eq_ped_nobrk || mnw.eq_ped_wibrk ||
                        (remote && (net.getting_rawjoy || net.getting_astab || net.getting_flightcons || msc.ai_flys));
    const bool stick = mnw.has_joy || mnw.eq_pfc_yoke;
    return (pedals || !stick) ? mnw.YK_hdng : mnw.YK_roll;
}

void FM_reset_catapult_state()
{
    dx_acf_old = dy_acf_old = dz_acf_old = t_acf_old = 0.0f;
    cat_ship_x = cat_ship_z = cat_ship_psi = NAN;  // the first call sees the ship where it is
    cat_since_ship = 0.0f;
}

void FM_reset_ground_state()
{
    for (int p = 0; p < FLT_PARTS; p++) down[p] = 0;
    braking_red = 0.0f;
    airframe_load = 0.0f;
    sink_into = 0.0f;
    for (float& a : antiskid) a = 1.0f;
    for (float& a : wheel_rotation) a = 0.0f;
    anchor_x = anchor_z = 0.0f;
    time_last_play = 0.0f;
    FM_reset_catapult_state();
    FM_reset_contact_state();
    FM_reset_lines_state();
}

float FM_ground_airframe_load() { return airframe_load; }
float FM_ground_sink_into() { return sink_into; }

void FM_ground_contact()
{
    flt_struct& f = flt[0];

    steering();

    f.onground_any = 0;
    f.onground_all = 0;
    for (int p = GEAR_FIRST; p <= GEAR_LAST; p++) {
        if (!have_this_part(0, p, 6)) continue;
        f.tire_vrt_def_veh[p] = 0.0f;
        f.tire_vrt_frc_veh[p] = 0.0f;
        f.tire_skid_rat[p] = 0.0f;
    }
    airframe_load = 0.0f;
    sink_into = 0.0f;

    const int wet = poly_is_wet(f.i, f.j) && !env.over_carr && !env.over_frig && !env.over_obs &&
                    !net.getting_terrain;
    if (wet)
        water();
    else
        land();

    water_bomber();
    arresting_wire();
    catapult();
}
